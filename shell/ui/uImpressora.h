#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QRect>
#include <QString>
#include <functional>

class QPainter;
class QTextDocument;
class QWidget;

// The printer the program prints on: whether one is chosen, its page layout, the print dialogs and the print
// jobs. The window uses Qt's printer; tests install one that keeps what it was given.
class TImpressora {
public:
    virtual ~TImpressora() = default;

    // Whether a printer is chosen (or a PDF file to print into).
    virtual bool Pronta() const = 0;
    // The chosen paper, orientation and margins.
    virtual QPageLayout Layout() const = 0;
    // The printer setup dialog: chooses the printer (or printing to a PDF file) and its settings, printing
    // nothing; true when confirmed.
    virtual bool Configure(QWidget* pai) = 0;
    // The print dialog shown before a document is printed; true when confirmed.
    virtual bool ConfirmeImpressao(QWidget* pai) = 0;

    // Paints page `i` (from 0) of a job into `area`, the printable part of the page in device pixels.
    using TPintorDePagina = std::function<void(QPainter& painter, const QRect& area, int i)>;
    // One job of `paginas` pages, with a page break between pages. False with a reason in `erro`.
    virtual bool Imprima(const QString& titulo, int paginas, const TPintorDePagina& pinte,
                         QString* erro = nullptr) = 0;
    // A rich-text document as one job, laid out over as many pages as it takes.
    virtual bool ImprimaDocumento(const QTextDocument& documento, const QString& titulo,
                                  QString* erro = nullptr) = 0;
};

// Qt's printer, kept for the whole run so the choices of the setup dialog hold from one job to the next.
class TImpressoraQt : public TImpressora {
public:
    TImpressoraQt();
    // Prints into a PDF file from now on, as choosing that in the setup dialog does.
    void ImprimaEmPdf(const QString& arq);
    // The printer itself, for settings the dialogs would otherwise make (orientation, paper...).
    QPrinter& Printer() { return FPrinter; }

    bool Pronta() const override;
    QPageLayout Layout() const override;
    bool Configure(QWidget* pai) override;
    bool ConfirmeImpressao(QWidget* pai) override;
    bool Imprima(const QString& titulo, int paginas, const TPintorDePagina& pinte, QString* erro) override;
    bool ImprimaDocumento(const QTextDocument& documento, const QString& titulo, QString* erro) override;

private:
    bool Falha(QString* erro) const;

    QPrinter FPrinter;
};

// The printer of the running program: Qt's unless a test installed another one.
TImpressora& Impressora();
// Installs `i` (not owned) as the program's printer; null goes back to Qt's.
void DefinaImpressora(TImpressora* i);
