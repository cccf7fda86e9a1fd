#pragma once

#include <QObject>

class TBase;
class TInspector;
class TModelo;
class TqxFmPrincipal;

// The inspector in the main window's page "Seleção": filled on every selection with the sheet of the
// selected object, or of the model when nothing is selected; its changes bracketed so that the selection
// handles, the undo history and the error report behave; its help text under it; the keys typed on the
// drawing area handed to it. Lives as a child of the window.
class TInspetorDaJanela : public QObject {
    Q_OBJECT
public:
    explicit TInspetorDaJanela(TqxFmPrincipal& janela);

    TInspector& Inspetor() const { return *FInspetor; }

    // Fills the inspector for an object of the current model (null: the model's sheet; no model: empty).
    void OnSelecao(TBase* b);
    // Around every change the inspector applies.
    void BaseBeginUpdate(TModelo* m, TBase* b);
    void BaseEndUpdate(TModelo* m, TBase* b, bool falhou);

private:
    TqxFmPrincipal& FJanela;
    TInspector* FInspetor;
};

namespace qx {
// Puts the inspector in the window (once) and returns it.
TInspetorDaJanela* InstaleInspetor(TqxFmPrincipal& janela);
// The inspector of a window, once installed (null before).
TInspetorDaJanela* InspetorDe(const TqxFmPrincipal& janela);
} // namespace qx
