// Undo/redo history: the ring of snapshots, the timer rule and the manager of histories.

#include "diagram/base.h"
#include "model/mer.h"
#include "model/uMemoria.h"
#include "tests/support/qxtest.h"

#include <QDataStream>

namespace {

// Snapshots of the objects' names and bounds: enough to see which state a model shows.
class CodecDeTeste : public TCodecInstantaneo {
public:
    // When true, Restaure gives up before it touches the model, so a failed undo can be checked
    // against objects that are still the same ones.
    bool FalharLeitura = false;
    // Goes up by one for each snapshot written, which lets a test tell "no snapshot taken" from
    // "snapshot taken but not shown by the history".
    int Gravacoes = 0;

    // Writes name and rectangle pairs in object order with no count in front, so Restaure must
    // read the same two types in the same order until the stream ends.
    bool Grave(TModelo& modelo, QByteArray& destino) override {
        ++Gravacoes;
        QDataStream out(&destino, QIODevice::WriteOnly);
        for (TBase* b : modelo.Objetos())
            out << b->Nome() << b->BoundsRect();
        return true;
    }
    bool Restaure(TModelo& modelo, const QByteArray& origem) override {
        if (FalharLeitura) return false;
        modelo.SetstaLoading(true);
        for (TBase* b : modelo.Objetos())
            delete b;
        QDataStream in(origem);
        // An empty snapshot runs this loop zero times and leaves a model without objects, which is
        // a valid state to go back to.
        while (!in.atEnd()) {
            QString nome;
            QRect r;
            in >> nome >> r;
            auto* b = new TBase(&modelo);
            b->SetNome(nome);
            b->SetBounds(r.x(), r.y(), r.width(), r.height());
        }
        return modelo.Load();
    }
};

// A restore deletes the objects and creates new ones, so pointers taken before an undo are
// dangling afterwards; tests compare states by these names instead.
QStringList Nomes(const TModelo& m) {
    QStringList nomes;
    for (TBase* b : m.Objetos())
        nomes << b->Nome();
    return nomes;
}

void NovoObjeto(TModelo& m, const QString& nome) {
    auto* b = new TBase(&m);
    b->SetNome(nome);
}

} // namespace

// The tests of TCtlMem declare codec and model before the history that is given their addresses,
// so the history is destroyed first.
class TestMemoria : public QObject {
    Q_OBJECT

private slots:
    void twentyFiveSnapshotsKeepTheLastTwenty() {
        CodecDeTeste codec;
        TModelo m;
        TCtlMem mem(&m, &codec);
        QCOMPARE(mem.StrQtdDesfazer(), QStringLiteral("-1")); // the manager shows it as "0"
        for (int i = 0; i < 25; ++i) {
            NovoObjeto(m, QStringLiteral("E%1").arg(i));
            mem.Add(false);
        }
        // Positions keep counting past the ring's size: 25 snapshots are numbered 0 to 24, the
        // last 20 start at 25 - 20 = 5, and that leaves 24 - 5 = 19 steps back.
        QCOMPARE(mem.Atual(), 24);
        QCOMPARE(mem.Inicio(), 5);
        QCOMPARE(mem.StrQtdDesfazer(), QStringLiteral("19"));
        int passos = 0;
        while (mem.Desfazer())
            ++passos;
        QCOMPARE(passos, 19);
        QCOMPARE(m.Objetos().size(), 6); // snapshot 5 held objects E0..E5
        QCOMPARE(mem.StrQtdRefazer(), QStringLiteral("19"));
        QVERIFY(!mem.PodeDesfazer());
        while (mem.Refazer()) {
        }
        QCOMPARE(m.Objetos().size(), 25);
    }

    void undoAfterAnUnsnapshottedChangeStoresItFirst() {
        CodecDeTeste codec;
        TModelo m;
        TCtlMem mem(&m, &codec);
        NovoObjeto(m, "A");
        mem.Add(true);
        NovoObjeto(m, "B"); // not snapshotted yet
        QVERIFY(mem.PodeDesfazer());
        QVERIFY(!mem.PodeRefazer());
        // The state {A, B} exists only in the model here. Undo has to store it as a new snapshot
        // before restoring {A}, or the redo below would have nothing to return to.
        QVERIFY(mem.Desfazer());
        QCOMPARE(Nomes(m), QStringList({"A"}));
        QVERIFY(mem.PodeRefazer());
        QVERIFY(mem.Refazer());
        QCOMPARE(Nomes(m), QStringList({"A", "B"}));
        QVERIFY(!mem.PodeRefazer());
    }

    void aChangeAfterUndoKillsRedo() {
        CodecDeTeste codec;
        TModelo m;
        TCtlMem mem(&m, &codec);
        NovoObjeto(m, "A");
        mem.Add(true);
        NovoObjeto(m, "B");
        mem.Add(false);
        QVERIFY(mem.Desfazer());
        QVERIFY(mem.PodeRefazer());
        NovoObjeto(m, "C");
        QVERIFY(!mem.PodeRefazer()); // at once
        mem.Add(false);
        // The history held {A} and {A, B}, and the undo went back to {A}. The snapshot of {A, C}
        // takes the place of {A, B}, so the last position and the current one are equal again.
        QCOMPARE(mem.Total(), mem.Atual()); // the redo step is gone
        QVERIFY(!mem.Refazer());
        QCOMPARE(Nomes(m), QStringList({"A", "C"}));
    }

    void failedRestoreLeavesTheModelAsItWas() {
        CodecDeTeste codec;
        TModelo m;
        TCtlMem mem(&m, &codec);
        NovoObjeto(m, "A");
        mem.Add(true);
        NovoObjeto(m, "B");
        mem.Add(false);
        codec.FalharLeitura = true;
        const int atual = mem.Atual();
        QVERIFY(!mem.Desfazer());
        // The position may move only after the codec has succeeded; otherwise the retry below
        // would start from the wrong snapshot.
        QCOMPARE(mem.Atual(), atual);
        QCOMPARE(Nomes(m), QStringList({"A", "B"}));
        codec.FalharLeitura = false;
        QVERIFY(mem.Desfazer());
        QCOMPARE(Nomes(m), QStringList({"A"}));
    }

    void noSnapshotWhileLoadingOrPasting() {
        CodecDeTeste codec;
        TModelo m;
        TCtlMem mem(&m, &codec);
        // Each flag is raised alone, so each must block the snapshot by itself. The counter at 0
        // shows that the codec was not even called.
        m.SetDisableSelecao(true);
        mem.Add(true);
        m.SetDisableSelecao(false);
        m.Colando = true;
        mem.Add(true);
        m.Colando = false;
        QCOMPARE(codec.Gravacoes, 0);
        QCOMPARE(mem.Atual(), -1);
    }

    void timerSnapshotsTheActiveModelAfterTenQuietTicks() {
        CodecDeTeste codec;
        TMemoria memoria(&codec);
        TModelo a;
        TModelo b;
        memoria.AddModelo(&a);
        memoria.AddModelo(&b);
        memoria.AtivarByModelo(&a);
        QCOMPARE(memoria.StrQtdDesfazer(), QStringLiteral("0"));
        // Takes the first snapshot at once, without waiting for ticks; it holds the empty model.
        memoria.ForcerFliquer();
        QCOMPARE(codec.Gravacoes, 1);
        // An idle model takes no snapshot, however long it waits.
        for (int i = 0; i < 50; ++i)
            memoria.tick();
        QCOMPARE(codec.Gravacoes, 1);
        NovoObjeto(a, "A"); // the counter passed ten long ago: the next tick captures it
        memoria.tick();
        QCOMPARE(codec.Gravacoes, 2);
        // The capture restarted the quiet count, so nine ticks after this change are too few and
        // the tenth takes the snapshot.
        NovoObjeto(a, "B");
        for (int i = 0; i < 9; ++i)
            memoria.tick();
        QCOMPARE(codec.Gravacoes, 2);
        memoria.tick();
        QCOMPARE(codec.Gravacoes, 3);
        // Three snapshots, of the empty model, {A} and {A, B}, give two steps back.
        QCOMPARE(memoria.StrQtdDesfazer(), QStringLiteral("2"));
        // Histories are independent: b has none yet.
        memoria.AtivarByModelo(&b);
        QVERIFY(!memoria.PodeRefazer());
        QCOMPARE(memoria.GetMemByModelo(&b)->Atual(), -1);
        NovoObjeto(b, "X");
        QVERIFY(!memoria.PodeDesfazer()); // nothing to go back to without a first snapshot
        // Drops the history of the active model and leaves no active one; from there undo must
        // refuse and the counts read "0". The model itself is on the stack and lives on.
        memoria.DeleteModelo(&b);
        QCOMPARE(memoria.Ativo(), nullptr);
        QVERIFY(!memoria.Desfazer());
        QCOMPARE(memoria.StrQtdRefazer(), QStringLiteral("0"));
        memoria.AtivarByModelo(&a);
        QVERIFY(memoria.Desfazer());
        QCOMPARE(Nomes(a), QStringList({"A"}));
        memoria.SetHabilitar(true);
        QVERIFY(memoria.Habilitar());
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output has to be included after it or the link
// fails.
QX_TEST_MAIN(TestMemoria)
#include "test_memoria.moc"
