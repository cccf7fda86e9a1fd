// quadrix-janela-bench: the desktop program started on a model file as `quadrix FILE` starts, timed from the
// process's start to the end of the first frame of the drawing area that shows the model's objects. With
// --interagir it then drags an object of the model and scrolls the drawing, timing each step from the
// mouse or scroll event to the end of the frame that shows it. Run under a real X server (bench/janela).

#include "diagram/base.h"
#include "diagram/fontes.h"
#include "model/mer.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/uApp.h"
#include "shell/ui/uTraducao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Microseconds since the epoch: the script gives the moment it started the program in QX_INICIO_US.
qint64 AgoraUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Counts the frames the drawing area painted, and the first one that had objects to show.
class TContadorDeQuadros : public QObject {
public:
    TContadorDeQuadros(TqxFmPrincipal& janela) : FJanela(janela) {}
    int Quadros = 0;
    std::function<void()> NoPrimeiroQuadro;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::Paint && alvo == FJanela.Canvas()) {
            ++Quadros;
            TModelo* m = FJanela.Modelo();
            if (NoPrimeiroQuadro && m && m->QtdBase() > 0) {
                // After the paint event the frame goes to the screen before the loop runs again.
                QTimer::singleShot(0, this, std::exchange(NoPrimeiroQuadro, nullptr));
            }
        }
        return false;
    }

private:
    TqxFmPrincipal& FJanela;
};

// Sends one event to the drawing area and runs the loop until a frame was painted after it; the time taken,
// in milliseconds.
template <typename Envie> double AteOQuadro(TContadorDeQuadros& contador, Envie&& envie) {
    QElapsedTimer t;
    t.start();
    const int antes = contador.Quadros;
    envie();
    while (contador.Quadros == antes && t.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The notices the event posted are handled too.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void Resuma(const char* nome, std::vector<double> ms) {
    if (ms.empty()) {
        std::printf("%s: nenhum passo medido\n", nome);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%s: mediana %.2f ms, p90 %.2f ms, máximo %.2f ms (%zu passos)\n", nome, ms[ms.size() / 2],
                ms[ms.size() * 9 / 10], ms.back(), ms.size());
}

void Mouse(QWidget* w, QEvent::Type tipo, const QPoint& p, Qt::MouseButton botao, Qt::MouseButtons botoes) {
    QMouseEvent e(tipo, QPointF(p), w->mapToGlobal(QPointF(p)), botao, botoes, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Drags a table (or entity) in view by 1 pixel a step, then scrolls the drawing one step at a time.
void Interaja(TqxFmPrincipal& janela, TContadorDeQuadros& contador) {
    TqxCanvas* canvas = janela.Canvas();
    TModelo* m = janela.Modelo();
    auto* caixa = janela.findChild<QScrollArea*>(QStringLiteral("Box"));
    if (!canvas || !m || !caixa) {
        std::fprintf(stderr, "a janela não tem o desenho\n");
        return;
    }
    const QRect visivel(canvas->mapFromGlobal(caixa->viewport()->mapToGlobal(QPoint(0, 0))),
                        caixa->viewport()->size());
    TBase* alvo = nullptr;
    for (TBase* b : m->Objetos()) {
        const QString classe = b->ClassName();
        if ((classe == QLatin1String("TTabela") || classe == QLatin1String("TEntidade")) &&
            visivel.contains(b->BoundsRect().adjusted(-20, -20, 20, 20)) &&
            m->ControleEm(b->BoundsRect().topLeft() + QPoint(8, 4)) == b) {
            alvo = b;
            break;
        }
    }
    if (alvo) {
        // On the title: a table's fields take no drag.
        QPoint p = alvo->BoundsRect().topLeft() + QPoint(8, 4);
        Mouse(canvas, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        std::vector<double> passos;
        for (int i = 0; i < 100; ++i) {
            p += QPoint(i % 20 < 10 ? 1 : -1, 0);
            passos.push_back(AteOQuadro(
                contador, [&] { Mouse(canvas, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }));
        }
        Mouse(canvas, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::processEvents();
        Resuma("arrastar", passos);
    }
    std::vector<double> passos;
    QScrollBar* barra = caixa->verticalScrollBar();
    // Whole steps only: the last, shorter one may bring nothing new into view.
    for (int i = 0; i < 100 && barra->value() + barra->singleStep() <= barra->maximum(); ++i)
        passos.push_back(
            AteOQuadro(contador, [&] { barra->triggerAction(QAbstractSlider::SliderSingleStepAdd); }));
    Resuma("rolar", passos);
}

} // namespace

int main(int argc, char** argv) {
    const qint64 inicio = qEnvironmentVariableIsSet("QX_INICIO_US")
                              ? qEnvironmentVariable("QX_INICIO_US").toLongLong()
                              : AgoraUs();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quadrix"));
    qx::InstaleTraducaoDoQt(app);
    QString erro;
    if (!qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    QStringList argumentos = app.arguments().mid(1);
    const bool interagir = argumentos.removeAll(QStringLiteral("--interagir")) > 0;
    if (argumentos.size() != 1) {
        std::fprintf(stderr, "uso: quadrix-janela-bench [--interagir] MODELO\n");
        return 2;
    }
    TqxFmPrincipal* janela = new TqxFmPrincipal(argumentos);
    TContadorDeQuadros contador(*janela);
    // On the application: the drawing area of the model shown may be made again while the window starts.
    app.installEventFilter(&contador);
    contador.NoPrimeiroQuadro = [&] {
        std::printf("primeiro quadro: %.1f ms\n", static_cast<double>(AgoraUs() - inicio) / 1000.0);
        if (interagir) Interaja(*janela, contador);
        std::fflush(stdout);
        // The window is not closed: closing asks about saving, and teardown is not what is timed.
        std::_Exit(0);
    };
    janela->showMaximized();
    return app.exec();
}
