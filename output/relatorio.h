#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <bitset>
#include <functional>
#include <vector>

class QPainter;
class TModelo;

namespace qx {

// The part of a model's surface that pictures of it show: from (0, 0) to the right-most and bottom-most
// extent of its objects plus a 5-pixel margin, never beyond the surface.
QRect AreaDeExportacao(const TModelo& m);

// Paints the part `area` of the model's surface with the model's own painting, its top-left corner at the
// painter's origin. Any paint device will do: an image, a printer, a PDF or SVG writer.
void PinteModelo(TModelo& m, QPainter& painter, const QRect& area);

// The part `area` of the model's surface as a bitmap of exactly that many pixels (device-pixel ratio 1,
// whatever the screen), white where nothing is drawn.
QImage RenderizeModelo(TModelo& m, const QRect& area);

// The size a page of w by h is drawn at to fit an area of `alvo`, keeping its proportions: the full height
// when the width that gives fits, otherwise the full width.
QSize AjustePagina(const QSize& pagina, const QSize& alvo);
// Draws a page fitted to `alvo` (AjustePagina) from the target's top-left corner; nothing for a null page.
void DesenhePaginaAjustada(QPainter& painter, const QRect& alvo, const QImage& pagina);

// One cell of the page grid drawn over the print manager's picture: its number (from 1, row by row from the
// top, each row from the left), its rectangle in the picture box and whether it holds part of the diagram.
struct TCelulaDaGrade {
    int Numero = 0;
    QRect Retangulo;
    bool NaoVazia = false;
};

// The grid of `hor` by `ver` pages over a picture box of `caixa` that shows a surface of `superficie`: a cell
// holds part of the diagram when its top-left corner, in surface pixels, lies before the used extent
// (`maxW`, `maxH`) in both directions. Empty for a grid of 0 by 0.
std::vector<TCelulaDaGrade> GradeDePaginas(const QSize& caixa, const QSize& superficie, int maxW, int maxH,
                                           int hor, int ver);

// While alive, the model is ready to be pictured: the selection handles and the hint balloon are hidden.
// On the way out the handles come back and the model gets back the modified state it had.
class TPreparoDoModelo {
public:
    explicit TPreparoDoModelo(TModelo& m);
    ~TPreparoDoModelo();
    TPreparoDoModelo(const TPreparoDoModelo&) = delete;
    TPreparoDoModelo& operator=(const TPreparoDoModelo&) = delete;

private:
    TModelo& FModelo;
    bool FMudou;
};

} // namespace qx

// Renders a model into one bitmap, divides it into a grid of 1 to 5 pages across and down, tells which pages
// hold part of the diagram and hands those out one by one.
class TImager {
public:
    TImager();

    // Renders model `m`: the whole surface, or only the used area plus a margin (TodaAreaDoModelo).
    void make(TModelo* m);
    void Remake();
    // Drops the rendered bitmap and forgets the model (after each print or export).
    void Libere();
    TModelo* Modelo() const { return FModelo; }
    const QImage& Imagem() const { return FImagem; }

    bool TodaAreaDoModelo() const { return FTodaAreaDoModelo; }
    void SetTodaAreaDoModelo(bool v);

    // The box the print manager shows the rendered bitmap in; the grid is laid over it.
    QSize Caixa() const { return FCaixa; }
    void SetCaixa(const QSize& caixa);

    int QtdPgHor() const { return FQtdPgHor; }
    int QtdPgVer() const { return FQtdPgVer; }
    void SetValores(int qtdH, int qtdV);
    int PaginaCount() const { return FQtdPgHor * FQtdPgVer; }
    int MaxW() const { return FMaxW; }
    int MaxH() const { return FMaxH; }
    // The grid's cells as last laid out, shaded or not.
    const std::vector<qx::TCelulaDaGrade>& Celulas() const { return FCelulas; }
    // Whether the page with this number (from 1) holds part of the diagram.
    bool PaginaNaoVazia(int numero) const { return numero >= 0 && numero < 32 && FPaginasPrn.test(numero); }
    // Raised whenever the grid's cells change (the overlay repaints).
    std::function<void()> GradeMudou;

    // Walking the non-empty pages: BeforeFirstValidPage counts them (false when there is none) and goes back
    // before the first; the steps return the page reached, or a null image when there is none to step to.
    bool BeforeFirstValidPage();
    int TotalToPrn() const { return FTotalToPrn; }
    int AtualPage() const { return FAtualPage; }
    bool HasNext() const { return FAtualPage < FTotalToPrn; }
    bool HasPriror() const { return FAtualPage > 1; }
    QImage NextValidPage();
    QImage PrirorValidPage();
    // The bitmap of the AtualPage-th non-empty page, or a null image.
    QImage RealPage() const;
    // The page of index i (from 0) cut from the rendered bitmap; a null image outside the grid.
    QImage Pagina(int i) const;

private:
    void AtualizeGrade();

    TModelo* FModelo = nullptr;
    QImage FImagem;
    QSize FCaixa{500, 250};
    int FQtdPgHor = 5;
    int FQtdPgVer = 3;
    int FMaxW = 0;
    int FMaxH = 0;
    int FTotalToPrn = 0;
    bool FTodaAreaDoModelo = true;
    std::bitset<32> FPaginasPrn;
    int FAtualPage = 0;
    std::vector<qx::TCelulaDaGrade> FCelulas;
};
