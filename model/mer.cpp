/*
 * Keeps the objects of one diagram and the state around them: name and identifier indexes, totals,
 * selection, notices, reports and loading. Objects enter through RegistreObjeto and leave through
 * DesregistreObjeto, which keep the slot list, the name counts and the totals in step;
 * AtualizaQtdItens classifies the newcomers later. A drag over the empty area runs through mouse
 * down, move and up and ends in AlterneSelecao for the objects it touched. Selection changes are
 * posted as notices and reach OnSelect through TrateAviso. FDestruindo marks a teardown, during
 * which ControleRemovido does nothing.
 */
#include "model/mer.h"

#include "conversion/uTemplate.h"
#include "diagram/base.h"
#include "diagram/cardinalidade.h"
#include "diagram/entidade.h"
#include "diagram/ligacao.h"
#include "diagram/origem.h"
#include "diagram/relacao.h"
#include "model/uVisual.h"
#include "shell/WriterMsg.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cstdlib>

// The hint balloon and the selection rectangle live as long as the model: DestruaObjetos spares
// them when it empties the diagram.
TModelo::TModelo() : TDonoDosObjetos(this), FTemplate(std::make_unique<TMngTemplate>()) {
    SetColor(Qt::white);
    FBaseHint = new THintBalao(this);
    FSelecionador = new TSelecao(this);
}

TModelo::~TModelo() {
    GeraLog(QStringLiteral("Fechamento do esquema \"%1\"").arg(FNome), false, true);
    // Raised before any control dies, so that ControleRemovido returns at once instead of
    // searching the selection for each of them.
    FDestruindo = true;
    FSelecionado = FSelecaoAntiga = FUsrSelA = FUsrSelB = nullptr;
    FMultSelecao.clear();
    DestruaControles();
    // Links still alive belong to no object any more.
    std::vector<TLigacao*> restantes(FTodasLigacoes.begin(), FTodasLigacoes.end());
    // Walks a copy, so the loop holds even if a dying link takes itself out of FTodasLigacoes.
    for (TLigacao* ligacao : restantes)
        delete ligacao;
    FTodasLigacoes.clear();
}

// ------------------------------------------------------------------------------------ descriptive data

void TModelo::SetArquivo(const QString& v) {
    FArquivo = v;
    // Just the last extension is cut: "loja.v2.xml" gives "loja.v2". An empty path keeps the
    // current name.
    if (!v.isEmpty()) FNome = QFileInfo(v).completeBaseName();
}

// Marks the model as changed even when the text is the same, unlike SetXsl, which ignores an equal
// value.
void TModelo::SetAutor(const QString& v) {
    FAutor = v;
    SetMudou(true);
}

void TModelo::SetObservacao(const QString& v) {
    FObservacao = v;
    SetMudou(true);
}

void TModelo::SetXsl(const QString& v) {
    if (v == FJa_XSL) return;
    FJa_XSL = v;
    SetMudou(true);
}

void TModelo::SetTipoDeModelo(TTipoDeModelo v) {
    if (v != FTipoDeModelo) TransformTo(v);
}

// Succeeds on an empty model and for a different type. The count is refreshed first because
// FQtdBase is as old as the last AtualizaQtdItens. A successful change also replaces the model's
// name with a generated one.
bool TModelo::TransformTo(TTipoDeModelo novoTipo) {
    AtualizaQtdItens();
    if (novoTipo == FTipoDeModelo || FQtdBase != 0) return false;
    FTipoDeModelo = novoTipo;
    FNome = qx::GeraNomeModelo(novoTipo, Visual);
    return true;
}

QString TModelo::GetStrTipoDeModelo(TTipoDeModelo tipo) {
    switch (tipo) {
    case TTipoDeModelo::Conceitual:
        return QStringLiteral("CONCEITUAL");
    case TTipoDeModelo::Logico:
        return QStringLiteral("LÓGICO");
    case TTipoDeModelo::Normatizado:
        return QStringLiteral("NORMATIZADO");
    case TTipoDeModelo::Fisico:
        return QStringLiteral("FÍSICO");
    }
    return QString();
}

// The comparison is exact, accents and case included: "LOGICO" without its accent falls through to
// Conceitual, as does any unknown text.
TTipoDeModelo TModelo::GetIntTipoDeModelo(const QString& texto) {
    for (const TTipoDeModelo tipo :
         {TTipoDeModelo::Logico, TTipoDeModelo::Normatizado, TTipoDeModelo::Fisico}) {
        if (texto == GetStrTipoDeModelo(tipo)) return tipo;
    }
    return TTipoDeModelo::Conceitual;
}

// FFliquer grows with every change reported while selection is enabled, but the callback runs when
// the flag flips. Three edits in a row on an unchanged model add 3 to FFliquer and call
// ModeloMudou once.
void TModelo::SetMudou(bool v) {
    if (v && !FDisableSelecao) ++FFliquer;
    if (v == FMudou) return;
    FMudou = v;
    if (ModeloMudou) ModeloMudou();
}

// --------------------------------------------------------------------------------------------- objects

QList<TBase*> TModelo::Objetos() const {
    // Removal leaves null slots, which are closed up here on demand with the order kept: [A, null,
    // C] becomes [A, C], and C's index goes from 2 to 1. DesregistreObjeto finds the slot through
    // that index, so it has to move along.
    if (FObjetosMortos > 0) {
        size_t vivos = 0;
        for (TBase* objeto : FObjetos) {
            if (!objeto) continue;
            objeto->FIndiceObjeto = vivos;
            FObjetos[vivos++] = objeto;
        }
        FObjetos.resize(vivos);
        FObjetosMortos = 0;
    }
    // The caller gets its own list, so objects registered while it is being walked do not disturb
    // the loop.
    return QList<TBase*>(FObjetos.cbegin(), FObjetos.cend());
}

void TModelo::DestruaObjetos() {
    EscondaHint();
    DesSelecione();
    // Must come before the destruction below: it recolours the points of the members and deselects
    // them, which needs living objects.
    LimpeMultSelecao();
    // As when the model itself goes away: nobody unlinks from anybody, everything dies.
    FDestruindo = true;
    FSelecionado = FSelecaoAntiga = FUsrSelA = FUsrSelB = nullptr;
    FListaDeTrabalho.clear();
    DestruaControlesExceto({FBaseHint, FSelecionador});
    std::vector<TLigacao*> restantes(FTodasLigacoes.begin(), FTodasLigacoes.end());
    for (TLigacao* ligacao : restantes)
        delete ligacao;
    FTodasLigacoes.clear();
    FPorOID.clear();
    FReferencias.Limpe();
    FTabelas.clear();
    FQtdObjetos = 0;
    // Lowered again because, unlike in the destructor, the model stays in use and removals must be
    // tracked once more.
    FDestruindo = false;
    AtualizaQtdItens();
}

// Identifier 0 means none and is not indexed. Removal names the object as well as the number,
// since several objects may share one.
void TModelo::IndexeOID(TBase* objeto, int antigo, int novo) {
    FPorOID.remove(antigo, objeto);
    if (novo != 0) FPorOID.insert(novo, objeto);
}

TBase* TModelo::FindByID(int oid) const {
    // Several objects may carry one identifier (a damaged file): the first created wins.
    TBase* primeiro = nullptr;
    FPorOID.Percorra(oid, [&primeiro](TBase* objeto) {
        if (!primeiro || objeto->Handle() < primeiro->Handle()) primeiro = objeto;
    });
    return primeiro;
}

// Case is ignored, and step picks among equal names: 0 the first match, 1 the second. The look at
// FNomes spares the walk over all controls when nobody has the name.
TBase* TModelo::FindByName(const QString& nome, int step) const {
    const QString alvo = nome.toUpper();
    if (!FNomes.contains(alvo)) return nullptr;
    int achados = 0;
    for (TControle* c : Controles()) {
        auto* base = dynamic_cast<TBase*>(c);
        if (!base || base->Nula() || base->Nome().toUpper() != alvo) continue;
        if (achados == step) return base;
        ++achados;
    }
    return nullptr;
}

// Takes the lowest free number, gaps included: with TABELA1 and TABELA3 in use, the stem "Tabela"
// gives "Tabela2".
QString TModelo::GeraNome(const QString& stem) const {
    for (int n = 1;; ++n) {
        const QString candidato = stem + QString::number(n);
        if (!FNomes.contains(candidato.toUpper())) return candidato;
    }
}

void TModelo::RegistreObjeto(TBase* objeto) {
    ++FQtdObjetos;
    objeto->FIndiceObjeto = FObjetos.size();
    FObjetos.push_back(objeto);
    // The handle is kept instead of the pointer, so an object that dies before the next count is
    // simply not found there.
    FNaoContados.push_back(objeto->Handle());
    ++FNomes[objeto->Nome().toUpper()];
}

void TModelo::DesregistreObjeto(TBase* objeto) {
    --FQtdObjetos;
    if (objeto->FIndiceObjeto < FObjetos.size() && FObjetos[objeto->FIndiceObjeto] == objeto) {
        // The slot is emptied, not erased, so the indexes held by the other objects stay valid
        // until Objetos closes the gaps.
        FObjetos[objeto->FIndiceObjeto] = nullptr;
        ++FObjetosMortos;
    }
    // A negative category means the object was never counted, so there is nothing to take off the
    // totals.
    if (objeto->FCategoria >= 0) {
        --FContados[0];
        if (objeto->FCategoria > 0) --FContados[static_cast<size_t>(objeto->FCategoria)];
    }
    // Names are counted, not just listed: when one of two objects called CLIENTE goes, the count
    // drops to 1 and the name remains taken.
    auto it = FNomes.find(objeto->Nome().toUpper());
    if (it != FNomes.end() && --it.value() <= 0) FNomes.erase(it);
}

// Has to be told of each rename, or DesregistreObjeto would later take the wrong name off. A
// change of case alone alters nothing, as the keys are upper case.
void TModelo::IndexeNome(const QString& antigo, const QString& novo) {
    const QString a = antigo.toUpper();
    const QString b = novo.toUpper();
    if (a == b) return;
    auto it = FNomes.find(a);
    if (it != FNomes.end() && --it.value() <= 0) FNomes.erase(it);
    ++FNomes[b];
}

void TModelo::AtualizaQtdItens() {
    // Objects are classified once, when first counted after their construction ended; the ones that went
    // away in the meantime were never counted.
    for (quint64 handle : FNaoContados) {
        auto* base = dynamic_cast<TBase*>(PorHandle(handle));
        if (!base || base->Destruindo || base->FCategoria >= 0) continue;
        // At most one of the three, tested in this order.
        if (dynamic_cast<TBaseEntidade*>(base))
            base->FCategoria = 1;
        else if (dynamic_cast<TMaxRelacao*>(base))
            base->FCategoria = 2;
        else if (base->ClassName() == QLatin1String("TTabela"))
            base->FCategoria = 3;
        else
            base->FCategoria = 0;
        // Slot 0 counts every classified object, slots 1 to 3 the special kinds. One entity and
        // one object of no special kind give 2, 1, 0, 0.
        ++FContados[0];
        if (base->FCategoria > 0) ++FContados[static_cast<size_t>(base->FCategoria)];
    }
    FNaoContados.clear();
    FQtdBase = FContados[0];
    FQtdEntidade = FContados[1];
    FQtdRelacao = FContados[2];
    FQtdTabela = FContados[3];
}

// The furthest right and bottom edges may come from different objects: one at left 100 with width
// 50 and one at left 20 with width 200 give x = 220. Without objects the result is (0, 0).
QPoint TModelo::CalculeArea() const {
    QPoint area;
    for (TControle* c : Controles()) {
        auto* base = dynamic_cast<TBase*>(c);
        if (!base || base->ClassName() == QLatin1String("TBarraDeAtributos")) continue;
        area.setX(std::max(area.x(), base->Left() + base->Width()));
        area.setY(std::max(area.y(), base->Top() + base->Height()));
    }
    return area;
}

// ------------------------------------------------------------------------------------------- selection

void TModelo::SetSelecionado(TBase* x) {
    if (FDisableSelecao) return;
    FSelecaoAntiga = FSelecionado;
    // The old object is switched off before the new one is switched on, so choosing the same
    // object again leaves it selected.
    if (FSelecionado) FSelecionado->SetSelecionado(false);
    FSelecionado = x;
    if (x) x->SetSelecionado(true);
    Poste(qx::MSG_SELECAO, nullptr);
}

// Drops the pointers alone: no object is told and no notice is posted, unlike
// SetSelecionado(nullptr).
void TModelo::DesSelecione() {
    FSelecionado = nullptr;
    FSelecaoAntiga = nullptr;
}

namespace {
void CorDosPontos(TBase* objeto, const QColor& cor) {
    for (int n = 1; n <= 4; ++n)
        objeto->Ponto(n)->SetColor(cor);
}
} // namespace

// The primary, FSelecionado, is kept apart from the further members in FMultSelecao. Starting from
// nothing, A becomes the primary, B then joins as a member with green points, and B once more
// leaves again. Toggling A itself keeps it as the primary.
void TModelo::AlterneSelecao(TBase* x) {
    if (!x || x->Nula()) return;
    // While a field is the primary, no other object can join it.
    if (FSelecionado && FSelecionado->ClassName() == QLatin1String("TCampo")) return;
    if (FMultSelecao.contains(x)) {
        FMultSelecao.removeAll(x);
        CorDosPontos(x, Qt::black);
        x->SetSelecionado(false);
    } else if (FSelecionado && x != FSelecionado) {
        FMultSelecao.append(x);
        CorDosPontos(x, QColor(0, 128, 0));
        x->SetSelecionado(true);
    } else {
        SetSelecionado(x);
    }
}

void TModelo::LimpeMultSelecao() {
    // The list is emptied before the members are told, so whatever their deselection sets off
    // already finds no multiple selection. The primary is not touched.
    const QList<TBase*> membros = FMultSelecao;
    FMultSelecao.clear();
    for (TBase* membro : membros) {
        CorDosPontos(membro, Qt::black);
        membro->SetSelecionado(false);
    }
}

// Switches the marks on or off without changing who belongs to the selection. With a null exceto
// nobody is left out; the arrow keys use this to hide the marks before a move.
void TModelo::EveryHideShowSelection(TBase* exceto, bool hs) {
    for (TBase* membro : std::as_const(FMultSelecao)) {
        if (membro != exceto) membro->SetSelecionado(hs);
    }
    if (FSelecionado && FSelecionado != exceto) FSelecionado->SetSelecionado(hs);
}

void TModelo::RefreshSelecao() {
    if (!FSelecionado) return;
    FSelecionado->SetSelecionado(false);
    FSelecionado->SetSelecionado(true);
    EndOperation();
}

void TModelo::EndOperation() {
    if (FSelecionado) FSelecionado->PosicionePontos();
    Poste(qx::MSG_SELECAO, nullptr);
}

void TModelo::SelecioneSelecionadosAtributos() {
    // A copy is walked because selecting attributes may add members to FMultSelecao.
    const QList<TBase*> membros = FMultSelecao;
    for (TBase* membro : membros) {
        if (membro->ClassName() != QLatin1String("TAtributo")) membro->SelecionarAtributos();
    }
    if (FSelecionado) FSelecionado->SelecionarAtributos();
}

void TModelo::ResetFontFromSelecao() {
    if (!FSelecionado) return;
    for (TBase* membro : std::as_const(FMultSelecao)) {
        membro->Canvas().SetFont(FSelecionado->Font());
        membro->Canvas().FontColor = FSelecionado->FontColor();
        // Called after both font and colour are in place, so the object reacts to the final state.
        membro->FonteChanged();
    }
}

void TModelo::MostreHint(TBase* objeto, const QString& texto) {
    if (!objeto) return;
    // Remembered by handle, so ControleRemovido can take the balloon down when its object goes
    // away.
    FHintObjeto = objeto->Handle();
    FBaseHint->BringToFront();
    FBaseHint->Show(objeto->BoundsRect(), texto);
}

void TModelo::EscondaHint() {
    FHintObjeto = 0;
    FBaseHint->Hide();
}

void TModelo::ControleRemovido(TControle* c) {
    if (FDestruindo) return;
    // Compares addresses as TControle, which needs no cast of the departing control to a more
    // specific type.
    const auto eh = [c](TBase* b) { return b && static_cast<TControle*>(b) == c; };
    if (eh(FSelecionado)) FSelecionado = nullptr;
    if (eh(FSelecaoAntiga)) FSelecaoAntiga = nullptr;
    if (eh(FUsrSelA)) FUsrSelA = nullptr;
    if (eh(FUsrSelB)) FUsrSelB = nullptr;
    FMultSelecao.removeIf([&](TBase* b) { return eh(b); });
    FListaDeTrabalho.removeIf([&](TBase* b) { return eh(b); });
    if (FHintObjeto == c->Handle()) EscondaHint();
}

// ------------------------------------------------------------------------ moving the selection together

void TModelo::MovaSelecao(TBase* objeto, int dL, int dT, int dW, int dH) {
    if (FMultSelecao.isEmpty() || !objeto) return;
    // An object outside the selection moves alone; the others follow when the one that moved is
    // the primary or a member.
    if (!FMultSelecao.contains(objeto) && objeto != FSelecionado) return;
    QList<TBase*> membros;
    for (TBase* membro : std::as_const(FMultSelecao)) {
        if (membro != objeto) membros.append(membro);
    }
    if (FSelecionado && FSelecionado != objeto) membros.append(FSelecionado);
    for (TBase* membro : membros) {
        const bool salvo = membro->Atualizando();
        membro->SetAtualizando(true);
        // The differences are subtracted: dL = -2 takes a member from 50 to 52. The diagram's edge
        // stops it, so dL = 5 takes one at 3 to 0, not -2.
        const int left = std::max(membro->Left() - dL, 0);
        const int top = std::max(membro->Top() - dT, 0);
        // Attributes follow the move but keep their size. Other members also take the size change,
        // down to 10 pixels: width 12 with dW = 5 ends at 10.
        if (membro->ClassName() == QLatin1String("TAtributo"))
            membro->SetBounds(left, top, membro->Width(), membro->Height());
        else
            membro->SetBounds(left, top, std::max(membro->Width() - dW, 10),
                              std::max(membro->Height() - dH, 10));
        membro->ReativeLigacoes();
        OrganizeLigacoes(membro);
        // Puts back the earlier value instead of false, so a member that was already being updated
        // stays in that state.
        membro->SetAtualizando(salvo);
        // An associative entity carries its inner relationship along, links and all.
        if (auto* assoss = dynamic_cast<TEntidadeAssoss*>(membro); assoss && assoss->Relacao()) {
            assoss->Relacao()->ReativeLigacoes();
            OrganizeLigacoes(assoss->Relacao());
        }
    }
}

void TModelo::OrganizeLigacoes(TBase* objeto) {
    if (objeto) objeto->OrganizeLigacoes();
}

// ----------------------------------------------------------------------------- mouse on the empty area

void TModelo::MouseDownVazio(const TEventoMouse& e) {
    if (!e.Ctrl() && !e.Shift()) {
        SetSelecionado(nullptr);
        LimpeMultSelecao();
    }
    FRegiao = QRect();
    OldFerramenta = TFerramenta::Indefinida;
    // Relies on the order of the enum: values up to Nenhuma start a selection rectangle, those
    // above it place an object.
    if (FFerramenta <= TFerramenta::Nenhuma) {
        FMClicado = e.Pos;
        isMouseDown = true;
        FSelecionador->SetBounds(0, 0, 1, 1);
        FSelecionador->BringToFront();
        FSelecionador->Show();
    } else {
        FClicado = e.Pos;
        Add();
        // Kept before the tool is reset, so that MouseUpVazio can bring it back when Ctrl is held,
        // ready to place another object.
        OldFerramenta = FFerramenta;
        SetFerramenta(TFerramenta::Nenhuma);
    }
}

void TModelo::MouseMoveVazio(const TEventoMouse& e) {
    if (!isMouseDown) return;
    // From the anchor to the mouse point, whichever way the mouse went.
    FRegiao = QRect(std::min(FMClicado.x(), e.Pos.x()), std::min(FMClicado.y(), e.Pos.y()),
                    std::abs(e.Pos.x() - FMClicado.x()), std::abs(e.Pos.y() - FMClicado.y()));
    // Dragging from (50, 40) to (20, 70) gives left 20, top 40 and a size of 30 x 30.
    FSelecionador->SetBounds(FRegiao.left(), FRegiao.top(), FRegiao.width(), FRegiao.height());
    FSelecionador->Show();
}

void TModelo::MouseUpVazio(const TEventoMouse& e) {
    if (isMouseDown) {
        isMouseDown = false;
        FSelecionador->Hide();
        // A click without a drag leaves the region empty, as MouseDownVazio reset it, and picks
        // nothing.
        if (!FRegiao.isEmpty()) {
            const QList<TBase*> objetos = Objetos();
            for (TBase* objeto : objetos) {
                // Parts of other objects are never picked on their own: fields, attribute bars and the
                // inner relationship of an associative entity.
                if (!objeto->Visible() || objeto->Nula() || dynamic_cast<TChildRelacao*>(objeto) ||
                    objeto->ClassName() == QLatin1String("TCampo") ||
                    objeto->ClassName() == QLatin1String("TBarraDeAtributos"))
                    continue;
                // Touching the rectangle is enough. After a plain drag the first object hit
                // becomes the primary and the rest join it; with Ctrl or Shift, members already
                // selected drop out.
                if (objeto->BoundsRect().intersects(FRegiao)) AlterneSelecao(objeto);
            }
        }
    }
    if (e.Ctrl() && OldFerramenta > TFerramenta::Nenhuma) {
        SetFerramenta(OldFerramenta);
        OldFerramenta = TFerramenta::Indefinida;
    }
}

// ---------------------------------------------------------------------------------------------- notices

void TModelo::TrateAviso(const TAviso& aviso) {
    // A notice carries a handle because its target may be gone by the time it is handled; objeto
    // is then null.
    TBase* objeto = dynamic_cast<TBase*>(PorHandle(aviso.Alvo));
    switch (aviso.Msg) {
    case qx::MSG_CLIQUE_BASE:
        if (objeto) TrateClique(objeto);
        break;
    case qx::MSG_BASE_MOVIDA:
        if (objeto) MovaSelecao(objeto, aviso.Dados[0], aviso.Dados[1], aviso.Dados[2], aviso.Dados[3]);
        break;
    case qx::MSG_SELECAO:
        // Passes on the selection as it is now, not as it was when the notice was posted; it may
        // be null.
        if (OnSelect) OnSelect(FSelecionado);
        break;
    case qx::MSG_LIGATABELA:
        TrateLigaTabela(objeto);
        break;
    case qx::MSG_ORDEM_TABELA:
        TrateOrdemTabela(objeto, aviso.Param);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------- reports

void TModelo::Erro(TBase* base, const QString& msg, int erroTipo) {
    // While a queue is set, the report is stored whole and nothing is shown. Errors and log lines
    // share the queue, which keeps their order. FRelatosAdiados has to be null again when the
    // entries run, or they would be queued anew.
    if (FRelatosAdiados) {
        FRelatosAdiados->push_back([this, base, msg, erroTipo] { Erro(base, msg, erroTipo); });
        return;
    }
    // Type 0 is written in red. The line reaches the log even when no onErro handler is set.
    GeraLog(msg, erroTipo == 0, true);
    if (onErro) onErro(base, msg, erroTipo);
}

void TModelo::GeraLog(const QString& texto, bool emVermelho, bool negrito) {
    if (FRelatosAdiados) {
        FRelatosAdiados->push_back(
            [this, texto, emVermelho, negrito] { GeraLog(texto, emVermelho, negrito); });
        return;
    }
    if (FWriter) FWriter->write(texto, emVermelho, negrito);
}

bool TModelo::LogDetalhado() const {
    return FWriter && FWriter->Detalhado();
}

// Counts a detail without its text, in the model while reports are deferred and otherwise in the
// writer.
void TModelo::ConteDetalhe() {
    if (FRelatosAdiados)
        ++FDetalhesAdiados;
    else if (FWriter)
        FWriter->ConteDetalhe();
}

// --------------------------------------------------------------------------------------------- loading

bool TModelo::Load() {
    FstaLoading = true;
    DesSelecione();
    FIDs = 0;
    bool ok = true;
    const QList<TBase*> objetos = Objetos();
    for (TBase* objeto : objetos) {
        // One failure makes the result false but does not stop the loop, so the remaining objects
        // are still loaded.
        if (!objeto->Load()) ok = false;
        // Read after the object's own Load. FIDs ends as the highest identifier in use: 3, 9 and 5
        // give 9.
        FIDs = std::max(FIDs, objeto->OID());
    }
    FstaLoading = false;
    AtualizaQtdItens();
    return ok;
}

void TModelo::AvanceProgresso() {
    LoadProgress.setX(FQtdObjetos - 1);
    // With 51 objects registered and 200 expected, 50 of 200 gives 25. An unknown total, y = 0, is
    // reported as -1 and avoids the division.
    FP100 = LoadProgress.y() == 0 ? -1 : qRound(LoadProgress.x() * 100.0 / LoadProgress.y());
    if (OnLoadProgress) OnLoadProgress(FP100);
}
