// The main window's layout and the display of the current model. Events are in uAppEventos.cpp, the
// start-up and shutdown in uAppInicio.cpp, the document flows in uAppArquivos.cpp.

#include "shell/ui/uApp.h"

#include "model/uVisual.h"
#include "shell/WriterMsg.h"
#include "shell/uAjuda.h"
#include "shell/uAux.h"
#include "shell/ui/ComandosDaJanela.h"
#include "shell/ui/ComplementosDaJanela.h"
#include "shell/ui/InspetorDaJanela.h"
#include "shell/ui/LogView.h"
#include "shell/ui/PainelVisual.h"
#include "shell/ui/Questao.h"
#include "shell/ui/StatusPrincipal.h"
#include "shell/ui/TabImg.h"
#include "shell/ui/dlgSalvar.h"
#include "shell/ui/qxCanvas.h"

#include <QAction>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A splitter whose panes can be made small but never collapsed.
QSplitter* NovoDivisor(Qt::Orientation orientacao, const char* nome, QWidget* pai) {
    auto* divisor = new QSplitter(orientacao, pai);
    divisor->setObjectName(QLatin1String(nome));
    divisor->setChildrenCollapsible(false);
    divisor->setHandleWidth(3);
    return divisor;
}

// Gives a widget its single layout, without margins or gaps. Callers that ignore the result want
// the layout in place for content added later.
QVBoxLayout* Coluna(QWidget* w) {
    auto* coluna = new QVBoxLayout(w);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    return coluna;
}

} // namespace

// The workspace's view of the window's scroll box, in the model's pixels whatever the zoom of the drawing
// area shown: the panel's margin and then the model.
class TRolagemDaJanela : public IRolagem {
public:
    // Neither pointer is owned: the scroll box and its panel must outlive this object.
    explicit TRolagemDaJanela(QScrollArea* rolagem, TqxPainelVisual* painel)
        : FRolagem(rolagem), FPainel(painel) {}
    QPoint Posicao() const override {
        const QPoint p(FRolagem->horizontalScrollBar()->value(), FRolagem->verticalScrollBar()->value());
        // The margin is not zoomed, so only the part beyond it is divided: at zoom 2, a bar 100
        // pixels past the margin stands for 50 model pixels past it. Positions inside the margin
        // pass unchanged.
        const double z = Zoom();
        const auto doModelo = [z](int v) {
            return v <= TqxPainelVisual::Margem
                       ? v
                       : TqxPainelVisual::Margem + int(std::lround((v - TqxPainelVisual::Margem) / z));
        };
        return QPoint(doModelo(p.x()), doModelo(p.y()));
    }
    // The inverse of Posicao, up to rounding: at zoom 0.5, 101 model pixels past the margin become
    // 51 on screen, which read back as 102. The scroll bars clamp a value outside their range.
    void SetPosicao(const QPoint& p) override {
        const double z = Zoom();
        const auto daTela = [z](int v) {
            return v <= TqxPainelVisual::Margem
                       ? v
                       : TqxPainelVisual::Margem + int(std::lround((v - TqxPainelVisual::Margem) * z));
        };
        FRolagem->horizontalScrollBar()->setValue(daTela(p.x()));
        FRolagem->verticalScrollBar()->setValue(daTela(p.y()));
    }

private:
    // Read from the canvas at each call, so both conversions use the zoom of the model now shown.
    // With no canvas in the panel the scale is 1.
    double Zoom() const {
        const auto* canvas = dynamic_cast<const TqxCanvas*>(FPainel->Area());
        return canvas ? canvas->Zoom() : 1.0;
    }
    QScrollArea* FRolagem;
    TqxPainelVisual* FPainel;
};

TqxFmPrincipal::TqxFmPrincipal(const QStringList& argumentos, QWidget* parent)
    : QMainWindow(parent), FWriter(std::make_unique<TWriterMsg>()) {
    setObjectName(QStringLiteral("qxFmPrincipal"));
    // Set before anything else is built, so that errors raised during construction already have a
    // place to go. Type 0 opens the error box and other types the warning box.
    ExibaErro = [this](TBase*, const QString& texto, int tipo) {
        if (tipo == 0)
            CaixaDeErro(this, texto);
        else
            CaixaDeAviso(this, texto);
    };
    // The layout comes first, because the helpers below receive the window and fill its menus and
    // pages. Inicio comes last, when these are in place.
    CrieLayout();
    // The commands, the ribbon and the pages they fill (shell/ui/ComandosDaJanela.cpp), then the zoom, the
    // exports, the layout and the recovery of unsaved models (shell/ui/ComplementosDaJanela.cpp).
    new TComandosDaJanela(*this);
    // The inspector on the page "Seleção".
    qx::InstaleInspetor(*this);
    new TComplementosDaJanela(*this);
    Inicio(argumentos);
}

TqxFmPrincipal::~TqxFmPrincipal() {
    ApagueTemporarios();
    // Canvases go before the models they draw.
    FPainel->SetArea(nullptr);
    // Left to Qt, the canvases would be deleted with their parent panel in the base class's
    // destructor, after this class's members, and so after the models. The panel lets go of its
    // area first, so it does not keep a pointer to a deleted canvas.
    qDeleteAll(FCanvases);
    FCanvases.clear();
    // The workspace holds plain pointers to the writer and the scroll adapter. Ending it here,
    // while both still exist, makes the order of the member declarations irrelevant.
    FVisual.reset();
}

TModelo* TqxFmPrincipal::Modelo() const {
    return FVisual ? FVisual->Modelo() : nullptr;
}

TqxCanvas* TqxFmPrincipal::Canvas() const {
    // A key that is not in the hash gives null, so without a model there is no canvas either.
    return FCanvases.value(Modelo());
}

// ---------------------------------------------------------------------------------------------- layout

void TqxFmPrincipal::CrieLayout() {
    // The ribbon goes above everything, through setMenuWidget() (the command set installs it).
    FSplitter1 = NovoDivisor(Qt::Horizontal, "Splitter1", this);
    FSplitter1->addWidget(CrieColunaEsquerda());
    FSplitter1->addWidget(CrieColunaDireita());
    // Extra width goes to the drawing side; the right column keeps its size when the window grows.
    FSplitter1->setStretchFactor(0, 1);
    FSplitter1->setStretchFactor(1, 0);
    // These are 645 and 208, which add up to 853. The splitter spreads them over the width it
    // really has, so they act as proportions.
    FSplitter1->setSizes({853 - 208, 208});
    setCentralWidget(FSplitter1);

    FStatus = new TqxStatusPrincipal(this);
    setStatusBar(FStatus);

    // 300000 milliseconds are five minutes. The timer is only configured here, not started.
    FTimerAutoSava.setInterval(300000);
    connect(&FTimerAutoSava, &QTimer::timeout, this, [this] { AutoSalve(); });
    resize(1100, 750);
}

QWidget* TqxFmPrincipal::CrieColunaEsquerda() {
    auto* pb = new QWidget(this);
    pb->setObjectName(QStringLiteral("pb"));
    QVBoxLayout* coluna = Coluna(pb);

    // "Modelos abertos" and "Localizar objeto": their menus are filled by the command set.
    auto* baseme = new QToolBar(pb);
    baseme->setObjectName(QStringLiteral("baseme"));
    baseme->setFixedHeight(31);
    baseme->setMovable(false);
    FMenuModelos = new QMenu(baseme);
    FMenuModelos->setObjectName(QStringLiteral("MenuModelos"));
    FMenuObjetos = new QMenu(baseme);
    FMenuObjetos->setObjectName(QStringLiteral("MenuObjetos"));
    // The first element spells out std::pair so that the list's type can be deduced; the second is
    // then converted to it.
    for (auto [menu, caption] :
         {std::pair{FMenuModelos, "Modelos abertos"}, {FMenuObjetos, "Localizar objeto"}}) {
        auto* botao = new QToolButton(baseme);
        botao->setText(QString::fromUtf8(caption));
        botao->setMenu(menu);
        botao->setPopupMode(QToolButton::InstantPopup);
        botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
        botao->setMinimumWidth(92);
        baseme->addWidget(botao);
    }
    coluna->addWidget(baseme);

    // The open models as tabs.
    FAbas = new QTabBar(pb);
    FAbas->setObjectName(QStringLiteral("Abas"));
    FAbas->setExpanding(false);
    FAbas->setDocumentMode(true);
    FAbas->setFocusPolicy(Qt::NoFocus);
    // Uses the click and not currentChanged, because MostreAtivo rebuilds the tabs and each
    // rebuild changes the current index. Listening to that would select models without the user
    // asking. A click beside the tabs gives -1 and is ignored.
    connect(FAbas, &QTabBar::tabBarClicked, this, [this](int indice) {
        if (indice >= 0 && FVisual->SelecioneModelo(indice)) AtiveModelo();
    });
    coluna->addWidget(FAbas);

    // The drawing area above the log; the log pane keeps between 16 and 199 pixels.
    FSplitterFDP = NovoDivisor(Qt::Vertical, "SplitterFDP", pb);
    FBox = new QScrollArea(FSplitterFDP);
    FBox->setObjectName(QStringLiteral("Box"));
    FBox->setFrameShape(QFrame::NoFrame);
    FBox->setFocusPolicy(Qt::NoFocus);
    FBox->setBackgroundRole(QPalette::Dark);
    FPainel = new TqxPainelVisual;
    // The scroll area takes ownership of the panel, which is why it is created without a parent.
    FBox->setWidget(FPainel);
    // The window itself filters the events of the viewport, both scroll bars and the panel, so its
    // event filter has to tell them apart by the object received.
    FBox->viewport()->installEventFilter(this);
    FBox->horizontalScrollBar()->installEventFilter(this);
    FBox->verticalScrollBar()->installEventFilter(this);
    FPainel->installEventFilter(this);
    Util = new TqxLogView(FSplitterFDP);
    Util->setObjectName(QStringLiteral("Util"));
    Util->setLineWrapMode(QTextEdit::NoWrap);
    Util->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Util->setMinimumHeight(16);
    Util->setMaximumHeight(199);
    // The writer already exists here, since the constructor's initializer list creates it before
    // calling CrieLayout.
    Util->Conecte(*FWriter);
    FSplitterFDP->addWidget(FBox);
    FSplitterFDP->addWidget(Util);
    FSplitterFDP->setStretchFactor(0, 1);
    FSplitterFDP->setStretchFactor(1, 0);
    FSplitterFDP->setSizes({500, 37});
    coluna->addWidget(FSplitterFDP, 1);

    // Made once the box and the panel exist, and before CrieVisual hands it to the workspace.
    FRolagemVisual = std::make_unique<TRolagemDaJanela>(FBox, FPainel);
    return pb;
}

QWidget* TqxFmPrincipal::CrieColunaDireita() {
    FJuntador = new QWidget(this);
    FJuntador->setObjectName(QStringLiteral("Juntador"));
    FJuntador->setMinimumWidth(31);
    QVBoxLayout* coluna = Coluna(FJuntador);

    // The tab strip that selects the page below it.
    auto* paiScroller = new QFrame(FJuntador);
    paiScroller->setObjectName(QStringLiteral("PaiScroller"));
    paiScroller->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    paiScroller->setFixedHeight(24);
    paiScroller->installEventFilter(this);
    FTabStrip = new TTabImg(paiScroller);
    FTabStrip->setObjectName(QStringLiteral("TabImg"));
    // The order is the order in which the pages are added to FOpcoes below, and it also gives the
    // bit numbers used in HabiliteAbas. A new tab must be added in the same place in each.
    FTabStrip->SetTabs({QStringLiteral("Seleção"), QStringLiteral("Atr. ocultos")});
    FTabStrip->SetTabIndex(0);
    // FOpcoes is read when the click comes, so it may be created after this line, but the handler
    // must not run before that.
    FTabStrip->OnTabClick = [this] { FOpcoes->setCurrentIndex(FTabStrip->TabIndex()); };
    coluna->addWidget(paiScroller);

    FOpcoes = new QStackedWidget(FJuntador);
    FOpcoes->setObjectName(QStringLiteral("Opcoes"));
    coluna->addWidget(FOpcoes, 1);

    // Page "Seleção": the inspector (PanEditor) above its help text (PanHelp, 16 to 199 pixels high).
    auto* tabSheet1 = new QWidget(FOpcoes);
    tabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    FSplitter2 = NovoDivisor(Qt::Vertical, "Splitter2", tabSheet1);
    auto* panEditor = new QFrame(FSplitter2);
    panEditor->setObjectName(QStringLiteral("PanEditor"));
    panEditor->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Coluna(panEditor); // the inspector fills it
    FPanEditor = panEditor;
    auto* panHelp = new QFrame(FSplitter2);
    panHelp->setObjectName(QStringLiteral("PanHelp"));
    panHelp->setMinimumHeight(16);
    panHelp->setMaximumHeight(199);
    Flbl_ajuda = new QLabel(panHelp);
    Flbl_ajuda->setObjectName(QStringLiteral("lbl_ajuda"));
    Flbl_ajuda->setWordWrap(true);
    Flbl_ajuda->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont italico = Flbl_ajuda->font();
    italico.setItalic(true);
    Flbl_ajuda->setFont(italico);
    Coluna(panHelp)->addWidget(Flbl_ajuda);
    FSplitter2->addWidget(panEditor);
    FSplitter2->addWidget(panHelp);
    FSplitter2->setStretchFactor(0, 1);
    FSplitter2->setStretchFactor(1, 0);
    FSplitter2->setSizes({400, 80});
    Coluna(tabSheet1)->addWidget(FSplitter2);
    FOpcoes->addWidget(tabSheet1);

    // Page "Atr. ocultos": the hidden-attribute page's tool bars and tree go here.
    FTabSheet2 = new QWidget(FOpcoes);
    FTabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    // Leaves an empty layout on the page, ready for the tool bars and the tree.
    Coluna(FTabSheet2);
    FOpcoes->addWidget(FTabSheet2);
    return FJuntador;
}

// ------------------------------------------------------------------------------- the current model

void TqxFmPrincipal::CrieVisual() {
    FVisual = std::make_unique<TVisual>();
    // The workspace gets plain pointers; the window keeps ownership of the writer and of the
    // scroll adapter.
    FVisual->Writer = FWriter.get();
    FVisual->Rolagem = FRolagemVisual.get();
    LigueEventos();
}

void TqxFmPrincipal::Prepare(TModelo* m) {
    m->FerramentaMudou = [this, m](TFerramenta) {
        // Models in the background keep this handler too. Their tool changes must not touch the
        // commands or the cursor of the model shown.
        if (m != Modelo()) return;
        if (RealizeChecagem) RealizeChecagem();
        if (TqxCanvas* canvas = Canvas()) canvas->AtualizeCursor();
    };
    auto* canvas = new TqxCanvas(m, FPainel);
    // The canvas is a child of the panel, so without this it could appear together with the panel
    // before it becomes the area.
    canvas->hide();
    canvas->installEventFilter(this);
    FCanvases.insert(m, canvas);
}

void TqxFmPrincipal::MostreAtivo() {
    TModelo* ativo = Modelo();
    // A canvas is made the first time its model becomes active and is then reused from FCanvases.
    if (ativo && !FCanvases.contains(ativo)) Prepare(ativo);
    TqxCanvas* canvas = Canvas();
    // The saved scroll position is restored only when another canvas comes in, so calling this
    // again for the same model does not move the drawing.
    if (FPainel->Area() != canvas) {
        // The area must change before the position is set, because the scroll adapter takes the
        // zoom from the canvas in the panel.
        FPainel->SetArea(canvas);
        if (ativo) FRolagemVisual->SetPosicao(ativo->ScrollPos());
    }
    // The tabs are rebuilt in the order of the model list, so tab i is model i. The click handler
    // relies on this when it passes the tab's index to SelecioneModelo.
    while (FAbas->count() > 0)
        FAbas->removeTab(0);
    const auto& modelos = FVisual->Modelos();
    for (size_t i = 0; i < modelos.size(); ++i) {
        FAbas->addTab(qx::TextoDeMenu(modelos[i]->Nome()));
        if (modelos[i] == ativo) FAbas->setCurrentIndex(static_cast<int>(i));
    }
    if (canvas) canvas->setFocus();
    // Puts back the " *" of the changed models, which the rebuilt tabs lack.
    AtualizeTitulo();
}

void TqxFmPrincipal::AtiveModelo() {
    TModelo* m = Modelo();
    MostreAtivo();
    if (!m) {
        FSemModelo = true;
        FStatus->SetTexto(TqxStatusPrincipal::Mod, QString());
        HabiliteAbas();
        // The null selection clears what was shown for the last model; the steps further down need
        // a model, so the method ends here.
        OnSelecao(nullptr);
        return;
    }
    FSemModelo = false;
    m->AtualizaQtdItens();
    FStatus->SetTexto(TqxStatusPrincipal::Mod, m->Mudou() ? QStringLiteral("[Mod]") : QString());
    OnSelecao(m->Selecionado());
    HabiliteAbas();
    AtualizeTitulo();
}

void TqxFmPrincipal::HabiliteAbas() {
    TModelo* m = Modelo();
    // Bit i disables tab i: 0 is "Seleção", 1 is "Atr. ocultos". No model sets both, a logical
    // model sets bit 1, and a conceptual one sets none and keeps the page it was on.
    std::bitset<32> desabilitadas;
    if (!m) {
        desabilitadas.set(0);
        desabilitadas.set(1);
    } else if (m->TipoDeModelo() == TTipoDeModelo::Logico) {
        desabilitadas.set(1);
    }
    // The hidden attributes belong to conceptual models only: a logical model shows the first page.
    if (desabilitadas.any()) {
        FTabStrip->SetTabIndex(0);
        // The page is set along with the strip, so the two agree even if the strip does not report
        // a change made by code.
        FOpcoes->setCurrentIndex(0);
    }
    FTabStrip->SetTabDisabled(desabilitadas);
}

void TqxFmPrincipal::AtualizeTitulo() {
    TModelo* m = Modelo();
    QString titulo = QStringLiteral("Quadrix 3.0 - [") + (m ? m->Nome() : QString()) + QStringLiteral("]");
    // A changed model named "Vendas" gives a title ending in "[Vendas] [Mod]"; without a model the
    // brackets stay empty.
    if (m && m->Mudou()) titulo += QStringLiteral(" [Mod]");
    setWindowTitle(titulo);
    const auto& modelos = FVisual->Modelos();
    // Bounded by both counts, because a model may have been added or removed since MostreAtivo
    // last rebuilt the tabs.
    for (int i = 0; i < FAbas->count() && i < static_cast<int>(modelos.size()); ++i)
        FAbas->setTabText(i, qx::TextoDeMenu(modelos[size_t(i)]->Nome()) +
                                 (modelos[size_t(i)]->Mudou() ? QStringLiteral(" *") : QString()));
}

bool TqxFmPrincipal::LogVisivel() const {
    // isHidden tells whether the log itself was hidden. isVisible would also be false while the
    // window is not yet shown, and the log command would then appear unchecked.
    return !Util->isHidden();
}

void TqxFmPrincipal::ExibaLog(bool v) {
    // The choice is stored in the configuration together with the change on screen, so the two
    // stay equal.
    FConf.ExibirLog = v;
    Util->setVisible(v);
}
