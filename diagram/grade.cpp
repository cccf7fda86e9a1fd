#include "diagram/grade.h"

#include <algorithm>

void TGrade::Redimensione(int largura, int altura) {
    FColunas = std::max(1, (largura + Lado - 1) / Lado);
    FLinhas = std::max(1, (altura + Lado - 1) / Lado);
    FCelulas.assign(static_cast<size_t>(FColunas * FLinhas), {});
}

QRect TGrade::Celulas(const QRect& r) const {
    if (r.isEmpty()) return QRect();
    const auto coluna = [this](int x) {
        return std::clamp(x / Lado - (x < 0 && x % Lado ? 1 : 0), 0, FColunas - 1);
    };
    const auto linha = [this](int y) {
        return std::clamp(y / Lado - (y < 0 && y % Lado ? 1 : 0), 0, FLinhas - 1);
    };
    return QRect(QPoint(coluna(r.left()), linha(r.top())), QPoint(coluna(r.right()), linha(r.bottom())));
}

void TGrade::Insira(TControle* c, const QRect& celulas) {
    if (celulas.isEmpty()) return;
    for (int y = celulas.top(); y <= celulas.bottom(); ++y)
        for (int x = celulas.left(); x <= celulas.right(); ++x)
            FCelulas[static_cast<size_t>(y * FColunas + x)].push_back(c);
}

void TGrade::Retire(TControle* c, const QRect& celulas) {
    if (celulas.isEmpty()) return;
    for (int y = celulas.top(); y <= celulas.bottom(); ++y) {
        for (int x = celulas.left(); x <= celulas.right(); ++x) {
            auto& lista = FCelulas[static_cast<size_t>(y * FColunas + x)];
            // From the back: recently placed controls move and die most.
            auto it = std::find(lista.rbegin(), lista.rend(), c);
            if (it != lista.rend()) {
                *it = lista.back();
                lista.pop_back();
            }
        }
    }
}

const std::vector<TControle*>& TGrade::Celula(const QPoint& p) const {
    const QRect r = Celulas(QRect(p, QSize(1, 1)));
    return FCelulas[static_cast<size_t>(r.top() * FColunas + r.left())];
}

void TGrade::Limpe() {
    for (auto& lista : FCelulas)
        lista.clear();
}
