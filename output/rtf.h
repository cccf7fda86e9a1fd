#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QTextDocument;

// How a run of text looks: font, size in points (0: the document's), bold, italic, underline and colour
// (invalid: the reader's automatic colour).
struct TFormatoRtf {
    QString Fonte;
    double Tamanho = 0;
    bool Negrito = false;
    bool Italico = false;
    bool Sublinhado = false;
    QColor Cor;
};

// Writes a rich-text (RTF 1.x) document: a header with the font and colour tables, then paragraphs of
// formatted runs. Characters of the Windows-1252 code page go out as \'xx, any other as \uN? (UTF-16 units),
// so the file is plain ASCII and every reader gets the same text back.
class TEscritorRtf {
public:
    // The default font of the document, and its size in points.
    explicit TEscritorRtf(const QString& fonte = QStringLiteral("Tahoma"), double tamanho = 10);

    // Appends a run; line breaks inside it (CR LF, CR, LF, U+2028) become line breaks of the paragraph.
    void Texto(const QString& texto, const TFormatoRtf& formato = {});
    // Ends the current paragraph.
    void FimDeParagrafo();
    // The whole document; an unfinished paragraph is ended.
    QByteArray Documento() const;

    // A text in RTF's escaped form.
    static QByteArray Escape(const QString& texto);

private:
    int IndiceDaFonte(const QString& fonte);
    int IndiceDaCor(const QColor& cor);

    QStringList FFontes;
    QList<QColor> FCores;
    double FTamanho;
    QByteArray FCorpo;
    bool FParagrafoAberto = false;
};

namespace qx {

// A rich-text document as RTF: each block a paragraph, each fragment a run with its family, size, bold,
// italic, underline and colour.
QByteArray RtfDoDocumento(const QTextDocument& documento);

// Writes the document as an RTF file, atomically; false with a reason in `erro`.
bool SalveRtf(const QTextDocument& documento, const QString& arq, QString* erro = nullptr);

} // namespace qx
