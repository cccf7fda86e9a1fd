#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

class QPainter;
class QImage;

// Pen of a TCanvas: colour, width, style and the XOR mode of the rubber band.
struct TPen {
    QColor Color = Qt::black;
    int Width = 1;
    Qt::PenStyle Style = Qt::SolidLine;
    bool ModoXor = false;
};

// Brush of a TCanvas; `Limpo` is the clear brush (nothing filled, text drawn transparent).
struct TBrush {
    QColor Color = Qt::white;
    bool Limpo = false;
};

// Flags of TCanvas::DrawText: horizontal and vertical alignment, line breaking, clipping, measuring.
enum TTextoFlag : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_EXPANDTABS = 0x40,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
};

// A drawing surface with persistent pen, brush and font, drawing by the raster conventions the diagrams'
// pixel numbers assume: a line leaves out its last pixel, and rectangles, ellipses and rounded
// rectangles given as (left, top, right, bottom) leave out their right and bottom edges. It measures text
// even when no painter is bound, always against a 96-dpi device.
class TCanvas {
public:
    TPen Pen;
    TBrush Brush;

    TCanvas();

    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& fonte);
    QColor FontColor = Qt::black;

    // While set (on this thread), canvases draw and measure the plain way: no skipping of what falls outside
    // the clip, no reuse of widths and shaped glyphs. The reference the faster paths are checked against.
    static void SetDireto(bool v);
    static bool Direto();
    // While set (on this thread), the painter a surface is painting its controls with, each clipped to one
    // rectangle: the surface sets the pen, brush, font, composition mode and clip back before each control,
    // so canvases bound to it leave them changed instead of saving and restoring the painter.
    static void SetPintorDaSuperficie(QPainter* painter);
    static QPainter* PintorDaSuperficie();
    // The clip the surface gave that painter for the control being painted, in the control's coordinates;
    // the surface paints through it only on whole pixels of a raster device.
    static void SetClipeDaSuperficie(const QRect& clipe);

    // Binds the canvas to a painter for one paint; every drawing call needs a bound painter.
    void Begin(QPainter* painter);
    void End();
    QPainter* Painter() const { return FPainter; }

    QPoint PenPos() const { return FPenPos; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const QRect& r) {
        Rectangle(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    }
    void FillRect(const QRect& r);
    void Ellipse(int left, int top, int right, int bottom);
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
    void Polygon(const QPolygon& pontos);
    void Polyline(const QPolygon& pontos);

    int TextWidth(const QString& texto) const;
    int TextHeight(const QString& texto) const;
    const QFontMetrics& Metricas() const { return FMetricas; }
    void TextOut(int x, int y, const QString& texto);
    // Draws (or, with DT_CALCRECT, only measures into `r`) a possibly multi-line text.
    void DrawText(QRect& r, const QString& texto, unsigned flags);
    void DrawImage(int x, int y, const QImage& imagem);

private:
    void AplicaPen() const;
    void AplicaBrush() const;
    QString ExpandaTabs(const QString& linha) const;
    QStringList QuebreLinhas(const QString& texto, int largura, unsigned flags) const;

    QFont FFont;
    QFontMetrics FMetricas;
    QPainter* FPainter = nullptr;
    QPoint FPenPos;
    // The painter's clip when Begin bound it (canvas coordinates), so drawing wholly outside is skipped.
    QRect FClipe;
    mutable int FFonteId = -1; // the font's number in the cache of text widths, -1 until first asked
    bool FComClipe = false;
    // Set by Begin when the painter maps canvas pixels onto whole device pixels of a raster device (and
    // canvases are not drawing the plain way).
    bool FPixelsInteiros = false;

    bool ForaDoClipe(const QRect& r) const { return FComClipe && !r.intersects(FClipe); }
    int IdDaFonte() const;
    // The font's line height and ascent.
    int Altura() const;
    int Ascendente() const;
    // QPainter::drawText of one line with its baseline at `p`, reusing the glyphs shaped for the same
    // text and font before.
    void DesenheLinha(const QPoint& p, const QString& texto);
};

namespace qx {
// The text itself when it fits in `largura` pixels on the canvas; otherwise the text shortened and ended
// with "...".
QString EncurteTexto(const TCanvas& canvas, const QString& texto, int largura);

// Rectangle given by its four edges, right and bottom excluded (the drawing calls take them so).
inline QRect Retangulo(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}
} // namespace qx

namespace qx {
// Colours as the files store them: 0x00BBGGRR (red in the low byte).
inline qint64 CorParaTColor(const QColor& c) {
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}
inline QColor TColorParaCor(qint64 v) {
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}
// Font sizes as the files store them: points at 96 dpi, rounded half up (9 pt is 12 pixels).
inline int PontosParaPixels(int pontos) {
    return (pontos * 96 + 36) / 72;
}
inline int PixelsParaPontos(int pixels) {
    return (pixels * 72 + 48) / 96;
}
} // namespace qx
