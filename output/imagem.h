#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qx {

// A bitmap as a baseline JPEG (libjpeg, 8-bit RGB, 4:4:4 at quality 100 and above 90); false with the
// library's message in `erro`.
bool CodifiqueJpeg(const QImage& imagem, int qualidade, QByteArray& saida, QString* erro = nullptr);

// A bitmap as an uncompressed 24-bit Windows BMP (bottom-up rows padded to four bytes, 96 dpi).
QByteArray CodifiqueBmp(const QImage& imagem);

// Write the bitmap atomically: a failure leaves any previous file as it was. False with a reason in `erro`.
bool GraveJpeg(const QImage& imagem, const QString& arq, QString* erro = nullptr);
bool GraveBmp(const QImage& imagem, const QString& arq, QString* erro = nullptr);

} // namespace qx
