/*
 * Builds the settings dialog in code and carries values between its widgets and a TConfigura.
 * Execute ties the steps together: Monte fills the widgets, the platform runs the dialog, and Leia
 * copies the values back once it is accepted. Folders are shown with the system's separators and
 * stored with forward slashes. The folder labels, the boxes, Monte and Leia share one index order,
 * so a change to it must be made in all of them. The association page is added as a self-contained
 * widget that Monte and Leia do not touch.
 */
#include "shell/ui/uCfg.h"

#include "shell/config.h"
#include "shell/uLocais.h"
#include "shell/ui/PaginaAssociacao.h"
#include "shell/ui/uPlataforma.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The order must match FPastas: 0 conceptual, 1 logical, 2 physical. The texts are UTF-8 and need
// fromUtf8 to keep their accents.
constexpr const char* RotulosDasPastas[] = {
    "Diretório para salvar os modelos conceituais:",
    "Diretório para salvar os modelos lógicos:",
    "Diretório para salvar os modelos físicos:",
};
} // namespace

// The widgets start without configuration values; Monte has to run before the dialog is shown.
TqxFmCfg::TqxFmCfg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("qxFmCfg"));
    setWindowTitle(QStringLiteral("Configurações"));
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto* titulo = new QLabel(QStringLiteral("Configurações do sistema"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);

    FPaginas = new QTabWidget(this);
    FPaginas->setObjectName(QStringLiteral("Paginas"));

    // The trailing underscore is needed because auto is a keyword.
    auto* auto_ = new QWidget(FPaginas);
    auto* colunaAuto = new QVBoxLayout(auto_);
    colunaAuto->addWidget(
        new QLabel(QStringLiteral("Tempo para o salvamento automático do modelo (em minutos):"), auto_));
    FTempo = new QSpinBox(auto_);
    FTempo->setObjectName(QStringLiteral("Tempo"));
    // The spin box clamps what Monte gives it: a Tempo of 0 shows as 1 and 90 shows as 60, and
    // Salvar then stores the clamped value.
    FTempo->setRange(1, 60);
    colunaAuto->addWidget(FTempo, 0, Qt::AlignLeft);
    colunaAuto->addStretch(1);
    FPaginas->addTab(auto_, QStringLiteral("Auto Salvamento"));

    auto* pastas = new QWidget(FPaginas);
    auto* grade = new QGridLayout(pastas);
    for (int i = 0; i < 3; ++i) {
        // Folder i takes two rows: its label on row 2i across both columns, its box and button on
        // row 2i + 1. For i = 2 these are rows 4 and 5.
        grade->addWidget(new QLabel(QString::fromUtf8(RotulosDasPastas[i]), pastas), 2 * i, 0, 1, 2);
        FPastas[i] = new QLineEdit(pastas);
        FPastas[i]->setObjectName(QStringLiteral("Pasta%1").arg(i));
        auto* escolha = new QToolButton(pastas);
        escolha->setObjectName(QStringLiteral("EscolhaPasta%1").arg(i));
        escolha->setText(QStringLiteral("..."));
        // The click comes long after the loop has ended, so the lambda captures a copy of this
        // pointer rather than the loop index.
        QLineEdit* caixa = FPastas[i];
        connect(escolha, &QToolButton::clicked, this, [this, caixa] {
            const QString pasta =
                Plataforma().EscolhaPasta(this, QStringLiteral("Selecione o Diretório"), caixa->text());
            // An empty result means the chooser was cancelled, and the text already in the box is
            // kept.
            if (!pasta.isEmpty()) caixa->setText(QDir::toNativeSeparators(pasta));
        });
        grade->addWidget(FPastas[i], 2 * i + 1, 0);
        grade->addWidget(escolha, 2 * i + 1, 1);
    }
    // Row 6 is the first one below the last folder and takes the spare height, which keeps the
    // boxes together at the top.
    grade->setRowStretch(6, 1);
    FPaginas->addTab(pastas, QStringLiteral("Diretórios"));

    auto* oculto = new QWidget(FPaginas);
    auto* colunaOculto = new QVBoxLayout(oculto);
    FHint = new QCheckBox(
        QStringLiteral("Ao mover do mouse sobre o objeto, mostrar o(s) atributo(s) oculto(s)"), oculto);
    FHint->setObjectName(QStringLiteral("Hint"));
    colunaOculto->addWidget(FHint);
    colunaOculto->addWidget(new QLabel(QStringLiteral("Obs: Apenas modelo conceitual"), oculto));
    colunaOculto->addStretch(1);
    FPaginas->addTab(oculto, QStringLiteral("Atributo oculto"));
    FPaginas->addTab(new TPaginaAssociacao(FPaginas), QStringLiteral("Associação"));

    auto* salvar = new QPushButton(QStringLiteral("Salvar"), this);
    salvar->setObjectName(QStringLiteral("Salvar"));
    salvar->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    // The buttons just end the dialog with a result; writing to the configuration is left to
    // Execute.
    connect(salvar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(salvar);
    botoes->addWidget(cancelar);

    auto* tudo = new QVBoxLayout(this);
    tudo->addWidget(titulo);
    tudo->addWidget(FPaginas, 1);
    tudo->addLayout(botoes);
    resize(520, 300);
}

// Missing folders are replaced in conf itself and not merely on screen, so the defaults remain
// there even if the dialog is then cancelled.
void TqxFmCfg::Monte(TConfigura& conf, const TLocais& locais) {
    FPaginas->setCurrentIndex(0);
    // An empty path, a missing one and one that names a plain file all count as not existing.
    const auto existe = [](const QString& pasta) { return !pasta.isEmpty() && QFileInfo(pasta).isDir(); };
    if (!existe(conf.dirConceitual)) conf.dirConceitual = locais.Conceitual();
    if (!existe(conf.dirLogico)) conf.dirLogico = locais.Logico();
    if (!existe(conf.dirFisico)) conf.dirFisico = locais.Fisico();
    FPastas[0]->setText(QDir::toNativeSeparators(conf.dirConceitual));
    FPastas[1]->setText(QDir::toNativeSeparators(conf.dirLogico));
    FPastas[2]->setText(QDir::toNativeSeparators(conf.dirFisico));
    FTempo->setValue(conf.Tempo);
    FHint->setChecked(conf.showLHint);
}

// Folders are taken as typed, without a check on disk; one that does not exist is replaced by its
// default the next time Monte runs.
void TqxFmCfg::Leia(TConfigura& conf) const {
    conf.showLHint = FHint->isChecked();
    conf.dirConceitual = QDir::fromNativeSeparators(FPastas[0]->text());
    conf.dirLogico = QDir::fromNativeSeparators(FPastas[1]->text());
    conf.dirFisico = QDir::fromNativeSeparators(FPastas[2]->text());
    conf.Tempo = FTempo->value();
}

bool TqxFmCfg::Execute(TConfigura& conf, const TLocais& locais) {
    Monte(conf, locais);
    // Leaving before Leia is what discards the edits on Cancelar, Esc or closing the window.
    if (Plataforma().Execute(*this) != QDialog::Accepted) return false;
    Leia(conf);
    return true;
}
