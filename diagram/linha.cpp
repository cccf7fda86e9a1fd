#include "diagram/linha.h"

#include "diagram/ligacao.h"

TLinha::TLinha(TDonoDosObjetos* modelo, TLigacao* ligacao) : TOrigem(modelo), FLigacao(ligacao) {
    SetVisible(false);
    SetColor(Qt::black);
    SetCursor(Qt::PointingHandCursor);
}

TLinha::~TLinha() {
    // A line may die before its link (the surface tears every control down at once): the link forgets it.
    if (FLigacao) FLigacao->EsquecaLinha(this);
}

void TLinha::SetisWeak(bool v) {
    FisWeak = v;
    Invalidate();
}

void TLinha::SetAtualizando(bool v) {
    FAtualizando = v;
    if (!v) Invalidate();
}

void TLinha::SetOrientacao(int v) {
    FOrientacao = v;
    AplicaBounds();
}

void TLinha::SetLargura(int v) {
    FLargura = v;
    AplicaBounds();
}

void TLinha::SetInicio(const QPoint& p) {
    FInicio = p;
    if (FInicio.y() < 0) {
        FFim.setY(FFim.y() - FInicio.y());
        FInicio.setY(0);
    }
    if (FInicio.x() < 0) {
        FFim.setX(FFim.x() - FInicio.x());
        FInicio.setX(0);
    }
    AplicaBounds();
}

void TLinha::SetFim(const QPoint& p) {
    FFim = p;
    AplicaBounds();
}

void TLinha::AplicaBounds() {
    // TControle::SetBounds already leaves the bounds alone when nothing differs.
    if (FOrientacao == 0)
        SetBounds(FInicio.x(), FInicio.y(), FLargura, FFim.y() - FInicio.y());
    else
        SetBounds(FInicio.x(), FInicio.y(), FFim.x() - FInicio.x(), FLargura);
}

void TLinha::Paint(QPainter& painter) {
    if (FAtualizando) return;
    const bool vertical = FOrientacao == 0;
    const int comprimento = vertical ? Height() : Width();
    if (comprimento <= 0) return;
    // Strokes across the line's thickness at `pos`, from `de` to `ate` along it.
    const auto traco = [&](int pos, int de, int ate) {
        if (vertical) {
            FCanvas.MoveTo(pos, de);
            FCanvas.LineTo(pos, ate);
        } else {
            FCanvas.MoveTo(de, pos);
            FCanvas.LineTo(ate, pos);
        }
    };
    FCanvas.Begin(&painter);
    FCanvas.Pen.Style = Qt::SolidLine;
    FCanvas.Pen.Width = 1;
    FCanvas.Pen.ModoXor = false;
    if (comprimento > 4) {
        FCanvas.Pen.Color = Qt::white;
        traco(2, 2, comprimento - 2);
        traco(4, 2, comprimento - 2);
    }
    FCanvas.Pen.Color = Color();
    traco(3, 0, comprimento);
    if (FisWeak) {
        if (comprimento > 4) {
            FCanvas.Pen.Color = Qt::white;
            traco(1, 2, comprimento - 2);
        }
        FCanvas.Pen.Color = Color();
        traco(2, 0, comprimento);
        traco(4, 0, comprimento);
    }
    FCanvas.End();
}

void TLinha::MouseDown(const TEventoMouse& e) {
    down = e.Pos;
    IsMouseDown = true;
    if (OnMouseDown) OnMouseDown(e);
}

void TLinha::MouseMove(const TEventoMouse& e) {
    if (!IsMouseDown || !FMovimentavel) return;
    const QPoint delta = e.Pos - down;
    if (delta.isNull()) return;
    const QPoint fim = FFim + delta;
    SetInicio(FInicio + delta);
    SetFim(fim);
}

void TLinha::MouseUp(const TEventoMouse&) {
    IsMouseDown = false;
}

void TLinha::Click() {
    if (OnClique) OnClique();
}

void TLinha::DblClick() {
    if (FonNovaOrientacao) FonNovaOrientacao();
}

void TLinha::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter();
}

void TLinha::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave();
}
