/*
 * Exercises a strip of slanted, overlapping tabs and a log panel fed by a message writer. The
 * strip tests share one fixed size and palette, so hit points, outlines and pixel colours can be
 * given as plain numbers. Geometry comes first, then hit testing and clicks built on it, and last
 * the painting, read back from an image. The log test follows lines from the writer into the
 * panel, then switches the writer's detail from the panel's menu and destroys the panel before the
 * writer.
 */
#include "tests/support/qxtest_ui.h"

#include "diagram/canvas.h"
#include "diagram/fontes.h"
#include "shell/WriterMsg.h"
#include "shell/ui/LogView.h"
#include "shell/ui/TabImg.h"

#include <QAction>
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QObject>
#include <QPalette>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QWidget>
#include <bitset>
#include <memory>

namespace {

// The three colours differ from each other and from black, so a single pixel tells which palette
// role painted it.
const QColor corBotao(200, 200, 200);
const QColor corFundo(240, 240, 240);
const QColor corSombra(255, 0, 0);

// A 200 x 20 strip of three tabs: TabWidth 58, h 10, left edges 6, 64 and 122.
void Prepare(TTabImg& strip, const QStringList& tabs = {"Geral", "Campos", "Índices"}) {
    QPalette paleta = strip.palette();
    paleta.setColor(QPalette::Button, corBotao);
    paleta.setColor(QPalette::Window, corFundo);
    paleta.setColor(QPalette::Dark, corSombra);
    strip.setPalette(paleta);
    strip.resize(200, 20);
    strip.SetTabs(tabs);
}

// The image is filled with the background first, so a pixel the strip leaves alone reads as
// background. Rendering works without showing the widget.
QImage Pinte(TTabImg& strip) {
    QImage imagem(strip.size(), QImage::Format_RGB32);
    imagem.fill(corFundo);
    strip.render(&imagem);
    return imagem;
}

// The limit of 80 per channel also accepts the nearly black pixels that smoothed text leaves.
bool Preto(QRgb c) {
    return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
}
// Accepts red text blended with the grey face: half of each gives about (227, 100, 100), which
// passes. The face itself, (200, 200, 200), fails, as do greys and black.
bool Avermelhado(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 150 && qGreen(c) + 50 < qRed(c);
}

// QRect's bottom() and right() are the last row and column inside it, hence <=. The area must lie
// within the image.
int Conte(const QImage& imagem, const QRect& area, bool (*teste)(QRgb)) {
    int total = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (teste(imagem.pixel(x, y))) ++total;
    return total;
}

} // namespace

class TesteTabImg : public QObject {
    Q_OBJECT

private slots:
    void geometry() {
        TTabImg strip;
        Prepare(strip);
        QCOMPARE(strip.TabWidth(), 58);
        // Corners run clockwise from the top left. The top edge ends at 54, but the slant reaches
        // 74 at the bottom, 10 past the left edge of tab 1 at 64: this is the overlap the click
        // and painting tests use.
        QCOMPARE(strip.Contorno(0), QPolygon({{6, 0}, {54, 0}, {74, 19}, {6, 19}}));
        QCOMPARE(strip.Contorno(1), QPolygon({{64, 0}, {112, 0}, {132, 19}, {64, 19}}));
        QCOMPARE(strip.Contorno(2), QPolygon({{122, 0}, {170, 0}, {190, 19}, {122, 19}}));
        // Integer division, and the last tab's corner never passes the strip's right edge.
        strip.resize(203, 21);
        QCOMPARE(strip.TabWidth(), 59);
        // The left edge is 123, one less than 6 + 2 x 59 = 124.
        QCOMPARE(strip.Contorno(2), QPolygon({{123, 0}, {172, 0}, {192, 20}, {123, 20}}));
        strip.SetTabs({});
        // With no tabs the width is 0 rather than a division by zero, and no point hits a tab.
        QCOMPARE(strip.TabWidth(), 0);
        QCOMPARE(strip.TabEm(QPoint(10, 5)), -1);
    }

    // Tab 0's slant runs from (54, 0) to (74, 19). At y = 2 it is near x = 56, so 60 falls in the
    // gap before tab 1 at 64. At y = 15 it is near 70, so 62 is in tab 0 alone and 66 in both,
    // where the later tab wins.
    void tabEm_data() {
        QTest::addColumn<QPoint>("ponto");
        QTest::addColumn<int>("tab");
        QTest::newRow("dentro da primeira") << QPoint(10, 5) << 0;
        QTest::newRow("antes da primeira") << QPoint(5, 5) << -1;
        QTest::newRow("vão no alto entre tabs") << QPoint(60, 2) << -1;
        QTest::newRow("canto inclinado só da primeira") << QPoint(62, 15) << 0;
        QTest::newRow("sobreposição vai à posterior") << QPoint(66, 15) << 1;
        QTest::newRow("meio da segunda") << QPoint(100, 10) << 1;
        QTest::newRow("sobreposição da terceira") << QPoint(125, 18) << 2;
        QTest::newRow("terceira") << QPoint(180, 15) << 2;
        QTest::newRow("depois da última") << QPoint(195, 10) << -1;
        QTest::newRow("fora da faixa") << QPoint(100, 25) << -1;
    }

    void tabEm() {
        QFETCH(QPoint, ponto);
        QFETCH(int, tab);
        TTabImg strip;
        Prepare(strip);
        QCOMPARE(strip.TabEm(ponto), tab);
    }

    // In "desabilitadas" bit n disables tab n, so 0b010 is the middle tab. "cliquesTab" is how
    // many tab clicks are expected; the ordinary click is expected once in each row.
    void click_data() {
        QTest::addColumn<QPoint>("ponto");
        QTest::addColumn<int>("desabilitadas");
        QTest::addColumn<int>("inicial");
        QTest::addColumn<int>("esperado");
        QTest::addColumn<int>("cliquesTab");
        QTest::newRow("seleciona") << QPoint(100, 10) << 0 << 0 << 1 << 1;
        // Clicking the tab already selected still counts as a tab click, though the index does not
        // change.
        QTest::newRow("a mesma de novo") << QPoint(10, 5) << 0 << 0 << 0 << 1;
        QTest::newRow("desabilitada") << QPoint(100, 10) << 0b010 << 0 << 0 << 0;
        QTest::newRow("primeira desabilitada") << QPoint(10, 5) << 0b001 << 2 << 2 << 0;
        // The later tab wins the overlap; being disabled it does not pass the click to the earlier one.
        QTest::newRow("sobreposição desabilitada") << QPoint(66, 15) << 0b010 << 2 << 2 << 0;
        QTest::newRow("outra habilitada") << QPoint(180, 15) << 0b010 << -1 << 2 << 1;
        QTest::newRow("vão") << QPoint(60, 2) << 0 << 1 << 1 << 0;
    }

    void click() {
        QFETCH(QPoint, ponto);
        QFETCH(int, desabilitadas);
        QFETCH(int, inicial);
        QFETCH(int, esperado);
        QFETCH(int, cliquesTab);
        TTabImg strip;
        Prepare(strip);
        strip.SetTabDisabled(std::bitset<32>(static_cast<unsigned long>(desabilitadas)));
        // The starting index is set before the handlers are attached, so only the mouse click can
        // raise the counters.
        strip.SetTabIndex(inicial);
        strip.show();
        int tabClicks = 0;
        // No tab has index -99, so a handler that never ran cannot pass for one that saw the right
        // index.
        int indiceNoEvento = -99;
        int cliques = 0;
        strip.OnTabClick = [&] {
            ++tabClicks;
            // Records the index as the handler sees it: the new tab must already be selected when
            // OnTabClick runs.
            indiceNoEvento = strip.TabIndex();
        };
        strip.OnClick = [&] {
            // A failing QCOMPARE leaves only this lambda. The counter then stays at 0, and the
            // last check of the test fails too.
            QCOMPARE(tabClicks, cliquesTab); // the ordinary click comes after the tab handling
            ++cliques;
        };
        QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, ponto);
        QCOMPARE(strip.TabIndex(), esperado);
        QCOMPARE(tabClicks, cliquesTab);
        if (cliquesTab) QCOMPARE(indiceNoEvento, esperado);
        QCOMPARE(cliques, 1);
    }

    // An empty strip reports neither kind of click, unlike a gap between tabs, where the ordinary
    // click still arrives.
    void clickWithoutTabs() {
        TTabImg strip;
        Prepare(strip, {});
        strip.show();
        int eventos = 0;
        strip.OnTabClick = [&] { ++eventos; };
        strip.OnClick = [&] { ++eventos; };
        QTest::mouseClick(&strip, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
        QCOMPARE(strip.TabIndex(), -1);
        QCOMPARE(eventos, 0);
        // Only the left button clicks.
        Prepare(strip);
        QTest::mouseClick(&strip, Qt::RightButton, Qt::NoModifier, QPoint(100, 10));
        QCOMPARE(strip.TabIndex(), -1);
        QCOMPARE(eventos, 0);
    }

    void tabIndex_data() {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("valor");
        QTest::addColumn<int>("esperado");
        QTest::newRow("última") << 3 << 2 << 2;
        QTest::newRow("primeira") << 3 << 0 << 0;
        // Valid values run from -1 to the last tab. With three tabs 3 is refused and the earlier
        // index, 1, stays.
        QTest::newRow("além da última") << 3 << 3 << 1;
        QTest::newRow("nenhuma") << 3 << -1 << -1;
        // Replacing the tabs does not reset the index: with none left, 0 is refused and 1 remains,
        // while -1 is accepted.
        QTest::newRow("sem tabs, zero") << 0 << 0 << 1;
        QTest::newRow("sem tabs, nenhuma") << 0 << -1 << -1;
    }

    void tabIndex() {
        QFETCH(int, tabs);
        QFETCH(int, valor);
        QFETCH(int, esperado);
        TTabImg strip;
        Prepare(strip);
        // Starting from 1 makes a refused value visible, as none of the rows asks for 1.
        strip.SetTabIndex(1);
        QStringList textos;
        for (int i = 0; i < tabs; ++i)
            textos << QString::number(i);
        strip.SetTabs(textos);
        strip.SetTabIndex(valor);
        QCOMPARE(strip.TabIndex(), esperado);
    }

    void disabled() {
        TTabImg strip;
        Prepare(strip);
        strip.SetTabDisabled(std::bitset<32>().set(1).set(31));
        QVERIFY(!strip.Desabilitada(0));
        QVERIFY(strip.Desabilitada(1));
        QVERIFY(strip.Desabilitada(31));
        // An index outside the 32 bits counts as not disabled. Testing such a bit directly would
        // make std::bitset throw.
        QVERIFY(!strip.Desabilitada(32));
        QVERIFY(!strip.Desabilitada(-1));
        // Only a click is refused; the program may still select a disabled tab.
        strip.SetTabIndex(1);
        QCOMPARE(strip.TabIndex(), 1);
    }

    // The strip takes its parent's full width and, from y = 3, its height less 7: 120 gives 113
    // and 40 gives 33. Its own earlier geometry plays no part, and without a parent nothing
    // changes.
    void realinhe() {
        QWidget pai;
        pai.resize(300, 120);
        auto* strip = new TTabImg(&pai);
        strip->setGeometry(5, 6, 7, 8);
        strip->Realinhe();
        QCOMPARE(strip->geometry(), QRect(0, 3, 300, 113));
        pai.resize(250, 40);
        strip->Realinhe();
        QCOMPARE(strip->geometry(), QRect(0, 3, 250, 33));

        TTabImg solto;
        solto.setGeometry(5, 6, 70, 80);
        solto.Realinhe();
        QCOMPARE(solto.geometry(), QRect(5, 6, 70, 80));
    }

    void label() {
        TTabImg strip;
        Prepare(strip, {"Especialização", "Tab", QString()});
        TCanvas canvas;
        // The canvas must measure in the same bold font as the strip's captions, or the widths
        // would not compare.
        canvas.SetFont(qx::FonteNegrito());
        // The room for a caption is the tab's width less the strip's height, 58 - 20 = 38.
        const int limite = strip.TabWidth() - strip.height(); // 38
        const QString longo = strip.Rotulo(0);
        QVERIFY(longo.size() < QStringLiteral("Especialização").size());
        // The caption is cut from its end and gets no ellipsis, so what remains is a true prefix.
        QVERIFY(QStringLiteral("Especialização").startsWith(longo));
        QVERIFY(canvas.TextWidth(longo) <= limite);
        // Only as many characters as needed go.
        QVERIFY(canvas.TextWidth(QStringLiteral("Especialização").left(longo.size() + 1)) > limite);
        QCOMPARE(strip.Rotulo(1), QStringLiteral("Tab"));
        QCOMPARE(strip.Rotulo(2), QString());
        // An index past the last tab gives an empty caption.
        QCOMPARE(strip.Rotulo(3), QString());
    }

    void painting() {
        TTabImg strip;
        Prepare(strip, {"Geral", "Especialização", "Índices"});
        strip.SetTabDisabled(std::bitset<32>().set(2));
        strip.SetTabIndex(1);
        QImage imagem = Pinte(strip);
        // The lambda holds the image by reference, so after each repaint below it reads the new
        // picture.
        const auto cor = [&imagem](int x, int y) { return QColor(imagem.pixel(x, y)); };

        QCOMPARE(cor(6, 10), QColor(Qt::black));  // left edge of tab 0
        QCOMPARE(cor(30, 0), QColor(Qt::black));  // its top edge
        QCOMPARE(cor(8, 10), corBotao);           // its face
        QCOMPARE(cor(3, 10), corFundo);           // left of the first tab
        QCOMPARE(cor(60, 2), corFundo);           // the gap between two tabs' tops
        QCOMPARE(cor(64, 10), QColor(Qt::black)); // the selected tab's left edge, on top
        // The bottom line runs the whole strip except under the selected tab, whose slanted corner stays.
        QCOMPARE(cor(10, 19), QColor(Qt::black));
        QCOMPARE(cor(64, 19), QColor(Qt::black));
        // The open stretch runs from 65 to 131, between the selected tab's bottom corners at 64
        // and 132, which stay black.
        QCOMPARE(cor(65, 19), corFundo);
        QCOMPARE(cor(100, 19), corFundo);
        QCOMPARE(cor(131, 19), corFundo);
        QCOMPARE(cor(132, 19), QColor(Qt::black));
        QCOMPARE(cor(150, 19), QColor(Qt::black));
        QCOMPARE(cor(199, 19), QColor(Qt::black));
        // The selected tab covers the slanted edge of tab 0 that overlaps it.
        QCOMPARE(Conte(imagem, QRect(66, 16, 15, 3), Preto), 0);

        // Captions: black, the disabled one in the shadow colour, and cut before the slanted edge.
        const QRect texto0(10, 1, 40, 17);
        const QRect texto2(133, 1, 33, 17); // right of tab 1's slanted edge
        QVERIFY(Conte(imagem, texto0, Preto) > 0);
        QCOMPARE(Conte(imagem, texto0, Avermelhado), 0);
        QVERIFY(Conte(imagem, texto2, Avermelhado) > 0);
        QCOMPARE(Conte(imagem, texto2, Preto), 0);
        QCOMPARE(Conte(imagem, QRect(68 + 40, 1, 4, 17), Preto), 0); // "Especialização" cut short

        // With nothing selected tab 0 lies on top of tab 1, and the strip has no bottom line of its own.
        strip.SetTabIndex(-1);
        imagem = Pinte(strip);
        // The same rectangle as before now shows the slant of tab 0.
        QVERIFY(Conte(imagem, QRect(66, 16, 15, 3), Preto) > 0);
        // The black at 100 is tab 1's own bottom edge. At 195, past the last tab's corner at 190,
        // only background is left.
        QCOMPARE(cor(100, 19), QColor(Qt::black));
        QCOMPARE(cor(195, 19), corFundo);

        strip.SetTabs({});
        imagem = Pinte(strip);
        // Conte() takes a plain function pointer, which a lambda can become only without captures;
        // corFundo needs none, being at namespace scope.
        QCOMPARE(Conte(imagem, imagem.rect(), [](QRgb c) { return QColor(c) != corFundo; }), 0);
    }

    void logView() {
        TWriterMsg writer;
        // Written before the panel is connected: the two blocks counted below show that Conecte()
        // also brings in earlier lines.
        writer.write(QStringLiteral("antes"), false, true);
        auto view = std::make_unique<TqxLogView>();
        QVERIFY(view->isReadOnly());
        view->Conecte(writer);
        writer.write(QStringLiteral("Falha"), true, false);
        QTextDocument* documento = view->document();
        QCOMPARE(documento->blockCount(), 2);
        QCOMPARE(documento->firstBlock().text(), writer.Linhas()[0].Completa());
        const QTextBlock ultimo = documento->lastBlock();
        QCOMPARE(ultimo.text(), writer.Linhas()[1].Completa());
        QVERIFY(view->textCursor().atEnd());
        // The heading's bold does not leak into the next line, and only the text is red.
        for (auto it = ultimo.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            QCOMPARE(fragmento.charFormat().fontWeight(), int(QFont::Normal));
            const bool vermelho = fragmento.charFormat().foreground().color() == QColor(Qt::red);
            // A fragment is red exactly when it is the message itself, so whatever else the full
            // line holds keeps its normal colour.
            QCOMPARE(vermelho, fragmento.text() == QStringLiteral("Falha"));
        }
        QCOMPARE(documento->firstBlock().begin().fragment().charFormat().fontWeight(), int(QFont::Bold));

        // The context menu turns the writer's detail lines on and off.
        for (const bool detalhado : {true, false}) {
            // The caller owns the menu. It is built anew each time, so its check mark reflects the
            // writer's current state: unchecked at first, checked on the second pass.
            std::unique_ptr<QMenu> menu(view->CrieMenu());
            auto* acao = menu->findChild<QAction*>(QStringLiteral("DetalhesDoLog"));
            QVERIFY(acao && acao->isCheckable());
            QCOMPARE(acao->isChecked(), !detalhado);
            acao->trigger();
            QCOMPARE(writer.Detalhado(), detalhado);
        }

        // The panel goes first and the writer lives on. Writing again must not reach the destroyed
        // panel, and the line is still stored as the third.
        view.reset();
        writer.write(QStringLiteral("sem painel"));
        QCOMPARE(writer.Linhas().size(), size_t(3));
    }
};

QX_TEST_MAIN_UI(TesteTabImg)
#include "test_tabimg.moc"
