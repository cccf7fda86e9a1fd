#pragma once

#include "shell/uComandos.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

// What a ribbon entry is.
enum class TTipoRibbon : int {
    Aba,             // a tab; `Modos` says in which application modes it is shown
    Grupo,           // a group of buttons inside a tab
    Acao,            // a button that runs its command
    Alternar,        // a toggle button bound to a checkable command
    BotaoDividido,   // a button running its first item (or its own command) with a menu of the items
    Suspenso,        // a button that only opens a menu of the items
    ItemDeMenu,      // an application-menu entry opening a sub-menu (its one item, a menu group)
    GrupoDeMenu,     // a titled section of a menu
    Recentes,        // the recent-documents list of the application menu
    Titulo,          // the heading above the recent documents
    MenuDaAplicacao, // the application menu
    AcessoRapido,    // the quick access toolbar
    Ajuda,           // the help button at the right of the tabs
    Faixa,           // the ribbon itself: its tabs in order
};

// Application modes a tab is shown in (bit n for mode n).
namespace qx {
constexpr int ModoConceitual = 1;
constexpr int ModoLogico = 2;
} // namespace qx

// One entry of the ribbon's markup. Texts are UTF-8; "" is none.
struct TItemRibbon {
    int Id;
    TTipoRibbon Tipo;
    const char* Rotulo;
    const char* Descricao; // the label's second line in menus
    const char* DicaTitulo;
    const char* DicaDescricao;
    int Comando;                // a TComando, or -1
    std::array<int, 10> Filhos; // ids, ended by the first 0
    int Modos = 0;              // tabs only
    // Icon of an entry that is no command: theme name and bundled picture.
    const char* IconeDoTema = "";
    const char* Icone = "";
};

namespace qx {
// The ids of the roots and of the entries the markup adds to the command table's ribbon (a second
// "Ferramentas" group for the logical tab needs an id of its own).
constexpr int RibbonFaixa = 100;
constexpr int RibbonMenuDaAplicacao = 101;
constexpr int RibbonAcessoRapido = 102;
constexpr int RibbonAjuda = 103;

const QList<TItemRibbon>& Ribbon();
// The entry of an id; null for an unknown id.
const TItemRibbon* ItemRibbon(int id);
QList<int> FilhosRibbon(const TItemRibbon& item);
// The command an entry is bound to, if any.
std::optional<TComando> ComandoRibbon(const TItemRibbon& item);
// Whether the entry is a button of its own (something a user clicks that runs a command).
bool EhBotaoRibbon(const TItemRibbon& item);

// The tooltip of a command, "<b>title</b><br>description": the ribbon's tooltip of the first entry bound to
// it when it has one, else the caption and the hint. `descricao` replaces the description (the undo and
// redo hints are built when shown).
QString DicaDoComando(TComando c, const QString& descricao = QString());
// The same for a ribbon entry: its own tooltip, else its command's.
QString DicaRibbon(const TItemRibbon& item);
QString DicaFormatada(const QString& titulo, const QString& descricao);
} // namespace qx
