// The automatic layout: on converted models (whose tables land where their entities were, over each other)
// no two tables overlap afterwards, no table link's node lies on a table, and
// everything stays on the surface (lines of table links still cross some tables, under half as many as
// before); conceptual models come out without overlaps too; the selection alone moves when it is asked for; a
// layout too big for the surface moves nothing.

#include "conversion/uConversao.h"
#include "diagram/ligacao.h"
#include "diagram/linha.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uOrganizar.h"
#include "tests/support/aleatorio.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QRandomGenerator>
#include <algorithm>

namespace {

template <typename T> QList<T*> DoTipo(const TModelo& m) {
    QList<T*> lista;
    for (TBase* b : m.Objetos()) {
        if (auto* t = dynamic_cast<T*>(b)) lista << t;
    }
    return lista;
}

// What is wrong with the geometry of a laid-out logical model, one fault a line; the table links' lines that
// run through a table they do not join are counted in `cruzamentos`.
QStringList FalhasDoLogico(TModelo& m, int& cruzamentos) {
    cruzamentos = 0;
    QStringList falhas;
    const QList<TTabela*> tabelas = DoTipo<TTabela>(m);
    const QRect superficie(0, 0, m.Width(), m.Height());
    for (int i = 0; i < tabelas.size(); ++i) {
        if (!superficie.contains(tabelas[i]->BoundsRect()))
            falhas << tabelas[i]->Nome() + QStringLiteral(" fora da superfície");
        for (int j = i + 1; j < tabelas.size(); ++j) {
            if (tabelas[i]->BoundsRect().intersects(tabelas[j]->BoundsRect()))
                falhas << tabelas[i]->Nome() + QStringLiteral(" sobre ") + tabelas[j]->Nome();
        }
    }
    // Fields go with their tables.
    for (TCampo* c : DoTipo<TCampo>(m)) {
        if (c->Dono() && c->Visible() && !c->Dono()->BoundsRect().contains(c->BoundsRect()))
            falhas << c->Nome() + QStringLiteral(" fora da tabela ") + c->Dono()->Nome();
    }
    for (TLigacao* l : m.Ligacoes()) {
        auto* liga = dynamic_cast<TLigaTabela*>(l->Pai);
        if (!liga) continue;
        for (TTabela* t : tabelas) {
            if (liga->BoundsRect().intersects(t->BoundsRect()))
                falhas << QStringLiteral("ligação sobre ") + t->Nome();
        }
        QList<QRect> partes;
        for (TLinha* linha : {l->LinhaA(), l->LinhaB(), l->LinhaMeio()}) {
            if (linha && linha->Visible()) partes << linha->BoundsRect();
        }
        for (TTabela* t : tabelas) {
            if (t == liga->Tabela(0) || t == liga->Tabela(1)) continue;
            // The table's inside: a line may run along its border.
            const QRect dentro = t->BoundsRect().adjusted(1, 1, -1, -1);
            cruzamentos += std::any_of(partes.begin(), partes.end(),
                                       [&](const QRect& parte) { return parte.intersects(dentro); });
        }
    }
    return falhas;
}

int Sobreposicoes(const QList<TBase*>& objetos) {
    int n = 0;
    for (int i = 0; i < objetos.size(); ++i) {
        for (int j = i + 1; j < objetos.size(); ++j)
            n += objetos[i]->BoundsRect().intersects(objetos[j]->BoundsRect()) ? 1 : 0;
    }
    return n;
}

} // namespace

class TestOrganizar : public QObject {
    Q_OBJECT

private slots:
    void modelosConvertidos() {
        int sobrepostasAntes = 0;
        int cruzamentosAntes = 0;
        int cruzamentosDepois = 0;
        for (quint32 semente = 1; semente <= 12; ++semente) {
            TModelo fonte;
            qxtest::MonteConceitualAleatorio(fonte, semente);
            QRandomGenerator sorte(semente);
            qxtest::RespondaAoAcaso(fonte, sorte);
            TModelo logico;
            logico.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
            TFimConversao fim = TFimConversao::Sistema;
            TConversao::ExportarParaLogico(fonte, &logico, &fim);
            QCOMPARE(fim, TFimConversao::Concluida);
            const QList<TTabela*> tabelas = DoTipo<TTabela>(logico);
            sobrepostasAntes += Sobreposicoes(QList<TBase*>(tabelas.begin(), tabelas.end()));
            int cruzamentos = 0;
            FalhasDoLogico(logico, cruzamentos);
            cruzamentosAntes += cruzamentos;
            QString erro;
            QVERIFY2(qx::OrganizeDiagrama(logico, false, &erro),
                     qPrintable(QStringLiteral("semente %1: ").arg(semente) + erro));
            const QStringList falhas = FalhasDoLogico(logico, cruzamentos);
            cruzamentosDepois += cruzamentos;
            QVERIFY2(falhas.isEmpty(), qPrintable(QStringLiteral("semente %1: ").arg(semente) +
                                                  falhas.join(QStringLiteral("; "))));
            QVERIFY(logico.Mudou());

            // The conceptual model itself: its objects (labels aside) apart from each other.
            QVERIFY2(qx::OrganizeDiagrama(fonte, false, &erro), qPrintable(erro));
            QList<TBase*> objetos;
            for (TBase* b : fonte.Objetos()) {
                if (b->Visible() && b->ClassName() != QLatin1String("TCardinalidade") &&
                    b->ClassName() != QLatin1String("TChildRelacao"))
                    objetos << b;
            }
            QCOMPARE(Sobreposicoes(objetos), 0);
        }
        // The conversions did leave tables over each other: the layout had something to mend. Lines still
        // cross some tables (the links keep their own orthogonal routes), under half as many as before.
        QVERIFY(sobrepostasAntes > 0);
        QVERIFY2(
            cruzamentosDepois * 2 < cruzamentosAntes,
            qPrintable(QStringLiteral("%1 antes, %2 depois").arg(cruzamentosAntes).arg(cruzamentosDepois)));
    }

    void soASelecao() {
        TModelo m;
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        qxtest::MonteLogico(m);
        const QList<TTabela*> tabelas = DoTipo<TTabela>(m);
        QVERIFY(tabelas.size() >= 2);
        // Two tables on top of each other, a third one elsewhere that is not selected.
        auto* fora = qxtest::NovoObjeto<TTabela>(m, QStringLiteral("Fora"), 3000, 1500);
        const QRect antesFora = fora->BoundsRect();
        tabelas[0]->SetBounds(400, 300, tabelas[0]->Width(), tabelas[0]->Height());
        tabelas[1]->SetBounds(410, 310, tabelas[1]->Width(), tabelas[1]->Height());
        m.AlterneSelecao(tabelas[0]);
        m.AlterneSelecao(tabelas[1]);
        QCOMPARE(m.TotalSelecionado(), 2);
        QString erro;
        QVERIFY2(qx::OrganizeDiagrama(m, true, &erro), qPrintable(erro));
        QCOMPARE(fora->BoundsRect(), antesFora);
        QVERIFY(!tabelas[0]->BoundsRect().intersects(tabelas[1]->BoundsRect()));
        // Laid out where they were.
        const QRect juntas = tabelas[0]->BoundsRect().united(tabelas[1]->BoundsRect());
        QCOMPARE(juntas.topLeft(), QPoint(400, 300));
    }

    void grandeDemaisNaoMudaNada() {
        TModelo m;
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        QList<QRect> antes;
        for (int i = 0; i < 80; ++i) {
            auto* t = qxtest::NovoObjeto<TTabela>(m, QStringLiteral("T%1").arg(i), 10 + i * 5, 10);
            t->SetBounds(t->Left(), t->Top(), 400, 400);
            antes << t->BoundsRect();
        }
        m.SetMudou(false);
        QString erro;
        QVERIFY(!qx::OrganizeDiagrama(m, false, &erro));
        QCOMPARE(erro, QStringLiteral("O diagrama organizado não cabe na área de desenho."));
        QList<QRect> depois;
        for (TTabela* t : DoTipo<TTabela>(m))
            depois << t->BoundsRect();
        QCOMPARE(depois, antes);
        QVERIFY(!m.Mudou());
        TModelo vazio;
        QVERIFY(!qx::OrganizeDiagrama(vazio, false, &erro));
        QCOMPARE(erro, QStringLiteral("O modelo não tem objetos a organizar."));
    }
};

QX_TEST_MAIN_COM(QGuiApplication, TestOrganizar)
#include "test_organizar.moc"
