// The main window's start-up, document flows and shutdown, driven with scripted answers in a temporary
// QUADRIX_HOME: folders and Conf.chc, the open rule, save and save as, closing with the save prompt, the
// shutdown prompts, automatic saving, undo in the window and the input state after an error box.

#include "diagram/att.h"
#include "diagram/entidade.h"
#include "model/mer.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "shell/WriterMsg.h"
#include "shell/ui/StatusPrincipal.h"
#include "shell/ui/dlgSalvar.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/uApp.h"
#include "tests/support/ferramentas.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// A fresh QUADRIX_HOME for one test.
struct TCasa {
    // Declared first, so it is built first and removed last: the folder exists while the variable
    // points to it, and the destructor body has already put the old value back when the folder is
    // deleted.
    QTemporaryDir Pasta;
    // Read by the member initializer, which runs before the constructor body; moving this into the
    // body after qputenv would save the temporary path instead of the caller's.
    QByteArray Anterior = qgetenv("QUADRIX_HOME");
    // A test declares its TCasa before any window, so the window starts up in this folder, and
    // since locals are destroyed in reverse order the window is gone before the folder is.
    TCasa() { qputenv("QUADRIX_HOME", Pasta.path().toLocal8Bit()); }
    ~TCasa() { qputenv("QUADRIX_HOME", Anterior); }
    QString Arquivo(const QString& nome) const { return Pasta.filePath(nome); }
};

// A dialog step that presses one of the dialog's buttons.
std::function<int(QDialog&)> Pressione(const QString& botao) {
    // The name is captured by value because the step runs later, when the scripted dialog opens
    // and the argument of this call no longer exists.
    return [botao](QDialog& d) {
        auto* b = d.findChild<QPushButton*>(botao);
        // qFail only records the failure and does not leave the lambda, so the step itself returns
        // Rejected and the dialog gets an answer instead of a null pointer being used.
        if (!b) {
            QTest::qFail(qPrintable(QStringLiteral("sem o botão ") + botao), __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        // click() runs the button's handlers before it returns, so result() already holds what
        // they set.
        b->click();
        return d.result();
    };
}

// Gives a test its own writable copy of the logical sample model, so that saving never touches the
// shared test data. The model opened from it is named after the copy: "logico.xml" gives "logico".
QString Copia(const QTemporaryDir& pasta, const QString& nome) {
    const QString destino = pasta.filePath(nome);
    // QFile::copy refuses to overwrite, so a leftover of the same name has to go first.
    QFile::remove(destino);
    QFile::copy(qxtest::Dado(QStringLiteral("modelos/logico.xml")), destino);
    // The copy takes over the permissions of its source; with a read-only source tree the later
    // saves and rewrites of this file would fail.
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return destino;
}

// An entity drawn with the entity tool, as a click on the drawing area.
void Desenhe(TqxFmPrincipal& janela, QPoint p) {
    // The tool is chosen before each click, so a call does not depend on which tool the previous
    // drawing left selected.
    janela.Modelo()->SetFerramenta(TFerramenta::Entidade);
    QTest::mouseClick(janela.Canvas(), Qt::LeftButton, Qt::NoModifier, p);
    // Callers check the entity count and the modified mark right after this function, so posted
    // events are delivered and the model's ProcesseAvisos is run before it returns.
    QCoreApplication::processEvents();
    janela.Modelo()->ProcesseAvisos();
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot whose name ends in _data
// supplies the rows for the slot without that ending. Each test builds its own TCasa, so no
// configuration or saved file passes from one to the next.
class TestDocumentos : public QObject {
    Q_OBJECT

private slots:
    // Three windows follow one another in the same home: the first finds it empty and writes the
    // configuration on closing, the second reads it back and empties the type list, the third must
    // find that list still empty.
    void startUpAndShutdownWithAnEmptyHome() {
        TCasa casa;
        qxtest::TRoteiro roteiro;
        {
            TqxFmPrincipal janela;
            for (const char* pasta :
                 {"Modelos", "Modelos/1 - Conceitual", "Modelos/2 - Logico", "Modelos/3 - Fisico"})
                QVERIFY2(QFileInfo(casa.Arquivo(QLatin1String(pasta))).isDir(), pasta);
            QCOMPARE(janela.Visual()->Modelos().size(), size_t(1));
            QCOMPARE(janela.Modelo()->Nome(), QStringLiteral("CONCEITUAL_1"));
            // Unmodified and new together are the state of the untouched blank model, the one that
            // a file opened later replaces instead of joining.
            QVERIFY(!janela.Modelo()->Mudou());
            QVERIFY(janela.Modelo()->Novo());
            QVERIFY(!janela.LogVisivel());
            QVERIFY(janela.TimerAutoSava().isActive());
            // The interval is in milliseconds and the setting in minutes: the default of 5 gives
            // 300000.
            QCOMPARE(janela.TimerAutoSava().interval(), 5 * 60000);
            QVERIFY(janela.Visual()->Memoria()->Habilitar());
            QCOMPARE(janela.Conf().TiposDados.Lista(), qx::TiposDadosIniciais());
            QCOMPARE(janela.windowTitle(), QStringLiteral("Quadrix 3.0 - [CONCEITUAL_1]"));
            // Both values differ from the defaults checked above, 5 minutes and a hidden log, so
            // the second window can only have them from the file.
            janela.Conf().Tempo = 9;
            janela.ExibaLog(true);
            // Changed settings stay in memory until the window closes; the same file is found
            // right after this block.
            QVERIFY(!QFileInfo::exists(janela.Conf().cfgFile));
            QVERIFY(janela.close());
            QVERIFY(janela.Visual()->Modelos().empty());
        }
        QVERIFY(QFileInfo::exists(casa.Arquivo("Conf.chc")));
        TqxFmPrincipal outra;
        // Read from the configuration just written. The timer below follows it without any further
        // call, 9 minutes giving 540000 ms.
        QCOMPARE(outra.Conf().Tempo, 9);
        QVERIFY(outra.LogVisivel());
        QCOMPARE(outra.TimerAutoSava().interval(), 9 * 60000);
        QCOMPARE(outra.Conf().dirConceitual, outra.Locais().Conceitual());
        QCOMPARE(outra.Conf().TiposDados.Lista(), qx::TiposDadosIniciais());
        // A user's emptied type list is not filled again: the seed is copied on the first start only.
        outra.Conf().TiposDados.Clear();
        // Closing is what writes the emptied list, so it has to come before the third window is
        // built, which reads the file in its constructor.
        QVERIFY(outra.close());
        TqxFmPrincipal terceira;
        QCOMPARE(terceira.Conf().TiposDados.Total(), 0);
    }

    // The first row breaks off inside open elements and cannot be parsed at all; the second parses
    // but its elements are empty. Each has its own error box, so the row carries the title and
    // text to expect.
    void brokenConfigurationIsKeptAside_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("not XML") << QByteArray("<APP><CONFIGURACAO>") << QStringLiteral("Erro na Operação")
                                 << QStringLiteral("Erro ao abrir o arquivo de configuração!");
        QTest::newRow("settings missing")
            << QByteArray("<?xml version=\"1.0\"?><APP><CONFIGURACAO/><AJUDA/></APP>")
            << QStringLiteral("Erro: Configurações") << QStringLiteral("Erro ao carregar as configurações");
    }

    void brokenConfigurationIsKeptAside() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        TCasa casa;
        QFile f(casa.Arquivo("Conf.chc"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        // Closed here so that the bytes are on disk before the window's constructor reads them.
        f.close();
        qxtest::TRoteiro roteiro;
        // Scripted before the window is built, because the box appears during construction;
        // Confira after it checks that it came.
        roteiro.Caixa(titulo, texto, TBotao::OK);
        TqxFmPrincipal janela;
        roteiro.Confira();
        QCOMPARE(roteiro.Vistos().first().Icone, TIconeCaixa::Erro);
        // After either failure the window works on with the defaults, here the 5 minutes of a
        // first start.
        QCOMPARE(janela.Conf().Tempo, 5);
        QFile copia(casa.Arquivo("Conf.chc.bak"));
        QVERIFY(copia.open(QIODevice::ReadOnly));
        // The backup must be the user's bytes unchanged, so that settings can still be recovered
        // by hand after the window has written a new Conf.chc.
        QCOMPARE(copia.readAll(), conteudo);
        QVERIFY(janela.close());
        TConfigura relida;
        relida.cfgFile = casa.Arquivo("Conf.chc");
        // The file left after closing is a valid one: a separate read of it succeeds, so the next
        // start shows no error.
        QCOMPARE(qx::LeiaConfiguracao(relida), TLeituraConf::Lida);
    }

    // The model count tells what each opening did: 1 when the file replaces the blank model, still
    // 1 after "Não", 2 after "Sim", 3 with the new model, 4 when a file is opened beside that
    // edited one, and 4 after the cancel.
    void openRule() {
        TCasa casa;
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        const QString logico = Copia(casa.Pasta, QStringLiteral("logico.xml"));

        // The untouched blank model takes the file.
        QVERIFY(janela.AbraArquivo(logico));
        QCOMPARE(janela.Visual()->Modelos().size(), size_t(1));
        QCOMPARE(janela.Modelo()->Nome(), QStringLiteral("logico"));
        QVERIFY(!janela.Modelo()->Mudou());
        QCOMPARE(janela.Conf().Arq[0], QFileInfo(logico).absoluteFilePath()); // opening makes it recent

        // Already open: "Não" (the default) opens nothing, "Sim" a copy.
        roteiro.Abrir(logico).Caixa(QStringLiteral("Reabrir arquivo"),
                                    QStringLiteral("já encontra-se aberto"), TBotao::Nao);
        janela.arq_abrir();
        QCOMPARE(janela.Visual()->Modelos().size(), size_t(1));
        QCOMPARE(roteiro.Vistos().last().Padrao, TBotao::Nao);
        roteiro.Abrir(logico).Caixa(QStringLiteral("Reabrir arquivo"), QString(), TBotao::Sim);
        janela.arq_abrir();
        QCOMPARE(janela.Visual()->Modelos().size(), size_t(2));
        // The open dialog starts in the models folder.
        QCOMPARE(roteiro.Vistos().at(roteiro.Vistos().size() - 2).Texto, janela.Locais().Modelos);

        // An edited blank model gets a second model beside it.
        janela.arq_novo();
        Desenhe(janela, QPoint(100, 100));
        QVERIFY(janela.Modelo()->Mudou());
        // This file is already open, yet no question is scripted: arq_abrir asks it before
        // opening, while AbraArquivo opens the file directly.
        QVERIFY(janela.AbraArquivo(logico));
        QCOMPARE(janela.Visual()->Modelos().size(), size_t(4));

        // A cancelled open dialog does nothing.
        roteiro.Abrir(QString());
        janela.arq_abrir();
        QCOMPARE(janela.Visual()->Modelos().size(), size_t(4));
    }

    // A failed open must leave the blank model as it was, still conceptual and still new, although
    // the file was to take its place.
    void brokenFileIntoTheBlankModel() {
        TCasa casa;
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        // The box says why, with the file and the parser's position on the next line.
        const QString arquivo = qxtest::Dado(QStringLiteral("broken/xml_truncado.xml"));
        // The expected text stops after the file name, because what follows is the parser's own
        // message; only its position word is checked below, in either language.
        roteiro.Caixa(QStringLiteral("Erro na Operação"),
                      QStringLiteral("Erro ao abrir o arquivo XML!\r\"%1\": ").arg(arquivo), TBotao::OK);
        QVERIFY(!janela.AbraArquivo(arquivo));
        roteiro.Confira();
        QVERIFY(roteiro.Vistos().last().Texto.contains(QStringLiteral("linha")) ||
                roteiro.Vistos().last().Texto.contains(QStringLiteral("line")));
        QCOMPARE(janela.Visual()->Modelos().size(), size_t(1));
        QCOMPARE(janela.Modelo()->Nome(), QStringLiteral("CONCEITUAL_1"));
        QCOMPARE(janela.Modelo()->TipoDeModelo(), TTipoDeModelo::Conceitual);
        QVERIFY(janela.Modelo()->Novo());
        QVERIFY(janela.Canvas());
    }

    void commandLineFileOpensIntoTheBlankModel() {
        TCasa casa;
        qxtest::TRoteiro roteiro;
        // The file has to exist before the window is built, since the constructor opens the files
        // of its argument.
        const QString logico = Copia(casa.Pasta, QStringLiteral("linha.xml"));
        {
            TqxFmPrincipal janela({logico});
            QCOMPARE(janela.Visual()->Modelos().size(), size_t(1));
            QCOMPARE(janela.Modelo()->Nome(), QStringLiteral("linha"));
            // The blank model was conceptual; the file brings its own type, so this is not the
            // blank model under a new name.
            QCOMPARE(janela.Modelo()->TipoDeModelo(), TTipoDeModelo::Logico);
            QCOMPARE(janela.windowTitle(), QStringLiteral("Quadrix 3.0 - [linha]"));
        }
        // A file that is not there says so in the box.
        roteiro.Caixa(QStringLiteral("Erro na Operação"), QStringLiteral("não existe"), TBotao::OK);
        // The box is answered while the constructor runs, and the window still starts with its
        // usual blank model.
        TqxFmPrincipal janela({casa.Arquivo("sumiu.qxm")});
        QCOMPARE(janela.Visual()->Modelos().size(), size_t(1));
        QCOMPARE(janela.Modelo()->Nome(), QStringLiteral("CONCEITUAL_1"));
    }

    // The chosen filter decides the format and the final extension: filter 1 is the binary .qxm,
    // filter 2 is XML. An extension of the other format is replaced, not added to, so "a.xml"
    // under filter 1 becomes "a.qxm" and not "a.xml.qxm".
    void saveAndSaveAs_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("filtro");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("binary filter, xml name") << "a.xml" << 1 << "a.qxm";
        QTest::newRow("xml filter, binary name") << "a.qxm" << 2 << "a.xml";
        QTest::newRow("xml filter, no extension") << "a" << 2 << "a.xml";
        QTest::newRow("binary filter, no extension") << "b" << 1 << "b.qxm";
        QTest::newRow("cancelled") << "" << 1 << "";
    }

    void saveAndSaveAs() {
        QFETCH(QString, digitado);
        QFETCH(int, filtro);
        QFETCH(QString, gravado);
        TCasa casa;
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        Desenhe(janela, QPoint(120, 120));
        // A cancelled dialog is an empty name. Passing the empty text through Arquivo would give
        // the path of the home folder instead, which is not a cancel.
        roteiro.Salvar(digitado.isEmpty() ? QString() : casa.Arquivo(digitado), filtro);
        // "Salvar" of a new model goes to Save As, starting in the conceptual folder with the model's name.
        const bool salvo = janela.arq_Salvar();
        // The script records a save dialog as the folder and the proposed name joined by "|".
        QCOMPARE(roteiro.Vistos().last().Texto,
                 janela.Conf().dirConceitual + QStringLiteral("|CONCEITUAL_1"));
        QCOMPARE(roteiro.UltimosFiltros().size(), 2);
        QCOMPARE(salvo, !gravado.isEmpty());
        // A cancel leaves the model both new and modified, so the drawing still counts as unsaved.
        if (gravado.isEmpty()) {
            QVERIFY(janela.Modelo()->Novo());
            QVERIFY(janela.Modelo()->Mudou());
            return;
        }
        const QString arq = casa.Arquivo(gravado);
        QVERIFY(QFileInfo::exists(arq));
        // Nothing may be left under the name as typed: after "a.xml" is completed to "a.qxm",
        // there is no "a.xml" beside it.
        QVERIFY(!QFileInfo::exists(casa.Arquivo(digitado)) || digitado == gravado);
        QFile f(arq);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The content has to agree with the extension. Both sides are true for an .xml file, which
        // starts with the XML declaration, and both are false for a .qxm file.
        QCOMPARE(f.read(5) == "<?xml", gravado.endsWith(QLatin1String(".xml")));
        QCOMPARE(janela.Modelo()->Arquivo(), arq);
        QVERIFY(!janela.Modelo()->Novo());
        QVERIFY(!janela.Modelo()->Mudou());
        QCOMPARE(janela.Conf().Arq[0], arq);
        // Save again goes to the model's own file, without a dialog; Save As proposes the file's filter.
        Desenhe(janela, QPoint(300, 120));
        QVERIFY(janela.arq_Salvar());
        QVERIFY(!janela.Modelo()->Mudou());
        roteiro.Salvar(QString());
        QVERIFY(!janela.arq_salvarc());
        // Takes the part after the first "|", the proposed name, which for "a.qxm" is "a" without
        // its extension.
        QCOMPARE(roteiro.Vistos().last().Texto.section(QLatin1Char('|'), 1),
                 QFileInfo(arq).completeBaseName());
    }

    // A configured folder that is gone (the configuration keeps what was typed) gives way to the model
    // type's own folder instead of wherever the file dialog happens to start.
    void saveAsStartsInTheTypesFolderWhenTheConfiguredOneIsGone() {
        TCasa casa;
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        janela.Conf().dirConceitual = casa.Arquivo("sumiu/conceitual");
        janela.Conf().dirLogico = casa.Arquivo("sumiu/logico");
        // Two cancelled save dialogs, used up in order: the first by the conceptual model, the
        // second by the logical one made in between.
        roteiro.Salvar(QString()).Salvar(QString());
        QVERIFY(!janela.arq_salvarc());
        // The new logical model becomes the current one, so the second dialog has to start in the
        // other type's folder.
        janela.NovoLogico();
        QVERIFY(!janela.arq_salvarc());
        QCOMPARE(roteiro.Vistos().at(0).Texto,
                 janela.Locais().Conceitual() + QStringLiteral("|CONCEITUAL_1"));
        QCOMPARE(roteiro.Vistos().at(1).Texto, janela.Locais().Logico() + QStringLiteral("|LOGICO_1"));
        QVERIFY(QFileInfo(janela.Locais().Logico()).isDir());
        // The fallback serves only for the dialog; the configured path stays as the user typed it,
        // so it works again once that folder is back.
        QCOMPARE(janela.Conf().dirConceitual, casa.Arquivo("sumiu/conceitual"));
    }

    // Saving over the file another open model keeps is asked about: that model's next save would write
    // over it again.
    void saveAsOverAnotherOpenModelsFileAsks() {
        TCasa casa;
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        const QString arq = casa.Arquivo("a.xml");
        Desenhe(janela, QPoint(100, 100));
        roteiro.Salvar(arq, 2);
        QVERIFY(janela.arq_salvarc());
        // The bytes of the first model with its one entity, the reference for telling whether the
        // file was written over.
        const QByteArray primeiro = qxtest::LeiaBytes(arq);
        TModelo* a = janela.Modelo();
        janela.arq_novo();
        Desenhe(janela, QPoint(300, 200));
        // Two entities against one, so that the bytes of this model are sure to differ from the
        // first model's.
        Desenhe(janela, QPoint(500, 200));
        roteiro.Salvar(arq, 2).Caixa(QStringLiteral("Confirmar Salvar como"),
                                     QStringLiteral("está aberto em outro esquema"), TBotao::Nao);
        QVERIFY(!janela.arq_salvarc());
        QCOMPARE(int(roteiro.Vistos().last().Padrao), int(TBotao::Nao));
        QCOMPARE(qxtest::LeiaBytes(arq), primeiro);
        // After the refusal the model has no file of its own, so its next save would go to Save As
        // again.
        QVERIFY(janela.Modelo()->Novo());
        // Sim writes it; "Salvar" to the model's own file asks nothing more.
        roteiro.Salvar(arq, 2).Caixa(QStringLiteral("Confirmar Salvar como"), QString(), TBotao::Sim);
        QVERIFY(janela.arq_salvarc());
        QVERIFY(qxtest::LeiaBytes(arq) != primeiro);
        Desenhe(janela, QPoint(100, 300));
        QVERIFY(janela.arq_Salvar());
        roteiro.Confira();
        a->SetMudou(false);
    }

    // The typed name "x" does not exist, but the completed "x.qxm" does. The question has to be
    // about the name really written, which is known only after the extension is added.
    void saveAsAsksBeforeReplacingTheCompletedName() {
        TCasa casa;
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        QFile existente(casa.Arquivo("x.qxm"));
        QVERIFY(existente.open(QIODevice::WriteOnly));
        existente.write("antigo");
        existente.close();
        roteiro.Salvar(casa.Arquivo("x"), 1)
            .Caixa(QStringLiteral("Confirmar Salvar como"), QStringLiteral("x.qxm"), TBotao::Nao);
        QVERIFY(!janela.arq_salvarc());
        QFile f(casa.Arquivo("x.qxm"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("antigo"));
    }

    void closingAModifiedModelAsks() {
        TCasa casa;
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        Desenhe(janela, QPoint(100, 100));
        QCOMPARE(janela.Status()->Texto(TqxStatusPrincipal::Mod), QStringLiteral("[Mod]"));
        // Cancelar keeps it open; the "to all" buttons are off for a single close.
        QString texto;
        // Starts as true so that the check below fails if the dialog never opens and the step does
        // not run.
        bool paraTodos = true;
        roteiro.Dialogo(QStringLiteral("qxFmDlgSaveAll"), [&](QDialog& d) {
            auto& prompt = static_cast<TqxFmDlgSaveAll&>(d);
            texto = prompt.Texto();
            paraTodos = prompt.Botao(TBotao::SimParaTodos)->isEnabled() ||
                        prompt.Botao(TBotao::NaoParaTodos)->isEnabled();
            return Pressione(QStringLiteral("Cancelar"))(d);
        });
        janela.arq_fechar();
        QCOMPARE(texto, QStringLiteral("Deseja salvar as alterações no esquema \"CONCEITUAL_1\"?"));
        QVERIFY(!paraTodos);
        QCOMPARE(janela.Visual()->Modelos().size(), size_t(1));
        // Sim, then Save As cancelled: still open.
        roteiro.Dialogo(QStringLiteral("qxFmDlgSaveAll"), Pressione(QStringLiteral("Sim"))).Salvar(QString());
        // The cancelled Save As makes the save fail, and a failed save stops the closing,
        // otherwise the drawing would be lost after the user chose to keep it.
        janela.arq_fechar();
        QCOMPARE(janela.Visual()->Modelos().size(), size_t(1));
        // Sim and a file: saved, then closed; the window is left without a model.
        roteiro.Dialogo(QStringLiteral("qxFmDlgSaveAll"), Pressione(QStringLiteral("Sim")))
            .Salvar(casa.Arquivo("fechado.qxm"), 1);
        janela.arq_fechar();
        QVERIFY(QFileInfo::exists(casa.Arquivo("fechado.qxm")));
        QVERIFY(janela.Visual()->Modelos().empty());
        QVERIFY(janela.SemModelo());
        QCOMPARE(janela.windowTitle(), QStringLiteral("Quadrix 3.0 - []"));
        // Without a model the handlers do nothing.
        janela.arq_fechar();
        QVERIFY(!janela.arq_Salvar());
        QVERIFY(!janela.arq_salvarc());
        janela.autoSalvar();
    }

    void shutdownPrompts_data() {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<int>("salvos");
        QTest::addColumn<bool>("fechou");
        QTest::newRow("Sim para Todos") << "Sim para Todos" << 3 << true;
        QTest::newRow("Não para Todos") << "Não para Todos" << 0 << true;
        QTest::newRow("Cancelar at the second") << "Cancelar" << 1 << false;
    }

    void shutdownPrompts() {
        QFETCH(QString, resposta);
        QFETCH(int, salvos);
        QFETCH(bool, fechou);
        // The window's own close and the exit command must ask the same questions and end the same
        // way, so each row runs once through either, with a fresh home each time.
        for (const bool peloBotaoDeFechar : {false, true}) {
            TCasa casa;
            qxtest::TRoteiro roteiro;
            TqxFmPrincipal janela;
            QStringList arquivos;
            for (const char* nome : {"um.xml", "dois.xml", "tres.xml", "intacto.xml"})
                arquivos << Copia(casa.Pasta, QLatin1String(nome));
            // Three modified models with an unmodified one between the last two.
            for (int i : {0, 1, 3, 2}) {
                // The first file replaces the blank model, so there are four models in the order
                // um, dois, intacto, tres. Shutdown goes through them from the last, which is why
                // "tres" is asked about first.
                QVERIFY(janela.AbraArquivo(arquivos[i]));
                if (i != 3) janela.Modelo()->SetMudou(true);
            }
            // What a save writes differs from this mark.
            for (const QString& a : arquivos) {
                QFile f(a);
                // The models are already loaded, so this changes only the disk. Each QFile is
                // closed at the end of its pass, before a save writes to the same path.
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("marca");
            }
            const auto gravado = [](const QString& a) {
                QFile f(a);
                return f.open(QIODevice::ReadOnly) && f.readAll() != "marca";
            };
            // Cancelar: Sim at the last model (saved), Cancelar at the one before it.
            if (resposta == QLatin1String("Cancelar"))
                roteiro.Dialogo(QStringLiteral("qxFmDlgSaveAll"), Pressione(QStringLiteral("Sim")))
                    .Dialogo(QStringLiteral("qxFmDlgSaveAll"), Pressione(QStringLiteral("Cancelar")));
            else
                roteiro.Dialogo(QStringLiteral("qxFmDlgSaveAll"), [resposta](QDialog& d) {
                    auto& prompt = static_cast<TqxFmDlgSaveAll&>(d);
                    // A single step is scripted for three modified models, so an answer "to all"
                    // must prevent further questions. If the buttons are off or the text names
                    // another model, Rejected is returned instead of pressing the button, and the
                    // check of the result fails.
                    if (!prompt.Botao(TBotao::SimParaTodos)->isEnabled()) return int(QDialog::Rejected);
                    if (prompt.Texto() != QStringLiteral("Deseja salvar as alterações no esquema \"tres\"?"))
                        return int(QDialog::Rejected);
                    return Pressione(resposta)(d);
                });
            bool fechada = false;
            if (peloBotaoDeFechar) {
                fechada = janela.close();
            } else {
                fechada = janela.FecheAplicacao();
            }
            QCOMPARE(fechada, fechou);
            int gravados = 0;
            for (int i : {0, 1, 2})
                gravados += gravado(arquivos[i]) ? 1 : 0;
            // With "Cancelar" only "tres" is written, since the shutdown stops at "dois" before
            // reaching "um".
            QCOMPARE(gravados, salvos);
            if (!fechou) {
                QCOMPARE(janela.Modelo()->Nome(), QStringLiteral("dois"));
                QVERIFY(janela.Modelo()->Mudou());
                QCOMPARE(janela.Visual()->Modelos().size(),
                         size_t(2)); // "tres" saved and closed, "intacto" closed
                // The configuration is written only by a shutdown that goes through, not by one
                // that was cancelled halfway.
                QVERIFY(!QFileInfo::exists(casa.Arquivo("Conf.chc")));
                janela.ExibaErro = nullptr;
                // The models that are still open lose their modified mark, so the window is not
                // destroyed with unsaved changes.
                for (TModelo* m : janela.Visual()->Modelos())
                    m->SetMudou(false);
            } else {
                QVERIFY(janela.Visual()->Modelos().empty());
                QVERIFY(QFileInfo::exists(casa.Arquivo("Conf.chc")));
            }
        }
    }

    // autoSalvar switches automatic saving on for the current model, while AutoSalve is the
    // timer's tick, called directly here so that the test does not wait for minutes. Two modified
    // models take part, one that can be saved and one whose folder is removed.
    void autoSave() {
        TCasa casa;
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        QDir().mkpath(casa.Arquivo("some"));
        const QString ok = Copia(casa.Pasta, QStringLiteral("fica.xml"));
        QVERIFY(janela.AbraArquivo(ok));
        janela.autoSalvar();
        QVERIFY(janela.Modelo()->AutoSalvar());
        janela.Modelo()->SetMudou(true);
        // A folder apart from the home, so that it can be deleted while the configuration and the
        // first model's file stay in place.
        QTemporaryDir sumira;
        const QString perdido = sumira.filePath(QStringLiteral("perdido.xml"));
        QFile::copy(ok, perdido);
        QVERIFY(janela.AbraArquivo(perdido));
        janela.autoSalvar();
        janela.Modelo()->SetMudou(true);
        TModelo* perdidoM = janela.Modelo();
        TModelo* okM = janela.Visual()->Modelos().front();
        // The folder of the second model goes away: its save fails, even for root.
        QVERIFY(sumira.remove());

        // Inside a modal dialog nothing is saved.
        QTimer::singleShot(0, [&] { janela.AutoSalve(); });
        QDialog modal(&janela);
        modal.setModal(true);
        modal.show();
        janela.AutoSalve();
        QVERIFY(okM->Mudou());
        // Once the dialog is hidden, the next tick may save again; that tick is the one tested
        // below.
        modal.hide();

        // The failure box runs a nested loop: a tick inside it does nothing.
        int aninhados = 0;
        int avisos = 0;
        // Takes the place of the error box and is called from within AutoSalve, so the tick it
        // makes itself runs inside the outer one, as a timer would during the box's loop.
        janela.ExibaErro = [&](TBase*, const QString& texto, int tipo) {
            ++avisos;
            QCOMPARE(tipo, 1);
            QCOMPARE(texto,
                     QStringLiteral("Não foi possível salvar o esquema \"perdido\".\rO auto-salvamento do "
                                    "esquema foi desativado."));
            const bool antes = okM->Mudou();
            // Gives the nested tick something to save: were it to run, it would clear this mark
            // and be counted. The previous value is put back afterwards, so the outer tick's
            // result can still be checked.
            okM->SetMudou(true);
            janela.AutoSalve();
            aninhados += okM->Mudou() ? 0 : 1;
            okM->SetMudou(antes);
        };
        janela.AutoSalve();
        // One failure gives one message, even with the nested tick.
        QCOMPARE(avisos, 1);
        QCOMPARE(aninhados, 0);
        QVERIFY(!okM->Mudou());
        QVERIFY(okM->AutoSalvar());
        // Automatic saving is switched off only for the model that failed, so the same message
        // does not return at each tick, and the model stays modified because nothing was written.
        QVERIFY(!perdidoM->AutoSalvar());
        QVERIFY(perdidoM->Mudou());

        // Tempo 0 stops the timer instead of firing on every loop pass.
        janela.Conf().Tempo = 0;
        // Changing Tempo alone does not touch the timer; RefreshCfg applies it. Here it stops the
        // timer, and further down 3 minutes start it again with 180000 ms.
        janela.RefreshCfg();
        QVERIFY(!janela.TimerAutoSava().isActive());
        janela.Conf().Tempo = 3;
        janela.RefreshCfg();
        QVERIFY(janela.TimerAutoSava().isActive());
        QCOMPARE(janela.TimerAutoSava().interval(), 180000);
        for (TModelo* m : janela.Visual()->Modelos())
            m->SetMudou(false);
    }

    void undoAndRedoInTheWindow() {
        TCasa casa;
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        TMemoria* memoria = janela.Visual()->Memoria();
        QVERIFY(memoria->Habilitar());
        QVERIFY(!memoria->PodeDesfazer());
        Desenhe(janela, QPoint(100, 100));
        QCOMPARE(janela.Modelo()->QtdEntidade(), 1);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Quadrix 3.0 - [CONCEITUAL_1] [Mod]"));
        QCOMPARE(janela.Status()->Texto(TqxStatusPrincipal::Mod), QStringLiteral("[Mod]"));
        // The history's timer takes the snapshot after ten quiet ticks.
        for (int i = 0; i < 11; ++i)
            memoria->tick();
        Desenhe(janela, QPoint(300, 100));
        QCOMPARE(janela.Modelo()->QtdEntidade(), 2);
        QVERIFY(memoria->PodeDesfazer());
        QVERIFY(memoria->Desfazer());
        QCOMPARE(janela.Modelo()->QtdEntidade(), 1);
        QVERIFY(memoria->Refazer());
        QCOMPARE(janela.Modelo()->QtdEntidade(), 2);
        janela.Modelo()->SetMudou(false);
    }

    void theClickAfterAnErrorBoxReachesTheObject() {
        TCasa casa;
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        Desenhe(janela, QPoint(100, 100));
        // The only object in the model, so the first one is the entity just drawn.
        TBase* entidade = janela.Modelo()->Objetos().first();
        // The attribute tool pressed on the empty area: the box takes the mouse and the release never comes.
        roteiro.Caixa(QStringLiteral("Erro na Operação"),
                      QStringLiteral("Clique no objeto que receberá o atributo!"), TBotao::OK);
        janela.Modelo()->SetFerramenta(TFerramenta::Atributo);
        // A press alone, without a release, at a point far from the entity drawn near (100, 100).
        QTest::mousePress(janela.Canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(600, 400));
        roteiro.Confira();
        // The entity tool clicked on the entity: no entity on top of it.
        janela.Modelo()->SetFerramenta(TFerramenta::Entidade);
        QTest::mouseClick(janela.Canvas(), Qt::LeftButton, Qt::NoModifier, entidade->BoundsRect().center());
        QCoreApplication::processEvents();
        janela.Modelo()->ProcesseAvisos();
        // Still one entity: the click was handled by the entity under it. Input state left over
        // from the unfinished press would send it elsewhere.
        QCOMPARE(janela.Modelo()->QtdEntidade(), 1);
        janela.Modelo()->SetMudou(false);
    }

    void recentDocuments() {
        TCasa casa;
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        const QString existe = Copia(casa.Pasta, QStringLiteral("existe.xml"));
        janela.Conf().Arq = {QString(), casa.Arquivo("sumiu.xml"), existe, QString(), QString()};
        // Empty slots are skipped but a missing file is kept, as existence is checked only on
        // opening. AbraRecente counts in this shortened list, so index 0 means the second slot of
        // Arq.
        QCOMPARE(janela.Recentes(), QStringList({casa.Arquivo("sumiu.xml"), existe}));
        roteiro.Caixa(
            QStringLiteral("Confirmação"),
            QStringLiteral("O arquivo \"sumiu.xml\" não foi encontrado !!!\r\rExcluir esse arquivo da lista "
                           "de arquivos recentes ?"),
            TBotao::Sim);
        janela.AbraRecente(0);
        QCOMPARE(roteiro.Vistos().last().Icone, TIconeCaixa::Aviso);
        QCOMPARE(janela.Recentes(), QStringList({existe}));
        // The same index now means the other file, because the missing one has left the list.
        janela.AbraRecente(0);
        QCOMPARE(janela.Modelo()->Nome(), QStringLiteral("existe"));
        // Opening moved the file from the third slot to the first.
        QCOMPARE(janela.Conf().Arq[0], existe);
        // A recent document already open asks before a second copy, as the open command does: two copies
        // of one file would overwrite each other's changes.
        roteiro.Caixa(
            QStringLiteral("Reabrir arquivo"),
            QStringLiteral("O arquivo selecionado já encontra-se aberto!\rDeseja abrir mais uma cópia?"),
            TBotao::Nao);
        janela.AbraRecente(0);
        QCOMPARE(roteiro.Vistos().last().Padrao, TBotao::Nao);
        QCOMPARE(janela.Visual()->Modelos().size(), size_t(1));
        roteiro.Caixa(QStringLiteral("Reabrir arquivo"), QString(), TBotao::Sim);
        janela.AbraRecente(0);
        QCOMPARE(janela.Visual()->Modelos().size(), size_t(2));
        QVERIFY(janela.close());
        TConfigura relida;
        relida.cfgFile = casa.Arquivo("Conf.chc");
        QCOMPARE(qx::LeiaConfiguracao(relida), TLeituraConf::Lida);
        QCOMPARE(relida.Arq[0], existe);
        // The same file was opened twice from the list and still takes one slot, and the removed
        // entry did not come back with the saved configuration.
        QCOMPARE(relida.Arq[1], QString());
    }
};

// A Q_OBJECT class declared in a .cpp file needs its moc code included in that same file, after
// the class; without it the program does not link.
QX_TEST_MAIN_UI(TestDocumentos)
#include "test_documentos.moc"
