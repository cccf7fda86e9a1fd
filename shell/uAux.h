#pragma once

#include <QString>
#include <memory>
#include <vector>

class TControle;

// One entry of a general list: a display text, two numbers chosen by whoever fills the list, and the object
// the entry stands for (not owned).
class TGeralItem {
public:
    TGeralItem(const QString& texto, int tag, int index, TControle* referencia)
        : FTexto(texto), Findex(index), FTag(tag), FReferencia(referencia) {}

    QString Texto() const { return FTexto; }
    void SetTexto(const QString& v) { FTexto = v; }
    int Index() const { return Findex; }
    void SetIndex(int v) { Findex = v; }
    int Tag() const { return FTag; }
    void SetTag(int v) { FTag = v; }
    TControle* Referencia() const { return FReferencia; }
    void SetReferencia(TControle* v) { FReferencia = v; }

private:
    QString FTexto;
    int Findex;
    int FTag;
    TControle* FReferencia;
};

// An owning list of TGeralItem, filled for menus, drop-downs and the dictionary, with a sort by text.
class TGeralList {
public:
    TGeralList() = default;
    TGeralList(const TGeralList&) = delete;
    TGeralList& operator=(const TGeralList&) = delete;

    const std::vector<std::unique_ptr<TGeralItem>>& Lista() const { return FLista; }
    int Count() const { return static_cast<int>(FLista.size()); }
    void Clear() { FLista.clear(); }

    TGeralItem* Add(const QString& lTexto, int lTag, int lIndex, TControle* aRef);
    // Null outside the list.
    TGeralItem* getItem(int i) const;
    // First item whose Index equals `index`, or null.
    TGeralItem* FindByIndex(int index) const;
    // Selection sort by text, comparing 16-bit code units; equal texts keep their order only when no
    // exchange moves them.
    void Ordene();

private:
    std::vector<std::unique_ptr<TGeralItem>> FLista;
};

namespace qx {

// Number of lines of a text whose lines are separated by CR LF, CR alone or LF alone.
int ContaLinhas(const QString& texto);

// Display name of a diagram object class; empty for any class without one.
QString NomeDeClasse(const QString& className);

// SQL text of a referential action code.
QString TextoAcaoReferencial(int acao);

// A name shown as a menu item or tab caption as it is: every "&" doubled, so none becomes an access key.
QString TextoDeMenu(const QString& nome);

} // namespace qx
