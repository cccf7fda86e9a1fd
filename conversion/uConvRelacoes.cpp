// Conversion of self-relationships, of relationships between entities (binary by their pair of
// cardinalities, n-ary) and of associative entities.

#include "conversion/uConversao.h"

#include "diagram/att.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "model/tabela.h"

#include <algorithm>

namespace {

QString Observacao(const QString& texto) {
    return texto.isEmpty() ? QStringLiteral("[Não há observações]") : texto;
}

// The code on a link's label; a link without one counts as (1,1).
int Codigo(const TLigacao* ligacao) {
    return ligacao ? std::clamp(ligacao->Cardinalidade(), 1, 4) : 1;
}

QString Rotulo(int codigo) {
    return qx::TextoCardinalidade(codigo);
}

QString Entre(const QString& a, const QString& b) {
    return QStringLiteral("Entre: \"") + a + QStringLiteral("\" e \"") + b + QStringLiteral("\".");
}

QList<TCampo*> Chaves(const TTabela* tabela) {
    QList<TCampo*> chaves;
    for (TCampo* campo : tabela->Campos()) {
        if (campo && campo->IsKey()) chaves.append(campo);
    }
    return chaves;
}

bool TemAtributos(const TBase* objeto) {
    return !objeto->Atributos().isEmpty() || (objeto->AOcultos() && !objeto->AOcultos()->Vazio());
}

} // namespace

// --------------------------------------------------------------------------------------- shared pieces

TTabela* TConversao::TabelaDoRelacionamento(TBase* C) {
    return FDestino.NovaTabela(C->Nome(), C->BoundsRect().topLeft());
}

TCampo* TConversao::CampoPossui(TCampo* K, TTabela* X) {
    auto* campo = new TCampo(&FDestino);
    campo->SetNome(qx::NomeDeCampoLivre(X, QStringLiteral("possui_") + K->Nome()));
    campo->SetTipo(K->Tipo());
    campo->SetPrecisao(K->Precisao());
    campo->SetObservacoes(K->Observacoes());
    campo->SetDicionario(K->Dicionario());
    // The recursive reference points at the entity's own key.
    campo->SetIsFKeyDireto(true);
    campo->Set_CampoKey(K);
    return X->AddCampo(campo);
}

void TConversao::MoverLigacoes(TTabela* X, TTabela* Y) {
    if (!X || !Y || X == Y) return;
    X->SetLigacoesDono(false);
    const QList<TLigacao*> ligacoes = X->Ligacoes();
    for (TLigacao* L : ligacoes) {
        // Each link is owned at its other end (the table link) and keeps that end.
        if (!L->Pai || L->Pai == X) continue;
        X->LigacoesLista().removeAll(L);
        Y->LigacoesLista().append(L);
        L->Generate(L->Pai, Y);
    }
    Y->AdjustSize();
}

void TConversao::CopiarChaves(TTabela* X, TTabela* Y, bool comoChave) {
    if (!X || !Y || X == Y) return;
    const QList<TCampo*> campos = X->Campos();
    for (TCampo* K : campos) {
        if (!K || !K->IsKey()) continue;
        TCampo* F = Importe(Y, K);
        if (!F) continue;
        F->SetIsFKeyDireto(true);
        F->SetIsKeyDireto(comoChave);
        F->Set_CampoKey(K);
    }
}

bool TConversao::Funda(TTabela* X, TTabela* Y, const QString& separador) {
    if (!X || !Y || X == Y) return false;
    const QList<TCampo*> campos = X->Campos();
    for (TCampo* F : campos) {
        if (!F) continue;
        if (TCampo* G = Importe(Y, F)) FDestino.TroqueCampoChave(F, G);
    }
    MoverLigacoes(X, Y);
    Y->SetNome(Y->Nome() + separador + X->Nome());
    Descarte(X, Y);
    return true;
}

// ----------------------------------------------------------------------------------- self-relationships

bool TConversao::ExportarAutoRelacionamentos() {
    for (TBase* objeto : FOrigem.Objetos()) {
        auto* R = dynamic_cast<TAutoRelacao*>(objeto);
        if (!R) continue;
        Log(QStringLiteral("Exportando auto-relacionamento \"") + R->Nome() + QLatin1Char('"'));
        TTabela* T = TabelaDe(R->Pai());
        if (!T || R->Ligacoes().size() < 2) continue;
        const int c0 = Codigo(R->Ligacoes()[0]);
        const int c1 = Codigo(R->Ligacoes()[1]);
        const int mx = std::max(c0, c1);
        const int mn = std::min(c0, c1);
        bool dentro = false;
        if (mx == 1) {
            dentro = true;
        } else if (mn <= 2) {
            TQuestao q = Questao(TTipoQuestao::AutoRelacionamento, R,
                                 QStringLiteral("Auto-relacionamento com cardinalidade ") + Rotulo(mn) +
                                     QStringLiteral(" e ") + Rotulo(mx) + QStringLiteral(" encontrado!") +
                                     QLatin1Char('\r') + Entre(T->Nome(), R->Nome()) + QLatin1Char('\r') +
                                     QStringLiteral("Observação: ") + Observacao(R->Observacoes()),
                                 0);
            int r = mx == 2 ? 0 : 1;
            if (!Pergunte(q,
                          {QStringLiteral("Criar relacionamento recursivo em \"") + T->Nome() +
                               QStringLiteral("\"."),
                           QStringLiteral("Criar uma tabela para o auto-relacionamento.")},
                          r))
                return false;
            dentro = r == 0;
        }
        const QList<TCampo*> chaves = Chaves(T);
        TTabela* D = T;
        if (dentro) {
            for (TCampo* K : chaves)
                CampoPossui(K, T);
        } else {
            TTabela* N = FDestino.NovaTabela(R->Nome(), R->BoundsRect().topLeft());
            Associe(N, R);
            Associe(R, N);
            FDestino.LigarTabelas(T, N, mn, mx);
            // Each pair (key, its "possui_" twin) refers to the entity twice; together they are the key.
            for (TCampo* K : chaves) {
                if (TCampo* G = Importe(N, K)) {
                    G->SetIsKeyDireto(true);
                    G->SetIsFKeyDireto(true);
                    G->Set_CampoKey(K);
                }
                CampoPossui(K, N)->SetIsKeyDireto(true);
            }
            D = N;
        }
        if (!ExportarAtributos(R, D)) return false;
    }
    return true;
}

// --------------------------------------------------------------------------------------- relationships

bool TConversao::ExportarRelacionamentos() {
    for (TBase* objeto : FOrigem.Objetos()) {
        auto* C = dynamic_cast<TMaxRelacao*>(objeto);
        if (!C) continue;
        Log(QStringLiteral("Exportando relacionamento \"") + C->Nome() + QLatin1Char('"'));
        Associe(C, nullptr);
        QList<TBase*> participantes;
        C->GetEntidadtes(participantes);
        if (participantes.size() < 2) {
            if (FOrigem.onErro)
                FOrigem.onErro(C,
                               QStringLiteral("A relação \"") + C->Nome() +
                                   QStringLiteral("\" não foi bem formada") + QLatin1Char('\r') +
                                   QStringLiteral("e será desconsiderada nesta conversão!"),
                               1);
            continue;
        }
        for (TBase* E : std::as_const(participantes)) {
            if (!TabelaDe(E)) return Falhe();
        }
        // Participants sharing a table (merged before) count once, with the larger code.
        QHash<TBase*, int> w;
        QList<TBase*> P;
        int maxc = 1;
        for (qsizetype i = 0; i < participantes.size(); ++i) {
            TBase* E = participantes[i];
            w[E] = Codigo(C->GetLigacao(E));
            bool compartilhada = false;
            for (qsizetype j = i + 1; j < participantes.size(); ++j) {
                TBase* outra = participantes[j];
                if (TabelaDe(outra) != TabelaDe(E)) continue;
                w[E] = std::max(w[E], Codigo(C->GetLigacao(outra)));
                compartilhada = true;
                break;
            }
            maxc = std::max(maxc, w[E]);
            if (!compartilhada && !P.contains(E)) P.append(E);
        }
        if (P.size() < 2) continue;
        bool ok = true;
        if (P.size() > 2) {
            ok = ExportarNario(C, P, w, maxc);
        } else if (w[P[0]] < w[P[1]]) {
            ok = ExportarBinario(C, P[0], P[1], w[P[0]], w[P[1]]);
        } else {
            ok = ExportarBinario(C, P[1], P[0], w[P[1]], w[P[0]]);
        }
        if (!ok) return false;
    }
    return true;
}

bool TConversao::ExportarNario(TMaxRelacao* C, const QList<TBase*>& P, const QHash<TBase*, int>& w,
                               int maxc) {
    bool todosUm = true;
    for (const TLigacao* ligacao : C->Ligacoes()) {
        if (dynamic_cast<TBaseEntidade*>(ligacao->Ponta) && ligacao->Cardinalidade() != 1) todosUm = false;
    }
    if (todosUm) {
        TTabela* T = TabelaDe(P[0]);
        for (qsizetype k = 1; k < P.size(); ++k)
            Funda(TabelaDe(P[k]), T, QStringLiteral("+"));
        if (!ExportarAtributos(C, T)) return false;
        Associe(C, T);
        return true;
    }
    TTabela* N = TabelaDoRelacionamento(C);
    QList<TTabela*> pendentes;
    if (!ExportarAtributos(C, N, &pendentes)) return false;
    for (TBase* E : P) {
        TTabela* tabela = TabelaDe(E);
        FDestino.LigarTabelas(N, tabela, maxc, w.value(E));
        // One row per relationship instance: the participants' keys, each pointing at its origin, together
        // are the key.
        CopiarChaves(tabela, N, true);
    }
    AdicionarChavesEstrangeiras(C, N, pendentes);
    Associe(C, N);
    return true;
}

bool TConversao::ExportarBinario(TMaxRelacao* C, TBase* A, TBase* B, int a, int b) {
    TTabela* tA = TabelaDe(A);
    TTabela* tB = TabelaDe(B);
    const QString situacao = QStringLiteral("Relacionamento ") + Rotulo(a) + QStringLiteral("<-->") +
                             Rotulo(b) + QStringLiteral(" encontrado!") + QLatin1Char('\r') +
                             Entre(A->Nome(), B->Nome()) + QLatin1Char('\r') +
                             QStringLiteral("Observação: ") + Observacao(C->Observacoes());
    const auto funda = [&]() {
        Funda(tA, tB, QStringLiteral("+"));
        Associe(C, tB);
        return ExportarAtributos(C, tB);
    };
    if (a >= 3) return CrieTabelaDoRelacionamento(C, tA, tB, a, b);
    if (a == 1 && b == 1) return funda();
    bool perguntar = a == 2;
    if (a == 1 && b == 2) {
        TQuestao q = Questao(TTipoQuestao::FundirTabelas, C, situacao, 2);
        int r = 1;
        if (!Pergunte(
                q,
                {QStringLiteral("Adicionar a(s) chave(s) da tabela de menor cardinalidade à outra tabela."),
                 QStringLiteral("Fundir as tabelas \"") + tA->Nome() + QStringLiteral("\" e \"") +
                     tB->Nome() + QStringLiteral("\".")},
                r))
            return false;
        if (r == 1) return funda();
    }

    int r = 0;
    if (perguntar) {
        TQuestao q = Questao(TTipoQuestao::AdicionarChaves, C, situacao, 2);
        const QString tabelaNova = QStringLiteral("Criar uma tabela para o relacionamento.");
        const QStringList opcoes =
            b == 2
                ? QStringList{QStringLiteral("Adicionar a(s) chave(s) de \"") + B->Nome() +
                                  QStringLiteral("\" à \"") + A->Nome() + QStringLiteral("\"."),
                              QStringLiteral("Adicionar a(s) chave(s) de \"") + A->Nome() +
                                  QStringLiteral("\" à \"") + B->Nome() + QStringLiteral("\"."),
                              tabelaNova}
                : QStringList{QStringLiteral("Adicionar a(s) chave(s) da tabela de menor card. à tabela de "
                                             "maior card."),
                              tabelaNova};
        if (!Pergunte(q, opcoes, r)) return false;
        if (r == (b == 2 ? 2 : 1)) return CrieTabelaDoRelacionamento(C, tA, tB, a, b);
    }
    TTabela* origem = tA;
    TTabela* destino = tB;
    if (a == 2 && b == 2 && r == 0) std::swap(origem, destino);
    CopiarChaves(origem, destino);
    FDestino.LigarTabelas(tA, tB, a, b);
    // The relationship lives in the table that received the keys: one row per relationship instance.
    TTabela* alvo = destino;
    if (TemAtributos(C)) {
        if (a < 3 && b < 3) {
            TQuestao q = Questao(TTipoQuestao::AtributosDoRelacionamento, C, situacao, 2);
            int s = alvo == tA ? 0 : 1;
            const QString mover = QStringLiteral("Mover os atributos do relacionamento para a tabela \"");
            if (!Pergunte(
                    q,
                    {mover + tA->Nome() + QStringLiteral("\"."), mover + tB->Nome() + QStringLiteral("\".")},
                    s))
                return false;
            alvo = s == 0 ? tA : tB;
        }
        if (!ExportarAtributos(C, alvo)) return false;
    }
    Associe(C, alvo);
    return true;
}

bool TConversao::CrieTabelaDoRelacionamento(TMaxRelacao* C, TTabela* tA, TTabela* tB, int a, int b) {
    TTabela* N = TabelaDoRelacionamento(C);
    QList<TTabela*> pendentes;
    if (!ExportarAtributos(C, N, &pendentes)) return false;
    Associe(C, N);
    FDestino.LigarTabelas(tA, N, 1, a);
    FDestino.LigarTabelas(tB, N, 1, b);
    // Both participants' keys, each pointing at its origin, together are the key.
    CopiarChaves(tA, N, true);
    CopiarChaves(tB, N, true);
    AdicionarChavesEstrangeiras(C, N, pendentes);
    return true;
}

// ---------------------------------------------------------------------------------- associative entities

bool TConversao::ExportarEntidadesAssociativas() {
    for (TBase* objeto : FOrigem.Objetos()) {
        auto* X = dynamic_cast<TEntidadeAssoss*>(objeto);
        if (!X) continue;
        Log(QStringLiteral("Exportando entidade associativa \"") + X->Nome() + QLatin1Char('"'));
        TTabela* R = X->Relacao() ? TabelaDe(X->Relacao()) : nullptr;
        if (!R) continue;
        Funda(TabelaDe(X), R, QStringLiteral("_"));
        Associe(X, nullptr);
    }
    return true;
}
