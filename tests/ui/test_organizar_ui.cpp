// "Organizar diagrama" in the window: the command lays out the current model (or its selection) as one undo
// step, says in a warning box why it could not, and a conversion from the window ends offering it.

#include "model/mer.h"
#include "model/tabela.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "shell/WriterMsg.h"
#include "shell/ui/ComandosDaJanela.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/uApp.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using C = TComando;

namespace {

// Copies the table rectangles in the order of Objetos(). Callers compare whole lists, so a table
// has to keep its place in that order for two lists to match, and a saved list stays as it was
// when the model is later moved or undone.
QList<QRect> Tabelas(const TModelo& m) {
    QList<QRect> r;
    for (TBase* b : m.Objetos()) {
        if (dynamic_cast<TTabela*>(b)) r << b->BoundsRect();
    }
    return r;
}

// Compares each pair once. Tables that only touch do not count: with x 0 and width 10 a QRect ends
// at 9, so a neighbour starting at 10 is apart. Lists of none or one give false, which is why
// callers also check for at least two tables.
bool Sobrepostas(const QList<QRect>& r) {
    for (int i = 0; i < r.size(); ++i) {
        for (int j = i + 1; j < r.size(); ++j) {
            if (r[i].intersects(r[j])) return true;
        }
    }
    return false;
}

} // namespace

// Triggers the same actions as the window's commands and judges the result by table rectangles
// alone: before, after, and after undo and redo. The script stands in for the user in each box, so
// its steps are registered before the action that opens them.
class TestOrganizarUi : public QObject {
    Q_OBJECT

private slots:
    void oneUndoStep() {
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        janela.NovoLogico();
        TModelo* m = janela.Modelo();
        QCOMPARE(m->TipoDeModelo(), TTipoDeModelo::Logico);
        qxtest::MonteLogico(*m);
        // Every table piled on the first one's corner.
        for (TBase* b : m->Objetos()) {
            // Each table keeps its own size and only its corner moves to (200, 200), so every pair
            // overlaps.
            if (dynamic_cast<TTabela*>(b)) b->SetBounds(200, 200, b->Width(), b->Height());
        }
        m->SetMudou(true);
        TMemoria* memoria = janela.Visual()->Memoria();
        // Records the pile before the command runs, so that the undo below has this exact state to
        // return to.
        memoria->ForcerFliquer();
        const QList<QRect> antes = Tabelas(*m);
        QVERIFY(antes.size() >= 2 && Sobrepostas(antes));
        TqxComandos& comandos = qx::ComandosDe(janela)->Comandos();
        // Brings the actions' enabled state up to date with the model. QAction::trigger does
        // nothing on a disabled action, so a stale state would skip the layout.
        comandos.Atualize();
        QVERIFY(comandos.Acao(C::orgDiagrama)->isEnabled());
        comandos.Acao(C::orgDiagrama)->trigger();
        const QList<QRect> depois = Tabelas(*m);
        QVERIFY(!Sobrepostas(depois));
        // Undo gives back the pile in one step; redo the layout.
        QVERIFY(memoria->Desfazer());
        // The model is asked of the window again, so the comparison is made on whichever model is
        // current after the undo.
        QCOMPARE(Tabelas(*janela.Modelo()), antes);
        QVERIFY(memoria->Refazer());
        QCOMPARE(Tabelas(*janela.Modelo()), depois);
    }

    void oferecidoAposConversao() {
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        QVERIFY(janela.AbraArquivo(qxtest::Dado(QStringLiteral("conversao/vendas.xml"))));
        TModelo* conceitual = janela.Modelo();
        // The first question's third option takes every suggestion; Sim lays the new model out.
        roteiro
            .Dialogo(QStringLiteral("qxFmQuestao"),
                     [](QDialog& d) {
                         d.findChild<QGroupBox*>(QStringLiteral("Texto2"))
                             ->findChildren<QRadioButton*>()[2]
                             ->click();
                         // click() runs the button's handlers before it returns, so the result
                         // read on the next line already reflects the OK.
                         d.findChild<QPushButton*>(QStringLiteral("OK"))->click();
                         return d.result();
                     })
            .Caixa(QStringLiteral("Organizar diagrama"), QStringLiteral("Organizar o diagrama convertido?"),
                   TBotao::Sim);
        TqxComandos& comandos = qx::ComandosDe(janela)->Comandos();
        comandos.Atualize();
        comandos.Acao(C::exp_Logico)->trigger();
        // Fails if the question or the layout offer was announced but never appeared.
        roteiro.Confira();
        TModelo* logico = janela.Modelo();
        QVERIFY(logico != conceitual);
        QCOMPARE(logico->TipoDeModelo(), TTipoDeModelo::Logico);
        const QList<QRect> depois = Tabelas(*logico);
        QVERIFY(depois.size() >= 2);
        QVERIFY(!Sobrepostas(depois));
        // One step back gives the tables where the conversion put them, over each other.
        TMemoria* memoria = janela.Visual()->Memoria();
        QVERIFY(memoria->Desfazer());
        // The undo takes back only the layout: the converted tables are still there, overlapping
        // again.
        QVERIFY(Sobrepostas(Tabelas(*janela.Modelo())));
        QVERIFY(memoria->Refazer());
        QCOMPARE(Tabelas(*janela.Modelo()), depois);
        for (TModelo* m : janela.Visual()->Modelos())
            m->SetMudou(false);
    }

    void doesNotFitWarns() {
        qxtest::TRoteiro roteiro;
        TqxFmPrincipal janela;
        janela.NovoLogico();
        TModelo* m = janela.Modelo();
        for (int i = 0; i < 80; ++i) {
            auto* t = qxtest::NovoObjeto<TTabela>(*m, QStringLiteral("T%1").arg(i), 10 + 5 * i, 10);
            // Eighty tables of 400 by 400 cover 12,800,000 square units before any gap between
            // them, which is what makes the layout give up with the warning announced below.
            t->SetBounds(t->Left(), t->Top(), 400, 400);
        }
        const QList<QRect> antes = Tabelas(*m);
        roteiro.Caixa(QStringLiteral("Aviso:"),
                      QStringLiteral("O diagrama organizado não cabe na área de desenho."), TBotao::OK);
        qx::ComandosDe(janela)->Comandos().Atualize();
        qx::ComandosDe(janela)->Comandos().Acao(C::orgDiagrama)->trigger();
        // A layout that does not fit must change nothing, so a partly moved diagram would fail
        // here.
        QCOMPARE(Tabelas(*m), antes);
    }
};

QX_TEST_MAIN_UI(TestOrganizarUi)
#include "test_organizar_ui.moc"
