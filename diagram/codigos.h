#pragma once

// The numeric codes of the program by name. Each keeps the number that files, streams and commands use for
// it; code converts to and from that number only where it meets them (qx::Numero, qx::...DoNumero).

// The drawing tools. The commands carry these numbers; Nenhuma (0) is the resting state.
enum class TFerramenta : int {
    Indefinida = -1, // no tool (the tool to restore when none was used)
    Nenhuma = 0,     // "Cancelar": the rubber band
    Entidade = 1,
    Relacionamento = 2,
    EntidadeAssociativa = 3,
    Atributo = 4,
    Especializacao = 5,
    TextoComMoldura = 6,
    Ligacao = 7,
    AutoRelacionamento = 8,
    Excluir = 9,
    EspecializacaoExclusiva = 11,    // "Especialização (A)": with a new entity
    EspecializacaoNaoExclusiva = 12, // "Especialização (B)": with a new entity
    LigacaoEntreTabelas = 13,
    Campo = 14,
    Tabela = 15,
    CampoChaveEstrangeira = 16,
    CampoChavePrimaria = 17,
    Separador = 18,
    AtributoComposto = 41,
    AtributoMultivalorado = 42,
    AtributoOpcional = 43,
    AtributoIdentificador = 44,
    TextoSemMoldura = 61,
};

// The kinds of model. Files name them by text (TModelo::GetStrTipoDeModelo); streams and the published
// property TipoDeModelo keep the number. Only conceptual and logical models are drawn.
enum class TTipoDeModelo : int {
    Conceitual = 0,
    Logico = 1,
    Normatizado = 2,
    Fisico = 3,
};

// The four sides of a diagram object, as its docking points (TBase::Encaixe) number them. A link keeps the
// side each of its ends leaves from (0 before it is routed).
enum class TLado : int {
    Esquerdo = 1,
    Superior = 2,
    Direito = 3,
    Inferior = 4,
};

// The direction of one straight segment of a link (TLinha::Orientacao).
enum class TDirecao : int {
    Vertical = 0,
    Horizontal = 1,
};

namespace qx {

constexpr int Numero(TLado l) {
    return static_cast<int>(l);
}
constexpr int Numero(TDirecao d) {
    return static_cast<int>(d);
}

constexpr int Numero(TTipoDeModelo t) {
    return static_cast<int>(t);
}
constexpr TTipoDeModelo TipoDeModeloDoNumero(int numero) {
    return static_cast<TTipoDeModelo>(numero);
}

constexpr int Numero(TFerramenta f) {
    return static_cast<int>(f);
}
constexpr TFerramenta FerramentaDoNumero(int numero) {
    return static_cast<TFerramenta>(numero);
}
// The tools that create an attribute on the clicked object (the plain one and the four kinds).
constexpr bool EhFerramentaDeAtributo(TFerramenta f) {
    return f == TFerramenta::Atributo ||
           (f >= TFerramenta::AtributoComposto && f <= TFerramenta::AtributoIdentificador);
}

} // namespace qx
