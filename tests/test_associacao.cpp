// The desktop association of model files: Exec arguments quoted by the Desktop Entry rules, the desktop
// entry accepted by desktop-file-validate, and the association written under a temporary XDG_DATA_HOME,
// after which the desktop's own tools know the model type, its default application, and launch the entry
// with the program's path intact.

#include "shell/uAssociacao.h"
#include "tests/support/ferramentas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Environment variables set for one test, put back afterwards.
struct TVariaveis {
    QList<std::pair<QByteArray, QByteArray>> Anteriores;
    void Defina(const char* nome, const QString& valor) {
        Anteriores.append({nome, qgetenv(nome)});
        qputenv(nome, valor.toLocal8Bit());
    }
    ~TVariaveis() {
        for (auto it = Anteriores.rbegin(); it != Anteriores.rend(); ++it) {
            if (it->second.isEmpty())
                qunsetenv(it->first.constData());
            else
                qputenv(it->first.constData(), it->second);
        }
    }
};

// A program at `caminho` that writes each of its arguments on a line of `saida`.
bool ProgramaQueAnota(const QString& caminho, const QString& saida) {
    if (!QDir().mkpath(QFileInfo(caminho).absolutePath())) return false;
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QString s = saida;
    s.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + s.toLocal8Bit() + "'\n");
    f.close();
    return f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

QString LinhaExec(const QByteArray& entrada) {
    for (const QByteArray& linha : entrada.split('\n')) {
        if (linha.startsWith("Exec=")) return QString::fromUtf8(linha.mid(5));
    }
    return QString();
}

} // namespace

class TestAssociacao : public QObject {
    Q_OBJECT

private slots:
    void execArgument_data() {
        QTest::addColumn<QString>("argumento");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("simples") << "/usr/bin/quadrix"
                                 << "/usr/bin/quadrix";
        QTest::newRow("espaço") << "/opt/Meu Quadrix/quadrix"
                                << "\"/opt/Meu Quadrix/quadrix\"";
        QTest::newRow("por cento") << "/opt/100%/quadrix"
                                   << "/opt/100%%/quadrix";
        QTest::newRow("espaço e por cento") << "/opt/Meu 100%/q"
                                            << "\"/opt/Meu 100%%/q\"";
        // Inside quotes ", `, $ and \ take a backslash; then every backslash is doubled as a string value.
        QTest::newRow("aspas e cifrão") << "/a/\"x\" $y`z"
                                        << "\"/a/\\\\\"x\\\\\" \\\\$y\\\\`z\"";
        QTest::newRow("barra invertida") << "/a\\b"
                                         << "\"/a\\\\\\\\b\"";
        QTest::newRow("aspas simples") << "/a/o'b"
                                       << "\"/a/o'b\"";
        QTest::newRow("acentos sem reserva") << "/opt/Programação/quadrix"
                                             << "/opt/Programação/quadrix";
        QTest::newRow("quebra de linha") << "/a\nb"
                                         << "";
        QTest::newRow("tabulação") << "/a\tb"
                                   << "";
    }
    void execArgument() {
        QFETCH(QString, argumento);
        QFETCH(QString, esperado);
        QCOMPARE(qx::ArgumentoDeExec(argumento), esperado);
    }

    void validEntry() {
        QX_PULE_SEM(validador, "desktop-file-validate");
        QTemporaryDir pasta;
        const QString instalada = QStringLiteral(QX_TEST_DATA "/../../resources/desktop/quadrix.desktop");
        QCOMPARE(qx::EntradaDeDesktop(QString()), qxtest::LeiaBytes(instalada));
        for (const QString& programa : {QString(), QStringLiteral("/usr/bin/quadrix"),
                                        QStringLiteral("/opt/Meu 100% \"Quadrix\"/quadrix")}) {
            const QByteArray entrada = qx::EntradaDeDesktop(programa);
            QVERIFY(entrada.contains("Name=Quadrix\n"));
            const QString arq = pasta.filePath(QStringLiteral("quadrix.desktop"));
            QVERIFY(qxtest::GraveBytes(arq, entrada));
            QString erro;
            const QByteArray saida = qxtest::Execute(validador, {arq}, &erro);
            QVERIFY2(!saida.isNull(), qPrintable(erro));
            QCOMPARE(saida, QByteArray());
        }
        QVERIFY(qx::EntradaDeDesktop(QStringLiteral("/a\nb")).isEmpty());
    }

    void associationInATemporaryDataFolder() {
        QX_PULE_SEM(xdgMime, "xdg-mime");
        QX_PULE_SEM(gio, "gio");
        QX_PULE_SEM(validador, "desktop-file-validate");
        QTemporaryDir casa;
        TVariaveis env;
        const QString dados = casa.filePath(QStringLiteral("dados"));
        env.Defina("XDG_DATA_HOME", dados);
        env.Defina("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")));
        env.Defina("XDG_CURRENT_DESKTOP", QStringLiteral("GNOME"));
        QVERIFY(!qx::AssociacaoExiste({dados}));

        const QString programa = casa.filePath(QStringLiteral("Meu 100% Quadrix/quadrix"));
        const QString anotado = casa.filePath(QStringLiteral("argumentos.txt"));
        QVERIFY(ProgramaQueAnota(programa, anotado));
        QList<QStringList> chamadas;
        const qx::TExecutor executor = [&](const QString& p, const QStringList& args, QString* erro) {
            chamadas.append(QStringList{QFileInfo(p).fileName()} + args);
            return qx::ExecuteExterno(p, args, erro);
        };
        QString erro;
        QVERIFY2(qx::Associe(dados, programa, executor, &erro), qPrintable(erro));
        QVERIFY(qx::AssociacaoExiste({casa.filePath(QStringLiteral("outra")), dados}));
        // Each tool gets its arguments as a list, the folders whole.
        QCOMPARE(chamadas.size(), 3);
        QCOMPARE(chamadas[0], (QStringList{"update-mime-database", dados + "/mime"}));
        QCOMPARE(chamadas[1], (QStringList{"update-desktop-database", dados + "/applications"}));
        QCOMPARE(chamadas[2],
                 (QStringList{"xdg-mime", "default", "quadrix.desktop", "application/x-quadrix-modelo",
                              "application/x-quadrix-modelo+xml"}));
        for (const char* icone :
             {"icons/hicolor/scalable/apps/quadrix.svg", "icons/hicolor/48x48/apps/quadrix.png",
              "icons/hicolor/256x256/apps/quadrix.png"})
            QVERIFY2(QFileInfo(QDir(dados).filePath(QLatin1String(icone))).size() > 0, icone);

        // The entry names the program by the quoting rules, and the validator takes it.
        const QString entrada = dados + QStringLiteral("/applications/quadrix.desktop");
        QCOMPARE(LinhaExec(qxtest::LeiaBytes(entrada)),
                 "\"" + casa.path() + "/Meu 100%% Quadrix/quadrix\" %f");
        QCOMPARE(qxtest::Execute(validador, {entrada}), QByteArray(""));

        // The desktop knows a model file's type (a binary model under a name with a space) and its default
        // application.
        const QString modelo = casa.filePath(QStringLiteral("meu modelo.qxm"));
        QVERIFY(QFile::copy(qxtest::Dado(QStringLiteral("binario/conceitual.qxm")), modelo));
        QCOMPARE(qxtest::Execute(xdgMime, {"query", "filetype", modelo}).trimmed(),
                 QByteArray("application/x-quadrix-modelo"));
        QCOMPARE(qxtest::Execute(xdgMime, {"query", "default", "application/x-quadrix-modelo"}).trimmed(),
                 QByteArray("quadrix.desktop"));
        // An XML model file by its root element, with or without a style sheet before it, beside XML files
        // of other kinds.
        QDir(casa.path()).mkdir(QStringLiteral("xml"));
        QVERIFY(QFile::copy(qxtest::Dado(QStringLiteral("modelos/conceitual.xml")),
                            casa.filePath(QStringLiteral("xml/meu modelo.xml"))));
        QVERIFY(QFile::copy(qxtest::Dado(QStringLiteral("modelos/logico.xml")),
                            casa.filePath(QStringLiteral("xml/logico.xml"))));
        QVERIFY(qxtest::GraveBytes(casa.filePath(QStringLiteral("xml/outro.xml")),
                                   "<?xml version=\"1.0\"?>\n<MERCADO>\n</MERCADO>\n"));
        QVERIFY(qxtest::GraveBytes(casa.filePath(QStringLiteral("xml/sem declaracao.xml")), "<lista/>\n"));
        const QList<std::pair<const char*, QByteArray>> tipos{
            {"meu modelo.xml", "application/x-quadrix-modelo+xml"},
            {"logico.xml", "application/x-quadrix-modelo+xml"},
            {"outro.xml", "application/xml"},
            {"sem declaracao.xml", "application/xml"}};
        for (const auto& [nome, tipo] : tipos) {
            const QString arq = casa.filePath(QStringLiteral("xml/") + QLatin1String(nome));
            QCOMPARE(qxtest::Execute(xdgMime, {"query", "filetype", arq}).trimmed(), tipo);
            const QByteArray info = qxtest::Execute(gio, {"info", "-a", "standard::content-type", arq});
            QVERIFY2(info.contains("standard::content-type: " + tipo + "\n"), info.constData());
        }
        QCOMPARE(qxtest::Execute(xdgMime, {"query", "default", "application/x-quadrix-modelo+xml"}).trimmed(),
                 QByteArray("quadrix.desktop"));
    }

    // A real launcher parses the Exec line back into the program's path and the file.
    void launcherGetsTheWholePath() {
        QX_PULE_SEM(gio, "gio");
        QTemporaryDir casa;
        // (The launcher looks the program up before expanding "%%", so a "%" in the program's own path is
        // left to the quoting table above.)
        const QString programa = casa.filePath(QStringLiteral("Meu \"Quadrix\" $HOME `x`/quadrix"));
        const QString anotado = casa.filePath(QStringLiteral("argumentos.txt"));
        QVERIFY(ProgramaQueAnota(programa, anotado));
        const QString entrada = casa.filePath(QStringLiteral("quadrix.desktop"));
        QVERIFY(qxtest::GraveBytes(entrada, qx::EntradaDeDesktop(programa)));
        const QString modelo = casa.filePath(QStringLiteral("um modelo 100%.qxm"));
        QVERIFY(qxtest::GraveBytes(modelo, "x"));
        QString erro;
        QVERIFY2(!qxtest::Execute(gio, {"launch", entrada, modelo}, &erro).isNull(), qPrintable(erro));
        for (int i = 0; i < 100 && !QFileInfo::exists(anotado); ++i)
            QThread::msleep(50);
        QThread::msleep(100);
        QCOMPARE(qxtest::LeiaBytes(anotado), modelo.toUtf8() + '\n');
    }

    void withoutTheDesktopTools() {
        QTemporaryDir casa;
        TVariaveis env;
        env.Defina("PATH", casa.filePath(QStringLiteral("vazio")));
        QString erro;
        bool chamado = false;
        const qx::TExecutor executor = [&](const QString&, const QStringList&, QString*) {
            return chamado = true;
        };
        QVERIFY(!qx::Associe(casa.path(), QStringLiteral("/usr/bin/quadrix"), executor, &erro));
        QVERIFY(!chamado);
        QVERIFY2(erro.contains(QStringLiteral("update-mime-database")), qPrintable(erro));
        // A tool that fails stops the association with its message.
        env.Defina("PATH", QStringLiteral("/usr/bin:/bin"));
        if (qxtest::Ferramenta(QStringLiteral("update-mime-database")).isEmpty()) return;
        const qx::TExecutor falha = [](const QString&, const QStringList&, QString* e) {
            *e = QStringLiteral("recusado");
            return false;
        };
        QVERIFY(!qx::Associe(casa.path(), QStringLiteral("/usr/bin/quadrix"), falha, &erro));
        QCOMPARE(erro, QStringLiteral("recusado"));
        // A path that cannot be written refuses before anything is written.
        QVERIFY(!qx::Associe(casa.filePath(QStringLiteral("nova")), QStringLiteral("/a\nb"), falha, &erro));
        QVERIFY(!QFileInfo::exists(casa.filePath(QStringLiteral("nova"))));
    }
};

QX_TEST_MAIN_FERRAMENTAS_COM(QGuiApplication, TestAssociacao)
#include "test_associacao.moc"
