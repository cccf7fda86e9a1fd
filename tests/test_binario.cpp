// The binary model file: bytes of the header and values, round trips of whole models, opening and saving
// through the workspace, and damaged files.

#include "conversion/uTemplate.h"
#include "diagram/atributo.h"
#include "diagram/att.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/fontes.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uBinario.h"
#include "model/uFluxo.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "model/uXml.h"
#include "shell/WriterMsg.h"
#include "tests/support/binario.h"
#include "tests/support/ferramentas.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>

using qxtest::DoTipo;
using qxtest::Entidade;
using qxtest::FluxoComObjeto;
using qxtest::PorNome;

namespace {

// Checks the binary format at three levels: raw records read with TLeitorFluxo, whole models
// passed through qx::GraveFluxo and qx::LeiaFluxo, and files opened by TVisual or saved by
// TModelo. Input bytes come from a finished model or are assembled by hand with TEscritorFluxo,
// where a component is a class name and a component name, then a list of properties and a list of
// children, each closed by EscrevaFimDeLista. A stream begins at its signature, while a file has a
// 6-byte header in front of it, so the stream functions and the file functions do not take the
// same bytes. The tests of refused input also look at the model afterwards, which must be
// untouched or blank.
const QString Binario = QStringLiteral("Erro ao abrir o arquivo binário!");

// Replaces any earlier content of the path, since WriteOnly truncates. True means the file opened
// and took the full byte count; the destructor of f then flushes and closes it, so the bytes are
// on disk before the caller opens the path.
bool Grave(const QString& arq, const QByteArray& dados) {
    QFile f(arq);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// A workspace with the real snapshots that keeps every report and log line.
struct Ambiente {
    TWriterMsg Writer;
    // Declared after Writer so that it is destroyed first: Visual holds a pointer to Writer and
    // may still use it while it is torn down.
    TVisual Visual{qx::CodecBinario()};
    QStringList Erros;
    Ambiente() {
        Visual.Writer = &Writer;
        // The handler captures this, so an Ambiente must stay where it was built; a copy would go
        // on adding its errors to the list of the first one.
        Visual.OnErro = [this](TBase*, const QString& t, int) { Erros.append(t); };
    }
    // Keeps the order of the lines, which lets a test ask for the last one as well as for a line
    // anywhere in the log.
    QStringList Log() const {
        QStringList linhas;
        for (const auto& l : Writer.Linhas())
            linhas << l.Texto;
        return linhas;
    }
};

// The records of a stream as read back.
TRegistroFluxo Registros(const QByteArray& fluxo, qsizetype inicio = 0) {
    // Reads records without building a model, so a test sees what was written and not what the
    // loader made of it. For a whole file, inicio must skip the header. A stream that cannot be
    // read only gives a warning here, and the comparisons of the caller then fail on the
    // incomplete tree.
    TRegistroFluxo raiz;
    TLeitorFluxo leitor(fluxo, inicio);
    if (!leitor.LeiaRaiz(raiz)) qWarning("%s", qPrintable(leitor.Erro()));
    return raiz;
}

// The order is that of the stream, so comparing this list checks the sequence of the properties as
// well as their presence.
QStringList NomesDasPropriedades(const TRegistroFluxo& r) {
    QStringList nomes;
    for (const auto& p : r.Propriedades)
        nomes << p.Nome;
    return nomes;
}

// Searches the direct children of the root only and returns null if none has that OID. The pointer
// leads into raiz.Filhos, so it is valid only as long as the caller keeps raiz alive and
// unchanged.
const TRegistroFluxo* RegistroDe(const TRegistroFluxo& raiz, int oid) {
    for (const auto& f : raiz.Filhos) {
        const TPropriedadeFluxo* p = f.Propriedade(QStringLiteral("OID"));
        if (p && p->Valor.Inteiro == oid) return &f;
    }
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test of its own; a slot with the suffix _data supplies the
// rows for the slot of the same name, which fetches them with QFETCH. The tests build their own
// models and temporary folders, so none depends on another having run first.
class TestBinario : public QObject {
    Q_OBJECT

private slots:
    void aNewModelStartsWithTheHeaderAndTheSignature() {
        TModelo m;
        const QByteArray arquivo = qx::GraveArquivoBinario(m);
        // Strings here carry a length byte: 05 before "2.0.0" and 07 before "TModelo". Between
        // them stands the four-byte signature "TPF0", which has no length. The zero at the end is
        // the length of an empty component name.
        QVERIFY(arquivo.startsWith(QByteArray::fromHex("05322e302e30"
                                                       "54504630"
                                                       "07") +
                                   "TModelo" + '\0'));
        // The stream starts at offset 6, after one length byte and the five characters of "2.0.0".
        const TRegistroFluxo raiz = Registros(arquivo, 6);
        QCOMPARE(raiz.Classe, QStringLiteral("TModelo"));
        QVERIFY(raiz.Filhos.empty());
        // The whole list is compared, so a property that is added, dropped or moved in the writer
        // fails here even if files still read back correctly.
        QCOMPARE(NomesDasPropriedades(raiz),
                 QStringList({"Left", "Top", "Width", "Height", "Color", "ParentColor", "TipoDeModelo",
                              "Font.Charset", "Font.Color", "Font.Height", "Font.Name", "Font.Style",
                              "ParentFont"}));
        QCOMPARE(raiz.Propriedade("Color")->Valor.Texto, QStringLiteral("clWhite"));
        QCOMPARE(raiz.Propriedade("Font.Height")->Valor.Inteiro, -11);
        QCOMPARE(raiz.Propriedade("Font.Style")->Valor.Conjunto, QStringList({"fsBold"}));
        // Saved through the model: the same bytes, in one file.
        QTemporaryDir pasta;
        const QString arq = pasta.filePath("novo.qxm");
        QVERIFY(m.Salvar(arq));
        QCOMPARE(qxtest::LeiaBytes(arq), arquivo);
        // Saving also changes the model: it takes the base name of the file without the extension,
        // stops being new and has no pending changes.
        QCOMPARE(m.Nome(), QStringLiteral("novo"));
        QVERIFY(!m.Novo());
        QVERIFY(!m.Mudou());
    }

    // An empty depoisDoNome means that the property must be absent. Otherwise it holds the three
    // bytes that follow the name: 02 and the count form a small integer, and 01 opens the list. So
    // 020301 announces three entries, and 020001 announces none but is still written, because a
    // changed separator is also worth keeping.
    void theTemplateIsWrittenWhenThereIsSomethingToKeep_data() {
        QTest::addColumn<int>("entradas");
        QTest::addColumn<QString>("separador");
        QTest::addColumn<QByteArray>("depoisDoNome"); // empty: no Template at all
        QTest::newRow("new model") << 0 << ";" << QByteArray();
        QTest::newRow("changed separator") << 0 << "GO" << QByteArray::fromHex("020001");
        QTest::newRow("one entry") << 1 << ";" << QByteArray::fromHex("020101");
        QTest::newRow("three entries") << 3 << ";" << QByteArray::fromHex("020301");
    }
    void theTemplateIsWrittenWhenThereIsSomethingToKeep() {
        QFETCH(int, entradas);
        QFETCH(QString, separador);
        QFETCH(QByteArray, depoisDoNome);
        TModelo m;
        for (int i = 0; i < entradas; ++i)
            m.Template()->Add(QStringLiteral("T%1").arg(i), QStringLiteral("D%1").arg(i), qx::GRUPO_TIPOS);
        m.Template()->SetddlSeparador(separador);
        const QByteArray fluxo = qx::GraveFluxo(m);
        // The name is searched together with its length byte, 8 for "Template", which makes a
        // chance match with the same word inside a longer text less likely.
        const QByteArray nome = QByteArray("\x08") + "Template";
        const qsizetype em = fluxo.indexOf(nome);
        if (depoisDoNome.isEmpty()) {
            QCOMPARE(em, -1);
            return;
        }
        QVERIFY(em > 0);
        // Only the type, the count and the start of the list are compared as bytes; the entries
        // and settings are checked below, through a model that reads them.
        QCOMPARE(fluxo.mid(em + nome.size(), depoisDoNome.size()), depoisDoNome);
        // Read back into a model whose template held other entries and settings: exactly these.
        TModelo lido;
        lido.Template()->Add("velho", "velho", qx::GRUPO_TIPOS);
        lido.Template()->SetddlPk_inTab(false);
        QVERIFY(qx::LeiaFluxo(lido, fluxo));
        QCOMPARE(lido.Template()->Count(), entradas);
        for (int i = 0; i < entradas; ++i) {
            QCOMPARE(lido.Template()->getItem(i)->Campo1(), QStringLiteral("T%1").arg(i));
            QCOMPARE(lido.Template()->getItem(i)->Grupo(), qx::GRUPO_TIPOS);
        }
        QCOMPARE(lido.Template()->ddlSeparador(), separador);
        // The written model never changed this flag, so finding it true shows that reading
        // replaced the false set just before and did not merge the two templates.
        QVERIFY(lido.Template()->ddlPk_inTab());
    }

    void valuesTakeTheirStreamTypes() {
        TModelo m;
        // The two names fall on different sides in size. "Ação" takes 6 bytes in UTF-8 and 8 in
        // UTF-16, while "模型" takes 6 in UTF-8 and only 4 in UTF-16. The types expected below match
        // the shorter encoding in both cases.
        TEntidade* e = Entidade(m, QStringLiteral("Ação"), 10, 10);
        auto* nota = new TTexto(&m);
        nota->SetNome(QStringLiteral("模型"));
        auto* tabela = new TTabela(&m);
        TAtributo* a = e->NovoAtributo(QStringLiteral("x"));
        a->SetTipoDoValor(QString());
        // Taken after the last change to the objects, since the checks below look only at these
        // records and not at the live model.
        const TRegistroFluxo raiz = Registros(qx::GraveFluxo(m));
        // vaNil stands for a property not written (the writer never writes vaNil).
        const auto valor = [&](TBase* b, const char* nome) {
            // The OID links the live object to its record. A missing record and a missing property
            // give the same vaNil answer, so a check for vaNil relies on the other checks on that
            // object to show that the record exists.
            const TRegistroFluxo* r = RegistroDe(raiz, b->OID());
            const TPropriedadeFluxo* p = r ? r->Propriedade(QLatin1String(nome)) : nullptr;
            TValorFluxo ausente;
            ausente.Tipo = TTipoValor::vaNil;
            return p ? p->Valor : ausente;
        };
        QCOMPARE(valor(e, "Nome").Tipo, TTipoValor::vaUTF8String);
        QCOMPARE(valor(nota, "Nome").Tipo, TTipoValor::vaWString);
        QCOMPARE(valor(nota, "Nome").Texto, QStringLiteral("模型"));
        QCOMPARE(valor(e, "Observacoes").Tipo, TTipoValor::vaNil); // empty text: not written
        QCOMPARE(valor(tabela, "Color").Tipo, TTipoValor::vaIdent);
        QCOMPARE(valor(tabela, "Color").Texto, QStringLiteral("clMoneyGreen"));
        QCOMPARE(valor(e, "Color").Tipo, TTipoValor::vaNil); // the model's own white
        QCOMPARE(valor(e, "Cursor").Texto, QStringLiteral("crHandPoint"));
        QCOMPARE(valor(a, "TipoDoValor").Tipo, TTipoValor::vaWString); // emptied, so written
        QCOMPARE(valor(a, "TipoDoValor").Texto, QString());
        QCOMPARE(valor(a, "Complemento").Texto, QStringLiteral("10"));
        QCOMPARE(valor(e, "OID").Tipo, TTipoValor::vaInt8);
        QCOMPARE(valor(e, "Width").Inteiro, 102);
        // The table's own properties come after the common ones and those of every diagram object.
        const TRegistroFluxo* registro = RegistroDe(raiz, tabela->OID());
        const QStringList nomes = NomesDasPropriedades(*registro);
        // Taking everything from OID to the end also proves that nothing follows cOrdem. The check
        // below fixes the first seven names, and the ones in between are left open.
        QCOMPARE(nomes.mid(nomes.indexOf("OID")), QStringList({"OID", "FontColor", "FontStyles", "cOrdem"}));
        QCOMPARE(nomes.mid(0, 7),
                 QStringList({"Left", "Top", "Width", "Height", "Cursor", "Color", "ParentColor"}));
    }

    void coloursAndCursorsReadBack_data() {
        QTest::addColumn<QByteArray>("valor"); // a Cor value as written by another writer
        QTest::addColumn<QColor>("cor");
        QTest::addColumn<QString>("deVolta"); // how it is written again ("" for an integer)
        // Both helpers return a bare value, type byte included, with no signature or property
        // name. The test can then splice it in directly after a name it has written itself.
        const auto ident = [](const char* nome) {
            TEscritorFluxo w;
            w.EscrevaIdent(QLatin1String(nome));
            return w.Dados();
        };
        const auto inteiro = [](qint64 v) {
            TEscritorFluxo w;
            w.EscrevaInteiro(v);
            return w.Dados();
        };
        QTest::newRow("standard name") << ident("clSkyBlue") << QColor(0xA6, 0xCA, 0xF0) << "clSkyBlue";
        QTest::newRow("system colour") << ident("clBtnFace") << QColor(0xF0, 0xF0, 0xF0) << "";
        // The red part is in the lowest byte of the integer: 0x123456 gives red 0x56, green 0x34
        // and blue 0x12. For the same reason 0x0000FF in the next row is pure red, and it goes
        // back out under its name.
        QTest::newRow("integer") << inteiro(0x123456) << QColor(0x56, 0x34, 0x12) << "";
        QTest::newRow("integer of a name") << inteiro(0x0000FF) << QColor(Qt::red) << "clRed";
        // The absence of a colour is kept apart from black by an alpha of zero, and it must
        // survive as clNone.
        QTest::newRow("none") << ident("clNone") << QColor(0, 0, 0, 0) << "clNone";
    }
    void coloursAndCursorsReadBack() {
        QFETCH(QByteArray, valor);
        QFETCH(QColor, cor);
        QFETCH(QString, deVolta);
        TEscritorFluxo w;
        w.EscrevaAssinatura();
        w.InicieComponente(QStringLiteral("TModelo"));
        // Closes the property list of the root but not its list of children, so the text that
        // follows becomes a child of the model.
        w.EscrevaFimDeLista();
        w.InicieComponente(QStringLiteral("TTexto"));
        w.Propriedade(QStringLiteral("OID"), 1);
        w.EscrevaNomeDePropriedade(QStringLiteral("Cursor"));
        w.EscrevaCursor(5); // one of the program's own cursors
        w.EscrevaNomeDePropriedade(QStringLiteral("Cor"));
        // The prepared value has to come directly after the property name "Cor", the last thing
        // written to w. That is why the closing marks are made by a second writer and added
        // afterwards.
        QByteArray fluxo = w.Dados() + valor;
        TEscritorFluxo fim;
        // Three marks close, from the inside out, the properties of the text, its empty list of
        // children and the children of the model.
        fim.EscrevaFimDeLista();
        fim.EscrevaFimDeLista();
        fim.EscrevaFimDeLista();
        fluxo += fim.Dados();
        TModelo m;
        QVERIFY(qx::LeiaFluxo(m, fluxo));
        auto* t = dynamic_cast<TTexto*>(m.FindByID(1));
        QVERIFY(t);
        QCOMPARE(t->Cor(), cor);
        QCOMPARE(t->Cursor(), Qt::CrossCursor);
        const TRegistroFluxo raiz = Registros(qx::GraveFluxo(m));
        const TPropriedadeFluxo* escrito = raiz.Filhos.at(0).Propriedade(QStringLiteral("Cor"));
        QVERIFY(escrito);
        // A colour without a name is written as an integer, so it is turned back into a QColor for
        // the comparison. The system colour shows the case: clBtnFace is read as F0F0F0, and its
        // name is not written again.
        if (deVolta.isEmpty()) {
            QVERIFY(escrito->Valor.EhInteiro());
            QCOMPARE(qx::TColorParaCor(escrito->Valor.Inteiro), cor);
        } else {
            QCOMPARE(escrito->Valor.Texto, deVolta);
        }
        // The cursor went in as the number 5 and comes out as the identifier of the shape it was
        // mapped to, so the bytes of this file change on rewriting although its meaning does not.
        QCOMPARE(raiz.Filhos.at(0).Propriedade(QStringLiteral("Cursor"))->Valor.Texto,
                 QStringLiteral("crCross"));
    }

    void roundTripsAreByteIdentical_data() {
        QTest::addColumn<int>("tipo");
        QTest::newRow("conceptual") << 0;
        QTest::newRow("logical") << 1;
    }
    // Writes a model, opens it in a workspace, writes the opened one again and compares the two
    // files, then compares the two models in ways that do not depend on the binary writer.
    void roundTripsAreByteIdentical() {
        QFETCH(int, tipo);
        QTemporaryDir pasta;
        qxtest::ModeloGravador m;
        if (tipo == 0)
            qxtest::MonteConceitual(m);
        else
            qxtest::MonteLogico(m);
        // Run on both models before they are saved, so that the two files are written from the
        // same settled state.
        m.ProcesseAvisos();
        QVERIFY(m.Salvar(pasta.filePath("a.qxm")));
        Ambiente amb;
        TModelo* aberto = amb.Visual.gera(pasta.filePath("a.qxm"), false);
        QVERIFY(aberto);
        QVERIFY2(amb.Erros.isEmpty(), qPrintable(amb.Erros.join('\n')));
        aberto->ProcesseAvisos();
        QVERIFY(aberto->Salvar(pasta.filePath("b.qxm")));
        // Equal bytes show that reading loses nothing that was written. They cannot show a
        // property the writer leaves out, since it would be absent from both files; the counts and
        // the XML comparison below are there for that.
        QCOMPARE(qxtest::LeiaBytes(pasta.filePath("b.qxm")), qxtest::LeiaBytes(pasta.filePath("a.qxm")));
        QCOMPARE(aberto->Objetos().size(), m.Objetos().size());
        QCOMPARE(aberto->Ligacoes().size(), m.Ligacoes().size());
        QCOMPARE(aberto->Autor(), m.Autor());
        QCOMPARE(qx::Numero(aberto->TipoDeModelo()), tipo);
        QCOMPARE(aberto->Template()->Count(), m.Template()->Count());
        // Every label carries its link again.
        for (TCardinalidade* c : DoTipo<TCardinalidade>(*aberto))
            QVERIFY2(c->Comando(), qPrintable(c->Nome()));
        // Everything the XML file says about the two models is the same (the stylesheet line does not travel
        // in binary files).
        m.SetXsl(QString());
        TXmlDocumento antes;
        TXmlDocumento depois;
        QVERIFY(m.MonteXML(antes));
        QVERIFY(aberto->MonteXML(depois));
        QByteArray xmlAntes;
        QByteArray xmlDepois;
        QVERIFY(antes.Escreva(&xmlAntes));
        QVERIFY(depois.Escreva(&xmlDepois));
        QCOMPARE(xmlDepois, xmlAntes);
    }

    // Checks values and pointers one by one, so that a failure names the part that was lost, which
    // a comparison of whole files cannot do.
    void aConceptualModelComesBackWhole() {
        QTemporaryDir pasta;
        TModelo m;
        qxtest::MonteConceitual(m);
        QVERIFY(m.Salvar(pasta.filePath("c.qxm")));
        Ambiente amb;
        TModelo* lido = amb.Visual.gera(pasta.filePath("c.qxm"), false);
        QVERIFY(lido);
        // Writers that depend on each other, in stream order, still end where they were.
        auto* email = dynamic_cast<TAtributo*>(PorNome(*lido, "email"));
        QVERIFY(email);
        // The multivalued flag, the cardinality limits and the optional flag describe one state,
        // so a setter that runs later in the stream could overwrite what an earlier one restored.
        // All four are checked together for that reason.
        QVERIFY(email->Multivalorado());
        QCOMPARE(email->MinCard(), 0);
        QCOMPARE(email->MaxCard(), 1);
        QVERIFY(email->Opcional());
        auto* endereco = dynamic_cast<TAtributo*>(PorNome(*lido, QStringLiteral("endereço")));
        QVERIFY(endereco && endereco->Composto());
        QCOMPARE(endereco->Barra()->Atributos().size(), 2);
        auto* cliente = dynamic_cast<TEntidade*>(PorNome(*lido, "Cliente"));
        auto* pedido = dynamic_cast<TEntidade*>(PorNome(*lido, "Pedido"));
        QCOMPARE(cliente->Atributos().size(), 5);
        QCOMPARE(pedido->AOcultos()->AtributosOcultos().size(), 1);
        // Hidden attributes form a tree of their own, so the child of the hidden one is checked as
        // well as the hidden one itself.
        QCOMPARE(pedido->AOcultos()->AtributosOcultos()[0]->Filhos().size(), 1);
        QVERIFY(pedido->AutoRelacao());
        QCOMPARE(pedido->AutoRelacao()->Ligacoes().size(), 2);
        QCOMPARE(cliente->Especializacoes().size(), 1);
        TEspecializacao* esp = cliente->Especializacoes()[0];
        // The references are compared as pointers in both directions: from the specialization to
        // its base entity, and from the derived entity back to the specialization. Equal names
        // would not prove that both sides point at the same objects.
        QCOMPARE(esp->EntidadeBase(), cliente);
        QCOMPARE(dynamic_cast<TEntidade*>(PorNome(*lido, "Cliente_A"))->Origem(), esp);
        auto* item = dynamic_cast<TEntidadeAssoss*>(PorNome(*lido, "Item"));
        QVERIFY(item->Relacao());
        QCOMPARE(item->RelacaoNome(), QStringLiteral("Relacao1"));
        QCOMPARE(item->Relacao()->Ligacoes().size(), 1);
        auto* faz = dynamic_cast<TRelacao*>(PorNome(*lido, "faz"));
        QCOMPARE(faz->SetaDirecao(), 6);
        QCOMPARE(faz->Ligacoes()[0]->Cardinalidade(), TCodigoDeCardinalidade::UmUm);
        QCOMPARE(faz->Ligacoes()[1]->Cardinalidade(), TCodigoDeCardinalidade::ZeroN);
        QCOMPARE(lido->Observacao(), m.Observacao());
        // The identifier counter has to come back too; if it were lower, an object added after
        // opening could get the OID of an existing one.
        QCOMPARE(lido->IDs(), m.IDs());
    }

    void aLogicalModelComesBackWhole() {
        QTemporaryDir pasta;
        TModelo m;
        qxtest::MonteLogico(m);
        QVERIFY(m.Salvar(pasta.filePath("l.qxm")));
        Ambiente amb;
        TModelo* lido = amb.Visual.gera(pasta.filePath("l.qxm"), false);
        QVERIFY(lido);
        QCOMPARE(lido->TipoDeModelo(), TTipoDeModelo::Logico);
        QCOMPARE(lido->Nome(), QStringLiteral("l"));
        QCOMPARE(lido->Xsl(), QString());
        auto* fk = dynamic_cast<TCampo*>(PorNome(*lido, "cliente_id"));
        auto* cliente = dynamic_cast<TTabela*>(PorNome(*lido, "Cliente"));
        QVERIFY(fk && cliente);
        QCOMPARE(fk->Dono()->Nome(), QStringLiteral("Pedido"));
        // A foreign key is stored by reference, so both its table and its field must resolve to
        // the very objects of the opened model, not to copies with the same names.
        QCOMPARE(fk->TabelaDeOrigem(), cliente);
        QCOMPARE(fk->CampoDeOrigem(), cliente->Campos()[0]);
        QCOMPARE(fk->ddlOnDelete(), 4);
        QCOMPARE(cliente->Campos().size(), 3);
        // A separator is a row of the table like the others and counts among the three fields;
        // losing it would shift the position of whatever follows it.
        QVERIFY(cliente->Campos()[2]->ApenasSeparador());
        QCOMPARE(cliente->Campos()[1]->Precisao(), QStringLiteral("50"));
        QCOMPARE(cliente->cOrdem(), 1);
        const QList<TLigaTabela*> ligas = DoTipo<TLigaTabela>(*lido);
        QCOMPARE(ligas.size(), 1);
        QCOMPARE(ligas[0]->Ligacoes().size(), 2);
        QCOMPARE(ligas[0]->Ligacoes()[0]->Cardinalidade(), TCodigoDeCardinalidade::UmUm);
        QCOMPARE(ligas[0]->Ligacoes()[1]->Cardinalidade(), TCodigoDeCardinalidade::UmN);
        QCOMPARE(lido->Template()->Count(), 3);
        QCOMPARE(lido->Template()->getItem(2)->Grupo(), qx::GRUPO_COMPLEMENTO_CAMPOS);
    }

    void theStackingOrderComesBack() {
        // Reading puts inner relationships to the back one by one; the order written is the order read.
        TModelo m;
        auto* a = new TEntidadeAssoss(&m);
        a->SetBounds(10, 10, 127, 66);
        auto* b = new TEntidadeAssoss(&m);
        b->SetBounds(300, 10, 127, 66);
        a->BringToFront();
        // This entity is expected to have OID 5: the two associative entities before it take two
        // identifiers each, one for themselves and one for their inner relationship.
        Entidade(m, "E", 10, 300)->SendToBack();
        m.ProcesseAvisos();
        const QByteArray fluxo = qx::GraveFluxo(m);
        TModelo lido;
        QVERIFY(qx::LeiaFluxo(lido, fluxo));
        // Writing the copy again tests the order a second time, since the records follow the
        // stacking order and would come out in another sequence if reading had disturbed it.
        QCOMPARE(qx::GraveFluxo(lido), fluxo);
        QList<int> pilha;
        for (TControle* c : lido.Pilha()) {
            if (auto* base = dynamic_cast<TBase*>(c)) pilha << base->OID();
        }
        // The list runs from back to front: the entity sent to the back, the two inner
        // relationships, then b, and a, which was brought to the front. The identifiers come from
        // the first model and are valid for the copy because reading keeps them.
        QCOMPARE(pilha, QList<int>({5, b->Relacao()->OID(), a->Relacao()->OID(), b->OID(), a->OID()}));
    }

    void textsWithADefaultSurviveEmptied() {
        // Emptied texts whose default is not empty stay empty after reopening and after undo.
        TModelo m;
        TEntidade* e = Entidade(m, "E", 10, 10);
        TAtributo* a = e->NovoAtributo("a");
        TModelo logico;
        logico.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        auto* t = new TTabela(&logico);
        auto* campo = new TCampo(&logico);
        campo->SetNome("c");
        t->AddCampo(campo);
        // The texts are emptied only after the objects exist with their defaults. An empty text is
        // normally left out of the stream, and leaving it out here would let the default of the
        // newly created object return on reading.
        a->SetTipoDoValor(QString());
        a->SetComplemento(QString());
        campo->SetTipo(QString());
        TModelo lido;
        QVERIFY(qx::LeiaFluxo(lido, qx::GraveFluxo(m)));
        QCOMPARE(dynamic_cast<TAtributo*>(lido.FindByID(a->OID()))->TipoDoValor(), QString());
        QCOMPARE(dynamic_cast<TAtributo*>(lido.FindByID(a->OID()))->Complemento(), QString());
        TModelo logicoLido;
        QVERIFY(qx::LeiaFluxo(logicoLido, qx::GraveFluxo(logico)));
        QCOMPARE(dynamic_cast<TCampo*>(logicoLido.FindByID(campo->OID()))->Tipo(), QString());
    }

    // ------------------------------------------------------------------------------ files and workspace

    void openingAFileThroughTheWorkspace() {
        QTemporaryDir pasta;
        const QString arq = pasta.filePath("Vendas.qxm");
        {
            // The inner block destroys the source model before the file is opened, so what is
            // found afterwards can only have come from the file.
            TModelo origem;
            qxtest::MonteConceitual(origem);
            QVERIFY(origem.Salvar(arq));
        }
        Ambiente amb;
        TModelo* m = amb.Visual.gera(arq, false);
        QVERIFY(m);
        QCOMPARE(m->Nome(), QStringLiteral("Vendas"));
        QCOMPARE(m->Arquivo(), arq);
        // The version is the text of the file header, not a property of the model record.
        QCOMPARE(m->Versao(), QStringLiteral("2.0.0"));
        QVERIFY(!m->Novo());
        QVERIFY(!m->Mudou());
        QVERIFY(!m->staLoading());
        const QStringList log = amb.Log();
        QVERIFY(log.contains(QStringLiteral("Abrindo arquivo \"%1\"...").arg(arq)));
        QCOMPARE(log.last(), QStringLiteral("Fim do processo de abertura do arquivo \"%1\"").arg(arq));
        // Nothing to undo yet; the first change after opening can be undone, back to the file as read.
        QVERIFY(!amb.Visual.Memoria()->PodeDesfazer());
        QCOMPARE(amb.Visual.Memoria()->StrQtdDesfazer(), QStringLiteral("0"));
        // The state as opened is kept as bytes, so the comparison after the undo covers the whole
        // model and not only the added entity.
        const QByteArray lido = qx::GraveFluxo(*m);
        Entidade(*m, "Nova", 1200, 600);
        // Creating the entity is enough to register a step. The undo refills the same TModelo, so
        // m stays valid and can be written directly afterwards.
        QVERIFY(amb.Visual.Memoria()->Desfazer());
        QCOMPARE(qx::GraveFluxo(*m), lido);
    }

    void openingIntoTheBlankModelKeepsUndo() {
        QTemporaryDir pasta;
        const QString arq = pasta.filePath("l.qxm");
        {
            TModelo origem;
            qxtest::MonteLogico(origem);
            QVERIFY(origem.Salvar(arq));
        }
        Ambiente amb;
        TModelo* m = amb.Visual.gera();
        // Given to the blank model so that the load has something to clear: a binary file carries
        // no stylesheet line, and the old one must not stay attached to the new content.
        m->SetXsl(QStringLiteral("<?xml-stylesheet href=\"x.xsl\"?>"));
        QVERIFY(amb.Visual.LoadFromFile(arq, m->Nome(), m));
        QCOMPARE(m->TipoDeModelo(), TTipoDeModelo::Logico);
        QCOMPARE(m->Nome(), QStringLiteral("l"));
        QCOMPARE(m->Xsl(), QString());
        QVERIFY(!m->Mudou());
        QVERIFY(!amb.Visual.Memoria()->PodeDesfazer()); // nothing to undo before a change
        const QByteArray lido = qx::GraveFluxo(*m);
        // Deleting the table directly removes it from the model through its destructor. The undo
        // must bring back the table and also whatever referred to it, which the byte comparison
        // below confirms.
        delete PorNome(*m, "Cliente");
        QVERIFY(amb.Visual.Memoria()->Desfazer());
        QCOMPARE(qx::GraveFluxo(*m), lido);
    }

    void aFailedOpenLeavesNothingBehind_data() {
        QTest::addColumn<QByteArray>("arquivo");
        TModelo m;
        qxtest::MonteConceitual(m);
        const QByteArray valido = qx::GraveArquivoBinario(m);
        QByteArray versaoLonga = valido;
        // The first byte is the length of the version text, so 6 claims one character more than
        // "2.0.0" has.
        versaoLonga[0] = 6;
        QByteArray assinatura = valido;
        // Index 9 is the last byte of the signature: the header fills 0 to 5 and "TPF0" fills 6 to
        // 9.
        assinatura[9] = '1';
        // Read whole and checked, but a link that names an object the file lacks.
        QByteArray referencia = valido;
        const QByteArray comando = "0|1|27|1|";
        // Without this guard, a change in the sample model could make the replacement below do
        // nothing, and the row would then test an intact file. The new text has the same length as
        // the old one, so the length stored before the string stays correct and only the reference
        // is wrong.
        QVERIFY(referencia.contains(comando));
        referencia.replace(comando, "0|1|99|1|");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << qx::CabecalhoBinario();
        QTest::newRow("version too long") << versaoLonga;
        QTest::newRow("bad signature") << assinatura;
        // The last byte closes the list of children of the root, so every object is complete and
        // only the end of the tree is missing.
        QTest::newRow("cut short") << valido.left(valido.size() - 1);
        // The test stores this under a .qxm name and expects the message for binary files, so the
        // content does not switch the reader to XML.
        QTest::newRow("XML text") << QByteArray("<?xml version=\"1.0\"?><MER/>");
        QTest::newRow("dangling link") << referencia;
        // The attribute is the only object in the file, so no object 77 can exist to own it.
        QTest::newRow("unknown owner")
            << qx::CabecalhoBinario() + FluxoComObjeto("TAtributo", {{"_Dono", 77}});
    }
    void aFailedOpenLeavesNothingBehind() {
        QFETCH(QByteArray, arquivo);
        QTemporaryDir pasta;
        const QString arq = pasta.filePath("ruim.qxm");
        QVERIFY(Grave(arq, arquivo));
        {
            // A new model for the file: none stays open, and the log has no end line.
            Ambiente amb;
            // When no target model is passed, the workspace creates one for the file. A failure
            // must take it out again, which the check on Modelos() confirms.
            QCOMPARE(amb.Visual.gera(arq, false), nullptr);
            QVERIFY(amb.Visual.Modelos().empty());
            // value() returns an empty string for index -1, so if no error was reported the check
            // fails with a message instead of reading outside the list. A cause that is not empty
            // means the message has the expected form for this file.
            QVERIFY2(!qxtest::CausaDaAbertura(amb.Erros.value(amb.Erros.size() - 1), Binario, arq).isEmpty(),
                     qPrintable(amb.Erros.value(amb.Erros.size() - 1)));
            QVERIFY(!amb.Log().contains(
                QStringLiteral("Fim do processo de abertura do arquivo \"%1\"").arg(arq)));
        }
        // Into the blank model: blank again, named as before.
        Ambiente amb;
        TModelo* m = amb.Visual.gera();
        // The name passed in is the one the model must keep after the failure. Objects, links,
        // template, author and type are checked one by one, because a load that stops halfway may
        // already have filled some of them.
        QVERIFY(!amb.Visual.LoadFromFile(arq, QStringLiteral("CONCEITUAL_1"), m));
        QVERIFY(!qxtest::CausaDaAbertura(amb.Erros.last(), Binario, arq).isEmpty());
        QVERIFY(m->Objetos().isEmpty());
        QVERIFY(m->Ligacoes().empty());
        QCOMPARE(m->Template()->Count(), 0);
        QCOMPARE(m->Autor(), QString());
        QCOMPARE(m->TipoDeModelo(), TTipoDeModelo::Conceitual);
        QCOMPARE(m->Nome(), QStringLiteral("CONCEITUAL_1"));
        QVERIFY(m->Novo());
        QVERIFY(m->Arquivo().isEmpty());
        QVERIFY(!m->Mudou());
        QVERIFY(!m->staLoading());
    }

    void aFailedXmlOpenLeavesNothingBehindEither_data() {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("relationships before entities") << "broken/relacoes_antes_de_entidades.xml";
        QTest::newRow("missing section") << "broken/secao_faltando.xml";
        QTest::newRow("hidden attribute without name") << "broken/atributo_oculto_sem_nome.xml";
    }
    // The same promise for XML: whatever sections were read before the broken one must be taken
    // back, and the model keeps the name the caller gave and shows no pending change.
    void aFailedXmlOpenLeavesNothingBehindEither() {
        QFETCH(QString, fixture);
        Ambiente amb;
        TModelo* m = amb.Visual.gera();
        QVERIFY(!amb.Visual.LoadFromFile(qxtest::Dado(fixture), QStringLiteral("X"), m));
        QVERIFY(m->Objetos().isEmpty());
        QCOMPARE(m->Template()->Count(), 0);
        QCOMPARE(m->Autor(), QString());
        QCOMPARE(m->Nome(), QStringLiteral("X"));
        QVERIFY(!m->Mudou());
    }

    void aFailedSaveReportsWithoutSuccess_data() {
        QTest::addColumn<QString>("relativo");
        QTest::addColumn<QString>("causa");
        // The folder is not created on saving. The cause in this row is the text of the system
        // error, while the folder row below expects a message of the program itself.
        QTest::newRow("missing folder") << "nao/existe/m.qxm"
                                        << "No such file or directory";
        QTest::newRow("a folder") << "pasta.qxm"
                                  << "o caminho é uma pasta";
    }
    void aFailedSaveReportsWithoutSuccess() {
        QFETCH(QString, relativo);
        QFETCH(QString, causa);
        QTemporaryDir pasta;
        // Makes a folder with the name of a model file, so that in the second row the target
        // exists but cannot be written as a file.
        QVERIFY(QDir(pasta.path()).mkdir("pasta.qxm"));
        const QString arq = pasta.filePath(relativo);
        TWriterMsg writer;
        qxtest::ModeloGravador m;
        m.SetWriter(&writer);
        m.SetNome(QStringLiteral("CONCEITUAL_1"));
        // The model needs a change before the save; otherwise the later check that it still counts
        // as changed would prove nothing.
        Entidade(m, "A", 10, 10);
        QVERIFY(m.Mudou());
        QVERIFY(!m.Salvar(arq));
        // Exactly one report is expected, with its lines separated by \r. Both texts are passed to
        // a single arg() call, which fills the two uses of %1 and the %2 in one pass, so a percent
        // sign in the path is not taken for a placeholder.
        QCOMPARE(m.Erros, QStringList({QStringLiteral(
                                           "Erro ao salvar o arquivo. Processo finalizado!\rArquivo:\"%1\"\r"
                                           "Não foi possível gravar o arquivo \"%1\": %2")
                                           .arg(arq, causa)}));
        for (const auto& linha : writer.Linhas())
            QVERIFY(!linha.Texto.startsWith(QLatin1String("Esquema salvo em")));
        QVERIFY(m.Mudou());
        QVERIFY(m.Novo());
        QCOMPARE(m.Nome(), QStringLiteral("CONCEITUAL_1"));
        // Uses isFile() and not exists(), because in the folder row the path does exist, as a
        // folder.
        QVERIFY(!QFileInfo(arq).isFile());
    }

    void fixturesReadAndWriteByteForByte_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("tipo");
        QTest::newRow("conceptual") << "binario/conceitual.qxm" << 0;
        QTest::newRow("logical") << "binario/logico.qxm" << 1;
    }
    void fixturesReadAndWriteByteForByte() {
        QFETCH(QString, fixture);
        QFETCH(int, tipo);
        const QByteArray bytes = qxtest::LeiaBytes(qxtest::Dado(fixture));
        QVERIFY(bytes.startsWith(QByteArray::fromHex("05322e302e3054504630")));
        TModelo construido;
        if (tipo == 0)
            qxtest::MonteConceitual(construido);
        else
            qxtest::MonteLogico(construido);
        // Ties the format to stored files: the sample model built in code must give exactly these
        // bytes. A change to the writer, to a default or to the sample model fails here, even if
        // reading and writing still agree with each other.
        QCOMPARE(qx::GraveArquivoBinario(construido), bytes);
        Ambiente amb;
        // The other direction: the stored file is opened and saved under a new name, and must come
        // out the same without any error report.
        TModelo* m = amb.Visual.gera(qxtest::Dado(fixture), false);
        QVERIFY(m);
        QTemporaryDir pasta;
        QVERIFY(m->Salvar(pasta.filePath("de_novo.qxm")));
        QCOMPARE(qxtest::LeiaBytes(pasta.filePath("de_novo.qxm")), bytes);
        QVERIFY(amb.Erros.isEmpty());
    }

    // ------------------------------------------------------------------------------------ damaged data

    void everyPrefixOfAFileIsRefused() {
        TModelo origem;
        qxtest::MonteLogico(origem);
        const QByteArray arquivo = qx::GraveArquivoBinario(origem);
        // Stops before the full size, which is the one length that must be accepted and is tried
        // after the loop. As each shorter length is refused, a file that lost its end at any point
        // cannot pass for a complete one.
        for (qsizetype n = 0; n < arquivo.size(); ++n) {
            TModelo m;
            QString erro;
            QVERIFY2(!qx::LeiaArquivoBinario(m, arquivo.left(n), nullptr, &erro),
                     qPrintable(QString::number(n)));
            QVERIFY(!erro.isEmpty());
            QVERIFY(m.Objetos().isEmpty());
        }
        TModelo m;
        QVERIFY(qx::LeiaArquivoBinario(m, arquivo));
        // Through the workspace, a few of them, with the user's message.
        QTemporaryDir pasta;
        // The lengths pick different places: an empty file, a header one byte short of its 6, a
        // cut right after the length byte of the root class name (6 + 4 + 1 = 11), one further
        // inside, and a file that lacks only its last byte.
        for (qsizetype n :
             {qsizetype(0), qsizetype(5), qsizetype(11), arquivo.size() / 3, arquivo.size() - 1}) {
            const QString arq = pasta.filePath(QStringLiteral("p%1.qxm").arg(n));
            QVERIFY(Grave(arq, arquivo.left(n)));
            // A new workspace for each length, so that the count of one error belongs to this file
            // alone.
            Ambiente amb;
            QCOMPARE(amb.Visual.gera(arq, false), nullptr);
            QCOMPARE(amb.Erros.size(), 1);
            QVERIFY(!qxtest::CausaDaAbertura(amb.Erros[0], Binario, arq).isEmpty());
        }
    }

    void malformedContentStopsTheReading_data() {
        QTest::addColumn<QByteArray>("fluxo");
        // Builds a sound stream with a model and one object of the given class, and lets the
        // callback write the properties of that object. What is wrong in a row is then only the
        // class or the property under test.
        const auto fluxo = [](const std::function<void(TEscritorFluxo&)>& propriedades, const char* classe) {
            TEscritorFluxo w;
            w.EscrevaAssinatura();
            w.InicieComponente(QStringLiteral("TModelo"));
            w.EscrevaFimDeLista();
            w.InicieComponente(QLatin1String(classe));
            propriedades(w);
            w.EscrevaFimDeLista();
            w.EscrevaFimDeLista();
            w.EscrevaFimDeLista();
            return w.Dados();
        };
        const auto nada = [](TEscritorFluxo&) {};
        QTest::newRow("unknown class") << fluxo(nada, "TForm");
        // TBase is a class of the program, but a stream may not name it as the class of an object.
        QTest::newRow("base class") << fluxo(nada, "TBase");
        QTest::newRow("unknown property")
            << fluxo([](TEscritorFluxo& w) { w.Propriedade(QStringLiteral("Xyz"), 1); }, "TEntidade");
        // The property exists, but for tables; an entity must not accept it.
        QTest::newRow("property of another class")
            << fluxo([](TEscritorFluxo& w) { w.Propriedade(QStringLiteral("cOrdem"), 1); }, "TEntidade");
        QTest::newRow("name as integer")
            << fluxo([](TEscritorFluxo& w) { w.Propriedade(QStringLiteral("Nome"), 1); }, "TEntidade");
        QTest::newRow("identifier as text")
            << fluxo([](TEscritorFluxo& w) { w.PropriedadeTexto(QStringLiteral("OID"), "1"); }, "TEntidade");
        // A flag has value types of its own, so the integer 0 is not accepted in place of false.
        QTest::newRow("flag as integer")
            << fluxo([](TEscritorFluxo& w) { w.Propriedade(QStringLiteral("Visible"), 0); }, "TTexto");
        QTest::newRow("unknown colour") << fluxo(
            [](TEscritorFluxo& w) {
                w.EscrevaNomeDePropriedade(QStringLiteral("Cor"));
                w.EscrevaIdent(QStringLiteral("clBanana"));
            },
            "TTexto");
        QTest::newRow("unknown style") << fluxo(
            [](TEscritorFluxo& w) {
                w.EscrevaNomeDePropriedade(QStringLiteral("FontStyles"));
                w.EscrevaConjunto({QStringLiteral("fsBlink")});
            },
            "TTexto");
        // The cast comes before the shift because 1 << 40 would overflow a 32-bit int. The result
        // needs more than 32 bits and must be refused, not cut down to 0.
        QTest::newRow("integer beyond 32 bits") << fluxo(
            [](TEscritorFluxo& w) { w.Propriedade(QStringLiteral("OID"), qint64(1) << 40); }, "TTexto");
        // 2000000000 still fits in 32 bits, whose limit is 2147483647, so this row tests the limit
        // on coordinates and not the one on integers.
        QTest::newRow("coordinate out of range")
            << fluxo([](TEscritorFluxo& w) { w.Propriedade(QStringLiteral("Left"), 2000000000); }, "TTexto");
        QTest::newRow("negative width")
            << fluxo([](TEscritorFluxo& w) { w.Propriedade(QStringLiteral("Width"), -5); }, "TTexto");
        QTest::newRow("huge font") << fluxo(
            [](TEscritorFluxo& w) { w.Propriedade(QStringLiteral("Font.Height"), -100000); }, "TTexto");
        TEscritorFluxo raiz;
        raiz.EscrevaAssinatura();
        raiz.InicieComponente(QStringLiteral("TEntidade"));
        raiz.EscrevaFimDeLista();
        raiz.EscrevaFimDeLista();
        QTest::newRow("root not a model") << raiz.Dados();
        TEscritorFluxo tipo;
        tipo.EscrevaAssinatura();
        tipo.InicieComponente(QStringLiteral("TModelo"));
        tipo.Propriedade(QStringLiteral("TipoDeModelo"), 9);
        tipo.EscrevaFimDeLista();
        tipo.EscrevaFimDeLista();
        QTest::newRow("unknown model type") << tipo.Dados();
        // Writes the template property by hand, with the announced count and the number of texts
        // chosen separately so that they can disagree. EscrevaNull closes the list of the
        // template; the two marks after it close the properties of the root and its children.
        const auto modelo = [](qint64 contagem, int textos) {
            TEscritorFluxo w;
            w.EscrevaAssinatura();
            w.InicieComponente(QStringLiteral("TModelo"));
            w.EscrevaNomeDePropriedade(QStringLiteral("Template"));
            w.EscrevaInteiro(contagem);
            w.InicieLista();
            for (int i = 0; i < textos; ++i)
                w.EscrevaTexto(QStringLiteral("x"));
            w.EscrevaNull();
            w.EscrevaFimDeLista();
            w.EscrevaFimDeLista();
            return w.Dados();
        };
        // The count is far larger than the texts that follow, so it cannot be taken at its word,
        // neither for reserving memory nor as a limit for a loop.
        QTest::newRow("template count too big") << modelo(0x7FFFFFFF, 13);
        QTest::newRow("template count negative") << modelo(-1, 10);
        QTest::newRow("template settings missing") << modelo(1, 3);
        QTest::newRow("template flag as text") << modelo(0, 10);
        const QByteArray semFilhos = fluxo(nada, "TTexto");
        QByteArray comFilho = semFilhos;
        // The text's (empty) list of children becomes a child record.
        comFilho.insert(comFilho.size() - 2, QByteArray("\x06TTexto\x00\x00\x00", 9));
        QTest::newRow("object with children") << comFilho;
        QByteArray enorme = semFilhos;
        // Drops the three closing marks so that the bytes added next fall inside the property list
        // of the text.
        enorme.chop(3);
        // The length is stored with its lowest byte first, so ff ff ff 7f announces 0x7FFFFFFF
        // characters, about 4 GB at two bytes each, and no data follows. The size passed to
        // QByteArray counts the ten bytes of the literal.
        enorme += QByteArray("\x04Nome\x12\xff\xff\xff\x7f", 10);
        QTest::newRow("huge wide string") << enorme;
        QByteArray enormeUtf8 = semFilhos;
        enormeUtf8.chop(3);
        // All bits of the length are set, which would be -1 if it were read as a signed number.
        // The literal is split before "ab" because both letters are hexadecimal digits and would
        // otherwise be absorbed into the last \xff.
        enormeUtf8 += QByteArray("\x04Nome\x14\xff\xff\xff\xff"
                                 "ab",
                                 12);
        QTest::newRow("huge UTF-8 string") << enormeUtf8;
    }
    void malformedContentStopsTheReading() {
        QFETCH(QByteArray, fluxo);
        TModelo m;
        // Author and object are there to be lost: they show below that a refused stream did not
        // clear or alter the model.
        m.SetAutor(QStringLiteral("Ana"));
        Entidade(m, "A", 10, 10);
        QString erro;
        QVERIFY(!qx::LeiaFluxo(m, fluxo, 0, &erro));
        QVERIFY(!erro.isEmpty());
        // Checked whole before anything changed.
        QCOMPARE(m.Objetos().size(), 1);
        QCOMPARE(m.Autor(), QStringLiteral("Ana"));
        // As a file: refused with the user's message, nothing left.
        QTemporaryDir pasta;
        // The same stream becomes a file once the header is put before it. Through the workspace
        // the result differs: no model stays open and there is exactly one error.
        QVERIFY(Grave(pasta.filePath("x.qxm"), qx::CabecalhoBinario() + fluxo));
        Ambiente amb;
        QCOMPARE(amb.Visual.gera(pasta.filePath("x.qxm"), false), nullptr);
        QCOMPARE(amb.Erros.size(), 1);
        QVERIFY(!qxtest::CausaDaAbertura(amb.Erros[0], Binario, pasta.filePath("x.qxm")).isEmpty());
    }

    void aMalformedByteIsReportedBeforeAnyRecordThatDoesNotFit_data() {
        // Two objects that do not fit the model, then the stream as written or cut short.
        TEscritorFluxo w;
        w.EscrevaAssinatura();
        w.InicieComponente(QStringLiteral("TModelo"));
        w.EscrevaFimDeLista();
        w.InicieComponente(QStringLiteral("TEntidade"));
        w.Propriedade(QStringLiteral("Nada"), 1);
        w.EscrevaFimDeLista();
        w.EscrevaFimDeLista();
        w.InicieComponente(QStringLiteral("TJanela"));
        w.EscrevaFimDeLista();
        w.EscrevaFimDeLista();
        w.EscrevaFimDeLista();
        const QByteArray inteiro = w.Dados();
        QTest::addColumn<QByteArray>("fluxo");
        QTest::addColumn<QString>("motivo");
        // Both objects are unacceptable, one for its property and one for its class. The first in
        // stream order is reported, with the names of its class and property.
        QTest::newRow("whole") << inteiro << "a classe TEntidade não possui a propriedade Nada";
        // The last three bytes close the properties and children of the second object and the
        // children of the root. Once they are gone, the reading error takes the place of the
        // complaint about Nada, and the reported byte is the length of the cut data.
        QTest::newRow("cut in the last record")
            << inteiro.left(inteiro.size() - 3)
            << QString("fim inesperado dos dados (byte %1)").arg(inteiro.size() - 3);
        QTest::newRow("without the end of the list")
            << inteiro.left(inteiro.size() - 1)
            << QString("fim inesperado dos dados (byte %1)").arg(inteiro.size() - 1);
    }
    void aMalformedByteIsReportedBeforeAnyRecordThatDoesNotFit() {
        QFETCH(QByteArray, fluxo);
        QFETCH(QString, motivo);
        TModelo m;
        qxtest::MonteLogico(m);
        const QByteArray antes = qx::GraveFluxo(m);
        QString erro;
        QVERIFY(!qx::LeiaFluxo(m, fluxo, 0, &erro));
        QCOMPARE(erro, motivo);
        // Uses a full logical model and compares all its bytes, so even a small change made before
        // the refusal would show.
        QCOMPARE(qx::GraveFluxo(m), antes);
    }

    // Some names are accepted exactly as they stand, others only as a prefix with a dot and at
    // least one character after it. So "Margins.Left" passes, while "Margins" and "Margins." do
    // not. A stem may be known in both ways, and the set of names depends on the class. Case
    // matters.
    void propertyNamesMatchWholeOrByTheirDottedPrefix_data() {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("aceito");
        QTest::newRow("plain") << "TEntidade"
                               << "Left" << true;
        QTest::newRow("dotted under a prefix") << "TEntidade"
                                               << "Margins.Left" << true;
        QTest::newRow("any member of a prefix") << "TEntidade"
                                                << "Constraints.MaxWidth" << true;
        QTest::newRow("the prefix alone") << "TEntidade"
                                          << "Margins." << false;
        QTest::newRow("the prefix without its dot") << "TEntidade"
                                                    << "Margins" << false;
        QTest::newRow("whole font") << "TEntidade"
                                    << "Font" << false;
        QTest::newRow("font member") << "TEntidade"
                                     << "Font.Height" << true;
        QTest::newRow("other case") << "TEntidade"
                                    << "left" << false;
        QTest::newRow("longer than a name") << "TEntidade"
                                            << "Lefts" << false;
        QTest::newRow("empty after the dot of a plain name") << "TEntidade"
                                                             << "Left." << false;
        QTest::newRow("plain and prefix of one stem") << "TEntidade"
                                                      << "AOcultos.Count" << true;
        QTest::newRow("a text's own property") << "TTexto"
                                               << "TextAlin" << true;
        QTest::newRow("field without an entity's property") << "TCampo"
                                                            << "AutoRelacionado" << false;
    }
    void propertyNamesMatchWholeOrByTheirDottedPrefix() {
        QFETCH(QString, classe);
        QFETCH(QString, nome);
        QFETCH(bool, aceito);
        TModelo m;
        QString erro;
        // The value is the integer 1 in every row, so the accepted rows have to be names for which
        // that value is valid; a refusal then comes from the name alone.
        QCOMPARE(qx::LeiaFluxo(m, FluxoComObjeto(classe, {{nome, 1}}), 0, &erro), aceito);
        // The message must contain the name, or the user could not tell which property was
        // refused.
        if (!aceito) QVERIFY2(erro.contains(nome), qPrintable(erro));
    }

    void controlPropertiesAreAcceptedAndSkipped() {
        // What other writers put in: control properties with no meaning here, the hidden-attribute set
        // itself.
        TEscritorFluxo w;
        w.EscrevaAssinatura();
        // The root and the object carry component names here, unlike the streams written by
        // qx::GraveFluxo, whose root name is empty. The reader has to step over them.
        w.InicieComponente(QStringLiteral("TModelo"), QStringLiteral("Modelo1"));
        w.Propriedade(QStringLiteral("TabOrder"), 0);
        w.PropriedadeBool(QStringLiteral("DoubleBuffered"), true);
        w.EscrevaFimDeLista();
        w.InicieComponente(QStringLiteral("TEntidade"), QStringLiteral("Entidade1"));
        w.Propriedade(QStringLiteral("Tag"), 3);
        // Stands between properties that are skipped, so it also proves that each of them was
        // consumed to its exact end; one byte too many or too few would spoil what follows.
        w.Propriedade(QStringLiteral("Left"), 40);
        w.Propriedade(QStringLiteral("Margins.Left"), 3);
        w.EscrevaNomeDePropriedade(QStringLiteral("Anchors"));
        w.EscrevaConjunto({QStringLiteral("akLeft"), QStringLiteral("akTop")});
        w.EscrevaNomeDePropriedade(QStringLiteral("DragCursor"));
        w.EscrevaCursor(-12);
        w.PropriedadeBool(QStringLiteral("ParentFont"), false);
        w.EscrevaNomeDePropriedade(QStringLiteral("Font.Charset"));
        w.EscrevaIdent(QStringLiteral("ANSI_CHARSET"));
        w.Propriedade(QStringLiteral("Font.Height"), -16);
        w.PropriedadeTexto(QStringLiteral("Font.Name"), qx::FamiliaPadrao());
        // Here the name stands alone with the identifier nil for a value, while the same stem with
        // a dot introduces the members of the set.
        w.EscrevaNomeDePropriedade(QStringLiteral("AOcultos"));
        w.EscrevaIdent(QStringLiteral("nil"));
        w.PropriedadeBool(QStringLiteral("AutoRelacionado"), false);
        w.Propriedade(QStringLiteral("OID"), 7);
        w.PropriedadeTexto(QStringLiteral("Nome"), QStringLiteral("Cliente"));
        w.EscrevaFimDeLista();
        w.EscrevaFimDeLista();
        w.EscrevaFimDeLista();
        TModelo m;
        QVERIFY(qx::LeiaFluxo(m, w.Dados()));
        auto* e = dynamic_cast<TEntidade*>(m.FindByID(7));
        QVERIFY(e);
        QCOMPARE(e->Nome(), QStringLiteral("Cliente"));
        QCOMPARE(e->Left(), 40);
        // A negative font height is a size in pixels, so -16 gives 16.
        QCOMPARE(e->Font().pixelSize(), 16);
        // The counter follows the identifiers found in the stream: after reading an object with
        // OID 7 it is 7, and later objects are numbered above it.
        QCOMPARE(m.IDs(), 7);
    }

    void mutatedFilesAreRefusedOrReadWhole() {
        TModelo origem;
        qxtest::MonteConceitual(origem);
        const QByteArray arquivo = qx::GraveArquivoBinario(origem);
        // The fixed seed gives the same damage on each run, so a failure can be repeated.
        QRandomGenerator rnd(7);
        int lidos = 0;
        for (int i = 0; i < 400; ++i) {
            QByteArray mutante = arquivo;
            // One to four changes per file, as bounded(4) gives 0 to 3. Each one overwrites a
            // byte, removes up to eight or inserts up to four.
            const int n = 1 + int(rnd.bounded(4));
            for (int k = 0; k < n; ++k) {
                // The size is read again for each change because removals and insertions alter it.
                // remove() stops at the end of the array, so a position near the end is allowed.
                const qsizetype pos = qsizetype(rnd.bounded(int(mutante.size())));
                switch (rnd.bounded(4)) {
                case 0:
                    mutante[pos] = char(rnd.bounded(256));
                    break;
                case 1:
                    mutante[pos] = char(0xFF);
                    break;
                case 2:
                    mutante.remove(pos, 1 + qsizetype(rnd.bounded(8)));
                    break;
                default:
                    mutante.insert(pos, QByteArray(1 + int(rnd.bounded(4)), char(rnd.bounded(256))));
                    break;
                }
            }
            qxtest::ModeloGravador m;
            // A refused file must leave neither objects nor links, wherever the damage lies. A
            // file can also be accepted, for example when only a letter inside a text has changed.
            if (!qx::LeiaArquivoBinario(m, mutante)) {
                QVERIFY(m.Objetos().isEmpty());
                QVERIFY(m.Ligacoes().empty());
                continue;
            }
            ++lidos;
            // Processing the notices makes the accepted model update itself before it is written,
            // so values that are readable but odd are put to use and not merely stored.
            m.ProcesseAvisos();
            // Whatever was accepted can be written and read again.
            TModelo copia;
            QVERIFY(qx::LeiaFluxo(copia, qx::GraveFluxo(m)));
        }
        // Both bounds are needed: with no file accepted or none refused, one branch of the loop
        // would never have been tested.
        QVERIFY(lidos > 0);
        QVERIFY(lidos < 400);
    }
};

// The include of the .moc file that follows is needed because the class with Q_OBJECT is declared
// in a .cpp file; without it the meta-object code would be missing when linking.
QX_TEST_MAIN(TestBinario)
#include "test_binario.moc"
