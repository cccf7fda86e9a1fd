#include "diagram/controle.h"

#include "diagram/canvas.h"

#include <QBrush>
#include <QFont>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <unordered_set>
#include <utility>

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
    if (FDonoControle) {
        auto& possuidos = FDonoControle->FPossuidos;
        if (!possuidos) possuidos = std::make_unique<std::vector<TControle*>>();
        possuidos->push_back(this);
    }
    if (FSuperficie) FHandle = FSuperficie->Registre(this);
}

TControle::~TControle() {
    FDestruindoControle = true;
    // Owned controls go first, last created first.
    while (FPossuidos && !FPossuidos->empty()) {
        TControle* filho = FPossuidos->back();
        FPossuidos->pop_back();
        filho->FDonoControle = nullptr;
        delete filho;
    }
    if (FDonoControle && FDonoControle->FPossuidos) RemovaDe(*FDonoControle->FPossuidos, this);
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
    if (FSuperficie) {
        FSuperficie->Reindexe(this);
        FSuperficie->Invalide(FBounds);
    }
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
        if (!GradeParada()) FGrade.Retire(c, c->FCelulas);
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
    if (frente ? c->FZ == FZTopo : c->FZ == FZFundo) return;
    // The grid's cells are kept in stacking order: the control is filed again under its new key (during a
    // bulk teardown the grid still holds the dead and is rebuilt at the end).
    const bool filar = !FDestruindoTodos && !GradeParada();
    if (filar) FGrade.Retire(c, c->FCelulas);
    c->FZ = frente ? ++FZTopo : --FZFundo;
    if (filar) FGrade.Insira(c, c->FCelulas);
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
    // A bulk teardown leaves the dead in the grid (the cells' order reads their keys) and rebuilds it at the
    // end.
    if (FDestruindoTodos || GradeParada()) return;
    // Hidden controls are never hit nor painted: the grid files only the visible ones.
    const QRect celulas = c->FVisible ? FGrade.Celulas(c->FBounds) : QRect();
    if (celulas == c->FCelulas) return;
    FGrade.Retire(c, c->FCelulas);
    FGrade.Insira(c, celulas);
    c->FCelulas = celulas;
}

bool TSuperficie::GradeParada() {
    if (FGradeSuja) return true;
    if (FGradeAdiada == 0 || FGradeSempreEmDia) return false;
    FGradeSuja = true;
    return true;
}

void TSuperficie::GradeEmDia() const {
    if (FGradeSuja) RefacaGrade();
}

void TSuperficie::RetomeGrade() {
    if (FGradeAdiada == 0 || --FGradeAdiada > 0) return;
    GradeEmDia();
    if (std::exchange(FInvalidoAdiado, false)) InvalideTudo();
}

void TSuperficie::ReindexeTodos() {
    RefacaGrade();
}

void TSuperficie::RefacaGrade() const {
    FGradeSuja = false;
    FGrade.Redimensione(FLargura, FAltura);
    // In stacking order, so the cells fill by appending.
    for (TControle* c : Pilha()) {
        c->FCelulas = c->FVisible ? FGrade.Celulas(c->FBounds) : QRect();
        FGrade.Insira(c, c->FCelulas);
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
    if (FGradeAdiada > 0 && !FGradeSempreEmDia) {
        FInvalidoAdiado = true;
        return;
    }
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

void TSuperficie::ControlesEm(const QRect& area, std::vector<TParteAPintar>& partes) {
    // Collected first: painting must not change the stack, but a misbehaving paint then cannot invalidate
    // the walk. What the paint needs of each control is read while it is at hand.
    partes.clear();
    const auto junte = [&partes, &area](TControle* c) {
        const QRect& b = c->FBounds;
        const QRect parte(QPoint(std::max(b.left(), area.left()), std::max(b.top(), area.top())),
                          QPoint(std::min(b.right(), area.right()), std::min(b.bottom(), area.bottom())));
        partes.push_back(TParteAPintar{c, parte, c->Opaco()});
    };
    const QRect celulas = FGrade.Celulas(area);
    if (qint64(celulas.width()) * celulas.height() * 2 >= qint64(FGrade.Colunas()) * FGrade.Linhas()) {
        // Most of the surface: the stack, already in order, filtered, costs less than gathering and sorting.
        const std::vector<TControle*>& pilha = Pilha();
        partes.reserve(pilha.size());
        for (TControle* c : pilha) {
            if (c->FVisible && !c->FBounds.isEmpty() && c->FBounds.intersects(area)) junte(c);
        }
        return;
    }
    GradeEmDia();
    std::vector<TControle*> controles;
    if (++FMarcaAtual == 0) {
        for (TControle* c : Controles())
            c->FMarca = 0;
        FMarcaAtual = 1;
    }
    const quint32 marca = FMarcaAtual;
    FGrade.Percorra(celulas, [&](TControle* c) {
        if (c->FMarca == marca) return;
        c->FMarca = marca;
        if (c->FVisible && !c->FBounds.isEmpty() && c->FBounds.intersects(area)) controles.push_back(c);
    });
    std::sort(controles.begin(), controles.end(),
              [](const TControle* a, const TControle* b) { return a->FZ < b->FZ; });
    partes.reserve(controles.size());
    for (TControle* c : controles)
        junte(c);
}

void TSuperficie::PinteDireto(QPainter& painter, const QRect& area) {
    const bool direto = TCanvas::Direto();
    TCanvas::SetDireto(true);
    painter.fillRect(area, FCor);
    // The whole stack, not the grid: nothing of the faster paint's machinery.
    const std::vector<TControle*> pilha = Pilha();
    for (TControle* c : pilha) {
        if (!c->FVisible || c->FBounds.isEmpty() || !c->FBounds.intersects(area)) continue;
        painter.save();
        painter.setClipRect(c->FBounds.intersected(area));
        painter.translate(c->FBounds.topLeft());
        c->Paint(painter);
        painter.restore();
    }
    TCanvas::SetDireto(direto);
}

void TSuperficie::Pinte(QPainter& painter, const QRect& area) {
    // QX_CAMINHO_SIMPLES turns the fast paths off for debugging: a fault that goes away with it is theirs.
    static const bool simples = qEnvironmentVariableIsSet("QX_CAMINHO_SIMPLES");
    // Hiding is told in whole device pixels: only without scaling (device pixel ratio included), opacity
    // or a vector device.
    const QTransform t = painter.deviceTransform();
    const QPaintEngine* motor = painter.paintEngine();
    if (simples || !motor || motor->type() != QPaintEngine::Raster || t.type() > QTransform::TxTranslate ||
        t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) || painter.opacity() != 1.0) {
        PinteDireto(painter, area);
        return;
    }
    std::vector<TParteAPintar> controles;
    ControlesEm(area, controles);
    // By hand: QRect's operators are out of line, and this runs for every control of the area.
    int esquerda = INT_MAX, topo = INT_MAX, direita = INT_MIN, fundo = INT_MIN;
    for (const TParteAPintar& p : controles) {
        esquerda = std::min(esquerda, p.Parte.left());
        topo = std::min(topo, p.Parte.top());
        direita = std::max(direita, p.Parte.right());
        fundo = std::max(fundo, p.Parte.bottom());
    }
    const QRect ocupado = controles.empty() ? QRect() : QRect(QPoint(esquerda, topo), QPoint(direita, fundo));
    // One bit a pixel of what the controls occupy: a huge area falls back to the plain paint.
    if (qint64(ocupado.width()) * ocupado.height() > (qint64(1) << 28)) {
        PinteDireto(painter, area);
        return;
    }
    painter.fillRect(area, FCor);
    // From the front: each control is clipped to what the opaque controls above leave of it. A pixel they
    // cover is set by the topmost of them whatever was painted below, so the result is the plain paint's.
    std::vector<QRect> clipes(controles.size());
    FCobertura.Inicie(ocupado);
    for (size_t i = controles.size(); i-- > 0;) {
        const TParteAPintar& p = controles[i];
        clipes[i] = FCobertura.Descoberto(p.Parte);
        if (!clipes[i].isEmpty() && p.Opaco) FCobertura.Cubra(p.Parte);
    }
    // A full save and restore around each control costs more than most controls' drawing: the state a
    // paint may change (through its canvas) is set back by hand, and the caller's state restored once.
    painter.save();
    const QTransform base = painter.worldTransform();
    const QPen pen = painter.pen();
    const QBrush brush = painter.brush();
    const QFont fonte = painter.font();
    const QPainter::CompositionMode composicao = painter.compositionMode();
    const QPainter::RenderHints dicas = painter.renderHints();
    bool primeiro = true;
    QPainter* const pintorAnterior = TCanvas::PintorDaSuperficie();
    TCanvas::SetPintorDaSuperficie(&painter);
    for (size_t i = 0; i < controles.size(); ++i) {
        TControle* c = controles[i].Controle;
        if (clipes[i].isEmpty()) {
            c->PinturaDispensada();
            continue;
        }
        if (!primeiro) {
            painter.setPen(pen);
            painter.setBrush(brush);
            if (!(painter.font() == fonte)) painter.setFont(fonte);
            painter.setCompositionMode(composicao);
            if (painter.renderHints() != dicas) {
                painter.setRenderHints(~dicas, false);
                painter.setRenderHints(dicas, true);
            }
        }
        primeiro = false;
        // One transform change a control: the clip is given in the control's coordinates, the same pixels.
        const QPoint origem = c->FBounds.topLeft();
        painter.setWorldTransform(QTransform(base).translate(origem.x(), origem.y()));
        const QRect clipe = clipes[i].translated(-origem);
        painter.setClipRect(clipe);
        TCanvas::SetClipeDaSuperficie(clipe);
        c->Paint(painter);
    }
    TCanvas::SetPintorDaSuperficie(pintorAnterior);
    painter.restore();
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
    // The topmost control whose bounds and shape hold the point; only the point's grid cell can hold it,
    // and the cell keeps its controls in stacking order.
    GradeEmDia();
    TControle* achado = nullptr;
    FGrade.PercorraCelulaDoTopo(p, [&](TControle* c) {
        if (!c->FVisible || !c->FBounds.contains(p) || !c->ContemPonto(p - c->FBounds.topLeft()))
            return false;
        achado = c;
        return true;
    });
    return achado;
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
        // The click comes before the mouse-up, and only when the left button is released over the control
        // that took the press.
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

void TSuperficie::CanceleEntrada() {
    if (!EmCaptura()) return;
    FClicavel = 0;
    TEventoMouse e;
    e.Pos = FUltimaPos;
    e.Botao = Qt::LeftButton;
    e.Botoes = Qt::NoButton;
    MouseUp(e);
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
