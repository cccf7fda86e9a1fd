// Links: routing of the five cases, the lines, spreading several links along one side and their order, the
// label's place, the lines' mouse, the stored state (_Comando) and its strict reading, and destruction.

#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"
#include "diagram/linha.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

namespace {

using Modelo = qxtest::ModeloGravador;

// The default size puts an entity at the origin with its right middle at (102, 33) and its bottom
// middle at (51, 66), the points most expected routes start from. Objects are created with new and
// handed their model; tests free one by hand only when its deletion is the subject.
TEntidade* Entidade(TModelo& m, int left, int top, int width = 102, int height = 66) {
    auto* e = new TEntidade(&m);
    e->SetBounds(left, top, width, height);
    return e;
}

// The height of 51 is odd, so the middle of the left side rounds down: 51 / 2 = 25, and a
// relationship at Top 300 docks at y 325. The top and bottom middles lie 51 to the right of Left.
TRelacao* Relacao(TModelo& m, int left, int top) {
    auto* r = new TRelacao(&m);
    r->SetBounds(left, top, 102, 51);
    return r;
}

// Relates and returns the new link.
TLigacao* Ligue(TRelacao* r, TBase* e) {
    // Works only while the new link is the last in the relationship's list, so it is read right
    // after Relacione succeeds. Refused ends give nullptr, which callers that need the link check
    // or must rule out by their setup.
    if (!r->Relacione(e)) return nullptr;
    return r->Ligacoes().last();
}

// The segment a line draws, in drawing coordinates: its stroke runs 3 pixels in.
QLine Traco(const TLinha* l) {
    // The far ends use x + width and y + height, not QRect::right() and bottom(), which are one
    // pixel less. A line bounded by (48, 66, 5, 259) therefore gives (51, 66) to (51, 325), the
    // same numbers as the route's points.
    const QRect b = l->BoundsRect();
    if (l->Orientacao() == 0) return QLine(b.x() + 3, b.y(), b.x() + 3, b.y() + b.height());
    return QLine(b.x(), b.y() + 3, b.x() + b.width(), b.y() + 3);
}

// The start and end of the first segment, then those of the second. When the first end and the
// second start differ, as in case D, the middle line joins them. The second pair is not always in
// travel order: in case B it runs from the smaller coordinate to the larger, so the corner comes
// last.
QList<QPoint> Rota(const TLigacao* l) {
    return {l->PontoInicial1(), l->PontoFinal1(), l->PontoInicial2(), l->PontoFinal2()};
}

} // namespace

// Each test builds its own model and checks routes as exact pixels. Sides are numbered 1 left, 2
// top, 3 right and 4 bottom: MePonto gives the side used on a given object, PontoInicial and
// PontoFinal those used on the first and second end. The first end (E1) is chosen by position, so
// it need not be the relationship that owns the link (Pai).
class TestLigacao : public QObject {
    Q_OBJECT

private slots:
    // The entity leaves by its bottom middle (51, 66), goes down to the height of the
    // relationship's left middle, 300 + 25 = 325, and then right to x 300. The corner (51, 325) is
    // both the end of the first segment and the start of the second, so no middle line is needed.
    void caseADownThenRight() {
        Modelo m;
        TEntidade* e = Entidade(m, 0, 0);
        TRelacao* r = Relacao(m, 300, 300);
        TLigacao* l = Ligue(r, e);
        QVERIFY(l);
        QCOMPARE(l->Pai, r);
        QCOMPARE(l->Ponta, e);
        QCOMPARE(l->E1(), e); // swapped: the upper-left object comes first
        QCOMPARE(Rota(l), QList<QPoint>({{51, 66}, {51, 325}, {51, 325}, {300, 325}}));
        QCOMPARE(l->PontoInicial(), 4);
        QCOMPARE(l->PontoFinal(), 1);
        QCOMPARE(l->MePonto(e), 4);
        QCOMPARE(l->MePonto(r), 1);
        // A vertical line is 5 wide and starts 3 left of its stroke: 51 - 3 = 48, with height 325
        // - 66 = 259. A horizontal one is the same turned round: top 325 - 3 = 322 and width 300 -
        // 51 = 249.
        QCOMPARE(l->LinhaA()->BoundsRect(), QRect(48, 66, 5, 259));
        QCOMPARE(l->LinhaB()->BoundsRect(), QRect(51, 322, 249, 5));
        QCOMPARE(Traco(l->LinhaA()), QLine(51, 66, 51, 325));
        QCOMPARE(Traco(l->LinhaB()), QLine(51, 325, 300, 325));
        QVERIFY(l->LinhaA()->Visible() && l->LinhaB()->Visible());
        QVERIFY(!l->LinhaMeio()->Visible());

        // The other route: right, then down onto the top middle.
        l->SetOrientacao(1);
        // The new orientation is followed by an explicit Ative, which computes the route again and
        // reports whether both ends were there to do it.
        QVERIFY(l->Ative());
        QCOMPARE(Rota(l), QList<QPoint>({{102, 33}, {351, 33}, {351, 33}, {351, 300}}));
        QCOMPARE(l->PontoInicial(), 3);
        QCOMPARE(l->PontoFinal(), 2);
        QCOMPARE(l->LinhaA()->BoundsRect(), QRect(102, 30, 249, 5));
        QCOMPARE(l->LinhaB()->BoundsRect(), QRect(348, 33, 5, 267));
    }

    // Facing sides are joined by three segments. The turn is halfway across the gap, (102 + 300) /
    // 2 = 201, and the middle line spans the difference between the two side middles, y 33 on the
    // entity and y 25 on the relationship.
    void caseDTurnsHalfway() {
        Modelo m;
        TEntidade* e = Entidade(m, 0, 0);
        TRelacao* r = Relacao(m, 300, 0);
        TLigacao* l = Ligue(r, e);
        QCOMPARE(l->E1(), e);
        QCOMPARE(Rota(l), QList<QPoint>({{102, 33}, {201, 33}, {201, 25}, {300, 25}}));
        QCOMPARE(Traco(l->LinhaA()), QLine(102, 33, 201, 33));
        // The middle line is stored from top to bottom, so its segment goes from 25 to 33 although
        // the route travels from 33 up to 25.
        QCOMPARE(Traco(l->LinhaMeio()), QLine(201, 25, 201, 33));
        QCOMPARE(Traco(l->LinhaB()), QLine(201, 25, 300, 25));
        QVERIFY(l->LinhaMeio()->Visible());
        QCOMPARE(l->PontoInicial(), 3);
        QCOMPARE(l->PontoFinal(), 1);
        // Both orientations route the same way.
        l->SetOrientacao(1);
        l->Ative();
        QCOMPARE(Rota(l), QList<QPoint>({{102, 33}, {201, 33}, {201, 25}, {300, 25}}));
    }

    // Both objects share the middle x of 51, so the two segments lie on one vertical line. They
    // meet at 66 + 117 = 183, and the second ends at 301, which makes its height 301 - 183 = 118.
    void caseCOneAboveTheOther() {
        Modelo m;
        TEntidade* e = Entidade(m, 0, 0);
        TRelacao* r = Relacao(m, 0, 300);
        TLigacao* l = Ligue(r, e);
        QCOMPARE(l->E1(), e);
        // Half of the gap between the bottom of the upper object and the top of the lower one: (300-66)/2.
        QCOMPARE(Rota(l), QList<QPoint>({{51, 66}, {51, 183}, {51, 183}, {51, 301}}));
        QCOMPARE(l->LinhaB()->BoundsRect(), QRect(48, 183, 5, 118)); // one pixel past the docking point
        QCOMPARE(l->PontoInicial(), 4);
        QCOMPARE(l->PontoFinal(), 2);
    }

    // From the entity's right middle (102, 333) the route goes right and then up to the
    // relationship's bottom middle (351, 51). Each segment runs one pixel past the corner (351,
    // 333), hence 352 and 334. The second segment is given from top to bottom, so its start is the
    // docking point on the relationship.
    void caseBLowerLeftToUpperRight() {
        Modelo m;
        TEntidade* e = Entidade(m, 0, 300);
        TRelacao* r = Relacao(m, 300, 0);
        TLigacao* l = Ligue(r, e);
        QCOMPARE(l->E1(), e); // the lower-left object
        QCOMPARE(Rota(l), QList<QPoint>({{102, 333}, {352, 333}, {351, 51}, {351, 334}}));
        QCOMPARE(l->PontoInicial(), 3);
        QCOMPARE(l->PontoFinal(), 4);
        QCOMPARE(Traco(l->LinhaA()), QLine(102, 333, 352, 333));
        QCOMPARE(Traco(l->LinhaB()), QLine(351, 51, 351, 334));
        l->SetOrientacao(1);
        l->Ative();
        // The other route leaves by the entity's top middle (51, 300) and enters the
        // relationship's left middle (300, 25). Here the corner (51, 25) is the start of both
        // segments, since the vertical one is again given from top to bottom.
        QCOMPARE(Rota(l), QList<QPoint>({{51, 25}, {51, 300}, {51, 25}, {300, 25}}));
        QCOMPARE(l->PontoInicial(), 2);
        QCOMPARE(l->PontoFinal(), 1);
    }

    // The bounds overlap from (50, 20) to (102, 66), so no gap is left to route through. The link
    // still joins two side middles: (101, 20) on top of the relationship and (102, 33) on the
    // entity's right, which leaves a first segment just one pixel long.
    void caseEOverlappingStillTwoSegments() {
        Modelo m;
        TEntidade* e = Entidade(m, 0, 0);
        TRelacao* r = Relacao(m, 50, 20);
        TLigacao* l = Ligue(r, e);
        QCOMPARE(l->E1(), r); // never swapped
        // Orientation 0: the entity is higher (top side of the relationship) and further left (its right
        // side).
        QCOMPARE(l->PontoInicial(), 2);
        QCOMPARE(l->PontoFinal(), 3);
        QCOMPARE(Rota(l), QList<QPoint>({{101, 20}, {102, 20}, {102, 20}, {102, 33}}));
        QVERIFY(!l->LinhaMeio()->Visible());
        l->SetOrientacao(1);
        l->Ative();
        QCOMPARE(l->PontoInicial(), 1);
        QCOMPARE(l->PontoFinal(), 4);
        // The mirrored choice: the relationship's left middle, (50, 20 + 25), to the entity's
        // bottom middle (51, 66), again with a first segment of one pixel.
        QCOMPARE(Rota(l), QList<QPoint>({{50, 45}, {51, 45}, {51, 45}, {51, 66}}));
    }

    void missingEndIsRefused() {
        Modelo m;
        // A link made directly, without Relacione, has neither end. It is declared after the
        // model, so it is destroyed before it.
        TLigacao l(&m);
        QVERIFY(!l.Ative());
        QVERIFY(!l.LinhaA()->Visible());
        TRelacao* r = Relacao(m, 0, 0);
        QVERIFY(!r->Relacione(nullptr));
        QVERIFY(!r->Relacione(r));
        QVERIFY(!r->Relacione(Relacao(m, 300, 0))); // relationships relate entities only
        QVERIFY(r->Ligacoes().isEmpty());
        l.SetOrientacao(2); // only 0 and 1 exist
        QCOMPARE(l.Orientacao(), 0);
    }

    // The relationships are created and linked in an order other than the expected one, so the
    // result can only come from sorting by position. All three have Left 300, which leaves Top to
    // decide between the two above the entity.
    void threeLinksOnTheRightAreSpreadInOrder() {
        Modelo m;
        TEntidade* e = Entidade(m, 0, 100);
        TRelacao* abaixo = Relacao(m, 300, 160);
        TRelacao* alto = Relacao(m, 300, 0);
        TRelacao* meio = Relacao(m, 300, 60);
        TLigacao* lAbaixo = Ligue(abaixo, e);
        TLigacao* lAlto = Ligue(alto, e);
        TLigacao* lMeio = Ligue(meio, e);
        for (TLigacao* l : {lAbaixo, lAlto, lMeio})
            QCOMPARE(l->MePonto(e), 3);
        m.OrganizeLigacoes(e);
        // 66 / 4 = 16: Top + 16, + 32, + 48. Both objects above come first, the smaller Left, then the
        // smaller Top; the one below after them.
        QCOMPARE(lAlto->PontoInicial1(), QPoint(102, 116));
        QCOMPARE(lMeio->PontoInicial1(), QPoint(102, 132));
        QCOMPARE(lAbaixo->PontoInicial1(), QPoint(102, 148));
        // The spreading also reorders the entity's own list to match the sides' order, so code
        // holding an index into Ligacoes must not keep it across a layout.
        QCOMPARE(e->Ligacoes(), QList<TLigacao*>({lAlto, lMeio, lAbaixo}));
        // Outside the spreading the docking point is the side's middle again.
        QCOMPARE(e->GetEncaixe(3), QPoint(102, 133));
        QCOMPARE(e->TamanhoOrigem(), QPoint());

        // Moving the entity spreads them again, from wherever it is now.
        e->SetBounds(0, 110, 102, 66);
        // The step stays 16 and only the Top changes: 110 + 16, + 32 and + 48.
        QCOMPARE(lAlto->PontoInicial1(), QPoint(102, 126));
        QCOMPARE(lMeio->PontoInicial1(), QPoint(102, 142));
        QCOMPARE(lAbaixo->PontoInicial1(), QPoint(102, 158));
        // So does moving one of the relationships.
        alto->SetBounds(300, 5, 102, 51);
        QCOMPARE(lAlto->PontoInicial1(), QPoint(102, 126));
    }

    // The mirror of the right side: among objects above the entity, the one nearest to it docks
    // highest, which keeps the longer line from crossing the shorter. Both relationships have Top
    // 60, so only Left can tell them apart.
    void leftSideOrdersObjectsAboveByLargerLeft() {
        Modelo m;
        TEntidade* e = Entidade(m, 400, 100);
        TRelacao* longe = Relacao(m, 0, 60);
        TRelacao* perto = Relacao(m, 100, 60);
        TLigacao* lLonge = Ligue(longe, e);
        TLigacao* lPerto = Ligue(perto, e);
        QCOMPARE(lLonge->MePonto(e), 1);
        QCOMPARE(lPerto->MePonto(e), 1);
        // AdjustSize on the entity is enough to spread its links; OrganizeLigacoes need not be
        // called by hand.
        e->AdjustSize();
        // 66 / 3 = 22. Both above: the larger Left is nearer the top.
        QCOMPARE(lPerto->PontoFinal2(), QPoint(400, 122));
        QCOMPARE(lLonge->PontoFinal2(), QPoint(400, 144));
    }

    // The entity is 200 wide here so that the step is a round 50, giving 100 + 50, + 100 and +
    // 150. The relationships lie left of, below and right of it, so its links follow different
    // routing cases while sharing one side.
    void bottomSideOrdersByLeft() {
        Modelo m;
        TEntidade* e = Entidade(m, 100, 0, 200, 66);
        TRelacao* direita = Relacao(m, 400, 300);
        TRelacao* esquerda = Relacao(m, 0, 300);
        TRelacao* centro = Relacao(m, 150, 300);
        TLigacao* lDireita = Ligue(direita, e);
        TLigacao* lEsquerda = Ligue(esquerda, e);
        TLigacao* lCentro = Ligue(centro, e);
        for (TLigacao* l : {lDireita, lEsquerda, lCentro})
            QCOMPARE(l->MePonto(e), 4);
        m.OrganizeLigacoes(e);
        // 200 / 4 = 50. The one left of the entity first, then ascending Left.
        QCOMPARE(lEsquerda->MePonto(e), 4);
        // The entity can be either end, so its docking x is read from the matching end of the
        // route. For the link to the lower left the entity is the second end and PontoFinal2 is
        // the corner, not the docking point, but both lie on the same vertical segment and share
        // their x.
        const auto x = [e](const TLigacao* l) {
            return l->BaseInicial() == e ? l->PontoInicial1().x() : l->PontoFinal2().x();
        };
        QCOMPARE(x(lEsquerda), 150);
        QCOMPARE(x(lCentro), 200);
        QCOMPARE(x(lDireita), 250);
    }

    // The label follows the entity's end of the link and not the relationship's. Moving either
    // object can change the side in use, and with it the rule that places the label, so each side
    // is reached by moving one of them.
    void labelFollowsTheEntityEnd() {
        Modelo m;
        TEntidade* e = Entidade(m, 0, 0);
        TRelacao* r = Relacao(m, 300, 300);
        TLigacao* l = Ligue(r, e);
        TCardinalidade* c = l->Card();
        QVERIFY(c);
        QVERIFY(c->Visible());
        QVERIFY(l->MostraCardinalidade());
        QCOMPARE(l->Cardinalidade(), TCodigoDeCardinalidade::ZeroN);
        QCOMPARE(c->Comando(), l);
        // Bottom side: under the docking point.
        QCOMPARE(c->BoundsRect().topLeft(), QPoint(51, 67));
        // Right side: its top 5 above the docking point less its height.
        r->SetBounds(300, 0, 102, 51);
        QCOMPARE(l->MePonto(e), 3);
        QCOMPARE(c->BoundsRect().topLeft(), QPoint(102, 33 - c->Height() + 5));
        // Left side: its right edge 2 past the docking point.
        e->SetBounds(600, 0, 102, 66);
        QCOMPARE(l->MePonto(e), 1);
        QCOMPARE(c->BoundsRect().topLeft(), QPoint(600 + 2 - c->Width(), 33 - c->Height() + 5));
        // A fixed label stays where the user put it.
        c->SetBounds(10, 500, c->Width(), c->Height());
        c->SetFixa(true);
        e->SetBounds(640, 20, 102, 66);
        QCOMPARE(c->BoundsRect().topLeft(), QPoint(10, 500));
        c->SetFixa(false);
        // Releasing the label places it at once, from the entity's present bounds: the left middle
        // is now at y 20 + 33 = 53. No further move of the entity is needed.
        QCOMPARE(c->BoundsRect().topLeft(), QPoint(640 + 2 - c->Width(), 53 - c->Height() + 5));
    }

    void cardinalityCodeOnTheLink() {
        Modelo m;
        // C++ leaves the order in which the two arguments are built open, so the identifiers may
        // fall either way. That is harmless here, as nothing depends on them.
        TLigacao* l = Ligue(Relacao(m, 300, 0), Entidade(m, 0, 0));
        m.SetMudou(false);
        l->SetCardinalidade(TCodigoDeCardinalidade::ZeroN);
        QVERIFY(!m.Mudou()); // unchanged
        l->SetCardinalidade(TCodigoDeCardinalidade::ZeroUm);
        QVERIFY(m.Mudou());
        QCOMPARE(l->Card()->Cardinalidade(), TCodigoDeCardinalidade::ZeroUm);
        l->SetCardinalidade(TCodigoDeCardinalidade::Nenhuma);
        QVERIFY(!l->MostraCardinalidade());
        QVERIFY(!l->Card()->Visible());
        // Nenhuma hides the label but does not overwrite its code, so the label still holds ZeroUm
        // while hidden. Setting a real code shows it again.
        QCOMPARE(l->Card()->Cardinalidade(), TCodigoDeCardinalidade::ZeroUm);
        l->SetCardinalidade(TCodigoDeCardinalidade::UmN);
        QVERIFY(l->Card()->Visible());
        l->SetFraca(true);
        QVERIFY(l->LinhaA()->isWeak() && l->LinhaB()->isWeak() && l->LinhaMeio()->isWeak());
        QVERIFY(l->Card()->Fraca());
    }

    // Each point clicked must lie on a line of the route in force: (150, 325) is on the lower
    // horizontal segment of the first route, and (200, 33) on the upper one that replaces it.
    void doubleClickSwitchesTheRouteAndBack() {
        Modelo m;
        TEntidade* e = Entidade(m, 0, 0);
        TLigacao* l = Ligue(Relacao(m, 300, 300), e);
        qxtest::DuploClique(m, QPoint(150, 325));
        QCOMPARE(l->Orientacao(), 1);
        QCOMPARE(l->PontoInicial(), 3);
        QCOMPARE(Rota(l), QList<QPoint>({{102, 33}, {351, 33}, {351, 33}, {351, 300}}));
        qxtest::DuploClique(m, QPoint(200, 33));
        QCOMPARE(l->Orientacao(), 0);
        QCOMPARE(Rota(l), QList<QPoint>({{51, 66}, {51, 325}, {51, 325}, {300, 325}}));
    }

    void pressingALineSelectsItsLabel() {
        Modelo m;
        TEntidade* e = Entidade(m, 0, 0);
        TRelacao* r = Relacao(m, 300, 300);
        TLigacao* l = Ligue(r, e);
        // Empties the queue of posted notices first, so that the list of clicks checked below
        // holds just the one from this press. The click reaches it only when the notices are
        // processed again.
        m.ProcesseAvisos();
        qxtest::Clique(m, QPoint(51, 200));
        QCOMPARE(m.Selecionado(), l->Card());
        // Selected, the label draws its link in green.
        QCOMPARE(l->LinhaA()->Color(), QColor(0, 128, 0));
        m.ProcesseAvisos();
        QCOMPARE(m.Clicados, QList<quint64>({l->Card()->Handle()}));
        // With Ctrl the target joins the multi-selection.
        m.SetSelecionado(e);
        // (51, 200) is on the vertical segment, which runs from y 66 to 325. With Ctrl the entity
        // stays the selected object and the label goes to the separate multi-selection list.
        qxtest::Clique(m, QPoint(51, 200), Qt::ControlModifier);
        QCOMPARE(m.Selecionado(), e);
        QCOMPARE(m.MultSelecao(), QList<TBase*>({l->Card()}));
        // Without a visible label the owner is the target.
        m.LimpeMultSelecao();
        l->SetMostraCardinalidade(false);
        qxtest::Clique(m, QPoint(51, 200));
        QCOMPARE(m.Selecionado(), r);
        QCOMPARE(l->LinhaA()->Color(), QColor(Qt::black));
    }

    // A normal stroke is one pixel wide, at x 51 and y 325; a weak one is three, covering x 50 to
    // 52, so the checks sample the pixels on both sides of each edge.
    void linePainting() {
        Modelo m;
        TLigacao* l = Ligue(Relacao(m, 300, 300), Entidade(m, 0, 0));
        l->SetMostraCardinalidade(false);
        QImage imagem = qxtest::Pinte(m);
        QCOMPARE(imagem.pixelColor(51, 200), QColor(Qt::black));
        QCOMPARE(imagem.pixelColor(50, 200), QColor(Qt::white));
        QCOMPARE(imagem.pixelColor(52, 200), QColor(Qt::white));
        QCOMPARE(imagem.pixelColor(150, 325), QColor(Qt::black));
        QCOMPARE(imagem.pixelColor(150, 324), QColor(Qt::white));
        l->SetFraca(true);
        imagem = qxtest::Pinte(m);
        QCOMPARE(imagem.pixelColor(50, 200), QColor(Qt::black));
        QCOMPARE(imagem.pixelColor(51, 200), QColor(Qt::black));
        QCOMPARE(imagem.pixelColor(52, 200), QColor(Qt::black));
        QCOMPARE(imagem.pixelColor(49, 200), QColor(Qt::white));
        QCOMPARE(imagem.pixelColor(150, 324), QColor(Qt::black));
        // Frozen lines do not paint.
        l->SetAtualizando(true);
        imagem = qxtest::Pinte(m);
        QCOMPARE(imagem.pixelColor(51, 200), QColor(Qt::white));
    }

    // The link is not stored as an object of its own: its whole state travels as text in its
    // label. The test takes that text from one model, rebuilds the link from it in another, and
    // expects the same text again.
    void storedStateRoundTrip() {
        QString texto;
        TResultIArray original{};
        QRect linhas[3];
        {
            Modelo m;
            TEntidade* e = Entidade(m, 0, 0);
            TRelacao* r = Relacao(m, 300, 0);
            TLigacao* l = Ligue(r, e);
            l->SetFraca(true);
            texto = l->Card()->Get_Comando();
            original = l->Comando();
            linhas[0] = l->LinhaA()->BoundsRect();
            linhas[1] = l->LinhaB()->BoundsRect();
            linhas[2] = l->LinhaMeio()->BoundsRect();
            // Each of the 36 numbers is followed by a bar, the last one included, so there are as
            // many bars as numbers.
            QCOMPARE(texto.count(QLatin1Char('|')), 36);
            QVERIFY(texto.endsWith(QLatin1Char('|')));
            QCOMPARE(texto.split(QLatin1Char('|'), Qt::SkipEmptyParts).size(), 36);
            // Both ends and Ponta are stored as identifiers, so the text has meaning only in a
            // model whose objects carry the same ones.
            QCOMPARE(original[1], e->OID());
            QCOMPARE(original[2], r->OID());
            QCOMPARE(original[7], e->OID());
            QCOMPARE(original[4], 1);
        }
        // A model read back: the same objects with the same identifiers, and a label carrying the text.
        Modelo m;
        // Loading is switched on before the objects are made. They are then created in the order
        // the first model gave out identifiers: entity, relationship, label. In another order the
        // text would point at the wrong objects.
        m.SetstaLoading(true);
        TEntidade* e = Entidade(m, 0, 0);
        TRelacao* r = Relacao(m, 300, 0);
        auto* c = new TCardinalidade(&m);
        c->Set_Comando(texto);
        QVERIFY(m.Ligacoes().empty()); // no link, no label made while loading
        // Load is the step that turns the label's text into a link, once the objects it names
        // exist. The label already there is adopted, not replaced.
        QVERIFY(m.Load());
        QVERIFY(m.Erros.isEmpty());
        TLigacao* l = c->Comando();
        QVERIFY(l);
        QCOMPARE(l->Card(), c);
        QCOMPARE(m.Ligacoes().size(), size_t(1));
        QCOMPARE(l->Pai, r);
        QCOMPARE(l->Ponta, e);
        QCOMPARE(r->Ligacoes(), QList<TLigacao*>({l}));
        QCOMPARE(e->Ligacoes(), QList<TLigacao*>({l}));
        QCOMPARE(l->BaseInicial(), l->E1());
        QCOMPARE(l->LinhaA()->BoundsRect(), linhas[0]);
        QCOMPARE(l->LinhaB()->BoundsRect(), linhas[1]);
        QCOMPARE(l->LinhaMeio()->BoundsRect(), linhas[2]);
        QVERIFY(l->Fraca());
        QCOMPARE(l->Comando(), original);
        QCOMPARE(c->Get_Comando(), texto);
        // The entity, the relationship and the label count; the link's three lines do not.
        QCOMPARE(m.QtdBase(), 3);
        QCOMPARE(m.QtdEntidade(), 1);
        QCOMPARE(m.QtdRelacao(), 1);
    }

    // The good text is 36 times "0|". Each row spoils one thing in it: the count, the final bar,
    // the separator or the spelling of one number.
    void storedStateIsReadStrictly_data() {
        QTest::addColumn<QString>("texto");
        QString bom;
        for (int i = 0; i < 36; ++i)
            bom += QStringLiteral("0|");
        // Splitting gives 37 parts, the last one empty because of the final bar. Joining them puts
        // that bar back, so only the chosen field differs.
        const auto troque = [&](int indice, const QString& valor) {
            QStringList partes = bom.split(QLatin1Char('|'));
            partes[indice] = valor;
            return partes.join(QLatin1Char('|'));
        };
        QTest::newRow("empty") << QString();
        QTest::newRow("35 numbers") << bom.mid(2);
        QTest::newRow("37 numbers") << bom + QStringLiteral("0|");
        QTest::newRow("no final bar") << bom.chopped(1);
        QTest::newRow("letters") << troque(3, QStringLiteral("a"));
        QTest::newRow("blank") << troque(3, QStringLiteral(" 1"));
        QTest::newRow("plus sign") << troque(3, QStringLiteral("+1"));
        QTest::newRow("fraction") << troque(3, QStringLiteral("1.5"));
        QTest::newRow("lone minus") << troque(3, QStringLiteral("-"));
        QTest::newRow("double minus") << troque(3, QStringLiteral("--1"));
        QTest::newRow("empty field") << troque(3, QString());
        // Well formed, but above 2147483647, the largest 32-bit int.
        QTest::newRow("too big") << troque(3, QStringLiteral("99999999999"));
        // U+0661 is a decimal digit to Unicode, so a check based on QChar::isDigit would let it
        // through; only ASCII digits are accepted.
        QTest::newRow("arabic digits") << troque(3, QString::fromUtf8("\u0661"));
        QTest::newRow("commas") << QString(bom).replace(QLatin1Char('|'), QLatin1Char(','));
    }
    void storedStateIsReadStrictly() {
        QFETCH(QString, texto);
        TResultIArray v{};
        // Many rows go wrong only at field 3, after readable zeros. A reader that stored numbers
        // as it went would already have put 0 over this 7, so the check below shows that the
        // result is written only after the whole text has been accepted.
        v.fill(7);
        QString erro;
        QVERIFY(!TLigacao::LeiaComando(texto, v, &erro));
        QVERIFY(!erro.isEmpty());
        QCOMPARE(v[0], 7); // untouched
    }

    // These texts are well formed, 36 plain ints, so LeiaComando alone cannot refuse them. They
    // fail on meaning when Load looks up the objects and checks the ranges.
    void storedStateWithBadValues_data() {
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("valor");
        QTest::newRow("orientation 2") << 0 << 2;
        QTest::newRow("unknown first end") << 1 << 99;
        QTest::newRow("unknown second end") << 2 << -1;
        // The first end is the relationship, identifier 2, so a 2 here makes both ends the same
        // object. The next row's 3 is the label, which exists but cannot be an end.
        QTest::newRow("both ends alike") << 2 << 2;
        QTest::newRow("ends at the label") << 2 << 3;
        QTest::newRow("shows label 5") << 3 << 5;
        QTest::newRow("no width") << 6 << 0;
        // Ponta must be one of the two ends; 3 is again the label.
        QTest::newRow("Ponta not an end") << 7 << 3;
        QTest::newRow("line orientation -1") << 9 << -1;
        QTest::newRow("huge coordinate") << 12 << 2000000000;
        QTest::newRow("huge negative coordinate") << 25 << -2000000000;
        QTest::newRow("side 5") << 31 << 5;
        QTest::newRow("visibility 2") << 35 << 2;
    }
    void storedStateWithBadValues() {
        QFETCH(int, indice);
        QFETCH(int, valor);
        Modelo m;
        m.SetstaLoading(true);
        // The comments on these lines give the identifiers the rows rely on, so creating the
        // objects in another order would change what the rows test.
        TEntidade* e = Entidade(m, 0, 0); // 1
        TRelacao* r = Relacao(m, 300, 0); // 2
        auto* c = new TCardinalidade(&m); // 3
        TResultIArray v{};
        v[1] = r->OID();
        v[2] = e->OID();
        v[6] = 5;
        v[7] = e->OID();
        v[size_t(indice)] = valor;
        QString texto;
        for (int n : v)
            texto += QString::number(n) + QLatin1Char('|');
        c->Set_Comando(texto);
        // A refused state fails the whole load with a single message and leaves no half-made link
        // in the model or in either object's list. The loading state is ended as well.
        QVERIFY(!m.Load());
        QCOMPARE(m.Erros.size(), 1);
        QVERIFY(m.Erros[0].startsWith(QStringLiteral("Estado da ligação inválido")));
        QCOMPARE(c->Comando(), nullptr);
        QVERIFY(m.Ligacoes().empty());
        QVERIFY(e->Ligacoes().isEmpty());
        QVERIFY(r->Ligacoes().isEmpty());
        QVERIFY(!m.staLoading());
        // The same values, put right, load.
        v[size_t(indice)] = 0;
        // Zero is a good value for the other spoiled fields but not for these four, so they are
        // set after the zeroing in case the spoiled one was among them.
        v[1] = r->OID(), v[2] = e->OID(), v[6] = 5, v[7] = e->OID();
        texto.clear();
        for (int n : v)
            texto += QString::number(n) + QLatin1Char('|');
        // The same label takes a new text and the same model loads again, which shows that the
        // failed attempt left nothing behind that blocks a second one.
        c->Set_Comando(texto);
        QVERIFY(m.Load());
        QVERIFY(c->Comando());
    }

    void deletingAnEntityRemovesItsLinksAndLabels() {
        Modelo m;
        TEntidade* a = Entidade(m, 0, 0);
        TEntidade* b = Entidade(m, 0, 300);
        TRelacao* r = Relacao(m, 300, 150);
        TLigacao* la = Ligue(r, a);
        TLigacao* lb = Ligue(r, b);
        QVERIFY(la && lb);
        // Handles are kept instead of pointers, because the model can be asked whether a handle is
        // still alive after its object has been destroyed.
        const quint64 rotulo = la->Card()->Handle();
        const quint64 linha = la->LinhaA()->Handle();
        m.AtualizaQtdItens();
        // Two entities, one relationship and two labels. Deleting the first entity takes its
        // link's label too, leaving 3; deleting the relationship takes the other label, leaving
        // the second entity alone.
        QCOMPARE(m.QtdBase(), 5);
        delete a;
        QVERIFY(!m.Vivo(rotulo));
        QVERIFY(!m.Vivo(linha));
        QCOMPARE(r->Ligacoes(), QList<TLigacao*>({lb}));
        QCOMPARE(m.Ligacoes().size(), size_t(1));
        QVERIFY(lb->LinhaA()->Visible());
        m.AtualizaQtdItens();
        QCOMPARE(m.QtdBase(), 3);
        // The relationship owns its links: they go with it, and the entity's list empties.
        delete r;
        QVERIFY(b->Ligacoes().isEmpty());
        QVERIFY(m.Ligacoes().empty());
        m.AtualizaQtdItens();
        QCOMPARE(m.QtdBase(), 1);
    }

    void objectsDestroyedWhileLoadingLeaveNoDanglingLink() {
        Modelo m;
        TEntidade* e = Entidade(m, 0, 0);
        TRelacao* r = Relacao(m, 300, 0);
        TLigacao* l = Ligue(r, e);
        m.SetstaLoading(true);
        delete e; // no re-layout while loading, but the link forgets the entity
        QCOMPARE(l->Ponta, nullptr);
        // Which of the two ends becomes null depends on the order chosen by position, so either is
        // accepted.
        QCOMPARE(l->E1() == nullptr || l->E2() == nullptr, true);
        QVERIFY(!l->Ative());
        // The link outlived the entity, but the relationship owns it, so it goes here, even with
        // loading still on.
        delete r;
        QVERIFY(m.Ligacoes().empty());
        m.SetstaLoading(false);
    }

    // The link must outlive its label. Until a new one is made it reports Nenhuma, and a layout
    // has to cope with the null label.
    void labelDeletedOnItsOwn() {
        Modelo m;
        TLigacao* l = Ligue(Relacao(m, 300, 0), Entidade(m, 0, 0));
        delete l->Card();
        QCOMPARE(l->Card(), nullptr);
        QCOMPARE(l->Cardinalidade(), TCodigoDeCardinalidade::Nenhuma);
        l->Ative(); // no label to place
        // Asking for the cardinality again makes a new label.
        l->SetMostraCardinalidade(false);
        // Going through false first makes this call a change whatever the flag was after the
        // deletion.
        l->SetMostraCardinalidade(true);
        QVERIFY(l->Card());
        QVERIFY(l->Card()->Visible());
    }

    void teardownWithEverything() {
        // The model is on the heap so that its destruction is a step of the test. Before it, the
        // model holds shared ends, a self-relationship, an associative entity and a selected
        // object, so that objects pointing at each other are destroyed in one go.
        auto* m = new Modelo;
        TEntidade* e = Entidade(*m, 0, 0);
        TRelacao* r = Relacao(*m, 300, 0);
        Ligue(r, e);
        Ligue(Relacao(*m, 0, 300), e);
        e->AutoRelacionar(QStringLiteral("Auto"));
        auto* assoss = new TEntidadeAssoss(m);
        assoss->SetBounds(600, 300, 127, 66);
        Ligue(r, assoss);
        m->SetSelecionado(e);
        delete m; // AddressSanitizer: nothing touched after it is freed
    }
};

QX_TEST_MAIN(TestLigacao)
#include "test_ligacao.moc"
