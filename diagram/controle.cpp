#include "diagram/controle.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <unordered_set>

namespace {
// From the back: the controls created last are the likeliest to go first.
template <typename T> void RemovaDe(std::vector<T*>& lista, T* item) {
    auto it = std::find(lista.rbegin(), lista.rend(), item);
    if (it != lista.rend()) lista.erase(std::next(it).base());
}
constexpr int DistanciaDuploClique = 4;
constexpr int RodadasDeLayout = 8;
} // namespace

// ---------------------------------------------------------------------------------------------- TControle

TControle::TControle(TSuperficie* superficie, TControle* dono)
    : FSuperficie(superficie), FDonoControle(dono) {
    if (FDonoControle) FDonoControle->FPossuidos.push_back(this);
    if (FSuperficie) FHandle = FSuperficie->Registre(this);
}

TControle::~TControle() {
    FDestruindoControle = true;
    // Owned controls go first, last created first.
    while (!FPossuidos.empty()) {
        TControle* filho = FPossuidos.back();
        FPossuidos.pop_back();
        filho->FDonoControle = nullptr;
        delete filho;
    }
    if (FDonoControle) RemovaDe(FDonoControle->FPossuidos, this);
    if (FSuperficie) {
        if (FVisible) FSuperficie->Invalide(FBounds);
        FSuperficie->Remova(this);
    }
}

void TControle::SetBounds(int left, int top, int width, int height) {
    const QRect novo(left, top, width, height);
    if (novo == FBounds) return;
    if (FVisible && FSuperficie) FSuperficie->Invalide(FBounds);
    FBounds = novo;
    if (FSuperficie) {
        FSuperficie->Reindexe(this);
        if (FVisible) FSuperficie->Invalide(FBounds);
    }
}

void TControle::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    if (FSuperficie) FSuperficie->Invalide(FBounds);
}

void TControle::SetColor(const QColor& c) {
    if (c == FColor) return;
    FColor = c;
    Invalidate();
}

void TControle::Invalidate() {
    if (FVisible && FSuperficie) FSuperficie->Invalide(FBounds);
}

void TControle::BringToFront() {
    if (FSuperficie) FSuperficie->Eleve(this, true);
}

void TControle::SendToBack() {
    if (FSuperficie) FSuperficie->Eleve(this, false);
}

void TControle::SolicitarLayout() {
    if (FLayoutPendente || !FSuperficie || FDestruindoControle) return;
    FLayoutPendente = true;
    FSuperficie->FLayouts.push_back(FHandle);
}

// -------------------------------------------------------------------------------------------- TSuperficie

TSuperficie::TSuperficie() {
    FGrade.Redimensione(FLargura, FAltura);
}

TSuperficie::~TSuperficie() {
    DestruaControles();
}

void TSuperficie::DestruaControles() {
    DestruaControlesExceto({});
}

void TSuperficie::DestruaControlesExceto(const std::vector<TControle*>& mantidos) {
    FDestruindoTodos = true;
    // Bulk teardown: only the handle index tracks who is still alive; controls owned by another control die
    // with their owner, so only the top-level ones are deleted here, last created first.
    const std::unordered_set<TControle*> manter(mantidos.begin(), mantidos.end());
    std::vector<std::pair<TControle*, quint64>> todos;
    todos.reserve(Controles().size());
    for (TControle* c : Controles())
        todos.emplace_back(c, c->FHandle);
    for (auto it = todos.rbegin(); it != todos.rend(); ++it) {
        if (!Vivo(it->second)) continue;
        TControle* c = it->first;
        if (c->FDonoControle || manter.count(c)) continue;
        delete c;
    }
    if (manter.empty()) {
        FControles.clear();
        FControlesMortos = 0;
        FPilha.clear();
        FPorHandle.Limpe();
        FAvisos.clear();
        FLayouts.clear();
    } else {
        // The kept controls (and the ones they own) are exactly those still in the handle index.
        std::unordered_set<TControle*> vivos;
        FPorHandle.ParaCada([&vivos](TControle* c) { vivos.insert(c); });
        const auto morto = [&vivos](TControle* c) { return !vivos.count(c); };
        FControles.erase(std::remove_if(FControles.begin(), FControles.end(), morto), FControles.end());
        for (size_t i = 0; i < FControles.size(); ++i)
            FControles[i]->FIndice = i;
        FPilha.erase(std::remove_if(FPilha.begin(), FPilha.end(), morto), FPilha.end());
        std::erase_if(FAvisos, [this](const TAviso& a) { return a.Alvo != 0 && !Vivo(a.Alvo); });
        std::erase_if(FLayouts, [this](quint64 h) { return !Vivo(h); });
    }
    ReindexeTodos();
    FCapturado = FSobMouse = FClicavel = 0;
    FSuperficieCapturou = false;
    FDestruindoTodos = false;
    if (!manter.empty()) InvalideTudo();
}

quint64 TSuperficie::Registre(TControle* c) {
    const quint64 handle = ++FProximoHandle;
    c->FZ = ++FZTopo;
    c->FIndice = FControles.size();
    FControles.push_back(c);
    if (!FPilhaSuja) FPilha.push_back(c);
    FPorHandle.Insira(handle, c);
    return handle;
}

void TSuperficie::Remova(TControle* c) {
    FPorHandle.Remova(c->FHandle);
    if (!FDestruindoTodos) {
        FGrade.Retire(c, c->FCelulas);
        c->FCelulas = QRect();
        if (c->FIndice < FControles.size() && FControles[c->FIndice] == c) {
            FControles[c->FIndice] = nullptr;
            ++FControlesMortos;
        }
        FPilhaSuja = true;
    }
    if (FCapturado == c->FHandle) FCapturado = 0;
    if (FSobMouse == c->FHandle) FSobMouse = 0;
    if (FClicavel == c->FHandle) FClicavel = 0;
    ControleRemovido(c);
}

TControle* TSuperficie::PorHandle(quint64 handle) const {
    if (handle == 0) return nullptr;
    return FPorHandle.Valor(handle);
}

void TSuperficie::Eleve(TControle* c, bool frente) {
    if (PorHandle(c->FHandle) != c) return;
    if (frente) {
        if (c->FZ == FZTopo) return;
        c->FZ = ++FZTopo;
    } else {
        if (c->FZ == FZFundo) return;
        c->FZ = --FZFundo;
    }
    FPilhaSuja = true;
    c->Invalidate();
}

const std::vector<TControle*>& TSuperficie::Controles() const {
    if (FControlesMortos > 0) {
        size_t vivos = 0;
        for (TControle* c : FControles) {
            if (!c) continue;
            c->FIndice = vivos;
            FControles[vivos++] = c;
        }
        FControles.resize(vivos);
        FControlesMortos = 0;
    }
    return FControles;
}

const std::vector<TControle*>& TSuperficie::Pilha() const {
    if (FPilhaSuja) {
        FPilha = Controles();
        std::sort(FPilha.begin(), FPilha.end(),
                  [](const TControle* a, const TControle* b) { return a->FZ < b->FZ; });
        FPilhaSuja = false;
    }
    return FPilha;
}

void TSuperficie::Reindexe(TControle* c) {
    const QRect celulas = FGrade.Celulas(c->FBounds);
    if (celulas == c->FCelulas) return;
    FGrade.Retire(c, c->FCelulas);
    FGrade.Insira(c, celulas);
    c->FCelulas = celulas;
}

void TSuperficie::ReindexeTodos() {
    FGrade.Redimensione(FLargura, FAltura);
    for (TControle* c : Controles()) {
        c->FCelulas = QRect();
        Reindexe(c);
    }
}

void TSuperficie::SetTamanho(int largura, int altura) {
    FLargura = largura;
    FAltura = altura;
    ReindexeTodos();
    InvalideTudo();
}

void TSuperficie::SetColor(const QColor& c) {
    FCor = c;
    InvalideTudo();
}

void TSuperficie::Invalide(const QRect& r) {
    if (r.isEmpty() || FDestruindoTodos) return;
    FInvalido += r;
    // Keep the region cheap on big batches: past a few dozen rectangles one bounding box will do.
    if (FInvalido.rectCount() > 64) FInvalido = QRegion(FInvalido.boundingRect());
    if (OnInvalidado) OnInvalidado();
}

void TSuperficie::PrepareLayout() {
    for (int rodada = 0; rodada < RodadasDeLayout && !FLayouts.empty(); ++rodada) {
        std::vector<quint64> pendentes;
        pendentes.swap(FLayouts);
        for (quint64 handle : pendentes) {
            TControle* c = PorHandle(handle);
            if (!c) continue;
            c->FLayoutPendente = false;
            c->Layout();
        }
    }
}

void TSuperficie::Pinte(QPainter& painter, const QRect& area) {
    painter.fillRect(area, FCor);
    // The controls meeting the area, from the grid, in stacking order. Collected first: painting must not
    // change the stack, but a misbehaving paint then cannot invalidate the walk.
    std::vector<TControle*> pintar;
    if (++FMarcaAtual == 0) {
        for (TControle* c : Controles())
            c->FMarca = 0;
        FMarcaAtual = 1;
    }
    const quint32 marca = FMarcaAtual;
    FGrade.Percorra(FGrade.Celulas(area), [&](TControle* c) {
        if (c->FMarca == marca) return;
        c->FMarca = marca;
        if (c->FVisible && !c->FBounds.isEmpty() && c->FBounds.intersects(area)) pintar.push_back(c);
    });
    std::sort(pintar.begin(), pintar.end(),
              [](const TControle* a, const TControle* b) { return a->FZ < b->FZ; });
    for (TControle* c : pintar) {
        painter.save();
        painter.setClipRect(c->FBounds.intersected(area));
        painter.translate(c->FBounds.topLeft());
        c->Paint(painter);
        painter.restore();
    }
}

void TSuperficie::Poste(unsigned msg, TControle* alvo, qint64 param, const std::array<int, 4>& dados) {
    if (FDestruindoTodos) return;
    FAvisos.push_back(TAviso{msg, alvo ? alvo->FHandle : 0, param, dados});
    if (OnAvisoPostado) OnAvisoPostado();
}

void TSuperficie::Envie(unsigned msg, TControle* alvo, qint64 param, const std::array<int, 4>& dados) {
    if (FDestruindoTodos) return;
    TrateAviso(TAviso{msg, alvo ? alvo->FHandle : 0, param, dados});
}

void TSuperficie::ProcesseAvisos() {
    if (FProcessando) return;
    FProcessando = true;
    while (!FAvisos.empty()) {
        const TAviso aviso = FAvisos.front();
        FAvisos.pop_front();
        if (aviso.Alvo != 0 && !Vivo(aviso.Alvo)) continue;
        TrateAviso(aviso);
    }
    PrepareLayout();
    FProcessando = false;
}

TControle* TSuperficie::ControleEm(const QPoint& p) const {
    // The topmost control whose bounds and shape hold the point; only the point's grid cell can hold it.
    std::vector<TControle*> candidatos;
    for (TControle* c : FGrade.Celula(p)) {
        if (c->FVisible && c->FBounds.contains(p)) candidatos.push_back(c);
    }
    std::sort(candidatos.begin(), candidatos.end(),
              [](const TControle* a, const TControle* b) { return a->FZ > b->FZ; });
    for (TControle* c : candidatos) {
        if (c->ContemPonto(p - c->FBounds.topLeft())) return c;
    }
    return nullptr;
}

Qt::CursorShape TSuperficie::CursorAtual() const {
    if (TControle* c = Capturado()) return c->FCursor;
    if (FSuperficieCapturou) return FCursor;
    if (TControle* c = SobMouse()) return c->FCursor;
    return FCursor;
}

int TSuperficie::CursorNumeroAtual() const {
    if (TControle* c = Capturado()) return c->FCursorNumero;
    if (FSuperficieCapturou) return FCursorNumero;
    if (TControle* c = SobMouse()) return c->FCursorNumero;
    return FCursorNumero;
}

void TSuperficie::AtualizeSobMouse(const QPoint& p) {
    TControle* sob = ControleEm(p);
    const quint64 novo = sob ? sob->FHandle : 0;
    if (novo == FSobMouse) return;
    TControle* antigo = SobMouse();
    FSobMouse = novo;
    if (antigo) antigo->MouseLeave();
    if (TControle* atual = PorHandle(novo)) atual->MouseEnter();
}

namespace {
TEventoMouse Local(TEventoMouse e, const TControle* c) {
    e.Pos -= c->BoundsRect().topLeft();
    return e;
}
} // namespace

void TSuperficie::MouseDown(TEventoMouse e) {
    ProcesseAvisos();
    FUltimaPos = e.Pos;
    TControle* alvo = Capturado();
    if (!alvo && !FSuperficieCapturou) {
        AtualizeSobMouse(e.Pos);
        alvo = ControleEm(e.Pos);
    }
    const quint64 handle = alvo ? alvo->FHandle : 0;

    // A second left press soon after the first, close to it and on the same target, is a double click.
    const bool duplo = e.Botao == Qt::LeftButton && e.Tempo >= 0 && FUltimoTempo >= 0 && !FUltimoFoiDuplo &&
                       handle == FUltimoPressionado && e.Tempo - FUltimoTempo <= IntervaloDuploClique &&
                       std::abs(e.Pos.x() - FUltimaPressao.x()) <= DistanciaDuploClique &&
                       std::abs(e.Pos.y() - FUltimaPressao.y()) <= DistanciaDuploClique;
    if (e.Botao == Qt::LeftButton) {
        FUltimoTempo = e.Tempo;
        FUltimaPressao = e.Pos;
        FUltimoPressionado = handle;
        FUltimoFoiDuplo = duplo;
    }
    e.Duplo = duplo;

    if (!alvo) {
        FSuperficieCapturou = true;
        MouseDownVazio(e);
        return;
    }
    FCapturado = handle;
    if (e.Botao == Qt::LeftButton) FClicavel = duplo ? 0 : handle;
    if (duplo) {
        alvo->DblClick();
        alvo = PorHandle(handle);
        if (!alvo) return;
    }
    alvo->MouseDown(Local(e, alvo));
}

void TSuperficie::MouseMove(TEventoMouse e) {
    ProcesseAvisos();
    FUltimaPos = e.Pos;
    if (TControle* c = Capturado()) {
        c->MouseMove(Local(e, c));
        return;
    }
    if (FSuperficieCapturou) {
        MouseMoveVazio(e);
        return;
    }
    AtualizeSobMouse(e.Pos);
    if (TControle* c = SobMouse())
        c->MouseMove(Local(e, c));
    else
        MouseMoveVazio(e);
}

void TSuperficie::MouseUp(TEventoMouse e) {
    ProcesseAvisos();
    FUltimaPos = e.Pos;
    TControle* alvo = Capturado();
    const bool superficie = FSuperficieCapturou && !alvo;
    if (e.Botoes == Qt::NoButton) {
        FCapturado = 0;
        FSuperficieCapturou = false;
    }
    if (superficie || !alvo) {
        MouseUpVazio(e);
    } else {
        const quint64 handle = alvo->FHandle;
        // As the classic toolkit does: the click comes before the mouse-up, and only when the left button
        // is released over the control that took the press.
        if (e.Botao == Qt::LeftButton && FClicavel == handle) {
            FClicavel = 0;
            if (alvo->ClientRect().contains(e.Pos - alvo->BoundsRect().topLeft())) {
                alvo->Click();
                alvo = PorHandle(handle);
            }
        }
        if (alvo) alvo->MouseUp(Local(e, alvo));
    }
    if (e.Botoes == Qt::NoButton) AtualizeSobMouse(e.Pos);
}

void TSuperficie::MouseSaiu() {
    if (FCapturado || FSuperficieCapturou) return;
    TControle* antigo = SobMouse();
    FSobMouse = 0;
    if (antigo) antigo->MouseLeave();
}

void TSuperficie::KeyDown(TEventoTecla& e) {
    ProcesseAvisos();
    TecleSuperficie(e);
}
