#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace qx {

// What writing a file came to: on failure the cause in the system's own words ("No space left on device",
// "Permission denied") and the whole sentence naming the file; `Direta` when the file was written in place.
struct TGravacao {
    QString Causa;
    QString Erro;
    bool Direta = false;
    // The log line of a file written in place, empty otherwise.
    QString Aviso(const QString& caminho) const;
};

// Writes a whole file through a temporary one in the same folder, synced and renamed over the target only
// once every byte is written, then syncs the folder so the new name survives a power loss: a crash, a full
// disk or a size limit leaves the previous file as it was. Permissions of an existing file are kept.
// - A target that exists and is not a regular file is never replaced: a device is written in place, a pipe
//   only while some process reads it; a folder or socket is refused.
// - When the folder refuses the temporary file but the file itself may be written, the file is written in
//   place, its space reserved first where the file system allows (`Direta`).
bool GraveArquivo(const QString& caminho, const QByteArray& bytes, TGravacao& resultado);
// The same, with the sentence naming the file and the cause in `erro`.
bool GraveArquivo(const QString& caminho, const QByteArray& bytes, QString* erro = nullptr);

// The largest file a model, template or answer file is read from.
constexpr qint64 LimiteDeLeitura = qint64(2) << 30; // 2 GiB

// Reads a whole regular file of at most `limite` bytes. Folders, devices, pipes and sockets are refused
// without waiting on them, as is a file larger than the limit (or one that grows past it while read).
// False with the cause alone in `causa` ("o arquivo não existe", "é uma pasta, não um arquivo", ...).
bool LeiaArquivo(const QString& caminho, QByteArray& bytes, QString* causa = nullptr,
                 qint64 limite = LimiteDeLeitura);

} // namespace qx
