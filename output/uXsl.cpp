// The stylesheet instruction of a model, the default stylesheet and the byte-wise edit of a model file.

#include "output/uXsl.h"

#include "model/uXml.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kAbertura = QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"");
const QString kFecho = QStringLiteral("\"?>");

// The predefined entities and character references of a pseudo-attribute's value, resolved.
QString ResolvaEntidades(const QString& v) {
    // Without an ampersand there is nothing to resolve.
    if (!v.contains(QLatin1Char('&'))) return v;
    QString saida;
    saida.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        if (v.at(i) != QLatin1Char('&')) {
            saida += v.at(i);
            continue;
        }
        // An ampersand with no semicolon after it starts no entity; the rest is copied as it
        // stands.
        const qsizetype fim = v.indexOf(QLatin1Char(';'), i);
        if (fim < 0) {
            saida += v.mid(i);
            break;
        }
        const QString nome = v.mid(i + 1, fim - i - 1);
        QString troca;
        if (nome == QLatin1String("quot"))
            troca = QStringLiteral("\"");
        else if (nome == QLatin1String("amp"))
            troca = QStringLiteral("&");
        else if (nome == QLatin1String("lt"))
            troca = QStringLiteral("<");
        else if (nome == QLatin1String("gt"))
            troca = QStringLiteral(">");
        else if (nome == QLatin1String("apos"))
            troca = QStringLiteral("'");
        else if (nome.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            // "#65" and "#x41" both give "A". A failed conversion leaves `ok` false and the
            // reference is kept as written.
            const uint codigo = nome.startsWith(QLatin1String("#x")) ? nome.mid(2).toUInt(&ok, 16)
                                                                     : nome.mid(1).toUInt(&ok, 10);
            if (ok && codigo > 0 && codigo <= 0x10FFFF) {
                const char32_t c = codigo;
                troca = QString::fromUcs4(&c, 1);
            }
        }
        // A null `troca` means the name was not recognised, so the text is copied whole, ampersand
        // and semicolon included.
        if (troca.isNull()) {
            saida += v.mid(i, fim - i + 1);
        } else {
            saida += troca;
        }
        // Continues after the semicolon, so replaced text is not resolved again: "&amp;lt;"
        // becomes "&lt;", not "<".
        i = fim;
    }
    return saida;
}

// Looks for the encoding declaration in the first 200 bytes only. TextoDoXsl and BytesDoXsl both
// decide by it, so reading and writing follow the same rule.
bool EhLatin1(const QByteArray& bytes) {
    static const QRegularExpression declaracao(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']\\s*(iso[-_]?8859[-_]?1|latin-?1|l1|"
                       "windows-1252|cp1252)\\s*[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    return declaracao.match(QString::fromLatin1(bytes.left(200))).hasMatch();
}

bool EhQuebra(char c) {
    return c == '\r' || c == '\n';
}

} // namespace

QString TXsl::MotivoDeRecusa(const QString& referencia) {
    // Instrucao does not escape ">", so this pair would end the instruction early. An empty result
    // from this method means the reference is accepted.
    if (referencia.contains(QLatin1String("?>")))
        return QStringLiteral("O endereço do XSL não pode conter \"?>\".");
    for (const QChar c : referencia) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("O endereço do XSL não pode conter quebras de linha nem caracteres de "
                                  "controle.");
        // Every character of an accepted reference therefore fits in one Latin-1 byte. Paths with
        // other characters can go through qx::ReferenciaDeArquivo first, which yields plain ASCII.
        if (c.unicode() > 0xFF)
            return QStringLiteral("O endereço do XSL não pode conter o caractere \"%1\".").arg(c);
    }
    return QString();
}

QString TXsl::Instrucao(const QString& referencia) {
    if (referencia.isEmpty() || !MotivoDeRecusa(referencia).isEmpty()) return QString();
    QString valor = referencia;
    // The ampersand goes first; replaced later, it would also change the ampersands of the
    // entities added below, turning &quot; into &amp;quot;.
    valor.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    valor.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    valor.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    return kAbertura + valor + kFecho;
}

QString TXsl::Referencia(const QString& instrucao) {
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"));
    const QRegularExpressionMatch m = href.match(instrucao);
    if (!m.hasMatch()) return QString();
    // Group 1 starts at -1 when the value is in single quotes. Testing the position rather than
    // the text keeps an empty href="" apart from that case.
    return ResolvaEntidades(m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2));
}

// Keeps Farq and FXsl in step: the instruction is rebuilt from the reference. A refused value
// changes neither, and an empty one clears both.
bool TXsl::Setarq(const QString& v) {
    if (v == Farq) return true;
    if (!MotivoDeRecusa(v).isEmpty()) return false;
    Farq = v;
    FXsl = Instrucao(v);
    return true;
}

// The opposite direction of Setarq: the instruction is kept word for word and the reference is
// read from it, empty when it has no href.
void TXsl::SetXsl(const QString& v) {
    if (v == FXsl) return;
    FXsl = v;
    Farq = Referencia(v);
}

// Also makes the new default the current instruction, replacing one set before.
void TXsl::SetDefaultXsl(const QString& v) {
    FDefaultXsl = v;
    SetXsl(v);
}

namespace qx {

QString ReferenciaDeArquivo(const QString& caminho) {
    // Encodes the UTF-8 bytes of everything but unreserved characters and those listed: "C:/é
    // b.xsl" becomes "C:/%C3%A9%20b.xsl". "#", "?" and "%" are encoded too, so they count as part
    // of the file's name.
    return QString::fromLatin1(QUrl::toPercentEncoding(caminho, "/:!$&'()*+,;=@"));
}

QString XslPadrao() {
    QFile arquivo(QStringLiteral(":/textos/Quadrix.xsl"));
    if (!arquivo.open(QIODevice::ReadOnly)) return QString();
    return TextoDoXsl(arquivo.readAll());
}

QString TextoDoXsl(const QByteArray& bytes) {
    // A UTF-8 byte order mark outweighs the declared encoding and is left out of the text.
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    return EhLatin1(bytes) ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
}

QByteArray BytesDoXsl(const QString& texto) {
    // Characters outside Latin-1 are lost in this conversion, but it serves only to look for the
    // declaration, which is ASCII.
    if (!EhLatin1(texto.left(200).toLatin1())) return texto.toUtf8();
    QByteArray saida;
    saida.reserve(texto.size());
    // Whole code points are needed: a surrogate pair must become one character reference, as two
    // halves would not be valid XML.
    const QList<uint> codigos = texto.toUcs4();
    for (const uint c : codigos) {
        if (c <= 0xFF) {
            saida += char(c);
        } else {
            saida += "&#" + QByteArray::number(c) + ';';
        }
    }
    return saida;
}

// The mark of a model is an element "Tipo" with the attribute "Valor" inside the root's first
// child; bytes that do not parse give false.
bool EhArquivoDeModelo(const QByteArray& bytes) {
    TXmlDocumento doc;
    if (!doc.Leia(bytes) || !doc.Raiz()) return false;
    const TXmlNo* info = doc.Raiz()->FilhoN(0);
    const TXmlNo* tipo = info ? info->Filho(QStringLiteral("Tipo")) : nullptr;
    return tipo && tipo->TemAtributo(QStringLiteral("Valor"));
}

QByteArray IncluaInstrucao(const QByteArray& arquivo, const QByteArray& instrucao) {
    // The searches below assume one-byte ASCII markup. UTF-16 is refused by its byte order mark
    // or, without one, by the zero byte beside "<". Empty bytes tell the caller that nothing was
    // done.
    if (arquivo.startsWith("\xFF\xFE") || arquivo.startsWith("\xFE\xFF") || arquivo.left(4).contains('\0'))
        return QByteArray();
    // The file's own line end, CR LF when it has none.
    QByteArray fimDeLinha = "\r\n";
    // Whichever of CR and LF comes first decides, even if later lines end differently.
    if (const qsizetype q = arquivo.indexOf('\n'), r = arquivo.indexOf('\r'); q >= 0 || r >= 0) {
        if (r >= 0 && (q < 0 || r < q))
            fimDeLinha = arquivo.mid(r, 2) == "\r\n" ? "\r\n" : "\r";
        else
            fimDeLinha = "\n";
    }
    const qsizetype bom = arquivo.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qsizetype onde = bom;
    bool quebraAntes = false;
    // The blank after "<?xml" is required, or a file starting with "<?xml-stylesheet" would seem
    // to have a declaration.
    const bool declarado = arquivo.mid(bom, 5) == "<?xml" && arquivo.size() > bom + 5 &&
                           QByteArray(" \t\r\n").contains(arquivo.at(bom + 5));
    if (declarado) {
        const qsizetype fim = arquivo.indexOf("?>", bom);
        if (fim < 0) return QByteArray();
        onde = fim + 2;
        if (onde < arquivo.size() && EhQuebra(arquivo.at(onde))) {
            onde += arquivo.mid(onde, 2) == "\r\n" ? 2 : 1;
        } else {
            // The declaration shares its line with what follows, so a line end must be put in
            // before the instruction.
            quebraAntes = true;
        }
    }
    // An instruction already there (after blanks on its line) is replaced.
    qsizetype resto = onde;
    // `p` only looks ahead. If no instruction is found `resto` stays at `onde` and the blanks are
    // kept; if one is found they go with it.
    qsizetype p = onde;
    while (p < arquivo.size() && (arquivo.at(p) == ' ' || arquivo.at(p) == '\t'))
        ++p;
    if (arquivo.mid(p, 16) == "<?xml-stylesheet") {
        const qsizetype fim = arquivo.indexOf("?>", p);
        if (fim < 0) return QByteArray();
        resto = fim + 2;
    }
    QByteArray saida = arquivo.left(onde);
    if (quebraAntes) saida += fimDeLinha;
    saida += instrucao;
    // A line end is added only where none follows. A replaced instruction keeps the one it had, so
    // repeating the edit adds no blank lines.
    if (resto >= arquivo.size() || !EhQuebra(arquivo.at(resto))) saida += fimDeLinha;
    saida += arquivo.mid(resto);
    return saida;
}

} // namespace qx
