// The conversion driver: starting a conversion, its passes in order, the question protocol, the table
// operations the passes share and the final pass.

#include "conversion/uConversao.h"
#include "conversion/uFisico.h"

#include "diagram/atributo.h"
#include "diagram/att.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uVisual.h"

#include <QCursor>
#include <QGuiApplication>
#include <exception>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Both texts go to onErro, this one with code 1 and the failure text with code 0; the \r splits a
// message into lines.
const QString FinalizadaPeloUsuario = QStringLiteral("Operação finalizada pelo usuário!");
const QString FinalizadaPeloSistema =
    QStringLiteral("Erro no processo de conversão.\rOperação finalizada pelo sistema!");

struct TNomeDoTipo {
    TTipoQuestao Tipo;
    const char* Nome;
};
// Searched in both directions by the two functions below. A kind without a row here would get an
// empty name and could not be found by name, so a new TTipoQuestao value needs its row.
const TNomeDoTipo NomesDosTipos[] = {
    {TTipoQuestao::AtributoComposto, "atributo-composto"},
    {TTipoQuestao::AtributoOpcional, "atributo-opcional"},
    {TTipoQuestao::OcultoComposto, "oculto-composto"},
    {TTipoQuestao::OcultoOpcional, "oculto-opcional"},
    {TTipoQuestao::AutoRelacionamento, "auto-relacionamento"},
    {TTipoQuestao::FundirTabelas, "fundir"},
    {TTipoQuestao::AdicionarChaves, "chaves"},
    {TTipoQuestao::AtributosDoRelacionamento, "atributos-do-relacionamento"},
    {TTipoQuestao::Especializacao, "especializacao"},
    {TTipoQuestao::EspecializacaoRefazer, "especializacao-refazer"},
    {TTipoQuestao::EntidadeSemAtributos, "entidade-sem-atributos"},
};

// The application shows the hourglass while a conversion runs (nothing without a GUI application).
class TCursorDeEspera {
public:
    // The cast yields null for a missing application as well as for a non-GUI one, so both leave
    // FAtivo false.
    TCursorDeEspera() : FAtivo(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (FAtivo) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~TCursorDeEspera() {
        // Override cursors stack, so the restore runs only when this object pushed one; a copy
        // would pop a second time, hence the deleted copy operations.
        if (FAtivo) QGuiApplication::restoreOverrideCursor();
    }
    TCursorDeEspera(const TCursorDeEspera&) = delete;
    TCursorDeEspera& operator=(const TCursorDeEspera&) = delete;

private:
    bool FAtivo;
};

// Conversion references are scratch of one run: none may outlive it (the other model can be closed).
void LimpeReferencias(TModelo& m) {
    for (TBase* objeto : m.Objetos()) {
        objeto->Setassociacao(nullptr);
        if (auto* campo = dynamic_cast<TCampo*>(objeto)) campo->AOAss = nullptr;
    }
}

// Hidden attributes nest, so the mark is cleared down the whole subtree.
void LimpeIgnoreMult(TAtributoOculto* at) {
    at->IgnoreMult = false;
    for (TAtributoOculto* filho : at->Filhos())
        LimpeIgnoreMult(filho);
}

// The parts lists of the previous conversion must not change this one's.
void LimpeMarcasDeAtributos(TModelo& m) {
    for (TBase* objeto : m.Objetos()) {
        if (auto* atributo = dynamic_cast<TAtributo*>(objeto)) atributo->IgnoreMult = false;
        if (objeto->AOcultos()) {
            for (TAtributoOculto* at : objeto->AOcultos()->AtributosOcultos())
                LimpeIgnoreMult(at);
        }
    }
}

} // namespace

namespace qx {

QString NomeDoTipoDeQuestao(TTipoQuestao tipo) {
    for (const TNomeDoTipo& n : NomesDosTipos) {
        if (n.Tipo == tipo) return QString::fromLatin1(n.Nome);
    }
    return QString();
}

// The match is exact, letter case included; `tipo` keeps its value when the name is unknown.
bool TipoDeQuestaoPorNome(const QString& nome, TTipoQuestao& tipo) {
    for (const TNomeDoTipo& n : NomesDosTipos) {
        if (nome == QLatin1String(n.Nome)) {
            tipo = n.Tipo;
            return true;
        }
    }
    return false;
}

QString OpcaoAceitarTodas() {
    return QStringLiteral("Deste ponto em diante aceitar todas as sugestões.");
}

// With fields "id" and "id1" already in X, "id" becomes "id2". A null X has no names to clash
// with, so N comes back unchanged.
QString NomeDeCampoLivre(const TTabela* X, const QString& N) {
    if (!X || !X->jaExisteCampo(N)) return N;
    for (int n = 1;; ++n) {
        const QString candidato = N + QString::number(n);
        if (!X->jaExisteCampo(candidato)) return candidato;
    }
}

} // namespace qx

// ------------------------------------------------------------------------------------------- the driver

bool TConversao::ExportarParaLogico(TModelo& origem, TModelo* oModelo, TFimConversao* fim) {
    origem.NoChangeCursor = true;
    TFimConversao resultado = TFimConversao::Sistema;
    {
        TCursorDeEspera espera;
        origem.GeraLog(QStringLiteral("Iniciando exportação..."), false, true);
        // A conversion needs two distinct models. When refused, the outcome stays Sistema and the
        // function still returns true, so a caller learns of it only through `fim` or onErro.
        if (!oModelo || oModelo == &origem) {
            if (origem.onErro) origem.onErro(nullptr, FinalizadaPeloSistema, 0);
        } else {
            LimpeReferencias(origem);
            LimpeReferencias(*oModelo);
            LimpeMarcasDeAtributos(origem);
            // The target's tools change at every table and link it gets.
            const bool cursorDoAlvo = std::exchange(oModelo->NoChangeCursor, true);
            TConversao conversao(origem, *oModelo);
            // Execute turns an exception thrown by a pass into a result, so the cursor flag and
            // the references below are still reset after a failed pass.
            resultado = conversao.Execute();
            oModelo->NoChangeCursor = cursorDoAlvo;
            LimpeReferencias(origem);
            LimpeReferencias(*oModelo);
            oModelo->AtualizaQtdItens();
        }
        origem.GeraLog(QStringLiteral("Exportação finalizada"), false, true);
        if (origem.OnLoadProgress) origem.OnLoadProgress(-1);
    }
    origem.NoChangeCursor = false;
    // Accept-all lasts for one conversion; the next one asks again.
    origem.YesToAll = false;
    if (fim) *fim = resultado;
    return true;
}

TModelo* TConversao::ExportarParaLogico(TVisual& visual, TModelo* origem, TFimConversao* fim) {
    TModelo* novo = visual.gera(QString(), true);
    if (!novo) return nullptr;
    novo->TransformTo(TTipoDeModelo::Logico);
    // Without a source the new model is returned empty and `fim` is not written. After a cancelled
    // or failed conversion the model is returned too, with whatever the passes had put in it.
    if (origem) ExportarParaLogico(*origem, novo, fim);
    return novo;
}

TConversao::TConversao(TModelo& origem, TModelo& destino) : FOrigem(origem), FDestino(destino) {}

// Nothing is rolled back here: when a pass stops or throws, what the earlier ones built stays in
// the target.
TFimConversao TConversao::Execute() {
    using TPasso = bool (TConversao::*)();
    static constexpr TPasso passos[] = {
        &TConversao::ExportarEntidades,
        &TConversao::ExportarAtributosDasEntidades,
        &TConversao::ExportarEspecializacoes,
        &TConversao::ReestruturarHerancaMultipla,
        &TConversao::ExportarRelacionamentos,
        &TConversao::ExportarEntidadesAssociativas,
        // Every entity has its whole key from here on.
        &TConversao::LigarTabelasDeAtributos,
        &TConversao::ExportarAutoRelacionamentos,
        &TConversao::ExportarTextos,
        &TConversao::FinalizarExportacao,
    };
    bool parou = false;
    // The source model's progress display follows the passes (its load-progress event, -1 when it ends).
    const auto progresso = [this](int p) {
        if (FOrigem.OnLoadProgress) FOrigem.OnLoadProgress(p);
    };
    constexpr int total = static_cast<int>(std::size(passos));
    try {
        // A range loop: GCC 12's bounds sanitizer misreads an index into an array of member pointers.
        int feitos = 0;
        for (const TPasso passo : passos) {
            // The percentage is that of the passes already finished: with ten passes the first
            // reports 0, the third 2 * 100 / 10 = 20 and the last 90.
            progresso(feitos++ * 100 / total);
            if (!(this->*passo)()) {
                parou = true;
                break;
            }
        }
    } catch (const std::exception&) {
        FSistema = true;
    } catch (...) {
        FSistema = true;
    }
    // Tested before `parou` because a pass that ends through Falhe sets both; the other order
    // would report an internal failure as a user's cancel.
    if (FSistema) {
        if (FOrigem.onErro) FOrigem.onErro(nullptr, FinalizadaPeloSistema, 0);
        return TFimConversao::Sistema;
    }
    if (parou) {
        if (FOrigem.onErro) FOrigem.onErro(nullptr, FinalizadaPeloUsuario, 1);
        return TFimConversao::Cancelada;
    }
    return TFimConversao::Concluida;
}

// ------------------------------------------------------------------------------------------- questions

void TConversao::Questionar(TQuestao& questao, int& ResultadoSugestao) {
    // Kept apart because the callback overwrites ResultadoSugestao, and the accept-all answer
    // needs the original suggestion back.
    const int sugestao = ResultadoSugestao;
    questao.Sugestao = sugestao;
    questao.Opcoes.append(qx::OpcaoAceitarTodas());
    questao.Automatica = false;
    questao.AceitouTodas = false;
    const auto respondida = [&] {
        if (FOrigem.onQuestaoRespondida) FOrigem.onQuestaoRespondida(questao, ResultadoSugestao);
    };
    // This test comes before YesToAll, so without a question callback even an accept-all
    // conversion is cancelled at its first question.
    if (!FOrigem.onQuestao) {
        ResultadoSugestao = -1;
        respondida();
        return;
    }
    // ResultadoSugestao still holds the suggestion here, so leaving it untouched is the answer.
    if (FOrigem.YesToAll) {
        questao.Automatica = true;
        respondida();
        return;
    }
    // Accept-all was appended last, so it has the highest index: two options of the question's own
    // give indexes 0 and 1, and accept-all is 2.
    const int aceitarTodas = questao.AceitarTodas();
    // A letter per option: A for the first, B for the second and so on.
    QString textoB;
    for (int i = 0; i < questao.Opcoes.size(); ++i) {
        const QString& opcao = questao.Opcoes[i];
        // An option reads "A) - text"; from the 27th on there are no letters left and the text
        // stands alone.
        textoB += (i < 26 ? QChar(65 + i) + QStringLiteral(") - ") + opcao : opcao) + QStringLiteral("\r\n");
    }
    FOrigem.onQuestao(questao.Texto, textoB, questao.Topico, ResultadoSugestao, questao);
    // Only an offered option or cancel counts; anything else cancels.
    if (ResultadoSugestao < -1 || ResultadoSugestao > aceitarTodas) ResultadoSugestao = -1;
    // The accept-all index means nothing to the code that asked, so it is swapped for the
    // suggestion: with suggestion 1 and accept-all at 2, an answer of 2 is returned as 1.
    if (ResultadoSugestao == aceitarTodas) {
        ResultadoSugestao = sugestao;
        FOrigem.YesToAll = true;
        questao.AceitouTodas = true;
    }
    respondida();
}

// `resposta` must hold the suggestion on entry. Questions answered automatically take a number
// too, so the numbering does not depend on accept-all.
bool TConversao::Pergunte(TQuestao& questao, const QStringList& opcoes, int& resposta) {
    questao.Numero = ++FQuestoes;
    questao.Opcoes = opcoes;
    Questionar(questao, resposta);
    return resposta != -1;
}

// Fills only what is common to every kind: Oculto and Dono stay null, and the options, number and
// suggestion are set by Pergunte and Questionar.
TQuestao TConversao::Questao(TTipoQuestao tipo, TBase* objeto, const QString& texto, int topico) const {
    TQuestao q;
    q.Tipo = tipo;
    q.Objeto = objeto;
    q.Referencia = objeto ? objeto->Nome() : QString();
    q.Texto = texto;
    q.Topico = topico;
    return q;
}

void TConversao::Log(const QString& texto) {
    FOrigem.GeraLog(texto, false, false);
}

// Returns false so that a pass can mark the failure and stop in one statement, `return Falhe();`.
bool TConversao::Falhe() {
    FSistema = true;
    return false;
}

TTabela* TConversao::TabelaDe(TBase* objeto) const {
    if (!objeto) return nullptr;
    auto* tabela = dynamic_cast<TTabela*>(objeto->associacao());
    return tabela && !tabela->EmDestruicao() ? tabela : nullptr;
}

QList<TCampo*> TConversao::ChavesDe(TBase* E) const {
    // A recorded key wins over the table's own key fields, which may identify another entity
    // merged into the same table. An entity with neither gives an empty list.
    if (const auto it = FChavesDe.constFind(E); it != FChavesDe.cend()) return *it;
    QList<TCampo*> chaves;
    if (TTabela* tabela = TabelaDe(E))
        for (TCampo* campo : tabela->Campos())
            if (campo && campo->IsKey()) chaves.append(campo);
    return chaves;
}

QString TConversao::NomeDeTabelaLivre(const QString& nome) const {
    // Free among the tables and among every named object a file reader would rename on the next load.
    const auto livre = [this](const QString& n) {
        // Names are compared upper-cased, so "Cliente" and "CLIENTE" clash. A field of the same
        // name, tested below, does not make a table name taken.
        if (FNomesDeTabelas.value(n.toUpper()) > 0) return false;
        const TBase* outro = FDestino.FindByName(n);
        return !outro || dynamic_cast<const TCampo*>(outro);
    };
    if (nome.isEmpty() || livre(nome)) return nome;
    // With "Cliente" and "Cliente_1" taken, the result is "Cliente_2".
    for (int n = 1;; ++n) {
        const QString candidato = nome + QLatin1Char('_') + QString::number(n);
        if (livre(candidato)) return candidato;
    }
}

TTabela* TConversao::NovaTabela(const QString& nome, const QPoint& ponto) {
    TTabela* tabela = FDestino.NovaTabela(NomeDeTabelaLivre(nome), ponto);
    // Counts the name the table really has, which may differ from the one requested.
    if (tabela) ++FNomesDeTabelas[tabela->Nome().toUpper()];
    return tabela;
}

void TConversao::Renomeie(TTabela* tabela, const QString& nome) {
    const QString antes = tabela->Nome().toUpper();
    // The old name is given up before the new one is chosen. An entry that reaches zero is
    // removed, so the hash holds only names in use.
    if (--FNomesDeTabelas[antes] <= 0) FNomesDeTabelas.remove(antes);
    tabela->SetNome(NomeDeTabelaLivre(nome));
    ++FNomesDeTabelas[tabela->Nome().toUpper()];
}

// `destino` is the table that lacks the foreign key and `origem` the one it would have referenced;
// no pointer may be null.
void TConversao::SemIdentificador(TBase* E, TTabela* destino, TTabela* origem) {
    FOrigem.Erro(E,
                 QStringLiteral("\"") + E->Nome() + QStringLiteral("\" não possui identificador!\r") +
                     QStringLiteral("A tabela \"") + destino->Nome() +
                     QStringLiteral("\" ficará sem chave estrangeira para \"") + origem->Nome() +
                     QStringLiteral("\"."),
                 0);
}

void TConversao::SemTabela(TBase* C, TBase* E) {
    const QString tipo = dynamic_cast<TAutoRelacao*>(C) ? QStringLiteral("do auto-relacionamento \"")
                                                        : QStringLiteral("do relacionamento \"");
    FOrigem.Erro(C,
                 QStringLiteral("\"") + E->Nome() + QStringLiteral("\" não possui identificador!\r") +
                     QStringLiteral("A tabela ") + tipo + C->Nome() + QStringLiteral("\" não será criada."),
                 0);
}

bool TConversao::SemChaves(TBase* C, TTabela* N, const QList<TBase*>& semChave) {
    // An associative entity's table joins its relationship's: its columns are the relationship's too.
    auto* interna = dynamic_cast<TChildRelacao*>(C);
    TEntidadeAssoss* associativa = interna ? interna->Pai() : nullptr;
    TTabela* daAssociativa = associativa ? TabelaDe(associativa) : nullptr;
    // N may be empty and still be kept: when the associative entity's table has columns, the two
    // tables together are not empty.
    if (qx::CamposDeTabela(N).isEmpty() && (!daAssociativa || qx::CamposDeTabela(daAssociativa).isEmpty())) {
        // Taken out of the set before N is destroyed, or the set would keep a dangling pointer
        // that a later table at the same address could match. After a true result the caller must
        // not use N.
        FTabelasDeRelacionamento.remove(N);
        Descarte(N, nullptr);
        for (TBase* E : semChave)
            SemTabela(C, E);
        if (daAssociativa)
            FOrigem.Erro(associativa,
                         QStringLiteral("A tabela \"") + daAssociativa->Nome() +
                             QStringLiteral("\" da entidade associativa \"") + associativa->Nome() +
                             QStringLiteral("\" ficará sem campos!"),
                         0);
        return true;
    }
    for (TBase* E : semChave)
        SemIdentificador(E, N, TabelaDe(E));
    return false;
}

// ------------------------------------------------------------------------------------- table operations

TCampo* TConversao::Importe(TTabela* Y, TCampo* F) {
    // A field is not copied into the table that already owns it; null tells the caller that
    // nothing was added.
    if (!Y || !F || F->Dono() == Y) return nullptr;
    // The free name is chosen before the import, since afterwards the copy itself would count as a
    // field of that name.
    const QString nome = qx::NomeDeCampoLivre(Y, F->Nome());
    TCampo* G = Y->ImportarCampo(F);
    if (G && G->Nome() != nome) G->SetNome(nome);
    return G;
}

void TConversao::Descarte(TTabela* X, TTabela* substituta) {
    if (!X || X == substituta) return;
    // values() returns a separate list, so Associe can change FAssociados during the loop. Handles
    // are looked up again because an indexed object may be gone, and the association is checked in
    // case it has moved on.
    for (quint64 handle : FAssociados.values(X)) {
        auto* objeto = dynamic_cast<TBase*>(FOrigem.PorHandle(handle));
        if (objeto && objeto->associacao() == X) Associe(objeto, substituta);
    }
    for (TCampo* F : X->Campos()) {
        if (!F) continue;
        // Must happen while F still exists. A field without a recorded copy passes null as the
        // replacement.
        FDestino.TroqueCampoChave(F, FCopiaDe.value(F));
        FCopiaDe.remove(F);
    }
    // Read before the delete, like everything else needed from X.
    const QString nome = X->Nome().toUpper();
    if (--FNomesDeTabelas[nome] <= 0) FNomesDeTabelas.remove(nome);
    delete X;
}

void TConversao::Associe(TBase* de, TBase* para) {
    // Only source objects are indexed. The old pair is removed before the new one is added, and
    // repeating the same association changes nothing, so each object has at most one entry.
    if (de->Modelo() == &FOrigem && de->associacao() != para) {
        if (de->associacao()) FAssociados.remove(de->associacao(), de->Handle());
        if (para) FAssociados.insert(para, de->Handle());
    }
    // Comes last because the index update above reads the old association.
    de->Setassociacao(para);
}

// ------------------------------------------------------------------------------------------- final pass

bool TConversao::FinalizarExportacao() {
    // Every object in creation order, including the ones this pass creates; the ones it removes are
    // skipped when their turn comes.
    std::vector<quint64> fila;
    quint64 ultimo = 0;
    // Adds only objects newer than the last one queued. This relies on Objetos() listing handles
    // in rising order, since the last one pushed becomes the new limit.
    const auto acrescente = [&] {
        for (TBase* objeto : FDestino.Objetos())
            if (objeto->Handle() > ultimo) fila.push_back(objeto->Handle());
        if (!fila.empty()) ultimo = fila.back();
    };
    acrescente();
    for (size_t i = 0; i < fila.size(); ++i) {
        auto* objeto = dynamic_cast<TBase*>(FDestino.PorHandle(fila[i]));
        if (!objeto) continue;
        if (auto* campo = dynamic_cast<TCampo*>(objeto)) {
            if (campo->Get_CampoKey()) campo->AssumaCampoChave();
        } else if (auto* P = dynamic_cast<TTabela*>(objeto); P && P->Excluir) {
            // The association of a marked table leads back to its source entity, whose descendants
            // inherit the links.
            auto* entidade = dynamic_cast<TEntidade*>(P->associacao());
            const QList<TLigacao*> ligacoes = P->Ligacoes();
            for (TLigacao* L : ligacoes) {
                TLigaTabela* LT = TLigaTabela::DaLigacao(L);
                if (!LT || LT->Former == P->OID()) continue;
                TTabela* O = LT->OutraTabela(P);
                if (!O || O == P) continue;
                // The end of the link at O's side: with ends [L, M] it is M. A table link without
                // exactly two ends passes on Nenhuma for O.
                TLigacao* doOutro = LT->Ligacoes().size() == 2
                                        ? (LT->Ligacoes()[0] == L ? LT->Ligacoes()[1] : LT->Ligacoes()[0])
                                        : nullptr;
                const TCodigoDeCardinalidade cO =
                    doOutro ? doOutro->Cardinalidade() : TCodigoDeCardinalidade::Nenhuma;
                const TCodigoDeCardinalidade cP = L->Cardinalidade();
                QList<TEntidade*> descendentes;
                if (entidade) entidade->GetEntidadesDescendentes(descendentes);
                for (TEntidade* D : std::as_const(descendentes)) {
                    TTabela* tD = TabelaDe(D);
                    // O keeps its code and each descendant takes P's: a link from O to P with
                    // descendants D1 and D2 becomes one link to D1's table and one to D2's.
                    // Descendants without a table, or standing in P or O, are left out.
                    if (tD && tD != P && tD != O) FDestino.LigarTabelas(O, tD, cO, cP);
                }
            }
            if (P->Interferencia == 0) Descarte(P, nullptr);
        }
        // At the end of the queue, objects created meanwhile are added and the loop goes on: if
        // handles 41 and 42 appeared while 1 to 40 were handled, they come next. It ends when a
        // look finds nothing new.
        if (i + 1 == fila.size()) acrescente();
    }
    return true;
}
