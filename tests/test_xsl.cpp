// The stylesheet instruction of a model (built, read back, hostile references), the byte-wise edit of a model
// file, the default stylesheet and what xsltproc makes of models with it.

#include "model/mer.h"
#include "model/tabela.h"
#include "model/uVisual.h"
#include "output/uXsl.h"
#include "tests/support/ferramentas.h"
#include "tests/support/modelos.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The HTML xsltproc makes of a model file with the default stylesheet.
QString Transforme(const QString& xsltproc, const QString& pasta, const QString& modelo) {
    // Writes the default stylesheet beside the model and passes it to xsltproc explicitly,
    // stylesheet first and model second, so the instruction inside the model file plays no part in
    // the result.
    const QString xsl = pasta + QStringLiteral("/Quadrix.xsl");
    // The null string returned here contains no text, so a caller that searches it for expected
    // HTML fails.
    if (!qxtest::GraveBytes(xsl, qx::BytesDoXsl(qx::XslPadrao()))) return QString();
    QString erro;
    const QByteArray html = qxtest::Execute(xsltproc, {xsl, modelo}, &erro);
    // A null array is taken as failure of the run, unlike an empty one, and the reason goes to the
    // test log.
    if (html.isNull()) qWarning("%s", qPrintable(erro));
    return QString::fromLatin1(html); // the stylesheet asks for ISO-8859-1
}

} // namespace

// Works from the smallest piece to the largest: building and reading the instruction, saving it in
// a model, editing it into existing bytes, and finally running the stylesheet on saved models.
// Only the last step needs an external program.
class TestXsl : public QObject {
    Q_OBJECT

private slots:
    void instruction_data() {
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<QString>("instrucao");
        QTest::newRow("nome simples")
            << QStringLiteral("T") << QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"T\"?>");
        QTest::newRow("aspas") << QStringLiteral("a\"b")
                               << QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"a&quot;b\"?>");
        // Both & and < are escaped, while > may stay as it is inside the quoted value.
        QTest::newRow("e comercial e menor")
            << QStringLiteral("x.xsl?a=1&b=<2>")
            << QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"x.xsl?a=1&amp;b=&lt;2>\"?>");
        QTest::newRow("acentos") << QStringLiteral("relatório.xsl")
                                 << QStringLiteral(
                                        "<?xml-stylesheet type=\"text/xsl\" href=\"relatório.xsl\"?>");
        // No reference means no instruction at all, rather than one with an empty href, and the
        // same holds in the other direction.
        QTest::newRow("vazia") << QString() << QString();
    }
    // Checks the two static conversions as inverses of each other, then the same pair through an
    // object: setting the reference gives the instruction, and setting the instruction gives the
    // reference.
    void instruction() {
        QFETCH(QString, referencia);
        QFETCH(QString, instrucao);
        QCOMPARE(TXsl::Instrucao(referencia), instrucao);
        QCOMPARE(TXsl::Referencia(instrucao), referencia);
        TXsl x;
        QVERIFY(x.Setarq(referencia));
        QCOMPARE(x.Xsl(), instrucao);
        TXsl y;
        y.SetXsl(instrucao);
        QCOMPARE(y.arq(), referencia);
    }

    void refusedReference_data() {
        QTest::addColumn<QString>("referencia");
        // The characters ?> would close the instruction in the middle of the reference.
        QTest::newRow("fim de instrução") << QStringLiteral("x?>y");
        // A line break would spread the instruction over two lines, while a saved model keeps it
        // whole on its second line.
        QTest::newRow("quebra LF") << QStringLiteral("a\nb");
        QTest::newRow("quebra CR") << QStringLiteral("a\rb");
        QTest::newRow("tabulação") << QStringLiteral("a\tb");
        // Model files are written in ISO-8859-1, which has no such character.
        QTest::newRow("fora do Latin-1") << QStringLiteral("模.xsl");
    }
    void refusedReference() {
        QFETCH(QString, referencia);
        QVERIFY(!TXsl::MotivoDeRecusa(referencia).isEmpty());
        QVERIFY(TXsl::Instrucao(referencia).isEmpty());
        TXsl x;
        // Gives the object an earlier value, so the test can see that a refused Setarq returns
        // false and leaves both the reference and the instruction as they were.
        x.SetDefaultXsl(TXsl::Instrucao(QStringLiteral("antes.xsl")));
        QVERIFY(!x.Setarq(referencia));
        QCOMPARE(x.arq(), QStringLiteral("antes.xsl"));
        QCOMPARE(x.Xsl(), TXsl::Instrucao(QStringLiteral("antes.xsl")));
    }

    void readingTheInstruction_data() {
        QTest::addColumn<QString>("instrucao");
        QTest::addColumn<QString>("referencia");
        QTest::newRow("sem href") << QStringLiteral("<?xml-stylesheet type=\"text/xsl\"?>") << QString();
        QTest::newRow("href antes do tipo")
            << QStringLiteral("<?xml-stylesheet href=\"a.xsl\" type=\"text/xsl\"?>")
            << QStringLiteral("a.xsl");
        // Either kind of quote may enclose the value, and the space inside it is kept.
        QTest::newRow("apóstrofos") << QStringLiteral("<?xml-stylesheet type='text/xsl' href='b c.xsl'?>")
                                    << QStringLiteral("b c.xsl");
        // Traced through: &#65; is A, &#x42; is B and &amp; is &, while the unknown &foo; stays as
        // written, which gives AB&&foo;.
        QTest::newRow("referências numéricas")
            << QStringLiteral("<?xml-stylesheet href=\"&#65;&#x42;&amp;&foo;\"?>")
            << QStringLiteral("AB&&foo;");
        QTest::newRow("vazia") << QString() << QString();
    }
    void readingTheInstruction() {
        QFETCH(QString, instrucao);
        QFETCH(QString, referencia);
        QCOMPARE(TXsl::Referencia(instrucao), referencia);
    }

    void chosenPath() {
        // Characters outside ASCII are encoded byte by byte from their UTF-8 form, so ç becomes
        // %C3%A7. The slashes stay, as they separate the folders.
        QCOMPARE(qx::ReferenciaDeArquivo(QStringLiteral("/home/ana/meus modelos/ç.xsl")),
                 QStringLiteral("/home/ana/meus%20modelos/%C3%A7.xsl"));
        // The percent sign itself must be encoded, or "100%" could be read as the start of an
        // escape. Left bare, # and ? would begin a fragment or a query and cut the path short.
        QCOMPARE(qx::ReferenciaDeArquivo(QStringLiteral("/tmp/100%\"#?.xsl")),
                 QStringLiteral("/tmp/100%25%22%23%3F.xsl"));
        // A picked path always gives a reference the instruction can hold.
        QVERIFY(TXsl::MotivoDeRecusa(qx::ReferenciaDeArquivo(QStringLiteral("/a?>b\n模"))).isEmpty());
    }

    // Hostile references are escaped or refused, and the model saved with the result opens again with the
    // same reference.
    void aHostileReferenceSavesAndReopens() {
        QTemporaryDir pasta;
        for (const QString& hostil : {QStringLiteral("a\"b"), QStringLiteral("x?>y"), QStringLiteral("a\nb"),
                                      QStringLiteral("<&'>\"?")}) {
            TXsl x;
            // The value that remains when the hostile reference is refused.
            x.SetDefaultXsl(TXsl::Instrucao(QStringLiteral("Quadrix.xsl")));
            // Not asserted here; the outcome only chooses which reference is expected at the end.
            // For example a"b is accepted and escaped, while x?>y is refused and Quadrix.xsl
            // stays.
            const bool aceita = x.Setarq(hostil);
            TModelo m;
            qxtest::MonteLogico(m);
            m.SetXsl(x.Xsl());
            const QString arq = pasta.filePath(QStringLiteral("hostil.xml"));
            QVERIFY2(m.Salvar(arq), qPrintable(hostil));
            const QByteArray bytes = qxtest::LeiaBytes(arq);
            // value(1) gives an empty array when there is no second line, so a short file fails
            // the comparison instead of running past the end of the list.
            QCOMPARE(bytes.split('\n').value(1), (x.Xsl().toLatin1() + '\r'));
            TVisual visual;
            TModelo* lido = visual.gera(arq, false);
            QVERIFY2(lido, qPrintable(hostil));
            QCOMPARE(lido->Xsl(), m.Xsl());
            QCOMPARE(TXsl::Referencia(lido->Xsl()), aceita ? hostil : QStringLiteral("Quadrix.xsl"));
        }
    }

    void includingTheInstruction_data() {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QByteArray>("esperado");
        // Must stay identical to the literal passed in includingTheInstruction, since the expected
        // results are built from this copy.
        const QByteArray i = "<?xml-stylesheet type=\"text/xsl\" href=\"M.xsl\"?>";
        const QByteArray decl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
        QTest::newRow("declaração sozinha, CR LF, Latin-1 mantido")
            << decl + "\r\n<MER nome=\"\xE7\xE3o\">\r\n</MER>\r\n"
            << decl + "\r\n" + i + "\r\n<MER nome=\"\xE7\xE3o\">\r\n</MER>\r\n";
        // The line ending follows the file: LF here, CR LF in the row above.
        QTest::newRow("LF") << decl + "\n<MER/>\n" << decl + "\n" + i + "\n<MER/>\n";
        QTest::newRow("instrução existente substituída")
            << decl + "\r\n<?xml-stylesheet type=\"text/xsl\" href=\"velho.xsl\"?>\r\n<MER/>\r\n"
            << decl + "\r\n" + i + "\r\n<MER/>\r\n";
        // The file has no line break to copy, so CR LF is used, and the root moves to a line of
        // its own.
        QTest::newRow("raiz na linha da declaração") << decl + "<MER/>" << decl + "\r\n" + i + "\r\n<MER/>";
        // The old instruction goes together with the space before it, and the LF further on in the
        // file sets the line ending.
        QTest::newRow("instrução na linha da declaração")
            << decl + " <?xml-stylesheet href=\"v.xsl\"?><MER/>\n"
            << decl + "\n" + i + "\n<MER/>\n";
        // With no declaration to follow, the instruction becomes the first line.
        QTest::newRow("sem declaração") << QByteArray("<MER/>\r\n") << i + "\r\n<MER/>\r\n";
        // The byte order mark has to remain the very first bytes, before the declaration.
        QTest::newRow("BOM") << "\xEF\xBB\xBF" + decl + "\n<MER/>"
                             << "\xEF\xBB\xBF" + decl + "\n" + i + "\n<MER/>";
        QTest::newRow("só a declaração") << decl << decl + "\r\n" + i + "\r\n";
        // The length is given because the data contains zero bytes; without it the array would end
        // at the first one, after three bytes. An empty result stands for refusal.
        QTest::newRow("UTF-16 recusado") << QByteArray("\xFF\xFE<\0?\0", 6) << QByteArray();
    }
    void includingTheInstruction() {
        QFETCH(QByteArray, arquivo);
        QFETCH(QByteArray, esperado);
        const QByteArray feito =
            qx::IncluaInstrucao(arquivo, "<?xml-stylesheet type=\"text/xsl\" href=\"M.xsl\"?>");
        QCOMPARE(feito, esperado);
    }

    // A real model file: only the second line changes, every other byte stays.
    void includingInARealModel() {
        TModelo m;
        qxtest::MonteConceitual(m);
        // The saved file already has an instruction, so this exercises replacing it: the number of
        // lines must stay the same.
        m.SetXsl(TXsl::Instrucao(QStringLiteral("velho.xsl")));
        QTemporaryDir pasta;
        const QString arq = pasta.filePath(QStringLiteral("c.xml"));
        QVERIFY(m.Salvar(arq));
        const QByteArray antes = qxtest::LeiaBytes(arq);
        QVERIFY(qx::EhArquivoDeModelo(antes));
        const QByteArray instrucao = TXsl::Instrucao(QStringLiteral("novo.xsl")).toLatin1();
        const QByteArray depois = qx::IncluaInstrucao(antes, instrucao);
        QList<QByteArray> a = antes.split('\n');
        QList<QByteArray> d = depois.split('\n');
        QCOMPARE(d.size(), a.size());
        QCOMPARE(d[1], instrucao + '\r');
        // With the second line taken out of both lists, the rest must match byte for byte,
        // including the CR that each line keeps after the split.
        a.removeAt(1);
        d.removeAt(1);
        QCOMPARE(d, a);
        QVERIFY(qx::EhArquivoDeModelo(depois));
    }

    void modelFile() {
        QVERIFY(!qx::EhArquivoDeModelo(QByteArray()));
        QVERIFY(!qx::EhArquivoDeModelo("<MER><Informacoes/></MER>"));
        // Having the right elements is not enough: Tipo must also carry its Valor.
        QVERIFY(!qx::EhArquivoDeModelo("<MER><Informacoes><Tipo/></Informacoes></MER>"));
        // Here Valor is present but Informacoes is never closed, so the text is not well-formed
        // XML.
        QVERIFY(!qx::EhArquivoDeModelo("<MER><Informacoes><Tipo Valor=\"x\"></MER>"));
        QVERIFY(qx::EhArquivoDeModelo("<MER><Informacoes><Tipo Valor=\"LÓGICO\"/></Informacoes></MER>"));
    }

    void defaultXsl() {
        const QString xsl = qx::XslPadrao();
        QVERIFY(
            xsl.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                          "<!-- NÃO PREPARADO PARA CONVERSÃO DE ESQUEMA CONCEITUAL -->")));
        QVERIFY(xsl.contains(QStringLiteral("xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"")));
        QVERIFY(xsl.contains(QStringLiteral("<xsl:strip-space elements=\"Tabela Campo\"/>")));
        // The file's bytes are Latin-1 and come back the same through the text.
        QFile recurso(QStringLiteral(":/textos/Quadrix.xsl"));
        QVERIFY(recurso.open(QIODevice::ReadOnly));
        const QByteArray bytes = recurso.readAll();
        // One byte, C3, is Ã in Latin-1; in UTF-8 a second byte would stand between it and the O.
        QVERIFY(bytes.contains("N\xC3O PREPARADO"));
        QCOMPARE(qx::BytesDoXsl(xsl), bytes);
    }

    void xslEncoding() {
        const QString latin = QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a>ç 模</a>");
        // The declared encoding decides the bytes: ç fits in Latin-1 as E7, while 模 does not and
        // becomes a character reference. Its code point is 6A21 in hexadecimal, which is 27169.
        QCOMPARE(qx::BytesDoXsl(latin),
                 QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a>\xE7 &#27169;</a>"));
        // The reference is not turned back into the character, so this trip changes the text but
        // not its meaning as XML.
        QCOMPARE(qx::TextoDoXsl(qx::BytesDoXsl(latin)),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><a>ç &#27169;</a>"));
        // No encoding is declared, so UTF-8 applies, as is the default in XML, and the text
        // returns unchanged.
        const QString utf8 = QStringLiteral("<?xml version=\"1.0\"?><a>ç 模</a>");
        QCOMPARE(qx::BytesDoXsl(utf8), utf8.toUtf8());
        QCOMPARE(qx::TextoDoXsl(utf8.toUtf8()), utf8);
        // The byte order mark is dropped when the bytes become text.
        QCOMPARE(qx::TextoDoXsl("\xEF\xBB\xBF<a>\xC3\xA7</a>"), QStringLiteral("<a>ç</a>"));
    }

    // xsltproc with the default stylesheet: a row per table with its fields but no separators, keys
    // underlined and foreign keys overlined (a field that is both shows overlined); a conceptual model shows
    // the warning and no rows.
    void transformWithXsltproc() {
        QX_PULE_SEM(xsltproc, "xsltproc");
        QTemporaryDir pasta;
        TModelo logico;
        qxtest::MonteLogico(logico);
        auto* pedido = dynamic_cast<TTabela*>(logico.FindByName(QStringLiteral("Pedido")));
        QVERIFY(pedido);
        // Adds a field that is both kinds of key, to settle which decoration wins.
        qxtest::NovoCampo(logico, pedido, QStringLiteral("item"), QStringLiteral("INTEGER"), true)
            ->SetIsFKey(true);
        const QString arqLogico = pasta.filePath(QStringLiteral("logico.xml"));
        QVERIFY(logico.Salvar(arqLogico));
        const QString html = Transforme(xsltproc, pasta.path(), arqLogico);
        QVERIFY(html.contains(QStringLiteral("<title>Modelo convertido XSL</title>")));
        QVERIFY(html.contains(QStringLiteral("font-size: 14px; font-weight: bold\">ESQUEMA LÓGICO</p>")));
        QVERIFY(!html.contains(QStringLiteral("PREPARADO")));
        // The lazy group stops at the nearest closing tag, so each cell is a match of its own, and
        // the dot has to match line breaks because a cell may span several lines.
        static const QRegularExpression linha(QStringLiteral("<td>\\s*(.*?)\\s*</td>"),
                                              QRegularExpression::DotMatchesEverythingOption);
        QStringList celulas;
        // simplified() folds runs of white space into one space, so the stylesheet's indentation
        // does not matter.
        for (auto it = linha.globalMatch(html); it.hasNext();)
            celulas << it.next().captured(1).simplified();
        QCOMPARE(celulas.size(), 2);
        const QString n = QStringLiteral("<span style=\"font-weight: normal\">");
        const QString u = QStringLiteral("<span style=\"font-weight: normal; text-decoration: underline\">");
        const QString o = QStringLiteral("<span style=\"font-weight: normal; text-decoration: overline\">");
        // The table has three fields, but the third is a separator and must leave no trace, not
        // even a spare comma.
        QCOMPARE(celulas[0], QStringLiteral("Cliente (%1id</span>, %2nome</span>)").arg(u, n));
        QCOMPARE(celulas[1],
                 QStringLiteral("Pedido (%1numero</span>, %2cliente_id</span>, %2item</span>)").arg(u, o));
        QVERIFY(
            html.contains(QStringLiteral("width=\"80%\" border=\"0\" cellpadding=\"0\" cellspacing=\"2\"")));

        TModelo conceitual;
        qxtest::MonteConceitual(conceitual);
        const QString arqConceitual = pasta.filePath(QStringLiteral("conceitual.xml"));
        QVERIFY(conceitual.Salvar(arqConceitual));
        const QString aviso = Transforme(xsltproc, pasta.path(), arqConceitual);
        // The title of the page comes out the same for both types, so the warning after it is what
        // tells them apart.
        QVERIFY(aviso.contains(
            QStringLiteral("ESQUEMA LÓGICO<br><br>NÃO PREPARADO PARA CONVERSÃO DE ESQUEMA CONCEITUAL</p>")));
        QVERIFY(!aviso.contains(QStringLiteral("<td>")));
    }
};

QX_TEST_MAIN_FERRAMENTAS_COM(QGuiApplication, TestXsl)
#include "test_xsl.moc"
