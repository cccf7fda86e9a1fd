#pragma once

#include <QDialog>

// The about box "Sobre o Quadrix 3.0 ...": the program, its version and the institution that made it (a
// setting of the build).
class TfrmSobre : public QDialog {
public:
    explicit TfrmSobre(QWidget* parent = nullptr);

    static QString Instituicao();
    static QString Unidade();
};

namespace qx {
// Shows a new about box modally, centred on the screen.
void MostreSobre(QWidget* pai);
} // namespace qx
