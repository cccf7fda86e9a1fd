/*
 * Builds a modal form for one attribute and moves values between its controls and a
 * TAtributoEmEdicao. Execute fills the controls, runs the dialog and reads them back only when it
 * was accepted, so cancelling leaves the caller's record untouched. Both list boxes of the
 * cardinality and the destination list are translated by index, so the order of their items is
 * part of the data mapping.
 */
#include "shell/ui/fmodal.h"

#include "shell/ui/uPlataforma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TqxFmFModal::TqxFmFModal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("qxFmFModal"));
    setWindowTitle(QStringLiteral("Inserção e Edição de atributo oculto"));
    setModal(true);

    FNome = new QLineEdit(this);
    FNome->setObjectName(QStringLiteral("Nome"));
    FIdentificador = new QCheckBox(QStringLiteral("Identificador"), this);
    FIdentificador->setObjectName(QStringLiteral("Identificador"));
    FComposto = new QLabel(this);
    FComposto->setObjectName(QStringLiteral("composto"));

    auto* quadro = new QGroupBox(this);
    FMultivalorado = new QCheckBox(QStringLiteral("Multivalorado"), quadro);
    FMultivalorado->setObjectName(QStringLiteral("Multivalorado"));
    FMinCard = new QComboBox(quadro);
    FMinCard->setObjectName(QStringLiteral("MinCard"));
    FMinCard->addItems({QStringLiteral("0"), QStringLiteral("1")});
    FMaxCard = new QComboBox(quadro);
    FMaxCard->setObjectName(QStringLiteral("MaxCard"));
    // Items "01" to "20" take indices 0 to 19 and "n" takes index 20, so the stored maximum is
    // always the index plus one and "n" is stored as 21.
    for (int i = 1; i <= 20; ++i)
        FMaxCard->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    FMaxCard->addItem(QStringLiteral("n"));
    FMaxCard->setCurrentIndex(20);
    // Emitted only when the check box really changes state, so Monta cannot rely on it to set the
    // lists.
    connect(FMultivalorado, &QCheckBox::toggled, this, [this](bool v) {
        FMinCard->setEnabled(v);
        FMaxCard->setEnabled(v);
    });
    auto* card = new QHBoxLayout(quadro);
    card->addWidget(FMultivalorado);
    card->addSpacing(8);
    card->addWidget(new QLabel(QStringLiteral("Cardinalidade:"), quadro));
    card->addWidget(new QLabel(QStringLiteral("Min:"), quadro));
    card->addWidget(FMinCard);
    card->addWidget(new QLabel(QStringLiteral("Max:"), quadro));
    card->addWidget(FMaxCard);
    card->addStretch(1);

    FTipo = new QComboBox(this);
    FTipo->setObjectName(QStringLiteral("Tipo"));
    // Editable, so the items are only suggestions and any other type text can be entered and is
    // read back as typed.
    FTipo->setEditable(true);
    FTipo->addItems({QStringLiteral("Texto(1)"), QStringLiteral("Número(1)"), QStringLiteral("Caracter"),
                     QStringLiteral("Booleano"), QStringLiteral("Moeda")});

    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Nome:"), this), 0, 0);
    grade->addWidget(FNome, 0, 1, 1, 2);
    grade->addWidget(FIdentificador, 1, 1);
    grade->addWidget(FComposto, 1, 2);
    grade->addWidget(quadro, 2, 0, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Tipo:"), this), 3, 0);
    grade->addWidget(FTipo, 3, 1, 1, 2);

    FPai = new QComboBox(this);
    FPai->setObjectName(QStringLiteral("Pai"));
    // The index is the value of Pai: 0 for the selected attribute's composition, 1 for a hidden
    // attribute.
    FPai->addItems({QStringLiteral("Composição do atributo selecionado"), QStringLiteral("Atributo oculto")});
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    auto* pronto = new QPushButton(QStringLiteral("Pronto"), this);
    pronto->setObjectName(QStringLiteral("Pronto"));
    pronto->setDefault(true);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(pronto, &QPushButton::clicked, this, &QDialog::accept);
    auto* base = new QHBoxLayout;
    base->addWidget(FPai, 1);
    base->addWidget(cancelar);
    base->addWidget(pronto);

    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(grade);
    tudo->addStretch(1);
    tudo->addLayout(base);
    resize(356, 195);
}

// Loads every control, so nothing remains from an earlier use of the form. Numbers out of range
// are clamped to the nearest list entry instead of leaving a list without a selection.
void TqxFmFModal::Monta(const TAtributoEmEdicao& EmEdicao) {
    FNome->setText(EmEdicao.Nome);
    FTipo->setCurrentText(EmEdicao.Tipo);
    FMultivalorado->setChecked(EmEdicao.Multivalorado);
    // A maximum of 0 or less means that no cardinality is stored; the lists then offer 1 to n as
    // the starting choice.
    if (EmEdicao.Max <= 0) {
        FMaxCard->setCurrentIndex(20);
        FMinCard->setCurrentIndex(1);
    } else {
        // A maximum of 5 selects index 4, shown as "05"; 21 selects index 20, shown as "n";
        // anything larger also ends at "n".
        FMaxCard->setCurrentIndex(std::clamp(EmEdicao.Max, 1, 21) - 1);
        FMinCard->setCurrentIndex(std::clamp(EmEdicao.Min, 0, 1));
    }
    // The lists follow the check box, whatever its state was before.
    FMinCard->setEnabled(EmEdicao.Multivalorado && EmEdicao.Max > 0);
    FMaxCard->setEnabled(FMinCard->isEnabled());
    FIdentificador->setChecked(EmEdicao.Identificador);
    FComposto->setText(QStringLiteral("Composto: ") +
                       (EmEdicao.Composto ? QStringLiteral("Sim") : QStringLiteral("Não")));
    FPai->setCurrentIndex(std::clamp(EmEdicao.Pai, 0, 1));
    // Disabling only stops the user from changing it; Leia still reads the index set above.
    FPai->setEnabled(!EmEdicao.PaiFixo);
    FNome->setFocus();
    FNome->selectAll();
}

// The inverse of Monta, except that Composto is only displayed and never written back.
void TqxFmFModal::Leia(TAtributoEmEdicao& EmEdicao) const {
    EmEdicao.Nome = FNome->text();
    EmEdicao.Tipo = FTipo->currentText();
    if (FMultivalorado->isChecked()) {
        // Index 4 ("05") gives 5 and index 20 ("n") gives 21. The minimum's list holds "0" and
        // "1", so there the index is the value itself.
        EmEdicao.Max = FMaxCard->currentIndex() + 1;
        EmEdicao.Min = FMinCard->currentIndex();
    } else {
        // Zero is what Monta recognises as no cardinality. Min keeps its previous value.
        EmEdicao.Max = 0;
    }
    EmEdicao.Multivalorado = FMultivalorado->isChecked();
    EmEdicao.Identificador = FIdentificador->isChecked();
    EmEdicao.Pai = FPai->currentIndex();
}

bool TqxFmFModal::Execute(TAtributoEmEdicao& EmEdicao) {
    Monta(EmEdicao);
    if (Plataforma().Execute(*this) != QDialog::Accepted) return false;
    Leia(EmEdicao);
    return true;
}
