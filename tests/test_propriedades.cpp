// The published properties: every registered property of every class survives saving and reopening a
// model in both file formats, and properties are read and set by name as text.

#include "diagram/atributo.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uBinario.h"
#include "model/uPropriedades.h"
#include "model/uVisual.h"
#include "shell/WriterMsg.h"
#include "tests/support/binario.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Values to try on an integer property, in order, until one changes it: integers have ranges of their own.
const QHash<QString, QStringList>& Amostras() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // An integer property that can be set and is not structural needs an entry here: without one
    // NovoValor has nothing to offer and Mude reports the property.
    static const QHash<QString, QStringList> amostras = {
        {"Left", {"37", "41"}},
        {"Top", {"53", "59"}},
        {"Width", {"143", "151"}},
        {"Height", {"67", "71"}},
        {"SetaDirecao", {"5", "2"}},
        {"Tipo", {"2", "0", "1"}}, // a note's frame, a specialization's kind
        {"TextAlin", {"2", "0"}},
        {"OrientacaoLinha", {"1", "0"}},
        {"Cardinalidade", {"4", "3", "2"}},
        {"Altura", {"29", "31"}},
        {"Desvio", {"7", "3"}},
        {"ForcaOrientacao", {"3", "2"}},
        {"MaxCard", {"7", "21"}},
        {"MinCard", {"0", "1"}},
        {"QtdeMultivalorado", {"4", "6"}},
        {"cOrdem", {"2", "1"}},
        {"ddlOnUpdate", {"2", "4"}},
        {"ddlOnDelete", {"4", "1"}},
    };
    return amostras;
}

// What the model's structure decides, not a value of its own: identifiers, references to other objects and
// the link and part lists. Their values are compared after the round trip, never set.
bool Estrutural(const TPropriedadeDeObjeto& p) {
    static const QSet<QString> nomes = {"OID", "oIndex", "TabOrigem", "CampoOrigem"};
    // A leading underscore is enough; the remaining names are matched exactly, letter case
    // included.
    return p.Nome.startsWith(QLatin1Char('_')) || nomes.contains(p.Nome);
}

// Gives the text to write at try number tentativa, counted from 0. An empty text means there is
// nothing more to try, and the loop in Mude relies on it to end.
QString NovoValor(const TPropriedadeDeObjeto& p, const QString& atual, int tentativa) {
    switch (p.Tipo) {
    case TTipoPublicado::Inteiro: {
        const QStringList amostras = Amostras().value(p.Nome);
        return tentativa < amostras.size() ? amostras[tentativa] : QString();
    }
    case TTipoPublicado::Booleano:
        // The XML file keeps nothing but the name of a separator: only separators are made fields.
        if (p.Nome == QLatin1String("ApenasSeparador") && atual == QLatin1String("False")) return QString();
        // A flag has just one other value, so there is a single try: "True" gives "False" and
        // anything else gives "True".
        return tentativa == 0 ? (atual == QLatin1String("True") ? "False" : "True") : QString();
    case TTipoPublicado::Texto:
        // The accented letters and the euro sign test the encoding of the files, and the
        // property's name makes texts swapped between two properties visible. A Nome of "id"
        // becomes "id ação € Nome".
        return tentativa == 0 ? atual + QStringLiteral(" ação € ") + p.Nome : QString();
    case TTipoPublicado::Cor:
        // QStringList::value returns an empty string past the end, so the third try ends the
        // attempts without a bounds check.
        return QStringList({"$00123456", "clMaroon"}).value(tentativa);
    case TTipoPublicado::Estilos:
        return QStringList({"[fsItalic,fsUnderline]", "[fsBold]"}).value(tentativa);
    }
    return QString();
}

using TValores = QMap<QString, QString>; // "OID.property" -> text

// Every registered property of every object (the XML form only those the XML file keeps), and the model's.
TValores Valores(const TModelo& m, bool soXml) {
    // The map is sorted by key, so two readings can be compared entry by entry and differences
    // come out in a steady order.
    TValores v;
    for (TBase* b : m.Objetos()) {
        const TClassePublicada* classe = qx::ClassePublicada(b->ClassName());
        if (!classe) continue;
        for (const TPropriedadeDeObjeto& p : classe->Propriedades) {
            if (soXml && !p.Xml) continue;
            QString texto;
            // Only what can be read gets an entry. The key joins class, identifier and property,
            // as in "TTabela 3.Nome", so an object has to keep its identifier through the file to
            // be matched again.
            if (qx::LeiaPropriedade(*b, p.Nome, texto))
                v.insert(b->ClassName() + QLatin1Char(' ') + QString::number(b->OID()) + QLatin1Char('.') +
                             p.Nome,
                         texto);
        }
    }
    for (const TPropriedadeDeModelo& p : qx::PropriedadesDoModelo()) {
        QString texto;
        if ((!soXml || p.Xml) && qx::LeiaPropriedade(m, p.Nome, texto)) v.insert("modelo." + p.Nome, texto);
    }
    return v;
}

// Gives every settable property of every object a new value. Returns the (class, property) pairs that no
// object of the class took a new value for.
QStringList Mude(TModelo& m) {
    // Both sets hold "class.property" names, not objects: one object that takes a new value is
    // enough for its whole class.
    QSet<QString> mudadas;
    QSet<QString> todas;
    for (TBase* b : m.Objetos()) {
        const TClassePublicada* classe = qx::ClassePublicada(b->ClassName());
        // The XML file keeps a cardinality label only when its link shows it.
        if (!classe || !b->Visible()) continue;
        for (const TPropriedadeDeObjeto& p : classe->Propriedades) {
            if (p.SomenteLeitura() || Estrutural(p)) continue;
            const QString chave = classe->Nome + QLatin1Char('.') + p.Nome;
            todas.insert(chave);
            QString antes;
            qx::LeiaPropriedade(*b, p.Nome, antes);
            // There is no upper limit here; the empty text from NovoValor ends the loop.
            for (int tentativa = 0;; ++tentativa) {
                const QString novo = NovoValor(p, antes, tentativa);
                if (novo.isEmpty()) break;
                // A value equal to the present one or refused by the property just leads to the
                // next try. If Left is already 37, the sample "37" is skipped and "41" is written.
                if (novo == antes || !qx::EscrevaPropriedade(*b, p.Nome, novo)) continue;
                QString depois;
                qx::LeiaPropriedade(*b, p.Nome, depois);
                // An accepted write does not prove a change, so the value is read back and
                // compared with the old one before the property counts as changed.
                if (depois != antes) {
                    mudadas.insert(chave);
                    break;
                }
            }
        }
    }
    m.ProcesseAvisos();
    // A table link keeps the size of its diamond.
    for (const char* fixa : {"TLigaTabela.Width", "TLigaTabela.Height"})
        todas.remove(QLatin1String(fixa));
    QStringList faltam = (todas - mudadas).values();
    // Quotes, the ampersand and the angle brackets have a meaning in XML and must come back as
    // plain text.
    if (!qx::EscrevaPropriedade(m, "Autor", "Ana & \"Bia\" <ção €>")) faltam << "modelo.Autor";
    // The bare carriage return checks that a line break inside a text is kept as it was written.
    if (!qx::EscrevaPropriedade(m, "Observacao", "linha 1\rlinha 2")) faltam << "modelo.Observacao";
    // The order of a QSet is not fixed; sorting keeps the failure message the same from run to
    // run.
    faltam.sort();
    return faltam;
}

// Two passes are needed: the first finds values that changed or were lost, the second those that
// appear only after reading.
QStringList Diferencas(const TValores& antes, const TValores& depois) {
    QStringList d;
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        if (it.key() == QLatin1String("modelo.Nome")) continue; // the model takes the file's name
        if (depois.value(it.key()) != it.value())
            d << it.key() + ": \"" + it.value() + "\" -> \"" + depois.value(it.key(), "(ausente)") + "\"";
    }
    for (auto it = depois.cbegin(); it != depois.cend(); ++it) {
        if (!antes.contains(it.key())) d << it.key() + ": (ausente) -> \"" + it.value() + "\"";
    }
    return d;
}

} // namespace

class TestPropriedades : public QObject {
    Q_OBJECT

private slots:
    void everyClassOfTheFilesIsRegistered() {
        TModelo conceitual, logico;
        qxtest::MonteConceitual(conceitual);
        qxtest::MonteLogico(logico);
        QSet<QString> classes;
        for (const TModelo* m : {&conceitual, &logico}) {
            for (TBase* b : m->Objetos()) {
                // ClassePublicada gives a null pointer for a class that is not registered. Valores
                // and Mude skip such objects without a word, so this is the check that none goes
                // untested.
                QVERIFY2(qx::ClassePublicada(b->ClassName()), qPrintable(b->ClassName()));
                classes.insert(b->ClassName());
            }
        }
        // The sample models hold every kind of object, so the round trips below reach every class.
        for (const TClassePublicada& c : qx::ClassesPublicadas())
            QVERIFY2(classes.contains(c.Nome), qPrintable(c.Nome));
        for (const TClassePublicada& c : qx::ClassesPublicadas()) {
            // Each new object is deleted before the next is made. All classes are created in the
            // conceptual model, those of logical models too.
            std::unique_ptr<TBase> novo(c.Crie(&conceitual));
            QCOMPARE(novo->ClassName(), c.Nome);
        }
    }

    // Qt Test pairs this with the function of the same name without _data and runs that once per
    // row: two kinds of model in two formats.
    void everyRegisteredPropertySurvivesBothFiles_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("extensao");
        QTest::newRow("conceptual xml") << 0 << ".xml";
        QTest::newRow("conceptual qxm") << 0 << ".qxm";
        QTest::newRow("logical xml") << 1 << ".xml";
        QTest::newRow("logical qxm") << 1 << ".qxm";
    }
    void everyRegisteredPropertySurvivesBothFiles() {
        QFETCH(int, tipo);
        QFETCH(QString, extensao);
        // Also narrows the comparison: for XML only the properties marked as kept there are
        // collected, on both sides.
        const bool xml = extensao == QLatin1String(".xml");
        TWriterMsg writer;
        TVisual visual(qx::CodecBinario());
        visual.Writer = &writer;
        QStringList erros;
        // Reports are gathered and checked further down, so a reading that gives a model but
        // complains about it fails as well.
        visual.OnErro = [&erros](TBase*, const QString& t, int) { erros << t; };
        TModelo* m = visual.gera();
        QVERIFY(m);
        if (tipo == 0) {
            qxtest::MonteConceitual(*m);
            // A specialization with one specialized entity, which may be made non-exclusive.
            TEspecializacao* esp = qxtest::Entidade(*m, "Veiculo", 900, 600)->CriarEsp();
            // The && keeps Adicione from being called when no specialization was made.
            QVERIFY(esp && esp->Adicione(qxtest::Entidade(*m, "Carro", 900, 800)));
        } else {
            qxtest::MonteLogico(*m);
        }
        m->ProcesseAvisos();
        const QStringList semNovoValor = Mude(*m);
        // A property left at its old value might come back right only because it is the default,
        // so the test stops before saving if any was missed.
        QVERIFY2(semNovoValor.isEmpty(), qPrintable("no new value for " + semNovoValor.join(", ")));
        // Taken after Mude, so the changed values and whatever followed from them are what the
        // file has to bring back.
        const TValores antes = Valores(*m, xml);
        // The directory and the saved file in it are removed when the test function ends, on
        // failure too.
        QTemporaryDir pasta;
        // Salvar gets nothing but this path, so the extension is what tells it the format.
        const QString arq = pasta.filePath("modelo" + extensao);
        QVERIFY(m->Salvar(arq));
        TModelo* lido = visual.gera(arq, false);
        QVERIFY2(lido, qPrintable(erros.join("\n")));
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join("\n")));
        const QStringList diferencas = Diferencas(antes, Valores(*lido, xml));
        QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas.join("\n")));
    }

    // The column lido is what the property reads after the attempt. For a refused text that is the
    // earlier value, such as the 10 and 100 set by SetBounds in the test; a null string means the
    // property cannot be read at all.
    void propertiesByNameAsText_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("lido");
        QTest::newRow("letter case ignored") << "iskey"
                                             << "True" << true << "True";
        QTest::newRow("file form of a flag") << "IsFKey"
                                             << "-1" << true << "True";
        QTest::newRow("not a flag") << "IsKey"
                                    << "talvez" << false << "False";
        QTest::newRow("integer") << "Left"
                                 << " 120 " << true << "120";
        QTest::newRow("not an integer") << "Top"
                                        << "12a" << false << "10";
        QTest::newRow("out of range") << "Width"
                                      << "-5" << false << "100";
        QTest::newRow("standard colour") << "Color"
                                         << "clMoneyGreen" << true << "clMoneyGreen";
        QTest::newRow("colour by value") << "Color"
                                         << "$00123456" << true << "$00123456";
        QTest::newRow("not a colour") << "Color"
                                      << "$00GG0000" << false << "clMoneyGreen";
        // The styles are written in one order and read back in another, without the space: the
        // text read is a normal form, not the text given.
        QTest::newRow("font styles") << "FontStyles"
                                     << "[fsItalic, fsBold]" << true << "[fsBold,fsItalic]";
        QTest::newRow("not a style") << "FontStyles"
                                     << "[fsNegrito]" << false << "[]";
        QTest::newRow("text") << "Complemento"
                              << "WITHOUT ROWID" << true << "WITHOUT ROWID";
        // The 0 is not compared with the value read. It only has to be non-null, to say that the
        // property can be read although it cannot be set.
        QTest::newRow("read-only") << "QtdCampos"
                                   << "9" << false << "0";
        QTest::newRow("unknown") << "Largura"
                                 << "9" << false << QString();
    }
    void propertiesByNameAsText() {
        QFETCH(QString, nome);
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        QFETCH(QString, lido);
        TModelo m;
        m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        auto* tabela = new TTabela(&m);
        tabela->SetBounds(10, 10, 100, 80);
        m.ProcesseAvisos();
        auto* campo = qxtest::NovoCampo(m, tabela, "id", "INTEGER");
        // Names containing "key" in any letter case, such as "iskey", are tried on the field; all
        // others go to the table.
        TBase* alvo = nome.contains("key", Qt::CaseInsensitive) ? static_cast<TBase*>(campo) : tabela;
        QCOMPARE(qx::EscrevaPropriedade(*alvo, nome, texto), aceito);
        QString valor;
        // Reading must succeed exactly when the row has a value to expect, so the unknown name has
        // to fail here as well as on writing.
        QCOMPARE(qx::LeiaPropriedade(*alvo, nome, valor), !lido.isNull());
        if (nome != QLatin1String("QtdCampos")) QCOMPARE(valor, lido);
    }

    void modelPropertiesByName() {
        TModelo m;
        // The name is given in lower case on purpose: model properties ignore letter case as
        // object properties do.
        QVERIFY(qx::EscrevaPropriedade(m, "autor", "Ana"));
        QCOMPARE(m.Autor(), QStringLiteral("Ana"));
        QString texto;
        QVERIFY(qx::LeiaPropriedade(m, "Versao", texto));
        QCOMPARE(texto, QStringLiteral("2.0.0"));
        // The version can be read but not set by name.
        QVERIFY(!qx::EscrevaPropriedade(m, "Versao", "3.0.0"));
        // A refused kind must leave the model as it was, which the next line checks against the
        // kind a new model starts with.
        QVERIFY(!qx::EscrevaPropriedade(m, "TipoDeModelo", "7"));
        QCOMPARE(m.TipoDeModelo(), TTipoDeModelo::Conceitual);
    }
};

QX_TEST_MAIN(TestPropriedades)
#include "test_propriedades.moc"
