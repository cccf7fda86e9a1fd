// Text notes and cardinality labels: frames, automatic size (in the layout pass), the label's text and size,
// its code and the synchronous notice, and the stored link state it carries.

#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"
#include "diagram/linha.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "tests/support/qxtest.h"

namespace {

// A model that records the notices it handles, with whether they arrived while another call was running.
class Modelo : public TModelo {
public:
    QList<unsigned> Avisos;

protected:
    void TrateAviso(const TAviso& aviso) override {
        Avisos.append(aviso.Msg);
        TModelo::TrateAviso(aviso);
    }
};

TTexto* Nota(TModelo& m, int tipo, const QString& texto, int width = 150) {
    auto* t = new TTexto(&m);
    t->SetTipo(tipo);
    t->SetNome(texto);
    t->SetBounds(100, 100, width, 40);
    return t;
}

} // namespace

class TestTexto : public QObject {
    Q_OBJECT

private slots:
    void noteDefaults() {
        Modelo m;
        auto* t = new TTexto(&m);
        QCOMPARE(t->Tipo(), 0);
        QCOMPARE(t->Cor(), QColor(166, 202, 240));
        QVERIFY(t->TamAuto());
        QCOMPARE(t->TextAlin(), qint16(0));
        QCOMPARE(qx::TextoCardinalidade(TCodigoDeCardinalidade::UmUm), QStringLiteral("(1,1)"));
        QCOMPARE(qx::TextoCardinalidade(TCodigoDeCardinalidade::ZeroUm), QStringLiteral("(0,1)"));
        QCOMPARE(qx::TextoCardinalidade(TCodigoDeCardinalidade::UmN), QStringLiteral("(1,n)"));
        QCOMPARE(qx::TextoCardinalidade(TCodigoDeCardinalidade::ZeroN), QStringLiteral("(0,n)"));
        QCOMPARE(qx::TextoCardinalidade(qx::CardinalidadeDoNumero(5)), QString());
    }

    void automaticHeightGrowsWithTheLinesAndKeepsTheWidth() {
        Modelo m;
        TTexto* t = Nota(m, 0, QStringLiteral("Obs.: "));
        const int h = t->Canvas().TextHeight(QStringLiteral("H"));
        m.ProcesseAvisos();
        QCOMPARE(t->Height(), h + 7);
        t->SetNome(QStringLiteral("Obs.: um\rdois\rtres"));
        QCOMPARE(t->Height(), h + 7); // measured in the layout pass, not at once
        m.ProcesseAvisos();
        QCOMPARE(t->Height(), 3 * h + 7);
        QCOMPARE(t->Width(), 150);
        // The rounded frame leaves a margin of 2.
        t->SetTipo(1);
        m.ProcesseAvisos();
        QCOMPARE(t->Height(), 3 * h + 9);
        // Word wrap: a long line in a narrow note takes more lines.
        t->SetTipo(0);
        t->SetNome(QStringLiteral("uma frase longa que nao cabe"));
        t->SetBounds(100, 100, 60, t->Height());
        m.ProcesseAvisos();
        QVERIFY(t->Height() >= 3 * h + 7);
        QCOMPARE(t->Width(), 60);
        // Without automatic size nothing changes.
        t->SetTamAuto(false);
        t->SetBounds(100, 100, 60, 30);
        t->SetNome(QStringLiteral("a\rb\rc\rd"));
        m.ProcesseAvisos();
        QCOMPARE(t->Height(), 30);
        // Switching it on sizes the note to its lines at once.
        t->SetTamAuto(true);
        QCOMPARE(t->Height(), 4 * h + 7);
    }

    void autoSizeDoesNotMoveTheSelection() {
        Modelo m;
        TTexto* t = Nota(m, 0, QStringLiteral("x"));
        TTexto* outra = Nota(m, 0, QStringLiteral("y"));
        outra->SetBounds(400, 100, 150, 40);
        m.ProcesseAvisos();
        const QRect antes = outra->BoundsRect();
        m.SetSelecionado(t);
        m.AlterneSelecao(outra);
        t->SetNome(QStringLiteral("x\ry\rz"));
        m.ProcesseAvisos();
        m.ProcesseAvisos();
        QCOMPARE(outra->BoundsRect(), antes);
    }

    void framesPainting() {
        Modelo m;
        TTexto* caixa = Nota(m, 2, QString());
        TTexto* estreita = Nota(m, 1, QString(), 12);
        estreita->SetBounds(300, 100, 12, 40);
        TTexto* larga = Nota(m, 1, QString());
        larga->SetBounds(500, 100, 100, 40);
        const QImage imagem = qxtest::Pinte(m);
        const QColor escuro(54, 54, 54), claro(179, 179, 179), cor(166, 202, 240);
        // Box: the frame, the fill, the shadow 2 pixels down and right.
        QCOMPARE(imagem.pixelColor(100, 100), escuro);
        QCOMPARE(imagem.pixelColor(110, 100 + 5), cor);
        QCOMPARE(imagem.pixelColor(100 + 148, 110), claro);
        QCOMPARE(imagem.pixelColor(100 + 149, 110), QColor(Qt::white));
        // A rounded note narrower than 15 pixels has square corners; a wide one has round corners.
        QCOMPARE(imagem.pixelColor(300, 100), escuro);
        QCOMPARE(imagem.pixelColor(500, 100), QColor(Qt::white));
        QCOMPARE(imagem.pixelColor(500 + 20, 100), escuro);
        Q_UNUSED(caixa);
    }

    void labelTextAndWidth() {
        Modelo m;
        TEntidade* e = new TEntidade(&m);
        TRelacao* r = new TRelacao(&m);
        r->SetBounds(300, 300, 102, 51);
        QVERIFY(r->Relacione(e));
        TLigacao* l = r->Ligacoes().first();
        TCardinalidade* c = l->Card();
        m.ProcesseAvisos();
        // The entity (the Ponta) lies further left than the label under its bottom side: code first.
        QCOMPARE(c->BoundsRect().topLeft(), QPoint(51, 67));
        QCOMPARE(c->TextoExibido(), QStringLiteral("(0,n) "));
        QCOMPARE(c->Width(), c->Canvas().TextWidth(QStringLiteral("(0,n) ")) + 10);
        QCOMPARE(c->Height(), c->Canvas().TextHeight(QStringLiteral("H")) + 7);
        QCOMPARE(c->Tipo(), 0);
        c->SetNome(QStringLiteral("gerente"));
        c->SetCardinalidade(TCodigoDeCardinalidade::UmN);
        m.ProcesseAvisos();
        QCOMPARE(c->TextoExibido(), QStringLiteral("(1,n) gerente"));
        QCOMPARE(c->Width(), c->Canvas().TextWidth(QStringLiteral("(1,n) gerente")) + 10);
        // Docked on the entity's left side the label stands left of it: the role name first.
        e->SetBounds(600, 300, 102, 66);
        m.ProcesseAvisos();
        QCOMPARE(r->Ligacoes().first()->MePonto(e), 1);
        QVERIFY(c->Left() < e->Left());
        QCOMPARE(c->TextoExibido(), QStringLiteral("gerente (1,n)"));
        // Painted in its box, with no frame.
        const QImage imagem = qxtest::Pinte(m);
        const QRect caixa = c->BoundsRect();
        int tinta = 0;
        for (int x = caixa.left(); x <= caixa.right(); ++x)
            for (int y = caixa.top(); y <= caixa.bottom(); ++y)
                tinta += imagem.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        QVERIFY(tinta > 20);
        QCOMPARE(imagem.pixelColor(caixa.topLeft()), QColor(Qt::white));
    }

    void labelOnTheLeftSideIsPlacedAgainWhenItGrows() {
        Modelo m;
        TEntidade* e = new TEntidade(&m);
        e->SetBounds(600, 0, 102, 66);
        TRelacao* r = new TRelacao(&m);
        r->SetBounds(0, 0, 102, 51);
        QVERIFY(r->Relacione(e));
        TCardinalidade* c = r->Ligacoes().first()->Card();
        m.ProcesseAvisos();
        QCOMPARE(c->Left() + c->Width(), 602);
        c->SetNome(QStringLiteral("um papel comprido"));
        m.ProcesseAvisos();
        QCOMPARE(c->Width(), c->Canvas().TextWidth(c->TextoExibido()) + 10);
        QCOMPARE(c->Left() + c->Width(), 602); // its right edge stays by the docking point
    }

    void cardinalityCodes() {
        Modelo m;
        auto* c = new TCardinalidade(&m);
        QCOMPARE(c->Cardinalidade(), TCodigoDeCardinalidade::ZeroN);
        QCOMPARE(c->CorSel(), QColor(0, 128, 0));
        QCOMPARE(c->OrientacaoLinha(), -1);
        QVERIFY(!c->Fraca());
        m.Avisos.clear();
        m.SetMudou(false);
        c->SetCardinalidade(TCodigoDeCardinalidade::Nenhuma);
        c->SetCardinalidade(qx::CardinalidadeDoNumero(5));
        QCOMPARE(c->Cardinalidade(), TCodigoDeCardinalidade::ZeroN);
        QVERIFY(!m.Mudou());
        // 3 and 4 tell the model at once (sent, not posted).
        c->SetCardinalidade(TCodigoDeCardinalidade::UmN);
        QCOMPARE(m.Avisos, QList<unsigned>({qx::MSG_LIGATABELA}));
        QVERIFY(m.Mudou());
        c->SetCardinalidade(TCodigoDeCardinalidade::ZeroUm);
        QCOMPARE(m.Avisos.size(), 1);
        // Not while loading.
        m.SetstaLoading(true);
        c->SetCardinalidade(TCodigoDeCardinalidade::ZeroN);
        QCOMPARE(m.Avisos.size(), 1);
        // ToCardinalidade is refused while loading and sizes the label otherwise, silently.
        c->ToCardinalidade(TCodigoDeCardinalidade::UmUm);
        QCOMPARE(c->Cardinalidade(), TCodigoDeCardinalidade::ZeroN);
        m.SetstaLoading(false);
        m.SetMudou(false);
        c->SetNome(QString());
        m.SetMudou(false);
        c->ToCardinalidade(TCodigoDeCardinalidade::UmUm);
        QCOMPARE(c->Cardinalidade(), TCodigoDeCardinalidade::UmUm);
        QCOMPARE(c->Width(), c->Canvas().TextWidth(QStringLiteral(" (1,1)")) + 10);
        QCOMPARE(m.Avisos.size(), 1);
    }

    void labelForwardsToItsLink() {
        Modelo m;
        TEntidade* e = new TEntidade(&m);
        TRelacao* r = new TRelacao(&m);
        r->SetBounds(300, 300, 102, 51);
        QVERIFY(r->Relacione(e));
        TLigacao* l = r->Ligacoes().first();
        TCardinalidade* c = l->Card();
        QCOMPARE(c->OrientacaoLinha(), 0);
        c->SetOrientacaoLinha(1);
        QCOMPARE(l->Orientacao(), 1);
        QCOMPARE(l->PontoInicial(), 3); // routed again: right, then down
        c->SetFraca(true);
        QVERIFY(l->Fraca());
        c->SetSelecionado(true);
        QCOMPARE(l->LinhaB()->Color(), QColor(0, 128, 0));
        c->SetSelecionado(false);
        QCOMPARE(l->LinhaB()->Color(), QColor(Qt::black));
        // The stored state: 36 numbers, each followed by "|".
        const QString texto = c->Get_Comando();
        QCOMPARE(texto.count(QLatin1Char('|')), 36);
        QVERIFY(texto.endsWith(QLatin1Char('|')));
        TResultIArray v{};
        QVERIFY(TLigacao::LeiaComando(texto, v));
        QCOMPARE(v, l->Comando());
    }

    void labelWithoutItsTextCannotLoad() {
        Modelo m;
        QStringList erros;
        m.onErro = [&](TBase*, const QString& t, int) { erros.append(t); };
        m.SetstaLoading(true);
        auto* c = new TCardinalidade(&m);
        c->Set_Comando(QStringLiteral("1|2|3|"));
        QVERIFY(!m.Load());
        QCOMPARE(erros.size(), 1);
        QVERIFY(erros[0].contains(QStringLiteral("36")));
        QCOMPARE(c->Comando(), nullptr);
        QCOMPARE(c->Get_Comando(), QStringLiteral("1|2|3|"));
    }
};

QX_TEST_MAIN(TestTexto)
#include "test_texto.moc"
