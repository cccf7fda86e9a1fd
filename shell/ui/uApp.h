#pragma once

#include "model/mer.h"

#include <QMainWindow>
#include <QMap>
#include <memory>

class QAction;
class QScrollArea;
class QToolBar;
class TWriterMsg;
class TqxCanvas;
class TqxLogView;

// The main window: the open model's drawing area in a scroll box above the operation log, the tool palette
// at its left and the command that swaps in a new logical model.
class TqxFmPrincipal : public QMainWindow {
public:
    explicit TqxFmPrincipal(QWidget* parent = nullptr);
    ~TqxFmPrincipal() override;

    TModelo* Modelo() const { return FModelo.get(); }
    TqxCanvas* Canvas() const { return FCanvas; }
    TWriterMsg* Writer() const { return FWriter.get(); }
    QToolBar* Paleta() const { return FPaleta; }
    // The palette's command of a tool number (0 is "Cancelar"); null for a number it does not have.
    QAction* AcaoDaFerramenta(int ferramenta) const { return FAcoes.value(ferramenta); }
    QAction* AcaoNovoLogico() const { return FNovoLogico; }

    // Replaces the model by a new, empty logical model.
    void NovoModeloLogico();
    // Chooses a tool as the palette does: the current tool again sets 0.
    void EscolhaFerramenta(int ferramenta);

    // Shows the model's errors (kind 0) and warnings (any other kind); message boxes by default.
    TBaseErro ExibaErro;

private:
    void CriePaleta();
    // Makes a new model of a type the window's model, with its canvas.
    void CrieModelo(int tipo);
    void SincronizePaleta();
    void AtualizeTitulo();

    std::unique_ptr<TWriterMsg> FWriter;
    std::unique_ptr<TModelo> FModelo;
    QScrollArea* FRolagem = nullptr;
    TqxCanvas* FCanvas = nullptr;
    TqxLogView* Util = nullptr;
    QToolBar* FPaleta = nullptr;
    QMap<int, QAction*> FAcoes;
    QAction* FNovoLogico = nullptr;
};
