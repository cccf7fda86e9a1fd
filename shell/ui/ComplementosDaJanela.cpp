#include "shell/ui/ComplementosDaJanela.h"

#include "output/ui/exportar.h"
#include "shell/ui/ComandosDaJanela.h"
#include "shell/ui/RecuperacaoDaJanela.h"
#include "shell/ui/Zoom.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/uApp.h"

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
        const TFormatoExportacao f = formato;
        comandos.Registre(comando, [this, f](TModelo* m) {
            if (FPasta.isEmpty()) FPasta = FJanela.Locais().Modelos;
            Modal([&] { qx::ExporteDaJanela(&FJanela, *m, f, FPasta, OpcoesDe(f)); });
        });
    }

    auto* recuperacao = new TRecuperacaoDaJanela(janela);
    janela.InicioConcluido = [recuperacao] { recuperacao->Inicie(); };
}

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
