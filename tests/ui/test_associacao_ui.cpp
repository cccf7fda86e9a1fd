// The configuration dialog's page "Associação": its button registers the program for the user after the
// question, is off while the association exists, and reports a failure in the error box.

#include "shell/ui/PaginaAssociacao.h"
#include "shell/ui/uCfg.h"
#include "tests/support/ferramentas.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// A user whose data and configuration folders are temporary, with no system folder holding the association.
struct TUsuario {
    // Declared first, so it exists before the constructor body builds paths from it, and it is
    // deleted only after the destructor body has restored the environment.
    QTemporaryDir Casa;
    QList<std::pair<const char*, QByteArray>> Anteriores;
    // Saves the old values before replacing them. The "sistema" folder is named but never created,
    // so nothing can be found there. An object of this type must exist before the dialog, whose
    // button depends on these folders.
    TUsuario() {
        for (const char* nome : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME"})
            Anteriores.append({nome, qgetenv(nome)});
        qputenv("XDG_DATA_HOME", Dados().toLocal8Bit());
        qputenv("XDG_DATA_DIRS", Casa.filePath(QStringLiteral("sistema")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", Casa.filePath(QStringLiteral("config")).toLocal8Bit());
    }
    ~TUsuario() {
        for (const auto& [nome, valor] : Anteriores) {
            // qgetenv gives an empty array both for an unset variable and for an empty one. Both
            // end up unset here, which means the same under the XDG rules.
            if (valor.isEmpty())
                qunsetenv(nome);
            else
                qputenv(nome, valor);
        }
    }
    // Only a path: the folder is not created here, so its existence later proves that something
    // was written.
    QString Dados() const { return Casa.filePath(QStringLiteral("dados")); }
};

const QString Pergunta = QStringLiteral("Associação de extensão de arquivo");

} // namespace

// Each test scripts the answers to the message boxes first and then clicks, because click()
// returns only after the whole exchange is over.
class TestAssociacaoUi : public QObject {
    Q_OBJECT

private slots:
    void registersAndDisables() {
        // Answering yes really runs this program, so the test cannot pass without it.
        if (qxtest::Ferramenta(QStringLiteral("update-mime-database")).isEmpty())
            QSKIP("update-mime-database não está instalado");
        TUsuario usuario;
        qxtest::TRoteiro roteiro;
        TqxFmCfg dialogo;
        auto* pagina = dialogo.findChild<TPaginaAssociacao*>();
        QVERIFY(pagina);
        QCOMPARE(dialogo.Paginas()->tabText(dialogo.Paginas()->indexOf(pagina)),
                 QStringLiteral("Associação"));
        QVERIFY(pagina->Botao()->isEnabled());
        QStringList programas;
        // Notes the bare name of each program and then runs it for real, so the files checked
        // below result from a full registration inside the temporary folders.
        pagina->Executor = [&](const QString& p, const QStringList& args, QString* erro) {
            programas << QFileInfo(p).fileName();
            return qx::ExecuteExterno(p, args, erro);
        };
        // Não: nothing is written.
        roteiro.Caixa(Pergunta, QStringLiteral("Deseja associar a extensão qxm aos arquivos do Quadrix?"),
                      TBotao::Nao);
        pagina->Botao()->click();
        QVERIFY(!QFileInfo::exists(usuario.Dados()));
        QVERIFY(pagina->Botao()->isEnabled());
        // Sim: the association is written for this program and the button goes off, in this dialog and the
        // next one.
        roteiro.Caixa(Pergunta, QString(), TBotao::Sim);
        pagina->Botao()->click();
        QVERIFY(programas.contains(QStringLiteral("update-mime-database")));
        const QByteArray entrada =
            qxtest::LeiaBytes(usuario.Dados() + QStringLiteral("/applications/quadrix.desktop"));
        // The program path has to be quoted by the rules of desktop entries; %f after it stands
        // for the one file being opened.
        QVERIFY(entrada.contains(
            "Exec=" + qx::ArgumentoDeExec(QCoreApplication::applicationFilePath()).toUtf8() + " %f\n"));
        QVERIFY(QFileInfo::exists(usuario.Dados() + QStringLiteral("/mime/packages/quadrix.xml")));
        QVERIFY(!pagina->Botao()->isEnabled());
        // A new dialog shares no state with the first, so its button can be off only because the
        // association is found on disk.
        TqxFmCfg outro;
        QVERIFY(!outro.findChild<TPaginaAssociacao*>()->Botao()->isEnabled());
    }

    void failureInAnErrorBox() {
        TUsuario usuario;
        qxtest::TRoteiro roteiro;
        TqxFmCfg dialogo;
        auto* pagina = dialogo.findChild<TPaginaAssociacao*>();
        QVERIFY(pagina);
        // A line break cannot be part of an entry's Exec line, so this path makes the registration
        // fail without any damage to the folders.
        pagina->Programa = QStringLiteral("/opt/linha\nquebrada/quadrix");
        roteiro.Caixa(Pergunta, QString(), TBotao::Sim)
            .Caixa(QStringLiteral("Erro"),
                   QStringLiteral("Falha ao tentar registrar o Quadrix na área de trabalho !!!"), TBotao::OK);
        pagina->Botao()->click();
        // Exactly two boxes: the question, then the error.
        QCOMPARE(roteiro.Vistos().size(), 2);
        QVERIFY(roteiro.Vistos().last().Texto.contains(QStringLiteral("não pode ser escrito")));
        QCOMPARE(roteiro.Vistos().last().Icone, TIconeCaixa::Erro);
        // After a failure there is no association, so the button stays on for another attempt.
        QVERIFY(pagina->Botao()->isEnabled());
    }
};

QX_TEST_MAIN_UI(TestAssociacaoUi)
#include "test_associacao_ui.moc"
