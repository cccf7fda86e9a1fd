#pragma once

#include "model/mer.h"

#include <QString>
#include <memory>

class QWidget;
class TqxFmImpress;

// The output commands of the main window, one entry function each: printing and exporting the model as JPEG
// or BMP through the print manager (created once, so its grid stays from one use to the next), the object and
// schema dictionaries, the stylesheet link and the XSLT view. Each does nothing without the model it needs.
class TSaida {
public:
    // `janela`: the parent of every window; `pastaApp`: the application folder.
    TSaida(QWidget* janela, const QString& pastaApp);
    ~TSaida();
    TSaida(const TSaida&) = delete;
    TSaida& operator=(const TSaida&) = delete;

    // Errors (kind 0) and warnings; error and warning boxes when not set.
    TBaseErro onErro;

    void Imprimir(TModelo* m);   // Imprimir
    void ExporteJPG(TModelo* m); // modExportJPG
    void ExporteBMP(TModelo* m); // modExportBMP
    void EditarDic(TModelo* m);  // editarDic, editarDicL
    void DicFull(TModelo* m);    // dicFull
    void AddXSLT(TModelo* m);    // addXSLT
    void XslMaker(TModelo* m);   // xsl_maker

    TqxFmImpress& GerenciadorDeImpressao();

private:
    // Prepares the model, renders it into the print manager, runs `uso` and restores the model; `falha` is
    // reported when the model could not be rendered or `uso` returned false.
    template <typename F> void UseGerenciador(TModelo* m, const QString& falha, F uso);
    void Erro(const QString& texto, int tipo = 0);

    QWidget* FJanela;
    QString FPastaApp;
    std::unique_ptr<TqxFmImpress> FGerenciador;
};
