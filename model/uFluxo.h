#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Type bytes of the component stream's values.
enum class TTipoValor : quint8 {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
    vaUTF8String = 20,
    vaDouble = 21,
};

// One value read from a component stream, kept in the form it had in the stream.
struct TValorFluxo {
    TTipoValor Tipo = TTipoValor::vaNull;
    qint64 Inteiro = 0;             // integer types, booleans (0/1)
    double Real = 0;                // floating types
    QString Texto;                  // text types and identifiers
    QByteArray Bytes;               // binary
    QStringList Conjunto;           // set members
    std::vector<TValorFluxo> Lista; // list and collection items

    bool EhInteiro() const;
    bool EhTexto() const;
    bool EhBooleano() const { return Tipo == TTipoValor::vaTrue || Tipo == TTipoValor::vaFalse; }
};

// One property record: its (possibly dotted) name and value.
struct TPropriedadeFluxo {
    QString Nome;
    TValorFluxo Valor;
};

// One component record with its properties and children.
struct TRegistroFluxo {
    QString Classe;
    QString Nome;
    std::vector<TPropriedadeFluxo> Propriedades;
    std::vector<TRegistroFluxo> Filhos;

    const TPropriedadeFluxo* Propriedade(const QString& nome) const;
};

// Writes a component stream. Integers take the smallest type that holds them; texts take the narrowest
// string type that holds them (see EscrevaTexto).
class TEscritorFluxo {
public:
    const QByteArray& Dados() const { return FDados; }

    void EscrevaAssinatura();
    void InicieComponente(const QString& classe, const QString& nome = QString());
    void EscrevaFimDeLista() { FDados.append('\0'); }
    void EscrevaNomeDePropriedade(const QString& nome) { EscrevaStringCurta(nome); }

    void EscrevaInteiro(qint64 v);
    void EscrevaBooleano(bool v);
    void EscrevaTexto(const QString& texto);
    void EscrevaIdent(const QString& nome);
    void EscrevaConjunto(const QStringList& membros);
    void EscrevaCor(qint64 cor);
    void EscrevaCursor(int cursor);
    void InicieLista() { EscrevaTipo(TTipoValor::vaList); }
    void EscrevaNull() { EscrevaTipo(TTipoValor::vaNull); }

    // Property record helpers: name, then the value.
    void Propriedade(const QString& nome, qint64 v) { EscrevaNomeDePropriedade(nome), EscrevaInteiro(v); }
    void PropriedadeBool(const QString& nome, bool v) { EscrevaNomeDePropriedade(nome), EscrevaBooleano(v); }
    void PropriedadeTexto(const QString& nome, const QString& v) {
        EscrevaNomeDePropriedade(nome), EscrevaTexto(v);
    }

private:
    void EscrevaTipo(TTipoValor t) { FDados.append(static_cast<char>(t)); }
    void EscrevaStringCurta(const QString& texto);
    void EscrevaLE(quint64 v, int bytes);

    QByteArray FDados;
};

// Reads a component stream without trusting any length before checking it against what remains.
class TLeitorFluxo {
public:
    static constexpr int ProfundidadeMaxima = 64;

    explicit TLeitorFluxo(const QByteArray& dados, qsizetype inicio = 0) : FDados(dados), FPos(inicio) {}

    // Defined properties whose data is two values, an integer and a list (the model's "Template"): their
    // TValorFluxo is a vaList holding both.
    QStringList PropriedadesDuplas{QStringLiteral("Template")};

    // Reads "TPF0" and the root record with everything below it; false (and Erro()) on any malformed byte.
    bool LeiaRaiz(TRegistroFluxo& raiz);
    // The same one record at a time: "TPF0" and the root's own properties (no children), then each child
    // of the root with everything below it, until `fim` tells the root's list of children ended.
    bool LeiaInicioDaRaiz(TRegistroFluxo& raiz);
    bool LeiaProximoFilho(TRegistroFluxo& filho, bool& fim);
    const QString& Erro() const { return FErro; }
    qsizetype Posicao() const { return FPos; }

private:
    bool LeiaRegistro(TRegistroFluxo& registro, int profundidade);
    // A record's prefix, class, name and properties.
    bool LeiaProprias(TRegistroFluxo& registro, int profundidade);
    bool LeiaValor(TValorFluxo& valor, int profundidade);
    bool LeiaStringCurta(QString& texto);
    bool LeiaTexto(qsizetype n, bool utf8, QString& texto);
    bool LeiaBytes(qsizetype n, QByteArray& destino);
    bool LeiaLE(int bytes, quint64& v);
    bool Falhe(const QString& motivo);
    qsizetype Restante() const { return FDados.size() - FPos; }

    const QByteArray& FDados;
    qsizetype FPos;
    QString FErro;
    static constexpr qsizetype MaximoDeNomes = 4096;
    QHash<QByteArrayView, QString> FNomes; // short strings already decoded
    QHash<QString, size_t> FContagens;     // properties of the last record of each class
};

namespace qx {
// Standard colour names of the stream, and back; system colours included. Values are 0x00BBGGRR, system
// colours 0xFF0000nn.
std::optional<QString> NomeDeCor(qint64 cor);
std::optional<qint64> CorDoNome(const QString& nome);
// Standard cursor names (crDefault 0, crHandPoint -21...), and back.
std::optional<QString> NomeDeCursor(int cursor);
std::optional<int> CursorDoNome(const QString& nome);
} // namespace qx
