// The property tables of the binary model file: the properties every control carries, around the
// published properties of each class (model/uPropriedades.h), which say what each class writes and reads.
//
// Choices the format leaves to us, fixed here (value encodings: uBinario_valores.cpp; which of the published
// properties are written: uPropriedades.cpp):
// - A diagram object writes its font only when its family or size differs from the standard face; its colour
//   and styles always travel as FontColor and FontStyles.

#include "model/uBinario_props.h"

#include "diagram/fontes.h"
#include "model/mer.h"
#include "model/uPropriedades.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace qx::binario {

namespace {

using P = TPropriedadeObjeto;
using PM = TPropriedadeModelo;
using T = TTipoPropriedade;

// Limits the model's stored Left, Top, Width and Height when they are read, through Coordenada and
// Tamanho. A diagram object's bounds don't use it: their check is the Aceita of the published
// property, when it has one.
constexpr qint64 LimiteDeCoordenada = 1000000;
// Applies to both Font.Height and Font.Size, of objects and of the model, on either side of zero
// because heights are stored negative: -11 passes, 1001 and -1001 are refused.
constexpr int LimiteDeFonte = 1000;

// Whether an object's font is not the standard face at its standard size.
bool FontePropria(const TBase& b) {
    const QFont padrao = qx::FontePadrao();
    const QFont f = b.Font();
    // Sizes are compared in pixels, so a font set in points equals one set in pixels when they
    // come out the same height. Bold, italic and the other styles don't count here, since they are
    // written apart from the font.
    return f.family() != padrao.family() || PixelsDaFonte(f) != PixelsDaFonte(padrao);
}

// ------------------------------------------------------------------------------------------ builders

bool Intervalo(const TValorFluxo& v, qint64 minimo, qint64 maximo) {
    return v.Inteiro >= minimo && v.Inteiro <= maximo;
}

// With no writer, setter or range check, the entry only lets a value of that type pass and then
// drops it. Callers that want more fill in the functions on the returned entry.
template <class Alvo> TPropriedade<Alvo> Aceito(const char* nome, T tipo, bool prefixo = false) {
    TPropriedade<Alvo> p;
    p.Nome = QLatin1String(nome);
    p.Tipo = tipo;
    p.Prefixo = prefixo;
    return p;
}

// The properties every control accepts; `Left`..`Visible` get their writers from the caller.
template <class Alvo> std::vector<TPropriedade<Alvo>> Comuns() {
    using PA = TPropriedade<Alvo>;
    // The order of this list is the stream order, so later code fills entries in place instead of
    // appending its own. A name that ends in a dot is a prefix entry; the others match whole names
    // only.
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

// The pointer goes straight into the vector, so it is good only until the vector grows or loses an
// entry; finish with it before any push_back or erase. The name must be one that Comuns lists,
// because callers dereference the result unchecked.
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
// Zero is a valid size but a negative one is not, unlike Coordenada, which lets a position lie
// left of or above the origin.
bool Tamanho(const TValorFluxo& v) {
    return Intervalo(v, 0, LimiteDeCoordenada);
}
bool AlturaDeFonte(const TValorFluxo& v) {
    return Intervalo(v, -LimiteDeFonte, LimiteDeFonte);
}

// ---------------------------------------------------------------------------- published properties

TTipoPropriedade TipoNoFluxo(TTipoPublicado tipo) {
    switch (tipo) {
    case TTipoPublicado::Inteiro:
        return T::Inteiro;
    case TTipoPublicado::Booleano:
        return T::Booleano;
    case TTipoPublicado::Texto:
        return T::Texto;
    case TTipoPublicado::Cor:
        return T::Cor;
    case TTipoPublicado::Estilos:
        return T::Estilos;
    }
    return T::Qualquer;
}

// The value a stream value (of an accepted type) stands for.
TValorPublicado ValorDoFluxo(TTipoPublicado tipo, const TValorFluxo& x) {
    // Expects a value that already passed ValorAceito for the matching stream type. Booleans
    // arrive in the integer field, and colours may be a number or a name; CorDoValor resolves
    // both.
    switch (tipo) {
    case TTipoPublicado::Inteiro:
        return TValorPublicado::DeInteiro(x.Inteiro);
    case TTipoPublicado::Booleano:
        return TValorPublicado::DeLogico(x.Inteiro != 0);
    case TTipoPublicado::Texto:
        return TValorPublicado::DeTexto(x.Texto);
    case TTipoPublicado::Cor:
        return TValorPublicado::DeCor(CorDoValor(x));
    case TTipoPublicado::Estilos:
        // The set becomes a bit mask in the order bold, italic, underline, strike-out: a set of
        // fsBold and fsUnderline gives 1 + 4 = 5.
        return TValorPublicado::DeInteiro(EstilosDoValor(x));
    }
    return {};
}

// Every branch has to write the name and then exactly one value, or the records after it would be
// misread. Colours and sets do it in two calls, as their writers emit the value alone.
void EscrevaPublicado(TEscritorFluxo& w, const QString& nome, TTipoPublicado tipo, const TValorPublicado& v) {
    switch (tipo) {
    case TTipoPublicado::Inteiro:
        w.Propriedade(nome, v.Inteiro);
        return;
    case TTipoPublicado::Booleano:
        w.PropriedadeBool(nome, v.Logico());
        return;
    case TTipoPublicado::Texto:
        w.PropriedadeTexto(nome, v.Texto);
        return;
    case TTipoPublicado::Cor:
        w.EscrevaNomeDePropriedade(nome);
        w.EscrevaCor(TColorDe(v.Cor));
        return;
    case TTipoPublicado::Estilos:
        w.EscrevaNomeDePropriedade(nome);
        w.EscrevaConjunto(MembrosDeEstilo(static_cast<TFontStyles>(v.Inteiro)));
        return;
    }
}

// The stream's entry of a published property (the registry's entries live as long as the program).
template <class Alvo> void Publique(TPropriedade<Alvo>& p, const TPropriedadePublicada<Alvo>& r) {
    // Only the name, type and functions are replaced, so an entry taken from Comuns keeps its
    // place in the stream order.
    p.Nome = r.Nome;
    p.Tipo = TipoNoFluxo(r.Tipo);
    if (r.SomenteLeitura()) return; // never written; read and ignored
    p.Grave = [&r](Alvo& alvo, TEscritorFluxo& w) {
        const TValorPublicado v = r.Leia(alvo);
        // A property without an Armazenada test is written every time; with one, the test sees the
        // current value and decides whether the record appears at all.
        if (!r.Armazenada || r.Armazenada(alvo, v)) EscrevaPublicado(w, r.Nome, r.Tipo, v);
    };
    p.Atribua = [&r](Alvo& alvo, const TValorFluxo& x) { r.Escreva(alvo, ValorDoFluxo(r.Tipo, x)); };
    // The registry's check is given the converted value, the same one Escreva will receive, so its
    // rule is stated once in published terms and not in stream terms.
    if (r.Aceita) p.Valide = [&r](const TValorFluxo& x) { return r.Aceita(ValorDoFluxo(r.Tipo, x)); };
}

template <class Alvo> TPropriedade<Alvo> Publicada(const TPropriedadePublicada<Alvo>& r) {
    TPropriedade<Alvo> p;
    Publique(p, r);
    return p;
}

// Sets one detail of an object's font.
void MudeFonte(TBase& b, const std::function<void(QFont&)>& mude) {
    // The font's details come as separate records, so each setter copies the current font, changes
    // its own detail and puts the font back. Building a new font here would lose what earlier
    // records had set.
    QFont f = b.Font();
    mude(f);
    b.SetFont(f);
}

std::vector<P> ComunsDoObjeto(const TClassePublicada& publicada) {
    std::vector<P> v = Comuns<TBase>();
    // Fills the slot that Comuns reserved for a published property and hands back the registry
    // entry, not the slot, so a writer may keep a reference to it after this function returns.
    const auto publicadaComum = [&](const char* nome) -> const TPropriedadeDeObjeto& {
        const TPropriedadeDeObjeto* r = publicada.Procure(QLatin1String(nome), Qt::CaseSensitive);
        Q_ASSERT(r);
        Publique(*Entrada(v, nome), *r);
        return *r;
    };
    for (const char* nome : {"Left", "Top", "Width", "Height"})
        publicadaComum(nome);

    P* cursor = Entrada(v, "Cursor");
    cursor->Grave = [](TBase& b, TEscritorFluxo& w) {
        const int numero = NumeroDoCursor(b.Cursor());
        // Zero is the ordinary arrow, and also what a shape missing from the cursor table gives;
        // neither is written. A pointing hand writes -21.
        if (numero == 0) return;
        w.EscrevaNomeDePropriedade(QStringLiteral("Cursor"));
        w.EscrevaCursor(numero);
    };
    cursor->Atribua = [](TBase& b, const TValorFluxo& x) { b.SetCursor(FormaDoCursor(CursorDoValor(x))); };

    const TPropriedadeDeObjeto& cor = publicadaComum("Color");
    // Uses the same test as the writer of Color, so ParentColor = False appears exactly when a
    // colour does. Change one condition and the other must follow.
    Entrada(v, "ParentColor")->Grave = [&cor](TBase& b, TEscritorFluxo& w) {
        if (!cor.Armazenada || cor.Armazenada(b, cor.Leia(b)))
            w.PropriedadeBool(QStringLiteral("ParentColor"), false);
    };

    // This one entry writes all the Font.* records in a row; the dotted entries after it have no
    // writers and serve only for reading.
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
        // The sign is dropped, so -11 and 11 both give an 11-pixel font. Zero leaves the size
        // alone, as setPixelSize needs a positive number.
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
        // All four styles are set, on or off, so the record replaces the earlier styles: a set of
        // just fsItalic also turns bold off, and an empty set clears them all.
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

// The published properties the stream writes among every control's own, at their places there.
bool EntreAsComuns(const QString& nome) {
    // Must list the same names that ComunsDoObjeto fills from the registry. One missing here would
    // be appended again by DaClasse and written twice; one too many would never be written.
    for (const char* n : {"Left", "Top", "Width", "Height", "Color"}) {
        if (nome == QLatin1String(n)) return true;
    }
    return false;
}

std::vector<P> DaClasse(const TClassePublicada& publicada) {
    std::vector<P> v = ComunsDoObjeto(publicada);
    for (const TPropriedadeDeObjeto& r : publicada.Propriedades) {
        if (!EntreAsComuns(r.Nome)) v.push_back(Publicada(r));
    }
    // Object-valued control properties that files may hold.
    v.push_back(Aceito<TBase>("AOcultos", T::Qualquer));
    // Needed beside the plain entry above, since a prefix matches only names with something after
    // the dot: "AOcultos" itself is not covered by "AOcultos.".
    v.push_back(Aceito<TBase>("AOcultos.", T::Qualquer, true));
    v.push_back(Aceito<TBase>("Atributos", T::Qualquer));
    v.push_back(Aceito<TBase>("Ligacoes", T::Qualquer));
    return v;
}

std::vector<TClasseBinaria> MonteClasses() {
    std::vector<TClasseBinaria> classes;
    for (const TClassePublicada& c : qx::ClassesPublicadas())
        classes.push_back(TClasseBinaria{c.Nome, c.Crie, DaClasse(c)});
    // The classes leave here without their lookup tables; Procure finds nothing in a class until
    // Indexe has run on it, which Classe sees to.
    return classes;
}

template <class Alvo>
const TPropriedade<Alvo>* ProcureEm(const std::vector<TPropriedade<Alvo>>& v, const QString& nome) {
    for (const auto& p : v) {
        // "Margins." matches "Margins.Left" but not the bare "Margins.". The first entry that fits
        // wins, so order matters when a prefix and a plain name overlap.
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
    // Unlike an object's, the model's colour is written without any test, and so is the
    // ParentColor = False that goes with it.
    cor->Grave = [](TModelo& m, TEscritorFluxo& w) {
        w.EscrevaNomeDePropriedade(QStringLiteral("Color"));
        w.EscrevaCor(TColorDe(m.Color()));
    };
    cor->Atribua = [](TModelo& m, const TValorFluxo& x) { m.SetColor(CorDoValor(x)); };
    Entrada(v, "ParentColor")->Grave = [](TModelo&, TEscritorFluxo& w) {
        w.PropriedadeBool(QStringLiteral("ParentColor"), false);
    };
    // Even though the model ignores these two values, they still have to be within range to be
    // accepted.
    Entrada(v, "Font.Height")->Valide = AlturaDeFonte;
    Entrada(v, "Font.Size")->Valide = AlturaDeFonte;
    // Its own font goes after the model type; the model's font is the program's bold face, read and left.
    const auto retire = [&v](const char* nome) {
        auto it =
            std::find_if(v.begin(), v.end(), [nome](const PM& p) { return p.Nome == QLatin1String(nome); });
        // Moved out before the erase, which shifts the later entries: pointers obtained from
        // Entrada, such as the one for Color, must not be used after this. The name must exist in
        // the list.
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

    const auto publicada = [&v](const char* nome) {
        const TPropriedadeDeModelo* r = qx::PropriedadeDoModelo(QLatin1String(nome), Qt::CaseSensitive);
        Q_ASSERT(r);
        v.push_back(Publicada(*r));
    };
    // From here the order of the push_back calls is the order written: TipoDeModelo, the font
    // records, ParentFont, Autor, Observacao. The accepted-only entries above write nothing, so
    // their place doesn't affect the output.
    publicada("TipoDeModelo");
    v.push_back(std::move(fonte));
    v.push_back(std::move(paiFonte));
    publicada("Autor");
    publicada("Observacao");
    return v;
}

} // namespace

// --------------------------------------------------------------------------------------------- public

void TClasseBinaria::Indexe() {
    Exatas.clear();
    Prefixos.clear();
    // Positions are stored rather than pointers, so the tables stay right when the class is copied
    // or moved. Prefixos comes out in ascending order, which Procure relies on, and a repeated
    // plain name keeps its first position.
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
    // The vector's size stands for "not found". For "Margins.Left" there is no exact entry, so the
    // prefixes are tried and "Margins.", at position 11, is taken.
    if (const auto it = Exatas.constFind(nome); it != Exatas.cend()) achada = it.value();
    for (size_t i : Prefixos) {
        // The prefixes ascend, so once one lies beyond the exact match no later one can come
        // before it.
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
    // Holds pointers into the vector above, which therefore has to be complete first and never
    // change afterwards. Both are built once, on the first call, and last as long as the program.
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
    // Walks the list without an index. The bare "Font" entry counts as unknown, as in the object
    // classes, while "Font.Name" and the other dotted names are found.
    const TPropriedadeModelo* p = ProcureEm(PropriedadesDoModelo(), nome);
    return p && p->Nome == QLatin1String("Font") ? nullptr : p;
}

} // namespace qx::binario
