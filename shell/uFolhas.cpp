// The rows of every kind of object's property sheet and of the model's, in the order the inspector shows
// them; values come from the property registry and edits go back through it.

#include "shell/uFolhas.h"

#include "conversion/uTemplate.h"
#include "diagram/atributo.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uPropriedades.h"
#include "shell/uAux.h"

namespace {

// Display texts only; the values behind them are "True" and "False", paired in ItensSimNao.
const QString Sim = QStringLiteral("Sim");
const QString Nao = QStringLiteral("Não");

// Builds one sheet row after another.
class TMontador {
public:
    // Keeps a reference to the sheet and a plain pointer to the object and owns neither, so both
    // must outlive the builder. With a null object the rows get empty values.
    TMontador(TFolha& folha, const TBase* objeto) : F(folha), Objeto(objeto) {}

    // Leaves the property key empty, which is how a title differs from a row that can be read or
    // written.
    TLinhaDaFolha& Titulo(const QString& caption) {
        TLinhaDaFolha l;
        l.Caption = caption;
        l.Tipo = TKind::tpTitulo;
        return Acrescente(std::move(l));
    }
    // A row showing the property's own text.
    TLinhaDaFolha& Linha(const QString& chave, const QString& caption, const QString& ajuda, TKind tipo) {
        return Linha(chave, caption, ajuda, tipo, Valor(chave));
    }
    // Shows the text it is given instead of reading the property, for rows whose display differs
    // from the stored value, such as the bracketed "[...]" of Chaves or "<nenhum>" for a missing
    // origin.
    TLinhaDaFolha& Linha(const QString& chave, const QString& caption, const QString& ajuda, TKind tipo,
                         const QString& valor) {
        TLinhaDaFolha l;
        l.Proprit = chave;
        l.Caption = caption;
        l.CodAjuda = ajuda;
        l.Tipo = tipo;
        l.Valor = valor;
        return Acrescente(std::move(l));
    }
    // A menu row: it shows the text of the item whose value is the property's.
    TLinhaDaFolha& Menu(const QString& chave, const QString& caption, const QString& ajuda, TKind tipo,
                        QList<TComboItem> itens, bool soQuandoMudou) {
        // The row is added with an empty text first, because the text to show comes from the items
        // and not from the raw property.
        TLinhaDaFolha& l = Linha(chave, caption, ajuda, tipo, QString());
        // The lookup has to run before the items are moved into the row on the next line. A
        // MaxCard of 21 shows "n" here; a value that no item carries leaves the row blank.
        l.Valor = qx::TextoDoItem(itens, Valor(chave));
        l.Itens = std::move(itens);
        l.ItensSoQuandoMudou = soQuandoMudou;
        return l;
    }
    TLinhaDaFolha& SimNao(const QString& chave, const QString& caption, const QString& ajuda,
                          bool somenteLeitura = false) {
        // A read-only row still gets both items, since they are what turns the stored value into
        // "Sim" or "Não".
        return Menu(chave, caption, ajuda, somenteLeitura ? TKind::tpMenuReadOnly : TKind::tpMenu,
                    qx::ItensSimNao(), true);
    }
    // Free text with suggestions, the suggestions' texts standing for themselves.
    TLinhaDaFolha& Sugestoes(const QString& chave, const QString& caption, const QString& ajuda,
                             const QStringList& sugestoes, bool soQuandoMudou) {
        // The row shows the property's own text without looking it up, so unlike in a Menu row, a
        // value outside the suggestions stays visible.
        TLinhaDaFolha& l = Linha(chave, caption, ajuda, TKind::tpEdtLstDrop);
        for (const QString& s : sugestoes)
            l.Itens.append({s, s});
        l.ItensSoQuandoMudou = soQuandoMudou;
        return l;
    }

    QString Valor(const QString& chave) const {
        QString texto;
        // The result of the read is not passed on, so a caller sees only the text; a null object
        // gives an empty one.
        if (Objeto) qx::LeiaPropriedade(*Objeto, chave, texto);
        return texto;
    }
    // Empty or non-numeric text counts as 0, as toInt defines it.
    int Inteiro(const QString& chave) const { return Valor(chave).toInt(); }

    // Rows are addressed by position, with no check of our own that the row exists. In an object's
    // sheet 0 is the title, 1 Nome, 2 Observacoes, 3 the position title, and 4 to 7 are Left, Top,
    // Width and Height.
    TLinhaDaFolha& operator[](qsizetype i) { return F.Linhas[i]; }
    // Drops every row from `i` on (a field's sheet goes on after its name).
    void Corte(qsizetype i) { F.Linhas.resize(i); }

private:
    TLinhaDaFolha& Acrescente(TLinhaDaFolha l) {
        F.Linhas.append(std::move(l));
        // The reference points into the list's storage, so it holds only until the next row is
        // added or rows are cut. Callers finish changing a row before they append another.
        return F.Linhas.last();
    }
    TFolha& F;
    const TBase* Objeto;
};

// Pairs of caption and integer value. The captions are decoded as UTF-8 because some have accents,
// such as "Não mostrar". The integers are later compared as decimal text, so 2 matches a property
// that reads "2".
QList<TComboItem> Itens(std::initializer_list<std::pair<const char*, int>> pares) {
    QList<TComboItem> itens;
    for (const auto& [texto, valor] : pares)
        itens.append({QString::fromUtf8(texto), valor});
    return itens;
}

// Each text is also its own value, so choosing an entry stands for exactly the text shown.
QList<TComboItem> ItensDeTextos(const QStringList& textos) {
    QList<TComboItem> itens;
    for (const QString& t : textos)
        itens.append({t, t});
    return itens;
}

// The template's choice list of one kind, with the model's own values.
QStringList ListaDoTemplate(const TModelo* m, int tipo) {
    QStringList lista;
    // The lambda lets the template ask the model for values of its own while it fills the list.
    // Without a model or a template the list stays empty and the row simply has no suggestions.
    // The sheets use kind 0 for field names, 2 for a field's complement and 3 for a table's.
    if (m && m->Template())
        m->Template()->GeraLista(lista, tipo, [m](QStringList& l, int tp) { m->GeraLista(l, tp); });
    return lista;
}

// The values 0 to 4 are the numbers stored in ddlOnUpdate and ddlOnDelete. The texts come from the
// same function that fills the read-only version of those rows, so both versions read alike.
QList<TComboItem> ItensDeAcao() {
    QList<TComboItem> itens;
    for (int i = 0; i <= 4; ++i)
        itens.append({qx::TextoAcaoReferencial(i), i});
    return itens;
}

// Serves both as the item with value 0 in the origin menus and as the fixed text of the read-only
// origin rows.
QString SemOrigem() {
    return QStringLiteral("<nenhum>");
}

// Appends to the common rows that FolhaDoObjeto has already built. The attribute itself is
// consulted only to decide which rows exist and which can be edited; the values shown come through
// the builder.
void FolhaDoAtributo(TMontador& f, const TAtributo& a, const TContextoDaFolha& contexto) {
    f.SimNao(QStringLiteral("TamAuto"), QStringLiteral("Tamanho aut."),
             QStringLiteral("Atrib. tamanho aut."));
    // The row exists only while the owner is a relationship or link. The cast of a null owner is
    // null too, so an attribute without an owner goes without it.
    if (dynamic_cast<const TBaseRelacao*>(a.Dono()))
        f.Linha(QStringLiteral("Desvio"), QStringLiteral("Desvio"), QStringLiteral("Atrib. Desvio"),
                TKind::tpNumero);
    // Only 2 and 3 have an item, so any other stored orientation shows as blank.
    f.Menu(QStringLiteral("ForcaOrientacao"), QStringLiteral("Lado"), QStringLiteral("Posicionamento"),
           TKind::tpMenu, Itens({{"Direito", 2}, {"Esquerdo", 3}}), true);
    f.Titulo(QStringLiteral("Esquema"));
    f.SimNao(QStringLiteral("Identificador"), QStringLiteral("Identificador"),
             QStringLiteral("Identificador"));
    f.SimNao(QStringLiteral("Opcional"), QStringLiteral("Opcional"), QStringLiteral("Opcional"));
    f.SimNao(QStringLiteral("Composto"), QStringLiteral("Composto"), QStringLiteral("Composto"), true);
    f.SimNao(QStringLiteral("Multivalorado"), QStringLiteral("Multivalorado"),
             QStringLiteral("Multivalorado"));
    // Quantity and both cardinalities can be edited only on a multivalued attribute. Otherwise the
    // rows stay in place, disabled, so the sheet keeps the same number of rows either way.
    const bool multi = a.Multivalorado();
    f.Linha(QStringLiteral("QtdeMultivalorado"), QStringLiteral("Qtde. Campos"),
            QStringLiteral("QtdeMultivalorado"), multi ? TKind::tpNumero : TKind::tpReadOnly);
    const TKind card = multi ? TKind::tpMenu : TKind::tpMenuReadOnly;
    f.Menu(QStringLiteral("MinCard"), QStringLiteral("Card. Mínima"), QStringLiteral("Card. Mínima"), card,
           Itens({{"0", 0}, {"1", 1}}), true);
    // "n" is stored as 21, one above the largest number offered, and is listed first; 1 to 20
    // follow and stand for themselves.
    QList<TComboItem> maximos{{QStringLiteral("n"), 21}};
    for (int i = 1; i <= 20; ++i)
        maximos.append({QString::number(i), i});
    f.Menu(QStringLiteral("MaxCard"), QStringLiteral("Card. Máxima"), QStringLiteral("Card. Máxima"), card,
           maximos, true);
    // A type that is not among the configured names shows as blank, because this is a menu and not
    // a suggestion row. The items are not marked to be kept, so they follow the configuration each
    // time the sheet is built.
    f.Menu(QStringLiteral("TipoDoValor"), QStringLiteral("Tipo (opcional)"), QStringLiteral("TipoDoValor"),
           TKind::tpMenu, ItensDeTextos(contexto.TiposDeDados), false);
    // The size can be typed only when the type's text holds the placeholder "( )", with exactly
    // one space. A type written "Texto( )" opens the row; "Texto" or "Texto(10)" leaves it
    // read-only.
    f.Linha(QStringLiteral("Complemento"), QStringLiteral("Tamanho"), QStringLiteral("Complemento"),
            a.TipoDoValor().contains(QLatin1String("( )")) ? TKind::tpTexto : TKind::tpReadOnly);
}

// Reworks the common sheet instead of only adding to it: it needs the title at row 0 and the name
// at row 1 already in place and discards what follows them.
void FolhaDoCampo(TMontador& f, TCampo& c, const TContextoDaFolha& contexto) {
    const TModelo* m = c.Modelo();
    // The name row suggests the template's field names; the sheet goes on right after it.
    f[1].Tipo = TKind::tpEdtLstDrop;
    for (const QString& s : ListaDoTemplate(m, 0))
        f[1].Itens.append({s, s});
    f[1].ItensSoQuandoMudou = true;
    // Eight common rows become two: the observation and the position and size rows go. The name
    // stays at row 1, so LinhaDasTeclas, set to 1 before this call, still points at it.
    f.Corte(2);
    QList<TComboItem> posicoes;
    // A field without an owner table gets no positions, and its row shows blank.
    const int total = c.Dono() ? static_cast<int>(c.Dono()->Campos().size()) : 0;
    // Positions count from 1. The label is padded to two digits but the value is not: the third
    // field shows "03" and carries 3, which is what the property's text is matched against.
    for (int i = 1; i <= total; ++i)
        posicoes.append({QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), i});
    f.Menu(QStringLiteral("oIndex"), QStringLiteral("Posição (Índice)"), QStringLiteral("Posição (Índice)"),
           TKind::tpMenu, posicoes, true);
    f.Titulo(QStringLiteral("Esquema"));
    // A separator's sheet ends here, with the "Esquema" title as its last row; the key, type,
    // origin and DDL rows are for real fields.
    if (c.ApenasSeparador()) return;
    // Decides the form of most rows below: a foreign key can choose its origin and referential
    // actions but not its type, and any other field the reverse.
    const bool fk = c.IsFKey();
    f.SimNao(QStringLiteral("isKey"), QStringLiteral("Chave Primária"), QStringLiteral("Chave Primária"));
    f.SimNao(QStringLiteral("isFKey"), QStringLiteral("Chave Estrangeira"),
             QStringLiteral("Chave Estrangeira"));
    f.SimNao(QStringLiteral("Unico"), QStringLiteral("Único"), QStringLiteral("Único"));
    f.SimNao(QStringLiteral("Obrigatorio"), QStringLiteral("Obrigatório"), QStringLiteral("Obrigatório"));
    // The foreign key branch has no Precisao row, so the rows after this point sit one position
    // higher than in other fields. They must not be addressed by fixed index.
    if (fk) {
        f.Linha(QStringLiteral("Tipo"), QStringLiteral("Tipo (Obrigatório)"), QStringLiteral("Tipo"),
                TKind::tpReadOnly);
    } else {
        f.Sugestoes(QStringLiteral("Tipo"), QStringLiteral("Tipo (Obrigatório)"), QStringLiteral("Tipo"),
                    contexto.TiposDeDados, false);
        f.Linha(QStringLiteral("Precisao"), QStringLiteral("Tamanho"), QStringLiteral("Precisao"),
                c.Tipo().contains(QLatin1String("( )")) ? TKind::tpTexto : TKind::tpReadOnly);
    }
    f.Titulo(QStringLiteral("IR"));
    // The origin table: the tables linked to the field's table and that table itself.
    QList<TComboItem> tabelas{{SemOrigem(), 0}};
    c.TabOrigem(); // resolves an origin read from a file but not yet looked up
    // Read after the call above, so that it reflects an origin that has just been resolved. When
    // it is null, the source field row below cannot be edited.
    TTabela* origem = c.TabelaDeOrigem();
    if (fk && c.Dono() && c.Modelo()) {
        TGeralList lista;
        c.Modelo()->TabelasLigadas(lista, c.Dono());
        // The value of each table is its Index(), and 0 is already taken by "<nenhum>" at the head
        // of the list.
        for (const auto& item : lista.Lista())
            tabelas.append({item->Texto(), item->Index()});
    }
    if (fk)
        f.Menu(QStringLiteral("TabOrigem"), QStringLiteral("Tab. Origem"), QStringLiteral("TabOrigem"),
               TKind::tpMenu, tabelas, false);
    else
        f.Linha(QStringLiteral("TabOrigem"), QStringLiteral("Tab. Origem"), QStringLiteral("TabOrigem"),
                TKind::tpReadOnly, SemOrigem());
    // Offers the key fields of the origin table, each identified by its OID. The field itself is
    // left out, which matters when the origin is its own table, and separators are skipped.
    QList<TComboItem> campos{{SemOrigem(), 0}};
    if (fk && origem) {
        for (const TCampo* chave : origem->Campos()) {
            if (chave != &c && chave->IsKey() && !chave->ApenasSeparador())
                campos.append({chave->Nome(), chave->OID()});
        }
    }
    // A foreign key whose origin is not set gets the read-only "<nenhum>" row: the table has to be
    // chosen before the field.
    if (fk && origem)
        f.Menu(QStringLiteral("CampoOrigem"), QStringLiteral("Campo Origem"), QStringLiteral("CampoOrigem"),
               TKind::tpMenu, campos, false);
    else
        f.Linha(QStringLiteral("CampoOrigem"), QStringLiteral("Campo Origem"), QStringLiteral("CampoOrigem"),
                TKind::tpReadOnly, SemOrigem());
    f.Titulo(QStringLiteral("DDL"));
    // Both referential actions share one layout, so each pass supplies only the key, caption and
    // help code.
    for (const auto& [chave, caption, ajuda] : {std::tuple{"ddlOnUpdate", "On Update", "OnUpdate"},
                                                std::tuple{"ddlOnDelete", "On Delete", "OnDelete"}}) {
        const QString k = QLatin1String(chave);
        // Without a foreign key the action is still shown, its stored number turned into text, but
        // it cannot be changed.
        if (fk)
            f.Menu(k, QLatin1String(caption), QLatin1String(ajuda), TKind::tpMenu, ItensDeAcao(), false);
        else
            f.Linha(k, QLatin1String(caption), QLatin1String(ajuda), TKind::tpReadOnly,
                    qx::TextoAcaoReferencial(f.Inteiro(k)));
    }
    f.Sugestoes(QStringLiteral("Complemento"), QStringLiteral("Complemento"), QStringLiteral("CPComplemento"),
                ListaDoTemplate(m, 2), true);
}

void FolhaDaTabela(TMontador& f, const TTabela& t) {
    f.Titulo(QStringLiteral("Esquema"));
    f.Linha(QStringLiteral("Color"), QStringLiteral("Cor"), QStringLiteral("Cor"), TKind::tpCor);
    f.Linha(QStringLiteral("QtdCampos"), QStringLiteral("Qtd. Campos"), QStringLiteral("Qtd. Campos"),
            TKind::tpReadOnly);
    f.Titulo(QStringLiteral("Integridade"));
    // The brackets are for display only. The row is read-only, so the decorated text is not an
    // edit to be written back.
    f.Linha(QStringLiteral("Chaves"), QStringLiteral("Chaves"), QStringLiteral("TBChaves"), TKind::tpReadOnly,
            QLatin1Char('[') + f.Valor(QStringLiteral("Chaves")) + QLatin1Char(']'));
    f.Titulo(QStringLiteral("DDL"));
    QList<TComboItem> ordens{{QStringLiteral("Não Informado"), 0}};
    // The order runs from 1 to the number of tables in the model, with 0 for not informed: three
    // tables give the values 0 to 3. A stored order above the current count has no item and shows
    // blank.
    const int tabelas = t.Modelo() ? t.Modelo()->QtdTabela() : 0;
    for (int i = 1; i <= tabelas; ++i)
        ordens.append({QString::number(i), i});
    f.Menu(QStringLiteral("cOrdem"), QStringLiteral("Ordem Conversão"), QStringLiteral("TBcOrdem"),
           TKind::tpMenu, ordens, true);
    f.Sugestoes(QStringLiteral("Complemento"), QStringLiteral("Complemento"), QStringLiteral("TBComplemento"),
                ListaDoTemplate(t.Modelo(), 3), true);
}

void FolhaDoTexto(TMontador& f, const TTexto& t) {
    // The name row becomes the note's multi-line text. Its key is still "Nome", so the edit goes
    // to that property.
    f[1].Tipo = TKind::tpEditor;
    f[1].Caption = QStringLiteral("Texto");
    f[1].CodAjuda = QStringLiteral("TEXTO TEXTO");
    f.SimNao(QStringLiteral("TamAuto"), QStringLiteral("Tamanho aut."), QStringLiteral("Texto TamAuto"));
    f.Titulo(QStringLiteral("Estilo"));
    // The colour can be edited only when the note has a frame, that is, when Tipo is not 0
    // ("Vazio" in the menu below).
    f.Linha(QStringLiteral("Cor"), QStringLiteral("Cor"), QStringLiteral("Texto Cor"),
            t.Tipo() != 0 ? TKind::tpCor : TKind::tpReadOnly);
    // The items are not in numeric order: "Caixa" is 2 and "Hint" is 1. The stored number follows
    // the pair, not the position in the list.
    f.Menu(QStringLiteral("Tipo"), QStringLiteral("Moldura"), QStringLiteral("Moldura"), TKind::tpMenu,
           Itens({{"Vazio", 0}, {"Caixa", 2}, {"Hint", 1}}), true);
    f.Menu(QStringLiteral("TextAlin"), QStringLiteral("Alin. Texto"), QStringLiteral("Alin. Texto"),
           TKind::tpMenu, Itens({{"Esquerda", 0}, {"Centro", 1}, {"Direita", 2}}), true);
}

} // namespace

namespace qx {

QString TextoDoItem(const QList<TComboItem>& itens, const QString& valor) {
    for (const TComboItem& item : itens) {
        // The comparison is exact on the decimal text, so an item holding 3 matches "3" but not
        // "03", and "true" does not match "True".
        if (item.Valor.toString() == valor) return item.Texto;
    }
    return QString();
}

QList<TComboItem> ItensSimNao() {
    // The values have to be spelled just as the registry writes a Boolean, since TextoDoItem
    // respects letter case; another spelling would leave the Yes/No rows blank.
    return {{Sim, QStringLiteral("True")}, {Nao, QStringLiteral("False")}};
}

QString TextoDaCor(const QColor& cor) {
    return TextoDoValor(TTipoPublicado::Cor, TValorPublicado::DeCor(cor));
}

bool CorDoTexto(const QString& texto, QColor& cor) {
    TValorPublicado valor;
    // The colour passed in is assigned only after the text has been converted, so a failed
    // conversion leaves the caller's value as it was.
    if (!ValorDoTexto(TTipoPublicado::Cor, texto, valor)) return false;
    cor = valor.Cor;
    return true;
}

// Builds eight common rows and then tests the object against one class after another. The tests
// are independent, so an object receives the rows of every tested class it belongs to. New common
// rows must go after the eighth, or the fixed indexes 1, 6 and 7 and the cut at 2 would hit the
// wrong rows.
TFolha FolhaDoObjeto(TBase& objeto, const TContextoDaFolha& contexto) {
    TFolha folha;
    TMontador f(folha, &objeto);
    f.Titulo(QStringLiteral("Edição: ") + NomeDeClasse(objeto.ClassName()));
    f.Linha(QStringLiteral("Nome"), QStringLiteral("Nome"), QStringLiteral("NOME"), TKind::tpTexto);
    f.Linha(QStringLiteral("Observacoes"), QStringLiteral("Observação"), QStringLiteral("OBS"),
            TKind::tpEditor);
    f.Titulo(QStringLiteral("Posição e Tamanho"));
    f.Linha(QStringLiteral("Left"), QStringLiteral("Esquerda (Left)"), QStringLiteral("ALINHAMENTOLT"),
            TKind::tpNumero);
    f.Linha(QStringLiteral("Top"), QStringLiteral("Acima (Top)"), QStringLiteral("ALINHAMENTOLT"),
            TKind::tpNumero);
    f.Linha(QStringLiteral("Width"), QStringLiteral("Largura (Width)"), QStringLiteral("ALINHAMENTOWH"),
            TKind::tpNumero);
    f.Linha(QStringLiteral("Height"), QStringLiteral("Altura (Height)"), QStringLiteral("ALINHAMENTOWH"),
            TKind::tpNumero);
    // Keys typed on the drawing go to the name row; a text note undoes this at the end.
    folha.LinhaDasTeclas = 1;

    if (dynamic_cast<const TBaseEntidade*>(&objeto)) {
        f.Titulo(QStringLiteral("Esquema"));
        f.SimNao(QStringLiteral("AutoRelacionado"), QStringLiteral("Auto relacionado"),
                 QStringLiteral("Auto Relacionado"), true);
    }
    // Adds its row without a title, continuing the section opened just before.
    if (dynamic_cast<const TEntidade*>(&objeto))
        f.SimNao(QStringLiteral("Especializada"), QStringLiteral("Especializada"),
                 QStringLiteral("Especializada"), true);
    // These rows reach the relationship through properties of the entity itself. The keys spelled
    // "Relecao" have to match the registry's names, so they cannot be corrected here alone.
    if (dynamic_cast<const TEntidadeAssoss*>(&objeto)) {
        f.Titulo(QStringLiteral("Relacionamento"));
        f.Linha(QStringLiteral("RelacaoNome"), QStringLiteral("+Nome"),
                QStringLiteral("Ent. Ass. Relação: Nome"), TKind::tpTexto);
        f.Linha(QStringLiteral("RelecaoDicionario"), QStringLiteral("+Dicionário"),
                QStringLiteral("Ent. Ass. Relação: Dicionario"), TKind::tpTexto);
        f.Linha(QStringLiteral("RelecaoObservacao"), QStringLiteral("+Observação"),
                QStringLiteral("Ent. Ass. Relação: Observacao"), TKind::tpTexto);
        // Values 3 and 4 are not offered here, unlike in the direction menu further down, so the
        // numbers jump from 2 to 5.
        f.Menu(QStringLiteral("SetaDirecao"), QStringLiteral("+Direção"), QStringLiteral("RPOSISETA"),
               TKind::tpMenu,
               Itens({{"Não mostrar", 0},
                      {"A) /\\", 1},
                      {"A) \\/", 2},
                      {"B) \\/", 5},
                      {"B) /\\", 6},
                      {"B) <", 7},
                      {"B) >", 8}}),
               true);
    }
    // Kept for two uses: the direction row here and the locking of width and height below.
    const bool ligaTabela = dynamic_cast<const TLigaTabela*>(&objeto) != nullptr;
    if (dynamic_cast<const TMaxRelacao*>(&objeto) || ligaTabela)
        f.Menu(QStringLiteral("SetaDirecao"), QStringLiteral("Direção"), QStringLiteral("RPOSISETA"),
               TKind::tpMenu,
               Itens({{"Não mostrar", 0},
                      {"A) /\\", 1},
                      {"A) \\/", 2},
                      {"A) >", 3},
                      {"A) <", 4},
                      {"B) \\/", 5},
                      {"B) /\\", 6},
                      {"B) <", 7},
                      {"B) >", 8}}),
               true);
    if (auto* rotulo = dynamic_cast<const TCardinalidade*>(&objeto)) {
        // Only the caption and help code change; the row still reads and writes "Nome".
        f[1].Caption = QStringLiteral("Papel");
        f[1].CodAjuda = QStringLiteral("PAPEL");
        f.SimNao(QStringLiteral("Fixa"), QStringLiteral("Fixar posição"),
                 QStringLiteral("Card. Fixar posição"));
        f.Menu(QStringLiteral("OrientacaoLinha"), QStringLiteral("Posição da Linha"),
               QStringLiteral("Card. Posição da Linha"), TKind::tpMenu,
               Itens({{"H. Vert.", 0}, {"H. Horz.", 1}}), true);
        f.SimNao(QStringLiteral("TamAuto"), QStringLiteral("Tamanho aut."),
                 QStringLiteral("Card. Tamanho aut."));
        f.Titulo(QStringLiteral("Esquema"));
        // The weak entity row appears only in a conceptual model; a label without a model does not
        // get it either.
        if (rotulo->Modelo() && rotulo->Modelo()->TipoDeModelo() == TTipoDeModelo::Conceitual)
            f.SimNao(QStringLiteral("Fraca"), QStringLiteral("Entidade fraca"),
                     QStringLiteral("Entidade fraca"));
        f.Menu(QStringLiteral("Cardinalidade"), QStringLiteral("Cardinalidade"),
               QStringLiteral("Cardinalidade"), TKind::tpMenu,
               Itens({{"(1,1)", 1}, {"(0,1)", 2}, {"(1,n)", 3}, {"(0,n)", 4}}), true);
    }
    if (auto* atributo = dynamic_cast<const TAtributo*>(&objeto)) FolhaDoAtributo(f, *atributo, contexto);
    if (dynamic_cast<const TEspecializacao*>(&objeto)) {
        f.Titulo(QStringLiteral("Esquema"));
        f.SimNao(QStringLiteral("Restrito"), QStringLiteral("Exclusiva"), QStringLiteral("Exclusiva"), true);
        f.SimNao(QStringLiteral("Parcial"), QStringLiteral("Esp. Parcial"), QStringLiteral("Esp. Parcial"));
    }
    if (ligaTabela) {
        // Rows 6 and 7 are Width and Height, which a table link shows but does not let the user
        // edit. The indexes hold because the class blocks above only append.
        f[6].Tipo = TKind::tpReadOnly;
        f[7].Tipo = TKind::tpReadOnly;
    }
    // The field's sheet cuts everything from row 2 on, so rows added for a field before this call
    // would be lost.
    if (auto* campo = dynamic_cast<TCampo*>(&objeto)) FolhaDoCampo(f, *campo, contexto);
    if (auto* tabela = dynamic_cast<const TTabela*>(&objeto)) FolhaDaTabela(f, *tabela);
    if (auto* texto = dynamic_cast<const TTexto*>(&objeto)) {
        FolhaDoTexto(f, *texto);
        // The name row is now a multi-line editor, so keys typed on the drawing have no row to go
        // to.
        folha.LinhaDasTeclas = -1;
    }
    return folha;
}

// Has its own small row builder because TMontador reads from a TBase. LinhaDasTeclas keeps its
// default of -1, so no row takes typed keys.
TFolha FolhaDoModelo(const TModelo& modelo) {
    TFolha folha;
    QString tipo = TModelo::GetStrTipoDeModelo(modelo.TipoDeModelo()).toLower();
    // The name is lowered as a whole and then its first letter is raised, so "LÓGICO" becomes
    // "Lógico". Only a to z are raised; an accented first letter would stay small.
    if (!tipo.isEmpty() && tipo[0] >= QLatin1Char('a') && tipo[0] <= QLatin1Char('z'))
        tipo[0] = tipo[0].toUpper();
    const auto valor = [&modelo](const char* chave) {
        QString texto;
        LeiaPropriedade(modelo, QLatin1String(chave), texto);
        return texto;
    };
    const auto linha = [&folha](const char* chave, const char* caption, const char* ajuda, TKind kind,
                                const QString& v) {
        TLinhaDaFolha l;
        l.Proprit = QLatin1String(chave);
        l.Caption = QString::fromUtf8(caption);
        l.CodAjuda = QString::fromUtf8(ajuda);
        l.Tipo = kind;
        l.Valor = v;
        folha.Linhas.append(l);
    };
    linha("", "", "", TKind::tpTitulo, QString());
    // The caption depends on the kind of model and is built at run time, while the helper takes
    // literals, so it is filled in once the title row exists.
    folha.Linhas[0].Caption = QStringLiteral("Informações: Modelo ") + tipo;
    linha("Nome", "Nome", "NOME MODELO", TKind::tpReadOnly, valor("Nome"));
    linha("Versao", "Versão", "", TKind::tpReadOnly, valor("Versao"));
    linha("Autor", "Autor(es)", "", TKind::tpEditor, valor("Autor"));
    linha("Observacao", "Observações", "", TKind::tpEditor, valor("Observacao"));
    return folha;
}

bool AtribuaValor(TModelo& modelo, TBase* objeto, const QString& chave, const QString& valor) {
    // For a menu row, `valor` is the chosen item's value and not its caption: "True", not "Sim".
    return objeto ? EscrevaPropriedade(*objeto, chave, valor) : EscrevaPropriedade(modelo, chave, valor);
}

} // namespace qx
