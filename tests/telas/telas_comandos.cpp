// Screenshots of the command set for docs/: the ribbon in both modes and its "Opções" tab, the application
// menu with the recent documents, the drawing area's context menu, the page "Atr. ocultos" and the font
// window, on a small model drawn here with the tools. Run under a real X server (scripts/telas-comandos does
// it under Xvfb), with QUADRIX_HOME set: telas_comandos PASTA.

#include "diagram/att.h"
#include "diagram/base.h"
#include "diagram/fontes.h"
#include "model/mer.h"
#include "model/uVisual.h"
#include "output/ui/CfgFonte.h"
#include "shell/ui/AtrOcultos.h"
#include "shell/ui/ComandosDaJanela.h"
#include "shell/ui/TabImg.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/qxRibbon.h"
#include "shell/ui/uApp.h"
#include "shell/ui/uTraducao.h"
#include "tests/support/roteiro.h"
#include "tests/telas/telas.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QMenu>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>

namespace {

// Makes what the current tool makes at `p` (or on `sobre`), as a click would.
TBase* Use(TModelo& m, int ferramenta, QPoint p, TBase* sobre = nullptr) {
    m.SetFerramenta(qx::FerramentaDoNumero(ferramenta));
    TBase* feito = nullptr;
    if (sobre) {
        m.TrateClique(sobre);
    } else {
        m.SetClicado(p);
        feito = m.Add();
    }
    m.ProcesseAvisos();
    m.SetFerramenta(TFerramenta::Nenhuma);
    return feito;
}

// Two entities with their attributes and a relationship between them; the customer hides its address (with
// two parts) and its phones.
TBase* Desenhe(TModelo& m) {
    TBase* cliente = Use(m, 1, QPoint(120, 120));
    cliente->SetNome(QStringLiteral("Cliente"));
    TBase* pedido = Use(m, 1, QPoint(560, 120));
    pedido->SetNome(QStringLiteral("Pedido"));
    for (auto [ferramenta, nome] : {std::pair{44, "código"}, {4, "nome"}, {43, "email"}}) {
        Use(m, ferramenta, {}, cliente);
        cliente->Atributos().last()->SetNome(QString::fromUtf8(nome));
    }
    for (auto [ferramenta, nome] : {std::pair{44, "número"}, {4, "data"}}) {
        Use(m, ferramenta, {}, pedido);
        pedido->Atributos().last()->SetNome(QString::fromUtf8(nome));
    }
    m.SetFerramenta(TFerramenta::Ligacao);
    m.TrateClique(cliente);
    m.TrateClique(pedido);
    m.ProcesseAvisos();
    m.SetFerramenta(TFerramenta::Nenhuma);
    for (TBase* b : m.Objetos())
        if (b->ClassName() == QLatin1String("TRelacao")) b->SetNome(QStringLiteral("faz"));
    // The customer's attributes on its left, away from the relationship.
    for (TBase* a : cliente->Atributos())
        a->SetBounds(cliente->Left() - 90, a->Top(), a->Width(), a->Height());
    cliente->OrganizeAtributos();
    pedido->OrganizeAtributos();
    TAtributoOculto* endereco =
        cliente->AOcultos()->NovoAtributo(QStringLiteral("endereço"), QString(), {-1, -1}, false, {1, 0});
    endereco->NovoFilho(QStringLiteral("rua"), QStringLiteral("Texto(1)"), {-1, -1}, false, {1, 0});
    endereco->NovoFilho(QStringLiteral("número"), QStringLiteral("Número(1)"), {-1, -1}, false, {1, 0});
    cliente->AOcultos()->NovoAtributo(QStringLiteral("telefone"), QStringLiteral("Texto(1)"), {-1, -1}, false,
                                      {0, 21});
    m.SetMudou(false);
    return cliente;
}

bool Grave(const QPixmap& imagem, const QString& arquivo) {
    if (imagem.isNull() || !imagem.save(arquivo)) {
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivo));
        return false;
    }
    std::printf("%s\n", qPrintable(arquivo));
    return true;
}

// The screen around a window, pop-up menus included (they are windows of their own).
bool SalveAreaDaTela(const QRect& area, const QString& arquivo) {
    QTest::qWait(300);
    return Grave(
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()),
        arquivo);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qx::InstaleTraducaoDoQt(app);
    QString erro;
    if (argc < 2 || !qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "uso: telas_comandos PASTA %s\n", qPrintable(erro));
        return 1;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    bool ok = true;

    TqxFmPrincipal janela;
    janela.Conf().Arq[0] = QStringLiteral("/home/ana/Modelos/1 - Conceitual/Vendas.qxm");
    janela.Conf().Arq[1] = QStringLiteral("/home/ana/Modelos/2 - Logico/Biblioteca.xml");
    janela.resize(1280, 800);
    janela.move(0, 0);
    janela.ExibaLog(true);
    janela.show();
    ok = QTest::qWaitForWindowExposed(&janela) && ok;
    TComandosDaJanela& comandos = *qx::ComandosDe(janela);
    TqxRibbon& ribbon = comandos.Ribbon();
    TModelo* m = janela.Modelo();
    TBase* pedido = Desenhe(*m);
    m->SetSelecionado(pedido);
    QTest::qWait(200);
    ok = qxtest::SalveTela(janela, pasta.filePath(QStringLiteral("comandos_conceitual.png"))) && ok;

    ribbon.Abas()->setCurrentIndex(ribbon.IndiceDaAba(2));
    ok = qxtest::SalveTela(ribbon, pasta.filePath(QStringLiteral("comandos_opcoes.png"))) && ok;
    ribbon.Abas()->setCurrentIndex(ribbon.IndiceDaAba(3));

    // The application menu with the recent documents.
    ribbon.MenuDaAplicacao()->popup(
        ribbon.BotaoDaAplicacao()->mapToGlobal(QPoint(0, ribbon.BotaoDaAplicacao()->height())));
    ok = SalveAreaDaTela(QRect(0, 0, 520, 420),
                         pasta.filePath(QStringLiteral("comandos_menu_aplicacao.png"))) &&
         ok;
    ribbon.MenuDaAplicacao()->close();

    // The context menu over the drawing, the entity selected.
    const QPoint sobre = pedido->BoundsRect().center() + QPoint(20, 10);
    comandos.Comandos().Atualize();
    comandos.Comandos().MenuDeContexto()->popup(janela.Canvas()->mapToGlobal(sobre));
    const QPoint origem = janela.Canvas()->mapToGlobal(sobre) - QPoint(260, 120);
    ok = SalveAreaDaTela(QRect(origem, QSize(560, 520)),
                         pasta.filePath(QStringLiteral("comandos_menu_contexto.png"))) &&
         ok;
    comandos.Comandos().MenuDeContexto()->close();

    // The hidden attributes of the selected entity.
    janela.TabStrip()->SetTabIndex(1);
    if (janela.TabStrip()->OnTabClick) janela.TabStrip()->OnTabClick();
    comandos.Comandos().Atualize();
    QTreeWidget* arvore = comandos.AtrOcultos().TreeAtt();
    const QList<QTreeWidgetItem*> telefone =
        arvore->findItems(QStringLiteral("telefone"), Qt::MatchRecursive);
    if (!telefone.isEmpty()) arvore->setCurrentItem(telefone.first());
    ok = qxtest::SalveTela(janela, pasta.filePath(QStringLiteral("comandos_atributos_ocultos.png"))) && ok;
    janela.TabStrip()->SetTabIndex(0);
    if (janela.TabStrip()->OnTabClick) janela.TabStrip()->OnTabClick();

    // The font window beside the drawing.
    comandos.Comandos().Acao(TComando::Exibir_fonte)->trigger();
    ok = qxtest::SalveTela(comandos.Fonte(), pasta.filePath(QStringLiteral("comandos_fonte.png"))) && ok;
    comandos.Fonte().close();

    // The logical model of the conversion (every suggestion taken) and the logical tab.
    m->YesToAll = true;
    {
        // The layout offered at the end is declined: the tables are placed by hand below.
        qxtest::TRoteiro roteiro;
        roteiro.Caixa(QStringLiteral("Organizar diagrama"),
                      QStringLiteral("Organizar o diagrama convertido?"), TBotao::Nao);
        comandos.Comandos().Acao(TComando::exp_Logico)->trigger();
    }
    QTest::qWait(200);
    // The tables where a user would drag them: each conversion table starts where its object stood.
    const QHash<QString, QPoint> lugares = {{QStringLiteral("Cliente"), {60, 80}},
                                            {QStringLiteral("telefone"), {60, 330}},
                                            {QStringLiteral("faz"), {420, 80}},
                                            {QStringLiteral("Pedido"), {780, 80}}};
    for (TBase* b : janela.Modelo()->Objetos())
        if (b->ClassName() == QLatin1String("TTabela") && lugares.contains(b->Nome()))
            b->SetBounds(lugares[b->Nome()].x(), lugares[b->Nome()].y(), b->Width(), b->Height());
    janela.Modelo()->ProcesseAvisos();
    comandos.Comandos().Atualize();
    ok = qxtest::SalveTela(janela, pasta.filePath(QStringLiteral("comandos_logico.png"))) && ok;

    // A window too narrow for the labels: the ribbon's buttons show their icons only.
    janela.resize(900, 800);
    QTest::qWait(200);
    ok = qxtest::SalveTela(ribbon, pasta.filePath(QStringLiteral("comandos_ribbon_compacto.png"))) && ok;

    for (TModelo* aberto : janela.Visual()->Modelos())
        aberto->SetMudou(false);
    return ok ? 0 : 1;
}
