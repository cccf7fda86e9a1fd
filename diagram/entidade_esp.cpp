// The entity's side of specializations: the specializations based on it and the ones it comes from.

#include "diagram/dono.h"
#include "diagram/entidade.h"
#include "diagram/especializacao.h"
#include "diagram/ligacao.h"

#include <QSet>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {

// Walks depth first. A sub-entity with the same associacao() as its parent is passed through, not
// listed; one with a different value is listed and not followed further. If A leads to B with the
// same value and B to C with another, only C is added. `vistas` stops the recursion when the
// specializations form a cycle.
void ColeteDescendentes(TEntidade* entidade, QList<TEntidade*>& lista, QSet<const TEntidade*>& vistas) {
    vistas.insert(entidade);
    const QList<TEspecializacao*> especializacoes = entidade->Especializacoes();
    for (const TEspecializacao* esp : especializacoes) {
        if (esp->Usr_Conv_Opc != 2) continue;
        const QList<TLigacao*>& ligacoes = esp->Ligacoes();
        // Starts at 1 because the first link leads to the base entity, which CriarEsp adds before
        // any sub-entity.
        for (qsizetype i = 1; i < ligacoes.size(); ++i) {
            auto* sub = dynamic_cast<TEntidade*>(ligacoes[i]->Ponta);
            if (!sub) continue;
            if (sub->associacao() == entidade->associacao()) {
                if (!vistas.contains(sub)) ColeteDescendentes(sub, lista, vistas);
            } else if (!lista.contains(sub)) {
                lista.append(sub);
            }
        }
    }
}

// Moves an object back into the drawing area and lays it out again where it then stands.
void ReenquadreEAjuste(TBase* objeto) {
    const QPoint antes = objeto->BoundsRect().topLeft();
    objeto->Reenquadre();
    if (objeto->BoundsRect().topLeft() != antes) objeto->AdjustSize();
}

} // namespace

TEntidade::~TEntidade() {
    // Set at once: nothing may lay this entity out again while its specializations go.
    Destruindo = true;
    if (!FDonoObjetos || FDonoObjetos->EmDestruicao()) return;
    // Emptied before anything is deleted, so a specialization that consults this entity while
    // going finds no list to change under the loop below.
    const QList<TEspecializacao*> especializacoes = std::exchange(FEspecializacoes, {});
    // The list alone is not enough: a specialization may name this entity as its base without
    // being listed here, and would keep a dangling pointer. Those are only detached, while the
    // listed ones are owned and deleted.
    const QList<TBase*> objetos = FDonoObjetos->Objetos();
    for (TBase* objeto : objetos) {
        auto* esp = dynamic_cast<TEspecializacao*>(objeto);
        if (esp && esp->FEntidadeBase == this && !especializacoes.contains(esp)) esp->FEntidadeBase = nullptr;
    }
    if (FDonoObjetos->staLoading()) {
        // Whoever is clearing the model destroys them; they only must not point at this entity.
        for (TEspecializacao* esp : especializacoes)
            esp->FEntidadeBase = nullptr;
        return;
    }
    for (TEspecializacao* esp : especializacoes)
        delete esp;
}

bool TEntidade::TemEspRestrita() const {
    return std::any_of(FEspecializacoes.cbegin(), FEspecializacoes.cend(),
                       [](const TEspecializacao* esp) { return esp->Tipo() == 0; });
}

// ------------------------------------------------------------------------------------------- origins

TEspecializacao* TEntidade::Origem() {
    // Not a plain read: when the origin is missing, this call promotes the first further one. The
    // result is therefore null only when there are no origins at all.
    ehHerancaMultipla();
    return FOrigem;
}

// With origin A and further origins B, C, setting B gives origin B and further C, A. Setting null
// instead drops A, makes B the origin and leaves C.
void TEntidade::SetOrigem(TEspecializacao* v) {
    // Never the same origin twice: the new one leaves the further origins, the old one joins them once.
    if (v && v == FOrigem) return;
    TEspecializacao* antes = FOrigem;
    const qsizetype quantas = FOrigens.size();
    if (v) {
        FOrigens.removeAll(v);
        if (FOrigem && !FOrigens.contains(FOrigem)) FOrigens.append(FOrigem);
        FOrigem = v;
    } else {
        FOrigem = FOrigens.isEmpty() ? nullptr : FOrigens.takeFirst();
    }
    // Clearing an origin when there is none changes neither value, so the model is not marked as
    // changed.
    if (FOrigem != antes || FOrigens.size() != quantas) MarqueMudou();
}

void TEntidade::EsquecaOrigem(TEspecializacao* especializacao) {
    if (!especializacao) return;
    // Removed from the further origins first; otherwise SetOrigem(nullptr) could take the same
    // specialization from that list and make it the origin again.
    if (FOrigens.removeAll(especializacao) > 0) MarqueMudou();
    if (FOrigem == especializacao) SetOrigem(nullptr);
}

// Fills a missing origin before answering. With no origin and only B in the list, B is promoted
// and the answer is false; with B and C, B is promoted and C makes it true.
bool TEntidade::ehHerancaMultipla() {
    if (FOrigens.isEmpty()) return false;
    if (!FOrigem) FOrigem = FOrigens.takeFirst();
    return !FOrigens.isEmpty();
}

void TEntidade::ConfiraOrigens() {
    // While the model is being read, links may not be in place yet, and checking then would
    // discard valid origins.
    if (!FDonoObjetos || FDonoObjetos->ModeloCarregando() || Destruindo) return;
    // A combined copy is walked because EsquecaOrigem changes both FOrigem and FOrigens during the
    // loop.
    QList<TEspecializacao*> todas = FOrigens;
    if (FOrigem) todas.prepend(FOrigem);
    for (TEspecializacao* esp : std::as_const(todas)) {
        // An origin must link to this entity as a sub-entity; one that has it as its base is
        // dropped even though a link exists.
        if (!esp->GetLigacao(this) || esp->EntidadeBase() == this) EsquecaOrigem(esp);
    }
}

// Identifiers 12 and 15 give "12|15|". Load skips empty parts, so the closing bar adds no entry,
// and the order is kept because it decides which origin is promoted next.
QString TEntidade::Get_Origens() const {
    QString texto;
    for (const TEspecializacao* esp : FOrigens) {
        texto += QString::number(esp->OID());
        texto += QLatin1Char('|');
    }
    return texto;
}

int TEntidade::Get_Origem() const {
    return FOrigem ? FOrigem->OID() : -1;
}

// Resolves the texts and numbers stored by Set_Origens and Set_Origem. A bad reference gives a
// warning and the load goes on, unlike the self-relationship, whose absence makes the base Load
// return false.
bool TEntidade::Load() {
    if (FDonoObjetos) {
        // A reference that names nothing, or something that is not a specialization, is dropped.
        const auto resolva = [this](int oid) -> TEspecializacao* {
            TBase* achado = FDonoObjetos->FindByID(oid);
            auto* esp = dynamic_cast<TEspecializacao*>(achado);
            if (!esp)
                FDonoObjetos->Erro(
                    this,
                    achado ? QStringLiteral("O objeto %1 indicado como origem da entidade \"%2\" não é "
                                            "uma especialização e foi ignorado.")
                                 .arg(oid)
                                 .arg(FNome)
                           : QStringLiteral("A especialização de origem %1 da entidade \"%2\" não "
                                            "existe no modelo e foi ignorada.")
                                 .arg(oid)
                                 .arg(FNome),
                    1);
            return esp;
        };
        const QStringList partes = F_Origens.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        for (const QString& parte : partes) {
            bool ok = false;
            const int oid = parte.toInt(&ok);
            // In "12|x|15" the middle part is reported and skipped, and 12 and 15 are still
            // resolved.
            if (!ok) {
                FDonoObjetos->Erro(
                    this,
                    QStringLiteral("A origem \"%1\" da entidade \"%2\" não é um identificador e foi "
                                   "ignorada.")
                        .arg(parte, FNome),
                    1);
                continue;
            }
            TEspecializacao* esp = resolva(oid);
            if (esp && esp != FOrigem && !FOrigens.contains(esp)) FOrigens.append(esp);
        }
        F_Origens.clear();
        if (F_Origem != -1) {
            if (TEspecializacao* esp = resolva(F_Origem)) {
                // The main origin may also have been written among the further ones; removing it
                // keeps each specialization in one place only.
                FOrigens.removeAll(esp);
                FOrigem = esp;
            }
            F_Origem = -1;
        }
        // If the main reference was absent or dropped, the first further origin takes its place,
        // so a non-empty list always comes with an origin.
        if (!FOrigem && !FOrigens.isEmpty()) FOrigem = FOrigens.takeFirst();
    }
    return TBaseEntidade::Load();
}

// ------------------------------------------------------------------------------- making specializations

TEspecializacao* TEntidade::CriarEsp() {
    if (!FDonoObjetos || Destruindo || TemEspRestrita()) return nullptr;
    MarqueMudou();
    auto* esp = new TEspecializacao(FDonoObjetos);
    const int largura = esp->Width() / 2;
    // Centres the specialization in a strip of 102 pixels below the entity: with a height of 40 it
    // starts 31 pixels under the bottom edge. Especialise places the sub-entities 105 pixels
    // below, just past that strip.
    const int topo = Top() + Height() + (102 - esp->Height()) / 2;
    esp->SetBounds(Encaixe[4].x() - (largura - 3) / 2, topo, largura, esp->Height());
    esp->SetTipo(1);
    // The base entity has to be linked before any sub-entity, since the descendant search skips
    // the first link.
    esp->Adicione(this);
    esp->SetNome(FDonoObjetos->GeraNome(QStringLiteral("Esp")));
    // Guards against a duplicate entry, which would make the destructor delete the same
    // specialization twice.
    if (!FEspecializacoes.contains(esp)) FEspecializacoes.append(esp);
    if (FDonoObjetos->MultSelecao().isEmpty()) FDonoObjetos->SetSelecionado(esp);
    return esp;
}

bool TEntidade::Especialise(int tipo, [[maybe_unused]] bool parcial) {
    // `parcial` is not used: the new specialization is never partial.
    if (tipo == 0 && !FEspecializacoes.isEmpty()) return false;
    TEspecializacao* esp = CriarEsp();
    if (!esp) return false;
    const int topo = Top() + Height() + 105;
    // Named and positioned with updates suspended, so the new entity settles at its place before
    // it reacts to changes.
    const auto nova = [this, topo](const QString& sufixo, int left) {
        auto* entidade = new TEntidade(FDonoObjetos);
        entidade->SetAtualizando(true);
        entidade->SetNome(FNome + sufixo);
        entidade->SetBounds(left, topo, entidade->Width(), entidade->Height());
        entidade->SetAtualizando(false);
        return entidade;
    };
    TEntidade* a = nova(QStringLiteral("_A"), 0);
    if (tipo != 0) {
        esp->Adicione(a);
        a->SetLeft(Left());
    } else {
        // Undoes the halving in CriarEsp, up to rounding: a default width of 121 became 60 and is
        // now 120. The left edge is computed again to keep it centred on the same docking point.
        const int largura = esp->Width() * 2;
        esp->SetBounds(Encaixe[4].x() - (largura - 3) / 2, esp->Top(), largura, esp->Height());
        // For an entity at 200 with width 120, "_A" goes to 88 and "_B" to 312. Near the left
        // border the first is held at 0 instead of going negative.
        a->SetLeft(std::max(Left() - Width() / 2 - 52, 0));
        TEntidade* b = nova(QStringLiteral("_B"), Left() + Width() / 2 + 52);
        esp->Adicione(a);
        esp->Adicione(b);
        esp->Repaint();
        ReenquadreEAjuste(b);
    }
    ReenquadreEAjuste(a);
    ReenquadreEAjuste(esp);
    esp->BringToFront();
    if (FDonoObjetos->MultSelecao().isEmpty()) FDonoObjetos->SetSelecionado(esp);
    return true;
}

bool TEntidade::ConverteEspToRestrita(TEspecializacao* solicitante) {
    if (!FDonoObjetos || !solicitante || !FEspecializacoes.contains(solicitante)) return false;
    // The sub-entities are gathered first, because the links that lead to them belong to
    // specializations deleted below. Each also links back to this entity, which is left out.
    QList<TEntidade*> coletadas;
    for (const TEspecializacao* esp : std::as_const(FEspecializacoes)) {
        if (esp == solicitante) continue;
        for (const TLigacao* ligacao : esp->Ligacoes()) {
            auto* sub = dynamic_cast<TEntidade*>(ligacao->Ponta);
            if (sub && sub != this) coletadas.append(sub);
        }
    }
    // With nothing to move, it returns before any change, so the other specializations stay.
    if (coletadas.isEmpty()) return false;
    FEspecializacoes.removeAll(solicitante);
    // The requester is already out of the list, so only the others are deleted, and the member
    // list is empty while they go.
    const QList<TEspecializacao*> outras = std::exchange(FEspecializacoes, {});
    for (TEspecializacao* esp : outras)
        delete esp;
    FEspecializacoes.append(solicitante);
    for (TEntidade* sub : std::as_const(coletadas))
        solicitante->Adicione(sub);
    FDonoObjetos->SetSelecionado(solicitante);
    return true;
}

// Results are appended to `lista` without clearing it, and entities already there are not
// repeated.
void TEntidade::GetEntidadesDescendentes(QList<TEntidade*>& lista) {
    QSet<const TEntidade*> vistas;
    ColeteDescendentes(this, lista, vistas);
}

// ------------------------------------------------------------------------------------------- geometry

void TEntidade::SetBounds(int left, int top, int width, int height) {
    const quint64 eu = Handle();
    TBaseEntidade::SetBounds(left, top, width, height);
    if (FDonoObjetos && !FDonoObjetos->Vivo(eu)) return;
    // Runs on each change of bounds, so an origin whose link has gone is dropped the next time
    // this entity is laid out.
    ConfiraOrigens();
    // The loop uses a copy, so it stays valid if repainting alters the member list.
    const QList<TEspecializacao*> especializacoes = FEspecializacoes;
    for (TEspecializacao* esp : especializacoes)
        esp->NeedPaint();
}
