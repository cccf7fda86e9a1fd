/*
 * Keeps a combo box of named colours in which an entry's QColor travels as its item data, while
 * the last entry has none and opens the colour dialog. That last entry is located as count() - 1,
 * so a colour without a name is inserted and removed just before it. FAnterior remembers the last
 * accepted entry, to seed the dialog and to return to after a cancel. A choice by the user ends in
 * CorEscolhida; SetCor alone emits nothing.
 */
#include "shell/ui/CaixaDeCor.h"

#include "shell/uFolhas.h"
#include "shell/ui/uPlataforma.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace {

// The standard and extended colours, in the order the box lists them.
const char* const Nomes[] = {"clBlack",  "clMaroon",     "clGreen",   "clOlive",   "clNavy",
                             "clPurple", "clTeal",       "clGray",    "clSilver",  "clRed",
                             "clLime",   "clYellow",     "clBlue",    "clFuchsia", "clAqua",
                             "clWhite",  "clMoneyGreen", "clSkyBlue", "clCream",   "clMedGray"};

QIcon Amostra(const QColor& cor) {
    QPixmap p(12, 12);
    p.fill(cor);
    QPainter pintor(&p);
    pintor.setPen(Qt::black);
    pintor.drawRect(0, 0, 11, 11);
    return QIcon(p);
}

} // namespace

TCaixaDeCor::TCaixaDeCor(QWidget* pai) : QComboBox(pai) {
    setObjectName(QStringLiteral("FColorBox"));
    setIconSize(QSize(12, 12));
    for (const char* nome : Nomes) {
        QColor cor;
        if (qx::CorDoTexto(QLatin1String(nome), cor)) addItem(Amostra(cor), QLatin1String(nome), cor);
    }
    addItem(QStringLiteral("Personalizada..."));
    // activated comes only from the user's choice, so the setCurrentIndex calls in SetCor do not
    // re-enter Escolhido.
    connect(this, qOverload<int>(&QComboBox::activated), this, &TCaixaDeCor::Escolhido);
}

QColor TCaixaDeCor::Cor() const {
    return currentData().value<QColor>();
}

void TCaixaDeCor::SetCor(const QColor& cor) {
    // The old unnamed entry goes before the search, so at most one exists. With 20 named entries
    // it sits at 20 and "Personalizada..." at 21, which becomes 20 after the removal.
    if (FComPropria) {
        removeItem(IndiceDaPersonalizada() - 1);
        FComPropria = false;
    }
    for (int i = 0; i < IndiceDaPersonalizada(); ++i) {
        if (itemData(i).value<QColor>() == cor) {
            setCurrentIndex(i);
            FAnterior = i;
            return;
        }
    }
    insertItem(IndiceDaPersonalizada(), Amostra(cor), qx::TextoDaCor(cor), cor);
    FComPropria = true;
    setCurrentIndex(IndiceDaPersonalizada() - 1);
    FAnterior = currentIndex();
}

void TCaixaDeCor::Escolhido(int indice) {
    if (indice != IndiceDaPersonalizada()) {
        FAnterior = indice;
        emit CorEscolhida();
        return;
    }
    QColorDialog dialogo(itemData(FAnterior).value<QColor>(), window());
    dialogo.setObjectName(QStringLiteral("Cor"));
    dialogo.setWindowTitle(QStringLiteral("Cor"));
    if (Plataforma().Execute(dialogo) != QDialog::Accepted || !dialogo.currentColor().isValid()) {
        // The box already shows "Personalizada..." here; left there, Cor() would return an invalid
        // colour.
        setCurrentIndex(FAnterior);
        return;
    }
    SetCor(dialogo.currentColor());
    emit CorEscolhida();
}
