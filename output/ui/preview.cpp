/*
 * Displays the imager's current page on a white panel over a grey background and prints that page
 * alone. PosicionePapel sizes and places the panel from the printer's layout and the zoom factor,
 * then CarreguePagina redraws the page into a bitmap of the panel's size, so that order matters
 * whenever the size may have changed. The page position lives in the imager, which is borrowed by
 * reference and must outlive the dialog.
 */
#include "output/ui/preview.h"

#include "model/mer.h"
#include "output/relatorio.h"
#include "output/ui/impressao.h"
#include "shell/ui/uImpressora.h"
#include "shell/ui/uPlataforma.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int kZooms[] = {25, 50, 75, 100, 125, 150, 200, 250, 300, 350, 400, 450, 500};
constexpr int kMargem = 15;
} // namespace

TqxFmForm_view::TqxFmForm_view(TImager& imager, QWidget* parent) : QDialog(parent), FImager(imager) {
    setObjectName(QStringLiteral("TqxFmForm_view"));
    setWindowTitle(QStringLiteral("Visualizar impressão"));
    resize(760, 720);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addAction(QStringLiteral("Fechar"), this, &QDialog::reject);
    barra->addSeparator();
    FProxima = barra->addAction(QStringLiteral("Próxima"), this, [this] { Proxima(); });
    FPosicao = new QLineEdit(barra);
    FPosicao->setObjectName(QStringLiteral("Posicao"));
    FPosicao->setReadOnly(true);
    FPosicao->setFixedWidth(60);
    FPosicao->setAlignment(Qt::AlignCenter);
    barra->addWidget(FPosicao);
    FAnterior = barra->addAction(QStringLiteral("Anterior"), this, [this] { Anterior(); });
    barra->addSeparator();
    barra->addAction(QStringLiteral("Imprimir"), this, [this] { Imprimir(); });
    barra->addSeparator();
    FZoom = new QComboBox(barra);
    FZoom->setObjectName(QStringLiteral("Zoom"));
    // The item data carries the factor that SetFator receives: 150 is listed as "150%" and stored
    // as 1.5.
    for (const int z : kZooms)
        FZoom->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Index 3 is 100%, matching FFator's initial 1.0. It is chosen before the signal is connected,
    // because SetFator would use FPapel and FRolagem, which do not exist yet.
    FZoom->setCurrentIndex(3);
    barra->addWidget(FZoom);
    connect(FZoom, &QComboBox::currentIndexChanged, this,
            [this] { SetFator(FZoom->currentData().toDouble()); });
    layout->addWidget(barra);

    FRolagem = new QScrollArea(this);
    FRolagem->setObjectName(QStringLiteral("Rolagem"));
    // A steady viewport width, so a paper that fits never brings a horizontal scroll bar.
    FRolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FFundo = new QWidget;
    FFundo->setAutoFillBackground(true);
    QPalette fundo = FFundo->palette();
    fundo.setColor(QPalette::Window, QColor(128, 128, 128));
    FFundo->setPalette(fundo);
    FPapel = new QLabel(FFundo);
    FPapel->setObjectName(QStringLiteral("Papel"));
    FPapel->setAutoFillBackground(true);
    QPalette papel = FPapel->palette();
    papel.setColor(QPalette::Window, Qt::white);
    FPapel->setPalette(papel);
    FPapel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scroll area takes ownership of FFundo, which was created without a parent. It does not
    // resize the widget by itself, so PosicionePapel does.
    FRolagem->setWidget(FFundo);
    layout->addWidget(FRolagem, 1);
    auto* previsao = new QLabel(QStringLiteral("Previsão"), this);
    previsao->setAutoFillBackground(true);
    previsao->setPalette(fundo);
    QPalette branco = previsao->palette();
    branco.setColor(QPalette::WindowText, Qt::white);
    previsao->setPalette(branco);
    previsao->setContentsMargins(kMargem, 2, 0, 4);
    layout->addWidget(previsao);
    layout->addWidget(new QStatusBar(this));

    // Lands on the first page only if the caller has just rewound the imager, as the manager's
    // Visualizar does. The returned image is not needed, since CarreguePagina reads RealPage when
    // the dialog is shown.
    FImager.NextValidPage();
    AtualizeBotoes();
    PosicionePapel();
}

// Placement comes first because the new bitmap takes its size from the panel. Calling this
// directly does not move the selection in the zoom list.
void TqxFmForm_view::SetFator(double fator) {
    FFator = fator;
    PosicionePapel();
    CarreguePagina();
    FPapel->update();
}

// The layout is read on each call, so a changed printer setup counts at the next placement. A
// printable area of 4800 x 6600 pixels gives 462 x 635 at factor 1.0 and 693 x 952 at 1.5;
// rounding comes after the zoom.
QSize TqxFmForm_view::TamanhoDoPapel() const {
    const QRect pagina = Impressora().Layout().paintRectPixels(int(DpiDoPapel));
    return QSize(int(std::ceil(pagina.width() / 10.4 * FFator)),
                 int(std::ceil(pagina.height() / 10.4 * FFator)));
}

QRect TqxFmForm_view::Papel() const {
    // These are coordinates within FFundo, so scrolling does not change them.
    return FPapel->geometry();
}

QString TqxFmForm_view::Posicao() const {
    return FPosicao->text();
}

// Centres a paper that fits and otherwise pins it to the margin. In a viewport 740 wide, a paper
// of 462 starts at (740 - 462 - 15) / 2 = 131; one of 924 starts at 15 and widens the background
// to 15 + 924 + 15 = 954, which makes it scroll.
void TqxFmForm_view::PosicionePapel() {
    const QSize tamanho = TamanhoDoPapel();
    const int largura = FRolagem->viewport()->width();
    const int left =
        tamanho.width() < largura - kMargem ? (largura - tamanho.width() - kMargem) / 2 : kMargem;
    FPapel->setGeometry(QRect(QPoint(left, kMargem), tamanho));
    FFundo->resize(std::max(largura, left + tamanho.width() + kMargem),
                   std::max(FRolagem->viewport()->height(), tamanho.height() + 2 * kMargem));
}

void TqxFmForm_view::CarreguePagina() {
    FImagem = QImage(FPapel->size(), QImage::Format_RGB32);
    FImagem.fill(Qt::white);
    {
        // The painter must be finished before the image is converted to a pixmap, hence its own
        // block.
        QPainter painter(&FImagem);
        qx::DesenhePaginaAjustada(painter, FImagem.rect(), FImager.RealPage());
    }
    FPapel->setPixmap(QPixmap::fromImage(FImagem));
}

void TqxFmForm_view::AtualizeBotoes() {
    FProxima->setEnabled(FImager.HasNext());
    FAnterior->setEnabled(FImager.HasPriror());
    FPosicao->setText(QStringLiteral("%1 de %2").arg(FImager.AtualPage()).arg(FImager.TotalToPrn()));
}

// Without a further page the drawing stays as it is, but the buttons and the position text are
// refreshed either way.
void TqxFmForm_view::Proxima() {
    if (!FImager.NextValidPage().isNull()) CarreguePagina();
    AtualizeBotoes();
}

void TqxFmForm_view::Anterior() {
    if (!FImager.PrirorValidPage().isNull()) CarreguePagina();
    AtualizeBotoes();
}

void TqxFmForm_view::Imprimir() {
    if (!Impressora().Pronta()) {
        qx::AvisoDeImpressao(this, QStringLiteral("Não há nenhuma impressora pronta para imprimir!"));
        return;
    }
    // Prints the imager's page, not the zoomed bitmap on the panel, so the zoom has no effect on
    // paper.
    const QImage pagina = FImager.RealPage();
    QString erro;
    const QString titulo = FImager.Modelo() ? FImager.Modelo()->Nome() : QString();
    const bool ok = Impressora().Imprima(
        titulo, 1,
        [&pagina](QPainter& p, const QRect& area, int) { qx::DesenhePaginaAjustada(p, area, pagina); },
        &erro);
    if (!ok) {
        CaixaDeErro(this, QStringLiteral("O Sistema Operacional não conseguiu gerar a página de impressão!"));
        return;
    }
    CaixaDeInforme(this, QStringLiteral("Página impressa!"), QStringLiteral("Aviso: Impressão"));
}

// The constructor placed the paper before the viewport had its final width, so placement is
// repeated here, followed by the first drawing.
void TqxFmForm_view::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PosicionePapel();
    CarreguePagina();
}

void TqxFmForm_view::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PosicionePapel();
    // Resizing the window usually just recentres the paper; the page is redrawn only when the
    // panel no longer matches the bitmap.
    if (FPapel->size() != FImagem.size()) CarreguePagina();
}
