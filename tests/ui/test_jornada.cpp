// A user's journey through the real window, from the empty start-up model to a generated logical model,
// only through the ribbon's buttons and menus, clicks on the drawing and typed keys. On the headless
// platform the clicks and keys are Qt's synthetic events; with QX_EVENTOS_X=1 on a real X server
// (scripts/test runs it so under Xvfb) every click and key is a real X event sent by xdotool.

#include "diagram/atributo.h"
#include "diagram/entidade.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/tabela.h"
#include "model/uVisual.h"
#include "output/ui/CfgFonte.h"
#include "shell/ui/ComandosDaJanela.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/qxRibbon.h"
#include "shell/ui/uApp.h"
#include "tests/support/qxtest_ui.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using C = TComando;

bool EventosX() {
    return qEnvironmentVariable("QX_EVENTOS_X") == QLatin1String("1");
}

// One xdotool command; false when it failed.
bool Xdotool(const QStringList& args) {
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

// Clicks and keys, synthetic or real.
void Clique(QWidget* w, QPoint p) {
    if (EventosX()) {
        const QPoint g = w->mapToGlobal(p);
        if (!Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(g.x()),
                      QString::number(g.y()), QStringLiteral("click"), QStringLiteral("1")}))
            QTest::qFail("xdotool falhou", __FILE__, __LINE__);
        QTest::qWait(150);
    } else {
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p);
        QCoreApplication::processEvents();
    }
}

void Clique(QWidget* w) {
    Clique(w, w->rect().center());
}

// A key typed on a widget that has the focus (xdotool names: "Right", "ctrl+f", "Delete").
void Tecle(QWidget* w, Qt::Key tecla, Qt::KeyboardModifiers mod, const char* nomeX) {
    if (EventosX()) {
        if (!Xdotool({QStringLiteral("key"), QLatin1String(nomeX)}))
            QTest::qFail("xdotool falhou", __FILE__, __LINE__);
        QTest::qWait(100);
    } else {
        QTest::keyClick(w, tecla, mod);
        QCoreApplication::processEvents();
    }
}

// Answers every question dialog of a conversion with its suggestion (OK), as they come, and the layout
// offered at the end with Sim, until stopped.
class TRespondedor : public QObject {
public:
    int Respondidas = 0;
    bool Organizou = false;
    QStringList Inesperados;
    TRespondedor() {
        FTimer.setInterval(50);
        connect(&FTimer, &QTimer::timeout, this, [this] { Veja(); });
        FTimer.start();
    }

private:
    void Veja() {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible() || d == FUltimo) return;
        FUltimo = d;
        if (qobject_cast<QMessageBox*>(d) && d->windowTitle() == QLatin1String("Organizar diagrama")) {
            for (QPushButton* b : d->findChildren<QPushButton*>()) {
                if (b->text() != QLatin1String("Sim")) continue;
                Organizou = true;
                QTimer::singleShot(0, this, [b] { Clique(b); });
                return;
            }
        }
        if (d->objectName() != QLatin1String("qxFmQuestao")) {
            Inesperados.append(d->objectName() + QLatin1Char(' ') + d->windowTitle());
            d->reject();
            return;
        }
        ++Respondidas;
        // A new question reuses the dialog: let the next showing be seen again.
        QPushButton* ok = d->findChild<QPushButton*>(QStringLiteral("OK"));
        QTimer::singleShot(0, this, [this, ok] {
            FUltimo = nullptr;
            if (ok) Clique(ok);
        });
    }
    QTimer FTimer;
    QDialog* FUltimo = nullptr;
};

// Opens a button's menu with a click on its arrow and clicks the item whose text starts with `item` (the
// menu runs its own loop: the item's click comes from inside it).
void EscolhaNoMenu(QToolButton* b, const QString& item) {
    QMenu* menu = b->menu();
    QTimer::singleShot(200, menu, [menu, item] {
        for (QAction* a : menu->actions())
            if (a->text().startsWith(item)) {
                Clique(menu, menu->actionGeometry(a).center());
                return;
            }
        menu->close();
    });
    Clique(b, QPoint(b->width() - 6, b->height() / 2));
    QTRY_VERIFY(!menu->isVisible());
}

template <typename T> QList<T*> DoTipo(const TModelo* m) {
    QList<T*> lista;
    for (TBase* b : m->Objetos())
        if (auto* x = dynamic_cast<T*>(b)) lista.append(x);
    return lista;
}

bool Sobrepostas(const QList<TTabela*>& tabelas) {
    for (int i = 0; i < tabelas.size(); ++i) {
        for (int j = i + 1; j < tabelas.size(); ++j) {
            if (tabelas[i]->BoundsRect().intersects(tabelas[j]->BoundsRect())) return true;
        }
    }
    return false;
}

} // namespace

class TesteJornada : public QObject {
    Q_OBJECT
private slots:
    void fromAnEmptyModelToTheLogicalOne();
};

void TesteJornada::fromAnEmptyModelToTheLogicalOne() {
    if (EventosX() && QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("version")}) != 0)
        QSKIP("xdotool ausente");
    TqxFmPrincipal janela;
    janela.ExibaErro = [](TBase*, const QString& texto, int) {
        QTest::qFail(qPrintable(texto), __FILE__, __LINE__);
    };
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    janela.activateWindow();
    QTest::qWait(200);
    TComandosDaJanela& comandos = *qx::ComandosDe(janela);
    TqxRibbon& ribbon = comandos.Ribbon();
    TModelo* m = janela.Modelo();
    QCOMPARE(m->Nome(), QStringLiteral("CONCEITUAL_1"));
    const auto canvas = [&] { return janela.Canvas(); };
    const auto botao = [&](int id) {
        QToolButton* b = ribbon.Botao(id);
        if (!b || !b->isVisible())
            QTest::qFail(qPrintable(QStringLiteral("botão %1").arg(id)), __FILE__, __LINE__);
        return b;
    };
    // The button part of a split button, left of its arrow.
    const auto parteDoBotao = [](QToolButton* b) { return QPoint(b->width() / 3, b->height() / 2); };

    // Two entities: the split button "Entidade" runs the entity tool.
    Clique(botao(47), parteDoBotao(botao(47)));
    QCOMPARE(m->Ferramenta(), TFerramenta::Entidade);
    Clique(canvas(), QPoint(120, 150));
    Clique(botao(47), parteDoBotao(botao(47)));
    Clique(canvas(), QPoint(520, 150));
    QTRY_COMPARE(DoTipo<TEntidade>(m).size(), 2);
    TEntidade* cliente = DoTipo<TEntidade>(m)[0];
    TEntidade* pedido = DoTipo<TEntidade>(m)[1];

    // An identifier for each, chosen from the split button's menu, and a plain attribute on the first.
    for (TEntidade* e : {cliente, pedido}) {
        EscolhaNoMenu(botao(45), QStringLiteral("Atributo Identificador"));
        QTRY_COMPARE(m->Ferramenta(), TFerramenta::AtributoIdentificador);
        Clique(canvas(), e->BoundsRect().center());
        QTRY_COMPARE(e->Atributos().size(), 1);
    }
    QVERIFY(static_cast<TAtributo*>(cliente->Atributos().first())->Identificador());
    // The split now runs the identifier tool it showed last; the plain one comes from its menu's first item.
    EscolhaNoMenu(botao(45), QStringLiteral("Atributo"));
    QTRY_COMPARE(m->Ferramenta(), TFerramenta::Atributo);
    Clique(canvas(), cliente->BoundsRect().center());
    QTRY_COMPARE(cliente->Atributos().size(), 2);

    // "Ligar Objetos" from one entity to the other puts a relationship between them.
    Clique(botao(24));
    QTRY_COMPARE(m->Ferramenta(), TFerramenta::Ligacao);
    Clique(canvas(), cliente->BoundsRect().center());
    Clique(canvas(), pedido->BoundsRect().center());
    QTRY_COMPARE(DoTipo<TRelacao>(m).size(), 1);

    // A note, selected, moved with the arrow keys and deleted with the Delete key.
    Clique(botao(95), parteDoBotao(botao(95)));
    QTRY_COMPARE(m->Ferramenta(), TFerramenta::TextoComMoldura);
    Clique(canvas(), QPoint(300, 420));
    QTRY_COMPARE(DoTipo<TTexto>(m).size(), 1);
    TTexto* nota = DoTipo<TTexto>(m).first();
    Clique(canvas(), nota->BoundsRect().center());
    QTRY_COMPARE(m->Selecionado(), static_cast<TBase*>(nota));
    const int esquerda = nota->Left();
    Tecle(canvas(), Qt::Key_Right, Qt::NoModifier, "Right");
    Tecle(canvas(), Qt::Key_Right, Qt::NoModifier, "Right");
    QTRY_VERIFY(nota->Left() > esquerda);
    Tecle(canvas(), Qt::Key_Delete, Qt::NoModifier, "Delete");
    QTRY_VERIFY(DoTipo<TTexto>(m).isEmpty());

    // The font window by its key, closed by its button.
    Tecle(canvas(), Qt::Key_F, Qt::ControlModifier, "ctrl+f");
    QTRY_VERIFY(comandos.Fonte().isVisible());
    Clique(comandos.Fonte().findChild<QPushButton*>(QStringLiteral("Fechar")));
    QTRY_VERIFY(!comandos.Fonte().isVisible());

    // "Gerar Esquema Lógico", every question answered with its suggestion.
    TRespondedor respondedor;
    QTRY_VERIFY(comandos.Comandos().Acao(C::exp_Logico)->isEnabled());
    Clique(botao(78));
    QTRY_VERIFY_WITH_TIMEOUT(janela.Modelo() != m, 20000);
    QVERIFY2(respondedor.Inesperados.isEmpty(), qPrintable(respondedor.Inesperados.join(QLatin1Char(','))));
    // Sim in the box offered after the conversion: the tables stand apart.
    QTRY_VERIFY(respondedor.Organizou);
    TModelo* logico = janela.Modelo();
    QTRY_VERIFY(!Sobrepostas(DoTipo<TTabela>(logico)));
    QCOMPARE(logico->Nome(), QStringLiteral("LOGICO_1"));
    QCOMPARE(logico->TipoDeModelo(), TTipoDeModelo::Logico);
    QStringList tabelas;
    for (TTabela* t : DoTipo<TTabela>(logico))
        tabelas.append(t->Nome());
    QVERIFY2(tabelas.contains(cliente->Nome()) && tabelas.contains(pedido->Nome()),
             qPrintable(tabelas.join(',')));
    QTRY_COMPARE(ribbon.Modo(), 1);
    QVERIFY(ribbon.Botao(80)->isVisible());
    QTRY_VERIFY(comandos.Comandos().Acao(C::GerarFisico)->isEnabled());
    for (TModelo* modelo : janela.Visual()->Modelos())
        modelo->SetMudou(false);
}

QX_TEST_MAIN_UI(TesteJornada)
#include "test_jornada.moc"
