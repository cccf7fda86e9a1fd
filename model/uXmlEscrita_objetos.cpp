// The element each kind of diagram object writes into the model file: the part every object writes
// (uXmlEscrita.cpp), then the kind's own children, each kind after those of its ancestors.

#include "diagram/atributo.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uXml.h"
#include "model/uXmlModelo.h"

namespace {

// Turns a diagram object of whatever kind into an XML element under a given parent. GeraXML picks
// the function for the object's dynamic type; that function has the shared part written first,
// directly or through its base kind's function, then appends its own children. Objects held inside
// others, such as fields, specializations or sub-attributes, go back through GeraXML, so the tree
// grows by recursion. While the model's Copiando flag is on, some references to other objects are
// left out or zeroed; an object without a model counts as not copying.
bool Copiando(const TBase& b) {
    return b.Modelo() && b.Modelo()->Copiando;
}

TXmlNo* DeBaseEntidade(TBaseEntidade& b, TXmlNo* pai) {
    TXmlNo* e = qx::GeraXMLDaBase(b, pai);
    TXmlNo* auto_ = e->NovoFilho(QStringLiteral("AutoRelacoes"));
    // The flag is written in both cases: the reader decides by it, and looks for the nested
    // element only when it is true.
    auto_->SetAtributo(QStringLiteral("AutoRelacionado"), qx::TextoLogico(b.AutoRelacao() != nullptr));
    if (b.AutoRelacao()) qx::GeraXML(*b.AutoRelacao(), auto_);
    return e;
}

TXmlNo* DeEntidade(TEntidade& b, TXmlNo* pai) {
    TXmlNo* e = DeBaseEntidade(b, pai);
    TXmlNo* esp = e->NovoFilho(QStringLiteral("Especializacoes"));
    // While copying, the flag can be true with no specialization inside. The reader does not
    // stumble on it, since pasting returns before specializations are read.
    esp->SetAtributo(QStringLiteral("ehEsp"), qx::TextoLogico(!b.Especializacoes().isEmpty()));
    if (!Copiando(b)) {
        for (TEspecializacao* s : b.Especializacoes())
            qx::GeraXML(*s, esp);
    }
    return e;
}

TXmlNo* DeEntidadeAssoss(TEntidadeAssoss& b, TXmlNo* pai) {
    TXmlNo* e = DeBaseEntidade(b, pai);
    // The relationship's element goes straight under the entity's, with no wrapper around it.
    if (b.Relacao()) qx::GeraXML(*b.Relacao(), e);
    return e;
}

TXmlNo* DeBaseRelacao(TBaseRelacao& b, TXmlNo* pai) {
    TXmlNo* e = qx::GeraXMLDaBase(b, pai);
    qx::EscrevaValor(e, QStringLiteral("SetaDirecao"), b.SetaDirecao());
    TXmlNo* ligacoes = e->NovoFilho(QStringLiteral("Ligacoes"));
    // The test is on the exact class name, so other kinds of TBaseRelacao keep their links while
    // copying. For a TRelacao the "Ligacoes" element is still written, but empty.
    if (!(Copiando(b) && b.ClassName() == QLatin1String("TRelacao"))) qx::GeraXMLLigacoes(b, ligacoes);
    return e;
}

TXmlNo* DeEspecializacao(TEspecializacao& b, TXmlNo* pai) {
    TXmlNo* e = qx::GeraXMLDaBase(b, pai);
    qx::EscrevaLogico(e, QStringLiteral("Parcial"), b.Parcial());
    qx::GeraXMLLigacoes(b, e->NovoFilho(QStringLiteral("Ligacoes")));
    return e;
}

TXmlNo* DeAtributo(TAtributo& b, TXmlNo* pai) {
    TXmlNo* e = qx::GeraXMLDaBase(b, pai);
    qx::EscrevaValor(e, QStringLiteral("MaxCard"), b.MaxCard());
    qx::EscrevaValor(e, QStringLiteral("MinCard"), b.MinCard());
    qx::EscrevaLogico(e, QStringLiteral("Composto"), b.Composto());
    qx::EscrevaLogico(e, QStringLiteral("Identificador"), b.Identificador());
    qx::EscrevaValor(e, QStringLiteral("Tipo"), b.TipoDoValor());
    qx::EscrevaLogico(e, QStringLiteral("Multivalorado"), b.Multivalorado());
    qx::EscrevaValor(e, QStringLiteral("Orientacao"), b.ForcaOrientacao());
    qx::EscrevaLogico(e, QStringLiteral("TamAuto"), b.TamAuto());
    qx::EscrevaValor(e, QStringLiteral("Desvio"), b.Desvio());
    // Not in older files: readers keep the defaults when these are absent.
    qx::EscrevaValor(e, QStringLiteral("Complemento"), b.Complemento());
    qx::EscrevaValor(e, QStringLiteral("QtdeMultivalorado"), b.QtdeMultivalorado());
    TBarraDeAtributos* barra = b.Barra();
    // A bar with sub-attributes is written as their container, without its own identifier; the
    // reader recovers that from the Destino_ID of the first sub-attribute's link. An empty bar is
    // written as its identifier, and no bar as 0, which the reader takes as no identifier given.
    if (barra && !barra->Atributos().isEmpty()) {
        TXmlNo* elemento = e->NovoFilho(QStringLiteral("BarraDeAtributos"));
        for (TBase* sub : barra->Atributos())
            qx::GeraXML(*sub, elemento);
    } else {
        qx::EscrevaValor(e, QStringLiteral("BarraID"), barra ? barra->OID() : 0);
    }
    qx::GeraXMLLigacoes(b, e->NovoFilho(QStringLiteral("Ligacoes")));
    return e;
}

TXmlNo* DeBaseTexto(TBaseTexto& b, TXmlNo* pai) {
    TXmlNo* e = qx::GeraXMLDaBase(b, pai);
    qx::EscrevaValor(e, QStringLiteral("Cor"), qx::CorParaTColor(b.Cor()));
    qx::EscrevaLogico(e, QStringLiteral("TamAuto"), b.TamAuto());
    qx::EscrevaValor(e, QStringLiteral("Tipo"), b.Tipo());
    qx::EscrevaValor(e, QStringLiteral("TextAlin"), b.TextAlin());
    return e;
}

TXmlNo* DeCardinalidade(TCardinalidade& b, TXmlNo* pai) {
    TXmlNo* e = DeBaseTexto(b, pai);
    // Written as a number by qx::Numero; the reader turns it back with CardinalidadeDoNumero.
    qx::EscrevaValor(e, QStringLiteral("Card"), qx::Numero(b.Cardinalidade()));
    qx::EscrevaLogico(e, QStringLiteral("Fixa"), b.Fixa());
    qx::GeraXMLLigacoes(b, e->NovoFilho(QStringLiteral("Ligacoes")));
    return e;
}

TXmlNo* DeTabela(TTabela& b, TXmlNo* pai) {
    TXmlNo* e = qx::GeraXMLDaBase(b, pai);
    qx::EscrevaValor(e, QStringLiteral("Color"), qx::CorParaTColor(b.Color()));
    qx::EscrevaValor(e, QStringLiteral("Complemento"), b.Complemento());
    qx::EscrevaValor(e, QStringLiteral("cOrdem"), b.cOrdem());
    TXmlNo* campos = e->NovoFilho(QStringLiteral("Campos"));
    // The order of the elements is the order of the fields: the reader adds them to the table as
    // they come.
    for (TCampo* campo : b.Campos())
        qx::GeraXML(*campo, campos);
    return e;
}

TXmlNo* DeCampo(TCampo& b, TXmlNo* pai) {
    TXmlNo* e = qx::GeraXMLDaBase(b, pai);
    qx::EscrevaLogico(e, QStringLiteral("ApenasSeparador"), b.ApenasSeparador());
    // A separator ends here, with the shared part and this flag. The reader likewise skips the
    // key, type and origin values for it.
    if (b.ApenasSeparador()) return e;
    qx::EscrevaLogico(e, QStringLiteral("IsKey"), b.IsKey());
    qx::EscrevaLogico(e, QStringLiteral("IsFKey"), b.IsFKey());
    qx::EscrevaValor(e, QStringLiteral("Tipo"), b.Tipo());
    // The origins are identifiers of objects in this model and would mean nothing in another, so a
    // copy carries 0; the reader ignores both when pasting.
    const bool copiando = Copiando(b);
    qx::EscrevaValor(e, QStringLiteral("TabOrigem"), copiando ? 0 : b.TabOrigem());
    qx::EscrevaValor(e, QStringLiteral("CampoOrigem"), copiando ? 0 : b.CampoOrigem());
    qx::EscrevaValor(e, QStringLiteral("Complemento"), b.Complemento());
    qx::EscrevaValor(e, QStringLiteral("OnUpdate"), b.ddlOnUpdate());
    qx::EscrevaValor(e, QStringLiteral("OnDelete"), b.ddlOnDelete());
    // Not in older files: readers keep the default when it is absent.
    qx::EscrevaValor(e, QStringLiteral("Precisao"), b.Precisao());
    // Only when set: a model that uses neither keeps the bytes of older files.
    if (b.Unico()) qx::EscrevaLogico(e, QStringLiteral("Unico"), true);
    if (b.Obrigatorio()) qx::EscrevaLogico(e, QStringLiteral("Obrigatorio"), true);
    return e;
}

} // namespace

namespace qx {

// The order of the tests matters: a derived kind must come before its base. With TBaseEntidade
// tested first, a TEntidade would match it and lose its "Especializacoes"; with TBaseTexto first,
// a TCardinalidade would lose its "Card", "Fixa" and links.
TXmlNo* GeraXML(TBase& objeto, TXmlNo* pai) {
    if (auto* b = dynamic_cast<TEntidade*>(&objeto)) return DeEntidade(*b, pai);
    if (auto* b = dynamic_cast<TEntidadeAssoss*>(&objeto)) return DeEntidadeAssoss(*b, pai);
    if (auto* b = dynamic_cast<TBaseEntidade*>(&objeto)) return DeBaseEntidade(*b, pai);
    if (auto* b = dynamic_cast<TBaseRelacao*>(&objeto)) return DeBaseRelacao(*b, pai);
    if (auto* b = dynamic_cast<TEspecializacao*>(&objeto)) return DeEspecializacao(*b, pai);
    if (auto* b = dynamic_cast<TAtributo*>(&objeto)) return DeAtributo(*b, pai);
    if (auto* b = dynamic_cast<TCardinalidade*>(&objeto)) return DeCardinalidade(*b, pai);
    if (auto* b = dynamic_cast<TBaseTexto*>(&objeto)) return DeBaseTexto(*b, pai);
    if (auto* b = dynamic_cast<TTabela*>(&objeto)) return DeTabela(*b, pai);
    if (auto* b = dynamic_cast<TCampo*>(&objeto)) return DeCampo(*b, pai);
    // An object of a kind not tested above gets the shared part alone, with no error.
    return GeraXMLDaBase(objeto, pai);
}

} // namespace qx
