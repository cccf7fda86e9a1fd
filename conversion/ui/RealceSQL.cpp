#include "conversion/ui/RealceSQL.h"

#include <QTextCharFormat>

namespace {

// Block state: the block ends inside a "/*" comment not yet closed.
constexpr int kDentroDeComentario = 1;

bool LetraDePalavra(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// True for an empty string too, so a list with empty words would put one in FSimples.
bool SoLetrasDePalavra(const QString& s) {
    for (QChar c : s)
        if (!LetraDePalavra(c)) return false;
    return true;
}

// An occurrence of `palavra` at `i` is a whole word when a word character at either end of it is not
// continued by another one in the text.
bool PalavraInteira(const QString& texto, qsizetype i, const QString& palavra) {
    // `palavra` must not be empty, as front() and back() are read. "CHAR(10)" in "VARCHAR(10)"
    // starts at i = 3 after the letter "R" and is refused; its last character ")" is no word
    // character, so what follows it is not tested.
    const qsizetype fim = i + palavra.size();
    if (LetraDePalavra(palavra.front()) && i > 0 && LetraDePalavra(texto.at(i - 1))) return false;
    if (LetraDePalavra(palavra.back()) && fim < texto.size() && LetraDePalavra(texto.at(fim))) return false;
    return true;
}

} // namespace

namespace qx {

const QStringList& PalavrasFixasDoRealce() {
    static const QStringList palavras = {
        QStringLiteral("ALTER"),  QStringLiteral("ADD"),        QStringLiteral("FOREIGN"),
        QStringLiteral("KEY"),    QStringLiteral("REFERENCES"), QStringLiteral("ON"),
        QStringLiteral("UPDATE"), QStringLiteral("SET"),        QStringLiteral("NULL"),
        QStringLiteral("DELETE"), QStringLiteral("CASCADE"),    QStringLiteral("RESTRICT"),
        QStringLiteral("ACTION"), QStringLiteral("DEFAULT")};
    return palavras;
}

QStringList PalavrasDoRealce(const QStringList& lista) {
    static const QStringList colchetes = {QStringLiteral(")"), QStringLiteral("("), QStringLiteral("["),
                                          QStringLiteral("]"), QStringLiteral("}"), QStringLiteral("{")};
    QString tudo = (lista + PalavrasFixasDoRealce()).join(QLatin1Char(' '));
    // A CR LF pair becomes two blanks, and SkipEmptyParts drops the empty word between them.
    tudo.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStringList palavras = tudo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Only a word that is nothing but a bracket goes; "CHAR(10)" stays whole and later lands in
    // FCompostas.
    palavras.removeIf([&](const QString& p) { return colchetes.contains(p); });
    return palavras;
}

} // namespace qx

TRealceSQL::TRealceSQL(QTextDocument* documento, const QStringList& palavras, const QColor& corDoTexto)
    : QSyntaxHighlighter(documento), FCorDoTexto(corDoTexto) {
    for (const QString& p : palavras) {
        if (SoLetrasDePalavra(p))
            FSimples.insert(p);
        else if (!FCompostas.contains(p))
            FCompostas.append(p);
    }
    // Painting starts only once both word lists are filled; in the constructor's body the virtual
    // call already reaches this class's highlightBlock.
    rehighlight();
}

void TRealceSQL::highlightBlock(const QString& text) {
    const auto n = static_cast<int>(text.size());
    QTextCharFormat normal;
    normal.setForeground(FCorDoTexto);
    normal.setFontWeight(QFont::Bold);
    // Copied from `normal` to keep the bold weight, since setFormat replaces formats instead of
    // merging them.
    QTextCharFormat palavra = normal;
    palavra.setForeground(CorDaPalavra());
    QTextCharFormat comentario;
    comentario.setForeground(CorDoComentario());
    comentario.setFontWeight(QFont::Normal);
    comentario.setFontItalic(true);

    setFormat(0, n, normal);

    // Keywords.
    if (!FSimples.isEmpty()) {
        int i = 0;
        while (i < n) {
            if (!LetraDePalavra(text.at(i))) {
                ++i;
                continue;
            }
            int fim = i;
            while (fim < n && LetraDePalavra(text.at(fim)))
                ++fim;
            if (FSimples.contains(QStringView(text).mid(i, fim - i).toString()))
                setFormat(i, fim - i, palavra);
            // Jumping past the whole run keeps its parts from being tested: "UPDATED" is looked up
            // once and never matches "UPDATE".
            i = fim;
        }
    }
    for (const QString& p : std::as_const(FCompostas)) {
        qsizetype i = text.indexOf(p);
        while (i >= 0) {
            if (PalavraInteira(text, i, p)) {
                setFormat(static_cast<int>(i), static_cast<int>(p.size()), palavra);
                i = text.indexOf(p, i + p.size());
            } else {
                // A refused match moves on by one character, because a valid occurrence may
                // overlap it.
                i = text.indexOf(p, i + 1);
            }
        }
    }

    // Block comments, carried from line to line while unterminated.
    setCurrentBlockState(0);
    qsizetype pos = 0;
    if (previousBlockState() == kDentroDeComentario) {
        const qsizetype fim = text.indexOf(QLatin1String("*/"));
        if (fim < 0) {
            setFormat(0, n, comentario);
            setCurrentBlockState(kDentroDeComentario);
            pos = n;
        } else {
            setFormat(0, static_cast<int>(fim + 2), comentario);
            pos = fim + 2;
        }
    }
    while (pos < n) {
        const qsizetype inicio = text.indexOf(QLatin1String("/*"), pos);
        if (inicio < 0) break;
        const qsizetype fim = text.indexOf(QLatin1String("*/"), inicio + 2);
        if (fim < 0) {
            setFormat(static_cast<int>(inicio), static_cast<int>(n - inicio), comentario);
            setCurrentBlockState(kDentroDeComentario);
            break;
        }
        setFormat(static_cast<int>(inicio), static_cast<int>(fim + 2 - inicio), comentario);
        pos = fim + 2;
    }

    // Line comments.
    if (const qsizetype i = text.indexOf(QLatin1String("--")); i >= 0)
        setFormat(static_cast<int>(i), static_cast<int>(n - i), comentario);
}
