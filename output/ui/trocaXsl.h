#pragma once

#include "output/uXsl.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TModelo;

// The stylesheet link dialog "Inserir/Alterar endereço do XSL": the reference box with its "..." picker, the
// instruction it makes shown beneath, and "Cancelar" (back to the model's instruction), "Limpar" (no
// instruction) and "Pronto" (the box's reference). A reference the instruction cannot hold is refused.
class TqxFmInsXSL : public QDialog {
public:
    explicit TqxFmInsXSL(const QString& xslDoModelo, QWidget* parent = nullptr);

    TXsl& Xsl() { return FXsl; }
    QLineEdit* Arq() const { return FArq; }
    QPlainTextEdit* Memo() const { return FMemo; }

    void Escolha();
    void Cancelar();
    void Limpar();
    // False (the dialog stays open, a warning was shown) for a reference that is refused.
    bool Pronto();

    // Runs the dialog on the model's instruction and gives the model the dialog's instruction afterwards,
    // however it was closed. Nothing for no model.
    static void Edite(TModelo* m, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MostreInstrucao();

    TXsl FXsl;
    QLineEdit* FArq = nullptr;
    QPlainTextEdit* FMemo = nullptr;
};
