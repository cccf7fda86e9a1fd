/*
 * Edits the XSL reference of a model and previews the instruction it produces. Typing changes only
 * the text box and the preview; FXsl, which holds the result, is written by the buttons. Edite
 * reads FXsl back once the dialog has closed, so each handler has to leave the right instruction
 * there.
 */
#include "output/ui/trocaXsl.h"

#include "model/mer.h"
#include "shell/ui/uPlataforma.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

TqxFmInsXSL::TqxFmInsXSL(const QString& xslDoModelo, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TqxFmInsXSL"));
    setWindowTitle(QStringLiteral("Inserir/Alterar endereço do XSL"));
    FXsl.SetDefaultXsl(xslDoModelo);

    auto* layout = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Selecionar arquivo para visualização"), this);
    auto* grade = new QGridLayout(grupo);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), grupo);
    auto* limpar = new QPushButton(QStringLiteral("Limpar"), grupo);
    auto* pronto = new QPushButton(QStringLiteral("Pronto"), grupo);
    for (QPushButton* b : {cancelar, limpar, pronto})
        b->setAutoDefault(false);
    // With auto-default off on all three buttons, this makes Enter act as "Pronto".
    pronto->setDefault(true);
    grade->addWidget(cancelar, 0, 0);
    grade->addWidget(limpar, 1, 0);
    grade->addWidget(pronto, 2, 0);
    FArq = new QLineEdit(grupo);
    FArq->setObjectName(QStringLiteral("arq"));
    auto* escolher = new QToolButton(grupo);
    escolher->setText(QStringLiteral("..."));
    auto* linha = new QHBoxLayout;
    linha->addWidget(FArq, 1);
    linha->addWidget(escolher);
    grade->addLayout(linha, 0, 1);
    FMemo = new QPlainTextEdit(grupo);
    FMemo->setObjectName(QStringLiteral("Memo"));
    FMemo->setReadOnly(true);
    QFont negrito = FMemo->font();
    negrito.setBold(true);
    FMemo->setFont(negrito);
    QPalette info = FMemo->palette();
    info.setColor(QPalette::Base, info.color(QPalette::ToolTipBase));
    info.setColor(QPalette::Text, info.color(QPalette::ToolTipText));
    FMemo->setPalette(info);
    grade->addWidget(FMemo, 1, 1, 2, 1);
    layout->addWidget(grupo);

    connect(FArq, &QLineEdit::textChanged, this, [this] { MostreInstrucao(); });
    connect(escolher, &QToolButton::clicked, this, [this] { Escolha(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(limpar, &QPushButton::clicked, this, [this] { Limpar(); });
    connect(pronto, &QPushButton::clicked, this, [this] { Pronto(); });
    setFixedSize(560, 170);
    // The order matters: setText fires textChanged, which fills the memo with an instruction
    // rebuilt from the reference, and the next line replaces that with the stored instruction.
    FArq->setText(FXsl.arq());
    FMemo->setPlainText(FXsl.Xsl());
}

void TqxFmInsXSL::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FArq->setText(FXsl.arq());
    FMemo->setPlainText(FXsl.Xsl());
}

void TqxFmInsXSL::MostreInstrucao() {
    FMemo->setPlainText(TXsl::Instrucao(FArq->text()));
}

// The box holds a percent-encoded reference, so it is decoded to find the starting folder:
// "/docs/meus%20xsl/a.xsl" opens in "/docs/meus xsl". The picked path is encoded again on its way
// back, and setting it refreshes the memo.
void TqxFmInsXSL::Escolha() {
    const QString atual = FArq->text();
    const QString pasta =
        atual.isEmpty() ? QString() : QFileInfo(QUrl::fromPercentEncoding(atual.toUtf8())).absolutePath();
    const TArquivoEscolhido escolhido =
        Plataforma().AbraArquivo(this, QString(), pasta, {QStringLiteral("Arquivo Xsl (*.xsl)")}, 1);
    if (!escolhido.Cancelado()) FArq->setText(qx::ReferenciaDeArquivo(escolhido.Arquivo));
}

// "Limpar" may already have emptied FXsl, so the model's instruction is put back before closing.
void TqxFmInsXSL::Cancelar() {
    FXsl.SetXsl(FXsl.DefaultXsl());
    reject();
}

// Takes effect in FXsl at once, while the dialog stays open.
void TqxFmInsXSL::Limpar() {
    FXsl.SetXsl(QString());
    FArq->clear();
}

bool TqxFmInsXSL::Pronto() {
    // An empty reason means the reference is accepted. The check precedes Setarq, so a refused
    // reference never reaches FXsl.
    const QString motivo = TXsl::MotivoDeRecusa(FArq->text());
    if (!motivo.isEmpty()) {
        CaixaDeAviso(this, motivo);
        return false;
    }
    FXsl.Setarq(FArq->text());
    accept();
    return true;
}

void TqxFmInsXSL::Edite(TModelo* m, QWidget* parent) {
    if (!m) return;
    TqxFmInsXSL dialogo(m->Xsl(), parent);
    // The dialog's result code is not needed; after "Cancelar" the model simply receives its own
    // instruction again.
    Plataforma().Execute(dialogo);
    m->SetXsl(dialogo.Xsl().Xsl());
}
