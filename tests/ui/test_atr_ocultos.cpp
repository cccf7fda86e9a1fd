// The page "Atr. ocultos": the tree of the selection's hidden attributes, the button rule, and "Novo",
// "Editar", "Excluir" (with its question) and "Exibir no  modelo" with their error texts.

#include "diagram/att.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/texto.h"
#include "model/mer.h"
#include "shell/ui/AtrOcultos.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// The new object keeps its default size: SetBounds gets the wanted corner together with the width
// and height that the constructor already set.
template <typename T> T* Crie(TModelo& m, int left, int top) {
    auto* x = new T(&m);
    x->SetBounds(left, top, x->Width(), x->Height());
    return x;
}

// The tree as indented lines.
QStringList Linhas(const QTreeWidget* arvore) {
    QStringList linhas;
    // A std::function rather than a plain auto lambda, because the lambda has to call itself by
    // name. Each level adds two spaces, so an item at level 2 such as "Propriedades" under
    // "Endereço" starts with four.
    std::function<void(const QTreeWidgetItem*, int)> visite = [&](const QTreeWidgetItem* item, int nivel) {
        linhas.append(QString(nivel * 2, QLatin1Char(' ')) + item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            visite(item->child(i), nivel + 1);
    };
    for (int i = 0; i < arvore->topLevelItemCount(); ++i)
        visite(arvore->topLevelItem(i), 0);
    return linhas;
}

// Gives the first exact match at any depth, or nullptr when there is none, so tests use it to
// check both presence and absence. Labels such as "Propriedades" occur several times; only unique
// texts pick out a definite line.
QTreeWidgetItem* Item(QTreeWidget* arvore, const QString& texto) {
    const QList<QTreeWidgetItem*> achados = arvore->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
    return achados.isEmpty() ? nullptr : achados.first();
}

// An entity with a composite hidden attribute (two parts) and a multivalued one, shown on the page with a
// scripted editor.
struct TPagina {
    // Declared before pagina and therefore destroyed after it: the page's callbacks hand out this
    // model, so it has to outlive the page.
    TModelo m;
    TEntidade* entidade = nullptr;
    TAtributoOculto* endereco = nullptr;
    TAtributoOculto* rua = nullptr;
    TAtributoOculto* fone = nullptr;
    TqxAtrOcultos pagina;
    QStringList erros;
    QList<TAtributoEmEdicao> editados;
    // Stands for the user's answer in the editor: true confirms, false cancels. By default it
    // cancels, so a test that wants a change has to set it first.
    std::function<bool(TAtributoEmEdicao&)> resposta = [](TAtributoEmEdicao&) { return false; };
    QList<TAtributoOculto*> mostrados;
    bool mostrar = true;

    // The callbacks below capture this, so a TPagina must stay where it was built and not be
    // copied or moved.
    TPagina() {
        entidade = Crie<TEntidade>(m, 50, 50);
        TConjPAtt* conj = entidade->AOcultos();
        // The last pair is the minimum and maximum cardinality. A maximum of 0 means
        // single-valued, which is why "Endereço" gets no "Cardinalidade" line in the tree.
        endereco = conj->NovoAtributo(QStringLiteral("Endereço"), QStringLiteral("Texto(1)"), {-1, -1}, false,
                                      {1, 0});
        rua = endereco->NovoFilho(QStringLiteral("Rua"), QStringLiteral("Texto(1)"), {-1, -1}, false, {1, 0});
        endereco->NovoFilho(QStringLiteral("Número"), QStringLiteral("Número(1)"), {-1, -1}, false, {1, 0});
        // A maximum of 21 is displayed as n: {0, 21} appears in the tree as "(0,n)", while the
        // editor receives Min 0 and Max 21.
        fone =
            conj->NovoAtributo(QStringLiteral("Fone"), QStringLiteral("Texto(1)"), {-1, -1}, false, {0, 21});
        // Cleared once the data is built, so that a later Mudou() tells what the test did and not
        // this setup.
        m.SetMudou(false);
        pagina.Modelo = [this] { return &m; };
        pagina.OnErro = [this](TBase*, const QString& texto, int) { erros.append(texto); };
        // The record is copied before resposta alters it, so editados holds what the page offered
        // to the editor, not what came back.
        pagina.Editor = [this](TAtributoEmEdicao& a) {
            editados.append(a);
            return resposta(a);
        };
        pagina.MostreNoModelo = [this](TModelo&, TBase*, TAtributoOculto* a) {
            mostrados.append(a);
            return mostrar;
        };
        // The selection has to be set before Popule, which fills the tree from the object selected
        // at that moment.
        m.SetSelecionado(entidade);
        pagina.Popule();
    }

    // A failed QVERIFY2 normally returns from this helper alone; the calling test is marked as
    // failed but carries on with the item that was current before.
    void Escolha(const QString& texto) {
        QTreeWidgetItem* item = Item(pagina.TreeAtt(), texto);
        QVERIFY2(item, qPrintable(texto));
        pagina.TreeAtt()->setCurrentItem(item);
    }

    // One digit per button in the order Novo, Editar, Excluir, Exibir; "1110" means all enabled
    // but the last.
    QString Botoes() const {
        QString b;
        for (QAction* a :
             {pagina.BotaoNovo(), pagina.BotaoEditar(), pagina.BotaoExcluir(), pagina.BotaoExibir()})
            b += a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return b;
    }
};

} // namespace

// Each test builds its own TPagina, so none depends on what another one left behind.
class TesteAtrOcultos : public QObject {
    Q_OBJECT
private slots:
    void tree_andButtonRule();
    void newEntry();
    void newEntry_errors();
    void edit();
    void delete_withConfirmation();
    void showInTheModel();
    void follow_onlyWhenItChanges();
};

void TesteAtrOcultos::tree_andButtonRule() {
    TPagina p;
    // Besides the order, this pins which lines are optional: "Cardinalidade" appears just for the
    // multivalued "Fone", and an inner "Atributos" node just for the composite "Endereço".
    QCOMPARE(
        Linhas(p.pagina.TreeAtt()),
        QStringList({QStringLiteral("Atributos:"), QStringLiteral("  Endereço"),
                     QStringLiteral("    Propriedades"), QStringLiteral("      Identificador: Não"),
                     QStringLiteral("      Tipo: Texto(1)"), QStringLiteral("    Atributos"),
                     QStringLiteral("      Rua"), QStringLiteral("        Propriedades"),
                     QStringLiteral("          Identificador: Não"),
                     QStringLiteral("          Tipo: Texto(1)"), QStringLiteral("      Número"),
                     QStringLiteral("        Propriedades"), QStringLiteral("          Identificador: Não"),
                     QStringLiteral("          Tipo: Número(1)"), QStringLiteral("  Fone"),
                     QStringLiteral("    Propriedades"), QStringLiteral("      Cardinalidade: (0,n)"),
                     QStringLiteral("      Identificador: Não"), QStringLiteral("      Tipo: Texto(1)")}));
    // With no entry chosen there is nothing to edit, delete or show, but a new top-level entry can
    // still be made.
    QCOMPARE(p.Botoes(), QStringLiteral("1000"));
    // "Novo", "Editar", a separator and "Excluir", in bold.
    auto* barra = qobject_cast<QToolBar*>(p.pagina.BotaoNovo()->parent());
    QVERIFY(barra);
    const QList<QAction*> acoes = barra->actions();
    // The count is checked first because the indexes 0 to 3 used below would be out of range on a
    // shorter list.
    QCOMPARE(acoes.size(), 4);
    QCOMPARE(acoes[0], p.pagina.BotaoNovo());
    QCOMPARE(acoes[1], p.pagina.BotaoEditar());
    QVERIFY(acoes[2]->isSeparator());
    QCOMPARE(acoes[3], p.pagina.BotaoExcluir());
    for (QAction* a : {acoes[0], acoes[1], acoes[3]})
        QVERIFY(barra->widgetForAction(a)->font().bold());
    p.Escolha(QStringLiteral("Endereço"));
    QCOMPARE(p.Botoes(), QStringLiteral("1111"));
    // A part of a composite entry cannot go back to the drawing on its own.
    p.Escolha(QStringLiteral("Rua"));
    QCOMPARE(p.Botoes(), QStringLiteral("1110"));
    p.Escolha(QStringLiteral("Atributos:"));
    QCOMPARE(p.Botoes(), QStringLiteral("1000"));

    // Texts, specializations, no selection and no model: nothing.
    auto* texto = Crie<TTexto>(p.m, 300, 300);
    p.m.SetSelecionado(texto);
    p.pagina.Popule();
    // Even the root line "Atributos:" is gone, unlike an entity whose entry is merely not chosen.
    QCOMPARE(p.pagina.TreeAtt()->topLevelItemCount(), 0);
    QCOMPARE(p.Botoes(), QStringLiteral("0000"));
    p.m.DesSelecione();
    p.pagina.Popule();
    QCOMPARE(p.Botoes(), QStringLiteral("0000"));
    p.pagina.Modelo = [] { return static_cast<TModelo*>(nullptr); };
    p.pagina.Popule();
    QCOMPARE(p.Botoes(), QStringLiteral("0000"));
    // Without a way to show an entry in the drawing, that button stays off.
    p.pagina.Modelo = [&p] { return &p.m; };
    p.m.SetSelecionado(p.entidade);
    p.pagina.MostreNoModelo = nullptr;
    p.pagina.Popule();
    p.Escolha(QStringLiteral("Fone"));
    // "Fone" is a top-level entry, which would otherwise give "1111"; the last 0 comes from the
    // missing callback alone.
    QCOMPARE(p.Botoes(), QStringLiteral("1110"));
}

void TesteAtrOcultos::newEntry() {
    TPagina p;
    // Nothing chosen: a top-level entry, placement fixed.
    p.resposta = [](TAtributoEmEdicao& a) {
        a.Nome = QStringLiteral("Email");
        a.Tipo = QStringLiteral("Caracter");
        a.Identificador = true;
        return true;
    };
    p.pagina.Novo();
    QCOMPARE(p.editados.size(), 1);
    QCOMPARE(p.editados[0].Nome, QString());
    // Pai is the placement: 1 puts the entry at the top level, 0 inside the chosen entry. With
    // nothing chosen only 1 makes sense, hence PaiFixo.
    QCOMPARE(p.editados[0].Pai, 1);
    QVERIFY(p.editados[0].PaiFixo);
    QVERIFY(!p.editados[0].Multivalorado && !p.editados[0].Identificador && !p.editados[0].Composto);
    // Bound to the collection's own list, so the later size checks see entries added after this
    // line without fetching it again.
    const QList<TAtributoOculto*>& topo = p.entidade->AOcultos()->AtributosOcultos();
    QCOMPARE(topo.size(), 3);
    QCOMPARE(topo[2]->Nome(), QStringLiteral("Email"));
    QCOMPARE(topo[2]->Tipo(), QStringLiteral("Caracter"));
    QVERIFY(topo[2]->Identificador());
    QCOMPARE(topo[2]->MaxCard(), 0);
    QCOMPARE(topo[2]->LeftTop(), QPoint(-1, -1));
    QVERIFY(p.m.Mudou());
    // No Popule is called here: Novo itself has to refresh the tree.
    QVERIFY(Item(p.pagina.TreeAtt(), QStringLiteral("Email")));

    // An entry chosen: the new one goes into it unless the placement says otherwise.
    p.Escolha(QStringLiteral("Endereço"));
    // Pai is left at the offered 0, so "CEP" becomes the third part of "Endereço". Min 0 and Max 2
    // read back as "(0,2)".
    p.resposta = [](TAtributoEmEdicao& a) {
        a.Nome = QStringLiteral("CEP");
        a.Multivalorado = true;
        a.Max = 2;
        a.Min = 0;
        return true;
    };
    p.pagina.Novo();
    QCOMPARE(p.editados.last().Pai, 0);
    QVERIFY(!p.editados.last().PaiFixo);
    QCOMPARE(p.endereco->Filhos().size(), 3);
    QCOMPARE(p.endereco->Filhos()[2]->CardStr(), QStringLiteral("(0,2)"));
    p.Escolha(QStringLiteral("Endereço"));
    p.resposta = [](TAtributoEmEdicao& a) {
        a.Nome = QStringLiteral("Site");
        a.Pai = 1;
        return true;
    };
    p.pagina.Novo();
    // Setting Pai to 1 overrides the chosen entry: "Endereço" stays at three parts while the top
    // level grows from 3 to 4.
    QCOMPARE(p.endereco->Filhos().size(), 3);
    QCOMPARE(topo.size(), 4);
    // Not confirmed: nothing.
    p.resposta = [](TAtributoEmEdicao& a) {
        // The name is filled in on purpose: the returned false decides, not the content of the
        // record.
        a.Nome = QStringLiteral("Nada");
        return false;
    };
    p.pagina.Novo();
    QCOMPARE(topo.size(), 4);
    QVERIFY(p.erros.isEmpty());
}

void TesteAtrOcultos::newEntry_errors() {
    TPagina p;
    struct TCaso {
        QString Nome, Tipo, Erro;
    };
    // An empty or blank name is refused, as is one with "|" or a carriage return; a type is
    // refused for "|". The first case pairs a good type with an empty name, so the name alone
    // causes the error.
    for (const TCaso& caso :
         QList<TCaso>{{QString(), QStringLiteral("x"), QStringLiteral("Nome do atributo inválido!")},
                      {QStringLiteral("  "), QString(), QStringLiteral("Nome do atributo inválido!")},
                      {QStringLiteral("a|b"), QString(), QStringLiteral("Nome do atributo inválido!")},
                      {QStringLiteral("a\rb"), QString(), QStringLiteral("Nome do atributo inválido!")},
                      {QStringLiteral("ok"), QStringLiteral("Texto|1"),
                       QStringLiteral("Tipo do atributo inválido!")}}) {
        // Emptied for each case, so the comparison below proves exactly one message per attempt.
        p.erros.clear();
        p.resposta = [&caso](TAtributoEmEdicao& a) {
            a.Nome = caso.Nome;
            a.Tipo = caso.Tipo;
            return true;
        };
        p.pagina.Novo();
        QCOMPARE(p.erros, QStringList({caso.Erro}));
        // Count covers top-level entries only: "Endereço" and "Fone" make 2, the two parts of
        // "Endereço" not included.
        QCOMPARE(p.entidade->AOcultos()->Count(), 2);
    }
    QVERIFY(!p.m.Mudou());
}

void TesteAtrOcultos::edit() {
    TPagina p;
    p.pagina.Editar();
    QCOMPARE(p.erros, QStringList({QStringLiteral("Selecione um atributo válido!")}));
    // The refusal comes before the editor is opened, so no record was offered.
    QVERIFY(p.editados.isEmpty());

    p.Escolha(QStringLiteral("Fone"));
    p.resposta = [](TAtributoEmEdicao& a) {
        a.Nome = QStringLiteral("Telefone");
        a.Max = 3;
        a.Min = 1;
        a.Identificador = true;
        a.Tipo = QStringLiteral("Número(1)");
        return true;
    };
    p.pagina.Editar();
    // A reference into editados: the next Editar appends to that list and may move its elements,
    // so visto must not be read after it.
    const TAtributoEmEdicao& visto = p.editados.last();
    QCOMPARE(visto.Nome, QStringLiteral("Fone"));
    QVERIFY(visto.Multivalorado);
    QCOMPARE(visto.Max, 21);
    QCOMPARE(visto.Min, 0);
    QCOMPARE(visto.Pai, 1);
    QVERIFY(visto.PaiFixo);
    // The pointer taken in the setup still serves, since editing changes the entry in place
    // instead of replacing it.
    QCOMPARE(p.fone->Nome(), QStringLiteral("Telefone"));
    QCOMPARE(p.fone->CardStr(), QStringLiteral("(1,3)"));
    QVERIFY(p.fone->Identificador());
    QCOMPARE(p.fone->Tipo(), QStringLiteral("Número(1)"));
    QVERIFY(p.m.Mudou());

    // A composite entry shows as such; "Multivalorado" turned off makes it single-valued.
    p.Escolha(QStringLiteral("Endereço"));
    p.resposta = [](TAtributoEmEdicao&) { return true; };
    p.pagina.Editar();
    QVERIFY(p.editados.last().Composto);
    QCOMPARE(p.editados.last().Max, 0);
    // Found under its new name, which also shows that the tree was refreshed after the first edit.
    p.Escolha(QStringLiteral("Telefone"));
    p.resposta = [](TAtributoEmEdicao& a) {
        a.Multivalorado = false;
        a.Max = 0;
        return true;
    };
    p.pagina.Editar();
    QVERIFY(!p.fone->Multivalorado());
    QCOMPARE(p.fone->CardStr(), QString());

    // An emptied name is refused and changes nothing.
    p.Escolha(QStringLiteral("Telefone"));
    // The type is changed along with the bad name to show that a refusal is all or nothing:
    // "Número(1)" must survive.
    p.resposta = [](TAtributoEmEdicao& a) {
        a.Nome.clear();
        a.Tipo = QStringLiteral("outro");
        return true;
    };
    p.erros.clear();
    p.pagina.Editar();
    QCOMPARE(p.erros, QStringList({QStringLiteral("Nome do atributo inválido!")}));
    QCOMPARE(p.fone->Nome(), QStringLiteral("Telefone"));
    QCOMPARE(p.fone->Tipo(), QStringLiteral("Número(1)"));
}

void TesteAtrOcultos::delete_withConfirmation() {
    TPagina p;
    p.pagina.Excluir();
    QCOMPARE(p.erros, QStringList({QStringLiteral("Selecione um atributo válido!")}));
    qxtest::TRoteiro roteiro;
    // The boxes are listed in the order they are expected: "Fone" is declined first, then
    // "Endereço" is confirmed.
    roteiro
        .Caixa(QStringLiteral("Atributo oculto"), QStringLiteral("Confirma a exclusão do atributo \"Fone\"?"),
               TBotao::Nao)
        .Caixa(QStringLiteral("Atributo oculto"),
               QStringLiteral("Confirma a exclusão do atributo \"Endereço\"?"), TBotao::Sim);
    p.Escolha(QStringLiteral("Fone"));
    p.pagina.Excluir();
    QCOMPARE(p.entidade->AOcultos()->Count(), 2);
    QVERIFY(!p.m.Mudou());
    QVERIFY(Item(p.pagina.TreeAtt(), QStringLiteral("Fone")));
    p.Escolha(QStringLiteral("Endereço"));
    p.pagina.Excluir();
    QCOMPARE(p.entidade->AOcultos()->Count(), 1);
    QVERIFY(!Item(p.pagina.TreeAtt(), QStringLiteral("Endereço")));
    // Deleting a composite entry takes its parts with it.
    QVERIFY(!Item(p.pagina.TreeAtt(), QStringLiteral("Rua")));
    QVERIFY(p.m.Mudou());
    QCOMPARE(roteiro.Vistos()[0].Icone, TIconeCaixa::Pergunta);
}

void TesteAtrOcultos::showInTheModel() {
    TPagina p;
    p.pagina.ExibirNoModelo();
    p.Escolha(QStringLiteral("Rua"));
    p.pagina.ExibirNoModelo();
    // One message for nothing chosen and one for "Rua", a part of a composite; in neither case is
    // the callback reached.
    QCOMPARE(p.erros, QStringList({QStringLiteral("Selecione um atributo válido!"),
                                   QStringLiteral("Selecione um atributo válido!")}));
    QVERIFY(p.mostrados.isEmpty());
    // A refusal keeps the entry.
    p.mostrar = false;
    p.Escolha(QStringLiteral("Fone"));
    p.pagina.ExibirNoModelo();
    QCOMPARE(p.mostrados, QList<TAtributoOculto*>({p.fone}));
    QCOMPARE(p.entidade->AOcultos()->Count(), 2);
    p.mostrar = true;
    p.Escolha(QStringLiteral("Fone"));
    p.pagina.ExibirNoModelo();
    // Once the callback reports success the entry leaves the hidden set, so it does not exist in
    // both places.
    QCOMPARE(p.entidade->AOcultos()->Count(), 1);
    QVERIFY(!Item(p.pagina.TreeAtt(), QStringLiteral("Fone")));
}

void TesteAtrOcultos::follow_onlyWhenItChanges() {
    TPagina p;
    // Kept just to compare addresses: a rebuilt tree would have a new root item, so the same
    // pointer means Acompanhe left it alone.
    QTreeWidgetItem* antes = p.pagina.TreeAtt()->topLevelItem(0);
    p.pagina.Acompanhe();
    QCOMPARE(p.pagina.TreeAtt()->topLevelItem(0), antes);
    // Another entry appears, made elsewhere: the page follows.
    p.entidade->AOcultos()->NovoAtributo(QStringLiteral("Novo"), QString(), {-1, -1}, false, {1, 0});
    p.pagina.Acompanhe();
    QVERIFY(Item(p.pagina.TreeAtt(), QStringLiteral("Novo")));
    // Another selection.
    auto* outra = Crie<TEntidade>(p.m, 300, 50);
    p.m.SetSelecionado(outra);
    p.pagina.Acompanhe();
    // The new entity has no hidden attributes, so its tree has no root line either.
    QCOMPARE(p.pagina.TreeAtt()->topLevelItemCount(), 0);
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it.
QX_TEST_MAIN_UI(TesteAtrOcultos)
#include "test_atr_ocultos.moc"
