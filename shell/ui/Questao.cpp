/*
 * Builds a modal question whose options change with each use. The constructor lays out the fixed
 * parts, Monte replaces the texts and radio buttons, and Pergunte runs the dialog until it is
 * accepted or the user confirms the cancellation. Button ids in the group are the option
 * positions, which is how the suggestion is found and the answer read.
 */
#include "shell/ui/Questao.h"

#include "shell/ui/uPlataforma.h"

#include <QButtonGroup>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

TqxFmQuestao::TqxFmQuestao(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("qxFmQuestao"));
    setWindowTitle(QStringLiteral("Interação"));
    setModal(true);

    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("Topo"));
    topo->setAutoFillBackground(true);
    QPalette paleta = topo->palette();
    paleta.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    topo->setPalette(paleta);
    auto* linhaTopo = new QHBoxLayout(topo);
    auto* figura = new QLabel(topo);
    figura->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    figura->setAlignment(Qt::AlignTop);
    FTexto1 = new QLabel(topo);
    FTexto1->setObjectName(QStringLiteral("Texto1"));
    FTexto1->setWordWrap(true);
    QFont negrito = FTexto1->font();
    negrito.setBold(true);
    FTexto1->setFont(negrito);
    FTexto1->setTextFormat(Qt::PlainText);
    linhaTopo->addWidget(figura);
    linhaTopo->addWidget(FTexto1, 1);

    auto* rolagem = new QScrollArea(this);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    FTexto2 = new QGroupBox(QStringLiteral("O que você deseja fazer?"));
    FTexto2->setObjectName(QStringLiteral("Texto2"));
    FTexto2->setFixedWidth(560);
    FLinhas = new QVBoxLayout(FTexto2);
    FLinhas->setSpacing(0);
    FLinhas->setContentsMargins(8, 0, 8, 0);
    FGrupo = new QButtonGroup(this);
    // The scroll area takes ownership of the box, created without a parent. The box must have its
    // layout before this call. Its 560 pixels inside a minimum of 580 leave room for a vertical
    // scroll bar.
    rolagem->setWidget(FTexto2);
    rolagem->setMinimumWidth(580);
    rolagem->setMinimumHeight(140);

    auto* base = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    FAjudaBotao = new QPushButton(QStringLiteral("Ajuda"), this);
    FAjudaBotao->setObjectName(QStringLiteral("Ajuda"));
    // Dialog buttons are auto-default, so with the focus here Enter would open the help instead of
    // answering OK.
    FAjudaBotao->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(FAjudaBotao, &QPushButton::clicked, this, [this] {
        // MostreAjuda may be unset, and topic 0 means there is no help page.
        if (MostreAjuda && FAjuda != 0) MostreAjuda(FAjuda);
    });
    base->addStretch(1);
    base->addWidget(ok);
    base->addWidget(cancelar);
    base->addWidget(FAjudaBotao);

    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(topo);
    tudo->addWidget(rolagem, 1);
    tudo->addLayout(base);
}

void TqxFmQuestao::Monte(const QString& TextoA, const QString& TextoB, int topico_ajuda, int sugestao) {
    FAjuda = topico_ajuda;
    FAjudaBotao->setEnabled(FAjuda != 0);
    // buttons() returns a copy of the list, so removing while looping is fine. Deleting a button
    // also takes it out of the layout.
    for (QAbstractButton* b : FGrupo->buttons()) {
        FGrupo->removeButton(b);
        delete b;
    }
    QString linhas = TextoB;
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    int n = 0;
    // Blank lines take no position: "A\r\rB" gives A the id 0 and B the id 1.
    for (const QString& opcao : linhas.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        auto* botao = new QRadioButton(opcao, FTexto2);
        FGrupo->addButton(botao, n++);
        FLinhas->addWidget(botao);
    }
    // The height is 25 pixels for each option plus 5, so three options take 80; what doesn't fit
    // is scrolled.
    FTexto2->setFixedHeight(n * 25 + 5);
    // A suggestion outside the options finds no button, so nothing is checked and Escolhida gives
    // -1 until the user picks one.
    if (QAbstractButton* sugerida = FGrupo->button(sugestao)) {
        sugerida->setChecked(true);
        // The arrows move among the options at once; Enter still answers OK, the default button.
        sugerida->setFocus(Qt::OtherFocusReason);
    }
    QString situacao = TextoA;
    // "\r\n" is replaced first; with the single "\r" first, each such line end would become two
    // and show a blank line.
    situacao.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    FTexto1->setText(situacao);
}

int TqxFmQuestao::Escolhida() const {
    return FGrupo->checkedId();
}

QString TqxFmQuestao::Situacao() const {
    return FTexto1->text();
}

int TqxFmQuestao::Pergunte(const QString& TextoA, const QString& TextoB, int topico_ajuda, int sugestao) {
    Monte(TextoA, TextoB, topico_ajuda, sugestao);
    // Answering no to the cancellation shows the dialog again. Monte isn't repeated, so the option
    // checked before stays checked.
    while (Plataforma().Execute(*this) != QDialog::Accepted) {
        if (PergunteSimNao(this, QStringLiteral("Cancelar operação"), QStringLiteral("Cancelar conversão?"),
                           TBotao::Nao))
            return -1;
    }
    return Escolhida();
}
