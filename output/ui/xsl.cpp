/*
 * Lets the user edit a stylesheet, look at the text of a model file and write a copy of that file
 * linked to the stylesheet. The path box FArq drives the first page: Visualizar reads the file it
 * names into FVer, and IncluaXsl uses the same file as the source of the copy. The editor FXslEdt
 * on the second page holds the stylesheet that IncluaXsl and SalveAlteracoes write, so edits not
 * yet saved still reach the copy. It starts with the built-in text and takes the one from the
 * application folder only when CarregueXslDaPasta is called. Failures go through Erro.
 */
#include "output/ui/xsl.h"

#include "conversion/ui/ShowFisico.h"
#include "model/uArquivo.h"
#include "model/uVisual.h"
#include "output/uXsl.h"
#include "shell/ui/uPlataforma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kFalhaAoSalvar = QStringLiteral("Erro ao salvar os arquivos. Processo finalizado!");
const QString kDocumentoInvalido = QStringLiteral("Erro ao manipular o arquivo. Documento XML inválido!");

// An empty file is a success with empty `bytes`, so callers that need content must test for it.
// After a read error `bytes` may hold part of the file and must not be used.
bool LeiaArquivo(const QString& arq, QByteArray& bytes) {
    QFile f(arq);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bytes = f.readAll();
    return f.error() == QFile::NoError;
}

QPlainTextEdit* Memo(QWidget* pai, const QString& nome) {
    auto* memo = new QPlainTextEdit(pai);
    memo->setObjectName(nome);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixa(QStringLiteral("DejaVu Sans Mono"));
    // The hint makes Qt choose another fixed-width font where the named one is not installed.
    fixa.setStyleHint(QFont::Monospace);
    fixa.setPointSize(9);
    memo->setFont(fixa);
    return memo;
}

} // namespace

// FDefault is kept beside the editor for the life of the dialog, so that CarregueDefault can both
// compare with it and go back to it.
TqxFmVisuXSLT::TqxFmVisuXSLT(const QString& pastaApp, const TModelo* m, QWidget* parent)
    : QDialog(parent), FPastaApp(pastaApp), FDefault(qx::XslPadrao()) {
    setObjectName(QStringLiteral("TqxFmVisuXSLT"));
    setWindowTitle(QStringLiteral("XSLT - Visualização de modelos lógicos"));
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addAction(QStringLiteral("Fechar"), this, &QDialog::accept);
    layout->addWidget(barra);
    FPaginas = new QTabWidget(this);
    layout->addWidget(FPaginas, 1);

    auto* gerar = new QWidget;
    auto* colunaGerar = new QVBoxLayout(gerar);
    auto* grupo = new QGroupBox(QStringLiteral("Selecionar arquivo para visualização"), gerar);
    auto* linhas = new QVBoxLayout(grupo);
    auto* linhaArq = new QHBoxLayout;
    FArq = new QLineEdit(grupo);
    FArq->setObjectName(QStringLiteral("arq"));
    auto* escolher = new QToolButton(grupo);
    escolher->setText(QStringLiteral("..."));
    linhaArq->addWidget(FArq, 1);
    linhaArq->addWidget(escolher);
    linhas->addLayout(linhaArq);
    auto* linhaBotoes = new QHBoxLayout;
    auto* incluir = new QPushButton(QStringLiteral("Incluir o XSL carregado no arquivo selecioando"), grupo);
    FVisualizar = new QPushButton(QStringLiteral("Visualizar"), grupo);
    FVisualizar->setEnabled(false);
    for (QPushButton* b : {incluir, FVisualizar}) {
        // Push buttons in a QDialog are auto-default, so without this pressing Enter in the path
        // box would click one of them.
        b->setAutoDefault(false);
        linhaBotoes->addWidget(b);
    }
    linhaBotoes->addStretch();
    linhas->addLayout(linhaBotoes);
    // At the top of the page, at its own height, whether the file's text below it is shown or not.
    colunaGerar->addWidget(grupo, 0, Qt::AlignTop);
    FVer = Memo(gerar, QStringLiteral("ver"));
    FVer->setReadOnly(true);
    QPalette prata = FVer->palette();
    prata.setColor(QPalette::Base, QColor(192, 192, 192));
    FVer->setPalette(prata);
    FVer->hide();
    colunaGerar->addWidget(FVer, 1);
    FPaginas->addTab(gerar, QStringLiteral("Gerar Visualização"));

    auto* carregado = new QWidget;
    auto* colunaXsl = new QVBoxLayout(carregado);
    auto* barraXsl = new QToolBar(carregado);
    barraXsl->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barraXsl->addAction(QStringLiteral("Salvar alterações"), this, [this] { SalveAlteracoes(); });
    barraXsl->addAction(QStringLiteral("Carregar default"), this, [this] { CarregueDefault(); });
    colunaXsl->addWidget(barraXsl);
    FXslEdt = Memo(carregado, QStringLiteral("xslEdt"));
    FXslEdt->setPlainText(FDefault);
    colunaXsl->addWidget(FXslEdt, 1);
    FPaginas->addTab(carregado, QStringLiteral("XSL Carregado"));

    connect(escolher, &QToolButton::clicked, this, [this] { Escolha(); });
    connect(incluir, &QPushButton::clicked, this, [this] { IncluaXsl(); });
    connect(FVisualizar, &QPushButton::clicked, this, [this] { Visualizar(); });
    // The text shown belongs to the old path, so a change of path drops it and allows viewing
    // again. This must be connected before the model's own path is put in the box below, or the
    // button would stay disabled for it.
    connect(FArq, &QLineEdit::textChanged, this, [this] {
        FVer->hide();
        FVer->clear();
        FVisualizar->setEnabled(true);
    });
    setFixedSize(720, 560);

    FPaginas->setCurrentIndex(0);
    // The model's own file in the box is a change of the box like any other: it can be viewed at once.
    if (m && !m->Arquivo().isEmpty() && QFileInfo(m->Arquivo()).isFile() && qx::EhArquivoXML(m->Arquivo()))
        FArq->setText(m->Arquivo());
}

QString TqxFmVisuXSLT::ArquivoXsl() const {
    return QDir(FPastaApp).filePath(QStringLiteral("Quadrix.xsl"));
}

// The handler gets no sender and kind 0, an error; the box is only the fallback.
void TqxFmVisuXSLT::Erro(const QString& texto) {
    if (onErro) {
        onErro(nullptr, texto, 0);
    } else {
        CaixaDeErro(this, texto);
    }
}

// A missing file is normal and leaves the editor as it is without a message. An unreadable one is
// reported, and the editor text is kept then too.
void TqxFmVisuXSLT::CarregueXslDaPasta() {
    const QString arq = ArquivoXsl();
    if (!QFileInfo::exists(arq)) return;
    QByteArray bytes;
    if (!LeiaArquivo(arq, bytes)) {
        Erro(QStringLiteral("Não foi possível carregar o arquivo XSL!\r[Arquivo: ") + arq +
             QStringLiteral("]") + QStringLiteral("\r") + QStringLiteral("O sistema usará o XSL default."));
        return;
    }
    FXslEdt->setPlainText(qx::TextoDoXsl(bytes));
}

// The dialog opens in the folder of the path already in the box, or in the application folder when
// the box is empty. Setting the path is enough to refresh the page, through the textChanged
// handler.
void TqxFmVisuXSLT::Escolha() {
    const TArquivoEscolhido escolhido = Plataforma().AbraArquivo(
        this, QString(), FArq->text().isEmpty() ? FPastaApp : QFileInfo(FArq->text()).absolutePath(),
        {QStringLiteral("Arquivo XML (*.xml)")}, 1);
    if (!escolhido.Cancelado()) FArq->setText(escolhido.Arquivo);
}

// The button is disabled only after a successful read and comes back when the path changes. After
// a failure it stays enabled, so the same path can be tried again.
void TqxFmVisuXSLT::Visualizar() {
    FVer->show();
    const QString arq = FArq->text();
    if (!QFileInfo(arq).isFile()) {
        Plataforma().Caixa(this, TIconeCaixa::Aviso, QStringLiteral("Aviso: Visualização"),
                           QStringLiteral("Arquivo não encontrado!"), TBotao::OK, TBotao::OK);
        return;
    }
    QByteArray bytes;
    if (!LeiaArquivo(arq, bytes)) {
        Erro(QStringLiteral("Não foi possível carregar o arquivo!\r[Arquivo: ") + arq + QStringLiteral("]"));
        return;
    }
    FVer->setPlainText(qx::TextoDoXsl(bytes));
    FVisualizar->setEnabled(false);
}

// Works in three stages: check the source, settle the target and build the copy in memory, then
// write. Everything that can be refused or cancelled comes before the first write, so leaving
// early changes nothing on disk.
bool TqxFmVisuXSLT::IncluaXsl() {
    const QString origem = FArq->text();
    if (!QFileInfo(origem).isFile()) {
        Erro(QStringLiteral("Você deve selecionar um arquivo de esquema válido."));
        return false;
    }
    QByteArray bytes;
    // The order matters: the content test runs only on bytes that were read in full and are not
    // empty.
    if (!LeiaArquivo(origem, bytes) || bytes.isEmpty() || !qx::EhArquivoDeModelo(bytes)) {
        Erro(kDocumentoInvalido);
        return false;
    }
    const TArquivoEscolhido escolhido = Plataforma().SalveArquivo(this, QString(), FPastaApp, QString(),
                                                                  {QStringLiteral("Arquivo XML (*.xml)")}, 1);
    if (escolhido.Cancelado()) return false;
    const QString destino = qx::ArquivoComExtensao(this, escolhido.Arquivo, QStringLiteral("xml"));
    if (destino.isEmpty()) return false;
    const QFileInfo info(destino);
    // completeBaseName drops only the last extension: a target "loja.v2.xml" gives the name
    // "loja.v2" and the stylesheet "loja.v2.xsl" in the same folder.
    const QString nome = info.completeBaseName();
    const QString folha = info.absoluteDir().filePath(nome + QStringLiteral(".xsl"));
    // The copy and its stylesheet must be two files.
    if (info.absoluteFilePath() == QFileInfo(folha).absoluteFilePath()) {
        Erro(kFalhaAoSalvar);
        return false;
    }
    // The reference is made from the bare file name, without its folder, so the copy finds the
    // stylesheet beside it and the two can be moved together.
    const QByteArray instrucao =
        TXsl::Instrucao(qx::ReferenciaDeArquivo(nome + QStringLiteral(".xsl"))).toLatin1();
    // A null array, as opposed to an empty one, is the sign that the instruction could not be
    // placed in the document.
    const QByteArray copia = qx::IncluaInstrucao(bytes, instrucao);
    if (copia.isNull()) {
        Erro(kDocumentoInvalido);
        return false;
    }
    if (QFileInfo::exists(folha) &&
        !PergunteSimNao(this, QStringLiteral("Confirmar"),
                        QStringLiteral("O arquivo \"") + QFileInfo(folha).fileName() +
                            QStringLiteral("\" já existe.\rDeseja substituí-lo?"),
                        TBotao::Nao))
        return false;
    // Both files or neither: a copy written before its stylesheet failed is taken back.
    QByteArray anterior;
    // The old content has to be read before GraveArquivo replaces it, as it is what the rollback
    // below writes back.
    const bool existia =
        QFileInfo::exists(info.absoluteFilePath()) && LeiaArquivo(info.absoluteFilePath(), anterior);
    if (!qx::GraveArquivo(info.absoluteFilePath(), copia)) {
        Erro(kFalhaAoSalvar);
        return false;
    }
    // The stylesheet comes from the editor and not from "Quadrix.xsl", so it matches what the user
    // sees.
    if (!qx::GraveArquivo(folha, qx::BytesDoXsl(FXslEdt->toPlainText()))) {
        if (existia) {
            qx::GraveArquivo(info.absoluteFilePath(), anterior);
        } else {
            QFile::remove(info.absoluteFilePath());
        }
        Erro(kFalhaAoSalvar);
        return false;
    }
    CaixaDeInforme(this, QStringLiteral("Operação concluída com sucesso!"));
    return true;
}

// Writes to the file that CarregueXslDaPasta reads, so the saved text is what the next load brings
// back.
bool TqxFmVisuXSLT::SalveAlteracoes() {
    if (qx::GraveArquivo(ArquivoXsl(), qx::BytesDoXsl(FXslEdt->toPlainText()))) return true;
    Erro(QStringLiteral("Não foi possível salvar o arquivo XSL!\rArquivo: ") + ArquivoXsl());
    return false;
}

void TqxFmVisuXSLT::CarregueDefault() {
    CaixaDeInforme(this,
                   QStringLiteral("O XSL default está preparado para transformar apenas esquemas lógicos!"));
    // With the built-in text already in the editor nothing is replaced or saved, and the file in
    // the application folder is left alone.
    if (FXslEdt->toPlainText() == FDefault) return;
    FXslEdt->setPlainText(FDefault);
    SalveAlteracoes();
}

// Both accept and reject end here, so the viewed text is dropped whichever way the dialog is
// closed.
void TqxFmVisuXSLT::done(int resultado) {
    FVer->clear();
    FVer->hide();
    QDialog::done(resultado);
}
