// The main window over the workspace: several models as tabs, opening, saving and closing.

#include "model/mer.h"
#include "model/uVisual.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/uApp.h"
#include "tests/support/qxtest_ui.h"

#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>

class TestJanela : public QObject {
    Q_OBJECT

private slots:
    void modelsAsTabs() {
        TqxFmPrincipal janela;
        QList<QString> erros;
        janela.ExibaErro = [&](TBase*, const QString& t, int) { erros << t; };
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto* abas = janela.findChild<QTabBar*>();
        QVERIFY(abas);
        QCOMPARE(abas->count(), 1);
        QVERIFY(janela.Abra(qxtest::Dado("modelos/logico.xml")));
        QCOMPARE(abas->count(), 2);
        QCOMPARE(abas->currentIndex(), 1);
        QCOMPARE(janela.Modelo()->Nome(), QStringLiteral("logico"));
        QCOMPARE(janela.windowTitle(), QStringLiteral("Quadrix - logico"));
        QCOMPARE(janela.Canvas()->Superficie(), janela.Modelo());
        auto* rolagem = janela.findChild<QScrollArea*>();
        QCOMPARE(rolagem->widget(), janela.Canvas()->parentWidget());

        // Each model keeps its own scroll position while the other is shown.
        rolagem->horizontalScrollBar()->setValue(300);
        QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier, abas->tabRect(0).center());
        QCOMPARE(janela.Modelo()->Nome(), QStringLiteral("CONCEITUAL_1"));
        QCOMPARE(rolagem->horizontalScrollBar()->value(), 0);
        QCOMPARE(rolagem->widget(), janela.Canvas()->parentWidget());
        QTest::mouseClick(abas, Qt::LeftButton, Qt::NoModifier, abas->tabRect(1).center());
        QCOMPARE(rolagem->horizontalScrollBar()->value(), 300);

        // A file that cannot be read leaves no model behind.
        QVERIFY(!janela.Abra(qxtest::Dado("broken/raiz_errada.xml")));
        QCOMPARE(abas->count(), 2);
        QVERIFY(!erros.isEmpty());
        QCOMPARE(janela.Modelo()->Nome(), QStringLiteral("logico"));

        // Saving renames the model after its file.
        QTemporaryDir pasta;
        QVERIFY(janela.SalveComo(pasta.filePath("Vendas.xml")));
        QVERIFY(QFile::exists(pasta.filePath("Vendas.xml")));
        QCOMPARE(abas->tabText(1), QStringLiteral("Vendas"));

        // Closing activates the neighbour; closing the last leaves an empty window.
        janela.FecheModelo();
        QCOMPARE(abas->count(), 1);
        QCOMPARE(janela.Modelo()->Nome(), QStringLiteral("CONCEITUAL_1"));
        janela.FecheModelo();
        QCOMPARE(abas->count(), 0);
        QCOMPARE(janela.Modelo(), nullptr);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Quadrix"));
        janela.NovoModelo(0);
        QCOMPARE(abas->count(), 1);
    }
};

QX_TEST_MAIN_UI(TestJanela)
#include "test_janela.moc"
