/*
 * Writes and reads a binary tree of component records: a signature, then a root with class, name,
 * properties and nested children. The writer appends typed values to FDados in the order its
 * methods are called, so the caller is responsible for a well-formed sequence. The reader walks
 * the same layout with one cursor, FPos, either building the whole tree or handing over the root's
 * children one at a time. Its methods return false on failure and leave the first reason in FErro.
 * The colour and cursor tables translate between numbers and the identifiers the stream carries in
 * their place.
 */
#include "model/uFluxo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Choices the stream format leaves open, fixed here:
// - Short strings (class, component, property and set-member names, identifiers) are UTF-8.
// - vaString and vaLString payloads are read as Latin-1: our writer only uses them for ASCII texts, and
//   older writers put 8-bit Western text there.
// - Colours are 0x00BBGGRR; system colours are 0xFF000000 + the system colour index.

namespace {

// Valor is 64 bits wide so that one type holds both system colours such as 0xFF000000, kept
// positive, and the negative cursor numbers.
struct TNomeValor {
    const char* Nome;
    qint64 Valor;
};

// System colours are listed in unsigned form: clBtnFace is found as 4278190095, not as the
// -16777201 that the same 32 bits give when read as signed.
constexpr TNomeValor Cores[] = {
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0},
    {"clSkyBlue", 0xF0CAA6},
    {"clCream", 0xF0FBFF},
    {"clMedGray", 0xA4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", 0xFF000000},
    {"clBackground", 0xFF000001},
    {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003},
    {"clMenu", 0xFF000004},
    {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},
    {"clMenuText", 0xFF000007},
    {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009},
    {"clActiveBorder", 0xFF00000A},
    {"clInactiveBorder", 0xFF00000B},
    {"clAppWorkSpace", 0xFF00000C},
    {"clHighlight", 0xFF00000D},
    {"clHighlightText", 0xFF00000E},
    {"clBtnFace", 0xFF00000F},
    {"clBtnShadow", 0xFF000010},
    {"clGrayText", 0xFF000011},
    {"clBtnText", 0xFF000012},
    {"clInactiveCaptionText", 0xFF000013},
    {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015},
    {"cl3DLight", 0xFF000016},
    {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018},
    {"clHotLight", 0xFF00001A},
    {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C},
    {"clMenuHighlight", 0xFF00001D},
    {"clMenuBar", 0xFF00001E},
};

// Numbers missing here, such as -5, have no name, and EscrevaCursor writes them as plain integers.
constexpr TNomeValor Cursores[] = {
    {"crDefault", 0},     {"crNone", -1},     {"crArrow", -2},    {"crCross", -3},     {"crIBeam", -4},
    {"crSizeNESW", -6},   {"crSizeNS", -7},   {"crSizeNWSE", -8}, {"crSizeWE", -9},    {"crUpArrow", -10},
    {"crHourGlass", -11}, {"crDrag", -12},    {"crNoDrop", -13},  {"crHSplit", -14},   {"crVSplit", -15},
    {"crMultiDrag", -16}, {"crSQLWait", -17}, {"crNo", -18},      {"crAppStart", -19}, {"crHelp", -20},
    {"crHandPoint", -21}, {"crSizeAll", -22},
};

// The values in each table are distinct, so the order of the entries does not affect the answer.
// No match is a normal result: the writer then falls back to a number.
template <size_t N> std::optional<QString> NomePorValor(const TNomeValor (&tabela)[N], qint64 valor) {
    for (const auto& item : tabela) {
        if (item.Valor == valor) return QString::fromLatin1(item.Nome);
    }
    return std::nullopt;
}

// The table's names as spelled there. They differ in more than case, so a name found here is the entry the
// case-insensitive walk would find too.
template <size_t N> QHash<QString, qint64> GrafiasExatas(const TNomeValor (&tabela)[N]) {
    QHash<QString, qint64> h;
    for (const auto& item : tabela)
        h.insert(QString::fromLatin1(item.Nome), item.Valor);
    return h;
}

// The hash must come from the same table, because its answer is returned without looking at the
// table. A spelling such as "clbtnface" misses the hash and is matched by the slower walk below.
template <size_t N>
std::optional<qint64> ValorPorNome(const TNomeValor (&tabela)[N], const QHash<QString, qint64>& exatos,
                                   const QString& nome) {
    // Names are mostly written as the table spells them.
    if (const auto it = exatos.constFind(nome); it != exatos.cend()) return it.value();
    for (const auto& item : tabela) {
        if (nome.compare(QLatin1String(item.Nome), Qt::CaseInsensitive) == 0) return item.Valor;
    }
    return std::nullopt;
}

// Converts the 80-bit extended float of the stream.
double Estendido(const QByteArray& b) {
    // The caller must pass all ten bytes: eight of mantissa, then two holding the sign bit and the
    // 15-bit exponent.
    quint64 mantissa = 0;
    std::memcpy(&mantissa, b.constData(), 8);
    const quint16 expoente =
        static_cast<quint16>(static_cast<quint8>(b[8]) | (static_cast<quint8>(b[9]) << 8));
    const bool negativo = expoente & 0x8000;
    const int e = expoente & 0x7FFF;
    // The mantissa carries its leading 1 explicitly in bit 63, so it is scaled as a whole integer:
    // 1.0 has mantissa 2^63 and exponent 16383, giving 2^63 * 2^(16383 - 16383 - 63) = 1.
    // Converting to double rounds the 64 mantissa bits to 53.
    double v = e == 0 && mantissa == 0 ? 0.0 : std::ldexp(static_cast<double>(mantissa), e - 16383 - 63);
    return negativo ? -v : v;
}

} // namespace

namespace qx {
std::optional<QString> NomeDeCor(qint64 cor) {
    return NomePorValor(Cores, cor);
}
std::optional<qint64> CorDoNome(const QString& nome) {
    // Built on the first call and kept for the rest of the run; the table is constant, so it never
    // goes stale.
    static const QHash<QString, qint64> exatos = GrafiasExatas(Cores);
    return ValorPorNome(Cores, exatos, nome);
}
std::optional<QString> NomeDeCursor(int cursor) {
    return NomePorValor(Cursores, cursor);
}
std::optional<int> CursorDoNome(const QString& nome) {
    static const QHash<QString, qint64> exatos = GrafiasExatas(Cursores);
    const auto v = ValorPorNome(Cursores, exatos, nome);
    // Narrowing to int loses nothing, since the cursor table runs from -22 to 0.
    return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
}
} // namespace qx

// ------------------------------------------------------------------------------------------ TValorFluxo

bool TValorFluxo::EhInteiro() const {
    // Booleans are left out although LeiaValor stores them in Inteiro too, so a vaTrue is not
    // accepted where a count or a position is required.
    return Tipo == TTipoValor::vaInt8 || Tipo == TTipoValor::vaInt16 || Tipo == TTipoValor::vaInt32 ||
           Tipo == TTipoValor::vaInt64;
}

// vaIdent is left out although its name also ends up in Texto: an identifier is not a text value.
bool TValorFluxo::EhTexto() const {
    return Tipo == TTipoValor::vaString || Tipo == TTipoValor::vaLString || Tipo == TTipoValor::vaWString ||
           Tipo == TTipoValor::vaUTF8String;
}

// The comparison is case-sensitive and the first match wins. The pointer refers to an element of
// Propriedades, so it must not be kept once that list changes or the record goes away.
const TPropriedadeFluxo* TRegistroFluxo::Propriedade(const QString& nome) const {
    for (const auto& p : Propriedades) {
        if (p.Nome == nome) return &p;
    }
    return nullptr;
}

// --------------------------------------------------------------------------------------- TEscritorFluxo

void TEscritorFluxo::EscrevaLE(quint64 v, int bytes) {
    // The least significant byte goes first: 300 in two bytes becomes 2C 01. At most 8 bytes may
    // be asked for, the size of the buffer and of v.
    char b[8] = {};
    for (int i = 0; i < bytes; ++i)
        b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    FDados.append(b, bytes);
}

namespace {
// An empty text counts as ASCII, so callers that treat emptiness differently must test for it
// themselves.
bool SoAscii(const QString& texto) {
    for (const QChar c : texto) {
        if (c.unicode() >= 0x80) return false;
    }
    return true;
}

// Appends the ASCII text as bytes, without an intermediate UTF-8 copy.
void AnexeAscii(QByteArray& dados, const QString& texto, qsizetype n) {
    // The text must have passed SoAscii, since each character is cut to one byte. The array grows
    // once and is then filled in place; n may be less than the text's length when the caller
    // shortens it.
    const qsizetype inicio = dados.size();
    dados.resize(inicio + n);
    char* destino = dados.data() + inicio;
    const QChar* origem = texto.constData();
    for (qsizetype i = 0; i < n; ++i)
        destino[i] = static_cast<char>(origem[i].unicode());
}
} // namespace

// One length byte precedes the text, so the content stops at 255 bytes. An empty text becomes a
// single zero byte, which the reader takes as the end of a set or of a property list.
void TEscritorFluxo::EscrevaStringCurta(const QString& texto) {
    if (SoAscii(texto)) {
        const qsizetype n = std::min<qsizetype>(texto.size(), 255);
        FDados.append(static_cast<char>(n));
        AnexeAscii(FDados, texto, n);
        return;
    }
    QByteArray u = texto.toUtf8();
    // The limit counts UTF-8 bytes, not characters, because that is what the length byte measures.
    if (u.size() > 255) u.truncate(255);
    FDados.append(static_cast<char>(u.size()));
    FDados.append(u);
}

// Must come before the root component: LeiaInicioDaRaiz compares the first four bytes with it and
// rejects anything else.
void TEscritorFluxo::EscrevaAssinatura() {
    FDados.append("TPF0", 4);
}

// The reader expects the properties next, closed by an empty name, then the child components,
// closed by one zero byte.
void TEscritorFluxo::InicieComponente(const QString& classe, const QString& nome) {
    EscrevaStringCurta(classe);
    EscrevaStringCurta(nome);
}

// Picks the narrowest type that holds the value: 127 fits vaInt8, 128 already needs vaInt16. The
// cast to unsigned keeps the two's complement bits, so -2 is written as FE and the reader's signed
// cast restores it.
void TEscritorFluxo::EscrevaInteiro(qint64 v) {
    if (v >= -128 && v <= 127) {
        EscrevaTipo(TTipoValor::vaInt8);
        EscrevaLE(static_cast<quint64>(v), 1);
    } else if (v >= -32768 && v <= 32767) {
        EscrevaTipo(TTipoValor::vaInt16);
        EscrevaLE(static_cast<quint64>(v), 2);
    } else if (v >= INT32_MIN && v <= INT32_MAX) {
        EscrevaTipo(TTipoValor::vaInt32);
        EscrevaLE(static_cast<quint64>(v), 4);
    } else {
        EscrevaTipo(TTipoValor::vaInt64);
        EscrevaLE(static_cast<quint64>(v), 8);
    }
}

void TEscritorFluxo::EscrevaBooleano(bool v) {
    EscrevaTipo(v ? TTipoValor::vaTrue : TTipoValor::vaFalse);
}

// ASCII goes out one byte per character. Other texts take whichever of UTF-8 and UTF-16 is
// shorter: "ação" has 4 units and 6 UTF-8 bytes, less than 8, so it is vaUTF8String, while "日本"
// has 2 units and 6 bytes, not less than 4, so it is vaWString.
void TEscritorFluxo::EscrevaTexto(const QString& texto) {
    const qsizetype tamanho = texto.size();
    if (tamanho > 0 && SoAscii(texto)) {
        // UTF-8 of ASCII is the text itself: no 8-bit byte, one byte per character.
        if (tamanho < 256) {
            EscrevaTipo(TTipoValor::vaString);
            EscrevaLE(static_cast<quint64>(tamanho), 1);
        } else {
            EscrevaTipo(TTipoValor::vaLString);
            EscrevaLE(static_cast<quint64>(tamanho), 4);
        }
        AnexeAscii(FDados, texto, tamanho);
        return;
    }
    const QByteArray u = texto.toUtf8();
    const qsizetype n = texto.size();
    // n counts UTF-16 units, so 2 * n is the payload vaWString would need, and a tie goes to
    // UTF-16. An empty text also lands here, as 0 >= 0, and is written as a vaWString of length 0.
    if (u.size() >= 2 * n) {
        EscrevaTipo(TTipoValor::vaWString);
        EscrevaLE(static_cast<quint64>(n), 4);
        for (const QChar c : texto)
            EscrevaLE(c.unicode(), 2);
        return;
    }
    const bool oitoBits =
        std::any_of(u.begin(), u.end(), [](char c) { return static_cast<quint8>(c) >= 0x80; });
    if (oitoBits) {
        EscrevaTipo(TTipoValor::vaUTF8String);
        EscrevaLE(static_cast<quint64>(u.size()), 4);
    } else if (u.size() < 256) {
        EscrevaTipo(TTipoValor::vaString);
        EscrevaLE(static_cast<quint64>(u.size()), 1);
    } else {
        EscrevaTipo(TTipoValor::vaLString);
        EscrevaLE(static_cast<quint64>(u.size()), 4);
    }
    FDados.append(u);
}

void TEscritorFluxo::EscrevaIdent(const QString& nome) {
    EscrevaTipo(TTipoValor::vaIdent);
    EscrevaStringCurta(nome);
}

// No member may be empty: its zero byte would be read as the end of the set, and the names after
// it as something else.
void TEscritorFluxo::EscrevaConjunto(const QStringList& membros) {
    EscrevaTipo(TTipoValor::vaSet);
    for (const QString& m : membros)
        EscrevaStringCurta(m);
    // This zero is the empty short string at which LeiaValor stops collecting members.
    FDados.append('\0');
}

// The casts bring an unnamed colour into the signed 32-bit range. 0xFF000019 has no name and
// becomes -16777191, which fits vaInt32; as a positive number it would need vaInt64.
void TEscritorFluxo::EscrevaCor(qint64 cor) {
    if (const auto nome = qx::NomeDeCor(cor))
        EscrevaIdent(*nome);
    else
        EscrevaInteiro(static_cast<qint32>(static_cast<quint32>(cor)));
}

void TEscritorFluxo::EscrevaCursor(int cursor) {
    if (const auto nome = qx::NomeDeCursor(cursor))
        EscrevaIdent(*nome);
    else
        EscrevaInteiro(cursor);
}

// ----------------------------------------------------------------------------------------- TLeitorFluxo

bool TLeitorFluxo::Falhe(const QString& motivo) {
    // The first reason is kept because it comes from the deepest call, where reading really
    // stopped. Callers may therefore report a broader reason on the way out without hiding it.
    if (FErro.isEmpty()) FErro = QStringLiteral("%1 (byte %2)").arg(motivo).arg(FPos);
    return false;
}

// On failure neither the cursor nor destino changes.
bool TLeitorFluxo::LeiaBytes(qsizetype n, QByteArray& destino) {
    if (n < 0 || n > Restante()) return Falhe(QStringLiteral("fim inesperado dos dados"));
    destino = FDados.mid(FPos, n);
    FPos += n;
    return true;
}

// The result is always unsigned; callers that expect a signed number cast it to the width they
// read. At most 8 bytes fit in v.
bool TLeitorFluxo::LeiaLE(int bytes, quint64& v) {
    if (bytes > Restante()) return Falhe(QStringLiteral("fim inesperado dos dados"));
    v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= static_cast<quint64>(static_cast<quint8>(FDados[FPos + i])) << (8 * i);
    FPos += bytes;
    return true;
}

// An empty result is a success, not an error: callers use it to recognise the end of a list.
bool TLeitorFluxo::LeiaStringCurta(QString& texto) {
    quint64 n = 0;
    if (!LeiaLE(1, n)) return false;
    const qsizetype tamanho = static_cast<qsizetype>(n);
    if (tamanho > Restante()) return Falhe(QStringLiteral("fim inesperado dos dados"));
    const QByteArrayView bytes(FDados.constData() + FPos, tamanho);
    FPos += tamanho;
    // Class, property and identifier names repeat in every record: each distinct one is decoded once and
    // shared (the views point into the stream, which outlives the reader).
    auto it = FNomes.constFind(bytes);
    if (it != FNomes.cend()) {
        texto = it.value();
        return true;
    }
    texto = QString::fromUtf8(bytes);
    // Once the cache is full, new names are still decoded correctly but no longer stored, which
    // bounds its memory on streams with many distinct names.
    if (FNomes.size() < MaximoDeNomes) FNomes.insert(bytes, texto);
    return true;
}

bool TLeitorFluxo::LeiaTexto(qsizetype n, bool utf8, QString& texto) {
    // A four-byte length can turn negative when cast where qsizetype has 32 bits, hence the test
    // below zero.
    if (n < 0 || n > Restante()) return Falhe(QStringLiteral("fim inesperado dos dados"));
    const QByteArrayView bytes(FDados.constData() + FPos, n);
    FPos += n;
    texto = utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    return true;
}

// Builds the whole tree in memory. Children are appended to raiz.Filhos without clearing it, so
// raiz should arrive empty; after a failure it holds what was read until then.
bool TLeitorFluxo::LeiaRaiz(TRegistroFluxo& raiz) {
    if (!LeiaInicioDaRaiz(raiz)) return false;
    for (;;) {
        TRegistroFluxo filho;
        bool fim = false;
        if (!LeiaProximoFilho(filho, fim)) return false;
        if (fim) return true;
        raiz.Filhos.push_back(std::move(filho));
    }
}

// First step of reading piece by piece: it leaves the cursor at the root's first child, or at the
// zero byte that ends the children. LeiaProximoFilho is then called until it sets fim.
bool TLeitorFluxo::LeiaInicioDaRaiz(TRegistroFluxo& raiz) {
    QByteArray assinatura;
    // With fewer than four bytes left, LeiaBytes has already recorded its own reason, and that is
    // the one that stays.
    if (!LeiaBytes(4, assinatura) || assinatura != "TPF0")
        return Falhe(QStringLiteral("assinatura inválida"));
    return LeiaProprias(raiz, 0);
}

// The return value tells whether reading worked, and fim whether the children are over. After fim
// the closing zero is consumed, so another call would read beyond the root.
bool TLeitorFluxo::LeiaProximoFilho(TRegistroFluxo& filho, bool& fim) {
    fim = false;
    if (Restante() < 1) return Falhe(QStringLiteral("fim inesperado dos dados"));
    if (FDados[FPos] == '\0') {
        ++FPos;
        fim = true;
        return true;
    }
    // The lists are only ever appended to, so clearing them lets the caller reuse one record for
    // every child. Classe and Nome are overwritten.
    filho.Propriedades.clear();
    filho.Filhos.clear();
    // The root was read at depth 0, so its children start at 1.
    return LeiaRegistro(filho, 1);
}

bool TLeitorFluxo::LeiaRegistro(TRegistroFluxo& registro, int profundidade) {
    if (!LeiaProprias(registro, profundidade)) return false;
    for (;;) {
        if (Restante() < 1) return Falhe(QStringLiteral("fim inesperado dos dados"));
        // A child starts with a prefix byte or with the length of its class name, which may not be
        // empty. A zero in that place can therefore only close the list.
        if (FDados[FPos] == '\0') {
            ++FPos;
            break;
        }
        TRegistroFluxo filho;
        if (!LeiaRegistro(filho, profundidade + 1)) return false;
        registro.Filhos.push_back(std::move(filho));
    }
    return true;
}

bool TLeitorFluxo::LeiaProprias(TRegistroFluxo& registro, int profundidade) {
    // Nesting comes from the data and each level is a recursive call, so the limit keeps a deeply
    // nested stream from exhausting the stack.
    if (profundidade > ProfundidadeMaxima) return Falhe(QStringLiteral("componentes aninhados demais"));
    if (Restante() < 1) return Falhe(QStringLiteral("fim inesperado dos dados"));
    const quint8 prefixo = static_cast<quint8>(FDados[FPos]);
    // A first byte from 0xF0 up is a set of flags, not the length of the class name. With 0xF2,
    // bit 0x02 announces an integer position, which has to be read to reach the class name but is
    // then dropped.
    if ((prefixo & 0xF0) == 0xF0) {
        ++FPos;
        if (prefixo & 0x02) {
            TValorFluxo posicao;
            if (!LeiaValor(posicao, profundidade) || !posicao.EhInteiro())
                return Falhe(QStringLiteral("posição de componente inválida"));
        }
    }
    if (!LeiaStringCurta(registro.Classe) || !LeiaStringCurta(registro.Nome)) return false;
    if (registro.Classe.isEmpty()) return Falhe(QStringLiteral("componente sem classe"));
    // Records of one class mostly carry as many properties as the last one did: room for them at once
    // spares the growth steps and the unused tail they leave in a model's thousands of records.
    size_t& previstas = FContagens[registro.Classe];
    // previstas refers to an entry of FContagens until the end of this method, so nothing called
    // in the loop may add entries there. LeiaValor does not, and child components are read only
    // after this method returns. The first record of a class reserves 0.
    registro.Propriedades.reserve(previstas);
    for (;;) {
        QString nome;
        if (!LeiaStringCurta(nome)) return false;
        if (nome.isEmpty()) break;
        TPropriedadeFluxo propriedade;
        propriedade.Nome = nome;
        // These names are followed by two values, an integer count and a list. Reading just one
        // would leave the second to be taken for the next property name. Both are kept under a
        // single vaList: Lista[0] is the count, Lista[1] the list.
        if (PropriedadesDuplas.contains(nome)) {
            TValorFluxo contagem;
            TValorFluxo lista;
            if (!LeiaValor(contagem, profundidade) || !LeiaValor(lista, profundidade)) return false;
            if (!contagem.EhInteiro() || lista.Tipo != TTipoValor::vaList)
                return Falhe(QStringLiteral("propriedade %1 malformada").arg(nome));
            propriedade.Valor.Tipo = TTipoValor::vaList;
            propriedade.Valor.Lista = {std::move(contagem), std::move(lista)};
        } else if (!LeiaValor(propriedade.Valor, profundidade)) {
            return false;
        }
        registro.Propriedades.push_back(std::move(propriedade));
    }
    previstas = registro.Propriedades.size();
    return true;
}

// Reads a type byte and the payload that goes with it. valor should be newly made, since sets,
// lists and collections append to what it holds. The depth continues from the enclosing component,
// so components and values share one limit.
bool TLeitorFluxo::LeiaValor(TValorFluxo& valor, int profundidade) {
    if (profundidade > ProfundidadeMaxima) return Falhe(QStringLiteral("valores aninhados demais"));
    quint64 tipo = 0;
    if (!LeiaLE(1, tipo)) return false;
    // Checked before the cast, so a byte above vaDouble is never turned into a TTipoValor.
    if (tipo > static_cast<quint64>(TTipoValor::vaDouble))
        return Falhe(QStringLiteral("tipo de valor desconhecido"));
    valor.Tipo = static_cast<TTipoValor>(tipo);
    quint64 v = 0;
    QByteArray bytes;
    switch (valor.Tipo) {
    case TTipoValor::vaNull:
    case TTipoValor::vaNil:
        return true;
    case TTipoValor::vaFalse:
        valor.Inteiro = 0;
        return true;
    case TTipoValor::vaTrue:
        valor.Inteiro = 1;
        return true;
    case TTipoValor::vaInt8:
        if (!LeiaLE(1, v)) return false;
        // Going through qint8 restores the sign: FE becomes -2, where the raw value would be 254.
        // The wider integers below do the same.
        valor.Inteiro = static_cast<qint8>(v);
        return true;
    case TTipoValor::vaInt16:
        if (!LeiaLE(2, v)) return false;
        valor.Inteiro = static_cast<qint16>(v);
        return true;
    case TTipoValor::vaInt32:
        if (!LeiaLE(4, v)) return false;
        valor.Inteiro = static_cast<qint32>(v);
        return true;
    case TTipoValor::vaInt64:
        if (!LeiaLE(8, v)) return false;
        valor.Inteiro = static_cast<qint64>(v);
        return true;
    case TTipoValor::vaExtended:
        if (!LeiaBytes(10, bytes)) return false;
        valor.Real = Estendido(bytes);
        return true;
    case TTipoValor::vaSingle: {
        if (!LeiaLE(4, v)) return false;
        const quint32 bits = static_cast<quint32>(v);
        float f;
        // Copying the bits reinterprets them as a float; a cast would convert the integer's
        // numeric value instead.
        std::memcpy(&f, &bits, 4);
        valor.Real = f;
        return true;
    }
    case TTipoValor::vaDouble:
    case TTipoValor::vaDate: {
        if (!LeiaLE(8, v)) return false;
        double d;
        std::memcpy(&d, &v, 8);
        valor.Real = d;
        return true;
    }
    case TTipoValor::vaCurrency:
        if (!LeiaLE(8, v)) return false;
        // The stream holds a signed count of ten-thousandths: 125000 stands for 12.5.
        valor.Real = static_cast<double>(static_cast<qint64>(v)) / 10000.0;
        return true;
    case TTipoValor::vaString:
        return LeiaLE(1, v) && LeiaTexto(static_cast<qsizetype>(v), false, valor.Texto);
    case TTipoValor::vaLString:
        return LeiaLE(4, v) && LeiaTexto(static_cast<qsizetype>(v), false, valor.Texto);
    case TTipoValor::vaUTF8String:
        return LeiaLE(4, v) && LeiaTexto(static_cast<qsizetype>(v), true, valor.Texto);
    case TTipoValor::vaWString: {
        if (!LeiaLE(4, v)) return false;
        // Compared in characters before anything is doubled or allocated, so a false length cannot
        // cause a huge resize. With 7 bytes left, at most 3 characters are accepted.
        if (v > static_cast<quint64>(Restante() / 2))
            return Falhe(QStringLiteral("fim inesperado dos dados"));
        if (!LeiaBytes(static_cast<qsizetype>(v * 2), bytes)) return false;
        valor.Texto.resize(static_cast<qsizetype>(v));
        // Each unit is put together from its two bytes, low byte first, so the result does not
        // depend on the machine's byte order.
        for (qsizetype i = 0; i < static_cast<qsizetype>(v); ++i)
            valor.Texto[i] = QChar(static_cast<char16_t>(static_cast<quint8>(bytes[2 * i]) |
                                                         (static_cast<quint8>(bytes[2 * i + 1]) << 8)));
        return true;
    }
    case TTipoValor::vaIdent:
        return LeiaStringCurta(valor.Texto);
    case TTipoValor::vaBinary:
        if (!LeiaLE(4, v) || !LeiaBytes(static_cast<qsizetype>(v), bytes)) return false;
        valor.Bytes = bytes;
        return true;
    case TTipoValor::vaSet:
        for (;;) {
            QString membro;
            if (!LeiaStringCurta(membro)) return false;
            if (membro.isEmpty()) return true;
            valor.Conjunto << membro;
        }
    case TTipoValor::vaList:
        for (;;) {
            if (Restante() < 1) return Falhe(QStringLiteral("fim inesperado dos dados"));
            // vaNull is the end mark here, so a list cannot contain a null item.
            if (FDados[FPos] == static_cast<char>(TTipoValor::vaNull)) {
                ++FPos;
                return true;
            }
            TValorFluxo item;
            if (!LeiaValor(item, profundidade + 1)) return false;
            valor.Lista.push_back(std::move(item));
        }
    case TTipoValor::vaCollection:
        // Items: an optional integer, then vaList with (name, value) pairs ended by an empty name.
        for (;;) {
            if (Restante() < 1) return Falhe(QStringLiteral("fim inesperado dos dados"));
            quint8 proximo = static_cast<quint8>(FDados[FPos]);
            if (proximo == static_cast<quint8>(TTipoValor::vaNull)) {
                ++FPos;
                return true;
            }
            // The integer before an item is read just to move past it; its value is not kept.
            if (proximo == static_cast<quint8>(TTipoValor::vaInt8) ||
                proximo == static_cast<quint8>(TTipoValor::vaInt16) ||
                proximo == static_cast<quint8>(TTipoValor::vaInt32)) {
                TValorFluxo ordem;
                if (!LeiaValor(ordem, profundidade + 1)) return false;
            }
            quint64 lista = 0;
            // The type byte is consumed here instead of by LeiaValor because what follows is name
            // and value pairs, not the plain values of an ordinary list.
            if (!LeiaLE(1, lista) || lista != static_cast<quint64>(TTipoValor::vaList))
                return Falhe(QStringLiteral("item de coleção inválido"));
            TValorFluxo item;
            item.Tipo = TTipoValor::vaList;
            for (;;) {
                QString nome;
                if (!LeiaStringCurta(nome)) return false;
                if (nome.isEmpty()) break;
                TValorFluxo nomeValor;
                nomeValor.Tipo = TTipoValor::vaIdent;
                nomeValor.Texto = nome;
                TValorFluxo conteudo;
                if (!LeiaValor(conteudo, profundidade + 1)) return false;
                // Names and values alternate in the item's list: pair i has its name at index 2 *
                // i and its value at 2 * i + 1. An item without pairs still yields an empty list,
                // so positions in the collection are preserved.
                item.Lista.push_back(std::move(nomeValor));
                item.Lista.push_back(std::move(conteudo));
            }
            valor.Lista.push_back(std::move(item));
        }
    }
    return Falhe(QStringLiteral("tipo de valor desconhecido"));
}
