// Opening a binary model file into a model of the workspace.

#include "model/uBinario.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "shell/WriterMsg.h"

#include <QFile>

bool TVisual::CarregueBinario(const QString& arq, const QString& onErroNome, TModelo* oModelo) {
    if (!oModelo) return false;
    if (Writer) Writer->write(QStringLiteral("Abrindo arquivo \"%1\"...").arg(arq), false, false);
    oModelo->SetstaLoading(true);
    const int tipo = oModelo->TipoDeModelo();
    const QString versaoAnterior = oModelo->Versao();
    QString erro;
    QString versao;
    QFile arquivo(arq);
    bool ok = false;
    if (!arquivo.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(arq, arquivo.errorString());
        qx::EsvazieModelo(*oModelo);
    } else {
        ok = qx::LeiaArquivoBinario(*oModelo, arquivo.readAll(), &versao, &erro);
    }
    if (ok) {
        oModelo->SetVersao(versao);
        oModelo->SetNovo(false);
        oModelo->SetArquivo(arq);
        oModelo->SetXsl(QString());
        oModelo->SetMudou(false);
        // A fresh history that starts with the file as read, so the first change can be undone.
        if (TCtlMem* mem = FMemoria->GetMemByModelo(oModelo)) {
            mem->Inicialize();
            mem->Add(true);
        }
        if (Writer)
            Writer->write(QStringLiteral("Fim do processo de abertura do arquivo \"%1\"").arg(arq), false,
                          false);
        return true;
    }
    // Nothing half read stays behind: the model is as blank as before, with its type and version.
    if (Writer && !erro.isEmpty()) Writer->write(erro, true, false);
    oModelo->SetTipoDeModeloDireto(tipo);
    oModelo->SetVersao(versaoAnterior);
    if (OnErro) OnErro(nullptr, QStringLiteral("Erro ao abrir o arquivo binário!"), 0);
    oModelo->SetNome(onErroNome);
    oModelo->SetNovo(true);
    oModelo->SetArquivo(QString());
    oModelo->SetMudou(false);
    oModelo->SetstaLoading(false);
    return false;
}
