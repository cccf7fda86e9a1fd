/*
 * Lets the user type one template entry, on a page with a name alone or on one with a name and its
 * DDL translation. The page shown is the dialog's only mode: Nome and SetNome choose their edit by
 * it, so MostreCampo has to come before SetNome. The dialog checks nothing and stores nothing; the
 * caller reads the texts after it is accepted.
 */
#include "conversion/ui/uEdtTemplFisico.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

TQxFmEdtTemplFisico::TQxFmEdtTemplFisico(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TQxFmEdtTemplFisico"));
    setWindowTitle(QStringLiteral("Editor"));
    resize(382, 140);

    Paginas = new QStackedWidget(this);
    TabCampo = new QWidget(Paginas);
    TabCampo->setObjectName(QStringLiteral("TabCampo"));
    edtCampo = new QLineEdit(TabCampo);
    edtCampo->setObjectName(QStringLiteral("edtCampo"));
    auto* formaCampo = new QFormLayout(TabCampo);
    formaCampo->addRow(QStringLiteral("Campo:"), edtCampo);

    TabOutros = new QWidget(Paginas);
    TabOutros->setObjectName(QStringLiteral("TabOutros"));
    edtCampo1 = new QLineEdit(TabOutros);
    edtCampo1->setObjectName(QStringLiteral("edtCampo1"));
    edtConvercao = new QLineEdit(TabOutros);
    edtConvercao->setObjectName(QStringLiteral("edtConvercao"));
    auto* formaOutros = new QFormLayout(TabOutros);
    formaOutros->addRow(QStringLiteral("Abstração:"), edtCampo1);
    formaOutros->addRow(QStringLiteral("DDL:"), edtConvercao);

    Paginas->addWidget(TabCampo);
    Paginas->addWidget(TabOutros);
    // Without a call to MostreCampo the dialog opens with the translation page.
    Paginas->setCurrentWidget(TabOutros);

    auto* botoes = new QDialogButtonBox(this);
    QPushButton* salvar = botoes->addButton(QStringLiteral("Salvar"), QDialogButtonBox::AcceptRole);
    salvar->setObjectName(QStringLiteral("Salvar"));
    // Enter in one of the edits then accepts the dialog.
    salvar->setDefault(true);
    QPushButton* cancelar = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(Paginas);
    coluna->addStretch();
    coluna->addWidget(botoes);
}

// Switching pages moves no text: a name set on one page does not appear on the other.
void TQxFmEdtTemplFisico::MostreCampo(bool campo) {
    Paginas->setCurrentWidget(campo ? TabCampo : TabOutros);
}

bool TQxFmEdtTemplFisico::MostraCampo() const {
    return Paginas->currentWidget() == TabCampo;
}

QString TQxFmEdtTemplFisico::Nome() const {
    return MostraCampo() ? edtCampo->text() : edtCampo1->text();
}

void TQxFmEdtTemplFisico::SetNome(const QString& nome) {
    (MostraCampo() ? edtCampo : edtCampo1)->setText(nome);
}

// Reads its edit whichever page is shown, so on the field page the caller must decide whether the
// value counts.
QString TQxFmEdtTemplFisico::Traducao() const {
    return edtConvercao->text();
}

void TQxFmEdtTemplFisico::SetTraducao(const QString& traducao) {
    edtConvercao->setText(traducao);
}
