// Logical objects: tables and the placing of their fields, the conversion order and its renumbering, fields
// with their foreign-key origins and the chains of types they follow, table links with their labels and the
// release of foreign keys, dragging fields into a new order, the model's lists, and painting.

#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"
#include "diagram/linha.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "shell/uAux.h"
#include "tests/support/qxtest.h"

#include <QImage>

namespace {

// Model the tests work on: logical unless told otherwise, 800 by 600, with its errors collected in
// a list instead of being shown. A test can then check both the text of an error and that no other
// error came up.
class Modelo : public TModelo {
public:
    QStringList Erros;
    explicit Modelo(TTipoDeModelo tipo = TTipoDeModelo::Logico) {
        SetTipoDeModeloDireto(tipo);
        SetTamanho(800, 600);
        // The lambda holds `this`, so the model has to stay where it was built: a copied handler
        // would go on writing to the first object's list. The number passed along with the text is
        // ignored.
        onErro = [this](TBase*, const QString& texto, int) { Erros.append(texto); };
    }
};

// Makes a table of the size its constructor gives (180 by 66, as the defaults test checks); the
// bounds call only moves it. The tables stay unnumbered until a test gives them an order.
TTabela* Tabela(TModelo& m, const QString& nome, int left = 0, int top = 0) {
    auto* t = new TTabela(&m);
    t->SetNome(nome);
    t->SetBounds(left, top, t->Width(), t->Height());
    return t;
}

// Name, key flag and type are set while the field still belongs to no table, so that AddCampo
// places it with its final name. This matters for the height, since a field with an empty name is
// lower than the others. Leaving `tipo` out keeps the constructor's type.
TCampo* Campo(TTabela* t, const QString& nome, bool chave = false, const QString& tipo = QString()) {
    auto* c = new TCampo(t->Modelo());
    c->SetNome(nome);
    c->SetIsKey(chave);
    if (!tipo.isEmpty()) c->SetTipo(tipo);
    return t->AddCampo(c);
}

// A foreign key of `t` pointing at `origem` (a field of another table, or of the same one).
TCampo* Estrangeira(TTabela* t, const QString& nome, TCampo* origem, bool chave = false) {
    TCampo* c = Campo(t, nome, chave);
    c->SetIsFKey(true);
    // The table goes before the field because setting a different origin table drops the origin
    // field; in the opposite order the field could be lost again.
    c->SetTabOrigem(origem->Dono()->OID());
    c->SetCampoOrigem(origem->OID());
    return c;
}

// Puts the link's node between the two tables: for tables at (0,0) and (400,0) it lands at
// (280,20). The order of the arguments counts, since `a` becomes end 0 and `b` end 1 of
// Ligacoes().
TLigaTabela* Ligue(TModelo& m, TTabela* a, TTabela* b) {
    auto* lt = new TLigaTabela(&m);
    lt->SetBounds((a->Left() + b->Left()) / 2 + 80, (a->Top() + b->Top()) / 2 + 20, 15, 15);
    // QVERIFY returns from the enclosing function without a value, so it cannot be used in a
    // helper that returns a pointer. A refused relation is therefore reported as a warning, and
    // the test goes on.
    if (!lt->Relacione(a) || !lt->Relacione(b)) qWarning("table link not related");
    return lt;
}

// Reads the numbers in the order of the given list, not of the model, so a result such as {2, 1}
// tells which table ended up with which number.
QList<int> Ordens(const QList<TTabela*>& tabelas) {
    QList<int> ordens;
    for (const TTabela* t : tabelas)
        ordens.append(t->cOrdem());
    return ordens;
}

QStringList Nomes(const QList<TCampo*>& campos) {
    QStringList nomes;
    for (const TCampo* c : campos)
        nomes.append(c->Nome());
    return nomes;
}

// Cuts off the alpha byte so that a pixel compares directly with the colour constants: 0xFFC0DCC0
// becomes 0xC0DCC0.
QRgb Pixel(const QImage& img, int x, int y) {
    return img.pixel(x, y) & 0xFFFFFF;
}

constexpr QRgb Preto = 0x000000;
constexpr QRgb Branco = 0xFFFFFF;
constexpr QRgb Verde = 0xC0DCC0; // the tables' fill
// The main colours of the key pictures: gold for a key, blue for a foreign key.
constexpr QRgb Ouro = 0xD4A017;
constexpr QRgb Azul = 0x285AC8;

// Expected height of a field that has a name: text height plus 6, but at least 18. A text height
// of 15 gives 21, one of 10 gives 18. It is worked out from the field's own canvas because the
// font differs between machines.
int AlturaDoCampo(const TCampo* c) {
    return std::max(c->Canvas().TextHeight(QStringLiteral("H")) + 6, 18);
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in `_data` supplies the
// rows for the slot of the same name, whose QFETCH names and types must match the columns. Every
// test builds its own model, so no state passes from one to the next.
class TestLogico : public QObject {
    Q_OBJECT

private slots:
    void defaults() {
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("Cliente"));
        QCOMPARE(t->Color(), QColor(0xC0, 0xDC, 0xC0));
        QCOMPARE(t->BoundsRect(), QRect(0, 0, 180, 66));
        QVERIFY(t->Campos().isEmpty());
        QCOMPARE(t->Chaves(), QString());
        // Zero means that the table has no place in the conversion order; numbers start at 1.
        QCOMPARE(t->cOrdem(), 0);
        QVERIFY(t->EspalhaLigacoes());
        auto* c = new TCampo(&m);
        QVERIFY(c->Nula());
        QCOMPARE(c->Tipo(), QStringLiteral("Número(4)"));
        // Positions are counted from 1 once the field is in a table, so -1 marks a field that has
        // none.
        QCOMPARE(c->oIndex(), -1);
        QCOMPARE(c->TabOrigem(), 0);
        QCOMPARE(c->CampoOrigem(), 0);
        // "None" has two forms: the ordinary getters report an absent origin as 0, while the Get_
        // forms, whose values go with the component stream, report it as -1. Code that compares
        // these values must not mix the two.
        QCOMPARE(c->Get_Dono(), -1);
        QCOMPARE(c->Get_TabOri(), -1);
        QCOMPARE(c->Get_CampoOri(), -1);
        // A field is never found by name on its own.
        c->SetNome(QStringLiteral("Avulso"));
        QVERIFY(!m.FindByName(QStringLiteral("Avulso")));
        // The quantities are read after an explicit recount. The loose field made above does not
        // add to the number of tables.
        m.AtualizaQtdItens();
        QCOMPARE(m.QtdTabela(), 1);
    }

    // "name*" is a key field, "|name" a separator.
    void keys_data() {
        QTest::addColumn<QString>("campos");
        QTest::addColumn<QString>("chaves");
        QTest::addColumn<int>("qtdChaves");
        QTest::addColumn<int>("qtdCampos");
        QTest::newRow("id and cod") << "id*,nome,cod*"
                                    << "id,cod" << 2 << 3;
        // The keys are listed in the order of the fields, not by name: "cod" comes first here
        // because it was added first.
        QTest::newRow("field order") << "cod*,id*"
                                     << "cod,id" << 2 << 2;
        QTest::newRow("no keys") << "nome,descricao"
                                 << "" << 0 << 2;
        QTest::newRow("separators do not count") << "id*,|grupo,nome"
                                                 << "id" << 1 << 2;
    }
    void keys() {
        QFETCH(QString, campos);
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("T"));
        for (QString nome : campos.split(QLatin1Char(','))) {
            const bool separador = nome.startsWith(QLatin1Char('|'));
            const bool chave = nome.endsWith(QLatin1Char('*'));
            // The markers are stripped only after both flags have been read from them: "id*" gives
            // a key named "id", "|grupo" a separator named "grupo".
            nome.remove(QLatin1Char('|')).remove(QLatin1Char('*'));
            TCampo* c = Campo(t, nome, chave);
            if (separador) c->SetApenasSeparadorDireto(true);
        }
        QTEST(t->Chaves(), "chaves");
        QTEST(t->GetTLChaves(), "qtdChaves");
        QTEST(t->QtdCampos(), "qtdCampos");
        // The lookup ignores case: asking for "NOME" has to succeed exactly for the rows that
        // contain "nome". The "field order" row has no such field and so covers the negative
        // answer.
        QVERIFY(t->jaExisteCampo(QStringLiteral("NOME")) == campos.contains(QLatin1String("nome")));
    }

    void fieldsArePlacedUnderTheTitleAndTheTableGrows() {
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("T"), 10, 20);
        const int ini = t->IniCampos();
        // The fields start below the title, whose height comes from the font. With a text height
        // of 15 this offset is 20.
        QCOMPARE(ini, t->Canvas().TextHeight(QStringLiteral("W")) + 5);
        TCampo* a = Campo(t, QStringLiteral("a"));
        TCampo* vazio = Campo(t, QString());
        TCampo* b = Campo(t, QStringLiteral("b"));
        const int h = AlturaDoCampo(a);
        // A field is two pixels narrower than its table, 178 for 180, which leaves the last two
        // columns to the table's shadow.
        QCOMPARE(a->BoundsRect(), QRect(10, 20 + ini + 1, 178, h));
        // Neighbouring fields share one row of their frames, so each one starts at the height of
        // the previous one minus 1. With an offset of 20 and a field height of 21, `a` is at 41,
        // the unnamed field at 61 and `b` at 68.
        QCOMPARE(vazio->BoundsRect(), QRect(10, 20 + ini + h, 178, 8));
        QCOMPARE(b->BoundsRect(), QRect(10, 20 + ini + h + 7, 178, h));
        // Adds up the steps from the table's top: 20 + 1 + 20 + 7 + 20 + 1 = 69 for the same
        // sizes. The unnamed field, 8 high, adds 7.
        const int fim = ini + 1 + (h - 1) + 7 + (h - 1) + 1;
        QCOMPARE(t->FimCampos(), fim);
        // The table ends 8 pixels below its last field but does not go under its initial height of
        // 66. An end of 69 gives 77; an end of 50 would leave 66.
        QCOMPARE(t->Height(), std::max(66, fim + 8));
        for (int i = 0; i < 4; ++i)
            Campo(t, QStringLiteral("x%1").arg(i));
        const int alta = t->Height();
        QCOMPARE(alta, t->FimCampos() + 8);
        // Makes sure that the table has really grown. At the initial height, the check below that
        // it does not shrink would prove nothing.
        QVERIFY(alta > 66);
        // Fewer fields: the table keeps its height.
        delete t->Campos().last();
        // The list is read again for the second deletion, because a deleted field has already left
        // its table. Of the seven fields five remain.
        delete t->Campos().last();
        QCOMPARE(t->Campos().size(), 5);
        QCOMPARE(t->Height(), alta);
        QVERIFY(t->FimCampos() + 8 < alta);
        // The fields follow the table.
        t->SetBounds(100, 200, 150, alta);
        QCOMPARE(a->BoundsRect(), QRect(100, 200 + ini + 1, 148, h));
        // Placing the fields is no change.
        m.SetMudou(false);
        // The changed mark is cleared first, so that it can only come from this call. Placing
        // fields is layout, not an edit, and must not make an untouched model look modified.
        t->PosicioneCampos();
        QVERIFY(!m.Mudou());
    }

    void emptyNameMakesALowerField() {
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("T"));
        TCampo* a = Campo(t, QStringLiteral("a"));
        TCampo* b = Campo(t, QStringLiteral("b"));
        const int h = AlturaDoCampo(a);
        a->SetNome(QString());
        QCOMPARE(a->Height(), 8);
        // The fields below move up as soon as the name is emptied, without a layout pass. With a
        // field height of 21, `b` goes from 20 to 7 pixels below the top of `a`, and back again
        // when the name returns.
        QCOMPARE(b->Top(), a->Top() + 7);
        a->SetNome(QStringLiteral("a"));
        QCOMPARE(a->Height(), h);
        QCOMPARE(b->Top(), a->Top() + h - 1);
    }

    void aTitleOfTwoLinesMovesTheFieldsInTheLayoutPass() {
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("T"));
        TCampo* a = Campo(t, QStringLiteral("a"));
        // Runs the pending layout first, so that the position noted below is a settled one and the
        // later difference comes from the title alone.
        m.ProcesseAvisos();
        const int linha = t->Canvas().TextHeight(QStringLiteral("W"));
        const int topo = a->Top();
        t->SetNome(QStringLiteral("Nota\rFiscal"));
        m.ProcesseAvisos();
        // The carriage return splits the title in two, so the offset gains exactly one line, and
        // the fields go down by the same amount.
        QCOMPARE(t->IniCampos(), 2 * linha + 5);
        QCOMPARE(a->Top(), topo + linha);
    }

    void growingMovesTheLinksOnTheBottom() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"), 0, 0);
        TTabela* b = Tabela(m, QStringLiteral("B"), 0, 400);
        auto* lt = new TLigaTabela(&m);
        // The node stands below A and above B, so the line to A leaves from A's bottom edge, which
        // is the edge that moves when the table grows.
        lt->SetBounds(82, 250, 15, 15);
        QVERIFY(lt->Relacione(a));
        QVERIFY(lt->Relacione(b));
        TLigacao* l = lt->Ligacoes().first();
        for (int i = 0; i < 5; ++i)
            Campo(a, QStringLiteral("c%1").arg(i));
        QVERIFY(a->Height() > 66);
        QCOMPARE(l->BaseInicial(), a);
        // The line's end has to follow the edge at once, with no layout pass in between. A's top
        // is at 0, so its height is also the y of its bottom edge; 90 is half its width of 180.
        QCOMPARE(l->PontoInicial1(), QPoint(90, a->Height()));
    }

    // `antes` and `depois` hold the number of each table by position in the list; table `tabela`
    // is given the number `valor`. If another table holds that number, it takes the old number of
    // the first one.
    void orderSwap_data() {
        QTest::addColumn<QList<int>>("antes");
        QTest::addColumn<int>("tabela");
        QTest::addColumn<int>("valor");
        QTest::addColumn<QList<int>>("depois");
        QTest::newRow("swap") << QList<int>{1, 2} << 0 << 2 << QList<int>{2, 1};
        QTest::newRow("free number") << QList<int>{1, 2, 0} << 2 << 3 << QList<int>{1, 2, 3};
        // The first table has no number to hand over, so the one that loses 1 gets the lowest
        // number still free, here 2.
        QTest::newRow("from no number: lowest free") << QList<int>{0, 1} << 0 << 1 << QList<int>{1, 2};
        // The first table takes 2 from the third. With 1 and 2 in use, the third table moves on to
        // 3.
        QTest::newRow("lowest free of three") << QList<int>{0, 1, 2} << 0 << 2 << QList<int>{2, 1, 3};
        // Going back to 0 only gives up the number. The gap stays, unlike after the deletion of a
        // table, where the later numbers close up.
        QTest::newRow("back to no number") << QList<int>{1, 2} << 0 << 0 << QList<int>{0, 2};
        // The number is not limited to the count of tables: 5 is accepted with two of them.
        QTest::newRow("above the count") << QList<int>{1, 2} << 0 << 5 << QList<int>{5, 2};
        QTest::newRow("negative ignored") << QList<int>{1, 2} << 0 << -1 << QList<int>{1, 2};
    }
    void orderSwap() {
        QFETCH(QList<int>, antes);
        QFETCH(int, tabela);
        QFETCH(int, valor);
        Modelo m;
        QList<TTabela*> tabelas;
        for (int ordem : antes) {
            tabelas.append(Tabela(m, QStringLiteral("T%1").arg(tabelas.size())));
            // The direct setter writes the number without any exchange, so the starting state is
            // exactly the row's. The ordinary setter would swap numbers between tables while the
            // list is still being built.
            tabelas.last()->SetcOrdemDireto(ordem);
        }
        tabelas[tabela]->SetcOrdem(valor);
        QTEST(Ordens(tabelas), "depois");
    }

    void ordemWhileReadingSwapsNothing() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"));
        TTabela* b = Tabela(m, QStringLiteral("B"));
        a->SetcOrdemDireto(1);
        b->SetcOrdemDireto(2);
        // This flag is on while a file is read. The numbers then arrive one table at a time and
        // may clash for a moment; a swap would spoil values already read.
        m.SetDisableSelecao(true);
        a->SetcOrdem(2);
        m.SetDisableSelecao(false);
        // Both tables keep 2: the table that held the number is not touched.
        QCOMPARE(Ordens({a, b}), (QList<int>{2, 2}));
    }

    // Deleting a numbered table lowers the higher numbers by one, so the order stays without a
    // gap. From {1, 2, 3} without its middle table, 3 becomes 2; in the "out of order" row the
    // highest number goes and the others stay as they are.
    void ordemOnDestruction_data() {
        QTest::addColumn<QList<int>>("antes");
        QTest::addColumn<int>("apagada");
        QTest::addColumn<QList<int>>("depois");
        QTest::newRow("middle") << QList<int>{1, 2, 3} << 1 << QList<int>{1, 2};
        QTest::newRow("first") << QList<int>{1, 2, 3} << 0 << QList<int>{1, 2};
        QTest::newRow("out of order") << QList<int>{3, 1, 2} << 0 << QList<int>{1, 2};
        QTest::newRow("last") << QList<int>{1, 2, 3} << 2 << QList<int>{1, 2};
        // A table without a number leaves the others' numbers alone.
        QTest::newRow("without number") << QList<int>{0, 1, 2} << 0 << QList<int>{1, 2};
    }
    void ordemOnDestruction() {
        QFETCH(QList<int>, antes);
        QFETCH(int, apagada);
        Modelo m;
        QList<TTabela*> tabelas;
        for (int ordem : antes) {
            tabelas.append(Tabela(m, QStringLiteral("T%1").arg(tabelas.size())));
            tabelas.last()->SetcOrdemDireto(ordem);
        }
        // The table leaves the list before it is deleted, because the list is read again just
        // after and must not hold a dead pointer.
        delete tabelas.takeAt(apagada);
        QTEST(Ordens(tabelas), "depois");
    }

    void tableLinkTakesTwoTablesOnce() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"), 0, 0);
        TTabela* b = Tabela(m, QStringLiteral("B"), 400, 0);
        TTabela* c = Tabela(m, QStringLiteral("C"), 0, 300);
        auto* e = new TEntidade(&m);
        auto* lt = new TLigaTabela(&m);
        lt->SetBounds(280, 20, 60, 60);
        // The node has a fixed size: 60 by 60 was asked for and only the position was taken over.
        QCOMPARE(lt->BoundsRect(), QRect(280, 20, 15, 15));
        QVERIFY(lt->NaoPinteNome());
        // The refused cases are a null, an object that is not a table, a table already on this
        // link, and a third table. The counts below show that a refusal leaves no half-made
        // connection, neither on the link nor on the refused table.
        QVERIFY(!lt->Relacione(nullptr));
        QVERIFY(!lt->Relacione(e));
        QVERIFY(lt->Relacione(a));
        QVERIFY(!lt->Relacione(a));
        QVERIFY(lt->Relacione(b));
        QVERIFY(!lt->Relacione(c));
        QCOMPARE(lt->Ligacoes().size(), 2);
        QCOMPARE(a->Ligacoes().size(), 1);
        QCOMPARE(c->Ligacoes().size(), 0);
        // The ends keep the order in which the tables were related, which is what code that
        // addresses them by 0 and 1 relies on.
        QCOMPARE(lt->Tabela(0), a);
        QCOMPARE(lt->Tabela(1), b);
        QCOMPARE(lt->OutraTabela(b), a);
        for (TLigacao* l : lt->Ligacoes()) {
            QVERIFY(l->Card()->Visible());
            QCOMPARE(l->Cardinalidade(), TCodigoDeCardinalidade::ZeroUm);
        }
        // The count is the same from either side; the release of foreign keys depends on it when a
        // link is deleted.
        QCOMPARE(a->CountLigToTabela(b), 1);
        QCOMPARE(b->CountLigToTabela(a), 1);
        QCOMPARE(a->CountLigToTabela(c), 0);
    }

    // Codes 3 and 4 are the "many" values, (1,n) and (0,n). A link of a logical model does not
    // keep "many" on both ends: the first end gives way and keeps its minimum, so 3 becomes 1 and
    // 4 becomes 2, while the second end stays as given.
    void definaCardinalidades_data() {
        QTest::addColumn<int>("tipoDeModelo");
        QTest::addColumn<int>("primeiro");
        QTest::addColumn<int>("segundo");
        QTest::addColumn<int>("fica1");
        QTest::addColumn<int>("fica2");
        QTest::newRow("(1,n) twice") << 1 << 3 << 3 << 1 << 3;
        QTest::newRow("(0,n) twice") << 1 << 4 << 4 << 2 << 4;
        QTest::newRow("(0,n) then (1,n)") << 1 << 4 << 3 << 2 << 3;
        QTest::newRow("one to many") << 1 << 1 << 3 << 1 << 3;
        QTest::newRow("many to one") << 1 << 3 << 2 << 3 << 2;
        // Model type 0 is the conceptual one, where both ends may be "many", so the pair 3 and 3
        // stands.
        QTest::newRow("conceptual model: no pairing") << 0 << 3 << 3 << 3 << 3;
        // Numbers that are no cardinality, here 0 and 5, both end up as 2, the value a new link
        // starts with.
        QTest::newRow("codes outside 1..4") << 1 << 0 << 5 << 2 << 2;
    }
    void definaCardinalidades() {
        QFETCH(int, tipoDeModelo);
        QFETCH(int, primeiro);
        QFETCH(int, segundo);
        Modelo m(qx::TipoDeModeloDoNumero(tipoDeModelo));
        TLigaTabela* lt =
            Ligue(m, Tabela(m, QStringLiteral("A"), 0, 0), Tabela(m, QStringLiteral("B"), 400, 0));
        lt->DefinaCardinalidades(qx::CardinalidadeDoNumero(primeiro), qx::CardinalidadeDoNumero(segundo));
        QTEST(qx::Numero(lt->Ligacoes()[0]->Cardinalidade()), "fica1");
        QTEST(qx::Numero(lt->Ligacoes()[1]->Cardinalidade()), "fica2");
    }

    void labelPairingFollowsEitherEnd() {
        Modelo m;
        TLigaTabela* lt =
            Ligue(m, Tabela(m, QStringLiteral("A"), 0, 0), Tabela(m, QStringLiteral("B"), 400, 0));
        TCardinalidade* c1 = lt->Ligacoes()[0]->Card();
        TCardinalidade* c2 = lt->Ligacoes()[1]->Card();
        lt->DefinaCardinalidades(TCodigoDeCardinalidade::UmUm, TCodigoDeCardinalidade::ZeroN);
        // The end that was set last wins and the other one adapts, whichever end it is. Making
        // `c1` "many" lowers `c2` from (0,n) to (0,1); the assignment to `c2` below then lowers
        // `c1` from (1,n) to (1,1).
        c1->SetCardinalidade(TCodigoDeCardinalidade::UmN);
        QCOMPARE(c1->Cardinalidade(), TCodigoDeCardinalidade::UmN);
        QCOMPARE(c2->Cardinalidade(), TCodigoDeCardinalidade::ZeroUm);
        c2->SetCardinalidade(TCodigoDeCardinalidade::ZeroN);
        QCOMPARE(c1->Cardinalidade(), TCodigoDeCardinalidade::UmUm);
        QCOMPARE(c2->Cardinalidade(), TCodigoDeCardinalidade::ZeroN);
        // The lowered label shows its new value and size once the layout pass ran.
        m.ProcesseAvisos();
        QCOMPARE(c1->TextoExibido().trimmed(), QStringLiteral("(1,1)"));
        // While a file is read the pairing is left alone.
        m.SetDisableSelecao(true);
        // With the flag on, both ends may be "many" for a while, because the second value from the
        // file has not arrived yet.
        c1->SetCardinalidade(TCodigoDeCardinalidade::UmN);
        m.SetDisableSelecao(false);
        QCOMPARE(c2->Cardinalidade(), TCodigoDeCardinalidade::ZeroN);
    }

    void deletingTheOnlyTableLinkReleasesBothSides() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"), 0, 0);
        TTabela* b = Tabela(m, QStringLiteral("B"), 400, 0);
        TTabela* c = Tabela(m, QStringLiteral("C"), 0, 300);
        TCampo* aId = Campo(a, QStringLiteral("id"), true);
        TCampo* bCod = Campo(b, QStringLiteral("cod"), true);
        TCampo* bFk = Estrangeira(b, QStringLiteral("a_id"), aId);
        TCampo* aFk = Estrangeira(a, QStringLiteral("b_cod"), bCod);
        // C refers to A as well but has no part in the link, so this field shows how far the
        // release reaches.
        TCampo* cFk = Estrangeira(c, QStringLiteral("a_id"), aId);
        TLigaTabela* lt = Ligue(m, a, b);
        QCOMPARE(bFk->TabOrigem(), a->OID());
        QCOMPARE(aFk->CampoOrigem(), bCod->OID());
        // This is the last link between the two tables, so the foreign keys between them lose
        // their origins in both directions: B's reference to A and A's reference to B.
        delete lt;
        QCOMPARE(bFk->TabOrigem(), 0);
        QCOMPARE(bFk->CampoOrigem(), 0);
        QCOMPARE(aFk->TabOrigem(), 0);
        QCOMPARE(aFk->CampoOrigem(), 0);
        // Only the origin is released. The field stays in its table and stays a foreign key, ready
        // for a new origin.
        QVERIFY(bFk->IsFKey());
        // Only the two tables of the link release.
        QCOMPARE(cFk->TabOrigem(), a->OID());
        QCOMPARE(cFk->CampoOrigem(), aId->OID());
        QVERIFY(a->Ligacoes().isEmpty());
        QVERIFY(b->Ligacoes().isEmpty());
    }

    void withTwoTableLinksDeletingOneReleasesNothing() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"), 0, 0);
        TTabela* b = Tabela(m, QStringLiteral("B"), 400, 0);
        TCampo* aId = Campo(a, QStringLiteral("id"), true);
        TCampo* bFk = Estrangeira(b, QStringLiteral("a_id"), aId);
        TLigaTabela* l1 = Ligue(m, a, b);
        // The second link names the tables in the opposite order and still counts as another link
        // between the same pair.
        TLigaTabela* l2 = Ligue(m, b, a);
        QCOMPARE(a->CountLigToTabela(b), 2);
        // One link remains, so the relation still exists and the origin has to stay. Only the
        // deletion of the second link releases it.
        delete l1;
        QCOMPARE(bFk->TabOrigem(), a->OID());
        QCOMPARE(bFk->CampoOrigem(), aId->OID());
        delete l2;
        QCOMPARE(bFk->TabOrigem(), 0);
        QCOMPARE(bFk->CampoOrigem(), 0);
    }

    void deletingATableTakesItsFieldsAndLinksAndEveryReferenceToThem() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"), 0, 0);
        TTabela* b = Tabela(m, QStringLiteral("B"), 400, 0);
        TTabela* c = Tabela(m, QStringLiteral("C"), 0, 300);
        TCampo* aId = Campo(a, QStringLiteral("id"), true);
        // The identifiers are noted before the deletion, since the objects may not be touched
        // afterwards. Looking them up in the model then shows that they are gone.
        const int aIdOid = aId->OID();
        TCampo* bFk = Estrangeira(b, QStringLiteral("a_id"), aId);
        TCampo* cFk = Estrangeira(c, QStringLiteral("a_id"), aId);
        cFk->Set_CampoKey(aId);
        TLigaTabela* l1 = Ligue(m, a, b);
        const int l1Oid = l1->OID();
        Ligue(m, b, a);
        // C has no link to A, yet its foreign key has to let go too, because here the origin
        // itself disappears. Deleting a link is narrower and touches just the two linked tables.
        delete a;
        QVERIFY(!m.FindByID(aIdOid));
        QVERIFY(!m.FindByID(l1Oid));
        QVERIFY(b->Ligacoes().isEmpty());
        for (TCampo* fk : {bFk, cFk}) {
            QVERIFY(!fk->TabelaDeOrigem());
            QVERIFY(!fk->CampoDeOrigem());
            QCOMPARE(fk->TabOrigem(), 0);
            // Without an origin the field shows its own type again, here the default, as none was
            // set for it.
            QCOMPARE(fk->Tipo(), QStringLiteral("Número(4)"));
        }
        QVERIFY(!cFk->Get_CampoKey());
        // The layout pass and the recount run once more after the deletion, to show that neither
        // stumbles over objects that are gone. B and C remain, hence 2.
        m.ProcesseAvisos();
        m.AtualizaQtdItens();
        QCOMPARE(m.QtdTabela(), 2);
    }

    void deletingAFieldClearsWhatPointsAtIt() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"), 0, 0);
        TTabela* b = Tabela(m, QStringLiteral("B"), 400, 0);
        TCampo* aId = Campo(a, QStringLiteral("id"), true, QStringLiteral("Data"));
        TCampo* aNome = Campo(a, QStringLiteral("nome"));
        TCampo* bFk = Estrangeira(b, QStringLiteral("a_id"), aId);
        bFk->Set_CampoKey(aId);
        QCOMPARE(bFk->Tipo(), QStringLiteral("Data"));
        const int topo = aId->Top();
        delete aId;
        QCOMPARE(a->Campos(), QList<TCampo*>{aNome});
        // The field that remains moves up into the place of the deleted one.
        QCOMPARE(aNome->Top(), topo);
        QVERIFY(!bFk->CampoDeOrigem());
        QVERIFY(!bFk->Get_CampoKey());
        QCOMPARE(bFk->CampoOrigem(), 0);
        // Only the origin field is cleared, since the origin table still exists. This differs from
        // deleting the table, where both become 0.
        QCOMPARE(bFk->TabOrigem(), a->OID());
        QCOMPARE(bFk->Tipo(), QStringLiteral("Número(4)"));
    }

    void typeFollowsTheOriginAlongAChain() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"));
        TTabela* b = Tabela(m, QStringLiteral("B"));
        TTabela* c = Tabela(m, QStringLiteral("C"));
        TCampo* aId = Campo(a, QStringLiteral("id"), true, QStringLiteral("Varchar( )"));
        TCampo* bId = Estrangeira(b, QStringLiteral("a_id"), aId, true);
        bId->SetTipo(QStringLiteral("Inteiro"));
        TCampo* cFk = Estrangeira(c, QStringLiteral("b_id"), bId);
        cFk->SetTipo(QStringLiteral("Texto"));
        // The type is taken from the end of the chain: `cFk` refers to `bId`, which refers to
        // `aId`. The types set on `cFk` and `bId` themselves stay stored but hidden, and come back
        // further down.
        QCOMPARE(cFk->Tipo(), QStringLiteral("Varchar( )"));
        // A change at the end shows through the whole chain at once, because the type is looked up
        // when it is asked for.
        aId->SetTipo(QStringLiteral("Data"));
        QCOMPARE(cFk->Tipo(), QStringLiteral("Data"));
        QCOMPARE(bId->Tipo(), QStringLiteral("Data"));
        // An origin that is no key any more: the field shows its own type and reports no origin.
        bId->SetIsKey(false);
        QCOMPARE(cFk->Tipo(), QStringLiteral("Texto"));
        QCOMPARE(cFk->CampoOrigem(), 0);
        QVERIFY(!cFk->CampoDeOrigem());
        // Only a foreign key follows its origin.
        bId->SetIsKey(true);
        bId->SetIsFKey(false);
        QCOMPARE(bId->Tipo(), QStringLiteral("Inteiro"));
        QVERIFY(!bId->TabelaDeOrigem());
    }

    void circularReference_data() {
        QTest::addColumn<int>("tamanho");
        QTest::newRow("to itself") << 1;
        QTest::newRow("two fields") << 2;
        QTest::newRow("three fields") << 3;
        QTest::newRow("six fields") << 6;
    }
    void circularReference() {
        QFETCH(int, tamanho);
        Modelo m;
        QList<TCampo*> campos;
        for (int i = 0; i < tamanho; ++i) {
            TTabela* t = Tabela(m, QStringLiteral("T%1").arg(i));
            // The fields are all keys, because an origin counts only while it is a key. Their
            // types differ, so the final type tells where the chain ended.
            campos.append(Campo(t, QStringLiteral("F%1").arg(i), true, QStringLiteral("Tipo%1").arg(i)));
            campos.last()->SetIsFKey(true);
        }
        // F0 -> F1 -> ... -> Fn-1 is accepted; Fn-1 -> F0 closes the circle.
        for (int i = 0; i + 1 < tamanho; ++i) {
            campos[i]->SetCampoOrigem(campos[i + 1]->OID());
            QCOMPARE(campos[i]->CampoDeOrigem(), campos[i + 1]);
        }
        QVERIFY(m.Erros.isEmpty());
        TCampo* ultimo = campos.last();
        // A field that refers to itself has no earlier origin to fall back on, so nothing is
        // expected after the refusal in that row.
        TCampo* antes = tamanho > 1 ? campos.first() : nullptr;
        if (antes) {
            // An earlier origin stays when the new one is refused.
            TTabela* t = Tabela(m, QStringLiteral("Outra"));
            TCampo* outro = Campo(t, QStringLiteral("outro"), true);
            ultimo->SetCampoOrigem(outro->OID());
            antes = outro;
        }
        ultimo->SetCampoOrigem(campos.first()->OID());
        // Exactly one error is expected, naming the field that was changed and the origin that was
        // refused: with three fields, from "F2" to "F0".
        QCOMPARE(m.Erros,
                 QStringList{QStringLiteral("Referência circular de \"F%1\" para \"F0\"!").arg(tamanho - 1)});
        QCOMPARE(ultimo->CampoDeOrigem(), antes);
        // With more than one field the chain runs on through the last field's kept origin to
        // `outro`, which has the default type. A lone field has no origin and shows its own
        // "Tipo0".
        QCOMPARE(campos.first()->Tipo(), tamanho > 1 ? QStringLiteral("Número(4)") : QStringLiteral("Tipo0"));
    }

    void aCircleFromAFileNeverLoops() {
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("T"));
        TCampo* a = Campo(t, QStringLiteral("a"), true, QStringLiteral("TipoA"));
        TCampo* b = Campo(t, QStringLiteral("b"), true, QStringLiteral("TipoB"));
        TCampo* c = Campo(t, QStringLiteral("c"), false, QStringLiteral("TipoC"));
        for (TCampo* x : {a, b, c}) {
            x->SetIsFKey(true);
            x->Set_Dono(t->OID());
        }
        // A stream stores the origins as they are, without any check.
        a->Set_CampoOri(b->OID());
        b->Set_CampoOri(a->OID());
        // `c` is not part of the circle but leads into it, so following its origins would not come
        // to an end without a guard.
        c->Set_CampoOri(a->OID());
        // Writing the table's own list of identifiers back leaves them pending, as after reading a
        // stream, for Load to resolve together with the owners and origins set above.
        t->Set_Campos(t->Get_Campos());
        QVERIFY(m.Load());
        QCOMPARE(a->CampoDeOrigem(), b);
        // The circle is kept as it was read, but it has no end to take a type from, so its fields
        // and the one leading into it show their own types.
        QCOMPARE(a->Tipo(), QStringLiteral("TipoA"));
        QCOMPARE(b->Tipo(), QStringLiteral("TipoB"));
        QCOMPARE(c->Tipo(), QStringLiteral("TipoC"));
        // The notice to dependent fields walks the same references in the other direction and has
        // to stop on a circle as well.
        m.AtualizeFKs(a->OID());
        m.ProcesseAvisos();
        // Pending identifiers from an XML file that form a circle: the second one is refused.
        TCampo* d = Campo(t, QStringLiteral("d"), true);
        TCampo* e = Campo(t, QStringLiteral("e"), true);
        for (TCampo* x : {d, e})
            x->SetIsFKey(true);
        d->ValorInicialFKCampoOrigem = e->OID();
        e->ValorInicialFKCampoOrigem = d->OID();
        // Reading the origin is what resolves a pending identifier, so these calls matter although
        // their results are not used. `d` gets `e` as its origin; `e` would then close the circle
        // and is refused.
        d->CampoOrigem();
        e->CampoOrigem();
        // The single error comes from `e`. The circle loaded earlier was not reported, or there
        // would be more.
        QCOMPARE(m.Erros.size(), 1);
        QVERIFY(m.Erros.first().startsWith(QStringLiteral("Referência circular")));
        QVERIFY(!(d->CampoDeOrigem() == e && e->CampoDeOrigem() == d));
        // A pending identifier is used up even when it is refused, so it is not tried again at the
        // next read.
        QCOMPARE(d->ValorInicialFKCampoOrigem, 0);
        QCOMPARE(e->ValorInicialFKCampoOrigem, 0);
    }

    // A type follows a chain of foreign keys of any length to its end, and a chain that closes on itself,
    // short or long, gives each field its own type.
    void typesAlongLongChains_data() {
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<bool>("circulo");
        // The lengths go from the shortest possible circle to long chains, with 15, 16 and 17 side
        // by side to show that nothing changes from one to the next.
        for (int n : {2, 15, 16, 17, 40}) {
            QTest::addRow("%d aberta", n) << n << false;
            QTest::addRow("%d fechada", n) << n << true;
        }
    }
    void typesAlongLongChains() {
        QFETCH(int, tamanho);
        QFETCH(bool, circulo);
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("T"));
        QList<TCampo*> cadeia;
        for (int i = 0; i < tamanho; ++i) {
            TCampo* x = Campo(t, QStringLiteral("c%1").arg(i), true, QStringLiteral("Tipo%1").arg(i));
            // Every field is a foreign key except the last one of an open chain, which is the end
            // that supplies the type.
            x->SetIsFKey(!(i == tamanho - 1 && !circulo));
            x->Set_Dono(t->OID());
            cadeia << x;
        }
        for (int i = 0; i + 1 < tamanho; ++i)
            cadeia[i]->Set_CampoOri(cadeia[i + 1]->OID());
        if (circulo) cadeia.last()->Set_CampoOri(cadeia.first()->OID());
        t->Set_Campos(t->Get_Campos());
        QVERIFY(m.Load());
        // Checks each field of the chain, not just the first. In an open chain of 40 they all show
        // "Tipo39"; in a closed one, field 7 shows "Tipo7".
        for (int i = 0; i < tamanho; ++i)
            QCOMPARE(cadeia[i]->Tipo(),
                     circulo ? QStringLiteral("Tipo%1").arg(i) : QStringLiteral("Tipo%1").arg(tamanho - 1));
    }

    void pendingOriginsFromAFile() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"));
        TTabela* b = Tabela(m, QStringLiteral("B"));
        TCampo* aId = Campo(a, QStringLiteral("id"), true, QStringLiteral("Data"));
        TCampo* aNome = Campo(a, QStringLiteral("nome"));
        TCampo* fk = Campo(b, QStringLiteral("a_id"));
        fk->SetIsFKeyDireto(true);
        // These two values hold the identifiers from a file until an origin is first asked for, so
        // the order in which tables and fields are read does not matter.
        fk->ValorInicialFKTabOrigem = a->OID();
        fk->ValorInicialFKCampoOrigem = aId->OID();
        QCOMPARE(fk->CampoOrigem(), aId->OID());
        QCOMPARE(fk->TabOrigem(), a->OID());
        // Once resolved, the pending values are back to 0, and the origin is then held by the
        // field itself.
        QCOMPARE(fk->ValorInicialFKTabOrigem, 0);
        QCOMPARE(fk->ValorInicialFKCampoOrigem, 0);
        QCOMPARE(fk->Tipo(), QStringLiteral("Data"));
        // An origin field that is no key: own type, origin 0.
        TCampo* fk2 = Campo(b, QStringLiteral("a_nome"));
        fk2->SetIsFKeyDireto(true);
        fk2->ValorInicialFKTabOrigem = a->OID();
        fk2->ValorInicialFKCampoOrigem = aNome->OID();
        QCOMPARE(fk2->CampoOrigem(), 0);
        QCOMPARE(fk2->Tipo(), QStringLiteral("Número(4)"));
        // An unknown table.
        TCampo* fk3 = Campo(b, QStringLiteral("x"));
        // No object has this identifier. The field ends up without an origin table, and the
        // pending value is cleared all the same.
        fk3->ValorInicialFKTabOrigem = 9999;
        QCOMPARE(fk3->TabOrigem(), 0);
        QCOMPARE(fk3->ValorInicialFKTabOrigem, 0);
        // A different origin table drops the origin field.
        fk->SetTabOrigem(b->OID());
        QVERIFY(!fk->CampoDeOrigem());
        QCOMPARE(fk->TabOrigem(), b->OID());
        fk->SetTabOrigem(0);
        QVERIFY(!fk->TabelaDeOrigem());
    }

    void settersMarkTheModelChanged_data() {
        QTest::addColumn<QString>("propriedade");
        QTest::newRow("Precisao") << "Precisao";
        QTest::newRow("Complemento") << "Complemento";
        QTest::newRow("ddlOnUpdate") << "ddlOnUpdate";
        QTest::newRow("ddlOnDelete") << "ddlOnDelete";
        QTest::newRow("Tipo") << "Tipo";
        QTest::newRow("IsKey") << "IsKey";
        QTest::newRow("IsFKey") << "IsFKey";
        // The leading T separates the table's complement from the field's property of the same
        // name.
        QTest::newRow("table Complemento") << "TComplemento";
    }
    void settersMarkTheModelChanged() {
        QFETCH(QString, propriedade);
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("T"));
        TCampo* c = Campo(t, QStringLiteral("c"));
        // Writes `n` to the one property named by the row. For the two flags the value is `n % 2`,
        // so writing 1 turns on what starts as off and is a real change.
        const auto escreva = [&](int n) {
            if (propriedade == QLatin1String("Precisao")) c->SetPrecisao(QString::number(n));
            if (propriedade == QLatin1String("Complemento")) c->SetComplemento(QString::number(n));
            if (propriedade == QLatin1String("ddlOnUpdate")) c->SetddlOnUpdate(n);
            if (propriedade == QLatin1String("ddlOnDelete")) c->SetddlOnDelete(n);
            if (propriedade == QLatin1String("Tipo")) c->SetTipo(QString::number(n));
            if (propriedade == QLatin1String("IsKey")) c->SetIsKey(n % 2);
            if (propriedade == QLatin1String("IsFKey")) c->SetIsFKey(n % 2);
            if (propriedade == QLatin1String("TComplemento")) t->SetComplemento(QString::number(n));
        };
        m.SetMudou(false);
        const int antes = m.Fliquer();
        escreva(1);
        QVERIFY(m.Mudou());
        // One real change raises the counter by exactly one.
        QCOMPARE(m.Fliquer(), antes + 1);
        // Writing the same value a second time is no change and must leave the counter alone.
        escreva(1);
        QCOMPARE(m.Fliquer(), antes + 1);
    }

    void dragAFieldOntoAnother() {
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("T"), 50, 50);
        TCampo* a = Campo(t, QStringLiteral("a"));
        TCampo* b = Campo(t, QStringLiteral("b"));
        TCampo* c = Campo(t, QStringLiteral("c"));
        m.ProcesseAvisos();
        // The centres are taken after the layout pass and before the drag, so that the mouse goes
        // to where the fields were when the button went down.
        const QPoint pa = a->BoundsRect().center();
        const QPoint pc = c->BoundsRect().center();
        const int topoA = a->Top();
        m.SetMudou(false);
        qxtest::Pressione(m, pc);
        QCOMPARE(m.Selecionado(), c);
        QCOMPARE(m.CursorAtual(), Qt::DragMoveCursor);
        qxtest::Mova(m, pc + QPoint(0, 2));
        // Two pixels further the mouse is still over the dragged field, which is no target for
        // itself, so no field is marked.
        QVERIFY(!a->OverMe() && !c->OverMe());
        qxtest::Mova(m, pa);
        QVERIFY(a->OverMe());
        QCOMPARE(a->FontColor(), QColor(Qt::blue));
        QVERIFY(!b->OverMe());
        qxtest::Mova(m, b->BoundsRect().center());
        // Moving on takes the mark off the previous target, so just one field is marked at a time.
        QVERIFY(!a->OverMe());
        QVERIFY(b->OverMe());
        qxtest::Mova(m, pa);
        qxtest::Solte(m, pa);
        // The dragged field takes the place of the target, and the target and the fields after it
        // go down by one.
        QCOMPARE(Nomes(t->Campos()), (QStringList{"c", "a", "b"}));
        QCOMPARE(c->oIndex(), 1);
        // `c` stands exactly where `a` stood, so the fields were placed again after the change of
        // order.
        QCOMPARE(c->Top(), topoA);
        QVERIFY(!a->OverMe());
        QCOMPARE(a->FontColor(), QColor(Qt::black));
        // The drag cursor set on pressing has to give way to the field's usual one when the button
        // is released.
        QCOMPARE(c->Cursor(), Qt::PointingHandCursor);
        QVERIFY(m.Mudou());
        QVERIFY(c->Selecionado());
    }

    void aDragThatEndsOutsideChangesNothing() {
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("T"), 50, 50);
        TCampo* a = Campo(t, QStringLiteral("a"));
        Campo(t, QStringLiteral("b"));
        TCampo* c = Campo(t, QStringLiteral("c"));
        qxtest::Pressione(m, c->BoundsRect().center());
        qxtest::Mova(m, a->BoundsRect().center());
        QVERIFY(a->OverMe());
        // This point is outside the table, which covers x from 50 to 229. The release finds no
        // target, so the order stays, and the mark on the last field passed has to be taken off
        // here.
        qxtest::Solte(m, QPoint(500, 400));
        QCOMPARE(Nomes(t->Campos()), (QStringList{"a", "b", "c"}));
        QVERIFY(!a->OverMe());
        QCOMPARE(a->FontColor(), QColor(Qt::black));
        // Released on itself: nothing moves either.
        qxtest::Arraste(m, c->BoundsRect().center(), c->BoundsRect().center() + QPoint(3, 0));
        QCOMPARE(Nomes(t->Campos()), (QStringList{"a", "b", "c"}));
        // Ctrl does not start a drag.
        qxtest::Arraste(m, c->BoundsRect().center(), a->BoundsRect().center(), 4, Qt::ControlModifier);
        QCOMPARE(Nomes(t->Campos()), (QStringList{"a", "b", "c"}));
    }

    // Positions count from 1, and the field that is moved starts as the third of three. Values
    // outside 1 to 3 are ignored, not brought to the nearest end.
    void oIndex_data() {
        QTest::addColumn<int>("valor");
        QTest::addColumn<QStringList>("ordem");
        QTest::newRow("first") << 1 << QStringList{"c", "a", "b"};
        QTest::newRow("second") << 2 << QStringList{"a", "c", "b"};
        QTest::newRow("same") << 3 << QStringList{"a", "b", "c"};
        QTest::newRow("zero ignored") << 0 << QStringList{"a", "b", "c"};
        QTest::newRow("past the end ignored") << 4 << QStringList{"a", "b", "c"};
    }
    void oIndex() {
        QFETCH(int, valor);
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("T"));
        TCampo* a = Campo(t, QStringLiteral("a"));
        Campo(t, QStringLiteral("b"));
        TCampo* c = Campo(t, QStringLiteral("c"));
        const int topo = a->Top();
        c->SetoIndex(valor);
        QTEST(Nomes(t->Campos()), "ordem");
        // The first place stays at the same height whichever field holds it, so the fields are
        // placed again by their new order.
        QCOMPARE(t->Campos().first()->Top(), topo);
    }

    void separator() {
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("T"));
        auto* s = new TCampo(&m);
        // The bold font is set so that its removal can be seen when the field becomes a separator.
        QFont negrito = s->Font();
        negrito.setBold(true);
        s->SetFont(negrito);
        s->SetApenasSeparador(true);
        // A field without a name gets a numbered one when it becomes a separator.
        QCOMPARE(s->Nome(), QStringLiteral("Separador1"));
        QVERIFY(!s->Font().bold());
        t->AddCampo(s);
        TCampo* b = Campo(t, QStringLiteral("b"));
        // A separator follows the same rule for its height as other fields: full with a name, 8
        // without one.
        QCOMPARE(s->Height(), AlturaDoCampo(s));
        s->SetNome(QString());
        QCOMPARE(s->Height(), 8);
        QCOMPARE(b->Top(), s->Top() + 7);
        QCOMPARE(t->QtdCampos(), 1);
    }

    void importField() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"));
        TTabela* b = Tabela(m, QStringLiteral("B"));
        TTabela* c = Tabela(m, QStringLiteral("C"));
        TCampo* aId = Campo(a, QStringLiteral("id"), true, QStringLiteral("Data"));
        TCampo* bFk = Estrangeira(b, QStringLiteral("a_id"), aId, true);
        bFk->SetPrecisao(QStringLiteral("12"));
        bFk->SetObservacoes(QStringLiteral("obs"));
        bFk->SetDicionario(QStringLiteral("dic"));
        // The copied field also carries the key it stands for. It is kept apart from the origin
        // and is used at the end of the test.
        bFk->Set_CampoKey(aId);
        TCampo* copia = c->ImportarCampo(bFk);
        QVERIFY(copia);
        QCOMPARE(copia->Dono(), c);
        QCOMPARE(c->Campos(), QList<TCampo*>{copia});
        QCOMPARE(copia->Nome(), QStringLiteral("a_id"));
        QVERIFY(copia->IsKey() && copia->IsFKey());
        // No type was set on `bFk`; it shows "Data" through its origin. The copy has no origin and
        // still shows "Data", so it took over the type shown, not the one stored.
        QCOMPARE(copia->Tipo(), QStringLiteral("Data"));
        QCOMPARE(copia->Precisao(), QStringLiteral("12"));
        QCOMPARE(copia->Observacoes(), QStringLiteral("obs"));
        QCOMPARE(copia->Dicionario(), QStringLiteral("dic"));
        QCOMPARE(copia->Get_CampoKey(), aId);
        // The origin is not copied, although the foreign-key flag is. It is made later from the
        // key reference.
        QVERIFY(!copia->TabelaDeOrigem());
        // A field that already belongs to the table is refused, which prevents a duplicate, and so
        // is a null.
        QVERIFY(!c->ImportarCampo(copia));
        QVERIFY(!c->ImportarCampo(nullptr));
        auto* s = new TCampo(&m);
        s->SetNomeDireto(QStringLiteral("Grupo"));
        s->SetApenasSeparadorDireto(true);
        a->AddCampo(s);
        TCampo* sCopia = c->ImportarCampo(s);
        QVERIFY(sCopia->ApenasSeparador());
        QCOMPARE(sCopia->Nome(), QStringLiteral("Grupo"));
        // The conversion makes the origin of a copied key.
        copia->AssumaCampoChave();
        QCOMPARE(copia->CampoDeOrigem(), aId);
        QCOMPARE(copia->TabelaDeOrigem(), a);
    }

    void addingAFieldOfAnotherTableMovesIt() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"));
        TTabela* b = Tabela(m, QStringLiteral("B"), 300, 0);
        TCampo* x = Campo(a, QStringLiteral("x"));
        // A field belongs to one table at a time, so AddCampo takes it out of its former table. If
        // it stayed in both lists, deleting B would leave A with a dead pointer.
        b->AddCampo(x);
        QVERIFY(a->Campos().isEmpty());
        QCOMPARE(b->Campos(), QList<TCampo*>{x});
        QCOMPARE(x->Left(), 300);
        delete b;
        QVERIFY(a->Campos().isEmpty());
    }

    void componentStreamIdentifiers() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"));
        TCampo* aId = Campo(a, QStringLiteral("id"), true);
        TCampo* aX = Campo(a, QStringLiteral("x"));
        // The identifiers are written in field order, each followed by a bar, the last one
        // included.
        QCOMPARE(a->Get_Campos(), QStringLiteral("%1|%2|").arg(aId->OID()).arg(aX->OID()));
        // A table and a field as the stream reader leaves them, resolved by the model's Load.
        auto* t = new TTabela(&m);
        auto* f = new TCampo(&m);
        auto* g = new TCampo(&m);
        f->SetIsFKeyDireto(true);
        f->Set_Dono(t->OID());
        g->Set_Dono(t->OID());
        f->Set_TabOri(a->OID());
        f->Set_CampoOri(aId->OID());
        // Unknown, malformed and repeated identifiers are left out.
        t->Set_Campos(QStringLiteral("%1|9999|abc|%1|%2|%3").arg(f->OID()).arg(g->OID()).arg(aX->OID()));
        QVERIFY(m.Load());
        QCOMPARE(t->Campos(), (QList<TCampo*>{f, g}));
        QCOMPARE(t->Get_Campos(), QStringLiteral("%1|%2|").arg(f->OID()).arg(g->OID()));
        // A keeps both of its fields: a list that names a field owned by another table does not
        // pull it over.
        QCOMPARE(a->Campos(), (QList<TCampo*>{aId, aX}));
        QCOMPARE(aX->Dono(), a);
        QCOMPARE(f->Dono(), t);
        QCOMPARE(f->Get_Dono(), t->OID());
        QCOMPARE(f->TabelaDeOrigem(), a);
        QCOMPARE(f->CampoDeOrigem(), aId);
        QCOMPARE(f->Get_TabOri(), a->OID());
        QCOMPARE(f->Get_CampoOri(), aId->OID());
        QCOMPARE(f->oIndex(), 1);
        // Origins written while the stream is read are ignored.
        m.SetstaLoading(true);
        f->SetTabOrigem(0);
        f->SetCampoOrigem(0);
        m.SetstaLoading(false);
        QCOMPARE(f->CampoDeOrigem(), aId);
    }

    void deletingAllLinksOfATable() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"), 0, 0);
        TTabela* b = Tabela(m, QStringLiteral("B"), 400, 0);
        TTabela* c = Tabela(m, QStringLiteral("C"), 0, 300);
        const int l1 = Ligue(m, a, b)->OID();
        const int l2 = Ligue(m, c, a)->OID();
        // A is the first end of one link and the second end of the other. Both go, and the tables
        // at the far ends have to be left without connections too.
        a->DesligueTudo();
        QVERIFY(a->Ligacoes().isEmpty());
        QVERIFY(b->Ligacoes().isEmpty());
        QVERIFY(c->Ligacoes().isEmpty());
        QVERIFY(!m.FindByID(l1));
        QVERIFY(!m.FindByID(l2));
    }

    void itemLists() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"), 0, 0);
        TTabela* b = Tabela(m, QStringLiteral("B"), 400, 0);
        TCampo* id = Campo(a, QStringLiteral("id"), true);
        Campo(a, QStringLiteral("nome"));
        Estrangeira(b, QStringLiteral("fk"), id);
        auto* s = new TCampo(&m);
        s->SetApenasSeparador(true);
        b->AddCampo(s);
        TLigaTabela* lt = Ligue(m, a, b);
        lt->SetNome(QStringLiteral("A_B"));
        auto* e = new TEntidade(&m);
        e->SetNome(QStringLiteral("E"));
        // Makes a text of each entry in the form "name:tag", so that a single comparison covers
        // content, order and kind. With `noCard` on, the labels of the links are left out.
        const auto tags = [&m](bool noCard) {
            TGeralList lista;
            m.GetItens(lista, noCard);
            QStringList itens;
            for (const auto& item : lista.Lista())
                itens.append(QStringLiteral("%1:%2").arg(item->Texto()).arg(item->Tag()));
            return itens;
        };
        // The entries are ordered by text. The tags tell a key (20), a plain field (23) and a
        // foreign key (24) apart, and the separator of B does not appear.
        QCOMPARE(tags(true), (QStringList{"A:21", "A_B:22", "B:21", "E:4", "fk:24", "id:20", "nome:23"}));
        const QStringList comRotulos = tags(false);
        // The seven entries from above plus the two labels of the link, which carry the tag 255.
        QCOMPARE(comRotulos.size(), 9);
        QCOMPARE(comRotulos.filter(QStringLiteral(":255")).size(), 2);
        TGeralList lista;
        m.GetItens(lista, true);
        QCOMPARE(lista.FindByIndex(id->OID())->Referencia(), id);
    }

    void linkedTables() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"), 0, 0);
        TTabela* b = Tabela(m, QStringLiteral("B"), 400, 0);
        TTabela* c = Tabela(m, QStringLiteral("C"), 0, 300);
        // D has no link and must be missing from the result.
        Tabela(m, QStringLiteral("D"), 400, 300);
        Ligue(m, c, a);
        Ligue(m, a, b);
        Ligue(m, b, a);
        TGeralList lista;
        // An old entry shows that the list is emptied before it is filled.
        lista.Add(QStringLiteral("velho"), 0, 0, nullptr);
        m.TabelasLigadas(lista, a);
        QStringList nomes;
        for (const auto& item : lista.Lista()) {
            nomes.append(item->Texto());
            QCOMPARE(item->Index(), static_cast<TBase*>(item->Referencia())->OID());
        }
        // The table asked about is in the list too, and B appears once although two links lead to
        // it. The order is by name, not by the order of the links.
        QCOMPARE(nomes, (QStringList{"A", "B", "C"}));
        // The working list holds just the neighbours B and C, without A itself.
        QCOMPARE(m.ListaDeTrabalho().size(), 2);
        delete c;
        // A deleted table also leaves the working list, so no dead pointer stays behind in it.
        QCOMPARE(m.ListaDeTrabalho(), QList<TBase*>{b});
    }

    void valueLists_data() {
        QTest::addColumn<int>("tp");
        QTest::addColumn<QStringList>("esperado");
        // The entry already in the list stays, and a value is added only once: both tables have an
        // "id". The precision goes between the brackets, so "nome( )" with 30 becomes "nome(30)".
        QTest::newRow("names") << 0 << QStringList{"já", "id", "nome(30)", "a_id"};
        // The foreign key `a_id` shows the type of its origin, "Data", which is already in the
        // list and adds nothing.
        QTest::newRow("types") << 1 << QStringList{"já", "Número(4)", "Varchar(30)", "Data"};
        // An empty complement counts as a value of its own and is listed once.
        QTest::newRow("field complements") << 2 << QStringList{"já", "", "NOT NULL"};
        QTest::newRow("table complements") << 3 << QStringList{"já", "ENGINE", ""};
        QTest::newRow("other kind") << 7 << QStringList{"já"};
    }
    void valueLists() {
        QFETCH(int, tp);
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"));
        TTabela* b = Tabela(m, QStringLiteral("B"));
        a->SetComplemento(QStringLiteral("ENGINE"));
        Campo(a, QStringLiteral("id"), true);
        TCampo* nome = Campo(a, QStringLiteral("nome( )"), false, QStringLiteral("Varchar( )"));
        nome->SetPrecisao(QStringLiteral("30"));
        nome->SetComplemento(QStringLiteral("NOT NULL"));
        TCampo* data = Campo(b, QStringLiteral("id"), true, QStringLiteral("Data"));
        Estrangeira(b, QStringLiteral("a_id"), data)->SetComplemento(QStringLiteral("NOT NULL"));
        auto* s = new TCampo(&m);
        s->SetApenasSeparador(true);
        // The separator gets values found nowhere else, so they would stand out if separators were
        // included. No row expects them.
        s->SetComplemento(QStringLiteral("SEP"));
        s->SetTipo(QStringLiteral("SepTipo"));
        a->AddCampo(s);
        QStringList lista{QStringLiteral("já")};
        m.GeraLista(lista, tp);
        QTEST(lista, "esperado");
    }

    void foreignKeysRepaintAlongTheChain() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"), 0, 0);
        TTabela* b = Tabela(m, QStringLiteral("B"), 250, 0);
        TTabela* c = Tabela(m, QStringLiteral("C"), 500, 0);
        TTabela* d = Tabela(m, QStringLiteral("D"), 0, 300);
        TCampo* aId = Campo(a, QStringLiteral("id"), true);
        TCampo* bId = Estrangeira(b, QStringLiteral("a_id"), aId, true);
        TCampo* cFk = Estrangeira(c, QStringLiteral("b_id"), bId);
        TCampo* dX = Campo(d, QStringLiteral("x"));
        m.ProcesseAvisos();
        // Clears what the setup left to repaint, so that the region read below comes from the
        // changes alone.
        m.LimpeRegiaoInvalida();
        // A run of changes is gathered into one repaint, made with the posted notices.
        aId->SetTipo(QStringLiteral("Data"));
        bId->SetIsKey(false);
        bId->SetIsKey(true);
        aId->SetTipo(QStringLiteral("Texto"));
        m.ProcesseAvisos();
        const QRegion invalida = m.RegiaoInvalida();
        QVERIFY(invalida.contains(bId->BoundsRect()));
        // This field is two steps away from the one that changed, so the repaint has to follow the
        // chain and not stop at the direct reference.
        QVERIFY(invalida.contains(cFk->BoundsRect()));
        // A field with no reference to the chain must not be repainted.
        QVERIFY(!invalida.intersects(dX->BoundsRect()));
    }

    void swapKeyField() {
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("T"));
        TCampo* velho = Campo(t, QStringLiteral("velho"), true);
        TCampo* novo = Campo(t, QStringLiteral("novo"), true);
        TCampo* outro = Campo(t, QStringLiteral("outro"), true);
        TCampo* x = Campo(t, QStringLiteral("x"));
        TCampo* y = Campo(t, QStringLiteral("y"));
        x->Set_CampoKey(velho);
        y->Set_CampoKey(outro);
        // Redirects each reference to the old key to the new one. `y` refers to another key and
        // keeps it.
        m.TroqueCampoChave(velho, novo);
        QCOMPARE(x->Get_CampoKey(), novo);
        QCOMPARE(y->Get_CampoKey(), outro);
        // A null old key must not match the fields that have no key reference, or they would all
        // be given the new key.
        m.TroqueCampoChave(nullptr, novo);
        QCOMPARE(velho->Get_CampoKey(), nullptr);
    }

    void paintingATable() {
        Modelo m;
        TTabela* t = Tabela(m, QStringLiteral("T"), 20, 30);
        TCampo* plano = Campo(t, QStringLiteral("nome"));
        TCampo* chave = Campo(t, QStringLiteral("id"), true);
        TCampo* estrangeira = Campo(t, QStringLiteral("fk"));
        estrangeira->SetIsFKeyDireto(true);
        auto* s = new TCampo(&m);
        s->SetApenasSeparador(true);
        t->AddCampo(s);
        const QImage img = qxtest::Pinte(m);
        const int x = t->Left();
        const int y = t->Top();
        const int w = t->Width();
        const int h = t->Height();
        QCOMPARE(Pixel(img, x + 4, y + 4), Verde);
        QCOMPARE(Pixel(img, x, y + 4), Preto);
        // The frame stops two pixels before the right edge and the shadow takes the last two
        // columns, dark and then light. For a width of 180 these are the columns 177, 178 and 179;
        // the bottom edge is built the same way.
        QCOMPARE(Pixel(img, x + w - 3, y + 4), Preto);
        QCOMPARE(Pixel(img, x + w - 2, y + 4), 0x707070u);
        QCOMPARE(Pixel(img, x + w - 1, y + 4), 0xB3B3B3u);
        QCOMPARE(Pixel(img, x + 10, y + h - 3), Preto);
        QCOMPARE(Pixel(img, x + 10, y + h - 2), 0x707070u);
        QCOMPARE(Pixel(img, x + 10, y + h - 1), 0xB3B3B3u);
        // The last pixel of a line is left out: the fill shows there.
        QCOMPARE(Pixel(img, x, y + h - 1), Verde);
        // A line separates the title from the fields, and another one at FimCampos closes the list
        // below them.
        QCOMPARE(Pixel(img, x + w - 5, y + t->IniCampos()), Preto);
        QCOMPARE(Pixel(img, x + w / 2, y + t->FimCampos()), Preto);
        QCOMPARE(Pixel(img, x + w / 2, y + t->FimCampos() + 2), Verde);

        // A plain field: white inside a black frame, no picture.
        const QRect p = plano->BoundsRect();
        // The sample lies near the right edge, clear of the name and of the place for the picture.
        QCOMPARE(Pixel(img, p.right() - 4, p.center().y()), Branco);
        QCOMPARE(Pixel(img, p.center().x(), p.top()), Preto);
        QCOMPARE(Pixel(img, p.right(), p.center().y()), Preto);
        QCOMPARE(Pixel(img, p.center().x(), p.bottom()), Preto);
        // Collects the colours in the 16 by 16 square that holds the key picture, two pixels from
        // the left and centred in height; a field 21 high starts it 2 pixels down. A set is
        // enough, since only the colours present matter and not the exact drawing.
        const auto figura = [&img](const TCampo* c) {
            const QRect r = c->BoundsRect();
            QSet<QRgb> cores;
            for (int i = 0; i < 16; ++i)
                for (int j = 0; j < 16; ++j)
                    cores.insert(Pixel(img, r.left() + 2 + i, r.top() + (r.height() - 16) / 2 + j));
            return cores;
        };
        QCOMPARE(figura(plano), QSet<QRgb>{Branco});
        const QSet<QRgb> figuraChave = figura(chave);
        const QSet<QRgb> figuraEstrangeira = figura(estrangeira);
        QVERIFY(figuraChave.contains(Ouro));
        QVERIFY(!figuraChave.contains(Azul));
        QVERIFY(figuraEstrangeira.contains(Azul));
        QVERIFY(!figuraEstrangeira.contains(Ouro));
        // A separator: two lines over the table's colour.
        const QRect r = s->BoundsRect();
        QCOMPARE(Pixel(img, r.left() + 3, r.top() + 1), Preto);
        QCOMPARE(Pixel(img, r.left() + 3, r.bottom() - 1), Preto);
        QCOMPARE(Pixel(img, r.left() + 3, r.top() + 3), Verde);

        // A selected field shows four green squares and no handles.
        m.SetSelecionado(plano);
        // The model is painted again because the first image dates from before the selection.
        const QImage sel = qxtest::Pinte(m);
        for (const QPoint& q : {QPoint(p.left() + 3, p.top() + 3), QPoint(p.right() - 3, p.top() + 3),
                                QPoint(p.left() + 3, p.bottom() - 3), QPoint(p.right() - 3, p.bottom() - 3)})
            QCOMPARE(Pixel(sel, q.x(), q.y()), 0x008000u);
        QVERIFY(!plano->Ponto(1)->Visible());
    }

    void paintingATableLink() {
        Modelo m;
        TTabela* a = Tabela(m, QStringLiteral("A"), 0, 0);
        TTabela* b = Tabela(m, QStringLiteral("B"), 400, 0);
        auto* lt = new TLigaTabela(&m);
        // The node lies to the right of A and to the left of B, so its two lines leave on opposite
        // sides.
        lt->SetBounds(280, 100, 15, 15);
        QVERIFY(lt->Relacione(a));
        QVERIFY(lt->Relacione(b));
        m.ProcesseAvisos();
        QCOMPARE(lt->Pt1(), 1);
        QCOMPARE(lt->Pt2(), 3);
        const int x = lt->Left();
        const int y = lt->Top();
        QImage img = qxtest::Pinte(m);
        // At rest the node is just a stroke across its middle row, 7 of 15. The white pixel above
        // it shows that no circle is drawn.
        QCOMPARE(Pixel(img, x + 3, y + 7), Preto);
        QCOMPARE(Pixel(img, x + 12, y + 7), Preto);
        QCOMPARE(Pixel(img, x + 7, y + 3), Branco);

        // Over one of its lines: the circle.
        TLinha* linha = lt->Ligacoes().first()->LinhaA();
        linha->MouseEnter();
        QVERIFY(lt->Visivel());
        img = qxtest::Pinte(m);
        // The circle replaces the stroke: the same pixel on the middle row is now white, and black
        // shows at the top of the circle.
        QCOMPARE(Pixel(img, x + 3, y + 7), Branco);
        QCOMPARE(Pixel(img, x + 7, y), Preto);
        QCOMPARE(Pixel(img, x + 14, y + 7), 0xB3B3B3u);
        linha->MouseLeave();
        QVERIFY(!lt->Visivel());

        // Selected: the circle, and the labels colour the lines blue.
        m.SetSelecionado(lt);
        img = qxtest::Pinte(m);
        QCOMPARE(Pixel(img, x + 7, y), Preto);
        for (TLigacao* l : lt->Ligacoes())
            QCOMPARE(l->LinhaA()->Color(), QColor(0, 0, 255));
        m.SetSelecionado(nullptr);
        // Without the selection the lines are black again, and the labels have their own selection
        // colour back.
        for (TLigacao* l : lt->Ligacoes()) {
            QCOMPARE(l->LinhaA()->Color(), QColor(Qt::black));
            QCOMPARE(l->Card()->CorSel(), QColor(0, 128, 0));
        }
        // The mouse over the node itself.
        lt->MouseEnter();
        QVERIFY(lt->Visivel());
        lt->MouseLeave();
        QVERIFY(!lt->Visivel());
    }

    void aTableLinkKeepsItsSize() {
        Modelo m;
        auto* lt = new TLigaTabela(&m);
        lt->SetBounds(100, 100, 15, 15);
        m.SetSelecionado(lt);
        // Handle 3 is the one at the bottom right corner and measures 6 by 6, so on a node ending
        // at 115 it starts at 109.
        TPonto* p3 = lt->Ponto(3);
        // No inset: the handles lie on the node's corners.
        QCOMPARE(p3->BoundsRect().topLeft(), QPoint(100 + 15 - 6, 100 + 15 - 6));
        // The node stays on top of its handles; a handle moved anyway only goes back.
        QCOMPARE(m.ControleEm(p3->BoundsRect().center()), lt);
        p3->SetBounds(150, 150, 6, 6);
        // The node does not take its size from the moved handle; the handle is put back to the
        // corner at 109.
        lt->AjusteAosPontos();
        QCOMPARE(lt->BoundsRect(), QRect(100, 100, 15, 15));
        QCOMPARE(p3->BoundsRect().topLeft(), QPoint(109, 109));
    }
};

// The include below brings in the meta-object code for the test class. It is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
QX_TEST_MAIN(TestLogico)
#include "test_logico.moc"
