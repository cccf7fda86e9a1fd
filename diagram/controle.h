#pragma once

#include "diagram/grade.h"
#include "diagram/handles.h"
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <Qt>
#include <QtGlobal>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;
class TSuperficie;

// Virtual-key numbers the keyboard handling works with (the shell maps Qt's keys onto them).
namespace qx {
constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_ESCAPE = 27;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_DELETE = 46;
} // namespace qx

// One mouse event as the surface hands it to a control: the position is in the receiver's coordinates.
struct TEventoMouse {
    QPoint Pos;
    Qt::MouseButton Botao = Qt::NoButton;   // button pressed or released; none for moves
    Qt::MouseButtons Botoes = Qt::NoButton; // buttons held after the event
    Qt::KeyboardModifiers Modificadores = Qt::NoModifier;
    qint64 Tempo = -1;  // milliseconds; a press without a time is never the second of a double click
    bool Duplo = false; // set by the surface on the second press of a double click

    bool Shift() const { return Modificadores & Qt::ShiftModifier; }
    bool Ctrl() const { return Modificadores & Qt::ControlModifier; }
    bool Alt() const { return Modificadores & Qt::AltModifier; }
};

// One key press; a handler that uses the key sets `Tecla` to 0.
struct TEventoTecla {
    int Tecla = 0;
    Qt::KeyboardModifiers Modificadores = Qt::NoModifier;

    bool Shift() const { return Modificadores & Qt::ShiftModifier; }
    bool Ctrl() const { return Modificadores & Qt::ControlModifier; }
};

// A deferred or immediate notice to the surface's owner. `Alvo` is the handle of the control it is about
// (0 for none): handles are never reused, so a notice about a control destroyed meanwhile is dropped.
struct TAviso {
    unsigned Msg = 0;
    quint64 Alvo = 0;
    qint64 Param = 0;
    std::array<int, 4> Dados{}; // data the notice carries with it (a move's four deltas)
};

// A lightweight control drawn on a TSuperficie: bounds in surface coordinates, visibility, stacking,
// cursor, deferred repaint and mouse handlers. Controls own the controls created with them as owner.
class TControle {
public:
    explicit TControle(TSuperficie* superficie, TControle* dono = nullptr);
    virtual ~TControle();
    TControle(const TControle&) = delete;
    TControle& operator=(const TControle&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TControle"); }

    TSuperficie* Superficie() const { return FSuperficie; }
    TControle* DonoControle() const { return FDonoControle; }
    quint64 Handle() const { return FHandle; }
    bool Destruido() const { return FDestruindoControle; }

    int Left() const { return FBounds.left(); }
    int Top() const { return FBounds.top(); }
    int Width() const { return FBounds.width(); }
    int Height() const { return FBounds.height(); }
    QRect BoundsRect() const { return FBounds; }
    QRect ClientRect() const { return QRect(0, 0, FBounds.width(), FBounds.height()); }
    virtual void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
    void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
    void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
    void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    Qt::CursorShape Cursor() const { return FCursor; }
    // `numero` > 0 names one of the program's own cursors, which the shell shows instead of the shape.
    void SetCursor(Qt::CursorShape c, int numero = 0) {
        FCursor = c;
        FCursorNumero = numero;
    }
    int CursorNumero() const { return FCursorNumero; }
    QColor Color() const { return FColor; }
    void SetColor(const QColor& c);

    // Deferred repaint: only marks the control's area invalid.
    void Invalidate();
    void BringToFront();
    void SendToBack();

    // Paints in control coordinates; the painter is clipped to the control's bounds.
    virtual void Paint(QPainter&) {}
    // Whether a point (control coordinates) inside the bounds belongs to the control.
    virtual bool ContemPonto(const QPoint&) const { return true; }
    // Whether Paint sets every pixel of the bounds to an opaque colour, whatever was below: such a control
    // hides what it covers, and a paint skips the controls it hides wholly.
    virtual bool Opaco() const { return false; }
    // Called, in stacking order, instead of Paint for a control that opaque controls above hide wholly:
    // whatever Paint does besides drawing happens here too.
    virtual void PinturaDispensada() {}

    virtual void MouseDown(const TEventoMouse&) {}
    virtual void MouseMove(const TEventoMouse&) {}
    virtual void MouseUp(const TEventoMouse&) {}
    virtual void Click() {}
    virtual void DblClick() {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

    // Fits the control to its content (an automatic-size text, say); nothing by default.
    virtual void AdjustSize() {}
    // Work deferred to the layout pass (see SolicitarLayout).
    virtual void Layout() {}
    // Asks for Layout() in the next layout pass, which runs before painting, before input and after the
    // pending notices, so geometry never depends on whether a paint happened.
    void SolicitarLayout();

private:
    friend class TSuperficie;
    friend class TGrade;
    // Ordered so that no padding is left between members: there is one of these per control.
    TSuperficie* FSuperficie;
    TControle* FDonoControle;
    std::unique_ptr<std::vector<TControle*>> FPossuidos; // made for the first control this one owns
    quint64 FHandle = 0;
    qint64 FZ = 0;      // stacking key: higher is nearer the front
    size_t FIndice = 0; // position in the surface's list of controls
    QRect FBounds;
    QRect FCelulas; // grid cells the control is filed under
    QColor FColor = Qt::white;
    mutable quint32 FMarca = 0; // visit stamp of the surface's grid walks
    Qt::CursorShape FCursor = Qt::ArrowCursor;
    int FCursorNumero = 0;
    bool FVisible = true;
    bool FDestruindoControle = false;
    bool FLayoutPendente = false;
};

// The drawing surface: keeps its controls in creation order and in stacking order, the invalid region, the
// queue of posted notices, the deferred layout requests and the mouse dispatch (hit test, capture, click,
// double click, hover), so every interaction runs without a window.
class TSuperficie {
public:
    TSuperficie();
    virtual ~TSuperficie();
    TSuperficie(const TSuperficie&) = delete;
    TSuperficie& operator=(const TSuperficie&) = delete;

    int Width() const { return FLargura; }
    int Height() const { return FAltura; }
    void SetTamanho(int largura, int altura);
    QColor Color() const { return FCor; }
    void SetColor(const QColor& c);
    Qt::CursorShape Cursor() const { return FCursor; }
    void SetCursor(Qt::CursorShape c, int numero = 0) {
        FCursor = c;
        FCursorNumero = numero;
    }
    int CursorNumero() const { return FCursorNumero; }

    // Every live control, in creation order.
    // In creation order.
    const std::vector<TControle*>& Controles() const;
    // Every live control, in stacking order (back to front).
    const std::vector<TControle*>& Pilha() const;
    TControle* PorHandle(quint64 handle) const;
    bool Vivo(quint64 handle) const { return PorHandle(handle) != nullptr; }

    // Invalid region (surface coordinates), cleared by whoever paints.
    void Invalide(const QRect& r);
    void InvalideTudo() { Invalide(QRect(0, 0, FLargura, FAltura)); }
    QRegion RegiaoInvalida() const { return FInvalido; }
    void LimpeRegiaoInvalida() { FInvalido = QRegion(); }

    // Runs the pending layout requests (repeating while layouts request more, a bounded number of times).
    void PrepareLayout();
    // Paints the background and every visible control meeting `area`, in stacking order. On a raster
    // device without scaling it leaves out what opaque controls hide: the pixels are those of PinteDireto,
    // its plain twin, as tests/test_pintura.cpp (…PaintsAsThePlainPaint) and tests/test_controle.cpp
    // (opaqueControlsHideWhatTheyCoverWholly) check. With QX_CAMINHO_SIMPLES set in the environment it always
    // paints the plain way.
    void Pinte(QPainter& painter, const QRect& area);
    // The plain paint: the background, then every visible control meeting `area`, back to front, each
    // clipped to its bounds, with canvases drawing the plain way (TCanvas::SetDireto).
    void PinteDireto(QPainter& painter, const QRect& area);

    // Notices: posted ones are handled later in FIFO order, sent ones at once.
    void Poste(unsigned msg, TControle* alvo, qint64 param = 0, const std::array<int, 4>& dados = {});
    void Envie(unsigned msg, TControle* alvo, qint64 param = 0, const std::array<int, 4>& dados = {});
    // Handles the pending notices, then the pending layout requests.
    void ProcesseAvisos();
    bool TemAvisos() const { return !FAvisos.empty(); }

    // Input, with positions in surface coordinates. Each first handles the pending notices.
    void MouseDown(TEventoMouse e);
    void MouseMove(TEventoMouse e);
    void MouseUp(TEventoMouse e);
    void MouseSaiu();
    void KeyDown(TEventoTecla& e);
    // Whether a press is still waiting for its release (a control or the empty area holds the mouse).
    bool EmCaptura() const { return FCapturado != 0 || FSuperficieCapturou; }
    // The release of the pending press will never come (a modal box took the mouse): the capture ends as
    // if the button had been released at the last position, without a click.
    void CanceleEntrada();

    TControle* ControleEm(const QPoint& p) const;

    // While held (a model being read or restored creates, moves and raises thousands of controls), the
    // controls are not filed in the grid one by one and nothing is invalidated: the grid is built once, in
    // stacking order, when the last hold ends (or before a hit test or a paint needs it), and the whole
    // surface becomes invalid. Holds nest.
    void AdieGrade() { ++FGradeAdiada; }
    void RetomeGrade();
    bool GradeAdiada() const { return FGradeAdiada > 0; }
    // Whether the grid is filed control by control even while held: the plain way, the reference the
    // deferred filing is checked against (tests/test_rapidos.cpp).
    static void SetGradeSempreEmDia(bool v) { FGradeSempreEmDia = v; }
    TControle* Capturado() const { return PorHandle(FCapturado); }
    TControle* SobMouse() const { return PorHandle(FSobMouse); }
    // Cursor to show at the last mouse position, and the number of the program's own cursor that stands in
    // for it there (0 when the shape itself is shown).
    Qt::CursorShape CursorAtual() const;
    int CursorNumeroAtual() const;
    int IntervaloDuploClique = 500;

    // Shell hooks: something became invalid; a notice was posted (schedule ProcesseAvisos).
    std::function<void()> OnInvalidado;
    std::function<void()> OnAvisoPostado;

protected:
    virtual void TrateAviso(const TAviso&) {}
    // Mouse and keys on the empty area (no control under the mouse, or the surface holds the capture).
    virtual void MouseDownVazio(const TEventoMouse&) {}
    virtual void MouseMoveVazio(const TEventoMouse&) {}
    virtual void MouseUpVazio(const TEventoMouse&) {}
    virtual void TecleSuperficie(TEventoTecla&) {}
    // Called while a control is being destroyed (its own destructors have run): drop every reference to it.
    virtual void ControleRemovido(TControle*) {}
    // Destroys every control (reverse creation order); derived surfaces call it while still whole.
    void DestruaControles();
    // The same, keeping the given top-level controls (and what they own).
    void DestruaControlesExceto(const std::vector<TControle*>& mantidos);
    bool DestruindoControles() const { return FDestruindoTodos; }

private:
    friend class TControle;
    quint64 Registre(TControle* c);
    void Remova(TControle* c);
    void Eleve(TControle* c, bool frente);
    void Reindexe(TControle* c);
    void ReindexeTodos();
    void AtualizeSobMouse(const QPoint& p);
    // A visible control meeting a painted area: the part of its bounds inside the area, and whether it is
    // opaque.
    struct TParteAPintar {
        TControle* Controle;
        QRect Parte;
        bool Opaco;
    };
    // The visible controls meeting `area`, in stacking order.
    void ControlesEm(const QRect& area, std::vector<TParteAPintar>& partes);

    int FLargura = 4000;
    int FAltura = 2000;
    QColor FCor = Qt::white;
    Qt::CursorShape FCursor = Qt::ArrowCursor;
    int FCursorNumero = 0;
    // A removed control leaves a null here until the next Controles() closes the gaps.
    mutable std::vector<TControle*> FControles;
    mutable size_t FControlesMortos = 0;
    // Rebuilt from the stacking keys when a control changed place in the stack.
    mutable std::vector<TControle*> FPilha;
    mutable bool FPilhaSuja = false;
    qint64 FZTopo = 0;
    qint64 FZFundo = 0;
    // Built again when needed after it became stale under a hold.
    mutable TGrade FGrade;
    mutable bool FGradeSuja = false;
    int FGradeAdiada = 0;
    bool FInvalidoAdiado = false;
    static inline bool FGradeSempreEmDia = false;
    // The grid is stale (or held): what would refile a control only marks it.
    bool GradeParada();
    void GradeEmDia() const;
    void RefacaGrade() const;
    TCobertura FCobertura;
    mutable quint32 FMarcaAtual = 0;
    TIndiceHandles FPorHandle;
    quint64 FProximoHandle = 0;
    QRegion FInvalido;
    std::deque<TAviso> FAvisos;
    std::vector<quint64> FLayouts;
    bool FProcessando = false;
    bool FDestruindoTodos = false;

    // Mouse state.
    quint64 FCapturado = 0;
    bool FSuperficieCapturou = false;
    quint64 FSobMouse = 0;
    quint64 FClicavel = 0; // pressed with the left button and not yet released
    QPoint FUltimaPos;
    quint64 FUltimoPressionado = 0;
    qint64 FUltimoTempo = -1;
    QPoint FUltimaPressao;
    bool FUltimoFoiDuplo = false;
};

// Holds a surface's grid for a scope (TSuperficie::AdieGrade).
class TGradeAdiada {
public:
    explicit TGradeAdiada(TSuperficie& superficie) : FSuperficie(superficie) { FSuperficie.AdieGrade(); }
    ~TGradeAdiada() { FSuperficie.RetomeGrade(); }
    TGradeAdiada(const TGradeAdiada&) = delete;
    TGradeAdiada& operator=(const TGradeAdiada&) = delete;

private:
    TSuperficie& FSuperficie;
};
