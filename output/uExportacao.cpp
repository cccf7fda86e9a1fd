/*
 * Draws a model as a PDF, SVG or PNG held in memory, and writes a file only once the bytes are
 * complete. Options are checked first, then the area is chosen, and a TPreparoDoModelo is kept
 * alive for as long as the model is being painted. PDF, SVG and scaled PNG output call PinteModelo
 * directly and differ in the paint device and the scale set on the painter, while an unscaled PNG
 * goes through RenderizeModelo. Failure is signalled by an empty array, a null image or false, and
 * the reason goes into the optional `erro`.
 */
#include "output/uExportacao.h"

#include "model/mer.h"
#include "model/uArquivo.h"
#include "output/relatorio.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Returns false in every case, so a check can return it directly; functions that give back bytes
// or an image call it and then return an empty value.
bool Falhe(QString* erro, const QString& texto) {
    if (erro) *erro = texto;
    return false;
}

bool ConfiraOpcoes(const TOpcoesDeExportacao& o, TFormatoExportacao f, QString* erro) {
    // The range is tested in negated form so that NaN, which fails every comparison, is refused as
    // well.
    if (!(o.Escala >= qx::EscalaMinima && o.Escala <= qx::EscalaMaxima))
        return Falhe(
            erro,
            QStringLiteral("A escala deve estar entre %1 e %2.").arg(qx::EscalaMinima).arg(qx::EscalaMaxima));
    if (o.PaginasHor < 1 || o.PaginasHor > 5 || o.PaginasVer < 1 || o.PaginasVer > 5)
        return Falhe(erro, QStringLiteral("A grade de páginas vai de 1 a 5 páginas em cada direção."));
    // A scale or page grid given for a format that does not use it is an error rather than being
    // silently ignored.
    if (f != TFormatoExportacao::PNG && o.Escala != 1.0)
        return Falhe(erro, QStringLiteral("A escala só vale para imagens PNG."));
    if (f != TFormatoExportacao::PDF && (o.PaginasHor != 1 || o.PaginasVer != 1))
        return Falhe(erro, QStringLiteral("A grade de páginas só vale para documentos PDF."));
    return true;
}

// One page a model pixel to a device unit: the area at 96 dots per inch.
QPageSize TamanhoDaArea(const QRect& area) {
    // There are 72 points and 96 pixels to the inch, so 960 pixels become 720 points. ExactMatch
    // keeps Qt from replacing the size with a similar standard one.
    return QPageSize(QSizeF(area.width() * 72.0 / 96.0, area.height() * 72.0 / 96.0), QPageSize::Point,
                     QString(), QPageSize::ExactMatch);
}

QByteArray Pdf(TModelo& m, const QRect& area, const TOpcoesDeExportacao& o, QString* erro) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // With 96 dots per inch one painter unit is one model pixel, which agrees with the page size
    // from TamanhoDaArea.
    pdf.setResolution(96);
    pdf.setCreator(QStringLiteral("Quadrix"));
    pdf.setTitle(m.Nome());
    const bool grade = o.PaginasHor > 1 || o.PaginasVer > 1;
    // The pages of the grid that hold part of the diagram, in reading order, as the print manager finds them.
    std::vector<QRect> paginas;
    if (!grade) {
        paginas.push_back(area);
    } else {
        const QPoint usada = m.CalculeArea();
        // Whole-number division gives all pages of the grid the same size.
        const int pw = area.width() / o.PaginasHor;
        const int ph = area.height() / o.PaginasVer;
        for (const qx::TCelulaDaGrade& c :
             qx::GradeDePaginas(area.size(), area.size(), usada.x(), usada.y(), o.PaginasHor, o.PaginasVer)) {
            if (!c.NaoVazia) continue;
            // Cells are numbered from 1, row by row. In a grid 3 across, cell 5 gives i = 4:
            // column 4 % 3 = 1 and row 4 / 3 = 1, both counted from 0.
            const int i = c.Numero - 1;
            paginas.push_back(
                QRect(area.left() + (i % o.PaginasHor) * pw, area.top() + (i / o.PaginasHor) * ph, pw, ph));
        }
    }
    if (paginas.empty()) {
        Falhe(erro, QStringLiteral("Não há dados para exportar!"));
        return QByteArray();
    }
    const auto layout = [&](const QRect& pagina) {
        // The custom size already has the area's shape, so Portrait leaves it alone; Landscape
        // would swap width and height.
        if (!grade) return QPageLayout(TamanhoDaArea(pagina), QPageLayout::Portrait, QMarginsF());
        return QPageLayout(QPageSize(QPageSize::A4),
                           pagina.width() > pagina.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    };
    // The layout must be set before begin(), which starts the first page. For the same reason
    // later pages set theirs before newPage().
    pdf.setPageLayout(layout(paginas.front()));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        Falhe(erro, QStringLiteral("Não foi possível gerar o documento PDF."));
        return QByteArray();
    }
    const int total = int(paginas.size());
    for (int k = 0; k < total; ++k) {
        const QRect& pagina = paginas[size_t(k)];
        if (k > 0) {
            pdf.setPageLayout(layout(pagina));
            pdf.newPage();
        }
        painter.save();
        if (grade) {
            // The page fitted to the paper above a strip for its number.
            const QRect papel = painter.viewport();
            const int faixa = 24;
            // The smaller ratio makes both directions fit. Paper of 700 by 1024 and a page of 350
            // by 250 give min(700 / 350, 1000 / 250) = 2, so small pages are enlarged too.
            const double s = std::min(double(papel.width()) / pagina.width(),
                                      double(papel.height() - faixa) / pagina.height());
            painter.scale(s, s);
            qx::PinteModelo(m, painter, pagina);
            // Drops the scale before the number is drawn, so that it is placed in paper units and
            // has the same size on every page. The new save() pairs with the restore() that ends
            // the loop body.
            painter.restore();
            painter.save();
            QFont fonte = painter.font();
            fonte.setPixelSize(11);
            painter.setFont(fonte);
            painter.setPen(Qt::black);
            // The number counts the pages written, not the grid's cells, so skipped empty cells
            // leave no gaps.
            painter.drawText(QRect(0, papel.height() - faixa + 6, papel.width(), faixa - 6),
                             Qt::AlignHCenter | Qt::AlignTop, qx::NumeroDaPagina(k + 1, total));
        } else {
            qx::PinteModelo(m, painter, pagina);
        }
        painter.restore();
    }
    // The PDF is finished when painting ends; before this `bytes` is incomplete.
    painter.end();
    return bytes;
}

QByteArray Svg(TModelo& m, const QRect& area) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(area.size());
    // A view box equal to the size keeps one drawing unit per model pixel.
    svg.setViewBox(QRect(QPoint(0, 0), area.size()));
    svg.setResolution(96);
    svg.setTitle(m.Nome());
    svg.setDescription(QStringLiteral("Quadrix"));
    QPainter painter(&svg);
    // An SVG has no background of its own, so the white is drawn as a rectangle beneath the model.
    painter.fillRect(QRect(QPoint(0, 0), area.size()), Qt::white);
    qx::PinteModelo(m, painter, area);
    // The generator writes its document to the buffer when painting ends, so this must come before
    // `bytes` is returned.
    painter.end();
    return bytes;
}

} // namespace

namespace qx {

// Only the last extension counts: "a.svg.png" is a PNG. When the answer is false `formato` keeps
// its value.
bool FormatoDoArquivo(const QString& arq, TFormatoExportacao& formato) {
    const QString sufixo = QFileInfo(arq).suffix().toLower();
    if (sufixo == QLatin1String("pdf"))
        formato = TFormatoExportacao::PDF;
    else if (sufixo == QLatin1String("svg"))
        formato = TFormatoExportacao::SVG;
    else if (sufixo == QLatin1String("png"))
        formato = TFormatoExportacao::PNG;
    else
        return false;
    return true;
}

QRect AreaExportada(const TModelo& m, const TOpcoesDeExportacao& opcoes) {
    return opcoes.TodaArea ? QRect(0, 0, m.Width(), m.Height()) : AreaDeExportacao(m);
}

QImage ImagemExportada(TModelo& m, const TOpcoesDeExportacao& opcoes, QString* erro) {
    if (!ConfiraOpcoes(opcoes, TFormatoExportacao::PNG, erro)) return QImage();
    const TPreparoDoModelo preparo(m);
    const QRect area = AreaExportada(m, opcoes);
    if (opcoes.Escala == 1.0) return RenderizeModelo(m, area);
    // At least one pixel each way: 3 pixels at scale 0.1 round to 0, which would give a null
    // image.
    const QSize tamanho(std::max(1, int(std::lround(area.width() * opcoes.Escala))),
                        std::max(1, int(std::lround(area.height() * opcoes.Escala))));
    // Checked before any memory is taken, and in 64 bits: 50000 by 50000 would overflow an int.
    if (qint64(tamanho.width()) * tamanho.height() > PixelsMaximos) {
        Falhe(erro, QStringLiteral("A imagem de %1 × %2 pixels é grande demais: escolha uma escala menor.")
                        .arg(tamanho.width())
                        .arg(tamanho.height()));
        return QImage();
    }
    QImage imagem(tamanho, QImage::Format_RGB32);
    if (imagem.isNull()) {
        Falhe(erro, QStringLiteral("Memória insuficiente para a imagem."));
        return imagem;
    }
    imagem.setDevicePixelRatio(1);
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    // The model is painted again at the new scale rather than a finished bitmap being stretched,
    // so lines and text stay sharp.
    painter.scale(opcoes.Escala, opcoes.Escala);
    PinteModelo(m, painter, area);
    return imagem;
}

QByteArray ExporteModelo(TModelo& m, TFormatoExportacao formato, const TOpcoesDeExportacao& opcoes,
                         QString* erro) {
    if (!ConfiraOpcoes(opcoes, formato, erro)) return QByteArray();
    const QRect area = AreaExportada(m, opcoes);
    if (area.isEmpty()) {
        Falhe(erro, QStringLiteral("Não há dados para exportar!"));
        return QByteArray();
    }
    switch (formato) {
    case TFormatoExportacao::PDF: {
        const TPreparoDoModelo preparo(m);
        return Pdf(m, area, opcoes, erro);
    }
    case TFormatoExportacao::SVG: {
        const TPreparoDoModelo preparo(m);
        return Svg(m, area);
    }
    case TFormatoExportacao::PNG: {
        // ImagemExportada makes its own TPreparoDoModelo, which is why this case has none, unlike
        // the other two.
        const QImage imagem = ImagemExportada(m, opcoes, erro);
        if (imagem.isNull()) return QByteArray();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter escritor(&buffer, "png");
        if (!escritor.write(imagem)) {
            Falhe(erro, escritor.errorString());
            return QByteArray();
        }
        return bytes;
    }
    }
    return QByteArray();
}

bool ExporteModelo(TModelo& m, const QString& arq, TFormatoExportacao formato,
                   const TOpcoesDeExportacao& opcoes, QString* erro) {
    const QByteArray bytes = ExporteModelo(m, formato, opcoes, erro);
    // Empty bytes mean failure with nothing to write, so the target file is not touched.
    if (bytes.isEmpty()) return false;
    return GraveArquivo(arq, bytes, erro);
}

QString NumeroDaPagina(int pagina, int total) {
    return QStringLiteral("Página %1 de %2").arg(pagina).arg(total);
}

} // namespace qx
