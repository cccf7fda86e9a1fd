#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class TConfigura;
struct TLocais;

// The configuration dialog "Configurações": the auto-save interval, the three folders proposed for saving
// models and the hidden-attribute balloon.
class TqxFmCfg : public QDialog {
public:
    explicit TqxFmCfg(QWidget* parent = nullptr);

    // Runs the dialog on `conf`: a folder that does not exist is first replaced by its default; "Salvar"
    // stores the interval, the three folders (as typed) and the balloon option. True on "Salvar".
    bool Execute(TConfigura& conf, const TLocais& locais);

    // Fills the dialog from the configuration, as Execute does before showing it.
    void Monte(TConfigura& conf, const TLocais& locais);
    // Stores the dialog's values into the configuration, as "Salvar" does.
    void Leia(TConfigura& conf) const;

    QSpinBox* Tempo() const { return FTempo; }
    QLineEdit* Pasta(int i) const { return FPastas[i]; } // 0 conceptual, 1 logical, 2 physical
    QCheckBox* Hint() const { return FHint; }
    QTabWidget* Paginas() const { return FPaginas; }

private:
    QTabWidget* FPaginas = nullptr;
    QSpinBox* FTempo = nullptr;
    QLineEdit* FPastas[3] = {};
    QCheckBox* FHint = nullptr;
};
