#pragma once

#include "output/relatorio.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;
class TModelo;

// The picture box of the print manager: the rendered model scaled into the box, with the empty pages of the
// grid shaded over it.
class TqxQuadroDePaginas : public QWidget {
public:
    TqxQuadroDePaginas(TImager& imager, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TImager& FImager;
};

// The print manager "Gerenciador de impressão": the rendered model with its page grid, the grid's counts,
// the printer setup, the preview, printing every non-empty page as one job, and the JPEG and BMP export of
// the used area. Created once; the imager and its grid keep their settings from one use to the next.
class TqxFmImpress : public QDialog {
public:
    explicit TqxFmImpress(QWidget* parent = nullptr);

    TImager& Imager() { return FImager; }
    // Where the export dialogs start; they go on from the folder last chosen.
    QString PastaInicial;

    // Renders the model into the imager (before showing the manager or exporting).
    void Prepare(TModelo* m);
    // Drops the rendered bitmap (after each use).
    void Libere();

    // The handlers of the menus and buttons.
    void Visualizar();
    void ConfImpressora();
    // False when a job was started and the printing system failed it.
    bool Imprimir();
    // False when the file could not be written (the box was shown).
    bool ExporteJpeg();
    bool ExporteBmp();

    // The grid's lists: pages across and down, "01" to "05".
    QComboBox* ListaHorizontal() const { return FHor; }
    QComboBox* ListaVertical() const { return FVer; }
    TqxQuadroDePaginas* Quadro() const { return FQuadro; }

    // Told when printing failed: the main window reports it.
    std::function<void(const QString&)> FalhaDeImpressao;

private:
    void GradeEscolhida();
    // The file picked in the save dialog with its extension forced when it has none; empty when cancelled.
    QString EscolhaArquivo(const QString& filtro, const QString& extensao);

    TImager FImager;
    TqxQuadroDePaginas* FQuadro = nullptr;
    QComboBox* FHor = nullptr;
    QComboBox* FVer = nullptr;
};

namespace qx {
// Prints every non-empty page of the imager, in order, as one job of the program's printer: each page
// fitted to the printable area, a page that could not be cut left out. False with a reason in `erro` when
// the printing system failed.
bool ImprimaPaginas(TImager& imager, const QString& titulo, QString* erro = nullptr);
// The warnings of the print manager and its preview, captioned "Aviso: Impressão".
void AvisoDeImpressao(QWidget* pai, const QString& texto);
} // namespace qx
