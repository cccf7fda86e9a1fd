// The XML model file: skeleton, sections, information block and saving.

#include "conversion/uTemplate.h"
#include "diagram/atributo.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uXml.h"
#include "model/uXmlModelo.h"
#include "shell/WriterMsg.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

namespace {
// An unopened file gives an empty array, just as an empty file does, so a caller should know that
// the save succeeded before comparing two results.
QByteArray Bytes(const QString& arq) {
    QFile f(arq);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens a model file into a new model the way the workspace does.
bool Abra(const QString& arq, TModelo& m, QStringList* erros = nullptr) {
    // Installed before anything is read, so that messages raised while loading reach the list. The
    // handler keeps the bare pointer, so the list must live for as long as the model may still
    // report something.
    if (erros) m.onErro = [erros](TBase*, const QString& t, int) { *erros << t; };
    TXmlDocumento doc;
    TXmlErro erro;
    // A file that does not parse ends here with false. The details in erro are dropped, so erros
    // stays empty in that case.
    if (!doc.LeiaArquivo(arq, &erro)) return false;
    // FolhaDeEstilo() gives the content of the instruction without its delimiters, so they are put
    // back around it. Without the empty check, a file that has no instruction would leave the
    // model with a hollow one, and that would be written at the next save.
    m.SetXsl(doc.FolhaDeEstilo().isEmpty() ? QString() : "<?xml-stylesheet " + doc.FolhaDeEstilo() + "?>");
    return m.LoadFromXML(doc);
}

// One "class:name" entry per object, sorted so that two models compare equal whatever order they
// hold their objects in. Duplicates stay in the list, so a lost or doubled object still shows.
QStringList Classes(const TModelo& m) {
    QStringList nomes;
    for (TBase* b : m.Objetos())
        nomes << b->ClassName() + QLatin1Char(':') + b->Nome();
    nomes.sort();
    return nomes;
}

// Direct children only, in document order and unsorted, so comparing the result pins the order of
// the sections as well as their names.
QStringList NomesDosFilhos(const TXmlNo* no) {
    QStringList nomes;
    for (const TXmlNo* filho : no->Filhos())
        nomes << filho->Nome();
    return nomes;
}
} // namespace

// Most tests build a model in memory, save it in a temporary folder and check either the bytes or
// a second model read from them through Abra. Slots ending in _data supply the rows that the slot
// of the same name fetches.
class TestXmlModelo : public QObject {
    Q_OBJECT

private slots:
    // The number is the one TipoDeModeloDoNumero turns into the type: 0 for conceptual, 1 for
    // logical. The sections stand in the order the file must have them.
    void skeletonOfBothModelTypes_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("secoes");
        QTest::newRow("conceptual") << 0
                                    << QStringList(
                                           {"Informacoes", "Entidades", "Relacoes", "EntAssoss", "Texto"});
        QTest::newRow("logical") << 1
                                 << QStringList({"Informacoes", "Tabelas", "LigacaoEntreTabelas", "Texto"});
    }
    void skeletonOfBothModelTypes() {
        QFETCH(int, tipo);
        QFETCH(QStringList, secoes);
        TModelo m;
        m.SetTipoDeModeloDireto(qx::TipoDeModeloDoNumero(tipo));
        // Holds characters that XML must escape. Here only the tree is read, so the value has to
        // be in it exactly as set; a tree that held escaped text would fail the check on Autor
        // below.
        m.SetAutor(QStringLiteral("Ana & \"Bia\" <cia>"));
        m.SetScrollPos(QPoint(30, 40));
        TXmlDocumento doc;
        QVERIFY(m.MonteXML(doc));
        QCOMPARE(doc.Raiz()->Nome(), QStringLiteral("MER"));
        QCOMPARE(NomesDosFilhos(doc.Raiz()), secoes);
        const TXmlNo* info = doc.Raiz()->FilhoN(0);
        QCOMPARE(NomesDosFilhos(info),
                 QStringList({"Posicao", "TotalItens", "Tipo", "Versao", "Autor", "Observacao", "Template"}));
        QCOMPARE(info->Filho("Posicao")->Atributo("Left"), QStringLiteral("30"));
        // A model without objects is expected to give -1, not 0.
        QCOMPARE(qx::LeiaValor(info, "TotalItens"), QStringLiteral("-1"));
        // The type is kept as its display text rather than as its number.
        QCOMPARE(qx::LeiaValor(info, "Tipo"), TModelo::GetStrTipoDeModelo(qx::TipoDeModeloDoNumero(tipo)));
        QCOMPARE(qx::LeiaValor(info, "Versao"), QStringLiteral("2.0.0"));
        QCOMPARE(qx::LeiaValor(info, "Autor"), QStringLiteral("Ana & \"Bia\" <cia>"));
        QVERIFY(info->Filho("Template")->NumFilhos() > 0); // the template writes itself there
    }

    void savingWritesLatin1WithTheStylesheetOnLineTwo() {
        QTemporaryDir pasta;
        TWriterMsg writer;
        TModelo m;
        m.SetWriter(&writer);
        // The logical type puts a non-ASCII letter in the file, which the encoding check below
        // depends on.
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        // Differs from the file's base name on purpose. Saving to Vendas.xml must rename the model
        // to "Vendas", while the first log line still says "Rascunho", which shows that it is
        // written before the rename.
        m.SetNome(QStringLiteral("Rascunho"));
        m.SetXsl(QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"Quadrix.xsl\"?>"));
        const QString arq = pasta.filePath(QStringLiteral("Vendas.xml"));
        QVERIFY(m.Salvar(arq));
        QVERIFY(!m.Mudou());
        QVERIFY(!m.Novo());
        QCOMPARE(m.Nome(), QStringLiteral("Vendas"));
        QFile f(arq);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Splitting at LF leaves the CR of each CR LF pair at the end of its line, which is why
        // the expected lines end in \r.
        const QList<QByteArray> linhas = bytes.split('\n');
        QCOMPARE(linhas[0], QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r"));
        QCOMPARE(linhas[1], QByteArray("<?xml-stylesheet type=\"text/xsl\" href=\"Quadrix.xsl\"?>\r"));
        // In Latin-1 the letter Ó is the single byte D3; in UTF-8 it would be C3 93 and this
        // search would fail. The escape ends after D3 because G is not a hexadecimal digit.
        QVERIFY(bytes.contains(QByteArray("L\xD3GICO")));
        QCOMPARE(writer.Linhas().front().Texto,
                 QStringLiteral("Salvado esquema Rascunho em \"%1\"...").arg(arq));
        QCOMPARE(writer.Linhas().back().Texto, QStringLiteral("Esquema salvo em %1").arg(arq));
    }

    void roundTripReachesAFixpoint_data() {
        QTest::addColumn<int>("tipo");
        QTest::newRow("conceptual") << 0;
        QTest::newRow("logical") << 1;
    }
    // Saves a model to a.xml, reads that into a second model and saves it to b.xml; both files
    // must have the same bytes. The narrower checks in between come first so that a failure tells
    // what was lost instead of only that the files differ.
    void roundTripReachesAFixpoint() {
        QFETCH(int, tipo);
        QTemporaryDir pasta;
        TModelo original;
        if (tipo == 0)
            qxtest::MonteConceitual(original);
        else
            qxtest::MonteLogico(original);
        const QString a = pasta.filePath("a.xml");
        const QString b = pasta.filePath("b.xml");
        QVERIFY(original.Salvar(a));
        TModelo lido;
        QStringList erros;
        QVERIFY(Abra(a, lido, &erros));
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join("\n")));
        // Loading sets many properties, yet a model just opened must not count as changed.
        QVERIFY(!lido.Mudou());
        QCOMPARE(qx::Numero(lido.TipoDeModelo()), tipo);
        QCOMPARE(Classes(lido), Classes(original));
        QCOMPARE(lido.Autor(), original.Autor());
        QCOMPARE(lido.Observacao(), original.Observacao());
        QCOMPARE(lido.Template()->Count(), original.Template()->Count());
        QVERIFY(lido.Salvar(b));
        // With QX_GUARDE set to a folder, both files are kept there for inspection, since the
        // temporary folder is deleted at the end. The copy is made before the final comparison
        // because a failing QCOMPARE leaves the function at once.
        if (qEnvironmentVariableIsSet("QX_GUARDE")) {
            QFile::copy(a, qEnvironmentVariable("QX_GUARDE") + "/a.xml");
            QFile::copy(b, qEnvironmentVariable("QX_GUARDE") + "/b.xml");
        }
        QCOMPARE(Bytes(b), Bytes(a));
    }

    void conceptualObjectsComeBackWhole() {
        QTemporaryDir pasta;
        TModelo original;
        qxtest::MonteConceitual(original);
        QVERIFY(original.Salvar(pasta.filePath("a.xml")));
        TModelo m;
        QVERIFY(Abra(pasta.filePath("a.xml"), m));
        auto* cliente = dynamic_cast<TEntidade*>(m.FindByName("Cliente"));
        QVERIFY(cliente);
        QCOMPARE(cliente->Atributos().size(), 5);
        auto* endereco = dynamic_cast<TAtributo*>(m.FindByName(QStringLiteral("endereço")));
        // A composite attribute keeps its parts in its Barra, so the two parts are counted there.
        QVERIFY(endereco && endereco->Composto());
        QCOMPARE(endereco->Barra()->Atributos().size(), 2);
        auto* email = dynamic_cast<TAtributo*>(m.FindByName("email"));
        // The cardinality and the optional flag must agree: a minimum of 0 in (0,1) means
        // optional.
        QCOMPARE(email->CardStr(), QStringLiteral("(0,1)"));
        QVERIFY(email->Opcional());
        QCOMPARE(dynamic_cast<TAtributo*>(m.FindByName("telefone"))->QtdeMultivalorado(), 3);
        QCOMPARE(dynamic_cast<TAtributo*>(m.FindByName(QStringLiteral("número")))->Complemento(),
                 QStringLiteral("5"));
        QCOMPARE(cliente->Especializacoes().size(), 1);
        QCOMPARE(cliente->Especializacoes().first()->Ligacoes().size(), 3);
        auto* faz = dynamic_cast<TRelacao*>(m.FindByName("faz"));
        QCOMPARE(faz->Ligacoes().size(), 2);
        // Looked up by position, so the links must come back in the order in which they were
        // saved.
        QCOMPARE(faz->Ligacoes()[1]->Cardinalidade(), TCodigoDeCardinalidade::ZeroN);
        QCOMPARE(faz->SetaDirecao(), 6);
        auto* pedido = dynamic_cast<TEntidade*>(m.FindByName("Pedido"));
        QVERIFY(pedido->AutoRelacionado());
        QCOMPARE(pedido->AOcultos()->Count(), 1);
        // Goes one level deeper: the hidden attribute must keep its own child too.
        QCOMPARE(pedido->AOcultos()->AtributosOcultos().first()->Filhos().size(), 1);
        QSet<int> ids;
        for (TBase* b : m.Objetos()) {
            // The model's counter must be at least as high as the identifiers read from the file,
            // or an object created later could receive one already in use.
            QVERIFY(b->OID() <= m.IDs());
            ids.insert(b->OID());
        }
        // The set drops repeats: with ten objects of which two shared an identifier it would hold
        // nine, and the sizes would differ.
        QCOMPARE(ids.size(), m.Objetos().size()); // no identifier given twice
        // Looks each original object up by identifier in the loaded model, so both the identifier
        // and the geometry must survive.
        for (TBase* b : original.Objetos())
            QCOMPARE(m.FindByID(b->OID())->BoundsRect(), b->BoundsRect());
    }

    void logicalObjectsComeBackWhole() {
        QTemporaryDir pasta;
        TModelo original;
        qxtest::MonteLogico(original);
        QVERIFY(original.Salvar(pasta.filePath("a.xml")));
        TModelo m;
        QVERIFY(Abra(pasta.filePath("a.xml"), m));
        auto* cliente = dynamic_cast<TTabela*>(m.FindByName("Cliente"));
        auto* pedido = dynamic_cast<TTabela*>(m.FindByName("Pedido"));
        QVERIFY(cliente && pedido);
        QCOMPARE(cliente->Campos().size(), 3);
        // Fields are reached by position, so this also relies on their order: the key first, then
        // nome, then the separator.
        TCampo* nome = cliente->Campos()[1];
        QCOMPARE(nome->Precisao(), QStringLiteral("50"));
        QCOMPARE(nome->Dicionario(), QStringLiteral("Nome & sobrenome"));
        QCOMPARE(nome->Complemento(), QStringLiteral("NOT NULL"));
        QVERIFY(cliente->Campos()[2]->ApenasSeparador());
        TCampo* fk = pedido->Campos()[1];
        QVERIFY(fk->IsFKey());
        // Compares pointers: the link read from the file must lead to the table object of the
        // loaded model, and the next check asks the same of the field.
        QCOMPARE(fk->TabelaDeOrigem(), cliente);
        QCOMPARE(fk->CampoDeOrigem(), cliente->Campos()[0]);
        QCOMPARE(fk->ddlOnDelete(), 4);
        QCOMPARE(fk->Tipo(), QStringLiteral("INTEGER"));
        QCOMPARE(pedido->cOrdem(), 2);
        QCOMPARE(m.Template()->Count(), 3);
        QCOMPARE(m.QtdTabela(), 2);
    }

    void failuresAreReported() {
        QTemporaryDir pasta;
        QList<QString> erros;
        TWriterMsg writer;
        TModelo m;
        m.SetWriter(&writer);
        m.onErro = [&](TBase*, const QString& t, int k) {
            // Inside the lambda a mismatch marks the test as failed but leaves only the lambda, so
            // the message is then not added to the list.
            QCOMPARE(k, 0);
            erros << t;
        };
        // The model has never had a file name, so saving without one must fail with a message.
        QVERIFY(!m.Salvar());
        QCOMPARE(erros.last(), QStringLiteral("Informe o nome do arquivo!"));
        // Set beforehand so that the check after the failed save means something: only a
        // successful save may clear the flag.
        m.SetMudou(true);
        // The parent folder does not exist and saving must not create it, so opening the file for
        // writing fails.
        const QString impossivel = pasta.filePath(QStringLiteral("nao/existe/a.xml"));
        QVERIFY(!m.Salvar(impossivel));
        // arg() replaces every %1, so a single call fills in the path in both places. The tail is
        // the system's own text for a missing path.
        QCOMPARE(erros.last(),
                 QStringLiteral("Erro ao salvar o arquivo. Processo finalizado!\rArquivo:\"%1\"\r"
                                "Não foi possível gravar o arquivo \"%1\": No such file or directory")
                     .arg(impossivel));
        QVERIFY(m.Mudou()); // nothing was saved
        QVERIFY(!QFileInfo::exists(impossivel));
        // The log must not claim success either.
        for (const TLinhaLog& linha : writer.Linhas())
            QVERIFY(!linha.Texto.startsWith(QStringLiteral("Esquema salvo em")));
    }
};

QX_TEST_MAIN(TestXmlModelo)
#include "test_xmlmodelo.moc"
