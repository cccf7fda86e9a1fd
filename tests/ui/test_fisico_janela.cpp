// The generator window: the translation list (titles, order, painting, keys and mouse), editing a
// translation before generating, and the script reaching the DDL viewer.

#include "conversion/uTemplate.h"
#include "conversion/ui/FisicoMng.h"
#include "conversion/ui/FmFisico.h"
#include "conversion/ui/ShowFisico.h"
#include "conversion/ui/uEdtTemplFisico.h"
#include "model/mer.h"
#include "shell/ui/uApp.h"
#include "tests/support/fisico.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace {

// A logical model whose fields use a translated type (INTEGER), a type the template lacks (TEXTO) and a
// complement it lacks (UNIQUE); the template also translates a type nobody uses (DATA).
void MonteModelo(TModelo& m) {
    m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
    TTabela* cliente = qxtest::Tabela(m, QStringLiteral("Cliente"), 1);
    qxtest::Campo(cliente, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
    qxtest::Campo(cliente, QStringLiteral("nome"), QStringLiteral("TEXTO"), false, QString(),
                  QStringLiteral("UNIQUE"));
    qxtest::Campo(cliente, QStringLiteral("obs"), QStringLiteral("MEMO"));
    m.AtualizaQtdItens();
    TMngTemplate* t = m.Template();
    t->Add(QStringLiteral("codigo"), QString(), qx::GRUPO_CAMPOS)->SetEstatus(EITNormal);
    t->Add(QStringLiteral("INTEGER"), QStringLiteral("INT4"), qx::GRUPO_TIPOS)->SetEstatus(EITNormal);
    t->Add(QStringLiteral("DATA"), QStringLiteral("DATE"), qx::GRUPO_TIPOS)->SetEstatus(EITNormal);
    m.SetMudou(false);
}

void Apure(TModelo& m) {
    m.Template()->ApureToConvert([&m](QStringList& l, int tp) { m.GeraLista(l, tp); });
}

// The list over MonteModelo's template as a generation marks it, laid out at a size.
struct TListaDeTeste {
    TModelo m;
    TMngFisico mng;
    explicit TListaDeTeste(QSize tamanho) {
        MonteModelo(m);
        Apure(m);
        mng.MngT = m.Template();
        mng.resize(tamanho);
        mng.Inicialize();
    }
};

QString Descreva(const TMngFisico& mng) {
    QStringList linhas;
    for (int i = 0; i < mng.Quantidade(); ++i) {
        const TFisicoItem* it = mng.Item(i);
        linhas << (it->Tipo() == TFisicoItem::tpTitulo ? QStringLiteral("[") + it->TituloIfIsIt + ']'
                                                       : it->MngItem->Campo1());
    }
    return linhas.join(QLatin1Char('|'));
}

QPushButton* Botao(QWidget& w, const char* nome) {
    return w.findChild<QPushButton*>(QString::fromLatin1(nome));
}

// A dialog step on the generator window: "Gerar Modelo Físico", which runs the viewer inside.
int Gere(QDialog& d) {
    Botao(d, "Converter")->click();
    return d.result();
}

TMngTemplateItem* Entrada(TModelo& m, const QString& campo1) {
    return m.Template()->FindCampo(campo1, qx::GRUPO_TIPOS);
}

} // namespace

class TesteFisicoJanela : public QObject {
    Q_OBJECT
private slots:
    void list_groupsWithTitles();
    void list_keysSkipTitles();
    void list_mouse();
    void list_painting();
    void edit_withoutSelectionWarns();
    void edit_translationReachesTheScript();
    void edit_withoutChangeStaysTemporary();
    void cancel_doesNotGenerate();
    void generate_inconsistencyWarnsInTheViewer();
    void generate_withRealWindows();
    void save_proposesTheModelNameInTheLastFolder();
    void mainWindowCommands();
};

void TesteFisicoJanela::list_groupsWithTitles() {
    TListaDeTeste lista(QSize(300, 200));
    TModelo& m = lista.m;
    TMngFisico& mng = lista.mng;
    // Field names are not listed; groups without entries get no title; entries in template order.
    QCOMPARE(Descreva(mng), QStringLiteral("[TIPOS]|INTEGER|DATA|TEXTO|MEMO|[COMPLEMENTO CAMPOS]|UNIQUE"));
    mng.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mng));
    for (int i = 0; i < mng.Quantidade(); ++i) {
        QCOMPARE(mng.Item(i)->geometry(), QRect(0, 18 * i, mng.viewport()->width(), 18));
    }
    QCOMPARE(mng.widget()->height(), 18 * 7);

    m.Template()->Add(QStringLiteral("LOG"), QStringLiteral("WITHOUT OIDS"), qx::GRUPO_COMPLEMENTO_TABELAS);
    mng.Inicialize();
    QCOMPARE(Descreva(mng), QStringLiteral("[TIPOS]|INTEGER|DATA|TEXTO|MEMO|[COMPLEMENTO CAMPOS]|UNIQUE|"
                                           "[COMPLEMENTO TABELAS]|LOG"));
    QCOMPARE(mng.widget()->height(), 18 * 9);
    QCOMPARE(mng.Selecionado(), nullptr);

    TMngTemplate vazio;
    mng.MngT = &vazio;
    mng.Inicialize();
    QCOMPARE(mng.Quantidade(), 0);
}

void TesteFisicoJanela::list_keysSkipTitles() {
    TListaDeTeste lista(QSize(300, 60)); // three rows visible: the list scrolls
    TMngFisico& mng = lista.mng;
    mng.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mng));
    const auto selecionado = [&] {
        return mng.Selecionado() ? mng.Selecionado()->MngItem->Campo1() : QStringLiteral("-");
    };
    QTest::keyClick(&mng, Qt::Key_Down);
    QCOMPARE(selecionado(), QStringLiteral("INTEGER"));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&mng, Qt::Key_Down);
    QCOMPARE(selecionado(), QStringLiteral("MEMO"));
    // Down over the title to the next group's entry; the list scrolls to show it.
    QTest::keyClick(&mng, Qt::Key_Down);
    QCOMPARE(selecionado(), QStringLiteral("UNIQUE"));
    QVERIFY(mng.verticalScrollBar()->value() > 0);
    // The end of the list stops the move.
    QTest::keyClick(&mng, Qt::Key_Down);
    QCOMPARE(selecionado(), QStringLiteral("UNIQUE"));
    QTest::keyClick(&mng, Qt::Key_Up);
    QCOMPARE(selecionado(), QStringLiteral("MEMO"));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&mng, Qt::Key_Up);
    QCOMPARE(selecionado(), QStringLiteral("INTEGER"));
    // Above the first entry: the title row comes into view, the selection stays.
    QTest::keyClick(&mng, Qt::Key_Up);
    QCOMPARE(selecionado(), QStringLiteral("INTEGER"));
    QCOMPARE(mng.verticalScrollBar()->value(), 0);
    // Only one row is ever selected.
    int selecionados = 0;
    for (int i = 0; i < mng.Quantidade(); ++i)
        selecionados += mng.Item(i)->Selecionado() ? 1 : 0;
    QCOMPARE(selecionados, 1);
}

void TesteFisicoJanela::list_mouse() {
    TListaDeTeste lista(QSize(300, 200));
    TMngFisico& mng = lista.mng;
    QList<TFisicoItem*> duplos;
    mng.ItemDblClick = [&](TFisicoItem* it) { duplos << it; };
    mng.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mng));
    QTest::mouseClick(mng.Item(0), Qt::LeftButton);
    QCOMPARE(mng.Selecionado(), nullptr);
    QTest::mouseClick(mng.Item(2), Qt::LeftButton);
    QCOMPARE(mng.Selecionado(), mng.Item(2));
    QTest::mouseClick(mng.Item(6), Qt::LeftButton);
    QCOMPARE(mng.Selecionado(), mng.Item(6));
    QVERIFY(!mng.Item(2)->Selecionado());
    QTest::mouseDClick(mng.Item(5), Qt::LeftButton);
    QVERIFY(duplos.isEmpty());
    QTest::mouseDClick(mng.Item(3), Qt::LeftButton);
    QCOMPARE(duplos, QList<TFisicoItem*>{mng.Item(3)});
    QCOMPARE(mng.Selecionado(), mng.Item(3));
}

void TesteFisicoJanela::list_painting() {
    TMngTemplate t;
    // Entries with the same texts in each state a generation gives them, the last one selected.
    t.Add(QStringLiteral("TIPO"), QStringLiteral("DDL"), qx::GRUPO_TIPOS)->SetEstatus(EITNormal);
    t.Add(QStringLiteral("TIPO"), QStringLiteral("DDL"), qx::GRUPO_TIPOS)->SetEstatus(EITNormalOffModelo);
    t.Add(QStringLiteral("TIPO"), QStringLiteral("DDL"), qx::GRUPO_TIPOS)->SetEstatus(EITJustModelo);
    t.Add(QStringLiteral("TIPO"), QStringLiteral("DDL"), qx::GRUPO_TIPOS)->SetEstatus(EITNormal);
    TMngFisico mng;
    mng.MngT = &t;
    mng.resize(302, 200);
    mng.Inicialize();
    mng.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mng));
    mng.Selecione(mng.Item(4));
    const int W = mng.Item(0)->width();
    const int a = W / 3;
    const QImage titulo = mng.Item(0)->grab().toImage();
    const QImage normal = mng.Item(1)->grab().toImage();
    const QImage fora = mng.Item(2)->grab().toImage();
    const QImage temp = mng.Item(3)->grab().toImage();
    const QImage sel = mng.Item(4)->grab().toImage();
    QCOMPARE(normal.size(), QSize(W, 18));
    const QColor face = mng.palette().color(QPalette::Button);
    const QColor sombra = mng.palette().color(QPalette::Dark);

    QCOMPARE(titulo.pixel(W / 2 - 60, 9), QColor(192, 220, 192).rgb());
    QCOMPARE(sel.pixel(a + 3, 9), QColor(0, 0, 255).rgb());
    QCOMPARE(sel.pixel(1, 9), QColor(0, 0, 255).rgb());
    // The translation cell is white unless the entry is not used by the model (or selected).
    QCOMPARE(normal.pixel(a + 3, 9), QColor(Qt::white).rgb());
    QCOMPARE(temp.pixel(a + 3, 9), QColor(Qt::white).rgb());
    QCOMPARE(fora.pixel(a + 3, 9), face.rgb());
    QCOMPARE(normal.pixel(1, 9), face.rgb());
    // Shadow lines: the separator at a, the bottom and the right edge.
    for (const QImage* img : {&normal, &fora, &temp}) {
        QCOMPARE(img->pixel(a, 9), sombra.rgb());
        QCOMPARE(img->pixel(a + 20, 17), sombra.rgb());
        QCOMPARE(img->pixel(W - 1, 9), sombra.rgb());
    }
    // The name is bold only for ordinary entries (and the selection): the temporary entry's name is drawn
    // thinner than the ordinary one's, while their translations look alike.
    const auto escuros = [](const QImage& img, int x0, int x1) {
        int n = 0;
        for (int y = 2; y < 16; ++y)
            for (int x = x0; x < x1; ++x)
                n += img.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        return n;
    };
    QVERIFY(escuros(normal, 2, a - 2) > escuros(temp, 2, a - 2));
    QVERIFY(escuros(normal, 2, a - 2) > escuros(fora, 2, a - 2));
    QCOMPARE(escuros(normal, a + 6, W - a - 2), escuros(temp, a + 6, W - a - 2));
    QVERIFY(escuros(normal, a + 6, W - a - 2) > 0);
}

void TesteFisicoJanela::edit_withoutSelectionWarns() {
    TModelo m;
    MonteModelo(m);
    TqxFmFisico janela(m);
    qxtest::TRoteiro roteiro;
    roteiro.Caixa(QStringLiteral("Aviso"),
                  QStringLiteral("Um tipo de dados deve ser selecionado na lista !!!"), TBotao::OK);
    Botao(janela, "EditarTipo")->click();
    QCOMPARE(int(roteiro.Vistos().at(0).Icone), int(TIconeCaixa::Aviso));
    QVERIFY(!m.Mudou());
}

void TesteFisicoJanela::edit_translationReachesTheScript() {
    TModelo m;
    MonteModelo(m);
    QString script;
    QString caption;
    bool campo1Habilitado = true;
    qxtest::TRoteiro roteiro;
    roteiro
        .Dialogo(QStringLiteral("TqxFmFisico"),
                 [&](QDialog& d) {
                     auto& janela = static_cast<TqxFmFisico&>(d);
                     TMngFisico* mng = janela.Mng;
                     // TEXTO is temporary: the template lacks it. Edit it through the button, INTEGER by a
                     // double click.
                     mng->Selecione(mng->Item(3));
                     Botao(janela, "EditarTipo")->click();
                     QTest::mouseDClick(mng->Item(1), Qt::LeftButton);
                     Botao(janela, "Converter")->click();
                     return int(QDialog::Accepted);
                 })
        .Dialogo(QStringLiteral("TQxFmEdtTemplFisico"),
                 [&](QDialog& d) {
                     auto& editor = static_cast<TQxFmEdtTemplFisico&>(d);
                     caption = editor.windowTitle();
                     campo1Habilitado = editor.edtCampo1->isEnabled();
                     if (editor.edtCampo1->text() != QLatin1String("TEXTO") || editor.MostraCampo())
                         return int(QDialog::Rejected);
                     editor.edtConvercao->setText(QStringLiteral("VARCHAR(200)"));
                     return int(QDialog::Accepted);
                 })
        .Dialogo(QStringLiteral("TQxFmEdtTemplFisico"),
                 [&](QDialog& d) {
                     auto& editor = static_cast<TQxFmEdtTemplFisico&>(d);
                     if (editor.edtConvercao->text() != QLatin1String("INT4")) return int(QDialog::Rejected);
                     editor.edtConvercao->setText(QStringLiteral("BIGINT"));
                     return int(QDialog::Accepted);
                 })
        .Dialogo(QStringLiteral("TqxFmShowFisico"), [&](QDialog& d) {
            script = static_cast<TqxFmShowFisico&>(d).DDL->toPlainText();
            return int(QDialog::Rejected);
        });
    qx::GerarEsquemaFisico(m, nullptr);
    QCOMPARE(caption, QStringLiteral("Editor [TIPOS]"));
    QVERIFY(!campo1Habilitado);
    QVERIFY2(script.contains(QStringLiteral("nome VARCHAR(200) UNIQUE,")), qPrintable(script));
    QVERIFY2(script.contains(QStringLiteral("\nid BIGINT ")), qPrintable(script));
    // Untouched temporary entries are gone; the edited one stays as an ordinary entry; the model changed.
    QCOMPARE(Entrada(m, QStringLiteral("TEXTO"))->Campo2(), QStringLiteral("VARCHAR(200)"));
    QCOMPARE(int(Entrada(m, QStringLiteral("TEXTO"))->Estatus()), int(EITNormal));
    QCOMPARE(Entrada(m, QStringLiteral("INTEGER"))->Campo2(), QStringLiteral("BIGINT"));
    QCOMPARE(Entrada(m, QStringLiteral("MEMO")), nullptr);
    QCOMPARE(m.Template()->FindCampo(QStringLiteral("UNIQUE"), qx::GRUPO_COMPLEMENTO_CAMPOS), nullptr);
    QCOMPARE(m.Template()->Count(), 4);
    for (int i = 0; i < m.Template()->Count(); ++i)
        QCOMPARE(int(m.Template()->getItem(i)->Estatus()), int(EITNormal));
    QVERIFY(m.Mudou());
}

void TesteFisicoJanela::edit_withoutChangeStaysTemporary() {
    TModelo m;
    MonteModelo(m);
    qxtest::TRoteiro roteiro;
    roteiro
        .Dialogo(QStringLiteral("TqxFmFisico"),
                 [&](QDialog& d) {
                     auto& janela = static_cast<TqxFmFisico&>(d);
                     QTest::mouseDClick(janela.Mng->Item(3), Qt::LeftButton);
                     QTest::mouseDClick(janela.Mng->Item(4), Qt::LeftButton);
                     janela.reject();
                     return int(QDialog::Rejected);
                 })
        .Dialogo(QStringLiteral("TQxFmEdtTemplFisico"), [](QDialog&) { return int(QDialog::Accepted); })
        .Dialogo(QStringLiteral("TQxFmEdtTemplFisico"), [](QDialog& d) {
            static_cast<TQxFmEdtTemplFisico&>(d).edtConvercao->setText(QStringLiteral("TEXT"));
            return int(QDialog::Rejected);
        });
    qx::GerarEsquemaFisico(m, nullptr);
    // Accepted unchanged, or changed and cancelled: both stay temporary and go with the generation.
    QCOMPARE(Entrada(m, QStringLiteral("TEXTO")), nullptr);
    QCOMPARE(Entrada(m, QStringLiteral("MEMO")), nullptr);
    QCOMPARE(m.Template()->Count(), 3);
}

void TesteFisicoJanela::cancel_doesNotGenerate() {
    TModelo m;
    MonteModelo(m);
    qxtest::TRoteiro roteiro;
    roteiro.Dialogo(QStringLiteral("TqxFmFisico"), [](QDialog& d) {
        Botao(d, "Cancelar")->click();
        return d.result();
    });
    qx::GerarEsquemaFisico(m, nullptr);
    QCOMPARE(roteiro.Vistos().size(), 1);
    QCOMPARE(m.Template()->Count(), 3);
    QVERIFY(!m.Mudou());
}

void TesteFisicoJanela::generate_inconsistencyWarnsInTheViewer() {
    TModelo m;
    m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
    TTabela* t = qxtest::Tabela(m, QStringLiteral("T"), 1);
    qxtest::Campo(t, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
    qxtest::Estrangeira(t, QStringLiteral("f"), nullptr);
    m.AtualizaQtdItens();
    TqxFmFisico janela(m);
    // The viewer saves into the models folder's "3 - Fisico" of the program's places.
    {
        QTemporaryDir casa;
        qputenv("QUADRIX_HOME", casa.path().toLocal8Bit());
        QCOMPARE(TqxFmFisico(m).PastaFisica, casa.path() + QStringLiteral("/Modelos/3 - Fisico"));
        qunsetenv("QUADRIX_HOME");
    }
    janela.PastaFisica = QStringLiteral("/pasta/3 - Fisico");
    QString pasta;
    QStringList rw;
    qxtest::TRoteiro roteiro;
    roteiro
        .Dialogo(QStringLiteral("TqxFmShowFisico"),
                 [&](QDialog& d) {
                     auto& v = static_cast<TqxFmShowFisico&>(d);
                     pasta = v.Pasta;
                     rw = v.RW();
                     return int(QDialog::Rejected);
                 })
        .Caixa(QStringLiteral("Falha(s) no processo de conversão"), QStringLiteral("Verifique o log"),
               TBotao::OK);
    janela.show();
    Botao(janela, "Converter")->click();
    // The window hid itself for the viewer and is closed once it is gone.
    QVERIFY(!janela.isVisible());
    QCOMPARE(janela.result(), int(QDialog::Accepted));
    QCOMPARE(pasta, QStringLiteral("/pasta/3 - Fisico"));
    QVERIFY(rw.contains(QStringLiteral("CREATE")) && rw.contains(QStringLiteral("REFERENCES")));
    QVERIFY(janela.TabelasJa().contains(QStringLiteral("CREATE TABLE ")));
}

void TesteFisicoJanela::generate_withRealWindows() {
    // The real desktop's modal loops: the generator window hides itself inside its own loop, the viewer runs
    // its loop, and both return once the viewer is closed.
    TModelo m;
    MonteModelo(m);
    QStringList vistas;
    std::function<void()> passo;
    passo = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        const QString nome = modal ? modal->objectName() : QString();
        if (nome == QLatin1String("TqxFmFisico") && vistas.isEmpty()) {
            vistas << nome;
            // The click runs the viewer's loop: the next step must already be waiting.
            QTimer::singleShot(10, passo);
            Botao(*modal, "Converter")->click();
            return;
        }
        if (nome == QLatin1String("TqxFmShowFisico")) {
            vistas << nome;
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        QTimer::singleShot(10, passo);
    };
    QTimer::singleShot(0, passo);
    QTimer guarda;
    guarda.setSingleShot(true);
    connect(&guarda, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) static_cast<QDialog*>(modal)->done(0);
    });
    guarda.start(20000);
    qx::GerarEsquemaFisico(m, nullptr);
    QCOMPARE(vistas, (QStringList{QStringLiteral("TqxFmFisico"), QStringLiteral("TqxFmShowFisico")}));
    QVERIFY(guarda.isActive());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(m.Template()->Count(), 3);
}

void TesteFisicoJanela::save_proposesTheModelNameInTheLastFolder() {
    QTemporaryDir casa;
    const QByteArray anterior = qgetenv("QUADRIX_HOME");
    qputenv("QUADRIX_HOME", casa.path().toLocal8Bit());
    const QString fisico = casa.path() + QStringLiteral("/Modelos/3 - Fisico");
    const QString outra = casa.filePath(QStringLiteral("scripts"));
    QVERIFY(QDir().mkpath(fisico) && QDir().mkpath(outra));
    TModelo m;
    MonteModelo(m);
    m.SetNome(QStringLiteral("Vendas & Cia"));
    // Generates, presses "Salvar" in the viewer and answers the save dialog with `arquivo` (empty:
    // cancelled); returns the folder and name the dialog proposed.
    auto gereESalve = [&](const QString& arquivo) {
        qxtest::TRoteiro roteiro;
        roteiro.Dialogo(QStringLiteral("TqxFmFisico"), Gere)
            .Dialogo(QStringLiteral("TqxFmShowFisico"),
                     [](QDialog& d) {
                         Botao(d, "SalvarModelo")->click();
                         return int(QDialog::Rejected);
                     })
            .Salvar(arquivo);
        qx::GerarEsquemaFisico(m, nullptr);
        return roteiro.Vistos().size() == 3 ? roteiro.Vistos().at(2).Texto : QString();
    };
    // The model's name with the script's extension, first in "3 - Fisico".
    QCOMPARE(gereESalve(outra + QStringLiteral("/Vendas & Cia.sql")),
             fisico + QStringLiteral("|Vendas & Cia.sql"));
    QVERIFY(QFileInfo(outra + QStringLiteral("/Vendas & Cia.sql")).isFile());
    // Then in the folder saved into last, whether or not the next save goes through.
    QCOMPARE(gereESalve(QString()), outra + QStringLiteral("|Vendas & Cia.sql"));
    QCOMPARE(gereESalve(QString()), outra + QStringLiteral("|Vendas & Cia.sql"));
    // A folder that is gone no longer counts.
    QVERIFY(QDir(outra).removeRecursively());
    QCOMPARE(gereESalve(QString()), fisico + QStringLiteral("|Vendas & Cia.sql"));
    qx::LembrePastaDoModeloFisico(QString());
    if (anterior.isNull())
        qunsetenv("QUADRIX_HOME");
    else
        qputenv("QUADRIX_HOME", anterior);
}

void TesteFisicoJanela::mainWindowCommands() {
    // The main window's commands "Gerar Esquema Físico" and "Editar template de converção" open these
    // windows on the active logical model.
    QTemporaryDir casa;
    const QByteArray anterior = qgetenv("QUADRIX_HOME");
    qputenv("QUADRIX_HOME", casa.path().toLocal8Bit());
    qxtest::TRoteiro roteiro;
    {
        TqxFmPrincipal janela;
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto* gerar = janela.findChild<QAction*>(QStringLiteral("GerarFisico"));
        auto* editar = janela.findChild<QAction*>(QStringLiteral("fisicoTemplate"));
        QVERIFY(gerar && editar);
        QTRY_VERIFY(!gerar->isEnabled() && !editar->isEnabled());
        janela.NovoLogico();
        TModelo* m = janela.Modelo();
        QVERIFY(m && m->TipoDeModelo() == TTipoDeModelo::Logico);
        TTabela* t = qxtest::Tabela(*m, QStringLiteral("Cliente"), 1);
        qxtest::Campo(t, QStringLiteral("id"), QStringLiteral("TEXTO"), true);
        m->AtualizaQtdItens();
        QTRY_VERIFY(gerar->isEnabled() && editar->isEnabled());

        QString script;
        QString pasta;
        roteiro.Dialogo(QStringLiteral("TqxFmFisico"), Gere)
            .Dialogo(QStringLiteral("TqxFmShowFisico"),
                     [&](QDialog& d) {
                         auto& v = static_cast<TqxFmShowFisico&>(d);
                         script = v.DDL->toPlainText();
                         pasta = v.Pasta;
                         return int(QDialog::Rejected);
                     })
            .Dialogo(QStringLiteral("TqxFmTmplFisico"), [](QDialog& d) {
                return d.windowTitle() == QStringLiteral("Tipos, Campos e Complementos pré-definidos")
                           ? int(QDialog::Rejected)
                           : int(QDialog::Accepted);
            });
        gerar->trigger();
        QVERIFY2(script.contains(QStringLiteral("CREATE TABLE Cliente (")), qPrintable(script));
        QCOMPARE(pasta, janela.Locais().Fisico());
        QVERIFY(QFileInfo(pasta).isDir());
        // The temporary entry of the generation is gone again.
        QCOMPARE(m->Template()->Count(), 0);
        editar->trigger();
        QCOMPARE(roteiro.Vistos().size(), 3);
        QCOMPARE(roteiro.Vistos().at(2).Texto, QStringLiteral("Tipos, Campos e Complementos pré-definidos"));
        m->SetMudou(false);
    }
    if (anterior.isNull())
        qunsetenv("QUADRIX_HOME");
    else
        qputenv("QUADRIX_HOME", anterior);
}

QX_TEST_MAIN_UI(TesteFisicoJanela)
#include "test_fisico_janela.moc"
