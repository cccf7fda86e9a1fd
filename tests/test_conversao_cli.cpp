// Headless conversion: answer files (their lines, their guards, running out), transcripts that replay, and
// quadrix-cli convert from a conceptual fixture to a logical model compared with its golden dump.

#include "conversion/uRespostas.h"
#include "model/uVisual.h"
#include "tests/support/conversao.h"
#include "tests/support/ferramentas.h"
#include "tests/support/qxtest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace qxtest;

// Checks the reading, matching and writing of answers in process, then runs the real command line
// program as a child process and judges it by exit code, error text and written files. The
// in-process half feeds text to TRespostas and hands it hand-made questions from Questao. The
// other half goes through Execute, with its outputs in a temporary folder of the test's own, and
// reads a written model back through DespejoDoArquivo, so that tables are compared as text. The
// metatype declaration lets an answer mode travel as a column of a data-driven test.
Q_DECLARE_METATYPE(TResposta::TModo)

namespace {

// Codigo keeps -1 when the program did not start or did not finish in time, and becomes -2 when it
// crashed. Neither can be mistaken for the exit codes 0, 1 and 2 that the tests expect.
struct TExecucao {
    int Codigo = -1;
    QString Saida;
    QString Erros;
};

// Runs the program to its end and collects what it printed. The wait is bounded at 60 seconds, so
// a hung conversion shows up as Codigo -1 with empty texts instead of blocking the suite.
TExecucao Execute(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(QX_CLI), args);
    TExecucao e;
    if (!cli.waitForFinished(60000)) return e;
    // exitCode() means something only after a normal exit, hence the separate value for a crash.
    e.Codigo = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -2;
    e.Saida = QString::fromUtf8(cli.readAllStandardOutput());
    e.Erros = QString::fromUtf8(cli.readAllStandardError());
    return e;
}

// Loads a saved model and returns its dump. The dump is taken while visual is still in scope, and
// only text leaves the function. A file that does not open gives a marker text, so the caller's
// comparison fails with a readable difference instead of dereferencing null.
QString DespejoDoArquivo(const QString& arq) {
    TVisual visual;
    TModelo* m = visual.gera(arq, false);
    return m ? Despejo(*m) : QStringLiteral("(não abriu)");
}

// A question as the conversion would hand it over.
TQuestao Questao(TTipoQuestao tipo, const QString& objeto, int opcoes, int sugestao, int numero = 1) {
    // The accept-all option goes after the numbered ones, so its index equals opcoes: with opcoes
    // 2 the question has A, B and C, and C (index 2) accepts everything. Tests that expect an
    // index or a letter rely on this.
    TQuestao q;
    q.Tipo = tipo;
    q.Referencia = objeto;
    for (int i = 0; i < opcoes; ++i)
        q.Opcoes.append(QStringLiteral("opção %1").arg(i));
    q.Opcoes.append(qx::OpcaoAceitarTodas());
    q.Sugestao = sugestao;
    q.Numero = numero;
    // The carriage return stands between two lines of the question, as in the conversion's own
    // texts. A transcript has to split there, or the second line would not be commented out.
    q.Texto = QStringLiteral("linha 1\rlinha 2");
    return q;
}

const QString Vendas = QStringLiteral("conversao/vendas.xml");

} // namespace

// Q_OBJECT inside a .cpp file is why the generated .moc is included at the end. Slots ending in
// _data fill the table for the slot of the same name, which then runs once per row.
class TestConversaoCli : public QObject {
    Q_OBJECT

private slots:
    // ---------------------------------------------------------------------------------- answer files

    void answerLines_data() {
        QTest::addColumn<QString>("linha");
        QTest::addColumn<TResposta::TModo>("modo");
        // Meaningful only for answers given as a letter or number; the 0 in the other rows is
        // filler and is not compared.
        QTest::addColumn<int>("valor");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("objeto");
        // Letters count from zero, so B is option 1 and, in the next row, a small c is option 2.
        QTest::newRow("letter") << "B" << TResposta::Indice << 1 << ""
                                << "";
        QTest::newRow("small letter") << "c" << TResposta::Indice << 2 << ""
                                      << "";
        // A number is the zero-based index itself, not a position counted from one: 3 means the
        // option shown as D. Blanks around it are ignored.
        QTest::newRow("index") << "  3  " << TResposta::Indice << 3 << ""
                               << "";
        QTest::newRow("suggestion") << "*" << TResposta::Sugestao << 0 << ""
                                    << "";
        QTest::newRow("all") << "!all" << TResposta::Todas << 0 << ""
                             << "";
        QTest::newRow("cancel") << "!cancel" << TResposta::Cancelar << 0 << ""
                                << "";
        QTest::newRow("kind") << "especializacao *" << TResposta::Sugestao << 0 << "especializacao"
                              << "";
        QTest::newRow("kind and object")
            << "chaves \"faz \\\"x\\\" \\\\ y\" A" << TResposta::Indice << 0 << "chaves"
            << "faz \"x\" \\ y";
    }
    void answerLines() {
        QFETCH(QString, linha);
        QFETCH(TResposta::TModo, modo);
        QFETCH(int, valor);
        QFETCH(QString, tipo);
        QFETCH(QString, objeto);
        TRespostas r;
        QString erro;
        // The comment and the empty line yield no answer but still count as lines. That is why
        // Linha is expected to be 3 below while Count is 1: error messages must point at the place
        // in the file as an editor shows it.
        QVERIFY2(r.Leia("# comment\n\n" + linha + "\n", &erro), qPrintable(erro));
        QCOMPARE(r.Count(), 1);
        const TResposta& resposta = r.Respostas()[0];
        QCOMPARE(resposta.Modo, modo);
        if (modo == TResposta::Indice) QCOMPARE(resposta.Valor, valor);
        QCOMPARE(resposta.Tipo, tipo);
        QCOMPARE(resposta.Objeto, objeto);
        // ComObjeto tells an answer tied to one object from one that fits whatever object comes.
        QCOMPARE(resposta.ComObjeto, !objeto.isEmpty());
        QCOMPARE(resposta.Linha, 3);
    }

    void badAnswerLines_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("erro");
        // One bad line makes the whole reading fail, even after a valid one, and the message
        // carries the number of the bad line.
        QTest::newRow("word") << "A\nsim\n"
                              << "linha 2: resposta inválida \"sim\"";
        // Cancelling is reported as -1 to the conversion, but it can be written only as !cancel. A
        // negative number is refused when the file is read.
        QTest::newRow("negative") << "-1"
                                  << "linha 1: resposta inválida \"-1\"";
        QTest::newRow("unknown kind") << "pergunta A"
                                      << "linha 1: tipo de pergunta desconhecido \"pergunta\"";
        QTest::newRow("open quote") << "fundir \"faz A"
                                    << "linha 1: aspas sem fim";
        // A kind and an object alone are not an answer: what remains after the closing quote is
        // empty, and the message quotes that empty text.
        QTest::newRow("no answer") << "fundir \"faz\""
                                   << "linha 1: resposta inválida \"\"";
    }
    void badAnswerLines() {
        QFETCH(QString, texto);
        QFETCH(QString, erro);
        TRespostas r;
        QString obtido;
        QVERIFY(!r.Leia(texto, &obtido));
        QCOMPARE(obtido, erro);
    }

    // Seven lines meet eight questions, strictly in order, one line per question. Plain lines fit
    // any question, while lines with a kind, or a kind and an object, must also match what is
    // asked. The last three calls fail for three different reasons.
    void answeringQuestions() {
        TRespostas r;
        QVERIFY(r.Leia("B\n*\n!all\n!cancel\nfundir \"faz\" A\nchaves 0\nD\n"));
        // 99 is no option of these questions, so the first comparison can succeed only if Responda
        // really wrote the result.
        int resposta = 99;
        QString erro;
        QVERIFY(r.Responda(Questao(TTipoQuestao::AtributoComposto, "C.a", 2, 0), resposta, &erro));
        QCOMPARE(resposta, 1);
        // The line is *, so the result is the question's own suggestion, here 1.
        QVERIFY(r.Responda(Questao(TTipoQuestao::AtributoComposto, "C.b", 2, 1), resposta, &erro));
        QCOMPARE(resposta, 1);
        QVERIFY(r.Responda(Questao(TTipoQuestao::Especializacao, "E", 3, 1), resposta, &erro));
        QCOMPARE(resposta, 3); // the accept-all option
        // !cancel succeeds as an answer and gives -1; the false return is kept for lines that
        // cannot be used.
        QVERIFY(r.Responda(Questao(TTipoQuestao::Especializacao, "E", 3, 1), resposta, &erro));
        QCOMPARE(resposta, -1);
        QVERIFY(r.Responda(Questao(TTipoQuestao::FundirTabelas, "faz", 2, 1), resposta, &erro));
        QCOMPARE(resposta, 0);
        // A stale line fails loudly, naming its line and the question that came.
        QVERIFY(!r.Responda(Questao(TTipoQuestao::FundirTabelas, "faz", 2, 1, 6), resposta, &erro));
        QCOMPARE(erro,
                 QStringLiteral("linha 6: a resposta é para chaves, mas a pergunta 6 é fundir \"faz\""));
        // An option the question does not have.
        QVERIFY(!r.Responda(Questao(TTipoQuestao::FundirTabelas, "faz", 2, 1, 7), resposta, &erro));
        QCOMPARE(erro, QStringLiteral("linha 7: a pergunta 7 (fundir \"faz\") não tem a opção D"));
        QVERIFY(!r.Responda(Questao(TTipoQuestao::Especializacao, "E", 2, 1, 8), resposta, &erro));
        QCOMPARE(erro, QStringLiteral("faltou resposta para a pergunta 8 (especializacao \"E\")"));
        // The two refused lines count as used, but the question that found the file exhausted does
        // not: seven lines, seven used.
        QCOMPARE(r.Usadas(), 7);
    }

    void transcriptsReplay() {
        TQuestao q = Questao(TTipoQuestao::AutoRelacionamento, "casa \"grande\"", 2, 1, 4);
        // In a transcript, what the user saw becomes comments and the last line alone is a live
        // answer. The quotes in the object are escaped both in the heading and in the answer, so
        // that the line can be read back.
        QCOMPARE(qx::TranscrevaQuestao(q, 0),
                 QStringLiteral("# Pergunta 4 (auto-relacionamento \"casa \\\"grande\\\"\", tópico 0)\n"
                                "# linha 1\n# linha 2\n#   A) - opção 0\n#   B) - opção 1\n"
                                "#   C) - Deste ponto em diante aceitar todas as sugestões.\n# Sugestão: B\n"
                                "auto-relacionamento \"casa \\\"grande\\\"\" A\n\n"));
        // With this flag set the transcript writes the accept-all letter, C, although the answer
        // passed is 1. Writing B would answer this question alike but leave a replay asking the
        // later ones.
        q.AceitouTodas = true;
        const QString todas = qx::TranscrevaQuestao(q, 1);
        QVERIFY(todas.endsWith("auto-relacionamento \"casa \\\"grande\\\"\" C\n\n"));
        TRespostas r;
        // The -1 is written as a cancellation, so the joined text holds two live answers: accept
        // all, then cancel.
        QVERIFY(r.Leia(todas + qx::TranscrevaQuestao(q, -1)));
        int resposta = 0;
        QVERIFY(r.Responda(q, resposta));
        QCOMPARE(resposta, q.AceitarTodas());
        QVERIFY(r.Responda(q, resposta));
        QCOMPARE(resposta, -1);
        // Answers taken without asking are only comments: a replay is never asked them.
        q.Automatica = true;
        // The same TRespostas is read into again. It held two answers before, so the count of 0
        // also shows that Leia replaces the old contents instead of adding to them.
        QVERIFY(r.Leia(qx::TranscrevaQuestao(q, 1)));
        QCOMPARE(r.Count(), 0);
    }

    // ------------------------------------------------------------------------------------ the CLI

    void convertsTheFixtureToItsGoldenDump() {
        QTemporaryDir pasta;
        const QString saida = pasta.filePath("logico.xml");
        const QString transcricao = pasta.filePath("transcricao.txt");
        const TExecucao e = Execute({"convert", Dado(Vendas), "-o", saida, "--answers",
                                     Dado("conversao/vendas.respostas"), "--transcript", transcricao});
        QCOMPARE(e.Codigo, 0);
        // The exit code alone does not prove a quiet run, since a conversion can report errors and
        // still end with 0, as the self-relationship test below shows.
        QVERIFY2(!e.Erros.contains("Erro") && !e.Erros.contains("Aviso"), qPrintable(e.Erros));
        // QX_DESPEJO names a file that receives the dump, to refresh the golden one after a deliberate
        // change.
        if (qEnvironmentVariableIsSet("QX_DESPEJO")) {
            // Written before the comparison below, so the new dump is saved even in the run where
            // that comparison fails. The golden transcript is not refreshed here.
            QFile f(qEnvironmentVariable("QX_DESPEJO"));
            if (f.open(QIODevice::WriteOnly)) f.write(DespejoDoArquivo(saida).toUtf8());
        }
        QCOMPARE(DespejoDoArquivo(saida),
                 QString::fromUtf8(qxtest::LeiaBytes(Dado("conversao/vendas.despejo.txt"))));
        QCOMPARE(qxtest::LeiaBytes(transcricao), qxtest::LeiaBytes(Dado("conversao/vendas.transcricao.txt")));
        // Same input, same answers, same bytes; the transcript replays them.
        const QString outra = pasta.filePath("outra.xml");
        QCOMPARE(Execute({"convert", Dado(Vendas), "-o", outra, "--answers", transcricao}).Codigo, 0);
        QCOMPARE(qxtest::LeiaBytes(outra), qxtest::LeiaBytes(saida));
        // The byte D3 is Ó in Latin-1; UTF-8 would need two bytes. The check pins the encoding of
        // the written file, which a dump of the loaded model could not reveal.
        QVERIFY(qxtest::LeiaBytes(saida).contains("<Tipo Valor=\"L\xd3GICO\""));
    }

    void acceptingAllAndReplayingIt() {
        QTemporaryDir pasta;
        const QString primeira = pasta.filePath("a.xml");
        const QString transcricao = pasta.filePath("t.txt");
        QCOMPARE(
            Execute({"convert", Dado(Vendas), "-o", primeira, "--accept-all", "--transcript", transcricao})
                .Codigo,
            0);
        const QString texto = QString::fromUtf8(qxtest::LeiaBytes(transcricao));
        // The first question gets the live answer C, accept all. The line feed in front matters:
        // it proves that the line is not behind a comment sign.
        QVERIFY(texto.contains("\natributo-composto \"Cliente.telefone\" C\n"));
        // Later questions are recorded as comments with the suggestion that was taken, so the
        // replay below must reach the same result through the single C.
        QVERIFY(texto.contains("\n# aceita sem perguntar: especializacao \"Tipo de cliente\" A\n"));
        const QString segunda = pasta.filePath("b.xml");
        QCOMPARE(Execute({"convert", Dado(Vendas), "-o", segunda, "--answers", transcricao}).Codigo, 0);
        QCOMPARE(qxtest::LeiaBytes(segunda), qxtest::LeiaBytes(primeira));
    }

    void aMissingAnswerFailsWithTheQuestion() {
        QTemporaryDir pasta;
        const QString respostas = pasta.filePath("r.txt");
        QFile f(respostas);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Enough for the first question only, so the conversion stops at the second.
        f.write("A\n");
        // Closing flushes the file; the child process would otherwise be free to find it empty.
        f.close();
        const QString saida = pasta.filePath("s.xml");
        const TExecucao e = Execute({"convert", Dado(Vendas), "-o", saida, "--answers", respostas});
        QCOMPARE(e.Codigo, 1);
        QVERIFY2(e.Erros.contains("faltou resposta para a pergunta 2 (oculto-composto \"Pedido.entrega\")\n"
                                  "Pergunta 2 (oculto-composto \"Pedido.entrega\", tópico 0)\n"
                                  "Atributo oculto composto encontrado \n"),
                 qPrintable(e.Erros));
        QVERIFY(e.Erros.contains("  B) - Incluir todos os atributos como campos na tabela \"Pedido\"\n"));
        QVERIFY(e.Erros.contains("Sugestão: B"));
        // The stop the missing answer causes is no cancellation by the user.
        QVERIFY2(!e.Erros.contains("Operação finalizada pelo usuário!"), qPrintable(e.Erros));
        QVERIFY(!QFile::exists(saida));
        // Without answers the first question is already missing.
        QCOMPARE(Execute({"convert", Dado(Vendas), "-o", saida}).Codigo, 1);
    }

    void aStaleAnswerFileFailsLoudly() {
        QTemporaryDir pasta;
        const QString respostas = pasta.filePath("r.txt");
        QFile f(respostas);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first line fits the first question. The second names another attribute than the one
        // asked about, and it must not be applied just because its position is right.
        f.write("atributo-composto \"Cliente.telefone\" A\natributo-composto \"Cliente.email\" A\n");
        f.close();
        const TExecucao e =
            Execute({"convert", Dado(Vendas), "-o", pasta.filePath("s.xml"), "--answers", respostas});
        QCOMPARE(e.Codigo, 1);
        QVERIFY2(e.Erros.contains(
                     "linha 2: a resposta é para atributo-composto \"Cliente.email\", mas a pergunta 2 é "
                     "oculto-composto \"Pedido.entrega\""),
                 qPrintable(e.Erros));
    }

    // A generalization without identifier, specialized by the tool that makes two entities (the second
    // with an identifier of its own), with a many-to-many self-relationship: whatever its strategy, no
    // table can hold pairs of its instances. The conversion says that table is not made, and nothing else
    // of the model is lost.
    void aSelfRelationshipWithoutIdentifier_data() {
        QTest::addColumn<QString>("respostas");
        QTest::addColumn<QString>("despejo");
        QTest::addColumn<QStringList>("erros");
        const QString semTabela = QStringLiteral("Erro: \"Entidade1\" não possui identificador!\nA tabela do "
                                                 "auto-relacionamento \"Segue\" não será criada.");
        QTest::newRow("one table for the hierarchy")
            << "especializacao \"Esp1\" B\n"
            << Linhas({"Entidade1_Entidade1_A_Entidade1_B", "  nome: VARCHAR(10)", "  codigo: INTEGER [UQ]"})
            << QStringList{semTabela};
        // Expects the same tables and messages as the row above, which fixes the suggestion for
        // this model as the single table.
        QTest::newRow("accepting every suggestion")
            << "!all\n"
            << Linhas({"Entidade1_Entidade1_A_Entidade1_B", "  nome: VARCHAR(10)", "  codigo: INTEGER [UQ]"})
            << QStringList{semTabela};
        // C asks for tables only for the specialized entities, which the self-relationship
        // forbids. The question returns under the kind especializacao-refazer, so the file needs a
        // second line, and the warning comes before the error about the missing table.
        QTest::newRow("tables for the specialized entities refused")
            << "especializacao \"Esp1\" C\nespecializacao-refazer \"Esp1\" B\n"
            << Linhas({"Entidade1_Entidade1_A_Entidade1_B", "  nome: VARCHAR(10)", "  codigo: INTEGER [UQ]"})
            << QStringList{
                   "Aviso: A tabela \"Entidade1\" possui auto-relacionamento e\nNão poderá ser excluída.",
                   semTabela};
        // Here codigo stays the primary key of Entidade1_B, whereas in the single table it is
        // merely unique. Without an identifier in Entidade1 there is nothing to copy as a foreign
        // key, so the link appears in the dump but no key field does.
        QTest::newRow("a table for each entity")
            << "especializacao \"Esp1\" A\n"
            << Linhas({"Entidade1", "  nome: VARCHAR(10)", "Entidade1_B", "  codigo: INTEGER [PK]",
                       "Entidade1_Entidade1_B1: Entidade1 (1,1) -- Entidade1_B (0,n)"})
            << QStringList{
                   "Erro: \"Entidade1\" não possui identificador!\nA entidade \"Entidade1_A\", sem "
                   "atributos, ficará na tabela \"Entidade1\".",
                   "Erro: \"Entidade1\" não possui identificador!\nA tabela \"Entidade1_B\" ficará sem "
                   "chave estrangeira para \"Entidade1\".",
                   semTabela};
    }
    void aSelfRelationshipWithoutIdentifier() {
        QFETCH(QString, respostas);
        QFETCH(QString, despejo);
        QFETCH(QStringList, erros);
        QTemporaryDir pasta;
        const QString conceitual = pasta.filePath("conceitual.xml");
        {
            // Built in a block of its own so that the model is saved and gone before the program
            // reads the file.
            TModelo m;
            TEntidade* generica = Entidade(m, "Entidade1", 300, 100);
            Atributo(generica, "nome");
            QVERIFY(generica->Especialise(0, false));
            // The answer lines name the specialization, so it needs a known name.
            generica->Especializacoes().first()->SetNome("Esp1");
            auto* b = dynamic_cast<TEntidade*>(m.FindByName("Entidade1_B"));
            QVERIFY(b);
            Atributo(b, "codigo", true, "INTEGER");
            QVERIFY(generica->AutoRelacionar("Segue"));
            // Both ends have to be ZeroN: that makes the relationship many-to-many, the case that
            // calls for a table of its own.
            generica->AutoRelacao()->Ligacoes()[0]->SetCardinalidade(TCodigoDeCardinalidade::ZeroN);
            generica->AutoRelacao()->Ligacoes()[1]->SetCardinalidade(TCodigoDeCardinalidade::ZeroN);
            Atributo(generica->AutoRelacao(), "desde");
            QVERIFY(m.Salvar(conceitual));
        }
        const QString arqRespostas = pasta.filePath("r.txt");
        QFile f(arqRespostas);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(respostas.toUtf8());
        f.close();
        const QString saida = pasta.filePath("logico.xml");
        const TExecucao e = Execute({"convert", conceitual, "-o", saida, "--answers", arqRespostas});
        QCOMPARE(e.Codigo, 0);
        QStringList linhas;
        // Messages run over several lines, and only their first line has a prefix. From the first
        // prefixed line on, every line that is not empty is kept; whatever was printed before it
        // is dropped.
        for (const QString& l : e.Erros.split('\n'))
            if (l.startsWith("Erro: ") || l.startsWith("Aviso: ") || (!linhas.isEmpty() && !l.isEmpty()))
                linhas << l;
        // Both sides are joined because an expected message contains a line feed of its own: two
        // messages are two list items on one side but four lines on the other.
        QCOMPARE(linhas.join('\n'), erros.join('\n'));
        QCOMPARE(DespejoDoArquivo(saida), despejo);
    }

    void exitCodes() {
        QTemporaryDir pasta;
        const QString respostas = pasta.filePath("r.txt");
        QFile f(respostas);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first question is answered and the second cancelled, so part of the model already
        // exists when the conversion stops.
        f.write("A\n!cancel\n");
        f.close();
        // Cancelled: exit 2, and what was built is written.
        const QString saida = pasta.filePath("s.xml");
        const TExecucao e = Execute({"convert", Dado(Vendas), "-o", saida, "--answers", respostas});
        QCOMPARE(e.Codigo, 2);
        QVERIFY(e.Erros.contains("Aviso: Operação finalizada pelo usuário!"));
        QVERIFY(DespejoDoArquivo(saida).startsWith("Cliente\n  id: INTEGER [PK]\n  nome: VARCHAR(60)\n"));
        // Input and output errors.
        QCOMPARE(
            Execute({"convert", Dado("modelos/logico.xml"), "-o", pasta.filePath("x.xml"), "--accept-all"})
                .Codigo,
            1);
        // Accepting all suggestions rules out a missing answer as the cause of the 1, leaving the
        // input file that does not exist.
        QCOMPARE(Execute({"convert", Dado("nada.xml"), "-o", pasta.filePath("x.xml"), "--accept-all"}).Codigo,
                 1);
        QCOMPARE(Execute({"convert", Dado(Vendas), "-o", pasta.filePath("x.xml"), "--answers",
                          pasta.filePath("nada")})
                     .Codigo,
                 1);
        // The folders of the output path do not exist, and the program reports that instead of
        // creating them.
        QCOMPARE(Execute({"convert", Dado(Vendas), "-o", pasta.filePath("sem/pasta/x.xml"), "--accept-all"})
                     .Codigo,
                 1);
        // No output path was given at all.
        QCOMPARE(Execute({"convert", Dado(Vendas), "--accept-all"}).Codigo, 1);
    }
};

QX_TEST_MAIN(TestConversaoCli)
#include "test_conversao_cli.moc"
