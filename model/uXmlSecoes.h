#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class TXmlDocumento;
class TXmlEmPartes;
class TXmlNo;

// A node inside an element, kept after the element itself was dropped: the node itself while the document's
// tree is held whole, or a copy of it when each element is dropped once read.
struct TXmlGuardado {
    const TXmlNo* No = nullptr;
    std::unique_ptr<TXmlNo> Copia;
};

// The elements of one section of a model document, in order, one at a time.
class TSecaoXml {
public:
    virtual ~TSecaoXml() = default;
    // The next element, valid until the next call; null after the last one or when reading failed.
    virtual const TXmlNo* Proximo() = 0;
    // A node inside the element Proximo gave last (null for none), for a later pass over the section.
    virtual TXmlGuardado Guarde(const TXmlNo* no) = 0;
};

// A model document as its reader walks it: the root, the information block (the root's first child) and
// the sections after it. Sections are asked by position (1 is the one after the information block) and
// name, in whatever order the reader takes them, each once.
class TDocumentoModelo {
public:
    virtual ~TDocumentoModelo() = default;
    // The root element's name and attributes; null when there is none.
    virtual const TXmlNo* Raiz() = 0;
    // The root's first child, whole; null when there is none.
    virtual const TXmlNo* Informacoes() = 0;
    // The section at `posicao` when it is named `nome`; null otherwise. It lives as long as the document.
    virtual TSecaoXml* Secao(int posicao, const char* nome) = 0;
};

// A tree read whole (a file read by the general reader, the clipboard's text).
class TDocumentoArvore : public TDocumentoModelo {
public:
    explicit TDocumentoArvore(const TXmlDocumento& doc);
    ~TDocumentoArvore() override;
    const TXmlNo* Raiz() override;
    const TXmlNo* Informacoes() override;
    TSecaoXml* Secao(int posicao, const char* nome) override;

private:
    const TXmlDocumento& FDoc;
    std::vector<std::unique_ptr<TSecaoXml>> FSecoes;
};

// A document read from its bytes one element at a time (TXmlEmPartes): every element is dropped once its
// objects are made, so no tree of the whole document is ever held. A section asked before one that comes
// earlier in the bytes is read after going back to where it starts. Whether the bytes are a document the
// fast reader reads whole, well formed to the end, is only known once Termine says so.
class TDocumentoEmPartes : public TDocumentoModelo {
public:
    TDocumentoEmPartes(const char* bytes, qsizetype tamanho);
    ~TDocumentoEmPartes() override;
    const TXmlNo* Raiz() override;
    const TXmlNo* Informacoes() override;
    TSecaoXml* Secao(int posicao, const char* nome) override;
    // Reads whatever was not read yet up to the end of the document: true when the whole document is one
    // the fast reader reads (with every part read so far); false when the general reader must decide.
    bool Termine();
    const QString& FolhaDeEstilo() const;
    // Whether some step failed already.
    bool Falhou() const { return FFalhou; }
    // Told where the reading stands after each element read: what lies before it is not needed again
    // unless the reading comes back to an earlier section.
    std::function<void(qsizetype)> Passou;

private:
    class TSecaoEmPartes;
    friend class TSecaoEmPartes;
    // Goes to the root's child at `posicao` (reading past the ones before it as needed); false when the
    // root has fewer children or reading failed.
    bool VaPara(int posicao);
    // Reads what is left of the open section, dropping it.
    bool FecheSecaoAberta();

    std::unique_ptr<TXmlEmPartes> FLeitor;
    bool FIniciado = false;
    bool FFalhou = false;
    bool FRaizVazia = false;
    // Where each child of the root starts, as far as the reading went; the child the reader stands at (-1
    // past the root's end).
    std::vector<qsizetype> FInicios;
    int FProxima = 0;
    std::unique_ptr<TXmlNo> FInformacoes;
    std::vector<std::unique_ptr<TSecaoEmPartes>> FSecoes;
    TSecaoEmPartes* FAberta = nullptr;
};
