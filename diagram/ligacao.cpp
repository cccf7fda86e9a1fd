/*
 * Routes a link between two diagram objects as an orthogonal path and keeps its lines, its
 * cardinality label and its stored form in step with it. Routing starts in Generate or Ative:
 * docking points are refreshed, the relative position of the ends picks a case, AtiveLinha places
 * the segments, and the sides used are recorded before PosicioneCard reads them. Routing may swap
 * FE1 and FE2, while Pai and Ponta keep their roles. Comando and RestaureComando share one fixed
 * order of 36 integers, so a change to one needs the same change to the other.
 */
#include "diagram/ligacao.h"

#include "diagram/base.h"
#include "diagram/cardinalidade.h"
#include "diagram/dono.h"
#include "diagram/linha.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace {

// Shared by the links of every model and raised before use, so the first link gets 1 and a later
// link has a higher number than an earlier one.
quint64 ultimaSerie = 0;

// `ate` moved one pixel further from `de` along the segment (downwards or rightwards when they meet).
QPoint Estenda(const QPoint& de, const QPoint& ate) {
    // Equal x is tested first, so two coinciding points count as a vertical segment and the result
    // moves down. From (10,50) to (10,20) the segment runs up, and the result is (10,19).
    if (de.x() == ate.x()) return QPoint(ate.x(), ate.y() + (ate.y() < de.y() ? -1 : 1));
    return QPoint(ate.x() + (ate.x() < de.x() ? -1 : 1), ate.y());
}

// Accepts the stored form of a flag or of an orientation; RestaureComando refuses any other number
// in those positions.
bool Booleano(int v) {
    return v == 0 || v == 1;
}

// How two linked objects stand, which gives the route its shape. Each case holds either way round: the
// ends are swapped so that the first is the upper or the left one where that matters.
enum class TCasoDeRota {
    Diagonal,        // apart on both axes, the second to the lower right: one bend
    DiagonalInversa, // apart on both axes, the second to the upper right: one bend, or two facing stubs
    UmSobreOutro,    // one above the other: down from the first, a horizontal middle, down into the second
    LadoALado,       // side by side: right from the first, a vertical middle, right into the second
    Sobrepostos,     // overlapping: one bend between the sides that face each other
};

// The side facing `lado`.
constexpr TLado Oposto(TLado lado) {
    // There is no default label: the bottom side leaves the switch and reaches the final return,
    // so every path yields a value.
    switch (lado) {
    case TLado::Esquerdo:
        return TLado::Direito;
    case TLado::Direito:
        return TLado::Esquerdo;
    case TLado::Superior:
        return TLado::Inferior;
    case TLado::Inferior:
        break;
    }
    return TLado::Superior;
}

constexpr TDirecao Vertical = TDirecao::Vertical;
constexpr TDirecao Horizontal = TDirecao::Horizontal;

// Coordinates a stored link may carry: far beyond any drawing area, but small enough that no sum or
// difference of two of them overflows.
constexpr int LimiteCoordenada = 1000000;
// Inclusive upper bound for the line thickness that RestaureComando accepts; the lower bound is 1.
constexpr int LimiteLargura = 100;

} // namespace

// A null model is accepted: the link then has no registration and no label, and the methods that
// need the model test for it.
TLigacao::TLigacao(TDonoDosObjetos* modelo)
    : FDonoObjetos(modelo), FModelo(modelo ? modelo->Modelo() : nullptr) {
    Crie();
}

TLigacao::TLigacao(TBase* dono)
    : FDonoObjetos(dono ? dono->DonoDosObjetos() : nullptr), FModelo(dono ? dono->Modelo() : nullptr) {
    Crie();
}

void TLigacao::Crie() {
    // The serial is set before registration, so the model receives a link that already carries its
    // place in the order.
    FSerie = ++ultimaSerie;
    if (FDonoObjetos) FDonoObjetos->RegistreLigacao(this);
    // The addresses of the members are walked, so one loop can create the three lines and store
    // each in its own field. They start out not movable by the user's own means until a stored
    // state says otherwise.
    for (TLinha** linha : {&FLinhaA, &FLinhaB, &FLinhaMeio}) {
        auto* l = new TLinha(FDonoObjetos, this);
        l->SetMovimentavel(false);
        *linha = l;
    }
    // A link built while the model is loading starts without a label; one can be attached later
    // through SetCard, or created by SetMostraCardinalidade. Otherwise the label exists from the
    // start but stays hidden.
    if (FDonoObjetos && !FDonoObjetos->staLoading()) {
        auto* card = new TCardinalidade(FDonoObjetos);
        card->Hide();
        SetCard(card);
    }
}

TLigacao::~TLigacao() {
    // Decides whether the destructor may touch other objects of the model: once the model is being
    // destroyed, neither the label nor the ends' lists are changed beyond cutting the label's
    // pointer back to this link.
    const bool modeloVivo = FDonoObjetos && !FDonoObjetos->EmDestruicao();
    if (FCard) {
        // Both directions of the association are cut before the delete, so the label's destruction
        // finds no link to report to. While loading, the label is detached but left alive.
        TCardinalidade* card = std::exchange(FCard, nullptr);
        card->FComando = nullptr;
        if (modeloVivo && !FDonoObjetos->staLoading()) delete card;
    }
    for (TLinha** linha : {&FLinhaA, &FLinhaB, &FLinhaMeio}) {
        // The member is emptied and the line's back pointer cleared before the delete, so a dying
        // line cannot reach this half-destroyed link.
        if (TLinha* l = std::exchange(*linha, nullptr)) {
            l->FLigacao = nullptr;
            delete l;
        }
    }
    // Whoever deletes a link normally took it out of both lists already; make sure no list keeps it.
    if (modeloVivo) {
        if (FE1) FE1->FLigacoes.removeAll(this);
        // The second test avoids searching the same list twice when both ends are one object.
        if (FE2 && FE2 != FE1) FE2->FLigacoes.removeAll(this);
    }
    // Registration is undone even while the model is being destroyed, so its registry does not
    // keep a dead link.
    if (FDonoObjetos) FDonoObjetos->DesregistreLigacao(this);
}

void TLigacao::EsquecaLinha(TLinha* linha) {
    // After this the member is null, which is why the rest of the class tests each line before
    // using it.
    for (TLinha** l : {&FLinhaA, &FLinhaB, &FLinhaMeio}) {
        if (*l == linha) *l = nullptr;
    }
}

void TLigacao::EsquecaExtremo(const TBase* objeto) {
    // The tests are independent because one object normally fills several roles at once, for
    // example FE1, Pai and FBaseInicial. With an end cleared, Ative returns false instead of
    // routing.
    if (FE1 == objeto) FE1 = nullptr;
    if (FE2 == objeto) FE2 = nullptr;
    if (Pai == objeto) Pai = nullptr;
    if (Ponta == objeto) Ponta = nullptr;
    if (FBaseInicial == objeto) FBaseInicial = nullptr;
    if (FBaseFinal == objeto) FBaseFinal = nullptr;
}

TBase* TLigacao::Outra(const TBase* objeto) const {
    // Compares with the current FE1 and FE2, so the answer is right whichever way routing has
    // ordered them.
    if (objeto == FE1) return FE2;
    if (objeto == FE2) return FE1;
    return nullptr;
}

int TLigacao::MePonto(const TBase* objeto) const {
    // Anything other than FBaseInicial gets the final side, even an object that is not an end, so
    // callers must pass one of the two ends.
    return objeto == FBaseInicial ? FPontoInicial : FPontoFinal;
}

// ------------------------------------------------------------------------------------------ properties

void TLigacao::SetAtualizando(bool v) {
    FAtualizando = v;
    for (TLinha* l : {FLinhaA, FLinhaB, FLinhaMeio}) {
        if (l) l->SetAtualizando(v);
    }
}

void TLigacao::SetOrientacao(int v) {
    if (v != 0 && v != 1) return; // only the two routes exist
    // Only stores the value and marks the model changed; the drawn route stays as it is until
    // Ative runs.
    FOrientacao = v;
    if (FDonoObjetos) FDonoObjetos->SetMudou(true);
}

void TLigacao::SetMostraCardinalidade(bool v) {
    if (v == FMostraCardinalidade) return;
    // Stored before PosicioneCard is called below, because that method returns at once while the
    // flag is false.
    FMostraCardinalidade = v;
    if (FDonoObjetos) FDonoObjetos->SetMudou(true);
    if (!v) {
        // Not showing the cardinality any more: the label goes out of sight (it stays attached).
        if (FCard) FCard->Hide();
        return;
    }
    // The label can be missing here when the link was built during loading or its label was
    // detached.
    if (!FCard && FDonoObjetos) SetCard(new TCardinalidade(FDonoObjetos));
    if (!FCard) return;
    // Placed before it is shown, so it does not appear first at its old position.
    PosicioneCard();
    FCard->Show();
}

// Keeps the pairing one to one: the previous label loses its pointer to this link, and a label
// taken from another link is removed from that link first. The replaced label is only detached,
// not deleted.
void TLigacao::SetCard(TCardinalidade* card) {
    if (card == FCard) return;
    if (FCard) FCard->FComando = nullptr;
    FCard = card;
    if (!card) return;
    if (card->FComando && card->FComando != this) card->FComando->FCard = nullptr;
    card->FComando = this;
}

TCodigoDeCardinalidade TLigacao::Cardinalidade() const {
    return FCard ? FCard->Cardinalidade() : TCodigoDeCardinalidade::Nenhuma;
}

void TLigacao::SetCardinalidade(TCodigoDeCardinalidade codigo) {
    if (codigo == Cardinalidade()) return;
    if (FDonoObjetos) FDonoObjetos->SetMudou(true);
    // Comes before the code is written because showing may have to create the label that receives
    // it.
    SetMostraCardinalidade(codigo != TCodigoDeCardinalidade::Nenhuma);
    if (FCard) FCard->SetCardinalidade(codigo);
    // Placed again after the code is set, since the position is derived from the label's current
    // width and height.
    PosicioneCard();
}

bool TLigacao::Fraca() const {
    // The weak flag lives in the lines, not in the link. The first line answers for all three, so
    // SetFraca must write the same value to each.
    return FLinhaA && FLinhaA->isWeak();
}

void TLigacao::SetFraca(bool v) {
    if (v != Fraca() && FDonoObjetos) FDonoObjetos->SetMudou(true);
    for (TLinha* l : {FLinhaA, FLinhaB, FLinhaMeio}) {
        if (l) l->SetisWeak(v);
    }
}

// --------------------------------------------------------------------------------------------- routing

bool TLigacao::Generate(TBase* e1, TBase* e2) {
    FE1 = e1;
    FE2 = e2;
    // These two roles are fixed here and survive routing, which may exchange only FE1 and FE2.
    Pai = e1;
    Ponta = e2;
    return Ative();
}

bool TLigacao::Ative() {
    // Each case shows just the lines it needs, so all are hidden first; otherwise a middle line
    // from a three-segment route would remain after a change to a two-segment one.
    if (!FSuspendLineMove) {
        for (TLinha* l : {FLinhaA, FLinhaB, FLinhaMeio}) {
            if (l) l->Hide();
        }
    }
    if (!FE1 || !FE2) return false;
    // Must run before any docking point is read, here or in AtiveLaco, since the cases and the
    // route are built from them.
    FE1->AjusteEncaixes(this);
    FE2->AjusteEncaixes(this);
    if (Pai && Ponta && Pai->LigacoesEmLaco()) {
        AtiveLaco();
        return true;
    }

    // Right, bottom and horizontal middle as the docking points give them.
    const auto R = [](const TBase* x) { return x->Encaixe[qx::Numero(TLado::Direito)].x(); };
    const auto B = [](const TBase* x) { return x->Encaixe[qx::Numero(TLado::Inferior)].y(); };
    const auto C = [](const TBase* x) { return x->Encaixe[qx::Numero(TLado::Superior)].x(); };
    const auto L = [](const TBase* x) { return x->Left(); };
    const auto T = [](const TBase* x) { return x->Top(); };
    const auto W = [](const TBase* x) { return x->Width(); };
    const auto H = [](const TBase* x) { return x->Height(); };

    using Caso = TCasoDeRota;
    TCasoDeRota caso;
    // Set when the second end is the upper or left one, or the lower left one in the inverse
    // diagonal. The cases below can then assume a single arrangement.
    bool troca = false;
    {
        const TBase* e1 = FE1;
        const TBase* e2 = FE2;
        // The tests run from strict to loose: a diagonal needs a gap above 20 pixels on both axes,
        // the next two need more than 4 on one. With edges at the docking points, a first box at
        // (0,0) sized 100x50 and a second at (200,100) give 100 < 180 and 50 < 80, a diagonal.
        // With the second at (110,100), 100 < 90 fails, but 50 < 96 puts one above the other, and
        // that case wins over side by side when both would fit.
        if ((R(e1) < L(e2) - 20 && B(e1) < T(e2) - 20) || (R(e2) < L(e1) - 20 && B(e2) < T(e1) - 20)) {
            caso = Caso::Diagonal;
            troca = C(e2) < L(e1) - 20 && B(e2) < T(e1) - 20;
        } else if ((R(e1) < L(e2) - 20 && B(e2) < T(e1) - 20) || (R(e2) < L(e1) - 20 && B(e1) < T(e2) - 20)) {
            caso = Caso::DiagonalInversa;
            troca = R(e2) < L(e1) - 20 && B(e1) < T(e2) - 20;
        } else if (T(e1) + H(e1) < T(e2) - 4 || T(e2) + H(e2) < T(e1) - 4) {
            caso = Caso::UmSobreOutro;
            troca = T(e2) + H(e2) < T(e1) - 4;
        } else if (L(e1) + W(e1) < L(e2) - 4 || L(e2) + W(e2) < L(e1) - 4) {
            caso = Caso::LadoALado;
            troca = L(e2) + W(e2) < L(e1) - 4;
        } else {
            caso = Caso::Sobrepostos;
        }
    }
    // The exchange stays in the members after routing, so E1 and E2 may answer differently from
    // what Generate was given.
    if (troca) std::swap(FE1, FE2);
    // Overlapping ends take their sides from which end is first, and the other cases leave that order to
    // earlier routings: the owner goes first, so that the route depends on where the objects are and not
    // on how they got there (a file read again routes it the same way).
    if (caso == Caso::Sobrepostos && Pai && Ponta && FE1 == Ponta && FE2 == Pai) std::swap(FE1, FE2);
    // Read again after the possible exchanges; the pointers used to choose the case may now be the
    // wrong way round.
    const TBase* e1 = FE1;
    const TBase* e2 = FE2;
    const auto enc = [](const TBase* x, TLado lado) { return x->Encaixe[qx::Numero(lado)]; };

    TLado s1 = TLado::Esquerdo;
    TLado s2 = TLado::Esquerdo;
    // p1 and p2 are the docking points on the first and second end; k1 and k2 are the bends
    // between them.
    QPoint p1, k1, k2, p2;
    switch (caso) {
    case Caso::Diagonal:
        // Orientation 0 goes down, then right: from (50,50) to (200,125) the bend is (50,125). The
        // other orientation leaves from the right side and enters from the top, so from (100,25)
        // to (250,100) the bend is (250,25).
        if (FOrientacao == 0) {
            p1 = enc(e1, TLado::Inferior);
            p2 = enc(e2, TLado::Esquerdo);
            k1 = QPoint(p1.x(), p2.y());
            AtiveLinha(FLinhaA, p1, k1, Vertical);
            AtiveLinha(FLinhaB, k1, p2, Horizontal);
            FPontoInicial1 = p1, FPontoFinal1 = k1, FPontoInicial2 = k1, FPontoFinal2 = p2;
            s1 = TLado::Inferior, s2 = TLado::Esquerdo;
        } else {
            p1 = enc(e1, TLado::Direito);
            p2 = enc(e2, TLado::Superior);
            k1 = QPoint(p2.x(), p1.y());
            AtiveLinha(FLinhaA, p1, k1, Horizontal);
            AtiveLinha(FLinhaB, k1, p2, Vertical);
            FPontoInicial1 = p1, FPontoFinal1 = k1, FPontoInicial2 = k1, FPontoFinal2 = p2;
            s1 = TLado::Direito, s2 = TLado::Superior;
        }
        break;
    case Caso::DiagonalInversa:
        if (FOrientacao == 1) {
            p1 = enc(e1, TLado::Superior);
            p2 = enc(e2, TLado::Esquerdo);
            k1 = QPoint(p1.x(), p2.y());
            AtiveLinha(FLinhaA, k1, p1, Vertical);
            AtiveLinha(FLinhaB, k1, p2, Horizontal);
            // Both segments are recorded as starting at the bend here, so the first route point is
            // not the docking point on the first end.
            FPontoInicial1 = k1, FPontoFinal1 = p1, FPontoInicial2 = k1, FPontoFinal2 = p2;
            s1 = TLado::Superior, s2 = TLado::Esquerdo;
        } else {
            p1 = enc(e1, TLado::Direito);
            p2 = enc(e2, TLado::Inferior);
            k1 = QPoint(p2.x(), p1.y());
            // Both segments run from their docking point towards the corner and one pixel past it,
            // so they cross there. From (100,225) and (250,50) the corner is (250,225), and the
            // ends become (251,225) and (250,226). The stored final points therefore differ from
            // each other and from the corner.
            const QPoint fimA = Estenda(p1, k1);
            const QPoint fimB = Estenda(p2, k1);
            AtiveLinha(FLinhaA, p1, fimA, Horizontal);
            AtiveLinha(FLinhaB, p2, fimB, Vertical);
            FPontoInicial1 = p1, FPontoFinal1 = fimA, FPontoInicial2 = p2, FPontoFinal2 = fimB;
            s1 = TLado::Direito, s2 = TLado::Inferior;
        }
        break;
    case Caso::UmSobreOutro: {
        p1 = enc(e1, TLado::Inferior);
        p2 = enc(e2, TLado::Superior);
        // Half the gap, rounded down and measured back from the second object, so an odd pixel
        // falls on the first object's side. With a bottom at 50 and a top at 101, g is 25 and the
        // middle segment lies at y 76.
        const int g = (T(e2) - B(e1)) / 2;
        k1 = QPoint(p1.x(), T(e2) - g);
        k2 = QPoint(p2.x(), k1.y());
        // The last segment ends one pixel beyond the docking point, and that extended point is the
        // one recorded.
        const QPoint fimB = Estenda(k2, p2);
        AtiveLinha(FLinhaA, p1, k1, Vertical);
        AtiveLinha(FLinhaB, k2, fimB, Vertical);
        AtiveLinha(FLinhaMeio, k1, k2, Horizontal);
        // The middle segment has no fields of its own: it runs from FPontoFinal1 to
        // FPontoInicial2.
        FPontoInicial1 = p1, FPontoFinal1 = k1, FPontoInicial2 = k2, FPontoFinal2 = fimB;
        s1 = TLado::Inferior, s2 = TLado::Superior;
        break;
    }
    case Caso::LadoALado: {
        p1 = enc(e1, TLado::Direito);
        p2 = enc(e2, TLado::Esquerdo);
        // The same halving on the horizontal axis: a right edge at 100 and a left edge at 151 put
        // the vertical middle at x 126.
        const int g = (L(e2) - R(e1)) / 2;
        k1 = QPoint(L(e2) - g, p1.y());
        k2 = QPoint(k1.x(), p2.y());
        AtiveLinha(FLinhaA, p1, k1, Horizontal);
        AtiveLinha(FLinhaB, k2, p2, Horizontal);
        AtiveLinha(FLinhaMeio, k1, k2, Vertical);
        FPontoInicial1 = p1, FPontoFinal1 = k1, FPontoInicial2 = k2, FPontoFinal2 = p2;
        s1 = TLado::Direito, s2 = TLado::Esquerdo;
        break;
    }
    case Caso::Sobrepostos:
        // The comparisons are strict, so ties have a fixed outcome: with equal lefts and tops,
        // orientation 1 uses right and top, orientation 0 uses bottom and left.
        if (FOrientacao == 1) {
            s1 = L(e2) < L(e1) ? TLado::Esquerdo : TLado::Direito;
            s2 = T(e2) < T(e1) ? TLado::Inferior : TLado::Superior;
        } else {
            s1 = T(e2) < T(e1) ? TLado::Superior : TLado::Inferior;
            s2 = L(e2) < L(e1) ? TLado::Direito : TLado::Esquerdo;
        }
        p1 = enc(e1, s1);
        p2 = enc(e2, s2);
        k1 = QPoint(p2.x(), p1.y());
        AtiveLinha(FLinhaA, p1, k1, Horizontal);
        AtiveLinha(FLinhaB, k1, p2, Vertical);
        FPontoInicial1 = p1, FPontoFinal1 = k1, FPontoInicial2 = k1, FPontoFinal2 = p2;
        break;
    }

    // Recorded after all exchanges, so each side number belongs to the object stored with it.
    // MePonto and the label placement below depend on this pairing.
    FBaseInicial = FE1;
    FBaseFinal = FE2;
    FPontoInicial = qx::Numero(s1);
    FPontoFinal = qx::Numero(s2);
    PosicioneCard();
    return true;
}

// Reached only from Ative, which has checked that Pai and Ponta exist and has refreshed the
// docking points.
void TLigacao::AtiveLaco() {
    // The loop leaves the object at the far end (a table), whose docking points are spread, and reaches
    // the owner (the table link's node): the owner's top or bottom for a loop on a left or right side, so
    // that two such links close a loop through the node.
    FE1 = Ponta;
    FE2 = Pai;
    const TBase* t = FE1;
    const TBase* n = FE2;
    const QPoint centro(n->Left() + n->Width() / 2, n->Top() + n->Height() / 2);
    const int direita = t->Left() + t->Width();
    const int baixo = t->Top() + t->Height();
    // Distance from the node's centre to the table's horizontal span, zero inside it. For a span
    // of 100 to 180, a centre at 210 gives 30, one at 60 gives 40 and one at 150 gives 0. The
    // larger of dx and dy picks the side, and a tie goes to left or right.
    const int dx = centro.x() > direita ? centro.x() - direita : std::max(t->Left() - centro.x(), 0);
    const int dy = centro.y() > baixo ? centro.y() - baixo : std::max(t->Top() - centro.y(), 0);
    TLado s1;
    if (dx == 0 && dy == 0)
        s1 = TLado::Direito; // the node over the table: the loop on its right
    else if (dx >= dy)
        s1 = centro.x() > direita ? TLado::Direito : TLado::Esquerdo;
    else
        s1 = centro.y() > baixo ? TLado::Inferior : TLado::Superior;
    const QPoint p1 = t->Encaixe[qx::Numero(s1)];
    const bool horizontal = s1 == TLado::Esquerdo || s1 == TLado::Direito;
    // Where the loop's first segment meets the node's axis: beside it, a straight line to its near side.
    const int ao = horizontal ? p1.y() - centro.y() : p1.x() - centro.x();
    const int metade = horizontal ? n->Height() / 2 : n->Width() / 2;
    TLado s2;
    if (std::abs(ao) <= metade)
        s2 = Oposto(s1);
    else if (horizontal)
        s2 = ao < 0 ? TLado::Superior : TLado::Inferior;
    else
        s2 = ao < 0 ? TLado::Esquerdo : TLado::Direito;
    const QPoint p2 = n->Encaixe[qx::Numero(s2)];
    const TDirecao direcao = horizontal ? Horizontal : Vertical;
    if (std::abs(ao) <= metade) {
        // Keeps the start's cross coordinate, so the line stays straight even when the node's
        // docking point is not level with it.
        const QPoint fim = horizontal ? QPoint(p2.x(), p1.y()) : QPoint(p1.x(), p2.y());
        AtiveLinha(FLinhaA, p1, fim, direcao);
        if (!FSuspendLineMove && FLinhaB) FLinhaB->Hide();
        // The unused second segment is collapsed to one point, so the stored route holds nothing
        // from an earlier routing.
        FPontoInicial1 = p1, FPontoFinal1 = fim, FPontoInicial2 = fim, FPontoFinal2 = fim;
    } else {
        const QPoint k = horizontal ? QPoint(p2.x(), p1.y()) : QPoint(p1.x(), p2.y());
        AtiveLinha(FLinhaA, p1, k, direcao);
        AtiveLinha(FLinhaB, k, p2, horizontal ? Vertical : Horizontal);
        FPontoInicial1 = p1, FPontoFinal1 = k, FPontoInicial2 = k, FPontoFinal2 = p2;
    }
    FBaseInicial = FE1;
    FBaseFinal = FE2;
    FPontoInicial = qx::Numero(s1);
    FPontoFinal = qx::Numero(s2);
    PosicioneCard();
}

void TLigacao::AtiveLinha(TLinha* linha, QPoint a, QPoint b, TDirecao direcao) {
    // The 5-pixel control draws its stroke 3 pixels in: place it 3 pixels before the route's coordinate.
    if (direcao == Horizontal) {
        // The second point takes its y from the first, which forces the segment level: (100,25) to
        // (250,25) is placed from (100,22) to (250,22). The vertical branch does the same with x.
        a = QPoint(a.x(), a.y() - 3);
        b = QPoint(b.x(), a.y());
    } else {
        a = QPoint(a.x() - 3, a.y());
        b = QPoint(a.x(), b.y());
    }
    // A segment that runs up or left is turned round, so the line's Inicio is its upper or left
    // end whatever the direction of the route.
    if (b.x() < a.x() || b.y() < a.y()) std::swap(a, b);
    if (FSuspendLineMove || !linha) return;
    linha->SetOrientacao(qx::Numero(direcao));
    linha->SetInicio(a);
    linha->SetFim(b);
    linha->Show();
}

void TLigacao::PosicioneCard() {
    // A fixed label keeps the place it was given, and a hidden one is not moved until it is shown.
    if (!FMostraCardinalidade || !FCard || FCard->Fixa() || !FDonoObjetos) return;
    // A label that takes part in a multiple selection is left where it is, so rerouting does not
    // pull it away from the group.
    if (!FDonoObjetos->MultSelecao().isEmpty() &&
        (FDonoObjetos->Selecionado() == FCard || FDonoObjetos->MultSelecao().contains(FCard)))
        return;
    TBase* ancora = nullptr;
    int lado = 0;
    // The anchor is an end that spreads its links, with the initial one preferred when both do. If
    // neither does, the label stays put.
    if (FBaseInicial && FBaseInicial->EspalhaLigacoes()) {
        ancora = FBaseInicial;
        lado = FPontoInicial;
    } else if (FBaseFinal && FBaseFinal->EspalhaLigacoes()) {
        ancora = FBaseFinal;
        lado = FPontoFinal;
    }
    // Side 0 is the value before any routing and matches no docking side, so there is nothing to
    // place against.
    if (!ancora || lado < 1 || lado > 4) return;
    const QPoint p = ancora->Encaixe[lado];
    int left = p.x();
    // This default serves the top and right sides; the left side changes only left, and the bottom
    // side only top. For a left docking point at (200,125) and a label 30x14, the label goes to
    // (172,116).
    int top = p.y() - FCard->Height() + 5;
    if (lado == qx::Numero(TLado::Esquerdo)) left = p.x() + 2 - FCard->Width();
    if (lado == qx::Numero(TLado::Inferior)) top = p.y() + 1;
    // Selection and updating state are saved, changed for the move and then restored, so the label
    // is moved as unselected and updating and ends up as it was.
    const bool selecionado = FCard->Selecionado();
    FCard->SetSelecionado(false);
    const bool atualizando = FCard->Atualizando();
    FCard->SetAtualizando(true);
    FCard->SetBounds(left, top, FCard->Width(), FCard->Height());
    FCard->SetAtualizando(atualizando);
    FCard->SetSelecionado(selecionado);
}

void TLigacao::AlterneOrientacao() {
    SetOrientacao(FOrientacao != 1 ? 1 : 0);
    Ative();
    // FE1 is read after routing, which may have exchanged the ends, so this is the first end of
    // the new route.
    if (FE1) FE1->AviseMovido();
}

// ------------------------------------------------------------------------------------------ line mouse

void TLigacao::LinhaPressionada(const TEventoMouse& e) {
    // A press on a line acts on the visible label, or on the owner when no label can be seen.
    TBase* alvo = FCard && FCard->Visible() ? static_cast<TBase*>(FCard) : Pai;
    if (!alvo || !FDonoObjetos) return;
    if (e.Shift() || e.Ctrl()) {
        FDonoObjetos->AlterneSelecao(alvo);
        return;
    }
    // If the target is already selected, the selection is kept, so pressing a line does not break
    // up a group.
    if (FDonoObjetos->Selecionado() != alvo && !FDonoObjetos->MultSelecao().contains(alvo)) {
        FDonoObjetos->SetSelecionado(alvo);
        FDonoObjetos->LimpeMultSelecao();
    }
}

void TLigacao::LinhaClicada() {
    // The click is posted as a message about the label rather than handled here; a link without a
    // label posts nothing.
    if (FCard && FDonoObjetos) FDonoObjetos->Poste(qx::MSG_CLIQUE_BASE, FCard, 0);
}

void TLigacao::MouseSobreLinha(bool sobre) {
    if (Pai) Pai->MouseSobreLigacao(sobre);
}

// ----------------------------------------------------------------------------------------- stored state

TResultIArray TLigacao::Comando() const {
    // Starts at zero, so a missing line leaves zeros in its coordinate positions; a missing end is
    // written as -1.
    TResultIArray v{};
    const auto oid = [](const TBase* b) { return b ? b->OID() : -1; };
    const auto linha = [&](const TLinha* l, int i) {
        if (!l) return;
        v[static_cast<size_t>(i)] = l->Inicio().x();
        v[static_cast<size_t>(i + 1)] = l->Inicio().y();
        v[static_cast<size_t>(i + 2)] = l->Fim().x();
        v[static_cast<size_t>(i + 3)] = l->Fim().y();
    };
    v[0] = FOrientacao;
    v[1] = oid(FE1);
    v[2] = oid(FE2);
    v[3] = FMostraCardinalidade ? 1 : 0;
    v[4] = Fraca() ? 1 : 0;
    v[5] = FLinhaA && FLinhaA->Movimentavel() ? 1 : 0;
    v[6] = FLinhaA ? FLinhaA->Largura() : 5;
    // Pai is not stored: RestaureComando takes it to be whichever end is not Ponta.
    v[7] = oid(Ponta);
    v[8] = FLinhaA ? FLinhaA->Orientacao() : 0;
    v[9] = FLinhaB ? FLinhaB->Orientacao() : 0;
    v[10] = FLinhaMeio ? FLinhaMeio->Orientacao() : 0;
    linha(FLinhaA, 11);
    linha(FLinhaB, 15);
    linha(FLinhaMeio, 19);
    v[23] = FPontoInicial1.x();
    v[24] = FPontoInicial1.y();
    v[25] = FPontoInicial2.x();
    v[26] = FPontoInicial2.y();
    v[27] = FPontoFinal1.x();
    v[28] = FPontoFinal1.y();
    v[29] = FPontoFinal2.x();
    v[30] = FPontoFinal2.y();
    v[31] = FPontoInicial;
    v[32] = FPontoFinal;
    v[33] = FLinhaA && FLinhaA->Visible() ? 1 : 0;
    v[34] = FLinhaB && FLinhaB->Visible() ? 1 : 0;
    v[35] = FLinhaMeio && FLinhaMeio->Visible() ? 1 : 0;
    return v;
}

QString TLigacao::ComandoTexto() const {
    // Written into one buffer: every snapshot writes this text for each label of the model.
    char texto[std::tuple_size_v<TResultIArray> * 12];
    // Twelve characters per number are enough: the longest 32-bit value, -2147483648, takes
    // eleven, plus the bar. The conversion therefore cannot run out of room, and the explicit
    // length below makes a terminator unnecessary.
    char* fim = texto;
    for (int valor : Comando()) {
        fim = std::to_chars(fim, texto + sizeof(texto), valor).ptr;
        *fim++ = '|';
    }
    return QString::fromLatin1(texto, fim - texto);
}

bool TLigacao::LeiaComando(const QString& texto, TResultIArray& valores, QString* erro) {
    const auto falhe = [erro](const QString& motivo) {
        if (erro) *erro = QStringLiteral("Estado da ligação inválido: %1").arg(motivo);
        return false;
    };
    // Values are collected here and copied out only at the end, so a refused text leaves the
    // caller's array unchanged.
    TResultIArray lidos{};
    size_t n = 0;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        const qsizetype fim = texto.indexOf(QLatin1Char('|'), inicio);
        if (fim < 0) return falhe(QStringLiteral("o último número não termina em \"|\""));
        // Tested before the number is stored, so a 37th entry is refused rather than written past
        // the array.
        if (n == lidos.size()) return falhe(QStringLiteral("mais de %1 números").arg(lidos.size()));
        const QStringView numero = QStringView(texto).mid(inicio, fim - inicio);
        // Plain decimal only: an optional minus sign and digits, no blanks, no plus sign.
        const qsizetype digitos = numero.startsWith(u'-') ? 1 : 0;
        // Requires at least one digit, which refuses both an empty entry and a lone minus sign.
        bool valido = numero.size() > digitos;
        for (qsizetype i = digitos; valido && i < numero.size(); ++i)
            valido = numero[i] >= u'0' && numero[i] <= u'9';
        bool ok = false;
        // The digit check does not limit the size; the conversion itself reports a value such as
        // 2147483648, which does not fit.
        const int valor = valido ? numero.toInt(&ok) : 0;
        if (!valido || !ok)
            return falhe(
                QStringLiteral("\"%1\" não é um número inteiro (posição %2)").arg(numero.toString()).arg(n));
        lidos[n++] = valor;
        inicio = fim + 1;
    }
    // Catches short texts, including an empty one, for which the loop never runs.
    if (n != lidos.size())
        return falhe(QStringLiteral("esperados %1 números, encontrados %2").arg(lidos.size()).arg(n));
    valores = lidos;
    return true;
}

// Every check comes before the first write to the link, so a refused state leaves it as it was.
// Keep new checks above the assignments.
bool TLigacao::RestaureComando(const TResultIArray& v, QString* erro) {
    const auto falhe = [erro](const QString& motivo) {
        if (erro) *erro = QStringLiteral("Estado da ligação inválido: %1").arg(motivo);
        return false;
    };
    if (!FDonoObjetos) return falhe(QStringLiteral("ligação sem modelo"));
    for (int i : {0, 3, 4, 5, 8, 9, 10, 33, 34, 35}) {
        if (!Booleano(v[static_cast<size_t>(i)]))
            return falhe(
                QStringLiteral("o valor %1 na posição %2 deveria ser 0 ou 1").arg(v[size_t(i)]).arg(i));
    }
    // Side 0 is allowed because a link stored before its first routing carries it.
    for (int i : {31, 32}) {
        if (v[size_t(i)] < 0 || v[size_t(i)] > 4)
            return falhe(QStringLiteral("o lado %1 na posição %2 não existe").arg(v[size_t(i)]).arg(i));
    }
    if (v[6] < 1 || v[6] > LimiteLargura)
        return falhe(QStringLiteral("espessura de linha %1 fora de 1..%2").arg(v[6]).arg(LimiteLargura));
    // Covers the three lines' ends at 11 to 22 and the four route points at 23 to 30.
    for (int i = 11; i <= 30; ++i) {
        if (v[size_t(i)] < -LimiteCoordenada || v[size_t(i)] > LimiteCoordenada)
            return falhe(
                QStringLiteral("coordenada %1 na posição %2 fora dos limites").arg(v[size_t(i)]).arg(i));
    }
    TBase* e1 = FDonoObjetos->FindByID(v[1]);
    TBase* e2 = FDonoObjetos->FindByID(v[2]);
    if (!e1 || !e2) return falhe(QStringLiteral("o objeto %1 não existe no modelo").arg(!e1 ? v[1] : v[2]));
    if (e1 == e2) return falhe(QStringLiteral("as duas pontas são o mesmo objeto (%1)").arg(v[1]));
    if (dynamic_cast<TCardinalidade*>(e1) || dynamic_cast<TCardinalidade*>(e2))
        return falhe(QStringLiteral("uma ponta é um rótulo de cardinalidade"));
    if (v[7] != v[1] && v[7] != v[2])
        return falhe(QStringLiteral("a ponta %1 não é uma das extremidades").arg(v[7]));

    FE1 = e1;
    FE2 = e2;
    Ponta = v[7] == v[1] ? e1 : e2;
    Pai = Ponta == e1 ? e2 : e1;
    for (TBase* fim : {Pai, Ponta}) {
        // The membership test lets a state be restored into a link its ends already list, without
        // a second entry.
        if (!fim->FLigacoes.contains(this)) fim->FLigacoes.append(this);
    }
    FBaseInicial = FE1;
    FBaseFinal = FE2;
    SetAtualizando(false);
    FOrientacao = v[0];
    // Written directly rather than through its setter, which could create or move a label and
    // would mark the model as changed.
    FMostraCardinalidade = v[3] == 1;
    TLinha* linhas[] = {FLinhaA, FLinhaB, FLinhaMeio};
    for (int i = 0; i < 3; ++i) {
        TLinha* l = linhas[i];
        if (!l) continue;
        // Each line takes four positions, so the three lines start at 11, 15 and 19, as written by
        // Comando.
        const size_t base = size_t(11 + 4 * i);
        l->FisWeak = v[4] == 1;
        l->SetMovimentavel(v[5] == 1);
        l->FLargura = v[6];
        l->SetInicio(QPoint(v[base], v[base + 1]));
        l->SetFim(QPoint(v[base + 2], v[base + 3]));
    }
    FPontoInicial1 = QPoint(v[23], v[24]);
    FPontoInicial2 = QPoint(v[25], v[26]);
    FPontoFinal1 = QPoint(v[27], v[28]);
    FPontoFinal2 = QPoint(v[29], v[30]);
    FPontoInicial = v[31];
    FPontoFinal = v[32];
    for (int i = 0; i < 3; ++i) {
        // Visibility is restored from the stored values instead of being derived, since no routing
        // runs here to choose the lines.
        if (linhas[i]) linhas[i]->SetVisible(v[size_t(33 + i)] == 1);
    }
    for (int i = 0; i < 3; ++i) {
        if (linhas[i]) linhas[i]->SetOrientacao(v[size_t(8 + i)]);
    }
    return true;
}
