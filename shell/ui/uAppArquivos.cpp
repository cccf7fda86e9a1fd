// The main window's document flows: new, open, save, save as, close, recent documents, automatic saving
// and the save prompt.

#include "model/uVisual.h"
#include "shell/WriterMsg.h"
#include "shell/ui/PainelVisual.h"
#include "shell/ui/StatusPrincipal.h"
#include "shell/ui/dlgSalvar.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/uApp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <algorithm>

namespace {

// The order matters: SalveComo and NomeComExtensao number these filters from 1, so 1 must stay the
// .qxm entry and 2 the .xml one.
const QStringList FiltrosDoModelo = {QStringLiteral("Arquivo binário do Quadrix (*.qxm)"),
                                     QStringLiteral("Arquivo XML (*.xml)")};
// Numbered apart from the save filters: here 1 is the combined entry, which arq_abrir preselects.
const QStringList FiltrosDeAbrir = {QStringLiteral("Modelo do Quadrix (xml ou qxm) (*.qxm *.xml)"),
                                    QStringLiteral("Arquivo binário do Quadrix (*.qxm)"),
                                    QStringLiteral("Arquivo XML (*.xml)")};

} // namespace

namespace qx {
// The file name with the extension of the chosen filter: ".qxm" for filter 1, ".xml" otherwise; any other
// extension is replaced.
QString NomeComExtensao(const QString& arq, int filtro) {
    const QString extensao = filtro == 1 ? QStringLiteral(".qxm") : QStringLiteral(".xml");
    const QFileInfo info(arq);
    const QString sufixo = info.suffix();
    QString base = arq;
    // A name that is all extension, such as ".qxm", keeps it, since cutting it would leave
    // nothing: with filter 1 it becomes ".qxm.qxm". An ordinary "casa.txt" loses four characters,
    // the suffix and its dot, and ends as "casa.qxm".
    if (!sufixo.isEmpty() && !info.fileName().startsWith(QLatin1Char('.') + sufixo))
        base.chop(sufixo.size() + 1);
    return base + extensao;
}
} // namespace qx

// --------------------------------------------------------------------------------------------- new

void TqxFmPrincipal::CrieNovoModelo(TTipoDeModelo tipoModelo) {
    TModelo* m = FVisual->gera(QString(), true);
    if (!m) return;
    // The handlers and the canvas go on before the type change, so whatever the conversion raises
    // already reaches the window.
    Prepare(m);
    if (tipoModelo != TTipoDeModelo::Conceitual) m->TransformTo(tipoModelo);
    AtiveModelo();
}

void TqxFmPrincipal::arq_novo() {
    CrieNovoModelo(TTipoDeModelo::Conceitual);
    if (TModelo* m = Modelo()) m->SetFerramenta(TFerramenta::Nenhuma);
}

void TqxFmPrincipal::NovoLogico() {
    CrieNovoModelo(TTipoDeModelo::Logico);
}

// -------------------------------------------------------------------------------------------- open

void TqxFmPrincipal::arq_abrir() {
    // AntesDeModal and DepoisDeModal must stay paired around each box, with no return between
    // them: they keep the FModais count, and AutoSalve does nothing while it is above zero.
    AntesDeModal();
    const TArquivoEscolhido escolha =
        Plataforma().AbraArquivo(this, QStringLiteral("Abrir"), FLocais.Modelos, FiltrosDeAbrir, 1);
    DepoisDeModal();
    if (escolha.Cancelado() || !PodeAbrirOutraCopia(escolha.Arquivo)) return;
    AbraArquivo(escolha.Arquivo);
}

// Only a file that is already open leads to a question, and its default button is No.
bool TqxFmPrincipal::PodeAbrirOutraCopia(const QString& arq) {
    if (!FVisual->JaEstaAberto(arq)) return true;
    AntesDeModal();
    const bool copia = PergunteSimNao(
        this, QStringLiteral("Reabrir arquivo"),
        QStringLiteral("O arquivo selecionado já encontra-se aberto!\rDeseja abrir mais uma cópia?"),
        TBotao::Nao);
    DepoisDeModal();
    return copia;
}

bool TqxFmPrincipal::AbraArquivo(const QString& arq) {
    // Errors met while opening are shown together in one box, with why the file could not be read.
    const size_t linhasAntes = FWriter->Linhas().size();
    QStringList erros;
    // While the file loads, the error handler is replaced by one that only collects texts. It
    // holds a reference to the local list, so the former handler must be back before this method
    // returns.
    const TBaseErro exibe = ExibaErro;
    ExibaErro = [&erros](TBase*, const QString& texto, int) { erros << texto; };
    const QFileInfo info(arq);
    QString motivo;
    if (!info.exists())
        motivo = QStringLiteral("O arquivo \"%1\" não existe.").arg(QDir::toNativeSeparators(arq));
    else if (info.isDir())
        motivo = QStringLiteral("\"%1\" é uma pasta, não um arquivo.").arg(QDir::toNativeSeparators(arq));
    else if (!info.isReadable())
        motivo =
            QStringLiteral("Sem permissão para ler o arquivo \"%1\".").arg(QDir::toNativeSeparators(arq));
    // The reason is only logged here. The load is still attempted, and its own failure is what
    // fills the error list and leads to the box.
    if (!motivo.isEmpty()) FWriter->write(motivo, true, false);

    TModelo* atual = Modelo();
    bool ok = false;
    // The current model is reused only when it is both new and unchanged. Otherwise the file gets
    // a model of its own, and a failed load leaves the current one as it was.
    if (!atual || !atual->Novo() || atual->Mudou()) {
        TModelo* m = FVisual->gera(arq, false);
        if (m) Prepare(m);
        ok = m != nullptr;
    } else {
        // The blank untouched model (the one made at start-up) takes the file.
        ok = FVisual->LoadFromFile(arq, atual->Nome(), atual);
        if (ok) {
            // Loading does not count as an edit, so the model starts out with nothing to save.
            atual->SetMudou(false);
        } else {
            // A failed load may have left the reused model partly filled, so it is discarded and a
            // fresh blank one takes its place.
            FecheAtual();
            CrieNovoModelo(TTipoDeModelo::Conceitual);
        }
    }
    // Restored before onErro is called below; otherwise the combined text would be added to the
    // list instead of being shown.
    ExibaErro = exibe;
    if (ok) LembreRecente(arq);
    AtiveModelo();
    if (!erros.isEmpty()) {
        QStringList detalhes;
        if (!motivo.isEmpty()) {
            detalhes << motivo;
        } else {
            // Without a known reason, the details come from the red log lines written since the
            // start, minus those already collected. With 10 lines before and 13 now, indexes 10 to
            // 12 are looked at.
            const auto& linhas = FWriter->Linhas();
            for (size_t i = linhasAntes; i < linhas.size(); ++i) {
                if (linhas[i].Vermelho && !erros.contains(linhas[i].Texto)) detalhes << linhas[i].Texto;
            }
        }
        QString texto = erros.join(QLatin1Char('\r'));
        if (!detalhes.isEmpty()) texto += QStringLiteral("\r\r") + detalhes.join(QLatin1Char('\r'));
        onErro(nullptr, texto, 0);
    }
    return ok;
}

// -------------------------------------------------------------------------------------------- save

bool TqxFmPrincipal::arq_Salvar() {
    TModelo* m = Modelo();
    if (!m) return false;
    // A model without a file of its own cannot be saved in place, so the result is that of Save
    // As, including false when the user cancels.
    if (m->Novo() || m->Arquivo().isEmpty()) return arq_salvarc();
    if (!m->Salvar()) return false;
    LembreRecente(m->Arquivo());
    AtiveModelo();
    return true;
}

bool TqxFmPrincipal::arq_salvarc() {
    TModelo* m = Modelo();
    if (!m) return false;
    const bool ok = SalveComo(m);
    AtiveModelo();
    return ok;
}

// Needs a non-null model, which need not be the current one. Each question can still abandon the
// save, and nothing is written or remembered until all of them are answered.
bool TqxFmPrincipal::SalveComo(TModelo* m) {
    QString pasta;
    QString padrao;
    switch (m->TipoDeModelo()) {
    case TTipoDeModelo::Conceitual:
        pasta = FConf.dirConceitual;
        padrao = FLocais.Conceitual();
        break;
    case TTipoDeModelo::Logico:
        pasta = FConf.dirLogico;
        padrao = FLocais.Logico();
        break;
    case TTipoDeModelo::Fisico:
        pasta = FConf.dirFisico;
        padrao = FLocais.Fisico();
        break;
    case TTipoDeModelo::Normatizado:
        pasta = FConf.appDir;
        padrao = FConf.appDir;
        break;
    }
    // The configuration keeps a folder as typed; one that is not there gives way to the type's own folder
    // (the file dialog would start wherever it last was).
    if (!QFileInfo(pasta).isDir()) pasta = padrao;
    // Preselects the format the model already has: "casa.xml" gives 2, while "casa.qxm" in any
    // letter case, or a model with no file yet, gives 1.
    const int filtro =
        !m->Arquivo().isEmpty() && QFileInfo(m->Arquivo()).suffix().toUpper() != QLatin1String("QXM") ? 2 : 1;
    AntesDeModal();
    const TArquivoEscolhido escolha = Plataforma().SalveArquivo(this, QStringLiteral("Salvar como"), pasta,
                                                                m->Nome(), FiltrosDoModelo, filtro);
    DepoisDeModal();
    if (escolha.Cancelado()) return false;
    const QString arq = qx::NomeComExtensao(escolha.Arquivo, escolha.Filtro);
    // The dialog asked about overwriting the name it gave; a name that changed with its extension is asked
    // about here.
    if (arq != escolha.Arquivo && QFileInfo::exists(arq)) {
        AntesDeModal();
        const bool substitui =
            PergunteSimNao(this, QStringLiteral("Confirmar Salvar como"),
                           QStringLiteral("O arquivo \"%1\" já existe.\rDeseja substituí-lo?")
                               .arg(QDir::toNativeSeparators(arq)),
                           TBotao::Nao);
        DepoisDeModal();
        if (!substitui) return false;
    }
    // Another open model keeps this file: its next save, or its automatic one, would write over this one.
    const QString alvo = QFileInfo(arq).absoluteFilePath();
    const bool deOutro = std::any_of(FVisual->Modelos().begin(), FVisual->Modelos().end(), [&](TModelo* o) {
        return o != m && !o->Arquivo().isEmpty() && QFileInfo(o->Arquivo()).absoluteFilePath() == alvo;
    });
    if (deOutro) {
        AntesDeModal();
        const bool substitui = PergunteSimNao(
            this, QStringLiteral("Confirmar Salvar como"),
            QStringLiteral("O arquivo \"%1\" está aberto em outro esquema, que o gravará de novo "
                           "quando for salvo.\rDeseja substituí-lo assim mesmo?")
                .arg(QDir::toNativeSeparators(arq)),
            TBotao::Nao);
        DepoisDeModal();
        if (!substitui) return false;
    }
    if (!m->Salvar(arq)) return false;
    LembreRecente(arq);
    return true;
}

void TqxFmPrincipal::LembreRecente(const QString& arq) {
    // Stored as an absolute path, so the entry still finds the file if the working folder changes.
    FConf.LembreArquivo(QFileInfo(arq).absoluteFilePath());
}

// ------------------------------------------------------------------------------------------- close

TBotao TqxFmPrincipal::QuerSalvarOModelo(TModelo* M, bool YtoA, bool jaYtoA, bool jaNtoA) {
    // Nothing to save counts as Sim, which callers read as leave to go on.
    if (!M || !M->Mudou()) return TBotao::Sim;
    TBotao r = TBotao::Cancelar;
    // An earlier answer for all models settles this one without a box, and "no to all" wins if
    // both flags are set.
    if (jaNtoA) {
        r = TBotao::NaoParaTodos;
    } else if (jaYtoA) {
        r = TBotao::SimParaTodos;
    } else {
        if (!FDlgSaveAll) FDlgSaveAll = new TqxFmDlgSaveAll(this);
        AntesDeModal();
        // The second argument is true only if the caller allows an answer for all and more than
        // one model is unsaved; with a single one left it is false.
        r = FDlgSaveAll->Msg(M->Nome(), YtoA && FVisual->QtdModeloNaoSalvo() > 1);
        DepoisDeModal();
    }
    if (r == TBotao::Sim || r == TBotao::SimParaTodos) {
        TModelo* anterior = Modelo();
        // arq_Salvar works on the current model, so M is made current for the save and the former
        // one is put back afterwards.
        FVisual->SetModelo(M);
        arq_Salvar();
        // Success is judged by the model itself: if it is still changed, because Save As was
        // cancelled or the write failed, the answer becomes Cancelar and the caller does not close
        // it.
        if (M->Mudou()) r = TBotao::Cancelar;
        if (anterior != M) FVisual->SetModelo(anterior);
        AtiveModelo();
    }
    return r;
}

// Closes without asking, so callers must have settled unsaved changes first. The canvas leaves the
// map and the panel before the model is closed, and is deleted only after that, so it still exists
// while the workspace lets the model go.
void TqxFmPrincipal::FecheAtual() {
    TModelo* m = Modelo();
    if (!m) return;
    TqxCanvas* canvas = FCanvases.take(m);
    if (FPainel->Area() == canvas) FPainel->SetArea(nullptr);
    FVisual->Fecha();
    delete canvas;
    // A handle kept from the closed model could equal one in the next model, and OnBaseMouseMove
    // would then skip that object's balloon.
    FUltimoSobMouse = 0;
}

void TqxFmPrincipal::arq_fechar() {
    TModelo* m = Modelo();
    if (!m) return;
    // All flags are false, so the question concerns this model alone. Only Cancelar stops the
    // closing; Nao goes on and drops the changes.
    if (QuerSalvarOModelo(m, false, false, false) == TBotao::Cancelar) return;
    FecheAtual();
    // Cleared here because OnModeloMudou returns early when no model is left and would not remove
    // the mark.
    FStatus->SetTexto(TqxStatusPrincipal::Mod, QString());
    AtiveModelo();
}

// ------------------------------------------------------------------------------- recent documents

QStringList TqxFmPrincipal::Recentes() const {
    QStringList lista;
    for (const QString& arq : FConf.Arq) {
        if (!arq.isEmpty()) lista << arq;
    }
    return lista;
}

void TqxFmPrincipal::AbraRecente(int indice) {
    // The position among the non-empty entries, as the list shows them.
    int n = -1;
    for (size_t i = 0; i < FConf.Arq.size(); ++i) {
        // Empty entries are skipped before n is raised. With "a", "", "b" and indice 1, "a" makes
        // n 0, the empty one leaves it there, and "b" makes it 1 and is opened. An index beyond
        // the list does nothing.
        if (FConf.Arq[i].isEmpty() || ++n != indice) continue;
        // A copy, because opening the file passes the path to LembreRecente, which updates the
        // same configuration this entry comes from.
        const QString arq = FConf.Arq[i];
        if (!QFileInfo::exists(arq)) {
            AntesDeModal();
            const TBotao r =
                Plataforma().Caixa(this, TIconeCaixa::Aviso, QStringLiteral("Confirmação"),
                                   QStringLiteral("O arquivo \"") + QFileInfo(arq).fileName() +
                                       QStringLiteral("\" não foi encontrado !!!") + QStringLiteral("\r\r") +
                                       QStringLiteral("Excluir esse arquivo da lista de arquivos recentes ?"),
                                   TBotao::Sim | TBotao::Nao, TBotao::Sim);
            DepoisDeModal();
            // The entry is emptied, not removed, so the others keep their positions; Recentes
            // leaves it out.
            if (r == TBotao::Sim) FConf.Arq[i].clear();
            return;
        }
        if (PodeAbrirOutraCopia(arq)) AbraArquivo(arq);
        return;
    }
}

// -------------------------------------------------------------------------------------- auto-save

void TqxFmPrincipal::autoSalvar() {
    TModelo* m = Modelo();
    if (!m) return;
    if (m->AutoSalvar()) {
        m->SetAutoSalvar(false);
    } else {
        // Automatic saving needs a file to write to, so a new model goes through Save As first. If
        // that is cancelled the model is still new, and the option stays off.
        if (m->Novo()) arq_salvarc();
        m->SetAutoSalvar(!m->Arquivo().isEmpty() && !m->Novo());
    }
    if (RealizeChecagem) RealizeChecagem();
}

void TqxFmPrincipal::AutoSalve() {
    // Never inside itself (its warning runs a nested loop) nor while any modal dialog is open: a question
    // of the conversion or the print manager may be working on a model.
    if (FAutoSalvando || FModais > 0 || QApplication::activeModalWidget()) return;
    // The flag is reset on every way out of the method.
    QScopedValueRollback<bool> salvando(FAutoSalvando, true);
    // The loop walks a copy of the list, since the warning below runs an event loop in which the
    // workspace's own list could change.
    const std::vector<TModelo*> modelos = FVisual->Modelos();
    for (TModelo* m : modelos) {
        if (!m->AutoSalvar() || !m->Mudou()) continue;
        // The model's own report of the failure goes to the log only: the warning below says it all.
        const TBaseErro exibe = ExibaErro;
        // With no handler installed onErro returns at once, so a failed save opens no box of its
        // own.
        ExibaErro = nullptr;
        const bool salvo = m->Salvar();
        ExibaErro = exibe;
        if (salvo) continue;
        // Switched off before the warning, so later ticks skip this model and do not repeat the
        // message; the remaining models are still saved in this pass.
        m->SetAutoSalvar(false);
        onErro(nullptr,
               QStringLiteral("Não foi possível salvar o esquema \"") + m->Nome() + QStringLiteral("\".") +
                   QStringLiteral("\r") + QStringLiteral("O auto-salvamento do esquema foi desativado."),
               1);
    }
}
