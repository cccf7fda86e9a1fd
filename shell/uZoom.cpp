/*
 * Works out zoom factors for the drawing area: the next fixed step, the text for a factor, and the
 * factor that fits a rectangle such as the one AreaDosObjetos gathers from a model.
 */
#include "shell/uZoom.h"

#include "diagram/base.h"
#include "model/mer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Must stay in ascending order, as both searches take the first match; the ends equal ZoomMinimo
// and ZoomMaximo.
constexpr std::array<double, 12> Passos = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 0.75, 1.0,
                                           1.25, 1.5,     2.0, 2.5,     3.0,  4.0};
// Zooms closer than this are the same step (a fitted zoom may land a hair away from one).
constexpr double Tolerancia = 1e-6;
} // namespace

namespace qx {

// From 0.9, one step up gives 1.0 and one step down 0.75. Steps past either end are dropped.
double PassoDeZoom(double atual, int passos) {
    double z = std::clamp(atual, ZoomMinimo, ZoomMaximo);
    for (; passos > 0; --passos) {
        const auto it =
            std::find_if(Passos.begin(), Passos.end(), [z](double p) { return p > z + Tolerancia; });
        if (it == Passos.end()) break;
        z = *it;
    }
    for (; passos < 0; ++passos) {
        const auto it =
            std::find_if(Passos.rbegin(), Passos.rend(), [z](double p) { return p < z - Tolerancia; });
        if (it == Passos.rend()) break;
        z = *it;
    }
    return z;
}

QString TextoDoZoom(double zoom) {
    return QString::number(std::lround(zoom * 100)) + QLatin1Char('%');
}

QRect AreaDosObjetos(const TModelo& m) {
    QRect area;
    for (TControle* c : m.Controles()) {
        auto* base = dynamic_cast<TBase*>(c);
        if (!base || !base->Visible() || base->ClassName() == QLatin1String("TBarraDeAtributos")) continue;
        area = area.united(base->BoundsRect());
    }
    return area;
}

// An area of 1000 x 500 in a window of 820 x 620 with margin 10 gives min(800 / 1000, 600 / 500) =
// 0.8.
double ZoomParaCaber(const QRect& area, const QSize& janela, int margem) {
    if (area.isEmpty()) return 1.0;
    // At least 1, so a window smaller than its margins gives no zero or negative factor.
    const double largura = std::max(1, janela.width() - 2 * margem);
    const double altura = std::max(1, janela.height() - 2 * margem);
    return std::clamp(std::min(largura / area.width(), altura / area.height()), ZoomMinimo, ZoomMaximo);
}

} // namespace qx
