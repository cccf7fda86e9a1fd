// Crash recovery in the window: a program killed after edits leaves its recovery file in the user's cache;
// the next start offers it and brings the model back with every object, or deletes it; a running program's
// files are not offered; a clean exit leaves none. The killed program is this binary started again as a
// child ("--filho MODELO"): it opens the model, adds an entity, snapshots and waits to be killed.

#include "diagram/entidade.h"
#include "model/mer.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "shell/ui/uApp.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>

namespace {

// The user's places in a temporary home, as a desktop gives them (no portable folder): the recovery files go
// to XDG_CACHE_HOME. The child programs inherit it.
struct TAmbiente {
    QTemporaryDir Casa;
    QList<std::pair<const char*, QByteArray>> Anteriores;
    TAmbiente() {
        for (const char* nome :
             {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "QUADRIX_HOME"})
            Anteriores.append({nome, qgetenv(nome)});
        qputenv("HOME", Casa.path().toLocal8Bit());
        qputenv("XDG_CACHE_HOME", Casa.filePath(QStringLiteral("cache")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", Casa.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", Casa.filePath(QStringLiteral("dados")).toLocal8Bit());
        qunsetenv("QUADRIX_HOME");
        QStandardPaths::setTestModeEnabled(false);
    }
    ~TAmbiente() {
        for (const auto& [nome, valor] : Anteriores) {
            if (valor.isEmpty())
                qunsetenv(nome);
            else
                qputenv(nome, valor);
        }
        QStandardPaths::setTestModeEnabled(true);
    }
    QString Raiz() const { return Casa.filePath(QStringLiteral("cache/Quadrix/Recuperacao")); }
    QStringList Pastas() const { return QDir(Raiz()).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }
    QString Modelo() const {
        const QString destino = Casa.filePath(QStringLiteral("Vendas.xml"));
        QFile::remove(destino);
        QFile::copy(qxtest::Dado(QStringLiteral("modelos/conceitual.xml")), destino);
        QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return destino;
    }
};

// A child program that edited a model and waits: its number of objects once it is ready.
struct TFilho {
    QProcess Processo;
    int Objetos = -1;
    explicit TFilho(const QString& modelo) {
        Processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Processo.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--filho"), modelo});
        QByteArray saida;
        while (!saida.contains('\n') && Processo.waitForReadyRead(60000))
            saida += Processo.readAllStandardOutput();
        const QList<QByteArray> partes = saida.trimmed().split(' ');
        if (partes.size() == 2 && partes[0] == "pronto") Objetos = partes[1].toInt();
    }
    ~TFilho() {
        if (Processo.state() != QProcess::NotRunning) {
            Processo.kill();
            Processo.waitForFinished();
        }
    }
    bool Mate() {
        ::kill(pid_t(Processo.processId()), SIGKILL);
        return Processo.waitForFinished(30000) && Processo.exitStatus() == QProcess::CrashExit;
    }
};

std::function<int(QDialog&)> Pressione(const QString& botao) {
    return [botao](QDialog& d) {
        auto* b = d.findChild<QPushButton*>(botao);
        if (!b) return int(QDialog::Rejected);
        b->click();
        return d.result();
    };
}

// The child: the window on the real desktop, a model opened and changed, snapshotted, then waiting.
int Filho(const QString& arquivo) {
    TqxFmPrincipal janela;
    if (!janela.AbraArquivo(arquivo)) return 2;
    TModelo* m = janela.Modelo();
    qxtest::NovoObjeto<TEntidade>(*m, QStringLiteral("Recuperada"), 1500, 900);
    m->SetMudou(true);
    janela.Visual()->Memoria()->ForcerFliquer();
    std::printf("pronto %d\n", m->QtdObjetos());
    std::fflush(stdout);
    return QApplication::exec();
}

} // namespace

class TestRecuperacaoUi : public QObject {
    Q_OBJECT

private slots:
    void killed_and_recovered() {
        TAmbiente ambiente;
        const QString arquivo = ambiente.Modelo();
        TFilho filho(arquivo);
        QVERIFY(filho.Objetos > 0);
        QCOMPARE(ambiente.Pastas().size(), 1);
        const QString pastaDoFilho = QDir(ambiente.Raiz()).filePath(ambiente.Pastas().first());
        QVERIFY(QFileInfo::exists(pastaDoFilho + QStringLiteral("/1.qxm")));
        QVERIFY(QFileInfo::exists(pastaDoFilho + QStringLiteral("/1.json")));

        // While it runs, a start here offers nothing (the script fails on any box) and leaves it alone.
        {
            qxtest::TRoteiro roteiro;
            TqxFmPrincipal janela;
            QCOMPARE(janela.Visual()->Modelos().size(), size_t(1));
            QVERIFY(janela.Modelo()->Novo());
        }
        QVERIFY(QFileInfo::exists(pastaDoFilho + QStringLiteral("/1.qxm")));

        QVERIFY(filho.Mate());
        QVERIFY(QFileInfo::exists(pastaDoFilho + QStringLiteral("/1.qxm")));
        {
            qxtest::TRoteiro roteiro;
            roteiro.Caixa(QStringLiteral("Recuperação de esquemas"),
                          QStringLiteral("Recuperar esquemas não salvos?"), TBotao::Sim);
            TqxFmPrincipal janela;
            QVERIFY(roteiro.Vistos().first().Texto.contains(QStringLiteral("Vendas (")));
            QVERIFY(roteiro.Vistos().first().Texto.contains(QDir::toNativeSeparators(arquivo)));
            // The model as the killed program had it, changed, in place of the blank one.
            QCOMPARE(janela.Visual()->Modelos().size(), size_t(1));
            TModelo* m = janela.Modelo();
            QCOMPARE(m->Nome(), QStringLiteral("Vendas"));
            QCOMPARE(m->Arquivo(), arquivo);
            QVERIFY(!m->Novo());
            QVERIFY(m->Mudou());
            QCOMPARE(m->QtdObjetos(), filho.Objetos);
            QVERIFY(m->FindByName(QStringLiteral("Recuperada")));
            QVERIFY(janela.windowTitle().endsWith(QStringLiteral("[Mod]")));
            // The old folder went; this program keeps the model in its own.
            QVERIFY(!QFileInfo::exists(pastaDoFilho));
            QCOMPARE(ambiente.Pastas().size(), 1);
            const QString pasta = QDir(ambiente.Raiz()).filePath(ambiente.Pastas().first());
            QVERIFY(QFileInfo::exists(pasta + QStringLiteral("/1.qxm")));
            // Saving it takes its recovery file out.
            QVERIFY(janela.arq_Salvar());
            QVERIFY(!QFileInfo::exists(pasta + QStringLiteral("/1.qxm")));
            QVERIFY(!QFileInfo::exists(pasta + QStringLiteral("/1.json")));
        }
        // A clean exit leaves nothing behind.
        QVERIFY(ambiente.Pastas().isEmpty());
        // What was saved is the recovered model.
        TVisual visual;
        TModelo* salvo = visual.gera(arquivo, false);
        QVERIFY(salvo);
        QCOMPARE(salvo->QtdObjetos(), filho.Objetos);
        QVERIFY(salvo->FindByName(QStringLiteral("Recuperada")));
    }

    void refused_and_deleted() {
        TAmbiente ambiente;
        TFilho filho(ambiente.Modelo());
        QVERIFY(filho.Objetos > 0);
        QVERIFY(filho.Mate());
        QCOMPARE(ambiente.Pastas().size(), 1);
        {
            qxtest::TRoteiro roteiro;
            roteiro.Caixa(QStringLiteral("Recuperação de esquemas"), QStringLiteral("Vendas"), TBotao::Nao);
            TqxFmPrincipal janela;
            QCOMPARE(janela.Visual()->Modelos().size(), size_t(1));
            QVERIFY(janela.Modelo()->Novo());
            QVERIFY(!janela.Modelo()->FindByName(QStringLiteral("Recuperada")));
            // Only this program's own folder is left, and nothing in it.
            QCOMPARE(ambiente.Pastas().size(), 1);
            // A model changed and closed without saving on purpose loses its file at once.
            qxtest::NovoObjeto<TEntidade>(*janela.Modelo(), QStringLiteral("Nova"), 100, 100);
            janela.Modelo()->SetMudou(true);
            janela.Visual()->Memoria()->ForcerFliquer();
            const QString pasta = QDir(ambiente.Raiz()).filePath(ambiente.Pastas().first());
            QVERIFY(QFileInfo::exists(pasta + QStringLiteral("/1.qxm")));
            roteiro.Dialogo(QStringLiteral("qxFmDlgSaveAll"), Pressione(QStringLiteral("Não")));
            janela.arq_fechar();
            QVERIFY(janela.Visual()->Modelos().empty());
            QVERIFY(!QFileInfo::exists(pasta + QStringLiteral("/1.qxm")));
        }
        QVERIFY(ambiente.Pastas().isEmpty());
    }
};

int main(int argc, char** argv) {
    qxtest::PrepareAmbiente();
    QApplication app(argc, argv);
    qxtest::PrepareFontes();
    if (argc == 3 && QByteArray(argv[1]) == "--filho") return Filho(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir casa;
    qxtest::PrepareCasa(casa);
    TestRecuperacaoUi teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "test_recuperacao_ui.moc"
