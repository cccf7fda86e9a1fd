// The template editor: its pages and lists, new, edit and delete with their messages, the DDL page with
// its apply button and close prompt, importing and exporting template files, and where the shipped
// templates are found.

#include "conversion/uTemplate.h"
#include "conversion/uTemplatesDistribuidos.h"
#include "conversion/ui/uEdtTemplFisico.h"
#include "conversion/ui/uTemplFisico.h"
#include "model/mer.h"
#include "tests/support/ferramentas.h"
#include "tests/support/fisico.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Page numbers double as list numbers: the same constant goes to Paginas->setCurrentIndex() and to
// Lista(). They must follow the tab order checked in opening(); the DDL tab comes fifth, at index
// 4, and has no constant here.
constexpr int kCampos = 0;
constexpr int kTipos = 1;
constexpr int kCCampos = 2;
constexpr int kCTab = 3;

// Fills the model with six entries, one of them outside the four listed groups. Tests depend on
// both the count and the insertion order: getItem(0) is "codigo", getItem(1) is "INTEGER" and
// getItem(2) is "TEXTO", so inserting an entry in the middle breaks the index-based checks.
void MonteTemplate(TModelo& m) {
    m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
    TMngTemplate* t = m.Template();
    t->Add(QStringLiteral("codigo"), QString(), qx::GRUPO_CAMPOS);
    t->Add(QStringLiteral("INTEGER"), QStringLiteral("INT4"), qx::GRUPO_TIPOS);
    t->Add(QStringLiteral("TEXTO"), QStringLiteral("TEXT"), qx::GRUPO_TIPOS);
    t->Add(QStringLiteral("NN"), QStringLiteral("NOT NULL"), qx::GRUPO_COMPLEMENTO_CAMPOS);
    t->Add(QStringLiteral("LOG"), QStringLiteral("WITHOUT OIDS"), qx::GRUPO_COMPLEMENTO_TABELAS);
    // This entry counts towards Count() but belongs to no page, which lets opening() show that
    // entries of other groups stay out of the lists.
    t->Add(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("OUTRO"));
    t->SetddlSeparador(QStringLiteral(";"));
    // Cleared last, so that a later m.Mudou() reports only what the window did and not the filling
    // above.
    m.SetMudou(false);
}

// Turns a list into comparable text, one string per row in display order: a row with a translation
// gives "INTEGER=INT4", a row without one gives just "codigo".
QStringList Linhas(QTreeWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lista->topLevelItem(i);
        r << (it->text(1).isEmpty() ? it->text(0) : it->text(0) + '=' + it->text(1));
    }
    return r;
}

// Reads the stored entries rather than the widgets, in stored order and for every group, "OUTRO"
// included. The "=" stays even when the second field is empty, as in "CAMPOS:id=".
QStringList Entradas(const TMngTemplate& t) {
    QStringList r;
    for (int i = 0; i < t.Count(); ++i)
        r << t.getItem(i)->Grupo() + ':' + t.getItem(i)->Campo1() + '=' + t.getItem(i)->Campo2();
    return r;
}

// The entry dialog's step: records its caption and page, fills the name (and translation) and answers.
std::function<int(QDialog&)> Preencha(const QString& nome, const QString& traducao,
                                      QString* caption = nullptr, bool* pagCampo = nullptr,
                                      int resposta = QDialog::Accepted) {
    // Captured by value because the step runs later, when the window opens the dialog and Preencha
    // has long returned. The two output pointers are copied as pointers, so the variables behind
    // them must live until the step has run. The cast is unchecked, so the step may only be queued
    // for a TQxFmEdtTemplFisico.
    return [=](QDialog& d) {
        auto& e = static_cast<TQxFmEdtTemplFisico&>(d);
        if (caption) *caption = e.windowTitle();
        if (pagCampo) *pagCampo = e.MostraCampo();
        e.SetNome(nome);
        e.SetTraducao(traducao);
        return resposta;
    };
}

// A command that needs a selected row, run without one: the warning box and nothing else.
void SemSelecaoAvisa(TqxFmTmplFisico& j, const char* acao, const QString& caption) {
    qxtest::TRoteiro roteiro;
    // The answer is queued before trigger() because the action opens its box inside that call; the
    // checks below then read what was recorded.
    roteiro.Caixa(caption, QStringLiteral("Não há nenhum item selecionado"), TBotao::OK);
    j.Acao(QString::fromLatin1(acao))->trigger();
    QCOMPARE(int(roteiro.Vistos().last().Icone), int(TIconeCaixa::Aviso));
    QCOMPARE(roteiro.Vistos().last().Texto, QStringLiteral("Não há nenhum item selecionado"));
}

// Sets the page as well as the row, since the commands act on the current page. The row counts
// within that page's list only: row 1 of kTipos is "TEXTO", although its index in the template is
// 2.
void Selecione(TqxFmTmplFisico& j, int pagina, int linha) {
    j.Paginas->setCurrentIndex(pagina);
    j.Lista(pagina)->setCurrentItem(j.Lista(pagina)->topLevelItem(linha));
}

} // namespace

// Each test function builds its own model and window, so none depends on what another left behind.
// Qt Test finds the functions through the private slots section, and a slot ending in _data
// supplies the rows for the slot of the same name without the suffix.
class TesteTemplFisico : public QObject {
    Q_OBJECT
private slots:
    void opening();
    void new_duplicatesPerGroup();
    void edit();
    void deleteEntry();
    void ddl_applyAndClose();
    void ddl_primaryKeyTurnsForeignOff();
    void import_replacesAndExportIsIdentical();
    void import_badFileChangesNothing_data();
    void import_badFileChangesNothing();
    void export_writeFailure();
    void shippedTemplates();
};

void TesteTemplFisico::opening() {
    TModelo m;
    MonteTemplate(m);
    // Set before the window is built, because the window loads the settings on construction; the
    // radio button check further down depends on it.
    m.Template()->SetddlConst_Nomear(true);
    TqxFmTmplFisico j(m);
    QCOMPARE(j.windowTitle(), QStringLiteral("Tipos, Campos e Complementos pré-definidos"));
    QCOMPARE(j.Paginas->count(), 5);
    const QStringList captions{QStringLiteral("Campos"), QStringLiteral("Tipos (domínios)"),
                               QStringLiteral("Complementos de Campos"),
                               QStringLiteral("Complementos de Tabelas"), QStringLiteral("DDL")};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(j.Paginas->tabText(i), captions[i]);
    // The window opens on the types page, not on the first tab. Other tests use this and trigger a
    // command for types without choosing a page first.
    QCOMPARE(j.Paginas->currentIndex(), kTipos);
    QCOMPARE(j.SubPaginasDDL->currentIndex(), 0);
    QCOMPARE(j.SubPaginasDDL->tabText(0), QStringLiteral("Tabelas"));
    QCOMPARE(j.SubPaginasDDL->tabText(3), QStringLiteral("Separador"));
    // One row per entry in its group's list; entries of any other group are not shown.
    QCOMPARE(Linhas(j.Lista(kCampos)), QStringList{QStringLiteral("codigo")});
    // The extra parentheses are needed: QCOMPARE is a macro, and the preprocessor would split its
    // arguments at the comma inside the braces. The single-element lists do without them.
    QCOMPARE(Linhas(j.Lista(kTipos)),
             (QStringList{QStringLiteral("INTEGER=INT4"), QStringLiteral("TEXTO=TEXT")}));
    QCOMPARE(Linhas(j.Lista(kCCampos)), QStringList{QStringLiteral("NN=NOT NULL")});
    QCOMPARE(Linhas(j.Lista(kCTab)), QStringList{QStringLiteral("LOG=WITHOUT OIDS")});
    QCOMPARE(j.Lista(kTipos)->headerItem()->text(0), QStringLiteral("Tipo (abstrato)"));
    QCOMPARE(j.Lista(kTipos)->headerItem()->text(1), QStringLiteral("Tipo (DDL) - Tradução"));
    QCOMPARE(j.Lista(kCTab)->headerItem()->text(1), QStringLiteral("Constraint (DDL) - Tradução"));
    // The wildcard list: one row per wildcard of the generator, with its texts.
    QCOMPARE(j.lvCuringas->topLevelItemCount(), qx::Curingas().size());
    // Compares by position, so a changed order fails as well as a changed text.
    for (int i = 0; i < j.lvCuringas->topLevelItemCount(); ++i) {
        const qx::TCuringa& c = qx::Curingas().at(i);
        QCOMPARE(j.lvCuringas->topLevelItem(i)->text(0), c.Curinga);
        QCOMPARE(j.lvCuringas->topLevelItem(i)->text(1), c.UsarEm);
        QCOMPARE(j.lvCuringas->topLevelItem(i)->text(2), c.Descricao);
    }
    // The literal holds a backslash followed by the letter n, four characters in all with "*$",
    // and not a line break.
    QCOMPARE(j.lvCuringas->topLevelItem(0)->text(0), QStringLiteral("*$\\n"));
    // The DDL page shows the settings, unchanged.
    QCOMPARE(j.edtDDLTabela_A->text(), QStringLiteral("CREATE TABLE *$nome_tabela"));
    QCOMPARE(j.edtDDLTabela_C->text(), QStringLiteral(")*$separador*$\\n"));
    QCOMPARE(j.edtDDLCampo->text(), QStringLiteral("*$nome_campo *$tipo_campo *$compl_campo"));
    QCOMPARE(j.edtSeparador->text(), QStringLiteral(";"));
    QVERIFY(j.rdNomerConst->isChecked());
    // The name field follows the radio button: enabled while constraints are named, disabled when
    // rdNAONomerConst is chosen, as ddl_applyAndClose() checks.
    QVERIFY(j.edtConstraintsNome->isEnabled());
    QVERIFY(j.chkPkInDDL->isChecked() && j.chkFkInDDL->isChecked() && j.chkFkInDDL->isEnabled());
    // Loading the controls must not count as an edit. If it did, the apply button would start
    // enabled and closing an untouched window would raise the question about unapplied changes.
    QVERIFY(!j.Mudou());
    QVERIFY(!j.btnAplicar->isEnabled());
    QVERIFY(!m.Mudou());
    // The action name is passed as the failure message, so a missing action is reported by name.
    for (const char* acao : {"acNovo", "acEditar", "acExcluir", "arqImportar", "arqExportar", "acFechar"})
        QVERIFY2(j.Acao(QString::fromLatin1(acao)), acao);
    QCOMPARE(j.Acao(QStringLiteral("arqImportar"))->text(), QStringLiteral("&Importar"));
}

void TesteTemplFisico::new_duplicatesPerGroup() {
    TModelo m;
    MonteTemplate(m);
    TqxFmTmplFisico j(m);
    qxtest::TRoteiro roteiro;
    QString caption;
    // Starts as true so that the later check for false proves the step really ran and wrote it.
    bool pagCampo = true;

    // A type already in "TIPOS" is refused; nothing is added and the model is untouched.
    roteiro.Dialogo(QStringLiteral("TQxFmEdtTemplFisico"), Preencha("INTEGER", "BIGINT", &caption, &pagCampo))
        .Caixa(QStringLiteral("Erro ao cadastrar [Tipos (domínios)]"),
               QStringLiteral("Já há um \"item\" cadastrado com este nome!"), TBotao::OK);
    // No page is chosen first: the new entry goes to the types group because that page is current
    // when the window opens.
    j.Acao(QStringLiteral("acNovo"))->trigger();
    QCOMPARE(caption, QStringLiteral("Editor [Tipos (domínios)]"));
    QVERIFY(!pagCampo);
    QCOMPARE(int(roteiro.Vistos().last().Icone), int(TIconeCaixa::Erro));
    QCOMPARE(Linhas(j.Lista(kTipos)).size(), 2);
    // Still the six entries of MonteTemplate, the hidden "OUTRO" one included, so a refused entry
    // was not stored out of sight either.
    QCOMPARE(m.Template()->Count(), 6);
    QVERIFY(!m.Mudou());

    // Letter case makes another name; another group may hold the same name.
    roteiro.Dialogo(QStringLiteral("TQxFmEdtTemplFisico"), Preencha("integer", "INT"));
    // The comparison of names is case-sensitive: "integer" is accepted beside "INTEGER" within the
    // same group.
    j.Acao(QStringLiteral("acNovo"))->trigger();
    QCOMPARE(Linhas(j.Lista(kTipos)).last(), QStringLiteral("integer=INT"));
    QVERIFY(m.Mudou());
    j.Paginas->setCurrentIndex(kCCampos);
    roteiro.Dialogo(QStringLiteral("TQxFmEdtTemplFisico"), Preencha("INTEGER", "CHECK (*$nome_campo > 0)"));
    j.Acao(QStringLiteral("acNovo"))->trigger();
    // The lookup takes name and group together. "INTEGER" now exists in two groups, and this must
    // return the one just added, not the type with translation "INT4".
    QCOMPARE(m.Template()->FindCampo(QStringLiteral("INTEGER"), qx::GRUPO_COMPLEMENTO_CAMPOS)->Campo2(),
             QStringLiteral("CHECK (*$nome_campo > 0)"));
    // Here the name repeats inside its own group and is refused. Only the start of the message is
    // given, as its full wording was checked with the first refusal.
    roteiro.Dialogo(QStringLiteral("TQxFmEdtTemplFisico"), Preencha("NN", "x"))
        .Caixa(QStringLiteral("Erro ao cadastrar [Complementos de Campos]"), QStringLiteral("Já há um"),
               TBotao::OK);
    j.Acao(QStringLiteral("acNovo"))->trigger();

    // Field names: the name page, no translation.
    j.Paginas->setCurrentIndex(kCampos);
    // The same output variables are reused: pagCampo is false from the first dialog and must turn
    // true for the field-name page.
    roteiro.Dialogo(QStringLiteral("TQxFmEdtTemplFisico"), Preencha("nome", "", &caption, &pagCampo));
    j.Acao(QStringLiteral("acNovo"))->trigger();
    QCOMPARE(caption, QStringLiteral("Editor [Campos]"));
    QVERIFY(pagCampo);
    QCOMPARE(m.Template()->FindCampo(QStringLiteral("nome"), qx::GRUPO_CAMPOS)->Campo2(), QString());
    roteiro.Dialogo(QStringLiteral("TQxFmEdtTemplFisico"), Preencha("codigo", ""))
        .Caixa(QStringLiteral("Erro ao cadastrar [Campos]"), QStringLiteral("Já há um"), TBotao::OK);
    j.Acao(QStringLiteral("acNovo"))->trigger();

    // An empty name or Cancelar adds nothing.
    const int antes = m.Template()->Count();
    // Two dialogs are queued for the two triggers below, the first accepted with no name and the
    // second filled in but rejected. Neither raises a box, so none is queued.
    roteiro.Dialogo(QStringLiteral("TQxFmEdtTemplFisico"), Preencha("", ""))
        .Dialogo(QStringLiteral("TQxFmEdtTemplFisico"),
                 Preencha("outro", "", nullptr, nullptr, QDialog::Rejected));
    j.Acao(QStringLiteral("acNovo"))->trigger();
    j.Acao(QStringLiteral("acNovo"))->trigger();
    QCOMPARE(m.Template()->Count(), antes);
    // Comparing the rows as well as the count shows that list and template stay in step after the
    // dropped entries.
    QCOMPARE(Linhas(j.Lista(kCampos)), (QStringList{QStringLiteral("codigo"), QStringLiteral("nome")}));
}

void TesteTemplFisico::edit() {
    TModelo m;
    MonteTemplate(m);
    TqxFmTmplFisico j(m);
    // The helper has a script of its own that ends with the call, so it runs before this test
    // creates its script.
    SemSelecaoAvisa(j, "acEditar", QStringLiteral("Edição"));
    qxtest::TRoteiro roteiro;

    // The dialog shows the entry; a name held by another entry of the group is refused.
    QString nomeVisto;
    // Row 1 is "TEXTO"; the name typed in the dialog, "INTEGER", belongs to row 0.
    Selecione(j, kTipos, 1);
    roteiro
        .Dialogo(QStringLiteral("TQxFmEdtTemplFisico"),
                 [&](QDialog& d) {
                     // Written out instead of using Preencha because it has to read what the
                     // dialog shows before changing it. Only the name is replaced.
                     auto& e = static_cast<TQxFmEdtTemplFisico&>(d);
                     nomeVisto = e.Nome() + '=' + e.Traducao();
                     e.SetNome(QStringLiteral("INTEGER"));
                     return int(QDialog::Accepted);
                 })
        .Caixa(QStringLiteral("Erro ao editar [Tipos (domínios)]"),
               QStringLiteral("Já existe um outro \"item\" cadastrado com este nome!"), TBotao::OK);
    j.Acao(QStringLiteral("acEditar"))->trigger();
    QCOMPARE(nomeVisto, QStringLiteral("TEXTO=TEXT"));
    QCOMPARE(int(roteiro.Vistos().last().Icone), int(TIconeCaixa::Erro));
    // Index 2 is "TEXTO" in the order of MonteTemplate. The refusal must leave both the entry and
    // the changed flag as they were.
    QCOMPARE(m.Template()->getItem(2)->Campo1(), QStringLiteral("TEXTO"));
    QVERIFY(!m.Mudou());

    // Its own name is accepted; the row and the entry follow.
    roteiro.Dialogo(QStringLiteral("TQxFmEdtTemplFisico"), Preencha("TEXTO", "VARCHAR"));
    // No new selection is made: the row stays selected after the refused edit. The entry must also
    // be left out of its own duplicate check, or keeping the name while changing the translation
    // would be impossible.
    j.Acao(QStringLiteral("acEditar"))->trigger();
    QCOMPARE(Linhas(j.Lista(kTipos)).at(1), QStringLiteral("TEXTO=VARCHAR"));
    QCOMPARE(m.Template()->getItem(2)->Campo2(), QStringLiteral("VARCHAR"));
    QVERIFY(m.Mudou());
    // A double click edits too; renaming to a free name.
    roteiro.Dialogo(QStringLiteral("TQxFmEdtTemplFisico"), Preencha("MEMO", "TEXT"));
    // Emits the list's signal directly, so the test covers the connection to the edit command
    // without depending on mouse positions.
    emit j.Lista(kTipos)->itemDoubleClicked(j.Lista(kTipos)->topLevelItem(1), 0);
    QCOMPARE(Linhas(j.Lista(kTipos)).at(1), QStringLiteral("MEMO=TEXT"));
    // Compares pointers: the renamed entry must be the same object at the same index, edited in
    // place and not removed and added again.
    QCOMPARE(m.Template()->FindCampo(QStringLiteral("MEMO"), qx::GRUPO_TIPOS), m.Template()->getItem(2));
    // The same name on another page is another group's business.
    Selecione(j, kCCampos, 0);
    roteiro.Dialogo(QStringLiteral("TQxFmEdtTemplFisico"), Preencha("INTEGER", "NOT NULL"));
    j.Acao(QStringLiteral("acEditar"))->trigger();
    QCOMPARE(Linhas(j.Lista(kCCampos)), QStringList{QStringLiteral("INTEGER=NOT NULL")});
    // Field names keep their empty translation.
    Selecione(j, kCampos, 0);
    // A translation is supplied on purpose; for a field name it must be dropped, which leaves
    // "CAMPOS:id=" with nothing after the sign.
    roteiro.Dialogo(QStringLiteral("TQxFmEdtTemplFisico"), Preencha("id", "ignorado"));
    j.Acao(QStringLiteral("acEditar"))->trigger();
    QCOMPARE(Entradas(*m.Template()).at(0), QStringLiteral("CAMPOS:id="));
}

void TesteTemplFisico::deleteEntry() {
    TModelo m;
    MonteTemplate(m);
    TqxFmTmplFisico j(m);
    SemSelecaoAvisa(j, "acExcluir", QStringLiteral("Exclusão"));
    qxtest::TRoteiro roteiro;

    Selecione(j, kTipos, 0);
    roteiro.Caixa(QStringLiteral("Tipos (domínios)"),
                  QStringLiteral("Confirma a exclusão do item selecionado?"), TBotao::Nao);
    j.Acao(QStringLiteral("acExcluir"))->trigger();
    const qxtest::TVisto pergunta = roteiro.Vistos().last();
    QCOMPARE(pergunta.Botoes, TBotao::Sim | TBotao::Nao);
    // Não is the default button, so pressing Enter by reflex does not delete the entry.
    QCOMPARE(int(pergunta.Padrao), int(TBotao::Nao));
    QCOMPARE(m.Template()->Count(), 6);
    QVERIFY(!m.Mudou());

    // The row is still selected after the answer Não, so the command can be repeated at once. The
    // question's wording was already given above, so no text is given here.
    roteiro.Caixa(QStringLiteral("Tipos (domínios)"), QString(), TBotao::Sim);
    j.Acao(QStringLiteral("acExcluir"))->trigger();
    QCOMPARE(Linhas(j.Lista(kTipos)), QStringList{QStringLiteral("TEXTO=TEXT")});
    // Checked in the template as well as in the list, since removing only the row would leave the
    // entry in the model.
    QCOMPARE(m.Template()->FindCampo(QStringLiteral("INTEGER"), qx::GRUPO_TIPOS), nullptr);
    QCOMPARE(m.Template()->Count(), 5);
    QVERIFY(m.Mudou());

    // Deletes the only row of its page, so the list has to cope with becoming empty.
    Selecione(j, kCTab, 0);
    roteiro.Caixa(QStringLiteral("Complementos de Tabelas"), QString(), TBotao::Sim);
    j.Acao(QStringLiteral("acExcluir"))->trigger();
    QVERIFY(Linhas(j.Lista(kCTab)).isEmpty());
}

// The three windows share one model, so the order of the blocks matters: the first must leave the
// separator at ";", the second stores "GO", and the third starts from that value.
void TesteTemplFisico::ddl_applyAndClose() {
    TModelo m;
    MonteTemplate(m);
    {
        // Only the separator changed: closing offers to keep it; Não discards it.
        TqxFmTmplFisico j(m);
        j.edtSeparador->setText(QStringLiteral("GO"));
        QVERIFY(j.Mudou());
        QVERIFY(j.btnAplicar->isEnabled());
        qxtest::TRoteiro roteiro;
        roteiro.Caixa(QStringLiteral("DDL não aplicada"),
                      QStringLiteral("Houveram mudanças na aba DDL. Deseja manter as mudanças?"),
                      TBotao::Nao);
        // Closes through the button, while the next block closes through the menu action; both
        // ways must ask about pending changes.
        j.findChild<QPushButton*>(QStringLiteral("Fechar"))->click();
        QCOMPARE(m.Template()->ddlSeparador(), QStringLiteral(";"));
        QVERIFY(!m.Mudou());
    }
    {
        // Sim applies them on the way out (here from the menu's "Fechar").
        TqxFmTmplFisico j(m);
        j.edtSeparador->setText(QStringLiteral("GO"));
        qxtest::TRoteiro roteiro;
        roteiro.Caixa(QStringLiteral("DDL não aplicada"), QString(), TBotao::Sim);
        j.Acao(QStringLiteral("acFechar"))->trigger();
        QCOMPARE(m.Template()->ddlSeparador(), QStringLiteral("GO"));
        QVERIFY(m.Mudou());
    }
    // The second block stored a change. The flag is cleared so that the third can show that
    // editing the controls alone does not touch the model.
    m.SetMudou(false);
    {
        // "Efetivar alterações" copies every control into the settings and is off again.
        TqxFmTmplFisico j(m);
        j.edtDDLTabela_A->setText(QStringLiteral("CREATE TABLE IF NOT EXISTS *$nome_tabela"));
        j.edtDDLTabela_B->setText(QStringLiteral("("));
        j.edtDDLTabela_Compl->setText(QStringLiteral("CHECK(*$compl_tabela)"));
        j.edtDDLTabela_C->setText(QStringLiteral(");"));
        j.edtDDLCampo->setText(QStringLiteral("*$nome_campo *$tipo_campo"));
        j.rdNomerConst->setChecked(true);
        // Choosing to name constraints must enable the name field at once, before anything is
        // applied.
        QVERIFY(j.edtConstraintsNome->isEnabled());
        j.edtConstraintsNome->setText(QStringLiteral("c_*$num_seq"));
        // An empty separator is a valid setting and has to replace the stored "GO", not be taken
        // as nothing to store.
        j.edtSeparador->setText(QString());
        j.chkFkInDDL->setChecked(false);
        // Until the button is clicked the edits live only in the controls.
        QVERIFY(!m.Mudou());
        j.btnAplicar->click();
        QVERIFY(!j.Mudou());
        QVERIFY(!j.btnAplicar->isEnabled());
        QVERIFY(m.Mudou());
        const TMngTemplate& t = *m.Template();
        QCOMPARE(t.ddlCTab_A(), QStringLiteral("CREATE TABLE IF NOT EXISTS *$nome_tabela"));
        QCOMPARE(t.ddlCTab_B(), QStringLiteral("("));
        QCOMPARE(t.ddlCTab_Compl(), QStringLiteral("CHECK(*$compl_tabela)"));
        QCOMPARE(t.ddlCTab_C(), QStringLiteral(");"));
        QCOMPARE(t.ddlCCamp(), QStringLiteral("*$nome_campo *$tipo_campo"));
        QCOMPARE(t.ddlCConst_Nome(), QStringLiteral("c_*$num_seq"));
        QCOMPARE(t.ddlSeparador(), QString());
        QVERIFY(t.ddlConst_Nomear());
        // This option was not touched and must come through the copy still on, while the
        // foreign-key option cleared above is stored as off.
        QVERIFY(t.ddlPk_inTab());
        QVERIFY(!t.ddlFk_inTab());
        // Closing now asks nothing.
        qxtest::TRoteiro roteiro;
        // The script has no steps queued, so there is no answer ready for a question. The window
        // object outlives reject(), which is why its controls can still be used below.
        j.reject();
        j.rdNAONomerConst->setChecked(true);
        QVERIFY(!j.edtConstraintsNome->isEnabled());
    }
}

void TesteTemplFisico::ddl_primaryKeyTurnsForeignOff() {
    TModelo m;
    MonteTemplate(m);
    // Both are set before the window is built. The foreign-key setting is stored as on, so finding
    // it off at the end proves that applying wrote it.
    m.Template()->SetddlPk_inTab(false);
    m.Template()->SetddlFk_inTab(true);
    TqxFmTmplFisico j(m);
    // Loaded as stored, the foreign-key option disabled under a cleared primary-key option.
    QVERIFY(!j.chkPkInDDL->isChecked());
    QVERIFY(!j.chkFkInDDL->isEnabled());
    j.chkPkInDDL->setChecked(true);
    QVERIFY(j.chkFkInDDL->isEnabled());
    j.chkFkInDDL->setChecked(true);
    // Clearing the primary-key option both unchecks and disables the foreign-key one.
    j.chkPkInDDL->setChecked(false);
    QVERIFY(!j.chkFkInDDL->isChecked());
    QVERIFY(!j.chkFkInDDL->isEnabled());
    // Checking it again only enables the foreign-key option; its former tick is not restored and
    // the user has to set it anew.
    j.chkPkInDDL->setChecked(true);
    QVERIFY(j.chkFkInDDL->isEnabled());
    QVERIFY(!j.chkFkInDDL->isChecked());
    j.chkPkInDDL->setChecked(false);
    j.btnAplicar->click();
    QVERIFY(!m.Template()->ddlPk_inTab());
    QVERIFY(!m.Template()->ddlFk_inTab());
}

void TesteTemplFisico::import_replacesAndExportIsIdentical() {
    QTemporaryDir pasta;
    TModelo m;
    MonteTemplate(m);
    TqxFmTmplFisico j(m);
    // Only the starting folder handed to the open dialog matters, so the path does not need to
    // exist: the script supplies the chosen file.
    j.PastaDeTemplates = QStringLiteral("/templates/distribuidos");
    const QString postgres = qxtest::TemplateDistribuido(QStringLiteral("postgresql.xml"));
    qxtest::TRoteiro roteiro;
    // Answering Não changes nothing.
    roteiro.Abrir(postgres).Caixa(QStringLiteral("Importar template de conversão"),
                                  QStringLiteral("Confirma a substituição dos dados atuais pelos contidos no "
                                                 "arquivo selecionado?"),
                                  TBotao::Nao);
    j.Acao(QStringLiteral("arqImportar"))->trigger();
    // Entry 0 is the file dialog, whose recorded text is its starting folder; the confirmation box
    // comes after it.
    QCOMPARE(roteiro.Vistos().at(0).Texto, QStringLiteral("/templates/distribuidos"));
    QCOMPARE(roteiro.UltimosFiltros(), QStringList{QStringLiteral("Arquivo XML (*.xml)")});
    QCOMPARE(m.Template()->Count(), 6);
    QVERIFY(!m.Mudou());

    roteiro.Abrir(postgres).Caixa(QStringLiteral("Importar template de conversão"), QString(), TBotao::Sim);
    j.Acao(QStringLiteral("arqImportar"))->trigger();
    QVERIFY(m.Mudou());
    QCOMPARE(m.Template()->Arq(), postgres);
    QVERIFY(m.Template()->FindCampo(QStringLiteral("Moeda"), qx::GRUPO_TIPOS));
    QVERIFY(Linhas(j.Lista(kTipos)).contains(QStringLiteral("Moeda=NUMERIC(15,2)")));
    // The earlier "codigo" is gone, which shows that an import replaces the entries and does not
    // merge with them.
    QCOMPARE(Linhas(j.Lista(kCampos)), QStringList());
    QCOMPARE(j.edtSeparador->text(), m.Template()->ddlSeparador());
    // The DDL page is reloaded from the imported settings, so nothing on it is left pending.
    QVERIFY(!j.btnAplicar->isEnabled());

    // Exported as read: the shipped file comes back byte for byte; the dialog starts on it.
    const QString exportado = pasta.filePath(QStringLiteral("meu"));
    // The name is given without an extension; ".xml" is added on export, and Arq() then holds the
    // completed path.
    roteiro.Salvar(exportado);
    j.Acao(QStringLiteral("arqExportar"))->trigger();
    QCOMPARE(roteiro.Vistos().last().Texto,
             QFileInfo(postgres).absolutePath() + QStringLiteral("|postgresql.xml"));
    QCOMPARE(qxtest::LeiaBytes(exportado + QStringLiteral(".xml")), qxtest::LeiaBytes(postgres));
    QCOMPARE(m.Template()->Arq(), exportado + QStringLiteral(".xml"));

    // Round trip of an edited template.
    roteiro.Dialogo(QStringLiteral("TQxFmEdtTemplFisico"),
                    Preencha("Data e hora", "TIMESTAMP WITH TIME ZONE"));
    // The page is chosen after the dialog step is queued but before the command runs. That is
    // early enough, because the step is used only when the dialog opens.
    j.Paginas->setCurrentIndex(kTipos);
    j.Acao(QStringLiteral("acNovo"))->trigger();
    const QString a = pasta.filePath(QStringLiteral("a.xml"));
    const QString b = pasta.filePath(QStringLiteral("b.xml"));
    // These steps serve the next three commands in turn: export to a, import a with its
    // confirmation, and export to b.
    roteiro.Salvar(a)
        .Abrir(a)
        .Caixa(QStringLiteral("Importar template de conversão"), QString(), TBotao::Sim)
        .Salvar(b);
    j.Acao(QStringLiteral("arqExportar"))->trigger();
    QStringList antes = Entradas(*m.Template());
    j.Acao(QStringLiteral("arqImportar"))->trigger();
    // The file holds the entries group by group.
    QStringList depois = Entradas(*m.Template());
    // Sorted because only the order may differ: "Data e hora" was added at the end, while the
    // import reads one group after another.
    antes.sort();
    depois.sort();
    QCOMPARE(depois, antes);
    j.Acao(QStringLiteral("arqExportar"))->trigger();
    // Exporting, importing and exporting again must give the same bytes, so nothing is lost or
    // reordered on the second pass.
    QCOMPARE(qxtest::LeiaBytes(b), qxtest::LeiaBytes(a));
    // Makes sure the edited entry really reached the file; without this, two exports that both
    // dropped it would still compare equal.
    QVERIFY(qxtest::LeiaBytes(a).contains("TIMESTAMP WITH TIME ZONE"));
}

// Each row gives a file and a fragment the error must mention. Rows with no fragment rely on the
// check that some reason follows the fixed start of the message.
void TesteTemplFisico::import_badFileChangesNothing_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("mal formado") << qxtest::Dado("template/malformado.xml") << QString();
    QTest::newRow("sem Campo2") << qxtest::Dado("template/sem_campo2.xml") << QStringLiteral("Campo2");
    QTest::newRow("raiz errada") << qxtest::Dado("template/raiz_errada.xml") << QStringLiteral("TEMPLATE");
    QTest::newRow("inexistente") << qxtest::Dado("template/nao_existe.xml") << QString();
    // The leading "@" marks the value as XML content and not a path; the test writes it to a
    // temporary file. The expected reason names both the group and the repeated entry.
    QTest::newRow("repetido num grupo")
        << QStringLiteral("@<TIPOS><ITEM><Campo1>INT</Campo1><Campo2>A</Campo2></ITEM>"
                          "<ITEM><Campo1>INT</Campo1><Campo2>B</Campo2></ITEM></TIPOS>")
        << QStringLiteral("Já há um \"item\" cadastrado com este nome! (TIPOS: \"INT\")");
}

void TesteTemplFisico::import_badFileChangesNothing() {
    QFETCH(QString, arquivo);
    QFETCH(QString, motivo);
    QTemporaryDir pasta;
    // Drops the "@" and wraps the rest in a TEMPLATE root with an empty CAMPOS group. The bytes
    // are written as Latin-1 to match the encoding declared in the XML header.
    if (arquivo.startsWith(QLatin1Char('@'))) {
        const QString conteudo =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<TEMPLATE>") + arquivo.mid(1) +
            QStringLiteral("<CAMPOS/></TEMPLATE>\n");
        arquivo = pasta.filePath(QStringLiteral("t.xml"));
        // Its scope ends with this block, so the file is flushed and closed before the import
        // opens it.
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo.toLatin1());
    }
    TModelo m;
    MonteTemplate(m);
    TqxFmTmplFisico j(m);
    const QStringList antes = Entradas(*m.Template());
    const QStringList linhasAntes = Linhas(j.Lista(kTipos));
    // Leaves an edit pending before the import. A window that refreshed its DDL page before the
    // file was known to be good would lose this "GO".
    j.edtSeparador->setText(QStringLiteral("GO"));
    qxtest::TRoteiro roteiro;
    // The confirmation comes before the file is read, so even a missing file is first confirmed
    // and then reported.
    roteiro.Abrir(arquivo)
        .Caixa(QStringLiteral("Importar template de conversão"), QString(), TBotao::Sim)
        .Caixa(QStringLiteral("Falha na importação da template"),
               QStringLiteral("Erro ao abrir teplate. Erro: "), TBotao::OK);
    j.Acao(QStringLiteral("arqImportar"))->trigger();
    const qxtest::TVisto& caixa = roteiro.Vistos().last();
    QCOMPARE(int(caixa.Icone), int(TIconeCaixa::Erro));
    // The actual message is passed along, so a failing row shows what was said.
    QVERIFY2(caixa.Texto.contains(motivo), qPrintable(caixa.Texto));
    QVERIFY(caixa.Texto.size() > QStringLiteral("Erro ao abrir teplate. Erro: ").size());
    // The model's template, the lists and the DDL page's pending edit are as they were.
    QCOMPARE(Entradas(*m.Template()), antes);
    QCOMPARE(m.Template()->ddlSeparador(), QStringLiteral(";"));
    // Still empty: a failed import must not record the file as the template's source.
    QCOMPARE(m.Template()->Arq(), QString());
    QCOMPARE(Linhas(j.Lista(kTipos)), linhasAntes);
    QCOMPARE(j.edtSeparador->text(), QStringLiteral("GO"));
    QVERIFY(!m.Mudou());
}

void TesteTemplFisico::export_writeFailure() {
    QTemporaryDir pasta;
    TModelo m;
    MonteTemplate(m);
    TqxFmTmplFisico j(m);
    // Creates an ordinary file named "arquivo". The target below uses that name as a folder, so
    // the write has to fail, whatever the user's permissions.
    QFile arquivo(pasta.filePath(QStringLiteral("arquivo")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    const QString alvo = pasta.filePath(QStringLiteral("arquivo/t.xml"));
    qxtest::TRoteiro roteiro;
    roteiro.Salvar(alvo).Caixa(QStringLiteral("Falha na exportação da template"),
                               QStringLiteral("Erro ao gravar o arquivo XML"), TBotao::OK);
    j.Acao(QStringLiteral("arqExportar"))->trigger();
    QCOMPARE(roteiro.Vistos().last().Texto, QStringLiteral("Erro ao gravar o arquivo XML"));
    QCOMPARE(int(roteiro.Vistos().last().Icone), int(TIconeCaixa::Erro));
    QVERIFY(!QFile::exists(alvo));
    // Arq() may change only after a successful write; otherwise it would name a file that does not
    // exist.
    QCOMPARE(m.Template()->Arq(), QString());
    // The only box after the save dialog was the failure: nothing else was announced and nothing else came.
    QCOMPARE(roteiro.Vistos().size(), 2);
    // Cancelled: nothing written, nothing said.
    roteiro.Salvar(QString());
    j.Acao(QStringLiteral("arqExportar"))->trigger();
    // Three in all: the two from the failed export plus the cancelled save dialog, with no box
    // after it.
    QCOMPARE(roteiro.Vistos().size(), 3);
}

void TesteTemplFisico::shippedTemplates() {
    // Beside the program first, then an installation's data folder; nothing when neither has templates.
    QTemporaryDir raiz;
    QDir r(raiz.path());
    // Builds the layout of an installation, with the data folder two levels over from the program:
    // usr/bin beside usr/share/quadrix/templates.
    QVERIFY(r.mkpath(QStringLiteral("usr/bin")) && r.mkpath(QStringLiteral("usr/share/quadrix/templates")));
    // The data folder exists but is still empty, and an empty folder does not count as found.
    QCOMPARE(qx::PastaDosTemplatesDistribuidos(r.filePath(QStringLiteral("usr/bin"))), QString());
    QFile::copy(qxtest::TemplateDistribuido(QStringLiteral("sqlite.xml")),
                r.filePath(QStringLiteral("usr/share/quadrix/templates/sqlite.xml")));
    // The result is compared in canonical form, so a temporary folder reached through a symbolic
    // link does not make equal places look different.
    QCOMPARE(qx::PastaDosTemplatesDistribuidos(r.filePath(QStringLiteral("usr/bin"))),
             QDir(r.filePath(QStringLiteral("usr/share/quadrix/templates"))).canonicalPath());
    // An empty folder beside the program must not hide the filled one in the data folder; it takes
    // precedence only once it holds a template, as the next copy shows.
    QVERIFY(r.mkpath(QStringLiteral("usr/bin/templates")));
    QCOMPARE(qx::PastaDosTemplatesDistribuidos(r.filePath(QStringLiteral("usr/bin"))),
             QDir(r.filePath(QStringLiteral("usr/share/quadrix/templates"))).canonicalPath());
    QFile::copy(qxtest::TemplateDistribuido(QStringLiteral("sqlite.xml")),
                r.filePath(QStringLiteral("usr/bin/templates/sqlite.xml")));
    QCOMPARE(qx::PastaDosTemplatesDistribuidos(r.filePath(QStringLiteral("usr/bin"))),
             QDir(r.filePath(QStringLiteral("usr/bin/templates"))).canonicalPath());

    // The build tree puts them beside the program.
    const QString noBuild = qx::PastaDosTemplatesDistribuidos(QStringLiteral(QX_PASTA_DO_PROGRAMA));
    QVERIFY(!noBuild.isEmpty());
    // Compared byte by byte with the source file, so an outdated copy in the build tree is noticed
    // and not just a missing one.
    QCOMPARE(qxtest::LeiaBytes(noBuild + QStringLiteral("/postgresql.xml")),
             qxtest::LeiaBytes(qxtest::TemplateDistribuido(QStringLiteral("postgresql.xml"))));
    QVERIFY(QFile::exists(noBuild + QStringLiteral("/sqlite.xml")));

    // An installation finds them from its bin folder.
    QTemporaryDir prefixo;
    QProcess cmake;
    // Installs into a temporary prefix, leaving the system untouched. The program's folder is
    // passed to cmake --install, so it has to be the root of a configured and finished build.
    cmake.start(QStringLiteral(QX_CMAKE), {QStringLiteral("--install"), QStringLiteral(QX_PASTA_DO_PROGRAMA),
                                           QStringLiteral("--prefix"), prefixo.path()});
    // The limit is in milliseconds, two minutes here. The call also returns false when cmake could
    // not be started.
    QVERIFY(cmake.waitForFinished(120000));
    // On failure the error output of cmake becomes the message, which is what tells an install
    // problem from a lookup problem.
    QVERIFY2(cmake.exitCode() == 0, cmake.readAllStandardError().constData());
    QVERIFY(QFile::exists(prefixo.filePath(QStringLiteral("bin/quadrix"))));
    // Only the bin folder is passed, so the templates must be found relative to it and the
    // installation works under any prefix.
    const QString instalada = qx::PastaDosTemplatesDistribuidos(prefixo.filePath(QStringLiteral("bin")));
    QCOMPARE(instalada, QDir(prefixo.filePath(QStringLiteral("share/quadrix/templates"))).canonicalPath());
    QVERIFY(QFile::exists(instalada + QStringLiteral("/postgresql.xml")));
}

QX_TEST_MAIN_UI(TesteTemplFisico)
#include "test_templfisico.moc"
