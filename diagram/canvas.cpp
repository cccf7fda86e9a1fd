#include "diagram/canvas.h"

#include "diagram/fontes.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cstdlib>

TCanvas::TCanvas() : FFont(qx::FontePadrao()), FMetricas(FFont, qx::DispositivoDeMedida()) {}

void TCanvas::SetFont(const QFont& fonte) {
    FFont = qx::FonteDeLayout(fonte);
    FMetricas = QFontMetrics(FFont, qx::DispositivoDeMedida());
}

void TCanvas::Begin(QPainter* painter) {
    FPainter = painter;
    if (FPainter) FPainter->setRenderHint(QPainter::Antialiasing, false);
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
    AplicaPen();
    if (Pen.Width > 1) {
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

int TCanvas::TextWidth(const QString& texto) const {
    return FMetricas.horizontalAdvance(texto);
}

int TCanvas::TextHeight(const QString&) const {
    return FMetricas.height();
}

void TCanvas::TextOut(int x, int y, const QString& texto) {
    if (!FPainter) return;
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!Brush.Limpo) FPainter->fillRect(QRect(x, y, TextWidth(texto), TextHeight(texto)), Brush.Color);
    FPainter->setFont(FFont);
    FPainter->setPen(FontColor);
    FPainter->drawText(QPoint(x, y + FMetricas.ascent()), texto);
    FPenPos = QPoint(x + TextWidth(texto), y);
}

QString TCanvas::ExpandaTabs(const QString& linha) const {
    if (!linha.contains(QLatin1Char('\t'))) return linha;
    // Tab stops every eight average character widths, as the classic call does.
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
    const int altura = FMetricas.height();
    if (flags & DT_CALCRECT) {
        int largura = 0;
        for (const QString& linha : linhas)
            largura = std::max(largura, TextWidth(linha));
        r.setWidth(largura);
        r.setHeight(altura * static_cast<int>(linhas.size()));
        return;
    }
    if (!FPainter) return;
    FPainter->save();
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!(flags & DT_NOCLIP)) FPainter->setClipRect(r, Qt::IntersectClip);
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
        if (!Brush.Limpo) FPainter->fillRect(QRect(x, y, largura, altura), Brush.Color);
        FPainter->drawText(QPoint(x, y + FMetricas.ascent()), linha);
        y += altura;
    }
    FPainter->restore();
}

void TCanvas::DrawImage(int x, int y, const QImage& imagem) {
    if (!FPainter) return;
    FPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    FPainter->drawImage(QPoint(x, y), imagem);
}
