#pragma once

#include "shell/uComandos.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;
class TMemoria;
class TModelo;

// The work of a command. It receives the active model, never null for a command that needs one (those do
// nothing without a model).
using TAcaoDoComando = std::function<void(TModelo* modelo)>;

// The window's commands as QActions, one per entry of the command table, with the work installed for each
// (the tool commands come with theirs), the enable rules applied by one update that any change only asks
// for, and the proxies through which the ribbon and the menus show a command under their own label.
class TqxComandos : public QObject {
    Q_OBJECT
public:
    // The actions belong to `janela` and are added to it, so their keys work whatever page is shown.
    explicit TqxComandos(QWidget* janela);
    ~TqxComandos() override;

    QAction* Acao(TComando c) const { return FAcoes[static_cast<size_t>(qx::Indice(c))]; }
    // The exclusive-optional group of the tool commands.
    QActionGroup* GrupoDeFerramentas() const { return FFerramentas; }

    // Installs the work of a command (replacing what was there); an empty function removes it, leaving the
    // command disabled.
    void Registre(TComando c, TAcaoDoComando acao);
    bool Registrado(TComando c) const;

    // What the rules read of the shell. Unset sources read as no model, no history, focus elsewhere, the
    // log shown and hints on.
    std::function<TModelo*()> Modelo;
    std::function<TMemoria*()> Memoria;
    std::function<bool()> FocoNoDesenho;
    std::function<bool()> LogVisivel;
    std::function<bool()> ExibirHint;
    // Whether the clipboard holds text; by default the desktop seam's clipboard, read when it changes.
    std::function<bool()> PodeColar;
    // Raised by the update with 0 for a conceptual and 1 for a logical active model.
    std::function<void(TTipoDeModelo)> ModoMudou;
    // Called before a command's work runs (the window applies a value still being typed in, so the work
    // sees the model as the user does).
    std::function<void()> AntesDoTrabalho;

    TEstadoDoShell Estado() const;
    // Asks for the update, which runs once on the next pass of the event loop however often it is asked.
    void MarqueSujo();
    // Applies the rules now.
    void Atualize();
    const TEstadoDosComandos& Aplicado() const { return FAplicado; }
    int Atualizacoes() const { return FAtualizacoes; }

    // A proxy of a command under another label: it shows the command's enabled and checked state and its
    // tooltip, and triggering it triggers the command. Proxies carry no key. Owned by `dono`.
    QAction* Espelho(TComando c, const QString& texto, QObject* dono);

    // The drawing area's context menu, in its order, and the visibility of its first five items for the
    // current state (left as it was with no model).
    QMenu* MenuDeContexto() const { return FMenuDeContexto; }
    void PrepareMenuDeContexto();

signals:
    // Raised after each update, for the windows that follow the selection at idle time.
    void Atualizado();

private:
    void CrieAcoes(QWidget* janela);
    void CrieMenuDeContexto(QWidget* janela);
    void Execute(TComando c);
    void AtualizeAreaDeTransferencia();

    std::array<QAction*, qx::QtdComandos> FAcoes{};
    std::array<TAcaoDoComando, qx::QtdComandos> FTrabalho{};
    QActionGroup* FFerramentas = nullptr;
    QMenu* FMenuDeContexto = nullptr;
    std::array<QAction*, 5> FItensCondicionais{};
    QTimer FAgenda;
    TEstadoDosComandos FAplicado;
    int FAtualizacoes = 0;
    bool FTextoNaAreaDeTransferencia = false;
    bool FExecutando = false;
};
