/*
 * Implements the helper controls laid over the drawing: resize handles, the rubber band and the
 * text balloon. A handle places itself at a corner of its owner and looks up its two neighbours;
 * dragging it moves those neighbours along and then lets the owner fit itself to the handles. The
 * balloon recomputes its place whenever its text, reference or arrow side changes, and its
 * painting relies on the same margins that the placement used.
 */
#include "diagram/origem.h"

#include "diagram/base.h"
#include "diagram/dono.h"
#include "shell/uAux.h"

#include <QPainter>
#include <QPolygon>
#include <QStringList>

namespace {
// Right and bottom edges of a rectangle: left + width and top + height, one past the last pixel.
int Direita(const QRect& r) {
    return r.x() + r.width();
}
int Base(const QRect& r) {
    return r.y() + r.height();
}
} // namespace

// ------------------------------------------------------------------------------------------------ TOrigem

TOrigem::TOrigem(TDonoDosObjetos* modelo)
    : TControle(modelo, nullptr), FDonoObjetos(modelo), FModelo(modelo ? modelo->Modelo() : nullptr) {}

// The owner is dereferenced at once, so it must not be null, unlike the model in the other
// constructor.
TOrigem::TOrigem(TBase* dono)
    : TControle(dono->DonoDosObjetos(), dono), FDonoObjetos(dono->DonoDosObjetos()), FModelo(dono->Modelo()) {
}

// ------------------------------------------------------------------------------------------------- TPonto

TPonto::TPonto(TBase* dono) : TOrigem(dono), FDono(dono) {
    // Hidden first: a handle is made hidden, and placing and colouring a hidden control repaints nothing
    // (its owner, just sized over the same corner, already asked for that area).
    SetVisible(false);
    SetBounds(0, 0, 6, 6);
    SetColor(Qt::black);
    SetCursor(Qt::PointingHandCursor);
}

void TPonto::SetBoundsSeMudou(int left, int top) {
    if (left != Left() || top != Top() || Width() != 6 || Height() != 6) SetBounds(left, top, 6, 6);
}

// Corners run clockwise from 1 at the top left. EmLinha is the handle sharing this one's top,
// EmColuna the one sharing its left. Right and bottom corners are pulled in by FRecuo: an owner at
// 100, 80 wide, puts handle 2 at 100 + 80 - 6 - 3 = 171. Position 0 leaves place and neighbours as
// they are.
void TPonto::SetPosicao(int v) {
    FPosicao = v;
    if (!FDono) return;
    const int l = FDono->Left();
    const int t = FDono->Top();
    const int w = FDono->Width();
    const int h = FDono->Height();
    const int r = FRecuo;
    switch (v) {
    case 1:
        SetBoundsSeMudou(l, t);
        EmLinha = FDono->Ponto(2);
        EmColuna = FDono->Ponto(4);
        SetCursor(Qt::SizeFDiagCursor);
        break;
    case 2:
        SetBoundsSeMudou(l + w - 6 - r, t);
        EmLinha = FDono->Ponto(1);
        EmColuna = FDono->Ponto(3);
        SetCursor(Qt::SizeBDiagCursor);
        break;
    case 3:
        SetBoundsSeMudou(l + w - 6 - r, t + h - 6 - r);
        EmLinha = FDono->Ponto(4);
        EmColuna = FDono->Ponto(2);
        SetCursor(Qt::SizeFDiagCursor);
        break;
    case 4:
        SetBoundsSeMudou(l, t + h - 6 - r);
        EmLinha = FDono->Ponto(3);
        EmColuna = FDono->Ponto(1);
        SetCursor(Qt::SizeBDiagCursor);
        break;
    default:
        break;
    }
}

void TPonto::Paint(QPainter& painter) {
    if (!FDono || FPosicao == 0 || FDono->Atualizando()) return;
    painter.fillRect(ClientRect(), Color());
}

void TPonto::MouseDown(const TEventoMouse& e) {
    isMouseDown = true;
    Down = e.Pos;
    if (FDonoObjetos) FDonoObjetos->EveryHideShowSelection(FDono, false);
}

void TPonto::MouseMove(const TEventoMouse& e) {
    if (!isMouseDown) return;
    SetBounds(Left() + e.Pos.x() - Down.x(), Top() + e.Pos.y() - Down.y(), Width(), Height());
    // The row neighbour takes the new top and the column neighbour the new left, so the four
    // handles still form a rectangle when the owner measures itself by them.
    if (EmLinha) EmLinha->SetBounds(EmLinha->Left(), Top(), EmLinha->Width(), EmLinha->Height());
    if (EmColuna) EmColuna->SetBounds(Left(), EmColuna->Top(), EmColuna->Width(), EmColuna->Height());
    if (FDono) FDono->AjusteAosPontos();
}

void TPonto::MouseUp(const TEventoMouse&) {
    if (!isMouseDown) return;
    isMouseDown = false;
    if (Top() < 0) SetTop(0);
    if (Left() < 0) SetLeft(0);
    if (FDonoObjetos) {
        FDonoObjetos->EndOperation();
        FDonoObjetos->EveryHideShowSelection(FDono, true);
    }
}

// ----------------------------------------------------------------------------------------------- TSelecao

TSelecao::TSelecao(TDonoDosObjetos* modelo) : TOrigem(modelo) {
    SetVisible(false);
    SetColor(modelo->Color());
    FCanvas.Pen.Color = Qt::white;
    FCanvas.Pen.Style = Qt::DotLine;
    // XOR with white inverts what lies beneath, so the band shows on white as well as on black.
    FCanvas.Pen.ModoXor = true;
    FCanvas.Brush.Limpo = true;
}

void TSelecao::Paint(QPainter& painter) {
    FCanvas.Begin(&painter);
    FCanvas.Brush.Limpo = true;
    FCanvas.Rectangle(ClientRect());
    FCanvas.End();
}

// --------------------------------------------------------------------------------------------- THintBalao

THintBalao::THintBalao(TDonoDosObjetos* modelo) : TOrigem(modelo) {
    SetVisible(false);
    SetColor(QColor(255, 255, 0));
}

void THintBalao::SetPosiSeta(int v) {
    FPosiSeta = v;
    Reposicione();
}

void THintBalao::SetTexto(const QString& v) {
    FTexto = v;
    Reposicione();
}

void THintBalao::SetReferencia(const QRect& r) {
    FReferencia = r;
    Reposicione();
}

void THintBalao::Show(const QRect& referencia, const QString& texto) {
    if (!Visible()) SetVisible(true);
    Invalidate();
    // Stored directly rather than through SetReferencia, so the balloon is placed once, by
    // SetTexto, with both values new.
    FReferencia = referencia;
    SetTexto(texto);
}

void THintBalao::Reposicione(bool segundoLado) {
    const QRect& ref = FReferencia;
    // An unset reference adds up to 0, and there is nothing to point at yet.
    if (ref.x() + ref.y() + Direita(ref) + Base(ref) == 0) return;
    if (FForca && !segundoLado) {
        // The last placement was forced onto the other side: try the preferred one first again.
        FForca = false;
        FPosiSeta = FPosiSeta == 1 ? 2 : 1;
        Reposicione();
        return;
    }
    const QStringList linhas = FTexto.split(QLatin1Char('\r'));
    // The extra 30 is the 20 pixel arrow strip plus 5 above and 5 below the text: two lines of 13
    // give 56.
    const int h = qx::ContaLinhas(FTexto) * FCanvas.TextHeight(QStringLiteral("H")) + 30;
    int largura = 0;
    for (const QString& linha : linhas)
        largura = std::max(largura, FCanvas.TextWidth(linha));
    const int w = std::max(largura, 20) + 10;
    // Paint puts the arrow tip at w / 2 - 10, which this turns into the reference's right edge:
    // for an edge at 200 and w 90, left is 165 and the tip falls at 165 + 45 - 10 = 200.
    // Vertically the tip reaches 10 pixels into the reference.
    const int left = Direita(ref) - w / 2 + 10;
    int top = FPosiSeta == 2 ? ref.y() - h + 10 : Base(ref) - 10;
    const int alturaArea = FDonoObjetos ? FDonoObjetos->Height() : 0;
    if (top < 0 || top + h > alturaArea) {
        if (!segundoLado) {
            // The other side gets one try; passing true keeps that call from flipping back again.
            // FForca then records that the side in use is not the preferred one.
            FPosiSeta = FPosiSeta == 1 ? 2 : 1;
            Reposicione(true);
            FForca = true;
            return;
        }
        // Fits on neither side: keep this one, inside the drawing area.
        top = std::max(0, std::min(top, alturaArea - h));
    }
    SetBounds(left, top, w, h);
}

void THintBalao::Paint(QPainter& painter) {
    const int w = Width();
    const int h = Height();
    QRect corpo = ClientRect();
    QPolygon seta;
    if (FPosiSeta == 2) {
        corpo.setBottom(h - 20 - 1);
        seta << QPoint(w / 2, h - 21) << QPoint(w / 2 + 20, h - 21) << QPoint(w / 2 - 10, h);
    } else {
        corpo.setTop(20);
        seta << QPoint(w / 2, 20) << QPoint(w / 2 + 20, 20) << QPoint(w / 2 - 10, 0);
    }
    // A width under 20 would put the tip left of the control; Reposicione gives at least 30.
    if (seta[2].x() < 0) seta[2].setX(1);
    FCanvas.Begin(&painter);
    FCanvas.Brush.Color = Color();
    FCanvas.Brush.Limpo = false;
    FCanvas.Pen.Color = Qt::black;
    FCanvas.RoundRect(corpo.x(), corpo.y(), Direita(corpo), Base(corpo), 5, 5);
    QRect texto = corpo;
    texto.setLeft(texto.left() + 5);
    texto.setTop(texto.top() + 5);
    FCanvas.Polygon(seta);
    // Redraws the arrow's base in the fill colour, wiping the border between body and arrow so
    // that they read as one shape.
    FCanvas.Pen.Color = Color();
    FCanvas.MoveTo(seta[0].x(), seta[0].y());
    FCanvas.LineTo(seta[1].x(), seta[1].y());
    FCanvas.Pen.Color = Qt::black;
    FCanvas.Brush.Limpo = true;
    FCanvas.DrawText(texto, FTexto, DT_WORDBREAK | DT_EXPANDTABS);
    FCanvas.End();
}
