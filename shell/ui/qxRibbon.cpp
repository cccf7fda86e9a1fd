/*
 * Turns the ribbon's markup tree into widgets: an application menu, small buttons and a tab bar
 * over a stack with one page per tab. The constructor walks the tree once through CriePagina,
 * CrieGrupo and CrieBotao, and through PreenchaMenu for the menu; AcaoDe supplies the proxies that
 * tie entries to commands. Tab bar, page stack and FModosDasAbas share one index, so the three
 * must grow together. After that, SetModo decides which tabs are visible, AjusteAoEspaco chooses
 * between labels and bare icons, and the recent documents are rebuilt on each opening of the menu.
 */
#include "shell/ui/qxRibbon.h"

#include "shell/RibbonMarkup.h"
#include "shell/uAux.h"
#include "shell/ui/Icones.h"
#include "shell/ui/qxComandos.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int IconeGrande = 32;
constexpr int IconePequeno = 16;

QString Texto(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A large button's label on two lines, so every icon of a group sits at the same height: a long label is
// broken at the blank nearest the middle, a short one gets an empty second line.
QString EmDuasLinhas(const QString& rotulo) {
    // A label that already has a break comes back unchanged, so applying this twice is harmless;
    // CrieBotao relies on that.
    if (rotulo.contains(QLatin1Char('\n'))) return rotulo;
    if (rotulo.size() <= 12) return rotulo + QLatin1Char('\n');
    // For "Novo modelo logico", 18 characters with middle 9, the blanks at 4 and 11 lie 5 and 2
    // away, so the label becomes "Novo modelo" over "logico". On a tie the first blank wins.
    int melhor = -1;
    for (int i = 0; i < rotulo.size(); ++i)
        if (rotulo[i] == QLatin1Char(' ') &&
            (melhor < 0 || std::abs(i - rotulo.size() / 2) < std::abs(melhor - rotulo.size() / 2)))
            melhor = i;
    // A long single word is not cut; it too gets the empty second line.
    if (melhor < 0) return rotulo + QLatin1Char('\n');
    return rotulo.left(melhor) + QLatin1Char('\n') + rotulo.mid(melhor + 1);
}

QToolButton* NovoBotao(QWidget* pai, bool pequeno) {
    auto* b = new QToolButton(pai);
    b->setAutoRaise(true);
    // The drawing keeps the keyboard focus when a button is clicked: the clipboard commands need it there.
    b->setFocusPolicy(Qt::NoFocus);
    b->setIconSize(QSize(pequeno ? IconePequeno : IconeGrande, pequeno ? IconePequeno : IconeGrande));
    b->setToolButtonStyle(pequeno ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    // AjusteAoEspaco sets this same width again when it brings the labels back, so the two numbers
    // must agree.
    if (!pequeno) b->setMinimumWidth(56);
    return b;
}

} // namespace

TqxRibbon::TqxRibbon(TqxComandos& comandos, QWidget* parent) : QWidget(parent), FComandos(comandos) {
    setObjectName(QStringLiteral("Ribbon"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(2, 2, 2, 0);
    coluna->setSpacing(0);

    auto* topo = new QHBoxLayout;
    topo->setSpacing(2);
    coluna->addLayout(topo);

    // The entries looked up by a fixed id are dereferenced at once, so the markup must contain
    // them.
    const TItemRibbon& menu = *qx::ItemRibbon(qx::RibbonMenuDaAplicacao);
    FBotaoDaAplicacao = NovoBotao(this, false);
    FBotaoDaAplicacao->setObjectName(QStringLiteral("ribbon_%1").arg(menu.Id));
    FBotaoDaAplicacao->setText(Texto(menu.Rotulo));
    FBotaoDaAplicacao->setIcon(qx::Icone(Texto(menu.IconeDoTema), Texto(menu.Icone)));
    FBotaoDaAplicacao->setIconSize(QSize(IconePequeno, IconePequeno));
    FBotaoDaAplicacao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FBotaoDaAplicacao->setPopupMode(QToolButton::InstantPopup);
    FMenuDaAplicacao = new QMenu(FBotaoDaAplicacao);
    FMenuDaAplicacao->setObjectName(QStringLiteral("MenuDaAplicacao"));
    PreenchaMenu(FMenuDaAplicacao, menu);
    FBotaoDaAplicacao->setMenu(FMenuDaAplicacao);
    connect(FMenuDaAplicacao, &QMenu::aboutToShow, this, &TqxRibbon::AtualizeRecentes);
    topo->addWidget(FBotaoDaAplicacao);

    const TItemRibbon& rapido = *qx::ItemRibbon(qx::RibbonAcessoRapido);
    // These buttons are children of the ribbon and not of a page, so AjusteAoEspaco does not find
    // them and they stay icon only.
    for (int id : qx::FilhosRibbon(rapido))
        topo->addWidget(CrieBotao(*qx::ItemRibbon(id), this, true));
    topo->addSpacing(12);

    FAbas = new QTabBar(this);
    FAbas->setObjectName(QStringLiteral("AbasDoRibbon"));
    FAbas->setDrawBase(false);
    FAbas->setExpanding(false);
    FAbas->setFocusPolicy(Qt::NoFocus);
    topo->addWidget(FAbas, 0, Qt::AlignBottom);
    topo->addStretch(1);
    topo->addWidget(CrieBotao(*qx::ItemRibbon(qx::RibbonAjuda), this, true));

    FPaginas = new QStackedWidget(this);
    FPaginas->setObjectName(QStringLiteral("PaginasDoRibbon"));
    FPaginas->setFrameShape(QFrame::StyledPanel);
    coluna->addWidget(FPaginas);
    // Each pass adds one tab, one mode mask and one page. A tab index therefore also finds the
    // page and the mask.
    for (int id : qx::FilhosRibbon(*qx::ItemRibbon(qx::RibbonFaixa))) {
        const TItemRibbon& aba = *qx::ItemRibbon(id);
        FAbasPorId.insert(id, FAbas->addTab(Texto(aba.Rotulo)));
        FModosDasAbas.append(aba.Modos);
        FPaginas->addWidget(CriePagina(aba));
    }
    // Connected after the loop, because adding the first tab and the first page already changes
    // the current index, before the pages are complete.
    connect(FAbas, &QTabBar::currentChanged, FPaginas, &QStackedWidget::setCurrentIndex);
    connect(FPaginas, &QStackedWidget::currentChanged, this, [this] { AjusteAoEspaco(); });
    // FModo starts as 0, and SetModo returns early for the mode it already has. The -1 makes the
    // first call do its work.
    FModo = -1;
    SetModo(0);
}

QWidget* TqxRibbon::CriePagina(const TItemRibbon& aba) {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("ribbon_%1").arg(aba.Id));
    auto* linha = new QHBoxLayout(pagina);
    linha->setContentsMargins(4, 2, 4, 2);
    linha->setSpacing(4);
    bool primeiro = true;
    for (int id : qx::FilhosRibbon(aba)) {
        // The line goes before each group but the first, so three groups get two lines.
        if (!primeiro) {
            auto* divisa = new QFrame(pagina);
            divisa->setFrameShape(QFrame::VLine);
            divisa->setFrameShadow(QFrame::Sunken);
            linha->addWidget(divisa);
        }
        primeiro = false;
        linha->addWidget(CrieGrupo(*qx::ItemRibbon(id)));
    }
    linha->addStretch(1);
    return pagina;
}

QWidget* TqxRibbon::CrieGrupo(const TItemRibbon& grupo) {
    auto* caixa = new QWidget;
    caixa->setObjectName(QStringLiteral("ribbon_%1").arg(grupo.Id));
    auto* coluna = new QVBoxLayout(caixa);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(1);
    // The buttons are children of the group's box, which the page's layout puts under the page;
    // AjusteAoEspaco finds them through that chain.
    for (int id : qx::FilhosRibbon(grupo))
        botoes->addWidget(CrieBotao(*qx::ItemRibbon(id), caixa, false));
    coluna->addLayout(botoes);
    auto* rotulo = new QLabel(Texto(grupo.Rotulo), caixa);
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setForegroundRole(QPalette::PlaceholderText);
    coluna->addWidget(rotulo);
    return caixa;
}

QAction* TqxRibbon::AcaoDe(const TItemRibbon& item, QObject* dono) {
    // An entry without a command gets no proxy and is not recorded in FAcoes.
    const auto c = qx::ComandoRibbon(item);
    if (!c) return nullptr;
    QAction* proxy = FComandos.Espelho(*c, Texto(item.Rotulo), dono);
    proxy->setObjectName(QStringLiteral("ribbon_%1").arg(item.Id));
    // Status tip and icon of the entry replace the command's. They last, because the proxy's
    // synchronization copies enabled state, check and tooltip only.
    if (*item.Descricao) proxy->setStatusTip(Texto(item.Descricao));
    if (*item.IconeDoTema || *item.Icone)
        proxy->setIcon(qx::Icone(Texto(item.IconeDoTema), Texto(item.Icone)));
    FAcoes.insert(item.Id, proxy);
    return proxy;
}

QToolButton* TqxRibbon::CrieBotao(const TItemRibbon& item, QWidget* pai, bool pequeno) {
    QToolButton* b = NovoBotao(pai, pequeno);
    b->setObjectName(QStringLiteral("ribbon_%1").arg(item.Id));
    FBotoes.insert(item.Id, b);
    const QList<int> filhos = qx::FilhosRibbon(item);
    switch (item.Tipo) {
    case TTipoRibbon::BotaoDividido: {
        // The button runs the item last chosen (the checked one when a tool of the list is on) and keeps the
        // split's own label; its arrow lists every item.
        b->setPopupMode(QToolButton::MenuButtonPopup);
        b->setText(Texto(item.Rotulo));
        auto* menu = new QMenu(b);
        QList<QAction*> acoes;
        for (int id : filhos) {
            QAction* a = AcaoDe(*qx::ItemRibbon(id), menu);
            menu->addAction(a);
            acoes.append(a);
        }
        b->setMenu(menu);
        // Shared by the handlers below, which all must see the same current item and outlive this
        // call. The first child is the starting choice, so a split button needs at least one.
        auto atual = std::make_shared<QAction*>(acoes.first());
        // A checked item takes over as the current one, the last in the list if there are several.
        // With none checked, the earlier choice stays.
        auto mostre = [b, acoes, atual] {
            for (QAction* a : acoes)
                if (a->isChecked()) *atual = a;
            QAction* a = *atual;
            b->setIcon(a->icon());
            b->setToolTip(a->toolTip());
            b->setEnabled(a->isEnabled());
            b->setCheckable(a->isCheckable());
            b->setChecked(a->isChecked());
        };
        for (QAction* a : acoes) {
            connect(a, &QAction::changed, b, mostre);
            connect(a, &QAction::triggered, b, [a, atual, mostre] {
                *atual = a;
                mostre();
            });
        }
        // A click toggles a checkable button before this runs, so the button is redrawn from the
        // action's real state afterwards.
        connect(b, &QToolButton::clicked, b, [atual, mostre] {
            (*atual)->trigger();
            mostre();
        });
        mostre();
        break;
    }
    case TTipoRibbon::Suspenso: {
        b->setPopupMode(QToolButton::InstantPopup);
        b->setText(Texto(item.Rotulo));
        b->setIcon(qx::Icone(Texto(item.IconeDoTema), Texto(item.Icone)));
        b->setToolTip(qx::DicaRibbon(item));
        auto* menu = new QMenu(b);
        for (int id : filhos)
            menu->addAction(AcaoDe(*qx::ItemRibbon(id), menu));
        b->setMenu(menu);
        break;
    }
    case TTipoRibbon::Ajuda: {
        // With a default action the button takes text, icon, tooltip and state from the proxy and
        // follows its later changes.
        b->setDefaultAction(AcaoDe(item, b));
        b->setPopupMode(QToolButton::MenuButtonPopup);
        auto* menu = new QMenu(b);
        for (int id : filhos)
            menu->addAction(AcaoDe(*qx::ItemRibbon(id), menu));
        b->setMenu(menu);
        break;
    }
    default:
        b->setDefaultAction(AcaoDe(item, b));
        break;
    }
    if (!pequeno) {
        // The button reads its text from the default action's icon text again whenever the action
        // changes. The break must therefore be in the action too, or the next update would put the
        // label back on one line.
        if (QAction* a = b->defaultAction()) a->setIconText(EmDuasLinhas(a->iconText()));
        b->setText(EmDuasLinhas(b->text()));
    }
    return b;
}

// Recurses by entry type: menu items and split buttons open a submenu, a menu group continues in
// the same menu under a heading, and other entries with a command become plain items.
void TqxRibbon::PreenchaMenu(QMenu* menu, const TItemRibbon& item) {
    for (int id : qx::FilhosRibbon(item)) {
        const TItemRibbon& filho = *qx::ItemRibbon(id);
        switch (filho.Tipo) {
        case TTipoRibbon::ItemDeMenu:
        case TTipoRibbon::BotaoDividido: {
            QMenu* sub = menu->addMenu(Texto(filho.Rotulo));
            sub->setObjectName(QStringLiteral("ribbon_%1").arg(filho.Id));
            if (const auto c = qx::ComandoRibbon(filho))
                sub->setIcon(qx::IconeDoComando(*c));
            else
                sub->setIcon(qx::Icone(Texto(filho.IconeDoTema), Texto(filho.Icone)));
            PreenchaMenu(sub, filho);
            break;
        }
        case TTipoRibbon::GrupoDeMenu:
            menu->addSection(Texto(filho.Rotulo));
            PreenchaMenu(menu, filho);
            break;
        case TTipoRibbon::Titulo:
            FTituloRecentes = menu->addSection(Texto(filho.Rotulo));
            break;
        case TTipoRibbon::Recentes:
            break; // filled when the menu opens
        default:
            menu->addAction(AcaoDe(filho, menu));
            break;
        }
    }
}

void TqxRibbon::AtualizeRecentes() {
    // Deleting an action also ends its connection, so no old item can call AbraRecente with an
    // outdated position.
    for (QAction* a : std::as_const(FAcoesRecentes)) {
        FMenuDaAplicacao->removeAction(a);
        delete a;
    }
    FAcoesRecentes.clear();
    if (!Recentes) return;
    for (const TDocumentoRecente& doc : Recentes()) {
        // Empty entries are skipped but the others keep their own Indice: with positions 0, 1 and
        // 2 and an empty second file, the items carry 0 and 2.
        if (doc.Arquivo.isEmpty()) continue;
        const QFileInfo info(doc.Arquivo);
        auto* a = new QAction(qx::TextoDeMenu(info.fileName()), FMenuDaAplicacao);
        a->setObjectName(QStringLiteral("recente_%1").arg(doc.Indice));
        a->setStatusTip(info.absolutePath());
        a->setToolTip(info.absolutePath());
        const int indice = doc.Indice;
        connect(a, &QAction::triggered, this, [this, indice] {
            if (AbraRecente) AbraRecente(indice);
        });
        // Items are appended at the end of the menu, wherever the markup places the list, so
        // entries after it would end up above the documents.
        FMenuDaAplicacao->addAction(a);
        FAcoesRecentes.append(a);
    }
}

void TqxRibbon::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    AjusteAoEspaco();
}

void TqxRibbon::AjusteAoEspaco() {
    QWidget* pagina = FPaginas->currentWidget();
    if (!pagina) return;
    const QList<QToolButton*> botoes = pagina->findChildren<QToolButton*>();
    auto estilo = [&botoes](bool compacto) {
        for (QToolButton* b : botoes) {
            b->setToolButtonStyle(compacto ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
            b->setMinimumWidth(compacto ? 0 : 56);
        }
    };
    // Measured once per page with the labels on: measuring in the style shown would flip between the two.
    const int indice = FPaginas->currentIndex();
    // The key is the page's index, which holds because pages are added in the constructor only.
    if (!FLarguraCheia.contains(indice)) {
        estilo(false);
        FLarguraCheia.insert(indice, pagina->sizeHint().width());
    }
    // A page that needs 900 pixels shows icons only at 899 and keeps its labels at exactly 900.
    const bool compacto = FLarguraCheia.value(indice) > FPaginas->contentsRect().width();
    estilo(compacto);
    FCompacto = compacto;
}

void TqxRibbon::SetModo(int modo) {
    if ((modo != 0 && modo != 1) || modo == FModo) return;
    // The masks are bit sets, so a tab may belong to both modes. Such a tab is shown in either
    // mode, but the one to fall back on must belong to this mode alone.
    const int bit = modo == 0 ? qx::ModoConceitual : qx::ModoLogico;
    FModo = modo;
    // The mode's tabs are shown first and the current tab moves before the others are hidden, so the bar
    // never picks a tab of its own.
    int daVez = -1;
    for (int i = 0; i < FAbas->count(); ++i) {
        const int modos = FModosDasAbas.value(i);
        if (modos & bit) FAbas->setTabVisible(i, true);
        if (modos == bit && daVez < 0) daVez = i;
    }
    const int atual = FAbas->currentIndex();
    // With masks for both, conceptual and logical at 0, 1 and 2, going to mode 1 moves a current
    // tab 1 to tab 2 and leaves a current tab 0 alone.
    if ((atual < 0 || !(FModosDasAbas.value(atual) & bit)) && daVez >= 0) FAbas->setCurrentIndex(daVez);
    for (int i = 0; i < FAbas->count(); ++i)
        if (!(FModosDasAbas.value(i) & bit)) FAbas->setTabVisible(i, false);
    // The tab bar emits nothing when its current tab stays the same, as can happen on the first
    // call, so the page is set here explicitly.
    FPaginas->setCurrentIndex(FAbas->currentIndex());
}
