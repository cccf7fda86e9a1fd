/*
 * Runs SQL on PostgreSQL, SQLite and MariaDB through their command-line clients and reads the
 * resulting constraints back as text lines of one common form. Each engine is a TMotor holding its
 * catalog queries, error wordings and functions to create, use and destroy a database; TBanco
 * calls those functions over its lifetime, and the client runs end in Rode. ExecuteCadaUm checks
 * many scripts, batching them into one process where the client allows it. NoCatalogo rewrites
 * expected constraint lines the way an engine reports them, so that they can be compared with what
 * TBanco reads.
 */
#include "tests/support/motores.h"

#include "conversion/uFisicoSql.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace qxtest {

namespace {

// Sorted because the queries promise no row order. Empty lines are dropped before the carriage
// return is removed, so a line with only a carriage return stays as an empty string.
QStringList Linhas(const QString& texto) {
    QStringList r = texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& l : r)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    std::sort(r.begin(), r.end());
    return r;
}

// Starts a new session on each call, so nothing set by one script lasts to the next. -X ignores
// the user's start-up file, -A and -t leave bare rows, and ON_ERROR_STOP makes the first failing
// statement end the run with a nonzero status. The server's address comes from the PG* variables
// inherited by Rode.
TExecucao Psql(const QString& texto) {
    return Rode(
        QStringLiteral("psql"), {"-X", "-q", "-A", "-t", "-v", "ON_ERROR_STOP=1", "-f", "-"}, texto,
        {QStringLiteral("PGCLIENTENCODING=UTF8"), QStringLiteral("PGOPTIONS=-c synchronous_commit=off")});
}

// An empty answer means the tests can run; otherwise it is the reason to skip them. Only the
// client and the variables are looked at, without connecting.
QString SemPostgres() {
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

TMotor Postgres() {
    TMotor m;
    m.Nome = QStringLiteral("postgresql");
    m.Template = QStringLiteral("postgresql.xml");
    m.Motivo = SemPostgres;
    // The schema is made by the first script (one process less per database).
    m.Crie = [](TBanco& b) {
        static int n = 0;
        // The process number keeps parallel test runs apart and the counter keeps databases of one
        // run apart: the second one of process 4120 is qx_4120_2.
        b.Nome = QStringLiteral("qx_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
        // Ready without asking the server; a connection problem shows up in the first Execute.
        b.FPronto = true;
    };
    m.Destrua = [](TBanco& b) { Psql(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE;").arg(b.Nome)); };
    m.Execute = [](TBanco& b, const QString& script) {
        // Each call is a new session, so the search path has to be set again. When the schema
        // already exists the server sends a notice to the error output, so success is judged by
        // Saida and not by empty Erros.
        return Psql(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1;\nSET search_path TO %1;\n").arg(b.Nome) +
                    script);
    };
    m.Tabelas = QStringLiteral("SELECT relname FROM pg_class WHERE relkind = 'r' AND relnamespace = "
                               "current_schema()::regnamespace;");
    // conkey and confkey are arrays of column numbers. The ordinality keeps the order of the key,
    // which for a composite key may differ from the order of the columns in the table.
    const QString colunas = QStringLiteral("(SELECT string_agg(a.attname, ',' ORDER BY k.n) FROM "
                                           "unnest(con.%1) WITH ORDINALITY k(att, n) JOIN "
                                           "pg_attribute a ON a.attrelid = con.%2 AND a.attnum = k.att)");
    // The catalog stores each action as one letter; spelling it out gives the same words as the
    // other engines.
    const QString acao =
        QStringLiteral("CASE con.%1 WHEN 'a' THEN 'NO ACTION' WHEN 'r' THEN 'RESTRICT' WHEN "
                       "'c' THEN 'CASCADE' WHEN 'n' THEN 'SET NULL' WHEN 'd' THEN 'SET DEFAULT' "
                       "END");
    // Gives table|kind|columns: a table pedido with the key numero comes out as pedido|PK|numero.
    const QString chaves = QStringLiteral("SELECT c.relname || '|%1|' || %2 FROM pg_constraint con JOIN "
                                          "pg_class c ON c.oid = con.conrelid WHERE con.contype = '%3' AND "
                                          "c.relnamespace = current_schema()::regnamespace;");
    m.Chaves = chaves.arg("PK", colunas.arg("conkey", "conrelid"), "p");
    m.Unicos = chaves.arg("UQ", colunas.arg("conkey", "conrelid"), "u");
    // Seven parts: table, FK, columns, referenced table, referenced columns, update action, delete
    // action. For example pedido|FK|cliente_id|cliente|id|NO ACTION|CASCADE. The other engines
    // keep this order, and NoCatalogo relies on it.
    m.Estrangeiras =
        QStringLiteral("SELECT c.relname || '|FK|' || %1 || '|' || r.relname || '|' || %2 || "
                       "'|' || %3 || '|' || %4 FROM pg_constraint con JOIN pg_class c ON c.oid = "
                       "con.conrelid JOIN pg_class r ON r.oid = con.confrelid WHERE con.contype "
                       "= 'f' AND c.relnamespace = current_schema()::regnamespace;")
            .arg(colunas.arg("conkey", "conrelid"), colunas.arg("confkey", "confrelid"),
                 acao.arg("confupdtype"), acao.arg("confdeltype"));
    // Unquoted names fold to lower case.
    m.NoCatalogo = [](const QString& nome) {
        // Other names need quotes, and PostgreSQL keeps the case of quoted names.
        if (!qx::EhNomeSimplesSQL(nome)) return nome;
        QString r = nome;
        // Only A to Z move, C (67) becoming c (99); accented letters stay as they are.
        for (QChar& c : r)
            if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
        return r;
    };
    // The replica role stops the triggers that enforce foreign keys. It lasts for one session, so
    // it must go in the same script as the rows it is meant for.
    m.SemChecar = QStringLiteral("SET session_replication_role = replica;");
    m.Checar = QStringLiteral("SET session_replication_role = DEFAULT;");
    // Pieces of the server's English messages, one for each kind of refused row.
    m.RecusaEstrangeira = QStringLiteral("violates foreign key constraint");
    m.RecusaUnica = QStringLiteral("duplicate key value violates unique constraint");
    m.RecusaNula = QStringLiteral("violates not-null constraint");
    return m;
}

TMotor Sqlite() {
    TMotor m;
    m.Nome = QStringLiteral("sqlite");
    m.Template = QStringLiteral("sqlite.xml");
    m.Motivo = [] {
        return QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty()
                   ? QStringLiteral("sqlite3 não está instalado")
                   : QString();
    };
    m.Crie = [](TBanco& b) {
        // Only a path so far: sqlite3 creates the file when something is first written to it.
        b.Arquivo = b.Pasta.filePath(QStringLiteral("banco.sqlite"));
        b.FPronto = b.Pasta.isValid();
        b.FErro = b.Pasta.errorString();
    };
    // There is no server to clean up; the database is a file inside the TBanco's Pasta.
    m.Destrua = [](TBanco&) {};
    // Foreign keys are checked only when asked for, and so are rows inserted by the tests; a throwaway file
    // needs no syncing.
    m.Execute = [](TBanco& b, const QString& script) {
        return Rode(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), QStringLiteral("-batch"), b.Arquivo},
                    QStringLiteral("PRAGMA foreign_keys = ON;\nPRAGMA synchronous = OFF;\n") + script);
    };
    m.Tabelas = QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table';");
    // pk is the column's place in the key counted from 1, and 0 outside it. The inner ordering
    // hands group_concat the columns in key order.
    m.Chaves =
        QStringLiteral("SELECT t || '|PK|' || group_concat(c, ',') FROM (SELECT m.name AS t, p.name AS c "
                       "FROM sqlite_schema m, pragma_table_info(m.name) p WHERE m.type = 'table' AND p.pk "
                       "> 0 ORDER BY m.name, p.pk) GROUP BY t;");
    // Origin u keeps the indexes made by UNIQUE constraints and leaves out primary keys and plain
    // CREATE INDEX. Grouping by index too keeps two constraints of one table on separate lines.
    m.Unicos =
        QStringLiteral("SELECT t || '|UQ|' || group_concat(c, ',') FROM (SELECT m.name AS t, l.name AS i, "
                       "x.name AS c FROM sqlite_schema m, pragma_index_list(m.name) l, "
                       "pragma_index_info(l.name) x WHERE m.type = 'table' AND l.origin = 'u' ORDER BY "
                       "m.name, l.name, x.seqno) GROUP BY t, i;");
    // id numbers the foreign keys of a table and seq the columns within one, so a composite key
    // becomes a single line with both column lists in matching order. The quoted names are SQL
    // keywords.
    m.Estrangeiras = QStringLiteral(
        "SELECT t || '|FK|' || group_concat(f, ',') || '|' || r || '|' || group_concat(k, ',') || '|' || u "
        "|| "
        "'|' || d FROM (SELECT m.name AS t, x.id AS i, x.\"from\" AS f, x.\"table\" AS r, x.\"to\" AS k, "
        "x.on_update AS u, x.on_delete AS d FROM sqlite_schema m, pragma_foreign_key_list(m.name) x WHERE "
        "m.type = 'table' ORDER BY m.name, x.id, x.seq) GROUP BY t, i;");
    m.SemChecar = QStringLiteral("PRAGMA foreign_keys = OFF;");
    m.Checar = QStringLiteral("PRAGMA foreign_keys = ON;");
    m.RecusaEstrangeira = QStringLiteral("FOREIGN KEY constraint failed");
    m.RecusaUnica = QStringLiteral("UNIQUE constraint failed");
    m.RecusaNula = QStringLiteral("NOT NULL constraint failed");
    m.NoCatalogo = [](const QString& nome) { return nome; };
    return m;
}

// The server scripts/test starts: its socket, the system user as the database's root.
QString SocketMariadb() {
    return qEnvironmentVariable("QX_MARIADB_SOCKET");
}

// An empty `banco` connects without choosing a database, as needed before one exists.
// --no-defaults must be the first option; the batch options leave bare rows without headings.
TExecucao ClienteMariadb(const QString& banco, const QString& texto) {
    QStringList args{QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + SocketMariadb(),
                     QStringLiteral("--user=root"),   QStringLiteral("--default-character-set=utf8mb4"),
                     QStringLiteral("--batch"),       QStringLiteral("--skip-column-names")};
    if (!banco.isEmpty()) args << QStringLiteral("--database=") + banco;
    return Rode(QStringLiteral("mariadb"), args, texto);
}

QString SemMariadb() {
    if (QStandardPaths::findExecutable(QStringLiteral("mariadb")).isEmpty())
        return QStringLiteral("o cliente mariadb não está instalado");
    if (SocketMariadb().isEmpty())
        return QStringLiteral(
            "sem servidor MariaDB: QX_MARIADB_SOCKET não está definida (scripts/test inicia "
            "um servidor)");
    // The socket may be set while nothing answers on it, so a trivial query is tried last, after
    // the checks that cost no process.
    const TExecucao r = ClienteMariadb(QString(), QStringLiteral("SELECT 1;"));
    if (r.Saida != 0)
        return QStringLiteral("o servidor MariaDB em %1 não responde: %2")
            .arg(SocketMariadb(), r.Erros.trimmed());
    return QString();
}

TMotor Mariadb() {
    TMotor m;
    m.Nome = QStringLiteral("mariadb");
    m.Template = QStringLiteral("mariadb.xml");
    m.Motivo = SemMariadb;
    m.Crie = [](TBanco& b) {
        static int n = 0;
        b.Nome = QStringLiteral("qx_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
        // Here the database is really created, so a refusal by the server is known at once and
        // kept for Erro().
        const TExecucao r = ClienteMariadb(
            QString(), QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4;").arg(b.Nome));
        b.FPronto = r.Saida == 0;
        b.FErro = r.Erros;
    };
    m.Destrua = [](TBanco& b) {
        // Nothing to drop when the creation failed.
        if (b.FPronto) ClienteMariadb(QString(), QStringLiteral("DROP DATABASE IF EXISTS %1;").arg(b.Nome));
    };
    // The database is chosen by a client option, so the script needs no preamble and its line
    // numbers stay its own.
    m.Execute = [](TBanco& b, const QString& script) { return ClienteMariadb(b.Nome, script); };
    m.Tabelas = QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = "
                               "DATABASE() AND table_type = 'BASE TABLE';");
    // Used for the key's own columns and for the referenced ones; ordering both by the same
    // position keeps the pairs aligned.
    const QString colunas = QStringLiteral("GROUP_CONCAT(k.%1 ORDER BY k.ordinal_position SEPARATOR ',')");
    m.Chaves =
        QStringLiteral("SELECT CONCAT(k.table_name, '|PK|', %1) FROM information_schema.key_column_usage k "
                       "WHERE k.table_schema = DATABASE() AND k.constraint_name = 'PRIMARY' GROUP BY "
                       "k.table_name;")
            .arg(colunas.arg("column_name"));
    // The table name is part of the join because two tables may have unique constraints of the
    // same name.
    m.Unicos =
        QStringLiteral("SELECT CONCAT(k.table_name, '|UQ|', %1) FROM information_schema.table_constraints c "
                       "JOIN information_schema.key_column_usage k ON k.constraint_schema = "
                       "c.constraint_schema AND k.constraint_name = c.constraint_name AND k.table_name = "
                       "c.table_name WHERE c.constraint_type = 'UNIQUE' AND c.table_schema = DATABASE() "
                       "GROUP BY k.table_name, k.constraint_name;")
            .arg(colunas.arg("column_name"));
    // The grouping joins the columns of a composite key into one line, with the update rule before
    // the delete rule as in the other engines.
    m.Estrangeiras =
        QStringLiteral("SELECT CONCAT(k.table_name, '|FK|', %1, '|', k.referenced_table_name, '|', %2, '|', "
                       "r.update_rule, '|', r.delete_rule) FROM information_schema.key_column_usage k JOIN "
                       "information_schema.referential_constraints r ON r.constraint_schema = "
                       "k.constraint_schema AND r.constraint_name = k.constraint_name AND r.table_name = "
                       "k.table_name WHERE k.table_schema = DATABASE() AND k.referenced_table_name IS NOT "
                       "NULL GROUP BY k.table_name, k.constraint_name, k.referenced_table_name, "
                       "r.update_rule, r.delete_rule;")
            .arg(colunas.arg("column_name"), colunas.arg("referenced_column_name"));
    // Names keep their letter case (table names on Linux, column names as declared).
    m.NoCatalogo = [](const QString& nome) { return nome; };
    // InnoDB shows a key without actions as RESTRICT, and takes SET DEFAULT without carrying it out.
    m.AcaoPadrao = QStringLiteral("RESTRICT");
    // NoCatalogo turns these into AcaoPadrao, so an expected SET DEFAULT is compared as RESTRICT.
    m.AcoesRecusadas = {QStringLiteral("SET DEFAULT")};
    // Applies to the session alone, and turning the checks on again does not examine rows already
    // inserted.
    m.SemChecar = QStringLiteral("SET FOREIGN_KEY_CHECKS = 0;");
    m.Checar = QStringLiteral("SET FOREIGN_KEY_CHECKS = 1;");
    m.RecusaEstrangeira = QStringLiteral("a foreign key constraint fails");
    m.RecusaUnica = QStringLiteral("Duplicate entry");
    m.RecusaNula = QStringLiteral("cannot be null");
    return m;
}

} // namespace

// Feeds `entrada` to the program as UTF-8 and collects its exit status and both outputs. The
// environment is the test's own plus `ambiente`, whose entries win over inherited ones.
TExecucao Rode(const QString& programa, const QStringList& args, const QString& entrada,
               const QStringList& ambiente) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Cut at the first equals sign only: PGOPTIONS=-c synchronous_commit=off gives the name
    // PGOPTIONS and the value "-c synchronous_commit=off".
    for (const QString& v : ambiente)
        env.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.start(programa, args);
    TExecucao r;
    if (!p.waitForStarted(30000)) {
        // A program that did not start has no status of its own; the reason is in Erros.
        r.Erros = p.errorString();
        return r;
    }
    p.write(entrada.toUtf8());
    // Marks the end of the input; without it the client would go on waiting for more statements.
    p.closeWriteChannel();
    p.waitForFinished(300000);
    // A crash becomes -1, so callers need only compare Saida with 0.
    r.Saida = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Texto = QString::fromUtf8(p.readAllStandardOutput());
    r.Erros = QString::fromUtf8(p.readAllStandardError());
    return r;
}

const QList<TMotor>& Motores() {
    // Built on the first call and constant from then on, which lets Motor return pointers into it
    // that last until the program ends.
    static const QList<TMotor> lista{Postgres(), Sqlite(), Mariadb()};
    return lista;
}

// The name must match exactly, letter case included; an unknown one gives null.
const TMotor* Motor(const QString& nome) {
    for (const TMotor& m : Motores())
        if (m.Nome == nome) return &m;
    return nullptr;
}

TBanco::TBanco(const TMotor& motor) : FMotor(motor) {
    // Creation can fail without an exception, so Pronto() has to be asked before use, as
    // ExecuteCadaUm does.
    FMotor.Crie(*this);
}

TBanco::~TBanco() {
    // Called whether or not the creation succeeded; each Destrua has to cope with that. Members
    // such as Nome and Pasta are still alive here.
    FMotor.Destrua(*this);
}

// Gives the rows alone; call Execute where the status or the messages matter.
QStringList TBanco::Consulte(const QString& consulta) {
    return Linhas(Execute(consulta).Texto);
}

QStringList TBanco::Restricoes() {
    // The three queries go in one script, so the client is started once. Each line carries its
    // kind (PK, UQ or FK), so the mixed list stays readable.
    QStringList r =
        Consulte(FMotor.Chaves + QLatin1Char('\n') + FMotor.Unicos + QLatin1Char('\n') + FMotor.Estrangeiras);
    std::sort(r.begin(), r.end());
    return r;
}

TExecucao TBanco::ExecuteERestricoes(const QString& script, QStringList& restricoes) {
    // The script's own output is none; what follows the mark is the catalog.
    const QString marca = QStringLiteral("--qx-restricoes--");
    // Saves a second process compared with Execute followed by Restricoes. The clients stop at the
    // first error, so when the script fails the mark is not printed.
    TExecucao r = Execute(script + QStringLiteral("\nSELECT '%1';\n").arg(marca) + FMotor.Chaves +
                          QLatin1Char('\n') + FMotor.Unicos + QLatin1Char('\n') + FMotor.Estrangeiras);
    const qsizetype i = r.Texto.indexOf(marca);
    // No mark means the script did not reach its end, and the list is left empty. Otherwise the
    // line break after the mark only makes an empty piece, which Linhas drops.
    restricoes = i < 0 ? QStringList() : Linhas(r.Texto.mid(i + marca.size()));
    return r;
}

namespace {

// The scripts one after another, each after its own preamble and before its own ending: the text and the line
// each script's part starts on (1-based).
QString EmLote(const QStringList& scripts, const std::function<QString(int)>& antes, const QString& depois,
               QList<int>& inicios) {
    QString texto;
    int linha = 1;
    for (int i = 0; i < scripts.size(); ++i) {
        inicios << linha;
        // A last statement without its semicolon ends here, before the next part's commands.
        const QString parte = antes(i) + scripts[i] + QStringLiteral("\n;\n") + depois;
        // Counting line breaks is enough because each part ends with one.
        linha += int(parte.count(QLatin1Char('\n')));
        texto += parte;
    }
    return texto;
}

// Each error message (a line naming its input line, and the lines that follow it), given to the script
// whose part holds that line. A message whose `nivel` is not "ERROR" is left out.
QStringList Repartidos(const QString& erros, const QRegularExpression& mensagem, const QList<int>& inicios) {
    QStringList r(inicios.size());
    // -1 means that the text being read belongs to no script and is dropped.
    int atual = -1;
    for (const QString& linha : erros.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (const QRegularExpressionMatch m = mensagem.match(linha); m.hasMatch()) {
            const int n = m.captured(1).toInt();
            atual = int(std::upper_bound(inicios.cbegin(), inicios.cend(), n) - inicios.cbegin()) - 1;
            // A pattern without this group, such as the one for sqlite3, accepts each message it
            // matches.
            if (m.hasCaptured(QStringLiteral("nivel")) &&
                m.captured(QStringLiteral("nivel")) != QLatin1String("ERROR"))
                atual = -1;
        }
        // Lines that match nothing follow the message before them, so details and hints stay with
        // their error, or are dropped with a warning.
        if (atual >= 0) r[atual] += linha + QLatin1Char('\n');
    }
    return r;
}

} // namespace

// Runs each script in an empty database and returns one text per script in the same order, empty
// when it succeeded. The batches leave out the stop-on-error options, so that a failing script
// does not keep the following ones from running.
QStringList ExecuteCadaUm(const TMotor& motor, const QStringList& scripts) {
    // Also guarantees that r[0] exists for the failures reported below.
    if (scripts.isEmpty()) return {};
    QList<int> inicios;
    if (motor.Nome == QLatin1String("sqlite")) {
        const QString texto = EmLote(
            scripts, [](int) { return QStringLiteral(".open :memory:\nPRAGMA foreign_keys = ON;\n"); },
            QStringLiteral("PRAGMA foreign_key_check;\n"), inicios);
        const TExecucao e =
            Rode(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral(":memory:")}, texto);
        QStringList r = Repartidos(e.Erros, QRegularExpression(QStringLiteral("near line (\\d+)")), inicios);
        // A failure with no line number to place it by is put on the first script, so that it is
        // not lost.
        if (e.Saida != 0 && r.join(QString()).isEmpty())
            r[0] = QStringLiteral("sqlite3 saiu com %1: %2").arg(e.Saida).arg(e.Erros);
        return r;
    }
    if (motor.Nome == QLatin1String("postgresql")) {
        static int lote = 0;
        // One schema per script inside the batch: the first batch of process 4120 uses
        // qx_lote_4120_1_0, qx_lote_4120_1_1 and so on.
        const QString prefixo =
            QStringLiteral("qx_lote_%1_%2_").arg(QCoreApplication::applicationPid()).arg(++lote);
        // The drops go after the whole batch, so they do not shift the lines noted in `inicios`.
        QString fim;
        for (int i = 0; i < scripts.size(); ++i)
            fim += QStringLiteral("DROP SCHEMA IF EXISTS %1%2 CASCADE;\n").arg(prefixo).arg(i);
        const QString texto = EmLote(
            scripts,
            [&prefixo](int i) {
                return QStringLiteral("CREATE SCHEMA %1%2;\nSET search_path TO %1%2;\n").arg(prefixo).arg(i);
            },
            QString(), inicios);
        const TExecucao e =
            Rode(QStringLiteral("psql"), {"-X", "-q", "-A", "-t", "-f", "-"}, texto + fim,
                 {QStringLiteral("PGCLIENTENCODING=UTF8"),
                  QStringLiteral("PGOPTIONS=-c synchronous_commit=off -c client_min_messages=warning")});
        QStringList r = Repartidos(
            e.Erros, QRegularExpression(QStringLiteral("^psql:<stdin>:(\\d+): (?<nivel>[A-Z]+)")), inicios);
        // Catches a run that broke as a whole, such as a refused connection, whose message names
        // no input line.
        if (e.Saida != 0 && r.join(QString()).isEmpty())
            r[0] = QStringLiteral("psql saiu com %1: %2").arg(e.Saida).arg(e.Erros);
        return r;
    }
    // Engines without a batch form get a database per script, dropped at the end of each turn of
    // the loop, even after a failure.
    QStringList r;
    for (const QString& script : scripts) {
        TBanco banco(motor);
        if (!banco.Pronto()) {
            r << banco.Erro();
            continue;
        }
        const TExecucao e = banco.Execute(script);
        // The added line break keeps a failure from looking like success when the client printed
        // nothing.
        r << (e.Saida == 0 ? QString() : e.Erros + QLatin1Char('\n'));
    }
    return r;
}

// Takes lines in the form of Restricoes but with names as the model writes them, and returns them
// sorted as the engine's catalog would show them.
QStringList NoCatalogo(const QStringList& linhas, const TMotor& motor) {
    QStringList r;
    for (const QString& linha : linhas) {
        QStringList partes = linha.split(QLatin1Char('|'));
        // The parts that hold names: table, columns, referenced table and referenced columns. The
        // last two exist only in FK lines.
        for (int i : {0, 2, 3, 4}) {
            if (i >= partes.size() || (i >= 3 && partes[1] != QLatin1String("FK"))) continue;
            // A part may list several columns, and each is converted on its own: on PostgreSQL
            // "Ano,Numero" becomes "ano,numero".
            QStringList nomes = partes[i].split(QLatin1Char(','));
            for (QString& n : nomes)
                n = motor.NoCatalogo(n);
            partes[i] = nomes.join(QLatin1Char(','));
        }
        // Only complete FK lines carry actions. On MariaDB NO ACTION and SET DEFAULT both become
        // RESTRICT, while CASCADE stays.
        if (partes.size() == 7 && partes[1] == QLatin1String("FK")) {
            for (int i : {5, 6})
                if (partes[i] == QLatin1String("NO ACTION") || motor.AcoesRecusadas.contains(partes[i]))
                    partes[i] = motor.AcaoPadrao;
        }
        r << partes.join(QLatin1Char('|'));
    }
    // Changing letter case can change the order, since capitals sort before small letters, so the
    // lines are sorted after the conversion.
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace qxtest
