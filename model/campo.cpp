/*
 * Implements the fields of a logical table: their properties, their foreign key origin, their
 * painting and the drag that reorders them. A field points at its table, its origin table, its
 * origin field and its key field, and the model's FReferencias indexes the same links backwards,
 * so that a dying object can find who points at it. Origin identifiers may wait in the
 * ValorInicial members until loading is over and are resolved when the origin is next asked for.
 * The order of the fields is that of the table's FCampos, and changes to it are followed by
 * PosicioneCampos.
 */
#include "model/tabela.h"

#include "model/mer.h"
#include "shell/uAux.h"

#include <QPainter>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <utility>

namespace {
// The table-work cursor shown while a field is dragged.
constexpr Qt::CursorShape CursorDeTabela = Qt::DragMoveCursor;
} // namespace

TCampo::TCampo(TModelo* modelo, TControle* dono) : TBase(modelo, dono) {
    FNula = true;
}

TCampo::~TCampo() {
    Destruindo = true;
    // A model that is itself being destroyed needs no unlinking, and its indexes are not touched.
    if (!FModelo || FModelo->EmDestruicao()) return;
    // The table is kept in a local because AponteDono clears FDono. The field has already let go
    // of the table when the table is told. During loading it is merely taken off the list.
    if (TTabela* dono = FDono) {
        AponteDono(nullptr);
        if (FModelo->staLoading())
            dono->Desliste(this);
        else
            dono->CampoRemovido(this);
    }
    // First the links going out of this field, then, in EsquecaReferencias, those coming in from
    // others.
    AponteTabOri(nullptr);
    AponteCampoOri(nullptr);
    Set_CampoKey(nullptr);
    EsquecaReferencias(FModelo, this);
}

// Nothing of the model may keep pointing at a table or field that goes away.
void TCampo::EsquecaReferencias(TModelo* modelo, TCampo* morto) {
    if (!modelo) return;
    TReferencias& refs = modelo->FReferencias;
    // values() returns a separate list, and the pointers are written directly instead of through
    // AponteCampoOri, so the index stays unchanged during the loop. Its entries for the dead field
    // are then removed in one go.
    for (TCampo* campo : refs.CampoOri.values(morto))
        campo->FCampoOrigem = nullptr;
    refs.CampoOri.remove(morto);
    for (TCampo* campo : refs.CampoKey.values(morto))
        campo->FCampoKey = nullptr;
    refs.CampoKey.remove(morto);
    // Tables that still list the field drop it here, whether or not it pointed back at them as its
    // owner.
    for (TTabela* tabela : refs.Lista.values(morto))
        tabela->FCampos.removeAll(morto);
    refs.Lista.remove(morto);
}

void TCampo::EsquecaReferencias(TModelo* modelo, TTabela* morto) {
    if (!modelo) return;
    TReferencias& refs = modelo->FReferencias;
    for (TCampo* campo : refs.Dono.values(morto))
        campo->FDono = nullptr;
    refs.Dono.remove(morto);
    for (TCampo* campo : refs.TabOri.values(morto)) {
        campo->FTabOri = nullptr;
        // An origin field means nothing without its table. AponteCampoOri changes the CampoOri
        // index, not the TabOri index whose entries are being handled here.
        campo->AponteCampoOri(nullptr);
    }
    refs.TabOri.remove(morto);
}

void TCampo::AponteDono(TTabela* tabela) {
    // Troque needs the old table as well as the new one, so it must run before FDono is
    // overwritten. The three setters below follow the same order; assigning one of these pointers
    // without it would leave a stale index entry.
    if (FModelo) TReferencias::Troque(FModelo->FReferencias.Dono, FDono, tabela, this);
    FDono = tabela;
}

void TCampo::AponteTabOri(TTabela* tabela) {
    if (FModelo) TReferencias::Troque(FModelo->FReferencias.TabOri, FTabOri, tabela, this);
    FTabOri = tabela;
}

void TCampo::AponteCampoOri(TCampo* campo) {
    if (FModelo) TReferencias::Troque(FModelo->FReferencias.CampoOri, FCampoOrigem, campo, this);
    FCampoOrigem = campo;
}

void TCampo::Set_CampoKey(TCampo* campo) {
    if (FModelo) TReferencias::Troque(FModelo->FReferencias.CampoKey, FCampoKey, campo, this);
    FCampoKey = campo;
}

void TCampo::FonteSimples() {
    QFont fonte = FCanvas.Font();
    fonte.setBold(false);
    fonte.setItalic(false);
    fonte.setUnderline(false);
    fonte.setStrikeOut(false);
    SetFont(fonte);
}

// ------------------------------------------------------------------------------------------- properties

void TCampo::SetIsKey(bool v) {
    if (v == FIsKey) return;
    FIsKey = v;
    MarqueMudou();
    Repaint();
    // Foreign keys that show this field's type take or lose it.
    if (FModelo && !FModelo->ModeloCarregando()) FModelo->AtualizeFKs(FOID);
}

void TCampo::SetIsFKey(bool v) {
    if (v == FIsFKey) return;
    FIsFKey = v;
    MarqueMudou();
    // The pending identifiers go too, or a later ResolvaPendentes would give an origin back to a
    // field that is no longer a foreign key.
    if (!v) {
        AponteTabOri(nullptr);
        AponteCampoOri(nullptr);
        ValorInicialFKTabOrigem = 0;
        ValorInicialFKCampoOrigem = 0;
    }
    Repaint();
}

TCampo* TCampo::OrigemValida() const {
    // An origin counts only while it is a key or unique. The pointer may outlive that condition,
    // so code that follows the chain asks here instead of reading FCampoOrigem.
    return FCampoOrigem && (FCampoOrigem->FIsKey || FCampoOrigem->FUnico) ? FCampoOrigem : nullptr;
}

// Follows the foreign keys to the field whose own type is shown. If A refers to B, and B, a key
// that is also a foreign key, refers to the plain key C, then A and B both show C's type. A
// foreign key without a valid origin ends the walk and supplies its own FTipo.
const TCampo* TCampo::CampoDoTipo() const {
    // Chains are short: the fields met are kept on the stack, in a set only past a few.
    QVarLengthArray<const TCampo*, 16> caminho{this};
    QSet<const TCampo*> vistos;
    const TCampo* atual = this;
    while (atual->FIsFKey) {
        const TCampo* origem = atual->OrigemValida();
        if (!origem) break;
        // A chain that comes back (only a damaged file can hold one) has no origin type.
        if (vistos.isEmpty()) {
            if (std::find(caminho.cbegin(), caminho.cend(), origem) != caminho.cend()) return this;
            caminho.append(origem);
            // At 16 entries, the array's inline capacity, the whole path moves to the set. From
            // then on vistos is not empty and the other branch does the checking.
            if (caminho.size() == 16) vistos = QSet<const TCampo*>(caminho.cbegin(), caminho.cend());
        } else {
            if (vistos.contains(origem)) return this;
            vistos.insert(origem);
        }
        atual = origem;
    }
    return atual;
}

QString TCampo::Tipo() const {
    return CampoDoTipo()->FTipo;
}

void TCampo::SetTipo(const QString& s) {
    if (s == FTipo) return;
    MarqueMudou();
    FTipo = s;
    // Only a key or unique field can be a valid origin, so other fields have no dependent types to
    // refresh.
    if ((FIsKey || FUnico) && FModelo && !FModelo->ModeloCarregando()) FModelo->AtualizeFKs(FOID);
    Repaint();
}

void TCampo::SetPrecisao(const QString& s) {
    if (s == FPrecisao) return;
    FPrecisao = s;
    MarqueMudou();
    Repaint();
}

void TCampo::SetApenasSeparador(bool v) {
    // Whether the name was empty is noted before TroqueNome can fill it. The fields are placed
    // again only if that changed, because an empty name makes a lower field.
    const bool vazio = FNome.isEmpty();
    if (v != FApenasSeparador) MarqueMudou();
    FApenasSeparador = v;
    if (v) {
        FonteSimples();
        if (FModelo && !FModelo->staLoading()) TroqueNome(FModelo->GeraNome(QStringLiteral("Separador")));
    }
    Repaint();
    if (FDono && vazio != FNome.isEmpty()) FDono->PosicioneCampos();
}

void TCampo::SetComplemento(const QString& s) {
    if (s == FComplemento) return;
    FComplemento = s;
    MarqueMudou();
}

void TCampo::SetddlOnUpdate(int v) {
    if (v == FddlOnUpdate) return;
    FddlOnUpdate = v;
    MarqueMudou();
}

void TCampo::SetddlOnDelete(int v) {
    if (v == FddlOnDelete) return;
    FddlOnDelete = v;
    MarqueMudou();
}

void TCampo::SetUnico(bool v) {
    if (v == FUnico) return;
    FUnico = v;
    MarqueMudou();
    // A unique field can be a foreign key's origin: the keys pointing at it take or lose its type.
    if (!FIsKey && FModelo && !FModelo->ModeloCarregando()) FModelo->AtualizeFKs(FOID);
}

void TCampo::SetObrigatorio(bool v) {
    if (v == FObrigatorio) return;
    FObrigatorio = v;
    MarqueMudou();
}

void TCampo::SetOverMe(bool v) {
    // This test also protects the saved colour: a second call with true would store the highlight
    // colour as the one to restore.
    if (v == FOverMe) return;
    FOverMe = v;
    if (v) {
        FBkpFontColor = FCanvas.FontColor;
        // Blue is the highlight, except over text that is already blue, which turns yellow so that
        // the change shows.
        FCanvas.FontColor = FCanvas.FontColor == QColor(Qt::blue) ? QColor(Qt::yellow) : QColor(Qt::blue);
    } else {
        FCanvas.FontColor = FBkpFontColor;
    }
    Repaint();
}

void TCampo::SetNome(const QString& texto) {
    const bool vazio = FNome.isEmpty();
    TBase::SetNome(texto);
    // An empty name makes a lower field.
    if (FDono && vazio != FNome.isEmpty()) FDono->PosicioneCampos();
}

int TCampo::oIndex() const {
    // Positions count from 1. The result is 0 when the table does not list the field and -1 when
    // there is no table.
    return FDono ? static_cast<int>(FDono->FCampos.indexOf(const_cast<TCampo*>(this))) + 1 : -1;
}

void TCampo::SetoIndex(int v) {
    if (!FDono) return;
    QList<TCampo*>& campos = FDono->FCampos;
    const qsizetype de = campos.indexOf(this);
    // Accepts 1 up to the number of fields: in a table of four, 1 moves the field to the front,
    // while 0 and 5 are ignored.
    if (de < 0 || v < 1 || v - 1 >= campos.size()) return;
    MarqueMudou();
    campos.move(de, v - 1);
    FDono->PosicioneCampos();
}

// ------------------------------------------------------------------------------------- foreign key origin

void TCampo::SetTabOrigem(int id) {
    if (!FModelo || FModelo->staLoading()) return;
    // Identifier 0, an unknown one or one that is not a table's clears the origin table and the
    // origin field together.
    auto* tabela = id == 0 ? nullptr : dynamic_cast<TTabela*>(FModelo->FindByID(id));
    if (!tabela) {
        if (FTabOri) MarqueMudou();
        AponteTabOri(nullptr);
        AponteCampoOri(nullptr);
        return;
    }
    if (tabela != FTabOri) {
        // The old origin field belongs to the previous table, so changing the table drops it.
        AponteCampoOri(nullptr);
        MarqueMudou();
    }
    AponteTabOri(tabela);
}

int TCampo::TabOrigem() {
    // Reading can change the field: a pending identifier is resolved first, and if there is still
    // no origin table the origin field is dropped as well.
    if (FModelo && !FModelo->staLoading() && ValorInicialFKTabOrigem != 0)
        SetTabOrigem(std::exchange(ValorInicialFKTabOrigem, 0));
    if (FTabOri) return FTabOri->OID();
    AponteCampoOri(nullptr);
    return 0;
}

void TCampo::ResolvaPendentes() {
    if (!FModelo || FModelo->staLoading()) return;
    // Each identifier is cleared before it is used, so resolving never comes back to it.
    if (ValorInicialFKTabOrigem != 0) SetTabOrigem(std::exchange(ValorInicialFKTabOrigem, 0));
    if (ValorInicialFKCampoOrigem != 0) SetCampoOrigem(std::exchange(ValorInicialFKCampoOrigem, 0));
}

void TCampo::SetCampoOrigem(int id) {
    if (!FModelo || FModelo->staLoading()) return;
    auto* campo = id == 0 ? nullptr : dynamic_cast<TCampo*>(FModelo->FindByID(id));
    // The chain that starts at the new origin must not lead back here, however long it is.
    QSet<const TCampo*> vistos;
    // The walk starts at the candidate itself, so a field cannot become its own origin either. If
    // A already refers to B, setting A as the origin of B goes from A to B, meets this field and
    // leaves the old origin in place. The visited set ends the walk on a loop that does not
    // include this field.
    for (TCampo* atual = campo; atual && !vistos.contains(atual);) {
        if (atual == this) {
            FModelo->Erro(this,
                          QStringLiteral("Referência circular de \"") + FNome + QStringLiteral("\" para \"") +
                              campo->Nome() + QStringLiteral("\"!"),
                          0);
            return;
        }
        vistos.insert(atual);
        // OrigemValida sees only resolved pointers. Without this step, a link still waiting as an
        // identifier would look like the end of the chain and hide a circle.
        atual->ResolvaPendentes();
        atual = atual->OrigemValida();
    }
    if (campo != FCampoOrigem) MarqueMudou();
    AponteCampoOri(campo);
}

int TCampo::CampoOrigem() {
    ResolvaPendentes();
    // An origin that is no longer a key or unique is reported as 0, and the pointer to it is
    // dropped on this read.
    if (const TCampo* origem = OrigemValida()) return origem->OID();
    AponteCampoOri(nullptr);
    return 0;
}

void TCampo::AssumaCampoChave() {
    if (!FCampoKey) return;
    AponteCampoOri(FCampoKey);
    AponteTabOri(FCampoKey->FDono);
    // A field identifier still pending would otherwise replace this origin at the next
    // ResolvaPendentes.
    ValorInicialFKCampoOrigem = 0;
}

// ------------------------------------------------------------------------------------------------ slots

void TCampo::SetSelecionado(bool v) {
    FSelecionado = v;
    Repaint();
}

void TCampo::FonteChanged() {
    TBase::FonteChanged();
    if (FDono) FDono->PosicioneCampos();
}

bool TCampo::Load() {
    const bool ok = TBase::Load();
    if (!FModelo) return ok;
    // In these three members -1 leaves the pointer as it is. Other identifiers are looked up, and
    // one that finds no object of the right type sets the pointer to null.
    if (_FDono != -1) AponteDono(dynamic_cast<TTabela*>(FModelo->FindByID(_FDono)));
    if (F_TabOri != -1) {
        AponteTabOri(dynamic_cast<TTabela*>(FModelo->FindByID(F_TabOri)));
        // The link has just been settled here, so the pending identifier must not set it again
        // later.
        ValorInicialFKTabOrigem = 0;
    }
    if (F_CampoOri != -1) {
        AponteCampoOri(dynamic_cast<TCampo*>(FModelo->FindByID(F_CampoOri)));
        ValorInicialFKCampoOrigem = 0;
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------- painting

void TCampo::Paint(QPainter& painter) {
    if (FAtualizando) return;
    const int w = Width();
    const int h = Height();
    TCanvas& c = FCanvas;
    c.Begin(&painter);
    c.Pen = TPen{};
    const int altura = c.TextHeight(QStringLiteral("W")) * qx::ContaLinhas(FNome);
    if (FApenasSeparador) {
        c.MoveTo(0, 1);
        c.LineTo(w, 1);
        c.MoveTo(0, h - 2);
        c.LineTo(w, h - 2);
        if (!FNome.isEmpty()) {
            QRect r(0, (h - altura) / 2, w - 2, altura);
            c.Brush.Limpo = true;
            c.DrawText(r, QLatin1Char('<') + FNome + QLatin1Char('>'), DT_CENTER | DT_WORDBREAK);
        }
    } else {
        c.Brush.Limpo = false;
        c.Brush.Color = Qt::white;
        c.FillRect(ClientRect());
        QString tipo = Tipo();
        const qsizetype marca = tipo.indexOf(QStringLiteral("( )"));
        // The precision takes the place of the "( )" in the type: "VARCHAR( )" with precision 50
        // shows as "VARCHAR(50)". Anything after the mark is left out.
        if (marca >= 0) tipo = tipo.left(marca).trimmed() + QLatin1Char('(') + FPrecisao + QLatin1Char(')');
        const QString legenda = qx::EncurteTexto(c, FNome + QStringLiteral(": ") + tipo,
                                                 w - c.TextWidth(QStringLiteral("***")) - 2);
        c.Brush.Limpo = true;
        c.Rectangle(0, 0, w, h);
        // A field that is both key and foreign key has an image of its own, so that case is tested
        // first; 0 draws none.
        const int imagem = FIsKey && FIsFKey ? 45 : FIsKey ? 44 : FIsFKey ? 46 : 0;
        if (imagem) c.DrawImage(2, (h - 16) / 2, qx::ImagemDeChave(imagem));
        // The text starts at 22, to the right of the 16-pixel image drawn from 2.
        QRect r = qx::Retangulo(22, 3, w - 2, altura + 3);
        c.DrawText(r, legenda, DT_LEFT);
    }
    if (FSelecionado) {
        const QColor verde(0, 128, 0);
        c.Pen.Color = verde;
        c.Brush.Limpo = false;
        c.Brush.Color = verde;
        c.Rectangle(1, 1, 7, 7);
        c.Rectangle(1, h - 7, 7, h - 1);
        c.Rectangle(w - 7, 1, w - 1, 7);
        c.Rectangle(w - 7, h - 7, w - 1, h - 1);
    }
    c.End();
}

// ------------------------------------------------------------------------------------------------- mouse

TCampo* TCampo::CampoEm(const QPoint& ponto) const {
    // The point is in the coordinates that the bounds of the table and its fields share. Mouse
    // positions are relative to this field, so callers add its top-left corner first.
    if (!FDono || !FDono->BoundsRect().contains(ponto)) return nullptr;
    for (TCampo* campo : std::as_const(FDono->FCampos)) {
        if (campo && campo->BoundsRect().contains(ponto)) return campo;
    }
    return nullptr;
}

void TCampo::MarqueAlvo(const QPoint& ponto) {
    if (!FDono) return;
    TCampo* alvo = nullptr;
    for (TCampo* campo : std::as_const(FDono->FCampos)) {
        if (campo && campo->BoundsRect().contains(ponto)) {
            alvo = campo;
            break;
        }
    }
    // Each field is set, not just the target, so the previous target loses its highlight.
    // SetOverMe returns early for those that do not change.
    for (TCampo* campo : std::as_const(FDono->FCampos)) {
        if (campo) campo->SetOverMe(campo == alvo);
    }
}

void TCampo::MouseDown(const TEventoMouse& e) {
    // With Ctrl or Shift held, the press neither selects this field alone nor starts a drag.
    if (!FModelo || e.Ctrl() || e.Shift()) return;
    FModelo->SetSelecionado(this);
    FModelo->LimpeMultSelecao();
    // Any button selects the field, but only the left one starts a drag.
    if (e.Botao != Qt::LeftButton) return;
    isMouseDown = true;
    OldCr = Cursor();
    SetCursor(CursorDeTabela);
}

void TCampo::MouseMove(const TEventoMouse& e) {
    if (!isMouseDown || ClientRect().contains(e.Pos)) return;
    MarqueAlvo(e.Pos + BoundsRect().topLeft());
}

void TCampo::MouseUp(const TEventoMouse& e) {
    if (!isMouseDown) return;
    isMouseDown = false;
    SetCursor(OldCr);
    // Letting go inside the field itself gives no target, so a plain click never reorders.
    TCampo* alvo = ClientRect().contains(e.Pos) ? nullptr : CampoEm(e.Pos + BoundsRect().topLeft());
    // No field stays highlighted once the drag is over, wherever it ended.
    if (FDono) {
        for (TCampo* campo : std::as_const(FDono->FCampos)) {
            if (campo) campo->SetOverMe(false);
        }
    }
    if (!alvo || alvo == this || !FDono) return;
    QList<TCampo*>& campos = FDono->FCampos;
    const qsizetype de = campos.indexOf(this);
    const qsizetype para = campos.indexOf(alvo);
    if (de < 0 || para < 0) return;
    // The field takes the target's position. In A B C D, dropping A on C gives B C A D, and
    // dropping D on B gives A D B C.
    campos.move(de, para);
    MarqueMudou();
    FDono->PosicioneCampos();
    if (FModelo) FModelo->RefreshSelecao();
}
