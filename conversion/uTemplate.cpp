/*
 * Holds a conversion template, a list of field pairs tagged by group plus the settings for DDL
 * text, and moves it to and from XML. Both loads fill a separate template first and take it over
 * only when all of it was read; a file replaces the current items, while a node adds to them.
 * ApureToConvert and RessetToNormal enclose a generation: the first matches items against the
 * model's values and adds temporary ones, the second removes them. FEstatus carries that state,
 * and saving relies on it to leave temporary items out.
 */
#include "conversion/uTemplate.h"

#include "model/uXml.h"
#include "shell/uAux.h"

#include <algorithm>

namespace qx {

// The same numbers go to the model callback in GeraLista and ApureToConvert, so the two uses must
// stay in step. An unknown number gives a null string.
QString GrupoDoTipo(int tp) {
    switch (tp) {
    case 0:
        return GRUPO_CAMPOS;
    case 1:
        return GRUPO_TIPOS;
    case 2:
        return GRUPO_COMPLEMENTO_CAMPOS;
    case 3:
        return GRUPO_COMPLEMENTO_TABELAS;
    default:
        return QString();
    }
}

// The list is built once and shared, so the returned reference stays valid. Each entry holds the
// wildcard, the sections where it applies and a description.
const QList<TCuringa>& Curingas() {
    static const QList<TCuringa> lista = {
        {CURINGA_NOVA_LINHA, QStringLiteral("[QUALQUER]"), QStringLiteral("Nova linha")},
        {CURINGA_NUM_SEQ, QStringLiteral("[QUALQUER]"),
         QStringLiteral("Número seqüêncial gerado pelo sistema")},
        {CURINGA_SEPARADOR, QStringLiteral("[QUALQUER]"), QStringLiteral("Separador de instruções")},
        {CURINGA_NOME_TABELA, QStringLiteral("[TABELAS, CONSTRAINTS]"), QStringLiteral("Nome da tabela")},
        {CURINGA_COMPL_TABELA, QStringLiteral("[TABELAS]"), QStringLiteral("Complemento da tabela")},
        {CURINGA_NOME_CAMPO, QStringLiteral("[CAMPOS]"), QStringLiteral("Nome do campo")},
        {CURINGA_TIPO_CAMPO, QStringLiteral("[CAMPOS]"), QStringLiteral("Tipo do campo (ex: vachar)")},
        {CURINGA_COMPL_CAMPO, QStringLiteral("[CAMPOS]"), QStringLiteral("Complemento do campo")},
        {CURINGA_ENVOL_CAMPO, QStringLiteral("[CONSTRAINTS]"),
         QStringLiteral("Campo(s) envolvido(s) em uma constraint (separados por \"_\")")},
        {CURINGA_OBRIGATORIO, QStringLiteral("[CAMPOS]"),
         QStringLiteral("Restrição de campo obrigatório ou chave (ex: NOT NULL)")},
        {CURINGA_UNICO, QStringLiteral("[CAMPOS]"), QStringLiteral("Restrição de campo único (ex: UNIQUE)")},
    };
    return lista;
}

} // namespace qx

namespace {

// These names are the file format. Changing one makes existing files fail to load, since the root
// is compared by name and most DDL elements are required.
const QString kRaiz = QStringLiteral("TEMPLATE");
// The one child of the root that is not a group of items; LeiaDe takes each other child as a
// group.
const QString kDDL = QStringLiteral("DDL");
// Used for writing only. LeiaDe accepts the children of a group whatever their name.
const QString kItem = QStringLiteral("ITEM");
const QString kCampo1 = QStringLiteral("Campo1");
const QString kCampo2 = QStringLiteral("Campo2");

// Element names of the DDL settings, in the order they are written.
const QString kCTab_A = QStringLiteral("CTab_A");
const QString kCTab_B = QStringLiteral("CTab_B");
const QString kCTab_Compl = QStringLiteral("CTab_Compl");
const QString kCTab_C = QStringLiteral("CTab_C");
const QString kCCamp = QStringLiteral("CCamp");
const QString kPk_inTab = QStringLiteral("Pk_inTab");
const QString kFk_inTab = QStringLiteral("Fk_inTab");
const QString kConst_Nomear = QStringLiteral("Const_Nomear");
const QString kCConst_Nome = QStringLiteral("CConst_Nome");
const QString kSeparador = QStringLiteral("Separador");
// Newer settings, written only when they are not the defaults (older files lack them).
const QString kFk_Adiante = QStringLiteral("Fk_Adiante");
const QString kLimiteNome = QStringLiteral("LimiteNome");
const QString kAspas = QStringLiteral("Aspas");
const QString kAcoesRecusadas = QStringLiteral("AcoesRecusadas");

// The actions a foreign key can ask for (code 0 writes no clause).
QStringList AcoesReferenciais() {
    QStringList r;
    // Leaving out code 0 keeps it from being accepted by SetddlAcoesRecusadas, which checks
    // against this list.
    for (int acao = 1; acao <= 4; ++acao)
        r << qx::TextoAcaoReferencial(acao);
    return r;
}

// XML element names cannot hold blanks. NomeDeGrupo turns the name back, which works only while no
// group name has a "_" of its own.
QString NomeDeElemento(const QString& grupo) {
    return QString(grupo).replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString NomeDeGrupo(const QString& elemento) {
    return QString(elemento).replace(QLatin1Char('_'), QLatin1Char(' '));
}

// Blank in the sense of the values a model lists: nothing but blanks and control characters.
bool EmBranco(const QString& s) {
    // An empty string also counts as blank, because all_of holds for no characters. A no-break
    // space (U+00A0) does not.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= 0x20; });
}

bool Falhe(QString* erro, const QString& texto) {
    if (erro) *erro = texto;
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TMngTemplateItem

void TMngTemplateItem::to_xml(TXmlNo* node) const {
    // Both elements are written even when their text is empty, because LoadFromXML refuses an item
    // that lacks one.
    node->NovoFilho(kCampo1)->SetTexto(FCampo1);
    node->NovoFilho(kCampo2)->SetTexto(FCampo2);
}

bool TMngTemplateItem::LoadFromXML(const TXmlNo* node, QString* erro) {
    // Both elements are looked up before either field is set, so a failed read leaves the item as
    // it was. When both are missing, the message names the first.
    const TXmlNo* campo1 = node->Filho(kCampo1);
    const TXmlNo* campo2 = node->Filho(kCampo2);
    if (!campo1 || !campo2)
        return Falhe(erro, QStringLiteral("Item sem o elemento \"%1\"").arg(campo1 ? kCampo2 : kCampo1));
    FCampo1 = campo1->Texto();
    FCampo2 = campo2->Texto();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// TMngTemplate

TMngTemplate::TMngTemplate() = default;
TMngTemplate::~TMngTemplate() = default;

// An index out of range gives null. The template keeps ownership, so the pointer holds only until
// the item is removed.
TMngTemplateItem* TMngTemplate::getItem(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return FItens[size_t(index)].get();
}

// Duplicates are not checked. The returned pointer survives later additions, since the list moves
// the owning pointers and not the items themselves.
TMngTemplateItem* TMngTemplate::Add(const QString& oCampo1, const QString& oCampo2, const QString& oGrupo) {
    auto item = std::make_unique<TMngTemplateItem>(this);
    item->FCampo1 = oCampo1;
    item->FCampo2 = oCampo2;
    item->FGrupo = oGrupo;
    FItens.push_back(std::move(item));
    return FItens.back().get();
}

// Finds the item by address, so null or an item of another template gives false. Removal destroys
// the item, and the caller's pointer must not be used afterwards.
bool TMngTemplate::Remova(TMngTemplateItem* item) {
    auto it = std::find_if(FItens.begin(), FItens.end(),
                           [&](const std::unique_ptr<TMngTemplateItem>& i) { return i.get() == item; });
    if (it == FItens.end()) return false;
    FItens.erase(it);
    return true;
}

// Compares group and field exactly, letter case included, and returns the first match in list
// order when there are several.
TMngTemplateItem* TMngTemplate::FindCampo(const QString& oCampo, const QString& oGrupo) const {
    for (const auto& item : FItens)
        if (item->FGrupo == oGrupo && item->FCampo1 == oCampo) return item.get();
    return nullptr;
}

bool TMngTemplate::ExisteCampo(const QString& oCampo, const QString& oGrupo) const {
    return FindCampo(oCampo, oGrupo) != nullptr;
}

// Builds a list of choices from the model's values and the template's entries of one group, with
// an empty choice that sorts to the front.
void TMngTemplate::GeraLista(QStringList& Lst, int tp, const TGeraListaModelo& modelo) const {
    Lst.clear();
    Lst.append(QString());
    // The model goes first, so the template entries below are added only where the model has not
    // already listed the same text.
    if (modelo) modelo(Lst, tp);
    const QString grupo = qx::GrupoDoTipo(tp);
    for (const auto& item : FItens)
        if (item->FGrupo == grupo && !Lst.contains(item->FCampo1)) Lst.append(item->FCampo1);
    // Case decides only between texts that are otherwise equal, which keeps the order the same on
    // each run: "int", "Date" and "INT" come out as "Date", "INT", "int".
    std::stable_sort(Lst.begin(), Lst.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

// Crosses the template's items off the model's lists. With model types INT and DATE and template
// types INT and TEXT, INT stays EITNormal, TEXT becomes EITNormalOffModelo, and DATE is added as
// EITJustModelo. Field items are not compared and become EITNormal. Without a model the lists are
// empty, so items of the other three groups are all marked as off the model.
void TMngTemplate::ApureToConvert(const TGeraListaModelo& modelo) {
    // Temporary entries left by a generation that never reached RessetToNormal would otherwise match the
    // model's values below and become permanent.
    std::erase_if(FItens, [](const auto& item) { return item->FEstatus == EITJustModelo; });

    QStringList tipos, complCampos, complTabelas;
    if (modelo) {
        modelo(tipos, 1);
        modelo(complCampos, 2);
        modelo(complTabelas, 3);
    }
    // The pairs hold references, so crossing a value off below shortens the lists declared above.
    const std::pair<const QString&, QStringList&> listas[] = {{qx::GRUPO_TIPOS, tipos},
                                                              {qx::GRUPO_COMPLEMENTO_CAMPOS, complCampos},
                                                              {qx::GRUPO_COMPLEMENTO_TABELAS, complTabelas}};
    for (const auto& item : FItens) {
        item->FEstatus = EITNormal;
        for (const auto& [grupo, lista] : listas) {
            if (item->FGrupo != grupo) continue;
            // A match uses up one occurrence. A second item with the same text finds nothing and
            // is marked off the model, unless the model listed the value twice.
            const qsizetype i = lista.indexOf(item->FCampo1);
            if (i >= 0)
                lista.removeAt(i);
            else
                item->FEstatus = EITNormalOffModelo;
        }
    }
    // Runs after the loop over the items because Add grows FItens, which would invalidate that
    // loop's iterators. A new entry maps the value to itself, so both fields get the same text.
    for (const auto& [grupo, lista] : listas)
        for (const QString& valor : lista)
            if (!EmBranco(valor)) Add(valor, valor, grupo)->FEstatus = EITJustModelo;
}

// Ends what ApureToConvert began. The temporary items are destroyed, so pointers to them must not
// outlive this call; the marks for items off the model are cleared too.
void TMngTemplate::RessetToNormal() {
    std::erase_if(FItens, [](const auto& item) { return item->FEstatus == EITJustModelo; });
    for (const auto& item : FItens)
        item->FEstatus = EITNormal;
}

void TMngTemplate::EscrevaEm(TXmlNo* raiz) {
    // Empties the element first, so that writing twice into the same node does not double its
    // contents.
    raiz->RemovaFilhos();
    raiz->SetTexto(QString());
    // The four groups are created up front, so they appear in this fixed order, even when empty,
    // whatever the order of the items.
    TXmlNo* grupos[] = {raiz->NovoFilho(qx::GRUPO_CAMPOS), raiz->NovoFilho(qx::GRUPO_TIPOS),
                        raiz->NovoFilho(NomeDeElemento(qx::GRUPO_COMPLEMENTO_CAMPOS)),
                        raiz->NovoFilho(NomeDeElemento(qx::GRUPO_COMPLEMENTO_TABELAS))};
    TXmlNo* ddl = raiz->NovoFilho(kDDL);
    for (const auto& item : FItens) {
        // Temporary entries of a generation in progress are not the user's: a save meanwhile (auto-save)
        // must neither store them nor make them permanent.
        if (item->FEstatus == EITJustModelo) continue;
        // Starts at the table complements, which therefore also receive an item whose group is
        // none of the three tested below.
        int i = 3;
        if (item->FGrupo == qx::GRUPO_CAMPOS)
            i = 0;
        else if (item->FGrupo == qx::GRUPO_TIPOS)
            i = 1;
        else if (item->FGrupo == qx::GRUPO_COMPLEMENTO_CAMPOS)
            i = 2;
        item->to_xml(grupos[i]->NovoFilho(kItem));
        // Saving changes the item here, which is why this method is not const.
        if (item->FEstatus == EITNothing) item->FEstatus = EITNormal;
    }
    // The settings from here to Separador are written whatever their value, because LeiaDe fails
    // when one of them is missing.
    ddl->NovoFilho(kCTab_A)->SetTexto(FddlCTab_A);
    ddl->NovoFilho(kCTab_B)->SetTexto(FddlCTab_B);
    ddl->NovoFilho(kCTab_Compl)->SetTexto(FddlCTab_Compl);
    ddl->NovoFilho(kCTab_C)->SetTexto(FddlCTab_C);
    ddl->NovoFilho(kCCamp)->SetTexto(FddlCCamp);
    ddl->NovoFilho(kPk_inTab)->SetTexto(qx::TextoLogico(FddlPk_inTab));
    ddl->NovoFilho(kFk_inTab)->SetTexto(qx::TextoLogico(FddlFk_inTab));
    ddl->NovoFilho(kConst_Nomear)->SetTexto(qx::TextoLogico(FddlConst_Nomear));
    ddl->NovoFilho(kCConst_Nome)->SetTexto(FddlCConst_Nome);
    ddl->NovoFilho(kSeparador)->SetTexto(FddlSeparador);
    // Each setting below is left out at exactly the value LeiaDe gives it when absent. Changing a
    // default means changing both places.
    if (FddlFk_Adiante) ddl->NovoFilho(kFk_Adiante)->SetTexto(qx::TextoLogico(true));
    if (FddlLimiteNome != 0) ddl->NovoFilho(kLimiteNome)->SetTexto(QString::number(FddlLimiteNome));
    if (FddlAspas != QLatin1Char('"')) ddl->NovoFilho(kAspas)->SetTexto(QString(FddlAspas));
    if (!FddlAcoesRecusadas.isEmpty())
        ddl->NovoFilho(kAcoesRecusadas)->SetTexto(FddlAcoesRecusadas.join(QLatin1Char(',')));
}

// Appends items and sets fields as it goes, so a failure leaves this template half filled. Both
// callers therefore run it on a temporary template and discard that when the result is false.
bool TMngTemplate::LeiaDe(const TXmlNo* raiz, QString* erro) {
    for (const TXmlNo* grupo : raiz->Filhos()) {
        const QString nomeGrupo = NomeDeGrupo(grupo->Nome());
        if (nomeGrupo != kDDL) {
            // Counts from 1 for the error message, which points to the item by group and position.
            int n = 0;
            for (const TXmlNo* no : grupo->Filhos()) {
                ++n;
                TMngTemplateItem* item = Add(QString(), QString(), nomeGrupo);
                QString motivo;
                if (!item->LoadFromXML(no, &motivo))
                    return Falhe(erro,
                                 QStringLiteral("%1 (grupo \"%2\", item %3)").arg(motivo, nomeGrupo).arg(n));
                item->FEstatus = EITNormal;
            }
            continue;
        }
        // Looks up a required element and reports it when absent; the two readers below build on
        // it and so need no message of their own for that case.
        const auto filho = [&](const QString& nome) -> const TXmlNo* {
            const TXmlNo* no = grupo->Filho(nome);
            if (!no) Falhe(erro, QStringLiteral("Elemento \"DDL\" sem o elemento \"%1\"").arg(nome));
            return no;
        };
        const auto texto = [&](const QString& nome, QString& valor) {
            const TXmlNo* no = filho(nome);
            if (no) valor = no->Texto();
            return no != nullptr;
        };
        const auto logico = [&](const QString& nome, bool& valor) {
            const TXmlNo* no = filho(nome);
            if (!no) return false;
            // An absent element and an unreadable value both give false, each with its own
            // message.
            if (qx::LeiaLogico(no->Texto(), valor)) return true;
            return Falhe(erro,
                         QStringLiteral("Valor lógico inválido em \"%1\": \"%2\"").arg(nome, no->Texto()));
        };
        // The chain stops at the first failure, so erro keeps the message of the first bad
        // element.
        if (!texto(kCTab_A, FddlCTab_A) || !texto(kCTab_B, FddlCTab_B) ||
            !texto(kCTab_Compl, FddlCTab_Compl) || !texto(kCTab_C, FddlCTab_C) || !texto(kCCamp, FddlCCamp) ||
            !logico(kPk_inTab, FddlPk_inTab) || !logico(kFk_inTab, FddlFk_inTab) ||
            !logico(kConst_Nomear, FddlConst_Nomear) || !texto(kCConst_Nome, FddlCConst_Nome) ||
            !texto(kSeparador, FddlSeparador))
            return false;
        // A "DDL" element written before these settings existed means their defaults.
        FddlFk_Adiante = false;
        FddlLimiteNome = 0;
        FddlAspas = QLatin1Char('"');
        FddlAcoesRecusadas.clear();
        // Presence is tested before the call because logico would report an absent element as an
        // error, and here it may be missing.
        if (grupo->Filho(kFk_Adiante) && !logico(kFk_Adiante, FddlFk_Adiante)) return false;
        if (const TXmlNo* no = grupo->Filho(kLimiteNome)) {
            bool ok = false;
            const int n = no->Texto().trimmed().toInt(&ok);
            // Zero is accepted although EscrevaEm leaves it out, as it is the default.
            if (!ok || n < 0)
                return Falhe(
                    erro, QStringLiteral("Valor inválido em \"%1\": \"%2\"").arg(kLimiteNome, no->Texto()));
            FddlLimiteNome = n;
        }
        if (const TXmlNo* no = grupo->Filho(kAspas)) {
            // The length is tested first, since front() needs a character. SetddlAspas then both
            // checks and stores the value.
            if (no->Texto().size() != 1 || !SetddlAspas(no->Texto().front()))
                return Falhe(erro,
                             QStringLiteral("Valor inválido em \"%1\": \"%2\"").arg(kAspas, no->Texto()));
        }
        if (const TXmlNo* no = grupo->Filho(kAcoesRecusadas)) {
            // Empty parts are skipped, so an empty element or a trailing comma is no error and
            // adds no action.
            QStringList acoes = no->Texto().split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (QString& a : acoes)
                a = a.trimmed();
            if (!SetddlAcoesRecusadas(acoes))
                return Falhe(
                    erro,
                    QStringLiteral("Valor inválido em \"%1\": \"%2\"").arg(kAcoesRecusadas, no->Texto()));
        }
    }
    return true;
}

// Accepts the same two characters as ASPAS_SQL and ASPAS_MYSQL. Another character gives false and
// leaves the current quote in place.
bool TMngTemplate::SetddlAspas(QChar v) {
    if (v != QLatin1Char('"') && v != QLatin1Char('`')) return false;
    FddlAspas = v;
    return true;
}

// All or nothing: the setting is replaced only after each action has been found valid, so one
// unknown name keeps the old list. An empty list is valid and clears it.
bool TMngTemplate::SetddlAcoesRecusadas(const QStringList& v) {
    const QStringList validas = AcoesReferenciais();
    QStringList r;
    for (const QString& a : v) {
        // Case and extra blanks do not matter: " set   null " is compared as "SET NULL". A
        // repeated action is stored once.
        const QString acao = a.simplified().toUpper();
        if (!validas.contains(acao)) return false;
        if (!r.contains(acao)) r << acao;
    }
    FddlAcoesRecusadas = r;
    return true;
}

// Code 0 stands for no clause and can never be refused, so it is answered without asking for its
// text.
bool TMngTemplate::AcaoRecusada(int acao) const {
    return acao != 0 && FddlAcoesRecusadas.contains(qx::TextoAcaoReferencial(acao));
}

// Copies settings only, neither the items nor the file name. Both loads pass through a temporary
// template and copy back with this method, so a setting left out here would be lost on loading.
void TMngTemplate::CopieConfiguracao(const TMngTemplate& de) {
    FddlCTab_A = de.FddlCTab_A;
    FddlCTab_B = de.FddlCTab_B;
    FddlCTab_Compl = de.FddlCTab_Compl;
    FddlCTab_C = de.FddlCTab_C;
    FddlCCamp = de.FddlCCamp;
    FddlConst_Nomear = de.FddlConst_Nomear;
    FddlCConst_Nome = de.FddlCConst_Nome;
    FddlPk_inTab = de.FddlPk_inTab;
    FddlFk_inTab = de.FddlFk_inTab;
    FddlSeparador = de.FddlSeparador;
    FddlFk_Adiante = de.FddlFk_Adiante;
    FddlLimiteNome = de.FddlLimiteNome;
    FddlAspas = de.FddlAspas;
    FddlAcoesRecusadas = de.FddlAcoesRecusadas;
}

// Each item points to its owner, so the pointers on both sides are set again after the swap.
// Otherwise the loaded items would refer to the temporary template, which is destroyed when
// LoadFromXML returns.
void TMngTemplate::TroqueItens(TMngTemplate& outro) {
    std::swap(FItens, outro.FItens);
    for (const auto& item : FItens)
        item->FOwner = this;
    for (const auto& item : outro.FItens)
        item->FOwner = &outro;
}

// Unlike the overload for a node, this returns the error message, and an empty string means
// success. An empty oArq reuses the name of the last successful load or save.
QString TMngTemplate::LoadFromXML(const QString& oArq) {
    const QString nome = oArq.isEmpty() ? FArq : oArq;
    if (nome.isEmpty()) return QStringLiteral("Informe o nome do arquivo!");
    TXmlDocumento proprio;
    // With FDXML set, the file is parsed into that document, so its contents change even when the
    // template is then refused. Otherwise a local document serves and ends with the call.
    TXmlDocumento& doc = FDXML ? *FDXML : proprio;
    TXmlErro falha;
    if (!doc.LeiaArquivo(nome, &falha)) {
        // Line 0: the file itself could not be read, and the message already says so.
        if (falha.Linha <= 0) return falha.Texto();
        return QStringLiteral("Arquivo XML mal formado: %1").arg(falha.Texto());
    }
    if (doc.Raiz()->Nome() != kRaiz)
        return QStringLiteral(
                   "O arquivo não é um template de conversão: o elemento raiz é \"%1\", não \"%2\"")
            .arg(doc.Raiz()->Nome(), kRaiz);
    // Read aside, so that a bad file leaves the current entries and settings alone; a file without "DDL"
    // keeps the current settings.
    TMngTemplate lido;
    lido.CopieConfiguracao(*this);
    QString erro;
    if (!lido.LeiaDe(doc.Raiz(), &erro)) return erro;
    // After the swap the temporary template owns the old items and destroys them on return, so
    // item pointers obtained before a load are no longer valid.
    TroqueItens(lido);
    CopieConfiguracao(lido);
    FArq = nome;
    return QString();
}

// The name is remembered only after the file was written, so a failed save under a new name leaves
// the previous one in use.
bool TMngTemplate::SalveToXML(const QString& oArq, QString* erro, QStringList* avisos) {
    const QString nome = oArq.isEmpty() ? FArq : oArq;
    if (nome.isEmpty()) return Falhe(erro, QStringLiteral("Informe o nome do arquivo!"));
    TXmlDocumento proprio;
    TXmlDocumento& doc = FDXML ? *FDXML : proprio;
    // Clears what an earlier load or save left in the document before the new root is made.
    doc.Limpe();
    EscrevaEm(doc.NovaRaiz(kRaiz));
    if (!doc.Salve(nome, avisos, erro)) return false;
    FArq = nome;
    return true;
}

// Adds the node's items to the current ones and takes over its settings, leaving the file name
// alone. The root's name is not compared here, so the node may be called anything.
bool TMngTemplate::LoadFromXML(const TXmlNo* node, QString* erro) {
    if (!node) return Falhe(erro, QStringLiteral("Elemento do template ausente"));
    TMngTemplate lido;
    lido.CopieConfiguracao(*this);
    if (!lido.LeiaDe(node, erro)) return false;
    for (auto& item : lido.FItens) {
        // The owner is changed before the move, because afterwards the loop variable no longer
        // holds the item.
        item->FOwner = this;
        FItens.push_back(std::move(item));
    }
    CopieConfiguracao(lido);
    return true;
}

// Writes into the caller's element and replaces whatever it contained. The only failure is a null
// node.
bool TMngTemplate::SalveToXML(TXmlNo* node) {
    if (!node) return false;
    EscrevaEm(node);
    return true;
}
