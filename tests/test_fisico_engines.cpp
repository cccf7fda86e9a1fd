#include "tests/support/fisico.h"
#include "tests/support/qxtest.h"

#include "conversion/uFisico.h"
#include "conversion/uFisicoSql.h"
#include "conversion/uTemplate.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uVisual.h"

#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

// Runs generated scripts on PostgreSQL (the server the PG* variables name, as pg_virtualenv sets them) and
// on SQLite, then reads the catalogs back. Without an engine the tests say why they are skipped.

namespace {

const QString kPostgres = QStringLiteral("postgresql");
const QString kSqlite = QStringLiteral("sqlite");

// A table every script tries to destroy through a hostile name; it must survive.
const QString kRefem = QStringLiteral("y");

struct TExecucao {
    int Saida = -1;
    QString Texto;
    QString Erros;
};

TExecucao Rode(const QString& programa, const QStringList& args, const QString& entrada) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));
    p.setProcessEnvironment(env);
    p.start(programa, args);
    TExecucao r;
    if (!p.waitForStarted(30000)) {
        r.Erros = p.errorString();
        return r;
    }
    p.write(entrada.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(120000);
    r.Saida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Texto = QString::fromUtf8(p.readAllStandardOutput());
    r.Erros = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QStringList Linhas(const QString& texto) {
    QStringList r = texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& l : r)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    std::sort(r.begin(), r.end());
    return r;
}

// Why an engine cannot be used here; empty when it can.
QString MotivoSemMotor(const QString& motor) {
    if (motor == kSqlite)
        return QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()
                   ? QStringLiteral("sqlite3 não está instalado")
                   : QString();
    if (QStandardPaths::findExecutable(QStringLiteral("psql")).isEmpty())
        return QStringLiteral("psql não está instalado");
    QStringList faltam;
    for (const char* v : {"PGHOST", "PGPORT", "PGUSER", "PGDATABASE"})
        if (qEnvironmentVariableIsEmpty(v)) faltam << QString::fromLatin1(v);
    if (!faltam.isEmpty())
        return QStringLiteral("sem servidor PostgreSQL: faltam %1 (rode sob pg_virtualenv)")
            .arg(faltam.join(", "));
    return QString();
}

// One empty database: a fresh schema on the server, or a fresh SQLite file. The hostage table is made first.
class TBanco {
public:
    explicit TBanco(const QString& motor) : FMotor(motor) {
        static int n = 0;
        FSchema = QStringLiteral("qx_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
        FArquivo = FPasta.filePath(QStringLiteral("banco.sqlite"));
        const TExecucao r = Execute(QStringLiteral("CREATE TABLE %1 (v INTEGER);").arg(kRefem), true);
        FPronto = r.Saida == 0;
        FErro = r.Erros;
    }
    ~TBanco() {
        if (FMotor == kPostgres) Psql(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE;").arg(FSchema));
    }
    bool Pronto() const { return FPronto; }
    const QString& Erro() const { return FErro; }

    TExecucao Execute(const QString& script, bool criar = false) {
        if (FMotor == kSqlite)
            return Rode(QStringLiteral("sqlite3"),
                        {QStringLiteral("-bail"), QStringLiteral("-batch"), FArquivo}, script);
        const QString antes = (criar ? QStringLiteral("CREATE SCHEMA %1;\n").arg(FSchema) : QString()) +
                              QStringLiteral("SET search_path TO %1;\n").arg(FSchema);
        return Psql(antes + script);
    }

    QStringList Tabelas() {
        if (FMotor == kSqlite)
            return Linhas(
                Execute(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table';")).Texto);
        return Linhas(
            Execute(QStringLiteral("SELECT relname FROM pg_class WHERE relkind = 'r' AND relnamespace = "
                                   "current_schema()::regnamespace;"))
                .Texto);
    }

    // "table|PK|columns" and "table|FK|columns|referenced table|referenced columns|on update|on delete".
    QStringList Restricoes() {
        if (FMotor == kSqlite)
            return Linhas(
                Execute(QStringLiteral(
                            "SELECT t || '|PK|' || group_concat(c, ',') FROM (SELECT m.name AS t, p.name AS "
                            "c FROM sqlite_schema m, pragma_table_info(m.name) p WHERE m.type = 'table' AND "
                            "p.pk > 0 ORDER BY m.name, p.pk) GROUP BY t;\n"
                            "SELECT t || '|FK|' || group_concat(f, ',') || '|' || r || '|' || "
                            "group_concat(k, ',') || '|' || u || '|' || d FROM (SELECT m.name AS t, x.id AS "
                            "i, x.\"from\" AS f, x.\"table\" AS r, x.\"to\" AS k, x.on_update AS u, "
                            "x.on_delete AS d FROM sqlite_schema m, pragma_foreign_key_list(m.name) x WHERE "
                            "m.type = 'table' ORDER BY m.name, x.id, x.seq) GROUP BY t, i;"))
                    .Texto);
        const QString colunas = QStringLiteral("(SELECT string_agg(a.attname, ',' ORDER BY k.n) FROM "
                                               "unnest(con.%1) WITH ORDINALITY k(att, n) JOIN "
                                               "pg_attribute a ON a.attrelid = con.%2 AND a.attnum = k.att)");
        const QString acao =
            QStringLiteral("CASE con.%1 WHEN 'a' THEN 'NO ACTION' WHEN 'r' THEN 'RESTRICT' WHEN 'c' "
                           "THEN 'CASCADE' WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT' END");
        return Linhas(Execute(QStringLiteral(
                                  "SELECT c.relname || '|PK|' || %1 FROM pg_constraint con JOIN pg_class c "
                                  "ON c.oid = con.conrelid WHERE con.contype = 'p' AND c.relnamespace = "
                                  "current_schema()::regnamespace;\n"
                                  "SELECT c.relname || '|FK|' || %1 || '|' || r.relname || '|' || %2 || '|' "
                                  "|| %3 || '|' || %4 FROM pg_constraint con JOIN pg_class c ON c.oid = "
                                  "con.conrelid JOIN pg_class r ON r.oid = con.confrelid WHERE con.contype = "
                                  "'f' AND c.relnamespace = current_schema()::regnamespace;")
                                  .arg(colunas.arg("conkey", "conrelid"), colunas.arg("confkey", "confrelid"),
                                       acao.arg("confupdtype"), acao.arg("confdeltype")))
                          .Texto);
    }

private:
    TExecucao Psql(const QString& texto) {
        return Rode(QStringLiteral("psql"), {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-f", "-"},
                    texto);
    }

    QString FMotor;
    QString FSchema;
    QTemporaryDir FPasta;
    QString FArquivo;
    bool FPronto = false;
    QString FErro;
};

// Model names as the engine's catalog shows them: PostgreSQL folds unquoted names to lower case.
QString NoCatalogo(const QString& nome, const QString& motor) {
    if (motor != kPostgres || !qx::EhNomeSimplesSQL(nome)) return nome;
    QString r = nome;
    for (QChar& c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return r;
}

QStringList NoCatalogo(const QStringList& linhas, const QString& motor) {
    QStringList r;
    for (const QString& linha : linhas) {
        QStringList partes = linha.split(QLatin1Char('|'));
        for (int i : {0, 2, 3, 4}) {
            if (i >= partes.size() || (i >= 3 && partes[1] != QLatin1String("FK"))) continue;
            QStringList nomes = partes[i].split(QLatin1Char(','));
            for (QString& n : nomes)
                n = NoCatalogo(n, motor);
            partes[i] = nomes.join(QLatin1Char(','));
        }
        r << partes.join(QLatin1Char('|'));
    }
    std::sort(r.begin(), r.end());
    return r;
}

// Skips the test when the engine is not there, saying why.
#define QX_EXIJA_MOTOR(motor)                                                                                \
    do {                                                                                                     \
        const QString motivo = MotivoSemMotor(motor);                                                        \
        if (!motivo.isEmpty()) QSKIP(qPrintable(motivo));                                                    \
    } while (false)

// Runs the script on a fresh database of the engine and compares what the catalog shows.
void Verifique(const QString& motor, const QString& script, const QStringList& tabelas,
               const QStringList& restricoes) {
    TBanco banco(motor);
    QVERIFY2(banco.Pronto(), qPrintable(banco.Erro()));
    const TExecucao r = banco.Execute(script);
    QVERIFY2(r.Saida == 0, qPrintable(r.Erros + QStringLiteral("\n") + script));
    QCOMPARE(banco.Tabelas(), NoCatalogo(tabelas + QStringList{kRefem}, motor));
    QCOMPARE(banco.Restricoes(), NoCatalogo(restricoes, motor));
}

const QStringList kTabelasDaMatriz{"Cliente", "Produto", "Pessoa+Endereco", "Pedido", "Item"};

} // namespace

class TesteFisicoEngines : public QObject {
    Q_OBJECT

private slots:
    // The option matrix on PostgreSQL, and the forms without ALTER TABLE on SQLite, which cannot add
    // constraints to an existing table.
    void matriz_data() {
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
    void matriz() {
        QFETCH(QString, motor);
        QFETCH(bool, pk);
        QFETCH(bool, fk);
        QFETCH(bool, nomear);
        QX_EXIJA_MOTOR(motor);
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

    void referencias_data() {
        QTest::addColumn<bool>("pk");
        QTest::addColumn<bool>("fk");
        QTest::newRow("adiadas") << true << true;
        QTest::newRow("fk separadas") << true << false;
        QTest::newRow("pk e fk separadas") << false << false;
    }
    void referencias() {
        QFETCH(bool, pk);
        QFETCH(bool, fk);
        QX_EXIJA_MOTOR(kPostgres);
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
    void templatesDistribuidos_data() {
        QTest::addColumn<QString>("motor");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("postgresql") << kPostgres << "postgresql.xml";
        QTest::newRow("sqlite") << kSqlite << "sqlite.xml";
    }
    void templatesDistribuidos() {
        QFETCH(QString, motor);
        QFETCH(QString, arquivo);
        QX_EXIJA_MOTOR(motor);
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
        QVERIFY(!r.Erro);
        QVERIFY2(!r.Script.contains(QStringLiteral("Número")) && !r.Script.contains(QStringLiteral("Texto(")),
                 qPrintable(r.Script));
        Verifique(motor, r.Script, kTabelasDaMatriz + QStringList{"Tipos"},
                  qxtest::RestricoesDaMatriz() + QStringList{"Tipos|PK|n4"});
    }

    // A model file as the program opens it.
    void arquivoDeModelo_data() {
        QTest::addColumn<QString>("motor");
        QTest::newRow("postgresql") << kPostgres;
        QTest::newRow("sqlite") << kSqlite;
    }
    void arquivoDeModelo() {
        QFETCH(QString, motor);
        QX_EXIJA_MOTOR(motor);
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
    void deUmModeloConceitual_data() {
        QTest::addColumn<QString>("motor");
        QTest::addColumn<QString>("template_");
        QTest::newRow("postgresql") << kPostgres << "postgresql.xml";
        QTest::newRow("sqlite") << kSqlite << "sqlite.xml";
    }
    void deUmModeloConceitual() {
        QFETCH(QString, motor);
        QFETCH(QString, template_);
        QX_EXIJA_MOTOR(motor);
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
