#pragma once

#include <QDialog>
#include <QString>

class QTextEdit;
class TModelo;

// The schema dictionary "Dicionário de dados": every object of the model with its dictionary text in a
// read-only rich-text box, saved as RTF ("Salvar") or printed ("Imprimir") under "[Dicionário de dados]".
class TqxFmDicFull : public QDialog {
public:
    // `m` may be null: the box stays empty and "Salvar" does nothing.
    explicit TqxFmDicFull(TModelo* m, QWidget* parent = nullptr);

    QTextEdit* Texto() const { return FTexto; }
    // Where the save dialog starts.
    QString PastaInicial;

    // Fills the box from the model.
    void Maker();
    void Salvar();
    void Imprimir();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TModelo* FModelo;
    QTextEdit* FTexto = nullptr;
};
