// The published properties of every kind of diagram object and of the model (see uPropriedades.h for how
// to register one).
//
// Choices fixed here for the binary file (its value encodings are in uBinario_valores.cpp):
// - Every integer and boolean of the program's own properties is written (none declares a default), except
//   the fields' Unico and Obrigatorio, written only when true so that files which use neither keep their
//   bytes; texts are skipped when empty unless their default is not empty (TipoDoValor, Complemento, Tipo),
//   so an emptied text never comes back as its default.
// - Only tables set their own colour, so only they write Color always; other objects write it only when it
//   is not the model's white.
// - `Futuro` (free text the XML file keeps) travels after `_AOcultos` when not empty, so undo keeps it.
// - Coordinates and sizes outside +-1,000,000 (sizes below 0) are refused: no sum of two of them overflows.

#include "model/uPropriedades.h"

#include "diagram/atributo.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uBinario_props.h"
#include "model/uFluxo.h"
#include "model/uXml.h"
#include "model/uXmlModelo.h"

#include <QHash>
#include <limits>
#include <optional>

namespace {

using P = TPropriedadeDeObjeto;
using PM = TPropriedadeDeModelo;
using T = TTipoPublicado;
using V = TValorPublicado;

constexpr qint64 LimiteDeCoordenada = 1000000;

// Both ends belong to the range. Only the Inteiro member is examined, so this test and the ones
// built on it make sense only for properties whose value travels as an integer.
bool Intervalo(const V& v, qint64 minimo, qint64 maximo) {
    return v.Inteiro >= minimo && v.Inteiro <= maximo;
}
// The acceptance test Inteiro uses when its caller gives none. The value is held in 64 bits while
// the setters take an int, so 2147483648 has to be refused here; the cast before the setter would
// not keep it.
bool Int32(const V& v) {
    return Intervalo(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}
// For a property whose setter narrows to qint16: 32767 passes and 32768 is refused, where the cast
// alone would turn it into -32768.
bool Int16(const V& v) {
    return Intervalo(v, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
}
// Positions may be negative: -1000000 and 1000000 are both accepted, 1000001 is refused.
bool Coordenada(const V& v) {
    return Intervalo(v, -LimiteDeCoordenada, LimiteDeCoordenada);
}
// Zero is a valid size, -1 is not. The upper end is the same as for positions, so a position plus
// a size stays within 2000000.
bool Tamanho(const V& v) {
    return Intervalo(v, 0, LimiteDeCoordenada);
}

// Has the signature of Armazenada, which receives the object and the value already read from it.
// Here the value alone decides.
bool NaoVazio(const TBase&, const V& v) {
    return !v.Texto.isEmpty();
}

// ------------------------------------------------------------------------------------------ builders
// Each builds a property of objects of class C (or of an ancestor that C is); the getter and setter receive
// the object as a C. Without a setter the property is read-only.

template <class C> C* Como(TBase& b) {
    // Yields null when the object is not a C, so the lambdas below test the result before they
    // touch the object.
    return dynamic_cast<C*>(&b);
}
// The same for reading: the getters receive a const object, and the cast may not drop that const.
template <class C> const C* Como(const TBase& b) {
    return dynamic_cast<const C*>(&b);
}

// Callers must name C themselves: a lambda does not let the compiler deduce it, but once C is
// given the lambda converts to the std::function parameter. Leaving out `aceita` accepts the whole
// 32-bit range, which suits identifiers and enumerated numbers; coordinates and sizes pass a
// narrower test.
template <class C>
P Inteiro(const char* nome, std::function<qint64(const C&)> get, std::function<void(C&, int)> set = {},
          std::function<bool(const V&)> aceita = Int32) {
    P p;
    p.Nome = QLatin1String(nome);
    p.Tipo = T::Inteiro;
    p.Leia = [get](const TBase& b) {
        const C* c = Como<C>(b);
        // An object of another class reads as 0 instead of being accessed through a null pointer.
        return V::DeInteiro(c ? get(*c) : 0);
    };
    // Escreva is filled only when there is a setter. Wrapping an empty `set` in the lambda would
    // make the property look writable, and calling it would throw std::bad_function_call.
    if (set) {
        p.Escreva = [set](TBase& b, const V& x) {
            // The cast to int keeps the value only because the range test comes before the write,
            // as in Escreva below. Code that calls this function directly has to apply the test
            // itself. An object that is not a C is left as it was.
            if (C* c = Como<C>(b)) set(*c, static_cast<int>(x.Inteiro));
        };
    }
    p.Aceita = std::move(aceita);
    return p;
}

// Works like Inteiro but sets no acceptance test, since both logical values are valid.
template <class C>
P Booleano(const char* nome, std::function<bool(const C&)> get, std::function<void(C&, bool)> set = {}) {
    P p;
    p.Nome = QLatin1String(nome);
    p.Tipo = T::Booleano;
    p.Leia = [get](const TBase& b) {
        const C* c = Como<C>(b);
        // The && stops at a null `c`, so the getter runs only on a real C; an object of another
        // class reads as false.
        return V::DeLogico(c && get(*c));
    };
    if (set) {
        p.Escreva = [set](TBase& b, const V& x) {
            if (C* c = Como<C>(b)) set(*c, x.Logico());
        };
    }
    return p;
}

// `mesmoVazio`: the text's default is not empty, so the binary file writes an empty text too.
template <class C>
P Texto(const char* nome, std::function<QString(const C&)> get,
        std::function<void(C&, const QString&)> set = {}, bool mesmoVazio = false) {
    P p;
    p.Nome = QLatin1String(nome);
    p.Tipo = T::Texto;
    p.Leia = [get](const TBase& b) {
        const C* c = Como<C>(b);
        return V::DeTexto(c ? get(*c) : QString());
    };
    if (set) {
        p.Escreva = [set](TBase& b, const V& x) {
            if (C* c = Como<C>(b)) set(*c, x.Texto);
        };
    }
    // With the condition in place an empty text is left out of the file, and a reader keeps
    // whatever the new object starts with. That is right only where the object starts with an
    // empty text, hence the parameter.
    if (!mesmoVazio) p.Armazenada = NaoVazio;
    return p;
}

template <class C>
P Cor(const char* nome, std::function<QColor(const C&)> get, std::function<void(C&, const QColor&)> set) {
    // Unlike the other builders this one installs the setter without testing it, so a colour
    // property must be given one.
    P p;
    p.Nome = QLatin1String(nome);
    p.Tipo = T::Cor;
    p.Leia = [get](const TBase& b) {
        const C* c = Como<C>(b);
        // An object of another class gives an invalid QColor, not black.
        return V::DeCor(c ? get(*c) : QColor());
    };
    p.Escreva = [set](TBase& b, const V& x) {
        if (C* c = Como<C>(b)) set(*c, x.Cor);
    };
    return p;
}

// Finds a property already in the list so that one class can adjust what a shared builder gave it.
// The name has to be there, with the same case, because callers use the result at once. The
// pointer goes into the vector and stops being valid when another property is appended.
P* Entrada(std::vector<P>& v, const char* nome) {
    for (P& p : v) {
        if (p.Nome == QLatin1String(nome)) return &p;
    }
    Q_ASSERT(false);
    return nullptr;
}

// Returns the list so that additions chain, and properties keep the order in which they are
// chained. A member call binds tighter than <<, so a trailing .SemXml() or .SoVerdadeiro() marks
// just the property written directly before it, not the whole chain.
std::vector<P>& operator<<(std::vector<P>& v, P p) {
    v.push_back(std::move(p));
    return v;
}

// ------------------------------------------------------------------------------------------ the classes

// The control's bounds and colour, then the properties every diagram object has. `corPropria`: the class
// sets its own colour, so the binary file always writes it.
std::vector<P> DeTBase(bool corPropria = false) {
    // Each call builds a new list, so what one class later changes in an inherited property, such
    // as marking its Left, does not reach the other classes.
    std::vector<P> v;
    v << Inteiro<TBase>(
             "Left", [](const TBase& b) { return b.Left(); }, [](TBase& b, int x) { b.SetLeft(x); },
             Coordenada)
      << Inteiro<TBase>(
             "Top", [](const TBase& b) { return b.Top(); }, [](TBase& b, int x) { b.SetTop(x); }, Coordenada)
      << Inteiro<TBase>(
             "Width", [](const TBase& b) { return b.Width(); }, [](TBase& b, int x) { b.SetWidth(x); },
             Tamanho)
      << Inteiro<TBase>(
             "Height", [](const TBase& b) { return b.Height(); }, [](TBase& b, int x) { b.SetHeight(x); },
             Tamanho);
    // Kept apart until its conditions are set: << puts a copy in the list, so a change made to
    // `cor` after that would have no effect on the property.
    P cor = Cor<TBase>(
        "Color", [](const TBase& b) { return b.Color(); }, [](TBase& b, const QColor& x) { b.SetColor(x); });
    if (!corPropria) {
        // Compares the object's colour with its model's current one and ignores the value passed
        // in. An object without a model answers false here, because there is nothing to compare it
        // with.
        cor.Armazenada = [](const TBase& b, const V&) {
            return b.Modelo() && b.Color() != b.Modelo()->Color();
        };
        // Only tables keep a colour of their own in the XML file.
        cor.SemXml();
    }
    v << cor
      << Inteiro<TBase>(
             "OID", [](const TBase& b) { return b.OID(); }, [](TBase& b, int x) { b.SetOID(x); })
      << Texto<TBase>(
             "Observacoes", [](const TBase& b) { return b.Observacoes(); },
             [](TBase& b, const QString& x) { b.SetObservacoes(x); })
      << Texto<TBase>(
             "Nome", [](const TBase& b) { return b.Nome(); },
             [](TBase& b, const QString& x) { b.SetNome(x); })
      << Texto<TBase>(
             "Dicionario", [](const TBase& b) { return b.Dicionario(); },
             [](TBase& b, const QString& x) { b.SetDicionario(x); })
      << Cor<TBase>(
             "FontColor", [](const TBase& b) { return b.FontColor(); },
             [](TBase& b, const QColor& x) { b.SetFontColor(x); });
    // Filled in by hand because no builder makes this type. The set of styles travels in Inteiro
    // as combined bits, the form ValorDoTexto produces by joining the members with |.
    P estilos;
    estilos.Nome = QStringLiteral("FontStyles");
    estilos.Tipo = T::Estilos;
    estilos.Leia = [](const TBase& b) { return V::DeInteiro(b.FontStyles()); };
    estilos.Escreva = [](TBase& b, const V& x) { b.SetFontStyles(static_cast<TFontStyles>(x.Inteiro)); };
    v << estilos
      << Texto<TBase>(
             "_AOcultos", [](const TBase& b) { return b.Get_AOcultos(); },
             [](TBase& b, const QString& x) { b.Set_AOcultos(x); })
      << Texto<TBase>(
             "Futuro", [](const TBase& b) { return b.Futuro(); },
             [](TBase& b, const QString& x) { b.SetFuturo(x); });
    return v;
}

// Shared by the classes that are a TBaseRelacao. It returns a new property each time, so
// TLigaTabela can mark its own with SemXml while the relationships keep theirs unmarked.
P SetaDirecao() {
    return Inteiro<TBaseRelacao>(
        "SetaDirecao", [](const TBaseRelacao& r) { return r.SetaDirecao(); },
        [](TBaseRelacao& r, int x) { r.SetSetaDirecao(x); });
}

// The base for the plain and the associative entity. AutoRelacionado has no setter: it can be
// shown, but a write to it is refused.
std::vector<P> DeTBaseEntidade() {
    std::vector<P> v = DeTBase();
    v << Inteiro<TBaseEntidade>(
             "_AutoRelacao", [](const TBaseEntidade& e) { return e.Get_AutoRelacao(); },
             [](TBaseEntidade& e, int x) { e.Set_AutoRelacao(x); })
      << Booleano<TBaseEntidade>("AutoRelacionado",
                                 [](const TBaseEntidade& e) { return e.AutoRelacionado(); });
    return v;
}

// The base for free texts and for cardinality labels; each adds its own properties after TamAuto.
std::vector<P> DeTBaseTexto() {
    std::vector<P> v = DeTBase();
    v << Booleano<TBaseTexto>(
        "TamAuto", [](const TBaseTexto& t) { return t.TamAuto(); },
        [](TBaseTexto& t, bool x) { t.SetTamAuto(x); });
    return v;
}

// Each class gets a block of its own, so that `v` and the one-letter aliases can be reused: E
// stands for a different class in different blocks. A new class needs a block here to be found by
// ClassePublicada.
std::vector<TClassePublicada> MonteClasses() {
    std::vector<TClassePublicada> classes;
    // `nome` must be exactly what ClassName() returns for these objects, since LeiaPropriedade and
    // EscrevaPropriedade find the class by that text. `crie` returns an object made with new and
    // the table keeps no pointer to it, so whoever calls it has to see to its lifetime.
    const auto classe = [&classes](const char* nome, std::function<TBase*(TModelo*)> crie, std::vector<P> v) {
        classes.push_back(TClassePublicada{QLatin1String(nome), std::move(crie), std::move(v)});
    };

    {
        std::vector<P> v = DeTBaseEntidade();
        v << Texto<TEntidade>(
                 "_Origens", [](const TEntidade& e) { return e.Get_Origens(); },
                 [](TEntidade& e, const QString& x) { e.Set_Origens(x); })
          << Inteiro<TEntidade>(
                 "_Origem", [](const TEntidade& e) { return e.Get_Origem(); },
                 [](TEntidade& e, int x) { e.Set_Origem(x); })
          << Booleano<TEntidade>("Especializada", [](const TEntidade& e) { return e.Especializada(); });
        classe(
            "TEntidade", [](TModelo* m) { return new TEntidade(m); }, std::move(v));
    }
    {
        using E = TEntidadeAssoss;
        std::vector<P> v = DeTBaseEntidade();
        // SetaDirecao is written out here because it is read and set through TEntidadeAssoss
        // itself; the shared SetaDirecao() goes through TBaseRelacao.
        v << Texto<E>(
                 "RelacaoNome", [](const E& e) { return e.RelacaoNome(); },
                 [](E& e, const QString& x) { e.SetRelacaoNome(x); })
          << Texto<E>(
                 "RelecaoDicionario", [](const E& e) { return e.RelecaoDicionario(); },
                 [](E& e, const QString& x) { e.SetRelecaoDicionario(x); })
          << Texto<E>(
                 "RelecaoObservacao", [](const E& e) { return e.RelecaoObservacao(); },
                 [](E& e, const QString& x) { e.SetRelecaoObservacao(x); })
          << Inteiro<E>(
                 "_ChildRelacao", [](const E& e) { return e.Get_ChildRelacao(); },
                 [](E& e, int x) { e.Set_ChildRelacao(x); })
          << Inteiro<E>(
                 "SetaDirecao", [](const E& e) { return e.SetaDirecao(); },
                 [](E& e, int x) { e.SetSetaDirecao(x); });
        classe(
            "TEntidadeAssoss", [](TModelo* m) { return new TEntidadeAssoss(m); }, std::move(v));
    }
    {
        // One list serves two classes. TRelacao is registered with a copy of `v`, not a moved one,
        // because the list is then marked and used again for TChildRelacao. Moving it at the first
        // registration would leave Entrada nothing to find, and marking it earlier would also take
        // the bounds of TRelacao out of the XML file.
        std::vector<P> v = DeTBase();
        v << SetaDirecao();
        classe(
            "TRelacao", [](TModelo* m) { return new TRelacao(m); }, v);
        // The associative entity places and sizes its inner relationship when the XML file is read.
        for (const char* nome : {"Left", "Top", "Width", "Height"})
            Entrada(v, nome)->SemXml();
        classe(
            "TChildRelacao", [](TModelo* m) { return new TChildRelacao(m); }, std::move(v));
    }
    // Publishes the common properties alone, so asking one of these objects for SetaDirecao
    // returns false.
    classe(
        "TAutoRelacao", [](TModelo* m) { return new TAutoRelacao(m); }, DeTBase());
    {
        using E = TEspecializacao;
        std::vector<P> v = DeTBase();
        // The XML file keeps whether a specialization is partial, not whether it is exclusive.
        v << Inteiro<E>(
                 "Tipo", [](const E& e) { return e.Tipo(); }, [](E& e, int x) { e.SetTipo(x); })
                 .SemXml()
          << Booleano<E>(
                 "Parcial", [](const E& e) { return e.Parcial(); }, [](E& e, bool x) { e.SetParcial(x); })
          << Inteiro<E>(
                 "_EntBase", [](const E& e) { return e.Get_EntBase(); },
                 [](E& e, int x) { e.Set_EntBase(x); })
          << Booleano<E>("Restrito", [](const E& e) { return e.Restrito(); }).SemXml();
        classe(
            "TEspecializacao", [](TModelo* m) { return new TEspecializacao(m); }, std::move(v));
    }
    {
        using A = TAtributo;
        std::vector<P> v = DeTBase();
        // Cardinalidade is published as a number and converted on both sides; its test is only the
        // 32-bit range, so CardinalidadeDoNumero decides what an unlisted number becomes. The
        // final `true` on TipoDoValor and Complemento keeps NaoVazio off them. Composto has no
        // setter and can only be read.
        v << Inteiro<A>(
                 "Altura", [](const A& a) { return a.Altura(); }, [](A& a, int x) { a.SetAltura(x); })
                 .SemXml()
          << Booleano<A>(
                 "Identificador", [](const A& a) { return a.Identificador(); },
                 [](A& a, bool x) { a.SetIdentificador(x); })
          << Booleano<A>(
                 "Multivalorado", [](const A& a) { return a.Multivalorado(); },
                 [](A& a, bool x) { a.SetMultivalorado(x); })
          << Inteiro<A>(
                 "Cardinalidade", [](const A& a) { return qx::Numero(a.Cardinalidade()); },
                 [](A& a, int x) { a.SetCardinalidade(qx::CardinalidadeDoNumero(x)); })
          << Booleano<A>(
                 "TamAuto", [](const A& a) { return a.TamAuto(); }, [](A& a, bool x) { a.SetTamAuto(x); })
          << Texto<A>(
                 "TipoDoValor", [](const A& a) { return a.TipoDoValor(); },
                 [](A& a, const QString& x) { a.SetTipoDoValor(x); }, true)
          << Booleano<A>(
                 "Opcional", [](const A& a) { return a.Opcional(); }, [](A& a, bool x) { a.SetOpcional(x); })
          << Inteiro<A>(
                 "Desvio", [](const A& a) { return a.Desvio(); }, [](A& a, int x) { a.SetDesvio(x); })
          << Inteiro<A>(
                 "ForcaOrientacao", [](const A& a) { return a.ForcaOrientacao(); },
                 [](A& a, int x) { a.SetForcaOrientacao(x); })
          << Inteiro<A>(
                 "MaxCard", [](const A& a) { return a.MaxCard(); }, [](A& a, int x) { a.SetMaxCard(x); })
          << Inteiro<A>(
                 "MinCard", [](const A& a) { return a.MinCard(); }, [](A& a, int x) { a.SetMinCard(x); })
          << Inteiro<A>(
                 "_Dono", [](const A& a) { return a.Get_Dono(); }, [](A& a, int x) { a.Set_Dono(x); })
          << Inteiro<A>(
                 "QtdeMultivalorado", [](const A& a) { return a.QtdeMultivalorado(); },
                 [](A& a, int x) { a.SetQtdeMultivalorado(x); })
          << Texto<A>(
                 "Complemento", [](const A& a) { return a.Complemento(); },
                 [](A& a, const QString& x) { a.SetComplemento(x); }, true)
          << Booleano<A>("Composto", [](const A& a) { return a.Composto(); });
        classe(
            "TAtributo", [](TModelo* m) { return new TAtributo(m); }, std::move(v));
    }
    {
        using B = TBarraDeAtributos;
        // The XML file keeps no element for a bar, only its identifier (BarraID); the bar takes its place
        // and size from its attribute.
        std::vector<P> v = DeTBase();
        // Runs before _Dono is added, so it reaches just the properties from DeTBase. The
        // reference matters: marking a copy would leave the list unchanged.
        for (P& p : v) {
            if (p.Nome != QLatin1String("OID")) p.SemXml();
        }
        v << Inteiro<B>(
            "_Dono", [](const B& b) { return b.Get_Dono(); }, [](B& b, int x) { b.Set_Dono(x); });
        // `crie` is given the model and nothing else, so there is no second object to hand to the
        // constructor and it receives null.
        classe(
            "TBarraDeAtributos", [](TModelo* m) { return new TBarraDeAtributos(m, nullptr); }, std::move(v));
    }
    {
        using X = TBaseTexto;
        std::vector<P> v = DeTBaseTexto();
        // Cor is a second colour beside the inherited Color, with its own getter and setter.
        // TextAlin passes Int16 because its setter casts to qint16.
        v << Cor<X>(
                 "Cor", [](const X& t) { return t.Cor(); }, [](X& t, const QColor& x) { t.SetCor(x); })
          << Inteiro<X>(
                 "Tipo", [](const X& t) { return t.Tipo(); }, [](X& t, int x) { t.SetTipo(x); })
          << Inteiro<X>(
                 "TextAlin", [](const X& t) { return t.TextAlin(); },
                 [](X& t, int x) { t.SetTextAlin(static_cast<qint16>(x)); }, Int16);
        classe(
            "TTexto", [](TModelo* m) { return new TTexto(m); }, std::move(v));
    }
    {
        using C = TCardinalidade;
        std::vector<P> v = DeTBaseTexto();
        // The last .SemXml() belongs to _Comando alone; the other link properties before it stay
        // in the XML file.
        v << Inteiro<C>(
                 "OrientacaoLinha", [](const C& c) { return c.OrientacaoLinha(); },
                 [](C& c, int x) { c.SetOrientacaoLinha(x); })
          << Booleano<C>(
                 "Fixa", [](const C& c) { return c.Fixa(); }, [](C& c, bool x) { c.SetFixa(x); })
          << Booleano<C>(
                 "Fraca", [](const C& c) { return c.Fraca(); }, [](C& c, bool x) { c.SetFraca(x); })
          << Inteiro<C>(
                 "Cardinalidade", [](const C& c) { return qx::Numero(c.Cardinalidade()); },
                 [](C& c, int x) { c.SetCardinalidade(qx::CardinalidadeDoNumero(x)); })
          // The XML file keeps a link's orientation and weakness; reading routes it again.
          << Texto<C>(
                 "_Comando", [](const C& c) { return c.Get_Comando(); },
                 [](C& c, const QString& x) { c.Set_Comando(x); })
                 .SemXml();
        // A label follows its link, which reading the XML file routes again, and takes the size of its text.
        for (const char* nome : {"Left", "Top", "Width", "Height"})
            Entrada(v, nome)->SemXml();
        classe(
            "TCardinalidade", [](TModelo* m) { return new TCardinalidade(m); }, std::move(v));
    }
    {
        using X = TTabela;
        // The argument leaves Color without a storing condition and without the SemXml mark,
        // unlike in the other classes.
        std::vector<P> v = DeTBase(true);
        // QtdCampos and Chaves have no setter, so EscrevaPropriedade returns false for them.
        v << Texto<X>(
                 "_Campos", [](const X& t) { return t.Get_Campos(); },
                 [](X& t, const QString& x) { t.Set_Campos(x); })
          << Texto<X>(
                 "Complemento", [](const X& t) { return t.Complemento(); },
                 [](X& t, const QString& x) { t.SetComplemento(x); })
          << Inteiro<X>(
                 "cOrdem", [](const X& t) { return t.cOrdem(); }, [](X& t, int x) { t.SetcOrdem(x); })
          << Inteiro<X>("QtdCampos", [](const X& t) { return t.QtdCampos(); })
          << Texto<X>("Chaves", [](const X& t) { return t.Chaves(); });
        classe(
            "TTabela", [](TModelo* m) { return new TTabela(m); }, std::move(v));
    }
    {
        using F = TCampo;
        std::vector<P> v = DeTBase();
        // TabOrigem and CampoOrigem call non-const methods through const_cast, so merely reading
        // these two can change the field. _TabOri and _CampoOri use const getters and are
        // published under names of their own, so code that must not alter the field should read
        // those.
        v << Texto<F>(
                 "Complemento", [](const F& c) { return c.Complemento(); },
                 [](F& c, const QString& x) { c.SetComplemento(x); })
          << Booleano<F>(
                 "ApenasSeparador", [](const F& c) { return c.ApenasSeparador(); },
                 [](F& c, bool x) { c.SetApenasSeparador(x); })
          << Booleano<F>(
                 "IsKey", [](const F& c) { return c.IsKey(); }, [](F& c, bool x) { c.SetIsKey(x); })
          << Booleano<F>(
                 "IsFKey", [](const F& c) { return c.IsFKey(); }, [](F& c, bool x) { c.SetIsFKey(x); })
          << Texto<F>(
                 "Tipo", [](const F& c) { return c.Tipo(); }, [](F& c, const QString& x) { c.SetTipo(x); },
                 true)
          << Inteiro<F>(
                 "oIndex", [](const F& c) { return c.oIndex(); }, [](F& c, int x) { c.SetoIndex(x); })
          // Reading the origin resolves the identifiers a file left pending.
          << Inteiro<F>(
                 "TabOrigem", [](const F& c) { return const_cast<F&>(c).TabOrigem(); },
                 [](F& c, int x) { c.SetTabOrigem(x); })
          << Inteiro<F>(
                 "CampoOrigem", [](const F& c) { return const_cast<F&>(c).CampoOrigem(); },
                 [](F& c, int x) { c.SetCampoOrigem(x); })
          << Inteiro<F>(
                 "_Dono", [](const F& c) { return c.Get_Dono(); }, [](F& c, int x) { c.Set_Dono(x); })
          << Inteiro<F>(
                 "_TabOri", [](const F& c) { return c.Get_TabOri(); }, [](F& c, int x) { c.Set_TabOri(x); })
          << Inteiro<F>(
                 "_CampoOri", [](const F& c) { return c.Get_CampoOri(); },
                 [](F& c, int x) { c.Set_CampoOri(x); })
          << Inteiro<F>(
                 "ddlOnUpdate", [](const F& c) { return c.ddlOnUpdate(); },
                 [](F& c, int x) { c.SetddlOnUpdate(x); })
          << Inteiro<F>(
                 "ddlOnDelete", [](const F& c) { return c.ddlOnDelete(); },
                 [](F& c, int x) { c.SetddlOnDelete(x); })
          << Texto<F>(
                 "Precisao", [](const F& c) { return c.Precisao(); },
                 [](F& c, const QString& x) { c.SetPrecisao(x); })
          << Booleano<F>(
                 "Unico", [](const F& c) { return c.Unico(); }, [](F& c, bool x) { c.SetUnico(x); })
                 .SoVerdadeiro()
          << Booleano<F>(
                 "Obrigatorio", [](const F& c) { return c.Obrigatorio(); },
                 [](F& c, bool x) { c.SetObrigatorio(x); })
                 .SoVerdadeiro();
        // The XML file writes a field's Futuro but its reader does not read it back.
        Entrada(v, "Futuro")->SemXml();
        classe(
            "TCampo", [](TModelo* m) { return new TCampo(m); }, std::move(v));
    }
    {
        std::vector<P> v = DeTBase();
        // The XML file writes a table link's direction arrow but its reader does not read it back.
        v << SetaDirecao().SemXml();
        classe(
            "TLigaTabela", [](TModelo* m) { return new TLigaTabela(m); }, std::move(v));
    }
    return classes;
}

std::vector<PM> MonteModelo() {
    std::vector<PM> v;
    // Takes pointers to members, so the getter must return a const QString&. A null setter makes
    // the property read-only. The returned pointer goes to the last element and is good only until
    // the next push_back, so any mark has to be chained onto the call itself.
    const auto texto = [&v](const char* nome, const QString& (TModelo::*get)() const,
                            void (TModelo::*set)(const QString&)) {
        PM p;
        p.Nome = QLatin1String(nome);
        p.Tipo = T::Texto;
        p.Leia = [get](const TModelo& m) { return V::DeTexto((m.*get)()); };
        if (set) p.Escreva = [set](TModelo& m, const V& x) { (m.*set)(x.Texto); };
        p.Armazenada = [](const TModelo&, const V& x) { return !x.Texto.isEmpty(); };
        v.push_back(std::move(p));
        return &v.back();
    };
    // The name comes from the file's name, the version from the file's header or its information element.
    texto("Nome", &TModelo::Nome, nullptr)->SemXml();
    texto("Versao", &TModelo::Versao, nullptr);
    // Filled in by hand because the model type is an enumeration that has to be converted to and
    // from a number, which the text helper above does not do.
    PM tipo;
    tipo.Nome = QStringLiteral("TipoDeModelo");
    tipo.Tipo = T::Inteiro;
    tipo.Leia = [](const TModelo& m) { return V::DeInteiro(qx::Numero(m.TipoDeModelo())); };
    tipo.Escreva = [](TModelo& m, const V& x) {
        m.SetTipoDeModelo(qx::TipoDeModeloDoNumero(static_cast<int>(x.Inteiro)));
    };
    // The values 0, 1, 2 and 3 pass. A text such as "4" is read as an integer but refused here, so
    // the conversion in Escreva does not see it.
    tipo.Aceita = [](const V& x) { return Intervalo(x, 0, 3); };
    v.push_back(std::move(tipo));
    texto("Autor", &TModelo::Autor, &TModelo::SetAutor);
    texto("Observacao", &TModelo::Observacao, &TModelo::SetObservacao);
    return v;
}

// One search for object and model properties. It compares name by name, so the first match wins,
// and returns null when there is none. The result points into `v`, which must outlive it; the
// callers pass lists that last as long as the program.
template <class Alvo>
const TPropriedadePublicada<Alvo>* ProcureEm(const std::vector<TPropriedadePublicada<Alvo>>& v,
                                             const QString& nome, Qt::CaseSensitivity caso) {
    for (const auto& p : v) {
        if (p.Nome.compare(nome, caso) == 0) return &p;
    }
    return nullptr;
}

// Accepts the null of a failed search, so callers can pass a lookup straight in. When it returns
// false `texto` keeps its old content.
template <class Alvo> bool Leia(const TPropriedadePublicada<Alvo>* p, const Alvo& alvo, QString& texto) {
    if (!p) return false;
    texto = qx::TextoDoValor(p->Tipo, p->Leia(alvo));
    return true;
}

// The checks run from cheap to specific, and the setter is called only when they have all passed,
// so a false result means the target was not touched. Writing "1000001" to Left is read as an
// integer, refused by Coordenada, and SetLeft is not called.
template <class Alvo> bool Escreva(const TPropriedadePublicada<Alvo>* p, Alvo& alvo, const QString& texto) {
    if (!p || p->SomenteLeitura()) return false;
    TValorPublicado valor;
    // The order matters: `valor` is filled by ValorDoTexto, and Aceito may look at it only after
    // that succeeded.
    if (!qx::ValorDoTexto(p->Tipo, texto, valor) || !p->Aceito(valor)) return false;
    p->Escreva(alvo, valor);
    return true;
}

} // namespace

const TPropriedadeDeObjeto* TClassePublicada::Procure(const QString& nome, Qt::CaseSensitivity caso) const {
    return ProcureEm(Propriedades, nome, caso);
}

namespace qx {

// Built on the first call and constant afterwards, so references to the list and pointers into it
// stay valid while the program runs. ClassePublicada relies on this.
const std::vector<TClassePublicada>& ClassesPublicadas() {
    static const std::vector<TClassePublicada> classes = MonteClasses();
    return classes;
}

const TClassePublicada* ClassePublicada(const QString& nomeDaClasse) {
    // An index from class name to the elements of the list above, made once. It stores pointers,
    // not copies, which works because that vector does not grow after it is built. Names are
    // matched with their case.
    static const QHash<QString, const TClassePublicada*> porNome = [] {
        QHash<QString, const TClassePublicada*> h;
        for (const TClassePublicada& c : ClassesPublicadas())
            h.insert(c.Nome, &c);
        return h;
    }();
    // A name that is not registered gives null, which the functions below turn into false.
    return porNome.value(nomeDaClasse, nullptr);
}

// Built once like the classes, so the pointers PropriedadeDoModelo returns stay valid.
const std::vector<TPropriedadeDeModelo>& PropriedadesDoModelo() {
    static const std::vector<TPropriedadeDeModelo> propriedades = MonteModelo();
    return propriedades;
}

const TPropriedadeDeModelo* PropriedadeDoModelo(const QString& nome, Qt::CaseSensitivity caso) {
    return ProcureEm(PropriedadesDoModelo(), nome, caso);
}

// The counterpart of ValorDoTexto. `tipo` says which member of the value holds the data; the value
// is not asked for its own type, so the two must match.
QString TextoDoValor(TTipoPublicado tipo, const TValorPublicado& valor) {
    switch (tipo) {
    case T::Inteiro:
        return QString::number(valor.Inteiro);
    case T::Booleano:
        return valor.Logico() ? QStringLiteral("True") : QStringLiteral("False");
    case T::Texto:
        return valor.Texto;
    case T::Cor: {
        const qint64 cor = qx::binario::TColorDe(valor.Cor);
        // A colour that has a name is written by its name; any other becomes a dollar sign and its
        // number in hexadecimal, filled with zeros to eight digits. The number 1193046 without a
        // name gives "$00123456".
        if (const auto nome = qx::NomeDeCor(cor)) return *nome;
        return QLatin1Char('$') + QStringLiteral("%1").arg(cor, 8, 16, QLatin1Char('0')).toUpper();
    }
    case T::Estilos:
        return qx::TextoEstiloFonte(static_cast<TFontStyles>(valor.Inteiro));
    }
    // Reached only with a number outside the cases above. Having no default in the switch lets the
    // compiler warn when a new type is added without its case.
    return QString();
}

// Assigns `valor` only on the way to returning true, so a refused text leaves the caller's value
// as it was. It checks the form of the text; the range of the particular property is checked
// later, in Escreva.
bool ValorDoTexto(TTipoPublicado tipo, const QString& texto, TValorPublicado& valor) {
    switch (tipo) {
    case T::Inteiro: {
        bool ok = false;
        // Blanks around the number are ignored, but the rest must be a whole decimal number that
        // fits an int: " 12 " gives 12, while "12px", an empty text and "3000000000" are refused.
        const int v = texto.trimmed().toInt(&ok);
        if (!ok) return false;
        valor = V::DeInteiro(v);
        return true;
    }
    case T::Booleano: {
        bool v = false;
        if (!qx::LeiaLogico(texto, v)) return false;
        valor = V::DeLogico(v);
        return true;
    }
    case T::Texto:
        // Taken as it is, without trimming, because blanks at the ends are part of a text.
        valor = V::DeTexto(texto);
        return true;
    case T::Cor: {
        const QString t = texto.trimmed();
        // Names are tried first; the hexadecimal form is read only when no name matches.
        std::optional<qint64> cor = qx::CorDoNome(t);
        // Nine characters are the dollar sign and eight digits, so the largest number is FFFFFFFF,
        // or 4294967295. That is more than an int holds, hence the 64-bit reading. Fewer digits
        // are accepted: "$FF" is 255.
        if (!cor && t.startsWith(QLatin1Char('$')) && t.size() <= 9) {
            bool ok = false;
            const qint64 v = t.mid(1).toLongLong(&ok, 16);
            if (ok) cor = v;
        }
        // Two failures meet here: a text that gave no number, and a number that CorDoTColor does
        // not turn into a colour. Both leave `c` empty.
        const std::optional<QColor> c = cor ? qx::binario::CorDoTColor(*cor) : std::nullopt;
        if (!c) return false;
        valor = V::DeCor(*c);
        return true;
    }
    case T::Estilos: {
        const QString t = texto.trimmed();
        // The brackets are required even around a single style. "[]" is valid: nothing is left to
        // split, the loop does not run, and the result is 0, no style at all.
        if (!t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) return false;
        TFontStyles s = 0;
        for (const QString& membro : t.mid(1, t.size() - 2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const TFontStyles um = qx::LeiaEstiloFonte(membro);
            // Zero is the sign for a member that was not recognized. One such member refuses the
            // whole text, so a set is not applied in part.
            if (um == 0) return false;
            s |= um;
        }
        valor = V::DeInteiro(s);
        return true;
    }
    }
    return false;
}

// Finds the class by the object's ClassName(), then the property by name. An unregistered class
// and an unknown property both give false, with `texto` unchanged.
bool LeiaPropriedade(const TBase& objeto, const QString& nome, QString& texto) {
    const TClassePublicada* classe = ClassePublicada(objeto.ClassName());
    return classe && Leia(classe->Procure(nome), objeto, texto);
}

// False covers an unknown class or property, a property without a setter, a text of the wrong form
// and a value out of range; the caller cannot tell them apart from the result.
bool EscrevaPropriedade(TBase& objeto, const QString& nome, const QString& texto) {
    const TClassePublicada* classe = ClassePublicada(objeto.ClassName());
    return classe && Escreva(classe->Procure(nome), objeto, texto);
}

bool LeiaPropriedade(const TModelo& modelo, const QString& nome, QString& texto) {
    return Leia(PropriedadeDoModelo(nome), modelo, texto);
}

// For the model, Nome and Versao are refused because they are published without a setter.
bool EscrevaPropriedade(TModelo& modelo, const QString& nome, const QString& texto) {
    return Escreva(PropriedadeDoModelo(nome), modelo, texto);
}

} // namespace qx
