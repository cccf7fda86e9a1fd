#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

class QLabel;
class QScrollArea;
class TqxComandos;
class TqxFmPrincipal;
class TqxPainelVisual;

// The zoom of the main window's drawing area: the commands "Ampliar", "Reduzir", "Tamanho normal" and
// "Ajustar à janela", Ctrl+wheel over the drawing, and the status bar's zoom panel. Each model's canvas keeps
// its own zoom; the model's point under the mouse (or the window's centre) stays where it was.
class TqxZoom : public QObject {
public:
    TqxZoom(TqxFmPrincipal& janela, TqxComandos& comandos);

    // The active drawing area's zoom (1 without one).
    double Zoom() const;
    // Zooms the active drawing area, keeping the model's point under `ancora` (a point of the scroll box's
    // viewport; its centre by default) in place.
    void Aplique(double zoom, std::optional<QPoint> ancora = std::nullopt);
    void Ampliar();
    void Reduzir();
    void Normal();
    // The zoom showing every object of the model in the window, scrolled to them.
    void Ajustar();
    QLabel* Painel() const { return FPainel; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AtualizePainel();

    TqxFmPrincipal& FJanela;
    QScrollArea* FBox = nullptr;
    TqxPainelVisual* FVisual = nullptr;
    QLabel* FPainel = nullptr;
    int FRoda = 0; // wheel deltas not yet making a whole notch
};
