#pragma once

#include <QColor>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QSyntaxHighlighter>

class QTextDocument;

namespace qx {

// Words every keyword list of the DDL viewer holds besides the template's own.
const QStringList& PalavrasFixasDoRealce();

// The viewer's keyword list from the generator's: the fixed words appended, everything split again at
// blanks and line breaks (no empty words), and the bare brackets ")", "(", "[", "]", "}" and "{" dropped.
QStringList PalavrasDoRealce(const QStringList& lista);

} // namespace qx

// Colouring of a DDL script: everything bold in the text colour, the keywords blue (whole words, letter
// case counts), then "/* ... */" (to the end of the text when unterminated) and "--" to the end of the line
// green and italic, not bold. Comments come last, so a keyword inside one takes the comment's colour. It
// only formats the layout: the document's text and its modified flag are never touched.
class TRealceSQL : public QSyntaxHighlighter {
public:
    // `palavras` as qx::PalavrasDoRealce gives them.
    TRealceSQL(QTextDocument* documento, const QStringList& palavras, const QColor& corDoTexto);

    static QColor CorDaPalavra() { return QColor(0, 0, 255); }
    static QColor CorDoComentario() { return QColor(0, 128, 0); }

protected:
    void highlightBlock(const QString& text) override;

private:
    // Keywords made only of word characters are looked up by the word they match; the others are searched.
    QSet<QString> FSimples;
    QStringList FCompostas;
    QColor FCorDoTexto;
};
