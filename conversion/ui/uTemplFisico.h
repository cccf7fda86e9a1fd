#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TModelo;
class TMngTemplate;
class TMngTemplateItem;
class TXmlDocumento;

// The template editor "Tipos, Campos e Complementos pré-definidos": the entries of a model's conversion
// template by group (field names, types, field complements, table complements), added, edited and deleted
// through the entry dialog; the DDL patterns and switches on the "DDL" page, applied by "Efetivar
// alterações"; template files imported and exported from the "Arquivo" menu. Every change marks the model
// changed, since the template is saved with it.
class TqxFmTmplFisico : public QDialog {
public:
    // `documento`: the shared document the template then uses for template files (null: the template keeps
    // the one it has, a private one when none).
    TqxFmTmplFisico(TModelo& modelo, QWidget* parent = nullptr, TXmlDocumento* documento = nullptr);
    ~TqxFmTmplFisico() override;

    TModelo& ModeloAtivo() const { return FModeloAtivo; }
    TMngTemplate* MngTemplate() const { return FMngTemplate; }
    // The DDL page holds changes not yet applied.
    bool Mudou() const { return FMudou; }
    // Folder of the shipped templates the import dialog starts in (empty: none found).
    QString PastaDeTemplates;

    // Fills the lists and the DDL page from the template; the DDL page is then unchanged.
    void CarregueTemplate();
    void NotifiqueModelo();

    // The commands.
    void acNovo();
    void acEditar();
    void acExcluir();
    void ddlAplicar();
    void arqImportar();
    void arqExportar();

    // The entry lists in page order ("Campos", "Tipos (domínios)", "Complementos de Campos",
    // "Complementos de Tabelas"), the page control and the entry row of a list item.
    QTreeWidget* Lista(int pagina) const { return FListas[pagina]; }
    QTabWidget* Paginas = nullptr;
    QTabWidget* SubPaginasDDL = nullptr;
    static TMngTemplateItem* EntradaDaLinha(const QTreeWidgetItem* linha);

    QTreeWidget* lvCuringas = nullptr;
    QLineEdit* edtDDLTabela_A = nullptr;
    QLineEdit* edtDDLTabela_B = nullptr;
    QLineEdit* edtDDLTabela_Compl = nullptr;
    QLineEdit* edtDDLTabela_C = nullptr;
    QLineEdit* edtDDLCampo = nullptr;
    QCheckBox* chkPkInDDL = nullptr;
    QCheckBox* chkFkInDDL = nullptr;
    QRadioButton* rdNomerConst = nullptr;
    QRadioButton* rdNAONomerConst = nullptr;
    QLineEdit* edtConstraintsNome = nullptr;
    QLineEdit* edtSeparador = nullptr;
    QPushButton* btnAplicar = nullptr;
    QAction* Acao(const QString& nome) const;

    void reject() override;

private:
    QWidget* CriePaginaDeEntradas(int pagina);
    QWidget* CriePaginaDDL();
    // The entry page shown, or -1 on the DDL page.
    int PaginaDeEntradas() const;
    void SetMudou(bool v);
    QTreeWidgetItem* NovaLinha(int pagina, TMngTemplateItem* entrada);
    // The selected row of an entry page; without one, a warning box captioned `titulo` and null.
    QTreeWidgetItem* LinhaOuAviso(int pagina, const QString& titulo);

    TModelo& FModeloAtivo;
    TMngTemplate* FMngTemplate;
    QTreeWidget* FListas[4] = {};
    bool FMudou = false;
    bool FCarregando = false;
};

namespace qx {

// The command "Editar template de converção": the template editor on the model, modally.
void EditeTemplateDeConversao(TModelo& modelo, QWidget* pai);

} // namespace qx
