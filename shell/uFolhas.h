#pragma once

// The property sheets: for the object the inspector shows, or for the model when nothing is selected, the
// rows in order with their property key, caption, help code, kind, value and drop-down items. A sheet is
// built from the object alone, reading every value through the property registry (model/uPropriedades.h),
// and an edit is applied through it; no widget is involved.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TBase;
class TModelo;

// The kind of an inspector row.
enum class TKind {
    tpNulo,         // empty, hidden
    tpTitulo,       // a section title across the row; not editable
    tpTexto,        // one-line text
    tpNumero,       // one-line text of digits only
    tpCor,          // colour box
    tpMenu,         // drop-down list of the value table
    tpMenuReadOnly, // the same, disabled
    tpReadOnly,     // text shown in red, not editable
    tpEditor,       // text edited in a separate multi-line editor
    tpEdtLstDrop,   // text with a drop-down of suggestions; free text allowed
};

// One entry of a row's value table: the text shown and the value it stands for (an integer or a text).
struct TComboItem {
    QString Texto;
    QVariant Valor;
    bool operator==(const TComboItem&) const = default;
};

// One row of a sheet.
struct TLinhaDaFolha {
    QString Proprit; // property key; empty for titles
    QString Caption;
    QString CodAjuda; // quick-help code; empty for none
    TKind Tipo = TKind::tpNulo;
    QString Valor; // the text shown (for a menu, the text of the item whose value is the property's)
    QList<TComboItem> Itens;
    // The items are built only when the inspected object changed; while the same object stays inspected
    // the row keeps the ones it has.
    bool ItensSoQuandoMudou = false;
};

struct TFolha {
    QList<TLinhaDaFolha> Linhas;
    // The row that receives the keys typed on the drawing area, -1 for none.
    int LinhaDasTeclas = -1;
};

// What a sheet reads besides its object: the data type names of the configuration.
struct TContextoDaFolha {
    QStringList TiposDeDados;
};

namespace qx {

// The sheet of a diagram object.
TFolha FolhaDoObjeto(TBase& objeto, const TContextoDaFolha& contexto);
// The model's own sheet (no selection).
TFolha FolhaDoModelo(const TModelo& modelo);

// The text of the first item whose value equals `valor` compared as values (21 equals "21"), or empty.
QString TextoDoItem(const QList<TComboItem>& itens, const QString& valor);
// The Yes/No items: "Sim" (value "True") and "Não" (value "False").
QList<TComboItem> ItensSimNao();
// The colour notation of the sheets: a standard colour by its name ("clWhite"), any other as "$" and the
// eight hexadecimal digits of its 0x00BBGGRR value; null when the text is neither.
QString TextoDaCor(const QColor& cor);
bool CorDoTexto(const QString& texto, QColor& cor);

// Sets the property named `chave` (letter case ignored) on the object, or on the model when `objeto` is
// null, from its text; false, and nothing changed, when the object has no such property, it is read-only,
// or the text is not a value it takes.
bool AtribuaValor(TModelo& modelo, TBase* objeto, const QString& chave, const QString& valor);

} // namespace qx
