// The tool commands of the main window and drawing with the tools through the canvas widget: every object
// kind made with synthetic mouse events only. With QX_SCREENSHOTS=folder set, the two diagrams drawn here are
// saved there as conceitual.png and logico.png.

#include "diagram/atributo.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "shell/ui/ComandosDaJanela.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/uApp.h"
#include "tests/support/qxtest_ui.h"

#include <QAction>
#include <QDir>
#include <QMouseEvent>

namespace {

// A real main window, shown on construction, that the tests drive from outside: tools are picked
// through the window's own QActions and used through mouse events on its canvas, so the checks
// cover the path from command to model and back. Helpers that click or drag end with Espere, so a
// test can look at the model and the commands straight after them.
class Janela : public TqxFmPrincipal {
public:
    QStringList Erros;
    Janela() {
        // Errors land in Erros instead of reaching the user. The tests that draw check at the end
        // that the list is empty, which catches an action that was refused along the way.
        ExibaErro = [this](TBase*, const QString& texto, int) { Erros.append(texto); };
        show();
    }

    TqxComandos& Comandos() const { return qx::ComandosDe(*this)->Comandos(); }

    // The tool command of a tool number (0 is "Cancelar").
    QAction* AcaoDaFerramenta(int ferramenta) const {
        // The command is filled in by the lookup and read only if that succeeds. A number without
        // a command gives nullptr: Escolha checks for it, while Marcadas dereferences the result
        // and so must list only numbers that have one.
        TComando c;
        return qx::ComandoDaFerramenta(ferramenta, c) ? Comandos().Acao(c) : nullptr;
    }

    // Runs a tool command as a click would, once the commands show the model as it is now.
    void Escolha(int ferramenta) {
        Espere();
        QAction* acao = AcaoDaFerramenta(ferramenta);
        // By default a failed QVERIFY returns from this helper only. The test is marked as failed,
        // but its caller carries on.
        QVERIFY(acao);
        // "Cancelar" is off while no tool is chosen.
        QVERIFY2(acao->isEnabled() || (ferramenta == 0 && Modelo()->Ferramenta() == TFerramenta::Nenhuma),
                 qPrintable(acao->text()));
        acao->trigger();
    }

    // Everything the events posted is handled, as the event loop would.
    void Espere() {
        // The order matters: pending events are delivered first, then the model's notices, so that
        // notices caused by those events are handled in the same call.
        QCoreApplication::processEvents();
        Modelo()->ProcesseAvisos();
    }

    void Clique(QPoint p) {
        QTest::mouseClick(Canvas(), Qt::LeftButton, Qt::NoModifier, p);
        Espere();
    }

    // The object's centre is passed on unconverted as a canvas position, so the click hits the
    // object only while model and widget coordinates coincide.
    void Clique(const TBase* objeto) { Clique(objeto->BoundsRect().center()); }

    // Chooses a tool and clicks with it.
    void Use(int ferramenta, QPoint p) {
        Escolha(ferramenta);
        Clique(p);
    }

    // The centre is worked out before the tool is chosen, so it is the object's place as it was
    // before the command ran.
    void Use(int ferramenta, const TBase* objeto) { Use(ferramenta, objeto->BoundsRect().center()); }

    void Arraste(const TBase* objeto, QPoint para) {
        // Taken once before the press, because the object's bounds may change during the drag and
        // the steps must stay on one straight line.
        const QPoint de = objeto->BoundsRect().center();
        QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, de);
        // Multiplying before dividing makes the last step land exactly on the target. From
        // (100,100) to (180,140) the moves go to (120,110), (140,120), (160,130) and (180,140).
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(Canvas(), de + (para - de) * i / 4);
        QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, para);
        Espere();
    }

    // Moves over the canvas with no button held. sendEvent returns only after the widget has
    // handled the event, so the cursor can be read at once, without Espere.
    void Paire(QPoint p) {
        QMouseEvent e(QEvent::MouseMove, p, Canvas()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(Canvas(), &e);
    }

    // With QX_SCREENSHOTS set, the window as it shows now goes to that folder.
    void Fotografe(const QString& nome) {
        const QString pasta = qEnvironmentVariable("QX_SCREENSHOTS");
        if (pasta.isEmpty()) return;
        Espere();
        QVERIFY(QDir().mkpath(pasta));
        // The image format follows from the suffix of the name, and a file that cannot be written
        // fails the check.
        QVERIFY(grab().save(QDir(pasta).filePath(nome)));
    }
};

// Keeps the order of the model's own list, and the tests count on that order being the order of
// creation when they take the first entry as the first object drawn. Objects of classes derived
// from T are included. The pointers are not copies and last only as long as the model's objects
// do.
template <typename T> QList<T*> DoTipo(const TModelo* m) {
    QList<T*> lista;
    for (TBase* b : m->Objetos()) {
        if (auto* x = dynamic_cast<T*>(b)) lista.append(x);
    }
    return lista;
}

// Comparing the result with a list of one number proves two things: that tool is checked, and no
// other one is.
QList<int> Marcadas(const Janela& janela) {
    QList<int> marcadas;
    // The same numbers as the rows of paletteHasEveryTool_data. A new tool belongs in both places,
    // or a wrongly checked command goes unnoticed.
    for (int t : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 41, 42, 43, 44, 61}) {
        if (janela.AcaoDaFerramenta(t)->isChecked()) marcadas.append(t);
    }
    return marcadas;
}

} // namespace

// Each test builds its own Janela, so no model, tool or error list carries over from one test to
// the next.
class TestFerramentasUi : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this with paletteHasEveryTool by the _data suffix and runs that test once per
    // row. The column names and types must match its QFETCH lines.
    void paletteHasEveryTool_data() {
        QTest::addColumn<int>("ferramenta");
        QTest::addColumn<QString>("caption");
        const std::pair<int, const char*> comandos[] = {
            {0, "Cancelar"},
            {1, "Entidade"},
            {2, "Relacionamento"},
            {3, "Entidade Assossiativa"},
            {4, "Atributo"},
            {5, "Especialização"},
            {6, "Texto (Com moldura)"},
            {7, "Ligação"},
            {8, "Auto-Relacionar"},
            {9, "Excluir"},
            {11, "Especialização (A)"},
            {12, "Especialização (B)"},
            {13, "Criar Relacionamento"},
            {14, "Criar Campo"},
            {15, "Criar Tabela"},
            {16, "Criar Campo Chave Est."},
            {17, "Criar Campo Chave Pri."},
            {18, "Criar Separador"},
            {41, "Atributo composto"},
            {42, "Atributo multivalorado"},
            {43, "Atributo opcional"},
            {44, "Atributo identificador"},
            {61, "Texto (Sem moldura)"},
        };
        for (const auto& [ferramenta, caption] : comandos)
            QTest::addRow("%d", ferramenta) << ferramenta << QString::fromUtf8(caption);
    }
    void paletteHasEveryTool() {
        QFETCH(int, ferramenta);
        QFETCH(QString, caption);
        Janela janela;
        QAction* acao = janela.AcaoDaFerramenta(ferramenta);
        QVERIFY(acao);
        QCOMPARE(acao->text(), caption);
        QVERIFY(acao->isCheckable());
        // Each tool in a model it works in: two tables for the logical tools, two entities for the others.
        if (ferramenta >= 13 && ferramenta <= 18) janela.NovoLogico();
        // Fetched after NovoLogico, since that call changes which model the window works on.
        TModelo* m = janela.Modelo();
        const TFerramenta criadora =
            m->TipoDeModelo() == TTipoDeModelo::Logico ? TFerramenta::Tabela : TFerramenta::Entidade;
        // Set on the model directly, so the setup does not depend on the command under test. It is
        // set again before the second click because a creation tool ends with its object.
        m->SetFerramenta(criadora);
        janela.Clique(QPoint(100, 100));
        m->SetFerramenta(criadora);
        janela.Clique(QPoint(400, 100));
        // The starting tool must differ from the one tested. "Cancelar" needs an active tool to be
        // enabled, and choosing the current tool again switches it off: row 1 starting from
        // Entidade would end with 0 instead of 1.
        m->SetFerramenta(ferramenta == 0 ? TFerramenta::Entidade : TFerramenta::Nenhuma);
        janela.Escolha(ferramenta);
        QCOMPARE(qx::Numero(m->Ferramenta()), ferramenta);
        janela.Espere();
        QCOMPARE(Marcadas(janela), QList<int>({ferramenta}));
    }

    void paletteFollowsTheModelsTool() {
        Janela janela;
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        TModelo* m = janela.Modelo();
        janela.Escolha(1);
        janela.Escolha(1); // the current tool again
        QCOMPARE(m->Ferramenta(), TFerramenta::Nenhuma);
        janela.Espere();
        QCOMPARE(Marcadas(janela), QList<int>({0}));
        // A creation tool ends with its object; the link tool waits for its second object.
        janela.Use(1, QPoint(100, 100));
        QCOMPARE(m->QtdEntidade(), 1);
        QCOMPARE(Marcadas(janela), QList<int>({0}));
        janela.Use(1, QPoint(400, 100));
        janela.Escolha(7);
        janela.Escolha(4);
        QCOMPARE(m->Ferramenta(), TFerramenta::Atributo);
        // There is no Espere before this check, so the mark must already have moved from 7 to 4
        // when the trigger returns.
        QCOMPARE(Marcadas(janela), QList<int>({4}));
        janela.Escolha(0);
        QCOMPARE(m->Ferramenta(), TFerramenta::Nenhuma);
        janela.Espere();
        QCOMPARE(Marcadas(janela), QList<int>({0}));
        janela.Use(7, DoTipo<TEntidade>(m).first());
        QCOMPARE(Marcadas(janela), QList<int>({7}));
        // A tool set by the model shows on the commands.
        m->SetFerramenta(TFerramenta::AutoRelacionamento);
        janela.Espere();
        QCOMPARE(Marcadas(janela), QList<int>({8}));
        QVERIFY(janela.Erros.isEmpty());
    }

    void toolCursorsShowOnTheCanvas() {
        Janela janela;
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // The model has no objects here, so the cursor depends on the tool alone.
        const QPoint vazio(300, 300);
        janela.Paire(vazio);
        QCOMPARE(janela.Canvas()->cursor().shape(), Qt::ArrowCursor);
        QHash<int, qint64> figuras;
        for (int ferramenta : {1, 2, 14, 16, 17, 42}) {
            janela.Modelo()->SetFerramenta(qx::FerramentaDoNumero(ferramenta));
            janela.Paire(vazio);
            const QCursor cursor = janela.Canvas()->cursor();
            QCOMPARE(cursor.shape(), Qt::BitmapCursor);
            QVERIFY(!cursor.pixmap().isNull());
            // Equal cache keys mean the same pixmap contents. The checks below therefore require
            // tools 14, 16 and 17 to share one picture, and tools 1 and 2 to have different ones.
            figuras.insert(ferramenta, cursor.pixmap().cacheKey());
        }
        QVERIFY(figuras[1] != figuras[2]);
        QCOMPARE(figuras[16], figuras[14]);
        QCOMPARE(figuras[17], figuras[14]);
        // The chosen tool's cursor shows at once, without moving the mouse.
        janela.Escolha(0);
        QCOMPARE(janela.Canvas()->cursor().shape(), Qt::ArrowCursor);
        janela.Modelo()->SetFerramenta(TFerramenta::Excluir);
        QCOMPARE(janela.Canvas()->cursor().shape(), Qt::BitmapCursor);
    }

    void drawsAConceptualDiagram() {
        Janela janela;
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        TModelo* m = janela.Modelo();
        janela.Use(1, QPoint(150, 170));
        janela.Use(1, QPoint(620, 170));
        const QList<TEntidade*> entidades = DoTipo<TEntidade>(m);
        QCOMPARE(entidades.size(), 2);
        TEntidade* cliente = entidades[0];
        TEntidade* pedido = entidades[1];

        // Linking the two entities puts a relationship between them.
        janela.Use(7, cliente);
        // Completes the link begun by the click on the first entity; the tool stays active between
        // the two clicks.
        janela.Clique(pedido);
        QCOMPARE(DoTipo<TRelacao>(m).size(), 1);
        TRelacao* relacao = DoTipo<TRelacao>(m).first();
        QVERIFY(cliente->GetLigacao(relacao) && pedido->GetLigacao(relacao));

        // Attributes of every kind, each dragged to a side of its entity.
        const auto atributo = [&](int ferramenta, QPoint destino) {
            janela.Use(ferramenta, cliente);
            // Relies on a new attribute being appended to the entity's list.
            TAtributo* at = static_cast<TAtributo*>(cliente->Atributos().last());
            // QPoint(0, 0) counts as null, so it means "leave the attribute where it was placed"
            // and cannot serve as a destination.
            if (!destino.isNull()) janela.Arraste(at, destino);
            return at;
        };
        TAtributo* id = atributo(44, QPoint(140, 130));
        TAtributo* nome = atributo(4, QPoint(200, 110));
        TAtributo* fone = atributo(42, QPoint(60, 200));
        TAtributo* email = atributo(43, QPoint(60, 230));
        TAtributo* endereco = atributo(41, QPoint(200, 290));
        // The last one is laid out with the others.
        janela.Use(4, cliente);
        TAtributo* cpf = static_cast<TAtributo*>(cliente->Atributos().last());
        // Five from the helper plus cpf. The two parts of the composite attribute hang on its
        // Barra and are not counted here.
        QCOMPARE(cliente->Atributos().size(), 6);
        QVERIFY(id->Identificador());
        QVERIFY(!nome->Identificador() && !nome->Multivalorado() && !nome->Composto());
        QVERIFY(!cpf->Identificador() && !cpf->Multivalorado());
        QVERIFY(fone->Multivalorado() && !fone->Opcional());
        // The lower bound follows from the attribute not being optional, the upper one from its
        // being multivalued. The optional one below shows (0,1) instead.
        QCOMPARE(fone->CardStr(), QStringLiteral("(1,n)"));
        QVERIFY(email->Opcional());
        QCOMPARE(email->TextoExibido(), email->Nome() + QStringLiteral(" (0,1)"));
        QVERIFY(endereco->Composto());
        QCOMPARE(endereco->Barra()->Atributos().size(), 2);

        // A specialization with two new entities below the second entity, and a note.
        janela.Use(11, pedido);
        QCOMPARE(pedido->Especializacoes().size(), 1);
        // Three links: one to the entity itself and one to each of the two new entities.
        QCOMPARE(pedido->Especializacoes().first()->Ligacoes().size(), 3);
        janela.Use(6, QPoint(420, 20));
        QCOMPARE(DoTipo<TTexto>(m).size(), 1);
        QVERIFY(janela.Erros.isEmpty());
        QCOMPARE(m->Ferramenta(), TFerramenta::Nenhuma);
        QCOMPARE(Marcadas(janela), QList<int>({0}));
        janela.Fotografe(QStringLiteral("conceitual.png"));
    }

    void drawsALogicalDiagram() {
        Janela janela;
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        janela.Use(1, QPoint(100, 100));
        // Leaves an object and an active tool behind in the first model, so the checks after the
        // command can tell a fresh model from a reused one.
        janela.Modelo()->SetFerramenta(TFerramenta::Tabela);
        janela.Comandos().Acao(TComando::NovoLogico)->trigger();
        TModelo* m = janela.Modelo();
        QCOMPARE(janela.Canvas()->Superficie(), m);
        QVERIFY(m->Objetos().isEmpty());
        janela.Espere();
        QCOMPARE(Marcadas(janela), QList<int>({0})); // the new model has no tool
        QCOMPARE(m->TipoDeModelo(), TTipoDeModelo::Logico);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Quadrix 3.0 - [LOGICO_1]"));

        janela.Use(15, QPoint(60, 80));
        janela.Use(15, QPoint(520, 160));
        const QList<TTabela*> tabelas = DoTipo<TTabela>(m);
        QCOMPARE(tabelas.size(), 2);
        TTabela* cliente = tabelas[0];
        TTabela* pedido = tabelas[1];
        // Each click appends a field, so the order of the tools fixes the indexes checked below: 0
        // is the primary key, 1 and 2 are plain fields, 3 is the separator and 4 is plain again.
        for (int ferramenta : {17, 14, 14, 18, 14})
            janela.Use(ferramenta, cliente);
        // Index 0 is the primary key, 1 the foreign key and 2 a plain field.
        for (int ferramenta : {17, 16, 14})
            janela.Use(ferramenta, pedido);
        QCOMPARE(cliente->Campos().size(), 5);
        QCOMPARE(pedido->Campos().size(), 3);
        QVERIFY(cliente->Campos()[0]->IsKey());
        QVERIFY(cliente->Campos()[3]->ApenasSeparador());
        QVERIFY(pedido->Campos()[1]->IsFKey());
        QCOMPARE(cliente->Chaves(), cliente->Campos()[0]->Nome());

        // The table link from a field of one table to the other table.
        janela.Use(13, cliente->Campos()[2]);
        janela.Clique(pedido->Campos()[0]);
        const QList<TLigaTabela*> ligas = DoTipo<TLigaTabela>(m);
        QCOMPARE(ligas.size(), 1);
        QCOMPARE(ligas.first()->Nome(), QStringLiteral("Tabela1_Tabela21"));
        // End 0 is the table clicked first and end 1 the second, though both clicks hit fields
        // rather than the tables themselves.
        QCOMPARE(ligas.first()->Tabela(0), cliente);
        QCOMPARE(ligas.first()->Tabela(1), pedido);
        QVERIFY(janela.Erros.isEmpty());
        QCOMPARE(Marcadas(janela), QList<int>({0}));
        janela.Clique(QPoint(900, 560)); // nothing selected in the picture
        QCOMPARE(m->Selecionado(), nullptr);
        janela.Fotografe(QStringLiteral("logico.png"));
    }
};

// Supplies the program's entry point for this class. The moc include has to come after the class,
// which is declared in a source file and not in a header.
QX_TEST_MAIN_UI(TestFerramentasUi)
#include "test_ferramentas_ui.moc"
