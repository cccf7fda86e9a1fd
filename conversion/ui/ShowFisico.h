#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class TRealceSQL;

// The DDL viewer "Modelo Físico": the generated script in an editable plain-text box, coloured while a
// keyword list is set, with the caret's line and column and the insert mode in the status bar; saves the
// script as an .sql file (UTF-8 without a byte-order mark, CR LF line breaks).
class TqxFmShowFisico : public QDialog {
public:
    explicit TqxFmShowFisico(QWidget* parent = nullptr);
    ~TqxFmShowFisico() override;

    // The generation found at least one inconsistency: the window warns once when it opens.
    bool Erro = false;
    // Folder the save dialog starts in; a save moves it to the folder saved into.
    QString Pasta;
    // The file name the save dialog proposes, without its extension (the model's name); empty: none.
    QString Nome;

    // The script; the box is left unmodified.
    void SetTexto(const QString& texto);
    // The box's text with CR LF line breaks.
    QString Texto() const;
    // Sets the keyword list (as the generator gives it) and starts colouring; the box stays unmodified.
    void SetRW(const QStringList& lista);
    const QStringList& RW() const { return FRW; }

    // Asks for a file and writes the text to it; false when cancelled or when the write failed (reported).
    bool SalvarModelo();

    QPlainTextEdit* DDL = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    // The status bar's four panels.
    QLabel* Painel[4] = {};

    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void AtualizePosicao();
    // Whether the window may close: asks about unsaved edits.
    bool PodeFechar();

    QStringList FRW;
    bool FTemRW = false;
    TRealceSQL* FRealce = nullptr;
    // The script as generated: written as it is while the user has not changed the text.
    QString FOriginal;
    bool FAvisou = false;
};

namespace qx {

// A file picked in a save dialog with the dialog's default extension added when the name has none. The
// dialog only asked about overwriting the name as typed, so an existing file under the completed name is
// asked about here; empty when the user keeps it.
QString ArquivoComExtensao(QWidget* pai, const QString& arquivo, const QString& extensao);

} // namespace qx
