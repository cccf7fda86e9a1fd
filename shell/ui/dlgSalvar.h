#pragma once

#include "shell/ui/uPlataforma.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The save prompt "Salvar esquemas": whether to save one model's changes, with "Sim para Todos" and
// "Não para Todos" when several models are unsaved.
class TqxFmDlgSaveAll : public QDialog {
public:
    explicit TqxFmDlgSaveAll(QWidget* parent = nullptr);

    // Asks about the model named `Nome`; Sim, Nao, SimParaTodos, NaoParaTodos or Cancelar (also when the
    // window is closed).
    TBotao Msg(const QString& Nome, bool MaisDeUm);
    // Prepares the dialog as Msg shows it, without showing it.
    void Monte(const QString& Nome, bool MaisDeUm);
    QString Texto() const;
    QPushButton* Botao(TBotao b) const;

private:
    QPlainTextEdit* FMemo = nullptr;
    QPushButton* FBotoes[5] = {};
    TBotao FEscolhido = TBotao::Cancelar;
};
