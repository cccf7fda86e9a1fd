// Reading a model XML file in parts: the file mapped, each element read and dropped once its objects are
// made, the reports held until the whole file is known to be one the fast reader reads.

#include "model/mer.h"
#include "model/uArquivo.h"
#include "model/uBinario.h"
#include "model/uXmlSecoes.h"
#include "shell/WriterMsg.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

// The file's bytes as the reader passes over them: what it left behind is given back to the system as it
// goes (read again from the file should the reader come back to it), so a big file never stays whole in
// memory.
class TBytesMapeados {
public:
    explicit TBytesMapeados(const QString& arquivo) : FArquivo(arquivo) {
        const QFileInfo info(arquivo);
        // Only a regular file of a size the general reader would read; anything else is left to it, with
        // the messages it gives.
        if (!info.isFile() || info.size() <= 0 || info.size() > qx::LimiteDeLeitura) return;
        if (!FArquivo.open(QIODevice::ReadOnly)) return;
        FTamanho = FArquivo.size();
        FBytes = FArquivo.map(0, FTamanho);
#ifdef Q_OS_LINUX
        if (FBytes) madvise(FBytes, static_cast<size_t>(FTamanho), MADV_SEQUENTIAL);
#endif
    }
    ~TBytesMapeados() {
        if (FBytes) FArquivo.unmap(FBytes);
    }
    TBytesMapeados(const TBytesMapeados&) = delete;
    TBytesMapeados& operator=(const TBytesMapeados&) = delete;

    const char* Bytes() const {
        return reinterpret_cast<const char*>(FBytes);
    }
    qsizetype Tamanho() const {
        return FTamanho;
    }

    // The reader stands at `posicao`: the whole blocks before it go back to the system.
    void Passou(qsizetype posicao) {
#ifdef Q_OS_LINUX
        constexpr qsizetype bloco = qsizetype(8) << 20;
        const qsizetype ate = posicao / bloco * bloco;
        if (ate <= FDevolvidos) return;
        madvise(FBytes + FDevolvidos, static_cast<size_t>(ate - FDevolvidos), MADV_DONTNEED);
        FDevolvidos = ate;
#else
        Q_UNUSED(posicao);
#endif
    }

private:
    QFile FArquivo;
    uchar* FBytes = nullptr;
    qsizetype FTamanho = 0;
    qsizetype FDevolvidos = 0;
};

} // namespace

TModelo::TLeituraEmPartes TModelo::LeiaXmlEmPartes(const QString& arquivo, QString& folhaDeEstilo) {
    TBytesMapeados mapa(arquivo);
    if (!mapa.Bytes()) return TLeituraEmPartes::Geral;
    return LeiaXmlEmPartes(mapa.Bytes(), mapa.Tamanho(), folhaDeEstilo,
                           [&mapa](qsizetype posicao) { mapa.Passou(posicao); });
}

TModelo::TLeituraEmPartes TModelo::LeiaXmlEmPartes(const char* bytes, qsizetype tamanho,
                                                   QString& folhaDeEstilo,
                                                   const std::function<void(qsizetype)>& passou) {
    // What the model was, for the general reader to find it as it was when the fast one gives up.
    const TTipoDeModelo tipo = FTipoDeModelo;
    const QString versao = FVersao;
    const QPoint rolagem = FScrollPos;
    const QPoint progresso = LoadProgress;
    const int p100 = FP100;
    const int ids = FIDs;
    const int fliquer = FFliquer;
    const bool mudou = FMudou;

    std::vector<std::function<void()>> relatos;
    FRelatosAdiados = &relatos;
    FDetalhesAdiados = 0;
    TDocumentoEmPartes doc(bytes, tamanho);
    doc.Passou = passou;
    const bool lida = LoadFromXML(doc);
    const bool inteiro = doc.Termine();
    FRelatosAdiados = nullptr;
    const qint64 detalhes = std::exchange(FDetalhesAdiados, 0);
    if (inteiro) {
        folhaDeEstilo = doc.FolhaDeEstilo();
        for (const auto& relato : relatos)
            relato();
        if (FWriter && detalhes > 0) FWriter->ConteDetalhe(detalhes);
        return lida ? TLeituraEmPartes::Lida : TLeituraEmPartes::Falhou;
    }
    qx::EsvazieModelo(*this);
    FTipoDeModelo = tipo;
    FVersao = versao;
    FScrollPos = rolagem;
    LoadProgress = progresso;
    FP100 = p100;
    FIDs = ids;
    SetMudou(mudou);
    FFliquer = fliquer;
    return TLeituraEmPartes::Geral;
}
