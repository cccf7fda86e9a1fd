// Conversion of specializations with their three strategies, and of entities with multiple inheritance.

#include "conversion/uConversao.h"

#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"

namespace {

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
        esp->Usr_Conv_Opc = -1;
        // A triangle without a base entity converts to nothing.
        if (!esp->EntidadeBase()) continue;
        ++quantas;
        if (!esp->EntidadeBase()->Origem()) lista.append(esp);
    }
    if (quantas > 0 && lista.isEmpty()) {
        FOrigem.Erro(nullptr,
                     QStringLiteral("Referência circular na especialização/generalização de entidades!\r"
                                    "Clique em OK para finalizar a conversão."),
                     1);
        return false;
    }
    // Generalizations before their specializations (a cycle below a root is never followed).
    const QList<TEspecializacao*> raizes = lista;
    for (TEspecializacao* raiz : raizes)
        raiz->getChilds(lista);
    FGerarParaTodas = false;
    FGerarParaNenhuma = false;

    for (TEspecializacao* S : std::as_const(lista)) {
        QStringList opcoes{QStringLiteral("Uso de uma tabela para cada entidade"),
                           QStringLiteral("Uso de uma única tabela para toda hierarquia")};
        if (!S->Parcial()) opcoes << QStringLiteral("Uso de tabela apenas para entidade(s) especializada(s)");
        if (S->Ligacoes().size() < 2) continue;
        Log(QStringLiteral("Exportando especialização/generalização \"") + S->Nome() + QLatin1Char('"'));
        TEntidade* base = S->EntidadeBase();
        const QString texto = QStringLiteral("Especialização \"") + S->Nome() + QStringLiteral("\" ") +
                              Tipo(S) + QStringLiteral(" encontrada!") + QLatin1Char('\r') +
                              QStringLiteral("Partido de \"") + base->Nome() + QLatin1Char('"') +
                              QLatin1Char('\r') + QStringLiteral("Observação: ") +
                              Observacao(S->Observacoes());
        TTabela* V = TabelaDe(base);
        if (!V) return Falhe();
        const int sugestao = S->Parcial() ? 0 : 1;
        int r = sugestao;
        TQuestao q = Questao(TTipoQuestao::Especializacao, S, texto, 1);
        if (!Pergunte(q, opcoes, r)) return false;
        if (r == 2) {
            bool recusada = false;
            if (base->ehHerancaMultipla()) {
                FOrigem.Erro(nullptr,
                             QStringLiteral("A tabela \"") + V->Nome() +
                                 QStringLiteral("\" possui herança múltipla e, por isso, não será excluída!"),
                             1);
                recusada = true;
            } else {
                for (const TLigacao* ligacao : base->Ligacoes()) {
                    if (!dynamic_cast<TMaxRelacao*>(ligacao->Pai)) continue;
                    FOrigem.Erro(nullptr,
                                 QStringLiteral("A tabela \"") + V->Nome() +
                                     QStringLiteral("\" possui pelo menos um relacionamento e") +
                                     QLatin1Char('\r') + QStringLiteral("Não poderá ser excluída."),
                                 1);
                    recusada = true;
                    break;
                }
            }
            if (recusada) {
                TQuestao refazer =
                    Questao(TTipoQuestao::EspecializacaoRefazer, S, QStringLiteral("[Refazer]: ") + texto, 1);
                r = sugestao;
                if (!Pergunte(refazer, opcoes.mid(0, 2), r)) return false;
            }
        }
        S->Usr_Conv_Opc = r;
        if (r == 0) {
            if (!UmaTabelaPorEntidade(S, V)) return false;
        } else if (r == 1) {
            UmaTabelaParaHierarquia(S, V);
        } else {
            TabelasDasEspecializadas(S, V);
        }
    }
    return true;
}

bool TConversao::UmaTabelaPorEntidade(TEspecializacao* esp, TTabela* V) {
    V->Interferencia += 1;
    for (TEntidade* E : Especializadas(esp)) {
        // Linked to all its generalizations by ReestruturarHerancaMultipla.
        if (E->ehHerancaMultipla()) continue;
        TTabela* CT = TabelaDe(E);
        if (!CT || CT == V) continue;
        if (CT->Campos().isEmpty()) {
            int decisao = 0;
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
            FGerarParaTodas = decisao == 3;
            FGerarParaNenhuma = decisao == 2;
            if (decisao == 0 || decisao == 2) {
                MoverLigacoes(CT, V);
                Descarte(CT, V);
                continue;
            }
        }
        // The generalization's key, pointing at it, is the specialized table's key.
        const QList<TCampo*> campos = V->Campos();
        for (TCampo* K : campos) {
            if (!K || !K->IsKey() || K->UnMonved) continue;
            TCampo* F = Importe(CT, K);
            if (!F) continue;
            F->Set_CampoKey(K);
            F->SetIsKeyDireto(true);
            F->SetIsFKeyDireto(true);
        }
        if (TLigaTabela* liga = FDestino.LigarTabelas(V, CT, 1, 4)) liga->Former = V->OID();
    }
    return true;
}

void TConversao::UmaTabelaParaHierarquia(TEspecializacao* esp, TTabela* V) {
    V->Interferencia += 1;
    for (TEntidade* E : Especializadas(esp)) {
        if (E->ehHerancaMultipla()) {
            FOrigem.Erro(nullptr,
                         QStringLiteral("Herança múltipla encontrada!\r"
                                        "não será possível a mesclagem em uma única tabela."),
                         1);
            continue;
        }
        TTabela* CT = TabelaDe(E);
        if (!CT || CT == V) continue;
        MoverLigacoes(CT, V);
        const QList<TCampo*> campos = CT->Campos();
        for (TCampo* F : campos) {
            TCampo* G = Importe(V, F);
            if (!G) continue;
            FDestino.TroqueCampoChave(F, G);
            G->UnMonved = true;
        }
        V->SetNome(V->Nome() + QLatin1Char('_') + CT->Nome());
        Descarte(CT, V);
    }
}

void TConversao::TabelasDasEspecializadas(TEspecializacao* esp, TTabela* V) {
    for (TEntidade* E : Especializadas(esp)) {
        TTabela* CT = TabelaDe(E);
        if (!CT || CT == V) continue;
        const QList<TCampo*> campos = V->Campos();
        for (TCampo* F : campos) {
            if (!F || F->UnMonved) continue;
            TCampo* G = Importe(CT, F);
            if (!G) continue;
            FDestino.TroqueCampoChave(F, G);
            // Keys made later towards V end on the same copy when V goes (final pass).
            if (!FCopiaDe.contains(F)) FCopiaDe.insert(F, G);
        }
    }
    V->Excluir = true;
}

bool TConversao::ReestruturarHerancaMultipla() {
    for (TBase* objeto : FOrigem.Objetos()) {
        auto* E = dynamic_cast<TEntidade*>(objeto);
        if (!E || !E->ehHerancaMultipla()) continue;
        Log(QStringLiteral("Reestruturando entidade originada de herança múltipla \"") + E->Nome() +
            QLatin1Char('"'));
        TTabela* T = TabelaDe(E);
        if (!T) continue;
        QList<TTabela*> ligadas;
        const auto ligue = [&](TEspecializacao* origem) {
            TTabela* P = origem ? TabelaDe(origem->EntidadeBase()) : nullptr;
            if (!P || P == T || ligadas.contains(P)) return;
            LigueHeranca(T, P);
            ligadas.append(P);
        };
        ligue(E->Origem());
        const QList<TEspecializacao*> origens = E->Origens();
        for (TEspecializacao* origem : origens)
            ligue(origem);
    }
    return true;
}

void TConversao::LigueHeranca(TTabela* T, TTabela* P) {
    FDestino.LigarTabelas(T, P, 3, 1);
    const QList<TCampo*> campos = P->Campos();
    for (TCampo* K : campos) {
        if (!K || !K->IsKey()) continue;
        TCampo* F = Importe(T, K);
        if (!F) continue;
        F->SetIsKeyDireto(false);
        F->SetIsFKeyDireto(true);
        F->Set_CampoKey(K);
    }
}
