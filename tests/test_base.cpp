// Diagram object base: the change-of-bounds chain, keeping inside the area, handles, dragging, the
// multi-selection, the balloon, and destruction with pending notices.

#include "diagram/att.h"
#include "diagram/base.h"
#include "diagram/ligacao.h"
#include "diagram/origem.h"
#include "model/mer.h"
#include "shell/uAux.h"
#include "tests/support/qxtest.h"

namespace {

// A model that remembers the objects its click handler received and counts move notices.
class Modelo : public TModelo {
public:
    // Holds handles instead of pointers, so a test can still look for an object after deleting it.
    QList<quint64> Clicados;
    int Movidas = 0;
    void TrateClique(TBase* objeto) override {
        // Recorded before the normal handling runs, so the entry does not depend on what that
        // handling does to the object.
        Clicados.append(objeto->Handle());
        TModelo::TrateClique(objeto);
    }

protected:
    void TrateAviso(const TAviso& aviso) override {
        // Counts on delivery, not on posting: a test has to call ProcesseAvisos before it reads
        // Movidas.
        if (aviso.Msg == qx::MSG_BASE_MOVIDA) ++Movidas;
        TModelo::TrateAviso(aviso);
    }
};

// A link that records when it is told to stop and resume painting.
class LigacaoEspia : public TLigacao {
public:
    using TLigacao::TLigacao;
    // Keeps the calls in order, so a test can tell one pause followed by one resume from repeated
    // or reversed calls.
    QList<bool> Estados;
    void SetAtualizando(bool v) override {
        Estados.append(v);
        TLigacao::SetAtualizando(v);
    }
};

// Places the object through SetBounds, which queues move notices. Tests that count moves therefore
// process the queue and reset Movidas before the step they measure.
TBase* Objeto(TModelo& m, int left, int top, int width = 102, int height = 66) {
    auto* b = new TBase(&m);
    b->SetBounds(left, top, width, height);
    return b;
}

QPoint Centro(const TControle* c) {
    return c->BoundsRect().center();
}

} // namespace

class TestBase : public QObject {
    Q_OBJECT

private slots:
    void creationDefaults() {
        Modelo m;
        auto* b = new TBase(&m);
        QCOMPARE(b->Width(), 102);
        QCOMPARE(b->Height(), 66);
        // Identifiers start at 1 and follow the order of creation within a model; a later test
        // relies on this to look up its second object as 2.
        QCOMPARE(b->OID(), 1);
        auto* segundo = new TBase(&m);
        QCOMPARE(segundo->OID(), 2);
        QCOMPARE(b->Cursor(), Qt::PointingHandCursor);
        QVERIFY(!b->Atualizando());
        // Creating an object already marks the model as changed, so tests of that flag must clear
        // it first.
        QVERIFY(m.Mudou());
        QVERIFY(b->AOcultos()->Vazio());
        // The four corner handles exist from the start and stay hidden until the object is
        // selected.
        for (int n = 1; n <= 4; ++n)
            QVERIFY(!b->Ponto(n)->Visible());
    }

    void setBoundsChain() {
        Modelo m;
        TBase* b = Objeto(m, 10, 20);
        TBase* outro = Objeto(m, 300, 300);
        auto* ligacao = new LigacaoEspia(&m);
        ligacao->Generate(outro, b);
        // The link is entered in the list of b by hand, which is how b finds it when its bounds
        // change.
        b->LigacoesLista().append(ligacao);
        int movidos = 0;
        b->SetOnMoved([&](TBase* x) {
            QCOMPARE(x, b);
            QVERIFY(ligacao->Atualizando()); // links stay quiet until the re-layout is over
            ++movidos;
        });
        // Delivers the notices left by the setup and clears the counters, so what follows is due
        // to the next SetBounds alone.
        m.ProcesseAvisos();
        m.Movidas = 0;
        m.SetMudou(false);

        b->SetBounds(30, 50, 120, 70);
        // The deltas are old minus new: 10 - 30, 20 - 50, 102 - 120 and 66 - 70. A move to the
        // right is therefore negative.
        QCOMPARE(b->Movido(), (TMovido{-20, -30, -18, -4}));
        // Docking points are the middles of the sides: 1 left, 2 top, 3 right, 4 bottom. With a
        // width of 120 and a height of 70, the middle is at x = 30 + 60 and y = 50 + 35.
        QCOMPARE(b->GetEncaixe(1), QPoint(30, 85));
        QCOMPARE(b->GetEncaixe(2), QPoint(90, 50));
        QCOMPARE(b->GetEncaixe(3), QPoint(150, 85));
        QCOMPARE(b->GetEncaixe(4), QPoint(90, 120));
        QCOMPARE(movidos, 1);
        QCOMPARE(ligacao->Estados, QList<bool>({true, false}));
        QVERIFY(m.Mudou());
        m.ProcesseAvisos();
        QCOMPARE(m.Movidas, 1);

        // While updating: bounds and docking points change, nothing else happens.
        ligacao->Estados.clear();
        b->SetAtualizando(true);
        b->SetBounds(0, 0, 50, 40);
        b->SetAtualizando(false);
        QCOMPARE(b->GetEncaixe(3), QPoint(50, 20));
        // Still the deltas of the previous change: a change made while updating does not overwrite
        // them.
        QCOMPARE(b->Movido(), (TMovido{-20, -30, -18, -4}));
        QCOMPARE(movidos, 1);
        QVERIFY(ligacao->Estados.isEmpty());
        m.ProcesseAvisos();
        QCOMPARE(m.Movidas, 1);
    }

    void reenquadre_data() {
        QTest::addColumn<QRect>("antes");
        QTest::addColumn<QPoint>("depois");
        QTest::addColumn<bool>("moveu");
        QTest::newRow("inside") << QRect(10, 10, 102, 66) << QPoint(10, 10) << false;
        QTest::newRow("negative") << QRect(-5, -7, 102, 66) << QPoint(0, 0) << true;
        // The area is 4000 by 2000, so the last position that fits is 4000 - 102 = 3898 and 2000 -
        // 66 = 1934.
        QTest::newRow("past right and bottom") << QRect(3950, 1990, 102, 66) << QPoint(3898, 1934) << true;
        QTest::newRow("touching the edges") << QRect(3898, 1934, 102, 66) << QPoint(3898, 1934) << false;
        // The far edge wins over the near one: an object too wide is aligned to the right, at 4000
        // - 5000 = -1000, even though its left side then lies outside.
        QTest::newRow("wider than the area") << QRect(10, 10, 5000, 66) << QPoint(-1000, 10) << true;
        QTest::newRow("taller and negative") << QRect(-3, -3, 50, 2100) << QPoint(0, -100) << true;
    }
    void reenquadre() {
        QFETCH(QRect, antes);
        QFETCH(QPoint, depois);
        QFETCH(bool, moveu);
        Modelo m;
        // SetBounds accepts positions outside the area as they are; bringing the object back is a
        // separate step.
        TBase* b = Objeto(m, antes.x(), antes.y(), antes.width(), antes.height());
        m.ProcesseAvisos();
        m.Movidas = 0;
        b->Reenquadre();
        QCOMPARE(b->BoundsRect().topLeft(), depois);
        QCOMPARE(b->BoundsRect().size(), antes.size());
        QCOMPARE(b->FoiReenquadrado(), moveu);
        m.ProcesseAvisos();
        QCOMPARE(m.Movidas, 0); // moving back has no side effects
    }

    void dragPastTheRightEdgeEndsInside() {
        Modelo m;
        TBase* b = Objeto(m, 3800, 100);
        // The drag asks for 140 to the right and 10 down. Left would be 3940 and the right side
        // 4042, so the object is held at 3898, while the vertical move stays complete.
        qxtest::Arraste(m, QPoint(3850, 120), QPoint(3990, 130));
        QCOMPARE(b->Left() + b->Width(), 4000);
        QCOMPARE(b->Top(), 110);
        QCOMPARE(m.Selecionado(), b);
        QVERIFY(b->Selecionado());
        // The flag does not stay set once the drag is over, although the object was held back at
        // the edge.
        QVERIFY(!b->FoiReenquadrado());
        for (int n = 1; n <= 4; ++n)
            QVERIFY(b->Ponto(n)->Visible());
        QCOMPARE(b->Ponto(3)->BoundsRect().topLeft(), QPoint(4000 - 9, 110 + 66 - 9));
    }

    void handlesAndResizing() {
        Modelo m;
        TBase* b = Objeto(m, 100, 100);
        qxtest::Clique(m, QPoint(150, 130));
        QCOMPARE(m.Selecionado(), b);
        // Handles run clockwise from the top left. Those on the right and bottom start 9 pixels
        // before the edge: 100 + 102 - 9 = 193 and 100 + 66 - 9 = 157.
        QCOMPARE(b->Ponto(1)->BoundsRect(), QRect(100, 100, 6, 6));
        QCOMPARE(b->Ponto(2)->BoundsRect(), QRect(193, 100, 6, 6));
        QCOMPARE(b->Ponto(3)->BoundsRect(), QRect(193, 157, 6, 6));
        QCOMPARE(b->Ponto(4)->BoundsRect(), QRect(100, 157, 6, 6));
        QCOMPARE(b->Ponto(1)->Cursor(), Qt::SizeFDiagCursor);
        QCOMPARE(b->Ponto(2)->Cursor(), Qt::SizeBDiagCursor);

        // Dragging the bottom-right handle resizes the object, its neighbours follow.
        qxtest::Arraste(m, QPoint(196, 160), QPoint(216, 170));
        QCOMPARE(b->BoundsRect(), QRect(100, 100, 122, 76));
        QCOMPARE(b->Ponto(2)->Left(), 213);
        QCOMPARE(b->Ponto(4)->Top(), 167);

        // Down to 9 pixels wide: the size stays and the handles snap back to the corners.
        qxtest::Arraste(m, QPoint(216, 170), QPoint(216 - 113, 170), 1);
        QCOMPARE(b->BoundsRect(), QRect(100, 100, 122, 76));
        QCOMPARE(b->Ponto(3)->BoundsRect(), QRect(213, 167, 6, 6));
        QCOMPARE(b->Ponto(2)->BoundsRect(), QRect(213, 100, 6, 6));

        // Exactly 10 wide is allowed.
        qxtest::Arraste(m, QPoint(216, 170), QPoint(216 - 112, 170), 1);
        QCOMPARE(b->Width(), 10);
    }

    void ctrlClickTogglesMultiSelectionWithoutDragging() {
        Modelo m;
        TBase* a = Objeto(m, 0, 0);
        TBase* b = Objeto(m, 200, 0);
        qxtest::Clique(m, Centro(a));
        QCOMPARE(m.Selecionado(), a);
        // The modifier turns the press into a selection toggle, so the movement that follows must
        // not drag b.
        qxtest::Arraste(m, Centro(b), Centro(b) + QPoint(40, 40), 4, Qt::ControlModifier);
        QCOMPARE(b->BoundsRect().topLeft(), QPoint(200, 0)); // not dragged
        QCOMPARE(m.MultSelecao(), QList<TBase*>({b}));
        // The total is the primary selection plus the multi-selection: a and b.
        QCOMPARE(m.TotalSelecionado(), 2);
        // Handle colour tells the two kinds of selection apart: green for a member of the
        // multi-selection, black again once it leaves.
        QCOMPARE(b->Ponto(1)->Color(), QColor(0, 128, 0));
        QVERIFY(b->Selecionado());
        // Shift toggles just as Ctrl does, so this second click takes b out and leaves the primary
        // selection alone.
        qxtest::Clique(m, Centro(b), Qt::ShiftModifier);
        QVERIFY(m.MultSelecao().isEmpty());
        QVERIFY(!b->Selecionado());
        QCOMPARE(b->Ponto(1)->Color(), QColor(Qt::black));
        QCOMPARE(m.Selecionado(), a);
        // A plain click on another object makes it the only selection.
        qxtest::Clique(m, Centro(b), Qt::ControlModifier);
        qxtest::Clique(m, Centro(b));
        QCOMPARE(m.Selecionado(), a); // b was in the multi-selection: it stays there and a stays primary
        // With the multi-selection empty, a plain click on b can replace the primary selection.
        m.LimpeMultSelecao();
        qxtest::Clique(m, Centro(b));
        QCOMPARE(m.Selecionado(), b);
        QVERIFY(!a->Selecionado());
    }

    void draggingMovesTheWholeSelectionOnce() {
        Modelo m;
        TBase* a = Objeto(m, 100, 100);
        TBase* b = Objeto(m, 400, 100);
        TBase* c = Objeto(m, 700, 100);
        m.ProcesseAvisos(); // the moves that placed them
        m.SetSelecionado(a);
        m.AlterneSelecao(b);
        m.AlterneSelecao(c);
        // The primary object is dragged and the members follow through its notices. Each must end
        // exactly 30 right and 20 up; a member whose own move was passed on again would travel too
        // far.
        qxtest::Arraste(m, Centro(a), Centro(a) + QPoint(30, -20), 3);
        m.ProcesseAvisos();
        QCOMPARE(a->BoundsRect().topLeft(), QPoint(130, 80));
        QCOMPARE(b->BoundsRect().topLeft(), QPoint(430, 80));
        QCOMPARE(c->BoundsRect().topLeft(), QPoint(730, 80));
        QCOMPARE(b->BoundsRect().size(), QSize(102, 66));
    }

    void queuedMovesEachCarryTheirOwnDeltas() {
        Modelo m;
        TBase* a = Objeto(m, 100, 100);
        TBase* b = Objeto(m, 400, 100);
        m.ProcesseAvisos();
        m.SetSelecionado(a);
        m.AlterneSelecao(b);
        a->SetBounds(110, 100, 102, 66);
        // Both moves are still queued when the notices run, so each notice needs its own delta: 10
        // + 5 takes b from 400 to 415. Reading the object's latest delta twice would give 410.
        a->SetBounds(115, 100, 102, 66);
        m.ProcesseAvisos();
        QCOMPARE(b->Left(), 415);
        // Members follow a resize too, but never below 10 pixels; positions clamp at 0.
        a->SetBounds(0, 100, 30, 66);
        m.ProcesseAvisos();
        QCOMPARE(b->BoundsRect(), QRect(300, 100, 30, 66));
        a->SetBounds(0, 100, 10, 66);
        m.ProcesseAvisos();
        QCOMPARE(b->BoundsRect(), QRect(300, 100, 10, 66));
        // The position still follows by -50, while the width would become 5 and is held at 10.
        a->SetBounds(-50, 100, 5, 66);
        m.ProcesseAvisos();
        QCOMPARE(b->BoundsRect(), QRect(250, 100, 10, 66));
    }

    void destroyingAnObjectWithAPendingClickInTheMultiSelection() {
        Modelo m;
        TBase* a = Objeto(m, 0, 0);
        TBase* b = Objeto(m, 200, 0);
        m.SetSelecionado(a);
        // Gives b as many roles as possible before it dies: tool selection, multi-selection,
        // balloon owner and previous selection. Each holds a pointer that would dangle if the
        // destructor missed it.
        m.SetUsrSelA(b);
        qxtest::Clique(m, Centro(b), Qt::ControlModifier); // posts its click notice
        QCOMPARE(m.MultSelecao(), QList<TBase*>({b}));
        // Taken now because b cannot be asked after its deletion.
        const quint64 handle = b->Handle();
        m.MostreHint(b, QStringLiteral("Atributos Ocultos\r+ x:INT"));
        m.SetSelecionado(b);
        m.SetSelecionado(a); // b is now the previous selection too
        QCOMPARE(m.SelecaoAntiga(), b);
        // Deleted while its click notice is still queued; delivery must drop that notice instead
        // of calling the handler with a dead object.
        delete b;
        m.ProcesseAvisos();
        QVERIFY(!m.Clicados.contains(handle));
        QVERIFY(m.MultSelecao().isEmpty());
        QCOMPARE(m.SelecaoAntiga(), nullptr);
        QCOMPARE(m.UsrSelA(), nullptr);
        QVERIFY(!m.BaseHint()->Visible());
        // Identifier 2 belonged to b, the second object created, and no longer finds anything.
        QCOMPARE(m.FindByID(2), nullptr);
        QCOMPARE(m.Selecionado(), a);
        // The primary selection goes too when it dies.
        delete a;
        QCOMPARE(m.Selecionado(), nullptr);
    }

    void clickReachesTheToolHandlerLater() {
        Modelo m;
        TBase* a = Objeto(m, 0, 0);
        qxtest::Clique(m, Centro(a));
        // The click is queued, not handled inside the mouse event, so the handler has seen nothing
        // until the notices are processed.
        QVERIFY(m.Clicados.isEmpty());
        m.ProcesseAvisos();
        QCOMPARE(m.Clicados, QList<quint64>({a->Handle()}));
    }

    void anexosFollowAndClampAtZero() {
        Modelo m;
        TBase* a = Objeto(m, 100, 100);
        TBase* nota = Objeto(m, 30, 300, 50, 20);
        // Attaching gives 0 when it works and -1 when the object is already attached. Detaching
        // mirrors this, with -1 when there is nothing to detach.
        QCOMPARE(a->Anexar(nota), 0);
        QCOMPARE(a->Anexar(nota), -1);
        a->SetBounds(50, 120, 102, 66);
        // The owner moved by -50 and +20. The note would land at 30 - 50 = -20 and stops at 0,
        // while its top goes to 320 and its size is unchanged.
        QCOMPARE(nota->BoundsRect(), QRect(0, 320, 50, 20));
        QCOMPARE(a->DesAnexar(nota), 0);
        QCOMPARE(a->DesAnexar(nota), -1);
    }

    void destroyingRemovesEveryLink() {
        Modelo m;
        TBase* a = Objeto(m, 0, 0);
        TBase* b = Objeto(m, 200, 0);
        TBase* c = Objeto(m, 400, 0);
        for (TBase* outro : {b, c}) {
            auto* ligacao = new TLigacao(&m);
            ligacao->Generate(outro, a);
            // Each link is entered at both ends, so deleting a must also clean the lists of b and
            // c, or they would keep pointers to dead links.
            a->LigacoesLista().append(ligacao);
            outro->LigacoesLista().append(ligacao);
        }
        QVERIFY(a->GetLigacao(b));
        QVERIFY(!a->GetLigacao(a));
        // Two objects that already share a link cannot be linked again.
        QVERIFY(!a->PodeLigar(b));
        QCOMPARE(m.Ligacoes().size(), size_t(2));
        delete a;
        QVERIFY(b->Ligacoes().isEmpty());
        QVERIFY(c->Ligacoes().isEmpty());
        QVERIFY(m.Ligacoes().empty());
    }

    void balloonPlacement_data() {
        QTest::addColumn<int>("alturaArea");
        QTest::addColumn<QRect>("referencia");
        QTest::addColumn<int>("lado");
        QTest::addColumn<bool>("forcado");
        // Side 2 means the balloon sits above the object, the preferred place; side 1 means below,
        // and forcado tells that the preferred place did not fit.
        QTest::newRow("above") << 2000 << QRect(100, 500, 102, 66) << 2 << false;
        // The top is at 5, so there is no height for the balloon above and it goes below.
        QTest::newRow("below") << 2000 << QRect(100, 5, 102, 66) << 1 << true;
        QTest::newRow("neither") << 60 << QRect(100, 5, 102, 20) << 1 << true;
    }
    void balloonPlacement() {
        QFETCH(int, alturaArea);
        QFETCH(QRect, referencia);
        QFETCH(int, lado);
        QFETCH(bool, forcado);
        Modelo m;
        m.SetTamanho(4000, alturaArea);
        THintBalao* balao = m.BaseHint();
        const QString texto = QStringLiteral("Atributos Ocultos\r+ cpf:VARCHAR(11)");
        // The text has two lines, split at \r. The extra 30 pixels hold the margins and the
        // pointer, and the width is that of the wider line plus 10.
        const int h = 2 * balao->Canvas().TextHeight("H") + 30;
        const int w = std::max(balao->Canvas().TextWidth("+ cpf:VARCHAR(11)"),
                               balao->Canvas().TextWidth("Atributos Ocultos")) +
                      10;
        balao->Show(referencia, texto);
        QVERIFY(balao->Visible());
        QCOMPARE(balao->PosiSeta(), lado);
        QCOMPARE(balao->Forcado(), forcado);
        QCOMPARE(balao->Width(), w);
        QCOMPARE(balao->Height(), h);
        QCOMPARE(balao->Left(), referencia.x() + referencia.width() - w / 2 + 10);
        // The balloon overlaps the object by 10 pixels on either side. Below an object at 5 with
        // height 66, it starts at 61.
        const int esperado = lado == 2 ? referencia.y() - h + 10 : referencia.y() + referencia.height() - 10;
        if (alturaArea >= esperado + h)
            QCOMPARE(balao->Top(), esperado);
        else
            QCOMPARE(balao->Top(), std::max(0, alturaArea - h)); // kept inside the area
        // The next placement tries the preferred side first again.
        balao->Show(QRect(100, 500, 102, 66), texto);
        // In the 60-pixel area the new reference at 500 lies outside, so the preferred side is
        // checked just for the tall area.
        if (alturaArea == 2000) {
            QCOMPARE(balao->PosiSeta(), 2);
            QVERIFY(!balao->Forcado());
        }
    }

    void balloonPainting() {
        Modelo m;
        THintBalao* balao = m.BaseHint();
        balao->Show(QRect(100, 500, 102, 66), QStringLiteral("Atributos Ocultos\r+ cpf:VARCHAR(11)"));
        const QRect r = balao->BoundsRect();
        const QImage imagem = qxtest::Pinte(m);
        const QColor amarelo(255, 255, 0);
        QCOMPARE(imagem.pixelColor(r.x() + 3, r.y() + 3), amarelo);                   // inside the body
        QCOMPARE(imagem.pixelColor(r.x() + r.width() / 2, r.y()), QColor(Qt::black)); // body outline
        // The pointer hangs under the body and merges with it.
        QCOMPARE(imagem.pixelColor(r.x() + r.width() / 2 + 5, r.y() + r.height() - 21), amarelo);
        QCOMPARE(imagem.pixelColor(r.x() + r.width() / 2 - 10, r.y() + r.height() - 1), QColor(Qt::black));
        // Beside the pointer the balloon's rectangle is left unpainted, so the white background
        // shows through.
        QCOMPARE(imagem.pixelColor(r.x() + 2, r.y() + r.height() - 5), QColor(Qt::white));
    }

    void hiddenAttributesBalloonText() {
        Modelo m;
        TBase* a = Objeto(m, 0, 0);
        // Without hidden attributes the text is empty, with no heading either.
        QCOMPARE(a->AtributosOcultosToTexto(), QString());
        a->AOcultos()->NovoAtributo("cpf", "VARCHAR(11)", QPoint(-1, -1), true, {1, 0});
        TAtributoOculto* endereco =
            a->AOcultos()->NovoAtributo("endereco", "VARCHAR( )", QPoint(-1, -1), false, {0, 21});
        // The child is added to show that it stays out of the text: just the attributes directly
        // under the object are listed.
        endereco->NovoFilho("rua", "VARCHAR( )", QPoint(-1, -1), false, {1, 0});
        // An upper limit of 21 is written as n, giving (0,n), while the pair {1, 0} of cpf adds no
        // cardinality. Lines are joined with \r, the separator the balloon splits on.
        QCOMPARE(a->AtributosOcultosToTexto(),
                 QStringLiteral("Atributos Ocultos\r+ cpf:VARCHAR(11)\r* endereco (0,n):VARCHAR( )"));
    }
};

QX_TEST_MAIN(TestBase)
#include "test_base.moc"
