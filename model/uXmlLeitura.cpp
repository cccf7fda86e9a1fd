// Reading a model document: the information block, the sections at their fixed positions, every object's
// element, and the links rebuilt from the identifiers they store.

#include "conversion/uTemplate.h"
#include "diagram/atributo.h"
#include "diagram/att.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/fontes.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uXml.h"
#include "model/uXmlModelo.h"
#include "model/uXmlSecoes.h"
#include "shell/uAux.h"

#include <QFontDatabase>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// Rebuilds a model's objects from a document. TModelo::LoadFromXML checks the root, has the
// information block read, then hands each section to a TLeitorXML method. Those methods create an
// object per element, pass it to CarregueBase for the shared part, then read its own values and
// links. Links look their targets up by identifier, so the targets must have been read before. A
// value of the wrong type is only noted in FIlegivel; a later Legivel or Falhe reports it, and the
// false travels up and ends the reading. Pasting takes no identifiers and skips most links.
QString Nome(const TXmlNo* e) {
    return e->Atributo(QStringLiteral("nome"));
}

// Identifiers a file gives are below this; objects made while reading count from it, so that until the
// file's identifier replaces theirs no two objects share one.
constexpr int BaseDeCriacao = qx::LimiteDeIdentificador;

// The reading of one document into one model.
class TLeitorXML {
public:
    // Names already in the model are gathered first, so that pasted objects avoid them too. They
    // are kept in upper case because names differing only in case count as the same.
    TLeitorXML(TModelo& m)
        : M(m), Colando(m.Colando), Conceitual(m.TipoDeModelo() == TTipoDeModelo::Conceitual) {
        for (TBase* objeto : m.Objetos()) {
            if (!objeto->Nula()) FNomes.insert(objeto->Nome().toUpper());
        }
    }

    bool Informacoes(const TXmlNo* info);
    // Once every section is read: each object the file gave no identifier takes a fresh one, above every
    // identifier of the file.
    void RenumereOsDemais();
    bool Entidades(TSecaoXml& secao);
    bool EntAssoss(TSecaoXml& secao);
    bool Relacoes(TSecaoXml& secao);
    bool Textos(TSecaoXml& secao);
    bool Tabelas(TSecaoXml& secao);
    bool LigaTabelas(TSecaoXml& secao);
    void SetConceitual(bool v) { Conceitual = v; }

private:
    bool CarregueBase(const TXmlNo* e, TBase* objeto, bool renomeie);
    bool LeiaFonte(const TXmlNo* e, TBase* objeto);
    bool LeiaAtributos(TBase* dono, const TXmlNo* atributos);
    bool LeiaLigacao(const TXmlNo* e, TLigacao* ligacao);
    bool LeiaLigacoes(TBase* dono, const TXmlNo* ligacoes);
    bool LeiaAutoRelacao(const TXmlNo* e, TBaseEntidade* entidade);
    bool LeiaCampos(TTabela* tabela, const TXmlNo* campos);
    bool Falhe(TBase* objeto);

    // Typed readings of the "Valor" of the first child `nome`, or of an attribute's text. An absent value
    // leaves `valor` alone and gives false; a value that is there but not of its type gives false too and
    // makes the object unreadable (Legivel fails it): nothing read is silently replaced by a default.
    bool Inteiro(const TXmlNo* e, const QString& nome, int& valor);
    bool Logico(const TXmlNo* e, const QString& nome, bool& valor);
    bool InteiroDoAtributo(const TXmlNo* e, const QString& atributo, int& valor);
    bool LogicoDoAtributo(const TXmlNo* e, const QString& atributo, bool& valor);
    // True while nothing read so far was unreadable; otherwise the object fails.
    bool Legivel(TBase* objeto) { return FIlegivel.isEmpty() || Falhe(objeto); }
    // The identifier the file gives an object (an attribute's or a "Valor" text): none or one below 1 leaves
    // the object for RenumereOsDemais; a text that is no number, one out of range or one already given to
    // another object fails it.
    bool Identifique(TBase* objeto, const TXmlNo* e, const QString& atributo);

    // A reference: the model must outlive the reader.
    TModelo& M;
    // Copied when the reader is made, so the model's flag must be set before that.
    bool Colando;
    // Whether attributes are looked for in the elements. The constructor takes it from the model's
    // present kind, and Informacoes sets it again once the file's kind is known.
    bool Conceitual;
    // Upper-cased names of the objects that are not parts, for free names without a search per object.
    QSet<QString> FNomes;
    // What made the object being read unreadable, for its failure message; empty while all is well.
    QString FIlegivel;
    // Identifiers the file gave, and the objects that took one.
    QSet<int> FIds;
    QSet<TBase*> FIdentificados;
};

// A null element counts as an absent value, so callers can pass on the result of a child lookup
// untested. " 12 " reads as 12; "12a" or an empty text leaves `valor` as it was and is noted as
// unreadable.
bool TLeitorXML::InteiroDoAtributo(const TXmlNo* e, const QString& atributo, int& valor) {
    if (!e || !e->TemAtributo(atributo)) return false;
    const QString texto = e->Atributo(atributo);
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (ok) {
        valor = v;
    } else if (FIlegivel.isEmpty()) {
        // Only the first unreadable value is noted: later ones often follow from it, and the
        // message should name the place where the trouble began.
        FIlegivel = QStringLiteral("<%1 %2=\"%3\">: não é um número inteiro").arg(e->Nome(), atributo, texto);
    }
    return ok;
}

// Same contract as InteiroDoAtributo, with qx::LeiaLogico deciding which texts count as a boolean.
bool TLeitorXML::LogicoDoAtributo(const TXmlNo* e, const QString& atributo, bool& valor) {
    if (!e || !e->TemAtributo(atributo)) return false;
    const QString texto = e->Atributo(atributo);
    const bool ok = qx::LeiaLogico(texto, valor);
    if (!ok && FIlegivel.isEmpty())
        FIlegivel = QStringLiteral("<%1 %2=\"%3\">: não é um valor lógico").arg(e->Nome(), atributo, texto);
    return ok;
}

bool TLeitorXML::Inteiro(const TXmlNo* e, const QString& nome, int& valor) {
    return InteiroDoAtributo(e ? e->Filho(nome) : nullptr, QStringLiteral("Valor"), valor);
}

bool TLeitorXML::Logico(const TXmlNo* e, const QString& nome, bool& valor) {
    return LogicoDoAtributo(e ? e->Filho(nome) : nullptr, QStringLiteral("Valor"), valor);
}

bool TLeitorXML::Identifique(TBase* objeto, const TXmlNo* e, const QString& atributo) {
    int id = 0;
    // Three cases end here. When pasting, the object keeps the identifier it was created with. An
    // absent one, or one below 1 such as the "BarraID" of 0, succeeds without registering
    // anything. A text like "abc" has filled FIlegivel, so it fails.
    if (Colando || !InteiroDoAtributo(e, atributo, id) || id < 1) return FIlegivel.isEmpty() || Falhe(objeto);
    if (id >= BaseDeCriacao) {
        FIlegivel =
            QStringLiteral("<%1 %2=\"%3\">: identificador fora da faixa").arg(e->Nome(), atributo).arg(id);
        return Falhe(objeto);
    }
    // Links find their targets by identifier, so with two objects sharing one a link could reach
    // the wrong object.
    if (FIds.contains(id)) {
        FIlegivel = QStringLiteral("o identificador %1 foi dado a dois objetos").arg(id);
        return Falhe(objeto);
    }
    FIds.insert(id);
    FIdentificados.insert(objeto);
    objeto->SetOID(id);
    return true;
}

// With 3 and 8 given by the file, the objects left over take 9, 10 and so on, in the model's
// order. It must run after the last section, or an identifier read later could equal one handed
// out here.
void TLeitorXML::RenumereOsDemais() {
    int proximo = 0;
    for (int id : std::as_const(FIds))
        proximo = std::max(proximo, id);
    // Objects already in the model keep theirs: only those made by this reading count from the base.
    for (TBase* objeto : M.Objetos()) {
        if (objeto->OID() >= BaseDeCriacao && !FIdentificados.contains(objeto)) objeto->SetOID(++proximo);
    }
}

// Values read directly are kept inside their ranges.
int Limite(int v, int minimo, int maximo) {
    // std::clamp needs `minimo` not above `maximo`, which callers must ensure when the limits are
    // computed.
    return std::clamp(v, minimo, maximo);
}

// Returns false so that callers can report and leave in one statement. A failure inside a nested
// object may be reported again by its owner; the detail then appears only in the first message.
bool TLeitorXML::Falhe(TBase* objeto) {
    QString msg = QStringLiteral("Falha ao carregar objeto, conteúdo XML inválido para o sistema!");
    // std::exchange empties FIlegivel as it is used, so the same detail is not attached to a later
    // failure.
    if (!FIlegivel.isEmpty()) msg += QLatin1Char('\r') + std::exchange(FIlegivel, QString());
    M.Erro(objeto, msg, 0);
    return false;
}

bool TLeitorXML::Informacoes(const TXmlNo* info) {
    // The block is required when loading a file: without it the whole reading fails.
    if (!info) return false;
    if (const TXmlNo* posicao = info->Filho(QStringLiteral("Posicao"))) {
        QPoint p;
        // A coordinate that is absent leaves 0 in the point.
        InteiroDoAtributo(posicao, QStringLiteral("Left"), p.rx());
        InteiroDoAtributo(posicao, QStringLiteral("Top"), p.ry());
        M.SetScrollPos(p);
    }
    int total = 0;
    Inteiro(info, QStringLiteral("TotalItens"), total);
    // Checked before the total is used; there is no object to blame, hence the null.
    if (!Legivel(nullptr)) return false;
    M.LoadProgress = QPoint(0, std::max(total, 0));
    // Without a "Tipo" the model keeps the kind it already has.
    if (info->Filho(QStringLiteral("Tipo"))) {
        const QString tipo = qx::LeiaValor(info, QStringLiteral("Tipo")).toUpper();
        // Only the two kinds of diagram can be read; anything else is not a model file of ours.
        if (tipo != TModelo::GetStrTipoDeModelo(TTipoDeModelo::Conceitual) &&
            tipo != TModelo::GetStrTipoDeModelo(TTipoDeModelo::Logico))
            return false;
        M.SetTipoDeModeloDireto(TModelo::GetIntTipoDeModelo(tipo));
        // The constructor took the kind the model had before the file was read, so it is refreshed
        // here; otherwise a conceptual file could have its attributes skipped.
        Conceitual = M.TipoDeModelo() == TTipoDeModelo::Conceitual;
    }
    if (info->Filho(QStringLiteral("Versao"))) {
        M.SetVersao(qx::LeiaValor(info, QStringLiteral("Versao")));
        // Author and remarks are taken only when the version is exactly this text.
        if (M.Versao() == QLatin1String("2.0.0")) {
            M.SetAutor(qx::LeiaValor(info, QStringLiteral("Autor")));
            M.SetObservacao(qx::LeiaValor(info, QStringLiteral("Observacao")));
        }
    }
    if (const TXmlNo* modelo = info->Filho(QStringLiteral("Template"))) {
        // Read for both kinds of model: a conceptual model's template is as much the user's as a logical
        // one's.
        QString erro;
        // A template that cannot be read is only logged: the diagram itself is still worth
        // loading.
        if (!M.Template()->LoadFromXML(modelo, &erro))
            M.GeraLog(QStringLiteral("Erro ao carregar o template de conversão!"), true, false);
    }
    M.AvanceProgresso();
    return true;
}

// No "Fonte" element is fine and keeps the object's font, but one without "default" fails. On
// false the caller does the reporting, from the text left in FIlegivel.
bool TLeitorXML::LeiaFonte(const TXmlNo* e, TBase* objeto) {
    const TXmlNo* fonte = e->Filho(QStringLiteral("Fonte"));
    if (!fonte) return true;
    bool padrao = true;
    if (!LogicoDoAtributo(fonte, QStringLiteral("default"), padrao)) {
        if (FIlegivel.isEmpty()) FIlegivel = QStringLiteral("<Fonte> sem o atributo \"default\"");
        return false;
    }
    if (padrao) return true;
    QFont f = objeto->Font();
    const QString familia = qx::LeiaValor(fonte, QStringLiteral("FonteNome"));
    // A face this machine lacks would make the layout depend on whatever replaces it: keep the bundled one.
    static QHash<QString, bool> instaladas;
    // The font database is asked once for each family name; the answer is kept for later objects
    // and later documents. An empty name counts as not installed.
    auto it = instaladas.find(familia);
    if (it == instaladas.end())
        it = instaladas.insert(familia, !familia.isEmpty() && QFontDatabase::hasFamily(familia));
    if (it.value()) f.setFamily(familia);
    int pontos = 0;
    // A size outside 1 to 200 is ignored and the present one stays. A text that is no number is
    // noted instead, and fails the object at the caller's next Legivel.
    if (Inteiro(fonte, QStringLiteral("FonteTamanho"), pontos) && pontos > 0 && pontos <= 200)
        f.setPixelSize(qx::PontosParaPixels(pontos));
    const TFontStyles estilo = qx::LeiaEstiloFonte(qx::LeiaValor(fonte, QStringLiteral("FonteEstilo")));
    // The four styles are set either way, so one that the file does not list is turned off.
    f.setBold(estilo & fsBold);
    f.setItalic(estilo & fsItalic);
    f.setUnderline(estilo & fsUnderline);
    f.setStrikeOut(estilo & fsStrikeOut);
    objeto->SetFont(f);
    int cor = 0;
    if (Inteiro(fonte, QStringLiteral("FonteCor"), cor)) objeto->Canvas().FontColor = qx::TColorParaCor(cor);
    return true;
}

// Reads what GeraXMLDaBase writes into an object that already exists. The Atualizando state found
// on entry is put back at the end, so a caller that had turned it on, as LeiaLigacao does for a
// cardinality, still has it on afterwards.
bool TLeitorXML::CarregueBase(const TXmlNo* e, TBase* objeto, bool renomeie) {
    const bool salvo = objeto->Atualizando();
    objeto->SetAtualizando(true);
    QString nome = Nome(e);
    // Top-level objects get a free name when theirs is taken; parts and unnamed objects keep theirs.
    if (renomeie && !nome.isEmpty()) {
        const QString base = nome;
        // Each try starts from the original name: with "CLIENTE" and "Cliente_1" taken, "Cliente"
        // becomes "Cliente_2", not "Cliente_1_2".
        for (int n = 1; FNomes.contains(nome.toUpper()); ++n)
            nome = base + QLatin1Char('_') + QString::number(n);
    }
    objeto->SetNome(nome);
    // Recording the name makes a later object of the same document avoid it as well. Nula is still
    // the object's own value here, since the file's is read further down.
    if (!objeto->Nula()) FNomes.insert(nome.toUpper());
    if (!Identifique(objeto, e, QStringLiteral("id"))) return false;
    // The present bounds are the starting point, so a measure the file lacks stays as it is.
    int l = objeto->Left(), t = objeto->Top(), w = objeto->Width(), h = objeto->Height();
    Inteiro(e, QStringLiteral("Left"), l);
    Inteiro(e, QStringLiteral("Top"), t);
    Inteiro(e, QStringLiteral("Width"), w);
    Inteiro(e, QStringLiteral("Height"), h);
    // The size is limited first, so that the position can then be limited to what is left. In a
    // model 1000 wide, an object 200 wide at 900 is moved to 800. It also keeps the upper limit of
    // the position from going below 0.
    w = Limite(w, 0, M.Width());
    h = Limite(h, 0, M.Height());
    objeto->SetBounds(Limite(l, 0, M.Width() - w), Limite(t, 0, M.Height() - h), w, h);
    if (Conceitual) {
        if (const TXmlNo* ocultos = e->Filho(QStringLiteral("AtributosOcultos"))) {
            if (!qx::LeiaXMLOcultos(*objeto->AOcultos(), ocultos)) return Falhe(objeto);
        }
        if (const TXmlNo* atributos = e->Filho(QStringLiteral("Atributos"))) {
            // The nested attributes are created and linked with the owner's Atualizando off; it
            // goes back on before the result is looked at, for the rest of the shared part.
            objeto->SetAtualizando(false);
            const bool ok = LeiaAtributos(objeto, atributos);
            objeto->SetAtualizando(true);
            if (!ok) return Falhe(objeto);
        }
    }
    if (!LeiaFonte(e, objeto)) return Falhe(objeto);
    objeto->SetDicionario(qx::LeiaTexto(e, QStringLiteral("Dicionario")));
    bool nula = objeto->Nula();
    if (Logico(e, QStringLiteral("Nula"), nula)) objeto->SetNula(nula);
    objeto->SetObservacoes(qx::LeiaTexto(e, QStringLiteral("Observacao")));
    M.AjusteIDs(objeto->OID());
    if (Colando) {
        // A pasted object is moved 5 to the right and 5 down, so that it does not lie exactly over
        // an original with the same bounds. This comes after the limiting above.
        objeto->SetBounds(objeto->Left() + 5, objeto->Top() + 5, objeto->Width(), objeto->Height());
    } else if (M.LogDetalhado()) {
        M.GeraLog(QStringLiteral("Recriando objeto. Tipo: %1 Nome: \"%2\"")
                      .arg(qx::NomeDeClasse(objeto->ClassName()), objeto->Nome()),
                  false, false);
    } else {
        M.ConteDetalhe();
    }
    const QString futuro = qx::LeiaTexto(e, QStringLiteral("Futuro"));
    if (!futuro.isEmpty()) objeto->SetFuturo(futuro);
    objeto->SetAtualizando(salvo);
    // The one check for the bounds, the font values and "Nula" read above, which only note a bad
    // text. It also catches what a caller read before the call, as Textos does.
    if (!Legivel(objeto)) return false;
    M.AvanceProgresso();
    return true;
}

// Fills in a link that already exists; creating it and finding its target is up to the caller.
bool TLeitorXML::LeiaLigacao(const TXmlNo* e, TLigacao* ligacao) {
    ligacao->SetAtualizando(true);
    const TXmlNo* mostra = e->Filho(QStringLiteral("MostraCardinalidade"));
    bool mostrar = false;
    LogicoDoAtributo(mostra, QStringLiteral("Valor"), mostrar);
    TCardinalidade* card = ligacao->Card();
    bool ok = true;
    if (mostrar) {
        ligacao->SetMostraCardinalidade(true);
        // Asked for again once the display is on, as the one taken before may no longer be the
        // link's.
        card = ligacao->Card();
        const TXmlNo* cardinalidades = e->Filho(QStringLiteral("Cardinalidades"));
        const TXmlNo* elemento =
            cardinalidades ? cardinalidades->Filho(QStringLiteral("Cardinalidade")) : nullptr;
        if (card && elemento) {
            card->SetAtualizando(true);
            // The result is held rather than returned at once, so that Atualizando is turned off
            // on the cardinality and the link before leaving.
            ok = CarregueBase(elemento, card, false);
            bool tamAuto = card->TamAuto();
            if (Logico(elemento, QStringLiteral("TamAuto"), tamAuto)) card->SetTamAuto(tamAuto);
            int codigo = 0;
            if (Inteiro(elemento, QStringLiteral("Card"), codigo))
                card->ToCardinalidade(qx::CardinalidadeDoNumero(codigo));
            bool fixa = false;
            if (Logico(elemento, QStringLiteral("Fixa"), fixa)) card->SetFixa(fixa);
            card->SetAtualizando(false);
        }
    } else if (card && !Colando) {
        // A hidden cardinality has no element of its own: its identifier is an attribute of
        // "MostraCardinalidade". It must be registered all the same, or another object could claim
        // the same one.
        ok = Identifique(card, mostra, QStringLiteral("Card_id"));
        card->Hide();
    }
    int orientacao = 0;
    if (Inteiro(e, QStringLiteral("Orientacao"), orientacao))
        ligacao->SetOrientacao(Limite(orientacao, 0, 1));
    bool fraca = false;
    if (Logico(e, QStringLiteral("Fraca"), fraca)) ligacao->SetFraca(fraca);
    ligacao->SetAtualizando(false);
    // When `ok` is false the failure has been reported already, and Legivel is not reached to
    // report it again.
    return ok && Legivel(ligacao->Pai);
}

// Links are not read when pasting, since their Destino_ID refers to the document's identifiers,
// which pasted objects do not take. That counts as success.
bool TLeitorXML::LeiaLigacoes(TBase* dono, const TXmlNo* ligacoes) {
    if (!ligacoes || Colando) return true;
    auto* especializacao = dynamic_cast<TEspecializacao*>(dono);
    const QList<TXmlNo*> filhos = ligacoes->Filhos(QStringLiteral("Ligacao"));
    for (int i = 0; i < filhos.size(); ++i) {
        const TXmlNo* e = filhos[i];
        // A specialization has its first link by the time it gets here, so the first element only
        // fills that link in. The elements after it add entities.
        if (especializacao && i == 0) {
            if (especializacao->Ligacoes().isEmpty()) return Falhe(dono);
            if (!LeiaLigacao(e, especializacao->Ligacoes().first())) return false;
            continue;
        }
        int destinoId = 0;
        InteiroDoAtributo(e, QStringLiteral("Destino_ID"), destinoId);
        // A Destino_ID that is no number fails the document, whereas a number that matches no
        // object is only reported further down.
        if (!Legivel(dono)) return false;
        TBase* destino = M.FindByID(destinoId);
        // A link back to its own owner is skipped without a message.
        if (destino == dono) continue;
        if (!destino) {
            M.Erro(
                dono,
                QStringLiteral("Ligação de \"%1\" para o objeto %2, que não existe no modelo, foi ignorada.")
                    .arg(dono->Nome())
                    .arg(destinoId),
                1);
            continue;
        }
        // The count is compared after the attempt: if a call said yes without adding a link,
        // last() would be an older link, and this element's values would overwrite it.
        const qsizetype antes = dono->Ligacoes().size();
        bool ok = false;
        if (especializacao) {
            auto* entidade = dynamic_cast<TEntidade*>(destino);
            // Only a TEntidade can join a specialization; a target of another kind fails the
            // owner.
            ok = entidade && especializacao->Adicione(entidade);
        } else if (auto* liga = dynamic_cast<TLigaTabela*>(dono)) {
            // RelacioneAMesma is tried only when Relacione refuses the target.
            ok = liga->Relacione(destino) || liga->RelacioneAMesma(dynamic_cast<TTabela*>(destino));
        } else if (auto* relacao = dynamic_cast<TBaseRelacao*>(dono)) {
            ok = relacao->Relacione(destino);
        }
        if (!ok || dono->Ligacoes().size() <= antes) return Falhe(dono);
        if (!LeiaLigacao(e, dono->Ligacoes().last())) return false;
    }
    return true;
}

// Creates each attribute on `dono`, which may be a diagram object, another attribute or a bar. It
// recurses in two ways: through CarregueBase for an "Atributos" element, and directly for a
// "BarraDeAtributos".
bool TLeitorXML::LeiaAtributos(TBase* dono, const TXmlNo* atributos) {
    for (const TXmlNo* e : atributos->Filhos()) {
        TAtributo* a = dono->NovoAtributo(Nome(e));
        if (!a) return false;
        bool tamAuto = a->TamAuto();
        if (Logico(e, QStringLiteral("TamAuto"), tamAuto)) a->SetTamAuto(tamAuto);
        if (!CarregueBase(e, a, false)) return false;
        // These are the bounds as CarregueBase left them, limited to the model and shifted when
        // pasting, not the raw numbers of the file; the restoring below therefore keeps both
        // adjustments.
        const QRect lidos = a->BoundsRect();
        const TXmlNo* ligacoes = e->Filho(QStringLiteral("Ligacoes"));
        const TXmlNo* primeira = ligacoes ? ligacoes->FilhoN(0) : nullptr;
        // Only the first link element is used, and only to fill in a link the attribute already
        // has. This also happens when pasting, unlike in LeiaLigacoes.
        if (primeira && !a->Ligacoes().isEmpty() && !LeiaLigacao(primeira, a->Ligacoes().first()))
            return false;
        bool v = false;
        int n = 0;
        // `v` and `n` are shared by the readings that follow. That works because a setter runs
        // only when its own value was read, so a leftover never reaches the attribute.
        if (Logico(e, QStringLiteral("Multivalorado"), v)) a->SetMultivalorado(v);
        if (Inteiro(e, QStringLiteral("MaxCard"), n)) a->SetMaxCardDireto(Limite(n, 1, 21));
        if (Inteiro(e, QStringLiteral("MinCard"), n)) a->SetMinCardDireto(Limite(n, 0, 1));
        if (Logico(e, QStringLiteral("Identificador"), v)) a->SetIdentificador(v);
        if (e->Filho(QStringLiteral("Tipo"))) a->SetTipoDoValor(qx::LeiaValor(e, QStringLiteral("Tipo")));
        if (Inteiro(e, QStringLiteral("Desvio"), n)) a->SetDesvio(n);
        // 2 is kept, and any other number becomes 3.
        if (Inteiro(e, QStringLiteral("Orientacao"), n)) a->SetOrientacaoDireta(n == 2 ? 2 : 3);
        if (e->Filho(QStringLiteral("Complemento")))
            a->SetComplemento(qx::LeiaValor(e, QStringLiteral("Complemento")));
        if (Inteiro(e, QStringLiteral("QtdeMultivalorado"), n)) a->SetQtdeMultivalorado(n);
        // The setters above size an automatic attribute to texts the file had not all given yet (the
        // cardinality before its minimum, the side before the orientation): the file's bounds, measured
        // once all was set, are put back, or the attribute would creep on every open and save.
        if (a->BoundsRect() != lidos) {
            const bool atualizando = a->Atualizando();
            a->SetAtualizando(true);
            a->SetBounds(lidos.x(), lidos.y(), lidos.width(), lidos.height());
            a->SetAtualizando(atualizando);
        }
        if (const TXmlNo* barra = e->Filho(QStringLiteral("BarraDeAtributos"))) {
            // Sub-attributes need a bar to go into: if the values read so far left the attribute
            // without one, the element is refused.
            if (!a->Barra()) return false;
            // A bar holding sub-attributes has no element of its own: its identifier is the one the
            // sub-attributes' links point to.
            const TXmlNo* sub = barra->FilhoN(0);
            // Each step of this search may find nothing. The bar then gets no identifier here and
            // is numbered by RenumereOsDemais.
            const TXmlNo* ligacoesDaParte = sub ? sub->Filho(QStringLiteral("Ligacoes")) : nullptr;
            if (!Identifique(a->Barra(), ligacoesDaParte ? ligacoesDaParte->FilhoN(0) : nullptr,
                             QStringLiteral("Destino_ID")) ||
                !LeiaAtributos(a->Barra(), barra))
                return false;
        } else if (a->Barra() &&
                   !Identifique(a->Barra(), e->Filho(QStringLiteral("BarraID")), QStringLiteral("Valor"))) {
            return false;
        }
        if (!Legivel(a)) return false;
    }
    return true;
}

// An absent element or a false flag means no self-relationship and is a success, unless the flag's
// text was unreadable.
bool TLeitorXML::LeiaAutoRelacao(const TXmlNo* e, TBaseEntidade* entidade) {
    const TXmlNo* autoRel = e->Filho(QStringLiteral("AutoRelacoes"));
    bool tem = false;
    if (!LogicoDoAtributo(autoRel, QStringLiteral("AutoRelacionado"), tem) || !tem) return Legivel(entidade);
    const TXmlNo* elemento = autoRel->FilhoN(0);
    if (!elemento || !entidade->AutoRelacionar(Nome(elemento))) return Falhe(entidade);
    TAutoRelacao* a = entidade->AutoRelacao();
    const TXmlNo* ligacoes = elemento->Filho(QStringLiteral("Ligacoes"));
    // At most two links are read, and no more than both the file and the new relationship have, so
    // neither list is read past its end.
    for (int i = 0; i < 2 && ligacoes && i < ligacoes->NumFilhos() && i < a->Ligacoes().size(); ++i)
        if (!LeiaLigacao(ligacoes->FilhoN(i), a->Ligacoes()[i])) return false;
    if (!CarregueBase(elemento, a, false)) return false;
    a->AdjustSize();
    return true;
}

bool TLeitorXML::Entidades(TSecaoXml& secao) {
    // The specializations come once every entity exists: each entity's are kept for that second pass.
    struct TEspecializacoes {
        TEntidade* Base;
        TXmlGuardado No;
    };
    std::vector<TEspecializacoes> especializacoes;
    while (const TXmlNo* e = secao.Proximo()) {
        auto* entidade = new TEntidade(&M);
        if (!CarregueBase(e, entidade, true) || !LeiaAutoRelacao(e, entidade)) return false;
        // Guarde keeps the element beyond this turn of the loop, when the section moves on to the
        // next entity. Without it the second pass could not count on the element still being
        // there.
        if (!Colando)
            especializacoes.push_back({entidade, secao.Guarde(e->Filho(QStringLiteral("Especializacoes")))});
    }
    if (Colando) return true;
    for (const TEspecializacoes& item : especializacoes) {
        const TXmlNo* esp = item.No.No;
        bool ehEsp = false;
        // An entity without the flag, or with it false, is simply passed over; only an unreadable
        // flag stops the reading.
        if (!LogicoDoAtributo(esp, QStringLiteral("ehEsp"), ehEsp) || !ehEsp) {
            if (!Legivel(nullptr)) return false;
            continue;
        }
        TEntidade* base = item.Base;
        for (const TXmlNo* elemento : esp->Filhos()) {
            TEspecializacao* s = base->CriarEsp();
            if (!s || !CarregueBase(elemento, s, false)) return Falhe(base);
            bool parcial = false;
            if (Logico(elemento, QStringLiteral("Parcial"), parcial)) s->SetParcial(parcial);
            if (!Legivel(s)) return false;
            // The targets are found by identifier, which works for entities later in the section
            // because the first pass has created them all.
            if (!LeiaLigacoes(s, elemento->Filho(QStringLiteral("Ligacoes")))) return false;
            s->BringToFront();
        }
    }
    return true;
}

bool TLeitorXML::EntAssoss(TSecaoXml& secao) {
    // The inner relationships' links come once every associative entity exists: each one's are kept for
    // that second pass (with no relationship when the element's could not be read into one).
    struct TInterna {
        TChildRelacao* Relacao;
        TXmlGuardado Ligacoes;
    };
    std::vector<TInterna> internas;
    while (const TXmlNo* e = secao.Proximo()) {
        auto* assoss = new TEntidadeAssoss(&M);
        if (!CarregueBase(e, assoss, true) || !LeiaAutoRelacao(e, assoss)) return false;
        const TXmlNo* interna = e->Filho(QStringLiteral("ChildRelacao"));
        if (interna && assoss->Relacao()) {
            if (!CarregueBase(interna, assoss->Relacao(), false)) return false;
            int seta = 0;
            // The direction comes from the inner relationship's element but is set through the
            // associative entity.
            if (Inteiro(interna, QStringLiteral("SetaDirecao"), seta))
                assoss->SetSetaDirecao(Limite(seta, 0, 8));
            if (!Legivel(assoss)) return false;
        }
        if (assoss->AutoRelacao()) assoss->AutoRelacao()->AdjustSize();
        // The entry is kept even when the entity has no inner relationship, so that the second
        // pass meets the null and fails instead of dropping the links silently.
        if (interna && !Colando)
            internas.push_back({assoss->Relacao(), secao.Guarde(interna->Filho(QStringLiteral("Ligacoes")))});
    }
    if (Colando) return true;
    for (const TInterna& item : internas) {
        if (!item.Relacao) return Falhe(nullptr);
        if (!LeiaLigacoes(item.Relacao, item.Ligacoes.No)) return false;
    }
    return true;
}

bool TLeitorXML::Relacoes(TSecaoXml& secao) {
    while (const TXmlNo* e = secao.Proximo()) {
        auto* relacao = new TRelacao(&M);
        if (!CarregueBase(e, relacao, true)) return false;
        int seta = 0;
        if (Inteiro(e, QStringLiteral("SetaDirecao"), seta)) relacao->SetSetaDirecao(Limite(seta, 0, 8));
        // The links are resolved at once, with no second pass, so whatever a relationship can
        // point to must have been read by now.
        if (!Legivel(relacao) || !LeiaLigacoes(relacao, e->Filho(QStringLiteral("Ligacoes")))) return false;
    }
    return true;
}

bool TLeitorXML::Textos(TSecaoXml& secao) {
    while (const TXmlNo* e = secao.Proximo()) {
        auto* texto = new TTexto(&M);
        bool v = false;
        int n = 0;
        // The text's own values come before CarregueBase, so the file's bounds are applied after
        // the automatic size flag and the type. The Legivel at the end of CarregueBase covers
        // these readings too.
        if (Logico(e, QStringLiteral("TamAuto"), v)) texto->SetTamAuto(v);
        if (Inteiro(e, QStringLiteral("Cor"), n)) texto->SetCor(qx::TColorParaCor(n));
        if (Inteiro(e, QStringLiteral("Tipo"), n)) texto->SetTipo(Limite(n, 0, 2));
        if (Inteiro(e, QStringLiteral("TextAlin"), n))
            texto->SetTextAlin(static_cast<qint16>(Limite(n, 0, 2)));
        // Texts are not renamed: several may carry the same name.
        if (!CarregueBase(e, texto, false)) return false;
    }
    return true;
}

bool TLeitorXML::Tabelas(TSecaoXml& secao) {
    while (const TXmlNo* e = secao.Proximo()) {
        auto* tabela = new TTabela(&M);
        if (!CarregueBase(e, tabela, true)) return false;
        int n = 0;
        if (Inteiro(e, QStringLiteral("Color"), n)) tabela->SetColor(qx::TColorParaCor(n));
        if (e->Filho(QStringLiteral("Complemento"))) {
            tabela->SetComplemento(qx::LeiaValor(e, QStringLiteral("Complemento")));
            // Read only beside a "Complemento"; without that element the order keeps its default.
            // A negative one becomes 0.
            if (Inteiro(e, QStringLiteral("cOrdem"), n)) tabela->SetcOrdemDireto(std::max(n, 0));
        }
        if (!Legivel(tabela)) return false;
        if (const TXmlNo* campos = e->Filho(QStringLiteral("Campos")); campos && !LeiaCampos(tabela, campos))
            return Falhe(tabela);
    }
    return true;
}

// Fields do not pass through CarregueBase: their stored bounds are not read, and their names are
// kept even when repeated, as two tables may well have fields of the same name.
bool TLeitorXML::LeiaCampos(TTabela* tabela, const TXmlNo* campos) {
    for (const TXmlNo* e : campos->Filhos()) {
        auto* campo = new TCampo(&M);
        const QString nome = Nome(e);
        campo->SetNomeDireto(nome);
        if (!Identifique(campo, e, QStringLiteral("id"))) return false;
        bool v = false;
        int n = 0;
        if (Logico(e, QStringLiteral("ApenasSeparador"), v)) campo->SetApenasSeparadorDireto(v);
        if (!LeiaFonte(e, campo)) return false;
        if (campo->ApenasSeparador()) {
            campo->SetApenasSeparador(true);
            // The name is set again after SetApenasSeparador, so that the file's name is the one
            // that stays.
            campo->SetNomeDireto(nome);
        } else {
            if (Logico(e, QStringLiteral("IsKey"), v)) campo->SetIsKeyDireto(v);
            if (Logico(e, QStringLiteral("IsFKey"), v)) campo->SetIsFKeyDireto(v);
            if (e->Filho(QStringLiteral("Tipo"))) campo->SetTipo(qx::LeiaValor(e, QStringLiteral("Tipo")));
            // The origin is kept as a bare number because its table or field may come later in the
            // file. LoadFromXML has it looked up once everything is read.
            if (!Colando && Inteiro(e, QStringLiteral("TabOrigem"), n)) campo->ValorInicialFKTabOrigem = n;
            if (!Colando && Inteiro(e, QStringLiteral("CampoOrigem"), n))
                campo->ValorInicialFKCampoOrigem = n;
            if (e->Filho(QStringLiteral("Complemento"))) {
                campo->SetComplementoDireto(qx::LeiaValor(e, QStringLiteral("Complemento")));
                // Both rules are read only beside a "Complemento", and limited to 0 to 4: a 9
                // becomes 4.
                if (Inteiro(e, QStringLiteral("OnUpdate"), n)) campo->SetddlOnUpdateDireto(Limite(n, 0, 4));
                if (Inteiro(e, QStringLiteral("OnDelete"), n)) campo->SetddlOnDeleteDireto(Limite(n, 0, 4));
            }
            if (e->Filho(QStringLiteral("Precisao")))
                campo->SetPrecisao(qx::LeiaValor(e, QStringLiteral("Precisao")));
            if (Logico(e, QStringLiteral("Unico"), v)) campo->SetUnicoDireto(v);
            if (Logico(e, QStringLiteral("Obrigatorio"), v)) campo->SetObrigatorioDireto(v);
        }
        campo->SetDicionario(qx::LeiaTexto(e, QStringLiteral("Dicionario")));
        campo->SetObservacoes(qx::LeiaTexto(e, QStringLiteral("Observacao")));
        // The field joins the table once its values are set, and in the order of the file.
        tabela->AddCampo(campo);
        if (!Legivel(campo)) return false;
        M.AvanceProgresso();
    }
    return true;
}

bool TLeitorXML::LigaTabelas(TSecaoXml& secao) {
    while (const TXmlNo* e = secao.Proximo()) {
        auto* liga = new TLigaTabela(&M);
        if (!CarregueBase(e, liga, true)) return false;
        // Both ends must exist already, which is why this section is read after the tables.
        if (!LeiaLigacoes(liga, e->Filho(QStringLiteral("Ligacoes")))) return false;
    }
    return true;
}

} // namespace

// Wraps the whole tree so that it is read through the same path as a document read in parts.
bool TModelo::LoadFromXML(const TXmlDocumento& doc) {
    TDocumentoArvore arvore(doc);
    return LoadFromXML(arvore);
}

bool TModelo::LoadFromXML(TDocumentoModelo& doc) {
    const TGradeAdiada adiada(*this);
    // Turned off again on every way out, the two failing ones included.
    FDisableSelecao = true;
    const auto reinicieProgresso = [this] {
        LoadProgress = QPoint(0, 0);
        FP100 = -1;
        if (OnLoadProgress) OnLoadProgress(-1);
    };
    // Objects made while reading count from a base no file identifier reaches (see TLeitorXML).
    const int idsAntes = FIDs;
    // When pasting the counter is left alone: pasted objects keep the numbers it gives them,
    // following those already in the model.
    if (!Colando) FIDs = std::max(FIDs, BaseDeCriacao);
    const auto falhaEstrutural = [&] {
        reinicieProgresso();
        FDisableSelecao = false;
        // The raised counter must not outlive a failed load.
        if (!Colando) FIDs = idsAntes;
        QString msg = QStringLiteral(
            "Foi encontrada uma falha estrutural no arquivo carregado!\rArquivo XML inválido.");
        if (Colando)
            msg.replace(QStringLiteral("arquivo carregado"), QStringLiteral("conteúdo XML em memória"));
        Erro(nullptr, msg, 0);
        return false;
    };
    const TXmlNo* raiz = doc.Raiz();
    if (!raiz || raiz->Nome() != QLatin1String("MER")) return falhaEstrutural();
    TLeitorXML leitor(*this);
    const TXmlNo* info = doc.Informacoes();
    if (Colando) {
        // Pasting takes nothing from the information block; it only compares the kind of model.
        // Content that does not state its kind is let through.
        const TXmlNo* tipo = info ? info->Filho(QStringLiteral("Tipo")) : nullptr;
        if (tipo && tipo->Atributo(QStringLiteral("Valor")).toUpper() != GetStrTipoDeModelo(FTipoDeModelo)) {
            Erro(nullptr,
                 QStringLiteral(
                     "Origens divergentes. Não é possível colar objetos oriundos de\rmodelo lógico em um "
                     "modelo conceitual ou vice-versa"),
                 0);
            reinicieProgresso();
            FDisableSelecao = false;
            return false;
        }
    } else if (!leitor.Informacoes(info)) {
        return falhaEstrutural();
    }
    // Each section when its turn comes: a document read in parts reads them in this order.
    const auto le = [&](int posicao, const char* nome, bool (TLeitorXML::*leia)(TSecaoXml&)) {
        // A section that is not there fails the document, just as an unreadable one does.
        TSecaoXml* secao = doc.Secao(posicao, nome);
        return secao && (leitor.*leia)(*secao);
    };
    bool ok = true;
    if (FTipoDeModelo == TTipoDeModelo::Conceitual) {
        // Associative entities, at position 3, are read before relationships, at position 2,
        // because a relationship may link to one and its links are resolved on the spot. The first
        // section to fail stops the chain.
        ok = le(1, "Entidades", &TLeitorXML::Entidades) && le(3, "EntAssoss", &TLeitorXML::EntAssoss) &&
             le(2, "Relacoes", &TLeitorXML::Relacoes) && le(4, "Texto", &TLeitorXML::Textos);
    } else {
        // Tables come first, since the links between them look their ends up by identifier.
        ok = le(1, "Tabelas", &TLeitorXML::Tabelas) &&
             le(2, "LigacaoEntreTabelas", &TLeitorXML::LigaTabelas) && le(3, "Texto", &TLeitorXML::Textos);
    }
    if (!ok) return falhaEstrutural();
    FDisableSelecao = false;
    if (!Colando) {
        for (TBase* objeto : Objetos())
            objeto->AdjustSize();
        // Sizes that follow the values just read settle now, before anyone measures or saves the model.
        PrepareLayout();
        // This has to come before the counter is recomputed: objects still numbered from the
        // creation base would otherwise push it far above the file's identifiers.
        leitor.RenumereOsDemais();
        // Creating the objects took identifiers that their stored ones replaced: count from the largest kept.
        FIDs = 0;
        const QList<TBase*> objetos = Objetos();
        for (TBase* objeto : objetos)
            FIDs = std::max(FIDs, objeto->OID());
        if (FTipoDeModelo == TTipoDeModelo::Logico) {
            for (TBase* objeto : objetos) {
                if (auto* campo = dynamic_cast<TCampo*>(objeto); campo && campo->IsFKey()) {
                    // Called for their effect, with the results dropped: the origins kept as
                    // numbers are looked up now that the fields exist and the identifiers are
                    // final.
                    campo->TabOrigem();
                    campo->CampoOrigem();
                }
            }
        }
        reinicieProgresso();
    }
    AtualizaQtdItens();
    // Comes last, so that the setters used while reading do not leave the model marked as changed.
    SetMudou(false);
    return true;
}
