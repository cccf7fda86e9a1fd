#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

class TControle;

// A uniform grid over the drawing surface telling which controls may meet a point or a rectangle, so
// hit tests and partial repaints never walk every control. Controls outside the surface land in the
// border cells; the caller always checks the real bounds.
class TGrade {
public:
    static constexpr int Lado = 128;

    void Redimensione(int largura, int altura);
    // Cell range covered by a rectangle (empty for an empty rectangle).
    QRect Celulas(const QRect& r) const;
    void Insira(TControle* c, const QRect& celulas);
    void Retire(TControle* c, const QRect& celulas);
    const std::vector<TControle*>& Celula(const QPoint& p) const;
    template <typename F> void Percorra(const QRect& celulas, F&& f) const {
        for (int y = celulas.top(); y <= celulas.bottom(); ++y)
            for (int x = celulas.left(); x <= celulas.right(); ++x)
                for (TControle* c : FCelulas[static_cast<size_t>(y * FColunas + x)])
                    f(c);
    }
    int Colunas() const { return FColunas; }
    int Linhas() const { return FLinhas; }
    void Limpe();

private:
    int FColunas = 1;
    int FLinhas = 1;
    std::vector<std::vector<TControle*>> FCelulas = std::vector<std::vector<TControle*>>(1);
};
