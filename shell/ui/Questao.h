#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The question dialog "Interação": the situation above the options as radio buttons, the suggestion
// preselected, "Ajuda" for questions that have a help page. Closing it any way but OK asks whether to
// cancel the conversion.
class TqxFmQuestao : public QDialog {
public:
    explicit TqxFmQuestao(QWidget* parent = nullptr);

    // Asks: the options are the non-empty lines of TextoB; the result is the chosen option's position, or
    // -1 when the user cancelled the conversion.
    int Pergunte(const QString& TextoA, const QString& TextoB, int topico_ajuda, int sugestao);
    // Fills the dialog as Pergunte shows it, without showing it.
    void Monte(const QString& TextoA, const QString& TextoB, int topico_ajuda, int sugestao);

    int Ajuda() const { return FAjuda; }
    // The option checked now; -1 for none.
    int Escolhida() const;
    QGroupBox* Opcoes() const { return FTexto2; }
    QPushButton* BotaoAjuda() const { return FAjudaBotao; }
    QString Situacao() const;
    // Shows the help page of a topic (the main window's MostreAjuda).
    std::function<void(int)> MostreAjuda;

private:
    QLabel* FTexto1 = nullptr;
    QGroupBox* FTexto2 = nullptr;
    QVBoxLayout* FLinhas = nullptr;
    QButtonGroup* FGrupo = nullptr;
    QPushButton* FAjudaBotao = nullptr;
    int FAjuda = 0;
};
