/*
 * Builds two kinds of synthetic model in a TModelo given by the caller, with n setting how many
 * objects appear. Both generators place object i with the same grid helper. The logical one links
 * each table to its predecessor inside a single loop, while the conceptual one first creates and
 * keeps all entities, because its later loops pick them by index. Names derive from the loop
 * counter, so the same n on the same drawing area repeats the same model.
 */
#include "bench/gerador.h"

#include "diagram/atributo.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"

#include <QString>
#include <cmath>

namespace qxbench {

namespace {

// Position of the i-th of n objects on a grid covering the drawing area.
QPoint Celula(const TModelo& m, int i, int n, int largura, int altura) {
    // The column count follows the area's shape, so cells come out roughly square. With six
    // objects on 3000 by 2000, sqrt(6 * 1.5) gives 3 columns, and the rounded-up division below
    // gives 2 rows.
    const int colunas =
        std::max(1, static_cast<int>(std::ceil(std::sqrt(double(n) * m.Width() / m.Height()))));
    const int linhas = std::max(1, (n + colunas - 1) / colunas);
    // Taking the object's own size off first keeps the last column inside the area: for a width of
    // 150 in that example the step is 2850 / 3 = 950. The floor of 1 avoids a zero or negative
    // step when the area is smaller than the object.
    const int passoX = std::max(1, (m.Width() - largura) / colunas);
    const int passoY = std::max(1, (m.Height() - altura) / linhas);
    return QPoint((i % colunas) * passoX, (i / colunas) * passoY);
}

// Creates a field and adds it to t only once its name, type, key flag and precision are set. An
// empty precisao leaves the precision untouched.
TCampo* Campo(TModelo& m, TTabela* t, const QString& nome, const QString& tipo, const QString& precisao = {},
              bool chave = false) {
    auto* c = new TCampo(&m);
    c->SetNomeDireto(nome);
    c->SetTipo(tipo); // before the key flag: a new field has no foreign keys to tell
    c->SetIsKeyDireto(chave);
    if (!precisao.isEmpty()) c->SetPrecisao(precisao);
    t->AddCampo(c);
    return c;
}

} // namespace

void GereLogico(TModelo& m, int n) {
    m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
    // Table and key field of the previous turn. Both are null on the first, so table 0 keeps a
    // plain parent_id and gets no link.
    TTabela* anterior = nullptr;
    TCampo* idAnterior = nullptr;
    for (int i = 0; i < n; ++i) {
        auto* t = new TTabela(&m);
        t->SetNome(QStringLiteral("t%1").arg(i, 5, 10, QLatin1Char('0')));
        const QPoint p = Celula(m, i, n, 150, 140);
        t->SetBounds(p.x(), p.y(), 150, 140);
        TCampo* id = Campo(m, t, QStringLiteral("id"), QStringLiteral("INTEGER"), {}, true);
        TCampo* pai = Campo(m, t, QStringLiteral("parent_id"), QStringLiteral("INTEGER"));
        Campo(m, t, QStringLiteral("name"), QStringLiteral("TEXT"));
        Campo(m, t, QStringLiteral("amount"), QStringLiteral("NUMERIC( )"), QStringLiteral("12,2"));
        Campo(m, t, QStringLiteral("created"), QStringLiteral("DATE"));
        Campo(m, t, QStringLiteral("active"), QStringLiteral("BOOLEAN"));
        Campo(m, t, QStringLiteral("code"), QStringLiteral("VARCHAR( )"), QStringLiteral("100"));
        Campo(m, t, QStringLiteral("updated"), QStringLiteral("TIMESTAMP"));
        t->SetcOrdemDireto(i + 1);
        if (anterior) {
            pai->SetIsFKey(true);
            // Origins are recorded as OIDs, so the previous table and its id field must exist by
            // now; linking backwards guarantees that.
            pai->SetTabOrigem(anterior->OID());
            pai->SetCampoOrigem(idAnterior->OID());
            auto* liga = new TLigaTabela(&m);
            liga->SetNome(anterior->Nome() + QLatin1Char('_') + t->Nome());
            // Halfway between the two tables, shifted by half the table width of 150: left edges
            // of 0 and 950 put the link at 475 + 75 = 550.
            liga->SetBounds((anterior->Left() + t->Left()) / 2 + 75, (anterior->Top() + t->Top()) / 2, 15,
                            15);
            liga->Relacione(anterior);
            liga->Relacione(t);
            liga->DefinaCardinalidades(TCodigoDeCardinalidade::UmUm, TCodigoDeCardinalidade::UmN);
        }
        anterior = t;
        idAnterior = id;
    }
}

void GereConceitual(TModelo& m, int n) {
    QList<TEntidade*> entidades;
    entidades.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto* e = new TEntidade(&m);
        e->SetNome(QStringLiteral("E%1").arg(i, 5, 10, QLatin1Char('0')));
        const QPoint p = Celula(m, i, n, 102, 66);
        e->SetBounds(p.x(), p.y(), 102, 66);
        e->NovoAtributo(QStringLiteral("id"))->SetIdentificador(true);
        e->NovoAtributo(QStringLiteral("nome"))->SetTipoDoValor(QStringLiteral("VARCHAR(50)"));
        e->NovoAtributo(QStringLiteral("data"))->SetTipoDoValor(QStringLiteral("DATE"));
        e->NovoAtributo(QStringLiteral("valor"))->SetTipoDoValor(QStringLiteral("NUMERIC(10,2)"));
        e->NovoAtributo(QStringLiteral("telefone"))->SetMultivalorado(true);
        TAtributo* endereco = e->NovoAtributo(QStringLiteral("endereco"));
        endereco->Barra()->NovoAtributo(QStringLiteral("rua"));
        endereco->Barra()->NovoAtributo(QStringLiteral("numero"));
        entidades.append(e);
    }
    const auto relacione = [&](TEntidade* a, TEntidade* b, TCodigoDeCardinalidade ca,
                               TCodigoDeCardinalidade cb, const QString& nome) {
        auto* r = new TRelacao(&m);
        r->SetNome(nome);
        r->SetBounds((a->Left() + b->Left()) / 2, (a->Top() + b->Top()) / 2 + 70, 102, 51);
        r->Relacione(a);
        r->Relacione(b);
        // The indexes follow the order of the two Relacione calls, so ca belongs to a's link and
        // cb to b's.
        r->Ligacoes()[0]->SetCardinalidade(ca);
        r->Ligacoes()[1]->SetCardinalidade(cb);
    };
    for (int i = 1; i < n; ++i)
        relacione(entidades[i - 1], entidades[i], TCodigoDeCardinalidade::UmUm, TCodigoDeCardinalidade::ZeroN,
                  QStringLiteral("R%1").arg(i));
    // Ties every tenth entity to the one two places on, which the chain does not connect directly.
    // n / 10 * 10 drops an incomplete group of ten: n = 25 gives starts 0 and 10, and n below 10
    // gives none.
    for (int i = 0; i + 2 < n && i < n / 10 * 10; i += 10)
        relacione(entidades[i], entidades[i + 2], TCodigoDeCardinalidade::ZeroN,
                  TCodigoDeCardinalidade::ZeroN, QStringLiteral("M%1").arg(i));
    // Compares whole groups of twenty, so n = 45 specializes entities 5 and 25, and n = 19 none.
    for (int i = 5; i < n && i / 20 < n / 20; i += 20)
        entidades[i]->Especialise(0, false);
}

} // namespace qxbench
