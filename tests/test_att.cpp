// Hidden attributes: the line-based text form and its reader's refusals, the XML fragment, the leaf parts
// for the conversion, the tree view, moving trees between sets, and the wire-up through the diagram object.

#include "diagram/arvore.h"
#include "diagram/att.h"
#include "diagram/base.h"
#include "model/mer.h"
#include "model/uXml.h"
#include "model/uXmlModelo.h"
#include "tests/support/qxtest.h"

#include <memory>
#include <vector>

namespace {

// Checks trees of attribute entries by flattening them into lists of strings and comparing those
// lists. The tests build a TConjPAtt directly, from line text or from an XML fragment, pass it
// through the operation under test and compare its Descreva listing with expected lines or with
// the listing of the source tree. Linha and Cadeia write input in the line form, CorpoXml,
// OcultoXml and CadeiaXml in the XML form, so a row can break one field at a time. Text enters a
// set in two steps: Set_AOcultos stores it and Load parses it, so the tree stays as it was until
// Load runs. ArvoreFalsa takes the place of the tree control and records the nodes it is asked to
// add.
const QPoint semPosicao(-1, -1);

// One line per entry, depth-first: level, name, type, position, cardinality, identifier; a trailing "!pai"
// or "!conj" when the entry's parent or set does not match where it sits.
void Descreva(const TAtributoOculto* at, const TAtributoOculto* pai, const TConjPAtt* conj, int nivel,
              QStringList& linhas) {
    // The cardinality comes out minimum first, the reverse of the line form, where MaxCard
    // precedes MinCard: a text with "21|0" in those fields shows up here as "0/21".
    QString linha = QStringLiteral("%1;%2;%3;%4,%5;%6/%7;%8")
                        .arg(nivel)
                        .arg(at->Nome(), at->Tipo())
                        .arg(at->LeftTop().x())
                        .arg(at->LeftTop().y())
                        .arg(at->MinCard())
                        .arg(at->MaxCard())
                        .arg(at->Identificador() ? 1 : 0);
    // Both links are compared with what the walk itself knows, not with each other. The set
    // pointer stays the same at every depth, so a subtree that was moved but still points at its
    // previous set is marked even when its names and levels look right.
    if (at->Pai() != pai) linha += QStringLiteral("!pai");
    if (at->GrupoDeAtributos() != conj) linha += QStringLiteral("!conj");
    linhas.append(linha);
    // The parent's line is appended before the children are visited, which gives the same order as
    // the line form. Without that, level and position in the list would not describe the tree.
    for (const TAtributoOculto* filho : at->Filhos())
        Descreva(filho, at, conj, nivel + 1, linhas);
}

// Top-level entries must have no parent, hence the null passed down with level 0. An empty set
// gives an empty list.
QStringList Descreva(const TConjPAtt& conj) {
    QStringList linhas;
    for (const TAtributoOculto* at : conj.AtributosOcultos())
        Descreva(at, nullptr, &conj, 0, linhas);
    return linhas;
}

// A tree with what the file forms must carry: a deep composite, multivalued entries, identifiers, a stored
// position next to (-1, -1), an empty type and accented names.
void MonteArvore(TConjPAtt& conj) {
    // The braces hold minimum then maximum. A maximum of 0 means the entry is not multivalued, and
    // 21 is the value shown as "n", so {0, 21} further down reads as (0,n) while {1, 0} has no
    // cardinality text.
    conj.NovoAtributo(QStringLiteral("cliente_id"), QStringLiteral("INTEGER"), QPoint(12, 40), true, {1, 0});
    conj.NovoAtributo(QStringLiteral("telefones"), QStringLiteral("VARCHAR(15)"), semPosicao, false, {0, 21});
    // This is the deepest branch, with four levels: endereço, cidade, uf, sigla. movingTrees
    // depends on that depth, on this entry being the third of the set (index 2) and on its
    // children being rua, cidade and cep in that order.
    TAtributoOculto* endereco = conj.NovoAtributo(QStringLiteral("endereço"), QStringLiteral("ENDERECO"),
                                                  QPoint(300, 7), false, {1, 1});
    endereco->NovoFilho(QStringLiteral("rua"), QStringLiteral("VARCHAR(40)"), QPoint(10, 20), false, {1, 0});
    TAtributoOculto* cidade =
        endereco->NovoFilho(QStringLiteral("cidade"), QStringLiteral("CIDADE"), semPosicao, false, {1, 0});
    cidade->NovoFilho(QStringLiteral("nome"), QStringLiteral("VARCHAR(30)"), semPosicao, false, {1, 0});
    TAtributoOculto* uf =
        cidade->NovoFilho(QStringLiteral("uf"), QStringLiteral("CHAR(2)"), semPosicao, true, {0, 3});
    uf->NovoFilho(QStringLiteral("sigla"), QString(), semPosicao, false, {1, 0});
    endereco->NovoFilho(QStringLiteral("cep"), QString(), semPosicao, false, {1, 0});
    // With this entry and its two children the tree has twelve entries. The round-trip tests
    // compare against that number, and against 13 where they add one more, so an entry added here
    // changes them too.
    TAtributoOculto* emails =
        conj.NovoAtributo(QStringLiteral("e-mails"), QStringLiteral("EMAIL"), semPosicao, false, {1, 5});
    emails->NovoFilho(QStringLiteral("local"), QStringLiteral("VARCHAR(64)"), semPosicao, false, {1, 0});
    emails->NovoFilho(QStringLiteral("domínio"), QStringLiteral("VARCHAR(255)"), semPosicao, false, {1, 0});
}

// Writes one line of the text form with position (-1, -1), no identifier and type "T". The
// parameters follow the order of the fields, maximum before minimum: Linha(0, "a", 3, 0) is a
// (0,3) entry, "0|-1|-1|3|0|0|T|a|". The defaults give an entry that is not multivalued.
QString Linha(int nivel, const QString& nome, int maxCard = 0, int minCard = 1) {
    return QStringLiteral("%1|-1|-1|%2|%3|0|T|%4|\r\n").arg(nivel).arg(maxCard).arg(minCard).arg(nome);
}

// A chain of `niveis` entries, each the only child of the one before, as text.
QString Cadeia(int niveis) {
    QString texto;
    for (int n = 0; n < niveis; ++n)
        texto += Linha(n, QStringLiteral("n%1").arg(n));
    return texto;
}

// The standard children of an "AtributoOculto" element, with the type "T".
QString CorpoXml(const QString& maxCard = QStringLiteral("0"), const QString& composto = QStringLiteral("0"),
                 const QString& identificador = QStringLiteral("0")) {
    // All three values go in through one call of arg, so a "%" sequence inside a value is not
    // taken for a marker. The rows of xmlReading remove or replace pieces of this string by exact
    // text, so a change in spacing or quoting here would turn those edits into no-ops and feed
    // them valid input.
    return QStringLiteral("<LeftTop X=\"-1\" Y=\"-1\"/><MaxCard Valor=\"%1\"/><MinCard Valor=\"1\"/>"
                          "<Composto Valor=\"%2\"/><Identificador Valor=\"%3\"/><Tipo Valor=\"T\"/>")
        .arg(maxCard, composto, identificador);
}

// Wraps a body in an element carrying the Nome attribute; the element name fills both the opening
// and the closing tag. Nothing is escaped, so the name has to be plain text that is valid inside
// an XML attribute.
QString OcultoXml(const QString& nome, const QString& corpo,
                  const QString& elemento = QStringLiteral("AtributoOculto")) {
    return QStringLiteral("<%1 Nome=\"%2\">%3</%1>").arg(elemento, nome, corpo);
}

// The same chain as an XML fragment.
QString CadeiaXml(int niveis) {
    // The chain is built from the inside out, because an element must contain the finished text of
    // its child. The innermost entry is a plain one; the ones wrapped around it need Composto
    // "-1", since the reader ignores the children of an entry marked "0".
    QString xml = OcultoXml(QStringLiteral("n%1").arg(niveis - 1), CorpoXml());
    for (int n = niveis - 2; n >= 0; --n)
        xml = OcultoXml(QStringLiteral("n%1").arg(n), CorpoXml(QStringLiteral("0"), QStringLiteral("-1")) +
                                                          QStringLiteral("<Atributos>") + xml +
                                                          QStringLiteral("</Atributos>"));
    return xml;
}

// A tree view that keeps its nodes and prints them indented, "[n]" marking a picture index.
class NoFalso : public ITreeNode {
public:
    QString Texto;
    int Imagem = -1;
    // Children are held through pointers so that a node keeps its address when siblings are
    // inserted before it or the vector grows. The attribute entries remember these addresses and
    // FindByNode searches by them.
    std::vector<std::unique_ptr<NoFalso>> Filhos;
};

class ArvoreFalsa : public ITreeView {
public:
    // A null parent means this node. It stands for the view itself and appears neither in Listagem
    // nor in Nos, so the nodes directly under it print with no indentation.
    NoFalso Raiz;

    ITreeNode* AddChild(ITreeNode* pai, const QString& texto, int imagem) override {
        return Insira(pai, texto, imagem, false);
    }
    ITreeNode* AddChildFirst(ITreeNode* pai, const QString& texto, int imagem) override {
        return Insira(pai, texto, imagem, true);
    }

    QStringList Listagem() const {
        QStringList linhas;
        Liste(Raiz, 0, linhas);
        return linhas;
    }
    // Every node, depth-first.
    QList<NoFalso*> Nos() {
        // The pointers are borrowed from the view, so the list is of use only while the view and
        // its nodes live. The order matches that of Listagem.
        QList<NoFalso*> nos;
        Junte(Raiz, nos);
        return nos;
    }

private:
    ITreeNode* Insira(ITreeNode* pai, const QString& texto, int imagem, bool primeiro) {
        // The cast is unchecked: a parent handed in must be a node this kind of view created
        // earlier, which holds as long as callers pass back what AddChild or AddChildFirst
        // returned.
        NoFalso* dono = pai ? static_cast<NoFalso*>(pai) : &Raiz;
        auto no = std::make_unique<NoFalso>();
        no->Texto = texto;
        no->Imagem = imagem;
        // The raw pointer is taken before the unique_ptr is moved into the parent; after the move
        // "no" is null and could not give the address to return.
        NoFalso* criado = no.get();
        // "First" means before the children already there, not merely first when the parent is
        // empty. With "Já aqui" under "Objeto", a node added this way is listed above it.
        dono->Filhos.insert(primeiro ? dono->Filhos.begin() : dono->Filhos.end(), std::move(no));
        return criado;
    }
    static void Liste(const NoFalso& no, int nivel, QStringList& linhas) {
        for (const auto& filho : no.Filhos) {
            // Two spaces for each level below the root, so a node at level 2 starts at column 4.
            // The expected listings in treeView depend on this width.
            QString linha = QString(nivel * 2, QLatin1Char(' ')) + filho->Texto;
            // An index of -1 means no picture and prints nothing, which lets the listing tell
            // entry nodes from captions such as "Propriedades".
            if (filho->Imagem >= 0) linha += QStringLiteral(" [%1]").arg(filho->Imagem);
            linhas.append(linha);
            Liste(*filho, nivel + 1, linhas);
        }
    }
    static void Junte(NoFalso& no, QList<NoFalso*>& nos) {
        for (const auto& filho : no.Filhos) {
            nos.append(filho.get());
            Junte(*filho, nos);
        }
    }
};

} // namespace

// A slot whose name ends in "_data" fills a table, and the slot of the same name without the
// ending then runs once per row. The names and types given to QFETCH must match the columns
// declared in the table. Slots build their own sets, so none depends on another having run.
class TestAtt : public QObject {
    Q_OBJECT

private slots:
    // Codes 1 to 4 are the four cardinalities. The last column is the code read back: an entry
    // that is not multivalued has no cardinality text, yet still reads as 1, so rows 0 and 5
    // expect 1 although nothing was set.
    void cardinality_data() {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("cardStr");
        QTest::addColumn<int>("lido");
        QTest::newRow("(1,1)") << 1 << "(1,1)" << 1;
        QTest::newRow("(0,1)") << 2 << "(0,1)" << 2;
        QTest::newRow("(1,n)") << 3 << "(1,n)" << 3;
        QTest::newRow("(0,n)") << 4 << "(0,n)" << 4;
        QTest::newRow("code 0 ignored: not multivalued") << 0 << "" << 1;
        QTest::newRow("code 5 ignored") << 5 << "" << 1;
    }
    void cardinality() {
        QFETCH(int, codigo);
        QFETCH(QString, cardStr);
        QFETCH(int, lido);
        TConjPAtt conj;
        // The maximum starts at 0, so the entry is not multivalued at first. A code that is
        // ignored must leave it that way, which shows as an empty CardStr.
        TAtributoOculto* at = conj.NovoAtributo(QStringLiteral("a"), QString(), semPosicao, false, {1, 0});
        at->SetCardinalidade(qx::CardinalidadeDoNumero(codigo));
        QCOMPARE(at->CardStr(), cardStr);
        QCOMPARE(qx::Numero(at->Cardinalidade()), lido);
        QCOMPARE(at->Multivalorado(), !cardStr.isEmpty());
        // 22 lies just above the highest maximum, 21, and 2 just above the highest minimum, 1.
        // Both setters must ignore them, so the cardinality text stays what the code above
        // produced.
        at->SetMaxCard(22);
        at->SetMinCard(2);
        QCOMPARE(at->CardStr(), cardStr);
    }

    // Fixes the line form byte for byte, which a round trip alone cannot do because writer and
    // reader could share a mistake. The fields are level, X, Y, MaxCard, MinCard, identifier, type
    // and name, with a bar after the last one as well. True is written as -1, and an empty type
    // leaves two bars side by side.
    void textOfOneCompositeWithTwoChildren() {
        TConjPAtt conj;
        TAtributoOculto* endereco = conj.NovoAtributo(QStringLiteral("endereco"), QStringLiteral("ENDERECO"),
                                                      semPosicao, false, {0, 21});
        endereco->NovoFilho(QStringLiteral("rua"), QStringLiteral("VARCHAR(40)"), QPoint(10, 20), false,
                            {1, 0});
        endereco->NovoFilho(QStringLiteral("numero"), QString(), semPosicao, true, {1, 0});
        const QString texto = conj.Get_AOcultos();
        QCOMPARE(texto, QStringLiteral("0|-1|-1|21|0|0|ENDERECO|endereco|\r\n"
                                       "1|10|20|0|1|0|VARCHAR(40)|rua|\r\n"
                                       "1|-1|-1|0|1|-1||numero|\r\n"));
        TConjPAtt lido;
        lido.Set_AOcultos(texto);
        QVERIFY(lido.Load());
        QCOMPARE(Descreva(lido), Descreva(conj));
    }

    void textRoundTrip() {
        TConjPAtt conj;
        MonteArvore(conj);
        QStringList avisos;
        const QString texto = conj.Get_AOcultos(&avisos);
        QVERIFY(avisos.isEmpty());
        QCOMPARE(texto.count(QStringLiteral("\r\n")), 12);

        TConjPAtt lido;
        // The receiving set starts with a composite of its own, so that a reader which appended to
        // the set or left old children behind would fail the comparison below.
        TAtributoOculto* antigo =
            lido.NovoAtributo(QStringLiteral("antigo"), QString(), semPosicao, false, {});
        antigo->NovoFilho(QStringLiteral("filho"), QString(), semPosicao, false, {});
        lido.Set_AOcultos(texto);
        QString erro;
        QVERIFY2(lido.Load(&erro), qPrintable(erro));
        QVERIFY(erro.isEmpty());
        // Load uses up the stored text. Were it kept, the next Load would parse it again and
        // replace entries changed in the meantime.
        QVERIFY(lido.F_APcultos.isEmpty());
        // The entries read replace those the set had.
        const QStringList descricao = Descreva(lido);
        QCOMPARE(descricao, Descreva(conj));
        QCOMPARE(descricao.size(), 12);
        // Comparing the text again also covers what Descreva might not show, such as the exact
        // spelling of numbers and booleans.
        QCOMPARE(lido.Get_AOcultos(), texto);
        // Nothing left to parse: a second Load changes nothing.
        QVERIFY(lido.Load());
        QCOMPARE(Descreva(lido), descricao);
    }

    // Nothing to write and nothing to read both count as success. Writing adds neither elements
    // nor attributes to the node it is given, and reading an element without children returns true
    // and leaves the set empty.
    void emptySet() {
        TConjPAtt conj;
        QCOMPARE(conj.Get_AOcultos(), QString());
        QVERIFY(conj.Load());
        TXmlNo no(QStringLiteral("AtributosOcultos"));
        qx::GeraXMLOcultos(conj, &no);
        QCOMPARE(no.NumFilhos(), 0);
        QCOMPARE(no.Atributos().size(), size_t(0));
        QVERIFY(qx::LeiaXMLOcultos(conj, &no));
        QVERIFY(conj.Vazio());
    }

    // Inputs that are odd but accepted. Only the pair CR LF ends a line, so a lone CR or LF
    // belongs to the name. Cardinalities out of range, here maximum 30 and minimum 5, leave the
    // default 1/0 rather than refuse the line.
    void lenientText_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("descricao");
        QTest::newRow("no CR LF after the last line")
            << "0|-1|-1|0|1|0|T|a|" << QStringList{"0;a;T;-1,-1;1/0;0"};
        QTest::newRow("identifier as words") << "0|-1|-1|0|1|true|T|a|\r\n0|-1|-1|0|1|False|T|b|\r\n"
                                             << QStringList{"0;a;T;-1,-1;1/0;1", "0;b;T;-1,-1;1/0;0"};
        QTest::newRow("lone CR and LF stay in the name")
            << "0|-1|-1|0|1|0|T|li\rnha|\r\n0|-1|-1|0|1|0|T|b\nc|\r\n"
            << QStringList{"0;li\rnha;T;-1,-1;1/0;0", "0;b\nc;T;-1,-1;1/0;0"};
        QTest::newRow("text after the eighth field ignored") << "0|-1|-1|0|1|0|T|a|b|\r\n"
                                                             << QStringList{"0;a;T;-1,-1;1/0;0"};
        QTest::newRow("cardinalities out of range ignored") << "0|-1|-1|30|5|0|T|a|\r\n"
                                                            << QStringList{"0;a;T;-1,-1;1/0;0"};
        // After "d" at level 3, "e" at level 1 has to become a child of "a": the reader must drop
        // back past "c" and "b" at once. "f" then starts a new top-level entry, and "g" must go
        // under it and not under "a".
        QTest::newRow("back up several levels")
            << Linha(0, "a") + Linha(1, "b") + Linha(2, "c") + Linha(3, "d") + Linha(1, "e") + Linha(0, "f") +
                   Linha(1, "g")
            << QStringList{"0;a;T;-1,-1;1/0;0", "1;b;T;-1,-1;1/0;0", "2;c;T;-1,-1;1/0;0", "3;d;T;-1,-1;1/0;0",
                           "1;e;T;-1,-1;1/0;0", "0;f;T;-1,-1;1/0;0", "1;g;T;-1,-1;1/0;0"};
    }
    void lenientText() {
        QFETCH(QString, texto);
        QFETCH(QStringList, descricao);
        TConjPAtt conj;
        conj.Set_AOcultos(texto);
        QString erro;
        QVERIFY2(conj.Load(&erro), qPrintable(erro));
        QCOMPARE(Descreva(conj), descricao);
    }

    void malformedTextRefused_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linha");
        const QString a = Linha(0, QStringLiteral("a"));
        // The count goes by closing bars. This line has seven of them, and so has the fourth line
        // of the later row ending in "T|d": its name is there, but without a bar after it the
        // field is not complete.
        QTest::newRow("seven fields") << "0|-1|-1|0|1|0|T|\r\n" << 1;
        QTest::newRow("no separator") << "abc\r\n" << 1;
        QTest::newRow("empty line inside") << a + "\r\n" + a << 2;
        QTest::newRow("only a line break") << "\r\n" << 1;
        QTest::newRow("level not a number") << "x|-1|-1|0|1|0|T|a|\r\n" << 1;
        QTest::newRow("level beyond int") << "99999999999|-1|-1|0|1|0|T|a|\r\n" << 1;
        QTest::newRow("X not a number") << a + "1|a|-1|0|1|0|T|b|\r\n" << 2;
        QTest::newRow("Y empty") << "0|-1||0|1|0|T|a|\r\n" << 1;
        QTest::newRow("MaxCard not a number") << "0|-1|-1|n|1|0|T|a|\r\n" << 1;
        QTest::newRow("MinCard not a number") << "0|-1|-1|0|um|0|T|a|\r\n" << 1;
        QTest::newRow("identifier not a boolean") << "0|-1|-1|0|1|sim|T|a|\r\n" << 1;
        QTest::newRow("child line first") << Linha(1, "b") << 1;
        // A line may go at most one level below the line before it. Level 2 straight after level 0
        // has no parent to attach to.
        QTest::newRow("level skipped") << a + Linha(2, "b") << 2;
        QTest::newRow("negative level") << a + Linha(-1, "b") << 2;
        QTest::newRow("fault after good lines") << a + Linha(1, "b") + Linha(1, "c") + "0|-1|-1|0|1|0|T|d\r\n"
                                                << 4;
        // The chain has one entry too many. Its last line has level ProfundidadeMaxima and is line
        // ProfundidadeMaxima + 1, so that is the line to be named.
        QTest::newRow("deeper than the limit")
            << Cadeia(TConjPAtt::ProfundidadeMaxima + 1) << TConjPAtt::ProfundidadeMaxima + 1;
    }
    // A refused text must leave the set exactly as it was, even when good lines came before the
    // fault. The existing composite makes a partial replacement visible. The stored text is
    // dropped all the same, so a later Load does not fail on it again.
    void malformedTextRefused() {
        QFETCH(QString, texto);
        QFETCH(int, linha);
        TConjPAtt conj;
        conj.NovoAtributo(QStringLiteral("existente"), QStringLiteral("X"), QPoint(1, 2), true, {0, 4})
            ->NovoFilho(QStringLiteral("parte"), QString(), semPosicao, false, {});
        const QStringList antes = Descreva(conj);
        conj.Set_AOcultos(texto);
        QString erro;
        QVERIFY(!conj.Load(&erro));
        QVERIFY2(erro.contains(QStringLiteral("linha %1:").arg(linha)), qPrintable(erro));
        QCOMPARE(Descreva(conj), antes);
        QVERIFY(conj.F_APcultos.isEmpty());
    }

    void depthLimit() {
        TConjPAtt conj;
        TAtributoOculto* at =
            conj.NovoAtributo(QStringLiteral("n0"), QStringLiteral("T"), semPosicao, false, {});
        // The loop starts at 1 because n0 already takes the first level, so it ends with
        // ProfundidadeMaxima levels in total. Levels count from 0 and depth from 1, hence the
        // deepest entry is at level ProfundidadeMaxima - 1.
        for (int n = 1; n < TConjPAtt::ProfundidadeMaxima; ++n) {
            at = at->NovoFilho(QStringLiteral("n%1").arg(n), QStringLiteral("T"), semPosicao, false, {});
            QVERIFY(at);
        }
        QCOMPARE(at->Nivel(), TConjPAtt::ProfundidadeMaxima - 1);
        // At the limit NovoFilho returns null and adds nothing, as the depth check after it
        // confirms. Callers have to test the result before using it.
        QVERIFY(!at->NovoFilho(QStringLiteral("fundo"), QString(), semPosicao, false, {}));
        QCOMPARE(conj.AtributosOcultos().first()->Profundidade(), TConjPAtt::ProfundidadeMaxima);

        // The deepest tree allowed goes through both forms.
        const QString texto = conj.Get_AOcultos();
        QCOMPARE(texto, Cadeia(TConjPAtt::ProfundidadeMaxima));
        TConjPAtt lido;
        lido.Set_AOcultos(texto);
        QVERIFY(lido.Load());
        QCOMPARE(Descreva(lido), Descreva(conj));

        TXmlDocumento doc;
        qx::GeraXMLOcultos(conj, doc.NovaRaiz(QStringLiteral("AtributosOcultos")));
        QByteArray bytes;
        QVERIFY(doc.Escreva(&bytes));
        TXmlDocumento relido;
        QVERIFY(relido.Leia(bytes));
        TConjPAtt doXml;
        QVERIFY(qx::LeiaXMLOcultos(doXml, relido.Raiz()));
        QCOMPARE(Descreva(doXml), Descreva(conj));

        // One level more in XML is refused without going deeper.
        TXmlDocumento fundo;
        QVERIFY(fundo.LeiaTexto(QStringLiteral("<AtributosOcultos>") +
                                CadeiaXml(TConjPAtt::ProfundidadeMaxima + 1) +
                                QStringLiteral("</AtributosOcultos>")));
        TConjPAtt fundoDemais;
        QVERIFY(!qx::LeiaXMLOcultos(fundoDemais, fundo.Raiz()));
        // Unlike the text reader, the XML reader keeps what it read before the refusal. The tree
        // here is cut off at the permitted depth and not thrown away.
        QCOMPARE(fundoDemais.AtributosOcultos().first()->Profundidade(), TConjPAtt::ProfundidadeMaxima);
    }

    void barAndLineBreakInTexts() {
        TConjPAtt conj;
        TAtributoOculto* at =
            conj.NovoAtributo(QStringLiteral("nome"), QStringLiteral("T"), semPosicao, false, {});
        // The bar separates fields and CR LF separates lines. The setters also refuse a lone CR or
        // LF, although the text reader accepts them inside a name. A refused value leaves the old
        // one in place.
        const QStringList invalidos{"a|b", "a\rb", "a\nb", "a\r\nb", "|"};
        for (const QString& texto : invalidos) {
            QVERIFY(!TAtributoOculto::TextoValido(texto));
            QVERIFY(!at->SetNome(texto));
            QVERIFY(!at->SetTipo(texto));
        }
        QCOMPARE(at->Nome(), QStringLiteral("nome"));
        QCOMPARE(at->Tipo(), QStringLiteral("T"));
        QVERIFY(at->SetNome(QStringLiteral("ação (1)")));
        QVERIFY(at->SetTipo(QString()));
        QCOMPARE(at->Nome(), QStringLiteral("ação (1)"));

        // A drawn attribute hidden keeps its name as it was; the text writer replaces what the line form
        // cannot carry and says so, and the structure survives.
        TAtributoOculto* raro =
            conj.NovoAtributo(QStringLiteral("a|b"), QStringLiteral("VAR\r\nCHAR"), semPosicao, false, {});
        QCOMPARE(raro->Nome(), QStringLiteral("a|b"));
        // Here both name and type need replacing, and the name has a lone CR and a lone LF. Each
        // of the two becomes one space, while the CR LF pair in the parent's type becomes a single
        // space.
        raro->NovoFilho(QStringLiteral("li\rnha\n2"), QStringLiteral("T|x"), semPosicao, true, {});
        QStringList avisos;
        const QString texto = conj.Get_AOcultos(&avisos);
        // The bar is replaced by U+00A6, the broken bar, which looks alike but does not split the
        // field.
        const QString barra(QChar(0x00A6));
        QCOMPARE(texto, QStringLiteral("0|-1|-1|0|1|0||ação (1)|\r\n") + "0|-1|-1|0|1|0|VAR CHAR|a" + barra +
                            "b|\r\n1|-1|-1|0|1|-1|T" + barra + "x|li nha 2|\r\n");
        // There is one warning for each altered entry, not for each altered text: four texts
        // change in two entries. The message quotes the name as it was written, after the
        // replacement.
        QCOMPARE(avisos.size(), 2);
        QVERIFY2(avisos[0].contains(QStringLiteral("\"a") + barra + QStringLiteral("b\"")),
                 qPrintable(avisos[0]));
        QVERIFY2(avisos[1].contains(QStringLiteral("\"li nha 2\"")), qPrintable(avisos[1]));
        TConjPAtt lido;
        lido.Set_AOcultos(texto);
        QVERIFY(lido.Load());
        QCOMPARE(Descreva(lido),
                 (QStringList{"0;ação (1);;-1,-1;1/0;0", "0;a" + barra + "b;VAR CHAR;-1,-1;1/0;0",
                              "1;li nha 2;T" + barra + "x;-1,-1;1/0;1"}));
        avisos.clear();
        // The set read back holds only text the line form can carry, so writing it again gives the
        // same bytes and no warning. The list is emptied first so that this check sees only the
        // second writing.
        QCOMPARE(lido.Get_AOcultos(&avisos), texto);
        QVERIFY(avisos.isEmpty());
    }

    // Fixes the element names, their order and the spelling of the values. Booleans are written as
    // "-1" and "0", the maximum (0,n) as "21". Composto is not set anywhere in this test: it comes
    // out as "-1" for "endereço" because that entry has a child.
    void xmlElements() {
        TConjPAtt conj;
        TAtributoOculto* at = conj.NovoAtributo(QStringLiteral("endereço"), QStringLiteral("ENDERECO"),
                                                QPoint(5, -1), true, {0, 21});
        at->NovoFilho(QStringLiteral("rua"), QString(), semPosicao, false, {1, 0});
        TXmlNo no(QStringLiteral("AtributosOcultos"));
        qx::GeraXMLOcultos(conj, &no);
        QCOMPARE(no.NumFilhos(), 1);
        TXmlNo* el = no.FilhoN(0);
        QCOMPARE(el->Nome(), QStringLiteral("AtributoOculto"));
        QCOMPARE(el->Atributos().size(), size_t(1));
        QCOMPARE(el->Atributo(QStringLiteral("Nome")), QStringLiteral("endereço"));
        QStringList nomes;
        for (const TXmlNo* filho : el->Filhos())
            nomes.append(filho->Nome());
        QCOMPARE(nomes, (QStringList{"LeftTop", "MaxCard", "MinCard", "Composto", "Identificador", "Tipo",
                                     "Atributos"}));
        QCOMPARE(el->Filho(QStringLiteral("LeftTop"))->Atributo(QStringLiteral("X")), QStringLiteral("5"));
        QCOMPARE(el->Filho(QStringLiteral("LeftTop"))->Atributo(QStringLiteral("Y")), QStringLiteral("-1"));
        const auto valor = [](const TXmlNo* e, const char* filho) {
            return e->Filho(QLatin1String(filho))->Atributo(QStringLiteral("Valor"));
        };
        QCOMPARE(valor(el, "MaxCard"), QStringLiteral("21"));
        QCOMPARE(valor(el, "MinCard"), QStringLiteral("0"));
        QCOMPARE(valor(el, "Composto"), QStringLiteral("-1"));
        QCOMPARE(valor(el, "Identificador"), QStringLiteral("-1"));
        QCOMPARE(valor(el, "Tipo"), QStringLiteral("ENDERECO"));
        TXmlNo* atributos = el->Filho(QStringLiteral("Atributos"));
        QCOMPARE(atributos->NumFilhos(), 1);
        TXmlNo* rua = atributos->FilhoN(0);
        QCOMPARE(rua->Atributo(QStringLiteral("Nome")), QStringLiteral("rua"));
        QCOMPARE(rua->NumFilhos(), 6); // no "Atributos" for a plain entry
        QCOMPARE(valor(rua, "MaxCard"), QStringLiteral("0"));
        QCOMPARE(valor(rua, "Composto"), QStringLiteral("0"));
        QCOMPARE(valor(rua, "Identificador"), QStringLiteral("0"));
        QCOMPARE(valor(rua, "Tipo"), QString());
        // An empty type must still be written as a Tipo element with a Valor attribute. Leaving it
        // out would make the fragment unreadable, since an entry without Tipo is refused on
        // reading.
        QVERIFY(rua->Filho(QStringLiteral("Tipo"))->TemAtributo(QStringLiteral("Valor")));

        // An entry writes its element into the node it is given and returns it.
        TXmlNo outro(QStringLiteral("Atributos"));
        const TXmlNo* escrito = qx::GeraXMLOculto(*at->GetFilho(0), &outro);
        QCOMPARE(outro.NumFilhos(), 1);
        QCOMPARE(escrito, outro.FilhoN(0));
        QCOMPARE(outro.FilhoN(0)->Atributo(QStringLiteral("Nome")), QStringLiteral("rua"));
    }

    // Here the tree passes through real bytes, so characters that need escaping in XML are
    // covered, line breaks in an attribute value among them. The empty warning list shows that
    // none of them had to be altered. The 13 entries are the twelve of MonteArvore and the one
    // added here.
    void xmlRoundTripThroughDocument() {
        TConjPAtt conj;
        MonteArvore(conj);
        // The XML form carries what the line form cannot.
        conj.NovoAtributo(QStringLiteral("a|b\r\nc"), QStringLiteral("T|\n"), semPosicao, false, {});
        TXmlDocumento doc;
        TXmlNo* raiz = doc.NovaRaiz(QStringLiteral("Entidade"));
        qx::GeraXMLOcultos(conj, raiz->NovoFilho(QStringLiteral("AtributosOcultos")));
        QByteArray bytes;
        QStringList avisos;
        QVERIFY(doc.Escreva(&bytes, &avisos));
        QVERIFY(avisos.isEmpty());
        TXmlDocumento relido;
        QVERIFY(relido.Leia(bytes));
        TConjPAtt lido;
        QVERIFY(qx::LeiaXMLOcultos(lido, relido.Raiz()->Filho(QStringLiteral("AtributosOcultos"))));
        QCOMPARE(Descreva(lido), Descreva(conj));
        QCOMPARE(Descreva(lido).size(), 13);
        TXmlDocumento outra;
        qx::GeraXMLOcultos(
            lido, outra.NovaRaiz(QStringLiteral("Entidade"))->NovoFilho(QStringLiteral("AtributosOcultos")));
        QByteArray deNovo;
        QVERIFY(outra.Escreva(&deNovo));
        // Equal bytes on the second writing show that reading changed no value and no order.
        QCOMPARE(deNovo, bytes);
    }

    // The last column lists what the set holds afterwards, also when reading fails: entries
    // completed before the fault stay. The two cardinality elements go by MaxCard: without it
    // neither is used and the entry is (1,1), with it MinCard becomes mandatory.
    void xmlReading_data() {
        QTest::addColumn<QString>("fragmento");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("descricao");
        const QString bom = OcultoXml(QStringLiteral("bom"), CorpoXml());
        const QString semCard = QStringLiteral("<LeftTop X=\"3\" Y=\"4\"/><Composto Valor=\"0\"/>"
                                               "<Identificador Valor=\"0\"/><Tipo Valor=\"T\"/>");
        QTest::newRow("no MaxCard nor MinCard reads as (1,1)")
            << OcultoXml("a", semCard) << true << QStringList{"0;a;T;3,4;1/1;0"};
        QTest::newRow("MinCard alone is not read")
            << OcultoXml("a", semCard + "<MinCard Valor=\"0\"/>") << true << QStringList{"0;a;T;3,4;1/1;0"};
        QTest::newRow("boolean words")
            << OcultoXml("a", CorpoXml("0", "false", "TRUE")) << true << QStringList{"0;a;T;-1,-1;1/0;1"};
        QTest::newRow("any element name") << OcultoXml("a", CorpoXml(), "Outro") + bom << true
                                          << QStringList{"0;a;T;-1,-1;1/0;0", "0;bom;T;-1,-1;1/0;0"};
        // The Composto flag decides, not the presence of the element: with "0" the Atributos below
        // are skipped and the entry stays plain.
        QTest::newRow("children of a non-composite ignored")
            << OcultoXml("a", CorpoXml() + "<Atributos>" + bom + "</Atributos>") << true
            << QStringList{"0;a;T;-1,-1;1/0;0"};
        QTest::newRow("composite")
            << OcultoXml("a", CorpoXml("21", "-1") + "<Atributos>" + bom + bom + "</Atributos>") << true
            << QStringList{"0;a;T;-1,-1;1/21;0", "1;bom;T;-1,-1;1/0;0", "1;bom;T;-1,-1;1/0;0"};
        // A composite must have an Atributos element. The entry that lacks it is dropped, but
        // "bom" before it has already been added and remains.
        QTest::newRow("composite without Atributos")
            << bom + OcultoXml("a", CorpoXml("0", "-1")) << false << QStringList{"0;bom;T;-1,-1;1/0;0"};
        const QString semLeftTop = QString(CorpoXml()).remove("<LeftTop X=\"-1\" Y=\"-1\"/>");
        QTest::newRow("no LeftTop") << bom + OcultoXml("a", semLeftTop) << false
                                    << QStringList{"0;bom;T;-1,-1;1/0;0"};
        QTest::newRow("X not a number")
            << OcultoXml("a", QString(CorpoXml()).replace("X=\"-1\"", "X=\"um\"")) << false << QStringList{};
        QTest::newRow("MaxCard without MinCard")
            << OcultoXml("a", QString(CorpoXml()).remove("<MinCard Valor=\"1\"/>")) << false << QStringList{};
        QTest::newRow("MaxCard not a number") << OcultoXml("a", CorpoXml("n")) << false << QStringList{};
        QTest::newRow("identifier not a boolean")
            << OcultoXml("a", CorpoXml("0", "0", "sim")) << false << QStringList{};
        QTest::newRow("no Tipo") << OcultoXml("a", QString(CorpoXml()).remove("<Tipo Valor=\"T\"/>")) << false
                                 << QStringList{};
        QTest::newRow("no Nome") << QStringLiteral("<AtributoOculto>") + CorpoXml() + "</AtributoOculto>"
                                 << false << QStringList{};
        // Reading stops at the first fault, at whatever depth. The first "bom" is kept under "a",
        // "b" is dropped for its lack of LeftTop, and neither the "bom" after it nor the one after
        // "a" is read. The half-filled "a" itself stays in the set.
        QTest::newRow("fault in a child")
            << OcultoXml("a", CorpoXml("0", "-1") + "<Atributos>" + bom + OcultoXml("b", semLeftTop) + bom +
                                  "</Atributos>") +
                   bom
            << false << QStringList{"0;a;T;-1,-1;1/0;0", "1;bom;T;-1,-1;1/0;0"};
    }
    void xmlReading() {
        QFETCH(QString, fragmento);
        QFETCH(bool, ok);
        QFETCH(QStringList, descricao);
        TXmlDocumento doc;
        TXmlErro erroXml;
        // The fragment needs a single root to be valid XML. A failure here means that the row
        // itself is badly formed, which is why it is checked apart from the reader under test.
        QVERIFY2(doc.LeiaTexto(QStringLiteral("<AtributosOcultos>") + fragmento +
                                   QStringLiteral("</AtributosOcultos>"),
                               &erroXml),
                 qPrintable(erroXml.Texto()));
        TConjPAtt conj;
        QCOMPARE(qx::LeiaXMLOcultos(conj, doc.Raiz()), ok);
        QCOMPARE(Descreva(conj), descricao);
        // A null node is refused rather than treated as an empty list, whatever the row loaded
        // before.
        QVERIFY(!qx::LeiaXMLOcultos(conj, nullptr));
    }

    // Only leaves are listed, repeated according to the maximum of the entries above them and
    // their own. A maximum of 21 counts as 5 repetitions, a maximum of 0 as one, and the minimum
    // has no influence: (0,3) gives three.
    void getChilds_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ignoreMult");
        QTest::addColumn<int>("jaNaLista");
        QTest::addColumn<QStringList>("partes");
        QTest::newRow("plain") << Linha(0, "a") << false << 0 << QStringList{"a"};
        QTest::newRow("(1,n) leaf gives 5") << Linha(0, "a", 21) << false << 0 << QStringList(5, "a");
        QTest::newRow("(0,3) leaf") << Linha(0, "a", 3, 0) << false << 0 << QStringList(3, "a");
        QStringList dezPartes;
        for (int i = 0; i < 5; ++i)
            dezPartes << "b"
                      << "c";
        // The repetition applies to the whole group of children, so five rounds of b, c give ten
        // parts in the order b, c, b, c and so on, not five of "b" followed by five of "c".
        const QString composto = Linha(0, "a", 21) + Linha(1, "b") + Linha(1, "c");
        QTest::newRow("(1,n) composite with two children") << composto << false << 0 << dezPartes;
        QTest::newRow("IgnoreMult lists the parts once") << composto << true << 0 << QStringList{"b", "c"};
        QStringList dozePartes;
        for (int i = 0; i < 6; ++i)
            dozePartes << "c"
                       << "d";
        // The factors multiply down the tree: 2 for "a", 3 for "b" and two leaves make 2 × 3 × 2 =
        // 12 parts.
        QTest::newRow("(1,2) composite of a (1,3) composite")
            << Linha(0, "a", 2) + Linha(1, "b", 3) + Linha(2, "c") + Linha(2, "d") << false << 0
            << dozePartes;
        // Collecting stops once the list holds more than 50 parts: 51 blocks the entry, while 50
        // in the next row still lets it through.
        QTest::newRow("list already over 50") << Linha(0, "a") << false << 51 << QStringList{};
        QTest::newRow("50 still collects") << Linha(0, "a", 3) << false << 50 << QStringList(3, "a");
        // The list may end up longer than 50. Sizes before the entries are 0, 20, 40 and 60, so
        // "c" still adds its full 20 and only "d" is left out.
        QTest::newRow("limit checked before each entry only")
            << Linha(0, "a", 20) + Linha(0, "b", 20) + Linha(0, "c", 20) + Linha(0, "d") << false << 0
            << QStringList(20, "a") + QStringList(20, "b") + QStringList(20, "c");
    }
    void getChilds() {
        QFETCH(QString, texto);
        QFETCH(bool, ignoreMult);
        QFETCH(int, jaNaLista);
        QFETCH(QStringList, partes);
        TConjPAtt conj;
        conj.Set_AOcultos(texto);
        QVERIFY(conj.Load());
        // The flag is set after Load because Load replaces the entries. It goes on the first entry
        // only, which in the row that uses it is the only top-level one.
        conj.AtributosOcultos().first()->IgnoreMult = ignoreMult;
        TConjPAtt outro;
        TAtributoOculto* marcador = outro.NovoAtributo(QStringLiteral("x"), QString(), semPosicao, false, {});
        // The filler entries belong to another set. The loop below starts after them and checks
        // that the parts it finds belong to conj, so a filler cannot be mistaken for a collected
        // part.
        TPartesDeAtributo lista(jaNaLista, TParteDeAtributo{nullptr, marcador});
        conj.getChilds(lista);
        QStringList nomes;
        for (qsizetype i = jaNaLista; i < lista.size(); ++i) {
            QVERIFY(!lista[i].Atributo);
            QVERIFY(lista[i].Oculto && lista[i].Oculto->GrupoDeAtributos() == &conj);
            nomes.append(lista[i].Oculto->Nome());
        }
        QCOMPARE(nomes, partes);
        // An entry collects the same parts as its set when it is the only one.
        if (conj.Count() == 1 && jaNaLista == 0) {
            TPartesDeAtributo daEntrada;
            conj.AtributosOcultos().first()->getChilds(daEntrada);
            QCOMPARE(daEntrada.size(), lista.size());
        }
    }

    // Checks the nodes a set creates and the way back from node to entry. The cardinality line is
    // there only for multivalued entries, and the "Atributos" caption only for composites.
    void treeView() {
        TConjPAtt conj;
        conj.NovoAtributo(QStringLiteral("cpf"), QStringLiteral("CHAR(11)"), semPosicao, true, {1, 0});
        TAtributoOculto* fones =
            conj.NovoAtributo(QStringLiteral("fones"), QStringLiteral("FONE"), semPosicao, false, {0, 21});
        fones->NovoFilho(QStringLiteral("ddd"), QStringLiteral("CHAR(2)"), semPosicao, false, {1, 3});
        TAtributoOculto* numero =
            fones->NovoFilho(QStringLiteral("numero"), QStringLiteral("CHAR(9)"), semPosicao, false, {1, 0});
        TAtributoOculto* novo = conj.NovoAtributo(QStringLiteral("novo"), QString(), semPosicao, false, {});

        ArvoreFalsa arvore;
        ITreeNode* objeto = arvore.AddChild(nullptr, QStringLiteral("Objeto"), -1);
        // A node put there beforehand shows where the set inserts its own. The heading
        // "Atributos:" has to come out above it in the listing.
        arvore.AddChild(objeto, QStringLiteral("Já aqui"), -1);
        conj.Popule(&arvore, objeto);
        QCOMPARE(arvore.Listagem(), (QStringList{"Objeto",
                                                 "  Atributos:",
                                                 "    cpf [1]",
                                                 "      Propriedades",
                                                 "        Identificador: Sim",
                                                 "        Tipo: CHAR(11)",
                                                 "    fones [1]",
                                                 "      Propriedades",
                                                 "        Cardinalidade: (0,n)",
                                                 "        Identificador: Não",
                                                 "        Tipo: FONE",
                                                 "      Atributos",
                                                 "        ddd [1]",
                                                 "          Propriedades",
                                                 "            Cardinalidade: (1,3)",
                                                 "            Identificador: Não",
                                                 "            Tipo: CHAR(2)",
                                                 "        numero [1]",
                                                 "          Propriedades",
                                                 "            Identificador: Não",
                                                 "            Tipo: CHAR(9)",
                                                 "    novo [1]",
                                                 "      Propriedades",
                                                 "        Identificador: Não",
                                                 "        Tipo: ",
                                                 "  Já aqui"}));
        // Every node maps back to the entry it shows and to nothing else.
        int achados = 0;
        // All nodes are tried, captions and properties included. Those must give null; a lookup
        // that also accepted a node inside an entry's branch would push the count above the five
        // entries.
        for (NoFalso* no : arvore.Nos()) {
            TAtributoOculto* at = conj.FindByNode(no);
            if (!at) continue;
            ++achados;
            QCOMPARE(at->ThisNode(), no);
            QCOMPARE(at->Nome(), no->Texto);
            QCOMPARE(no->Imagem, 1);
        }
        QCOMPARE(achados, 5);
        QCOMPARE(fones->FindByNode(numero->ThisNode()), numero);
        // The search covers an entry and what lies below it, not the entries above. From the
        // child, the parent's node is therefore not found.
        QVERIFY(!numero->FindByNode(fones->ThisNode()));

        // A null node is no entry, even while an entry shows no node.
        novo->SetThisNode(nullptr);
        QVERIFY(!conj.FindByNode(nullptr));

        // At the root level; an empty set adds nothing.
        ArvoreFalsa raiz;
        raiz.AddChild(nullptr, QStringLiteral("outro"), -1);
        // A single entry adds itself after the nodes already present, whereas a set puts its
        // heading before them. It also brings no "Atributos:" heading of its own.
        fones->Popule(&raiz, nullptr);
        QCOMPARE(raiz.Listagem().first(), QStringLiteral("outro"));
        QCOMPARE(raiz.Listagem().at(1), QStringLiteral("fones [1]"));
        TConjPAtt vazio;
        ArvoreFalsa nada;
        vazio.Popule(&nada, nullptr);
        QVERIFY(nada.Listagem().isEmpty());
        conj.Popule(&nada, nullptr);
        QCOMPARE(nada.Listagem().first(), QStringLiteral("Atributos:"));
    }

    void movingTrees() {
        // Hiding a composite: the attribute's own set becomes the children of the new entry.
        TConjPAtt doObjeto;
        TConjPAtt doAtributo;
        MonteArvore(doAtributo);
        const QStringList original = Descreva(doAtributo);
        TAtributoOculto* v =
            doObjeto.NovoAtributo(QStringLiteral("v"), QStringLiteral("V"), semPosicao, false, {});
        // The entries themselves change hands and are not copied, so the source set is empty
        // afterwards. Set and parent links have to be updated all the way down, or the listing
        // below would carry "!conj" or "!pai" marks.
        QVERIFY(v->TomeAtributosDe(&doAtributo));
        QVERIFY(doAtributo.Vazio());
        QStringList esperado{"0;v;V;-1,-1;1/0;0"};
        // The expected listing is the old one a level deeper: only the number before the first ";"
        // grows by one, as in "0;cliente_id;…" to "1;cliente_id;…".
        for (const QString& linha : original)
            esperado.append(QString::number(linha.section(QLatin1Char(';'), 0, 0).toInt() + 1) +
                            linha.mid(linha.indexOf(QLatin1Char(';'))));
        QCOMPARE(Descreva(doObjeto), esperado);

        // Showing it again: its children become the drawn attribute's set.
        TConjPAtt doMostrado;
        QVERIFY(doMostrado.TomeFilhosDe(v));
        QVERIFY(!v->Composto());
        QCOMPARE(Descreva(doMostrado), original);
        // Deleting a top-level entry must also take it out of its set. The children were moved out
        // beforehand, so they survive this.
        delete v;
        QVERIFY(doObjeto.Vazio());

        // Refusals leave everything in place.
        TAtributoOculto* w = doMostrado.AtributosOcultos().first();
        QVERIFY(!w->TomeAtributosDe(nullptr));
        // An entry cannot take over the set it belongs to, since it would then have to become its
        // own descendant.
        QVERIFY(!w->TomeAtributosDe(&doMostrado));
        QVERIFY(!doMostrado.TomeFilhosDe(nullptr));
        QCOMPARE(Descreva(doMostrado), original);
        TConjPAtt cadeia;
        // With ProfundidadeMaxima - 1 levels in use, there is room for exactly one more below the
        // last entry. Four further levels would exceed the limit by three and are refused as a
        // whole, while the one-level set "raso" just fits.
        cadeia.Set_AOcultos(Cadeia(TConjPAtt::ProfundidadeMaxima - 1));
        QVERIFY(cadeia.Load());
        TAtributoOculto* fundo = cadeia.AtributosOcultos().first();
        while (fundo->Composto())
            fundo = fundo->GetFilho(0);
        QVERIFY(!fundo->TomeAtributosDe(&doMostrado)); // "endereço" has four levels
        QCOMPARE(Descreva(doMostrado), original);
        TConjPAtt raso;
        raso.NovoAtributo(QStringLiteral("r"), QString(), semPosicao, false, {});
        QVERIFY(fundo->TomeAtributosDe(&raso));
        QCOMPARE(cadeia.AtributosOcultos().first()->Profundidade(), TConjPAtt::ProfundidadeMaxima);

        // ReSetConjAtt points a whole tree at a set; destroying a child takes it out of its parent.
        TConjPAtt outro;
        // Only the set pointer of the entries changes; they stay in the list of doMostrado. That
        // is why the listing keeps its length and shows "!conj" on each of its lines.
        doMostrado.ReSetConjAtt(&outro);
        QVERIFY(Descreva(doMostrado).filter(QStringLiteral("!conj")).size() == original.size());
        // The pointers are set back before the deletion below and before the end of the slot,
        // where "outro", declared later, is destroyed ahead of doMostrado.
        doMostrado.ReSetConjAtt(&doMostrado);
        QCOMPARE(Descreva(doMostrado), original);
        TAtributoOculto* endereco = doMostrado.AtributosOcultos().at(2);
        // Index 1 is "cidade", the child in the middle, so the removal also has to close the gap:
        // "cep" moves from index 2 to 1, and asking for index 2 now gives null.
        delete endereco->GetFilho(1);
        QCOMPARE(endereco->Filhos().size(), 2);
        QVERIFY(!endereco->GetFilho(2));
        QCOMPARE(endereco->GetFilho(1)->Nome(), QStringLiteral("cep"));
    }

    void throughTheDiagramObject() {
        // Declared before the model because the callback stored in the model refers to this list;
        // it is thus destroyed after the model.
        QList<std::pair<TBase*, int>> erros;
        TModelo m;
        m.onErro = [&](TBase* b, const QString&, int tipo) { erros.append({b, tipo}); };
        auto* b = new TBase(&m);
        const QString texto = QStringLiteral("0|-1|-1|21|1|0|VARCHAR(15)|telefone|\r\n"
                                             "0|40|50|0|1|0|ENDERECO|endereco|\r\n"
                                             "1|-1|-1|0|1|0|VARCHAR(40)|rua|\r\n");
        b->Set_AOcultos(texto);
        // Setting the text through the object only stores it in the object's set. The tree changes
        // with Load, as the next steps show.
        QCOMPARE(b->AOcultos()->F_APcultos, texto);
        QCOMPARE(b->Get_AOcultos(), QString()); // reading serialises the tree, still empty
        QVERIFY(b->Load());
        QCOMPARE(b->Get_AOcultos(), texto);
        // The summary shows top-level entries only, so "rua" does not appear. Lines are separated
        // by a lone CR. The multivalued "telefone" gets "+" and its cardinality, the composite
        // "endereco" gets "*".
        QCOMPARE(b->AtributosOcultosToTexto(),
                 QStringLiteral("Atributos Ocultos\r+ telefone (1,n):VARCHAR(15)\r* endereco:ENDERECO"));
        QVERIFY(erros.isEmpty());

        // A child line with no parent before it makes Load fail. The failure must reach the
        // model's callback exactly once, with the object as its source and type 0, and the tree
        // loaded earlier must still be there.
        b->Set_AOcultos(QStringLiteral("1|-1|-1|0|1|0|T|orfao|\r\n"));
        QVERIFY(!b->Load());
        QCOMPARE(erros.size(), 1);
        QCOMPARE(erros[0].first, b);
        QCOMPARE(erros[0].second, 0);
        QCOMPARE(b->Get_AOcultos(), texto);
    }
};

// The test class is declared in a source file, so the moc output for it has to be included after
// the class. Without it the meta-object that Q_OBJECT promises would have no definition.
QX_TEST_MAIN(TestAtt)
#include "test_att.moc"
