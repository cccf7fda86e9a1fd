/*
 * Keeps recovery files in step with the open models and brings back those left by a program that
 * ended abnormally. Inicie creates the store, gives it its callbacks, hooks the workspace's memory
 * and change notices, and only then calls Ofereca. After that, snapshots reach Foto, removed
 * models reach Retire, and every hooked change notice runs Confira.
 */
#include "shell/ui/RecuperacaoDaJanela.h"

#include "model/mer.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "shell/WriterMsg.h"
#include "shell/ui/uApp.h"
#include "shell/ui/uPlataforma.h"

#include <QDir>

namespace {
const char* const NomeDoObjeto = "RecuperacaoDaJanela";
}

TRecuperacaoDaJanela::TRecuperacaoDaJanela(TqxFmPrincipal& janela) : QObject(&janela), FJanela(janela) {
    setObjectName(QLatin1String(NomeDoObjeto));
}

TRecuperacaoDaJanela::~TRecuperacaoDaJanela() {
    // The workspace may outlive this object by a moment: it must not call back into it.
    if (TVisual* visual = FJanela.Visual()) {
        visual->Memoria()->FotoDoModelo = nullptr;
        visual->Memoria()->ModeloRetirado = nullptr;
    }
}

void TRecuperacaoDaJanela::Inicie() {
    TVisual* visual = FJanela.Visual();
    // A second call must do nothing, since Encadeie would wrap the notices again. Without a
    // workspace nothing is created, so a later call can still start it.
    if (!visual || FRecuperacao) return;
    FRecuperacao = std::make_unique<TRecuperacao>(TRecuperacao::RaizPadrao(FJanela.Locais()));
    // An inactive store is kept but never hooked: the reason goes to the log and the program runs
    // on without recovery.
    if (!FRecuperacao->Ativa()) {
        FJanela.Writer()->write(FRecuperacao->Erro(), true, false);
        return;
    }
    FRecuperacao->PodeGravar = [visual](const TModelo& m) {
        // Nothing is written while any model is being read, pasted into or converted (a conversion's
        // questions run the event loop with both of its models half-built).
        const auto ocupado = [](const TModelo* x) {
            return x->ModeloCarregando() || x->Colando || x->NoChangeCursor;
        };
        const auto& modelos = visual->Modelos();
        // The model itself is tested apart from the list, so it counts even when it isn't among
        // the open ones.
        return !ocupado(&m) && std::none_of(modelos.begin(), modelos.end(), ocupado);
    };
    FRecuperacao->FalhaAoGravar = [this](const QString& erro) {
        FJanela.Writer()->write(QStringLiteral("Não foi possível gravar a cópia de recuperação."), true,
                                false);
        if (!erro.isEmpty()) FJanela.Writer()->write(erro, true, false);
    };
    TMemoria* memoria = visual->Memoria();
    memoria->FotoDoModelo = [this](TModelo* m) { FRecuperacao->Foto(*m); };
    memoria->ModeloRetirado = [this](TModelo* m) { FRecuperacao->Retire(*m); };
    // Saving clears a model's changed state: its recovery file goes then, not at the next snapshot.
    Encadeie(visual->ModeloMudou);
    for (TModelo* m : visual->Modelos())
        Encadeie(m->ModeloMudou);
    Ofereca();
}

void TRecuperacaoDaJanela::Encadeie(std::function<void()>& aviso) {
    // The capture copies the old notice before the assignment replaces it. The old one, if set,
    // runs first, so whoever was listening keeps being told.
    aviso = [anterior = aviso, this] {
        if (anterior) anterior();
        Confira();
    };
}

// The notice doesn't say which model changed, so all are checked. It can arrive before the store
// exists or with no workspace.
void TRecuperacaoDaJanela::Confira() {
    TVisual* visual = FJanela.Visual();
    if (!FRecuperacao || !visual) return;
    for (TModelo* m : visual->Modelos()) {
        if (!m->Mudou()) FRecuperacao->Retire(*m);
    }
}

void TRecuperacaoDaJanela::Ofereca() {
    const std::vector<TEsquemaRecuperavel> esquemas = FRecuperacao->Abandonados();
    if (esquemas.empty()) {
        FRecuperacao->Descarte();
        return;
    }
    QStringList linhas;
    for (const TEsquemaRecuperavel& e : esquemas) {
        QString linha = e.Nome + QStringLiteral(" (") +
                        QLocale(QLocale::Portuguese, QLocale::Brazil)
                            .toString(e.Quando, QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                        QLatin1Char(')');
        // A model that was never saved has no path, so its line ends at the time.
        if (!e.Arquivo.isEmpty()) linha += QStringLiteral(" - ") + QDir::toNativeSeparators(e.Arquivo);
        linhas << linha;
    }
    const TBotao r = Plataforma().Caixa(
        &FJanela, TIconeCaixa::Pergunta, QStringLiteral("Recuperação de esquemas"),
        QStringLiteral("O programa não foi encerrado normalmente e deixou esquemas não salvos:\r\r") +
            linhas.join(QLatin1Char('\r')) + QStringLiteral("\r\rRecuperar esquemas não salvos?"),
        TBotao::Sim | TBotao::Nao, TBotao::Sim);
    // Any answer but Sim deletes the copies.
    if (r != TBotao::Sim) {
        FRecuperacao->Descarte();
        return;
    }
    TVisual* visual = FJanela.Visual();
    // The blank model of the start-up gives its place to what comes back.
    if (TModelo* atual = visual->Modelo(); atual && atual->Novo() && !atual->Mudou()) FJanela.arq_fechar();
    for (const TEsquemaRecuperavel& e : esquemas) {
        TModelo* m = visual->gera(e.Dados, false);
        // A copy that can't be read is logged and skipped, so it doesn't stop the others.
        if (!m) {
            FJanela.Writer()->write(
                QStringLiteral("Não foi possível recuperar o esquema \"%1\".").arg(e.Nome), true, false);
            continue;
        }
        m->SetArquivo(e.Arquivo);
        m->SetNome(e.Nome);
        // A model without a file counts as new even if its copy says otherwise, as there is no
        // path to save it to.
        m->SetNovo(e.Novo || e.Arquivo.isEmpty());
        // Must come before Grave: Confira withdraws the recovery file of any model not marked as
        // changed.
        m->SetMudou(true);
        FJanela.Writer()->write(QStringLiteral("Esquema \"%1\" recuperado.").arg(e.Nome), false, false);
        // Kept by this program from now on, before the old copy goes.
        FRecuperacao->Grave(*m);
    }
    FRecuperacao->Descarte();
    // The blank model may have been closed above and every copy may have failed, which would leave
    // the window without a model.
    if (visual->Modelos().empty()) FJanela.CrieNovoModelo(TTipoDeModelo::Conceitual);
    FJanela.AtiveModelo();
}

namespace qx {

TRecuperacaoDaJanela* RecuperacaoDe(const TqxFmPrincipal& janela) {
    // The class has no Q_OBJECT, so findChild sees it as a plain QObject and the name alone
    // selects it; no other direct child of the window may use that name.
    return janela.findChild<TRecuperacaoDaJanela*>(QLatin1String(NomeDoObjeto), Qt::FindDirectChildrenOnly);
}

} // namespace qx
