// The model's operations on logical diagrams: lists of objects and values, the foreign-key helpers, the two
// immediate notices of tables and table links, and the primitives that make tables and table links by tool
// (the conversion builds its target model with them).

#include "diagram/cardinalidade.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "shell/uAux.h"

#include <QSet>
#include <QStringBuilder>
#include <QStringList>
#include <typeinfo>
#include <utility>

namespace {

int TagDaImagem(const TBase* objeto) {
    if (const auto* campo = dynamic_cast<const TCampo*>(objeto))
        return campo->IsKey() ? 20 : campo->IsFKey() ? 24 : 23;
    static const std::pair<const char*, int> tags[] = {
        {"TEntidade", 4},       {"TAtributo", 0},    {"TRelacao", 8},
        {"TEntidadeAssoss", 7}, {"TAutoRelacao", 1}, {"TEspecializacao", 5},
        {"TTexto", 9},          {"TTabela", 21},     {"TLigaTabela", 22},
    };
    const QString classe = objeto->ClassName();
    for (const auto& [nome, tag] : tags) {
        if (classe == QLatin1String(nome)) return tag;
    }
    return 255;
}

} // namespace

QString qx::ComPrecisao(const QString& tipo, const QString& precisao) {
    // Looked for by hand and written in one go: every field's type passes here each time a script is made.
    const QChar* c = tipo.constData();
    const qsizetype n = tipo.size();
    qsizetype i = 0;
    while (i + 2 < n && !(c[i] == u'(' && c[i + 1] == u' ' && c[i + 2] == u')'))
        ++i;
    if (i + 2 >= n) return tipo;
    return QStringView(tipo).left(tipo.indexOf(QLatin1Char('('))) % QLatin1Char('(') % precisao %
           QLatin1Char(')');
}

void TModelo::GetItens(TGeralList& lista, bool noCard) const {
    for (TBase* objeto : Objetos()) {
        if (objeto->ClassName() == QLatin1String("TBarraDeAtributos") || dynamic_cast<TChildRelacao*>(objeto))
            continue;
        if (const auto* campo = dynamic_cast<TCampo*>(objeto); campo && campo->ApenasSeparador()) continue;
        if (noCard && dynamic_cast<TCardinalidade*>(objeto)) continue;
        lista.Add(objeto->Nome(), TagDaImagem(objeto), objeto->OID(), objeto);
    }
    lista.Ordene();
}

void TModelo::TabelasLigadas(TGeralList& lista, TTabela* T) {
    lista.Clear();
    FListaDeTrabalho.clear();
    if (!T) return;
    for (const TLigacao* ligacao : T->Ligacoes()) {
        const TLigaTabela* lt = TLigaTabela::DaLigacao(ligacao);
        TTabela* outra = lt ? lt->OutraTabela(T) : nullptr;
        if (!outra || FListaDeTrabalho.contains(outra)) continue;
        FListaDeTrabalho.append(outra);
        lista.Add(outra->Nome(), 0, outra->OID(), outra);
    }
    lista.Add(T->Nome(), 0, T->OID(), T);
    lista.Ordene();
}

void TModelo::GeraLista(QStringList& Lst, int tp) const {
    QSet<QString> ja(Lst.cbegin(), Lst.cend());
    const auto adicione = [&Lst, &ja](const QString& valor) {
        const qsizetype antes = ja.size();
        ja.insert(valor);
        if (ja.size() != antes) Lst.append(valor);
    };
    if (tp == 3) {
        for (const TTabela* tabela : FTabelas)
            adicione(tabela->Complemento());
        return;
    }
    for (TBase* objeto : Objetos()) {
        // TCampo is final: its type alone says whether an object is a field.
        if (!objeto || typeid(*objeto) != typeid(TCampo)) continue;
        const auto* campo = static_cast<const TCampo*>(objeto);
        if (campo->ApenasSeparador()) continue;
        if (tp == 0)
            adicione(qx::ComPrecisao(campo->Nome(), campo->Precisao()));
        else if (tp == 1)
            adicione(qx::ComPrecisao(campo->Tipo(), campo->Precisao()));
        else if (tp == 2)
            adicione(campo->Complemento());
    }
}

void TModelo::AtualizeFKs(int oid) {
    // A key field that is itself a foreign key passes the type on: its own foreign keys show it too.
    QList<int> pendentes{oid};
    QSet<int> vistos;
    while (!pendentes.isEmpty()) {
        const int id = pendentes.takeLast();
        if (vistos.contains(id)) continue;
        vistos.insert(id);
        FPorOID.Percorra(id, [this, &pendentes](TBase* origem) {
            const auto* chave = dynamic_cast<const TCampo*>(origem);
            if (!chave) return;
            for (auto it = FReferencias.CampoOri.constFind(chave);
                 it != FReferencias.CampoOri.cend() && it.key() == chave; ++it) {
                TCampo* campo = it.value();
                if (!campo->IsFKey()) continue;
                campo->Repaint();
                if (campo->IsKey()) pendentes.append(campo->OID());
            }
        });
    }
}

void TModelo::TroqueCampoChave(TCampo* A, TCampo* B) {
    if (!A) return;
    for (TCampo* campo : FReferencias.CampoKey.values(A))
        campo->Set_CampoKey(B);
}

void TModelo::TrateLigaTabela(TBase* rotulo) {
    auto* card = dynamic_cast<TCardinalidade*>(rotulo);
    if (FTipoDeModelo != TTipoDeModelo::Logico || !card || !card->Comando()) return;
    const TLigaTabela* lt = TLigaTabela::DaLigacao(card->Comando());
    if (!lt) return;
    TCardinalidade* outro = nullptr;
    for (const TLigacao* ligacao : lt->Ligacoes()) {
        if (ligacao != card->Comando() && ligacao->Card()) {
            outro = ligacao->Card();
            break;
        }
    }
    // At most one "many" end per table link: the other end loses its "n" and keeps its minimum ((1,n)
    // becomes (1,1), (0,n) becomes (0,1); those send no notice of their own).
    if (outro && qx::MaximoN(card->Cardinalidade()) && qx::MaximoN(outro->Cardinalidade()))
        outro->SetCardinalidade(qx::ComMaximoUm(outro->Cardinalidade()));
}

void TModelo::TrateOrdemTabela(TBase* objeto, qint64 ordem) {
    auto* tabela = dynamic_cast<TTabela*>(objeto);
    if (!tabela) return;
    const auto outras = [&](const auto& f) {
        for (TTabela* t : FTabelas) {
            if (t != tabela && !t->EmDestruicao()) f(t);
        }
    };
    if (ordem == -1) {
        // The dying table's number becomes free: the higher ones close the gap. A table without a number
        // leaves the others alone.
        const int minha = tabela->cOrdem();
        if (minha <= 0) return;
        outras([&](TTabela* t) {
            if (t->cOrdem() <= minha) return;
            t->SetcOrdemDireto(t->cOrdem() - 1);
            SetMudou(true);
        });
        return;
    }
    if (ordem <= 0) return;
    TTabela* dono = nullptr;
    outras([&](TTabela* t) {
        if (!dono && t->cOrdem() == ordem) dono = t;
    });
    if (!dono) return;
    int nova = tabela->cOrdem();
    if (nova == 0) {
        // The lowest number no table holds (0 when every one is taken).
        AtualizaQtdItens();
        QStringList questoes;
        for (int i = 1; i <= FQtdTabela; ++i)
            questoes.append(QString::number(i));
        for (const TTabela* t : FTabelas) {
            if (t->cOrdem() >= 1 && t->cOrdem() <= questoes.size()) questoes[t->cOrdem() - 1].clear();
        }
        for (const QString& q : std::as_const(questoes)) {
            if (!q.isEmpty()) {
                nova = q.toInt();
                break;
            }
        }
    }
    dono->SetcOrdemDireto(nova);
    SetMudou(true);
}

TTabela* TModelo::NovaTabela(const QString& nome, const QPoint& ponto) {
    SetFerramenta(TFerramenta::Tabela);
    SetClicado(ponto);
    auto* tabela = dynamic_cast<TTabela*>(Add());
    // Generated table names are not made unique.
    if (tabela) tabela->SetNome(nome);
    SetFerramenta(TFerramenta::Nenhuma);
    return tabela;
}

TLigaTabela* TModelo::LigarTabelas(TTabela* X, TTabela* Y, TCodigoDeCardinalidade cX,
                                   TCodigoDeCardinalidade cY) {
    // The conversion never means to link a table to itself (the tool would say so in a message box).
    if (!X || !Y || X == Y || X->Modelo() != this || Y->Modelo() != this) return nullptr;
    // Cleared first, so that a link the tool did not make is never taken for the previous one.
    TLigaTabela* anterior = Conversao_LastLigaTab();
    SetConversao_LastLigaTab(nullptr);
    SetFerramenta(TFerramenta::LigacaoEntreTabelas);
    SetUsrSelA(X);
    TrateClique(Y);
    SetFerramenta(TFerramenta::Nenhuma);
    TLigaTabela* liga = Conversao_LastLigaTab();
    if (!liga) {
        SetConversao_LastLigaTab(anterior);
        return nullptr;
    }
    if (liga->Ligacoes().size() != 2 || liga->Tabela(0) != X || liga->Tabela(1) != Y) {
        delete liga;
        SetConversao_LastLigaTab(anterior);
        AtualizaQtdItens();
        return nullptr;
    }
    const quint64 handle = liga->Handle();
    if (TCardinalidade* card = liga->Ligacoes()[1]->Card()) card->SetCardinalidade(cY);
    if (!Vivo(handle)) return nullptr;
    if (TCardinalidade* card = liga->Ligacoes()[0]->Card()) card->SetCardinalidade(cX);
    return Vivo(handle) ? liga : nullptr;
}
