// The automatic layout: on converted models (whose tables land where their entities were, over each other),
// random ones and the fixtures, no two tables or table links' nodes overlap afterwards, every field stays in
// its table, everything stays on the surface and no line of a table link runs through a table it does not
// join; the same with links between tables many ranks apart and links of tables to themselves; conceptual
// models come out without overlaps too; the selection alone moves when it is asked for; a layout too big for
// the surface moves nothing.

#include "conversion/uConversao.h"
#include "diagram/ligacao.h"
#include "diagram/linha.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uOrganizar.h"
#include "model/uVisual.h"
#include "shell/WriterMsg.h"
#include "tests/support/aleatorio.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QRandomGenerator>
#include <QSet>
#include <algorithm>

namespace {

template <typename T> QList<T*> DoTipo(const TModelo& m) {
    QList<T*> lista;
    for (TBase* b : m.Objetos()) {
        if (auto* t = dynamic_cast<T*>(b)) lista << t;
    }
    return lista;
}

// The lines a link shows.
QList<QRect> Linhas(const TLigacao* l) {
    QList<QRect> partes;
    for (TLinha* linha : {l->LinhaA(), l->LinhaB(), l->LinhaMeio()}) {
        if (linha && linha->Visible()) partes << linha->BoundsRect();
    }
    return partes;
}

// Whether any of the lines runs through the inside of `r` (a line may run along its border).
bool Cruza(const QList<QRect>& linhas, const QRect& r) {
    const QRect dentro = r.adjusted(1, 1, -1, -1);
    return std::any_of(linhas.begin(), linhas.end(),
                       [&](const QRect& linha) { return linha.intersects(dentro); });
}

// What is wrong with the geometry of a laid-out logical model, one fault a line: objects outside the
// surface or over each other (tables, table links' nodes), fields outside their tables, lines of table links
// through a table they do not join.
QStringList FalhasDoLogico(TModelo& m) {
    QStringList falhas;
    const QList<TTabela*> tabelas = DoTipo<TTabela>(m);
    const QList<TLigaTabela*> ligas = DoTipo<TLigaTabela>(m);
    QList<TBase*> objetos(tabelas.begin(), tabelas.end());
    objetos.append(QList<TBase*>(ligas.begin(), ligas.end()));
    const QRect superficie(0, 0, m.Width(), m.Height());
    const auto nome = [](const TBase* b) {
        return dynamic_cast<const TLigaTabela*>(b) ? QStringLiteral("ligação %1").arg(b->Handle())
                                                   : b->Nome();
    };
    for (int i = 0; i < objetos.size(); ++i) {
        if (!superficie.contains(objetos[i]->BoundsRect()))
            falhas << nome(objetos[i]) + QStringLiteral(" fora da superfície");
        for (int j = i + 1; j < objetos.size(); ++j) {
            if (objetos[i]->BoundsRect().intersects(objetos[j]->BoundsRect()))
                falhas << nome(objetos[i]) + QStringLiteral(" sobre ") + nome(objetos[j]);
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
        const QList<QRect> linhas = Linhas(l);
        for (TTabela* t : tabelas) {
            if (t != liga->Tabela(0) && t != liga->Tabela(1) && Cruza(linhas, t->BoundsRect()))
                falhas << nome(liga) + QStringLiteral(" atravessa ") + t->Nome();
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
    // Converted models: random ones and the fixtures, each answered at random under a few seeds.
    void convertedModels_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<quint32>("semente");
        for (quint32 semente = 1; semente <= 40; ++semente)
            QTest::addRow("aleatorio %u", semente) << QString() << semente;
        for (const char* arquivo : {"modelos/conceitual.xml", "conversao/vendas.xml"}) {
            for (quint32 semente = 1; semente <= 6; ++semente)
                QTest::addRow("%s %u", arquivo, semente) << QString::fromLatin1(arquivo) << semente;
        }
        QTest::addRow("MonteConceitual") << QStringLiteral("-") << 1u;
    }

    void convertedModels() {
        QFETCH(QString, arquivo);
        QFETCH(quint32, semente);
        TWriterMsg writer;
        TVisual visual;
        visual.Writer = &writer;
        TModelo* fonte = visual.gera();
        if (arquivo.isEmpty())
            qxtest::MonteConceitualAleatorio(*fonte, semente);
        else if (arquivo == QLatin1String("-"))
            qxtest::MonteConceitual(*fonte);
        else
            QVERIFY(visual.LoadFromFile(qxtest::Dado(arquivo), QStringLiteral("X"), fonte));
        QRandomGenerator sorte(semente);
        qxtest::RespondaAoAcaso(*fonte, sorte);
        TModelo logico;
        logico.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        TFimConversao fim = TFimConversao::Sistema;
        TConversao::ExportarParaLogico(*fonte, &logico, &fim);
        QCOMPARE(fim, TFimConversao::Concluida);
        QVERIFY(!DoTipo<TTabela>(logico).isEmpty());
        QString erro;
        QVERIFY2(qx::OrganizeDiagrama(logico, false, &erro), qPrintable(erro));
        QVERIFY(logico.Mudou());
        const QStringList falhas = FalhasDoLogico(logico);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QStringLiteral("; "))));

        // The conceptual model itself: its objects (labels aside) apart from each other.
        QVERIFY2(qx::OrganizeDiagrama(*fonte, false, &erro), qPrintable(erro));
        QList<TBase*> objetos;
        for (TBase* b : fonte->Objetos()) {
            if (b->Visible() && b->ClassName() != QLatin1String("TCardinalidade") &&
                b->ClassName() != QLatin1String("TChildRelacao"))
                objetos << b;
        }
        QCOMPARE(Sobreposicoes(objetos), 0);
    }

    // Links between tables several ranks apart, two links between one pair, links of tables to themselves,
    // tables of very different sizes, all piled up at one spot, and a note.
    void longLinksAndSelfLinks() {
        TModelo m;
        qxtest::MonteLogico(m);
        QList<TTabela*> t;
        for (int i = 0; i < 9; ++i) {
            t << qxtest::NovoObjeto<TTabela>(m, QStringLiteral("T%1").arg(i), 600 + i * 3, 400 + i * 3);
            t.last()->SetBounds(t.last()->Left(), t.last()->Top(), 90 + 40 * (i % 3), 50 + 60 * (i % 4));
        }
        const QList<std::pair<int, int>> pares{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7},
                                               {0, 7}, {0, 4}, {2, 6}, {1, 2}, {8, 0}, {8, 5}, {3, 7}};
        for (const auto& [a, b] : pares) {
            auto* liga = new TLigaTabela(&m);
            QVERIFY(liga->Relacione(t[a]));
            QVERIFY(liga->Relacione(t[b]));
        }
        for (int i : {3, 6}) {
            auto* liga = new TLigaTabela(&m);
            QVERIFY(liga->Relacione(t[i]));
            QVERIFY(liga->RelacioneAMesma(t[i]));
        }
        m.ProcesseAvisos();
        QString erro;
        QVERIFY2(qx::OrganizeDiagrama(m, false, &erro), qPrintable(erro));
        const QStringList falhas = FalhasDoLogico(m);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QStringLiteral("; "))));
    }

    // A chain of tables far longer than the surface in ranks either way: its tables fill rows, and the lines
    // between the rows keep off the tables too.
    void cadeiaDobrada() {
        TModelo m;
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        QList<TTabela*> t;
        for (int i = 0; i < 40; ++i) {
            t << qxtest::NovoObjeto<TTabela>(m, QStringLiteral("T%1").arg(i), 100, 100);
            t.last()->SetBounds(100, 100, 150, 172);
            if (i > 0) {
                auto* liga = new TLigaTabela(&m);
                QVERIFY(liga->Relacione(t[i - 1]));
                QVERIFY(liga->Relacione(t[i]));
            }
        }
        m.ProcesseAvisos();
        QString erro;
        QVERIFY2(qx::OrganizeDiagrama(m, false, &erro), qPrintable(erro));
        const QStringList falhas = FalhasDoLogico(m);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QStringLiteral("; "))));
        // Rows, not one rank a row: far fewer distinct tops than tables.
        QSet<int> topos;
        for (TTabela* tabela : std::as_const(t))
            topos.insert(tabela->Top());
        QVERIFY2(topos.size() < 10, qPrintable(QString::number(topos.size())));
    }

    void onlyTheSelection() {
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

    void tooLargeChangesNothing() {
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
