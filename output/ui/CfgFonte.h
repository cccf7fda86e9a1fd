#pragma once

#include <QDialog>
#include <functional>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolBar;
class TModelo;
class TTabImg;

// The font window "Opções gerais": a tool window that stays open beside the drawing and follows the
// selection, showing the selected object's font and colour; "Alterar Fonte" changes them through the font
// dialog, for the whole selection.
class TqxFmtCfgFonte : public QDialog {
public:
    explicit TqxFmtCfgFonte(QWidget* principal);

    // The model whose selection is shown; unset or null reads as no selection.
    std::function<TModelo*()> Modelo;

    // Shows the font page and the window (without blocking) when it is hidden.
    void Exiba();
    // Run when the commands are brought up to date: enables "Alterar Fonte" and refreshes the page when the
    // selection is another object.
    void Acompanhe();
    // Opens the font dialog on the selection's font.
    void AltereFonte();

    int OldId() const { return FOldId; }
    QAction* AcaoAlterarFonte() const { return FAlterar; }
    QLabel* NomeObj() const { return FNomeObj; }
    QLabel* FontName() const { return FFontName; }
    QLabel* FontWidth() const { return FFontWidth; }
    QLabel* FontStyle() const { return FFontStyle; }
    QLabel* CorDaFonte() const { return FCorDaFonte; }
    QFrame* Pan() const { return FPan; }
    TTabImg* Abas() const { return FAbas; }

    // The style set as written in the window: "[fsBold,fsItalic]".
    static QString TextoDoEstilo(const QFont& fonte);

private:
    void Refresque();
    class TBase* Selecao() const;

    TTabImg* FAbas = nullptr;
    QStackedWidget* FPaginas = nullptr;
    QAction* FAlterar = nullptr;
    QLabel* FNomeObj = nullptr;
    QLabel* FFontName = nullptr;
    QLabel* FFontWidth = nullptr;
    QLabel* FFontStyle = nullptr;
    QLabel* FCorDaFonte = nullptr;
    QFrame* FPan = nullptr;
    int FOldId = -1;
    TModelo* FOldModelo = nullptr;
};
