/*
 * Joins two tables through a small node of fixed size that holds up to two links. Relacione and
 * RelacioneAMesma check the table and hand over to Ligue, which creates the link and enters it in
 * the table's list and in the node's own. The order in FLigacoes decides which table has index 0
 * and which has 1. Layout watches the sides the links dock on, and Paint draws a circle or two
 * strokes from those sides. On destruction the tables release one another when no other node joins
 * them.
 */
#include "model/ligatabela.h"

#include "diagram/cardinalidade.h"
#include "diagram/ligacao.h"
#include "diagram/origem.h"
#include "model/mer.h"
#include "model/tabela.h"

#include <QPainter>
#include <utility>

TLigaTabela::TLigaTabela(TModelo* modelo, TControle* dono) : TBaseRelacao(modelo, dono) {
    FNaoPinteNome = true;
    const bool salvo = std::exchange(FAtualizando, true);
    TBaseRelacao::SetBounds(Left(), Top(), 15, 15);
    FAtualizando = salvo;
}

// While the whole model is being destroyed or loaded, the tables are left alone. Otherwise the
// links are still listed at this point, so Tabela works and a count of 1 stands for this node
// itself.
TLigaTabela::~TLigaTabela() {
    Destruindo = true;
    if (!FModelo || FModelo->EmDestruicao() || FModelo->staLoading()) return;
    TTabela* a = Tabela(0);
    TTabela* b = Tabela(1);
    if (!a || !b) return;
    if (a->EmDestruicao() || b->EmDestruicao()) {
        if (!a->EmDestruicao()) a->ReleaseTable(b);
        if (!b->EmDestruicao()) b->ReleaseTable(a);
    } else if (a == b ? a->CountAutoLigacoes() == 1 : a->CountLigToTabela(b) == 1) {
        // The last table link between the two: no foreign key of either may point at the other any more.
        a->ReleaseTable(b);
        b->ReleaseTable(a);
    }
}

void TLigaTabela::SetVisivel(bool v) {
    FVisivel = v;
    Repaint();
}

TTabela* TLigaTabela::Tabela(int indice) const {
    if (indice < 0 || indice >= FLigacoes.size()) return nullptr;
    return dynamic_cast<TTabela*>(FLigacoes[indice]->Outra(this));
}

// For a self link both ends are one table, which is then returned as its own other end.
TTabela* TLigaTabela::OutraTabela(const TTabela* tabela) const {
    TTabela* a = Tabela(0);
    TTabela* b = Tabela(1);
    if (tabela && tabela == a) return b;
    if (tabela && tabela == b) return a;
    return nullptr;
}

TLigaTabela* TLigaTabela::DaLigacao(const TLigacao* ligacao) {
    if (!ligacao) return nullptr;
    if (auto* lt = dynamic_cast<TLigaTabela*>(ligacao->Pai)) return lt;
    if (auto* lt = dynamic_cast<TLigaTabela*>(ligacao->E1())) return lt;
    return dynamic_cast<TLigaTabela*>(ligacao->E2());
}

void TLigaTabela::DefinaCardinalidades(TCodigoDeCardinalidade primeiro, TCodigoDeCardinalidade segundo) {
    const quint64 eu = Handle();
    if (!FLigacoes.isEmpty())
        if (TCardinalidade* card = FLigacoes[0]->Card()) card->SetCardinalidade(primeiro);
    if (FModelo && !FModelo->Vivo(eu)) return;
    if (FLigacoes.size() > 1)
        if (TCardinalidade* card = FLigacoes[1]->Card()) card->SetCardinalidade(segundo);
}

bool TLigaTabela::Relacione(TBase* tabela) {
    auto* t = dynamic_cast<TTabela*>(tabela);
    if (!t || t->Modelo() != FModelo || !PodeLigar(t)) return false;
    return Ligue(t);
}

// Skips PodeLigar and makes its own checks: exactly one link so far, and that one to this same
// table.
bool TLigaTabela::RelacioneAMesma(TTabela* tabela) {
    if (!tabela || FLigacoes.size() != 1 || Tabela(0) != tabela) return false;
    return Ligue(tabela);
}

bool TLigaTabela::AutoLigacao() const {
    // Without the null test, two links with no table at the far end would compare equal and pass
    // for a self link.
    return FLigacoes.size() == 2 && Tabela(0) && Tabela(0) == Tabela(1);
}

// The label starts at ZeroUm until DefinaCardinalidades changes it. For a self link the table's
// list receives both links.
bool TLigaTabela::Ligue(TTabela* t) {
    auto* ligacao = new TLigacao(FModelo);
    t->LigacoesLista().append(ligacao);
    const bool ok = ligacao->Generate(this, t);
    FLigacoes.append(ligacao);
    ligacao->SetMostraCardinalidade(true);
    ligacao->SetCardinalidade(TCodigoDeCardinalidade::ZeroUm);
    return ok;
}

bool TLigaTabela::PodeLigar(TBase* outro) {
    return FLigacoes.size() < 2 && TBaseRelacao::PodeLigar(outro);
}

void TLigaTabela::SetSelecionado(bool sn) {
    TBaseRelacao::SetSelecionado(sn);
    for (TLigacao* ligacao : std::as_const(FLigacoes)) {
        TCardinalidade* card = ligacao->Card();
        if (!card) continue;
        card->SetCorSel(sn ? QColor(0, 0, 255) : QColor(0, 128, 0));
        card->SelLine(sn);
    }
    BringToFront();
    Repaint();
}

void TLigaTabela::AjusteAosPontos() {
    PosicionePontos();
}

void TLigaTabela::AviseMouseMove() {}

TBase* TLigaTabela::AjusteEncaixes(TLigacao* ligacao) {
    TBaseRelacao::AjusteEncaixes(ligacao);
    // The strokes follow the sides once the routing has settled.
    SolicitarLayout();
    return this;
}

void TLigaTabela::MouseSobreLigacao(bool sobre) {
    SetVisivel(sobre);
}

void TLigaTabela::MouseEnter() {
    SetVisivel(true);
}

void TLigaTabela::MouseLeave() {
    SetVisivel(false);
}

// The requested size is ignored: asking for 40 x 30 moves the node but leaves it at 15 x 15.
void TLigaTabela::SetBounds(int left, int top, int, int) {
    TBaseRelacao::SetBounds(left, top, 15, 15);
}

int TLigaTabela::Lado(int indice) const {
    if (indice < 0 || indice >= FLigacoes.size()) return 0;
    const int lado = FLigacoes[indice]->MePonto(this);
    return lado >= 1 && lado <= 4 ? lado : 0;
}

// Sorting makes the pair independent of link order: sides 3 and 1 are kept as 1 and 3, so
// exchanging them causes no repaint.
void TLigaTabela::Layout() {
    if (Destruindo || FLigacoes.size() < 2) return;
    int a = Lado(0);
    int b = Lado(1);
    if (a > b) std::swap(a, b);
    if (a == FPt1 && b == FPt2) return;
    FPt1 = a;
    FPt2 = b;
    Repaint();
}

void TLigaTabela::Paint(QPainter& painter) {
    if (FAtualizando) return;
    const int w = Width();
    const int h = Height();
    TCanvas& c = FCanvas;
    c.Begin(&painter);
    c.Pen = TPen{};
    if (FSelecionado || FVisivel) {
        c.Brush.Limpo = false;
        c.Brush.Color = Qt::white;
        c.Pen.Color = QColor(0xB3, 0xB3, 0xB3);
        c.Ellipse(0, 0, w, h);
        c.Pen.Color = Qt::black;
        // One pixel smaller than the grey ellipse beneath, which stays visible along the lower
        // right edge.
        c.Ellipse(0, 0, w - 1, h - 1);
    } else if (FLigacoes.size() >= 2) {
        int a = Lado(0);
        int b = Lado(1);
        if (a > b) std::swap(a, b);
        // Middle of a side: 1 left, 2 top, 3 right, 4 bottom. At 15 x 15 these are (0, 7), (7, 0),
        // (15, 7) and (7, 15).
        const auto meio = [w, h](int lado) {
            switch (lado) {
            case 1:
                return QPoint(0, h / 2);
            case 2:
                return QPoint(w / 2, 0);
            case 3:
                return QPoint(w, h / 2);
            default:
                return QPoint(w / 2, h);
            }
        };
        // After the sort a is the smaller side, so a >= 1 means that both links have docked.
        if (a >= 1) {
            c.MoveTo(meio(a).x(), meio(a).y());
            c.LineTo(w / 2, h / 2);
            c.LineTo(meio(b).x(), meio(b).y());
        }
    }
    c.End();
}
