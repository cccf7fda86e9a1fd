#include "diagram/att.h"

namespace qx {
int ConvCard(int minCard, int maxCard) {
    if (minCard != 0) return maxCard < 2 ? 1 : 3;
    return maxCard < 2 ? 2 : 4;
}
} // namespace qx

TAtributoOculto::TAtributoOculto(TConjPAtt* conj, TAtributoOculto* pai) : FPai(pai), ConjPai(conj) {}

TAtributoOculto::~TAtributoOculto() {
    destruindo = true;
    if (FPai && !FPai->destruindo) FPai->FFilhos.removeOne(this);
    if (!FPai && ConjPai && !ConjPai->destruindo) ConjPai->FAtributosOcultos.removeOne(this);
    const QList<TAtributoOculto*> filhos = FFilhos;
    FFilhos.clear();
    qDeleteAll(filhos);
}

void TAtributoOculto::SetMaxCard(int v) {
    if (v < 1 || v > 21) return;
    FMaxCard = v;
}

void TAtributoOculto::SetMinCard(int v) {
    if (v < 0 || v > 1) return;
    FMinCard = v;
}

int TAtributoOculto::Cardinalidade() const {
    return qx::ConvCard(FMinCard, FMaxCard);
}

void TAtributoOculto::SetCardinalidade(int codigo) {
    if (codigo < 1 || codigo > 4) return;
    SetMaxCard(codigo <= 2 ? 1 : 21);
    SetMinCard(codigo == 1 || codigo == 3 ? 1 : 0);
}

QString TAtributoOculto::CardStr() const {
    if (FMaxCard == 0) return QString();
    const QString maximo = FMaxCard <= 20 ? QString::number(FMaxCard) : QStringLiteral("n");
    return QStringLiteral("(%1,%2)").arg(FMinCard).arg(maximo);
}

TAtributoOculto* TAtributoOculto::NovoFilho(const QString& nome, const QString& tipo, const QPoint& leftTop,
                                            bool identificador, TCardPar card) {
    auto* filho = new TAtributoOculto(ConjPai, this);
    filho->FLeftTop = leftTop;
    filho->FIdentificador = identificador;
    filho->SetMaxCard(card.Max);
    filho->SetMinCard(card.Min);
    filho->FNome = nome;
    filho->FTipo = tipo;
    FFilhos.append(filho);
    return filho;
}

TAtributoOculto* TAtributoOculto::GetFilho(int indice) const {
    return indice >= 0 && indice < FFilhos.size() ? FFilhos[indice] : nullptr;
}

TConjPAtt::~TConjPAtt() {
    destruindo = true;
    const QList<TAtributoOculto*> lista = FAtributosOcultos;
    FAtributosOcultos.clear();
    qDeleteAll(lista);
}

TAtributoOculto* TConjPAtt::NovoAtributo(const QString& nome, const QString& tipo, const QPoint& leftTop,
                                         bool identificador, TCardPar card) {
    auto* item = new TAtributoOculto(this, nullptr);
    item->FLeftTop = leftTop;
    item->FIdentificador = identificador;
    item->SetMaxCard(card.Max);
    item->SetMinCard(card.Min);
    item->FNome = nome;
    item->FTipo = tipo;
    FAtributosOcultos.append(item);
    return item;
}
