#include "shell/ui/qxCanvas.h"

#include "diagram/controle.h"
#include "shell/ui/Cursores.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
TEventoMouse Registro(const QMouseEvent* event) {
    TEventoMouse e;
    e.Pos = event->position().toPoint();
    e.Botao = event->button();
    e.Botoes = event->buttons();
    e.Modificadores = event->modifiers();
    e.Tempo = static_cast<qint64>(event->timestamp());
    return e;
}
} // namespace

TqxCanvas::TqxCanvas(TSuperficie* superficie, QWidget* parent) : QWidget(parent), FSuperficie(superficie) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(FSuperficie->Width(), FSuperficie->Height());
    FSuperficie->OnInvalidado = [this] { AgendeAtualizacao(); };
    FSuperficie->OnAvisoPostado = [this] { AgendeAvisos(); };
    FSuperficie->InvalideTudo();
}

TqxCanvas::~TqxCanvas() {
    FSuperficie->OnInvalidado = nullptr;
    FSuperficie->OnAvisoPostado = nullptr;
}

void TqxCanvas::AgendeAtualizacao() {
    if (FAtualizacaoAgendada) return;
    FAtualizacaoAgendada = true;
    QTimer::singleShot(0, this, [this] {
        FAtualizacaoAgendada = false;
        FSuperficie->PrepareLayout();
        if (size() != QSize(FSuperficie->Width(), FSuperficie->Height()))
            setFixedSize(FSuperficie->Width(), FSuperficie->Height());
        update(FSuperficie->RegiaoInvalida());
        FSuperficie->LimpeRegiaoInvalida();
    });
}

void TqxCanvas::AgendeAvisos() {
    if (FAvisosAgendados) return;
    FAvisosAgendados = true;
    QTimer::singleShot(0, this, [this] {
        FAvisosAgendados = false;
        FSuperficie->ProcesseAvisos();
    });
}

void TqxCanvas::paintEvent(QPaintEvent* event) {
    FSuperficie->PrepareLayout();
    QPainter painter(this);
    for (const QRect& r : event->region())
        FSuperficie->Pinte(painter, r);
}

void TqxCanvas::AtualizeCursor() {
    const int numero = FSuperficie->CursorNumeroAtual();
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
    if (e.Tecla == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    FSuperficie->KeyDown(e);
    if (e.Tecla == 0)
        event->accept();
    else
        QWidget::keyPressEvent(event);
    DepoisDaEntrada();
}
