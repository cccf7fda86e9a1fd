// The lightweight-control surface: hit testing, capture, clicks, hover, notices and the layout pass.

#include "diagram/controle.h"
#include "tests/support/qxtest.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>
#include <map>
#include <set>

namespace {

// A control that writes every event it receives into a shared journal.
class Gravador : public TControle {
public:
    // The journal is borrowed, not owned: whoever makes the control must keep the list alive as
    // long as events can arrive. Controls of one test share one list, so the entries also show the
    // order of events between controls.
    Gravador(TSuperficie* s, const QString& nome, QStringList* diario, TControle* dono = nullptr)
        : TControle(s, dono), FNome(nome), FDiario(diario) {}
    // Positions arrive in the control's own coordinates: a press at (110,20) on a control placed
    // at (100,0) is written as "down@10,20". The "2" marks the second press of a double click, as
    // in "down2@5,5".
    void MouseDown(const TEventoMouse& e) override {
        Anote(QStringLiteral("down%1@%2,%3")
                  .arg(e.Duplo ? QStringLiteral("2") : QString())
                  .arg(e.Pos.x())
                  .arg(e.Pos.y()));
    }
    void MouseMove(const TEventoMouse& e) override {
        Anote(QStringLiteral("move@%1,%2").arg(e.Pos.x()).arg(e.Pos.y()));
    }
    void MouseUp(const TEventoMouse&) override { Anote(QStringLiteral("up")); }
    // The entry is written before the hook runs because the hook may delete this very control;
    // nothing here touches a member after the call.
    void Click() override {
        Anote(QStringLiteral("click"));
        if (AoClicar) AoClicar();
    }
    void DblClick() override { Anote(QStringLiteral("dblclick")); }
    void MouseEnter() override { Anote(QStringLiteral("enter")); }
    void MouseLeave() override { Anote(QStringLiteral("leave")); }
    // Counts before calling the hook, so a hook that asks for another layout already sees this run
    // in Layouts.
    void Layout() override {
        ++Layouts;
        if (AoLayout) AoLayout();
    }
    // p is relative to the control's top left corner. With the half mode on and a width of 100, x
    // 49 is still accepted and x 50 is refused, and the hit test goes on to what lies below.
    bool ContemPonto(const QPoint& p) const override { return !SoMetadeEsquerda || p.x() < Width() / 2; }
    // Fills first and calls the hook afterwards; a colour with alpha blends with what the controls
    // below have already painted.
    void Paint(QPainter& p) override {
        p.fillRect(ClientRect(), Color());
        if (AoPintar) AoPintar();
    }
    // The answer is a plain flag and is not worked out from the colour. A test that sets it must
    // give a solid colour, or covered controls would be skipped although they should shine
    // through.
    bool Opaco() const override { return Opaca; }
    // Called in place of Paint when opaque controls above cover this one wholly, so a test can
    // tell a skipped control from a forgotten one.
    void PinturaDispensada() override {
        if (AoDispensar) AoDispensar();
    }
    const QString& Nome() const { return FNome; }

    std::function<void()> AoClicar;
    std::function<void()> AoLayout;
    std::function<void()> AoPintar;
    std::function<void()> AoDispensar;
    bool SoMetadeEsquerda = false;
    bool Opaca = false;
    int Layouts = 0;

private:
    // Entries read "name:event". The tests compare whole lists of them, so a change of this form
    // changes the expected text of all those tests.
    void Anote(const QString& evento) { FDiario->append(FNome + QLatin1Char(':') + evento); }
    QString FNome;
    QStringList* FDiario;
};

// A surface that records the notices it handles and the events on its empty area.
class Superficie : public TSuperficie {
public:
    QStringList Diario;
    QList<TAviso> Avisos;
    std::function<void(const TAviso&)> AoTratar;

protected:
    // Keeps the notice before running the hook, so Avisos stays in handling order even when the
    // hook posts or sends further ones.
    void TrateAviso(const TAviso& aviso) override {
        Avisos.append(aviso);
        if (AoTratar) AoTratar(aviso);
    }
    void MouseDownVazio(const TEventoMouse& e) override {
        Diario.append(QStringLiteral("vazio:down@%1,%2").arg(e.Pos.x()).arg(e.Pos.y()));
    }
    void MouseMoveVazio(const TEventoMouse&) override { Diario.append(QStringLiteral("vazio:move")); }
    void MouseUpVazio(const TEventoMouse&) override { Diario.append(QStringLiteral("vazio:up")); }

public:
    // The list names the controls to keep; what they own survives too without being listed, as the
    // teardown test checks with filho.
    void ApagueTudoMenos(const std::vector<TControle*>& mantidos) { DestruaControlesExceto(mantidos); }
};

} // namespace

// Each private slot is a test that Qt Test calls by itself. Each builds its own surface or index,
// so no test depends on what another left behind and their order is free.
class TestControle : public QObject {
    Q_OBJECT

private slots:
    void hitTestFollowsStackingOrderAndVisibility() {
        Superficie s;
        auto* a = new Gravador(&s, "a", &s.Diario);
        auto* b = new Gravador(&s, "b", &s.Diario);
        a->SetBounds(0, 0, 100, 100);
        b->SetBounds(50, 50, 100, 100);
        // Both controls contain (60,60): a covers 0 to 99 and b covers 50 to 149 on each axis. The
        // one made later lies on top until the stack is changed.
        QCOMPARE(s.ControleEm(QPoint(60, 60)), b);
        a->BringToFront();
        QCOMPARE(s.ControleEm(QPoint(60, 60)), a);
        QCOMPARE(s.Controles().front(), a); // creation order is untouched by stacking
        QCOMPARE(s.Pilha().back(), a);
        a->Hide();
        QCOMPARE(s.ControleEm(QPoint(60, 60)), b);
        b->SoMetadeEsquerda = true; // a control may refuse part of its bounds
        // In b's own coordinates x is 140 - 50 = 90, past the half width of 50, so b refuses it; a
        // is hidden, and nothing is left to hit.
        QCOMPARE(s.ControleEm(QPoint(140, 60)), nullptr);
        QCOMPARE(s.ControleEm(QPoint(60, 60)), b);
        QCOMPARE(s.ControleEm(QPoint(100, 150)), nullptr); // right/bottom edges are outside
    }

    void pressCapturesUntilReleaseAndClickNeedsReleaseInside() {
        Superficie s;
        auto* a = new Gravador(&s, "a", &s.Diario);
        auto* b = new Gravador(&s, "b", &s.Diario);
        a->SetBounds(0, 0, 50, 50);
        b->SetBounds(100, 0, 50, 50);
        // The press brings its own "enter" when the pointer was not over the control before. Hover
        // then stays frozen during the capture: "a:leave" and "b:enter" come after the release,
        // not when the pointer crosses over.
        qxtest::Pressione(s, QPoint(10, 10));
        qxtest::Mova(s, QPoint(120, 10)); // over b, but a holds the capture
        // Released at x 120, outside a's 0 to 49, so a gets its mouse-up but no click.
        qxtest::Solte(s, QPoint(120, 10));
        QCOMPARE(s.Diario,
                 QStringList({"a:enter", "a:down@10,10", "a:move@120,10", "a:up", "a:leave", "b:enter"}));
        s.Diario.clear();
        // No "enter" this time, because the last release already left the pointer over b. The
        // surface point (110,20) is (10,20) inside b.
        qxtest::Clique(s, QPoint(110, 20));
        // The click comes before the mouse-up.
        QCOMPARE(s.Diario, QStringList({"b:down@10,20", "b:click", "b:up"}));
        s.Diario.clear();
        qxtest::Pressione(s, QPoint(110, 20), Qt::NoModifier, Qt::RightButton);
        qxtest::Solte(s, QPoint(110, 20), Qt::NoModifier, Qt::RightButton);
        QCOMPARE(s.Diario, QStringList({"b:down@10,20", "b:up"})); // no click for the right button
    }

    void doubleClickSequence() {
        Superficie s;
        auto* a = new Gravador(&s, "a", &s.Diario);
        a->SetBounds(0, 0, 50, 50);
        qxtest::DuploClique(s, QPoint(5, 5));
        // The second press yields "dblclick" ahead of its own "down2", and the second release
        // gives a mouse-up without a second click.
        QCOMPARE(s.Diario, QStringList({"a:enter", "a:down@5,5", "a:click", "a:up", "a:dblclick",
                                        "a:down2@5,5", "a:up"}));
        s.Diario.clear();
        // Presses far apart in time are two single clicks.
        qxtest::Clique(s, QPoint(5, 5));
        qxtest::Clique(s, QPoint(5, 5));
        // QStringList::count compares whole entries, so "a:dblclick" would not be counted as
        // "a:click".
        QCOMPARE(s.Diario.count(QStringLiteral("a:click")), 2);
        QCOMPARE(s.Diario.count(QStringLiteral("a:dblclick")), 0);
    }

    void hoverEnterAndLeave() {
        Superficie s;
        auto* a = new Gravador(&s, "a", &s.Diario);
        a->SetBounds(0, 0, 50, 50);
        a->SetCursor(Qt::PointingHandCursor);
        s.SetCursor(Qt::CrossCursor);
        qxtest::Mova(s, QPoint(10, 10), Qt::NoModifier, false);
        QCOMPARE(s.CursorAtual(), Qt::PointingHandCursor);
        qxtest::Mova(s, QPoint(20, 10), Qt::NoModifier, false);
        // x 80 is past a's right edge at 50. The control is told that the pointer left before the
        // empty area gets the move, and the cursor falls back to the surface's own.
        qxtest::Mova(s, QPoint(80, 10), Qt::NoModifier, false);
        QCOMPARE(s.CursorAtual(), Qt::CrossCursor);
        QCOMPARE(s.Diario, QStringList({"a:enter", "a:move@10,10", "a:move@20,10", "a:leave", "vazio:move"}));
    }

    void emptyAreaTakesTheWholePressDragRelease() {
        Superficie s;
        auto* a = new Gravador(&s, "a", &s.Diario);
        a->SetBounds(100, 100, 50, 50);
        // The drag ends inside a, which covers 100 to 149, yet both moves and the release go to
        // the surface because the press began on its empty area. a hears of the pointer only after
        // the release.
        qxtest::Arraste(s, QPoint(10, 10), QPoint(120, 120), 2);
        QCOMPARE(s.Diario,
                 QStringList({"vazio:down@10,10", "vazio:move", "vazio:move", "vazio:up", "a:enter"}));
    }

    void postedNoticesRunLaterInOrderAndSentOnesAtOnce() {
        Superficie s;
        auto* a = new Gravador(&s, "a", &s.Diario);
        s.Poste(1, a, 10);
        s.Poste(2, nullptr, 20, {1, 2, 3, 4});
        QVERIFY(s.Avisos.isEmpty());
        // Sent notices overtake the queue: 3 is handled here while 1 and 2 still wait, so Avisos
        // ends up as 3, 1, 2.
        s.Envie(3, a, 30);
        QCOMPARE(s.Avisos.size(), 1);
        QCOMPARE(s.Avisos[0].Msg, 3u);
        s.ProcesseAvisos();
        QCOMPARE(s.Avisos.size(), 3);
        QCOMPARE(s.Avisos[1].Msg, 1u);
        // A notice carries its target's handle rather than a pointer, which lets the surface find
        // out at handling time whether the target still lives.
        QCOMPARE(s.Avisos[1].Alvo, a->Handle());
        QCOMPARE(s.Avisos[2].Param, 20);
        // The outer parentheses are needed: the preprocessor would otherwise split the macro
        // argument at the commas inside the braces.
        QCOMPARE(s.Avisos[2].Dados, (std::array<int, 4>{1, 2, 3, 4}));
        // A notice posted while notices are handled is handled in the same run, after the others.
        s.Avisos.clear();
        // Only notice 5 posts another, so the run comes to an end. The order is 5, 6, 7: the new
        // notice goes behind 6, which was already waiting.
        s.AoTratar = [&](const TAviso& aviso) {
            if (aviso.Msg == 5) s.Poste(7, nullptr);
        };
        s.Poste(5, nullptr);
        s.Poste(6, nullptr);
        s.ProcesseAvisos();
        QCOMPARE(s.Avisos.size(), 3);
        QCOMPARE(s.Avisos[2].Msg, 7u);
        QVERIFY(!s.TemAvisos());
    }

    void noticeNeverReachesAControlDestroyedAfterPosting() {
        Superficie s;
        auto* a = new Gravador(&s, "a", &s.Diario);
        // Read before the delete, since the pointer is of no use afterwards.
        const quint64 handle = a->Handle();
        s.Poste(1, a);
        delete a;
        // The allocator may give b the very address a had. With pointers as targets the old notice
        // could then reach b; with a fresh handle it is dropped, and Avisos holds b's notice
        // alone.
        auto* b = new Gravador(&s, "b", &s.Diario); // handles are never reused
        QVERIFY(b->Handle() != handle);
        s.Poste(2, b);
        s.ProcesseAvisos();
        QCOMPARE(s.Avisos.size(), 1);
        QCOMPARE(s.Avisos[0].Alvo, b->Handle());
    }

    void inputHandlesPendingNoticesFirst() {
        Superficie s;
        auto* a = new Gravador(&s, "a", &s.Diario);
        a->SetBounds(0, 0, 10, 10);
        s.AoTratar = [&](const TAviso&) { s.Diario.append(QStringLiteral("aviso")); };
        s.Poste(1, nullptr);
        qxtest::Pressione(s, QPoint(5, 5));
        // The notice comes even before "a:enter", so a handler that moves or removes controls has
        // finished before the press looks for its target.
        QCOMPARE(s.Diario.first(), QStringLiteral("aviso"));
    }

    void controlDestroyedInsideItsClickGetsNoMouseUp() {
        Superficie s;
        auto* a = new Gravador(&s, "a", &s.Diario);
        a->SetBounds(0, 0, 10, 10);
        // The control dies in the middle of its own click. After Click returns the surface has to
        // check that the control still lives before sending the mouse-up, and it must also let go
        // of the capture.
        a->AoClicar = [a] { delete a; };
        qxtest::Clique(s, QPoint(5, 5));
        QCOMPARE(s.Diario, QStringList({"a:enter", "a:down@5,5", "a:click"}));
        QVERIFY(s.Controles().empty());
        QCOMPARE(s.Capturado(), nullptr);
    }

    void ownedControlsDieWithTheirOwner() {
        Superficie s;
        auto* dono = new Gravador(&s, "dono", &s.Diario);
        auto* filho = new Gravador(&s, "filho", &s.Diario, dono);
        const quint64 h = filho->Handle();
        // Deleting the owner takes filho along, so filho dangles from here on; the handle taken
        // earlier is what can still be asked about. Both lists, creation and stacking, must forget
        // the two controls.
        delete dono;
        QVERIFY(!s.Vivo(h));
        QVERIFY(s.Controles().empty());
        QVERIFY(s.Pilha().empty());
    }

    void layoutRunsOncePerRequestBeforePainting() {
        Superficie s;
        auto* a = new Gravador(&s, "a", &s.Diario);
        a->SetBounds(0, 0, 10, 10);
        a->SolicitarLayout();
        // A request merely marks the control, so two requests before a pass cost one layout.
        a->SolicitarLayout();
        QCOMPARE(a->Layouts, 0);
        s.PrepareLayout();
        QCOMPARE(a->Layouts, 1);
        s.PrepareLayout();
        QCOMPARE(a->Layouts, 1);
        // A layout asking for another one gets it in the same pass, a bounded number of times.
        a->AoLayout = [a] { a->SolicitarLayout(); };
        a->SolicitarLayout();
        // Handling notices runs the layout pass as well. Layouts stood at 1, so more than 2 means
        // that the renewed request was served in this pass, and fewer than 20 means that an
        // endless asker is cut off.
        s.ProcesseAvisos();
        QVERIFY(a->Layouts > 2);
        QVERIFY(a->Layouts < 20);
    }

    void invalidationAndPaintingInStackingOrder() {
        Superficie s;
        s.SetTamanho(100, 100);
        // Clears what the resize marked, so the region looked at below comes from the controls.
        s.LimpeRegiaoInvalida();
        auto* a = new Gravador(&s, "a", &s.Diario);
        auto* b = new Gravador(&s, "b", &s.Diario);
        a->SetColor(Qt::red);
        b->SetColor(Qt::blue);
        a->SetBounds(10, 10, 30, 30);
        b->SetBounds(20, 20, 30, 30);
        QVERIFY(s.RegiaoInvalida().contains(QRect(10, 10, 40, 40)));
        const QImage imagem = qxtest::Pinte(s);
        // (15,15) lies in a alone, (25,25) in both with b on top, and (60,60) in neither, where
        // the surface shows its white ground.
        QCOMPARE(imagem.pixelColor(15, 15), QColor(Qt::red));
        QCOMPARE(imagem.pixelColor(25, 25), QColor(Qt::blue));
        QCOMPARE(imagem.pixelColor(60, 60), QColor(Qt::white));
        a->BringToFront();
        QCOMPARE(qxtest::Pinte(s).pixelColor(25, 25), QColor(Qt::red));
        b->Hide();
        // (45,45) belongs to b alone, since a ends at 39; with b hidden the ground shows again.
        QCOMPARE(qxtest::Pinte(s).pixelColor(45, 45), QColor(Qt::white));
    }

    // Handles are looked up in pages; after random insertions and removals (pages emptied and refilled, far
    // handles, removals of handles never inserted) the index answers as a plain map does.
    void handleIndexAgreesWithAMap() {
        TIndiceHandles indice;
        std::map<quint64, TControle*> mapa;
        std::vector<TControle*> valores(64);
        // Made-up addresses that are stored and compared but never followed. None is null, so a
        // null answer always means that the handle is absent.
        for (size_t i = 0; i < valores.size(); ++i)
            valores[i] = reinterpret_cast<TControle*>(quintptr(0x1000 + 16 * i));
        // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
        QRandomGenerator sorteio(5);
        const auto handle = [&] {
            // Mostly near handles in a few pages, some far ones.
            return sorteio.bounded(8) == 0 ? quint64(sorteio.bounded(1 << 20))
                                           : quint64(sorteio.bounded(3000));
        };
        for (int passo = 0; passo < 20000; ++passo) {
            const quint64 h = handle();
            // About one step in three removes, often a handle that is not there; the others
            // insert, and inserting an existing handle must replace its value as the map does.
            if (sorteio.bounded(3) == 0) {
                indice.Remova(h);
                mapa.erase(h);
            } else {
                TControle* c = valores[sorteio.bounded(int(valores.size()))];
                indice.Insira(h, c);
                mapa[h] = c;
            }
            const quint64 consulta = handle();
            const auto achado = mapa.find(consulta);
            QCOMPARE(indice.Valor(consulta), achado == mapa.end() ? nullptr : achado->second);
            if (passo % 5000 == 4999) {
                // ParaCada is held to no order, and 64 values are shared among many more handles,
                // so the same pointer may come up several times. A multiset compares the counts
                // and ignores the order.
                std::multiset<TControle*> todos;
                indice.ParaCada([&](TControle* c) { todos.insert(c); });
                std::multiset<TControle*> esperados;
                for (const auto& [chave, c] : mapa)
                    esperados.insert(c);
                QCOMPARE(todos, esperados);
            }
        }
        indice.Limpe();
        // The map is left full on purpose: its keys are the handles that must now be unknown to
        // the index.
        for (const auto& [chave, c] : mapa)
            QCOMPARE(indice.Valor(chave), nullptr);
    }

    // The hit test and the painted set come from a spatial index; after any mix of moves, resizes, stack
    // changes, hiding, deaths and a resized surface they must agree with a plain walk of the stack.
    void indexAgreesWithAPlainWalkOfTheStack() {
        Superficie s;
        s.SetTamanho(900, 500);
        QRandomGenerator sorteio(11);
        std::vector<Gravador*> vivos;
        const auto novo = [&] {
            auto* c = new Gravador(&s, QString::number(vivos.size()), &s.Diario);
            c->SoMetadeEsquerda = sorteio.bounded(4) == 0;
            vivos.push_back(c);
        };
        // The reference answer, free of any index: Pilha runs from back to front, so walking it in
        // reverse meets the topmost control first, and the first visible one that accepts the
        // point wins.
        const auto caminhe = [&s](const QPoint& p) -> TControle* {
            const auto& pilha = s.Pilha();
            for (auto it = pilha.rbegin(); it != pilha.rend(); ++it) {
                const TControle* c = *it;
                if (c->Visible() && c->BoundsRect().contains(p) &&
                    c->ContemPonto(p - c->BoundsRect().topLeft()))
                    return *it;
            }
            return nullptr;
        };
        for (int i = 0; i < 150; ++i)
            novo();
        const auto confira = [&] {
            for (int k = 0; k < 200; ++k) {
                // The range reaches past the surface on all sides, because controls may lie partly
                // or wholly outside it and must still be found there.
                const QPoint p(sorteio.bounded(-250, 1400), sorteio.bounded(-250, 700));
                QCOMPARE(s.ControleEm(p), caminhe(p));
            }
        };
        for (int rodada = 0; rodada < 40; ++rodada) {
            // Every other round holds the grid, as reading a file does: hit tests in the middle of it and
            // after it see the same controls as the walk.
            const bool adiada = rodada % 2 == 1;
            if (adiada) s.AdieGrade();
            for (int passo = 0; passo < 40; ++passo) {
                if (adiada && passo == 20) confira();
                Gravador* c = vivos[sorteio.bounded(static_cast<int>(vivos.size()))];
                // Seven equally likely draws: two place the control anew, and 6 falls to the
                // default, a sideways shift of at most 130 that keeps the size.
                switch (sorteio.bounded(7)) {
                case 0:
                case 1: // anywhere, partly or wholly off the surface too
                    c->SetBounds(sorteio.bounded(-200, 1000), sorteio.bounded(-200, 600),
                                 sorteio.bounded(0, 300), sorteio.bounded(0, 200));
                    break;
                case 2:
                    c->BringToFront();
                    break;
                case 3:
                    c->SendToBack();
                    break;
                case 4:
                    c->SetVisible(!c->Visible());
                    break;
                case 5:
                    // Taken off the list before the delete, so no later draw picks a dead pointer;
                    // novo then brings the count back to 150.
                    std::erase(vivos, c);
                    delete c;
                    novo();
                    break;
                default:
                    c->SetBounds(c->Left() + sorteio.bounded(-130, 130), c->Top(), c->Width(), c->Height());
                }
            }
            if (rodada == 20) s.SetTamanho(1300, 300);
            if (adiada) {
                // Emptied just before the grid resumes, so the full region compared next must come
                // from RetomeGrade itself.
                s.LimpeRegiaoInvalida();
                s.RetomeGrade();
                QCOMPARE(s.RegiaoInvalida(), QRegion(0, 0, s.Width(), s.Height()));
            }
            confira();
        }
        // A partial repaint paints exactly the visible controls meeting the area, back to front.
        QStringList pintados;
        QStringList esperados;
        for (Gravador* c : vivos)
            c->AoPintar = [&pintados, c] { pintados << c->Nome(); };
        const QRect area(100, 50, 300, 200);
        for (TControle* c : s.Pilha()) {
            // Empty rectangles are left out because SetBounds above may give a width or height of
            // 0. None of these controls is opaque, so no paint is skipped for being covered.
            if (c->Visible() && !c->BoundsRect().isEmpty() && c->BoundsRect().intersects(area))
                esperados << static_cast<Gravador*>(c)->Nome();
        }
        QImage imagem(s.Width(), s.Height(), QImage::Format_RGB32);
        QPainter painter(&imagem);
        s.Pinte(painter, area);
        QVERIFY(!esperados.isEmpty());
        QCOMPARE(pintados, esperados);
    }

    // A control wholly hidden by opaque controls above it, one or several together, is not painted but told
    // so, in stacking order; a control partly hidden, or hidden by see-through ones, is painted; the pixels
    // are the plain paint's.
    void opaqueControlsHideWhatTheyCoverWholly() {
        Superficie s;
        s.SetTamanho(300, 200);
        QStringList diario;
        // Creation order is stacking order here, from the bottom up, and the expected lists below
        // follow it.
        const auto novo = [&](const QString& nome, const QRect& r, const QColor& cor, bool opaca) {
            auto* c = new Gravador(&s, nome, &s.Diario);
            c->SetBounds(r.x(), r.y(), r.width(), r.height());
            c->SetColor(cor);
            c->Opaca = opaca;
            c->AoPintar = [&diario, nome] { diario << nome; };
            c->AoDispensar = [&diario, nome] { diario << QLatin1Char('-') + nome; };
            return c;
        };
        novo("sob1", QRect(10, 10, 30, 30), Qt::red, true);
        // Spans x 120 to 179: esquerda covers it up to 149 and direita from 150, so neither hides
        // it alone but both together do.
        novo("sob2", QRect(120, 20, 60, 60), Qt::green, false);
        // Its rows run from 90 to 109 while the opaque controls end at row 99, so the lower half
        // stays in view and it must be painted.
        novo("parcial", QRect(95, 90, 20, 20), Qt::cyan, false);
        novo("vidro", QRect(200, 10, 40, 40), QColor(0, 0, 255, 100), false);
        // Lies wholly under vidro2 and topo, but both are see-through, so it is painted.
        novo("sob3", QRect(210, 20, 10, 10), Qt::yellow, false);
        novo("cobre1", QRect(0, 0, 100, 100), Qt::blue, true);
        novo("esquerda", QRect(100, 0, 50, 100), Qt::darkRed, true);
        novo("direita", QRect(150, 0, 50, 100), Qt::darkGreen, true);
        novo("vidro2", QRect(205, 15, 20, 20), QColor(255, 0, 0, 60), false);
        auto* topo = novo("topo", QRect(20, 20, 200, 20), QColor(0, 0, 0, 90), false);
        s.ProcesseAvisos();
        QImage rapida(s.Width(), s.Height(), QImage::Format_ARGB32_Premultiplied);
        // A copy starts with the same pixels as rapida, so a pixel that neither paint touches
        // cannot make the two images differ.
        QImage direta = rapida;
        {
            // The block ends the painter before the image is read or compared.
            QPainter painter(&rapida);
            s.Pinte(painter, QRect(0, 0, s.Width(), s.Height()));
        }
        QCOMPARE(diario, QStringList({"-sob1", "-sob2", "parcial", "vidro", "sob3", "cobre1", "esquerda",
                                      "direita", "vidro2", "topo"}));
        diario.clear();
        {
            QPainter painter(&direta);
            // Paints all ten controls without looking for covered ones, which makes it the
            // yardstick for the pixels.
            s.PinteDireto(painter, QRect(0, 0, s.Width(), s.Height()));
        }
        QCOMPARE(diario.size(), 10);
        QCOMPARE(rapida, direta);
        // Hiding the cover shows what it hid.
        topo->Hide();
        // Handle 6 is cobre1, the sixth control made on this surface. With it gone sob1 is
        // painted, while sob2 stays covered by its two neighbours.
        s.PorHandle(6)->Hide();
        diario.clear();
        QImage depois(s.Width(), s.Height(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&depois);
        s.Pinte(painter, QRect(0, 0, s.Width(), s.Height()));
        QCOMPARE(diario,
                 QStringList({"sob1", "-sob2", "parcial", "vidro", "sob3", "esquerda", "direita", "vidro2"}));
    }

    // Emptying a surface but for a few controls keeps them whole: indexed, hit, painted, stacked.
    void bulkTeardownKeepsTheGivenControls() {
        Superficie s;
        auto* mantido = new Gravador(&s, "mantido", &s.Diario);
        auto* filho = new Gravador(&s, "filho", &s.Diario, mantido);
        mantido->SetBounds(10, 10, 50, 50);
        filho->SetBounds(200, 200, 20, 20);
        // Handles are kept instead of pointers, because the controls themselves will be gone when
        // they are asked about.
        std::vector<quint64> mortos;
        for (int i = 0; i < 20; ++i) {
            auto* c = new Gravador(&s, QString::number(i), &s.Diario);
            c->SetBounds(i * 5, i * 5, 40, 40);
            // Each doomed control owns a part that is not on any list, so 40 controls must die and
            // 2 remain.
            new Gravador(&s, QStringLiteral("parte"), &s.Diario, c);
            mortos.push_back(c->Handle());
        }
        s.Poste(1, mantido);
        s.Poste(2, s.PorHandle(mortos[3]));
        s.ApagueTudoMenos({mantido});
        for (quint64 h : mortos)
            QVERIFY(!s.Vivo(h));
        QCOMPARE(s.Controles().size(), size_t(2));
        QCOMPARE(s.Pilha().size(), size_t(2));
        QCOMPARE(s.ControleEm(QPoint(30, 30)), mantido);
        QCOMPARE(s.ControleEm(QPoint(210, 210)), filho);
        // Before the teardown the controls 13 to 19 covered this point, number 13 spanning 65 to
        // 104. A null answer shows that the index dropped them too.
        QCOMPARE(s.ControleEm(QPoint(100, 100)), nullptr);
        s.ProcesseAvisos();
        // The notice for mortos[3] vanished with its target; the one for the kept control
        // survived.
        QCOMPARE(s.Avisos.size(), 1);
        QCOMPARE(s.Avisos.front().Msg, 1u);
        auto* depois = new Gravador(&s, "depois", &s.Diario);
        depois->SetBounds(0, 0, 100, 100);
        QCOMPARE(s.ControleEm(QPoint(30, 30)), depois);
        mantido->BringToFront();
        QCOMPARE(s.ControleEm(QPoint(30, 30)), mantido);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the code moc makes for it has to be included here,
// after the class.
QX_TEST_MAIN(TestControle)
#include "test_controle.moc"
