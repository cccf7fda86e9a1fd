#pragma once

#include <QtGlobal>
#include <array>
#include <memory>
#include <vector>

class TControle;

// Handle → live control. Handles are handed out in increasing order and never reused, so they are looked
// up in pages of consecutive handles: a lookup is two loads, and a page goes away with its last control.
// Its plain twin is a map from handle to control: tests/test_controle.cpp (handleIndexAgreesWithAMap) checks
// that both answer alike after random insertions and removals.
class TIndiceHandles {
public:
    TControle* Valor(quint64 handle) const {
        const quint64 p = handle >> Bits;
        if (p >= FPaginas.size() || !FPaginas[p]) return nullptr;
        return FPaginas[p]->Controles[handle & Mascara];
    }
    void Insira(quint64 handle, TControle* c) {
        const quint64 p = handle >> Bits;
        if (p >= FPaginas.size()) FPaginas.resize(p + 1);
        if (!FPaginas[p]) FPaginas[p] = std::make_unique<TPagina>();
        TControle*& lugar = FPaginas[p]->Controles[handle & Mascara];
        if (!lugar) ++FPaginas[p]->Vivos;
        lugar = c;
    }
    void Remova(quint64 handle) {
        const quint64 p = handle >> Bits;
        if (p >= FPaginas.size() || !FPaginas[p]) return;
        TControle*& lugar = FPaginas[p]->Controles[handle & Mascara];
        if (!lugar) return;
        lugar = nullptr;
        if (--FPaginas[p]->Vivos == 0) FPaginas[p].reset();
    }
    void Limpe() {
        for (auto& pagina : FPaginas)
            pagina.reset();
    }
    template <typename F> void ParaCada(F&& f) const {
        for (const auto& pagina : FPaginas) {
            if (!pagina) continue;
            for (TControle* c : pagina->Controles)
                if (c) f(c);
        }
    }

private:
    static constexpr int Bits = 10;
    static constexpr quint64 Mascara = (quint64(1) << Bits) - 1;
    struct TPagina {
        std::array<TControle*, size_t(1) << Bits> Controles{};
        int Vivos = 0;
    };
    std::vector<std::unique_ptr<TPagina>> FPaginas;
};
