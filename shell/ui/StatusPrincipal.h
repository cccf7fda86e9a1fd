#pragma once

#include <QStatusBar>
#include <QString>
#include <array>

class QLabel;
class QPainter;
class QRect;
class TqxPainelProgresso;

namespace qx {
// Paints the load-progress panel: `texto` is a percentage followed by one character ("50%"). Nothing is
// drawn when the text without its last character is empty or "-1"; otherwise a blue bar of that share of
// the width (3 pixels off the top and bottom) and the whole text centred over it in grey.
void PinteProgresso(QPainter& painter, const QRect& painel, const QString& texto);
} // namespace qx

// The main window's status bar: six panels, left to right "[Mod]", the pointer's x and y, the hovered
// object's name, the load progress (painted by qx::PinteProgresso) and the hovered object's notes.
class TqxStatusPrincipal : public QStatusBar {
public:
    enum TPainel : int { Mod = 0, X = 1, Y = 2, Nome = 3, Progresso = 4, Obs = 5 };
    static constexpr int QtdPaineis = 6;
    // Widths of the six panels, in pixels.
    static constexpr std::array<int, QtdPaineis> Larguras{32, 40, 40, 200, 60, 50};

    explicit TqxStatusPrincipal(QWidget* parent = nullptr);

    QString Texto(int painel) const;
    void SetTexto(int painel, const QString& texto);
    // Repaints the progress panel at once (a load runs without returning to the event loop).
    void RepinteProgresso();

private:
    std::array<QLabel*, QtdPaineis> FRotulos{};
    TqxPainelProgresso* FProgresso = nullptr;
};
