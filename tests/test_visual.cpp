// The workspace of open models: naming, activation and closing order, scroll positions, events.

#include "diagram/base.h"
#include "model/mer.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "shell/WriterMsg.h"
#include "tests/support/qxtest.h"

#include <QDir>

namespace {
// Stands in for the view's scroll bars. P is public so a test can play the user scrolling by
// setting it, then read it back to see what the workspace wrote through SetPosicao.
class RolagemDeTeste : public IRolagem {
public:
    QPoint P;
    QPoint Posicao() const override { return P; }
    void SetPosicao(const QPoint& p) override { P = p; }
};

// Counts snapshots without serialising anything: Grave stores a fixed byte and reports success,
// and Restaure accepts its input but leaves the model untouched.
class CodecVazio : public TCodecInstantaneo {
public:
    int Gravacoes = 0;
    bool Grave(TModelo&, QByteArray& destino) override {
        ++Gravacoes;
        destino = "x";
        return true;
    }
    bool Restaure(TModelo&, const QByteArray&) override { return true; }
};
} // namespace

class TestVisual : public QObject {
    Q_OBJECT

private slots:
    void namesFillTheGaps() {
        TVisual v;
        TModelo* a = v.gera();
        TModelo* b = v.gera();
        TModelo* c = v.gera();
        QCOMPARE(QStringList({a->Nome(), b->Nome(), c->Nome()}),
                 QStringList({"CONCEITUAL_1", "CONCEITUAL_2", "CONCEITUAL_3"}));
        // Fecha closes the active model, so b has to be selected first. That frees number 2 while
        // 1 and 3 stay in use, and the next model takes the gap instead of becoming 4.
        v.SetModelo(b);
        v.Fecha();
        QCOMPARE(v.gera()->Nome(), QStringLiteral("CONCEITUAL_2"));
        // Numbers are counted separately for each prefix: three CONCEITUAL models are open, yet
        // the other types still start at 1.
        QCOMPARE(v.GeraNomeModelo(TTipoDeModelo::Logico), QStringLiteral("LOGICO_1"));
        QCOMPARE(v.GeraNomeModelo(TTipoDeModelo::Fisico), QStringLiteral("FISICO_1"));
        QCOMPARE(v.GeraNomeModelo(TTipoDeModelo::Normatizado), QStringLiteral("NORMATIZADO_1"));
        // A type number without a prefix of its own still gets a counter, leaving just "_1".
        QCOMPARE(v.GeraNomeModelo(qx::TipoDeModeloDoNumero(7)), QStringLiteral("_1"));
        // With null as the second argument the names open in v play no part, so CONCEITUAL_1 comes
        // back although a still holds it.
        QCOMPARE(qx::GeraNomeModelo(TTipoDeModelo::Conceitual, nullptr), QStringLiteral("CONCEITUAL_1"));
    }

    void closingActivatesTheNeighbour() {
        TVisual v;
        TModelo* a = v.gera();
        TModelo* b = v.gera();
        TModelo* c = v.gera();
        QCOMPARE(v.Modelo(), c);
        v.Fecha(); // the last of three: the one before it
        QCOMPARE(v.Modelo(), b);
        v.SetModelo(a);
        v.Fecha(); // the first: the new first
        QCOMPARE(v.Modelo(), b);
        QCOMPARE(v.Modelos().size(), size_t(1));
        v.Fecha();
        // Closing the last model clears both the active model and the active history. A further
        // Fecha still succeeds, and selecting index 0 of the empty list gives null.
        QCOMPARE(v.Modelo(), nullptr);
        QCOMPARE(v.Memoria()->Ativo(), nullptr);
        QVERIFY(v.Fecha());
        QCOMPARE(v.SelecioneModelo(0), nullptr);
    }

    void eachModelKeepsItsScrollPositionAndHistory() {
        CodecVazio codec;
        TVisual v(&codec);
        RolagemDeTeste rolagem;
        v.Rolagem = &rolagem;
        TModelo* a = v.gera();
        QCOMPARE(codec.Gravacoes, 1); // a new model is snapshotted at once
        // The scroll offset is stored in a only when gera makes b active; b then starts at the
        // origin, which is pushed to the view.
        rolagem.P = QPoint(300, 150);
        TModelo* b = v.gera();
        QCOMPARE(a->ScrollPos(), QPoint(300, 150));
        QCOMPARE(rolagem.P, QPoint(0, 0));
        rolagem.P = QPoint(10, 20);
        // Switching back does both halves again: (10, 20) is saved in b before a's (300, 150) is
        // restored.
        QCOMPARE(v.SelecioneModelo(0), a);
        QCOMPARE(rolagem.P, QPoint(300, 150));
        QCOMPARE(b->ScrollPos(), QPoint(10, 20));
        QCOMPARE(v.Memoria()->Ativo(), v.Memoria()->GetMemByModelo(a));
        QVERIFY(v.Memoria()->GetMemByModelo(a) != v.Memoria()->GetMemByModelo(b));
    }

    void eventsAreCopiedOntoNewModels() {
        TWriterMsg writer;
        TVisual v;
        v.Writer = &writer;
        QList<QString> erros;
        int mudancas = 0;
        v.OnErro = [&](TBase*, const QString& t, int) { erros << t; };
        v.ModeloMudou = [&] { ++mudancas; };
        TModelo* m = v.gera();
        QCOMPARE(writer.Linhas().back().Texto, QStringLiteral("Criação de novo esquema"));
        m->Erro(nullptr, QStringLiteral("falhou"), 0);
        QCOMPARE(erros, QList<QString>({"falhou"}));
        QVERIFY(!m->Mudou());
        // Constructing an object on the model is enough to mark it changed and to fire ModeloMudou
        // once.
        new TBase(m);
        QVERIFY(m->Mudou());
        QCOMPARE(mudancas, 1);
        QCOMPARE(v.QtdModeloNaoSalvo(), 1);
        v.gera();
        // The second model is new and unchanged, so only m counts as unsaved.
        QCOMPARE(v.QtdModeloNaoSalvo(), 1);
    }

    // Reading a file logs one summary line for its objects, unless the log asks for one line each: then
    // there is a line for every one of them and no summary.
    void readingLogsOneLineForAllObjectsUnlessAskedForDetails() {
        for (const char* arquivo : {"modelos/conceitual.xml", "modelos/logico.xml"}) {
            QStringList resumos[2];
            // Shared by both passes on purpose: the count from the detailed run is checked against
            // the summary of the plain run. A detail line leaking into the plain run would raise
            // it and fail the comparison.
            int recriados = 0;
            for (const bool detalhado : {false, true}) {
                TWriterMsg writer;
                writer.SetDetalhado(detalhado);
                TVisual v;
                v.Writer = &writer;
                QVERIFY(v.gera(qxtest::Dado(arquivo), false));
                for (const TLinhaLog& l : writer.Linhas()) {
                    if (l.Texto.startsWith(QStringLiteral("Objetos recriados: ")))
                        resumos[detalhado] << l.Texto;
                    if (l.Texto.startsWith(QStringLiteral("Recriando objeto."))) ++recriados;
                }
            }
            // Without this, a file that recreated nothing could match a summary of 0.
            QVERIFY(recriados > 0);
            QCOMPARE(resumos[0], QStringList({QStringLiteral("Objetos recriados: %1").arg(recriados)}));
            QVERIFY(resumos[1].isEmpty());
        }
    }

    void transformingAModel() {
        TVisual v;
        TModelo* m = v.gera();
        QVERIFY(m->TransformTo(TTipoDeModelo::Logico));
        QCOMPARE(m->TipoDeModelo(), TTipoDeModelo::Logico);
        QCOMPARE(m->Nome(), QStringLiteral("LOGICO_1"));
        QVERIFY(!m->TransformTo(TTipoDeModelo::Logico)); // same type
        new TBase(m);
        QVERIFY(!m->TransformTo(TTipoDeModelo::Conceitual)); // not empty
        m->SetTipoDeModelo(TTipoDeModelo::Conceitual);
        QCOMPARE(m->TipoDeModelo(), TTipoDeModelo::Logico);
        // The transformation renamed m to LOGICO_1, which released CONCEITUAL_1 for the next
        // model.
        QCOMPARE(v.gera()->Nome(), QStringLiteral("CONCEITUAL_1"));
    }

    void filesAreComparedByAbsolutePath() {
        TVisual v;
        TModelo* m = v.gera();
        // Built from the current directory, so the relative names below resolve to this same path.
        m->SetArquivo(QDir::current().absoluteFilePath(QStringLiteral("Vendas.xml")));
        QCOMPARE(m->Nome(), QStringLiteral("Vendas"));
        QVERIFY(v.JaEstaAberto(QStringLiteral("Vendas.xml")));
        QVERIFY(v.JaEstaAberto(QStringLiteral("./Vendas.xml")));
        QVERIFY(!v.JaEstaAberto(QStringLiteral("Compras.xml")));
        // The lookup ignores case: the path in capitals still finds the model.
        QVERIFY(v.ModeloFindByArq(m->Arquivo().toUpper()));
    }

    void xmlOrBinaryByExtension_data() {
        // Column names must match the QFETCH names in the test function, which runs once per row.
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("xml");
        QTest::newRow("xml") << "a.xml" << true;
        QTest::newRow("Xml") << "Modelo.Xml" << true;
        // The dot in the directory name must not be taken for the start of the extension.
        QTest::newRow("XML path") << "/tmp/x.y/MODELO.XML" << true;
        QTest::newRow("qxm") << "a.qxm" << false;
        // A bare "xml" has no dot, so it is a file name and not an extension.
        QTest::newRow("none") << "xml" << false;
        QTest::newRow("other") << "a.xmlx" << false;
    }
    void xmlOrBinaryByExtension() {
        QFETCH(QString, arquivo);
        QFETCH(bool, xml);
        QCOMPARE(qx::EhArquivoXML(arquivo), xml);
    }
};

QX_TEST_MAIN(TestVisual)
#include "test_visual.moc"
