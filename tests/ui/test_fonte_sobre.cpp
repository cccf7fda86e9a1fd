// The font window "Opções gerais" following the selection, its font dialog applying to the selection (an
// associative entity's inner relationship and the rest of a multi-selection included), and the about box.

#include "diagram/entidade.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "output/ui/CfgFonte.h"
#include "output/ui/DlgFonte.h"
#include "output/ui/ufrmSobre.h"
#include "shell/ui/TabImg.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

// Width() and Height() are read back from the new object, so SetBounds only moves it and it keeps
// the size its constructor gave it.
template <typename T> T* Crie(TModelo& m, int left, int top) {
    auto* x = new T(&m);
    x->SetBounds(left, top, x->Width(), x->Height());
    return x;
}

// WindowText is the palette role a QLabel draws its text in, so colours are checked without
// rendering the window.
QColor CorDoTexto(const QLabel* l) {
    return l->palette().color(QPalette::WindowText);
}

} // namespace

// QtTest runs each private slot as a separate test. The class has no fields and each slot builds
// its own objects, so no test depends on what another left behind.
class TesteFonteESobre : public QObject {
    Q_OBJECT
private slots:
    void window_withoutSelection();
    void window_followsTheSelection();
    void window_changesTheSelectionFont();
    void window_cancelChangesNothing();
    void dialog_sizeInPoints();
    void about_texts();
};

// Modelo is left unassigned here, so showing the window has to work with no source for a model at
// all, not just with an empty selection.
void TesteFonteESobre::window_withoutSelection() {
    TqxFmtCfgFonte janela(nullptr);
    QCOMPARE(janela.windowTitle(), QStringLiteral("Opções gerais"));
    QVERIFY(janela.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!janela.isModal());
    // Lower bounds rather than exact sizes, so a layout that needs more room still passes.
    QVERIFY(janela.width() >= 338 && janela.height() >= 173);
    janela.Exiba();
    QVERIFY(janela.isVisible());
    QCOMPARE(janela.NomeObj()->text(), QStringLiteral("[Não selecionado]"));
    QVERIFY(!janela.AcaoAlterarFonte()->isEnabled());
    QCOMPARE(janela.FontName()->text(), QStringLiteral("Fonte: "));
    QCOMPARE(janela.FontWidth()->text(), QStringLiteral("Tamanho: "));
    QCOMPARE(janela.FontStyle()->text(), QStringLiteral("Estilo: "));
    // The labels fade into the button face.
    QCOMPARE(CorDoTexto(janela.FontName()), janela.palette().color(QPalette::Button));
    QCOMPARE(CorDoTexto(janela.CorDaFonte()), janela.palette().color(QPalette::Button));
    QCOMPARE(janela.Pan()->palette().color(QPalette::Window), QColor(192, 192, 192));
    // -1 stands for "no object shown"; with a selection, OldId holds that object's OID.
    QCOMPARE(janela.OldId(), -1);
    QCOMPARE(janela.Abas()->Tabs(), QStringList({QStringLiteral("Fonte")}));
    // "Alterar Fonte" without a selection does nothing (no dialog is expected).
    qxtest::TRoteiro roteiro;
    janela.AltereFonte();
}

void TesteFonteESobre::window_followsTheSelection() {
    TModelo m;
    auto* entidade = Crie<TEntidade>(m, 50, 50);
    auto* relacao = Crie<TRelacao>(m, 300, 50);
    // Font() is copied, changed and set back, because editing the copy alone would not reach the
    // relationship.
    QFont negrito = relacao->Font();
    negrito.setBold(true);
    negrito.setItalic(true);
    relacao->SetFont(negrito);
    relacao->SetFontColor(QColor(0, 0, 255));
    TqxFmtCfgFonte janela(nullptr);
    // The lambda holds a reference to m. The model is declared before the window, so it is
    // destroyed after it and the reference stays valid throughout.
    janela.Modelo = [&m] { return &m; };
    m.SetSelecionado(entidade);
    janela.Exiba();
    QCOMPARE(janela.NomeObj()->text(), QStringLiteral("Objeto: Entidade"));
    QVERIFY(janela.AcaoAlterarFonte()->isEnabled());
    QCOMPARE(janela.FontName()->text(), QStringLiteral("Fonte: ") + entidade->Font().family());
    QCOMPARE(janela.FontWidth()->text(), QStringLiteral("Tamanho: 8"));
    QCOMPARE(janela.FontStyle()->text(), QStringLiteral("Estilo: []"));
    QCOMPARE(CorDoTexto(janela.CorDaFonte()), QColor(Qt::black));
    QCOMPARE(janela.OldId(), entidade->OID());
    // The idle-time refresh follows another selection.
    m.SetSelecionado(relacao);
    // Acompanhe is called by hand instead of waiting for idle time, so the checks below see the
    // refreshed labels at once.
    janela.Acompanhe();
    QCOMPARE(janela.NomeObj()->text(), QStringLiteral("Objeto: Relação"));
    // Styles are joined by a comma without a space, bold before italic.
    QCOMPARE(janela.FontStyle()->text(), QStringLiteral("Estilo: [fsBold,fsItalic]"));
    QCOMPARE(CorDoTexto(janela.FontName()), QColor(0, 0, 255));
    QCOMPARE(janela.Pan()->palette().color(QPalette::Window), QColor(0, 0, 255));
    QCOMPARE(janela.OldId(), relacao->OID());
    m.DesSelecione();
    janela.Acompanhe();
    QCOMPARE(janela.NomeObj()->text(), QStringLiteral("[Não selecionado]"));
    QVERIFY(!janela.AcaoAlterarFonte()->isEnabled());
    // No model reads as no selection.
    m.SetSelecionado(entidade);
    // Shows the entity again first; otherwise the label would already read "[Não selecionado]" and
    // the null model would prove nothing. The entity stays selected in m, so only the missing
    // model can clear the window.
    janela.Acompanhe();
    janela.Modelo = [] { return static_cast<TModelo*>(nullptr); };
    janela.Acompanhe();
    QCOMPARE(janela.NomeObj()->text(), QStringLiteral("[Não selecionado]"));
}

void TesteFonteESobre::window_changesTheSelectionFont() {
    TModelo m;
    auto* associativa = Crie<TEntidadeAssoss>(m, 50, 50);
    auto* outra = Crie<TEntidade>(m, 300, 50);
    // Stops the test here if there is no inner relationship, since it is dereferenced further
    // down.
    QVERIFY(associativa->Relacao());
    m.SetSelecionado(associativa);
    // Adds the second entity while keeping the first selected, hence the total of 2.
    m.AlterneSelecao(outra);
    QCOMPARE(m.TotalSelecionado(), 2);
    // Building the model may have marked it as changed; clearing the mark lets the later Mudou()
    // check speak for the font change alone.
    m.SetMudou(false);
    TqxFmtCfgFonte janela(nullptr);
    janela.Modelo = [&m] { return &m; };
    janela.Exiba();

    qxtest::TRoteiro roteiro;
    QString estiloAposAplicar;
    QString tamanhoInicial;
    // Starts as the opposite of the expected value, so the check below fails if the script never
    // reads the box.
    bool negritoInicial = true;
    // The script must be queued before AltereFonte, which opens the dialog; the lambda then runs
    // while the dialog is open and hands its findings back through the captured locals.
    roteiro.Dialogo(QStringLiteral("DlgFonte"), [&](QDialog& d) {
        auto& dialogo = static_cast<TqxDlgFonte&>(d);
        tamanhoInicial = dialogo.Tamanho()->currentText();
        negritoInicial = dialogo.Negrito()->isChecked();
        dialogo.Negrito()->setChecked(true);
        dialogo.Sublinhado()->setChecked(true);
        dialogo.Tamanho()->setCurrentText(QStringLiteral("12"));
        dialogo.Cores()->setCurrentIndex(dialogo.Cores()->findText(QStringLiteral("Vermelho")));
        // "Aplicar" changes the objects while the dialog stays open.
        dialogo.BotaoAplicar()->click();
        // Read inside the script, because only here does it show that the window follows "Aplicar"
        // before the dialog closes.
        estiloAposAplicar = janela.FontStyle()->text();
        dialogo.Italico()->setChecked(true);
        return int(QDialog::Accepted);
    });
    janela.AltereFonte();
    QCOMPARE(tamanhoInicial, QStringLiteral("8"));
    QVERIFY(!negritoInicial);
    QCOMPARE(estiloAposAplicar, QStringLiteral("Estilo: [fsBold,fsUnderline]"));
    // OK's own apply comes from the dialog's accept button, which the script did not press: the font is
    // the applied one.
    QVERIFY(associativa->Font().bold() && associativa->Font().underline());
    // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels.
    QCOMPARE(associativa->Font().pixelSize(), 16);
    QCOMPARE(associativa->FontColor(), QColor(255, 0, 0));
    QCOMPARE(associativa->Relacao()->Font(), associativa->Font());
    QCOMPARE(associativa->Relacao()->FontColor(), QColor(255, 0, 0));
    QCOMPARE(outra->Font(), associativa->Font());
    QCOMPARE(outra->FontColor(), QColor(255, 0, 0));
    QVERIFY(m.Mudou());
    // No Acompanhe call comes before this, so AltereFonte itself must leave the labels up to date.
    QCOMPARE(janela.FontWidth()->text(), QStringLiteral("Tamanho: 12"));

    // OK applies what the dialog shows.
    roteiro.Dialogo(QStringLiteral("DlgFonte"), [](QDialog& d) {
        auto& dialogo = static_cast<TqxDlgFonte&>(d);
        // Only italic is ticked this time. Bold and underline are expected below, so the dialog
        // must have opened with the selection's current font.
        dialogo.Italico()->setChecked(true);
        const QList<QPushButton*> botoes = dialogo.findChildren<QPushButton*>();
        for (QPushButton* b : botoes)
            if (b->text() == QStringLiteral("OK")) b->click();
        // Returns the result set by the OK click instead of a fixed code, so the dialog ends the
        // way the button decided.
        return dialogo.result();
    });
    janela.AltereFonte();
    QVERIFY(associativa->Font().italic() && associativa->Font().bold());
    QCOMPARE(janela.FontStyle()->text(), QStringLiteral("Estilo: [fsBold,fsItalic,fsUnderline]"));
}

void TesteFonteESobre::window_cancelChangesNothing() {
    TModelo m;
    auto* entidade = Crie<TEntidade>(m, 50, 50);
    m.SetSelecionado(entidade);
    m.SetMudou(false);
    // A QFont copy is a value, so later changes to the entity's font cannot alter it.
    const QFont antes = entidade->Font();
    TqxFmtCfgFonte janela(nullptr);
    janela.Modelo = [&m] { return &m; };
    qxtest::TRoteiro roteiro;
    roteiro.Dialogo(QStringLiteral("DlgFonte"), [](QDialog& d) {
        static_cast<TqxDlgFonte&>(d).Negrito()->setChecked(true);
        return int(QDialog::Rejected);
    });
    janela.AltereFonte();
    QCOMPARE(entidade->Font(), antes);
    QVERIFY(!m.Mudou());
}

void TesteFonteESobre::dialog_sizeInPoints() {
    TqxDlgFonte d;
    QFont f(QStringLiteral("DejaVu Sans"));
    // A font sized in pixels reports no point size, so the dialog has to derive it: 11 * 72 / 96 =
    // 8.25, shown as 8.
    f.setPixelSize(11);
    d.SetFonte(f, QColor(0x12, 0x34, 0x56));
    QCOMPARE(d.Tamanho()->currentText(), QStringLiteral("8"));
    // A colour outside the basic sixteen is kept on offer.
    QCOMPARE(d.Cor(), QColor(0x12, 0x34, 0x56));
    // The sixteen basic colours plus the one just set.
    QCOMPARE(d.Cores()->count(), 17);
    d.Tamanho()->setCurrentText(QStringLiteral("10"));
    // 10 * 96 / 72 = 13.33, rounded to 13 pixels.
    QCOMPARE(d.Fonte().pixelSize(), 13);
    d.Tamanho()->setCurrentText(QStringLiteral("abc"));
    // Text that is not a number does not keep the 10 points typed before: the size is 11 pixels
    // again, as in the font given to SetFonte.
    QCOMPARE(d.Fonte().pixelSize(), 11);
    QCOMPARE(TqxDlgFonte::Pontos(d.Fonte()), 8);
    QCOMPARE(TqxFmtCfgFonte::TextoDoEstilo(QFont()), QStringLiteral("[]"));
}

void TesteFonteESobre::about_texts() {
    TfrmSobre sobre;
    QCOMPARE(sobre.windowTitle(), QStringLiteral("Sobre o Quadrix 3.0 ..."));
    QStringList textos;
    // The labels are looked up by object name, so renaming one breaks this test; the order here
    // must match the expected list below.
    for (const char* nome : {"Produto", "Modelagem", "Versao", "Instituicao", "Unidade", "Projeto"})
        textos.append(sobre.findChild<QLabel*>(QLatin1String(nome))->text());
    QCOMPARE(textos,
             QStringList({QStringLiteral("Quadrix"), QStringLiteral("Modelagem Conceitual, Lógica e Física"),
                          QStringLiteral("Versão 3.0"), TfrmSobre::Instituicao(), TfrmSobre::Unidade(),
                          QStringLiteral("Reengenharia de Ferramenta Computacional para Modelagem "
                                         "Conceitual, Lógica e Física")}));
    // The list above compares the institution with its own source, which would also pass if both
    // were empty.
    QVERIFY(!TfrmSobre::Instituicao().isEmpty());
    QVERIFY(sobre.findChild<QLabel*>(QStringLiteral("Instituicao"))->font().bold());
    QVERIFY(!sobre.findChild<QLabel*>(QStringLiteral("Unidade"))->font().bold());
    QVERIFY(!sobre.findChild<QLabel*>(QStringLiteral("Icone"))->pixmap().isNull());
    QVERIFY(!(sobre.windowFlags() & Qt::WindowMaximizeButtonHint));
    // Shown modally through the desktop seam; "Ok" closes it.
    qxtest::TRoteiro roteiro;
    // Queued before MostreSobre, which does not return until the box is closed.
    roteiro.Dialogo(QStringLiteral("frmSobre"), [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("Ok"))->click();
        return d.result();
    });
    qx::MostreSobre(nullptr);
    QCOMPARE(roteiro.Vistos().size(), 1);
}

// The Q_OBJECT class lives in a .cpp file, so its moc output has to be included after the class
// definition.
QX_TEST_MAIN_UI(TesteFonteESobre)
#include "test_fonte_sobre.moc"
