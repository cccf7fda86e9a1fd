/*
 * Keeps a table's list of fields, stacks them under its title, draws its frame, and undoes its
 * ties to the model when it goes. Liste and Desliste change the list together with the model's
 * index of who lists which field, so the two stay in step. Changes of list, bounds or title height
 * end in PosicioneCampos, which sets the fields' rectangles and the two line positions that Paint
 * reads. FAtualizando silences painting during such work, and FPosicionando stops the placing from
 * entering itself. Load rebuilds the list from stored identifiers, so the fields must already be
 * findable in the model.
 */
#include "model/tabela.h"

#include "diagram/ligacao.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "shell/uAux.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Draws one key, moved down by dy. The ring starts at y = 4 + dy, so shifts of -4 and 5 put two
// keys at 0 and 9, one above the other inside 16 pixels.
void DesenheChave(QPainter& p, const QColor& cor, int dy) {
    p.setPen(QPen(cor.darker(170), 1));
    p.setBrush(cor);
    p.drawEllipse(QRect(1, 4 + dy, 6, 6));
    p.fillRect(QRect(7, 6 + dy, 8, 2), cor);
    p.fillRect(QRect(11, 8 + dy, 1, 2), cor);
    p.fillRect(QRect(13, 8 + dy, 2, 3), cor);
    p.fillRect(QRect(3, 6 + dy, 2, 2), Qt::white);
}

QImage CrieImagem(int indice) {
    QImage imagem(16, 16, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor ouro(212, 160, 23);
    const QColor azul(40, 90, 200);
    if (indice == 44) DesenheChave(p, ouro, 0);
    if (indice == 46) DesenheChave(p, azul, 0);
    if (indice == 45) {
        DesenheChave(p, ouro, -4);
        DesenheChave(p, azul, 5);
    }
    return imagem;
}

} // namespace

namespace qx {
QImage ImagemDeChave(int indice) {
    if (indice < 44 || indice > 46) return QImage();
    // Built once, on the first valid request; the array order must follow the numbers, since 45
    // reads entry 45 - 44 = 1.
    static const QImage imagens[] = {CrieImagem(44), CrieImagem(45), CrieImagem(46)};
    return imagens[indice - 44];
}
} // namespace qx

// ------------------------------------------------------------------------------------------------ TTabela

TTabela::TTabela(TModelo* modelo, TControle* dono) : TBase(modelo, dono) {
    SetColor(QColor(0xC0, 0xDC, 0xC0));
    const bool salvo = std::exchange(FAtualizando, true);
    TBase::SetBounds(Left(), Top(), 180, Height());
    FAtualizando = salvo;
    FIniCampos = IniCamposCalculado();
    FFimCampos = FIniCampos + 2;
    if (FModelo) FModelo->FTabelas.push_back(this);
}

TTabela::~TTabela() {
    Destruindo = true;
    if (!FModelo || FModelo->EmDestruicao()) return;
    // From the back: the tables made last are the likeliest to go first.
    auto& tabelas = FModelo->FTabelas;
    // A reverse iterator's base() is one place past its element, so std::next(it).base() is the
    // forward iterator to this very table.
    if (auto it = std::find(tabelas.rbegin(), tabelas.rend(), this); it != tabelas.rend())
        tabelas.erase(std::next(it).base());
    // The list is emptied before anything is deleted: a call coming back to this table finds no
    // fields, and the loops below walk a copy nobody else changes. Desliste is bypassed this way,
    // so the index pairs are taken out by hand.
    const QList<TCampo*> campos = std::exchange(FCampos, {});
    for (TCampo* campo : campos)
        FModelo->FReferencias.Lista.remove(campo, this);
    if (!FModelo->staLoading()) {
        FModelo->Envie(qx::MSG_ORDEM_TABELA, this, -1);
        DesligueTudo();
        for (TCampo* campo : campos) {
            // A listed field may have another owner, because Load lists by identifier alone; only
            // fields this table owns are deleted with it. The owner pointer is cleared first, so
            // the dying field no longer points here.
            if (!campo || campo->FDono != this) continue;
            campo->AponteDono(nullptr);
            delete campo;
        }
    }
    TCampo::EsquecaReferencias(FModelo, this);
}

int TTabela::QtdCampos() const {
    return static_cast<int>(std::count_if(FCampos.cbegin(), FCampos.cend(),
                                          [](const TCampo* c) { return c && !c->ApenasSeparador(); }));
}

QString TTabela::Chaves() const {
    QStringList nomes;
    for (const TCampo* campo : FCampos) {
        if (campo && campo->IsKey()) nomes.append(campo->Nome());
    }
    return nomes.join(QLatin1Char(','));
}

void TTabela::SetComplemento(const QString& s) {
    if (s == FComplemento) return;
    FComplemento = s;
    MarqueMudou();
}

void TTabela::SetcOrdem(int v) {
    // Negative numbers are no order: the generator would never reach such a table.
    if (v == FcOrdem || v < 0) return;
    // Sent before FcOrdem changes, so whoever handles the message can still read this table's old
    // number.
    if (FModelo && !FModelo->ModeloCarregando()) FModelo->Envie(qx::MSG_ORDEM_TABELA, this, v);
    FcOrdem = v;
    MarqueMudou();
}

// Fields 12 and 15 give "12|15|"; Load relies on the closing bar.
QString TTabela::Get_Campos() const {
    QString texto;
    for (const TCampo* campo : FCampos) {
        if (!campo) continue;
        texto += QString::number(campo->OID());
        texto += QLatin1Char('|');
    }
    return texto;
}

// Returns null, changing nothing, for a null field or one of another model; the caller then still
// has the field to dispose of, as ImportarCampo does. Adding a field already listed here only
// places the fields again.
TCampo* TTabela::AddCampo(TCampo* oCampo) {
    if (!oCampo || oCampo->Modelo() != FModelo) return nullptr;
    // A field lives in one table only.
    if (oCampo->FDono && oCampo->FDono != this) oCampo->FDono->CampoRemovido(oCampo);
    oCampo->AponteDono(this);
    Liste(oCampo);
    PosicioneCampos();
    MarqueMudou();
    return oCampo;
}

void TTabela::Liste(TCampo* campo) {
    if (FCampos.contains(campo)) return;
    FCampos.append(campo);
    if (FModelo) FModelo->FReferencias.Lista.insert(campo, this);
}

void TTabela::Desliste(TCampo* campo) {
    if (FCampos.removeAll(campo) && FModelo) FModelo->FReferencias.Lista.remove(campo, this);
}

// Leaves the field's owner pointer alone: AddCampo redirects it right after this call.
void TTabela::CampoRemovido(TCampo* oCampo) {
    Desliste(oCampo);
    MarqueMudou();
    PosicioneCampos();
    Repaint();
}

// The copy gets no origin table or field. Tipo() follows the source's chain of foreign keys, so
// the type handed over is the resolved one.
TCampo* TTabela::ImportarCampo(TCampo* oCampo) {
    if (!oCampo || !oCampo->FDono || oCampo->FDono == this || !FModelo) return nullptr;
    auto* novo = new TCampo(FModelo);
    novo->Set_CampoKey(oCampo->Get_CampoKey());
    novo->SetNome(oCampo->Nome());
    novo->FIsKey = oCampo->FIsKey;
    novo->FIsFKey = oCampo->FIsFKey;
    novo->SetTipo(oCampo->Tipo());
    novo->SetPrecisao(oCampo->Precisao());
    novo->SetObservacoes(oCampo->Observacoes());
    novo->SetDicionario(oCampo->Dicionario());
    novo->FUnico = oCampo->FUnico;
    novo->FObrigatorio = oCampo->FObrigatorio;
    if (oCampo->ApenasSeparador()) {
        // The flag alone: the separator setter would rename the copy.
        novo->FApenasSeparador = true;
        novo->FonteSimples();
    }
    if (AddCampo(novo)) return novo;
    delete novo;
    return nullptr;
}

bool TTabela::jaExisteCampo(const QString& nome) const {
    const QString alvo = nome.toUpper();
    return std::any_of(FCampos.cbegin(), FCampos.cend(),
                       [&alvo](const TCampo* c) { return c && c->Nome().toUpper() == alvo; });
}

int TTabela::GetTLChaves() const {
    return static_cast<int>(
        std::count_if(FCampos.cbegin(), FCampos.cend(), [](const TCampo* c) { return c && c->IsKey(); }));
}

void TTabela::ReleaseTable(TTabela* aTabela) {
    if (!aTabela) return;
    const QList<TCampo*> campos = FCampos;
    for (TCampo* campo : campos) {
        if (!campo) continue;
        campo->TabOrigem(); // resolves a pending origin first
        if (campo->FTabOri == aTabela) campo->SetTabOrigem(0);
    }
}

// Counts links, not table links: one with both ends on this table adds 2 when aTabela is this
// table.
int TTabela::CountLigToTabela(TTabela* aTabela) const {
    if (!aTabela) return 0;
    int n = 0;
    for (const TLigacao* ligacao : FLigacoes) {
        const TLigaTabela* lt = TLigaTabela::DaLigacao(ligacao);
        if (lt && (lt->Tabela(0) == aTabela || lt->Tabela(1) == aTabela)) ++n;
    }
    return n;
}

int TTabela::CountAutoLigacoes() const {
    // Each such table link holds two of this table's links: count it at its first.
    int n = 0;
    for (const TLigacao* ligacao : FLigacoes) {
        const TLigaTabela* lt = TLigaTabela::DaLigacao(ligacao);
        if (lt && lt->AutoLigacao() && lt->Ligacoes().first() == ligacao) ++n;
    }
    return n;
}

// With a text height of 16 and one '\r' in the name there are two lines: 16 * 2 + 5 = 37.
int TTabela::IniCamposCalculado() const {
    const int linhas = static_cast<int>(FNome.count(QLatin1Char('\r'))) + 1;
    return FCanvas.TextHeight(QStringLiteral("W")) * linhas + 5;
}

// With Top 100, FIniCampos 21 and two fields 18 high, the fields start at 122 and 139, sharing a
// one-pixel border. y ends at 156, so FFimCampos is 57 and the table needs a height of at least
// 65.
void TTabela::PosicioneCampos() {
    if (FPosicionando || !FModelo || FModelo->staLoading()) return;
    FPosicionando = true;
    // Placing is no edit of the model: if it was unmodified on entry, the flag is cleared again at
    // the end. A caller that does change something calls MarqueMudou itself.
    const bool mudou = FModelo->Mudou();
    // Keep the caller's updating flag: a batch that set it still expects it afterwards.
    const bool atualizando = std::exchange(FAtualizando, true);
    FIniCampos = IniCamposCalculado();
    int y = Top() + FIniCampos + 1;
    for (TCampo* campo : std::as_const(FCampos)) {
        if (!campo) continue;
        const int altura =
            campo->Nome().isEmpty() ? 8 : std::max(campo->Canvas().TextHeight(QStringLiteral("H")) + 6, 18);
        const QRect r(Left(), y, Width() - 2, altura);
        if (campo->BoundsRect() != r) campo->SetBounds(r.x(), r.y(), r.width(), r.height());
        campo->BringToFront();
        y += altura - 1;
    }
    FFimCampos = y - Top() + 1;
    bool cresceu = false;
    if (Height() < y - Top() + 9) {
        // The base version is called because this class's SetBounds would ask for placing again.
        TBase::SetBounds(Left(), Top(), Width(), y - Top() + 9);
        cresceu = true;
        if (FSelecionado) {
            SetSelecionado(false);
            SetSelecionado(true);
        }
    }
    // Restored before the test below, which must see the caller's flag and not the one set here.
    FAtualizando = atualizando;
    // The bottom edge moved: the links docked on it follow.
    if (cresceu && !FAtualizando && !Destruindo) {
        ReativeLigacoes();
        AviseMovido();
    }
    if (!mudou) FModelo->SetMudou(false);
    Repaint();
    FPosicionando = false;
}

void TTabela::SetNome(const QString& texto) {
    TBase::SetNome(texto);
    SolicitarLayout();
}

void TTabela::FonteChanged() {
    TBase::FonteChanged();
    SolicitarLayout();
}

void TTabela::DesligueTudo() {
    // Each link belongs to a table link, which goes as a whole.
    while (!FLigacoes.isEmpty()) {
        TLigacao* ligacao = FLigacoes.last();
        TLigaTabela* lt = TLigaTabela::DaLigacao(ligacao);
        // Without a table link to delete, or with one already being destroyed, the remaining links
        // are left to the base class.
        if (!lt || lt->EmDestruicao()) {
            TBase::DesligueTudo();
            return;
        }
        delete lt;
        // Guarantees progress: if the deletion left the link in the list, it is dropped here, or
        // the loop would never end. Only the pointer's value is compared.
        if (!FLigacoes.isEmpty() && FLigacoes.last() == ligacao) FLigacoes.removeLast();
    }
}

bool TTabela::Load() {
    const bool ok = TBase::Load();
    QStringList partes = F_Campos.split(QLatin1Char('|'));
    // Empty text still splits into one empty part, so there is always one to remove.
    partes.removeLast(); // what follows the last "|" is no identifier
    for (const QString& parte : std::as_const(partes)) {
        bool numero = false;
        const int id = parte.toInt(&numero);
        auto* campo = numero && FModelo ? dynamic_cast<TCampo*>(FModelo->FindByID(id)) : nullptr;
        // Only lists the field, without touching its owner, unlike AddCampo. Identifiers that are
        // not numbers, or do not lead to a field, are skipped.
        if (campo) Liste(campo);
    }
    F_Campos.clear();
    return ok;
}

void TTabela::SetBounds(int left, int top, int width, int height) {
    const quint64 eu = Handle();
    TBase::SetBounds(left, top, width, height);
    if (FModelo && !FModelo->Vivo(eu)) return;
    // Field positions include the table's Left and Top, so a plain move must place them again too.
    // A height too small for the fields is also raised here.
    PosicioneCampos();
}

void TTabela::Layout() {
    if (Destruindo) return;
    // SetNome and FonteChanged both request a layout, but the fields move only if the title's
    // height changed; a new name with as many lines leaves them where they are.
    if (IniCamposCalculado() != FIniCampos) PosicioneCampos();
}

void TTabela::Paint(QPainter& painter) {
    if (FAtualizando) return;
    const int w = Width();
    const int h = Height();
    TCanvas& c = FCanvas;
    c.Begin(&painter);
    c.Brush.Limpo = false;
    c.Brush.Color = Color();
    c.FillRect(ClientRect());
    c.Pen = TPen{};
    c.MoveTo(0, 0);
    // The outline stops three pixels short of the width and height, leaving room at the right and
    // bottom for the two grey shadow lines, the darker one inside.
    c.LineTo(0, h - 3);
    c.LineTo(w - 3, h - 3);
    c.LineTo(w - 3, 0);
    c.LineTo(0, 0);
    c.Pen.Color = QColor(0x70, 0x70, 0x70);
    c.MoveTo(w - 2, 0);
    c.LineTo(w - 2, h - 2);
    c.LineTo(0, h - 2);
    c.Pen.Color = QColor(0xB3, 0xB3, 0xB3);
    c.MoveTo(w - 1, 0);
    c.LineTo(w - 1, h - 1);
    c.LineTo(0, h - 1);

    const QString titulo = qx::EncurteTexto(c, FNome, w - 4);
    const int linhas = static_cast<int>(FNome.count(QLatin1Char('\r'))) + 1;
    QRect caixa = qx::Retangulo(2, 2, w - 2, c.TextHeight(QStringLiteral("W")) * linhas + 2);
    c.Brush.Limpo = true;
    c.DrawText(caixa, titulo, DT_CENTER | DT_EXPANDTABS);

    c.Pen.Color = Qt::black;
    // These heights are the ones cached by PosicioneCampos, relative to the table's top, so the
    // lines match the fields as last placed.
    c.MoveTo(1, FIniCampos);
    c.LineTo(w - 3, FIniCampos);
    c.MoveTo(1, FFimCampos);
    c.LineTo(w - 3, FFimCampos);
    c.End();
}

void TTabela::MouseUp(const TEventoMouse& e) {
    const quint64 eu = Handle();
    TBase::MouseUp(e);
    if (FModelo && !FModelo->Vivo(eu)) return;
    // The fields are separate objects lying over the table, so they are raised again in case the
    // base handling changed the stacking.
    for (TCampo* campo : std::as_const(FCampos)) {
        if (campo) campo->BringToFront();
    }
}
