// The desktop seam: the real message box speaks Portuguese and maps its buttons back; the scripted desktop
// answers in order and fails a test on anything it was not told about.

#include "shell/ui/uPlataforma.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

// Exercises Plataforma() in two ways. The realBox slots call it with no script, so a true
// QMessageBox opens and a timer set beforehand reads and clicks it. The script slots create a
// TRoteiro first, and the same calls are then answered from its announced steps and logged in
// Vistos(). Where the script is meant to fail the test, QEXPECT_FAIL comes just before the call
// and turns that failure into the expected outcome.
class TesteDaPlataforma : public QObject {
    Q_OBJECT
private slots:
    void realBox_buttonsInPortuguese_data();
    void realBox_buttonsInPortuguese();
    void realBox_breaksLinesAtCR();
    void script_answersInOrder();
    void script_failsOnTheUnexpected();
    void script_failsOnAnUnusedStep();
};

// Qt Test pairs this with the slot of the same name without "_data" and runs that slot once per
// row, so the two must be renamed together.
void TesteDaPlataforma::realBox_buttonsInPortuguese_data() {
    QTest::addColumn<int>("botoes");
    QTest::addColumn<QString>("clicar");
    QTest::addColumn<int>("esperado");
    // Button sets travel through the table as plain int, and TBotoes::fromInt restores them in the
    // test. The column names and types must match the QFETCH lines.
    const int snc = int(TBotoes(TBotao::Sim | TBotao::Nao | TBotao::Cancelar));
    QTest::newRow("Sim") << snc << QStringLiteral("Sim") << int(TBotao::Sim);
    QTest::newRow("Não") << snc << QStringLiteral("Não") << int(TBotao::Nao);
    QTest::newRow("Cancelar") << snc << QStringLiteral("Cancelar") << int(TBotao::Cancelar);
    const int todos = int(
        TBotoes(TBotao::Sim | TBotao::Nao | TBotao::SimParaTodos | TBotao::NaoParaTodos | TBotao::Cancelar));
    QTest::newRow("Sim para Todos") << todos << QStringLiteral("Sim para Todos") << int(TBotao::SimParaTodos);
    QTest::newRow("Não para Todos") << todos << QStringLiteral("Não para Todos") << int(TBotao::NaoParaTodos);
    QTest::newRow("OK") << int(TBotoes(TBotao::OK)) << QStringLiteral("OK") << int(TBotao::OK);
}

void TesteDaPlataforma::realBox_buttonsInPortuguese() {
    QFETCH(int, botoes);
    QFETCH(QString, clicar);
    QFETCH(int, esperado);
    QStringList textos;
    QString titulo;
    // Caixa blocks in the box's own event loop, so the click has to be scheduled before the call.
    // The timer fires inside that loop, while the locals captured by reference are still alive.
    QTimer::singleShot(0, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Inside the lambda a failed QVERIFY records the failure and leaves only the lambda, not
        // the slot.
        QVERIFY(caixa);
        titulo = caixa->windowTitle();
        for (QAbstractButton* b : caixa->buttons()) {
            textos << b->text();
            if (b->text() == clicar) b->click();
        }
    });
    // Sim is passed as the default in every row, even in the "OK" row where it is not offered. The
    // answer must come from the button clicked.
    const TBotao r = Plataforma().Caixa(nullptr, TIconeCaixa::Pergunta, QStringLiteral("Título"),
                                        QStringLiteral("Texto"), TBotoes::fromInt(botoes), TBotao::Sim);
    QCOMPARE(titulo, QStringLiteral("Título"));
    QVERIFY2(textos.contains(clicar), qPrintable(textos.join(',')));
    QCOMPARE(int(r), esperado);
}

void TesteDaPlataforma::realBox_breaksLinesAtCR() {
    QString mostrado;
    QTimer::singleShot(0, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(caixa);
        mostrado = caixa->text();
        caixa->buttons().first()->click();
    });
    Plataforma().Caixa(nullptr, TIconeCaixa::Erro, QStringLiteral("Erro"), QStringLiteral("um\rdois\r\ntrês"),
                       TBotao::OK, TBotao::OK);
    // A lone CR gives one line break and a CR LF pair also gives one, not two, so the three words
    // end up on three lines.
    QCOMPARE(mostrado, QStringLiteral("um\ndois\ntrês"));
}

void TesteDaPlataforma::script_answersInOrder() {
    qxtest::TRoteiro roteiro;
    // The announced text is only a fragment: it has to occur in the message shown, which is
    // longer. Steps are used up in the order they are chained here.
    roteiro.Caixa(QStringLiteral("Reabrir arquivo"), QStringLiteral("já encontra-se aberto"), TBotao::Nao)
        .Salvar(QStringLiteral("/tmp/a.qxm"), 2)
        .Dialogo(QStringLiteral("dlgTeste"), [](QDialog& d) {
            // The handler receives the dialog passed to Execute, and the new title, checked below,
            // proves that it ran on that very object.
            d.setWindowTitle(QStringLiteral("visto"));
            return int(QDialog::Accepted);
        });
    QCOMPARE(int(Plataforma().Caixa(nullptr, TIconeCaixa::Pergunta, QStringLiteral("Reabrir arquivo"),
                                    QStringLiteral("O arquivo selecionado já encontra-se aberto!"),
                                    TBotao::Sim | TBotao::Nao, TBotao::Nao)),
             int(TBotao::Nao));
    const TArquivoEscolhido a = Plataforma().SalveArquivo(
        nullptr, QStringLiteral("Salvar"), QStringLiteral("/tmp"), QStringLiteral("m"),
        {QStringLiteral("A (*.qxm)"), QStringLiteral("B (*.xml)")}, 1);
    QCOMPARE(a.Arquivo, QStringLiteral("/tmp/a.qxm"));
    // The call proposes filter 1 and the script answers 2, so the value can only have come from
    // the announced step.
    QCOMPARE(a.Filtro, 2);
    QDialog d;
    d.setObjectName(QStringLiteral("dlgTeste"));
    QCOMPARE(Plataforma().Execute(d), int(QDialog::Accepted));
    QCOMPARE(d.windowTitle(), QStringLiteral("visto"));
    QCOMPARE(roteiro.Vistos().size(), 3);
    // For a file dialog the log joins the starting folder and the suggested name with a bar:
    // "/tmp" and "m" give "/tmp|m".
    QCOMPARE(roteiro.Vistos().at(1).Texto, QStringLiteral("/tmp|m"));
    // A box is seen with its icon, buttons and default.
    QCOMPARE(int(roteiro.Vistos().at(0).Icone), int(TIconeCaixa::Pergunta));
    QCOMPARE(roteiro.Vistos().at(0).Botoes, TBotao::Sim | TBotao::Nao);
    QCOMPARE(int(roteiro.Vistos().at(0).Padrao), int(TBotao::Nao));
}

void TesteDaPlataforma::script_failsOnTheUnexpected() {
    qxtest::TRoteiro roteiro;
    // The mark applies to the next check made, which here is the one inside the script. Another
    // check placed between this line and the call would take the mark instead.
    QEXPECT_FAIL("", "a box nobody announced fails the test", Continue);
    const TBotao r = Plataforma().Caixa(nullptr, TIconeCaixa::Pergunta, QStringLiteral("Salvar esquemas"),
                                        QString(), TBotao::Sim | TBotao::Cancelar, TBotao::Sim);
    // A box that was not announced is answered with Cancelar, although its default button was Sim.
    QCOMPARE(int(r), int(TBotao::Cancelar));

    roteiro.Caixa(QStringLiteral("Aviso:"), QStringLiteral("realizável"), TBotao::OK);
    QEXPECT_FAIL("", "an error box where a warning was announced fails the test", Continue);
    CaixaDeErro(nullptr, QStringLiteral("Operação não realizável!"));
    // The single announced step is still available here, so the error box that did not match has
    // not used it up.
    CaixaDeAviso(nullptr, QStringLiteral("Operação não realizável!"));
    // Boxes that failed to match are logged too: the unannounced one, the error and the warning
    // make three.
    QCOMPARE(roteiro.Vistos().size(), 3);
}

void TesteDaPlataforma::script_failsOnAnUnusedStep() {
    qxtest::TRoteiro roteiro;
    roteiro.Abrir(QStringLiteral("/tmp/x.xml"));
    QEXPECT_FAIL("", "an announced step left unused fails the test", Continue);
    // Nothing asked for a file to open, so the step is still pending. Confira is what reports it,
    // hence the mark on the line before.
    roteiro.Confira();
}

QX_TEST_MAIN_UI(TesteDaPlataforma)
#include "test_plataforma.moc"
