#pragma once

// The database engines the generated scripts run on in the tests: one entry per engine, with its shipped
// template, how a script reaches it and how its catalog is read back. PostgreSQL is the server the PG*
// variables name (pg_virtualenv sets them), SQLite a file per database through the sqlite3 program, MariaDB
// the server listening on the socket QX_MARIADB_SOCKET names (scripts/test starts one). Adding an engine is
// adding one entry to Motores().

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace qxtest {

struct TExecucao {
    int Saida = -1;
    QString Texto;
    QString Erros;
};

// Runs a program with a text on its standard input.
TExecucao Rode(const QString& programa, const QStringList& args, const QString& entrada,
               const QStringList& ambiente = {});

class TBanco;

struct TMotor {
    QString Nome;     // "postgresql", "sqlite"
    QString Template; // the shipped template file (resources/templates)
    // Why it cannot be used here; empty when it can.
    std::function<QString()> Motivo;
    // Makes a fresh, empty database; Execute runs a script on it (stopping at the first error).
    std::function<void(TBanco&)> Crie;
    std::function<void(TBanco&)> Destrua;
    std::function<TExecucao(TBanco&, const QString&)> Execute;
    // Catalog queries, one result per line: table names; "table|PK|columns"; "table|UQ|columns";
    // "table|FK|columns|referenced table|referenced columns|on update|on delete". Columns in key order.
    QString Tabelas;
    QString Chaves;
    QString Unicos;
    QString Estrangeiras;
    // How the catalog shows a name of the model written as an SQL identifier.
    std::function<QString(const QString&)> NoCatalogo;
    // Statements that stop and restart the checking of foreign keys (to load rows that refer to each
    // other), and a piece of the message with which the engine refuses a row for a foreign key, a unique
    // constraint and a not-null constraint.
    QString SemChecar;
    QString Checar;
    QString RecusaEstrangeira;
    QString RecusaUnica;
    QString RecusaNula;
    // How the catalog shows a foreign key's action when the script gave none, and the actions the shipped
    // template leaves out (the engine does not carry them out).
    QString AcaoPadrao = QStringLiteral("NO ACTION");
    QStringList AcoesRecusadas;
};

const QList<TMotor>& Motores();
const TMotor* Motor(const QString& nome);

// One empty database of an engine; the engine's data lives here while it exists.
class TBanco {
public:
    explicit TBanco(const TMotor& motor);
    ~TBanco();
    TBanco(const TBanco&) = delete;
    TBanco& operator=(const TBanco&) = delete;

    bool Pronto() const { return FPronto; }
    const QString& Erro() const { return FErro; }
    const TMotor& Motor() const { return FMotor; }
    TExecucao Execute(const QString& script) { return FMotor.Execute(*this, script); }
    // The query's result lines, sorted.
    QStringList Consulte(const QString& consulta);
    QStringList Tabelas() { return Consulte(FMotor.Tabelas); }
    // Primary, unique and foreign keys together, sorted.
    QStringList Restricoes();
    // Runs the script and, when it ran whole, reads the keys in the same process.
    TExecucao ExecuteERestricoes(const QString& script, QStringList& restricoes);

    // Engine-specific state (a schema name, a file).
    QString Nome;
    QString Arquivo;
    QTemporaryDir Pasta;
    bool FPronto = false;
    QString FErro;

private:
    const TMotor& FMotor;
};

// Runs each script on a fresh, empty database of the engine; the errors of each, empty for a script that ran
// whole. SQLite and PostgreSQL take them all in one process (an in-memory database or a schema each), and
// SQLite checks every foreign key against a key of the table it references too.
QStringList ExecuteCadaUm(const TMotor& motor, const QStringList& scripts);

// Model names as the engine's catalog shows them, in lines of the Restricoes form (and plain names); the
// actions of foreign keys too, "NO ACTION" and the template's refused actions being the engine's default.
QStringList NoCatalogo(const QStringList& linhas, const TMotor& motor);

} // namespace qxtest

// Skips the test when the engine cannot be used here, saying why.
#define QX_EXIJA_MOTOR(motor)                                                                                \
    do {                                                                                                     \
        const QString motivo = (motor).Motivo();                                                             \
        if (!motivo.isEmpty()) QSKIP(qPrintable(motivo));                                                    \
    } while (false)
