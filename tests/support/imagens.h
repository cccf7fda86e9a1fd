#pragma once

// Readers of the image files the program writes, for the tests.

#include <QByteArray>
#include <QImage>

namespace qxtest {

// Decodes a JPEG with libjpeg; a null image when the bytes are not one.
QImage LeiaJpeg(const QByteArray& bytes);

// Mean absolute difference of the colour channels of two images of the same size (0 to 255).
double Diferenca(const QImage& a, const QImage& b);

} // namespace qxtest
