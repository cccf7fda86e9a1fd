#pragma once

#include "model/mer.h"

#include <QMainWindow>
#include <QMap>
#include <memory>

class QAction;
class QScrollArea;
class QTabBar;
class QToolBar;
class TVisual;
class TWriterMsg;
class TqxCanvas;
class TqxLogView;
class TRolagemDaJanela;

// The main window: the workspace's open models as tabs, the active model's drawing area in a scroll box
// above the operation log, the tool palette at its left and the file commands.
class TqxFmPrincipal : public QMainWindow {
public:
    explicit TqxFmPrincipal(QWidget* parent = nullptr);
    ~TqxFmPrincipal() override;

    TModelo* Modelo() const;
    TqxCanvas* Canvas() const;
    TVisual* Visual() const { return FVisual.get(); }
    TWriterMsg* Writer() const { return FWriter.get(); }
    QToolBar* Paleta() const { return FPaleta; }
    // The palette's command of a tool number (0 is "Cancelar"); null for a number it does not have.
    QAction* AcaoDaFerramenta(int ferramenta) const { return FAcoes.value(ferramenta); }
    QAction* AcaoNovoLogico() const { return FNovoLogico; }

    // A new, empty model of a type (0 conceptual, 1 logical), made the active one.
    void NovoModelo(int tipo);
    void NovoModeloLogico() { NovoModelo(1); }
    // Opens a model file (XML or binary by its extension); false when it could not be read.
    bool Abra(const QString& arq);
    // Saves the active model under a file name (the format follows the extension).
    bool SalveComo(const QString& arq);
    // Closes the active model; the neighbour becomes active.
    void FecheModelo();
    // Chooses a tool as the palette does: the current tool again sets 0.
    void EscolhaFerramenta(int ferramenta);

    // Shows the model's errors (kind 0) and warnings (any other kind); message boxes by default.
    TBaseErro ExibaErro;

private:
    void CriePaleta();
    void CrieComandosDeArquivo();
    // Gives a model the window's handlers and a canvas of its own.
    void Prepare(TModelo* m);
    // Shows the workspace's active model: its tab, its canvas in the scroll box, the palette, the title.
    void MostreAtivo();
    void SincronizePaleta();
    void AtualizeTitulo();

    std::unique_ptr<TWriterMsg> FWriter;
    std::unique_ptr<TRolagemDaJanela> FRolagemVisual;
    std::unique_ptr<TVisual> FVisual;
    QScrollArea* FRolagem = nullptr;
    QTabBar* FAbas = nullptr;
    // Each model's drawing area (owned here while not in the scroll box) and its canvas.
    QMap<TModelo*, QWidget*> FAreas;
    QMap<TModelo*, TqxCanvas*> FCanvases;
    TqxLogView* Util = nullptr;
    QToolBar* FPaleta = nullptr;
    QMap<int, QAction*> FAcoes;
    QAction* FNovoLogico = nullptr;
};
