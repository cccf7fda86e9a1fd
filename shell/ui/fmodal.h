#pragma once

#include "shell/ui/AtrOcultos.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The attribute editor "Inserção e Edição de atributo oculto": name, type, identifier, multivalued with
// its cardinality, and where a new entry goes.
class TqxFmFModal : public QDialog {
public:
    explicit TqxFmFModal(QWidget* parent = nullptr);

    // Shows EmEdicao's values; on "Pronto" reads them back into it and returns true.
    bool Execute(TAtributoEmEdicao& EmEdicao);
    // Fills the controls from the values, as Execute does before showing the window.
    void Monta(const TAtributoEmEdicao& EmEdicao);
    // Reads the controls into the values, as "Pronto" does.
    void Leia(TAtributoEmEdicao& EmEdicao) const;

    QLineEdit* Nome() const { return FNome; }
    QComboBox* Tipo() const { return FTipo; }
    QCheckBox* Identificador() const { return FIdentificador; }
    QCheckBox* Multivalorado() const { return FMultivalorado; }
    QComboBox* MinCard() const { return FMinCard; }
    QComboBox* MaxCard() const { return FMaxCard; }
    QComboBox* Pai() const { return FPai; }
    QLabel* Composto() const { return FComposto; }

private:
    QLineEdit* FNome = nullptr;
    QComboBox* FTipo = nullptr;
    QCheckBox* FIdentificador = nullptr;
    QCheckBox* FMultivalorado = nullptr;
    QComboBox* FMinCard = nullptr;
    QComboBox* FMaxCard = nullptr;
    QComboBox* FPai = nullptr;
    QLabel* FComposto = nullptr;
};
