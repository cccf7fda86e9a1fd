/*
 * Edits the dictionary text of one object in a modal run. The constructor only reads the object
 * and copies its text into the memo; Edite alone writes back, after acceptance, so a cancelled
 * dialog leaves the object untouched. The text is converted on its way in and again on its way
 * out, and the two conversions have to stay a pair.
 */
#include "output/ui/dic.h"

#include "diagram/base.h"
#include "model/tabela.h"
#include "output/dicionario.h"
#include "shell/uAux.h"
#include "shell/ui/uPlataforma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Qt tries the families in order, so DejaVu Sans serves where Tahoma is not installed.
QFont Tahoma(int pontos, bool negrito) {
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    f.setPointSize(pontos);
    f.setBold(negrito);
    return f;
}
} // namespace

// The object is used during construction only; no reference to it is kept.
TqxFmDic::TqxFmDic(const TBase& objeto, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TqxFmDic"));
    setWindowTitle(QStringLiteral("Dicionário de dados"));
    auto* layout = new QVBoxLayout(this);
    FCabecalho =
        new QLabel(qx::NomeDeClasse(objeto.ClassName()) + QStringLiteral(": ") + objeto.Nome(), this);
    FCabecalho->setObjectName(QStringLiteral("Cabecalho"));
    FCabecalho->setFont(Tahoma(10, true));
    FCabecalho->setFixedHeight(30);
    layout->addWidget(FCabecalho);
    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName(QStringLiteral("Memo"));
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FMemo->setPlainText(qx::DicionarioParaEdicao(objeto.Dicionario()));
    layout->addWidget(FMemo, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* salvar = new QPushButton(QStringLiteral("Salvar"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    for (QPushButton* b : {salvar, cancelar}) {
        b->setFont(Tahoma(8, true));
        // Push buttons in a QDialog are auto-default, which would let Enter press one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    connect(salvar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(460, 340);
}

bool TqxFmDic::Edite(TBase* objeto, QWidget* parent) {
    if (!objeto) return false;
    if (const auto* campo = dynamic_cast<const TCampo*>(objeto); campo && campo->ApenasSeparador())
        return false;
    TqxFmDic dialogo(*objeto, parent);
    // Closing the window or pressing Escape rejects the dialog, just as "Cancelar" does.
    if (Plataforma().Execute(dialogo) != QDialog::Accepted) return false;
    // Stored without comparison with the old text, so true means "saved", not "changed".
    objeto->SetDicionario(qx::DicionarioParaGuardar(dialogo.Memo()->toPlainText()));
    return true;
}
