#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;
class TqxComandos;
struct TItemRibbon;

// One entry of the recent-documents list: the file and its position in the configuration's list.
struct TDocumentoRecente {
    QString Arquivo;
    int Indice = 0;
};

// The command bar at the top of the main window, built from the ribbon's markup: the application menu with
// the recent documents, the quick access buttons, the tabs shown per application mode with their groups of
// buttons, split buttons and drop-downs, and the help button. Every button runs a command through a proxy
// of it (the command's enabled and checked state, the entry's own label).
class TqxRibbon : public QWidget {
public:
    TqxRibbon(TqxComandos& comandos, QWidget* parent = nullptr);

    // 0 conceptual, 1 logical: shows the tabs of that mode; a hidden current tab gives way to the mode's.
    void SetModo(int modo);
    int Modo() const { return FModo; }

    QTabBar* Abas() const { return FAbas; }
    QStackedWidget* Paginas() const { return FPaginas; }
    // The tab index of a tab entry, -1 for another id.
    int IndiceDaAba(int id) const { return FAbasPorId.value(id, -1); }
    // The button of an entry (null for entries that are menu items only) and the proxy an entry triggers.
    QToolButton* Botao(int id) const { return FBotoes.value(id); }
    QAction* AcaoDoItem(int id) const { return FAcoes.value(id); }
    QList<int> Itens() const { return FAcoes.keys(); }
    QMenu* MenuDaAplicacao() const { return FMenuDaAplicacao; }
    QToolButton* BotaoDaAplicacao() const { return FBotaoDaAplicacao; }

    // Filled when the application menu opens; choosing a document calls AbraRecente with its position.
    std::function<QList<TDocumentoRecente>()> Recentes;
    std::function<void(int)> AbraRecente;
    // The recent documents listed the last time the menu opened.
    QList<QAction*> AcoesRecentes() const { return FAcoesRecentes; }
    // Rebuilds the recent-document items (done each time the application menu opens).
    void AtualizeRecentes();
    // Whether the page shown lacks the room for its buttons' labels: its buttons then show their icons only
    // (the label stays in the tooltip) instead of labels cut in the middle.
    bool Compacto() const { return FCompacto; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void AjusteAoEspaco();
    QWidget* CriePagina(const TItemRibbon& aba);
    QWidget* CrieGrupo(const TItemRibbon& grupo);
    QToolButton* CrieBotao(const TItemRibbon& item, QWidget* pai, bool pequeno);
    QAction* AcaoDe(const TItemRibbon& item, QObject* dono);
    void PreenchaMenu(QMenu* menu, const TItemRibbon& item);

    TqxComandos& FComandos;
    QTabBar* FAbas = nullptr;
    QStackedWidget* FPaginas = nullptr;
    QToolButton* FBotaoDaAplicacao = nullptr;
    QMenu* FMenuDaAplicacao = nullptr;
    QAction* FTituloRecentes = nullptr;
    QList<QAction*> FAcoesRecentes;
    QHash<int, int> FAbasPorId;
    QList<int> FModosDasAbas;
    QHash<int, QToolButton*> FBotoes;
    QHash<int, QAction*> FAcoes;
    int FModo = 0;
    // Per page: the width it takes with every label shown.
    QHash<int, int> FLarguraCheia;
    bool FCompacto = false;
};
