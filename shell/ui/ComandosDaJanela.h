#pragma once

#include "model/mer.h"
#include "shell/uComandos.h"

#include <QObject>
#include <functional>
#include <memory>

class QMenu;
class QToolButton;
class TAreaDaPlataforma;
class TSaida;
class TqxAtrOcultos;
class TqxComandos;
class TqxFmPrincipal;
class TqxFmtCfgFonte;
class TqxLogView;
class TqxRibbon;

// The command set of the main window put in place: every command's work (the window's document flows, the
// editing operations, the output and generator windows, the conversion), the ribbon as the window's menu
// widget, the drawing area's context menu, the menus "Modelos abertos" and "Localizar objeto", the page
// "Atr. ocultos" and the font window. Lives as a child of the window.
class TComandosDaJanela : public QObject {
public:
    explicit TComandosDaJanela(TqxFmPrincipal& janela);
    ~TComandosDaJanela() override;

    TqxComandos& Comandos() const { return *FComandos; }
    TqxRibbon& Ribbon() const { return *FRibbon; }
    TqxAtrOcultos& AtrOcultos() const { return *FAtrOcultos; }
    TqxFmtCfgFonte& Fonte() const { return *FFonte; }

    // The commands' work that is more than one call.
    void Desfazer();
    void Refazer();
    void GereEsquemaLogico(TModelo* m);
    // Called with the new logical model once a conversion from the window has run every pass.
    std::function<void(TModelo&)> AposConversao;
    void SalveLogs();
    // The name "Salvar logs" proposes: "logs" + dd.MM.yyyy.hh.mm + ".log".
    static QString NomeDosLogs(const QDateTime& agora);

    // The navigation menus, rebuilt before they open, and their buttons' own click.
    void PreenchaMenuDeObjetos();
    void PreenchaMenuDeModelos();
    void LocalizeObjeto(int oid);
    void EscolhaModelo(int indice);
    void MostreEsquemaAtual();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void RegistreTrabalhos();
    // One step back (undo) or forward (redo); the history's refusal has its own warning box.
    void AndeNoHistorico(bool paraTras);
    void LigueNavegacao();
    // Runs a box or dialog of the commands with the focus given back to where it was afterwards.
    template <typename F> auto Modal(F&& f);
    // The inspector filled again for no object and then for the selection (template-driven lists).
    void RefacaInspetor();
    TqxLogView* Log() const;
    bool FocoNoDesenho() const;

    TqxFmPrincipal& FJanela;
    TqxComandos* FComandos = nullptr;
    TqxRibbon* FRibbon = nullptr;
    TqxAtrOcultos* FAtrOcultos = nullptr;
    TqxFmtCfgFonte* FFonte = nullptr;
    TAreaDaPlataforma* FArea = nullptr;
    // Made on first use: the application folder is known once the window has started.
    std::unique_ptr<TSaida> FSaida;
    TSaida& Saida();
};

namespace qx {
// The command set of a window, once installed (null before).
TComandosDaJanela* ComandosDe(const TqxFmPrincipal& janela);
} // namespace qx
