#pragma once

// Hand-built logical models for the tests of the physical generator, shared by the golden tests and the
// tests that run the scripts on real engines.

#include "model/mer.h"
#include "model/tabela.h"

#include <QString>
#include <QStringList>

namespace qxtest {

// A template shipped with the program (resources/templates).
inline QString TemplateDistribuido(const QString& arquivo) {
    return QStringLiteral(QX_TEST_DATA "/../../resources/templates/") + arquivo;
}

inline TTabela* Tabela(TModelo& m, const QString& nome, int ordem, const QString& complemento = QString()) {
    auto* t = new TTabela(&m);
    t->SetNome(nome);
    t->SetBounds(100, 100, 180, 66);
    t->SetcOrdemDireto(ordem);
    t->SetComplemento(complemento);
    return t;
}

inline TCampo* Campo(TTabela* t, const QString& nome, const QString& tipo, bool chave = false,
                     const QString& precisao = QString(), const QString& complemento = QString()) {
    auto* c = new TCampo(t->Modelo());
    c->SetNome(nome);
    c->SetIsKeyDireto(chave);
    c->SetTipo(tipo);
    c->SetPrecisao(precisao);
    c->SetComplemento(complemento);
    t->AddCampo(c);
    return c;
}

// A foreign key pointing at `origem` (a key field of another table, or of the same one); null `origem`
// makes a foreign key without origin table.
inline TCampo* Estrangeira(TTabela* t, const QString& nome, TCampo* origem, int onUpdate = 0,
                           int onDelete = 0, bool chave = false) {
    TCampo* c = Campo(t, nome, QStringLiteral("INTEGER"), chave);
    c->SetIsFKey(true);
    if (origem) {
        c->SetTabOrigem(origem->Dono()->OID());
        c->SetCampoOrigem(origem->OID());
    }
    c->SetddlOnUpdate(onUpdate);
    c->SetddlOnDelete(onDelete);
    return c;
}

// The model of the option matrix: every reference points at a table earlier in the order, so the inline
// forms need no ALTER TABLE. Composite primary and foreign keys (the foreign key's fields in the reverse
// order of the referenced keys), two foreign keys in one table, every referential action, a table
// complement, field complements, a separator, and names that must be quoted: a merged name, a reserved
// word, a name holding a double quote and a name written to break out of its statement.
inline void MonteMatriz(TModelo& m) {
    m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
    m.SetAutor(QStringLiteral("Equipe */ DROP TABLE x; /*"));
    TTabela* cliente = Tabela(m, QStringLiteral("Cliente"), 1);
    TCampo* clienteId = Campo(cliente, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
    Campo(cliente, QStringLiteral("nome"), QStringLiteral("VARCHAR( )"), false, QStringLiteral("60"),
          QStringLiteral("NOT NULL"));
    auto* separador = new TCampo(&m);
    separador->SetApenasSeparador(true);
    cliente->AddCampo(separador);
    Campo(cliente, QStringLiteral("email"), QStringLiteral("VARCHAR( )"), false, QStringLiteral("80"));

    TTabela* produto = Tabela(m, QStringLiteral("Produto"), 2, QStringLiteral("CHECK (preco >= 0)"));
    TCampo* codigo = Campo(produto, QStringLiteral("codigo"), QStringLiteral("INTEGER"), true);
    TCampo* versao = Campo(produto, QStringLiteral("versao"), QStringLiteral("INTEGER"), true);
    Campo(produto, QStringLiteral("preco"), QStringLiteral("NUMERIC(10,2)"));

    TTabela* pessoa = Tabela(m, QStringLiteral("Pessoa+Endereco"), 3);
    TCampo* pessoaId = Campo(pessoa, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
    Campo(pessoa, QStringLiteral("x (a int); DROP TABLE y; --"), QStringLiteral("VARCHAR( )"), false,
          QStringLiteral("20"));
    Campo(pessoa, QStringLiteral("order"), QStringLiteral("INTEGER"));
    Campo(pessoa, QStringLiteral("diz \"oi\""), QStringLiteral("INTEGER"));

    TTabela* pedido = Tabela(m, QStringLiteral("Pedido"), 4);
    TCampo* numero = Campo(pedido, QStringLiteral("numero"), QStringLiteral("INTEGER"), true);
    Estrangeira(pedido, QStringLiteral("cliente_id"), clienteId, 1, 4);
    Estrangeira(pedido, QStringLiteral("pessoa"), pessoaId, 0, 2);

    TTabela* item = Tabela(m, QStringLiteral("Item"), 5);
    Estrangeira(item, QStringLiteral("pedido"), numero, 4, 4, true);
    Campo(item, QStringLiteral("linha"), QStringLiteral("INTEGER"), true);
    Estrangeira(item, QStringLiteral("prod_versao"), versao, 0, 3);
    Estrangeira(item, QStringLiteral("prod_codigo"), codigo);
    m.AtualizaQtdItens();
}

// What the catalog must show for the matrix model, in model names: "table|PK|columns" and
// "table|FK|columns|referenced table|referenced columns|on update|on delete".
inline QStringList RestricoesDaMatriz() {
    return {
        QStringLiteral("Cliente|PK|id"),
        QStringLiteral("Produto|PK|codigo,versao"),
        QStringLiteral("Pessoa+Endereco|PK|id"),
        QStringLiteral("Pedido|PK|numero"),
        QStringLiteral("Pedido|FK|cliente_id|Cliente|id|RESTRICT|CASCADE"),
        QStringLiteral("Pedido|FK|pessoa|Pessoa+Endereco|id|NO ACTION|SET NULL"),
        QStringLiteral("Item|PK|pedido,linha"),
        QStringLiteral("Item|FK|pedido|Pedido|numero|CASCADE|CASCADE"),
        QStringLiteral("Item|FK|prod_codigo,prod_versao|Produto|codigo,versao|NO ACTION|SET DEFAULT"),
    };
}

// References the inline forms cannot hold: A points forward at B, B at itself.
inline void MonteReferencias(TModelo& m) {
    m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
    TTabela* a = Tabela(m, QStringLiteral("A"), 1);
    Campo(a, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
    TTabela* b = Tabela(m, QStringLiteral("B"), 2);
    TCampo* bId = Campo(b, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
    Estrangeira(a, QStringLiteral("b_id"), bId, 0, 4);
    Estrangeira(b, QStringLiteral("pai"), bId);
    m.AtualizaQtdItens();
}

inline QStringList RestricoesDeReferencias() {
    return {QStringLiteral("A|PK|id"), QStringLiteral("B|PK|id"),
            QStringLiteral("A|FK|b_id|B|id|NO ACTION|CASCADE"),
            QStringLiteral("B|FK|pai|B|id|NO ACTION|NO ACTION")};
}

} // namespace qxtest
