#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class TBase;

// The object dictionary "Dicionário de dados": the object's class display name and name over a memo with its
// dictionary text, one line per line; "Salvar" stores the memo's text (lines separated by CR), "Cancelar"
// changes nothing.
class TqxFmDic : public QDialog {
public:
    explicit TqxFmDic(const TBase& objeto, QWidget* parent = nullptr);

    QPlainTextEdit* Memo() const { return FMemo; }
    QLabel* Cabecalho() const { return FCabecalho; }

    // Nothing for no object or a separator field; otherwise runs the dialog and, on "Salvar", gives the
    // object the memo's text. True when the text was stored.
    static bool Edite(TBase* objeto, QWidget* parent);

private:
    QLabel* FCabecalho = nullptr;
    QPlainTextEdit* FMemo = nullptr;
};
