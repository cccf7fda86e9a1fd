#include "diagram/ligacao.h"

#include "diagram/base.h"
#include "model/mer.h"

TLigacao::TLigacao(TModelo* modelo) : FModelo(modelo) {
    if (FModelo) FModelo->FTodasLigacoes.insert(this);
}

TLigacao::~TLigacao() {
    if (FModelo) FModelo->FTodasLigacoes.erase(this);
}

TBase* TLigacao::Outra(const TBase* objeto) const {
    if (objeto == FE1) return FE2;
    if (objeto == FE2) return FE1;
    return nullptr;
}

void TLigacao::SetAtualizando(bool v) {
    FAtualizando = v;
}

bool TLigacao::Generate(TBase* e1, TBase* e2) {
    FE1 = e1;
    FE2 = e2;
    Pai = e1;
    Ponta = e2;
    return Ative();
}

bool TLigacao::Ative() {
    return FE1 && FE2;
}
