/*
 * Extends a command set that is already installed with zoom, three export formats, automatic
 * layout and recovery. The constructor dereferences the result of ComandosDe, so the commands must
 * be created first. Organize serves both the layout command and the offer made after a conversion.
 * Recovery is prepared here but starts only when the window calls InicioConcluido.
 */
#include "shell/ui/ComplementosDaJanela.h"

#include "model/uMemoria.h"
#include "model/uOrganizar.h"
#include "model/uVisual.h"
#include "output/ui/exportar.h"
#include "shell/WriterMsg.h"
#include "shell/ui/ComandosDaJanela.h"
#include "shell/ui/RecuperacaoDaJanela.h"
#include "shell/ui/Zoom.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/uApp.h"
#include "shell/ui/uPlataforma.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

using C = TComando;

namespace {
const char* const NomeDoObjeto = "ComplementosDaJanela";
}

TComplementosDaJanela::TComplementosDaJanela(TqxFmPrincipal& janela) : QObject(&janela), FJanela(janela) {
    setObjectName(QLatin1String(NomeDoObjeto));
    TqxComandos& comandos = qx::ComandosDe(janela)->Comandos();
    FZoom = new TqxZoom(janela, comandos);

    for (const auto& [comando, formato] : {std::pair{C::modExportPDF, TFormatoExportacao::PDF},
                                           std::pair{C::modExportSVG, TFormatoExportacao::SVG},
                                           std::pair{C::modExportPNG, TFormatoExportacao::PNG}}) {
        // The format is copied into a plain variable because the stored function outlives the
        // loop, and a structured binding cannot be captured before C++20.
        const TFormatoExportacao f = formato;
        comandos.Registre(comando, [this, f](TModelo* m) {
            // Only the first export falls back to the models folder; later ones start from what
            // FPasta holds by then.
            if (FPasta.isEmpty()) FPasta = FJanela.Locais().Modelos;
            Modal([&] { qx::ExporteDaJanela(&FJanela, *m, f, FPasta, OpcoesDe(f)); });
        });
    }

    comandos.Registre(C::orgDiagrama, [this](TModelo* m) { Organize(*m); });
    // A conversion leaves its tables where their entities were, over each other: the layout is offered.
    qx::ComandosDe(janela)->AposConversao = [this](TModelo& logico) {
        bool sim = false;
        Modal([&] {
            sim = PergunteSimNao(&FJanela, QStringLiteral("Organizar diagrama"),
                                 QStringLiteral("Organizar o diagrama convertido?"));
        });
        // The question has closed and the focus is back before the layout starts. Passing true
        // ignores the selection.
        if (sim) Organize(logico, true);
    };

    auto* recuperacao = new TRecuperacaoDaJanela(janela);
    janela.InicioConcluido = [recuperacao] { recuperacao->Inicie(); };
}

void TComplementosDaJanela::Organize(TModelo& m, bool todo) {
    TMemoria* memoria = FJanela.Visual() ? FJanela.Visual()->Memoria() : nullptr;
    // One undo step: the state before is snapshotted first, the laid-out one after.
    if (memoria) memoria->ForcerFliquer();
    QString erro;
    if (!qx::OrganizeDiagrama(m, !todo && m.TotalSelecionado() >= 2, &erro)) {
        // A refused layout ends before the second snapshot and without activating the model again.
        Modal([&] { CaixaDeAviso(&FJanela, erro); });
        return;
    }
    if (memoria) memoria->ForcerFliquer();
    FJanela.AtiveModelo();
}

// This version returns nothing, so a caller brings a result out through a captured variable, as
// sim does above.
template <typename F> void TComplementosDaJanela::Modal(F&& f) {
    QPointer<QWidget> foco(QApplication::focusWidget());
    f();
    if (foco && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
}

namespace qx {

TComplementosDaJanela* ComplementosDe(const TqxFmPrincipal& janela) {
    return janela.findChild<TComplementosDaJanela*>(QLatin1String(NomeDoObjeto), Qt::FindDirectChildrenOnly);
}

} // namespace qx
