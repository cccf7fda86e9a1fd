#pragma once

#include <QByteArray>
#include <QString>

// The stylesheet instruction of a model, "<?xml-stylesheet type="text/xsl" href="..."?>", built from and read
// back into a reference (a file name or address). A reference the instruction cannot hold is refused: "?>"
// would end it early and a line break or another control character would break the line it must stay on.
// Quotes, ampersands and less-than signs are written as the predefined entities the pseudo-attribute allows,
// so the model's next XML save writes a line that reads back to the same reference.
class TXsl {
public:
    const QString& arq() const { return Farq; }
    // False (nothing changes) for a reference the instruction cannot hold.
    bool Setarq(const QString& v);
    const QString& Xsl() const { return FXsl; }
    // The reference becomes the text between the first href=" and the next "?> (entities resolved).
    void SetXsl(const QString& v);
    const QString& DefaultXsl() const { return FDefaultXsl; }
    void SetDefaultXsl(const QString& v);

    // Why a reference cannot be held; empty when it can.
    static QString MotivoDeRecusa(const QString& referencia);
    // The instruction for a reference (its special characters as entities); empty when it is refused.
    static QString Instrucao(const QString& referencia);
    // The reference an instruction names.
    static QString Referencia(const QString& instrucao);

private:
    QString Farq;
    QString FXsl;
    QString FDefaultXsl;
};

namespace qx {

// A file path picked in a dialog as a reference of the instruction: the characters a URI may not carry as
// they are (spaces, "%", quotes, non-ASCII letters...) percent-encoded as UTF-8, so "/a b/ç.xsl" gives
// "/a%20b/%C3%A7.xsl".
QString ReferenciaDeArquivo(const QString& caminho);

// The text of the built-in default stylesheet, "Quadrix.xsl".
QString XslPadrao();

// A stylesheet file's bytes as text and text as a file's bytes, in the encoding its XML declaration names
// (ISO-8859-1 as Latin-1; UTF-8 otherwise). Characters Latin-1 lacks are written as character references.
QString TextoDoXsl(const QByteArray& bytes);
QByteArray BytesDoXsl(const QString& texto);

// Whether the bytes are a model file as the program writes them: XML whose root's first child holds an
// element `Tipo` with an attribute `Valor`.
bool EhArquivoDeModelo(const QByteArray& bytes);

// A model file's bytes with the stylesheet instruction `instrucao` (ASCII) as its second line: an
// instruction already right after the declaration is replaced, the rest is kept byte for byte (line ends
// included, the file's own style for the new line). When the declaration does not end its line the
// instruction goes right after it; without a declaration, first. Null for a file in a 16- or 32-bit
// encoding, which a byte-wise edit would corrupt.
QByteArray IncluaInstrucao(const QByteArray& arquivo, const QByteArray& instrucao);

} // namespace qx
