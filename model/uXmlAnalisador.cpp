#include "model/uXmlAnalisador.h"

#include "model/uXml.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

// The size of the huge pages of the usual processors.
constexpr size_t kBloco = 2 * 1024 * 1024;
constexpr size_t kCabecalho = alignof(std::max_align_t);

using uchar = unsigned char;

enum class TCodificacao { Latin1, Utf8 };

// Classes of the bytes of character data.
enum : uint8_t {
    kComum = 0,    // a character that is not a blank
    kBranco = 1,   // space, TAB, LF: the blanks of the layout (CR is special)
    kEspecial = 2, // '<', '&', CR, ']' and the forbidden controls
};

// Bits of the name table.
enum : uint8_t {
    kInicioDeNome = 1,
    kParteDeNome = 2,
};

// What each byte is to the reader, looked up instead of tested in the inner loops.
struct TTabelas {
    uint8_t Texto[256];
    // Attribute values: 1 for the bytes that need a look (quotes, '<', '&', blanks other than space,
    // controls).
    uint8_t Atributo[256];
    uint8_t NomeLatin1[256];
    uint8_t NomeAscii[256];

    constexpr TTabelas() : Texto(), Atributo(), NomeLatin1(), NomeAscii() {
        for (int c = 0; c < 256; ++c) {
            const bool controle = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
            Texto[c] = controle || c == '<' || c == '&' || c == '\r' || c == ']' ? kEspecial
                       : c == ' ' || c == '\t' || c == '\n'                      ? kBranco
                                                                                 : kComum;
            Atributo[c] = c < 0x20 || c == '<' || c == '&' || c == '"' || c == '\'' ? 1 : 0;
            const bool letra = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
            const bool parte = letra || (c >= '0' && c <= '9') || c == '-' || c == '.';
            NomeAscii[c] = uint8_t((letra ? kInicioDeNome : 0) | (parte ? kParteDeNome : 0));
            // The Latin-1 letters the general reader takes in names; ':' is left to it too.
            const bool letraLatin1 = (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || c >= 0xF8;
            NomeLatin1[c] = uint8_t(NomeAscii[c] | (letraLatin1 ? kInicioDeNome | kParteDeNome : 0) |
                                    (c == 0xB7 ? kParteDeNome : 0));
        }
    }
};

constexpr TTabelas kTabelas;

constexpr qsizetype kMaiorValorCompartilhado = 32;
constexpr qsizetype kMaiorNomeCompartilhado = 64;

bool Branco(uchar c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The characters a character reference may stand for, as the general reader accepts them.
bool ReferenciaPermitida(uint32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    return c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Well-formed UTF-8 without U+FFFE and U+FFFF, which the general reader refuses wherever they appear.
bool Utf8Valido(const uchar* p, const uchar* fim) {
    while (p < fim) {
        if (fim - p >= 8) {
            uint64_t bloco;
            std::memcpy(&bloco, p, 8);
            if ((bloco & 0x8080808080808080ull) == 0) {
                p += 8;
                continue;
            }
        }
        const uchar c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        const auto continuacao = [&](qsizetype i) { return p + i < fim && (p[i] & 0xC0) == 0x80; };
        if (c >= 0xC2 && c <= 0xDF) {
            if (!continuacao(1)) return false;
            p += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (!continuacao(1) || !continuacao(2)) return false;
            if (c == 0xE0 && p[1] < 0xA0) return false;
            if (c == 0xED && p[1] > 0x9F) return false;
            if (c == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF)) return false;
            p += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (!continuacao(1) || !continuacao(2) || !continuacao(3)) return false;
            if (c == 0xF0 && p[1] < 0x90) return false;
            if (c == 0xF4 && p[1] > 0x8F) return false;
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

void AcrescenteCodigo(std::u16string& destino, uint32_t c) {
    if (c > 0xFFFF) {
        destino += QChar::highSurrogate(c);
        destino += QChar::lowSurrogate(c);
    } else {
        destino += char16_t(c);
    }
}

QString ComoQString(const std::u16string& s) {
    if (s.empty()) return QString();
    return QString(reinterpret_cast<const QChar*>(s.data()), qsizetype(s.size()));
}

// The same string for the same characters in every document read, kept for the life of the process, up to
// a bound: copying and dropping a string whose data is permanent touches no reference count, and a
// document's tree holds millions of copies of a few dozen names and values.
QString Permanente(QString texto) {
    static std::mutex trava;
    static auto* conhecidos = new QHash<QString, QString>;
    constexpr qsizetype limite = 8192;
    if (texto.isEmpty()) return texto;
    const std::lock_guard<std::mutex> guarda(trava);
    const auto it = conhecidos->constFind(texto);
    if (it != conhecidos->cend()) return it.value();
    if (conhecidos->size() >= limite) return texto;
    auto* dados = new char16_t[size_t(texto.size()) + 1];
    std::memcpy(dados, texto.utf16(), sizeof(char16_t) * size_t(texto.size() + 1));
    const QString permanente = QString::fromRawData(reinterpret_cast<const QChar*>(dados), texto.size());
    conhecidos->insert(permanente, permanente);
    return permanente;
}

// Strings built once per distinct byte sequence: a document repeats a few dozen names and values
// millions of times, and each repetition then costs a reference count instead of an allocation.
class TCompartilhados {
public:
    explicit TCompartilhados(qsizetype limite) : FLimite(limite) {}

    template <typename Decodifique> QString Obtenha(const uchar* s, qsizetype n, Decodifique decodifique) {
        const uint32_t hash = Hash(s, n);
        if (!FEntradas.empty()) {
            const size_t mascara = FEntradas.size() - 1;
            for (size_t i = hash & mascara;; i = (i + 1) & mascara) {
                TEntrada& e = FEntradas[i];
                if (!e.Chave) break;
                if (e.Hash == hash && e.Tamanho == n && Iguais(e.Chave, s, n)) return e.Valor;
            }
        }
        // Past the bound, what was not seen yet is most likely unique: it is not worth keeping.
        if (FUsadas >= FLimite) return decodifique(s, n);
        QString valor = Permanente(decodifique(s, n));
        Insira(s, n, hash, valor);
        return valor;
    }

private:
    // A string and the bytes (in the document) it was decoded from.
    struct TEntrada {
        const uchar* Chave = nullptr;
        qsizetype Tamanho = 0;
        uint32_t Hash = 0;
        QString Valor;
    };
    std::vector<TEntrada> FEntradas;
    qsizetype FUsadas = 0;
    qsizetype FLimite;

    static uint32_t Hash(const uchar* s, qsizetype n) {
        uint64_t h = uint64_t(n) * 0x9E3779B97F4A7C15ull;
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t palavra;
            std::memcpy(&palavra, s + i, 8);
            h = (h ^ palavra) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        for (; i < n; ++i)
            h = (h ^ s[i]) * 0x100000001B3ull;
        h ^= h >> 29;
        return uint32_t(h);
    }

    static bool Iguais(const uchar* a, const uchar* b, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    void Insira(const uchar* s, qsizetype n, uint32_t hash, const QString& valor) {
        if (size_t(FUsadas + 1) * 2 > FEntradas.size()) {
            std::vector<TEntrada> antigas(FEntradas.empty() ? 64 : FEntradas.size() * 2);
            antigas.swap(FEntradas);
            for (TEntrada& e : antigas)
                if (e.Chave) Coloque(std::move(e));
        }
        Coloque({s, n, hash, valor});
        ++FUsadas;
    }

    void Coloque(TEntrada&& e) {
        const size_t mascara = FEntradas.size() - 1;
        size_t i = e.Hash & mascara;
        while (FEntradas[i].Chave)
            i = (i + 1) & mascara;
        FEntradas[i] = std::move(e);
    }
};

} // namespace

void* TXmlBlocos::Aloque(size_t tamanho, size_t alinhamento) {
    const size_t desvio = (alinhamento - reinterpret_cast<quintptr>(FLivre) % alinhamento) % alinhamento;
    if (tamanho + desvio > FRestante) {
        if (tamanho + alinhamento > kBloco - kCabecalho) throw std::bad_alloc();
        // Blocks of one size, aligned to it, each starting with its owner: an element finds its blocks
        // from its own address.
        void* memoria = std::aligned_alloc(kBloco, kBloco);
        if (!memoria) throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
        // Past the first block the document is a big one: huge pages spare it most of its page faults.
        if (!FBlocos.empty()) madvise(memoria, kBloco, MADV_HUGEPAGE);
#endif
        FBlocos.push_back(memoria);
        *static_cast<TXmlBlocos**>(memoria) = this;
        FLivre = static_cast<std::byte*>(memoria) + kCabecalho;
        FRestante = kBloco - kCabecalho;
        return Aloque(tamanho, alinhamento);
    }
    void* p = FLivre + desvio;
    FLivre += desvio + tamanho;
    FRestante -= desvio + tamanho;
    FVivos.fetch_add(1, std::memory_order_relaxed);
    return p;
}

TXmlBlocos* TXmlBlocos::De(const void* p) {
    return *reinterpret_cast<TXmlBlocos* const*>(reinterpret_cast<quintptr>(p) & ~quintptr(kBloco - 1));
}

TXmlBlocos::~TXmlBlocos() {
    for (void* bloco : FBlocos)
        std::free(bloco);
}

void TXmlBlocos::Libere(qsizetype n) {
    if (FVivos.fetch_sub(n, std::memory_order_acq_rel) == n) delete this;
}

void TXmlBlocos::ReinicieSeLivres() {
    if (FBlocos.empty() || FVivos.load(std::memory_order_acquire) != 1) return;
    for (size_t i = 1; i < FBlocos.size(); ++i)
        std::free(FBlocos[i]);
    FBlocos.resize(1);
    FLivre = static_cast<std::byte*>(FBlocos.front()) + kCabecalho;
    FRestante = kBloco - kCabecalho;
}

// The reader proper: a single pass over the bytes that gives up at the first thing it is not sure of.
class TAnalisadorXml {
public:
    explicit TAnalisadorXml(const QByteArray& bytes)
        : TAnalisadorXml(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()) {}
    TAnalisadorXml(const uchar* bytes, qsizetype tamanho)
        : Inicio(bytes), P(bytes), Fim(bytes + tamanho), FBlocos(new TXmlBlocos), FValores(4096),
          FNomes(1024) {}

    ~TAnalisadorXml() {
        for (TXmlNo* no : FPendentes)
            delete no;
        FBlocos->Libere(1);
    }

    TAnalisadorXml(const TAnalisadorXml&) = delete;
    TAnalisadorXml& operator=(const TAnalisadorXml&) = delete;

    bool Analise(std::unique_ptr<TXmlNo>& raiz, QString& folhaDeEstilo) {
        if (!Declaracao() || !Diversos(false) || !Elementos() || !Diversos(true)) return false;
        raiz.reset(FPendentes.front());
        FPendentes.clear();
        folhaDeEstilo = FFolha;
        return true;
    }

    // ---- Reading in parts (TXmlEmPartes): the elements above FNivelDosBlocos are kept by the caller, not
    // in FPendentes, and each child read whole is handed over as soon as it ends.

    bool InicieEmPartes(std::unique_ptr<TXmlNo>& raiz) {
        FNivelDosBlocos = 2;
        if (!Declaracao() || !Diversos(false) || !Abertura()) return false;
        raiz.reset(TireDosPendentes());
        if (!FNiveis.empty()) {
            FNivelDaRaiz = FNiveis.front();
            FNivelDaRaiz.TeveFilhos = true;
        }
        return true;
    }

    const QString& Folha() const { return FFolha; }
    size_t Profundidade() const { return FNiveis.size(); }

    // The next child of the innermost open element: read whole (`inteiro`) and handed over, or its start tag
    // alone, the child then being the innermost open element (or handed over already closed, when it is an
    // empty element: `fechado`). Fim when the innermost element ends instead.
    TXmlEmPartes::TPasso ProximoFilho(std::unique_ptr<TXmlNo>& filho, bool inteiro, bool& fechado) {
        if (FNiveis.empty()) return TXmlEmPartes::TPasso::Falha;
        const size_t nivel = FNiveis.size();
        FBlocos->ReinicieSeLivres();
        while (true) {
            if (!Texto()) return TXmlEmPartes::TPasso::Falha;
            if (!Resta(2)) return TXmlEmPartes::TPasso::Falha;
            const uchar c = P[1];
            if (c == '/') {
                if (!Fechamento()) return TXmlEmPartes::TPasso::Falha;
                return TXmlEmPartes::TPasso::Fim;
            }
            if (c == '!') {
                if (!ComentarioOuCdata()) return TXmlEmPartes::TPasso::Falha;
                continue;
            }
            if (c == '?') {
                if (!Instrucao(false)) return TXmlEmPartes::TPasso::Falha;
                continue;
            }
            break;
        }
        FNiveis.back().TeveFilhos = true;
        if (!Abertura()) return TXmlEmPartes::TPasso::Falha;
        fechado = FNiveis.size() == nivel;
        if (inteiro) {
            while (FNiveis.size() > nivel) {
                if (!Texto() || !Resta(2)) return TXmlEmPartes::TPasso::Falha;
                const uchar c = P[1];
                if (c == '/') {
                    if (!Fechamento()) return TXmlEmPartes::TPasso::Falha;
                } else if (c == '!') {
                    if (!ComentarioOuCdata()) return TXmlEmPartes::TPasso::Falha;
                } else if (c == '?') {
                    if (!Instrucao(false)) return TXmlEmPartes::TPasso::Falha;
                } else if (!Abertura()) {
                    return TXmlEmPartes::TPasso::Falha;
                }
            }
            fechado = true;
        }
        filho.reset(TireDosPendentes());
        return TXmlEmPartes::TPasso::Filho;
    }

    qsizetype Posicao() const { return P - Inicio; }

    // Back to a place between two children of the root, as the reading in parts stood there.
    void VolteParaARaiz(qsizetype posicao) {
        FNiveis.assign(1, FNivelDaRaiz);
        FPendentes.clear();
        P = Inicio + posicao;
    }

    bool TermineEmPartes() { return FNiveis.empty() && Diversos(true); }

private:
    // An element still open: where its name is in the bytes, and where its children start in FPendentes.
    struct TNivel {
        TXmlNo* No;
        const uchar* Nome;
        qsizetype TamanhoNome;
        size_t InicioFilhos;
        bool TeveFilhos = false; // some child was handed over already (reading in parts)
    };

    // The element read last, out of FPendentes and of its parent: the caller owns it now.
    TXmlNo* TireDosPendentes() {
        TXmlNo* no = FPendentes.back();
        FPendentes.pop_back();
        no->SetPai(nullptr);
        for (TNivel& n : FNiveis)
            n.InicioFilhos = std::min(n.InicioFilhos, FPendentes.size());
        return no;
    }
    bool TemFilhos(const TNivel& n) const { return n.TeveFilhos || FPendentes.size() > n.InicioFilhos; }
    TNivel FNivelDaRaiz{nullptr, nullptr, 0, 0, false};

    const uchar* const Inicio;
    const uchar* P;
    const uchar* const Fim;
    TXmlBlocos* const FBlocos;
    // Elements this shallow are made on the heap, not in the blocks (the reading in parts keeps them while
    // the blocks are reused).
    size_t FNivelDosBlocos = 0;
    TCodificacao FCodificacao = TCodificacao::Utf8;
    const uint8_t* FTabelaNome = kTabelas.NomeAscii;
    TCompartilhados FValores;
    TCompartilhados FNomes;
    std::vector<TNivel> FNiveis;
    // Per depth, reused: all the character data of the element, and the part that is not layout.
    std::vector<std::u16string> FTodos;
    std::vector<std::u16string> FSignificativos;
    // Elements read whose parent has not ended yet, each parent's children together; they own their
    // finished subtrees.
    std::vector<TXmlNo*> FPendentes;
    std::vector<TXmlAtributo> FAtributos;
    std::vector<std::pair<const uchar*, qsizetype>> FNomesDosAtributos;
    std::u16string FTemporario;
    QString FFolha;
    bool FTemFolha = false;

    bool Resta(qsizetype n) const { return Fim - P >= n; }
    bool Segue(const char* s, qsizetype n) const { return Resta(n) && std::memcmp(P, s, size_t(n)) == 0; }

    qsizetype PuleBrancos() {
        const uchar* inicio = P;
        while (P < Fim && Branco(*P))
            ++P;
        return P - inicio;
    }

    QString Decodificado(const uchar* s, qsizetype n) const {
        if (n == 0) return QStringLiteral("");
        if (FCodificacao == TCodificacao::Latin1)
            return QString::fromLatin1(reinterpret_cast<const char*>(s), n);
        // Not QString::fromUtf8, which drops a leading U+FEFF that the document's text does hold.
        std::u16string texto;
        texto.reserve(size_t(n));
        AcrescenteCru(texto, s, s + n);
        return ComoQString(texto);
    }

    // Appends the characters of bytes that hold no reference and no CR (already checked).
    void AcrescenteCru(std::u16string& destino, const uchar* s, const uchar* fim) const {
        if (FCodificacao == TCodificacao::Latin1) {
            const size_t antes = destino.size();
            destino.resize(antes + size_t(fim - s));
            char16_t* d = destino.data() + antes;
            while (s < fim)
                *d++ = *s++;
            return;
        }
        while (s < fim) {
            uint32_t c = *s;
            if (c < 0x80) {
                destino += char16_t(c);
                ++s;
            } else if (c < 0xE0) {
                AcrescenteCodigo(destino, ((c & 0x1F) << 6) | (s[1] & 0x3F));
                s += 2;
            } else if (c < 0xF0) {
                AcrescenteCodigo(destino, ((c & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
                s += 3;
            } else {
                AcrescenteCodigo(destino, ((c & 0x07) << 18) | ((s[1] & 0x3F) << 12) | ((s[2] & 0x3F) << 6) |
                                              (s[3] & 0x3F));
                s += 4;
            }
        }
    }

    // A reference at P (on the '&'): its character, and P past the ';'. False for anything but the five
    // predefined entities and the character references the general reader accepts.
    bool Referencia(uint32_t& codigo) {
        const uchar* s = P + 1;
        if (s < Fim && *s == '#') {
            ++s;
            const bool hexa = s < Fim && *s == 'x';
            if (hexa) ++s;
            const uchar* digitos = s;
            uint32_t valor = 0;
            while (s < Fim && *s != ';') {
                const uchar c = *s;
                uint32_t d;
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if (hexa && c >= 'a' && c <= 'f')
                    d = c - 'a' + 10;
                else if (hexa && c >= 'A' && c <= 'F')
                    d = c - 'A' + 10;
                else
                    return false;
                valor = valor * (hexa ? 16 : 10) + d;
                if (valor > 0x10FFFF) return false;
                ++s;
            }
            if (s == digitos || s >= Fim || !ReferenciaPermitida(valor)) return false;
            codigo = valor;
            P = s + 1;
            return true;
        }
        static constexpr struct {
            const char* Nome;
            qsizetype Tamanho;
            char Caractere;
        } predefinidas[] = {
            {"lt;", 3, '<'}, {"gt;", 3, '>'}, {"amp;", 4, '&'}, {"apos;", 5, '\''}, {"quot;", 5, '"'}};
        for (const auto& e : predefinidas)
            if (Fim - s >= e.Tamanho && std::memcmp(s, e.Nome, size_t(e.Tamanho)) == 0) {
                codigo = uchar(e.Caractere);
                P = s + e.Tamanho;
                return true;
            }
        return false;
    }

    // Decodes character data between `s` and `fim`, already checked, folding line ends; attribute values
    // also turn TAB and line ends into spaces.
    bool Decodifique(const uchar* s, const uchar* fim, std::u16string& destino, bool atributo) {
        const uchar* salvo = P;
        while (s < fim) {
            const uchar* corrida = s;
            while (s < fim && *s != '&' && *s != '\r' && !(atributo && (*s == '\n' || *s == '\t')))
                ++s;
            AcrescenteCru(destino, corrida, s);
            if (s == fim) break;
            if (*s == '&') {
                P = s;
                uint32_t codigo = 0;
                if (!Referencia(codigo)) return false;
                AcrescenteCodigo(destino, codigo);
                s = P;
            } else if (*s == '\r') {
                ++s;
                if (s < fim && *s == '\n') ++s;
                destino += atributo ? u' ' : u'\n';
            } else {
                ++s;
                destino += u' ';
            }
        }
        P = salvo;
        return true;
    }

    // The XML declaration, when there is one, and the encoding it gives.
    bool Declaracao() {
        if (!(Segue("<?xml", 5) && Resta(6) && Branco(P[5]))) {
            // No declaration: UTF-8, unless the first byte says otherwise (a byte-order mark, UTF-16...).
            return P < Fim && (*P == '<' || Branco(*P)) && Utf8Valido(P, Fim);
        }
        P += 5;
        PuleBrancos();
        const auto pseudoAtributo = [&](const char* nome, qsizetype n, const uchar*& valor,
                                        qsizetype& tamanho) {
            if (!Segue(nome, n)) return false;
            P += n;
            PuleBrancos();
            if (P >= Fim || *P != '=') return false;
            ++P;
            PuleBrancos();
            if (P >= Fim || (*P != '"' && *P != '\'')) return false;
            const uchar aspa = *P++;
            valor = P;
            while (P < Fim && *P != aspa && *P != '<' && *P != '>' && *P != '?' && !Branco(*P))
                ++P;
            if (P >= Fim || *P != aspa) return false;
            tamanho = P - valor;
            ++P;
            return true;
        };
        const uchar* valor = nullptr;
        qsizetype tamanho = 0;
        if (!pseudoAtributo("version", 7, valor, tamanho) || tamanho != 3 ||
            std::memcmp(valor, "1.0", 3) != 0)
            return false;
        FCodificacao = TCodificacao::Utf8;
        bool ascii = false;
        bool espaco = PuleBrancos() > 0;
        if (espaco && Segue("encoding", 8)) {
            if (!pseudoAtributo("encoding", 8, valor, tamanho)) return false;
            QByteArray nome(reinterpret_cast<const char*>(valor), tamanho);
            nome = nome.toLower();
            if (nome == "iso-8859-1" || nome == "iso8859-1" || nome == "latin1" || nome == "latin-1")
                FCodificacao = TCodificacao::Latin1;
            else if (nome == "us-ascii")
                ascii = true;
            else if (nome != "utf-8" && nome != "utf8")
                return false;
            espaco = PuleBrancos() > 0;
        }
        if (espaco && Segue("standalone", 10)) {
            if (!pseudoAtributo("standalone", 10, valor, tamanho)) return false;
            if (!(tamanho == 3 && std::memcmp(valor, "yes", 3) == 0) &&
                !(tamanho == 2 && std::memcmp(valor, "no", 2) == 0))
                return false;
            PuleBrancos();
        }
        if (!Segue("?>", 2)) return false;
        P += 2;
        if (ascii) {
            // Bytes beyond ASCII are decoded by the general reader in a way of its own.
            for (const uchar* s = P; s < Fim; ++s)
                if (*s >= 0x80) return false;
            FCodificacao = TCodificacao::Latin1;
        }
        if (FCodificacao == TCodificacao::Latin1)
            FTabelaNome = kTabelas.NomeLatin1;
        else if (!Utf8Valido(P, Fim))
            return false;
        return true;
    }

    // A name at P; empty when there is none.
    qsizetype Nome() {
        const uchar* inicio = P;
        if (P >= Fim || !(FTabelaNome[*P] & kInicioDeNome)) return 0;
        ++P;
        while (P < Fim && (FTabelaNome[*P] & kParteDeNome))
            ++P;
        return P - inicio;
    }

    // A comment or a CDATA section, P on the "<!"; false for any other markup there.
    bool ComentarioOuCdata() {
        if (Segue("<!--", 4)) return Comentario();
        if (Segue("<![CDATA[", 9)) return Cdata();
        return false;
    }

    // A comment, P on the "<!--".
    bool Comentario() {
        P += 4;
        while (true) {
            if (P >= Fim) return false;
            const uchar c = *P;
            if (c == '-' && Resta(2) && P[1] == '-') {
                if (!Resta(3) || P[2] != '>') return false;
                P += 3;
                return true;
            }
            if (kTabelas.Texto[c] == kEspecial && c != '<' && c != '&' && c != '\r' && c != ']') return false;
            ++P;
        }
    }

    // A processing instruction, P on the "<?"; the first xml-stylesheet before the root is kept.
    bool Instrucao(bool guarde) {
        P += 2;
        const uchar* alvo = P;
        const qsizetype tamanho = Nome();
        if (tamanho == 0) return false;
        if (tamanho == 3 && (alvo[0] | 0x20) == 'x' && (alvo[1] | 0x20) == 'm' && (alvo[2] | 0x20) == 'l')
            return false;
        const uchar* dados = P;
        if (!Segue("?>", 2)) {
            if (P >= Fim || !Branco(*P)) return false;
            while (!Segue("?>", 2)) {
                if (P >= Fim) return false;
                const uchar c = *P;
                if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
                ++P;
            }
        }
        const uchar* fimDosDados = P;
        P += 2;
        if (guarde && !FTemFolha && tamanho == 14 && std::memcmp(alvo, "xml-stylesheet", 14) == 0) {
            if (std::memchr(dados, '\r', size_t(fimDosDados - dados))) return false;
            FFolha = Decodificado(dados, fimDosDados - dados).trimmed();
            if (FFolha.isEmpty()) return false;
            FTemFolha = true;
        }
        return true;
    }

    // Blanks, comments and instructions before the root (up to its '<') or after it (up to the end).
    bool Diversos(bool depois) {
        while (true) {
            PuleBrancos();
            if (P >= Fim) return depois;
            if (*P != '<' || !Resta(2)) return false;
            if (P[1] == '?') {
                if (!Instrucao(!depois)) return false;
            } else if (P[1] == '!') {
                if (!Segue("<!--", 4) || !Comentario()) return false;
            } else {
                return !depois && (FTabelaNome[P[1]] & kInicioDeNome);
            }
        }
    }

    // An attribute value, P on the opening quote.
    bool Valor(QString& valor) {
        const uchar aspa = *P++;
        const uchar* inicio = P;
        bool simples = true;
        while (true) {
            while (P < Fim && !kTabelas.Atributo[*P])
                ++P;
            if (P >= Fim) return false;
            const uchar c = *P;
            if (c == aspa) break;
            if (c == '<' || (c < 0x20 && c != '\t' && c != '\n' && c != '\r')) return false;
            if (c == '&') {
                uint32_t codigo;
                if (!Referencia(codigo)) return false;
                simples = false;
                continue;
            }
            if (c != '"' && c != '\'') simples = false;
            ++P;
        }
        const uchar* fim = P++;
        const qsizetype n = fim - inicio;
        if (simples) {
            valor = n <= kMaiorValorCompartilhado
                        ? FValores.Obtenha(inicio, n,
                                           [this](const uchar* s, qsizetype t) { return Decodificado(s, t); })
                        : Decodificado(inicio, n);
            return true;
        }
        FTemporario.clear();
        if (!Decodifique(inicio, fim, FTemporario, true)) return false;
        valor = FTemporario.empty() ? QStringLiteral("") : ComoQString(FTemporario);
        return true;
    }

    // A start tag, P on the '<'.
    bool Abertura() {
        if (FNiveis.size() >= size_t(TXmlDocumento::ProfundidadeMaxima)) return false;
        ++P;
        const uchar* nome = P;
        const qsizetype tamanhoNome = Nome();
        if (tamanhoNome == 0) return false;
        FAtributos.clear();
        FNomesDosAtributos.clear();
        bool vazio = false;
        while (true) {
            const bool espaco = PuleBrancos() > 0;
            if (P >= Fim) return false;
            if (*P == '>') {
                ++P;
                break;
            }
            if (*P == '/') {
                if (!Resta(2) || P[1] != '>') return false;
                P += 2;
                vazio = true;
                break;
            }
            if (!espaco) return false;
            const uchar* nomeAtributo = P;
            const qsizetype tamanho = Nome();
            if (tamanho == 0) return false;
            for (const auto& [outro, tamanhoOutro] : FNomesDosAtributos)
                if (tamanhoOutro == tamanho && std::memcmp(outro, nomeAtributo, size_t(tamanho)) == 0)
                    return false;
            PuleBrancos();
            if (P >= Fim || *P != '=') return false;
            ++P;
            PuleBrancos();
            if (P >= Fim || (*P != '"' && *P != '\'')) return false;
            TXmlAtributo atributo;
            if (!Valor(atributo.Valor)) return false;
            atributo.Nome = NomeCompartilhado(nomeAtributo, tamanho);
            FAtributos.push_back(std::move(atributo));
            FNomesDosAtributos.emplace_back(nomeAtributo, tamanho);
        }
        const bool nosBlocos = FNiveis.size() >= FNivelDosBlocos;
        auto* no = nosBlocos ? new (FBlocos->Aloque(sizeof(TXmlNo), alignof(TXmlNo))) TXmlNo(QString())
                             : new TXmlNo(QString());
        no->FNome = NomeCompartilhado(nome, tamanhoNome);
        no->FPai = reinterpret_cast<quintptr>(FNiveis.empty() ? nullptr : FNiveis.back().No) |
                   (nosBlocos ? TXmlNo::kNosBlocos : 0);
        FPendentes.push_back(no);
        if (!FAtributos.empty())
            no->FAtributos.assign(std::make_move_iterator(FAtributos.begin()),
                                  std::make_move_iterator(FAtributos.end()));
        if (vazio) return true;
        const size_t nivel = FNiveis.size();
        FNiveis.push_back({no, nome, tamanhoNome, FPendentes.size(), false});
        if (FTodos.size() <= nivel) {
            FTodos.resize(nivel + 1);
            FSignificativos.resize(nivel + 1);
        }
        FTodos[nivel].clear();
        FSignificativos[nivel].clear();
        return true;
    }

    QString NomeCompartilhado(const uchar* s, qsizetype n) {
        if (n > kMaiorNomeCompartilhado) return Decodificado(s, n);
        return FNomes.Obtenha(s, n, [this](const uchar* t, qsizetype m) { return Decodificado(t, m); });
    }

    // An end tag, P on the "</".
    bool Fechamento() {
        P += 2;
        const TNivel nivel = FNiveis.back();
        const uchar* nome = P;
        if (Nome() != nivel.TamanhoNome || std::memcmp(nome, nivel.Nome, size_t(nivel.TamanhoNome)) != 0)
            return false;
        PuleBrancos();
        if (P >= Fim || *P != '>') return false;
        ++P;
        const size_t profundidade = FNiveis.size() - 1;
        TXmlNo* no = nivel.No;
        if (FPendentes.size() > nivel.InicioFilhos) {
            no->FFilhos = std::make_unique<QList<TXmlNo*>>(FPendentes.begin() + qsizetype(nivel.InicioFilhos),
                                                           FPendentes.end());
            FPendentes.resize(nivel.InicioFilhos);
            no->SetTexto(ComoQString(FSignificativos[profundidade]));
        } else if (nivel.TeveFilhos) {
            no->SetTexto(ComoQString(FSignificativos[profundidade]));
        } else {
            no->SetTexto(ComoQString(FTodos[profundidade]));
        }
        FNiveis.pop_back();
        return true;
    }

    // Character data up to the next '<', inside the element at the top.
    bool Texto() {
        if (TemFilhos(FNiveis.back())) {
            // The common case, layout between children: blanks up to the next tag, dropped.
            const uchar* q = P;
            while (true) {
                if (Fim - q >= 8) {
                    uint64_t palavra;
                    std::memcpy(&palavra, q, 8);
                    if (palavra == 0x2020202020202020ull) {
                        q += 8;
                        continue;
                    }
                }
                if (q < Fim && Branco(*q)) {
                    ++q;
                    continue;
                }
                break;
            }
            if (q < Fim && *q == '<') {
                P = q;
                return true;
            }
        }
        const uchar* inicio = P;
        bool branco = true;
        bool simples = true;
        while (true) {
            while (P < Fim && kTabelas.Texto[*P] == kBranco)
                ++P;
            uint8_t classe = kComum;
            while (P < Fim && (classe = kTabelas.Texto[*P]) != kEspecial) {
                branco = branco && classe == kBranco;
                ++P;
            }
            if (P >= Fim) return false;
            const uchar c = *P;
            if (c == '<') break;
            if (c == '&') {
                uint32_t codigo;
                if (!Referencia(codigo)) return false;
                branco = simples = false;
            } else if (c == '\r') {
                simples = false;
                ++P;
            } else if (c == ']') {
                if (Resta(3) && P[1] == ']' && P[2] == '>') return false;
                branco = false;
                ++P;
            } else {
                return false;
            }
        }
        if (P == inicio) return true;
        const size_t profundidade = FNiveis.size() - 1;
        const bool temFilhos = TemFilhos(FNiveis.back());
        if (branco && temFilhos) return true;
        std::u16string& destino = temFilhos ? FSignificativos[profundidade] : FTodos[profundidade];
        const size_t antes = destino.size();
        if (simples)
            AcrescenteCru(destino, inicio, P);
        else if (!Decodifique(inicio, P, destino, false))
            return false;
        if (!branco && !temFilhos) FSignificativos[profundidade].append(destino, antes);
        return true;
    }

    // A CDATA section, P on the "<![CDATA[": never layout, whatever it holds.
    bool Cdata() {
        P += 9;
        const uchar* inicio = P;
        bool temCR = false;
        while (!(Resta(3) && P[0] == ']' && P[1] == ']' && P[2] == '>')) {
            if (P >= Fim) return false;
            const uchar c = *P;
            if (c < 0x20 && c != '\t' && c != '\n') {
                if (c != '\r') return false;
                temCR = true;
            }
            ++P;
        }
        const uchar* fim = P;
        P += 3;
        if (fim == inicio) return true;
        const size_t profundidade = FNiveis.size() - 1;
        const bool temFilhos = TemFilhos(FNiveis.back());
        std::u16string& destino = temFilhos ? FSignificativos[profundidade] : FTodos[profundidade];
        const size_t antes = destino.size();
        if (!temCR) {
            AcrescenteCru(destino, inicio, fim);
        } else {
            // No reference inside a CDATA section: only the line ends to fold.
            for (const uchar* s = inicio; s < fim;) {
                const uchar* corrida = s;
                while (s < fim && *s != '\r')
                    ++s;
                AcrescenteCru(destino, corrida, s);
                if (s == fim) break;
                ++s;
                if (s < fim && *s == '\n') ++s;
                destino += u'\n';
            }
        }
        if (!temFilhos) FSignificativos[profundidade].append(destino, antes);
        return true;
    }

    // The root element and everything inside it, P on its '<'.
    bool Elementos() {
        if (!Abertura()) return false;
        while (!FNiveis.empty()) {
            if (!Texto()) return false;
            // P is on a '<' with at least one byte after it.
            if (!Resta(2)) return false;
            const uchar c = P[1];
            if (c == '/') {
                if (!Fechamento()) return false;
            } else if (c == '!') {
                if (!ComentarioOuCdata()) return false;
            } else if (c == '?') {
                if (!Instrucao(false)) return false;
            } else if (!Abertura()) {
                return false;
            }
        }
        return FPendentes.size() == 1;
    }
};

namespace qx {
bool AnaliseXmlRapido(const QByteArray& bytes, std::unique_ptr<TXmlNo>& raiz, QString& folhaDeEstilo) {
    TAnalisadorXml analisador(bytes);
    return analisador.Analise(raiz, folhaDeEstilo);
}
} // namespace qx

// ------------------------------------------------------------------------------------------- TXmlEmPartes

TXmlEmPartes::TXmlEmPartes(const char* bytes, qsizetype tamanho)
    : FAnalisador(std::make_unique<TAnalisadorXml>(reinterpret_cast<const uchar*>(bytes), tamanho)) {}

TXmlEmPartes::~TXmlEmPartes() = default;

bool TXmlEmPartes::Inicie() {
    return FAnalisador->InicieEmPartes(FRaiz);
}

const QString& TXmlEmPartes::FolhaDeEstilo() const {
    return FAnalisador->Folha();
}

TXmlEmPartes::TPasso TXmlEmPartes::Proximo(std::unique_ptr<TXmlNo>& filho) {
    bool fechado = false;
    return FAnalisador->ProximoFilho(filho, true, fechado);
}

TXmlEmPartes::TPasso TXmlEmPartes::Entre(std::unique_ptr<TXmlNo>& aberto, bool& vazio) {
    return FAnalisador->ProximoFilho(aberto, false, vazio);
}

qsizetype TXmlEmPartes::Posicao() const {
    return FAnalisador->Posicao();
}

int TXmlEmPartes::Profundidade() const {
    return static_cast<int>(FAnalisador->Profundidade());
}

void TXmlEmPartes::VolteParaARaiz(qsizetype posicao) {
    FAnalisador->VolteParaARaiz(posicao);
}

bool TXmlEmPartes::Termine() {
    return FAnalisador->TermineEmPartes();
}
