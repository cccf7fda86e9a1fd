#include "model/uOrganizar.h"

#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"
#include "diagram/linha.h"
#include "diagram/relacao.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uOrganizarGrade.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QSet>
#include <algorithm>
#include <graphviz/gvc.h>
#include <memory>

namespace {

constexpr int Margem = 20;
constexpr double PontosPorPolegada = 72.0;

// The object a link end is laid out as: an associative entity's inner relationship goes with the entity.
TBase* No(TBase* b) {
    if (auto* filha = dynamic_cast<TChildRelacao*>(b)) return filha->Pai();
    return b;
}

// A table's fields go with their table, a link's label with its link.
bool Organizavel(TBase* b) {
    return b && b->Visible() && !dynamic_cast<TCardinalidade*>(b) && !dynamic_cast<TChildRelacao*>(b) &&
           !dynamic_cast<TCampo*>(b);
}

char* C(const char* s) {
    return const_cast<char*>(s);
}

} // namespace

namespace qx::organizar {

bool Disponha(const QList<TBase*>& nos, const QHash<TBase*, QSize>& tamanhos,
              const QList<std::pair<TBase*, TBase*>>& arestas, bool horizontal, bool compacto, int colunas,
              const char* motor, QHash<TBase*, QPoint>& posicoes, QSize& tamanho) {
    GVC_t* gvc = gvContext();
    if (!gvc) return false;
    Agraph_t* g = agopen(C("organizar"), Agdirected, nullptr);
    agattr(g, AGRAPH, C("rankdir"), C(horizontal ? "LR" : "TB"));
    agattr(g, AGRAPH, C("nodesep"), C(compacto ? "0.3" : "0.6"));
    agattr(g, AGRAPH, C("ranksep"), C(compacto ? "0.4" : "0.7"));
    agattr(g, AGRAPH, C("splines"), C("false"));
    // The force-directed engine keeps the nodes apart by this much once it has spread them.
    agattr(g, AGRAPH, C("overlap"), C("prism"));
    agattr(g, AGRAPH, C("sep"), C(compacto ? "+12" : "+24"));
    // Parts with no link between them are packed side by side in rows, not strung along one rank.
    agattr(g, AGRAPH, C("pack"), C("36"));
    const QByteArray arranjo = colunas > 0 ? "array_" + QByteArray::number(colunas) : QByteArray("array");
    agattr(g, AGRAPH, C("packmode"), const_cast<char*>(arranjo.constData()));
    agattr(g, AGNODE, C("shape"), C("box"));
    agattr(g, AGNODE, C("fixedsize"), C("true"));
    agattr(g, AGNODE, C("label"), C(""));
    agattr(g, AGNODE, C("width"), C("1"));
    agattr(g, AGNODE, C("height"), C("1"));
    QHash<TBase*, Agnode_t*> nosDoGrafo;
    for (TBase* b : nos) {
        const QByteArray nome = QByteArray::number(b->Handle());
        Agnode_t* n = agnode(g, const_cast<char*>(nome.constData()), 1);
        const QSize t = tamanhos.value(b);
        const QByteArray largura = QByteArray::number(t.width() / PontosPorPolegada, 'f', 4);
        const QByteArray altura = QByteArray::number(t.height() / PontosPorPolegada, 'f', 4);
        agxset(n, agattr(g, AGNODE, C("width"), nullptr), const_cast<char*>(largura.constData()));
        agxset(n, agattr(g, AGNODE, C("height"), nullptr), const_cast<char*>(altura.constData()));
        nosDoGrafo.insert(b, n);
    }
    for (const auto& [a, b] : arestas)
        agedge(g, nosDoGrafo.value(a), nosDoGrafo.value(b), nullptr, 1);
    const bool ok = gvLayout(gvc, g, motor) == 0;
    if (ok) {
        const boxf caixa = GD_bb(g);
        tamanho = QSize(int(std::ceil(caixa.UR.x - caixa.LL.x)), int(std::ceil(caixa.UR.y - caixa.LL.y)));
        for (auto it = nosDoGrafo.cbegin(); it != nosDoGrafo.cend(); ++it) {
            const pointf c = ND_coord(it.value());
            const QSize t = tamanhos.value(it.key());
            // Graphviz's y grows upwards, from the centre of the node.
            posicoes.insert(it.key(), QPoint(int(std::lround(c.x - caixa.LL.x - t.width() / 2.0)),
                                             int(std::lround(caixa.UR.y - c.y - t.height() / 2.0))));
        }
        gvFreeLayout(gvc, g);
    }
    agclose(g);
    gvFreeContext(gvc);
    return ok;
}

} // namespace qx::organizar

namespace {

using qx::organizar::Disponha;

// How badly a link's lines run through the laid-out objects other than its two ends: a table (or any other
// object) counts far more than a table link's node, which a line may pass.
int Custo(const TLigacao* l, const QList<TBase*>& nos) {
    QList<QRect> partes;
    for (TLinha* linha : {l->LinhaA(), l->LinhaB(), l->LinhaMeio()}) {
        if (linha && linha->Visible()) partes << linha->BoundsRect();
    }
    const TBase* a = No(l->E1());
    const TBase* b = No(l->E2());
    int custo = 0;
    for (TBase* n : nos) {
        if (n == a || n == b) continue;
        const QRect dentro = n->BoundsRect().adjusted(1, 1, -1, -1);
        for (const QRect& parte : std::as_const(partes)) {
            if (parte.intersects(dentro)) custo += dynamic_cast<TLigaTabela*>(n) ? 1 : 1000;
        }
    }
    return custo;
}

// The cost of every link a switch of `l` may move: the links of its ends' neighbours, whose docking points
// are spread again.
int CustoEmVolta(const TLigacao* l, const QList<TBase*>& nos) {
    QSet<const TLigacao*> vistas;
    int custo = 0;
    for (const TBase* ponta : {l->E1(), l->E2()}) {
        if (!ponta) continue;
        QList<const TBase*> vizinhos{ponta};
        for (const TLigacao* m : ponta->Ligacoes()) {
            if (const TBase* outra = m->Outra(ponta)) vizinhos << outra;
        }
        for (const TBase* v : std::as_const(vizinhos)) {
            for (const TLigacao* m : v->Ligacoes()) {
                if (!vistas.contains(m)) {
                    vistas.insert(m);
                    custo += Custo(m, nos);
                }
            }
        }
    }
    return custo;
}

} // namespace

namespace qx {

bool OrganizeDiagrama(TModelo& modelo, bool soSelecao, QString* erro) {
    const auto falha = [erro](const QString& texto) {
        if (erro) *erro = texto;
        return false;
    };
    QList<TBase*> nos;
    for (TBase* b : modelo.Objetos()) {
        if (!Organizavel(b)) continue;
        if (soSelecao && !b->Selecionado() && !modelo.MultSelecao().contains(b)) continue;
        nos.append(b);
    }
    if (soSelecao && nos.size() < 2) return OrganizeDiagrama(modelo, false, erro);
    if (nos.isEmpty()) return falha(QStringLiteral("O modelo não tem objetos a organizar."));

    QList<std::pair<TBase*, TBase*>> arestas;
    QList<TLigacao*> ligacoes(modelo.Ligacoes().begin(), modelo.Ligacoes().end());
    std::sort(ligacoes.begin(), ligacoes.end(),
              [](TLigacao* a, TLigacao* b) { return a->Serie() < b->Serie(); });
    for (TLigacao* l : ligacoes) {
        TBase* a = No(l->Pai ? l->Pai : l->E1());
        TBase* b = No(l->Ponta ? l->Ponta : l->E2());
        if (!a || !b || a == b || !nos.contains(a) || !nos.contains(b)) continue;
        // A table link sits between its two tables: from the first one to it, from it to the second.
        if (auto* liga = dynamic_cast<TLigaTabela*>(a); liga && b == liga->Tabela(0)) std::swap(a, b);
        arestas.append(std::pair<TBase*, TBase*>(a, b));
    }

    // Where the laid-out objects start: the top-left of what they covered.
    QRect antes;
    for (TBase* b : nos)
        antes = antes.united(b->BoundsRect());
    const int largura = modelo.Width() - 2 * Margem;
    const int altura = modelo.Height() - 2 * Margem;
    QHash<TBase*, QPoint> posicoes;
    QSize tamanho;
    // Tables on a grid with lanes for their links' routes; otherwise (conceptual models, or tables too
    // many for the grid to fit) top to bottom first; a layout too big for the surface goes left to right,
    // then closer together, then with its unlinked parts in more or fewer columns.
    // Objects that cover more than the surface cannot stand apart on it: refused at once, with no engine run.
    qint64 area = 0;
    for (TBase* b : nos)
        area += qint64(b->Width()) * b->Height();
    if (area > qint64(largura) * altura)
        return falha(QStringLiteral("O diagrama organizado não cabe na área de desenho."));
    const bool logico =
        std::any_of(nos.begin(), nos.end(), [](TBase* b) { return dynamic_cast<TTabela*>(b); });
    bool cabe = logico && qx::organizar::DisponhaEmGrade(nos, QSize(largura, altura), posicoes, tamanho);
    QHash<TBase*, QSize> tamanhos;
    for (TBase* b : nos)
        tamanhos.insert(b, QSize(b->Width(), b->Height()));
    for (const int colunas : {0, 8, 12, 5, 16, 3}) {
        if (cabe) break;
        for (const auto& [horizontal, compacto] :
             {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
            posicoes.clear();
            if (!Disponha(nos, tamanhos, arestas, horizontal, compacto, colunas, "dot", posicoes, tamanho))
                return falha(QStringLiteral("O Graphviz não conseguiu organizar o diagrama."));
            cabe = tamanho.width() <= largura && tamanho.height() <= altura;
            if (cabe) break;
        }
        if (cabe) break;
    }
    // A diagram too wide in layers is spread by force instead, more compact.
    for (const int colunas : {0, 6, 10, 4, 14}) {
        for (const bool compacto : {false, true}) {
            if (cabe) break;
            posicoes.clear();
            if (!Disponha(nos, tamanhos, arestas, false, compacto, colunas, "neato", posicoes, tamanho))
                return falha(QStringLiteral("O Graphviz não conseguiu organizar o diagrama."));
            cabe = tamanho.width() <= largura && tamanho.height() <= altura;
        }
    }
    if (!cabe) return falha(QStringLiteral("O diagrama organizado não cabe na área de desenho."));
    const QPoint origem(std::clamp(antes.left(), Margem, Margem + largura - tamanho.width()),
                        std::clamp(antes.top(), Margem, Margem + altura - tamanho.height()));

    for (TBase* b : nos) {
        const bool salvo = b->Atualizando();
        b->SetAtualizando(true);
        const QPoint p = origem + posicoes.value(b);
        b->SetBounds(p.x(), p.y(), b->Width(), b->Height());
        b->SetAtualizando(salvo);
    }
    // Routed again once everything stands where it goes.
    for (TBase* b : nos) {
        b->ReativeLigacoes();
        if (auto* assoss = dynamic_cast<TEntidadeAssoss*>(b); assoss && assoss->Relacao())
            assoss->Relacao()->ReativeLigacoes();
    }
    for (TBase* b : nos)
        b->OrganizeLigacoes();
    // A link whose route runs through another object takes its other route when that one does better, until
    // no switch helps.
    const QSet<TBase*> dispostos(nos.begin(), nos.end());
    for (int passo = 0; passo < 4; ++passo) {
        bool mudou = false;
        for (TLigacao* l : std::as_const(ligacoes)) {
            if (!dispostos.contains(No(l->E1())) || !dispostos.contains(No(l->E2())) || Custo(l, nos) == 0)
                continue;
            const int custoAntes = CustoEmVolta(l, nos);
            l->AlterneOrientacao();
            if (CustoEmVolta(l, nos) < custoAntes)
                mudou = true;
            else
                l->AlterneOrientacao();
        }
        if (!mudou) break;
    }
    modelo.SetMudou(true);
    modelo.InvalideTudo();
    return true;
}

} // namespace qx
