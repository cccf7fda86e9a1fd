// The field constraints "Único" and "Obrigatório": kept by both model files only when set, and written by
// the generator through the field pattern.

#include "tests/support/ferramentas.h"
#include "tests/support/fisico.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include "conversion/uFisico.h"
#include "conversion/uTemplate.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uBinario.h"
#include "model/uVisual.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>

namespace {

// Searches in list order and returns the first exact, case-sensitive match, skipping null entries
// in a table's field list. It gives null when nothing matches, and several callers below use the
// result straight away, so the names they pass must be ones that qxtest::MonteLogico creates.
TCampo* CampoDe(TModelo& m, const QString& tabela, const QString& campo) {
    for (TTabela* t : m.Tabelas())
        if (t->Nome() == tabela)
            for (TCampo* c : t->Campos())
                if (c && c->Nome() == campo) return c;
    return nullptr;
}

// The column lines of the first table statement.
QString Colunas(const TResultadoFisico& r) {
    // value(5) gives an empty string when there is no entry 5, so a generation that stopped early
    // shows up as a failed text comparison instead of an out-of-range access.
    return r.Textos.value(5);
}

} // namespace

// Two flags on a field are followed through three paths: saving and reading a model, copying a
// field into another table, and generating the column lines. Data-driven tests run the same body
// once per file format or per field pattern.
class TesteRestricoes : public QObject {
    Q_OBJECT

private slots:
    void flagsComeBackFromBothFormats_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("xml") << "m.xml";
        QTest::newRow("binary") << "m.qxm";
    }
    void flagsComeBackFromBothFormats() {
        QFETCH(QString, arquivo);
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(arquivo);
        TModelo m;
        qxtest::MonteLogico(m);
        // Only the binary run takes a size from before the flags are set; the XML run leaves this
        // empty, which switches off the size comparison further down.
        const QByteArray antes =
            arquivo.endsWith(QLatin1String(".qxm")) ? qx::GraveArquivoBinario(m) : QByteArray();
        // Clearing the changed mark first means the later check on Mudou() can pass only if the
        // flag setters themselves mark the model as changed.
        m.SetMudou(false);
        CampoDe(m, "Cliente", "nome")->SetUnico(true);
        CampoDe(m, "Pedido", "cliente_id")->SetObrigatorio(true);
        CampoDe(m, "Pedido", "numero")->SetUnico(true);
        CampoDe(m, "Pedido", "numero")->SetObrigatorio(true);
        QVERIFY(m.Mudou());
        QVERIFY(m.Salvar(caminho));
        // Searching the raw bytes works for both formats because the flag names appear as plain
        // text in each. With nome and numero unique, and cliente_id and numero required, each name
        // has to appear exactly twice.
        const QByteArray bytes = qxtest::LeiaBytes(caminho);
        // Each flag once per field that has it, nothing for the others.
        QCOMPARE(bytes.count("Unico"), 2);
        QCOMPARE(bytes.count("Obrigatorio"), 2);
        if (!antes.isEmpty()) QVERIFY(bytes.size() > antes.size());

        TVisual visual;
        TModelo* lido = visual.gera(caminho, false);
        QVERIFY(lido);
        const struct {
            const char* Tabela;
            const char* Campo;
            bool Unico;
            bool Obrigatorio;
        } casos[] = {{"Cliente", "id", false, false},
                     {"Cliente", "nome", true, false},
                     {"Pedido", "numero", true, true},
                     {"Pedido", "cliente_id", false, true}};
        // Covers the four combinations of the two flags, so a reader that swaps them or carries
        // one over to the next field fails on some row. QVERIFY2 leaves the test when a field is
        // missing, before the pointer is used.
        for (const auto& c : casos) {
            TCampo* campo = CampoDe(*lido, c.Tabela, c.Campo);
            QVERIFY2(campo, c.Campo);
            QCOMPARE(campo->Unico(), c.Unico);
            QCOMPARE(campo->Obrigatorio(), c.Obrigatorio);
        }
        // Clearing the flags gives the bytes of a model that never had them.
        for (const auto& c : casos) {
            CampoDe(*lido, c.Tabela, c.Campo)->SetUnico(false);
            CampoDe(*lido, c.Tabela, c.Campo)->SetObrigatorio(false);
        }
        // The prefix goes in front of the name, so the extension stays: m.qxm becomes
        // de_novo_m.qxm, and the second save is checked in the same format as the first.
        QVERIFY(lido->Salvar(pasta.filePath("de_novo_" + arquivo)));
        QVERIFY(!qxtest::LeiaBytes(pasta.filePath("de_novo_" + arquivo)).contains("Unico"));
        QVERIFY(!qxtest::LeiaBytes(pasta.filePath("de_novo_" + arquivo)).contains("Obrigatorio"));
    }

    void aCopiedFieldKeepsItsFlags() {
        TModelo m;
        qxtest::MonteLogico(m);
        TCampo* nome = CampoDe(m, "Cliente", "nome");
        nome->SetUnico(true);
        nome->SetObrigatorio(true);
        // Dono() leads from an existing field to the Pedido table, which then imports the field of
        // Cliente. The copy therefore lands in a different table from the source, and both flags
        // must come with it.
        TCampo* copia = CampoDe(m, "Pedido", "numero")->Dono()->ImportarCampo(nome);
        QVERIFY(copia);
        QVERIFY(copia->Unico());
        QVERIFY(copia->Obrigatorio());
    }

    // Where the words go: at the wildcards, or after the column when the pattern has none; keys are never
    // null; a complement that says it already, or a unique sole key, gets nothing twice.
    void columnConstraints_data() {
        QTest::addColumn<QString>("padrao");
        QTest::addColumn<QString>("traducoes");
        QTest::addColumn<QString>("esperado");
        const QString semCuringas = QStringLiteral("*$nome_campo *$tipo_campo *$compl_campo");
        const QString comCuringas =
            QStringLiteral("*$nome_campo *$tipo_campo *$obrigatorio *$unico *$compl_campo");
        // The id field is both key and unique, yet only PRIMARY KEY is expected. Field c is
        // required and its complement NN already translates to NOT NULL, so the words appear once.
        QTest::newRow("pattern without the wildcards")
            << semCuringas << QString()
            << "CREATE TABLE T (\r\nid INTEGER NOT NULL PRIMARY KEY,\r\nu INTEGER UNIQUE,\r\no INTEGER NOT "
               "NULL,\r\nuo INTEGER NOT NULL UNIQUE,\r\nc INTEGER NOT NULL\r\n)\r\n";
        // Expects the same text as the row above: in this order the wildcards put the words
        // exactly where the generator adds them by itself.
        QTest::newRow("pattern with the wildcards")
            << comCuringas << QString()
            << "CREATE TABLE T (\r\nid INTEGER NOT NULL PRIMARY KEY,\r\nu INTEGER UNIQUE,\r\no INTEGER NOT "
               "NULL,\r\nuo INTEGER NOT NULL UNIQUE,\r\nc INTEGER NOT NULL\r\n)\r\n";
        // The wildcard inside the translation is replaced by the column's own name, so o gives
        // CHECK (o IS NOT NULL). Field c now shows both texts, because its complement NOT NULL
        // differs from the translated CHECK. The "x" is just a non-empty value that turns the
        // translations on.
        QTest::newRow("words from the template")
            << QStringLiteral("*$nome_campo *$unico *$tipo_campo *$obrigatorio *$compl_campo") << "x"
            << "CREATE TABLE T (\r\nid INTEGER CHECK (id IS NOT NULL) PRIMARY KEY,\r\nu UNIQUE INTEGER,\r\no "
               "INTEGER CHECK (o IS NOT NULL),\r\nuo UNIQUE INTEGER CHECK (uo IS NOT NULL),\r\nc INTEGER "
               "CHECK "
               "(c IS NOT NULL) NOT NULL\r\n)\r\n";
    }
    void columnConstraints() {
        QFETCH(QString, padrao);
        QFETCH(QString, traducoes);
        QFETCH(QString, esperado);
        TModelo m;
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        TMngTemplate& t = *m.Template();
        // With an empty separator the statement ends at the closing parenthesis and a line break,
        // as the expected texts do; the default would add a semicolon.
        t.SetddlSeparador(QString());
        t.SetddlCCamp(padrao);
        t.Add(QStringLiteral("NN"), QStringLiteral("NOT NULL"), qx::GRUPO_COMPLEMENTO_CAMPOS);
        if (!traducoes.isEmpty()) {
            // These entries replace the built-in words. They are looked up by the two constant
            // names in the field complement group, the same group that holds NN.
            t.Add(qx::COMPLEMENTO_OBRIGATORIO, QStringLiteral("CHECK (*$nome_campo IS NOT NULL)"),
                  qx::GRUPO_COMPLEMENTO_CAMPOS);
            t.Add(qx::COMPLEMENTO_UNICO, QStringLiteral("UNIQUE"), qx::GRUPO_COMPLEMENTO_CAMPOS);
        }
        TTabela* tab = qxtest::Tabela(m, QStringLiteral("T"), 1);
        // The fields are created in the order of the expected column lines: id is key and unique,
        // u unique, o required, uo both, and c required with the complement NN.
        qxtest::Campo(tab, QStringLiteral("id"), QStringLiteral("INTEGER"), true)->SetUnico(true);
        qxtest::Campo(tab, QStringLiteral("u"), QStringLiteral("INTEGER"))->SetUnico(true);
        qxtest::Campo(tab, QStringLiteral("o"), QStringLiteral("INTEGER"))->SetObrigatorio(true);
        TCampo* uo = qxtest::Campo(tab, QStringLiteral("uo"), QStringLiteral("INTEGER"));
        uo->SetUnico(true);
        uo->SetObrigatorio(true);
        qxtest::Campo(tab, QStringLiteral("c"), QStringLiteral("INTEGER"), false, QString(),
                      QStringLiteral("NN"))
            ->SetObrigatorio(true);
        m.AtualizaQtdItens();
        const TResultadoFisico r = qx::GereEsquemaFisico(m);
        QCOMPARE(Colunas(r), esperado);
        QVERIFY(!r.Erro);
    }
};

QX_TEST_MAIN(TesteRestricoes)
#include "test_restricoes.moc"
