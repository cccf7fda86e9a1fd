// The command set inside the real main window: one action per key, the commands still waiting for their
// work, the rules following the window's models, undo and redo with their hints, keys with their ribbon
// page hidden, the conversion run from the window (the same logical model as quadrix-cli convert with the
// same answers), the context menu, the navigation menus, the log commands, the about box and font window.

#include "diagram/att.h"
#include "diagram/entidade.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "output/ui/CfgFonte.h"
#include "shell/RibbonMarkup.h"
#include "shell/WriterMsg.h"
#include "shell/ui/AtrOcultos.h"
#include "shell/ui/ComandosDaJanela.h"
#include "shell/ui/LogView.h"
#include "shell/ui/StatusPrincipal.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/qxRibbon.h"
#include "shell/ui/uApp.h"
#include "tests/support/despejo.h"
#include "tests/support/ferramentas.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using C = TComando;

// The window with its commands, shown and active, the scripted desktop installed first.
struct TJanela {
    qxtest::TRoteiro roteiro;
    TqxFmPrincipal janela;
    QStringList erros;

    TJanela() {
        janela.ExibaErro = [this](TBase*, const QString& texto, int) { erros.append(texto); };
        janela.show();
        if (!QTest::qWaitForWindowActive(&janela)) QTest::qFail("janela inativa", __FILE__, __LINE__);
        Espere();
    }
    ~TJanela() {
        for (TModelo* m : janela.Visual()->Modelos())
            m->SetMudou(false);
    }
    TComandosDaJanela& Instalados() const { return *qx::ComandosDe(janela); }
    TqxComandos& Comandos() const { return Instalados().Comandos(); }
    QAction* Acao(C c) const { return Comandos().Acao(c); }
    TqxRibbon& Ribbon() const { return Instalados().Ribbon(); }
    TModelo* Modelo() const { return janela.Modelo(); }

    void Espere() {
        QCoreApplication::processEvents();
        if (Modelo()) Modelo()->ProcesseAvisos();
        QCoreApplication::processEvents();
    }
    // A tool command, then a click with it on the drawing area.
    void Desenhe(C ferramenta, QPoint p) {
        Espere();
        Acao(ferramenta)->trigger();
        QTest::mouseClick(janela.Canvas(), Qt::LeftButton, Qt::NoModifier, p);
        Espere();
    }
    void Foque() {
        janela.Canvas()->setFocus();
        Espere();
    }
};

// A dialog step that picks option `opcao` of the question dialog and presses OK.
std::function<int(QDialog&)> Responda(int opcao) {
    return [opcao](QDialog& d) {
        const QList<QRadioButton*> opcoes =
            d.findChild<QGroupBox*>(QStringLiteral("Texto2"))->findChildren<QRadioButton*>();
        if (opcao >= opcoes.size()) {
            QTest::qFail("opção inexistente", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        opcoes[opcao]->click();
        d.findChild<QPushButton*>(QStringLiteral("OK"))->click();
        return d.result();
    };
}

} // namespace

class TesteComandosNaJanela : public QObject {
    Q_OBJECT
private slots:
    void oneActionPerKey();
    void commandsWithoutWorkYet();
    void clipboard();
    void promotionsAndHiddenAttributes();
    void rulesFollowTheModels();
    void noModelKeysAndWork();
    void undoAndRedo();
    void keysWithThePageHidden();
    void tabNoDesenhoSemSelecao();
    void conversionSameAsTheCli();
    void cancelledConversion();
    void contextMenuOnTheDrawing();
    void navigation();
    void logCommands();
    void aboutAndFont();
    void hiddenAttributesPage();
};

void TesteComandosNaJanela::oneActionPerKey() {
    TJanela j;
    QCOMPARE(j.janela.menuWidget(), static_cast<QWidget*>(&j.Ribbon()));
    // The provisional tool bars gave way to the ribbon.
    QVERIFY(!j.janela.findChild<QToolBar*>(QStringLiteral("Arquivo")));
    QVERIFY(!j.janela.findChild<QToolBar*>(QStringLiteral("Ferramentas")));
    // Two actions on one key in one window fire neither: every key has one action.
    QHash<QString, QString> donos;
    for (QAction* a : j.janela.findChildren<QAction*>()) {
        for (const QKeySequence& tecla : a->shortcuts()) {
            const QString texto = tecla.toString();
            QVERIFY2(!donos.contains(texto), qPrintable(texto + QStringLiteral(": ") + donos.value(texto) +
                                                        QStringLiteral(", ") + a->objectName()));
            donos.insert(texto, a->objectName());
        }
    }
    for (const TDefComando& d : qx::Comandos()) {
        QVERIFY2(j.janela.actions().contains(j.Acao(d.Id)), d.Nome);
        if (*d.Atalho)
            QCOMPARE(donos.value(QKeySequence(QString::fromLatin1(d.Atalho)).toString()),
                     QString::fromLatin1(d.Nome));
    }
}

void TesteComandosNaJanela::commandsWithoutWorkYet() {
    TJanela j;
    // Every command has its work but the site link, which has nowhere to go (it stays disabled).
    for (const TDefComando& d : qx::Comandos())
        QCOMPARE(j.Comandos().Registrado(d.Id), d.Id != C::aj_site);
    QVERIFY(!j.Acao(C::aj_site)->isEnabled());
}

void TesteComandosNaJanela::clipboard() {
    TJanela j;
    j.Desenhe(C::criar_Entidade, QPoint(100, 100));
    TBase* entidade = j.Modelo()->Objetos().first();
    j.Modelo()->SetSelecionado(entidade);
    j.Espere();
    // Ctrl+C with the conceptual tab shown (the clipboard group sits on "Opções").
    QCOMPARE(j.Ribbon().Abas()->currentIndex(), j.Ribbon().IndiceDaAba(3));
    QVERIFY(!j.Ribbon().Botao(52)->isVisible());
    QVERIFY(!j.Acao(C::edt_paste)->isEnabled());
    j.Foque();
    QTest::keyClick(j.janela.Canvas(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(j.roteiro.TextoDaAreaDeTransferencia().contains(QStringLiteral("MER")));
    j.Espere();
    QVERIFY(j.Acao(C::edt_paste)->isEnabled());
    QTest::keyClick(j.janela.Canvas(), Qt::Key_V, Qt::ControlModifier);
    j.Espere();
    QCOMPARE(j.Modelo()->QtdEntidade(), 2);
    QVERIFY(j.Modelo()->FindByName(entidade->Nome() + QStringLiteral("_1")));
    // The ribbon's button pastes too, the focus staying on the drawing.
    j.Ribbon().Abas()->setCurrentIndex(j.Ribbon().IndiceDaAba(2));
    QTest::mouseClick(j.Ribbon().Botao(51), Qt::LeftButton);
    j.Espere();
    QCOMPARE(j.Modelo()->QtdEntidade(), 3);
    QVERIFY(j.janela.Canvas()->hasFocus());

    // Ctrl+C in an edit box copies its text, not the drawing's objects.
    const QString antes = j.roteiro.TextoDaAreaDeTransferencia();
    auto* caixa = new QLineEdit(QStringLiteral("texto"), j.janela.PanEditor());
    j.janela.PanEditor()->layout()->addWidget(caixa);
    caixa->show();
    caixa->setFocus();
    caixa->selectAll();
    j.Espere();
    QVERIFY(!j.Acao(C::edt_copy)->isEnabled());
    QVERIFY(!j.Acao(C::edt_paste)->isEnabled());
    QTest::keyClick(caixa, Qt::Key_C, Qt::ControlModifier);
    j.Espere();
    QCOMPARE(j.roteiro.TextoDaAreaDeTransferencia(), antes);
    QCOMPARE(j.Modelo()->QtdEntidade(), 3);
    delete caixa;

    // Cut with three selected: one warning, all three copied, only the first deleted.
    const QList<TBase*> entidades = j.Modelo()->Objetos();
    j.Modelo()->SetSelecionado(entidades[0]);
    j.Modelo()->AlterneSelecao(entidades[1]);
    j.Modelo()->AlterneSelecao(entidades[2]);
    QCOMPARE(j.Modelo()->TotalSelecionado(), 3);
    j.Foque();
    QTest::keyClick(j.janela.Canvas(), Qt::Key_X, Qt::ControlModifier);
    j.Espere();
    QCOMPARE(
        j.erros,
        QStringList({QStringLiteral("Apenas a primeira seleção será recortada, as demais serão copiadas!")}));
    QCOMPARE(j.Modelo()->QtdEntidade(), 2);
    j.Foque();
    QTest::keyClick(j.janela.Canvas(), Qt::Key_V, Qt::ControlModifier);
    j.Espere();
    QCOMPARE(j.Modelo()->QtdEntidade(), 5);
}

void TesteComandosNaJanela::promotionsAndHiddenAttributes() {
    TJanela j;
    j.Desenhe(C::criar_Entidade, QPoint(100, 100));
    j.Desenhe(C::criar_Entidade, QPoint(500, 100));
    TBase* cliente = j.Modelo()->Objetos()[0];
    TBase* pedido = j.Modelo()->Objetos()[1];
    j.Acao(C::criar_ligacao)->trigger();
    QTest::mouseClick(j.janela.Canvas(), Qt::LeftButton, Qt::NoModifier, cliente->BoundsRect().center());
    QTest::mouseClick(j.janela.Canvas(), Qt::LeftButton, Qt::NoModifier, pedido->BoundsRect().center());
    j.Espere();
    j.Desenhe(C::criar_atributo, cliente->BoundsRect().center());
    QCOMPARE(cliente->Atributos().size(), 1);
    TBase* atributo = cliente->Atributos().first();

    // "Ocultar Atributo" from the ribbon's drop-down: the attribute goes into the entity's hidden tree.
    j.Modelo()->SetSelecionado(atributo);
    j.Espere();
    QVERIFY(j.Acao(C::ao_Ocultar)->isEnabled());
    j.Ribbon().AcaoDoItem(70)->trigger();
    j.Espere();
    QVERIFY(cliente->Atributos().isEmpty());
    QCOMPARE(cliente->AOcultos()->Count(), 1);
    // "Exibir no  modelo" brings it back.
    j.Modelo()->SetSelecionado(cliente);
    j.Espere();
    TqxAtrOcultos& pagina = j.Instalados().AtrOcultos();
    const QString nome = cliente->AOcultos()->AtributosOcultos().first()->Nome();
    pagina.TreeAtt()->setCurrentItem(
        pagina.TreeAtt()->findItems(nome, Qt::MatchExactly | Qt::MatchRecursive).first());
    QVERIFY(pagina.BotaoExibir()->isEnabled());
    pagina.BotaoExibir()->trigger();
    j.Espere();
    QCOMPARE(cliente->AOcultos()->Count(), 0);
    QCOMPARE(cliente->Atributos().size(), 1);
    QCOMPARE(cliente->Atributos().first()->Nome(), nome);

    // The relationship promoted to an associative entity.
    TBase* relacao = nullptr;
    for (TBase* b : j.Modelo()->Objetos())
        if (b->ClassName() == QLatin1String("TRelacao")) relacao = b;
    QVERIFY(relacao);
    j.Modelo()->SetSelecionado(relacao);
    j.Espere();
    QVERIFY(j.Acao(C::promo_ea)->isEnabled());
    j.Acao(C::promo_ea)->trigger();
    j.Espere();
    QVERIFY(j.erros.isEmpty());
    bool associativa = false;
    for (TBase* b : j.Modelo()->Objetos())
        associativa = associativa || b->ClassName() == QLatin1String("TEntidadeAssoss");
    QVERIFY(associativa);
    // A refused promotion says so: the attribute of an entity is promoted, a sub-attribute is not offered.
    j.Modelo()->SetSelecionado(cliente->Atributos().first());
    j.Espere();
    QVERIFY(j.Acao(C::promo_entidade)->isEnabled());
    j.Acao(C::promo_entidade)->trigger();
    j.Espere();
    QVERIFY(j.erros.isEmpty());
    QCOMPARE(j.Modelo()->QtdEntidade(), 4); // two, the associative entity and the promoted attribute
}

void TesteComandosNaJanela::rulesFollowTheModels() {
    TJanela j;
    QCOMPARE(j.Ribbon().Modo(), 0);
    QVERIFY(j.Acao(C::criar_Entidade)->isEnabled());
    QVERIFY(!j.Acao(C::criar_atributo)->isEnabled());
    QVERIFY(!j.Acao(C::criar_ligacao)->isEnabled());
    QVERIFY(!j.Acao(C::exp_Logico)->isEnabled());
    // An entity drawn by clicks opens the attribute tools and the conversion; a second one the link.
    j.Desenhe(C::criar_Entidade, QPoint(100, 100));
    QVERIFY(j.Acao(C::criar_atributo)->isEnabled());
    QVERIFY(j.Acao(C::exp_Logico)->isEnabled());
    QVERIFY(!j.Acao(C::criar_ligacao)->isEnabled());
    j.Desenhe(C::criar_Entidade, QPoint(400, 100));
    QVERIFY(j.Acao(C::criar_ligacao)->isEnabled());
    // The model's own end of the tool shows on the commands.
    QCOMPARE(j.Modelo()->Ferramenta(), TFerramenta::Nenhuma);
    QVERIFY(j.Acao(C::criar_Cancelar)->isChecked());
    QVERIFY(j.Ribbon().AcaoDoItem(39)->isChecked());

    // A logical model: the other tab and the logical tools.
    j.Acao(C::NovoLogico)->trigger();
    j.Espere();
    QCOMPARE(j.Ribbon().Modo(), 1);
    QCOMPARE(j.Ribbon().Abas()->currentIndex(), j.Ribbon().IndiceDaAba(4));
    QVERIFY(!j.Acao(C::criar_Entidade)->isEnabled());
    QVERIFY(j.Acao(C::LCriar_tabela)->isEnabled());
    QVERIFY(j.Acao(C::GerarFisico)->isEnabled());
    QVERIFY(!j.Acao(C::LCriar_campo)->isEnabled());
    j.Desenhe(C::LCriar_tabela, QPoint(100, 100));
    QVERIFY(j.Acao(C::LCriar_campo)->isEnabled());
    QVERIFY(!j.Acao(C::LCriar_Relacao)->isEnabled());
    // Back on the conceptual model through its tab.
    auto* abas = j.janela.findChild<QTabBar*>(QStringLiteral("Abas"));
    QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier, abas->tabRect(0).center());
    j.Espere();
    QCOMPARE(j.Ribbon().Modo(), 0);
    QVERIFY(j.Acao(C::criar_ligacao)->isEnabled());

    // With every model closed, what needs one is off.
    for (TModelo* m : j.janela.Visual()->Modelos())
        m->SetMudou(false);
    while (j.Modelo()) {
        j.Acao(C::arq_fechar)->trigger();
        j.Espere();
    }
    for (const TDefComando& d : qx::Comandos())
        if (d.PrecisaModelo) QVERIFY2(!j.Acao(d.Id)->isEnabled(), d.Nome);
    QVERIFY(j.Acao(C::arq_novo)->isEnabled());
    QVERIFY(j.Acao(C::cfg)->isEnabled());
    j.Acao(C::arq_novo)->trigger();
    j.Espere();
    QVERIFY(j.Modelo());
    QVERIFY(j.Acao(C::arq_fechar)->isEnabled());
}

void TesteComandosNaJanela::noModelKeysAndWork() {
    TJanela j;
    for (TModelo* m : j.janela.Visual()->Modelos())
        m->SetMudou(false);
    while (j.Modelo()) {
        j.Acao(C::arq_fechar)->trigger();
        j.Espere();
    }
    auto fecheTudo = [&j] {
        while (j.Modelo()) {
            j.Modelo()->SetMudou(false);
            j.Acao(C::arq_fechar)->trigger();
            j.Espere();
        }
    };
    // Every command key pressed as a person would, on whatever has the focus: a disabled command does
    // nothing (no box, no model); an enabled one does its work.
    for (const TDefComando& d : qx::Comandos()) {
        if (!*d.Atalho || d.Id == C::sis_sair) continue;
        const QKeySequence tecla(QString::fromLatin1(d.Atalho));
        const bool habilitado = j.Acao(d.Id)->isEnabled();
        QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget() : &j.janela;
        const qsizetype vistos = j.roteiro.Vistos().size();
        QTest::keySequence(alvo, tecla);
        j.Espere();
        const QString nome = QString::fromLatin1(d.Nome);
        if (!habilitado) {
            QVERIFY2(j.roteiro.Vistos().size() == vistos && !j.Modelo() && j.erros.isEmpty(), d.Nome);
            continue;
        }
        if (d.Id == C::arq_novo || d.Id == C::NovoLogico) {
            QVERIFY2(j.Modelo(), d.Nome);
            QCOMPARE(j.Modelo()->TipoDeModelo(),
                     d.Id == C::arq_novo ? TTipoDeModelo::Conceitual : TTipoDeModelo::Logico);
            fecheTudo();
        } else if (d.Id == C::Exibir_fonte) {
            QVERIFY(j.Instalados().Fonte().isVisible());
            j.Instalados().Fonte().close();
        } else {
            QFAIL(qPrintable(nome + QStringLiteral(" habilitado sem modelo")));
        }
    }
    // The commands enabled without a model and reached by the menu or the ribbon only work too.
    j.roteiro.Abrir(QString())
        .Dialogo(QStringLiteral("qxFmCfg"), [](QDialog&) { return int(QDialog::Rejected); })
        .Dialogo(QStringLiteral("frmSobre"), [](QDialog&) { return int(QDialog::Accepted); })
        .Salvar(QString());
    for (C c : {C::arq_abrir, C::cfg, C::Sobre, C::salva_logs, C::limpar_logs}) {
        QVERIFY(j.Acao(c)->isEnabled());
        j.Acao(c)->trigger();
        j.Espere();
    }
    j.roteiro.Confira();
    QStringList tipos;
    for (const qxtest::TVisto& v : j.roteiro.Vistos())
        tipos << v.Tipo;
    QCOMPARE(tipos, (QStringList{QStringLiteral("abrir"), QStringLiteral("dialogo"),
                                 QStringLiteral("dialogo"), QStringLiteral("salvar")}));
    const bool logVisivel = j.Acao(C::verLogs)->isChecked();
    j.Acao(C::verLogs)->trigger();
    QCOMPARE(j.Acao(C::verLogs)->isChecked(), !logVisivel);
    QVERIFY(!j.Modelo());
    QVERIFY(j.erros.isEmpty());
}

void TesteComandosNaJanela::undoAndRedo() {
    TJanela j;
    TMemoria* memoria = j.janela.Visual()->Memoria();
    QAction* desfazer = j.Acao(C::edt_Desfazer);
    QAction* refazer = j.Acao(C::edt_Refazer);
    QVERIFY(!desfazer->isEnabled() && !refazer->isEnabled());
    QCOMPARE(desfazer->toolTip(), QStringLiteral("<b>Desfazer</b><br>Desfazer [0]"));
    // Three entities, each snapshotted by the history's timer.
    const auto edite = [&](QPoint p) {
        j.Desenhe(C::criar_Entidade, p);
        for (int i = 0; i < 11; ++i)
            memoria->tick();
        j.Comandos().MarqueSujo();
        j.Espere();
    };
    edite(QPoint(100, 100));
    edite(QPoint(300, 100));
    edite(QPoint(500, 100));
    QCOMPARE(j.Modelo()->QtdEntidade(), 3);
    QVERIFY(desfazer->isEnabled());
    // The snapshot of the empty model and one per entity.
    QCOMPARE(desfazer->toolTip(), QStringLiteral("<b>Desfazer</b><br>Desfazer [3]"));
    QCOMPARE(j.Ribbon().AcaoDoItem(48)->toolTip(), desfazer->toolTip());
    // Ctrl+Z and Ctrl+R on the drawing; a tool chosen before an undo is dropped.
    j.Foque();
    j.Acao(C::criar_texto)->trigger();
    QTest::keyClick(j.janela.Canvas(), Qt::Key_Z, Qt::ControlModifier);
    j.Espere();
    QCOMPARE(j.Modelo()->QtdEntidade(), 2);
    QCOMPARE(j.Modelo()->Ferramenta(), TFerramenta::Nenhuma);
    QCOMPARE(desfazer->toolTip(), QStringLiteral("<b>Desfazer</b><br>Desfazer [2]"));
    QCOMPARE(refazer->toolTip(), QStringLiteral("<b>Refazer</b><br>Refazer [1]"));
    j.Foque();
    QTest::keyClick(j.janela.Canvas(), Qt::Key_Z, Qt::ControlModifier);
    j.Espere();
    QCOMPARE(j.Modelo()->QtdEntidade(), 1);
    QCOMPARE(desfazer->toolTip(), QStringLiteral("<b>Desfazer</b><br>Desfazer [1]"));
    QCOMPARE(refazer->toolTip(), QStringLiteral("<b>Refazer</b><br>Refazer [2]"));
    j.Foque();
    QTest::keyClick(j.janela.Canvas(), Qt::Key_Z, Qt::ControlModifier);
    j.Espere();
    QCOMPARE(j.Modelo()->QtdEntidade(), 0);
    QVERIFY(!desfazer->isEnabled());
    j.Foque();
    QTest::keyClick(j.janela.Canvas(), Qt::Key_R, Qt::ControlModifier);
    j.Espere();
    QCOMPARE(j.Modelo()->QtdEntidade(), 1);
    j.Foque();
    QTest::keyClick(j.janela.Canvas(), Qt::Key_R, Qt::ControlModifier);
    j.Espere();
    QCOMPARE(j.Modelo()->QtdEntidade(), 2);
    // The quick access button does the same.
    QTest::mouseClick(j.Ribbon().Botao(49), Qt::LeftButton);
    j.Espere();
    QCOMPARE(j.Modelo()->QtdEntidade(), 3);
    QVERIFY(!refazer->isEnabled());
    // When the history refuses, its own warning box says so.
    j.roteiro.Caixa(QStringLiteral("Impossível refazer"), QStringLiteral("Impossível refazer"), TBotao::OK);
    j.Instalados().Refazer();
    j.roteiro.Confira();
    QCOMPARE(j.roteiro.Vistos().last().Icone, TIconeCaixa::Aviso);
    QCOMPARE(j.Modelo()->QtdEntidade(), 3);
}

void TesteComandosNaJanela::keysWithThePageHidden() {
    TJanela j;
    j.Desenhe(C::criar_Entidade, QPoint(100, 100));
    j.Modelo()->SetSelecionado(j.Modelo()->Objetos().first());
    j.Espere();
    // "Opções" holds the font and the log; the conceptual tab is the one shown.
    QCOMPARE(j.Ribbon().Abas()->currentIndex(), j.Ribbon().IndiceDaAba(3));
    QVERIFY(!j.Ribbon().Botao(67)->isVisible());
    j.Foque();
    QTest::keyClick(j.janela.Canvas(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(j.Instalados().Fonte().isVisible());
    j.Instalados().Fonte().close();
    // The logical model's command, its tab hidden: Ctrl+L; the conceptual one's from the logical tab.
    j.Foque();
    QTest::keyClick(j.janela.Canvas(), Qt::Key_L, Qt::ControlModifier);
    j.Espere();
    QCOMPARE(j.Modelo()->TipoDeModelo(), TTipoDeModelo::Logico);
    QCOMPARE(j.Ribbon().Abas()->currentIndex(), j.Ribbon().IndiceDaAba(4));
    j.Foque();
    QTest::keyClick(j.janela.Canvas(), Qt::Key_N, Qt::ControlModifier);
    j.Espere();
    QCOMPARE(j.Modelo()->TipoDeModelo(), TTipoDeModelo::Conceitual);
    QCOMPARE(j.janela.Visual()->Modelos().size(), size_t(3));
}

void TesteComandosNaJanela::tabNoDesenhoSemSelecao() {
    TJanela j;
    auto* rolagem = j.janela.findChild<QScrollArea*>(QStringLiteral("Box"));
    QVERIFY(rolagem);
    // On an empty drawing Tab has nothing to walk: the focus and the view stay.
    j.Foque();
    const QPoint vista(rolagem->horizontalScrollBar()->value(), rolagem->verticalScrollBar()->value());
    for (Qt::KeyboardModifiers mod :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        QTest::keyClick(j.janela.Canvas(), Qt::Key_Tab, mod);
        j.Espere();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j.janela.Canvas()));
        QCOMPARE(QPoint(rolagem->horizontalScrollBar()->value(), rolagem->verticalScrollBar()->value()),
                 vista);
    }
    // With objects and nothing selected it starts at the first one.
    j.Desenhe(C::criar_Entidade, QPoint(100, 100));
    j.Desenhe(C::criar_Entidade, QPoint(400, 100));
    j.Modelo()->SetSelecionado(nullptr);
    j.Foque();
    QTest::keyClick(j.janela.Canvas(), Qt::Key_Tab);
    j.Espere();
    QVERIFY(j.Modelo()->Selecionado());
    QCOMPARE(j.Modelo()->Selecionado()->Nome(), QStringLiteral("Entidade1"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j.janela.Canvas()));
    QCOMPARE(QPoint(rolagem->horizontalScrollBar()->value(), rolagem->verticalScrollBar()->value()), vista);
    // A multi-selection does not walk: the key still stays on the drawing.
    TModelo* m = j.Modelo();
    m->AlterneSelecao(m->Objetos().at(1));
    j.Espere();
    QTest::keyClick(j.janela.Canvas(), Qt::Key_Tab);
    j.Espere();
    QCOMPARE(m->Selecionado()->Nome(), QStringLiteral("Entidade1"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j.janela.Canvas()));
    QCOMPARE(QPoint(rolagem->horizontalScrollBar()->value(), rolagem->verticalScrollBar()->value()), vista);
}

void TesteComandosNaJanela::conversionSameAsTheCli() {
    // The fixture converted by the command line with its answer file.
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("cli.xml"));
    QProcess cli;
    cli.start(QStringLiteral(QX_CLI),
              {QStringLiteral("convert"), qxtest::Dado(QStringLiteral("conversao/vendas.xml")),
               QStringLiteral("-o"), saida, QStringLiteral("--answers"),
               qxtest::Dado(QStringLiteral("conversao/vendas.respostas"))});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    TVisual leitor;
    TModelo* doCli = leitor.gera(saida, false);
    QVERIFY(doCli);

    // The same in the window, answering A, B and A in the question dialog.
    TJanela j;
    QVERIFY(j.janela.AbraArquivo(qxtest::Dado(QStringLiteral("conversao/vendas.xml"))));
    j.Espere();
    TModelo* conceitual = j.Modelo();
    QList<int> progresso;
    const auto mostre = conceitual->OnLoadProgress;
    conceitual->OnLoadProgress = [&](int p) {
        progresso.append(p);
        if (mostre) mostre(p);
    };
    // The layout offered at the end is declined: the tables stay where the conversion put them.
    j.roteiro.Dialogo(QStringLiteral("qxFmQuestao"), Responda(0))
        .Dialogo(QStringLiteral("qxFmQuestao"), Responda(1))
        .Dialogo(QStringLiteral("qxFmQuestao"), Responda(0))
        .Caixa(QStringLiteral("Organizar diagrama"), QStringLiteral("Organizar o diagrama convertido?"),
               TBotao::Nao);
    QVERIFY(j.Acao(C::exp_Logico)->isEnabled());
    j.Acao(C::exp_Logico)->trigger();
    j.Espere();
    j.roteiro.Confira();
    QVERIFY(j.erros.isEmpty());
    QVERIFY(j.Modelo() != conceitual);
    QCOMPARE(j.Modelo()->Nome(), QStringLiteral("LOGICO_1"));
    QCOMPARE(j.Modelo()->TipoDeModelo(), TTipoDeModelo::Logico);
    QCOMPARE(j.janela.Canvas()->Superficie(), static_cast<TSuperficie*>(j.Modelo()));
    QCOMPARE(j.Ribbon().Modo(), 1);
    // Not saved yet: the title says so.
    QCOMPARE(j.janela.windowTitle(), QStringLiteral("Quadrix 3.0 - [LOGICO_1] [Mod]"));
    QCOMPARE(qxtest::Despejo(*j.Modelo()), qxtest::Despejo(*doCli));
    QCOMPARE(
        qxtest::Despejo(*j.Modelo()),
        QString::fromUtf8(qxtest::LeiaBytes(qxtest::Dado(QStringLiteral("conversao/vendas.despejo.txt")))));
    // The progress panel followed the passes and was cleared at the end; the log has both ends.
    QCOMPARE(progresso, QList<int>({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, -1}));
    const QString log = j.janela.findChild<TqxLogView*>(QStringLiteral("Util"))->toPlainText();
    QVERIFY(log.contains(QStringLiteral("Iniciando exportação...")));
    QVERIFY(log.contains(QStringLiteral("Exportação finalizada")));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // A second conversion makes LOGICO_2 beside the first.
    j.janela.Visual()->SelecioneModelo(0);
    j.janela.AtiveModelo();
    j.Espere();
    j.roteiro
        .Dialogo(QStringLiteral("qxFmQuestao"), Responda(2)) // accept every suggestion
        .Caixa(QStringLiteral("Organizar diagrama"), QStringLiteral("Organizar o diagrama convertido?"),
               TBotao::Nao);
    j.Acao(C::exp_Logico)->trigger();
    j.Espere();
    j.roteiro.Confira();
    QCOMPARE(j.Modelo()->Nome(), QStringLiteral("LOGICO_2"));
}

void TesteComandosNaJanela::cancelledConversion() {
    TJanela j;
    QVERIFY(j.janela.AbraArquivo(qxtest::Dado(QStringLiteral("conversao/vendas.xml"))));
    j.Espere();
    // Cancelling the first question and confirming the cancel stops the conversion; the partial model stays.
    j.roteiro
        .Dialogo(QStringLiteral("qxFmQuestao"),
                 [](QDialog& d) {
                     d.findChild<QPushButton*>(QStringLiteral("Cancelar"))->click();
                     return d.result();
                 })
        .Caixa(QStringLiteral("Cancelar operação"), QStringLiteral("Cancelar conversão?"), TBotao::Sim);
    j.Acao(C::exp_Logico)->trigger();
    j.Espere();
    j.roteiro.Confira();
    QCOMPARE(j.erros, QStringList({QStringLiteral("Operação finalizada pelo usuário!")}));
    QCOMPARE(j.Modelo()->Nome(), QStringLiteral("LOGICO_1"));
    QVERIFY(j.Modelo()->QtdTabela() > 0);
}

void TesteComandosNaJanela::contextMenuOnTheDrawing() {
    TJanela j;
    j.Desenhe(C::criar_Entidade, QPoint(100, 100));
    QMenu* menu = j.Comandos().MenuDeContexto();
    QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(300, 300),
                             j.janela.Canvas()->mapToGlobal(QPoint(300, 300)));
    QCoreApplication::sendEvent(j.janela.Canvas(), &clique);
    QTRY_VERIFY(menu->isVisible());
    const QList<QAction*> itens = menu->actions();
    QVERIFY(!itens[0]->isVisible()); // no attribute selected
    QVERIFY(itens[3]->isVisible());  // "Gerar Esquema Lógico" in a conceptual model
    QVERIFY(!itens[4]->isVisible());
    menu->close();
}

void TesteComandosNaJanela::navigation() {
    TJanela j;
    QVERIFY(j.janela.AbraArquivo(qxtest::Dado(QStringLiteral("conversao/vendas.xml"))));
    j.Espere();
    // "Localizar objeto": the objects sorted by name; choosing one scrolls to it and selects it.
    j.Instalados().PreenchaMenuDeObjetos();
    QStringList nomes;
    for (QAction* a : j.janela.MenuObjetos()->actions())
        nomes.append(a->text());
    QVERIFY(nomes.contains(QStringLiteral("Pedido")));
    QVERIFY(!nomes.contains(QStringLiteral("(0,n)")));
    QStringList ordenados = nomes;
    std::sort(ordenados.begin(), ordenados.end(),
              [](const QString& a, const QString& b) { return QStringView(a).compare(QStringView(b)) < 0; });
    QCOMPARE(nomes, ordenados);
    QAction* pedido = j.janela.MenuObjetos()->actions()[nomes.indexOf(QStringLiteral("Pedido"))];
    pedido->trigger();
    TBase* alvo = j.Modelo()->FindByID(pedido->data().toInt());
    QCOMPARE(j.Modelo()->Selecionado(), alvo);
    QCOMPARE(
        j.janela.Visual()->Rolagem->Posicao(),
        QPoint(std::min(
                   alvo->Left() + 20,
                   j.janela.findChild<QScrollArea*>(QStringLiteral("Box"))->horizontalScrollBar()->maximum()),
               std::min(
                   alvo->Top() + 20,
                   j.janela.findChild<QScrollArea*>(QStringLiteral("Box"))->verticalScrollBar()->maximum())));
    // A name's "&" is shown as it is, not taken as an access key.
    alvo->SetNome(QStringLiteral("P&D"));
    j.Instalados().PreenchaMenuDeObjetos();
    QStringList mostrados;
    for (QAction* a : j.janela.MenuObjetos()->actions())
        mostrados.append(a->iconText());
    QVERIFY(mostrados.contains(QStringLiteral("P&D")));
    alvo->SetNome(QStringLiteral("Pedido"));
    j.Modelo()->SetMudou(false);
    // Its button goes back to the origin.
    j.janela.findChild<QToolButton*>(QStringLiteral("LocalizarObjeto"))->click();
    QCOMPARE(j.janela.Visual()->Rolagem->Posicao(), QPoint(0, 0));

    // "Modelos abertos": the open models, the current one checked; choosing one activates it.
    j.Acao(C::NovoLogico)->trigger();
    j.Espere();
    j.Modelo()->SetNome(QStringLiteral("R&D"));
    j.Instalados().PreenchaMenuDeModelos();
    const QList<QAction*> modelos = j.janela.MenuModelos()->actions();
    QCOMPARE(modelos.size(), 2);
    QCOMPARE(modelos[0]->text(), QStringLiteral("vendas"));
    QCOMPARE(modelos[1]->iconText(), QStringLiteral("R&D"));
    // The model's tab shows the "&" too (doubled in the caption, so no access key takes it).
    j.janela.AtiveModelo();
    QCOMPARE(j.janela.findChild<QTabBar*>(QStringLiteral("Abas"))->tabText(1), QStringLiteral("R&&D"));
    QVERIFY(!modelos[0]->isChecked() && modelos[1]->isChecked());
    modelos[0]->trigger();
    QCOMPARE(j.Modelo()->Nome(), QStringLiteral("vendas"));
    QCOMPARE(j.Ribbon().Modo(), 0);
    QCOMPARE(j.janela.windowTitle(), QStringLiteral("Quadrix 3.0 - [vendas]"));
    // Its button names the current model and its file.
    j.roteiro.Caixa(QStringLiteral("Esquemas"),
                    QStringLiteral("Esquema selecionado:\rvendas\r") +
                        qxtest::Dado(QStringLiteral("conversao/vendas.xml")),
                    TBotao::OK);
    j.janela.findChild<QToolButton*>(QStringLiteral("ModelosAbertos"))->click();
    j.roteiro.Confira();
    QCOMPARE(j.roteiro.Vistos().last().Icone, TIconeCaixa::Aviso);
    for (TModelo* m : j.janela.Visual()->Modelos())
        m->SetMudou(false);
    while (j.Modelo())
        j.janela.arq_fechar();
    j.roteiro.Caixa(QStringLiteral("Esquemas"), QStringLiteral("Não há nenhum esquema aberto!"), TBotao::OK);
    j.Instalados().MostreEsquemaAtual();
    j.roteiro.Confira();
    j.Instalados().PreenchaMenuDeObjetos();
    QVERIFY(j.janela.MenuObjetos()->actions().isEmpty());
}

void TesteComandosNaJanela::logCommands() {
    TJanela j;
    QCOMPARE(TComandosDaJanela::NomeDosLogs(QDateTime(QDate(2013, 12, 21), QTime(14, 5))),
             QStringLiteral("logs21.12.2013.14.05.log"));
    TqxLogView* log = j.janela.findChild<TqxLogView*>(QStringLiteral("Util"));
    j.janela.Writer()->write(QStringLiteral("uma linha"), true, true);
    // "Salvar logs" proposes the name of the clock's minute and writes the pane as rich text.
    QTemporaryDir pasta;
    const QString arq = pasta.filePath(QStringLiteral("x.log"));
    j.roteiro.Relogio = QDateTime(QDate(2013, 12, 21), QTime(14, 5, 30));
    j.roteiro.Salvar(arq);
    j.Acao(C::salva_logs)->trigger();
    j.roteiro.Confira();
    QVERIFY(j.roteiro.Vistos().last().Texto.endsWith(QStringLiteral("|logs21.12.2013.14.05.log")));
    const QByteArray rtf = qxtest::LeiaBytes(arq);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(rtf.contains("uma linha"));
    // A place it cannot be written says so.
    j.roteiro.Salvar(pasta.filePath(QStringLiteral("sem/pasta/x.log")));
    j.Acao(C::salva_logs)->trigger();
    j.roteiro.Confira();
    QCOMPARE(j.erros,
             QStringList({QStringLiteral("Não foi possível salvar os logs em!\r[") +
                          pasta.filePath(QStringLiteral("sem/pasta/x.log")) + QStringLiteral("].")}));
    // Cancelled: nothing.
    j.roteiro.Salvar(QString());
    j.Acao(C::salva_logs)->trigger();
    j.roteiro.Confira();
    QCOMPARE(j.erros.size(), 1);
    // "Limpar logs" empties the pane; "Exibir logs" shows and hides it with the configuration.
    j.Acao(C::limpar_logs)->trigger();
    QVERIFY(log->toPlainText().isEmpty());
    const bool visivel = j.janela.LogVisivel();
    QCOMPARE(j.Acao(C::verLogs)->isChecked(), visivel);
    j.Acao(C::verLogs)->trigger();
    j.Espere();
    QCOMPARE(j.janela.LogVisivel(), !visivel);
    QCOMPARE(j.janela.Conf().ExibirLog, !visivel);
    QCOMPARE(j.Acao(C::verLogs)->isChecked(), !visivel);
    QCOMPARE(j.Ribbon().AcaoDoItem(63)->isChecked(), !visivel);
    // The hidden-attribute hint toggle writes the configuration's flag.
    const bool dica = j.janela.ExibirHint();
    j.Acao(C::mod_exibirHint)->trigger();
    j.Espere();
    QCOMPARE(j.janela.ExibirHint(), !dica);
    QCOMPARE(j.Acao(C::mod_exibirHint)->isChecked(), !dica);
}

void TesteComandosNaJanela::aboutAndFont() {
    TJanela j;
    // The help button opens the about box.
    j.roteiro.Dialogo(QStringLiteral("frmSobre"), [](QDialog&) { return int(QDialog::Accepted); });
    QTest::mouseClick(j.Ribbon().Botao(qx::RibbonAjuda), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    j.roteiro.Confira();
    // The font window follows the selection while it is open.
    j.Desenhe(C::criar_Entidade, QPoint(100, 100));
    j.Acao(C::Exibir_fonte)->trigger();
    TqxFmtCfgFonte& fonte = j.Instalados().Fonte();
    QVERIFY(fonte.isVisible());
    j.Modelo()->SetSelecionado(j.Modelo()->Objetos().first());
    j.Comandos().MarqueSujo();
    j.Espere();
    QCOMPARE(fonte.NomeObj()->text(), QStringLiteral("Objeto: Entidade"));
    j.Modelo()->SetSelecionado(nullptr);
    j.Espere();
    QCOMPARE(fonte.NomeObj()->text(), QStringLiteral("[Não selecionado]"));
    fonte.close();
}

void TesteComandosNaJanela::hiddenAttributesPage() {
    TJanela j;
    QVERIFY(j.janela.AbraArquivo(qxtest::Dado(QStringLiteral("conversao/vendas.xml"))));
    j.Espere();
    TqxAtrOcultos& pagina = j.Instalados().AtrOcultos();
    QCOMPARE(pagina.parentWidget(), j.janela.PaginaAtrOcultos());
    TBase* pedido = j.Modelo()->FindByName(QStringLiteral("Pedido"));
    QVERIFY(pedido && !pedido->AOcultos()->Vazio());
    j.Modelo()->SetSelecionado(pedido);
    j.Espere();
    QVERIFY(!pagina.TreeAtt()
                 ->findItems(QStringLiteral("entrega"), Qt::MatchExactly | Qt::MatchRecursive)
                 .isEmpty());

    // "Novo" through the attribute editor, into the chosen composite entry.
    pagina.TreeAtt()->setCurrentItem(
        pagina.TreeAtt()
            ->findItems(QStringLiteral("entrega"), Qt::MatchExactly | Qt::MatchRecursive)
            .first());
    QVERIFY(pagina.BotaoNovo()->isEnabled());
    QString colocacao;
    bool colocacaoFixa = true;
    j.roteiro.Dialogo(QStringLiteral("qxFmFModal"), [&](QDialog& d) {
        auto* pai = d.findChild<QComboBox*>(QStringLiteral("Pai"));
        colocacao = pai->currentText();
        colocacaoFixa = !pai->isEnabled();
        d.findChild<QLineEdit*>(QStringLiteral("Nome"))->setText(QStringLiteral("complemento"));
        d.findChild<QPushButton*>(QStringLiteral("Pronto"))->click();
        return d.result();
    });
    pagina.BotaoNovo()->trigger();
    j.roteiro.Confira();
    QCOMPARE(colocacao, QStringLiteral("Composição do atributo selecionado"));
    QVERIFY(!colocacaoFixa);
    TAtributoOculto* entrega = pedido->AOcultos()->AtributosOcultos().first();
    QCOMPARE(entrega->Filhos().last()->Nome(), QStringLiteral("complemento"));
    QVERIFY(j.Modelo()->Mudou());
    // "Excluir" asks first.
    pagina.TreeAtt()->setCurrentItem(
        pagina.TreeAtt()
            ->findItems(QStringLiteral("complemento"), Qt::MatchExactly | Qt::MatchRecursive)
            .first());
    j.roteiro.Caixa(QStringLiteral("Atributo oculto"),
                    QStringLiteral("Confirma a exclusão do atributo \"complemento\"?"), TBotao::Sim);
    pagina.BotaoExcluir()->trigger();
    j.roteiro.Confira();
    QVERIFY(entrega->Filhos().last()->Nome() != QStringLiteral("complemento"));

    j.Modelo()->SetSelecionado(nullptr);
    j.Espere();
    QCOMPARE(pagina.TreeAtt()->topLevelItemCount(), 0);
}

QX_TEST_MAIN_UI(TesteComandosNaJanela)
#include "test_comandos_janela.moc"
