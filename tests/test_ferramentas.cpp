// The drawing tools: cursors, creation on the empty area, the tools applied to clicked objects (attributes,
// specializations, links, self-relationships, table links, fields, deletion), deleting the selection, the
// keyboard (moving, resizing, Tab) and the rubber band.

#include "diagram/atributo.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uVisual.h"
#include "model/uXml.h"
#include "tests/support/qxtest.h"

#include <QRegularExpression>

namespace {

// One report as the model handed it to onErro: the message and a numeric code. The tests below see
// code 0 for a refused click on the empty area and code 1 for the closing notice of a deletion
// that was given up.
struct TRelato {
    QString Texto;
    int Tipo;
};

// A model that keeps its error reports in a list. Tests compare the whole list, so an extra
// report, a missing one or a changed order fails as well as a wrong text.
class Modelo : public TModelo {
public:
    QList<TRelato> Relatos;
    Modelo() {
        // The handler holds the address of this object, so a Modelo has to stay where it was
        // built. The tests keep it as a local variable and do not copy or move it.
        onErro = [this](TBase*, const QString& texto, int tipo) { Relatos.append({texto, tipo}); };
    }
    // Gives the texts in the order they were reported and leaves the codes out. A test that cares
    // about the code reads Relatos directly.
    QStringList Erros() const {
        QStringList textos;
        for (const TRelato& r : Relatos)
            textos.append(r.Texto);
        return textos;
    }
};

// Builds an object straight into the model, without going through a tool or a click. Only the
// position is imposed: width and height stay as the constructor chose them, and an empty name
// leaves the constructor's name in place. The tests keep the pointer just to look at the object.
template <typename T> T* Crie(TModelo& m, int left, int top, const QString& nome = QString()) {
    auto* x = new T(&m);
    if (!nome.isEmpty()) x->SetNome(nome);
    x->SetBounds(left, top, x->Width(), x->Height());
    return x;
}

// Lists the model's objects of type T in the order Objetos() gives them. The dynamic_cast also
// accepts classes derived from T, so a count made with this can be larger than one made by exact
// class name.
template <typename T> QList<T*> DoTipo(const TModelo& m) {
    QList<T*> lista;
    for (TBase* b : m.Objetos()) {
        if (auto* x = dynamic_cast<T*>(b)) lista.append(x);
    }
    return lista;
}

// Counts by exact class name over Controles() rather than Objetos(). The tests need this for
// "TLinha", the lines a link is drawn with, to see that none stays behind after a link is deleted.
int Contagem(const TModelo& m, const char* classe) {
    int n = 0;
    for (TControle* c : m.Controles()) {
        if (c->ClassName() == QLatin1String(classe)) ++n;
    }
    return n;
}

// A click on the middle of an object, with the notices it posts handled.
void Clique(TModelo& m, const TBase* objeto, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    // Pending notices are handled before BoundsRect() is read, because they may still move the
    // object and the click would then miss its middle. The second pass lets the effects of the
    // click finish, so the caller can check the model at once.
    m.ProcesseAvisos();
    qxtest::Clique(m, objeto->BoundsRect().center(), mod);
    m.ProcesseAvisos();
}

// The same for a fixed point, used where the click must fall on the empty area or on a chosen part
// of an object.
void Clique(TModelo& m, QPoint p, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    m.ProcesseAvisos();
    qxtest::Clique(m, p, mod);
    m.ProcesseAvisos();
}

// A click on a table's title, where no field lies.
void CliqueNoTitulo(TModelo& m, const TTabela* t) {
    // Half the width across and 5 pixels below the top edge. A table at (100, 100) that is 180
    // wide is clicked at (190, 105). The middle of a table that has fields could fall on a field,
    // and that field would be picked instead.
    Clique(m, QPoint(t->Left() + t->Width() / 2, t->Top() + 5));
}

// Sends one key press and returns what KeyDown left in the event. A key the model used comes back
// as 0; a key it had no use for comes back unchanged, so a test can tell the two cases apart.
int Tecle(TModelo& m, int tecla, Qt::KeyboardModifiers mod = Qt::NoModifier) {
    TEventoTecla e;
    e.Tecla = tecla;
    e.Modificadores = mod;
    m.KeyDown(e);
    m.ProcesseAvisos();
    return e.Tecla;
}

// Link elements of the model's XML text.
int LigacoesNoArquivo(TModelo& m) {
    // Building or writing the document can fail. The result is then -1, which no expected count
    // can equal, so the comparing test fails instead of passing on an empty text.
    TXmlDocumento doc;
    if (!m.MonteXML(doc)) return -1;
    QString texto;
    if (!doc.EscrevaTexto(&texto)) return -1;
    // The character after the name must be a space, a slash or the closing bracket, so longer
    // element names that begin the same way are not counted. Closing tags do not match either,
    // because they have a slash before the name.
    return static_cast<int>(texto.count(QRegularExpression(QStringLiteral("<Ligacao[ >/]"))));
}

} // namespace

// Each test slot builds its own model, so no test depends on the result or the order of another. A
// slot whose name ends in _data supplies the rows for the slot of the same name, which Qt Test
// runs once for each row.
class TestFerramentas : public QObject {
    Q_OBJECT

private slots:
    // ------------------------------------------------------------------------------------------ cursors

    void cursorNumbers_data() {
        QTest::addColumn<TFerramenta>("ferramenta");
        QTest::addColumn<int>("cursor");
        // For these tools the cursor has the same number as the tool. The rows after the loop are
        // the exceptions, where several tools share one cursor.
        for (int t : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 18, 61})
            QTest::addRow("tool %d", t) << qx::FerramentaDoNumero(t) << t;
        QTest::newRow("foreign-key field") << TFerramenta::CampoChaveEstrangeira << 14;
        QTest::newRow("key field") << TFerramenta::CampoChavePrimaria << 14;
        // The four attribute variants have tool numbers of their own but share cursor 4.
        for (int t : {41, 42, 43, 44})
            QTest::addRow("attribute %d", t) << qx::FerramentaDoNumero(t) << 4;
        QTest::newRow("none") << TFerramenta::Nenhuma << 0;
    }
    // Checks that the static table, the drawing surface and an object already on it agree on the
    // cursor number. The shapes differ only when no tool is chosen: a hand over the object and an
    // arrow over the surface.
    void cursorNumbers() {
        QFETCH(TFerramenta, ferramenta);
        QFETCH(int, cursor);
        Modelo m;
        // The entity has to exist before the tool is chosen, to show that the change reaches
        // existing objects, and it has to cover (20, 20), where the pointer is moved further down.
        auto* e = Crie<TEntidade>(m, 10, 10);
        m.SetFerramenta(ferramenta);
        QCOMPARE(TModelo::CursorDaFerramenta(ferramenta), cursor);
        QCOMPARE(m.CursorNumero(), cursor);
        QCOMPARE(e->CursorNumero(), cursor);
        QCOMPARE(e->Cursor(), ferramenta != TFerramenta::Nenhuma ? Qt::CrossCursor : Qt::PointingHandCursor);
        QCOMPARE(m.Cursor(), ferramenta != TFerramenta::Nenhuma ? Qt::CrossCursor : Qt::ArrowCursor);
        // Over the object the surface shows the object's cursor.
        qxtest::Mova(m, QPoint(20, 20), Qt::NoModifier, false);
        QCOMPARE(m.CursorNumeroAtual(), cursor);
    }

    // Choosing a tool also sets the point where Add() would create something without a click. With
    // the view scrolled to (300, 140) that point is (280, 120), 20 less on each axis.
    void choosingAToolAimsAtTheVisibleCorner() {
        class Rolagem : public IRolagem {
        public:
            QPoint P{300, 140};
            QPoint Posicao() const override { return P; }
            void SetPosicao(const QPoint& p) override { P = p; }
        };
        // Both helpers are declared before the model, so they outlive it: locals are destroyed in
        // reverse order, and the model holds a pointer to the visual.
        TVisual visual;
        Rolagem rolagem;
        visual.Rolagem = &rolagem;
        Modelo m;
        // The visual must be attached before the tool is chosen, because the scroll position is
        // read at that moment.
        m.Visual = &visual;
        m.SetFerramenta(TFerramenta::Tabela);
        QCOMPARE(m.Clicado(), QPoint(280, 120));
        // The second choice starts from the same scroll position, so Add() creates the entity at
        // (280, 120) although nothing was clicked.
        m.SetFerramenta(TFerramenta::Entidade);
        QCOMPARE(m.Add()->BoundsRect().topLeft(), QPoint(280, 120));
    }

    // Tools that join two objects change their cursor once the first one is picked: the link tool
    // to 10 and the table link tool to 19. The new number has to show on the surface and also on
    // objects that were not clicked.
    void twoClickToolsShowTheirSecondCursor() {
        Modelo m;
        auto* e = Crie<TEntidade>(m, 10, 10);
        auto* t = Crie<TTabela>(m, 300, 10);
        m.SetFerramenta(TFerramenta::Ligacao);
        Clique(m, e);
        QCOMPARE(m.Ferramenta(), TFerramenta::Ligacao);
        QCOMPARE(m.UsrSelA(), e);
        QCOMPARE(m.CursorNumero(), 10);
        QCOMPARE(t->CursorNumero(), 10);
        // Changing tools in the middle of a pair has to drop the entity already picked. Otherwise
        // the next click would count as the second pick and try to join the entity with the table.
        m.SetFerramenta(TFerramenta::LigacaoEntreTabelas);
        QCOMPARE(m.UsrSelA(), nullptr); // a new tool forgets the picks
        Clique(m, t);
        QCOMPARE(m.CursorNumero(), 19);
        QCOMPARE(e->CursorNumero(), 19);
        m.SetFerramenta(TFerramenta::Nenhuma);
        QCOMPARE(e->CursorNumero(), 0);
        QCOMPARE(e->Cursor(), Qt::PointingHandCursor);
    }

    // ----------------------------------------------------------------------------- the empty drawing area

    void creationOnTheEmptyArea_data() {
        // Each row gives the tool, the class it should create, the name the new object gets in an
        // empty model and its width in pixels.
        QTest::addColumn<TFerramenta>("ferramenta");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("largura");
        QTest::newRow("entity") << TFerramenta::Entidade << "TEntidade"
                                << "Entidade1" << 102;
        QTest::newRow("relationship") << TFerramenta::Relacionamento << "TRelacao"
                                      << "Relacao1" << 102;
        QTest::newRow("associative entity") << TFerramenta::EntidadeAssociativa << "TEntidadeAssoss"
                                            << "EntAssoss1" << 127;
        QTest::newRow("framed text") << TFerramenta::TextoComMoldura << "TTexto"
                                     << "Obs.: " << 150;
        QTest::newRow("unframed text") << TFerramenta::TextoSemMoldura << "TTexto"
                                       << "Obs.: " << 150;
        QTest::newRow("table") << TFerramenta::Tabela << "TTabela"
                               << "Tabela1" << 180;
    }
    // One click creates the object with its top-left corner on the clicked point, not centred on
    // it. The tool is then dropped and remembered in OldFerramenta.
    void creationOnTheEmptyArea() {
        QFETCH(TFerramenta, ferramenta);
        QFETCH(QString, classe);
        QFETCH(QString, nome);
        QFETCH(int, largura);
        Modelo m;
        // This comparison relies on the order of the TFerramenta values: the logical tools must
        // stay together between these two. A new tool placed outside the range would be tried in
        // the wrong kind of model and refused.
        if (ferramenta >= TFerramenta::LigacaoEntreTabelas && ferramenta <= TFerramenta::Separador)
            m.SetTipoDeModeloDireto(TTipoDeModelo::Logico); // logical tools
        QList<TFerramenta> avisados;
        // Records the tool changes. Exactly two are expected, for the entity row Entidade and then
        // Nenhuma, so a repeated notice would also fail the test.
        m.FerramentaMudou = [&](TFerramenta t) { avisados.append(t); };
        m.SetFerramenta(ferramenta);
        Clique(m, QPoint(200, 150));
        QCOMPARE(m.QtdBase(),
                 ferramenta == TFerramenta::EntidadeAssociativa ? 2 : 1); // with its inner relationship
        TBase* novo = nullptr;
        // The object is looked up by class because the associative entity tool leaves two objects
        // in the model, and the position of the outer one in the list is not assumed.
        for (TBase* b : m.Objetos()) {
            if (b->ClassName() == classe) novo = b;
        }
        QVERIFY(novo);
        QCOMPARE(novo->Nome(), nome);
        QCOMPARE(novo->BoundsRect().topLeft(), QPoint(200, 150));
        QCOMPARE(novo->Width(), largura);
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        QCOMPARE(m.OldFerramenta, ferramenta);
        QCOMPARE(avisados, QList<TFerramenta>({ferramenta, TFerramenta::Nenhuma}));
        QVERIFY(m.Erros().isEmpty());
        // The two text tools create the same class and differ only in Tipo(): 1 with a frame, 0
        // without.
        if (auto* texto = dynamic_cast<TTexto*>(novo))
            QCOMPARE(texto->Tipo(), ferramenta == TFerramenta::TextoComMoldura ? 1 : 0);
        if (auto* assoss = dynamic_cast<TEntidadeAssoss*>(novo)) QCOMPARE(assoss->RelacaoNome(), "Relacao1");
    }

    // In the first column 0 stands for a conceptual model and 1 for a logical one, as the row
    // names say. Text notes are the only tool here that works in both.
    void toolsOfTheOtherKindOfModelAreRefused_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<TFerramenta>("ferramenta");
        QTest::addColumn<bool>("cria");
        QTest::newRow("entity in a logical model") << 1 << TFerramenta::Entidade << false;
        QTest::newRow("relationship in a logical model") << 1 << TFerramenta::Relacionamento << false;
        QTest::newRow("associative entity in a logical model")
            << 1 << TFerramenta::EntidadeAssociativa << false;
        QTest::newRow("table in a conceptual model") << 0 << TFerramenta::Tabela << false;
        QTest::newRow("text in a logical model") << 1 << TFerramenta::TextoComMoldura << true;
        QTest::newRow("text in a conceptual model") << 0 << TFerramenta::TextoSemMoldura << true;
        QTest::newRow("table in a logical model") << 1 << TFerramenta::Tabela << true;
    }

    void toolsOfTheOtherKindOfModelAreRefused() {
        QFETCH(int, tipo);
        QFETCH(TFerramenta, ferramenta);
        QFETCH(bool, cria);
        Modelo m;
        m.SetTipoDeModeloDireto(qx::TipoDeModeloDoNumero(tipo));
        m.SetFerramenta(ferramenta);
        qxtest::Clique(m, QPoint(300, 200));
        m.ProcesseAvisos();
        // Tests for more than zero rather than for one, so the row does not depend on how many
        // objects a tool brings along. A refused tool must leave the model empty and report
        // exactly once.
        QCOMPARE(m.QtdBase() > 0, cria);
        QCOMPARE(m.Erros(), cria ? QStringList() : QStringList({QStringLiteral("Operação não realizável!")}));
    }

    // Entities get a running number, Entidade1 and then Entidade2, but notes do not: the second
    // note has the same name as the first, and the same width.
    void textNotesAreAlwaysNamedTheSame() {
        Modelo m;
        for (QPoint p : {QPoint(10, 10), QPoint(300, 10)}) {
            m.SetFerramenta(TFerramenta::TextoComMoldura);
            Clique(m, p);
        }
        const QList<TTexto*> notas = DoTipo<TTexto>(m);
        QCOMPARE(notas.size(), 2);
        for (TTexto* nota : notas) {
            QCOMPARE(nota->Nome(), QStringLiteral("Obs.: "));
            QCOMPARE(nota->Width(), 150);
        }
    }

    // Each row pairs a tool that works on an existing object with the message for a click that
    // hits nothing. Tools of the same family share their text.
    void toolsThatNeedAnObjectComplainOnTheEmptyArea_data() {
        QTest::addColumn<TFerramenta>("ferramenta");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("attribute") << TFerramenta::Atributo << "Clique no objeto que receberá o atributo!";
        QTest::newRow("identifier attribute")
            << TFerramenta::AtributoIdentificador << "Clique no objeto que receberá o atributo!";
        QTest::newRow("specialization")
            << TFerramenta::Especializacao << "Clique na entidade que será especializada!";
        QTest::newRow("specialization A")
            << TFerramenta::EspecializacaoExclusiva << "Clique na entidade que será especializada!";
        QTest::newRow("link") << TFerramenta::Ligacao << "Seleções incorretas!";
        QTest::newRow("self-relationship")
            << TFerramenta::AutoRelacionamento << "Você não clicou em uma entidade!";
        QTest::newRow("delete") << TFerramenta::Excluir << "Clique no objeto que será excluído!";
        QTest::newRow("table link") << TFerramenta::LigacaoEntreTabelas << "Seleções incorretas!";
        QTest::newRow("field") << TFerramenta::Campo << "Clique na tabela que receberá o campo!";
        QTest::newRow("separator") << TFerramenta::Separador << "Clique na tabela que receberá o campo!";
    }
    // A click that hits nothing gives one report with code 0, creates no object and drops the
    // tool, so the user has to choose the tool again before the next attempt.
    void toolsThatNeedAnObjectComplainOnTheEmptyArea() {
        QFETCH(TFerramenta, ferramenta);
        QFETCH(QString, mensagem);
        Modelo m;
        if (ferramenta >= TFerramenta::LigacaoEntreTabelas && ferramenta <= TFerramenta::Separador)
            m.SetTipoDeModeloDireto(TTipoDeModelo::Logico); // logical tools
        m.SetFerramenta(ferramenta);
        Clique(m, QPoint(200, 150));
        QCOMPARE(m.Erros(), QStringList({mensagem}));
        QCOMPARE(m.Relatos.first().Tipo, 0);
        QCOMPARE(m.QtdBase(), 0);
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
    }

    // Holding Ctrl keeps the tool for creating several objects in a row. The first click still
    // creates its entity, but the tool does not count as finished, so OldFerramenta stays
    // undefined and the cursor stays 1.
    void ctrlAtMouseUpKeepsTheEntityTool() {
        Modelo m;
        m.SetFerramenta(TFerramenta::Entidade);
        // Ctrl is absent at the press and present at the release, which shows that the release is
        // what decides.
        qxtest::Pressione(m, QPoint(100, 100));
        qxtest::Solte(m, QPoint(100, 100), Qt::ControlModifier);
        QCOMPARE(m.Ferramenta(), TFerramenta::Entidade);
        QCOMPARE(m.OldFerramenta, TFerramenta::Indefinida);
        QCOMPARE(m.CursorNumero(), 1);
        // A click without Ctrl creates the second entity and ends the series.
        Clique(m, QPoint(400, 100));
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        const QList<TEntidade*> entidades = DoTipo<TEntidade>(m);
        QCOMPARE(entidades.size(), 2);
        QCOMPARE(entidades[1]->Nome(), QStringLiteral("Entidade2"));
        QCOMPARE(entidades[1]->Left(), 400);
    }

    // With both picks already set, creating a relationship also links it to the two entities. The
    // associative entity tool does the same through its inner relationship.
    void relationshipCreationRelatesThePickedEntities() {
        Modelo m;
        auto* a = Crie<TEntidade>(m, 10, 10, "A");
        auto* assoss = Crie<TEntidadeAssoss>(m, 10, 300, "B");
        for (TFerramenta ferramenta : {TFerramenta::Relacionamento, TFerramenta::EntidadeAssociativa}) {
            // The tool has to come before the picks, because choosing a tool clears them.
            m.SetFerramenta(ferramenta);
            m.SetUsrSelA(a);
            m.SetUsrSelB(assoss);
            // The height depends on the tool number, so the two rounds create their objects at
            // different places.
            m.SetClicado(QPoint(400, 100 * qx::Numero(ferramenta)));
            TBase* novo = m.Add();
            // With the associative entity tool Add() returns the outer entity, but the links hang
            // on its inner relationship. The checks below therefore need that one.
            auto* relacao = ferramenta == TFerramenta::Relacionamento
                                ? dynamic_cast<TBaseRelacao*>(novo)
                                : dynamic_cast<TEntidadeAssoss*>(novo)->Relacao();
            QVERIFY(relacao);
            QCOMPARE(relacao->Ligacoes().size(), 2);
            QVERIFY(a->GetLigacao(relacao));
            QVERIFY(assoss->GetLigacao(relacao));
        }
        // The same entity twice: the second relating fails and names it.
        m.SetFerramenta(TFerramenta::Relacionamento);
        m.SetUsrSelA(a);
        m.SetUsrSelB(a);
        m.Add();
        // This is the whole list of reports, so it also shows that the two rounds of the loop ran
        // without an error.
        QCOMPARE(m.Erros(), QStringList({"Erro ao relacionar a entidade \"A\" com a entidade \"A\"."}));
    }

    // -------------------------------------------------------------------------------------- attributes

    void attributeTools_data() {
        // Besides the flags, each row gives the cardinality text and the number of parts the new
        // attribute starts with.
        QTest::addColumn<TFerramenta>("ferramenta");
        QTest::addColumn<bool>("identificador");
        QTest::addColumn<bool>("multivalorado");
        QTest::addColumn<bool>("opcional");
        QTest::addColumn<QString>("cardinalidade");
        QTest::addColumn<int>("partes");
        QTest::newRow("plain") << TFerramenta::Atributo << false << false << false << "(1,1)" << 0;
        QTest::newRow("identifier") << TFerramenta::AtributoIdentificador << true << false << false << "(1,1)"
                                    << 0;
        QTest::newRow("multivalued") << TFerramenta::AtributoMultivalorado << false << true << false
                                     << "(1,n)" << 0;
        // The optional tool gives an attribute that reports itself as multivalued too, with
        // cardinality (0,1). This row therefore also expects the cardinality at the end of the
        // displayed text.
        QTest::newRow("optional") << TFerramenta::AtributoOpcional << false << true << true << "(0,1)" << 0;
        QTest::newRow("composite") << TFerramenta::AtributoComposto << false << false << false << "(1,1)"
                                   << 2;
    }
    // Applies one attribute tool to an entity and checks the attribute it receives. The attribute
    // belongs to the entity, while the parts of a composite one belong to the attribute's bar.
    void attributeTools() {
        QFETCH(TFerramenta, ferramenta);
        QFETCH(bool, identificador);
        QFETCH(bool, multivalorado);
        QFETCH(bool, opcional);
        QFETCH(QString, cardinalidade);
        QFETCH(int, partes);
        Modelo m;
        auto* e = Crie<TEntidade>(m, 100, 100, "Cliente");
        m.SetFerramenta(ferramenta);
        Clique(m, e);
        QVERIFY(m.Erros().isEmpty());
        QCOMPARE(e->Atributos().size(), 1);
        auto* at = dynamic_cast<TAtributo*>(e->Atributos().first());
        QVERIFY(at);
        QCOMPARE(at->Nome(), QStringLiteral("Atributo1"));
        QCOMPARE(at->Dono(), e);
        QCOMPARE(at->Identificador(), identificador);
        QCOMPARE(at->Multivalorado(), multivalorado);
        QCOMPARE(at->Opcional(), opcional);
        QCOMPARE(at->CardStr(), cardinalidade);
        // Both sides are booleans, so the check works in both directions: a multivalued attribute
        // must show its cardinality at the end, and the others must not.
        QCOMPARE(at->TextoExibido().endsWith(cardinalidade), multivalorado);
        QCOMPARE(at->Composto(), partes > 0);
        QCOMPARE(at->Barra()->Atributos().size(), partes);
        for (TBase* parte : at->Barra()->Atributos())
            QCOMPARE(static_cast<TAtributo*>(parte)->Dono(), at->Barra());
        // Numbering runs over the attribute and its parts together. The attribute takes Atributo1,
        // so the two parts are Atributo2 and Atributo3, and index 1 is the second part.
        if (partes) QCOMPARE(at->Barra()->Atributos()[1]->Nome(), QStringLiteral("Atributo3"));
        // The entity laid its attributes out: the attribute stands 35 pixels right of it.
        QCOMPARE(at->Left(), e->Left() + e->Width() + 35);
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        QCOMPARE(m.OldFerramenta, ferramenta);
    }

    // The attribute tool also works on a relationship and on another attribute. A text note cannot
    // hold attributes, so there it is refused.
    void attributeToolOnOtherHolders() {
        Modelo m;
        auto* r = Crie<TRelacao>(m, 100, 100);
        auto* nota = Crie<TTexto>(m, 500, 500);
        m.SetFerramenta(TFerramenta::Atributo);
        Clique(m, r);
        QCOMPARE(r->Atributos().size(), 1);
        auto* at = static_cast<TAtributo*>(r->Atributos().first());
        // Relationships keep their attributes where NovoAtributo put them.
        QCOMPARE(at->Left(), r->Left() + r->Width() + 50);
        // On an attribute: a sub-attribute on its bar.
        m.SetFerramenta(TFerramenta::Atributo);
        Clique(m, at);
        QCOMPARE(at->Barra()->Atributos().size(), 1);
        // The relationship still has one attribute, so the new one went to the clicked attribute's
        // bar and not to the relationship that owns it.
        QCOMPARE(r->Atributos().size(), 1);
        m.SetFerramenta(TFerramenta::AtributoOpcional);
        Clique(m, nota);
        QCOMPARE(m.Erros(), QStringList({"Este objeto não pode possuir atributo"}));
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        // A refused click ends the tool just as a successful one does, and OldFerramenta still
        // records which tool it was.
        QCOMPARE(m.OldFerramenta, TFerramenta::AtributoOpcional);
    }

    // --------------------------------------------------------------- specializations and self-relationships

    void specializationTools() {
        // First the three tools succeed on three fresh entities. Then the same entities are
        // clicked again with tools that no longer fit, and a relationship is clicked last. The
        // tool is chosen anew before each click because every click ends it, refused or not.
        Modelo m;
        auto* a = Crie<TEntidade>(m, 100, 100, "Pessoa");
        auto* b = Crie<TEntidade>(m, 600, 100, "Conta");
        auto* c = Crie<TEntidade>(m, 1100, 100, "Item");
        auto* r = Crie<TRelacao>(m, 100, 600);
        m.SetFerramenta(TFerramenta::EspecializacaoExclusiva);
        Clique(m, a);
        QCOMPARE(a->Especializacoes().size(), 1);
        QVERIFY(a->Especializacoes().first()->Restrito());
        // The exclusive tool creates its sub-entities itself and names them after the base entity
        // with _A and _B added.
        QVERIFY(m.FindByName("Pessoa_A") && m.FindByName("Pessoa_B"));
        m.SetFerramenta(TFerramenta::EspecializacaoNaoExclusiva);
        Clique(m, b);
        QCOMPARE(b->Especializacoes().size(), 1);
        QCOMPARE(b->Especializacoes().first()->Ligacoes().size(), 2);
        m.SetFerramenta(TFerramenta::Especializacao);
        Clique(m, c);
        QCOMPARE(c->Especializacoes().size(), 1);
        QCOMPARE(c->Especializacoes().first()->EntidadeBase(), c);
        QVERIFY(m.Erros().isEmpty());

        // The refusal depends on what the entity already has. The plain specialization of c blocks
        // an exclusive one with the first message; the exclusive one of a blocks both other kinds
        // with the "obrigatória" message. The reports follow the order of the clicks: c, a, a, r.
        m.SetFerramenta(TFerramenta::EspecializacaoExclusiva);
        Clique(m, c);
        m.SetFerramenta(TFerramenta::Especializacao);
        Clique(m, a);
        m.SetFerramenta(TFerramenta::EspecializacaoNaoExclusiva);
        Clique(m, a);
        m.SetFerramenta(TFerramenta::Especializacao);
        Clique(m, r);
        QCOMPARE(
            m.Erros(),
            QStringList({"Entidade já especializada!\rNão foi possível criar uma nova especialização para a "
                         "entidade selecionada.",
                         "Entidade já especializada de forma obrigatória!\rNão foi possível criar uma nova "
                         "especialização para a entidade selecionada.",
                         "Entidade já especializada de forma obrigatória!\rNão foi possível criar uma nova "
                         "especialização para a entidade selecionada.",
                         "O objeto destino não é uma Entidade. Por favor, selecione uma entidade!"}));
        // The refused exclusive tool must leave the earlier specialization of c in place and add
        // nothing to it.
        QCOMPARE(c->Especializacoes().size(), 1);
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
    }

    // An entity can have one self-relationship. The second click on it is refused, and so is a
    // click on a relationship, so a single TAutoRelacao remains.
    void selfRelationshipTool() {
        Modelo m;
        auto* e = Crie<TEntidade>(m, 100, 100);
        auto* r = Crie<TRelacao>(m, 600, 100);
        m.SetFerramenta(TFerramenta::AutoRelacionamento);
        Clique(m, e);
        QVERIFY(e->AutoRelacao());
        QCOMPARE(e->AutoRelacao()->Nome(), QStringLiteral("Auto1"));
        m.SetFerramenta(TFerramenta::AutoRelacionamento);
        Clique(m, e);
        m.SetFerramenta(TFerramenta::AutoRelacionamento);
        Clique(m, r);
        QCOMPARE(m.Erros(),
                 QStringList({"Entidade seleciona já possui auto-relacionamento!",
                              "O objeto destino não é uma Entidade. Por favor, selecione uma entidade!"}));
        QCOMPARE(DoTipo<TAutoRelacao>(m).size(), 1);
    }

    // ---------------------------------------------------------------------------------------- link tool

    void linkToolOnTwoEntitiesCreatesARelationshipMidway() {
        // Two entities cannot be linked directly, so the tool puts a new relationship between them
        // and links both to it. The left position 501 is odd on purpose of the arithmetic: (100 +
        // 501) / 2 gives 300, and (100 + 300) / 2 gives 200.
        Modelo m;
        auto* a = Crie<TEntidade>(m, 100, 100);
        auto* b = Crie<TEntidade>(m, 501, 300);
        m.SetFerramenta(TFerramenta::Ligacao);
        Clique(m, a);
        Clique(m, b);
        const QList<TRelacao*> relacoes = DoTipo<TRelacao>(m);
        QCOMPARE(relacoes.size(), 1);
        TRelacao* r = relacoes.first();
        QCOMPARE(r->Nome(), QStringLiteral("Relacao1"));
        // Halfway between the two top-left corners, the halves truncated toward zero.
        QCOMPARE(m.Clicado(), QPoint(300, 200));
        QCOMPARE(r->BoundsRect().topLeft(), QPoint(300, 200));
        QCOMPARE(r->Ligacoes().size(), 2);
        // Outra() returns the far end of a link. Seen from each entity, that end must be the new
        // relationship and not the other entity.
        QCOMPARE(a->GetLigacao(r)->Outra(a), r);
        QCOMPARE(b->GetLigacao(r)->Outra(b), r);
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        // The tool recorded at the end is the relationship tool, although the link tool was the
        // one chosen.
        QCOMPARE(m.OldFerramenta, TFerramenta::Relacionamento);
        QVERIFY(m.Erros().isEmpty());
    }

    // Picking the same entity for both ends gives one report and leaves the model as it was: the
    // entity alone, without a link or a new relationship.
    void linkToolOnTheSameObjectTwice() {
        Modelo m;
        auto* a = Crie<TEntidade>(m, 100, 100);
        m.SetFerramenta(TFerramenta::Ligacao);
        Clique(m, a);
        Clique(m, a);
        QCOMPARE(m.Erros(), QStringList({"Não é possível ligar um objeto a ele próprio!"}));
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        QCOMPARE(m.Objetos(), QList<TBase*>({a}));
        QVERIFY(a->Ligacoes().isEmpty());
    }

    void linkToolPairs_data() {
        // The first two columns are names of objects that linkToolPairs() sets up, clicked in that
        // order. An empty message means that no report is expected.
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("segundo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<bool>("ligou");
        QTest::newRow("relationship, entity") << "R"
                                              << "E"
                                              << "" << true;
        QTest::newRow("entity, relationship") << "E"
                                              << "R"
                                              << "" << true;
        // A click in the diamond of an associative entity picks its inner relationship.
        QTest::newRow("inner relationship, entity") << "AS"
                                                    << "E"
                                                    << "" << true;
        QTest::newRow("already linked") << "R"
                                        << "L"
                                        << "Operação não realizável!" << false;
        QTest::newRow("specialization, new sub-entity") << "S"
                                                        << "E"
                                                        << "" << true;
        // B is the base of S, so making it a sub-entity of S as well would close a circle. The
        // order of the clicks matters for the text: with S first the message speaks of the cycle,
        // while the next row, with B first, gets the general one.
        QTest::newRow("specialization first, failing")
            << "S"
            << "B"
            << "Operação não realizável. Cicliquicidade não admissível!" << false;
        QTest::newRow("specialization second, failing") << "B"
                                                        << "S"
                                                        << "Operação não realizável!" << false;
        QTest::newRow("two relationships") << "R"
                                           << "R2"
                                           << "Você deve selecionar pelo menos uma entidade!" << false;
        QTest::newRow("entity and text") << "E"
                                         << "T"
                                         << "Seleções incorretas!" << false;
    }
    // Builds one model that serves all rows, clicks the named pair and compares the number of
    // links before and after. A refused pair must leave that number unchanged.
    void linkToolPairs() {
        QFETCH(QString, primeiro);
        QFETCH(QString, segundo);
        QFETCH(QString, mensagem);
        QFETCH(bool, ligou);
        Modelo m;
        Crie<TEntidade>(m, 100, 100, "E");
        auto* ligada = Crie<TEntidade>(m, 100, 400, "L");
        auto* base = Crie<TEntidade>(m, 600, 100, "B");
        Crie<TEntidadeAssoss>(m, 1100, 400, "AS");
        auto* r = Crie<TRelacao>(m, 600, 400, "R");
        Crie<TRelacao>(m, 1100, 100, "R2");
        Crie<TTexto>(m, 100, 700, "T");
        // This link is what the "already linked" row runs into. The next line gives B a
        // specialization and renames it S, so that the rows can find it by name.
        QVERIFY(r->Relacione(ligada));
        base->CriarEsp()->SetNome("S");
        m.ProcesseAvisos();
        TBase* a = m.FindByName(primeiro);
        TBase* b = m.FindByName(segundo);
        QVERIFY(a && b);
        // Taken after the set-up, because R with L and B with S already have links by now.
        const int antes = static_cast<int>(m.Ligacoes().size());
        m.SetFerramenta(TFerramenta::Ligacao);
        Clique(m, a);
        Clique(m, b);
        QCOMPARE(m.Erros(), mensagem.isEmpty() ? QStringList() : QStringList({mensagem}));
        QCOMPARE(static_cast<int>(m.Ligacoes().size()), antes + (ligou ? 1 : 0));
        // The click on AS picked its inner relationship, so the new link has to be looked for
        // there and not on the outer entity.
        if (auto* assoss = dynamic_cast<TEntidadeAssoss*>(a)) a = assoss->Relacao();
        if (ligou) QVERIFY(a->GetLigacao(b));
        // A sub-entity linked to a specialization must also record it as its origin; the link
        // alone is not enough.
        if (ligou && primeiro == "S") QCOMPARE(static_cast<TEntidade*>(b)->Origem(), m.FindByName("S"));
        // The two are R and R2. The inner relationship of AS is of another class and is not
        // counted.
        QCOMPARE(DoTipo<TRelacao>(m).size(), 2); // no relationship was created
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
    }

    // --------------------------------------------------------------------------------- logical tools

    void tableLinkToolOnAFieldUsesItsTable() {
        // A field may be picked in place of its table. The model keeps the field itself as the
        // first pick, but the finished link joins the two tables.
        Modelo m;
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        auto* a = Crie<TTabela>(m, 100, 100, "A");
        auto* b = Crie<TTabela>(m, 600, 300, "B");
        auto* campo = a->AddCampo(Crie<TCampo>(m, 0, 0, "id"));
        m.ProcesseAvisos();
        m.SetFerramenta(TFerramenta::LigacaoEntreTabelas);
        Clique(m, campo);
        QCOMPARE(m.UsrSelA(), campo);
        Clique(m, b);
        const QList<TLigaTabela*> ligas = DoTipo<TLigaTabela>(m);
        QCOMPARE(ligas.size(), 1);
        TLigaTabela* liga = ligas.first();
        // The link is named after both tables in the order they were picked, followed by a number.
        QCOMPARE(liga->Nome(), QStringLiteral("A_B1"));
        QCOMPARE(liga->Tabela(0), a);
        QCOMPARE(liga->Tabela(1), b);
        QCOMPARE(m.Conversao_LastLigaTab(), liga);
        // Halfway between the bottom-right corner of the first pick and the top-left corner of the
        // second. The first pick is the field, so its edges count here, not those of table A.
        const QPoint centro((campo->Left() + campo->Width() + b->Left()) / 2,
                            (campo->Top() + campo->Height() + b->Top()) / 2);
        QCOMPARE(m.Clicado(), centro);
        // The link is a square of 15 pixels with the centre point in its middle pixel, 7 on each
        // side. A centre of (350, 200) would give the rectangle from (343, 193).
        QCOMPARE(liga->BoundsRect(), QRect(centro.x() - 7, centro.y() - 7, 15, 15));
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        QVERIFY(m.Erros().isEmpty());
        // The model remembers the last table link. Deleting that link has to clear the memory, or
        // the model would be left with a pointer to a destroyed object.
        delete liga;
        QCOMPARE(m.Conversao_LastLigaTab(), nullptr);
    }

    // The picks are checked one by one. An entity is refused at the first click, which already
    // ends the tool; after a valid table, the second click can still be refused, either as the
    // same table or as something that is no table.
    void tableLinkToolRefusals() {
        Modelo m;
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        auto* a = Crie<TTabela>(m, 100, 100, "A");
        auto* campo = a->AddCampo(Crie<TCampo>(m, 0, 0, "id"));
        auto* e = Crie<TEntidade>(m, 600, 100);
        m.ProcesseAvisos();
        m.SetFerramenta(TFerramenta::LigacaoEntreTabelas);
        Clique(m, e);
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        m.SetFerramenta(TFerramenta::LigacaoEntreTabelas);
        // The table is clicked on its title because it has a field, and a click lower down could
        // pick that field. Picking the field is the separate case at the end.
        CliqueNoTitulo(m, a);
        CliqueNoTitulo(m, a);
        m.SetFerramenta(TFerramenta::LigacaoEntreTabelas);
        CliqueNoTitulo(m, a);
        Clique(m, e);
        // A field and its own table are one table: no link can join it to itself.
        m.SetFerramenta(TFerramenta::LigacaoEntreTabelas);
        Clique(m, campo);
        CliqueNoTitulo(m, a);
        QCOMPARE(m.Erros(), QStringList({"O objeto selecionado não é uma tabela!",
                                         "Não é possível ligar um objeto a ele próprio!",
                                         "O objeto selecionado não é uma tabela!",
                                         "Não é possível ligar um objeto a ele próprio!"}));
        QVERIFY(DoTipo<TLigaTabela>(m).isEmpty());
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
    }

    void fieldTools_data() {
        // The flags say how the new field should report itself. Plain, foreign key and primary key
        // fields share the name Campo1, while the separator is numbered under its own name.
        QTest::addColumn<TFerramenta>("ferramenta");
        QTest::addColumn<bool>("chave");
        QTest::addColumn<bool>("estrangeira");
        QTest::addColumn<bool>("separador");
        QTest::addColumn<QString>("nome");
        QTest::newRow("field") << TFerramenta::Campo << false << false << false << "Campo1";
        QTest::newRow("foreign key") << TFerramenta::CampoChaveEstrangeira << false << true << false
                                     << "Campo1";
        QTest::newRow("primary key") << TFerramenta::CampoChavePrimaria << true << false << false << "Campo1";
        QTest::newRow("separator") << TFerramenta::Separador << false << false << true << "Separador1";
    }
    // Applies the tool to the table first and then to the field just created. Both clicks add a
    // field to the same table.
    void fieldTools() {
        QFETCH(TFerramenta, ferramenta);
        QFETCH(bool, chave);
        QFETCH(bool, estrangeira);
        QFETCH(bool, separador);
        QFETCH(QString, nome);
        Modelo m;
        m.TransformTo(TTipoDeModelo::Logico);
        auto* t = Crie<TTabela>(m, 100, 100, "Cliente");
        m.SetFerramenta(ferramenta);
        Clique(m, t);
        QCOMPARE(t->Campos().size(), 1);
        TCampo* campo = t->Campos().first();
        QCOMPARE(campo->Nome(), nome);
        QCOMPARE(campo->IsKey(), chave);
        QCOMPARE(campo->IsFKey(), estrangeira);
        QCOMPARE(campo->ApenasSeparador(), separador);
        // The table stays selected and not the new field, in both rounds.
        QCOMPARE(m.Selecionado(), t);
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        // A click on a field adds to its table.
        m.SetFerramenta(ferramenta);
        // By now the table has a field, and the click on it must not put the new one inside that
        // field: the second field belongs to the table too.
        Clique(m, campo);
        QCOMPARE(t->Campos().size(), 2);
        QCOMPARE(t->Campos()[1]->Dono(), t);
        QCOMPARE(m.Selecionado(), t);
        QVERIFY(m.Erros().isEmpty());
    }

    // In a logical model an entity still cannot take fields. It gives the same message as a click
    // on the empty area, and no stray field is left in the model.
    void fieldToolOnAnEntity() {
        Modelo m;
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        auto* e = Crie<TEntidade>(m, 100, 100);
        m.SetFerramenta(TFerramenta::CampoChavePrimaria);
        Clique(m, e);
        QCOMPARE(m.Erros(), QStringList({"Clique na tabela que receberá o campo!"}));
        QVERIFY(DoTipo<TCampo>(m).isEmpty());
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
    }

    // ------------------------------------------------------------------------------------------ deletion

    void deleteToolOnObjects() {
        Modelo m;
        auto* e = Crie<TEntidade>(m, 100, 100);
        auto* r = Crie<TRelacao>(m, 400, 100);
        QVERIFY(r->Relacione(e));
        // The entity is selected first to show that deleting it also clears the selection, which
        // would otherwise point to a destroyed object.
        m.SetSelecionado(e);
        m.SetFerramenta(TFerramenta::Excluir);
        Clique(m, e);
        // The relationship is the one object left, so the count is 1.
        QCOMPARE(m.QtdBase(), 1); // the label went with the link
        QVERIFY(r->Ligacoes().isEmpty());
        QCOMPARE(m.Selecionado(), nullptr);
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        QVERIFY(m.Erros().isEmpty());
    }

    // A relationship's label stands for its own link. Deleting it cuts that link, while the
    // relationship, both entities and the other link stay.
    void deletingARelationshipLabelRemovesOnlyThatLink() {
        Modelo m;
        auto* a = Crie<TEntidade>(m, 100, 100);
        auto* b = Crie<TEntidade>(m, 100, 500);
        auto* r = Crie<TRelacao>(m, 600, 300);
        QVERIFY(r->Relacione(a));
        QVERIFY(r->Relacione(b));
        m.ProcesseAvisos();
        // The count in the saved text is checked before and after, 2 and then 1, since a link
        // could disappear from the screen and still be written to the file.
        QCOMPARE(LigacoesNoArquivo(m), 2);
        TCardinalidade* rotulo = a->GetLigacao(r)->Card();
        // The test clicks the middle of the label, and a hidden label could not receive that
        // click.
        QVERIFY(rotulo->Visible());
        m.SetFerramenta(TFerramenta::Excluir);
        Clique(m, rotulo);
        QVERIFY(a->Ligacoes().isEmpty());
        QCOMPARE(r->Ligacoes().size(), 1);
        QCOMPARE(b->GetLigacao(r)->Outra(b), r);
        // The link is gone at once, with its three lines and its label: nothing stays drawn, reachable or
        // saved.
        QCOMPARE(m.Ligacoes().size(), size_t(1));
        // A link is drawn with three lines, so the two links had six and the remaining one has
        // three.
        QCOMPARE(Contagem(m, "TLinha"), 3);
        QCOMPARE(DoTipo<TCardinalidade>(m).size(), 1);
        QCOMPARE(LigacoesNoArquivo(m), 1);
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        QVERIFY(m.Erros().isEmpty());
    }

    // What a specialization's label deletes depends on the end it stands at: a sub-entity's label
    // detaches that sub-entity, and the base entity's label removes the specialization.
    void deletingSpecializationLabels() {
        Modelo m;
        auto* base = Crie<TEntidade>(m, 300, 100, "Pessoa");
        QVERIFY(base->Especialise(0, false));
        auto* esp = base->Especializacoes().first();
        auto* sub = static_cast<TEntidade*>(m.FindByName("Pessoa_A"));
        QCOMPARE(sub->Origem(), esp);
        m.ProcesseAvisos();
        // A sub-entity's label: that sub-entity leaves the specialization.
        m.ProcesseBaseClick(sub->GetLigacao(esp)->Card(), TFerramenta::Excluir);
        QCOMPARE(sub->Origem(), nullptr);
        QVERIFY(sub->Ligacoes().isEmpty());
        // Three links existed, one for the base entity and one for each of two sub-entities.
        // Pessoa_A has left, so two remain.
        QCOMPARE(esp->Ligacoes().size(), 2);
        // The base entity's label: the whole specialization goes.
        m.ProcesseBaseClick(base->GetLigacao(esp)->Card(), TFerramenta::Excluir);
        QVERIFY(DoTipo<TEspecializacao>(m).isEmpty());
        QVERIFY(base->Especializacoes().isEmpty());
        QVERIFY(base->Ligacoes().isEmpty());
        QVERIFY(m.Ligacoes().empty());
        QCOMPARE(Contagem(m, "TLinha"), 0);
        QVERIFY(m.Erros().isEmpty());
    }

    // Goes through the remaining kinds of label and part, each with its own rule for what is
    // deleted. ProcesseBaseClick() is given the tool directly, so most steps do not need the
    // model's current tool to be set.
    void deletingOtherLabelsAndParts() {
        Modelo m;
        auto* e = Crie<TEntidade>(m, 100, 100);
        auto* at = e->NovoAtributo("nome");
        auto* assoss = Crie<TEntidadeAssoss>(m, 600, 100);
        auto* t1 = Crie<TTabela>(m, 100, 600);
        auto* t2 = Crie<TTabela>(m, 600, 600);
        auto* liga = Crie<TLigaTabela>(m, 400, 600);
        QVERIFY(liga->Relacione(t1) && liga->Relacione(t2));
        QVERIFY(e->AutoRelacionar("Auto"));
        m.ProcesseAvisos();
        // An attribute's or a table link's label takes its owner.
        m.ProcesseBaseClick(at->Ligacoes().first()->Card(), TFerramenta::Excluir);
        QVERIFY(e->Atributos().isEmpty());
        m.ProcesseBaseClick(liga->Ligacoes().first()->Card(), TFerramenta::Excluir);
        QVERIFY(DoTipo<TLigaTabela>(m).isEmpty());
        QVERIFY(t1->Ligacoes().isEmpty() && t2->Ligacoes().isEmpty());
        // The inner relationship goes only with its associative entity.
        m.ProcesseBaseClick(assoss->Relacao(), TFerramenta::Excluir);
        QVERIFY(DoTipo<TEntidadeAssoss>(m).isEmpty());
        QVERIFY(DoTipo<TChildRelacao>(m).isEmpty());
        // A label without a link (a damaged file) belongs to nothing and simply goes.
        auto* solto = new TCardinalidade(&m);
        // Counted after the loose label was created, so the expected number is one less, with
        // nothing else removed along with it.
        const int antes = static_cast<int>(m.Objetos().size());
        m.ProcesseBaseClick(solto, TFerramenta::Excluir);
        QCOMPARE(static_cast<int>(m.Objetos().size()), antes - 1);
        // A self-relationship's label cannot go on its own; the delete tool stays.
        m.SetFerramenta(TFerramenta::Excluir);
        // This step uses the model's current tool through TrateClique(), because it also checks
        // that the refusal leaves the delete tool chosen. The refused label keeps both links of
        // the self-relationship in place.
        m.TrateClique(e->AutoRelacao()->Ligacoes().first()->Card());
        QCOMPARE(m.Erros(), QStringList({"Objeto não pode ser excluído separadamente!"}));
        QCOMPARE(m.Ferramenta(), TFerramenta::Excluir);
        QCOMPARE(e->AutoRelacao()->Ligacoes().size(), 2);
    }

    // Deletes a selection in which some members disappear together with others, then one in which
    // a member cannot be deleted. With nothing selected it does nothing and returns false.
    void deleteSelection() {
        Modelo m;
        QVERIFY(!m.DeleteSelection());
        auto* a = Crie<TEntidade>(m, 100, 100);
        auto* at = a->NovoAtributo("nome");
        auto* b = Crie<TEntidade>(m, 400, 100);
        auto* assoss = Crie<TEntidadeAssoss>(m, 100, 400);
        auto* c = Crie<TEntidade>(m, 700, 100);
        // Selecting a makes it the primary object; the other three are then added to it, so the
        // total of 4 includes the primary.
        m.SetSelecionado(a);
        // The attribute dies with its owner before its turn comes.
        for (TBase* x :
             {static_cast<TBase*>(at), static_cast<TBase*>(b), static_cast<TBase*>(assoss->Relacao())})
            m.AlterneSelecao(x);
        QCOMPARE(m.TotalSelecionado(), 4);
        QVERIFY(m.DeleteSelection());
        QCOMPARE(m.TotalSelecionado(), 0);
        // Only c was neither selected nor tied to a selected object. The associative entity went
        // too, although only its inner relationship was selected.
        QCOMPARE(m.Objetos(), QList<TBase*>({c}));
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        QVERIFY(m.Erros().isEmpty());

        // A deletion that fails stops the rest with a warning.
        auto* d = Crie<TEntidade>(m, 100, 700);
        QVERIFY(c->AutoRelacionar("Auto"));
        m.ProcesseAvisos();
        // The label of a self-relationship cannot be deleted by itself, so with it as the primary
        // object the deletion fails. The entity d is selected as well, to show that it survives.
        m.SetSelecionado(c->AutoRelacao()->Ligacoes().first()->Card());
        m.AlterneSelecao(d);
        // A failed deletion puts the model back from a snapshot: the objects are new ones with the old
        // identities.
        const int idD = d->OID();
        // From here on c and d must not be used, because the model has replaced its objects. That
        // is why the identifier of d was read beforehand and d is looked up again by it.
        QVERIFY(!m.DeleteSelection());
        // Two reports in this order: the refusal of the label itself, then the notice that the
        // whole deletion was given up, which carries code 1.
        QCOMPARE(m.Erros(), QStringList({"Objeto não pode ser excluído separadamente!",
                                         "Não foi possível concluir a exclusão!"}));
        QCOMPARE(m.Relatos.last().Tipo, 1);
        const TBase* dDeVolta = m.FindByID(idD);
        QVERIFY(dDeVolta);
        QCOMPARE(dDeVolta->ClassName(), QStringLiteral("TEntidade"));
        QCOMPARE(QPoint(dDeVolta->Left(), dDeVolta->Top()), QPoint(100, 700));
    }

    // The key is used up, and returns 0, only when there was a selection to delete. The first
    // press removes a and leaves the other entity unselected, so the second press finds nothing.
    void deleteKeyDeletesTheSelection() {
        Modelo m;
        auto* a = Crie<TEntidade>(m, 100, 100);
        Crie<TEntidade>(m, 400, 100);
        m.SetSelecionado(a);
        QCOMPARE(Tecle(m, qx::VK_DELETE), 0);
        QCOMPARE(m.QtdBase(), 1);
        QCOMPARE(Tecle(m, qx::VK_DELETE), qx::VK_DELETE); // nothing selected: the key is not used
    }

    // ------------------------------------------------------------------------------------------ keyboard

    void arrowKeys_data() {
        // The entity starts at (50, 100) with 100 by 66, and a press moves it by 2. Shift with
        // left or right and Ctrl with up or down also change the size so that the far edge stays
        // put: shift left gives 48 and 102, still ending at 150; ctrl down gives 102 and 64, still
        // ending at 166.
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addColumn<QRect>("depois");
        const int shift = Qt::ShiftModifier;
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("left") << qx::VK_LEFT << 0 << QRect(48, 100, 100, 66);
        QTest::newRow("shift left") << qx::VK_LEFT << shift << QRect(48, 100, 102, 66);
        QTest::newRow("up") << qx::VK_UP << 0 << QRect(50, 98, 100, 66);
        QTest::newRow("ctrl up") << qx::VK_UP << ctrl << QRect(50, 98, 100, 68);
        QTest::newRow("right") << qx::VK_RIGHT << 0 << QRect(52, 100, 100, 66);
        QTest::newRow("shift right") << qx::VK_RIGHT << shift << QRect(52, 100, 98, 66);
        QTest::newRow("down") << qx::VK_DOWN << 0 << QRect(50, 102, 100, 66);
        QTest::newRow("ctrl down") << qx::VK_DOWN << ctrl << QRect(50, 102, 100, 64);
    }
    void arrowKeys() {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        QFETCH(QRect, depois);
        Modelo m;
        auto* e = Crie<TEntidade>(m, 50, 100);
        // New entities are 102 wide; 100 makes the expected rectangles in the rows easier to
        // follow.
        e->SetWidth(100);
        m.SetSelecionado(e);
        QCOMPARE(Tecle(m, tecla, Qt::KeyboardModifiers(modificadores)), 0);
        QCOMPARE(e->BoundsRect(), depois);
        QVERIFY(e->Selecionado());
        // Handle 3 sits at the right edge, 9 pixels in. After a plain left move that is 48 + 100 -
        // 9 = 139.
        QCOMPARE(e->Ponto(3)->Left(), depois.left() + depois.width() - 9); // the handles followed
    }

    // With one object selected, a press that would take a side below 10 is ignored as a whole,
    // movement included. Shrinking the width from 11 would give 9, so nothing changes; shrinking
    // the height from 12 gives exactly 10 and is allowed once.
    void keyboardNeverMakesAnObjectSmallerThanTen() {
        Modelo m;
        auto* e = Crie<TEntidade>(m, 50, 100);
        e->SetBounds(50, 100, 11, 12);
        m.SetSelecionado(e);
        QCOMPARE(Tecle(m, qx::VK_RIGHT, Qt::ShiftModifier), 0);
        QCOMPARE(e->BoundsRect(), QRect(50, 100, 11, 12));
        QCOMPARE(Tecle(m, qx::VK_DOWN, Qt::ControlModifier), 0);
        QCOMPARE(e->BoundsRect(), QRect(50, 102, 11, 10));
        QCOMPARE(Tecle(m, qx::VK_DOWN, Qt::ControlModifier), 0);
        QCOMPARE(e->BoundsRect(), QRect(50, 102, 11, 10));
        // Growing is always allowed.
        QCOMPARE(Tecle(m, qx::VK_LEFT, Qt::ShiftModifier), 0);
        QCOMPARE(e->BoundsRect(), QRect(48, 102, 13, 10));
    }

    // With several objects selected the limits work object by object: one that reaches a limit
    // stops there, and the others still make their full step.
    void keyboardMovesTheWholeSelection() {
        Modelo m;
        auto* a = Crie<TEntidade>(m, 50, 50);
        // At 1 a step of 2 would go to -1, so this entity shows the clamp at 0. The next step then
        // takes it from 0 to 2, so its distance to the other objects has changed by one.
        auto* b = Crie<TEntidade>(m, 1, 300);
        auto* c = Crie<TEntidade>(m, 400, 300);
        // At 11 a side can shrink by 1 only. Unlike a single object, which ignores such a press,
        // this one moves by the full 2 and its side stops at 10.
        c->SetBounds(400, 300, 11, 11);
        m.ProcesseAvisos(); // the moves of the set-up are not the selection's
        m.SetSelecionado(a);
        m.AlterneSelecao(b);
        m.AlterneSelecao(c);
        QCOMPARE(Tecle(m, qx::VK_LEFT), 0);
        QCOMPARE(a->BoundsRect(), QRect(48, 50, 102, 66));
        QCOMPARE(b->BoundsRect(), QRect(0, 300, 102, 66)); // clamped at 0
        QCOMPARE(c->BoundsRect(), QRect(398, 300, 11, 11));
        QCOMPARE(Tecle(m, qx::VK_RIGHT, Qt::ShiftModifier), 0);
        QCOMPARE(a->BoundsRect(), QRect(50, 50, 100, 66));
        QCOMPARE(b->BoundsRect(), QRect(2, 300, 100, 66));
        QCOMPARE(c->BoundsRect(), QRect(400, 300, 10, 11)); // never below 10
        // In a multi-selection Shift also shrinks the height: the down key takes c from 300 to 302
        // and from 11 to 10 in height.
        QCOMPARE(Tecle(m, qx::VK_DOWN, Qt::ShiftModifier), 0);
        QCOMPARE(c->BoundsRect(), QRect(400, 302, 10, 10));
        // Every member shows its handles where it went.
        for (TBase* x : QList<TBase*>{a, b, c}) {
            QVERIFY(x->Selecionado());
            QVERIFY(x->Ponto(1)->Visible());
            QCOMPARE(x->Ponto(1)->BoundsRect().topLeft(), x->BoundsRect().topLeft());
        }
        QCOMPARE(m.Selecionado(), a);
        QCOMPARE(m.MultSelecao(), QList<TBase*>({b, c}));
    }

    // Tab follows the identifiers, which are handed out in order of creation, and not the
    // positions on the drawing. The numbers beside the objects below are those identifiers.
    void tabWalksTheObjectsByIdentifier() {
        Modelo m;
        auto* a = Crie<TEntidade>(m, 10, 10);             // 1
        auto* b = Crie<TEntidade>(m, 200, 10);            // 2
        auto* oculto = Crie<TEntidade>(m, 400, 10);       // 3
        auto* assoss = Crie<TEntidadeAssoss>(m, 600, 10); // 4, its inner relationship 5
        auto* at = b->NovoAtributo("x");                  // 6, its bar 7
        oculto->Hide();
        QCOMPARE(assoss->Relacao()->OID(), 5);
        m.SetSelecionado(a);
        // From 1 the walk goes to 2, skips the hidden 3, stops at 4, skips the inner relationship
        // 5, stops at 6, skips the bar 7 and wraps round to 1.
        const QList<TBase*> ordem = {b, assoss, at, a};
        for (TBase* proximo : ordem) {
            QCOMPARE(Tecle(m, qx::VK_TAB), 0);
            QCOMPARE(m.Selecionado(), proximo);
        }
        for (TBase* anterior : QList<TBase*>{at, assoss, b, a}) {
            QCOMPARE(Tecle(m, qx::VK_TAB, Qt::ShiftModifier), 0);
            QCOMPARE(m.Selecionado(), anterior);
        }
        // With nothing selected Tab starts at the first object, Shift+Tab at the last; the other keys do
        // nothing.
        m.SetSelecionado(nullptr);
        // An arrow key without a selection comes back unused, and it must not select anything
        // either.
        QCOMPARE(Tecle(m, qx::VK_RIGHT), qx::VK_RIGHT);
        QCOMPARE(m.Selecionado(), nullptr);
        QCOMPARE(Tecle(m, qx::VK_TAB), 0);
        QCOMPARE(m.Selecionado(), a);
        m.SetSelecionado(nullptr);
        QCOMPARE(Tecle(m, qx::VK_TAB, Qt::ShiftModifier), 0);
        QCOMPARE(m.Selecionado(), at);
        m.SetSelecionado(a);
        // With a multi-selection Tab does nothing.
        m.AlterneSelecao(b);
        // The key comes back unused, and the primary object of the selection stays the same.
        QCOMPARE(Tecle(m, qx::VK_TAB), qx::VK_TAB);
        QCOMPARE(m.Selecionado(), a);
    }

    // When the other entity is hidden, the search comes back to where it began. It has to end
    // there instead of going round for ever.
    void tabWithNoOtherObjectSelectsTheSameAgain() {
        Modelo m;
        auto* a = Crie<TEntidade>(m, 10, 10);
        Crie<TEntidade>(m, 300, 10)->Hide();
        QList<TBase*> avisados;
        m.OnSelect = [&](TBase* b) { avisados.append(b); };
        m.SetSelecionado(a);
        // The notice of the first selection may still be pending. It is handled and cleared here,
        // so that the list below holds only what the Tab press caused.
        m.ProcesseAvisos();
        avisados.clear();
        QCOMPARE(Tecle(m, qx::VK_TAB), 0);
        QCOMPARE(m.Selecionado(), a);
        // Tab reports the selection again even though the same object stays selected.
        QCOMPARE(avisados, QList<TBase*>({a}));
        // Even when the primary itself is not eligible the search ends after one turn.
        a->Hide();
        QCOMPARE(Tecle(m, qx::VK_TAB, Qt::ShiftModifier), 0);
        QCOMPARE(m.Selecionado(), a);
    }

    // -------------------------------------------------------------------------------------- rubber band

    void rubberBandPicksWholeObjectsOnly_data() {
        // The same band drawn from opposite corners. Both directions have to pick the same
        // objects.
        QTest::addColumn<QPoint>("de");
        QTest::addColumn<QPoint>("para");
        QTest::newRow("down and right") << QPoint(5, 5) << QPoint(1500, 900);
        QTest::newRow("up and left") << QPoint(1500, 900) << QPoint(5, 5);
    }
    // The band picks independent objects, including attributes and the parts of a composite one.
    // Inner parts inside the same area are left out: the attribute's bar, the inner relationship
    // and the table's field, as well as the hidden entity.
    void rubberBandPicksWholeObjectsOnly() {
        QFETCH(QPoint, de);
        QFETCH(QPoint, para);
        Modelo m;
        auto* e = Crie<TEntidade>(m, 50, 50);
        auto* at = e->NovoAtributo("composto");
        auto* sub = at->Barra()->NovoAtributo("parte");
        auto* assoss = Crie<TEntidadeAssoss>(m, 400, 50);
        auto* t = Crie<TTabela>(m, 50, 400);
        t->AddCampo(Crie<TCampo>(m, 0, 0, "id"));
        auto* oculto = Crie<TEntidade>(m, 600, 400);
        oculto->Hide();
        Crie<TEntidade>(m, 2000, 1500); // outside the band
        m.ProcesseAvisos();
        qxtest::Arraste(m, de, para);
        QList<TBase*> escolhidos = m.MultSelecao();
        // MultSelecao() leaves the primary object out, so it is put in front to compare the whole
        // selection.
        escolhidos.prepend(m.Selecionado());
        // The order counts too. It is the order of creation, with the entity as the primary
        // object, whichever corner the drag started from.
        const QList<TBase*> esperados = {e, at, sub, assoss, t};
        QCOMPARE(escolhidos, esperados);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the code
// generated by moc has to be included after it, where the full class is visible.
QX_TEST_MAIN(TestFerramentas)
#include "test_ferramentas.moc"
