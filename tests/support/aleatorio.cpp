/*
 * Builds conceptual models from a seed, answers the questions their conversion asks and checks the
 * logical models that come out. The same seed and size repeat the same choices. RespondaAoAcaso
 * and TCombinacoes both take over the source model's onQuestao, so the one installed last answers,
 * and it must be in place before ConvertaVigiando runs. The errors gathered there go on to
 * ConfiraEstrutura and ConfiraLogico, which use them to excuse part of what they find. Failures
 * come back as lists of messages, empty when nothing was found.
 */
#include "tests/support/aleatorio.h"

#include "conversion/uConversao.h"
#include "conversion/uFisico.h"
#include "conversion/uTemplate.h"
#include "diagram/atributo.h"
#include "diagram/att.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uVisual.h"
#include "shell/uAux.h"
#include "tests/support/despejo.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>

namespace qxtest {

namespace {

// Draws from one generator; every choice of the model goes through here.
class TSorte {
public:
    explicit TSorte(quint32 semente) : FGerador(semente) {}
    // Gives 0 to n - 1; with n zero or negative it gives 0 without drawing from the generator.
    int Ate(int n) { return n <= 0 ? 0 : int(FGerador.bounded(n)); }
    int Entre(int a, int b) { return a + Ate(b - a + 1); }
    bool Chance(int porCento) { return Ate(100) < porCento; }
    // The list must not be empty: Ate(0) is 0, and lista[0] would not exist.
    template <class T> T Um(const QList<T>& lista) { return lista[Ate(int(lista.size()))]; }

private:
    // The sequence depends on the seed alone. A draw added, removed or moved in the builder shifts
    // those after it, and known seeds then give other models.
    QRandomGenerator FGerador;
};

struct TTipo {
    const char* Tipo;
    const char* Precisao;
};
// The types users write, translated by the shipped templates or plain SQL.
const TTipo kTipos[] = {{"INTEGER", ""},  {"VARCHAR( )", "20"}, {"Número(4)", ""},
                        {"Texto( )", ""}, {"Caracter", ""},     {"Moeda", ""},
                        {"Booleano", ""}, {"DATE", ""},         {"CHAR( )", "3"}};

// Builds one model in M and notes the notable choices in Feito, so that a seed can be understood
// from its text. It is meant for a single call of Monte: names and places come from counters that
// only grow and are not reset.
class TMontador {
public:
    TMontador(TModelo& m, quint32 semente, TTamanho tamanho)
        : M(m), S(semente), Pequeno(tamanho == TTamanho::Pequeno) {}

    // The order matters: Especializacoes takes bases from Fortes and fills Especializadas, and the
    // later steps draw participants from both lists. At least two strong entities are made, so
    // those draws do not meet an empty list.
    QStringList Monte() {
        const int quantas = Pequeno ? S.Entre(2, 4) : S.Entre(3, 8);
        for (int i = 0; i < quantas; ++i) {
            // Now and then one without identifier: what references it cannot be keyed.
            const bool semIdentificador = S.Chance(Pequeno ? 20 : 10);
            Fortes.append(NovaEntidade(!semIdentificador));
            if (semIdentificador) Feito << QStringLiteral("sem identificador %1").arg(Fortes.last()->Nome());
        }
        Especializacoes();
        Relacionamentos();
        Associativas();
        AutoRelacionamentos();
        // An entity that takes part in nothing and has no identifier.
        if (S.Chance(20)) {
            TEntidade* nota = NovaEntidade(false);
            Atributo(nota, false);
        }
        return Feito;
    }

private:
    // Places objects on a grid six wide, in order of creation. The eighth has i = 7 and lands at x
    // = 60 + 1 * 300 = 360, y = 60 + 1 * 260 = 320.
    QPoint Lugar() {
        const int i = FLugar++;
        return QPoint(60 + (i % 6) * 300, 60 + (i / 6) * 260);
    }

    // `chave`: a type every engine can index (MariaDB keys no TEXT column).
    void Tipifique(TAtributo* a, bool chave = false) {
        const TTipo* t = &kTipos[S.Ate(int(std::size(kTipos)))];
        // Redraws until another type comes up, which needs kTipos to keep at least one.
        while (chave && QString::fromUtf8(t->Tipo) == QLatin1String("Texto( )"))
            t = &kTipos[S.Ate(int(std::size(kTipos)))];
        a->SetTipoDoValor(QString::fromUtf8(t->Tipo));
        a->SetComplemento(QString::fromUtf8(t->Precisao));
    }

    // The count is per owner and starts at 0, so the first name is a1. Parts of composite
    // attributes are counted on the same owner, which keeps names distinct through its whole
    // attribute tree.
    QString NomeDeAtributo(TBase* dono) { return QStringLiteral("a%1").arg(++FAtributos[dono]); }

    // A plain attribute, or one of the kinds the conversion asks about.
    void Atributo(TBase* dono, bool complexo) {
        TAtributo* a = dono->NovoAtributo(NomeDeAtributo(dono));
        Tipifique(a);
        if (!complexo) return;
        // Of six equal values, two give a composite attribute and two (4 and 5) a hidden one. The
        // hidden kind leaves the attribute made above plain and adds a second one beside it.
        switch (S.Ate(6)) {
        case 0: // multivalued with a maximum, or "n" with a number of repetitions
            a->SetMultivalorado(true);
            a->SetMinCard(S.Ate(2));
            a->SetMaxCard(S.Chance(50) ? S.Entre(2, 3) : 21);
            a->SetQtdeMultivalorado(S.Entre(2, 3));
            Feito << QStringLiteral("multivalorado %1.%2").arg(dono->Nome(), a->Nome());
            break;
        case 1: // optional
            a->SetMultivalorado(true);
            a->SetMinCard(0);
            a->SetMaxCard(1);
            Feito << QStringLiteral("opcional %1.%2").arg(dono->Nome(), a->Nome());
            break;
        case 2:
        case 3: { // composite, sometimes multivalued, with a part that is composite too
            const int partes = S.Entre(2, 3);
            for (int i = 0; i < partes; ++i) {
                TAtributo* parte = a->Barra()->NovoAtributo(NomeDeAtributo(dono));
                Tipifique(parte);
                if (i == 0 && S.Chance(20)) {
                    TAtributo* neta = parte->Barra()->NovoAtributo(NomeDeAtributo(dono));
                    Tipifique(neta);
                }
            }
            if (S.Chance(30)) {
                a->SetMultivalorado(true);
                a->SetMaxCard(S.Entre(2, 3));
            }
            Feito << QStringLiteral("composto %1.%2").arg(dono->Nome(), a->Nome());
            break;
        }
        default: // hidden: plain, optional, multivalued, composite
            Oculto(dono);
            break;
        }
    }

    // The last argument of NovoAtributo is the minimum and maximum cardinality: {0, 1} makes the
    // optional kind, {1, 3} or {1, 21} the multivalued one. Children of the composite kind take
    // the owner's next names.
    void Oculto(TBase* dono) {
        const QString nome = NomeDeAtributo(dono);
        const QString tipo = QStringLiteral("INTEGER");
        switch (S.Ate(4)) {
        case 0:
            dono->AOcultos()->NovoAtributo(nome, tipo, QPoint(-1, -1), false, {1, 1});
            break;
        case 1:
            dono->AOcultos()->NovoAtributo(nome, tipo, QPoint(-1, -1), false, {0, 1});
            break;
        case 2:
            dono->AOcultos()->NovoAtributo(nome, tipo, QPoint(-1, -1), false, {1, S.Chance(50) ? 3 : 21});
            break;
        default: {
            TAtributoOculto* h = dono->AOcultos()->NovoAtributo(nome, tipo, QPoint(-1, -1), false, {1, 1});
            for (int i = 0; i < 2; ++i)
                h->NovoFilho(NomeDeAtributo(dono), QStringLiteral("INTEGER"), QPoint(-1, -1), false, {1, 1});
            break;
        }
        }
        Feito << QStringLiteral("oculto %1.%2").arg(dono->Nome(), nome);
    }

    // The identifier: one attribute, two, a composite one, or one of them hidden.
    void Identificador(TEntidade* e) {
        // Three of the eight values pick special forms; the other five give one attribute.
        switch (S.Ate(8)) {
        case 0: {
            TAtributo* a = e->NovoAtributo(NomeDeAtributo(e));
            a->SetIdentificador(true);
            for (int i = 0; i < 2; ++i) {
                TAtributo* parte = a->Barra()->NovoAtributo(NomeDeAtributo(e));
                parte->SetTipoDoValor(QStringLiteral("INTEGER"));
            }
            Feito << QStringLiteral("identificador composto %1.%2").arg(e->Nome(), a->Nome());
            break;
        }
        case 1:
            for (int i = 0; i < 2; ++i) {
                TAtributo* a = e->NovoAtributo(NomeDeAtributo(e));
                a->SetIdentificador(true);
                a->SetTipoDoValor(i == 0 ? QStringLiteral("INTEGER") : QStringLiteral("DATE"));
            }
            Feito << QStringLiteral("identificador de dois atributos %1").arg(e->Nome());
            break;
        case 2: {
            TAtributo* a = e->NovoAtributo(NomeDeAtributo(e));
            a->SetIdentificador(true);
            a->SetTipoDoValor(QStringLiteral("INTEGER"));
            e->AOcultos()->NovoAtributo(NomeDeAtributo(e), QStringLiteral("INTEGER"), QPoint(-1, -1), true,
                                        {1, 1});
            Feito << QStringLiteral("identificador oculto %1").arg(e->Nome());
            break;
        }
        default: {
            TAtributo* a = e->NovoAtributo(NomeDeAtributo(e));
            a->SetIdentificador(true);
            if (S.Chance(70))
                a->SetTipoDoValor(QStringLiteral("INTEGER"));
            else
                Tipifique(a, true);
            break;
        }
        }
    }

    // `atributos` fixes how many attributes follow the identifier, 0 included; a negative value
    // draws the number instead. The caller must put the entity in Fortes or Especializadas, or no
    // later step can draw it as a participant.
    TEntidade* NovaEntidade(bool comIdentificador, int atributos = -1) {
        auto* e = new TEntidade(&M);
        e->SetNome(QStringLiteral("E%1").arg(++FEntidades));
        const QPoint p = Lugar();
        e->SetBounds(p.x(), p.y(), 102, 66);
        if (comIdentificador) Identificador(e);
        const int n = atributos >= 0 ? atributos : S.Entre(1, Pequeno ? 2 : 3);
        for (int i = 0; i < n; ++i)
            Atributo(e, S.Chance(Pequeno ? 35 : 45));
        e->OrganizeAtributos();
        return e;
    }

    // `pontas` pairs each end with a cardinality code from 1 to 4. The ends must be different
    // entities, because each link is found again by its entity after Relacione. An entity related
    // to itself goes through AutoRelacione.
    TRelacao* Relacao(const QList<QPair<TBase*, int>>& pontas) {
        auto* r = new TRelacao(&M);
        r->SetNome(QStringLiteral("R%1").arg(++FRelacoes));
        const QPoint p = Lugar();
        r->SetBounds(p.x(), p.y(), 102, 51);
        for (const auto& [entidade, codigo] : pontas) {
            r->Relacione(entidade);
            if (TLigacao* l = r->GetLigacao(entidade)) l->SetCardinalidade(qx::CardinalidadeDoNumero(codigo));
        }
        if (S.Chance(30)) {
            Atributo(r, S.Chance(30));
            r->OrganizeAtributos();
        }
        return r;
    }

    // Each round makes at most one specialization and may make none, so `quantas` is an upper
    // bound and the names S1, S2 can have gaps.
    void Especializacoes() {
        const int quantas = S.Ate(Pequeno ? 2 : 3);
        for (int k = 0; k < quantas; ++k) {
            // The base: a strong entity, or (nesting) an entity specialized before.
            TEntidade* base = !Especializadas.isEmpty() && S.Chance(30) ? S.Um(Especializadas) : S.Um(Fortes);
            const int subs = S.Entre(1, 3);
            // A specialization into two or more entities counts as restricted and is made only on
            // a base that has none yet. One with a single entity can join others there.
            const bool restrita = subs > 1;
            if (restrita && base->TemEspRestrita()) continue;
            if (restrita && base->Especializacoes().size() >= 1) continue;
            TEspecializacao* esp = base->CriarEsp();
            if (!esp) continue;
            esp->SetNome(QStringLiteral("S%1").arg(k + 1));
            esp->SetParcial(S.Chance(50));
            QStringList nomes;
            for (int i = 0; i < subs; ++i) {
                TEntidade* sub = NovaEntidade(false, S.Chance(20) ? 0 : S.Entre(1, 2));
                esp->Adicione(sub);
                Especializadas.append(sub);
                nomes << sub->Nome();
            }
            Feito << QStringLiteral("especialização %1 de %2 em %3 (%4)")
                         .arg(esp->Nome(), base->Nome(), nomes.join(','),
                              esp->Parcial() ? QStringLiteral("parcial") : QStringLiteral("total"));
        }
        // Multiple inheritance: a specialized entity joins an optional specialization of another base.
        if (!Especializadas.isEmpty() && S.Chance(35)) {
            TEntidade* sub = S.Um(Especializadas);
            TEntidade* outra = S.Um(Fortes);
            // Neither may stand above the other: with `outra` already above `sub` the inheritance
            // would be repeated, and the opposite would close a cycle.
            if (outra != sub && !outra->TemEspRestrita() && !Ancestral(outra, sub) &&
                !Ancestral(sub, outra)) {
                TEspecializacao* esp = outra->CriarEsp();
                if (esp && esp->Adicione(sub)) {
                    esp->SetNome(QStringLiteral("SM%1").arg(sub->Nome()));
                    esp->SetParcial(S.Chance(50));
                    Feito << QStringLiteral("herança múltipla %1 de %2").arg(sub->Nome(), outra->Nome());
                }
            }
        }
    }

    // Whether `a` is `b` or stands above it in the hierarchies.
    static bool Ancestral(TEntidade* a, TEntidade* b) {
        // Walks upward from `b`, through both Origens and Origem. Multiple inheritance can reach
        // an entity by two paths; `vistas` keeps it from being expanded twice and would end the
        // walk even on a cycle.
        QList<TEntidade*> fila{b};
        QSet<TEntidade*> vistas;
        while (!fila.isEmpty()) {
            TEntidade* e = fila.takeFirst();
            if (e == a) return true;
            if (vistas.contains(e)) continue;
            vistas.insert(e);
            QList<TEspecializacao*> origens = e->Origens();
            if (e->Origem()) origens.append(e->Origem());
            for (TEspecializacao* o : std::as_const(origens))
                if (o && o->EntidadeBase()) fila.append(o->EntidadeBase());
        }
        return false;
    }

    QList<TBaseEntidade*> Participantes() const {
        QList<TBaseEntidade*> r;
        for (TEntidade* e : Fortes)
            r.append(e);
        for (TEntidade* e : Especializadas)
            r.append(e);
        return r;
    }

    // The roots of the hierarchies an entity belongs to (itself when it specializes nothing).
    static QSet<TEntidade*> Raizes(TBaseEntidade* e) {
        QSet<TEntidade*> raizes;
        auto* entidade = dynamic_cast<TEntidade*>(e);
        if (!entidade) return raizes;
        QList<TEntidade*> fila{entidade};
        QSet<TEntidade*> vistas;
        while (!fila.isEmpty()) {
            TEntidade* x = fila.takeFirst();
            if (vistas.contains(x)) continue;
            vistas.insert(x);
            QList<TEspecializacao*> origens = x->Origens();
            if (x->Origem()) origens.append(x->Origem());
            if (origens.isEmpty()) raizes.insert(x);
            for (TEspecializacao* o : std::as_const(origens))
                if (o && o->EntidadeBase()) fila.append(o->EntidadeBase());
        }
        return raizes;
    }

    // Whether two entities belong to different hierarchies (entities of one may end in one table).
    static bool Separadas(TBaseEntidade* a, TBaseEntidade* b) {
        if (a == b) return false;
        const QSet<TEntidade*> ra = Raizes(a);
        // One shared root is enough to join two entities: with roots {E1, E2} and {E2} they are
        // not separate.
        return ra.isEmpty() || !ra.intersects(Raizes(b));
    }

    void Relacionamentos() {
        const QList<TBaseEntidade*> todas = Participantes();
        const int binarios = Pequeno ? S.Entre(1, 3) : S.Entre(1, 5);
        // Each round is an attempt and a skipped pair is not drawn again, so fewer than `binarios`
        // relationships can result, even none.
        for (int i = 0; i < binarios; ++i) {
            TBaseEntidade* a = S.Um(todas);
            TBaseEntidade* b = S.Um(todas);
            // Mostly between hierarchies; now and then within one (a table that may refer to itself).
            if (a == b || (!Separadas(a, b) && !S.Chance(25))) continue;
            const int ca = S.Entre(1, 4), cb = S.Entre(1, 4);
            TRelacao* r = Relacao({{a, ca}, {b, cb}});
            // A weak entity: the entity on the many side of a one-to-many, identified through it. Among the
            // hierarchies' roots, an owner drawn before its weak entity: no key depends on itself.
            if (ca == 1 && cb >= 3 && Fortes.contains(a) && Fortes.contains(b) &&
                Fortes.indexOf(static_cast<TEntidade*>(a)) < Fortes.indexOf(static_cast<TEntidade*>(b)) &&
                S.Chance(50)) {
                // With strong entities E1 and E3, E1 can own E3 but not the reverse, so ownership
                // runs forward through Fortes.
                r->GetLigacao(b)->SetFraca(true);
                Feito << QStringLiteral("entidade fraca %1 por %2").arg(b->Nome(), r->Nome());
            }
            Feito << QStringLiteral("relacionamento %1 %2%3-%4%5")
                         .arg(r->Nome(), a->Nome(), qx::TextoCardinalidade(qx::CardinalidadeDoNumero(ca)),
                              b->Nome(), qx::TextoCardinalidade(qx::CardinalidadeDoNumero(cb)));
        }
        if (todas.size() >= 3 && S.Chance(40)) {
            QList<TBaseEntidade*> tres;
            // Three participants may not span three hierarchies: with E1, E2 and E3 specializing
            // E1, no third one is accepted. The limit of 50 draws ends the search and the ternary
            // is dropped. Separadas also turns down an entity already chosen.
            for (int tentativa = 0; tres.size() < 3 && tentativa < 50; ++tentativa) {
                TBaseEntidade* e = S.Um(todas);
                if (std::all_of(tres.cbegin(), tres.cend(),
                                [e](TBaseEntidade* x) { return Separadas(x, e); }))
                    tres.append(e);
            }
            if (tres.size() < 3) return;
            const bool todosUm = S.Chance(20);
            QList<QPair<TBase*, int>> pontas;
            for (TBaseEntidade* e : std::as_const(tres))
                pontas.append({e, todosUm ? 1 : S.Entre(1, 4)});
            TRelacao* r = Relacao(pontas);
            Feito << QStringLiteral("ternário %1").arg(r->Nome());
        }
    }

    void Associativas() {
        if (!S.Chance(50)) return;
        const QList<TBaseEntidade*> todas = Participantes();
        TBaseEntidade* a = S.Um(todas);
        TBaseEntidade* b = S.Um(todas);
        if (!Separadas(a, b)) return;
        auto* x = new TEntidadeAssoss(&M);
        x->SetNome(QStringLiteral("X%1").arg(++FEntidades));
        const QPoint p = Lugar();
        x->SetBounds(p.x(), p.y(), 127, 66);
        x->Relacao()->SetNome(QStringLiteral("RX%1").arg(FEntidades));
        x->Relacao()->Relacione(a);
        x->Relacao()->Relacione(b);
        x->Relacao()->GetLigacao(a)->SetCardinalidade(qx::CardinalidadeDoNumero(S.Entre(1, 4)));
        x->Relacao()->GetLigacao(b)->SetCardinalidade(qx::CardinalidadeDoNumero(S.Entre(1, 4)));
        if (S.Chance(70)) Atributo(x, S.Chance(30));
        x->OrganizeAtributos();
        Feito << QStringLiteral("associativa %1 entre %2 e %3").arg(x->Nome(), a->Nome(), b->Nome());
        // The associative entity in a relationship of its own.
        if (S.Chance(60)) {
            TBaseEntidade* c = S.Um(todas);
            // Not one of its own participants: the two could share a table.
            if (c == a || c == b) return;
            TRelacao* r = Relacao({{x, S.Entre(1, 4)}, {c, S.Entre(1, 4)}});
            Feito << QStringLiteral("relacionamento %1 da associativa").arg(r->Nome());
        }
        if (S.Chance(25)) AutoRelacione(x);
    }

    // Does nothing on an entity that already relates to itself or when AutoRelacionar refuses.
    // Both links lead to the same entity, so they are reached by position and not through
    // GetLigacao.
    void AutoRelacione(TBaseEntidade* e) {
        if (e->AutoRelacionado() || !e->AutoRelacionar(QStringLiteral("AR%1").arg(e->Nome()))) return;
        const int c0 = S.Entre(1, 4), c1 = S.Entre(1, 4);
        e->AutoRelacao()->Ligacoes()[0]->SetCardinalidade(qx::CardinalidadeDoNumero(c0));
        e->AutoRelacao()->Ligacoes()[1]->SetCardinalidade(qx::CardinalidadeDoNumero(c1));
        if (S.Chance(25)) Atributo(e->AutoRelacao(), false);
        Feito << QStringLiteral("autorrelacionamento de %1 %2/%3")
                     .arg(e->Nome(), qx::TextoCardinalidade(qx::CardinalidadeDoNumero(c0)),
                          qx::TextoCardinalidade(qx::CardinalidadeDoNumero(c1)));
    }

    void AutoRelacionamentos() {
        for (TBaseEntidade* e : Participantes())
            if (S.Chance(20)) AutoRelacione(e);
    }

    TModelo& M;
    TSorte S;
    bool Pequeno;
    QStringList Feito;
    // Entities that specialize nothing. Their order also decides which of two may own the other as
    // weak.
    QList<TEntidade*> Fortes;
    QList<TEntidade*> Especializadas;
    QHash<TBase*, int> FAtributos;
    int FEntidades = 0;
    int FRelacoes = 0;
    int FLugar = 0;
};

// A model's logical content as text: the dump plus each field's constraints and references.
QString Retrato(TModelo& m) {
    // ConfiraLogico compares these texts, so a difference that Despejo leaves out goes unnoticed
    // on reopening.
    return Despejo(m);
}

} // namespace

QStringList MonteConceitualAleatorio(TModelo& m, quint32 semente, TTamanho tamanho) {
    TMontador montador(m, semente, tamanho);
    QStringList feito = montador.Monte();
    m.ProcesseAvisos();
    m.AtualizaQtdItens();
    return feito;
}

// The handler keeps a reference to `sorte` and the pointer `roteiro`, so both must live as long as
// it can be called. Each question needs at least two options, since the usual draw excludes the
// last.
void RespondaAoAcaso(TModelo& m, QRandomGenerator& sorte, QStringList* roteiro) {
    m.onQuestao = [&sorte, roteiro](const QString&, const QString&, int, int& r, const TQuestao& q) {
        // With four options, one question in twenty gets r = 3 on average and the others get 0, 1
        // or 2. The script shows the answer as a letter: r = 2 is C.
        const int opcoes = int(q.Opcoes.size());
        // The last option accepts every further suggestion: now and then only.
        r = sorte.bounded(20) == 0 ? opcoes - 1 : int(sorte.bounded(opcoes - 1));
        if (roteiro)
            *roteiro << QStringLiteral("%1 \"%2\" %3")
                            .arg(qx::NomeDoTipoDeQuestao(q.Tipo), q.Referencia, QChar(65 + r));
    };
}

// Call it before each conversion: it rewinds to the first question and keeps the answers Avance
// prepared. In random mode the path is dropped and drawn anew. The handler holds `this`, so the
// object must stay in place while questions can come.
void TCombinacoes::Instale(TModelo& m) {
    FPergunta = 0;
    FRoteiro.clear();
    if (FAoAcaso) FCaminho.clear();
    m.onQuestao = [this](const QString&, const QString&, int, int& r, const TQuestao& q) {
        // The last option, which accepts every further suggestion, is left out: with four options
        // the answers run from 0 to 2.
        const int opcoes = int(q.Opcoes.size()) - 1;
        if (FPergunta >= FCaminho.size()) FCaminho << (FAoAcaso ? int(FSorte.bounded(opcoes)) : 0);
        while (FOpcoes.size() <= FPergunta)
            FOpcoes << 0;
        // Recorded again each time, because an earlier answer can change which question comes here
        // and how many options it has.
        FOpcoes[FPergunta] = opcoes;
        r = std::min(FCaminho[FPergunta], opcoes - 1);
        ++FPergunta;
        FRoteiro << QStringLiteral("%1 \"%2\" %3")
                        .arg(qx::NomeDoTipoDeQuestao(q.Tipo), q.Referencia, QChar(65 + r));
    };
}

// Call it after each conversion, since it relies on the number of questions just asked. False
// means that the limit is reached or that no untried path is left.
bool TCombinacoes::Avance() {
    if (++FTentadas >= FLimite) return false;
    // The questions past the last one asked belong to another combination.
    FCaminho.resize(FPergunta);
    FOpcoes.resize(FPergunta);
    // Decided once, from the option counts of the first conversion; other answers may lead to
    // other questions, so it is an estimate. The cap keeps the product from overflowing: with a
    // limit of 100 and counts 4, 5 and 6 it goes 4, 20, min(120, 101) = 101, and answers become
    // random.
    if (FTentadas == 1) {
        qint64 combinacoes = 1;
        for (int n : std::as_const(FOpcoes))
            combinacoes = std::min<qint64>(combinacoes * n, FLimite + 1);
        FAoAcaso = combinacoes > FLimite;
    }
    if (FAoAcaso) return true;
    // Steps like an odometer: the deepest question with an option left moves on, and the answers
    // after it are dropped. With options {2, 2} and path {0, 1} the second question is used up, so
    // the path becomes {1} and the next conversion starts its second question at 0 again.
    for (qsizetype k = FCaminho.size() - 1; k >= 0; --k) {
        if (FCaminho[k] + 1 < FOpcoes[k]) {
            ++FCaminho[k];
            FCaminho.resize(k + 1);
            FOpcoes.resize(k + 1);
            return true;
        }
    }
    return false;
}

// Converts with the source's two callbacks replaced, and lists in Falhas the entities and
// relationships left with neither a table nor a message. The previous callbacks are not called
// meanwhile.
TConversaoVigiada ConvertaVigiando(TModelo& fonte, TModelo& logico) {
    TConversaoVigiada v{TFimConversao::Sistema, {}, {}};
    QSet<const TBase*> relatados;
    const TBaseErro antes = fonte.onErro;
    // Only type 0 counts as an error, but a message of any type shows that the object was not
    // dropped in silence.
    fonte.onErro = [&](TBase* objeto, const QString& texto, int tipo) {
        if (tipo == 0) v.Erros << texto;
        relatados.insert(objeto);
    };
    // The last progress report comes before the final pass, while every object converted still names the
    // table it stands in.
    QStringList semTabela;
    const TModeloOnLoadProgress progresso = fonte.OnLoadProgress;
    fonte.OnLoadProgress = [&](int p) {
        if (p < 0) return;
        // Each report starts the list again, so the last one that is not negative decides.
        semTabela.clear();
        for (TBase* objeto : fonte.Objetos()) {
            if (!dynamic_cast<TBaseEntidade*>(objeto) && !dynamic_cast<TBaseRelacao*>(objeto)) continue;
            auto* tabela = dynamic_cast<TTabela*>(objeto->associacao());
            if (!tabela || tabela->EmDestruicao() || tabela->Modelo() != &logico) semTabela << objeto->Nome();
        }
    };
    TConversao::ExportarParaLogico(fonte, &logico, &v.Fim);
    // The handlers refer to locals of this function, so they must be replaced before it returns.
    fonte.onErro = antes;
    fonte.OnLoadProgress = progresso;
    for (const QString& nome : std::as_const(semTabela)) {
        // Found again by name, which relies on entity and relationship names being unique in the
        // source.
        const TBase* objeto = fonte.FindByName(nome);
        if (!relatados.contains(objeto))
            v.Falhas << QStringLiteral("%1 ficou sem tabela e sem aviso").arg(nome);
    }
    return v;
}

// Gives one line per constraint, with parts split by bars: a key on a1 and a2 of E1 gives
// E1|PK|a1,a2. A foreign key line holds its own fields, the referenced table and fields, then the
// update and delete actions.
QStringList ChavesDeclaradas(TModelo& logico) {
    QStringList r;
    for (TTabela* t : logico.Tabelas()) {
        const QList<TCampo*> chaves = qx::ChavesDeTabela(t);
        QStringList nomes;
        for (const TCampo* c : chaves)
            nomes << c->Nome();
        if (!chaves.isEmpty()) r << t->Nome() + QStringLiteral("|PK|") + nomes.join(',');
        for (const TChaveEstrangeira& g : TGeradorFisico::AgrupeChaves(t)) {
            if (!g.Erro.isEmpty()) continue;
            QStringList campos, referenciados;
            for (const TCampo* c : g.Campos)
                campos << c->Nome();
            for (const TCampo* c : g.Referenciados)
                referenciados << c->Nome();
            // The actions of the field met first in the table.
            const TCampo* primeiro =
                *std::min_element(g.Campos.cbegin(), g.Campos.cend(), [t](TCampo* a, TCampo* b) {
                    // The position in the table decides, not the one in the group: of fields at
                    // positions 4 and 2, the second gives the actions.
                    return t->Campos().indexOf(a) < t->Campos().indexOf(b);
                });
            r << t->Nome() + QStringLiteral("|FK|") + campos.join(',') + QLatin1Char('|') + g.Origem->Nome() +
                     QLatin1Char('|') + referenciados.join(',') + QLatin1Char('|') +
                     qx::TextoAcaoReferencial(primeiro->ddlOnUpdate()) + QLatin1Char('|') +
                     qx::TextoAcaoReferencial(primeiro->ddlOnDelete());
        }
        // A key of a single field is unique by being the key, so it is not listed again. A unique
        // field inside a composite key is listed, since that key does not make it unique alone.
        for (const TCampo* c : qx::CamposDeTabela(t))
            if (c->Unico() && !(c->IsKey() && chaves.size() == 1))
                r << t->Nome() + QStringLiteral("|UQ?|") + c->Nome();
    }
    return r;
}

// `erros` are the conversion's own messages; here they excuse a table without fields and nothing
// else.
QStringList ConfiraEstrutura(TModelo& logico, const QStringList& erros) {
    QStringList falhas;
    const auto citada = [&erros](const QString& nome) {
        // The quotes make the match exact: "E1" is not found in a message about "E10".
        const QString entre = QLatin1Char('"') + nome + QLatin1Char('"');
        return std::any_of(erros.cbegin(), erros.cend(),
                           [&entre](const QString& e) { return e.contains(entre); });
    };
    for (TTabela* t : logico.Tabelas()) {
        const QList<TCampo*> campos = qx::CamposDeTabela(t);
        if (campos.isEmpty() && !citada(t->Nome()))
            falhas << QStringLiteral("tabela %1 sem campos e sem aviso").arg(t->Nome());
        QSet<QString> nomes;
        for (const TCampo* c : campos) {
            if (nomes.contains(c->Nome().toUpper()))
                falhas << QStringLiteral("tabela %1: coluna %2 duas vezes").arg(t->Nome(), c->Nome());
            nomes.insert(c->Nome().toUpper());
        }
        // Every foreign key: as many fields as it references, each of the referenced field's type, to the
        // referenced table's key or to fields unique there.
        for (const TChaveEstrangeira& g : TGeradorFisico::AgrupeChaves(t)) {
            if (!g.Erro.isEmpty()) {
                falhas << g.Erro;
                continue;
            }
            if (g.Campos.size() != g.Referenciados.size())
                falhas << QStringLiteral("tabela %1: chave estrangeira de aridade errada").arg(t->Nome());
            for (qsizetype i = 0; i < g.Campos.size() && i < g.Referenciados.size(); ++i) {
                const TCampo* f = g.Campos[i];
                const TCampo* k = g.Referenciados[i];
                if (f->Tipo() != k->Tipo() || f->CampoDoTipo()->Precisao() != k->CampoDoTipo()->Precisao())
                    falhas << QStringLiteral("tabela %1 campo %2: tipo %3 para %4 de tipo %5")
                                  .arg(t->Nome(), f->Nome(), f->Tipo(), k->Nome(), k->Tipo());
            }
            // Sorted by address, the copies compare as sets, so a key referenced in another order
            // still matches. The failure message uses g.Referenciados, which keeps the original
            // order.
            QList<TCampo*> referenciados = g.Referenciados;
            QList<TCampo*> chave = qx::ChavesDeTabela(g.Origem);
            std::sort(referenciados.begin(), referenciados.end());
            std::sort(chave.begin(), chave.end());
            // Unique fields: one, a set its table holds as one foreign key (a composite key taken from
            // another table), or unique fields that are no foreign key (a composite key merged there).
            bool unicos = std::all_of(referenciados.cbegin(), referenciados.cend(),
                                      [](const TCampo* k) { return k->Unico() && !k->IsKey(); });
            const bool semEstrangeiras = std::none_of(referenciados.cbegin(), referenciados.cend(),
                                                      [](const TCampo* k) { return k->IsFKey(); });
            // Being unique one by one is not enough here: the fields must be exactly those of one
            // foreign key of the referenced table. A pair with one field from each of two foreign
            // keys is refused.
            if (unicos && referenciados.size() > 1 && !semEstrangeiras) {
                const QList<TChaveEstrangeira> dela = TGeradorFisico::AgrupeChaves(g.Origem);
                unicos =
                    std::any_of(dela.cbegin(), dela.cend(), [&referenciados](const TChaveEstrangeira& h) {
                        QList<TCampo*> deH = h.Campos;
                        std::sort(deH.begin(), deH.end());
                        return deH == referenciados;
                    });
            }
            if (referenciados != chave && !unicos) {
                QStringList nomesReferenciados;
                for (const TCampo* k : std::as_const(g.Referenciados))
                    nomesReferenciados << k->Nome();
                falhas << QStringLiteral("tabela %1: chave estrangeira para %2(%3), que não é chave de lá")
                              .arg(t->Nome(), g.Origem->Nome(), nomesReferenciados.join(','));
            }
        }
    }
    return falhas;
}

// Collects failures from the structure, from saving and reopening in both formats and from each
// template's physical schema, without stopping at the first. The file names are fixed, so checks
// running at the same time need separate folders.
QStringList ConfiraLogico(TModelo& logico, const QString& pasta, const QStringList& templates,
                          const QStringList& erros) {
    QStringList falhas = ConfiraEstrutura(logico, erros);
    // Taken before the saves, so both reopened files are compared with the same text. The
    // templates loaded further down replace one another in `logico`.
    const QString antes = Retrato(logico);
    // Both files give the same model back, names and all.
    for (const QString& arquivo : {QStringLiteral("logico.xml"), QStringLiteral("logico.qxm")}) {
        const QString caminho = QDir(pasta).filePath(arquivo);
        if (!logico.Salvar(caminho)) {
            falhas << QStringLiteral("não salvou %1").arg(arquivo);
            continue;
        }
        TVisual visual;
        QStringList errosDeLeitura;
        visual.OnErro = [&errosDeLeitura](TBase*, const QString& texto, int) { errosDeLeitura << texto; };
        TModelo* lido = visual.gera(caminho, false);
        if (!lido) {
            falhas << QStringLiteral("não reabriu %1: %2").arg(arquivo, errosDeLeitura.join(' '));
            continue;
        }
        const QString depois = Retrato(*lido);
        if (depois != antes)
            falhas << QStringLiteral("%1 reaberto difere:\n%2\n---\n%3").arg(arquivo, antes, depois);
    }
    for (const QString& arquivo : templates) {
        if (const QString erro = logico.Template()->LoadFromXML(arquivo); !erro.isEmpty()) {
            falhas << erro;
            continue;
        }
        const TResultadoFisico r = qx::GereEsquemaFisico(logico);
        // A schema error counts only when the conversion reported none; a template that does not
        // load is a failure either way.
        if (r.Erro && erros.isEmpty()) {
            QStringList linhas;
            for (const TLinhaFisico& l : r.Log)
                linhas << l.Texto;
            falhas << QStringLiteral("%1: %2").arg(QFileInfo(arquivo).fileName(), linhas.join('\n'));
        }
    }
    return falhas;
}

} // namespace qxtest
