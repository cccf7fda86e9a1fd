// Entities and relationships: relating, the associative entity and its inner diamond, the self-relationship
// and its parallel links, the direction arrow, the counts, attribute docking on the diamond, and drawing.

#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"
#include "diagram/linha.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

namespace {

using Modelo = qxtest::ModeloGravador;

// Stands for an attribute where only its class name and its shift matter.
class AtributoFalso : public TBase {
public:
    using TBase::TBase;
    QString ClassName() const override { return QStringLiteral("TAtributo"); }
    int Desvio() const override { return FDesvio; }
    int FDesvio = 0;
};

template <typename T> T* Crie(TModelo& m, int left, int top, int width, int height) {
    auto* x = new T(&m);
    x->SetBounds(left, top, width, height);
    return x;
}

TEntidade* Entidade(TModelo& m, int left, int top) {
    return Crie<TEntidade>(m, left, top, 102, 66);
}

TRelacao* Relacao(TModelo& m, int left, int top) {
    return Crie<TRelacao>(m, left, top, 102, 51);
}

} // namespace

class TestEntidade : public QObject {
    Q_OBJECT

private slots:
    void defaults() {
        Modelo m;
        auto* e = new TEntidade(&m);
        auto* r = new TRelacao(&m);
        QCOMPARE(e->BoundsRect(), QRect(0, 0, 102, 66));
        QCOMPARE(r->BoundsRect(), QRect(0, 0, 102, 51));
        QVERIFY(r->LigacoesDono());
        QVERIFY(!e->LigacoesDono());
        QVERIFY(e->EspalhaLigacoes());
        QVERIFY(!r->EspalhaLigacoes());
        QCOMPARE(r->Regiao(), QPolygon({QPoint(0, 25), QPoint(51, 0), QPoint(102, 25), QPoint(51, 51)}));
        QCOMPARE(r->SetaDirecao(), 0);
        QVERIFY(!r->Direcao() || !r->Direcao()->Visible());
        QVERIFY(!e->AutoRelacionado());
        QCOMPARE(e->Get_AutoRelacao(), -1);
    }

    void relatingTwiceIsRefused() {
        Modelo m;
        TEntidade* e = Entidade(m, 0, 0);
        TRelacao* r = Relacao(m, 300, 0);
        QVERIFY(r->Relacione(e));
        QVERIFY(!r->Relacione(e));
        QCOMPARE(r->Ligacoes().size(), 1);
        QCOMPARE(e->Ligacoes().size(), 1);
        QCOMPARE(m.Ligacoes().size(), size_t(1));
        QCOMPARE(e->GetLigacao(r), r->Ligacoes().first());
    }

    void countsOfEntitiesAndRelationships() {
        Modelo m;
        TEntidade* e = Entidade(m, 0, 0);
        auto* assoss = Crie<TEntidadeAssoss>(m, 0, 300, 127, 66);
        TRelacao* r = Relacao(m, 300, 100);
        QVERIFY(r->Relacione(e));
        QVERIFY(r->Relacione(assoss));
        QCOMPARE(r->QtdEntidadesLigadas(), 1);
        QList<TBase*> lista;
        r->GetEntidadtes(lista);
        QCOMPARE(lista, QList<TBase*>({e, assoss}));
        QVERIFY(e->AutoRelacionar(QStringLiteral("Chefia")));
        m.AtualizaQtdItens();
        // Entity, associative entity, its inner relationship, relationship, self-relationship, four labels.
        QCOMPARE(m.QtdBase(), 9);
        QCOMPARE(m.QtdEntidade(), 2);
        QCOMPARE(m.QtdRelacao(), 2); // the self-relationship joins no other entity
        QCOMPARE(m.QtdTabela(), 0);
    }

    void associativeEntityKeepsItsDiamondInside() {
        Modelo m;
        auto* a = new TEntidadeAssoss(&m);
        QCOMPARE(a->Width(), 127);
        QCOMPARE(a->Height(), 66);
        TChildRelacao* interna = a->Relacao();
        QVERIFY(interna);
        QCOMPARE(interna->Pai(), a);
        QCOMPARE(interna->Nome(), QStringLiteral("Relacao1"));
        QCOMPARE(a->RelacaoNome(), QStringLiteral("Relacao1"));
        QCOMPARE(interna->BoundsRect(), QRect(15, 15, 97, 36));
        QCOMPARE(a->Get_ChildRelacao(), interna->OID());
        // The inner diamond lies behind the associative entity.
        const auto& pilha = m.Pilha();
        QVERIFY(std::find(pilha.begin(), pilha.end(), interna) < std::find(pilha.begin(), pilha.end(), a));
        m.ProcesseAvisos();
        qxtest::Arraste(m, QPoint(5, 5), QPoint(45, 35));
        QCOMPARE(a->BoundsRect(), QRect(40, 30, 127, 66));
        QCOMPARE(interna->BoundsRect(), QRect(55, 45, 97, 36));
        a->SetBounds(40, 30, 200, 100);
        QCOMPARE(interna->BoundsRect(), QRect(55, 45, 170, 70));
        // It cannot be related to its own inner relationship.
        QVERIFY(!interna->Relacione(a));
        QVERIFY(Relacao(m, 400, 30)->Relacione(a));
        // Forwarded properties.
        a->SetSetaDirecao(5);
        QCOMPARE(interna->SetaDirecao(), 5);
        a->SetRelecaoObservacao(QStringLiteral("obs"));
        QCOMPARE(interna->Observacoes(), QStringLiteral("obs"));
        a->SetAtualizando(true);
        QVERIFY(interna->Atualizando());
        a->SetAtualizando(false);
        QVERIFY(!interna->Atualizando());
        // Destroyed with it.
        const quint64 handle = interna->Handle();
        delete a;
        QVERIFY(!m.Vivo(handle));
    }

    void associativeEntityMovedWithTheSelectionReroutesItsInnerLinks() {
        Modelo m;
        auto* a = Crie<TEntidadeAssoss>(m, 100, 100, 127, 66);
        TEntidade* e = Entidade(m, 100, 400);
        TEntidade* outra = Entidade(m, 600, 100);
        QVERIFY(a->Relacao()->Relacione(e));
        m.ProcesseAvisos();
        TLigacao* ligacao = a->Relacao()->Ligacoes().first();
        const TResultIArray antes = ligacao->Comando();
        m.SetSelecionado(outra);
        m.AlterneSelecao(a);
        outra->SetBounds(650, 100, 102, 66); // the associative entity follows by 50 to the right
        m.ProcesseAvisos();
        QCOMPARE(a->Left(), 150);
        QCOMPARE(a->Relacao()->Left(), 165);
        // The inner relationship's link left its old route, and routing it again changes nothing more.
        const TResultIArray depois = ligacao->Comando();
        QVERIFY(depois != antes);
        ligacao->Ative();
        m.OrganizeLigacoes(a->Relacao());
        QCOMPARE(ligacao->Comando(), depois);
    }

    void associativeEntityClicksReachTheInnerDiamondWithRelationshipTools() {
        Modelo m;
        auto* a = Crie<TEntidadeAssoss>(m, 100, 100, 127, 66);
        TChildRelacao* interna = a->Relacao();
        m.ProcesseAvisos();
        const QPoint centro = interna->BoundsRect().center();
        qxtest::Clique(m, centro);
        m.ProcesseAvisos();
        QCOMPARE(m.Clicados, QList<quint64>({a->Handle()}));
        m.Clicados.clear();
        // The first click handled is the mouse's (the composite-attribute tool clicks its new attribute too).
        for (TFerramenta ferramenta :
             {TFerramenta::Atributo, TFerramenta::Ligacao, TFerramenta::AtributoComposto}) {
            m.SetFerramenta(ferramenta);
            m.Clicados.clear();
            qxtest::Clique(m, centro);
            m.ProcesseAvisos();
            QCOMPARE(m.Clicados.first(), interna->Handle());
            // Outside the diamond (by the left edge of the box) the associative entity gets it.
            m.SetFerramenta(ferramenta);
            m.Clicados.clear();
            qxtest::Clique(m, QPoint(106, 130));
            m.ProcesseAvisos();
            QCOMPARE(m.Clicados.first(), a->Handle());
        }
        QList<TBase*> sob;
        m.onBaseMouseMove = [&](TBase* b) { sob.append(b); };
        qxtest::Mova(m, centro, Qt::NoModifier, false);
        qxtest::Mova(m, QPoint(106, 130), Qt::NoModifier, false);
        QCOMPARE(sob, QList<TBase*>({interna, a}));
    }

    void selfRelationshipGeometry() {
        Modelo m;
        TEntidade* e = Entidade(m, 100, 100);
        QVERIFY(e->AutoRelacionar(QStringLiteral("Chefia")));
        QVERIFY(!e->AutoRelacionar(QStringLiteral("Outra")));
        TAutoRelacao* a = e->AutoRelacao();
        QVERIFY(a);
        QCOMPARE(a->Pai(), e);
        QCOMPARE(a->Nome(), QStringLiteral("Chefia"));
        QCOMPARE(e->Get_AutoRelacao(), a->OID());
        QCOMPARE(m.Selecionado(), a);
        // 30 right of the entity, 44 high (66 - 22), 88 wide, its top 11 below the entity's.
        QCOMPARE(a->BoundsRect(), QRect(232, 111, 88, 44));
        QCOMPARE(a->Ligacoes().size(), 2);
        QCOMPARE(e->Ligacoes().size(), 2);
        QCOMPARE(a->MyPosi(), 1);
        TLigacao* l1 = a->Ligacoes()[0];
        TLigacao* l2 = a->Ligacoes()[1];
        for (TLigacao* l : {l1, l2}) {
            QCOMPARE(l->E1(), e);
            QCOMPARE(l->MePonto(e), 3);
            QCOMPARE(l->MePonto(a), 1);
        }
        // Parallel: each runs at one height from the entity's right side to the diamond's upper or lower
        // left edge (half the spacing of 22 off the axis, 22 in from the left vertex).
        QCOMPARE(l1->PontoInicial1(), QPoint(202, 122));
        QCOMPARE(l1->PontoFinal2(), QPoint(254, 122));
        QCOMPARE(l2->PontoInicial1(), QPoint(202, 144));
        QCOMPARE(l2->PontoFinal2(), QPoint(254, 144));
        QCOMPARE(l1->LinhaB()->BoundsRect(), QRect(217, 119, 37, 5));
        // The diamond's edge really passes there.
        QVERIFY(a->NoLosango(QPoint(255, 122)));
        QVERIFY(!a->NoLosango(QPoint(252, 122)));
        // Moving the diamond keeps them parallel.
        a->SetBounds(262, 111, 88, 44);
        QCOMPARE(l1->PontoFinal2(), QPoint(284, 122));
        QCOMPARE(l2->PontoFinal2(), QPoint(284, 144));
        QCOMPARE(l1->PontoInicial1().y(), 122);
        // A third link to the same entity is refused.
        QVERIFY(!a->Relacione(e));
    }

    void selfRelationshipGoesAway() {
        Modelo m;
        TEntidade* e = Entidade(m, 100, 100);
        QVERIFY(e->AutoRelacionar(QStringLiteral("A")));
        QVERIFY(e->DestruirAutoRelacao());
        QVERIFY(!e->DestruirAutoRelacao()); // nothing left to destroy
        QVERIFY(!e->AutoRelacionado());
        QVERIFY(e->Ligacoes().isEmpty());
        QVERIFY(e->AutoRelacionar(QStringLiteral("B")));
        delete e->AutoRelacao(); // deleting the diamond clears the entity's reference
        QVERIFY(!e->AutoRelacionado());
        QVERIFY(e->Ligacoes().isEmpty());
        QVERIFY(e->AutoRelacionar(QStringLiteral("C")));
        const quint64 handle = e->AutoRelacao()->Handle();
        delete e;
        QVERIFY(!m.Vivo(handle));
        QVERIFY(m.Ligacoes().empty());
    }

    void selfRelationshipNearTheRightEdgeIsLaidOutWhereItEnds() {
        Modelo m;
        TEntidade* e = Entidade(m, 3880, 100);
        QVERIFY(e->AutoRelacionar(QStringLiteral("A")));
        TAutoRelacao* a = e->AutoRelacao();
        QCOMPARE(a->Left() + a->Width(), 4000);
        // Routed from where it stands now, not from where it was first put.
        const QRect caixa = a->BoundsRect().adjusted(0, 0, 1, 1);
        for (TLigacao* l : a->Ligacoes()) {
            const QPoint noLosango = l->E2() == a ? l->PontoFinal2() : l->PontoInicial1();
            QVERIFY2(caixa.contains(noLosango),
                     qPrintable(QStringLiteral("%1,%2").arg(noLosango.x()).arg(noLosango.y())));
        }
    }

    void selfRelationshipLoadResolvesItsIdentifier() {
        Modelo m;
        m.SetstaLoading(true);
        TEntidade* e = Entidade(m, 0, 0);
        auto* a = Crie<TAutoRelacao>(m, 132, 11, 88, 44);
        e->Set_AutoRelacao(a->OID());
        auto* assoss = Crie<TEntidadeAssoss>(m, 0, 300, 127, 66);
        QCOMPARE(assoss->Relacao(), nullptr); // made by the reader, not here
        auto* interna = Crie<TChildRelacao>(m, 15, 315, 97, 36);
        assoss->Set_ChildRelacao(interna->OID());
        QVERIFY(m.Load());
        QCOMPARE(e->AutoRelacao(), a);
        QCOMPARE(a->Pai(), e);
        QCOMPARE(assoss->Relacao(), interna);
        QCOMPARE(interna->Pai(), assoss);
        // An identifier that names nothing of the right kind is reported.
        e->Set_AutoRelacao(interna->OID());
        QVERIFY(!m.Load());
        QCOMPARE(m.Erros.size(), 1);
    }

    void directionArrow() {
        Modelo m;
        TRelacao* r = Relacao(m, 200, 200);
        m.SetMudou(false);
        r->SetSetaDirecao(1);
        TSeta* s = r->Direcao();
        QVERIFY(s);
        QVERIFY(m.Mudou());
        QCOMPARE(s->BoundsRect(), QRect(189, 200, 9, 51));
        QVERIFY(s->Visible());
        r->SetSetaDirecao(4);
        QCOMPARE(s->BoundsRect(), QRect(200, 189, 102, 9));
        r->SetSetaDirecao(6);
        QCOMPARE(s->BoundsRect(), QRect(304, 200, 9, 51));
        r->SetSetaDirecao(8);
        QCOMPARE(s->BoundsRect(), QRect(200, 253, 102, 9));
        // It follows the diamond.
        r->SetBounds(250, 200, 102, 51);
        QCOMPARE(s->BoundsRect(), QRect(250, 253, 102, 9));
        r->SetSetaDirecao(0);
        QVERIFY(!s->Visible());
        r->SetSetaDirecao(9); // no such position
        QCOMPARE(r->SetaDirecao(), 0);
        // A strip that would leave the drawing area is hidden.
        r->SetBounds(0, 200, 102, 51);
        r->SetSetaDirecao(1);
        QVERIFY(!s->Visible());
        r->SetSetaDirecao(5);
        QVERIFY(s->Visible());
        // Painted: the shaft in the middle of the strip.
        const QImage imagem = qxtest::Pinte(m);
        QCOMPARE(imagem.pixelColor(s->Left() + 9 / 2 + 1, s->Top() + 25), QColor(Qt::black));
    }

    void attributeLinksDockOnTheDiamondEdge() {
        Modelo m;
        TRelacao* r = Relacao(m, 300, 300);
        auto* atributo = new AtributoFalso(&m);
        atributo->SetBounds(100, 300, 40, 20);
        atributo->FDesvio = 10;
        auto* l = new TLigacao(atributo);
        atributo->LigacoesLista().append(l);
        r->LigacoesLista().append(l);
        QVERIFY(l->Generate(atributo, r));
        QCOMPARE(l->MePonto(r), 1);
        l->Ative(); // now the side is known: the docking point walks in onto the edge
        const QPoint p = l->PontoFinal2();
        QCOMPARE(p.y(), 325 - 10);
        QVERIFY(r->NoLosango(p));
        QVERIFY(!r->NoLosango(p - QPoint(1, 0)));
        QVERIFY(p.x() > 300 && p.x() < 325);
        // Moving the relationship moves the attribute's lines at once.
        r->SetBounds(310, 300, 102, 51);
        QCOMPARE(l->PontoFinal2().y(), 315);
        QVERIFY(r->NoLosango(l->PontoFinal2()));
        QVERIFY(l->LinhaB()->Visible());
        // A shift that leaves the box falls back to the middles.
        atributo->FDesvio = 40;
        l->Ative();
        QCOMPARE(l->PontoFinal2(), QPoint(310, 325));
    }

    void drawing() {
        Modelo m;
        TEntidade* e = Entidade(m, 10, 10);
        TRelacao* r = Relacao(m, 200, 10);
        auto* a = Crie<TEntidadeAssoss>(m, 400, 10, 127, 66);
        a->SetNome(QStringLiteral("Compra"));
        a->Relacao()->SetNome(QString());
        const QImage imagem = qxtest::Pinte(m);
        const QColor preto(Qt::black), branco(Qt::white), escuro(112, 112, 112), claro(179, 179, 179);
        // Entity: outline, two-tone shadow, no fill.
        QCOMPARE(imagem.pixelColor(10, 10), preto);
        QCOMPARE(imagem.pixelColor(10, 10 + 63), preto);
        QCOMPARE(imagem.pixelColor(10 + 99, 40), preto);
        QCOMPARE(imagem.pixelColor(10 + 100, 40), escuro);
        QCOMPARE(imagem.pixelColor(10 + 101, 40), claro);
        QCOMPARE(imagem.pixelColor(40, 10 + 64), escuro);
        QCOMPARE(imagem.pixelColor(40, 10 + 65), claro);
        QCOMPARE(imagem.pixelColor(15, 15), branco);
        // Relationship: the diamond's vertices, its light shadow, white outside the diamond.
        QCOMPARE(imagem.pixelColor(200 + 51, 10), preto);
        QCOMPARE(imagem.pixelColor(200, 10 + 25), preto);
        QCOMPARE(imagem.pixelColor(200 + 2, 10 + 2), branco);
        bool sombra = false;
        for (int y = 10 + 36; y <= 10 + 40; ++y)
            sombra = sombra || imagem.pixelColor(200 + 76, y) == claro;
        QVERIFY(sombra);
        // Associative entity: its name in the top-right corner, the inner diamond below it.
        bool tinta = false;
        for (int x = 400 + 70; x < 400 + 123; ++x)
            for (int y = 11; y < 11 + 12; ++y)
                tinta = tinta || imagem.pixelColor(x, y) != branco;
        QVERIFY(tinta);
        QCOMPARE(imagem.pixelColor(400 + 15 + 48, 10 + 15), preto);
        Q_UNUSED(e);
        Q_UNUSED(r);
    }
};

QX_TEST_MAIN(TestEntidade)
#include "test_entidade.moc"
