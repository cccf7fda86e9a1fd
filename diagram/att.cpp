/*
 * Builds, moves, displays and flattens the trees of attributes that are stored with an object
 * instead of being drawn. A set owns its top-level entries and an entry owns its children; both
 * creators append the new entry to the owning list. Entries also point back to their parent (null
 * at the top) and to their set, so moving a subtree means changing the list, the parent and the
 * set pointer of the whole subtree together. Popule records the tree node of an entry, which
 * FindByNode later uses to get from a node back to the entry. The getChilds methods reduce the
 * trees to their leaves, repeated by cardinality.
 */
#include "diagram/att.h"

#include "diagram/arvore.h"

#include <algorithm>
#include <utility>

namespace qx {
// A maximum of 0, which marks a single-valued hidden attribute, counts as one just like 1; minimum
// 0 with maximum 21 becomes the code for zero to n.
TCodigoDeCardinalidade ConvCard(int minCard, int maxCard) {
    return Cardinalidade(minCard != 0, maxCard < 2);
}
} // namespace qx

namespace {
// Repetitions of a multivalued hidden attribute whose maximum is n, when collecting leaf parts.
constexpr int RepeticoesDeN = 5;
// Leaf parts collected before any further collection is skipped.
constexpr int LimiteDePartes = 50;
} // namespace

TAtributoOculto::TAtributoOculto(TConjPAtt* conj, TAtributoOculto* pai) : FPai(pai), ConjPai(conj) {}

// An entry leaves its owner's list by itself, so it can be deleted directly. When the owner is
// being destroyed its flag is already set and the removal is skipped.
TAtributoOculto::~TAtributoOculto() {
    destruindo = true;
    if (FPai && !FPai->destruindo) FPai->FFilhos.removeOne(this);
    if (!FPai && ConjPai && !ConjPai->destruindo) ConjPai->FAtributosOcultos.removeOne(this);
    const QList<TAtributoOculto*> filhos = FFilhos;
    FFilhos.clear();
    qDeleteAll(filhos);
}

bool TAtributoOculto::TextoValido(const QString& texto) {
    return !texto.contains(QLatin1Char('|')) && !texto.contains(QLatin1Char('\r')) &&
           !texto.contains(QLatin1Char('\n'));
}

bool TAtributoOculto::SetNome(const QString& v) {
    if (!TextoValido(v)) return false;
    FNome = v;
    return true;
}

bool TAtributoOculto::SetTipo(const QString& v) {
    if (!TextoValido(v)) return false;
    FTipo = v;
    return true;
}

// A refused value leaves the field as it was. The creators rely on this: TCardPar's default
// maximum of 0 is ignored, so a new entry keeps 0 and stays single-valued.
void TAtributoOculto::SetMaxCard(int v) {
    if (v < 1 || v > 21) return;
    FMaxCard = v;
}

void TAtributoOculto::SetMinCard(int v) {
    if (v < 0 || v > 1) return;
    FMinCard = v;
}

TCodigoDeCardinalidade TAtributoOculto::Cardinalidade() const {
    return qx::ConvCard(FMinCard, FMaxCard);
}

// A maximum of one is stored as 1, not 0, so the entry counts as multivalued afterwards. An exact
// maximum such as 5 is not kept: it becomes 21 or 1.
void TAtributoOculto::SetCardinalidade(TCodigoDeCardinalidade codigo) {
    if (codigo == TCodigoDeCardinalidade::Nenhuma) return;
    SetMaxCard(qx::MaximoUm(codigo) ? 1 : 21);
    SetMinCard(qx::MinimoUm(codigo) ? 1 : 0);
}

QString TAtributoOculto::CardStr() const {
    if (FMaxCard == 0) return QString();
    const QString maximo = FMaxCard <= 20 ? QString::number(FMaxCard) : QStringLiteral("n");
    return QStringLiteral("(%1,%2)").arg(FMinCard).arg(maximo);
}

int TAtributoOculto::Nivel() const {
    int nivel = 0;
    for (const TAtributoOculto* p = FPai; p; p = p->FPai)
        ++nivel;
    return nivel;
}

int TAtributoOculto::Profundidade() const {
    int maior = 0;
    QList<std::pair<const TAtributoOculto*, int>> pilha{{this, 1}};
    while (!pilha.isEmpty()) {
        const auto [at, nivel] = pilha.takeLast();
        maior = std::max(maior, nivel);
        for (const TAtributoOculto* filho : at->FFilhos)
            pilha.append({filho, nivel + 1});
    }
    return maior;
}

// With a limit of 100 levels, a parent at level 98 can still get a child at level 99, while a
// parent at level 99 gets null.
TAtributoOculto* TAtributoOculto::NovoFilho(const QString& nome, const QString& tipo, const QPoint& leftTop,
                                            bool identificador, TCardPar card) {
    if (Nivel() + 1 >= TConjPAtt::ProfundidadeMaxima) return nullptr;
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

// Taking from its own set is refused because the entry, or the ancestor above it, would end up
// below itself.
bool TAtributoOculto::TomeAtributosDe(TConjPAtt* origem) {
    if (!origem || origem == ConjPai) return false;
    int maior = 0;
    for (const TAtributoOculto* at : std::as_const(origem->FAtributosOcultos))
        maior = std::max(maior, at->Profundidade());
    // Nivel() + 1 counts the levels down to this entry. At level 2, taking a tree 3 levels deep
    // gives 2 + 1 + 3 = 6 levels. The test comes before the exchange so that a refusal moves
    // nothing.
    if (Nivel() + 1 + maior > TConjPAtt::ProfundidadeMaxima) return false;
    const QList<TAtributoOculto*> movidos = std::exchange(origem->FAtributosOcultos, {});
    for (TAtributoOculto* at : movidos) {
        at->FPai = this;
        at->ReSetConjAtt(ConjPai);
        FFilhos.append(at);
    }
    return true;
}

void TAtributoOculto::Popule(ITreeView* arvore, ITreeNode* pai) {
    if (!arvore) return;
    // Depth-first without recursion; nodes are added in the same order a recursive walk would add them.
    QList<std::pair<TAtributoOculto*, ITreeNode*>> pilha{{this, pai}};
    while (!pilha.isEmpty()) {
        const auto [at, paiDoNo] = pilha.takeLast();
        ITreeNode* no = arvore->AddChild(paiDoNo, at->FNome, 1);
        // Only the node with the name is recorded, so FindByNode does not match the "Propriedades"
        // or "Atributos" nodes below it.
        at->FThisNode = no;
        ITreeNode* propriedades = arvore->AddChild(no, QStringLiteral("Propriedades"));
        if (at->Multivalorado())
            arvore->AddChild(propriedades, QStringLiteral("Cardinalidade: ") + at->CardStr());
        arvore->AddChild(propriedades,
                         QStringLiteral("Identificador: ") +
                             (at->FIdentificador ? QStringLiteral("Sim") : QStringLiteral("Não")));
        arvore->AddChild(propriedades, QStringLiteral("Tipo: ") + at->FTipo);
        if (!at->Composto()) continue;
        ITreeNode* atributos = arvore->AddChild(no, QStringLiteral("Atributos"));
        // Pushed in reverse because the stack gives back the last one first.
        for (auto it = at->FFilhos.crbegin(); it != at->FFilhos.crend(); ++it)
            pilha.append({*it, atributos});
    }
}

TAtributoOculto* TAtributoOculto::FindByNode(const ITreeNode* no) {
    // Entries not yet shown have a null FThisNode, so without this test a null node would match
    // the first of them.
    if (!no) return nullptr;
    QList<TAtributoOculto*> pilha{this};
    while (!pilha.isEmpty()) {
        TAtributoOculto* at = pilha.takeLast();
        if (at->FThisNode == no) return at;
        for (auto it = at->FFilhos.crbegin(); it != at->FFilhos.crend(); ++it)
            pilha.append(*it);
    }
    return nullptr;
}

// The whole subtree must change: NovoFilho hands ConjPai on to new children, and TomeAtributosDe
// compares it to recognise its own set.
void TAtributoOculto::ReSetConjAtt(TConjPAtt* conj) {
    QList<TAtributoOculto*> pilha{this};
    while (!pilha.isEmpty()) {
        TAtributoOculto* at = pilha.takeLast();
        at->ConjPai = conj;
        pilha.append(at->FFilhos);
    }
}

void TAtributoOculto::getChilds(TPartesDeAtributo& lista) {
    getChilds(lista, Nivel());
}

// A composite with maximum 3 and leaves a and b yields a, b, a, b, a, b; nested repetitions
// multiply. The size is tested on entry only, so with 50 parts collected a leaf of maximum 20
// still brings the list to 70.
void TAtributoOculto::getChilds(TPartesDeAtributo& lista, int nivel) {
    if (lista.size() > LimiteDePartes || nivel >= TConjPAtt::ProfundidadeMaxima) return;
    int repeticoes = 1;
    if (Multivalorado()) repeticoes = FMaxCard == 21 ? RepeticoesDeN : FMaxCard;
    if (IgnoreMult) repeticoes = 1;
    for (int i = 0; i < repeticoes; ++i) {
        if (Composto()) {
            for (TAtributoOculto* filho : std::as_const(FFilhos))
                filho->getChilds(lista, nivel + 1);
        } else {
            lista.append(TParteDeAtributo{nullptr, this});
        }
    }
}

// ------------------------------------------------------------------------------------------------ set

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

// Clearing FPai makes the children top-level, so their destructor will look for them in the set's
// list. No depth test is needed, since the entries only move up.
bool TConjPAtt::TomeFilhosDe(TAtributoOculto* at) {
    if (!at) return false;
    const QList<TAtributoOculto*> movidos = std::exchange(at->FFilhos, {});
    for (TAtributoOculto* filho : movidos) {
        filho->FPai = nullptr;
        filho->ReSetConjAtt(this);
        FAtributosOcultos.append(filho);
    }
    return true;
}

bool TConjPAtt::TomeAtributosDe(TConjPAtt* origem) {
    if (!origem || origem == this) return false;
    const QList<TAtributoOculto*> movidos = std::exchange(origem->FAtributosOcultos, {});
    for (TAtributoOculto* at : movidos) {
        at->ReSetConjAtt(this);
        FAtributosOcultos.append(at);
    }
    return true;
}

void TConjPAtt::Limpe() {
    // The list is emptied first because destruindo is not set here: each destructor calls
    // removeOne on it, which must not alter the list being walked.
    const QList<TAtributoOculto*> lista = std::exchange(FAtributosOcultos, {});
    qDeleteAll(lista);
}

void TConjPAtt::Popule(ITreeView* arvore, ITreeNode* no) {
    if (!arvore || FAtributosOcultos.isEmpty()) return;
    ITreeNode* raiz = arvore->AddChildFirst(no, QStringLiteral("Atributos:"));
    for (TAtributoOculto* at : std::as_const(FAtributosOcultos))
        at->Popule(arvore, raiz);
}

TAtributoOculto* TConjPAtt::FindByNode(const ITreeNode* no) {
    if (!no) return nullptr;
    for (TAtributoOculto* at : std::as_const(FAtributosOcultos)) {
        if (TAtributoOculto* achado = at->FindByNode(no)) return achado;
    }
    return nullptr;
}

// Load needs this after taking over the entries of its temporary set, which they would otherwise
// still point to once it is gone.
void TConjPAtt::ReSetConjAtt(TConjPAtt* conj) {
    for (TAtributoOculto* at : std::as_const(FAtributosOcultos))
        at->ReSetConjAtt(conj);
}

// The limit counts what the caller's list already holds, including parts collected from elsewhere.
void TConjPAtt::getChilds(TPartesDeAtributo& lista) {
    if (lista.size() > LimiteDePartes) return;
    for (TAtributoOculto* at : std::as_const(FAtributosOcultos))
        at->getChilds(lista, 0);
}
