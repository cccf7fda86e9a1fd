// The command table and its enable rules, checked against the rules of the command set for a series of
// shell states (most of them collected from real models), and the ribbon's markup: every entry bound,
// every reference resolved, one command per key.

#include "diagram/atributo.h"
#include "diagram/entidade.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "shell/RibbonMarkup.h"
#include "shell/uComandos.h"
#include "tests/support/qxtest.h"

#include <QKeySequence>
#include <QSet>

namespace {

using C = TComando;

// Places a new object at the given corner and keeps the size its constructor chose. The object
// receives the model in its constructor, and the tests never delete the pointer they get back.
template <typename T> T* Crie(TModelo& m, int left, int top) {
    auto* x = new T(&m);
    x->SetBounds(left, top, x->Width(), x->Height());
    return x;
}

// Fills a state the way the tests need it: every command is marked as having an action, because a
// command without one is disabled whatever the other rules say. A null model is accepted and
// stands for a shell with nothing open. Focus and clipboard flags are set by the tests that depend
// on them.
TEstadoDoShell Estado(TModelo* m) {
    TEstadoDoShell e;
    e.ComAcao.set();
    e.Colete(m);
    return e;
}

// Names of the commands the rules enable (or check) for a state.
QStringList Habilitados(const TEstadoDosComandos& r) {
    // Walking the command table, rather than a list kept here, means that a command added to the
    // table shows up in each comparison until the expected lists mention it.
    QStringList nomes;
    for (const TDefComando& d : qx::Comandos())
        if (r[d.Id].Habilitado) nomes.append(QString::fromLatin1(d.Nome));
    return nomes;
}

// A check mark is read independently of the enabled flag. Without a model, for instance,
// criar_Cancelar and mod_exibirHint are checked although neither is enabled.
QStringList Marcados(const TEstadoDosComandos& r) {
    QStringList nomes;
    for (const TDefComando& d : qx::Comandos())
        if (r[d.Id].Marcado) nomes.append(QString::fromLatin1(d.Nome));
    return nomes;
}

// Turns command ids into the names that Habilitados and Marcados produce, so both sides of a
// comparison are plain string lists. The constants below call it during static initialisation, so
// NomeDoComando has to work before main runs.
QStringList Nomes(std::initializer_list<C> comandos) {
    QStringList nomes;
    for (C c : comandos)
        nomes.append(qx::NomeDoComando(c));
    return nomes;
}

// The difference between two sets of names, for the failure message.
QString Diferenca(const QStringList& obtido, const QStringList& esperado) {
    // Sets make order and repeated names irrelevant, in line with the comparison made by
    // QX_COMPARE_NOMES.
    const QSet<QString> a(obtido.cbegin(), obtido.cend());
    const QSet<QString> b(esperado.cbegin(), esperado.cend());
    QStringList sobra = (a - b).values();
    QStringList falta = (b - a).values();
    // QSet has no stable order, so both halves are sorted to keep the failure message the same
    // from run to run.
    sobra.sort();
    falta.sort();
    return QStringLiteral("a mais: [%1] faltando: [%2]").arg(sobra.join(' '), falta.join(' '));
}

// Each argument is evaluated once and kept in o_ and e_, since the check and its message both use
// the lists. QVERIFY2 returns from the enclosing function on failure, so the macro belongs in
// functions that return void. The caso argument goes through QStringLiteral and has to be a string
// literal, not a variable.
#define QX_COMPARE_NOMES(obtido, esperado, caso)                                                             \
    do {                                                                                                     \
        const QStringList o_ = (obtido);                                                                     \
        const QStringList e_ = (esperado);                                                                   \
        QVERIFY2(QSet<QString>(o_.cbegin(), o_.cend()) == QSet<QString>(e_.cbegin(), e_.cend()),             \
                 qPrintable(QStringLiteral(caso) + QStringLiteral(": ") + Diferenca(o_, e_)));               \
    } while (false)

// What needs no model at all.
const QStringList Sempre = Nomes({C::arq_novo, C::NovoLogico, C::arq_abrir, C::cfg, C::sis_sair,
                                  C::Exibir_fonte, C::verLogs, C::limpar_logs, C::salva_logs, C::Sobre});
// What any open model adds.
const QStringList ComModelo =
    Nomes({C::criar_texto, C::Criar_TextoII, C::arq_Salvar, C::arq_salvarc, C::arq_fechar, C::autoSalvar,
           C::Imprimir, C::modExportJPG, C::modExportBMP, C::dicFull, C::xsl_maker, C::zoomAmpliar,
           C::zoomReduzir, C::zoomNormal, C::zoomAjustar, C::modExportPDF, C::modExportSVG, C::modExportPNG});
// These are added to Sempre and ComModelo as soon as an empty conceptual model is open. The tests
// build each expected set by adding up such groups.
const QStringList Conceitual =
    Nomes({C::criar_Entidade, C::criar_relacionamento, C::criar_multiRelacao, C::mod_exibirHint});
// One entity is enough for this whole group. A relationship alone enables just part of it, which
// is why rules_objectCounts spells that case out instead of using this constant.
const QStringList ConceitualComEntidade = Nomes(
    {C::criar_atributo, C::criar_attComp, C::criar_attMult, C::criar_attOpc, C::criar_attID, C::criar_GerEsp,
     C::Criar_espA, C::Criar_espB, C::criar_altorelacionamento, C::del_base, C::exp_Logico, C::orgDiagrama});
// The logical counterpart of Conceitual: what an empty logical model adds to the groups valid for
// any model.
const QStringList Logico = Nomes({C::LCriar_tabela, C::addXSLT, C::fisicoTemplate, C::GerarFisico});
// One table is enough for these. LCriar_Relacao is left out because it needs a second table.
const QStringList LogicoComTabela =
    Nomes({C::LCriar_campo, C::LCriar_Fk, C::LCriar_K, C::LCriar_separador, C::del_base, C::orgDiagrama});

} // namespace

// The rules tests collect a TEstadoDoShell from a small model, or fill one in by hand, pass it to
// RegrasDosComandos and mostly compare the complete set of enabled or checked names. A command
// enabled by mistake therefore fails just as a missing one does. The table and ribbon tests read
// static data and need no model.
class TesteDosComandos : public QObject {
    Q_OBJECT
private slots:
    void table_namesTagsAndShortcuts();
    void rules_noModelAndEmptyModels();
    void rules_objectCounts();
    void rules_selection();
    void rules_clipboardAndFocus();
    void rules_checkedTool();
    void rules_historyAndHints();
    void rules_noActionInstalled();
    void ribbon_completeMarkup();
    void ribbon_hints();
};

// One pass over the table collects names, tool numbers and keys into sets, so a repeated value is
// caught at the second command that uses it. The same pass checks that the lookups by name and by
// tool lead back to the command they started from.
void TesteDosComandos::table_namesTagsAndShortcuts() {
    QSet<QString> nomes;
    QSet<int> ferramentas;
    QSet<QString> teclas;
    int comandosDeFerramenta = 0;
    for (const TDefComando& d : qx::Comandos()) {
        const QString nome = QString::fromLatin1(d.Nome);
        QVERIFY2(!nomes.contains(nome), qPrintable(nome));
        nomes.insert(nome);
        // The lookup reports success through its return value and writes the command to the second
        // argument, so the variable is compared only after QVERIFY has passed.
        TComando porNome;
        QVERIFY(qx::ComandoPorNome(nome, porNome));
        QCOMPARE(porNome, d.Id);
        QVERIFY2(*d.Icone, qPrintable(nome));
        // Group 1 holds the drawing tools. Each needs its own tag, or ComandoDaFerramenta could
        // not tell which command a tool belongs to; commands of other groups carry -1 instead.
        if (d.Grupo == 1) {
            ++comandosDeFerramenta;
            QVERIFY(d.Marcavel && d.AutoMarca);
            QVERIFY2(!ferramentas.contains(d.Tag), qPrintable(nome));
            ferramentas.insert(d.Tag);
            TComando daFerramenta;
            QVERIFY(qx::ComandoDaFerramenta(d.Tag, daFerramenta));
            QCOMPARE(daFerramenta, d.Id);
        } else {
            QCOMPARE(d.Tag, -1);
        }
        // Two enabled actions on one key fire neither: every key belongs to one command.
        if (*d.Atalho) {
            // The key is compared in the normalised form QKeySequence gives back, so two spellings
            // of the same combination still collide. An empty sequence means that the text could
            // not be parsed as a key.
            const QKeySequence tecla(QString::fromLatin1(d.Atalho), QKeySequence::PortableText);
            QVERIFY2(!tecla.isEmpty(), d.Atalho);
            QVERIFY2(!teclas.contains(tecla.toString()), d.Atalho);
            teclas.insert(tecla.toString());
        }
    }
    // The count and the set below must agree: 0 to 9 are ten tags, 11 to 18 eight more, 41 to 44
    // four and 61 one, which makes 23. A new tool has to be entered in both places.
    QCOMPARE(comandosDeFerramenta, 23);
    QCOMPARE(ferramentas,
             QSet<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 41, 42, 43, 44, 61}));
    // The keys of the command set; Ctrl+O organizes attributes, so opening a file has no key.
    QCOMPARE(QString::fromLatin1(qx::Comando(C::ac_orgAtt).Atalho), QStringLiteral("Ctrl+O"));
    QCOMPARE(QString::fromLatin1(qx::Comando(C::arq_abrir).Atalho), QString());
    QCOMPARE(QString::fromLatin1(qx::Comando(C::editarDic).Atalho), QStringLiteral("Ctrl+D"));
    // The logical dictionary command is checked through AtalhoMostrado, the key it displays.
    // Putting Ctrl+D in its Atalho as well would break the uniqueness check above, since editarDic
    // already holds it.
    QCOMPARE(QString::fromLatin1(qx::Comando(C::editarDicL).AtalhoMostrado), QStringLiteral("Ctrl+D"));
    QCOMPARE(QString::fromLatin1(qx::Comando(C::edt_Refazer).Atalho), QStringLiteral("Ctrl+R"));
    QCOMPARE(QString::fromLatin1(qx::Comando(C::dicFull).Atalho), QStringLiteral("F12"));
    QCOMPARE(qx::CaptionLimpo(C::arq_salvarc), QStringLiteral("Salvar Como..."));
}

void TesteDosComandos::rules_noModelAndEmptyModels() {
    // The null model goes through the same collection and rules as a real one, so this also shows
    // that neither step needs an open document.
    const TEstadoDosComandos semModelo = qx::RegrasDosComandos(Estado(nullptr));
    QX_COMPARE_NOMES(Habilitados(semModelo), Sempre, "sem modelo");
    QX_COMPARE_NOMES(Marcados(semModelo), Nomes({C::criar_Cancelar, C::verLogs, C::mod_exibirHint}),
                     "sem modelo, marcados");

    TModelo conceitual;
    QX_COMPARE_NOMES(Habilitados(qx::RegrasDosComandos(Estado(&conceitual))), Sempre + ComModelo + Conceitual,
                     "conceitual vazio");

    TModelo logico;
    // A new TModelo is conceptual, as the comparison above relies on; the transformation to
    // logical has to succeed even while the model is empty.
    QVERIFY(logico.TransformTo(TTipoDeModelo::Logico));
    QX_COMPARE_NOMES(Habilitados(qx::RegrasDosComandos(Estado(&logico))), Sempre + ComModelo + Logico,
                     "lógico vazio");
}

// Objects are added one at a time, and after each step the full set is compared, which shows the
// exact count at which a command opens.
void TesteDosComandos::rules_objectCounts() {
    TModelo m;
    Crie<TEntidade>(m, 50, 50);
    const QStringList umaEntidade = Sempre + ComModelo + Conceitual + ConceitualComEntidade;
    QX_COMPARE_NOMES(Habilitados(qx::RegrasDosComandos(Estado(&m))), umaEntidade, "uma entidade");
    // A second object of any kind opens the link tool.
    Crie<TTexto>(m, 300, 50);
    QX_COMPARE_NOMES(Habilitados(qx::RegrasDosComandos(Estado(&m))), umaEntidade + Nomes({C::criar_ligacao}),
                     "uma entidade e um texto");
    // Two entities give the same set as an entity with a text. The link tool depends on how many
    // objects there are, and a second entity opens nothing further.
    TModelo duas;
    Crie<TEntidade>(duas, 50, 50);
    Crie<TEntidade>(duas, 300, 50);
    QX_COMPARE_NOMES(Habilitados(qx::RegrasDosComandos(Estado(&duas))),
                     umaEntidade + Nomes({C::criar_ligacao}), "duas entidades");
    // A relationship alone is an object but no entity: attributes yes, specializations no.
    TModelo soRelacao;
    // Compared with ConceitualComEntidade, four commands stay closed here: criar_GerEsp,
    // Criar_espA, Criar_espB and criar_altorelacionamento.
    Crie<TRelacao>(soRelacao, 50, 50);
    QX_COMPARE_NOMES(Habilitados(qx::RegrasDosComandos(Estado(&soRelacao))),
                     Sempre + ComModelo + Conceitual +
                         Nomes({C::criar_atributo, C::criar_attComp, C::criar_attMult, C::criar_attOpc,
                                C::criar_attID, C::del_base, C::exp_Logico, C::orgDiagrama}),
                     "só uma relação");

    TModelo logico;
    QVERIFY(logico.TransformTo(TTipoDeModelo::Logico));
    Crie<TTabela>(logico, 50, 50);
    const QStringList umaTabela = Sempre + ComModelo + Logico + LogicoComTabela;
    QX_COMPARE_NOMES(Habilitados(qx::RegrasDosComandos(Estado(&logico))), umaTabela, "uma tabela");
    // The second table adds exactly one command, the relation between tables.
    Crie<TTabela>(logico, 300, 50);
    QX_COMPARE_NOMES(Habilitados(qx::RegrasDosComandos(Estado(&logico))),
                     umaTabela + Nomes({C::LCriar_Relacao}), "duas tabelas");
}

// Runs in three steps: selections made in a real conceptual model, states whose flags are set by
// hand, and a selected table in a logical model. The first two compare against the same base set.
void TesteDosComandos::rules_selection() {
    TModelo m;
    auto* entidade = Crie<TEntidade>(m, 50, 50);
    // Creating the attribute through the entity gives the entity an attribute of its own. Without
    // it the entity row below could not expect ac_orgAtt and selAtt.
    TAtributo* atributo = entidade->NovoAtributo(QStringLiteral("nome"));
    auto* relacao = Crie<TRelacao>(m, 300, 50);
    auto* texto = Crie<TTexto>(m, 300, 300);
    // What the model allows with nothing selected. criar_ligacao belongs here because the model
    // holds more than one object.
    const QStringList base =
        Sempre + ComModelo + Conceitual + ConceitualComEntidade + Nomes({C::criar_ligacao});
    // The group shared by selected objects that have a dictionary entry. A text does not enable
    // editarDic, so its row lists the other three commands itself.
    const QStringList selecao = Nomes({C::edt_copy, C::edt_cut, C::Del, C::editarDic});

    struct TCaso {
        const char* Nome;
        TBase* Objeto;
        QStringList Mais;
    };
    const QList<TCaso> casos = {
        {"entidade com atributo", entidade, selecao + Nomes({C::ac_orgAtt, C::selAtt})},
        {"atributo", atributo, selecao + Nomes({C::ao_Ocultar, C::promo_entidade})},
        {"relação", relacao, selecao + Nomes({C::promo_ea})},
        {"texto", texto, Nomes({C::edt_copy, C::edt_cut, C::Del})},
    };
    for (const TCaso& caso : casos) {
        // The selection has to be set before Estado is called, because the state is collected from
        // the model at that moment and does not follow later changes.
        m.SetSelecionado(caso.Objeto);
        TEstadoDoShell e = Estado(&m);
        // Copy and cut need the drawing to have the focus, as rules_clipboardAndFocus shows, so a
        // selection alone would not produce the expected set.
        e.FocoNoDesenho = true;
        QX_COMPARE_NOMES(Habilitados(qx::RegrasDosComandos(e)), base + caso.Mais, "seleção");
        QVERIFY2(e.TemSelecao, caso.Nome);
    }

    // Kinds of selection that are easier stated than built.
    struct TCasoManual {
        const char* Nome;
        std::function<void(TEstadoDoShell&)> Ajuste;
        QStringList Mais;
    };
    // Each row switches on the flags that describe one kind of selection and lists what comes on
    // top of the base set. A compound attribute gains ac_orgAtt and selAtt, while a sub-attribute
    // loses promo_entidade and keeps ao_Ocultar. The two specialization rows each offer the
    // conversion to the other kind.
    const QList<TCasoManual> manuais = {
        {"atributo composto", [](TEstadoDoShell& e) { e.EhAtributo = e.AtributoComposto = true; },
         selecao + Nomes({C::ao_Ocultar, C::promo_entidade, C::ac_orgAtt, C::selAtt})},
        {"sub-atributo", [](TEstadoDoShell& e) { e.EhAtributo = e.AtributoDeBarra = true; },
         selecao + Nomes({C::ao_Ocultar})},
        {"relação com atributos",
         [](TEstadoDoShell& e) { e.EhRelacao = e.EhBaseRelacao = e.SelecaoTemAtributos = true; },
         selecao + Nomes({C::promo_ea, C::selAtt})},
        {"especialização opcional", [](TEstadoDoShell& e) { e.EhEspecializacao = true; },
         selecao + Nomes({C::covToRest})},
        {"especialização restrita",
         [](TEstadoDoShell& e) { e.EhEspecializacao = e.EspecializacaoRestrita = true; },
         selecao + Nomes({C::convToOpc})},
        {"duas seleções sem atributos", [](TEstadoDoShell& e) { e.TotalSelecionado = 2; },
         selecao + Nomes({C::selAtt})},
    };
    for (const TCasoManual& caso : manuais) {
        TEstadoDoShell e;
        e.ComAcao.set();
        e.TemModelo = e.TemSelecao = e.FocoNoDesenho = true;
        // The counts stand in for a model with several objects, so that the same base set applies:
        // one entity opens the entity group and a second object opens the link tool.
        e.QtdBase = 3;
        e.QtdEntidade = 2;
        e.TotalSelecionado = 1;
        // The adjustment runs after the common values so that it can replace them. The last row
        // depends on this order when it changes TotalSelecionado from 1 to 2.
        caso.Ajuste(e);
        QX_COMPARE_NOMES(Habilitados(qx::RegrasDosComandos(e)), base + caso.Mais, "seleção manual");
    }

    // In a logical model the dictionary of a table is the logical one; both share Ctrl+D, which the
    // conceptual command owns, so that one stays enabled too.
    TModelo logico;
    QVERIFY(logico.TransformTo(TTipoDeModelo::Logico));
    // The model holds this single table, so LCriar_Relacao stays out of the expected set.
    logico.SetSelecionado(Crie<TTabela>(logico, 50, 50));
    TEstadoDoShell e = Estado(&logico);
    e.FocoNoDesenho = true;
    QX_COMPARE_NOMES(Habilitados(qx::RegrasDosComandos(e)),
                     Sempre + ComModelo + Logico + LogicoComTabela +
                         Nomes({C::edt_copy, C::edt_cut, C::Del, C::editarDic, C::editarDicL}),
                     "tabela selecionada");
}

void TesteDosComandos::rules_clipboardAndFocus() {
    TModelo m;
    auto* entidade = Crie<TEntidade>(m, 50, 50);
    m.SetSelecionado(entidade);
    const QStringList copiar = Nomes({C::edt_copy, C::edt_cut});
    const QStringList colar = Nomes({C::edt_paste});
    struct TCaso {
        bool Texto, Foco;
        QStringList Esperado;
    };
    // Covers all four combinations of clipboard text and focus. Without focus nothing is offered,
    // with focus alone copy and cut are, and paste needs both.
    for (const TCaso& caso : QList<TCaso>{
             {false, false, {}}, {true, false, {}}, {false, true, copiar}, {true, true, copiar + colar}}) {
        TEstadoDoShell e = Estado(&m);
        e.AreaDeTransferenciaComTexto = caso.Texto;
        e.FocoNoDesenho = caso.Foco;
        const TEstadoDosComandos r = qx::RegrasDosComandos(e);
        QStringList obtido;
        // Just the three clipboard commands are looked at, so the expected lists need not repeat
        // everything else that the selected entity enables.
        for (C c : {C::edt_copy, C::edt_cut, C::edt_paste})
            if (r[c].Habilitado) obtido.append(qx::NomeDoComando(c));
        QX_COMPARE_NOMES(obtido, caso.Esperado, "área de transferência");
    }
    // Paste needs no selection.
    m.DesSelecione();
    // A fresh state is collected after the selection is cleared, since the ones built in the loop
    // still describe a selected entity.
    TEstadoDoShell e = Estado(&m);
    e.AreaDeTransferenciaComTexto = e.FocoNoDesenho = true;
    const TEstadoDosComandos r = qx::RegrasDosComandos(e);
    QVERIFY(r[C::edt_paste].Habilitado);
    QVERIFY(!r[C::edt_copy].Habilitado);
}

// Activates each tool in turn on the same model and expects its command to be the one checked
// tool. verLogs and mod_exibirHint appear in each result because they are checked in the initial
// state.
void TesteDosComandos::rules_checkedTool() {
    TModelo m;
    Crie<TEntidade>(m, 50, 50);
    for (const TDefComando& d : qx::Comandos()) {
        if (d.Grupo != 1) continue;
        m.SetFerramenta(qx::FerramentaDoNumero(d.Tag));
        const TEstadoDosComandos r = qx::RegrasDosComandos(Estado(&m));
        QX_COMPARE_NOMES(Marcados(r),
                         QStringList({QString::fromLatin1(d.Nome), qx::NomeDoComando(C::verLogs),
                                      qx::NomeDoComando(C::mod_exibirHint)}),
                         "ferramenta");
        // "Cancelar" is there to leave a tool.
        QCOMPARE(r[C::criar_Cancelar].Habilitado, d.Tag != 0);
    }
    m.SetFerramenta(TFerramenta::Nenhuma);
    TEstadoDoShell e = Estado(&m);
    e.AutoSalvar = true;
    // Switching off the two flags that start out true leaves the tool mark and autoSalvar as the
    // only expected check marks.
    e.LogVisivel = e.ExibirHint = false;
    QX_COMPARE_NOMES(Marcados(qx::RegrasDosComandos(e)), Nomes({C::criar_Cancelar, C::autoSalvar}),
                     "auto salvar");
}

// Changes one state step by step and reruns the rules each time, since a result does not follow
// later edits to the state it came from.
void TesteDosComandos::rules_historyAndHints() {
    TModelo m;
    TEstadoDoShell e = Estado(&m);
    TEstadoDosComandos r = qx::RegrasDosComandos(e);
    QVERIFY(!r[C::edt_Desfazer].Habilitado);
    QVERIFY(!r[C::edt_Refazer].Habilitado);
    // The hint is built even while the command is disabled. The count is kept as text and reads 0
    // until a value is set.
    QCOMPARE(r.DicaDesfazer, QStringLiteral("Desfazer [0]"));
    e.PodeDesfazer = true;
    e.QtdDesfazer = QStringLiteral("3");
    e.PodeRefazer = true;
    e.QtdRefazer = QStringLiteral("1");
    r = qx::RegrasDosComandos(e);
    QVERIFY(r[C::edt_Desfazer].Habilitado);
    QVERIFY(r[C::edt_Refazer].Habilitado);
    QCOMPARE(r.DicaDesfazer, QStringLiteral("Desfazer [3]"));
    QCOMPARE(r.DicaRefazer, QStringLiteral("Refazer [1]"));
    // Without a model the history has nothing to offer.
    e.TemModelo = false;
    // The undo and redo flags are still true from the previous step, so it is the missing model
    // alone that disables both commands here.
    r = qx::RegrasDosComandos(e);
    QVERIFY(!r[C::edt_Desfazer].Habilitado);
    QVERIFY(!r[C::edt_Refazer].Habilitado);
}

void TesteDosComandos::rules_noActionInstalled() {
    TModelo logico;
    QVERIFY(logico.TransformTo(TTipoDeModelo::Logico));
    TEstadoDoShell e = Estado(&logico);
    // An empty logical model would enable all four of these commands, as
    // rules_noModelAndEmptyModels shows. Clearing their bits is therefore the sole reason they
    // come out disabled, and addXSLT, which keeps its bit, shows that the others are unaffected.
    for (C c : {C::GerarFisico, C::fisicoTemplate, C::Imprimir, C::dicFull})
        e.ComAcao.reset(static_cast<size_t>(qx::Indice(c)));
    const TEstadoDosComandos r = qx::RegrasDosComandos(e);
    for (C c : {C::GerarFisico, C::fisicoTemplate, C::Imprimir, C::dicFull})
        QVERIFY2(!r[c].Habilitado, qPrintable(qx::NomeDoComando(c)));
    QVERIFY(r[C::addXSLT].Habilitado);
    // The site link has nowhere to go.
    e.ComAcao.set();
    // All action bits are set again before this check, so the command is disabled by its own rule
    // and not for lack of an action.
    QVERIFY(!qx::RegrasDosComandos(e)[C::aj_site].Habilitado);
}

// Works in three steps: gather every id in the table, walk the tree from its roots, and compare
// what was reached with what exists. The set of commands met on the way then shows whether any
// command has no entry.
void TesteDosComandos::ribbon_completeMarkup() {
    QSet<int> ids;
    for (const TItemRibbon& item : qx::Ribbon()) {
        QVERIFY2(!ids.contains(item.Id), qPrintable(QString::number(item.Id)));
        ids.insert(item.Id);
    }
    // Every entry is reached from a root exactly once (the "Seleção" toggles are two entries of one
    // command), every child exists, every button runs a command or opens the entries it holds.
    QSet<int> alcancados;
    QSet<int> comandos;
    // A lambda cannot name itself, so it is held in a std::function and captured by reference in
    // order to recurse. A failed check returns from the current call only; the failure is still
    // recorded while the walk goes on with the next entry.
    std::function<void(int)> visite = [&](int id) {
        const TItemRibbon* item = qx::ItemRibbon(id);
        QVERIFY2(item, qPrintable(QString::number(id)));
        // This check has to come before the children are visited: an entry that led back to itself
        // would otherwise recurse without end.
        QVERIFY2(!alcancados.contains(id), qPrintable(QString::number(id)));
        alcancados.insert(id);
        const QList<int> filhos = qx::FilhosRibbon(*item);
        if (qx::EhBotaoRibbon(*item))
            QVERIFY2(qx::ComandoRibbon(*item) || !filhos.isEmpty(), qPrintable(QString::number(id)));
        // A toggle shows a check mark, so it needs a command, and that command must be checkable.
        // The next check asks the reverse of a plain action, whose check state would have nowhere
        // to show.
        if (item->Tipo == TTipoRibbon::Alternar) {
            QVERIFY(qx::ComandoRibbon(*item));
            QVERIFY2(qx::Comando(*qx::ComandoRibbon(*item)).Marcavel, qPrintable(QString::number(id)));
        }
        if (item->Tipo == TTipoRibbon::Acao)
            QVERIFY2(!qx::Comando(*qx::ComandoRibbon(*item)).Marcavel, qPrintable(QString::number(id)));
        // Indices are collected rather than entries, so a command that appears in several places
        // counts once.
        if (const auto c = qx::ComandoRibbon(*item)) comandos.insert(qx::Indice(*c));
        for (int filho : filhos)
            visite(filho);
    };
    for (int raiz : {qx::RibbonFaixa, qx::RibbonMenuDaAplicacao, qx::RibbonAcessoRapido, qx::RibbonAjuda})
        visite(raiz);
    // An id missing on the left is an entry that no root leads to. Ids on the left cannot be
    // unknown, because visite has already rejected them.
    QCOMPARE(alcancados, ids);
    // Every command has a ribbon entry.
    for (const TDefComando& d : qx::Comandos())
        QVERIFY2(comandos.contains(qx::Indice(d.Id)), d.Nome);
    // The tabs by mode, in order.
    QCOMPARE(qx::FilhosRibbon(*qx::ItemRibbon(qx::RibbonFaixa)), QList<int>({3, 4, 2}));
    // Modos is a set of flags, so a tab shown in both kinds of model combines them with a bitwise
    // or, as tab 2 does.
    QCOMPARE(qx::ItemRibbon(3)->Modos, qx::ModoConceitual);
    QCOMPARE(qx::ItemRibbon(4)->Modos, qx::ModoLogico);
    QCOMPARE(qx::ItemRibbon(2)->Modos, qx::ModoConceitual | qx::ModoLogico);
    // Child lists are compared with their order, because the order of the ids is the order of the
    // entries.
    QCOMPARE(qx::FilhosRibbon(*qx::ItemRibbon(qx::RibbonAcessoRapido)), QList<int>({48, 49, 41}));
    QCOMPARE(qx::FilhosRibbon(*qx::ItemRibbon(79)), QList<int>({70, 71, 72, 73, 74, 75, 76, 77}));
}

// A hint is a bold title followed by a line break and a description.
void TesteDosComandos::ribbon_hints() {
    QCOMPARE(
        qx::DicaDoComando(C::edt_copy),
        QStringLiteral("<b>Copiar para Área de Transferência</b><br>Permite copiar o objeto selecionado no "
                       "modelo corrente para a Área de Transferência"));
    // A command without a ribbon tooltip shows its caption and hint.
    QCOMPARE(qx::DicaDoComando(C::arq_abrir),
             QStringLiteral("<b>Abrir</b><br>Abrir modelo (Lógico ou Conceitual)"));
    QCOMPARE(
        qx::DicaDoComando(C::criar_attComp),
        QStringLiteral("<b>Criar Atributo Composto</b><br>Permite criar um novo atributo composto no modelo "
                       "conceitual atual."));
    // With no description to show, the line break is left out as well and the title stands alone.
    QCOMPARE(qx::DicaDoComando(C::sis_sair), QStringLiteral("<b>Sair</b>"));
    // The second argument replaces the stored description but not the title. This is how the text
    // that the rules build for undo, with its current count, can reach the tooltip.
    QCOMPARE(qx::DicaDoComando(C::edt_Desfazer, QStringLiteral("Desfazer [2]")),
             QStringLiteral("<b>Desfazer</b><br>Desfazer [2]"));
    // An entry can also give its hint directly, without going through a command.
    QCOMPARE(qx::DicaRibbon(*qx::ItemRibbon(94)), QStringLiteral("<b>Documentos Recentes</b>"));
}

QX_TEST_MAIN(TesteDosComandos)
#include "test_comandos.moc"
