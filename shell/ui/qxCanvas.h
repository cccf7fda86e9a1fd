#pragma once

#include <QWidget>
#include <functional>

class TSuperficie;
struct TEventoMouse;

// The widget a model is drawn on: it turns Qt's mouse and key events into the surface's event records and
// paints the surface's visible controls in stacking order, only where the surface became invalid. It shows
// the surface at a zoom of 25 to 400 %: the widget is the surface's size times the zoom, and every position
// the surface receives is mapped back to its own pixels, so the model never knows the zoom.
class TqxCanvas : public QWidget {
public:
    explicit TqxCanvas(TSuperficie* superficie, QWidget* parent = nullptr);
    ~TqxCanvas() override;

    TSuperficie* Superficie() const { return FSuperficie; }

    // The zoom factor (1 is 100 %); a new one is kept within the limits (shell/uZoom.h) and resizes the
    // widget.
    double Zoom() const { return FZoom; }
    void SetZoom(double zoom);
    // Widget position to surface pixel (the pixel under it), and surface rectangle to the widget pixels
    // that show it (rounded outwards).
    QPoint ParaSuperficie(const QPointF& p) const;
    QRect ParaTela(const QRect& r) const;
    QRect ParaSuperficie(const QRect& r) const;
    // Raised after the zoom changed.
    std::function<void()> ZoomMudou;
    // Maps a Qt key to the virtual-key number the model's keyboard handling uses (0 when it has none).
    static int TeclaVirtual(int qtKey);
    // Shows the cursor the surface asks for at the last mouse position (after a change of tool).
    void AtualizeCursor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab moves the selection between objects, not the focus between widgets.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void AgendeAtualizacao();
    void AgendeAvisos();
    void DepoisDaEntrada();
    TEventoMouse Registro(const QMouseEvent* event) const;
    QSize TamanhoNaTela() const;

    TSuperficie* FSuperficie;
    double FZoom = 1.0;
    bool FAtualizacaoAgendada = false;
    bool FAvisosAgendados = false;
};
