// Values of the binary model file that stand for colours, cursors and fonts, and the check of a value read
// back against the type of its property.
//
// Values the format leaves to us, fixed here (uFluxo.cpp fixes the string encodings and the names):
// - Colours are 0x00BBGGRR. The system colours (0xFF0000nn) read back as the standard palette below;
//   clNone reads as a transparent colour and is what a transparent colour writes; clDefault reads as black.
// - A font travels as Font.Charset (the identifier DEFAULT_CHARSET), Font.Color, Font.Height (the character
//   height in pixels at 96 dpi, negative as files store it: the 11-pixel face gives -11), Font.Name
//   (the family) and Font.Style.
// - Cursors: the stored numbers (crHandPoint -21...) map onto the nearest Qt shape; the program's own
//   cursors (positive numbers, shown while a tool is active) read back as the cross.

#include "model/uBinario_props.h"

#include "diagram/base.h"
#include "diagram/canvas.h"

#include <QFont>
#include <algorithm>
#include <limits>

namespace qx::binario {

namespace {

using T = TTipoPropriedade;

// ------------------------------------------------------------------------------------------- colours

struct TCorDeSistema {
    int Indice;
    QRgb Rgb;
};

// The standard palette of the system colours.
constexpr TCorDeSistema CoresDeSistema[] = {
    {0x00, 0xC8C8C8}, {0x01, 0x000000}, {0x02, 0x99B4D1}, {0x03, 0xBFCDDB}, {0x04, 0xF0F0F0},
    {0x05, 0xFFFFFF}, {0x06, 0x646464}, {0x07, 0x000000}, {0x08, 0x000000}, {0x09, 0x000000},
    {0x0A, 0xB4B4B4}, {0x0B, 0xF4F7FC}, {0x0C, 0xABABAB}, {0x0D, 0x0078D7}, {0x0E, 0xFFFFFF},
    {0x0F, 0xF0F0F0}, {0x10, 0xA0A0A0}, {0x11, 0x6D6D6D}, {0x12, 0x000000}, {0x13, 0x000000},
    {0x14, 0xFFFFFF}, {0x15, 0x696969}, {0x16, 0xE3E3E3}, {0x17, 0x000000}, {0x18, 0xFFFFE1},
    {0x1A, 0x0066CC}, {0x1B, 0xB9D1EA}, {0x1C, 0xD7E4F2}, {0x1D, 0x0078D7}, {0x1E, 0xF0F0F0},
};

constexpr qint64 clNone = 0x1FFFFFFF;
constexpr qint64 clDefault = 0x20000000;

// ------------------------------------------------------------------------------------------- cursors

struct TCursorGuardado {
    int Numero;
    Qt::CursorShape Forma;
};

// The first entry of a shape is the number it writes.
constexpr TCursorGuardado Cursores[] = {
    {0, Qt::ArrowCursor},      {-2, Qt::ArrowCursor},      {-1, Qt::BlankCursor},
    {-3, Qt::CrossCursor},     {-4, Qt::IBeamCursor},      {-6, Qt::SizeBDiagCursor},
    {-7, Qt::SizeVerCursor},   {-8, Qt::SizeFDiagCursor},  {-9, Qt::SizeHorCursor},
    {-10, Qt::UpArrowCursor},  {-11, Qt::WaitCursor},      {-17, Qt::WaitCursor},
    {-12, Qt::DragMoveCursor}, {-13, Qt::ForbiddenCursor}, {-18, Qt::ForbiddenCursor},
    {-14, Qt::SplitHCursor},   {-15, Qt::SplitVCursor},    {-16, Qt::DragCopyCursor},
    {-19, Qt::BusyCursor},     {-20, Qt::WhatsThisCursor}, {-21, Qt::PointingHandCursor},
    {-22, Qt::SizeAllCursor},
};

// ------------------------------------------------------------------------------------------ font styles

const char* const NomesDeEstilo[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

TFontStyles EstilosDaFonte(const QFont& f) {
    TFontStyles s = 0;
    if (f.bold()) s |= fsBold;
    if (f.italic()) s |= fsItalic;
    if (f.underline()) s |= fsUnderline;
    if (f.strikeOut()) s |= fsStrikeOut;
    return s;
}

} // namespace

int NumeroDoCursor(Qt::CursorShape forma) {
    for (const auto& c : Cursores) {
        if (c.Forma == forma) return c.Numero;
    }
    return 0;
}

Qt::CursorShape FormaDoCursor(int numero) {
    if (numero > 0) return Qt::CrossCursor;
    for (const auto& c : Cursores) {
        if (c.Numero == numero) return c.Forma;
    }
    return Qt::ArrowCursor;
}

int CursorDoValor(const TValorFluxo& v) {
    if (v.Tipo == TTipoValor::vaIdent) return qx::CursorDoNome(v.Texto).value_or(0);
    return static_cast<int>(v.Inteiro);
}

QStringList MembrosDeEstilo(TFontStyles s) {
    QStringList membros;
    for (int i = 0; i < 4; ++i) {
        if (s & (1u << i)) membros << QLatin1String(NomesDeEstilo[i]);
    }
    return membros;
}

TFontStyles EstilosDoValor(const TValorFluxo& v) {
    TFontStyles s = 0;
    for (const QString& membro : v.Conjunto) {
        for (int i = 0; i < 4; ++i) {
            if (membro == QLatin1String(NomesDeEstilo[i])) s |= 1u << i;
        }
    }
    return s;
}

int PixelsDaFonte(const QFont& f) {
    return f.pixelSize() > 0 ? f.pixelSize() : qx::PontosParaPixels(qRound(f.pointSizeF()));
}

void GraveFonte(TEscritorFluxo& w, const QFont& fonte, const QColor& cor) {
    w.EscrevaNomeDePropriedade(QStringLiteral("Font.Charset"));
    w.EscrevaIdent(QStringLiteral("DEFAULT_CHARSET"));
    w.EscrevaNomeDePropriedade(QStringLiteral("Font.Color"));
    w.EscrevaCor(TColorDe(cor));
    w.Propriedade(QStringLiteral("Font.Height"), -PixelsDaFonte(fonte));
    w.PropriedadeTexto(QStringLiteral("Font.Name"), fonte.family());
    w.EscrevaNomeDePropriedade(QStringLiteral("Font.Style"));
    w.EscrevaConjunto(MembrosDeEstilo(EstilosDaFonte(fonte)));
}

bool ValorAceito(TTipoPropriedade tipo, const TValorFluxo& valor) {
    const bool int32 = valor.EhInteiro() && valor.Inteiro >= std::numeric_limits<qint32>::min() &&
                       valor.Inteiro <= std::numeric_limits<qint32>::max();
    switch (tipo) {
    case T::Inteiro:
        return int32;
    case T::Booleano:
        return valor.EhBooleano();
    case T::Texto:
        return valor.EhTexto();
    case T::Cor:
        if (valor.Tipo == TTipoValor::vaIdent) return qx::CorDoNome(valor.Texto).has_value();
        return int32 && CorDoTColor(valor.Inteiro).has_value();
    case T::Cursor:
        return int32 || (valor.Tipo == TTipoValor::vaIdent && qx::CursorDoNome(valor.Texto).has_value());
    case T::Estilos:
        if (valor.Tipo != TTipoValor::vaSet) return false;
        for (const QString& membro : valor.Conjunto) {
            if (!std::any_of(std::begin(NomesDeEstilo), std::end(NomesDeEstilo),
                             [&membro](const char* n) { return membro == QLatin1String(n); }))
                return false;
        }
        return true;
    case T::Ident:
        return valor.Tipo == TTipoValor::vaIdent;
    case T::Conjunto:
        return valor.Tipo == TTipoValor::vaSet;
    case T::Qualquer:
        return true;
    }
    return false;
}

qint64 TColorDe(const QColor& cor) {
    if (cor.alpha() == 0) return clNone;
    return qx::CorParaTColor(cor);
}

std::optional<QColor> CorDoTColor(qint64 valor) {
    const quint32 v = static_cast<quint32>(valor);
    if (v == clNone) return QColor(0, 0, 0, 0);
    if (v == clDefault) return QColor(Qt::black);
    if ((v & 0xFF000000u) == 0xFF000000u) {
        for (const auto& s : CoresDeSistema) {
            if (static_cast<quint32>(s.Indice) == (v & 0x00FFFFFFu)) return QColor::fromRgb(s.Rgb);
        }
        return std::nullopt;
    }
    return qx::TColorParaCor(v & 0x00FFFFFFu);
}

QColor CorDoValor(const TValorFluxo& valor) {
    const qint64 v =
        valor.Tipo == TTipoValor::vaIdent ? qx::CorDoNome(valor.Texto).value_or(0) : valor.Inteiro;
    return CorDoTColor(v).value_or(QColor(Qt::black));
}

} // namespace qx::binario
