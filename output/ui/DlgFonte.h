#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <functional>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;

// The font dialog of the font window: family, size in points, bold, italic, underline and strike-out, the
// colour among the sixteen basic colours (or the one the object already has), a sample, and OK, Cancelar and
// Aplicar (which applies without closing).
class TqxDlgFonte : public QDialog {
public:
    explicit TqxDlgFonte(QWidget* parent = nullptr);

    void SetFonte(const QFont& fonte, const QColor& cor);
    // The chosen font, sized in pixels at 96 dpi like the diagram fonts.
    QFont Fonte() const;
    QColor Cor() const;

    // Raised by "Aplicar" and by OK with the chosen font and colour.
    std::function<void(const QFont&, const QColor&)> Aplicar;

    QFontComboBox* Familia() const { return FFamilia; }
    QComboBox* Tamanho() const { return FTamanho; }
    QCheckBox* Negrito() const { return FNegrito; }
    QCheckBox* Italico() const { return FItalico; }
    QCheckBox* Sublinhado() const { return FSublinhado; }
    QCheckBox* Riscado() const { return FRiscado; }
    QComboBox* Cores() const { return FCores; }
    QPushButton* BotaoAplicar() const { return FAplicar; }

    // Points of a font sized in pixels (96 dpi) or in points.
    static int Pontos(const QFont& fonte);

private:
    void MostreAmostra();
    void Aplique();

    QFontComboBox* FFamilia = nullptr;
    QComboBox* FTamanho = nullptr;
    QCheckBox* FNegrito = nullptr;
    QCheckBox* FItalico = nullptr;
    QCheckBox* FSublinhado = nullptr;
    QCheckBox* FRiscado = nullptr;
    QComboBox* FCores = nullptr;
    QLabel* FAmostra = nullptr;
    QPushButton* FAplicar = nullptr;
};
