/*
 * Prints on a printer or into a PDF file through a single QPrinter. The dialogs, ImprimaEmPdf and
 * the jobs all work on that object, so a choice made in one holds for the next. Imprima has the
 * caller paint page by page, while ImprimaDocumento leaves the page breaks to the document; both
 * report failure through Falha. Impressora hands out the installed replacement or else the Qt one.
 */
#include "shell/ui/uImpressora.h"

#include "shell/ui/uPlataforma.h"

#include <QDialogButtonBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QTextDocument>

// High resolution makes device pixels much finer than screen pixels, so painting code must scale
// to the area it is given.
TImpressoraQt::TImpressoraQt() : FPrinter(QPrinter::HighResolution) {}

void TImpressoraQt::ImprimaEmPdf(const QString& arq) {
    FPrinter.setOutputFormat(QPrinter::PdfFormat);
    FPrinter.setOutputFileName(arq);
}

bool TImpressoraQt::Pronta() const {
    // A PDF needs just a file name; a real printer must be valid and have a name.
    if (FPrinter.outputFormat() == QPrinter::PdfFormat) return !FPrinter.outputFileName().isEmpty();
    return FPrinter.isValid() && !FPrinter.printerName().isEmpty();
}

QPageLayout TImpressoraQt::Layout() const {
    return FPrinter.pageLayout();
}

bool TImpressoraQt::Configure(QWidget* pai) {
    // The dialog edits FPrinter directly, so confirmed choices need no copying back.
    QPrintDialog dialogo(&FPrinter, pai);
    dialogo.setObjectName(QStringLiteral("ConfImpressora"));
    dialogo.setWindowTitle(QStringLiteral("Conf. Impressora"));
    // Only the printer and its settings: which pages go out is the print manager's business.
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialogo.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Confirming only keeps the choices: the button does not say it prints.
    if (auto* botoes = dialogo.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = botoes->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    return Plataforma().Execute(dialogo) == QDialog::Accepted;
}

bool TImpressoraQt::ConfirmeImpressao(QWidget* pai) {
    QPrintDialog dialogo(&FPrinter, pai);
    dialogo.setObjectName(QStringLiteral("Imprimir"));
    return Plataforma().Execute(dialogo) == QDialog::Accepted;
}

bool TImpressoraQt::Imprima(const QString& titulo, int paginas, const TPintorDePagina& pinte, QString* erro) {
    FPrinter.setDocName(titulo);
    QPainter painter;
    if (!painter.begin(&FPrinter)) return Falha(erro);
    // The painter's origin is the top-left corner of the printable area.
    const QRect area(QPoint(0, 0), FPrinter.pageRect(QPrinter::DevicePixel).size().toSize());
    bool ok = true;
    for (int i = 0; i < paginas && ok; ++i) {
        // A job opens on its first page, so three pages need two breaks. A failed break ends the
        // loop before anything more is painted.
        if (i > 0) ok = FPrinter.newPage();
        if (ok) pinte(painter, area, i);
    }
    // Called after a failed page too, to close the job; a failure here also fails the whole job.
    if (!painter.end()) ok = false;
    return ok || Falha(erro);
}

bool TImpressoraQt::ImprimaDocumento(const QTextDocument& documento, const QString& titulo, QString* erro) {
    FPrinter.setDocName(titulo);
    documento.print(&FPrinter);
    // QTextDocument::print returns nothing, so the printer's state is what tells whether it
    // worked.
    return FPrinter.printerState() != QPrinter::Error || Falha(erro);
}

// The result is false in every case, which lets callers return it directly; erro may be null.
bool TImpressoraQt::Falha(QString* erro) const {
    if (erro) {
        *erro =
            FPrinter.outputFormat() == QPrinter::PdfFormat
                ? QStringLiteral("Não foi possível gravar \"%1\"").arg(FPrinter.outputFileName())
                : QStringLiteral("A impressora \"%1\" não aceitou o trabalho").arg(FPrinter.printerName());
    }
    return false;
}

namespace {
// Null stands for Qt's printer. The pointer is not owned, so the object must live as long as it is
// installed.
TImpressora* Instalada = nullptr;
}

TImpressora& Impressora() {
    if (Instalada) return *Instalada;
    // Never destroyed: the printer's engine must not outlive the application object in a static's
    // destructor.
    static TImpressoraQt* qt = new TImpressoraQt;
    return *qt;
}

void DefinaImpressora(TImpressora* i) {
    Instalada = i;
}
