#pragma once

// The published properties of the model and of every kind of diagram object: for each its name, its type,
// its getter and setter, whether the binary model file stores it and whether the XML model file keeps it.
// This is the one description of them: the binary file writes and reads them through it
// (model/uBinario_props.cpp) and the property sheets show and set them through it, by name, as text.
//
// Registering a property: add one entry to its class's list in model/uPropriedades.cpp (MonteClasses), at
// the place the binary file writes it (a class's list starts with its ancestors' properties), e.g.
//     v << Booleano<TCampo>(
//         "Unico", [](const TCampo& c) { return c.Unico(); }, [](TCampo& c, bool x) { c.SetUnico(x); });
// A property without a setter is read-only: the binary file never writes it (and ignores it when a file
// holds it). Give `Armazenada` when the binary file writes the property only in some states (texts are
// written when not empty, unless built with `mesmoVazio`), `Aceita` when not every value of its type is
// acceptable, and call SemXml() when the XML model file does not keep it. tests/test_propriedades.cpp
// sets every registered property of every class and checks that it survives saving and reopening the model
// in both formats.

#include "diagram/base.h"

#include <QColor>
#include <QString>
#include <functional>
#include <vector>

class TModelo;

// The types of published properties.
enum class TTipoPublicado {
    Inteiro,  // 32-bit integer
    Booleano, //
    Texto,    //
    Cor,      // a colour (the files store 0x00BBGGRR or a standard colour name)
    Estilos,  // a set of font styles (TFontStyles)
};

// One value of a published property; only the member of its type counts.
struct TValorPublicado {
    qint64 Inteiro = 0; // Inteiro; Booleano as 0 or 1; Estilos as the TFontStyles bits
    QString Texto;
    QColor Cor;

    static TValorPublicado DeInteiro(qint64 v) { return {v, {}, {}}; }
    static TValorPublicado DeLogico(bool v) { return {v ? 1 : 0, {}, {}}; }
    static TValorPublicado DeTexto(const QString& v) { return {0, v, {}}; }
    static TValorPublicado DeCor(const QColor& v) { return {0, {}, v}; }
    bool Logico() const { return Inteiro != 0; }
};

// One published property of objects of type Alvo (TBase for diagram objects, TModelo for the model).
template <class Alvo> struct TPropriedadePublicada {
    QString Nome;
    TTipoPublicado Tipo = TTipoPublicado::Inteiro;
    std::function<TValorPublicado(const Alvo&)> Leia;
    // Empty for a read-only property.
    std::function<void(Alvo&, const TValorPublicado&)> Escreva;
    // Whether a value of the right type is acceptable (a range); empty: every value of the type is.
    std::function<bool(const TValorPublicado&)> Aceita;
    // Whether the binary file writes the property for this object, which has this value; empty: always.
    std::function<bool(const Alvo&, const TValorPublicado&)> Armazenada;
    // Whether the XML model file keeps it.
    bool Xml = true;

    bool SomenteLeitura() const { return !Escreva; }
    bool Aceito(const TValorPublicado& v) const { return !Aceita || Aceita(v); }
    TPropriedadePublicada& SemXml() {
        Xml = false;
        return *this;
    }
    // A flag the binary file writes only when set (one newer than the files that lack it).
    TPropriedadePublicada& SoVerdadeiro() {
        Armazenada = [](const Alvo&, const TValorPublicado& v) { return v.Logico(); };
        return *this;
    }
};

using TPropriedadeDeObjeto = TPropriedadePublicada<TBase>;
using TPropriedadeDeModelo = TPropriedadePublicada<TModelo>;

// A kind of diagram object with its published properties, ancestors' first.
struct TClassePublicada {
    QString Nome; // the class name (ClassName())
    // A new, empty object of the class on the model, as a reader builds it before giving it its properties.
    std::function<TBase*(TModelo*)> Crie;
    std::vector<TPropriedadeDeObjeto> Propriedades;

    // The property of that name (letter case ignored unless `caso` says otherwise), or null.
    const TPropriedadeDeObjeto* Procure(const QString& nome,
                                        Qt::CaseSensitivity caso = Qt::CaseInsensitive) const;
};

namespace qx {

// Every kind of diagram object a model file may hold, and the one of that class name (null for any other).
const std::vector<TClassePublicada>& ClassesPublicadas();
const TClassePublicada* ClassePublicada(const QString& nomeDaClasse);
// The model's own published properties.
const std::vector<TPropriedadeDeModelo>& PropriedadesDoModelo();
const TPropriedadeDeModelo* PropriedadeDoModelo(const QString& nome,
                                                Qt::CaseSensitivity caso = Qt::CaseInsensitive);

// Values as text, the way the property sheets show and take them: integers in decimal, flags "True" and
// "False" (reading also takes the file forms "-1"/"0" and any letter case), colours by their standard name
// ("clWhite") or "$" and eight hexadecimal digits of 0x00BBGGRR, font styles "[fsBold,fsItalic]", texts as
// they are. ValorDoTexto is false (and leaves `valor` alone) for a text that is not of the type.
QString TextoDoValor(TTipoPublicado tipo, const TValorPublicado& valor);
bool ValorDoTexto(TTipoPublicado tipo, const QString& texto, TValorPublicado& valor);

// A property of an object or of the model by name (letter case ignored), as text. Leia is false when the
// object has no such property. Escreva is false, and nothing changes, when there is no such property, it is
// read-only, the text is not of its type or the value is not acceptable.
bool LeiaPropriedade(const TBase& objeto, const QString& nome, QString& texto);
bool EscrevaPropriedade(TBase& objeto, const QString& nome, const QString& texto);
bool LeiaPropriedade(const TModelo& modelo, const QString& nome, QString& texto);
bool EscrevaPropriedade(TModelo& modelo, const QString& nome, const QString& texto);

} // namespace qx
