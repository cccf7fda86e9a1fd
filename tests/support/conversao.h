#pragma once

// Helpers of the conversion tests: small conceptual models, a scripted answerer that checks each question's
// kind and object, and the textual dump of a logical model (tests/support/despejo.h), which the tests
// compare instead of file bytes.

#include "conversion/uConversao.h"
#include "diagram/atributo.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "shell/WriterMsg.h"
#include "tests/support/despejo.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

namespace qxtest {

// ------------------------------------------------------------------------------------------ building

inline TEntidade* Entidade(TModelo& m, const QString& nome, int left = 100, int top = 100) {
    auto* e = new TEntidade(&m);
    e->SetNome(nome);
    e->SetBounds(left, top, 102, 66);
    return e;
}

inline TAtributo* Atributo(TBase* dono, const QString& nome, bool identificador = false,
                           const QString& tipo = QString()) {
    TAtributo* a = dono->NovoAtributo(nome);
    a->SetIdentificador(identificador);
    if (!tipo.isEmpty()) a->SetTipoDoValor(tipo);
    return a;
}

// An entity identified by one INTEGER attribute.
inline TEntidade* EntidadeComChave(TModelo& m, const QString& nome, const QString& chave, int left = 100,
                                   int top = 100) {
    TEntidade* e = Entidade(m, nome, left, top);
    Atributo(e, chave, true, QStringLiteral("INTEGER"));
    return e;
}

inline TAtributo* Multivalorado(TBase* dono, const QString& nome, int minCard, int maxCard) {
    TAtributo* a = dono->NovoAtributo(nome);
    a->SetMultivalorado(true);
    // The minimum first: (1,1) would end being multivalued.
    a->SetMinCard(minCard);
    a->SetMaxCard(maxCard);
    return a;
}

// A relationship joining the entities in order, each link with its code.
inline TRelacao* Relacao(TModelo& m, const QString& nome, const QList<QPair<TBase*, int>>& pontas,
                         int left = 350, int top = 110) {
    auto* r = new TRelacao(&m);
    r->SetNome(nome);
    r->SetBounds(left, top, 102, 51);
    for (const auto& [entidade, codigo] : pontas) {
        r->Relacione(entidade);
        r->GetLigacao(entidade)->SetCardinalidade(qx::CardinalidadeDoNumero(codigo));
    }
    return r;
}

// A specialization of `base` (made by the base, so the base keeps it) with the given sub-entities.
inline TEspecializacao* Especializacao(TEntidade* base, const QList<TEntidade*>& subs, bool parcial,
                                       const QString& nome = QString()) {
    TEspecializacao* esp = base->CriarEsp();
    if (!esp) return nullptr;
    for (TEntidade* sub : subs)
        esp->Adicione(sub);
    esp->SetParcial(parcial);
    if (!nome.isEmpty()) esp->SetNome(nome);
    return esp;
}

// ------------------------------------------------------------------------------------------ answering

// One expected question: its kind, its object (Referencia) and the answer to give: an option index, -1 to
// cancel, or Todas for the option that accepts every further suggestion.
struct TPassoRoteiro {
    QString Tipo;
    QString Objeto;
    int Resposta = 0;
};
constexpr int Todas = 1000;

// Answers a conversion's questions from a script; a question that does not match the next step (or comes
// after the last) is recorded in Falha and cancelled.
class TRoteiro {
public:
    explicit TRoteiro(QList<TPassoRoteiro> passos = {}) : FPassos(std::move(passos)) {}

    void Instale(TModelo& m) {
        m.onQuestao = [this](const QString& a, const QString& b, int topico, int& r, const TQuestao& q) {
            Mostradas.append(q);
            TextosA.append(a);
            TextosB.append(b);
            Topicos.append(topico);
            Entradas.append(r);
            if (FProximo >= FPassos.size()) {
                Falhas.append(QStringLiteral("pergunta a mais: %1 \"%2\"")
                                  .arg(qx::NomeDoTipoDeQuestao(q.Tipo), q.Referencia));
                r = -1;
                return;
            }
            const TPassoRoteiro& passo = FPassos[FProximo++];
            if (passo.Tipo != qx::NomeDoTipoDeQuestao(q.Tipo) || passo.Objeto != q.Referencia) {
                Falhas.append(
                    QStringLiteral("esperava %1 \"%2\", veio %3 \"%4\"")
                        .arg(passo.Tipo, passo.Objeto, qx::NomeDoTipoDeQuestao(q.Tipo), q.Referencia));
                r = -1;
                return;
            }
            r = passo.Resposta == Todas ? q.AceitarTodas() : passo.Resposta;
        };
        m.onQuestaoRespondida = [this](const TQuestao& q, int r) { Respondidas.append({q, r}); };
    }
    bool Esgotado() const { return FProximo == FPassos.size(); }

    QList<TQuestao> Mostradas;
    QStringList TextosA;
    QStringList TextosB;
    QList<int> Topicos;
    QList<int> Entradas;
    QList<QPair<TQuestao, int>> Respondidas;
    QStringList Falhas;

private:
    QList<TPassoRoteiro> FPassos;
    qsizetype FProximo = 0;
};

// kind "object" suggestion-letter, one per question shown.
inline QStringList Perguntas(const TRoteiro& roteiro) {
    QStringList lista;
    for (const TQuestao& q : roteiro.Mostradas)
        lista.append(QStringLiteral("%1 \"%2\" %3")
                         .arg(qx::NomeDoTipoDeQuestao(q.Tipo), q.Referencia, QChar(65 + q.Sugestao)));
    return lista;
}

// A source model with its log and reports, and the logical model it converts into.
struct TConversaoDeTeste {
    TWriterMsg Writer;
    TModelo Fonte;
    TModelo Logico;
    TRoteiro Roteiro;
    QList<QPair<QString, int>> Erros;
    TFimConversao Fim = TFimConversao::Sistema;

    TConversaoDeTeste() {
        Fonte.SetWriter(&Writer);
        Fonte.onErro = [this](TBase*, const QString& texto, int tipo) { Erros.append({texto, tipo}); };
        Logico.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
    }
    TFimConversao Converta(QList<TPassoRoteiro> passos = {}) {
        Roteiro = TRoteiro(std::move(passos));
        Roteiro.Instale(Fonte);
        Fonte.ProcesseAvisos();
        TConversao::ExportarParaLogico(Fonte, &Logico, &Fim);
        Logico.ProcesseAvisos();
        return Fim;
    }
    QStringList Log() const {
        QStringList linhas;
        for (const TLinhaLog& l : Writer.Linhas())
            linhas.append(l.Texto);
        return linhas;
    }
    QStringList TextosDosErros() const {
        QStringList textos;
        for (const auto& e : Erros)
            textos.append(e.first);
        return textos;
    }
};

// Joins dump lines (a table-driven test writes its expectation as a list).
inline QString Linhas(const QStringList& linhas) {
    return linhas.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace qxtest
