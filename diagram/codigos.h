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

// A cardinality: at one end of a link, how many instances of the object there go with one instance at the
// other end; for an attribute, how many values it holds. Each code is a minimum (zero or one) and a maximum
// (one or n). Codes compare in this order, the lower closer to (1,1). Labels, attributes and hidden
// attributes hold one of the four; a link without a label reports Nenhuma.
enum class TCodigoDeCardinalidade : int {
    Nenhuma = 0, // a link without a label
    UmUm = 1,    // "(1,1)"
    ZeroUm = 2,  // "(0,1)"
    UmN = 3,     // "(1,n)"
    ZeroN = 4,   // "(0,n)"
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

constexpr int Numero(TCodigoDeCardinalidade c) {
    return static_cast<int>(c);
}
// The code of a stored number; Nenhuma for any number outside 1..4.
constexpr TCodigoDeCardinalidade CardinalidadeDoNumero(int numero) {
    return numero >= 1 && numero <= 4 ? static_cast<TCodigoDeCardinalidade>(numero)
                                      : TCodigoDeCardinalidade::Nenhuma;
}
// The code with this minimum and maximum.
constexpr TCodigoDeCardinalidade Cardinalidade(bool minimoUm, bool maximoUm) {
    if (minimoUm) return maximoUm ? TCodigoDeCardinalidade::UmUm : TCodigoDeCardinalidade::UmN;
    return maximoUm ? TCodigoDeCardinalidade::ZeroUm : TCodigoDeCardinalidade::ZeroN;
}
// The minimum is one: (1,1) and (1,n).
constexpr bool MinimoUm(TCodigoDeCardinalidade c) {
    return c == TCodigoDeCardinalidade::UmUm || c == TCodigoDeCardinalidade::UmN;
}
// The maximum is one: (1,1) and (0,1).
constexpr bool MaximoUm(TCodigoDeCardinalidade c) {
    return c == TCodigoDeCardinalidade::UmUm || c == TCodigoDeCardinalidade::ZeroUm;
}
// The maximum is n: (1,n) and (0,n).
constexpr bool MaximoN(TCodigoDeCardinalidade c) {
    return c == TCodigoDeCardinalidade::UmN || c == TCodigoDeCardinalidade::ZeroN;
}
// The same minimum with the maximum one: (1,n) gives (1,1), (0,n) gives (0,1); the others stay.
constexpr TCodigoDeCardinalidade ComMaximoUm(TCodigoDeCardinalidade c) {
    return MaximoN(c) ? Cardinalidade(MinimoUm(c), true) : c;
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
