// The model's drawing tools: choosing a tool and its cursor, creating objects with it (`Add`), applying it to
// a clicked object (`TrateClique`) and the delete tool, on which deleting the selection is built.

#include "diagram/atributo.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uVisual.h"

#include <initializer_list>

namespace {

bool EhTabelaOuCampo(const TBase* objeto) {
    return dynamic_cast<const TTabela*>(objeto) || dynamic_cast<const TCampo*>(objeto);
}

// A field stands for its table.
TTabela* TabelaDe(TBase* objeto) {
    // A field without a table gives null, which callers handle like a click on the wrong kind of
    // object.
    if (auto* campo = dynamic_cast<TCampo*>(objeto)) return campo->Dono();
    return dynamic_cast<TTabela*>(objeto);
}

QString ErroAoRelacionar(const TBase* entidade) {
    return QStringLiteral("Erro ao relacionar a entidade \"") + entidade->Nome() +
           QStringLiteral("\" com a ") + QStringLiteral("entidade \"") + entidade->Nome() +
           QStringLiteral("\".");
}

// Whether a tool may create in a model of that type: the conceptual tools in conceptual models, the
// logical ones in logical models, texts and deletion in both.
bool FerramentaDoTipo(TFerramenta ferramenta, TTipoDeModelo tipoDeModelo) {
    switch (ferramenta) {
    case TFerramenta::TextoComMoldura:
    case TFerramenta::TextoSemMoldura:
    case TFerramenta::Excluir:
        return true;
    case TFerramenta::LigacaoEntreTabelas:
    case TFerramenta::Campo:
    case TFerramenta::Tabela:
    case TFerramenta::CampoChaveEstrangeira:
    case TFerramenta::CampoChavePrimaria:
    case TFerramenta::Separador:
        return tipoDeModelo == TTipoDeModelo::Logico;
    // Tools not listed above count as conceptual. A new logical tool needs its own case, or Add
    // will refuse it in logical models.
    default:
        return tipoDeModelo == TTipoDeModelo::Conceitual;
    }
}

} // namespace

// --------------------------------------------------------------------------------------- tool and cursor

int TModelo::CursorDaFerramenta(TFerramenta ferramenta) {
    // Relies on the order of the enumeration: Nenhuma and anything below it have no cursor number.
    if (ferramenta <= TFerramenta::Nenhuma) return 0;
    // The key and foreign key tools share the cursor of the plain field tool, as the attribute
    // tools share that of the plain attribute.
    if (ferramenta == TFerramenta::CampoChaveEstrangeira || ferramenta == TFerramenta::CampoChavePrimaria)
        return qx::Numero(TFerramenta::Campo);
    if (qx::EhFerramentaDeAtributo(ferramenta)) return qx::Numero(TFerramenta::Atributo);
    return qx::Numero(ferramenta);
}

void TModelo::MudeCursor(int numero) {
    SetCursor(numero > 0 ? Qt::CrossCursor : Qt::ArrowCursor, numero);
}

void TModelo::SetFerramenta(TFerramenta t) {
    // Setting a tool always discards both picks. Code that needs them must use them before this
    // call, or assign FFerramenta directly as CliqueLigacao does when it switches tools between
    // the picks and Add.
    FFerramenta = t;
    FUsrSelA = nullptr;
    FUsrSelB = nullptr;
    // The next object created without a click goes to the visible top-left corner.
    if (Visual && Visual->Rolagem) FClicado = Visual->Rolagem->Posicao() - QPoint(20, 20);
    // NoChangeCursor holds back the cursors only; the tool still changes and FerramentaMudou is
    // still called.
    if (!NoChangeCursor) {
        MudeCursor(CursorDaFerramenta(t));
        AtualizeCursores();
    }
    if (FerramentaMudou) FerramentaMudou(t);
}

void TModelo::AtualizeCursores() {
    const bool comFerramenta = FFerramenta > TFerramenta::Nenhuma;
    // Objects copy the model's own cursor while a tool is active, so MudeCursor has to run before
    // this. Without a tool they show the hand.
    for (TControle* c : Controles()) {
        auto* base = dynamic_cast<TBase*>(c);
        if (!base) continue;
        if (comFerramenta)
            base->SetCursor(Cursor(), CursorNumero());
        else
            base->SetCursor(Qt::PointingHandCursor);
    }
}

void TModelo::EncerreFerramenta() {
    // The tool is remembered before SetFerramenta overwrites it. Paths that call SetFerramenta
    // directly leave OldFerramenta as it was.
    OldFerramenta = FFerramenta;
    SetFerramenta(TFerramenta::Nenhuma);
}

TLigaTabela* TModelo::Conversao_LastLigaTab() const {
    // The link is held by handle and looked up at each read, so no pointer is kept to an object
    // that may be deleted in the meantime. Handle 0 stands for none.
    return dynamic_cast<TLigaTabela*>(PorHandle(FConversao_LastLigaTab));
}

void TModelo::SetConversao_LastLigaTab(TLigaTabela* v) {
    FConversao_LastLigaTab = v ? v->Handle() : 0;
}

// ------------------------------------------------------------------------------------------ creation

TBase* TModelo::Add() {
    // Conceptual objects only in a conceptual model, logical ones only in a logical model: a file keeps
    // only the objects of its model's kind.
    if (!FerramentaDoTipo(FFerramenta, FTipoDeModelo)) {
        Erro(nullptr, QStringLiteral("Operação não realizável!"), 0);
        return nullptr;
    }
    // A null result does not always mean failure: the link and specialization tools work on the
    // picked objects and leave this null even when they succeed.
    TBase* criado = nullptr;
    // Texts and deletion belong to both kinds of model, so they are settled before the model type
    // chooses between AddLogico and AddConceitual.
    if (FFerramenta == TFerramenta::TextoComMoldura || FFerramenta == TFerramenta::TextoSemMoldura)
        criado = AddTexto();
    else if (FFerramenta == TFerramenta::Excluir)
        Erro(nullptr, QStringLiteral("Clique no objeto que será excluído!"), 0);
    else if (FTipoDeModelo == TTipoDeModelo::Logico)
        criado = AddLogico();
    else
        criado = AddConceitual();
    if (criado) criado->Reenquadre();
    // The picks are adjusted even when nothing was created, since a link between existing objects
    // also changes them.
    for (TBase* escolhido : {FUsrSelA, FUsrSelB}) {
        if (escolhido) escolhido->AdjustSize();
    }
    AtualizaQtdItens();
    return criado;
}

// The conceptual tools: entities, relationships, associative entities, attributes, specializations, links
// and self-relationships, from the click and the picks.
TBase* TModelo::AddConceitual() {
    TBase* criado = nullptr;
    // The click becomes the top-left corner, and the object keeps the size it was created with.
    const auto noClique = [this](TBase* objeto) {
        objeto->SetBounds(FClicado.x(), FClicado.y(), objeto->Width(), objeto->Height());
    };
    const auto relacione = [this](TBaseRelacao* relacao) {
        for (TBase* escolhido : {FUsrSelA, FUsrSelB}) {
            // A missing pick fails this cast just as a non-entity does, so a relationship can be
            // created with no pick, one or two.
            if (!dynamic_cast<TBaseEntidade*>(escolhido)) continue;
            if (!relacao->Relacione(escolhido)) Erro(escolhido, ErroAoRelacionar(escolhido), 0);
        }
    };
    switch (FFerramenta) {
    case TFerramenta::Entidade: {
        auto* entidade = new TEntidade(this);
        entidade->SetNome(GeraNome(QStringLiteral("Entidade")));
        noClique(entidade);
        criado = entidade;
        break;
    }
    case TFerramenta::Relacionamento: {
        auto* relacao = new TRelacao(this);
        relacao->SetNome(GeraNome(QStringLiteral("Relacao")));
        noClique(relacao);
        relacione(relacao);
        relacao->AdjustSize();
        criado = relacao;
        break;
    }
    case TFerramenta::EntidadeAssociativa: {
        // Its inner relationship takes its own "Relacao" name as it is created.
        auto* assoss = new TEntidadeAssoss(this);
        assoss->SetNome(GeraNome(QStringLiteral("EntAssoss")));
        noClique(assoss);
        // The picks are related to the inner relationship, not to the associative entity around
        // it.
        if (assoss->Relacao()) relacione(assoss->Relacao());
        criado = assoss;
        break;
    }
    case TFerramenta::Atributo:
    case TFerramenta::AtributoComposto:
    case TFerramenta::AtributoMultivalorado:
    case TFerramenta::AtributoOpcional:
    case TFerramenta::AtributoIdentificador:
        // The five attribute tools all create the same plain attribute here. CliqueAtributo adds
        // what sets each apart once Add has returned, so calling Add alone gives a plain one.
        if (FUsrSelA)
            criado = FUsrSelA->NovoAtributo(GeraNome(QStringLiteral("Atributo")));
        else
            Erro(nullptr, QStringLiteral("Clique no objeto que receberá o atributo!"), 0);
        break;
    case TFerramenta::Especializacao:
    case TFerramenta::EspecializacaoExclusiva:
    case TFerramenta::EspecializacaoNaoExclusiva:
        if (auto* entidade = dynamic_cast<TEntidade*>(FUsrSelA)) {
            bool ok = false;
            // The plain tool adds one specialization through CriarEsp. The other two go through
            // Especialise, with 0 for exclusive and 1 for non-exclusive.
            if (FFerramenta == TFerramenta::Especializacao)
                ok = entidade->CriarEsp() != nullptr;
            else
                ok =
                    entidade->Especialise(FFerramenta == TFerramenta::EspecializacaoExclusiva ? 0 : 1, false);
            if (!ok && FFerramenta == TFerramenta::EspecializacaoExclusiva)
                Erro(entidade,
                     QStringLiteral(
                         "Entidade já especializada!\rNão foi possível criar uma nova especialização "
                         "para a entidade selecionada."),
                     0);
            else if (!ok)
                Erro(entidade,
                     QStringLiteral("Entidade já especializada de forma obrigatória!\rNão foi possível criar "
                                    "uma nova especialização para a entidade selecionada."),
                     0);
        } else {
            Erro(FUsrSelA, QStringLiteral("Clique na entidade que será especializada!"), 0);
        }
        break;
    case TFerramenta::Ligacao: {
        auto* relA = dynamic_cast<TMaxRelacao*>(FUsrSelA);
        auto* relB = dynamic_cast<TMaxRelacao*>(FUsrSelB);
        auto* espA = dynamic_cast<TEspecializacao*>(FUsrSelA);
        auto* espB = dynamic_cast<TEspecializacao*>(FUsrSelB);
        const bool entA = dynamic_cast<TBaseEntidade*>(FUsrSelA);
        const bool entB = dynamic_cast<TBaseEntidade*>(FUsrSelB);
        // The picks may come in either order: a relationship with an entity, or, further down, a
        // specialization with a TEntidade. Other pairs are refused.
        if ((relA && entB) || (relB && entA)) {
            const bool ok = relA ? relA->Relacione(FUsrSelB) : relB->Relacione(FUsrSelA);
            if (!ok) Erro(FUsrSelB, QStringLiteral("Operação não realizável!"), 0);
        } else if (espA && dynamic_cast<TEntidade*>(FUsrSelB)) {
            // The static_cast depends on the dynamic_cast in the condition above, so the two must
            // name the same type.
            if (!espA->Adicione(static_cast<TEntidade*>(FUsrSelB)))
                Erro(FUsrSelB, QStringLiteral("Operação não realizável. Cicliquicidade não admissível!"), 0);
        } else if (espB && dynamic_cast<TEntidade*>(FUsrSelA)) {
            if (!espB->Adicione(static_cast<TEntidade*>(FUsrSelA)))
                Erro(FUsrSelB, QStringLiteral("Operação não realizável!"), 0);
        } else {
            Erro(FUsrSelB, QStringLiteral("Seleções incorretas!"), 0);
        }
        break;
    }
    case TFerramenta::AutoRelacionamento:
        if (auto* entidade = dynamic_cast<TBaseEntidade*>(FUsrSelA)) {
            // AutoRelacionar builds the self-relationship and reports whether it could; the new
            // object is then read back from the entity.
            if (entidade->AutoRelacionar(GeraNome(QStringLiteral("Auto"))))
                criado = entidade->AutoRelacao();
            else
                Erro(entidade, QStringLiteral("Entidade seleciona já possui auto-relacionamento!"), 0);
        } else {
            Erro(FUsrSelA, QStringLiteral("Você não clicou em uma entidade!"), 0);
        }
        break;
    default:
        break;
    }
    return criado;
}

// The logical tools: tables, fields of each kind and separators, table links.
TBase* TModelo::AddLogico() {
    TBase* criado = nullptr;
    const auto noClique = [this](TBase* objeto) {
        objeto->SetBounds(FClicado.x(), FClicado.y(), objeto->Width(), objeto->Height());
    };
    switch (FFerramenta) {
    case TFerramenta::LigacaoEntreTabelas: {
        TTabela* a = TabelaDe(FUsrSelA);
        TTabela* b = TabelaDe(FUsrSelB);
        // Picked fields are replaced by their tables only when both resolve. Add afterwards
        // adjusts the picks, which are then the tables being linked.
        if (a && b) {
            FUsrSelA = a;
            FUsrSelB = b;
        }
        if (!a || !b) {
            Erro(FUsrSelB, QStringLiteral("Seleções incorretas!"), 0);
        } else if (a == b) {
            // A field and its own table: a table link needs two tables.
            Erro(b, QStringLiteral("Não é possível ligar um objeto a ele próprio!"), 0);
        } else {
            auto* liga = new TLigaTabela(this);
            SetConversao_LastLigaTab(liga);
            liga->SetNome(GeraNome(a->Nome() + QLatin1Char('_') + b->Nome()));
            // Here the point is the centre of the new object, not its corner: a link 40 by 20 at
            // (200, 100) gets left 180 and top 90.
            liga->SetBounds(FClicado.x() - liga->Width() / 2, FClicado.y() - liga->Height() / 2,
                            liga->Width(), liga->Height());
            liga->Relacione(a);
            liga->Relacione(b);
            criado = liga;
        }
        break;
    }
    case TFerramenta::Campo:
    case TFerramenta::CampoChaveEstrangeira:
    case TFerramenta::CampoChavePrimaria:
    case TFerramenta::Separador:
        if (TTabela* tabela = TabelaDe(FUsrSelA)) {
            // The pick becomes the table even if one of its fields was clicked. TrateClique relies
            // on this to select the table after Add.
            FUsrSelA = tabela;
            auto* campo = new TCampo(this);
            campo->SetNome(GeraNome(QStringLiteral("Campo")));
            campo->SetIsKeyDireto(FFerramenta == TFerramenta::CampoChavePrimaria);
            campo->SetIsFKeyDireto(FFerramenta == TFerramenta::CampoChaveEstrangeira);
            // Comes after SetNome because, outside loading, it replaces the "Campo" name with a
            // generated "Separador" one.
            if (FFerramenta == TFerramenta::Separador) campo->SetApenasSeparador(true);
            criado = tabela->AddCampo(campo);
        } else {
            Erro(FUsrSelA, QStringLiteral("Clique na tabela que receberá o campo!"), 0);
        }
        break;
    case TFerramenta::Tabela: {
        auto* tabela = new TTabela(this);
        tabela->SetNome(GeraNome(QStringLiteral("Tabela")));
        noClique(tabela);
        criado = tabela;
        break;
    }
    default:
        break;
    }
    return criado;
}

// A text, framed or not, at the click.
TBase* TModelo::AddTexto() {
    auto* texto = new TTexto(this);
    texto->SetNome(QStringLiteral("Obs.: "));
    // The height is only a start of three lines. Texts begin with automatic size on, so the layout
    // pass fits the height to the text and keeps the width of 150.
    texto->SetBounds(FClicado.x(), FClicado.y(), 150, 3 * texto->Canvas().TextHeight(QStringLiteral("H")));
    texto->SetTipo(FFerramenta == TFerramenta::TextoComMoldura ? 1 : 0);
    return texto;
}

// ------------------------------------------------------------------------------------------- clicks

void TModelo::TrateClique(TBase* objeto) {
    // The range test depends on the order of the enumeration: a tool placed after
    // AtributoIdentificador would have its clicks ignored here.
    if (!objeto || FFerramenta <= TFerramenta::Nenhuma || FFerramenta > TFerramenta::AtributoIdentificador)
        return;
    switch (FFerramenta) {
    case TFerramenta::Atributo:
    case TFerramenta::AtributoComposto:
    case TFerramenta::AtributoMultivalorado:
    case TFerramenta::AtributoOpcional:
    case TFerramenta::AtributoIdentificador:
        CliqueAtributo(objeto);
        break;
    case TFerramenta::Especializacao:
    case TFerramenta::AutoRelacionamento:
    case TFerramenta::EspecializacaoExclusiva:
    case TFerramenta::EspecializacaoNaoExclusiva: {
        // Self-relationships accept any TBaseEntidade, while specializations need a TEntidade.
        const bool serve = FFerramenta == TFerramenta::AutoRelacionamento
                               ? dynamic_cast<TBaseEntidade*>(objeto) != nullptr
                               : dynamic_cast<TEntidade*>(objeto) != nullptr;
        if (serve) {
            FUsrSelA = objeto;
            Add();
        } else {
            Erro(objeto,
                 QStringLiteral("O objeto destino não é uma Entidade. Por favor, selecione uma entidade!"),
                 0);
        }
        // The tool ends whether or not the click was accepted, so another attempt means choosing
        // it again.
        EncerreFerramenta();
        break;
    }
    case TFerramenta::Ligacao:
        // Linking takes two clicks, so the called method decides when the tool ends. The table
        // link below works the same way.
        CliqueLigacao(objeto);
        break;
    case TFerramenta::Excluir:
        // A label that cannot go on its own leaves the tool as it was.
        if (!ExcluaObjeto(objeto)) {
            FExclusaoFalhou = true;
            AtualizaQtdItens();
            return;
        }
        // The clicked object may be gone by now, so nothing after the deletion uses it.
        SetFerramenta(TFerramenta::Nenhuma);
        AtualizaQtdItens();
        break;
    case TFerramenta::LigacaoEntreTabelas:
        CliqueLigaTabela(objeto);
        break;
    case TFerramenta::Campo:
    case TFerramenta::CampoChaveEstrangeira:
    case TFerramenta::CampoChavePrimaria:
    case TFerramenta::Separador:
        // If the click was on something other than a table or field, Add reports the error and the
        // pick stays the clicked object, which is then selected.
        FUsrSelA = objeto;
        Add();
        // The table, when the click was on one of its fields.
        if (FUsrSelA) {
            SetSelecionado(FUsrSelA);
            FUsrSelA->Repaint();
        }
        // Ends the tool only after the selection, because this call clears FUsrSelA.
        SetFerramenta(TFerramenta::Nenhuma);
        break;
    // Tools that place a new object, such as the entity, table and text tools, do nothing when an
    // existing object is clicked.
    default:
        break;
    }
}

void TModelo::CliqueAtributo(TBase* objeto) {
    TBase* dono = objeto;
    if (auto* atributo = dynamic_cast<TAtributo*>(objeto)) {
        // An attribute takes sub-attributes on its bar.
        dono = atributo->Barra();
    } else if (!dynamic_cast<TBaseEntidade*>(objeto) && !dynamic_cast<TBaseRelacao*>(objeto)) {
        dono = nullptr;
    }
    // An attribute whose Barra() is null ends here too, with the same message as an object of the
    // wrong kind.
    if (!dono) {
        Erro(objeto, QStringLiteral("Este objeto não pode possuir atributo"), 0);
        EncerreFerramenta();
        return;
    }
    // Both are copied because the inner clicks of a composite attribute end in EncerreFerramenta,
    // which resets FFerramenta and clears the picks. The owner is kept by handle and looked up
    // again afterwards.
    const TFerramenta ferramenta = FFerramenta;
    const quint64 lembrado = dono->Handle();
    FUsrSelA = dono;
    auto* novo = dynamic_cast<TAtributo*>(Add());
    if (novo) {
        const quint64 novoHandle = novo->Handle();
        switch (ferramenta) {
        case TFerramenta::AtributoComposto:
            // Two sub-attributes, each a click of the plain attribute tool on the new attribute (the inner
            // click ends that tool, so it is set again before each).
            for (int i = 0; i < 2; ++i) {
                // The new attribute is looked up before each inner click, and the loop stops if it
                // no longer exists.
                auto* atual = dynamic_cast<TAtributo*>(PorHandle(novoHandle));
                if (!atual) break;
                // A direct assignment, so the cursors and FerramentaMudou are left alone. As the
                // inner tool is the plain one, the nested click creates one attribute and goes no
                // deeper.
                FFerramenta = TFerramenta::Atributo;
                TrateClique(atual);
            }
            // Puts the composite tool back so that EncerreFerramenta remembers it, not Nenhuma, as
            // the last tool used.
            FFerramenta = ferramenta;
            break;
        case TFerramenta::AtributoMultivalorado:
            novo->SetCardinalidade(TCodigoDeCardinalidade::UmN);
            novo->SetMultivalorado(true);
            break;
        case TFerramenta::AtributoOpcional:
            // Optional means multivalued with at most one value, (0,1): the minimum goes to 0 before the
            // maximum to 1, or the (1,1) in between would clear the multivalued flag again.
            novo->SetMultivalorado(true);
            novo->SetOpcional(true);
            novo->SetMaxCard(1);
            break;
        case TFerramenta::AtributoIdentificador:
            novo->SetIdentificador(true);
            break;
        default:
            break;
        }
    }
    FUsrSelA = dynamic_cast<TBase*>(PorHandle(lembrado));
    // Relationships are left out of this arrangement; entities and attribute bars have their
    // attributes arranged again.
    if (FUsrSelA && !dynamic_cast<TBaseRelacao*>(FUsrSelA)) FUsrSelA->OrganizeAtributos();
    EncerreFerramenta();
}

void TModelo::CliqueLigacao(TBase* objeto) {
    // The first click only stores the pick and changes the cursor. The tool stays active, and the
    // second click carries on below.
    if (!FUsrSelA) {
        FUsrSelA = objeto;
        MudeCursor(10);
        AtualizeCursores();
        return;
    }
    FUsrSelB = objeto;
    if (FUsrSelB == FUsrSelA) {
        Erro(objeto, QStringLiteral("Não é possível ligar um objeto a ele próprio!"), 0);
        SetFerramenta(TFerramenta::Nenhuma);
        return;
    }
    const bool entA = dynamic_cast<TBaseEntidade*>(FUsrSelA);
    const bool entB = dynamic_cast<TBaseEntidade*>(FUsrSelB);
    // At least one end must be an entity, so two relationships or two specializations are turned
    // away before Add.
    if (!entA && !entB) {
        Erro(objeto, QStringLiteral("Você deve selecionar pelo menos uma entidade!"), 0);
        EncerreFerramenta();
        return;
    }
    // The tool changes by direct assignment here, since SetFerramenta would clear the two picks
    // that Add is about to relate.
    if (entA && entB) {
        // Two entities: a new relationship midway, related to both.
        FFerramenta = TFerramenta::Relacionamento;
        const TBase* a = FUsrSelA;
        const TBase* b = FUsrSelB;
        // The midpoint of the two top-left corners: with lefts 100 and 300, 100 - (100 - 300) / 2
        // = 200.
        FClicado = QPoint(a->Left() - (a->Left() - b->Left()) / 2, a->Top() - (a->Top() - b->Top()) / 2);
    }
    // After two entities this remembers Relacionamento, the tool actually applied, and not
    // Ligacao.
    OldFerramenta = FFerramenta;
    Add();
    SetFerramenta(TFerramenta::Nenhuma);
}

void TModelo::CliqueLigaTabela(TBase* objeto) {
    if (!FUsrSelA) {
        // The first pick is checked at once, so a wrong object ends the tool without waiting for a
        // second click.
        if (!EhTabelaOuCampo(objeto)) {
            Erro(objeto, QStringLiteral("O objeto selecionado não é uma tabela!"), 0);
            SetFerramenta(TFerramenta::Nenhuma);
            return;
        }
        FUsrSelA = objeto;
        MudeCursor(19);
        AtualizeCursores();
        return;
    }
    FUsrSelB = objeto;
    // Catches only the same object clicked twice. A field and its own table are different objects
    // and are refused later, in AddLogico.
    if (FUsrSelB == FUsrSelA) {
        Erro(objeto, QStringLiteral("Não é possível ligar um objeto a ele próprio!"), 0);
        SetFerramenta(TFerramenta::Nenhuma);
        return;
    }
    if (!EhTabelaOuCampo(FUsrSelA) || !EhTabelaOuCampo(FUsrSelB)) {
        Erro(objeto, QStringLiteral("O objeto selecionado não é uma tabela!"), 0);
        SetFerramenta(TFerramenta::Nenhuma);
        return;
    }
    const TBase* a = FUsrSelA;
    const TBase* b = FUsrSelB;
    // Halfway between the right edge of the first pick and the left edge of the second, and
    // between the bottom of the first and the top of the second. With a at left 100, width 80, and
    // b at left 300, x is (180 + 300) / 2 = 240. AddLogico centres the link there.
    FClicado = QPoint((a->Left() + a->Width() + b->Left()) / 2, (a->Top() + a->Height() + b->Top()) / 2);
    Add();
    SetFerramenta(TFerramenta::Nenhuma);
}

// Applies a tool to one object as a single click, starting and ending without picks. A two-click
// tool gets only its first pick this way, and the last call discards it.
void TModelo::ProcesseBaseClick(TBase* Sender, TFerramenta Tool) {
    SetFerramenta(Tool);
    TrateClique(Sender);
    SetFerramenta(TFerramenta::Nenhuma);
}

// ------------------------------------------------------------------------------------------- deletion

bool TModelo::ExcluaObjeto(TBase* objeto) {
    // Parts go with their owner: the inner relationship with its associative entity, a bar with its
    // attribute.
    if (auto* interna = dynamic_cast<TChildRelacao*>(objeto); interna && interna->Pai())
        return ExcluaObjeto(interna->Pai());
    if (auto* barra = dynamic_cast<TBarraDeAtributos*>(objeto); barra && barra->Dono())
        return ExcluaObjeto(barra->Dono());
    // The object leaves the selection and the multiple selection before it is deleted, so neither
    // keeps a pointer to it.
    if (objeto == FSelecionado) SetSelecionado(nullptr);
    FMultSelecao.removeAll(objeto);
    // A label is not simply deleted: what goes with it depends on the owner of its link, which
    // ExcluaRotulo works out.
    if (auto* rotulo = dynamic_cast<TCardinalidade*>(objeto)) return ExcluaRotulo(rotulo);
    // The destructor detaches the object from everything.
    delete objeto;
    return true;
}

bool TModelo::ExcluaRotulo(TCardinalidade* rotulo) {
    TLigacao* ligacao = rotulo->Comando();
    if (!ligacao) {
        // A label whose link never came back (a damaged file) belongs to nothing.
        delete rotulo;
        return true;
    }
    TBase* dono = ligacao->Pai;
    // The label of an attribute or a table link stands for its owner, so the whole owner is
    // deleted.
    if (dynamic_cast<TAtributo*>(dono) || dynamic_cast<TLigaTabela*>(dono)) return ExcluaObjeto(dono);
    if (auto* esp = dynamic_cast<TEspecializacao*>(dono)) {
        // The specialization lives only with its base: its label takes the whole specialization.
        if (esp->EntidadeBase() && ligacao->BasePertence(esp->EntidadeBase())) return ExcluaObjeto(esp);
        // The sub-entity forgets the specialization; the link goes with its lines and this label.
        esp->RemovaLigacao(ligacao);
    } else if (dynamic_cast<TMaxRelacao*>(dono)) {
        // The far end of the link, taken from Ponta when Outra gives none. It may still be null,
        // hence the tests below.
        TBase* outra = ligacao->Outra(dono);
        if (!outra) outra = ligacao->Ponta;
        // Both ends must drop the link from their lists before it is deleted, or they would keep a
        // pointer to it.
        dono->LigacoesLista().removeAll(ligacao);
        if (outra) outra->LigacoesLista().removeAll(ligacao);
        // The link, its three lines and the label go at once: nothing of it stays drawn or saved.
        delete ligacao;
        // Done after the link is gone, so both ends are adjusted without it. An end that is being
        // destroyed is left alone.
        if (outra && !outra->EmDestruicao()) outra->AdjustSize();
        dono->AdjustSize();
    } else {
        Erro(rotulo, QStringLiteral("Objeto não pode ser excluído separadamente!"), 0);
        // False tells TrateClique to set FExclusaoFalhou and keep the delete tool active.
        return false;
    }
    // The cases that delete the owner have already returned. Here the owner only lost a link, so
    // if it is selected the selection is refreshed, not cleared.
    if (dono == FSelecionado) RefreshSelecao();
    return true;
}
