#pragma once

#include "diagram/codigos.h"
#include "diagram/controle.h"

#include <QList>
#include <QString>
#include <functional>
#include <unordered_set>

class TBase;
class TLigacao;
class TModelo;

// The notices diagram objects post (deferred) or send (immediate) to their model.
namespace qx {
constexpr unsigned MSG_CLIQUE_BASE = 0xB261;
constexpr unsigned MSG_BASE_MOVIDA = 0xB262;
constexpr unsigned MSG_SELECAO = 0xB264;
constexpr unsigned MSG_LIGATABELA = 0xB265;
constexpr unsigned MSG_ORDEM_TABELA = 0xB266;
} // namespace qx
class TDonoDosObjetos;

// What a diagram object needs of the model it is drawn on: the drawing surface with its notices, marking
// the model changed, reporting errors, the selection, looking objects up, the registry of objects, names
// and links, and whether the model is being read or destroyed. The model container (model/mer.h)
// implements it; diagram objects see their model only through it.
class TDonoDosObjetos : public TSuperficie {
public:
    // `modelo`: the model container this is (null for an owner that is not one).
    explicit TDonoDosObjetos(TModelo* modelo) : FModeloDono(modelo) {}
    TModelo* Modelo() const { return FModeloDono; }

    // Change mark and reports (kind 0 an error, any other value a warning).
    virtual void SetMudou(bool v) = 0;
    virtual void Erro(TBase* base, const QString& msg, int erroTipo) = 0;

    // Loading states: while objects are rebuilt from a stream (staLoading) or a file or pasted content is
    // read (DisableSelecao), setters skip their side effects.
    bool staLoading() const { return FstaLoading; }
    bool DisableSelecao() const { return FDisableSelecao; }
    bool ModeloCarregando() const { return FstaLoading || FDisableSelecao; }
    bool EmDestruicao() const { return FDestruindo; }

    // The selection: the primary object and the others marked with it.
    virtual TBase* Selecionado() const = 0;
    virtual void SetSelecionado(TBase* x) = 0;
    virtual const QList<TBase*>& MultSelecao() const = 0;
    virtual void AlterneSelecao(TBase* x) = 0;
    virtual void LimpeMultSelecao() = 0;
    virtual void EveryHideShowSelection(TBase* exceto, bool hs) = 0;
    virtual void EndOperation() = 0;

    // Objects by identifier, in creation order, and free names and identifiers.
    virtual TBase* FindByID(int oid) const = 0;
    virtual QList<TBase*> Objetos() const = 0;
    virtual int QtdObjetos() const = 0;
    virtual QString GeraNome(const QString& stem) const = 0;
    virtual int getNextId() = 0;
    // The current tool (an associative entity sends the clicks of some tools to its inner relationship).
    virtual TFerramenta Ferramenta() const = 0;
    // Every live link of the model.
    virtual const std::unordered_set<TLigacao*>& Ligacoes() const = 0;

    // Raised when the mouse moves over an object.
    std::function<void(TBase*)> onBaseMouseMove;
    // Conversion state the parts of an attribute read: every suggestion is being accepted; a multivalued
    // attribute with maximum n was met (the conversion warns once about the assumed number of fields).
    bool YesToAll = false;
    bool AvisoMultivalorado = false;

protected:
    // Kept by every object as it comes, goes and changes identifier or name, and by every link.
    virtual void RegistreObjeto(TBase* objeto) = 0;
    virtual void DesregistreObjeto(TBase* objeto) = 0;
    virtual void IndexeOID(TBase* objeto, int antigo, int novo) = 0;
    virtual void IndexeNome(const QString& antigo, const QString& novo) = 0;
    virtual void RegistreLigacao(TLigacao* ligacao) = 0;
    virtual void DesregistreLigacao(TLigacao* ligacao) = 0;

    bool FstaLoading = false;
    bool FDisableSelecao = false;
    bool FDestruindo = false;

private:
    friend class TBase;
    friend class TLigacao;
    TModelo* FModeloDono;
};
