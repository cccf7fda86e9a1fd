/*
 * Lets the user choose a font and colour, with the widgets themselves as the only store of the
 * choice. SetFonte loads them from a font, and any change in them redraws the sample from Fonte
 * and Cor, the same two methods whose results Aplique hands to the callback. Sizes are shown in
 * points but returned in pixels, so Pontos and Fonte must keep using the same 96/72 ratio.
 */
#include "output/ui/DlgFonte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Valor holds no alpha: QColor built from a QRgb ignores it and is opaque, which is what lets
// SetFonte match these entries with an object's opaque colour.
struct TCorBasica {
    const char* Nome; // UTF-8
    QRgb Valor;
};

// The sixteen basic colours of a font dialog.
constexpr TCorBasica CoresBasicas[] = {
    {"Preto", 0x000000},        {"Marrom", 0x800000},   {"Verde", 0x008000},         {"Oliva", 0x808000},
    {"Azul-marinho", 0x000080}, {"Roxo", 0x800080},     {"Azul-petróleo", 0x008080}, {"Cinza", 0x808080},
    {"Prata", 0xc0c0c0},        {"Vermelho", 0xff0000}, {"Verde-limão", 0x00ff00},   {"Amarelo", 0xffff00},
    {"Azul", 0x0000ff},         {"Fúcsia", 0xff00ff},   {"Água", 0x00ffff},          {"Branco", 0xffffff},
};

QIcon Amostra(const QColor& cor) {
    QPixmap p(14, 14);
    p.fill(cor);
    return QIcon(p);
}

} // namespace

TqxDlgFonte::TqxDlgFonte(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DlgFonte"));
    setWindowTitle(QStringLiteral("Fonte"));
    auto* coluna = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    FFamilia = new QFontComboBox(this);
    FFamilia->setObjectName(QStringLiteral("Familia"));
    campos->addRow(QStringLiteral("&Fonte:"), FFamilia);
    FTamanho = new QComboBox(this);
    FTamanho->setObjectName(QStringLiteral("Tamanho"));
    // Editable so that sizes missing from the list, such as 13, can be typed or set by SetFonte.
    FTamanho->setEditable(true);
    for (int pt : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        FTamanho->addItem(QString::number(pt));
    campos->addRow(QStringLiteral("&Tamanho:"), FTamanho);
    FCores = new QComboBox(this);
    FCores->setObjectName(QStringLiteral("Cores"));
    // The colour travels as the item's data. Cor and the search in SetFonte read that data, so the
    // visible name can change without effect on them.
    for (const TCorBasica& c : CoresBasicas)
        FCores->addItem(Amostra(QColor(c.Valor)), QString::fromUtf8(c.Nome), QColor(c.Valor));
    campos->addRow(QStringLiteral("C&or:"), FCores);
    coluna->addLayout(campos);

    auto* estilos = new QGroupBox(QStringLiteral("Estilo e efeitos"), this);
    auto* grade = new QHBoxLayout(estilos);
    FNegrito = new QCheckBox(QStringLiteral("&Negrito"), estilos);
    FItalico = new QCheckBox(QStringLiteral("&Itálico"), estilos);
    FSublinhado = new QCheckBox(QStringLiteral("&Sublinhado"), estilos);
    FRiscado = new QCheckBox(QStringLiteral("&Riscado"), estilos);
    for (QCheckBox* c : {FNegrito, FItalico, FSublinhado, FRiscado})
        grade->addWidget(c);
    coluna->addWidget(estilos);

    FAmostra = new QLabel(QStringLiteral("AaBbYyZz"), this);
    FAmostra->setObjectName(QStringLiteral("Amostra"));
    FAmostra->setAlignment(Qt::AlignCenter);
    FAmostra->setMinimumHeight(48);
    FAmostra->setFrameShape(QFrame::StyledPanel);
    FAmostra->setAutoFillBackground(true);
    coluna->addWidget(FAmostra);

    auto* botoes = new QDialogButtonBox(this);
    QPushButton* ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    FAplicar = botoes->addButton(QStringLiteral("&Aplicar"), QDialogButtonBox::ApplyRole);
    coluna->addWidget(botoes);
    // The callback runs before accept, while the dialog is still open. "Aplicar" followed by OK
    // therefore calls it twice.
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        Aplique();
        accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FAplicar, &QPushButton::clicked, this, &TqxDlgFonte::Aplique);

    // Connected after the lists are filled, so filling them does not redraw the sample.
    connect(FFamilia, &QFontComboBox::currentFontChanged, this, &TqxDlgFonte::MostreAmostra);
    connect(FTamanho, &QComboBox::currentTextChanged, this, &TqxDlgFonte::MostreAmostra);
    connect(FCores, &QComboBox::currentIndexChanged, this, &TqxDlgFonte::MostreAmostra);
    for (QCheckBox* c : {FNegrito, FItalico, FSublinhado, FRiscado})
        connect(c, &QCheckBox::toggled, this, &TqxDlgFonte::MostreAmostra);
}

// pointSize is -1 for a font sized in pixels, which is then converted at 96 dpi: 16 pixels give 12
// points, 11 give 8.25, rounded to 8.
int TqxDlgFonte::Pontos(const QFont& fonte) {
    if (fonte.pointSize() > 0) return fonte.pointSize();
    return static_cast<int>(std::lround(fonte.pixelSize() * 72.0 / 96.0));
}

void TqxDlgFonte::SetFonte(const QFont& fonte, const QColor& cor) {
    FFamilia->setCurrentFont(fonte);
    FTamanho->setCurrentText(QString::number(Pontos(fonte)));
    FNegrito->setChecked(fonte.bold());
    FItalico->setChecked(fonte.italic());
    FSublinhado->setChecked(fonte.underline());
    FRiscado->setChecked(fonte.strikeOut());
    // A colour added by an earlier call is found here too, so loading it again makes no second
    // entry.
    int indice = FCores->findData(cor);
    if (indice < 0) {
        // A colour outside the basic ones stays on offer as it is.
        FCores->addItem(Amostra(cor), cor.name().toUpper(), cor);
        indice = FCores->count() - 1;
    }
    FCores->setCurrentIndex(indice);
    // The setters above signal only real changes; this call draws the sample even when the widgets
    // already held these values.
    MostreAmostra();
}

// Only the family is taken from the font box; size and styles come from the other widgets, and
// further attributes of the loaded font are not carried over.
QFont TqxDlgFonte::Fonte() const {
    QFont fonte(FFamilia->currentFont().family());
    bool ok = false;
    const int pontos = FTamanho->currentText().trimmed().toInt(&ok);
    // Empty, non-numeric, zero or negative text counts as 8 points, and sizes above 400 are cut to
    // 400, which is 533 pixels. 8 points give 10.67, rounded to 11 pixels, and Pontos turns 11
    // back into 8, so loading and reading a size does not make it drift.
    fonte.setPixelSize(
        static_cast<int>(std::lround((ok && pontos > 0 ? std::min(pontos, 400) : 8) * 96.0 / 72.0)));
    fonte.setBold(FNegrito->isChecked());
    fonte.setItalic(FItalico->isChecked());
    fonte.setUnderline(FSublinhado->isChecked());
    fonte.setStrikeOut(FRiscado->isChecked());
    return fonte;
}

// The list is filled in the constructor, so an item is current from the start: the first, black,
// until another is chosen.
QColor TqxDlgFonte::Cor() const {
    return FCores->currentData().value<QColor>();
}

void TqxDlgFonte::MostreAmostra() {
    FAmostra->setFont(Fonte());
    QPalette paleta = FAmostra->palette();
    paleta.setColor(QPalette::WindowText, Cor());
    // Light text gets a dark background to stay readable. White has lightness 255 and is shown on
    // dark grey; silver, at 192, stays on white.
    paleta.setColor(QPalette::Window, Cor().lightness() > 200 ? QColor(Qt::darkGray) : QColor(Qt::white));
    FAmostra->setPalette(paleta);
}

// Without a callback "Aplicar" does nothing and OK just closes the dialog.
void TqxDlgFonte::Aplique() {
    if (Aplicar) Aplicar(Fonte(), Cor());
}
