#include "model/uOrganizarGrade.h"

#include "model/ligatabela.h"
#include "model/tabela.h"

#include <QRect>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using qx::organizar::Disponha;

// Room between a table and the nearest table link node beside it (more than the 20 pixels a route needs to
// bend once between them instead of twice), and between two nodes in one lane.
constexpr int Folga = 24;
constexpr int Passo = 22;
constexpr int LadoDoNo = 15;

// Tables joined by table links, directly or through others, with those links.
struct TParte {
    QList<TBase*> tabelas;
    QList<TLigaTabela*> ligas;
};

// Objects laid out together: positions relative to the block's top-left.
struct TBloco {
    QHash<TBase*, QPoint> posicoes;
    QSize tamanho;
};

// Where a table link's node goes. In a gap between two rows (in one of the gap's sub-rows) or, for a link of
// a table to itself, in the channel right of the table's column beside it; a link between rows two or more
// apart stands in a lane of the channel beside its second table, in the gap next to its first one, so that
// one route goes down the channel to the second table's side and the other turns once into the gap.
struct TPedido {
    TLigaTabela* liga = nullptr;
    int vao = -1;           // gap above row `vao`; -1: beside the table (a link to itself)
    int canal = -1;         // channel left of column `canal`; -1: anywhere along the gap
    bool daEsquerda = true; // lane counted from the channel's left side (the table it serves is on the left)
    int raia = 0;
    int x = 0;
    int subfila = 0;
    // How far along the gap its lines run: from its node to the middle of the tables it reaches there.
    int de = 0;
    int ate = 0;
};

// The part laid out in a space where Graphviz's ranks are rows; `transposto` swaps the axes (ranks become
// columns). The routes bend the same way on either axis, so what holds for the rows holds for the columns.
// `espacoso` gives nodes whose lines would run over each other along a gap sub-rows of their own. With
// `dobra` > 0 the tables, in the order of the ranks and of each rank, fill rows of `dobra` cells instead (the
// lanes serve any placement on the grid).
bool Grade(const TParte& parte, bool transposto, bool espacoso, int dobra, TBloco& bloco) {
    const auto tamanho = [transposto](const TBase* b) {
        return transposto ? QSize(b->Height(), b->Width()) : QSize(b->Width(), b->Height());
    };
    QHash<TBase*, QSize> tamanhos;
    for (TBase* t : parte.tabelas)
        tamanhos.insert(t, tamanho(t));
    QHash<TBase*, int> linhaDe;
    QHash<TBase*, int> colunaDe;
    if (parte.tabelas.size() == 1) {
        linhaDe.insert(parte.tabelas[0], 0);
        colunaDe.insert(parte.tabelas[0], 0);
    } else {
        QList<std::pair<TBase*, TBase*>> arestas;
        for (TLigaTabela* l : parte.ligas) {
            if (l->Tabela(0) != l->Tabela(1))
                arestas.append(std::pair<TBase*, TBase*>(l->Tabela(0), l->Tabela(1)));
        }
        QHash<TBase*, QPoint> pos;
        QSize total;
        if (!Disponha(parte.tabelas, tamanhos, arestas, false, false, 0, "dot", pos, total)) return false;
        const auto centro = [&](TBase* t) {
            return QPointF(pos.value(t)) +
                   QPointF(tamanhos.value(t).width(), tamanhos.value(t).height()) / 2.0;
        };
        // The nodes of one rank share their centre's y.
        QList<TBase*> ordem = parte.tabelas;
        std::stable_sort(ordem.begin(), ordem.end(),
                         [&](TBase* a, TBase* b) { return centro(a).y() < centro(b).y(); });
        int linha = -1;
        double ultimo = 0;
        for (TBase* t : std::as_const(ordem)) {
            if (linha < 0 || centro(t).y() - ultimo > 2) ++linha;
            ultimo = centro(t).y();
            linhaDe.insert(t, linha);
        }
        // Columns from left to right: a table joins the current column unless its row is taken there.
        std::stable_sort(ordem.begin(), ordem.end(),
                         [&](TBase* a, TBase* b) { return centro(a).x() < centro(b).x(); });
        int coluna = 0;
        QSet<int> tomadas;
        for (TBase* t : std::as_const(ordem)) {
            if (tomadas.contains(linhaDe.value(t))) {
                ++coluna;
                tomadas.clear();
            }
            tomadas.insert(linhaDe.value(t));
            colunaDe.insert(t, coluna);
        }
        if (dobra > 0) {
            std::stable_sort(ordem.begin(), ordem.end(), [&](TBase* a, TBase* b) {
                return linhaDe.value(a) != linhaDe.value(b) ? linhaDe.value(a) < linhaDe.value(b)
                                                            : colunaDe.value(a) < colunaDe.value(b);
            });
            for (int i = 0; i < ordem.size(); ++i) {
                linhaDe.insert(ordem[i], i / dobra);
                colunaDe.insert(ordem[i], i % dobra);
            }
        }
    }
    int linhas = 0;
    int colunas = 0;
    for (TBase* t : parte.tabelas) {
        linhas = std::max(linhas, linhaDe.value(t) + 1);
        colunas = std::max(colunas, colunaDe.value(t) + 1);
    }
    QList<int> altura(linhas, 0);
    QList<int> largura(colunas, 0);
    for (TBase* t : parte.tabelas) {
        altura[linhaDe.value(t)] = std::max(altura[linhaDe.value(t)], tamanhos.value(t).height());
        largura[colunaDe.value(t)] = std::max(largura[colunaDe.value(t)], tamanhos.value(t).width());
    }

    // Lanes of the channels first: they set the channels' widths.
    QList<TPedido> pedidos;
    QList<int> daEsquerda(colunas + 1, 0);
    QList<int> daDireita(colunas + 1, 0);
    for (TLigaTabela* l : parte.ligas) {
        TPedido p;
        p.liga = l;
        TBase* a = l->Tabela(0);
        TBase* b = l->Tabela(1);
        const int la = linhaDe.value(a);
        const int lb = linhaDe.value(b);
        const int cb = colunaDe.value(b);
        if (a == b) {
            p.canal = cb + 1;
        } else if (std::abs(la - lb) <= 1) {
            p.vao = la == lb ? la + 1 : std::max(la, lb);
        } else {
            p.vao = lb > la ? la + 1 : la;
            p.canal = colunaDe.value(a) < cb ? cb : cb + 1;
            p.daEsquerda = p.canal == cb + 1;
        }
        if (p.canal >= 0) p.raia = p.daEsquerda ? daEsquerda[p.canal]++ : daDireita[p.canal]++;
        pedidos.append(p);
    }
    QList<int> canalX(colunas + 1, 0);
    QList<int> canalW(colunas + 1, 0);
    QList<int> colunaX(colunas, 0);
    for (int k = 0; k <= colunas; ++k) {
        canalW[k] = 2 * Folga + Passo * (daEsquerda[k] + daDireita[k]);
        if (k > 0) canalX[k] = colunaX[k - 1] + largura[k - 1];
        if (k < colunas) colunaX[k] = canalX[k] + canalW[k];
    }
    const auto esquerda = [&](TBase* t) {
        const int c = colunaDe.value(t);
        return colunaX[c] + (largura[c] - tamanhos.value(t).width()) / 2;
    };
    // The nodes along each gap: those in a channel's lane keep their place, the others go halfway between
    // their tables; a node too close to another in a sub-row (or whose lines would run over another's)
    // takes the next one.
    const auto meio = [&](TBase* t) { return esquerda(t) + tamanhos.value(t).width() / 2; };
    for (TPedido& p : pedidos) {
        TBase* a = p.liga->Tabela(0);
        TBase* b = p.liga->Tabela(1);
        if (p.canal >= 0)
            p.x = p.daEsquerda ? canalX[p.canal] + Folga + p.raia * Passo
                               : canalX[p.canal] + canalW[p.canal] - Folga - LadoDoNo - p.raia * Passo;
        else
            p.x = (meio(a) + meio(b)) / 2 - LadoDoNo / 2;
        p.de = p.x;
        p.ate = p.x + LadoDoNo;
        if (espacoso) {
            for (TBase* t : p.canal >= 0 ? QList<TBase*>{a} : QList<TBase*>{a, b}) {
                p.de = std::min(p.de, meio(t));
                p.ate = std::max(p.ate, meio(t));
            }
        }
    }
    QList<int> porX(pedidos.size());
    std::iota(porX.begin(), porX.end(), 0);
    std::stable_sort(porX.begin(), porX.end(), [&](int i, int j) { return pedidos[i].de < pedidos[j].de; });
    QList<int> qtdSubfilas(linhas + 1, 0);
    QList<QList<QList<int>>> ocupadas(linhas + 1);
    for (int i : std::as_const(porX)) {
        TPedido& p = pedidos[i];
        if (p.vao < 0) continue;
        QList<QList<int>>& filas = ocupadas[p.vao];
        const auto livre = [&](int j) {
            const TPedido& q = pedidos[j];
            return q.ate + Passo / 2 <= p.de || p.ate + Passo / 2 <= q.de;
        };
        int s = 0;
        while (s < filas.size() && !std::all_of(filas[s].begin(), filas[s].end(), livre))
            ++s;
        if (s == filas.size()) filas.append(QList<int>());
        filas[s].append(i);
        p.subfila = s;
        qtdSubfilas[p.vao] = std::max(qtdSubfilas[p.vao], s + 1);
    }
    QList<int> vaoY(linhas + 1, 0);
    QList<int> vaoH(linhas + 1, 0);
    QList<int> linhaY(linhas, 0);
    for (int g = 0; g <= linhas; ++g) {
        vaoH[g] = 2 * Folga + (qtdSubfilas[g] > 0 ? LadoDoNo + Passo * (qtdSubfilas[g] - 1) : 0);
        if (g > 0) vaoY[g] = linhaY[g - 1] + altura[g - 1];
        if (g < linhas) linhaY[g] = vaoY[g] + vaoH[g];
    }

    const auto ponha = [&](TBase* b, int x, int y) {
        bloco.posicoes.insert(b, transposto ? QPoint(y, x) : QPoint(x, y));
    };
    for (TBase* t : parte.tabelas)
        ponha(t, esquerda(t), linhaY[linhaDe.value(t)]);
    for (const TPedido& p : std::as_const(pedidos)) {
        if (p.vao >= 0) {
            ponha(p.liga, p.x, vaoY[p.vao] + Folga + p.subfila * Passo);
        } else {
            TBase* t = p.liga->Tabela(0);
            ponha(p.liga, p.x, linhaY[linhaDe.value(t)] + (tamanhos.value(t).height() - LadoDoNo) / 2);
        }
    }
    const QSize abstrato(canalX[colunas] + canalW[colunas], vaoY[linhas] + vaoH[linhas]);
    bloco.tamanho = transposto ? abstrato.transposed() : abstrato;
    return true;
}

// Blocks in shelves, the tallest first, each shelf as wide as `largura` allows; false when they do not fit.
bool Empilhe(QList<TBloco>& blocos, QSize limite, QHash<TBase*, QPoint>& posicoes, QSize& tamanho) {
    std::stable_sort(blocos.begin(), blocos.end(), [](const TBloco& a, const TBloco& b) {
        return a.tamanho.height() > b.tamanho.height();
    });
    int x = 0;
    int y = 0;
    int alturaDaFila = 0;
    int larguraTotal = 0;
    QHash<TBase*, QPoint> resultado;
    for (const TBloco& b : std::as_const(blocos)) {
        if (x > 0 && x + b.tamanho.width() > limite.width()) {
            y += alturaDaFila;
            x = 0;
            alturaDaFila = 0;
        }
        for (auto it = b.posicoes.cbegin(); it != b.posicoes.cend(); ++it)
            resultado.insert(it.key(), it.value() + QPoint(x, y));
        x += b.tamanho.width();
        larguraTotal = std::max(larguraTotal, x);
        alturaDaFila = std::max(alturaDaFila, b.tamanho.height());
    }
    tamanho = QSize(larguraTotal, y + alturaDaFila);
    if (tamanho.width() > limite.width() || tamanho.height() > limite.height()) return false;
    posicoes = resultado;
    return true;
}

} // namespace

namespace qx::organizar {

bool DisponhaEmGrade(const QList<TBase*>& nos, QSize limite, QHash<TBase*, QPoint>& posicoes,
                     QSize& tamanho) {
    QHash<TBase*, int> indice;
    for (TBase* b : nos) {
        if (dynamic_cast<TTabela*>(b)) indice.insert(b, int(indice.size()));
    }
    // Parts: the tables joined by table links whose both tables are laid out too.
    QList<int> raiz(indice.size());
    std::iota(raiz.begin(), raiz.end(), 0);
    const auto ache = [&raiz](int i) {
        while (raiz[i] != i)
            i = raiz[i] = raiz[raiz[i]];
        return i;
    };
    QList<TLigaTabela*> ligas;
    QList<TBase*> soltos;
    for (TBase* b : nos) {
        if (indice.contains(b)) continue;
        auto* l = dynamic_cast<TLigaTabela*>(b);
        if (l && l->Ligacoes().size() == 2 && indice.contains(l->Tabela(0)) &&
            indice.contains(l->Tabela(1))) {
            ligas.append(l);
            raiz[ache(indice.value(l->Tabela(0)))] = ache(indice.value(l->Tabela(1)));
        } else {
            soltos.append(b);
        }
    }
    QHash<int, int> parteDe;
    QList<TParte> partes;
    for (TBase* b : nos) {
        if (!indice.contains(b)) continue;
        const int r = ache(indice.value(b));
        if (!parteDe.contains(r)) {
            parteDe.insert(r, int(partes.size()));
            partes.append(TParte());
        }
        partes[parteDe.value(r)].tabelas.append(b);
    }
    for (TLigaTabela* l : std::as_const(ligas))
        partes[parteDe.value(ache(indice.value(l->Tabela(0))))].ligas.append(l);

    QList<TBloco> outros;
    for (TBase* b : std::as_const(soltos)) {
        TBloco bloco;
        bloco.posicoes.insert(b, QPoint(Folga, Folga));
        bloco.tamanho = QSize(b->Width() + 2 * Folga, b->Height() + 2 * Folga);
        outros.append(bloco);
    }
    // Roomy gaps first, then tight ones; each part with its ranks as rows, each part the way it is less out
    // of proportion with the surface, each part with its ranks as columns.
    const auto proporcao = [limite](const TBloco& b) {
        return std::max(double(b.tamanho.width()) / limite.width(),
                        double(b.tamanho.height()) / limite.height());
    };
    for (const bool espacoso : {true, false}) {
        QList<TBloco> deitados;
        QList<TBloco> empe;
        QList<TBloco> melhores;
        for (const TParte& parte : std::as_const(partes)) {
            TBloco a;
            TBloco b;
            if (!Grade(parte, false, espacoso, 0, a) || !Grade(parte, true, espacoso, 0, b)) return false;
            deitados.append(a);
            empe.append(b);
            melhores.append(proporcao(b) < proporcao(a) ? b : a);
        }
        const auto cabe = [&](const QList<TBloco>& escolha) {
            QList<TBloco> blocos = escolha + outros;
            if (!Empilhe(blocos, limite, posicoes, tamanho)) return false;
            // The layout starts at its first object, without the room around the outer lanes.
            QRect usado;
            for (auto it = posicoes.cbegin(); it != posicoes.cend(); ++it)
                usado = usado.united(QRect(it.value(), QSize(it.key()->Width(), it.key()->Height())));
            for (QPoint& p : posicoes)
                p -= usado.topLeft();
            tamanho = usado.size();
            return true;
        };
        if (cabe(deitados) || cabe(melhores) || cabe(empe)) return true;
        // Parts too big in ranks fill rows of about as many cells as the surface's proportion asks for.
        for (const double fator : {1.0, 1.4, 0.7, 2.0}) {
            QList<TBloco> dobrados;
            for (qsizetype i = 0; i < partes.size(); ++i) {
                const int dobra =
                    std::max(1, int(std::lround(std::sqrt(2.0 * double(partes[i].tabelas.size())) * fator)));
                TBloco d;
                if (partes[i].tabelas.size() <= dobra)
                    d = deitados[i];
                else if (!Grade(partes[i], false, espacoso, dobra, d))
                    return false;
                dobrados.append(d);
            }
            if (cabe(dobrados)) return true;
        }
    }
    return false;
}

} // namespace qx::organizar
