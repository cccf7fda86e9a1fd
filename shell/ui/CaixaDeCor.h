#pragma once

#include <QColor>
#include <QComboBox>

// The inspector's colour box: the standard named colours with their swatches, the current colour when it
// has no name, and "Personalizada..." which asks for any colour through the desktop seam's colour dialog
// (objectName "Cor").
class TCaixaDeCor : public QComboBox {
    Q_OBJECT
public:
    explicit TCaixaDeCor(QWidget* pai = nullptr);

    QColor Cor() const;
    // Selects the colour's named entry, or shows it as the entry of its own before "Personalizada...".
    void SetCor(const QColor& cor);

signals:
    // The user chose a colour (a named one, or one from the dialog).
    void CorEscolhida();

private:
    void Escolhido(int indice);
    int IndiceDaPersonalizada() const { return count() - 1; }

    int FAnterior = -1;
    bool FComPropria = false; // an entry for a colour without name sits before "Personalizada..."
};
