/*
 * Lays out, paints and hit-tests a row of slanted tabs inside one widget. All geometry comes from
 * the current widget size and the number of captions, so nothing has to be recomputed after a
 * resize. Painting and clicks both go through the same outlines. A press and release of the left
 * button select a tab, and the owner is told through two optional callbacks.
 */
#include "shell/ui/TabImg.h"

#include "diagram/canvas.h"
#include "diagram/fontes.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QRegion>

TTabImg::TTabImg(QWidget* parent) : QWidget(parent) {}

void TTabImg::SetTabs(const QStringList& tabs) {
    FTabs = tabs;
    update();
}

// Values past the last tab are ignored, but any negative value is taken as no selection. With an
// empty list only negative values get through, so the tabs must be set before the index.
void TTabImg::SetTabIndex(int v) {
    if (v > FTabs.size() - 1) return;
    FTabIndex = v;
    update();
}

void TTabImg::SetTabDisabled(const std::bitset<32>& s) {
    FTabDisabled = s;
    update();
}

bool TTabImg::Desabilitada(int indice) const {
    return indice >= 0 && indice < 32 && FTabDisabled.test(static_cast<size_t>(indice));
}

// Keeps a height's worth of room on the right for the last tab's slant and 4 pixels on the left. A
// strip 424 wide and 20 high with 4 tabs gives (424 - 20 - 4) / 4 = 100.
int TTabImg::TabWidth() const {
    if (FTabs.isEmpty()) return 0;
    return (width() - height() - 4) / static_cast<int>(FTabs.size());
}

// Counts back from the right end, so the pixels lost in TabWidth's division gather at the left. In
// the 424 by 20 strip, tab 0 starts at 404 - 4 * 100 = 4 and tab 3 at 304.
int TTabImg::Esquerda(int indice) const {
    return width() - height() - (static_cast<int>(FTabs.size()) - indice) * TabWidth();
}

QPolygon TTabImg::Contorno(int indice) const {
    const int x = Esquerda(indice);
    const int w = TabWidth();
    const int h = height() / 2;
    const int fundo = height() - 1;
    // The slant crosses the tab's nominal right edge at mid-height. With x 4, width 100 and height
    // 20 it runs from 94 at the top to 114 at the bottom, 10 pixels into the next tab.
    return QPolygon({QPoint(x, 0), QPoint(x + w - h, 0), QPoint(x + w + h, fundo), QPoint(x, fundo)});
}

QString TTabImg::Rotulo(int indice) const {
    if (indice < 0 || indice >= FTabs.size()) return QString();
    TCanvas canvas;
    canvas.SetFont(qx::FonteNegrito());
    // Must use the same bold font as paintEvent. A tab 100 wide and 20 high leaves 80 pixels,
    // which drawn from x + 4 end before the slant's top at x + 90.
    const int largura = TabWidth() - height();
    QString rotulo = FTabs[indice];
    while (!rotulo.isEmpty() && canvas.TextWidth(rotulo) > largura)
        rotulo.chop(1);
    return rotulo;
}

int TTabImg::TabEm(const QPoint& p) const {
    for (int i = static_cast<int>(FTabs.size()) - 1; i >= 0; --i)
        if (QRegion(Contorno(i)).contains(p)) return i;
    return -1;
}

void TTabImg::Realinhe() {
    if (QWidget* pai = parentWidget()) setGeometry(0, 3, pai->width(), pai->height() - 7);
}

namespace {
// Horizontal line from x0 up to, not including, x1: filled directly so exactly those pixels are covered.
void LinhaHorizontal(QPainter& painter, int x0, int x1, int y, const QColor& cor) {
    if (x1 > x0) painter.fillRect(QRect(x0, y, x1 - x0, 1), cor);
}
} // namespace

void TTabImg::paintEvent(QPaintEvent*) {
    if (FTabs.isEmpty()) return;
    QPainter painter(this);
    TCanvas canvas;
    canvas.SetFont(qx::FonteNegrito());
    canvas.Begin(&painter);
    const int altura = height();
    const int meia = altura / 2;
    const int topoTexto = (altura - canvas.TextHeight(QStringLiteral("H"))) / 2;
    const QColor preto(Qt::black);

    const auto pinteTab = [&](int i) {
        canvas.Pen.Color = preto;
        canvas.Brush.Limpo = false;
        canvas.Brush.Color = palette().color(QPalette::Button);
        canvas.Polygon(Contorno(i));
        canvas.Brush.Limpo = true;
        canvas.FontColor = Desabilitada(i) ? palette().color(QPalette::Dark) : preto;
        canvas.TextOut(Esquerda(i) + 4, topoTexto, Rotulo(i));
    };

    // SetTabs leaves the index alone, so a shorter list can put it out of range; it then counts as
    // no selection here.
    const int selecionada = FTabIndex >= 0 && FTabIndex < FTabs.size() ? FTabIndex : -1;
    for (int i = static_cast<int>(FTabs.size()) - 1; i >= 0; --i)
        if (i != selecionada) pinteTab(i);

    // The order matters: the black base line goes over the other tabs, the selected tab over that
    // line, and the background colour last over the tab's own bottom edge.
    if (selecionada >= 0) {
        LinhaHorizontal(painter, 0, width(), altura - 1, preto);
        pinteTab(selecionada);
        // Opens the selected tab into the page below it; the line stops short of the slanted corner.
        const int x = Esquerda(selecionada);
        LinhaHorizontal(painter, x + 1, x + TabWidth() + meia, altura - 1, palette().color(backgroundRole()));
    }
    canvas.End();
}

void TTabImg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) FPressionado = true;
    QWidget::mousePressEvent(event);
}

void TTabImg::mouseReleaseEvent(QMouseEvent* event) {
    const bool clicou = FPressionado && event->button() == Qt::LeftButton && rect().contains(event->pos());
    // Cleared before Clique runs, so the callbacks already see the press as finished.
    if (event->button() == Qt::LeftButton) FPressionado = false;
    if (clicou) Clique(event->pos());
    QWidget::mouseReleaseEvent(event);
}

// OnTabClick is raised even when the tab was already selected. A disabled tab or a point outside
// the tabs raises only OnClick, and an empty strip raises neither.
void TTabImg::Clique(const QPoint& p) {
    if (FTabs.isEmpty()) return;
    const int tab = TabEm(p);
    if (tab >= 0 && !Desabilitada(tab)) {
        FTabIndex = tab;
        update();
        if (OnTabClick) OnTabClick();
    }
    if (OnClick) OnClick();
}
