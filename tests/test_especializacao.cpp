// Specializations: creation under an entity, the restricted and optional forms and the conversions between
// them, docking and flipping, the circular-reference refusal, origins and multiple inheritance, the
// bookkeeping when objects go, the references resolved after a stream, the hierarchy walks, and drawing.

#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "tests/support/qxtest.h"

#include <QImage>

namespace {

// One report captured from onErro. The tests tell a refused edit from a problem met while loading
// by Tipo: the circular-reference refusal is expected with 0, a reference dropped by Load with 1.
struct Aviso {
    QString Texto;
    int Tipo;
};

// A model that keeps its error reports in a list, so a test can count them and read their text.
// The callback captures this, so reports land in the list of the very object the test declared.
// Tests clear the list before the step under test, so that reports from the setup don't count.
class Modelo : public TModelo {
public:
    QList<Aviso> Avisos;
    Modelo() {
        onErro = [this](TBase*, const QString& texto, int tipo) { Avisos.append({texto, tipo}); };
    }
};

// The fixed size of 102 by 66 is what the expected coordinates rest on. An entity at (100, 100)
// has its right edge at 202, its bottom at 166 and its horizontal middle at 100 + 51 = 151, where
// the apex of a specialization created under it must lie.
TEntidade* Entidade(TModelo& m, const QString& nome, int left, int top) {
    auto* e = new TEntidade(&m);
    e->SetNome(nome);
    e->SetBounds(left, top, 102, 66);
    return e;
}

// Whether the route of `l` ends at `p` (a last segment may run one pixel past its docking point).
bool Toca(const TLigacao* l, const QPoint& p) {
    // Four points of the route are tried because p may lie at either end of it, depending on which
    // object the link starts from. A Manhattan distance of 1 accepts one pixel off along one axis,
    // such as (151, 202) for an apex at (151, 201), but rejects a diagonal step, whose distance is
    // 2.
    for (const QPoint& q : {l->PontoInicial1(), l->PontoFinal1(), l->PontoInicial2(), l->PontoFinal2()}) {
        if ((q - p).manhattanLength() <= 1) return true;
    }
    return false;
}

// The specialization's link to `e`.
TLigacao* LigacaoPara(TEspecializacao* esp, TBase* e) {
    // Compares the far end of each link, so passing the base finds the base link just as passing a
    // sub-entity finds its own. The result is null when nothing links to e, and Toca dereferences
    // what it is given.
    for (TLigacao* l : esp->Ligacoes()) {
        if (l->Ponta == e) return l;
    }
    return nullptr;
}

// The cast gives null both when no object has the name and when the object found is not an entity,
// so one check in the caller covers both cases.
TEntidade* PorNome(TModelo& m, const QString& nome) {
    return dynamic_cast<TEntidade*>(m.FindByName(nome));
}

// A null entry becomes "-" instead of being dereferenced, so a hole in a list of origins shows up
// as a readable mismatch in the comparison.
QStringList Nomes(const QList<TEspecializacao*>& lista) {
    QStringList nomes;
    for (const TEspecializacao* esp : lista)
        nomes << (esp ? esp->Nome() : QStringLiteral("-"));
    return nomes;
}

// A null object gives a null QString, which Qt compares as equal to an empty one. This lets the
// data tables write "" for "no origin".
QString NomeDe(const TBase* b) {
    return b ? b->Nome() : QString();
}

} // namespace

// Each test builds its own model, so no state passes between tests. A slot ending in _data
// supplies the rows for the test of the same name. QVERIFY and QCOMPARE leave the current function
// when they fail, which is why pointers are checked before the lines that use them.
class TestEspecializacao : public QObject {
    Q_OBJECT

private slots:
    void defaults() {
        Modelo m;
        auto* esp = new TEspecializacao(&m);
        QCOMPARE(esp->BoundsRect(), QRect(0, 0, 51, 31));
        QCOMPARE(esp->Tipo(), 1);
        QVERIFY(!esp->Restrito());
        QVERIFY(!esp->Parcial());
        QCOMPARE(esp->MyPosi(), 1);
        QCOMPARE(esp->Get_EntBase(), -1);
        QCOMPARE(esp->Usr_Conv_Opc, -1);
        QVERIFY(esp->LigacoesDono());
        QVERIFY(esp->Font().bold() && esp->Font().italic());
        QCOMPARE(esp->FontColor(), QColor(128, 128, 0));
        // No base: the apex points up.
        QCOMPARE(esp->FalsasBases()[1], QPoint(24, 0));
        // Point 0 is the left corner, 1 the apex, 2 the right corner and 3 the middle of the base
        // side. The triangle stops 3 pixels short of the box: 51 - 3 = 48 and 31 - 3 = 28, with
        // the apex at 48 / 2 = 24. The same rule gives the points for the other sizes used below.
        QCOMPARE(esp->FalsasBases()[0], QPoint(0, 28));
        QCOMPARE(esp->FalsasBases()[2], QPoint(48, 28));
        QCOMPARE(esp->FalsasBases()[3], QPoint(24, 28));
        // Only the two types exist; the restricted one needs no links, the optional one at most two.
        esp->SetTipo(7);
        QCOMPARE(esp->Tipo(), 1);
        esp->SetTipo(0);
        QVERIFY(esp->Restrito());
    }

    void criarEspUnderAnEntity() {
        Modelo m;
        TEntidade* e = Entidade(m, QStringLiteral("Pessoa"), 100, 100);
        TEspecializacao* esp = e->CriarEsp();
        QVERIFY(esp);
        // The box is placed by its apex, not by its own middle. At a width of 25 the apex sits (25
        // - 3) / 2 = 11 from the left, so 151 - 11 = 140 puts it under the entity's middle. The
        // top is 35 below the entity's bottom: 166 + 35 = 201.
        QCOMPARE(esp->BoundsRect(), QRect(140, 201, 25, 31));
        QCOMPARE(esp->Nome(), QStringLiteral("Esp1"));
        QCOMPARE(esp->EntidadeBase(), e);
        QCOMPARE(esp->Get_EntBase(), e->OID());
        QCOMPARE(e->Especializacoes(), QList<TEspecializacao*>({esp}));
        QVERIFY(e->Especializada());
        QCOMPARE(m.Selecionado(), esp);
        QCOMPARE(esp->MyPosi(), 2);
        QCOMPARE(esp->Tipo(), 1);
        // The apex points up at the entity's bottom middle, and the base link runs straight between them.
        QCOMPARE(esp->FalsasBases()[1], QPoint(151, 201));
        // The base link is the first in the list, and links to sub-entities follow it. Later tests
        // rely on this order when they take first() as the base link and index 1 as the first
        // sub-entity's link.
        QCOMPARE(esp->Ligacoes().size(), 1);
        TLigacao* l = esp->Ligacoes().first();
        QCOMPARE(l->Pai, esp);
        QCOMPARE(l->Ponta, e);
        QCOMPARE(l->Orientacao(), 1);
        QCOMPARE(e->Ligacoes(), QList<TLigacao*>({l}));
        QCOMPARE(l->PontoInicial1(), QPoint(151, 166));
        QCOMPARE(l->PontoFinal2(), QPoint(151, 202)); // one pixel past the apex
        QCOMPARE(e->Origem(), nullptr);               // the base does not come from its own specialization
        // A second optional specialization is allowed; none once the entity has a restricted one.
        TEspecializacao* segunda = e->CriarEsp();
        QVERIFY(segunda);
        QCOMPARE(segunda->Nome(), QStringLiteral("Esp2"));
        QCOMPARE(e->Especializacoes().size(), 2);
        segunda->SetTipo(0);
        QVERIFY(e->TemEspRestrita());
        // The refusal is a null result and leaves the list at two. It depends on the type alone:
        // the second specialization has no sub-entity yet, but turning it restricted already
        // blocks further ones on this entity.
        QCOMPARE(e->CriarEsp(), nullptr);
        QCOMPARE(e->Especializacoes().size(), 2);
    }

    // The restricted row expects a sub-entity on either side of the base, docked on the left and
    // right corners. The optional row expects a single one straight below, docked on the middle of
    // the base side. The wider triangle keeps its apex at 151: (50 - 3) / 2 = 23 and 151 - 23 =
    // 128.
    void especialise_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QRect>("triangulo");
        QTest::addColumn<QStringList>("nomes");
        QTest::addColumn<QList<QPoint>>("posicoes");
        QTest::addColumn<QList<int>>("cantos"); // the point of FalsasBases each sub-entity docks on
        QTest::newRow("restricted") << 0 << QRect(128, 201, 50, 31)
                                    << QStringList{QStringLiteral("Pessoa_A"), QStringLiteral("Pessoa_B")}
                                    << QList<QPoint>{{0, 271}, {203, 271}} << QList<int>{0, 2};
        QTest::newRow("optional") << 1 << QRect(140, 201, 25, 31) << QStringList{QStringLiteral("Pessoa_A")}
                                  << QList<QPoint>{{100, 271}} << QList<int>{3};
    }
    void especialise() {
        QFETCH(int, tipo);
        QFETCH(QRect, triangulo);
        QFETCH(QStringList, nomes);
        QFETCH(QList<QPoint>, posicoes);
        QFETCH(QList<int>, cantos);
        Modelo m;
        TEntidade* e = Entidade(m, QStringLiteral("Pessoa"), 100, 100);
        QVERIFY(e->Especialise(tipo, true));
        QCOMPARE(e->Especializacoes().size(), 1);
        TEspecializacao* esp = e->Especializacoes().first();
        // Passing true as the second argument must give a specialization that is not partial.
        QVERIFY(!esp->Parcial());
        QCOMPARE(esp->BoundsRect(), triangulo);
        QCOMPARE(esp->Tipo(), tipo == 0 ? 0 : 1);
        // One link goes to the base and one to each sub-entity, so three are expected in the
        // restricted row and two in the optional one.
        QCOMPARE(esp->Ligacoes().size(), 1 + nomes.size());
        QCOMPARE(m.Selecionado(), esp);
        for (int i = 0; i < nomes.size(); ++i) {
            TEntidade* sub = PorNome(m, nomes[i]);
            QVERIFY2(sub, qPrintable(nomes[i]));
            QCOMPARE(sub->BoundsRect(), QRect(posicoes[i], QSize(102, 66)));
            // With the base at 100 and 66 high, this is 100 + 66 + 105 = 271, the top given in the
            // table. It ties the literal positions to the base, so a change of the distance shows
            // up here as well.
            QCOMPARE(sub->Top(), e->Top() + e->Height() + 105);
            QCOMPARE(sub->Origem(), esp);
            QVERIFY(!sub->ehHerancaMultipla());
            TLigacao* l = LigacaoPara(esp, sub);
            QVERIFY(l);
            QVERIFY2(Toca(l, esp->FalsasBases()[cantos[i]]), qPrintable(nomes[i]));
        }
        // The base link still reaches the apex.
        QVERIFY(Toca(esp->Ligacoes().first(), esp->FalsasBases()[1]));
        // A restricted specialization only on an entity without specializations; no optional one beside a
        // restricted one.
        QVERIFY(!e->Especialise(0, false));
        // The refused restricted call before this must not have changed the list. The optional
        // call then adds a second specialization in the optional row and nothing in the restricted
        // one, which gives the counts 2 and 1.
        QCOMPARE(e->Especialise(1, false), tipo != 0);
        QCOMPARE(e->Especializacoes().size(), tipo == 0 ? 1 : 2);
    }

    // The sub-entity starts to the left of the base, on the left corner. Moving it alone must
    // choose the docking point again and reroute the link at once, since no pending notifications
    // are processed between the move and the check.
    void restrictedDockingFollowsTheSubEntitySide() {
        Modelo m;
        TEntidade* e = Entidade(m, QStringLiteral("Pessoa"), 100, 100);
        QVERIFY(e->Especialise(0, false));
        TEspecializacao* esp = e->Especializacoes().first();
        TEntidade* a = PorNome(m, QStringLiteral("Pessoa_A"));
        // Level with the base: the middle of the base side.
        a->SetLeft(e->Left());
        QVERIFY(Toca(LigacaoPara(esp, a), esp->FalsasBases()[3]));
        // Right of the base: the right corner.
        a->SetBounds(500, 271, 102, 66);
        QVERIFY(Toca(LigacaoPara(esp, a), esp->FalsasBases()[2]));
    }

    void circularReference_data() {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<bool>("recusa");
        // A -> SA -> B -> SB -> C and D -> SD -> C: C's origin is SD, SB is a further origin.
        QTest::newRow("origin's base") << "D" << true;
        QTest::newRow("further origin's base") << "B" << true;
        QTest::newRow("above a further origin") << "A" << true;
        QTest::newRow("unrelated entity") << "E" << false;
    }
    void circularReference() {
        QFETCH(QString, alvo);
        QFETCH(bool, recusa);
        Modelo m;
        TEntidade* a = Entidade(m, QStringLiteral("A"), 0, 0);
        TEntidade* b = Entidade(m, QStringLiteral("B"), 0, 300);
        TEntidade* c = Entidade(m, QStringLiteral("C"), 300, 600);
        TEntidade* d = Entidade(m, QStringLiteral("D"), 600, 300);
        Entidade(m, QStringLiteral("E"), 900, 0);
        QVERIFY(a->CriarEsp()->Adicione(b));
        QVERIFY(b->CriarEsp()->Adicione(c));
        QVERIFY(d->CriarEsp()->Adicione(c));
        // The specialization that adopts an entity last becomes its Origem, and the earlier one
        // moves to Origens. C is therefore reached through SD first, and the "B" and "A" rows are
        // refused only if the upward walk also follows the further origins.
        QCOMPARE(c->Origem(), d->Especializacoes().first());
        QCOMPARE(c->Origens(), b->Especializacoes());
        TEspecializacao* sc = c->CriarEsp();
        m.Avisos.clear();
        // Counted before the attempt, so that a refusal can be shown to leave no half-made link in
        // the model. Checking the specialization's own list would not reveal a link registered
        // with the model alone.
        const int ligacoes = static_cast<int>(m.Ligacoes().size());
        QCOMPARE(sc->Adicione(PorNome(m, alvo)), !recusa);
        if (recusa) {
            QCOMPARE(m.Avisos.size(), 1);
            QCOMPARE(m.Avisos[0].Texto, QStringLiteral("Referência circular na construção da "
                                                       "especialização/generalização!"));
            QCOMPARE(m.Avisos[0].Tipo, 0);
            QCOMPARE(sc->Ligacoes().size(), 1);
            QCOMPARE(static_cast<int>(m.Ligacoes().size()), ligacoes);
        } else {
            QVERIFY(m.Avisos.isEmpty());
            QCOMPARE(sc->Ligacoes().size(), 2);
        }
    }

    // These refusals are silent: the call returns false and no report is recorded, unlike the
    // circular reference, which must be reported.
    void refusals() {
        Modelo m;
        TEntidade* e = Entidade(m, QStringLiteral("E"), 100, 100);
        TEntidade* x = Entidade(m, QStringLiteral("X"), 0, 300);
        TEntidade* y = Entidade(m, QStringLiteral("Y"), 300, 300);
        TEspecializacao* s1 = e->CriarEsp();
        QVERIFY(!s1->Adicione(nullptr));
        QVERIFY(!s1->Adicione(e)); // already its base
        QVERIFY(!s1->PodeLigar(s1));
        QVERIFY(s1->Adicione(x));
        QVERIFY(!s1->Adicione(x));
        // With two specializations on the base, each keeps one sub-entity.
        TEspecializacao* s2 = e->CriarEsp();
        QVERIFY(!s1->Adicione(y));
        QVERIFY(s2->Adicione(y));
        // Two links are the base link and one sub-entity. The refused call for y must not have
        // left a link on s1, and y must still be free for s2 to take.
        QCOMPARE(s1->Ligacoes().size(), 2);
        QCOMPARE(s2->Ligacoes().size(), 2);
        QVERIFY(m.Avisos.isEmpty());
    }

    void opcionalizeEspWithThreeSubEntities() {
        Modelo m;
        TEntidade* e = Entidade(m, QStringLiteral("Pessoa"), 300, 100);
        QVERIFY(e->Especialise(0, false));
        TEspecializacao* s = e->Especializacoes().first();
        TEntidade* a = PorNome(m, QStringLiteral("Pessoa_A"));
        TEntidade* b = PorNome(m, QStringLiteral("Pessoa_B"));
        TEntidade* c = Entidade(m, QStringLiteral("Pessoa_C"), 700, 271);
        QVERIFY(s->Adicione(c));
        // The base and three sub-entities. Adding a further sub-entity to a restricted
        // specialization does not change its type.
        QCOMPARE(s->Ligacoes().size(), 4);
        QCOMPARE(s->Tipo(), 0);
        const QRect antes = s->BoundsRect();

        QVERIFY(s->OpcionalizeEsp());
        QCOMPARE(s->Tipo(), 1);
        // The converted triangle keeps its base link and its first sub-entity, along with its
        // place and size. The other two sub-entities each get a new specialization on the same
        // base, so the entity ends with 1 + 2 = 3.
        QCOMPARE(s->Ligacoes().size(), 2);
        QCOMPARE(s->Ligacoes()[1]->Ponta, a);
        QCOMPARE(s->BoundsRect(), antes);
        QCOMPARE(m.Selecionado(), s);
        QCOMPARE(e->Especializacoes().size(), 3);
        for (TEntidade* sub : {b, c}) {
            TEspecializacao* nova = sub->Origem();
            QVERIFY(nova && nova != s);
            QCOMPARE(nova->EntidadeBase(), e);
            QCOMPARE(nova->Ligacoes().size(), 2);
            QCOMPARE(nova->Ligacoes()[1]->Ponta, sub);
            // The new triangle is centred over its sub-entity at the height of the old one. For
            // the sub-entity at 700 the left is 700 + 51 - 25 = 726.
            QCOMPARE(nova->BoundsRect(),
                     QRect(sub->Left() + sub->Width() / 2 - antes.width() / 2, antes.top(), 50, 31));
            QVERIFY(!sub->GetLigacao(s));
        }
        // Each sub-entity now has exactly one origin: the old triangle is forgotten.
        for (TEntidade* sub : {a, b, c}) {
            // Setting a new origin normally pushes the previous one into Origens. The conversion
            // has to drop the old triangle explicitly, or the moved sub-entities would count as
            // having multiple inheritance.
            QVERIFY(sub->Origens().isEmpty());
            QVERIFY(!sub->ehHerancaMultipla());
            QCOMPARE(sub->Get_Origens(), QString());
        }
        QCOMPARE(a->Origem(), s);
        QVERIFY(!s->OpcionalizeEsp()); // fewer than three links

        // And back: the other two merge into this one.
        QVERIFY(s->ConverteEspToRestrita());
        QCOMPARE(e->Especializacoes(), QList<TEspecializacao*>({s}));
        // The merge brings the base link and three sub-entities back together in s. The other two
        // specializations must be gone from the entity's list and must not stay behind as further
        // origins of the sub-entities they gave up.
        QCOMPARE(s->Ligacoes().size(), 4);
        QCOMPARE(s->Tipo(), 0);
        QCOMPARE(m.Selecionado(), s);
        for (TEntidade* sub : {a, b, c}) {
            QCOMPARE(sub->Origem(), s);
            QVERIFY(!sub->ehHerancaMultipla());
        }
        // Already restricted: refused.
        QVERIFY(!s->ConverteEspToRestrita());
    }

    void converteEspToRestritaNeedsOtherSubEntities() {
        Modelo m;
        TEntidade* e = Entidade(m, QStringLiteral("E"), 100, 100);
        TEspecializacao* s1 = e->CriarEsp();
        TEspecializacao* s2 = e->CriarEsp();
        // Merging is refused when the other specializations have nothing to hand over. Both stay
        // in the entity's list, so a refusal must not have removed the empty one first.
        QVERIFY(!s1->ConverteEspToRestrita()); // the other one has no sub-entity
        QCOMPARE(e->Especializacoes(), QList<TEspecializacao*>({s1, s2}));
        auto* solta = new TEspecializacao(&m);
        QVERIFY(!solta->ConverteEspToRestrita()); // no base
        // The same conversion asked of the entity is refused too, because the specialization
        // passed in is not one of its own.
        QVERIFY(!e->ConverteEspToRestrita(solta));
    }

    void multipleInheritance() {
        Modelo m;
        TEntidade* a = Entidade(m, QStringLiteral("A"), 0, 0);
        TEntidade* d = Entidade(m, QStringLiteral("D"), 400, 0);
        TEntidade* c = Entidade(m, QStringLiteral("C"), 200, 300);
        TEspecializacao* s1 = a->CriarEsp();
        TEspecializacao* s2 = d->CriarEsp();
        QVERIFY(s1->Adicione(c));
        QCOMPARE(c->Origem(), s1);
        QVERIFY(!c->ehHerancaMultipla());
        QVERIFY(s2->Adicione(c));
        QCOMPARE(c->Origem(), s2);
        QCOMPARE(c->Origens(), QList<TEspecializacao*>({s1}));
        QVERIFY(c->ehHerancaMultipla());
        // The stored form ends each identifier with a bar, the last one included. A reader that
        // splits the text must therefore expect an empty piece at the end.
        QCOMPARE(c->Get_Origens(), QString::number(s1->OID()) + QLatin1Char('|'));
        QCOMPARE(c->Get_Origem(), s2->OID());
        // Never the same origin twice.
        c->SetOrigem(s2);
        // Writing the current origin again changes nothing. Writing one that is already among the
        // further origins, as the next step does, swaps the two, so no specialization appears in
        // both places.
        QCOMPARE(c->Origens(), QList<TEspecializacao*>({s1}));
        c->SetOrigem(s1);
        QCOMPARE(c->Origem(), s1);
        QCOMPARE(c->Origens(), QList<TEspecializacao*>({s2}));
        // Moving the sub-entity keeps both: both still link to it.
        c->SetBounds(210, 320, 102, 66);
        QVERIFY(c->ehHerancaMultipla());
        // Writing none promotes the next origin.
        c->SetOrigem(nullptr);
        // The origin that was cleared, s1, is dropped and not pushed back into the further
        // origins; s2 moves up to take its place.
        QCOMPARE(c->Origem(), s2);
        QVERIFY(c->Origens().isEmpty());
    }

    void flipsWhenDraggedAboveItsBase() {
        Modelo m;
        TEntidade* e = Entidade(m, QStringLiteral("Pessoa"), 100, 100);
        TEspecializacao* esp = e->CriarEsp();
        TLigacao* l = esp->Ligacoes().first();
        m.ProcesseAvisos();
        QCOMPARE(esp->MyPosi(), 2);
        // The drag goes up by 222 - 41 = 181, which takes the top from 201 to 20. Notifications
        // are processed before it, so the mouse meets a settled layout, and again after it, before
        // the positions are read.
        qxtest::Arraste(m, QPoint(145, 222), QPoint(145, 41));
        m.ProcesseAvisos();
        QCOMPARE(esp->BoundsRect(), QRect(140, 20, 25, 31));
        QCOMPARE(esp->MyPosi(), 1);
        // Apex down at the middle of the bottom, base side on top; the base link moved to the apex.
        QCOMPARE(esp->FalsasBases()[1], QPoint(151, 48));
        QCOMPARE(esp->FalsasBases()[0], QPoint(140, 20));
        QCOMPARE(esp->FalsasBases()[2], QPoint(162, 20));
        QCOMPARE(l->PontoInicial1(), QPoint(151, 48));
        QVERIFY(Toca(l, QPoint(151, 100)));
        // Moving the base higher up flips it back: apex up, on the link to the base's left side.
        e->SetBounds(400, 0, 102, 66);
        m.ProcesseAvisos();
        // The flip back happens although the base's bottom, at 66, is lower than the triangle's
        // top at 20. What changed is that the base's top, now 0, lies above the triangle's top,
        // whereas at 100 it lay below it.
        QCOMPARE(esp->MyPosi(), 2);
        QCOMPARE(esp->FalsasBases()[1], QPoint(151, 20));
        QCOMPARE(esp->FalsasBases()[0], QPoint(140, 48));
        QVERIFY(Toca(l, QPoint(151, 20)));
        QVERIFY(Toca(l, QPoint(400, 33)));
    }

    void tipoFollowsTheLinks() {
        Modelo m;
        TEntidade* e = Entidade(m, QStringLiteral("Pessoa"), 100, 100);
        QVERIFY(e->Especialise(0, false));
        TEspecializacao* esp = e->Especializacoes().first();
        TEntidade* a = PorNome(m, QStringLiteral("Pessoa_A"));
        TEntidade* b = PorNome(m, QStringLiteral("Pessoa_B"));
        QVERIFY(!esp->RemovaLigacao(esp->Ligacoes().first())); // the base link stays
        QVERIFY(!esp->RemovaLigacao(nullptr));
        QCOMPARE(esp->Ligacoes().size(), 3);
        QVERIFY(esp->RemovaLigacao(LigacaoPara(esp, b)));
        // Removing through the specialization cleans both sides at once: the link leaves the
        // sub-entity's list and the sub-entity loses its origin, with no further layout needed.
        QCOMPARE(esp->Ligacoes().size(), 2);
        QVERIFY(b->Ligacoes().isEmpty());
        QCOMPARE(b->Origem(), nullptr);
        // The small move forces a new layout. With the base and one sub-entity left, the type has
        // to come out as optional afterwards.
        esp->SetBounds(esp->Left() + 10, esp->Top(), esp->Width(), esp->Height());
        QCOMPARE(esp->Tipo(), 1);
        // A single sub-entity docks on the middle of the base side again.
        QVERIFY(Toca(LigacaoPara(esp, a), esp->FalsasBases()[3]));
    }

    void removedLinkIsForgottenByTheEntity() {
        // Whoever removes a sub-entity's link, the entity stops counting the specialization as an origin
        // once it is laid out again.
        Modelo m;
        TEntidade* a = Entidade(m, QStringLiteral("A"), 0, 0);
        TEntidade* d = Entidade(m, QStringLiteral("D"), 400, 0);
        TEntidade* c = Entidade(m, QStringLiteral("C"), 200, 300);
        TEspecializacao* s1 = a->CriarEsp();
        TEspecializacao* s2 = d->CriarEsp();
        QVERIFY(s1->Adicione(c));
        QVERIFY(s2->Adicione(c));
        TLigacao* l = LigacaoPara(s1, c);
        // The link is taken out of both lists by hand before it is deleted, so neither list keeps
        // a dangling pointer. This goes round RemovaLigacao and its bookkeeping, so forgetting s1
        // is left to the entity's own layout in AdjustSize.
        s1->LigacoesLista().removeAll(l);
        c->LigacoesLista().removeAll(l);
        delete l;
        c->AdjustSize();
        QCOMPARE(c->Origem(), s2);
        QVERIFY(!c->ehHerancaMultipla());
    }

    // In these rows -1 stands for a count that is not checked because S is gone, and "" means no
    // origin. T adopts P_B last, so it is P_B's origin and S a further one. When Q goes, T goes
    // with it and S has to be promoted.
    void destructionBookkeeping_data() {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<bool>("espViva");
        QTest::addColumn<int>("ligacoesDeS");
        QTest::addColumn<QString>("origemDeA");
        QTest::addColumn<QString>("origemDeB");
        QTest::addColumn<bool>("multiplaDeB");
        // P -> S -> {P_A, P_B}; Q -> T -> P_B as well.
        QTest::newRow("sub-entity") << "P_A" << true << 2 << ""
                                    << "T" << true;
        QTest::newRow("base") << "P" << false << -1 << ""
                              << "T" << false;
        QTest::newRow("specialization") << "S" << false << -1 << ""
                                        << "T" << false;
        QTest::newRow("other base") << "Q" << true << 3 << "S"
                                    << "S" << false;
    }
    void destructionBookkeeping() {
        QFETCH(QString, alvo);
        QFETCH(bool, espViva);
        QFETCH(int, ligacoesDeS);
        QFETCH(QString, origemDeA);
        QFETCH(QString, origemDeB);
        QFETCH(bool, multiplaDeB);
        Modelo m;
        TEntidade* p = Entidade(m, QStringLiteral("P"), 300, 100);
        TEntidade* q = Entidade(m, QStringLiteral("Q"), 700, 100);
        QVERIFY(p->Especialise(0, false));
        TEspecializacao* s = p->Especializacoes().first();
        s->SetNome(QStringLiteral("S"));
        TEntidade* a = PorNome(m, QStringLiteral("P_A"));
        TEntidade* b = PorNome(m, QStringLiteral("P_B"));
        TEspecializacao* t = q->CriarEsp();
        t->SetNome(QStringLiteral("T"));
        QVERIFY(t->Adicione(b));
        QVERIFY(b->ehHerancaMultipla());
        // The handle is taken while S certainly exists. After the deletion the pointer may dangle,
        // so the model is asked by handle first, and s is used only in the rows where it must have
        // survived.
        const quint64 handleS = s->Handle();

        delete m.FindByName(alvo);
        // Part of the cleanup may be waiting as notifications, so they are processed before the
        // state is inspected.
        m.ProcesseAvisos();

        QCOMPARE(m.Vivo(handleS), espViva);
        if (espViva) {
            QCOMPARE(s->Ligacoes().size(), ligacoesDeS);
            QCOMPARE(s->Tipo(), ligacoesDeS > 2 ? 0 : 1);
            QCOMPARE(p->Especializacoes(), QList<TEspecializacao*>({s}));
        } else if (alvo != QLatin1String("P")) {
            QVERIFY(p->Especializacoes().isEmpty());
            QVERIFY(!p->Especializada());
        }
        if (alvo != QLatin1String("P_A")) {
            QCOMPARE(NomeDe(a->Origem()), origemDeA);
            QVERIFY(!a->ehHerancaMultipla());
            if (!espViva) QVERIFY(a->Ligacoes().isEmpty());
        }
        QCOMPARE(NomeDe(b->Origem()), origemDeB);
        QCOMPARE(b->ehHerancaMultipla(), multiplaDeB);
        // Every link left has both ends alive.
        for (TLigacao* l : m.Ligacoes()) {
            QVERIFY(l->E1() && l->E2());
            QVERIFY(m.Vivo(l->E1()->Handle()) && m.Vivo(l->E2()->Handle()));
        }
    }

    void destructionWhileTheModelIsRead() {
        Modelo m;
        TEntidade* p = Entidade(m, QStringLiteral("P"), 300, 100);
        QVERIFY(p->Especialise(1, false));
        TEspecializacao* s = p->Especializacoes().first();
        TEntidade* a = PorNome(m, QStringLiteral("P_A"));
        // Loading must be switched on before the delete. In normal editing, deleting the base
        // takes the specialization with it; during a load it must survive with its base reference
        // cleared, so that the code clearing the model can delete it without destroying it twice.
        m.SetstaLoading(true);
        delete p; // whoever clears the model destroys the specialization
        QVERIFY(m.Vivo(s->Handle()));
        QCOMPARE(s->EntidadeBase(), nullptr);
        QCOMPARE(s->Get_EntBase(), -1);
        delete s;
        QCOMPARE(a->Origem(), nullptr);
        m.SetstaLoading(false);
    }

    // Names in the rows are replaced by real identifiers in the test, while 9999 stands for one
    // that no object has. A missing object, one of the wrong kind and text that is no number are
    // each dropped with one report. Duplicates and -1 are dropped without one.
    void loadResolvesOrigins_data() {
        QTest::addColumn<QString>("origens");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QString>("esperadaOrigem");
        QTest::addColumn<QStringList>("esperadasOrigens");
        QTest::addColumn<int>("avisos");
        QTest::newRow("consistent") << "S1|"
                                    << "S2"
                                    << "S2" << QStringList{"S1"} << 0;
        QTest::newRow("missing and wrong kind dropped") << "9999|S1|A|"
                                                        << "S2"
                                                        << "S2" << QStringList{"S1"} << 2;
        QTest::newRow("missing origin") << "S1|"
                                        << "9999"
                                        << "S1" << QStringList{} << 1;
        QTest::newRow("origin of the wrong kind") << ""
                                                  << "A"
                                                  << "" << QStringList{} << 1;
        QTest::newRow("duplicates") << "S1|S1|S2|"
                                    << "S2"
                                    << "S2" << QStringList{"S1"} << 0;
        // The unreadable entry costs one report. With -1 for the origin there is none to resolve,
        // so the surviving S1 is promoted and the list of further origins ends up empty.
        QTest::newRow("not a number") << "x|S1"
                                      << "-1"
                                      << "S1" << QStringList{} << 1;
    }
    void loadResolvesOrigins() {
        QFETCH(QString, origens);
        QFETCH(QString, origem);
        QFETCH(QString, esperadaOrigem);
        QFETCH(QStringList, esperadasOrigens);
        QFETCH(int, avisos);
        Modelo m;
        TEntidade* a = Entidade(m, QStringLiteral("A"), 0, 0);
        TEntidade* d = Entidade(m, QStringLiteral("D"), 400, 0);
        TEntidade* c = Entidade(m, QStringLiteral("C"), 200, 300);
        TEspecializacao* s1 = a->CriarEsp();
        TEspecializacao* s2 = d->CriarEsp();
        s1->SetNome(QStringLiteral("S1"));
        s2->SetNome(QStringLiteral("S2"));
        // The links are made by normal editing and stay in place; only the origins are forgotten
        // further down. Load then resolves identifiers that real links back up. Without links, the
        // next layout of the entity would drop the origins again.
        QVERIFY(s1->Adicione(c));
        QVERIFY(s2->Adicione(c));
        // As a stream leaves it: identifiers only.
        c->EsquecaOrigem(s1);
        c->EsquecaOrigem(s2);
        QCOMPARE(c->Origem(), nullptr);
        const auto troque = [&](QString texto) {
            // The order of the replacements does no harm: each puts in a number, which contains
            // none of the names still to be replaced.
            texto.replace(QLatin1String("S1"), QString::number(s1->OID()));
            texto.replace(QLatin1String("S2"), QString::number(s2->OID()));
            texto.replace(QLatin1String("A"), QString::number(a->OID()));
            return texto;
        };
        c->Set_Origens(troque(origens));
        c->Set_Origem(troque(origem).toInt());
        m.Avisos.clear();
        // Load still succeeds when references are dropped. The reports, not the result, show that
        // something was repaired.
        QVERIFY(m.Load());
        QCOMPARE(NomeDe(c->Origem()), esperadaOrigem);
        QCOMPARE(Nomes(c->Origens()), esperadasOrigens);
        QCOMPARE(m.Avisos.size(), avisos);
        for (const Aviso& aviso : std::as_const(m.Avisos))
            QCOMPARE(aviso.Tipo, 1);
        // Read again, the stored identifiers are the resolved ones.
        QCOMPARE(c->Get_Origem(), c->Origem() ? c->Origem()->OID() : -1);
    }

    void loadResolvesTheBase_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("resolvida");
        QTest::addColumn<int>("avisos");
        QTest::newRow("entity") << "E" << true << 0;
        QTest::newRow("missing") << "9999" << false << 1;
        QTest::newRow("relationship") << "R" << false << 1;
        QTest::newRow("none") << "-1" << false << 0;
    }
    void loadResolvesTheBase() {
        QFETCH(QString, base);
        QFETCH(bool, resolvida);
        QFETCH(int, avisos);
        Modelo m;
        TEntidade* e = Entidade(m, QStringLiteral("E"), 100, 100);
        auto* r = new TRelacao(&m);
        r->SetBounds(400, 400, 102, 51);
        auto* esp = new TEspecializacao(&m);
        esp->SetBounds(140, 201, 25, 31);
        // As a stream sets it: the restricted type arrives before the links do, and survives the bounds.
        m.SetstaLoading(true);
        // There are no links at this point, and outside loading a new layout would turn the type
        // back to optional. With loading on, the type must survive the bounds set next and the
        // later Load.
        esp->SetTipo(0);
        esp->SetBounds(140, 201, 25, 31);
        m.SetstaLoading(false);
        const int oid = base == QLatin1String("E")   ? e->OID()
                        : base == QLatin1String("R") ? r->OID()
                                                     : base.toInt();
        esp->Set_EntBase(oid);
        QVERIFY(m.Load());
        QCOMPARE(m.Avisos.size(), avisos);
        for (const Aviso& aviso : std::as_const(m.Avisos))
            QCOMPARE(aviso.Tipo, 1);
        QCOMPARE(esp->Tipo(), 0);
        QCOMPARE(esp->EntidadeBase(), resolvida ? e : nullptr);
        QCOMPARE(e->Especializacoes().size(), resolvida ? 1 : 0);
        // A base that could not be resolved is written back as -1, so a saved model does not carry
        // the bad identifier further.
        QCOMPARE(esp->Get_EntBase(), resolvida ? e->OID() : -1);
        // Without a base the position is 0 after a load, while a newly made specialization starts
        // at 1. The apex points up in both cases, as the next check shows for each row.
        QCOMPARE(esp->MyPosi(), resolvida ? 2 : 0);
        QCOMPARE(esp->FalsasBases()[1], QPoint(151, 201));
        // Loaded twice, it is listed once.
        esp->Set_EntBase(oid);
        QVERIFY(m.Load());
        QCOMPARE(e->Especializacoes().size(), resolvida ? 1 : 0);
    }

    void getChildsListsEachAfterItsGeneralization() {
        Modelo m;
        TEntidade* a = Entidade(m, QStringLiteral("A"), 0, 0);
        TEntidade* b = Entidade(m, QStringLiteral("B"), 0, 300);
        TEntidade* c = Entidade(m, QStringLiteral("C"), 0, 600);
        TEntidade* d = Entidade(m, QStringLiteral("D"), 300, 600);
        TEntidade* f = Entidade(m, QStringLiteral("F"), 0, 900);
        TEntidade* g = Entidade(m, QStringLiteral("G"), 0, 1200);
        TEspecializacao* s1 = a->CriarEsp();
        QVERIFY(s1->Adicione(b));
        TEspecializacao* s2 = b->CriarEsp();
        TEspecializacao* s3 = b->CriarEsp();
        QVERIFY(s2->Adicione(c));
        QVERIFY(s3->Adicione(d));
        TEspecializacao* s4 = c->CriarEsp();
        QVERIFY(s4->Adicione(f));
        TEspecializacao* s5 = d->CriarEsp();
        // This makes a diamond in the hierarchy: F is reached through C and through D, so S6 is
        // found twice in one walk.
        QVERIFY(s5->Adicione(f)); // F inherits from C and D
        TEspecializacao* s6 = f->CriarEsp();
        QVERIFY(s6->Adicione(g));
        int n = 1;
        for (TEspecializacao* esp : {s1, s2, s3, s4, s5, s6})
            esp->SetNome(QStringLiteral("S%1").arg(n++));
        QList<TEspecializacao*> lista;
        // The walk goes down one branch at a time: S2, S4, S6, then S3, S5 and S6 again. On the
        // second visit S6 moves to the end and is not repeated. The starting specialization is not
        // listed.
        s1->getChilds(lista);
        // S6 is reached through S4 and again through S5: it ends after both.
        QCOMPARE(Nomes(lista), QStringList({"S2", "S4", "S3", "S5", "S6"}));
        // The list is not cleared by the call. From S3 the walk reaches S5 and then S6, and each
        // moves to the end: S6, S5, S1 becomes S6, S1, S5 and then S1, S5, S6. S1 is not reached
        // and keeps its place in front.
        lista = {s6, s5, s1};
        s3->getChilds(lista);
        QCOMPARE(Nomes(lista), QStringList({"S1", "S5", "S6"}));
    }

    void descendantsForTheConversion() {
        Modelo m;
        TEntidade* a = Entidade(m, QStringLiteral("A"), 300, 0);
        QVERIFY(a->Especialise(0, false));
        TEspecializacao* s1 = a->Especializacoes().first();
        TEntidade* b = PorNome(m, QStringLiteral("A_A"));
        TEntidade* c = PorNome(m, QStringLiteral("A_B"));
        TEntidade* d = Entidade(m, QStringLiteral("D"), 0, 600);
        TEspecializacao* s2 = b->CriarEsp();
        QVERIFY(s2->Adicione(d));
        // Stand-ins for the tables of the conversion.
        auto* t1 = new TRelacao(&m);
        auto* t2 = new TRelacao(&m);
        auto* t3 = new TRelacao(&m);
        a->Setassociacao(t1);
        b->Setassociacao(t1);
        c->Setassociacao(t3);
        d->Setassociacao(t2);
        QList<TEntidade*> lista;
        a->GetEntidadesDescendentes(lista);
        QVERIFY(lista.isEmpty()); // nothing converted with strategy 2 yet
        s1->Usr_Conv_Opc = 2;
        a->GetEntidadesDescendentes(lista);
        // B shares A's table and is left out, while C has its own and is listed. D is not reached
        // yet, because S2 has not been given strategy 2.
        QCOMPARE(lista, QList<TEntidade*>({c}));
        lista.clear();
        s2->Usr_Conv_Opc = 2;
        a->GetEntidadesDescendentes(lista);
        // B is still not listed but is now walked through, so D appears, and before C because B's
        // branch is finished first.
        QCOMPARE(lista, QList<TEntidade*>({d, c}));
    }

    void walksEndOnCycles() {
        // A cycle no editing operation allows, as a damaged file could bring it: A -> SA -> B -> SB -> A.
        Modelo m;
        TEntidade* a = Entidade(m, QStringLiteral("A"), 0, 0);
        TEntidade* b = Entidade(m, QStringLiteral("B"), 0, 300);
        TEntidade* x = Entidade(m, QStringLiteral("X"), 400, 300);
        TEspecializacao* sa = a->CriarEsp();
        QVERIFY(sa->Adicione(b));
        TEspecializacao* sb = b->CriarEsp();
        // Shows that editing refuses the closing link, which is why the cycle is built by hand
        // below. The refusal is reported, so the list has to be cleared before the silent walks
        // are checked.
        QVERIFY(!sb->Adicione(a));
        auto* l = new TLigacao(&m);
        a->LigacoesLista().append(l);
        QVERIFY(l->Generate(sb, a));
        sb->LigacoesLista().append(l);
        // The link alone is not enough: the upward walk follows the origins, so A must also name
        // SB as its origin to close the cycle.
        a->SetOrigem(sb);
        m.Avisos.clear();
        QVERIFY(sa->PodeLigar(x));
        QVERIFY(sb->PodeLigar(x));
        QVERIFY(m.Avisos.isEmpty());
        QList<TEspecializacao*> lista;
        sa->getChilds(lista);
        // The walk comes back to SA through A and has to stop there. The start does not enter its
        // own list, even when a cycle leads to it.
        QCOMPARE(lista, QList<TEspecializacao*>({sb}));
        sa->Usr_Conv_Opc = 2;
        sb->Usr_Conv_Opc = 2;
        auto* tabela = new TRelacao(&m);
        a->Setassociacao(tabela);
        b->Setassociacao(tabela);
        QList<TEntidade*> descendentes;
        a->GetEntidadesDescendentes(descendentes);
        QVERIFY(descendentes.isEmpty());
        b->Setassociacao(nullptr);
        a->GetEntidadesDescendentes(descendentes);
        // With no table, B no longer shares A's and is listed once. A is the start and stays out
        // although the cycle reaches it.
        QCOMPARE(descendentes, QList<TEntidade*>({b}));
    }

    void drawing() {
        Modelo m;
        TEntidade* e = Entidade(m, QStringLiteral("Pessoa"), 100, 100);
        TEspecializacao* esp = e->CriarEsp(); // (140, 201, 25, 31), apex up at (151, 201)
        auto* solta = new TEspecializacao(&m);
        solta->SetBounds(300, 300, 51, 31);
        // Creating the specialization left it selected. Clearing the selection keeps anything
        // drawn for it away from the pixels probed below.
        m.SetSelecionado(nullptr);
        const QColor preto(Qt::black);
        const QColor branco(Qt::white);
        QImage imagem = qxtest::Pinte(m);
        QCOMPARE(imagem.pixelColor(151, 229), preto); // base side
        QCOMPARE(imagem.pixelColor(141, 229), preto);
        QCOMPARE(imagem.pixelColor(161, 229), preto);
        QCOMPARE(imagem.pixelColor(151, 201), preto);  // apex
        // The apex is at y 201 and the base side at 229, so 215 is half way down. Each side is
        // then half of 11 pixels from the middle, which gives x 145 on the left and 156 on the
        // right.
        QCOMPARE(imagem.pixelColor(145, 215), preto);  // left side, half way up
        QCOMPARE(imagem.pixelColor(156, 215), preto);  // right side
        QCOMPARE(imagem.pixelColor(151, 220), branco); // inside
        QCOMPARE(imagem.pixelColor(142, 205), branco); // outside, beside the apex
        QCOMPARE(imagem.pixelColor(151, 231), branco); // below the base side
        // The "p" of a partial specialization, in olive, right of the triangle.
        const QRect areaP(300 + 51 - 16, 300, 16, 31);
        const auto oliva = [&](const QImage& img) {
            // Olive ink over white, at any coverage: red and green equal, blue lower.
            int n = 0;
            for (int y = areaP.top(); y <= areaP.bottom(); ++y) {
                for (int x = areaP.left(); x <= areaP.right(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    // The margin of 20 keeps out black, white and grey, where the three channels
                    // are equal. Olive at half coverage is about (191, 191, 127) and counts, since
                    // 127 + 20 is below 191. The comparison adds 1 or 0 to the count.
                    n += c.red() == c.green() && c.blue() + 20 < c.red();
                }
            }
            return n;
        };
        QCOMPARE(oliva(imagem), 0);
        solta->SetParcial(true);
        imagem = qxtest::Pinte(m);
        // A minimum is used instead of an exact count because the number of inked pixels depends
        // on the font and its smoothing. The zero measured before shows that the triangle's own
        // lines don't count as olive.
        QVERIFY(oliva(imagem) > 5);
        // Flipped above its base: base side on top, apex down.
        esp->SetBounds(140, 20, 25, 31);
        imagem = qxtest::Pinte(m);
        QCOMPARE(imagem.pixelColor(151, 20), preto);
        QCOMPARE(imagem.pixelColor(151, 47), preto);
        QCOMPARE(imagem.pixelColor(151, 30), branco);
        // This was the base side before the move, so a black pixel here would mean the triangle is
        // still drawn at its old place.
        QCOMPARE(imagem.pixelColor(151, 229), branco);
        // Nothing while updating.
        esp->SetAtualizando(true);
        imagem = qxtest::Pinte(m);
        QCOMPARE(imagem.pixelColor(151, 20), branco);
    }
};

QX_TEST_MAIN(TestEspecializacao)
#include "test_especializacao.moc"
