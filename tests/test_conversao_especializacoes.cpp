// Conversion of specializations: the three strategies, the questions and their re-ask, specialized
// entities without attributes, the order of nested hierarchies, circular references, multiple inheritance
// and the final pass that replaces a generalization's table by its specialized tables.

#include "diagram/att.h"
#include "tests/support/conversao.h"
#include "tests/support/qxtest.h"

#include <memory>

using namespace qxtest;

// Builds small conceptual models in memory, converts them with scripted answers and compares the
// resulting tables as text. Each test fills the Fonte model of a TConversaoDeTeste, passes
// Converta the expected questions as steps of kind, object and option index, and then inspects
// Logico, the error messages and what the script recorded of each question. Steps are listed in
// the order in which the conversion asks, so a script also fixes that order. The answers 0, 1 and
// 2 to a specialization stand for a table per entity, one table for the hierarchy, and tables only
// for the specialized entities.
Q_DECLARE_METATYPE(QList<qxtest::TPassoRoteiro>)

namespace {

// Pessoa (id, nome) specialized into Fisica (cpf) and Juridica (cnpj) by one specialization "Tipos".
struct THierarquia {
    // Plain pointers into the model passed to Pessoas; use them only while that model is alive.
    TEntidade* Pessoa;
    TEntidade* Fisica;
    TEntidade* Juridica;
    TEspecializacao* Tipos;
};
// Only Pessoa has an identifier, so a key in a specialized table can come from nowhere else. With
// parcial false the specialization is total, which is what makes strategy 2 available. With
// comAtributos false the specialized entities are empty, and strategy 0 then raises an extra
// question about them.
THierarquia Pessoas(TModelo& m, bool parcial, bool comAtributos = true) {
    THierarquia h;
    h.Pessoa = EntidadeComChave(m, "Pessoa", "id", 300, 100);
    Atributo(h.Pessoa, "nome");
    h.Fisica = Entidade(m, "Fisica", 100, 400);
    h.Juridica = Entidade(m, "Juridica", 500, 400);
    if (comAtributos) {
        Atributo(h.Fisica, "cpf");
        Atributo(h.Juridica, "cnpj");
    }
    h.Tipos = Especializacao(h.Pessoa, {h.Fisica, h.Juridica}, parcial, "Tipos");
    return h;
}

} // namespace

class TestConversaoEspecializacoes : public QObject {
    Q_OBJECT

private slots:
    void strategies_data() {
        QTest::addColumn<bool>("parcial");
        QTest::addColumn<int>("estrategia");
        QTest::addColumn<QString>("despejo");
        // The generalization's key, pointing at it, is each specialized table's key.
        QTest::newRow("0: a table per entity")
            << true << 0
            << Linhas({"Pessoa", "  id: INTEGER [PK]", "  nome: VARCHAR(10)", "Fisica", "  cpf: VARCHAR(10)",
                       "  id: INTEGER [PK, FK Pessoa.id]", "Juridica", "  cnpj: VARCHAR(10)",
                       "  id: INTEGER [PK, FK Pessoa.id]", "Pessoa_Fisica1: Pessoa (1,1) -- Fisica (0,n)",
                       "Pessoa_Juridica1: Pessoa (1,1) -- Juridica (0,n)"});
        // The table takes the names of the merged entities, the generalization first, and their
        // fields in that same order. No foreign key is left, since there is no second table to
        // point at.
        QTest::newRow("1: one table for the hierarchy")
            << true << 1
            << Linhas({"Pessoa_Fisica_Juridica", "  id: INTEGER [PK]", "  nome: VARCHAR(10)",
                       "  cpf: VARCHAR(10)", "  cnpj: VARCHAR(10)"});
        // The one row with a total specialization, because a partial one does not offer this
        // strategy. Pessoa's fields are copied into both tables, and id is a plain primary key
        // there: the table it would refer to is gone.
        QTest::newRow("2: tables only for the specialized entities")
            << false << 2
            << Linhas({"Fisica", "  cpf: VARCHAR(10)", "  id: INTEGER [PK]", "  nome: VARCHAR(10)",
                       "Juridica", "  cnpj: VARCHAR(10)", "  id: INTEGER [PK]", "  nome: VARCHAR(10)"});
    }
    void strategies() {
        QFETCH(bool, parcial);
        QFETCH(int, estrategia);
        QFETCH(QString, despejo);
        TConversaoDeTeste c;
        THierarquia h = Pessoas(c.Fonte, parcial);
        QCOMPARE(c.Converta({{"especializacao", "Tipos", estrategia}}), TFimConversao::Concluida);
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        QCOMPARE(Despejo(c.Logico), despejo);
        // The choice is left on the specialization in the source model. After a refusal it holds
        // the answer to the repeated question, as later tests check.
        QCOMPARE(h.Tipos->Usr_Conv_Opc, estrategia);
        QVERIFY(c.Log().contains("Exportando especialização/generalização \"Tipos\""));
        QVERIFY(c.Erros.isEmpty());
    }

    void theQuestionOfASpecialization() {
        TConversaoDeTeste c;
        THierarquia h = Pessoas(c.Fonte, true);
        // Observations of the specialization are shown as the last line of the question.
        h.Tipos->SetObservacoes("quem compra");
        c.Converta({{"especializacao", "Tipos", 0}});
        QCOMPARE(c.Roteiro.TextosA, QStringList({"Especialização \"Tipos\" parcial e exclusiva encontrada!\r"
                                                 "Partido de \"Pessoa\"\rObservação: quem compra"}));
        // Being partial, the specialization offers two strategies, so letter C is accept all here.
        // In the total case below C is the third strategy and accept all moves to D: an index has
        // no meaning apart from the options of its question.
        QCOMPARE(c.Roteiro.TextosB,
                 QStringList({"A) - Uso de uma tabela para cada entidade\r\n"
                              "B) - Uso de uma única tabela para toda hierarquia\r\n"
                              "C) - Deste ponto em diante aceitar todas as sugestões.\r\n"}));
        QCOMPARE(c.Roteiro.Topicos, QList<int>({1}));
        // Entradas holds the option suggested, not the one answered; the refusal test below
        // answers 2 and then 1 while the suggestion is 1 both times.
        QCOMPARE(c.Roteiro.Entradas, QList<int>({0}));

        // A total one offers the third strategy and suggests a single table; one sub-entity makes it
        // optional.
        TConversaoDeTeste t;
        TEntidade* base = EntidadeComChave(t.Fonte, "Base", "id");
        TEntidade* sub = Entidade(t.Fonte, "Sub", 100, 400);
        Atributo(sub, "x");
        Especializacao(base, {sub}, false, "Unica");
        t.Converta({{"especializacao", "Unica", 1}});
        // Only the first line of the question is compared, the part that depends on the kind of
        // specialization. With a single specialized entity it says opcional where two gave
        // exclusiva.
        QCOMPARE(t.Roteiro.TextosA[0].section('\r', 0, 0),
                 QStringLiteral("Especialização \"Unica\" total e opcional encontrada!"));
        QCOMPARE(t.Roteiro.Mostradas[0].Opcoes,
                 QStringList({"Uso de uma tabela para cada entidade",
                              "Uso de uma única tabela para toda hierarquia",
                              "Uso de tabela apenas para entidade(s) especializada(s)",
                              "Deste ponto em diante aceitar todas as sugestões."}));
        QCOMPARE(t.Roteiro.Entradas, QList<int>({1}));
    }

    void strategyTwoIsRefusedForABaseInARelationship() {
        TConversaoDeTeste c;
        THierarquia h = Pessoas(c.Fonte, false);
        TEntidade* loja = EntidadeComChave(c.Fonte, "Loja", "codigo", 900, 100);
        // The relationship is what ties Pessoa's table down: its key is needed there, so strategy
        // 2 may not remove the table.
        Relacao(c.Fonte, "compra", {{h.Pessoa, 4}, {loja, 4}}, 700, 100);
        // The refused answer is followed by a second question of its own kind. A script or answer
        // file has to hold a step for each, in this order.
        c.Converta({{"especializacao", "Tipos", 2}, {"especializacao-refazer", "Tipos", 1}});
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        QCOMPARE(
            c.Erros,
            (QList<QPair<QString, int>>{
                {"A tabela \"Pessoa\" possui pelo menos um relacionamento e\rNão poderá ser excluída.", 1}}));
        QCOMPARE(c.Roteiro.TextosA[1], "[Refazer]: " + c.Roteiro.TextosA[0]);
        // The repeated question no longer offers the refused strategy. Index 1 is still the single
        // table, but index 2 has become accept all.
        QCOMPARE(c.Roteiro.TextosB[1],
                 QStringLiteral("A) - Uso de uma tabela para cada entidade\r\n"
                                "B) - Uso de uma única tabela para toda hierarquia\r\n"
                                "C) - Deste ponto em diante aceitar todas as sugestões.\r\n"));
        QCOMPARE(c.Roteiro.Entradas, QList<int>({1, 1}));
        // The second answer replaces the refused 2.
        QCOMPARE(h.Tipos->Usr_Conv_Opc, 1);
        QVERIFY(Despejo(c.Logico).startsWith("Pessoa_Fisica_Juridica\n"));
    }

    void strategyTwoIsRefusedForABaseWithMultipleInheritance() {
        TConversaoDeTeste c;
        TEntidade* a = EntidadeComChave(c.Fonte, "A", "ida", 100, 100);
        TEntidade* b = EntidadeComChave(c.Fonte, "B", "idb", 500, 100);
        TEntidade* m = Entidade(c.Fonte, "M", 300, 400);
        TEntidade* f = Entidade(c.Fonte, "F", 300, 700);
        Atributo(f, "x");
        Especializacao(a, {m}, true, "EA");
        Especializacao(b, {m}, true, "EB");
        // Total, so that strategy 2 is on offer for M at all; the refusal must come from M's two
        // generalizations and not from a missing option.
        Especializacao(m, {f}, false, "EM");
        // M's own generalizations are asked about first, then the specialization below it. Only EM
        // is asked again, since the other two answers stand.
        c.Converta({{"especializacao", "EA", 0},
                    {"especializacao", "EB", 0},
                    {"especializacao", "EM", 2},
                    {"especializacao-refazer", "EM", 0}});
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        QCOMPARE(c.TextosDosErros(),
                 QStringList({"A tabela \"M\" possui herança múltipla e, por isso, não será excluída!"}));
    }

    void specializedEntitiesWithoutAttributes() {
        TConversaoDeTeste c;
        THierarquia h = Pessoas(c.Fonte, true, false);
        TEntidade* outra = Entidade(c.Fonte, "Outra", 900, 400);
        // A third empty entity, needed to see whether an answer given for all such entities
        // reaches one that has not been asked about yet.
        h.Tipos->Adicione(outra);
        // Fisica gets a table by answer 1. Answer 2 for Juridica means no table for any entity in
        // these conditions, so there is no step for Outra.
        c.Converta({{"especializacao", "Tipos", 0},
                    {"entidade-sem-atributos", "Fisica", 1},
                    {"entidade-sem-atributos", "Juridica", 2}});
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        QCOMPARE(c.Roteiro.TextosA[1],
                 QStringLiteral("Entidade \"Fisica\" especializada de \"Tipos\r\" (Tipo: parcial e "
                                "exclusiva) não possui atributos!\rObservação: [Não há observações]"));
        QCOMPARE(c.Roteiro.TextosB[1],
                 QStringLiteral(
                     "A) - NÃO gerar tabela para a entidade (Tavrin)\r\nB) - Gerar tabela para a entidade\r\n"
                     "C) - NÃO gerar tabela para nenhuma entidade nestas condições (Tavrin)\r\n"
                     "D) - Gerar tabela para todas as entidade nestas condições\r\n"
                     "E) - Deste ponto em diante aceitar todas as sugestões.\r\n"));
        // The first entry belongs to the specialization and is skipped. For an empty entity the
        // suggestion is 0, no table, both times.
        QCOMPARE(c.Roteiro.Entradas.mid(1), QList<int>({0, 0}));
        // "None in these conditions" dropped Juridica and, without asking, Outra.
        QCOMPARE(Despejo(c.Logico), Linhas({"Pessoa", "  id: INTEGER [PK]", "  nome: VARCHAR(10)", "Fisica",
                                            "  id: INTEGER [PK, FK Pessoa.id]",
                                            "Pessoa_Fisica1: Pessoa (1,1) -- Fisica (0,n)"}));

        TConversaoDeTeste todas;
        THierarquia t = Pessoas(todas.Fonte, true, false);
        t.Tipos->Adicione(Entidade(todas.Fonte, "Outra", 900, 400));
        // The opposite choice: answer 3 to the first empty entity gives tables to all of them, so
        // one step covers Fisica, Juridica and Outra.
        todas.Converta({{"especializacao", "Tipos", 0}, {"entidade-sem-atributos", "Fisica", 3}});
        QCOMPARE(todas.Roteiro.Falhas, QStringList());
        const QString despejo = Despejo(todas.Logico);
        QVERIFY(despejo.contains("Juridica\n  id: INTEGER [PK, FK Pessoa.id]\n"));
        QVERIFY(despejo.contains("Outra\n  id: INTEGER [PK, FK Pessoa.id]\n"));
    }

    void nestedHierarchiesAreAskedTopDown() {
        TConversaoDeTeste c;
        // The lower specialization is drawn (and held) first.
        TEntidade* fisica = Entidade(c.Fonte, "Fisica", 100, 400);
        TEntidade* aluno = Entidade(c.Fonte, "Aluno", 100, 700);
        Atributo(aluno, "ra");
        Atributo(fisica, "cpf");
        // Created before the specialization above it, so going through the specializations in the
        // order of creation would ask Baixa first.
        Especializacao(fisica, {aluno}, true, "Baixa");
        TEntidade* pessoa = EntidadeComChave(c.Fonte, "Pessoa", "id", 100, 100);
        Especializacao(pessoa, {fisica}, true, "Alta");
        // Alta has to come first because keys flow downwards: Fisica must have received id from
        // Pessoa before it can hand it to Aluno. The foreign key of Aluno therefore names Fisica,
        // its direct generalization, and not Pessoa.
        c.Converta({{"especializacao", "Alta", 0}, {"especializacao", "Baixa", 0}});
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        // Aluno inherits Fisica's key, which is Pessoa's.
        QVERIFY(Despejo(c.Logico).contains("Aluno\n  ra: VARCHAR(10)\n  id: INTEGER [PK, FK Fisica.id]\n"));
    }

    void circularReferencesAreRefused() {
        TConversaoDeTeste c;
        TEntidade* a = EntidadeComChave(c.Fonte, "A", "id", 100, 100);
        TEntidade* b = Entidade(c.Fonte, "B", 100, 400);
        TEntidade* cc = Entidade(c.Fonte, "C", 100, 700);
        // Kept so that A can be made to originate from its own specialization, which closes the
        // circle and leaves no entity at the top.
        TEspecializacao* ab = Especializacao(a, {b}, true, "AB");
        Especializacao(b, {cc}, true, "BC");
        // As a file could hold it: A comes from a specialization below it.
        a->SetOrigem(ab);
        QCOMPARE(c.Converta(), TFimConversao::Cancelada);
        // Two messages are expected in this order: the reason, then the general notice that the
        // conversion was ended.
        QCOMPARE(c.Erros, (QList<QPair<QString, int>>{
                              {"Referência circular na especialização/generalização de entidades!\r"
                               "Clique em OK para finalizar a conversão.",
                               1},
                              {"Operação finalizada pelo usuário!", 1}}));
        // The circle is found before the first question, so nobody answers questions for a
        // conversion that cannot finish.
        QVERIFY(c.Roteiro.Mostradas.isEmpty());
    }

    // Differs from the circle above in having R as a top entity from which the conversion can
    // start. It must then stop following the links once it comes back to A, and it ends as
    // completed instead of being refused.
    void aCycleBelowARootEnds() {
        TConversaoDeTeste c;
        TEntidade* r = EntidadeComChave(c.Fonte, "R", "id", 100, 100);
        TEntidade* a = Entidade(c.Fonte, "A", 100, 400);
        TEntidade* b = Entidade(c.Fonte, "B", 100, 700);
        Atributo(a, "x");
        Atributo(b, "y");
        Especializacao(r, {a}, true, "RA");
        Especializacao(a, {b}, true, "AB");
        // Created without specialized entities; A is attached by hand below to close the cycle.
        TEspecializacao* ba = Especializacao(b, {}, true, "BA");
        // The cycle A -> B -> A, which only a file could hold.
        auto* ligacao = new TLigacao(&c.Fonte);
        // The link is entered in the lists of both ends, so the cycle can be followed from A as
        // well as from BA.
        a->LigacoesLista().append(ligacao);
        ba->LigacoesLista().append(ligacao);
        ligacao->Generate(ba, a);
        // One step for each of the three specializations: meeting A again through BA must not
        // bring a second question about AB.
        QCOMPARE(c.Converta(
                     {{"especializacao", "RA", 0}, {"especializacao", "AB", 0}, {"especializacao", "BA", 0}}),
                 TFimConversao::Concluida);
        QCOMPARE(c.Roteiro.Falhas, QStringList());
    }

    void multipleInheritance() {
        TConversaoDeTeste c;
        TEntidade* g1 = EntidadeComChave(c.Fonte, "Aluno", "ra", 100, 100);
        TEntidade* g2 = EntidadeComChave(c.Fonte, "Funcionario", "matricula", 500, 100);
        TEntidade* m1 = Entidade(c.Fonte, "Monitor", 100, 400);
        TEntidade* m2 = Entidade(c.Fonte, "Estagiario", 500, 400);
        Atributo(m1, "turma");
        Atributo(m2, "setor");
        // Both lower entities hang from both generalizations, each through a specialization of its
        // own. The crossing order matters: the last one to claim an entity, E3 or E4, comes from
        // Funcionario, and that is the origin which supplies the primary key below.
        Especializacao(g1, {m1}, true, "E1");
        Especializacao(g1, {m2}, true, "E2");
        Especializacao(g2, {m1}, true, "E3");
        Especializacao(g2, {m2}, true, "E4");
        // E3 asks for a single table and gets an error message but, unlike a refused strategy 2,
        // no repeated question. Monitor ends up with the same structure as Estagiario, whose E4
        // was answered with 0.
        c.Converta({{"especializacao", "E1", 0},
                    {"especializacao", "E2", 0},
                    {"especializacao", "E3", 1},
                    {"especializacao", "E4", 0}});
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        // Strategy 1 cannot merge an entity with multiple inheritance.
        QCOMPARE(c.TextosDosErros(),
                 QStringList({"Herança múltipla encontrada!\rnão será possível a mesclagem em "
                              "uma única tabela."}));
        // Keyed by its first generalization's key (its origin's, Funcionario), a foreign key to it; the other
        // generalization's key is a foreign key, unique and never null.
        QCOMPARE(Despejo(c.Logico),
                 Linhas({"Aluno", "  ra: INTEGER [PK]", "Funcionario", "  matricula: INTEGER [PK]", "Monitor",
                         "  turma: VARCHAR(10)", "  matricula: INTEGER [PK, FK Funcionario.matricula]",
                         "  ra: INTEGER [FK Aluno.ra, UQ, NN]", "Estagiario", "  setor: VARCHAR(10)",
                         "  matricula: INTEGER [PK, FK Funcionario.matricula]",
                         "  ra: INTEGER [FK Aluno.ra, UQ, NN]",
                         "Monitor_Funcionario1: Monitor (1,n) -- Funcionario (1,1)",
                         "Monitor_Aluno1: Monitor (1,n) -- Aluno (1,1)",
                         "Estagiario_Funcionario1: Estagiario (1,n) -- Funcionario (1,1)",
                         "Estagiario_Aluno1: Estagiario (1,n) -- Aluno (1,1)"}));
        QVERIFY(c.Log().contains("Reestruturando entidade originada de herança múltipla \"Monitor\""));
    }

    // Strategy 2 for a generalization that other tables would keep a foreign key to is refused and asked
    // again, the message saying why: every such key would otherwise end on the first specialized table.
    void strategyTwoIsRefusedForABaseWithDependentTables_data() {
        QTest::addColumn<bool>("autoRelacionamento");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("an attribute's table") << false << "possui tabelas de atributos";
        QTest::newRow("a self-relationship") << true << "possui auto-relacionamento";
    }
    void strategyTwoIsRefusedForABaseWithDependentTables() {
        QFETCH(bool, autoRelacionamento);
        QFETCH(QString, motivo);
        TConversaoDeTeste c;
        THierarquia h = Pessoas(c.Fonte, false);
        QList<TPassoRoteiro> roteiro;
        if (autoRelacionamento) {
            QVERIFY(h.Pessoa->AutoRelacionar("casa"));
            // Many-to-many at both ends, so the relationship gets its own table with foreign keys
            // to Pessoa. That table is the dependent one in this row.
            h.Pessoa->AutoRelacao()->Ligacoes()[0]->SetCardinalidade(TCodigoDeCardinalidade::ZeroN);
            h.Pessoa->AutoRelacao()->Ligacoes()[1]->SetCardinalidade(TCodigoDeCardinalidade::ZeroN);
        } else {
            // Answer 0 gives the attribute a table of its own that refers to Pessoa. Its question
            // comes before the one about the specialization, so its step must be in the script
            // first.
            Multivalorado(h.Pessoa, "fone", 1, 2);
            roteiro.append({"atributo-composto", "Pessoa.fone", 0});
        }
        roteiro << TPassoRoteiro{"especializacao", "Tipos", 2}
                << TPassoRoteiro{"especializacao-refazer", "Tipos", 0};
        QCOMPARE(c.Converta(roteiro), TFimConversao::Concluida);
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        QCOMPARE(c.TextosDosErros(),
                 QStringList{"A tabela \"Pessoa\" " + motivo + " e\rNão poderá ser excluída."});
        // Counted from the end because the rows ask different numbers of questions: three with the
        // attribute, two with the self-relationship. Using value() gives an empty text instead of
        // going out of range if fewer were asked.
        QCOMPARE(c.Roteiro.TextosA.value(c.Roteiro.TextosA.size() - 1),
                 "[Refazer]: " + c.Roteiro.TextosA.value(c.Roteiro.TextosA.size() - 2));
        QCOMPARE(h.Tipos->Usr_Conv_Opc, 0);
        // The dependent table points at the generalization, which stays.
        const QString despejo = Despejo(c.Logico);
        // The field to look for depends on the row: the relationship's table uses the reference in
        // its primary key, while the attribute's table has it as a mandatory foreign key.
        QVERIFY2(despejo.contains(autoRelacionamento ? "  possui_id: INTEGER [PK, FK Pessoa.id]"
                                                     : "  id_FK: INTEGER [FK Pessoa.id, NN]"),
                 qPrintable(despejo));
    }

    // Strategy 2: after the final pass the generalization's table is gone and each of its links is on every
    // specialized table, with the same codes; here the link to its own generalization, whose key the
    // specialized tables take with the generalization's fields.
    void theFinalPassReplacesTheGeneralization() {
        TConversaoDeTeste c;
        THierarquia h = Pessoas(c.Fonte, false);
        TEntidade* raiz = EntidadeComChave(c.Fonte, "Raiz", "rid", 300, 0);
        // Gives Pessoa a key from above. Its table is then keyed by rid, a foreign key to Raiz,
        // and its own id is left as unique and not null; the expected dump shows both fields in
        // that state on Fisica and Juridica.
        Especializacao(raiz, {h.Pessoa}, true, "Acima");
        // Strategy 0 above keeps Raiz as a table, and strategy 2 below removes Pessoa. The one
        // link from Raiz to Pessoa therefore ends as two, one to each specialized table.
        c.Converta({{"especializacao", "Acima", 0}, {"especializacao", "Tipos", 2}});
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        QCOMPARE(c.TextosDosErros(), QStringList());
        QCOMPARE(Despejo(c.Logico),
                 Linhas({"Fisica", "  cpf: VARCHAR(10)", "  id: INTEGER [UQ, NN]", "  nome: VARCHAR(10)",
                         "  rid: INTEGER [PK, FK Raiz.rid]", "Juridica", "  cnpj: VARCHAR(10)",
                         "  id: INTEGER [UQ, NN]", "  nome: VARCHAR(10)", "  rid: INTEGER [PK, FK Raiz.rid]",
                         "Raiz", "  rid: INTEGER [PK]", "Raiz_Fisica1: Raiz (1,1) -- Fisica (0,n)",
                         "Raiz_Juridica1: Raiz (1,1) -- Juridica (0,n)"}));
    }

    // The final pass reads the entities' tables: a second conversion after the first target is gone must
    // read nothing of it.
    void aSecondConversionAfterTheTargetIsGone() {
        TConversaoDeTeste c;
        TEntidade* pessoa = EntidadeComChave(c.Fonte, "Pessoa", "id");
        TEntidade* fisica = Entidade(c.Fonte, "Fisica", 100, 300);
        Atributo(fisica, "cpf");
        Especializacao(pessoa, {fisica}, false, "Tipos");
        // Held by a pointer so that it can be destroyed between the two conversions while the
        // source model lives on.
        auto alvo = std::make_unique<TModelo>();
        alvo->SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        c.Roteiro = TRoteiro({{"especializacao", "Tipos", 0}});
        // This first conversion writes to a target other than c.Logico, so it calls the export
        // directly and has to connect the script to the source model itself.
        c.Roteiro.Instale(c.Fonte);
        TConversao::ExportarParaLogico(c.Fonte, alvo.get());
        QVERIFY(c.Roteiro.Falhas.isEmpty());
        // From here on the tables of the first conversion no longer exist, though the entities
        // that were converted into them do.
        alvo.reset();
        // Strategy 2 on purpose, as it is the one that needs the final pass. Left-over references
        // from the first run would be followed there.
        QCOMPARE(c.Converta({{"especializacao", "Tipos", 2}}), TFimConversao::Concluida);
        QCOMPARE(Despejo(c.Logico), Linhas({"Fisica", "  cpf: VARCHAR(10)", "  id: INTEGER [PK]"}));
    }

    // A generalization whose other specialization chose strategy 0 keeps its table.
    void interferenceKeepsTheGeneralization() {
        TConversaoDeTeste c;
        TEntidade* pessoa = EntidadeComChave(c.Fonte, "Pessoa", "id", 300, 100);
        TEntidade* fisica = Entidade(c.Fonte, "Fisica", 100, 400);
        TEntidade* cliente = Entidade(c.Fonte, "Cliente", 500, 400);
        Atributo(fisica, "cpf");
        Atributo(cliente, "limite");
        Especializacao(pessoa, {fisica}, false, "E1");
        Especializacao(pessoa, {cliente}, false, "E2");
        // E1 alone would remove Pessoa, but E2 needs it as the target of Cliente's foreign key.
        // The answer 2 is not refused: Fisica still receives its own copy of id, without a foreign
        // key or a link, and Pessoa simply stays beside it.
        c.Converta({{"especializacao", "E1", 2}, {"especializacao", "E2", 0}});
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        QCOMPARE(Despejo(c.Logico),
                 Linhas({"Pessoa", "  id: INTEGER [PK]", "Fisica", "  cpf: VARCHAR(10)", "  id: INTEGER [PK]",
                         "Cliente", "  limite: VARCHAR(10)", "  id: INTEGER [PK, FK Pessoa.id]",
                         "Pessoa_Cliente1: Pessoa (1,1) -- Cliente (0,n)"}));
    }
};

QX_TEST_MAIN(TestConversaoEspecializacoes)
#include "test_conversao_especializacoes.moc"
