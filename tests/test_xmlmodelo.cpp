// The XML model file: skeleton, sections, information block and saving.

#include "conversion/uTemplate.h"
#include "model/mer.h"
#include "model/uXml.h"
#include "model/uXmlModelo.h"
#include "shell/WriterMsg.h"
#include "tests/support/qxtest.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
QStringList NomesDosFilhos(const TXmlNo* no) {
    QStringList nomes;
    for (const TXmlNo* filho : no->Filhos())
        nomes << filho->Nome();
    return nomes;
}
} // namespace

class TestXmlModelo : public QObject {
    Q_OBJECT

private slots:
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
        m.SetTipoDeModeloDireto(tipo);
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
        QCOMPARE(qx::LeiaValor(info, "TotalItens"), QStringLiteral("-1"));
        QCOMPARE(qx::LeiaValor(info, "Tipo"), TModelo::GetStrTipoDeModelo(tipo));
        QCOMPARE(qx::LeiaValor(info, "Versao"), QStringLiteral("2.0.0"));
        QCOMPARE(qx::LeiaValor(info, "Autor"), QStringLiteral("Ana & \"Bia\" <cia>"));
        QVERIFY(info->Filho("Template")->NumFilhos() > 0); // the template writes itself there
    }

    void savingWritesLatin1WithTheStylesheetOnLineTwo() {
        QTemporaryDir pasta;
        TWriterMsg writer;
        TModelo m;
        m.SetWriter(&writer);
        m.SetTipoDeModeloDireto(1);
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
        const QList<QByteArray> linhas = bytes.split('\n');
        QCOMPARE(linhas[0], QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r"));
        QCOMPARE(linhas[1], QByteArray("<?xml-stylesheet type=\"text/xsl\" href=\"Quadrix.xsl\"?>\r"));
        QVERIFY(bytes.contains(QByteArray("L\xD3GICO")));
        QCOMPARE(writer.Linhas().front().Texto,
                 QStringLiteral("Salvado esquema Rascunho em \"%1\"...").arg(arq));
        QCOMPARE(writer.Linhas().back().Texto, QStringLiteral("Esquema salvo em %1").arg(arq));
    }

    void failuresAreReported() {
        QTemporaryDir pasta;
        QList<QString> erros;
        TModelo m;
        m.onErro = [&](TBase*, const QString& t, int k) {
            QCOMPARE(k, 0);
            erros << t;
        };
        QVERIFY(!m.Salvar());
        QCOMPARE(erros.last(), QStringLiteral("Informe o nome do arquivo!"));
        m.SetMudou(true);
        const QString impossivel = pasta.filePath(QStringLiteral("nao/existe/a.xml"));
        QVERIFY(!m.Salvar(impossivel));
        QCOMPARE(
            erros.last(),
            QStringLiteral("Erro ao salvar o arquivo. Processo finalizado!\rArquivo:\"%1\"").arg(impossivel));
        QVERIFY(m.Mudou()); // nothing was saved
    }
};

QX_TEST_MAIN(TestXmlModelo)
#include "test_xmlmodelo.moc"
