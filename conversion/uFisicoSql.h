#pragma once

#include <QChar>
#include <QString>

// SQL text helpers of the physical generator: identifiers that can never change the shape of a statement,
// and comment bodies that can never end their comment.
namespace qx {

// The quotes of a quoted identifier: standard SQL's double quote, and the backquote of MySQL and MariaDB.
constexpr QChar ASPAS_SQL = QLatin1Char('"');
constexpr QChar ASPAS_MYSQL = QLatin1Char('`');

// Reserved words of SQL 2003, of PostgreSQL and of SQLite (compared without regard to letter case); with
// the backquote, also those of MySQL and MariaDB.
bool EhPalavraReservadaSQL(const QString& nome, QChar aspas = ASPAS_SQL);

// A plain identifier: letters, digits and "_", not starting with a digit, and not a reserved word.
bool EhNomeSimplesSQL(const QString& nome, QChar aspas = ASPAS_SQL);

// The name as an SQL identifier: unchanged when plain, otherwise between the quotes with every inner quote
// doubled.
QString NomeSQL(const QString& nome, QChar aspas = ASPAS_SQL);

// A text to be put inside "/* ... */": no "/*" or "*/" is left in it (a blank goes between the two
// characters) and it does not end with "/", so it can neither close the comment nor open a nested one.
QString TextoDeComentarioSQL(const QString& texto);

} // namespace qx
