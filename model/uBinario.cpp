// The binary model file and the undo snapshots: writing a model as a component stream, checking a stream
// whole before anything changes, and reading it back into a model through the objects' setters.

#include "model/uBinario.h"

#include "model/uArquivo.h"

#include "conversion/uTemplate.h"
#include "diagram/atributo.h"
#include "diagram/base.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uBinario_props.h"
#include "model/uFluxo.h"
#include "model/uXmlModelo.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

using namespace qx::binario;

const QString NomeDoTemplate = QStringLiteral("Template");
// Every entry is three texts; the settings are five texts, three booleans and two texts, then, only when
// either is not its default, a boolean and an integer (forward foreign keys, the name limit).
constexpr qint64 ValoresDaConfiguracao = 10;
constexpr qint64 ValoresEstendidos = 2;
// After those, the engine's quotes and refused actions (only when either differs from the default).
constexpr qint64 ValoresDeMotor = 2;

// ------------------------------------------------------------------------------------------- template

bool ConfiguracaoPadrao(const TMngTemplate& t) {
    const TMngTemplate padrao;
    return t.ddlCTab_A() == padrao.ddlCTab_A() && t.ddlCTab_B() == padrao.ddlCTab_B() &&
           t.ddlCTab_Compl() == padrao.ddlCTab_Compl() && t.ddlCTab_C() == padrao.ddlCTab_C() &&
           t.ddlCCamp() == padrao.ddlCCamp() && t.ddlPk_inTab() == padrao.ddlPk_inTab() &&
           t.ddlFk_inTab() == padrao.ddlFk_inTab() && t.ddlConst_Nomear() == padrao.ddlConst_Nomear() &&
           t.ddlCConst_Nome() == padrao.ddlCConst_Nome() && t.ddlSeparador() == padrao.ddlSeparador() &&
           !t.ConfiguracaoEstendida();
}

void CopieConfiguracao(TMngTemplate& t, const TMngTemplate& de) {
    t.SetddlCTab_A(de.ddlCTab_A());
    t.SetddlCTab_B(de.ddlCTab_B());
    t.SetddlCTab_Compl(de.ddlCTab_Compl());
    t.SetddlCTab_C(de.ddlCTab_C());
    t.SetddlCCamp(de.ddlCCamp());
    t.SetddlPk_inTab(de.ddlPk_inTab());
    t.SetddlFk_inTab(de.ddlFk_inTab());
    t.SetddlConst_Nomear(de.ddlConst_Nomear());
    t.SetddlCConst_Nome(de.ddlCConst_Nome());
    t.SetddlSeparador(de.ddlSeparador());
    t.SetddlFk_Adiante(de.ddlFk_Adiante());
    t.SetddlLimiteNome(de.ddlLimiteNome());
    t.SetddlAspas(de.ddlAspas());
    t.SetddlAcoesRecusadas(de.ddlAcoesRecusadas());
}

void LimpeTemplate(TMngTemplate& t) {
    while (t.Count() > 0)
        t.Remova(t.getItem(t.Count() - 1));
    CopieConfiguracao(t, TMngTemplate());
}

// Written when there is anything to keep: entries, or settings changed from the standard ones.
void GraveTemplate(const TMngTemplate& t, TEscritorFluxo& w) {
    if (t.Count() == 0 && ConfiguracaoPadrao(t)) return;
    w.EscrevaNomeDePropriedade(NomeDoTemplate);
    w.EscrevaInteiro(t.Count());
    w.InicieLista();
    for (int i = 0; i < t.Count(); ++i) {
        const TMngTemplateItem* item = t.getItem(i);
        w.EscrevaTexto(item->Campo1());
        w.EscrevaTexto(item->Campo2());
        w.EscrevaTexto(item->Grupo());
    }
    for (const QString& texto :
         {t.ddlCTab_A(), t.ddlCTab_B(), t.ddlCTab_Compl(), t.ddlCTab_C(), t.ddlCCamp()})
        w.EscrevaTexto(texto);
    for (bool v : {t.ddlPk_inTab(), t.ddlFk_inTab(), t.ddlConst_Nomear()})
        w.EscrevaBooleano(v);
    w.EscrevaTexto(t.ddlCConst_Nome());
    w.EscrevaTexto(t.ddlSeparador());
    if (t.ConfiguracaoEstendida()) {
        w.EscrevaBooleano(t.ddlFk_Adiante());
        w.EscrevaInteiro(t.ddlLimiteNome());
        if (t.ConfiguracaoDeMotor()) {
            w.EscrevaTexto(QString(t.ddlAspas()));
            w.EscrevaTexto(t.ddlAcoesRecusadas().join(QLatin1Char(',')));
        }
    }
    w.EscrevaNull();
}

// The reader keeps the property as a list of two values: the count and the list.
bool ConfiraTemplate(const TValorFluxo& valor, QString& motivo) {
    motivo = QStringLiteral("propriedade Template malformada");
    if (valor.Lista.size() != 2) return false;
    const TValorFluxo& contagem = valor.Lista[0];
    const std::vector<TValorFluxo>& itens = valor.Lista[1].Lista;
    // The count is compared with what was really read; nothing is sized by it.
    const qint64 tamanho = static_cast<qint64>(itens.size());
    if (!contagem.EhInteiro() || contagem.Inteiro < 0 || contagem.Inteiro > tamanho / 3 ||
        (tamanho != 3 * contagem.Inteiro + ValoresDaConfiguracao &&
         tamanho != 3 * contagem.Inteiro + ValoresDaConfiguracao + ValoresEstendidos &&
         tamanho != 3 * contagem.Inteiro + ValoresDaConfiguracao + ValoresEstendidos + ValoresDeMotor))
        return false;
    const size_t entradas = static_cast<size_t>(3 * contagem.Inteiro);
    for (size_t i = 0; i < itens.size(); ++i) {
        const size_t configuracao = i - entradas; // meaningful from the settings on
        const bool booleano =
            i >= entradas && ((configuracao >= 5 && configuracao <= 7) || configuracao == 10);
        const bool inteiro = i >= entradas && configuracao == 11;
        if (inteiro) {
            if (!itens[i].EhInteiro() || itens[i].Inteiro < 0 || itens[i].Inteiro > 1000000) return false;
        } else if (booleano ? !itens[i].EhBooleano() : !itens[i].EhTexto()) {
            return false;
        }
    }
    if (tamanho == 3 * contagem.Inteiro + ValoresDaConfiguracao + ValoresEstendidos + ValoresDeMotor) {
        TMngTemplate prova;
        const QString& aspas = itens[entradas + 12].Texto;
        if (aspas.size() != 1 || !prova.SetddlAspas(aspas.front()) ||
            !prova.SetddlAcoesRecusadas(
                itens[entradas + 13].Texto.split(QLatin1Char(','), Qt::SkipEmptyParts)))
            return false;
    }
    return true;
}

void LeiaTemplate(TMngTemplate& t, const TValorFluxo& valor) {
    const std::vector<TValorFluxo>& itens = valor.Lista[1].Lista;
    const size_t entradas = static_cast<size_t>(3 * valor.Lista[0].Inteiro);
    for (size_t i = 0; i < entradas; i += 3)
        t.Add(itens[i].Texto, itens[i + 1].Texto, itens[i + 2].Texto);
    const auto texto = [&](size_t k) { return itens[entradas + k].Texto; };
    const auto logico = [&](size_t k) { return itens[entradas + k].Inteiro != 0; };
    t.SetddlCTab_A(texto(0));
    t.SetddlCTab_B(texto(1));
    t.SetddlCTab_Compl(texto(2));
    t.SetddlCTab_C(texto(3));
    t.SetddlCCamp(texto(4));
    t.SetddlPk_inTab(logico(5));
    t.SetddlFk_inTab(logico(6));
    t.SetddlConst_Nomear(logico(7));
    t.SetddlCConst_Nome(texto(8));
    t.SetddlSeparador(texto(9));
    if (itens.size() > entradas + static_cast<size_t>(ValoresDaConfiguracao)) {
        t.SetddlFk_Adiante(logico(10));
        t.SetddlLimiteNome(static_cast<int>(itens[entradas + 11].Inteiro));
    }
    if (itens.size() > entradas + static_cast<size_t>(ValoresDaConfiguracao + ValoresEstendidos)) {
        t.SetddlAspas(texto(12).front());
        t.SetddlAcoesRecusadas(texto(13).split(QLatin1Char(','), Qt::SkipEmptyParts));
    }
}

// ------------------------------------------------------------------------------------------- writing

void GraveObjeto(TBase& objeto, const TClasseBinaria& classe, TEscritorFluxo& w) {
    w.InicieComponente(classe.Nome);
    for (const TPropriedadeObjeto& p : classe.Propriedades) {
        if (p.Grave) p.Grave(objeto, w);
    }
    w.EscrevaFimDeLista(); // properties
    w.EscrevaFimDeLista(); // children: none
}

// ------------------------------------------------------------------------------------------- checking

template <class Alvo>
bool ConfiraPropriedade(const TPropriedade<Alvo>* p, const TPropriedadeFluxo& lida, const QString& classe,
                        QString& motivo) {
    if (!p) {
        motivo = QStringLiteral("a classe %1 não possui a propriedade %2").arg(classe, lida.Nome);
        return false;
    }
    if (!ValorAceito(p->Tipo, lida.Valor) || (p->Valide && !p->Valide(lida.Valor))) {
        motivo = QStringLiteral("valor inválido na propriedade %1 de %2").arg(lida.Nome, classe);
        return false;
    }
    return true;
}

// What checking a stream found, record by record and property by property, in stream order: reading it
// back then needs no second lookup.
struct TConferido {
    std::vector<const TClasseBinaria*> Classes;
    std::vector<const TPropriedadeObjeto*> Propriedades;
    // Identifiers the records give (the last OID of each), each at most once.
    std::unordered_set<qint64> Ids;
};

bool ConfiraDaRaiz(const TRegistroFluxo& raiz, QString& motivo) {
    if (raiz.Classe != QLatin1String("TModelo")) {
        motivo = QStringLiteral("o componente principal é da classe %1, não de um modelo").arg(raiz.Classe);
        return false;
    }
    for (const TPropriedadeFluxo& lida : raiz.Propriedades) {
        if (lida.Nome == NomeDoTemplate) {
            if (!ConfiraTemplate(lida.Valor, motivo)) return false;
        } else if (!ConfiraPropriedade(ProcureDoModelo(lida.Nome), lida, raiz.Classe, motivo)) {
            return false;
        }
    }
    return true;
}

bool ConfiraFilho(const TRegistroFluxo& filho, QString& motivo, TConferido& conferido) {
    const TClasseBinaria* classe = Classe(filho.Classe);
    if (!classe) {
        motivo = QStringLiteral("a classe %1 não é de um objeto do modelo").arg(filho.Classe);
        return false;
    }
    if (!filho.Filhos.empty()) {
        motivo = QStringLiteral("um objeto %1 contém outros componentes").arg(filho.Classe);
        return false;
    }
    conferido.Classes.push_back(classe);
    const TPropriedadeFluxo* oid = nullptr;
    for (const TPropriedadeFluxo& lida : filho.Propriedades) {
        const TPropriedadeObjeto* p = classe->Procure(lida.Nome);
        if (!ConfiraPropriedade(p, lida, filho.Classe, motivo)) return false;
        conferido.Propriedades.push_back(p);
        if (lida.Nome == QLatin1String("OID")) oid = &lida;
    }
    if (oid && oid->Valor.Inteiro >= qx::LimiteDeIdentificador) {
        motivo = QStringLiteral("o identificador %1 está fora da faixa").arg(oid->Valor.Inteiro);
        return false;
    }
    // Objects refer to each other by identifier: one given twice could only be resolved by guessing.
    if (oid && oid->Valor.Inteiro > 0 && !conferido.Ids.insert(oid->Valor.Inteiro).second) {
        motivo = QStringLiteral("o identificador %1 foi dado a dois objetos").arg(oid->Valor.Inteiro);
        return false;
    }
    return true;
}

// Checks the whole stream one record at a time, keeping none of them. A malformed byte anywhere is what is
// reported, before any record that does not fit the model; among those, the first in stream order.
bool Confira(const QByteArray& dados, qsizetype inicio, QString& motivo, TConferido& conferido) {
    TLeitorFluxo leitor(dados, inicio);
    TRegistroFluxo registro;
    if (!leitor.LeiaInicioDaRaiz(registro)) {
        motivo = leitor.Erro();
        return false;
    }
    QString recusa;
    bool recusado = !ConfiraDaRaiz(registro, recusa);
    for (;;) {
        bool fim = false;
        if (!leitor.LeiaProximoFilho(registro, fim)) {
            motivo = leitor.Erro();
            return false;
        }
        if (fim) break;
        if (!recusado) recusado = !ConfiraFilho(registro, recusa, conferido);
    }
    if (!recusado) return true;
    motivo = recusa;
    return false;
}

// ------------------------------------------------------------------------------------------- reading

const TPropriedadeFluxo* Ultima(const TRegistroFluxo& r, const char* nome) {
    for (auto it = r.Propriedades.rbegin(); it != r.Propriedades.rend(); ++it) {
        if (it->Nome == QLatin1String(nome)) return &*it;
    }
    return nullptr;
}

// The attribute's writers couple multivalued, maximum and minimum (a maximum of 1 with a minimum of 1 ends
// a multivalued attribute, and Cardinalidade comes before the minimum): in stream order an optional
// multivalued (0,1) would come back single-valued. The three values read are restored together.
void AcerteCardinalidade(TAtributo& a, const TRegistroFluxo& r) {
    const TPropriedadeFluxo* multivalorado = Ultima(r, "Multivalorado");
    const TPropriedadeFluxo* maximo = Ultima(r, "MaxCard");
    const TPropriedadeFluxo* minimo = Ultima(r, "MinCard");
    const bool mv = multivalorado ? multivalorado->Valor.Inteiro != 0 : a.Multivalorado();
    const int max = maximo ? static_cast<int>(maximo->Valor.Inteiro) : a.MaxCard();
    const int min = minimo ? static_cast<int>(minimo->Valor.Inteiro) : a.MinCard();
    if (a.Multivalorado() == mv && a.MaxCard() == max && a.MinCard() == min) return;
    if (a.Multivalorado() != mv) a.SetMultivalorado(mv);
    a.SetMaxCardDireto(max);
    a.SetMinCardDireto(min);
}

// Automatic sizes recomputed on the way (a text's height before its width is known, an attribute's width
// before its cardinality is) must not replace the stored bounds, which the layout pass would then spread
// to the links: the stored bounds are put back without side effects.
void RestaureLimites(TBase& b, const TRegistroFluxo& r) {
    QRect limites = b.BoundsRect();
    if (const TPropriedadeFluxo* p = Ultima(r, "Left")) limites.moveLeft(static_cast<int>(p->Valor.Inteiro));
    if (const TPropriedadeFluxo* p = Ultima(r, "Top")) limites.moveTop(static_cast<int>(p->Valor.Inteiro));
    if (const TPropriedadeFluxo* p = Ultima(r, "Width")) limites.setWidth(static_cast<int>(p->Valor.Inteiro));
    if (const TPropriedadeFluxo* p = Ultima(r, "Height"))
        limites.setHeight(static_cast<int>(p->Valor.Inteiro));
    if (limites == b.BoundsRect()) return;
    const bool atualizando = b.Atualizando();
    b.SetAtualizando(true);
    b.SetBounds(limites.x(), limites.y(), limites.width(), limites.height());
    b.SetAtualizando(atualizando);
}

// Load moves some objects in the stacking order (an inner relationship to the back, fields to the front):
// the objects go back to the order they were written in, in the slots diagram objects hold.
void RestaurePilha(TModelo& m, const std::vector<quint64>& ordem) {
    std::vector<TControle*> lidos;
    lidos.reserve(ordem.size());
    for (quint64 handle : ordem) {
        if (TControle* c = m.PorHandle(handle)) lidos.push_back(c);
    }
    const std::unordered_set<TControle*> conjunto(lidos.begin(), lidos.end());
    const std::vector<TControle*> pilha = m.Pilha();
    std::vector<TControle*> desejada = pilha;
    size_t k = 0;
    for (TControle*& c : desejada) {
        if (conjunto.count(c)) c = lidos[k++];
    }
    if (desejada == pilha) return;
    for (TControle* c : desejada)
        c->BringToFront();
}

// Whether an object sits where the model file keeps it: a top-level object of the model's kind, or a part
// its owner holds (an attribute in its owner's list, a bar of its attribute, an inner relationship of its
// associative entity, a self-relationship of its entity, a specialization of its base, a label of a link).
// An object that does not would be lost by an XML save, and the model would not write back what it read.
bool NoLugar(const TBase* b, bool conceitual) {
    if (const auto* a = dynamic_cast<const TAtributo*>(b))
        return a->Dono() && a->Dono()->Atributos().contains(a);
    if (const auto* barra = dynamic_cast<const TBarraDeAtributos*>(b))
        return barra->Dono() && barra->Dono()->Barra() == barra;
    if (const auto* interna = dynamic_cast<const TChildRelacao*>(b))
        return interna->Pai() && interna->Pai()->Relacao() == interna;
    if (const auto* auto_ = dynamic_cast<const TAutoRelacao*>(b))
        return auto_->Pai() && auto_->Pai()->AutoRelacao() == auto_;
    if (const auto* esp = dynamic_cast<const TEspecializacao*>(b))
        return esp->EntidadeBase() && esp->EntidadeBase()->Especializacoes().contains(esp);
    if (const auto* rotulo = dynamic_cast<const TCardinalidade*>(b)) return rotulo->Comando() != nullptr;
    if (dynamic_cast<const TTexto*>(b)) return true;
    if (dynamic_cast<const TCampo*>(b)) return !conceitual; // its table is checked with the tables
    const bool logico = dynamic_cast<const TTabela*>(b) || dynamic_cast<const TLigaTabela*>(b);
    return logico != conceitual;
}

// What the references of a stream came to must be what a model can write back: every object in its place
// (NoLugar), every field listed by the one table that owns it (one listed twice would be written twice,
// under one identifier; one listed by none would not be written at all).
bool Coerente(const TModelo& m) {
    const bool conceitual = m.TipoDeModelo() == TTipoDeModelo::Conceitual;
    QHash<const TCampo*, const TTabela*> listados;
    for (const TBase* objeto : m.Objetos()) {
        if (!NoLugar(objeto, conceitual)) return false;
        const auto* tabela = dynamic_cast<const TTabela*>(objeto);
        if (!tabela) continue;
        for (const TCampo* campo : tabela->Campos()) {
            if (listados.contains(campo)) return false;
            listados.insert(campo, tabela);
        }
    }
    for (const TBase* objeto : m.Objetos()) {
        const auto* campo = dynamic_cast<const TCampo*>(objeto);
        if (campo && (!campo->Dono() || listados.value(campo) != campo->Dono())) return false;
    }
    return true;
}

// Reads a checked stream into the model. False when Load failed. A snapshot leaves the model's type alone:
// a new model is snapshotted before it becomes logical, and undo must not convert (and rename) it back.
bool Aplique(TModelo& m, const QByteArray& dados, qsizetype inicio, const TConferido& conferido,
             bool instantaneo) {
    // The stream passed Confira: it is read again record by record, and each record goes into the model.
    const TGradeAdiada adiada(m);
    TLeitorFluxo leitor(dados, inicio);
    TRegistroFluxo registro;
    leitor.LeiaInicioDaRaiz(registro);
    m.SetstaLoading(true);
    qx::EsvazieModelo(m);
    for (const TPropriedadeFluxo& lida : registro.Propriedades) {
        if (lida.Nome == NomeDoTemplate) {
            if (m.Template()) LeiaTemplate(*m.Template(), lida.Valor);
        } else if (instantaneo && lida.Nome == QLatin1String("TipoDeModelo")) {
            continue;
        } else if (const TPropriedadeModelo* p = ProcureDoModelo(lida.Nome); p && p->Atribua) {
            p->Atribua(m, lida.Valor);
        }
    }
    std::vector<quint64> ordem;
    ordem.reserve(conferido.Classes.size());
    std::unordered_set<quint64> identificados;
    size_t k = 0;
    for (const TClasseBinaria* classe : conferido.Classes) {
        bool fim = false;
        leitor.LeiaProximoFilho(registro, fim);
        TBase* objeto = classe->Crie(&m);
        const quint64 handle = objeto->Handle();
        ordem.push_back(handle);
        // A setter could destroy the object: while no object at all went away it is certainly alive.
        const quint64 destruicoes = TBase::Destruicoes();
        const auto vivo = [&] { return TBase::Destruicoes() == destruicoes || m.Vivo(handle); };
        for (const TPropriedadeFluxo& lida : registro.Propriedades) {
            const TPropriedadeObjeto* p = conferido.Propriedades[k++];
            if (p->Atribua && vivo()) p->Atribua(*objeto, lida.Valor);
        }
        if (!vivo()) continue;
        if (auto* atributo = dynamic_cast<TAtributo*>(objeto)) AcerteCardinalidade(*atributo, registro);
        RestaureLimites(*objeto, registro);
        if (const TPropriedadeFluxo* oid = Ultima(registro, "OID"); oid && oid->Valor.Inteiro > 0)
            identificados.insert(handle);
    }
    // An object the stream gives no identifier takes a fresh one, above every identifier of the stream,
    // before anything is resolved by identifier (nothing in the stream can name it).
    int proximo = 0;
    for (qint64 id : conferido.Ids)
        proximo = std::max(proximo, static_cast<int>(std::min<qint64>(id, std::numeric_limits<int>::max())));
    for (TBase* objeto : m.Objetos()) {
        if (!identificados.count(objeto->Handle())) objeto->SetOID(++proximo);
    }
    const bool ok = m.Load() && Coerente(m);
    m.SetstaLoading(false);
    // Fields sit where their table places them (their stored bounds are that place in every file the
    // program writes), as the XML file has them.
    if (ok) {
        for (TBase* objeto : m.Objetos()) {
            if (auto* tabela = dynamic_cast<TTabela*>(objeto)) tabela->PosicioneCampos();
        }
    }
    RestaurePilha(m, ordem);
    return ok;
}

void DestruaObjetos(TModelo& modelo) {
    const bool carregando = modelo.staLoading();
    modelo.SetstaLoading(true);
    modelo.DestruaObjetos();
    modelo.SetstaLoading(carregando);
}

bool Falhe(QString* erro, const QString& motivo) {
    if (erro) *erro = motivo;
    return false;
}

} // namespace

namespace qx {

QByteArray CabecalhoBinario() {
    return QByteArray("\x05"
                      "2.0.0",
                      6);
}

QByteArray GraveFluxo(TModelo& modelo) {
    TEscritorFluxo w;
    w.EscrevaAssinatura();
    w.InicieComponente(QStringLiteral("TModelo"));
    for (const TPropriedadeModelo& p : PropriedadesDoModelo()) {
        if (p.Grave) p.Grave(modelo, w);
    }
    if (modelo.Template()) GraveTemplate(*modelo.Template(), w);
    w.EscrevaFimDeLista();
    // Copied: writing reads getters only, but a getter may resolve a pending reference.
    const std::vector<TControle*> pilha = modelo.Pilha();
    for (TControle* c : pilha) {
        // Only the program's own classes are written; anything else could not be read back. The name comes
        // first: most controls are handles and lines, which no class of the file names.
        const TClasseBinaria* classe = Classe(c->ClassName());
        auto* objeto = classe ? dynamic_cast<TBase*>(c) : nullptr;
        if (objeto) GraveObjeto(*objeto, *classe, w);
    }
    w.EscrevaFimDeLista();
    return w.Dados();
}

bool LeiaFluxo(TModelo& modelo, const QByteArray& dados, qsizetype inicio, QString* erro) {
    // Read twice (checked, then applied): a shared copy keeps the bytes as checked whatever their owner does.
    const QByteArray fluxo = dados;
    TConferido conferido;
    QString motivo;
    if (!Confira(fluxo, inicio, motivo, conferido)) return Falhe(erro, motivo);
    if (Aplique(modelo, fluxo, inicio, conferido, false)) return true;
    EsvazieModelo(modelo);
    return Falhe(erro, QStringLiteral("referências entre os objetos não puderam ser refeitas"));
}

QByteArray GraveArquivoBinario(TModelo& modelo) {
    return CabecalhoBinario() + GraveFluxo(modelo);
}

bool LeiaArquivoBinario(TModelo& modelo, const QByteArray& dados, QString* versao, QString* erro) {
    // The version is a string of at most 5 characters in a fixed 6-byte field.
    QString motivo;
    if (dados.size() < CabecalhoBinario().size())
        motivo = QStringLiteral("o arquivo é curto demais para um modelo");
    else if (static_cast<quint8>(dados[0]) > 5)
        motivo = QStringLiteral("cabeçalho de versão inválido");
    if (!motivo.isEmpty()) {
        EsvazieModelo(modelo);
        return Falhe(erro, motivo);
    }
    if (!LeiaFluxo(modelo, dados, CabecalhoBinario().size(), erro)) {
        EsvazieModelo(modelo);
        return false;
    }
    if (versao) *versao = QString::fromLatin1(dados.mid(1, static_cast<quint8>(dados[0])));
    return true;
}

bool SalveArquivoBinario(TModelo& modelo, const QString& arq, QString* erro) {
    return qx::GraveArquivo(arq, GraveArquivoBinario(modelo), erro);
}

bool SalveModeloBinario(TModelo& modelo, const QString& arq, const QString& falha) {
    qx::TGravacao r;
    if (!qx::GraveArquivo(arq, GraveArquivoBinario(modelo), r)) {
        modelo.Erro(nullptr, falha + QLatin1Char('\r') + r.Erro, 0);
        return false;
    }
    if (r.Direta) modelo.GeraLog(r.Aviso(arq), true, false);
    modelo.SetMudou(false);
    modelo.SetNovo(false);
    modelo.SetVersao(qx::VersaoDosArquivos());
    modelo.SetArquivo(arq);
    modelo.GeraLog(QStringLiteral("Esquema salvo em %1").arg(arq), false, true);
    if (modelo.ModeloMudou) modelo.ModeloMudou();
    return true;
}

void EsvazieModelo(TModelo& modelo) {
    DestruaObjetos(modelo);
    if (modelo.Template()) LimpeTemplate(*modelo.Template());
    if (!modelo.Autor().isEmpty()) modelo.SetAutor(QString());
    if (!modelo.Observacao().isEmpty()) modelo.SetObservacao(QString());
    modelo.SetColor(Qt::white);
    modelo.AtualizaQtdItens();
}

TCodecInstantaneo* CodecBinario() {
    static TCodecBinario codec;
    return &codec;
}

} // namespace qx

// ------------------------------------------------------------------------------------------ TCodecBinario

bool TCodecBinario::Grave(TModelo& modelo, QByteArray& destino) {
    destino = qx::GraveFluxo(modelo);
    return true;
}

bool TCodecBinario::Restaure(TModelo& modelo, const QByteArray& origem) {
    return RestaureComAtual(modelo, origem, {});
}

bool TCodecBinario::RestaureComAtual(TModelo& modelo, const QByteArray& origem,
                                     const std::function<QByteArray()>& atual) {
    const QByteArray fluxo = origem; // as in LeiaFluxo
    TConferido conferido;
    QString motivo;
    if (!Confira(fluxo, 0, motivo, conferido)) {
        modelo.GeraLog(QStringLiteral("Estado do histórico inválido: %1").arg(motivo), true, false);
        return false;
    }
    // Kept to come back to when the snapshot's objects cannot be linked again, unless the caller has it.
    QByteArray copia;
    if (!atual) copia = qx::GraveFluxo(modelo);
    if (Aplique(modelo, fluxo, 0, conferido, true)) return true;
    const QByteArray anterior = atual ? atual() : copia;
    TConferido conferidoAnterior;
    if (Confira(anterior, 0, motivo, conferidoAnterior))
        Aplique(modelo, anterior, 0, conferidoAnterior, true);
    return false;
}
