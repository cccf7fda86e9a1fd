/*
 * Fills a model the caller supplies with one of two fixed examples, a conceptual diagram or a
 * logical schema. Objects are constructed on the model, then named, placed and connected; those
 * that others refer to come first, since links and foreign keys need their pointers or
 * identifiers. Tests can depend on the exact names, positions and order, so a change here reaches
 * whatever compares against them.
 */
#include "tests/support/modelos.h"

#include "conversion/uTemplate.h"
#include "diagram/atributo.h"
#include "diagram/att.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"

namespace qxtest {

namespace {
// Unlike NovoObjeto, which keeps the object's own size, this fixes the width and height, so
// positions in the examples do not depend on a type's defaults.
template <typename T> T* Crie(TModelo& m, const QString& nome, int left, int top, int w = 102, int h = 66) {
    auto* x = new T(&m);
    x->SetNome(nome);
    x->SetBounds(left, top, w, h);
    return x;
}
} // namespace

void MonteConceitual(TModelo& m) {
    // Quotes, angle brackets and an ampersand need escaping in XML, and the euro sign lies outside
    // Latin-1.
    m.SetAutor(QStringLiteral("Ana & \"Bia\" <equipe> ção €"));
    // A line break of two characters and a tab, which XML attribute values lose unless written as
    // character references.
    m.SetObservacao(QStringLiteral("Linha 1\r\nLinha 2\tfim"));
    auto* cliente = Crie<TEntidade>(m, QStringLiteral("Cliente"), 100, 100);
    auto* pedido = Crie<TEntidade>(m, QStringLiteral("Pedido"), 600, 100);
    cliente->SetDicionario(QStringLiteral("Quem compra"));
    TAtributo* id = cliente->NovoAtributo(QStringLiteral("id"));
    id->SetIdentificador(true);
    cliente->NovoAtributo(QStringLiteral("nome"))->SetTipoDoValor(QStringLiteral("VARCHAR(50)"));
    TAtributo* fone = cliente->NovoAtributo(QStringLiteral("telefone"));
    fone->SetMultivalorado(true);
    fone->SetQtdeMultivalorado(3);
    TAtributo* email = cliente->NovoAtributo(QStringLiteral("email"));
    email->SetMultivalorado(true); // (1,n), then optional and single: (0,1) still multivalued
    email->SetMinCard(0);
    email->SetMaxCard(1);
    TAtributo* endereco = cliente->NovoAtributo(QStringLiteral("endereço"));
    // Sub-attributes are added through the attribute's Barra(), not through the entity.
    endereco->Barra()->NovoAtributo(QStringLiteral("rua"));
    endereco->Barra()->NovoAtributo(QStringLiteral("número"))->SetComplemento(QStringLiteral("5"));
    // Called once the entity has its attributes, so that the arrangement takes in the whole set.
    cliente->OrganizeAtributos();
    pedido->NovoAtributo(QStringLiteral("numero"))->SetIdentificador(true);
    TAtributoOculto* oculto = pedido->AOcultos()->NovoAtributo(
        QStringLiteral("entrega"), QStringLiteral("VARCHAR( )"), QPoint(700, 300), false, {1, 0});
    oculto->NovoFilho(QStringLiteral("cep"), QStringLiteral("CHAR(8)"), QPoint(-1, -1), false, {1, 0});
    pedido->OrganizeAtributos();

    auto* faz = Crie<TRelacao>(m, QStringLiteral("faz"), 350, 110, 102, 51);
    // The order of these two calls matters: below, link 0 is taken as the one to Cliente (one and
    // only one) and link 1 as the one to Pedido (zero to many).
    faz->Relacione(cliente);
    faz->Relacione(pedido);
    faz->Ligacoes()[0]->SetCardinalidade(TCodigoDeCardinalidade::UmUm);
    faz->Ligacoes()[1]->SetCardinalidade(TCodigoDeCardinalidade::ZeroN);
    faz->SetSetaDirecao(6);

    auto* item = Crie<TEntidadeAssoss>(m, QStringLiteral("Item"), 600, 400, 127, 66);
    auto* produto = Crie<TEntidade>(m, QStringLiteral("Produto"), 1000, 400);
    // The associative entity is linked through the relationship it holds.
    item->Relacao()->Relacione(produto);
    pedido->AutoRelacionar(QStringLiteral("substitui"));

    cliente->Especialise(0, false);
    // The name carries Chinese characters, which no single-byte Western encoding can hold.
    auto* nota = Crie<TTexto>(m, QStringLiteral("Obs.: modelo de vendas 模型"), 50, 700, 150, 40);
    nota->SetTipo(1);
    // Runs last, with every object of the example in place.
    m.ProcesseAvisos();
}

TCampo* NovoCampo(TModelo& m, TTabela* t, const QString& nome, const QString& tipo, bool chave) {
    auto* c = new TCampo(&m);
    c->SetNome(nome);
    c->SetIsKeyDireto(chave);
    c->SetTipo(tipo);
    // The field joins the table with its name, key mark and type already set; the pointer returned
    // is for further settings, as with the foreign key in MonteLogico.
    t->AddCampo(c);
    return c;
}

void MonteLogico(TModelo& m) {
    m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
    m.SetXsl(QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"Quadrix.xsl\"?>"));
    // These entries are the same texts that the fields below use as types and complement.
    m.Template()->Add(QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("TIPOS"));
    m.Template()->Add(QStringLiteral("VARCHAR( )"), QStringLiteral("VARCHAR( )"), QStringLiteral("TIPOS"));
    m.Template()->Add(QStringLiteral("NOT NULL"), QStringLiteral("NOT NULL"),
                      QStringLiteral("COMPLEMENTO CAMPOS"));
    auto* cliente = Crie<TTabela>(m, QStringLiteral("Cliente"), 100, 100, 150, 60);
    auto* pedido = Crie<TTabela>(m, QStringLiteral("Pedido"), 500, 100, 150, 60);
    TCampo* idCliente = NovoCampo(m, cliente, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
    TCampo* nome = NovoCampo(m, cliente, QStringLiteral("nome"), QStringLiteral("VARCHAR( )"));
    // The length is kept apart from the type, whose text has blank parentheses: VARCHAR( ) with
    // 50.
    nome->SetPrecisao(QStringLiteral("50"));
    nome->SetComplemento(QStringLiteral("NOT NULL"));
    nome->SetDicionario(QStringLiteral("Nome & sobrenome"));
    // Built by hand because a separator gets neither a name nor a type, which NovoCampo would set.
    auto* separador = new TCampo(&m);
    separador->SetApenasSeparador(true);
    cliente->AddCampo(separador);
    NovoCampo(m, pedido, QStringLiteral("numero"), QStringLiteral("INTEGER"), true);
    TCampo* fk = NovoCampo(m, pedido, QStringLiteral("cliente_id"), QStringLiteral("INTEGER"));
    fk->SetIsFKey(true);
    // The origin is stored as object identifiers, so Cliente and its key field must exist by now.
    fk->SetTabOrigem(cliente->OID());
    fk->SetCampoOrigem(idCliente->OID());
    fk->SetddlOnDelete(4);
    auto* liga = Crie<TLigaTabela>(m, QStringLiteral("Cliente_Pedido1"), 350, 120, 15, 15);
    liga->Relacione(cliente);
    liga->Relacione(pedido);
    // Follows the order of the Relacione calls: the first value for Cliente, the second for
    // Pedido.
    liga->DefinaCardinalidades(TCodigoDeCardinalidade::UmUm, TCodigoDeCardinalidade::UmN);
    cliente->SetcOrdem(1);
    pedido->SetcOrdem(2);
    Crie<TTexto>(m, QStringLiteral("Obs.: lógico"), 50, 500, 150, 40);
    m.ProcesseAvisos();
}

} // namespace qxtest
