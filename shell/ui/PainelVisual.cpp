/*
 * Hosts one drawing area at a time inside a grey margin and paints the frame around it. SetArea
 * swaps the area and watches it through an event filter, so that each of its resizes reaches
 * Ajuste, which refits the panel.
 */
#include "shell/ui/PainelVisual.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

namespace qx {
// For a 4000 x 2000 area the panel is 4040 x 2040: the top edge runs at y = 19 from x = 18 to
// 4022, and the shadow lies at y = 2023 and x = 4023, starting at 25 to look offset.
void PinteMolduraDoVisual(QPainter& painter, const QSize& painel) {
    const int w = painel.width();
    const int h = painel.height();
    painter.save();
    painter.setPen(QPen(Qt::black, 2));
    painter.drawPolyline(QPolygon({QPoint(18, 19), QPoint(w - 18, 19), QPoint(w - 18, h - 19)}));
    painter.drawPolyline(QPolygon({QPoint(19, 18), QPoint(19, h - 18), QPoint(w - 19, h - 19)}));
    painter.setPen(QPen(Qt::black, 4));
    painter.drawPolyline(QPolygon({QPoint(25, h - 17), QPoint(w - 17, h - 17), QPoint(w - 17, 25)}));
    painter.restore();
}
} // namespace qx

TqxPainelVisual::TqxPainelVisual(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Visual"));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, QColor(0x70, 0x70, 0x70));
    setPalette(paleta);
    setFixedSize(4040, 2040);
}

void TqxPainelVisual::SetArea(QWidget* area) {
    if (FArea == area) return;
    if (FArea) {
        // The old area stays a hidden child; without its filter, its resizes no longer change the
        // panel.
        FArea->removeEventFilter(this);
        FArea->hide();
    }
    FArea = area;
    if (FArea) {
        FArea->installEventFilter(this);
        FArea->setParent(this);
        FArea->move(Margem, Margem);
        // setParent hides a widget, so it has to be shown again.
        FArea->show();
    }
    Ajuste();
    update();
}

void TqxPainelVisual::Ajuste() {
    // With no area the panel keeps its last size.
    if (!FArea) return;
    const QSize tamanho = FArea->size() + QSize(2 * Margem, 2 * Margem);
    if (size() != tamanho) setFixedSize(tamanho);
}

bool TqxPainelVisual::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == FArea && evento->type() == QEvent::Resize) Ajuste();
    return QWidget::eventFilter(objeto, evento);
}

void TqxPainelVisual::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (FArea) qx::PinteMolduraDoVisual(painter, size());
}
