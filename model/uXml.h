#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

class QXmlStreamReader;
class TAnalisadorXml;
class TXmlBlocos;

// Where and why reading an XML document failed. Line and column come from the parser (0 when the failure is
// not inside the document, e.g. a missing file).
struct TXmlErro {
    QString Mensagem;
    qint64 Linha = 0;
    qint64 Coluna = 0;

    // The message followed by the position, ready for the log.
    QString Texto() const;
};

// One attribute of an element, in the order it was set or read.
struct TXmlAtributo {
    QString Nome;
    QString Valor;
};

// An element of a TXmlDocumento: name, ordered attributes, text and child elements. Comments and processing
// instructions are not kept, so children are always elements.
class TXmlNo {
public:
    explicit TXmlNo(const QString& nome);
    ~TXmlNo();
    TXmlNo(const TXmlNo&) = delete;
    TXmlNo& operator=(const TXmlNo&) = delete;

    // Elements a reader creates live in blocks shared by the whole document, given back with the last of
    // them; deleting one is the same for callers, whoever created it.
    static void operator delete(TXmlNo* no, std::destroying_delete_t);
    static void operator delete(void* p) { ::operator delete(p); }

    const QString& Nome() const { return FNome; }
    void SetNome(const QString& nome) { FNome = nome; }

    // Value of the attribute; empty when it is absent.
    QString Atributo(const QString& nome) const;
    bool TemAtributo(const QString& nome) const;
    // Replaces the value in place when the attribute exists, appends it otherwise.
    void SetAtributo(const QString& nome, const QString& valor);
    bool RemovaAtributo(const QString& nome);
    const std::vector<TXmlAtributo>& Atributos() const { return FAtributos; }

    // Concatenation of the element's character data.
    const QString& Texto() const { return FTexto ? *FTexto : kSemTexto; }
    void SetTexto(const QString& texto);

    TXmlNo* Pai() const { return reinterpret_cast<TXmlNo*>(FPai & ~kNosBlocos); }
    int NumFilhos() const { return FFilhos ? int(FFilhos->size()) : 0; }
    // Child element at position i (0-based), or null.
    TXmlNo* FilhoN(int i) const;
    // First child element with exactly that name, or null.
    TXmlNo* Filho(const QString& nome) const;
    // Shares the element's own list: no copy is made unless the children change while it is held.
    QList<TXmlNo*> Filhos() const { return FFilhos ? *FFilhos : QList<TXmlNo*>(); }
    QList<TXmlNo*> Filhos(const QString& nome) const;

    // Appends a new empty child element and returns it.
    TXmlNo* NovoFilho(const QString& nome);
    // Takes ownership of a detached element and inserts it at `posicao` (appends when out of range).
    TXmlNo* AdoteFilho(std::unique_ptr<TXmlNo> filho, int posicao = -1);
    // Detaches a child and hands it to the caller; null when `filho` is not a child of this element.
    std::unique_ptr<TXmlNo> RetireFilho(TXmlNo* filho);
    bool RemovaFilho(TXmlNo* filho);
    bool RemovaFilho(int i);
    void RemovaFilhos();

private:
    friend class TAnalisadorXml;

    static const QString kSemTexto;
    static constexpr quintptr kNosBlocos = 1;

    void SetPai(TXmlNo* pai) { FPai = reinterpret_cast<quintptr>(pai) | (FPai & kNosBlocos); }
    // The blocks holding this element when a reader created it, null otherwise.
    TXmlBlocos* Blocos() const;

    // Documents hold millions of elements, most without text or children: every byte counts.
    QString FNome;
    std::vector<TXmlAtributo> FAtributos;
    // Owned: deleted with the element. None at all for the many elements that never had children.
    std::unique_ptr<QList<TXmlNo*>> FFilhos;
    // Null for no text, owned otherwise (or the shared empty text).
    QString* FTexto = nullptr;
    // The parent, and in the lowest bit whether the element lives in a reader's blocks.
    quintptr FPai = 0;
};

// An XML document: the root element and the optional xml-stylesheet instruction. Files are read with the
// encoding they declare and always written as ISO-8859-1 with CR LF line ends, so what is written reads
// back to the same tree and writes again to the same bytes.
class TXmlDocumento {
public:
    // Deepest nesting of elements read or written; deeper documents are refused.
    static constexpr int ProfundidadeMaxima = 1024;

    TXmlDocumento();
    ~TXmlDocumento();
    TXmlDocumento(const TXmlDocumento&) = delete;
    TXmlDocumento& operator=(const TXmlDocumento&) = delete;

    TXmlNo* Raiz() const { return FRaiz.get(); }
    // Replaces the root (and everything below it) with a new empty element.
    TXmlNo* NovaRaiz(const QString& nome);

    // Data of the xml-stylesheet instruction, e.g. type="text/xsl" href="Quadrix.xsl"; empty for none.
    // Surrounding blanks are trimmed.
    const QString& FolhaDeEstilo() const { return FFolhaDeEstilo; }
    void SetFolhaDeEstilo(const QString& dados);

    // Drops the root and the stylesheet.
    void Limpe();

    // Readers: on success the document holds what was read; on failure it keeps its previous content.
    // Bytes go through a fast reader of their own when the document is plainly well formed in an encoding
    // it knows, and through the general one otherwise, which gives the same tree or reports the error.
    // Takes the byte-level reader (qx::AnaliseXmlRapido) where it can, unless QX_CAMINHO_SIMPLES is set.
    bool Leia(const QByteArray& bytes, TXmlErro* erro = nullptr);
    // The general reader alone, whatever the document: what Leia falls back on.
    bool LeiaGeral(const QByteArray& bytes, TXmlErro* erro = nullptr);
    // Text that is already decoded (the clipboard): the declared encoding is ignored.
    bool LeiaTexto(const QString& texto, TXmlErro* erro = nullptr);
    // A regular file of at most qx::LimiteDeLeitura bytes; anything else is refused without waiting on it.
    bool LeiaArquivo(const QString& caminho, TXmlErro* erro = nullptr);

    // Writers. Characters XML cannot carry are dropped, each affected value giving one line in `avisos`
    // (which is replaced). A name that is not a valid XML name in ISO-8859-1, a missing root, nesting beyond
    // ProfundidadeMaxima or a stylesheet that cannot be written make the write fail with `erro`.
    bool Escreva(QByteArray* saida, QStringList* avisos = nullptr, QString* erro = nullptr) const;
    bool EscrevaTexto(QString* saida, QStringList* avisos = nullptr, QString* erro = nullptr) const;
    // Through qx::GraveArquivo: on failure the previous file is left as it was; a file written in place (its
    // folder takes no new file) adds a line to `avisos`.
    bool Salve(const QString& caminho, QStringList* avisos = nullptr, QString* erro = nullptr) const;

private:
    bool LeiaDe(QXmlStreamReader& leitor, TXmlErro* erro);

    std::unique_ptr<TXmlNo> FRaiz;
    QString FFolhaDeEstilo;
};

namespace qx {
// Booleans as the program's files write them: "-1" for true, "0" for false.
inline QString TextoLogico(bool v) {
    return v ? QStringLiteral("-1") : QStringLiteral("0");
}
// Reads a boolean text: a whole number (0 is false, any other true) or the words true/false in any case,
// blanks around it ignored. False when the text is neither.
bool LeiaLogico(const QString& texto, bool& valor);
} // namespace qx
