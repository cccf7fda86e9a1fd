/*
 * Controls the zoom of the active canvas from commands, shortcuts and Ctrl+wheel, and shows the
 * current value in the status bar. The step commands, the reset and the wheel end in one routine
 * that changes the zoom and then scrolls so that a chosen point stays put. Fitting to the window
 * sets zoom and scroll itself, because it aims at the objects' corner instead. The zoom value
 * lives in the canvas and is read afresh each time; the only state kept here is the unfinished
 * part of a wheel notch.
 */
#include "shell/ui/Zoom.h"

#include "model/mer.h"
#include "shell/uZoom.h"
#include "shell/ui/PainelVisual.h"
#include "shell/ui/StatusPrincipal.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/uApp.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

using C = TComando;

TqxZoom::TqxZoom(TqxFmPrincipal& janela, TqxComandos& comandos) : QObject(&janela), FJanela(janela) {
    setObjectName(QStringLiteral("Zoom"));
    // Both widgets are looked up by object name, so they must exist under these names before this
    // constructor runs. The later uses check for null.
    FBox = janela.findChild<QScrollArea*>(QStringLiteral("Box"));
    FVisual = janela.findChild<TqxPainelVisual*>(QStringLiteral("Visual"));
    // The wheel over the drawing reaches the panel and the viewport: seen here before the window scrolls.
    if (FBox) FBox->viewport()->installEventFilter(this);
    if (FVisual) FVisual->installEventFilter(this);

    FPainel = new QLabel(janela.Status());
    FPainel->setObjectName(QStringLiteral("PainelZoom"));
    FPainel->setAlignment(Qt::AlignCenter);
    FPainel->setMinimumWidth(46);
    FPainel->setToolTip(QStringLiteral("Zoom do desenho (Ctrl+roda do mouse)"));
    janela.Status()->addPermanentWidget(FPainel);
    AtualizePainel();
    // The model shown changes with any command or click: the panel follows at every update.
    connect(&comandos, &TqxComandos::Atualizado, this, &TqxZoom::AtualizePainel);

    // The handlers ignore the model they are given and act on the window's active canvas.
    comandos.Registre(C::zoomAmpliar, [this](TModelo*) { Ampliar(); });
    comandos.Registre(C::zoomReduzir, [this](TModelo*) { Reduzir(); });
    comandos.Registre(C::zoomNormal, [this](TModelo*) { Normal(); });
    comandos.Registre(C::zoomAjustar, [this](TModelo*) { Ajustar(); });
    // "Ctrl++" is typed with Shift on most keyboards, "Ctrl+=" without; the keypad's keys too.
    comandos.Acao(C::zoomAmpliar)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
             QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus))});
    comandos.Acao(C::zoomReduzir)
        ->setShortcuts(
            {QKeySequence(Qt::CTRL | Qt::Key_Minus),
             QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus))});
}

double TqxZoom::Zoom() const {
    const TqxCanvas* canvas = FJanela.Canvas();
    return canvas ? canvas->Zoom() : 1.0;
}

void TqxZoom::AtualizePainel() {
    FPainel->setText(qx::TextoDoZoom(Zoom()));
}

// Takes the model point under the anchor at the old zoom, then scrolls until that point lies under
// the anchor again. With the canvas at x 0, the view scrolled by 200 and the anchor at 100, the
// point is 300 at zoom 1; at zoom 2 the bar goes to 0 + 300 * 2 - 100 = 500. Scroll bars limit
// values to their range, so near an edge the point can still shift.
void TqxZoom::Aplique(double zoom, std::optional<QPoint> ancora) {
    TqxCanvas* canvas = FJanela.Canvas();
    if (!canvas || !FBox) return;
    QWidget* vista = FBox->viewport();
    const QPoint a = ancora.value_or(vista->rect().center());
    // The model's point under the anchor, in the model's pixels (fractions kept).
    const double antes = canvas->Zoom();
    const QPointF ponto = QPointF(canvas->mapFrom(vista, a)) / antes;
    canvas->SetZoom(zoom);
    if (FVisual) FVisual->Ajuste();
    // Read back rather than taken from the argument, since SetZoom limits the value. The canvas
    // position below is likewise read only after Ajuste has run.
    const double depois = canvas->Zoom();
    FBox->horizontalScrollBar()->setValue(int(std::lround(canvas->x() + ponto.x() * depois - a.x())));
    FBox->verticalScrollBar()->setValue(int(std::lround(canvas->y() + ponto.y() * depois - a.y())));
    AtualizePainel();
}

void TqxZoom::Ampliar() {
    Aplique(qx::PassoDeZoom(Zoom(), 1));
}

void TqxZoom::Reduzir() {
    Aplique(qx::PassoDeZoom(Zoom(), -1));
}

void TqxZoom::Normal() {
    Aplique(1.0);
}

void TqxZoom::Ajustar() {
    TqxCanvas* canvas = FJanela.Canvas();
    TModelo* m = FJanela.Modelo();
    if (!canvas || !m || !FBox) return;
    constexpr int Margem = 10;
    const QRect area = qx::AreaDosObjetos(*m);
    // With nothing to fit there is no rectangle to derive a zoom from, so the view returns to 100
    // %.
    if (area.isEmpty()) {
        Normal();
        return;
    }
    const double zoom = qx::ZoomParaCaber(area, FBox->viewport()->size(), Margem);
    canvas->SetZoom(zoom);
    if (FVisual) FVisual->Ajuste();
    // The objects' corner a margin in from the window's.
    FBox->horizontalScrollBar()->setValue(int(std::floor(canvas->x() + area.left() * zoom)) - Margem);
    // For example, objects starting at 50 with zoom 1.5 and the canvas at 0 scroll to 75 - 10 =
    // 65.
    FBox->verticalScrollBar()->setValue(int(std::floor(canvas->y() + area.top() * zoom)) - Margem);
    AtualizePainel();
}

bool TqxZoom::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::Wheel) {
        auto* roda = static_cast<QWheelEvent*>(evento);
        // Without Ctrl, or without a canvas, the event passes through and the window scrolls as
        // usual.
        if ((roda->modifiers() & Qt::ControlModifier) && FJanela.Canvas() && FBox) {
            // Touchpads send fractions of a notch: they add up until a whole notch is reached.
            FRoda += roda->angleDelta().y();
            const int notchs = FRoda / QWheelEvent::DefaultDeltasPerStep;
            // The division truncates toward zero, so the remainder keeps its sign. With 120 to a
            // notch, three deltas of 50 give one notch and leave 30; -150 gives -1 and leaves -30.
            FRoda -= notchs * QWheelEvent::DefaultDeltasPerStep;
            if (notchs != 0)
                Aplique(qx::PassoDeZoom(Zoom(), notchs),
                        FBox->viewport()->mapFromGlobal(roda->globalPosition().toPoint()));
            // Swallowed even when no whole notch was reached, otherwise small deltas would scroll
            // the view. This also keeps an event handled at the panel from going on to the
            // viewport and being counted twice.
            roda->accept();
            return true;
        }
    }
    return QObject::eventFilter(objeto, evento);
}
