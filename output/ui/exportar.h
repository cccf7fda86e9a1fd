#pragma once

#include "output/uExportacao.h"

#include <QDialog>
#include <QString>

class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TModelo;

// The dialog "Exportar modelo" that sets up a PDF, SVG or PNG export: the used area or the whole surface,
// the scale of a PNG (with the size it gives) and the page grid of a PDF.
class TqxFmExportar : public QDialog {
public:
    TqxFmExportar(TModelo& m, TFormatoExportacao formato, QWidget* parent = nullptr);

    TOpcoesDeExportacao Opcoes() const;
    void SetOpcoes(const TOpcoesDeExportacao& o);

    QRadioButton* AreaUsada() const { return FAreaUsada; }
    QRadioButton* TodaArea() const { return FTodaArea; }
    QDoubleSpinBox* Escala() const { return FEscala; }
    QSpinBox* PaginasHor() const { return FHor; }
    QSpinBox* PaginasVer() const { return FVer; }
    QLabel* Tamanho() const { return FTamanho; }

private:
    void AtualizeTamanho();

    TModelo& FModelo;
    TFormatoExportacao FFormato;
    QRadioButton* FAreaUsada = nullptr;
    QRadioButton* FTodaArea = nullptr;
    QDoubleSpinBox* FEscala = nullptr;
    QSpinBox* FHor = nullptr;
    QSpinBox* FVer = nullptr;
    QLabel* FTamanho = nullptr;
};

namespace qx {

// The commands "Exportar para PDF/SVG/PNG": the dialog above, then the save dialog (starting in `pasta`,
// proposing the model's name), then the file written; errors in a box, the file written in the model's log.
// The options chosen are kept in `opcoes` for the next export. False when nothing was written.
bool ExporteDaJanela(QWidget* janela, TModelo& m, TFormatoExportacao formato, QString& pasta,
                     TOpcoesDeExportacao& opcoes);

// "PDF", "SVG", "PNG".
QString NomeDoFormato(TFormatoExportacao formato);

} // namespace qx
