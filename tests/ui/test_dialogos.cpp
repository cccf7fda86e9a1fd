// The window's small dialogs and painted panels: the question dialog "Interação", the save prompt, the
// attribute editor, the configuration dialog, the load-progress panel and the hidden-attribute balloon.

#include "diagram/att.h"
#include "diagram/entidade.h"
#include "diagram/origem.h"
#include "model/mer.h"
#include "shell/ui/Questao.h"
#include "shell/ui/StatusPrincipal.h"
#include "shell/ui/dlgSalvar.h"
#include "shell/ui/fmodal.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/uApp.h"
#include "shell/ui/uCfg.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {
// Finds the button by object name, not caption, so the dialogs must name their buttons after the
// text passed here. The click runs the dialog's own slot first, and d.result() then reports what
// that slot decided. The name is captured by value because the returned function outlives this
// call.
std::function<int(QDialog&)> Pressione(const QString& botao) {
    return [botao](QDialog& d) {
        if (auto* b = d.findChild<QPushButton*>(botao)) {
            b->click();
            return d.result();
        }
        // QTest::qFail is called directly because QFAIL contains a plain return, which does not
        // compile in a lambda that returns int. Rejected then lets the dialog end instead of
        // waiting for input.
        QTest::qFail(qPrintable(QStringLiteral("sem o botão ") + botao), __FILE__, __LINE__);
        return int(QDialog::Rejected);
    };
}

// Counts pixels of exactly pure blue over the full height in columns x0 to x1 - 1. Blended edge
// pixels of the text do not count, and x1 must not exceed the image width.
int Azuis(const QImage& imagem, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = x0; x < x1; ++x)
            n += imagem.pixelColor(x, y) == QColor(Qt::blue) ? 1 : 0;
    return n;
}
} // namespace

// The test functions share no fields. Each one builds its own dialogs, so they can run alone or in
// another order.
class TestDialogos : public QObject {
    Q_OBJECT

private slots:
    void questionDialog() {
        qxtest::TRoteiro roteiro;
        TqxFmQuestao questao;
        int ajudas = 0;
        // Adds up the topics instead of counting calls, so a total of 2 after one click shows that
        // topic 2 was passed on.
        questao.MostreAjuda = [&](int topico) { ajudas += topico; };
        const QString opcoes = QStringLiteral("A) - um\r\nB) - dois\r\nC) - aceitar todas\r\n");
        // The last two arguments are the help topic (2) and the suggested option counted from 0
        // (1, "B) - dois"). The CR in the text must come back from Situacao() as LF.
        questao.Monte(QStringLiteral("Situação\rsegunda linha"), opcoes, 2, 1);
        QCOMPARE(questao.windowTitle(), QStringLiteral("Interação"));
        QCOMPARE(questao.Opcoes()->title(), QStringLiteral("O que você deseja fazer?"));
        // 25 pixels for each of the 3 options plus 5, so 80.
        QCOMPARE(questao.Opcoes()->height(), 3 * 25 + 5);
        QCOMPARE(questao.findChildren<QRadioButton*>().size(), 3);
        QCOMPARE(questao.Escolhida(), 1);
        QCOMPARE(questao.Situacao(), QStringLiteral("Situação\nsegunda linha"));
        QVERIFY(questao.BotaoAjuda()->isEnabled());
        questao.BotaoAjuda()->click();
        QCOMPARE(ajudas, 2);
        // Topic 0 means there is no help for this question, so the help button must turn disabled
        // even though the previous Monte enabled it.
        questao.Monte(QStringLiteral("x"), QStringLiteral("A) - só\r\n"), 0, 0);
        QVERIFY(!questao.BotaoAjuda()->isEnabled());

        // OK with another option.
        roteiro.Dialogo(QStringLiteral("qxFmQuestao"), [](QDialog& d) {
            // Option 2 differs from the suggestion 0 passed to Pergunte below, so the answer 2 can
            // only come from this radio button.
            d.findChildren<QRadioButton*>().at(2)->setChecked(true);
            return Pressione(QStringLiteral("OK"))(d);
        });
        QCOMPARE(questao.Pergunte(QStringLiteral("s"), opcoes, 1, 0), 2);
        // From the keyboard: the suggestion holds the focus, an arrow moves to the next option and Enter
        // answers OK; the next question starts on its own suggestion again.
        for (int sugestao : {0, 1}) {
            // Filled inside the handler and compared after Pergunte returns, because a QCOMPARE in
            // a lambda returning int would not compile.
            QWidget* foco = nullptr;
            roteiro.Dialogo(QStringLiteral("qxFmQuestao"), [&](QDialog& d) {
                // Key presses need a focus widget, which exists only once the window is active. -5
                // is neither Accepted (1) nor Rejected (0), so it stands apart from a normal
                // answer.
                if (!QTest::qWaitForWindowActive(&d)) return -5;
                foco = QApplication::focusWidget();
                QTest::keyClick(foco, Qt::Key_Down);
                // The focus widget is asked for again because the arrow key has moved the focus to
                // the next radio button.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                return d.result();
            });
            // Suggestion 0 plus one arrow down gives 1, and suggestion 1 gives 2. The second round
            // would fail if the dialog kept the option chosen in the first.
            QCOMPARE(questao.Pergunte(QStringLiteral("s"), opcoes, 1, sugestao), sugestao + 1);
            // The radio buttons outlive the closed dialog, so their addresses can still be
            // compared here. This relies on findChildren listing them in option order.
            QCOMPARE(foco, static_cast<QWidget*>(questao.findChildren<QRadioButton*>().at(sugestao)));
        }
        // Cancelar and "Não": the same question again; then Cancelar and "Sim": -1.
        roteiro.Dialogo(QStringLiteral("qxFmQuestao"), Pressione(QStringLiteral("Cancelar")))
            .Caixa(QStringLiteral("Cancelar operação"), QStringLiteral("Cancelar conversão?"), TBotao::Nao)
            .Dialogo(QStringLiteral("qxFmQuestao"),
                     [](QDialog& d) {
                         // Reached only after "Não", and checks that the reopened question still
                         // has option 1 chosen. Rejected stands for closing the window and must
                         // lead to the same confirmation as the button.
                         return static_cast<TqxFmQuestao&>(d).Escolhida() == 1 ? int(QDialog::Rejected) : -5;
                     })
            .Caixa(QStringLiteral("Cancelar operação"), QString(), TBotao::Sim);
        // One call uses up the four steps: Cancelar, "Não", closing the window, "Sim". The result
        // is -1 because 0 is a valid option.
        QCOMPARE(questao.Pergunte(QStringLiteral("s"), opcoes, 1, 1), -1);
    }

    void helpPageOpensWithTheDesktop() {
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        // The steps are used in order: the first page opens, the second is refused, and that
        // refusal brings up the error box.
        roteiro.Desktop(true).Desktop(false).Caixa(
            QStringLiteral("Erro"), QStringLiteral("Erro ao gerar o arquivo de ajuda!"), TBotao::OK);
        janela.MostreAjuda(1);
        // Read before the second MostreAjuda, which adds further entries and would change what
        // last() returns.
        const QString pagina = roteiro.Vistos().last().Texto;
        QCOMPARE(QFileInfo(pagina).fileName(), QStringLiteral("ajuda1.htm"));
        QVERIFY(QFileInfo::exists(pagina));
        janela.MostreAjuda(2); // the desktop refuses
        QVERIFY(janela.close());
        QVERIFY(!QFileInfo::exists(pagina)); // temporary files go at exit
    }

    void savePrompt() {
        qxtest::TRoteiro roteiro;
        TqxFmDlgSaveAll prompt;
        QCOMPARE(prompt.windowTitle(), QStringLiteral("Salvar esquemas"));
        for (auto [botao, resultado] : {std::pair{"Sim", TBotao::Sim},
                                        {"Não", TBotao::Nao},
                                        {"Sim para Todos", TBotao::SimParaTodos},
                                        {"Não para Todos", TBotao::NaoParaTodos},
                                        {"Cancelar", TBotao::Cancelar}}) {
            // The dialog is queued before Msg is called, because Msg does not return until the
            // dialog has been answered. fromUtf8 is needed to keep the accent in "Não", or the
            // button would not be found by name.
            roteiro.Dialogo(QStringLiteral("qxFmDlgSaveAll"), Pressione(QString::fromUtf8(botao)));
            QCOMPARE(prompt.Msg(QStringLiteral("M"), true), resultado);
        }
        // Closing the window is Cancelar.
        roteiro.Dialogo(QStringLiteral("qxFmDlgSaveAll"), [](QDialog&) { return int(QDialog::Rejected); });
        QCOMPARE(prompt.Msg(QStringLiteral("M"), false), TBotao::Cancelar);
        QVERIFY(!prompt.Botao(TBotao::SimParaTodos)->isEnabled());
        QVERIFY(prompt.Botao(TBotao::Sim)->isDefault());
    }

    void attributeEditor() {
        qxtest::TRoteiro roteiro;
        TqxFmFModal editor;
        QCOMPARE(editor.windowTitle(), QStringLiteral("Inserção e Edição de atributo oculto"));
        // Item i stands for the maximum i + 1: item 0 is "01", item 2 is "03", and item 20 is "n",
        // stored as 21.
        QCOMPARE(editor.MaxCard()->count(), 21);
        QCOMPARE(editor.MaxCard()->itemText(0), QStringLiteral("01"));
        QCOMPARE(editor.MaxCard()->itemText(20), QStringLiteral("n"));
        TAtributoEmEdicao a;
        a.Nome = QStringLiteral("fone");
        a.Tipo = QStringLiteral("Texto(1)");
        // A maximum of 0 means no cardinality has been set. The editor then proposes "n" and "1",
        // but keeps both boxes disabled until Multivalorado is checked.
        a.Max = 0;
        a.Composto = true;
        editor.Monta(a);
        QCOMPARE(editor.MaxCard()->currentText(), QStringLiteral("n"));
        QCOMPARE(editor.MinCard()->currentText(), QStringLiteral("1"));
        QVERIFY(!editor.MaxCard()->isEnabled() && !editor.MinCard()->isEnabled());
        QCOMPARE(editor.Composto()->text(), QStringLiteral("Composto: Sim"));
        editor.Multivalorado()->setChecked(true);
        QVERIFY(editor.MaxCard()->isEnabled() && editor.MinCard()->isEnabled());
        // The handler runs inside Execute and checks the box itself, so the result does not depend
        // on the tick set just above.
        roteiro.Dialogo(QStringLiteral("qxFmFModal"), [](QDialog& d) {
            auto& e = static_cast<TqxFmFModal&>(d);
            e.Multivalorado()->setChecked(true);
            e.Nome()->setText(QStringLiteral("fones"));
            return Pressione(QStringLiteral("Pronto"))(d);
        });
        QVERIFY(editor.Execute(a));
        QCOMPARE(a.Nome, QStringLiteral("fones"));
        // "n" is written back as 21, not as the 0 that came in.
        QCOMPARE(a.Max, 21);
        QCOMPARE(a.Min, 1);
        QVERIFY(a.Multivalorado);
        // Existing cardinality shown; Cancelar leaves the values alone.
        a.Max = 3;
        // A minimum of 0 is a real value and must show as "0", unlike a maximum of 0, which shows
        // as "n".
        a.Min = 0;
        editor.Monta(a);
        QCOMPARE(editor.MaxCard()->currentText(), QStringLiteral("03"));
        QCOMPARE(editor.MinCard()->currentText(), QStringLiteral("0"));
        roteiro.Dialogo(QStringLiteral("qxFmFModal"), Pressione(QStringLiteral("Cancelar")));
        QVERIFY(!editor.Execute(a));
        QCOMPARE(a.Max, 3);
    }

    void configurationDialog() {
        qxtest::TRoteiro roteiro;
        QTemporaryDir pasta;
        TLocais locais = qx::LocaisDe(pasta.path(), QString(), QString(), QString(), QString());
        // The default folders must exist on disk, because a configured folder that is missing is
        // replaced by its default.
        QVERIFY(qx::CrieLocais(locais));
        TConfigura conf;
        // Below the spin box's minimum of 1, so the 15 checked later has to come from the dialog.
        conf.Tempo = 0;
        conf.dirConceitual = pasta.filePath(QStringLiteral("nao-existe"));
        conf.dirLogico = locais.Logico();
        conf.showLHint = true;
        const QString escolhida = pasta.filePath(QStringLiteral("Modelos"));
        roteiro.Dialogo(QStringLiteral("qxFmCfg"), [&](QDialog& d) {
            auto& cfg = static_cast<TqxFmCfg&>(d);
            // A void QCOMPARE does not fit a handler that returns int, so failed checks leave with
            // -1 or -2, which also tells them apart.
            if (cfg.Paginas()->currentIndex() != 0 || cfg.Tempo()->minimum() != 1 ||
                cfg.Tempo()->maximum() != 60)
                return -1;
            // A missing folder shows its default; the physical "..." fills its box.
            if (QDir::fromNativeSeparators(cfg.Pasta(0)->text()) != locais.Conceitual()) return -2;
            // Opens the folder chooser while this dialog is still running. The answer comes from
            // the Pasta step, queued after the dialog for that reason.
            static_cast<QAbstractButton*>(d.findChild<QWidget*>(QStringLiteral("EscolhaPasta2")))->click();
            cfg.Tempo()->setValue(15);
            cfg.Hint()->setChecked(false);
            cfg.Pasta(1)->setText(QStringLiteral("/digitada/nao/existe"));
            return Pressione(QStringLiteral("Salvar"))(d);
        });
        roteiro.Pasta(escolhida);
        TqxFmCfg dialogo;
        QVERIFY(dialogo.Execute(conf, locais));
        QCOMPARE(conf.Tempo, 15);
        QVERIFY(!conf.showLHint);
        QCOMPARE(conf.dirConceitual, locais.Conceitual());
        QCOMPARE(conf.dirLogico, QStringLiteral("/digitada/nao/existe")); // kept as typed
        QCOMPARE(conf.dirFisico, escolhida);
        // Entry 0 is the configuration dialog itself and entry 1 the folder chooser opened from
        // it.
        QCOMPARE(roteiro.Vistos().at(1).Titulo, QStringLiteral("Selecione o Diretório"));
        // Cancelar changes nothing.
        roteiro.Dialogo(QStringLiteral("qxFmCfg"), [](QDialog& d) {
            // 40 lies within 1 to 60 and differs from the saved 15, so a value leaking through
            // Cancelar would show.
            static_cast<TqxFmCfg&>(d).Tempo()->setValue(40);
            return Pressione(QStringLiteral("Cancelar"))(d);
        });
        QVERIFY(!dialogo.Execute(conf, locais));
        QCOMPARE(conf.Tempo, 15);
        QCOMPARE(conf.dirLogico, locais.Logico()); // replaced by its default when the dialog opened
    }

    void progressPanel() {
        QImage imagem(60, 19, QImage::Format_RGB32);
        // The painter is destroyed when the lambda returns, so painting has ended before the
        // image's pixels are read.
        const auto pinte = [&](const QString& texto) {
            imagem.fill(Qt::white);
            QPainter p(&imagem);
            qx::PinteProgresso(p, imagem.rect(), texto);
        };
        pinte(QStringLiteral("50%"));
        // 19 rows less 3 at the top and 3 at the bottom leave 13, so 5 columns give 65 blue
        // pixels.
        QCOMPARE(Azuis(imagem, 0, 5), 5 * 13); // rows 3 to 15, left of the text
        // The text covers part of the bar, so more than half of its 30 x 13 pixels, 195, is
        // enough.
        QVERIFY(Azuis(imagem, 0, 30) > 30 * 13 / 2);
        // 50% of 60 columns ends at column 30, which is left out as the boundary.
        QCOMPARE(Azuis(imagem, 31, 60), 0);
        QCOMPARE(imagem.pixelColor(10, 1), QColor(Qt::white)); // 3 pixels off the top
        pinte(QStringLiteral("100%"));
        QVERIFY(Azuis(imagem, 50, 60) > 0);
        // A negative number, a missing number and an empty text must leave the background
        // untouched.
        for (const char* nada : {"-1%", "%", ""}) {
            pinte(QLatin1String(nada));
            QImage branca(imagem.size(), imagem.format());
            branca.fill(Qt::white);
            QCOMPARE(imagem, branca);
        }
    }

    void statusPanelsAndBalloon() {
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QCOMPARE(janela.Status()->findChildren<QWidget*>().size() >= 6, true);
        TModelo* m = janela.Modelo();
        auto* entidade = new TEntidade(m);
        entidade->SetNome(QStringLiteral("Cliente"));
        entidade->SetObservacoes(QStringLiteral("nota"));
        entidade->SetBounds(100, 100, entidade->Width(), entidade->Height());
        entidade->AOcultos()->NovoAtributo(QStringLiteral("fone"), QStringLiteral("Texto(1)"), QPoint(-1, -1),
                                           false, {1, 1});
        m->ProcesseAvisos();
        // Delivers the move directly to the canvas and returns once it has been handled, without
        // touching the real pointer. No button is pressed, so it counts as hovering and not as
        // dragging.
        const auto paire = [&](QPoint p) {
            QMouseEvent e(QEvent::MouseMove, p, janela.Canvas()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(janela.Canvas(), &e);
        };
        paire(entidade->BoundsRect().center());
        QCOMPARE(janela.Status()->Texto(TqxStatusPrincipal::Nome), QStringLiteral("Cliente"));
        QCOMPARE(janela.Status()->Texto(TqxStatusPrincipal::Obs), QStringLiteral("nota"));
        QVERIFY(m->BaseHint()->Visible());
        // Off the object: the balloon goes, the name panel clears; with a tool the pointer's position shows.
        m->SetFerramenta(TFerramenta::Entidade);
        // Well clear of the entity, whose top left corner is at (100, 100).
        paire(QPoint(700, 500));
        QVERIFY(!m->BaseHint()->Visible());
        QCOMPARE(janela.Status()->Texto(TqxStatusPrincipal::Nome), QString());
        QCOMPARE(janela.Status()->Texto(TqxStatusPrincipal::X), QStringLiteral("700"));
        QCOMPARE(janela.Status()->Texto(TqxStatusPrincipal::Y), QStringLiteral("500"));
        // The balloon option off: no balloon.
        janela.SetExibirHint(false);
        // Back over the entity that showed the balloon earlier, so its absence is due to the
        // option alone.
        paire(entidade->BoundsRect().center());
        QVERIFY(!m->BaseHint()->Visible());
        m->SetMudou(false);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it, or the meta-object would be missing when linking.
QX_TEST_MAIN_UI(TestDialogos)
#include "test_dialogos.moc"
