// Drawing conventions of the canvas and deterministic text measurement with the bundled font.

#include "diagram/canvas.h"
#include "diagram/fontes.h"
#include "tests/support/qxtest.h"

#include <QFontInfo>
#include <QPainter>

namespace {
// A QImage built from a size starts with undefined pixels, so the fill is what makes an untouched
// pixel compare equal to white in the tests.
QImage Branca(int w = 40, int h = 40) {
    QImage imagem(w, h, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::white);
    return imagem;
}
// The match is exact: a grey pixel from a blended edge counts as not black, so the tests also pin
// down crisp outlines.
bool Preto(const QImage& i, int x, int y) {
    return i.pixelColor(x, y) == QColor(Qt::black);
}
} // namespace

// The drawing tests open a QPainter on a small white image, bracket the canvas calls with Begin
// and End, and end the painter before they read pixels back. The measuring tests call a TCanvas
// that was never given a painter, so measuring has to work without Begin.
class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    // In each row ultimo is one step short of para and fora is para itself. Going right from x 2
    // to x 12 paints columns 2 to 11 and leaves 12 white.
    void lineLeavesOutItsLastPixel_data() {
        QTest::addColumn<QPoint>("de");
        QTest::addColumn<QPoint>("para");
        QTest::addColumn<QPoint>("ultimo");
        QTest::addColumn<QPoint>("fora");
        QTest::newRow("right") << QPoint(2, 1) << QPoint(12, 1) << QPoint(11, 1) << QPoint(12, 1);
        QTest::newRow("left") << QPoint(12, 1) << QPoint(2, 1) << QPoint(3, 1) << QPoint(2, 1);
        QTest::newRow("down") << QPoint(5, 2) << QPoint(5, 20) << QPoint(5, 19) << QPoint(5, 20);
        QTest::newRow("up") << QPoint(5, 20) << QPoint(5, 2) << QPoint(5, 3) << QPoint(5, 2);
        QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(10, 10) << QPoint(9, 9) << QPoint(10, 10);
    }
    void lineLeavesOutItsLastPixel() {
        QFETCH(QPoint, de);
        QFETCH(QPoint, para);
        QFETCH(QPoint, ultimo);
        QFETCH(QPoint, fora);
        QImage imagem = Branca();
        QPainter p(&imagem);
        TCanvas c;
        c.Begin(&p);
        c.MoveTo(de.x(), de.y());
        c.LineTo(para.x(), para.y());
        c.End();
        p.end();
        QVERIFY(Preto(imagem, de.x(), de.y()));
        QVERIFY(Preto(imagem, ultimo.x(), ultimo.y()));
        QVERIFY(!Preto(imagem, fora.x(), fora.y()));
        // The pen position moves to the full end point although that pixel is not painted, so a
        // following LineTo would start there and fill it in.
        QCOMPARE(c.PenPos(), para);
    }

    void rectangleAndEllipseLeaveOutRightAndBottom() {
        QImage imagem = Branca();
        QPainter p(&imagem);
        TCanvas c;
        c.Begin(&p);
        c.Brush.Color = Qt::red;
        // With the right and bottom edges left out, 5, 5, 15, 12 covers columns 5 to 14 and rows 5
        // to 11. The last black corner is therefore (14, 11).
        c.Rectangle(5, 5, 15, 12);
        c.End();
        p.end();
        QVERIFY(Preto(imagem, 5, 5));
        QVERIFY(Preto(imagem, 14, 11));
        QVERIFY(!Preto(imagem, 15, 11) && imagem.pixelColor(15, 11) == QColor(Qt::white));
        QCOMPARE(imagem.pixelColor(14, 12), QColor(Qt::white));
        QCOMPARE(imagem.pixelColor(10, 8), QColor(Qt::red));

        QImage elipse = Branca();
        QPainter pe(&elipse);
        TCanvas ce;
        ce.Begin(&pe);
        ce.Brush.Limpo = true;
        // An odd size puts the extreme points on whole pixels: columns and rows 0 to 20 are
        // covered, and the middle one is 10.
        ce.Ellipse(0, 0, 21, 21);
        ce.End();
        pe.end();
        QVERIFY(Preto(elipse, 10, 0));
        QVERIFY(Preto(elipse, 10, 20));
        QVERIFY(Preto(elipse, 0, 10));
        QVERIFY(Preto(elipse, 20, 10));
        QCOMPARE(elipse.pixelColor(10, 21), QColor(Qt::white));
        QCOMPARE(elipse.pixelColor(10, 10), QColor(Qt::white)); // clear brush
    }

    void xorPenInvertsWhatIsUnder() {
        QImage imagem = Branca();
        QPainter p(&imagem);
        TCanvas c;
        c.Begin(&p);
        c.Pen.Color = Qt::white;
        c.Pen.ModoXor = true;
        c.Brush.Limpo = true;
        c.Rectangle(2, 2, 20, 20);
        c.End();
        p.end();
        // White over white under XOR gives 255 ^ 255 = 0 in each channel. The mask drops the alpha
        // byte, which is not part of the check.
        QCOMPARE(imagem.pixelColor(2, 10).rgb() & 0xFFFFFF, 0u);
        QCOMPARE(imagem.pixelColor(10, 10), QColor(Qt::white));
    }

    void bundledFontMeasuresTheSameEverywhere() {
        QCOMPARE(qx::FamiliaPadrao(), QStringLiteral("DejaVu Sans"));
        TCanvas c;
        QCOMPARE(QFontInfo(c.Font()).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(c.Font().hintingPreference(), QFont::PreferNoHinting);
        QCOMPARE(c.Font().pixelSize(), 11);
        // Figures of DejaVu Sans at 11 pixels without hinting, against a 96-dpi device.
        QCOMPARE(c.TextWidth(QStringLiteral("Entidade1")), 56);
        QCOMPARE(c.TextWidth(QStringLiteral("W")), 11);
        QCOMPARE(c.TextHeight(QStringLiteral("W")), 13);
    }

    void drawTextMeasuresLinesAndWraps() {
        TCanvas c;
        const int h = c.TextHeight(QStringLiteral("H"));
        // The zero height shows that DT_CALCRECT writes the result into the rectangle. CR LF
        // counts as one break, while a lone CR or LF is a break of its own, which gives four
        // lines; the width shrinks from 1000 to the widest line.
        QRect r(0, 0, 1000, 0);
        c.DrawText(r, QStringLiteral("um\r\ndois\rtres\nquatro"), DT_CALCRECT);
        QCOMPARE(r.height(), 4 * h);
        QCOMPARE(r.width(), c.TextWidth(QStringLiteral("quatro")));
        // The width holds one word and its space but not two words, so three words take three
        // lines.
        QRect estreito(0, 0, c.TextWidth(QStringLiteral("palavra ")), 0);
        c.DrawText(estreito, QStringLiteral("palavra palavra palavra"), DT_CALCRECT | DT_WORDBREAK);
        QCOMPARE(estreito.height(), 3 * h);
        QRect unica(0, 0, 1000, 0);
        // In single-line mode the CR no longer breaks the text, so the height stays that of one
        // line.
        c.DrawText(unica, QStringLiteral("a\rb"), DT_CALCRECT | DT_SINGLELINE);
        QCOMPARE(unica.height(), h);
    }
};

QX_TEST_MAIN(TestCanvas)
#include "test_canvas.moc"
