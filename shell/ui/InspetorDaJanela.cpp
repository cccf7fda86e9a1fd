/*
 * Ties the window's selection to the property inspector. The constructor puts the inspector in the
 * editor panel, fills its callbacks and then sets two hooks on the window, so a selection goes
 * through PreenchaInspetor to OnSelecao, which chooses the model, sets it as the inspector's
 * target and fills in the matching sheet. Changes travel the other way: the inspector calls
 * BaseBeginUpdate before one and BaseEndUpdate after it.
 */
#include "shell/ui/InspetorDaJanela.h"

#include "diagram/base.h"
#include "model/mer.h"
#include "model/uVisual.h"
#include "shell/uFolhas.h"
#include "shell/ui/Inspector.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/uApp.h"

#include <QLayout>

namespace {
const char* const NomeDoObjeto = "InspetorDaJanela";
}

TInspetorDaJanela::TInspetorDaJanela(TqxFmPrincipal& janela) : QObject(&janela), FJanela(janela) {
    setObjectName(QLatin1String(NomeDoObjeto));
    FInspetor = new TInspector(janela.PanEditor());
    if (QLayout* layout = janela.PanEditor()->layout()) layout->addWidget(FInspetor);
    FInspetor->Ajuda().SetLabelAjuda(janela.lbl_ajuda());
    FInspetor->onBeginUpdateBase = [this](TModelo* m, TBase* b) { BaseBeginUpdate(m, b); };
    FInspetor->onEndUpdateBase = [this](TModelo* m, TBase* b, bool falhou) { BaseEndUpdate(m, b, falhou); };
    FInspetor->EnviadorDeFocus = [this]() -> QWidget* { return FJanela.Canvas(); };
    // The pointer is only compared with those of the open models, never followed, so it may be
    // asked about a model that has since been closed.
    FInspetor->ModeloAberto = [this](const TModelo* m) {
        if (!FJanela.Visual()) return false;
        const auto& modelos = FJanela.Visual()->Modelos();
        return std::find(modelos.begin(), modelos.end(), m) != modelos.end();
    };
    janela.PreenchaInspetor = [this](TBase* b) { OnSelecao(b); };
    janela.ReciverKey = [this](const QString& tecla) { FInspetor->ReciverKey(tecla); };
}

void TInspetorDaJanela::OnSelecao(TBase* b) {
    // The quick help comes from the configuration, read by the start-up after the window was built.
    if (!FInspetor->Ajuda().LoadedF()) FInspetor->Ajuda().Carregue(FJanela.Conf().Ajuda);
    TModelo* m = FJanela.SemModelo() ? nullptr : FJanela.Modelo();
    // The object's own model wins over the window's current one.
    if (b && b->Modelo()) m = b->Modelo();
    if (m) m->EscondaHint();
    // Without a model the object is dropped too: the inspector is emptied, but still shown.
    if (!m) {
        FInspetor->SetBase(nullptr, nullptr);
        FInspetor->Show();
        return;
    }
    FInspetor->SetBase(m, b);
    if (b) {
        const TContextoDaFolha contexto{FJanela.Conf().TiposDados.Lista()};
        qx::PreenchaInspetor(*FInspetor, qx::FolhaDoObjeto(*b, contexto));
    } else {
        qx::PreenchaInspetor(*FInspetor, qx::FolhaDoModelo(*m));
    }
}

void TInspetorDaJanela::BaseBeginUpdate(TModelo* m, TBase* b) {
    if (m && b) m->EveryHideShowSelection(nullptr, false);
}

void TInspetorDaJanela::BaseEndUpdate(TModelo* m, TBase* b, bool falhou) {
    // Mirrors BaseBeginUpdate, which does nothing without an object, except that a failure still
    // passes so that it gets reported.
    if (!m || (!b && !falhou)) return;
    m->EveryHideShowSelection(nullptr, true);
    m->EndOperation();
    if (falhou) m->Erro(nullptr, QStringLiteral("Erro ao alterar o valor da propriedade do objeto!"), 0);
}

namespace qx {

TInspetorDaJanela* InstaleInspetor(TqxFmPrincipal& janela) {
    // A second install would add another inspector to the panel and take over the window's hooks.
    if (TInspetorDaJanela* ja = InspetorDe(janela)) return ja;
    return new TInspetorDaJanela(janela);
}

TInspetorDaJanela* InspetorDe(const TqxFmPrincipal& janela) {
    return janela.findChild<TInspetorDaJanela*>(QLatin1String(NomeDoObjeto), Qt::FindDirectChildrenOnly);
}

} // namespace qx
