#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <vector>

class TControle;

// A uniform grid over the drawing surface telling which visible controls may meet a point or a
// rectangle, so hit tests and partial repaints never walk every control. Controls outside the surface land
// in the border cells; the caller always checks the real bounds. Each cell keeps its controls in stacking
// order (back to front), so a hit test walks down from the top and stops at the first hit.
class TGrade {
public:
    static constexpr int Lado = 128;

    void Redimensione(int largura, int altura);
    // Cell range covered by a rectangle (empty for an empty rectangle).
    QRect Celulas(const QRect& r) const;
    // Files the control under its stacking key, which must not change while it is filed.
    void Insira(TControle* c, const QRect& celulas);
    void Retire(TControle* c, const QRect& celulas);
    const std::vector<TControle*>& Celula(const QPoint& p) const;
    template <typename F> void Percorra(const QRect& celulas, F&& f) const {
        Listas(*this, celulas, [&](const std::vector<TControle*>& lista) {
            for (TControle* c : lista)
                f(c);
        });
    }
    int Colunas() const { return FColunas; }
    int Linhas() const { return FLinhas; }
    void Limpe();

private:
    // Calls f with the list of each cell in the range, row by row.
    template <typename Grade, typename F> static void Listas(Grade& grade, const QRect& celulas, F&& f) {
        for (int y = celulas.top(); y <= celulas.bottom(); ++y)
            for (int x = celulas.left(); x <= celulas.right(); ++x)
                f(grade.FCelulas[static_cast<size_t>(y * grade.FColunas + x)]);
    }

    int FColunas = 1;
    int FLinhas = 1;
    std::vector<std::vector<TControle*>> FCelulas = std::vector<std::vector<TControle*>>(1);
};

// Pixels of a painted area already covered by opaque controls, while a paint walks its controls from the
// front: one bit a pixel, so telling what is left of a control costs a few words a row.
class TCobertura {
public:
    void Inicie(const QRect& area);
    // Bounding box of the pixels of `r` not covered yet (empty when it is all covered or outside the area).
    QRect Descoberto(const QRect& r) const;
    void Cubra(const QRect& r);

private:
    QRect FArea;
    QRect FCobertos;   // bounding box of what is covered
    int FPalavras = 0; // 64-pixel words a row
    std::vector<quint64> FBits;
};
