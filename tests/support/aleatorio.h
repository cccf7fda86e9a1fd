#pragma once

// Random conceptual models with every construct the conversion knows, random answers to its questions, and
// the checks a converted model must pass whatever was drawn: it saves and reopens equal in both formats,
// every shipped template writes its script without an inconsistency, and every foreign key has the arity
// and the column types of what it references. Core only (no QtTest), so that long runs can use it too.

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

class TModelo;
enum class TFimConversao : int;

namespace qxtest {

// How big a random model is: the usual mix, or a few entities and constructs, whose conversion asks few
// enough questions for every combination of answers to be tried.
enum class TTamanho { Normal, Pequeno };

// Fills an empty conceptual model from the seed: entities with plain, typed, composite, multivalued,
// optional and hidden attributes and simple or composite identifiers, binary relationships with every pair
// of cardinalities (some with attributes, some identifying a weak entity), ternary relationships,
// self-relationships, associative entities, specializations of each kind, nested and with multiple
// inheritance. Returns what it drew, one construct a line.
QStringList MonteConceitualAleatorio(TModelo& m, quint32 semente, TTamanho tamanho = TTamanho::Normal);

// Answers every question of a conversion of `m` with one of its options drawn from `sorte` (now and then
// the option that accepts every further suggestion), never cancelling. Keeps what it answered in `roteiro`.
void RespondaAoAcaso(TModelo& m, QRandomGenerator& sorte, QStringList* roteiro = nullptr);

// Every combination of answers to a conversion's questions, walked depth first: each conversion answers the
// questions on the current path and the first option past it, then Avance moves to the next combination.
// When the first conversion shows more combinations than `limite` (counting the options of the questions it
// asked), `limite` random ones are tried instead.
class TCombinacoes {
public:
    TCombinacoes(int limite, quint32 semente) : FLimite(limite), FSorte(semente) {}
    // Answers the questions of the next conversion of `m` (its onQuestao).
    void Instale(TModelo& m);
    // After a conversion: false once every combination (or `limite` of them) was tried.
    bool Avance();
    // What the last conversion was asked and answered, one question a line.
    const QStringList& Roteiro() const { return FRoteiro; }
    int Tentadas() const { return FTentadas; }

private:
    int FLimite;
    QRandomGenerator FSorte;
    QList<int> FCaminho; // the answer to each question, in the order asked
    QList<int> FOpcoes;  // how many options each had (without the one that accepts every suggestion)
    int FPergunta = 0;
    int FTentadas = 0;
    bool FAoAcaso = false;
    QStringList FRoteiro;
};

// A conversion of `fonte` into the empty logical model `logico`, watched: how it ended, the errors it
// reported, and the failures of its promise that every entity and relationship was given a table (its own,
// or one it was merged into or put its keys in) or was reported by name.
struct TConversaoVigiada {
    TFimConversao Fim;
    QStringList Erros;  // the texts of the errors (red), in order
    QStringList Falhas; // what was neither given a table nor reported
};
TConversaoVigiada ConvertaVigiando(TModelo& fonte, TModelo& logico);

// The shape every converted model has, whatever was drawn: no two columns of a table share a name, every
// foreign key is consistent and references the key of its table (or fields unique there), with the arity and
// the column types of what it references, and a table without columns is one an error of the conversion
// (`erros`) named. The failures, empty when it passes.
QStringList ConfiraEstrutura(TModelo& logico, const QStringList& erros);

// ConfiraEstrutura and the checks that need no database engine, on a converted logical model; `pasta`
// receives its files. Every shipped template writes the script without an inconsistency unless the
// conversion reported errors (`erros`). The failures, empty when it passes.
QStringList ConfiraLogico(TModelo& logico, const QString& pasta, const QStringList& templates,
                          const QStringList& erros = {});

// The keys a script must have declared, in the form of the engines' catalog queries
// (tests/support/motores.h): "table|PK|columns", "table|FK|columns|referenced table|referenced columns|on
// update|on delete", and for each unique field "table|UQ?|column" (a UQ line of the catalog must hold it).
QStringList ChavesDeclaradas(TModelo& logico);

} // namespace qxtest
