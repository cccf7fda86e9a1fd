/*
 * Checks the template that steers SQL generation: an ordered list of grouped entries, each a name
 * with its translation, plus the DDL settings. Most tests fill a TMngTemplate, run one operation
 * and compare the text list that Retrato makes of it with an expected list or with an earlier one.
 * Reading is tried on prepared data files, writing in temporary folders, and the same content also
 * travels through an XML element inside a model file and through the binary model stream.
 * Generation has its own order of calls: ApureToConvert marks entries and adds temporary ones from
 * the model, and RessetToNormal later removes those and restores the marks.
 */
#include "tests/support/qxtest.h"

#include "conversion/uTemplate.h"
#include "model/mer.h"
#include "model/uBinario.h"
#include "model/uXml.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// An unreadable file gives a marker text instead of an empty array, so a missing file cannot be
// taken for an empty one in a comparison.
QByteArray Conteudo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<ilegível>");
    return f.readAll();
}

// The expected lists hold these numbers: 0 is EITNothing, 1 EITNormal, 2 EITNormalOffModelo and 3
// EITJustModelo. Reordering the enumeration would break the comparisons.
QString TextoDoEstatus(TEstatusITemplate e) {
    return QString::number(int(e));
}

// Entries (with their status) and the settings, one text each, for comparisons with readable failures.
QStringList Retrato(const TMngTemplate& t, bool comEstatus = true) {
    // Entries come first, one text each, so mid(0, Count()) cuts out just the entries. After them
    // come twelve texts for the settings, then two more when the engine configuration is in use.
    QStringList r;
    for (int i = 0; i < t.Count(); ++i) {
        const TMngTemplateItem* item = t.getItem(i);
        QString linha = item->Grupo() + QLatin1Char('|') + item->Campo1() + QLatin1Char('|') + item->Campo2();
        // The status is left out where two templates have the same content but are at different
        // stages, such as one marked for generation and the one read from its save.
        if (comEstatus) linha += QLatin1Char('|') + TextoDoEstatus(item->Estatus());
        r << linha;
    }
    // The separator is shown in brackets so that an empty or blank one stays visible in a failure
    // message: the default gives [;] and an empty one gives [].
    r << t.ddlCTab_A() << t.ddlCTab_B() << t.ddlCTab_Compl() << t.ddlCTab_C() << t.ddlCCamp()
      << QString::number(t.ddlPk_inTab()) << QString::number(t.ddlFk_inTab())
      << QString::number(t.ddlConst_Nomear()) << t.ddlCConst_Nome()
      << QLatin1Char('[') + t.ddlSeparador() + ']' << QString::number(t.ddlFk_Adiante())
      << QString::number(t.ddlLimiteNome());
    // The engine's quotes and refused actions, when not the defaults.
    if (t.ConfiguracaoDeMotor()) r << QString(t.ddlAspas()) << t.ddlAcoesRecusadas().join(',');
    return r;
}

// A template unlike the default one in every setting, its entries in the order a file gives them back.
void Preencha(TMngTemplate& t) {
    // The three entries follow the group order used in written files, so a template read back
    // compares equal without sorting. Tests that skip the entries with mid(3) depend on there
    // being exactly three.
    t.Add(QStringLiteral("id"), QString(), qx::GRUPO_CAMPOS);
    t.Add(QStringLiteral("INTEGER"), QStringLiteral("INT"), qx::GRUPO_TIPOS);
    t.Add(QStringLiteral("NN"), QStringLiteral("NOT NULL"), qx::GRUPO_COMPLEMENTO_CAMPOS);
    t.SetddlCTab_A(QStringLiteral("CREATE TABLE IF NOT EXISTS *$nome_tabela"));
    t.SetddlCTab_B(QStringLiteral("("));
    t.SetddlCTab_Compl(QStringLiteral("/* *$compl_tabela */"));
    // In the source text the doubled backslash gives the two characters backslash and n, which
    // belong to the wildcard; no real line break is stored here.
    t.SetddlCTab_C(QStringLiteral(") GO*$\\n"));
    t.SetddlCCamp(QStringLiteral("*$nome_campo *$tipo_campo"));
    t.SetddlPk_inTab(false);
    t.SetddlFk_inTab(false);
    t.SetddlConst_Nomear(true);
    t.SetddlCConst_Nome(QStringLiteral("k_*$num_seq"));
    t.SetddlSeparador(QStringLiteral("GO"));
}

// Stands for TModelo::GeraLista: the values of each kind, added when not yet in the list.
TGeraListaModelo ModeloFalso(const QMap<int, QStringList>& valores) {
    // The map is captured by value because callers pass a temporary that is gone when the function
    // is called later. A kind without values adds nothing. The duplicate check is case-sensitive,
    // so "integer" is added even when "INTEGER" is already there.
    return [valores](QStringList& lst, int tp) {
        for (const QString& v : valores.value(tp))
            if (!lst.contains(v)) lst.append(v);
    };
}

} // namespace

// Each test builds its own templates, so none depends on another's state. Slots ending in _data
// supply the rows for the test whose name comes before the suffix.
class TesteTemplate : public QObject {
    Q_OBJECT

private slots:
    // Pins the values of a template nobody has touched. Other tests compare against a fresh
    // TMngTemplate, and the files leave out some settings when they have their default values, so
    // a changed default also changes what is written and read.
    void defaults() {
        TMngTemplate t;
        QCOMPARE(t.Count(), 0);
        QVERIFY(t.getItem(0) == nullptr);
        QCOMPARE(t.Arq(), QString());
        QVERIFY(t.DXML() == nullptr);
        QCOMPARE(t.ddlCTab_A(), QStringLiteral("CREATE TABLE *$nome_tabela"));
        QCOMPARE(t.ddlCTab_B(), QStringLiteral(" ("));
        QCOMPARE(t.ddlCTab_Compl(), QStringLiteral("*$compl_tabela"));
        // The closing wildcard is the four characters *, $, backslash, n.
        QCOMPARE(t.ddlCTab_C(), QString::fromLatin1(")*$separador*$") + QChar(0x5C) + QChar('n'));
        QCOMPARE(t.ddlCCamp(), QStringLiteral("*$nome_campo *$tipo_campo *$compl_campo"));
        QCOMPARE(t.ddlConst_Nomear(), false);
        QCOMPARE(t.ddlCConst_Nome(), QStringLiteral("*$nome_tabela_*$envol_campo"));
        QCOMPARE(t.ddlPk_inTab(), true);
        QCOMPARE(t.ddlFk_inTab(), true);
        QCOMPARE(t.ddlSeparador(), QStringLiteral(";"));
        QVERIFY(t.ddlCTab_C().contains(qx::CURINGA_NOVA_LINHA));
        // The wildcard must stay a text marker: a real line break inside it would no longer match
        // the backslash and n stored in the closing pattern.
        QVERIFY(!qx::CURINGA_NOVA_LINHA.contains(QLatin1Char('\n')));
    }

    void addsAndRemoves() {
        TMngTemplate t;
        TMngTemplateItem* a = t.Add(QStringLiteral("a"), QStringLiteral("A"), qx::GRUPO_TIPOS);
        TMngTemplateItem* b = t.Add(QStringLiteral("b"), QStringLiteral("B"), qx::GRUPO_CAMPOS);
        QCOMPARE(a->Estatus(), EITNothing);
        QCOMPARE(a->Owner(), &t);
        QCOMPARE(t.Count(), 2);
        QCOMPARE(t.getItem(1), b);
        // An index past the end or below zero gives null instead of failing. The lookup test
        // relies on this by using -1 for "not found".
        QVERIFY(t.getItem(2) == nullptr && t.getItem(-1) == nullptr);
        TMngTemplate outro;
        // An entry can be removed only through the template that holds it; another template
        // refuses and leaves the list alone. After a removal the later entries move up, so b goes
        // from index 1 to 0.
        QVERIFY(!outro.Remova(a));
        QVERIFY(t.Remova(a));
        QVERIFY(!t.Remova(a));
        QCOMPARE(t.Count(), 1);
        QCOMPARE(t.getItem(0), b);
    }

    void findCampo_data() {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<int>("indice"); // -1: none
        // The rows rest on the list built in the test: Int and INT under types at 0 and 1, INT
        // under fields at 2, X twice at 3 and 4. Case, trailing blanks and the group all count in
        // a match, and with duplicates the lower index wins.
        QTest::newRow("exato") << "Int" << qx::GRUPO_TIPOS << 0;
        QTest::newRow("caixa alta distinta") << "INT" << qx::GRUPO_TIPOS << 1;
        QTest::newRow("caixa baixa ausente") << "int" << qx::GRUPO_TIPOS << -1;
        QTest::newRow("outro grupo") << "INT" << qx::GRUPO_CAMPOS << 2;
        QTest::newRow("grupo em caixa baixa") << "INT"
                                              << "tipos" << -1;
        QTest::newRow("branco no fim") << "INT " << qx::GRUPO_TIPOS << -1;
        QTest::newRow("repetido: o primeiro") << "X" << qx::GRUPO_COMPLEMENTO_CAMPOS << 3;
        QTest::newRow("grupo vazio") << "INT" << QString() << -1;
    }

    void findCampo() {
        QFETCH(QString, campo);
        QFETCH(QString, grupo);
        QFETCH(int, indice);
        TMngTemplate t;
        t.Add(QStringLiteral("Int"), QStringLiteral("1"), qx::GRUPO_TIPOS);
        t.Add(QStringLiteral("INT"), QStringLiteral("2"), qx::GRUPO_TIPOS);
        t.Add(QStringLiteral("INT"), QStringLiteral("3"), qx::GRUPO_CAMPOS);
        t.Add(QStringLiteral("X"), QStringLiteral("4"), qx::GRUPO_COMPLEMENTO_CAMPOS);
        t.Add(QStringLiteral("X"), QStringLiteral("5"), qx::GRUPO_COMPLEMENTO_CAMPOS);
        // For a row with -1, getItem gives null, so the same comparison covers both a found entry
        // and a missing one.
        QCOMPARE(t.FindCampo(campo, grupo), t.getItem(indice));
        QCOMPARE(t.ExisteCampo(campo, grupo), indice >= 0);
    }

    void geraLista_data() {
        QTest::addColumn<int>("tp");
        QTest::addColumn<QStringList>("esperado");
        // The order ignores case: "codigo" and "id" come before "Nome", which a plain character
        // comparison would put first. An empty choice leads each list, and an unknown kind such as
        // 7 gives that choice alone.
        QTest::newRow("campos") << 0 << QStringList{"", "codigo", "id", "Nome"};
        QTest::newRow("tipos") << 1 << QStringList{"", "Data", "INTEGER", "integer", "VARCHAR(20)"};
        QTest::newRow("complementos de campos") << 2 << QStringList{"", "NN"};
        QTest::newRow("complementos de tabelas") << 3 << QStringList{"", "INNODB"};
        QTest::newRow("tipo desconhecido") << 7 << QStringList{""};
    }

    void geraLista() {
        QFETCH(int, tp);
        QFETCH(QStringList, esperado);
        TMngTemplate t;
        t.Add(QStringLiteral("Nome"), QString(), qx::GRUPO_CAMPOS);
        t.Add(QStringLiteral("id"), QString(), qx::GRUPO_CAMPOS); // also in the model: listed once
        t.Add(QStringLiteral("INTEGER"), QStringLiteral("INT"), qx::GRUPO_TIPOS);
        t.Add(QStringLiteral("Data"), QStringLiteral("DATE"), qx::GRUPO_TIPOS);
        t.Add(QStringLiteral("NN"), QStringLiteral("NOT NULL"), qx::GRUPO_COMPLEMENTO_CAMPOS);
        t.Add(QStringLiteral("INNODB"), QStringLiteral("ENGINE=InnoDB"), qx::GRUPO_COMPLEMENTO_TABELAS);
        // The model offers "id" and "NN" again and also an empty text, none of which may be listed
        // twice. Its "integer" differs in case from the template's "INTEGER", so both are kept.
        const TGeraListaModelo modelo =
            ModeloFalso({{0, {"id", "codigo"}}, {1, {"VARCHAR(20)", "integer"}}, {2, {"", "NN"}}, {3, {}}});
        // The list starts with leftovers to show that GeraLista replaces the caller's content and
        // does not add to it.
        QStringList lst{"restos", "de antes"};
        t.GeraLista(lst, tp, modelo);
        QCOMPARE(lst, esperado);
    }

    void apureAndResset() {
        TMngTemplate t;
        t.Add(QStringLiteral("id"), QString(), qx::GRUPO_CAMPOS);
        t.Add(QStringLiteral("INTEGER"), QStringLiteral("INT"), qx::GRUPO_TIPOS);
        t.Add(QStringLiteral("DATA"), QStringLiteral("DATE"), qx::GRUPO_TIPOS);
        t.Add(QStringLiteral("INTEGER"), QStringLiteral("BIGINT"), qx::GRUPO_TIPOS); // repeated
        t.Add(QStringLiteral("NN"), QStringLiteral("NOT NULL"), qx::GRUPO_COMPLEMENTO_CAMPOS);
        t.Add(QStringLiteral("INNODB"), QStringLiteral("ENGINE=InnoDB"), qx::GRUPO_COMPLEMENTO_TABELAS);
        // Blank values ("  ", empty, a tab) must not become entries. The field name offered under
        // kind 0 must not appear either: ApureToConvert takes no names from the model for the
        // fields group.
        const TGeraListaModelo modelo = ModeloFalso({{0, {"nunca pedido"}},
                                                     {1, {"INTEGER", "TEXTO", "  ", "VARCHAR(20)"}},
                                                     {2, {"NN", "", "UNIQUE"}},
                                                     {3, {"\t"}}});
        t.ApureToConvert(modelo);
        // INTEGER is used by the model, so its first entry gets 1 while the repeated one gets 2,
        // like DATA, which the model lacks. TEXTO, VARCHAR(20) and UNIQUE are only in the model:
        // they are added at the end with status 3 and their own name as translation.
        const QStringList marcado{
            "CAMPOS|id||1",
            "TIPOS|INTEGER|INT|1",
            "TIPOS|DATA|DATE|2",
            "TIPOS|INTEGER|BIGINT|2",
            "COMPLEMENTO CAMPOS|NN|NOT NULL|1",
            "COMPLEMENTO TABELAS|INNODB|ENGINE=InnoDB|2",
            "TIPOS|TEXTO|TEXTO|3",
            "TIPOS|VARCHAR(20)|VARCHAR(20)|3",
            "COMPLEMENTO CAMPOS|UNIQUE|UNIQUE|3",
        };
        // Only the first Count() texts are compared, which leaves the settings out of this check.
        QCOMPARE(Retrato(t).mid(0, t.Count()), marcado);

        // The generator's translation list: editing a temporary entry keeps it.
        TMngTemplateItem* editado = t.FindCampo(QStringLiteral("VARCHAR(20)"), qx::GRUPO_TIPOS);
        QVERIFY(editado);
        // Changing the translation alone does not make the entry permanent. The status set on the
        // next line does, so the later save and reset treat VARCHAR(20) like any other entry.
        editado->SetCampo2(QStringLiteral("NVARCHAR(20)"));
        editado->SetEstatus(EITNormal);

        // A save while the generator is open (auto-save) stores neither the temporary entries nor changes
        // any marking.
        TXmlDocumento doc;
        QVERIFY(t.SalveToXML(doc.NovaRaiz(QStringLiteral("Template"))));
        TMngTemplate salvo;
        QVERIFY(salvo.LoadFromXML(doc.Raiz()));
        // Saving writes by group, so the entry edited at the end of the list comes back right
        // after the other types. TEXTO and UNIQUE, still temporary, are missing.
        QCOMPARE(Retrato(salvo, false).mid(0, salvo.Count()),
                 QStringList({"CAMPOS|id|", "TIPOS|INTEGER|INT", "TIPOS|DATA|DATE", "TIPOS|INTEGER|BIGINT",
                              "TIPOS|VARCHAR(20)|NVARCHAR(20)", "COMPLEMENTO CAMPOS|NN|NOT NULL",
                              "COMPLEMENTO TABELAS|INNODB|ENGINE=InnoDB"}));
        QCOMPARE(t.FindCampo(QStringLiteral("DATA"), qx::GRUPO_TIPOS)->Estatus(), EITNormalOffModelo);
        QCOMPARE(t.FindCampo(QStringLiteral("TEXTO"), qx::GRUPO_TIPOS)->Estatus(), EITJustModelo);

        // The reset drops what is still marked as coming only from the model and sets the rest to
        // 1. List positions are kept: the edited VARCHAR(20) stays last, unlike in the saved copy.
        t.RessetToNormal();
        QCOMPARE(Retrato(t).mid(0, t.Count()), QStringList({
                                                   "CAMPOS|id||1",
                                                   "TIPOS|INTEGER|INT|1",
                                                   "TIPOS|DATA|DATE|1",
                                                   "TIPOS|INTEGER|BIGINT|1",
                                                   "COMPLEMENTO CAMPOS|NN|NOT NULL|1",
                                                   "COMPLEMENTO TABELAS|INNODB|ENGINE=InnoDB|1",
                                                   "TIPOS|VARCHAR(20)|NVARCHAR(20)|1",
                                               }));
    }

    void apureWithoutAModel() {
        TMngTemplate t;
        t.Add(QStringLiteral("id"), QString(), qx::GRUPO_CAMPOS);
        t.Add(QStringLiteral("INTEGER"), QStringLiteral("INT"), qx::GRUPO_TIPOS);
        // A null list function counts as a model that uses nothing: the type gets status 2, while
        // the field name still gets 1, as fields are not checked against the model.
        t.ApureToConvert(nullptr);
        QCOMPARE(t.Count(), 2);
        QCOMPARE(t.getItem(0)->Estatus(), EITNormal);
        QCOMPARE(t.getItem(1)->Estatus(), EITNormalOffModelo);
    }

    void apureTwice() {
        // A generation that never reached RessetToNormal must not turn its temporary entries permanent.
        TMngTemplate t;
        // The second call must recognise TEXTO as its own temporary entry. If it were taken for a
        // normal entry found in the model it would get status 1, and the reset would keep it.
        const TGeraListaModelo modelo = ModeloFalso({{1, {"TEXTO"}}});
        t.ApureToConvert(modelo);
        t.ApureToConvert(modelo);
        QCOMPARE(Retrato(t).mid(0, t.Count()), QStringList({"TIPOS|TEXTO|TEXTO|3"}));
        t.RessetToNormal();
        QCOMPARE(t.Count(), 0);
    }

    void exportedFile() {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        TMngTemplate t;
        // Groups are mixed on purpose, and one entry has an unknown group. The file sorts them
        // into the four known groups while keeping the insertion order inside each, so x, added
        // before INNODB, also comes back before it.
        t.Add(QStringLiteral("INTEGER"), QStringLiteral("INT"), qx::GRUPO_TIPOS);
        t.Add(QStringLiteral("Código"), QString(), qx::GRUPO_CAMPOS);
        t.Add(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("OUTRO"));
        t.Add(QStringLiteral("NN"), QStringLiteral("NOT NULL"), qx::GRUPO_COMPLEMENTO_CAMPOS);
        t.Add(QStringLiteral("TEXTO"), QStringLiteral("VARCHAR(200)"), qx::GRUPO_TIPOS);
        t.Add(QStringLiteral("INNODB"), QStringLiteral("ENGINE=InnoDB /* € */"),
              qx::GRUPO_COMPLEMENTO_TABELAS);
        t.SetddlFk_inTab(false);
        t.SetddlConst_Nomear(true);

        const QString arq = pasta.filePath(QStringLiteral("exportado.xml"));
        QString erro;
        QVERIFY2(t.SalveToXML(arq, &erro), qPrintable(erro));
        // A successful save makes the given name the template's current file, which later calls
        // with an empty name then use. It also raises entries from the status given by Add to
        // EITNormal.
        QCOMPARE(t.Arq(), arq);
        // The comparison is byte for byte with a stored file, so encoding, indentation and line
        // ends are part of what must not change.
        QCOMPARE(Conteudo(arq), Conteudo(qxtest::Dado(QStringLiteral("template/exportado.xml"))));
        for (int i = 0; i < t.Count(); ++i)
            QCOMPARE(t.getItem(i)->Estatus(), EITNormal);

        // The entry of an unknown group comes back in the fourth group.
        TMngTemplate lido;
        // Reading by file name returns the error text, with an empty one meaning success. Reading
        // from an element returns a bool instead and reports through a pointer.
        QCOMPARE(lido.LoadFromXML(arq), QString());
        QCOMPARE(lido.Arq(), arq);
        QCOMPARE(Retrato(lido), QStringList({
                                    "CAMPOS|Código||1",
                                    "TIPOS|INTEGER|INT|1",
                                    "TIPOS|TEXTO|VARCHAR(200)|1",
                                    "COMPLEMENTO CAMPOS|NN|NOT NULL|1",
                                    "COMPLEMENTO TABELAS|x|y|1",
                                    "COMPLEMENTO TABELAS|INNODB|ENGINE=InnoDB /* € */|1",
                                    "CREATE TABLE *$nome_tabela",
                                    " (",
                                    "*$compl_tabela",
                                    ")*$separador*$\\n",
                                    "*$nome_campo *$tipo_campo *$compl_campo",
                                    "1",
                                    "0",
                                    "1",
                                    "*$nome_tabela_*$envol_campo",
                                    "[;]",
                                    "0",
                                    "0",
                                }));

        // Empty names mean Arq, for writing and for reading.
        QVERIFY(QFile::remove(arq));
        // The file was removed just before, so its return proves that the empty name was replaced
        // by Arq and not ignored.
        QVERIFY(lido.SalveToXML(QString()));
        QCOMPARE(Conteudo(arq), Conteudo(qxtest::Dado(QStringLiteral("template/exportado.xml"))));
        TMngTemplate denovo;
        denovo.SetArq(arq);
        QCOMPARE(denovo.LoadFromXML(QString()), QString());
        QCOMPARE(Retrato(denovo), Retrato(lido));
    }

    void groupsRead() {
        TMngTemplate t;
        // Here the file itself sets the order of the groups, and entries are expected in that same
        // order. An unknown group name is kept when reading; it is in writing that such entries go
        // to the fourth group.
        const QString arq = qxtest::Dado(QStringLiteral("template/grupos.xml"));
        QCOMPARE(t.LoadFromXML(arq), QString());
        QCOMPARE(Retrato(t), QStringList({
                                 "TIPOS|INTEGER|INT|1",
                                 "TIPOS|MOEDA|NUMERIC(10,2)|1",
                                 "COMPLEMENTO CAMPOS|NN|NOT NULL|1",
                                 "OUTRO GRUPO|w|z|1",
                                 "CAMPOS|descrição||1",
                                 "COMPLEMENTO TABELAS|INNODB|ENGINE=InnoDB|1",
                                 "CREATE TABLE IF NOT EXISTS *$nome_tabela",
                                 "(",
                                 "",
                                 ")*$\\n",
                                 "*$nome_campo *$tipo_campo",
                                 "1", // True
                                 "0", // FALSE
                                 "1", // 2
                                 "c_*$num_seq",
                                 "[]", // an empty separator stays empty
                                 "0",
                                 "0",
                             }));
    }

    void withoutDdlKeepsTheConfiguration() {
        TMngTemplate t;
        Preencha(t);
        const QStringList antes = Retrato(t);
        QCOMPARE(t.LoadFromXML(qxtest::Dado(QStringLiteral("template/sem_ddl.xml"))), QString());
        // Reading a file replaces the entries, so the three from Preencha give way to DATA.
        // Without a DDL element the settings stay as they were, which is why the expected list
        // joins the new entry to the old settings from index 3 on.
        QCOMPARE(Retrato(t), QStringList({"TIPOS|DATA|DATE|1"}) + antes.mid(3));
    }

    void logicalValues_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<bool>("valor");
        // An integer of whatever length counts as true unless it is zero. The thirty-digit row
        // would fail with a conversion to a 64-bit number, and "00" shows that the value decides,
        // not the text. The words True and False are accepted in any case.
        QTest::newRow("-1") << "-1" << true << true;
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("1") << "1" << true << true;
        QTest::newRow("00") << "00" << true << false;
        QTest::newRow("número grande") << "123456789012345678901234567890" << true << true;
        QTest::newRow("True") << "True" << true << true;
        QTest::newRow("tRuE") << "tRuE" << true << true;
        QTest::newRow("False") << "False" << true << false;
        QTest::newRow("FALSE") << "FALSE" << true << false;
        QTest::newRow("vazio") << "" << false << false;
        QTest::newRow("sim") << "sim" << false << false;
        QTest::newRow("decimal") << "1.5" << false << false;
        QTest::newRow("sinal só") << "-" << false << false;
    }

    void logicalValues() {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(bool, valor);
        TXmlDocumento doc;
        TMngTemplate origem;
        // Writing a default template first gives a complete DDL element, so the three replaced
        // texts are the only thing that can make the reading fail.
        QVERIFY(origem.SalveToXML(doc.NovaRaiz(QStringLiteral("Template"))));
        TXmlNo* ddl = doc.Raiz()->Filho(QStringLiteral("DDL"));
        QVERIFY(ddl);
        // Pk_inTab and Const_Nomear get the text; Fk_inTab (true by default) checks false values too.
        for (const char* nome : {"Pk_inTab", "Fk_inTab", "Const_Nomear"})
            ddl->Filho(QString::fromLatin1(nome))->SetTexto(texto);
        TMngTemplate t;
        // The settings start at the opposite of the expected value, so a valid text has to change
        // them. For invalid rows valor is false, so they start as true, and the check at the end
        // shows that the failed read left that in place.
        t.SetddlPk_inTab(!valor);
        t.SetddlFk_inTab(!valor);
        t.SetddlConst_Nomear(!valor);
        QString erro;
        QCOMPARE(t.LoadFromXML(doc.Raiz(), &erro), valido);
        if (valido) {
            QCOMPARE(t.ddlPk_inTab(), valor);
            QCOMPARE(t.ddlFk_inTab(), valor);
            QCOMPARE(t.ddlConst_Nomear(), valor);
        } else {
            // All three elements carry the bad text, but the message must name Pk_inTab, the one
            // that is reported first.
            QVERIFY2(erro.contains(QStringLiteral("\"Pk_inTab\"")), qPrintable(erro));
            QCOMPARE(t.ddlPk_inTab(), !valor);
        }
    }

    void readFailures_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("trecho");
        // The second column is a fragment searched for in the message, not the whole message, so
        // file paths and positions in it do not matter.
        QTest::newRow("inexistente") << "template/nao_existe.xml"
                                     << "Não foi possível abrir o arquivo";
        QTest::newRow("pasta") << "template"
                               << "é uma pasta";
        QTest::newRow("vazio") << "template/vazio.xml"
                               << "Arquivo XML mal formado";
        QTest::newRow("mal formado") << "template/malformado.xml"
                                     << "Arquivo XML mal formado";
        QTest::newRow("raiz errada") << "template/raiz_errada.xml"
                                     << "elemento raiz é \"MER\"";
        QTest::newRow("sem Campo1") << "template/sem_campo1.xml"
                                    << "Item sem o elemento \"Campo1\" (grupo \"TIPOS\", item 2)";
        QTest::newRow("sem Campo2") << "template/sem_campo2.xml"
                                    << "Item sem o elemento \"Campo2\" (grupo \"CAMPOS\", item 1)";
        QTest::newRow("DDL sem Separador") << "template/ddl_sem_separador.xml"
                                           << "Elemento \"DDL\" sem o elemento \"Separador\"";
        QTest::newRow("lógico inválido") << "template/logico_invalido.xml"
                                         << "Valor lógico inválido em \"Pk_inTab\": \"sim\"";
        // An empty element is an error, not false: a missing value must not switch a setting off
        // unnoticed.
        QTest::newRow("lógico vazio") << "template/logico_vazio.xml"
                                      << "Valor lógico inválido em \"Fk_inTab\": \"\"";
    }

    void readFailures() {
        QFETCH(QString, arquivo);
        QFETCH(QString, trecho);
        const QString caminho = qxtest::Dado(arquivo);

        TMngTemplate novo;
        // The picture is taken before reading, so a partly applied file would show as a difference
        // even though the template started with defaults.
        const QStringList padrao = Retrato(novo);
        const QString erro = novo.LoadFromXML(caminho);
        QVERIFY2(erro.contains(trecho), qPrintable(erro));
        QCOMPARE(novo.Count(), 0);
        QCOMPARE(Retrato(novo), padrao);
        QCOMPARE(novo.Arq(), QString());

        // A template in use keeps its entries, settings and file.
        TMngTemplate t;
        Preencha(t);
        t.SetArq(QStringLiteral("anterior.xml"));
        const QStringList antes = Retrato(t);
        // The message must not depend on what the template already holds: this read gives the same
        // text as the one into the new template.
        QCOMPARE(t.LoadFromXML(caminho), erro);
        QCOMPARE(Retrato(t), antes);
        QCOMPARE(t.Arq(), QStringLiteral("anterior.xml"));

        // The model-file element read from the same content fails the same way, changing nothing.
        TXmlDocumento doc;
        // Only files that parse and have the TEMPLATE root go through the element as well. The
        // order of the conditions matters, since the root is looked at only after a successful
        // read.
        if (doc.LeiaArquivo(caminho) && doc.Raiz()->Nome() == QLatin1String("TEMPLATE")) {
            QString motivo;
            QVERIFY(!t.LoadFromXML(doc.Raiz(), &motivo));
            QCOMPARE(motivo, erro);
            QCOMPARE(Retrato(t), antes);
        }
    }

    void withoutAFileName() {
        TMngTemplate t;
        // Preencha sets no file name, so Arq is empty and cannot stand in for the empty argument;
        // both directions then give the same message and change nothing.
        Preencha(t);
        const QStringList antes = Retrato(t);
        QString erro;
        QVERIFY(!t.SalveToXML(QString(), &erro));
        QCOMPARE(erro, QStringLiteral("Informe o nome do arquivo!"));
        QCOMPARE(t.LoadFromXML(QString()), QStringLiteral("Informe o nome do arquivo!"));
        QCOMPARE(Retrato(t), antes);
    }

    void writeFails() {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        TMngTemplate t;
        Preencha(t);
        const QString bom = pasta.filePath(QStringLiteral("bom.xml"));
        QVERIFY(t.SalveToXML(bom));
        const QByteArray gravado = Conteudo(bom);
        QString erro;
        // Two ways to fail: a folder that does not exist, then a path that is itself a folder.
        // Neither may replace the current file name or touch the file written earlier.
        QVERIFY(!t.SalveToXML(pasta.filePath(QStringLiteral("nao/existe.xml")), &erro));
        QVERIFY(!erro.isEmpty());
        QVERIFY(!t.SalveToXML(pasta.path(), &erro));
        QCOMPARE(t.Arq(), bom);
        QCOMPARE(Conteudo(bom), gravado);

        // Characters XML cannot carry are dropped, and the caller hears of it.
        t.SetddlSeparador(QStringLiteral("GO\x01"));
        QStringList avisos;
        QVERIFY(t.SalveToXML(bom, &erro, &avisos));
        QCOMPARE(avisos.size(), 1);
        TMngTemplate lido;
        QCOMPARE(lido.LoadFromXML(bom), QString());
        QCOMPARE(lido.ddlSeparador(), QStringLiteral("GO"));
    }

    void sharedDocument() {
        // The shared document may hold a model with a stylesheet: an export writes only the template.
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        TMngTemplate t;
        Preencha(t);
        const QString proprio = pasta.filePath(QStringLiteral("proprio.xml"));
        QVERIFY(t.SalveToXML(proprio));
        TXmlDocumento compartilhado;
        // The shared document gets a stylesheet and a MER root that a template file must not have.
        // If the export wrote through this document, either would show up in the byte comparison
        // with the file saved without it.
        compartilhado.SetFolhaDeEstilo(QStringLiteral("type=\"text/xsl\" href=\"Quadrix.xsl\""));
        compartilhado.NovaRaiz(QStringLiteral("MER"))->NovoFilho(QStringLiteral("Tabelas"));
        t.SetDXML(&compartilhado);
        const QString comDXML = pasta.filePath(QStringLiteral("compartilhado.xml"));
        QVERIFY(t.SalveToXML(comDXML));
        QCOMPARE(Conteudo(comDXML), Conteudo(proprio));
        TMngTemplate lido;
        lido.SetDXML(&compartilhado);
        QCOMPARE(lido.LoadFromXML(comDXML), QString());
        // Reading with the shared document set must give the template from the file, not the MER
        // content that document held before.
        QCOMPARE(Retrato(lido, false), Retrato(t, false));
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("texto");
        QTest::newRow("marcação") << "a & b \"c\" <d> 'e'";
        QTest::newRow("acentos") << "ação Ção ÿ";
        QTest::newRow("euro") << "€ 10";
        QTest::newRow("fora do BMP") << "😀";
        // A standard XML reader turns a raw carriage return into a line feed, so this row catches
        // a writer that does not protect the two apart.
        QTest::newRow("quebras") << "a\r\nb\rc\nd";
        // Blanks at the ends and texts made only of blanks are easily trimmed by XML code, yet in
        // a pattern they are part of the generated SQL.
        QTest::newRow("brancos nas pontas") << "  x\t ";
        QTest::newRow("só brancos") << " \t ";
        QTest::newRow("vazio") << "";
        // These look like markup but are plain content: "&amp;" must come back as those five
        // characters and not as a single ampersand.
        QTest::newRow("cdata e comentário") << "]]> <!-- x --> &amp;";
        QTest::newRow("curingas") << "*$\\n*$separador*$num_seq";
    }

    void roundTrip() {
        QFETCH(QString, texto);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        TMngTemplate t;
        // The entries are added in the order of the written groups, so the lists compare without
        // sorting. The translation gets a "2" so that swapped columns are noticed, and the empty
        // row also tries entries without a name.
        t.Add(texto, texto + QStringLiteral("2"), qx::GRUPO_CAMPOS);
        t.Add(QStringLiteral("T") + texto, texto, qx::GRUPO_TIPOS);
        t.Add(texto, QString(), qx::GRUPO_COMPLEMENTO_CAMPOS);
        t.Add(texto, texto, qx::GRUPO_COMPLEMENTO_TABELAS);
        t.SetddlCTab_A(texto);
        t.SetddlCTab_B(texto);
        t.SetddlCTab_Compl(texto);
        t.SetddlCTab_C(texto);
        t.SetddlCCamp(texto);
        t.SetddlCConst_Nome(texto);
        t.SetddlSeparador(texto);
        t.SetddlPk_inTab(false);
        t.SetddlConst_Nomear(true);

        // Template file: export, import, equal, and the second export is byte for byte the first.
        const QString primeiro = pasta.filePath(QStringLiteral("1.xml"));
        const QString segundo = pasta.filePath(QStringLiteral("2.xml"));
        QStringList avisos;
        QVERIFY(t.SalveToXML(primeiro, nullptr, &avisos));
        // None of the texts holds a character that XML forbids, so a warning here would mean that
        // something was dropped.
        QVERIFY2(avisos.isEmpty(), qPrintable(avisos.join(QLatin1Char('\n'))));
        TMngTemplate lido;
        QCOMPARE(lido.LoadFromXML(primeiro), QString());
        QCOMPARE(Retrato(lido), Retrato(t));
        QVERIFY(lido.SalveToXML(segundo));
        // Equal bytes show that reading lost nothing that writing puts out, including details
        // Retrato does not show.
        QCOMPARE(Conteudo(segundo), Conteudo(primeiro));

        // Model-file element: written under Informacoes, through bytes, and read back.
        TXmlDocumento doc;
        TXmlNo* info = doc.NovaRaiz(QStringLiteral("MER"))->NovoFilho(QStringLiteral("Informacoes"));
        QVERIFY(t.SalveToXML(info->NovoFilho(QStringLiteral("Template"))));
        QByteArray bytes;
        // Going through bytes puts the text through escaping and parsing; reading the element
        // still in memory would skip both.
        QVERIFY(doc.Escreva(&bytes));
        TXmlDocumento relido;
        QVERIFY(relido.Leia(bytes));
        TMngTemplate doModelo;
        QString erro;
        // FilhoN(0) is Informacoes, the only child of the root, and the template element lies
        // below it.
        QVERIFY2(doModelo.LoadFromXML(relido.Raiz()->FilhoN(0)->Filho(QStringLiteral("Template")), &erro),
                 qPrintable(erro));
        QCOMPARE(Retrato(doModelo), Retrato(t));
    }

    // The forward foreign keys and the name limit: in the files only when not the defaults, so that older
    // readers and older files keep their "DDL" element as it was.
    void extendedConfiguration() {
        QTemporaryDir pasta;
        TMngTemplate t;
        Preencha(t);
        QVERIFY(t.SalveToXML(pasta.filePath(QStringLiteral("padrao.xml"))));
        TMngTemplate padrao;
        QCOMPARE(padrao.LoadFromXML(pasta.filePath(QStringLiteral("padrao.xml"))), QString());
        // Preencha leaves these four settings at their defaults, so none of their element names
        // may appear in the file.
        QVERIFY(!Conteudo(pasta.filePath(QStringLiteral("padrao.xml"))).contains("Fk_Adiante"));
        QVERIFY(!Conteudo(pasta.filePath(QStringLiteral("padrao.xml"))).contains("LimiteNome"));
        QVERIFY(!Conteudo(pasta.filePath(QStringLiteral("padrao.xml"))).contains("Aspas"));
        QVERIFY(!Conteudo(pasta.filePath(QStringLiteral("padrao.xml"))).contains("AcoesRecusadas"));
        t.SetddlFk_Adiante(true);
        t.SetddlLimiteNome(63);
        QVERIFY(t.SetddlAspas(QLatin1Char('`')));
        // One action is given in lower case on purpose: it is stored in upper case, and the file
        // shows SET DEFAULT,SET NULL.
        QVERIFY(t.SetddlAcoesRecusadas({QStringLiteral("SET DEFAULT"), QStringLiteral("set null")}));
        QVERIFY(t.SalveToXML(pasta.filePath(QStringLiteral("estendido.xml"))));
        const QByteArray bytes = Conteudo(pasta.filePath(QStringLiteral("estendido.xml")));
        QVERIFY(bytes.contains("<Fk_Adiante>-1</Fk_Adiante>"));
        QVERIFY(bytes.contains("<LimiteNome>63</LimiteNome>"));
        QVERIFY(bytes.contains("<Aspas>`</Aspas>"));
        QVERIFY(bytes.contains("<AcoesRecusadas>SET DEFAULT,SET NULL</AcoesRecusadas>"));
        TMngTemplate lido;
        QCOMPARE(lido.LoadFromXML(pasta.filePath(QStringLiteral("estendido.xml"))), QString());
        QCOMPARE(Retrato(lido), Retrato(t));
        // A file without them gives the defaults back.
        QCOMPARE(lido.LoadFromXML(pasta.filePath(QStringLiteral("padrao.xml"))), QString());
        // A DDL element that lacks these settings resets them, so values from a previously read
        // file do not linger. This differs from a file with no DDL element at all, which leaves
        // the settings alone.
        QCOMPARE(Retrato(lido), Retrato(padrao));

        // The bad file is the good one with a single value replaced, so nothing else can be the
        // cause of the refusal. Checking the size written makes sure that a short write is not
        // mistaken for it.
        QByteArray ruim = bytes;
        ruim.replace("<LimiteNome>63</LimiteNome>", "<LimiteNome>muito</LimiteNome>");
        QFile f(pasta.filePath(QStringLiteral("ruim.xml")));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(ruim) == ruim.size());
        f.close();
        TMngTemplate outro;
        QVERIFY(outro.LoadFromXML(f.fileName()).contains(QStringLiteral("LimiteNome")));
        QCOMPARE(Retrato(outro), Retrato(TMngTemplate()));
        // Quotes the generator cannot write and actions that are none are refused the same way.
        for (const auto& [de, para] :
             {std::pair{QByteArray("<Aspas>`</Aspas>"), QByteArray("<Aspas>[</Aspas>")},
              {QByteArray("SET DEFAULT,SET NULL"), QByteArray("SET DEFAULT,DROP TABLE")}}) {
            // Each round starts again from the good bytes, so the two faults are tried one at a
            // time.
            QByteArray errado = bytes;
            errado.replace(de, para);
            QFile g(pasta.filePath(QStringLiteral("errado.xml")));
            QVERIFY(g.open(QIODevice::WriteOnly) && g.write(errado) == errado.size());
            g.close();
            QVERIFY(outro.LoadFromXML(g.fileName()).startsWith(QStringLiteral("Valor inválido")));
            QCOMPARE(Retrato(outro), Retrato(TMngTemplate()));
        }

        // The binary model file: two more values after the ten settings, only when needed.
        TModelo m;
        // With default settings and no entries the stream has no template part at all; one changed
        // setting is enough to bring it in.
        QVERIFY(!qx::GraveFluxo(m).contains("Template"));
        m.Template()->SetddlFk_Adiante(true);
        const QByteArray fluxo = qx::GraveFluxo(m);
        QVERIFY(fluxo.contains("Template"));
        TModelo relido;
        QVERIFY(qx::LeiaFluxo(relido, fluxo));
        QCOMPARE(Retrato(*relido.Template()), Retrato(*m.Template()));
        // Two more for the engine's quotes and refused actions.
        m.Template()->SetddlAspas(QLatin1Char('`'));
        m.Template()->SetddlAcoesRecusadas({QStringLiteral("SET DEFAULT")});
        const QByteArray comMotor = qx::GraveFluxo(m);
        TModelo relidoComMotor;
        QVERIFY(qx::LeiaFluxo(relidoComMotor, comMotor));
        QCOMPARE(Retrato(*relidoComMotor.Template()), Retrato(*m.Template()));
        // A refused action that is none makes the stream unreadable, as any malformed setting does.
        QByteArray estragado = comMotor;
        const qsizetype onde = estragado.indexOf("SET DEFAULT");
        QVERIFY(onde > 0);
        // The replacement has the same eleven characters as SET DEFAULT, so sizes and positions in
        // the stream still hold and the action name is the only thing wrong.
        estragado.replace(onde, 11, "SET XXXXXXX");
        TModelo recusado;
        QVERIFY(!qx::LeiaFluxo(recusado, estragado));
    }

    void modelElement() {
        TMngTemplate t;
        Preencha(t);
        TXmlDocumento doc;
        TXmlNo* elemento = doc.NovaRaiz(QStringLiteral("MER"))
                               ->NovoFilho(QStringLiteral("Informacoes"))
                               ->NovoFilho(QStringLiteral("Template"));
        // The leftover child shows that saving clears the element before filling it: Velho must be
        // absent from the list of names below.
        elemento->NovoFilho(QStringLiteral("Velho"));
        QVERIFY(t.SalveToXML(elemento));
        QVERIFY(t.SalveToXML(elemento)); // saved twice: still one set of children
        QStringList nomes;
        for (const TXmlNo* filho : elemento->Filhos())
            nomes << filho->Nome() + QLatin1Char(':') + QString::number(filho->NumFilhos());
        // Each text is a child's name and its number of children. A group without entries is still
        // written, with 0, and the spaces in group names become underscores, as element names
        // cannot hold spaces. DDL has ten children because the optional settings are at their
        // defaults.
        QCOMPARE(nomes, QStringList({"CAMPOS:1", "TIPOS:1", "COMPLEMENTO_CAMPOS:1", "COMPLEMENTO_TABELAS:0",
                                     "DDL:10"}));
        QStringList ddl;
        for (const TXmlNo* filho : elemento->Filho(QStringLiteral("DDL"))->Filhos())
            ddl << filho->Nome() + QLatin1Char('=') + filho->Texto();
        // True is written as -1 and false as 0, and the children come in this fixed order.
        QCOMPARE(ddl, QStringList({"CTab_A=CREATE TABLE IF NOT EXISTS *$nome_tabela", "CTab_B=(",
                                   "CTab_Compl=/* *$compl_tabela */", "CTab_C=) GO*$\\n",
                                   "CCamp=*$nome_campo *$tipo_campo", "Pk_inTab=0", "Fk_inTab=0",
                                   "Const_Nomear=-1", "CConst_Nome=k_*$num_seq", "Separador=GO"}));

        // Reading adds to the entries already there and replaces the settings.
        TMngTemplate destino;
        // Unlike reading a file, reading from an element keeps what the template already holds.
        // The earlier entry stays first with status 0, and the entries read follow it with status
        // 1.
        destino.Add(QStringLiteral("ja"), QStringLiteral("havia"), qx::GRUPO_TIPOS);
        QVERIFY(destino.LoadFromXML(elemento));
        QCOMPARE(Retrato(destino), QStringList({"TIPOS|ja|havia|0"}) + Retrato(t));
        for (int i = 1; i < destino.Count(); ++i)
            QCOMPARE(destino.getItem(i)->Owner(), &destino);

        // An empty element (a model saved before templates had content) reads as nothing.
        TXmlNo vazio(QStringLiteral("Template"));
        // An empty element counts as success and leaves the defaults, while a null element, tried
        // further down, is an error with a message.
        TMngTemplate intocado;
        QVERIFY(intocado.LoadFromXML(&vazio));
        QCOMPARE(Retrato(intocado), Retrato(TMngTemplate()));

        QString erro;
        // The casts choose the overload that takes an element over the one that takes a file name.
        QVERIFY(!destino.SalveToXML(static_cast<TXmlNo*>(nullptr)));
        QVERIFY(!destino.LoadFromXML(static_cast<const TXmlNo*>(nullptr), &erro));
        QVERIFY(!erro.isEmpty());
    }

    void itemXml() {
        TMngTemplate t;
        TMngTemplateItem* item = t.Add(QStringLiteral("a"), QStringLiteral("b"), qx::GRUPO_TIPOS);
        TXmlNo no(QStringLiteral("ITEM"));
        // Writes the two texts as children in this order and leaves the group out, as in the files
        // the group is given by the element around the item.
        item->to_xml(&no);
        QCOMPARE(no.NumFilhos(), 2);
        QCOMPARE(no.FilhoN(0)->Nome(), QStringLiteral("Campo1"));
        QCOMPARE(no.FilhoN(0)->Texto(), QStringLiteral("a"));
        QCOMPARE(no.FilhoN(1)->Nome(), QStringLiteral("Campo2"));
        QCOMPARE(no.FilhoN(1)->Texto(), QStringLiteral("b"));

        TXmlNo incompleto(QStringLiteral("ITEM"));
        // Campo1 is present and has a new value, but without Campo2 the item is refused as a
        // whole: both are looked up before either is stored, so the old "a" remains.
        incompleto.NovoFilho(QStringLiteral("Campo1"))->SetTexto(QStringLiteral("novo"));
        QString erro;
        QVERIFY(!item->LoadFromXML(&incompleto, &erro));
        QCOMPARE(erro, QStringLiteral("Item sem o elemento \"Campo2\""));
        QCOMPARE(item->Campo1(), QStringLiteral("a"));
        // An empty Campo2 element is enough, since a translation may be empty, as it is for field
        // names; only a missing element is an error.
        incompleto.NovoFilho(QStringLiteral("Campo2"));
        QVERIFY(item->LoadFromXML(&incompleto, &erro));
        QCOMPARE(item->Campo1(), QStringLiteral("novo"));
        QCOMPARE(item->Campo2(), QString());
    }
};

QX_TEST_MAIN(TesteTemplate)
#include "test_template.moc"
