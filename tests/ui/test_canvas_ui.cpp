// The canvas widget: Qt events reach the model's surface as event records, and the surface is painted.

#include "diagram/base.h"
#include "model/mer.h"
#include "shell/WriterMsg.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/uApp.h"
#include "tests/support/qxtest_ui.h"

#include <QPainter>
#include <QSignalSpy>

namespace {
// A diagram object that fills itself, so it shows on the canvas.
class Caixa : public TBase {
public:
    using TBase::TBase;
    // The solid blue is what the pixel checks on the grabbed image look for.
    void Paint(QPainter& p) override { p.fillRect(ClientRect(), QColor(0, 0, 200)); }
};

class Teclas : public TModelo {
public:
    QList<int> Recebidas;

protected:
    // Records the key and zeroes it without calling the base method, so the model's own key
    // handling cannot act on it.
    void TecleSuperficie(TEventoTecla& e) override {
        Recebidas.append(e.Tecla);
        e.Tecla = 0;
    }
};
} // namespace

class TestCanvasUi : public QObject {
    Q_OBJECT

private slots:
    void mouseDragMovesAnObjectAndRepaints() {
        TModelo modelo;
        modelo.SetTamanho(400, 300);
        auto* caixa = new Caixa(&modelo);
        caixa->SetBounds(20, 20, 60, 40);
        TqxCanvas canvas(&modelo);
        // The canvas takes its size from the model's SetTamanho, without being resized here.
        QCOMPARE(canvas.size(), QSize(400, 300));
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));

        QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        QTest::mouseMove(&canvas, QPoint(80, 60));
        QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(80, 60));
        // The pointer goes from (30,30) to (80,60), a shift of (50,30). The corner moves from
        // (20,20) to (70,50) and the size stays 60 by 40.
        QCOMPARE(caixa->BoundsRect(), QRect(70, 50, 60, 40));
        QCOMPARE(modelo.Selecionado(), caixa);
        QTRY_VERIFY(!modelo.TemAvisos()); // posted notices are handled right after the event

        const QImage imagem = canvas.grab().toImage();
        // (100,70) lies inside the moved box; (30,30) was inside it before the drag and must be
        // background again, which shows that the old place was repainted.
        QCOMPARE(imagem.pixelColor(100, 70), QColor(0, 0, 200));
        QCOMPARE(imagem.pixelColor(30, 30), QColor(Qt::white));
        QCOMPARE(imagem.pixelColor(70, 50), QColor(Qt::black)); // a selection handle
        QCOMPARE(canvas.cursor().shape(), Qt::PointingHandCursor);
    }

    void keysReachTheModelAsVirtualKeys() {
        Teclas modelo;
        modelo.SetTamanho(200, 200);
        TqxCanvas canvas(&modelo);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        canvas.setFocus();
        QTest::keyClick(&canvas, Qt::Key_Left);
        QTest::keyClick(&canvas, Qt::Key_Tab);
        QTest::keyClick(&canvas, Qt::Key_Delete);
        QTest::keyClick(&canvas, Qt::Key_A); // no virtual key: not forwarded
        // The list is in typing order and has three entries for four clicks, as the letter A is
        // dropped by the canvas.
        QCOMPARE(modelo.Recebidas, QList<int>({qx::VK_LEFT, qx::VK_TAB, qx::VK_DELETE}));
        QCOMPARE(canvas.hasFocus(), true); // Tab did not move the focus away
    }

    void mainWindowShowsTheModelAndTheLog() {
        TqxFmPrincipal janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // The window opens with a model already in place, so no command is needed before reading
        // it.
        QCOMPARE(janela.Modelo()->Width(), 4000);
        QCOMPARE(janela.Modelo()->Height(), 2000);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Quadrix 3.0 - [CONCEITUAL_1]"));
        QCOMPARE(janela.Writer()->Linhas().back().Texto, QStringLiteral("Criação de novo esquema"));
        // Constructing an object on the model is enough to mark it as changed, and the title gains
        // "[Mod]" without any event being processed in between.
        new Caixa(janela.Modelo());
        QCOMPARE(janela.windowTitle(), QStringLiteral("Quadrix 3.0 - [CONCEITUAL_1] [Mod]"));
    }
};

QX_TEST_MAIN_UI(TestCanvasUi)
#include "test_canvas_ui.moc"
