// What the model readers refuse and what they renumber: a value the XML reader cannot read as a number or
// a boolean fails its object and the load (through the fast reader and the general one alike), an
// identifier given twice is a structural failure in both formats, and an object a file gives no identifier
// takes a fresh one, so that a re-save always reopens.

#include "diagram/base.h"
#include "model/mer.h"
#include "model/uBinario.h"
#include "model/uFluxo.h"
#include "model/uXml.h"
#include "tests/support/binario.h"
#include "tests/support/ferramentas.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QSet>
#include <QTemporaryDir>

namespace {

const QString Estrutural =
    QStringLiteral("Foi encontrada uma falha estrutural no arquivo carregado!\rArquivo XML inválido.");
const QString FalhaDeObjeto =
    QStringLiteral("Falha ao carregar objeto, conteúdo XML inválido para o sistema!");

// No two objects share an identifier, and every identifier is positive.
QString IdentificadoresRepetidos(const TModelo& m) {
    QSet<int> vistos;
    for (const TBase* objeto : m.Objetos()) {
        if (objeto->OID() < 1)
            return QStringLiteral("%1 tem o identificador %2").arg(objeto->ClassName()).arg(objeto->OID());
        if (vistos.contains(objeto->OID()))
            return QStringLiteral("identificador %1 repetido (%2)")
                .arg(objeto->OID())
                .arg(objeto->ClassName());
        vistos.insert(objeto->OID());
    }
    return QString();
}

int MaiorIdentificador(const TModelo& m) {
    int maior = 0;
    for (const TBase* objeto : m.Objetos())
        maior = std::max(maior, objeto->OID());
    return maior;
}

// A fixture with one piece of text replaced (the piece must be there, exactly once).
QByteArray Mude(const QString& fixture, const QByteArray& de, const QByteArray& para) {
    QByteArray bytes = qxtest::LeiaBytes(qxtest::Dado(fixture));
    if (bytes.count(de) != 1) qFatal("\"%s\" is not in %s exactly once", de.constData(), qPrintable(fixture));
    return bytes.replace(de, para);
}

// Two texts with the given identifiers (0: no OID property at all), in a stream of their own.
QByteArray FluxoDeTextos(const QList<int>& ids) {
    TEscritorFluxo w;
    w.EscrevaAssinatura();
    w.InicieComponente(QStringLiteral("TModelo"));
    w.EscrevaFimDeLista();
    int left = 10;
    for (int id : ids) {
        w.InicieComponente(QStringLiteral("TTexto"));
        w.Propriedade(QStringLiteral("Left"), left += 100);
        w.Propriedade(QStringLiteral("Top"), 10);
        w.Propriedade(QStringLiteral("Width"), 80);
        w.Propriedade(QStringLiteral("Height"), 30);
        if (id != 0) w.Propriedade(QStringLiteral("OID"), id);
        w.EscrevaFimDeLista();
        w.EscrevaFimDeLista();
    }
    w.EscrevaFimDeLista();
    return w.Dados();
}

} // namespace

class TestLeitura : public QObject {
    Q_OBJECT

private slots:
    void unreadableValuesFailTheLoad_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("de");
        QTest::addColumn<QByteArray>("para");
        QTest::addColumn<QString>("detalhe");
        const QString conceitual = QStringLiteral("modelos/conceitual.xml");
        const QString logico = QStringLiteral("modelos/logico.xml");
        QTest::newRow("an entity's Left")
            << conceitual << QByteArray("id=\"1\">\r\n      <Left Valor=\"100\"/>")
            << QByteArray("id=\"1\">\r\n      <Left Valor=\"abc\"/>")
            << "<Left Valor=\"abc\">: não é um número inteiro";
        QTest::newRow("an identifier") << conceitual << QByteArray("<Entidade nome=\"Pedido\" id=\"2\">")
                                       << QByteArray("<Entidade nome=\"Pedido\" id=\"dois\">")
                                       << "<Entidade id=\"dois\">: não é um número inteiro";
        QTest::newRow("a hidden label's identifier")
            << conceitual << QByteArray("<MostraCardinalidade Valor=\"0\" Card_id=\"5\"/>")
            << QByteArray("<MostraCardinalidade Valor=\"0\" Card_id=\"5a\"/>")
            << "<MostraCardinalidade Card_id=\"5a\">: não é um número inteiro";
        QTest::newRow("a bar's identifier")
            << conceitual << QByteArray("<BarraID Valor=\"4\"/>") << QByteArray("<BarraID Valor=\"\"/>")
            << "<BarraID Valor=\"\">: não é um número inteiro";
        QTest::newRow("the scroll position") << conceitual << QByteArray("<Posicao Left=\"0\" Top=\"0\"/>")
                                             << QByteArray("<Posicao Left=\"zero\" Top=\"0\"/>")
                                             << "<Posicao Left=\"zero\">: não é um número inteiro";
        QTest::newRow("a label's code")
            << logico << QByteArray("<Card Valor=\"1\"/>") << QByteArray("<Card Valor=\"um\"/>")
            << "<Card Valor=\"um\">: não é um número inteiro";
        QTest::newRow("a link's end")
            << logico << QByteArray("<Ligacao Destino_ID=\"1\">") << QByteArray("<Ligacao Destino_ID=\"x1\">")
            << "<Ligacao Destino_ID=\"x1\">: não é um número inteiro";
        QTest::newRow("a key flag") << logico
                                    << QByteArray("<IsKey Valor=\"0\"/>\r\n          <IsFKey Valor=\"-1\"/>")
                                    << QByteArray(
                                           "<IsKey Valor=\"sim\"/>\r\n          <IsFKey Valor=\"-1\"/>")
                                    << "<IsKey Valor=\"sim\">: não é um valor lógico";
        QTest::newRow("a number too large")
            << logico << QByteArray("<cOrdem Valor=\"1\"/>") << QByteArray("<cOrdem Valor=\"99999999999\"/>")
            << "<cOrdem Valor=\"99999999999\">: não é um número inteiro";
    }
    void unreadableValuesFailTheLoad() {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, de);
        QFETCH(QByteArray, para);
        QFETCH(QString, detalhe);
        const QByteArray bytes = Mude(fixture, de, para);
        for (const bool geral : {false, true}) {
            TXmlDocumento doc;
            TXmlErro erro;
            QVERIFY2(geral ? doc.LeiaGeral(bytes, &erro) : doc.Leia(bytes, &erro), qPrintable(erro.Texto()));
            qxtest::ModeloGravador m;
            QVERIFY(!m.LoadFromXML(doc));
            QVERIFY2(m.Erros.contains(FalhaDeObjeto + QLatin1Char('\r') + detalhe),
                     qPrintable(m.Erros.join(" | ")));
            QCOMPARE(m.Erros.last(), Estrutural);
        }
    }

    void anIdentifierGivenTwiceIsRefused_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QByteArray>("de");
        QTest::addColumn<QByteArray>("para");
        QTest::newRow("two entities")
            << "modelos/conceitual.xml" << QByteArray("<Entidade nome=\"Pedido\" id=\"2\">")
            << QByteArray("<Entidade nome=\"Pedido\" id=\"1\">");
        QTest::newRow("a bar and an attribute")
            << "modelos/conceitual.xml" << QByteArray("<BarraID Valor=\"4\"/>")
            << QByteArray("<BarraID Valor=\"2\"/>");
        QTest::newRow("a field and a table")
            << "modelos/logico.xml" << QByteArray("<Campo nome=\"id\" id=\"3\">")
            << QByteArray("<Campo nome=\"id\" id=\"1\">");
    }
    void anIdentifierGivenTwiceIsRefused() {
        QFETCH(QString, fixture);
        QFETCH(QByteArray, de);
        QFETCH(QByteArray, para);
        TXmlDocumento doc;
        QVERIFY(doc.Leia(Mude(fixture, de, para)));
        qxtest::ModeloGravador m;
        QVERIFY(!m.LoadFromXML(doc));
        QVERIFY2(m.Erros.join('|').contains(QStringLiteral("foi dado a dois objetos")),
                 qPrintable(m.Erros.join(" | ")));
        QCOMPARE(m.Erros.last(), Estrutural);
    }

    // A bar or a hidden label whose identifier the file leaves out gets one above all the file's.
    void missingIdentifiersAreTakenFresh() {
        QByteArray bytes = Mude("modelos/conceitual.xml", "<BarraID Valor=\"4\"/>", "");
        bytes.replace(" Card_id=\"5\"", "");
        TXmlDocumento doc;
        QVERIFY(doc.Leia(bytes));
        qxtest::ModeloGravador m;
        QVERIFY2(m.LoadFromXML(doc), qPrintable(m.Erros.join(" | ")));
        QCOMPARE(IdentificadoresRepetidos(m), QString());
        QCOMPARE(m.FindByID(4), nullptr);
        QCOMPARE(m.FindByID(5), nullptr);
        const int maior = MaiorIdentificador(m);
        QVERIFY(maior > 43); // the file's largest is the note's, 43
        QCOMPARE(m.IDs(), maior);
        // The re-save reopens, with the same identifiers.
        QTemporaryDir pasta;
        QVERIFY(m.Salvar(pasta.filePath("a.xml")));
        TXmlDocumento relido;
        QVERIFY(relido.Leia(qxtest::LeiaBytes(pasta.filePath("a.xml"))));
        qxtest::ModeloGravador de_novo;
        QVERIFY2(de_novo.LoadFromXML(relido), qPrintable(de_novo.Erros.join(" | ")));
        QCOMPARE(MaiorIdentificador(de_novo), maior);
        QVERIFY(de_novo.Salvar(pasta.filePath("b.xml")));
        QCOMPARE(qxtest::LeiaBytes(pasta.filePath("b.xml")), qxtest::LeiaBytes(pasta.filePath("a.xml")));
    }

    void binaryIdentifiers() {
        // Given twice: refused before anything changes.
        qxtest::ModeloGravador m;
        QString erro;
        QVERIFY(!qx::LeiaFluxo(m, FluxoDeTextos({5, 7, 5}), 0, &erro));
        QCOMPARE(erro, QStringLiteral("o identificador 5 foi dado a dois objetos"));
        QVERIFY(m.Objetos().isEmpty());
        // Not given: fresh, above every identifier of the stream, whatever order the records come in.
        QVERIFY2(qx::LeiaFluxo(m, FluxoDeTextos({7, 0, 3, 0}), 0, &erro), qPrintable(erro));
        QList<int> ids;
        for (const TBase* objeto : m.Objetos())
            ids.append(objeto->OID());
        QCOMPARE(ids, QList<int>({7, 8, 3, 9}));
        QCOMPARE(m.IDs(), 9);
        // Through a file and an XML re-save that reopens.
        QTemporaryDir pasta;
        QVERIFY(m.Salvar(pasta.filePath("t.xml")));
        TXmlDocumento doc;
        QVERIFY(doc.Leia(qxtest::LeiaBytes(pasta.filePath("t.xml"))));
        qxtest::ModeloGravador relido;
        QVERIFY2(relido.LoadFromXML(doc), qPrintable(relido.Erros.join(" | ")));
        QCOMPARE(IdentificadoresRepetidos(relido), QString());
        QCOMPARE(relido.Objetos().size(), 4);
        // A field two tables list would be written twice: the references cannot be made whole.
        TEscritorFluxo w;
        w.EscrevaAssinatura();
        w.InicieComponente(QStringLiteral("TModelo"));
        w.Propriedade(QStringLiteral("TipoDeModelo"), 1);
        w.EscrevaFimDeLista();
        for (int tabela : {1, 2}) {
            w.InicieComponente(QStringLiteral("TTabela"));
            w.Propriedade(QStringLiteral("OID"), tabela);
            w.PropriedadeTexto(QStringLiteral("_Campos"), QStringLiteral("3|"));
            w.EscrevaFimDeLista();
            w.EscrevaFimDeLista();
        }
        w.InicieComponente(QStringLiteral("TCampo"));
        w.Propriedade(QStringLiteral("OID"), 3);
        w.Propriedade(QStringLiteral("_Dono"), 1);
        w.EscrevaFimDeLista();
        w.EscrevaFimDeLista();
        w.EscrevaFimDeLista();
        QVERIFY(!qx::LeiaFluxo(m, w.Dados(), 0, &erro));
        QCOMPARE(erro, QStringLiteral("referências entre os objetos não puderam ser refeitas"));
        // Objects out of their place would not be written back by an XML save: refused as well.
        for (const QString classe : {"TChildRelacao", "TAtributo", "TCardinalidade", "TTabela"}) {
            TModelo conceitual; // a table has no place in it
            QVERIFY2(!qx::LeiaFluxo(conceitual, qxtest::FluxoComObjeto(classe, {{"OID", 4}}), 0, &erro),
                     qPrintable(classe));
            QCOMPARE(erro, QStringLiteral("referências entre os objetos não puderam ser refeitas"));
        }
        // An identifier no file can hold is refused too.
        QVERIFY(!qx::LeiaFluxo(m, FluxoDeTextos({1 << 30}), 0, &erro));
        QCOMPARE(erro, QStringLiteral("o identificador 1073741824 está fora da faixa"));
    }
};

QX_TEST_MAIN(TestLeitura)
#include "test_leitura.moc"
