// A small RTF writer: the dictionary document and the operation log are saved with it.

#include "output/rtf.h"

#include "model/uArquivo.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>

namespace {

// Characters 0x80 to 0x9F of Windows-1252 (0 where the code page has none); 0xA0 to 0xFF are Latin-1's.
constexpr char16_t Cp1252Alto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The Windows-1252 byte of a character, or -1 when the code page has none.
int ByteCp1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (Cp1252Alto[i] && Cp1252Alto[i] == c) return 0x80 + i;
    return -1;
}

void AnexeHex(QByteArray& saida, int byte) {
    static const char digitos[] = "0123456789abcdef";
    saida += "\\'";
    saida += digitos[(byte >> 4) & 0xF];
    saida += digitos[byte & 0xF];
}

// RTF's \fs counts half points: 10.5 points become 21.
QByteArray Meios(double pontos) {
    return QByteArray::number(qRound(pontos * 2));
}

bool EhQuebra(char16_t c) {
    return c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029;
}

} // namespace

TEscritorRtf::TEscritorRtf(const QString& fonte, double tamanho) : FTamanho(tamanho) {
    FFontes.append(fonte);
}

// Line breaks are dropped here with the other control characters, so Texto has to split a run at
// its breaks before calling this.
QByteArray TEscritorRtf::Escape(const QString& texto) {
    QByteArray saida;
    saida.reserve(texto.size());
    for (const QChar qc : texto) {
        const char16_t c = qc.unicode();
        if (c == u'\\' || c == u'{' || c == u'}') {
            saida += '\\';
            saida += char(c);
        } else if (c == u'\t') {
            // The space ends the control word and is swallowed by the reader; without it a
            // following letter would join the word.
            saida += "\\tab ";
        } else if (c >= 0x20 && c < 0x7F) {
            saida += char(c);
        } else if (c < 0x20 || c == 0x7F) {
            // Other control characters have no place in a document.
            continue;
        } else if (const int b = ByteCp1252(c); b >= 0) {
            // For example é, 0xE9, goes out as \'e9. With exactly two digits no delimiter is
            // needed.
            AnexeHex(saida, b);
        } else {
            // A signed 16-bit number, one per UTF-16 unit, with "?" for readers that skip \u.
            saida += "\\u" + QByteArray::number(qint16(c)) + '?';
        }
    }
    return saida;
}

// Index 0 is the constructor's font, which also stands in for an empty name. Entries are only
// appended, because FCorpo already holds the numbers handed out earlier.
int TEscritorRtf::IndiceDaFonte(const QString& fonte) {
    if (fonte.isEmpty()) return 0;
    const qsizetype i = FFontes.indexOf(fonte);
    if (i >= 0) return int(i);
    FFontes.append(fonte);
    return int(FFontes.size() - 1);
}

// Entry 0 is the automatic colour, the lone ";" that opens the table in Documento, so FCores[0] is
// colour 1. Alpha is ignored in the comparison: rgb() reports every colour as opaque.
int TEscritorRtf::IndiceDaCor(const QColor& cor) {
    if (!cor.isValid()) return 0;
    const QColor rgb = cor.toRgb();
    for (qsizetype i = 0; i < FCores.size(); ++i)
        if (FCores[i].rgb() == rgb.rgb()) return int(i + 1);
    FCores.append(rgb);
    return int(FCores.size());
}

void TEscritorRtf::Texto(const QString& texto, const TFormatoRtf& formato) {
    if (texto.isEmpty()) return;
    FParagrafoAberto = true;
    // The braces confine the formatting to this run, so bold, italic and underline need no
    // switching off afterwards.
    QByteArray grupo = "{";
    grupo += "\\f" + QByteArray::number(IndiceDaFonte(formato.Fonte));
    grupo += "\\fs" + Meios(formato.Tamanho > 0 ? formato.Tamanho : FTamanho);
    if (formato.Negrito) grupo += "\\b";
    if (formato.Italico) grupo += "\\i";
    if (formato.Sublinhado) grupo += "\\ul";
    grupo += "\\cf" + QByteArray::number(IndiceDaCor(formato.Cor));
    // Ends the last control word; otherwise a text starting with a digit would be read as part of
    // the colour number.
    grupo += ' ';
    qsizetype inicio = 0;
    // The loop runs one step past the last character to flush the tail. For "a", CR, LF, "b" it
    // writes "a" and \line at i = 1, skips the LF, and writes "b" at i = 4.
    for (qsizetype i = 0; i <= texto.size(); ++i) {
        if (i < texto.size() && !EhQuebra(texto.at(i).unicode())) continue;
        grupo += Escape(texto.mid(inicio, i - inicio));
        if (i < texto.size()) {
            grupo += "\\line ";
            // CR LF is one break.
            if (texto.at(i) == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == u'\n') ++i;
        }
        inicio = i + 1;
    }
    grupo += '}';
    FCorpo += grupo;
}

void TEscritorRtf::FimDeParagrafo() {
    FCorpo += "\\par\r\n";
    FParagrafoAberto = false;
}

QByteArray TEscritorRtf::Documento() const {
    QByteArray doc = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (qsizetype i = 0; i < FFontes.size(); ++i)
        doc += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + Escape(FFontes[i]) + ";}";
    doc += "}\r\n{\\colortbl ;";
    for (const QColor& c : FCores)
        doc += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
               QByteArray::number(c.blue()) + ';';
    doc += "}\r\n\\viewkind4\\pard\\f0\\fs" + Meios(FTamanho) + "\r\n";
    doc += FCorpo;
    // The closing \par goes only into the returned copy; the writer's state is unchanged, so more
    // text can still be added after this call.
    if (FParagrafoAberto) doc += "\\par\r\n";
    doc += "}\r\n";
    return doc;
}

namespace qx {

QByteArray RtfDoDocumento(const QTextDocument& documento) {
    const QFont padrao = documento.defaultFont();
    // A font sized in pixels reports a point size of -1, hence the fallback.
    const double tamanho = padrao.pointSizeF() > 0 ? padrao.pointSizeF() : 10;
    TEscritorRtf escritor(padrao.family(), tamanho);
    // An empty last block has length 1, just its separator, and gets no \par, so no blank
    // paragraph is added at the end.
    for (QTextBlock bloco = documento.begin(); bloco.isValid(); bloco = bloco.next()) {
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragmento = it.fragment();
            if (!fragmento.isValid()) continue;
            const QTextCharFormat f = fragmento.charFormat();
            TFormatoRtf formato;
            const QStringList familias = f.fontFamilies().toStringList();
            // A fragment without a family, size or foreground of its own leaves the field empty, 0
            // or invalid, and the writer then uses its defaults.
            formato.Fonte = familias.isEmpty() ? QString() : familias.first();
            formato.Tamanho = f.fontPointSize();
            formato.Negrito = f.fontWeight() >= QFont::DemiBold;
            formato.Italico = f.fontItalic();
            formato.Sublinhado = f.fontUnderline();
            if (f.hasProperty(QTextFormat::ForegroundBrush)) formato.Cor = f.foreground().color();
            escritor.Texto(fragmento.text(), formato);
        }
        // The last block of a document is not followed by a paragraph break of its own.
        if (bloco.next().isValid() || bloco.length() > 1) escritor.FimDeParagrafo();
    }
    return escritor.Documento();
}

bool SalveRtf(const QTextDocument& documento, const QString& arq, QString* erro) {
    return GraveArquivo(arq, RtfDoDocumento(documento), erro);
}

} // namespace qx
