/*
 * Builds the dictionary of a whole model into one QTextDocument and shows it read-only. Maker
 * fills the document at the end of construction, and Salvar and Imprimir pass that same document
 * on, so they output what the box holds. Later changes to the model appear only after another call
 * to Maker.
 */
#include "output/ui/dicFull.h"

#include "conversion/ui/ShowFisico.h"
#include "model/mer.h"
#include "output/dicionario.h"
#include "output/rtf.h"
#include "shell/ui/uImpressora.h"
#include "shell/ui/uPlataforma.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QVBoxLayout>

// The model is neither copied nor owned: Salvar and Maker use the pointer later, so a model given
// here must outlive those calls.
TqxFmDicFull::TqxFmDicFull(TModelo* m, QWidget* parent) : QDialog(parent), FModelo(m) {
    setObjectName(QStringLiteral("TqxFmDicFull"));
    setWindowTitle(QStringLiteral("Dicionário de dados"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FTexto = new QTextEdit(this);
    FTexto->setObjectName(QStringLiteral("Texto"));
    FTexto->setReadOnly(true);
    FTexto->setLineWrapMode(QTextEdit::NoWrap);
    FTexto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FTexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fonte;
    fonte.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    fonte.setPointSize(10);
    // Set on the document and not on the widget, so the font belongs to the object that is also
    // saved and printed.
    FTexto->document()->setDefaultFont(fonte);
    layout->addWidget(FTexto, 1);

    auto* botoes = new QHBoxLayout;
    botoes->setContentsMargins(8, 6, 8, 6);
    botoes->addStretch();
    auto* salvar = new QPushButton(QStringLiteral("Salvar"), this);
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    for (QPushButton* b : {salvar, imprimir, fechar}) {
        QFont negrito = b->font();
        negrito.setBold(true);
        b->setFont(negrito);
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    layout->addWidget(new QStatusBar(this));
    connect(salvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(imprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(620, 520);
    // Last, because it needs FTexto to exist.
    Maker();
}

void TqxFmDicFull::Maker() {
    QTextDocument* doc = FTexto->document();
    qx::MonteDicionario(FModelo, *doc);
    // The white strip at the left of the text.
    QTextFrameFormat raiz = doc->rootFrame()->frameFormat();
    // The root frame's format is read, changed and written back, so its other properties survive.
    // It follows the filling, so the margins are applied again each time the document is rebuilt.
    raiz.setLeftMargin(25);
    raiz.setTopMargin(6);
    doc->rootFrame()->setFrameFormat(raiz);
    FTexto->moveCursor(QTextCursor::Start);
}

// Both bars go to 0 as well as the cursor, which brings the left and top margins into view and not
// just the first character.
void TqxFmDicFull::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The document from its first line.
    FTexto->moveCursor(QTextCursor::Start);
    FTexto->verticalScrollBar()->setValue(0);
    FTexto->horizontalScrollBar()->setValue(0);
}

// Stops without a message when there is no model, when the file choice is cancelled, or when
// ArquivoComExtensao gives back an empty name.
void TqxFmDicFull::Salvar() {
    if (!FModelo) return;
    const TArquivoEscolhido escolhido = Plataforma().SalveArquivo(
        this, QString(), PastaInicial, FModelo->Nome(), {QStringLiteral("Arquivo rtf (*.rtf)")}, 1);
    if (escolhido.Cancelado()) return;
    const QString arq = qx::ArquivoComExtensao(this, escolhido.Arquivo, QStringLiteral("rtf"));
    if (arq.isEmpty()) return;
    // Remembered before writing, so the next save starts in this folder even if this one fails.
    PastaInicial = QFileInfo(arq).absolutePath();
    QString erro;
    // Success is silent; only a failure opens a box, with the text left in erro between quotes.
    if (!qx::SalveRtf(*FTexto->document(), arq, &erro)) {
        Plataforma().Caixa(this, TIconeCaixa::Erro, QStringLiteral("Erro"),
                           QStringLiteral("Falha ao salvar o dicionário !!!\r\rDescrição:\r\"") + erro +
                               QStringLiteral("\"."),
                           TBotao::OK, TBotao::OK);
    }
}

// Prints only after confirmation. It works from the document alone and does not consult the model.
void TqxFmDicFull::Imprimir() {
    if (!Impressora().ConfirmeImpressao(this)) return;
    Impressora().ImprimaDocumento(*FTexto->document(), QStringLiteral("[Dicionário de dados]"));
}
