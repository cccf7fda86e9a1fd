// Conversion of relationships: the binary matrix of cardinality pairs with and without attributes, the
// texts of their questions, n-ary relationships, self-relationships both ways, associative entities, and
// the limits and malformed relationships.

#include "diagram/att.h"
#include "tests/support/conversao.h"
#include "tests/support/qxtest.h"

using namespace qxtest;

// Checks how relationships of a conceptual model become tables. A test builds entities and
// relationships in c.Fonte, runs c.Converta, with a script of answers where questions are
// expected, and compares a text dump of c.Logico with the expected lines, along with the questions
// shown, the errors or the log. The data functions feed rows to the test of the same name, and
// each row gets a new TConversaoDeTeste, so nothing carries over. The order of participants and of
// relationships shows in the expected dumps, so it is part of what is tested. The metatype
// declared here lets a list of script steps travel as a test column.
Q_DECLARE_METATYPE(QList<qxtest::TPassoRoteiro>)

namespace {

// Lines starting with "@" hold only when the relationship has attributes; a line "@" alone stands for the
// field of its attribute.
QStringList ComAtributos(const QStringList& linhas, bool comAtributos, const QString& campo) {
    // Input order is kept; marked lines are dropped or unwrapped in place. With campo "  data:
    // DATE", the list {"faz", "@", "@x"} gives {"faz", "  data: DATE", "x"} when comAtributos is
    // true and {"faz"} when it is false.
    QStringList resultado;
    for (const QString& linha : linhas) {
        // The exact match has to come before the prefix test: a bare "@" also starts with "@", and
        // the branch below would turn it into an empty line through mid(1).
        if (linha == QLatin1String("@")) {
            if (comAtributos) resultado.append(campo);
        } else if (linha.startsWith(QLatin1Char('@'))) {
            if (comAtributos) resultado.append(linha.mid(1));
        } else {
            resultado.append(linha);
        }
    }
    return resultado;
}

// Builds the expected situation text of a question, cardinalities first and then the names in the
// same order. The four-argument form of arg fills all places in one pass, so a "%" sequence inside
// a name would not be filled again. Lines are split by "\r", not by a newline.
QString Situacao(const QString& a, const QString& b, const QString& nomeA, const QString& nomeB) {
    return QStringLiteral("Relacionamento %1<-->%2 encontrado!\rEntre: \"%3\" e \"%4\".\r"
                          "Observação: [Não há observações]")
        .arg(a, b, nomeA, nomeB);
}

const QString Cliente = QStringLiteral("Cliente");
const QString Pedido = QStringLiteral("Pedido");
// The two leading spaces belong to the dump format, where fields are indented and table names and
// links are not. Dumps are compared as whole texts, so a constant without them would fail each row
// that uses it.
const QString IdCliente = QStringLiteral("  id: INTEGER [PK]");
const QString NumeroPedido = QStringLiteral("  numero: INTEGER [PK]");

// One pair of codes with the answers to give and the results to expect. Perguntas and Despejo are
// templates with "@" marks that ComAtributos expands, while Roteiro is written for the variant
// with attributes and cut down for the other one. A pair may appear in several cases, one for each
// answer worth testing.
struct TCasoBinario {
    const char* Nome;
    // The codes 1, 2, 3 and 4 appear in the dumps as (1,1), (0,1), (1,n) and (0,n).
    int Ca; // code at Cliente
    int Cb; // code at Pedido
    // A step holds the kind of question, the name it is about and the index, from zero, of the
    // option to choose.
    QList<TPassoRoteiro> Roteiro;
    // A question reads as kind, quoted name and a letter. The letter is the suggested option and
    // does not follow the answer: both 1-2 cases expect "B", although one answers 1 and the other
    // 0.
    QStringList Perguntas;
    QStringList Despejo;
};

} // namespace

class TestConversaoRelacoes : public QObject {
    Q_OBJECT

private slots:
    // The relationship "faz" joins Cliente (id) and Pedido (numero), in that order, with each pair of codes.
    void binaryMatrix_data() {
        // The column names and their types must match the QFETCH lines of binaryMatrix, and the
        // values streamed for a row must follow this order.
        QTest::addColumn<int>("ca");
        QTest::addColumn<int>("cb");
        QTest::addColumn<bool>("comAtributos");
        QTest::addColumn<QList<TPassoRoteiro>>("roteiro");
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<QString>("despejo");

        // A foreign key says the relationship: never null when every row has a partner, unique for one to
        // one.
        const QString chaveEmPedido = QStringLiteral("  id: INTEGER [FK Cliente.id]");
        // The key goes to the side with many, and NN depends on the code at the opposite end. With
        // 1-3 each Pedido has exactly one Cliente, so its id is NN; with 2-3 it may have none, so
        // the key stays nullable.
        const QString obrigatoriaEmPedido = QStringLiteral("  id: INTEGER [FK Cliente.id, NN]");
        const QString chaveEmCliente = QStringLiteral("  numero: INTEGER [FK Pedido.numero]");
        const QString obrigatoriaEmCliente = QStringLiteral("  numero: INTEGER [FK Pedido.numero, NN]");
        // In a table made for the relationship the copied keys also form its primary key, hence PK
        // beside FK and no NN mark.
        const QString clienteNaTabela = QStringLiteral("  id: INTEGER [PK, FK Cliente.id]");
        const QString pedidoNaTabela = QStringLiteral("  numero: INTEGER [PK, FK Pedido.numero]");
        // The leading "@" makes this question expected just in the rows with attributes. The
        // suggested letter is appended by the cases that use it, so the trailing space has to
        // stay.
        const QString atributos = QStringLiteral("@atributos-do-relacionamento \"faz\" ");
        // Merged one to one: keyed by the entity whose instances may lack a partner, the other's key unique.
        const QList<TCasoBinario> casos = {
            {"1-1 merges", 1, 1, {}, {}, {"Cliente+Pedido", IdCliente, "  numero: INTEGER [UQ, NN]", "@"}},
            {"1-2 merges",
             1,
             2,
             {{"fundir", "faz", 1}},
             {"fundir \"faz\" B"},
             {"Pedido+Cliente", "  numero: INTEGER [UQ]", IdCliente, "@"}},
            {"1-2 adds keys",
             1,
             2,
             {{"fundir", "faz", 0}, {"atributos-do-relacionamento", "faz", 1}},
             {"fundir \"faz\" B", atributos + "B"},
             {Cliente, IdCliente, Pedido, NumeroPedido, "  id: INTEGER [FK Cliente.id, UQ, NN]", "@",
              "Cliente_Pedido1: Cliente (1,1) -- Pedido (0,1)"}},
            {"1-3",
             1,
             3,
             {},
             {},
             {Cliente, IdCliente, Pedido, NumeroPedido, obrigatoriaEmPedido, "@",
              "Cliente_Pedido1: Cliente (1,1) -- Pedido (1,n)"}},
            {"1-4",
             1,
             4,
             {},
             {},
             {Cliente, IdCliente, Pedido, NumeroPedido, obrigatoriaEmPedido, "@",
              "Cliente_Pedido1: Cliente (1,1) -- Pedido (0,n)"}},
            {"2-1 merges",
             2,
             1,
             {{"fundir", "faz", 1}},
             {"fundir \"faz\" B"},
             {"Cliente+Pedido", "  id: INTEGER [UQ]", "  numero: INTEGER [PK]", "@"}},
            {"2-2 keys of the first option",
             2,
             2,
             {{"chaves", "faz", 0}, {"atributos-do-relacionamento", "faz", 0}},
             {"chaves \"faz\" A", atributos + "A"},
             {Cliente, IdCliente, Pedido, NumeroPedido, "  id: INTEGER [FK Cliente.id, UQ]", "@",
              "Pedido_Cliente1: Pedido (0,1) -- Cliente (0,1)"}},
            {"2-2 keys of the second option",
             2,
             2,
             {{"chaves", "faz", 1}, {"atributos-do-relacionamento", "faz", 1}},
             {"chaves \"faz\" A", atributos + "B"},
             {Cliente, IdCliente, "  numero: INTEGER [FK Pedido.numero, UQ]", "@", Pedido, NumeroPedido,
              "Pedido_Cliente1: Pedido (0,1) -- Cliente (0,1)"}},
            // A table for one to one: A's key, B's unique; for one to many: the key of the side with many.
            {"2-2 table",
             2,
             2,
             {{"chaves", "faz", 2}},
             {"chaves \"faz\" A"},
             {Cliente, IdCliente, Pedido, NumeroPedido, "faz", "@", pedidoNaTabela,
              "  id: INTEGER [FK Cliente.id, UQ, NN]", "Pedido_faz1: Pedido (1,1) -- faz (0,1)",
              "Cliente_faz1: Cliente (1,1) -- faz (0,1)"}},
            {"2-3",
             2,
             3,
             {{"chaves", "faz", 0}},
             {"chaves \"faz\" A"},
             {Cliente, IdCliente, Pedido, NumeroPedido, chaveEmPedido, "@",
              "Cliente_Pedido1: Cliente (0,1) -- Pedido (1,n)"}},
            {"2-3 table",
             2,
             3,
             {{"chaves", "faz", 1}},
             {"chaves \"faz\" A"},
             {Cliente, IdCliente, Pedido, NumeroPedido, "faz", "@", "  id: INTEGER [FK Cliente.id, NN]",
              pedidoNaTabela, "Cliente_faz1: Cliente (1,1) -- faz (0,1)",
              "Pedido_faz1: Pedido (1,1) -- faz (1,n)"}},
            {"2-4",
             2,
             4,
             {{"chaves", "faz", 0}},
             {"chaves \"faz\" A"},
             {Cliente, IdCliente, Pedido, NumeroPedido, chaveEmPedido, "@",
              "Cliente_Pedido1: Cliente (0,1) -- Pedido (0,n)"}},
            {"3-1",
             3,
             1,
             {},
             {},
             {Cliente, IdCliente, obrigatoriaEmCliente, "@", Pedido, NumeroPedido,
              "Pedido_Cliente1: Pedido (1,1) -- Cliente (1,n)"}},
            {"3-2",
             3,
             2,
             {{"chaves", "faz", 0}},
             {"chaves \"faz\" A"},
             {Cliente, IdCliente, chaveEmCliente, "@", Pedido, NumeroPedido,
              "Pedido_Cliente1: Pedido (0,1) -- Cliente (1,n)"}},
            {"3-3",
             3,
             3,
             {},
             {},
             {Cliente, IdCliente, Pedido, NumeroPedido, "faz", "@", pedidoNaTabela, clienteNaTabela,
              "Pedido_faz1: Pedido (1,1) -- faz (1,n)", "Cliente_faz1: Cliente (1,1) -- faz (1,n)"}},
            {"3-4",
             3,
             4,
             {},
             {},
             {Cliente, IdCliente, Pedido, NumeroPedido, "faz", "@", clienteNaTabela, pedidoNaTabela,
              "Cliente_faz1: Cliente (1,1) -- faz (1,n)", "Pedido_faz1: Pedido (1,1) -- faz (0,n)"}},
            {"4-1",
             4,
             1,
             {},
             {},
             {Cliente, IdCliente, obrigatoriaEmCliente, "@", Pedido, NumeroPedido,
              "Pedido_Cliente1: Pedido (1,1) -- Cliente (0,n)"}},
            {"4-2",
             4,
             2,
             {{"chaves", "faz", 0}},
             {"chaves \"faz\" A"},
             {Cliente, IdCliente, chaveEmCliente, "@", Pedido, NumeroPedido,
              "Pedido_Cliente1: Pedido (0,1) -- Cliente (0,n)"}},
            {"4-3",
             4,
             3,
             {},
             {},
             {Cliente, IdCliente, Pedido, NumeroPedido, "faz", "@", pedidoNaTabela, clienteNaTabela,
              "Pedido_faz1: Pedido (1,1) -- faz (1,n)", "Cliente_faz1: Cliente (1,1) -- faz (0,n)"}},
            {"4-4",
             4,
             4,
             {},
             {},
             {Cliente, IdCliente, Pedido, NumeroPedido, "faz", "@", pedidoNaTabela, clienteNaTabela,
              "Pedido_faz1: Pedido (1,1) -- faz (0,n)", "Cliente_faz1: Cliente (1,1) -- faz (0,n)"}},
        };
        // Each case becomes two rows, without and with an attribute on the relationship, so the 20
        // cases give 40 rows.
        for (const TCasoBinario& caso : casos) {
            for (bool comAtributos : {false, true}) {
                // The script is copied rather than edited, because the case is const and serves
                // both variants.
                QList<TPassoRoteiro> roteiro;
                for (const TPassoRoteiro& passo : caso.Roteiro) {
                    // A relationship without attributes has nothing to place, so the step for that
                    // question is left out. "1-2 adds keys" thus answers two questions with
                    // attributes and one without, in line with the question that ComAtributos
                    // drops from Perguntas.
                    if (comAtributos || passo.Tipo != QLatin1String("atributos-do-relacionamento"))
                        roteiro.append(passo);
                }
                // The suffix gives the two rows of a case different names, so either can be run
                // alone. Perguntas holds no bare "@", which is why an empty field is passed for
                // it, while the dump gets the line of the "data" attribute, written just as
                // binaryMatrix creates it.
                QTest::addRow("%s%s", caso.Nome, comAtributos ? " with attributes" : "")
                    << caso.Ca << caso.Cb << comAtributos << roteiro
                    << ComAtributos(caso.Perguntas, comAtributos, QString())
                    << Linhas(ComAtributos(caso.Despejo, comAtributos, QStringLiteral("  data: DATE")));
            }
        }
    }
    void binaryMatrix() {
        QFETCH(int, ca);
        QFETCH(int, cb);
        QFETCH(bool, comAtributos);
        QFETCH(QList<TPassoRoteiro>, roteiro);
        QFETCH(QStringList, perguntas);
        QFETCH(QString, despejo);
        TConversaoDeTeste c;
        // Cliente is created first and joined first. The expected dumps list the tables in this
        // order, and the question texts depend on which participant is second, so swapping the two
        // would change many rows.
        TEntidade* cliente = EntidadeComChave(c.Fonte, Cliente, QStringLiteral("id"), 100, 100);
        TEntidade* pedido = EntidadeComChave(c.Fonte, Pedido, QStringLiteral("numero"), 600, 100);
        TRelacao* faz = Relacao(c.Fonte, QStringLiteral("faz"), {{cliente, ca}, {pedido, cb}});
        // The name and the type must give the "  data: DATE" line that the data function puts in
        // place of "@".
        if (comAtributos) Atributo(faz, QStringLiteral("data"), false, QStringLiteral("DATE"));
        // A failed comparison leaves the test at once, so the checks run from cause to effect: the
        // way the conversion ended, the script's failures, the questions asked and last the dump.
        QCOMPARE(c.Converta(roteiro), TFimConversao::Concluida);
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        QCOMPARE(Perguntas(c.Roteiro), perguntas);
        QCOMPARE(Despejo(c.Logico), despejo);
        // Every question of a relationship shows the same situation, A being the side with the lower code
        // (the second participant on equal codes).
        const bool clienteEhA = ca < cb;
        // With codes 3 and 2, clienteEhA is false, so code 2 and Pedido are expected first, then
        // code 3 and Cliente. With 2 and 2 it is false as well, which puts Pedido first. Rows
        // without questions have no texts and skip the loop; as_const keeps the loop from
        // detaching the list.
        for (const QString& texto : std::as_const(c.Roteiro.TextosA))
            QCOMPARE(texto, Situacao(qx::TextoCardinalidade(qx::CardinalidadeDoNumero(std::min(ca, cb))),
                                     qx::TextoCardinalidade(qx::CardinalidadeDoNumero(std::max(ca, cb))),
                                     clienteEhA ? Cliente : Pedido, clienteEhA ? Pedido : Cliente));
        // Both the question about keys or merging and the one about attributes are expected under
        // the same topic number.
        for (int topico : std::as_const(c.Roteiro.Topicos))
            QCOMPARE(topico, 2);
        QVERIFY(c.Erros.isEmpty());
    }

    void optionsOfTheBinaryQuestions() {
        // Runs one conversion for a pair of codes and returns the options of each question shown,
        // in the order asked. The models live inside the call, so just the texts get out. The
        // attribute on "faz" is what makes the second question of the 2-2 case appear.
        const auto opcoes = [](int ca, int cb, const QList<TPassoRoteiro>& roteiro) {
            TConversaoDeTeste c;
            TEntidade* cliente = EntidadeComChave(c.Fonte, Cliente, QStringLiteral("id"), 100, 100);
            TEntidade* pedido = EntidadeComChave(c.Fonte, Pedido, QStringLiteral("numero"), 600, 100);
            Atributo(Relacao(c.Fonte, QStringLiteral("faz"), {{cliente, ca}, {pedido, cb}}),
                     QStringLiteral("data"));
            c.Converta(roteiro);
            // The last option of each question is cut off and not compared, so the lists below
            // hold just the options that decide where keys, tables and attributes go.
            QList<QStringList> lista;
            for (const TQuestao& q : c.Roteiro.Mostradas)
                lista.append(q.Opcoes.mid(0, q.Opcoes.size() - 1));
            return lista;
        };
        // The position of a text is the index a script uses: 1 picks "Fundir" here, as in the "1-2
        // merges" row of the matrix, and 0 picks the keys. Reordering the options would change the
        // meaning of each script that answers "fundir".
        QCOMPARE(
            opcoes(1, 2, {{"fundir", "faz", 1}}),
            QList<QStringList>({{"Adicionar a(s) chave(s) da tabela de menor cardinalidade à outra tabela.",
                                 "Fundir as tabelas \"Cliente\" e \"Pedido\"."}}));
        // With (0,1) on both sides there are three options, so index 2 is the separate table. The
        // attribute question lists Pedido first: after answer 0 the key of Cliente lies in Pedido,
        // and the matrix expects "A" as the suggestion; after answer 1 it lies in Cliente, and "B"
        // is expected.
        QCOMPARE(opcoes(2, 2, {{"chaves", "faz", 0}, {"atributos-do-relacionamento", "faz", 0}}),
                 QList<QStringList>({{"Adicionar a(s) chave(s) de \"Cliente\" à \"Pedido\".",
                                      "Adicionar a(s) chave(s) de \"Pedido\" à \"Cliente\".",
                                      "Criar uma tabela para o relacionamento."},
                                     {"Mover os atributos do relacionamento para a tabela \"Pedido\".",
                                      "Mover os atributos do relacionamento para a tabela \"Cliente\"."}}));
        // With many on one side the direction of the key is settled, so just two options remain
        // and the table moves to index 1. A script for 2-3 therefore answers 1 where one for 2-2
        // answers 2.
        QCOMPARE(
            opcoes(4, 2, {{"chaves", "faz", 0}}),
            QList<QStringList>({{"Adicionar a(s) chave(s) da tabela de menor card. à tabela de maior card.",
                                 "Criar uma tabela para o relacionamento."}}));
    }

    void nary_data() {
        // The three codes belong to Aluno, Curso and Prof in that order, and nary reads them by
        // index, so a row needs exactly three. With mesmaChave the three keys are all called "id",
        // which forces the conversion to find free names.
        QTest::addColumn<QList<int>>("codigos");
        QTest::addColumn<bool>("mesmaChave");
        QTest::addColumn<QString>("despejo");
        // The first participant keeps its primary key, and the keys of the others become unique
        // and never null, since each instance goes with exactly one of the others.
        QTest::newRow("all (1,1) merge into the first")
            << QList<int>{1, 1, 1} << false
            << Linhas({"Aluno+Curso+Prof", "  ra: INTEGER [PK]", "  codigo: INTEGER [UQ, NN]",
                       "  id: INTEGER [UQ, NN]", "  nota: VARCHAR(10)"});
        // The keys of the participants, each pointing at its origin, together are the new table's key; a side
        // with one instance for each combination of the others is not part of it.
        QTest::newRow("other codes make a table")
            << QList<int>{1, 3, 4} << false
            << Linhas({"Aluno", "  ra: INTEGER [PK]", "Curso", "  codigo: INTEGER [PK]", "Prof",
                       "  id: INTEGER [PK]", "matricula", "  nota: VARCHAR(10)",
                       "  ra: INTEGER [FK Aluno.ra, NN]", "  codigo: INTEGER [PK, FK Curso.codigo]",
                       "  id: INTEGER [PK, FK Prof.id]", "matricula_Aluno1: matricula (0,n) -- Aluno (1,1)",
                       "matricula_Curso1: matricula (0,n) -- Curso (1,1)",
                       "matricula_Prof1: matricula (0,n) -- Prof (0,1)"});
        // The first copied key keeps the name "id" and the next ones take id1 and id2, while their
        // references still name the original id of their own table. The codes have no (0,n) this
        // time, so the new table's end of the links reads (1,n) instead of (0,n).
        QTest::newRow("keys of one name get free names")
            << QList<int>{3, 3, 3} << true
            << Linhas({"Aluno", "  id: INTEGER [PK]", "Curso", "  id: INTEGER [PK]", "Prof",
                       "  id: INTEGER [PK]", "matricula", "  nota: VARCHAR(10)",
                       "  id: INTEGER [PK, FK Aluno.id]", "  id1: INTEGER [PK, FK Curso.id]",
                       "  id2: INTEGER [PK, FK Prof.id]", "matricula_Aluno1: matricula (1,n) -- Aluno (1,1)",
                       "matricula_Curso1: matricula (1,n) -- Curso (1,1)",
                       "matricula_Prof1: matricula (1,n) -- Prof (1,1)"});
        // The same numbering applies when the tables become one: Aluno's id stays the primary key,
        // and those of Curso and Prof turn into id1 and id2.
        QTest::newRow("merged names stay apart")
            << QList<int>{1, 1, 1} << true
            << Linhas({"Aluno+Curso+Prof", "  id: INTEGER [PK]", "  id1: INTEGER [UQ, NN]",
                       "  id2: INTEGER [UQ, NN]", "  nota: VARCHAR(10)"});
    }
    void nary() {
        QFETCH(QList<int>, codigos);
        QFETCH(bool, mesmaChave);
        QFETCH(QString, despejo);
        // The order of creation fixes the order of the tables in the dump, and the order inside
        // the relationship fixes the merged name and the order of the copied keys.
        TConversaoDeTeste c;
        TEntidade* aluno = EntidadeComChave(c.Fonte, "Aluno", mesmaChave ? "id" : "ra", 100, 100);
        TEntidade* curso = EntidadeComChave(c.Fonte, "Curso", mesmaChave ? "id" : "codigo", 500, 100);
        TEntidade* prof = EntidadeComChave(c.Fonte, "Prof", "id", 300, 400);
        TRelacao* r =
            Relacao(c.Fonte, "matricula", {{aluno, codigos[0]}, {curso, codigos[1]}, {prof, codigos[2]}});
        // No type is given, and the dumps expect the field as VARCHAR(10).
        Atributo(r, "nota");
        QCOMPARE(c.Converta(), TFimConversao::Concluida);
        // With three participants nothing is asked, even for codes that allow a merge, so the
        // conversion runs without a script.
        QVERIFY(c.Roteiro.Mostradas.isEmpty());
        QCOMPARE(Despejo(c.Logico), despejo);
    }

    void selfRelationships_data() {
        // c0 and c1 are the codes of the two links of the self-relationship, in link order. Some
        // rows put the larger code first, because neither the result nor the question may depend
        // on that order.
        QTest::addColumn<int>("c0");
        QTest::addColumn<int>("c1");
        QTest::addColumn<QList<TPassoRoteiro>>("roteiro");
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<QString>("despejo");
        // One partner at most, and one at least: unique and never null.
        const QStringList dentro{"Pessoa", "  id: INTEGER [PK]",
                                 "  possui_id: INTEGER [FK Pessoa.id, UQ, NN]", "  desde: VARCHAR(10)"};
        // The reference is a second column in Pessoa itself, named after the role and the key,
        // possui_id. The self-relationship's own attribute follows it into the table.
        QTest::newRow("(1,1) inside without a question")
            << 1 << 1 << QList<TPassoRoteiro>{} << QStringList{} << Linhas(dentro);
        // The expected dump is the same as for (1,1) on both ends; what differs is that the choice
        // is now asked, with the reference inside the table, option "A", as the suggestion.
        QTest::newRow("(0,1)/(1,1) suggests the recursive reference")
            << 2 << 1 << QList<TPassoRoteiro>{{"auto-relacionamento", "casa", 0}}
            << QStringList{"auto-relacionamento \"casa\" A"} << Linhas(dentro);
        // The key and its twin both point at the entity; the instance alone is the key when it has one
        // partner at most, both when many go with many.
        QTest::newRow("(0,1)/(1,1) as a table")
            << 2 << 1 << QList<TPassoRoteiro>{{"auto-relacionamento", "casa", 1}}
            << QStringList{"auto-relacionamento \"casa\" A"}
            << Linhas({"Pessoa", "  id: INTEGER [PK]", "casa", "  id: INTEGER [PK, FK Pessoa.id]",
                       "  possui_id: INTEGER [FK Pessoa.id, UQ, NN]", "  desde: VARCHAR(10)",
                       "Pessoa_casa1: Pessoa (1,1) -- casa (0,1)"});
        // The possui_id column loses its UQ here, since several instances may point at the same
        // partner, and the suggestion changes to "B", a table of its own.
        QTest::newRow("(0,1)/(1,n) suggests a table")
            << 3 << 2 << QList<TPassoRoteiro>{{"auto-relacionamento", "casa", 1}}
            << QStringList{"auto-relacionamento \"casa\" B"}
            << Linhas({"Pessoa", "  id: INTEGER [PK]", "casa", "  id: INTEGER [PK, FK Pessoa.id]",
                       "  possui_id: INTEGER [FK Pessoa.id, NN]", "  desde: VARCHAR(10)",
                       "Pessoa_casa1: Pessoa (0,1) -- casa (1,n)"});
        // With many on both ends a reference inside Pessoa could not hold the partners, so the
        // table is made without asking and both columns form its key.
        QTest::newRow("(0,n)/(1,n) a table without a question")
            << 4 << 3 << QList<TPassoRoteiro>{} << QStringList{}
            << Linhas({"Pessoa", "  id: INTEGER [PK]", "casa", "  id: INTEGER [PK, FK Pessoa.id]",
                       "  possui_id: INTEGER [PK, FK Pessoa.id]", "  desde: VARCHAR(10)",
                       "Pessoa_casa1: Pessoa (1,n) -- casa (0,1)"});
    }
    void selfRelationships() {
        QFETCH(int, c0);
        QFETCH(int, c1);
        QFETCH(QList<TPassoRoteiro>, roteiro);
        QFETCH(QStringList, perguntas);
        QFETCH(QString, despejo);
        TConversaoDeTeste c;
        TEntidade* pessoa = EntidadeComChave(c.Fonte, "Pessoa", "id");
        // This creates the relationship together with its two links, which the next lines reach by
        // index; a failure here has to stop the test before that.
        QVERIFY(pessoa->AutoRelacionar("casa"));
        pessoa->AutoRelacao()->Ligacoes()[0]->SetCardinalidade(qx::CardinalidadeDoNumero(c0));
        pessoa->AutoRelacao()->Ligacoes()[1]->SetCardinalidade(qx::CardinalidadeDoNumero(c1));
        // Added after the codes are set: an attribute's link also counts among the links of its
        // owner, and indexes 0 and 1 above must be the two ends.
        Atributo(pessoa->AutoRelacao(), "desde");
        QCOMPARE(c.Converta(roteiro), TFimConversao::Concluida);
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        QCOMPARE(Perguntas(c.Roteiro), perguntas);
        QCOMPARE(Despejo(c.Logico), despejo);
        // Rows that expect no question have no text to check. Where there is one, the smaller code
        // is named first whatever the link order: c0 = 3 and c1 = 2 give code 2 and then code 3.
        if (!c.Roteiro.TextosA.isEmpty()) {
            QCOMPARE(c.Roteiro.TextosA[0],
                     QStringLiteral(
                         "Auto-relacionamento com cardinalidade %1 e %2 encontrado!\rEntre: \"Pessoa\" e "
                         "\"casa\".\rObservação: [Não há observações]")
                         .arg(qx::TextoCardinalidade(qx::CardinalidadeDoNumero(std::min(c0, c1))),
                              qx::TextoCardinalidade(qx::CardinalidadeDoNumero(std::max(c0, c1)))));
            QCOMPARE(c.Roteiro.Mostradas[0].Opcoes.mid(0, 2),
                     QStringList({"Criar relacionamento recursivo em \"Pessoa\".",
                                  "Criar uma tabela para o auto-relacionamento."}));
        }
        // The log is a list of lines, so contains needs the complete line, not a part of it. It is
        // expected in each row, whichever form the conversion takes.
        QVERIFY(c.Log().contains("Exportando auto-relacionamento \"casa\""));
    }

    void associativeEntities() {
        TConversaoDeTeste c;
        TEntidade* pedido = EntidadeComChave(c.Fonte, Pedido, "numero", 100, 100);
        TEntidade* produto = EntidadeComChave(c.Fonte, "Produto", "codigo", 700, 100);
        // Built directly on the source model, since the helpers for plain entities do not make
        // this type; the test does not delete it.
        auto* item = new TEntidadeAssoss(&c.Fonte);
        item->SetNome("Item");
        item->SetBounds(350, 300, 127, 66);
        item->Relacao()->SetNome("contem");
        // No codes are set on the inner relationship, and the expected links read (0,n) at both
        // ends. The result is a relationship table with the second participant's key first, as in
        // the 4-4 row of the matrix.
        item->Relacao()->Relacione(pedido);
        item->Relacao()->Relacione(produto);
        Atributo(item, "quantidade", false, "INTEGER");
        TEntidade* nota = EntidadeComChave(c.Fonte, "Nota", "id", 350, 600);
        // Nota has code 1 and Item code 3, so Nota's key goes to Item's side as NN. Item has no
        // table of its own by then, so the column has to land in contem_Item.
        Relacao(c.Fonte, "gera", {{nota, 1}, {item, 3}}, 350, 500);
        QCOMPARE(c.Converta(), TFimConversao::Concluida);
        QVERIFY(c.Roteiro.Mostradas.isEmpty());
        // The relationship's table takes the associative entity's fields and links; the entity's own table
        // goes, before the entity's own relationships take its key.
        QCOMPARE(
            Despejo(c.Logico),
            Linhas({"Pedido", "  numero: INTEGER [PK]", "Produto", "  codigo: INTEGER [PK]", "Nota",
                    "  id: INTEGER [PK]", "contem_Item", "  codigo: INTEGER [PK, FK Produto.codigo]",
                    "  numero: INTEGER [PK, FK Pedido.numero]", "  quantidade: INTEGER",
                    "  id: INTEGER [FK Nota.id, NN]", "Produto_contem1: Produto (1,1) -- contem_Item (0,n)",
                    "Pedido_contem1: Pedido (1,1) -- contem_Item (0,n)",
                    "Nota_contem_Item1: Nota (1,1) -- contem_Item (1,n)"}));
        QVERIFY(c.Log().contains("Exportando entidade associativa \"Item\""));
    }

    // The associative entity joins its relationship's table as soon as that relationship is converted; a
    // later relationship between it and a participant already in that table is a reference of the table to
    // itself (never lost, and never a table link from the table to itself).
    void anAssociativeEntityAlreadyInItsRelationshipsTable() {
        TConversaoDeTeste c;
        TEntidade* pedido = EntidadeComChave(c.Fonte, Pedido, "numero", 100, 100);
        TEntidade* produto = EntidadeComChave(c.Fonte, "Produto", "codigo", 700, 100);
        auto* item = new TEntidadeAssoss(&c.Fonte);
        item->SetNome("Item");
        item->SetBounds(350, 300, 127, 66);
        item->Relacao()->SetNome("contem");
        item->Relacao()->Relacione(pedido);
        item->Relacao()->Relacione(produto);
        // (1,1) on both inner links makes Pedido and Produto merge, so Item ends up in the same
        // table as the Pedido it is related to below.
        item->Relacao()->GetLigacao(pedido)->SetCardinalidade(TCodigoDeCardinalidade::UmUm);
        item->Relacao()->GetLigacao(produto)->SetCardinalidade(TCodigoDeCardinalidade::UmUm);
        Relacao(c.Fonte, "r", {{item, 1}, {pedido, 1}}, 350, 500);
        QCOMPARE(c.Converta(), TFimConversao::Concluida);
        // "numero" is taken by the table's own key, so the reference becomes numero1. It points
        // back at the same table and is expected as unique but without NN.
        QCOMPARE(Despejo(c.Logico), Linhas({"Pedido+Produto_Item", NumeroPedido, "  codigo: INTEGER [UQ, NN]",
                                            "  numero1: INTEGER [FK Pedido+Produto_Item.numero, UQ]"}));
    }

    void limitsAndMalformedRelationships() {
        TConversaoDeTeste c;
        TEntidade* cliente = EntidadeComChave(c.Fonte, Cliente, "id", 100, 100);
        TEntidade* pedido = EntidadeComChave(c.Fonte, Pedido, "numero", 600, 100);
        // With the key numero, p0 to p98 bring Pedido to 100 fields. The key copied by "faz" makes
        // 101, the total named in the report, and the attribute "data" that would follow is left
        // out.
        for (int i = 0; i < 99; ++i)
            Atributo(pedido, QStringLiteral("p%1").arg(i));
        Atributo(Relacao(c.Fonte, "faz", {{cliente, 1}, {pedido, 3}}), "data");
        // One participant is too few for a relationship. It stands between two good ones, so the
        // test also shows that the conversion goes on after it.
        TRelacao* solta = Relacao(c.Fonte, "solta", {{cliente, 1}}, 100, 400);
        Atributo(solta, "nada");
        Relacao(c.Fonte, "depois", {{cliente, 1}, {pedido, 4}}, 300, 400);
        QCOMPARE(c.Converta(), TFimConversao::Concluida);
        // The reports come in the order of the relationships, the field limit from "faz" and then
        // the malformed "solta", and they carry different type numbers.
        QCOMPARE(
            c.Erros,
            (QList<QPair<QString, int>>{
                {"Quantidade de campos ultrapassa o limite máximo para conversão.\rTotal de campos na tabela "
                 "\"Pedido \": 101.\rA busca por novos campos será suspensa pelo sistema!",
                 0},
                {"A relação \"solta\" não foi bem formada\re será desconsiderada nesta conversão!", 1}}));
        // Neither report writes a log line; the later relationship is still converted.
        QVERIFY(!c.Log().join('\n').contains("Quantidade"));
        // The lines are joined first so that contains looks for a part of the text; on the list
        // itself it would match just a complete line and prove little.
        QVERIFY(!c.Log().join('\n').contains("bem formada"));
        const QString despejo = Despejo(c.Logico);
        // The search is case-sensitive and no table or other field here contains "data" or "nada",
        // so finding either would mean that the attribute was converted.
        QVERIFY(!despejo.contains("data"));
        QVERIFY(!despejo.contains("nada"));
        // Passing the limit does not stop later keys. "faz" has already used the name "id", so the
        // key from "depois" becomes id1, and its link is the second between the two tables, hence
        // Cliente_Pedido2. The closing newline makes sure that nothing follows on the line.
        QVERIFY(despejo.contains("  id1: INTEGER [FK Cliente.id, NN]\n"));
        QVERIFY(despejo.contains("Cliente_Pedido2: Cliente (1,1) -- Pedido (0,n)\n"));
    }

    // An attribute table of a many-to-many relationship points at the relationship table's whole key.
    void attributeTablesOfARelationshipTable() {
        TConversaoDeTeste c;
        TEntidade* cliente = EntidadeComChave(c.Fonte, Cliente, "id", 100, 100);
        TEntidade* pedido = EntidadeComChave(c.Fonte, Pedido, "numero", 600, 100);
        Multivalorado(Relacao(c.Fonte, "faz", {{cliente, 3}, {pedido, 4}}), "obs", 1, 3);
        // An attribute is named in the script by its owner and its own name, "faz.obs".
        QCOMPARE(c.Converta({{"atributo-composto", "faz.obs", 0}}), TFimConversao::Concluida);
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        // The key of "faz" has two columns, so "obs" receives two references, each with the suffix
        // _FK, and neither joins its own key obs_PK.
        QCOMPARE(
            Despejo(c.Logico),
            Linhas({Cliente, IdCliente, Pedido, NumeroPedido, "faz", "  id: INTEGER [PK, FK Cliente.id]",
                    "  numero: INTEGER [PK, FK Pedido.numero]", "obs", "  obs_PK: INTEGER [PK]",
                    "  obs: VARCHAR(10)", "  id_FK: INTEGER [FK faz.id, NN]",
                    "  numero_FK: INTEGER [FK faz.numero, NN]", "faz_obs1: faz (1,1) -- obs (1,n)",
                    "Cliente_faz1: Cliente (1,1) -- faz (1,n)", "Pedido_faz1: Pedido (1,1) -- faz (0,n)"}));
        QVERIFY(c.Erros.isEmpty());
    }

    // Keys copied later into a merged table still point at the surviving table, at the merged entity's own
    // key, which stays unique there: one column for one column.
    void keysFollowMerges() {
        TConversaoDeTeste c;
        TEntidade* cliente = EntidadeComChave(c.Fonte, Cliente, "id", 100, 100);
        TEntidade* conta = EntidadeComChave(c.Fonte, "Conta", "id", 600, 100);
        TEntidade* pedido = EntidadeComChave(c.Fonte, Pedido, "numero", 300, 400);
        Multivalorado(conta, "fone", 1, 2);
        // This merge has to come first: it turns Conta's id into id1 of the joint table, and the
        // reference made by the next relationship has to find it there.
        Relacao(c.Fonte, "tem", {{cliente, 1}, {conta, 1}});
        Relacao(c.Fonte, "faz", {{conta, 1}, {pedido, 3}}, 300, 300);
        QCOMPARE(c.Converta({{"atributo-composto", "Conta.fone", 0}}), TFimConversao::Concluida);
        // Pedido and "fone" both refer to id1, not to the primary key id, which belongs to
        // Cliente. The link Conta_fone1 keeps the name of the table that is gone, although its end
        // already reads Cliente+Conta.
        QCOMPARE(Despejo(c.Logico), Linhas({"Cliente+Conta", "  id: INTEGER [PK]", "  id1: INTEGER [UQ, NN]",
                                            Pedido, NumeroPedido, "  id1: INTEGER [FK Cliente+Conta.id1, NN]",
                                            "fone", "  fone_PK: INTEGER [PK]", "  fone: VARCHAR(10)",
                                            "  id1_FK: INTEGER [FK Cliente+Conta.id1, NN]",
                                            "Conta_fone1: Cliente+Conta (1,1) -- fone (1,n)",
                                            "Cliente+Conta_Pedido1: Cliente+Conta (1,1) -- Pedido (1,n)"}));
    }

    // Two participants merged into one table before take part through it with the larger of their codes,
    // whichever of them comes first: a row of that table may take part as either.
    void mergedParticipantsTakeTheLargerCode_data() {
        QTest::addColumn<bool>("maiorPrimeiro");
        QTest::newRow("larger code first") << true;
        QTest::newRow("larger code last") << false;
    }
    void mergedParticipantsTakeTheLargerCode() {
        QFETCH(bool, maiorPrimeiro);
        TConversaoDeTeste c;
        TEntidade* cliente = EntidadeComChave(c.Fonte, Cliente, "id", 100, 100);
        TEntidade* conta = EntidadeComChave(c.Fonte, "Conta", "id", 600, 100);
        TEntidade* pedido = EntidadeComChave(c.Fonte, Pedido, "numero", 300, 400);
        Relacao(c.Fonte, "tem", {{cliente, 1}, {conta, 1}});
        // Both rows give Pedido code 3 and put 4 on one merged participant and 1 on the other.
        // Taking 4 for the joint table leaves many on both sides, the 4-3 situation of the matrix;
        // taking 1 would leave a single reference in Pedido.
        Relacao(c.Fonte, "usa",
                {{cliente, maiorPrimeiro ? 4 : 1}, {conta, maiorPrimeiro ? 1 : 4}, {pedido, 3}}, 300, 300);
        QCOMPARE(c.Converta(), TFimConversao::Concluida);
        // A pair table: an order relates to many rows of the merged table (not one foreign key in Pedido).
        QCOMPARE(
            Despejo(c.Logico),
            Linhas({"Cliente+Conta", "  id: INTEGER [PK]", "  id1: INTEGER [UQ, NN]", Pedido, NumeroPedido,
                    "usa", "  numero: INTEGER [PK, FK Pedido.numero]",
                    "  id1: INTEGER [PK, FK Cliente+Conta.id1]", "Pedido_usa1: Pedido (1,1) -- usa (1,n)",
                    "Cliente+Conta_usa1: Cliente+Conta (1,1) -- usa (0,n)"}));
    }
};

// The test class is declared in this source file, so the moc output has to be included after it;
// without that the class lacks its meta-object code and the program does not link.
QX_TEST_MAIN(TestConversaoRelacoes)
#include "test_conversao_relacoes.moc"
