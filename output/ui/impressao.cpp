/*
 * Drives printing and image export of a model from one dialog built around a single TImager. The
 * grid lists set the imager's page counts, and the picture box paints the imager's bitmap and
 * shades the cells it marks as empty. Prepare renders a model into the imager and Libere drops it,
 * so the handlers belong between those two calls. Printing and the preview walk the same page
 * position inside the imager, which is why each rewinds with BeforeFirstValidPage before it
 * starts. The exports read the bitmap instead and switch the imager to the used area just for
 * that.
 */
#include "output/ui/impressao.h"

#include "conversion/ui/ShowFisico.h"
#include "model/mer.h"
#include "output/imagem.h"
#include "output/ui/preview.h"
#include "shell/ui/uImpressora.h"
#include "shell/ui/uPlataforma.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSemImpressora = QStringLiteral("Não há nenhuma impressora pronta para imprimir!");
const QString kSemDados = QStringLiteral("Não há dados para imprimir!");

// The shade of the empty pages: red 19, green 0, blue 1.
const QColor kSombra(19, 0, 1);

// The wait cursor while alive.
class TCursorDeEspera {
public:
    TCursorDeEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorDeEspera() { QApplication::restoreOverrideCursor(); }
    // Qt stacks override cursors, so each set needs exactly one restore; a copy would restore a
    // second time.
    TCursorDeEspera(const TCursorDeEspera&) = delete;
    TCursorDeEspera& operator=(const TCursorDeEspera&) = delete;
};

// Entry i sits at index i - 1, so `inicial` must be 1 to 5: 3 selects index 2, shown as "03".
// GradeEscolhida relies on the same offset.
QComboBox* ListaDePaginas(QWidget* pai, int inicial) {
    auto* lista = new QComboBox(pai);
    for (int i = 1; i <= 5; ++i)
        lista->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), i);
    lista->setCurrentIndex(inicial - 1);
    return lista;
}

QPushButton* BotaoGrande(const QString& texto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setMinimumSize(120, 36);
    // Inside a QDialog push buttons are auto-default, and Enter would press one of them; turning
    // that off leaves Enter without effect on them.
    b->setAutoDefault(false);
    return b;
}

} // namespace

namespace qx {

// Rewinds the imager itself, so the caller need not, and leaves the page position moved. An imager
// without pages returns true and no job is started.
bool ImprimaPaginas(TImager& imager, const QString& titulo, QString* erro) {
    if (!imager.BeforeFirstValidPage()) return true;
    // A page that could not be cut is left out of the job.
    QList<QImage> paginas;
    // All pages are gathered before the job starts because Imprima is told the page count up
    // front, and skipped pages would make a count taken from the grid wrong. The price is holding
    // every page image in memory at once.
    while (imager.HasNext())
        if (QImage p = imager.NextValidPage(); !p.isNull()) paginas.append(p);
    if (paginas.isEmpty()) return true;
    // The callback refers to the local page list, so it may not be kept beyond this function.
    return Impressora().Imprima(
        titulo, int(paginas.size()),
        [&paginas](QPainter& painter, const QRect& area, int i) {
            DesenhePaginaAjustada(painter, area, paginas[i]);
        },
        erro);
}

void AvisoDeImpressao(QWidget* pai, const QString& texto) {
    Plataforma().Caixa(pai, TIconeCaixa::Aviso, QStringLiteral("Aviso: Impressão"), texto, TBotao::OK,
                       TBotao::OK);
}

} // namespace qx

TqxQuadroDePaginas::TqxQuadroDePaginas(TImager& imager, QWidget* parent) : QWidget(parent), FImager(imager) {
    setObjectName(QStringLiteral("Imagem"));
    // The size is taken once, here, so the imager's box must be set before this widget is built.
    setFixedSize(FImager.Caixa());
    // Qt no longer clears the background with this attribute, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TqxQuadroDePaginas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QImage& imagem = FImager.Imagem();
    // A released or failed rendering leaves just the background. Otherwise the picture keeps its
    // proportions at the top left: 1000 x 400 in the 500 x 250 box becomes 500 x 200, with a 50
    // pixel strip of window colour below.
    if (!imagem.isNull()) {
        // The whole rendered bitmap, scaled proportionally into the box.
        const QSize tamanho = imagem.size().scaled(size(), Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), tamanho), imagem);
    }
    // Cells are filled without any scaling, so their rectangles must already be in box
    // coordinates. They go on last and the colour is opaque, hiding the picture beneath.
    for (const qx::TCelulaDaGrade& c : FImager.Celulas())
        if (!c.NaoVazia) painter.fillRect(c.Retangulo, kSombra);
}

TqxFmImpress::TqxFmImpress(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TqxFmImpress"));
    setWindowTitle(QStringLiteral("Gerenciador de impressão"));
    // The box size comes before the picture box is created, which copies it. The counts 5 and 3
    // must agree with the initial choices of the two lists below, since those are made before
    // their signals are connected and do not reach the imager.
    FImager.SetCaixa(QSize(500, 250));
    FImager.SetValores(5, 3);
    FImager.SetTodaAreaDoModelo(true);

    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    layout->setMenuBar(menus);
    QMenu* impressao = menus->addMenu(QStringLiteral("&Impressão"));
    impressao->addAction(QStringLiteral("&Visualizar"), this, [this] { Visualizar(); });
    impressao->addAction(QStringLiteral("&Conf. Impressora"), this, [this] { ConfImpressora(); });
    impressao->addAction(QStringLiteral("&Imprimir"), this, [this] { Imprimir(); });
    impressao->addSeparator();
    impressao->addAction(QStringLiteral("&Fechar"), this, [this] { accept(); });
    QMenu* exportar = menus->addMenu(QStringLiteral("&Exportar para imagem"));
    exportar->addAction(QStringLiteral("E&xportar como Bitmap"), this, [this] { ExporteBmp(); });
    exportar->addAction(QStringLiteral("&Exportar como imagem jpeg"), this, [this] { ExporteJpeg(); });

    auto* topo = new QHBoxLayout;
    FQuadro = new TqxQuadroDePaginas(FImager, this);
    auto* moldura = new QFrame(this);
    moldura->setFrameShape(QFrame::StyledPanel);
    auto* dentro = new QVBoxLayout(moldura);
    dentro->setContentsMargins(2, 2, 2, 2);
    dentro->addWidget(FQuadro);
    topo->addWidget(moldura);

    auto* paginas = new QGroupBox(QStringLiteral("Páginas"), this);
    auto* grade = new QHBoxLayout(paginas);
    FHor = ListaDePaginas(paginas, 5);
    FHor->setObjectName(QStringLiteral("QtdPgHor"));
    FVer = ListaDePaginas(paginas, 3);
    FVer->setObjectName(QStringLiteral("QtdPgVer"));
    grade->addWidget(FHor);
    grade->addWidget(new QLabel(QStringLiteral("x"), paginas));
    grade->addWidget(FVer);
    auto* lado = new QVBoxLayout;
    lado->addWidget(paginas);
    lado->addStretch();
    topo->addLayout(lado);
    layout->addLayout(topo);
    connect(FHor, &QComboBox::currentIndexChanged, this, [this] { GradeEscolhida(); });
    connect(FVer, &QComboBox::currentIndexChanged, this, [this] { GradeEscolhida(); });

    auto* botoes = new QHBoxLayout;
    QPushButton* visualizar = BotaoGrande(QStringLiteral("Visualizar"), this);
    QPushButton* configurar = BotaoGrande(QStringLiteral("Conf. Impressora"), this);
    QPushButton* imprimir = BotaoGrande(QStringLiteral("Imprimir"), this);
    QPushButton* fechar = BotaoGrande(QStringLiteral("Fechar"), this);
    for (QPushButton* b : {visualizar, configurar, imprimir, fechar})
        botoes->addWidget(b);
    layout->addLayout(botoes);
    connect(visualizar, &QPushButton::clicked, this, [this] { Visualizar(); });
    connect(configurar, &QPushButton::clicked, this, [this] { ConfImpressora(); });
    connect(imprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    // Assigned only now that FQuadro exists, because the lambda uses it unchecked.
    FImager.GradeMudou = [this] { FQuadro->update(); };
    // Keeps the dialog at the size its layout asks for; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Index 0 stands for one page, so indexes 4 and 2 give a grid of 5 x 3.
void TqxFmImpress::GradeEscolhida() {
    FImager.SetValores(FHor->currentIndex() + 1, FVer->currentIndex() + 1);
}

void TqxFmImpress::Prepare(TModelo* m) {
    FImager.make(m);
    FQuadro->update();
}

void TqxFmImpress::Libere() {
    FImager.Libere();
    FQuadro->update();
}

// BeforeFirstValidPage does two jobs: it tells whether there is a page at all, and it puts the
// position before the first one, where the preview's constructor expects it when it steps forward.
void TqxFmImpress::Visualizar() {
    if (!FImager.BeforeFirstValidPage()) {
        qx::AvisoDeImpressao(this, kSemDados);
        return;
    }
    TqxFmForm_view previa(FImager, this);
    Plataforma().Execute(previa);
}

void TqxFmImpress::ConfImpressora() {
    Impressora().Configure(this);
}

// A missing printer or an empty model is answered with a warning and returns true, since no job
// was started that could fail.
bool TqxFmImpress::Imprimir() {
    if (!Impressora().Pronta()) {
        qx::AvisoDeImpressao(this, kSemImpressora);
        return true;
    }
    if (!FImager.BeforeFirstValidPage()) {
        qx::AvisoDeImpressao(this, kSemDados);
        return true;
    }
    QString erro;
    bool ok;
    {
        // The inner block ends the wait cursor before a message box or the failure callback can
        // appear.
        TCursorDeEspera espera;
        ok = qx::ImprimaPaginas(FImager, FImager.Modelo() ? FImager.Modelo()->Nome() : QString(), &erro);
    }
    if (!ok) {
        // The reason goes only to the callback; this dialog shows no box of its own for a failed
        // job.
        if (FalhaDeImpressao) FalhaDeImpressao(erro);
        return false;
    }
    CaixaDeInforme(this, QStringLiteral("Relatório impresso!"), QStringLiteral("Aviso: Impressão"));
    return true;
}

// For a model named "Vendas" and the extension "jpg" the dialog proposes "Vendas.jpg"; without a
// model or a name it proposes nothing. An empty result means there is no file to write, and
// PastaInicial then stays as it was.
QString TqxFmImpress::EscolhaArquivo(const QString& filtro, const QString& extensao) {
    // The model's name with the image's extension is proposed.
    const TModelo* m = FImager.Modelo();
    const QString proposto = m && !m->Nome().isEmpty() ? m->Nome() + QLatin1Char('.') + extensao : QString();
    const TArquivoEscolhido escolhido =
        Plataforma().SalveArquivo(this, QString(), PastaInicial, proposto, {filtro}, 1);
    if (escolhido.Cancelado()) return QString();
    const QString arq = qx::ArquivoComExtensao(this, escolhido.Arquivo, extensao);
    if (!arq.isEmpty()) PastaInicial = QFileInfo(arq).absolutePath();
    return arq;
}

bool TqxFmImpress::ExporteJpeg() {
    const QString arq = EscolhaArquivo(QStringLiteral("Imagem JPG/Jpeg (*.jpg)"), QStringLiteral("jpg"));
    if (arq.isEmpty()) return true;
    QString erro;
    bool ok;
    {
        TCursorDeEspera espera;
        // The used area plus the margin, whatever the manager shows.
        const bool toda = FImager.TodaAreaDoModelo();
        // The flag is put back before the file is written. The local QImage keeps the used-area
        // pixels, whatever the imager does with its own bitmap when the flag returns.
        FImager.SetTodaAreaDoModelo(false);
        const QImage imagem = FImager.Imagem();
        FImager.SetTodaAreaDoModelo(toda);
        ok = qx::GraveJpeg(imagem, arq, &erro);
    }
    if (!ok) {
        // The detailed reason goes to the model's log, while the box names just the file.
        if (TModelo* m = FImager.Modelo()) m->GeraLog(erro, true, false);
        Plataforma().Caixa(this, TIconeCaixa::Erro, QStringLiteral("Erro"),
                           QStringLiteral("Erro ao gravar, gerar ou converter o arquivo para jpg!Arquivo: ") +
                               arq,
                           TBotao::OK, TBotao::OK);
    }
    return ok;
}

// Here the used area is switched on before the save dialog opens and restored at the single exit,
// so an early return would leave the manager in the wrong mode. A cancelled dialog returns true,
// as `ok` starts out.
bool TqxFmImpress::ExporteBmp() {
    const bool toda = FImager.TodaAreaDoModelo();
    FImager.SetTodaAreaDoModelo(false);
    bool ok = true;
    const QString arq = EscolhaArquivo(QStringLiteral("Imagem BMP (*.bmp)"), QStringLiteral("bmp"));
    if (!arq.isEmpty()) {
        QString erro;
        {
            TCursorDeEspera espera;
            ok = qx::GraveBmp(FImager.Imagem(), arq, &erro);
        }
        if (!ok) {
            if (TModelo* m = FImager.Modelo()) m->GeraLog(erro, true, false);
            Plataforma().Caixa(this, TIconeCaixa::Erro, QStringLiteral("Erro"),
                               QStringLiteral("Erro ao gravar aquivo bitmap!\rArquivo: ") + arq, TBotao::OK,
                               TBotao::OK);
        }
    }
    FImager.SetTodaAreaDoModelo(toda);
    return ok;
}
