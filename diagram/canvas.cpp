#include "diagram/canvas.h"

#include "diagram/fontes.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {
thread_local bool direto = false;
thread_local QPainter* pintorDaSuperficie = nullptr;
thread_local QRect clipeDaSuperficie;

// The metrics of the default font, shared by every canvas that starts with it.
const QFontMetrics& MetricasPadrao(const QFont& padrao) {
    static QFont fonte;
    static QFontMetrics metricas(fonte, qx::DispositivoDeMedida());
    static bool feitas = false;
    if (!feitas || !(padrao == fonte)) {
        fonte = padrao;
        metricas = QFontMetrics(fonte, qx::DispositivoDeMedida());
        feitas = true;
    }
    return metricas;
}
} // namespace

TCanvas::TCanvas() : FFont(qx::FontePadrao()), FMetricas(MetricasPadrao(FFont)) {}

void TCanvas::SetFont(const QFont& fonte) {
    QFont nova = qx::FonteDeLayout(fonte);
    // The metrics depend on the font alone: an unchanged font keeps them.
    if (nova == FFont) return;
    FFont = std::move(nova);
    FMetricas = QFontMetrics(FFont, qx::DispositivoDeMedida());
    FFonteId = -1;
}

void TCanvas::Begin(QPainter* painter) {
    FPainter = painter;
    FComClipe = false;
    if (!FPainter) return;
    FPainter->setRenderHint(QPainter::Antialiasing, false);
    if (FPainter == pintorDaSuperficie && !Direto()) {
        // The surface told the clip and checked the device: no need to ask the painter.
        FClipe = clipeDaSuperficie;
        FComClipe = true;
        FPixelsInteiros = true;
        return;
    }
    if (FPainter->hasClipping() && !Direto()) {
        FClipe = FPainter->clipBoundingRect().toAlignedRect();
        FComClipe = true;
    }
    // Whole device pixels on a raster device: a thin straight line then sets exactly the pixels of its box.
    const QPaintEngine* motor = FPainter->paintEngine();
    const QTransform& t = FPainter->deviceTransform();
    FPixelsInteiros = !Direto() && motor && motor->type() == QPaintEngine::Raster &&
                      FPainter->opacity() == 1.0 && t.type() <= QTransform::TxTranslate &&
                      t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

void TCanvas::End() {
    FPainter = nullptr;
}

void TCanvas::AplicaPen() const {
    if (Pen.Style == Qt::NoPen) {
        FPainter->setPen(Qt::NoPen);
    } else {
        QPen pen(Pen.Color);
        pen.setStyle(Pen.Style);
        if (Pen.Width > 1) {
            pen.setWidth(Pen.Width);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
        } else {
            pen.setWidth(0);
            pen.setCapStyle(Qt::SquareCap);
        }
        FPainter->setPen(pen);
    }
    FPainter->setCompositionMode(Pen.ModoXor ? QPainter::RasterOp_SourceXorDestination
                                             : QPainter::CompositionMode_SourceOver);
}

void TCanvas::AplicaBrush() const {
    if (Brush.Limpo)
        FPainter->setBrush(Qt::NoBrush);
    else
        FPainter->setBrush(Brush.Color);
}

void TCanvas::MoveTo(int x, int y) {
    FPenPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    const QPoint inicio = FPenPos;
    const QPoint fim(x, y);
    FPenPos = fim;
    if (!FPainter || inicio == fim) return;
    const int margem = Pen.Width + 2;
    if (ForaDoClipe(QRect(inicio, fim).normalized().adjusted(-margem, -margem, margem, margem))) return;
    if (Pen.Width > 1) {
        AplicaPen();
        FPainter->drawLine(inicio, fim);
        return;
    }
    // The last pixel is left out: stop one step short along the longer axis and draw both ends of that.
    const int dx = fim.x() - inicio.x();
    const int dy = fim.y() - inicio.y();
    const int passos = std::max(std::abs(dx), std::abs(dy));
    const auto passo = [passos](int d) {
        const long num = static_cast<long>(d) * (passos - 1);
        return static_cast<int>((num >= 0 ? num + passos / 2 : num - passos / 2) / passos);
    };
    const QPoint ultimo(inicio.x() + passo(dx), inicio.y() + passo(dy));
    // The square cap of a thin pen reaches half a pixel past the ends: a margin of two pixels.
    if (ForaDoClipe(QRect(inicio, ultimo).normalized().adjusted(-2, -2, 2, 2))) return;
    if (FPixelsInteiros && (inicio.x() == ultimo.x() || inicio.y() == ultimo.y()) &&
        Pen.Style == Qt::SolidLine && !Pen.ModoXor && Pen.Color.isValid() && Pen.Color.alpha() == 255) {
        // Both ends included, as the thin pen draws them; a fill skips the stroker.
        FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        FPainter->fillRect(QRect(QPoint(std::min(inicio.x(), ultimo.x()), std::min(inicio.y(), ultimo.y())),
                                 QPoint(std::max(inicio.x(), ultimo.x()), std::max(inicio.y(), ultimo.y()))),
                           Pen.Color);
        return;
    }
    AplicaPen();
    if (ultimo == inicio)
        FPainter->drawPoint(inicio);
    else
        FPainter->drawLine(inicio, ultimo);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (!FPainter || right <= left || bottom <= top) return;
    AplicaPen();
    if (!Brush.Limpo) {
        if (Pen.ModoXor)
            FPainter->fillRect(QRect(left, top, right - left, bottom - top), QBrush(Brush.Color));
        else
            FPainter->fillRect(QRect(left, top, right - left, bottom - top), Brush.Color);
    }
    if (Pen.Style != Qt::NoPen) {
        FPainter->setBrush(Qt::NoBrush);
        FPainter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    }
}

void TCanvas::FillRect(const QRect& r) {
    if (!FPainter || r.isEmpty()) return;
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    FPainter->fillRect(r, Brush.Color);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    if (!FPainter || right <= left || bottom <= top) return;
    AplicaPen();
    AplicaBrush();
    FPainter->drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
    if (!FPainter || right <= left || bottom <= top) return;
    AplicaPen();
    AplicaBrush();
    FPainter->drawRoundedRect(QRectF(left, top, right - left - 1, bottom - top - 1), cornerWidth / 2.0,
                              cornerHeight / 2.0);
}

void TCanvas::Polygon(const QPolygon& pontos) {
    if (!FPainter || pontos.size() < 2) return;
    AplicaPen();
    AplicaBrush();
    FPainter->drawPolygon(pontos);
}

void TCanvas::Polyline(const QPolygon& pontos) {
    if (pontos.isEmpty()) return;
    MoveTo(pontos.first().x(), pontos.first().y());
    for (int i = 1; i < pontos.size(); ++i)
        LineTo(pontos[i].x(), pontos[i].y());
}

namespace {
// Text widths per font and text: shaping a text is the dearest part of measuring it, and the diagrams
// measure the same few texts on every paint. Fonts are numbered by value, so equal fonts share widths.
struct TLarguras {
    QHash<QFont, int> Ids;
    std::vector<QHash<QString, int>> PorFonte;
    // The same per font: the glyphs of a text shaped on one line, their positions from its baseline.
    std::vector<QHash<QString, QList<QGlyphRun>>> Glifos;
    // The same per font: its line height and ascent (asking the metrics goes through the font engine).
    std::vector<std::pair<int, int>> Alturas;
};

TLarguras& Larguras() {
    thread_local TLarguras larguras;
    return larguras;
}

constexpr qsizetype LargurasPorFonte = 50000;
constexpr qsizetype GlifosPorFonte = 20000;
} // namespace

void TCanvas::SetDireto(bool v) {
    direto = v;
}

bool TCanvas::Direto() {
    return direto;
}

void TCanvas::SetPintorDaSuperficie(QPainter* painter) {
    pintorDaSuperficie = painter;
}

QPainter* TCanvas::PintorDaSuperficie() {
    return pintorDaSuperficie;
}

void TCanvas::SetClipeDaSuperficie(const QRect& clipe) {
    clipeDaSuperficie = clipe;
}

int TCanvas::IdDaFonte() const {
    if (FFonteId >= 0) return FFonteId;
    TLarguras& l = Larguras();
    auto id = l.Ids.constFind(FFont);
    if (id == l.Ids.cend()) {
        id = l.Ids.insert(FFont, static_cast<int>(l.PorFonte.size()));
        l.PorFonte.emplace_back();
        l.Glifos.emplace_back(); // one for each direction the painter may give
        l.Glifos.emplace_back();
        l.Alturas.emplace_back(FMetricas.height(), FMetricas.ascent());
    }
    FFonteId = id.value();
    return FFonteId;
}

int TCanvas::TextWidth(const QString& texto) const {
    if (direto) return FMetricas.horizontalAdvance(texto);
    auto& larguras = Larguras().PorFonte[static_cast<size_t>(IdDaFonte())];
    auto it = larguras.constFind(texto);
    if (it != larguras.cend()) return it.value();
    if (larguras.size() >= LargurasPorFonte) larguras.clear();
    const int largura = FMetricas.horizontalAdvance(texto);
    larguras.insert(texto, largura);
    return largura;
}

int TCanvas::TextHeight(const QString&) const {
    return Altura();
}

int TCanvas::Altura() const {
    if (direto) return FMetricas.height();
    return Larguras().Alturas[static_cast<size_t>(IdDaFonte())].first;
}

int TCanvas::Ascendente() const {
    if (direto) return FMetricas.ascent();
    return Larguras().Alturas[static_cast<size_t>(IdDaFonte())].second;
}

void TCanvas::TextOut(int x, int y, const QString& texto) {
    if (!FPainter) return;
    // Glyphs may stand out of their advance and line box: a whole line height of margin around it.
    const int altura = Altura();
    if (ForaDoClipe(QRect(x - altura, y - altura, TextWidth(texto) + 2 * altura, 3 * altura))) {
        FPenPos = QPoint(x + TextWidth(texto), y);
        return;
    }
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!Brush.Limpo) FPainter->fillRect(QRect(x, y, TextWidth(texto), TextHeight(texto)), Brush.Color);
    FPainter->setFont(FFont);
    FPainter->setPen(FontColor);
    DesenheLinha(QPoint(x, y + Ascendente()), texto);
    FPenPos = QPoint(x + TextWidth(texto), y);
}

void TCanvas::DesenheLinha(const QPoint& p, const QString& texto) {
    // The glyphs drawn are those drawText shapes, at the same fixed-point positions. Decorations, fonts
    // sized in points (they depend on the device) or too big for the glyph cache (drawn as outlines),
    // right-to-left layouts and texts with control or separator characters, which a layout treats apart,
    // go through drawText itself.
    const auto simples = [&texto] {
        for (const QChar c : texto) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() == 0x2028 || c.unicode() == 0x2029)
                return false;
        }
        return true;
    };
    const Qt::LayoutDirection direcao = FPainter->layoutDirection();
    if (direto || texto.isEmpty() || FFont.underline() || FFont.strikeOut() || FFont.overline() ||
        FFont.pixelSize() <= 0 || FFont.pixelSize() > 48 || direcao == Qt::RightToLeft || !simples() ||
        (direcao == Qt::LayoutDirectionAuto && texto.isRightToLeft())) {
        FPainter->drawText(p, texto);
        return;
    }
    auto& glifos = Larguras().Glifos[static_cast<size_t>(IdDaFonte() * 2 + (direcao == Qt::LeftToRight))];
    auto it = glifos.constFind(texto);
    if (it == glifos.cend()) {
        if (glifos.size() >= GlifosPorFonte) glifos.clear();
        QTextLayout layout(texto, FFont);
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::NoWrap);
        opcao.setTextDirection(direcao);
        layout.setTextOption(opcao);
        layout.beginLayout();
        QTextLine linha = layout.createLine();
        linha.setLineWidth(1e6);
        layout.endLayout();
        const qreal base = linha.y() + linha.ascent();
        QList<QGlyphRun> corridas = linha.glyphRuns();
        for (QGlyphRun& corrida : corridas) {
            QList<QPointF> posicoes = corrida.positions();
            for (QPointF& posicao : posicoes)
                posicao.ry() -= base;
            corrida.setPositions(posicoes);
        }
        it = glifos.insert(texto, corridas);
    }
    for (const QGlyphRun& corrida : it.value())
        FPainter->drawGlyphRun(QPointF(p), corrida);
}

QString TCanvas::ExpandaTabs(const QString& linha) const {
    if (!linha.contains(QLatin1Char('\t'))) return linha;
    // Tab stops every eight average character widths.
    const int parada = std::max(1, 8 * FMetricas.averageCharWidth());
    QString resultado;
    for (const QChar c : linha) {
        if (c != QLatin1Char('\t')) {
            resultado += c;
            continue;
        }
        const int largura = TextWidth(resultado);
        const int alvo = (largura / parada + 1) * parada;
        while (TextWidth(resultado) < alvo)
            resultado += QLatin1Char(' ');
    }
    return resultado;
}

QStringList TCanvas::QuebreLinhas(const QString& texto, int largura, unsigned flags) const {
    QStringList brutas;
    if (flags & DT_SINGLELINE) {
        QString unica = texto;
        unica.remove(QLatin1Char('\r'));
        unica.remove(QLatin1Char('\n'));
        brutas << unica;
    } else {
        QString atual;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const QChar c = texto[i];
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                brutas << atual;
                atual.clear();
                if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n')) ++i;
            } else {
                atual += c;
            }
        }
        brutas << atual;
    }
    QStringList linhas;
    for (QString linha : brutas) {
        if (flags & DT_EXPANDTABS) linha = ExpandaTabs(linha);
        if (!(flags & DT_WORDBREAK) || TextWidth(linha) <= largura) {
            linhas << linha;
            continue;
        }
        // Word wrap: break after the last blank that keeps the line inside the width; a single word wider
        // than the width stays whole on its own line.
        while (!linha.isEmpty()) {
            if (TextWidth(linha) <= largura) {
                linhas << linha;
                break;
            }
            qsizetype corte = -1;
            for (qsizetype i = 1; i < linha.size(); ++i) {
                if (linha[i] == QLatin1Char(' ') && TextWidth(linha.left(i)) <= largura) corte = i;
            }
            if (corte < 0) {
                corte = linha.indexOf(QLatin1Char(' '));
                if (corte < 0) {
                    linhas << linha;
                    break;
                }
            }
            linhas << linha.left(corte);
            qsizetype resto = corte;
            while (resto < linha.size() && linha[resto] == QLatin1Char(' '))
                ++resto;
            linha = linha.mid(resto);
        }
    }
    return linhas;
}

void TCanvas::DrawText(QRect& r, const QString& texto, unsigned flags) {
    const QStringList linhas = QuebreLinhas(texto, r.width(), flags);
    const int altura = Altura();
    if (flags & DT_CALCRECT) {
        int largura = 0;
        for (const QString& linha : linhas)
            largura = std::max(largura, TextWidth(linha));
        r.setWidth(largura);
        r.setHeight(altura * static_cast<int>(linhas.size()));
        return;
    }
    if (!FPainter) return;
    // Under a surface's paint the clip is one rectangle and the state is set back after the control: the
    // clip is narrowed and widened again by hand, a full save and restore would cost more than the text.
    const bool livre = FComClipe && FPixelsInteiros && FPainter == pintorDaSuperficie &&
                       ((flags & DT_NOCLIP) || r.isValid());
    bool reponhaClipe = false;
    if (!livre) {
        FPainter->save();
    } else if (!(flags & DT_NOCLIP) && !r.contains(FClipe)) {
        const QRect clipe = r & FClipe;
        if (clipe.isEmpty()) return;
        FPainter->setClipRect(clipe);
        reponhaClipe = true;
    }
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!livre && !(flags & DT_NOCLIP)) FPainter->setClipRect(r, Qt::IntersectClip);
    FPainter->setFont(FFont);
    FPainter->setPen(FontColor);
    int y = r.top();
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            y = r.top() + (r.height() - altura) / 2;
        else if (flags & DT_BOTTOM)
            y = r.top() + r.height() - altura;
    }
    for (const QString& linha : linhas) {
        const int largura = TextWidth(linha);
        int x = r.left();
        if (flags & DT_CENTER)
            x = r.left() + (r.width() - largura) / 2;
        else if (flags & DT_RIGHT)
            x = r.left() + r.width() - largura;
        // Glyphs may stand out of their advance and line box: a whole line height of margin around it.
        if (ForaDoClipe(QRect(x - altura, y - altura, largura + 2 * altura, 3 * altura))) {
            y += altura;
            continue;
        }
        if (!Brush.Limpo) FPainter->fillRect(QRect(x, y, largura, altura), Brush.Color);
        DesenheLinha(QPoint(x, y + Ascendente()), linha);
        y += altura;
    }
    if (!livre)
        FPainter->restore();
    else if (reponhaClipe)
        FPainter->setClipRect(FClipe);
}

void TCanvas::DrawImage(int x, int y, const QImage& imagem) {
    if (!FPainter) return;
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    FPainter->drawImage(QPoint(x, y), imagem);
}

namespace qx {

QString EncurteTexto(const TCanvas& canvas, const QString& texto, int largura) {
    if (canvas.TextWidth(texto) <= largura) return texto;
    const QString reticencias = QStringLiteral("...");
    const int larguraReticencias = canvas.TextWidth(reticencias);
    QString resto = texto;
    resto.chop(4);
    while (!resto.isEmpty() && larguraReticencias + canvas.TextWidth(resto) > largura)
        resto.chop(1);
    return resto + reticencias;
}

} // namespace qx
