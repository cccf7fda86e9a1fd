#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>

class TModelo;

// Pictures of a model for other programs: a PDF document (vector, its texts kept as text), an SVG drawing
// and a PNG image, all painted by the model's own painting (as the screen and the print manager show it),
// without selection handles or balloon.
enum class TFormatoExportacao { PDF, SVG, PNG };

struct TOpcoesDeExportacao {
    // The whole drawing surface instead of the used area (qx::AreaDeExportacao).
    bool TodaArea = false;
    // PNG only: pixels per pixel of the model, from EscalaMinima to EscalaMaxima.
    double Escala = 1.0;
    // PDF only: the area split into a grid of pages across and down (1 to 5 each), as the print manager
    // does; the pages holding part of the diagram are written, on A4 paper, each with its number. A grid
    // of 1 by 1 gives one page of the area's own size.
    int PaginasHor = 1;
    int PaginasVer = 1;
};

namespace qx {

constexpr double EscalaMinima = 0.1;
constexpr double EscalaMaxima = 10.0;
// A PNG larger than this many pixels is refused (about a gigabyte of memory).
constexpr qint64 PixelsMaximos = qint64(1) << 28;

// The format an output file's extension names (".pdf", ".svg", ".png", in any letter case); false for any
// other.
bool FormatoDoArquivo(const QString& arq, TFormatoExportacao& formato);

// The part of the surface an export shows.
QRect AreaExportada(const TModelo& m, const TOpcoesDeExportacao& opcoes);

// The picture as the file's bytes. Empty, with the reason in `erro`, when the options are out of range or
// the picture cannot be made.
QByteArray ExporteModelo(TModelo& m, TFormatoExportacao formato, const TOpcoesDeExportacao& opcoes,
                         QString* erro = nullptr);
// The same written to a file atomically (a failure leaves any previous file as it was).
bool ExporteModelo(TModelo& m, const QString& arq, TFormatoExportacao formato,
                   const TOpcoesDeExportacao& opcoes, QString* erro = nullptr);

// The PNG's bitmap: the area at the scale, white where nothing is drawn (handles and balloon hidden).
QImage ImagemExportada(TModelo& m, const TOpcoesDeExportacao& opcoes, QString* erro = nullptr);

// The text of a page's number in a split PDF: "Página 2 de 4".
QString NumeroDaPagina(int pagina, int total);

} // namespace qx
