#include "tests/support/fisico.h"
#include "tests/support/motores.h"
#include "tests/support/qxtest.h"

#include "conversion/uFisico.h"
#include "conversion/uFisicoSql.h"
#include "conversion/uTemplate.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uVisual.h"

#include <QObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

// Runs generated scripts on PostgreSQL, SQLite and MariaDB, then reads the catalogs back. Without an engine
// the tests say why they are skipped.

namespace {

const QString kPostgres = QStringLiteral("postgresql");
const QString kSqlite = QStringLiteral("sqlite");

// A table every script tries to destroy through a hostile name; it must survive.
const QString kRefem = QStringLiteral("y");

// Runs the script on a fresh database of the engine and compares what the catalog shows.
void Verifique(const QString& nomeDoMotor, const QString& script, const QStringList& tabelas,
               const QStringList& restricoes) {
    const qxtest::TMotor& motor = *qxtest::Motor(nomeDoMotor);
    qxtest::TBanco banco(motor);
    QVERIFY2(banco.Pronto(), qPrintable(banco.Erro()));
    QCOMPARE(banco.Execute(QStringLiteral("CREATE TABLE %1 (v INTEGER);").arg(kRefem)).Saida, 0);
    const qxtest::TExecucao r = banco.Execute(script);
    QVERIFY2(r.Saida == 0, qPrintable(r.Erros + QStringLiteral("\n") + script));
    QCOMPARE(banco.Tabelas(), qxtest::NoCatalogo(tabelas + QStringList{kRefem}, motor));
    QCOMPARE(banco.Restricoes(), qxtest::NoCatalogo(restricoes, motor));
}

// One small model per fault of the generator that left an engine refusing the script or a key out of it.
struct TCasoDeDdl {
    const char* Nome;
    std::function<void(TModelo&)> Monte;
    bool Erro;
    QStringList Tabelas;
    QStringList Restricoes;
};

TCampo* Unico(TCampo* c) {
    c->SetUnico(true);
    return c;
}

const QList<TCasoDeDdl>& CasosDeDdl() {
    using namespace qxtest;
    static const QList<TCasoDeDdl> casos{
        // Two foreign keys to one composite key are two constraints, however the fields are ordered.
        {"duas chaves para uma chave composta",
         [](TModelo& m) {
             TTabela* par = Tabela(m, "Par", 1);
             TCampo* a = Campo(par, "a", "INTEGER", true);
             TCampo* b = Campo(par, "b", "INTEGER", true);
             TTabela* troca = Tabela(m, "Troca", 2);
             Campo(troca, "x", "INTEGER", true);
             Estrangeira(troca, "c_b", b);
             Estrangeira(troca, "c_a", a);
             Estrangeira(troca, "p_a", a);
             Estrangeira(troca, "p_b", b);
             // A composite key referencing its own table.
             Estrangeira(par, "pa", a);
             Estrangeira(par, "pb", b);
         },
         false,
         {"Par", "Troca"},
         {"Par|PK|a,b", "Troca|PK|x", "Troca|FK|c_a,c_b|Par|a,b|NO ACTION|NO ACTION",
          "Troca|FK|p_a,p_b|Par|a,b|NO ACTION|NO ACTION", "Par|FK|pa,pb|Par|a,b|NO ACTION|NO ACTION"}},
        // A table two entities were merged into, referenced by the key of either: two constraints, one to
        // its key and one to its unique field, in whatever order the fields come.
        {"chaves para a chave e para o campo único de uma tabela",
         [](TModelo& m) {
             TTabela* fundida = Tabela(m, "Pessoa_Cartao", 1);
             TCampo* id = Campo(fundida, "id", "INTEGER", true);
             TCampo* num = Unico(Campo(fundida, "num", "INTEGER"));
             TTabela* usa = Tabela(m, "Usa", 2);
             Estrangeira(usa, "c_num", num);
             Estrangeira(usa, "c_id", id);
         },
         false,
         {"Pessoa_Cartao", "Usa"},
         {"Pessoa_Cartao|PK|id", "Pessoa_Cartao|UQ|num", "Usa|FK|c_num|Pessoa_Cartao|num|NO ACTION|NO ACTION",
          "Usa|FK|c_id|Pessoa_Cartao|id|NO ACTION|NO ACTION"}},
        // A key to a table written later, and one to the table itself.
        {"chaves adiante",
         [](TModelo& m) { MonteReferencias(m); },
         false,
         {"A", "B"},
         RestricoesDeReferencias()},
        // Long names that only differ past the engine's limit, and a key named like another table.
        {"nomes de restrições",
         [](TModelo& m) {
             m.Template()->SetddlConst_Nomear(true);
             const QString longo = QString(58, QLatin1Char('n'));
             TTabela* um = Tabela(m, longo + "_um", 1);
             TCampo* id1 = Campo(um, "id", "INTEGER", true);
             TTabela* dois = Tabela(m, longo + "_dois", 2);
             Campo(dois, "id", "INTEGER", true);
             Estrangeira(dois, "r", id1);
             Estrangeira(dois, "s", id1);
             Campo(Tabela(m, "T", 3), "a", "INTEGER", true);
             Campo(Tabela(m, "T_a_pk", 4), "b", "INTEGER", true);
         },
         false,
         {QString(58, QLatin1Char('n')) + "_um", QString(58, QLatin1Char('n')) + "_dois", "T", "T_a_pk"},
         {QString(58, QLatin1Char('n')) + "_um|PK|id", QString(58, QLatin1Char('n')) + "_dois|PK|id",
          QString(58, QLatin1Char('n')) + "_dois|FK|r|" + QString(58, QLatin1Char('n')) +
              "_um|id|NO ACTION|NO ACTION",
          QString(58, QLatin1Char('n')) + "_dois|FK|s|" + QString(58, QLatin1Char('n')) +
              "_um|id|NO ACTION|NO ACTION",
          "T|PK|a", "T_a_pk|PK|b"}},
        // The table stays; its broken key is a comment beside it.
        {"chave estrangeira inconsistente",
         [](TModelo& m) {
             TTabela* o = Tabela(m, "O", 1);
             Campo(o, "a", "INTEGER", true);
             Campo(o, "b", "INTEGER", true);
             TTabela* t = Tabela(m, "T", 2);
             Campo(t, "id", "INTEGER", true);
             Estrangeira(t, "semOrigem", nullptr);
             Estrangeira(t, "meia", o->Campos()[0]);
         },
         true,
         {"O", "T"},
         {"O|PK|a,b", "T|PK|id"}},
        {"tabela sem campos",
         [](TModelo& m) {
             Tabela(m, "Vazia", 1);
             Campo(Tabela(m, "Outra", 2), "id", "INTEGER", true);
         },
         true,
         {"Outra"},
         {"Outra|PK|id"}},
        // Types of the model the template does not translate: only plain type expressions reach the script.
        {"tipos sem tradução",
         [](TModelo& m) {
             TTabela* t = Tabela(m, "T", 1);
             Campo(t, "id", "INTEGER", true);
             Campo(t, "n", "NUMERIC(10, 2)");
             Campo(t, "d", "DOUBLE PRECISION");
             Campo(t, "v", "VARCHAR( )", false, "<n>) & x");
             Campo(t, "w", "INTEGER); DROP TABLE y; --");
             Campo(t, "z", "INTEGER /* a");
         },
         true,
         {"T"},
         {"T|PK|id"}},
        // Keys to unique fields: one field, a set of fields unique together, and a one-to-one key of two.
        {"chaves para campos únicos",
         [](TModelo& m) {
             TTabela* mt = Tabela(m, "M", 1);
             Campo(mt, "k", "INTEGER", true);
             TCampo* u = Unico(Campo(mt, "u", "INTEGER"));
             TTabela* m2 = Tabela(m, "M2", 2);
             Campo(m2, "k", "INTEGER", true);
             TCampo* u1 = Unico(Campo(m2, "u1", "INTEGER"));
             TCampo* u2 = Unico(Campo(m2, "u2", "INTEGER"));
             TTabela* d = Tabela(m, "D", 3);
             Campo(d, "id", "INTEGER", true);
             Estrangeira(d, "fu", u);
             Estrangeira(d, "f2", u2);
             Estrangeira(d, "f1", u1);
             TTabela* par = Tabela(m, "Par", 4);
             TCampo* a = Campo(par, "a", "INTEGER", true);
             TCampo* b = Campo(par, "b", "INTEGER", true);
             TTabela* um = Tabela(m, "UmParaUm", 5);
             Campo(um, "id", "INTEGER", true);
             Unico(Estrangeira(um, "pa", a));
             Unico(Estrangeira(um, "pb", b));
         },
         false,
         {"M", "M2", "D", "Par", "UmParaUm"},
         {"M|PK|k", "M|UQ|u", "M2|PK|k", "M2|UQ|u1,u2", "D|PK|id", "D|FK|fu|M|u|NO ACTION|NO ACTION",
          "D|FK|f1,f2|M2|u1,u2|NO ACTION|NO ACTION", "Par|PK|a,b", "UmParaUm|PK|id", "UmParaUm|UQ|pa,pb",
          "UmParaUm|FK|pa,pb|Par|a,b|NO ACTION|NO ACTION"}},
    };
    return casos;
}

const QStringList kTabelasDaMatriz{"Cliente", "Produto", "Pessoa+Endereco", "Pedido", "Item"};

} // namespace

class TesteFisicoEngines : public QObject {
    Q_OBJECT

private slots:
    // Each case with each engine's shipped template: the script runs whole, with every declared key in the
    // catalog; an inconsistent model still gets a script the engine runs, and says so.
    void ddlCases_data() {
        QTest::addColumn<QString>("motor");
        QTest::addColumn<int>("caso");
        for (const qxtest::TMotor& motor : qxtest::Motores())
            for (int i = 0; i < CasosDeDdl().size(); ++i)
                QTest::addRow("%s %s", qPrintable(motor.Nome), CasosDeDdl()[i].Nome) << motor.Nome << i;
    }
    void ddlCases() {
        QFETCH(QString, motor);
        QFETCH(int, caso);
        const TCasoDeDdl& c = CasosDeDdl()[caso];
        TModelo m;
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        QCOMPARE(m.Template()->LoadFromXML(qxtest::TemplateDistribuido(qxtest::Motor(motor)->Template)),
                 QString());
        c.Monte(m);
        m.AtualizaQtdItens();
        const TResultadoFisico r = qx::GereEsquemaFisico(m);
        QCOMPARE(r.Erro, c.Erro);
        // Constraint names: each once, within the engine's limit.
        QSet<QString> nomes;
        const QRegularExpression restricao(QStringLiteral("CONSTRAINT (\\S+) "));
        for (auto it = restricao.globalMatch(r.Script); it.hasNext();) {
            const QString nome = it.next().captured(1).toLower();
            QVERIFY2(!nomes.contains(nome), qPrintable(nome));
            nomes.insert(nome);
            if (m.Template()->ddlLimiteNome() > 0)
                QVERIFY2(nome.toUtf8().size() <= m.Template()->ddlLimiteNome(), qPrintable(nome));
        }
        if (m.Template()->ddlFk_Adiante()) QVERIFY(!r.Script.contains(QStringLiteral("ALTER TABLE")));
        QX_EXIJA_MOTOR(*qxtest::Motor(motor));
        Verifique(motor, r.Script, c.Tabelas, c.Restricoes);
    }
    // The option matrix on PostgreSQL, and the forms without ALTER TABLE on SQLite, which cannot add
    // constraints to an existing table.
    void matrix_data() {
        QTest::addColumn<QString>("motor");
        QTest::addColumn<bool>("pk");
        QTest::addColumn<bool>("fk");
        QTest::addColumn<bool>("nomear");
        for (int i = 0; i < 8; ++i) {
            const bool pk = i & 4, fk = i & 2, nomear = i & 1;
            QTest::addRow("postgresql pk%d fk%d nome%d", int(pk), int(fk), int(nomear))
                << kPostgres << pk << fk << nomear;
        }
        QTest::newRow("sqlite pk1 fk1 nome0") << kSqlite << true << true << false;
        QTest::newRow("sqlite pk1 fk1 nome1") << kSqlite << true << true << true;
    }
    void matrix() {
        QFETCH(QString, motor);
        QFETCH(bool, pk);
        QFETCH(bool, fk);
        QFETCH(bool, nomear);
        QX_EXIJA_MOTOR(*qxtest::Motor(motor));
        TModelo m;
        qxtest::MonteMatriz(m);
        m.Template()->SetddlPk_inTab(pk);
        m.Template()->SetddlFk_inTab(fk);
        m.Template()->SetddlConst_Nomear(nomear);
        const TResultadoFisico r = qx::GereEsquemaFisico(m);
        QVERIFY(!r.Erro);
        if (motor == kSqlite) QVERIFY(!r.Script.contains(QStringLiteral("ALTER TABLE")));
        Verifique(motor, r.Script, kTabelasDaMatriz, qxtest::RestricoesDaMatriz());
    }

    void references_data() {
        QTest::addColumn<bool>("pk");
        QTest::addColumn<bool>("fk");
        QTest::newRow("adiadas") << true << true;
        QTest::newRow("fk separadas") << true << false;
        QTest::newRow("pk e fk separadas") << false << false;
    }
    void references() {
        QFETCH(bool, pk);
        QFETCH(bool, fk);
        QX_EXIJA_MOTOR(*qxtest::Motor(kPostgres));
        TModelo m;
        qxtest::MonteReferencias(m);
        m.Template()->SetddlPk_inTab(pk);
        m.Template()->SetddlFk_inTab(fk);
        m.Template()->SetddlConst_Nomear(true);
        const TResultadoFisico r = qx::GereEsquemaFisico(m);
        QVERIFY(!r.Erro);
        Verifique(kPostgres, r.Script, {"A", "B"}, qxtest::RestricoesDeReferencias());
    }

    // Each shipped template on its engine: the matrix model plus a table using every built-in type and the
    // template's complements.
    void shippedTemplates_data() {
        QTest::addColumn<QString>("motor");
        QTest::addColumn<QString>("arquivo");
        for (const qxtest::TMotor& motor : qxtest::Motores())
            QTest::newRow(qPrintable(motor.Nome)) << motor.Nome << motor.Template;
    }
    void shippedTemplates() {
        QFETCH(QString, motor);
        QFETCH(QString, arquivo);
        QX_EXIJA_MOTOR(*qxtest::Motor(motor));
        TModelo m;
        qxtest::MonteMatriz(m);
        QCOMPARE(m.Template()->LoadFromXML(qxtest::TemplateDistribuido(arquivo)), QString());
        TTabela* t = qxtest::Tabela(m, QStringLiteral("Tipos"), 6);
        qxtest::Campo(t, QStringLiteral("n4"), QStringLiteral("Número(4)"), true);
        const char* tipos[][2] = {{"n1", "Número(1)"}, {"n", "Número( )"},  {"t1", "Texto(1)"},
                                  {"t", "Texto( )"},   {"v", "VARCHAR( )"}, {"c", "Caracter"},
                                  {"b", "Booleano"},   {"m", "Moeda"},      {"i", "INTEGER"}};
        for (const auto& [nome, tipo] : tipos)
            qxtest::Campo(t, QString::fromUtf8(nome), QString::fromUtf8(tipo));
        qxtest::Campo(t, QStringLiteral("obrigatorio"), QStringLiteral("INTEGER"), false, QString(),
                      QStringLiteral("Obrigatório"));
        qxtest::Campo(t, QStringLiteral("unico"), QStringLiteral("INTEGER"), false, QString(),
                      QStringLiteral("Único"));
        m.AtualizaQtdItens();
        const TResultadoFisico r = qx::GereEsquemaFisico(m);
        // The matrix asks for SET DEFAULT once: a template refusing it leaves the clause out and says so.
        const bool recusada = m.Template()->AcaoRecusada(3);
        QCOMPARE(r.Erro, recusada);
        QCOMPARE(r.Script.contains(QStringLiteral("SET DEFAULT")), !recusada);
        if (recusada)
            QVERIFY(std::any_of(r.Log.cbegin(), r.Log.cend(), [](const TLinhaFisico& l) {
                return l.Texto.contains(QStringLiteral("\"ON DELETE SET DEFAULT\" não é aceita"));
            }));
        QVERIFY2(!r.Script.contains(QStringLiteral("Número")) && !r.Script.contains(QStringLiteral("Texto(")),
                 qPrintable(r.Script));
        Verifique(motor, r.Script, kTabelasDaMatriz + QStringList{"Tipos"},
                  qxtest::RestricoesDaMatriz() + QStringList{"Tipos|PK|n4", "Tipos|UQ|unico"});
    }

    // A model file as the program opens it.
    void modelFile_data() {
        QTest::addColumn<QString>("motor");
        for (const qxtest::TMotor& motor : qxtest::Motores())
            QTest::newRow(qPrintable(motor.Nome)) << motor.Nome;
    }
    void modelFile() {
        QFETCH(QString, motor);
        QX_EXIJA_MOTOR(*qxtest::Motor(motor));
        TVisual visual;
        TModelo* m = visual.gera(qxtest::Dado("modelos/logico.xml"), false);
        QVERIFY(m);
        const TResultadoFisico r = qx::GereEsquemaFisico(*m);
        QVERIFY(!r.Erro);
        Verifique(motor, r.Script, {"Cliente", "Pedido"},
                  {"Cliente|PK|id", "Pedido|PK|numero", "Pedido|FK|cliente_id|Cliente|id|NO ACTION|CASCADE"});
    }

    // From a conceptual model to running tables: converted with scripted answers by the command line, then
    // written with each shipped template.
    void fromAConceptualModel_data() {
        QTest::addColumn<QString>("motor");
        QTest::addColumn<QString>("template_");
        for (const qxtest::TMotor& motor : qxtest::Motores())
            QTest::newRow(qPrintable(motor.Nome)) << motor.Nome << motor.Template;
    }
    void fromAConceptualModel() {
        QFETCH(QString, motor);
        QFETCH(QString, template_);
        QX_EXIJA_MOTOR(*qxtest::Motor(motor));
        QTemporaryDir pasta;
        const QString logico = pasta.filePath(QStringLiteral("vendas_logico.xml"));
        QProcess cli;
        cli.start(QStringLiteral(QX_CLI), {"convert", qxtest::Dado("conversao/vendas.xml"), "-o", logico,
                                           "--answers", qxtest::Dado("conversao/vendas.respostas")});
        QVERIFY(cli.waitForFinished(120000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        TVisual visual;
        TModelo* m = visual.gera(logico, false);
        QVERIFY(m);
        QCOMPARE(m->Template()->LoadFromXML(qxtest::TemplateDistribuido(template_)), QString());
        const TResultadoFisico r = qx::GereEsquemaFisico(*m);
        QVERIFY2(!r.Erro, qPrintable(r.Script));
        const QString acoes = QStringLiteral("|NO ACTION|NO ACTION");
        Verifique(motor, r.Script,
                  {"Cliente", "Pedido", "Produto", QStringLiteral("Física"), QStringLiteral("Jurídica"),
                   "telefone", "substitui", QStringLiteral("contém_Item")},
                  {"Cliente|PK|id", "Pedido|PK|numero", "Pedido|FK|id|Cliente|id" + acoes,
                   "Produto|PK|codigo", QStringLiteral("Física|PK|id"),
                   QStringLiteral("Física|FK|id|Cliente|id") + acoes, QStringLiteral("Jurídica|PK|id"),
                   QStringLiteral("Jurídica|FK|id|Cliente|id") + acoes, "telefone|PK|telefone_PK",
                   "telefone|FK|id_FK|Cliente|id" + acoes, "substitui|PK|codigo,possui_codigo",
                   "substitui|FK|codigo|Produto|codigo" + acoes,
                   "substitui|FK|possui_codigo|Produto|codigo" + acoes,
                   QStringLiteral("contém_Item|PK|codigo,numero"),
                   QStringLiteral("contém_Item|FK|codigo|Produto|codigo") + acoes,
                   QStringLiteral("contém_Item|FK|numero|Pedido|numero") + acoes});
    }
};

QX_TEST_MAIN(TesteFisicoEngines)
#include "test_fisico_engines.moc"
