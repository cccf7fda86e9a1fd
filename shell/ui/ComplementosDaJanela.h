#pragma once

#include "output/uExportacao.h"

#include <QObject>
#include <QString>
#include <array>

class TqxFmPrincipal;
class TqxZoom;
class TModelo;

// What the main window offers beyond its command table, put in place once the command set exists: the
// zoom of the drawing area, the PDF, SVG and PNG exports, the automatic layout and the recovery of unsaved
// models. Lives as a child of the window.
class TComplementosDaJanela : public QObject {
public:
    explicit TComplementosDaJanela(TqxFmPrincipal& janela);

    TqxZoom& Zoom() const { return *FZoom; }
    // The options of the last export of each format, and the folder it went to.
    TOpcoesDeExportacao& OpcoesDe(TFormatoExportacao f) { return FOpcoes[size_t(f)]; }
    const QString& PastaDeExportacao() const { return FPasta; }

    // "Organizar diagrama" on a model (its selection when two or more objects are selected, unless `todo`),
    // as one undo step.
    void Organize(TModelo& m, bool todo = false);

private:
    // Runs a box or dialog with the focus given back to where it was afterwards.
    template <typename F> void Modal(F&& f);

    TqxFmPrincipal& FJanela;
    TqxZoom* FZoom = nullptr;
    std::array<TOpcoesDeExportacao, 3> FOpcoes{};
    QString FPasta;
};

namespace qx {
// The window's complements, once installed (null before).
TComplementosDaJanela* ComplementosDe(const TqxFmPrincipal& janela);
} // namespace qx
