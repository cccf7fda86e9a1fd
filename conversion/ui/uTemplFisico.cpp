/*
 * Edits a model's conversion template: four lists of entries, and a DDL page of statement parts
 * and constraint options. Entry changes go straight into the template, while DDL changes wait in
 * the controls until ddlAplicar copies them over, with FMudou telling that some are pending.
 * CarregueTemplate fills every list and control from the template, under FCarregando so that its
 * own writes do not count as edits. List rows carry raw pointers to template entries, so rows and
 * entries have to be changed together. NotifiqueModelo marks the model as changed after each
 * template change.
 */
#include "conversion/ui/uTemplFisico.h"

#include "conversion/uTemplate.h"
#include "conversion/uTemplatesDistribuidos.h"
#include "conversion/ui/FmFisico.h"
#include "conversion/ui/ShowFisico.h"
#include "conversion/ui/uEdtTemplFisico.h"
#include "model/mer.h"
#include "shell/ui/uPlataforma.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Describes one entry page. `Grupo` is a reference, so the table holds no copy of the group's
// name, and the string it is bound to must outlive the table.
struct TPaginaDeEntradas {
    const char* Caption; // UTF-8
    const char* Lista;
    const QString& Grupo;
    const char* Coluna1; // UTF-8
    const char* Coluna2; // UTF-8; null for one column
    const char* Nota;    // UTF-8; null for none
};

// The position in this table is at once the tab index, the index into FListas and the `pagina`
// argument of the methods below. Moving a row also moves the field page, which the code recognizes
// by index 0.
const TPaginaDeEntradas kPaginas[4] = {
    {"Campos", "lvCampos", qx::GRUPO_CAMPOS, "CAMPOS", nullptr, nullptr},
    {"Tipos (domínios)", "lvTipos", qx::GRUPO_TIPOS, "Tipo (abstrato)", "Tipo (DDL) - Tradução", nullptr},
    {"Complementos de Campos", "lvCCampos", qx::GRUPO_COMPLEMENTO_CAMPOS, "Complemento",
     "Constraint (DDL) - Tradução",
     "Nota: use *$nome_campo e/ou *$nome_tabela como curingas para o nome do campo e/ou da tabela."},
    {"Complementos de Tabelas", "lvCTab", qx::GRUPO_COMPLEMENTO_TABELAS, "Complemento",
     "Constraint (DDL) - Tradução", "Nota: use *$nome_tabela como curinga para o nome da tabela."},
};

constexpr int kPaginaTipos = 1;
// The first tab after the entry pages, so a tab index below it is also a valid index into kPaginas
// and FListas.
constexpr int kPaginaDDL = 4;
// The item data role under which a row keeps the pointer to its template entry.
constexpr int kPapelEntrada = Qt::UserRole + 1;

// The captions hold accented letters, so the bytes have to be decoded as UTF-8.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString Caption(int pagina) {
    return U(kPaginas[pagina].Caption);
}

// The lists allow a single selection, so the first selected row is the only one.
QTreeWidgetItem* LinhaSelecionada(QTreeWidget* lista) {
    const QList<QTreeWidgetItem*> s = lista->selectedItems();
    return s.isEmpty() ? nullptr : s.first();
}

// The first name of a group given twice, as "GRUPO: nome"; empty when every name is unique in its group.
QString PrimeiroRepetido(const TMngTemplate& t) {
    // The key joins group and name, so one name may appear in two groups. A second "INT" within
    // group G makes the result G: "INT"; the comparison takes letter case into account.
    QSet<QPair<QString, QString>> vistos;
    for (int i = 0; i < t.Count(); ++i) {
        const TMngTemplateItem* e = t.getItem(i);
        const QPair<QString, QString> chave(e->Grupo(), e->Campo1());
        if (vistos.contains(chave))
            return e->Grupo() + QStringLiteral(": \"") + e->Campo1() + QLatin1Char('"');
        vistos.insert(chave);
    }
    return QString();
}

} // namespace

// Works on the template the model hands out rather than on one of its own, so closing the window
// does not take back changes made to the entries.
TqxFmTmplFisico::TqxFmTmplFisico(TModelo& modelo, QWidget* parent, TXmlDocumento* documento)
    : QDialog(parent), PastaDeTemplates(qx::PastaDosTemplatesDistribuidos()), FModeloAtivo(modelo),
      FMngTemplate(modelo.Template()) {
    setObjectName(QStringLiteral("TqxFmTmplFisico"));
    setWindowTitle(QStringLiteral("Tipos, Campos e Complementos pré-definidos"));
    resize(640, 460);
    if (documento) FMngTemplate->SetDXML(documento);

    // The three actions must exist under these object names before the pages are built, because
    // CriePaginaDeEntradas finds them through Acao. One set serves all four toolbars, and the
    // slots work out the page from the current tab.
    auto* novo = new QAction(QStringLiteral("NOVO"), this);
    novo->setObjectName(QStringLiteral("acNovo"));
    auto* editar = new QAction(QStringLiteral("EDITAR"), this);
    editar->setObjectName(QStringLiteral("acEditar"));
    auto* excluir = new QAction(QStringLiteral("EXCLUIR"), this);
    excluir->setObjectName(QStringLiteral("acExcluir"));
    connect(novo, &QAction::triggered, this, &TqxFmTmplFisico::acNovo);
    connect(editar, &QAction::triggered, this, &TqxFmTmplFisico::acEditar);
    connect(excluir, &QAction::triggered, this, &TqxFmTmplFisico::acExcluir);

    auto* menu = new QMenuBar(this);
    QMenu* arquivo = menu->addMenu(QStringLiteral("&Arquivo"));
    QAction* importar = arquivo->addAction(QStringLiteral("&Importar"));
    importar->setObjectName(QStringLiteral("arqImportar"));
    QAction* exportar = arquivo->addAction(QStringLiteral("&Exportar"));
    exportar->setObjectName(QStringLiteral("arqExportar"));
    arquivo->addSeparator();
    QAction* fecharMenu = arquivo->addAction(QStringLiteral("&Fechar"));
    fecharMenu->setObjectName(QStringLiteral("acFechar"));
    connect(importar, &QAction::triggered, this, &TqxFmTmplFisico::arqImportar);
    connect(exportar, &QAction::triggered, this, &TqxFmTmplFisico::arqExportar);
    // The menu and the button both end in the overridden reject, which asks about DDL changes not
    // yet applied.
    connect(fecharMenu, &QAction::triggered, this, &QDialog::reject);

    Paginas = new QTabWidget(this);
    Paginas->setObjectName(QStringLiteral("Paginas"));
    for (int i = 0; i < 4; ++i)
        Paginas->addTab(CriePaginaDeEntradas(i), Caption(i));
    Paginas->addTab(CriePaginaDDL(), QStringLiteral("DDL"));

    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("Fechar"));
    fechar->setAutoDefault(false);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(fechar);

    auto* coluna = new QVBoxLayout(this);
    coluna->setMenuBar(menu);
    coluna->addWidget(Paginas, 1);
    coluna->addLayout(rodape);

    // Shows the types first, and the first sub-page of the DDL page.
    Paginas->setCurrentIndex(kPaginaTipos);
    SubPaginasDDL->setCurrentIndex(0);
    // Comes last because it writes to lists and controls that the page builders have just created.
    CarregueTemplate();
}

TqxFmTmplFisico::~TqxFmTmplFisico() = default;

// Searches this dialog's children by object name; null when there is no such action.
QAction* TqxFmTmplFisico::Acao(const QString& nome) const {
    return findChild<QAction*>(nome);
}

QWidget* TqxFmTmplFisico::CriePaginaDeEntradas(int pagina) {
    const TPaginaDeEntradas& def = kPaginas[pagina];
    // Created without a parent: the tab widget takes ownership when the constructor adds the page.
    auto* pag = new QWidget;
    auto* barra = new QToolBar(pag);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addAction(Acao(QStringLiteral("acNovo")));
    barra->addAction(Acao(QStringLiteral("acEditar")));
    barra->addAction(Acao(QStringLiteral("acExcluir")));

    auto* lista = new QTreeWidget(pag);
    lista->setObjectName(QString::fromLatin1(def.Lista));
    lista->setRootIsDecorated(false);
    lista->setUniformRowHeights(true);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // The number of headings sets the number of columns, so a page without Coluna2 shows the name
    // alone.
    QStringList colunas{U(def.Coluna1)};
    if (def.Coluna2) colunas << U(def.Coluna2);
    lista->setHeaderLabels(colunas);
    lista->header()->setStretchLastSection(true);
    if (def.Coluna2) lista->setColumnWidth(0, 220);
    // The clicked row is not passed on; acEditar works on the selected row, which the double click
    // has just set.
    connect(lista, &QTreeWidget::itemDoubleClicked, this, [this] { acEditar(); });
    // The rest of the class reaches the list by page number, so this entry has to be set before
    // CarregueTemplate runs.
    FListas[pagina] = lista;

    auto* coluna = new QVBoxLayout(pag);
    coluna->addWidget(barra);
    coluna->addWidget(lista, 1);
    if (def.Nota) {
        auto* nota = new QLabel(U(def.Nota), pag);
        nota->setWordWrap(true);
        coluna->addWidget(nota);
    }
    return pag;
}

QWidget* TqxFmTmplFisico::CriePaginaDDL() {
    auto* pag = new QWidget;
    lvCuringas = new QTreeWidget(pag);
    lvCuringas->setObjectName(QStringLiteral("lvCuringas"));
    lvCuringas->setRootIsDecorated(false);
    lvCuringas->setHeaderLabels(
        {QStringLiteral("Curinga"), QStringLiteral("Usar em:"), QStringLiteral("Descrição")});
    // The wildcards are a fixed reference list: they are filled in once here, and CarregueTemplate
    // leaves them alone.
    for (const qx::TCuringa& c : qx::Curingas())
        new QTreeWidgetItem(lvCuringas, {c.Curinga, c.UsarEm, c.Descricao});
    lvCuringas->setColumnWidth(0, 110);
    lvCuringas->setColumnWidth(1, 170);

    // Creates a named edit on the page; the grid layout below then places it on its sub-page and
    // gives it that parent.
    const auto edit = [pag](const char* nome) {
        auto* e = new QLineEdit(pag);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    SubPaginasDDL = new QTabWidget(pag);
    SubPaginasDDL->setObjectName(QStringLiteral("SubPaginasDDL"));

    auto* tabelas = new QWidget;
    edtDDLTabela_A = edit("edtDDLTabela_A");
    edtDDLTabela_B = edit("edtDDLTabela_B");
    edtDDLTabela_Compl = edit("edtDDLTabela_Compl");
    edtDDLTabela_C = edit("edtDDLTabela_C");
    auto* gradeTabelas = new QGridLayout(tabelas);
    // The grid follows the order of the statement: the opening parts in row 0, a label standing
    // for the table's fields in row 1, then the complement and the closing part.
    gradeTabelas->addWidget(new QLabel(QStringLiteral("Criação de tabela: "), tabelas), 0, 0);
    gradeTabelas->addWidget(edtDDLTabela_A, 0, 1);
    gradeTabelas->addWidget(edtDDLTabela_B, 0, 2);
    gradeTabelas->addWidget(new QLabel(QStringLiteral("<<TODOS OS CAMPOS DA TABELA>>"), tabelas), 1, 1, 1, 2);
    gradeTabelas->addWidget(edtDDLTabela_Compl, 2, 1, 1, 2);
    gradeTabelas->addWidget(edtDDLTabela_C, 3, 1, 1, 2);
    gradeTabelas->setColumnStretch(1, 3);
    gradeTabelas->setColumnStretch(2, 1);
    gradeTabelas->setRowStretch(4, 1);
    SubPaginasDDL->addTab(tabelas, QStringLiteral("Tabelas"));

    // A sub-page of one labelled edit.
    const auto paginaDeUmaEdicao = [this](const QString& caption, const QString& rotulo, const char* nome) {
        // Adds its own tab, so the order of the calls is the order of the sub-pages: this is why
        // "Campos" is built before "Constraints" and "Separador" after it.
        auto* sub = new QWidget;
        auto* e = new QLineEdit(sub);
        e->setObjectName(QString::fromLatin1(nome));
        auto* grade = new QGridLayout(sub);
        grade->addWidget(new QLabel(rotulo, sub), 0, 0);
        grade->addWidget(e, 0, 1);
        grade->setRowStretch(1, 1);
        SubPaginasDDL->addTab(sub, caption);
        return e;
    };
    edtDDLCampo =
        paginaDeUmaEdicao(QStringLiteral("Campos"), QStringLiteral("Criação de campo: "), "edtDDLCampo");

    auto* constraints = new QWidget;
    chkPkInDDL =
        new QCheckBox(QStringLiteral("Criar as constraints de chave primária na DDL da tabela"), constraints);
    chkPkInDDL->setObjectName(QStringLiteral("chkPkInDDL"));
    chkFkInDDL = new QCheckBox(
        QStringLiteral("Criar as constraints de chave estrangeira na DDL da tabela (sempre que possível)"),
        constraints);
    chkFkInDDL->setObjectName(QStringLiteral("chkFkInDDL"));
    // Both radio buttons share the parent `constraints`, which makes Qt keep them mutually
    // exclusive without a button group.
    rdNomerConst = new QRadioButton(QStringLiteral("Nomear constraints"), constraints);
    rdNomerConst->setObjectName(QStringLiteral("rdNomerConst"));
    rdNAONomerConst = new QRadioButton(QStringLiteral("Não nomear"), constraints);
    rdNAONomerConst->setObjectName(QStringLiteral("rdNAONomerConst"));
    edtConstraintsNome = new QLineEdit(constraints);
    edtConstraintsNome->setObjectName(QStringLiteral("edtConstraintsNome"));
    auto* gradeConstraints = new QGridLayout(constraints);
    gradeConstraints->addWidget(chkPkInDDL, 0, 0, 1, 3);
    gradeConstraints->addWidget(chkFkInDDL, 1, 0, 1, 3);
    gradeConstraints->addWidget(rdNomerConst, 2, 0);
    gradeConstraints->addWidget(edtConstraintsNome, 2, 1);
    gradeConstraints->addWidget(new QLabel(QStringLiteral("+ \"_pk\" ou \"_fk\""), constraints), 2, 2);
    gradeConstraints->addWidget(rdNAONomerConst, 3, 0);
    gradeConstraints->setColumnStretch(1, 1);
    gradeConstraints->setRowStretch(4, 1);
    SubPaginasDDL->addTab(constraints, QStringLiteral("Constraints"));

    edtSeparador = paginaDeUmaEdicao(QStringLiteral("Separador"), QStringLiteral("Separador de instruções: "),
                                     "edtSeparador");

    btnAplicar = new QPushButton(QStringLiteral("Efetivar alterações"), pag);
    btnAplicar->setObjectName(QStringLiteral("ddlAplicar"));
    btnAplicar->setAutoDefault(false);
    connect(btnAplicar, &QPushButton::clicked, this, &TqxFmTmplFisico::ddlAplicar);

    // textChanged also fires when code calls setText, not just on typing; SetMudou therefore
    // ignores these signals while the template is being loaded.
    for (QLineEdit* e : {edtDDLTabela_A, edtDDLTabela_B, edtDDLTabela_Compl, edtDDLTabela_C, edtDDLCampo,
                         edtConstraintsNome, edtSeparador})
        connect(e, &QLineEdit::textChanged, this, [this] { SetMudou(true); });
    // A disabled check box keeps its mark, so the foreign key box is cleared as well as disabled.
    // Marking the primary key again enables it but does not bring the old mark back.
    connect(chkPkInDDL, &QCheckBox::toggled, this, [this](bool marcado) {
        // Foreign keys can only go inside a table statement that holds its primary key.
        if (!marcado) chkFkInDDL->setChecked(false);
        chkFkInDDL->setEnabled(marcado);
        SetMudou(true);
    });
    connect(chkFkInDDL, &QCheckBox::toggled, this, [this] { SetMudou(true); });
    for (QRadioButton* r : {rdNomerConst, rdNAONomerConst})
        connect(r, &QRadioButton::toggled, this, [this] {
            // A switch toggles both buttons and runs this twice; reading rdNomerConst instead of
            // the signal's own value gives the same result whichever button sent it.
            edtConstraintsNome->setEnabled(rdNomerConst->isChecked());
            SetMudou(true);
        });

    auto* coluna = new QVBoxLayout(pag);
    coluna->addWidget(lvCuringas, 1);
    coluna->addWidget(SubPaginasDDL);
    auto* aplicar = new QHBoxLayout;
    aplicar->addStretch();
    aplicar->addWidget(btnAplicar);
    coluna->addLayout(aplicar);
    return pag;
}

TMngTemplateItem* TqxFmTmplFisico::EntradaDaLinha(const QTreeWidgetItem* linha) {
    // Null for a null row and for a row without stored data, so callers can pass the result of a
    // selection straight in.
    return linha ? static_cast<TMngTemplateItem*>(linha->data(0, kPapelEntrada).value<void*>()) : nullptr;
}

QTreeWidgetItem* TqxFmTmplFisico::NovaLinha(int pagina, TMngTemplateItem* entrada) {
    // Appends the row at the end of the page's list. The second text is given on the field page
    // too, where there is no column to show it.
    auto* linha = new QTreeWidgetItem(FListas[pagina], {entrada->Campo1(), entrada->Campo2()});
    // The row only borrows the entry: deleting the row leaves the entry in the template, and the
    // pointer is good only as long as the entry lives.
    linha->setData(0, kPapelEntrada, QVariant::fromValue(static_cast<void*>(entrada)));
    return linha;
}

void TqxFmTmplFisico::SetMudou(bool v) {
    // While CarregueTemplate fills the controls their signals land here, and the values just
    // loaded must not count as the user's edits.
    if (FCarregando) return;
    FMudou = v;
    // The apply button is enabled exactly while changes are pending.
    btnAplicar->setEnabled(v);
}

// Gives -1 on the DDL page or when there is no current tab, which makes the entry actions do
// nothing.
int TqxFmTmplFisico::PaginaDeEntradas() const {
    const int i = Paginas->currentIndex();
    return i >= 0 && i < kPaginaDDL ? i : -1;
}

void TqxFmTmplFisico::CarregueTemplate() {
    FCarregando = true;
    // The old rows go first, since the pointers they hold may belong to entries an import has
    // replaced.
    for (QTreeWidget* lista : FListas)
        lista->clear();
    for (int i = 0; i < FMngTemplate->Count(); ++i) {
        TMngTemplateItem* entrada = FMngTemplate->getItem(i);
        // An entry goes to the page whose group equals its own and keeps the template's order
        // there. One whose group matches no page gets no row but stays in the template.
        for (int p = 0; p < 4; ++p)
            if (entrada->Grupo() == kPaginas[p].Grupo) NovaLinha(p, entrada);
    }
    const TMngTemplate& t = *FMngTemplate;
    edtDDLTabela_A->setText(t.ddlCTab_A());
    edtDDLTabela_B->setText(t.ddlCTab_B());
    edtDDLTabela_Compl->setText(t.ddlCTab_Compl());
    edtDDLTabela_C->setText(t.ddlCTab_C());
    edtDDLCampo->setText(t.ddlCCamp());
    edtConstraintsNome->setText(t.ddlCConst_Nome());
    edtSeparador->setText(t.ddlSeparador());
    (t.ddlConst_Nomear() ? rdNomerConst : rdNAONomerConst)->setChecked(true);
    // Set directly because toggled is emitted only on a change: if the right radio button was
    // already checked, its slot does not run.
    edtConstraintsNome->setEnabled(t.ddlConst_Nomear());
    // The primary key box comes before the foreign key box, because unmarking it clears the other.
    // In the reverse order, a foreign key value just loaded could be wiped out.
    chkPkInDDL->setChecked(t.ddlPk_inTab());
    chkFkInDDL->setChecked(t.ddlFk_inTab());
    // Needed for the same reason as the name edit above: a box that already has the loaded value
    // emits no signal.
    chkFkInDDL->setEnabled(t.ddlPk_inTab());
    FCarregando = false;
    // FCarregando has to be off by now, or SetMudou would return at once and the apply button
    // would keep its former state.
    SetMudou(false);
}

// Called only after a change has been made; the cancelled and refused paths return before it, so
// they leave the model's state alone.
void TqxFmTmplFisico::NotifiqueModelo() {
    FModeloAtivo.SetMudou(true);
}

void TqxFmTmplFisico::acNovo() {
    const int pagina = PaginaDeEntradas();
    if (pagina < 0) return;
    TQxFmEdtTemplFisico editor(this);
    editor.setWindowTitle(QStringLiteral("Editor [") + Caption(pagina) + QStringLiteral("]"));
    // Page 0 takes a field name alone, the other pages a name with its translation.
    editor.MostreCampo(pagina == 0);
    if (Plataforma().Execute(editor) != QDialog::Accepted) return;
    const QString nome = editor.Nome();
    // An accepted editor with an empty name is dropped without a message.
    if (nome.isEmpty()) return;
    const QString& grupo = kPaginas[pagina].Grupo;
    // Names need to be unique only within their group, so the test is given both the name and the
    // page's group.
    if (FMngTemplate->ExisteCampo(nome, grupo)) {
        Plataforma().Caixa(
            this, TIconeCaixa::Erro, QStringLiteral("Erro ao cadastrar [") + Caption(pagina) + ']',
            QStringLiteral("Já há um \"item\" cadastrado com este nome!"), TBotao::OK, TBotao::OK);
        return;
    }
    // The field page passes an empty translation, whatever the hidden edit holds.
    TMngTemplateItem* entrada = FMngTemplate->Add(nome, pagina == 0 ? QString() : editor.Traducao(), grupo);
    NotifiqueModelo();
    QTreeWidgetItem* linha = NovaLinha(pagina, entrada);
    // Makes the new row the selected one, so the edit and delete actions apply to it right away.
    FListas[pagina]->setCurrentItem(linha);
}

// Returns a row only if it has an entry behind it, so callers can use EntradaDaLinha on the result
// without another test. Otherwise the user is told under `titulo` and null comes back.
QTreeWidgetItem* TqxFmTmplFisico::LinhaOuAviso(int pagina, const QString& titulo) {
    QTreeWidgetItem* linha = LinhaSelecionada(FListas[pagina]);
    if (EntradaDaLinha(linha)) return linha;
    Plataforma().Caixa(this, TIconeCaixa::Aviso, titulo, QStringLiteral("Não há nenhum item selecionado"),
                       TBotao::OK, TBotao::OK);
    return nullptr;
}

void TqxFmTmplFisico::acEditar() {
    const int pagina = PaginaDeEntradas();
    if (pagina < 0) return;
    QTreeWidgetItem* linha = LinhaOuAviso(pagina, QStringLiteral("Edição"));
    if (!linha) return;
    TMngTemplateItem* entrada = EntradaDaLinha(linha);
    TQxFmEdtTemplFisico editor(this);
    editor.setWindowTitle(QStringLiteral("Editor [") + Caption(pagina) + QStringLiteral("]"));
    // Must come before SetNome, which writes to the name edit of the page shown.
    editor.MostreCampo(pagina == 0);
    editor.SetNome(entrada->Campo1());
    editor.SetTraducao(entrada->Campo2());
    if (Plataforma().Execute(editor) != QDialog::Accepted) return;
    const QString nome = editor.Nome();
    if (nome.isEmpty()) return;
    const QString& grupo = kPaginas[pagina].Grupo;
    // An unchanged name skips the test, since the entry would find itself and be refused when just
    // its translation is edited.
    if (nome != entrada->Campo1() && FMngTemplate->ExisteCampo(nome, grupo)) {
        Plataforma().Caixa(
            this, TIconeCaixa::Erro, QStringLiteral("Erro ao editar [") + Caption(pagina) + ']',
            QStringLiteral("Já existe um outro \"item\" cadastrado com este nome!"), TBotao::OK, TBotao::OK);
        return;
    }
    entrada->SetCampo1(nome);
    // On the field page Campo2 is left as it was instead of being rewritten from an edit the user
    // could not see.
    if (pagina != 0) entrada->SetCampo2(editor.Traducao());
    NotifiqueModelo();
    // The texts are read back from the entry, so the row shows what the entry now holds.
    linha->setText(0, entrada->Campo1());
    linha->setText(1, entrada->Campo2());
}

void TqxFmTmplFisico::acExcluir() {
    const int pagina = PaginaDeEntradas();
    if (pagina < 0) return;
    QTreeWidgetItem* linha = LinhaOuAviso(pagina, QStringLiteral("Exclusão"));
    if (!linha) return;
    // Taken before the row is deleted, because the row is where the pointer is kept.
    TMngTemplateItem* entrada = EntradaDaLinha(linha);
    // "No" is the default answer, so a hasty Enter deletes nothing.
    if (!PergunteSimNao(this, Caption(pagina), QStringLiteral("Confirma a exclusão do item selecionado?"),
                        TBotao::Nao))
        return;
    // The row goes before the entry, so that no row is left pointing to an entry already removed
    // from the template.
    delete linha;
    FMngTemplate->Remova(entrada);
    NotifiqueModelo();
}

// Copies every DDL control to the template, edited or not, then marks the model as changed and
// clears the pending state. Called by the apply button and by reject.
void TqxFmTmplFisico::ddlAplicar() {
    TMngTemplate& t = *FMngTemplate;
    t.SetddlCTab_A(edtDDLTabela_A->text());
    t.SetddlCTab_B(edtDDLTabela_B->text());
    t.SetddlCTab_Compl(edtDDLTabela_Compl->text());
    t.SetddlCTab_C(edtDDLTabela_C->text());
    t.SetddlCCamp(edtDDLCampo->text());
    t.SetddlCConst_Nome(edtConstraintsNome->text());
    t.SetddlSeparador(edtSeparador->text());
    t.SetddlConst_Nomear(rdNomerConst->isChecked());
    t.SetddlPk_inTab(chkPkInDDL->isChecked());
    t.SetddlFk_inTab(chkFkInDDL->isChecked());
    NotifiqueModelo();
    SetMudou(false);
}

void TqxFmTmplFisico::arqImportar() {
    // The dialog starts in PastaDeTemplates; when that is empty, in the folder of the template's
    // current file, if it has one.
    QString pasta = PastaDeTemplates;
    if (pasta.isEmpty() && !FMngTemplate->Arq().isEmpty())
        pasta = QFileInfo(FMngTemplate->Arq()).absolutePath();
    const TArquivoEscolhido escolhido = Plataforma().AbraArquivo(this, QStringLiteral("Importar"), pasta,
                                                                 {QStringLiteral("Arquivo XML (*.xml)")}, 1);
    if (escolhido.Cancelado()) return;
    // Asked after the file is picked, so giving up at either step leaves everything as it was.
    if (!PergunteSimNao(this, QStringLiteral("Importar template de conversão"),
                        QStringLiteral("Confirma a substituição dos dados atuais pelos contidos no arquivo "
                                       "selecionado?")))
        return;
    const auto falhe = [this](const QString& erro) {
        Plataforma().Caixa(this, TIconeCaixa::Erro, QStringLiteral("Falha na importação da template"),
                           QStringLiteral("Erro ao abrir teplate. Erro: ") + erro, TBotao::OK, TBotao::OK);
    };
    // The file is read aside first: a broken file, or one naming an entry twice in a group, leaves the
    // template and the lists as they are.
    {
        // A throwaway template: it takes the trial load and is gone at the end of this block,
        // before the model's own template is touched.
        TMngTemplate lido;
        if (const QString erro = lido.LoadFromXML(escolhido.Arquivo); !erro.isEmpty()) return falhe(erro);
        // The duplicate test runs on the trial copy because acNovo and acEditar refuse a repeated
        // name, and an import must keep to the same rule.
        if (const QString repetido = PrimeiroRepetido(lido); !repetido.isEmpty())
            return falhe(QStringLiteral("Já há um \"item\" cadastrado com este nome! (") + repetido + ')');
    }
    // The file is read a second time, now into the model's template; this read can still fail on
    // its own, for instance if the file has vanished meanwhile, and is then reported the same way.
    if (const QString erro = FMngTemplate->LoadFromXML(escolhido.Arquivo); !erro.isEmpty())
        return falhe(erro);
    NotifiqueModelo();
    // The rows still refer to the entries from before the load, so they are rebuilt. The DDL
    // controls are refilled too, which discards changes there that were not applied.
    CarregueTemplate();
}

void TqxFmTmplFisico::arqExportar() {
    const QFileInfo atual(FMngTemplate->Arq());
    // The template's file is proposed only if it still exists on disk; otherwise the dialog opens
    // in the physical model's folder with no name.
    const bool existe = !FMngTemplate->Arq().isEmpty() && atual.isFile();
    const QString pasta = existe ? atual.absolutePath() : qx::PastaDoModeloFisico();
    const TArquivoEscolhido escolhido = Plataforma().SalveArquivo(this, QStringLiteral("Exportar"), pasta,
                                                                  existe ? atual.fileName() : QString(),
                                                                  {QStringLiteral("Arquivo XML (*.xml)")}, 1);
    if (escolhido.Cancelado()) return;
    const QString arquivo = qx::ArquivoComExtensao(this, escolhido.Arquivo, QStringLiteral("xml"));
    // Empty when the user chose to keep an existing file of the completed name.
    if (arquivo.isEmpty()) return;
    QString erro;
    // Writes the template as it stands: DDL changes still pending in the controls are not part of
    // the export. The model is not marked as changed, since exporting alters nothing in it.
    if (!FMngTemplate->SalveToXML(arquivo, &erro)) {
        // The log receives the detailed error, while the box shows a general message.
        FModeloAtivo.GeraLog(erro, true, false);
        Plataforma().Caixa(this, TIconeCaixa::Erro, QStringLiteral("Falha na exportação da template"),
                           QStringLiteral("Erro ao gravar o arquivo XML"), TBotao::OK, TBotao::OK);
    }
}

void TqxFmTmplFisico::reject() {
    // Covers the DDL page alone, as entry changes are already in the template. "Yes" applies the
    // pending changes and "No" drops them; the window closes either way.
    if (FMudou && PergunteSimNao(this, QStringLiteral("DDL não aplicada"),
                                 QStringLiteral("Houveram mudanças na aba DDL. Deseja manter as mudanças?")))
        ddlAplicar();
    SetMudou(false);
    QDialog::reject();
}

namespace qx {

// Runs the window modally. Entry changes take effect while it is open, so when this returns the
// model's template already holds them and there is no result to collect.
void EditeTemplateDeConversao(TModelo& modelo, QWidget* pai) {
    TqxFmTmplFisico janela(modelo, pai);
    Plataforma().Execute(janela);
}

} // namespace qx
