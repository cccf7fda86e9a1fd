#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class TXmlNo;

// Memory for the elements of one document a reader builds: handed out in order from a few large blocks and
// freed at once when the last element is deleted, instead of millions of small allocations each freed on
// its own.
class TXmlBlocos {
public:
    // Starts with one hold, the creator's, given back with Libere(1) like the elements'.
    TXmlBlocos() = default;
    TXmlBlocos(const TXmlBlocos&) = delete;
    TXmlBlocos& operator=(const TXmlBlocos&) = delete;

    // Room for one element; each takes a hold on the blocks.
    void* Aloque(size_t tamanho, size_t alinhamento);
    // Gives back `n` holds; the last one deletes the blocks.
    void Libere(qsizetype n);
    // With no element left in them (only the creator's hold), the blocks are used again from the start.
    void ReinicieSeLivres();
    // The blocks that gave the room at `p`, from the start of the block holding it.
    static TXmlBlocos* De(const void* p);

private:
    ~TXmlBlocos();

    std::vector<void*> FBlocos;
    std::byte* FLivre = nullptr;
    size_t FRestante = 0;
    std::atomic<qsizetype> FVivos{1};
};

class TAnalisadorXml;

// The documents AnaliseXmlRapido reads, read one part at a time, so that no tree of the whole document is
// ever held: the prolog and the root's start tag first, then, inside the innermost open element, each child
// whole (a tree of its own, handed to the caller) or its start tag alone, to read its children in turn.
// The elements read whole live in blocks used again once the caller dropped them all. Anything the fast
// reader does not handle, or a malformation, makes a step fail: the general reader must then decide. The
// bytes must outlive the reading.
class TXmlEmPartes {
public:
    TXmlEmPartes(const char* bytes, qsizetype tamanho);
    ~TXmlEmPartes();
    TXmlEmPartes(const TXmlEmPartes&) = delete;
    TXmlEmPartes& operator=(const TXmlEmPartes&) = delete;

    // The prolog and the root's start tag; the root (without children) is then Raiz().
    bool Inicie();
    const TXmlNo* Raiz() const { return FRaiz.get(); }
    const QString& FolhaDeEstilo() const;

    enum class TPasso { Filho, Fim, Falha };
    // The next child of the innermost open element, read whole; Fim when that element ends instead (its end
    // tag is read).
    TPasso Proximo(std::unique_ptr<TXmlNo>& filho);
    // The next child's start tag alone (its attributes, no children): it becomes the innermost open element,
    // unless it is an empty element (`vazio`), closed already. Fim when the innermost element ends instead.
    TPasso Entre(std::unique_ptr<TXmlNo>& aberto, bool& vazio);
    // Open elements, the root's level being 1.
    int Profundidade() const;
    // Where the reading stands in the bytes; at the root's level (between two of its children) it can come
    // back there.
    qsizetype Posicao() const;
    void VolteParaARaiz(qsizetype posicao);
    // Once the root ended: what may follow it.
    bool Termine();

private:
    std::unique_ptr<TAnalisadorXml> FAnalisador;
    std::unique_ptr<TXmlNo> FRaiz;
};

namespace qx {
// Reads a byte document into a tree by itself, for the documents it can tell for certain that the general
// reader (QXmlStreamReader) accepts, building the very tree TXmlDocumento would build from that reader:
// elements, attributes, character data with the predefined entities and character references, CDATA,
// comments and processing instructions, in ISO-8859-1, US-ASCII or UTF-8. True with `raiz` and
// `folhaDeEstilo` set (trimmed, null when there is none). False, with both left untouched, for whatever it
// does not handle (a DOCTYPE, another encoding, any malformation): the general reader must decide, and give
// the error. Its plain twin is TXmlDocumento::LeiaGeral, which it must equal tree for tree:
// tests/test_xml.cpp (readersAgree, fastReaderOnOurFiles) checks it. With QX_CAMINHO_SIMPLES set in
// the environment, TXmlDocumento::Leia never takes it.
bool AnaliseXmlRapido(const QByteArray& bytes, std::unique_ptr<TXmlNo>& raiz, QString& folhaDeEstilo);
} // namespace qx
