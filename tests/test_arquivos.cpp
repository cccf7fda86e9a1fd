// Model files on disk: the fixtures byte for byte, edge cases of reading, broken files, hostile texts, and
// the command-line verbs that open and save them.

#include "conversion/uTemplate.h"
#include "diagram/atributo.h"
#include "diagram/entidade.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "model/uVisual.h"
#include "model/uXml.h"
#include "shell/WriterMsg.h"
#include "tests/support/ferramentas.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A failed QVERIFY here marks the running test as failed but returns only from this function; the
// caller continues.
void Grave(const QString& arq, const QByteArray& dados) {
    QFile f(arq);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// A workspace that keeps every report.
struct Ambiente {
    // Declared before Visual, which keeps its address, so that it is destroyed after Visual.
    TWriterMsg Writer;
    TVisual Visual;
    // Each report's text with its numeric code. The tests expect 0 for a file that could not be
    // opened and 1 for a warning on a model that was.
    QList<QPair<QString, int>> Erros;
    // The callback captures this, so an Ambiente has to stay where it was built: a copy would
    // report into the original's list.
    Ambiente() {
        Visual.Writer = &Writer;
        Visual.OnErro = [this](TBase*, const QString& t, int k) { Erros.append({t, k}); };
    }
};

// Compared in full against the last report, including the carriage return between its two
// sentences.
const QString Estrutural =
    QStringLiteral("Foi encontrada uma falha estrutural no arquivo carregado!\rArquivo XML inválido.");

// Broken files and what opening each gives.
struct TQuebrado {
    // Names the row in the test output.
    const char* Linha;
    // Looked up first among the files the test makes in its temporary folder, then in the broken
    // fixtures.
    const char* Arquivo;
    bool Estrutural; // the reader's structural message, else the opening message with `Causa`
    // Only a part of the reported cause needs to match. Empty for structural faults, where the
    // whole message is compared instead.
    const char* Causa;
    // The default serves the files opened as XML; the .qxm row replaces it with the binary
    // message.
    const char* Mensagem = "Erro ao abrir o arquivo XML!";
};
// Built on the first call and shared by the data function and by everyBrokenFileHasItsRow, so both
// see the same rows. The line and column numbers in the causes follow the fixtures' exact content,
// and editing such a fixture means updating its row.
const std::vector<TQuebrado>& Quebrados() {
    static const std::vector<TQuebrado> casos = {
        {"sections out of order", "relacoes_antes_de_entidades.xml", true, ""},
        {"unknown model type", "tipo_de_modelo_desconhecido.xml", true, ""},
        {"missing section", "secao_faltando.xml", true, ""},
        {"wrong root", "raiz_errada.xml", true, ""},
        {"hidden attribute without name", "atributo_oculto_sem_nome.xml", true, ""},
        {"bad font flag", "fonte_default_invalido.xml", true, ""},
        {"truncated", "xml_truncado.xml", false,
         "não é um documento XML válido: Premature end of document. (linha 385, coluna 11)"},
        {"invalid character", "caractere_invalido.xml", false, "(linha 30, coluna 24)"},
        {"empty", "vazio.xml", false, "o arquivo está vazio"},
        {"missing", "nao_existe.xml", false, "o arquivo não existe"},
        {"folder", "pasta.xml", false, "é uma pasta, não um arquivo"},
        {"a binary model named .xml", "binario.xml", false, "é um modelo binário, não um documento XML"},
        {"an XML model named .qxm", "xml.qxm", false, "é um documento XML, não um modelo binário",
         "Erro ao abrir o arquivo binário!"},
    };
    return casos;
}

} // namespace

// Most tests write or pick a file, open it through Visual.gera in an Ambiente, and compare bytes,
// properties or the collected reports with what is expected. Qt Test runs each private slot by
// itself, once per row when a slot of the same name ending in _data supplies rows. The
// command-line tests start the program as a separate process instead, and judge it by its exit
// code, its output and the files it leaves.
class TestArquivos : public QObject {
    Q_OBJECT

private slots:
    // The column tipo chooses the builder: 0 for MonteConceitual, any other value for MonteLogico.
    // The builder must produce the very model stored in the fixture.
    void fixturesAreWrittenByteForByte_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("tipo");
        QTest::newRow("conceptual") << "modelos/conceitual.xml" << 0;
        QTest::newRow("logical") << "modelos/logico.xml" << 1;
    }
    void fixturesAreWrittenByteForByte() {
        QFETCH(QString, fixture);
        QFETCH(int, tipo);
        QTemporaryDir pasta;
        const QString nome = QFileInfo(fixture).fileName();
        TModelo m;
        if (tipo == 0)
            qxtest::MonteConceitual(m);
        else
            qxtest::MonteLogico(m);
        // This half checks the writer alone, starting from a model built in memory, so a reading
        // error cannot hide a writing error.
        QVERIFY(m.Salvar(pasta.filePath(nome)));
        QCOMPARE(qxtest::LeiaBytes(pasta.filePath(nome)), qxtest::LeiaBytes(qxtest::Dado(fixture)));
        // Opening and saving again reaches the same bytes.
        Ambiente amb;
        TModelo* aberto = amb.Visual.gera(qxtest::Dado(fixture), false);
        QVERIFY(aberto);
        QVERIFY(aberto->Salvar(pasta.filePath("de_novo.xml")));
        QCOMPARE(qxtest::LeiaBytes(pasta.filePath("de_novo.xml")), qxtest::LeiaBytes(qxtest::Dado(fixture)));
        QVERIFY(amb.Erros.isEmpty());
    }

    void latin1BytesLineEndsAndStylesheet() {
        const QByteArray bytes = qxtest::LeiaBytes(qxtest::Dado("modelos/logico.xml"));
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                 "<?xml-stylesheet type=\"text/xsl\" href=\"Quadrix.xsl\"?>\r\n<MER>\r\n"));
        // The accented letter takes the single byte D3 here; in UTF-8 it would be the two bytes C3
        // 93.
        QVERIFY(bytes.contains(QByteArray::fromHex("4cd34749434f"))); // "LÓGICO" in Latin-1
        // A line feed without its carriage return would raise only the left count: 100 line ends
        // with one bare give 100 against 99.
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        const QByteArray conceitual = qxtest::LeiaBytes(qxtest::Dado("modelos/conceitual.xml"));
        // The references are decimal code points: 27169 is U+6A21 and 22411 is U+578B.
        QVERIFY(conceitual.contains("&#27169;&#22411;")); // CJK outside Latin-1 as references
        QVERIFY(conceitual.contains("&#8364;"));          // the euro sign too
        Ambiente amb;
        TModelo* m = amb.Visual.gera(qxtest::Dado("modelos/logico.xml"), false);
        QCOMPARE(m->Xsl(), QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"Quadrix.xsl\"?>"));
        QCOMPARE(m->Nome(), QStringLiteral("logico"));
        // Opening fills the model through its setters, yet must leave it neither changed nor new.
        QVERIFY(!m->Mudou());
        QVERIFY(!m->Novo());
    }

    void hiddenLabelsKeepTheirIdentifier() {
        const QByteArray bytes = qxtest::LeiaBytes(qxtest::Dado("modelos/conceitual.xml"));
        const QByteArray marca = "<MostraCardinalidade Valor=\"0\" Card_id=\"";
        const qsizetype inicio = bytes.indexOf(marca) + marca.size();
        // When the marker is absent indexOf gives -1 and inicio becomes one less than the marker's
        // size, so this strict comparison fails before a wrong position is used.
        QVERIFY(inicio > marca.size());
        // Takes the digits up to the closing quote. toInt gives 0 for anything that is not a
        // number, which the next check rejects.
        const int id = bytes.mid(inicio, bytes.indexOf('"', inicio) - inicio).toInt();
        QVERIFY(id > 0);
        Ambiente amb;
        TModelo* m = amb.Visual.gera(qxtest::Dado("modelos/conceitual.xml"), false);
        // The identifier read from the raw bytes must find the same label in the loaded model,
        // even though the label is hidden.
        TBase* rotulo = m->FindByID(id);
        QVERIFY(rotulo);
        QCOMPARE(rotulo->ClassName(), QStringLiteral("TCardinalidade"));
        QVERIFY(!rotulo->Visible());
    }

    void aConceptualModelKeepsItsTemplate() {
        QTemporaryDir pasta;
        TModelo m;
        qxtest::MonteConceitual(m);
        // One type translation and one separator are set before saving. The count of exactly 1
        // after reading shows that the item came back and that nothing was added to it.
        m.Template()->Add(QStringLiteral("VARCHAR( )"), QStringLiteral("TEXT"), QStringLiteral("TIPOS"));
        m.Template()->SetddlSeparador(QStringLiteral("GO"));
        QVERIFY(m.Salvar(pasta.filePath("c.xml")));
        Ambiente amb;
        TModelo* lido = amb.Visual.gera(pasta.filePath("c.xml"), false);
        QCOMPARE(lido->Template()->Count(), 1);
        QCOMPARE(lido->Template()->getItem(0)->Campo2(), QStringLiteral("TEXT"));
        QCOMPARE(lido->Template()->ddlSeparador(), QStringLiteral("GO"));
    }

    void duplicateNamesOnlyForTopLevelObjects() {
        Ambiente amb;
        TModelo* m = amb.Visual.gera(qxtest::Dado("modelos/nomes_duplicados.xml"), false);
        QVERIFY(m);
        QStringList entidades;
        int telefones = 0;
        int semNome = 0;
        for (TBase* b : m->Objetos()) {
            // Leaves out the names containing _A or _B, so that only the group of clashing names
            // is compared.
            if (b->ClassName() == QLatin1String("TEntidade") &&
                b->Nome().startsWith("Cli", Qt::CaseInsensitive) && !b->Nome().contains("_A") &&
                !b->Nome().contains("_B"))
                entidades << b->Nome();
            if (b->Nome() == QLatin1String("telefone")) ++telefones;
            if (b->Nome().isEmpty()) ++semNome;
        }
        // The suffix counts on through names that differ only in case, and each name keeps its own
        // capitals: the third becomes CLIENTE_2, not Cliente_2.
        QCOMPARE(entidades, QStringList({"Cliente", "Cliente_1", "CLIENTE_2"}));
        QCOMPARE(telefones, 2); // an attribute's name is never changed
        QVERIFY(semNome > 0);   // nor an unnamed label's
        // Numbering the unnamed labels as duplicates of one another would have produced this name.
        QVERIFY(!m->FindByName("_1"));
    }

    void otherVersionsLoadWithoutAuthorAndNotes() {
        Ambiente amb;
        TModelo* m = amb.Visual.gera(qxtest::Dado("modelos/versao_antiga.xml"), false);
        QVERIFY(m);
        // Loading keeps the version found in the file; it is saving that raises it.
        QCOMPARE(m->Versao(), QStringLiteral("1.5.0"));
        QVERIFY(m->Autor().isEmpty());
        QVERIFY(m->Observacao().isEmpty());
        // Saved again it is a file of this version: an author given meanwhile is read back.
        m->SetAutor(QStringLiteral("Carla"));
        m->SetObservacao(QStringLiteral("notas"));
        QTemporaryDir pasta;
        // Runs once for each format. The version is compared on the saved model itself as well as
        // on the copy read back, so Salvar must update the model in memory too.
        for (const QString nome : {"m.xml", "m.qxm"}) {
            QVERIFY(m->Salvar(pasta.filePath(nome)));
            QCOMPARE(m->Versao(), QStringLiteral("2.0.0"));
            TModelo* lido = amb.Visual.gera(pasta.filePath(nome), false);
            QVERIFY(lido);
            QCOMPARE(lido->Versao(), QStringLiteral("2.0.0"));
            QCOMPARE(lido->Autor(), QStringLiteral("Carla"));
            QCOMPARE(lido->Observacao(), QStringLiteral("notas"));
        }
        QVERIFY(qxtest::LeiaBytes(pasta.filePath("m.xml")).contains("<Versao Valor=\"2.0.0\"/>"));
    }

    void valuesOutsideTheirRangesAreClamped() {
        Ambiente amb;
        TModelo* m = amb.Visual.gera(qxtest::Dado("modelos/valores_fora_da_faixa.xml"), false);
        QVERIFY(m);
        // The cast gives null for an object of another class, so the fixture has to keep these
        // names on a relationship and an attribute.
        QCOMPARE(dynamic_cast<TRelacao*>(m->FindByName("faz"))->SetaDirecao(), 8);
        QCOMPARE(dynamic_cast<TAtributo*>(m->FindByName("telefone"))->MaxCard(), 21);
        QCOMPARE(m->FindByName("Produto")->Left(), 0);
    }

    // A link without its target gives one warning, while a link from an object to itself is
    // dropped silently. In both cases the model opens and "faz" keeps its one good link.
    void danglingAndSelfLinksAreSkipped() {
        Ambiente amb;
        TModelo* m = amb.Visual.gera(qxtest::Dado("modelos/ligacao_sem_destino.xml"), false);
        QVERIFY(m);
        QCOMPARE(amb.Erros.size(), 1);
        QCOMPARE(amb.Erros[0].second, 1); // a warning: the rest of the model is fine
        QCOMPARE(m->FindByName("faz")->Ligacoes().size(), 1);
        // The same workspace opens the second file, so the first file's warning has to go before
        // the list is checked for being empty.
        amb.Erros.clear();
        m = amb.Visual.gera(qxtest::Dado("modelos/ligacao_para_si_mesma.xml"), false);
        QVERIFY(m);
        QVERIFY(amb.Erros.isEmpty());
        QCOMPARE(m->FindByName("faz")->Ligacoes().size(), 1);
    }

    // Structural faults give the reader's message; a file that is no XML document at all gives the opening
    // message with the file and the cause on the next line. Every file of tests/data/broken has its row (see
    // everyBrokenFileHasItsRow); the rest are made by the test itself.
    void brokenFilesGiveTheirMessage_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("causa");
        for (const TQuebrado& c : Quebrados()) {
            QTest::newRow(c.Linha) << QString::fromUtf8(c.Arquivo)
                                   << (c.Estrutural ? Estrutural : QString::fromUtf8(c.Mensagem))
                                   << QString::fromUtf8(c.Causa);
        }
    }
    // Checks in one direction only: each file in the folder needs a row, but a row may have no
    // file there, as with those made during the test or meant to be missing.
    void everyBrokenFileHasItsRow() {
        QStringList daTabela;
        for (const TQuebrado& c : Quebrados())
            daTabela << QString::fromUtf8(c.Arquivo);
        const QStringList naPasta = QDir(qxtest::Dado("broken")).entryList(QDir::Files);
        // entryList gives an empty list for a folder that does not exist, and the loop below would
        // then pass without checking anything.
        QVERIFY(!naPasta.isEmpty());
        for (const QString& arquivo : naPasta)
            QVERIFY2(daTabela.contains(arquivo),
                     qPrintable(arquivo + " has no row in brokenFilesGiveTheirMessage"));
    }
    void brokenFilesGiveTheirMessage() {
        QFETCH(QString, arquivo);
        QFETCH(QString, mensagem);
        QFETCH(QString, causa);
        QTemporaryDir pasta;
        // A folder with a file's name, followed by a binary model and an XML model under each
        // other's extension. They are made for every row, although each row opens at most one of
        // them.
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("pasta.xml")));
        QVERIFY(QFile::copy(qxtest::Dado("binario/logico.qxm"), pasta.filePath("binario.xml")));
        QVERIFY(QFile::copy(qxtest::Dado("modelos/logico.xml"), pasta.filePath("xml.qxm")));
        // For "nao_existe.xml" neither place has the file, so the path points to nothing, as that
        // row needs.
        const QString caminho = QFileInfo::exists(pasta.filePath(arquivo))
                                    ? pasta.filePath(arquivo)
                                    : qxtest::Dado("broken/" + arquivo);
        Ambiente amb;
        QVERIFY(!amb.Visual.gera(caminho, false));
        QVERIFY(amb.Visual.Modelos().empty()); // nothing half-read stays open
        QVERIFY(!amb.Erros.isEmpty());
        // An empty cause stands for a structural fault, compared as a whole. Otherwise the helper
        // receives the expected opening message and the path, and the cause it returns is searched
        // for the row's text.
        if (causa.isEmpty()) {
            QCOMPARE(amb.Erros.last().first, mensagem);
        } else {
            const QString lida = qxtest::CausaDaAbertura(amb.Erros.last().first, mensagem, caminho);
            QVERIFY2(lida.contains(causa), qPrintable(amb.Erros.last().first));
        }
        QCOMPARE(amb.Erros.last().second, 0);
        // The last log line must be the closing of the schema, which shows that the half-read
        // model was closed after its error was reported.
        QVERIFY(amb.Writer.Linhas().back().Texto.startsWith("Fechamento do esquema"));
    }

    void everyPrefixFailsCleanly() {
        const QByteArray bytes = qxtest::LeiaBytes(qxtest::Dado("modelos/logico.xml"));
        const qsizetype fim = bytes.indexOf("</MER>");
        QTemporaryDir pasta;
        const QString arq = pasta.filePath("prefixo.xml");
        // Cuts after 0, 7, 14 and so on bytes, starting with an empty file. The step keeps the
        // number of openings down, and each cut gets a fresh workspace so that earlier reports do
        // not count.
        for (qsizetype n = 0; n < bytes.size(); n += 7) {
            Grave(arq, bytes.left(n));
            Ambiente amb;
            TModelo* m = amb.Visual.gera(arq, false);
            // Before the closing tag no prefix can be a complete document. From there on the
            // result is not judged, since a cut after the tag loses only what follows it; the
            // opening just has to return.
            if (n < fim) {
                QVERIFY2(!m, qPrintable(QString::number(n)));
                QVERIFY(!amb.Erros.isEmpty());
            }
        }
    }

    void hostileTextsSurvive_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("markup") << "a & \" < > b"
                                << "a & \" < > b";
        // XML parsers turn a literal carriage return, alone or before a line feed, into a line
        // feed. The three kinds of line end survive only if they are written as character
        // references.
        QTest::newRow("line ends") << "um\rdois\r\ntres\nquatro"
                                   << "um\rdois\r\ntres\nquatro";
        // A literal tab inside an attribute value is read back as a space, so it needs a reference
        // as well.
        QTest::newRow("tab") << "a\tb"
                             << "a\tb";
        QTest::newRow("latin") << "ação"
                               << "ação";
        QTest::newRow("euro and cjk") << "€ 模型"
                                      << "€ 模型";
        // One character, U+1F600, held by QString as two surrogates. Its reference must name the
        // whole code point, 128512, because references to the halves are not valid XML.
        QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80 ok")
                               << QString::fromUtf8("\xF0\x9F\x98\x80 ok");
        // XML 1.0 has no way to carry U+0001 or U+001F, not even as references, so the writer has
        // to leave them out: four characters go in and "ab" comes back.
        QTest::newRow("controls dropped") << QString("a") + QChar(1) + "b" + QChar(0x1F) << "ab";
    }
    void hostileTextsSurvive() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QTemporaryDir pasta;
        TModelo m;
        auto* e = new TEntidade(&m);
        // The same text goes into the entity's name, dictionary and notes and into the model's
        // author and notes, so each of these writing paths meets each row.
        e->SetNome(texto);
        e->SetDicionario(texto);
        e->SetObservacoes(texto);
        m.SetAutor(texto);
        m.SetObservacao(texto);
        QVERIFY(m.Salvar(pasta.filePath("h.xml")));
        Ambiente amb;
        TModelo* lido = amb.Visual.gera(pasta.filePath("h.xml"), false);
        QVERIFY(lido);
        // The entity is the only object added to the model, so the first one read is its
        // counterpart.
        TBase* x = lido->Objetos().first();
        QCOMPARE(x->Nome(), esperado);
        QCOMPARE(x->Dicionario(), esperado);
        QCOMPARE(x->Observacoes(), esperado);
        QCOMPARE(lido->Autor(), esperado);
        QCOMPARE(lido->Observacao(), esperado);
    }

    void commandLineInfoAndResave() {
        QTemporaryDir pasta;
        for (const QString fixture : {"modelos/conceitual.xml", "modelos/logico.xml"}) {
            const QString saida = pasta.filePath(QFileInfo(fixture).fileName());
            QProcess cli;
            cli.start(QStringLiteral(QX_CLI), {"resave", qxtest::Dado(fixture), saida});
            // Opening and saving through the program must give the fixture's bytes, as the direct
            // calls do in fixturesAreWrittenByteForByte.
            QVERIFY(cli.waitForFinished(60000));
            QCOMPARE(cli.exitCode(), 0);
            QCOMPARE(qxtest::LeiaBytes(saida), qxtest::LeiaBytes(qxtest::Dado(fixture)));
        }
        QProcess info;
        info.start(QStringLiteral(QX_CLI), {"info", qxtest::Dado("modelos/logico.xml")});
        QVERIFY(info.waitForFinished(60000));
        QCOMPARE(info.exitCode(), 0);
        const QString texto = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY(texto.contains(QStringLiteral("Tipo: LÓGICO")));
        QVERIFY(texto.contains(QStringLiteral("TTabela: 2")));
        QVERIFY(texto.contains(QStringLiteral("Itens do template: 3")));
        QProcess falha;
        // A model that cannot be opened must give a nonzero exit code, with the reason on standard
        // error rather than in the normal output.
        falha.start(QStringLiteral(QX_CLI), {"info", qxtest::Dado("broken/raiz_errada.xml")});
        QVERIFY(falha.waitForFinished(60000));
        QVERIFY(falha.exitCode() != 0);
        QVERIFY(QString::fromUtf8(falha.readAllStandardError()).contains(QStringLiteral("falha estrutural")));
    }

    void commandLineBetweenXmlAndBinary_data() {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("conceptual") << "modelos/conceitual.xml";
        QTest::newRow("logical") << "modelos/logico.xml";
    }
    void commandLineBetweenXmlAndBinary() {
        QFETCH(QString, fixture);
        QTemporaryDir pasta;
        const QString binario = pasta.filePath("m.qxm");
        const QString xml = pasta.filePath("m.xml");
        // The order matters: the second run reads the binary file that the first one wrote.
        for (const QStringList& args :
             {QStringList{"resave", qxtest::Dado(fixture), binario}, QStringList{"resave", binario, xml}}) {
            QProcess cli;
            cli.start(QStringLiteral(QX_CLI), args);
            QVERIFY(cli.waitForFinished(60000));
            QCOMPARE(cli.exitCode(), 0);
        }
        // Confirms that the intermediate file really is binary; XML saved under the .qxm name
        // would also pass the comparison at the end.
        QVERIFY(qxtest::LeiaBytes(binario).startsWith(QByteArray::fromHex("05322e302e3054504630")));
        // Everything comes back but the stylesheet line, which binary files do not carry.
        QByteArray esperado = qxtest::LeiaBytes(qxtest::Dado(fixture));
        const qsizetype estilo = esperado.indexOf("<?xml-stylesheet");
        // Removes the line together with its two line-end bytes. In the logical fixture it starts
        // at byte 45 and its line end is at 98, so 98 + 2 - 45 = 55 bytes go. A fixture without
        // the line is compared unchanged.
        if (estilo >= 0) esperado.remove(estilo, esperado.indexOf("\r\n", estilo) + 2 - estilo);
        QCOMPARE(qxtest::LeiaBytes(xml), esperado);
    }

    // The extension is recognised whatever its capitals, and the model's name is the file name
    // without it, with its own capitals kept.
    void xmlByTheUpperCasedExtension() {
        QTemporaryDir pasta;
        const QString arq = pasta.filePath("Modelo.Xml");
        QVERIFY(QFile::copy(qxtest::Dado("modelos/logico.xml"), arq));
        Ambiente amb;
        TModelo* m = amb.Visual.gera(arq, false);
        QVERIFY(m);
        QCOMPARE(m->Nome(), QStringLiteral("Modelo"));
        // The last log entry must be the end of the opening, quoting the full path as it was
        // given.
        QCOMPARE(amb.Writer.Linhas().back().Texto,
                 QStringLiteral("Fim do processo de abertura do arquivo \"%1\"").arg(arq));
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in this .cpp and not
// in a header.
QX_TEST_MAIN(TestArquivos)
#include "test_arquivos.moc"
