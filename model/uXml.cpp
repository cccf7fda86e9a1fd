/*
 * Implements the XML tree, the serializer that turns it into ISO-8859-1 bytes and the reading
 * paths that build it. Leia normally offers the bytes to the fast reader first and, when that
 * gives up, hands them to LeiaDe, which drives a QXmlStreamReader with a stack of open elements.
 * LeiaDe and Escreva build their results in locals and hand them over only on success. Elements
 * may live on the heap or in a reader's blocks, so destruction has to find out where the memory
 * came from. Salve serializes the whole tree before a file is touched.
 */
#include "model/uXml.h"

#include "model/uArquivo.h"
#include "model/uXmlAnalisador.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <cstring>
#include <utility>

// ---------------------------------------------------------------------------------------------------------
// TXmlErro

QString TXmlErro::Texto() const {
    // LeiaArquivo reports a file it could not read with position 0, 0; the message then stands
    // alone.
    if (Linha <= 0) return Mensagem;
    return QStringLiteral("%1 (linha %2, coluna %3)").arg(Mensagem).arg(Linha).arg(Coluna);
}

// ---------------------------------------------------------------------------------------------------------
// TXmlNo

const QString TXmlNo::kSemTexto;

namespace {
// The address matters as much as the value: an FTexto equal to it marks a text that is empty but
// present, and that the element does not own. Code that deletes or writes through FTexto must
// compare against it first.
const QString& TextoVazio() {
    static const QString vazio = QStringLiteral("");
    return vazio;
}
} // namespace

TXmlNo::TXmlNo(const QString& nome) : FNome(nome) {}

// Keeps three states apart: a null string leaves FTexto null, an empty one that is not null points
// it at the shared empty text, and anything else gets a string of the element's own.
void TXmlNo::SetTexto(const QString& texto) {
    // Reuses the string already allocated. The shared empty text is excluded because writing
    // through it would change every element that points to it.
    if (FTexto && FTexto != &TextoVazio() && !texto.isEmpty()) {
        *FTexto = texto;
        return;
    }
    const QString copia = texto; // `texto` may be the very text replaced here
    if (FTexto != &TextoVazio()) delete FTexto;
    // The const_cast is harmless as long as the test at the top keeps assignments away from the
    // shared text.
    FTexto = copia.isNull()    ? nullptr
             : copia.isEmpty() ? const_cast<QString*>(&TextoVazio())
                               : new QString(copia);
}

// The lowest bit of FPai says whether the element's own address may be used to find its blocks;
// for a heap element that lookup would read unrelated memory.
TXmlBlocos* TXmlNo::Blocos() const {
    return (FPai & kNosBlocos) ? TXmlBlocos::De(this) : nullptr;
}

TXmlNo::~TXmlNo() {
    if (FTexto != &TextoVazio()) delete FTexto;
    if (!FFilhos || FFilhos->isEmpty()) return;
    // Dismantled with an explicit list: a very deep tree must not exhaust the stack. Each element is
    // destroyed once its children are on the list, so every destructor below returns at once; the elements
    // of a reader's blocks are given back in runs, not one by one.
    std::vector<TXmlNo*> pendentes(FFilhos->cbegin(), FFilhos->cend());
    // The children are now reachable only through the explicit list, which takes over the duty of
    // destroying them.
    FFilhos.reset();
    TXmlBlocos* blocos = nullptr;
    qsizetype destruidos = 0;
    while (!pendentes.empty()) {
        TXmlNo* no = pendentes.back();
        pendentes.pop_back();
        // The grandchildren move to the list before the element is destroyed, so its destructor
        // finds no FFilhos and does not recurse.
        if (no->FFilhos) {
            pendentes.insert(pendentes.end(), no->FFilhos->cbegin(), no->FFilhos->cend());
            no->FFilhos.reset();
        }
        // Must be read before the destructor runs, since it depends on FPai.
        TXmlBlocos* deste = no->Blocos();
        no->~TXmlNo();
        if (!deste) {
            ::operator delete(no);
            continue;
        }
        // Counts a run of elements from the same blocks and returns it in one call. With A, A,
        // heap, A, B the heap element does not break the run: A gets Libere(3) when B turns up,
        // and B gets Libere(1) after the loop. Until then the destroyed elements still count as
        // live, which keeps A's memory valid.
        if (deste != blocos) {
            if (blocos) blocos->Libere(destruidos);
            blocos = deste;
            destruidos = 0;
        }
        ++destruidos;
    }
    if (blocos) blocos->Libere(destruidos);
}

// A destroying delete: it runs the destructor itself, because the way the memory is returned
// depends on a bit stored inside the element. The destructor gives back the descendants, while
// this element's own count holds the blocks until the final Libere(1), which may free them.
void TXmlNo::operator delete(TXmlNo* no, std::destroying_delete_t) {
    TXmlBlocos* blocos = no->Blocos();
    no->~TXmlNo();
    if (blocos)
        blocos->Libere(1);
    else
        ::operator delete(no);
}

namespace {
// QString's equality, inline: callers look elements and attributes up by name in tight loops.
bool MesmoNome(const QString& a, const QString& b) {
    const qsizetype n = a.size();
    // Equal sizes come first, so memcmp stays within both strings; two strings sharing their data
    // match without comparing characters.
    return n == b.size() &&
           (a.constData() == b.constData() || std::memcmp(a.constData(), b.constData(), size_t(n) * 2) == 0);
}
} // namespace

// An absent attribute and one with an empty value both give an empty string; TemAtributo tells
// them apart.
QString TXmlNo::Atributo(const QString& nome) const {
    for (const TXmlAtributo& a : FAtributos)
        if (MesmoNome(a.Nome, nome)) return a.Valor;
    return QString();
}

bool TXmlNo::TemAtributo(const QString& nome) const {
    return std::any_of(FAtributos.begin(), FAtributos.end(),
                       [&](const TXmlAtributo& a) { return a.Nome == nome; });
}

// Searching before appending keeps names unique, so lookups that stop at the first match are
// enough.
void TXmlNo::SetAtributo(const QString& nome, const QString& valor) {
    for (TXmlAtributo& a : FAtributos)
        if (a.Nome == nome) {
            a.Valor = valor;
            return;
        }
    // May reallocate the vector: references and iterators obtained through Atributos() do not
    // survive it.
    FAtributos.push_back({nome, valor});
}

bool TXmlNo::RemovaAtributo(const QString& nome) {
    auto it = std::find_if(FAtributos.begin(), FAtributos.end(),
                           [&](const TXmlAtributo& a) { return a.Nome == nome; });
    if (it == FAtributos.end()) return false;
    FAtributos.erase(it);
    return true;
}

TXmlNo* TXmlNo::FilhoN(int i) const {
    // NumFilhos() is 0 when there is no list, so this test also protects the dereference below.
    if (i < 0 || i >= NumFilhos()) return nullptr;
    return FFilhos->at(i);
}

TXmlNo* TXmlNo::Filho(const QString& nome) const {
    if (!FFilhos) return nullptr;
    for (TXmlNo* filho : *FFilhos)
        if (MesmoNome(filho->FNome, nome)) return filho;
    return nullptr;
}

// Returns the matches in child order; the pointers remain owned by this element, and the list is
// empty when nothing matches.
QList<TXmlNo*> TXmlNo::Filhos(const QString& nome) const {
    QList<TXmlNo*> lista;
    if (!FFilhos) return lista;
    for (TXmlNo* filho : *FFilhos)
        if (filho->FNome == nome) lista.append(filho);
    return lista;
}

TXmlNo* TXmlNo::NovoFilho(const QString& nome) {
    return AdoteFilho(std::make_unique<TXmlNo>(nome));
}

// With three children, position 1 makes the new one second, while -1 or 3 appends it. The element
// must already be detached: only its parent pointer is changed here, so a former parent's list
// would still hold it.
TXmlNo* TXmlNo::AdoteFilho(std::unique_ptr<TXmlNo> filho, int posicao) {
    if (!filho) return nullptr;
    TXmlNo* no = filho.release();
    // SetPai preserves the blocks bit, so an element moved between parents, or between documents,
    // is still freed the right way.
    no->SetPai(this);
    if (!FFilhos) FFilhos = std::make_unique<QList<TXmlNo*>>();
    if (posicao < 0 || posicao >= NumFilhos())
        FFilhos->append(no);
    else
        FFilhos->insert(posicao, no);
    return no;
}

// The index is -1 for a null pointer, an element without children or a stranger, and nothing
// changes in those cases.
std::unique_ptr<TXmlNo> TXmlNo::RetireFilho(TXmlNo* filho) {
    const qsizetype i = filho && FFilhos ? FFilhos->indexOf(filho) : -1;
    if (i < 0) return nullptr;
    FFilhos->removeAt(i);
    filho->SetPai(nullptr);
    return std::unique_ptr<TXmlNo>(filho);
}

// The unique_ptr returned is a temporary, so the child and its whole subtree are destroyed before
// this returns.
bool TXmlNo::RemovaFilho(TXmlNo* filho) {
    return RetireFilho(filho) != nullptr;
}

// An index out of range becomes a null pointer in FilhoN and ends as false.
bool TXmlNo::RemovaFilho(int i) {
    return RemovaFilho(FilhoN(i));
}

void TXmlNo::RemovaFilhos() {
    // The list is taken out first, so the element already counts as childless while the children
    // are being destroyed.
    const std::unique_ptr<QList<TXmlNo*>> filhos = std::move(FFilhos);
    if (!filhos) return;
    for (TXmlNo* filho : *filhos)
        delete filho;
}

// ---------------------------------------------------------------------------------------------------------
// Serializer

namespace {

const QByteArray kDeclaracao = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n");
const QByteArray kFimDeLinha = QByteArrayLiteral("\r\n");

// How a piece of character data is escaped.
enum class TModoEscape {
    Texto,    // content of an element without children: CR and LF as references, so every line ends CR LF
    Misto,    // text of an element that also has children: every blank as a reference, none reads as layout
    Atributo, // attribute value: CR, LF and TAB as references, since readers fold them into spaces
};

// The gaps at 0xD7 and 0xF7 are the multiplication and division signs, which sit among the Latin-1
// letters but are not letters.
bool InicioDeNome(char16_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0xFF);
}

bool CaractereDeNome(char16_t c) {
    return InicioDeNome(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7;
}

// Names are written as they are (references are not allowed in names), so they must fit in ISO-8859-1.
bool NomeValido(const QString& nome) {
    // Both character tests stop at 0xFF, so a name accepted here passes through toLatin1 without
    // loss: "ação" is valid, a name with a Greek letter is not.
    if (nome.isEmpty() || !InicioDeNome(nome.front().unicode())) return false;
    return std::all_of(nome.begin(), nome.end(), [](QChar c) { return CaractereDeNome(c.unicode()); });
}

// Code point at `i`, advancing `i` past the low half of a surrogate pair; a lone half is returned as is.
char32_t CodigoEm(const QString& texto, qsizetype& i) {
    // For the pair D83D DE00 the result is U+1F600 and `i` ends on the second half, so the
    // caller's own ++i moves to the next character.
    const char16_t u = texto[i].unicode();
    if (QChar::isHighSurrogate(u) && i + 1 < texto.size() && QChar::isLowSurrogate(texto[i + 1].unicode()))
        return QChar::surrogateToUcs4(u, texto[++i].unicode());
    return u;
}

// The characters of XML 1.0: no C0 control but TAB, LF and CR, no lone surrogate, no U+FFFE or U+FFFF.
bool CodigoPermitido(char32_t c) {
    if (c < 0x20) return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    return c != 0xFFFE && c != 0xFFFF;
}

// Pads to four digits: 1 gives "U+0001", while 0x1F600 keeps its five.
QString Codigo(char32_t c) {
    return QStringLiteral("U+%1").arg(
        QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// Decimal form: a line feed becomes "&#10;".
void EscrevaReferencia(QByteArray& saida, char32_t c) {
    saida += "&#";
    saida += QByteArray::number(uint(c));
    saida += ';';
}

// Appends to a buffer and a notice list that belong to the caller and must outlive it. After a
// false return Erro holds the reason and the buffer may hold half an element, so it has to be
// discarded.
class TEscritor {
public:
    TEscritor(QByteArray& saida, QStringList& avisos) : FSaida(saida), FAvisos(avisos) {}

    QString Erro;

    // Writes one element and recurses into its children. `compacto` says that an ancestor has
    // text, in which case neither indentation nor line ends may be added.
    bool Elemento(const TXmlNo* no, int nivel, bool compacto) {
        // The root is level 0, so levels 0 to 1023 pass, the same 1024 nested elements the readers
        // accept. It also bounds this recursion.
        if (nivel >= TXmlDocumento::ProfundidadeMaxima) {
            Erro = QStringLiteral("Elementos aninhados em mais de %1 níveis")
                       .arg(TXmlDocumento::ProfundidadeMaxima);
            return false;
        }
        if (!NomeValido(no->Nome())) {
            Erro = QStringLiteral("Nome de elemento inválido: \"%1\"").arg(no->Nome());
            return false;
        }
        const QByteArray nome = no->Nome().toLatin1();
        if (!compacto) FSaida += QByteArray(2 * nivel, ' ');
        FSaida += '<';
        FSaida += nome;
        for (const TXmlAtributo& a : no->Atributos()) {
            if (!NomeValido(a.Nome)) {
                Erro = QStringLiteral("Nome de atributo inválido em <%1>: \"%2\"").arg(no->Nome(), a.Nome);
                return false;
            }
            FSaida += ' ';
            FSaida += a.Nome.toLatin1();
            FSaida += "=\"";
            Escape(a.Valor, TModoEscape::Atributo,
                   QStringLiteral("do atributo \"%1\" de <%2>").arg(a.Nome, no->Nome()));
            FSaida += '"';
        }
        // Completes the notice Avise composes if Escape drops characters.
        const QString onde = QStringLiteral("do texto de <%1>").arg(no->Nome());
        if (no->NumFilhos() == 0) {
            // Null and empty texts are written alike, as "<a/>".
            if (no->Texto().isEmpty()) {
                FSaida += "/>";
            } else {
                FSaida += '>';
                Escape(no->Texto(), TModoEscape::Texto, onde);
                FechaElemento(nome);
            }
        } else if (compacto || !no->Texto().isEmpty()) {
            // Mixed content: layout blanks would become part of the text, so the subtree stays on one line.
            FSaida += '>';
            // The tree does not record where text stood among the children, so all of it goes
            // before them: "<a>x<b/>y</a>" is held as text "xy" plus a child and written as
            // "<a>xy<b/></a>".
            Escape(no->Texto(), TModoEscape::Misto, onde);
            for (const TXmlNo* filho : no->Filhos())
                if (!Elemento(filho, nivel + 1, true)) return false;
            FechaElemento(nome);
        } else {
            // No text here, so the line ends and indentation around the children are pure layout,
            // which the readers drop from an element with children.
            FSaida += '>';
            FSaida += kFimDeLinha;
            for (const TXmlNo* filho : no->Filhos())
                if (!Elemento(filho, nivel + 1, false)) return false;
            FSaida += QByteArray(2 * nivel, ' ');
            FechaElemento(nome);
        }
        // The outermost element with mixed content is not itself compact, so it still ends its
        // line.
        if (!compacto) FSaida += kFimDeLinha;
        return true;
    }

    // Builds the instruction in a separate buffer, so a refusal leaves the output and the notices
    // untouched. No stylesheet counts as success.
    bool FolhaDeEstilo(const QString& dados) {
        if (dados.isEmpty()) return true;
        QByteArray linha = QByteArrayLiteral("<?xml-stylesheet ");
        int removidos = 0;
        char32_t primeiro = 0;
        const qsizetype n = dados.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char32_t c = CodigoEm(dados, i);
            if (!CodigoPermitido(c)) {
                // The post-increment lets only the first dropped character be remembered, while
                // all are counted.
                if (removidos++ == 0) primeiro = c;
                continue;
            }
            // Instructions take no references: what cannot be written literally cannot be written at all.
            if (c > 0xFF || c == '\r' || c == '\n') {
                Erro = QStringLiteral("Folha de estilo com caractere que não pode ser gravado (%1)")
                           .arg(Codigo(c));
                return false;
            }
            linha += char(c);
        }
        // Checked after the filtering, because dropping a character can join its neighbours: '?',
        // U+0001, '>' would come out as "?>" and end the instruction early.
        if (linha.contains("?>")) {
            Erro = QStringLiteral("Folha de estilo não pode conter \"?>\"");
            return false;
        }
        Avise(removidos, primeiro, QStringLiteral("da folha de estilo"));
        FSaida += linha;
        FSaida += "?>";
        FSaida += kFimDeLinha;
        return true;
    }

private:
    QByteArray& FSaida;
    QStringList& FAvisos;

    void FechaElemento(const QByteArray& nome) {
        FSaida += "</";
        FSaida += nome;
        FSaida += '>';
    }

    // Gives at most one notice per value, however many characters it lost: two dropped from the
    // text of "a" give "2 caracteres inválidos removidos do texto de <a> (o primeiro, U+0001)".
    void Avise(int removidos, char32_t primeiro, const QString& onde) {
        if (removidos == 0) return;
        const QString codigo = Codigo(primeiro);
        if (removidos == 1)
            FAvisos.append(QStringLiteral("Caractere inválido removido %1 (%2)").arg(onde, codigo));
        else
            FAvisos.append(QStringLiteral("%1 caracteres inválidos removidos %2 (o primeiro, %3)")
                               .arg(removidos)
                               .arg(onde, codigo));
    }

    // Walks code points rather than UTF-16 units, so a surrogate pair becomes a single reference.
    // Characters that are not allowed are dropped even as references, since XML 1.0 forbids those
    // too.
    void Escape(const QString& texto, TModoEscape modo, const QString& onde) {
        int removidos = 0;
        char32_t primeiro = 0;
        const qsizetype n = texto.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char32_t c = CodigoEm(texto, i);
            if (!CodigoPermitido(c)) {
                if (removidos++ == 0) primeiro = c;
                continue;
            }
            switch (c) {
            case '&':
                FSaida += "&amp;";
                break;
            case '<':
                FSaida += "&lt;";
                break;
            // Escaped in every mode, which also keeps the sequence "]]>" from appearing in
            // character data, where it is not allowed.
            case '>':
                FSaida += "&gt;";
                break;
            // Attribute values are delimited by double quotes, so only there would a literal one
            // end the value.
            case '"':
                if (modo == TModoEscape::Atributo)
                    FSaida += "&quot;";
                else
                    FSaida += '"';
                break;
            case '\r':
            case '\n':
                // Every line of the file ends with CR LF: a line break inside a text is a reference.
                EscrevaReferencia(FSaida, c);
                break;
            case '\t':
                if (modo == TModoEscape::Texto)
                    FSaida += char(c);
                else
                    EscrevaReferencia(FSaida, c);
                break;
            // In mixed content "a b" becomes "a&#32;b"; a text made only of blanks would otherwise
            // be taken for layout between the tags.
            case ' ':
                if (modo == TModoEscape::Misto)
                    EscrevaReferencia(FSaida, c);
                else
                    FSaida += ' ';
                break;
            // A character of one byte such as é is written as 0xE9; one beyond it, such as U+20AC,
            // becomes "&#8364;".
            default:
                // C1 controls go as references too: some readers take ISO-8859-1 for windows-1252.
                if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
                    FSaida += char(c);
                else
                    EscrevaReferencia(FSaida, c);
            }
        }
        Avise(removidos, primeiro, onde);
    }
};

// ---------------------------------------------------------------------------------------------------------
// Reader

// An element still open while reading: all its character data, and the part that is not mere blanks
// between tags (which an element with children takes as layout).
struct TAberto {
    // Not owned: the tree being built under the root holds it.
    TXmlNo* No;
    QString Todo;
    QString Significativo;
};

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TXmlDocumento

TXmlDocumento::TXmlDocumento() = default;
TXmlDocumento::~TXmlDocumento() = default;

TXmlNo* TXmlDocumento::NovaRaiz(const QString& nome) {
    // The new element is built before the old tree is destroyed, so `nome` may come from that
    // tree. Pointers into the old tree are invalid afterwards.
    FRaiz = std::make_unique<TXmlNo>(nome);
    return FRaiz.get();
}

void TXmlDocumento::SetFolhaDeEstilo(const QString& dados) {
    // LeiaDe trims the data it reads as well, so a value set here compares equal after a round
    // trip.
    FFolhaDeEstilo = dados.trimmed();
}

void TXmlDocumento::Limpe() {
    FRaiz.reset();
    FFolhaDeEstilo.clear();
}

// Builds the tree from the reader's tokens. `abertos` mirrors the path from the root to the
// current element, and the document changes only after the whole input was read without error.
bool TXmlDocumento::LeiaDe(QXmlStreamReader& leitor, TXmlErro* erro) {
    // Prefixed names are kept whole as plain names, and a prefix needs no declaration.
    leitor.setNamespaceProcessing(false);
    std::unique_ptr<TXmlNo> raiz;
    QString folha;
    std::vector<TAberto> abertos;
    bool temFolha = false;
    while (!leitor.atEnd()) {
        switch (leitor.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (int(abertos.size()) >= TXmlDocumento::ProfundidadeMaxima) {
                // Raising an error makes atEnd() true, so the loop ends and the failure is
                // reported below with its position.
                leitor.raiseError(QStringLiteral("Elementos aninhados em mais de %1 níveis")
                                      .arg(TXmlDocumento::ProfundidadeMaxima));
                break;
            }
            const QString nome = leitor.qualifiedName().toString();
            TXmlNo* no;
            if (abertos.empty()) {
                raiz = std::make_unique<TXmlNo>(nome);
                no = raiz.get();
            } else {
                // The pointer remains valid while siblings are added, since the child list stores
                // pointers and not the elements themselves.
                no = abertos.back().No->NovoFilho(nome);
            }
            for (const QXmlStreamAttribute& a : leitor.attributes())
                no->SetAtributo(a.qualifiedName().toString(), a.value().toString());
            abertos.push_back({no, QString(), QString()});
            break;
        }
        case QXmlStreamReader::EndElement: {
            TAberto& topo = abertos.back();
            // Only at the end tag is it known whether there were children. "<a> </a>" keeps its
            // blank as text, while in "<a> <b/>x</a>" the blank was layout and the text is "x".
            topo.No->SetTexto(topo.No->NumFilhos() > 0 ? topo.Significativo : topo.Todo);
            abertos.pop_back();
            break;
        }
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // Outside the root there is no open element to receive characters.
            if (!abertos.empty()) {
                const QStringView texto = leitor.text();
                abertos.back().Todo += texto;
                if (!leitor.isWhitespace()) abertos.back().Significativo += texto;
            }
            break;
        case QXmlStreamReader::ProcessingInstruction:
            // Only the first such instruction before the root counts. The flag is needed because
            // that first one may carry no data, which `folha` alone could not tell from none.
            if (!raiz && !temFolha &&
                leitor.processingInstructionTarget() == QLatin1String("xml-stylesheet")) {
                folha = leitor.processingInstructionData().toString().trimmed();
                temFolha = true;
            }
            break;
        default:
            break;
        }
    }
    if (leitor.hasError()) {
        if (erro) *erro = {leitor.errorString(), leitor.lineNumber(), leitor.columnNumber()};
        return false;
    }
    // The previous tree is destroyed here, once nothing can fail any more; on the error path above
    // the partial tree is dropped instead.
    FRaiz = std::move(raiz);
    FFolhaDeEstilo = folha;
    return true;
}

bool TXmlDocumento::Leia(const QByteArray& bytes, TXmlErro* erro) {
    // QX_CAMINHO_SIMPLES turns the fast paths off for debugging: a fault that goes away with it is theirs.
    static const bool simples = qEnvironmentVariableIsSet("QX_CAMINHO_SIMPLES");
    std::unique_ptr<TXmlNo> raiz;
    QString folha;
    // A false result is not yet an error: the fast reader also gives up on valid documents it does
    // not handle. Its output goes to locals, and the general reader then starts again from the
    // first byte and fills `erro` if needed.
    if (!simples && qx::AnaliseXmlRapido(bytes, raiz, folha)) {
        FRaiz = std::move(raiz);
        FFolhaDeEstilo = std::move(folha);
        return true;
    }
    return LeiaGeral(bytes, erro);
}

bool TXmlDocumento::LeiaGeral(const QByteArray& bytes, TXmlErro* erro) {
    QXmlStreamReader leitor(bytes);
    return LeiaDe(leitor, erro);
}

bool TXmlDocumento::LeiaTexto(const QString& texto, TXmlErro* erro) {
    QXmlStreamReader leitor(texto);
    return LeiaDe(leitor, erro);
}

bool TXmlDocumento::LeiaArquivo(const QString& caminho, TXmlErro* erro) {
    QByteArray bytes;
    QString causa;
    if (!qx::LeiaArquivo(caminho, bytes, &causa)) {
        // Position 0, 0 keeps Texto() from adding a line and column to a failure outside the
        // document.
        if (erro)
            *erro = {QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(caminho, causa), 0, 0};
        return false;
    }
    return Leia(bytes, erro);
}

// The bytes and notices stay local until everything is written, so a failure leaves `saida` and
// `avisos` as they were.
bool TXmlDocumento::Escreva(QByteArray* saida, QStringList* avisos, QString* erro) const {
    QStringList lista;
    if (!FRaiz) {
        if (erro) *erro = QStringLiteral("Documento XML sem elemento raiz");
        return false;
    }
    QByteArray bytes = kDeclaracao;
    TEscritor escritor(bytes, lista);
    // The stylesheet must precede the root element, and a failure there stops before any element
    // is written.
    if (!escritor.FolhaDeEstilo(FFolhaDeEstilo) || !escritor.Elemento(FRaiz.get(), 0, false)) {
        if (erro) *erro = escritor.Erro;
        return false;
    }
    if (saida) *saida = std::move(bytes);
    if (avisos) *avisos = lista;
    return true;
}

bool TXmlDocumento::EscrevaTexto(QString* saida, QStringList* avisos, QString* erro) const {
    QByteArray bytes;
    if (!Escreva(&bytes, avisos, erro)) return false;
    // The bytes are ISO-8859-1, so each becomes exactly one character. The text still carries the
    // encoding declaration, which LeiaTexto ignores.
    if (saida) *saida = QString::fromLatin1(bytes);
    return true;
}

bool TXmlDocumento::Salve(const QString& caminho, QStringList* avisos, QString* erro) const {
    QByteArray bytes;
    // Serializing first means that an invalid name or excessive nesting is found before the file
    // is opened.
    if (!Escreva(&bytes, avisos, erro)) return false;
    qx::TGravacao r;
    if (!qx::GraveArquivo(caminho, bytes, r)) {
        if (erro) *erro = r.Erro;
        return false;
    }
    // Appended after Escreva, which replaces the list and would otherwise erase this line.
    if (r.Direta && avisos) avisos->append(r.Aviso(caminho));
    return true;
}

namespace qx {
// `valor` is written only when the result is true, so a caller can preset a default.
bool LeiaLogico(const QString& texto, bool& valor) {
    const QString t = texto.trimmed();
    // Skips a single sign: "-1" leaves "1", which is true, while "+-1" leaves "-1" and is refused.
    // A lone sign leaves no digits and is refused as well.
    const qsizetype inicio = t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? 1 : 0;
    const QStringView digitos = QStringView(t).mid(inicio);
    if (!digitos.isEmpty() && std::all_of(digitos.begin(), digitos.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        })) {
        // Any whole number, however long: only zero is false.
        valor = std::any_of(digitos.begin(), digitos.end(), [](QChar c) { return c != QLatin1Char('0'); });
        return true;
    }
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
        valor = true;
        return true;
    }
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
        valor = false;
        return true;
    }
    return false;
}
} // namespace qx
