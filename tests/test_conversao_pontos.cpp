// Small conceptual models whose conversion used to give a schema a designer would not accept: names taken
// twice, keys incomplete or too wide, foreign keys of the wrong arity, tables without columns, and the
// constraints the diagram states. Each converted model also gets a script without inconsistencies from every
// shipped template.

#include "conversion/uFisico.h"
#include "conversion/uTemplate.h"
#include "diagram/att.h"
#include "model/uVisual.h"
#include "tests/support/aleatorio.h"
#include "tests/support/conversao.h"
#include "tests/support/fisico.h"
#include "tests/support/qxtest.h"

#include <QTemporaryDir>
#include <tuple>

using namespace qxtest;

using Montador = void (*)(TModelo&);
Q_DECLARE_METATYPE(Montador)
Q_DECLARE_METATYPE(QList<qxtest::TPassoRoteiro>)

namespace {

TAtributoOculto* Oculto(TBase* dono, const QString& nome, bool identificador, int minimo, int maximo) {
    return dono->AOcultos()->NovoAtributo(nome, QStringLiteral("INTEGER"), QPoint(-1, -1), identificador,
                                          {minimo, maximo});
}

// An entity that specializes a keyed generalization (strategy 0 gives it its key).
TEntidade* Especializada(TModelo& m) {
    TEntidade* pessoa = EntidadeComChave(m, QStringLiteral("Pessoa"), QStringLiteral("id"), 300, 100);
    TEntidade* aluno = Entidade(m, QStringLiteral("Aluno"), 300, 400);
    Atributo(aluno, QStringLiteral("curso"));
    Especializacao(pessoa, {aluno}, true, QStringLiteral("Papel"));
    return aluno;
}

// Three entities the conversion merges into one table (one-to-one, every instance with its partner).
std::tuple<TEntidade*, TEntidade*, TEntidade*> TresNumaTabela(TModelo& m) {
    TEntidade* pessoa = EntidadeComChave(m, "Pessoa", "cpf");
    TEntidade* titulo = EntidadeComChave(m, "Titulo", "num", 500, 100);
    TEntidade* conta = EntidadeComChave(m, "Conta", "cod", 900, 100);
    Relacao(m, "vota", {{pessoa, 1}, {titulo, 1}}, 300, 300);
    Relacao(m, "abre", {{pessoa, 1}, {conta, 1}}, 700, 300);
    return {pessoa, titulo, conta};
}

void AutoRelacione(TBaseEntidade* e, const QString& nome, int c0, int c1) {
    e->AutoRelacionar(nome);
    e->AutoRelacao()->Ligacoes()[0]->SetCardinalidade(qx::CardinalidadeDoNumero(c0));
    e->AutoRelacao()->Ligacoes()[1]->SetCardinalidade(qx::CardinalidadeDoNumero(c1));
}

} // namespace

class TestConversaoPontos : public QObject {
    Q_OBJECT

private slots:
    void cases_data() {
        QTest::addColumn<Montador>("monte");
        QTest::addColumn<QList<TPassoRoteiro>>("roteiro");
        QTest::addColumn<QString>("despejo");
        QTest::addColumn<QStringList>("erros");

        // Tables take free names when they are made, not when the file is read again.
        QTest::newRow("1 free table names")
            << Montador(+[](TModelo& m) {
                   Multivalorado(EntidadeComChave(m, "Cliente", "id"), "telefone", 1, 3);
                   Multivalorado(EntidadeComChave(m, "Loja", "cnpj", 500, 100), "telefone", 1, 3);
               })
            << QList<TPassoRoteiro>{{"atributo-composto", "Cliente.telefone", 0},
                                    {"atributo-composto", "Loja.telefone", 0}}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "Loja", "  cnpj: INTEGER [PK]", "telefone",
                       "  telefone_PK: INTEGER [PK]", "  telefone: VARCHAR(10)",
                       "  id_FK: INTEGER [FK Cliente.id, NN]", "telefone_1", "  telefone_1_PK: INTEGER [PK]",
                       "  telefone: VARCHAR(10)", "  cnpj_FK: INTEGER [FK Loja.cnpj, NN]",
                       "Cliente_telefone1: Cliente (1,1) -- telefone (1,n)",
                       "Loja_telefone_11: Loja (1,1) -- telefone_1 (1,n)"})
            << QStringList{};
        // (1,1)-(0,1) merged: keyed by the entity that may have no partner; the other's key unique and
        // nullable; the keys made before the merge keep one column for one column.
        QTest::newRow("2 one-to-one merge keys")
            << Montador(+[](TModelo& m) {
                   TEntidade* empregado = EntidadeComChave(m, "Empregado", "cpf");
                   TEntidade* depto = EntidadeComChave(m, "Depto", "num", 500, 100);
                   Multivalorado(depto, "local", 1, 3);
                   Relacao(m, "gerencia", {{empregado, 1}, {depto, 2}});
               })
            << QList<TPassoRoteiro>{{"atributo-composto", "Depto.local", 0}, {"fundir", "gerencia", 1}}
            << Linhas({"Depto+Empregado", "  num: INTEGER [UQ]", "  cpf: INTEGER [PK]", "local",
                       "  local_PK: INTEGER [PK]", "  local: VARCHAR(10)",
                       "  num_FK: INTEGER [FK Depto+Empregado.num, NN]",
                       "Depto_local1: Depto+Empregado (1,1) -- local (1,n)"})
            << QStringList{};
        // A hidden identifier joins the key after the attributes' tables are made: their keys take it too.
        QTest::newRow("3 attribute tables wait for the whole key")
            << Montador(+[](TModelo& m) {
                   TEntidade* e = EntidadeComChave(m, "Carro", "placa");
                   Multivalorado(e, "dono", 1, 3);
                   Oculto(e, "uf", true, 1, 1);
               })
            << QList<TPassoRoteiro>{{"atributo-composto", "Carro.dono", 0}}
            << Linhas({"Carro", "  placa: INTEGER [PK]", "  uf: INTEGER [PK]", "dono",
                       "  dono_PK: INTEGER [PK]", "  dono: VARCHAR(10)",
                       "  placa_FK: INTEGER [FK Carro.placa, NN]", "  uf_FK: INTEGER [FK Carro.uf, NN]",
                       "Carro_dono1: Carro (1,1) -- dono (1,n)"})
            << QStringList{};
        // A sub-entity has its key only after the specialization: its self-relationship comes later.
        QTest::newRow("4 self-relationship of a specialized entity")
            << Montador(+[](TModelo& m) { AutoRelacione(Especializada(m), "monitora", 4, 4); })
            << QList<TPassoRoteiro>{{"especializacao", "Papel", 0}}
            << Linhas({"Pessoa", "  id: INTEGER [PK]", "Aluno", "  curso: VARCHAR(10)",
                       "  id: INTEGER [PK, FK Pessoa.id]", "monitora", "  id: INTEGER [PK, FK Aluno.id]",
                       "  possui_id: INTEGER [PK, FK Aluno.id]", "Pessoa_Aluno1: Pessoa (1,1) -- Aluno (0,n)",
                       "Aluno_monitora1: Aluno (0,n) -- monitora (0,1)"})
            << QStringList{};
        // Without identifiers the tables of a self-relationship and of a many-to-many relationship would
        // have no column: neither is made, and the conversion says why.
        QTest::newRow("4 no relationship table without columns")
            << Montador(+[](TModelo& m) {
                   TEntidade* nota = Entidade(m, "Nota");
                   Atributo(nota, "texto");
                   AutoRelacione(nota, "responde", 4, 4);
                   TEntidade* livro = Entidade(m, "Livro", 500, 100);
                   Atributo(livro, "titulo");
                   Relacao(m, "cita", {{nota, 4}, {livro, 4}});
               })
            << QList<TPassoRoteiro>{}
            << Linhas({"Nota", "  texto: VARCHAR(10)", "Livro", "  titulo: VARCHAR(10)"})
            << QStringList{"\"Livro\" não possui identificador!\rA tabela do relacionamento \"cita\" não "
                           "será criada.",
                           "\"Nota\" não possui identificador!\rA tabela do relacionamento \"cita\" não será "
                           "criada.",
                           "\"Nota\" não possui identificador!\rA tabela do auto-relacionamento \"responde\" "
                           "não será criada."};
        // A specialized entity left in its generalization's table holds some of its rows only: the key of
        // a one-to-one partner merged there may be null.
        QTest::newRow("5 specialized entity without a table of its own")
            << Montador(+[](TModelo& m) {
                   TEntidade* pessoa = EntidadeComChave(m, "Pessoa", "id", 300, 100);
                   TEntidade* aluno = Entidade(m, "Aluno", 300, 400);
                   Especializacao(pessoa, {aluno}, true, "Papel");
                   TEntidade* carteira = EntidadeComChave(m, "Carteira", "num", 700, 400);
                   Relacao(m, "porta", {{aluno, 1}, {carteira, 1}}, 500, 400);
               })
            << QList<TPassoRoteiro>{{"especializacao", "Papel", 0}, {"entidade-sem-atributos", "Aluno", 0}}
            << Linhas({"Pessoa+Carteira", "  id: INTEGER [PK]", "  num: INTEGER [UQ]"}) << QStringList{};
        // An associative entity between entities without identifiers: with attributes its table stands for
        // the relationship, without any it is left without columns and the conversion says so.
        QTest::newRow("13 associative entity without identifiers")
            << Montador(+[](TModelo& m) {
                   TEntidade* nota = Entidade(m, "Nota");
                   Atributo(nota, "texto");
                   TEntidade* livro = Entidade(m, "Livro", 500, 100);
                   Atributo(livro, "titulo");
                   for (const char* nome : {"Leitura", "Citacao"}) {
                       auto* x = new TEntidadeAssoss(&m);
                       x->SetNome(nome);
                       x->SetBounds(300, nome[0] == 'L' ? 300 : 500, 127, 66);
                       x->Relacao()->SetNome(QStringLiteral("R") + nome);
                       x->Relacao()->Relacione(nota);
                       x->Relacao()->Relacione(livro);
                       x->Relacao()->GetLigacao(nota)->SetCardinalidade(TCodigoDeCardinalidade::ZeroN);
                       x->Relacao()->GetLigacao(livro)->SetCardinalidade(TCodigoDeCardinalidade::ZeroN);
                       if (nome[0] == 'L') Atributo(x, "data");
                   }
               })
            << QList<TPassoRoteiro>{}
            << Linhas({"Nota", "  texto: VARCHAR(10)", "Livro", "  titulo: VARCHAR(10)", "Citacao",
                       "RLeitura_Leitura", "  data: VARCHAR(10)",
                       "Livro_RLeitura1: Livro (1,1) -- RLeitura_Leitura (0,n)",
                       "Nota_RLeitura1: Nota (1,1) -- RLeitura_Leitura (0,n)"})
            << QStringList{"\"Livro\" não possui identificador!\rA tabela \"RLeitura\" ficará sem chave "
                           "estrangeira para \"Livro\".",
                           "\"Nota\" não possui identificador!\rA tabela \"RLeitura\" ficará sem chave "
                           "estrangeira para \"Nota\".",
                           "\"Livro\" não possui identificador!\rA tabela do relacionamento \"RCitacao\" não "
                           "será criada.",
                           "\"Nota\" não possui identificador!\rA tabela do relacionamento \"RCitacao\" não "
                           "será criada.",
                           "A tabela \"Citacao\" da entidade associativa \"Citacao\" ficará sem campos!"};
        // A relationship of three entities merged into one table (one-to-one): a table of its own, with a
        // foreign key to that table's key (the row that holds the instance) for each of them.
        QTest::newRow("9 n-ary within one table")
            << Montador(+[](TModelo& m) {
                   const auto [pessoa, titulo, conta] = TresNumaTabela(m);
                   Relacao(m, "indica", {{pessoa, 4}, {titulo, 4}, {conta, 4}}, 500, 500);
               })
            << QList<TPassoRoteiro>{}
            << Linhas({"Pessoa+Titulo+Conta", "  cpf: INTEGER [PK]", "  num: INTEGER [UQ, NN]",
                       "  cod: INTEGER [UQ, NN]", "indica", "  cpf: INTEGER [PK, FK Pessoa+Titulo+Conta.cpf]",
                       "  cpf1: INTEGER [PK, FK Pessoa+Titulo+Conta.cpf]",
                       "  cpf2: INTEGER [PK, FK Pessoa+Titulo+Conta.cpf]",
                       "indica_Pessoa+Titulo+Conta1: indica (0,n) -- Pessoa+Titulo+Conta (0,1)",
                       "indica_Pessoa+Titulo+Conta2: indica (0,n) -- Pessoa+Titulo+Conta (0,1)",
                       "indica_Pessoa+Titulo+Conta3: indica (0,n) -- Pessoa+Titulo+Conta (0,1)"})
            << QStringList{};
        // The same for a many-to-many relationship of two entities merged into a third one's table.
        QTest::newRow("9 many-to-many within one table")
            << Montador(+[](TModelo& m) {
                   const auto partes = TresNumaTabela(m);
                   Relacao(m, "paga", {{std::get<1>(partes), 4}, {std::get<2>(partes), 4}}, 500, 500);
               })
            << QList<TPassoRoteiro>{}
            << Linhas({"Pessoa+Titulo+Conta", "  cpf: INTEGER [PK]", "  num: INTEGER [UQ, NN]",
                       "  cod: INTEGER [UQ, NN]", "paga", "  cpf: INTEGER [PK, FK Pessoa+Titulo+Conta.cpf]",
                       "  cpf1: INTEGER [PK, FK Pessoa+Titulo+Conta.cpf]",
                       "Pessoa+Titulo+Conta_paga1: Pessoa+Titulo+Conta (1,1) -- paga (0,n)",
                       "Pessoa+Titulo+Conta_paga2: Pessoa+Titulo+Conta (1,1) -- paga (0,n)"})
            << QStringList{};
        // Keyed by the first generalization's key, the other generalization's key unique.
        QTest::newRow("5 multiple inheritance")
            << Montador(+[](TModelo& m) {
                   TEntidade* a = EntidadeComChave(m, "A", "ida");
                   TEntidade* b = EntidadeComChave(m, "B", "idb", 500, 100);
                   TEntidade* ab = Entidade(m, "AB", 300, 400);
                   Atributo(ab, "x");
                   Especializacao(b, {ab}, true, "EB");
                   Especializacao(a, {ab}, true, "EA");
               })
            << QList<TPassoRoteiro>{{"especializacao", "EB", 0}, {"especializacao", "EA", 0}}
            << Linhas({"A", "  ida: INTEGER [PK]", "B", "  idb: INTEGER [PK]", "AB", "  x: VARCHAR(10)",
                       "  ida: INTEGER [PK, FK A.ida]", "  idb: INTEGER [FK B.idb, UQ, NN]",
                       "AB_A1: AB (1,n) -- A (1,1)", "AB_B1: AB (1,n) -- B (1,1)"})
            << QStringList{};
        // The parts of a composite identifier are the key, in the entity's table: nothing to ask.
        QTest::newRow("7 composite identifier")
            << Montador(+[](TModelo& m) {
                   TEntidade* e = Entidade(m, "Sala");
                   TAtributo* codigo = Atributo(e, "codigo", true);
                   codigo->Barra()->NovoAtributo("predio");
                   codigo->Barra()->NovoAtributo("numero");
                   e->OrganizeAtributos();
                   Atributo(e, "lugares");
               })
            << QList<TPassoRoteiro>{}
            << Linhas({"Sala", "  predio: VARCHAR(10) [PK]", "  numero: VARCHAR(10) [PK]",
                       "  lugares: VARCHAR(10)"})
            << QStringList{};
        // A self-relationship of a composite key: the instance's key, then its partner's, two foreign keys.
        QTest::newRow("8 two keys to one composite key")
            << Montador(+[](TModelo& m) {
                   TEntidade* e = EntidadeComChave(m, "Voo", "numero");
                   Atributo(e, "data", true, "DATE");
                   AutoRelacione(e, "conexao", 4, 4);
               })
            << QList<TPassoRoteiro>{}
            << Linhas({"Voo", "  numero: INTEGER [PK]", "  data: DATE [PK]", "conexao",
                       "  numero: INTEGER [PK, FK Voo.numero]", "  data: DATE [PK, FK Voo.data]",
                       "  possui_numero: INTEGER [PK, FK Voo.numero]",
                       "  possui_data: DATE [PK, FK Voo.data]", "Voo_conexao1: Voo (0,n) -- conexao (0,1)"})
            << QStringList{};
        // A ternary relationship with a (1,1) side: keyed by the others.
        QTest::newRow("9 n-ary with a (1,1) side")
            << Montador(+[](TModelo& m) {
                   TEntidade* a = EntidadeComChave(m, "Aula", "ida");
                   TEntidade* p = EntidadeComChave(m, "Prof", "idp", 500, 100);
                   TEntidade* s = EntidadeComChave(m, "Sala", "ids", 300, 400);
                   Relacao(m, "ocupa", {{a, 4}, {p, 1}, {s, 4}});
               })
            << QList<TPassoRoteiro>{}
            << Linhas({"Aula", "  ida: INTEGER [PK]", "Prof", "  idp: INTEGER [PK]", "Sala",
                       "  ids: INTEGER [PK]", "ocupa", "  ida: INTEGER [PK, FK Aula.ida]",
                       "  idp: INTEGER [FK Prof.idp, NN]", "  ids: INTEGER [PK, FK Sala.ids]",
                       "ocupa_Aula1: ocupa (0,n) -- Aula (0,1)", "ocupa_Prof1: ocupa (0,n) -- Prof (1,1)",
                       "ocupa_Sala1: ocupa (0,n) -- Sala (0,1)"})
            << QStringList{};
        // Weak entities take their owner's key into theirs, along chains.
        QTest::newRow("10 weak entities") << Montador(+[](TModelo& m) {
            TEntidade* empregado = EntidadeComChave(m, "Empregado", "cpf");
            TEntidade* dependente = EntidadeComChave(m, "Dependente", "nome", 500, 100);
            TEntidade* vacina = EntidadeComChave(m, "Vacina", "dose", 900, 100);
            // Drawn before the relationship that identifies the dependent.
            Relacao(m, "recebe", {{dependente, 1}, {vacina, 4}}, 700, 300)
                ->GetLigacao(vacina)
                ->SetFraca(true);
            Relacao(m, "tem", {{empregado, 1}, {dependente, 4}})->GetLigacao(dependente)->SetFraca(true);
        }) << QList<TPassoRoteiro>{}
                                          << Linhas({"Empregado", "  cpf: INTEGER [PK]", "Dependente",
                                                     "  nome: INTEGER [PK]",
                                                     "  cpf: INTEGER [PK, FK Empregado.cpf]", "Vacina",
                                                     "  dose: INTEGER [PK]",
                                                     "  nome: INTEGER [PK, FK Dependente.nome]",
                                                     "  cpf: INTEGER [PK, FK Dependente.cpf]",
                                                     "Empregado_Dependente1: Empregado (1,1) -- Dependente "
                                                     "(0,n)",
                                                     "Dependente_Vacina1: Dependente (1,1) -- Vacina (0,n)"})
                                          << QStringList{};
        // An optional hidden attribute in a table of its own: a key like a drawn one's, whether it is
        // single-valued or multivalued of at most one value.
        QTest::newRow("12 hidden optional attribute")
            << Montador(+[](TModelo& m) {
                   TEntidade* cliente = EntidadeComChave(m, "Cliente", "id");
                   Oculto(cliente, "apelido", false, 0, 0);
                   Oculto(cliente, "site", false, 0, 1);
               })
            << QList<TPassoRoteiro>{{"oculto-opcional", "Cliente.apelido", 0},
                                    {"oculto-opcional", "Cliente.site", 0}}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "apelido", "  apelido_PK: INTEGER [PK]",
                       "  apelido: INTEGER", "  id_FK: INTEGER [FK Cliente.id, UQ, NN]", "site",
                       "  site_PK: INTEGER [PK]", "  site: INTEGER",
                       "  id_FK: INTEGER [FK Cliente.id, UQ, NN]",
                       "Cliente_apelido1: Cliente (1,1) -- apelido (0,1)",
                       "Cliente_site1: Cliente (1,1) -- site (0,1)"})
            << QStringList{};
        // Entities without identifiers: the relationship's keys cannot be made, and the conversion says so.
        QTest::newRow("13 relationship without identifiers")
            << Montador(+[](TModelo& m) {
                   TEntidade* a = Entidade(m, "Nota");
                   Atributo(a, "texto");
                   TEntidade* b = EntidadeComChave(m, "Livro", "isbn", 500, 100);
                   Relacao(m, "cita", {{a, 1}, {b, 4}});
               })
            << QList<TPassoRoteiro>{}
            << Linhas({"Nota", "  texto: VARCHAR(10)", "Livro", "  isbn: INTEGER [PK]",
                       "Nota_Livro1: Nota (1,1) -- Livro (0,n)"})
            << QStringList{
                   "\"Nota\" não possui identificador!\rA tabela \"Livro\" ficará sem chave estrangeira "
                   "para \"Nota\"."};
    }
    void cases() {
        QFETCH(Montador, monte);
        QFETCH(QList<TPassoRoteiro>, roteiro);
        QFETCH(QString, despejo);
        QFETCH(QStringList, erros);
        TConversaoDeTeste c;
        monte(c.Fonte);
        const TFimConversao fim = c.Converta(roteiro);
        QCOMPARE(fim, TFimConversao::Concluida);
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        QVERIFY(c.Roteiro.Esgotado());
        QCOMPARE(Despejo(c.Logico), despejo);
        QCOMPARE(c.TextosDosErros(), erros);
        // Red in the log, as an error box.
        for (const auto& [texto, tipo] : std::as_const(c.Erros))
            QCOMPARE(tipo, 0);
        // The file holds what the conversion made: reopened, nothing is renamed or lost.
        QTemporaryDir pasta;
        QVERIFY(c.Logico.Salvar(pasta.filePath("l.xml")));
        TVisual visual;
        TModelo* lido = visual.gera(pasta.filePath("l.xml"), false);
        QVERIFY(lido);
        QCOMPARE(Despejo(*lido), despejo);
        QCOMPARE(ConfiraEstrutura(*lido, c.TextosDosErros()), QStringList());
        // Every shipped template writes it without an inconsistency, but for a table left without columns
        // (the conversion said so), which the script names.
        const auto tabelas = lido->Tabelas();
        const bool vazia = std::any_of(tabelas.cbegin(), tabelas.cend(),
                                       [](TTabela* t) { return qx::CamposDeTabela(t).isEmpty(); });
        for (const QString& arquivo : {QStringLiteral("postgresql.xml"), QStringLiteral("sqlite.xml")}) {
            QCOMPARE(lido->Template()->LoadFromXML(TemplateDistribuido(arquivo)), QString());
            const TResultadoFisico r = qx::GereEsquemaFisico(*lido);
            QVERIFY2(r.Erro == vazia, qPrintable(r.Script));
        }
    }
};

QX_TEST_MAIN(TestConversaoPontos)
#include "test_conversao_pontos.moc"
