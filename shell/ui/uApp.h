#pragma once

#include "model/mer.h"
#include "shell/config.h"
#include "shell/uLocais.h"
#include "shell/ui/uPlataforma.h"

#include <QMainWindow>
#include <QMap>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QAction;
class QKeyEvent;
class QWheelEvent;
class QLabel;
class QMenu;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QToolButton;
class TVisual;
class TWriterMsg;
class TqxCanvas;
class TqxLogView;
class TqxPainelVisual;
class TqxStatusPrincipal;
class TRolagemDaJanela;
class TTabImg;
class TPaginasDeAjuda;
class TqxFmQuestao;
class TqxFmDlgSaveAll;
class TqxFmFModal;
struct TAtributoEmEdicao;
struct TQuestao;

// The application's one top-level window: the open models' drawing area in a scroll box above the
// operation log, the right-hand column (the inspector's page "Seleção" and the hidden-attribute page
// "Atr. ocultos" under their tab strip), the status bar, the start-up, the document flows (new, open,
// save, save as, close, recent documents, automatic saving) and the shutdown with its save prompts.
// Every box and dialog goes through the desktop seam (Plataforma()).
class TqxFmPrincipal : public QMainWindow {
public:
    // Builds the window and runs the start-up (Inicio) with the program's arguments, the program's own
    // name left out: the first one names a model file opened into the first model.
    explicit TqxFmPrincipal(const QStringList& argumentos = {}, QWidget* parent = nullptr);
    ~TqxFmPrincipal() override;

    // ---- State.
    TModelo* Modelo() const;
    bool SemModelo() const { return FSemModelo; }
    TConfigura& Conf() { return FConf; }
    const TConfigura& Conf() const { return FConf; }
    const TLocais& Locais() const { return FLocais; }
    TVisual* Visual() const { return FVisual.get(); }
    TWriterMsg* Writer() const { return FWriter.get(); }
    TqxCanvas* Canvas() const;
    TqxStatusPrincipal* Status() const { return FStatus; }
    QTimer& TimerAutoSava() { return FTimerAutoSava; }

    // ---- Places the other pieces of the window fill in.
    // The inspector fills this panel (page "Seleção"); its help text goes to lbl_ajuda.
    QWidget* PanEditor() const { return FPanEditor; }
    QLabel* lbl_ajuda() const { return Flbl_ajuda; }
    // The hidden-attribute page "Atr. ocultos": its two tool bars and the tree go here.
    QWidget* PaginaAtrOcultos() const { return FTabSheet2; }
    // The strip of the two pages above them.
    TTabImg* TabStrip() const { return FTabStrip; }
    // The drop-down menus "Modelos abertos" and "Localizar objeto" of the left column, filled by the
    // command set before they open.
    QMenu* MenuModelos() const { return FMenuModelos; }
    QMenu* MenuObjetos() const { return FMenuObjetos; }

    // Installed by the inspector: fill it for a selection (null empties it); start editing its first
    // editable row with a character typed on the drawing area.
    std::function<void(TBase*)> PreenchaInspetor;
    std::function<void(const QString&)> ReciverKey;
    // Installed by the command set: apply the enable rules now.
    std::function<void()> RealizeChecagem;
    // Installed by the window's complements: runs once, when the start-up has opened its models.
    std::function<void()> InicioConcluido;

    // ---- Operations the commands and the other windows call.
    // A new, empty model of a type (0 conceptual, 1 logical), made current and activated.
    void CrieNovoModelo(TTipoDeModelo tipoModelo);
    void arq_novo();
    void NovoLogico();
    // The open command: the file dialog, the already-open question, then the open rule.
    void arq_abrir();
    // Opens a file by the open rule (the blank untouched model takes it); false when it could not be read.
    bool AbraArquivo(const QString& arq);
    // Save to the model's own file (a new model goes to Save As); false when nothing was saved.
    bool arq_Salvar();
    // Save As through the file dialog; false when cancelled or failed.
    bool arq_salvarc();
    // Closes the current model after the save prompt.
    void arq_fechar();
    // The auto-save command: toggles the current model's AutoSalvar.
    void autoSalvar();
    // The configuration dialog.
    void cfg();
    // The recent documents: full paths of the non-empty entries, in order, and opening one of them.
    QStringList Recentes() const;
    void AbraRecente(int indice);
    // The save prompt for one model: Sim, Nao, SimParaTodos, NaoParaTodos or Cancelar.
    TBotao QuerSalvarOModelo(TModelo* M, bool YtoA, bool jaYtoA, bool jaNtoA);
    // The shutdown: prompts from the last model to the first, then the configuration file is written.
    // False (and the refusing model current) when the user cancelled.
    bool FecheAplicacao();
    // Applies the configuration: the auto-save timer.
    void RefreshCfg();
    // Shows the current model in the window (status, tabs, inspector, title).
    void AtiveModelo();
    // The operation log pane and the hidden-attribute balloon, as their commands toggle them.
    bool LogVisivel() const;
    void ExibaLog(bool v);
    bool ExibirHint() const { return FConf.showLHint; }
    void SetExibirHint(bool v) { FConf.showLHint = v; }
    // The attribute editor "Inserção e Edição de atributo oculto" (the hidden-attribute page's Editor):
    // true when confirmed, with the values read back.
    bool EditeAtributoOculto(TAtributoEmEdicao& EmEdicao);
    // Writes help page `topico` (1 or 2) and opens it with the desktop's browser.
    void MostreAjuda(int topico);
    // One tick of the auto-save timer.
    void AutoSalve();

    // The model's errors (kind 0: "Erro na Operação") and warnings (other kinds: "Aviso:").
    void onErro(TBase* BaseSender, const QString& Texto, int tipoErro);
    // The conversion's question, answered through the question dialog "Interação".
    void Questao(const QString& TextoA, const QString& TextoB, int topico_ajuda, int& ResultadoSugestao);
    // Shows the model's errors and warnings; onErro's boxes by default (tests may collect them instead).
    TBaseErro ExibaErro;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // ---- Layout (uApp.cpp).
    void CrieLayout();
    QWidget* CrieColunaEsquerda();
    QWidget* CrieColunaDireita();
    // The workspace, with the window's scroll box and event sinks.
    void CrieVisual();
    // Gives a model the window's handlers and a canvas of its own.
    void Prepare(TModelo* m);
    // Shows the workspace's active model: its canvas (made for a model the workspace created on its own,
    // such as a conversion's), the model tabs, the title.
    void MostreAtivo();
    void AtualizeTitulo();
    void HabiliteAbas();

    // ---- Events (uAppEventos.cpp).
    void LigueEventos();
    void OnSelecao(TBase* b);
    void OnModeloMudou();
    void OnBaseMouseMove(TBase* base);
    void VisualMouseMove(const QPoint& pos);
    void OnLoadProgress(int Porcentagem);
    bool RoleComARoda(QWheelEvent* evento);
    bool TecleNoDesenho(QKeyEvent* evento);
    // Before a modal box takes the mouse and the keyboard: the drawing area forgets a pressed button;
    // after it, the focus goes back where it was.
    void AntesDeModal();
    void DepoisDeModal();

    // ---- Start-up and shutdown (uAppInicio.cpp).
    void Inicio(const QStringList& argumentos);
    void LeiaConfiguracao();
    void GraveConfiguracao();
    void ApagueTemporarios();

    // ---- Documents (uAppArquivos.cpp).
    // Saves a model to a file chosen in the save dialog; false when cancelled or failed.
    bool SalveComo(TModelo* m);
    // True when the file is not open yet, or the user wants one more copy of it ("Reabrir arquivo").
    bool PodeAbrirOutraCopia(const QString& arq);
    void FecheAtual();
    void LembreRecente(const QString& arq);

    TConfigura FConf;
    TLocais FLocais;
    bool FSemModelo = true;
    std::unique_ptr<TWriterMsg> FWriter;
    std::unique_ptr<TRolagemDaJanela> FRolagemVisual;
    std::unique_ptr<TVisual> FVisual;
    std::unique_ptr<TPaginasDeAjuda> FAjuda;
    QTimer FTimerAutoSava;
    bool FAutoSalvando = false;
    bool FConfiguracaoGravada = false;
    int FModais = 0;
    QWidget* FFocoAntesDoModal = nullptr;
    quint64 FUltimoSobMouse = 0; // handle of the object last hovered
    // Wheel deltas not yet making a whole notch (touchpads send fractions).
    int FRodaVertical = 0;
    int FRodaLateral = 0;

    // Widgets.
    QSplitter* FSplitter1 = nullptr;
    QSplitter* FSplitterFDP = nullptr;
    QSplitter* FSplitter2 = nullptr;
    QWidget* FJuntador = nullptr;
    TTabImg* FTabStrip = nullptr;
    QStackedWidget* FOpcoes = nullptr;
    QWidget* FPanEditor = nullptr;
    QLabel* Flbl_ajuda = nullptr;
    QWidget* FTabSheet2 = nullptr;
    QMenu* FMenuModelos = nullptr;
    QMenu* FMenuObjetos = nullptr;
    QScrollArea* FBox = nullptr;
    TqxPainelVisual* FPainel = nullptr;
    QTabBar* FAbas = nullptr;
    TqxLogView* Util = nullptr;
    TqxStatusPrincipal* FStatus = nullptr;
    // Each model's canvas (a child of the workspace panel).
    QMap<TModelo*, TqxCanvas*> FCanvases;
    // Dialogs made on first use and kept.
    TqxFmQuestao* FQuestao = nullptr;
    TqxFmDlgSaveAll* FDlgSaveAll = nullptr;
    TqxFmFModal* FFModal = nullptr;
};
