// The zoom of the drawing area: the model keeps its own pixels and the canvas maps every position, so hit
// tests, drags, handles, the rubber band and the balloon stay exact at every zoom; the zoom commands, the
// wheel and the status bar of the main window.

#include "diagram/base.h"
#include "diagram/entidade.h"
#include "diagram/origem.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "model/uVisual.h"
#include "shell/uZoom.h"
#include "shell/ui/ComandosDaJanela.h"
#include "shell/ui/ComplementosDaJanela.h"
#include "shell/ui/Zoom.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/uApp.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

using C = TComando;

namespace {

// A diagram object that fills its bounds.
class TCaixaCheia : public TBase {
public:
    using TBase::TBase;
    void Paint(QPainter& p) override { p.fillRect(ClientRect(), QColor(0, 0, 200)); }
};

// Three entities and a relationship on a small surface, shown by a canvas at a zoom.
struct TCena {
    TModelo Modelo;
    TEntidade* A;
    TEntidade* B;
    TRelacao* R;
    TEntidade* D; // over A's top right corner
    TqxCanvas Canvas;

    explicit TCena(double zoom) : Canvas(&Modelo) {
        Modelo.SetTamanho(800, 600);
        A = Nova<TEntidade>(100, 100, 80, 40);
        B = Nova<TEntidade>(400, 300, 120, 60);
        R = Nova<TRelacao>(250, 200, 80, 60);
        D = Nova<TEntidade>(160, 70, 60, 40);
        Modelo.ProcesseAvisos();
        Canvas.SetZoom(zoom);
        Canvas.show();
        if (!QTest::qWaitForWindowExposed(&Canvas)) QTest::qFail("canvas oculto", __FILE__, __LINE__);
    }
    template <typename T> T* Nova(int x, int y, int w, int h) {
        auto* o = new T(&Modelo);
        o->SetBounds(x, y, w, h);
        return o;
    }
    // A surface point as the widget shows it: the middle of the screen pixels that show it.
    QPoint NaTela(QPointF p) const {
        const double z = Canvas.Zoom();
        return QPoint(int(std::floor(p.x() * z + z / 2)), int(std::floor(p.y() * z + z / 2)));
    }
    void Espere() {
        QCoreApplication::processEvents();
        Modelo.ProcesseAvisos();
        QCoreApplication::processEvents();
    }
    void Arraste(QPoint de, QPoint para) {
        QTest::mousePress(&Canvas, Qt::LeftButton, Qt::NoModifier, de);
        // In steps, as a hand moves: each move is a delta from the press.
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(&Canvas, de + (para - de) * i / 4);
        QTest::mouseRelease(&Canvas, Qt::LeftButton, Qt::NoModifier, para);
        Espere();
    }
};

} // namespace

class TesteZoom : public QObject {
    Q_OBJECT

private slots:
    // The steps, the text and the fit, as numbers.
    void stepsAndFit() {
        QCOMPARE(qx::PassoDeZoom(1.0, 1), 1.25);
        QCOMPARE(qx::PassoDeZoom(1.0, -1), 0.75);
        QCOMPARE(qx::PassoDeZoom(1.0, -5), 0.25);
        QCOMPARE(qx::PassoDeZoom(0.25, -1), 0.25);
        QCOMPARE(qx::PassoDeZoom(4.0, 3), 4.0);
        QCOMPARE(qx::PassoDeZoom(0.8, 1), 1.0); // a fitted zoom between steps goes to the next step
        QCOMPARE(qx::PassoDeZoom(0.8, -1), 0.75);
        QCOMPARE(qx::PassoDeZoom(10.0, 0), 4.0);
        QCOMPARE(qx::TextoDoZoom(1.0 / 3), QStringLiteral("33%"));
        QCOMPARE(qx::TextoDoZoom(4.0), QStringLiteral("400%"));
        // A 1000 by 200 area in a 520 by 520 window with a margin of 10: the width decides.
        QCOMPARE(qx::ZoomParaCaber(QRect(0, 0, 1000, 200), QSize(520, 520)), 0.5);
        QCOMPARE(qx::ZoomParaCaber(QRect(0, 0, 10, 10), QSize(1000, 1000)), 4.0);
        QCOMPARE(qx::ZoomParaCaber(QRect(0, 0, 40000, 10), QSize(500, 500)), 0.25);
        QCOMPARE(qx::ZoomParaCaber(QRect(), QSize(500, 500)), 1.0);
    }

    // A click at a screen point selects what lies under the surface point it shows, at every zoom: inside
    // and just outside an object's first and last pixels, and the topmost of two objects where they overlap.
    void clickHitsTheObject_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPoint>("tela");
        QTest::addColumn<QString>("objeto");
        const struct {
            double Zoom;
            QPoint Tela;
            const char* Objeto;
        } casos[] = {
            // A's first pixel is (100, 100): at 25 % the screen pixel 25 shows 100..103, 24 shows 96..99.
            {0.25, {25, 25}, "A"},   {0.25, {24, 25}, ""},     {0.25, {72, 62}, "R"}, // (288, 248)
            {0.25, {41, 26}, "D"},  // (164, 104): D lies over A
            {0.25, {39, 26}, "A"},  // (156, 104)
            {0.25, {129, 89}, "B"}, // (516, 356): B's last pixels
            {0.25, {130, 89}, ""},  // (520, ...): past them
            {0.5, {50, 50}, "A"},    {0.5, {49, 50}, ""},      {0.5, {145, 115}, "R"},
            {0.5, {80, 52}, "D"},    {0.5, {259, 179}, "B"},   {1.0, {100, 100}, "A"},
            {1.0, {99, 100}, ""},    {1.0, {290, 230}, "R"},   {1.0, {160, 100}, "D"},
            {1.0, {159, 100}, "A"},  {1.0, {179, 139}, "A"}, // A's last pixel
            {1.0, {180, 139}, ""},   {2.0, {200, 200}, "A"},   {2.0, {199, 200}, ""},
            {2.0, {359, 279}, "A"}, // (179, 139)
            {2.0, {360, 279}, ""},   {2.0, {580, 460}, "R"},   {2.0, {320, 200}, "D"},
            {2.0, {319, 200}, "A"},  {4.0, {400, 400}, "A"},   {4.0, {399, 400}, ""},
            {4.0, {1160, 920}, "R"}, {4.0, {2079, 1439}, "B"}, // (519, 359)
            {4.0, {2080, 1439}, ""},
        };
        for (const auto& c : casos)
            QTest::addRow("%d%% (%d,%d)", int(c.Zoom * 100), c.Tela.x(), c.Tela.y())
                << c.Zoom << c.Tela << QString::fromLatin1(c.Objeto);
    }
    void clickHitsTheObject() {
        QFETCH(double, zoom);
        QFETCH(QPoint, tela);
        QFETCH(QString, objeto);
        TCena c(zoom);
        QCOMPARE(c.Canvas.size(), QSize(int(std::ceil(800 * zoom)), int(std::ceil(600 * zoom))));
        QTest::mouseClick(&c.Canvas, Qt::LeftButton, Qt::NoModifier, tela);
        c.Espere();
        const QHash<QString, TBase*> objetos{{"A", c.A}, {"B", c.B}, {"R", c.R}, {"D", c.D}, {"", nullptr}};
        QCOMPARE(c.Modelo.Selecionado(), objetos.value(objeto));
    }

    // At 200 % a drag moves an object by half the screen distance; at 25 % by four times.
    void dragFollowsTheZoom_data() {
        QTest::addColumn<double>("zoom");
        QTest::newRow("25%") << 0.25;
        QTest::newRow("50%") << 0.5;
        QTest::newRow("200%") << 2.0;
        QTest::newRow("400%") << 4.0;
    }
    void dragFollowsTheZoom() {
        QFETCH(double, zoom);
        TCena c(zoom);
        const QPoint de = c.NaTela(QPointF(120, 110));
        const QPoint distancia(40, 24);
        c.Arraste(de, de + distancia);
        QCOMPARE(c.A->BoundsRect(), QRect(100 + int(40 / zoom), 100 + int(24 / zoom), 80, 40));
    }

    // A selection handle dragged at 200 % resizes as the same handle dragged half as far at 100 %.
    void handlesFollowTheZoom() {
        TCena ampliada(2.0);
        TCena normal(1.0);
        for (TCena* c : {&ampliada, &normal}) {
            QTest::mouseClick(&c->Canvas, Qt::LeftButton, Qt::NoModifier, c->NaTela(QPointF(140, 120)));
            c->Espere();
            QCOMPARE(c->Modelo.Selecionado(), c->A);
        }
        const auto alca = [](TCena& c) -> TPonto* {
            TPonto* escolhida = nullptr;
            for (TControle* controle : c.Modelo.Controles()) {
                auto* p = dynamic_cast<TPonto*>(controle);
                // The handle furthest down and right.
                if (p && p->Dono() == c.A && p->Visible() &&
                    (!escolhida || p->Left() + p->Top() > escolhida->Left() + escolhida->Top()))
                    escolhida = p;
            }
            return escolhida;
        };
        TPonto* pa = alca(ampliada);
        TPonto* pn = alca(normal);
        QVERIFY(pa && pn);
        QCOMPARE(pa->BoundsRect(), pn->BoundsRect());
        const QPointF meio = QRectF(pa->BoundsRect()).center();
        ampliada.Arraste(ampliada.NaTela(meio), ampliada.NaTela(meio) + QPoint(60, 30));
        normal.Arraste(normal.NaTela(meio), normal.NaTela(meio) + QPoint(30, 15));
        QVERIFY(ampliada.A->BoundsRect() != QRect(100, 100, 80, 40));
        QCOMPARE(ampliada.A->BoundsRect(), normal.A->BoundsRect());
    }

    // The rubber band drawn on the empty area at 50 % picks what meets the surface rectangle it covers:
    // from screen (40, 40) to (200, 160) it covers (80, 80) to (399, 319), one pixel short of B at (400,
    // 300); one screen pixel further it covers B's first two columns.
    void rubberBandFollowsTheZoom_data() {
        QTest::addColumn<QPoint>("fim");
        QTest::addColumn<bool>("comB");
        QTest::newRow("até (399, 319)") << QPoint(200, 160) << false;
        QTest::newRow("até (401, 319)") << QPoint(201, 160) << true;
    }
    void rubberBandFollowsTheZoom() {
        QFETCH(QPoint, fim);
        QFETCH(bool, comB);
        TCena c(0.5);
        c.Arraste(QPoint(40, 40), fim);
        QSet<TBase*> selecionados;
        if (c.Modelo.Selecionado()) selecionados.insert(c.Modelo.Selecionado());
        for (TBase* b : c.Modelo.MultSelecao())
            selecionados.insert(b);
        QSet<TBase*> esperados{c.A, c.R, c.D};
        if (comB) esperados.insert(c.B);
        QCOMPARE(selecionados, esperados);
    }

    // The balloon sits beside its object in the surface's pixels, wherever the zoom is, and is drawn where
    // the zoom puts those pixels.
    void balloonFollowsTheZoom() {
        TCena ampliada(2.0);
        TCena normal(1.0);
        for (TCena* c : {&ampliada, &normal}) {
            c->Modelo.MostreHint(c->B, QStringLiteral("cpf: Texto(11)"));
            c->Espere();
            QVERIFY(c->Modelo.BaseHint() && c->Modelo.BaseHint()->Visible());
        }
        THintBalao* balao = ampliada.Modelo.BaseHint();
        const QRect noModelo = balao->BoundsRect();
        QCOMPARE(noModelo, normal.Modelo.BaseHint()->BoundsRect());
        QVERIFY(noModelo.intersects(ampliada.B->BoundsRect().adjusted(-20, -20, 20, 20)));
        QCOMPARE(ampliada.Canvas.ParaTela(noModelo), QRect(noModelo.topLeft() * 2, noModelo.size() * 2));
        // The balloon's fill two surface pixels in from its left edge, halfway down its body.
        const QPointF dentro(noModelo.left() + 2, noModelo.top() + (noModelo.height() - 20) / 2);
        QVERIFY(balao->Color() != QColor(Qt::white));
        QCOMPARE(ampliada.Canvas.grab().toImage().pixelColor(ampliada.NaTela(dentro)), balao->Color());
        QCOMPARE(normal.Canvas.grab().toImage().pixelColor(normal.NaTela(dentro)), balao->Color());
    }

    // What the canvas paints at a zoom is the surface's painting scaled: a filled object covers exactly the
    // screen pixels of its surface pixels.
    void scaledPainting() {
        TCena c(0.5);
        auto* cheia = c.Nova<TCaixaCheia>(600, 40, 100, 60);
        c.Espere();
        const QImage imagem = c.Canvas.grab().toImage();
        QCOMPARE(imagem.size(), QSize(400, 300));
        QCOMPARE(imagem.pixelColor(300, 20), QColor(0, 0, 200)); // (600, 40): the first pixel
        QCOMPARE(imagem.pixelColor(349, 49), QColor(0, 0, 200)); // (698, 98): the last pixels
        QCOMPARE(imagem.pixelColor(299, 20), QColor(Qt::white));
        QCOMPARE(imagem.pixelColor(350, 50), QColor(Qt::white));
        QCOMPARE(cheia->BoundsRect(), QRect(600, 40, 100, 60));
    }

    // The main window: the keys and commands step the zoom, Ctrl+wheel zooms about the pointer keeping the
    // model's point under it, "Ajustar à janela" fits the objects, the status bar shows the zoom, and each
    // model keeps its own.
    void window() {
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        janela.resize(1000, 700);
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        TqxComandos& comandos = qx::ComandosDe(janela)->Comandos();
        TqxZoom& zoom = qx::ComplementosDe(janela)->Zoom();
        auto* painel = janela.findChild<QLabel*>(QStringLiteral("PainelZoom"));
        QVERIFY(painel);
        QCOMPARE(painel->text(), QStringLiteral("100%"));
        auto* entidade = new TEntidade(janela.Modelo());
        entidade->SetBounds(1500, 900, 100, 50);
        janela.Modelo()->ProcesseAvisos();
        QCoreApplication::processEvents();

        janela.Canvas()->setFocus();
        QTest::keyClick(&janela, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(janela.Canvas()->Zoom(), 0.75);
        QTest::keyClick(&janela, Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(&janela, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(janela.Canvas()->Zoom(), 1.25);
        QTRY_COMPARE(painel->text(), QStringLiteral("125%"));
        QTest::keyClick(&janela, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(janela.Canvas()->Zoom(), 1.0);
        QCOMPARE(janela.Canvas()->size(), QSize(4000, 2000));

        // Two notches of the wheel with Ctrl at the entity's corner: 150 %, the corner still under the
        // pointer.
        auto* box = janela.findChild<QScrollArea*>(QStringLiteral("Box"));
        QWidget* vista = box->viewport();
        box->horizontalScrollBar()->setValue(1400);
        box->verticalScrollBar()->setValue(800);
        const QPoint canto = janela.Canvas()->mapTo(vista, QPoint(1500, 900));
        QVERIFY(vista->rect().contains(canto));
        QWheelEvent roda(QPointF(canto), QPointF(vista->mapToGlobal(canto)), QPoint(), QPoint(0, 240),
                         Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(vista, &roda);
        QCOMPARE(janela.Canvas()->Zoom(), 1.5);
        const QPoint depois = janela.Canvas()->mapTo(vista, QPoint(2250, 1350));
        QVERIFY2((depois - canto).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(depois.x()).arg(depois.y())));
        QCOMPARE(janela.Canvas()->ParaSuperficie(QPointF(janela.Canvas()->mapFrom(vista, canto))),
                 QPoint(1500, 900));
        // Without Ctrl the wheel still scrolls.
        const int antes = box->verticalScrollBar()->value();
        QWheelEvent rolar(QPointF(canto), QPointF(vista->mapToGlobal(canto)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(vista, &rolar);
        QVERIFY(box->verticalScrollBar()->value() > antes);
        QCOMPARE(janela.Canvas()->Zoom(), 1.5);

        // The fit shows the entity whole in the window, at the largest zoom, 400 % here.
        comandos.Acao(C::zoomAjustar)->trigger();
        QCOMPARE(janela.Canvas()->Zoom(), 4.0);
        const QRect naVista(janela.Canvas()->mapTo(vista, QPoint(6000, 3600)), QSize(400, 200));
        QVERIFY(vista->rect().contains(naVista));
        QTRY_COMPARE(painel->text(), QStringLiteral("400%"));

        // The status bar follows the model shown; a new model starts at 100 %.
        comandos.Acao(C::arq_novo)->trigger();
        QTRY_COMPARE(painel->text(), QStringLiteral("100%"));
        zoom.Reduzir();
        QCOMPARE(janela.Canvas()->Zoom(), 0.75);
        QCOMPARE(painel->text(), QStringLiteral("75%"));
        for (TModelo* m : janela.Visual()->Modelos())
            m->SetMudou(false);
    }
};

QX_TEST_MAIN_UI(TesteZoom)
#include "test_zoom_ui.moc"
