// Attributes: creation on an owner, the cardinality writers and their coupling, automatic size, orientation
// and docking, the layout around the owner and along a composite attribute's bar, selection, the leaf parts
// for the conversion, loading, destruction and drawing.

#include "diagram/atributo.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"
#include "diagram/linha.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QPainter>
#include <functional>

namespace {

using Modelo = qxtest::ModeloGravador;

// The fixed 102 by 66 size is what later coordinates rest on. With left and top at 100, the right
// edge is at 202 and the middle of the side is at 100 + 33 = 133, the two numbers that the layout
// checks repeat.
TEntidade* Entidade(TModelo& m, int left, int top) {
    auto* e = new TEntidade(&m);
    e->SetBounds(left, top, 102, 66);
    return e;
}

// The size automatic sizing must give, measured with the same canvas conventions as the attribute's.
QSize TamanhoEsperado(const QString& nome, const QString& card = QString(), const QFont* fonte = nullptr,
                      int altura = 16) {
    // The height is the larger of the height of an "H" and `altura`, and it enters the width too,
    // so raising the height also widens the attribute. The cardinality is measured together with
    // the space before it, as in " (1,n)".
    TCanvas c;
    if (fonte) c.SetFont(*fonte);
    const int h = std::max(c.TextHeight(QStringLiteral("H")), altura);
    int w = c.TextWidth(nome) + h + 11;
    if (!card.isEmpty()) w += c.TextWidth(QLatin1Char(' ') + card);
    return QSize(w, h);
}

// The route's point on one of the link's ends.
QPoint PontoEm(const TLigacao* l, const TBase* objeto) {
    // Whatever is not the initial end gets the final point, so `objeto` must really be one of the
    // link's two ends; an unrelated object would get an answer too.
    return l->BaseInicial() == objeto ? l->PontoInicial1() : l->PontoFinal2();
}

// Objects are looked up by handle because a pointer to a deleted one may no longer be used. Tests
// therefore take the handle before the delete and ask afterwards.
bool Vivo(const TModelo& m, quint64 handle) {
    return m.Vivo(handle);
}

// Assumes a white background, and any other colour counts as ink. The area must lie inside the
// image, since QImage gives an invalid colour outside it, which would count as ink as well. An
// empty area has no ink.
bool TemTinta(const QImage& img, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixelColor(x, y) != QColor(Qt::white)) return true;
    return false;
}

// Applies "Writer=value;..." to an attribute, in order.
void Aplique(TAtributo* a, const QString& ops) {
    // Empty parts are skipped, so an empty string applies no writer and leaves the defaults. The
    // order matters: "Multivalorado=1;MaxCard=1" and the same writers with MinCard=0 between them
    // end in different states. An unknown name marks the test as failed but returns just from this
    // helper.
    for (const QString& op : ops.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString nome = op.section(QLatin1Char('='), 0, 0);
        const int v = op.section(QLatin1Char('='), 1, 1).toInt();
        if (nome == QLatin1String("Multivalorado"))
            a->SetMultivalorado(v != 0);
        else if (nome == QLatin1String("MaxCard"))
            a->SetMaxCard(v);
        else if (nome == QLatin1String("MinCard"))
            a->SetMinCard(v);
        else if (nome == QLatin1String("Cardinalidade"))
            a->SetCardinalidade(qx::CardinalidadeDoNumero(v));
        else if (nome == QLatin1String("Opcional"))
            a->SetOpcional(v != 0);
        else
            QFAIL(qPrintable(QStringLiteral("unknown writer ") + nome));
    }
}

} // namespace

// Every test builds its own model, so none depends on another's state. Most of them follow one
// rhythm: create attributes through an owner's NovoAtributo, change something, run ProcesseAvisos
// so that the pending layout and routing are done, then compare geometry. Where a check comes
// without that pass, the change is expected to take effect at once.
class TestAtributo : public QObject {
    Q_OBJECT

private slots:
    void defaults() {
        Modelo m;
        // Built directly, with no owner: automatic sizing is off and the owner number is -1. An
        // attribute made by NovoAtributo has automatic sizing on, as the next test shows.
        auto* a = new TAtributo(&m);
        QCOMPARE(a->ClassName(), QStringLiteral("TAtributo"));
        QCOMPARE(a->ForcaOrientacao(), 3);
        QCOMPARE(a->Altura(), 16);
        QCOMPARE(a->TipoDoValor(), QStringLiteral("VARCHAR( )"));
        QCOMPARE(a->Desvio(), 10);
        QCOMPARE(a->MaxCard(), 1);
        QCOMPARE(a->MinCard(), 1);
        QCOMPARE(a->QtdeMultivalorado(), 5);
        QCOMPARE(a->Complemento(), QStringLiteral("10"));
        QVERIFY(!a->TamAuto() && !a->Multivalorado() && !a->Identificador() && !a->Composto());
        QCOMPARE(a->Get_Dono(), -1);
        QVERIFY(a->Barra());
        // Outside loading, the bar exists from construction on, even though the attribute is not
        // composite yet. It has its own OID and names the attribute as its owner, so
        // sub-attributes can be added without creating anything first.
        QVERIFY(a->Barra()->Nula());
        QCOMPARE(a->Barra()->Dono(), a);
        QCOMPARE(a->Barra()->Get_Dono(), a->OID());
        QVERIFY(a->Barra()->OID() != a->OID());
        // Values that would put the circle and the docking point at different ends are refused.
        a->SetForcaOrientacao(0);
        QCOMPARE(a->ForcaOrientacao(), 3);
        // No repetition at all would drop a multivalued attribute from the conversion.
        a->SetQtdeMultivalorado(0);
        a->SetQtdeMultivalorado(1001);
        // A refused value leaves the previous one in place, here the default 5, instead of being
        // clamped to the nearest limit.
        QCOMPARE(a->QtdeMultivalorado(), 5);
    }

    void novoAtributoOnAnEntityAndItsLayout() {
        Modelo m;
        TEntidade* e = Entidade(m, 100, 100);
        TAtributo* a = e->NovoAtributo(QStringLiteral("Atributo1"));
        const QSize tamanho = TamanhoEsperado(QStringLiteral("Atributo1"));
        QCOMPARE(tamanho.height(), 16);
        // The starting place is 50 to the right of the entity's edge, 100 + 102 + 50 = 252, and
        // centred on its side, 133 - 8 = 125. It is provisional: OrganizeAtributos brings the
        // attribute closer below.
        QCOMPARE(a->BoundsRect(), QRect(QPoint(252, 125), tamanho));
        QVERIFY(a->TamAuto());
        QCOMPARE(a->Dono(), e);
        QCOMPARE(a->Get_Dono(), e->OID());
        QCOMPARE(e->Atributos(), QList<TBase*>{a});
        QCOMPARE(a->Ligacoes().size(), 1);
        TLigacao* l = a->Ligacoes().first();
        QVERIFY(e->Ligacoes().contains(l));
        // The link is made along with the attribute and has a direction: `Pai` is the attribute
        // and `Ponta` its owner.
        QCOMPARE(l->Pai, a);
        QCOMPARE(l->Ponta, e);

        // What the attribute tool does next.
        e->OrganizeAtributos();
        m.ProcesseAvisos();
        // The organized distance is 35 from the owner's side, 202 + 35 = 237. Both ends of the
        // link lie at y = 133, so the line is horizontal and meets the attribute on its left side,
        // number 1.
        QCOMPARE(a->Left(), 237);
        QCOMPARE(a->Top() + a->Height() / 2, 133);
        QCOMPARE(a->BoundsRect().size(), tamanho);
        QCOMPARE(a->ForcaOrientacao(), 3);
        QCOMPARE(PontoEm(l, e), QPoint(202, 133));
        QCOMPARE(PontoEm(l, a), QPoint(237, 133));
        QCOMPARE(l->MePonto(a), 1);
    }

    void layoutAroundTheOwnerOnEverySide() {
        Modelo m;
        TEntidade* e = Entidade(m, 300, 300);
        // Overrides the starting place that NovoAtributo chose, so that the attributes lie around
        // the owner before any side is decided. The size computed from the name is kept.
        const auto novo = [&](const QString& nome, int left, int top) {
            TAtributo* a = e->NovoAtributo(nome);
            a->SetBounds(left, top, a->Width(), a->Height());
            return a;
        };
        TAtributo* esquerda = novo(QStringLiteral("E"), 100, 320);
        TAtributo* acima1 = novo(QStringLiteral("C1"), 310, 150);
        TAtributo* acima2 = novo(QStringLiteral("C2"), 360, 150);
        TAtributo* abaixo = novo(QStringLiteral("B"), 320, 500);
        TAtributo* direita1 = novo(QStringLiteral("D1"), 500, 300);
        TAtributo* direita2 = novo(QStringLiteral("D2"), 500, 360);
        // This pass must come before OrganizeAtributos. It routes the links, which gives each one
        // a side of the owner, and the layout then works from those sides.
        m.ProcesseAvisos();
        // MePonto numbers the sides 1 left, 2 top, 3 right and 4 bottom, seen from the object
        // passed in. The same link can therefore give different numbers for its two ends.
        QCOMPARE(esquerda->Ligacoes().first()->MePonto(e), 1);
        QCOMPARE(acima1->Ligacoes().first()->MePonto(e), 2);
        QCOMPARE(abaixo->Ligacoes().first()->MePonto(e), 4);
        QCOMPARE(direita2->Ligacoes().first()->MePonto(e), 3);

        e->OrganizeAtributos();
        m.ProcesseAvisos();
        // Left: beside the side, circle towards the owner; the link meets the attribute's right end.
        QCOMPARE(esquerda->Left(), 300 - esquerda->Width() - 35);
        // The middle of the entity's side is 300 + 66 / 2 = 333. A single attribute on a side is
        // centred there.
        QCOMPARE(esquerda->Top() + esquerda->Height() / 2, 333);
        QCOMPARE(esquerda->ForcaOrientacao(), 2);
        QCOMPARE(PontoEm(esquerda->Ligacoes().first(), esquerda),
                 QPoint(esquerda->Left() + esquerda->Width(), 333));
        // Right: two links spread 22 apart on a 66-pixel side, in the order of the attributes' tops.
        QCOMPARE(direita1->Left(), 300 + 102 + 35);
        QCOMPARE(direita2->Left(), 437);
        // Two links divide the 66-pixel side into three parts of 22, so they leave at 300 + 22 =
        // 322 and 300 + 44 = 344. Adding 8, half the height of 16, turns the attribute's top into
        // its middle.
        QCOMPARE(direita1->Top() + 8, 322);
        QCOMPARE(direita2->Top() + 8, 344);
        QCOMPARE(direita1->ForcaOrientacao(), 3);
        // Top: stacked one row of 16 apart, the first placed farthest away.
        QCOMPARE(QSet<int>({acima1->Top(), acima2->Top()}), QSet<int>({300 - 2 * 16 - 10, 300 - 16 - 10}));
        QCOMPARE(acima1->Left(), PontoEm(acima1->Ligacoes().first(), e).x());
        QVERIFY(acima1->Left() < acima2->Left());
        // Bottom: one row below.
        QCOMPARE(abaixo->Top(), 300 + 66 + 16 + 10);
        QCOMPARE(abaixo->Left(), PontoEm(abaixo->Ligacoes().first(), e).x());
    }

    void layoutSkipsAnAttributeWhoseLinkHasNoSide() {
        Modelo m;
        TEntidade* e = Entidade(m, 100, 100);
        TAtributo* a = e->NovoAtributo(QStringLiteral("Atributo1"));
        a->SetBounds(300, 300, a->Width(), a->Height());
        m.ProcesseAvisos();
        TLigacao* l = a->Ligacoes().first();
        // A stored link state without sides (a damaged file).
        TResultIArray v = l->Comando();
        v[31] = 0;
        v[32] = 0;
        QVERIFY(l->RestaureComando(v));
        QCOMPARE(l->MePonto(e), 0);
        e->OrganizeAtributos();
        // With no side to work from, the layout leaves the attribute exactly where it was rather
        // than guessing a position.
        QCOMPARE(a->BoundsRect().topLeft(), QPoint(300, 300));
        // The closing re-layout routes it again onto a real side.
        QVERIFY(l->MePonto(e) >= 1 && l->MePonto(e) <= 4);
    }

    void changingTheOwnerMovesTheAttribute() {
        Modelo m;
        TEntidade* e1 = Entidade(m, 100, 100);
        TEntidade* e2 = Entidade(m, 100, 400);
        TAtributo* outro = e1->NovoAtributo(QStringLiteral("Fica"));
        TAtributo* a = e1->NovoAtributo(QStringLiteral("Muda"));
        // The serial number is kept instead of the pointer, because a new link could be allocated
        // at the address of the destroyed one and would then look like the old link.
        const quint64 antiga = a->Ligacoes().first()->Serie();
        QVERIFY(a->SetDono(e2));
        QCOMPARE(a->Dono(), e2);
        QCOMPARE(e1->Atributos(), QList<TBase*>{outro});
        QCOMPARE(e2->Atributos(), QList<TBase*>{a});
        for (const TLigacao* l : m.Ligacoes())
            QVERIFY(l->Serie() != antiga);
        // One link for the attribute that stayed and one for the moved attribute. A third would
        // mean that the change of owner left the old link behind.
        QCOMPARE(m.Ligacoes().size(), size_t(2));
        QCOMPARE(e1->Ligacoes().size(), 1);
        QCOMPARE(a->Ligacoes().size(), 1);
        TLigacao* nova = a->Ligacoes().first();
        QCOMPARE(nova->Ponta, e2);
        QVERIFY(e2->Ligacoes().contains(nova));

        // Nothing may hang below itself.
        TAtributo* sub = a->Barra()->NovoAtributo(QStringLiteral("Sub"));
        // Three ways to close a loop: the attribute itself, its own bar, and the bar of an
        // attribute hanging below it. Each must be refused before anything changes, so the owner
        // and even the link object stay the same afterwards.
        QVERIFY(!a->SetDono(a));
        QVERIFY(!a->SetDono(a->Barra()));
        QVERIFY(!a->SetDono(sub->Barra()));
        QCOMPARE(a->Dono(), e2);
        QCOMPARE(nova, a->Ligacoes().first());

        // The first owner going away leaves the moved attribute alone.
        const quint64 ha = a->Handle();
        const quint64 hOutro = outro->Handle();
        // Deleting an owner takes the attributes still in its list with it. The moved one survives
        // because SetDono took it out of that list, which is why its old owner must not keep a
        // reference to it.
        delete e1;
        QVERIFY(Vivo(m, ha));
        QVERIFY(!Vivo(m, hOutro));
        QCOMPARE(e2->Atributos(), QList<TBase*>{a});
    }

    void cardinalityAlgebra_data() {
        // The codes are 1 for (1,1), 2 for (0,1), 3 for (1,n) and 4 for (0,n); a limited maximum
        // above 1, such as 20, shares the codes of n. A maximum of 21 stands for n and is shown
        // that way. The text carries the cardinality just while the attribute is multivalued.
        QTest::addColumn<QString>("ops");
        QTest::addColumn<bool>("multivalorado");
        QTest::addColumn<int>("minCard");
        QTest::addColumn<int>("maxCard");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("cardStr");
        QTest::addColumn<bool>("opcional");
        QTest::addColumn<QString>("texto");
        QTest::newRow("plain") << "" << false << 1 << 1 << 1 << "(1,1)" << false << "A";
        QTest::newRow("multivalued") << "Multivalorado=1" << true << 1 << 21 << 3 << "(1,n)" << false
                                     << "A (1,n)";
        // Setting the maximum to 1 while the minimum is 1 gives (1,1), which is no longer
        // multivalued, so the flag is cleared along with it.
        QTest::newRow("max 1 clears multivalued")
            << "Multivalorado=1;MaxCard=1" << false << 1 << 1 << 1 << "(1,1)" << false << "A";
        QTest::newRow("max 20") << "Multivalorado=1;MaxCard=20" << true << 1 << 20 << 3 << "(1,20)" << false
                                << "A (1,20)";
        QTest::newRow("max 5") << "Multivalorado=1;MaxCard=5" << true << 1 << 5 << 3 << "(1,5)" << false
                               << "A (1,5)";
        // 21 is the highest value accepted, as the mark for n. A refused 22 leaves the maximum at
        // 21 and the flag as it was.
        QTest::newRow("max 22 refused")
            << "Multivalorado=1;MaxCard=22" << true << 1 << 21 << 3 << "(1,n)" << false << "A (1,n)";
        QTest::newRow("max 0 refused") << "MaxCard=0" << false << 1 << 1 << 1 << "(1,1)" << false << "A";
        QTest::newRow("min 2 refused")
            << "Multivalorado=1;MinCard=2" << true << 1 << 21 << 3 << "(1,n)" << false << "A (1,n)";
        QTest::newRow("min -1 refused") << "MinCard=-1" << false << 1 << 1 << 1 << "(1,1)" << false << "A";
        // Opcional reads false here although the minimum is 0. In these rows it is true just when
        // the attribute is multivalued as well, so the minimum is what tells a (0,1) attribute
        // apart.
        QTest::newRow("code 2") << "Cardinalidade=2" << false << 0 << 1 << 2 << "(0,1)" << false << "A";
        // Traced: the first writer gives (1,n). Code 2 then sets the maximum to 1 while the
        // minimum is still 1, which clears the flag, and after that the minimum becomes 0. The
        // result is a single-valued (0,1), with no cardinality in the text.
        QTest::newRow("code 2 on multivalued: max 1 with min 1 clears it first")
            << "Multivalorado=1;Cardinalidade=2" << false << 0 << 1 << 2 << "(0,1)" << false << "A";
        QTest::newRow("code 4") << "Multivalorado=1;Cardinalidade=4" << true << 0 << 21 << 4 << "(0,n)"
                                << true << "A (0,n)";
        QTest::newRow("code 1") << "Multivalorado=1;Cardinalidade=1" << false << 1 << 1 << 1 << "(1,1)"
                                << false << "A";
        QTest::newRow("code 5 ignored")
            << "Multivalorado=1;Cardinalidade=5" << true << 1 << 21 << 3 << "(1,n)" << false << "A (1,n)";
        QTest::newRow("code 0 ignored")
            << "Cardinalidade=0" << false << 1 << 1 << 1 << "(1,1)" << false << "A";
        QTest::newRow("optional without multivalued")
            << "Opcional=1" << false << 0 << 1 << 2 << "(0,1)" << false << "A";
        QTest::newRow("optional multivalued")
            << "Multivalorado=1;Opcional=1" << true << 0 << 21 << 4 << "(0,n)" << true << "A (0,n)";
        QTest::newRow("optional off") << "Multivalorado=1;Opcional=1;Opcional=0" << true << 1 << 21 << 3
                                      << "(1,n)" << false << "A (1,n)";
        // The counterpart of the code 2 row. Here the minimum is already 0 when the maximum
        // becomes 1, so the clearing of (1,1) does not apply and the attribute stays multivalued
        // with the text "A (0,1)".
        QTest::newRow("min 0 then max 1 keeps multivalued")
            << "Multivalorado=1;MinCard=0;MaxCard=1" << true << 0 << 1 << 2 << "(0,1)" << true << "A (0,1)";
        QTest::newRow("multivalued off resets") << "Multivalorado=1;Cardinalidade=4;Multivalorado=0" << false
                                                << 1 << 1 << 1 << "(1,1)" << false << "A";
        // Writing true again is not a no-op: the maximum of 7 is lost and the attribute goes back
        // to 21, shown as n.
        QTest::newRow("multivalued again resets to (1,n)")
            << "Multivalorado=1;MaxCard=7;Multivalorado=1" << true << 1 << 21 << 3 << "(1,n)" << false
            << "A (1,n)";
    }

    void cardinalityAlgebra() {
        QFETCH(QString, ops);
        Modelo m;
        auto* a = new TAtributo(&m);
        a->SetNome(QStringLiteral("A"));
        Aplique(a, ops);
        QTEST(a->Multivalorado(), "multivalorado");
        QTEST(a->MinCard(), "minCard");
        QTEST(a->MaxCard(), "maxCard");
        QTEST(qx::Numero(a->Cardinalidade()), "codigo");
        // ConvCard is held to the same code as Cardinalidade in every row, so the value used for
        // conversion cannot drift from the one edited.
        QTEST(qx::Numero(a->ConvCard()), "codigo");
        QTEST(a->CardStr(), "cardStr");
        QTEST(a->Opcional(), "opcional");
        QTEST(a->TextoExibido(), "texto");
    }

    void writersMarkTheModelChangedOnlyOnChange() {
        Modelo m;
        auto* a = new TAtributo(&m);
        // Clears the model's flag right before the writer runs, so the result speaks for that
        // writer alone and not for the construction or an earlier call.
        const auto mudou = [&](const std::function<void()>& escreva) {
            m.SetMudou(false);
            escreva();
            return m.Mudou();
        };
        QVERIFY(!mudou([&] { a->SetMaxCard(1); }));
        QVERIFY(!mudou([&] { a->SetMinCard(1); }));
        // A refused value counts as no change, just like writing the value already held in the two
        // lines before.
        QVERIFY(!mudou([&] { a->SetMaxCard(22); }));
        QVERIFY(!mudou([&] { a->SetTipoDoValor(QStringLiteral("VARCHAR( )")); }));
        QVERIFY(!mudou([&] { a->SetComplemento(QStringLiteral("10")); }));
        QVERIFY(mudou([&] { a->SetMaxCard(3); }));
        QVERIFY(mudou([&] { a->SetIdentificador(true); }));
        QVERIFY(mudou([&] { a->SetTipoDoValor(QStringLiteral("INTEGER")); }));
        QVERIFY(mudou([&] { a->SetQtdeMultivalorado(4); }));
        QVERIFY(mudou([&] { a->SetComplemento(QStringLiteral("20")); }));
        QVERIFY(mudou([&] { a->SetOpcional(true); }));
    }

    void automaticSize() {
        Modelo m;
        TEntidade* e = Entidade(m, 300, 100);
        TAtributo* a = e->NovoAtributo(QStringLiteral("Nome"));
        // Multivalued: at once, the cardinality text included.
        a->SetMultivalorado(true);
        // No ProcesseAvisos comes before this check on purpose: SetMultivalorado must resize the
        // attribute itself.
        QCOMPARE(a->BoundsRect().size(), TamanhoEsperado(QStringLiteral("Nome"), QStringLiteral("(1,n)")));
        // Other changes follow in the layout pass.
        a->SetMaxCard(12);
        a->SetNome(QStringLiteral("Nome mais comprido"));
        m.ProcesseAvisos();
        QCOMPARE(a->BoundsRect().size(),
                 TamanhoEsperado(QStringLiteral("Nome mais comprido"), QStringLiteral("(1,12)")));
        a->SetAltura(20);
        m.ProcesseAvisos();
        QCOMPARE(a->Height(), 20);
        // The height is part of the width formula, so going from 16 to 20 widens the attribute
        // though its text is the same.
        QCOMPARE(a->Width(),
                 TamanhoEsperado(QStringLiteral("Nome mais comprido"), QStringLiteral("(1,12)"), nullptr, 20)
                     .width());

        // Orientation 2 keeps the right edge; Organize keeps the left edge in every orientation.
        TAtributo* b = e->NovoAtributo(QStringLiteral("Esquerdo"));
        b->SetBounds(50, 120, b->Width(), b->Height());
        m.ProcesseAvisos();
        QCOMPARE(b->ForcaOrientacao(), 2);
        // In orientation 2 the link meets the right end, so growing must move the left edge and
        // leave the docking point where it is.
        const int direita = b->Left() + b->Width();
        b->SetMultivalorado(true);
        QCOMPARE(b->Left() + b->Width(), direita);
        QCOMPARE(b->Width(), TamanhoEsperado(QStringLiteral("Esquerdo"), QStringLiteral("(1,n)")).width());
        b->SetTamAuto(false);
        b->SetMultivalorado(false);
        // With automatic sizing off, dropping the cardinality text leaves the width that was
        // computed with it. Organize below then fits the size on request, even though TamAuto is
        // still off.
        QCOMPARE(b->Width(), TamanhoEsperado(QStringLiteral("Esquerdo"), QStringLiteral("(1,n)")).width());
        const int esquerda = b->Left();
        b->Organize();
        QCOMPARE(b->Left(), esquerda);
        QCOMPARE(b->BoundsRect().size(), TamanhoEsperado(QStringLiteral("Esquerdo")));
    }

    void paintingChangesNoGeometry() {
        Modelo m;
        TEntidade* e = Entidade(m, 100, 100);
        TAtributo* a = e->NovoAtributo(QStringLiteral("Atributo1"));
        m.ProcesseAvisos();
        QFont fonte = a->Font();
        fonte.setPixelSize(20);
        a->SetFont(fonte);
        // Cleared after SetFont, which may itself have marked the model, so that the later check
        // catches changes made by painting alone.
        m.SetMudou(false);
        const QRect antes = a->BoundsRect();
        QImage imagem(m.Width(), m.Height(), QImage::Format_ARGB32_Premultiplied);
        {
            // The inner block ends the painter before the image is destroyed, as QPainter requires
            // of its paint device.
            QPainter painter(&imagem);
            m.Pinte(painter, QRect(0, 0, m.Width(), m.Height()));
        }
        QCOMPARE(a->BoundsRect(), antes);
        QVERIFY(!m.Mudou());
        // The stale size the paint noticed is mended by the layout pass.
        m.ProcesseAvisos();
        QCOMPARE(a->BoundsRect().size(), TamanhoEsperado(QStringLiteral("Atributo1"), QString(), &fonte));
    }

    void orientationFollowsTheLink() {
        Modelo m;
        TEntidade* e = Entidade(m, 300, 100);
        TAtributo* a = e->NovoAtributo(QStringLiteral("Atributo1"));
        e->OrganizeAtributos();
        m.ProcesseAvisos();
        QCOMPARE(a->ForcaOrientacao(), 3);
        TLigacao* l = a->Ligacoes().first();
        // Dragged to the left of its owner: the circle and the docking point go to the right end.
        const QPoint de(a->Left() + 30, a->Top() + 8);
        // The offset is the distance from the current left edge to 50, so the attribute lands at
        // exactly x = 50 wherever it was held. The owner starts at 300, which puts the attribute
        // on its left.
        qxtest::Arraste(m, de, de - QPoint(a->Left() - 50, 0));
        m.ProcesseAvisos();
        QCOMPARE(a->Left(), 50);
        // The attribute's right side, 3, now faces the owner, and orientation 2 puts the circle at
        // that end. GetEncaixe(1) must agree with the link's end point, otherwise the line would
        // stop away from the circle.
        QCOMPARE(l->MePonto(a), 3);
        QCOMPARE(a->ForcaOrientacao(), 2);
        QCOMPARE(a->GetEncaixe(1), QPoint(a->Left() + a->Width(), a->Top() + 8));
        QCOMPARE(PontoEm(l, a), QPoint(a->Left() + a->Width(), a->Top() + 8));
        QCOMPARE(PontoEm(l, e), QPoint(300, 133));
        // And back.
        const QPoint volta(a->Left() + 10, a->Top() + 8);
        qxtest::Arraste(m, volta, volta + QPoint(500, 0));
        m.ProcesseAvisos();
        QCOMPARE(a->ForcaOrientacao(), 3);
        QCOMPARE(PontoEm(l, a), QPoint(a->Left(), a->Top() + 8));
    }

    void doubleClickTogglesTheIdentifier() {
        Modelo m;
        TEntidade* e = Entidade(m, 100, 100);
        TAtributo* a = e->NovoAtributo(QStringLiteral("Atributo1"));
        m.ProcesseAvisos();
        const QPoint p(a->Left() + 30, a->Top() + 8);
        // Makes sure that the point hits the attribute and not its bar, the link or the entity.
        // Without this, a failed toggle could come from clicking the wrong control.
        QCOMPARE(m.ControleEm(p), static_cast<TControle*>(a));
        qxtest::DuploClique(m, p);
        QVERIFY(a->Identificador());
        qxtest::DuploClique(m, p);
        QVERIFY(!a->Identificador());
    }

    void desvioShiftsTheDockingPointOnADiamond() {
        Modelo m;
        auto* r = new TRelacao(&m);
        r->SetBounds(300, 300, 102, 51);
        TAtributo* a = r->NovoAtributo(QStringLiteral("Atributo1"));
        a->SetBounds(100, 300, a->Width(), a->Height());
        m.ProcesseAvisos();
        TLigacao* l = a->Ligacoes().first();
        QCOMPARE(l->MePonto(r), 1);
        // The diamond's middle row is 300 + 51 / 2 = 325 in whole numbers, and the default Desvio
        // of 10 lifts the docking point to 315. The point must also slide along the sloping edge
        // to stay on the diamond, which NoLosango checks.
        QCOMPARE(PontoEm(l, r).y(), 325 - 10);
        QVERIFY(r->NoLosango(PontoEm(l, r)));
        a->SetDesvio(0);
        QCOMPARE(PontoEm(l, r).y(), 325);
        // With no shift the point is the left corner itself, so x is back at the diamond's left
        // edge, give or take a pixel.
        QVERIFY(PontoEm(l, r).x() <= 301);
        // Lines to a relationship move at once with the attribute.
        a->SetBounds(100, 280, a->Width(), a->Height());
        QVERIFY(l->LinhaA()->Visible());
        QCOMPARE(PontoEm(l, a), QPoint(100 + a->Width(), 288));
    }

    void compositeBarOfThreeSubAttributes() {
        Modelo m;
        TEntidade* e = Entidade(m, 400, 100);
        TAtributo* a = e->NovoAtributo(QStringLiteral("Endereco"));
        QList<TAtributo*> subs;
        for (const char* nome : {"Rua", "Numero", "Cidade"})
            subs.append(a->Barra()->NovoAtributo(QString::fromLatin1(nome)));
        QVERIFY(a->Composto());
        QCOMPARE(a->Barra()->Atributos().size(), 3);
        QCOMPARE(subs[1]->Dono(), a->Barra());
        e->OrganizeAtributos();
        m.ProcesseAvisos();

        TBarraDeAtributos* barra = a->Barra();
        QCOMPARE(a->Height(), 16);
        // The heights checked for one, two and three sub-attributes are 2, 20 and 38, which fit 18
        // * (n - 1) + 2. The docking points divide that height evenly, here 38 / 2 = 19 apart.
        QCOMPARE(barra->Height(), 38);
        QCOMPARE(barra->BoundsRect(), QRect(a->Left() + a->Width() - 5, a->Top() + 8 - 19, 6, 38));
        for (int i = 0; i < 3; ++i) {
            TAtributo* sub = subs[i];
            TLigacao* l = sub->Ligacoes().first();
            QCOMPARE(l->Ponta, barra);
            // The links meet the bar on its vertical line, 3 pixels in, at offsets 0, 19 and 38.
            // The sub-attributes start 8 further right and are centred on those rows, hence the -
            // 8 on their tops.
            QCOMPARE(PontoEm(l, barra), QPoint(barra->Left() + 3, barra->Top() + 19 * i));
            QCOMPARE(sub->ForcaOrientacao(), 3);
            QCOMPARE(sub->Left(), barra->Left() + 3 + 8);
            QCOMPARE(sub->Top(), barra->Top() + 19 * i - 8);
        }

        // Drawn: the bar's vertical line and its branch towards the owner, the owner's square and its "*".
        const QImage imagem = qxtest::Pinte(m);
        QCOMPARE(imagem.pixelColor(barra->Left() + 3, barra->Top() + 10), QColor(Qt::black));
        QCOMPARE(imagem.pixelColor(barra->Left() + 1, barra->Top() + 19), QColor(Qt::black));
        QCOMPARE(imagem.pixelColor(a->Left() + a->Width() - 4, a->Top() + 6), QColor(Qt::black));
        bool azul = false;
        for (int y = a->Top(); y < a->Top() + 8; ++y)
            for (int x = a->Left(); x < a->Left() + 6; ++x) {
                const QColor c = imagem.pixelColor(x, y);
                // Looks for a clearly bluish pixel instead of an exact colour, because smoothed
                // text blends the ink with the background.
                azul = azul || c.blue() - c.red() > 60;
            }
        QVERIFY(azul);

        // On the left of the owner the bar and the sub-attributes go to the other side.
        a->SetBounds(a->Left() - 300, a->Top(), a->Width(), a->Height());
        m.ProcesseAvisos();
        QCOMPARE(a->ForcaOrientacao(), 2);
        // Moving the attribute turns its orientation, but the sub-attributes are laid out by the
        // attribute's own OrganizeAtributos, not by the entity's. Everything is then mirrored:
        // their right ends lie 8 to the left of the bar's line.
        a->OrganizeAtributos();
        m.ProcesseAvisos();
        QCOMPARE(barra->Left(), a->Left() - 2);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(subs[i]->ForcaOrientacao(), 2);
            QCOMPARE(subs[i]->Left() + subs[i]->Width(), barra->Left() + 3 - 8);
            QCOMPARE(PontoEm(subs[i]->Ligacoes().first(), barra),
                     QPoint(barra->Left() + 3, barra->Top() + 19 * i));
        }
    }

    void barWithOneSubAttributeIsNotDrawn() {
        Modelo m;
        TEntidade* e = Entidade(m, 100, 100);
        TAtributo* a = e->NovoAtributo(QStringLiteral("Endereco"));
        TAtributo* sub = a->Barra()->NovoAtributo(QStringLiteral("Rua"));
        a->OrganizeAtributos();
        m.ProcesseAvisos();
        TBarraDeAtributos* barra = a->Barra();
        QCOMPARE(barra->Height(), 2);
        QCOMPARE(barra->Top(), a->Top() + 8 - 1);
        QCOMPARE(sub->Top(), barra->Top() - 8 + 1);
        // With fewer than two sub-attributes the bar keeps its own docking points (no division by n - 1).
        QCOMPARE(PontoEm(sub->Ligacoes().first(), barra), QPoint(barra->Left() + 6, barra->Top() + 1));
        // Paints the bar alone on an image of its own size, so no other control can leave ink and
        // coordinates start at the bar's corner. The painter is ended before the image is
        // returned.
        const auto pinteBarra = [&] {
            QImage img(barra->Width(), barra->Height(), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::white);
            QPainter painter(&img);
            barra->Paint(painter);
            painter.end();
            return img;
        };
        QVERIFY(!TemTinta(pinteBarra(), QRect(0, 0, barra->Width(), barra->Height())));
        a->Barra()->NovoAtributo(QStringLiteral("Numero"));
        a->OrganizeAtributos();
        // A second sub-attribute is enough for the bar to appear. Its line is at x = 3, the same
        // offset at which the links dock in the composite test.
        QCOMPARE(barra->Height(), 20);
        QCOMPARE(pinteBarra().pixelColor(3, 10), QColor(Qt::black));
    }

    void barMouseGoesToTheOwner() {
        Modelo m;
        TEntidade* e = Entidade(m, 100, 100);
        TAtributo* a = e->NovoAtributo(QStringLiteral("Endereco"));
        for (const char* nome : {"Rua", "Numero", "Cidade"})
            a->Barra()->NovoAtributo(QString::fromLatin1(nome));
        e->OrganizeAtributos();
        m.ProcesseAvisos();
        TBarraDeAtributos* barra = a->Barra();
        // The bar overlaps the end of its owner, so the point is first confirmed to belong to the
        // bar; otherwise the click would reach the owner directly and prove nothing.
        const QPoint p(barra->Left() + 1, barra->Top() + 10);
        QCOMPARE(m.ControleEm(p), static_cast<TControle*>(barra));
        m.Clicados.clear();
        qxtest::Clique(m, p);
        m.ProcesseAvisos();
        QCOMPARE(m.Selecionado(), a);
        QCOMPARE(m.Clicados, QList<quint64>{a->Handle()});
        // The bar's corner is recomputed from the clicked point, which shows that a plain click
        // passed on to the owner moved nothing.
        QCOMPARE(barra->BoundsRect().topLeft(), p - QPoint(1, 10));
        // Ctrl toggles the owner's membership of the multi-selection.
        m.SetSelecionado(e);
        qxtest::Clique(m, p, Qt::ControlModifier);
        QVERIFY(m.MultSelecao().contains(a));
        qxtest::Clique(m, p, Qt::ControlModifier);
        QVERIFY(!m.MultSelecao().contains(a));
    }

    void selectingAttributesTakesTheSubAttributesAlong() {
        Modelo m;
        TEntidade* e = Entidade(m, 100, 100);
        TAtributo* a = e->NovoAtributo(QStringLiteral("Endereco"));
        TAtributo* b = e->NovoAtributo(QStringLiteral("Nome"));
        TAtributo* s1 = a->Barra()->NovoAtributo(QStringLiteral("Rua"));
        TAtributo* s2 = a->Barra()->NovoAtributo(QStringLiteral("Numero"));
        m.SetSelecionado(e);
        m.SelecioneSelecionadosAtributos();
        // The entity is the starting point but does not join the multi-selection. Sets are
        // compared because the order of selection is not part of the rule.
        QCOMPARE(QSet<TBase*>(m.MultSelecao().begin(), m.MultSelecao().end()), QSet<TBase*>({a, b, s1, s2}));
        // Toggling again takes them out.
        a->MeSelecione();
        // Toggling the composite attribute takes its two sub-attributes out with it and leaves its
        // sibling, so the toggle follows the hierarchy below the attribute and goes no further.
        QCOMPARE(m.MultSelecao(), QList<TBase*>{b});
    }

    void leafPartsOfACompositeMultivaluedAttribute() {
        Modelo m;
        TEntidade* e = Entidade(m, 100, 100);
        TAtributo* a = e->NovoAtributo(QStringLiteral("Telefone"));
        TAtributo* s1 = a->Barra()->NovoAtributo(QStringLiteral("DDD"));
        TAtributo* s2 = a->Barra()->NovoAtributo(QStringLiteral("Numero"));
        a->SetMultivalorado(true);
        QCOMPARE(a->CardStr(), QStringLiteral("(1,n)"));
        QVERIFY(!m.AvisoMultivalorado);
        TPartesDeAtributo partes;
        a->getChilds(partes);
        // A maximum of n has no count of its own, so QtdeMultivalorado supplies it: 5 repetitions
        // of 2 parts make 10. The parts alternate, DDD, Numero, DDD and so on, so each repetition
        // stays together.
        QCOMPARE(partes.size(), 10);
        for (int i = 0; i < partes.size(); ++i) {
            QCOMPARE(partes[i].Atributo, i % 2 == 0 ? s1 : s2);
            QVERIFY(!partes[i].Oculto);
        }
        // The warning is raised by collecting the parts, not by making the attribute multivalued,
        // as the check before getChilds shows.
        QVERIFY(m.AvisoMultivalorado);
        // Once the user accepted every suggestion no warning is asked for.
        m.AvisoMultivalorado = false;
        m.YesToAll = true;
        partes.clear();
        a->getChilds(partes);
        QCOMPARE(partes.size(), 10);
        QVERIFY(!m.AvisoMultivalorado);
        // The conversion's own table: the parts once.
        a->IgnoreMult = true;
        // getChilds appends to the list it is given, so it must be emptied between calls or the
        // counts would add up.
        partes.clear();
        a->getChilds(partes);
        QCOMPARE(partes.size(), 2);
    }

    void leafParts_data() {
        QTest::addColumn<QString>("ops");
        QTest::addColumn<int>("qtde");
        QTest::addColumn<int>("jaNaLista");
        QTest::addColumn<int>("esperados");
        QTest::newRow("plain") << "" << 5 << 0 << 1;
        QTest::newRow("max 3") << "Multivalorado=1;MaxCard=3" << 5 << 0 << 3;
        // A maximum of n takes its count from QtdeMultivalorado, here 4, while the row before uses
        // its own maximum of 3 and ignores the 5. The row after shows that a maximum is not used
        // at all while the attribute is single-valued.
        QTest::newRow("n with 4 fields") << "Multivalorado=1" << 4 << 0 << 4;
        QTest::newRow("max set while not multivalued") << "MaxCard=7" << 5 << 0 << 1;
        // The limit is tested once, before adding: at 50 all three parts still go in and give 53,
        // at 51 none do. The list may therefore end above 50.
        QTest::newRow("list at 50 still takes them") << "Multivalorado=1;MaxCard=3" << 5 << 50 << 53;
        QTest::newRow("list past 50 takes nothing") << "Multivalorado=1;MaxCard=3" << 5 << 51 << 51;
    }

    void leafParts() {
        QFETCH(QString, ops);
        QFETCH(int, qtde);
        QFETCH(int, jaNaLista);
        Modelo m;
        auto* a = new TAtributo(&m);
        Aplique(a, ops);
        a->SetQtdeMultivalorado(qtde);
        // The list starts with blank entries that merely stand for parts collected earlier. The
        // loop at the end begins after them, since they name no attribute.
        TPartesDeAtributo partes(jaNaLista);
        a->getChilds(partes);
        QTEST(static_cast<int>(partes.size()), "esperados");
        for (qsizetype i = jaNaLista; i < partes.size(); ++i)
            QCOMPARE(partes[i].Atributo, a);
    }

    void leafPartsIncludeHiddenParts() {
        Modelo m;
        TEntidade* e = Entidade(m, 100, 100);
        // Composite through hidden parts alone: the hidden parts are its leaves.
        TAtributo* a = e->NovoAtributo(QStringLiteral("Endereco"));
        TAtributoOculto* rua =
            a->AOcultos()->NovoAtributo(QStringLiteral("Rua"), QStringLiteral("T"), {}, false, {});
        // One hidden part is enough to be composite, with no sub-attribute drawn. The attribute
        // itself is then no longer a leaf, so the list holds just the hidden part.
        QVERIFY(a->Composto());
        TPartesDeAtributo partes;
        a->getChilds(partes);
        QCOMPARE(partes.size(), 1);
        QCOMPARE(partes[0].Oculto, rua);
        // A sub-attribute's hidden parts follow its drawn ones, after the sub-attribute's own leaves.
        TAtributo* b = e->NovoAtributo(QStringLiteral("Contato"));
        TAtributo* s1 = b->Barra()->NovoAtributo(QStringLiteral("Email"));
        TAtributo* s2 = b->Barra()->NovoAtributo(QStringLiteral("Fone"));
        TAtributo* s21 = s2->Barra()->NovoAtributo(QStringLiteral("Numero"));
        TAtributoOculto* ddd =
            s2->AOcultos()->NovoAtributo(QStringLiteral("DDD"), QStringLiteral("T"), {}, false, {});
        partes.clear();
        b->getChilds(partes);
        // Neither the composite attribute nor its composite part Fone appears, because both have
        // parts of their own. The order goes depth first: Email, then the drawn part of Fone, then
        // its hidden one.
        QCOMPARE(partes.size(), 3);
        QCOMPARE(partes[0].Atributo, s1);
        QCOMPARE(partes[1].Atributo, s21);
        QCOMPARE(partes[2].Oculto, ddd);
    }

    void loadResolvesOwnerAndBar() {
        Modelo m;
        m.SetstaLoading(true);
        TEntidade* e = Entidade(m, 100, 100);
        auto* a = new TAtributo(&m);
        // While loading, an attribute does not create its bar, since the file brings its own. A
        // bar made here as well would compete with the stored one.
        QVERIFY(!a->Barra());
        auto* barra = new TBarraDeAtributos(&m, nullptr);
        auto* sub = new TAtributo(&m);
        // During loading, owners are plain numbers. Load turns them into object references once
        // every object exists, so an object may name an owner that is created after it.
        a->Set_Dono(e->OID());
        barra->Set_Dono(a->OID());
        sub->Set_Dono(barra->OID());
        m.SetstaLoading(false);
        QVERIFY(m.Load());
        QVERIFY(m.Erros.isEmpty());
        QCOMPARE(a->Dono(), e);
        QCOMPARE(e->Atributos(), QList<TBase*>{a});
        QCOMPARE(a->Barra(), barra);
        QCOMPARE(barra->Dono(), a);
        QCOMPARE(sub->Dono(), barra);
        QCOMPARE(barra->Atributos(), QList<TBase*>{sub});
        QVERIFY(a->Composto());
        QCOMPARE(sub->Get_Dono(), barra->OID());
    }

    void loadRefusesMissingOwnersAndLoops() {
        {
            Modelo m;
            m.SetstaLoading(true);
            auto* a = new TAtributo(&m);
            // No object in this model has the number 999. Load must report that once and leave the
            // attribute without an owner, not with a stale reference.
            a->Set_Dono(999);
            m.SetstaLoading(false);
            QVERIFY(!m.Load());
            QCOMPARE(m.Erros.size(), 1);
            QVERIFY(!a->Dono());
        }
        {
            // Two attributes, each on the other's bar.
            Modelo m;
            m.SetstaLoading(true);
            auto* a = new TAtributo(&m);
            auto* b = new TAtributo(&m);
            auto* barraA = new TBarraDeAtributos(&m, nullptr);
            auto* barraB = new TBarraDeAtributos(&m, nullptr);
            // The chain goes a, bar of b, b, bar of a, and back to a. Each single reference is
            // valid, so the loop can be noticed only when the last of them is attached.
            a->Set_Dono(barraB->OID());
            b->Set_Dono(barraA->OID());
            barraA->Set_Dono(a->OID());
            barraB->Set_Dono(b->OID());
            m.SetstaLoading(false);
            QVERIFY(!m.Load());
            QCOMPARE(m.Erros.size(), 1);
            // The bar that would have closed the loop stays unattached, so every walk over the parts ends.
            QCOMPARE(a->Barra(), barraA);
            QVERIFY(!b->Barra());
            TPartesDeAtributo partes;
            a->getChilds(partes);
            // Since the bar of b was left out, b is a plain leaf below a. A walk from a ends
            // there, and the list has that one part.
            QCOMPARE(partes.size(), 1);
            QCOMPARE(partes[0].Atributo, b);
        }
    }

    void destruction() {
        Modelo m;
        TEntidade* e = Entidade(m, 100, 100);
        TAtributo* a = e->NovoAtributo(QStringLiteral("Endereco"));
        TAtributo* b = e->NovoAtributo(QStringLiteral("Nome"));
        TAtributo* s1 = a->Barra()->NovoAtributo(QStringLiteral("Rua"));
        TAtributo* s11 = s1->Barra()->NovoAtributo(QStringLiteral("Tipo"));
        const quint64 hBarra = a->Barra()->Handle();
        const quint64 hS1 = s1->Handle();
        const quint64 hS11 = s11->Handle();
        TLigacao* la = a->Ligacoes().first();
        delete a;
        QCOMPARE(e->Atributos(), QList<TBase*>{b});
        // The link is already destroyed here; its pointer is compared as an address and must not
        // be followed.
        QVERIFY(!e->Ligacoes().contains(la));
        QVERIFY(!Vivo(m, hBarra) && !Vivo(m, hS1) && !Vivo(m, hS11));
        const quint64 hB = b->Handle();
        const quint64 hBarraB = b->Barra()->Handle();
        // Deleting the entity reaches its remaining attribute and that attribute's unused bar. No
        // link may outlive its ends, so the model's list is empty at the end.
        delete e;
        QVERIFY(!Vivo(m, hB) && !Vivo(m, hBarraB));
        QVERIFY(m.Ligacoes().empty());
    }

    void drawing_data() {
        QTest::addColumn<int>("orientacao");
        QTest::addColumn<bool>("identificador");
        QTest::newRow("circle left, identifier") << 3 << true;
        QTest::newRow("circle left") << 3 << false;
        QTest::newRow("circle right, identifier") << 2 << true;
        QTest::newRow("circle right") << 2 << false;
    }

    void drawing() {
        QFETCH(int, orientacao);
        QFETCH(bool, identificador);
        Modelo m;
        auto* a = new TAtributo(&m);
        a->SetNome(QStringLiteral("Codigo"));
        a->SetTamAuto(true);
        a->SetBounds(50, 50, a->Width(), a->Height());
        // The attribute has no owner and so no link that could turn it; the orientation set here
        // is the one painted.
        a->SetForcaOrientacao(orientacao);
        a->SetIdentificador(identificador);
        const QImage imagem = qxtest::Pinte(m);
        const int l = a->Left();
        const int t = a->Top();
        const int w = a->Width();
        const int h = a->Height();
        QCOMPARE(h, 16);
        const QColor preto(Qt::black), branco(Qt::white), azul(54, 54, 150);
        // For the height of 16 this gives (16 - 4) / 2 + 2 = 8, the middle row, where the stub
        // leaves the circle. Two rows above it the same column must be white, so the stub is a
        // thin line.
        const int c = (h - 4) / 2 + 2;
        // Stub, circle with its outline and fill, text on the far side of the circle.
        const int stub = orientacao == 3 ? l + 2 : l + w - 3;
        QCOMPARE(imagem.pixelColor(stub, t + c), preto);
        QCOMPARE(imagem.pixelColor(stub, t + c - 2), branco);
        // The two orientations mirror each other within the width: 11 pixels from the left edge
        // becomes w - 12, because the last column is w - 1. The stub's 2 and w - 3 follow the same
        // rule.
        const int centro = orientacao == 3 ? l + 11 : l + w - 12;
        QCOMPARE(imagem.pixelColor(centro, t + 6), identificador ? azul : branco);
        bool contorno = false;
        // Searches from 7 pixels left of the centre for a pure black one, so the check does not
        // depend on the circle's exact radius.
        for (int x = centro - 7; x <= centro; ++x)
            contorno = contorno || imagem.pixelColor(x, t + 6) == preto;
        QVERIFY(contorno);
        // The circle's end takes the height plus 5, here 21 pixels, and the text gets the rest.
        // Ink must be found in both areas, so a text drawn over the circle's end alone would fail.
        const QRect texto = orientacao == 3 ? QRect(l + h + 5, t, w - h - 5, h) : QRect(l, t, w - h - 5, h);
        const QRect circulo = orientacao == 3 ? QRect(l, t, h + 5, h) : QRect(l + w - h - 5, t, h + 5, h);
        QVERIFY(TemTinta(imagem, texto));
        QVERIFY(TemTinta(imagem, circulo));
        // Nothing outside the attribute.
        QVERIFY(!TemTinta(imagem, QRect(l - 4, t - 4, w + 8, 3)));
        // The strips above and below are three rows high and leave one row next to the attribute
        // unchecked, which allows for a smoothed edge.
        QVERIFY(!TemTinta(imagem, QRect(l - 4, t + h + 1, w + 8, 3)));
    }
};

QX_TEST_MAIN(TestAtributo)
#include "test_atributo.moc"
