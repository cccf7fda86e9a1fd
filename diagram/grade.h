#pragma once

#include <QPoint>
#include <QRect>
#include <QtGlobal>
#include <vector>

class TControle;

// A uniform grid over the drawing surface telling which visible controls may meet a point or a
// rectangle, so hit tests and partial repaints never walk every control. Controls outside the surface land
// in the border cells; the caller always checks the real bounds. Each cell keeps its controls in stacking
// order (back to front), so a hit test walks down from the top and stops at the first hit. A control
// leaves a cell as a gap under its stacking key, closed when gaps make up half the cell: removal never
// moves the rest of the cell. Its plain twin is a walk of the whole stack from the top:
// tests/test_controle.cpp (indexAgreesWithAPlainWalkOfTheStack) and tests/test_pintura.cpp
// (hitTestAgreesWithAWalkOfTheStack) check that both find the same controls.
class TGrade {
public:
    static constexpr int Lado = 128;

    void Redimensione(int largura, int altura);
    // Cell range covered by a rectangle (empty for an empty rectangle).
    QRect Celulas(const QRect& r) const;
    // Files the control under its stacking key, which must not change while it is filed.
    void Insira(TControle* c, const QRect& celulas);
    void Retire(TControle* c, const QRect& celulas);
    // The controls of the point's cell, back to front, gaps skipped.
    template <typename F> void PercorraCelulaDoTopo(const QPoint& p, F&& f) const {
        const QRect r = Celulas(QRect(p, QSize(1, 1)));
        const TCelula& celula = FCelulas[static_cast<size_t>(r.top() * FColunas + r.left())];
        for (auto it = celula.Itens.rbegin(); it != celula.Itens.rend(); ++it)
            if (it->C && f(it->C)) return;
    }
    template <typename F> void Percorra(const QRect& celulas, F&& f) const {
        Listas(*this, celulas, [&](const TCelula& celula) {
            for (const TEntrada& e : celula.Itens)
                if (e.C) f(e.C);
        });
    }
    int Colunas() const { return FColunas; }
    int Linhas() const { return FLinhas; }
    void Limpe();

private:
    struct TEntrada {
        qint64 Z;     // the control's stacking key when it was filed
        TControle* C; // null for a gap
    };
    struct TCelula {
        std::vector<TEntrada> Itens;
        size_t Lacunas = 0;
    };
    // Calls f with each cell in the range, row by row.
    template <typename Grade, typename F> static void Listas(Grade& grade, const QRect& celulas, F&& f) {
        for (int y = celulas.top(); y <= celulas.bottom(); ++y)
            for (int x = celulas.left(); x <= celulas.right(); ++x)
                f(grade.FCelulas[static_cast<size_t>(y * grade.FColunas + x)]);
    }

    int FColunas = 1;
    int FLinhas = 1;
    std::vector<TCelula> FCelulas = std::vector<TCelula>(1);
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
