/*
 * Holds the ribbon as one flat constant table and answers questions about its rows. Rows name
 * their children by id, so the tree is walked by taking a row with ItemRibbon, reading its child
 * ids with FilhosRibbon and looking each of them up in turn. ComandoRibbon and EhBotaoRibbon tell
 * what a row triggers and whether it counts as a button. The tooltip functions combine the table
 * with the command list and end in DicaFormatada, which gives tips one shape. Nothing here changes
 * the table once it is built.
 */
#include "shell/RibbonMarkup.h"

#include <QHash>

namespace {

using T = TTipoRibbon;
using C = TComando;
// Gives the number under which the table stores a command. Rows without one hold -1 in that place,
// which ComandoRibbon turns into an empty result.
constexpr int Cmd(C c) {
    return qx::Indice(c);
}
// Both mode flags in one value. The tab "Opções" carries it, while the conceptual and logical tabs
// carry one flag each.
constexpr int Ambos = qx::ModoConceitual | qx::ModoLogico;

// The ribbon: every tab, group, button and menu with its label, tooltip and bound command. Beside the classic
// entries: the unframed text (26, 86), the delete tool (37, 87) and the hidden-attribute hint (91) get
// buttons, and the logical tab gets the text tools (85, 95, 96).
const QList<TItemRibbon> Marcacao = {
    {qx::RibbonFaixa, T::Faixa, "", "", "", "", -1, {3, 4, 2}},
    {qx::RibbonAcessoRapido, T::AcessoRapido, "", "", "", "", -1, {48, 49, 41}},
    {qx::RibbonAjuda, T::Ajuda, "Ajuda", "", "Sobre o Quadrix", "", Cmd(C::Sobre), {43, 44}, 0, "", "ajuda"},
    {qx::RibbonMenuDaAplicacao,
     T::MenuDaAplicacao,
     "Arquivo",
     "",
     "",
     "",
     -1,
     {88, 29, 30, 31, 32, 93, 38, 42, 94, 90},
     0,
     "",
     "menu_aplicacao"},

    {2, T::Aba, "Opções", "", "", "", -1, {61, 50, 66}, Ambos},
    {3, T::Aba, "Esquema Conceitual", "", "", "", -1, {7, 69}, qx::ModoConceitual},
    {4, T::Aba, "Esquema Lógico", "", "", "", -1, {54, 81}, qx::ModoLogico},

    {7, T::Grupo, "Ferramentas", "", "", "", -1, {39, 45, 46, 47, 23, 24, 95, 37, 27}},
    {54, T::Grupo, "Ferramentas", "", "", "", -1, {40, 55, 57, 56, 59, 58, 60, 96, 87}},
    {69, T::Grupo, "Operações", "", "", "", -1, {79, 78, 91}},
    {81, T::Grupo, "Operações", "", "", "", -1, {82, 80}},
    {61, T::Grupo, "Documentação", "", "", "", -1, {62, 63, 64, 65}},
    {50, T::Grupo, "Área de Transferência", "", "", "", -1, {51, 53, 52}},
    {66, T::Grupo, "Fonte", "", "", "", -1, {67}},

    {11,
     T::Acao,
     "Modelo Conceitual",
     "Criar um novo modelo conceitual",
     "Modelo Conceitual",
     "Permite a criação de um novo modelo conceitual.",
     Cmd(C::arq_novo),
     {}},
    {12,
     T::Alternar,
     "Entidade",
     "",
     "Criar Entidade",
     "Permite criar um nova entidade no modelo conceitual atual.",
     Cmd(C::criar_Entidade),
     {}},
    {13,
     T::Alternar,
     "Atributo",
     "",
     "Criar Atributo",
     "Permite criar um novo atributo no modelo conceitual atual.",
     Cmd(C::criar_atributo),
     {}},
    {14,
     T::Alternar,
     "Atributo Identificador",
     "",
     "Criar Atributo Identificador",
     " Permite criar um novo atributo identificador no modelo conceitual atual.",
     Cmd(C::criar_attID),
     {}},
    {15,
     T::Alternar,
     "Atributo Composto",
     "",
     "Criar Atributo Composto",
     "Permite criar um novo atributo composto no modelo conceitual atual.",
     Cmd(C::criar_attComp),
     {}},
    {16,
     T::Alternar,
     "Atributo Multivalorado",
     "",
     "Criar Atributo Multivalorado",
     "Permite criar um novo atributo multivalorado no modelo conceitual atual.",
     Cmd(C::criar_attMult),
     {}},
    {17,
     T::Alternar,
     "Atributo Opcional",
     "",
     "Criar Atributo Opcional",
     "Permite criar um novo atributo opcional no modelo conceitual atual.",
     Cmd(C::criar_attOpc),
     {}},
    {18,
     T::Alternar,
     "Relação",
     "",
     "Criar Relação",
     "Permite criar uma nova relação no modelo conceitual atual.",
     Cmd(C::criar_relacionamento),
     {}},
    {19,
     T::Alternar,
     "Entidade Associativa",
     "",
     "Criar Entidade Associativa",
     "Permite criar uma nova entidade associativa no modelo conceitual atual.",
     Cmd(C::criar_multiRelacao),
     {}},
    {20,
     T::Alternar,
     "Especialização",
     "",
     "Criar Especialização",
     "Permite criar uma nova especialização no modelo conceitual atual.",
     Cmd(C::criar_GerEsp),
     {}},
    {21,
     T::Alternar,
     "Especialização Exclusiva com Criação de Entidade",
     "",
     "Criar Especialização Exclusiva com Criação de Entidade",
     "Permite criar uma nova especialização exclusiva com criação de entidade no modelo conceitual atual.",
     Cmd(C::Criar_espA),
     {}},
    {22,
     T::Alternar,
     "Especialização Não-Exclusiva com Criação de Entidade",
     "",
     "Criar uma Especialização Não-Exclusiva com Criação de Entidade",
     "Permite criar uma nova especialização não-exclusiva com criação de entidade no modelo conceitual "
     "atual.",
     Cmd(C::Criar_espB),
     {}},
    {23,
     T::Alternar,
     "Auto Relacionar",
     "",
     "Criar um Auto Relacionamento",
     "Permite criar uma nova auto relação no modelo conceitual atual.",
     Cmd(C::criar_altorelacionamento),
     {}},
    {24,
     T::Alternar,
     "Ligar Objetos",
     "",
     "Ligar Objetos",
     "Permite criar uma nova ligação entre objetos no modelo conceitual atual.",
     Cmd(C::criar_ligacao),
     {}},
    {25,
     T::Alternar,
     "Observação",
     "",
     "Criar Observação",
     "Permite criar uma nova observação no modelo conceitual atual.",
     Cmd(C::criar_texto),
     {}},
    {26, T::Alternar, "Observação sem Moldura", "", "", "", Cmd(C::Criar_TextoII), {}},
    {37, T::Alternar, "Apagar", "", "", "", Cmd(C::del_base), {}},
    {27,
     T::Acao,
     "Excluir Objeto Selecionado",
     "",
     "Excluir Objeto Selecionado",
     "Permite excluir o objeto selecionado do modelo conceitual atual.",
     Cmd(C::Del),
     {}},
    {28,
     T::Acao,
     "Modelo Lógico",
     "Criar um novo Modelo Lógico",
     "Modelo Lógico",
     "Permite a criação de um novo modelo lógico.",
     Cmd(C::NovoLogico),
     {}},
    {29, T::Acao, "Abrir", "", "", "", Cmd(C::arq_abrir), {}},
    {30, T::Acao, "Salvar", "", "", "", Cmd(C::arq_Salvar), {}},
    {31, T::Acao, "Salvar Como ...", "", "", "", Cmd(C::arq_salvarc), {}},
    {32, T::Acao, "Fechar Modelo Atual", "", "", "", Cmd(C::arq_fechar), {}},
    {33,
     T::Acao,
     "Exportar em JPEG",
     "Permite exportar o modelo atual no formato JPEG.",
     "",
     "",
     Cmd(C::modExportJPG),
     {}},
    {34,
     T::Acao,
     "Exportar em BMP",
     "Permite exportar o modelo atual no formato BMP.",
     "",
     "",
     Cmd(C::modExportBMP),
     {}},
    {35, T::Acao, "Imprimir", "Permite a impressão do modelo corrente.", "", "", Cmd(C::Imprimir), {}},
    {36,
     T::Acao,
     "Gerar Dicionário do Esquema",
     "Permite gerar o dicionário de dados geral do esquema.",
     "",
     "",
     Cmd(C::dicFull),
     {}},
    {38, T::Acao, "Configurações", "", "", "", Cmd(C::cfg), {}},
    {39, T::Alternar, "Seleção", "", "", "", Cmd(C::criar_Cancelar), {}},
    {40, T::Alternar, "Seleção", "", "", "", Cmd(C::criar_Cancelar), {}},
    {41, T::Alternar, "Auto Salvar", "", "", "", Cmd(C::autoSalvar), {}},
    {42, T::Acao, "Sair", "", "", "", Cmd(C::sis_sair), {}},
    {43, T::Acao, "Sobre o Quadrix ...", "", "", "", Cmd(C::Sobre), {}},
    {44, T::Acao, "Site do Quadrix", "", "", "", Cmd(C::aj_site), {}},
    {45, T::BotaoDividido, "Atributo", "", "", "", -1, {13, 14, 16, 15, 17}},
    {46, T::BotaoDividido, "Especialização", "", "", "", -1, {20, 21, 22}},
    {47, T::BotaoDividido, "Entidade", "", "", "", -1, {12, 18, 19}},
    {48, T::Acao, "Desfazer", "", "Desfazer", "Desfazer", Cmd(C::edt_Desfazer), {}},
    {49, T::Acao, "Refazer", "", "Refazer", "Refazer", Cmd(C::edt_Refazer), {}},
    {51,
     T::Acao,
     "Colar",
     "",
     "Colar da Área de Transferência",
     "Permite colar o conteúdo da Área de Transferência no modelo corrente",
     Cmd(C::edt_paste),
     {}},
    {52,
     T::Acao,
     "Copiar",
     "",
     "Copiar para Área de Transferência",
     "Permite copiar o objeto selecionado no modelo corrente para a Área de Transferência",
     Cmd(C::edt_copy),
     {}},
    {53,
     T::Acao,
     "Recortar",
     "",
     "Recortar para Área de Transferência",
     "Permite recortar o objeto selecionado no modelo corrente para a Área de Transferência",
     Cmd(C::edt_cut),
     {}},
    {55,
     T::Alternar,
     "Tabela",
     "",
     "Criar Tabela",
     "Permite criar uma nova tabela no modelo lógico atual.",
     Cmd(C::LCriar_tabela),
     {}},
    {56,
     T::Alternar,
     "Campo",
     "",
     "Criar Campo",
     "Permite criar um novo campo no modelo lógico atual.",
     Cmd(C::LCriar_campo),
     {}},
    {57,
     T::Alternar,
     "Relacionamento",
     "",
     "Criar Relacionamento",
     "Permite criar um novo relacionamento no modelo lógico atual.",
     Cmd(C::LCriar_Relacao),
     {}},
    {58,
     T::Alternar,
     "Chave Estrangeira",
     "",
     "Criar Chave Estrangeira",
     "Permite criar uma nova chave estrangeira no modelo lógico atual.",
     Cmd(C::LCriar_Fk),
     {}},
    {59,
     T::Alternar,
     "Chave Primária",
     "",
     "Criar Chave Primária",
     "Permite criar uma nova chave primária no modelo lógico atual.",
     Cmd(C::LCriar_K),
     {}},
    {60,
     T::Alternar,
     "Separador de Campos",
     "",
     "Criar Separador de Campos",
     "Permite criar um novo separador de campos no modelo lógico atual.",
     Cmd(C::LCriar_separador),
     {}},
    {62,
     T::Acao,
     "Visualizar Esquema XML com XSLT",
     "",
     "Visualizar Esquema XML com XSLT",
     "Permite a visualização do esquema XML do modelo atual.",
     Cmd(C::xsl_maker),
     {}},
    {63,
     T::Alternar,
     "Exibir Log de Operações",
     "",
     "Exibir Log de Operações",
     "Permite visualizar o log de todas as operações da aplicação.",
     Cmd(C::verLogs),
     {}},
    {64,
     T::Acao,
     "Limpar Log",
     "",
     "Limpar Log",
     "Permite limpar o log de operações da aplicação.",
     Cmd(C::limpar_logs),
     {}},
    {65,
     T::Acao,
     "Salvar Log",
     "",
     "Salvar Log",
     "Permite salvar o log de operação da aplicação.",
     Cmd(C::salva_logs),
     {}},
    {67,
     T::Acao,
     "Selecionar Fonte ...",
     "",
     "Selecionar Fonte",
     "Permite selecionar a fonte do objeto selecionado.",
     Cmd(C::Exibir_fonte),
     {}},
    {68, T::Acao, "Editar Template de Conversão", "", "", "", Cmd(C::fisicoTemplate), {}},
    {70, T::Acao, "Ocultar Atributo", "", "", "", Cmd(C::ao_Ocultar), {}},
    {71, T::Acao, "Organizar Atributos", "", "", "", Cmd(C::ac_orgAtt), {}},
    {72, T::Acao, "Selecionar Atributo", "", "", "", Cmd(C::selAtt), {}},
    {73, T::Acao, "Promover à Entidade Associativa", "", "", "", Cmd(C::promo_ea), {}},
    {74, T::Acao, "Promover à Entidade", "", "", "", Cmd(C::promo_entidade), {}},
    {75, T::Acao, "Converter Esp. para Restrita", "", "", "", Cmd(C::covToRest), {}},
    {76, T::Acao, "Converter Esp. para Opcional", "", "", "", Cmd(C::convToOpc), {}},
    {77, T::Acao, "Dicionário de Dados do Objeto", "", "", "", Cmd(C::editarDic), {}},
    {78, T::Acao, "Gerar Esquema Lógico", "", "", "", Cmd(C::exp_Logico), {}},
    {79, T::Suspenso, "Operações", "", "", "", -1, {70, 71, 72, 73, 74, 75, 76, 77}, 0, "", "operacoes"},
    {80, T::Acao, "Gerar Esquema Físico", "", "", "", Cmd(C::GerarFisico), {}},
    {82, T::Suspenso, "Operações", "", "", "", -1, {83, 84, 68}, 0, "", "operacoes"},
    {83, T::Acao, "Dicionário de Dados do Objeto", "", "", "", Cmd(C::editarDicL), {}},
    {84, T::Acao, "Incluir/Alterar Arquivo de Formatação XSL", "", "", "", Cmd(C::addXSLT), {}},
    {85, T::Alternar, "Observação", "", "", "", Cmd(C::criar_texto), {}},
    {86, T::Alternar, "Observação sem Moldura", "", "", "", Cmd(C::Criar_TextoII), {}},
    {87, T::Alternar, "Apagar", "", "", "", Cmd(C::del_base), {}},
    {88, T::ItemDeMenu, "Novo Modelo", "", "", "", -1, {89}, 0, "document-new", "novo"},
    {89, T::GrupoDeMenu, "Criar novo Modelo", "", "", "", -1, {11, 28}},
    {90, T::Recentes, "Modelos Utilizados Recentemente", "", "", "", -1, {}},
    {92, T::GrupoDeMenu, "Impressão de Modelos", "", "", "", -1, {35, 36, 33, 34}},
    {93, T::BotaoDividido, "Imprimir", "", "", "", Cmd(C::Imprimir), {92}},
    {94, T::Titulo, "Documentos Recentes", "", "", "", -1, {}},
    {91, T::Alternar, "Exibir Atributos Ocultos", "", "", "", Cmd(C::mod_exibirHint), {}},
    {95, T::BotaoDividido, "Observação", "", "", "", -1, {25, 26}},
    {96, T::BotaoDividido, "Observação", "", "", "", -1, {85, 86}},
};

} // namespace

namespace qx {

// Returns the table itself, not a copy, so references and pointers to its rows stay good while the
// program runs. The order of the rows is not the order on screen; that comes from the child lists.
const QList<TItemRibbon>& Ribbon() {
    return Marcacao;
}

// Finds a row by id, or gives null for an unknown id, which callers must test before use. The
// pointer leads into the constant table and must not be deleted. Going down the tree takes one
// call per level: tab 3 lists groups 7 and 69, group 69 lists 79, 78 and 91, and 79 lists the
// entries of its drop-down.
const TItemRibbon* ItemRibbon(int id) {
    // Built on the first call and kept from then on. The table is itself a global filled at
    // program start, so this must not be called from the initialiser of a global in another source
    // file: an index made too early would stay empty.
    static const QHash<int, qsizetype> porId = [] {
        QHash<int, qsizetype> h;
        // Ids do not follow the row order (91 comes after 94, for example), so the position has to
        // be recorded. Inserting an id twice would keep only the later row, hence a new row needs
        // an id of its own.
        for (qsizetype i = 0; i < Marcacao.size(); ++i)
            h.insert(Marcacao[i].Id, i);
        return h;
    }();
    const auto it = porId.constFind(id);
    // The map holds positions and not pointers, so the row is fetched from the table here.
    return it == porId.cend() ? nullptr : &Marcacao[it.value()];
}

// Returns the child ids in the order in which they are listed: for the split button 45 that is 13,
// 14, 16, 15, 17. The ids are not checked against the table, so each still goes through
// ItemRibbon. A row without children gives an empty list.
QList<int> FilhosRibbon(const TItemRibbon& item) {
    QList<int> filhos;
    for (int id : item.Filhos) {
        // A zero ends the list, and whatever follows it is ignored. For that reason 0 cannot be
        // the id of a child.
        if (id == 0) break;
        filhos.append(id);
    }
    return filhos;
}

// An empty result is normal for tabs, groups and buttons that only open a list. Having a command
// does not rule out having children: row 93 prints and also lists menu group 92.
std::optional<TComando> ComandoRibbon(const TItemRibbon& item) {
    // The range is checked before the cast, so a TComando that leaves here is always below
    // QtdComandos and not negative.
    if (item.Comando < 0 || item.Comando >= QtdComandos) return std::nullopt;
    return static_cast<TComando>(item.Comando);
}

// Decides by the type of the row alone, not by its command. Row 45 is a button although it has no
// command of its own, because its children carry them.
bool EhBotaoRibbon(const TItemRibbon& item) {
    switch (item.Tipo) {
    case TTipoRibbon::Acao:
    case TTipoRibbon::Alternar:
    case TTipoRibbon::BotaoDividido:
    case TTipoRibbon::Suspenso:
    case TTipoRibbon::ItemDeMenu:
    case TTipoRibbon::Ajuda:
        return true;
    // Tabs, groups, menu groups, titles, the recent list and the outer containers end here. So
    // does a type added later, without a compiler warning, so a new kind of button must be added
    // to the cases above.
    default:
        return false;
    }
}

// Both texts are plain text and are escaped here, because the result is rich text: an unescaped
// "<" in a label would be read as the start of a tag. Callers must therefore not escape them
// first, or the user would see the escape codes.
QString DicaFormatada(const QString& titulo, const QString& descricao) {
    QString dica = QStringLiteral("<b>") + titulo.toHtmlEscaped() + QStringLiteral("</b>");
    // The line break goes in only with a description, so a tip without one is a single bold line.
    if (!descricao.isEmpty()) dica += QStringLiteral("<br>") + descricao.toHtmlEscaped();
    return dica;
}

// Starts from the command's own caption and hint, then lets the first table row that is bound to
// the command and has a tip title replace both. A `descricao` that is not empty replaces the text
// but never the title.
QString DicaDoComando(TComando c, const QString& descricao) {
    QString titulo = CaptionLimpo(c);
    QString texto = QString::fromUtf8(Comando(c).Hint);
    for (const TItemRibbon& item : Marcacao) {
        // Rows without a tip title are passed over, so a command used twice finds the row that has
        // one. criar_texto is bound to rows 25 and 85; only 25 has a title, so the tip for both
        // reads "Criar Observação". The titles are tested by their first character, so they must
        // be empty strings and never null.
        if (item.Comando == Indice(c) && *item.DicaTitulo) {
            titulo = QString::fromUtf8(item.DicaTitulo);
            // Title and text are taken together, even when the row's description is empty. For
            // Sobre the help row gives "Sobre o Quadrix" and no text, and the command's hint is
            // not used.
            texto = QString::fromUtf8(item.DicaDescricao);
            break;
        }
    }
    return DicaFormatada(titulo, descricao.isEmpty() ? texto : descricao);
}

// Tries three sources in order: the row's own tip, the tip of its command, then its label and
// description. Row 12 stops at the first with "Criar Entidade".
QString DicaRibbon(const TItemRibbon& item) {
    if (*item.DicaTitulo)
        return DicaFormatada(QString::fromUtf8(item.DicaTitulo), QString::fromUtf8(item.DicaDescricao));
    // A row with a command but no tip title leaves here, so its Descricao plays no part. Row 33,
    // the JPEG export, shows the caption and hint of its command.
    if (const auto c = ComandoRibbon(item)) return DicaDoComando(*c);
    // Reached only by rows with neither a tip title nor a command. Row 45 ends here and, having no
    // description, shows just "Atributo" in bold.
    return DicaFormatada(QString::fromUtf8(item.Rotulo), QString::fromUtf8(item.Descricao));
}

} // namespace qx
