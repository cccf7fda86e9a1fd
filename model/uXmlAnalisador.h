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
    // The blocks that gave the room at `p`, from the start of the block holding it.
    static TXmlBlocos* De(const void* p);

private:
    ~TXmlBlocos();

    std::vector<void*> FBlocos;
    std::byte* FLivre = nullptr;
    size_t FRestante = 0;
    std::atomic<qsizetype> FVivos{1};
};

namespace qx {
// Reads a byte document into a tree by itself, for the documents it can tell for certain that the general
// reader (QXmlStreamReader) accepts, building the very tree TXmlDocumento would build from that reader:
// elements, attributes, character data with the predefined entities and character references, CDATA,
// comments and processing instructions, in ISO-8859-1, US-ASCII or UTF-8. True with `raiz` and
// `folhaDeEstilo` set (trimmed, null when there is none). False, with both left untouched, for whatever it
// does not handle (a DOCTYPE, another encoding, any malformation): the general reader must decide, and give
// the error. Its plain twin is TXmlDocumento::LeiaGeral, which it must equal tree for tree:
// tests/test_xml.cpp (leitoresIguais, leitorRapidoEmArquivosNossos) checks it. With QX_CAMINHO_SIMPLES set in
// the environment, TXmlDocumento::Leia never takes it.
bool AnaliseXmlRapido(const QByteArray& bytes, std::unique_ptr<TXmlNo>& raiz, QString& folhaDeEstilo);
} // namespace qx
