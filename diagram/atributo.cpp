/*
 * Keeps an attribute of a diagram and the bar its sub-attributes hang from: ownership,
 * cardinality, size, orientation, painting and the flattening into leaf parts. An owner may itself
 * be the bar of another attribute, so the two classes form a tree; owner pointers are kept with a
 * handle and checked with the surface before use. Setters that affect the shown text request a
 * layout; Layout fits the size to the text and the orientation to the side the link uses, and
 * Paint draws the result. Moving an attribute moves its bar, which reroutes the links of its
 * sub-attributes. In a stream load, the Load methods join both through object ids.
 */
#include "diagram/atributo.h"

#include "diagram/dono.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace {
// Leaf parts collected before any further collection is skipped.
constexpr int LimiteDePartes = 50;
// Highest value SetQtdeMultivalorado accepts, and so the most times getChilds repeats an attribute
// whose maximum is open.
constexpr int MaximoQtdeMultivalorado = 1000;

// The object behind a remembered pointer, or null when the surface no longer knows its handle.
template <typename T> T* SeVivo(T* objeto, quint64 handle, const TSuperficie* superficie) {
    if (!objeto) return nullptr;
    // Without a surface there is nobody to ask about the handle, so the pointer is taken as it is.
    if (!superficie) return objeto;
    return superficie->Vivo(handle) ? objeto : nullptr;
}

// Whether walking up from `de` through the owners (an attribute's owner, a bar's attribute) reaches `alvo`.
// The walk is bounded in case a damaged file already closed a loop elsewhere.
bool Alcanca(const TBase* de, const TBase* alvo, const TDonoDosObjetos* modelo) {
    // A chain without a loop passes through each object once at most, so the number of objects is
    // enough steps to reach its top.
    const int limite = modelo ? modelo->QtdObjetos() + 1 : 1000;
    const TBase* p = de;
    for (int passo = 0; p && passo <= limite; ++passo) {
        if (p == alvo) return true;
        // The two kinds alternate going up: a bar leads to its attribute, an attribute to its
        // owner. Any other object is the top of the chain, and `alvo` was not met.
        if (const auto* barra = dynamic_cast<const TBarraDeAtributos*>(p))
            p = barra->Dono();
        else if (const auto* atributo = dynamic_cast<const TAtributo*>(p))
            p = atributo->Dono();
        else
            return false;
    }
    // Still on an object after the last step means the chain runs in a circle. That counts as
    // reached, so callers refuse the new owner instead of extending the loop.
    return p != nullptr;
}

// True for the main selected object as well as for members of the multiple selection; EmSelecao
// tests the latter alone.
bool NaSelecao(const TDonoDosObjetos* modelo, const TBase* objeto) {
    return modelo && (modelo->Selecionado() == objeto || modelo->MultSelecao().contains(objeto));
}
} // namespace

// --------------------------------------------------------------------------------------------- TAtributo

TAtributo::TAtributo(TDonoDosObjetos* modelo, TBase* dono) : TBase(modelo) {
    // A component stream brings the bar along; it attaches itself on Load.
    if (!FDonoObjetos || !FDonoObjetos->staLoading()) FBarra = new TBarraDeAtributos(modelo, this);
    // Comes after the bar is created, so the attribute is complete, bar included, when SetDono
    // links it to its owner.
    if (dono) SetDono(dono);
}

TAtributo::~TAtributo() {
    // Set first: Layout and RefacaLigacoes return at once from here on, should one of the calls
    // below lead back to them.
    Destruindo = true;
    if (FDonoObjetos && (FDonoObjetos->EmDestruicao() || FDonoObjetos->staLoading())) return;
    if (TBase* dono = Dono(); dono && !dono->EmDestruicao()) dono->AtributosLista().removeAll(this);
    // Both directions are cut before the delete. Otherwise the bar's destructor would find its
    // owner and write to an attribute that is being destroyed.
    if (TBarraDeAtributos* barra = std::exchange(FBarra, nullptr)) {
        barra->FDono = nullptr;
        delete barra;
    }
}

TBase* TAtributo::Dono() const {
    return SeVivo(FDono, FDonoHandle, Superficie());
}

int TAtributo::Get_Dono() const {
    const TBase* dono = Dono();
    return dono ? dono->OID() : -1;
}

// Returns false only when the new owner is this attribute or lies below it, and then nothing has
// changed. Null is a valid owner and leaves the attribute free.
bool TAtributo::SetDono(TBase* dono) {
    TBase* antigo = Dono();
    if (dono == antigo) return true;
    if (dono && Alcanca(dono, this, FDonoObjetos)) return false;
    if (antigo) {
        // The old links go before a new one is appended, because OrientacaoDaLigacao and
        // ReativeLigacoes take the first link in FLigacoes as the one to the owner.
        DesligueTudo();
        if (!antigo->EmDestruicao()) antigo->AtributosLista().removeAll(this);
    }
    FDono = dono;
    FDonoHandle = dono ? dono->Handle() : 0;
    MarqueMudou();
    if (!dono) return true;
    if (FDonoObjetos) {
        auto* ligacao = new TLigacao(FDonoObjetos);
        // A refusal by PodeLigar costs only the line: the attribute still gets its owner and
        // enters its list below, and the result is true.
        if (PodeLigar(dono)) {
            dono->LigacoesLista().append(ligacao);
            ligacao->Generate(this, dono);
            FLigacoes.append(ligacao);
        } else {
            delete ligacao;
        }
    }
    // The test keeps the attribute from standing twice in the owner's list, which would give it
    // two places on a bar.
    if (!dono->Atributos().contains(this)) dono->AtributosLista().append(this);
    return true;
}

// ------------------------------------------------------------------------------------------ properties

void TAtributo::SetForcaOrientacao(int v) {
    // 2 puts the circle and the link at the right end with the text to their left; 3 is the mirror
    // image. Other values are ignored.
    if (v != 2 && v != 3) return;
    if (v != FOrientacao) MarqueMudou();
    FOrientacao = v;
    CalculeEncaixes();
    AdjustSize();
}

void TAtributo::DefinaOrientacao(int o) {
    // Can be refused while the model has selection disabled, so callers must read the orientation
    // again instead of assuming the value they passed.
    if ((FDonoObjetos && FDonoObjetos->DisableSelecao()) || o == FOrientacao || (o != 2 && o != 3)) return;
    MarqueMudou();
    FOrientacao = o;
    CalculeEncaixes();
    // The bar sits at the end opposite the circle, so it has to change ends too.
    if (FBarra) FBarra->posicione();
    Repaint();
}

void TAtributo::SetAltura(int v) {
    // This is a minimum: TamanhoDoTexto uses the larger of this value and the height of the text.
    if (v == FAltura) return;
    MarqueMudou();
    FAltura = v;
    SolicitarLayout();
}

void TAtributo::SetIdentificador(bool v) {
    if (v != FIdentificador) MarqueMudou();
    FIdentificador = v;
    Repaint();
}

void TAtributo::SetMultivalorado(bool v) {
    if (v != FMultivalorado) MarqueMudou();
    FMultivalorado = v;
    if (v) {
        // Overwrites the cardinality even if the attribute was multivalued already: a maximum of 5
        // is lost, since SetCardinalidade sets either 1 or 21.
        SetCardinalidade(TCodigoDeCardinalidade::UmN);
    } else {
        if (FMaxCard != 1 || FMinCard != 1) MarqueMudou();
        // Written straight to the fields, because SetMaxCard and SetMinCard call back into
        // SetMultivalorado(false) once both values are 1.
        FMaxCard = 1;
        FMinCard = 1;
    }
    // The cardinality is part of the text shown, so the width changes with the flag.
    if (FTamAuto && AjusteTamanho(true)) RefacaLigacoes();
    Repaint();
}

void TAtributo::SetTamAuto(bool v) {
    if (v != FTamAuto) MarqueMudou();
    FTamAuto = v;
    if (v && AjusteTamanho(true)) RefacaLigacoes();
}

void TAtributo::SetTipoDoValor(const QString& v) {
    if (v != FTipoDoValor) MarqueMudou();
    FTipoDoValor = v;
}

void TAtributo::SetDesvio(int v) {
    if (v != FDesvio) MarqueMudou();
    FDesvio = v;
    AdjustSize();
}

void TAtributo::SetMaxCard(int v) {
    // 1 to 20 are literal maxima and 21 stands for "n", as CardStr shows it.
    if (v <= 0 || v > 21 || v == FMaxCard) return;
    MarqueMudou();
    FMaxCard = v;
    // Reaching (1,1) makes the attribute single-valued; (0,1) leaves the flag as it was.
    if (FMaxCard == 1 && FMinCard == 1) SetMultivalorado(false);
    Repaint();
    SolicitarLayout();
}

void TAtributo::SetMinCard(int v) {
    if (v < 0 || v > 1 || v == FMinCard) return;
    MarqueMudou();
    FMinCard = v;
    if (FMaxCard == 1 && v == 1) SetMultivalorado(false);
    Repaint();
    SolicitarLayout();
}

void TAtributo::SetQtdeMultivalorado(int v) {
    // No repetition at all would drop the attribute from the conversion; the top keeps the collection small.
    if (v < 1 || v > MaximoQtdeMultivalorado || v == FQtdeMultivalorado) return;
    MarqueMudou();
    FQtdeMultivalorado = v;
}

void TAtributo::SetComplemento(const QString& v) {
    if (v == FComplemento) return;
    MarqueMudou();
    FComplemento = v;
}

void TAtributo::SetMaxCardDireto(int v) {
    // Unlike SetMaxCard, neither marks the model changed nor touches the multivalued flag, even
    // when the cardinality becomes (1,1).
    if (v < 1 || v > 21) return;
    FMaxCard = v;
    SolicitarLayout(); // the cardinality text, and so the automatic size, may have changed
}

void TAtributo::SetMinCardDireto(int v) {
    if (v != 0 && v != 1) return;
    FMinCard = v;
    SolicitarLayout();
}

void TAtributo::SetOrientacaoDireta(int v) {
    if (v != 2 && v != 3) return;
    // Neither marks the model nor resizes or repaints; the slots are still recalculated, because
    // the link's end depends on the orientation.
    FOrientacao = v;
    CalculeEncaixes();
}

void TAtributo::SetCardinalidade(TCodigoDeCardinalidade codigo) {
    if (codigo == TCodigoDeCardinalidade::Nenhuma) return;
    // The maximum goes first. Coming from (0,1) with the multivalued flag just set, a minimum of 1
    // set first would give (1,1) for a moment, and SetMinCard would clear the flag again.
    SetMaxCard(qx::MaximoUm(codigo) ? 1 : 21);
    SetMinCard(qx::MinimoUm(codigo) ? 1 : 0);
}

QString TAtributo::CardStr() const {
    const QString maximo = FMaxCard <= 20 ? QString::number(FMaxCard) : QStringLiteral("n");
    return QStringLiteral("(%1,%2)").arg(FMinCard).arg(maximo);
}

// Either kind of part is enough: hidden attributes or visible ones on the bar.
bool TAtributo::Composto() const {
    return !Ocultos().Vazio() || (FBarra && !FBarra->Atributos().isEmpty());
}

void TAtributo::SetOpcional(bool v) {
    // Being optional is not stored separately; it is the minimum cardinality, 0 for optional and 1
    // for required.
    if (v != Opcional()) MarqueMudou();
    SetMinCard(v ? 0 : 1);
}

// ---------------------------------------------------------------------------------------------- sizing

QString TAtributo::TextoExibido() const {
    return FMultivalorado ? FNome + QLatin1Char(' ') + CardStr() : FNome;
}

QSize TAtributo::TamanhoDoTexto() const {
    const int h = std::max(FCanvas.TextHeight(QStringLiteral("H")), FAltura);
    // Room for the circle, its 5 pixel stub and the marker at the far end. With a name 40 wide and
    // h = 16 the width is 67; Paint starts the text at h + 5 = 21, which leaves 46 for it.
    int w = FCanvas.TextWidth(FNome) + h + 11;
    if (FMultivalorado) w += FCanvas.TextWidth(QLatin1Char(' ') + CardStr());
    return QSize(w, h);
}

// Returns whether the size changed. The links are not rerouted here, so callers follow a true
// result with RefacaLigacoes.
bool TAtributo::AjusteTamanho(bool manterDireita) {
    const QSize tamanho = TamanhoDoTexto();
    if (tamanho.width() == Width() && tamanho.height() == Height()) return false;
    int left = Left();
    // With the circle at the right, growth goes to the left so the link's end stays put: left 100
    // and width 60 growing to 80 gives left 80, and the right edge remains at 160.
    if (manterDireita && FOrientacao == 2) left += Width() - tamanho.width();
    // Growing to the text moves nothing else: no notice, no move of the rest of a selection.
    const bool salvo = std::exchange(FAtualizando, true);
    SetBounds(left, Top(), tamanho.width(), tamanho.height());
    FAtualizando = salvo;
    PosicionePontos();
    return true;
}

void TAtributo::RefacaLigacoes() {
    // AjusteTamanho restores FAtualizando before it returns, so a call made after it passes this
    // test.
    if (FAtualizando || Destruindo) return;
    ReativeLigacoes();
    AviseMovido();
}

bool TAtributo::EmSelecao() const {
    return FDonoObjetos && FDonoObjetos->MultSelecao().contains(this);
}

void TAtributo::Organize() {
    // A member of the multiple selection is left alone, together with everything below it.
    if (EmSelecao()) return;
    if (AjusteTamanho(false)) RefacaLigacoes();
    OrganizeAtributos();
}

// Side 1 is the left edge and side 3 the right one, where the circle should then be. On the other
// sides, or without a link, the current orientation stands.
int TAtributo::OrientacaoDaLigacao() const {
    if (FLigacoes.isEmpty()) return FOrientacao;
    const int lado = FLigacoes.first()->MePonto(this);
    if (lado == 1) return 3;
    if (lado == 3) return 2;
    return FOrientacao;
}

void TAtributo::Layout() {
    if (Destruindo || !FBarra) return;
    // The size is settled first, since a new width can move the end the link starts from.
    if (FTamAuto && AjusteTamanho(true)) RefacaLigacoes();
    const int orientacao = OrientacaoDaLigacao();
    if (orientacao == FOrientacao) return;
    // May be refused, hence the comparison after it. Once both orientations agree the method
    // returns above, which ends the cycle of rerouting and layout that AjusteEncaixes starts.
    DefinaOrientacao(orientacao);
    // The link now ends at the other end of the attribute.
    if (FOrientacao == orientacao) RefacaLigacoes();
}

// ----------------------------------------------------------------------------------------------- slots

void TAtributo::SetNome(const QString& texto) {
    TBase::SetNome(texto);
    // The width follows the name, so the automatic size has to be worked out again.
    SolicitarLayout();
}

void TAtributo::FonteChanged() {
    TBase::FonteChanged();
    SolicitarLayout();
}

void TAtributo::ReativeLigacoes() {
    if (FLigacoes.isEmpty()) return;
    TLigacao* ligacao = FLigacoes.first();
    // On an entity the owner's spreading places the lines; on a relationship or a bar they move now.
    const bool parada = dynamic_cast<TBaseEntidade*>(ligacao->Ponta) != nullptr;
    // A suspension already in force stays so during Ative, and the earlier value is put back
    // afterwards.
    const bool suspenso = std::exchange(ligacao->FSuspendLineMove, parada || ligacao->FSuspendLineMove);
    ligacao->Ative();
    ligacao->FSuspendLineMove = suspenso;
}

void TAtributo::CalculeEncaixes() {
    TBase::CalculeEncaixes();
    // The link always meets the attribute at the end where its circle is.
    const QPoint ponto = FOrientacao == 2 ? Encaixe[3] : Encaixe[1];
    // With one point on the four sides, a link lands at the circle whichever side it picks; the
    // side picked still tells OrientacaoDaLigacao where the owner lies.
    for (int lado = 1; lado <= 4; ++lado)
        Encaixe[lado] = ponto;
}

TBase* TAtributo::AjusteEncaixes(TLigacao*) {
    // Routed again: the side the link now uses may ask for the other orientation.
    SolicitarLayout();
    return this;
}

void TAtributo::SelecionarAtributos() {
    MeSelecione();
}

void TAtributo::MeSelecione() {
    if (FDonoObjetos) FDonoObjetos->AlterneSelecao(this);
    // Goes down the tree: the bar calls MeSelecione on its attributes, and each of them passes it
    // on to its own bar.
    if (FBarra) FBarra->MeSelecione();
}

void TAtributo::OrganizeAtributos() {
    if (FBarra) FBarra->OrganizeAtributos();
}

bool TAtributo::Load() {
    bool ok = TBase::Load();
    // -1 means the stream recorded no owner.
    if (_FDono != -1 && FDonoObjetos) {
        TBase* dono = FDonoObjetos->FindByID(_FDono);
        if (!dono || dono == this) {
            FDonoObjetos->Erro(
                this,
                QStringLiteral("O dono %1 do atributo \"%2\" não existe no modelo").arg(_FDono).arg(FNome),
                0);
            return false;
        }
        // If the owner is a bar not yet attached to its attribute, the chain ends early here. The
        // bar's own Load repeats the test, so whichever of the two would close the loop is
        // refused.
        if (Alcanca(dono, this, FDonoObjetos)) {
            FDonoObjetos->Erro(
                this,
                QStringLiteral("O atributo \"%1\" não pode pertencer a um de seus subatributos").arg(FNome),
                0);
            return false;
        }
        TBase* antigo = Dono();
        if (antigo && antigo != dono) antigo->AtributosLista().removeAll(this);
        // The fields are set directly, because SetDono would create another link and mark the
        // model changed.
        FDono = dono;
        FDonoHandle = dono->Handle();
        if (!dono->Atributos().contains(this)) dono->AtributosLista().append(this);
    }
    Repaint();
    return ok;
}

void TAtributo::getChilds(TPartesDeAtributo& lista) {
    getChilds(lista, 0);
}

void TAtributo::getChilds(TPartesDeAtributo& lista, int nivel) {
    // Tested on entry only, so the list can grow past the limit: a leaf entered with 50 parts
    // collected still appends all its repetitions. The depth limit ends the recursion on its own.
    if (lista.size() > LimiteDePartes || nivel >= TConjPAtt::ProfundidadeMaxima) return;
    int repeticoes = 1;
    if (FMultivalorado) {
        repeticoes = FMaxCard;
        if (FMaxCard == 21) {
            repeticoes = FQtdeMultivalorado;
            // The conversion warns once about the assumed number of fields, unless the user accepts all.
            if (FDonoObjetos && !FDonoObjetos->YesToAll) FDonoObjetos->AvisoMultivalorado = true;
        }
    }
    if (IgnoreMult) repeticoes = 1;
    // A composite adds its parts and not itself. With a maximum of 3 and two simple sub-attributes
    // a and b, the list receives a, b, a, b, a, b.
    for (int i = 0; i < repeticoes; ++i) {
        if (!Composto()) {
            lista.append(TParteDeAtributo{this, nullptr});
            continue;
        }
        if (FBarra) {
            const QList<TBase*> subatributos = FBarra->Atributos();
            for (TBase* sub : subatributos) {
                if (auto* atributo = dynamic_cast<TAtributo*>(sub)) atributo->getChilds(lista, nivel + 1);
            }
        }
        // The hidden parts belong to this attribute and repeat with it.
        if (!Ocultos().Vazio()) AOcultos()->getChilds(lista);
    }
}

// ------------------------------------------------------------------------------------- bounds, painting

void TAtributo::SetBounds(int left, int top, int width, int height) {
    const quint64 eu = Handle();
    TBase::SetBounds(left, top, width, height);
    if (FDonoObjetos && !FDonoObjetos->Vivo(eu)) return;
    // Missing while a stream is loading, until the bar's Load attaches it.
    if (FBarra) {
        FBarra->posicione();
        FBarra->Repaint();
    }
}

void TAtributo::DblClick() {
    SetIdentificador(!FIdentificador);
}

void TAtributo::PinturaDispensada() {
    // Tests the same two things Layout mends, so a paint asks for a pass only when there is
    // something to do and does not keep requesting layouts.
    if (!FBarra) return;
    // Painting never changes geometry: a stale size or orientation is mended by the next layout pass.
    if ((FTamAuto && TamanhoDoTexto() != BoundsRect().size()) || OrientacaoDaLigacao() != FOrientacao)
        SolicitarLayout();
}

void TAtributo::Paint(QPainter& painter) {
    if (!FBarra) return;
    PinturaDispensada(); // what a paint does besides drawing
    if (FAtualizando) return;
    const int w = Width();
    const int h = Height();
    const QString texto = TextoExibido();
    TCanvas& c = FCanvas;
    c.Begin(&painter);
    c.Pen.Style = Qt::SolidLine;
    c.Pen.Width = 1;
    c.Pen.ModoXor = false;
    c.Pen.Color = Qt::black;
    const int alturaTexto = c.TextHeight(QStringLiteral("W"));
    const int topoTexto = (h - alturaTexto) / 2 - 1;
    c.Brush.Color = QColor(54, 54, 150);
    // An identifier has a filled circle, any other attribute a hollow one.
    c.Brush.Limpo = !FIdentificador;
    // For h = 16 the circle is 13 wide and the stub runs at y = 8.
    const int d = h - 3;
    const int y = (h - 4) / 2 + 2;
    const bool comSubatributos = !FBarra->Atributos().isEmpty();
    if (FOrientacao == 3) {
        c.MoveTo(0, y);
        c.LineTo(5, y);
        c.Ellipse(5, 0, d + 5, d);
        // A small square at the end away from the circle, where the bar stands, shows that there
        // are sub-attributes.
        if (comSubatributos) c.Rectangle(w - 4, (h - 4) / 2, w, (h + 4) / 2);
        QRect r = qx::Retangulo(h + 5, topoTexto, w, topoTexto + alturaTexto);
        // The fill chosen for the circle must not carry over to the text background.
        c.Brush.Limpo = true;
        c.DrawText(r, texto, DT_WORDBREAK | DT_EXPANDTABS);
    } else {
        c.MoveTo(w - 5, y);
        c.LineTo(w, y);
        c.Ellipse(w - d - 5, 0, w - 5, d);
        if (comSubatributos) c.Rectangle(0, (h - 4) / 2, 4, (h + 4) / 2);
        QRect r = qx::Retangulo(0, topoTexto, w - h - 5, topoTexto + alturaTexto);
        c.Brush.Limpo = true;
        c.DrawText(r, texto, DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS);
    }
    if (Composto()) {
        const QColor cor = c.FontColor;
        c.FontColor = Qt::blue;
        const QString asterisco = QStringLiteral("*");
        c.TextOut(FOrientacao == 3 ? 0 : w - c.TextWidth(asterisco), 0, asterisco);
        // The canvas is a member that outlives this paint, so the font colour is put back.
        c.FontColor = cor;
    }
    c.End();
}

// ------------------------------------------------------------------------------------- TBarraDeAtributos

TBarraDeAtributos::TBarraDeAtributos(TDonoDosObjetos* modelo, TAtributo* dono)
    : TBase(modelo), FDono(dono), FDonoHandle(dono ? dono->Handle() : 0) {
    FNula = true;
    posicione();
}

TBarraDeAtributos::~TBarraDeAtributos() {
    // Clears the owner's pointer only if it still names this bar. When the attribute itself
    // deletes the bar, FDono is already null and nothing is written.
    if (TAtributo* dono = Dono(); dono && dono->FBarra == this) dono->FBarra = nullptr;
}

TAtributo* TBarraDeAtributos::Dono() const {
    return SeVivo(FDono, FDonoHandle, Superficie());
}

int TBarraDeAtributos::Get_Dono() const {
    const TAtributo* dono = Dono();
    return dono ? dono->OID() : -1;
}

void TBarraDeAtributos::posicione() {
    const TAtributo* dono = Dono();
    if (!dono) return;
    const int l = dono->Left();
    const int t = dono->Top();
    const int w = dono->Width();
    const int h = dono->Height();
    const int n = static_cast<int>(FAtributos.size());
    const int x = dono->ForcaOrientacao() == 2 ? l - 2 : l + w - 5;
    // Span between the middles of the first and last sub-attribute, using the owner's height and a
    // gap of 2. For h = 16, three give 38 and one gives 2; none gives -16, which is raised to 2.
    int b = n * (h + 2) - h;
    if (b < 0) b = 2;
    // Centred on the owner's middle: with t = 100, h = 16 and b = 38 the bar starts at 89.
    SetBounds(x, t + h / 2 - b / 2, 6, b);
    const QList<TBase*> subatributos = FAtributos;
    for (TBase* sub : subatributos) {
        // Links of selected sub-attributes are left as they are here.
        if (!NaSelecao(FDonoObjetos, sub)) sub->ReativeLigacoes();
    }
}

void TBarraDeAtributos::MeSelecione() {
    const QList<TBase*> subatributos = FAtributos;
    for (TBase* sub : subatributos) {
        if (auto* atributo = dynamic_cast<TAtributo*>(sub)) atributo->MeSelecione();
    }
}

TBase* TBarraDeAtributos::AjusteEncaixes(TLigacao* ligacao) {
    CalculeEncaixes();
    const int n = static_cast<int>(FAtributos.size());
    // Fewer than two have no spacing, and n - 1 below would divide by zero; the ordinary slots
    // serve then.
    if (n < 2 || !ligacao) return this;
    // The bar can be either end of the link; the sub-attribute is the other one.
    const TBase* sub = ligacao->Pai != this ? ligacao->Pai : ligacao->Ponta;
    const int i = static_cast<int>(FAtributos.indexOf(sub));
    if (i < 0) return this;
    // Evenly spaced by position in the list: with three on a bar 38 high, the second meets it 19
    // below the top. OrganizeAtributos uses the same step, which keeps the lines level.
    const QPoint ponto(Left() + Width() / 2, Top() + i * (Height() / (n - 1)));
    for (int lado = 1; lado <= 4; ++lado)
        Encaixe[lado] = ponto;
    return this;
}

void TBarraDeAtributos::AviseClique() {
    // The click is reported for the owner attribute, so the bar does not act as an object of its
    // own.
    if (FDonoObjetos && Dono()) FDonoObjetos->Poste(qx::MSG_CLIQUE_BASE, Dono(), 0);
}

void TBarraDeAtributos::OrganizeAtributos() {
    if (FAtributos.isEmpty()) return;
    posicione();
    const QList<TBase*> subatributos = FAtributos;
    const int n = static_cast<int>(subatributos.size());
    const int orientacao = Dono() ? Dono()->ForcaOrientacao() : 3;
    for (int i = 0; i < n; ++i) {
        auto* sub = dynamic_cast<TAtributo*>(subatributos[i]);
        if (!sub) continue;
        sub->DefinaOrientacao(orientacao);
        const int meio = Left() + Width() / 2;
        // Reads the orientation back because DefinaOrientacao may have refused it. Either way the
        // circle's end is 8 pixels from the middle of the bar.
        const int left = sub->ForcaOrientacao() == 2 ? meio - sub->Width() - 8 : meio + 8;
        const int top =
            n == 1 ? Top() - sub->Height() / 2 + 1 : Top() + i * (Height() / (n - 1)) - sub->Height() / 2;
        sub->SetBounds(left, top, sub->Width(), sub->Height());
    }
    // Runs after the siblings are placed, so each lower level is arranged around its final
    // position.
    for (TBase* sub : subatributos)
        sub->OrganizeAtributos();
}

bool TBarraDeAtributos::Load() {
    bool ok = TBase::Load();
    if (_FDono == -1 || !FDonoObjetos) return ok;
    auto* dono = dynamic_cast<TAtributo*>(FDonoObjetos->FindByID(_FDono));
    if (!dono) {
        FDonoObjetos->Erro(
            this, QStringLiteral("O atributo %1 da barra de atributos não existe no modelo").arg(_FDono), 0);
        return false;
    }
    // An attribute has one bar; a second in the stream is refused and the first stays attached.
    if (dono->FBarra && dono->FBarra != this) {
        FDonoObjetos->Erro(
            this, QStringLiteral("O atributo \"%1\" já possui uma barra de atributos").arg(dono->Nome()), 0);
        return false;
    }
    if (Alcanca(dono, this, FDonoObjetos)) {
        FDonoObjetos->Erro(this,
                           QStringLiteral("O atributo \"%1\" não pode pertencer a um de seus subatributos")
                               .arg(dono->Nome()),
                           0);
        return false;
    }
    // From here the attribute has its bar, which Layout and Paint need before they do anything.
    FDono = dono;
    FDonoHandle = dono->Handle();
    dono->FBarra = this;
    return ok;
}

void TBarraDeAtributos::Paint(QPainter& painter) {
    // With one sub-attribute or none there is no bar to see; a single link runs straight to the
    // owner.
    if (FAtualizando || FAtributos.size() < 2) return;
    const int w = Width();
    const int h = Height();
    const TAtributo* dono = Dono();
    TCanvas& c = FCanvas;
    c.Begin(&painter);
    c.Pen.Style = Qt::SolidLine;
    c.Pen.Width = 1;
    c.Pen.ModoXor = false;
    c.Pen.Color = Qt::black;
    c.MoveTo(w / 2, 0);
    c.LineTo(w / 2, h);
    // Towards the owner attribute.
    c.MoveTo(w / 2, h / 2);
    // Orientation 2 puts the bar at the owner's left end, so the stub goes right; otherwise it
    // goes left.
    c.LineTo(dono && dono->ForcaOrientacao() == 2 ? w : 0, h / 2);
    c.End();
}

void TBarraDeAtributos::MouseDown(const TEventoMouse& e) {
    // A press on the bar selects its attribute: Ctrl or Shift toggles it in the selection, a plain
    // press makes it the selected object and empties the multiple selection.
    TAtributo* dono = Dono();
    if (!dono || !FDonoObjetos) return;
    if (e.Ctrl() || e.Shift()) {
        FDonoObjetos->AlterneSelecao(dono);
        return;
    }
    FDonoObjetos->SetSelecionado(dono);
    FDonoObjetos->LimpeMultSelecao();
}
