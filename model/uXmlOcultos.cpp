// The hidden attributes' fragment of the XML model file ("AtributosOcultos"): each entry an
// "AtributoOculto" element with its position, cardinality, identifier flag, type and, when composite, its
// parts.

#include "diagram/att.h"

#include "model/uXml.h"
#include "model/uXmlModelo.h"

namespace {

// LeiaElemento fills one of these completely before NovoFilho or NovoAtributo is called, so a
// malformed element creates no attribute of its own. Atributos is borrowed from the XML tree, so
// the tree must stay alive while it is used.
struct TElementoOculto {
    QString Nome;
    QPoint LeftTop;
    // An element without MaxCard keeps this pair even if it has a MinCard, which is looked at only
    // when MaxCard is there.
    TCardPar Card{1, 1};
    bool Identificador = false;
    QString Tipo;
    const TXmlNo* Atributos = nullptr; // set only when the entry is composite
};

// A null node, an absent attribute and text that is not an integer all give false. A failed
// conversion also leaves 0 in valor, so callers must not use it after false.
bool LeiaInteiro(const TXmlNo* no, const QString& atributo, int& valor) {
    if (!no || !no->TemAtributo(atributo)) return false;
    bool ok = false;
    valor = no->Atributo(atributo).toInt(&ok);
    return ok;
}

// Takes null so that the result of Filho can be passed straight in. Only the attribute's presence
// is tested: an empty Valor is accepted.
bool LeiaValor(const TXmlNo* no, QString& valor) {
    if (!no || !no->TemAtributo(QStringLiteral("Valor"))) return false;
    valor = no->Atributo(QStringLiteral("Valor"));
    return true;
}

// Everything an element says, checked before anything is created from it.
bool LeiaElemento(const TXmlNo* el, TElementoOculto& d) {
    if (!el->TemAtributo(QStringLiteral("Nome"))) return false;
    d.Nome = el->Atributo(QStringLiteral("Nome"));
    const TXmlNo* leftTop = el->Filho(QStringLiteral("LeftTop"));
    int x = 0, y = 0;
    if (!LeiaInteiro(leftTop, QStringLiteral("X"), x) || !LeiaInteiro(leftTop, QStringLiteral("Y"), y))
        return false;
    d.LeftTop = QPoint(x, y);
    // The cardinality is optional as a whole, but once MaxCard is present a missing or unreadable
    // MinCard rejects the element.
    if (const TXmlNo* maxCard = el->Filho(QStringLiteral("MaxCard"))) {
        if (!LeiaInteiro(maxCard, QStringLiteral("Valor"), d.Card.Max)) return false;
        if (!LeiaInteiro(el->Filho(QStringLiteral("MinCard")), QStringLiteral("Valor"), d.Card.Min))
            return false;
    }
    QString texto;
    if (!LeiaValor(el->Filho(QStringLiteral("Identificador")), texto) ||
        !qx::LeiaLogico(texto, d.Identificador))
        return false;
    if (!LeiaValor(el->Filho(QStringLiteral("Tipo")), d.Tipo)) return false;
    bool composto = false;
    if (!LeiaValor(el->Filho(QStringLiteral("Composto")), texto) || !qx::LeiaLogico(texto, composto))
        return false;
    // An Atributos element beside a false Composto is ignored, while a true Composto without one
    // is an error.
    if (composto) {
        d.Atributos = el->Filho(QStringLiteral("Atributos"));
        if (!d.Atributos) return false;
    }
    return true;
}

// Writes one attribute and, by recursion, its parts. The parameter nivel is the depth of this
// attribute, so each step down passes nivel + 1.
void GeraElemento(const TAtributoOculto* at, TXmlNo* pai, int nivel) {
    TXmlNo* el = pai->NovoFilho(QStringLiteral("AtributoOculto"));
    el->SetAtributo(QStringLiteral("Nome"), at->Nome());
    TXmlNo* leftTop = el->NovoFilho(QStringLiteral("LeftTop"));
    leftTop->SetAtributo(QStringLiteral("X"), QString::number(at->LeftTop().x()));
    leftTop->SetAtributo(QStringLiteral("Y"), QString::number(at->LeftTop().y()));
    el->NovoFilho(QStringLiteral("MaxCard"))
        ->SetAtributo(QStringLiteral("Valor"), QString::number(at->MaxCard()));
    el->NovoFilho(QStringLiteral("MinCard"))
        ->SetAtributo(QStringLiteral("Valor"), QString::number(at->MinCard()));
    // Trees never reach the limit; should one, the element still says truthfully what it holds.
    const bool composto = at->Composto() && nivel + 1 < TConjPAtt::ProfundidadeMaxima;
    el->NovoFilho(QStringLiteral("Composto"))
        ->SetAtributo(QStringLiteral("Valor"), qx::TextoLogico(composto));
    el->NovoFilho(QStringLiteral("Identificador"))
        ->SetAtributo(QStringLiteral("Valor"), qx::TextoLogico(at->Identificador()));
    el->NovoFilho(QStringLiteral("Tipo"))->SetAtributo(QStringLiteral("Valor"), at->Tipo());
    // The same flag decides both the Composto text and this exit, so LeiaElemento, which demands
    // Atributos for a composite, can read back an element cut at the depth limit.
    if (!composto) return;
    TXmlNo* atributos = el->NovoFilho(QStringLiteral("Atributos"));
    for (const TAtributoOculto* filho : at->Filhos())
        GeraElemento(filho, atributos, nivel + 1);
}

} // namespace

namespace qx {

// Depth starts at the attribute's own level, not 0, so the limit counts from the top of its tree.
// The new element is the last child of pai, hence the index.
TXmlNo* GeraXMLOculto(const TAtributoOculto& at, TXmlNo* pai) {
    if (!pai) return nullptr;
    GeraElemento(&at, pai, at.Nivel());
    return pai->FilhoN(pai->NumFilhos() - 1);
}

// The recursion is bounded: NovoFilho refuses to go deeper than the limit.
bool LeiaXMLOculto(TAtributoOculto& at, const TXmlNo* no) {
    if (!no) return false;
    for (const TXmlNo* el : no->Filhos()) {
        // A fresh holder for each element keeps one entry's cardinality or Atributos from leaking
        // into the next.
        TElementoOculto d;
        if (!LeiaElemento(el, d)) return false;
        TAtributoOculto* filho = at.NovoFilho(d.Nome, d.Tipo, d.LeftTop, d.Identificador, d.Card);
        if (!filho) return false;
        // The parts hang from filho, so it has to exist before they are read. On false, whatever
        // was already created stays in the tree, and the caller has to deal with it.
        if (d.Atributos && !LeiaXMLOculto(*filho, d.Atributos)) return false;
    }
    return true;
}

void GeraXMLOcultos(const TConjPAtt& conjunto, TXmlNo* no) {
    if (!no) return;
    for (const TAtributoOculto* at : conjunto.AtributosOcultos())
        GeraElemento(at, no, 0);
}

// Stops at the first bad entry; the attributes read before it remain in conjunto.
bool LeiaXMLOcultos(TConjPAtt& conjunto, const TXmlNo* no) {
    if (!no) return false;
    for (const TXmlNo* el : no->Filhos()) {
        TElementoOculto d;
        if (!LeiaElemento(el, d)) return false;
        TAtributoOculto* at = conjunto.NovoAtributo(d.Nome, d.Tipo, d.LeftTop, d.Identificador, d.Card);
        if (d.Atributos && !LeiaXMLOculto(*at, d.Atributos)) return false;
    }
    return true;
}

} // namespace qx
