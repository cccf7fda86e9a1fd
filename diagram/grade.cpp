/*
 * Keeps two indexes for the drawing surface: TGrade files controls in square cells by stacking
 * key, and TCobertura records covered pixels as bits. Redimensione sets up empty cells; Insira and
 * Retire then work on a range of them, which must be the same for both calls on a control. Cells
 * stay sorted by key, gaps included, because both methods use binary search. For a paint, Inicie
 * sets the area, Descoberto tells what is left of a rectangle and Cubra marks one as covered.
 */
#include "diagram/grade.h"

#include "diagram/controle.h"

#include <algorithm>
#include <bit>

void TGrade::Redimensione(int largura, int altura) {
    // Rounded up, so a partial last column counts: 300 pixels at 128 give (300 + 127) / 128 = 3.
    // At least one cell exists, as the clamps in Celulas need. Earlier entries are dropped, so
    // controls must be filed again.
    FColunas = std::max(1, (largura + Lado - 1) / Lado);
    FLinhas = std::max(1, (altura + Lado - 1) / Lado);
    FCelulas.assign(static_cast<size_t>(FColunas * FLinhas), {});
}

QRect TGrade::Celulas(const QRect& r) const {
    if (r.isEmpty()) return QRect();
    const auto coluna = [this](int x) {
        return std::clamp(x / Lado - (x < 0 && x % Lado ? 1 : 0), 0, FColunas - 1);
    };
    const auto linha = [this](int y) {
        return std::clamp(y / Lado - (y < 0 && y % Lado ? 1 : 0), 0, FLinhas - 1);
    };
    return QRect(QPoint(coluna(r.left()), linha(r.top())), QPoint(coluna(r.right()), linha(r.bottom())));
}

namespace {
template <typename E> bool Abaixo(const E& e, qint64 z) {
    return e.Z < z;
}
} // namespace

void TGrade::Insira(TControle* c, const QRect& celulas) {
    if (celulas.isEmpty()) return;
    const qint64 z = c->FZ;
    Listas(*this, celulas, [&](TCelula& celula) {
        auto& itens = celula.Itens;
        // New and raised controls go on top: the common case appends.
        if (itens.empty() || itens.back().Z < z) {
            itens.push_back(TEntrada{z, c});
            return;
        }
        auto it = std::lower_bound(itens.begin(), itens.end(), z, Abaixo<TEntrada>);
        // A gap under the same key (the control itself, refiled) is taken again.
        if (it != itens.end() && it->Z == z && !it->C) {
            it->C = c;
            --celula.Lacunas;
            return;
        }
        itens.insert(it, TEntrada{z, c});
    });
}

void TGrade::Retire(TControle* c, const QRect& celulas) {
    if (celulas.isEmpty()) return;
    const qint64 z = c->FZ;
    Listas(*this, celulas, [&](TCelula& celula) {
        auto& itens = celula.Itens;
        auto it = std::lower_bound(itens.begin(), itens.end(), z, Abaixo<TEntrada>);
        // When the key does not lead to the control, the cell is searched by pointer; a control
        // that is not in the cell changes nothing.
        if (it == itens.end() || it->C != c) {
            it = std::find_if(itens.begin(), itens.end(), [c](const TEntrada& e) { return e.C == c; });
            if (it == itens.end()) return;
        }
        if (std::next(it) == itens.end()) {
            itens.pop_back();
        } else {
            // The gap keeps its key, so the cell remains sorted for the binary searches.
            it->C = nullptr;
            ++celula.Lacunas;
        }
        // Gaps past half the cell: closed in one pass, keeping the order.
        if (celula.Lacunas * 2 > itens.size()) {
            std::erase_if(itens, [](const TEntrada& e) { return !e.C; });
            celula.Lacunas = 0;
        }
        // Gaps at the end are dropped, so the last entry is a live control or the cell is empty.
        while (!itens.empty() && !itens.back().C) {
            itens.pop_back();
            --celula.Lacunas;
        }
    });
}

void TGrade::Limpe() {
    for (TCelula& celula : FCelulas)
        celula = TCelula();
}

// ---------------------------------------------------------------------------------------------- TCobertura

void TCobertura::Inicie(const QRect& area) {
    FArea = area;
    FCobertos = QRect();
    FPalavras = area.isEmpty() ? 0 : (area.width() + 63) / 64;
    FBits.assign(static_cast<size_t>(FPalavras) * static_cast<size_t>(std::max(0, area.height())), 0);
}

namespace {
// QRect's intersection for rectangles of positive size (it is out of line and runs for every control).
QRect Intersecao(const QRect& a, const QRect& b) {
    const QRect r(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                  QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
    return r.isEmpty() ? QRect() : r;
}
} // namespace

QRect TCobertura::Descoberto(const QRect& r) const {
    if (r.isEmpty() || FArea.isEmpty()) return QRect();
    const QRect q = Intersecao(r, FArea);
    if (q.isEmpty()) return QRect();
    if (FCobertos.isEmpty() || Intersecao(q, FCobertos).isEmpty()) return q;
    const int x0 = q.left() - FArea.left();
    const int x1 = q.right() - FArea.left();
    const int p0 = x0 >> 6;
    const int p1 = x1 >> 6;
    // The masks cut the first and last words to the columns asked. For columns 70 to 130, p0 is 1
    // with bits 6 and up, and p1 is 2 with bits 0 to 2.
    const quint64 m0 = ~quint64(0) << (x0 & 63);
    const quint64 m1 = ~quint64(0) >> (63 - (x1 & 63));
    const auto linha = [this](int y) {
        return FBits.data() + static_cast<size_t>(y) * static_cast<size_t>(FPalavras);
    };
    // The free bits of word `p` of a row, within the columns asked.
    const auto livres = [&](const quint64* l, int p) {
        quint64 m = ~l[p];
        if (p == p0) m &= m0;
        if (p == p1) m &= m1;
        return m;
    };
    const auto temLivre = [&](int y) {
        const quint64* l = linha(y);
        for (int p = p0; p <= p1; ++p)
            if (livres(l, p) != 0) return true;
        return false;
    };
    // The first and the last rows with a free pixel, then the free columns' extremes over the rows between,
    // stopping once they span the whole width.
    const int y0 = q.top() - FArea.top();
    const int y1 = q.bottom() - FArea.top();
    int topo = y0;
    while (topo <= y1 && !temLivre(topo))
        ++topo;
    if (topo > y1) return QRect();
    int base = y1;
    // Needs no lower limit: row topo is known to have a free pixel, so the loop stops there at the
    // latest.
    while (!temLivre(base))
        --base;
    int esquerda = x1 + 1, direita = -1;
    for (int y = topo; y <= base && (esquerda > x0 || direita < x1); ++y) {
        const quint64* l = linha(y);
        int p = p0;
        quint64 m = 0;
        for (; p <= p1; ++p)
            if ((m = livres(l, p)) != 0) break;
        if (p > p1) continue;
        // Bit 0 is a word's leftmost pixel, so the lowest free bit gives the left end and the
        // highest the right. In word 1 with bits 3 to 10 free, that is 64 + 3 = 67 and 64 + 63 -
        // 53 = 74.
        esquerda = std::min(esquerda, p * 64 + std::countr_zero(m));
        for (p = p1; p >= p0; --p)
            if ((m = livres(l, p)) != 0) break;
        direita = std::max(direita, p * 64 + 63 - std::countl_zero(m));
    }
    return QRect(QPoint(esquerda, topo), QPoint(direita, base)).translated(FArea.topLeft());
}

void TCobertura::Cubra(const QRect& r) {
    const QRect q = r & FArea;
    if (q.isEmpty()) return;
    // This box may take in free pixels between two covered rectangles. Descoberto uses it just to
    // skip reading the bits, so that costs time and not correctness.
    FCobertos |= q;
    const int x0 = q.left() - FArea.left();
    const int x1 = q.right() - FArea.left();
    const int p0 = x0 >> 6;
    const int p1 = x1 >> 6;
    const quint64 m0 = ~quint64(0) << (x0 & 63);
    const quint64 m1 = ~quint64(0) >> (63 - (x1 & 63));
    for (int y = q.top() - FArea.top(); y <= q.bottom() - FArea.top(); ++y) {
        quint64* linha = FBits.data() + static_cast<size_t>(y) * static_cast<size_t>(FPalavras);
        // Within one word both masks apply together; separate ORs would also mark pixels on either
        // side of the rectangle.
        if (p0 == p1) {
            linha[p0] |= m0 & m1;
            continue;
        }
        linha[p0] |= m0;
        for (int p = p0 + 1; p < p1; ++p)
            linha[p] = ~quint64(0);
        linha[p1] |= m1;
    }
}
