// The model's keyboard: arrow keys move or resize the selection, Delete deletes it, Tab walks the objects by
// identifier (from the first one when nothing is selected).

#include "diagram/base.h"
#include "diagram/relacao.h"
#include "model/mer.h"

namespace {

// Objects Tab may stop at: visible ones that are not parts of another object.
bool ParadaDeTab(const TBase* objeto) {
    return objeto && objeto->Visible() && !dynamic_cast<const TChildRelacao*>(objeto) &&
           objeto->ClassName() != QLatin1String("TBarraDeAtributos");
}

} // namespace

void TModelo::TecleSuperficie(TEventoTecla& e) {
    ProcessKey(e.Tecla, e.Modificadores);
}

void TModelo::ProcessKey(int& Key, Qt::KeyboardModifiers Shift) {
    // With nothing selected only Tab does something: it starts the walk.
    if (!FSelecionado && Key != qx::VK_TAB) return;
    const bool redimensiona = Shift & (Qt::ShiftModifier | Qt::ControlModifier);
    switch (Key) {
    case qx::VK_LEFT:
    case qx::VK_UP:
    case qx::VK_RIGHT:
    case qx::VK_DOWN: {
        TBase* primario = FSelecionado;
        int l = primario->Left();
        int t = primario->Top();
        int w = primario->Width();
        int h = primario->Height();
        const int sinal = Key == qx::VK_LEFT || Key == qx::VK_UP ? -1 : 1;
        if (Key == qx::VK_LEFT || Key == qx::VK_RIGHT) {
            l += 2 * sinal;
            if (redimensiona) w -= 2 * sinal;
        } else {
            t += 2 * sinal;
            if (redimensiona) h -= 2 * sinal;
        }
        Key = 0;
        // The handles never make an object smaller than 10 pixels either way: neither does the keyboard.
        if ((w < 10 && w < primario->Width()) || (h < 10 && h < primario->Height())) return;
        const bool multSelecao = !FMultSelecao.isEmpty();
        if (multSelecao)
            EveryHideShowSelection(nullptr, false);
        else
            primario->SetSelecionado(false);
        const quint64 eu = primario->Handle();
        primario->SetBounds(l, t, w, h);
        if (!Vivo(eu)) return;
        primario->Reenquadre();
        // The rest of the selection follows through the move notice; its handles come back where it went.
        ProcesseAvisos();
        if (!Vivo(eu)) return;
        for (TBase* membro : std::as_const(FMultSelecao))
            membro->SetSelecionado(true);
        SetSelecionado(primario);
        break;
    }
    case qx::VK_DELETE:
        DeleteSelection();
        Key = 0;
        break;
    case qx::VK_TAB: {
        if (!FMultSelecao.isEmpty()) return;
        const int passo = Shift & Qt::ShiftModifier ? -1 : 1;
        // From the selection; from nothing, the first object (Shift+Tab: the last).
        int id = FSelecionado ? FSelecionado->OID() : passo > 0 ? -1 : FIDs + 1;
        // One full turn at most: when nothing else qualifies the primary comes round again (or nothing).
        for (int volta = 0; volta <= FIDs; ++volta) {
            id += passo;
            if (id > FIDs) id = 0;
            if (id < 0) id = FIDs;
            TBase* objeto = FindByID(id);
            if (ParadaDeTab(objeto)) {
                SetSelecionado(objeto);
                break;
            }
        }
        Key = 0;
        break;
    }
    default:
        break;
    }
}
