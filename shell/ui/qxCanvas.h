#pragma once

#include <QWidget>

class TSuperficie;

// The widget a model is drawn on: it turns Qt's mouse and key events into the surface's event records and
// paints the surface's visible controls in stacking order, only where the surface became invalid.
class TqxCanvas : public QWidget {
public:
    explicit TqxCanvas(TSuperficie* superficie, QWidget* parent = nullptr);
    ~TqxCanvas() override;

    TSuperficie* Superficie() const { return FSuperficie; }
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

    TSuperficie* FSuperficie;
    bool FAtualizacaoAgendada = false;
    bool FAvisosAgendados = false;
};
