/*
 * Shows the properties of a model or of one of its objects as rows of caption and value, and
 * writes edits back by property name. SetBase rewinds the rows, then PreenchaInspetor takes them
 * one after another through NextItem, sets them and ends in Show. Selecting a row lays one of four
 * shared editors over it; Confirme reads that editor and Aplique writes the value between the
 * owner's callbacks, putting the old one back if it is refused. Deselecione drops whatever the
 * editor holds, so a path that must keep an edit calls Confirme first. While FOcupado is above
 * zero, editor signals and focus losses commit nothing.
 */
#include "shell/ui/Inspector.h"

#include "diagram/base.h"
#include "model/mer.h"
#include "shell/ui/CaixaDeCor.h"
#include "shell/ui/uPlataforma.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Colours of the inspector's raised controls (face, shadow, highlight), fixed so that the inspector looks the
// same on every desktop theme.
const QColor CorFace(240, 240, 240);
const QColor CorSombra(160, 160, 160);
const QColor CorRealce(255, 255, 255);
const QColor CorSelecao(0, 0, 255);
const QColor CorCinza(128, 128, 128);

// Both kinds are painted in grey, and Aplique refuses to write them, whatever their editor holds.
bool EhSomenteLeitura(TKind tipo) {
    return tipo == TKind::tpReadOnly || tipo == TKind::tpMenuReadOnly;
}

// A multi-line value as the memo shows it (one line per CR) and back.
QString ParaMemo(QString valor) {
    // The pair goes first: replacing single CRs first would turn "a\r\nb" into "a\n\nb", one line
    // too many.
    valor.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    valor.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return valor;
}
// The way back ends in bare CRs, so a value that came in as "a\r\nb" leaves the memo as "a\rb"
// even when nothing was typed.
QString DoMemo(QString texto) {
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return texto;
}

} // namespace

// ----------------------------------------------------------------------------------------- TComboMake

void TComboMake::SetLargura(int n) {
    // A fresh list drops the old items, and a negative n counts as 0. FTamanho must go back to 0
    // with it, since Add writes at that place.
    FItens = QList<TComboItem>(std::max(n, 0));
    FTamanho = 0;
}

bool TComboMake::Add(const QString& texto, const QVariant& valor) {
    if (FTamanho >= Largura()) return false;
    FItens[FTamanho++] = TComboItem{texto, valor};
    return true;
}

// The room is made to measure first, so no Add in the loop can meet a full table.
void TComboMake::Defina(const QList<TComboItem>& itens) {
    SetLargura(static_cast<int>(itens.size()));
    for (const TComboItem& item : itens)
        Add(item.Texto, item.Valor);
}

// ----------------------------------------------------------------------------------------------- TAbs

TAbs::TAbs(TInspector* pai, int indice) : QWidget(pai->Pan()), Pai(pai), FMyIndex(indice) {
    FComboConversor.SetLargura(1);
    resize(pai->Pan()->width(), AlturaPadrao);
    // A row starts as tpNulo and hidden; Arrume shows it once it has another kind.
    hide();
}

// Telling the inspector is what advances the fill position: after row 3 is set, NextItem gives row
// 4. Code that only hides rows uses JustAlterTipo, which leaves that position alone.
void TAbs::SetTipo(TKind tipo) {
    JustAlterTipo(tipo);
    Pai->FoiSetado(this);
}

void TAbs::JustAlterTipo(TKind tipo) {
    FTipo = tipo;
    update();
}

// Changes only what the row shows; the model is written by TInspector::Aplique.
void TAbs::SetValor(const QString& v) {
    FValor = v;
    update();
}

// The value table is not touched here, so a drop-down row needs its ComboConversor filled
// separately, as PreenchaInspetor does.
void TAbs::Setar(const QString& aProprit, const QString& aCaption, const QString& oValor, TKind oTipo,
                 const QString& oCodAjuda) {
    FCaption = aCaption;
    FProprit = aProprit;
    FValor = oValor;
    FCodAjuda = oCodAjuda;
    SetTipo(oTipo);
}

void TAbs::SetAsTitulo(const QString& aCaption) {
    Setar(QStringLiteral("T"), aCaption, QString(), TKind::tpTitulo, QString());
}

// Paints in layers: background, frame, caption, then the value half over them. Titles leave early
// with a centred bold caption, and a tpNulo row paints nothing.
void TAbs::paintEvent(QPaintEvent*) {
    if (FTipo == TKind::tpNulo) return;
    QPainter p(this);
    const int w = width();
    const int h = height();
    QFont fonte = font();
    fonte.setBold(FSelecionado);
    p.setFont(fonte);
    p.fillRect(rect(), FSelecionado ? CorSelecao : CorFace);
    p.setPen(FSelecionado ? Qt::white : Qt::black);
    const auto moldura = [&](const QColor& acima, const QColor& abaixo) {
        p.save();
        p.setPen(acima);
        p.drawLine(0, 0, w - 1, 0);
        p.drawLine(0, 0, 0, h - 1);
        p.setPen(abaixo);
        p.drawLine(0, h - 1, w - 1, h - 1);
        p.drawLine(w - 1, 0, w - 1, h - 1);
        p.restore();
    };
    if (FSelecionado) moldura(CorSombra, CorRealce);
    if (FTipo == TKind::tpTitulo) {
        moldura(CorRealce, CorSombra);
        fonte.setBold(true);
        p.setFont(fonte);
        p.drawText(QRect(2, 2, w - 4, h - 4), Qt::AlignCenter, TituloMostrado());
        return;
    }
    p.drawText(QRect(4, 2, w / 2 - 6, h - 4), Qt::AlignLeft | Qt::AlignVCenter,
               fontMetrics().elidedText(FCaption, Qt::ElideRight, w / 2 - 6));
    // The editor covers the value half of a selected row, so there is nothing to paint under it.
    // The tpEditor row is the exception: its button takes just the right end, and the value stays
    // readable on yellow beside it.
    if (FSelecionado && FTipo != TKind::tpEditor) return;
    p.fillRect(QRect(w / 2, 0, w - w / 2, h), FSelecionado ? QColor(Qt::yellow) : QColor(Qt::white));
    fonte.setBold(false);
    p.setFont(fonte);
    p.setPen(EhSomenteLeitura(FTipo) ? CorCinza : QColor(Qt::black));
    // A multi-line value shows its first line.
    const QString linha = FValor.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    // In a row 200 wide the value half starts at 100 and its text at 104, with 94 pixels to use,
    // which leaves 2 free at the right edge.
    const int larguraValor = w - w / 2 - 6;
    p.drawText(QRect(w / 2 + 4, 0, larguraValor, h), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(fonte).elidedText(linha, Qt::ElideRight, larguraValor));
    p.setPen(CorSombra);
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
}

// Measures with the bold font and the width less 4 that paintEvent uses for titles, so the
// shortened text fits the rectangle it is drawn in.
QString TAbs::TituloMostrado() const {
    QFont negrito = font();
    negrito.setBold(true);
    return QFontMetrics(negrito).elidedText(FCaption, Qt::ElideRight, width() - 4);
}

void TAbs::mousePressEvent(QMouseEvent*) {
    Pai->Selecione(this);
}

// The editor is a sibling of the row, not its child, so it does not follow a new width by itself.
void TAbs::resizeEvent(QResizeEvent*) {
    if (FSelecionado) Pai->PosicioneEditor();
}

// ------------------------------------------------------------------------------------------ TMeuBotao

TMeuBotao::TMeuBotao(QWidget* pai) : QFrame(pai) {
    setObjectName(QStringLiteral("FBotao"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFocusPolicy(Qt::StrongFocus);
}

void TMeuBotao::SetAzul(bool azul) {
    FAzul = azul;
    setFrameShadow(azul ? QFrame::Sunken : QFrame::Raised);
    update();
}

void TMeuBotao::paintEvent(QPaintEvent* evento) {
    QPainter p(this);
    p.fillRect(rect(), FAzul ? CorSelecao : CorFace);
    p.setPen(FAzul ? Qt::white : Qt::black);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("..."));
    // The painter must be finished before the base class opens its own on the same widget. The
    // frame is drawn last, over the filled face.
    p.end();
    QFrame::paintEvent(evento);
}

void TMeuBotao::mousePressEvent(QMouseEvent*) {
    SetAzul(true);
}

void TMeuBotao::mouseReleaseEvent(QMouseEvent* evento) {
    SetAzul(false);
    // Letting go outside the button cancels the click, though the blue state ends either way.
    if (rect().contains(evento->position().toPoint())) emit Clicado();
}

// --------------------------------------------------------------------------------------------- TAjuda

void TAjuda::Carregue(const QString& texto) {
    // Clearing first makes a second load replace the list instead of adding to it.
    FHelpFile.Clear();
    FHelpFile.LoadFrom(texto.split(QStringLiteral("\r\n")));
    FLoadedF = true;
}

// The label stays hidden until ShowHelp has a text for it. Only the pointer is kept, so the owner
// must not delete the label while it is set here; null turns the help off.
void TAjuda::SetLabelAjuda(QLabel* label) {
    FLabelAjuda = label;
    if (!label) return;
    label->hide();
    label->setWordWrap(true);
    label->setMargin(4);
}

void TAjuda::ShowHelp(const QString& cod) {
    if (!FLabelAjuda) return;
    const QString texto = cod.isEmpty() || FHelpFile.Index(cod) < 0 ? QString() : FHelpFile.Valor(cod);
    if (texto.isEmpty()) {
        FLabelAjuda->hide();
        return;
    }
    FLabelAjuda->setText(texto);
    FLabelAjuda->show();
}

// ----------------------------------------------------------------------------------------- TInspector

TInspector::TInspector(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("Inspector"));
    setFocusPolicy(Qt::StrongFocus);
    // Arrume sizes the panel itself, so the scroll area must not stretch it.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    FPan = new QWidget;
    FPan->setObjectName(QStringLiteral("Pan"));
    FPan->resize(viewport()->width(), TotalInicial * TAbs::AlturaPadrao);
    setWidget(FPan);
    for (int i = 0; i < TotalInicial; ++i)
        CrieItem();

    // The editors are children of the panel, like the rows, so they scroll along with them and
    // share their coordinates.
    FColorBox = new TCaixaDeCor(FPan);
    FColorBox->hide();
    FComboBox = new QComboBox(FPan);
    FComboBox->setObjectName(QStringLiteral("FComboBox"));
    FComboBox->setInsertPolicy(QComboBox::NoInsert);
    FComboBox->hide();
    FEdit = new QLineEdit(FPan);
    FEdit->setObjectName(QStringLiteral("FEdit"));
    FEdit->setFrame(false);
    FEdit->hide();
    // The pattern also accepts an empty text. Selecione attaches it for tpNumero rows and removes
    // it for the others, since they share the same text box.
    FDigitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), FEdit);
    FBotao = new TMeuBotao(FPan);
    FBotao->hide();
    for (QWidget* editor : {static_cast<QWidget*>(FColorBox), static_cast<QWidget*>(FComboBox),
                            static_cast<QWidget*>(FEdit), static_cast<QWidget*>(FBotao)})
        editor->installEventFilter(this);

    // The activated signal comes from a choice by the user, not from setCurrentIndex, so loading
    // the list in Selecione does not fire it.
    connect(FComboBox, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!FOcupado) Confirme();
    });
    connect(FColorBox, &TCaixaDeCor::CorEscolhida, this, [this] {
        if (!FOcupado) Confirme();
    });
    connect(FBotao, &TMeuBotao::Clicado, this, [this] { AbraEditor(); });
}

TInspector::~TInspector() = default;

// The index handed over equals the row's place in Fitens, which Mova and the fill position rely
// on. The panel owns the row; surplus rows are hidden and reused, not deleted.
TAbs* TInspector::CrieItem() {
    auto* row = new TAbs(this, static_cast<int>(Fitens.size()));
    Fitens.append(row);
    return row;
}

// The object is looked up by handle at each call, so one that has left the model gives null
// instead of a stale pointer. Null also comes back when the model itself is inspected.
TBase* TInspector::Base() const {
    if (!FModelo || !FObjeto) return nullptr;
    return dynamic_cast<TBase*>(FModelo->PorHandle(FObjeto));
}

void TInspector::SetBase(TModelo* modelo, TBase* objeto) {
    // A pending edit belongs to the object it was started on.
    if (FSelecionado) Confirme();
    const quint64 handle = modelo && objeto ? objeto->Handle() : 0;
    FUltimoSetado = -1;
    Deselecione();
    FFirstSelecao = nullptr;
    // Compared before the two fields are overwritten. Showing the same object of the same model
    // again gives false, which lets PreenchaInspetor keep value tables.
    FBaseMudou = modelo != FModelo || handle != FObjeto;
    FModelo = modelo;
    FObjeto = handle;
    FAjuda.ShowHelp(QString());
    // With a model given, the old rows stay on show until the next fill ends in Show; with none,
    // no fill is expected and they go at once.
    if (!modelo) {
        for (TAbs* row : std::as_const(Fitens))
            row->JustAlterTipo(TKind::tpNulo);
        Arrume();
    }
    update();
}

TAbs* TInspector::getItem(int index) const {
    return index >= 0 && index < Fitens.size() ? Fitens[index] : nullptr;
}

// Asking does not advance: two calls in a row give the same row until one is set through Setar or
// SetTipo.
TAbs* TInspector::NextItem() {
    const int proximo = FUltimoSetado + 1;
    while (proximo >= Fitens.size())
        CrieItem();
    return Fitens[proximo];
}

void TInspector::Show() {
    // Every row after the last one set goes, also when the same object is shown again with fewer rows.
    for (int i = FUltimoSetado + 1; i < Fitens.size(); ++i)
        Fitens[i]->JustAlterTipo(TKind::tpNulo);
    Arrume();
}

void TInspector::Arrume() {
    // The panel is as tall as its rows, so the scroll bar shows only when they do not fit; showing or
    // hiding the bar changes the width the rows take, hence the second pass.
    for (int passe = 0; passe < 2; ++passe) {
        // Hidden rows take no height, so the visible ones close up. If the viewport is 200 wide
        // and a 15 pixel scroll bar appears, the second pass lays the rows out again at 185; an
        // unchanged width ends the loop after one pass.
        int y = 0;
        const int largura = viewport()->width();
        for (TAbs* row : std::as_const(Fitens)) {
            const bool visivel = row->Tipo() != TKind::tpNulo;
            if (!visivel) {
                // The editor would otherwise float over the rows that move up into this place.
                if (row == FSelecionado) Deselecione();
                row->hide();
                continue;
            }
            row->setGeometry(0, y, largura, row->height());
            row->show();
            y += row->height();
        }
        FPan->resize(largura, y);
        if (viewport()->width() == largura) break;
    }
    if (FSelecionado) PosicioneEditor();
}

void TInspector::resizeEvent(QResizeEvent* evento) {
    QScrollArea::resizeEvent(evento);
    Arrume();
}

// Hiding a focused editor makes it lose the focus, which eventFilter would take for leaving the
// box and confirm. The raised counter prevents that.
void TInspector::EscondaEditores() {
    ++FOcupado;
    for (QWidget* editor : {static_cast<QWidget*>(FColorBox), static_cast<QWidget*>(FComboBox),
                            static_cast<QWidget*>(FEdit), static_cast<QWidget*>(FBotao)})
        editor->hide();
    --FOcupado;
}

// Drops the selection without committing.
void TInspector::Deselecione() {
    TAbs* row = FSelecionado;
    if (!row) return;
    // Cleared before anything else, so that Confirme, PosicioneEditor or Arrume, if reached from
    // the steps below, find no selected row.
    FSelecionado = nullptr;
    row->FSelecionado = false;
    row->FObj = nullptr;
    // The focus stays in the inspector (Up and Down go on working) instead of wandering off.
    QWidget* foco = QApplication::focusWidget();
    // Asked before the editors are hidden, because hiding the focused one moves the focus
    // elsewhere.
    const bool editorComFoco = foco && FPan->isAncestorOf(foco);
    EscondaEditores();
    if (editorComFoco) {
        ++FOcupado;
        setFocus(Qt::OtherFocusReason);
        --FOcupado;
    }
    // Only a tpEdtLstDrop row grows while selected; it shrinks back here and the rows below move
    // up.
    if (row->height() != TAbs::AlturaPadrao) {
        row->resize(row->width(), TAbs::AlturaPadrao);
        Arrume();
    }
    row->update();
    FAjuda.ShowHelp(QString());
}

// Commits the previous row, binds the new one to the shared editor of its kind, loads that editor,
// then places, shows and focuses it.
void TInspector::Selecione(TAbs* row) {
    if (!row) {
        Deselecione();
        return;
    }
    // Clicking the selected row again leaves here, before its editor could be reloaded and the
    // typed text lost.
    if (row->Tipo() == TKind::tpTitulo || row->Tipo() == TKind::tpNulo || row == FSelecionado) return;
    if (FSelecionado) Confirme();
    Deselecione();
    FSelecionado = row;
    row->FSelecionado = true;
    FAjuda.ShowHelp(row->CodAjuda());
    // Loading the editors and moving the focus between them must not count as edits of the new
    // row.
    ++FOcupado;
    QWidget* editor = nullptr;
    switch (row->Tipo()) {
    case TKind::tpTexto:
    case TKind::tpNumero:
    case TKind::tpReadOnly: {
        const bool numero = row->Tipo() == TKind::tpNumero;
        FEdit->setReadOnly(row->Tipo() == TKind::tpReadOnly);
        FEdit->setValidator(numero ? FDigitos : nullptr);
        QPalette paleta = FEdit->palette();
        paleta.setColor(QPalette::Text, row->Tipo() == TKind::tpReadOnly
                                            ? QColor(Qt::red)
                                            : palette().color(QPalette::WindowText));
        FEdit->setPalette(paleta);
        FEdit->setText(row->Valor());
        FEdit->setToolTip(row->Valor());
        editor = FEdit;
        break;
    }
    case TKind::tpCor: {
        QColor cor;
        // A value that is no readable colour leaves the box on the colour it had before.
        if (qx::CorDoTexto(row->Valor(), cor)) FColorBox->SetCor(cor);
        editor = FColorBox;
        break;
    }
    case TKind::tpMenu:
    case TKind::tpMenuReadOnly:
    case TKind::tpEdtLstDrop: {
        FComboBox->clear();
        const TComboMake& tabela = row->ComboConversor();
        for (int i = 0; i < tabela.Tamanho(); ++i)
            FComboBox->addItem(tabela.Item(i).Texto);
        const bool editavel = row->Tipo() == TKind::tpEdtLstDrop;
        FComboBox->setEditable(editavel);
        FComboBox->setEnabled(row->Tipo() != TKind::tpMenuReadOnly);
        if (editavel) {
            // The value of this kind may be free text that is not in the list, so no item is
            // chosen and the text is set directly.
            FComboBox->setCurrentIndex(-1);
            FComboBox->setEditText(row->Valor());
            // The line edit exists only while the combo is editable, so the filter cannot be
            // installed once in the constructor with the others.
            FComboBox->lineEdit()->installEventFilter(this);
            row->resize(row->width(), FComboBox->sizeHint().height() + 1);
        } else {
            // A value missing from the list gives -1, and Aplique then writes nothing for a tpMenu
            // row until an item is chosen.
            FComboBox->setCurrentIndex(FComboBox->findText(row->Valor(), Qt::MatchExactly));
        }
        row->FComboIndex = FComboBox->currentIndex();
        editor = FComboBox;
        break;
    }
    case TKind::tpEditor: {
        QString dica = row->Valor();
        dica.replace(QLatin1Char('\r'), QLatin1String("\r\n"));
        FBotao->setToolTip(dica);
        editor = FBotao;
        break;
    }
    default:
        break;
    }
    row->FObj = editor;
    // A row that grew pushes the later ones down; this comes before the editor is placed, since
    // its position is taken from the row's geometry.
    if (row->height() != TAbs::AlturaPadrao) Arrume();
    if (editor) {
        PosicioneEditor();
        editor->show();
        editor->raise();
    }
    row->update();
    // The inspector takes the focus first, so a row whose drop-down is disabled (tpMenuReadOnly)
    // still leaves Up and Down working through keyPressEvent.
    setFocus(Qt::OtherFocusReason);
    if (editor) editor->setFocus(Qt::OtherFocusReason);
    ensureWidgetVisible(row, 0, 0);
    --FOcupado;
}

void TInspector::PosicioneEditor() {
    TAbs* row = FSelecionado;
    if (!row || !row->FObj) return;
    const QRect r = row->geometry();
    // For a row 200 by 18 the button lands at x 180, 18 wide and 15 high. Other editors take the
    // right half: x 100, 100 wide, 17 high.
    if (row->FObj == FBotao)
        FBotao->setGeometry(r.width() - r.height() - 2, r.top() + 1, r.height(), r.height() - 3);
    else
        row->FObj->setGeometry(r.width() / 2, r.top() + 1, r.width() - r.width() / 2, r.height() - 1);
}

// ModeloAberto is asked before Base uses the model pointer, which may belong to a model already
// closed. Handle 0 means the model itself, so no object is looked up for it.
bool TInspector::AlvoVivo() const {
    if (!FModelo || (ModeloAberto && !ModeloAberto(FModelo))) return false;
    return !FObjeto || Base();
}

// Reads the text out of whichever editor serves the row. The "..." button holds no text and
// commits nothing here; its value arrives through AbraEditor.
void TInspector::Confirme() {
    TAbs* row = FSelecionado;
    if (!row || !row->FObj || FOcupado) return;
    QString texto;
    if (row->FObj == FEdit) {
        texto = FEdit->text();
    } else if (row->FObj == FComboBox) {
        row->FComboIndex = FComboBox->currentIndex();
        texto = FComboBox->currentText();
    } else if (row->FObj == FColorBox) {
        texto = qx::TextoDaCor(FColorBox->Cor());
    } else {
        return;
    }
    Aplique(row, texto);
}

void TInspector::Aplique(TAbs* row, const QString& texto) {
    // An unchanged text stops here, so Return followed by leaving the box writes once, not twice.
    if (texto == row->Valor() || EhSomenteLeitura(row->Tipo())) return;
    if (row->Tipo() == TKind::tpMenu && row->FComboIndex < 0) return;
    if (!AlvoVivo()) return;
    // A tpMenu row shows the item's text but sends its paired value: with an item "Yes" paired
    // with 1, the row reads "Yes" and the property receives "1". The other kinds send the text
    // itself.
    const QString valor =
        row->Tipo() == TKind::tpMenu ? row->ComboConversor().Item(row->FComboIndex).Valor.toString() : texto;
    const QString antigo = row->Valor();
    const int indiceAntigo = FComboBox->findText(antigo, Qt::MatchExactly);
    // Taken once, so that the assignment and both callbacks get the same pair even if a callback
    // changes what is inspected.
    TModelo* modelo = FModelo;
    TBase* objeto = Base();
    row->SetValor(texto);
    // A callback may move the focus or refill the rows; the raised counter keeps that from
    // starting a second commit inside this one.
    ++FOcupado;
    if (onBeginUpdateBase) onBeginUpdateBase(modelo, objeto);
    const bool ok = qx::AtribuaValor(*modelo, objeto, row->Proprit(), valor);
    if (onEndUpdateBase) onEndUpdateBase(modelo, objeto, !ok);
    if (!ok) {
        // The refused value goes; the row (and its editor, when it still serves it) shows the old one.
        row->SetValor(antigo);
        if (row->FObj == FEdit) FEdit->setText(antigo);
        if (row->FObj == FComboBox) {
            if (row->Tipo() == TKind::tpEdtLstDrop)
                FComboBox->setEditText(antigo);
            else
                FComboBox->setCurrentIndex(indiceAntigo);
            row->FComboIndex = FComboBox->currentIndex();
        }
        if (row->FObj == FColorBox) {
            QColor cor;
            if (qx::CorDoTexto(antigo, cor)) FColorBox->SetCor(cor);
        }
    }
    --FOcupado;
}

void TInspector::AbraEditor() {
    TAbs* row = FSelecionado;
    if (!row || row->Tipo() != TKind::tpEditor) return;
    FBotao->SetAzul(true);
    QString editado;
    // Runs until the dialog is closed; the button stays blue meanwhile.
    const bool ok = qx::EditeTextoLongo(window(), row->Valor(), editado);
    FBotao->SetAzul(false);
    // The row may have gone while the editor was open (the object deleted behind it).
    if (ok && FSelecionado == row) Aplique(row, editado);
    row->update();
}

// Titles are stepped over, while a tpNulo row ends the search, as the rows in use come first. With
// row 2 selected and a title at 3, Down selects row 4. At either end, or with nothing selected,
// nothing changes.
void TInspector::Mova(int passo) {
    if (!FSelecionado) return;
    for (int i = FSelecionado->MyIndex() + passo; i >= 0 && i < Fitens.size(); i += passo) {
        TAbs* row = Fitens[i];
        if (row->Tipo() == TKind::tpNulo) return;
        if (row->Tipo() == TKind::tpTitulo) continue;
        Selecione(row);
        return;
    }
}

// Serves the case where the inspector itself has the focus; keys typed in an editor come through
// eventFilter.
void TInspector::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Up || evento->key() == Qt::Key_Down) {
        Mova(evento->key() == Qt::Key_Up ? -1 : 1);
        return;
    }
    QScrollArea::keyPressEvent(evento);
}

bool TInspector::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && TrateTecla(objeto, static_cast<QKeyEvent*>(evento)))
        return true;
    if (evento->type() == QEvent::FocusOut && !FOcupado) {
        // Leaving the text box, the drop-down or the colour box confirms (not into the drop-down's own list).
        auto* foco = static_cast<QFocusEvent*>(evento);
        // Opening either list takes the focus from its box; confirming then would commit before
        // the user has chosen.
        const bool paraALista = FComboBox->view()->isVisible() || FColorBox->view()->isVisible();
        // A popup menu or a switch to another window keeps the edit pending, to be continued on
        // return.
        const bool foraDaJanela =
            foco->reason() == Qt::PopupFocusReason || foco->reason() == Qt::ActiveWindowFocusReason;
        if (!foraDaJanela && !paraALista &&
            (objeto == FEdit || objeto == FComboBox || objeto == FColorBox ||
             (FComboBox->lineEdit() && objeto == FComboBox->lineEdit())))
            Confirme();
    }
    return QScrollArea::eventFilter(objeto, evento);
}

// Returning true swallows the key before the editor sees it; false lets the editor handle it as
// usual.
bool TInspector::TrateTecla(QObject* editor, QKeyEvent* evento) {
    TAbs* row = FSelecionado;
    const int tecla = evento->key();
    if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
        // With the list open, the arrows choose within it instead of changing rows.
        if ((editor == FComboBox || editor == FComboBox->lineEdit()) && FComboBox->view()->isVisible())
            return false;
        if (editor == FColorBox && FColorBox->view()->isVisible()) return false;
        Mova(tecla == Qt::Key_Up ? -1 : 1);
        return true;
    }
    if (!row) return false;
    if (editor == FBotao) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            AbraEditor();
            return true;
        }
        return false;
    }
    const bool texto = editor == FEdit || (FComboBox->lineEdit() && editor == FComboBox->lineEdit());
    if (!texto) return false;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // The row stays selected and its editor keeps the focus after Return.
        Confirme();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        ++FOcupado;
        // Escape puts the old text back before anything moves the focus, so a commit set off later
        // would find nothing changed.
        if (editor == FEdit)
            FEdit->setText(row->Valor());
        else
            FComboBox->setEditText(row->Valor());
        --FOcupado;
        QWidget* destino = EnviadorDeFocus ? EnviadorDeFocus() : nullptr;
        ++FOcupado;
        Deselecione();
        if (destino) destino->setFocus(Qt::OtherFocusReason);
        --FOcupado;
        return true;
    }
    if (row->Tipo() == TKind::tpNumero && editor == FEdit) {
        // Digits and backspace only: no sign, no letters.
        const QString t = evento->text();
        // "7" goes through; "a" and "-" are swallowed. Backspace and other keys without a
        // printable text also go through, and pasted text is left to the validator.
        if (!t.isEmpty() && t.at(0).isPrint() &&
            !(t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9')))
            return true;
    }
    return false;
}

void TInspector::ReciverKey(const QString& key) {
    // The selected row has priority even when it cannot take the key: on a colour row the key is
    // dropped, not sent on to FFirstSelecao.
    TAbs* alvo = FSelecionado ? FSelecionado : FFirstSelecao;
    if (!alvo || (alvo->Tipo() != TKind::tpTexto && alvo->Tipo() != TKind::tpNumero) || key.isEmpty()) return;
    Selecione(alvo);
    if (FSelecionado != alvo) return;
    FEdit->setFocus(Qt::OtherFocusReason);
    // The key replaces the value, as typing over a selected text does.
    FEdit->selectAll();
    // Qt's key codes for letters are those of the capitals, so "a" is sent as code 65 with the
    // text "a". A character outside ASCII goes with code 0, and its text alone does the typing.
    const QChar c = key.at(0).toUpper();
    QKeyEvent tecla(QEvent::KeyPress, c.unicode() < 128 ? c.unicode() : 0, Qt::NoModifier, key);
    // The event passes through eventFilter like a real key, so a letter sent to a number row is
    // swallowed and the value stays. What is typed remains pending until confirmed.
    QCoreApplication::sendEvent(FEdit, &tecla);
}

// ------------------------------------------------------------------------------------------ qx helpers

namespace qx {

bool EditeTextoLongo(QWidget* pai, const QString& valor, QString& editado) {
    QDialog dialogo(pai, Qt::Tool);
    dialogo.setObjectName(QStringLiteral("Editor"));
    dialogo.setWindowTitle(QStringLiteral("Editor"));
    dialogo.resize(350, 200);
    auto* coluna = new QVBoxLayout(&dialogo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    auto* memo = new QPlainTextEdit(&dialogo);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setPlainText(ParaMemo(valor));
    coluna->addWidget(memo, 1);
    auto* painel = new QWidget(&dialogo);
    painel->setFixedHeight(30);
    auto* pronto = new QPushButton(QStringLiteral("Pronto"), painel);
    pronto->setObjectName(QStringLiteral("Pronto"));
    pronto->setGeometry(4, 4, 70, 22);
    pronto->setDefault(true);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), painel);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    cancelar->setGeometry(79, 4, 70, 22);
    coluna->addWidget(painel);
    QObject::connect(pronto, &QPushButton::clicked, &dialogo, &QDialog::accept);
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    if (pai) {
        const QRect centro = pai->window()->frameGeometry();
        // Half of the 350 by 200 size is taken off the parent window's centre: a centre at (800,
        // 500) puts the corner at (625, 400).
        dialogo.move(centro.center() - QPoint(175, 100));
    }
    memo->setFocus();
    // On any other ending `editado` is left as the caller passed it.
    if (Plataforma().Execute(dialogo) != QDialog::Accepted) return false;
    editado = DoMemo(memo->toPlainText());
    return true;
}

// SetBase must come before each fill: it resets the fill position, without which the sheet would
// continue below the rows already set.
void PreenchaInspetor(TInspector& inspetor, const TFolha& folha) {
    for (const TLinhaDaFolha& linha : folha.Linhas) {
        TAbs* row = inspetor.NextItem();
        if (linha.Tipo == TKind::tpTitulo) {
            row->SetAsTitulo(linha.Caption);
            continue;
        }
        // A list built only when the object changed stays while the same object is shown again.
        const bool mantem =
            linha.ItensSoQuandoMudou && !inspetor.BaseMudou() && row->Proprit() == linha.Proprit;
        // Decided and done before Setar, which overwrites the row's property name that the test
        // compares.
        if (!mantem) row->ComboConversor().Defina(linha.Itens);
        row->Setar(linha.Proprit, linha.Caption, linha.Valor, linha.Tipo, linha.CodAjuda);
    }
    // A sheet whose LinhaDasTeclas lies outside the rows gives null, and ReciverKey then ignores
    // keys while no row is selected.
    inspetor.SetFirstSelecao(inspetor.getItem(folha.LinhaDasTeclas));
    inspetor.Show();
}

} // namespace qx
