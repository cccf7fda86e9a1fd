/*
 * Builds small logical models, generates SQL scripts from them and compares scripts, logs and
 * sequence numbers with expected text, line breaks included. Many cases go through TCena, which
 * ties a model to a log writer and a separate template, and look at the texts after the header.
 * Others call qx::GereEsquemaFisico, which works with the model's own template, or start the
 * command line program. A test fills the model and sets the template options first, generates next
 * and compares last. Slots ending in _data supply the rows for the slot of the same name.
 */
#include "tests/support/fisico.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include "conversion/uFisico.h"
#include "conversion/uFisicoSql.h"
#include "conversion/uTemplate.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "shell/WriterMsg.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// The comparisons are exact, so the expected texts spell out CR LF; a bare LF in the script would
// already make them differ.
const QString kCRLF = QStringLiteral("\r\n");
// Header of a model without author or note. It reads as five texts joined by CR LF: two title
// lines and three empty texts give the four breaks seen here. A sixth text brings one more break
// before it, which is why customerInFiveLines puts kCRLF between this header and the statement.
const QString kCabecalho =
    QStringLiteral("-- Geração de Modelo físico\r\n-- Sql ANSI 2003 - Quadrix.\r\n\r\n\r\n");

// Opened without QIODevice::Text, so CR LF arrives as stored and comparisons are byte for byte. A
// file that cannot be opened yields a marker instead of an empty array, so a missing golden file
// shows up in the failure message and cannot pass for an empty script.
QByteArray Bytes(const QString& arq) {
    QFile f(arq);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ilegível>");
}

// A logical model with a log writer, and a template worded as the examples assume: no separator.
struct TCena {
    // Writer stands before Modelo because the model is given its address: members are destroyed in
    // reverse order, so the writer outlives the model that points at it. Keep this order when
    // adding members.
    TWriterMsg Writer;
    TModelo Modelo;
    // Handed to the generator separately from the model. Options set here count for runs through
    // this struct; tests calling qx::GereEsquemaFisico set them on the model's own Template()
    // instead.
    TMngTemplate Template;
    TCena() {
        Modelo.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        Modelo.SetWriter(&Writer);
        Template.SetddlSeparador(QString());
    }
    // AtualizaQtdItens has to run once the tables and fields are in place and before generating,
    // the same order that sequence() keeps. The generator lives for this one call, so a test that
    // needs Seq() or LstNoFK() afterwards builds its own.
    TResultadoFisico Gere() {
        Modelo.AtualizaQtdItens();
        TGeradorFisico g(Modelo, Template);
        return g.Gere();
    }
    // The log lines, red ones marked "[v]"; every line of the generator is bold.
    QStringList Log() const {
        // A line that is not bold is replaced by "?", so a lost bold mark makes the comparison
        // with the expected texts fail without a separate check. Warnings are bold but not red and
        // carry no "[v]".
        QStringList r;
        for (const TLinhaLog& l : Writer.Linhas())
            r << (l.Vermelho ? QStringLiteral("[v] ") : QString()) +
                     (l.Negrito ? l.Texto : QStringLiteral("?"));
        return r;
    }
};

// The script's texts after the header.
QStringList Corpo(const TResultadoFisico& r) {
    // Five texts make up the header when the model has neither author nor note, so index 0 of the
    // result is the first statement. With fewer texts mid() returns an empty list and the
    // comparison fails cleanly.
    return r.Textos.mid(5);
}

// Three bools in a row are easy to swap: keys inside CREATE TABLE, foreign keys inside CREATE
// TABLE, then named constraints. With pk false the value of fk makes no difference to the script.
void Configure(TMngTemplate& t, bool pk, bool fk, bool nomear) {
    t.SetddlPk_inTab(pk);
    t.SetddlFk_inTab(fk);
    t.SetddlConst_Nomear(nomear);
}

// O with keys a and b (and a plain field c); T holding foreign keys to O that point at `destinos`, in order.
TTabela* MonteComposta(TModelo& m, const QStringList& destinos, int ordemO = 1, int ordemT = 2) {
    // The two order numbers decide which table is written first. With O before T the foreign keys
    // can stay in T's statement; with T first they have to wait until O exists.
    TTabela* o = qxtest::Tabela(m, QStringLiteral("O"), ordemO);
    qxtest::Campo(o, QStringLiteral("a"), QStringLiteral("INTEGER"), true);
    qxtest::Campo(o, QStringLiteral("b"), QStringLiteral("INTEGER"), true);
    qxtest::Campo(o, QStringLiteral("c"), QStringLiteral("INTEGER"));
    TTabela* t = qxtest::Tabela(m, QStringLiteral("T"), ordemT);
    qxtest::Campo(t, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
    for (const QString& d : destinos) {
        // A name that O does not have leaves origem null and so gives a foreign key without
        // origin. "c" is found but is no key field, which failures uses for its mismatch case.
        TCampo* origem = nullptr;
        for (TCampo* c : o->Campos())
            if (c->Nome() == d) origem = c;
        // Field names come from the target: "a" gives fa, and a second "a" gives fa2, since a
        // table with two equal names would report a duplicate field instead of the case under
        // test. The suffix covers one repetition.
        QString nome = QStringLiteral("f") + d;
        if (t->jaExisteCampo(nome)) nome += QLatin1Char('2');
        qxtest::Estrangeira(t, nome, origem);
    }
    return t;
}

} // namespace

// Each slot builds its own model, so the tests can run alone and in any order. Expected texts are
// written out in full where the layout matters; contains() is used where one clause is the point.
class TesteFisico : public QObject {
    Q_OBJECT

private slots:
    void customerInFiveLines_data() {
        QTest::addColumn<bool>("traduz");
        QTest::addColumn<QString>("esperado");
        // With no entry for a type the model's own wording goes through: VARCHAR( ) with
        // complement 50 is written as VARCHAR(50).
        QTest::newRow("sem entradas")
            << false
            << "CREATE TABLE Cliente (\r\nid INTEGER NOT NULL PRIMARY KEY,\r\nnome VARCHAR(50)\r\n)\r\n";
        QTest::newRow("traduzidos") << true
                                    << "CREATE TABLE Cliente (\r\nid INT NOT NULL PRIMARY KEY,\r\nnome "
                                       "CHARACTER VARYING(50)\r\n)\r\n";
    }
    void customerInFiveLines() {
        QFETCH(bool, traduz);
        QFETCH(QString, esperado);
        TCena c;
        if (traduz) {
            // The lookup key is the type with its precision filled in. An entry for VARCHAR(50)
            // therefore matches a field declared as VARCHAR( ) with 50 beside it.
            c.Template.Add(QStringLiteral("INTEGER"), QStringLiteral("INT"), qx::GRUPO_TIPOS);
            c.Template.Add(QStringLiteral("VARCHAR(50)"), QStringLiteral("CHARACTER VARYING(50)"),
                           qx::GRUPO_TIPOS);
        }
        TTabela* t = qxtest::Tabela(c.Modelo, QStringLiteral("Cliente"), 1);
        qxtest::Campo(t, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
        qxtest::Campo(t, QStringLiteral("nome"), QStringLiteral("VARCHAR( )"), false, QStringLiteral("50"));
        const TResultadoFisico r = c.Gere();
        // Checks the joined script as a whole, including the break between header and first
        // statement that the list of texts does not show.
        QCOMPARE(r.Script, kCabecalho + kCRLF + esperado);
        // Guards the row itself: the text splits into the opening line, two columns, the closing
        // parenthesis and an empty piece after the last CR LF, five in all.
        QCOMPARE(esperado.split(kCRLF).size(), 5);
        QCOMPARE(Corpo(r), QStringList{esperado});
        QVERIFY(!r.Erro);
        QVERIFY(r.Log.isEmpty());
    }

    // Every expansion counts, in the order of the statement's parts: B before A, each column line, each
    // complement, the separators of the separate statements even when they write nothing.
    void sequence_data() {
        QTest::addColumn<bool>("separadas");
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<int>("seq");
        // The numbers show the order of expansion, not of the text: B takes 1 although A, which
        // takes 3, is written before it. Column a takes 5, column b takes 6 and its complement 7,
        // the table complement 9 and the closing part 10. The gaps belong to expansions that show
        // no number.
        QTest::newRow("na tabela")
            << false
            << QStringList{"CREATE TABLE T_3 (1\r\na INTEGER 5 NOT NULL PRIMARY KEY,\r\nb INTEGER c7 "
                           "6,\r\nk9)10\r\n"}
            << 11;
        // No number appears in the CREATE TABLE texts, yet the first constraint name already gets
        // 11, because the parts of both tables have been counted by then. The last name takes 16,
        // and Seq() reports that same value.
        QTest::newRow("separadas")
            << true
            << QStringList{"CREATE TABLE T (\r\na INTEGER NOT NULL\r\n);\r\n",
                           "CREATE TABLE U (\r\nu INTEGER NOT NULL,\r\nt_a INTEGER\r\n);\r\n",
                           "ALTER TABLE T ADD CONSTRAINT n11_pk PRIMARY KEY(a);",
                           "ALTER TABLE U ADD CONSTRAINT n13_pk PRIMARY KEY(u);",
                           "ALTER TABLE U ADD CONSTRAINT n16_fk FOREIGN KEY(t_a) "
                           "REFERENCES T (a);"}
            << 16;
    }
    void sequence() {
        QFETCH(bool, separadas);
        QFETCH(QStringList, esperado);
        QFETCH(int, seq);
        TCena c;
        if (!separadas) {
            // A wildcard ends where its known name ends, not at the next blank: in
            // *$nome_tabela_*$num_seq the underscore is plain text, so table T with number 3
            // becomes T_3.
            c.Template.SetddlCTab_A(QStringLiteral("CREATE TABLE *$nome_tabela_*$num_seq"));
            c.Template.SetddlCTab_B(QStringLiteral(" (*$num_seq"));
            c.Template.SetddlCCamp(QStringLiteral("*$nome_campo *$tipo_campo *$compl_campo *$num_seq"));
            // After the C++ escape this holds a backslash and an n, not a line break. The
            // generator itself turns *$\n into CR LF, which is why the expected text ends with 10
            // and a break.
            c.Template.SetddlCTab_C(QStringLiteral(")*$num_seq*$\\n"));
            c.Template.Add(QStringLiteral("X"), QStringLiteral("c*$num_seq"), qx::GRUPO_COMPLEMENTO_CAMPOS);
            c.Template.Add(QStringLiteral("Y"), QStringLiteral("k*$num_seq"), qx::GRUPO_COMPLEMENTO_TABELAS);
            TTabela* t = qxtest::Tabela(c.Modelo, QStringLiteral("T"), 1, QStringLiteral("Y"));
            qxtest::Campo(t, QStringLiteral("a"), QStringLiteral("INTEGER"), true);
            qxtest::Campo(t, QStringLiteral("b"), QStringLiteral("INTEGER"), false, QString(),
                          QStringLiteral("X"));
        } else {
            // Primary keys go outside the table here, and the foreign keys follow them there even
            // though their option is true. Each constraint name holds *$num_seq, so the ALTER
            // TABLE texts reveal the counter.
            Configure(c.Template, false, true, true);
            c.Template.SetddlCConst_Nome(QStringLiteral("n*$num_seq"));
            // TCena empties the separator; here it is set again, since it is expanded and counted
            // along with the separate statements.
            c.Template.SetddlSeparador(QStringLiteral(";"));
            TTabela* t = qxtest::Tabela(c.Modelo, QStringLiteral("T"), 1);
            TCampo* a = qxtest::Campo(t, QStringLiteral("a"), QStringLiteral("INTEGER"), true);
            TTabela* u = qxtest::Tabela(c.Modelo, QStringLiteral("U"), 2);
            qxtest::Campo(u, QStringLiteral("u"), QStringLiteral("INTEGER"), true);
            qxtest::Estrangeira(u, QStringLiteral("t_a"), a);
        }
        // Built here instead of through TCena::Gere because Seq() is read after the run. The
        // counts are refreshed after construction but before Gere, which is early enough.
        TGeradorFisico g(c.Modelo, c.Template);
        c.Modelo.AtualizaQtdItens();
        const TResultadoFisico r = g.Gere();
        QCOMPARE(Corpo(r), esperado);
        QCOMPARE(g.Seq(), seq);
    }

    void primaryKey_data() {
        QTest::addColumn<bool>("composta");
        QTest::addColumn<bool>("nomear");
        QTest::addColumn<QString>("esperado");
        // Two key fields cannot both carry PRIMARY KEY on their column lines, so each keeps NOT
        // NULL and the key moves to a line of its own that lists the fields in table order.
        QTest::newRow("composta")
            << true << false
            << "CREATE TABLE T (\r\na INTEGER NOT NULL,\r\nb INTEGER NOT NULL,\r\nPRIMARY KEY(a,b)\r\n)\r\n";
        QTest::newRow("composta nomeada")
            << true << true
            << "CREATE TABLE T (\r\na INTEGER NOT NULL,\r\nb INTEGER NOT NULL,\r\nCONSTRAINT "
               "T_a_b_pk PRIMARY KEY(a,b)\r\n)\r\n";
        // Naming alone is enough to move a single key off its column line, since the CONSTRAINT
        // clause needs its own line. The name joins table, key fields and suffix: T, a and pk give
        // T_a_pk.
        QTest::newRow("simples nomeada")
            << false << true
            << "CREATE TABLE T (\r\na INTEGER NOT NULL,\r\nb INTEGER,\r\nCONSTRAINT T_a_pk "
               "PRIMARY KEY(a)\r\n)\r\n";
    }
    void primaryKey() {
        QFETCH(bool, composta);
        QFETCH(bool, nomear);
        QFETCH(QString, esperado);
        TCena c;
        c.Template.SetddlConst_Nomear(nomear);
        TTabela* t = qxtest::Tabela(c.Modelo, QStringLiteral("T"), 1);
        qxtest::Campo(t, QStringLiteral("a"), QStringLiteral("INTEGER"), true);
        // The second field is a key just in the composite rows; otherwise it is a plain column and
        // loses NOT NULL as well.
        qxtest::Campo(t, QStringLiteral("b"), QStringLiteral("INTEGER"), composta);
        QCOMPARE(Corpo(c.Gere()), QStringList{esperado});
    }

    // A forward and a self reference; the key options decide what goes where.
    void references_data() {
        QTest::addColumn<bool>("pk");
        QTest::addColumn<bool>("fk");
        QTest::addColumn<QStringList>("esperado");
        // The same two tables with the keys inside and outside. Outside, the key column keeps NOT
        // NULL and drops PRIMARY KEY, which a later ALTER TABLE adds.
        const QString aDentro =
            QStringLiteral("CREATE TABLE A (\r\nid INTEGER NOT NULL PRIMARY KEY,\r\nb_id INTEGER\r\n)\r\n");
        const QString bDentro =
            QStringLiteral("CREATE TABLE B (\r\nid INTEGER NOT NULL PRIMARY KEY,\r\npai INTEGER\r\n)\r\n");
        const QString aFora =
            QStringLiteral("CREATE TABLE A (\r\nid INTEGER NOT NULL,\r\nb_id INTEGER\r\n)\r\n");
        const QString bFora =
            QStringLiteral("CREATE TABLE B (\r\nid INTEGER NOT NULL,\r\npai INTEGER\r\n)\r\n");
        const QString fkA =
            QStringLiteral("ALTER TABLE A ADD FOREIGN KEY(b_id) REFERENCES B (id) ON DELETE CASCADE");
        const QString fkB = QStringLiteral("ALTER TABLE B ADD FOREIGN KEY(pai) REFERENCES B (id)");
        // A points forward to B and B points at itself; neither target is complete while its
        // statement is being written, so both references are deferred. Deferred constraints form
        // one text joined by CR LF, whereas separate ones below are a text each.
        QTest::newRow("adiadas") << true << true << QStringList{aDentro, bDentro, fkA + kCRLF + fkB};
        QTest::newRow("fk separadas") << true << false << QStringList{aDentro, bDentro, fkA, fkB};
        // The primary keys come before the foreign keys, because a foreign key can refer to B (id)
        // once that column is a key. Both rows with pk false share this list.
        const QStringList semPk{
            aFora, bFora, "ALTER TABLE A ADD PRIMARY KEY(id)", "ALTER TABLE B ADD PRIMARY KEY(id)", fkA, fkB};
        QTest::newRow("pk separadas, fk na tabela") << false << true << semPk;
        QTest::newRow("pk e fk separadas") << false << false << semPk;
    }
    void references() {
        QFETCH(bool, pk);
        QFETCH(bool, fk);
        QFETCH(QStringList, esperado);
        TCena c;
        Configure(c.Template, pk, fk, false);
        qxtest::MonteReferencias(c.Modelo);
        const TResultadoFisico r = c.Gere();
        QCOMPARE(Corpo(r), esperado);
        QVERIFY(!r.Erro);
    }

    void precisionInTheTranslation() {
        TCena c;
        // The entry for the unfilled VARCHAR( ) is here to show that it is not a fallback: nothing
        // in the expected script contains TEXT.
        c.Template.Add(QStringLiteral("VARCHAR( )"), QStringLiteral("TEXT"), qx::GRUPO_TIPOS);
        c.Template.Add(QStringLiteral("VARCHAR(20)"), QStringLiteral("CHARACTER VARYING(20)"),
                       qx::GRUPO_TIPOS);
        TTabela* t = qxtest::Tabela(c.Modelo, QStringLiteral("T"), 1);
        // Precision 20 finds the entry VARCHAR(20) and is translated. Precision 30 has no entry
        // under VARCHAR(30), so field b keeps the type as the model words it.
        qxtest::Campo(t, QStringLiteral("a"), QStringLiteral("VARCHAR( )"), false, QStringLiteral("20"));
        qxtest::Campo(t, QStringLiteral("b"), QStringLiteral("VARCHAR( )"), false, QStringLiteral("30"));
        QCOMPARE(Corpo(c.Gere()),
                 QStringList{"CREATE TABLE T (\r\na CHARACTER VARYING(20),\r\nb VARCHAR(30)\r\n)\r\n"});
    }

    void complementWithoutABlankBefore() {
        TCena c;
        // The complement wildcard touches the type here, so the entry's text has to bring its own
        // leading blank. The key column, which has no complement, keeps the wildcard as text and
        // gets NOT NULL PRIMARY KEY after it.
        c.Template.SetddlCCamp(QStringLiteral("*$nome_campo *$tipo_campo*$compl_campo"));
        // The translation holds wildcards of its own, and they are expanded for the field being
        // written: table T and field b give T.b inside the comment.
        c.Template.Add(QStringLiteral("NN"), QStringLiteral(" NOT NULL /* *$nome_tabela.*$nome_campo */"),
                       qx::GRUPO_COMPLEMENTO_CAMPOS);
        TTabela* t = qxtest::Tabela(c.Modelo, QStringLiteral("T"), 1);
        qxtest::Campo(t, QStringLiteral("a"), QStringLiteral("INTEGER"), true);
        qxtest::Campo(t, QStringLiteral("b"), QStringLiteral("INTEGER"), false, QString(),
                      QStringLiteral("NN"));
        QCOMPARE(Corpo(c.Gere()),
                 QStringList{"CREATE TABLE T (\r\na INTEGER*$compl_campo NOT NULL PRIMARY KEY,\r\n"
                             "b INTEGER NOT NULL /* T.b */\r\n)\r\n"});
    }

    void tableComplement() {
        TCena c;
        // Two levels are expanded: this frame takes the complement's translation, and that
        // translation holds *$nome_tabela again. The _u after the first wildcard is plain text, so
        // the constraint is called T_u.
        c.Template.SetddlCTab_Compl(QStringLiteral("CONSTRAINT *$nome_tabela_u *$compl_tabela"));
        c.Template.Add(QStringLiteral("único"), QStringLiteral("UNIQUE (b) /* *$nome_tabela */"),
                       qx::GRUPO_COMPLEMENTO_TABELAS);
        TTabela* t = qxtest::Tabela(c.Modelo, QStringLiteral("T"), 1, QStringLiteral("único"));
        qxtest::Campo(t, QStringLiteral("a"), QStringLiteral("INTEGER"), true);
        qxtest::Campo(t, QStringLiteral("b"), QStringLiteral("INTEGER"));
        // A table complement counts as another item of the list: the last column gets a comma, and
        // the closing parenthesis follows the complement directly without a break.
        QCOMPARE(Corpo(c.Gere()),
                 QStringList{"CREATE TABLE T (\r\na INTEGER NOT NULL PRIMARY KEY,\r\nb INTEGER,\r\n"
                             "CONSTRAINT T_u UNIQUE (b) /* T */)\r\n"});
    }

    void referentialActions_data() {
        QTest::addColumn<int>("atualizar");
        QTest::addColumn<int>("excluir");
        QTest::addColumn<QString>("clausulas");
        // Zero stands for no action and leaves the clause out altogether. The row names give the
        // update code first and the delete code second, the order in which Estrangeira takes them.
        QTest::newRow("0 0") << 0 << 0 << "";
        QTest::newRow("0 4") << 0 << 4 << " ON DELETE CASCADE";
        QTest::newRow("1 0") << 1 << 0 << " ON UPDATE RESTRICT";
        // Together the rows map 1 to RESTRICT, 2 to SET NULL, 3 to SET DEFAULT and 4 to CASCADE.
        // ON UPDATE is written before ON DELETE.
        QTest::newRow("2 3") << 2 << 3 << " ON UPDATE SET NULL ON DELETE SET DEFAULT";
        // A code above the known ones is treated like 4 and gives CASCADE.
        QTest::newRow("9 4") << 9 << 4 << " ON UPDATE CASCADE ON DELETE CASCADE";
    }
    void referentialActions() {
        QFETCH(int, atualizar);
        QFETCH(int, excluir);
        QFETCH(QString, clausulas);
        TCena c;
        TTabela* o = qxtest::Tabela(c.Modelo, QStringLiteral("O"), 1);
        TCampo* id = qxtest::Campo(o, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
        TTabela* t = qxtest::Tabela(c.Modelo, QStringLiteral("T"), 2);
        qxtest::Estrangeira(t, QStringLiteral("o_id"), id, atualizar, excluir);
        // Index 0 holds table O, so index 1 is the statement of T. T has no key of its own, which
        // leaves the foreign key as the last line before the parenthesis.
        QCOMPARE(Corpo(c.Gere()).value(1),
                 "CREATE TABLE T (\r\no_id INTEGER,\r\nFOREIGN KEY(o_id) REFERENCES O (id)" + clausulas +
                     "\r\n)\r\n");
    }

    // The fields of a composite foreign key follow the referenced keys, wherever the constraint goes.
    void compositeForeignKey_data() {
        QTest::addColumn<bool>("pk");
        QTest::addColumn<int>("ordemO");
        QTest::addColumn<QString>("restricao");
        // O has order 1 and T order 2, so O already exists when T is written and the constraint
        // stays in the table.
        QTest::newRow("na tabela") << true << 1 << "FOREIGN KEY(fa,fb) REFERENCES O (a,b)";
        QTest::newRow("separada") << false << 1 << "ALTER TABLE T ADD FOREIGN KEY(fa,fb) REFERENCES O (a,b)";
        // Swapping the orders writes T first. The primary keys are still inside the tables, but
        // this foreign key has to wait for O and becomes an ALTER TABLE.
        QTest::newRow("adiada") << true << 2 << "ALTER TABLE T ADD FOREIGN KEY(fa,fb) REFERENCES O (a,b)";
    }
    void compositeForeignKey() {
        QFETCH(bool, pk);
        QFETCH(int, ordemO);
        QFETCH(QString, restricao);
        TCena c;
        c.Template.SetddlPk_inTab(pk);
        // The targets are given as b, a on purpose: T gets its fields in the order fb, fa, and the
        // script must still list fa,fb against (a,b). The last argument turns order 1 into 2 and 2
        // into 1.
        MonteComposta(c.Modelo, {"b", "a"}, ordemO, 3 - ordemO);
        const TResultadoFisico r = c.Gere();
        QVERIFY2(r.Script.contains(restricao), qPrintable(r.Script));
        // Two fields form one constraint. A count of two would mean that each field had been
        // written as a foreign key of its own, or that the constraint appeared both in and outside
        // the table.
        QCOMPARE(r.Script.count(QStringLiteral("FOREIGN KEY")), 1);
        QVERIFY(!r.Erro);
    }

    void header_data() {
        QTest::addColumn<QString>("autor");
        QTest::addColumn<QString>("observacao");
        QTest::addColumn<QString>("esperado");
        // No tables are added in this test, so the script is the header alone and can be compared
        // whole.
        QTest::newRow("sem dados") << ""
                                   << "" << kCabecalho;
        QTest::newRow("autor e nota")
            << "Ana"
            << "Linha 1\r\nLinha 2"
            << "-- Geração de Modelo físico\r\n-- Sql ANSI 2003 - Quadrix.\r\n\r\n/* Por: Ana*/\r\n"
               "/* Observação: Linha 1\r\nLinha 2*/\r\n\r\n";
        QTest::newRow("textos que fechariam o comentário")
            << "a */ DROP TABLE x; /*"
            << "fim/"
            << "-- Geração de Modelo físico\r\n-- Sql ANSI 2003 - Quadrix.\r\n\r\n/* Por: a * / DROP TABLE "
               "x; / **/\r\n"
               "/* Observação: fim/ */\r\n\r\n";
    }
    void header() {
        QFETCH(QString, autor);
        QFETCH(QString, observacao);
        QFETCH(QString, esperado);
        TCena c;
        c.Modelo.SetAutor(autor);
        c.Modelo.SetObservacao(observacao);
        const TResultadoFisico r = c.Gere();
        QCOMPARE(r.Script, esperado);
        QVERIFY(!r.Erro);
    }

    void sqlNames_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mysql"); // with MySQL's and MariaDB's backquotes
        QTest::newRow("simples") << "Cliente_1"
                                 << "Cliente_1"
                                 << "Cliente_1";
        QTest::newRow("sublinhado") << "_x"
                                    << "_x"
                                    << "_x";
        QTest::newRow("acentos") << "endereço"
                                 << "endereço"
                                 << "endereço";
        // A plain name starts with a letter or an underscore, so a leading digit needs quotes
        // although 1 is accepted later in a name, as in Cliente_1.
        QTest::newRow("dígito inicial") << "1a"
                                        << "\"1a\""
                                        << "`1a`";
        QTest::newRow("fundido") << "Pessoa+Endereco"
                                 << "\"Pessoa+Endereco\""
                                 << "`Pessoa+Endereco`";
        QTest::newRow("branco") << "a b"
                                << "\"a b\""
                                << "`a b`";
        // Reserved words are matched without regard to case, and the quoted name keeps the
        // spelling of the model.
        QTest::newRow("reservada") << "order"
                                   << "\"order\""
                                   << "`order`";
        QTest::newRow("reservada maiúscula") << "TABLE"
                                             << "\"TABLE\""
                                             << "`TABLE`";
        // Words only MySQL and MariaDB reserve.
        QTest::newRow("reservada do MySQL") << "Key"
                                            << "Key"
                                            << "`Key`";
        QTest::newRow("reservada do MySQL 2") << "lock"
                                              << "lock"
                                              << "`lock`";
        // Just the quote in use is doubled inside a name: double quotes double under ANSI quoting
        // and stay single inside backquotes. The next row shows the reverse with a backquote.
        QTest::newRow("aspas") << "diz \"oi\""
                               << "\"diz \"\"oi\"\"\""
                               << "`diz \"oi\"`";
        QTest::newRow("crase") << "a`b"
                               << "\"a`b\""
                               << "`a``b`";
        QTest::newRow("hostil") << "x (a int); DROP TABLE y; --"
                                << "\"x (a int); DROP TABLE y; --\""
                                << "`x (a int); DROP TABLE y; --`";
        QTest::newRow("vazio") << ""
                               << "\"\""
                               << "``";
        // Letters outside ASCII whose capitals are ASCII ones spell a reserved word too; a name longer than
        // any reserved word is never one.
        QTest::newRow("maiúscula fora do ASCII") << "\u0131nt"
                                                 << "\"\u0131nt\""
                                                 << "`\u0131nt`";
        // The escape takes exactly four hex digits, so the e after 017f is a letter of the name.
        // In capitals the name reads SET, which is reserved.
        QTest::newRow("s longo") << "\u017fet"
                                 << "\"\u017fet\""
                                 << "`\u017fet`";
        QTest::newRow("acentuada") << "ação"
                                   << "ação"
                                   << "ação";
        QTest::newRow("longo") << "current_transform_group_for_type_x_y_z_w_1"
                               << "current_transform_group_for_type_x_y_z_w_1"
                               << "current_transform_group_for_type_x_y_z_w_1";
        // The row above without its suffix. At this length the name still has to be looked up, so
        // the pair covers both sides of the length limit.
        QTest::newRow("reservada mais longa") << "current_transform_group_for_type"
                                              << "\"current_transform_group_for_type\""
                                              << "`current_transform_group_for_type`";
    }
    void sqlNames() {
        QFETCH(QString, nome);
        QFETCH(QString, sql);
        QFETCH(QString, mysql);
        // Called without a quote character the function uses double quotes and the ANSI word list.
        // The MySQL quote changes two things, the quoting character and the set of reserved words.
        QCOMPARE(qx::NomeSQL(nome), sql);
        QCOMPARE(qx::NomeSQL(nome, qx::ASPAS_MYSQL), mysql);
    }

    // A template in backquotes names every identifier that way, and one refusing an action leaves the
    // clause out, logs it and marks the script inconsistent.
    void quotesAndRefusedActions() {
        TModelo m;
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        TTabela* a = qxtest::Tabela(m, QStringLiteral("key"), 1);
        TCampo* id = qxtest::Campo(a, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
        TTabela* b = qxtest::Tabela(m, QStringLiteral("B"), 2);
        qxtest::Campo(b, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
        // Code 3 on update and 4 on delete give two different actions, so refusing one later shows
        // that the other survives.
        qxtest::Estrangeira(b, QStringLiteral("read"), id, 3, 4);
        m.AtualizaQtdItens();
        QVERIFY(m.Template()->SetddlAspas(qx::ASPAS_MYSQL));
        // An unsupported quote is turned down with false and the previous one stays in force, as
        // the next line checks.
        QVERIFY(!m.Template()->SetddlAspas(QLatin1Char('[')));
        QCOMPARE(m.Template()->ddlAspas(), qx::ASPAS_MYSQL);
        // A run before the refusal proves that both clauses are written by default; without it the
        // missing clause below could have other causes.
        const TResultadoFisico livre = qx::GereEsquemaFisico(m);
        QVERIFY(!livre.Erro);
        QVERIFY2(livre.Script.contains(QStringLiteral(
                     "FOREIGN KEY(`read`) REFERENCES `key` (id) ON UPDATE SET DEFAULT ON DELETE CASCADE")),
                 qPrintable(livre.Script));
        QVERIFY(!livre.Script.contains(QLatin1Char('"')));

        // NO ACTION is not accepted as an action to refuse. The next call shows the normalisation:
        // capitals, and runs of blanks reduced to one, so that "set  default" is stored as "SET
        // DEFAULT".
        QVERIFY(!m.Template()->SetddlAcoesRecusadas({QStringLiteral("NO ACTION")}));
        QVERIFY(m.Template()->SetddlAcoesRecusadas({QStringLiteral("set  default")}));
        QCOMPARE(m.Template()->ddlAcoesRecusadas(), QStringList{QStringLiteral("SET DEFAULT")});
        const TResultadoFisico r = qx::GereEsquemaFisico(m);
        QVERIFY(r.Erro);
        QVERIFY2(r.Script.contains(QStringLiteral("REFERENCES `key` (id) ON DELETE CASCADE")),
                 qPrintable(r.Script));
        QVERIFY(!r.Script.contains(QStringLiteral("SET DEFAULT")));
        // One foreign key with one refused action gives one line. The constraint itself is kept,
        // without the refused clause.
        QCOMPARE(r.Log.size(), 1);
        QCOMPARE(r.Log[0].Texto, QStringLiteral("Erro: tabela \"B\" campo \"read\": a ação \"ON UPDATE SET "
                                                "DEFAULT\" não é aceita por este template e foi omitida!"));
    }

    // What a model may write as a type when the template has no translation for it.
    void plainType_data() {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("simples");
        const struct {
            const char* Tipo;
            // The accepted form is words, optionally with one parenthesised list of numbers and
            // more words after it, as in TIMESTAMP(3) WITH TIME ZONE. Blanks inside the
            // parentheses are allowed, but an empty list, a missing number, a second list, quotes,
            // comment marks, semicolons and line breaks are not.
            bool Simples;
        } casos[] = {{"INTEGER", true},
                     {"NUMERIC(10,2)", true},
                     {"NUMERIC( 10 , 2 )", true},
                     {"DOUBLE PRECISION", true},
                     {"TIMESTAMP(3) WITH TIME ZONE", true},
                     {"Número(4)", true},
                     {"tipo_2", true},
                     {"VARCHAR()", false},
                     {"VARCHAR(<n>)", false},
                     {"VARCHAR(10) & x", false},
                     {"NUMERIC(10,)", false},
                     {"NUMERIC(1 2)", false},
                     {"CHAR(1)(2)", false},
                     {"INTEGER;", false},
                     {"INTEGER); DROP TABLE y; --", false},
                     {"INTEGER -- x", false},
                     {"INTEGER /* x */", false},
                     {"TEXT 'x'", false},
                     {"\"INTEGER\"", false},
                     {"INTEGER\r\nNULL", false},
                     {"INTEGER[]", false},
                     {"(10)", false},
                     {"", false}};
        // The text itself names the row, so a failure shows which type it was. It is read as UTF-8
        // because Número holds a letter outside ASCII.
        for (const auto& c : casos)
            QTest::newRow(c.Tipo) << QString::fromUtf8(c.Tipo) << c.Simples;
    }
    void plainType() {
        QFETCH(QString, tipo);
        QFETCH(bool, simples);
        QCOMPARE(qx::EhTipoSimples(tipo), simples);
    }

    // Every place a name reaches: the table's head, columns, key lists, references, ALTER TABLE and the
    // constraint names, which are one identifier each.
    void namesInTheScript() {
        TCena c;
        // Keys outside the tables and named constraints make the names appear in as many places as
        // possible: CREATE TABLE, ALTER TABLE, constraint names, key lists and REFERENCES.
        Configure(c.Template, false, false, true);
        TTabela* o = qxtest::Tabela(c.Modelo, QStringLiteral("Pessoa+Endereco"), 1);
        TCampo* id = qxtest::Campo(o, QStringLiteral("order"), QStringLiteral("INTEGER"), true);
        TTabela* t = qxtest::Tabela(c.Modelo, QStringLiteral("x (a int); DROP TABLE y; --"), 2);
        qxtest::Campo(t, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
        qxtest::Estrangeira(t, QStringLiteral("diz \"oi\""), id);
        // A constraint name is put together from the bare names and quoted afterwards as a whole.
        // Quoting the parts first would leave quotes in the middle of the identifier. In the last
        // text the blank of the field name becomes an underscore within the constraint name, while
        // the column itself keeps it.
        QCOMPARE(
            Corpo(c.Gere()),
            (QStringList{"CREATE TABLE \"Pessoa+Endereco\" (\r\n\"order\" INTEGER NOT NULL\r\n)\r\n",
                         "CREATE TABLE \"x (a int); DROP TABLE y; --\" (\r\nid INTEGER NOT NULL,\r\n\"diz "
                         "\"\"oi\"\"\" "
                         "INTEGER\r\n)\r\n",
                         "ALTER TABLE \"Pessoa+Endereco\" ADD CONSTRAINT \"Pessoa+Endereco_order_pk\" "
                         "PRIMARY KEY(\"order\")",
                         "ALTER TABLE \"x (a int); DROP TABLE y; --\" ADD CONSTRAINT \"x (a int); DROP TABLE "
                         "y; --_id_pk\" PRIMARY KEY(id)",
                         "ALTER TABLE \"x (a int); DROP TABLE y; --\" ADD CONSTRAINT \"x (a int); DROP TABLE "
                         "y; --_diz_\"\"oi\"\"_fk\" FOREIGN KEY(\"diz \"\"oi\"\"\") REFERENCES "
                         "\"Pessoa+Endereco\" (\"order\")"}));
    }

    // A name is inserted as it is: wildcards inside it stay text.
    void wildcardsInsideNames() {
        TCena c;
        // The complement makes sure that expansion still goes on after the names have been
        // inserted. A second pass over the finished line would replace *$tipo_campo inside the
        // quotes with INTEGER.
        c.Template.Add(QStringLiteral("NN"), QStringLiteral("NOT NULL"), qx::GRUPO_COMPLEMENTO_CAMPOS);
        TTabela* t = qxtest::Tabela(c.Modelo, QStringLiteral("*$compl_tabela"), 1);
        qxtest::Campo(t, QStringLiteral("*$tipo_campo"), QStringLiteral("INTEGER"), false, QString(),
                      QStringLiteral("NN"));
        QCOMPARE(
            Corpo(c.Gere()),
            QStringList{"CREATE TABLE \"*$compl_tabela\" (\r\n\"*$tipo_campo\" INTEGER NOT NULL\r\n)\r\n"});
    }

    void foreignConstraintNames() {
        TCena c;
        c.Template.SetddlConst_Nomear(true);
        TTabela* o = qxtest::Tabela(c.Modelo, QStringLiteral("O"), 1);
        TCampo* id = qxtest::Campo(o, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
        TTabela* t = qxtest::Tabela(c.Modelo, QStringLiteral("T"), 2);
        qxtest::Campo(t, QStringLiteral("n"), QStringLiteral("INTEGER"), true);
        // Two foreign keys to the same table. The constraint name is taken from the field in T and
        // not from O, otherwise both would be called the same.
        qxtest::Estrangeira(t, QStringLiteral("comprador"), id);
        qxtest::Estrangeira(t, QStringLiteral("vendedor"), id);
        const TResultadoFisico r = c.Gere();
        QCOMPARE(Corpo(r).value(1),
                 QStringLiteral("CREATE TABLE T (\r\nn INTEGER NOT NULL,\r\ncomprador INTEGER,\r\n"
                                "vendedor INTEGER,\r\nCONSTRAINT T_n_pk PRIMARY KEY(n),\r\n"
                                "CONSTRAINT T_comprador_fk FOREIGN KEY(comprador) REFERENCES O "
                                "(id),\r\nCONSTRAINT T_vendedor_fk FOREIGN KEY(vendedor) "
                                "REFERENCES O (id)\r\n)\r\n"));
    }

    // Foreign keys to tables written later are deferred: one statement per origin, in the order the fields
    // were met. Tables go by their number; a repeated number sends the second table after the numbered ones.
    void deferredConstraints() {
        TCena c;
        TTabela* a = qxtest::Tabela(c.Modelo, QStringLiteral("A"), 1);
        TTabela* d = qxtest::Tabela(c.Modelo, QStringLiteral("D"), 2);
        // B and E share number 3. B was added first and keeps the place; E moves behind C, which
        // has 4.
        TTabela* b = qxtest::Tabela(c.Modelo, QStringLiteral("B"), 3);
        TTabela* e = qxtest::Tabela(c.Modelo, QStringLiteral("E"), 3);
        TTabela* k = qxtest::Tabela(c.Modelo, QStringLiteral("C"), 4);
        TCampo* idB = qxtest::Campo(b, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
        TCampo* idC = qxtest::Campo(k, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
        qxtest::Campo(e, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
        // The fields are added alternating between tables so that the order of creation, b1, b2,
        // c1, differs from the order expected below, where the two statements of A come together.
        qxtest::Estrangeira(a, QStringLiteral("b1"), idB);
        qxtest::Estrangeira(d, QStringLiteral("b2"), idB);
        qxtest::Estrangeira(a, QStringLiteral("c1"), idC);
        qxtest::Estrangeira(e, QStringLiteral("b3"), idB);
        qxtest::Estrangeira(d, QStringLiteral("c2"), idC);
        const QStringList corpo = Corpo(c.Gere());
        QStringList nomes;
        for (const QString& t : corpo)
            if (t.startsWith(QStringLiteral("CREATE TABLE "))) nomes << t.section(QLatin1Char(' '), 2, 2);
        QCOMPARE(nomes, (QStringList{"A", "D", "B", "C", "E"}));
        // E is written last, after B, so its reference can stay inside the table. Index 4 is the
        // fifth CREATE TABLE.
        QVERIFY(corpo.value(4).contains(QStringLiteral("FOREIGN KEY(b3) REFERENCES B (id)")));
        // Tables A and D come in writing order, and within each the fields keep their own order.
        // The four statements are one text, so the body has five tables plus this one, six in all.
        QCOMPARE(corpo.value(5), QStringLiteral("ALTER TABLE A ADD FOREIGN KEY(b1) REFERENCES B (id)\r\n"
                                                "ALTER TABLE A ADD FOREIGN KEY(c1) REFERENCES C (id)\r\n"
                                                "ALTER TABLE D ADD FOREIGN KEY(b2) REFERENCES B (id)\r\n"
                                                "ALTER TABLE D ADD FOREIGN KEY(c2) REFERENCES C (id)"));
        QCOMPARE(corpo.size(), 6);
    }

    // Two fields of a table whose names are the same in capitals (as QString::toUpper writes them, letters
    // outside ASCII included) are a duplicate; any other pair is not.
    void camposDeMesmoNomeEmMaiusculas_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("duplicado");
        QTest::newRow("ASCII") << "Nome_1"
                               << "nOME_1" << true;
        QTest::newRow("accents") << "ação"
                                 << "AÇÃO" << true;
        QTest::newRow("dotless i") << "ınt"
                                   << "INT" << true;
        QTest::newRow("one longer") << "nome"
                                    << "nomes" << false;
        // The capital of é is É and not E, so accents are not dropped for the comparison.
        QTest::newRow("accent against none") << "é"
                                             << "E" << false;
        QTest::newRow("digits and symbols") << "a-1"
                                            << "a_1" << false;
    }
    void camposDeMesmoNomeEmMaiusculas() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, duplicado);
        TCena c;
        TTabela* t = qxtest::Tabela(c.Modelo, QStringLiteral("T"), 1);
        qxtest::Campo(t, a, QStringLiteral("INTEGER"));
        qxtest::Campo(t, b, QStringLiteral("INTEGER"));
        const TResultadoFisico r = c.Gere();
        // The mark and Erro must agree in both directions: a duplicate sets both, and any other
        // pair leaves the script unmarked and Erro false.
        QCOMPARE(r.Script.contains(QStringLiteral("-- Erro: nome do campo duplicado nesta tabela!")),
                 duplicado);
        QCOMPARE(r.Erro, duplicado);
    }

    // Each inconsistency: its log line (red and bold), its mark in the script, and Erro.
    void failures_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("corpo");
        QTest::addColumn<bool>("erro");
        const QString tabela = QStringLiteral("CREATE TABLE T (\r\nid INTEGER NOT NULL PRIMARY KEY\r\n)\r\n");
        // Table names are compared without regard to case, so t repeats T. The second table is
        // still written, after a comment line of its own, and the result is flagged.
        QTest::newRow("tabela duplicada")
            << 0
            << QStringList{"[v] Erro: tabela \"t\": Nome duplicado (este erro compromete a integridade "
                           "referencial)!"}
            << QStringList{tabela,
                           "-- Erro: Nome de tabela duplicado (este erro compromete a integridade "
                           "referencial)!",
                           "CREATE TABLE t (\r\nid INTEGER NOT NULL PRIMARY KEY\r\n)\r\n"}
            << true;
        // The mark is a line comment between two columns. The comma stays at the end of the line
        // before it, where the comment cannot swallow it.
        QTest::newRow("campo duplicado")
            << 1
            << QStringList{"[v] Erro: tabela \"T\" campo \"nome\": nome do campo duplicado nesta tabela!"}
            << QStringList{"CREATE TABLE T (\r\nid INTEGER NOT NULL PRIMARY KEY,\r\nNome INTEGER,\r\n"
                           "-- Erro: nome do campo duplicado nesta tabela!\r\nnome INTEGER\r\n)\r\n"}
            << true;
        const QString semOrigem = QStringLiteral(
            "[v] Erro: tabela \"T\" campo \"f\": chave estrangeira não aponta para tabela de origem!");
        // An inconsistent foreign key is a comment beside its table, never part of the statement.
        QTest::newRow("fk sem origem na tabela")
            << 2 << QStringList{semOrigem}
            << QStringList{"CREATE TABLE T (\r\nid INTEGER NOT NULL PRIMARY KEY,\r\nf INTEGER\r\n)\r\n"
                           "/* Erro: chave estrangeira inconsistente em T: FOREIGN KEY(f) */\r\n"}
            << true;
        QTest::newRow("fk sem origem separada")
            << 3 << QStringList{semOrigem}
            << QStringList{"CREATE TABLE T (\r\nid INTEGER NOT NULL,\r\nf INTEGER\r\n)\r\n"
                           "/* Erro: chave estrangeira inconsistente em T: FOREIGN KEY(f) */\r\n",
                           "ALTER TABLE T ADD PRIMARY KEY(id)"}
            << true;
        // A foreign key has to cover the whole primary key of its origin. O has the keys a and b,
        // so a single field is one short.
        const QString quantidade = QStringLiteral("[v] Erro: tabela \"T\": Quantidade de campos \"chave "
                                                  "estrangeira\" deve ser igual a quantidade de "
                                                  "chave primária da tabela de origem!");
        const QString tabelaO = QStringLiteral(
            "CREATE TABLE O (\r\na INTEGER NOT NULL,\r\nb INTEGER NOT NULL,\r\nc INTEGER,\r\nPRIMARY "
            "KEY(a,b)\r\n)\r\n");
        const QString comentario = QStringLiteral(
            "/* Erro: chave estrangeira inconsistente em T: FOREIGN KEY(%1) REFERENCES O */\r\n");
        QTest::newRow("fk composta incompleta")
            << 4 << QStringList{quantidade}
            << QStringList{tabelaO,
                           "CREATE TABLE T (\r\nid INTEGER NOT NULL PRIMARY KEY,\r\nfa INTEGER\r\n)\r\n" +
                               comentario.arg("fa")}
            << true;
        // The two fields fail for different reasons: fa is valid but lacks a partner for b, and fc
        // points at O.c, which is not part of the key. Each gets its own log line and its own
        // comment after the table.
        QTest::newRow("fk composta sem chave correspondente")
            << 5
            << QStringList{quantidade,
                           "[v] Erro: tabela \"T\" campo \"fc\" inconsistente. Não há um campo chave "
                           "válido correspondente na tabela de origem!"}
            << QStringList{tabelaO,
                           "CREATE TABLE T (\r\nid INTEGER NOT NULL PRIMARY KEY,\r\nfa INTEGER,\r\nfc "
                           "INTEGER\r\n)\r\n" +
                               comentario.arg("fa") + comentario.arg("fc")}
            << true;
        // Two fields on the same key field are two foreign keys, each one field short here.
        QTest::newRow("fk composta com chave repetida")
            << 6 << QStringList{quantidade, quantidade}
            << QStringList{tabelaO,
                           "CREATE TABLE T (\r\nid INTEGER NOT NULL PRIMARY KEY,\r\nfa INTEGER,\r\nfa2 "
                           "INTEGER\r\n)\r\n" +
                               comentario.arg("fa") + comentario.arg("fa2")}
            << true;
        // An empty type with no translation leaves nothing to write, so a comment takes its place
        // and the rest of the column is kept.
        QTest::newRow("tradução vazia")
            << 7 << QStringList{"[v] Erro: tabela \"T\" campo \"id\": tipo vazio e sem tradução no template!"}
            << QStringList{"CREATE TABLE T (\r\nid /*erro: ??*/ NOT NULL PRIMARY KEY\r\n)\r\n"} << true;
        // Five tables make the range 1 to 5. Dup takes 1 and Dois 2; the others follow in the
        // order they were added: Z, Um, Longe. Z has order 0 and moves without a warning, while Um
        // repeats 1 and Longe lies outside the range. Warnings do not set Erro.
        QTest::newRow("ordem repetida ou fora da faixa")
            << 8
            << QStringList{"Aviso: tabela \"Um\": ordem de conversão 1 repetida ou fora da faixa de 1 a 5; a "
                           "tabela é "
                           "escrita depois das tabelas ordenadas.",
                           "Aviso: tabela \"Longe\": ordem de conversão 9 repetida ou fora da faixa de 1 a "
                           "5; a tabela "
                           "é escrita depois das tabelas ordenadas."}
            << QStringList{"CREATE TABLE Dup (\r\nid INTEGER NOT NULL PRIMARY KEY\r\n)\r\n",
                           "CREATE TABLE Dois (\r\nid INTEGER NOT NULL PRIMARY KEY\r\n)\r\n",
                           "CREATE TABLE Z (\r\nid INTEGER NOT NULL PRIMARY KEY\r\n)\r\n",
                           "CREATE TABLE Um (\r\nid INTEGER NOT NULL PRIMARY KEY\r\n)\r\n",
                           "CREATE TABLE Longe (\r\nid INTEGER NOT NULL PRIMARY KEY\r\n)\r\n"}
            << false;
    }
    void failures() {
        QFETCH(int, caso);
        QFETCH(QStringList, log);
        QFETCH(QStringList, corpo);
        QFETCH(bool, erro);
        TCena c;
        TModelo& m = c.Modelo;
        // Gives each table a key called id, so the only irregularity in the script is the one the
        // case adds.
        const auto tabela = [&m](const QString& nome, int ordem) {
            TTabela* t = qxtest::Tabela(m, nome, ordem);
            qxtest::Campo(t, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
            return t;
        };
        switch (caso) {
        case 0:
            tabela(QStringLiteral("T"), 1);
            tabela(QStringLiteral("t"), 2);
            break;
        case 1: {
            TTabela* t = tabela(QStringLiteral("T"), 1);
            qxtest::Campo(t, QStringLiteral("Nome"), QStringLiteral("INTEGER"));
            qxtest::Campo(t, QStringLiteral("nome"), QStringLiteral("INTEGER"));
            break;
        }
        case 2:
        case 3:
            // One case body serves both rows: 2 keeps the keys in the table and 3 moves them out.
            // The inconsistent foreign key ends up beside the CREATE TABLE either way.
            c.Template.SetddlPk_inTab(caso == 2);
            qxtest::Estrangeira(tabela(QStringLiteral("T"), 1), QStringLiteral("f"), nullptr);
            break;
        case 4:
            MonteComposta(m, {"a"});
            break;
        case 5:
            MonteComposta(m, {"a", "c"});
            break;
        case 6:
            // The same target twice gives the fields fa and fa2, which do not add up to one
            // composite key.
            MonteComposta(m, {"a", "a"});
            break;
        case 7:
            qxtest::Campo(qxtest::Tabela(m, QStringLiteral("T"), 1), QStringLiteral("id"), QString(), true);
            break;
        case 8:
            tabela(QStringLiteral("Z"), 0);
            tabela(QStringLiteral("Dup"), 1);
            tabela(QStringLiteral("Um"), 1);
            tabela(QStringLiteral("Longe"), 9);
            tabela(QStringLiteral("Dois"), 2);
            break;
        }
        const TResultadoFisico r = c.Gere();
        QCOMPARE(Corpo(r), corpo);
        // The writer and the result receive the lines separately. The texts are checked on the
        // writer, and the next line makes sure that the result holds as many.
        QCOMPARE(c.Log(), log);
        QCOMPARE(r.Log.size(), log.size());
        QCOMPARE(r.Erro, erro);
    }

    // The option matrix on one model, against the golden scripts (kept byte for byte, CR LF).
    void matrix_data() {
        QTest::addColumn<bool>("pk");
        QTest::addColumn<bool>("fk");
        QTest::addColumn<bool>("nomear");
        QTest::addColumn<QString>("golden");
        // The three bits of i are the options: 6 is binary 110 and gives pk and fk on, names off.
        // The eight combinations share six golden files, since the rows with pk off use one file
        // for both values of fk.
        for (int i = 0; i < 8; ++i) {
            const bool pk = i & 4, fk = i & 2, nomear = i & 1;
            // Without keys in the table the foreign-key option has no effect.
            const QString golden =
                pk ? QStringLiteral("ddl/matriz_pk1_fk%1_nome%2.sql").arg(int(fk)).arg(int(nomear))
                   : QStringLiteral("ddl/matriz_pk0_nome%1.sql").arg(int(nomear));
            QTest::addRow("pk%d fk%d nome%d", int(pk), int(fk), int(nomear)) << pk << fk << nomear << golden;
        }
    }
    void matrix() {
        QFETCH(bool, pk);
        QFETCH(bool, fk);
        QFETCH(bool, nomear);
        QFETCH(QString, golden);
        TModelo m;
        qxtest::MonteMatriz(m);
        // The options go to the model's own template, because that is the one GereEsquemaFisico
        // reads.
        Configure(*m.Template(), pk, fk, nomear);
        const TResultadoFisico r = qx::GereEsquemaFisico(m);
        QVERIFY(!r.Erro);
        const QByteArray esperado = Bytes(qxtest::Dado(golden));
        // When the environment variable names a directory, a differing script is saved there under
        // the golden file's name, ready to be compared or copied over. This does not change the
        // result: the comparison below still fails.
        if (r.Script.toUtf8() != esperado && qEnvironmentVariableIsSet("QX_DDL_SAIDA")) {
            QFile f(QDir(qEnvironmentVariable("QX_DDL_SAIDA")).filePath(QFileInfo(golden).fileName()));
            if (f.open(QIODevice::WriteOnly)) f.write(r.Script.toUtf8());
        }
        QCOMPARE(r.Script.toUtf8(), esperado);
    }

    // The command's frame: temporary entries for the model's values the template lacks, in the viewer's
    // keywords, and gone again afterwards.
    void wordsAndTemporaryEntries() {
        TModelo m;
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        TMngTemplate& t = *m.Template();
        t.Add(QStringLiteral("INTEGER"), QStringLiteral("INT"), qx::GRUPO_TIPOS);
        t.Add(QStringLiteral("NN"), QStringLiteral("NOT NULL"), qx::GRUPO_COMPLEMENTO_CAMPOS);
        TTabela* tab = qxtest::Tabela(m, QStringLiteral("T"), 1);
        qxtest::Campo(tab, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
        // TEXTO has no entry in the template, so it needs a temporary one for the run, with the
        // type's own text as its translation.
        qxtest::Campo(tab, QStringLiteral("texto"), QStringLiteral("TEXTO"));
        const TResultadoFisico r = qx::GereEsquemaFisico(m);
        // The list holds the fixed parts of the template followed by the translated types: INT
        // from the permanent entry and TEXTO from the temporary one. The semicolon comes from the
        // model's own template, whose separator is not emptied here.
        QCOMPARE(r.Palavras, (QStringList{"CREATE TABLE ", " (", ")", "", "  ", "_", ";", "INT", "TEXTO"}));
        QCOMPARE(r.Textos.value(5),
                 QStringLiteral("CREATE TABLE T (\r\nid INT NOT NULL PRIMARY KEY,\r\ntexto TEXTO\r\n);\r\n"));
        // The two entries added above are left and the temporary one is gone. Checking the status
        // as well shows that the run did not leave the permanent entries marked.
        QCOMPARE(t.Count(), 2);
        for (int i = 0; i < t.Count(); ++i)
            QCOMPARE(t.getItem(i)->Estatus(), EITNormal);
    }

    // Each generation starts over, and the generator leaves the model's own data alone.
    void independentGenerations() {
        TModelo m;
        qxtest::MonteLogico(m);
        // One generator runs twice, so anything left over from the first run, such as the counter
        // or the pending foreign keys, would change the second script or Seq().
        TGeradorFisico g(m, *m.Template());
        const TResultadoFisico a = g.Gere();
        const int seq = g.Seq();
        const TResultadoFisico b = g.Gere();
        QCOMPARE(b.Script, a.Script);
        QCOMPARE(g.Seq(), seq);
        // Pending foreign keys must be used up by the end of a run, otherwise the next one would
        // write them again.
        QVERIFY(g.LstNoFK().isEmpty());
        QCOMPARE(QString::fromUtf8(Bytes(qxtest::Dado("ddl/logico.sql"))), a.Script);
    }

    void shippedTemplates_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("postgresql") << "postgresql.xml";
        QTest::newRow("sqlite") << "sqlite.xml";
        QTest::newRow("mariadb") << "mariadb.xml";
    }
    void shippedTemplates() {
        QFETCH(QString, arquivo);
        const QString caminho = qxtest::TemplateDistribuido(arquivo);
        TMngTemplate t;
        // Loading returns the error text, so an empty string means success.
        QCOMPARE(t.LoadFromXML(caminho), QString());
        QCOMPARE(t.ddlSeparador(), QStringLiteral(";"));
        QVERIFY(t.ddlPk_inTab() && t.ddlFk_inTab());
        // The program's own abstract types and those of the default type list.
        for (const char* tipo : {"INTEGER", "Número(4)", "VARCHAR()", "Texto(1)", "Número(1)", "Caracter",
                                 "Booleano", "Moeda"}) {
            // The entry has to exist and to hold a translation, and the message names the type
            // that lacks one. The pointer is tested first, which keeps the second condition from
            // using a null item.
            const TMngTemplateItem* item = t.FindCampo(QString::fromUtf8(tipo), qx::GRUPO_TIPOS);
            QVERIFY2(item && !item->Campo2().isEmpty(), tipo);
        }
        QCOMPARE(t.FindCampo(QStringLiteral("NOT NULL"), qx::GRUPO_COMPLEMENTO_CAMPOS)->Campo2(),
                 QStringLiteral("NOT NULL"));
        // Written back by the program, the file comes out the same.
        QTemporaryDir pasta;
        const QString copia = pasta.filePath(arquivo);
        // Saving what was loaded and comparing bytes catches options or entries that the reader
        // drops, and changes in order, layout or line ends.
        QVERIFY(t.SalveToXML(copia));
        QCOMPARE(Bytes(copia), Bytes(caminho));
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("saida");
        QTest::addColumn<QString>("erroContem");
        QTest::addColumn<QString>("scriptContem");
        const QString logico = qxtest::Dado("modelos/logico.xml");
        QTest::newRow("logico") << QStringList{"ddl", logico, "-o", "@/s.sql"} << 0 << ""
                                << "";
        // The output option comes before the model here, so the order of arguments must not
        // matter. The expected piece shows that this template names its constraints and ends
        // statements with a semicolon.
        QTest::newRow("com template")
            << QStringList{"ddl",  "-o",         "@/s.sql",
                           logico, "--template", qxtest::TemplateDistribuido("postgresql.xml")}
            << 0 << ""
            << "CONSTRAINT Cliente_id_pk PRIMARY KEY(id)\r\n);";
        // Code 4 means that the script was written but has inconsistencies. The message goes to
        // standard error and the mark into the file.
        QTest::newRow("inconsistente")
            << QStringList{"ddl", "@/falho.xml", "-o", "@/s.sql"} << 4
            << "Erro: tabela \"T\" campo \"f\": chave estrangeira não aponta para tabela "
               "de origem!"
            << "/* Erro: chave estrangeira inconsistente em T: FOREIGN KEY(f) */";
        QTest::newRow("template ruim")
            << QStringList{"ddl",     logico,       "-o",
                           "@/s.sql", "--template", qxtest::Dado("template/malformado.xml")}
            << 1 << "Erro: template"
            << "";
        QTest::newRow("conceitual") << QStringList{"ddl", qxtest::Dado("modelos/conceitual.xml"), "-o",
                                                   "@/s.sql"}
                                    << 1 << "não é um modelo lógico"
                                    << "";
        // The output path is required: without it the program prints its usage and ends with 1.
        QTest::newRow("sem saída") << QStringList{"ddl", logico} << 1 << "uso:"
                                   << "";
        // The bare @ becomes the directory itself, which cannot be opened as a file for writing.
        QTest::newRow("saída numa pasta")
            << QStringList{"ddl", logico, "-o", "@"} << 1 << "Não foi possível gravar"
            << "";
    }
    void commandLine() {
        QFETCH(QStringList, args);
        QFETCH(int, saida);
        QFETCH(QString, erroContem);
        QFETCH(QString, scriptContem);
        QTemporaryDir pasta;
        {
            // Creates the inconsistent model that one of the rows reads: a foreign key without
            // origin. It is made here because the temporary directory differs from run to run, and
            // the block ends the model before the program starts.
            TModelo m;
            m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
            qxtest::Estrangeira(qxtest::Tabela(m, QStringLiteral("T"), 1), QStringLiteral("f"), nullptr);
            QVERIFY(m.Salvar(pasta.filePath("falho.xml")));
        }
        // The rows are built before the directory exists, so @ at the start of an argument stands
        // for its path. QFETCH gave a local copy, so the replacement does not reach the stored
        // row.
        for (QString& a : args)
            if (a.startsWith(QLatin1Char('@'))) a.replace(0, 1, pasta.path());
        QProcess cli;
        cli.start(QStringLiteral(QX_CLI), args);
        // The limit of 60000 ms keeps a hanging program from blocking the test run. The exit code
        // and the error output are read once the process has ended.
        QVERIFY(cli.waitForFinished(60000));
        const QString erros = QString::fromUtf8(cli.readAllStandardError());
        QCOMPARE(cli.exitCode(), saida);
        QVERIFY2(erros.contains(erroContem), qPrintable(erros));
        const QByteArray script = Bytes(pasta.filePath("s.sql"));
        // Code 1 must leave no output file behind, whereas codes 0 and 4 both leave a script to
        // look into.
        if (saida == 1) {
            QVERIFY(!QFile::exists(pasta.filePath("s.sql")));
        } else {
            QVERIFY(QString::fromUtf8(script).contains(scriptContem));
            // The plain row is compared in full with the same golden file as
            // independentGenerations, so the program and the library must give identical bytes.
            if (QTest::currentDataTag() == QLatin1String("logico"))
                QCOMPARE(script, Bytes(qxtest::Dado("ddl/logico.sql")));
        }
    }
};

// The class is declared in a .cpp file, so the output of moc has to be included after it;
// otherwise the definitions that Q_OBJECT declares would be missing at link time.
QX_TEST_MAIN(TesteFisico)
#include "test_fisico.moc"
