#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class TModelo;

// The zoom of the drawing area as numbers: its steps, the text the status bar shows and the zoom that fits
// a model's objects into a window. Factors, 1 being 100 %, from 0.25 to 4.
namespace qx {

constexpr double ZoomMinimo = 0.25;
constexpr double ZoomMaximo = 4.0;

// The zoom `passos` steps away from `atual` (positive: larger) along 25, 33, 50, 67, 75, 100, 125, 150, 200,
// 250, 300 and 400 %; a zoom between two steps goes to the next one in that direction. Kept within the
// limits.
double PassoDeZoom(double atual, int passos);

// "100%", "33%": the zoom as a whole percentage.
QString TextoDoZoom(double zoom);

// The rectangle holding every visible object of the model (attribute bars left out, as the used area does);
// empty for a model without objects.
QRect AreaDosObjetos(const TModelo& m);

// The largest zoom showing `area` whole in a window of `janela` pixels, with `margem` window pixels around
// it, within the limits; 1 for an empty area.
double ZoomParaCaber(const QRect& area, const QSize& janela, int margem = 10);

} // namespace qx
