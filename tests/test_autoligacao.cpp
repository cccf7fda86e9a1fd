// A table link from a table to itself (a self-referencing foreign key): made by the conversion when a 1:1
// merge brings both ends of a 1:N onto one table, drawn as a loop on the side of the table facing the node,
// written and read in both formats, released like any other table link, and its foreign key in the DDL.

#include "conversion/uFisico.h"
#include "conversion/uTemplate.h"
#include "diagram/linha.h"
#include "model/uBinario.h"
#include "model/uVisual.h"
#include "model/uXml.h"
#include "tests/support/conversao.h"
#include "tests/support/ferramentas.h"
#include "tests/support/fisico.h"
#include "tests/support/modelos.h"
#include "tests/support/motores.h"
#include "tests/support/qxtest.h"

#include <QTemporaryDir>

using namespace qxtest;

namespace {

TLigaTabela* AutoLigacao(const TModelo& m) {
    for (TBase* objeto : m.Objetos()) {
        if (auto* lt = dynamic_cast<TLigaTabela*>(objeto); lt && lt->AutoLigacao()) return lt;
    }
    return nullptr;
}

// The drawn segments of a link, each as the rectangle of its line control.
QList<QRect> Segmentos(const TLigacao* l) {
    QList<QRect> r;
    for (const TLinha* linha : {l->LinhaA(), l->LinhaB(), l->LinhaMeio()}) {
        if (linha && linha->Visible()) r.append(linha->BoundsRect());
    }
    return r;
}

// What a loop looks like: both links leave one side of the table at two different points and reach the
// node at two different sides, without a segment in common. With the node facing the middle of that side
// (`simetrico`) they reach it from opposite sides, each in two segments.
QString ConfiraLaco(const TLigaTabela* lt, bool simetrico) {
    if (!lt || !lt->AutoLigacao()) return QStringLiteral("não é uma ligação de uma tabela com ela mesma");
    const TTabela* t = lt->Tabela(0);
    const TLigacao* a = lt->Ligacoes()[0];
    const TLigacao* b = lt->Ligacoes()[1];
    if (a->MePonto(t) != b->MePonto(t) || a->MePonto(t) == 0)
        return QStringLiteral("as pontas saem dos lados %1 e %2 da tabela")
            .arg(a->MePonto(t))
            .arg(b->MePonto(t));
    const int la = a->MePonto(lt), lb = b->MePonto(lt);
    if (la == lb || la == 0 || lb == 0 || (simetrico && std::abs(la - lb) != 2))
        return QStringLiteral("o nó recebe as pontas nos lados %1 e %2").arg(la).arg(lb);
    if (simetrico && (Segmentos(a).size() != 2 || Segmentos(b).size() != 2))
        return QStringLiteral("%1 e %2 segmentos").arg(Segmentos(a).size()).arg(Segmentos(b).size());
    for (const QRect& r : Segmentos(a)) {
        if (Segmentos(b).contains(r)) return QStringLiteral("as duas pontas têm um segmento em comum");
    }
    return QString();
}

// A logical model of one table with a key and a foreign key to that key, joined to itself.
TLigaTabela* MonteAutoLigacao(TModelo& m, QPoint no) {
    m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
    auto* t = new TTabela(&m);
    t->SetNome(QStringLiteral("Empregado"));
    t->SetBounds(100, 100, 180, 66);
    TCampo* id = NovoCampo(m, t, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
    TCampo* chefe = NovoCampo(m, t, QStringLiteral("chefe"), QStringLiteral("INTEGER"));
    chefe->SetIsFKeyDireto(true);
    chefe->SetTabOrigem(t->OID());
    chefe->SetCampoOrigem(id->OID());
    auto* lt = new TLigaTabela(&m);
    lt->SetNome(QStringLiteral("supervisiona"));
    lt->SetBounds(no.x(), no.y(), 15, 15);
    if (!lt->Relacione(t) || !lt->RelacioneAMesma(t)) return nullptr;
    lt->DefinaCardinalidades(TCodigoDeCardinalidade::ZeroN, TCodigoDeCardinalidade::ZeroUm);
    m.ProcesseAvisos();
    return lt;
}

// Two entities joined by a 1:N and a 1:1, every suggestion accepted: the 1:1 merge leaves the 1:N's table
// link with one table at both ends. The logical model goes into `logico`.
TFimConversao ConvertaOCasoDaAutoLigacao(TModelo& logico) {
    TConversaoDeTeste c;
    TEntidade* a = EntidadeComChave(c.Fonte, "Empregado", "id", 100, 100);
    TEntidade* b = EntidadeComChave(c.Fonte, "Cargo", "codigo", 500, 100);
    Relacao(c.Fonte, "supervisiona", {{a, 1}, {b, 4}}, 300, 250);
    Relacao(c.Fonte, "ocupa", {{a, 1}, {b, 2}}, 300, 50);
    c.Fonte.onQuestao = [](const QString&, const QString&, int, int& r, const TQuestao& q) {
        r = q.AceitarTodas();
    };
    c.Fonte.ProcesseAvisos();
    logico.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
    TFimConversao fim = TFimConversao::Sistema;
    TConversao::ExportarParaLogico(c.Fonte, &logico, &fim);
    logico.ProcesseAvisos();
    return fim;
}

} // namespace

class TestAutoLigacao : public QObject {
    Q_OBJECT

private slots:
    // Only a file or the conversion makes one: relating the same table twice stays refused.
    void relatingTheSameTableTwice() {
        TModelo m;
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        auto* t = new TTabela(&m);
        auto* outra = new TTabela(&m);
        auto* lt = new TLigaTabela(&m);
        QVERIFY(!lt->RelacioneAMesma(t)); // no first link yet
        QVERIFY(lt->Relacione(t));
        QVERIFY(!lt->Relacione(t));
        QVERIFY(!lt->RelacioneAMesma(outra));
        QVERIFY(lt->RelacioneAMesma(t));
        QVERIFY(lt->AutoLigacao());
        QVERIFY(!lt->RelacioneAMesma(t)); // two links at most
        QCOMPARE(t->CountAutoLigacoes(), 1);
    }

    // The loop is on the side of the table facing the node, wherever the node is.
    void drawnAsALoop_data() {
        QTest::addColumn<QPoint>("no");
        QTest::addColumn<int>("lado");
        QTest::newRow("right") << QPoint(340, 126) << 3;
        QTest::newRow("left") << QPoint(20, 126) << 1;
        QTest::newRow("above") << QPoint(183, 20) << 2;
        QTest::newRow("below") << QPoint(183, 260) << 4;
    }
    void drawnAsALoop() {
        QFETCH(QPoint, no);
        QFETCH(int, lado);
        TModelo m;
        TLigaTabela* lt = MonteAutoLigacao(m, no);
        QVERIFY(lt);
        QCOMPARE(ConfiraLaco(lt, true), QString());
        QCOMPARE(lt->Ligacoes()[0]->MePonto(lt->Tabela(0)), lado);
        // Moving the node carries the loop round to the side it now faces.
        lt->SetBounds(no.x() + (lado == 3 ? -300 : lado == 1 ? 300 : 0), no.y(), 15, 15);
        m.ProcesseAvisos();
        QCOMPARE(ConfiraLaco(lt, true), QString());
        QCOMPARE(lt->Ligacoes()[0]->MePonto(lt->Tabela(0)), lado == 3 ? 1 : lado == 1 ? 3 : lado);
    }

    // Both formats keep it, the DDL has its foreign key, and removing it releases the key.
    void filesDdlAndRelease() {
        TModelo m;
        TLigaTabela* lt = MonteAutoLigacao(m, QPoint(340, 126));
        QVERIFY(lt);
        QTemporaryDir pasta;
        QVERIFY(m.Salvar(pasta.filePath("e.xml")));
        QVERIFY(m.Salvar(pasta.filePath("e.qxm")));
        for (const QString nome : {"e.xml", "e.qxm"}) {
            TVisual visual;
            TModelo* lido = visual.gera(pasta.filePath(nome), false);
            QVERIFY2(lido, qPrintable(nome));
            lido->ProcesseAvisos();
            QCOMPARE(ConfiraLaco(AutoLigacao(*lido), true), QString());
            QVERIFY(lido->Salvar(pasta.filePath("de_novo_" + nome)));
            QCOMPARE(qxtest::LeiaBytes(pasta.filePath("de_novo_" + nome)),
                     qxtest::LeiaBytes(pasta.filePath(nome)));
            const TResultadoFisico r = qx::GereEsquemaFisico(*lido);
            QVERIFY2(!r.Erro, qPrintable(r.Script));
            QVERIFY2(r.Script.contains(QStringLiteral("FOREIGN KEY(chefe) REFERENCES Empregado (id)")),
                     qPrintable(r.Script));
        }
        TTabela* t = lt->Tabela(0);
        TCampo* chefe = t->Campos()[1];
        QCOMPARE(chefe->TabOrigem(), t->OID());
        delete lt;
        QCOMPARE(chefe->TabOrigem(), 0);
    }

    // The converted case reopens from both formats with its loop, and its script holds the foreign key.
    void theConvertedCase() {
        TConversaoDeTeste c;
        QCOMPARE(ConvertaOCasoDaAutoLigacao(c.Logico), TFimConversao::Concluida);
        QVERIFY2(AutoLigacao(c.Logico), qPrintable(Despejo(c.Logico)));
        QCOMPARE(ConfiraLaco(AutoLigacao(c.Logico), false), QString());
        QTemporaryDir pasta;
        QVERIFY(c.Logico.Salvar(pasta.filePath("l.xml")));
        QVERIFY(c.Logico.Salvar(pasta.filePath("l.qxm")));
        const QString despejo = Despejo(c.Logico);
        for (const QString nome : {"l.xml", "l.qxm"}) {
            TVisual visual;
            TModelo* lido = visual.gera(pasta.filePath(nome), false);
            QVERIFY2(lido, qPrintable(nome));
            lido->ProcesseAvisos();
            QCOMPARE(Despejo(*lido), despejo);
            QCOMPARE(ConfiraLaco(AutoLigacao(*lido), false), QString());
            // The foreign key of the 1:N now points into its own table, and the script says so.
            const TTabela* t = AutoLigacao(*lido)->Tabela(0);
            bool propria = false;
            for (const TCampo* campo : t->Campos())
                propria = propria || (campo->IsFKey() && campo->TabelaDeOrigem() == t);
            QVERIFY(propria);
            const TResultadoFisico r = qx::GereEsquemaFisico(*lido);
            bool citada = false;
            for (const QString& linha : r.Script.split(QStringLiteral("\r\n")))
                citada =
                    citada || (linha.contains(QStringLiteral("FOREIGN KEY(")) &&
                               linha.contains(QStringLiteral("REFERENCES")) && linha.contains(t->Nome()));
            QVERIFY2(citada, qPrintable(r.Script));
            QVERIFY2(!r.Erro && !r.Script.contains(QStringLiteral("/*")), qPrintable(r.Script));
        }
    }

    // Every shipped engine takes the converted case's script whole, its foreign key from the table to itself.
    void runsOnEveryEngine_data() {
        QTest::addColumn<QString>("motor");
        for (const TMotor& motor : Motores())
            QTest::newRow(qPrintable(motor.Nome)) << motor.Nome;
    }
    void runsOnEveryEngine() {
        QFETCH(QString, motor);
        const TMotor& m = *Motor(motor);
        QX_EXIJA_MOTOR(m);
        TModelo logico;
        QCOMPARE(ConvertaOCasoDaAutoLigacao(logico), TFimConversao::Concluida);
        QCOMPARE(logico.Template()->LoadFromXML(TemplateDistribuido(m.Template)), QString());
        const TResultadoFisico r = qx::GereEsquemaFisico(logico);
        QVERIFY2(!r.Erro, qPrintable(r.Script));
        TBanco banco(m);
        QVERIFY2(banco.Pronto(), qPrintable(banco.Erro()));
        const TExecucao e = banco.Execute(r.Script);
        QVERIFY2(e.Saida == 0, qPrintable(e.Erros + QLatin1Char('\n') + r.Script));
        QStringList propria;
        for (const QString& linha : banco.Consulte(m.Estrangeiras)) {
            const QStringList partes = linha.split(QLatin1Char('|'));
            if (partes.size() > 3 && partes[0] == partes[3]) propria.append(linha);
        }
        QVERIFY2(propria.size() == 1, qPrintable(banco.Consulte(m.Estrangeiras).join(QLatin1Char('\n'))));
    }
};

QX_TEST_MAIN(TestAutoLigacao)
#include "test_autoligacao.moc"
