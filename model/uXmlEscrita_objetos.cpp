// The children each kind of diagram object appends to its element in the model file, after the part every
// object writes.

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
bool Copiando(const TModelo* m) {
    return m && m->Copiando;
}
} // namespace

TXmlNo* TBaseEntidade::GeraXML(TXmlNo* pai) {
    TXmlNo* e = TBase::GeraXML(pai);
    TXmlNo* auto_ = e->NovoFilho(QStringLiteral("AutoRelacoes"));
    auto_->SetAtributo(QStringLiteral("AutoRelacionado"), qx::TextoLogico(FAutoRelacao != nullptr));
    if (FAutoRelacao) FAutoRelacao->GeraXML(auto_);
    return e;
}

TXmlNo* TEntidade::GeraXML(TXmlNo* pai) {
    TXmlNo* e = TBaseEntidade::GeraXML(pai);
    TXmlNo* esp = e->NovoFilho(QStringLiteral("Especializacoes"));
    esp->SetAtributo(QStringLiteral("ehEsp"), qx::TextoLogico(!FEspecializacoes.isEmpty()));
    if (!Copiando(FModelo)) {
        for (TEspecializacao* s : std::as_const(FEspecializacoes))
            s->GeraXML(esp);
    }
    return e;
}

TXmlNo* TEntidadeAssoss::GeraXML(TXmlNo* pai) {
    TXmlNo* e = TBaseEntidade::GeraXML(pai);
    if (FRelacao) FRelacao->GeraXML(e);
    return e;
}

TXmlNo* TBaseRelacao::GeraXML(TXmlNo* pai) {
    TXmlNo* e = TBase::GeraXML(pai);
    qx::EscrevaValor(e, QStringLiteral("SetaDirecao"), SetaDirecao());
    TXmlNo* ligacoes = e->NovoFilho(QStringLiteral("Ligacoes"));
    if (!(Copiando(FModelo) && ClassName() == QLatin1String("TRelacao"))) GeraXMLLigacoes(ligacoes);
    return e;
}

TXmlNo* TEspecializacao::GeraXML(TXmlNo* pai) {
    TXmlNo* e = TBase::GeraXML(pai);
    qx::EscrevaLogico(e, QStringLiteral("Parcial"), FParcial);
    GeraXMLLigacoes(e->NovoFilho(QStringLiteral("Ligacoes")));
    return e;
}

TXmlNo* TAtributo::GeraXML(TXmlNo* pai) {
    TXmlNo* e = TBase::GeraXML(pai);
    qx::EscrevaValor(e, QStringLiteral("MaxCard"), FMaxCard);
    qx::EscrevaValor(e, QStringLiteral("MinCard"), FMinCard);
    qx::EscrevaLogico(e, QStringLiteral("Composto"), Composto());
    qx::EscrevaLogico(e, QStringLiteral("Identificador"), FIdentificador);
    qx::EscrevaValor(e, QStringLiteral("Tipo"), FTipoDoValor);
    qx::EscrevaLogico(e, QStringLiteral("Multivalorado"), FMultivalorado);
    qx::EscrevaValor(e, QStringLiteral("Orientacao"), FOrientacao);
    qx::EscrevaLogico(e, QStringLiteral("TamAuto"), FTamAuto);
    qx::EscrevaValor(e, QStringLiteral("Desvio"), FDesvio);
    // Not in older files: readers keep the defaults when these are absent.
    qx::EscrevaValor(e, QStringLiteral("Complemento"), FComplemento);
    qx::EscrevaValor(e, QStringLiteral("QtdeMultivalorado"), FQtdeMultivalorado);
    if (FBarra && !FBarra->Atributos().isEmpty()) {
        TXmlNo* barra = e->NovoFilho(QStringLiteral("BarraDeAtributos"));
        for (TBase* sub : FBarra->Atributos())
            sub->GeraXML(barra);
    } else {
        qx::EscrevaValor(e, QStringLiteral("BarraID"), FBarra ? FBarra->OID() : 0);
    }
    GeraXMLLigacoes(e->NovoFilho(QStringLiteral("Ligacoes")));
    return e;
}

TXmlNo* TBaseTexto::GeraXML(TXmlNo* pai) {
    TXmlNo* e = TBase::GeraXML(pai);
    qx::EscrevaValor(e, QStringLiteral("Cor"), qx::CorParaTColor(FCor));
    qx::EscrevaLogico(e, QStringLiteral("TamAuto"), FTamAuto);
    qx::EscrevaValor(e, QStringLiteral("Tipo"), FTipo);
    qx::EscrevaValor(e, QStringLiteral("TextAlin"), FTextAlin);
    return e;
}

TXmlNo* TCardinalidade::GeraXML(TXmlNo* pai) {
    TXmlNo* e = TBaseTexto::GeraXML(pai);
    qx::EscrevaValor(e, QStringLiteral("Card"), FCardinalidade);
    qx::EscrevaLogico(e, QStringLiteral("Fixa"), FFixa);
    GeraXMLLigacoes(e->NovoFilho(QStringLiteral("Ligacoes")));
    return e;
}

TXmlNo* TTabela::GeraXML(TXmlNo* pai) {
    TXmlNo* e = TBase::GeraXML(pai);
    qx::EscrevaValor(e, QStringLiteral("Color"), qx::CorParaTColor(Color()));
    qx::EscrevaValor(e, QStringLiteral("Complemento"), FComplemento);
    qx::EscrevaValor(e, QStringLiteral("cOrdem"), FcOrdem);
    TXmlNo* campos = e->NovoFilho(QStringLiteral("Campos"));
    for (TCampo* campo : std::as_const(FCampos))
        campo->GeraXML(campos);
    return e;
}

TXmlNo* TCampo::GeraXML(TXmlNo* pai) {
    TXmlNo* e = TBase::GeraXML(pai);
    qx::EscrevaLogico(e, QStringLiteral("ApenasSeparador"), FApenasSeparador);
    if (FApenasSeparador) return e;
    qx::EscrevaLogico(e, QStringLiteral("IsKey"), FIsKey);
    qx::EscrevaLogico(e, QStringLiteral("IsFKey"), FIsFKey);
    qx::EscrevaValor(e, QStringLiteral("Tipo"), Tipo());
    const bool copiando = Copiando(FModelo);
    qx::EscrevaValor(e, QStringLiteral("TabOrigem"), copiando ? 0 : TabOrigem());
    qx::EscrevaValor(e, QStringLiteral("CampoOrigem"), copiando ? 0 : CampoOrigem());
    qx::EscrevaValor(e, QStringLiteral("Complemento"), FComplemento);
    qx::EscrevaValor(e, QStringLiteral("OnUpdate"), FddlOnUpdate);
    qx::EscrevaValor(e, QStringLiteral("OnDelete"), FddlOnDelete);
    // Not in older files: readers keep the default when it is absent.
    qx::EscrevaValor(e, QStringLiteral("Precisao"), FPrecisao);
    // Only when set: a model that uses neither keeps the bytes of older files.
    if (FUnico) qx::EscrevaLogico(e, QStringLiteral("Unico"), true);
    if (FObrigatorio) qx::EscrevaLogico(e, QStringLiteral("Obrigatorio"), true);
    return e;
}
