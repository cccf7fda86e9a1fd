/*
 * Shows a generated DDL script in an editable box and saves it as an .sql file. SetTexto loads the
 * script and SetRW attaches the colouring, which also switches on the caret panels and the Insert
 * key. The document's modified flag drives the rest: Texto uses it to choose between FOriginal and
 * the box's text, PodeFechar to decide whether to ask about saving, and SalvarModelo clears it
 * after a successful write. ArquivoComExtensao completes the file names picked in save dialogs.
 */
#include "conversion/ui/ShowFisico.h"

#include "conversion/ui/RealceSQL.h"
#include "model/uArquivo.h"
#include "shell/ui/uPlataforma.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// Pads to at least two digits: 7 gives "07", while 123 stays "123".
QString DoisDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Expects line breaks of a lone LF, as toPlainText gives them; a CR already present would be
// doubled.
QString ComCRLF(QString texto) {
    return texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

TqxFmShowFisico::TqxFmShowFisico(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TqxFmShowFisico"));
    setWindowTitle(QStringLiteral("Modelo Físico"));
    resize(760, 540);

    DDL = new QPlainTextEdit(this);
    DDL->setObjectName(QStringLiteral("DDL"));
    DDL->setLineWrapMode(QPlainTextEdit::NoWrap);
    DDL->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DDL->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fonte(QStringLiteral("DejaVu Sans Mono"));
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    fonte.setPixelSize(13);
    // QFontInfo tells about the font really found, not the one asked for. When the named font is
    // missing and its substitute is proportional, the system's fixed font takes over at the same
    // pixel size.
    if (!QFontInfo(fonte).fixedPitch()) {
        const int tamanho = fonte.pixelSize();
        fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fonte.setPixelSize(tamanho);
    }
    DDL->setFont(fonte);
    // The dialog sees the box's key presses before the box does, which lets eventFilter take over
    // the Insert key.
    DDL->installEventFilter(this);

    auto* salvar = new QPushButton(QStringLiteral("Salvar"), this);
    salvar->setObjectName(QStringLiteral("SalvarModelo"));
    // Buttons in a QDialog are auto-default unless told otherwise; this keeps Enter from pressing
    // them by way of the dialog.
    salvar->setAutoDefault(false);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("Fechar"));
    fechar->setAutoDefault(false);
    connect(salvar, &QPushButton::clicked, this, [this] { SalvarModelo(); });
    // Goes through the overridden reject, so closing by the button also asks about unsaved edits.
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    constexpr int larguras[4] = {65, 40, 40, 50};
    for (int i = 0; i < 4; ++i) {
        Painel[i] = new QLabel(StatusBar1);
        Painel[i]->setFixedWidth(larguras[i]);
        Painel[i]->setFrameShape(QFrame::Panel);
        Painel[i]->setFrameShadow(QFrame::Sunken);
        if (i < 3) Painel[i]->setAlignment(Qt::AlignCenter);
        StatusBar1->addWidget(Painel[i]);
    }
    // Matches the box's initial state, overwrite mode off; eventFilter keeps the two in step
    // afterwards.
    Painel[2]->setText(QStringLiteral("ins"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(salvar);
    botoes->addWidget(fechar);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);
    coluna->addWidget(DDL, 1);
    auto* rodape = new QVBoxLayout;
    rodape->setContentsMargins(6, 0, 6, 0);
    rodape->addLayout(botoes);
    coluna->addLayout(rodape);
    coluna->addWidget(StatusBar1);

    connect(DDL, &QPlainTextEdit::cursorPositionChanged, this, &TqxFmShowFisico::AtualizePosicao);
    // Lines added or removed change the total in the first panel, even when the caret keeps its
    // place.
    connect(DDL, &QPlainTextEdit::blockCountChanged, this, &TqxFmShowFisico::AtualizePosicao);
}

TqxFmShowFisico::~TqxFmShowFisico() = default;

void TqxFmShowFisico::SetTexto(const QString& texto) {
    // Kept apart from the box because the document normalizes line breaks, so the exact script
    // could not be read back from it.
    FOriginal = texto;
    DDL->setPlainText(texto);
    DDL->document()->setModified(false);
    AtualizePosicao();
}

// With the box unmodified and FOriginal null, as before the first SetTexto, the text is still
// taken from the box.
QString TqxFmShowFisico::Texto() const {
    // Unchanged text goes out as generated, whatever line breaks it held.
    if (!DDL->document()->isModified() && !FOriginal.isNull()) return FOriginal;
    return ComCRLF(DDL->toPlainText());
}

void TqxFmShowFisico::SetRW(const QStringList& lista) {
    FRW = qx::PalavrasDoRealce(lista);
    FTemRW = true;
    // Edits made before the colouring is replaced must still count as unsaved, so the flag is read
    // first and put back at the end.
    const bool mudou = DDL->document()->isModified();
    // The old highlighter has to go first, or two of them would format the same document; on the
    // first call the pointer is null and delete does nothing.
    delete FRealce;
    // The text colour is copied at this moment, so a later palette change shows only after another
    // SetRW.
    FRealce = new TRealceSQL(DDL->document(), FRW, DDL->palette().color(QPalette::Text));
    DDL->document()->setModified(mudou);
    AtualizePosicao();
}

void TqxFmShowFisico::AtualizePosicao() {
    // Until SetRW has been called, the line and column panels stay blank.
    if (!FTemRW) return;
    const QTextCursor c = DDL->textCursor();
    // Qt counts blocks and columns from zero, hence the + 1: a caret at the start of a five-line
    // script shows "01 de 05" and "01".
    Painel[0]->setText(DoisDigitos(c.blockNumber() + 1) + QStringLiteral(" de ") +
                       DoisDigitos(DDL->document()->blockCount()));
    Painel[1]->setText(DoisDigitos(c.positionInBlock() + 1));
}

bool TqxFmShowFisico::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == DDL && e->type() == QEvent::KeyPress && FTemRW) {
        const auto* tecla = static_cast<QKeyEvent*>(e);
        // Only these three modifiers are compared, so the keypad's Insert, which carries the
        // keypad modifier, toggles the mode too. Shift+Insert and Ctrl+Insert go on to the box.
        const auto modificadores =
            tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (tecla->key() == Qt::Key_Insert && modificadores == Qt::NoModifier) {
            DDL->setOverwriteMode(!DDL->overwriteMode());
            Painel[2]->setText(DDL->overwriteMode() ? QStringLiteral("ovr") : QStringLiteral("ins"));
            // Consumes the key, so the box does not handle the same press again.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TqxFmShowFisico::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (Erro && !FAvisou) {
        // Set before the modal box opens, so a show event arriving meanwhile does not warn a
        // second time.
        FAvisou = true;
        Plataforma().Caixa(this, TIconeCaixa::Aviso, QStringLiteral("Falha(s) no processo de conversão"),
                           QStringLiteral("Verifique o log de conversão. Pelo menos uma inconsistência foi "
                                          "encontrada!"),
                           TBotao::OK, TBotao::OK);
    }
}

bool TqxFmShowFisico::SalvarModelo() {
    const QString proposto = Nome.isEmpty() ? QString() : Nome + QStringLiteral(".sql");
    const TArquivoEscolhido escolhido = Plataforma().SalveArquivo(
        this, QStringLiteral("Salvar"), Pasta, proposto, {QStringLiteral("Script SQL (*.sql)")}, 1);
    if (escolhido.Cancelado()) return false;
    // Comes back empty when the user refuses to replace an existing file; the save then ends like
    // a cancelled one.
    const QString arquivo = qx::ArquivoComExtensao(this, escolhido.Arquivo, QStringLiteral("sql"));
    if (arquivo.isEmpty()) return false;
    QString erro;
    if (!qx::GraveArquivo(arquivo, Texto().toUtf8(), &erro)) {
        Plataforma().Caixa(this, TIconeCaixa::Erro, QStringLiteral("Erro"),
                           QStringLiteral("Falha ao salvar o Modelo Físico !!!Descrição:\r\"") + erro +
                               QStringLiteral("\"."),
                           TBotao::OK, TBotao::OK);
        return false;
    }
    // The text on disk is now what the box shows.
    FOriginal = Texto();
    Pasta = QFileInfo(arquivo).absolutePath();
    // Must follow the assignment to FOriginal: with the flag already cleared, Texto would return
    // the old FOriginal instead of the edited text.
    DDL->document()->setModified(false);
    return true;
}

bool TqxFmShowFisico::PodeFechar() {
    if (!DDL->document()->isModified()) return true;
    const TBotao r = Plataforma().Caixa(
        this, TIconeCaixa::Pergunta, QStringLiteral("Salvar esquema físico"),
        QStringLiteral("Foram feitas alterações no modelo físico gerado. Deseja salvá-las?"),
        TBotao::Sim | TBotao::Nao | TBotao::Cancelar, TBotao::Sim);
    if (r == TBotao::Cancelar) return false;
    if (r == TBotao::Nao) return true;
    // A cancelled or failed save gives false, so the window stays open and the edits are kept.
    return SalvarModelo();
}

// Qt also routes Esc and the title bar's close button through here, so the question is asked
// however the user closes the window.
void TqxFmShowFisico::reject() {
    if (PodeFechar()) QDialog::reject();
}

namespace qx {

QString ArquivoComExtensao(QWidget* pai, const QString& arquivo, const QString& extensao) {
    // Any suffix counts, not just `extensao`: "modelo" becomes "modelo.sql", while "modelo.txt" is
    // returned as typed.
    if (!QFileInfo(arquivo).suffix().isEmpty()) return arquivo;
    const QString completo = arquivo + QLatin1Char('.') + extensao;
    if (QFileInfo::exists(completo) &&
        !PergunteSimNao(pai, QStringLiteral("Confirmar"),
                        QStringLiteral("O arquivo \"") + QFileInfo(completo).fileName() +
                            QStringLiteral("\" já existe.\rDeseja substituí-lo?"),
                        TBotao::Nao))
        return QString();
    return completo;
}

} // namespace qx
