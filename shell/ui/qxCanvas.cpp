/*
 * Connects a drawing surface to a Qt widget, scaling between surface pixels and screen pixels.
 * Input events are converted into records in surface coordinates, handed to the surface, and
 * followed by a cursor update and a deferred round of notices. In the other direction, the surface
 * reports invalid areas through a callback, and these are gathered into one widget update per pass
 * of the event loop. The widget does not own the surface, which must outlive it because the
 * destructor still detaches the callbacks.
 */
#include "shell/ui/qxCanvas.h"

#include "diagram/controle.h"
#include "shell/uZoom.h"
#include "shell/ui/Cursores.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>

TEventoMouse TqxCanvas::Registro(const QMouseEvent* event) const {
    TEventoMouse e;
    e.Pos = ParaSuperficie(event->position());
    e.Botao = event->button();
    e.Botoes = event->buttons();
    e.Modificadores = event->modifiers();
    e.Tempo = static_cast<qint64>(event->timestamp());
    return e;
}

TqxCanvas::TqxCanvas(TSuperficie* superficie, QWidget* parent) : QWidget(parent), FSuperficie(superficie) {
    // Qt then does not clear the background before a paint event, so the surface's painting has to
    // cover the whole area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is held, and the cursor could not
    // follow the mouse over the drawing.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(TamanhoNaTela());
    FSuperficie->OnInvalidado = [this] { AgendeAtualizacao(); };
    FSuperficie->OnAvisoPostado = [this] { AgendeAvisos(); };
    // Comes after the callbacks are set, so that a notification caused by this first invalidation
    // can reach the widget.
    FSuperficie->InvalideTudo();
}

TqxCanvas::~TqxCanvas() {
    // The callbacks capture this widget; left in place, a surface that lives on would call into a
    // destroyed object.
    FSuperficie->OnInvalidado = nullptr;
    FSuperficie->OnAvisoPostado = nullptr;
}

// Many invalidations in a row share one pending timer. The timer is bound to this widget, so it
// does not fire after the widget is destroyed.
void TqxCanvas::AgendeAtualizacao() {
    if (FAtualizacaoAgendada) return;
    FAtualizacaoAgendada = true;
    QTimer::singleShot(0, this, [this] {
        // Reset first, so that an invalidation raised while the layout is prepared can schedule
        // another pass.
        FAtualizacaoAgendada = false;
        FSuperficie->PrepareLayout();
        if (size() != TamanhoNaTela()) setFixedSize(TamanhoNaTela());
        if (FZoom == 1.0) {
            update(FSuperficie->RegiaoInvalida());
        } else {
            QRegion tela;
            for (const QRect& r : FSuperficie->RegiaoInvalida())
                tela += ParaTela(r);
            update(tela);
        }
        // Cleared only after the region has been passed to update, otherwise that part would not
        // be repainted.
        FSuperficie->LimpeRegiaoInvalida();
    });
}

// Rounded up so that a partly covered last pixel still shows: a width of 101 at zoom 0.25 gives
// 25.25, so 26.
QSize TqxCanvas::TamanhoNaTela() const {
    return QSize(int(std::ceil(FSuperficie->Width() * FZoom)), int(std::ceil(FSuperficie->Height() * FZoom)));
}

void TqxCanvas::SetZoom(double zoom) {
    zoom = std::clamp(zoom, qx::ZoomMinimo, qx::ZoomMaximo);
    // Compared after clamping, so asking for more at the limit neither repaints nor raises
    // ZoomMudou.
    if (zoom == FZoom) return;
    FZoom = zoom;
    setFixedSize(TamanhoNaTela());
    update();
    if (ZoomMudou) ZoomMudou();
}

// Rounds down to find the pixel that contains the point: 7 at zoom 4 is 1.75, so pixel 1.
// Positions left of the widget during a drag stay negative too, where truncation would turn -1 / 4
// into 0.
QPoint TqxCanvas::ParaSuperficie(const QPointF& p) const {
    if (FZoom == 1.0) return p.toPoint();
    return QPoint(int(std::floor(p.x() / FZoom)), int(std::floor(p.y() / FZoom)));
}

QRect TqxCanvas::ParaTela(const QRect& r) const {
    if (FZoom == 1.0) return r;
    const int esquerda = int(std::floor(r.left() * FZoom));
    const int topo = int(std::floor(r.top() * FZoom));
    // Uses left plus width because QRect::right() is one less than the true edge. Left 3 and width
    // 5 at zoom 1.5 run from 4.5 to 12, giving left 4 and width 8.
    const int direita = int(std::ceil((r.left() + r.width()) * FZoom));
    const int fundo = int(std::ceil((r.top() + r.height()) * FZoom));
    return QRect(esquerda, topo, direita - esquerda, fundo - topo);
}

// Also rounded outwards, so every surface pixel touched by the screen rectangle is painted: left 3
// and width 5 at zoom 4 cover 0.75 to 2, giving left 0 and width 2.
QRect TqxCanvas::ParaSuperficie(const QRect& r) const {
    if (FZoom == 1.0) return r;
    const int esquerda = int(std::floor(r.left() / FZoom));
    const int topo = int(std::floor(r.top() / FZoom));
    const int direita = int(std::ceil((r.left() + r.width()) / FZoom));
    const int fundo = int(std::ceil((r.top() + r.height()) / FZoom));
    return QRect(esquerda, topo, direita - esquerda, fundo - topo);
}

void TqxCanvas::AgendeAvisos() {
    if (FAvisosAgendados) return;
    FAvisosAgendados = true;
    QTimer::singleShot(0, this, [this] {
        // Reset before processing, so notices posted by a handler get a round of their own.
        FAvisosAgendados = false;
        FSuperficie->ProcesseAvisos();
    });
}

void TqxCanvas::paintEvent(QPaintEvent* event) {
    FSuperficie->PrepareLayout();
    QPainter painter(this);
    if (FZoom == 1.0) {
        for (const QRect& r : event->region())
            FSuperficie->Pinte(painter, r);
        return;
    }
    // The same painting, scaled: each screen rectangle is the surface's part it shows.
    painter.scale(FZoom, FZoom);
    for (const QRect& r : event->region()) {
        // The widget size is rounded up, so its last pixels can map beyond the surface; the
        // intersection cuts that off.
        const QRect area =
            ParaSuperficie(r).intersected(QRect(0, 0, FSuperficie->Width(), FSuperficie->Height()));
        if (area.isEmpty()) continue;
        painter.save();
        // Given in surface coordinates because the painter is already scaled. The save and restore
        // around it keep each rectangle's clip from affecting the next.
        painter.setClipRect(area);
        FSuperficie->Pinte(painter, area);
        painter.restore();
    }
}

void TqxCanvas::AtualizeCursor() {
    const int numero = FSuperficie->CursorNumeroAtual();
    // A positive number selects one of the numbered cursors; otherwise the surface's own Qt cursor
    // is used.
    setCursor(numero > 0 ? qx::CursorDoNumero(numero) : QCursor(FSuperficie->CursorAtual()));
}

void TqxCanvas::DepoisDaEntrada() {
    AtualizeCursor();
    // Notices posted by the event are handled right after it, as a message loop would.
    AgendeAvisos();
}

void TqxCanvas::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // A press while the surface still waits for an earlier release: a modal box took that release.
    if (FSuperficie->EmCaptura() && (event->buttons() & ~event->button()) == Qt::NoButton)
        FSuperficie->CanceleEntrada();
    FSuperficie->MouseDown(Registro(event));
    DepoisDaEntrada();
}

void TqxCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    // The surface tells double clicks apart itself, from the press times.
    mousePressEvent(event);
}

void TqxCanvas::mouseMoveEvent(QMouseEvent* event) {
    // A move with no button held while the surface is still in a capture means the release never
    // arrived, so the drag is abandoned before the move is passed on.
    if (FSuperficie->EmCaptura() && event->buttons() == Qt::NoButton) FSuperficie->CanceleEntrada();
    FSuperficie->MouseMove(Registro(event));
    DepoisDaEntrada();
}

void TqxCanvas::mouseReleaseEvent(QMouseEvent* event) {
    FSuperficie->MouseUp(Registro(event));
    DepoisDaEntrada();
}

void TqxCanvas::leaveEvent(QEvent* event) {
    FSuperficie->MouseSaiu();
    QWidget::leaveEvent(event);
}

// Backtab, which Qt reports for Shift+Tab, becomes the same key as Tab; the direction can still be
// told from the modifiers sent along with it.
int TqxCanvas::TeclaVirtual(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Backspace:
        return qx::VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return qx::VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return qx::VK_RETURN;
    case Qt::Key_Escape:
        return qx::VK_ESCAPE;
    case Qt::Key_Left:
        return qx::VK_LEFT;
    case Qt::Key_Up:
        return qx::VK_UP;
    case Qt::Key_Right:
        return qx::VK_RIGHT;
    case Qt::Key_Down:
        return qx::VK_DOWN;
    case Qt::Key_Delete:
        return qx::VK_DELETE;
    default:
        return 0;
    }
}

void TqxCanvas::keyPressEvent(QKeyEvent* event) {
    TEventoTecla e;
    e.Tecla = TeclaVirtual(event->key());
    e.Modificadores = event->modifiers();
    // Keys without a virtual number never reach the surface and go on to the parent widgets.
    if (e.Tecla == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The key was not zero before this call, so a zero afterwards means the surface used it up,
    // and the event then stops here.
    FSuperficie->KeyDown(e);
    // Tab belongs to the drawing even when the model had nothing to walk: passed on, the scroll area around
    // the drawing would move the focus away and scroll to the middle of the drawing.
    if (e.Tecla == 0 || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        event->accept();
    else
        QWidget::keyPressEvent(event);
    DepoisDaEntrada();
}
