#pragma once

#include <QByteArray>
#include <QString>

namespace qx {

// Writes a whole file through a temporary one renamed over the target only once every byte is written, so
// a crash, a full disk or a size limit leaves the previous file as it was. False with a reason in `erro`
// (naming the file) on any failure, a folder as target included.
bool GraveArquivo(const QString& caminho, const QByteArray& bytes, QString* erro = nullptr);

} // namespace qx
