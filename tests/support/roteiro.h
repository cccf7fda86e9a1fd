#pragma once

// A scripted desktop for the widget tests: every box, dialog, file or folder dialog and "open with the
// desktop" the program shows must have been announced, in order, with its answer; anything unexpected or
// out of order fails the running test, and announced steps left unused fail it when the script ends.

#include "shell/ui/uPlataforma.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace qxtest {

// What the program showed, as the script saw it.
struct TVisto {
    QString Tipo;   // "caixa", "dialogo", "abrir", "salvar", "pasta", "desktop"
    QString Titulo; // caption, or the dialog's objectName
    QString Texto;  // box text, start folder/name of file dialogs, the file opened
    // Of a box: its icon, its buttons and the default one.
    TIconeCaixa Icone = TIconeCaixa::Informacao;
    TBotoes Botoes = {};
    TBotao Padrao = TBotao::Nenhum;
};

class TRoteiro : public TPlataforma {
public:
    // Installs itself as the program's platform until destroyed.
    TRoteiro();
    ~TRoteiro() override;

    // A message box whose caption is `titulo` and whose text contains `trecho` (empty: any text), answered
    // with `resposta`.
    TRoteiro& Caixa(const QString& titulo, const QString& trecho, TBotao resposta);
    // A dialog with this objectName; `passo` fills it in and returns the result code (it may call
    // accept()/reject() on it or only return the code).
    TRoteiro& Dialogo(const QString& objectName, std::function<int(QDialog&)> passo);
    // An open or save dialog answered with a file (empty: cancelled) and the filter index (from 1).
    TRoteiro& Abrir(const QString& arquivo, int filtro = 1);
    TRoteiro& Salvar(const QString& arquivo, int filtro = 1);
    TRoteiro& Pasta(const QString& pasta);
    // "Open with the desktop": answered with `aceito`, the file recorded.
    TRoteiro& Desktop(bool aceito = true);

    // Checks that every announced step was used; fails the running test otherwise. Called by the destructor.
    void Confira();
    // Everything shown so far, in order.
    const QList<TVisto>& Vistos() const { return FVistos; }
    // The filter list of the last file dialog.
    const QStringList& UltimosFiltros() const { return FUltimosFiltros; }
    // The clock the program reads; starts at 2026-01-02 03:04:05 UTC.
    QDateTime Relogio;

    TBotao Caixa(QWidget* pai, TIconeCaixa icone, const QString& titulo, const QString& texto, TBotoes botoes,
                 TBotao padrao) override;
    int Execute(QDialog& dialogo) override;
    TArquivoEscolhido AbraArquivo(QWidget* pai, const QString& titulo, const QString& pasta,
                                  const QStringList& filtros, int filtro) override;
    TArquivoEscolhido SalveArquivo(QWidget* pai, const QString& titulo, const QString& pasta,
                                   const QString& nome, const QStringList& filtros, int filtro) override;
    QString EscolhaPasta(QWidget* pai, const QString& titulo, const QString& inicial) override;
    bool AbraNoDesktop(const QString& arquivo) override;
    QString TextoDaAreaDeTransferencia() const override { return FAreaDeTransferencia; }
    void CopieParaAreaDeTransferencia(const QString& texto) override;
    QDateTime Agora() const override { return Relogio; }

private:
    struct TPasso {
        QString Tipo;
        QString Titulo;
        QString Trecho;
        TBotao Resposta = TBotao::Nenhum;
        std::function<int(QDialog&)> Dialogo;
        QString Arquivo;
        int Filtro = 1;
        bool Aceito = true;
    };
    // The next step, which must be of this kind; null (and the test failed) otherwise.
    const TPasso* Proximo(const TVisto& visto);

    QList<TPasso> FPassos;
    qsizetype FUsados = 0;
    QList<TVisto> FVistos;
    QStringList FUltimosFiltros;
    QString FAreaDeTransferencia;
    bool FConferido = false;
};

} // namespace qxtest
