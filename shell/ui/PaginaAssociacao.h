#pragma once

#include "shell/uAssociacao.h"

#include <QWidget>

class QPushButton;

// The configuration dialog's page "Associação": registers, for the current user, the program as the one
// that opens ".qxm" model files (shell/uAssociacao). Its button is off while the association exists.
class TPaginaAssociacao : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaAssociacao(QWidget* parent = nullptr);

    QPushButton* Botao() const { return FBotao; }
    // The program the association names (this one by default) and how the desktop's tools are run.
    QString Programa;
    qx::TExecutor Executor = qx::ExecuteExterno;
    // Looks again whether the association exists (the dialog does it when it is shown).
    void Atualize();

private:
    void Registre();
    QPushButton* FBotao = nullptr;
};
