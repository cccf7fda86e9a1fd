/*
 * Defines the fixed table of user commands and works out, from a snapshot of the program's state,
 * which of them are enabled or checked. The two Colete overloads fill the snapshot, one from the
 * active model and its selection, the other from the undo memory; RegrasDosComandos and
 * ItensDoMenuDeContexto then read only that snapshot and never the model. Log visibility, hint
 * display, keyboard focus, clipboard content and the set of commands with work are set by neither
 * overload, so the caller has to supply them before asking for the rules. The table is indexed
 * directly by command id, which is why its order is checked at compile time.
 */
#include "shell/uComandos.h"

#include "diagram/atributo.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/mer.h"
#include "model/uMemoria.h"

#include <QHash>

// Plugging in a command's work: one line where the main window installs the commands
// (shell/ui/ComandosDaJanela.cpp), `Registre(TComando::GerarFisico, [this](TModelo* m) { ... });`. The work
// receives the active model (never null when the table says the command needs one); a command without work
// stays disabled whatever the rules below say.

namespace {

using C = TComando;

// Columns: id, objectName, caption, hint, key, key shown only, tag, group, checkable, auto-check, needs a
// model, theme icon, bundled icon.
constexpr std::array<TDefComando, qx::QtdComandos> Tabela = {{
    {C::criar_Cancelar, "criar_Cancelar", "Cancelar", "Cancelar", "", "", 0, 1, true, true, true, "",
     "selecao"},
    {C::criar_Entidade, "criar_Entidade", "Entidade", "Criar entidade", "", "", 1, 1, true, true, true, "",
     "entidade"},
    {C::criar_relacionamento, "criar_relacionamento", "Relacionamento", "Criar relação", "", "", 2, 1, true,
     true, true, "", "relacao"},
    {C::criar_multiRelacao, "criar_multiRelacao", "Entidade Assossiativa", "Entidade Associativa", "", "", 3,
     1, true, true, true, "", "entidade_associativa"},
    {C::criar_atributo, "criar_atributo", "Atributo", "Criação de atributo", "", "", 4, 1, true, true, true,
     "", "atributo"},
    {C::criar_GerEsp, "criar_GerEsp", "Especialização", "Especialização", "", "", 5, 1, true, true, true, "",
     "especializacao"},
    {C::criar_texto, "criar_texto", "Texto (Com moldura)", "Texto (Observação)", "", "", 6, 1, true, true,
     true, "", "texto"},
    {C::criar_ligacao, "criar_ligacao", "Ligação", "Ligar objetos", "", "", 7, 1, true, true, true, "",
     "ligacao"},
    {C::criar_altorelacionamento, "criar_altorelacionamento", "Auto-Relacionar", "", "", "", 8, 1, true, true,
     true, "", "auto_relacao"},
    {C::del_base, "del_base", "Excluir", "Apagar", "", "", 9, 1, true, true, true, "", "apagar"},
    {C::Criar_espA, "Criar_espA", "Especialização (A)", "Especialização exclusiva com criação de entidades",
     "", "", 11, 1, true, true, true, "", "especializacao_a"},
    {C::Criar_espB, "Criar_espB", "Especialização (B)",
     "Especialização não-exclusiva com criação de entidade", "", "", 12, 1, true, true, true, "",
     "especializacao_b"},
    {C::LCriar_Relacao, "LCriar_Relacao", "Criar Relacionamento", "Modelo lógico: Criar Relacionamento", "",
     "", 13, 1, true, true, true, "", "liga_tabela"},
    {C::LCriar_campo, "LCriar_campo", "Criar Campo", "Criar Campo", "", "", 14, 1, true, true, true, "",
     "campo"},
    {C::LCriar_tabela, "LCriar_tabela", "Criar Tabela", "Modelo lógico: Criar Tabela", "", "", 15, 1, true,
     true, true, "", "tabela"},
    {C::LCriar_Fk, "LCriar_Fk", "Criar Campo Chave Est.", "Criar Campo Chave Estrangeira", "", "", 16, 1,
     true, true, true, "", "chave_estrangeira"},
    {C::LCriar_K, "LCriar_K", "Criar Campo Chave Pri.", "Criar Campo Chave Primária", "", "", 17, 1, true,
     true, true, "", "chave_primaria"},
    {C::LCriar_separador, "LCriar_separador", "Criar Separador", "Criar um separador de campos", "", "", 18,
     1, true, true, true, "", "separador"},
    {C::criar_attComp, "criar_attComp", "Atributo composto", "", "", "", 41, 1, true, true, true, "",
     "atributo_composto"},
    {C::criar_attMult, "criar_attMult", "Atributo multivalorado", "", "", "", 42, 1, true, true, true, "",
     "atributo_multivalorado"},
    {C::criar_attOpc, "criar_attOpc", "Atributo opcional", "", "", "", 43, 1, true, true, true, "",
     "atributo_opcional"},
    {C::criar_attID, "criar_attID", "Atributo identificador", "", "", "", 44, 1, true, true, true, "",
     "atributo_identificador"},
    {C::Criar_TextoII, "Criar_TextoII", "Texto (Sem moldura)", "Texto (Observação)", "", "", 61, 1, true,
     true, true, "", "texto_sem_moldura"},

    {C::arq_novo, "arq_novo", "&Novo (Conceitual)", "Novo modelo conceitual", "Ctrl+N", "", -1, 0, false,
     false, false, "document-new", "novo"},
    {C::NovoLogico, "NovoLogico", "N&ovo (Lógico)", "Novo modelo lógico", "Ctrl+L", "", -1, 0, false, false,
     false, "document-new", "novo_logico"},
    {C::arq_abrir, "arq_abrir", "&Abrir", "Abrir modelo (Lógico ou Conceitual)", "", "", -1, 0, false, false,
     false, "document-open", "abrir"},
    {C::arq_Salvar, "arq_Salvar", "&Salvar", "Salvar modelo", "Ctrl+S", "", -1, 0, false, false, true,
     "document-save", "salvar"},
    {C::arq_salvarc, "arq_salvarc", "Salvar &Como...", "", "Ctrl+Shift+S", "", -1, 0, false, false, true,
     "document-save-as", "salvar_como"},
    {C::arq_fechar, "arq_fechar", "&Fechar", "Fechar modelo", "Ctrl+W", "", -1, 0, false, false, true,
     "window-close", "fechar"},
    {C::autoSalvar, "autoSalvar", "Auto Salvar", "Salvar o modelo automaticamente em tempos pré configurados",
     "", "", -1, 0, true, true, true, "", "auto_salvar"},
    {C::Imprimir, "Imprimir", "Im&primir...", "Imprimir modelo", "Ctrl+P", "", -1, 0, false, false, true,
     "document-print", "imprimir"},
    {C::modExportJPG, "modExportJPG", "Exportar para JPEG", "", "", "", -1, 0, false, false, true, "",
     "imagem_jpeg"},
    {C::modExportBMP, "modExportBMP", "Exportar para Bitmap", "", "", "", -1, 0, false, false, true, "",
     "imagem_bmp"},
    {C::dicFull, "dicFull", "Gerar dicionário do esquema", "", "F12", "", -1, 0, false, false, true,
     "accessories-dictionary", "dicionario"},
    {C::xsl_maker, "xsl_maker", "Visualizar Esquema XML com XSLT", "Gera XSL para visualizar modelos", "", "",
     -1, 0, false, false, true, "web-browser", "xslt"},
    {C::cfg, "cfg", "Configurações...", "", "", "", -1, 0, false, false, false, "preferences-system",
     "configuracoes"},
    {C::sis_sair, "sis_sair", "Sai&r", "", "Ctrl+Q", "", -1, 0, false, false, false, "application-exit",
     "sair"},

    {C::edt_Desfazer, "edt_Desfazer", "Desfazer", "", "Ctrl+Z", "", -1, 0, false, false, true, "edit-undo",
     "desfazer"},
    {C::edt_Refazer, "edt_Refazer", "Refazer", "", "Ctrl+R", "", -1, 0, false, false, true, "edit-redo",
     "refazer"},
    {C::edt_copy, "edt_copy", "&Copiar", "", "Ctrl+C", "", -1, 0, false, false, true, "edit-copy", "copiar"},
    {C::edt_cut, "edt_cut", "&Recortar", "", "Ctrl+X", "", -1, 0, false, false, true, "edit-cut", "recortar"},
    {C::edt_paste, "edt_paste", "C&olar", "", "Ctrl+V", "", -1, 0, false, false, true, "edit-paste", "colar"},
    {C::Exibir_fonte, "Exibir_fonte", "Exibir fonte", "", "Ctrl+F", "", -1, 0, false, false, false,
     "preferences-desktop-font", "fonte"},

    {C::Del, "Del", "Excluir seleção", "Excluir o objeto selecionado", "", "", -1, 0, false, false, true,
     "edit-delete", "excluir"},
    {C::promo_ea, "promo_ea", "Promover a Entidade Associativa", "", "", "", -1, 0, false, false, true, "",
     "promover_associativa"},
    {C::promo_entidade, "promo_entidade", "Promover a Entidade", "", "", "", -1, 0, false, false, true, "",
     "promover_entidade"},
    {C::ao_Ocultar, "ao_Ocultar", "Ocultar atributo", "", "", "", -1, 0, false, false, true, "", "ocultar"},
    {C::ac_orgAtt, "ac_orgAtt", "Organizar atributos", "", "Ctrl+O", "", -1, 0, false, false, true, "",
     "organizar"},
    {C::selAtt, "selAtt", "Selecionar atributos", "Seleciona todos os atributos de um objeto.", "", "", -1, 0,
     false, false, true, "edit-select-all", "selecionar_atributos"},
    {C::covToRest, "covToRest", "Converter Esp. para restrita",
     "Converter especializações opcionais em uma especialização restrita", "", "", -1, 0, false, false, true,
     "", "especializacao_restrita"},
    {C::convToOpc, "convToOpc", "Converter Esp. para opcional",
     "Converter uma especialização restrita em especializações opcionais", "", "", -1, 0, false, false, true,
     "", "especializacao_opcional"},
    {C::editarDic, "editarDic", "Dicionário de dados do objeto", "", "Ctrl+D", "", -1, 0, false, false, true,
     "accessories-text-editor", "dicionario_objeto"},
    {C::editarDicL, "editarDicL", "Dicionário de dados do objeto", "", "", "Ctrl+D", -1, 0, false, false,
     true, "accessories-text-editor", "dicionario_objeto"},

    {C::exp_Logico, "exp_Logico", "Gerar Esquema Lógico", "Gera modelo lógico", "", "", -1, 0, false, false,
     true, "", "gerar_logico"},
    {C::mod_exibirHint, "mod_exibirHint",
     "Ao mover do mouse sobre o objeto, mostrar o(s) atributo(s) oculto(s)",
     "Mostrar HINT de atributo oculto no modelo conceitual", "", "", -1, 0, true, true, true, "", "dica"},
    {C::addXSLT, "addXSLT", "Incluir/alterar arq. formatação XSL", "", "", "", -1, 0, false, false, true, "",
     "folha_de_estilo"},
    {C::fisicoTemplate, "fisicoTemplate", "Editar template de converção", "", "", "", -1, 0, false, false,
     true, "", "template"},
    {C::GerarFisico, "GerarFisico", "Gerar Esquema Físico", "", "", "", -1, 0, false, false, true, "",
     "gerar_fisico"},

    {C::verLogs, "verLogs", "Exibir logs de operações", "", "", "", -1, 0, true, true, false, "", "log"},
    {C::limpar_logs, "limpar_logs", "Limpar logs", "", "", "", -1, 0, false, false, false, "edit-clear",
     "limpar"},
    {C::salva_logs, "salva_logs", "Salvar logs", "", "", "", -1, 0, false, false, false, "document-save",
     "salvar_log"},
    {C::Sobre, "Sobre", "&Sobre...", "", "", "", -1, 0, false, false, false, "help-about", "sobre"},
    {C::aj_site, "aj_site", "Site do Quadrix", "", "", "", -1, 0, false, false, false,
     "applications-internet", "site"},

    {C::zoomAmpliar, "zoomAmpliar", "Ampliar", "Ampliar o desenho do modelo", "Ctrl++", "", -1, 0, false,
     false, true, "zoom-in", "zoom_mais"},
    {C::zoomReduzir, "zoomReduzir", "Reduzir", "Reduzir o desenho do modelo", "Ctrl+-", "", -1, 0, false,
     false, true, "zoom-out", "zoom_menos"},
    {C::zoomNormal, "zoomNormal", "Tamanho normal", "Mostrar o desenho do modelo em 100%", "Ctrl+0", "", -1,
     0, false, false, true, "zoom-original", "zoom_normal"},
    {C::zoomAjustar, "zoomAjustar", "Ajustar à janela", "Mostrar todos os objetos do modelo na janela", "",
     "", -1, 0, false, false, true, "zoom-fit-best", "zoom_ajustar"},
    {C::modExportPDF, "modExportPDF", "Exportar para PDF", "", "", "", -1, 0, false, false, true, "",
     "exportar_pdf"},
    {C::modExportSVG, "modExportSVG", "Exportar para SVG", "", "", "", -1, 0, false, false, true, "",
     "exportar_svg"},
    {C::modExportPNG, "modExportPNG", "Exportar para PNG", "", "", "", -1, 0, false, false, true, "",
     "exportar_png"},
    {C::orgDiagrama, "orgDiagrama", "Organizar diagrama",
     "Organizar automaticamente o diagrama (ou os objetos selecionados)", "", "", -1, 0, false, false, true,
     "", "organizar_diagrama"},
}};

// Evaluated by the static_assert that follows, so a row inserted, removed or moved without the
// same change in TComando stops the build. Comando depends on this: it takes the id as the array
// position, and a shifted row would give one command the caption and key of another.
constexpr bool TabelaEmOrdem() {
    for (size_t i = 0; i < Tabela.size(); ++i)
        if (static_cast<size_t>(Tabela[i].Id) != i) return false;
    return true;
}
static_assert(TabelaEmOrdem(), "the command table follows the order of TComando");

} // namespace

namespace qx {

const std::array<TDefComando, QtdComandos>& Comandos() {
    return Tabela;
}

// Reads the row straight from its position without a range check, so the argument has to be a
// command that has a row in the table.
const TDefComando& Comando(TComando c) {
    return Tabela[static_cast<size_t>(Indice(c))];
}

// Leaves `c` untouched when the name is unknown, so the return value must be checked before using
// it. The match is case sensitive, which matters because the names mix styles, as in
// criar_Entidade and Criar_espA.
bool ComandoPorNome(const QString& nome, TComando& c) {
    // Built once, on the first call, and kept for the rest of the run; later calls only do a hash
    // lookup.
    static const QHash<QString, TComando> porNome = [] {
        QHash<QString, TComando> h;
        for (const TDefComando& d : Tabela)
            h.insert(QString::fromLatin1(d.Nome), d.Id);
        return h;
    }();
    const auto it = porNome.constFind(nome);
    if (it == porNome.cend()) return false;
    c = it.value();
    return true;
}

QString NomeDoComando(TComando c) {
    return QString::fromLatin1(Comando(c).Nome);
}

// Drops the access-key marks for places that show plain text: "Sai&r" becomes "Sair". The caption
// is decoded as UTF-8 because it holds accented letters, unlike the command names, which are plain
// ASCII.
QString CaptionLimpo(TComando c) {
    QString texto = QString::fromUtf8(Comando(c).Caption);
    texto.remove(QLatin1Char('&'));
    return texto;
}

// Finds the command that selects a given drawing tool, for instance del_base for tool 9. A number
// no tool row carries, such as 10, returns false and leaves `c` as it was.
bool ComandoDaFerramenta(int ferramenta, TComando& c) {
    for (const TDefComando& d : Tabela) {
        // The group has to be tested as well as the tag: commands that are not tools all share the
        // tag -1, while the tags inside group 1 are distinct.
        if (d.Grupo == 1 && d.Tag == ferramenta) {
            c = d.Id;
            return true;
        }
    }
    return false;
}

// Computes the whole result anew from the snapshot, in layers whose order matters. First come the
// commands that need no model, then those that depend on the model and its selection, and last a
// mask that turns off every command without registered work. The mask can only disable, so it has
// to stay after the rules; placed earlier, a rule could enable a command that has nothing to run.
// It leaves the check marks alone.
TEstadoDosComandos RegrasDosComandos(const TEstadoDoShell& e) {
    TEstadoDosComandos r;
    // Touches only the enabled flag; check marks are assigned separately, so a disabled command
    // can still show as checked.
    auto habilite = [&](TComando c, bool v) { r[c].Habilitado = v; };

    // The counts arrive as text and go into the hint unchanged, so three undo steps read "Desfazer
    // [3]".
    r.DicaDesfazer = QStringLiteral("Desfazer [") + e.QtdDesfazer + QLatin1Char(']');
    r.DicaRefazer = QStringLiteral("Refazer [") + e.QtdRefazer + QLatin1Char(']');

    // Commands that work without a model.
    for (C c : {C::arq_novo, C::NovoLogico, C::arq_abrir, C::cfg, C::sis_sair, C::Exibir_fonte, C::verLogs,
                C::limpar_logs, C::salva_logs, C::Sobre})
        habilite(c, true);
    // These two marks are set outside the model block, so they follow their settings even when no
    // model is open.
    r[C::verLogs].Marcado = e.LogVisivel;
    r[C::mod_exibirHint].Marcado = e.ExibirHint;

    // The tool commands show the model's tool; "Cancelar" stands for tool 0.
    const int ferramenta = e.TemModelo ? e.Ferramenta : 0;
    // Assigns the mark of every tool command, so choosing tool 7 checks criar_ligacao and clears
    // the rest. A tool number without a row leaves them all unchecked.
    for (const TDefComando& d : Tabela)
        if (d.Grupo == 1) r[d.Id].Marcado = d.Tag == ferramenta;

    if (e.TemModelo) {
        // Kept as two separate flags because "not logical" and "conceptual" are different tests: a
        // model of any other type would make both false, and the rules below use one or the other
        // on purpose of that difference.
        const bool conceitual = e.TipoDeModelo == TTipoDeModelo::Conceitual;
        const bool logico = e.TipoDeModelo == TTipoDeModelo::Logico;
        const bool comObjeto = e.QtdBase >= 1;
        const bool comEntidade = e.QtdEntidade >= 1;
        const bool comTabela = e.QtdTabela >= 1;

        // Cancelling makes sense only while a tool other than 0 is active.
        habilite(C::criar_Cancelar, e.Ferramenta != 0);
        for (C c : {C::criar_Entidade, C::criar_relacionamento, C::criar_multiRelacao})
            habilite(c, !logico);
        // Attribute tools need a conceptual model that already has at least one object.
        for (C c : {C::criar_atributo, C::criar_attComp, C::criar_attMult, C::criar_attOpc, C::criar_attID})
            habilite(c, conceitual && comObjeto);
        // The entity count alone decides here; the model type is not consulted.
        for (C c : {C::criar_GerEsp, C::Criar_espA, C::Criar_espB, C::criar_altorelacionamento})
            habilite(c, comEntidade);
        habilite(C::criar_texto, true);
        habilite(C::Criar_TextoII, true);
        // A link needs two ends, one of them an entity. Two entities are enough, and so is one
        // entity when the base count shows a second object: counts of 1 entity and 1 object keep
        // it off, 1 and 2 turn it on, and 0 entities with 5 objects keep it off.
        habilite(C::criar_ligacao, e.QtdEntidade > 1 || (e.QtdEntidade == 1 && e.QtdBase > 1));
        habilite(C::del_base, comObjeto);
        // Enabled from the second table on, whereas the field tools below need just one.
        habilite(C::LCriar_Relacao, e.QtdTabela > 1);
        for (C c : {C::LCriar_campo, C::LCriar_Fk, C::LCriar_K, C::LCriar_separador})
            habilite(c, comTabela);
        // Depends on the model type and not on a table count, since an empty logical model must be
        // able to receive its first table.
        habilite(C::LCriar_tabela, logico);

        // These need an open model and nothing more, so they also work on an empty one.
        for (C c : {C::arq_Salvar, C::arq_salvarc, C::arq_fechar, C::autoSalvar, C::Imprimir, C::modExportJPG,
                    C::modExportBMP, C::dicFull, C::xsl_maker, C::zoomAmpliar, C::zoomReduzir, C::zoomNormal,
                    C::zoomAjustar, C::modExportPDF, C::modExportSVG, C::modExportPNG})
            habilite(c, true);
        habilite(C::orgDiagrama, comObjeto);
        r[C::autoSalvar].Marcado = e.AutoSalvar;

        habilite(C::edt_Desfazer, e.PodeDesfazer);
        habilite(C::edt_Refazer, e.PodeRefazer);
        // The clipboard commands act on the drawing: only while it has the keyboard focus.
        habilite(C::edt_copy, e.TemSelecao && e.FocoNoDesenho);
        habilite(C::edt_cut, e.TemSelecao && e.FocoNoDesenho);
        // Pasting depends on text in the clipboard and not on a selection, so it works with
        // nothing selected.
        habilite(C::edt_paste, e.AreaDeTransferenciaComTexto && e.FocoNoDesenho);

        // The selection rules.
        const bool del = e.TemSelecao;
        habilite(C::Del, del);
        // Organizing needs a selected object that has attributes, in a conceptual model, and is
        // refused for relationship-like objects (EhBaseRelacao).
        bool orgAtt = del && e.SelecaoTemAtributos && !e.EhBaseRelacao && conceitual;
        // Wider than the rule above: several selected objects are enough even when the main one
        // has no attributes. With two such objects selected, selAtt is on and ac_orgAtt is off.
        bool selAtt = del && conceitual && (e.SelecaoTemAtributos || e.TotalSelecionado > 1);
        // Overrides both results, so it has to come after them. A composite attribute keeps its
        // parts in its own bar, which the general test on the object's attributes does not look
        // at, and this turns both commands on for it.
        if (e.EhAtributo && e.AtributoComposto) orgAtt = selAtt = true;
        habilite(C::ac_orgAtt, orgAtt);
        habilite(C::selAtt, selAtt);
        habilite(C::promo_ea, e.EhRelacao);
        // An attribute that belongs to another attribute's bar is only a part of a composite one
        // and cannot become an entity by itself.
        habilite(C::promo_entidade, e.EhAtributo && !e.AtributoDeBarra);
        habilite(C::ao_Ocultar, e.EhAtributo);
        // This and the next rule are opposites: for a selected specialization exactly one of the
        // two conversions is on, and for anything else both are off.
        habilite(C::covToRest, e.EhEspecializacao && !e.EspecializacaoRestrita);
        habilite(C::convToOpc, e.EhEspecializacao && e.EspecializacaoRestrita);
        // One key (Ctrl+D) for both dictionary commands: the conceptual one owns it and serves both types.
        const bool dicObjeto = e.TemSelecao && !e.EhTexto;
        // In a logical model both dictionary commands come on together, while in a conceptual one
        // only editarDic does. The table gives the real key to editarDic and just the displayed
        // key text to editarDicL, because Qt treats one shortcut on two enabled actions as
        // ambiguous.
        habilite(C::editarDic, dicObjeto && (conceitual || logico));
        habilite(C::editarDicL, dicObjeto && logico);

        habilite(C::exp_Logico, conceitual && comObjeto);
        habilite(C::mod_exibirHint, conceitual);
        for (C c : {C::addXSLT, C::fisicoTemplate, C::GerarFisico})
            habilite(c, logico);
    }

    // A command whose window is not part of the program yet stays off; the site link has no target.
    for (const TDefComando& d : Tabela)
        if (!e.ComAcao.test(static_cast<size_t>(Indice(d.Id)))) r[d.Id].Habilitado = false;
    // Comes after the mask, so registering work for this command does not enable it either.
    r[C::aj_site].Habilitado = false;
    return r;
}

// No model gives no menu at all, while a model with nothing selected still gives one, with the
// generation entry for its type. The entries follow the kind of object and not the enabling rules:
// a selected entity without attributes sets Organizar although RegrasDosComandos leaves ac_orgAtt
// disabled.
std::optional<TItensDoMenuDeContexto> ItensDoMenuDeContexto(const TEstadoDoShell& e) {
    if (!e.TemModelo) return std::nullopt;
    TItensDoMenuDeContexto itens;
    itens.Ocultar = e.EhAtributo;
    itens.Organizar = itens.Selecionar = e.EhEntidade;
    itens.GerarLogico = e.TipoDeModelo == TTipoDeModelo::Conceitual;
    itens.GerarFisico = e.TipoDeModelo == TTipoDeModelo::Logico;
    return itens;
}

} // namespace qx

// Accepts null for no active model. Every field handled here is assigned in both cases, so nothing
// from a previously collected model remains in the snapshot.
void TEstadoDoShell::Colete(TModelo* m) {
    // Done first so that the counts read below are up to date.
    if (m) m->AtualizaQtdItens();
    TemModelo = m != nullptr;
    // Without a model the type still reads as conceptual, so it means something only together with
    // TemModelo, which both rule functions test before using it.
    TipoDeModelo = m ? m->TipoDeModelo() : TTipoDeModelo::Conceitual;
    Ferramenta = m ? qx::Numero(m->Ferramenta()) : 0;
    QtdBase = m ? m->QtdBase() : 0;
    QtdEntidade = m ? m->QtdEntidade() : 0;
    QtdTabela = m ? m->QtdTabela() : 0;
    AutoSalvar = m && m->AutoSalvar();

    // The kind flags below describe this one object, even when TotalSelecionado counts several.
    TBase* s = m ? m->Selecionado() : nullptr;
    TemSelecao = s != nullptr;
    TotalSelecionado = m ? m->TotalSelecionado() : 0;
    SelecaoTemAtributos = s && !s->Atributos().isEmpty();
    // A dynamic_cast of a null pointer gives null, so with no selection this flag and the ones
    // after it become false without a separate test.
    auto* atributo = dynamic_cast<TAtributo*>(s);
    EhAtributo = atributo != nullptr;
    // Looks downward: the attribute is composite when it has a bar and that bar holds attributes.
    // A missing or empty bar counts as not composite.
    AtributoComposto = atributo && atributo->Barra() && !atributo->Barra()->Atributos().isEmpty();
    // Looks upward, at the owner. It is independent of the previous flag, so a part that has parts
    // of its own sets both.
    AtributoDeBarra = atributo && dynamic_cast<TBarraDeAtributos*>(atributo->Dono()) != nullptr;
    // These casts also accept derived classes, so the kind flags are not guaranteed to exclude one
    // another.
    EhEntidade = dynamic_cast<TEntidade*>(s) != nullptr;
    EhRelacao = dynamic_cast<TRelacao*>(s) != nullptr;
    EhBaseRelacao = dynamic_cast<TBaseRelacao*>(s) != nullptr;
    auto* esp = dynamic_cast<TEspecializacao*>(s);
    EhEspecializacao = esp != nullptr;
    EspecializacaoRestrita = esp && esp->Restrito();
    EhTexto = dynamic_cast<TTexto*>(s) != nullptr;
}

// Fills only the four undo and redo fields, so a complete snapshot needs this overload as well as
// the one for the model. With null, both commands are off and the hints show a count of 0.
void TEstadoDoShell::Colete(const TMemoria* memoria) {
    PodeDesfazer = memoria && memoria->PodeDesfazer();
    PodeRefazer = memoria && memoria->PodeRefazer();
    QtdDesfazer = memoria ? memoria->StrQtdDesfazer() : QStringLiteral("0");
    QtdRefazer = memoria ? memoria->StrQtdRefazer() : QStringLiteral("0");
}
