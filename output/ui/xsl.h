#pragma once

#include "model/mer.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The XSLT view "XSLT - Visualização de modelos lógicos": an editable stylesheet (by default the built-in
// one, or "Quadrix.xsl" in the application folder) and, for a chosen model file, its text and a copy of it
// that carries an instruction pointing at the stylesheet written beside it.
class TqxFmVisuXSLT : public QDialog {
public:
    // `pastaApp`: the application folder, where "Quadrix.xsl" lives; `m` (may be null): the current model,
    // whose XML file is offered first.
    TqxFmVisuXSLT(const QString& pastaApp, const TModelo* m, QWidget* parent = nullptr);

    // Errors (kind 0) and warnings of the dialog; error boxes when not set.
    TBaseErro onErro;

    QString ArquivoXsl() const;
    QLineEdit* Arq() const { return FArq; }
    QPlainTextEdit* Ver() const { return FVer; }
    QPlainTextEdit* XslEdt() const { return FXslEdt; }
    QPushButton* BotaoVisualizar() const { return FVisualizar; }
    QTabWidget* Paginas() const { return FPaginas; }

    void Escolha();
    void Visualizar();
    // False when nothing was written (cancelled or failed).
    bool IncluaXsl();
    bool SalveAlteracoes();
    void CarregueDefault();

    // Loads "Quadrix.xsl" from the application folder into the editor when it exists.
    void CarregueXslDaPasta();

protected:
    void done(int resultado) override;

private:
    void Erro(const QString& texto);

    QString FPastaApp;
    QString FDefault;
    QTabWidget* FPaginas = nullptr;
    QLineEdit* FArq = nullptr;
    QPlainTextEdit* FVer = nullptr;
    QPlainTextEdit* FXslEdt = nullptr;
    QPushButton* FVisualizar = nullptr;
};
