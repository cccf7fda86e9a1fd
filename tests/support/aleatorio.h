#pragma once

// Random conceptual models with every construct the conversion knows, random answers to its questions, and
// the checks a converted model must pass whatever was drawn: it saves and reopens equal in both formats,
// every shipped template writes its script without an inconsistency, and every foreign key has the arity
// and the column types of what it references. Core only (no QtTest), so that long runs can use it too.

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

class TModelo;

namespace qxtest {

// Fills an empty conceptual model from the seed: entities with plain, typed, composite, multivalued,
// optional and hidden attributes and simple or composite identifiers, binary relationships with every pair
// of cardinalities (some with attributes, some identifying a weak entity), ternary relationships,
// self-relationships, associative entities, specializations of each kind, nested and with multiple
// inheritance. Returns what it drew, one construct a line.
QStringList MonteConceitualAleatorio(TModelo& m, quint32 semente);

// Answers every question of a conversion of `m` with one of its options drawn from `sorte` (now and then
// the option that accepts every further suggestion), never cancelling. Keeps what it answered in `roteiro`.
void RespondaAoAcaso(TModelo& m, QRandomGenerator& sorte, QStringList* roteiro = nullptr);

// The checks that need no database engine, on a converted logical model; `pasta` receives its files. The
// failures, empty when it passes.
QStringList ConfiraLogico(TModelo& logico, const QString& pasta, const QStringList& templates);

// The keys a script must have declared, in the form of the engines' catalog queries
// (tests/support/motores.h): "table|PK|columns", "table|FK|columns|referenced table|referenced columns|on
// update|on delete", and for each unique field "table|UQ?|column" (a UQ line of the catalog must hold it).
QStringList ChavesDeclaradas(TModelo& logico);

} // namespace qxtest
