/*
 * Gives entity boxes their self-relationship and associative entities the relationship drawn
 * inside them. A box holds a pointer to such a companion, and the companion points back through
 * FPai. Interactive creation makes the companion at once, while a model being read only stores its
 * identifier, which Load later turns into the pointer, so all objects must exist before Load runs.
 * Destructors cut the link before deleting the companion, and they leave it alive while the model
 * is loading. The associative entity passes its updating state and bounds inward, and uses the
 * last mouse position to choose which of the two objects a click or movement concerns.
 */
#include "diagram/entidade.h"

#include "diagram/dono.h"
#include "diagram/ligacao.h"
#include "diagram/relacao.h"
#include "shell/uAux.h"

#include <QPainter>
#include <utility>

// ----------------------------------------------------------------------------------------- TBaseEntidade

TBaseEntidade::TBaseEntidade(TDonoDosObjetos* modelo, TControle* dono) : TBase(modelo, dono) {}

TBaseEntidade::~TBaseEntidade() {
    // Set at once: the self-relationship's links go now, and nothing may lay this object out again.
    Destruindo = true;
    // While the whole model is being destroyed, the self-relationship is left alone here, pointers
    // included.
    if (!FAutoRelacao || !FDonoObjetos || FDonoObjetos->EmDestruicao()) return;
    // The two objects are separated before the deletion, so nothing that runs during it can reach
    // one from the other through these pointers.
    TAutoRelacao* autoRel = std::exchange(FAutoRelacao, nullptr);
    autoRel->FPai = nullptr;
    if (!FDonoObjetos->staLoading()) delete autoRel;
}

// The -1 given for "none" is the same value Load takes as "nothing to resolve", so a stored
// identifier survives writing and reading unchanged.
int TBaseEntidade::Get_AutoRelacao() const {
    return FAutoRelacao ? FAutoRelacao->OID() : -1;
}

bool TBaseEntidade::AutoRelacionar(const QString& nome) {
    if (FAutoRelacao || !FDonoObjetos) return false;
    MarqueMudou();
    auto* autoRel = new TAutoRelacao(FDonoObjetos);
    // Assigned before the links are made, so anything that linking triggers on this entity already
    // finds its self-relationship.
    FAutoRelacao = autoRel;
    const bool primeira = autoRel->Relacione(this);
    // The entity is related twice because a self-relationship has both ends on the same box. The
    // call stands before `primeira` so that short-circuiting cannot skip it when the first one
    // failed.
    const bool ok = autoRel->Relacione(this) && primeira;
    autoRel->SetNome(nome);
    autoRel->FPai = this;
    const int l = Left();
    const int t = Top();
    const int w = Width();
    const int h = Height();
    // Placed 30 pixels to the right, two thirds of the entity's height and twice as wide as high.
    // An entity at (10, 20) measuring 120 by 60 gets one at (160, 30) measuring 80 by 40.
    autoRel->SetBounds(l + w + 30, t + h / 6, 2 * (h - h / 3), h - h / 3);
    const QPoint posto = autoRel->BoundsRect().topLeft();
    autoRel->Reenquadre();
    // Moved back into the drawing area without re-routing: lay it out again where it now stands.
    if (autoRel->BoundsRect().topLeft() != posto) autoRel->AdjustSize();
    // Both links are needed; with either missing the new object is discarded and the entity ends
    // without a self-relationship.
    if (!ok) {
        delete autoRel;
        FAutoRelacao = nullptr;
    }
    // A multiple selection is left as it is. Without one, the new object becomes the primary
    // selection, or the selection is set to none after a failure.
    if (FDonoObjetos->MultSelecao().isEmpty()) FDonoObjetos->SetSelecionado(ok ? FAutoRelacao : nullptr);
    // The previous value is restored rather than false, so a caller that had already suspended
    // updates keeps them suspended.
    const bool salvo = std::exchange(FAtualizando, true);
    AdjustSize();
    FAtualizando = salvo;
    return ok;
}

bool TBaseEntidade::DestruirAutoRelacao() {
    if (!FAutoRelacao) return false;
    MarqueMudou();
    delete std::exchange(FAutoRelacao, nullptr);
    return true;
}

void TBaseEntidade::ReativeLigacoes() {
    TBase::ReativeLigacoes();
    // The self-relationship's docking side is known before the links are spread.
    if (FAutoRelacao) FAutoRelacao->NeedPaint();
}

void TBaseEntidade::SetBounds(int left, int top, int width, int height) {
    const quint64 eu = Handle();
    TBase::SetBounds(left, top, width, height);
    if (FDonoObjetos && !FDonoObjetos->Vivo(eu)) return;
    if (FAutoRelacao) FAutoRelacao->NeedPaint();
}

// Turns the identifier stored by Set_AutoRelacao into a pointer. A missing object and one of
// another type both fail the cast, are reported as the same error, and end the load with false
// before the base class runs.
bool TBaseEntidade::Load() {
    if (_FAutoRelacao != -1) {
        auto* autoRel =
            FDonoObjetos ? dynamic_cast<TAutoRelacao*>(FDonoObjetos->FindByID(_FAutoRelacao)) : nullptr;
        if (!autoRel) {
            if (FDonoObjetos)
                FDonoObjetos->Erro(this,
                                   QStringLiteral("O auto-relacionamento %1 de \"%2\" não existe no modelo")
                                       .arg(_FAutoRelacao)
                                       .arg(FNome),
                                   0);
            return false;
        }
        FAutoRelacao = autoRel;
        autoRel->FPai = this;
    }
    return TBase::Load();
}

// The three tones occupy neighbouring pixel lines at the right and bottom. For a box of 100 by 60,
// the black outline reaches (97, 57), the darker shadow runs at 98 and 58, and the lighter one at
// 99 and 59.
void TBaseEntidade::PinteCaixa(TCanvas& canvas) {
    const int w = Width();
    const int h = Height();
    canvas.Pen.Style = Qt::SolidLine;
    canvas.Pen.Width = 1;
    canvas.Pen.ModoXor = false;
    canvas.Pen.Color = Qt::black;
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, h - 3);
    canvas.LineTo(w - 3, h - 3);
    canvas.LineTo(w - 3, 0);
    canvas.LineTo(0, 0);
    canvas.Pen.Color = QColor(112, 112, 112);
    canvas.MoveTo(w - 2, 0);
    canvas.LineTo(w - 2, h - 2);
    canvas.LineTo(0, h - 2);
    canvas.Pen.Color = QColor(179, 179, 179);
    canvas.MoveTo(w - 1, 0);
    canvas.LineTo(w - 1, h - 1);
    canvas.LineTo(0, h - 1);
}

void TBaseEntidade::Paint(QPainter& painter) {
    if (FAtualizando) return;
    FCanvas.Begin(&painter);
    PinteCaixa(FCanvas);
    PinteNome(FCanvas);
    FCanvas.End();
}

// --------------------------------------------------------------------------------------- TEntidadeAssoss

TEntidadeAssoss::TEntidadeAssoss(TDonoDosObjetos* modelo, TControle* dono) : TBaseEntidade(modelo, dono) {
    // During loading no inner relationship is made, because the stored one is found by identifier
    // in Load; creating another here would leave the entity with two.
    if (FDonoObjetos && !FDonoObjetos->staLoading()) {
        FRelacao = new TChildRelacao(FDonoObjetos);
        FRelacao->SendToBack();
        FRelacao->SetNome(FDonoObjetos->GeraNome(QStringLiteral("Relacao")));
        FRelacao->FPai = this;
    }
    // Sizing at creation has no side effects, on the inner relationship either.
    SetAtualizando(true);
    // A quarter is added to the default width, so 120 becomes 150. This class's own SetBounds runs
    // here, which also sizes the inner relationship.
    SetBounds(Left(), Top(), Width() + Width() / 4, Height());
    SetAtualizando(false);
}

TEntidadeAssoss::~TEntidadeAssoss() {
    Destruindo = true;
    if (!FRelacao || !FDonoObjetos || FDonoObjetos->EmDestruicao()) return;
    // Same order as in the base destructor, which runs after this one and deals with the
    // self-relationship.
    TChildRelacao* interna = std::exchange(FRelacao, nullptr);
    interna->FPai = nullptr;
    if (!FDonoObjetos->staLoading()) delete interna;
}

int TEntidadeAssoss::Get_ChildRelacao() const {
    return FRelacao ? FRelacao->OID() : -1;
}

// Empty without an inner relationship, which is also the state between construction and Load when
// a model is being read.
QString TEntidadeAssoss::RelacaoNome() const {
    return FRelacao ? FRelacao->Nome() : QString();
}

void TEntidadeAssoss::SetRelacaoNome(const QString& v) {
    if (FRelacao) FRelacao->SetNome(v);
}

QString TEntidadeAssoss::RelecaoDicionario() const {
    return FRelacao ? FRelacao->Dicionario() : QString();
}

void TEntidadeAssoss::SetRelecaoDicionario(const QString& v) {
    if (FRelacao) FRelacao->SetDicionario(v);
}

QString TEntidadeAssoss::RelecaoObservacao() const {
    return FRelacao ? FRelacao->Observacoes() : QString();
}

void TEntidadeAssoss::SetRelecaoObservacao(const QString& v) {
    if (FRelacao) FRelacao->SetObservacoes(v);
}

int TEntidadeAssoss::SetaDirecao() const {
    return FRelacao ? FRelacao->SetaDirecao() : 0;
}

void TEntidadeAssoss::SetSetaDirecao(int v) {
    if (FRelacao) FRelacao->SetSetaDirecao(v);
}

// Both objects must suspend and resume together, otherwise the inner one would react while the
// entity is still being changed.
void TEntidadeAssoss::SetAtualizando(bool v) {
    TBaseEntidade::SetAtualizando(v);
    if (FRelacao) FRelacao->SetAtualizando(v);
}

void TEntidadeAssoss::OrganizeAtributos() {
    TBaseEntidade::OrganizeAtributos();
    if (FRelacao) FRelacao->OrganizeAtributos();
}

void TEntidadeAssoss::SetBounds(int left, int top, int width, int height) {
    const quint64 eu = Handle();
    TBaseEntidade::SetBounds(left, top, width, height);
    if (FDonoObjetos && !FDonoObjetos->Vivo(eu)) return;
    // Keeps the 15-pixel margin on each side: an entity at (10, 20) measuring 150 by 60 puts the
    // relationship at (25, 35) measuring 120 by 30.
    if (FRelacao) FRelacao->SetBounds(left + 15, top + 15, width - 30, height - 30);
}

bool TEntidadeAssoss::Load() {
    if (_FChildRelacao != -1) {
        auto* interna =
            FDonoObjetos ? dynamic_cast<TChildRelacao*>(FDonoObjetos->FindByID(_FChildRelacao)) : nullptr;
        if (!interna) {
            if (FDonoObjetos)
                FDonoObjetos->Erro(
                    this,
                    QStringLiteral("O relacionamento interno %1 de \"%2\" não existe no modelo")
                        .arg(_FChildRelacao)
                        .arg(FNome),
                    0);
            return false;
        }
        // The inner relationship is attached before the base Load, so whatever that does to this
        // entity already finds it.
        FRelacao = interna;
        interna->SendToBack();
        interna->FPai = this;
    }
    return TBaseEntidade::Load();
}

bool TEntidadeAssoss::MouseNoLosango() const {
    // FUltimoMouse is relative to the entity, so its corner is added first: with the box at (10,
    // 20), the point (75, 30) is tested as (85, 50).
    return FRelacao && FRelacao->NoLosango(FUltimoMouse + BoundsRect().topLeft());
}

void TEntidadeAssoss::MouseDown(const TEventoMouse& e) {
    // Recorded before the base class handles the event, so a notice raised during that handling
    // tests the current point and not the previous one.
    FUltimoMouse = e.Pos;
    TBaseEntidade::MouseDown(e);
}

void TEntidadeAssoss::MouseMove(const TEventoMouse& e) {
    FUltimoMouse = e.Pos;
    TBaseEntidade::MouseMove(e);
}

void TEntidadeAssoss::AviseClique() {
    if (!FDonoObjetos) return;
    // The tools that act on a relationship (10: the link tool's second click, by its cursor number).
    const TFerramenta ferramenta = FDonoObjetos->Ferramenta();
    const bool deRelacao = qx::EhFerramentaDeAtributo(ferramenta) || ferramenta == TFerramenta::Ligacao ||
                           qx::Numero(ferramenta) == 10;
    // Both conditions are needed: with any other tool, a click on the diamond still counts as a
    // click on the entity.
    if (deRelacao && MouseNoLosango())
        FDonoObjetos->Poste(qx::MSG_CLIQUE_BASE, FRelacao, 0);
    else
        FDonoObjetos->Poste(qx::MSG_CLIQUE_BASE, this, 0);
}

void TEntidadeAssoss::AviseMouseMove() {
    if (!FDonoObjetos || !FDonoObjetos->onBaseMouseMove) return;
    // Unlike a click, movement is reported by position alone, whatever the tool. MouseNoLosango is
    // true only with an inner relationship, so the callback never gets a null object.
    FDonoObjetos->onBaseMouseMove(MouseNoLosango() ? static_cast<TBase*>(FRelacao) : this);
}

void TEntidadeAssoss::Paint(QPainter& painter) {
    if (FAtualizando) return;
    FCanvas.Begin(&painter);
    PinteCaixa(FCanvas);
    const int w = Width();
    const QString nome = qx::EncurteTexto(FCanvas, FNome, w - 4);
    QRect r = qx::Retangulo(0, 1, w - 4, 1 + FCanvas.TextHeight(QStringLiteral("W")) * qx::ContaLinhas(nome));
    FCanvas.Brush.Limpo = true;
    FCanvas.DrawText(r, nome, DT_WORDBREAK | DT_EXPANDTABS | DT_RIGHT);
    FCanvas.End();
}
