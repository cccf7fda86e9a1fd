/*
 * Takes a model from the choice of export options to a written PDF, SVG or PNG file. The dialog
 * creates only the fields its format uses and leaves the others null, so its methods test them
 * before use. ExporteDaJanela drives the whole path: it loads the caller's options, runs the
 * dialog, asks for a file, calls ExporteModelo and reports the outcome. The folder and the options
 * are passed by reference and updated on the way, so the caller can offer them again next time.
 */
#include "output/ui/exportar.h"

#include "conversion/ui/ShowFisico.h"
#include "model/mer.h"
#include "shell/ui/uPlataforma.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace qx {

// The name is also the source of the file extension, in lower case ("PDF" gives "pdf"), so
// changing a text here changes the files written. The empty string covers a value outside the
// enumeration.
QString NomeDoFormato(TFormatoExportacao formato) {
    switch (formato) {
    case TFormatoExportacao::PDF:
        return QStringLiteral("PDF");
    case TFormatoExportacao::SVG:
        return QStringLiteral("SVG");
    case TFormatoExportacao::PNG:
        return QStringLiteral("PNG");
    }
    return QString();
}

} // namespace qx

// The model is held by reference and must outlive the dialog.
TqxFmExportar::TqxFmExportar(TModelo& m, TFormatoExportacao formato, QWidget* parent)
    : QDialog(parent), FModelo(m), FFormato(formato) {
    setObjectName(QStringLiteral("qxFmExportar"));
    setWindowTitle(QStringLiteral("Exportar modelo (%1)").arg(qx::NomeDoFormato(formato)));
    auto* layout = new QVBoxLayout(this);

    auto* area = new QGroupBox(QStringLiteral("Área"), this);
    auto* colunaArea = new QVBoxLayout(area);
    FAreaUsada = new QRadioButton(QStringLiteral("Área usada do modelo"), area);
    FAreaUsada->setObjectName(QStringLiteral("AreaUsada"));
    FTodaArea = new QRadioButton(QStringLiteral("Toda a área do modelo"), area);
    FTodaArea->setObjectName(QStringLiteral("TodaArea"));
    FAreaUsada->setChecked(true);
    colunaArea->addWidget(FAreaUsada);
    colunaArea->addWidget(FTodaArea);
    layout->addWidget(area);

    auto* formulario = new QFormLayout;
    if (formato == TFormatoExportacao::PNG) {
        FEscala = new QDoubleSpinBox(this);
        FEscala->setObjectName(QStringLiteral("Escala"));
        FEscala->setRange(qx::EscalaMinima, qx::EscalaMaxima);
        FEscala->setDecimals(2);
        FEscala->setSingleStep(0.5);
        FEscala->setValue(1.0);
        FEscala->setSuffix(QStringLiteral(" ×"));
        formulario->addRow(QStringLiteral("Escala:"), FEscala);
        // Connected after setValue, because the slot writes to FTamanho, which is created further
        // down.
        connect(FEscala, &QDoubleSpinBox::valueChanged, this, [this] { AtualizeTamanho(); });
    }
    if (formato == TFormatoExportacao::PDF) {
        auto* grade = new QHBoxLayout;
        FHor = new QSpinBox(this);
        FHor->setObjectName(QStringLiteral("PaginasHor"));
        FVer = new QSpinBox(this);
        FVer->setObjectName(QStringLiteral("PaginasVer"));
        for (QSpinBox* s : {FHor, FVer}) {
            // Each direction goes from 1 to 5, so at most 5 x 5 = 25 pages.
            s->setRange(1, 5);
            s->setValue(1);
        }
        grade->addWidget(FHor);
        grade->addWidget(new QLabel(QStringLiteral("x"), this));
        grade->addWidget(FVer);
        grade->addStretch();
        formulario->addRow(QStringLiteral("Páginas:"), grade);
    }
    FTamanho = new QLabel(this);
    FTamanho->setObjectName(QStringLiteral("Tamanho"));
    formulario->addRow(QStringLiteral("Tamanho:"), FTamanho);
    layout->addLayout(formulario);
    // One connection is enough: the two buttons exclude each other, so this one toggles whichever
    // is chosen.
    connect(FAreaUsada, &QRadioButton::toggled, this, [this] { AtualizeTamanho(); });

    auto* botoes = new QDialogButtonBox(this);
    QPushButton* exportar = botoes->addButton(QStringLiteral("Exportar"), QDialogButtonBox::AcceptRole);
    exportar->setObjectName(QStringLiteral("Exportar"));
    exportar->setDefault(true);
    QPushButton* cancelar = botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);
    AtualizeTamanho();
}

// An option whose field was not created keeps the default value of TOpcoesDeExportacao.
TOpcoesDeExportacao TqxFmExportar::Opcoes() const {
    TOpcoesDeExportacao o;
    o.TodaArea = FTodaArea->isChecked();
    if (FEscala) o.Escala = FEscala->value();
    if (FHor) o.PaginasHor = FHor->value();
    if (FVer) o.PaginasVer = FVer->value();
    return o;
}

// Checking one button unchecks the other, and the spin boxes limit what they are given: 9 pages
// across become 5. The closing update covers the case where nothing changed and so no signal was
// sent.
void TqxFmExportar::SetOpcoes(const TOpcoesDeExportacao& o) {
    (o.TodaArea ? FTodaArea : FAreaUsada)->setChecked(true);
    if (FEscala) FEscala->setValue(o.Escala);
    if (FHor) FHor->setValue(o.PaginasHor);
    if (FVer) FVer->setValue(o.PaginasVer);
    AtualizeTamanho();
}

// Formats without a scale field use 1. Halves round away from zero: an area of 301 x 201 at scale
// 1.5 is 451.5 x 301.5 and reads "452 × 302 pixels".
void TqxFmExportar::AtualizeTamanho() {
    const QRect area = qx::AreaExportada(FModelo, Opcoes());
    const double escala = FEscala ? FEscala->value() : 1.0;
    const QString unidade =
        FFormato == TFormatoExportacao::PNG ? QStringLiteral("pixels") : QStringLiteral("pontos de tela");
    FTamanho->setText(QStringLiteral("%1 × %2 %3")
                          .arg(std::lround(area.width() * escala))
                          .arg(std::lround(area.height() * escala))
                          .arg(unidade));
}

namespace qx {

// False means cancelled as well as failed; only a failure shows a message, so the caller needs
// none of its own.
bool ExporteDaJanela(QWidget* janela, TModelo& m, TFormatoExportacao formato, QString& pasta,
                     TOpcoesDeExportacao& opcoes) {
    TqxFmExportar dialogo(m, formato, janela);
    dialogo.SetOpcoes(opcoes);
    if (Plataforma().Execute(dialogo) != QDialog::Accepted) return false;
    // Copied as soon as the dialog is accepted, so the choices are kept even if the file choice is
    // cancelled next.
    opcoes = dialogo.Opcoes();
    const QString nome = NomeDoFormato(formato);
    const QString extensao = nome.toLower();
    const QString filtro = formato == TFormatoExportacao::PDF   ? QStringLiteral("Documento PDF (*.pdf)")
                           : formato == TFormatoExportacao::SVG ? QStringLiteral("Desenho SVG (*.svg)")
                                                                : QStringLiteral("Imagem PNG (*.png)");
    // The suggested name is the model's name with the extension: a model "Vendas" exported as PDF
    // is offered as "Vendas.pdf".
    const TArquivoEscolhido escolhido =
        Plataforma().SalveArquivo(janela, QStringLiteral("Exportar para ") + nome, pasta,
                                  m.Nome() + QLatin1Char('.') + extensao, {filtro}, 1);
    if (escolhido.Cancelado()) return false;
    const QString arq = ArquivoComExtensao(janela, escolhido.Arquivo, extensao);
    if (arq.isEmpty()) return false;
    // Updated before the export, so a failed attempt still moves the starting folder.
    pasta = QFileInfo(arq).absolutePath();
    QString erro;
    bool ok;
    {
        // Override cursors are stacked, so each one set needs its restore: a return added between
        // the two would leave the wait cursor on. It is restored before the error box opens.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ok = ExporteModelo(m, arq, formato, opcoes, &erro);
        QApplication::restoreOverrideCursor();
    }
    if (!ok) {
        // The log gets an entry only when there is an error text; the box below appears either
        // way.
        if (!erro.isEmpty()) m.GeraLog(erro, true, false);
        // The three values go in through a single arg call, which replaces the markers in one
        // pass, so a "%1" or "%2" inside a file name is left as it is.
        Plataforma().Caixa(
            janela, TIconeCaixa::Erro, QStringLiteral("Erro"),
            QStringLiteral("Erro ao exportar o modelo para %1!\rArquivo: %2\r%3").arg(nome, arq, erro),
            TBotao::OK, TBotao::OK);
        return false;
    }
    // Reached only after a successful export, which is logged without a message box here.
    m.GeraLog(QStringLiteral("Modelo exportado para %1 em \"%2\"").arg(nome, arq), false, false);
    return true;
}

} // namespace qx
