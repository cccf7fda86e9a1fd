#pragma once

#include <QtGlobal>

class TModelo;
class TBase;

// A link between two diagram objects. It belongs to the model; `Pai` is the object that created it and
// `Ponta` the object it points to, while routing may swap `E1` and `E2`.
class TLigacao {
public:
    explicit TLigacao(TModelo* modelo);
    virtual ~TLigacao();
    TLigacao(const TLigacao&) = delete;
    TLigacao& operator=(const TLigacao&) = delete;

    TModelo* Modelo() const { return FModelo; }
    TBase* E1() const { return FE1; }
    TBase* E2() const { return FE2; }
    void SetE1(TBase* v) { FE1 = v; }
    void SetE2(TBase* v) { FE2 = v; }
    // The end that is not `objeto` (null when `objeto` is neither end).
    TBase* Outra(const TBase* objeto) const;
    bool BasePertence(const TBase* objeto) const { return objeto && (objeto == FE1 || objeto == FE2); }

    bool Atualizando() const { return FAtualizando; }
    virtual void SetAtualizando(bool v);

    // Joins e1 (the owner, `Pai`) to e2 (`Ponta`) and routes the link.
    bool Generate(TBase* e1, TBase* e2);
    virtual bool Ative();

    TBase* Pai = nullptr;
    TBase* Ponta = nullptr;

protected:
    TModelo* FModelo;
    TBase* FE1 = nullptr;
    TBase* FE2 = nullptr;
    bool FAtualizando = false;
};
