#pragma once

// A printer for the widget tests: it says it is ready or not, answers its dialogs as told, and keeps every
// job it was given, each page painted into a picture of the page at 96 dpi.

#include "shell/ui/uImpressora.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>

namespace qxtest {

struct TTrabalho {
    QString Titulo;
    QList<QImage> Paginas;
    QString Texto; // of a document
};

class TImpressoraFalsa : public TImpressora {
public:
    // Installs itself as the program's printer until destroyed.
    TImpressoraFalsa();
    ~TImpressoraFalsa() override;

    bool EstaPronta = true;
    // A4 portrait with 10 mm margins unless a test changes it.
    QPageLayout Pagina;
    // Answers of the dialogs, and how many times each was shown.
    bool RespostaConfigure = true;
    bool RespostaConfirme = true;
    int Configurada = 0;
    int Confirmada = 0;
    // The printing system failing every job it is given (nothing is kept).
    bool Falhe = false;
    QList<TTrabalho> Trabalhos;

    bool Pronta() const override { return EstaPronta; }
    QPageLayout Layout() const override { return Pagina; }
    bool Configure(QWidget*) override;
    bool ConfirmeImpressao(QWidget*) override;
    bool Imprima(const QString& titulo, int paginas, const TPintorDePagina& pinte, QString* erro) override;
    bool ImprimaDocumento(const QTextDocument& documento, const QString& titulo, QString* erro) override;
};

} // namespace qxtest
