/*
 * Implements relationship diamonds, the links that dock on them and their direction arrow. Each
 * change of bounds rebuilds the diamond's polygon before the base class acts on the new size,
 * because docking points are fitted to that polygon, and afterwards the arrow is laid beside the
 * diamond again. A self-relationship adds a second docking step that spreads its two links along
 * one side, using the side it cached and the spread its entity announces. The destructors clear
 * the pointers that the related objects hold to them.
 */
#include "diagram/relacao.h"

#include "diagram/dono.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"

#include <QPainter>
#include <utility>

// ------------------------------------------------------------------------------------------ TBaseRelacao

TBaseRelacao::TBaseRelacao(TDonoDosObjetos* modelo, TControle* dono) : TBase(modelo, dono) {
    FLigacoesDono = true;
    // The earlier value is put back rather than simply cleared. Within this constructor SetBounds
    // resolves to this class's version, whatever the derived type.
    const bool salvo = std::exchange(FAtualizando, true);
    SetBounds(Left(), Top(), Width(), 51);
    FAtualizando = salvo;
}

void TBaseRelacao::SetNaoPinteNome(bool v) {
    if (v == FNaoPinteNome) return;
    FNaoPinteNome = v;
    Repaint();
}

int TBaseRelacao::SetaDirecao() const {
    return FDirecao ? FDirecao->Posicao() : 0;
}

void TBaseRelacao::SetSetaDirecao(int v) {
    if (v < 0 || v > 8) return;
    // Most relationships never show the arrow: it is made the first time it is asked to show.
    if (!FDirecao) {
        if (v == 0) return;
        FDirecao = new TSeta(this);
    }
    // Alinhe runs even for an unchanged position, which places the arrow afresh, but the change is
    // marked only when the position differs.
    const int antes = FDirecao->Posicao();
    FDirecao->Alinhe(v);
    if (v != antes) MarqueMudou();
}

bool TBaseRelacao::NoLosango(const QPoint& ponto) const {
    return FRegiao.containsPoint(ponto - BoundsRect().topLeft(), Qt::WindingFill);
}

void TBaseRelacao::SetBounds(int left, int top, int width, int height) {
    // The region first: the links routed by the change of bounds dock on it.
    FRegiao = QPolygon(
        {QPoint(0, height / 2), QPoint(width / 2, 0), QPoint(width, height / 2), QPoint(width / 2, height)});
    const quint64 eu = Handle();
    TBase::SetBounds(left, top, width, height);
    if (FDonoObjetos && !FDonoObjetos->Vivo(eu)) return;
    if (FDirecao) FDirecao->Realinhe();
}

bool TBaseRelacao::Relacione(TBase* entidade) {
    // Only objects that take link ends (entities, associative entities, tables); never itself.
    if (!entidade || entidade == this || !entidade->EspalhaLigacoes()) return false;
    // An associative entity holds a relationship inside itself; that inner one may not be linked
    // to its own holder.
    if (auto* assoss = dynamic_cast<TEntidadeAssoss*>(entidade); assoss && assoss->Relacao() == this)
        return false;
    // Asked before the new link enters either list, so an override that counts links sees just the
    // earlier ones.
    if (!PodeLigar(entidade)) return false;
    auto* ligacao = new TLigacao(FDonoObjetos);
    entidade->LigacoesLista().append(ligacao);
    const bool ok = ligacao->Generate(this, entidade);
    FLigacoes.append(ligacao);
    ligacao->SetMostraCardinalidade(true);
    ligacao->SetCardinalidade(TCodigoDeCardinalidade::ZeroN);
    return ok;
}

// Fits the dock of an attribute's link to the sloping edge. The point is moved off the vertex by
// the attribute's Desvio, then walked inward a pixel at a time until it meets the diamond. On a
// 100 by 51 diamond, a dock at (0, 25) with an offset of 10 starts from (0, 15) and stops near x
// 20. Other links keep the plain docks.
TBase* TBaseRelacao::AjusteEncaixes(TLigacao* ligacao) {
    CalculeEncaixes();
    if (FRegiao.isEmpty() || !ligacao || !ligacao->Pai ||
        ligacao->Pai->ClassName() != QLatin1String("TAtributo"))
        return this;
    const int lado = ligacao->MePonto(this);
    if (lado < 1 || lado > 4) return this;
    const int d = ligacao->Pai->Desvio();
    const int w = Width();
    const int h = Height();
    const QPoint origem(Left(), Top());
    QPoint p = Encaixe[lado] - origem;
    QPoint passo;
    // Sides are 1 left, 2 top, 3 right and 4 bottom; passo points from each into the diamond.
    switch (lado) {
    case 1:
        p.ry() -= d;
        passo = QPoint(1, 0);
        break;
    case 2:
        p.rx() += d;
        passo = QPoint(0, 1);
        break;
    case 3:
        p.ry() += d;
        passo = QPoint(-1, 0);
        break;
    default:
        p.rx() += d;
        passo = QPoint(0, -1);
        break;
    }
    const auto naCaixa = [w, h](const QPoint& q) {
        return q.x() >= 0 && q.x() <= w && q.y() >= 0 && q.y() <= h;
    };
    // Leaving the box also ends the walk, so it stops even when the row or column misses the
    // diamond.
    while (naCaixa(p) && !FRegiao.containsPoint(p, Qt::WindingFill))
        p += passo;
    Encaixe[lado] = p + origem;
    // An offset too large for the side falls back to the plain docks: with height 51, an offset of
    // 30 from y 25 gives -5, outside the box.
    if (!naCaixa(p)) CalculeEncaixes();
    return this;
}

void TBaseRelacao::ReativeLigacoes() {
    // Links to entities keep their lines still until the entity spreads its links; the others move now.
    const QList<TLigacao*> ligacoes = FLigacoes;
    for (TLigacao* ligacao : ligacoes) {
        const bool parada = ligacao->Ponta && ligacao->Ponta->EspalhaLigacoes();
        // A link that was already suspended stays so, and its earlier state is restored after
        // Ative.
        const bool suspenso = std::exchange(ligacao->FSuspendLineMove, parada || ligacao->FSuspendLineMove);
        ligacao->Ative();
        ligacao->FSuspendLineMove = suspenso;
    }
}

void TBaseRelacao::PinteLosango(TCanvas& canvas) {
    const int w = Width();
    const int h = Height();
    canvas.Pen.Style = Qt::SolidLine;
    canvas.Pen.Width = 1;
    canvas.Pen.ModoXor = false;
    canvas.Pen.Color = Qt::black;
    canvas.MoveTo(w / 2, 0);
    canvas.LineTo(w - 1, h / 2 - 1);
    canvas.LineTo(w / 2 - 1, h - 1);
    canvas.LineTo(0, h / 2);
    canvas.LineTo(w / 2, 0);
    // The black outline stops a pixel short at the right and bottom, which leaves room for this
    // grey edge as a shadow on the lower right.
    canvas.Pen.Color = QColor(179, 179, 179);
    canvas.MoveTo(w, h / 2);
    canvas.LineTo(w / 2, h);
    if (!FNaoPinteNome) PinteNome(canvas);
}

void TBaseRelacao::Paint(QPainter& painter) {
    if (FAtualizando) return;
    FCanvas.Begin(&painter);
    PinteLosango(FCanvas);
    FCanvas.End();
}

// ------------------------------------------------------------------------------------------- TMaxRelacao

void TMaxRelacao::GetEntidadtes(QList<TBase*>& lista) const {
    for (const TLigacao* ligacao : FLigacoes) {
        // A link without a Ponta is passed over too, since a dynamic_cast of null gives null.
        if (dynamic_cast<TBaseEntidade*>(ligacao->Ponta)) lista.append(ligacao->Ponta);
    }
}

int TMaxRelacao::QtdEntidadesLigadas() const {
    int n = 0;
    for (const TLigacao* ligacao : FLigacoes) {
        if (dynamic_cast<TEntidade*>(ligacao->Ponta)) ++n;
    }
    return n;
}

// ----------------------------------------------------------------------------------------- TChildRelacao

TChildRelacao::~TChildRelacao() {
    Destruindo = true;
    // The holder must not keep a pointer to a destroyed relationship. While everything is being
    // torn down the holder is not touched.
    if (FPai && FDonoObjetos && !FDonoObjetos->EmDestruicao()) FPai->FRelacao = nullptr;
    FPai = nullptr;
}

// ------------------------------------------------------------------------------------------ TAutoRelacao

TAutoRelacao::~TAutoRelacao() {
    Destruindo = true;
    if (!FDonoObjetos || FDonoObjetos->EmDestruicao()) return;
    // The entity at the Ponta of the first link (the same as Pai once placed) forgets its self-relationship.
    TBaseEntidade* entidade = FPai;
    if (!entidade && !FLigacoes.isEmpty()) entidade = dynamic_cast<TBaseEntidade*>(FLigacoes.first()->Ponta);
    // Cleared only if it still points here, so another self-relationship the entity may have taken
    // on is kept.
    if (entidade && entidade->FAutoRelacao == this) entidade->FAutoRelacao = nullptr;
    FPai = nullptr;
}

int TAutoRelacao::LadoDasLigacoes() const {
    return FLigacoes.isEmpty() ? 0 : FLigacoes.first()->MePonto(this);
}

// Draws nothing itself: it caches the docking side of the first link, which AjusteEncaixes later
// reads.
void TAutoRelacao::NeedPaint() {
    FMyPosi = LadoDasLigacoes();
}

bool TAutoRelacao::PodeLigar(TBase* outro) {
    int n = 0;
    for (const TLigacao* ligacao : std::as_const(FLigacoes)) {
        if (ligacao->BasePertence(outro)) ++n;
    }
    // One existing link still allows another, so a second tie to the same object passes and a
    // third is refused.
    return n <= 1;
}

void TAutoRelacao::ReativeLigacoes() {
    TBaseRelacao::ReativeLigacoes();
    // The side is known again before the entity spreads the two links, so they come out parallel at once.
    if (FLigacoes.size() >= 2) NeedPaint();
}

void TAutoRelacao::SetBounds(int left, int top, int width, int height) {
    const quint64 eu = Handle();
    TBaseRelacao::SetBounds(left, top, width, height);
    if (FDonoObjetos && !FDonoObjetos->Vivo(eu)) return;
    if (FLigacoes.size() >= 2) NeedPaint();
}

// Moves the docks of the first two links apart, one to each side of the axis, so that they run
// parallel. The entity's TamanhoOrigem carries the spread in x and the side being spread in y; a
// zero spread leaves the base class's docks. The result is written into Encaixe for the link at
// hand, so each link needs its own call.
TBase* TAutoRelacao::AjusteEncaixes(TLigacao* ligacao) {
    TBaseRelacao::AjusteEncaixes(ligacao);
    if (!ligacao || !ligacao->Ponta) return this;
    // Only while the entity spreads the links of one of its sides.
    const QPoint espalhando = ligacao->Ponta->TamanhoOrigem();
    int meio = espalhando.x() / 2;
    const int ladoEntidade = espalhando.y();
    if (meio == 0) return this;
    // Starts again from the plain docks, since the offsets below are added to them.
    CalculeEncaixes();
    const qsizetype indice = FLigacoes.indexOf(ligacao);
    if (FLigacoes.size() < 2 || indice < 0 || indice > 1) return this;
    if (FMyPosi < 1 || FMyPosi > 4) return this;
    const bool lateral = FMyPosi == 1 || FMyPosi == 3;
    // Keeps each dock within half the side: at height 51 a half spread of 40 becomes 25.
    if (lateral && Height() < 2 * meio) meio = Height() / 2;
    if (!lateral && Width() < 2 * meio) meio = Width() / 2;
    // Distance from the diamond's vertex to the point of its edge `meio` away from the axis: meio * q / p,
    // with p the half extent across the docking side and q the half extent along the axis.
    const int p = lateral ? Height() / 2 : Width() / 2;
    const int q = lateral ? Width() / 2 : Height() / 2;
    // On a 100 by 51 diamond docked at the left, 10 off the axis gives 10 * 50 / 25 = 20 pixels in
    // from the vertex. The test on p avoids dividing by zero on a diamond without extent.
    const int recuo = p > 0 ? meio * q / p : 0;
    // Of the first two links, the one that comes earlier in the entity's list goes on the negative side.
    TLigacao* primeira = FLigacoes[0];
    TLigacao* segunda = FLigacoes[1];
    const QList<TLigacao*>& daEntidade = ligacao->Ponta->Ligacoes();
    const qsizetype i1 = daEntidade.indexOf(primeira);
    const qsizetype i2 = daEntidade.indexOf(segunda);
    TLigacao* antes = (i2 >= 0 && (i1 < 0 || i2 < i1)) ? segunda : primeira;
    if (ligacao == antes) meio = -meio;
    int noLado = 0;
    for (const TLigacao* l : std::as_const(FLigacoes)) {
        if (l->MePonto(this) == FMyPosi) ++noLado;
    }
    // The links are spread only when two of them dock on the same side; otherwise the plain docks
    // stand.
    if (noLado < 2) return this;
    switch (FMyPosi) {
    case 1:
        // Here the links turn a corner between the entity's bottom and the diamond's left. The
        // earlier one takes the outer path, so the sign is swapped to make the lines nest instead
        // of crossing; the other cases do the same for their own corner.
        if (ladoEntidade == 4) meio = -meio;
        Encaixe[1].ry() += meio;
        Encaixe[1].setX(Left() + recuo);
        break;
    case 2:
        if (ladoEntidade == 3) meio = -meio;
        Encaixe[2].rx() += meio;
        Encaixe[2].setY(Top() + recuo);
        break;
    case 3:
        if (ladoEntidade == 2) meio = -meio;
        Encaixe[3].ry() += meio;
        Encaixe[3].setX(Left() + Width() - recuo);
        break;
    default:
        if (ladoEntidade == 1) meio = -meio;
        Encaixe[4].rx() += meio;
        Encaixe[4].setY(Top() + Height() - recuo);
        break;
    }
    return this;
}

// ------------------------------------------------------------------------------------------------- TSeta

TSeta::TSeta(TBaseRelacao* pai) : TOrigem(pai), FPai(pai) {
    SetVisible(false);
}

// Lays a strip of FLargura beside the diamond, 2 pixels clear of it: 1 and 2 left, 3 and 4 above,
// 5 and 6 right, 7 and 8 below. With the diamond at x 100 and a width of 9, the left strip starts
// at 89. Position 0 keeps the old bounds and just hides the arrow.
void TSeta::Alinhe(int posicao) {
    SendToBack();
    FPosicao = posicao;
    if (!FPai) return;
    const int l = FPai->Left();
    const int t = FPai->Top();
    const int w = FPai->Width();
    const int h = FPai->Height();
    const int s = FLargura;
    QRect novo = BoundsRect();
    switch (posicao) {
    case 1:
    case 2:
        novo = QRect(l - s - 2, t, s, h);
        break;
    case 3:
    case 4:
        novo = QRect(l, t - s - 2, w, s);
        break;
    case 5:
    case 6:
        novo = QRect(l + w + 2, t, s, h);
        break;
    case 7:
    case 8:
        novo = QRect(l, t + h + 2, w, s);
        break;
    default:
        break;
    }
    // Positions 1 and 2 share the same strip, so turning the arrow round may leave the bounds
    // equal and still need a repaint.
    if (novo == BoundsRect())
        Invalidate();
    else
        SetBounds(novo.x(), novo.y(), novo.width(), novo.height());
    // A strip that would cross the drawing's edge is hidden, but FPosicao is kept, so Realinhe can
    // show it again once the diamond has moved.
    const bool dentro = novo.x() >= 0 && novo.y() >= 0 && FDonoObjetos &&
                        novo.x() + novo.width() <= FDonoObjetos->Width() &&
                        novo.y() + novo.height() <= FDonoObjetos->Height();
    SetVisible(posicao != 0 && dentro);
}

void TSeta::Realinhe() {
    if (FPosicao > 0) Alinhe(FPosicao);
}

void TSeta::Paint(QPainter& painter) {
    const int w = Width();
    const int h = Height();
    const int s = FLargura;
    const int b = w / 2 + 1;
    const int a = h / 2 + 1;
    // Half the strip's thickness, rounded up for an odd width: 9 gives 5, so an upward head has
    // its tip at (5, 1), its barbs at (1, 5) and (9, 5) and its notch at (5, 3).
    const int c = s / 2 + 1;
    // The default pen draws it: a canvas of the paint's own, none kept per arrow.
    TCanvas canvas;
    canvas.Begin(&painter);
    const auto contorno = [&canvas](std::initializer_list<QPoint> pontos) {
        canvas.Polyline(QPolygon(QList<QPoint>(pontos)));
    };
    switch (FPosicao) {
    case 1:
    case 2:
    case 5:
    case 6:
        canvas.MoveTo(b, 1);
        canvas.LineTo(b, h - 1);
        break;
    case 3:
    case 4:
    case 7:
    case 8:
        canvas.MoveTo(1, a);
        canvas.LineTo(w - 1, a);
        break;
    default:
        break;
    }
    // Odd positions point clockwise around the diamond and even ones the other way, which is why
    // up is 1 on the left but 6 on the right.
    switch (FPosicao) {
    case 1:
    case 6: // up
        contorno({QPoint(b, 1), QPoint(1, c), QPoint(c, c - 2), QPoint(s, c), QPoint(b, 1)});
        break;
    case 2:
    case 5: // down
        contorno(
            {QPoint(b, h - 1), QPoint(1, h - c), QPoint(c, h - c + 3), QPoint(s, h - c), QPoint(b, h - 1)});
        break;
    case 3:
    case 8: // right
        contorno(
            {QPoint(w - 1, a), QPoint(w - c, 1), QPoint(w - c + 3, a), QPoint(w - c, h), QPoint(w - 1, a)});
        break;
    case 4:
    case 7: // left
        contorno({QPoint(1, a), QPoint(c, 1), QPoint(c - 2, a), QPoint(c, h), QPoint(1, a)});
        break;
    default:
        break;
    }
    canvas.End();
}
