/*
 * Builds a fixed-size dialog that names the program, its version and the institution behind it,
 * and runs it modally. MostreSobre creates the dialog on the stack, centres it on a screen and
 * hands it to Plataforma().Execute. The constructor lays everything out in one pass, taking its
 * text rows from Rotulo and the two institution rows from Instituicao() and Unidade(), which
 * decode the build macros.
 */
#include "output/ui/ufrmSobre.h"

#include "shell/ui/Icones.h"
#include "shell/ui/uPlataforma.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#ifndef QX_INSTITUICAO
// The guard lets the build supply its own text. Either way the value must be a narrow UTF-8 string
// literal, since Instituicao() decodes it with fromUtf8.
#define QX_INSTITUICAO "Projeto Quadrix"
#endif
#ifndef QX_UNIDADE
#define QX_UNIDADE "Equipe de desenvolvimento"
#endif

namespace {

// The label belongs to `pai`, so the caller only has to place it in a layout.
QLabel* Rotulo(QWidget* pai, const QString& texto, bool negrito, const char* nome) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    if (negrito) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

QString TfrmSobre::Instituicao() {
    return QString::fromUtf8(QX_INSTITUICAO);
}

QString TfrmSobre::Unidade() {
    return QString::fromUtf8(QX_UNIDADE);
}

TfrmSobre::TfrmSobre(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre o Quadrix 3.0 ..."));
    auto* coluna = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* icone = new QLabel(this);
    icone->setObjectName(QStringLiteral("Icone"));
    // The application's window icon wins; the built-in picture is used only when none has been
    // set.
    const QIcon programa =
        qApp->windowIcon().isNull() ? qx::IconeProprio(QStringLiteral("menu_aplicacao")) : qApp->windowIcon();
    icone->setPixmap(programa.pixmap(48, 48));
    icone->setAlignment(Qt::AlignTop);
    topo->addWidget(icone);
    auto* titulos = new QVBoxLayout;
    titulos->addWidget(Rotulo(this, QStringLiteral("Quadrix"), true, "Produto"));
    titulos->addWidget(
        Rotulo(this, QStringLiteral("Modelagem Conceitual, Lógica e Física"), true, "Modelagem"));
    titulos->addWidget(Rotulo(this, QStringLiteral("Versão 3.0"), false, "Versao"));
    topo->addLayout(titulos, 1);
    coluna->addLayout(topo);

    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    coluna->addWidget(linha);
    coluna->addWidget(Rotulo(this, Instituicao(), true, "Instituicao"));
    coluna->addWidget(Rotulo(this, Unidade(), false, "Unidade"));
    QLabel* projeto =
        Rotulo(this,
               QStringLiteral("Reengenharia de Ferramenta Computacional para Modelagem Conceitual, "
                              "Lógica e Física"),
               true, "Projeto");
    projeto->setWordWrap(true);
    coluna->addWidget(projeto);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    botoes->addWidget(ok);
    coluna->addLayout(botoes);
    setFixedWidth(360);
    // Taken last, because the size hint counts only what the layout already holds.
    setFixedHeight(sizeHint().height());
}

namespace qx {

// Without a parent the primary screen is used, and without any screen the dialog is not moved. On
// an area 1920 wide starting at 0 the centre is x 959 and that of the 360-wide dialog is 179, so
// it opens at x 780.
void MostreSobre(QWidget* pai) {
    TfrmSobre sobre(pai);
    if (const QScreen* tela = pai ? pai->screen() : QGuiApplication::primaryScreen())
        sobre.move(tela->availableGeometry().center() - sobre.rect().center());
    Plataforma().Execute(sobre);
}

} // namespace qx
