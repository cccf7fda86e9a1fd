// Opening a binary model file into a model of the workspace.

#include "model/uArquivo.h"
#include "model/uBinario.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "shell/WriterMsg.h"

bool TVisual::CarregueBinario(const QString& arq, const QString& onErroNome, TModelo* oModelo) {
    if (!oModelo) return false;
    if (Writer) Writer->write(QStringLiteral("Abrindo arquivo \"%1\"...").arg(arq), false, false);
    oModelo->SetstaLoading(true);
    const TTipoDeModelo tipo = oModelo->TipoDeModelo();
    const QString versaoAnterior = oModelo->Versao();
    QString erro;
    QString versao;
    QByteArray bytes;
    bool ok = false;
    if (!qx::LeiaArquivo(arq, bytes, &erro)) {
        qx::EsvazieModelo(*oModelo);
    } else {
        ok = qx::LeiaArquivoBinario(*oModelo, bytes, &versao, &erro);
        // A model file under the other kind's name: say so rather than what the first bytes are not.
        if (!ok && bytes.trimmed().startsWith('<'))
            erro = QStringLiteral(
                "é um documento XML, não um modelo binário (a extensão dos modelos XML é .xml)");
    }
    bytes = QByteArray();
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
    oModelo->SetTipoDeModeloDireto(tipo);
    oModelo->SetVersao(versaoAnterior);
    // The window's text, then the file and what is wrong with it on the next line.
    const QString msg = QStringLiteral("Erro ao abrir o arquivo binário!\r\"%1\": %2").arg(arq, erro);
    if (Writer) Writer->write(msg, true, false);
    if (OnErro) OnErro(nullptr, msg, 0);
    oModelo->SetNome(onErroNome);
    oModelo->SetNovo(true);
    oModelo->SetArquivo(QString());
    oModelo->SetMudou(false);
    oModelo->SetstaLoading(false);
    return false;
}
