/*
 * Ties one base entity to its sub-entities and derives the triangle's type, outline and link ends
 * from them. Adicione takes the base on its first call and a sub-entity on later ones; a third
 * link makes the triangle restricted. SetBounds reworks the corner points before TBase takes the
 * new bounds, and AjusteEncaixes and Paint read those points. Layout leads to NeedPaint, which
 * reacts when the triangle moves to the other side of its base. Load turns the stored base
 * identifier into a pointer.
 */
#include "diagram/especializacao.h"

#include "diagram/dono.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>
#include <QSet>
#include <utility>

namespace {

// Appends the specializations below `esp`, moving each one reached again to the end so that it comes after
// every specialization above it. `caminho` holds the ones being collected: a cycle is never followed.
void ColeteFilhas(TEspecializacao* esp, QList<TEspecializacao*>& lista,
                  QList<const TEspecializacao*>& caminho) {
    caminho.append(esp);
    const QList<TLigacao*> ligacoes = esp->Ligacoes();
    // Link 0 joins the base, so the walk down starts at 1; starting at 0 would gather the siblings
    // under the same base.
    for (qsizetype i = 1; i < ligacoes.size(); ++i) {
        auto* sub = dynamic_cast<TEntidade*>(ligacoes[i]->Ponta);
        if (!sub) continue;
        const QList<TEspecializacao*> filhas = sub->Especializacoes();
        for (TEspecializacao* filha : filhas) {
            if (caminho.contains(filha)) continue;
            // A specialization reached by a second path is moved, and the recursion moves those
            // below it too. If A comes first and is then found again under B, the list goes from
            // A, B to B, A.
            lista.removeAll(filha);
            lista.append(filha);
            ColeteFilhas(filha, lista, caminho);
        }
    }
    caminho.removeLast();
}

} // namespace

TEspecializacao::TEspecializacao(TDonoDosObjetos* modelo, TControle* dono) : TBase(modelo, dono) {
    FLigacoesDono = true;
    const bool salvo = std::exchange(FAtualizando, true);
    QFont fonte = FCanvas.Font();
    fonte.setBold(true);
    fonte.setItalic(true);
    FCanvas.SetFont(fonte);
    FCanvas.FontColor = QColor(128, 128, 0);
    SetBounds(Left(), Top(), 51, 31);
    FAtualizando = salvo;
}

TEspecializacao::~TEspecializacao() {
    Destruindo = true;
    if (!FDonoObjetos || FDonoObjetos->EmDestruicao()) return;
    // Even while the model is being read: no entity may keep a reference to this object.
    const QList<TBase*> objetos = FDonoObjetos->Objetos();
    for (TBase* objeto : objetos) {
        if (auto* entidade = dynamic_cast<TEntidade*>(objeto)) entidade->EsquecaOrigem(this);
    }
    if (FEntidadeBase) FEntidadeBase->FEspecializacoes.removeAll(this);
    FEntidadeBase = nullptr;
}

int TEspecializacao::Get_EntBase() const {
    return FEntidadeBase ? FEntidadeBase->OID() : -1;
}

// A value other than 0 or 1, or the current one, changes nothing. Optional is refused past two
// links, the base and one sub-entity, so with three links the type stays 0.
void TEspecializacao::SetTipo(int v) {
    if ((v != 0 && v != 1) || v == FTipo) return;
    if (v == 1 && FLigacoes.size() > 2) return;
    FTipo = v;
    MarqueMudou();
}

void TEspecializacao::SetParcial(bool v) {
    if (v != FParcial) MarqueMudou();
    FParcial = v;
    Repaint();
}

// Reached from CalculeTriangulo, so a restricted triangle left with two links turns optional at
// its next change of bounds outside loading.
void TEspecializacao::Reconceitue() {
    SetTipo(1);
}

// ------------------------------------------------------------------------------------------- geometry

int TEspecializacao::PosicaoAtual(int top) const {
    if (!FEntidadeBase) return 0;
    return top < FEntidadeBase->Top() ? 1 : 2;
}

void TEspecializacao::CalculePontos(int left, int top, int width, int height) {
    // The right and bottom edges are drawn in by 3. With bounds 0, 0, 51, 31 and no base, the apex
    // is (24, 0), the corners (0, 28) and (48, 28), and the middle (24, 28).
    const int x = left + (width - 3) / 2;
    const int r = left + width - 3;
    const int b = top + height - 3;
    if (FEntidadeBase && top < FEntidadeBase->Top()) {
        // Above the base: the apex points down at it.
        FFalsasBases = {QPoint(left, top), QPoint(x, b), QPoint(r, top), QPoint(x, top)};
    } else {
        FFalsasBases = {QPoint(left, b), QPoint(x, top), QPoint(r, b), QPoint(x, b)};
    }
}

void TEspecializacao::CalculeTriangulo(int left, int top, int width, int height) {
    // While a stream is read the links are not there yet: the stored type must survive until they are.
    if (!FDonoObjetos || !FDonoObjetos->staLoading()) Reconceitue();
    CalculePontos(left, top, width, height);
}

void TEspecializacao::SetBounds(int left, int top, int width, int height) {
    // Works from the arguments because Left() and the others still hold the old bounds here;
    // whatever TBase::SetBounds sets off already finds the new corner points.
    CalculeTriangulo(left, top, width, height);
    const quint64 eu = Handle();
    TBase::SetBounds(left, top, width, height);
    if (FDonoObjetos && !FDonoObjetos->Vivo(eu)) return;
    SolicitarLayout();
}

void TEspecializacao::Layout() {
    if (!FAtualizando) NeedPaint();
}

void TEspecializacao::NeedPaint() {
    // Movement that keeps the triangle on the same side of its base ends here. The new position is
    // stored before AdjustSize, so a nested call sees no change and returns.
    const int p = PosicaoAtual(Top());
    if (p == FMyPosi) return;
    FMyPosi = p;
    AdjustSize();
    Repaint();
}

TBase* TEspecializacao::AjusteEncaixes(TLigacao* ligacao) {
    CalculeEncaixes();
    if (!ligacao) return this;
    const TBase* ponta = ligacao->Ponta;
    QPoint ponto;
    if (ponta && ponta == FEntidadeBase) {
        ponto = FFalsasBases[1];
    } else {
        // Sub-entities are spread along the base side by their left edges: with the base at 100,
        // one at 40 takes corner [0], one at 160 corner [2] and one at 100 the middle. An optional
        // triangle, or a link whose Ponta is null, uses the middle.
        const int b = FEntidadeBase ? FEntidadeBase->Left() : Left();
        const int esquerda = ponta ? ponta->Left() : b;
        if (FTipo == 1 || esquerda == b)
            ponto = FFalsasBases[3];
        else if (esquerda < b)
            ponto = FFalsasBases[0];
        else
            ponto = FFalsasBases[2];
    }
    for (int lado = 1; lado <= 4; ++lado)
        Encaixe[lado] = ponto;
    return this;
}

// ------------------------------------------------------------------------------------ links and types

bool TEspecializacao::PodeLigar(TBase* outro) {
    if (!outro || outro == this || !TBase::PodeLigar(outro)) return false;
    if (!FEntidadeBase) return true;
    // Every generalization above the base, through every origin of each entity met; each entity once.
    QSet<const TEntidade*> vistas;
    // Example: Y is a sub-entity below X, and this triangle's base is Y. Offering X finds Y's
    // origin, whose base is X, so the link is refused.
    QList<TEntidade*> pendentes{FEntidadeBase};
    while (!pendentes.isEmpty()) {
        TEntidade* entidade = pendentes.takeFirst();
        if (vistas.contains(entidade)) continue;
        vistas.insert(entidade);
        QList<TEspecializacao*> origens;
        if (TEspecializacao* origem = entidade->Origem()) origens.append(origem);
        origens.append(entidade->Origens());
        for (const TEspecializacao* origem : std::as_const(origens)) {
            TEntidade* acima = origem->EntidadeBase();
            if (!acima) continue;
            if (acima == outro) {
                if (FDonoObjetos)
                    FDonoObjetos->Erro(
                        nullptr,
                        QStringLiteral("Referência circular na construção da especialização/generalização!"),
                        0);
                return false;
            }
            pendentes.append(acima);
        }
    }
    return true;
}

bool TEspecializacao::Adicione(TEntidade* entidade) {
    if (!entidade || !FDonoObjetos || entidade->EmDestruicao() || !PodeLigar(entidade)) return false;
    // A third link would make this triangle restricted, which is refused while the base has
    // another specialization beside it.
    if (FEntidadeBase && FEntidadeBase->Especializacoes().size() >= 2 && FLigacoes.size() > 1) return false;
    auto* ligacao = new TLigacao(FDonoObjetos);
    ligacao->SetOrientacao(1);
    entidade->LigacoesLista().append(ligacao);
    const bool ok = ligacao->Generate(this, entidade);
    FLigacoes.append(ligacao);
    if (!FEntidadeBase) {
        // The base owns its specializations, however they were made.
        FEntidadeBase = entidade;
        if (!entidade->FEspecializacoes.contains(this)) entidade->FEspecializacoes.append(this);
    } else if (FLigacoes.size() > 2) {
        // The link is already in the list, so a Reconceitue run during AdjustSize counts three
        // links and cannot turn the type back to optional.
        SetTipo(0);
        AdjustSize();
    }
    // Sub-entities record this triangle as their origin. The base must not, or PodeLigar would
    // find the base above itself.
    if (entidade != FEntidadeBase) entidade->SetOrigem(this);
    if (!FDonoObjetos->DisableSelecao()) BringToFront();
    NeedPaint();
    return ok;
}

bool TEspecializacao::RemovaLigacao(TLigacao* ligacao) {
    if (!ligacao || !FLigacoes.contains(ligacao)) return false;
    if (FEntidadeBase && ligacao->BasePertence(FEntidadeBase)) return false;
    TBase* outra = ligacao->Outra(this);
    if (!outra) outra = ligacao->Ponta;
    // Both lists let go of the link before it is deleted, so neither keeps a pointer to freed
    // memory.
    FLigacoes.removeAll(ligacao);
    if (outra) outra->LigacoesLista().removeAll(ligacao);
    if (auto* entidade = dynamic_cast<TEntidade*>(outra)) entidade->EsquecaOrigem(this);
    delete ligacao;
    if (outra && !outra->EmDestruicao()) outra->AdjustSize();
    AdjustSize();
    return true;
}

bool TEspecializacao::ConverteEspToRestrita() {
    if (!FEntidadeBase || FEntidadeBase->TemEspRestrita()) return false;
    const bool ok = FEntidadeBase->ConverteEspToRestrita(this);
    AdjustSize();
    return ok;
}

bool TEspecializacao::OpcionalizeEsp() {
    if (FLigacoes.size() < 3 || !FEntidadeBase || !FDonoObjetos) return false;
    QList<TEntidade*> coletadas;
    // The sub-entities past the first; a base link out of its place (a damaged file) stays.
    const QList<TLigacao*> alem = FLigacoes.mid(2);
    for (TLigacao* ligacao : alem) {
        if (ligacao->BasePertence(FEntidadeBase)) continue;
        if (auto* entidade = dynamic_cast<TEntidade*>(ligacao->Ponta)) coletadas.append(entidade);
        RemovaLigacao(ligacao);
    }
    // With the extra links gone, SetTipo accepts 1. From sub-entities A, B and C this triangle
    // keeps A, while B and C each get a new one unless CriarEsp returns null.
    SetTipo(1);
    for (TEntidade* entidade : std::as_const(coletadas)) {
        TEspecializacao* nova = FEntidadeBase->CriarEsp();
        if (!nova) continue;
        // Centred on the entity and level with this triangle: an entity at 200, 100 wide, and a
        // triangle 51 wide give 200 + 50 - 25 = 225.
        nova->SetBounds(entidade->Left() + entidade->Width() / 2 - Width() / 2, Top(), Width(), Height());
        nova->Adicione(entidade);
    }
    AdjustSize();
    FDonoObjetos->SetSelecionado(this);
    return true;
}

void TEspecializacao::getChilds(QList<TEspecializacao*>& lista) {
    QList<const TEspecializacao*> caminho;
    // The list is added to, not cleared. This specialization itself stays out, even in a cycle,
    // because it is on the path from the start.
    ColeteFilhas(this, lista, caminho);
}

bool TEspecializacao::Load() {
    const bool ok = TBase::Load();
    if (F_EntBase != -1 && FDonoObjetos) {
        TBase* achado = FDonoObjetos->FindByID(F_EntBase);
        auto* base = dynamic_cast<TEntidade*>(achado);
        if (!base) {
            FDonoObjetos->Erro(
                this,
                achado ? QStringLiteral("O objeto %1 indicado como entidade base da especialização "
                                        "\"%2\" não é uma entidade e foi ignorado.")
                             .arg(F_EntBase)
                             .arg(FNome)
                       : QStringLiteral("A entidade base %1 da especialização \"%2\" não existe no "
                                        "modelo e foi ignorada.")
                             .arg(F_EntBase)
                             .arg(FNome),
                1);
        } else {
            if (FEntidadeBase && FEntidadeBase != base) FEntidadeBase->FEspecializacoes.removeAll(this);
            FEntidadeBase = base;
            if (!base->FEspecializacoes.contains(this)) base->FEspecializacoes.append(this);
        }
        F_EntBase = -1;
    }
    // Computed directly, without SetBounds, so the stored type is not reconsidered here. Setting
    // FMyPosi as well keeps the next NeedPaint from taking the loaded position for a change.
    CalculePontos(Left(), Top(), Width(), Height());
    FMyPosi = PosicaoAtual(Top());
    return ok;
}

// ------------------------------------------------------------------------------------------- painting

void TEspecializacao::Paint(QPainter& painter) {
    if (FAtualizando) return;
    FCanvas.Begin(&painter);
    FCanvas.Pen.Style = Qt::SolidLine;
    FCanvas.Pen.Color = Qt::black;
    FCanvas.Pen.Width = 2;
    FCanvas.Pen.ModoXor = false;
    // The corners are in the drawing's coordinates and the canvas works from the object's own
    // corner, hence the subtraction. The fourth point repeats the first to close the outline.
    const QPoint origem = BoundsRect().topLeft();
    FCanvas.Polyline(QPolygon({FFalsasBases[0] - origem, FFalsasBases[1] - origem, FFalsasBases[2] - origem,
                               FFalsasBases[0] - origem}));
    if (FParcial) {
        const QString p = QStringLiteral("p");
        FCanvas.Brush.Limpo = true;
        FCanvas.TextOut(Width() - FCanvas.TextWidth(p) - 7, (Height() - FCanvas.TextHeight(p) - 3) / 2, p);
    }
    FCanvas.End();
}
