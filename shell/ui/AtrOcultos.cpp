/*
 * Shows the hidden attributes of the selected object as a tree and lets the user add, edit, delete
 * or draw them again. Popule empties the tree and has the object's AOcultos fill it through
 * TArvoreDeAtributos, which pairs a node with each tree item; Escolhido goes the other way, from
 * the current item through its node to the attribute. The actions check the choice, call Editor or
 * MostreNoModelo or ask the user, change the attributes, mark the model modified and refill the
 * tree. Acompanhe refills it only when Assinatura differs from what Popule stored.
 */
#include "shell/ui/AtrOcultos.h"

#include "diagram/att.h"
#include "diagram/base.h"
#include "diagram/especializacao.h"
#include "diagram/texto.h"
#include "shell/ui/Icones.h"
#include "shell/ui/uPlataforma.h"

#include <QAction>
#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

// ------------------------------------------------------------------------------------------ tree adapter

class TArvoreDeAtributos::TNo : public ITreeNode {
public:
    // Points to the item without owning it; the tree widget deletes its items.
    explicit TNo(QTreeWidgetItem* item) : Item(item) {}
    QTreeWidgetItem* Item;
};

namespace {
// The item data role under which an item keeps the pointer to its node, the link No() follows.
constexpr int PapelDoNo = Qt::UserRole + 1;
}

TArvoreDeAtributos::TArvoreDeAtributos(QTreeWidget* arvore) : FArvore(arvore) {}

TArvoreDeAtributos::~TArvoreDeAtributos() = default;

// Makes an item and its node together. A null `pai` puts the item at the top level, and only
// `imagem` 1 gives it an icon.
ITreeNode* TArvoreDeAtributos::Adicione(ITreeNode* pai, const QString& texto, int imagem, bool primeiro) {
    auto* item = new QTreeWidgetItem(QStringList(texto));
    if (imagem == 1) item->setIcon(0, qx::IconeProprio(QStringLiteral("atributo")));
    QTreeWidgetItem* acima = Item(pai);
    if (acima)
        primeiro ? acima->insertChild(0, item) : acima->addChild(item);
    else
        primeiro ? FArvore->insertTopLevelItem(0, item) : FArvore->addTopLevelItem(item);
    // FNos owns the nodes through pointers, so the addresses handed out stay good while the vector
    // grows.
    FNos.push_back(std::make_unique<TNo>(item));
    item->setData(0, PapelDoNo, QVariant::fromValue(static_cast<void*>(FNos.back().get())));
    return FNos.back().get();
}

ITreeNode* TArvoreDeAtributos::AddChild(ITreeNode* pai, const QString& texto, int imagem) {
    return Adicione(pai, texto, imagem, false);
}

ITreeNode* TArvoreDeAtributos::AddChildFirst(ITreeNode* pai, const QString& texto, int imagem) {
    return Adicione(pai, texto, imagem, true);
}

// The items go first: they hold plain pointers to the nodes, and no item may outlive its node.
void TArvoreDeAtributos::Limpe() {
    FArvore->clear();
    FNos.clear();
}

// The pointer was stored as a void* made from a TNo*, so it has to be cast back to exactly that
// type before it becomes an ITreeNode*.
ITreeNode* TArvoreDeAtributos::No(const QTreeWidgetItem* item) const {
    return item ? static_cast<TNo*>(item->data(0, PapelDoNo).value<void*>()) : nullptr;
}

QTreeWidgetItem* TArvoreDeAtributos::Item(const ITreeNode* no) const {
    return no ? static_cast<const TNo*>(no)->Item : nullptr;
}

// ------------------------------------------------------------------------------------------------- page

TqxAtrOcultos::TqxAtrOcultos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AtrOcultos"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    // Two tool bars, one above the other (the column is narrow): editing the entries, and bringing one back
    // into the drawing.
    auto* edicao = new QToolBar(this);
    auto* exibicao = new QToolBar(this);
    for (QToolBar* barra : {edicao, exibicao}) {
        barra->setIconSize(QSize(16, 16));
        coluna->addWidget(barra);
    }
    edicao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QFont negrito = edicao->font();
    negrito.setBold(true);
    edicao->setFont(negrito);
    exibicao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto acao = [this](QToolBar* barra, const char* nome, const QString& texto, const char* tema,
                       const char* icone, void (TqxAtrOcultos::*metodo)()) {
        QAction* a = barra->addAction(qx::Icone(QLatin1String(tema), QLatin1String(icone)), texto);
        a->setObjectName(QLatin1String(nome));
        connect(a, &QAction::triggered, this, metodo);
        return a;
    };
    FNovo = acao(edicao, "btnNovo", QStringLiteral("Novo"), "list-add", "atributo", &TqxAtrOcultos::Novo);
    FEditar = acao(edicao, "btnEditar", QStringLiteral("Editar"), "document-properties", "organizar",
                   &TqxAtrOcultos::Editar);
    edicao->addSeparator();
    FExcluir = acao(edicao, "btnExcluir", QStringLiteral("Excluir"), "edit-delete", "excluir",
                    &TqxAtrOcultos::Excluir);
    FExibir = acao(exibicao, "btnExibir", QStringLiteral("Exibir no  modelo"), "", "promover_entidade",
                   &TqxAtrOcultos::ExibirNoModelo);

    FTree = new QTreeWidget(this);
    FTree->setObjectName(QStringLiteral("TreeAtt"));
    FTree->setHeaderHidden(true);
    FTree->setColumnCount(1);
    coluna->addWidget(FTree, 1);
    // Made before the signals are connected, since RegraDosBotoes reaches FArvore through
    // Escolhido.
    FArvore = std::make_unique<TArvoreDeAtributos>(FTree);
    connect(FTree, &QTreeWidget::currentItemChanged, this, &TqxAtrOcultos::RegraDosBotoes);
    // A click on the item that is already current raises no currentItemChanged, so clicks are
    // followed as well.
    connect(FTree, &QTreeWidget::itemClicked, this, &TqxAtrOcultos::RegraDosBotoes);
    // No callback is set yet, so this leaves all the buttons disabled. Setting Modelo or Editor
    // later shows only after the next RegraDosBotoes, Popule or refill by Acompanhe.
    RegraDosBotoes();
}

TqxAtrOcultos::~TqxAtrOcultos() = default;

TBase* TqxAtrOcultos::Selecao() const {
    TModelo* m = Modelo ? Modelo() : nullptr;
    return m ? m->Selecionado() : nullptr;
}

bool TqxAtrOcultos::SelecaoAceita() const {
    TBase* s = Selecao();
    return s && !dynamic_cast<TBaseTexto*>(s) && !dynamic_cast<TEspecializacao*>(s);
}

// Looks the node up in the current selection's list, so the tree has to be filled for that same
// object. Null without a selection or a current item.
TAtributoOculto* TqxAtrOcultos::Escolhido() const {
    TBase* s = Selecao();
    ITreeNode* no = FArvore->No(FTree->currentItem());
    return s && no ? s->AOcultos()->FindByNode(no) : nullptr;
}

// Joins the model's address, the object's handle and the text of its hidden attributes. The handle
// tells apart two objects with equal attributes, and the address two models whose objects share a
// handle.
QString TqxAtrOcultos::Assinatura() const {
    TModelo* m = Modelo ? Modelo() : nullptr;
    TBase* s = Selecao();
    if (!s) return QString::number(reinterpret_cast<quintptr>(m));
    return QString::number(reinterpret_cast<quintptr>(m)) + QLatin1Char('/') + QString::number(s->Handle()) +
           QLatin1Char('/') + s->AOcultos()->Get_AOcultos();
}

void TqxAtrOcultos::Popule() {
    FArvore->Limpe();
    if (TBase* s = Selecao()) {
        s->AOcultos()->Popule(FArvore.get(), nullptr);
        FTree->expandAll();
    }
    // Taken after the fill, so that a change made by this page does not cause a second refill at
    // the next Acompanhe.
    FAssinatura = Assinatura();
    RegraDosBotoes();
}

// Leaving an unchanged tree alone matters because a refill loses the current item and expands
// every branch again.
void TqxAtrOcultos::Acompanhe() {
    if (Assinatura() != FAssinatura) Popule();
}

void TqxAtrOcultos::RegraDosBotoes() {
    // All are switched off first, so the early return below leaves nothing enabled from the
    // previous selection.
    for (QAction* a : {FNovo, FEditar, FExcluir, FExibir})
        a->setEnabled(false);
    if (!SelecaoAceita()) return;
    FNovo->setEnabled(static_cast<bool>(Editor));
    if (TAtributoOculto* escolhido = Escolhido()) {
        FEditar->setEnabled(static_cast<bool>(Editor));
        FExcluir->setEnabled(true);
        // Only an entry without a parent can be drawn again; ExibirNoModelo makes the same test on
        // its own.
        FExibir->setEnabled(!escolhido->Pai() && MostreNoModelo);
    }
}

void TqxAtrOcultos::Erro(const QString& texto) {
    if (OnErro) OnErro(Selecao(), texto, 0);
}

namespace {

// What the editor gave is fit for an entry: a name, and texts the file forms can hold.
bool Valido(const TAtributoEmEdicao& a, QString& erro) {
    // A name of blanks counts as empty. The trimmed copy serves this test only; the callers pass
    // the name on as it was typed.
    if (a.Nome.trimmed().isEmpty() || !TAtributoOculto::TextoValido(a.Nome)) {
        erro = QStringLiteral("Nome do atributo inválido!");
        return false;
    }
    if (!TAtributoOculto::TextoValido(a.Tipo)) {
        erro = QStringLiteral("Tipo do atributo inválido!");
        return false;
    }
    return true;
}

void MarqueMudou(TModelo* m) {
    if (m) m->SetMudou(true);
}

} // namespace

void TqxAtrOcultos::Novo() {
    TBase* s = Selecao();
    if (!SelecaoAceita() || !Editor) return;
    TAtributoOculto* escolhido = Escolhido();
    TAtributoEmEdicao a;
    // With an entry chosen, the new attribute starts as its child and the user may change that;
    // with none, only the top level is possible and the choice is fixed.
    a.Pai = escolhido ? 0 : 1;
    a.PaiFixo = !escolhido;
    if (!Editor(a)) return;
    QString erro;
    if (!Valido(a, erro)) {
        Erro(erro);
        return;
    }
    // Minimum first, then maximum, where 0 means not multivalued: Min 1 and Max 21 give {1, 21}
    // when Multivalorado is set and {1, 0} when it is not.
    const TCardPar card{a.Min, a.Multivalorado ? a.Max : 0};
    TAtributoOculto* novo = nullptr;
    if (a.Pai == 0 && escolhido)
        novo = escolhido->NovoFilho(a.Nome, a.Tipo, QPoint(-1, -1), a.Identificador, card);
    else
        novo = s->AOcultos()->NovoAtributo(a.Nome, a.Tipo, QPoint(-1, -1), a.Identificador, card);
    if (!novo) {
        Erro(QStringLiteral("Operação não realizável!"));
        return;
    }
    // Modelo can be called without a test here: a selection was found above, which needs it to be
    // set.
    MarqueMudou(Modelo());
    Popule();
}

void TqxAtrOcultos::Editar() {
    TAtributoOculto* escolhido = Escolhido();
    if (!escolhido) {
        Erro(QStringLiteral("Selecione um atributo válido!"));
        return;
    }
    if (!Editor) return;
    TAtributoEmEdicao a;
    a.Nome = escolhido->Nome();
    a.Tipo = escolhido->Tipo();
    a.Multivalorado = escolhido->Multivalorado();
    // An entry that is not multivalued goes to the editor with the defaults of TAtributoEmEdicao,
    // 0 and 1, whatever its own limits are.
    a.Max = a.Multivalorado ? escolhido->MaxCard() : 0;
    a.Min = a.Multivalorado ? escolhido->MinCard() : 1;
    a.Identificador = escolhido->Identificador();
    a.Composto = escolhido->Composto();
    // Editing never moves an entry, so its place is fixed. Composto is likewise only shown to the
    // editor and not read back.
    a.Pai = 1;
    a.PaiFixo = true;
    if (!Editor(a)) return;
    QString erro;
    if (!Valido(a, erro)) {
        Erro(erro);
        return;
    }
    // Nothing is written before this point, so a cancelled or refused edit leaves the entry as it
    // was.
    escolhido->SetNome(a.Nome);
    // Multivalorado with Max 0 also ends in the else branch, since 0 stands for not multivalued.
    if (a.Multivalorado && a.Max > 0) {
        escolhido->SetMaxCard(a.Max);
        escolhido->SetMinCard(a.Min);
    } else {
        escolhido->SetNaoMultivalorado();
    }
    escolhido->SetIdentificador(a.Identificador);
    escolhido->SetTipo(a.Tipo);
    MarqueMudou(Modelo());
    Popule();
}

void TqxAtrOcultos::Excluir() {
    TAtributoOculto* escolhido = Escolhido();
    if (!escolhido) {
        Erro(QStringLiteral("Selecione um atributo válido!"));
        return;
    }
    if (PergunteSimNao(window(), QStringLiteral("Atributo oculto"),
                       QStringLiteral("Confirma a exclusão do atributo \"") + escolhido->Nome() +
                           QStringLiteral("\"?"))) {
        delete escolhido;
        MarqueMudou(Modelo());
    }
    // Runs after a "no" as well. After a deletion it is needed, because the tree still shows the
    // entry that is gone.
    Popule();
}

void TqxAtrOcultos::ExibirNoModelo() {
    TAtributoOculto* escolhido = Escolhido();
    TModelo* m = Modelo ? Modelo() : nullptr;
    // Repeats the button's rule, because this method is public and can be called without the
    // button.
    if (!escolhido || escolhido->Pai() || !m) {
        Erro(QStringLiteral("Selecione um atributo válido!"));
        return;
    }
    // Once it is drawn again, its entry goes.
    if (MostreNoModelo && MostreNoModelo(*m, m->Selecionado(), escolhido)) {
        delete escolhido;
        MarqueMudou(m);
    }
    Popule();
}
