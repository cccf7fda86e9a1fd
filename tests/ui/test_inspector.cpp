// The property inspector in the main window: selecting rows and their editors, applying an edit of every
// kind of row with its refill, the failure path, the keys, the multi-line editor, the help label, the keys
// typed on the drawing, an edit kept on the object it was started on, and the clipboard keys.

#include "diagram/atributo.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"
#include "diagram/origem.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "shell/WriterMsg.h"
#include "shell/ui/CaixaDeCor.h"
#include "shell/ui/ComandosDaJanela.h"
#include "shell/ui/Inspector.h"
#include "shell/ui/InspetorDaJanela.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/uApp.h"
#include "tests/support/ferramentas.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>

namespace {

// Expected twice when a value is refused: as the text of the message box and as the last line of
// the log.
const QString ErroDePropriedade = QStringLiteral("Erro ao alterar o valor da propriedade do objeto!");

// The main window shown and active, with a count of the inspector's fills.
struct TJanela {
    // Declared before the window, so it is built first and destroyed last: scripted answers stay
    // available for as long as the window exists.
    qxtest::TRoteiro Roteiro;
    TqxFmPrincipal Janela;
    // Goes up once per call of PreenchaInspetor. Selecting an object fills the sheet too, so a
    // test that counts the refills of an edit sets this back to 0 after the selection and before
    // the edit.
    int Preenchimentos = 0;

    TJanela() {
        Janela.resize(1100, 760);
        Janela.show();
        Janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Janela));
        // The window's own callback is kept and called from the wrapper, so the sheet is still
        // filled while the calls are counted. The wrapper captures this, which ties it to the
        // address of this TJanela: do not copy or move one.
        auto preencha = Janela.PreenchaInspetor;
        Janela.PreenchaInspetor = [this, preencha](TBase* b) {
            ++Preenchimentos;
            preencha(b);
        };
    }
    // Asks the window on every call instead of keeping a pointer. After NovoLogico the current
    // model is a different one, and the tests put their tables into what this returns.
    TModelo* M() const { return Janela.Modelo(); }
    TInspector& I() const { return qx::InspetorDe(Janela)->Inspetor(); }
    // Selects an object as a click does, and lets the selection notice fill the inspector.
    void Selecione(TBase* b) {
        M()->SetSelecionado(b);
        Processe();
    }
    // Delivers the model's pending notices and then runs the Qt events. An edit or a selection
    // reaches the sheet through these notices, so checks on the refilled rows come after this
    // call.
    void Processe() {
        M()->ProcesseAvisos();
        QCoreApplication::processEvents();
    }
    // Finds a row by its caption, or returns null. Rows left over from a longer sheet stay in the
    // inspector as tpNulo, so they are skipped and cannot be taken for a row of the current
    // object. Tests look a row up again after a refill rather than keep the old pointer.
    TAbs* Linha(const QString& caption) const {
        for (int i = 0; i < I().QtdItens(); ++i) {
            TAbs* row = I().getItem(i);
            if (row->Tipo() != TKind::tpNulo && row->Caption() == caption) return row;
        }
        return nullptr;
    }
    // The number of red lines in the log.
    int LinhasVermelhas() const {
        int n = 0;
        for (const auto& linha : Janela.Writer()->Linhas())
            n += linha.Vermelho ? 1 : 0;
        return n;
    }
};

// A field shows its selection by itself; every other object by its four handles.
bool AlcasVisiveis(TBase* b) {
    if (b->Nula()) return b->Selecionado();
    // Handle 1 stands for all four. An object that has no such handle counts as not showing them.
    return b->Ponto(1) && b->Ponto(1)->Visible();
}

// Picks an entry as a user would. Qt does not emit activated when the index is set from code, so
// it is emitted by hand; without that the inspector would not take the choice as an edit. A text
// missing from the list gives index -1 and fails with the text in the message.
void Escolha(QComboBox* combo, const QString& texto) {
    const int i = combo->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

} // namespace

// Each test builds its own TJanela, so no model, selection or script carries over from one test to
// the next. Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows
// for the test of the same name.
class TestInspector : public QObject {
    Q_OBJECT

private slots:
    // One successful edit of each kind of row: the property set, one change, one refill, the handles back.
    void anEditOfEveryKindOfRow_data() {
        // The datum is the caption of the inspector row. It also decides which object is built,
        // which editor is driven and which result is checked, so a new entry here needs its own
        // branch in the test; otherwise it falls into the last one, the editable list.
        QTest::addColumn<QString>("linha");
        QTest::newRow("text") << "Nome";
        QTest::newRow("number") << "Esquerda (Left)";
        QTest::newRow("menu") << "Identificador";
        QTest::newRow("editor") << "Observação";
        QTest::newRow("colour") << "Cor";
        QTest::newRow("editable list") << "Tipo (Obrigatório)";
    }
    void anEditOfEveryKindOfRow() {
        QFETCH(QString, linha);
        TJanela j;
        // A colour belongs to a table and a type to a field, and both live in a logical model. The
        // other four rows are tested on an entity or its attribute in the model the window starts
        // with.
        const bool logico = linha == QLatin1String("Cor") || linha.startsWith(QLatin1String("Tipo"));
        // Must come before m is read, because it changes the window's current model.
        if (logico) j.Janela.NovoLogico();
        TModelo* m = j.M();
        TBase* alvo = nullptr;
        TTabela* tabela = nullptr;
        TCampo* campo = nullptr;
        if (logico) {
            tabela = qxtest::NovoObjeto<TTabela>(*m, QStringLiteral("Cliente"), 40, 40);
            campo = new TCampo(m);
            campo->SetNome(QStringLiteral("nome"));
            tabela->AddCampo(campo);
            // The cast gives both arms of the conditional the common type TBase*; TTabela* and
            // TCampo* would not convert to each other.
            alvo = linha == QLatin1String("Cor") ? static_cast<TBase*>(tabela) : campo;
        } else {
            auto* e = qxtest::NovoObjeto<TEntidade>(*m, QStringLiteral("Cliente"), 40, 40);
            alvo = linha == QLatin1String("Identificador") ? static_cast<TBase*>(e->NovoAtributo("id")) : e;
        }
        j.Selecione(alvo);
        // Building the objects may have marked the model as modified. Clearing the mark here means
        // that Mudou at the end is the work of the edit.
        m->SetMudou(false);
        // Remembered before the edit; the value has to be higher afterwards, which shows that the
        // edit was recorded as a change.
        const int fliquer = m->Fliquer();
        TAbs* row = j.Linha(linha);
        QVERIFY(row);
        // The rows share a few editors: a line edit, a combo box, a button and a colour box.
        // Selecting a row attaches the right one, and Obj() of the row tells which, as each branch
        // below checks first.
        j.I().Selecione(row);
        QCOMPARE(j.I().Selecionado(), row);
        j.Preenchimentos = 0;
        if (linha == QLatin1String("Nome") || linha == QLatin1String("Esquerda (Left)")) {
            QCOMPARE(row->Obj(), j.I().Edit());
            j.I().Edit()->setText(linha == QLatin1String("Nome") ? QStringLiteral("Pessoa")
                                                                 : QStringLiteral("55"));
            // Setting the text only leaves it pending in the editor; Return applies it.
            QTest::keyClick(j.I().Edit(), Qt::Key_Return);
        } else if (linha == QLatin1String("Identificador")) {
            QCOMPARE(row->Obj(), j.I().ComboBox());
            Escolha(j.I().ComboBox(), QStringLiteral("Sim"));
        } else if (linha == QStringLiteral("Observação")) {
            QCOMPARE(row->Obj(), static_cast<QWidget*>(j.I().Botao()));
            // The answer is scripted before the key press because the dialog opens, and is
            // answered, while that key press is still being handled. The value returned by the
            // lambda becomes the dialog's result.
            j.Roteiro.Dialogo(QStringLiteral("Editor"), [](QDialog& d) {
                d.findChild<QPlainTextEdit*>(QStringLiteral("Memo"))
                    ->setPlainText(QStringLiteral("um\ndois"));
                return int(QDialog::Accepted);
            });
            QTest::keyClick(j.I().Botao(), Qt::Key_Return);
        } else if (linha == QLatin1String("Cor")) {
            QCOMPARE(row->Obj(), static_cast<QWidget*>(j.I().ColorBox()));
            Escolha(j.I().ColorBox(), QStringLiteral("clRed"));
        } else {
            QCOMPARE(row->Obj(), j.I().ComboBox());
            QVERIFY(j.I().ComboBox()->isEditable());
            // The list is editable, so a type with its own length can be entered as text. Return
            // then goes to the inner line edit, which is the widget that receives the typing in an
            // editable combo box.
            j.I().ComboBox()->setEditText(QStringLiteral("VARCHAR(80)"));
            QTest::keyClick(j.I().ComboBox()->lineEdit(), Qt::Key_Return);
        }
        j.Processe();
        if (linha == QLatin1String("Nome")) {
            QCOMPARE(alvo->Nome(), QStringLiteral("Pessoa"));
            // The refill leaves no row selected and the focus in the inspector.
            QVERIFY(!j.I().Selecionado());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&j.I()));
        }
        if (linha == QLatin1String("Esquerda (Left)")) QCOMPARE(alvo->Left(), 55);
        if (linha == QLatin1String("Identificador")) QVERIFY(dynamic_cast<TAtributo*>(alvo)->Identificador());
        // The editor works with "\n" between lines while the object stores "\r", so "um\ndois"
        // typed in the dialog comes back as "um\rdois".
        if (linha == QStringLiteral("Observação")) QCOMPARE(alvo->Observacoes(), QStringLiteral("um\rdois"));
        if (linha == QLatin1String("Cor")) QCOMPARE(tabela->Color(), QColor(255, 0, 0));
        if (linha.startsWith(QLatin1String("Tipo"))) QCOMPARE(campo->Tipo(), QStringLiteral("VARCHAR(80)"));
        QVERIFY(m->Mudou());
        QVERIFY(m->Fliquer() > fliquer);
        // Exactly one: an edit that did not refill the sheet would give 0, and one that refilled
        // it twice would give 2.
        QCOMPARE(j.Preenchimentos, 1);
        QVERIFY(AlcasVisiveis(alvo));
        // The refilled row shows the new value.
        QVERIFY(j.Linha(linha));
        QVERIFY(!j.Linha(linha)->Valor().isEmpty());
    }

    void theColourBoxTakesACustomColour() {
        TJanela j;
        j.Janela.NovoLogico();
        auto* t = qxtest::NovoObjeto<TTabela>(*j.M(), QStringLiteral("Cliente"), 40, 40);
        // The row writes a colour as $00BBGGRR, blue first and red last. Red 0x12, green 0x34 and
        // blue 0x56 therefore read $00563412, and the colour (1, 2, 3) chosen further down reads
        // $00030201.
        t->SetColor(QColor(0x12, 0x34, 0x56));
        j.Selecione(t);
        TAbs* cor = j.Linha(QStringLiteral("Cor"));
        QCOMPARE(cor->Valor(), QStringLiteral("$00563412"));
        j.I().Selecione(cor);
        TCaixaDeCor* caixa = j.I().ColorBox();
        QCOMPARE(caixa->currentText(), QStringLiteral("$00563412"));
        j.Roteiro.Dialogo(QStringLiteral("Cor"), [](QDialog& d) {
            static_cast<QColorDialog&>(d).setCurrentColor(QColor(1, 2, 3));
            return int(QDialog::Accepted);
        });
        // This entry is not a colour but opens the colour dialog, so the answer had to be scripted
        // just before it.
        Escolha(caixa, QStringLiteral("Personalizada..."));
        j.Processe();
        QCOMPARE(t->Color(), QColor(1, 2, 3));
        QCOMPARE(j.Linha(QStringLiteral("Cor"))->Valor(), QStringLiteral("$00030201"));
        // Cancelled: nothing changes.
        j.I().Selecione(j.Linha(QStringLiteral("Cor")));
        j.Roteiro.Dialogo(QStringLiteral("Cor"), [](QDialog&) { return int(QDialog::Rejected); });
        Escolha(j.I().ColorBox(), QStringLiteral("Personalizada..."));
        j.Processe();
        QCOMPARE(t->Color(), QColor(1, 2, 3));
    }

    void readOnlyRowsRefuseEdits() {
        TJanela j;
        auto* e = qxtest::NovoObjeto<TEntidade>(*j.M(), QStringLiteral("Cliente"), 40, 40);
        TAtributo* a = e->NovoAtributo(QStringLiteral("fone"));
        j.Selecione(a);
        j.M()->SetMudou(false);
        // The attribute is not multivalued, and that makes its count and cardinality rows
        // read-only.
        TAbs* row = j.Linha(QStringLiteral("Qtde. Campos"));
        QCOMPARE(row->Tipo(), TKind::tpReadOnly);
        j.I().Selecione(row);
        // Read-only and editable text rows use the same line edit, so its read-only flag and its
        // red text have to follow the selected row.
        QVERIFY(j.I().Edit()->isReadOnly());
        QCOMPARE(j.I().Edit()->palette().color(QPalette::Text), QColor(Qt::red));
        j.Preenchimentos = 0;
        // In Qt setText works on a read-only line edit as well, so the editor now holds a 9 that
        // no user could have typed. Return must still not write it: the count stays 5, the model
        // unmodified and the sheet without a refill.
        j.I().Edit()->setText(QStringLiteral("9"));
        QTest::keyClick(j.I().Edit(), Qt::Key_Return);
        j.Processe();
        QCOMPARE(a->QtdeMultivalorado(), 5);
        QVERIFY(!j.M()->Mudou());
        QCOMPARE(j.Preenchimentos, 0);
        // A read-only menu is disabled.
        j.I().Selecione(j.Linha(QStringLiteral("Card. Máxima")));
        QVERIFY(!j.I().ComboBox()->isEnabled());
    }

    // Two ways for a number to be refused: no digits at all, and a number that is well formed but
    // too large for a position on the drawing. Both must end in the same message and the same
    // restored row.
    void refusedValuesRestoreTheRow_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("emptied Top") << QString();
        QTest::newRow("beyond the drawing") << QStringLiteral("2000000");
    }
    void refusedValuesRestoreTheRow() {
        QFETCH(QString, texto);
        TJanela j;
        auto* e = qxtest::NovoObjeto<TEntidade>(*j.M(), QStringLiteral("Cliente"), 40, 60);
        j.Selecione(e);
        j.M()->SetMudou(false);
        // Taken before the edit, since the log may already hold red lines; the test asks for one
        // more, not for a total.
        const int vermelhas = j.LinhasVermelhas();
        TAbs* row = j.Linha(QStringLiteral("Acima (Top)"));
        j.I().Selecione(row);
        // The message box appears while Return is being handled, so its answer is scripted first.
        j.Roteiro.Caixa(QStringLiteral("Erro na Operação"), ErroDePropriedade, TBotao::OK);
        j.I().Edit()->setText(texto);
        QTest::keyClick(j.I().Edit(), Qt::Key_Return);
        j.Processe();
        j.Roteiro.Confira();
        QCOMPARE(e->Top(), 60);
        QVERIFY(!j.M()->Mudou());
        QCOMPARE(j.LinhasVermelhas(), vermelhas + 1);
        QCOMPARE(j.Janela.Writer()->Linhas().back().Texto, ErroDePropriedade);
        // Both the row and its editor are back at 60, the Top the entity was created with, and the
        // refused text is gone from the screen.
        QCOMPARE(row->Valor(), QStringLiteral("60"));
        QCOMPARE(j.I().Edit()->text(), QStringLiteral("60"));
        QVERIFY(AlcasVisiveis(e));
    }

    void cardinalityRowsFollowMultivalued() {
        TJanela j;
        auto* e = qxtest::NovoObjeto<TEntidade>(*j.M(), QStringLiteral("Cliente"), 40, 40);
        TAtributo* a = e->NovoAtributo(QStringLiteral("fone"));
        a->SetMultivalorado(true);
        // 21 is the stored form of "n". The test goes both ways: 21 is shown as "n", choosing "7"
        // stores 7, and choosing "n" again stores 21.
        a->SetMaxCard(21);
        j.Selecione(a);
        TAbs* maximo = j.Linha(QStringLiteral("Card. Máxima"));
        QCOMPARE(maximo->Valor(), QStringLiteral("n"));
        j.I().Selecione(maximo);
        QCOMPARE(j.I().ComboBox()->currentText(), QStringLiteral("n"));
        Escolha(j.I().ComboBox(), QStringLiteral("7"));
        j.Processe();
        QCOMPARE(a->MaxCard(), 7);
        // The row is looked up and selected again because the edit before it refilled the sheet.
        j.I().Selecione(j.Linha(QStringLiteral("Card. Máxima")));
        Escolha(j.I().ComboBox(), QStringLiteral("n"));
        j.Processe();
        QCOMPARE(a->MaxCard(), 21);
        j.I().Selecione(j.Linha(QStringLiteral("Multivalorado")));
        // Turning Multivalorado off leaves the count and both cardinalities visible but locks
        // them: the number row becomes tpReadOnly and the two menus tpMenuReadOnly.
        Escolha(j.I().ComboBox(), QStringLiteral("Não"));
        j.Processe();
        QVERIFY(!a->Multivalorado());
        QCOMPARE(j.Linha(QStringLiteral("Qtde. Campos"))->Tipo(), TKind::tpReadOnly);
        QCOMPARE(j.Linha(QStringLiteral("Card. Mínima"))->Tipo(), TKind::tpMenuReadOnly);
        QCOMPARE(j.Linha(QStringLiteral("Card. Máxima"))->Tipo(), TKind::tpMenuReadOnly);
    }

    // In a short window the sheet scrolls only when its rows do not fit, and the rows always span the
    // column whether the scroll bar shows or not.
    void theSheetScrollsOnlyWhenItsRowsDoNotFit() {
        TJanela j;
        j.Janela.resize(1100, 520);
        auto* r = qxtest::NovoObjeto<TRelacao>(*j.M(), QStringLiteral("faz"), 200, 40);
        TBase* a = r->NovoAtributo(QStringLiteral("data"));
        // Selects an object and checks whether the bar shows, then that every visible row is as
        // wide as the viewport. The viewport gets narrower when a scroll bar takes its space, so
        // the rows have to be resized each time the bar comes or goes.
        auto confira = [&](TBase* b, bool rola) {
            j.Selecione(b);
            QCoreApplication::processEvents();
            QCOMPARE(j.I().verticalScrollBar()->isVisible(), rola);
            for (int i = 0; i < j.I().QtdItens(); ++i)
                if (j.I().getItem(i)->isVisible())
                    QCOMPARE(j.I().getItem(i)->width(), j.I().viewport()->width());
        };
        // These two checks guard the set-up: the viewport must be too low for the 21 rows of the
        // attribute and higher than 8 rows. If the window's layout or the row height changes, they
        // fail here and point to the height of 520 above.
        QVERIFY(j.I().viewport()->height() < 21 * TAbs::AlturaPadrao);
        QVERIFY(j.I().viewport()->height() > 8 * TAbs::AlturaPadrao);
        confira(r, false);
        confira(a, true);
        // The same object as in the first check, now after a long sheet: the bar has to go away
        // again and give its width back to the rows.
        confira(r, false);
        confira(nullptr, false);
    }

    void theAttributeOfARelationshipHasTwentyOneRows() {
        TJanela j;
        auto* r = qxtest::NovoObjeto<TRelacao>(*j.M(), QStringLiteral("faz"), 200, 40);
        j.Selecione(r->NovoAtributo(QStringLiteral("data")));
        QVERIFY(j.I().QtdItens() >= 21);
        // Rows are counted from 0 and the title is one of them, so index 20 is the twenty-first.
        // What follows it is either no row at all or one marked tpNulo.
        TAbs* ultima = j.I().getItem(20);
        QCOMPARE(ultima->Caption(), QStringLiteral("Tamanho"));
        QVERIFY(ultima->isVisible());
        QVERIFY(!j.I().getItem(21) || j.I().getItem(21)->Tipo() == TKind::tpNulo);
        // Back to a shorter sheet: the rows after it go.
        j.Selecione(r);
        // The row object still exists after the shorter sheet is filled; it is emptied to tpNulo
        // and hidden instead of deleted.
        QCOMPARE(j.I().getItem(20)->Tipo(), TKind::tpNulo);
        QVERIFY(!j.I().getItem(20)->isVisible());
    }

    void keysMoveAndFilter() {
        TJanela j;
        auto* e = qxtest::NovoObjeto<TEntidade>(*j.M(), QStringLiteral("Cliente"), 40, 40);
        j.Selecione(e);
        // Up from the first row below a title skips the title: nothing above it to select.
        j.I().Selecione(j.Linha(QStringLiteral("Esquerda (Left)")));
        QTest::keyClick(j.I().Edit(), Qt::Key_Up);
        QCOMPARE(j.I().Selecionado()->Caption(), QStringLiteral("Observação"));
        // Keys go to the editor of the selected row, which is the button for Observação and the
        // line edit for the rows before and after it. Sending the key to another widget would not
        // test the move.
        QTest::keyClick(j.I().Botao(), Qt::Key_Up);
        QCOMPARE(j.I().Selecionado()->Caption(), QStringLiteral("Nome"));
        QTest::keyClick(j.I().Edit(), Qt::Key_Up);
        QCOMPARE(j.I().Selecionado()->Caption(), QStringLiteral("Nome"));
        // Down at the last row keeps it.
        j.I().Selecione(j.Linha(QStringLiteral("Especializada")));
        QTest::keyClick(j.I().ComboBox(), Qt::Key_Down);
        QCOMPARE(j.I().Selecionado()->Caption(), QStringLiteral("Especializada"));
        // A number row takes digits only.
        j.I().Selecione(j.Linha(QStringLiteral("Acima (Top)")));
        j.I().Edit()->clear();
        // The text is typed key by key because the filter acts on typing. From "-a1b2" the minus
        // sign and the letters are dropped, which leaves "12".
        QTest::keyClicks(j.I().Edit(), QStringLiteral("-a1b2"));
        QCOMPARE(j.I().Edit()->text(), QStringLiteral("12"));
        // Escape puts the shown value back, hands the focus to the drawing and leaves no row selected.
        QTest::keyClick(j.I().Edit(), Qt::Key_Escape);
        QVERIFY(!j.I().Selecionado());
        QCOMPARE(e->Top(), 40);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j.Janela.Canvas()));
    }

    void helpLabelFollowsTheRow() {
        TJanela j;
        auto* r = qxtest::NovoObjeto<TRelacao>(*j.M(), QStringLiteral("faz"), 200, 40);
        auto* e = qxtest::NovoObjeto<TEntidade>(*j.M(), QStringLiteral("Cliente"), 40, 40);
        // Links the two objects, which creates the connection whose cardinality is selected later
        // in the test.
        r->Relacione(e);
        j.Selecione(e);
        QLabel* ajuda = j.Janela.lbl_ajuda();
        j.I().Selecione(j.Linha(QStringLiteral("Nome")));
        QVERIFY(ajuda->isVisible());
        QCOMPARE(ajuda->text(), QStringLiteral("Descrição/identificação do objeto."));
        // "[Cardinalidade]" has an empty value: no help.
        j.Selecione(r->Ligacoes().first()->Card());
        // A newly selected object starts with no row selected, so the help of the earlier row must
        // not stay on screen.
        QVERIFY(!ajuda->isVisible());
        j.I().Selecione(j.Linha(QStringLiteral("Cardinalidade")));
        QVERIFY(!ajuda->isVisible());
        j.I().Selecione(j.Linha(QStringLiteral("Papel")));
        QVERIFY(ajuda->isVisible());
    }

    void theMultiLineEditorKeepsCarriageReturns() {
        TJanela j;
        auto* e = qxtest::NovoObjeto<TEntidade>(*j.M(), QStringLiteral("Cliente"), 40, 40);
        e->SetObservacoes(QStringLiteral("linha 1\rlinha 2"));
        j.Selecione(e);
        j.I().Selecione(j.Linha(QStringLiteral("Observação")));
        QString mostrado;
        QString titulo;
        // The lambda runs inside the click below and stores what it saw in the two local strings.
        // They are compared after the dialog has closed.
        j.Roteiro.Dialogo(QStringLiteral("Editor"), [&](QDialog& d) {
            titulo = d.windowTitle();
            mostrado = d.findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->toPlainText();
            d.findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->appendPlainText(QStringLiteral("linha 3"));
            return int(QDialog::Accepted);
        });
        // Here the button is clicked; the second round opens the same editor with Return.
        QTest::mouseClick(j.I().Botao(), Qt::LeftButton);
        j.Processe();
        QCOMPARE(titulo, QStringLiteral("Editor"));
        QCOMPARE(mostrado, QStringLiteral("linha 1\nlinha 2"));
        QCOMPARE(e->Observacoes(), QStringLiteral("linha 1\rlinha 2\rlinha 3"));
        // "Cancelar" changes nothing.
        j.I().Selecione(j.Linha(QStringLiteral("Observação")));
        j.Roteiro.Dialogo(QStringLiteral("Editor"), [](QDialog& d) {
            // The text is changed before the dialog is rejected, so the unchanged notes afterwards
            // show that the result decides and not the content of the memo.
            d.findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->setPlainText(QStringLiteral("outro"));
            return int(QDialog::Rejected);
        });
        QTest::keyClick(j.I().Botao(), Qt::Key_Return);
        j.Processe();
        QCOMPARE(e->Observacoes(), QStringLiteral("linha 1\rlinha 2\rlinha 3"));
    }

    // A key typed on the drawing starts the name row with it; Enter renames, Escape restores.
    void keysTypedOnTheDrawingGoToTheName() {
        TJanela j;
        auto* e = qxtest::NovoObjeto<TEntidade>(*j.M(), QStringLiteral("Cliente"), 40, 40);
        j.Selecione(e);
        j.Janela.Canvas()->setFocus();
        // The key starts a new name instead of adding to the old one: the editor holds "x", not
        // "Clientex". With no modifier the letter is lower case.
        QTest::keyClick(j.Janela.Canvas(), Qt::Key_X, Qt::NoModifier);
        QCOMPARE(j.I().Selecionado(), j.Linha(QStringLiteral("Nome")));
        QCOMPARE(j.I().Edit()->text(), QStringLiteral("x"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j.I().Edit()));
        QTest::keyClick(j.I().Edit(), Qt::Key_Return);
        j.Processe();
        QCOMPARE(e->Nome(), QStringLiteral("x"));
        // After Enter the focus is no longer on the drawing, so it is given back before the next
        // key is typed there.
        j.Janela.Canvas()->setFocus();
        QTest::keyClick(j.Janela.Canvas(), Qt::Key_Y, Qt::NoModifier);
        QCOMPARE(j.I().Edit()->text(), QStringLiteral("y"));
        QTest::keyClick(j.I().Edit(), Qt::Key_Escape);
        j.Processe();
        QCOMPARE(e->Nome(), QStringLiteral("x"));
        QVERIFY(!j.I().Selecionado());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j.Janela.Canvas()));
    }

    // The edit belongs to the object it was started on: selecting another one (no focus change) writes the
    // pending text into the first.
    void anEditStaysWithItsObject() {
        TJanela j;
        auto* a = qxtest::NovoObjeto<TEntidade>(*j.M(), QStringLiteral("A"), 40, 40);
        auto* b = qxtest::NovoObjeto<TEntidade>(*j.M(), QStringLiteral("B"), 400, 40);
        j.Selecione(a);
        j.I().Selecione(j.Linha(QStringLiteral("Nome")));
        j.I().Edit()->setText(QStringLiteral("Renomeada"));
        // The selection changes as a click on the drawing does it, without the editor losing the focus first.
        j.Selecione(b);
        QCOMPARE(a->Nome(), QStringLiteral("Renomeada"));
        QCOMPARE(b->Nome(), QStringLiteral("B"));
        // The pending text has to be written to A before the sheet is filled for B. In the other
        // order this row would show or receive "Renomeada".
        QCOMPARE(j.Linha(QStringLiteral("Nome"))->Valor(), QStringLiteral("B"));
        // Editing now goes to B.
        j.I().Selecione(j.Linha(QStringLiteral("Nome")));
        QCOMPARE(j.I().Edit()->text(), QStringLiteral("B"));
        j.I().Edit()->setText(QStringLiteral("Outra"));
        QTest::keyClick(j.I().Edit(), Qt::Key_Return);
        j.Processe();
        QCOMPARE(b->Nome(), QStringLiteral("Outra"));
        QCOMPARE(a->Nome(), QStringLiteral("Renomeada"));
    }

    // A command key pressed while a text is being typed in: the text is applied first, then the command runs
    // on the model as the user sees it.
    void aCommandKeyAppliesThePendingEdit() {
        // Declared before the window, so the folder is removed after the window has been
        // destroyed.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("m.xml"));
        TJanela j;
        auto* e = qxtest::NovoObjeto<TEntidade>(*j.M(), QStringLiteral("Cliente"), 40, 40);
        j.Selecione(e);
        j.I().Selecione(j.Linha(QStringLiteral("Nome")));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j.I().Edit()));
        j.I().Edit()->selectAll();
        QTest::keyClicks(j.I().Edit(), QStringLiteral("Fornecedor"));
        // The first save has no file name yet and asks for one, so the file dialog is scripted.
        // The later save of the same model goes to the same file and needs no script.
        j.Roteiro.Salvar(arquivo, 2);
        QTest::keySequence(j.I().Edit(), QKeySequence(QStringLiteral("Ctrl+S")));
        j.Processe();
        j.Roteiro.Confira();
        QCOMPARE(e->Nome(), QStringLiteral("Fornecedor"));
        // Shows the order of the two steps. If the model were saved first and the text applied
        // afterwards, it would be modified again here and the file would lack the new name.
        QVERIFY(!j.M()->Mudou());
        QVERIFY(QString::fromLatin1(qxtest::LeiaBytes(arquivo)).contains(QStringLiteral("Fornecedor")));
        // A saved model, unmodified until the pending text is applied: saved again, no dialog.
        auto digite = [&](const QString& nome) {
            j.Selecione(e);
            j.I().Selecione(j.Linha(QStringLiteral("Nome")));
            j.I().Edit()->selectAll();
            QTest::keyClicks(j.I().Edit(), nome);
        };
        digite(QStringLiteral("Parceiro"));
        // The typed text has not reached the model yet, so the command cannot rely on Mudou until
        // the edit has been applied.
        QVERIFY(!j.M()->Mudou());
        QTest::keySequence(j.I().Edit(), QKeySequence(QStringLiteral("Ctrl+S")));
        j.Processe();
        QVERIFY(!j.M()->Mudou());
        QVERIFY(QString::fromLatin1(qxtest::LeiaBytes(arquivo)).contains(QStringLiteral("Parceiro")));
        // Closing asks about the pending text.
        digite(QStringLiteral("Terceiro"));
        // Rejecting the question keeps the model open. The dialog comes up at all because the
        // pending name was applied before the check for unsaved changes, and the name stays
        // applied afterwards.
        j.Roteiro.Dialogo(QStringLiteral("qxFmDlgSaveAll"), [](QDialog&) { return int(QDialog::Rejected); });
        QTest::keySequence(j.I().Edit(), QKeySequence(QStringLiteral("Ctrl+W")));
        j.Processe();
        j.Roteiro.Confira();
        QCOMPARE(e->Nome(), QStringLiteral("Terceiro"));
        QVERIFY(j.M()->Mudou());
        // So does closing the window.
        j.M()->SetMudou(false);
        digite(QStringLiteral("Quarto"));
        j.Roteiro.Dialogo(QStringLiteral("qxFmDlgSaveAll"), [](QDialog&) { return int(QDialog::Rejected); });
        // QWidget::close returns false when the window refuses to close, which is what rejecting
        // the question must lead to.
        QVERIFY(!j.Janela.close());
        j.Roteiro.Confira();
        QCOMPARE(e->Nome(), QStringLiteral("Quarto"));
        j.M()->SetMudou(false);
    }

    void theModelsSheet() {
        TJanela j;
        // With nothing selected the inspector shows the sheet of the model itself.
        j.Selecione(nullptr);
        QCOMPARE(j.I().getItem(0)->Caption(), QStringLiteral("Informações: Modelo Conceitual"));
        // In a column too narrow for it the title still reads from its first letter, shortened to fit.
        TAbs* titulo = j.I().getItem(0);
        titulo->resize(150, titulo->height());
        const QString mostrado = titulo->TituloMostrado();
        // U+2026 is the single ellipsis character: the title is cut at its end, so the beginning
        // stays readable.
        QVERIFY2(mostrado.startsWith(QStringLiteral("Informações")) && mostrado.endsWith(QChar(0x2026)),
                 qPrintable(mostrado));
        // The width is measured in bold, as bold letters usually take more room than the plain
        // font of the row. The shortened title has to fit with 4 pixels to spare.
        QFont negrito = titulo->font();
        negrito.setBold(true);
        QVERIFY(QFontMetrics(negrito).horizontalAdvance(mostrado) <= titulo->width() - 4);
        titulo->resize(400, titulo->height());
        QCOMPARE(titulo->TituloMostrado(), titulo->Caption());
        QVERIFY(j.I().FirstSelecao() == nullptr);
        TAbs* autor = j.Linha(QStringLiteral("Autor(es)"));
        j.I().Selecione(autor);
        j.Roteiro.Dialogo(QStringLiteral("Editor"), [](QDialog& d) {
            d.findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->setPlainText(QStringLiteral("Ana"));
            return int(QDialog::Accepted);
        });
        QTest::keyClick(j.I().Botao(), Qt::Key_Return);
        // Checked without Processe: the edit is applied during the key press itself, before any
        // notice is delivered.
        QCOMPARE(j.M()->Autor(), QStringLiteral("Ana"));
        QVERIFY(j.M()->Mudou());
    }

    // Ctrl+C and Ctrl+V while the drawing has the focus; one Ctrl+Z takes the paste back.
    void copyAndPasteFromTheKeyboard() {
        TJanela j;
        TModelo* m = j.M();
        auto* e = qxtest::NovoObjeto<TEntidade>(*m, QStringLiteral("Cliente"), 40, 40);
        e->NovoAtributo(QStringLiteral("id"));
        j.Selecione(e);
        j.Janela.Visual()->Memoria()->ForcerFliquer();
        QWidget* canvas = j.Janela.Canvas();
        canvas->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(!qx::ComandosDe(j.Janela)->Comandos().PodeColar());
        // The commands are refreshed by hand before each of the three shortcuts, since a Qt action
        // that is still disabled ignores its keys. Pasting, for example, becomes possible only
        // through the copy.
        qx::ComandosDe(j.Janela)->Comandos().Atualize();
        QTest::keyClick(canvas, Qt::Key_C, Qt::ControlModifier);
        // The copy is placed on the clipboard as text that carries the object's name as an
        // attribute.
        QVERIFY(j.Roteiro.TextoDaAreaDeTransferencia().contains(QLatin1String("nome=\"Cliente\"")));
        QVERIFY(qx::ComandosDe(j.Janela)->Comandos().PodeColar());
        qx::ComandosDe(j.Janela)->Comandos().Atualize();
        QTest::keyClick(canvas, Qt::Key_V, Qt::ControlModifier);
        j.Processe();
        // The name Cliente is already taken in this model, so the pasted entity gets a numbered
        // one.
        QVERIFY(m->FindByName(QStringLiteral("Cliente_1")));
        // Row 0 is the title and row 1 the name, so this also shows that the pasted entity has
        // become the selected object.
        QCOMPARE(j.I().getItem(1)->Valor(), QStringLiteral("Cliente_1"));
        canvas->setFocus();
        qx::ComandosDe(j.Janela)->Comandos().Atualize();
        QTest::keyClick(canvas, Qt::Key_Z, Qt::ControlModifier);
        j.Processe();
        // The window is asked for its model again instead of using m, so the check does not depend
        // on the undo keeping the same model object.
        QVERIFY(!j.M()->FindByName(QStringLiteral("Cliente_1")));
        QVERIFY(j.M()->FindByName(QStringLiteral("Cliente")));
    }
};

// The .moc file is included after this because the class with Q_OBJECT is defined in a .cpp file;
// without it the test would not link.
QX_TEST_MAIN_UI(TestInspector)
#include "test_inspector.moc"
