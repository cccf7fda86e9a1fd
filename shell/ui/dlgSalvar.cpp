/*
 * Builds a modal question with five answers and turns the pressed button into a TBotao value. One
 * table supplies captions, button order and answers, and the button array runs parallel to it.
 * Each click stores its answer before closing the dialog, and the asking method reads it once the
 * dialog has closed.
 */
#include "shell/ui/dlgSalvar.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
struct TBotaoDoPrompt {
    TBotao Botao;
    const char* Texto; // UTF-8
};
// The position here is also the index in FBotoes, which has five places, so both must change
// together. The first entry is the default button and gets the focus.
constexpr TBotaoDoPrompt Botoes[] = {
    {TBotao::Sim, "Sim"},
    {TBotao::Nao, "Não"},
    {TBotao::SimParaTodos, "Sim para Todos"},
    {TBotao::NaoParaTodos, "Não para Todos"},
    {TBotao::Cancelar, "Cancelar"},
};
} // namespace

TqxFmDlgSaveAll::TqxFmDlgSaveAll(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("qxFmDlgSaveAll"));
    setWindowTitle(QStringLiteral("Salvar esquemas"));
    setModal(true);
    auto* grupo = new QGroupBox(QStringLiteral("Salvar"), this);
    auto* topo = new QHBoxLayout;
    auto* figura = new QLabel(grupo);
    figura->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    figura->setAlignment(Qt::AlignTop);
    FMemo = new QPlainTextEdit(grupo);
    FMemo->setObjectName(QStringLiteral("Memo"));
    FMemo->setReadOnly(true);
    FMemo->setFixedHeight(48);
    FMemo->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: #0000B0; color: white; font-weight: bold; }"));
    topo->addWidget(figura);
    topo->addWidget(FMemo, 1);
    auto* linha = new QHBoxLayout;
    for (size_t i = 0; i < std::size(Botoes); ++i) {
        auto* botao = new QPushButton(QString::fromUtf8(Botoes[i].Texto), grupo);
        botao->setObjectName(QString::fromUtf8(Botoes[i].Texto));
        // A focused button would otherwise take Enter for itself; this way Enter goes to the
        // default button.
        botao->setAutoDefault(false);
        // Copied so that each handler keeps its own answer after the loop moves on.
        const TBotao qual = Botoes[i].Botao;
        connect(botao, &QPushButton::clicked, this, [this, qual] {
            FEscolhido = qual;
            if (qual == TBotao::Cancelar)
                reject();
            else
                accept();
        });
        FBotoes[i] = botao;
        linha->addWidget(botao);
    }
    FBotoes[0]->setDefault(true);
    auto* conteudo = new QVBoxLayout(grupo);
    conteudo->addLayout(topo);
    conteudo->addLayout(linha);
    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(grupo);
    // Has to come after the layouts are filled, since the size hint is computed from them.
    setFixedSize(sizeHint());
}

void TqxFmDlgSaveAll::Monte(const QString& Nome, bool MaisDeUm) {
    FMemo->setPlainText(QStringLiteral("Deseja salvar as alterações no esquema \"") + Nome +
                        QStringLiteral("\"?"));
    Botao(TBotao::SimParaTodos)->setEnabled(MaisDeUm);
    Botao(TBotao::NaoParaTodos)->setEnabled(MaisDeUm);
    // The same dialog can be shown repeatedly; resetting here keeps an earlier answer from
    // surviving into the next question.
    FEscolhido = TBotao::Cancelar;
    FBotoes[0]->setFocus();
}

TBotao TqxFmDlgSaveAll::Msg(const QString& Nome, bool MaisDeUm) {
    Monte(Nome, MaisDeUm);
    // Closing the window or pressing Escape rejects the dialog without any button handler running,
    // and so counts as Cancelar.
    if (Plataforma().Execute(*this) != QDialog::Accepted) return TBotao::Cancelar;
    return FEscolhido;
}

QString TqxFmDlgSaveAll::Texto() const {
    return FMemo->toPlainText();
}

// Returns null for a value that is not in the table.
QPushButton* TqxFmDlgSaveAll::Botao(TBotao b) const {
    for (size_t i = 0; i < std::size(Botoes); ++i) {
        if (Botoes[i].Botao == b) return FBotoes[i];
    }
    return nullptr;
}
