#pragma once

#include "diagram/codigos.h"

#include <QString>
#include <array>
#include <bitset>
#include <optional>

class TModelo;
class TMemoria;

// Every command of the main window, in the order of the command table (shell/uComandos.cpp).
enum class TComando : int {
    // Tool commands: auto-check, group 1, the tag is the tool number.
    criar_Cancelar,
    criar_Entidade,
    criar_relacionamento,
    criar_multiRelacao,
    criar_atributo,
    criar_GerEsp,
    criar_texto,
    criar_ligacao,
    criar_altorelacionamento,
    del_base,
    Criar_espA,
    Criar_espB,
    LCriar_Relacao,
    LCriar_campo,
    LCriar_tabela,
    LCriar_Fk,
    LCriar_K,
    LCriar_separador,
    criar_attComp,
    criar_attMult,
    criar_attOpc,
    criar_attID,
    Criar_TextoII,
    // Documents.
    arq_novo,
    NovoLogico,
    arq_abrir,
    arq_Salvar,
    arq_salvarc,
    arq_fechar,
    autoSalvar,
    Imprimir,
    modExportJPG,
    modExportBMP,
    dicFull,
    xsl_maker,
    cfg,
    sis_sair,
    // Editing.
    edt_Desfazer,
    edt_Refazer,
    edt_copy,
    edt_cut,
    edt_paste,
    Exibir_fonte,
    // Operations on the selection.
    Del,
    promo_ea,
    promo_entidade,
    ao_Ocultar,
    ac_orgAtt,
    selAtt,
    covToRest,
    convToOpc,
    editarDic,
    editarDicL,
    // Conversion and generation.
    exp_Logico,
    mod_exibirHint,
    addXSLT,
    fisicoTemplate,
    GerarFisico,
    // Log and help.
    verLogs,
    limpar_logs,
    salva_logs,
    Sobre,
    aj_site,
    // Zoom of the drawing, vector and picture export, automatic layout.
    zoomAmpliar,
    zoomReduzir,
    zoomNormal,
    zoomAjustar,
    modExportPDF,
    modExportSVG,
    modExportPNG,
    orgDiagrama,
};

namespace qx {
constexpr int QtdComandos = static_cast<int>(TComando::orgDiagrama) + 1;
constexpr int Indice(TComando c) {
    return static_cast<int>(c);
}
} // namespace qx

// The fixed description of one command. Texts are UTF-8.
struct TDefComando {
    TComando Id;
    const char* Nome;    // the action's objectName
    const char* Caption; // with "&" before the access letter
    const char* Hint;    // "" for none
    // Portable key text ("Ctrl+N"); "" for none. `AtalhoMostrado` is a key only written beside the caption
    // because another command owns it.
    const char* Atalho;
    const char* AtalhoMostrado;
    int Tag;            // tool number of a tool command, -1 otherwise
    int Grupo;          // 1: the mutually exclusive tool commands
    bool Marcavel;      // has a checked state
    bool AutoMarca;     // executing it toggles its checked state
    bool PrecisaModelo; // does nothing (and is disabled) without a model
    // Icon: a freedesktop theme name ("" when none fits) and the bundled picture used when the theme has
    // none (resources/icons/<Icone>.png).
    const char* IconeDoTema;
    const char* Icone;
};

namespace qx {
// The command table, indexed by TComando.
const std::array<TDefComando, QtdComandos>& Comandos();
const TDefComando& Comando(TComando c);
// The command of an objectName; false when no command has it.
bool ComandoPorNome(const QString& nome, TComando& c);
QString NomeDoComando(TComando c);
// The caption without the access-letter marks.
QString CaptionLimpo(TComando c);
// The command of a tool number; false when no tool command has it.
bool ComandoDaFerramenta(int ferramenta, TComando& c);
} // namespace qx

// What the enable rules read of the shell: the active model, its selection, the history, the clipboard,
// the focus and the window's toggles. Filled from the live objects by Colete, or by hand in tests.
struct TEstadoDoShell {
    bool TemModelo = false;
    TTipoDeModelo TipoDeModelo = TTipoDeModelo::Conceitual;
    int Ferramenta = 0;
    int QtdBase = 0;
    int QtdEntidade = 0;
    int QtdTabela = 0;
    bool AutoSalvar = false;

    // The primary selection; the Eh* flags are false when there is none.
    bool TemSelecao = false;
    int TotalSelecionado = 0;
    bool SelecaoTemAtributos = false; // its list of attributes is not empty
    bool EhAtributo = false;          // TAtributo
    bool AtributoComposto = false;    // an attribute whose bar holds attributes
    bool AtributoDeBarra = false;     // an attribute owned by a bar (a sub-attribute)
    bool EhEntidade = false;          // TEntidade
    bool EhRelacao = false;           // TRelacao
    bool EhBaseRelacao = false;       // any relationship or table link (TBaseRelacao)
    bool EhEspecializacao = false;    // TEspecializacao
    bool EspecializacaoRestrita = false;
    bool EhTexto = false; // a text note (TTexto)

    bool PodeDesfazer = false;
    bool PodeRefazer = false;
    QString QtdDesfazer = QStringLiteral("0");
    QString QtdRefazer = QStringLiteral("0");

    bool AreaDeTransferenciaComTexto = false; // the model can paste (PodeColar)
    bool FocoNoDesenho = false;               // the keyboard focus is in the drawing area
    bool LogVisivel = true;
    bool ExibirHint = true;

    // Commands whose work is installed; the others stay disabled until their window exists.
    std::bitset<qx::QtdComandos> ComAcao;

    // The model's part of the state (the selection and counts, brought up to date first); a null model
    // clears it.
    void Colete(TModelo* m);
    // The history's part.
    void Colete(const TMemoria* memoria);
};

// The enabled and checked state of one command.
struct TEstadoComando {
    bool Habilitado = false;
    bool Marcado = false;
    bool operator==(const TEstadoComando&) const = default;
};

struct TEstadoDosComandos {
    std::array<TEstadoComando, qx::QtdComandos> C{};
    // The hints of undo and redo, built from the history's counts.
    QString DicaDesfazer;
    QString DicaRefazer;
    const TEstadoComando& operator[](TComando c) const { return C[static_cast<size_t>(qx::Indice(c))]; }
    TEstadoComando& operator[](TComando c) { return C[static_cast<size_t>(qx::Indice(c))]; }
};

// Which of the first five items of the drawing area's context menu are shown: "Ocultar" for an attribute,
// "Organizar atributos" and "Selecionar atributos" for an entity, "Gerar Esquema Lógico" in a conceptual
// and "Gerar Esquema Físico" in a logical model.
struct TItensDoMenuDeContexto {
    bool Ocultar = false;
    bool Organizar = false;
    bool Selecionar = false;
    bool GerarLogico = false;
    bool GerarFisico = false;
    bool operator==(const TItensDoMenuDeContexto&) const = default;
};

namespace qx {
// The enable rules: every command's enabled and checked state for one state of the shell.
TEstadoDosComandos RegrasDosComandos(const TEstadoDoShell& e);
// Nothing without a model: the menu keeps what it showed.
std::optional<TItensDoMenuDeContexto> ItensDoMenuDeContexto(const TEstadoDoShell& e);
} // namespace qx
