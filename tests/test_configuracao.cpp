// The configuration file Conf.chc, the code/value help list, the default quick help, the help pages and
// where the program keeps its files.

#include "model/uXml.h"
#include "shell/BiLista.h"
#include "shell/config.h"
#include "shell/uAjuda.h"
#include "shell/uLocais.h"
#include "tests/support/qxtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Points every path into the temporary folder, so the tests read and write nothing of the user's
// own configuration. The folder is deleted with the QTemporaryDir, which therefore has to outlive
// each use of the result.
TConfigura Padrao(const QTemporaryDir& pasta) {
    TConfigura c;
    c.appDir = qx::ComSeparador(pasta.path());
    c.cfgFile = pasta.filePath(QStringLiteral("Conf.chc"));
    c.dirConceitual = pasta.filePath(QStringLiteral("Modelos/1 - Conceitual"));
    c.dirLogico = pasta.filePath(QStringLiteral("Modelos/2 - Logico"));
    return c;
}

// The file is flushed and closed when f goes out of scope, so the bytes are on disk before the
// caller reads them. A failed QVERIFY leaves this helper only, and the calling test carries on.
void Grave(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A configuration file with the given Configuracoes children and types.
QByteArray Arquivo(const QByteArray& configuracoes, const QByteArray& tipos = "<Tipos/>") {
    // The quick help writes its line break as character references because an XML parser turns a
    // literal CR LF into a single LF. Passing an empty tipos leaves the Tipos element out
    // altogether, which one of the rows needs.
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<APP><CONFIGURACAO><Configuracoes>" +
           configuracoes + "</Configuracoes><Arquivos><Arq01 Valor=\"/x/a.xml\"/></Arquivos>" + tipos +
           "</CONFIGURACAO><AJUDA><Flash>[NOME]&#13;&#10;Nome</Flash></AJUDA></APP>";
}

// The smallest set of settings that reads as valid: ExibirLog may be absent, but dirFisico may
// not. Rows that need a damaged file replace a piece of this text.
const QByteArray Completas = "<dirLogico Valor=\"/l\"/><dirConceitual Valor=\"/c\"/><dirFisico Valor=\"/f\"/>"
                             "<showLHint Valor=\"FALSE\"/><Tempo Valor=\"7\"/>";

} // namespace

// The reading tests start from Padrao and let LeiaConfiguracao fill the object in, so a setting
// that was not read still shows its default. The remaining tests cover the help list, the help
// pages and the choice of folders, each with its own temporary files where it needs any.
class TestConfiguracao : public QObject {
    Q_OBJECT

private slots:
    void roundTripKeepsEverything() {
        QTemporaryDir pasta;
        TConfigura c = Padrao(pasta);
        c.Tempo = 12;
        c.dirFisico = QStringLiteral("/dados/físico");
        c.showLHint = false;
        c.ExibirLog = true;
        // The empty slots between the paths have to survive as well: the list is compared by
        // position, not just by content.
        c.Arq = {QStringLiteral("/m/ação.xml"), QString(), QStringLiteral("/m/b.qxm"), QString(), QString()};
        QStringList tipos;
        // Eleven types reach a two-digit number. The element name is Tipo0 followed by the number
        // without padding, so the ninth is Tipo09 and the eleventh Tipo011.
        for (int i = 1; i <= 11; ++i)
            tipos << QStringLiteral("TIPO%1").arg(i);
        tipos[2] = QStringLiteral("CARACTERÍSTICA ç");
        tipos[10] = QStringLiteral("文字 € Ω"); // above U+00FF: written as character references
        c.TiposDados.SetLista(tipos);
        c.Ajuda = qx::AjudaRapidaPadrao().join(QStringLiteral("\r\n"));
        QString erro;
        QVERIFY2(qx::GraveConfiguracao(c, &erro), qPrintable(erro));

        QFile arquivo(c.cfgFile);
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QByteArray bytes = arquivo.readAll();
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
        QVERIFY(bytes.contains("Tipo011"));
        QVERIFY(bytes.contains("Tipo09"));
        QVERIFY(bytes.contains(QStringLiteral("ação").toLatin1())); // Latin-1 bytes, not UTF-8
        // Flags are written in lower case, while the reader also takes FALSE and numbers, as the
        // rows of tolerantReading show.
        QVERIFY(bytes.contains("Valor=\"true\"") && bytes.contains("Valor=\"false\""));

        // A second object with the same starting paths is read, so values left over in c cannot
        // make the comparison pass.
        TConfigura lida = Padrao(pasta);
        QCOMPARE(qx::LeiaConfiguracao(lida), TLeituraConf::Lida);
        QCOMPARE(lida.Tempo, 12);
        QCOMPARE(lida.dirFisico, c.dirFisico);
        QCOMPARE(lida.dirLogico, c.dirLogico);
        QCOMPARE(lida.showLHint, false);
        QCOMPARE(lida.ExibirLog, true);
        QCOMPARE(lida.Arq, c.Arq);
        QCOMPARE(lida.TiposDados.Lista(), tipos);
        QVERIFY(lida.TiposDados.Carregado());
        QCOMPARE(lida.Ajuda, c.Ajuda);
    }

    // Rows with ok false expect Tempo 5, the default, because an invalid block of settings is
    // dropped as a whole. The 7 in the file is not kept even when the fault lies in another
    // element.
    void tolerantReading_data() {
        QTest::addColumn<QByteArray>("configuracoes");
        QTest::addColumn<QByteArray>("tipos");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("tempo");
        QTest::addColumn<bool>("log");
        QTest::newRow("no ExibirLog") << Completas << QByteArray("<Tipos/>") << true << 7 << false;
        QTest::newRow("flags as numbers")
            << Completas + "<ExibirLog Valor=\"-1\"/>" << QByteArray("<Tipos/>") << true << 7 << true;
        QTest::newRow("Tempo 0 stops saving") << QByteArray(Completas).replace("\"7\"", "\"0\"")
                                              << QByteArray("<Tipos/>") << true << 0 << false;
        // A number that is too large is cut to the maximum and the file stays valid. Unclamped,
        // 99999999 minutes times 60000 would be about 6 * 10^12 milliseconds, far more than an int
        // can hold.
        QTest::newRow("Tempo clamped") << QByteArray(Completas).replace("\"7\"", "\"99999999\"")
                                       << QByteArray("<Tipos/>") << true << TConfigura::TempoMaximo << false;
        QTest::newRow("Tempo not a number") << QByteArray(Completas).replace("\"7\"", "\"sete\"")
                                            << QByteArray("<Tipos/>") << false << 5 << false;
        QTest::newRow("bad flag") << QByteArray(Completas).replace("FALSE", "talvez")
                                  << QByteArray("<Tipos/>") << false << 5 << false;
        QTest::newRow("missing dirFisico") << QByteArray(Completas).replace("<dirFisico Valor=\"/f\"/>", "")
                                           << QByteArray("<Tipos/>") << false << 5 << false;
        QTest::newRow("no Tipos") << Completas << QByteArray() << false << 5 << false;
    }

    void tolerantReading() {
        QFETCH(QByteArray, configuracoes);
        QFETCH(QByteArray, tipos);
        QFETCH(bool, ok);
        QFETCH(int, tempo);
        QFETCH(bool, log);
        QTemporaryDir pasta;
        TConfigura c = Padrao(pasta);
        Grave(c.cfgFile, Arquivo(configuracoes, tipos));
        QCOMPARE(qx::LeiaConfiguracao(c), ok ? TLeituraConf::Lida : TLeituraConf::ConfiguracoesInvalidas);
        QCOMPARE(c.Tempo, tempo);
        QCOMPARE(c.ExibirLog, log);
        // Tempo is in minutes and Intervalo in milliseconds: 7 gives 420000, and 0 gives 0.
        QCOMPARE(c.Intervalo(), tempo * 60000);
        // The quick help is read in every case.
        QCOMPARE(c.Ajuda, QStringLiteral("[NOME]\r\nNome"));
        if (ok) {
            QCOMPARE(c.Arq[0], QStringLiteral("/x/a.xml"));
            QCOMPARE(c.dirLogico, QStringLiteral("/l"));
        } else {
            // The fallback: recent documents forgotten, both folders at the application folder.
            QCOMPARE(c.Arq[0], QString());
            QCOMPARE(c.dirLogico, c.appDir);
            QCOMPARE(c.dirConceitual, c.appDir);
            QCOMPARE(c.TiposDados.Total(), 0);
        }
    }

    void notXmlAndMissingFile() {
        QTemporaryDir pasta;
        TConfigura c = Padrao(pasta);
        // This has to run before Grave creates the file, since a missing file and an unreadable
        // one are reported as different results.
        QCOMPARE(qx::LeiaConfiguracao(c), TLeituraConf::SemArquivo);
        Grave(c.cfgFile, "isto não é XML");
        QString detalhe;
        QCOMPARE(qx::LeiaConfiguracao(c, &detalhe), TLeituraConf::ArquivoInvalido);
        QVERIFY(!detalhe.isEmpty());
        // A file that cannot be parsed leaves the default interval in place.
        QCOMPARE(c.Tempo, 5);
    }

    void recentDocumentsMoveToTheTop() {
        TConfigura c;
        c.Arq = {QStringLiteral("a"), QString(), QStringLiteral("b"), QStringLiteral("c"),
                 QStringLiteral("d")};
        c.LembreArquivo(QStringLiteral("c"));
        // The name was in the fourth slot and moves to the first; the others keep their order and
        // the gap closes, so the empty slot ends up last.
        QCOMPARE(c.Arq, (std::array<QString, 5>{"c", "a", "b", "d", QString()}));
        c.LembreArquivo(QStringLiteral("e"));
        c.LembreArquivo(QStringLiteral("f"));
        // Two new names push the rest down. After e the list is e, c, a, b, d, and adding f drops
        // d from the end.
        QCOMPARE(c.Arq, (std::array<QString, 5>{"f", "e", "c", "a", "b"}));
    }

    // Loads a list, then edits it in place, writes it out and reads it back, so the later index
    // checks depend on the additions and removals before them.
    void biListaFormat() {
        TBiLista l;
        l.LoadFrom({QStringLiteral("##"), QStringLiteral("## Nome"), QStringLiteral("  [NOME]  "),
                    QStringLiteral("primeira"), QString(), QStringLiteral("\tsegunda "),
                    QStringLiteral("# nota"), QStringLiteral("[OUTRO]")});
        // Lines starting with two hashes ahead of the first entry form the header and are kept as
        // written.
        QCOMPARE(l.Header(), QStringLiteral("##\r\n## Nome"));
        QCOMPARE(l.Count(), 2);
        QCOMPARE(l.Codigo(0), QStringLiteral("[NOME]"));
        // Each line is trimmed and joined with CR LF. The blank line between two lines of text is
        // kept, while the line starting with a single hash is left out of the value.
        QCOMPARE(l.Valor(0), QStringLiteral("primeira\r\n\r\nsegunda"));
        QCOMPARE(l.Valor(1), QString());
        QCOMPARE(l.CleanCodigo(1), QStringLiteral("OUTRO"));
        // A code is found without its brackets and, until the list is made case-sensitive, in any
        // letter case.
        QCOMPARE(l.Index(QStringLiteral("nome")), 0);
        l.SetCaseSencitive(true);
        QCOMPARE(l.Index(QStringLiteral("nome")), -1);
        QCOMPARE(l.Valor(QStringLiteral("NOME")), l.Valor(0));
        // Lines before the first entry are ignored; reading again appends.
        l.LoadFrom(
            {QStringLiteral("solta"), QStringLiteral("[TERCEIRO]"), QString(), QStringLiteral("valor")});
        QCOMPARE(l.Count(), 3);
        // The blank line directly after the code is not part of the value, unlike the one inside
        // the first entry.
        QCOMPARE(l.Valor(2), QStringLiteral("valor"));
        // Add returns the index of the new entry and puts the brackets around the code itself.
        QCOMPARE(l.Add(QStringLiteral("Quarto"), QStringLiteral("v")), 3);
        QCOMPARE(l.Codigo(3), QStringLiteral("[Quarto]"));
        // Entries can be removed by code or by index, and an index outside the list returns false.
        // Removing entry 1 moves the later ones up, so the third code is now at index 1.
        QVERIFY(l.Del(QStringLiteral("OUTRO")));
        QVERIFY(!l.Del(10));
        QCOMPARE(l.Codigo(1), QStringLiteral("[TERCEIRO]"));

        QStringList escrito;
        l.WriteTo(escrito);
        // Reading into an empty list matters here, because LoadFrom appends and would otherwise
        // double the entries.
        TBiLista relida;
        relida.LoadFrom(escrito);
        QCOMPARE(relida.Header(), l.Header());
        QCOMPARE(relida.Count(), l.Count());
        for (int i = 0; i < l.Count(); ++i) {
            QCOMPARE(relida.Codigo(i), l.Codigo(i));
            QCOMPARE(relida.Valor(i), l.Valor(i));
        }
        QTemporaryDir pasta;
        QVERIFY(l.SaveToFile(pasta.filePath(QStringLiteral("lista.txt"))));
        TBiLista doArquivo;
        // SaveToFile stores the path in the list, so FileName names the file just written.
        QVERIFY(doArquivo.LoadFromFile(l.FileName()));
        QCOMPARE(doArquivo.Valor(0), l.Valor(0));
        QVERIFY(!doArquivo.LoadFromFile(pasta.filePath(QStringLiteral("nenhum.txt"))));
    }

    void defaultQuickHelp() {
        TBiLista l;
        l.LoadFrom(qx::AjudaRapidaPadrao());
        QCOMPARE(l.Header(), QStringLiteral("##\r\n## Ondrel\r\n## Ajuda rápida do sistema.\r\n##"));
        QCOMPARE(l.Count(), 50);
        QCOMPARE(l.Valor(QStringLiteral("NOME")), QStringLiteral("Descrição/identificação do objeto."));
        QCOMPARE(l.Valor(QStringLiteral("NOME MODELO")), QString());
        // Two codes may carry the same text; each is looked up on its own.
        QCOMPARE(l.Valor(QStringLiteral("Opcional")), l.Valor(QStringLiteral("Identificador")));
        QCOMPARE(l.Valor(QStringLiteral("Card. Máxima")),
                 QStringLiteral("Cardinalidade máxima do atributo.\r\nEx: (1, n), neste caso o \"n\""));
        QCOMPARE(l.CleanCodigo(l.Count() - 1), QStringLiteral("QtdeMultivalorado"));
    }

    void helpPagesInAPrivateFolder() {
        QString caminho;
        {
            // The inner block ends the life of this object, and its destructor is what removes the
            // folder. The path is copied to caminho first so that it can still be checked
            // afterwards.
            TPaginasDeAjuda paginas;
            const QString um = paginas.Escreva(1);
            QVERIFY(!um.isEmpty());
            QCOMPARE(QFileInfo(um).fileName(), QStringLiteral("ajuda1.htm"));
            QCOMPARE(paginas.Escreva(1), um); // written again, listed once
            QCOMPARE(paginas.Arquivos().size(), 1);
            QVERIFY(!paginas.Escreva(2).isEmpty());
            QCOMPARE(paginas.Arquivos().size(), 2);
            QString erro;
            // An unknown page number yields an empty path and fills in the error text instead of
            // writing a file.
            QVERIFY(paginas.Escreva(3, &erro).isEmpty());
            QVERIFY(!erro.isEmpty());
            const QFileInfo pasta(QFileInfo(um).absolutePath());
            // Masking keeps the three permission bits of interest. The result must be empty, so
            // the group cannot read the folder and other users can neither read nor write it.
            QCOMPARE(pasta.permissions() &
                         (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
                     QFileDevice::Permissions());
            QFile f(um);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray html = f.readAll();
            QVERIFY(html.contains("charset=iso-8859-1"));
            QVERIFY(html.contains("Ajuda: Especializa&ccedil;&atilde;o"));
            QCOMPARE(QString::fromLatin1(html).toLatin1(), html);
            caminho = um;
        }
        QVERIFY(!QFileInfo::exists(caminho)); // gone with the program
        QVERIFY(qx::TextoDaPaginaDeAjuda(2).contains(QStringLiteral("(+/-) Pode ser usado")));
    }

    // The order of the steps matters: the ordinary layout has to be computed while the program
    // folder holds no Conf.chc, because creating that file switches the next call to the portable
    // layout.
    void whereFilesLive() {
        QTemporaryDir raiz;
        const QString programa = raiz.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(programa));
        const QString cfg = raiz.filePath(QStringLiteral("cfg"));
        const QString dados = raiz.filePath(QStringLiteral("dados"));
        const QString docs = raiz.filePath(QStringLiteral("docs"));

        // QUADRIX_HOME: everything in that folder.
        TLocais casa = qx::LocaisDe(raiz.filePath(QStringLiteral("casa")), programa, cfg, dados, docs);
        // The given folder wins over all the other arguments and makes the layout portable. The
        // test does not create it, so the paths do not depend on its existence.
        QVERIFY(casa.Portatil);
        QCOMPARE(casa.appDir, raiz.filePath(QStringLiteral("casa/")));
        QCOMPARE(casa.cfgFile, raiz.filePath(QStringLiteral("casa/Conf.chc")));
        QCOMPARE(casa.Conceitual(), raiz.filePath(QStringLiteral("casa/Modelos/1 - Conceitual")));

        // Beside the program only when it holds Conf.chc.
        TLocais xdg = qx::LocaisDe(QString(), programa, cfg, dados, docs);
        QVERIFY(!xdg.Portatil);
        QCOMPARE(xdg.cfgFile, cfg + QStringLiteral("/Conf.chc"));
        QCOMPARE(xdg.appDir, dados + QLatin1Char('/'));
        QCOMPARE(xdg.Logico(), docs + QStringLiteral("/Quadrix/Modelos/2 - Logico"));
        Grave(programa + QStringLiteral("/Conf.chc"), "<APP/>");
        // The arguments are the same as for xdg; the file written just before is the only
        // difference.
        TLocais junto = qx::LocaisDe(QString(), programa, cfg, dados, docs);
        QVERIFY(junto.Portatil);
        QCOMPARE(junto.cfgFile, programa + QStringLiteral("/Conf.chc"));

        // xdg was computed before Conf.chc appeared and is a plain value, so it still describes
        // the ordinary layout. CrieLocais makes its model folders along with the configuration and
        // data folders.
        QVERIFY(qx::CrieLocais(xdg));
        for (const QString& p : {xdg.Conceitual(), xdg.Logico(), xdg.Fisico(), cfg, dados})
            QVERIFY2(QFileInfo(p).isDir(), qPrintable(p));
        // Repeated separators at the end become a single one, so a file name can be appended
        // directly.
        QCOMPARE(qx::ComSeparador(QStringLiteral("/a/b//")), QStringLiteral("/a/b/"));
    }
};

QX_TEST_MAIN(TestConfiguracao)
#include "test_configuracao.moc"
