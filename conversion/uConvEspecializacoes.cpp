// Conversion of specializations with their three strategies, and of entities with multiple inheritance.

#include "conversion/uConversao.h"

#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"

#include "conversion/uFisico.h"

namespace {

// Turns each specialization triangle into tables by the strategy chosen for it, and gives entities
// with several generalizations their keys. ExportarEspecializacoes queues the triangles from the
// roots down, and ExporteEspecializacao takes each from the queue once, asks for the strategy and
// hands over to one of three methods. Before a key is copied, CompleteChave climbs to whatever
// that key depends on, and so may call ExporteEspecializacao again for a triangle further up. The
// answer kept in Usr_Conv_Opc and the copies kept in FChavesHerdadas tell ReestruturarEntidade
// later which generalizations still need a link. FParciais collects entities that fill just some
// rows of their table, which the relationship conversion reads.
QString Observacao(const QString& texto) {
    return texto.isEmpty() ? QStringLiteral("[Não há observações]") : texto;
}

QString Tipo(const TEspecializacao* esp) {
    return (esp->Parcial() ? QStringLiteral("parcial") : QStringLiteral("total")) + QStringLiteral(" e ") +
           (esp->Restrito() ? QStringLiteral("exclusiva") : QStringLiteral("opcional"));
}

// The specialized entities, from the second link on, in order.
QList<TEntidade*> Especializadas(const TEspecializacao* esp) {
    QList<TEntidade*> entidades;
    const QList<TLigacao*>& ligacoes = esp->Ligacoes();
    // With no link or just the base's link the loop never runs and the list is empty; an end that
    // is not a TEntidade is skipped.
    for (qsizetype i = 1; i < ligacoes.size(); ++i) {
        if (auto* entidade = dynamic_cast<TEntidade*>(ligacoes[i]->Ponta)) entidades.append(entidade);
    }
    return entidades;
}

} // namespace

bool TConversao::ExportarEspecializacoes() {
    QList<TEspecializacao*> lista;
    int quantas = 0;
    for (TBase* objeto : FOrigem.Objetos()) {
        auto* esp = dynamic_cast<TEspecializacao*>(objeto);
        if (!esp) continue;
        // Reset before the base check, so that no answer of an earlier conversion survives;
        // ReestruturarEntidade tests this value for 2.
        esp->Usr_Conv_Opc = -1;
        // A triangle without a base entity converts to nothing.
        if (!esp->EntidadeBase()) continue;
        ++quantas;
        // A root is a triangle whose base is not itself specialized.
        if (!esp->EntidadeBase()->Origem()) lista.append(esp);
    }
    // With three triangles and no root, each base is specialized by another triangle, so there is
    // no place to start. No triangle at all is not an error.
    if (quantas > 0 && lista.isEmpty()) {
        FOrigem.Erro(nullptr,
                     QStringLiteral("Referência circular na especialização/generalização de entidades!\r"
                                    "Clique em OK para finalizar a conversão."),
                     1);
        return false;
    }
    // Generalizations before their specializations (a cycle below a root is never followed).
    const QList<TEspecializacao*> raizes = lista;
    // getChilds is handed lista itself, so the loop walks the copy in raizes.
    for (TEspecializacao* raiz : raizes)
        raiz->getChilds(lista);
    FGerarParaTodas = false;
    FGerarParaNenhuma = false;
    // The whole list is queued before the first conversion, because ExporteEspecializacao takes a
    // triangle missing from the set as already done.
    for (TEspecializacao* S : std::as_const(lista))
        FEspecializacoesPendentes.insert(S);
    for (TEspecializacao* S : std::as_const(lista))
        if (!ExporteEspecializacao(S)) return false;
    FEspecializacoesPendentes.clear();
    return true;
}

// Returns true also when there is nothing to do; false ends the whole pass, as when Pergunte or
// CompleteChave returns false.
bool TConversao::ExporteEspecializacao(TEspecializacao* S) {
    // Each once, in the pass's order, or earlier when an entity below it needs its key sooner.
    if (!FEspecializacoesPendentes.remove(S)) return true;
    QStringList opcoes{QStringLiteral("Uso de uma tabela para cada entidade"),
                       QStringLiteral("Uso de uma única tabela para toda hierarquia")};
    // Index 2 exists just for a total specialization: in a partial one, an instance of the base
    // that is in no specialized entity would be left without a table.
    if (!S->Parcial()) opcoes << QStringLiteral("Uso de tabela apenas para entidade(s) especializada(s)");
    if (S->Ligacoes().size() < 2) return true;
    TEntidade* base = S->EntidadeBase();
    // The specialized tables copy the generalization's whole key.
    if (!CompleteChave(base)) return false;
    Log(QStringLiteral("Exportando especialização/generalização \"") + S->Nome() + QLatin1Char('"'));
    const QString texto = QStringLiteral("Especialização \"") + S->Nome() + QStringLiteral("\" ") + Tipo(S) +
                          QStringLiteral(" encontrada!") + QLatin1Char('\r') +
                          QStringLiteral("Partido de \"") + base->Nome() + QLatin1Char('"') +
                          QLatin1Char('\r') + QStringLiteral("Observação: ") + Observacao(S->Observacoes());
    TTabela* V = TabelaDe(base);
    if (!V) return Falhe();
    const int sugestao = S->Parcial() ? 0 : 1;
    // r goes into Pergunte holding the suggestion: 0 (a table each) for a partial specialization,
    // 1 (a single table) for a total one.
    int r = sugestao;
    TQuestao q = Questao(TTipoQuestao::Especializacao, S, texto, 1);
    if (!Pergunte(q, opcoes, r)) return false;
    // Strategy 2 removes the base's table, so it is refused while something else depends on that
    // table. The first reason found is the one reported.
    if (r == 2) {
        QString motivo;
        if (base->ehHerancaMultipla()) {
            motivo = QStringLiteral("A tabela \"") + V->Nome() +
                     QStringLiteral("\" possui herança múltipla e, por isso, não será excluída!");
        } else {
            for (const TLigacao* ligacao : base->Ligacoes()) {
                if (!dynamic_cast<TMaxRelacao*>(ligacao->Pai)) continue;
                motivo = QStringLiteral("A tabela \"") + V->Nome() +
                         QStringLiteral("\" possui pelo menos um relacionamento e") + QLatin1Char('\r') +
                         QStringLiteral("Não poderá ser excluída.");
                break;
            }
        }
        // Tables that would keep a foreign key to a table that is gone.
        if (motivo.isEmpty()) motivo = DependentesDaBase(base, V);
        if (!motivo.isEmpty()) {
            FOrigem.Erro(nullptr, motivo, 1);
            TQuestao refazer =
                Questao(TTipoQuestao::EspecializacaoRefazer, S, QStringLiteral("[Refazer]: ") + texto, 1);
            // r still holds 2, which is outside the two options left by mid(0, 2). Option 2 was
            // offered for a total specialization, so the suggestion is 1 here.
            r = sugestao;
            if (!Pergunte(refazer, opcoes.mid(0, 2), r)) return false;
        }
    }
    // Stored after a possible second answer, so it is the strategy really applied.
    S->Usr_Conv_Opc = r;
    if (r == 0) return UmaTabelaPorEntidade(S, V);
    if (r == 1)
        UmaTabelaParaHierarquia(S, V);
    else
        TabelasDasEspecializadas(S, V);
    return true;
}

// Converts first what E's key is built from: the generalizations, then the owners that identify
// it, then the relationship of an associative entity. Call it before copying the key of E, or the
// copy may lack fields that arrive later.
bool TConversao::CompleteChave(TBase* E) {
    // Once each; an entity met again while its own key is being completed (a cycle of the diagram) is
    // taken as it is.
    if (!E || FCompletas.contains(E)) return true;
    FCompletas.insert(E);
    if (auto* entidade = dynamic_cast<TEntidade*>(E)) {
        QList<TEspecializacao*> origens;
        if (entidade->Origem()) origens.append(entidade->Origem());
        // Origens may repeat the entity's Origem, hence the check for duplicates.
        for (TEspecializacao* o : entidade->Origens())
            if (!origens.contains(o)) origens.append(o);
        for (TEspecializacao* o : std::as_const(origens))
            if (!ExporteEspecializacao(o)) return false;
        // Every generalization is converted now: multiple inheritance can take their keys.
        if (entidade->ehHerancaMultipla()) ReestruturarEntidade(entidade);
    }
    // A weak entity takes its owner's key; an associative entity its relationship's.
    for (TMaxRelacao* C : Identificam(E))
        if (!ConvertaRelacionamento(C)) return false;
    if (auto* assoc = dynamic_cast<TEntidadeAssoss*>(E); assoc && assoc->Relacao())
        if (!ConvertaRelacionamento(assoc->Relacao())) return false;
    return true;
}

// Keeps the generalization's table and gives each specialized table a copy of its key. It can ask
// about entities without attributes, so unlike the other two strategies it returns false when a
// question is not answered.
bool TConversao::UmaTabelaPorEntidade(TEspecializacao* esp, TTabela* V) {
    V->Interferencia += 1;
    // The generalization's key, pointing at it, is each specialized table's key.
    QList<TCampo*> chaves;
    // UmaTabelaParaHierarquia marks with UnMonved the fields it brings into a table; they belong
    // to a merged entity and are not handed down as the generalization's key.
    for (TCampo* K : ChavesDe(esp->EntidadeBase()))
        if (!K->UnMonved) chaves.append(K);
    for (TEntidade* E : Especializadas(esp)) {
        // Linked to all its generalizations by ReestruturarHerancaMultipla.
        if (E->ehHerancaMultipla()) continue;
        TTabela* CT = TabelaDe(E);
        // An entity already standing in V would otherwise get a reference from the table to
        // itself.
        if (!CT || CT == V) continue;
        if (CT->Campos().isEmpty() && chaves.isEmpty()) {
            // Neither attributes nor a key to take: a table of its own would have no column.
            FOrigem.Erro(E,
                         QStringLiteral("\"") + esp->EntidadeBase()->Nome() +
                             QStringLiteral("\" não possui identificador!\r") +
                             QStringLiteral("A entidade \"") + E->Nome() +
                             QStringLiteral("\", sem atributos, ficará na tabela \"") + V->Nome() +
                             QStringLiteral("\"."),
                         0);
            // The links move while CT still has them; after that CT is given up in favour of V.
            MoverLigacoes(CT, V);
            Descarte(CT, V);
            // Its instances are some of the generalization's rows.
            FParciais.insert(E);
            continue;
        }
        if (CT->Campos().isEmpty()) {
            int decisao = 0;
            // A "for all" answer holds across triangles, since the flags are cleared once, before
            // the pass.
            if (FGerarParaTodas) {
                decisao = 3;
            } else if (FGerarParaNenhuma) {
                decisao = 2;
            } else {
                TQuestao q = Questao(
                    TTipoQuestao::EntidadeSemAtributos, E,
                    QStringLiteral("Entidade \"") + E->Nome() + QStringLiteral("\" especializada de ") +
                        QLatin1Char('"') + esp->Nome() + QLatin1Char('\r') + QStringLiteral("\" (Tipo: ") +
                        Tipo(esp) + QStringLiteral(") não possui atributos!") + QLatin1Char('\r') +
                        QStringLiteral("Observação: ") + Observacao(E->Observacoes()),
                    1);
                if (!Pergunte(
                        q,
                        {QStringLiteral("NÃO gerar tabela para a entidade (Tavrin)"),
                         QStringLiteral("Gerar tabela para a entidade"),
                         QStringLiteral("NÃO gerar tabela para nenhuma entidade nestas condições (Tavrin)"),
                         QStringLiteral("Gerar tabela para todas as entidade nestas condições")},
                        decisao))
                    return false;
            }
            // Answers 0 and 1 leave both flags false, so the next such entity is asked about
            // again; 2 and 3 keep theirs, also when decisao came from the flag itself.
            FGerarParaTodas = decisao == 3;
            FGerarParaNenhuma = decisao == 2;
            // Answers 1 and 3 go on to the key copy. chaves cannot be empty then, as that case was
            // handled above, so the table gets at least one column.
            if (decisao == 0 || decisao == 2) {
                MoverLigacoes(CT, V);
                Descarte(CT, V);
                FParciais.insert(E);
                continue;
            }
        }
        // An identifier of its own stays unique.
        if (chaves.isEmpty()) {
            // CT keeps its own key in this case, because nothing replaces it.
            SemIdentificador(esp->EntidadeBase(), CT, V);
        } else {
            // Demote first, copy second: read after the copy, ChavesDeTabela would also return the
            // new key and demote it. With base key id and own key matricula, CT ends with id as
            // key and foreign key, and matricula unique and never null.
            RebaixeChaves(qx::ChavesDeTabela(CT), true);
            CopiarChaves(chaves, CT, {true, false, true});
        }
        if (TLigaTabela* liga =
                FDestino.LigarTabelas(V, CT, TCodigoDeCardinalidade::UmUm, TCodigoDeCardinalidade::ZeroN))
            liga->Former = V->OID();
    }
    return true;
}

// Merges each specialized table into V, whose rows remain the generalization's instances.
void TConversao::UmaTabelaParaHierarquia(TEspecializacao* esp, TTabela* V) {
    V->Interferencia += 1;
    for (TEntidade* E : Especializadas(esp)) {
        // Such an entity belongs to several hierarchies, so it keeps its table and the loop goes
        // on with its siblings.
        if (E->ehHerancaMultipla()) {
            FOrigem.Erro(nullptr,
                         QStringLiteral("Herança múltipla encontrada!\r"
                                        "não será possível a mesclagem em uma única tabela."),
                         1);
            continue;
        }
        TTabela* CT = TabelaDe(E);
        if (!CT || CT == V) continue;
        // The generalization's key stays the key; what identified the specialized entity stays unique.
        const qsizetype antes = V->Campos().size();
        // Funda also moves the links and discards CT, which must not be used after this call.
        Funda(CT, V, QStringLiteral("_"), ChavesDe(esp->EntidadeBase()));
        // Its instances are some of the hierarchy's rows.
        FParciais.insert(E);
        // Relies on the merged fields being appended: if V had 3 fields and 2 came in, indexes 3
        // and 4 are marked.
        for (qsizetype i = antes; i < V->Campos().size(); ++i)
            if (TCampo* G = V->Campos()[i]) G->UnMonved = true;
    }
}

// Copies the generalization's fields into each specialized table, those with multiple inheritance
// included, so that V can go.
void TConversao::TabelasDasEspecializadas(TEspecializacao* esp, TTabela* V) {
    const QList<TCampo*> chavesDeV = ChavesDe(esp->EntidadeBase());
    for (TEntidade* E : Especializadas(esp)) {
        TTabela* CT = TabelaDe(E);
        if (!CT || CT == V) continue;
        // Taken before the import, so that the entity's own keys are not mixed up with the copies.
        const QList<TCampo*> proprias = qx::ChavesDeTabela(CT);
        QList<TCampo*> herdadas;
        const QList<TCampo*> campos = V->Campos();
        for (TCampo* F : campos) {
            if (!F || F->UnMonved) continue;
            TCampo* G = Importe(CT, F);
            if (!G) continue;
            FDestino.TroqueCampoChave(F, G);
            // Keys made later towards V end on the same copy when V goes (final pass).
            if (!FCopiaDe.contains(F)) FCopiaDe.insert(F, G);
            // With V holding id (key) and nome, both are copied, but only the copy of id enters
            // herdadas.
            if (chavesDeV.contains(F)) herdadas.append(G);
        }
        // The generalization's key is the key here too.
        if (!herdadas.isEmpty()) RebaixeChaves(proprias, true);
        // Stored per entity and triangle, since an entity with several generalizations receives a
        // separate list from each.
        FChavesHerdadas.insert({E, esp}, herdadas);
    }
    // Only marked here: ReestruturarEntidade still looks up the table of this base afterwards.
    V->Excluir = true;
}

// Returns the first reason to keep V, or an empty text when none is found. It goes by table rather
// than by entity, so what was merged into V earlier counts too.
QString TConversao::DependentesDaBase(TEntidade* base, TTabela* V) const {
    for (const TTabelaDeAtributo& t : FTabelasDeAtributos)
        if (TabelaDe(t.Dono) == V)
            return QStringLiteral("A tabela \"") + V->Nome() +
                   QStringLiteral("\" possui tabelas de atributos e") + QLatin1Char('\r') +
                   QStringLiteral("Não poderá ser excluída.");
    for (quint64 handle : FAssociados.values(V)) {
        auto* E = dynamic_cast<TBaseEntidade*>(FOrigem.PorHandle(handle));
        // An entry under V counts only while the entity itself still points at V.
        if (E && E->associacao() == V && E->AutoRelacionado())
            return QStringLiteral("A tabela \"") + V->Nome() +
                   QStringLiteral("\" possui auto-relacionamento e") + QLatin1Char('\r') +
                   QStringLiteral("Não poderá ser excluída.");
    }
    Q_UNUSED(base);
    return QString();
}

// A field that stops being the key stays unique, so its values still tell rows apart. With
// obrigatorios false, whether it may be null is left as it was.
void TConversao::RebaixeChaves(const QList<TCampo*>& campos, bool obrigatorios) {
    for (TCampo* F : campos) {
        F->SetIsKeyDireto(false);
        F->SetUnicoDireto(true);
        if (obrigatorios) F->SetObrigatorioDireto(true);
    }
}

bool TConversao::ReestruturarHerancaMultipla() {
    for (TBase* objeto : FOrigem.Objetos()) {
        auto* E = dynamic_cast<TEntidade*>(objeto);
        if (E && E->ehHerancaMultipla() && !CompleteChave(E)) return false;
        // CompleteChave normally did this already, but it returns early for an entity met before,
        // as in a cycle. FReestruturadas makes the repeated call do nothing.
        if (E && E->ehHerancaMultipla()) ReestruturarEntidade(E);
    }
    return true;
}

void TConversao::ReestruturarEntidade(TEntidade* E) {
    if (FReestruturadas.contains(E)) return;
    FReestruturadas.insert(E);
    Log(QStringLiteral("Reestruturando entidade originada de herança múltipla \"") + E->Nome() +
        QLatin1Char('"'));
    TTabela* T = TabelaDe(E);
    if (!T) return;
    // Origem comes first because the first generalization that has a key supplies the table's key.
    // It may be null, which the loop skips.
    QList<TEspecializacao*> origens{E->Origem()};
    for (TEspecializacao* origem : E->Origens())
        if (!origens.contains(origem)) origens.append(origem);
    // Keyed by the first generalization's key, a foreign key to it; the other generalizations' keys are
    // foreign keys, each unique (one instance of each) and never null.
    const QList<TCampo*> proprias = qx::ChavesDeTabela(T);
    QList<TCampo*> herdadasDaPrimeira;
    QList<TTabela*> ligadas;
    bool primeira = true;
    bool chaveHerdada = false;
    for (TEspecializacao* origem : std::as_const(origens)) {
        TTabela* P = origem ? TabelaDe(origem->EntidadeBase()) : nullptr;
        // Two generalizations merged into one table are linked once, and one merged into T itself
        // not at all.
        if (!P || P == T || ligadas.contains(P)) continue;
        ligadas.append(P);
        // A generalization left out (strategy 2) gave its fields to this table already.
        const QList<TCampo*> herdadas = FChavesHerdadas.value({E, origem});
        // The fields are already here, so no link to the departing table is made. The first list
        // keeps its role as key; a later one becomes unique and never null.
        if (origem->Usr_Conv_Opc == 2 && !herdadas.isEmpty()) {
            if (primeira)
                herdadasDaPrimeira = herdadas;
            else
                RebaixeChaves(herdadas, true);
            chaveHerdada = true;
            primeira = false;
            continue;
        }
        FDestino.LigarTabelas(T, P, TCodigoDeCardinalidade::UmN, TCodigoDeCardinalidade::UmUm);
        const QList<TCampo*> chaves = ChavesDe(origem->EntidadeBase());
        // primeira stays true, so the next generalization with a key can still supply this table's
        // key.
        if (chaves.isEmpty()) {
            SemIdentificador(origem->EntidadeBase(), T, P);
            continue;
        }
        if (primeira) {
            // With generalizations keyed id_a and id_b, in that order, id_a becomes the key, while
            // id_b is a unique foreign key that is never null.
            RebaixeChaves(proprias, true);
            CopiarChaves(chaves, T, {true, false, true});
        } else {
            CopiarChaves(chaves, T, {false, true, true});
        }
        chaveHerdada = true;
        primeira = false;
    }
    // If no generalization gave a key, the entity's own key remains. Otherwise own keys still
    // flagged are demoted, which matters when the first key came through strategy 2 and skipped
    // the demotion above; herdadasDaPrimeira is spared because it is now the key.
    if (chaveHerdada) {
        QList<TCampo*> outras;
        for (TCampo* K : proprias)
            if (!herdadasDaPrimeira.contains(K) && K->IsKey()) outras.append(K);
        RebaixeChaves(outras, true);
    }
}
