/*
 * Keeps each diagram object's bounds, docking points, links, attributes and selection handles in
 * step with one another. SetBounds is the centre of it: it stores the box, recomputes the docking
 * points, lets Mover shift attached objects and post a notice, reroutes the links and then has
 * them spread along the sides. FAtualizando cuts that chain short, so code that changes several
 * things raises the flag, makes its changes and puts the old value back. Links appear in the lists
 * of both ends, which is why destruction must take them out of each list. Seldom used state sits
 * in FRaro, allocated on first need.
 */
#include "diagram/base.h"

#include "diagram/atributo.h"
#include "diagram/att.h"
#include "diagram/cardinalidade.h"
#include "diagram/dono.h"
#include "diagram/ligacao.h"
#include "diagram/origem.h"
#include "diagram/relacao.h"
#include "shell/uAux.h"

#include <QPainter>
#include <algorithm>
#include <utility>

TBase::TBase(TDonoDosObjetos* modelo, TControle* dono)
    : TControle(modelo, dono), FDonoObjetos(modelo), FModelo(modelo ? modelo->Modelo() : nullptr) {
    // Creation runs with the updating flag set: nothing below has side effects.
    SetBounds(Left(), Top(), 102, 66);
    // FAtualizando starts as true, so the SetBounds above stored the box and docking points
    // without posting a notice or touching links.
    SetCursor(Qt::PointingHandCursor);
    if (FDonoObjetos) {
        FDonoObjetos->RegistreObjeto(this);
        FOID = FDonoObjetos->getNextId();
        // Identifier 0 stands for "none" in the index: creation goes from 0 to FOID and the
        // destructor goes from FOID back to 0. Without a model, FOID simply stays 0.
        FDonoObjetos->IndexeOID(this, 0, FOID);
        FDonoObjetos->SetMudou(true);
    }
    // From here on every SetBounds runs the full re-layout.
    FAtualizando = false;
}

TBase::~TBase() {
    ++FDestruicoes;
    // Set before anything else so that AdjustSize does nothing for this object and Mover posts no
    // more notices about it.
    Destruindo = true;
    const bool ativo = FDonoObjetos && !FDonoObjetos->EmDestruicao() && !FDonoObjetos->staLoading();
    if (ativo) {
        FDonoObjetos->SetMudou(true);
        // A virtual call made from a destructor reaches TBase's own version, because the derived
        // part is already gone; a subclass override does not run here.
        DesligueTudo();
    } else if (FDonoObjetos && !FDonoObjetos->EmDestruicao()) {
        // Going away while the model is being read: no re-layout, but no link that outlives this object may
        // keep pointing at it (the links it owns leave the other end's list as they are destroyed below).
        if (!FLigacoesDono) {
            for (TLigacao* ligacao : std::as_const(FLigacoes))
                ligacao->EsquecaExtremo(this);
        }
    }
    // Attributes die with their owner.
    const QList<TBase*> atributos = FAtributos;
    // The list is copied and emptied first, so nothing that runs during the deletes can change the
    // list being walked.
    FAtributos.clear();
    if (ativo) {
        for (TBase* atributo : atributos)
            delete atributo;
    }
    // After DesligueTudo the list is already empty, so this finds links to delete only when the
    // model is being read or destroyed, or when there is no model.
    if (FLigacoesDono) {
        const QList<TLigacao*> ligacoes = FLigacoes;
        FLigacoes.clear();
        qDeleteAll(ligacoes);
    }
    FLigacoes.clear();
    if (FRaro) {
        FRaro->Anexos.clear();
        FRaro->AOcultos.reset();
    }
    if (FDonoObjetos) {
        FDonoObjetos->IndexeOID(this, FOID, 0);
        FDonoObjetos->DesregistreObjeto(this);
    }
}

TBase::TRaro::TRaro() = default;
TBase::TRaro::~TRaro() = default;

// Callable from const methods because FRaro is mutable. Getters test FRaro themselves instead of
// calling this, so reading a value that was never set allocates nothing.
TBase::TRaro& TBase::Raro() const {
    if (!FRaro) FRaro = std::make_unique<TRaro>();
    return *FRaro;
}

const QString& TBase::TextoVazio() {
    static const QString vazio;
    return vazio;
}

const QList<TBase*>& TBase::ListaVazia() {
    static const QList<TBase*> vazia;
    return vazia;
}

// May allocate twice, first the rare block and then the set. The set stays owned by FRaro, so
// callers must not delete it. Code that only reads should use Ocultos.
TConjPAtt* TBase::AOcultos() const {
    TRaro& raro = Raro();
    if (!raro.AOcultos) raro.AOcultos = std::make_unique<TConjPAtt>();
    return raro.AOcultos.get();
}

const TConjPAtt& TBase::Ocultos() const {
    static const TConjPAtt nenhum;
    return FRaro && FRaro->AOcultos ? *FRaro->AOcultos : nenhum;
}

// With no rare block there is no handler to clear, so an empty function is stored only when the
// block already exists.
void TBase::SetOnMoved(std::function<void(TBase*)> f) {
    if (f || FRaro) Raro().OnMoved = std::move(f);
}

// A handler replaces the default spreading instead of adding to it, and it runs even for an object
// without a model.
void TBase::AviseMovido() {
    if (FRaro && FRaro->OnMoved)
        FRaro->OnMoved(this);
    else if (FDonoObjetos)
        OrganizeLigacoes();
}

bool TBase::ModeloAtivo() const {
    return FDonoObjetos && !FDonoObjetos->ModeloCarregando();
}

void TBase::MarqueMudou() {
    if (FDonoObjetos) FDonoObjetos->SetMudou(true);
}

void TBase::SetColor(const QColor& c) {
    // The comparison has to come before the call below, which replaces the colour it is compared
    // with.
    if (c != Color()) MarqueMudou();
    TControle::SetColor(c);
}

void TBase::SetOID(int v) {
    if (v == FOID) return;
    // The index needs the old and the new identifier, so it is told while FOID still holds the old
    // one.
    if (FDonoObjetos) FDonoObjetos->IndexeOID(this, FOID, v);
    FOID = v;
}

void TBase::SetObservacoes(const QString& v) {
    // An object without a rare block reads as empty text, so setting empty text returns here and
    // never allocates the block. The two setters below rely on the same test.
    if (v == Observacoes()) return;
    Raro().Observacoes = v;
    MarqueMudou();
}

void TBase::SetDicionario(const QString& v) {
    if (v == Dicionario()) return;
    Raro().Dicionario = v;
    MarqueMudou();
}

void TBase::SetFuturo(const QString& v) {
    if (v == Futuro()) return;
    Raro().Futuro = v;
    MarqueMudou();
}

void TBase::SetFont(const QFont& fonte) {
    FCanvas.SetFont(fonte);
    Repaint();
}

void TBase::SetFontColor(const QColor& c) {
    FCanvas.FontColor = c;
    MarqueMudou();
    Repaint();
}

// Combines one bit per style: bold and underlined gives 1 | 4 = 5, and a plain font gives 0.
TFontStyles TBase::FontStyles() const {
    const QFont& f = FCanvas.Font();
    TFontStyles s = 0;
    if (f.bold()) s |= fsBold;
    if (f.italic()) s |= fsItalic;
    if (f.underline()) s |= fsUnderline;
    if (f.strikeOut()) s |= fsStrikeOut;
    return s;
}

void TBase::SetFontStyles(TFontStyles s) {
    // Starting from the current font keeps its family and size. Each style is written both ways,
    // so a bit missing from s turns that style off.
    QFont f = FCanvas.Font();
    f.setBold(s & fsBold);
    f.setItalic(s & fsItalic);
    f.setUnderline(s & fsUnderline);
    f.setStrikeOut(s & fsStrikeOut);
    FCanvas.SetFont(f);
    MarqueMudou();
    Repaint();
}

// ---------------------------------------------------------------------------------------------- slots

void TBase::TroqueNome(const QString& texto) {
    // Must run before the assignment, since the index is given the old name together with the new
    // one.
    if (FDonoObjetos) FDonoObjetos->IndexeNome(FNome, texto);
    FNome = texto;
}

void TBase::SetNome(const QString& texto) {
    TroqueNome(texto);
    MarqueMudou();
    Repaint();
}

// Makes all four handles together, so a test of Pontos[1] answers for the whole set. Slot 0 stays
// unused.
void TBase::CriePontos() {
    std::array<TPonto*, 5>& pontos = Raro().Pontos;
    if (pontos[1]) return;
    for (int n = 1; n <= 4; ++n) {
        pontos[n] = new TPonto(this);
        // RecuoDosPontos is virtual. Handles made in the TBase constructor would get the base
        // inset of 3 even for a subclass that overrides it; made on demand, they get the right
        // one.
        pontos[n]->SetRecuo(RecuoDosPontos());
    }
}

TPonto* TBase::Ponto(int n) {
    // Any number outside 1..4 gives null. A valid one creates the handles if needed, so asking has
    // a side effect; TemPontos only looks.
    if (n < 1 || n > 4) return nullptr;
    CriePontos();
    return FRaro->Pontos[n];
}

void TBase::SetSelecionado(bool v) {
    if (v == FSelecionado) return;
    FSelecionado = v;
    // Handles never made are hidden ones: they are made when first shown.
    if (!v && !TemPontos()) return;
    CriePontos();
    for (int n = 1; n <= 4; ++n) {
        TPonto* p = FRaro->Pontos[n];
        // The flag holds back any re-layout of this object while its handles change. The saved
        // value is restored, not false, so a caller already inside an update stays in it.
        const bool salvo = FAtualizando;
        FAtualizando = true;
        // Handles of a hidden object stay hidden even when it is selected.
        p->SetVisible(FSelecionado && Visible());
        p->SetPosicao(n);
        p->BringToFront();
        FAtualizando = salvo;
    }
}

void TBase::PosicionePontos() {
    // Handles not made yet are placed when they are made and shown.
    if (FNula || !TemPontos()) return;
    for (int n = 1; n <= 4; ++n)
        FRaro->Pontos[n]->SetPosicao(n);
}

void TBase::SetAtualizando(bool v) {
    FAtualizando = v;
}

void TBase::DesligueTudo() {
    // Flagged first so that the AdjustSize at the end of the loop below skips this object's own
    // attributes instead of laying them out again.
    for (TBase* atributo : std::as_const(FAtributos))
        atributo->Destruindo = true;
    // Rereads the list on every turn instead of iterating over it, because deleting a link can
    // change it.
    while (!FLigacoes.isEmpty()) {
        TLigacao* ligacao = FLigacoes.last();
        TBase* e1 = ligacao->E1();
        TBase* e2 = ligacao->E2();
        // Record the far end before the link goes, and always take the link out of this object's own list,
        // even when neither end claims to be this object.
        TBase* outra = e1 == this ? e2 : e1;
        // Removing the entry here guarantees that the loop ends, whatever the link's two ends say.
        FLigacoes.removeLast();
        for (TBase* fim : {e1, e2}) {
            if (fim && fim != this) fim->FLigacoes.removeAll(ligacao);
        }
        FLigacoes.removeAll(ligacao);
        delete ligacao;
        // The far end lays itself out again now that the link is gone. This has to follow the
        // delete, or it would still count that link.
        if (outra && outra != this && !outra->Destruindo) outra->AdjustSize();
    }
}

// The base rule allows one link per pair of objects: it refuses as soon as BasePertence(outro)
// holds for an existing link, the same test GetLigacao uses to find one.
bool TBase::PodeLigar(TBase* outro) {
    for (TLigacao* ligacao : std::as_const(FLigacoes)) {
        if (ligacao->BasePertence(outro)) return false;
    }
    return true;
}

void TBase::ReativeLigacoes() {
    // Geometry and sides only: the lines move once, when the links are spread (OrganizeLigacoes).
    for (TLigacao* ligacao : std::as_const(FLigacoes)) {
        // Remembers the earlier value so that a suspension begun by an outer caller is still in
        // force afterwards.
        const bool suspenso = std::exchange(ligacao->FSuspendLineMove, true);
        ligacao->Ative();
        ligacao->FSuspendLineMove = suspenso;
    }
}

void TBase::AjusteAosPontos() {
    TPonto* p1 = Ponto(1);
    TPonto* p3 = Ponto(3);
    // Handles 1 and 3 are opposite corners, and the 3 makes up for the inset of handle 3. With
    // handles 5 wide at Left 100 and 194, the width is 194 + 5 + 3 - 100 = 102.
    const int largura = p3->Left() + p1->Width() + 3 - p1->Left();
    const int altura = p3->Top() + p1->Height() + 3 - p1->Top();
    // A box under 10 in either direction is refused: the bounds stay as they were and the handles
    // go back to its corners.
    if (largura < 10 || altura < 10)
        PosicionePontos();
    else
        SetBounds(p1->Left(), p1->Top(), largura, altura);
    Reenquadre();
}

void TBase::Mover(int dLeft, int dTop, int dWidth, int dHeight) {
    if (FDonoObjetos) {
        // Attached objects follow the move, except those in the multiple selection or, while there
        // is such a selection, those marked as selected.
        const bool multSelecao = !FDonoObjetos->MultSelecao().isEmpty();
        const QList<TBase*> anexos = Anexos();
        for (TBase* anexo : anexos) {
            if (FDonoObjetos->MultSelecao().contains(anexo)) continue;
            if (anexo->Selecionado() && multSelecao) continue;
            anexo->SetSelecionado(false);
            const bool salvo = anexo->Atualizando();
            // While updating, SetBounds only stores the box, so the shift does not pass on to the
            // attached object's own attachments, and two objects attached to each other cannot
            // recurse. Its links are therefore rerouted explicitly afterwards.
            anexo->SetAtualizando(true);
            // Deltas are old minus new, so subtracting them repeats the move: going from Left 100
            // to 130 gives dLeft = -30, and an attached object at 200 lands on 230. Positions stop
            // at 0 and sizes are kept.
            anexo->SetBounds(std::max(anexo->Left() - dLeft, 0), std::max(anexo->Top() - dTop, 0),
                             anexo->Width(), anexo->Height());
            anexo->ReativeLigacoes();
            anexo->OrganizeLigacoes();
            anexo->SetAtualizando(salvo);
        }
    }
    FMovido = TMovido{dLeft, dTop, dWidth, dHeight};
    // The notice carries its own deltas: a later move of the same object must not change what this one does.
    if (!FNula && !Destruindo && FDonoObjetos)
        FDonoObjetos->Poste(qx::MSG_BASE_MOVIDA, this, 0, {dLeft, dTop, dWidth, dHeight});
}

// Sides are numbered 1 left, 2 top, 3 right, 4 bottom, each docking at its middle. A box at (10,
// 20) measuring 102 by 66 gives (10, 53), (61, 20), (112, 53) and (61, 86).
void TBase::CalculeEncaixes() {
    const int l = Left();
    const int t = Top();
    const int w = Width();
    const int h = Height();
    Encaixe[1] = QPoint(l, t + h / 2);
    Encaixe[2] = QPoint(l + w / 2, t);
    Encaixe[3] = QPoint(l + w, t + h / 2);
    Encaixe[4] = QPoint(l + w / 2, t + h);
}

TBase* TBase::AjusteEncaixes(TLigacao*) {
    return this;
}

void TBase::AviseClique() {
    if (FDonoObjetos) FDonoObjetos->Poste(qx::MSG_CLIQUE_BASE, this, 0);
}

void TBase::AviseMouseMove() {
    if (FDonoObjetos && FDonoObjetos->onBaseMouseMove) FDonoObjetos->onBaseMouseMove(this);
}

void TBase::MouseSobreLigacao(bool) {}

void TBase::SelecionarAtributos() {
    // Each attribute adds itself to the selection; attributes arrive with their own kind.
    for (TBase* atributo : std::as_const(FAtributos))
        atributo->SelecionarAtributos();
}

void TBase::FonteChanged() {
    Repaint();
}

// Works in two passes: it counts the attributes on each side, then places each one from its link's
// docking point. Nested attributes follow only once their owners have their place.
void TBase::OrganizeAtributos() {
    // Attributes per side of this object, by the side their link docks on here.
    std::array<int, 5> restantes{};
    // The row step above and below the object is the tallest attribute's height, at least 16, so
    // that stacked attributes do not overlap.
    int m = 16;
    const QList<TBase*> atributos = FAtributos;
    for (TBase* atributo : atributos) {
        m = std::max(m, atributo->Height());
        if (atributo->Ligacoes().isEmpty()) continue;
        const int lado = atributo->Ligacoes().first()->MePonto(this);
        if (lado >= 1 && lado <= 4) ++restantes[lado];
    }
    const QList<TLigacao*> ligacoes = FLigacoes;
    for (TLigacao* ligacao : ligacoes) {
        // The loop walks a copy while SetBounds below can set off handlers and further layout, so
        // each link is looked up in the model before it is dereferenced.
        if (FDonoObjetos && !FDonoObjetos->Ligacoes().count(ligacao)) continue;
        // The attribute can be at either end of the link; the side and point read are those of the
        // opposite end, the one docked on this object.
        auto* atributo = dynamic_cast<TAtributo*>(ligacao->BaseInicial());
        int lado = ligacao->PontoFinal();
        QPoint p = ligacao->PontoFinal2();
        if (!atributo) {
            atributo = dynamic_cast<TAtributo*>(ligacao->BaseFinal());
            lado = ligacao->PontoInicial();
            p = ligacao->PontoInicial1();
        }
        // A link never routed onto a side of this object (a damaged file) leaves its attribute where it is.
        if (!atributo || lado < 1 || lado > 4) continue;
        atributo->DefinaOrientacao(lado == 1 ? 2 : 3);
        // Counts down, so the first attribute on the top or bottom goes farthest out. Three
        // attributes below with m = 20 start 70, 50 and 30 under the bottom edge.
        const int k = restantes[lado]--;
        const int w = atributo->Width();
        const int h = atributo->Height();
        switch (lado) {
        case 1:
            // Leaves a gap of 35 between the two boxes and centres the attribute on the docking
            // point's height.
            atributo->SetBounds(Left() - w - 35, p.y() - h / 2, w, h);
            break;
        case 3:
            atributo->SetBounds(Left() + Width() + 35, p.y() - h / 2, w, h);
            break;
        case 2:
            atributo->SetBounds(p.x(), Top() - k * m - 10, w, h);
            break;
        default:
            atributo->SetBounds(p.x(), Top() + Height() + k * m + 10, w, h);
            break;
        }
        atributo->Reenquadre();
    }
    for (TBase* atributo : atributos)
        atributo->OrganizeAtributos();
    // Laid out once more where it ends, with its links.
    if (!FAtributos.isEmpty()) FAtributos.last()->SetLeft(FAtributos.last()->Left());
}

TAtributo* TBase::NovoAtributo(const QString& nome) {
    MarqueMudou();
    auto* atributo = new TAtributo(FDonoObjetos, this);
    // Held as updating while it gets its name and size, so that only the SetBounds at the end does
    // a full layout, with the final size.
    atributo->SetAtualizando(true);
    atributo->SetNome(nome);
    atributo->SetTamAuto(true);
    atributo->SetAtualizando(false);
    atributo->SetBounds(Left() + Width() + 50, Top() + Height() / 2 - atributo->Height() / 2,
                        atributo->Width(), atributo->Height());
    return atributo;
}

bool TBase::Load() {
    QString erro;
    // An object with no hidden attributes counts as loaded, and the test does not create the set.
    // Only a failed load reaches the model as an error.
    if (!FRaro || !FRaro->AOcultos || FRaro->AOcultos->Load(&erro)) return true;
    if (FDonoObjetos) FDonoObjetos->Erro(this, erro, 0);
    return false;
}

// ------------------------------------------------------------------------------------ link spreading

bool TBase::LigacaoAntes(int lado, const TLigacao* a, const TLigacao* b) const {
    // The other end of a link is the one not marked as the object being arranged.
    const auto outra = [](const TLigacao* l) -> const TBase* {
        if (!l->E1() || !l->E2()) return nullptr;
        // Depends on ArranjeLigacoes having set This on the object being arranged; outside that
        // sort the answer would be wrong.
        return l->E1()->This ? l->E2() : l->E1();
    };
    const TBase* o1 = outra(a);
    const TBase* o2 = outra(b);
    // A link lacking an end compares as equal to the others.
    if (!o1 || !o2) return false;
    const auto regra = [this, lado](const TBase* p1, const TBase* p2) {
        // Left and right sides run from top to bottom. Objects above this one come first, the rest
        // go by Top. Among those above, side 1 takes the larger Left first: of two at Left 40 and
        // 150, the one at 150 gets the topmost docking point. Side 3 mirrors this.
        if (lado == 1 || lado == 3) {
            const bool acima1 = p1->Top() < Top();
            const bool acima2 = p2->Top() < Top();
            if (!acima1 && !acima2) return p1->Top() < p2->Top();
            if (acima1 != acima2) return acima1;
            if (p1->Left() != p2->Left())
                return lado == 1 ? p1->Left() > p2->Left() : p1->Left() < p2->Left();
            return lado == 1 ? p1->Top() > p2->Top() : p1->Top() < p2->Top();
        }
        // Top and bottom sides use the same scheme with the axes swapped: objects to the left come
        // first, the rest go by Left.
        const bool esquerda1 = p1->Left() < Left();
        const bool esquerda2 = p2->Left() < Left();
        if (!esquerda1 && !esquerda2) return p1->Left() < p2->Left();
        if (esquerda1 != esquerda2) return esquerda1;
        if (p1->Top() != p2->Top()) return lado == 4 ? p1->Top() < p2->Top() : p1->Top() > p2->Top();
        return lado == 4 ? p1->Left() > p2->Left() : p1->Left() < p2->Left();
    };
    // The rule is tried both ways round; only when neither object comes first do the identifiers
    // below decide.
    if (regra(o1, o2)) return true;
    if (regra(o2, o1)) return false;
    // Equal by the positions: the identifiers both files keep decide, not the order the links happen to
    // be listed in, so that a model read again spreads them the same way.
    if (o1->OID() != o2->OID()) return o1->OID() < o2->OID();
    // Reached when both links lead to the same object, or to objects with equal identifiers. The
    // label's identifier settles it, with 0 for a link without a label.
    const int r1 = a->Card() ? a->Card()->OID() : 0;
    const int r2 = b->Card() ? b->Card()->OID() : 0;
    return r1 < r2;
}

void TBase::OrganizeLigacoes() {
    if (dynamic_cast<TCardinalidade*>(this)) return;
    // The object's own links, in the order the model created them.
    QList<TLigacao*> ligacoes = FLigacoes;
    // A self-relationship's two links end on the same entity: one arrangement serves both.
    const TLigacao* pulada = dynamic_cast<TAutoRelacao*>(this) && ligacoes.size() > 1 ? ligacoes[1] : nullptr;
    // Sorts the copy only. The link to skip was picked above by its place in FLigacoes, so that
    // choice has to stay ahead of this sort.
    std::stable_sort(ligacoes.begin(), ligacoes.end(),
                     [](const TLigacao* a, const TLigacao* b) { return a->Serie() < b->Serie(); });
    for (TLigacao* ligacao : std::as_const(ligacoes)) {
        if (ligacao == pulada || (FDonoObjetos && !FDonoObjetos->Ligacoes().count(ligacao))) continue;
        TBase* outra = ligacao->E1() == this ? ligacao->E2() : ligacao->E1();
        if (outra && outra->EspalhaLigacoes()) outra->ArranjeLigacoes();
    }
    // The object's own sides come last, after the far ends have been arranged.
    if (EspalhaLigacoes() && !FLigacoes.isEmpty()) ArranjeLigacoes();
}

void TBase::ArranjeLigacoes() {
    for (int lado = 1; lado <= 4; ++lado) {
        QList<TLigacao*> doLado;
        for (TLigacao* ligacao : std::as_const(FLigacoes)) {
            if (ligacao->MePonto(this) == lado) doLado.append(ligacao);
        }
        const int n = static_cast<int>(doLado.size());
        // A lone link keeps the docking point in the middle of the side, so it needs routing but
        // no spreading.
        if (n < 2) {
            for (TLigacao* ligacao : std::as_const(doLado))
                ligacao->Ative();
            continue;
        }
        // Tells LigacaoAntes which end of each link is this object. It is up only during the sort,
        // as two objects marked at once would confuse that test.
        This = true;
        const auto antes = [this, lado](const TLigacao* a, const TLigacao* b) {
            return LigacaoAntes(lado, a, b);
        };
        // Reorders FLigacoes itself, links on other sides included, and the new order remains
        // afterwards. The loop below picks out the ones on this side.
        std::stable_sort(FLigacoes.begin(), FLigacoes.end(), antes);
        This = false;
        const bool vertical = lado == 1 || lado == 3;
        // n links split the side into n + 1 gaps: two links on a height of 66 give d = 22 and dock
        // at Top + 22 and Top + 44.
        const int d = (vertical ? Height() : Width()) / (n + 1);
        LastTamanhoOrigem = QPoint(d, lado);
        const QList<TLigacao*> ordenadas = FLigacoes;
        int k = 0;
        for (TLigacao* ligacao : ordenadas) {
            if (ligacao->MePonto(this) != lado) continue;
            ++k;
            // The docking point is shifted only while this link is routed, then restored, so that
            // later readers get the middle of the side again.
            const QPoint salvo = Encaixe[lado];
            if (vertical)
                Encaixe[lado].setY(Top() + k * d);
            else
                Encaixe[lado].setX(Left() + k * d);
            ligacao->Ative();
            Encaixe[lado] = salvo;
        }
        LastTamanhoOrigem = QPoint();
    }
}

// ------------------------------------------------------------------------------------------- geometry

void TBase::SetBounds(int left, int top, int width, int height) {
    MarqueMudou();
    // A null object keeps its box and docking points current but moves nothing else.
    if (FNula) {
        TControle::SetBounds(left, top, width, height);
        CalculeEncaixes();
        return;
    }
    int dLeft = 0, dTop = 0, dWidth = 0, dHeight = 0;
    QList<TLigacao*> ligacoes;
    if (!FAtualizando) {
        // Taken before the new box is stored, since they need the old values.
        dLeft = Left() - left;
        dTop = Top() - top;
        dWidth = Width() - width;
        dHeight = Height() - height;
        ligacoes = FLigacoes;
        // The links are held as updating through the whole move and released at the end.
        for (TLigacao* ligacao : std::as_const(ligacoes))
            ligacao->SetAtualizando(true);
    }
    TControle::SetBounds(left, top, width, height);
    CalculeEncaixes();
    // During an update the work stops here; whoever raised the flag is responsible for the links.
    if (FAtualizando) return;
    const quint64 eu = Handle();
    Mover(dLeft, dTop, dWidth, dHeight);
    ReativeLigacoes();
    AviseMovido();
    if (FDonoObjetos && !FDonoObjetos->Vivo(eu)) return;
    // Goes through the current list, not the copy made above, because links may have been removed
    // during the re-layout.
    for (TLigacao* ligacao : std::as_const(FLigacoes))
        ligacao->SetAtualizando(false);
}

void TBase::AdjustSize() {
    if (Destruindo || (FDonoObjetos && FDonoObjetos->DisableSelecao())) return;
    // Setting the same box gives zero deltas but still runs the whole re-layout, which is the
    // purpose of the call.
    SetBounds(Left(), Top(), Width(), Height());
}

void TBase::Reenquadre() {
    if (!FDonoObjetos) return;
    int left = std::max(Left(), 0);
    int top = std::max(Top(), 0);
    // An object 102 wide at Left 950 in a model 1000 wide is brought back to 898.
    if (Left() + Width() > FDonoObjetos->Width()) left = FDonoObjetos->Width() - Width();
    if (Top() + Height() > FDonoObjetos->Height()) top = FDonoObjetos->Height() - Height();
    if (left == Left() && top == Top()) return;
    const bool salvo = FAtualizando;
    // The box is stored without a re-layout, leaving the links behind for the moment; Reenquadrou
    // records this so that MouseUp can catch up.
    FAtualizando = true;
    SetBounds(left, top, Width(), Height());
    FAtualizando = salvo;
    PosicionePontos();
    Reenquadrou = true;
}

// Returns the position of the new attachment, or -1 for null or an object already attached. The
// list does not own its objects.
int TBase::Anexar(TBase* objeto) {
    if (!objeto || Anexos().contains(objeto)) return -1;
    QList<TBase*>& anexos = Raro().Anexos;
    anexos.append(objeto);
    MarqueMudou();
    return static_cast<int>(anexos.size()) - 1;
}

int TBase::DesAnexar(TBase* objeto) {
    const int indice = static_cast<int>(Anexos().indexOf(objeto));
    // A position of 0 or more proves that FRaro exists, because without it the list searched is
    // the shared empty one.
    if (indice >= 0) FRaro->Anexos.removeAt(indice);
    MarqueMudou();
    return indice;
}

TLigacao* TBase::GetLigacao(TBase* outro) const {
    // Null and the object itself never count as a far end.
    if (!outro || outro == this) return nullptr;
    for (TLigacao* ligacao : FLigacoes) {
        if (ligacao->BasePertence(outro)) return ligacao;
    }
    return nullptr;
}

QString TBase::AtributosOcultosToTexto() const {
    QString texto;
    for (const TAtributoOculto* oculto : Ocultos().AtributosOcultos()) {
        // Each entry begins with its own separator, so the heading can be put in front afterwards,
        // and an empty set gives empty text. A simple attribute reads "Atributos Ocultos\r+
        // codigo:int"; a composite one has "*" in place of "+".
        texto += QLatin1Char('\r');
        texto += oculto->Composto() ? QStringLiteral("* ") : QStringLiteral("+ ");
        texto += oculto->Nome();
        if (oculto->Multivalorado()) texto += QLatin1Char(' ') + oculto->CardStr();
        texto += QLatin1Char(':') + oculto->Tipo();
    }
    if (!texto.isEmpty()) texto.prepend(QStringLiteral("Atributos Ocultos"));
    return texto;
}

QString TBase::Get_AOcultos() const {
    return Ocultos().Get_AOcultos();
}

void TBase::Set_AOcultos(const QString& texto) {
    // A set never made holds no text: an empty one needs none.
    if (texto.isEmpty() && !(FRaro && FRaro->AOcultos)) return;
    AOcultos()->Set_AOcultos(texto);
}

// ---------------------------------------------------------------------------------------------- mouse

void TBase::MouseDown(const TEventoMouse& e) {
    if (FNula || !FDonoObjetos) return;
    // With Ctrl or Shift the press only toggles the selection and never starts a drag.
    if (e.Ctrl() || e.Shift()) {
        FDonoObjetos->AlterneSelecao(this);
        return;
    }
    if (e.Botao == Qt::LeftButton) {
        isMouseDown = true;
        Raro().Down = e.Pos;
    }
    if (FDonoObjetos->Selecionado() != this && !FDonoObjetos->MultSelecao().contains(this)) {
        FDonoObjetos->SetSelecionado(this);
        FDonoObjetos->LimpeMultSelecao();
    }
    // Other buttons may select the object, but only the left one starts a drag and hides the
    // handles until MouseUp.
    if (!isMouseDown) return;
    SetSelecionado(false);
    FDonoObjetos->EveryHideShowSelection(nullptr, false);
}

void TBase::MouseMove(const TEventoMouse& e) {
    if (FNula) return;
    if (isMouseDown) {
        const QPoint down = Raro().Down;
        // Down stays fixed during the drag, which suits positions measured from the object's own
        // corner: pressed at x = 10 and now at 15, the object moves 5 to the right and the pointer
        // is back at 10 within it.
        if (e.Pos != down)
            SetBounds(Left() + e.Pos.x() - down.x(), Top() + e.Pos.y() - down.y(), Width(), Height());
        return;
    }
    AviseMouseMove();
}

void TBase::MouseUp(const TEventoMouse&) {
    if (FNula || !isMouseDown || !FDonoObjetos) return;
    isMouseDown = false;
    // Comes before the handles are shown, so that they are placed on the final box.
    Reenquadre();
    BringToFront();
    FDonoObjetos->EveryHideShowSelection(nullptr, true);
    // Takes effect because MouseDown cleared the selected flag; SetSelecionado ignores a value
    // that is already set.
    SetSelecionado(true);
    FDonoObjetos->EndOperation();
    // Runs the re-layout that Reenquadre held back when it pulled the object inside the model.
    if (Reenquadrou) {
        AdjustSize();
        Reenquadrou = false;
    }
}

void TBase::Click() {
    AviseClique();
}

// ------------------------------------------------------------------------------------------- painting

void TBase::Paint(QPainter&) {}

void TBase::PinteNome(TCanvas& canvas) {
    if (FAtualizando) return;
    const QString nome = qx::EncurteTexto(canvas, FNome, Width() - 2);
    // One line's height times the number of lines, so a name with line breaks is centred as a
    // block.
    const int altura = canvas.TextHeight(QStringLiteral("W")) * qx::ContaLinhas(nome);
    QRect r = ClientRect();
    r.setWidth(r.width() - 2);
    // Halfway between top and bottom, less half the text: a box 66 high starting at 0 with text 16
    // high starts it at (66 - 16) / 2 = 25.
    const int topo = (r.top() + (r.top() + r.height()) - altura) / 2;
    r.setTop(topo);
    r.setHeight(altura);
    canvas.Brush.Limpo = true;
    canvas.DrawText(r, nome, DT_CENTER | DT_EXPANDTABS | DT_NOCLIP);
}
