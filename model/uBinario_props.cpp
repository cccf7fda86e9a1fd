// The property tables of the binary model file.
//
// Choices the format leaves to us, fixed here (value encodings: uBinario_valores.cpp):
// - A diagram object writes its font only when its family or size differs from the standard face; its colour
//   and styles always travel as FontColor and FontStyles.
// - Only tables set their own colour, so only they write Color always; other objects write it only when it
//   is not the model's white.
// - Every integer and boolean of the program's own properties is written, except the fields' Unico and
//   Obrigatorio, written only when true so that files which use neither keep their bytes; texts
//   are skipped when empty unless their default is not empty (TipoDoValor, Complemento, Tipo), so an emptied
//   text never comes back as its default.
// - `Futuro` (free text the XML file keeps) travels after `_AOcultos` when not empty, so undo keeps it.
// - Coordinates and sizes outside +-1,000,000 (sizes below 0) are refused: no sum of two of them overflows.

#include "model/uBinario_props.h"

#include "diagram/atributo.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/fontes.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace qx::binario {

namespace {

using P = TPropriedadeObjeto;
using PM = TPropriedadeModelo;
using T = TTipoPropriedade;

constexpr qint64 LimiteDeCoordenada = 1000000;
constexpr int LimiteDeFonte = 1000;

// Whether an object's font is not the standard face at its standard size.
bool FontePropria(const TBase& b) {
    const QFont padrao = qx::FontePadrao();
    const QFont f = b.Font();
    return f.family() != padrao.family() || PixelsDaFonte(f) != PixelsDaFonte(padrao);
}

bool ComACorDoModelo(const TBase& b) {
    return !b.Modelo() || b.Color() == b.Modelo()->Color();
}

// ------------------------------------------------------------------------------------------ builders

bool Intervalo(const TValorFluxo& v, qint64 minimo, qint64 maximo) {
    return v.Inteiro >= minimo && v.Inteiro <= maximo;
}

template <class Alvo> TPropriedade<Alvo> Aceito(const char* nome, T tipo, bool prefixo = false) {
    TPropriedade<Alvo> p;
    p.Nome = QLatin1String(nome);
    p.Tipo = tipo;
    p.Prefixo = prefixo;
    return p;
}

// The toolkit properties every control accepts; `Left`..`Visible` get their writers from the caller.
template <class Alvo> std::vector<TPropriedade<Alvo>> Comuns() {
    using PA = TPropriedade<Alvo>;
    return {
        Aceito<Alvo>("Tag", T::Inteiro),
        Aceito<Alvo>("AlignWithMargins", T::Booleano),
        Aceito<Alvo>("Left", T::Inteiro),
        Aceito<Alvo>("Top", T::Inteiro),
        Aceito<Alvo>("Width", T::Inteiro),
        Aceito<Alvo>("Height", T::Inteiro),
        Aceito<Alvo>("Cursor", T::Cursor),
        Aceito<Alvo>("Hint", T::Texto),
        Aceito<Alvo>("HelpType", T::Ident),
        Aceito<Alvo>("HelpKeyword", T::Texto),
        Aceito<Alvo>("HelpContext", T::Inteiro),
        Aceito<Alvo>("Margins.", T::Inteiro, true),
        Aceito<Alvo>("CustomHint", T::Qualquer),
        Aceito<Alvo>("ParentCustomHint", T::Booleano),
        Aceito<Alvo>("Align", T::Ident),
        Aceito<Alvo>("Anchors", T::Conjunto),
        Aceito<Alvo>("Color", T::Cor),
        Aceito<Alvo>("Constraints.", T::Inteiro, true),
        Aceito<Alvo>("DragCursor", T::Cursor),
        Aceito<Alvo>("DragKind", T::Ident),
        Aceito<Alvo>("DragMode", T::Ident),
        Aceito<Alvo>("Enabled", T::Booleano),
        PA{QStringLiteral("Font"), T::Qualquer, {}, {}, {}, false}, // written as Font.*, never read whole
        Aceito<Alvo>("Font.Charset", T::Qualquer),
        Aceito<Alvo>("Font.Color", T::Cor),
        Aceito<Alvo>("Font.Height", T::Inteiro),
        Aceito<Alvo>("Font.Size", T::Inteiro),
        Aceito<Alvo>("Font.Name", T::Texto),
        Aceito<Alvo>("Font.Style", T::Estilos),
        Aceito<Alvo>("Font.Orientation", T::Inteiro),
        Aceito<Alvo>("Font.Pitch", T::Ident),
        Aceito<Alvo>("Font.Quality", T::Ident),
        Aceito<Alvo>("ParentColor", T::Booleano),
        Aceito<Alvo>("ParentFont", T::Booleano),
        Aceito<Alvo>("ParentShowHint", T::Booleano),
        Aceito<Alvo>("PopupMenu", T::Qualquer),
        Aceito<Alvo>("ShowHint", T::Booleano),
        Aceito<Alvo>("Touch.", T::Qualquer, true),
        Aceito<Alvo>("Visible", T::Booleano),
    };
}

template <class Alvo> TPropriedade<Alvo>* Entrada(std::vector<TPropriedade<Alvo>>& v, const char* nome) {
    for (auto& p : v) {
        if (p.Nome == QLatin1String(nome)) return &p;
    }
    Q_ASSERT(false);
    return nullptr;
}

bool Coordenada(const TValorFluxo& v) {
    return Intervalo(v, -LimiteDeCoordenada, LimiteDeCoordenada);
}
bool Tamanho(const TValorFluxo& v) {
    return Intervalo(v, 0, LimiteDeCoordenada);
}
bool AlturaDeFonte(const TValorFluxo& v) {
    return Intervalo(v, -LimiteDeFonte, LimiteDeFonte);
}

// Sets one detail of an object's font.
void MudeFonte(TBase& b, const std::function<void(QFont&)>& mude) {
    QFont f = b.Font();
    mude(f);
    b.SetFont(f);
}

std::vector<P> ComunsDoObjeto(bool corPropria) {
    std::vector<P> v = Comuns<TBase>();
    const auto limite = [&](const char* nome, int (TControle::*get)() const, void (TControle::*set)(int),
                            bool tamanho) {
        P* p = Entrada(v, nome);
        p->Grave = [n = p->Nome, get](TBase& b, TEscritorFluxo& w) { w.Propriedade(n, (b.*get)()); };
        p->Atribua = [set](TBase& b, const TValorFluxo& x) { (b.*set)(static_cast<int>(x.Inteiro)); };
        p->Valide = tamanho ? Tamanho : Coordenada;
    };
    limite("Left", &TControle::Left, &TControle::SetLeft, false);
    limite("Top", &TControle::Top, &TControle::SetTop, false);
    limite("Width", &TControle::Width, &TControle::SetWidth, true);
    limite("Height", &TControle::Height, &TControle::SetHeight, true);

    P* cursor = Entrada(v, "Cursor");
    cursor->Grave = [](TBase& b, TEscritorFluxo& w) {
        const int numero = NumeroDoCursor(b.Cursor());
        if (numero == 0) return;
        w.EscrevaNomeDePropriedade(QStringLiteral("Cursor"));
        w.EscrevaCursor(numero);
    };
    cursor->Atribua = [](TBase& b, const TValorFluxo& x) { b.SetCursor(FormaDoCursor(CursorDoValor(x))); };

    const auto escrevaCor = [corPropria](const TBase& b) { return corPropria || !ComACorDoModelo(b); };
    P* cor = Entrada(v, "Color");
    cor->Grave = [escrevaCor](TBase& b, TEscritorFluxo& w) {
        if (!escrevaCor(b)) return;
        w.EscrevaNomeDePropriedade(QStringLiteral("Color"));
        w.EscrevaCor(TColorDe(b.Color()));
    };
    cor->Atribua = [](TBase& b, const TValorFluxo& x) { b.SetColor(CorDoValor(x)); };
    Entrada(v, "ParentColor")->Grave = [escrevaCor](TBase& b, TEscritorFluxo& w) {
        if (escrevaCor(b)) w.PropriedadeBool(QStringLiteral("ParentColor"), false);
    };

    Entrada(v, "Font")->Grave = [](TBase& b, TEscritorFluxo& w) {
        if (FontePropria(b)) GraveFonte(w, b.Font(), b.FontColor());
    };
    Entrada(v, "ParentFont")->Grave = [](TBase& b, TEscritorFluxo& w) {
        if (FontePropria(b)) w.PropriedadeBool(QStringLiteral("ParentFont"), false);
    };
    Entrada(v, "Font.Color")->Atribua = [](TBase& b, const TValorFluxo& x) { b.SetFontColor(CorDoValor(x)); };
    P* altura = Entrada(v, "Font.Height");
    altura->Valide = AlturaDeFonte;
    altura->Atribua = [](TBase& b, const TValorFluxo& x) {
        const int pixels = static_cast<int>(std::abs(x.Inteiro));
        if (pixels > 0) MudeFonte(b, [pixels](QFont& f) { f.setPixelSize(pixels); });
    };
    P* pontos = Entrada(v, "Font.Size");
    pontos->Valide = AlturaDeFonte;
    pontos->Atribua = [](TBase& b, const TValorFluxo& x) {
        const int pixels = qx::PontosParaPixels(static_cast<int>(std::abs(x.Inteiro)));
        if (pixels > 0) MudeFonte(b, [pixels](QFont& f) { f.setPixelSize(pixels); });
    };
    Entrada(v, "Font.Name")->Atribua = [](TBase& b, const TValorFluxo& x) {
        if (!x.Texto.isEmpty()) MudeFonte(b, [&x](QFont& f) { f.setFamily(x.Texto); });
    };
    Entrada(v, "Font.Style")->Atribua = [](TBase& b, const TValorFluxo& x) {
        const TFontStyles s = EstilosDoValor(x);
        MudeFonte(b, [s](QFont& f) {
            f.setBold(s & fsBold);
            f.setItalic(s & fsItalic);
            f.setUnderline(s & fsUnderline);
            f.setStrikeOut(s & fsStrikeOut);
        });
    };

    P* visivel = Entrada(v, "Visible");
    visivel->Grave = [](TBase& b, TEscritorFluxo& w) {
        if (!b.Visible()) w.PropriedadeBool(QStringLiteral("Visible"), false);
    };
    visivel->Atribua = [](TBase& b, const TValorFluxo& x) { b.SetVisible(x.Inteiro != 0); };
    return v;
}

// Own properties of the program's classes, each for objects of class C.
template <class C>
P Inteiro(const char* nome, std::function<qint64(C&)> get, std::function<void(C&, int)> set,
          std::function<bool(const TValorFluxo&)> valide = {}) {
    P p;
    p.Nome = QLatin1String(nome);
    p.Tipo = T::Inteiro;
    p.Grave = [n = p.Nome, get](TBase& b, TEscritorFluxo& w) {
        if (auto* c = dynamic_cast<C*>(&b)) w.Propriedade(n, get(*c));
    };
    p.Atribua = [set](TBase& b, const TValorFluxo& x) {
        if (auto* c = dynamic_cast<C*>(&b)) set(*c, static_cast<int>(x.Inteiro));
    };
    p.Valide = std::move(valide);
    return p;
}

// `soVerdadeiro`: written only when true (a property newer than the files that lack it).
template <class C>
P Booleano(const char* nome, std::function<bool(C&)> get, std::function<void(C&, bool)> set,
           bool soVerdadeiro = false) {
    P p;
    p.Nome = QLatin1String(nome);
    p.Tipo = T::Booleano;
    p.Grave = [n = p.Nome, get, soVerdadeiro](TBase& b, TEscritorFluxo& w) {
        auto* c = dynamic_cast<C*>(&b);
        if (!c) return;
        const bool v = get(*c);
        if (v || !soVerdadeiro) w.PropriedadeBool(n, v);
    };
    p.Atribua = [set](TBase& b, const TValorFluxo& x) {
        if (auto* c = dynamic_cast<C*>(&b)) set(*c, x.Inteiro != 0);
    };
    return p;
}

// `mesmoVazio`: the text's default is not empty, so an empty text is written too.
template <class C>
P Texto(const char* nome, std::function<QString(C&)> get, std::function<void(C&, const QString&)> set,
        bool mesmoVazio = false) {
    P p;
    p.Nome = QLatin1String(nome);
    p.Tipo = T::Texto;
    p.Grave = [n = p.Nome, get, mesmoVazio](TBase& b, TEscritorFluxo& w) {
        auto* c = dynamic_cast<C*>(&b);
        if (!c) return;
        const QString texto = get(*c);
        if (mesmoVazio || !texto.isEmpty()) w.PropriedadeTexto(n, texto);
    };
    p.Atribua = [set](TBase& b, const TValorFluxo& x) {
        if (auto* c = dynamic_cast<C*>(&b)) set(*c, x.Texto);
    };
    return p;
}

template <class C>
P Cor(const char* nome, std::function<QColor(C&)> get, std::function<void(C&, const QColor&)> set) {
    P p;
    p.Nome = QLatin1String(nome);
    p.Tipo = T::Cor;
    p.Grave = [n = p.Nome, get](TBase& b, TEscritorFluxo& w) {
        auto* c = dynamic_cast<C*>(&b);
        if (!c) return;
        w.EscrevaNomeDePropriedade(n);
        w.EscrevaCor(TColorDe(get(*c)));
    };
    p.Atribua = [set](TBase& b, const TValorFluxo& x) {
        if (auto* c = dynamic_cast<C*>(&b)) set(*c, CorDoValor(x));
    };
    return p;
}

std::vector<P>& operator<<(std::vector<P>& v, P p) {
    v.push_back(std::move(p));
    return v;
}

bool Int16(const TValorFluxo& x) {
    return Intervalo(x, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
}

std::vector<P> DeTBase(bool corPropria = false) {
    std::vector<P> v = ComunsDoObjeto(corPropria);
    v << Inteiro<TBase>(
             "OID", [](TBase& b) { return b.OID(); }, [](TBase& b, int x) { b.SetOID(x); })
      << Texto<TBase>(
             "Observacoes", [](TBase& b) { return b.Observacoes(); },
             [](TBase& b, const QString& x) { b.SetObservacoes(x); })
      << Texto<TBase>(
             "Nome", [](TBase& b) { return b.Nome(); }, [](TBase& b, const QString& x) { b.SetNome(x); })
      << Texto<TBase>(
             "Dicionario", [](TBase& b) { return b.Dicionario(); },
             [](TBase& b, const QString& x) { b.SetDicionario(x); })
      << Cor<TBase>(
             "FontColor", [](TBase& b) { return b.FontColor(); },
             [](TBase& b, const QColor& x) { b.SetFontColor(x); });
    P estilos;
    estilos.Nome = QStringLiteral("FontStyles");
    estilos.Tipo = T::Estilos;
    estilos.Grave = [](TBase& b, TEscritorFluxo& w) {
        w.EscrevaNomeDePropriedade(QStringLiteral("FontStyles"));
        w.EscrevaConjunto(MembrosDeEstilo(b.FontStyles()));
    };
    estilos.Atribua = [](TBase& b, const TValorFluxo& x) { b.SetFontStyles(EstilosDoValor(x)); };
    v << estilos
      << Texto<TBase>(
             "_AOcultos", [](TBase& b) { return b.Get_AOcultos(); },
             [](TBase& b, const QString& x) { b.Set_AOcultos(x); })
      << Texto<TBase>(
             "Futuro", [](TBase& b) { return b.Futuro(); },
             [](TBase& b, const QString& x) { b.SetFuturo(x); })
      << Aceito<TBase>("AOcultos", T::Qualquer, false) << Aceito<TBase>("AOcultos.", T::Qualquer, true)
      << Aceito<TBase>("Atributos", T::Qualquer) << Aceito<TBase>("Ligacoes", T::Qualquer);
    return v;
}

P SetaDirecao() {
    return Inteiro<TBaseRelacao>(
        "SetaDirecao", [](TBaseRelacao& r) { return r.SetaDirecao(); },
        [](TBaseRelacao& r, int x) { r.SetSetaDirecao(x); });
}

std::vector<P> DeTBaseEntidade() {
    std::vector<P> v = DeTBase();
    v << Inteiro<TBaseEntidade>(
             "_AutoRelacao", [](TBaseEntidade& e) { return e.Get_AutoRelacao(); },
             [](TBaseEntidade& e, int x) { e.Set_AutoRelacao(x); })
      << Aceito<TBase>("AutoRelacionado", T::Booleano);
    return v;
}

std::vector<P> DeTBaseTexto() {
    std::vector<P> v = DeTBase();
    v << Booleano<TBaseTexto>(
        "TamAuto", [](TBaseTexto& t) { return t.TamAuto(); }, [](TBaseTexto& t, bool x) { t.SetTamAuto(x); });
    return v;
}

std::vector<TClasseBinaria> MonteClasses() {
    std::vector<TClasseBinaria> classes;
    const auto classe = [&classes](const char* nome, std::function<TBase*(TModelo*)> crie, std::vector<P> v) {
        classes.push_back(TClasseBinaria{QLatin1String(nome), std::move(crie), std::move(v)});
    };

    {
        std::vector<P> v = DeTBaseEntidade();
        v << Texto<TEntidade>(
                 "_Origens", [](TEntidade& e) { return e.Get_Origens(); },
                 [](TEntidade& e, const QString& x) { e.Set_Origens(x); })
          << Inteiro<TEntidade>(
                 "_Origem", [](TEntidade& e) { return e.Get_Origem(); },
                 [](TEntidade& e, int x) { e.Set_Origem(x); })
          << Aceito<TBase>("Especializada", T::Booleano);
        classe(
            "TEntidade", [](TModelo* m) { return new TEntidade(m); }, std::move(v));
    }
    {
        std::vector<P> v = DeTBaseEntidade();
        v << Texto<TEntidadeAssoss>(
                 "RelacaoNome", [](TEntidadeAssoss& e) { return e.RelacaoNome(); },
                 [](TEntidadeAssoss& e, const QString& x) { e.SetRelacaoNome(x); })
          << Texto<TEntidadeAssoss>(
                 "RelecaoDicionario", [](TEntidadeAssoss& e) { return e.RelecaoDicionario(); },
                 [](TEntidadeAssoss& e, const QString& x) { e.SetRelecaoDicionario(x); })
          << Texto<TEntidadeAssoss>(
                 "RelecaoObservacao", [](TEntidadeAssoss& e) { return e.RelecaoObservacao(); },
                 [](TEntidadeAssoss& e, const QString& x) { e.SetRelecaoObservacao(x); })
          << Inteiro<TEntidadeAssoss>(
                 "_ChildRelacao", [](TEntidadeAssoss& e) { return e.Get_ChildRelacao(); },
                 [](TEntidadeAssoss& e, int x) { e.Set_ChildRelacao(x); })
          << Inteiro<TEntidadeAssoss>(
                 "SetaDirecao", [](TEntidadeAssoss& e) { return e.SetaDirecao(); },
                 [](TEntidadeAssoss& e, int x) { e.SetSetaDirecao(x); });
        classe(
            "TEntidadeAssoss", [](TModelo* m) { return new TEntidadeAssoss(m); }, std::move(v));
    }
    {
        std::vector<P> v = DeTBase();
        v << SetaDirecao();
        classe(
            "TRelacao", [](TModelo* m) { return new TRelacao(m); }, v);
        classe(
            "TChildRelacao", [](TModelo* m) { return new TChildRelacao(m); }, std::move(v));
    }
    classe(
        "TAutoRelacao", [](TModelo* m) { return new TAutoRelacao(m); }, DeTBase());
    {
        std::vector<P> v = DeTBase();
        v << Inteiro<TEspecializacao>(
                 "Tipo", [](TEspecializacao& e) { return e.Tipo(); },
                 [](TEspecializacao& e, int x) { e.SetTipo(x); })
          << Booleano<TEspecializacao>(
                 "Parcial", [](TEspecializacao& e) { return e.Parcial(); },
                 [](TEspecializacao& e, bool x) { e.SetParcial(x); })
          << Inteiro<TEspecializacao>(
                 "_EntBase", [](TEspecializacao& e) { return e.Get_EntBase(); },
                 [](TEspecializacao& e, int x) { e.Set_EntBase(x); })
          << Aceito<TBase>("Restrito", T::Booleano);
        classe(
            "TEspecializacao", [](TModelo* m) { return new TEspecializacao(m); }, std::move(v));
    }
    {
        using A = TAtributo;
        std::vector<P> v = DeTBase();
        v << Inteiro<A>(
                 "Altura", [](A& a) { return a.Altura(); }, [](A& a, int x) { a.SetAltura(x); })
          << Booleano<A>(
                 "Identificador", [](A& a) { return a.Identificador(); },
                 [](A& a, bool x) { a.SetIdentificador(x); })
          << Booleano<A>(
                 "Multivalorado", [](A& a) { return a.Multivalorado(); },
                 [](A& a, bool x) { a.SetMultivalorado(x); })
          << Inteiro<A>(
                 "Cardinalidade", [](A& a) { return a.Cardinalidade(); },
                 [](A& a, int x) { a.SetCardinalidade(x); })
          << Booleano<A>(
                 "TamAuto", [](A& a) { return a.TamAuto(); }, [](A& a, bool x) { a.SetTamAuto(x); })
          << Texto<A>(
                 "TipoDoValor", [](A& a) { return a.TipoDoValor(); },
                 [](A& a, const QString& x) { a.SetTipoDoValor(x); }, true)
          << Booleano<A>(
                 "Opcional", [](A& a) { return a.Opcional(); }, [](A& a, bool x) { a.SetOpcional(x); })
          << Inteiro<A>(
                 "Desvio", [](A& a) { return a.Desvio(); }, [](A& a, int x) { a.SetDesvio(x); })
          << Inteiro<A>(
                 "ForcaOrientacao", [](A& a) { return a.ForcaOrientacao(); },
                 [](A& a, int x) { a.SetForcaOrientacao(x); })
          << Inteiro<A>(
                 "MaxCard", [](A& a) { return a.MaxCard(); }, [](A& a, int x) { a.SetMaxCard(x); })
          << Inteiro<A>(
                 "MinCard", [](A& a) { return a.MinCard(); }, [](A& a, int x) { a.SetMinCard(x); })
          << Inteiro<A>(
                 "_Dono", [](A& a) { return a.Get_Dono(); }, [](A& a, int x) { a.Set_Dono(x); })
          << Inteiro<A>(
                 "QtdeMultivalorado", [](A& a) { return a.QtdeMultivalorado(); },
                 [](A& a, int x) { a.SetQtdeMultivalorado(x); })
          << Texto<A>(
                 "Complemento", [](A& a) { return a.Complemento(); },
                 [](A& a, const QString& x) { a.SetComplemento(x); }, true)
          << Aceito<TBase>("Composto", T::Booleano);
        classe(
            "TAtributo", [](TModelo* m) { return new TAtributo(m); }, std::move(v));
    }
    {
        std::vector<P> v = DeTBase();
        v << Inteiro<TBarraDeAtributos>(
            "_Dono", [](TBarraDeAtributos& b) { return b.Get_Dono(); },
            [](TBarraDeAtributos& b, int x) { b.Set_Dono(x); });
        classe(
            "TBarraDeAtributos", [](TModelo* m) { return new TBarraDeAtributos(m, nullptr); }, std::move(v));
    }
    {
        std::vector<P> v = DeTBaseTexto();
        v << Cor<TBaseTexto>(
                 "Cor", [](TBaseTexto& t) { return t.Cor(); },
                 [](TBaseTexto& t, const QColor& x) { t.SetCor(x); })
          << Inteiro<TBaseTexto>(
                 "Tipo", [](TBaseTexto& t) { return t.Tipo(); }, [](TBaseTexto& t, int x) { t.SetTipo(x); })
          << Inteiro<TBaseTexto>(
                 "TextAlin", [](TBaseTexto& t) { return t.TextAlin(); },
                 [](TBaseTexto& t, int x) { t.SetTextAlin(static_cast<qint16>(x)); }, Int16);
        classe(
            "TTexto", [](TModelo* m) { return new TTexto(m); }, std::move(v));
    }
    {
        using C = TCardinalidade;
        std::vector<P> v = DeTBaseTexto();
        v << Inteiro<C>(
                 "OrientacaoLinha", [](C& c) { return c.OrientacaoLinha(); },
                 [](C& c, int x) { c.SetOrientacaoLinha(x); })
          << Booleano<C>(
                 "Fixa", [](C& c) { return c.Fixa(); }, [](C& c, bool x) { c.SetFixa(x); })
          << Booleano<C>(
                 "Fraca", [](C& c) { return c.Fraca(); }, [](C& c, bool x) { c.SetFraca(x); })
          << Inteiro<C>(
                 "Cardinalidade", [](C& c) { return c.Cardinalidade(); },
                 [](C& c, int x) { c.SetCardinalidade(x); })
          << Texto<C>(
                 "_Comando", [](C& c) { return c.Get_Comando(); },
                 [](C& c, const QString& x) { c.Set_Comando(x); });
        classe(
            "TCardinalidade", [](TModelo* m) { return new TCardinalidade(m); }, std::move(v));
    }
    {
        std::vector<P> v = DeTBase(true);
        v << Texto<TTabela>(
                 "_Campos", [](TTabela& t) { return t.Get_Campos(); },
                 [](TTabela& t, const QString& x) { t.Set_Campos(x); })
          << Texto<TTabela>(
                 "Complemento", [](TTabela& t) { return t.Complemento(); },
                 [](TTabela& t, const QString& x) { t.SetComplemento(x); })
          << Inteiro<TTabela>(
                 "cOrdem", [](TTabela& t) { return t.cOrdem(); }, [](TTabela& t, int x) { t.SetcOrdem(x); })
          << Aceito<TBase>("QtdCampos", T::Inteiro) << Aceito<TBase>("Chaves", T::Texto);
        classe(
            "TTabela", [](TModelo* m) { return new TTabela(m); }, std::move(v));
    }
    {
        using F = TCampo;
        std::vector<P> v = DeTBase();
        v << Texto<F>(
                 "Complemento", [](F& c) { return c.Complemento(); },
                 [](F& c, const QString& x) { c.SetComplemento(x); })
          << Booleano<F>(
                 "ApenasSeparador", [](F& c) { return c.ApenasSeparador(); },
                 [](F& c, bool x) { c.SetApenasSeparador(x); })
          << Booleano<F>(
                 "IsKey", [](F& c) { return c.IsKey(); }, [](F& c, bool x) { c.SetIsKey(x); })
          << Booleano<F>(
                 "IsFKey", [](F& c) { return c.IsFKey(); }, [](F& c, bool x) { c.SetIsFKey(x); })
          << Texto<F>(
                 "Tipo", [](F& c) { return c.Tipo(); }, [](F& c, const QString& x) { c.SetTipo(x); }, true)
          << Inteiro<F>(
                 "oIndex", [](F& c) { return c.oIndex(); }, [](F& c, int x) { c.SetoIndex(x); })
          << Inteiro<F>(
                 "TabOrigem", [](F& c) { return c.TabOrigem(); }, [](F& c, int x) { c.SetTabOrigem(x); })
          << Inteiro<F>(
                 "CampoOrigem", [](F& c) { return c.CampoOrigem(); },
                 [](F& c, int x) { c.SetCampoOrigem(x); })
          << Inteiro<F>(
                 "_Dono", [](F& c) { return c.Get_Dono(); }, [](F& c, int x) { c.Set_Dono(x); })
          << Inteiro<F>(
                 "_TabOri", [](F& c) { return c.Get_TabOri(); }, [](F& c, int x) { c.Set_TabOri(x); })
          << Inteiro<F>(
                 "_CampoOri", [](F& c) { return c.Get_CampoOri(); }, [](F& c, int x) { c.Set_CampoOri(x); })
          << Inteiro<F>(
                 "ddlOnUpdate", [](F& c) { return c.ddlOnUpdate(); },
                 [](F& c, int x) { c.SetddlOnUpdate(x); })
          << Inteiro<F>(
                 "ddlOnDelete", [](F& c) { return c.ddlOnDelete(); },
                 [](F& c, int x) { c.SetddlOnDelete(x); })
          << Texto<F>(
                 "Precisao", [](F& c) { return c.Precisao(); },
                 [](F& c, const QString& x) { c.SetPrecisao(x); })
          << Booleano<F>(
                 "Unico", [](F& c) { return c.Unico(); }, [](F& c, bool x) { c.SetUnico(x); }, true)
          << Booleano<F>(
                 "Obrigatorio", [](F& c) { return c.Obrigatorio(); },
                 [](F& c, bool x) { c.SetObrigatorio(x); }, true);
        classe(
            "TCampo", [](TModelo* m) { return new TCampo(m); }, std::move(v));
    }
    {
        std::vector<P> v = DeTBase();
        v << SetaDirecao();
        classe(
            "TLigaTabela", [](TModelo* m) { return new TLigaTabela(m); }, std::move(v));
    }
    return classes;
}

template <class Alvo>
const TPropriedade<Alvo>* ProcureEm(const std::vector<TPropriedade<Alvo>>& v, const QString& nome) {
    for (const auto& p : v) {
        if (p.Prefixo ? nome.startsWith(p.Nome) && nome.size() > p.Nome.size() : p.Nome == nome) return &p;
    }
    return nullptr;
}

std::vector<PM> MonteModelo() {
    std::vector<PM> v = Comuns<TModelo>();
    // The workspace places and sizes every model itself: the stored bounds are checked, not applied.
    Entrada(v, "Left")->Grave = [](TModelo&, TEscritorFluxo& w) {
        w.Propriedade(QStringLiteral("Left"), 20);
    };
    Entrada(v, "Top")->Grave = [](TModelo&, TEscritorFluxo& w) { w.Propriedade(QStringLiteral("Top"), 20); };
    Entrada(v, "Width")->Grave = [](TModelo& m, TEscritorFluxo& w) {
        w.Propriedade(QStringLiteral("Width"), m.Width());
    };
    Entrada(v, "Height")->Grave = [](TModelo& m, TEscritorFluxo& w) {
        w.Propriedade(QStringLiteral("Height"), m.Height());
    };
    for (const char* nome : {"Left", "Top"})
        Entrada(v, nome)->Valide = Coordenada;
    for (const char* nome : {"Width", "Height"})
        Entrada(v, nome)->Valide = Tamanho;
    PM* cor = Entrada(v, "Color");
    cor->Grave = [](TModelo& m, TEscritorFluxo& w) {
        w.EscrevaNomeDePropriedade(QStringLiteral("Color"));
        w.EscrevaCor(TColorDe(m.Color()));
    };
    cor->Atribua = [](TModelo& m, const TValorFluxo& x) { m.SetColor(CorDoValor(x)); };
    Entrada(v, "ParentColor")->Grave = [](TModelo&, TEscritorFluxo& w) {
        w.PropriedadeBool(QStringLiteral("ParentColor"), false);
    };
    Entrada(v, "Font.Height")->Valide = AlturaDeFonte;
    Entrada(v, "Font.Size")->Valide = AlturaDeFonte;
    // Its own font goes after the model type; the model's font is the program's bold face, read and left.
    const auto retire = [&v](const char* nome) {
        auto it =
            std::find_if(v.begin(), v.end(), [nome](const PM& p) { return p.Nome == QLatin1String(nome); });
        PM p = std::move(*it);
        v.erase(it);
        return p;
    };
    PM fonte = retire("Font");
    fonte.Grave = [](TModelo&, TEscritorFluxo& w) { GraveFonte(w, qx::FonteNegrito(), Qt::black); };
    PM paiFonte = retire("ParentFont");
    paiFonte.Grave = [](TModelo&, TEscritorFluxo& w) {
        w.PropriedadeBool(QStringLiteral("ParentFont"), false);
    };
    for (const char* nome : {"TabOrder", "BevelWidth", "BorderWidth"})
        v.push_back(Aceito<TModelo>(nome, T::Inteiro));
    for (const char* nome :
         {"TabStop", "DoubleBuffered", "ParentDoubleBuffered", "ParentBackground", "Ctl3D", "ParentCtl3D"})
        v.push_back(Aceito<TModelo>(nome, T::Booleano));
    for (const char* nome : {"BevelInner", "BevelOuter", "BevelKind"})
        v.push_back(Aceito<TModelo>(nome, T::Ident));
    v.push_back(Aceito<TModelo>("BevelEdges", T::Conjunto));
    v.push_back(Aceito<TModelo>("Caption", T::Texto));

    PM tipo = Aceito<TModelo>("TipoDeModelo", T::Inteiro);
    tipo.Grave = [](TModelo& m, TEscritorFluxo& w) {
        w.Propriedade(QStringLiteral("TipoDeModelo"), m.TipoDeModelo());
    };
    tipo.Atribua = [](TModelo& m, const TValorFluxo& x) { m.SetTipoDeModelo(static_cast<int>(x.Inteiro)); };
    tipo.Valide = [](const TValorFluxo& x) { return Intervalo(x, 0, 3); };
    v.push_back(std::move(tipo));
    v.push_back(std::move(fonte));
    v.push_back(std::move(paiFonte));
    const auto texto = [&v](const char* nome, const QString& (TModelo::*get)() const,
                            void (TModelo::*set)(const QString&)) {
        PM p = Aceito<TModelo>(nome, T::Texto);
        p.Grave = [n = p.Nome, get](TModelo& m, TEscritorFluxo& w) {
            if (!(m.*get)().isEmpty()) w.PropriedadeTexto(n, (m.*get)());
        };
        p.Atribua = [set](TModelo& m, const TValorFluxo& x) { (m.*set)(x.Texto); };
        v.push_back(std::move(p));
    };
    texto("Autor", &TModelo::Autor, &TModelo::SetAutor);
    texto("Observacao", &TModelo::Observacao, &TModelo::SetObservacao);
    return v;
}

} // namespace

// --------------------------------------------------------------------------------------------- public

void TClasseBinaria::Indexe() {
    Exatas.clear();
    Prefixos.clear();
    for (size_t i = 0; i < Propriedades.size(); ++i) {
        const TPropriedadeObjeto& p = Propriedades[i];
        if (p.Prefixo)
            Prefixos.push_back(i);
        else if (!Exatas.contains(p.Nome))
            Exatas.insert(p.Nome, i);
    }
}

const TPropriedadeObjeto* TClasseBinaria::Procure(const QString& nome) const {
    // The first property in stream order that matches, as a walk through them would find it.
    size_t achada = Propriedades.size();
    if (const auto it = Exatas.constFind(nome); it != Exatas.cend()) achada = it.value();
    for (size_t i : Prefixos) {
        if (i >= achada) break;
        const QString& prefixo = Propriedades[i].Nome;
        if (nome.size() > prefixo.size() && nome.startsWith(prefixo)) {
            achada = i;
            break;
        }
    }
    if (achada >= Propriedades.size()) return nullptr;
    const TPropriedadeObjeto* p = &Propriedades[achada];
    // "Font" itself is only a writer of the dotted records.
    return p->Nome == QLatin1String("Font") ? nullptr : p;
}

const TClasseBinaria* Classe(const QString& nome) {
    static const std::vector<TClasseBinaria> classes = [] {
        std::vector<TClasseBinaria> v = MonteClasses();
        for (TClasseBinaria& c : v)
            c.Indexe();
        return v;
    }();
    static const QHash<QString, const TClasseBinaria*> porNome = [] {
        QHash<QString, const TClasseBinaria*> h;
        for (const TClasseBinaria& c : classes) {
            if (!h.contains(c.Nome)) h.insert(c.Nome, &c);
        }
        return h;
    }();
    return porNome.value(nome, nullptr);
}

const std::vector<TPropriedadeModelo>& PropriedadesDoModelo() {
    static const std::vector<TPropriedadeModelo> propriedades = MonteModelo();
    return propriedades;
}

const TPropriedadeModelo* ProcureDoModelo(const QString& nome) {
    const TPropriedadeModelo* p = ProcureEm(PropriedadesDoModelo(), nome);
    return p && p->Nome == QLatin1String("Font") ? nullptr : p;
}

} // namespace qx::binario
