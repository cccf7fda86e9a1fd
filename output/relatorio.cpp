// Pictures of a model: its used area, rendering onto any paint device, and the page grid of the print
// manager.

#include "output/relatorio.h"

#include "model/mer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qx {

// Leaves 5 pixels beyond the used area without passing the model's surface: used up to 300, the
// width is 305 on a surface 1000 wide but 302 on one 302 wide.
QRect AreaDeExportacao(const TModelo& m) {
    const QPoint usada = m.CalculeArea();
    return QRect(0, 0, std::min(usada.x() + 5, m.Width()), std::min(usada.y() + 5, m.Height()));
}

void PinteModelo(TModelo& m, QPainter& painter, const QRect& area) {
    m.PrepareLayout();
    painter.save();
    // Brings the area's corner to the painter's origin: with an area starting at (100, 50), that
    // model point lands on (0, 0). The clip is set afterwards because it is given in model
    // coordinates, and it is intersected so that the caller's own clip still holds.
    painter.translate(-area.topLeft());
    painter.setClipRect(area, Qt::IntersectClip);
    m.Pinte(painter, area);
    painter.restore();
}

QImage RenderizeModelo(TModelo& m, const QRect& area) {
    if (area.isEmpty()) return QImage();
    QImage imagem(area.size(), QImage::Format_RGB32);
    if (imagem.isNull()) return imagem;
    imagem.setDevicePixelRatio(1);
    // A new QImage has undefined pixels, so whatever the model does not paint would show garbage
    // without this.
    imagem.fill(Qt::white);
    QPainter painter(&imagem);
    PinteModelo(m, painter, area);
    return imagem;
}

namespace {
// w * n / d rounded to the nearest integer, without overflow.
int MultipliqueDivida(int w, int n, int d) {
    if (d == 0) return 0;
    const qint64 p = qint64(w) * n;
    // Adding half the divisor before dividing rounds to nearest, with halves going away from zero:
    // 7 * 1 / 2 gives 4 and -7 * 1 / 2 gives -4.
    const qint64 r = (std::llabs(p) + std::llabs(qint64(d)) / 2) / std::llabs(qint64(d));
    return int((p < 0) != (d < 0) ? -r : r);
}
} // namespace

// Largest size of the page's proportions that fits the target. Full height is tried first: 100x200
// into 100x100 gives width 50, which fits. For 200x100 the width would be 200, so the full width
// is used and the height becomes 50.
QSize AjustePagina(const QSize& pagina, const QSize& alvo) {
    if (pagina.isEmpty()) return QSize(0, 0);
    const int largura = MultipliqueDivida(pagina.width(), alvo.height(), pagina.height());
    if (largura < alvo.width()) return QSize(largura, alvo.height());
    return QSize(alvo.width(), MultipliqueDivida(pagina.height(), alvo.width(), pagina.width()));
}

void DesenhePaginaAjustada(QPainter& painter, const QRect& alvo, const QImage& pagina) {
    if (pagina.isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The page sits at the target's top left corner, not centred; the rest of the target is not
    // painted.
    painter.drawImage(QRect(alvo.topLeft(), AjustePagina(pagina.size(), alvo.size())), pagina);
    painter.restore();
}

std::vector<TCelulaDaGrade> GradeDePaginas(const QSize& caixa, const QSize& superficie, int maxW, int maxH,
                                           int hor, int ver) {
    std::vector<TCelulaDaGrade> celulas;
    // Only both counts at zero mean no grid; a single zero is raised to 1 below.
    if ((hor == 0 && ver == 0) || caixa.isEmpty()) return celulas;
    hor = std::max(hor, 1);
    ver = std::max(ver, 1);
    // Whole-number division: a box 100 wide in 3 columns gives cells of 33 and leaves one pixel
    // column outside the grid.
    const int w = caixa.width() / hor;
    const int h = caixa.height() / ver;
    const double sx = double(superficie.width()) / caixa.width();
    const double sy = double(superficie.height()) / caixa.height();
    celulas.reserve(size_t(hor) * size_t(ver));
    int numero = 0;
    for (int r = 0; r < ver; ++r) {
        for (int c = 0; c < hor; ++c) {
            const int x = w * c;
            const int y = h * r;
            TCelulaDaGrade celula;
            celula.Numero = ++numero;
            celula.Retangulo = QRect(x, y, w, h);
            // A cell counts as filled when its top left corner, scaled to the surface, lies before
            // the end of the used area. With a box 200 wide for a surface of 1000, a cell at x =
            // 100 maps to 500: empty when maxW is 500, filled when it is 501.
            celula.NaoVazia = std::ceil(x * sx) < maxW && std::ceil(y * sy) < maxH;
            celulas.push_back(celula);
        }
    }
    return celulas;
}

// The changed flag is read before the selection is hidden, so the destructor can put back the
// value the model had on entry. The model must outlive this object.
TPreparoDoModelo::TPreparoDoModelo(TModelo& m) : FModelo(m), FMudou(m.Mudou()) {
    m.EveryHideShowSelection(nullptr, false);
    m.EscondaHint();
}

TPreparoDoModelo::~TPreparoDoModelo() {
    FModelo.EveryHideShowSelection(nullptr, true);
    // Comes after the selection is shown again, so that call cannot leave the model marked as
    // changed.
    FModelo.SetMudou(FMudou);
    FModelo.InvalideTudo();
}

} // namespace qx

TImager::TImager() = default;

void TImager::make(TModelo* m) {
    FModelo = m;
    if (!m) return;
    const QPoint usada = m->CalculeArea();
    FMaxW = usada.x();
    FMaxH = usada.y();
    const QRect area = FTodaAreaDoModelo ? QRect(0, 0, m->Width(), m->Height()) : qx::AreaDeExportacao(*m);
    FImagem = qx::RenderizeModelo(*m, area);
    // Needs FMaxW, FMaxH and FModelo already set, and comes after the rendering so that GradeMudou
    // finds the new picture.
    AtualizeGrade();
}

void TImager::Remake() {
    if (FModelo) make(FModelo);
}

// With no picture and no model, Pagina gives null images and Remake does nothing until the next
// make.
void TImager::Libere() {
    FImagem = QImage();
    FModelo = nullptr;
}

void TImager::SetTodaAreaDoModelo(bool v) {
    if (v == FTodaAreaDoModelo) return;
    FTodaAreaDoModelo = v;
    Remake();
}

void TImager::SetCaixa(const QSize& caixa) {
    if (caixa == FCaixa) return;
    FCaixa = caixa;
    AtualizeGrade();
}

// At most 5 x 5 = 25 pages, which keeps every page number within the 1 to 30 that the page walk
// examines.
void TImager::SetValores(int qtdH, int qtdV) {
    FQtdPgHor = std::clamp(qtdH, 1, 5);
    FQtdPgVer = std::clamp(qtdV, 1, 5);
    AtualizeGrade();
}

void TImager::AtualizeGrade() {
    const QSize superficie = FModelo ? QSize(FModelo->Width(), FModelo->Height()) : QSize();
    FCelulas = qx::GradeDePaginas(FCaixa, superficie, FMaxW, FMaxH, FQtdPgHor, FQtdPgVer);
    // Bit n stands for page n, counted from 1. Each rebuild selects all the filled pages again,
    // discarding any earlier choice.
    FPaginasPrn.reset();
    for (const qx::TCelulaDaGrade& c : FCelulas)
        if (c.NaoVazia && c.Numero < 32) FPaginasPrn.set(size_t(c.Numero));
    if (GradeMudou) GradeMudou();
}

// Call before walking the pages: it counts the selected ones and puts the position at 0, before
// the first, so that NextValidPage then gives page one of the selection.
bool TImager::BeforeFirstValidPage() {
    FTotalToPrn = 0;
    for (int n = 1; n <= 30; ++n)
        if (FPaginasPrn.test(size_t(n))) ++FTotalToPrn;
    FAtualPage = 0;
    return FTotalToPrn > 0;
}

QImage TImager::NextValidPage() {
    if (!HasNext()) return QImage();
    ++FAtualPage;
    return RealPage();
}

QImage TImager::PrirorValidPage() {
    if (!HasPriror()) return QImage();
    --FAtualPage;
    return RealPage();
}

// FAtualPage is a rank among the selected pages, not a page number. With 2, 5 and 6 selected, rank
// 2 finds n = 5 and returns Pagina(4), whose index starts at 0.
QImage TImager::RealPage() const {
    int vistas = 0;
    for (int n = 1; n <= 30; ++n) {
        if (!FPaginasPrn.test(size_t(n))) continue;
        if (++vistas == FAtualPage) return Pagina(n - 1);
    }
    return QImage();
}

QImage TImager::Pagina(int i) const {
    if (FImagem.isNull() || !FModelo || i < 0 || i >= PaginaCount()) return QImage();
    // A single page is the rendered picture as it is, in its own size, without white filling up to
    // the surface.
    if (FQtdPgHor == 1 && FQtdPgVer == 1) return FImagem;
    const int pw = FModelo->Width() / std::max(FQtdPgHor, 1);
    const int ph = FModelo->Height() / std::max(FQtdPgVer, 1);
    // Index to column and row: with 3 pages across, i = 4 is column 1, row 1. The page size comes
    // from the model's surface, not from the box the grid is shown in.
    const QRect retangulo((i % FQtdPgHor) * pw, (i / FQtdPgHor) * ph, pw, ph);
    if (retangulo.isEmpty()) return QImage();
    // The part of the page beyond the rendered bitmap stays white, as the surface would be there.
    QImage pagina(retangulo.size(), QImage::Format_RGB32);
    pagina.fill(Qt::white);
    QPainter painter(&pagina);
    painter.drawImage(QPoint(0, 0), FImagem, retangulo);
    return pagina;
}
