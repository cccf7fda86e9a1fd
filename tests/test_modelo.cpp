// The model container: identifiers and names, lookups, selection, change tracking, reports, notices and the
// rubber band.

#include "diagram/base.h"
#include "diagram/ligacao.h"
#include "diagram/origem.h"
#include "model/mer.h"
#include "shell/WriterMsg.h"
#include "tests/support/qxtest.h"

namespace {

// A constant time lets the log test compare whole lines, time included.
class RelogioFixo : public IRelogio {
public:
    // One-digit minutes and seconds make the zero padding visible: 14:05:09.
    QTime Agora() const override { return QTime(14, 5, 9); }
};

// A link that counts how many times links of its kind were destroyed.
class LigacaoContada : public TLigacao {
public:
    using TLigacao::TLigacao;
    ~LigacaoContada() override { ++Destruidas; }
    // Shared by every instance and never reset by the class; a test that reads it must set it to 0
    // just before the part it measures.
    static inline int Destruidas = 0;
};

// The model takes the object through the constructor, so callers need not delete it. Without a
// position, objects pile up at (0, 0), and the fixed size of 102 x 66 is what the area check
// relies on.
TBase* Objeto(TModelo& m, const QString& nome, int left = 0, int top = 0) {
    auto* b = new TBase(&m);
    b->SetNome(nome);
    b->SetBounds(left, top, 102, 66);
    return b;
}

} // namespace

// Each test builds its own model, so identifiers and names start afresh; only the link counter
// above outlives a test.
class TestModelo : public QObject {
    Q_OBJECT

private slots:
    void freeNames() {
        TModelo m;
        // The name is only proposed, not reserved: it stays free until some object carries it, so
        // asking again without creating one gives the same answer.
        QCOMPARE(m.GeraNome("Entidade"), QStringLiteral("Entidade1"));
        Objeto(m, m.GeraNome("Entidade"));
        TBase* segunda = Objeto(m, m.GeraNome("Entidade"));
        Objeto(m, m.GeraNome("Entidade"));
        QCOMPARE(segunda->Nome(), QStringLiteral("Entidade2"));
        QCOMPARE(m.GeraNome("Entidade"), QStringLiteral("Entidade4"));
        delete segunda;
        // The lowest free number wins, not the one after the highest: with 1 and 3 in use the gap
        // at 2 is filled.
        QCOMPARE(m.GeraNome("Entidade"), QStringLiteral("Entidade2"));
        TModelo outro;
        Objeto(outro, "entidade1");
        QCOMPARE(outro.GeraNome("Entidade"), QStringLiteral("Entidade2")); // names ignore case
        // A renamed object frees its old name and takes the new one; two objects sharing a name keep it
        // taken until both have left it.
        TBase* terceira = m.FindByName("Entidade3");
        terceira->SetNome("Outra");
        QCOMPARE(m.GeraNome("Entidade"), QStringLiteral("Entidade2"));
        Objeto(m, "Entidade2");
        TBase* gemea = Objeto(m, "ENTIDADE2");
        // Entidade1 and the two spellings of Entidade2 are in use, so 3 is next.
        QCOMPARE(m.GeraNome("Entidade"), QStringLiteral("Entidade3"));
        gemea->SetNome("Entidade3");
        // Renaming one twin takes 3 but does not free 2, which the other twin still holds, so the
        // answer is 4.
        QCOMPARE(m.GeraNome("Entidade"), QStringLiteral("Entidade4"));
        QCOMPARE(m.FindByName("outra"), terceira);
        QCOMPARE(m.FindByName("entidade3"), gemea);
    }

    void countsFollowCreationAndDestruction() {
        TModelo m;
        TBase* a = Objeto(m, "A");
        m.AtualizaQtdItens();
        QCOMPARE(m.QtdBase(), 1);
        // Objects made and gone between two counts never count; the counts only move when asked.
        TBase* b = Objeto(m, "B");
        delete Objeto(m, "C");
        // QtdBase is a stored figure, still 1 from the last count although B exists by now.
        QCOMPARE(m.QtdBase(), 1);
        m.AtualizaQtdItens();
        QCOMPARE(m.QtdBase(), 2);
        delete a;
        delete b;
        m.AtualizaQtdItens();
        QCOMPARE(m.QtdBase(), 0);
        QCOMPARE(m.QtdObjetos(), 0);
    }

    void lookups() {
        TModelo m;
        TBase* a = Objeto(m, "Cliente");
        TBase* b = Objeto(m, "Pedido");
        TBase* c = Objeto(m, "CLIENTE");
        TBase* nula = Objeto(m, "cliente");
        nula->SetNula(true);
        QCOMPARE(m.FindByName("cliente"), a);
        // The second argument picks among the matches in creation order, from 0: "Cliente" first,
        // then "CLIENTE".
        QCOMPARE(m.FindByName("cliente", 1), c);
        QCOMPARE(m.FindByName("cliente", 2), nullptr); // null objects are not looked up by name
        QCOMPARE(m.FindByName("Nada"), nullptr);
        QCOMPARE(m.FindByID(b->OID()), b);
        QCOMPARE(m.FindByID(99), nullptr);
        // Two objects with one identifier (a damaged file): the first created wins, whatever the order
        // in which the identifiers were given.
        c->SetOID(50);
        // The identifier goes to c first and to a second, so a lookup that kept the first or the
        // last assignment could be told from one that follows creation order only by the checks
        // below.
        a->SetOID(50);
        QCOMPARE(m.FindByID(50), a);
        // Giving a another identifier must also remove its old entry, 1, from the lookup.
        QCOMPARE(m.FindByID(1), nullptr);
        delete a;
        QCOMPARE(m.FindByID(50), c);
        // Four objects drew 1 to 4 at creation. Setting 50 by hand does not move the counter, so
        // the next one is 5; only Load(), tested further down, raises it to the highest identifier
        // found.
        QCOMPARE(m.IDs(), 4);
        QCOMPARE(m.getNextId(), 5);
    }

    void modelTypes_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << 0 << "CONCEITUAL";
        QTest::newRow("1") << 1 << "LÓGICO";
        QTest::newRow("2") << 2 << "NORMATIZADO";
        QTest::newRow("3") << 3 << "FÍSICO";
    }
    void modelTypes() {
        QFETCH(int, tipo);
        QFETCH(QString, texto);
        QCOMPARE(TModelo::GetStrTipoDeModelo(qx::TipoDeModeloDoNumero(tipo)), texto);
        QCOMPARE(qx::Numero(TModelo::GetIntTipoDeModelo(texto)), tipo);
        QCOMPARE(TModelo::GetStrTipoDeModelo(qx::TipoDeModeloDoNumero(4)), QString());
        // Matching is exact in accents and case, and text that matches nothing falls back to
        // Conceitual instead of failing.
        QCOMPARE(TModelo::GetIntTipoDeModelo(QStringLiteral("LOGICO")), TTipoDeModelo::Conceitual);
        QCOMPARE(TModelo::GetIntTipoDeModelo(texto.toLower()), TTipoDeModelo::Conceitual);
    }

    void selectionNotices() {
        TModelo m;
        TBase* a = Objeto(m, "A");
        QList<TBase*> selecoes;
        m.OnSelect = [&](TBase* x) { selecoes.append(x); };
        m.SetSelecionado(a);
        QVERIFY(a->Selecionado());
        QVERIFY(selecoes.isEmpty()); // posted, handled later
        m.ProcesseAvisos();
        QCOMPARE(selecoes, QList<TBase*>({a}));
        m.SetDisableSelecao(true);
        // While selection is disabled the call is ignored as a whole: a stays selected and no
        // notice is posted.
        m.SetSelecionado(nullptr);
        m.ProcesseAvisos();
        QCOMPARE(m.Selecionado(), a);
        QCOMPARE(selecoes.size(), 1);
        m.SetDisableSelecao(false);
        m.SetSelecionado(nullptr);
        // Clearing the selection remembers the object that had it; DesSelecione() forgets that one
        // too.
        QCOMPARE(m.SelecaoAntiga(), a);
        QVERIFY(!a->Selecionado());
        m.DesSelecione();
        QCOMPARE(m.SelecaoAntiga(), nullptr);
    }

    void changeTracking() {
        TModelo m;
        m.SetMudou(false);
        int avisos = 0;
        m.ModeloMudou = [&] { ++avisos; };
        const int antes = m.Fliquer();
        m.SetMudou(true);
        m.SetMudou(true);
        // Fliquer counts each reported change, while ModeloMudou fires only when the flag flips:
        // two calls with true give +2 and a single notice.
        QCOMPARE(m.Fliquer(), antes + 2);
        QCOMPARE(avisos, 1);
        m.SetDisableSelecao(true);
        m.SetMudou(true);
        QCOMPARE(m.Fliquer(), antes + 2);
        m.SetDisableSelecao(false);
        m.SetMudou(false);
        QCOMPARE(avisos, 2);
        m.SetAutor(QStringLiteral("Ana"));
        QVERIFY(m.Mudou());
        m.SetMudou(false);
        m.SetXsl(QString());
        QVERIFY(!m.Mudou()); // same stylesheet: no change
        m.SetArquivo(QStringLiteral("/tmp/modelos/Vendas.final.xml"));
        // The name drops the folder and only the last suffix, so a dot inside the file name
        // survives.
        QCOMPARE(m.Nome(), QStringLiteral("Vendas.final"));
    }

    void reportsGoToTheLog() {
        RelogioFixo relogio;
        TWriterMsg writer(&relogio);
        QList<std::tuple<TBase*, QString, int>> erros;
        {
            // The inner block destroys the model before the log is read, because its destructor
            // writes the closing line. The writer is declared outside and must outlive the model.
            TModelo m;
            m.SetNome(QStringLiteral("Vendas"));
            m.SetWriter(&writer);
            m.onErro = [&](TBase* b, const QString& t, int k) { erros.append({b, t, k}); };
            TBase* a = Objeto(m, "A");
            m.Erro(a, QStringLiteral("Seleções incorretas!"), 0);
            m.Erro(nullptr, QStringLiteral("Cuidado"), 1);
            m.GeraLog(QStringLiteral("Criação de novo esquema"), false, false);
            // Two, not three: Erro reaches both the callback and the log, GeraLog only the log.
            QCOMPARE(erros.size(), 2);
            QCOMPARE(std::get<0>(erros[0]), a);
            QCOMPARE(std::get<1>(erros[0]), QStringLiteral("Seleções incorretas!"));
            QCOMPARE(std::get<2>(erros[1]), 1);
        }
        const auto& linhas = writer.Linhas();
        QCOMPARE(linhas.size(), size_t(4));
        QCOMPARE(linhas[0].Completa(), QStringLiteral("14:05:09 - Seleções incorretas!"));
        // Kind 0 is shown red and bold, kind 1 bold only, and the GeraLog call with both flags
        // false plain.
        QVERIFY(linhas[0].Vermelho && linhas[0].Negrito);
        QVERIFY(!linhas[1].Vermelho && linhas[1].Negrito);
        QVERIFY(!linhas[2].Vermelho && !linhas[2].Negrito);
        QCOMPARE(linhas[3].Texto, QStringLiteral("Fechamento do esquema \"Vendas\""));
        QVERIFY(linhas[3].Negrito && !linhas[3].Vermelho);
    }

    void loadAndProgress() {
        TModelo m;
        QList<int> progresso;
        m.OnLoadProgress = [&](int p) { progresso.append(p); };
        TBase* a = Objeto(m, "A");
        Objeto(m, "B");
        a->SetOID(40);
        m.SetSelecionado(a);
        QVERIFY(m.Load());
        // Load() sets the counter to the highest identifier in the model, here 40, so new objects
        // cannot collide with loaded ones.
        QCOMPARE(m.IDs(), 40);
        QCOMPARE(m.Selecionado(), nullptr);
        QVERIFY(!m.staLoading());
        QCOMPARE(m.QtdBase(), 2);
        m.AvanceProgresso();
        m.LoadProgress.setY(8);
        m.AvanceProgresso();
        // Two objects read so far, counted from 0.
        QCOMPARE(m.QtdObjetos(), 2);
        // The first call has no total yet and reports -1. The second has the total 8 and index 1:
        // 1 * 100 / 8 = 12.5, rounded to 13.
        QCOMPARE(progresso, QList<int>({-1, qRound(1 * 100.0 / 8)}));
        // Both objects lie at (0, 0), so the area ends at their common lower right corner.
        QCOMPARE(m.CalculeArea(), QPoint(102, 66));
    }

    void rubberBandSelectsTheSameObjectsBothWays_data() {
        QTest::addColumn<QPoint>("de");
        QTest::addColumn<QPoint>("para");
        QTest::newRow("top-left to bottom-right") << QPoint(5, 5) << QPoint(330, 130);
        QTest::newRow("bottom-right to top-left") << QPoint(330, 130) << QPoint(5, 5);
    }
    void rubberBandSelectsTheSameObjectsBothWays() {
        QFETCH(QPoint, de);
        QFETCH(QPoint, para);
        TModelo m;
        TBase* a = Objeto(m, "A", 10, 10);
        TBase* b = Objeto(m, "B", 200, 50); // partly inside the band
        Objeto(m, "C", 600, 10);
        TBase* oculto = Objeto(m, "D", 50, 20);
        // It lies within the band, so being hidden is the only thing that keeps it out of the
        // selection.
        oculto->Hide();
        m.ProcesseAvisos();
        qxtest::Pressione(m, de);
        QVERIFY(m.Selecionador()->Visible());
        qxtest::Mova(m, (de + para) / 2);
        qxtest::Mova(m, para);
        // Whichever corner the drag starts from, the rectangle is normalised: left and top 5,
        // width 330 - 5 = 325, height 130 - 5 = 125.
        QCOMPARE(m.Selecionador()->BoundsRect(), QRect(5, 5, 325, 125));
        qxtest::Solte(m, para);
        QVERIFY(!m.Selecionador()->Visible());
        QCOMPARE(m.Selecionado(), a);
        // The main selected object is not repeated in this list, and it is A for both directions
        // of the drag.
        QCOMPARE(m.MultSelecao(), QList<TBase*>({b}));
        // A press on the empty area clears the selection.
        qxtest::Clique(m, QPoint(1000, 1000));
        QCOMPARE(m.Selecionado(), nullptr);
        QVERIFY(m.MultSelecao().isEmpty());
    }

    void ctrlAtReleaseKeepsTheCreationTool() {
        TModelo m;
        m.SetFerramenta(TFerramenta::Entidade);
        QCOMPARE(m.Cursor(), Qt::CrossCursor);
        qxtest::Clique(m, QPoint(100, 100));
        QCOMPARE(m.Ferramenta(), TFerramenta::Nenhuma);
        QCOMPARE(m.Clicado(), QPoint(100, 100));
        m.SetFerramenta(TFerramenta::Entidade);
        qxtest::Pressione(m, QPoint(300, 100));
        // Ctrl is down only at the release, not at the press, so the release alone decides whether
        // the tool is kept.
        qxtest::Solte(m, QPoint(300, 100), Qt::ControlModifier);
        QCOMPARE(m.Ferramenta(), TFerramenta::Entidade);
        QCOMPARE(m.OldFerramenta, TFerramenta::Indefinida);
    }

    void teardownWithLinksAndSelection() {
        auto* m = new TModelo;
        TBase* a = Objeto(*m, "A");
        TBase* b = Objeto(*m, "B", 300, 0);
        auto* ligacao = new LigacaoContada(m);
        ligacao->Generate(a, b);
        // The link is in the lists of both ends but only a's list is marked as owner. That flag is
        // what keeps the link from being deleted once from each side.
        a->LigacoesLista().append(ligacao);
        a->SetLigacoesDono(true);
        b->LigacoesLista().append(ligacao);
        m->SetSelecionado(a);
        m->AlterneSelecao(b);
        // Leaves a notice that names a in the queue, so the model is destroyed with a pending
        // reference to one of its objects.
        m->Poste(qx::MSG_CLIQUE_BASE, a);
        auto* solta = new LigacaoContada(m); // belongs to no object
        Q_UNUSED(solta);
        LigacaoContada::Destruidas = 0;
        delete m; // each link exactly once, nothing touched after it is freed (AddressSanitizer)
        // One link joined to a and b plus the loose one make 2; a leak would give less and a
        // double deletion more.
        QCOMPARE(LigacaoContada::Destruidas, 2);
    }
};

QX_TEST_MAIN(TestModelo)
#include "test_modelo.moc"
