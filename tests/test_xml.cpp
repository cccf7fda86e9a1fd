/*
 * Checks the XML document class through Qt Test: the exact bytes it writes, the tree it reads
 * back, how it fails, and whether its fast reader and its general reader agree. Most slots build
 * or read a tree, turn it into bytes with Bytes, read those again and compare the trees with
 * Diferenca, while the reader tests send raw bytes through CompareLeitores. A slot whose name ends
 * in _data fills the table that the slot of the same name fetches row by row. The random
 * generators start from fixed seeds, so a failing seed or case number can be run again. Slots
 * share no state and keep the files they write in temporary folders.
 */
#include "tests/support/qxtest.h"

#include "model/uXml.h"
#include "model/uXmlAnalisador.h"
#include "tests/support/disco.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace {

// Header the tests expect at the start of whatever the document class writes, CR LF included. It
// is also put in front of some inputs, so changing it alters both what is expected and what is
// read.
const QByteArray kDeclaracao = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";

// Makes control characters and non-ASCII visible in failure messages.
QString Visivel(const QString& s) {
    QString r;
    for (QChar c : s) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            r += c;
        else
            r += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QLatin1Char('0'));
    }
    return r;
}

// First difference between two trees, or empty when they are equal.
QString Diferenca(const TXmlNo* a, const TXmlNo* b, const QString& caminho = QString()) {
    // Two missing nodes count as equal, which lets the root call take documents without a root.
    // When just one is missing there is no name to add, so the message carries the parent's path.
    if (!a || !b) return (a == b) ? QString() : caminho + QStringLiteral(": um dos nós falta");
    const QString aqui = caminho + QLatin1Char('/') + a->Nome();
    if (a->Nome() != b->Nome()) return aqui + QStringLiteral(": nome ") + b->Nome();
    // The two values go into one arg call, which fills both markers in a single pass. A value that
    // itself contains "%2" is therefore shown as it is and not taken for a marker.
    if (a->Texto() != b->Texto())
        return aqui + QStringLiteral(": texto \"%1\" / \"%2\"").arg(Visivel(a->Texto()), Visivel(b->Texto()));
    if (a->Atributos().size() != b->Atributos().size()) return aqui + QStringLiteral(": número de atributos");
    // Attributes are compared by position, so the same attributes in another order count as a
    // difference. The size check above keeps the index valid for b as well.
    for (size_t i = 0; i < a->Atributos().size(); ++i) {
        const TXmlAtributo& x = a->Atributos()[i];
        const TXmlAtributo& y = b->Atributos()[i];
        if (x.Nome != y.Nome || x.Valor != y.Valor)
            return aqui + QStringLiteral(": atributo %1=\"%2\" / %3=\"%4\"")
                              .arg(x.Nome, Visivel(x.Valor), y.Nome, Visivel(y.Valor));
    }
    if (a->NumFilhos() != b->NumFilhos()) return aqui + QStringLiteral(": número de filhos");
    // Depth first, stopping at the first difference. The path grows by one name per level, so a
    // difference deep down reads like "/MER/Misto/Dentro: texto ...".
    for (int i = 0; i < a->NumFilhos(); ++i) {
        const QString d = Diferenca(a->FilhoN(i), b->FilhoN(i), aqui);
        if (!d.isEmpty()) return d;
    }
    return QString();
}

// A failed write only logs a warning here; the test fails later, when the empty result is compared
// or read back. Pass avisos to collect the writer's reports about characters it had to leave out;
// with the default null they are not asked for.
QByteArray Bytes(const TXmlDocumento& doc, QStringList* avisos = nullptr) {
    QByteArray bytes;
    QString erro;
    if (!doc.Escreva(&bytes, avisos, &erro)) qWarning("Escreva falhou: %s", qPrintable(erro));
    return bytes;
}

// An unreadable file gives a marker text instead of an empty array, so a comparison with the
// expected content fails visibly and is not mistaken for an empty file. The QFile closes itself on
// return.
QByteArray Conteudo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<ilegível>");
    return f.readAll();
}

// WriteOnly truncates, so earlier content is gone. The result is true only when the file opened
// and took the full number of bytes; the QFile is closed on return, before the caller looks at the
// path.
bool Grave(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Hidden and system entries are included so that a temporary file left behind by a failed save
// shows up whatever its name. The list comes sorted by name, which lets two calls be compared
// directly.
QStringList Entradas(const QString& pasta) {
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Like Diferenca, but null and empty strings differ too, and every child must point back to its parent:
// the fast reader must build exactly what the general one builds.
QString DiferencaEstrita(const TXmlNo* a, const TXmlNo* b, const QString& caminho = QString()) {
    if (!a || !b) return (a == b) ? QString() : caminho + QStringLiteral(": um dos nós falta");
    // QString's == treats a null string and an empty one as equal, so the null state is compared
    // separately. Without it a reader that stores "" where the other stores null would pass.
    const auto igual = [](const QString& x, const QString& y) { return x == y && x.isNull() == y.isNull(); };
    const QString aqui = caminho + QLatin1Char('/') + a->Nome();
    if (!igual(a->Nome(), b->Nome())) return aqui + QStringLiteral(": nome ") + b->Nome();
    // Each isNull() goes in as 0 or 1, which tells a null text from an empty one when both print
    // as "".
    if (!igual(a->Texto(), b->Texto()))
        return aqui + QStringLiteral(": texto \"%1\" (nulo %2) / \"%3\" (nulo %4)")
                          .arg(Visivel(a->Texto()))
                          .arg(a->Texto().isNull())
                          .arg(Visivel(b->Texto()))
                          .arg(b->Texto().isNull());
    if (a->Atributos().size() != b->Atributos().size()) return aqui + QStringLiteral(": número de atributos");
    for (size_t i = 0; i < a->Atributos().size(); ++i) {
        const TXmlAtributo& x = a->Atributos()[i];
        const TXmlAtributo& y = b->Atributos()[i];
        if (!igual(x.Nome, y.Nome) || !igual(x.Valor, y.Valor))
            return aqui + QStringLiteral(": atributo %1=\"%2\" / %3=\"%4\"")
                              .arg(x.Nome, Visivel(x.Valor), y.Nome, Visivel(y.Valor));
    }
    if (a->NumFilhos() != b->NumFilhos()) return aqui + QStringLiteral(": número de filhos");
    for (int i = 0; i < a->NumFilhos(); ++i) {
        // Checked before descending, so a wrong parent link is reported at the parent that owns
        // the child. The equal child counts above guarantee that both FilhoN calls find a node.
        if (a->FilhoN(i)->Pai() != a || b->FilhoN(i)->Pai() != b)
            return aqui + QStringLiteral(": pai errado");
        const QString d = DiferencaEstrita(a->FilhoN(i), b->FilhoN(i), aqui);
        if (!d.isEmpty()) return d;
    }
    return QString();
}

// Reads `xml` with the fast reader and with the general one; empty when both give the same outcome.
// `rapido` tells whether the fast reader took the document itself.
QString CompareLeitores(const QByteArray& xml, bool* rapido = nullptr) {
    std::unique_ptr<TXmlNo> raiz;
    // A value no document here produces, so that any write to the output by a reader that then
    // refuses can be noticed below.
    QString folha = QStringLiteral("intocada");
    const bool aceito = qx::AnaliseXmlRapido(xml, raiz, folha);
    if (rapido) *rapido = aceito;
    TXmlDocumento geral;
    TXmlErro erroGeral;
    // The general reader runs in both cases because its outcome is the reference: for a document
    // the fast reader took and for one it left alone.
    const bool okGeral = geral.LeiaGeral(xml, &erroGeral);
    if (!aceito) {
        // A refusal must leave both outputs as they were handed in: no root created and the
        // stylesheet still "intocada". Leia relies on nothing half built being left when it turns
        // to the general reader.
        if (raiz || folha != QStringLiteral("intocada")) return QStringLiteral("recusa com efeitos");
        // Leia falls back on the general reader: the same outcome, error and position included.
        TXmlDocumento doc;
        TXmlErro erro;
        // For a refused document, Leia must succeed exactly when LeiaGeral does. If both fail,
        // message, line and column have to match; if both succeed, the trees are compared with the
        // strict test.
        if (doc.Leia(xml, &erro) != okGeral) return QStringLiteral("Leia e LeiaGeral divergem");
        if (!okGeral)
            return erro.Mensagem == erroGeral.Mensagem && erro.Linha == erroGeral.Linha &&
                           erro.Coluna == erroGeral.Coluna
                       ? QString()
                       : QStringLiteral("erros diferentes: %1 / %2").arg(erro.Texto(), erroGeral.Texto());
        return DiferencaEstrita(doc.Raiz(), geral.Raiz());
    }
    // What the fast reader accepts, the general one must accept too. The reverse is not demanded:
    // a valid document may be left to the general reader, and `rapido` lets the caller check which
    // of the two happened.
    if (!okGeral) return QStringLiteral("o leitor geral recusa: ") + erroGeral.Texto();
    if (folha != geral.FolhaDeEstilo() || folha.isNull() != geral.FolhaDeEstilo().isNull())
        return QStringLiteral("folha de estilo \"%1\" / \"%2\"").arg(folha, geral.FolhaDeEstilo());
    return DiferencaEstrita(raiz.get(), geral.Raiz());
}

// A document whose text and attributes carry `valor` in every position the writer treats differently: an
// attribute, a leaf's text, the text of an element with children, and a leaf inside that element.
void MonteComValor(TXmlDocumento& doc, const QString& valor) {
    // With a non-empty value, Misto holds both text and children, which the writer puts on one
    // line without indentation. Depois comes after it, so the return to indented layout after such
    // an element is covered as well. Vazio has neither text nor children and gives the short form
    // <Vazio/>.
    TXmlNo* raiz = doc.NovaRaiz(QStringLiteral("MER"));
    raiz->SetAtributo(QStringLiteral("nome"), valor);
    raiz->SetAtributo(QStringLiteral("id"), QStringLiteral("7"));
    TXmlNo* folha = raiz->NovoFilho(QStringLiteral("Dicionario"));
    folha->SetTexto(valor);
    folha->SetAtributo(QStringLiteral("Valor"), valor);
    TXmlNo* misto = raiz->NovoFilho(QStringLiteral("Misto"));
    misto->SetTexto(valor);
    misto->NovoFilho(QStringLiteral("Dentro"))->SetTexto(valor);
    misto->NovoFilho(QStringLiteral("Vazio"));
    raiz->NovoFilho(QStringLiteral("Depois"))->SetAtributo(QStringLiteral("Valor"), QStringLiteral("fim"));
}

// Random trees over the characters and shapes the writer has special cases for.
class TGeradorDeArvores {
public:
    // The seed fixes the whole sequence of draws, so adding, removing or moving a draw anywhere in
    // the class gives other trees for the same seed numbers.
    explicit TGeradorDeArvores(quint32 semente) : FAleatorio(semente) {}

    void Monte(TXmlDocumento& doc) {
        // Half the trees carry a stylesheet and half a null one. The data has no blanks at its
        // ends because SetFolhaDeEstilo trims them, as editTheTree shows.
        doc.SetFolhaDeEstilo(FAleatorio.bounded(2) ? QStringLiteral("type=\"text/xsl\" href=\"x.xsl\"")
                                                   : QString());
        Preencha(doc.NovaRaiz(Nome()), 0);
    }

private:
    QRandomGenerator FAleatorio;

    QString Nome() {
        // Accented names are spelled with ISO-8859-1 characters, since a name cannot hold
        // character references. "ns:f" is the only prefixed name, and fastReaderOnOurFiles
        // searches the bytes for exactly that text to excuse a tree the fast reader leaves alone;
        // another prefix added here has to be added there.
        static const QStringList nomes = {"A", "Bé", "c-1", "_x", "d.e", "ns:f", "Ação"};
        return nomes[FAleatorio.bounded(int(nomes.size()))];
    }

    QString Valor() {
        // The order matters: type 1 below draws from the first six pieces only, "a" and the blank
        // ones. Pieces are glued together, so "\r" followed by "\n" also makes a CR LF, and "&"
        // may end up right before any other piece.
        static const QStringList pecas = {"a",  " ", "\t",     "\r",     "\n",    "\r\n", "&",
                                          "<",  ">", "\"",     "'",      "]]>",   "ç",    "€",
                                          "中", "😀", "\u0085", "\u00A0", "&amp;", "ÿ"};
        // One value in five is null, one in five uses only the first six pieces, and the other
        // three in five use the whole list. Those that are not null have one to six pieces.
        const int tipo = FAleatorio.bounded(5);
        if (tipo == 0) return QString();
        QString r;
        const int n = 1 + FAleatorio.bounded(6);
        for (int i = 0; i < n; ++i)
            r += tipo == 1 ? pecas[FAleatorio.bounded(6)] // blanks only
                           : pecas[FAleatorio.bounded(int(pecas.size()))];
        return r;
    }

    void Preencha(TXmlNo* no, int nivel) {
        const int atributos = FAleatorio.bounded(3);
        // The same name may be drawn twice. SetAtributo then replaces the value instead of adding
        // a second attribute, so the element stays well formed and merely ends up with fewer
        // attributes than drawn.
        for (int i = 0; i < atributos; ++i)
            no->SetAtributo(Nome(), Valor());
        no->SetTexto(Valor());
        // Levels 0 to 3 get up to three children and level 4 gets none, which bounds the tree at 1
        // + 3 + 9 + 27 + 81 = 121 elements. Text is set on elements with children too, so mixed
        // content is common.
        const int filhos = nivel < 4 ? FAleatorio.bounded(4) : 0;
        for (int i = 0; i < filhos; ++i)
            Preencha(no->NovoFilho(Nome()), nivel + 1);
    }
};

// Random documents as people and other programs write them, not as our writer does: both quotes, blanks
// around '=', references, CDATA, comments and instructions between anything, in ISO-8859-1, UTF-8 or
// undeclared, now and then with one stray piece that breaks them.
class TGeradorDeDocumentos {
public:
    explicit TGeradorDeDocumentos(quint32 semente) : FAleatorio(semente) {}

    QByteArray Documento() {
        // Chosen before anything else because Nome and Texto look at it to decide which bytes they
        // may use: 0 is ISO-8859-1, 1 is UTF-8, and 2 leaves the document undeclared.
        FCodificacao = FAleatorio.bounded(3);
        QByteArray xml = FCodificacao == 0   ? Um({"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n",
                                                   "<?xml version='1.0' encoding='latin1'?>"})
                         : FCodificacao == 1 ? QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
                                             : QByteArray();
        // One document in three gets a stylesheet instruction. The lone byte E9 is a letter in
        // ISO-8859-1 but malformed as UTF-8, so the same piece gives readable documents in one
        // encoding and unreadable ones in the others.
        if (FAleatorio.bounded(3) == 0)
            xml += "<?xml-stylesheet " + Um({"href=\"a.xsl\"", " type='x' ", "\xE9", "\t"}) + "?>";
        xml += Diverso() + Elemento(0) + Diverso();
        // In one document out of three a stray piece goes in anywhere from before the first byte
        // to after the last, hence the + 1. It need not break the document: an apostrophe inside
        // text is harmless, while "&#0;" there is an error. Either way the two readers have to
        // agree.
        if (FAleatorio.bounded(3) == 0)
            xml.insert(FAleatorio.bounded(int(xml.size()) + 1),
                       Um({"<", "&", "]]>", "\x01", "--", "'", "\"", "</a>", "<a>", "\xE9", "\xC3", "&#0;"}));
        return xml;
    }

private:
    QRandomGenerator FAleatorio;
    int FCodificacao = 0; // ISO-8859-1, UTF-8, none

    // The list must have at least one entry, or there is no valid index to draw. Repeating an
    // entry raises its odds, which Diverso uses to come out empty more often.
    QByteArray Um(const QList<QByteArray>& opcoes) { return opcoes[FAleatorio.bounded(int(opcoes.size()))]; }

    QByteArray Nome() {
        // The accented name is raw ISO-8859-1 and appears only in that encoding. No name has a
        // colon, because prefixed names are left to the general reader and would lower the share
        // the fast reader takes.
        return Um({"a", "B", "_c", "d.e", "f-g", "h1", FCodificacao == 0 ? "\xE7\xE3o" : "i", "Valor"});
    }

    QByteArray Texto(bool atributo) {
        // Pieces combine across draws: "]]" followed by ">" makes "]]>", which is forbidden in
        // text but allowed in an attribute. The byte A0 is a no-break space in ISO-8859-1 and a
        // stray continuation byte in UTF-8, so in the other two settings it makes the document
        // malformed.
        QList<QByteArray> pecas = {"x",     " ",     "\t",    "\r\n",   "\r",        "\n",
                                   "&amp;", "&lt;",  "&gt;",  "&quot;", "&apos;",    "&#32;",
                                   "&#x9;", "&#13;", "&#10;", "&#233;", "&#x1F600;", ">",
                                   "]",     "]]",    "'",     "\"",     "\xA0"};
        // é, €, an emoji and U+FEFF, that is sequences of two, three and four bytes. U+FEFF is
        // ordinary text here, as it never stands at the start of the file.
        if (FCodificacao == 1)
            pecas << "\xC3\xA9"
                  << "\xE2\x82\xAC"
                  << "\xF0\x9F\x98\x80"
                  << "\xEF\xBB\xBF";
        if (FCodificacao == 0)
            pecas << "\xE9"
                  << "\x85"
                  << "\xFF";
        QByteArray texto;
        const int n = FAleatorio.bounded(6);
        for (int i = 0; i < n; ++i) {
            const QByteArray peca = Um(pecas);
            // Both kinds of quote are dropped from attribute values, whichever one encloses the
            // value, so a value cannot end early. The draw still counts, so the value may come out
            // shorter than n pieces.
            if (!atributo || (peca != "\"" && peca != "'")) texto += peca;
        }
        return texto;
    }

    QByteArray Diverso() {
        // All of these are allowed before, inside and after the root element, so the same function
        // serves the three places. Two of the nine entries are empty.
        return Um({"", "", " ", "\r\n", "<!-- c -->", "<!---->", "<?pi x?>", "<?q?>", "\n  "});
    }

    QByteArray Elemento(int nivel) {
        const QByteArray nome = Nome();
        QByteArray xml = "<" + nome;
        // A repeated attribute name is a fatal error in XML. Remembering the names already used
        // keeps the element valid, so that errors come from the character pieces and the stray
        // insertion and not from here.
        QList<QByteArray> usados;
        const int atributos = FAleatorio.bounded(3);
        for (int i = 0; i < atributos; ++i) {
            const QByteArray atributo = Um({"a", "b", "Valor", "id", "x.y"});
            if (usados.contains(atributo)) continue;
            usados << atributo;
            const QByteArray aspa = FAleatorio.bounded(2) ? "\"" : "'";
            xml += Um({" ", "\t", "\r\n"}) + atributo + Um({"=", " = "}) + aspa + Texto(true) + aspa;
        }
        xml += Um({"", " ", "\r\n"});
        if (FAleatorio.bounded(4) == 0) return xml + "/>";
        xml += ">";
        // Elements at level 4 get no parts, which ends the recursion. They are still written with
        // separate tags, as in "<a></a>", unless the short form was drawn above.
        const int partes = nivel < 4 ? FAleatorio.bounded(5) : 0;
        for (int i = 0; i < partes; ++i) {
            // Child elements take two of the five cases; the rest are text, a comment or
            // instruction or blanks, and CDATA.
            switch (FAleatorio.bounded(5)) {
            case 0:
            case 1:
                xml += Elemento(nivel + 1);
                break;
            case 2:
                xml += Texto(false);
                break;
            case 3:
                xml += Diverso();
                break;
            default:
                // Content ending in brackets tests where the section ends: "]]" followed by "]]>"
                // gives "]]]]>", whose first two brackets still belong to the content.
                xml += "<![CDATA[" + Um({"", " ", "x<y", "\r\n", "]", "]]"}) + "]]>";
            }
        }
        return xml + "</" + nome + Um({">", " >"});
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared. There are no fields: each slot
// builds its own documents, so slots can be reordered or run alone.
class TesteXml : public QObject {
    Q_OBJECT

private slots:
    void bytesOfAModel() {
        TXmlDocumento doc;
        doc.SetFolhaDeEstilo(QStringLiteral("type=\"text/xsl\" href=\"Quadrix.xsl\""));
        TXmlNo* raiz = doc.NovaRaiz(QStringLiteral("MER"));
        TXmlNo* info = raiz->NovoFilho(QStringLiteral("Informacoes"));
        TXmlNo* posicao = info->NovoFilho(QStringLiteral("Posicao"));
        posicao->SetAtributo(QStringLiteral("Left"), QStringLiteral("0"));
        posicao->SetAtributo(QStringLiteral("Top"), QStringLiteral("-5"));
        info->NovoFilho(QStringLiteral("Tipo"))
            ->SetAtributo(QStringLiteral("Valor"), QStringLiteral("LÓGICO"));
        info->NovoFilho(QStringLiteral("Observacao"))->SetTexto(QStringLiteral("LÓGICO"));
        info->NovoFilho(QStringLiteral("Autor"))
            ->SetAtributo(QStringLiteral("Valor"), QStringLiteral("€ & 😀"));
        raiz->NovoFilho(QStringLiteral("Tabelas"));

        // Spelled out byte by byte so that any change in the format shows: two spaces per level,
        // CR LF ends, and the short form for elements with neither text nor children. Ó is the
        // single byte D3, while € becomes &#8364; and the emoji, two UTF-16 units, becomes the
        // single reference &#128512;.
        const QByteArray esperado = kDeclaracao +
                                    "<?xml-stylesheet type=\"text/xsl\" href=\"Quadrix.xsl\"?>\r\n"
                                    "<MER>\r\n"
                                    "  <Informacoes>\r\n"
                                    "    <Posicao Left=\"0\" Top=\"-5\"/>\r\n"
                                    "    <Tipo Valor=\"L\xD3GICO\"/>\r\n"
                                    "    <Observacao>L\xD3GICO</Observacao>\r\n"
                                    "    <Autor Valor=\"&#8364; &amp; &#128512;\"/>\r\n"
                                    "  </Informacoes>\r\n"
                                    "  <Tabelas/>\r\n"
                                    "</MER>\r\n";
        QStringList avisos;
        const QByteArray bytes = Bytes(doc, &avisos);
        QCOMPARE(bytes, esperado);
        // 4C D3 47 49 43 4F is LÓGICO in ISO-8859-1; UTF-8 would have C3 93 in place of D3. Being
        // given in hexadecimal, this does not depend on how the source file itself is encoded.
        QVERIFY(bytes.contains(QByteArray::fromHex("4CD34749434F")));
        // Characters outside ISO-8859-1 go out as references without loss, so they are not worth a
        // warning.
        QVERIFY(avisos.isEmpty());

        TXmlDocumento lido;
        TXmlErro erro;
        QVERIFY2(lido.Leia(esperado, &erro), qPrintable(erro.Texto()));
        QCOMPARE(lido.FolhaDeEstilo(), doc.FolhaDeEstilo());
        QCOMPARE(Diferenca(doc.Raiz(), lido.Raiz()), QString());
    }

    void layout() {
        TXmlDocumento doc;
        TXmlNo* raiz = doc.NovaRaiz(QStringLiteral("R"));
        TXmlNo* a = raiz->NovoFilho(QStringLiteral("A"));
        a->SetAtributo(QStringLiteral("z"), QStringLiteral("1"));
        a->SetAtributo(QStringLiteral("a"), QStringLiteral("2"));
        a->SetAtributo(QStringLiteral("z"), QStringLiteral("3")); // replaced in place, keeps its position
        a->NovoFilho(QStringLiteral("B"))->NovoFilho(QStringLiteral("C"))->SetTexto(QStringLiteral("x\ny"));
        raiz->NovoFilho(QStringLiteral("Brancos"))->SetTexto(QStringLiteral(" \t\r\n"));
        // M has text and children, so it is written on one line down to its last descendant:
        // indentation there would become part of the text. Its own space becomes &#32;, whereas
        // the space in O, a leaf, stays as it is.
        TXmlNo* misto = raiz->NovoFilho(QStringLiteral("M"));
        misto->SetTexto(QStringLiteral("a b"));
        misto->NovoFilho(QStringLiteral("N"))
            ->NovoFilho(QStringLiteral("O"))
            ->SetTexto(QStringLiteral("c d"));
        // Blank text beside a child would be taken for layout when read back and dropped. Written
        // as &#10; it counts as content, which the comparison at the end confirms.
        TXmlNo* soBrancos = raiz->NovoFilho(QStringLiteral("S"));
        soBrancos->SetTexto(QStringLiteral("\n"));
        soBrancos->NovoFilho(QStringLiteral("T"));

        const QByteArray esperado = kDeclaracao + "<R>\r\n"
                                                  "  <A z=\"3\" a=\"2\">\r\n"
                                                  "    <B>\r\n"
                                                  "      <C>x&#10;y</C>\r\n"
                                                  "    </B>\r\n"
                                                  "  </A>\r\n"
                                                  "  <Brancos> \t&#13;&#10;</Brancos>\r\n"
                                                  "  <M>a&#32;b<N><O>c d</O></N></M>\r\n"
                                                  "  <S>&#10;<T/></S>\r\n"
                                                  "</R>\r\n";
        QCOMPARE(Bytes(doc), esperado);

        TXmlDocumento lido;
        QVERIFY(lido.Leia(esperado));
        QCOMPARE(Diferenca(doc.Raiz(), lido.Raiz()), QString());
    }

    void escapes_data() {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QByteArray>("noTexto");
        QTest::addColumn<QByteArray>("noAtributo");
        QTest::newRow("e comercial") << QStringLiteral("a&b") << QByteArray("a&amp;b")
                                     << QByteArray("a&amp;b");
        QTest::newRow("sinais") << QStringLiteral("<]]>") << QByteArray("&lt;]]&gt;")
                                << QByteArray("&lt;]]&gt;");
        // Attributes are written between double quotes, so only the double quote needs escaping
        // there. In text both kinds stay as they are.
        QTest::newRow("aspas") << QStringLiteral("\"'") << QByteArray("\"'") << QByteArray("&quot;'");
        // XML turns a raw CR LF into a single LF on reading, and into a space inside an attribute.
        // References are exempt from that, so both characters come back.
        QTest::newRow("CR LF") << QStringLiteral("\r\n") << QByteArray("&#13;&#10;")
                               << QByteArray("&#13;&#10;");
        // A raw TAB survives in text, but in an attribute XML would read it as a space, hence the
        // reference only there.
        QTest::newRow("TAB") << QStringLiteral("\t") << QByteArray("\t") << QByteArray("&#9;");
        QTest::newRow("latin-1") << QStringLiteral("çÿ\u00A0") << QByteArray("\xE7\xFF\xA0")
                                 << QByteArray("\xE7\xFF\xA0");
        // U+0080 and U+009F have a byte of their own in ISO-8859-1 but are still written as
        // references, unlike U+00A0 in the row above.
        QTest::newRow("C1") << QStringLiteral("\u0080\u009F") << QByteArray("&#128;&#159;")
                            << QByteArray("&#128;&#159;");
        QTest::newRow("euro") << QStringLiteral("€") << QByteArray("&#8364;") << QByteArray("&#8364;");
        QTest::newRow("CJK") << QStringLiteral("中文") << QByteArray("&#20013;&#25991;")
                             << QByteArray("&#20013;&#25991;");
        // The surrogate pair D83D DE00 has to become one reference, 128512, which is 1F600 in
        // hexadecimal. A reference to each half would be invalid, since surrogates are not XML
        // characters.
        QTest::newRow("emoji") << QStringLiteral("😀") << QByteArray("&#128512;") << QByteArray("&#128512;");
        QTest::newRow("U+FFFD") << QStringLiteral("\uFFFD") << QByteArray("&#65533;")
                                << QByteArray("&#65533;");
    }

    void escapes() {
        QFETCH(QString, valor);
        QFETCH(QByteArray, noTexto);
        QFETCH(QByteArray, noAtributo);
        TXmlDocumento doc;
        TXmlNo* raiz = doc.NovaRaiz(QStringLiteral("R"));
        raiz->SetAtributo(QStringLiteral("v"), valor);
        raiz->SetTexto(valor);
        QCOMPARE(Bytes(doc), kDeclaracao + "<R v=\"" + noAtributo + "\">" + noTexto + "</R>\r\n");
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("valor");
        QTest::newRow("vazio") << QString();
        // The value holds texts that look like references. Their "&" has to be escaped again,
        // "&amp;" going out as "&amp;amp;", or they would come back as "&" and CR.
        QTest::newRow("sinais") << QStringLiteral("& \" < > ' ]]> &amp; &#13;");
        QTest::newRow("CR") << QStringLiteral("a\rb");
        QTest::newRow("CR LF") << QStringLiteral("linha 1\r\nlinha 2\r\n");
        QTest::newRow("LF") << QStringLiteral("\nx\n");
        QTest::newRow("TAB") << QStringLiteral("\tx\t");
        QTest::newRow("só espaços") << QStringLiteral("   ");
        QTest::newRow("só CR") << QStringLiteral("\r");
        QTest::newRow("brancos misturados") << QStringLiteral(" \t\r\n\r \n");
        QTest::newRow("brancos nas pontas") << QStringLiteral("  x  ");
        QTest::newRow("acentos") << QStringLiteral("Relação Índice ÿ");
        QTest::newRow("euro") << QStringLiteral("€ 10,00");
        QTest::newRow("CJK") << QStringLiteral("数据库设计");
        QTest::newRow("emoji") << QStringLiteral("a😀b🎉");
        QTest::newRow("C1 e NBSP") << QStringLiteral("\u0085\u0080\u00A0");
        QTest::newRow("tudo") << QStringLiteral("Ação & \"Reação\"\r\n\t<€> 中 😀 ]]>\r");
    }

    void roundTrip() {
        QFETCH(QString, valor);
        TXmlDocumento doc;
        MonteComValor(doc, valor);
        QStringList avisos;
        const QByteArray primeira = Bytes(doc, &avisos);
        QVERIFY(!primeira.isEmpty());
        QVERIFY(avisos.isEmpty());
        // Every CR and every LF in the file is part of a CR LF line end; those of the values went as
        // references.
        QCOMPARE(primeira.count('\r'), primeira.count("\r\n"));
        QCOMPARE(primeira.count('\n'), primeira.count("\r\n"));

        TXmlDocumento lido;
        TXmlErro erro;
        QVERIFY2(lido.Leia(primeira, &erro), qPrintable(erro.Texto()));
        QCOMPARE(Diferenca(doc.Raiz(), lido.Raiz()), QString());
        // Writing what was read gives the same bytes, so opening and saving a file changes nothing
        // in it.
        QCOMPARE(Bytes(lido), primeira);

        // The clipboard path: the same document as already decoded text.
        QString texto;
        QVERIFY(doc.EscrevaTexto(&texto));
        TXmlDocumento colado;
        QVERIFY(colado.LeiaTexto(texto, &erro));
        QCOMPARE(Diferenca(doc.Raiz(), colado.Raiz()), QString());
    }

    void randomTrees() {
        // The seed goes into the messages so that a failing tree can be built again on its own.
        // For the same reason the bytes are compared with QVERIFY2, which takes a message, and not
        // with QCOMPARE.
        for (quint32 semente = 1; semente <= 300; ++semente) {
            TGeradorDeArvores gerador(semente);
            TXmlDocumento doc;
            gerador.Monte(doc);
            const QByteArray primeira = Bytes(doc);
            TXmlDocumento lido;
            TXmlErro erro;
            QVERIFY2(lido.Leia(primeira, &erro),
                     qPrintable(QStringLiteral("semente %1: %2").arg(semente).arg(erro.Texto())));
            const QString diferenca = Diferenca(doc.Raiz(), lido.Raiz());
            QVERIFY2(diferenca.isEmpty(),
                     qPrintable(QStringLiteral("semente %1: %2").arg(semente).arg(diferenca)));
            QCOMPARE(lido.FolhaDeEstilo(), doc.FolhaDeEstilo());
            QVERIFY2(Bytes(lido) == primeira, qPrintable(QStringLiteral("semente %1").arg(semente)));
        }
    }

    void spacesReadFromOutside_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("texto");
        QTest::newRow("espaços") << QByteArray("<R><A>  </A></R>") << QStringLiteral("  ");
        QTest::newRow("CR por referência") << QByteArray("<R><A>&#13;</A></R>") << QStringLiteral("\r");
        // Raw line ends are normalized, so CR LF arrives as LF, while the CR given by reference in
        // the row above arrives as CR.
        QTest::newRow("CR LF crus") << QByteArray("<R><A>\r\n</A></R>") << QStringLiteral("\n");
        QTest::newRow("TAB e LF") << QByteArray("<R><A>\t\n</A></R>") << QStringLiteral("\t\n");
        QTest::newRow("CDATA") << QByteArray("<R><A><![CDATA[ <b> ]]></A></R>") << QStringLiteral(" <b> ");
        // The comment splits the text in two pieces of one space each. Both belong to the leaf and
        // are joined, giving two spaces.
        QTest::newRow("entre comentários")
            << QByteArray("<R><A> <!-- x --> </A></R>") << QStringLiteral("  ");
    }

    void spacesReadFromOutside() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, texto);
        TXmlDocumento doc;
        QVERIFY(doc.Leia(xml));
        QCOMPARE(doc.Raiz()->NumFilhos(), 1);
        QCOMPARE(Visivel(doc.Raiz()->FilhoN(0)->Texto()), Visivel(texto));
        QCOMPARE(doc.Raiz()->Texto(), QString()); // the root has children: no layout text

        // Second leg: the writer has to protect these blanks so that they survive its own output
        // too, even where the original file had them raw.
        TXmlDocumento relido;
        QVERIFY(relido.Leia(Bytes(doc)));
        QCOMPARE(Visivel(relido.Raiz()->FilhoN(0)->Texto()), Visivel(texto));
    }

    void forbiddenCharacters_data() {
        QTest::addColumn<QString>("proibido");
        QTest::addColumn<QString>("codigo");
        // XML 1.0 excludes the characters below U+0020 except TAB, LF and CR, as well as
        // surrogates outside a pair, U+FFFE and U+FFFF. The second column is the first forbidden
        // character of the value, which the warning has to name: U+000B for VT FF, U+DE00 for the
        // inverted pair.
        QTest::newRow("NUL") << QString(QChar(0)) << QStringLiteral("U+0000");
        QTest::newRow("SOH") << QStringLiteral("\x01") << QStringLiteral("U+0001");
        QTest::newRow("VT FF") << QStringLiteral("\x0B\x0C") << QStringLiteral("U+000B");
        QTest::newRow("ESC") << QStringLiteral("\x1B") << QStringLiteral("U+001B");
        QTest::newRow("U+FFFE") << QString(QChar(0xFFFE)) << QStringLiteral("U+FFFE");
        QTest::newRow("U+FFFF") << QString(QChar(0xFFFF)) << QStringLiteral("U+FFFF");
        QTest::newRow("alta sozinha") << QString(QChar(0xD83D)) << QStringLiteral("U+D83D");
        QTest::newRow("baixa sozinha") << QString(QChar(0xDE00)) << QStringLiteral("U+DE00");
        QTest::newRow("par invertido") << QString(QChar(0xDE00)) + QChar(0xD83D) << QStringLiteral("U+DE00");
    }

    void forbiddenCharacters() {
        QFETCH(QString, proibido);
        QFETCH(QString, codigo);
        TXmlDocumento doc;
        TXmlNo* raiz = doc.NovaRaiz(QStringLiteral("MER"));
        TXmlNo* campo = raiz->NovoFilho(QStringLiteral("Campo"));
        // "b" here and "ç" below follow the forbidden characters directly, so a lone high
        // surrogate cannot form a pair with what comes next.
        campo->SetAtributo(QStringLiteral("nome"), QStringLiteral("a") + proibido + QStringLiteral("b"));
        campo->NovoFilho(QStringLiteral("Dicionario"))->SetTexto(proibido + QStringLiteral("ç😀"));
        raiz->NovoFilho(QStringLiteral("Limpo"))->SetTexto(QStringLiteral("ok"));

        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("modelo.xml"));
        QStringList avisos;
        QString erro;
        // Forbidden characters do not stop a save: they are left out, the rest is written and the
        // loss is reported. Compare invalidNames, where nothing is written at all.
        QVERIFY2(doc.Salve(caminho, &avisos, &erro), qPrintable(erro));
        // VT FF puts two forbidden characters in each value and still gives one warning per value.
        // They come in document order: the attribute, named in quotes, then the text, named by its
        // element.
        QCOMPARE(avisos.size(), 2); // one per damaged value
        QVERIFY2(avisos[0].contains(QStringLiteral("\"nome\"")) && avisos[0].contains(codigo),
                 qPrintable(avisos[0]));
        QVERIFY2(avisos[1].contains(QStringLiteral("<Dicionario>")) && avisos[1].contains(codigo),
                 qPrintable(avisos[1]));
        QVERIFY(avisos[0].contains(QStringLiteral("inválido")));

        TXmlDocumento lido;
        TXmlErro erroLeitura;
        QVERIFY2(lido.LeiaArquivo(caminho, &erroLeitura), qPrintable(erroLeitura.Texto()));
        const TXmlNo* lidoCampo = lido.Raiz()->Filho(QStringLiteral("Campo"));
        QVERIFY(lidoCampo);
        QCOMPARE(lidoCampo->Atributo(QStringLiteral("nome")), QStringLiteral("ab"));
        QCOMPARE(lidoCampo->Filho(QStringLiteral("Dicionario"))->Texto(), QStringLiteral("ç😀"));
        QCOMPARE(lido.Raiz()->Filho(QStringLiteral("Limpo"))->Texto(), QStringLiteral("ok"));

        // What was read is clean: writing it again has nothing to report.
        QStringList avisosDepois;
        // A null output is allowed, so the document can be checked for warnings and errors without
        // keeping the bytes.
        QVERIFY(lido.Escreva(nullptr, &avisosDepois));
        QVERIFY(avisosDepois.isEmpty());
    }

    void invalidNames_data() {
        QTest::addColumn<QString>("elemento");
        QTest::addColumn<QString>("atributo");
        // Each row has one invalid name and one valid one, so the failure can only come from the
        // name that the row is about.
        QTest::newRow("elemento vazio") << QString() << QStringLiteral("a");
        QTest::newRow("elemento com dígito inicial") << QStringLiteral("1A") << QStringLiteral("a");
        QTest::newRow("elemento com espaço") << QStringLiteral("A B") << QStringLiteral("a");
        QTest::newRow("elemento com &") << QStringLiteral("A&B") << QStringLiteral("a");
        // A value may carry € as a reference, but a name has no such escape, so a character
        // outside ISO-8859-1 cannot be written there. The "×" of the last row does have a byte,
        // D7, but is not a name character.
        QTest::newRow("elemento fora do latin-1") << QStringLiteral("Preço€") << QStringLiteral("a");
        QTest::newRow("atributo vazio") << QStringLiteral("A") << QString();
        QTest::newRow("atributo com aspas") << QStringLiteral("A") << QStringLiteral("a\"b");
        QTest::newRow("atributo com <") << QStringLiteral("A") << QStringLiteral("a<");
        QTest::newRow("atributo com ×") << QStringLiteral("A") << QStringLiteral("a×b");
    }

    void invalidNames() {
        QFETCH(QString, elemento);
        QFETCH(QString, atributo);
        TXmlDocumento doc;
        TXmlNo* no =
            doc.NovaRaiz(QStringLiteral("MER"))->NovoFilho(QStringLiteral("Secao"))->NovoFilho(elemento);
        no->SetAtributo(atributo, QStringLiteral("1"));

        // The initial content reveals a writer that touches the output before it knows that the
        // whole tree can be written. The bad element lies two levels down, so it is met after
        // other tags.
        QByteArray bytes = "intocado";
        QString erro;
        QVERIFY(!doc.Escreva(&bytes, nullptr, &erro));
        QCOMPARE(bytes, QByteArray("intocado"));
        QVERIFY2(erro.contains(QStringLiteral("inválido")), qPrintable(erro));

        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("modelo.xml"));
        // The same failure through Salve has to leave the earlier file untouched, give the same
        // error text and leave no temporary file in the folder.
        QVERIFY(Grave(caminho, "anterior"));
        QString erroSalve;
        QVERIFY(!doc.Salve(caminho, nullptr, &erroSalve));
        QCOMPARE(erroSalve, erro);
        QCOMPARE(Conteudo(caminho), QByteArray("anterior"));
        QCOMPARE(Entradas(pasta.path()), QStringList{QStringLiteral("modelo.xml")});
    }

    void validNamesComeBack() {
        TXmlDocumento doc;
        TXmlNo* raiz = doc.NovaRaiz(QStringLiteral("Ação_1"));
        // The prefix "ns" is declared nowhere and "xmlns:p" is an attribute like any other: names
        // have to come back whole, prefix included. In "p:Ñ·" the middle dot is valid because it
        // does not start the name.
        raiz->SetAtributo(QStringLiteral("ns:é-x.y"), QStringLiteral("1"));
        raiz->SetAtributo(QStringLiteral("xmlns:p"), QStringLiteral("urn:x"));
        raiz->NovoFilho(QStringLiteral("p:Ñ·"));
        TXmlDocumento lido;
        TXmlErro erro;
        QVERIFY2(lido.Leia(Bytes(doc), &erro), qPrintable(erro.Texto()));
        QCOMPARE(Diferenca(doc.Raiz(), lido.Raiz()), QString());
    }

    void invalidStylesheet_data() {
        QTest::addColumn<QString>("dados");
        // Data of an instruction cannot be escaped. "?>" would end it early, € has no byte in
        // ISO-8859-1, and a raw CR LF would be read back as a single LF.
        QTest::newRow("fecho") << QStringLiteral("href=\"a?>b.xsl\"");
        QTest::newRow("fora do latin-1") << QStringLiteral("href=\"€.xsl\"");
        QTest::newRow("quebra de linha") << QStringLiteral("type=\"text/xsl\"\r\nhref=\"a.xsl\"");
    }

    void invalidStylesheet() {
        QFETCH(QString, dados);
        TXmlDocumento doc;
        doc.NovaRaiz(QStringLiteral("MER"));
        doc.SetFolhaDeEstilo(dados);
        QString erro;
        // SetFolhaDeEstilo takes the bad data and the refusal comes only on writing. Removing the
        // stylesheet then makes the same document writable, which shows that nothing else was at
        // fault.
        QVERIFY(!doc.Escreva(nullptr, nullptr, &erro));
        QVERIFY2(erro.startsWith(QStringLiteral("Folha de estilo")), qPrintable(erro));
        doc.SetFolhaDeEstilo(QString());
        QVERIFY(doc.Escreva(nullptr));
    }

    void readErrors_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<qint64>("linha");
        QTest::addColumn<qint64>("coluna");
        // Lines count from 1 and the column is the number of characters of that line already
        // consumed when the error is found, so it is 0 for an empty document and 4 after "<A>x".
        QTest::newRow("vazio") << QByteArray() << QStringLiteral("Premature end of document.") << qint64(1)
                               << qint64(0);
        QTest::newRow("truncado") << QByteArray("<A>x") << QStringLiteral("Premature end of document.")
                                  << qint64(1) << qint64(4);
        QTest::newRow("só a declaração")
            << kDeclaracao << QStringLiteral("Premature end of document.") << qint64(2) << qint64(0);
        // The line is two spaces plus <B x="1" x="2"/>, 18 characters in all, so the error is
        // placed at the end of the tag and not at the repeated name.
        QTest::newRow("atributo repetido")
            << QByteArray(kDeclaracao + "<R>\r\n  <B x=\"1\" x=\"2\"/>\r\n</R>\r\n")
            << QStringLiteral("Attribute 'x' redefined.") << qint64(3) << qint64(18);
        QTest::newRow("fecho trocado")
            << QByteArray("<R>\r\n<A>\r\n</B>\r\n</R>") << QStringLiteral("Opening and ending tag mismatch.")
            << qint64(3) << qint64(4);
        QTest::newRow("referência proibida")
            << QByteArray("<R>\n\n  <A>&#1;</A></R>") << QStringLiteral("Invalid character reference.")
            << qint64(3) << qint64(9);
        QTest::newRow("duas raízes") << QByteArray("<A/>\n<B/>")
                                     << QStringLiteral("Extra content at end of document.") << qint64(2)
                                     << qint64(4);
        QTest::newRow("entidade desconhecida")
            << QByteArray("<A>&nada;</A>") << QStringLiteral("Entity 'nada' not declared.") << qint64(1)
            << qint64(9);
        // The loop runs to ProfundidadeMaxima inclusive, opening one element too many. Each "<a>"
        // has three characters, so the error falls at column 3 * (ProfundidadeMaxima + 1).
        QByteArray fundo;
        for (int i = 0; i <= TXmlDocumento::ProfundidadeMaxima; ++i)
            fundo += "<a>";
        QTest::newRow("aninhamento excessivo")
            << fundo
            << QStringLiteral("Elementos aninhados em mais de %1 níveis")
                   .arg(TXmlDocumento::ProfundidadeMaxima)
            << qint64(1) << qint64(3 * (TXmlDocumento::ProfundidadeMaxima + 1));
    }

    void readErrors() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, mensagem);
        QFETCH(qint64, linha);
        QFETCH(qint64, coluna);
        TXmlDocumento doc;
        // Filled in advance so that the checks at the end can tell a failed read that cleared or
        // half replaced the document.
        doc.SetFolhaDeEstilo(QStringLiteral("href=\"antes.xsl\""));
        doc.NovaRaiz(QStringLiteral("Antes"))->NovoFilho(QStringLiteral("Filho"));
        TXmlErro erro;
        QVERIFY(!doc.Leia(xml, &erro));
        QCOMPARE(erro.Mensagem, mensagem);
        QCOMPARE(erro.Linha, linha);
        QCOMPARE(erro.Coluna, coluna);
        // With a position, Texto() appends it to the message, as in "Premature end of document.
        // (linha 1, coluna 4)". unreadableFile covers the form without a position.
        QCOMPARE(erro.Texto(),
                 QStringLiteral("%1 (linha %2, coluna %3)").arg(mensagem).arg(linha).arg(coluna));
        // A failed read leaves the document as it was.
        QVERIFY(doc.Raiz());
        QCOMPARE(doc.Raiz()->Nome(), QStringLiteral("Antes"));
        QCOMPARE(doc.Raiz()->NumFilhos(), 1);
        QCOMPARE(doc.FolhaDeEstilo(), QStringLiteral("href=\"antes.xsl\""));
    }

    void maximumDepthWritten() {
        TXmlDocumento doc;
        TXmlNo* no = doc.NovaRaiz(QStringLiteral("a"));
        // The loop starts at 1 because the root is already the first level, so the tree ends with
        // exactly ProfundidadeMaxima levels. The variable keeps the deepest element, which then
        // gets the one child too many.
        for (int i = 1; i < TXmlDocumento::ProfundidadeMaxima; ++i)
            no = no->NovoFilho(QStringLiteral("a"));
        const QByteArray bytes = Bytes(doc);
        TXmlDocumento lido;
        TXmlErro erro;
        QVERIFY2(lido.Leia(bytes, &erro), qPrintable(erro.Texto()));

        no->NovoFilho(QStringLiteral("a"));
        QString erroEscrita;
        // The writer keeps the same limit as the reader, so it does not produce a file that could
        // not be opened again.
        QVERIFY(!doc.Escreva(nullptr, nullptr, &erroEscrita));
        QVERIFY2(erroEscrita.contains(QString::number(TXmlDocumento::ProfundidadeMaxima)),
                 qPrintable(erroEscrita));
    }

    void prefixes() {
        TXmlDocumento doc;
        MonteComValor(doc, QStringLiteral("Ação & \"x\" <€> 😀\r\n\t "));
        doc.SetFolhaDeEstilo(QStringLiteral("type=\"text/xsl\" href=\"Quadrix.xsl\""));
        const QByteArray bytes = Bytes(doc);
        // The 6 is the length of "</MER>", which makes this the offset just past the root.
        // Prefixes from here on are complete documents.
        const qsizetype fimDaRaiz = bytes.lastIndexOf("</MER>") + 6;
        QCOMPARE(bytes.size(), fimDaRaiz + 2); // only the final CR LF follows the root

        // Goes through every length from nothing to the whole file, so cuts fall inside tags,
        // references and the declaration and between CR and LF. None of the short ones may be
        // accepted or leave a root behind.
        for (qsizetype n = 0; n <= bytes.size(); ++n) {
            TXmlDocumento lido;
            TXmlErro erro;
            const bool ok = lido.Leia(bytes.left(n), &erro);
            if (n < fimDaRaiz) {
                QVERIFY2(!ok, qPrintable(QStringLiteral("prefixo de %1 bytes foi aceito").arg(n)));
                QVERIFY(!erro.Mensagem.isEmpty());
                QVERIFY(erro.Linha >= 1);
                QVERIFY(!lido.Raiz());
            } else {
                // Past the root's end tag only blanks remain: the document is already whole.
                QVERIFY2(ok, qPrintable(erro.Texto()));
                QCOMPARE(Diferenca(doc.Raiz(), lido.Raiz()), QString());
            }
        }
    }

    void declaredEncodings_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("autor");
        QTest::addColumn<QString>("folha");
        QTest::addColumn<QByteArray>("autorGravado");
        // Curly quotes and € have a byte in windows-1252 but none in ISO-8859-1, so the written
        // form has them as references: 8220, 8221 and 8364.
        QTest::newRow("windows-1252")
            << QStringLiteral("xml/windows-1252.xml") << QStringLiteral("José € “aspas”") << QString()
            << QByteArray("Jos\xE9 &#8364; &#8220;aspas&#8221;");
        QTest::newRow("UTF-8") << QStringLiteral("xml/utf-8.xml") << QStringLiteral("José € 中文 😀")
                               << QStringLiteral("type=\"text/xsl\" href=\"Quadrix.xsl\"")
                               << QByteArray("Jos\xE9 &#8364; &#20013;&#25991; &#128512;");
    }

    void declaredEncodings() {
        QFETCH(QString, arquivo);
        QFETCH(QString, autor);
        QFETCH(QString, folha);
        QFETCH(QByteArray, autorGravado);
        TXmlDocumento doc;
        TXmlErro erro;
        QVERIFY2(doc.LeiaArquivo(qxtest::Dado(arquivo), &erro), qPrintable(erro.Texto()));
        QCOMPARE(doc.FolhaDeEstilo(), folha);
        const TXmlNo* info = doc.Raiz()->Filho(QStringLiteral("Informacoes"));
        QVERIFY(info);
        QCOMPARE(info->Filho(QStringLiteral("Autor"))->Atributo(QStringLiteral("Valor")), autor);
        QCOMPARE(info->Filho(QStringLiteral("Tipo"))->Atributo(QStringLiteral("Valor")),
                 QStringLiteral("LÓGICO"));

        const QByteArray bytes = Bytes(doc);
        // Whatever encoding the file declared, it is written with the ISO-8859-1 header, so the
        // declared encoding is not carried over to the copy.
        QVERIFY(bytes.startsWith(kDeclaracao));
        QVERIFY2(bytes.contains("<Autor Valor=\"" + autorGravado + "\"/>"), bytes.constData());
        TXmlDocumento relido;
        QVERIFY(relido.Leia(bytes));
        QCOMPARE(Diferenca(doc.Raiz(), relido.Raiz()), QString());
    }

    void commentsDoNotCount() {
        TXmlDocumento doc;
        TXmlErro erro;
        QVERIFY2(doc.LeiaArquivo(qxtest::Dado(QStringLiteral("xml/comentarios.xml")), &erro),
                 qPrintable(erro.Texto()));
        const TXmlNo* raiz = doc.Raiz();
        QCOMPARE(raiz->NumFilhos(), 3);
        QCOMPARE(raiz->FilhoN(0)->Nome(), QStringLiteral("Entidades"));
        QCOMPARE(raiz->FilhoN(1)->Nome(), QStringLiteral("Relacoes"));
        QCOMPARE(raiz->FilhoN(2)->Nome(), QStringLiteral("Texto"));
        // An index outside the list gives null on either side, without failing.
        QVERIFY(!raiz->FilhoN(3));
        QVERIFY(!raiz->FilhoN(-1));

        const TXmlNo* entidades = raiz->FilhoN(0);
        QCOMPARE(entidades->NumFilhos(), 2);
        QCOMPARE(entidades->FilhoN(0)->Atributo(QStringLiteral("nome")), QStringLiteral("A"));
        QCOMPARE(entidades->FilhoN(1)->Atributo(QStringLiteral("nome")), QStringLiteral("B"));
        QCOMPARE(entidades->Texto(), QString());
        QCOMPARE(entidades->FilhoN(1)->Filho(QStringLiteral("Dicionario"))->Texto(),
                 QStringLiteral("umdois"));
        QCOMPARE(raiz->FilhoN(2)->Texto(), QStringLiteral("\n  ")); // a leaf keeps its blanks
        // The instruction after the root is not the document's stylesheet.
        QCOMPARE(doc.FolhaDeEstilo(), QString());

        // Comments are not part of the tree, so reading a file and writing it again drops them.
        const QByteArray bytes = Bytes(doc);
        QVERIFY(!bytes.contains("<!--"));
        QVERIFY(!bytes.contains("processo"));
    }

    void saveAndRead() {
        QTemporaryDir pasta;
        const QString caminho = pasta.filePath(QStringLiteral("modelo.xml"));
        QVERIFY(
            Grave(caminho, "um conteúdo antigo bem mais longo que o documento novo, para ver se sobra algo"));
        TXmlDocumento doc;
        MonteComValor(doc, QStringLiteral("x"));
        QString erro;
        QVERIFY2(doc.Salve(caminho, nullptr, &erro), qPrintable(erro));
        // The file has to hold exactly what Escreva gives, with nothing of the earlier content
        // left over, and the folder must hold that file alone.
        QCOMPARE(Conteudo(caminho), Bytes(doc));
        QCOMPARE(Entradas(pasta.path()), QStringList{QStringLiteral("modelo.xml")});

        TXmlDocumento lido;
        TXmlErro erroLeitura;
        QVERIFY(lido.LeiaArquivo(caminho, &erroLeitura));
        QCOMPARE(Diferenca(doc.Raiz(), lido.Raiz()), QString());
    }

    void unreadableFile_data() {
        QTest::addColumn<QString>("nome");
        QTest::newRow("inexistente") << QStringLiteral("nao-existe.xml");
        // A folder of this name is created in the test, so the path exists but cannot be read as a
        // file.
        QTest::newRow("pasta") << QStringLiteral("sub");
    }

    void unreadableFile() {
        QFETCH(QString, nome);
        QTemporaryDir pasta;
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("sub")));
        TXmlDocumento doc;
        TXmlErro erro;
        QVERIFY(!doc.LeiaArquivo(pasta.filePath(nome), &erro));
        QVERIFY2(erro.Mensagem.contains(pasta.filePath(nome)), qPrintable(erro.Mensagem));
        QCOMPARE(erro.Linha, qint64(0));
        QCOMPARE(erro.Texto(), erro.Mensagem);
    }

    void aFailedSaveKeepsThePreviousFile_data() {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("tamanho");
        // The first column selects how the save is made to fail and the second is the length of
        // the root's text.
        QTest::newRow("pasta sem permissão de escrita") << QStringLiteral("pasta") << 100;
        QTest::newRow("caminho é uma pasta") << QStringLiteral("diretorio") << 100;
        // Below and above the file device's buffer: a short write must not go unnoticed in either.
        QTest::newRow("disco cheio, documento pequeno") << QStringLiteral("cheio") << 5000;
        QTest::newRow("disco cheio, documento grande") << QStringLiteral("cheio") << 100000;
    }

    void aFailedSaveKeepsThePreviousFile() {
        QFETCH(QString, caso);
        QFETCH(int, tamanho);
        QTemporaryDir base;
        // A QTemporaryDir belongs to its owner alone. The permission case changes user, and that
        // user has to be able to pass through this folder to reach "modelos", or the save would
        // fail for another reason than the one tested.
        QVERIFY(QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
        const QString pasta = base.filePath(QStringLiteral("modelos"));
        QVERIFY(QDir().mkdir(pasta));
        const QByteArray anterior(1000, 'z');
        QString alvo = pasta + QStringLiteral("/modelo.xml");
        QVERIFY(Grave(alvo, anterior));
        // The target becomes a folder that already exists and has a file inside, so the save can
        // neither replace it nor lose its content unnoticed.
        if (caso == QStringLiteral("diretorio")) {
            alvo = pasta + QStringLiteral("/sub");
            QVERIFY(QDir().mkdir(alvo));
            QVERIFY(Grave(alvo + QStringLiteral("/dentro.xml"), anterior));
        }
        // Taken after all the setup and before the save, so that any difference later comes from
        // the save alone.
        const QStringList antes = Entradas(pasta);

        TXmlDocumento doc;
        doc.NovaRaiz(QStringLiteral("MER"))->SetTexto(QString(tamanho, QLatin1Char('a')));
        QString erro;
        // Starts as true so that a path which never sets it fails the check below.
        bool ok = true;
        if (caso == QStringLiteral("pasta")) {
            // Takes away the right to write in the folder, not in the file. Creating or renaming a
            // file depends on the folder's permissions.
            QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                     QFile::ExeOther));
            // The superuser is not held back by permission bits, so the case means something only
            // under another user, and it is skipped when the change is not possible. The object
            // ends with this block, before the permissions are restored.
            qxtest::TComoNinguem semPrivilegios;
            if (!semPrivilegios.Ativo()) QSKIP("não foi possível trocar de usuário para testar permissões");
            ok = doc.Salve(alvo, nullptr, &erro);
        } else if (caso == QStringLiteral("cheio")) {
            // Limited to this block, so the folder and the files are examined after it is gone.
            // Both sizes in the table, 5000 and 100000, are well above 2000.
            qxtest::TDiscoCheio cheio(2000);
            ok = doc.Salve(alvo, nullptr, &erro);
        } else {
            ok = doc.Salve(alvo, nullptr, &erro);
        }
        // Write permission has to come back before the end, or the temporary folder could not
        // remove its contents.
        QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(!ok);
        QVERIFY2(erro.contains(alvo), qPrintable(erro));
        QCOMPARE(Entradas(pasta), antes); // no temporary file left behind
        if (caso == QStringLiteral("diretorio"))
            QCOMPARE(Conteudo(alvo + QStringLiteral("/dentro.xml")), anterior);
        else
            QCOMPARE(Conteudo(alvo), anterior);
    }

    void readersAgree_data() {
        QTest::addColumn<QByteArray>("xml");
        // Says whether the fast reader is expected to take the document itself. False does not
        // mean an invalid document: the second group below is valid and only goes to the general
        // reader.
        QTest::addColumn<bool>("rapido");
        const QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
        const QByteArray utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        // All 128 bytes from 0x80 to 0xFF, used further down as ISO-8859-1 attribute and text
        // content.
        QByteArray altos;
        for (int c = 0x80; c <= 0xFF; ++c)
            altos += char(c);
        // Exactly ProfundidadeMaxima nested elements, opened and closed. Alone this is the deepest
        // valid document; wrapped in <b> near the end of the table it is one level too deep.
        QByteArray fundo;
        for (int i = 0; i < TXmlDocumento::ProfundidadeMaxima; ++i)
            fundo += "<a>";
        for (int i = 0; i < TXmlDocumento::ProfundidadeMaxima; ++i)
            fundo += "</a>";

        // Read by the fast reader itself.
        QTest::newRow("modelo") << QByteArray(
                                       latin1 +
                                       "<?xml-stylesheet type=\"text/xsl\" href=\"Quadrix.xsl\"?>\r\n"
                                       "<MER>\r\n  <Informacoes>\r\n    <Tipo Valor=\"L\xD3GICO\"/>\r\n"
                                       "    <Observacao>linha 1\nlinha 2&#13;\n</Observacao>\r\n"
                                       "  </Informacoes>\r\n  <Tabelas/>\r\n</MER>\r\n")
                                << true;
        QTest::newRow("entidades") << QByteArray(
                                          "<R a=\"&lt;&gt;&amp;&apos;&quot;\">&lt;&gt;&amp;&apos;&quot;</R>")
                                   << true;
        // Covers decimal and hexadecimal digits in both cases and leading zeros: &#65; is A,
        // &#x42; is B and &#0000067; is C. &#x10FFFF; is the last valid character.
        QTest::newRow("referências")
            << QByteArray(
                   "<R a=\"&#65;&#x42;&#x10FFFF;&#0000067;&#xe9;&#xE9;\">&#13;&#10;&#9;&#32;&#128512;</R>")
            << true;
        // The result of a reference is not scanned again: "&#38;amp;" gives the text "&amp;" and
        // "&amp;lt;" gives "&lt;", neither of them a further reference.
        QTest::newRow("referência a entidade por referência")
            << QByteArray("<R>&#38;amp; &amp;lt;</R>") << true;
        QTest::newRow("brancos por referência em conteúdo misto")
            << QByteArray("<R>&#32;<A/>&#10; &#9;<B/> </R>") << true;
        // Five brackets stand before the final ">". The last two end the section, so the content
        // is "<a>&amp; ]]]", with "&amp;" kept literally.
        QTest::newRow("CDATA") << QByteArray("<R><![CDATA[<a>&amp; ]]]]]></R>") << true;
        QTest::newRow("CDATA de brancos entre filhos")
            << QByteArray("<R> <![CDATA[ ]]> <A/>\r\n<![CDATA[\t]]></R>") << true;
        QTest::newRow("CDATA vazias")
            << QByteArray("<R><A><![CDATA[]]></A><![CDATA[]]><B/><![CDATA[]]></R>") << true;
        QTest::newRow("CDATA com CR") << QByteArray("<R><![CDATA[a\r\nb\rc\r]]></R>") << true;
        QTest::newRow("comentários em lugares estranhos")
            << QByteArray(latin1 + "<!--a--><!---->\r\n<R><!----><A>x<!-- - -->y</A> <!-- --> <B/>"
                                   "<C> <!--c--> </C>a<!--b-->c</R>\r\n<!--z-->\r\n")
            << true;
        QTest::newRow("aspas dos dois tipos")
            << QByteArray("<R a='\"' b=\"'\" c = 'x&apos;' d\t=\r\n\"y&quot;\"\r\n/>") << true;
        // In "a" the raw TAB, CR LF and CR become one space each, three in all before the x, while
        // the three characters given by reference stay CR, LF and TAB.
        QTest::newRow("brancos em atributos")
            << QByteArray("<R a=\"\t\r\n\rx&#13;&#10;&#9;\" b=\"  \" c=\"\" d=\"\r\n\"/>") << true;
        // In C the sequence CR, CR LF, LF becomes three LF, since CR LF counts as one line end and
        // the lone CR as another.
        QTest::newRow("folhas só de brancos")
            << QByteArray("<R><A> \t\r\n </A><B>\r</B><C>\r\r\n\n</C></R>") << true;
        QTest::newRow("leiaute") << QByteArray(
                                        "\r\n<R>\r\n  <A/>\r\n  <B>\r\n    <C></C>\r\n  </B>\r\n</R>\r\n\r\n")
                                 << true;
        QTest::newRow("conteúdo misto") << QByteArray("<R>a <A/> b<B/>  <C/>c \r\n<D>d</D>\r\ne</R>") << true;
        // Only space, TAB, CR and LF are blanks in XML. Text holding A0 or 85 is therefore content
        // even between elements, although both may look like spacing.
        QTest::newRow("brancos latin-1 não são leiaute")
            << QByteArray(latin1 + "<R>\xA0<A/> \x85 <B/></R>") << true;
        QTest::newRow("folha de estilo")
            << QByteArray("<?xml-stylesheet  type=\"text/xsl\"\thref='Quadrix.xsl' \n?>\r\n<R/>") << true;
        QTest::newRow("duas folhas de estilo")
            << QByteArray("<?xml-stylesheet href=\"a\"?><?xml-stylesheet href=\"b\"?><R/>") << true;
        QTest::newRow("folha de estilo depois da raiz")
            << QByteArray("<R/><?xml-stylesheet href=\"a\"?>") << true;
        QTest::newRow("folha de estilo dentro da raiz")
            << QByteArray("<R><?xml-stylesheet href=\"a\"?></R>") << true;
        QTest::newRow("folha de estilo latin-1")
            << QByteArray(latin1 + "<?xml-stylesheet href=\"\xE7\xE3o.xsl\" \xA0?><R/>") << true;
        QTest::newRow("outras instruções")
            << QByteArray("<?pi?><?p-i x y?><?xmlx?><R><?a b?>t<?c?>u</R><?d?>") << true;
        QTest::newRow("latin-1 de 0x80 a 0xFF")
            << QByteArray(latin1 + "<A\xE7\xE3o_1 \xE9\xB7=\"" + altos + "\">" + altos + "<B/>" + altos +
                          "</A\xE7\xE3o_1>")
            << true;
        QTest::newRow("latin1") << QByteArray("<?xml version='1.0' encoding='latin1'?><R>\xE9</R>") << true;
        QTest::newRow("US-ASCII") << QByteArray(
                                         "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><R a=\"b\">c</R>")
                                  << true;
        // Besides common letters this has U+FFFD, U+FDD0 and U+10FFFF at the end, which are
        // unusual but valid XML characters.
        QTest::newRow("UTF-8 declarado")
            << QByteArray(utf8 + "<R a=\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\">\xE4\xB8\xAD\xC2\x85\xC2\xA0"
                                 "<A>\xEF\xBF\xBD\xEF\xB7\x90\xF4\x8F\xBF\xBF</A></R>")
            << true;
        QTest::newRow("UTF-8 sem declaração") << QByteArray("<R a=\"\xC3\xA9\">\xC3\xA7</R>") << true;
        QTest::newRow("U+FEFF no texto")
            << QByteArray(utf8 +
                          "<R a=\"\xEF\xBB\xBFx\" b=\"\xEF\xBB\xBF\">\xEF\xBB\xBF<A>\xEF\xBB\xBF</A></R>")
            << true;
        QTest::newRow("declaração com aspas simples e standalone")
            << QByteArray("<?xml  version = '1.0'\tencoding='iso-8859-1'\r\nstandalone=\"no\" ?><R>\xE9</R>")
            << true;
        QTest::newRow("vazios") << QByteArray("<R><A></A><B/><C ></C ><D\r\n/></R>") << true;
        QTest::newRow("nomes com ponto e hífen")
            << QByteArray("<a.b-c _x=\"1\" y.z-9=\"2\"><_/></a.b-c>") << true;
        // "]]>" may stand raw in an attribute but not in text, where the row uses "]]&gt;"
        // instead; brackets not followed by ">" are plain text.
        QTest::newRow("colchetes e sinais") << QByteArray("<R a=\"]]>\">]] ] ]]&gt; > ]]]</R>") << true;
        QTest::newRow("aninhamento máximo") << fundo << true;

        // Left to the general reader, which accepts them.
        QTest::newRow("DOCTYPE") << QByteArray("<!DOCTYPE R><R/>") << false;
        // The first reference is resolved when the entity is declared, leaving "x&#60;y", and the
        // second when it is used, giving "x<y" without opening a tag.
        QTest::newRow("DOCTYPE com entidade")
            << QByteArray("<!DOCTYPE R [<!ENTITY e \"x&#38;#60;y\">]><R a=\"&e;\">&e;</R>") << false;
        QTest::newRow("windows-1252")
            << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><R>\x80</R>") << false;
        QTest::newRow("US-ASCII com byte alto")
            << QByteArray("<?xml version=\"1.0\" encoding=\"US-ASCII\"?><R>\xE9</R>") << false;
        // The same three bytes are accepted inside content by the row on U+FEFF above. At the very
        // start they are a byte order mark, and the fast reader stands aside.
        QTest::newRow("marca de ordem") << QByteArray("\xEF\xBB\xBF<R>x</R>") << false;
        QTest::newRow("prefixos") << QByteArray("<p:R xmlns:p=\"urn:x\" p:a=\"1\"><p:B/></p:R>") << false;
        QTest::newRow("folha de estilo sem dados") << QByteArray("<?xml-stylesheet?><R/>") << false;
        QTest::newRow("folha de estilo em branco") << QByteArray("<?xml-stylesheet  ?><R/>") << false;
        QTest::newRow("folha de estilo com CR") << QByteArray("<?xml-stylesheet a\rb?><R/>") << false;
        QTest::newRow("controle numa instrução") << QByteArray("<?pi\x01?><R/>") << false;

        // Refused by both.
        QTest::newRow("vazio") << QByteArray() << false;
        QTest::newRow("só brancos") << QByteArray(" \r\n") << false;
        QTest::newRow("só a declaração") << latin1 << false;
        QTest::newRow("truncado") << QByteArray("<R><A>x</A>") << false;
        QTest::newRow("truncado na marca") << QByteArray("<R><") << false;
        QTest::newRow("entidade indefinida") << QByteArray("<R>&nada;</R>") << false;
        QTest::newRow("entidade sem ponto e vírgula") << QByteArray("<R>&amp</R>") << false;
        QTest::newRow("& solto") << QByteArray("<R>a & b</R>") << false;
        QTest::newRow("fecho trocado") << QByteArray("<R>\r\n<A>\r\n</B>\r\n</R>") << false;
        QTest::newRow("fecho a mais") << QByteArray("<R></R></R>") << false;
        QTest::newRow("caractere proibido") << QByteArray("<R>\x01</R>") << false;
        QTest::newRow("caractere proibido em atributo") << QByteArray("<R a=\"\x1F\"/>") << false;
        QTest::newRow("caractere proibido em comentário") << QByteArray("<!--\x0B--><R/>") << false;
        // The length is given because the constructor would otherwise stop at the embedded NUL and
        // test a truncated document instead.
        QTest::newRow("NUL") << QByteArray("<R>a\0b</R>", 11) << false;
        QTest::newRow("referência proibida") << QByteArray("<R>&#1;</R>") << false;
        QTest::newRow("referência a substituto") << QByteArray("<R>&#xD800;</R>") << false;
        QTest::newRow("referência a U+FFFE") << QByteArray("<R a=\"&#65534;\"/>") << false;
        // 110000 is one past the last Unicode character, 10FFFF.
        QTest::newRow("referência grande demais") << QByteArray("<R>&#x110000;</R>") << false;
        QTest::newRow("referência com X") << QByteArray("<R>&#X41;</R>") << false;
        QTest::newRow("referência vazia") << QByteArray("<R>&#;&#x;</R>") << false;
        QTest::newRow("]]> no texto") << QByteArray("<R>a]]>b</R>") << false;
        QTest::newRow("-- num comentário") << QByteArray("<R><!-- a -- b --></R>") << false;
        QTest::newRow("comentário terminado em -") << QByteArray("<R><!-- a ---></R>") << false;
        QTest::newRow("CDATA sem fim") << QByteArray("<R><![CDATA[x</R>") << false;
        QTest::newRow("CDATA fora da raiz") << QByteArray("<![CDATA[x]]><R/>") << false;
        QTest::newRow("atributo repetido") << QByteArray("<R>\r\n  <B x=\"1\" x=\"2\"/>\r\n</R>") << false;
        QTest::newRow("atributos sem espaço") << QByteArray("<R a=\"1\"b=\"2\"/>") << false;
        QTest::newRow("atributo sem aspas") << QByteArray("<R a=1/>") << false;
        QTest::newRow("atributo sem valor") << QByteArray("<R a/>") << false;
        QTest::newRow("< em atributo") << QByteArray("<R a=\"x<y\"/>") << false;
        QTest::newRow("aspas não fechadas") << QByteArray("<R a=\"x'/>") << false;
        QTest::newRow("duas raízes") << QByteArray("<A/>\n<B/>") << false;
        QTest::newRow("texto depois da raiz") << QByteArray("<A/>x") << false;
        QTest::newRow("texto antes da raiz") << QByteArray("x<A/>") << false;
        QTest::newRow("referência fora da raiz") << QByteArray("<A/>&#32;") << false;
        // C3 announces a two-byte sequence and "(" cannot continue it. The next two rows are
        // well-shaped sequences that UTF-8 forbids: NUL spelled in two bytes and the surrogate
        // D800.
        QTest::newRow("UTF-8 inválido") << QByteArray(utf8 + "<R>\xC3(</R>") << false;
        QTest::newRow("UTF-8 longo demais") << QByteArray(utf8 + "<R>\xC0\x80</R>") << false;
        QTest::newRow("UTF-8 de substituto") << QByteArray(utf8 + "<R>\xED\xA0\x80</R>") << false;
        QTest::newRow("U+FFFE em UTF-8") << QByteArray(utf8 + "<R a=\"\xEF\xBF\xBE\"/>") << false;
        QTest::newRow("U+FFFF num comentário") << QByteArray(utf8 + "<!--\xEF\xBF\xBF--><R/>") << false;
        // Without a declaration the document is UTF-8, where a lone E9 is malformed. The same byte
        // is accepted in the rows that declare latin1.
        QTest::newRow("latin-1 sem declaração") << QByteArray("<R>\xE9</R>") << false;
        QTest::newRow("versão 1.1") << QByteArray("<?xml version=\"1.1\"?><R/>") << false;
        QTest::newRow("standalone inválido")
            << QByteArray("<?xml version=\"1.0\" standalone=\"talvez\"?><R/>") << false;
        QTest::newRow("declaração sem versão") << QByteArray("<?xml encoding=\"UTF-8\"?><R/>") << false;
        QTest::newRow("declaração colada")
            << QByteArray("<?xml version=\"1.0\"encoding=\"UTF-8\"?><R/>") << false;
        QTest::newRow("declaração sem fim") << QByteArray("<?xml version=\"1.0\"><R/>") << false;
        QTest::newRow("declaração fora do início") << QByteArray(" <?xml version=\"1.0\"?><R/>") << false;
        QTest::newRow("declaração depois da raiz") << QByteArray("<R/><?xml version=\"1.0\"?>") << false;
        QTest::newRow("instrução xml em maiúsculas") << QByteArray("<?XML version=\"1.0\"?><R/>") << false;
        QTest::newRow("aninhamento excessivo") << QByteArray("<b>" + fundo + "</b>") << false;
        QTest::newRow("nome com ×") << QByteArray(latin1 + "<a\xD7/>") << false;
        QTest::newRow("nome com ª") << QByteArray(latin1 + "<a\xAA/>") << false;
        QTest::newRow("nome começando com dígito") << QByteArray("<R><1a/></R>") << false;
        QTest::newRow("nome com dois pontos demais") << QByteArray("<a:b:c/>") << false;
        QTest::newRow("fecho sem nome") << QByteArray("<R></>") << false;
    }

    void readersAgree() {
        QFETCH(QByteArray, xml);
        QFETCH(bool, rapido);
        bool lidoRapido = false;
        const QString diferenca = CompareLeitores(xml, &lidoRapido);
        QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
        // Checked after the comparison, so a real disagreement is reported first and this failure
        // means only that a document changed sides between the readers.
        QCOMPARE(lidoRapido, rapido);
    }

    // Documents damaged at random: whatever the fast reader accepts, the general one accepts as the same
    // tree, and whatever it refuses reads through Leia exactly as through the general reader.
    void readersAgreeOnAlteredDocuments() {
        // Between them the bases have mixed content, leaves made of blanks, CDATA, comments,
        // instructions and multi-byte characters, so that small damage falls on constructs with
        // rules of their own.
        const QList<QByteArray> bases = {
            kDeclaracao + "<?xml-stylesheet type=\"text/xsl\" href=\"Quadrix.xsl\"?>\r\n<MER>\r\n"
                          "  <A x=\"1\" y='a&amp;b'>t\xE9xt</A>\r\n  <M>a&#32;b<N><O>c d</O></N></M>\r\n"
                          "  <S>&#10;<T/></S>\r\n  <C><![CDATA[ <b> ]]></C>\r\n  <!-- c -->\r\n</MER>\r\n",
            "<R><A>  </A><B>&#13;</B><C>\r\n</C> <D>\t\n</D><E> <!-- x --> </E><?p d?></R>",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R "
            "a=\"\xC3\xA9\">\xE2\x82\xAC<x/>\xF0\x9F\x98\x80</R>",
            "<?xml version=\"1.0\"?><r><a b=\"x\"/>text<c>d</c>e</r>",
        };
        const QList<QByteArray> pecas = {"<",
                                         ">",
                                         "/>",
                                         "</",
                                         "<a>",
                                         "</a>",
                                         "<b x='1'>",
                                         "</b>",
                                         "&",
                                         "&amp;",
                                         "&lt;",
                                         "&#32;",
                                         "&#x20;",
                                         "&#13;",
                                         "&#0;",
                                         "&#xD800;",
                                         "&nada;",
                                         "\r",
                                         "\n",
                                         "\r\n",
                                         "\t",
                                         " ",
                                         "\"",
                                         "'",
                                         "=",
                                         "<!--",
                                         "-->",
                                         "--",
                                         "<![CDATA[",
                                         "]]>",
                                         "]",
                                         "<?pi x?>",
                                         "<?xml-stylesheet href='a'?>",
                                         "<!DOCTYPE a>",
                                         "\x01",
                                         "\x80",
                                         "\xA0",
                                         "\xE9",
                                         "\xC3\xA9",
                                         "\xEF\xBF\xBE",
                                         "\xEF\xBB\xBF",
                                         ":",
                                         " y=\"2\"",
                                         " x=\"1\"",
                                         QByteArray("\0", 1)};
        // A fixed seed makes the 4000 cases the same on each run. Changing the bases, the pieces
        // or the order of the draws changes which documents they are, and so how many the fast
        // reader takes.
        QRandomGenerator aleatorio(20261222);
        int rapidos = 0;
        for (int caso = 0; caso < 4000; ++caso) {
            QByteArray xml = bases[aleatorio.bounded(int(bases.size()))];
            const int alteracoes = 1 + aleatorio.bounded(3);
            for (int k = 0; k < alteracoes; ++k) {
                // The position may equal the size. For an insertion that means appending, and for
                // a removal it takes nothing away.
                const int posicao = aleatorio.bounded(int(xml.size()) + 1);
                switch (aleatorio.bounded(3)) {
                case 0:
                    xml.insert(posicao, pecas[aleatorio.bounded(int(pecas.size()))]);
                    break;
                case 1:
                    xml.remove(posicao, 1 + aleatorio.bounded(3));
                    break;
                default:
                    // Overwriting needs an existing byte, so a position equal to the size is moved
                    // back to the last one, and an empty document is left alone. The new byte may
                    // be any of the 256 values, NUL included.
                    if (!xml.isEmpty())
                        xml[qMin(posicao, int(xml.size()) - 1)] = char(aleatorio.bounded(256));
                }
            }
            bool rapido = false;
            const QString diferenca = CompareLeitores(xml, &rapido);
            QVERIFY2(diferenca.isEmpty(), qPrintable(QStringLiteral("caso %1: %2 em \"%3\"")
                                                         .arg(caso)
                                                         .arg(diferenca, Visivel(QString::fromLatin1(xml)))));
            rapidos += rapido;
        }
        // Without a minimum the test would also pass with a fast reader that refused everything,
        // since a refusal only compares the general reader with itself.
        QVERIFY(rapidos > 200); // the fast reader did take a fair share of them
    }

    void readersAgreeOnGeneratedDocuments() {
        // One generator serves all 3000 cases, so a case depends on the draws of those before it:
        // repeating case 50 means generating the earlier ones first.
        TGeradorDeDocumentos gerador(7);
        int rapidos = 0;
        for (int caso = 0; caso < 3000; ++caso) {
            const QByteArray xml = gerador.Documento();
            bool rapido = false;
            const QString diferenca = CompareLeitores(xml, &rapido);
            QVERIFY2(diferenca.isEmpty(), qPrintable(QStringLiteral("caso %1: %2 em \"%3\"")
                                                         .arg(caso)
                                                         .arg(diferenca, Visivel(QString::fromLatin1(xml)))));
            rapidos += rapido;
        }
        // A higher share than for damaged documents, as most of these have no stray piece
        // inserted.
        QVERIFY(rapidos > 1000);
    }

    // Our own files, and the trees the writer makes of random values: the fast reader takes them, gives the
    // general reader's tree, and writing what it read gives back the same bytes.
    void fastReaderOnOurFiles() {
        QStringList arquivos;
        for (const QString& pasta : {QStringLiteral("modelos"), QStringLiteral("conversao")})
            for (const QString& nome : QDir(qxtest::Dado(pasta)).entryList({QStringLiteral("*.xml")}))
                arquivos << qxtest::Dado(pasta + QLatin1Char('/') + nome);
        // A missing folder gives an empty list and no error, so without this minimum the loop
        // could pass without testing anything.
        QVERIFY(arquivos.size() >= 5);
        for (const QString& arquivo : arquivos) {
            const QByteArray bytes = Conteudo(arquivo);
            bool rapido = false;
            const QString diferenca = CompareLeitores(bytes, &rapido);
            QVERIFY2(diferenca.isEmpty(), qPrintable(arquivo + QStringLiteral(": ") + diferenca));
            QVERIFY2(rapido, qPrintable(arquivo));
            TXmlDocumento doc;
            TXmlErro erro;
            QVERIFY2(doc.LeiaArquivo(arquivo, &erro), qPrintable(erro.Texto()));
            // Holds only for files already in the writer's own layout and encoding, so a file
            // added to either folder has to meet that, and has to be one the fast reader takes.
            QVERIFY2(Bytes(doc) == bytes, qPrintable(arquivo));
        }
        for (quint32 semente = 1; semente <= 300; ++semente) {
            // The same seeds as randomTrees, so a failure there and one here with the same number
            // concern the same tree.
            TGeradorDeArvores gerador(semente);
            TXmlDocumento doc;
            gerador.Monte(doc);
            const QByteArray bytes = Bytes(doc);
            bool rapido = false;
            const QString diferenca = CompareLeitores(bytes, &rapido);
            QVERIFY2(diferenca.isEmpty(),
                     qPrintable(QStringLiteral("semente %1: %2").arg(semente).arg(diferenca)));
            // Prefixed names are left to the general reader.
            QVERIFY2(rapido || bytes.contains("ns:f"), qPrintable(QStringLiteral("semente %1").arg(semente)));
        }
    }

    // Elements a reader created outlive their document when taken out of it, and mix with elements made
    // by hand and with those of other documents.
    void elementsReadOutliveTheDocument() {
        const QByteArray xml = kDeclaracao + "<R>\r\n  <A v=\"1\"><B>b</B></A>\r\n  <C v=\"2\"/>\r\n</R>\r\n";
        // Declared outside the block so that they survive both documents, which are destroyed at
        // its end.
        std::unique_ptr<TXmlNo> a;
        std::unique_ptr<TXmlNo> c;
        {
            TXmlDocumento doc;
            QVERIFY(doc.Leia(xml));
            // RetireFilho hands over ownership: the parent forgets the child, the child has no
            // parent any more, and it lives as long as this pointer.
            a = doc.Raiz()->RetireFilho(doc.Raiz()->Filho(QStringLiteral("A")));
            QVERIFY(a);
            QVERIFY(!a->Pai());
            TXmlDocumento outro;
            QVERIFY(outro.Leia(xml));
            c = outro.Raiz()->RetireFilho(outro.Raiz()->FilhoN(1));
            // A child of another document's blocks, and one made by hand, inside this document's tree.
            doc.Raiz()->AdoteFilho(outro.Raiz()->RetireFilho(outro.Raiz()->FilhoN(0)), 0);
            doc.Raiz()->NovoFilho(QStringLiteral("D"))->SetTexto(QStringLiteral("d"));
            QCOMPARE(Bytes(doc), kDeclaracao + "<R>\r\n  <A v=\"1\">\r\n    <B>b</B>\r\n  </A>\r\n"
                                               "  <C v=\"2\"/>\r\n  <D>d</D>\r\n</R>\r\n");
            QVERIFY(doc.Raiz()->RemovaFilho(1));
            QVERIFY(doc.Leia(xml)); // the old tree goes, the new one comes from new blocks
        }
        // Both documents are gone by now. Attribute, child and text still have to be valid, so an
        // element taken out must keep alive whatever storage it came from.
        QCOMPARE(a->Atributo(QStringLiteral("v")), QStringLiteral("1"));
        QCOMPARE(a->FilhoN(0)->Texto(), QStringLiteral("b"));
        QCOMPARE(c->Nome(), QStringLiteral("C"));
        TXmlDocumento novo;
        novo.NovaRaiz(QStringLiteral("N"))->AdoteFilho(std::move(a));
        novo.Raiz()->AdoteFilho(std::move(c));
        QCOMPARE(Bytes(novo),
                 kDeclaracao +
                     "<N>\r\n  <A v=\"1\">\r\n    <B>b</B>\r\n  </A>\r\n  <C v=\"2\"/>\r\n</N>\r\n");
        // Frees elements from two different reads in a single call, after their documents have
        // ended.
        novo.Raiz()->RemovaFilhos();
        QCOMPARE(novo.Raiz()->NumFilhos(), 0);
    }

    // The list of children is shared, not copied, and stays as it was for whoever holds it.
    void sharedChildList() {
        TXmlDocumento doc;
        QVERIFY(doc.Leia("<R><A/><B/></R>"));
        TXmlNo* raiz = doc.Raiz();
        const QList<TXmlNo*> antes = raiz->Filhos();
        // Equal data pointers prove that both lists share one block. Keeping `antes` const
        // matters, as a non-const access could make QList copy its data.
        QCOMPARE(antes.constData(), raiz->Filhos().constData());
        TXmlNo* c = raiz->NovoFilho(QStringLiteral("C"));
        // Adding C gives the element a new list, while the one held here still has its two
        // entries.
        QCOMPARE(antes.size(), 2);
        QCOMPARE(raiz->Filhos(), (QList<TXmlNo*>{antes[0], antes[1], c}));
        for (TXmlNo* filho : raiz->Filhos())
            raiz->RemovaFilho(filho); // removing while walking the list it handed out
        QCOMPARE(raiz->NumFilhos(), 0);
    }

    void editTheTree() {
        TXmlDocumento doc;
        TXmlNo* raiz = doc.NovaRaiz(QStringLiteral("R"));
        QVERIFY(!raiz->Pai());
        TXmlNo* a1 = raiz->NovoFilho(QStringLiteral("A"));
        TXmlNo* b = raiz->NovoFilho(QStringLiteral("B"));
        TXmlNo* a2 = raiz->NovoFilho(QStringLiteral("A"));
        QCOMPARE(a1->Pai(), raiz);
        QCOMPARE(raiz->Filho(QStringLiteral("A")), a1);
        QCOMPARE(raiz->Filhos(QStringLiteral("A")), (QList<TXmlNo*>{a1, a2}));
        QVERIFY(!raiz->Filho(QStringLiteral("a"))); // names are case-sensitive

        // An attribute with an empty value still exists. Only TemAtributo tells it apart from a
        // missing one, and RemovaAtributo reports whether there was something to remove.
        a1->SetAtributo(QStringLiteral("vazio"), QString());
        QVERIFY(a1->TemAtributo(QStringLiteral("vazio")));
        QVERIFY(!a1->TemAtributo(QStringLiteral("outro")));
        QVERIFY(a1->RemovaAtributo(QStringLiteral("vazio")));
        QVERIFY(!a1->RemovaAtributo(QStringLiteral("vazio")));
        QVERIFY(a1->Atributos().empty());

        // Moving a subtree: detached, then adopted at a position of another parent.
        std::unique_ptr<TXmlNo> retirado = raiz->RetireFilho(b);
        QCOMPARE(retirado.get(), b);
        QVERIFY(!b->Pai());
        QCOMPARE(raiz->Filhos(), (QList<TXmlNo*>{a1, a2}));
        // The child has already left, so a second attempt gives null and changes nothing.
        QVERIFY(!raiz->RetireFilho(b));
        // Ownership moves into the new parent and the same address comes back, so pointers to the
        // element stay valid across the move.
        QCOMPARE(a2->AdoteFilho(std::move(retirado), 0), b);
        QCOMPARE(b->Pai(), a2);
        TXmlNo* c = a2->NovoFilho(QStringLiteral("C"));
        // Inserted at index 1, between B and C, which moves C to index 2.
        QCOMPARE(a2->AdoteFilho(std::make_unique<TXmlNo>(QStringLiteral("D")), 1)->Nome(),
                 QStringLiteral("D"));
        QCOMPARE(a2->FilhoN(0), b);
        QCOMPARE(a2->FilhoN(2), c);

        QVERIFY(!raiz->RemovaFilho(b)); // not a direct child
        // The literal 0 selects the overload that takes an index. It removes the first child and
        // destroys it, so a1 must not be used from here on.
        QVERIFY(raiz->RemovaFilho(0));
        QCOMPARE(raiz->Filhos(), (QList<TXmlNo*>{a2}));
        QVERIFY(!raiz->RemovaFilho(5));
        // Destroys B, D and C, so the pointers b and c are no longer valid either.
        a2->RemovaFilhos();
        QCOMPARE(a2->NumFilhos(), 0);
        QCOMPARE(Bytes(doc), kDeclaracao + "<R>\r\n  <A/>\r\n</R>\r\n");

        // Blanks at the ends are trimmed on setting, so what is read back equals what was stored.
        // Limpe then drops both root and stylesheet, and a document without a root cannot be
        // written.
        doc.SetFolhaDeEstilo(QStringLiteral("  href=\"a.xsl\"  "));
        QCOMPARE(doc.FolhaDeEstilo(), QStringLiteral("href=\"a.xsl\""));
        doc.Limpe();
        QVERIFY(!doc.Raiz());
        QVERIFY(doc.FolhaDeEstilo().isEmpty());
        QString erro;
        QVERIFY(!doc.Escreva(nullptr, nullptr, &erro));
        QVERIFY(!erro.isEmpty());
    }
};

// The .moc include below holds the code generated for the Q_OBJECT class. As the class lives in a
// .cpp file, that code has to be included here, after the definition it needs to see.
QX_TEST_MAIN(TesteXml)
#include "test_xml.moc"
