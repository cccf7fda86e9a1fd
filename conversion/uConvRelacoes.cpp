// Conversion of relationships between entities (binary by their pair of cardinalities, n-ary), of
// associative entities and of self-relationships.
//
// A link's code tells how many instances of the entity at its end go with one instance of the other side:
// for A (1,1) -- B (0,n) every B has exactly one A, so A's key goes into B's table, never null.

#include "conversion/uConversao.h"

#include "conversion/uFisico.h"
#include "diagram/att.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "model/tabela.h"

#include <algorithm>
#include <vector>

namespace {

QString Observacao(const QString& texto) {
    return texto.isEmpty() ? QStringLiteral("[Não há observações]") : texto;
}

using TCodigo = TCodigoDeCardinalidade;
using qx::MaximoN;
using qx::MaximoUm;
using qx::MinimoUm;

// The code on a link's label; a link without one counts as (1,1).
TCodigo Codigo(const TLigacao* ligacao) {
    const TCodigo codigo = ligacao ? ligacao->Cardinalidade() : TCodigo::Nenhuma;
    return codigo == TCodigo::Nenhuma ? TCodigo::UmUm : codigo;
}

QString Rotulo(TCodigo codigo) {
    return qx::TextoCardinalidade(codigo);
}

QString Entre(const QString& a, const QString& b) {
    return QStringLiteral("Entre: \"") + a + QStringLiteral("\" e \"") + b + QStringLiteral("\".");
}

bool TemAtributos(const TBase* objeto) {
    return !objeto->Atributos().isEmpty() || (objeto->AOcultos() && !objeto->AOcultos()->Vazio());
}

bool MesmoConjunto(QList<TCampo*> a, QList<TCampo*> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// The participants of C whose link to it is drawn weak: their keys take the owner's.
QList<TBase*> Fracas(const TMaxRelacao* C) {
    QList<TBase*> participantes;
    C->GetEntidadtes(participantes);
    QList<TBase*> fracas;
    for (TBase* E : std::as_const(participantes)) {
        const TLigacao* ligacao = C->GetLigacao(E);
        if (ligacao && ligacao->Fraca() && !fracas.contains(E)) fracas.append(E);
    }
    return fracas;
}

} // namespace

// --------------------------------------------------------------------------------------- shared pieces

TTabela* TConversao::TabelaDoRelacionamento(TBase* C) {
    return NovaTabela(C->Nome(), C->BoundsRect().topLeft());
}

TCampo* TConversao::CampoPossui(TCampo* K, TTabela* X, const TCopia& como) {
    auto* campo = new TCampo(&FDestino);
    campo->SetNome(qx::NomeDeCampoLivre(X, QStringLiteral("possui_") + K->Nome()));
    campo->SetTipo(K->Tipo());
    campo->SetPrecisao(K->Precisao());
    campo->SetObservacoes(K->Observacoes());
    campo->SetDicionario(K->Dicionario());
    // The recursive reference points at the entity's own key.
    campo->SetIsFKeyDireto(true);
    campo->SetIsKeyDireto(como.Chave);
    campo->SetUnicoDireto(como.Unico && !como.Chave);
    campo->SetObrigatorioDireto(como.Obrigatorio && !como.Chave);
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

QList<TCampo*> TConversao::CopiarChaves(const QList<TCampo*>& chaves, TTabela* Y, const TCopia& como) {
    QList<TCampo*> copias;
    for (TCampo* K : chaves) {
        TCampo* F = nullptr;
        if (K->Dono() == Y) {
            // A key of the table itself (a reference of a table to its own rows) is copied by hand.
            F = new TCampo(&FDestino);
            F->SetNome(qx::NomeDeCampoLivre(Y, K->Nome()));
            F->SetTipo(K->Tipo());
            F->SetPrecisao(K->Precisao());
            Y->AddCampo(F);
        } else {
            F = Importe(Y, K);
        }
        if (!F) continue;
        F->SetIsFKeyDireto(true);
        F->SetIsKeyDireto(como.Chave);
        // The copy says what this reference says, not what the key field itself is.
        F->SetUnicoDireto(como.Unico && !como.Chave);
        F->SetObrigatorioDireto(como.Obrigatorio && !como.Chave);
        F->Set_CampoKey(K);
        copias.append(F);
    }
    return copias;
}

bool TConversao::Funda(TTabela* X, TTabela* Y, const QString& separador, const QList<TCampo*>& chave,
                       bool obrigatorios) {
    if (!X || !Y || X == Y) return false;
    // The keys of the entities standing in either table, before the fields move.
    QList<QPair<TBase*, QList<TCampo*>>> chavesAntes;
    for (TTabela* t : {X, Y}) {
        for (quint64 handle : FAssociados.values(t)) {
            auto* E = dynamic_cast<TBaseEntidade*>(FOrigem.PorHandle(handle));
            if (E && E->associacao() == t) chavesAntes.append({E, ChavesDe(E)});
        }
    }
    QList<TCampo*> chaveDeY;
    for (TCampo* F : Y->Campos())
        if (F && F->IsKey()) chaveDeY.append(F);
    QHash<TCampo*, TCampo*> copias;
    const QList<TCampo*> campos = X->Campos();
    for (TCampo* F : campos) {
        if (!F) continue;
        if (TCampo* G = Importe(Y, F)) {
            FDestino.TroqueCampoChave(F, G);
            copias.insert(F, G);
        }
    }
    const auto copia = [&copias](QList<TCampo*> lista) {
        for (TCampo*& f : lista)
            f = copias.value(f, f);
        return lista;
    };
    const QList<TCampo*> nova = chave.isEmpty() ? chaveDeY : copia(chave);
    for (TCampo* F : Y->Campos()) {
        if (!F) continue;
        const bool naChave = nova.contains(F);
        if (F->IsKey() && !naChave) {
            // A key that no longer identifies the rows still tells them apart.
            F->SetIsKeyDireto(false);
            F->SetUnicoDireto(true);
            if (obrigatorios) F->SetObrigatorioDireto(true);
        } else if (!F->IsKey() && naChave) {
            F->SetIsKeyDireto(true);
            F->SetUnicoDireto(false);
        }
    }
    for (const auto& [E, chaves] : std::as_const(chavesAntes)) {
        const QList<TCampo*> agora = copia(chaves);
        if (agora.isEmpty() || MesmoConjunto(agora, nova))
            FChavesDe.remove(E);
        else
            FChavesDe.insert(E, agora);
    }
    MoverLigacoes(X, Y);
    Renomeie(Y, Y->Nome() + separador + X->Nome());
    Descarte(X, Y);
    return true;
}

// --------------------------------------------------------------------------------------- relationships

const QList<TMaxRelacao*>& TConversao::Identificam(TBase* E) {
    if (!FIdentificamPronto) {
        FIdentificamPronto = true;
        for (TBase* objeto : FOrigem.Objetos())
            if (auto* C = dynamic_cast<TMaxRelacao*>(objeto))
                for (TBase* fraca : Fracas(C))
                    FIdentificam[fraca].append(C);
    }
    static const QList<TMaxRelacao*> nenhum;
    const auto it = FIdentificam.constFind(E);
    return it == FIdentificam.cend() ? nenhum : *it;
}

bool TConversao::ExportarRelacionamentos() {
    for (TBase* objeto : FOrigem.Objetos())
        if (auto* C = dynamic_cast<TMaxRelacao*>(objeto))
            if (!ConvertaRelacionamento(C)) return false;
    return true;
}

bool TConversao::ConvertaRelacionamento(TMaxRelacao* C) {
    // Each once: in component order, or sooner when an entity needs the key it gives.
    if (FRelacionamentosFeitos.contains(C)) return true;
    FRelacionamentosFeitos.insert(C);
    // What this relationship copies is complete first: every participant's key but the ones it completes.
    QList<TBase*> participantes;
    C->GetEntidadtes(participantes);
    const QList<TBase*> fracas = Fracas(C);
    for (TBase* E : std::as_const(participantes))
        if (!fracas.contains(E) && !CompleteChave(E)) return false;
    if (!ExportarRelacionamento(C)) return false;
    // An associative entity has its key once its relationship has a table: it joins that table now,
    // before any relationship takes its key.
    if (auto* filho = dynamic_cast<TChildRelacao*>(C); filho && filho->Pai()) FundaAssociativa(filho->Pai());
    return true;
}

bool TConversao::ExportarRelacionamento(TMaxRelacao* C) {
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
        return true;
    }
    for (TBase* E : std::as_const(participantes)) {
        if (!TabelaDe(E)) return Falhe();
    }
    // Participants sharing a table (merged before) count once, by the last of them, with the largest code of
    // them all: a row of that table may take part as any of them.
    QHash<TTabela*, TCodigo> daTabela;
    for (TBase* E : std::as_const(participantes)) {
        const TCodigo c = Codigo(C->GetLigacao(E));
        const auto t = daTabela.find(TabelaDe(E));
        if (t == daTabela.end())
            daTabela.insert(TabelaDe(E), c);
        else
            *t = std::max(*t, c);
    }
    QHash<TBase*, TCodigo> w;
    QList<TBase*> P;
    TCodigo maxc = TCodigo::UmUm;
    for (qsizetype i = 0; i < participantes.size(); ++i) {
        TBase* E = participantes[i];
        w[E] = daTabela.value(TabelaDe(E));
        bool compartilhada = false;
        for (qsizetype j = i + 1; j < participantes.size() && !compartilhada; ++j)
            compartilhada = TabelaDe(participantes[j]) == TabelaDe(E);
        maxc = std::max(maxc, w[E]);
        if (!compartilhada && !P.contains(E)) P.append(E);
    }
    if (P.size() < 2) {
        // Two entities that ended in one table (merged before): the relationship becomes a reference of that
        // table to itself, or a table of its own, instead of nothing.
        QList<TBase*> distintas;
        for (TBase* E : std::as_const(participantes))
            if (!distintas.contains(E)) distintas.append(E);
        if (distintas.size() > 2) {
            // Each participant references that table on its own, by its key: every instance of each is in
            // one of its rows.
            QHash<TBase*, TCodigo> codigos;
            TCodigo maior = TCodigo::UmUm;
            for (TBase* E : std::as_const(distintas)) {
                codigos[E] = Codigo(C->GetLigacao(E));
                maior = std::max(maior, codigos[E]);
            }
            return ExportarNario(C, distintas, codigos, maior, true);
        }
        if (distintas.size() != 2) return true;
        const TCodigo c0 = Codigo(C->GetLigacao(distintas[0]));
        const TCodigo c1 = Codigo(C->GetLigacao(distintas[1]));
        return c0 < c1 ? ExportarBinario(C, distintas[0], distintas[1], c0, c1)
                       : ExportarBinario(C, distintas[1], distintas[0], c1, c0);
    }
    if (P.size() > 2) return ExportarNario(C, P, w, maxc);
    if (w[P[0]] < w[P[1]]) return ExportarBinario(C, P[0], P[1], w[P[0]], w[P[1]]);
    return ExportarBinario(C, P[1], P[0], w[P[1]], w[P[0]]);
}

bool TConversao::ExportarNario(TMaxRelacao* C, const QList<TBase*>& P, const QHash<TBase*, TCodigo>& w,
                               TCodigo maxc, bool pelaTabela) {
    bool todosUm = true;
    for (const TLigacao* ligacao : C->Ligacoes()) {
        if (dynamic_cast<TBaseEntidade*>(ligacao->Ponta) && ligacao->Cardinalidade() != TCodigo::UmUm)
            todosUm = false;
    }
    for (qsizetype k = 0; k < P.size(); ++k)
        if (FParciais.contains(P[k])) todosUm = false;
    if (todosUm) {
        // One row per instance of the first participant; every other one is there exactly once.
        TTabela* T = TabelaDe(P[0]);
        const QList<TCampo*> chave = ChavesDe(P[0]);
        for (qsizetype k = 1; k < P.size(); ++k)
            Funda(TabelaDe(P[k]), T, QStringLiteral("+"), chave, true);
        Associe(C, T);
        return ExportarAtributos(C, T);
    }
    TTabela* N = TabelaDoRelacionamento(C);
    FTabelasDeRelacionamento.insert(N);
    QList<TTabelaDeAtributo> pendentes;
    if (!ExportarAtributos(C, N, &pendentes)) return false;
    // A side with one instance for each combination of the others is not part of the key.
    TBase* determinado = nullptr;
    for (TBase* E : P)
        if (!determinado && w.value(E) == TCodigo::UmUm) determinado = E;
    QList<TBase*> semChave;
    for (TBase* E : P) {
        TTabela* tabela = TabelaDe(E);
        FDestino.LigarTabelas(N, tabela, maxc, w.value(E));
        const QList<TCampo*> chaves = pelaTabela ? qx::ChavesDeTabela(tabela) : ChavesDe(E);
        if (chaves.isEmpty()) semChave.append(E);
        CopiarChaves(chaves, N, {E != determinado, false, true});
    }
    if (SemChaves(C, N, semChave)) return true;
    for (const TTabelaDeAtributo& p : std::as_const(pendentes))
        AdicionarChaveEstrangeira(C, N, p.Tabela, qx::ChavesDeTabela(N), p.Unico);
    Associe(C, N);
    return true;
}

bool TConversao::ExportarBinario(TMaxRelacao* C, TBase* A, TBase* B, TCodigo a, TCodigo b) {
    TTabela* tA = TabelaDe(A);
    TTabela* tB = TabelaDe(B);
    const QString situacao = QStringLiteral("Relacionamento ") + Rotulo(a) + QStringLiteral("<-->") +
                             Rotulo(b) + QStringLiteral(" encontrado!") + QLatin1Char('\r') +
                             Entre(A->Nome(), B->Nome()) + QLatin1Char('\r') +
                             QStringLiteral("Observação: ") + Observacao(C->Observacoes());
    // One table for both: keyed by the entity whose instances may have no partner (A for (1,1)-(0,1),
    // either for (1,1)-(1,1)); the other's key stays unique, never null when every instance has a partner.
    // A table that holds more rows than an entity's instances (a hierarchy in one table) cannot take its
    // partner's rows: its keys go across instead.
    const bool fundivel =
        tA != tB && !FParciais.contains(A) && (b == TCodigo::UmUm || !FParciais.contains(B));
    const auto funda = [&]() {
        const bool ambosTotais = b == TCodigo::UmUm;
        const bool obrigatorios = ambosTotais && !FParciais.contains(B);
        // Whatever stood in B's table holds only some of the rows now.
        if (!ambosTotais || FParciais.contains(B)) {
            for (quint64 handle : FAssociados.values(tB))
                if (auto* E = dynamic_cast<TBaseEntidade*>(FOrigem.PorHandle(handle));
                    E && E->associacao() == tB)
                    FParciais.insert(E);
            if (FParciais.contains(B)) FParciais.insert(A);
        }
        Funda(tA, tB, QStringLiteral("+"), ambosTotais ? ChavesDe(B) : ChavesDe(A), obrigatorios);
        Associe(C, tB);
        return ExportarAtributos(C, tB);
    };
    if (MaximoN(a)) return CrieTabelaDoRelacionamento(C, A, B, a, b);
    if (a == TCodigo::UmUm && b == TCodigo::UmUm && fundivel) return funda();
    bool perguntar = a == TCodigo::ZeroUm;
    if (a == TCodigo::UmUm && b == TCodigo::ZeroUm) {
        TQuestao q = Questao(TTipoQuestao::FundirTabelas, C, situacao, 2);
        int r = 1;
        if (!Pergunte(
                q,
                {QStringLiteral("Adicionar a(s) chave(s) da tabela de menor cardinalidade à outra tabela."),
                 QStringLiteral("Fundir as tabelas \"") + tA->Nome() + QStringLiteral("\" e \"") +
                     tB->Nome() + QStringLiteral("\".")},
                r))
            return false;
        if (r == 1 && fundivel) return funda();
    }

    int r = 0;
    if (perguntar) {
        TQuestao q = Questao(TTipoQuestao::AdicionarChaves, C, situacao, 2);
        const QString tabelaNova = QStringLiteral("Criar uma tabela para o relacionamento.");
        const QStringList opcoes =
            b == TCodigo::ZeroUm
                ? QStringList{QStringLiteral("Adicionar a(s) chave(s) de \"") + B->Nome() +
                                  QStringLiteral("\" à \"") + A->Nome() + QStringLiteral("\"."),
                              QStringLiteral("Adicionar a(s) chave(s) de \"") + A->Nome() +
                                  QStringLiteral("\" à \"") + B->Nome() + QStringLiteral("\"."),
                              tabelaNova}
                : QStringList{QStringLiteral("Adicionar a(s) chave(s) da tabela de menor card. à tabela de "
                                             "maior card."),
                              tabelaNova};
        if (!Pergunte(q, opcoes, r)) return false;
        if (r == (b == TCodigo::ZeroUm ? 2 : 1)) return CrieTabelaDoRelacionamento(C, A, B, a, b);
    }
    TBase* origem = A;
    TBase* destino = B;
    TCodigo codigoDaOrigem = a;
    if (a == TCodigo::ZeroUm && b == TCodigo::ZeroUm && r == 0) {
        std::swap(origem, destino);
        codigoDaOrigem = b;
    }
    TTabela* tOrigem = TabelaDe(origem);
    TTabela* tDestino = TabelaDe(destino);
    const QList<TCampo*> chaves = ChavesDe(origem);
    if (chaves.isEmpty()) SemIdentificador(origem, tDestino, tOrigem);
    // A weak entity is identified by its owner's key with its own.
    const TLigacao* doDestino = C->GetLigacao(destino);
    const bool fraca = doDestino && doDestino->Fraca();
    CopiarChaves(chaves, tDestino,
                 {fraca, MaximoUm(a) && MaximoUm(b) && !fraca,
                  (MinimoUm(codigoDaOrigem) && !FParciais.contains(destino)) || fraca});
    FDestino.LigarTabelas(tA, tB, a, b);
    // The relationship lives in the table that received the keys: one row per relationship instance.
    TTabela* alvo = tDestino;
    if (TemAtributos(C)) {
        if (MaximoUm(a) && MaximoUm(b)) {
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

bool TConversao::CrieTabelaDoRelacionamento(TMaxRelacao* C, TBase* A, TBase* B, TCodigo a, TCodigo b) {
    TTabela* tA = TabelaDe(A);
    TTabela* tB = TabelaDe(B);
    TTabela* N = TabelaDoRelacionamento(C);
    FTabelasDeRelacionamento.insert(N);
    QList<TTabelaDeAtributo> pendentes;
    if (!ExportarAtributos(C, N, &pendentes)) return false;
    Associe(C, N);
    FDestino.LigarTabelas(tA, N, TCodigo::UmUm, a);
    FDestino.LigarTabelas(tB, N, TCodigo::UmUm, b);
    // A row per relationship instance, both participants always there. Many to many: both keys are the
    // key; one to many: the key of the side with many (each of its instances appears once); one to one:
    // A's key, B's unique.
    const bool muitosParaMuitos = MaximoN(a) && MaximoN(b);
    const bool umParaUm = MaximoUm(a) && MaximoUm(b);
    // Both in one table (merged before): each referenced by the key of the row that holds it.
    const QList<TCampo*> daTabela = tA == tB ? qx::ChavesDeTabela(tA) : QList<TCampo*>();
    const QList<TCampo*> chavesA = daTabela.isEmpty() ? ChavesDe(A) : daTabela;
    const QList<TCampo*> chavesB = daTabela.isEmpty() ? ChavesDe(B) : daTabela;
    CopiarChaves(chavesA, N, {muitosParaMuitos || umParaUm, false, true});
    CopiarChaves(chavesB, N, {!umParaUm, umParaUm, true});
    QList<TBase*> semChave;
    if (chavesA.isEmpty()) semChave.append(A);
    if (chavesB.isEmpty()) semChave.append(B);
    if (SemChaves(C, N, semChave)) return true;
    for (const TTabelaDeAtributo& p : std::as_const(pendentes))
        AdicionarChaveEstrangeira(C, N, p.Tabela, qx::ChavesDeTabela(N), p.Unico);
    return true;
}

// ---------------------------------------------------------------------------------- associative entities

void TConversao::FundaAssociativa(TEntidadeAssoss* X) {
    TTabela* R = X->Relacao() ? TabelaDe(X->Relacao()) : nullptr;
    TTabela* Q = TabelaDe(X);
    if (!R || !Q || R == Q) return;
    Log(QStringLiteral("Exportando entidade associativa \"") + X->Nome() + QLatin1Char('"'));
    // Its rows are the relationship's: an identifier of its own is unique, not the key. In a participant's
    // table it has some of the rows only.
    if (!FTabelasDeRelacionamento.contains(R)) FParciais.insert(X);
    Funda(Q, R, QStringLiteral("_"));
}

bool TConversao::ExportarEntidadesAssociativas() {
    // Each joined its relationship's table when that relationship was converted; one whose relationship
    // was not converted keeps its own table.
    for (TBase* objeto : FOrigem.Objetos()) {
        auto* X = dynamic_cast<TEntidadeAssoss*>(objeto);
        if (!X) continue;
        FundaAssociativa(X);
    }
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
        const TCodigo c0 = Codigo(R->Ligacoes()[0]);
        const TCodigo c1 = Codigo(R->Ligacoes()[1]);
        const TCodigo mx = std::max(c0, c1);
        const TCodigo mn = std::min(c0, c1);
        bool dentro = false;
        if (mx == TCodigo::UmUm) {
            dentro = true;
        } else if (MaximoUm(mn)) {
            TQuestao q = Questao(TTipoQuestao::AutoRelacionamento, R,
                                 QStringLiteral("Auto-relacionamento com cardinalidade ") + Rotulo(mn) +
                                     QStringLiteral(" e ") + Rotulo(mx) + QStringLiteral(" encontrado!") +
                                     QLatin1Char('\r') + Entre(T->Nome(), R->Nome()) + QLatin1Char('\r') +
                                     QStringLiteral("Observação: ") + Observacao(R->Observacoes()),
                                 0);
            int r = mx == TCodigo::ZeroUm ? 0 : 1;
            if (!Pergunte(q,
                          {QStringLiteral("Criar relacionamento recursivo em \"") + T->Nome() +
                               QStringLiteral("\"."),
                           QStringLiteral("Criar uma tabela para o auto-relacionamento.")},
                          r))
                return false;
            dentro = r == 0;
        }
        const QList<TCampo*> chaves = ChavesDe(R->Pai());
        TTabela* D = T;
        if (dentro) {
            Associe(R, T);
            if (chaves.isEmpty()) SemIdentificador(R->Pai(), T, T);
            // One partner at most: unique when the other way holds one too, never null when there must be
            // one.
            for (TCampo* K : chaves)
                CampoPossui(K, T, {false, MaximoUm(mx), MinimoUm(mn) && !FParciais.contains(R->Pai())});
        } else {
            // A table of references to the entity, twice: never a table without them.
            if (chaves.isEmpty()) {
                SemTabela(R, R->Pai());
                continue;
            }
            TTabela* N = NovaTabela(R->Nome(), R->BoundsRect().topLeft());
            Associe(N, R);
            Associe(R, N);
            FDestino.LigarTabelas(T, N, mn, mx);
            // The instance, then its partner, each a foreign key of its own: both the key when many go with
            // many, the instance alone when it has one partner at most.
            CopiarChaves(chaves, N, {true, false, true});
            for (TCampo* K : chaves)
                CampoPossui(K, N, {MaximoN(mn), MaximoUm(mx), true});
            D = N;
        }
        if (!ExportarAtributos(R, D)) return false;
    }
    return true;
}
