#pragma once

// The properties of the model and of each kind of diagram object in the binary model file: their order,
// which of them are written, how a value read back is checked and which setter receives it, built from the
// published properties (model/uPropriedades.h) and the ones every control carries. Used by
// model/uBinario.cpp; the colour conversions also by the published properties' text form.

#include "diagram/base.h"
#include "model/uFluxo.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TModelo;

namespace qx::binario {

// What a property's value must be when read back.
enum class TTipoPropriedade {
    Inteiro,  // any integer type, within 32 bits
    Booleano, // vaTrue or vaFalse
    Texto,    // any of the four text types
    Cor,      // an integer or a known colour name
    Cursor,   // an integer or a known cursor name
    Estilos,  // a set of font style names
    Ident,    // an identifier
    Conjunto, // any set
    Qualquer, // anything (control properties without meaning here)
};

// One property of one class. `Grave` writes the whole record (name and value) or nothing; a property
// without it is only accepted on reading. `Atribua` receives a value that passed the checks; a property
// without it is read and ignored. `Valide` adds a check beyond the type (a range). A `Prefixo` property
// stands for every dotted name that starts with its name ("Margins." covers "Margins.Left").
template <class Alvo> struct TPropriedade {
    QString Nome;
    TTipoPropriedade Tipo = TTipoPropriedade::Qualquer;
    std::function<void(Alvo&, TEscritorFluxo&)> Grave;
    std::function<void(Alvo&, const TValorFluxo&)> Atribua;
    std::function<bool(const TValorFluxo&)> Valide;
    bool Prefixo = false;
};

using TPropriedadeObjeto = TPropriedade<TBase>;
using TPropriedadeModelo = TPropriedade<TModelo>;

// A kind of diagram object the file may hold.
struct TClasseBinaria {
    QString Nome;
    std::function<TBase*(TModelo*)> Crie;
    std::vector<TPropriedadeObjeto> Propriedades; // stream order, ancestors first

    const TPropriedadeObjeto* Procure(const QString& nome) const;
    // Builds the lookup of Procure once the properties are final.
    void Indexe();

    QHash<QString, size_t> Exatas = {}; // first property of each plain name
    std::vector<size_t> Prefixos = {};  // the prefix properties, in stream order
};

// The class of that name, or null when it is not one of ours.
const TClasseBinaria* Classe(const QString& nome);
// The root's properties, in stream order (the template is apart: see uBinario.cpp).
const std::vector<TPropriedadeModelo>& PropriedadesDoModelo();
const TPropriedadeModelo* ProcureDoModelo(const QString& nome);

// Whether a value read from a stream is acceptable for a property of that type.
bool ValorAceito(TTipoPropriedade tipo, const TValorFluxo& valor);

// Cursors between the numbers files store and Qt's shapes; the number a value that passed ValorAceito(Cursor)
// stands for.
int NumeroDoCursor(Qt::CursorShape forma);
Qt::CursorShape FormaDoCursor(int numero);
int CursorDoValor(const TValorFluxo& valor);
// Font styles as the members of a set, and back.
QStringList MembrosDeEstilo(TFontStyles s);
TFontStyles EstilosDoValor(const TValorFluxo& valor);
// A font's character height in pixels, and its records Font.Charset to Font.Style.
int PixelsDaFonte(const QFont& fonte);
void GraveFonte(TEscritorFluxo& w, const QFont& fonte, const QColor& cor);

// Colours between the 32-bit values files store and QColor (see uBinario_valores.cpp).
qint64 TColorDe(const QColor& cor);
std::optional<QColor> CorDoTColor(qint64 valor);
// The colour of a value that passed ValorAceito(Cor).
QColor CorDoValor(const TValorFluxo& valor);

} // namespace qx::binario
