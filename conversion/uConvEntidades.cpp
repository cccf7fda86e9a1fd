// Conversion of entities, of the attributes of any owner (entities, relationships, self-relationships),
// and of the free text notes; the routines that make fields from attributes.

#include "conversion/uConversao.h"

#include "conversion/uFisico.h"
#include "diagram/atributo.h"
#include "diagram/att.h"
#include "diagram/entidade.h"
#include "diagram/texto.h"
#include "model/mer.h"
#include "model/tabela.h"

namespace {

// Fills in for an empty note, so a question never shows a blank after its label.
QString Observacao(const QString& texto) {
    return texto.isEmpty() ? QStringLiteral("[Não há observações]") : texto;
}

// Joins owner and attribute in one text, such as Cliente.telefone, used as the reference of the
// questions asked below.
QString ReferenciaDe(const TBase* dono, const QString& nome) {
    return dono->Nome() + QLatin1Char('.') + nome;
}

// More leaves than this and the attribute becomes a single field.
constexpr int LimiteDeFolhas = 50;
// A table with more fields than this takes no further attributes.
constexpr int LimiteDeCampos = 99;

} // namespace

// ---------------------------------------------------------------------------------------------- passes

bool TConversao::ExportarEntidades() {
    // Makes one table per entity, at the entity's top-left corner. The attribute pass needs these
    // tables, so this one has to run first. The cast to the base class lets through every entity
    // kind derived from it.
    for (TBase* objeto : FOrigem.Objetos()) {
        auto* entidade = dynamic_cast<TBaseEntidade*>(objeto);
        if (!entidade) continue;
        Log(QStringLiteral("Exportando entidade \"") + entidade->Nome() + QLatin1Char('"'));
        TTabela* X = NovaTabela(entidade->Nome(), entidade->BoundsRect().topLeft());
        // Recorded both ways, so the entity leads to its table and the table back to its entity.
        Associe(X, entidade);
        Associe(entidade, X);
    }
    return true;
}

bool TConversao::ExportarAtributosDasEntidades() {
    for (TBase* objeto : FOrigem.Objetos()) {
        auto* entidade = dynamic_cast<TBaseEntidade*>(objeto);
        if (!entidade) continue;
        TTabela* tabela = TabelaDe(entidade);
        // An entity without a table makes the pass fail rather than lose its attributes silently.
        if (!tabela) return Falhe();
        // The foreign keys of its attributes' tables wait for the entity's whole key.
        if (!ExportarAtributos(entidade, tabela, &FTabelasDeAtributos)) return false;
    }
    return true;
}

bool TConversao::LigarTabelasDeAtributos() {
    // Second half of the attribute work for entities: adds to each table queued by
    // ExportarAtributos the foreign key to its owner. ChavesDe is asked now, not when the table
    // was made, so key fields gained in between are included.
    for (const TTabelaDeAtributo& pendente : std::as_const(FTabelasDeAtributos)) {
        TTabela* T = TabelaDe(pendente.Dono);
        if (!T || !FDestino.Vivo(pendente.Tabela->Handle())) continue;
        AdicionarChaveEstrangeira(pendente.Dono, T, pendente.Tabela, ChavesDe(pendente.Dono), pendente.Unico);
    }
    // Emptied so that another call cannot add the same foreign keys twice.
    FTabelasDeAtributos.clear();
    return true;
}

bool TConversao::ExportarTextos() {
    Log(QStringLiteral("Exportando textos..."));
    int copiados = 0;
    for (TBase* objeto : FOrigem.Objetos()) {
        auto* texto = dynamic_cast<TTexto*>(objeto);
        if (!texto) continue;
        // Built in the destination while the loop walks the origin, and given the same bounds, so
        // a note keeps its place on the drawing.
        auto* copia = new TTexto(&FDestino);
        copia->SetCor(texto->Cor());
        copia->SetTipo(texto->Tipo());
        copia->SetTextAlin(texto->TextAlin());
        copia->SetObservacoes(texto->Observacoes());
        copia->SetNome(texto->Nome());
        copia->SetBounds(texto->Left(), texto->Top(), texto->Width(), texto->Height());
        ++copiados;
    }
    Log(QStringLiteral("Textos exportados: ") + QString::number(copiados));
    return true;
}

// ------------------------------------------------------------------------------------------ attributes

bool TConversao::ExportarAtributos(TBase* O, TTabela* T, QList<TTabelaDeAtributo>* pendentes) {
    // Turns the attributes of O, drawn ones first and hidden ones after, into fields of T or into
    // tables of their own. pendentes decides who adds the foreign keys of the new tables: if
    // given, they are only queued there; if null, they are made at the end of this call. A false
    // result can leave part of the work done, since attributes are converted one by one.
    if (!O || !T) return Falhe();
    const int total = static_cast<int>(T->Campos().size());
    // Checked once on entry, not per field: 99 fields still pass and 100 do not, and a table that
    // starts within the limit may grow past it during the call.
    if (total > LimiteDeCampos) {
        if (FOrigem.onErro)
            FOrigem.onErro(nullptr,
                           QStringLiteral("Quantidade de campos ultrapassa o limite máximo para conversão.\r"
                                          "Total de campos na tabela \"") +
                               T->Nome() + QStringLiteral(" \": ") + QString::number(total) +
                               QLatin1Char('.') + QLatin1Char('\r') +
                               QStringLiteral("A busca por novos campos será suspensa pelo sistema!"),
                           0);
        // True, not false: this owner's attributes are skipped after the report, but the
        // conversion goes on.
        return true;
    }
    // Only reports. The caller must then replace its list of leaves with the single attribute.
    const auto limiteDeFolhas = [this](int quantas, const QString& nome) {
        if (FOrigem.onErro)
            FOrigem.onErro(
                nullptr,
                QStringLiteral("Quantidade de atributos ultrapassa o limite máximo para conversão.\r"
                               "Total já calculado: ") +
                    QString::number(quantas) + QLatin1Char('.') + QLatin1Char('\r') +
                    QStringLiteral("Busca por atributos referentes a \"") + nome +
                    QStringLiteral("\" cancelada pelo sistema!"),
                0);
    };
    const QString naTabela =
        QStringLiteral("Incluir os atributos como campos na tabela \"") + T->Nome() + QLatin1Char('"');
    const QStringList opcoesOpcional{QStringLiteral("Criar uma tabela para acomodar o atributo"),
                                     QStringLiteral("Incluir os atributos como campos na futura tabela \"") +
                                         T->Nome() + QLatin1Char('"')};
    QList<TTabelaDeAtributo> criadas;

    const QList<TBase*> atributos = O->Atributos();
    if (!atributos.isEmpty())
        Log(QStringLiteral("Exportando atributos da entidade \"") + O->Nome() + QLatin1Char('"'));
    for (TBase* item : atributos) {
        auto* A = dynamic_cast<TAtributo*>(item);
        if (!A) continue;
        Log(QStringLiteral("Exportando atributo \"") + A->Nome() + QLatin1Char('"'));
        TPartesDeAtributo L;
        // 0 puts the attribute in a new table and 1 in T, matching the order of the options passed
        // to Pergunte. Starting at 1 keeps identifiers and plain required attributes in T without
        // a question.
        int r = 1;
        const QString situacao = QStringLiteral("Atributo: ") + A->Nome() +
                                 QStringLiteral(". Entidade/Relação: ") + O->Nome() + QLatin1Char('\r') +
                                 QStringLiteral("Observação: ") + Observacao(A->Observacoes());
        if (A->Identificador() && A->Composto()) {
            // The parts of an identifier identify the owner: they stay in its table, as its key.
            A->getChilds(L);
            // With 50 leaves each one still becomes a field; with 51 the list shrinks to the
            // attribute itself, which gives one field under its name.
            if (L.size() > LimiteDeFolhas) {
                limiteDeFolhas(static_cast<int>(L.size()), A->Nome());
                L = {TParteDeAtributo{A, nullptr}};
            }
        } else if (A->Composto() || (A->Multivalorado() && A->MaxCard() != 1)) {
            // A multivalued attribute with a maximum of 1 and no parts does not get here: it goes
            // to the last branch as a single value, with a question only if it is optional.
            TQuestao q = Questao(TTipoQuestao::AtributoComposto, A,
                                 QStringLiteral("Atributo composto") +
                                     (A->Multivalorado() ? QStringLiteral(" e multivalorado") : QString()) +
                                     QStringLiteral(" encontrado ") + QLatin1Char('\r') + situacao,
                                 0);
            q.Dono = O;
            q.Referencia = ReferenciaDe(O, A->Nome());
            // The proposed answer: a maximum above 1 suggests a table, as several values do not
            // fit in one row of T, and otherwise fields in T are suggested.
            r = A->MaxCard() > 1 ? 0 : 1;
            if (!Pergunte(q, {QStringLiteral("Criar uma tabela para acomodar os atributos"), naTabela}, r))
                return false;
            // Set before getChilds runs, so the choice is already on the attribute when its leaves
            // are gathered. With r = 0 the rows of the new table carry the repetition.
            A->IgnoreMult = r == 0;
            A->getChilds(L);
            if (L.size() > LimiteDeFolhas) {
                limiteDeFolhas(static_cast<int>(L.size()), A->Nome());
                L = {TParteDeAtributo{A, nullptr}};
            }
        } else {
            L = {TParteDeAtributo{A, nullptr}};
            // r is still 1 here, so fields in T are the proposed answer and only a reply of 0
            // makes a table.
            if (A->Opcional()) {
                TQuestao q = Questao(TTipoQuestao::AtributoOpcional, A,
                                     QStringLiteral("O atributo encontrado é opcional.\r") + situacao, 0);
                q.Dono = O;
                q.Referencia = ReferenciaDe(O, A->Nome());
                if (!Pergunte(q, opcoesOpcional, r)) return false;
            }
        }
        TTabela* D = T;
        if (r == 0) {
            TTabela* X = NovaTabela(A->Nome(), QPoint(A->Left() + 50, A->Top()));
            X->Reenquadre();
            Associe(X, A);
            Associe(A, X);
            // T's side is UmUm, as a value has one owner. X's side takes the attribute's own
            // cardinality when it is multivalued, and UmUm for a composite that does not repeat.
            FDestino.LigarTabelas(T, X, TCodigoDeCardinalidade::UmUm,
                                  A->Multivalorado() ? A->ConvCard() : TCodigoDeCardinalidade::UmUm);
            // The new table gets a key of its own, since the owner's foreign key repeats across
            // rows when there are several values.
            if ((A->Multivalorado() || A->Composto()) && !L.isEmpty()) AdicionarChavePrimaria(X);
            // A single value has one row per owner.
            criadas.append({O, X, !A->Multivalorado() || A->MaxCard() == 1});
            // From here the leaves go to the new table; without this they would all land in T.
            D = X;
        }
        // The parts of a composite identifier kept in the owner's table are its key.
        const bool chave = D == T && A->Identificador();
        // A leaf is either drawn or hidden, as a drawn attribute can contain hidden parts, and
        // each kind has its own field routine.
        for (const TParteDeAtributo& parte : std::as_const(L)) {
            if (auto* atributo = dynamic_cast<TAtributo*>(parte.Atributo))
                CampoDeAtributo(atributo, D, chave);
            else if (parte.Oculto)
                CampoDeAtributoOculto(parte.Oculto, D, chave);
        }
    }

    // AOcultos() may be null, which counts as having no hidden attributes.
    const QList<TAtributoOculto*> ocultos =
        O->AOcultos() ? O->AOcultos()->AtributosOcultos() : QList<TAtributoOculto*>();
    if (!ocultos.isEmpty())
        Log(QStringLiteral("Exportando atributos ocultos da entidade \"") + O->Nome() + QLatin1Char('"'));
    for (TAtributoOculto* H : ocultos) {
        Log(QStringLiteral("Exportando atributo oculto \"") + H->Nome() + QLatin1Char('"'));
        TPartesDeAtributo L;
        int r = 1;
        const QString situacao = QStringLiteral("Atributo: ") + H->Nome() +
                                 QStringLiteral(". Entidade/Relação: ") + O->Nome() + QLatin1Char('\r') +
                                 QStringLiteral("Observação: Atributo oculto");
        // The same three cases as for drawn attributes: composite identifier, composite or
        // repeating, and single value. The fallback leaf carries H in the second member and leaves
        // the first null.
        if (H->Identificador() && H->Composto()) {
            H->getChilds(L);
            if (L.size() > LimiteDeFolhas) {
                limiteDeFolhas(static_cast<int>(L.size()), H->Nome());
                L = {TParteDeAtributo{nullptr, H}};
            }
        } else if (H->Composto() || (H->Multivalorado() && H->MaxCard() != 1)) {
            TQuestao q = Questao(TTipoQuestao::OcultoComposto, nullptr,
                                 QStringLiteral("Atributo oculto composto") +
                                     (H->Multivalorado() ? QStringLiteral(" e multivalorado") : QString()) +
                                     QStringLiteral(" encontrado ") + QLatin1Char('\r') + situacao,
                                 0);
            q.Oculto = H;
            q.Dono = O;
            q.Referencia = ReferenciaDe(O, H->Nome());
            // Here the multivalued flag alone decides the proposal: set, it suggests a table; a
            // merely composite attribute suggests fields in T.
            r = H->Multivalorado() ? 0 : 1;
            if (!Pergunte(q,
                          {QStringLiteral("Criar uma tabela para acomodar os atributos ocultos"),
                           QStringLiteral("Incluir todos os atributos como campos na tabela \"") + T->Nome() +
                               QLatin1Char('"')},
                          r))
                return false;
            H->IgnoreMult = r == 0;
            H->getChilds(L);
            if (L.size() > LimiteDeFolhas) {
                limiteDeFolhas(static_cast<int>(L.size()), H->Nome());
                L = {TParteDeAtributo{nullptr, H}};
            }
        } else {
            L = {TParteDeAtributo{nullptr, H}};
            // Optional is read from the minimum: 0 asks the question, while 1 goes straight into
            // T.
            if (H->MinCard() == 0) {
                TQuestao q = Questao(TTipoQuestao::OcultoOpcional, nullptr,
                                     QStringLiteral("O atributo encontrado é opcional.\r") + situacao, 0);
                q.Oculto = H;
                q.Dono = O;
                q.Referencia = ReferenciaDe(O, H->Nome());
                if (!Pergunte(q, opcoesOpcional, r)) return false;
            }
        }
        TTabela* D = T;
        if (r == 0) {
            // Placed from the owner's position, not the attribute's, 50 beyond the owner's right
            // edge: an owner at 200 with width 102 gives x = 352.
            TTabela* X = NovaTabela(H->Nome(), QPoint(O->Left() + O->Width() + 50, O->Top()));
            X->Reenquadre();
            // A single-valued optional attribute has a row here for some instances only.
            const TCodigoDeCardinalidade card =
                H->Multivalorado() ? H->Cardinalidade() : qx::Cardinalidade(H->MinCard() != 0, true);
            FDestino.LigarTabelas(T, X, TCodigoDeCardinalidade::UmUm, card);
            X->Reenquadre();
            // The same keys as the table of a drawn attribute, optional ones included (a drawn optional
            // attribute is a multivalued one of at most one value).
            if (!L.isEmpty()) AdicionarChavePrimaria(X);
            // The last value tells whether the foreign key will be unique. No repetition or a
            // maximum of 1 gives true; a list of phones gives false, since one owner then has
            // several rows.
            criadas.append({O, X, !H->Multivalorado() || H->MaxCard() == 1});
            D = X;
        }
        // False once the attribute has moved to X, where AdicionarChavePrimaria supplies the key.
        const bool chave = D == T && H->Identificador();
        for (const TParteDeAtributo& parte : std::as_const(L)) {
            if (parte.Oculto) CampoDeAtributoOculto(parte.Oculto, D, chave);
        }
    }
    // T's keys are looked up once every attribute of O, drawn or hidden, is in.
    if (pendentes) {
        // The caller adds the foreign keys later; for entities LigarTabelasDeAtributos does it.
        pendentes->append(criadas);
    } else {
        // A relationship's or self-relationship's instance is a row of T.
        const QList<TCampo*> chaves = qx::ChavesDeTabela(T);
        for (const TTabelaDeAtributo& c : std::as_const(criadas))
            AdicionarChaveEstrangeira(O, T, c.Tabela, chaves, c.Unico);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------- fields

TCampo* TConversao::AdicionarChavePrimaria(TTabela* X) {
    // Gives X an integer key that comes from no attribute. The name is built from the table's,
    // Telefone giving Telefone_PK, and goes through NomeDeCampoLivre to avoid a clash with a field
    // already in X.
    auto* campo = new TCampo(&FDestino);
    campo->SetNome(qx::NomeDeCampoLivre(X, X->Nome().trimmed() + QStringLiteral("_PK")));
    campo->SetTipo(QStringLiteral("INTEGER"));
    campo->SetIsKeyDireto(true);
    Associe(campo, X);
    return X->AddCampo(campo);
}

void TConversao::AdicionarChaveEstrangeira(TBase* O, TTabela* T, TTabela* X, const QList<TCampo*>& chaves,
                                           bool unico) {
    // Every field of the owner's key: a composite identifier gives a composite foreign key.
    if (chaves.isEmpty()) {
        // Without key fields there is nothing to refer to, so the case is handed to
        // SemIdentificador and no field is made here.
        SemIdentificador(O, X, T);
        return;
    }
    // An owner keyed by numero and serie gives X the two fields numero_FK and serie_FK.
    for (TCampo* K : chaves) {
        auto* campo = new TCampo(&FDestino);
        campo->SetNome(qx::NomeDeCampoLivre(X, K->Nome().trimmed() + QStringLiteral("_FK")));
        // Type and precision come from the referenced field, since both columns have to match.
        campo->SetTipo(K->Tipo());
        campo->SetPrecisao(K->Precisao());
        campo->SetIsFKeyDireto(true);
        // Every row belongs to one owner; a single value has one row per owner.
        campo->SetObrigatorioDireto(true);
        campo->SetUnicoDireto(unico);
        Associe(campo, X);
        // Resolved into the origin in the final pass, after every merge.
        campo->Set_CampoKey(K);
        X->AddCampo(campo);
    }
}

// Makes one field of X from a drawn leaf, carrying over type, complement, notes and dictionary
// text. There is no check for an earlier field of the same attribute, so two calls give two
// fields.
TCampo* TConversao::CampoDeAtributo(TAtributo* A, TTabela* X, bool chave) {
    auto* campo = new TCampo(&FDestino);
    campo->SetNome(qx::NomeDeCampoLivre(X, A->Nome()));
    campo->SetTipo(A->TipoDoValor());
    campo->SetPrecisao(A->Complemento());
    // Either source makes a key: chave marks parts of a composite identifier that are not
    // identifiers themselves, and the attribute's own flag counts even in a table apart from the
    // owner's.
    campo->SetIsKeyDireto(chave || A->Identificador());
    campo->SetObservacoes(A->Observacoes());
    campo->SetDicionario(A->Dicionario());
    Associe(campo, X);
    return X->AddCampo(campo);
}

// Makes the field for a hidden leaf, at most once per table: if X already has a field made from H,
// it returns null and adds nothing. The comparison is by pointer, so two hidden attributes with
// equal names still give two fields.
TCampo* TConversao::CampoDeAtributoOculto(TAtributoOculto* H, TTabela* X, bool chave) {
    for (const TCampo* c : X->Campos()) {
        if (c && c->AOAss == H) return nullptr;
    }
    auto* campo = new TCampo(&FDestino);
    campo->SetNome(qx::NomeDeCampoLivre(X, H->Nome()));
    campo->SetTipo(H->Tipo());
    campo->SetIsKeyDireto(chave || H->Identificador());
    // This mark is what the check above looks for; a field without it would be made again on the
    // next call.
    campo->AOAss = H;
    return X->AddCampo(campo);
}
