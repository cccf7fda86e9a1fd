// Conversion into a logical model: starting it and naming the new model, the question protocol (letters,
// accept-all, cancel, no callback), the log and the two endings, the cross references, and the conversion
// of entities, attributes of every kind and text notes.

#include "diagram/att.h"
#include "diagram/texto.h"
#include "model/uVisual.h"
#include "tests/support/conversao.h"
#include "tests/support/qxtest.h"

using namespace qxtest;

using Montador = void (*)(TModelo&);
// Qt Test keeps the cells of a data table as QVariant, so a function pointer and a script can be
// columns only once they are declared as metatypes.
Q_DECLARE_METATYPE(Montador)
Q_DECLARE_METATYPE(QList<qxtest::TPassoRoteiro>)

namespace {

// The usual starting point: an entity whose identifier "id" becomes the line "  id: INTEGER [PK]"
// in the dumps below.
TEntidade* Cliente(TModelo& m) {
    return EntidadeComChave(m, QStringLiteral("Cliente"), QStringLiteral("id"));
}

// Ending of a question's text when its object has no remark; with one, the remark follows
// "Observação: " instead.
const QString SemObs = QStringLiteral("Observação: [Não há observações]");

} // namespace

// Most tests build a conceptual model, convert it with scripted answers and compare a text dump of
// the result. The dump lists each table with its fields indented below it, then the links, each
// side with its cardinality. A scripted answer is the index of an option, counted from 0.
class TestConversao : public QObject {
    Q_OBJECT

private slots:
    // ------------------------------------------------------------------------------ starting, naming

    void theWorkspaceMakesANewLogicalModel() {
        // Declared before the workspace that points to it, so it is destroyed after it.
        TWriterMsg writer;
        TVisual visual;
        visual.Writer = &writer;
        TModelo* conceitual = visual.gera();
        Cliente(*conceitual);
        // Starts with a value the test does not expect, so Concluida must have been written by the
        // conversion.
        TFimConversao fim = TFimConversao::Sistema;
        TModelo* primeiro = TConversao::ExportarParaLogico(visual, conceitual, &fim);
        QVERIFY(primeiro);
        QCOMPARE(fim, TFimConversao::Concluida);
        QCOMPARE(primeiro->Nome(), QStringLiteral("LOGICO_1"));
        QCOMPARE(primeiro->TipoDeModelo(), TTipoDeModelo::Logico);
        QCOMPARE(visual.Modelo(), primeiro);
        QCOMPARE(Despejo(*primeiro), Linhas({"Cliente", "  id: INTEGER [PK]"}));
        // The source is passed explicitly, because the workspace's current model is now the
        // logical one just made. The ending is an optional argument.
        TModelo* segundo = TConversao::ExportarParaLogico(visual, conceitual);
        QCOMPARE(segundo->Nome(), QStringLiteral("LOGICO_2"));
        // The conceptual model keeps its objects and its type.
        QCOMPARE(conceitual->TipoDeModelo(), TTipoDeModelo::Conceitual);
        // Brings the count up to date before it is read.
        conceitual->AtualizaQtdItens();
        QCOMPARE(conceitual->QtdEntidade(), 1);
        visual.SetModelo(primeiro);
        // Closes LOGICO_1 while LOGICO_2 stays open. The next conversion takes LOGICO_1 again, so
        // the number is the first free one and not a running counter.
        visual.Fecha();
        QCOMPARE(TConversao::ExportarParaLogico(visual, conceitual)->Nome(), QStringLiteral("LOGICO_1"));
    }

    void logLinesAndEntities() {
        TConversaoDeTeste c;
        TEntidade* cliente = Cliente(c.Fonte);
        cliente->SetBounds(140, 90, 102, 66);
        // Has the same name but no attributes, so it gets its entity line in the log and no
        // attribute line.
        Entidade(c.Fonte, QStringLiteral("Cliente"), 400, 300);
        auto* nota = new TTexto(&c.Fonte);
        nota->SetNome(QStringLiteral("Obs.: vendas"));
        nota->SetTipo(1);
        nota->SetTextAlin(2);
        nota->SetCor(QColor(10, 20, 30));
        nota->SetObservacoes(QStringLiteral("nota"));
        nota->SetBounds(50, 500, 150, 40);
        QCOMPARE(c.Converta(), TFimConversao::Concluida);
        // The order of the log shows the passes: tables for all entities come first, then the
        // attributes entity by entity, then the texts. Attributes therefore find all the entities'
        // tables in place.
        QCOMPARE(c.Log(),
                 QStringList({"Iniciando exportação...", "Exportando entidade \"Cliente\"",
                              "Exportando entidade \"Cliente\"",
                              "Exportando atributos da entidade \"Cliente\"", "Exportando atributo \"id\"",
                              "Exportando textos...", "Textos exportados: 1", "Exportação finalizada"}));
        const auto& linhas = c.Writer.Linhas();
        QVERIFY(linhas.front().Negrito && linhas.back().Negrito);
        QVERIFY(!linhas[1].Negrito && !linhas[1].Vermelho);
        QVERIFY(c.Erros.isEmpty());
        // Two entities with one name give two tables, the second with the first free name, each where its
        // entity stood: a file reader never has to rename one.
        QCOMPARE(Despejo(c.Logico), Linhas({"Cliente", "  id: INTEGER [PK]", "Cliente_1"}));
        QList<TTabela*> tabelas;
        TTexto* copia = nullptr;
        for (TBase* b : c.Logico.Objetos()) {
            if (auto* t = dynamic_cast<TTabela*>(b)) tabelas.append(t);
            if (auto* t = dynamic_cast<TTexto*>(b)) copia = t;
        }
        QCOMPARE(tabelas[0]->BoundsRect().topLeft(), QPoint(140, 90));
        QCOMPARE(tabelas[1]->BoundsRect().topLeft(), QPoint(400, 300));
        QVERIFY(copia);
        QCOMPARE(copia->Nome(), QStringLiteral("Obs.: vendas"));
        QCOMPARE(copia->Tipo(), 1);
        // QCOMPARE wants both sides of one type, hence the cast.
        QCOMPARE(copia->TextAlin(), qint16(2));
        QCOMPARE(copia->Cor(), QColor(10, 20, 30));
        QCOMPARE(copia->Observacoes(), QStringLiteral("nota"));
        QCOMPARE(copia->BoundsRect().topLeft(), QPoint(50, 500));
        QCOMPARE(copia->Width(), 150);
    }

    void thePrimitivesOfTheTargetModel() {
        TModelo m;
        // Sets the type directly on an empty model, as the other tests do for targets they make by
        // hand.
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        TTabela* pessoa = m.NovaTabela("Pessoa", QPoint(40, 50));
        TTabela* outra = m.NovaTabela("Pessoa", QPoint(400, 50));
        TTabela* telefone = m.NovaTabela("Telefone", QPoint(400, 300));
        // Names are kept as given, even when repeated; the tool is left unset.
        QCOMPARE(outra->Nome(), QStringLiteral("Pessoa"));
        QCOMPARE(pessoa->BoundsRect().topLeft(), QPoint(40, 50));
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        // The first code belongs to the first table and the second to the second, so the dump
        // reads Pessoa (1,1) -- Telefone (0,n). The name joins both table names and adds a number.
        TLigaTabela* liga =
            m.LigarTabelas(pessoa, telefone, TCodigoDeCardinalidade::UmUm, TCodigoDeCardinalidade::ZeroN);
        QVERIFY(liga);
        QCOMPARE(liga->Nome(), QStringLiteral("Pessoa_Telefone1"));
        QCOMPARE(liga->Tabela(0), pessoa);
        QCOMPARE(liga->Tabela(1), telefone);
        // A code outside 1..4 leaves its label as it was.
        TLigaTabela* segunda =
            m.LigarTabelas(telefone, outra, TCodigoDeCardinalidade::Nenhuma, TCodigoDeCardinalidade::UmN);
        QCOMPARE(Despejo(m),
                 Linhas({"Pessoa", "Pessoa", "Telefone", "Pessoa_Telefone1: Pessoa (1,1) -- Telefone (0,n)",
                         "Telefone_Pessoa1: Telefone (0,1) -- Pessoa (1,n)"}));
        // A link that cannot be made is none: the last one made keeps its labels.
        TModelo outroModelo;
        TTabela* alheia = outroModelo.NovaTabela("Alheia", QPoint(0, 0));
        // Three refusals: a table with itself, a table of another model and a null table. Each
        // returns null before any label is set.
        QVERIFY(!m.LigarTabelas(pessoa, pessoa, TCodigoDeCardinalidade::UmN, TCodigoDeCardinalidade::UmN));
        QVERIFY(!m.LigarTabelas(pessoa, alheia, TCodigoDeCardinalidade::UmN, TCodigoDeCardinalidade::UmN));
        QVERIFY(!m.LigarTabelas(nullptr, pessoa, TCodigoDeCardinalidade::UmN, TCodigoDeCardinalidade::UmN));
        // Had a refused call gone on to set its labels, they would have landed on this link, the
        // last one made; it still has ZeroUm and UmN.
        QCOMPARE(m.Conversao_LastLigaTab(), segunda);
        QCOMPARE(segunda->Ligacoes()[0]->Cardinalidade(), TCodigoDeCardinalidade::ZeroUm);
        QCOMPARE(segunda->Ligacoes()[1]->Cardinalidade(), TCodigoDeCardinalidade::UmN);
    }

    // ------------------------------------------------------------------------------------- protocol

    void lettersAndTheAcceptAllOptionLast() {
        TConversaoDeTeste c;
        Multivalorado(Cliente(c.Fonte), QStringLiteral("telefone"), 1, 3);
        // Option 1 is the second one, lettered B. The letters exist in the shown text alone;
        // answers and Opcoes go by index.
        c.Converta({{"atributo-composto", "Cliente.telefone", 1}});
        QVERIFY(c.Roteiro.Falhas.isEmpty());
        QCOMPARE(c.Roteiro.TextosA, QStringList({"Atributo composto e multivalorado encontrado \r"
                                                 "Atributo: telefone. Entidade/Relação: Cliente\r" +
                                                 SemObs}));
        QCOMPARE(c.Roteiro.TextosB,
                 QStringList({"A) - Criar uma tabela para acomodar os atributos\r\n"
                              "B) - Incluir os atributos como campos na tabela \"Cliente\"\r\n"
                              "C) - Deste ponto em diante aceitar todas as sugestões.\r\n"}));
        QCOMPARE(c.Roteiro.Topicos, QList<int>({0}));
        QCOMPARE(c.Roteiro.Entradas, QList<int>({0}));
        // The data carries the options without letters, the accept-all one last.
        const TQuestao& q = c.Roteiro.Mostradas[0];
        QCOMPARE(q.Opcoes, QStringList({"Criar uma tabela para acomodar os atributos",
                                        "Incluir os atributos como campos na tabela \"Cliente\"",
                                        "Deste ponto em diante aceitar todas as sugestões."}));
        // Index 2 is the last of three options, so the accept-all choice follows the real ones and
        // does not shift their numbers.
        QCOMPARE(q.AceitarTodas(), 2);
        QCOMPARE(q.Objeto->Nome(), QStringLiteral("telefone"));
        QCOMPARE(q.Dono->Nome(), QStringLiteral("Cliente"));
        QCOMPARE(q.Numero, 1);
        // The maximum of 3 gives three fields: the plain name first, then the same name with 1 and
        // 2.
        QCOMPARE(Despejo(c.Logico), Linhas({"Cliente", "  id: INTEGER [PK]", "  telefone: VARCHAR(10)",
                                            "  telefone1: VARCHAR(10)", "  telefone2: VARCHAR(10)"}));
    }

    void acceptingAllLastsForThatConversionOnly() {
        TConversaoDeTeste c;
        TEntidade* cliente = Cliente(c.Fonte);
        Multivalorado(cliente, QStringLiteral("telefone"), 1, 3);
        Multivalorado(cliente, QStringLiteral("email"), 0, 21);
        TAtributo* endereco = Atributo(cliente, QStringLiteral("endereco"));
        // Parts added through Barra make the attribute composite.
        endereco->Barra()->NovoAtributo(QStringLiteral("rua"));
        // Todas answers the first question with accept-all. No steps are scripted for the other
        // two, since they must be settled without being shown.
        c.Converta({{"atributo-composto", "Cliente.telefone", Todas}});
        QVERIFY(c.Roteiro.Falhas.isEmpty());
        QCOMPARE(c.Roteiro.Mostradas.size(), 1);
        QCOMPARE(c.Roteiro.Respondidas.size(), 3);
        QList<int> respostas;
        QList<bool> automaticas;
        // Respondidas holds each question with the answer used, whether shown or settled
        // automatically; Mostradas holds just the shown ones.
        for (const auto& [q, r] : c.Roteiro.Respondidas) {
            respostas.append(r);
            automaticas.append(q.Automatica);
        }
        // Each takes its own suggestion.
        QCOMPARE(respostas, QList<int>({0, 0, 1}));
        QCOMPARE(automaticas, QList<bool>({false, true, true}));
        // The flag is cleared when the conversion ends; left set, it would silence the questions
        // of the next one.
        QVERIFY(!c.Fonte.YesToAll);
        // A table made for an attribute gets its own key, the value and a foreign key to its
        // owner. The attribute's minimum shows in the link: 1 for telefone gives (1,n), 0 for
        // email gives (0,n).
        QCOMPARE(Despejo(c.Logico),
                 Linhas({"Cliente", "  id: INTEGER [PK]", "  rua: VARCHAR(10)", "telefone",
                         "  telefone_PK: INTEGER [PK]", "  telefone: VARCHAR(10)",
                         "  id_FK: INTEGER [FK Cliente.id, NN]", "email", "  email_PK: INTEGER [PK]",
                         "  email: VARCHAR(10)", "  id_FK: INTEGER [FK Cliente.id, NN]",
                         "Cliente_telefone1: Cliente (1,1) -- telefone (1,n)",
                         "Cliente_email1: Cliente (1,1) -- email (0,n)"}));
        // The next conversion asks again.
        TModelo outro;
        outro.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        TRoteiro roteiro({{"atributo-composto", "Cliente.telefone", 1},
                          {"atributo-composto", "Cliente.email", 1},
                          {"atributo-composto", "Cliente.endereco", 1}});
        // Installs a new script on the same source model, so the questions now go to it rather
        // than to the one held by c.
        roteiro.Instale(c.Fonte);
        TConversao::ExportarParaLogico(c.Fonte, &outro);
        QVERIFY(roteiro.Falhas.isEmpty());
        QCOMPARE(roteiro.Mostradas.size(), 3);
    }

    void cancellingStopsAndKeepsWhatWasBuilt() {
        TConversaoDeTeste c;
        TEntidade* cliente = Cliente(c.Fonte);
        Multivalorado(cliente, QStringLiteral("telefone"), 1, 2);
        Multivalorado(cliente, QStringLiteral("email"), 1, 2);
        Multivalorado(EntidadeComChave(c.Fonte, QStringLiteral("Pedido"), QStringLiteral("numero"), 500),
                      QStringLiteral("itens"), 1, 2);
        auto* nota = new TTexto(&c.Fonte);
        nota->SetNome(QStringLiteral("Obs.: nota"));
        // An answer of -1 cancels. The first question is answered normally, so there is something
        // built that must be kept.
        QCOMPARE(c.Converta({{"atributo-composto", "Cliente.telefone", 1},
                             {"atributo-composto", "Cliente.email", -1}}),
                 TFimConversao::Cancelada);
        QVERIFY(c.Roteiro.Esgotado());
        // The number tells the endings apart: 1 for one brought about by the user, 0 for one by
        // the system. The outer parentheses keep the commas in the braces from splitting the macro
        // argument.
        QCOMPARE(c.Erros, (QList<QPair<QString, int>>{{"Operação finalizada pelo usuário!", 1}}));
        // The warning writes no log line; the closing line still comes, and no later pass ran.
        QCOMPARE(c.Log().mid(c.Log().size() - 2),
                 QStringList({"Exportando atributo \"email\"", "Exportação finalizada"}));
        QVERIFY(!c.Log().contains("Exportando textos..."));
        // Pedido stands there without fields because all entity tables are made before any
        // attribute is converted. Of email nothing was built, since its question was the one
        // cancelled.
        QCOMPARE(Despejo(c.Logico), Linhas({"Cliente", "  id: INTEGER [PK]", "  telefone: VARCHAR(10)",
                                            "  telefone1: VARCHAR(10)", "Pedido"}));
        // Both flags must be back to false after a cancelled run too, not just after a completed
        // one.
        QVERIFY(!c.Fonte.YesToAll);
        QVERIFY(!c.Fonte.NoChangeCursor);
    }

    void withoutACallbackEveryQuestionCancels() {
        TConversaoDeTeste c;
        TEntidade* cliente = Cliente(c.Fonte);
        // The first run asks nothing and completes; the multivalued attribute is added afterwards,
        // to raise a question in the second run.
        QCOMPARE(c.Converta(), TFimConversao::Concluida); // no question, no callback needed
        c.Fonte.onQuestao = nullptr;
        Multivalorado(cliente, QStringLiteral("telefone"), 1, 2);
        // A fresh target, because c.Logico already holds the result of the first run.
        TModelo outro;
        outro.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        TFimConversao fim = TFimConversao::Concluida;
        TConversao::ExportarParaLogico(c.Fonte, &outro, &fim);
        QCOMPARE(fim, TFimConversao::Cancelada);
        QCOMPARE(c.Erros.last(), (QPair<QString, int>{"Operação finalizada pelo usuário!", 1}));
        // The question is still recorded, with -1 as its answer, although there is no callback to
        // show it.
        QCOMPARE(c.Roteiro.Respondidas.last().second, -1);
    }

    void answersOutsideTheOptionsCancel() {
        TConversaoDeTeste c;
        Multivalorado(Cliente(c.Fonte), QStringLiteral("telefone"), 1, 2);
        // The question has three options, 0 to 2, so 7 fits none of them and is recorded as -1,
        // the same as a cancel.
        QCOMPARE(c.Converta({{"atributo-composto", "Cliente.telefone", 7}}), TFimConversao::Cancelada);
        QCOMPARE(c.Roteiro.Respondidas.last().second, -1);
    }

    void theSystemEnding() {
        TConversaoDeTeste c;
        Cliente(c.Fonte);
        TFimConversao fim = TFimConversao::Concluida;
        // A null target brings about the system ending. The call returns true all the same, so the
        // outcome has to be read from fim.
        QVERIFY(TConversao::ExportarParaLogico(c.Fonte, nullptr, &fim));
        QCOMPARE(fim, TFimConversao::Sistema);
        QCOMPARE(c.Erros, (QList<QPair<QString, int>>{
                              {"Erro no processo de conversão.\rOperação finalizada pelo sistema!", 0}}));
        // The closing line is written here as well, with nothing between it and the opening one:
        // no entity was reached.
        QCOMPARE(c.Log(), QStringList({"Iniciando exportação...", "Exportação finalizada"}));
    }

    // Conversion references join the two models only while the conversion runs.
    void referencesDoNotOutliveTheConversion() {
        TConversaoDeTeste c;
        Multivalorado(Cliente(c.Fonte), QStringLiteral("fone"), 1, 2);
        // Answer 0 makes a table, so the check below covers a table, a link and a foreign key
        // besides the plain fields.
        c.Converta({{"atributo-composto", "Cliente.fone", 0}});
        QVERIFY(c.Roteiro.Falhas.isEmpty());
        for (TBase* b : c.Fonte.Objetos())
            QVERIFY(!b->associacao());
        for (TBase* b : c.Logico.Objetos()) {
            QVERIFY(!b->associacao());
            if (auto* campo = dynamic_cast<TCampo*>(b)) QVERIFY(!campo->AOAss);
        }
    }

    // ----------------------------------------------------------------------------------- attributes

    void attributes_data() {
        // A row carries a function that builds the model, not the model itself, so each run of the
        // test starts from a fresh one.
        QTest::addColumn<Montador>("monte");
        QTest::addColumn<QList<TPassoRoteiro>>("roteiro");
        // The questions expected, as kind, owner and attribute, and a letter. The letter is the
        // suggested option, not the scripted answer: a row may answer 1 while its question ends in
        // A.
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<QString>("despejo");
        QTest::addColumn<QStringList>("erros");

        // The plus turns a lambda without captures into a plain function pointer, which is what
        // Montador holds.
        QTest::newRow("plain and identifier") << Montador(+[](TModelo& m) {
            TEntidade* e = Cliente(m);
            // The complement goes into the blank of the type: "CHAR( )" with 40 becomes CHAR(40).
            // An attribute given no type shows up as VARCHAR(10).
            Atributo(e, QStringLiteral("nome"), false, QStringLiteral("CHAR( )"))->SetComplemento("40");
        }) << QList<TPassoRoteiro>{} << QStringList{}
                                              << Linhas({"Cliente", "  id: INTEGER [PK]", "  nome: CHAR(40)"})
                                              << QStringList{};
        QTest::newRow("multivalued n as fields")
            << Montador(+[](TModelo& m) {
                   // With 21 as the maximum the number of fields is the one set here: 4, named
                   // fone to fone3.
                   Multivalorado(Cliente(m), QStringLiteral("fone"), 0, 21)->SetQtdeMultivalorado(4);
               })
            << QList<TPassoRoteiro>{{"atributo-composto", "Cliente.fone", 1}}
            << QStringList{"atributo-composto \"Cliente.fone\" A"}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "  fone: VARCHAR(10)", "  fone1: VARCHAR(10)",
                       "  fone2: VARCHAR(10)", "  fone3: VARCHAR(10)"})
            << QStringList{};
        QTest::newRow("multivalued as a table")
            << Montador(+[](TModelo& m) { Multivalorado(Cliente(m), QStringLiteral("fone"), 0, 3); })
            << QList<TPassoRoteiro>{{"atributo-composto", "Cliente.fone", 0}}
            << QStringList{"atributo-composto \"Cliente.fone\" A"}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "fone", "  fone_PK: INTEGER [PK]",
                       "  fone: VARCHAR(10)", "  id_FK: INTEGER [FK Cliente.id, NN]",
                       "Cliente_fone1: Cliente (1,1) -- fone (0,n)"})
            << QStringList{};
        QTest::newRow("composite as fields")
            << Montador(+[](TModelo& m) {
                   // The parts become the fields and the composite itself leaves none: there is no
                   // field called endereco.
                   TAtributo* end = Atributo(Cliente(m), QStringLiteral("endereco"));
                   end->Barra()->NovoAtributo(QStringLiteral("rua"));
                   end->Barra()->NovoAtributo(QStringLiteral("numero"))->SetComplemento("5");
               })
            << QList<TPassoRoteiro>{{"atributo-composto", "Cliente.endereco", 1}}
            << QStringList{"atributo-composto \"Cliente.endereco\" B"}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "  rua: VARCHAR(10)", "  numero: VARCHAR(5)"})
            << QStringList{};
        QTest::newRow("composite as a table")
            << Montador(+[](TModelo& m) {
                   // One owner has one address here, so the link is (1,1) and the foreign key is
                   // marked unique as well as required.
                   TAtributo* end = Atributo(Cliente(m), QStringLiteral("endereco"));
                   end->Barra()->NovoAtributo(QStringLiteral("rua"));
               })
            << QList<TPassoRoteiro>{{"atributo-composto", "Cliente.endereco", 0}}
            << QStringList{"atributo-composto \"Cliente.endereco\" B"}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "endereco", "  endereco_PK: INTEGER [PK]",
                       "  rua: VARCHAR(10)", "  id_FK: INTEGER [FK Cliente.id, UQ, NN]",
                       "Cliente_endereco1: Cliente (1,1) -- endereco (1,1)"})
            << QStringList{};
        QTest::newRow("multivalued composite repeats its parts")
            << Montador(+[](TModelo& m) {
                   // Repetition goes set by set: rua and cep, then rua1 and cep1, so the parts of
                   // one value stay together.
                   TAtributo* end = Multivalorado(Cliente(m), QStringLiteral("endereco"), 1, 2);
                   end->Barra()->NovoAtributo(QStringLiteral("rua"));
                   end->Barra()->NovoAtributo(QStringLiteral("cep"));
               })
            << QList<TPassoRoteiro>{{"atributo-composto", "Cliente.endereco", 1}}
            << QStringList{"atributo-composto \"Cliente.endereco\" A"}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "  rua: VARCHAR(10)", "  cep: VARCHAR(10)",
                       "  rua1: VARCHAR(10)", "  cep1: VARCHAR(10)"})
            << QStringList{};
        QTest::newRow("optional as a table")
            << Montador(+[](TModelo& m) { Multivalorado(Cliente(m), QStringLiteral("email"), 0, 1); })
            << QList<TPassoRoteiro>{{"atributo-opcional", "Cliente.email", 0}}
            << QStringList{"atributo-opcional \"Cliente.email\" B"}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "email", "  email_PK: INTEGER [PK]",
                       "  email: VARCHAR(10)", "  id_FK: INTEGER [FK Cliente.id, UQ, NN]",
                       "Cliente_email1: Cliente (1,1) -- email (0,1)"})
            << QStringList{};
        QTest::newRow("optional as a field")
            << Montador(+[](TModelo& m) { Multivalorado(Cliente(m), QStringLiteral("email"), 0, 1); })
            << QList<TPassoRoteiro>{{"atributo-opcional", "Cliente.email", 1}}
            << QStringList{"atributo-opcional \"Cliente.email\" B"}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "  email: VARCHAR(10)"}) << QStringList{};
        QTest::newRow("hidden composite as fields") << Montador(+[](TModelo& m) {
            // Hidden attributes take the type, a place, the identifier flag and the range in one
            // call. The part uf has the flag set and so becomes part of the table's primary key.
            TAtributoOculto* h = Cliente(m)->AOcultos()->NovoAtributo(
                QStringLiteral("entrega"), QStringLiteral("VARCHAR( )"), QPoint(-1, -1), false, {1, 0});
            h->NovoFilho(QStringLiteral("cep"), QStringLiteral("CHAR(8)"), QPoint(-1, -1), false, {1, 0});
            h->NovoFilho(QStringLiteral("uf"), QStringLiteral("CHAR(2)"), QPoint(-1, -1), true, {1, 0});
        }) << QList<TPassoRoteiro>{{"oculto-composto", "Cliente.entrega", 1}}
                                                    << QStringList{"oculto-composto \"Cliente.entrega\" B"}
                                                    << Linhas({"Cliente", "  id: INTEGER [PK]",
                                                               "  cep: CHAR(8)", "  uf: CHAR(2) [PK]"})
                                                    << QStringList{};
        QTest::newRow("hidden multivalued as a table gets both keys")
            << Montador(+[](TModelo& m) {
                   // With the range 1 to 3 it counts as multivalued, and the table gets the same
                   // shape as that of a drawn attribute.
                   Cliente(m)->AOcultos()->NovoAtributo(QStringLiteral("fone"), QStringLiteral("CHAR(9)"),
                                                        QPoint(-1, -1), false, {1, 3});
               })
            << QList<TPassoRoteiro>{{"oculto-composto", "Cliente.fone", 0}}
            << QStringList{"oculto-composto \"Cliente.fone\" A"}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "fone", "  fone_PK: INTEGER [PK]", "  fone: CHAR(9)",
                       "  id_FK: INTEGER [FK Cliente.id, NN]", "Cliente_fone1: Cliente (1,1) -- fone (1,n)"})
            << QStringList{};
        QTest::newRow("hidden multivalued as fields gives one field")
            << Montador(+[](TModelo& m) {
                   // Unlike a drawn multivalued attribute, a hidden one is not repeated: one field
                   // results, although the maximum is 21.
                   Cliente(m)->AOcultos()->NovoAtributo(QStringLiteral("fone"), QStringLiteral("CHAR(9)"),
                                                        QPoint(-1, -1), false, {1, 21});
               })
            << QList<TPassoRoteiro>{{"oculto-composto", "Cliente.fone", 1}}
            << QStringList{"oculto-composto \"Cliente.fone\" A"}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "  fone: CHAR(9)"}) << QStringList{};
        // Keyed like the table of a drawn optional attribute; one row per owner at most.
        QTest::newRow("hidden optional")
            << Montador(+[](TModelo& m) {
                   Cliente(m)->AOcultos()->NovoAtributo(QStringLiteral("apelido"), QStringLiteral("CHAR(9)"),
                                                        QPoint(-1, -1), false, {0, 0});
               })
            << QList<TPassoRoteiro>{{"oculto-opcional", "Cliente.apelido", 0}}
            << QStringList{"oculto-opcional \"Cliente.apelido\" B"}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "apelido", "  apelido_PK: INTEGER [PK]",
                       "  apelido: CHAR(9)", "  id_FK: INTEGER [FK Cliente.id, UQ, NN]",
                       "Cliente_apelido1: Cliente (1,1) -- apelido (0,1)"})
            << QStringList{};
        QTest::newRow("names in any letter case get a number")
            << Montador(+[](TModelo& m) {
                   // Names clash regardless of letter case. ID becomes ID1 because id is taken; Id
                   // cannot be Id1, which equals ID1, so it becomes Id2; id1 also clashes with ID1
                   // and becomes id11.
                   TEntidade* e = Cliente(m);
                   Atributo(e, QStringLiteral("ID"));
                   Atributo(e, QStringLiteral("Id"));
                   Atributo(e, QStringLiteral("id1"));
               })
            << QList<TPassoRoteiro>{} << QStringList{}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "  ID1: VARCHAR(10)", "  Id2: VARCHAR(10)",
                       "  id11: VARCHAR(10)"})
            << QStringList{};
        QTest::newRow("a composite identifier gives a composite foreign key")
            << Montador(+[](TModelo& m) {
                   // Both identifiers appear as foreign keys in each attribute's table, each named
                   // after its source field and with its type, such as CHAR(3) for loja_FK.
                   TEntidade* e = Cliente(m);
                   Atributo(e, QStringLiteral("loja"), true, QStringLiteral("CHAR( )"))->SetComplemento("3");
                   Multivalorado(e, QStringLiteral("fone"), 1, 2);
                   Multivalorado(e, QStringLiteral("email"), 1, 2);
               })
            << QList<TPassoRoteiro>{{"atributo-composto", "Cliente.fone", 0},
                                    {"atributo-composto", "Cliente.email", 0}}
            << QStringList{"atributo-composto \"Cliente.fone\" A", "atributo-composto \"Cliente.email\" A"}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "  loja: CHAR(3) [PK]", "fone",
                       "  fone_PK: INTEGER [PK]", "  fone: VARCHAR(10)",
                       "  id_FK: INTEGER [FK Cliente.id, NN]", "  loja_FK: CHAR(3) [FK Cliente.loja, NN]",
                       "email", "  email_PK: INTEGER [PK]", "  email: VARCHAR(10)",
                       "  id_FK: INTEGER [FK Cliente.id, NN]", "  loja_FK: CHAR(3) [FK Cliente.loja, NN]",
                       "Cliente_fone1: Cliente (1,1) -- fone (1,n)",
                       "Cliente_email1: Cliente (1,1) -- email (1,n)"})
            << QStringList{};
        QTest::newRow("an entity without identifier: error, no foreign key")
            << Montador(+[](TModelo& m) {
                   // Nota has no identifier to refer to. The table and its link are still made and
                   // the conversion completes; just the foreign key is left out, and the message
                   // says so.
                   Multivalorado(Entidade(m, QStringLiteral("Nota")), QStringLiteral("linha"), 1, 2);
               })
            << QList<TPassoRoteiro>{{"atributo-composto", "Nota.linha", 0}}
            << QStringList{"atributo-composto \"Nota.linha\" A"}
            << Linhas({"Nota", "linha", "  linha_PK: INTEGER [PK]", "  linha: VARCHAR(10)",
                       "Nota_linha1: Nota (1,1) -- linha (1,n)"})
            << QStringList{
                   "\"Nota\" não possui identificador!\rA tabela \"linha\" ficará sem chave estrangeira "
                   "para \"Nota\"."};
        QTest::newRow("more than 50 parts make one field")
            << Montador(+[](TModelo& m) {
                   // Eleven parts, repeated, pass the limit of 50. Counting stops at 51 with a
                   // message, and one field with the attribute's own name replaces all the parts.
                   TAtributo* grande = Multivalorado(Cliente(m), QStringLiteral("grande"), 1, 21);
                   for (int i = 0; i < 11; ++i)
                       grande->Barra()->NovoAtributo(QStringLiteral("p%1").arg(i));
               })
            << QList<TPassoRoteiro>{{"atributo-composto", "Cliente.grande", 1}}
            << QStringList{"atributo-composto \"Cliente.grande\" A"}
            << Linhas({"Cliente", "  id: INTEGER [PK]", "  grande: VARCHAR(10)"})
            << QStringList{
                   "Quantidade de atributos ultrapassa o limite máximo para conversão.\r"
                   "Total já calculado: 51.\rBusca por atributos referentes a \"grande\" cancelada pelo "
                   "sistema!"};
    }
    // Runs once for each row of attributes_data. QFETCH finds a column by the variable's name and
    // type, so both must match the addColumn calls.
    void attributes() {
        QFETCH(Montador, monte);
        QFETCH(QList<TPassoRoteiro>, roteiro);
        QFETCH(QStringList, perguntas);
        QFETCH(QString, despejo);
        QFETCH(QStringList, erros);
        TConversaoDeTeste c;
        monte(c.Fonte);
        // Rows that expect messages must complete too: such an error is reported without ending
        // the conversion.
        QCOMPARE(c.Converta(roteiro), TFimConversao::Concluida);
        // Checked before the results, so a question the script did not foresee shows up as itself
        // rather than as a puzzling dump.
        QCOMPARE(c.Roteiro.Falhas, QStringList());
        QCOMPARE(Perguntas(c.Roteiro), perguntas);
        QCOMPARE(Despejo(c.Logico), despejo);
        QCOMPARE(c.TextosDosErros(), erros);
    }

    void questionTextsOfAttributes() {
        TConversaoDeTeste c;
        TEntidade* e = Cliente(c.Fonte);
        TAtributo* end = Atributo(e, QStringLiteral("endereco"));
        end->Barra()->NovoAtributo(QStringLiteral("rua"));
        // This remark replaces the default ending in the question's text; email, which has none,
        // keeps it.
        end->SetObservacoes(QStringLiteral("onde mora"));
        Multivalorado(e, QStringLiteral("email"), 0, 1);
        TAtributoOculto* h = e->AOcultos()->NovoAtributo(QStringLiteral("fone"), QStringLiteral("CHAR(9)"),
                                                         QPoint(-1, -1), false, {1, 3});
        // The range 0 to 0 counts as optional here, and an empty type is accepted.
        e->AOcultos()->NovoAtributo(QStringLiteral("apelido"), QString(), QPoint(-1, -1), false, {0, 0});
        c.Converta({{"atributo-composto", "Cliente.endereco", 1},
                    {"atributo-opcional", "Cliente.email", 1},
                    {"oculto-composto", "Cliente.fone", 1},
                    {"oculto-opcional", "Cliente.apelido", 1}});
        QVERIFY(c.Roteiro.Falhas.isEmpty());
        QCOMPARE(
            c.Roteiro.TextosA,
            QStringList(
                {"Atributo composto encontrado \rAtributo: endereco. Entidade/Relação: Cliente\r"
                 "Observação: onde mora",
                 "O atributo encontrado é opcional.\rAtributo: email. Entidade/Relação: Cliente\r" + SemObs,
                 "Atributo oculto composto e multivalorado encontrado \rAtributo: fone. "
                 "Entidade/Relação: Cliente\rObservação: Atributo oculto",
                 "O atributo encontrado é opcional.\rAtributo: apelido. Entidade/Relação: Cliente\r"
                 "Observação: Atributo oculto"}));
        // Takes the first two options and leaves out the accept-all one. The wording changes with
        // the kind of question: one attribute and a future table here, hidden attributes and an
        // existing table below.
        QCOMPARE(c.Roteiro.Mostradas[1].Opcoes.mid(0, 2),
                 QStringList({"Criar uma tabela para acomodar o atributo",
                              "Incluir os atributos como campos na futura tabela \"Cliente\""}));
        QCOMPARE(c.Roteiro.Mostradas[2].Opcoes.mid(0, 2),
                 QStringList({"Criar uma tabela para acomodar os atributos ocultos",
                              "Incluir todos os atributos como campos na tabela \"Cliente\""}));
        // A question about a hidden attribute carries it in Oculto and leaves Objeto null, so
        // whoever shows questions must test for both cases.
        QCOMPARE(c.Roteiro.Mostradas[2].Oculto, h);
        QVERIFY(!c.Roteiro.Mostradas[2].Objeto);
        // Skips the opening line. Drawn attributes are converted first and the hidden ones after
        // them, under a heading line of their own.
        QCOMPARE(c.Log().mid(1, 8),
                 QStringList(
                     {"Exportando entidade \"Cliente\"", "Exportando atributos da entidade \"Cliente\"",
                      "Exportando atributo \"id\"", "Exportando atributo \"endereco\"",
                      "Exportando atributo \"email\"", "Exportando atributos ocultos da entidade \"Cliente\"",
                      "Exportando atributo oculto \"fone\"", "Exportando atributo oculto \"apelido\""}));
    }

    void tablesOfAttributesAreNamedAndPlaced() {
        TConversaoDeTeste c;
        TEntidade* e = Cliente(c.Fonte);
        TAtributo* fone = Multivalorado(e, QStringLiteral("fone"), 1, 2);
        // The entity's place is left alone; just the attribute is moved, so the two ways of
        // placing a table can be told apart.
        fone->SetBounds(300, 120, fone->Width(), fone->Height());
        e->AOcultos()->NovoAtributo(QStringLiteral("oculto"), QStringLiteral("CHAR(9)"), QPoint(-1, -1),
                                    false, {1, 2});
        c.Converta({{"atributo-composto", "Cliente.fone", 0}, {"oculto-composto", "Cliente.oculto", 0}});
        QVERIFY(c.Roteiro.Falhas.isEmpty());
        // Corners by name. A missing name would give (0,0) from value, which matches neither
        // table's place; the links are checked by presence alone.
        QMap<QString, QPoint> cantos;
        for (TBase* b : c.Logico.Objetos()) {
            if (dynamic_cast<TTabela*>(b) || dynamic_cast<TLigaTabela*>(b))
                cantos[b->Nome()] = b->BoundsRect().topLeft();
        }
        // The table stands 50 to the right of the attribute it came from, at the same height: 300
        // + 50 = 350.
        QCOMPARE(cantos.value("fone"), QPoint(350, 120));
        // A hidden attribute has no place in the drawing, so its table is placed from the entity:
        // left edge 100, plus its width of 102, plus the same gap of 50.
        QCOMPARE(cantos.value("oculto"), QPoint(100 + 102 + 50, 100));
        // A table link from Cliente to fone is named after both, with a number.
        QVERIFY(cantos.contains("Cliente_fone1"));
        QVERIFY(cantos.contains("Cliente_oculto1"));
    }
};

QX_TEST_MAIN(TestConversao)
#include "test_conversao.moc"
