#pragma once

#include <QDateTime>
#include <QFlags>
#include <QObject>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// Buttons of a message box, in the order they are laid out.
enum class TBotao : int {
    Nenhum = 0,
    Sim = 1,
    Nao = 2,
    SimParaTodos = 4,
    NaoParaTodos = 8,
    OK = 16,
    Cancelar = 32,
};
Q_DECLARE_FLAGS(TBotoes, TBotao)
Q_DECLARE_OPERATORS_FOR_FLAGS(TBotoes)

// The icon of a message box.
enum class TIconeCaixa { Erro, Aviso, Informacao, Pergunta };

// A file picked in a file dialog: an empty name means the user cancelled. `Filtro` is the index (from 1) of
// the filter chosen in the dialog's list.
struct TArquivoEscolhido {
    QString Arquivo;
    int Filtro = 1;
    bool Cancelado() const { return Arquivo.isEmpty(); }
};

// Everything the program asks of the desktop: message boxes, modal dialogs, file and folder dialogs, the
// clipboard's text, opening a file with its default application and the clock. The window talks to the real
// desktop; tests install a scripted platform that answers from a list and fails on anything unexpected.
class TPlataforma : public QObject {
    Q_OBJECT
public:
    ~TPlataforma() override = default;

    // A modal message box; returns the button pressed (`padrao` when the box is closed some other way).
    virtual TBotao Caixa(QWidget* pai, TIconeCaixa icone, const QString& titulo, const QString& texto,
                         TBotoes botoes, TBotao padrao) = 0;
    // Runs a dialog modally; returns its result code (QDialog::Accepted or Rejected).
    virtual int Execute(QDialog& dialogo) = 0;
    // Open and save dialogs; `filtros` as "Descrição (*.ext)" entries, `filtro` the index (from 1) shown
    // first.
    virtual TArquivoEscolhido AbraArquivo(QWidget* pai, const QString& titulo, const QString& pasta,
                                          const QStringList& filtros, int filtro) = 0;
    virtual TArquivoEscolhido SalveArquivo(QWidget* pai, const QString& titulo, const QString& pasta,
                                           const QString& nome, const QStringList& filtros, int filtro) = 0;
    // A folder dialog; empty when cancelled.
    virtual QString EscolhaPasta(QWidget* pai, const QString& titulo, const QString& inicial) = 0;
    // Opens a file with the desktop's default application; false when the desktop refused.
    virtual bool AbraNoDesktop(const QString& arquivo) = 0;
    virtual QString TextoDaAreaDeTransferencia() const = 0;
    virtual void CopieParaAreaDeTransferencia(const QString& texto) = 0;
    virtual QDateTime Agora() const = 0;

signals:
    // The clipboard's contents changed (here or in another program).
    void AreaDeTransferenciaMudou();
};

// The platform of the running program: the real desktop unless a test installed another one.
TPlataforma& Plataforma();
// Installs `p` (not owned) as the program's platform; null goes back to the real desktop.
void DefinaPlataforma(TPlataforma* p);

// Shortcuts for the boxes every window shows.
void CaixaDeErro(QWidget* pai, const QString& texto);  // "Erro na Operação"
void CaixaDeAviso(QWidget* pai, const QString& texto); // "Aviso:"
void CaixaDeInforme(QWidget* pai, const QString& texto, const QString& titulo = QString());
// A question with Sim and Não; true for Sim.
bool PergunteSimNao(QWidget* pai, const QString& titulo, const QString& texto, TBotao padrao = TBotao::Sim);
