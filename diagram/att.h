#pragma once

#include <QList>
#include <QPoint>
#include <QString>

class TConjPAtt;

// Minimum and maximum cardinality of a hidden attribute, as the creators pass them.
struct TCardPar {
    int Min = 1;
    int Max = 0;
};

// One hidden attribute: an entry in its owner's tree, no longer drawn. Children make it composite.
class TAtributoOculto {
public:
    TAtributoOculto(TConjPAtt* conj, TAtributoOculto* pai);
    ~TAtributoOculto();
    TAtributoOculto(const TAtributoOculto&) = delete;
    TAtributoOculto& operator=(const TAtributoOculto&) = delete;

    bool Identificador() const { return FIdentificador; }
    void SetIdentificador(bool v) { FIdentificador = v; }
    const QList<TAtributoOculto*>& Filhos() const { return FFilhos; }
    QPoint LeftTop() const { return FLeftTop; }
    void SetLeftTop(const QPoint& p) { FLeftTop = p; }
    TAtributoOculto* Pai() const { return FPai; }
    TConjPAtt* GrupoDeAtributos() const { return ConjPai; }
    const QString& Nome() const { return FNome; }
    void SetNome(const QString& v) { FNome = v; }
    const QString& Tipo() const { return FTipo; }
    void SetTipo(const QString& v) { FTipo = v; }
    void* ThisNode() const { return FThisNode; }
    void SetThisNode(void* no) { FThisNode = no; }

    int MaxCard() const { return FMaxCard; }
    void SetMaxCard(int v); // ignored outside 1..21
    int MinCard() const { return FMinCard; }
    void SetMinCard(int v); // ignored outside 0..1
    bool Multivalorado() const { return FMaxCard > 0; }
    bool Composto() const { return !FFilhos.isEmpty(); }
    int Cardinalidade() const;
    void SetCardinalidade(int codigo); // codes 1..4 only
    QString CardStr() const;

    TAtributoOculto* NovoFilho(const QString& nome, const QString& tipo, const QPoint& leftTop,
                               bool identificador, TCardPar card);
    TAtributoOculto* GetFilho(int indice) const;

    bool IgnoreMult = false;

private:
    friend class TConjPAtt;
    bool destruindo = false;
    bool FIdentificador = false;
    QList<TAtributoOculto*> FFilhos;
    QPoint FLeftTop{-1, -1};
    TAtributoOculto* FPai;
    TConjPAtt* ConjPai;
    QString FNome;
    QString FTipo;
    void* FThisNode = nullptr;
    int FMaxCard = 0;
    int FMinCard = 1;
};

// The hidden attributes of one diagram object: the list of its top-level entries, owning them.
class TConjPAtt {
public:
    TConjPAtt() = default;
    ~TConjPAtt();
    TConjPAtt(const TConjPAtt&) = delete;
    TConjPAtt& operator=(const TConjPAtt&) = delete;

    const QList<TAtributoOculto*>& AtributosOcultos() const { return FAtributosOcultos; }
    bool Vazio() const { return FAtributosOcultos.isEmpty(); }
    int Count() const { return static_cast<int>(FAtributosOcultos.size()); }

    TAtributoOculto* NovoAtributo(const QString& nome, const QString& tipo, const QPoint& leftTop,
                                  bool identificador, TCardPar card);

    // Text read from a binary file, parsed later by the object's Load.
    QString F_APcultos;

private:
    friend class TAtributoOculto;
    bool destruindo = false;
    QList<TAtributoOculto*> FAtributosOcultos;
};

namespace qx {
// Cardinality code shared by links, attributes and hidden attributes: 1 "(1,1)", 2 "(0,1)", 3 "(1,n)", 4
// "(0,n)".
int ConvCard(int minCard, int maxCard);
} // namespace qx
