#pragma once

#include <QWidget>

class QPainter;

namespace qx {
// The workspace's frame around the active model, on a panel of that size: a black frame two pixels wide
// just outside the model and a four-pixel shadow along its bottom and right.
void PinteMolduraDoVisual(QPainter& painter, const QSize& painel);
} // namespace qx

// The grey panel inside the main window's scroll box that holds the active model's drawing area 20 pixels
// in from its corner, framed with a shadow while a model is shown.
class TqxPainelVisual : public QWidget {
public:
    static constexpr int Margem = 20;

    explicit TqxPainelVisual(QWidget* parent = nullptr);

    // The drawing area shown (null for none); the panel takes its size from it.
    QWidget* Area() const { return FArea; }
    void SetArea(QWidget* area);
    // Follows the shown area's size.
    void Ajuste();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* FArea = nullptr;
};
