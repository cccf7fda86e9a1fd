/*
 * Offers a single button that makes the program the opener of ".qxm" files for the current user. A
 * click goes to Registre, which asks first, writes the association and reports a failure; Atualize
 * then sets the button from what is found in the data folders.
 */
#include "shell/ui/PaginaAssociacao.h"

#include "shell/ui/uPlataforma.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Programa comes from the running executable's path, which needs the QCoreApplication to exist
// already.
TPaginaAssociacao::TPaginaAssociacao(QWidget* parent)
    : QWidget(parent), Programa(QCoreApplication::applicationFilePath()) {
    setObjectName(QStringLiteral("PaginaAssociacao"));
    auto* coluna = new QVBoxLayout(this);
    auto* texto =
        new QLabel(QStringLiteral("Esta opção permite ao Quadrix se registrar para abertura automática de "
                                  "arquivos com a extensão \".qxm\":"),
                   this);
    texto->setWordWrap(true);
    coluna->addWidget(texto);
    FBotao = new QPushButton(QStringLiteral("Registrar Quadrix na área de trabalho"), this);
    FBotao->setObjectName(QStringLiteral("Registrar"));
    connect(FBotao, &QPushButton::clicked, this, [this] { Registre(); });
    coluna->addWidget(FBotao, 0, Qt::AlignLeft);
    auto* nota = new QLabel(QStringLiteral("* Vale para o usuário atual, na sua pasta de dados."), this);
    nota->setWordWrap(true);
    coluna->addWidget(nota);
    coluna->addStretch(1);
    Atualize();
}

void TPaginaAssociacao::Atualize() {
    // The system's folders are searched as well as the user's, though Registre writes only to the
    // user's.
    FBotao->setEnabled(
        !qx::AssociacaoExiste(QStringList{qx::PastaDeDadosDoUsuario()} + qx::PastasDeDadosDoSistema()));
}

void TPaginaAssociacao::Registre() {
    if (!PergunteSimNao(this, QStringLiteral("Associação de extensão de arquivo"),
                        QStringLiteral("Deseja associar a extensão qxm aos arquivos do Quadrix?\r"
                                       "[escreve na pasta de dados do usuário]"),
                        TBotao::Sim))
        return;
    QString erro;
    // Programa and Executor are read at the click, so a value set after construction still counts.
    if (!qx::Associe(qx::PastaDeDadosDoUsuario(), Programa, Executor, &erro)) {
        Plataforma().Caixa(this, TIconeCaixa::Erro, QStringLiteral("Erro"),
                           QStringLiteral("Falha ao tentar registrar o Quadrix na área de trabalho !!!\r\r"
                                          "Descrição:\r\"") +
                               erro + QStringLiteral("\"."),
                           TBotao::OK, TBotao::OK);
    }
    // Runs after a failure too: the button follows what is really there, not the outcome Associe
    // reported.
    Atualize();
}
