// The main window's start-up, configuration, help pages, conversion questions and shutdown.

#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "shell/BiLista.h"
#include "shell/WriterMsg.h"
#include "shell/uAjuda.h"
#include "shell/ui/LogView.h"
#include "shell/ui/Questao.h"
#include "shell/ui/fmodal.h"
#include "shell/ui/uApp.h"
#include "shell/ui/uCfg.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QSessionManager>

// Start-up runs in a fixed order: defaults go into FConf, the configuration file overrides them,
// then the first model is made and the file named on the command line is opened. InicioConcluido,
// when set, is called after all of that, so its receiver finds the window ready.
void TqxFmPrincipal::Inicio(const QStringList& argumentos) {
    Util->clear();
    FWriter->Limpe();

    // The folders, then the defaults the configuration file may override.
    FLocais = qx::LocaisDoSistema();
    QString falha;
    // A folder that cannot be created does not stop the start: the failure goes to the log and the
    // paths are used as they are.
    if (!qx::CrieLocais(FLocais, &falha))
        FWriter->write(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(falha), true, false);
    // These values must be in place before LeiaConfiguracao, which reads into the same FConf; set
    // later, they would overwrite the user's choices.
    FConf.Tempo = 5;
    FConf.dirLogico = FLocais.Logico();
    FConf.dirConceitual = FLocais.Conceitual();
    FConf.appDir = FLocais.appDir;
    FConf.cfgFile = FLocais.cfgFile;
    FConf.ExibirLog = false;
    FConf.showLHint = true;

    CrieVisual();

    LeiaConfiguracao();
    // Filled in after reading, so the standard quick help appears both on a first start and when
    // the stored text is empty.
    if (FConf.Ajuda.isEmpty()) FConf.Ajuda = qx::AjudaRapidaPadrao().join(QStringLiteral("\r\n"));
    ExibaLog(FConf.ExibirLog);
    RefreshCfg();

    // A session logout asks the same questions as closing the window.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& sessao) {
        // Without permission to interact no question may be shown, so the configuration is written
        // and the models are left as they are.
        if (!sessao.allowsInteraction()) {
            GraveConfiguracao();
            return;
        }
        // Cancelling a question cancels the whole logout. The release hands back the right to
        // interact obtained through allowsInteraction, so that other applications can ask their
        // own questions.
        if (!FecheAplicacao()) sessao.cancel();
        sessao.release();
    });

    CrieNovoModelo(TTipoDeModelo::Conceitual);
    if (!argumentos.isEmpty()) AbraArquivo(argumentos.first());
    // Last, so that nothing done while starting is recorded for undo.
    FVisual->Memoria()->SetHabilitar(true);
    if (InicioConcluido) InicioConcluido();
}

void TqxFmPrincipal::LeiaConfiguracao() {
    QString detalhe;
    const TLeituraConf leitura = qx::LeiaConfiguracao(FConf, &detalhe);
    if (leitura == TLeituraConf::SemArquivo) {
        // A first start: the type names the program ships with.
        FConf.TiposDados.SetLista(qx::TiposDadosIniciais());
        return;
    }
    if (leitura == TLeituraConf::Lida) return;
    // The file is rewritten at exit with what could be kept: the original stays beside it.
    const QString copia = FConf.cfgFile + QStringLiteral(".bak");
    // QFile::copy refuses to overwrite, so an older .bak has to go first or the copy would fail.
    QFile::remove(copia);
    const bool copiado = QFile::copy(FConf.cfgFile, copia);
    if (!detalhe.isEmpty()) FWriter->write(detalhe, true, false);
    if (copiado)
        FWriter->write(QStringLiteral("Cópia do arquivo de configuração guardada em \"%1\".").arg(copia),
                       false, false);
    // An invalid file is reported through onErro; the remaining outcome gets a message box of its
    // own. In both cases the start continues with what FConf holds.
    if (leitura == TLeituraConf::ArquivoInvalido) {
        onErro(nullptr, QStringLiteral("Erro ao abrir o arquivo de configuração!"), 0);
    } else {
        // AntesDeModal and DepoisDeModal enclose each modal dialog run here and must stay paired,
        // also when the dialog is cancelled.
        AntesDeModal();
        Plataforma().Caixa(this, TIconeCaixa::Erro, QStringLiteral("Erro: Configurações"),
                           QStringLiteral("Erro ao carregar as configurações"), TBotao::OK, TBotao::OK);
        DepoisDeModal();
    }
}

void TqxFmPrincipal::GraveConfiguracao() {
    // Both the logout handler and FecheAplicacao come here. The flag goes up before the attempt,
    // so a failed write is neither repeated nor reported a second time.
    if (FConfiguracaoGravada) return;
    FConfiguracaoGravada = true;
    QString erro;
    if (!qx::GraveConfiguracao(FConf, &erro)) {
        if (!erro.isEmpty()) FWriter->write(erro, true, false);
        onErro(nullptr,
               QStringLiteral("Não foi possível salvar o arquivo de configuração!\rArquivo: ") +
                   FConf.cfgFile,
               0);
    }
}

void TqxFmPrincipal::RefreshCfg() {
    const int intervalo = FConf.Intervalo();
    if (intervalo <= 0) {
        // A zero interval would fire on every pass of the event loop: Tempo 0 means no automatic saving.
        FTimerAutoSava.stop();
        return;
    }
    // Starting a running timer begins its countdown again, so an unchanged interval is left alone:
    // settings confirmed four minutes into a five-minute wait still leave one minute to go.
    if (FTimerAutoSava.interval() != intervalo || !FTimerAutoSava.isActive()) FTimerAutoSava.start(intervalo);
}

void TqxFmPrincipal::cfg() {
    TqxFmCfg dialogo(this);
    AntesDeModal();
    const bool salvo = dialogo.Execute(FConf, FLocais);
    DepoisDeModal();
    // After Cancelar neither the timer nor the check hook is touched; after Salvar both pick up
    // the new values in FConf.
    if (!salvo) return;
    RefreshCfg();
    if (RealizeChecagem) RealizeChecagem();
}

void TqxFmPrincipal::MostreAjuda(int topico) {
    // Created on the first request for help and kept, because ApagueTemporarios needs the same
    // object to delete the pages it wrote.
    if (!FAjuda) FAjuda = std::make_unique<TPaginasDeAjuda>();
    QString erro;
    const QString arquivo = FAjuda->Escreva(topico, &erro);
    // An empty path means the page could not be written, and the desktop is then not asked to open
    // anything. Both failures end in the same box; the log gets a line when Escreva supplied a
    // reason.
    if (arquivo.isEmpty() || !Plataforma().AbraNoDesktop(arquivo)) {
        if (!erro.isEmpty()) FWriter->write(erro, true, false);
        AntesDeModal();
        Plataforma().Caixa(this, TIconeCaixa::Erro, QStringLiteral("Erro"),
                           QStringLiteral("Erro ao gerar o arquivo de ajuda!"), TBotao::OK, TBotao::OK);
        DepoisDeModal();
    }
}

bool TqxFmPrincipal::EditeAtributoOculto(TAtributoEmEdicao& EmEdicao) {
    // Built once with the window as its Qt parent, which deletes it; later calls reuse the same
    // dialog.
    if (!FFModal) FFModal = new TqxFmFModal(this);
    AntesDeModal();
    const bool ok = FFModal->Execute(EmEdicao);
    DepoisDeModal();
    return ok;
}

void TqxFmPrincipal::ApagueTemporarios() {
    if (FAjuda) FAjuda->Apague();
}

void TqxFmPrincipal::Questao(const QString& TextoA, const QString& TextoB, int topico_ajuda,
                             int& ResultadoSugestao) {
    if (!FQuestao) {
        FQuestao = new TqxFmQuestao(this);
        FQuestao->MostreAjuda = [this](int topico) { MostreAjuda(topico); };
    }
    AntesDeModal();
    // ResultadoSugestao works both ways: it carries the suggested answer in and is overwritten
    // with the answer given.
    ResultadoSugestao = FQuestao->Pergunte(TextoA, TextoB, topico_ajuda, ResultadoSugestao);
    DepoisDeModal();
}

// -------------------------------------------------------------------------------------------- shutdown

bool TqxFmPrincipal::FecheAplicacao() {
    // Once "Sim para Todos" or "Não para Todos" was chosen it holds for every model left, also past the
    // unmodified ones, which answer Yes without asking.
    bool simParaTodos = false;
    bool naoParaTodos = false;
    // The loop relies on FecheAtual taking the selected model off the list; if a model stayed
    // there, it would never end.
    while (!FVisual->Modelos().empty()) {
        FVisual->SelecioneModelo(static_cast<int>(FVisual->Modelos().size()) - 1);
        AtiveModelo();
        TModelo* m = Modelo();
        const TBotao r = QuerSalvarOModelo(m, true, simParaTodos, naoParaTodos);
        // Cancelling keeps this model and those before it open, but the ones already closed stay
        // closed. The configuration is not written and the help pages remain, since the program
        // goes on running.
        if (r == TBotao::Cancelar) {
            AtiveModelo();
            return false;
        }
        if (r == TBotao::SimParaTodos) simParaTodos = true;
        if (r == TBotao::NaoParaTodos) naoParaTodos = true;
        FecheAtual();
    }
    GraveConfiguracao();
    ApagueTemporarios();
    return true;
}

void TqxFmPrincipal::closeEvent(QCloseEvent* event) {
    if (!FecheAplicacao()) {
        event->ignore();
        return;
    }
    event->accept();
}
