/*
 * Holds one segment of a link as a control. The setters store start, end, thickness and
 * orientation, and those that change the geometry go through AplicaBounds, which turns them into
 * control bounds. Painting then works from the resulting size, while presses, clicks and hovering
 * are handed to the link when there is one. Setting the start can also move the end, so the order
 * of the two calls matters.
 */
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
    // Paint draws nothing while the flag is up, so lowering it has to ask for the repaint that was
    // skipped.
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
    // A negative start moves to 0 and the end shifts by the same amount, so the length holds:
    // start y -4 and end y 20 become 0 and 24.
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
    // Every stroke sets the pen it needs: a canvas of the paint's own, none kept per line.
    TCanvas canvas;
    // Strokes across the line's thickness at `pos`, from `de` to `ate` along it.
    const auto traco = [&](int pos, int de, int ate) {
        if (vertical) {
            canvas.MoveTo(pos, de);
            canvas.LineTo(pos, ate);
        } else {
            canvas.MoveTo(de, pos);
            canvas.LineTo(ate, pos);
        }
    };
    canvas.Begin(&painter);
    canvas.Pen.Style = Qt::SolidLine;
    canvas.Pen.Width = 1;
    canvas.Pen.ModoXor = false;
    // The white side strokes stop 2 pixels short of each end; at a length of 4 or less nothing
    // would remain between them.
    if (comprimento > 4) {
        canvas.Pen.Color = Qt::white;
        traco(2, 2, comprimento - 2);
        traco(4, 2, comprimento - 2);
    }
    canvas.Pen.Color = Color();
    traco(3, 0, comprimento);
    if (FisWeak) {
        if (comprimento > 4) {
            canvas.Pen.Color = Qt::white;
            traco(1, 2, comprimento - 2);
        }
        // These strokes cover the white ones at 2 and 4, so a weak line shows a band over 2 to 4
        // with white beside it at 1.
        canvas.Pen.Color = Color();
        traco(2, 0, comprimento);
        traco(4, 0, comprimento);
    }
    canvas.End();
}

void TLinha::MouseDown(const TEventoMouse& e) {
    down = e.Pos;
    IsMouseDown = true;
    if (FLigacao) FLigacao->LinhaPressionada(e);
}

void TLinha::MouseMove(const TEventoMouse& e) {
    if (!IsMouseDown || !FMovimentavel) return;
    const QPoint delta = e.Pos - down;
    if (delta.isNull()) return;
    // Taken before SetInicio, which changes FFim itself when it clamps a negative start.
    const QPoint fim = FFim + delta;
    SetInicio(FInicio + delta);
    SetFim(fim);
}

void TLinha::MouseUp(const TEventoMouse&) {
    IsMouseDown = false;
}

void TLinha::Click() {
    if (FLigacao) FLigacao->LinhaClicada();
}

void TLinha::DblClick() {
    if (FLigacao) FLigacao->AlterneOrientacao();
}

void TLinha::MouseEnter() {
    if (FLigacao) FLigacao->MouseSobreLinha(true);
}

void TLinha::MouseLeave() {
    if (FLigacao) FLigacao->MouseSobreLinha(false);
}
