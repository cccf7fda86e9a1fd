// The model's editing operations: copy, cut and paste through the clipboard, deleting the selection,
// promotions, hiding and showing attributes, and the undo snapshot each of them leaves.

#include "diagram/atributo.h"
#include "diagram/att.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uEdicao.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QSet>

namespace {

// Exercises the editing operations of TModelo on small models and checks what remains afterwards.
// Most tests build the Cliente and Pedido fixture, choose a selection, call an operation and then
// look at names, counts, the changed flag and the reports collected through onErro. The order of
// selection matters, because the object selected first is the primary one and cut treats it
// differently from the rest. Copy and paste go through an in-memory clipboard, which lets a test
// plant or damage its text. The tests of undo work on a model made by a TVisual, whose memory
// holds the snapshots.
struct TRelato {
    QString Texto;
    // Compared as a plain number beside the text. A copy with nothing to copy and a paste between
    // kinds of model expect 0; a partial copy, a cut of several objects, a failed deletion and a
    // refused hiding expect 1.
    int Tipo;
};

// Every report of a model goes to the test's list.
void Relate(TModelo& m, QList<TRelato>& relatos) {
    // The list is captured by reference, so a test can read it right after an operation and clear
    // it before the next one. The object that the report is about is ignored.
    m.onErro = [&relatos](TBase*, const QString& texto, int tipo) { relatos.append({texto, tipo}); };
}

// Collects the objects of one type in the model's order. dynamic_cast also accepts classes derived
// from T, so a count covers those too. The pointers still belong to the model.
template <typename T> QList<T*> DoTipo(const TModelo& m) {
    QList<T*> lista;
    for (TBase* b : m.Objetos()) {
        if (auto* x = dynamic_cast<T*>(b)) lista.append(x);
    }
    return lista;
}

// Returns null when nothing has the name, which the tests use to show that an object is gone.
// Attributes and sub-attributes are found this way too, not just entities and relationships.
TBase* PorNome(const TModelo& m, const QString& nome, int step = 0) {
    return m.FindByName(nome, step);
}

// Lists direct attributes in their order. The parts of a composite attribute hang from its
// Barra(), so they are read with NomesDosAtributos(a->Barra()).
QStringList NomesDosAtributos(const TBase* b) {
    QStringList nomes;
    for (const TBase* a : b->Atributos())
        nomes.append(a->Nome());
    return nomes;
}

// Every object's identifier, and whether no two objects share one.
bool IdentificadoresUnicos(const TModelo& m) {
    QSet<int> vistos;
    for (const TBase* b : m.Objetos()) {
        // Stops at the first identifier seen twice. A pasted object that kept the identifier of
        // its original would be caught here.
        if (vistos.contains(b->OID())) return false;
        vistos.insert(b->OID());
    }
    return true;
}

// A cheap picture of a model, used to show that a refused or undone operation left nothing behind.
// It holds counts alone, so the tests check names separately. The defaulted comparison goes member
// by member and is what QCOMPARE needs.
struct TContagem {
    int Objetos, Entidades, Relacoes, Ligacoes;
    bool operator==(const TContagem&) const = default;
};

TContagem Conte(TModelo& m) {
    // The counters are refreshed before they are read, which is why the model is not const here.
    // The size of the links needs the cast, as a narrowing conversion is not allowed inside
    // braces.
    m.AtualizaQtdItens();
    return {m.QtdObjetos(), m.QtdEntidade(), m.QtdRelacao(), static_cast<int>(m.Ligacoes().size())};
}

// "Cliente" with an identifier, a composite "endereço" (rua, número) and a hidden "obs", related to
// "Pedido" by "faz".
struct TClientePedido {
    // These pointers are borrowed from the model and hold just as long as the objects do. After a
    // deletion or an undo the tests look objects up by name instead.
    TEntidade* Cliente;
    TEntidade* Pedido;
    TRelacao* Faz;
    TAtributo* Endereco;
};

TClientePedido MonteClientePedido(TModelo& m) {
    TClientePedido x{};
    x.Cliente = qxtest::NovoObjeto<TEntidade>(m, QStringLiteral("Cliente"), 100, 100);
    x.Pedido = qxtest::NovoObjeto<TEntidade>(m, QStringLiteral("Pedido"), 600, 100);
    // "id" comes first and "endereço" second; the tests rely on this order when they take the
    // attribute at index 1.
    x.Cliente->NovoAtributo(QStringLiteral("id"))->SetIdentificador(true);
    x.Endereco = x.Cliente->NovoAtributo(QStringLiteral("endereço"));
    x.Endereco->Barra()->NovoAtributo(QStringLiteral("rua"));
    x.Endereco->Barra()->NovoAtributo(QStringLiteral("número"));
    // "obs" goes to the hidden set, so it is missing from Atributos() and counts just in
    // AOcultos().
    x.Cliente->AOcultos()->NovoAtributo(QStringLiteral("obs"), QStringLiteral("TEXT"), QPoint(-1, -1), false,
                                        {1, 0});
    x.Cliente->OrganizeAtributos();
    x.Faz = qxtest::NovoObjeto<TRelacao>(m, QStringLiteral("faz"), 350, 110);
    // Cliente is joined before Pedido, and the promotion tests expect the participants in that
    // order.
    x.Faz->Relacione(x.Cliente);
    x.Faz->Relacione(x.Pedido);
    // Pending notices are dealt with before the fixture is handed over, so the counts a test takes
    // as its starting point already include their effects.
    m.ProcesseAvisos();
    return x;
}

} // namespace

class TestEdicao : public QObject {
    Q_OBJECT

private slots:
    // The selection is given as a short code that the test turns into objects; "liga" also
    // switches it to a logical model. A row with an empty report uses -1 as its type, which is not
    // compared.
    void copyReportsWhatCannotBeCopied_data() {
        QTest::addColumn<QString>("selecao");
        QTest::addColumn<bool>("resultado");
        QTest::addColumn<QString>("relato");
        QTest::addColumn<int>("tipo");
        const QString dependentes =
            QStringLiteral("Objeto(s) dependente(s) não pode(m) ser copiado(s) para a memória!");
        const QString parcial = QStringLiteral(
            "Pelo menos um objeto selecionado não foi copiado para a memória.\rObjeto(s) dependente(s) "
            "não pode(m) ser copiado(s). Exemplo: Especialização!");
        QTest::newRow("attribute alone") << "id" << false << dependentes << 0;
        QTest::newRow("entity and specialization") << "Cliente+esp" << true << parcial << 1;
        QTest::newRow("table link alone") << "liga" << false << dependentes << 0;
        QTest::newRow("entity alone") << "Cliente" << true << QString() << -1;
    }
    // Covers three outcomes: nothing could be copied, a part was copied, and the whole selection
    // was copied. The first must leave the clipboard alone, the second succeeds with a warning and
    // the third is silent.
    void copyReportsWhatCannotBeCopied() {
        QFETCH(QString, selecao);
        QFETCH(bool, resultado);
        QFETCH(QString, relato);
        QFETCH(int, tipo);
        TModelo m;
        QList<TRelato> relatos;
        Relate(m, relatos);
        TAreaDeTransferenciaMemoria area;
        // A marker text, so that a refused copy can be shown to have left the previous contents in
        // place.
        area.DefinaTexto(QStringLiteral("antes"));
        if (selecao == QLatin1String("liga")) {
            // Tables and their links belong to a logical model, so the kind is set while the model
            // is still empty.
            m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
            auto* a = qxtest::NovoObjeto<TTabela>(m, QStringLiteral("A"), 10, 10);
            auto* b = qxtest::NovoObjeto<TTabela>(m, QStringLiteral("B"), 400, 10);
            auto* liga = new TLigaTabela(&m);
            liga->Relacione(a);
            liga->Relacione(b);
            m.SetSelecionado(liga);
        } else {
            TClientePedido x = MonteClientePedido(m);
            if (selecao == QLatin1String("id")) {
                m.SetSelecionado(PorNome(m, QStringLiteral("id")));
            } else {
                // Creating a specialization selects it.
                TEspecializacao* esp =
                    selecao.endsWith(QLatin1String("+esp")) ? x.Cliente->CriarEsp() : nullptr;
                // This makes the entity the primary selection again, and the specialization is
                // then added beside it.
                m.SetSelecionado(x.Cliente);
                if (esp) m.AlterneSelecao(esp);
            }
        }
        QList<TBase*> copiados;
        const bool feito = m.Copiar(area, &copiados);
        QCOMPARE(feito, resultado);
        // An empty expected report means no report at all; otherwise exactly one is allowed, so a
        // repeated message fails as well.
        QCOMPARE(relatos.size(), relato.isEmpty() ? 0 : 1);
        if (!relato.isEmpty()) {
            QCOMPARE(relatos[0].Texto, relato);
            QCOMPARE(relatos[0].Tipo, tipo);
        }
        if (!resultado) {
            QCOMPARE(area.Texto(), QStringLiteral("antes"));
            QVERIFY(copiados.isEmpty());
        } else {
            // The list names the copied objects at the top level. For "Cliente+esp" it holds
            // Cliente alone, which shows that the specialization was left out although the copy
            // succeeded.
            QCOMPARE(copiados, QList<TBase*>{PorNome(m, QStringLiteral("Cliente"))});
            QVERIFY(area.Texto().contains(QLatin1String("<MER>")));
            // The flag that marks a copy in progress has to be down again, or later operations
            // would still see the model as copying.
            QVERIFY(!m.Copiando);
        }
    }

    // Copy and paste in the same model and into another one, the names, the offset, the parts and what is
    // left out.
    void pasteRenamesShiftsAndKeepsTheParts() {
        TModelo m;
        QList<TRelato> relatos;
        Relate(m, relatos);
        TClientePedido x = MonteClientePedido(m);
        // This entity brings the hard cases: an inner relationship with an attribute of its own
        // and a link to Pedido. Pedido also gets a self-relationship, a part that has to travel
        // with it.
        auto* item = qxtest::NovoObjeto<TEntidadeAssoss>(m, QStringLiteral("Item"), 600, 400);
        item->Relacao()->SetNome(QStringLiteral("contém"));
        item->Relacao()->NovoAtributo(QStringLiteral("qtd"));
        item->Relacao()->Relacione(x.Pedido);
        x.Pedido->AutoRelacionar(QStringLiteral("substitui"));
        m.ProcesseAvisos();
        // Four objects are selected, Cliente first. The paste below is expected to select four
        // copies, with that of Cliente as the primary one.
        m.SetSelecionado(x.Cliente);
        m.AlterneSelecao(x.Faz);
        m.AlterneSelecao(item);
        m.AlterneSelecao(x.Pedido);
        TAreaDeTransferenciaMemoria area;
        QVERIFY(m.Copiar(area));
        QVERIFY(relatos.isEmpty());
        // Cleared so that the flag checked after the paste can come from the paste alone.
        m.SetMudou(false);
        const TContagem antes = Conte(m);

        QVERIFY(TModelo::PodeColar(area));
        QVERIFY(m.Colar(area));
        QVERIFY(m.Mudou());
        auto* c1 = dynamic_cast<TEntidade*>(PorNome(m, QStringLiteral("Cliente_1")));
        QVERIFY(c1);
        // A copy is moved by 5 in both directions, so it does not cover its original exactly.
        QCOMPARE(c1->BoundsRect().topLeft(), x.Cliente->BoundsRect().topLeft() + QPoint(5, 5));
        QCOMPARE(NomesDosAtributos(c1), NomesDosAtributos(x.Cliente));
        auto* endereco = dynamic_cast<TAtributo*>(c1->Atributos().at(1));
        QCOMPARE(NomesDosAtributos(endereco->Barra()), (QStringList{"rua", "número"}));
        // Hidden attributes are copied too and stay hidden, so "obs" is expected in the set of the
        // copy.
        QCOMPARE(c1->AOcultos()->Count(), 1);
        // Only its attributes' links: the relationship's links stay behind.
        QCOMPARE(c1->Ligacoes().size(), 2);
        auto* faz1 = dynamic_cast<TRelacao*>(PorNome(m, QStringLiteral("faz_1")));
        // Cliente, Pedido and "faz" were copied together, and still the new relationship joins
        // nothing: links between pasted objects are not rebuilt.
        QVERIFY(faz1 && faz1->Ligacoes().isEmpty());
        // The associative entity comes with its own inner relationship and its attribute, unrelated.
        auto* item1 = dynamic_cast<TEntidadeAssoss*>(PorNome(m, QStringLiteral("Item_1")));
        QVERIFY(item1 && item1->Relacao() && item1->Relacao() != item->Relacao());
        // The inner relationship keeps its name without "_1"; just the entity around it is
        // renamed.
        QCOMPARE(item1->RelacaoNome(), QStringLiteral("contém"));
        QCOMPARE(NomesDosAtributos(item1->Relacao()), QStringList{"qtd"});
        QCOMPARE(item1->Relacao()->Ligacoes().size(), 1); // the attribute's
        QCOMPARE(item->Relacao()->Ligacoes().size(), 2);  // untouched: its attribute and Pedido
        auto* pedido1 = dynamic_cast<TEntidade*>(PorNome(m, QStringLiteral("Pedido_1")));
        QVERIFY(pedido1 && pedido1->AutoRelacionado());
        // The pasted objects are the selection, and every identifier is new.
        QCOMPARE(m.TotalSelecionado(), 4);
        QCOMPARE(m.Selecionado(), c1);
        QVERIFY(IdentificadoresUnicos(m));
        // The bar that carries the sub-attributes is an object with its own identifier, so it is
        // compared directly as well.
        QVERIFY(endereco->Barra()->OID() != x.Endereco->Barra()->OID());
        const TContagem uma = Conte(m);
        QCOMPARE(uma.Entidades, antes.Entidades * 2);

        // The clipboard can be pasted again, and the names then go on to "_2" because "_1" is
        // taken.
        QVERIFY(m.Colar(area));
        QVERIFY(PorNome(m, QStringLiteral("Cliente_2")));
        QVERIFY(PorNome(m, QStringLiteral("Item_2")));
        QVERIFY(IdentificadoresUnicos(m));
        QVERIFY(relatos.isEmpty());

        // Into another model whose objects hold the identifiers the copied ones had: the associative entity
        // brings its own inner relationship and no pasted part takes an object of that model.
        TModelo outro;
        // Each new relationship raises IDs(), so the loop fills the other model beyond the
        // identifier of Item's inner relationship. The identifiers in the clipboard then belong to
        // strangers there, and a paste that resolved them against the model would grab one of
        // these relationships.
        while (outro.IDs() < item->Relacao()->OID() + 5)
            new TRelacao(&outro);
        const QList<TBase*> antigos = outro.Objetos();
        QVERIFY(outro.Colar(area));
        // Nothing in this model is called "Item", so the pasted entity keeps the name without a
        // suffix.
        auto* item2 = dynamic_cast<TEntidadeAssoss*>(outro.FindByName(QStringLiteral("Item")));
        QVERIFY(item2 && item2->Relacao() && item2->Relacao()->Pai() == item2);
        QVERIFY(!antigos.contains(item2->Relacao()));
        // None of the earlier objects may have gained a link or an attribute, which is how a
        // wrongly resolved identifier would show.
        for (TBase* b : antigos)
            QVERIFY(b->Ligacoes().isEmpty() && b->Atributos().isEmpty());
        QVERIFY(IdentificadoresUnicos(outro));

        // Into a logical model: refused, nothing added.
        TModelo logico;
        QList<TRelato> relatosLogico;
        Relate(logico, relatosLogico);
        logico.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
        qxtest::NovoObjeto<TTabela>(logico, QStringLiteral("T"), 10, 10);
        logico.SetMudou(false);
        const TContagem antesLogico = Conte(logico);
        // The clipboard is still the conceptual one. The kinds are compared before anything is
        // built, as the equal counts and the unchanged flag confirm.
        QVERIFY(!logico.Colar(area));
        QCOMPARE(Conte(logico), antesLogico);
        QVERIFY(!logico.Mudou());
        QCOMPARE(relatosLogico.size(), 1);
        QCOMPARE(
            relatosLogico[0].Texto,
            QStringLiteral("Origens divergentes. Não é possível colar objetos oriundos de\rmodelo lógico em "
                           "um modelo conceitual ou vice-versa"));
        QCOMPARE(relatosLogico[0].Tipo, 0);
    }

    void pasteOfTablesDropsForeignKeyOrigins() {
        TModelo m;
        qxtest::MonteLogico(m);
        TTabela* comOrigem = nullptr;
        for (TTabela* t : m.Tabelas()) {
            for (TCampo* c : t->Campos()) {
                // An origin of 0 stands for none, so the test needs a foreign key whose origin is
                // set. If several tables have one, the last is taken.
                if (c->IsFKey() && c->TabOrigem() != 0) comOrigem = t;
            }
        }
        QVERIFY(comOrigem);
        m.SetSelecionado(comOrigem);
        TAreaDeTransferenciaMemoria area;
        QVERIFY(m.Copiar(area));
        QVERIFY(m.Colar(area));
        // The paste leaves the copy selected, which is the quickest way to reach it.
        auto* copia = dynamic_cast<TTabela*>(m.Selecionado());
        QVERIFY(copia && copia != comOrigem);
        QCOMPARE(copia->Nome(), comOrigem->Nome() + QStringLiteral("_1"));
        QCOMPARE(copia->Campos().size(), comOrigem->Campos().size());
        // The copied field would otherwise refer to a table to which the copy has no link, so the
        // origin is reset while the fields themselves are kept.
        for (TCampo* c : copia->Campos())
            QCOMPARE(c->TabOrigem(), 0);
        QVERIFY(copia->Ligacoes().isEmpty());
        QVERIFY(IdentificadoresUnicos(m));
    }

    void pasteThatFailsHalfWayLeavesTheModelAsItWas() {
        TModelo m;
        QList<TRelato> relatos;
        Relate(m, relatos);
        TClientePedido x = MonteClientePedido(m);
        m.SetSelecionado(x.Cliente);
        m.AlterneSelecao(x.Pedido);
        TAreaDeTransferenciaMemoria area;
        QVERIFY(m.Copiar(area));
        // The second entity's font cannot be read: Cliente_1 was already made when the paste fails.
        QString texto = area.Texto();
        // The text is damaged at a chosen place. The search for the font starts from Pedido's
        // name, because a search from the beginning would hit the font of Cliente and the paste
        // would fail before anything was made.
        const qsizetype pedido = texto.indexOf(QLatin1String("nome=\"Pedido\""));
        const qsizetype fonte = texto.indexOf(QLatin1String("<Fonte default=\""), pedido);
        // Both places must be found, in this order; if the format of the text changes, the test
        // stops here instead of damaging the wrong spot.
        QVERIFY(pedido > 0 && fonte > pedido);
        // Inserted right after the opening quote, so the value becomes "talvez" followed by
        // whatever stood there, while the XML itself stays well formed.
        texto.insert(fonte + QStringLiteral("<Fonte default=\"").size(), QStringLiteral("talvez"));
        area.DefinaTexto(texto);
        m.SetMudou(false);
        const TContagem antes = Conte(m);
        // Fliquer() is kept to show that a failed paste puts this value back too, not just the
        // objects.
        const int fliquer = m.Fliquer();
        QVERIFY(!m.Colar(area));
        QCOMPARE(Conte(m), antes);
        QVERIFY(!PorNome(m, QStringLiteral("Cliente_1")));
        QVERIFY(PorNome(m, QStringLiteral("Cliente")));
        QVERIFY(!m.Mudou());
        QCOMPARE(m.Fliquer(), fliquer);
        // Here it is enough that something was reported; the exact text is checked for the
        // clipboard without XML below.
        QVERIFY(!relatos.isEmpty());

        // Text that is no XML at all.
        relatos.clear();
        area.DefinaTexto(QStringLiteral("uma frase qualquer"));
        QVERIFY(!m.Colar(area));
        QCOMPARE(relatos.size(), 1);
        QCOMPARE(relatos[0].Texto, QStringLiteral("Erro ao copiar os dados da área de transferência!"));
        QCOMPARE(Conte(m), antes);
        // With an empty clipboard PodeColar already says no, and calling Colar all the same must
        // refuse as well.
        area.DefinaTexto(QString());
        QVERIFY(!TModelo::PodeColar(area));
        QVERIFY(!m.Colar(area));
    }

    // A paste marks the model changed and one undo takes it back, the model then unchanged as before.
    void pasteIsOneUndoStep() {
        TVisual v;
        TModelo* m = v.gera();
        TClientePedido x = MonteClientePedido(*m);
        // Takes a snapshot of the finished fixture. Without it the undo below could go back to a
        // state before Cliente and Pedido, and the counts would not match.
        v.Memoria()->ForcerFliquer();
        m->SetSelecionado(x.Cliente);
        TAreaDeTransferenciaMemoria area;
        QVERIFY(m->Copiar(area));
        const TContagem antes = Conte(*m);
        QVERIFY(m->Colar(area));
        QVERIFY(m->Mudou());
        QVERIFY(PorNome(*m, QStringLiteral("Cliente_1")));
        // A single step back has to remove the copy together with its attributes and links, hence
        // the comparison of all the counts and not just of the name.
        QVERIFY(v.Memoria()->Desfazer());
        QCOMPARE(Conte(*m), antes);
        QVERIFY(!PorNome(*m, QStringLiteral("Cliente_1")));
        // The redo shows that the state after the paste was recorded too.
        QVERIFY(v.Memoria()->Refazer());
        QVERIFY(PorNome(*m, QStringLiteral("Cliente_1")));
    }

    void cutDeletesOnlyTheCopiedPrimary() {
        TModelo m;
        QList<TRelato> relatos;
        Relate(m, relatos);
        TClientePedido x = MonteClientePedido(m);
        TAreaDeTransferenciaMemoria area;
        // Cliente is the primary selection and Pedido an additional one. Both go to the clipboard,
        // but just the first is deleted, and the warning says so.
        m.SetSelecionado(x.Cliente);
        m.AlterneSelecao(x.Pedido);
        QVERIFY(m.Recortar(area));
        QCOMPARE(relatos.size(), 1);
        QCOMPARE(relatos[0].Texto,
                 QStringLiteral("Apenas a primeira seleção será recortada, as demais serão copiadas!"));
        QCOMPARE(relatos[0].Tipo, 1);
        QVERIFY(!PorNome(m, QStringLiteral("Cliente")));
        // Deleting Cliente takes its attributes with it.
        QVERIFY(!PorNome(m, QStringLiteral("id")));
        QVERIFY(PorNome(m, QStringLiteral("Pedido")));
        QCOMPARE(m.MultSelecao(), QList<TBase*>{x.Pedido}); // the rest of the selection stays
        QVERIFY(area.Texto().contains(QLatin1String("nome=\"Cliente\"")));
        QVERIFY(area.Texto().contains(QLatin1String("nome=\"Pedido\"")));

        // An attribute as the primary selection beside an entity: the entity is copied, the attribute
        // stays.
        relatos.clear();
        // A new primary selection that cannot be copied: were the cut to delete it, the attribute
        // would be lost, being neither in the model nor in the clipboard.
        TBase* numero = x.Pedido->NovoAtributo(QStringLiteral("numero"));
        m.LimpeMultSelecao();
        m.SetSelecionado(numero);
        m.AlterneSelecao(x.Pedido);
        QVERIFY(m.Recortar(area));
        // The cut warns because several objects are selected, and the copy warns because the
        // attribute was left out. The cut still returns true, since Pedido was copied.
        QCOMPARE(relatos.size(), 2); // the cut's warning and the copy's
        QVERIFY(PorNome(m, QStringLiteral("numero")));
        QVERIFY(PorNome(m, QStringLiteral("Pedido")));
    }

    void deleteSelectionWithCascadesAndItsFailure() {
        TModelo m;
        QList<TRelato> relatos;
        Relate(m, relatos);
        TClientePedido x = MonteClientePedido(m);
        // The entity goes first and takes its own selected attribute (and sub-attribute) with it.
        m.SetSelecionado(x.Cliente);
        // "endereço" and its first part are selected beside their owner. They go when Cliente
        // goes, so the deletion must not touch them again when their turn in the selection comes.
        m.AlterneSelecao(x.Endereco);
        m.AlterneSelecao(x.Endereco->Barra()->Atributos().first());
        m.AlterneSelecao(x.Faz);
        QVERIFY(m.DeleteSelection());
        QVERIFY(!PorNome(m, QStringLiteral("Cliente")));
        QVERIFY(!PorNome(m, QStringLiteral("rua")));
        QVERIFY(!PorNome(m, QStringLiteral("faz")));
        // Objects removed by cascade must leave the selection too, or it would keep pointers to
        // deleted objects.
        QCOMPARE(m.TotalSelecionado(), 0);
        QVERIFY(relatos.isEmpty());
        // With nothing selected there is nothing to delete, and the result is false.
        QVERIFY(!m.DeleteSelection());

        // A self-relationship's label cannot go alone: what went before it comes back.
        auto* outra = qxtest::NovoObjeto<TEntidade>(m, QStringLiteral("Outra"), 100, 500);
        QVERIFY(x.Pedido->AutoRelacionar(QStringLiteral("substitui")));
        m.ProcesseAvisos();
        // The label comes from a link of the self-relationship, the kind of object that cannot be
        // deleted by itself.
        TCardinalidade* rotulo = x.Pedido->AutoRelacao()->Ligacoes().first()->Card();
        QVERIFY(rotulo);
        const TContagem antes = Conte(m);
        m.SetMudou(false);
        // "Outra" is the primary selection and goes first, so the failure on the label comes when
        // one object is already gone. That is what makes the restoration visible.
        m.SetSelecionado(outra);
        m.AlterneSelecao(rotulo);
        QVERIFY(!m.DeleteSelection());
        QCOMPARE(Conte(m), antes);
        // Looked up by name and not through the old pointer, because the object was deleted and
        // brought back in between.
        QVERIFY(PorNome(m, QStringLiteral("Outra")));
        QVERIFY(!m.Mudou());
        // The list has not been cleared since the start of the test, so the count takes in the
        // earlier empty deletion as well. The closing message comes last.
        QCOMPARE(relatos.size(), 2);
        QCOMPARE(relatos.last().Texto, QStringLiteral("Não foi possível concluir a exclusão!"));
        QCOMPARE(relatos.last().Tipo, 1);
    }

    void promoteARelationshipToAnAssociativeEntity() {
        TModelo m;
        QList<TRelato> relatos;
        Relate(m, relatos);
        TClientePedido x = MonteClientePedido(m);
        // Texts, a visible attribute and a hidden one with a hidden child are set up, so that each
        // kind of content has to move into the new inner relationship.
        x.Faz->SetDicionario(QStringLiteral("dic"));
        x.Faz->SetObservacoes(QStringLiteral("obs"));
        x.Faz->NovoAtributo(QStringLiteral("data"));
        TAtributoOculto* oculto = x.Faz->AOcultos()->NovoAtributo(
            QStringLiteral("valor"), QStringLiteral("NUMERIC"), QPoint(-1, -1), true, {0, 21});
        oculto->NovoFilho(QStringLiteral("moeda"), QStringLiteral("CHAR(3)"), QPoint(-1, -1), false, {1, 0});
        // Read before the promotion, because the relationship is replaced and its position could
        // not be asked afterwards.
        const QPoint canto = x.Faz->BoundsRect().topLeft();
        m.SetSelecionado(x.Faz);
        QVERIFY(m.PromoverAEntAss(x.Faz));
        QVERIFY(!m.Selecionado());
        // The plain relationship must be gone. The name may still be found, but then it has to be
        // the inner relationship of the new entity, which takes it over.
        QVERIFY(!PorNome(m, QStringLiteral("faz")) ||
                dynamic_cast<TChildRelacao*>(PorNome(m, QStringLiteral("faz"))));
        const QList<TEntidadeAssoss*> assoss = DoTipo<TEntidadeAssoss>(m);
        QCOMPARE(assoss.size(), 1);
        TEntidadeAssoss* e = assoss.first();
        QCOMPARE(e->Nome(), QStringLiteral("EntAssoss1"));
        QCOMPARE(e->BoundsRect().topLeft(), canto);
        TChildRelacao* interna = e->Relacao();
        QCOMPARE(interna->Nome(), QStringLiteral("faz"));
        QCOMPARE(interna->Dicionario(), QStringLiteral("dic"));
        QCOMPARE(interna->Observacoes(), QStringLiteral("obs"));
        // The hidden "valor" has become a visible attribute and comes after "data", leaving the
        // hidden set empty.
        QCOMPARE(NomesDosAtributos(interna), (QStringList{"data", "valor"}));
        QVERIFY(interna->AOcultos()->Vazio());
        auto* valor = dynamic_cast<TAtributo*>(interna->Atributos().at(1));
        // The identifier mark and the cardinality survive the move from hidden to visible: the
        // pair {0, 21} is expected as multivalued and ZeroN.
        QVERIFY(valor->Identificador() && valor->Multivalorado());
        QCOMPARE(valor->Cardinalidade(), TCodigoDeCardinalidade::ZeroN);
        QCOMPARE(valor->AOcultos()->Count(), 1); // its child stays hidden under it
        QList<TBase*> entidades;
        interna->GetEntidadtes(entidades);
        // The links to the entities move to the inner relationship in their old order.
        QCOMPARE(entidades, (QList<TBase*>{x.Cliente, x.Pedido}));
        QVERIFY(relatos.isEmpty());
        // An inner relationship already belongs to an associative entity and is refused; null is
        // refused as well, without a crash.
        QVERIFY(!m.PromoverAEntAss(interna)); // only plain relationships
        QVERIFY(!m.PromoverAEntAss(nullptr));
    }

    void promoteARelationshipWithBothLinksOnOneEntity() {
        TModelo m;
        auto* e = qxtest::NovoObjeto<TEntidade>(m, QStringLiteral("Pessoa"), 100, 100);
        auto* r = qxtest::NovoObjeto<TRelacao>(m, QStringLiteral("casa"), 400, 100);
        QVERIFY(r->Relacione(e));
        // The same entity is related a second time, so the promotion meets two links with one and
        // the same end.
        r->Relacione(e);
        QVERIFY(m.PromoverAEntAss(r));
        TEntidadeAssoss* a = DoTipo<TEntidadeAssoss>(m).first();
        QList<TBase*> entidades;
        a->Relacao()->GetEntidadtes(entidades);
        // The entity is expected once in the list, so the promoted relationship must not name it
        // twice.
        QCOMPARE(entidades, QList<TBase*>{e});
    }

    // The owner decides what happens to the new entity: an entity needs a new relationship between
    // the two, while a relationship can take the new entity as one more participant. The
    // self-relationship is the mixed case.
    void promoteAnAttributeToAnEntity_data() {
        QTest::addColumn<QString>("dono");
        QTest::newRow("of an entity") << "entidade";
        QTest::newRow("of a relationship") << "relacao";
        QTest::newRow("of a self-relationship") << "auto";
    }
    // One attribute with two parts, a hidden child and a dictionary text is promoted for each
    // owner, and the contents must arrive the same way in the three rows.
    void promoteAnAttributeToAnEntity() {
        QFETCH(QString, dono);
        TModelo m;
        QList<TRelato> relatos;
        Relate(m, relatos);
        TClientePedido x = MonteClientePedido(m);
        TBase* owner = x.Cliente;
        if (dono == QLatin1String("relacao")) owner = x.Faz;
        if (dono == QLatin1String("auto")) {
            // Created just for this row, so that the other two start from the plain fixture.
            QVERIFY(x.Cliente->AutoRelacionar(QStringLiteral("indica")));
            owner = x.Cliente->AutoRelacao();
        }
        TAtributo* a = owner->NovoAtributo(QStringLiteral("contato"));
        a->Barra()->NovoAtributo(QStringLiteral("fone"));
        a->Barra()->NovoAtributo(QStringLiteral("email"));
        a->AOcultos()->NovoAtributo(QStringLiteral("nota"), QString(), QPoint(-1, -1), false, {1, 0});
        a->SetDicionario(QStringLiteral("como falar"));
        m.ProcesseAvisos();
        // Counted before the promotion, because afterwards the test has to tell whether a
        // relationship was added.
        const int relacoesAntes = static_cast<int>(DoTipo<TRelacao>(m).size());
        QVERIFY(m.PromoverAEntidade(a));
        m.ProcesseAvisos();
        auto* nova = dynamic_cast<TEntidade*>(PorNome(m, QStringLiteral("contato")));
        QVERIFY(nova);
        QCOMPARE(nova->Dicionario(), QStringLiteral("como falar"));
        // The parts of the attribute become direct attributes of the entity, in the same order,
        // and the hidden child moves to the entity's hidden set.
        QCOMPARE(NomesDosAtributos(nova), (QStringList{"fone", "email"}));
        QCOMPARE(nova->AOcultos()->Count(), 1);
        QVERIFY(!NomesDosAtributos(owner).contains(QStringLiteral("contato")));
        // A new relationship joins the entity to the owner, or the owning relationship takes it.
        QList<TBase*> entidades;
        if (dono == QLatin1String("relacao")) {
            QCOMPARE(DoTipo<TRelacao>(m).size(), relacoesAntes);
            x.Faz->GetEntidadtes(entidades);
            // "faz" keeps its two participants, and the new entity is added at the end.
            QCOMPARE(entidades, (QList<TBase*>{x.Cliente, x.Pedido, nova}));
        } else {
            // This branch also covers the self-relationship: the new relationship joins the entity
            // to Cliente, on which the self-relationship stands, and not to the self-relationship.
            // The new entity comes first.
            QCOMPARE(DoTipo<TRelacao>(m).size(), relacoesAntes + 1);
            auto* r = dynamic_cast<TRelacao*>(PorNome(m, QStringLiteral("Relacao1")));
            QVERIFY(r);
            r->GetEntidadtes(entidades);
            QCOMPARE(entidades, (QList<TBase*>{nova, x.Cliente}));
        }
        QVERIFY(relatos.isEmpty());
        // A sub-attribute cannot be promoted.
        TBase* fone = PorNome(m, QStringLiteral("rua"));
        // The variable holds "rua", a part of "endereço" and so an attribute of an attribute; such
        // a part has no entity or relationship as its direct owner.
        QVERIFY(!m.PromoverAEntidade(fone));
    }

    void hideAndShowKeepTheTreeAndTheCardinality() {
        TModelo m;
        QList<TRelato> relatos;
        Relate(m, relatos);
        TClientePedido x = MonteClientePedido(m);
        TAtributo* endereco = x.Endereco;
        // Cardinality, type and position are given distinct values here, since a hidden entry has
        // to carry them for the attribute to come back as it was.
        endereco->SetMultivalorado(true);
        endereco->SetMinCard(0);
        endereco->SetMaxCard(3);
        endereco->SetTipoDoValor(QStringLiteral("ENDERECO"));
        auto* rua = dynamic_cast<TAtributo*>(endereco->Barra()->Atributos().first());
        // Adds a third level below "rua", so the hidden tree has to be built recursively and not
        // just one step deep.
        rua->Barra()->NovoAtributo(QStringLiteral("logradouro"));
        const QPoint onde = endereco->BoundsRect().topLeft();
        m.SetSelecionado(endereco);
        QVERIFY(m.OcultarAtributo(endereco));
        QVERIFY(!m.Selecionado());
        QCOMPARE(NomesDosAtributos(x.Cliente), QStringList{"id"});
        // The visible parts vanish with the attribute; from here on they exist just as children of
        // the hidden entry.
        QVERIFY(!PorNome(m, QStringLiteral("rua")));
        QVERIFY(!PorNome(m, QStringLiteral("logradouro")));
        const QList<TAtributoOculto*>& ocultos = x.Cliente->AOcultos()->AtributosOcultos();
        QCOMPARE(ocultos.size(), 2); // "obs" was already there
        // New entries go to the end, after "obs", so the last one is the attribute just hidden.
        TAtributoOculto* at = ocultos.last();
        QCOMPARE(at->Nome(), QStringLiteral("endereço"));
        QCOMPARE(at->CardStr(), QStringLiteral("(0,3)"));
        QCOMPARE(at->Tipo(), QStringLiteral("ENDERECO"));
        QCOMPARE(at->LeftTop(), onde);
        QCOMPARE(at->Filhos().size(), 2);
        QCOMPARE(at->GetFilho(0)->Nome(), QStringLiteral("rua"));
        QCOMPARE(at->GetFilho(1)->Nome(), QStringLiteral("número"));
        QCOMPARE(at->GetFilho(0)->Filhos().size(), 1);
        QCOMPARE(at->GetFilho(0)->GetFilho(0)->Nome(), QStringLiteral("logradouro"));
        // Even an entry two levels down refers to the set of the entity at the top, not to the
        // entry above it.
        QCOMPARE(at->GetFilho(0)->GetFilho(0)->GrupoDeAtributos(), x.Cliente->AOcultos());

        // Only a top-level entry of the object's own set can be shown.
        QVERIFY(!m.MostraAtributoOculto(at->GetFilho(0), x.Cliente));
        // The right entry with the wrong owner is refused, and the entry has to stay usable for
        // the next call.
        QVERIFY(!m.MostraAtributoOculto(at, x.Pedido));
        QVERIFY(m.MostraAtributoOculto(at, x.Cliente));
        // Showing takes the entry out of the set without destroying it, so it then belongs to the
        // caller, who has to delete it.
        delete at;
        auto* de_novo = dynamic_cast<TAtributo*>(PorNome(m, QStringLiteral("endereço")));
        QVERIFY(de_novo);
        QCOMPARE(de_novo->Dono(), x.Cliente);
        QVERIFY(de_novo->Multivalorado());
        QCOMPARE(de_novo->CardStr(), QStringLiteral("(0,3)"));
        QCOMPARE(de_novo->TipoDoValor(), QStringLiteral("ENDERECO"));
        // Just the entry itself becomes visible. Its two children wait in the hidden set of the
        // new attribute, with "logradouro" still below "rua".
        QCOMPARE(de_novo->AOcultos()->Count(), 2);
        QCOMPARE(de_novo->AOcultos()->AtributosOcultos().first()->Filhos().size(), 1);
        // The children have changed hands, so their group must be the set of the new attribute and
        // no longer that of Cliente.
        QCOMPARE(de_novo->AOcultos()->AtributosOcultos().first()->GrupoDeAtributos(), de_novo->AOcultos());
        QCOMPARE(x.Cliente->AOcultos()->Count(), 1);

        // (0,1) keeps being multivalued; a plain attribute comes back plain.
        de_novo->SetMaxCard(1);
        // With a minimum of 0 and a maximum of 1 the cardinality alone no longer says "many", so
        // the mark has to be kept apart from the numbers through hiding and showing.
        QVERIFY(de_novo->Multivalorado());
        QVERIFY(m.OcultarAtributo(de_novo));
        TAtributoOculto* um = x.Cliente->AOcultos()->AtributosOcultos().last();
        QCOMPARE(um->CardStr(), QStringLiteral("(0,1)"));
        QVERIFY(m.MostraAtributoOculto(um, x.Cliente));
        delete um;
        auto* opcional = dynamic_cast<TAtributo*>(PorNome(m, QStringLiteral("endereço")));
        QVERIFY(opcional->Multivalorado());
        QCOMPARE(opcional->CardStr(), QStringLiteral("(0,1)"));
        QVERIFY(relatos.isEmpty());
    }

    void hideRefusesTheInnerRelationshipsAttributes() {
        TModelo m;
        QList<TRelato> relatos;
        Relate(m, relatos);
        auto* item = qxtest::NovoObjeto<TEntidadeAssoss>(m, QStringLiteral("Item"), 100, 100);
        TAtributo* qtd = item->Relacao()->NovoAtributo(QStringLiteral("qtd"));
        // The attribute belongs to the relationship inside Item and not to Item itself, and the
        // operation has to tell the two apart. It is refused with one report, and the attribute
        // stays where it was.
        QVERIFY(!m.OcultarAtributo(qtd));
        QCOMPARE(relatos.size(), 1);
        QCOMPARE(
            relatos[0].Texto,
            QStringLiteral("Um atributo pertencente à um relacionamento\rem uma entidade associativa não "
                           "pode ser ocultado!"));
        QCOMPARE(relatos[0].Tipo, 1);
        QCOMPARE(NomesDosAtributos(item->Relacao()), QStringList{"qtd"});
    }

    // Hiding and showing on a model with a history: each is one undo step.
    void hideIsOneUndoStep() {
        TVisual v;
        TModelo* m = v.gera();
        TClientePedido x = MonteClientePedido(*m);
        // As in the paste test, the snapshot of the complete fixture is the state to which the
        // undo returns.
        v.Memoria()->ForcerFliquer();
        QVERIFY(m->OcultarAtributo(x.Endereco));
        QVERIFY(!PorNome(*m, QStringLiteral("endereço")));
        QVERIFY(v.Memoria()->Desfazer());
        // The restored attribute is found by name, and "rua" is checked too, since the undo must
        // bring back the parts that hiding removed.
        QVERIFY(PorNome(*m, QStringLiteral("endereço")));
        QVERIFY(PorNome(*m, QStringLiteral("rua")));
    }
};

// The class with Q_OBJECT is declared in this source file, so the include of the moc output must
// follow it.
QX_TEST_MAIN(TestEdicao)
#include "test_edicao.moc"
