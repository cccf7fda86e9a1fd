// The main window: its layout, the models as tabs, and the title.

#include "model/mer.h"
#include "model/uVisual.h"
#include "shell/ui/PainelVisual.h"
#include "shell/ui/StatusPrincipal.h"
#include "shell/ui/TabImg.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/uApp.h"
#include "shell/ui/uTraducao.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include "diagram/fontes.h"

#include <QFile>
#include <QGlyphRun>
#include <QLabel>
#include <QRawFont>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QWheelEvent>

// Drives a real TqxFmPrincipal with Qt mouse, wheel and key events, then reads the outcome back
// from its accessors and from child widgets looked up by object name. Slots that open the window
// declare a TRoteiro first, so it is destroyed after the window and covers the window's whole
// life. Two slots open no main window: one measures a status bar by itself, another lays out text
// in the diagram's font. The checks inside a slot build on each other, so moving a click or a
// scroll changes what the later lines prove.
class TestJanela : public QObject {
    Q_OBJECT

private slots:
    // The unnamed parts of the window are reached by object name: Juntador, Util, PanHelp and
    // Opcoes must keep these names, because findChild returns null for a name it does not find.
    void layoutHasTheSlotsOfTheOtherPieces() {
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QVERIFY(janela.PanEditor() && janela.PanEditor()->layout());
        QVERIFY(janela.PaginaAtrOcultos() && janela.PaginaAtrOcultos()->layout());
        QCOMPARE(janela.TabStrip()->Tabs(),
                 QStringList({QStringLiteral("Seleção"), QStringLiteral("Atr. ocultos")}));
        QCOMPARE(janela.TabStrip()->TabIndex(), 0);
        QVERIFY(janela.MenuModelos() && janela.MenuObjetos());
        auto* juntador = janela.findChild<QWidget*>(QStringLiteral("Juntador"));
        QVERIFY(juntador);
        QCOMPARE(juntador->minimumWidth(), 31);
        auto* util = janela.findChild<QWidget*>(QStringLiteral("Util"));
        QCOMPARE(util->minimumHeight(), 16);
        QCOMPARE(util->maximumHeight(), 199);
        auto* panHelp = janela.findChild<QWidget*>(QStringLiteral("PanHelp"));
        QCOMPARE(panHelp->minimumHeight(), 16);
        QCOMPARE(panHelp->maximumHeight(), 199);
        // The tab strip sits inside its panel as the strip realigns itself.
        QCOMPARE(janela.TabStrip()->geometry(), QRect(0, 3, janela.TabStrip()->parentWidget()->width(),
                                                      janela.TabStrip()->parentWidget()->height() - 7));
        // Clicking "Atr. ocultos" shows the second page.
        auto* opcoes = janela.findChild<QStackedWidget*>(QStringLiteral("Opcoes"));
        // The click point is taken from the outline of tab 1 itself, so it stays inside the tab
        // whatever width the font gives the caption.
        QTest::mouseClick(janela.TabStrip(), Qt::LeftButton, Qt::NoModifier,
                          janela.TabStrip()->Contorno(1).boundingRect().center());
        QCOMPARE(opcoes->currentIndex(), 1);
        // A logical model disables the hidden-attribute page and goes back to the first one.
        janela.NovoLogico();
        // The click above left page 1 open, so index 0 here shows that the window went back by
        // itself. Without that click the check would hold trivially.
        QCOMPARE(opcoes->currentIndex(), 0);
        QVERIFY(janela.TabStrip()->Desabilitada(1));
        QVERIFY(!janela.TabStrip()->Desabilitada(0));
    }

    // The status bar's panels hold their whole texts: "[Mod]" and the pointer's coordinates.
    void statusPanelsHoldTheirTexts() {
        TqxStatusPrincipal status;
        status.resize(800, 23);
        status.show();
        QVERIFY(QTest::qWaitForWindowExposed(&status));
        const QList<QPair<int, QString>> casos = {{TqxStatusPrincipal::Mod, QStringLiteral("[Mod]")},
                                                  {TqxStatusPrincipal::X, QStringLiteral("3999")},
                                                  {TqxStatusPrincipal::Y, QStringLiteral("3999")}};
        for (const auto& [painel, texto] : casos) {
            status.SetTexto(painel, texto);
            // The labels are named "Painel" plus the number of the panel's enumerator, so the same
            // value selects the panel to write and the label to measure.
            auto* rotulo = status.findChild<QLabel*>(QStringLiteral("Painel%1").arg(painel));
            QVERIFY(rotulo);
            // The text is measured in the label's own font against contentsRect, which leaves out
            // frame and margins. A wider font or a thicker frame can therefore fail this without
            // any change of text.
            QVERIFY2(rotulo->fontMetrics().horizontalAdvance(texto) <= rotulo->contentsRect().width(),
                     qPrintable(texto));
        }
    }

    void qtSpeaksPortuguese() {
        QVERIFY(qx::InstaleTraducaoDoQt(*qApp));
        // translate returns the source text when no translation is found, so getting "Cancel" back
        // would mean that the catalogue is not in effect. Two contexts are tried, one for button
        // captions and one for the file dialog.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Procurar em:"));
    }

    void charactersTheBundledFontLacksComeFromAFallback() {
        // CJK text in the diagram's font: every glyph found (index 0 is the empty box) in some font.
        QTextLayout layout(QStringLiteral("模型 文字"), qx::FontePadrao(), qx::DispositivoDeMedida());
        // Glyphs are assigned to fonts during layout, and glyphRuns reports only laid-out lines,
        // so a line has to be created between beginLayout and endLayout.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glifos = 0;
        for (const QGlyphRun& corrida : layout.glyphRuns()) {
            for (quint32 indice : corrida.glyphIndexes()) {
                // A run holds glyphs of a single font, so on failure the message names the font
                // that had no glyph for the character.
                QVERIFY2(indice != 0, qPrintable(corrida.rawFont().familyName()));
                ++glifos;
            }
        }
        // The text has four ideographs and a space. Asking for at least four glyphs keeps the test
        // from passing with an empty list, where the loop above would check nothing.
        QVERIFY(glifos >= 4);
    }

    void wheelAndKeysOnTheDrawing() {
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        janela.resize(900, 600);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto* box = janela.findChild<QScrollArea*>(QStringLiteral("Box"));
        QScrollBar* v = box->verticalScrollBar();
        QScrollBar* h = box->horizontalScrollBar();
        // Takes a point in the scroll area's coordinates and turns it into the canvas's own,
        // because the event is sent to the canvas. The mapping is redone on each call, since
        // scrolling moves the canvas under a fixed point of the area.
        const auto roda = [&](QPoint noBox, int delta) {
            const QPoint local = janela.Canvas()->mapFrom(box, noBox);
            QWheelEvent e(local, janela.Canvas()->mapToGlobal(local), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            // sendEvent delivers before it returns, so the scroll bars can be read right after
            // each call without waiting.
            QCoreApplication::sendEvent(janela.Canvas(), &e);
        };
        const QPoint meio(box->width() / 2, box->height() / 2);
        roda(meio, -120); // one notch down: one increment
        QCOMPARE(v->value(), v->singleStep());
        roda(meio, -60); // half notches add up
        QCOMPARE(v->value(), v->singleStep());
        roda(meio, -60);
        // Two deltas of -60 make -120, one whole notch: the bar stays at one step after the first
        // half and reaches two after the second. The +120 that follows takes it back to one.
        QCOMPARE(v->value(), 2 * v->singleStep());
        roda(meio, 120);
        QCOMPARE(v->value(), v->singleStep());
        // Along the bottom strip the wheel scrolls sideways.
        roda(QPoint(40, box->height() - 3), -120);
        QCOMPARE(h->value(), h->singleStep());
        // The vertical bar must keep the step it had, which shows that the notch was redirected
        // and not applied to both bars.
        QCOMPARE(v->value(), v->singleStep());

        // Printable keys go to the inspector's entry point; Tab, Enter and Escape stay with the drawing.
        QStringList teclas;
        janela.ReciverKey = [&](const QString& t) { teclas << t; };
        janela.Canvas()->setFocus();
        // Without Shift the key carries the text "a", in lower case, and this text is what the
        // callback receives.
        QTest::keyClick(janela.Canvas(), Qt::Key_A, Qt::NoModifier);
        QTest::keyClick(janela.Canvas(), Qt::Key_Tab);
        QTest::keyClick(janela.Canvas(), Qt::Key_Escape);
        QTest::keyClick(janela.Canvas(), Qt::Key_5);
        QCOMPARE(teclas, QStringList({QStringLiteral("a"), QStringLiteral("5")}));
    }

    void modelsAsTabs() {
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto* abas = janela.findChild<QTabBar*>(QStringLiteral("Abas"));
        QVERIFY(abas);
        QCOMPARE(abas->count(), 1);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Quadrix 3.0 - [CONCEITUAL_1]"));
        janela.Modelo()->SetMudou(true); // an edited model: the next file opens beside it
        QVERIFY(janela.AbraArquivo(qxtest::Dado("modelos/logico.xml")));
        QCOMPARE(abas->count(), 2);
        QCOMPARE(abas->currentIndex(), 1);
        QCOMPARE(janela.Modelo()->Nome(), QStringLiteral("logico"));
        QCOMPARE(janela.windowTitle(), QStringLiteral("Quadrix 3.0 - [logico]"));
        QCOMPARE(janela.Canvas()->Superficie(), janela.Modelo());
        auto* rolagem = janela.findChild<QScrollArea*>(QStringLiteral("Box"));
        // The cast is unchecked, so the widget inside Box has to remain a TqxPainelVisual for the
        // lines below to be valid.
        auto* painel = static_cast<TqxPainelVisual*>(rolagem->widget());
        QCOMPARE(painel->Area(), static_cast<QWidget*>(janela.Canvas()));
        QCOMPARE(janela.Canvas()->pos(), QPoint(20, 20));

        // Each model keeps its own scroll position while the other is shown.
        rolagem->horizontalScrollBar()->setValue(300);
        // Clicking the tab, instead of setting the index, takes the same path as a user's switch
        // between models.
        QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier, abas->tabRect(0).center());
        QCOMPARE(janela.Modelo()->Nome(), QStringLiteral("CONCEITUAL_1"));
        // The first model was never scrolled, so it shows 0. A position shared by both models
        // would still read 300 here.
        QCOMPARE(rolagem->horizontalScrollBar()->value(), 0);
        QCOMPARE(painel->Area(), static_cast<QWidget*>(janela.Canvas()));
        QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier, abas->tabRect(1).center());
        QCOMPARE(rolagem->horizontalScrollBar()->value(), 300);
        // Only the first model was marked as changed. With "logico" in front again the panel must
        // be empty, so the mark follows the current model.
        QCOMPARE(janela.Status()->Texto(TqxStatusPrincipal::Mod), QString());
    }
};

QX_TEST_MAIN_UI(TestJanela)
#include "test_janela.moc"
