// The model's editing operations: copy, cut and paste through the clipboard as a model document, deleting
// the selection, promoting a relationship to an associative entity and an attribute to an entity, hiding an
// attribute and showing a hidden one again.

#include "model/uEdicao.h"

#include "diagram/atributo.h"
#include "diagram/att.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uBinario.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "model/uXml.h"
#include "model/uXmlModelo.h"

#include <algorithm>
#include <utility>

namespace {

// What an operation that changes the model goes back to when it fails half-way: the undo history's
// snapshot, forced as the operation starts (so that one undo takes the whole operation back), or, for a
// model without a history, a snapshot of its own.
class TPontoDeRestauracao {
public:
    // `restauravel` false: the operation cannot fail half-way, only the undo step is wanted.
    explicit TPontoDeRestauracao(TModelo& m, bool restauravel = true)
        : M(m), FMudou(m.Mudou()), FFliquer(m.Fliquer()) {
        TMemoria* memoria = m.Visual ? m.Visual->Memoria() : nullptr;
        FHistorico = memoria ? memoria->GetMemByModelo(&m) : nullptr;
        if (FHistorico) {
            FHistorico->Add(true);
            FFliquer = m.Fliquer();
            // The history takes no snapshot of a model that is being read: keep one here then.
            if (FHistorico->Atual() >= 0 && m.Fliquer() == FHistorico->Atual()) return;
            FHistorico = nullptr;
        }
        if (restauravel) FTemFoto = qx::CodecBinario()->Grave(m, FFoto);
    }
    TPontoDeRestauracao(const TPontoDeRestauracao&) = delete;
    TPontoDeRestauracao& operator=(const TPontoDeRestauracao&) = delete;

    // Puts the model back as it was; every object is rebuilt and nothing is selected.
    bool Restaure() {
        bool ok = false;
        if (FHistorico) {
            ok = FHistorico->RestaureAtual();
        } else if (FTemFoto) {
            ok = qx::CodecBinario()->Restaure(M, FFoto);
            if (ok && M.OnSelect) M.OnSelect(nullptr);
        }
        if (!ok) return false;
        M.SetMudou(FMudou);
        M.SetFliquer(FFliquer);
        return true;
    }

private:
    TModelo& M;
    bool FMudou;
    int FFliquer;
    TCtlMem* FHistorico = nullptr;
    QByteArray FFoto;
    bool FTemFoto = false;
};

// Objects a copy takes on their own; labels, self-relationships and table links are left out silently;
// anything else depends on another object and cannot be copied alone.
enum class TCopiavel { Sim, Ignorado, Dependente };

TCopiavel Copiavel(const TBase* objeto) {
    static const QStringList sim{"TEntidade", "TRelacao", "TEntidadeAssoss", "TTexto", "TTabela"};
    static const QStringList ignorados{"TCardinalidade", "TAutoRelacao", "TLigaTabela"};
    const QString classe = objeto->ClassName();
    if (sim.contains(classe)) return TCopiavel::Sim;
    if (ignorados.contains(classe)) return TCopiavel::Ignorado;
    return TCopiavel::Dependente;
}

// Objects a paste creates at the top level, which become the selection.
bool ColadoNoTopo(const TBase* objeto) {
    return Copiavel(objeto) == TCopiavel::Sim;
}

// Sets a flag of the model for the length of a scope.
class TBandeira {
public:
    explicit TBandeira(bool& bandeira) : FBandeira(bandeira) { FBandeira = true; }
    ~TBandeira() { FBandeira = false; }
    TBandeira(const TBandeira&) = delete;
    TBandeira& operator=(const TBandeira&) = delete;

private:
    bool& FBandeira;
};

// Leaves the selection: the primary one is cleared with its notice (the multi-selection forgets an object
// as it is destroyed).
void DeixeSelecao(TModelo& m, TBase* objeto) {
    if (m.Selecionado() == objeto) m.SetSelecionado(nullptr);
    if (m.MultSelecao().contains(objeto)) m.AlterneSelecao(objeto);
}

// Hiding without the snapshot: sub-attributes are hidden first, in order, into the attribute's own set,
// which then becomes the children of the new hidden entry.
bool Oculte(TModelo& m, TAtributo* A) {
    TBase* dono = A->Dono();
    if (auto* barra = dynamic_cast<TBarraDeAtributos*>(dono)) dono = barra->Dono();
    if (!dono) return false;
    TAtributoOculto* V = dono->AOcultos()->NovoAtributo(
        A->Nome(), A->TipoDoValor(), QPoint(A->Left(), A->Top()), A->Identificador(),
        TCardPar{A->MinCard(), A->Multivalorado() ? A->MaxCard() : 0});
    while (A->Barra() && !A->Barra()->Atributos().isEmpty()) {
        auto* sub = dynamic_cast<TAtributo*>(A->Barra()->Atributos().first());
        if (!sub || !Oculte(m, sub)) return false;
    }
    if (!A->AOcultos()->Vazio() && !V->TomeAtributosDe(A->AOcultos())) return false;
    DeixeSelecao(m, A);
    const quint64 donoVivo = dono->Handle();
    delete A;
    if (m.Vivo(donoVivo)) dono->OrganizeAtributos();
    return true;
}

// Showing without the snapshot.
bool Mostre(TAtributoOculto* At, TBase* b) {
    if (!b || !At || At->Pai() || !b->AOcultos()->AtributosOcultos().contains(At)) return false;
    TBase* alvo = b;
    if (auto* atributo = dynamic_cast<TAtributo*>(b)) alvo = atributo->Barra();
    if (!alvo) return false;
    TAtributo* novo = alvo->NovoAtributo(At->Nome());
    if (At->Composto()) novo->AOcultos()->TomeFilhosDe(At);
    if (At->LeftTop().x() != -1)
        novo->SetBounds(At->LeftTop().x(), At->LeftTop().y(), novo->Width(), novo->Height());
    // Multivalued first: setting it gives a default cardinality, which the stored one then replaces
    // (minimum before maximum, so that (0,1) is never taken for a plain (1,1) on the way).
    novo->SetMultivalorado(At->Multivalorado());
    novo->SetMinCard(At->MinCard());
    if (At->Multivalorado()) novo->SetMaxCard(At->MaxCard());
    novo->SetTipoDoValor(At->Tipo());
    novo->SetIdentificador(At->Identificador());
    if (TBase* dono = novo->Dono()) dono->OrganizeAtributos();
    return true;
}

} // namespace

// ----------------------------------------------------------------------------------------- clipboard

bool TModelo::Copiar(IAreaDeTransferencia& area, QList<TBase*>* copiados) {
    if (copiados) copiados->clear();
    if (!FSelecionado) return false;
    QList<TBase*> objetos{FSelecionado};
    for (TBase* membro : std::as_const(FMultSelecao)) {
        if (membro) objetos.append(membro);
    }
    TXmlDocumento doc;
    int naoCopiados = 0;
    QList<TBase*> feitos;
    {
        const TBandeira copiando(Copiando);
        TXmlNo* raiz = PrepareXML(doc);
        for (TBase* objeto : std::as_const(objetos)) {
            switch (Copiavel(objeto)) {
            case TCopiavel::Sim:
                if (TXmlNo* secao = raiz->FilhoN(qx::SecaoDoObjeto(objeto, FTipoDeModelo))) {
                    qx::GeraXML(*objeto, secao);
                    feitos.append(objeto);
                } else {
                    ++naoCopiados;
                }
                break;
            case TCopiavel::Ignorado:
                break;
            case TCopiavel::Dependente:
                ++naoCopiados;
                break;
            }
        }
    }
    if (feitos.isEmpty()) {
        Erro(FSelecionado,
             QStringLiteral("Objeto(s) dependente(s) não pode(m) ser copiado(s) para a memória!"), 0);
        return false;
    }
    if (naoCopiados > 0)
        Erro(nullptr,
             QStringLiteral("Pelo menos um objeto selecionado não foi copiado para a memória.\rObjeto(s) "
                            "dependente(s) não pode(m) ser copiado(s). Exemplo: Especialização!"),
             1);
    QString texto;
    QStringList avisos;
    QString erro;
    if (!doc.EscrevaTexto(&texto, &avisos, &erro)) {
        GeraLog(erro, true, false);
        Erro(nullptr, QStringLiteral("Erro ao gerar o arquivo XML!"), 0);
        return false;
    }
    for (const QString& aviso : std::as_const(avisos))
        GeraLog(aviso, true, false);
    area.DefinaTexto(texto);
    if (copiados) *copiados = feitos;
    return true;
}

bool TModelo::Recortar(IAreaDeTransferencia& area) {
    if (TotalSelecionado() > 1)
        Erro(FSelecionado,
             QStringLiteral("Apenas a primeira seleção será recortada, as demais serão copiadas!"), 1);
    QList<TBase*> copiados;
    if (!Copiar(area, &copiados)) return false;
    // A primary selection that could not be copied (an attribute beside a copied entity) stays.
    if (!FSelecionado || !copiados.contains(FSelecionado)) return true;
    TPontoDeRestauracao ponto(*this);
    const quint64 destruidos = TBase::Destruicoes();
    FExclusaoFalhou = false;
    ProcesseBaseClick(FSelecionado, TFerramenta::Excluir);
    if (!FExclusaoFalhou) return true;
    if (TBase::Destruicoes() != destruidos) ponto.Restaure();
    return false;
}

bool TModelo::PodeColar(const IAreaDeTransferencia& area) {
    return area.TemTexto();
}

bool TModelo::Colar(IAreaDeTransferencia& area) {
    const QString texto = area.Texto();
    if (texto.isEmpty()) return false;
    TXmlDocumento doc;
    TXmlErro erroXml;
    if (!doc.LeiaTexto(texto, &erroXml)) {
        GeraLog(erroXml.Texto(), true, false);
        Erro(nullptr, QStringLiteral("Erro ao copiar os dados da área de transferência!"), 0);
        return false;
    }
    TPontoDeRestauracao ponto(*this);
    const int ids = FIDs;
    bool ok = false;
    {
        const TBandeira colando(Colando);
        ok = LoadFromXML(doc);
    }
    if (!ok) {
        // Every object takes a new identifier as it is created: none taken, nothing to take back.
        if (FIDs != ids && !ponto.Restaure())
            Erro(nullptr,
                 QStringLiteral("A operação de colar falhou e foram detectados erros na reversão do "
                                "processo!\rSugere-se: Feche o esquema e edite seu código XML."),
                 1);
        return false;
    }
    // Reading ends by marking the model unchanged, as after opening a file; a paste is a change.
    SetMudou(true);
    LimpeMultSelecao();
    SetSelecionado(nullptr);
    for (TBase* objeto : Objetos()) {
        if (objeto->OID() > ids && ColadoNoTopo(objeto)) AlterneSelecao(objeto);
    }
    return true;
}

// ------------------------------------------------------------------------------------------- deletion

bool TModelo::DeleteSelection() {
    if (!FSelecionado && FMultSelecao.isEmpty()) return false;
    // By handle: deleting one object may destroy others of the selection (an entity takes its attributes).
    std::vector<quint64> alvos;
    if (FSelecionado) alvos.push_back(FSelecionado->Handle());
    for (TBase* membro : std::as_const(FMultSelecao)) {
        if (membro) alvos.push_back(membro->Handle());
    }
    TPontoDeRestauracao ponto(*this);
    const quint64 destruidos = TBase::Destruicoes();
    FExclusaoFalhou = false;
    for (const quint64 alvo : alvos) {
        auto* objeto = dynamic_cast<TBase*>(PorHandle(alvo));
        if (!objeto) continue;
        ProcesseBaseClick(objeto, TFerramenta::Excluir);
        if (FExclusaoFalhou) break;
    }
    if (!FExclusaoFalhou) return true;
    // A deletion refused before any other went through leaves nothing to put back.
    if (TBase::Destruicoes() != destruidos) ponto.Restaure();
    Erro(nullptr, QStringLiteral("Não foi possível concluir a exclusão!"), 1);
    return false;
}

// ----------------------------------------------------------------------------------------- promotions

bool TModelo::PromoverAEntAss(TBase* objeto) {
    auto* R = dynamic_cast<TRelacao*>(objeto);
    if (!R || R->ClassName() != QLatin1String("TRelacao")) return false;
    TPontoDeRestauracao ponto(*this);
    // The objects at the far ends of its links, each once (by handle: they outlive R, its links do not).
    std::vector<quint64> extremos;
    for (const TLigacao* ligacao : R->Ligacoes()) {
        const TBase* outro = ligacao->Outra(R);
        if (!outro) outro = ligacao->Ponta;
        if (outro && outro != R &&
            std::find(extremos.begin(), extremos.end(), outro->Handle()) == extremos.end())
            extremos.push_back(outro->Handle());
    }
    const QPoint canto(R->Left(), R->Top());
    DeixeSelecao(*this, R);
    auto* assoss = new TEntidadeAssoss(this);
    TChildRelacao* interna = assoss->Relacao();
    bool ok = interna != nullptr;
    if (ok) {
        interna->SetNome(R->Nome());
        interna->SetDicionario(R->Dicionario());
        interna->SetObservacoes(R->Observacoes());
        assoss->SetNome(GeraNome(QStringLiteral("EntAssoss")));
        const QList<TBase*> atributos = R->Atributos();
        for (TBase* b : atributos) {
            auto* atributo = dynamic_cast<TAtributo*>(b);
            ok = ok && atributo && atributo->SetDono(interna);
        }
    }
    if (ok) {
        // The hidden attributes come along and are all drawn on the inner relationship.
        interna->AOcultos()->TomeAtributosDe(R->AOcultos());
        const QList<TAtributoOculto*> ocultos = interna->AOcultos()->AtributosOcultos();
        for (TAtributoOculto* oculto : ocultos) {
            ok = ok && ::Mostre(oculto, interna);
            delete oculto;
        }
    }
    if (!ok) {
        ponto.Restaure();
        return false;
    }
    delete R;
    int falhas = 0;
    interna->SetAtualizando(true);
    for (const quint64 extremo : extremos) {
        auto* entidade = dynamic_cast<TBaseEntidade*>(PorHandle(extremo));
        if (entidade && !interna->Relacione(entidade)) ++falhas;
    }
    interna->SetAtualizando(false);
    assoss->SetBounds(canto.x(), canto.y(), assoss->Width(), assoss->Height());
    assoss->Reenquadre();
    AtualizaQtdItens();
    if (falhas > 0) Erro(assoss, QStringLiteral("Alguns relacionamentos não foram reconstituídos!"), 1);
    return true;
}

bool TModelo::PromoverAEntidade(TBase* objeto) {
    auto* A = dynamic_cast<TAtributo*>(objeto);
    TBase* dono = A ? A->Dono() : nullptr;
    if (!dono || dynamic_cast<TBarraDeAtributos*>(dono)) return false;
    TBaseEntidade* entidadeDona = nullptr;
    TBaseRelacao* relacao = nullptr;
    if (auto* entidade = dynamic_cast<TBaseEntidade*>(dono)) {
        entidadeDona = entidade;
    } else if (auto* autoRelacao = dynamic_cast<TAutoRelacao*>(dono)) {
        entidadeDona = autoRelacao->Pai();
    } else if (auto* maxRelacao = dynamic_cast<TMaxRelacao*>(dono)) {
        relacao = maxRelacao;
    } else {
        return false;
    }
    const bool criada = relacao == nullptr;
    TPontoDeRestauracao ponto(*this);
    DeixeSelecao(*this, A);
    int x = A->Left();
    const int y = A->Top();
    if (criada) {
        relacao = new TRelacao(this);
        relacao->SetNome(GeraNome(QStringLiteral("Relacao")));
        relacao->SetBounds(x, y, relacao->Width(), relacao->Height());
        if (entidadeDona) entidadeDona->AdjustSize();
    } else {
        x -= relacao->Width() + 50;
    }
    auto* entidade = new TEntidade(this);
    entidade->SetNome(A->Nome());
    entidade->SetBounds(relacao->Width() + x + 50, y, entidade->Width(), entidade->Height());
    entidade->SetDicionario(A->Dicionario());
    entidade->SetObservacoes(A->Observacoes());
    bool ok = relacao->Relacione(entidade);
    entidade->AOcultos()->TomeAtributosDe(A->AOcultos());
    if (A->Barra()) {
        const QList<TBase*> subatributos = A->Barra()->Atributos();
        for (TBase* b : subatributos) {
            auto* sub = dynamic_cast<TAtributo*>(b);
            ok = ok && sub && sub->SetDono(entidade);
        }
    }
    delete A;
    if (entidadeDona) ok = relacao->Relacione(entidadeDona) && ok;
    if (!ok) {
        ponto.Restaure();
        return false;
    }
    relacao->Reenquadre();
    relacao->AdjustSize();
    entidade->Reenquadre();
    entidade->AdjustSize();
    entidade->OrganizeAtributos();
    AtualizaQtdItens();
    return true;
}

// --------------------------------------------------------------------------------- hidden attributes

bool TModelo::OcultarAtributo(TBase* objeto) {
    auto* A = dynamic_cast<TAtributo*>(objeto);
    if (!A || !A->Dono()) return false;
    if (dynamic_cast<TChildRelacao*>(A->Dono())) {
        Erro(A,
             QStringLiteral(
                 "Um atributo pertencente à um relacionamento\rem uma entidade associativa não pode "
                 "ser ocultado!"),
             1);
        return false;
    }
    TPontoDeRestauracao ponto(*this);
    if (::Oculte(*this, A)) return true;
    ponto.Restaure();
    return false;
}

bool TModelo::MostraAtributoOculto(TAtributoOculto* At, TBase* b) {
    if (!b || !At || At->Pai() || !b->AOcultos()->AtributosOcultos().contains(At)) return false;
    const TPontoDeRestauracao ponto(*this, false);
    return ::Mostre(At, b);
}
