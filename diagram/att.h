#pragma once

#include "diagram/codigos.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

class TBase;
class TConjPAtt;
class TAtributoOculto;
class ITreeNode;
class ITreeView;

// Minimum and maximum cardinality of a hidden attribute, as the creators pass them.
struct TCardPar {
    int Min = 1;
    int Max = 0;
};

// One leaf part collected for the conversion: a drawn attribute or a hidden one; exactly one is set.
struct TParteDeAtributo {
    TBase* Atributo = nullptr;
    TAtributoOculto* Oculto = nullptr;
};
using TPartesDeAtributo = QList<TParteDeAtributo>;

// One hidden attribute: an entry in its owner's tree, no longer drawn. Children make it composite.
class TAtributoOculto {
public:
    TAtributoOculto(TConjPAtt* conj, TAtributoOculto* pai);
    ~TAtributoOculto();
    TAtributoOculto(const TAtributoOculto&) = delete;
    TAtributoOculto& operator=(const TAtributoOculto&) = delete;

    // Whether a name or type can go into the line-based text form: no "|" and no line break.
    static bool TextoValido(const QString& texto);

    bool Identificador() const { return FIdentificador; }
    void SetIdentificador(bool v) { FIdentificador = v; }
    const QList<TAtributoOculto*>& Filhos() const { return FFilhos; }
    QPoint LeftTop() const { return FLeftTop; }
    void SetLeftTop(const QPoint& p) { FLeftTop = p; }
    TAtributoOculto* Pai() const { return FPai; }
    TConjPAtt* GrupoDeAtributos() const { return ConjPai; }
    const QString& Nome() const { return FNome; }
    bool SetNome(const QString& v); // refused (false) unless TextoValido
    const QString& Tipo() const { return FTipo; }
    bool SetTipo(const QString& v); // refused (false) unless TextoValido
    ITreeNode* ThisNode() const { return FThisNode; }
    void SetThisNode(ITreeNode* no) { FThisNode = no; }

    int MaxCard() const { return FMaxCard; }
    void SetMaxCard(int v); // ignored outside 1..21
    // Makes the entry single-valued again (MaxCard 0), as the attribute editor's "Multivalorado" box asks.
    void SetNaoMultivalorado() { FMaxCard = 0; }
    int MinCard() const { return FMinCard; }
    void SetMinCard(int v); // ignored outside 0..1
    bool Multivalorado() const { return FMaxCard > 0; }
    bool Composto() const { return !FFilhos.isEmpty(); }
    TCodigoDeCardinalidade Cardinalidade() const;
    void SetCardinalidade(TCodigoDeCardinalidade codigo); // Nenhuma is ignored
    QString CardStr() const;

    // 0 for a top-level entry, the parent's level + 1 for a child.
    int Nivel() const;
    // Levels of the subtree rooted here: 1 for an entry without children.
    int Profundidade() const;

    // Null when the child would lie deeper than TConjPAtt::ProfundidadeMaxima allows. The texts are kept as
    // given (see TextoValido).
    TAtributoOculto* NovoFilho(const QString& nome, const QString& tipo, const QPoint& leftTop,
                               bool identificador, TCardPar card);
    TAtributoOculto* GetFilho(int indice) const;
    // Moves every top-level entry of `origem`, with its subtree, to the end of this entry's children;
    // `origem` is left empty. Refused (false, nothing moved) for a null set, this entry's own set, or a
    // result deeper than TConjPAtt::ProfundidadeMaxima.
    bool TomeAtributosDe(TConjPAtt* origem);

    void Popule(ITreeView* arvore, ITreeNode* pai);
    // This entry or the first descendant, depth-first, shown by `no`; null for a null node.
    TAtributoOculto* FindByNode(const ITreeNode* no);
    void ReSetConjAtt(TConjPAtt* conj);
    void getChilds(TPartesDeAtributo& lista);

    // Appends the lines of this entry and its descendants, this entry at `nivel`. A "|" or line break in the
    // name or type is replaced, with one line in `avisos`.
    void Serialize(QString& texto, int nivel, QStringList* avisos) const;
    // Reads, from `linhas` at `linha` on, the lines that belong below this entry (level `nivel` and deeper),
    // stopping at the first line of a lower level. Every line read is consumed; false with `erro` on a
    // malformed line.
    bool unSerialize(const QStringList& linhas, int& linha, int nivel, QString* erro);

    bool IgnoreMult = false;

private:
    friend class TConjPAtt;
    void getChilds(TPartesDeAtributo& lista, int nivel);

    bool destruindo = false;
    bool FIdentificador = false;
    QList<TAtributoOculto*> FFilhos;
    QPoint FLeftTop{-1, -1};
    TAtributoOculto* FPai;
    TConjPAtt* ConjPai;
    QString FNome;
    QString FTipo;
    ITreeNode* FThisNode = nullptr;
    int FMaxCard = 0;
    int FMinCard = 1;
};

// The hidden attributes of one diagram object: the list of its top-level entries, owning them.
class TConjPAtt {
public:
    // Levels a tree may have (top-level entries are level 0). Readers refuse deeper content and the
    // creators refuse to go deeper, so every walk over a tree is bounded.
    static constexpr int ProfundidadeMaxima = 100;

    TConjPAtt() = default;
    ~TConjPAtt();
    TConjPAtt(const TConjPAtt&) = delete;
    TConjPAtt& operator=(const TConjPAtt&) = delete;

    const QList<TAtributoOculto*>& AtributosOcultos() const { return FAtributosOcultos; }
    bool Vazio() const { return FAtributosOcultos.isEmpty(); }
    int Count() const { return static_cast<int>(FAtributosOcultos.size()); }

    // The texts are kept as given: hiding a drawn attribute must not alter its name. The panel checks
    // TAtributoOculto::TextoValido first.
    TAtributoOculto* NovoAtributo(const QString& nome, const QString& tipo, const QPoint& leftTop,
                                  bool identificador, TCardPar card);
    // Moves the children of `at`, with their subtrees, to the end of this set's top-level entries; `at` is
    // left without children. False for a null entry.
    bool TomeFilhosDe(TAtributoOculto* at);
    // Moves every top-level entry of `origem`, with its subtree, to the end of this set's top-level entries;
    // `origem` is left empty. False for a null set or this set itself.
    bool TomeAtributosDe(TConjPAtt* origem);
    // Destroys every entry.
    void Limpe();

    void Popule(ITreeView* arvore, ITreeNode* no);
    TAtributoOculto* FindByNode(const ITreeNode* no);
    void ReSetConjAtt(TConjPAtt* conj);
    void getChilds(TPartesDeAtributo& lista);

    // The line-based text form; `avisos` receives one line per entry whose texts had to be replaced.
    QString Get_AOcultos(QStringList* avisos = nullptr) const;
    // Only stores the text; Load parses it.
    void Set_AOcultos(const QString& texto) { F_APcultos = texto; }
    // Parses and clears the stored text, replacing the entries. On a malformed text the entries stay as they
    // were and `erro` tells the line and the fault.
    bool Load(QString* erro = nullptr);

    // Text read from a binary file, parsed later by the object's Load.
    QString F_APcultos;

private:
    friend class TAtributoOculto;
    bool destruindo = false;
    QList<TAtributoOculto*> FAtributosOcultos;
};

namespace qx {
// The cardinality code of a minimum and a maximum: the minimum is one unless it is 0, the maximum n from 2.
TCodigoDeCardinalidade ConvCard(int minCard, int maxCard);
} // namespace qx
