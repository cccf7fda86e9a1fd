// Recovery files of unsaved models: written after the workspace's snapshots at most once per interval, read
// back whole, taken out when a model is saved or closed, never taken from a running program, offered from a
// program that is gone.

#include "diagram/entidade.h"
#include "model/mer.h"
#include "model/uBinario.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "shell/uLocais.h"
#include "shell/uRecuperacao.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A workspace whose snapshots and closings drive a recovery, with a clock the test moves.
struct TBancada {
    QTemporaryDir Raiz;
    TVisual Visual;
    qint64 Relogio = 0;
    std::unique_ptr<TRecuperacao> Rec;
    TBancada() {
        Rec = std::make_unique<TRecuperacao>(Raiz.path());
        Rec->Relogio = [this] { return Relogio; };
        Visual.Memoria()->FotoDoModelo = [this](TModelo* m) { Rec->Foto(*m); };
        Visual.Memoria()->ModeloRetirado = [this](TModelo* m) { Rec->Retire(*m); };
    }
    ~TBancada() {
        Visual.Memoria()->FotoDoModelo = nullptr;
        Visual.Memoria()->ModeloRetirado = nullptr;
    }
    // A new conceptual model with every kind of object, changed and snapshotted.
    TModelo* Modelo() {
        TModelo* m = Visual.gera();
        qxtest::MonteConceitual(*m);
        m->SetMudou(true);
        Visual.Memoria()->ForcerFliquer();
        return m;
    }
    QByteArray Bytes(const TModelo& m) const {
        QFile f(Rec->ArquivoDe(m));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

QStringList Pastas(const QString& raiz) {
    return QDir(raiz).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

class TestRecuperacao : public QObject {
    Q_OBJECT

private slots:
    void writesTheSnapshotAndReadsEverythingBack() {
        TBancada b;
        QVERIFY2(b.Rec->Ativa(), qPrintable(b.Rec->Erro()));
        TModelo* m = b.Modelo();
        const QString arquivo = b.Rec->ArquivoDe(*m);
        QVERIFY(!arquivo.isEmpty());
        QVERIFY(arquivo.startsWith(b.Rec->Pasta() + QLatin1Char('/')));
        // The binary model file, read back with every object.
        TModelo lido;
        QString erro;
        QVERIFY2(qx::LeiaArquivoBinario(lido, b.Bytes(*m), nullptr, &erro), qPrintable(erro));
        QCOMPARE(lido.Objetos().size(), m->Objetos().size());
        QCOMPARE(qx::GraveArquivoBinario(lido), qx::GraveArquivoBinario(*m));
        // No temporary file is left beside it.
        QCOMPARE(QDir(b.Rec->Pasta()).entryList(QDir::Files | QDir::Hidden).size(),
                 3); // lock, model, description
    }

    void oneWritePerInterval() {
        TBancada b;
        TModelo* m = b.Modelo();
        const QByteArray primeira = b.Bytes(*m);
        // A snapshot 10 s later waits; the model's file keeps the first state.
        b.Relogio = 10000;
        qxtest::NovoObjeto<TEntidade>(*m, QStringLiteral("Depois"), 900, 900);
        b.Visual.Memoria()->ForcerFliquer();
        QCOMPARE(b.Bytes(*m), primeira);
        QVERIFY(b.Rec->TemPendentes());
        // At 29.9 s still nothing; at 30 s the waiting state is written.
        b.Relogio = 29999;
        b.Rec->GravePendentes();
        QCOMPARE(b.Bytes(*m), primeira);
        b.Relogio = 30000;
        b.Rec->GravePendentes();
        QVERIFY(!b.Rec->TemPendentes());
        QCOMPARE(b.Bytes(*m), qx::GraveArquivoBinario(*m));
        QVERIFY(b.Bytes(*m) != primeira);
        // A snapshot a whole interval after the last write is written at once.
        b.Relogio = 60000;
        m->FindByName(QStringLiteral("Depois"))->SetNome(QStringLiteral("Renomeado"));
        b.Visual.Memoria()->ForcerFliquer();
        QCOMPARE(b.Bytes(*m), qx::GraveArquivoBinario(*m));
        QVERIFY(!b.Rec->TemPendentes());
    }

    void aBusyModelWaitsForTheNextTime() {
        TBancada b;
        bool ocupado = true;
        b.Rec->PodeGravar = [&](const TModelo&) { return !ocupado; };
        TModelo* m = b.Modelo();
        QVERIFY(b.Rec->ArquivoDe(*m).isEmpty());
        QVERIFY(b.Rec->TemPendentes());
        ocupado = false;
        b.Rec->GravePendentes();
        QCOMPARE(b.Bytes(*m), qx::GraveArquivoBinario(*m));
    }

    void savedOrClosedLosesTheFile() {
        TBancada b;
        TModelo* salvo = b.Modelo();
        TModelo* fechado = b.Modelo();
        const QString deSalvo = b.Rec->ArquivoDe(*salvo);
        const QString deFechado = b.Rec->ArquivoDe(*fechado);
        QVERIFY(QFileInfo::exists(deSalvo) && QFileInfo::exists(deFechado));
        // Saved: unchanged at its next snapshot.
        salvo->SetMudou(false);
        b.Rec->Foto(*salvo);
        QVERIFY(!QFileInfo::exists(deSalvo));
        QVERIFY(b.Rec->ArquivoDe(*salvo).isEmpty());
        // Closed without saving: its history goes, and the file with it.
        b.Visual.SetModelo(fechado);
        QVERIFY(b.Visual.Fecha());
        QVERIFY(!QFileInfo::exists(deFechado));
        QCOMPARE(QDir(b.Rec->Pasta()).entryList({QStringLiteral("*.qxm"), QStringLiteral("*.json")}).size(),
                 0);
    }

    void aRunningProgramIsNotTaken() {
        TBancada a;
        TModelo* m = a.Modelo();
        m->SetNome(QStringLiteral("DoOutro"));
        a.Rec->Grave(*m);
        // A second program on the same root sees nothing of the first, and leaves its files alone.
        {
            TRecuperacao outro(a.Raiz.path());
            QVERIFY(outro.Ativa());
            QVERIFY(outro.Pasta() != a.Rec->Pasta());
            QVERIFY(outro.Abandonados().empty());
            outro.Descarte();
        }
        QVERIFY(QFileInfo::exists(a.Rec->ArquivoDe(*m)));
        QCOMPARE(Pastas(a.Raiz.path()), QStringList{QFileInfo(a.Rec->Pasta()).fileName()});
    }

    void anOwnerlessFolderIsOfferedAndDiscarded() {
        QTemporaryDir raiz;
        // What a program that is gone left: two models, written at different times, and one half-written
        // pair (no description) that is never offered.
        const QString pasta = raiz.filePath(QStringLiteral("4242-deadbeef"));
        QVERIFY(QDir().mkpath(pasta));
        TModelo m;
        qxtest::MonteConceitual(m);
        const QByteArray dados = qx::GraveArquivoBinario(m);
        const auto escreva = [&](const QString& nome, const QByteArray& bytes) {
            QFile f(pasta + QLatin1Char('/') + nome);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        escreva(QStringLiteral("1.qxm"), dados);
        escreva(QStringLiteral("1.json"), R"({"nome": "Vendas", "arquivo": "/x/Vendas.qxm", "novo": false,
                                              "quando": "2026-12-26T01:00:00.000"})");
        escreva(QStringLiteral("2.qxm"), dados);
        escreva(QStringLiteral("2.json"), R"({"nome": "Conceitual3", "arquivo": "", "novo": true,
                                              "quando": "2026-12-26T00:30:00.000"})");
        escreva(QStringLiteral("3.qxm"), dados);

        TRecuperacao rec(raiz.path());
        const std::vector<TEsquemaRecuperavel> lista = rec.Abandonados();
        QCOMPARE(lista.size(), size_t(2));
        QCOMPARE(lista[0].Nome, QStringLiteral("Conceitual3")); // the oldest first
        QVERIFY(lista[0].Novo);
        QVERIFY(lista[0].Arquivo.isEmpty());
        QCOMPARE(lista[1].Nome, QStringLiteral("Vendas"));
        QCOMPARE(lista[1].Arquivo, QStringLiteral("/x/Vendas.qxm"));
        QVERIFY(!lista[1].Novo);
        QCOMPARE(lista[1].Quando, QDateTime(QDate(2026, 12, 26), QTime(1, 0)));
        TModelo lido;
        QVERIFY(qx::LeiaArquivoBinario(lido, [&] {
            QFile f(lista[1].Dados);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }()));
        QCOMPARE(lido.Objetos().size(), m.Objetos().size());
        // Taken by this program until discarded: another one does not see it meanwhile.
        {
            TRecuperacao outro(raiz.path());
            QVERIFY(outro.Abandonados().empty());
        }
        rec.Descarte();
        QVERIFY(!QFileInfo::exists(pasta));
        QCOMPARE(Pastas(raiz.path()), QStringList{QFileInfo(rec.Pasta()).fileName()});
    }

    void aNormalEndLeavesNothing() {
        TBancada b;
        b.Modelo();
        QVERIFY(!Pastas(b.Raiz.path()).isEmpty());
        b.Visual.Memoria()->FotoDoModelo = nullptr;
        b.Rec.reset();
        QVERIFY(Pastas(b.Raiz.path()).isEmpty());
    }

    void rootInTheCacheOrThePortableFolder() {
        TLocais portatil;
        portatil.Portatil = true;
        portatil.appDir = QStringLiteral("/casa/quadrix/");
        QCOMPARE(TRecuperacao::RaizPadrao(portatil), QStringLiteral("/casa/quadrix/Recuperacao"));
        const QByteArray anterior = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", "/tmp/cache-de-teste");
        const QString raiz = TRecuperacao::RaizPadrao(TLocais{});
        qputenv("XDG_CACHE_HOME", anterior);
        QCOMPARE(raiz, QStringLiteral("/tmp/cache-de-teste/Quadrix/Recuperacao"));
    }

    void aRootThatCannotBeCreatedTurnsItOff() {
        QTemporaryDir raiz;
        QFile arquivo(raiz.filePath(QStringLiteral("arquivo")));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        TRecuperacao rec(arquivo.fileName() + QStringLiteral("/dentro"));
        QVERIFY(!rec.Ativa());
        QVERIFY(rec.Erro().contains(QStringLiteral("pasta de recuperação")));
        TModelo m;
        m.SetMudou(true);
        QVERIFY(!rec.Grave(m));
        rec.Foto(m);
        QVERIFY(rec.ArquivoDe(m).isEmpty());
    }
};

QX_TEST_MAIN_COM(QGuiApplication, TestRecuperacao)
#include "test_recuperacao.moc"
