// The undo history with the binary snapshots: the ring's edge cases, what a restore replaces and keeps,
// snapshots that cannot be read, and a long random run of edits, undos and redos.

#include "conversion/uTemplate.h"
#include "diagram/atributo.h"
#include "diagram/entidade.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uBinario.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "tests/support/binario.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QHash>
#include <QRandomGenerator>

using qxtest::DoTipo;
using qxtest::Entidade;
using qxtest::FluxoComObjeto;
using qxtest::PorNome;

namespace {

// A snapshot codec that counts what it does.
class CodecContado : public TCodecBinario {
public:
    // Goes up on each call to Grave, before the write and whatever its result. Tests compare it
    // with an earlier reading to tell whether the history took a snapshot at all.
    int Gravacoes = 0;
    bool Grave(TModelo& modelo, QByteArray& destino) override {
        ++Gravacoes;
        return TCodecBinario::Grave(modelo, destino);
    }
};

// Restores `Troca` in place of the snapshot while it is set, and counts how often a failed restore asked
// for the snapshot the history shows.
class CodecComFalha : public TCodecBinario {
public:
    // Empty means no swap, so the real snapshot is restored. An empty snapshot can therefore not
    // be simulated through this field.
    QByteArray Troca;
    int PedidosDoAtual = 0;
    // The history still believes it is restoring the snapshot it chose, since the bytes are
    // swapped below it. The callback is wrapped, not replaced: the base codec still gets the
    // history's own snapshot, and the count shows whether it needed it.
    bool RestaureComAtual(TModelo& modelo, const QByteArray& origem,
                          const std::function<QByteArray()>& atual) override {
        return TCodecBinario::RestaureComAtual(modelo, Troca.isEmpty() ? origem : Troca, [&] {
            ++PedidosDoAtual;
            return atual();
        });
    }
};

} // namespace

// Qt Test runs the private slots one by one, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. Every test builds its own model and history, so none
// depends on what another left behind.
class TestBinarioHistorico : public QObject {
    Q_OBJECT

private slots:
    // Fills the history exactly to its capacity with one small change per snapshot, keeping a full
    // copy of the model beside each. The history must hold less than a quarter of the bytes of
    // those copies and still give back every state exactly.
    void aFullHistoryKeepsFarLessThanItsSnapshotsAndGivesEachBack() {
        TModelo m;
        for (int i = 0; i < 60; ++i)
            Entidade(m, QStringLiteral("Entidade%1").arg(i), 10 + 110 * (i % 10), 10 + 80 * (i / 10));
        TCtlMem mem(&m, qx::CodecBinario());
        QList<QByteArray> fotos;
        qsizetype bruto = 0;
        for (int i = 0; i < TCtlMem::Capacidade; ++i) {
            // Step i moves entity i down by 5, so neighbouring snapshots differ in one object out
            // of 60. This only works while Capacidade is at most 60, because at(i) needs an entity
            // with that index.
            TEntidade* e = DoTipo<TEntidade>(m).at(i);
            e->SetBounds(e->Left(), e->Top() + 5, e->Width(), e->Height());
            // The queued notices are handled before the snapshot. Otherwise their effects could
            // arrive later and the model would no longer match the copy in fotos.
            m.ProcesseAvisos();
            mem.Add(false);
            fotos << qx::GraveFluxo(m);
            bruto += fotos.last().size();
        }
        QVERIFY2(mem.BytesGuardados() * 4 < bruto,
                 qPrintable(QStringLiteral("%1 of %2").arg(mem.BytesGuardados()).arg(bruto)));
        // The model already shows the last copy, at Capacidade - 1, so the first undo must give
        // the one before it. The loop ends on copy 0, where a further undo is refused and one redo
        // leads to copy 1.
        for (int i = TCtlMem::Capacidade - 2; i >= 0; --i) {
            QVERIFY(mem.Desfazer());
            QCOMPARE(qx::GraveFluxo(m), fotos[i]);
        }
        QVERIFY(!mem.Desfazer());
        QVERIFY(mem.Refazer());
        QCOMPARE(qx::GraveFluxo(m), fotos[1]);
    }

    // Snapshots are numbered from 0, so 25 of them end at 24. The oldest five have been dropped
    // and 5 is the first one left, which gives 24 - 5 = 19 steps back.
    void twentyFiveSnapshotsLeaveNineteenUndoSteps() {
        TModelo m;
        TCtlMem mem(&m, qx::CodecBinario());
        for (int i = 0; i < 25; ++i) {
            Entidade(m, QStringLiteral("E%1").arg(i), 10 + 110 * (i % 10), 10 + 80 * (i / 10));
            mem.Add(false);
        }
        QCOMPARE(mem.Inicio(), 5);
        QCOMPARE(mem.StrQtdDesfazer(), QStringLiteral("19"));
        int passos = 0;
        while (mem.Desfazer())
            ++passos;
        QCOMPARE(passos, 19);
        QStringList nomes;
        for (TEntidade* e : DoTipo<TEntidade>(m))
            nomes << e->Nome();
        // The oldest snapshot left is number 5, taken after E5 was added, so it holds six
        // entities. The empty model and the states with fewer entities can no longer be reached.
        QCOMPARE(nomes, QStringList({"E0", "E1", "E2", "E3", "E4", "E5"}));
        while (mem.Refazer()) {
        }
        QCOMPARE(DoTipo<TEntidade>(m).size(), 25);
        QCOMPARE(mem.StrQtdRefazer(), QStringLiteral("0"));
    }

    // Even a forced snapshot is skipped when the model is unchanged and there are no redo steps,
    // so the user never has to undo a step that does nothing.
    void aForcedSnapshotOfAnUnchangedModelAddsNoStep() {
        TModelo m;
        CodecContado codec;
        TCtlMem mem(&m, &codec);
        Entidade(m, "A", 10, 10);
        mem.Add(true);
        mem.Add(true);
        QCOMPARE(mem.Atual(), 0);
        QVERIFY(!mem.PodeDesfazer());
        // Forced after a change, or after an undo (redo steps above), it is taken.
        Entidade(m, "B", 200, 10);
        mem.Add(true);
        QCOMPARE(mem.Atual(), 1);
        QVERIFY(mem.Desfazer());
        // The undo went back to snapshot 0 and left snapshot 1 as a redo step. The forced snapshot
        // takes number 1 in its place, so Atual and Total are both 1 and the state with B is gone.
        mem.Add(true);
        QCOMPARE(mem.Atual(), 1);
        QCOMPARE(mem.Total(), 1);
        QVERIFY(!mem.PodeRefazer());
    }

    void undoAndRedoAroundChanges() {
        TModelo m;
        TCtlMem mem(&m, qx::CodecBinario());
        Entidade(m, "A", 10, 10);
        mem.Add(true);
        const QByteArray soA = qx::GraveFluxo(m);
        Entidade(m, "B", 200, 10); // not snapshotted yet
        const QByteArray comB = qx::GraveFluxo(m);
        // Only the state with A is stored at this point. Undo first saves the state with B as a
        // new step and then goes back one, which is why the redo below can bring B back.
        QVERIFY(mem.Desfazer()); // stores the change first
        QCOMPARE(qx::GraveFluxo(m), soA);
        QVERIFY(mem.PodeRefazer());
        QVERIFY(mem.Refazer());
        QCOMPARE(qx::GraveFluxo(m), comB);
        QVERIFY(mem.Desfazer());
        // A change after undo: redo is gone at once, and the next snapshot drops the steps above.
        Entidade(m, "C", 400, 10);
        // This is checked before the next snapshot on purpose: the unsaved change alone must block
        // redo, since a redo would overwrite C.
        QVERIFY(!mem.PodeRefazer());
        mem.Add(false);
        // Total is the number of the newest snapshot. When it equals Atual there is nothing left
        // to redo, so the old state with B has been dropped.
        QCOMPARE(mem.Total(), mem.Atual());
        QVERIFY(!mem.Refazer());
        QVERIFY(PorNome(m, "C") && !PorNome(m, "B"));
    }

    void anIdleModelTakesNoSnapshotAndHistoriesAreApart() {
        // Declared before the TVisual that holds a pointer to it, so it is destroyed after it. The
        // other tests with a local codec keep the same order.
        CodecContado codec;
        TVisual visual(&codec);
        TModelo* a = visual.gera();
        // Creating a model stores its first snapshot at once, still empty. That is the state the
        // undos further down return to.
        QCOMPARE(codec.Gravacoes, 1);
        for (int i = 0; i < 50; ++i)
            visual.Memoria()->tick();
        QCOMPARE(codec.Gravacoes, 1);
        Entidade(*a, "A", 10, 10);
        visual.Memoria()->tick();
        QCOMPARE(codec.Gravacoes, 2);
        TModelo* b = visual.gera();
        Entidade(*b, "B", 10, 10);
        Entidade(*b, "B2", 200, 10);
        for (int i = 0; i < 10; ++i)
            visual.Memoria()->tick();
        // B and B2 were both added before the next tick, so they share one snapshot. A single undo
        // removes both and leaves b empty, while a keeps its entity.
        QVERIFY(visual.Memoria()->Desfazer()); // b's own history
        QCOMPARE(b->Objetos().size(), 0);
        QCOMPARE(a->Objetos().size(), 1);
        // Closing b and opening another model: a new history of its own.
        QVERIFY(visual.Fecha());
        TModelo* c = visual.gera();
        // The new model starts at its own snapshot 0 with nothing to undo, so no step of the
        // closed b may show up here.
        QVERIFY(!visual.Memoria()->PodeDesfazer());
        QCOMPARE(visual.Memoria()->GetMemByModelo(c)->Atual(), 0);
        // Undo acts on the history of the active model. Going back to a shows that its two
        // snapshots, empty and with A, outlived the work on b and the closing of b.
        visual.SetModelo(a);
        QVERIFY(visual.Memoria()->Desfazer());
        QCOMPARE(a->Objetos().size(), 0);
    }

    void undoKeepsANewLogicalModelLogical() {
        // A new model is snapshotted before it becomes logical: undoing its first change keeps it logical.
        TVisual visual;
        TModelo* m = visual.gera();
        QVERIFY(m->TransformTo(TTipoDeModelo::Logico));
        auto* t = new TTabela(m);
        t->SetNome("T");
        // Stores the state with T before it is deleted. Without this snapshot the first undo would
        // have no state containing the table to go back to.
        visual.Memoria()->ForcerFliquer();
        delete t;
        // The deletion is not stored yet, so undo saves it first and then steps back to the state
        // with T. The second undo below reaches the empty first snapshot, and the model type and
        // name must survive that as well.
        QVERIFY(visual.Memoria()->Desfazer());
        QCOMPARE(m->TipoDeModelo(), TTipoDeModelo::Logico);
        QCOMPARE(m->Nome(), QStringLiteral("LOGICO_1"));
        QVERIFY(PorNome(*m, "T"));
        QVERIFY(visual.Memoria()->Desfazer());
        QCOMPARE(m->TipoDeModelo(), TTipoDeModelo::Logico);
        QCOMPARE(m->Nome(), QStringLiteral("LOGICO_1"));
        QVERIFY(m->Objetos().isEmpty());
    }

    void noSnapshotOfEitherModelWhileAConversionRuns() {
        CodecContado codec;
        TVisual visual(&codec);
        TModelo* fonte = visual.gera();
        TModelo* alvo = visual.gera();
        QCOMPARE(codec.Gravacoes, 2);
        // The flag is set on fonte, while the change is made in alvo. The tick therefore has to
        // hold back the snapshot of one model because of the state of the other.
        fonte->NoChangeCursor = true; // the conversion of fonte into the active alvo is running
        new TTabela(alvo);
        for (int i = 0; i < 20; ++i)
            visual.Memoria()->tick();
        QCOMPARE(codec.Gravacoes, 2);
        fonte->NoChangeCursor = false;
        visual.Memoria()->tick();
        // The change to alvo was only postponed: the first tick after the conversion stores it, as
        // exactly one snapshot.
        QCOMPARE(codec.Gravacoes, 3);
    }

    // Alternates between a snapshot with filled fields and one with emptied fields. Restoring has
    // to overwrite a filled author or note with an empty one, and to replace the template items
    // instead of adding to them.
    void repeatedUndoKeepsTheTemplateAndAnEmptiedAuthor() {
        TModelo m;
        TCtlMem mem(&m, qx::CodecBinario());
        m.SetAutor(QStringLiteral("Ana"));
        m.SetObservacao(QStringLiteral("notas"));
        for (int i = 0; i < 3; ++i)
            m.Template()->Add(QStringLiteral("T%1").arg(i), QStringLiteral("D%1").arg(i), qx::GRUPO_TIPOS);
        m.Template()->SetddlSeparador(QStringLiteral("GO"));
        Entidade(m, "E", 10, 10);
        mem.Add(true);
        m.SetAutor(QString());
        m.SetObservacao(QString());
        m.Template()->SetddlSeparador(QStringLiteral(";"));
        mem.Add(false);
        for (int ciclo = 0; ciclo < 10; ++ciclo) {
            QVERIFY(mem.Desfazer());
            QCOMPARE(m.Autor(), QStringLiteral("Ana"));
            QCOMPARE(m.Observacao(), QStringLiteral("notas"));
            QCOMPARE(m.Template()->ddlSeparador(), QStringLiteral("GO"));
            // A restore that appended the stored items to those already there would give 6 here
            // after the first undo and grow with each cycle.
            QCOMPARE(m.Template()->Count(), 3);
            QVERIFY(mem.Refazer());
            QCOMPARE(m.Autor(), QString());
            QCOMPARE(m.Observacao(), QString());
            QCOMPARE(m.Template()->ddlSeparador(), QStringLiteral(";"));
            QCOMPARE(m.Template()->Count(), 3);
        }
        QCOMPARE(m.Template()->getItem(2)->Campo2(), QStringLiteral("D2"));
    }

    // Points the model at a, b and r in as many ways as it offers, then undoes. The restore
    // replaces the objects, so a reference left behind would point to a deleted one, and a, b and
    // r must not be used after the undo.
    void undoLeavesNoReferenceToTheOldObjects() {
        qxtest::ModeloGravador m;
        QList<TBase*> selecoes;
        m.OnSelect = [&](TBase* b) { selecoes << b; };
        TCtlMem mem(&m, qx::CodecBinario());
        TEntidade* a = Entidade(m, "A", 10, 10);
        TEntidade* b = Entidade(m, "B", 300, 10);
        auto* r = new TRelacao(&m);
        r->SetBounds(150, 10, 102, 51);
        r->Relacione(a);
        r->Relacione(b);
        m.ProcesseAvisos();
        mem.Add(true);
        // Gives undo something to go back from. Only one snapshot exists so far, and without this
        // unsaved change the undo would be refused.
        Entidade(m, "C", 10, 300);
        m.SetSelecionado(a);
        m.AlterneSelecao(b);
        m.SetUsrSelA(r);
        m.SetUsrSelB(b);
        m.ListaDeTrabalho().append(a);
        m.MostreHint(a, QStringLiteral("Atributos Ocultos"));
        qxtest::Mova(m, QPoint(40, 40), Qt::NoModifier, false);
        // Makes sure the mouse really is over a before the undo. Otherwise the check for nullptr
        // afterwards would pass without proving anything.
        QCOMPARE(m.SobMouse(), static_cast<TControle*>(a));
        // The two messages stay in the queue during the undo. Delivered afterwards, the click
        // would show up in Clicados and the move could shift an entity by 5.
        m.Poste(qx::MSG_CLIQUE_BASE, a);
        m.Poste(qx::MSG_BASE_MOVIDA, b, 0, {5, 5, 0, 0});
        // Forgets the notifications caused by the setup, so the list checked below holds only
        // those from the restore: a single one with nullptr, although two objects were selected.
        selecoes.clear();
        QVERIFY(mem.Desfazer());
        QCOMPARE(m.Selecionado(), nullptr);
        QCOMPARE(m.SelecaoAntiga(), nullptr);
        QVERIFY(m.MultSelecao().isEmpty());
        QCOMPARE(m.UsrSelA(), nullptr);
        QCOMPARE(m.UsrSelB(), nullptr);
        QVERIFY(m.ListaDeTrabalho().isEmpty());
        QCOMPARE(m.SobMouse(), nullptr);
        QVERIFY(!m.BaseHint()->Visible());
        QCOMPARE(selecoes, QList<TBase*>{nullptr});
        // The notices about the old objects go nowhere; the new objects stay where the snapshot had them.
        const QByteArray antes = qx::GraveFluxo(m);
        m.ProcesseAvisos();
        QCOMPARE(qx::GraveFluxo(m), antes);
        QVERIFY(m.Clicados.isEmpty());
        QVERIFY(m.Erros.isEmpty());
    }

    void aSnapshotThatCannotBeReadLeavesTheModelAsItWas_data() {
        QTest::addColumn<QByteArray>("foto");
        TModelo m;
        qxtest::MonteConceitual(m);
        // The rows come from a conceptual model, while the test restores them into a logical one.
        // If any part of the cut snapshot stayed behind, the model would differ from its earlier
        // bytes.
        const QByteArray valido = qx::GraveFluxo(m);
        QTest::newRow("garbage") << QByteArray("xyz");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short") << valido.left(valido.size() / 2);
        QTest::newRow("unknown class") << FluxoComObjeto("TForm", {});
        QTest::newRow("owner that does not exist") << FluxoComObjeto("TAtributo", {{"_Dono", 999}});
    }
    void aSnapshotThatCannotBeReadLeavesTheModelAsItWas() {
        QFETCH(QByteArray, foto);
        // Both ways: the codec copying the model first, and the history handing it the shown snapshot.
        for (const bool comAtual : {false, true}) {
            qxtest::ModeloGravador m;
            qxtest::MonteLogico(m);
            m.SetAutor(QStringLiteral("Ana"));
            const QByteArray antes = qx::GraveFluxo(m);
            const qsizetype objetos = m.Objetos().size();
            TCodecBinario codec;
            int pedidos = 0;
            QVERIFY(comAtual ? !codec.RestaureComAtual(m, foto,
                                                       [&] {
                                                           ++pedidos;
                                                           return antes;
                                                       })
                             : !codec.Restaure(m, foto));
            QCOMPARE(m.Objetos().size(), objetos);
            QCOMPARE(qx::GraveFluxo(m), antes);
            QCOMPARE(m.Template()->Count(), 3);
            QCOMPARE(m.Autor(), QStringLiteral("Ana"));
            QVERIFY(!m.staLoading());
            // One request for the current snapshot is enough to put the model back, and the codec
            // may also fail before it needs it. When Restaure is called without the callback, the
            // count stays at 0.
            QVERIFY(pedidos <= 1);
        }
    }

    // Snapshot 0 has no author and snapshot 1 has Ana. The first undo gets the unreadable bytes in
    // place of snapshot 0, and the second gets the real ones.
    void undoAfterAFailedRestoreShowsTheStateItLeft() {
        // The older snapshot names an owner that is not there: undo fails and the model stays as it was,
        // read back from the snapshot the history shows, with no change of its own to store before the next
        // undo; a restore that succeeds never asks for that snapshot.
        qxtest::ModeloGravador m;
        qxtest::MonteLogico(m);
        CodecComFalha codec;
        TCtlMem mem(&m, &codec);
        mem.Add(true);
        m.SetAutor(QStringLiteral("Ana"));
        m.SetMudou(true);
        mem.Add(false);
        const QByteArray depois = qx::GraveFluxo(m);
        codec.Troca = FluxoComObjeto("TAtributo", {{"_Dono", 999}});
        QVERIFY(!mem.Desfazer());
        QCOMPARE(codec.PedidosDoAtual, 1);
        QCOMPARE(qx::GraveFluxo(m), depois);
        // The position moves only when the restore succeeds. Had it gone to 0 here, the history
        // would disagree with the model, which still shows snapshot 1.
        QCOMPARE(mem.Atual(), 1);
        codec.Troca.clear();
        QVERIFY(mem.Desfazer());
        // Still 1 from the failed undo: neither this undo nor the redo below asked for the current
        // snapshot.
        QCOMPARE(codec.PedidosDoAtual, 1);
        QCOMPARE(m.Autor(), QString());
        QCOMPARE(mem.Atual(), 0);
        QVERIFY(mem.Refazer());
        QCOMPARE(codec.PedidosDoAtual, 1);
        QCOMPARE(qx::GraveFluxo(m), depois);
    }

    void noSnapshotWhileConvertingLoadingOrPasting_data() {
        QTest::addColumn<int>("estado");
        QTest::newRow("conversion") << 0;
        QTest::newRow("binary load") << 1;
        QTest::newRow("XML load") << 2;
        QTest::newRow("paste") << 3;
    }
    void noSnapshotWhileConvertingLoadingOrPasting() {
        QFETCH(int, estado);
        TModelo m;
        CodecContado codec;
        TCtlMem mem(&m, &codec);
        Entidade(m, "A", 10, 10);
        // Switches on or off the one state chosen by the data row: 0 is a conversion, 1 a binary
        // load, 2 an XML load and 3 a paste.
        const auto ponha = [&](bool v) {
            if (estado == 0) m.NoChangeCursor = v;
            if (estado == 1) m.SetstaLoading(v);
            if (estado == 2) m.SetDisableSelecao(v);
            if (estado == 3) m.Colando = v;
        };
        ponha(true);
        // Forcing does not override the busy state, since a snapshot taken now would keep a
        // half-built model as an undo step.
        mem.Add(true);
        QCOMPARE(codec.Gravacoes, 0);
        ponha(false);
        // An unforced call is enough once the state ends: the entity added earlier still counts as
        // an unsaved change.
        mem.Add(false);
        QCOMPARE(codec.Gravacoes, 1);
    }

    void aThousandRandomEditsUndoneAndRedone() {
        // Every state undo or redo shows is, byte for byte, the state that was snapshotted, and stays so
        // through the layout pass.
        qxtest::ModeloGravador m;
        class Gravador : public TCodecBinario {
        public:
            int Gravacoes = 0;
            // The bytes exactly as the history received them. They become the expected state, so
            // the check does not rely on a copy made at another moment.
            QByteArray Ultima;
            bool Grave(TModelo& modelo, QByteArray& destino) override {
                ++Gravacoes;
                TCodecBinario::Grave(modelo, destino);
                Ultima = destino;
                return true;
            }
        } codec;
        TCtlMem mem(&m, &codec);
        // Expected bytes by snapshot number. When an undo is followed by a new snapshot, the
        // number is used again and the entry is overwritten, just as the history drops the old
        // redo steps.
        QHash<int, QByteArray> esperado;
        // Takes the count read before the call. If it has not changed, nothing was written and the
        // earlier entry for that number still holds.
        const auto registre = [&](int gravacoes, int numero) {
            if (codec.Gravacoes != gravacoes) esperado[numero] = codec.Ultima;
        };
        // The fixed seed gives the same sequence of edits in every run, so the step number in a
        // failure message is enough to find the case again.
        QRandomGenerator rnd(20240611);
        // The list must not be empty. The choice of branch below ensures this: with fewer than two
        // entities the step adds one instead of drawing from a list.
        const auto qualquer = [&](const auto& lista) {
            return lista.at(int(rnd.bounded(int(lista.size()))));
        };
        int desfeitos = 0;
        int refeitos = 0;
        for (int passo = 0; passo < 1200; ++passo) {
            // Keeps the model small enough to be written out at many steps. This runs before the
            // two lists are filled, so they cannot hold the deleted entity.
            if (m.Objetos().size() > 80 && !DoTipo<TEntidade>(m).isEmpty())
                delete qualquer(DoTipo<TEntidade>(m));
            const QList<TBaseEntidade*> entidades = DoTipo<TBaseEntidade>(m);
            const QList<TBase*> objetos = m.Objetos();
            // 0-7 edits, 8-9 snapshots, 10-13 undo, 14-17 redo.
            const int op = int(rnd.bounded(18));
            const QPoint p(int(rnd.bounded(1500)), int(rnd.bounded(900)));
            if (op == 0 || entidades.size() < 2) {
                Entidade(m, QStringLiteral("E%1").arg(passo), p.x(), p.y());
            } else if (op == 1) {
                auto* r = new TRelacao(&m);
                r->SetNome(QStringLiteral("R%1").arg(passo));
                r->SetBounds(p.x(), p.y(), 102, 51);
                // Both ends are drawn independently, so a relation may link an entity to itself.
                r->Relacione(qualquer(entidades));
                r->Relacione(qualquer(entidades));
            } else if (op == 2) {
                TAtributo* a = qualquer(entidades)->NovoAtributo(QStringLiteral("a%1").arg(passo));
                if (rnd.bounded(2)) a->SetMultivalorado(true);
                if (rnd.bounded(3) == 0) a->SetMinCard(0);
            } else if (op == 3) {
                // The name mixes characters inside and outside Latin-1, so a snapshot that stored
                // text in a narrow encoding would not give the same bytes back.
                qualquer(objetos)->SetNome(QStringLiteral("N%1 ç 模").arg(passo));
            } else if (op == 4) {
                TBase* b = qualquer(entidades);
                b->SetBounds(p.x(), p.y(), b->Width(), b->Height());
            } else if (op == 5 && objetos.size() > 12) {
                TBase* b = qualquer(objetos);
                // The object may be of another kind, in which case the step deletes nothing.
                if (dynamic_cast<TBaseEntidade*>(b) || dynamic_cast<TRelacao*>(b) || dynamic_cast<TTexto*>(b))
                    delete b;
            } else if (op == 6) {
                auto* t = new TTexto(&m);
                // The carriage return inside the name has to come back unchanged, not turned into
                // another line ending.
                t->SetNome(QStringLiteral("nota %1\rlinha").arg(passo));
                t->SetBounds(p.x(), p.y(), 120, 30);
            } else if (op == 7) {
                m.SetAutor(rnd.bounded(2) ? QString() : QStringLiteral("autor %1").arg(passo));
                if (rnd.bounded(2)) m.Template()->Add(QStringLiteral("T%1").arg(passo), "x", qx::GRUPO_TIPOS);
            } else if (op == 8 || op == 9) {
                const int g = codec.Gravacoes;
                mem.Add(false);
                registre(g, mem.Atual());
            } else if (op >= 10 && op <= 13) {
                const int g = codec.Gravacoes;
                if (mem.Desfazer()) {
                    // If there was an unsaved change, undo wrote it as a new snapshot and then
                    // stepped back one, so that snapshot is numbered one above the current
                    // position. With no write, registre does nothing.
                    registre(g, mem.Atual() + 1);
                    ++desfeitos;
                    QVERIFY2(qx::GraveFluxo(m) == esperado.value(mem.Atual()),
                             qPrintable(QString::number(passo)));
                }
            } else {
                // Nothing is recorded here, because redo is refused while there is an unsaved
                // change and so has nothing to store.
                if (mem.Refazer()) {
                    ++refeitos;
                    QVERIFY2(qx::GraveFluxo(m) == esperado.value(mem.Atual()),
                             qPrintable(QString::number(passo)));
                }
            }
            m.ProcesseAvisos();
            // Compares again after the layout pass, which must not move anything in a restored
            // model. A redo refused because of an unsaved edit leaves a state that matches no
            // snapshot, so the check runs only while Fliquer agrees with the current position.
            if (op >= 10 && mem.Atual() >= 0 && m.Fliquer() == mem.Atual())
                QVERIFY2(qx::GraveFluxo(m) == esperado.value(mem.Atual()),
                         qPrintable(QString::number(passo)));
        }
        // Guards against a run that proves little: if most undos or redos were refused, the
        // comparisons above would hardly ever be reached. Undo is drawn in 4 of 18 cases, about
        // 267 times in 1200 steps.
        QVERIFY(desfeitos > 100);
        QVERIFY(refeitos > 50);
        QVERIFY2(m.Erros.isEmpty(), qPrintable(m.Erros.join('\n')));
    }
};

QX_TEST_MAIN(TestBinarioHistorico)
#include "test_binario_historico.moc"
