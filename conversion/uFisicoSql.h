#pragma once

#include <QString>

// SQL text helpers of the physical generator: identifiers that can never change the shape of a statement,
// and comment bodies that can never end their comment.
namespace qx {

// Reserved words of SQL 2003, of PostgreSQL and of SQLite (compared without regard to letter case).
bool EhPalavraReservadaSQL(const QString& nome);

// A plain identifier: letters, digits and "_", not starting with a digit, and not a reserved word.
bool EhNomeSimplesSQL(const QString& nome);

// The name as an SQL identifier: unchanged when plain, otherwise between double quotes with every inner
// double quote doubled.
QString NomeSQL(const QString& nome);

// A text to be put inside "/* ... */": no "/*" or "*/" is left in it (a blank goes between the two
// characters) and it does not end with "/", so it can neither close the comment nor open a nested one.
QString TextoDeComentarioSQL(const QString& texto);

} // namespace qx
