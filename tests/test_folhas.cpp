// The property sheets as rows, without widgets: the shape of every class's sheet and of the model's, the
// rows that follow other properties, the lists, and applying a value through the property registry.

#include "conversion/uTemplate.h"
#include "diagram/atributo.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "shell/uFolhas.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

namespace {

// Every object sheet in these tests is filled with this context. Its three types are the whole
// type list, which is why "TipoDoValor" is expected to have three items. One type carries "( )"
// and two do not, so both states of the size row can be reached.
const TContextoDaFolha Contexto{
    {QStringLiteral("INTEGER"), QStringLiteral("VARCHAR( )"), QStringLiteral("DATE")}};

// Gives each row kind a short tag, so a sheet can be compared as plain strings and a failure reads
// as text. The read-only kinds have tags of their own ("RO", "menuRO"), so a row that only lost
// its editing still fails the comparison.
QString Tipo(TKind k) {
    switch (k) {
    case TKind::tpNulo:
        return QStringLiteral("nulo");
    case TKind::tpTitulo:
        return QStringLiteral("titulo");
    case TKind::tpTexto:
        return QStringLiteral("texto");
    case TKind::tpNumero:
        return QStringLiteral("numero");
    case TKind::tpCor:
        return QStringLiteral("cor");
    case TKind::tpMenu:
        return QStringLiteral("menu");
    case TKind::tpMenuReadOnly:
        return QStringLiteral("menuRO");
    case TKind::tpReadOnly:
        return QStringLiteral("RO");
    case TKind::tpEditor:
        return QStringLiteral("editor");
    case TKind::tpEdtLstDrop:
        return QStringLiteral("lista");
    }
    // A kind missing from the switch ends here. Its row then reads "Caption|" with nothing after
    // the bar and matches no expected row.
    return QString();
}

// Each row as "caption|kind".
QStringList Forma(const TFolha& folha) {
    QStringList linhas;
    for (const TLinhaDaFolha& l : folha.Linhas)
        linhas << l.Caption + QLatin1Char('|') + Tipo(l.Tipo);
    return linhas;
}

// Finds the first row whose key equals chave exactly; unlike qx::AtribuaValor, the case counts
// here. The pointer goes into folha.Linhas, so it holds only until that sheet is refilled or
// destroyed. The result is null when no row has the key, which logicalValues uses to prove that a
// row is absent.
const TLinhaDaFolha* Linha(const TFolha& folha, const QString& chave) {
    for (const TLinhaDaFolha& l : folha.Linhas) {
        if (l.Proprit == chave) return &l;
    }
    return nullptr;
}

// The eight rows that open the sheets of diagram objects, apart from fields. Callers rely on the
// positions: index 1 is the name row, which nome replaces for labels and text notes, and indexes 6
// and 7 are width and height.
QStringList Comuns(const QString& classe, const QString& nome = QStringLiteral("Nome|texto")) {
    return {QStringLiteral("Edição: ") + classe + QStringLiteral("|titulo"),
            nome,
            QStringLiteral("Observação|editor"),
            QStringLiteral("Posição e Tamanho|titulo"),
            QStringLiteral("Esquerda (Left)|numero"),
            QStringLiteral("Acima (Top)|numero"),
            QStringLiteral("Largura (Width)|numero"),
            QStringLiteral("Altura (Height)|numero")};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending.
class TestFolhas : public QObject {
    Q_OBJECT

private slots:
    // The first column is a key that sheetShapes turns into an object, the second the complete
    // list of rows. The lists are compared whole, so a row that is added, dropped or moved fails
    // as surely as a changed kind.
    void sheetShapes_data() {
        QTest::addColumn<QString>("objeto");
        QTest::addColumn<QStringList>("forma");
        const QStringList direcao{QStringLiteral("Direção|menu")};
        const QStringList atributo{
            "Tamanho aut.|menu",   "Lado|menu",           "Esquema|titulo",       "Identificador|menu",
            "Opcional|menu",       "Composto|menuRO",     "Multivalorado|menu",   "Qtde. Campos|RO",
            "Card. Mínima|menuRO", "Card. Máxima|menuRO", "Tipo (opcional)|menu", "Tamanho|texto"};
        QStringList deRelacao = atributo;
        // Index 1 places "Desvio" between "Tamanho aut." and "Lado". With it the list has 13 rows,
        // and the 8 common ones bring the sheet to the 21 named in the test row below.
        deRelacao.insert(1, QStringLiteral("Desvio|numero"));
        QTest::newRow("entity") << "entidade"
                                << Comuns("Entidade") + QStringList{"Esquema|titulo",
                                                                    "Auto relacionado|menuRO",
                                                                    "Especializada|menuRO"};
        // The rows captioned with "+" come under the "Relacionamento" title, after the entity's
        // own rows. The "+" keeps captions such as "+Nome" apart from the "Nome" of the entity
        // itself.
        QTest::newRow("associative entity")
            << "assoss"
            << Comuns("Entidade associativa") +
                   QStringList{"Esquema|titulo", "Auto relacionado|menuRO", "Relacionamento|titulo",
                               "+Nome|texto",    "+Dicionário|texto",       "+Observação|texto",
                               "+Direção|menu"};
        QTest::newRow("relationship") << "relacao" << Comuns("Relação") + direcao;
        // A self-relationship has the common rows alone, without the "Direção" row that an
        // ordinary relationship adds.
        QTest::newRow("self-relationship") << "auto" << Comuns("Auto relacionamento");
        QTest::newRow("label, conceptual")
            << "rotulo"
            << Comuns("Cardinalidade", "Papel|texto") +
                   QStringList{"Fixar posição|menu", "Posição da Linha|menu", "Tamanho aut.|menu",
                               "Esquema|titulo",     "Entidade fraca|menu",   "Cardinalidade|menu"};
        // The same class as the conceptual label, but in a logical model: "Entidade fraca" is gone
        // and the other rows keep their order.
        QTest::newRow("label, logical")
            << "rotuloLogico"
            << Comuns("Cardinalidade", "Papel|texto") +
                   QStringList{"Fixar posição|menu", "Posição da Linha|menu", "Tamanho aut.|menu",
                               "Esquema|titulo", "Cardinalidade|menu"};
        QTest::newRow("attribute of an entity") << "atributo" << Comuns("Atributo") + atributo;
        QTest::newRow("attribute of a relationship (21 rows)")
            << "atributoDeRelacao" << Comuns("Atributo") + deRelacao;
        QTest::newRow("specialization")
            << "especializacao"
            << Comuns("Especialização") +
                   QStringList{"Esquema|titulo", "Exclusiva|menuRO", "Esp. Parcial|menu"};
        QTest::newRow("text note") << "texto"
                                   << Comuns("Observação", "Texto|editor") +
                                          QStringList{"Tamanho aut.|menu", "Estilo|titulo", "Cor|cor",
                                                      "Moldura|menu", "Alin. Texto|menu"};
        QStringList tabela = Comuns("Tabela");
        tabela << "Esquema|titulo"
               << "Cor|cor"
               << "Qtd. Campos|RO"
               << "Integridade|titulo"
               << "Chaves|RO"
               << "DDL|titulo"
               << "Ordem Conversão|menu"
               << "Complemento|lista";
        QTest::newRow("table") << "tabela" << tabela;
        QStringList liga = Comuns("Relacionamento") + direcao;
        // Overwrites the width and height rows that Comuns made editable: a table link shows its
        // size without letting it be typed. The "Direção" row sits after them, at index 8, and is
        // not touched.
        liga[6] = QStringLiteral("Largura (Width)|RO");
        liga[7] = QStringLiteral("Altura (Height)|RO");
        QTest::newRow("table link") << "ligaTabela" << liga;
        // The four rows shared by plain fields, foreign keys and separators. They replace Comuns
        // here, since a field's sheet has no position and size block.
        const QStringList campo{"Edição: Campo|titulo", "Nome|lista", "Posição (Índice)|menu",
                                "Esquema|titulo"};
        // For a field that is no foreign key, the origin and the "On Update" and "On Delete" rows
        // are present but read-only. "Tamanho" is editable because the field that sheetShapes
        // builds has the type "VARCHAR( )".
        QTest::newRow("field") << "campo"
                               << campo + QStringList{"Chave Primária|menu",
                                                      "Chave Estrangeira|menu",
                                                      "Único|menu",
                                                      "Obrigatório|menu",
                                                      "Tipo (Obrigatório)|lista",
                                                      "Tamanho|texto",
                                                      "IR|titulo",
                                                      "Tab. Origem|RO",
                                                      "Campo Origem|RO",
                                                      "DDL|titulo",
                                                      "On Update|RO",
                                                      "On Delete|RO",
                                                      "Complemento|lista"};
        // Here the editing is the other way round: origin, "On Update" and "On Delete" are menus,
        // while the type is read-only and the "Tamanho" row is left out altogether.
        QTest::newRow("foreign key")
            << "chaveEstrangeira"
            << campo + QStringList{"Chave Primária|menu", "Chave Estrangeira|menu", "Único|menu",
                                   "Obrigatório|menu",    "Tipo (Obrigatório)|RO",  "IR|titulo",
                                   "Tab. Origem|menu",    "Campo Origem|menu",      "DDL|titulo",
                                   "On Update|menu",      "On Delete|menu",         "Complemento|lista"};
        // A separator stops after the "Esquema" title, with no rows under it.
        QTest::newRow("separator") << "separador" << campo;
        QTest::newRow("conceptual model")
            << "modelo"
            << QStringList{"Informações: Modelo Conceitual|titulo", "Nome|RO", "Versão|RO",
                           "Autor(es)|editor", "Observações|editor"};
        QTest::newRow("logical model") << "modeloLogico"
                                       << QStringList{"Informações: Modelo Lógico|titulo", "Nome|RO",
                                                      "Versão|RO", "Autor(es)|editor", "Observações|editor"};
    }
    // Builds a small model of the right kind, picks the object named by the data row, fills its
    // sheet and compares the shape.
    void sheetShapes() {
        QFETCH(QString, objeto);
        QFETCH(QStringList, forma);
        TModelo m;
        // A logical object must be listed here. Otherwise the conceptual branch runs, finds no
        // match for the key and leaves b null, and the check before the sheet is filled fails.
        const bool logico = objeto == QLatin1String("rotuloLogico") || objeto == QLatin1String("tabela") ||
                            objeto == QLatin1String("ligaTabela") || objeto == QLatin1String("campo") ||
                            objeto == QLatin1String("chaveEstrangeira") ||
                            objeto == QLatin1String("separador") || objeto == QLatin1String("modeloLogico");
        // The kind of model is part of what is tested: it decides the title of the model's sheet
        // and whether a label has the "Entidade fraca" row.
        m.SetTipoDeModeloDireto(logico ? TTipoDeModelo::Logico : TTipoDeModelo::Conceitual);
        TBase* b = nullptr;
        if (logico) {
            auto* a = qxtest::NovoObjeto<TTabela>(m, QStringLiteral("A"), 10, 10);
            auto* t = qxtest::NovoObjeto<TTabela>(m, QStringLiteral("B"), 400, 10);
            TCampo* id = qxtest::NovoCampo(m, a, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
            TCampo* nome = qxtest::NovoCampo(m, t, QStringLiteral("nome"), QStringLiteral("VARCHAR( )"));
            TCampo* fk = qxtest::NovoCampo(m, t, QStringLiteral("a_id"), QStringLiteral("INTEGER"));
            fk->SetIsFKey(true);
            // With an origin table set, "Campo Origem" is expected as a menu even though no origin
            // field was chosen. Without a table that row is read-only, as logicalValues checks.
            fk->SetTabOrigem(a->OID());
            auto* separador = new TCampo(&m);
            separador->SetApenasSeparador(true);
            t->AddCampo(separador);
            auto* liga = new TLigaTabela(&m);
            // Both ends have to be related before the label is asked for, since it is read from
            // the first of the link's own connections.
            liga->Relacione(a);
            liga->Relacione(t);
            // At most one of these tests matches. "modeloLogico" matches none of them and leaves b
            // null, which is right because the model's sheet needs no object.
            if (objeto == QLatin1String("rotuloLogico")) b = liga->Ligacoes().first()->Card();
            if (objeto == QLatin1String("tabela")) b = t;
            if (objeto == QLatin1String("ligaTabela")) b = liga;
            if (objeto == QLatin1String("campo")) b = nome;
            if (objeto == QLatin1String("chaveEstrangeira")) b = fk;
            if (objeto == QLatin1String("separador")) b = separador;
            // The pointer is not needed; the call above matters for giving table A its key field.
            Q_UNUSED(id);
        } else {
            auto* e = qxtest::NovoObjeto<TEntidade>(m, QStringLiteral("E"), 10, 10);
            auto* f = qxtest::NovoObjeto<TEntidade>(m, QStringLiteral("F"), 400, 10);
            auto* r = qxtest::NovoObjeto<TRelacao>(m, QStringLiteral("R"), 200, 10);
            r->Relacione(e);
            r->Relacione(f);
            if (objeto == QLatin1String("entidade")) b = e;
            if (objeto == QLatin1String("assoss"))
                b = qxtest::NovoObjeto<TEntidadeAssoss>(m, QStringLiteral("A"), 10, 300);
            if (objeto == QLatin1String("relacao")) b = r;
            // The self-relationship is not built directly: the entity creates it and then hands it
            // out.
            if (objeto == QLatin1String("auto")) {
                e->AutoRelacionar(QStringLiteral("auto"));
                b = e->AutoRelacao();
            }
            if (objeto == QLatin1String("rotulo")) b = r->Ligacoes().first()->Card();
            if (objeto == QLatin1String("atributo")) b = e->NovoAtributo(QStringLiteral("a"));
            if (objeto == QLatin1String("atributoDeRelacao")) b = r->NovoAtributo(QStringLiteral("a"));
            if (objeto == QLatin1String("especializacao")) b = e->CriarEsp();
            if (objeto == QLatin1String("texto")) {
                auto* t = qxtest::NovoObjeto<TTexto>(m, QStringLiteral("nota"), 10, 500);
                t->SetTipo(1);
                b = t;
            }
        }
        // The prefix covers both "modelo" and "modeloLogico". No object's key may start with
        // "modelo", or the sheet of the model would be filled instead of its own.
        const bool doModelo = objeto.startsWith(QLatin1String("modelo"));
        // Stops on a key that neither branch handled, before the next line dereferences b.
        QVERIFY(doModelo || b);
        const TFolha folha = doModelo ? qx::FolhaDoModelo(m) : qx::FolhaDoObjeto(*b, Contexto);
        QCOMPARE(Forma(folha), forma);
        // Typed keys go to the name row, except for text notes and where no sheet row takes them.
        const int teclas = doModelo || objeto == QLatin1String("texto") ? -1 : 1;
        // Index 1 is the name row both in Comuns and in the field rows, and for a label it is
        // "Papel". The value -1 means that no row takes the keys.
        QCOMPARE(folha.LinhaDasTeclas, teclas);
    }

    // Walks one attribute through a chain of changes and refills the sheet after them to see which
    // rows follow. The order matters, since each step starts from the values the previous one
    // left.
    void valuesHelpCodesAndLists() {
        TModelo m;
        auto* e = qxtest::NovoObjeto<TEntidade>(m, QStringLiteral("Cliente"), 10, 20);
        TAtributo* a = e->NovoAtributo(QStringLiteral("fone"));
        // Being multivalued is what makes the three cardinality rows editable. In sheetShapes the
        // same rows of a fresh attribute are read-only.
        a->SetMultivalorado(true);
        a->SetMinCard(0);
        TFolha folha = qx::FolhaDoObjeto(*a, Contexto);
        QCOMPARE(Linha(folha, "Nome")->Valor, QStringLiteral("fone"));
        QCOMPARE(Linha(folha, "Nome")->CodAjuda, QStringLiteral("NOME"));
        QCOMPARE(Linha(folha, "Left")->Valor, QString::number(a->Left()));
        QCOMPARE(Linha(folha, "Multivalorado")->Valor, QStringLiteral("Sim"));
        QCOMPARE(Linha(folha, "QtdeMultivalorado")->Tipo, TKind::tpNumero);
        QCOMPARE(Linha(folha, "MinCard")->Tipo, TKind::tpMenu);
        QCOMPARE(Linha(folha, "MinCard")->Valor, QStringLiteral("0"));
        // The maximum n shows "n", and its item stores 21.
        const TLinhaDaFolha* maximo = Linha(folha, "MaxCard");
        QCOMPARE(maximo->Tipo, TKind::tpMenu);
        QCOMPARE(maximo->Valor, QStringLiteral("n"));
        QCOMPARE(maximo->Itens.size(), 21);
        QCOMPARE(maximo->Itens.first(), (TComboItem{QStringLiteral("n"), 21}));
        QVERIFY(maximo->ItensSoQuandoMudou);
        QVERIFY(qx::AtribuaValor(m, a, QStringLiteral("MaxCard"), QStringLiteral("3")));
        // Row 17 is "Card. Máxima": 8 common rows, then the tenth of the attribute's own, at index
        // 9.
        QCOMPARE(qx::FolhaDoObjeto(*a, Contexto).Linhas.at(17).Valor, QStringLiteral("3"));
        // Assigns what the item stores, not what it shows: the value becomes the text "21", never
        // "n". maximo is still valid because folha has not been refilled since it was looked up.
        QVERIFY(qx::AtribuaValor(m, a, QStringLiteral("MaxCard"), maximo->Itens.first().Valor.toString()));
        QCOMPARE(a->MaxCard(), 21);
        // The type list comes from the configuration at every fill; "( )" makes "Tamanho" editable.
        const TLinhaDaFolha* tipo = Linha(folha, "TipoDoValor");
        QCOMPARE(tipo->Valor, QStringLiteral("VARCHAR( )"));
        QCOMPARE(tipo->Itens.size(), 3);
        QVERIFY(!tipo->ItensSoQuandoMudou);
        // In an attribute's sheet the key "Complemento" belongs to the row captioned "Tamanho". A
        // field's size row has the key "Precisao" instead.
        QCOMPARE(Linha(folha, "Complemento")->Tipo, TKind::tpTexto);
        QVERIFY(qx::AtribuaValor(m, a, QStringLiteral("TipoDoValor"), QStringLiteral("DATE")));
        folha = qx::FolhaDoObjeto(*a, Contexto);
        // "DATE" has no "( )", so there is no size to type and the row closes.
        QCOMPARE(Linha(folha, "Complemento")->Tipo, TKind::tpReadOnly);
        QCOMPARE(Linha(folha, "TipoDoValor")->Valor, QStringLiteral("DATE"));
        // "Multivalorado" set to "Não" through its item: the three rows turn read-only.
        QVERIFY(qx::AtribuaValor(m, a, QStringLiteral("Multivalorado"),
                                 qx::ItensSimNao().at(1).Valor.toString()));
        folha = qx::FolhaDoObjeto(*a, Contexto);
        QCOMPARE(Linha(folha, "QtdeMultivalorado")->Tipo, TKind::tpReadOnly);
        QCOMPARE(Linha(folha, "MinCard")->Tipo, TKind::tpMenuReadOnly);
        QCOMPARE(Linha(folha, "MaxCard")->Tipo, TKind::tpMenuReadOnly);
        // A value matching no item shows an empty text.
        QVERIFY(qx::AtribuaValor(m, a, QStringLiteral("TipoDoValor"), QStringLiteral("BLOB")));
        // "BLOB" is not among the three types of the context, yet the assignment is accepted: the
        // list limits what the sheet can show, not what the property can hold.
        QCOMPARE(Linha(qx::FolhaDoObjeto(*a, Contexto), "TipoDoValor")->Valor, QString());

        // Keys match without regard to case; refused values change nothing.
        QVERIFY(qx::AtribuaValor(m, e, QStringLiteral("nome"), QStringLiteral("Pessoa")));
        QCOMPARE(e->Nome(), QStringLiteral("Pessoa"));
        // Four different refusals follow: an empty text for a number, a number out of range, a
        // property whose row is read-only, and a key that does not exist. The top of 20 given at
        // creation must survive them.
        QVERIFY(!qx::AtribuaValor(m, e, QStringLiteral("Top"), QString()));
        QVERIFY(!qx::AtribuaValor(m, e, QStringLiteral("Top"), QStringLiteral("2000000")));
        QVERIFY(!qx::AtribuaValor(m, e, QStringLiteral("AutoRelacionado"), QStringLiteral("True")));
        QVERIFY(!qx::AtribuaValor(m, e, QStringLiteral("naoExiste"), QStringLiteral("1")));
        QCOMPARE(e->Top(), 20);
        // The model's sheet reads and sets the model.
        QVERIFY(qx::AtribuaValor(m, nullptr, QStringLiteral("Autor"), QStringLiteral("Ana\rBia")));
        QCOMPARE(m.Autor(), QStringLiteral("Ana\rBia"));
        QCOMPARE(qx::FolhaDoModelo(m).Linhas.at(3).Valor, QStringLiteral("Ana\rBia"));
        // "Nome" is read-only in the model's sheet, and the registry refuses it as well.
        QVERIFY(!qx::AtribuaValor(m, nullptr, QStringLiteral("Nome"), QStringLiteral("outro")));
    }

    void logicalValues() {
        TModelo m;
        qxtest::MonteLogico(m);
        // The entry must be in the template before the sheet is filled, because the name row of a
        // field is expected to offer it in its list.
        m.Template()->Add(QStringLiteral("codigo"), QStringLiteral("COD"), QStringLiteral("CAMPOS"));
        TCampo* fk = nullptr;
        TCampo* chave = nullptr;
        for (TTabela* t : m.Tabelas()) {
            for (TCampo* c : t->Campos()) {
                // There is no break, so the last match wins. A foreign key counts only with an
                // origin table, because the test compares that table's name and then removes it.
                if (c->IsFKey() && c->TabOrigem() != 0) fk = c;
                if (c->IsKey() && !c->IsFKey()) chave = c;
            }
        }
        QVERIFY(fk && chave);
        // Only the delete rule is set: 4 must show as "CASCADE", while the untouched update rule
        // must show "NO ACTION".
        fk->SetddlOnDelete(4);
        TFolha folha = qx::FolhaDoObjeto(*fk, Contexto);
        QCOMPARE(Linha(folha, "TabOrigem")->Valor, fk->TabelaDeOrigem()->Nome());
        QCOMPARE(Linha(folha, "TabOrigem")->Itens.first(), (TComboItem{QStringLiteral("<nenhum>"), 0}));
        QVERIFY(Linha(folha, "CampoOrigem")->Itens.size() >= 2);
        QCOMPARE(Linha(folha, "ddlOnDelete")->Valor, QStringLiteral("CASCADE"));
        QCOMPARE(Linha(folha, "ddlOnUpdate")->Valor, QStringLiteral("NO ACTION"));
        QCOMPARE(Linha(folha, "Tipo")->Valor, fk->Tipo());
        // A foreign key has no size row at all, so the lookup returns null. For a plain field the
        // row exists and only changes its kind.
        QVERIFY(!Linha(folha, "Precisao"));
        QVERIFY(folha.Linhas.at(1).Itens.contains(
            TComboItem{QStringLiteral("codigo"), QStringLiteral("codigo")}));
        // A foreign key without an origin table: the origin field is read-only, "<nenhum>".
        QVERIFY(qx::AtribuaValor(m, fk, QStringLiteral("TabOrigem"), QStringLiteral("0")));
        folha = qx::FolhaDoObjeto(*fk, Contexto);
        QCOMPARE(Linha(folha, "TabOrigem")->Valor, QStringLiteral("<nenhum>"));
        QCOMPARE(Linha(folha, "CampoOrigem")->Tipo, TKind::tpReadOnly);
        QCOMPARE(Linha(folha, "CampoOrigem")->Valor, QStringLiteral("<nenhum>"));
        // A table: its colour in the colour notation, its keys in brackets, the conversion orders.
        TTabela* t = chave->Dono();
        t->SetColor(QColor(255, 255, 255));
        folha = qx::FolhaDoObjeto(*t, Contexto);
        QCOMPARE(Linha(folha, "Color")->Valor, QStringLiteral("clWhite"));
        QCOMPARE(Linha(folha, "Chaves")->Valor, QLatin1Char('[') + t->Chaves() + QLatin1Char(']'));
        // One item more than the model has tables: with 3 tables the list has 4 items.
        QCOMPARE(Linha(folha, "cOrdem")->Itens.size(), m.QtdTabela() + 1);
        QVERIFY(qx::AtribuaValor(m, t, QStringLiteral("Color"), QStringLiteral("$00123456")));
        // The notation holds blue, green and red from left to right, so $00123456 is red 0x56,
        // green 0x34 and blue 0x12. It must read back as the same text, while white is shown by
        // its name.
        QCOMPARE(t->Color(), QColor(0x56, 0x34, 0x12));
        QCOMPARE(Linha(qx::FolhaDoObjeto(*t, Contexto), "Color")->Valor, QStringLiteral("$00123456"));
        QVERIFY(!qx::AtribuaValor(m, t, QStringLiteral("Color"), QStringLiteral("azul")));
        // A type with "( )" takes a size.
        chave->SetTipo(QStringLiteral("INTEGER"));
        // The sheet is refilled after each change of type, since the kind of the size row is
        // decided when the sheet is filled.
        QCOMPARE(Linha(qx::FolhaDoObjeto(*chave, Contexto), "Precisao")->Tipo, TKind::tpReadOnly);
        chave->SetTipo(QStringLiteral("VARCHAR( )"));
        QCOMPARE(Linha(qx::FolhaDoObjeto(*chave, Contexto), "Precisao")->Tipo, TKind::tpTexto);
        // A field's position list counts the fields of its table.
        folha = qx::FolhaDoObjeto(*chave, Contexto);
        const TLinhaDaFolha* posicao = Linha(folha, "oIndex");
        QCOMPARE(posicao->Itens.size(), t->Campos().size());
        QCOMPARE(posicao->Itens.first().Texto, QStringLiteral("01"));
        // Positions are shown with at least two digits and a leading zero: an oIndex of 3 gives
        // "03".
        QCOMPARE(posicao->Valor, QStringLiteral("%1").arg(chave->oIndex(), 2, 10, QLatin1Char('0')));
    }
};

QX_TEST_MAIN(TestFolhas)
#include "test_folhas.moc"
