// Opening and saving is a fixpoint for every model: each fixture and generated models of every kind (the
// benchmarks', random conceptual ones and their conversions), saved,
// opened and saved again, give the same bytes, in XML and in ".qxm", and XML -> ".qxm" -> XML keeps every
// object (and every byte but the stylesheet line, which binary files do not carry).

#include "bench/gerador.h"
#include "conversion/uConversao.h"
#include "diagram/atributo.h"
#include "diagram/base.h"
#include "diagram/entidade.h"
#include "model/mer.h"
#include "model/uBinario.h"
#include "model/uXml.h"
#include "tests/support/aleatorio.h"
#include "tests/support/ferramentas.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QDirIterator>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(std::function<void(TModelo&)>)

namespace {

using TMonte = std::function<void(TModelo&)>;

bool EhBinario(const QByteArray& bytes) {
    return !bytes.isEmpty() && quint8(bytes[0]) <= 5;
}

// Opens bytes as the workspace opens a file of that kind, and lets the posted notices and the layout run,
// as the window does before anyone can save.
bool Abra(TModelo& m, const QByteArray& bytes) {
    bool ok;
    if (EhBinario(bytes)) {
        ok = qx::LeiaArquivoBinario(m, bytes);
    } else {
        TXmlDocumento doc;
        ok = doc.Leia(bytes) && m.LoadFromXML(doc);
    }
    if (ok) {
        m.ProcesseAvisos();
        m.PrepareLayout();
    }
    return ok;
}

QByteArray Xml(TModelo& m) {
    TXmlDocumento doc;
    QByteArray bytes;
    if (!m.MonteXML(doc) || !doc.Escreva(&bytes)) return QByteArray();
    return bytes;
}

QByteArray SemFolhaDeEstilo(QByteArray xml) {
    const qsizetype estilo = xml.indexOf("<?xml-stylesheet");
    if (estilo >= 0) xml.remove(estilo, xml.indexOf("\r\n", estilo) + 2 - estilo);
    return xml;
}

// Every object by class, identifier, name and bounds, one per line, sorted (the formats create objects in
// orders of their own).
QString Objetos(const TModelo& m) {
    QStringList linhas;
    for (const TBase* b : m.Objetos()) {
        const QRect r = b->BoundsRect();
        linhas.append(QStringLiteral("%1 %2 \"%3\" %4,%5 %6x%7")
                          .arg(b->ClassName())
                          .arg(b->OID())
                          .arg(b->Nome())
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height()));
    }
    linhas.sort();
    return linhas.join(QLatin1Char('\n'));
}

// The first line where two files differ, for a readable failure.
QString PrimeiraDiferenca(const QByteArray& a, const QByteArray& b) {
    const QList<QByteArray> la = a.split('\n'), lb = b.split('\n');
    for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const QByteArray x = la.value(i), y = lb.value(i);
        if (x != y)
            return QStringLiteral("linha %1: \"%2\" / \"%3\"")
                .arg(i + 1)
                .arg(QString::fromLatin1(x.trimmed()), QString::fromLatin1(y.trimmed()));
    }
    return QString();
}

// Open, save, open, save: the same bytes from the first save on, in both formats, and the trip through
// the other format keeps every object.
QString ConfiraIdaEVolta(const QByteArray& original) {
    qxtest::ModeloGravador m;
    if (!Abra(m, original)) return QStringLiteral("não abre: ") + m.Erros.join(QStringLiteral(" | "));
    const QByteArray xml = Xml(m);
    const QByteArray qxm = qx::GraveArquivoBinario(m);
    if (xml.isEmpty()) return QStringLiteral("não gravou XML");
    for (const QByteArray* salvo : {&xml, &qxm}) {
        qxtest::ModeloGravador aberto;
        if (!Abra(aberto, *salvo))
            return QStringLiteral("o que gravou não abre: ") + aberto.Erros.join(QStringLiteral(" | "));
        const QByteArray de_novo = salvo == &xml ? Xml(aberto) : qx::GraveArquivoBinario(aberto);
        if (de_novo != *salvo)
            return QStringLiteral("%1 gravado de novo mudou: %2")
                .arg(salvo == &xml ? QStringLiteral("XML") : QStringLiteral(".qxm"),
                     PrimeiraDiferenca(*salvo, de_novo));
        if (Objetos(aberto) != Objetos(m))
            return QStringLiteral("os objetos mudaram ao reabrir: ") +
                   PrimeiraDiferenca(Objetos(m).toUtf8(), Objetos(aberto).toUtf8());
    }
    // XML -> .qxm -> XML.
    qxtest::ModeloGravador deXml;
    Abra(deXml, xml);
    qxtest::ModeloGravador deQxm;
    if (!Abra(deQxm, qx::GraveArquivoBinario(deXml))) return QStringLiteral("o .qxm do XML não abre");
    if (Objetos(deQxm) != Objetos(deXml))
        return QStringLiteral("XML -> .qxm perdeu ou mudou objetos: ") +
               PrimeiraDiferenca(Objetos(deXml).toUtf8(), Objetos(deQxm).toUtf8());
    const QByteArray volta = Xml(deQxm);
    if (volta != SemFolhaDeEstilo(xml))
        return QStringLiteral("XML -> .qxm -> XML mudou: ") + PrimeiraDiferenca(SemFolhaDeEstilo(xml), volta);
    return QString();
}

// Attributes with a cardinality text and the automatic size on both sides of their entity: the width
// follows the text, and one on the left keeps its right end where the file has it.
void MonteAtributosComCardinalidade(TModelo& m) {
    auto* e = new TEntidade(&m);
    e->SetNome(QStringLiteral("Pessoa"));
    e->SetBounds(400, 200, 102, 66);
    int top = 150;
    for (const int orientacao : {2, 3}) {
        for (const auto& [min, max] : {std::pair{0, 21}, std::pair{1, 5}, std::pair{0, 1}}) {
            TAtributo* a = e->NovoAtributo(QStringLiteral("telefone_%1_%2").arg(min).arg(max));
            a->SetMultivalorado(true);
            a->SetMinCard(min);
            a->SetMaxCard(max);
            a->SetTamAuto(true);
            a->SetForcaOrientacao(orientacao);
            a->SetBounds(orientacao == 2 ? 250 : 560, top += 30, a->Width(), a->Height());
        }
    }
}

} // namespace

class TestIdaVolta : public QObject {
    Q_OBJECT

private slots:
    void everyFixture_data() {
        QTest::addColumn<QString>("arquivo");
        int modelos = 0;
        QDirIterator it(qxtest::Dado(QString()), {"*.xml", "*.qxm"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString arq = it.next();
            // Broken files and plain XML documents are the subject of other tests.
            qxtest::ModeloGravador m;
            if (!Abra(m, qxtest::LeiaBytes(arq))) continue;
            QTest::newRow(qPrintable(QDir(qxtest::Dado(QString())).relativeFilePath(arq))) << arq;
            ++modelos;
        }
        QVERIFY2(modelos >= 10, qPrintable(QString::number(modelos)));
    }
    void everyFixture() {
        QFETCH(QString, arquivo);
        QCOMPARE(ConfiraIdaEVolta(qxtest::LeiaBytes(arquivo)), QString());
    }

    void generatedModels_data() {
        QTest::addColumn<TMonte>("monte");
        QTest::newRow("conceptual, every kind of object") << TMonte(qxtest::MonteConceitual);
        QTest::newRow("logical, every kind of object") << TMonte(qxtest::MonteLogico);
        QTest::newRow("attributes with a cardinality text") << TMonte(MonteAtributosComCardinalidade);
        // Random conceptual models with every construct, and the logical models their conversion gives
        // with random answers.
        for (quint32 semente = 1; semente <= 40; ++semente) {
            QTest::addRow("random conceptual %u", semente)
                << TMonte([semente](TModelo& m) { qxtest::MonteConceitualAleatorio(m, semente); });
            QTest::addRow("random converted %u", semente) << TMonte([semente](TModelo& m) {
                TModelo fonte;
                qxtest::MonteConceitualAleatorio(fonte, semente);
                QRandomGenerator sorte(semente);
                qxtest::RespondaAoAcaso(fonte, sorte);
                m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
                TConversao::ExportarParaLogico(fonte, &m);
            });
        }
        for (int n : {1, 7, 60}) {
            QTest::addRow("benchmark logical %d", n)
                << TMonte([n](TModelo& m) { qxbench::GereLogico(m, n); });
            QTest::addRow("benchmark conceptual %d", n)
                << TMonte([n](TModelo& m) { qxbench::GereConceitual(m, n); });
        }
    }
    void generatedModels() {
        QFETCH(TMonte, monte);
        TModelo m;
        monte(m);
        // Sizes derived from what was built afterwards (a bar from the sub-attributes added to it) settle
        // as they do on screen.
        for (TBase* objeto : m.Objetos())
            objeto->AdjustSize();
        m.ProcesseAvisos();
        m.PrepareLayout();
        // Saved from memory, then the trip from the file.
        QCOMPARE(ConfiraIdaEVolta(Xml(m)), QString());
        QCOMPARE(ConfiraIdaEVolta(qx::GraveArquivoBinario(m)), QString());
    }
};

QX_TEST_MAIN(TestIdaVolta)
#include "test_ida_volta.moc"
