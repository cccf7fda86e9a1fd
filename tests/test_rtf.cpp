// The RTF writer: escapes, the font and colour tables, formatted runs, and documents read back by unrtf.

#include "output/rtf.h"
#include "tests/support/ferramentas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// unrtf's plain text of a file: what follows its header's dashed line, decoded as the Latin-1 it writes.
QString TextoDoUnrtf(const QString& unrtf, const QString& arq) {
    QString erro;
    const QByteArray saida = qxtest::Execute(unrtf, {QStringLiteral("--text"), arq}, &erro);
    if (saida.isNull()) qWarning("%s", qPrintable(erro));
    const qsizetype traco = saida.indexOf("-----------------\n");
    return traco < 0 ? QString() : QString::fromLatin1(saida.mid(saida.indexOf('\n', traco) + 1));
}

QByteArray HtmlDoUnrtf(const QString& unrtf, const QString& arq) {
    return qxtest::Execute(unrtf, {QStringLiteral("--html"), arq});
}

} // namespace

class TestRtf : public QObject {
    Q_OBJECT

private slots:
    void escape_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("ascii") << QStringLiteral("Tabela 1: id") << QByteArray("Tabela 1: id");
        QTest::newRow("especiais") << QStringLiteral("a\\b{c}") << QByteArray("a\\\\b\\{c\\}");
        QTest::newRow("tabulação") << QStringLiteral("a\tb") << QByteArray("a\\tab b");
        QTest::newRow("latin-1") << QStringLiteral("ção") << QByteArray("\\'e7\\'e3o");
        QTest::newRow("cp1252 acima de 0x7F")
            << QStringLiteral("€ – “x”") << QByteArray("\\'80 \\'96 \\'93x\\'94");
        QTest::newRow("fora do cp1252") << QStringLiteral("模型") << QByteArray("\\u27169?\\u22411?");
        QTest::newRow("acima de U+FFFF")
            << QString::fromUcs4(U"\U0001F600", 1) << QByteArray("\\u-10179?\\u-8704?");
        QTest::newRow("controle descartado") << QStringLiteral("a\x01"
                                                               "b")
                                             << QByteArray("ab");
    }
    void escape() {
        QFETCH(QString, texto);
        QFETCH(QByteArray, rtf);
        QCOMPARE(TEscritorRtf::Escape(texto), rtf);
    }

    // Header, tables and runs: each font and colour once, in the order first used.
    void document() {
        TEscritorRtf e(QStringLiteral("Tahoma"), 10);
        TFormatoRtf azul;
        azul.Negrito = true;
        azul.Cor = QColor(0, 0, 255);
        e.Texto(QStringLiteral("001 - Entidade: "), azul);
        TFormatoRtf preto;
        preto.Cor = Qt::black;
        e.Texto(QStringLiteral("Cliente"), preto);
        e.FimDeParagrafo();
        TFormatoRtf outro;
        outro.Fonte = QStringLiteral("Courier New");
        outro.Tamanho = 8.5;
        outro.Italico = true;
        outro.Sublinhado = true;
        outro.Cor = QColor(0, 0, 255);
        e.Texto(QStringLiteral("linha 1\r\nlinha 2\rlinha 3"), outro);
        const QByteArray doc = e.Documento();
        QVERIFY(doc.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1"));
        QVERIFY(
            doc.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}{\\f1\\fnil\\fcharset0 Courier New;}}"));
        QVERIFY(doc.contains("{\\colortbl ;\\red0\\green0\\blue255;\\red0\\green0\\blue0;}"));
        QVERIFY(doc.contains("{\\f0\\fs20\\b\\cf1 001 - Entidade: }{\\f0\\fs20\\cf2 Cliente}\\par"));
        QVERIFY(doc.contains("{\\f1\\fs17\\i\\ul\\cf1 linha 1\\line linha 2\\line linha 3}\\par\r\n}"));
        QVERIFY(doc.endsWith("}\r\n"));
        // Plain ASCII whatever the text.
        for (const char c : doc)
            QVERIFY(uchar(c) < 0x80);
    }

    // A formatted document saved and read back by a real reader: the plain text, "ç" and a character
    // beyond the code page survive, and bold blue stays bold blue.
    void readByUnrtf() {
        QX_PULE_SEM(unrtf, "unrtf");
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat azul;
        azul.setFontWeight(QFont::Bold);
        azul.setForeground(QColor(0, 0, 255));
        QTextCharFormat normal;
        normal.setForeground(Qt::black);
        c.insertText(QStringLiteral("001 - Entidade: "), azul);
        c.insertText(QStringLiteral("Ação {1} \\ 模"), normal);
        c.insertBlock();
        c.insertText(QStringLiteral("segunda linha"), normal);
        c.insertBlock();

        QTemporaryDir pasta;
        const QString arq = pasta.filePath(QStringLiteral("doc.rtf"));
        QString erro;
        QVERIFY2(qx::SalveRtf(doc, arq, &erro), qPrintable(erro));
        // The document's plain text, but for U+6A21, which unrtf's text mode has no character for ("?").
        QCOMPARE(TextoDoUnrtf(unrtf, arq),
                 doc.toPlainText().replace(QStringLiteral("模"), QStringLiteral("?")));
        QCOMPARE(TextoDoUnrtf(unrtf, arq), QStringLiteral("001 - Entidade: Ação {1} \\ ?\nsegunda linha\n"));
        const QByteArray html = HtmlDoUnrtf(unrtf, arq);
        QVERIFY(html.contains("<b><font color=\"#0000ff\">001 - Entidade: </font></b>"));
        QVERIFY(html.contains("A&ccedil;&atilde;o {1} \\ &#27169;"));
    }

    void writeFailure() {
        QTemporaryDir pasta;
        QTextDocument doc(QStringLiteral("x"));
        QString erro;
        QVERIFY(!qx::SalveRtf(doc, pasta.path(), &erro));
        QVERIFY(erro.contains(pasta.path()));
    }
};

QX_TEST_MAIN_FERRAMENTAS_COM(QGuiApplication, TestRtf)
#include "test_rtf.moc"
