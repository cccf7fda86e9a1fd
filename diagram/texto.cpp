/*
 * Draws text objects and keeps their height in step with the word-wrapped text. Changes to name,
 * font, frame or width request a layout pass; Layout then measures the text at the current width
 * and applies the height through Redimensione. Paint draws only, and asks for another pass when it
 * finds the height out of date. Measuring and drawing share RetanguloDoTexto and FlagsDoTexto; if
 * they used different margins or flags, the text would wrap differently from what was measured.
 */
#include "diagram/texto.h"

#include "shell/uAux.h"

#include <QPainter>

TBaseTexto::TBaseTexto(TDonoDosObjetos* modelo, TControle* dono) : TBase(modelo, dono) {
    SolicitarLayout();
}

void TBaseTexto::SetTipo(int v) {
    if (v == FTipo) return;
    MarqueMudou();
    FTipo = v;
    Repaint();
    SolicitarLayout();
}

void TBaseTexto::SetCor(const QColor& v) {
    if (v != FCor) MarqueMudou();
    FCor = v;
    Repaint();
}

void TBaseTexto::SetTextAlin(qint16 v) {
    if (v != FTextAlin) MarqueMudou();
    FTextAlin = v;
    Repaint();
}

void TBaseTexto::SetTamAuto(bool v) {
    if (v != FTamAuto) MarqueMudou();
    FTamAuto = v;
    if (!v) return;
    // A first estimate from the line count. The layout pass requested next replaces it with the
    // measured height, wrapping included.
    Redimensione(Width(), FCanvas.TextHeight(QStringLiteral("H")) * qx::ContaLinhas(TextoExibido()) + 7);
    SolicitarLayout();
}

void TBaseTexto::SetNome(const QString& texto) {
    TBase::SetNome(texto);
    SolicitarLayout();
}

void TBaseTexto::FonteChanged() {
    TBase::FonteChanged();
    SolicitarLayout();
}

void TBaseTexto::SetBounds(int left, int top, int width, int height) {
    const int largura = Width();
    TBase::SetBounds(left, top, width, height);
    // A new width wraps the text differently.
    if (width != largura) SolicitarLayout();
}

void TBaseTexto::Redimensione(int largura, int altura) {
    if (largura == Width() && altura == Height()) return;
    // While FAtualizando is set, Paint and PinturaDispensada return at once. The earlier value is
    // put back rather than false, so a resize inside a longer update does not end that update.
    const bool salvo = FAtualizando;
    FAtualizando = true;
    SetBounds(Left(), Top(), largura, altura);
    FAtualizando = salvo;
    PosicionePontos();
}

QRect TBaseTexto::RetanguloDoTexto() const {
    const int m = Margem();
    return qx::Retangulo(5, 2, Width() - (m + 5), Height() - (m + 5));
}

unsigned TBaseTexto::FlagsDoTexto() const {
    unsigned flags = DT_WORDBREAK | DT_EXPANDTABS;
    if (FTextAlin == 1)
        flags |= DT_CENTER;
    else if (FTextAlin == 2)
        flags |= DT_RIGHT;
    return flags;
}

int TBaseTexto::AlturaParaTexto(const QString& texto) {
    QRect r = RetanguloDoTexto();
    FCanvas.DrawText(r, texto, FlagsDoTexto() | DT_CALCRECT);
    // Undoes the insets of RetanguloDoTexto: with the rounded frame, text 40 high needs 2 + 40 + 2
    // + 5 = 49, and an object 49 high ends its text area at 49 - 7 = 42.
    return r.top() + r.height() + Margem() + 5;
}

bool TBaseTexto::TamanhoDesatualizado() {
    return FTamAuto && AlturaParaTexto(TextoExibido()) != Height();
}

void TBaseTexto::Layout() {
    if (!FTamAuto || Destruindo) return;
    Redimensione(Width(), AlturaParaTexto(TextoExibido()));
}

void TBaseTexto::PinteTexto(TCanvas& canvas, const QString& texto) {
    const int w = Width();
    const int h = Height();
    const QColor escuro(54, 54, 54);
    const QColor claro(179, 179, 179);
    canvas.Pen.Style = Qt::SolidLine;
    canvas.Pen.Width = 1;
    canvas.Pen.ModoXor = false;
    canvas.Pen.Color = escuro;
    canvas.Brush.Limpo = false;
    if (FTipo == 2) {
        canvas.Pen.Color = claro;
        canvas.Brush.Color = claro;
        canvas.Rectangle(2, 2, w - 1, h - 1);
        canvas.Pen.Color = escuro;
        canvas.Brush.Color = FCor;
        canvas.Rectangle(0, 0, w - 3, h - 3);
    } else if (FTipo == 1) {
        // The corner value passed below is r - 5: normally 10, but 0 once either side is under 15.
        const int r = w < 15 || h < 15 ? 5 : 15;
        canvas.Pen.Color = claro;
        canvas.Brush.Color = claro;
        canvas.RoundRect(0, 0, w - 1, h - 1, r - 5, r - 5);
        canvas.Pen.Color = escuro;
        canvas.Brush.Color = FCor;
        canvas.RoundRect(0, 0, w - 3, h - 3, r - 5, r - 5);
    }
    QRect r = RetanguloDoTexto();
    canvas.Brush.Limpo = true;
    canvas.DrawText(r, texto, FlagsDoTexto());
}

void TBaseTexto::Paint(QPainter& painter) {
    if (FAtualizando) return;
    FCanvas.Begin(&painter);
    PinteTexto(FCanvas, TextoExibido());
    FCanvas.End();
    // A size that no longer fits (say, after a font change) is mended by the next layout pass.
    if (TamanhoDesatualizado()) SolicitarLayout();
}

void TBaseTexto::PinturaDispensada() {
    // A skipped painting still has to notice an outdated height, as Paint would have done.
    if (!FAtualizando && TamanhoDesatualizado()) SolicitarLayout();
}

// ------------------------------------------------------------------------------------------------ TTexto

TTexto::TTexto(TDonoDosObjetos* modelo, TControle* dono) : TBaseTexto(modelo, dono) {}
