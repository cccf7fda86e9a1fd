// The command actions and the ribbon in a small host window: every ribbon button and menu entry runs its
// command, every command is reached, keys work while their ribbon page is hidden, the tool commands form an
// exclusive-optional group, the update runs once however often it is asked for, and the context menu keeps
// its order and shows its first items by the selection.

#include "diagram/atributo.h"
#include "diagram/entidade.h"
#include "model/mer.h"
#include "shell/RibbonMarkup.h"
#include "shell/ui/Icones.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/qxRibbon.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace {

using C = TComando;

// A window with the commands, the ribbon and one model's canvas, as the main window puts them together.
struct THospede {
    QMainWindow janela;
    TModelo modelo;
    TModelo* ativo = &modelo;
    TqxCanvas* canvas = nullptr;
    TqxComandos* comandos = nullptr;
    TqxRibbon* ribbon = nullptr;

    THospede() {
        modelo.SetTamanho(600, 400);
        canvas = new TqxCanvas(&modelo);
        canvas->setFocusPolicy(Qt::StrongFocus);
        janela.setCentralWidget(canvas);
        comandos = new TqxComandos(&janela);
        comandos->Modelo = [this] { return ativo; };
        comandos->FocoNoDesenho = [this] { return canvas->hasFocus(); };
        ribbon = new TqxRibbon(*comandos, &janela);
        comandos->ModoMudou = [this](TTipoDeModelo modo) { ribbon->SetModo(qx::Numero(modo)); };
        janela.setMenuWidget(ribbon);
        janela.resize(1000, 700);
    }

    void Mostre() {
        janela.show();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        canvas->setFocus();
        comandos->Atualize();
    }

    // Every command's work replaced by a note of which command ran.
    void Rode() {
        for (const TDefComando& d : qx::Comandos()) {
            const C c = d.Id;
            comandos->Registre(c, [this, c](TModelo*) { Rodados.append(c); });
        }
    }
    QList<C> Rodados;
};

// The actions a click on a button can reach: its own, or those of its menu and sub-menus.
void AcoesDoMenu(QMenu* menu, QList<QAction*>& acoes) {
    for (QAction* a : menu->actions()) {
        if (a->menu())
            AcoesDoMenu(a->menu(), acoes);
        else if (!a->isSeparator())
            acoes.append(a);
    }
}

QList<QAction*> AcoesDoBotao(QToolButton* b) {
    QList<QAction*> acoes;
    if (b->defaultAction()) acoes.append(b->defaultAction());
    if (b->menu()) AcoesDoMenu(b->menu(), acoes);
    return acoes;
}

// Enables every command (the rules are not run again until the event loop turns) and triggers `a`; the
// command that ran, or nothing.
std::optional<C> Dispare(THospede& h, QAction* a) {
    for (const TDefComando& d : qx::Comandos())
        h.comandos->Acao(d.Id)->setEnabled(true);
    h.Rodados.clear();
    a->trigger();
    if (h.Rodados.size() != 1) return std::nullopt;
    return h.Rodados.first();
}

} // namespace

class TesteDosComandosUi : public QObject {
    Q_OBJECT
private slots:
    void actions_fromTheTableInTheWindow();
    void ribbon_noDeadButtonsNorUnreachableCommands();
    void ribbon_modeFollowsTheModelType();
    void ribbon_noRoomShowsIconsOnly();
    void keys_withThePageHidden();
    void tools_optionalExclusiveGroup();
    void update_oncePerPass();
    void noModel_workDoesNotRun();
    void contextMenu_orderAndItemsBySelection();
    void applicationMenu_recent();
    void icons_allDrawn();
};

void TesteDosComandosUi::actions_fromTheTableInTheWindow() {
    THospede h;
    for (const TDefComando& d : qx::Comandos()) {
        QAction* a = h.comandos->Acao(d.Id);
        QCOMPARE(a->objectName(), QString::fromLatin1(d.Nome));
        QCOMPARE(a->text(), QString::fromUtf8(d.Caption));
        QVERIFY2(h.janela.actions().contains(a), d.Nome);
        QVERIFY2(!a->icon().isNull(), d.Nome);
        QCOMPARE(a->isCheckable(), d.Marcavel);
        QCOMPARE(a->actionGroup() == h.comandos->GrupoDeFerramentas(), d.Grupo == 1);
        QCOMPARE(a->data().toInt(), d.Tag);
        if (d.Id == C::edt_Desfazer)
            QCOMPARE(a->toolTip(), QStringLiteral("<b>Desfazer</b><br>Desfazer [0]"));
        else if (d.Id == C::edt_Refazer)
            QCOMPARE(a->toolTip(), QStringLiteral("<b>Refazer</b><br>Refazer [0]"));
        else
            QCOMPARE(a->toolTip(), qx::DicaDoComando(d.Id));
    }
    QCOMPARE(h.comandos->GrupoDeFerramentas()->exclusionPolicy(),
             QActionGroup::ExclusionPolicy::ExclusiveOptional);
    QCOMPARE(h.comandos->Acao(C::edt_Refazer)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    QCOMPARE(h.comandos->Acao(C::ac_orgAtt)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    QVERIFY(h.comandos->Acao(C::editarDicL)->shortcut().isEmpty());
    QVERIFY(h.comandos->Acao(C::criar_Cancelar)->isChecked());
    QVERIFY(h.comandos->Acao(C::verLogs)->isChecked());
}

void TesteDosComandosUi::ribbon_noDeadButtonsNorUnreachableCommands() {
    THospede h;
    h.Rode();
    QSet<int> alcancados;
    // Every button of the ribbon, wherever it sits, reaches a command with each of its actions.
    const QList<QToolButton*> botoes = h.ribbon->findChildren<QToolButton*>();
    QVERIFY(botoes.size() > 30);
    for (QToolButton* b : botoes) {
        if (b->parent() && qobject_cast<QTabBar*>(b->parent())) continue; // the tab bar's scroll arrows
        const QList<QAction*> acoes = AcoesDoBotao(b);
        QVERIFY2(!acoes.isEmpty(), qPrintable(b->objectName()));
        QVERIFY2(!b->icon().isNull() || (b->defaultAction() && !b->defaultAction()->icon().isNull()),
                 qPrintable(b->objectName()));
        for (QAction* a : acoes) {
            if (a->objectName().startsWith(QStringLiteral("recente_"))) continue;
            const auto c = Dispare(h, a);
            QVERIFY2(c, qPrintable(b->objectName() + QStringLiteral(" / ") + a->text()));
            alcancados.insert(qx::Indice(*c));
        }
    }
    // The context menu.
    QList<QAction*> doMenu;
    AcoesDoMenu(h.comandos->MenuDeContexto(), doMenu);
    for (QAction* a : doMenu) {
        const auto c = Dispare(h, a);
        QVERIFY2(c, qPrintable(a->text()));
        alcancados.insert(qx::Indice(*c));
    }
    // And the keys.
    for (const TDefComando& d : qx::Comandos())
        if (*d.Atalho) alcancados.insert(qx::Indice(d.Id));
    for (const TDefComando& d : qx::Comandos())
        QVERIFY2(alcancados.contains(qx::Indice(d.Id)), d.Nome);
}

void TesteDosComandosUi::ribbon_modeFollowsTheModelType() {
    THospede h;
    QTabBar* abas = h.ribbon->Abas();
    const int conceitual = h.ribbon->IndiceDaAba(3);
    const int logico = h.ribbon->IndiceDaAba(4);
    const int opcoes = h.ribbon->IndiceDaAba(2);
    QCOMPARE(QList<QString>({abas->tabText(conceitual), abas->tabText(logico), abas->tabText(opcoes)}),
             QList<QString>({QStringLiteral("Esquema Conceitual"), QStringLiteral("Esquema Lógico"),
                             QStringLiteral("Opções")}));
    h.comandos->Atualize();
    QCOMPARE(h.ribbon->Modo(), 0);
    QVERIFY(abas->isTabVisible(conceitual) && !abas->isTabVisible(logico) && abas->isTabVisible(opcoes));
    QCOMPARE(abas->currentIndex(), conceitual);

    TModelo logicoModelo;
    QVERIFY(logicoModelo.TransformTo(TTipoDeModelo::Logico));
    h.ativo = &logicoModelo;
    h.comandos->Atualize();
    QCOMPARE(h.ribbon->Modo(), 1);
    QVERIFY(!abas->isTabVisible(conceitual) && abas->isTabVisible(logico) && abas->isTabVisible(opcoes));
    QCOMPARE(abas->currentIndex(), logico);
    QCOMPARE(h.ribbon->Paginas()->currentIndex(), logico);
    // "Opções" stays chosen across a change of mode.
    abas->setCurrentIndex(opcoes);
    h.ativo = &h.modelo;
    h.comandos->Atualize();
    QCOMPARE(abas->currentIndex(), opcoes);
    // No model leaves the mode alone.
    h.ativo = nullptr;
    h.comandos->Atualize();
    QCOMPARE(h.ribbon->Modo(), 0);
    h.ativo = &h.modelo;
}

void TesteDosComandosUi::ribbon_noRoomShowsIconsOnly() {
    THospede h;
    h.Mostre();
    QStackedWidget* paginas = h.ribbon->Paginas();
    // Every large button of the page shown is drawn whole: with its label where the page has room for all
    // labels, with its icon only where it has not (a label is never cut in the middle).
    auto confira = [&](bool compacto) {
        QCoreApplication::processEvents();
        QCOMPARE(h.ribbon->Compacto(), compacto);
        for (QToolButton* b : paginas->currentWidget()->findChildren<QToolButton*>()) {
            QCOMPARE(b->toolButtonStyle(), compacto ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
            QTRY_VERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
        }
    };
    h.janela.resize(1400, 700);
    confira(false);
    h.janela.resize(700, 500);
    confira(true);
    // The logical page has fewer buttons: it keeps its labels where the conceptual one cannot.
    TModelo logico;
    QVERIFY(logico.TransformTo(TTipoDeModelo::Logico));
    h.ativo = &logico;
    h.janela.resize(960, 500);
    h.comandos->Atualize();
    confira(false);
    h.ativo = &h.modelo;
    h.comandos->Atualize();
    confira(true);
    h.janela.resize(1400, 700);
    confira(false);
}

void TesteDosComandosUi::keys_withThePageHidden() {
    THospede h;
    auto* entidade = new TEntidade(&h.modelo);
    entidade->SetBounds(50, 50, entidade->Width(), entidade->Height());
    h.modelo.SetSelecionado(entidade);
    int copias = 0;
    int desfeitos = 0;
    int organizados = 0;
    h.comandos->Registre(C::edt_copy, [&](TModelo*) { ++copias; });
    h.comandos->Registre(C::ac_orgAtt, [&](TModelo*) { ++organizados; });
    h.comandos->Registre(C::edt_Desfazer, [&](TModelo*) { ++desfeitos; });
    h.Mostre();
    // The clipboard group sits on "Opções"; the conceptual tab is the one shown.
    h.ribbon->Abas()->setCurrentIndex(h.ribbon->IndiceDaAba(3));
    QVERIFY(!h.ribbon->Botao(52)->isVisible());
    QVERIFY(h.comandos->Acao(C::edt_copy)->isEnabled());
    QTest::keyClick(h.canvas, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copias, 1);
    // The focus elsewhere turns the clipboard commands off.
    h.ribbon->Abas()->setFocusPolicy(Qt::StrongFocus);
    h.ribbon->Abas()->setFocus();
    QTRY_VERIFY(!h.comandos->Acao(C::edt_copy)->isEnabled());
    QTest::keyClick(h.ribbon->Abas(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(copias, 1);
    h.canvas->setFocus();
    QTRY_VERIFY(h.comandos->Acao(C::edt_copy)->isEnabled());
    // Ctrl+Z with any page shown, as soon as the history can undo.
    h.comandos->Memoria = nullptr;
    QVERIFY(!h.comandos->Acao(C::edt_Desfazer)->isEnabled());
    for (int aba : {2, 3}) {
        h.ribbon->Abas()->setCurrentIndex(h.ribbon->IndiceDaAba(aba));
        h.comandos->Acao(C::edt_Desfazer)->setEnabled(true);
        QTest::keyClick(h.canvas, Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(desfeitos, 2);
    // Ctrl+O organizes the attributes (it is no "open" key).
    entidade->NovoAtributo(QStringLiteral("a"));
    h.comandos->Atualize();
    QTest::keyClick(h.canvas, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(organizados, 1);
}

void TesteDosComandosUi::tools_optionalExclusiveGroup() {
    THospede h;
    auto* e = new TEntidade(&h.modelo);
    e->SetBounds(50, 50, e->Width(), e->Height());
    h.comandos->Atualize();
    QAction* entidade = h.comandos->Acao(C::criar_Entidade);
    QAction* cancelar = h.comandos->Acao(C::criar_Cancelar);
    QAction* atributo = h.comandos->Acao(C::criar_atributo);
    entidade->trigger();
    QCOMPARE(h.modelo.Ferramenta(), TFerramenta::Entidade);
    h.comandos->Atualize();
    QVERIFY(entidade->isChecked() && !cancelar->isChecked());
    QVERIFY(cancelar->isEnabled());
    atributo->trigger();
    h.comandos->Atualize();
    QCOMPARE(h.modelo.Ferramenta(), TFerramenta::Atributo);
    QVERIFY(atributo->isChecked() && !entidade->isChecked());
    // The current tool again goes back to none.
    atributo->trigger();
    QCOMPARE(h.modelo.Ferramenta(), TFerramenta::Nenhuma);
    h.comandos->Atualize();
    QVERIFY(cancelar->isChecked() && !atributo->isChecked());
    QVERIFY(!cancelar->isEnabled());
    // The ribbon's split button follows the checked tool of its list.
    h.comandos->Acao(C::criar_attID)->trigger();
    h.comandos->Atualize();
    QToolButton* split = h.ribbon->Botao(45);
    QVERIFY(split->isChecked());
    QCOMPARE(split->toolTip(), h.comandos->Acao(C::criar_attID)->toolTip());
    QCOMPARE(split->text().trimmed(), QStringLiteral("Atributo"));
    // A click on the split runs that tool again: back to none.
    split->click();
    QCOMPARE(h.modelo.Ferramenta(), TFerramenta::Nenhuma);
    // A tool set by the model itself shows on the commands after the update.
    h.modelo.SetFerramenta(TFerramenta::Ligacao);
    h.comandos->Atualize();
    QVERIFY(h.comandos->Acao(C::criar_ligacao)->isChecked());
    QVERIFY(h.ribbon->AcaoDoItem(24)->isChecked());
}

void TesteDosComandosUi::update_oncePerPass() {
    THospede h;
    QCoreApplication::processEvents();
    const int antes = h.comandos->Atualizacoes();
    for (int i = 0; i < 10; ++i)
        h.comandos->MarqueSujo();
    QCOMPARE(h.comandos->Atualizacoes(), antes);
    QCoreApplication::processEvents();
    QCOMPARE(h.comandos->Atualizacoes(), antes + 1);
    QCoreApplication::processEvents();
    QCOMPARE(h.comandos->Atualizacoes(), antes + 1);
    // A change made outside the commands shows once the update was asked for.
    auto* e = new TEntidade(&h.modelo);
    e->SetBounds(50, 50, e->Width(), e->Height());
    QVERIFY(!h.comandos->Acao(C::criar_atributo)->isEnabled());
    h.comandos->MarqueSujo();
    QTRY_VERIFY(h.comandos->Acao(C::criar_atributo)->isEnabled());
    // Running a command asks for it too.
    h.comandos->Acao(C::criar_Entidade)->trigger();
    QTRY_VERIFY(h.comandos->Acao(C::criar_Cancelar)->isEnabled());
}

void TesteDosComandosUi::noModel_workDoesNotRun() {
    // A command that needs a model never runs its work without one, even when something enabled it.
    THospede h;
    h.ativo = nullptr;
    int geracoes = 0;
    int sobre = 0;
    h.comandos->Registre(C::GerarFisico, [&](TModelo* m) {
        QVERIFY(m);
        ++geracoes;
    });
    h.comandos->Registre(C::Sobre, [&](TModelo*) { ++sobre; });
    h.comandos->Atualize();
    QVERIFY(!h.comandos->Acao(C::GerarFisico)->isEnabled());
    h.comandos->Acao(C::GerarFisico)->setEnabled(true);
    h.comandos->Acao(C::GerarFisico)->trigger();
    QCOMPARE(geracoes, 0);
    h.comandos->Acao(C::Sobre)->trigger();
    QCOMPARE(sobre, 1);
    TModelo logico;
    QVERIFY(logico.TransformTo(TTipoDeModelo::Logico));
    h.ativo = &logico;
    h.comandos->Atualize();
    h.comandos->Acao(C::GerarFisico)->trigger();
    QCOMPARE(geracoes, 1);
    h.ativo = &h.modelo;
}

void TesteDosComandosUi::contextMenu_orderAndItemsBySelection() {
    THospede h;
    QStringList textos;
    for (QAction* a : h.comandos->MenuDeContexto()->actions())
        textos.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(textos,
             QStringList({QStringLiteral("Ocultar"), QStringLiteral("Organizar atributos\tCtrl+O"),
                          QStringLiteral("Selecionar atributos"), QStringLiteral("Gerar Esquema Lógico"),
                          QStringLiteral("Gerar Esquema Físico"), QStringLiteral("-"),
                          QStringLiteral("&Copiar\tCtrl+C"), QStringLiteral("&Recortar\tCtrl+X"),
                          QStringLiteral("C&olar\tCtrl+V"), QStringLiteral("-"),
                          QStringLiteral("E&ditar Fonte\tCtrl+F"), QStringLiteral("Excluir seleção"),
                          QStringLiteral("-"), QStringLiteral("Im&primir...\tCtrl+P"),
                          QStringLiteral("&Salvar\tCtrl+S"), QStringLiteral("&Fechar\tCtrl+W"),
                          QStringLiteral("Editar template de converção")}));
    // No key of its own: the menu shows the keys of the commands.
    for (QAction* a : h.comandos->MenuDeContexto()->actions())
        QVERIFY(a->shortcut().isEmpty());

    auto visiveis = [&] {
        h.comandos->PrepareMenuDeContexto();
        QList<bool> v;
        const QList<QAction*> acoes = h.comandos->MenuDeContexto()->actions();
        for (int i = 0; i < 5; ++i)
            v.append(acoes[i]->isVisible());
        return v;
    };
    auto* entidade = new TEntidade(&h.modelo);
    entidade->SetBounds(50, 50, entidade->Width(), entidade->Height());
    TAtributo* atributo = entidade->NovoAtributo(QStringLiteral("a"));
    QCOMPARE(visiveis(), QList<bool>({false, false, false, true, false}));
    h.modelo.SetSelecionado(entidade);
    QCOMPARE(visiveis(), QList<bool>({false, true, true, true, false}));
    h.modelo.SetSelecionado(atributo);
    QCOMPARE(visiveis(), QList<bool>({true, false, false, true, false}));
    TModelo logico;
    QVERIFY(logico.TransformTo(TTipoDeModelo::Logico));
    h.ativo = &logico;
    QCOMPARE(visiveis(), QList<bool>({false, false, false, false, true}));
    // Without a model the menu shows what it showed.
    h.ativo = nullptr;
    QCOMPARE(visiveis(), QList<bool>({false, false, false, false, true}));
    h.ativo = &h.modelo;
}

void TesteDosComandosUi::applicationMenu_recent() {
    THospede h;
    QList<int> abertos;
    h.ribbon->Recentes = [] {
        return QList<TDocumentoRecente>{{QStringLiteral("/dados/modelos/Vendas.qxm"), 0},
                                        {QString(), 1},
                                        {QStringLiteral("/dados/Estoque.xml"), 2},
                                        {QStringLiteral("/dados/P&D.xml"), 3}};
    };
    h.ribbon->AbraRecente = [&](int i) { abertos.append(i); };
    h.ribbon->AtualizeRecentes();
    h.ribbon->AtualizeRecentes(); // rebuilt, not added twice
    const QList<QAction*> recentes = h.ribbon->AcoesRecentes();
    QCOMPARE(recentes.size(), 3);
    QCOMPARE(recentes[0]->text(), QStringLiteral("Vendas.qxm"));
    QCOMPARE(recentes[0]->statusTip(), QStringLiteral("/dados/modelos"));
    QCOMPARE(recentes[1]->text(), QStringLiteral("Estoque.xml"));
    // A file name's "&" is shown, not taken as an access key.
    QCOMPARE(recentes[2]->iconText(), QStringLiteral("P&D.xml"));
    recentes[1]->trigger();
    QCOMPARE(abertos, QList<int>({2}));
    // The heading comes right before them, at the end of the menu.
    const QList<QAction*> menu = h.ribbon->MenuDaAplicacao()->actions();
    QCOMPARE(menu.indexOf(recentes[0]), menu.size() - 3);
    QCOMPARE(menu[menu.size() - 4]->text(), QStringLiteral("Documentos Recentes"));
    QStringList topo;
    for (QAction* a : menu.mid(0, 8))
        topo.append(a->iconText());
    QCOMPARE(topo, QStringList({QStringLiteral("Novo Modelo"), QStringLiteral("Abrir"),
                                QStringLiteral("Salvar"), QStringLiteral("Salvar Como ..."),
                                QStringLiteral("Fechar Modelo Atual"), QStringLiteral("Imprimir"),
                                QStringLiteral("Configurações"), QStringLiteral("Sair")}));
}

void TesteDosComandosUi::icons_allDrawn() {
    // Every bundled picture paints something at the sizes the ribbon uses, and fades when disabled.
    for (const QString& nome : qx::IconesProprios()) {
        const QIcon icone = qx::IconeProprio(nome);
        for (int lado : {16, 32}) {
            const QImage normal = icone.pixmap(lado, lado).toImage();
            const QImage apagado = icone.pixmap(QSize(lado, lado), QIcon::Disabled).toImage();
            int pintados = 0;
            bool cinza = true;
            for (int y = 0; y < lado; ++y)
                for (int x = 0; x < lado; ++x) {
                    if (qAlpha(normal.pixel(x, y)) > 0) ++pintados;
                    const QRgb p = apagado.pixel(x, y);
                    if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) cinza = false;
                }
            QVERIFY2(pintados > lado * lado / 20, qPrintable(nome));
            QVERIFY2(cinza, qPrintable(nome));
        }
    }
    QVERIFY(qx::IconeProprio(QStringLiteral("nenhum")).isNull());
    for (const TDefComando& d : qx::Comandos())
        QVERIFY2(qx::IconesProprios().contains(QString::fromLatin1(d.Icone)), d.Icone);
}

QX_TEST_MAIN_UI(TesteDosComandosUi)
#include "test_comandos_ui.moc"
