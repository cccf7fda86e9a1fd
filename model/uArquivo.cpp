#include "model/uArquivo.h"

#include <QFileInfo>
#include <QSaveFile>

namespace qx {

bool GraveArquivo(const QString& caminho, const QByteArray& bytes, QString* erro) {
    const auto falha = [&](const QString& motivo) {
        if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, motivo);
        return false;
    };
    if (QFileInfo(caminho).isDir()) return falha(QStringLiteral("o caminho é uma pasta"));
    QSaveFile arquivo(caminho);
    // Unbuffered, so a short write (full disk, size limit) is seen here instead of being lost in a flush.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return falha(arquivo.errorString());
    qint64 escritos = 0;
    while (escritos < bytes.size()) {
        const qint64 n = arquivo.write(bytes.constData() + escritos, bytes.size() - escritos);
        if (n <= 0) {
            const QString motivo = arquivo.errorString();
            arquivo.cancelWriting();
            return falha(motivo);
        }
        escritos += n;
    }
    if (!arquivo.commit()) return falha(arquivo.errorString());
    return true;
}

} // namespace qx
