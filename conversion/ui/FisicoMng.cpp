/*
 * Shows the entries of a template as a scrolling column of fixed-height rows that can be selected
 * by mouse or keyboard. Inicialize walks the template once per group and creates the row widgets,
 * which keep plain pointers to the template's entries, so it must run again before a painted or
 * clicked row could meet a destroyed entry. Rows paint themselves from the entry's current texts
 * and status and pass clicks to the list, which alone decides the selection and keeps one row
 * selected at most.
 */
#include "conversion/ui/FisicoMng.h"

#include "conversion/uTemplate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

const QColor kMoneyGreen(192, 220, 192);
const QColor kSelecao(0, 0, 255);

constexpr int kTextoFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs;

} // namespace

// ---------------------------------------------------------------------------------------------------------
// TFisicoItem

TFisicoItem::TFisicoItem(TMngFisico* mng, QWidget* parent, TTipo tipo)
    : QWidget(parent), FMng(mng), FTipo(tipo) {
    setFixedHeight(Altura);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFisicoItem::SetSelecionado(bool v) {
    if (FSelecionado == v) return;
    FSelecionado = v;
    update();
}

void TFisicoItem::paintEvent(QPaintEvent*) {
    if (FTipo == tpNulo) return;
    QPainter p(this);
    const int W = width();
    const int H = height();
    const int P = parentWidget() ? parentWidget()->width() : W;
    // The column split comes from the container's width, so it lines up in all rows: a 540-pixel
    // container puts the dividing line at x = 180.
    const int a = P / 3;
    const QColor sombra = palette().color(QPalette::Dark);
    const QColor luz = palette().color(QPalette::Light);

    QColor fundo = palette().color(QPalette::Button);
    QColor texto = Qt::black;
    if (FSelecionado) {
        fundo = kSelecao;
        texto = Qt::white;
    } else if (FTipo == tpTitulo) {
        fundo = kMoneyGreen;
    }
    // WA_OpaquePaintEvent stops Qt from erasing the background, so this fill has to cover the
    // entire row before anything else is drawn.
    p.fillRect(rect(), fundo);

    // One-pixel 3D frame: sunken for the selection, raised for titles.
    if (FSelecionado || FTipo == tpTitulo) {
        const QColor cimaEsquerda = FSelecionado ? sombra : luz;
        const QColor baixoDireita = FSelecionado ? luz : sombra;
        p.setPen(cimaEsquerda);
        p.drawLine(0, 0, W - 1, 0);
        p.drawLine(0, 0, 0, H - 1);
        p.setPen(baixoDireita);
        p.drawLine(0, H - 1, W - 1, H - 1);
        p.drawLine(W - 1, 0, W - 1, H - 1);
    }

    QFont fonte = font();
    if (FTipo == tpTitulo) {
        fonte.setBold(true);
        p.setFont(fonte);
        p.setPen(texto);
        p.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextSingleLine, TituloIfIsIt);
        return;
    }
    if (!MngItem) return;

    const TEstatusITemplate estatus = MngItem->Estatus();
    fonte.setBold(FSelecionado || estatus == EITNormal);
    p.setFont(fonte);
    p.setPen(texto);
    p.drawText(QRect(QPoint(2, 2), QPoint(a - 2 - 1, H - 2 - 1)), kTextoFlags, MngItem->Campo1());
    // An unselected entry the model does not use skips this white fill and keeps the button colour
    // and regular weight across both columns, which makes it look greyed beside the others. A
    // selected row skips it too and stays blue with white bold text.
    if (!FSelecionado && estatus != EITNormalOffModelo) {
        p.fillRect(QRect(QPoint(a, 0), QPoint(W - 1 - 1, H - 1)), Qt::white);
        fonte.setBold(false);
        p.setFont(fonte);
        p.setPen(Qt::black);
    }
    p.drawText(QRect(QPoint(a + 6, 2), QPoint(P - a - 2 - 1, H - 2 - 1)), kTextoFlags, MngItem->Campo2());

    // The grid lines come last because the white fill above also covers column a and the bottom
    // pixel row.
    p.setPen(sombra);
    p.drawLine(0, H - 1, W - 1, H - 1);
    p.drawLine(W - 1, 0, W - 1, H - 1);
    p.drawLine(a, 0, a, H - 1);
}

void TFisicoItem::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && FTipo == tpTexto) FMng->Selecione(this);
    FMng->setFocus(Qt::MouseFocusReason);
}

void TFisicoItem::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || FTipo != tpTexto) return;
    FMng->Selecione(this);
    // The handler is optional, and calling an empty std::function would throw.
    if (FMng->ItemDblClick) FMng->ItemDblClick(this);
}

// ---------------------------------------------------------------------------------------------------------
// TMngFisico

TMngFisico::TMngFisico(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("Mng"));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // The rows' container follows the list's width; its height is the rows'.
    FConteudo = new QWidget;
    // The filter reports the container's resizes, since the rows are placed by hand and no layout
    // would widen them.
    FConteudo->installEventFilter(this);
    setWidget(FConteudo);
    setWidgetResizable(true);
}

TMngFisico::~TMngFisico() = default;

void TMngFisico::Inicialize() {
    // Cleared before the rows are deleted, otherwise the next Selecione would call into a
    // destroyed widget.
    FSelecionado = nullptr;
    for (TFisicoItem* item : FItens)
        delete item;
    FItens.clear();
    if (MngT) {
        const QString grupos[] = {qx::GRUPO_TIPOS, qx::GRUPO_COMPLEMENTO_CAMPOS,
                                  qx::GRUPO_COMPLEMENTO_TABELAS};
        for (const QString& grupo : grupos) {
            bool titulo = false;
            for (int i = 0; i < MngT->Count(); ++i) {
                TMngTemplateItem* entrada = MngT->getItem(i);
                if (entrada->Grupo() != grupo) continue;
                // The title is created at the group's first entry, so a group without entries gets
                // no title row.
                if (!titulo) {
                    auto* t = new TFisicoItem(this, FConteudo, TFisicoItem::tpTitulo);
                    t->TituloIfIsIt = grupo;
                    FItens.push_back(t);
                    titulo = true;
                }
                auto* linha = new TFisicoItem(this, FConteudo, TFisicoItem::tpTexto);
                linha->MngItem = entrada;
                FItens.push_back(linha);
            }
        }
    }
    // Three groups with 2, 3 and 1 entries give 9 rows, hence 162 pixels.
    FConteudo->setFixedHeight(TFisicoItem::Altura * Quantidade());
    // Called directly because a rebuild that leaves the container's size unchanged sends no resize
    // event. The show calls below are needed since children added to an already visible parent
    // start hidden.
    Posicione();
    for (TFisicoItem* item : FItens)
        item->show();
}

void TMngFisico::Posicione() {
    const int largura = FConteudo->width();
    for (int i = 0; i < Quantidade(); ++i)
        FItens[size_t(i)]->setGeometry(0, TFisicoItem::Altura * i, largura, TFisicoItem::Altura);
}

bool TMngFisico::eventFilter(QObject* objeto, QEvent* e) {
    if (objeto == FConteudo && e->type() == QEvent::Resize) Posicione();
    return QScrollArea::eventFilter(objeto, e);
}

// Null clears the selection. Choosing the current row again returns early, without scrolling to
// it.
void TMngFisico::Selecione(TFisicoItem* item) {
    if (item == FSelecionado) return;
    if (FSelecionado) FSelecionado->SetSelecionado(false);
    FSelecionado = item;
    if (item) {
        item->SetSelecionado(true);
        ensureWidgetVisible(item, 0, 0);
    }
}

void TMngFisico::Mova(int passo) {
    const auto atual = std::find(FItens.begin(), FItens.end(), FSelecionado);
    // With nothing selected the search starts at -1, so Down tries row 0, skips it as a title and
    // selects row 1, while Up goes to -2 and only scrolls to the top.
    int i = atual == FItens.end() ? -1 : int(atual - FItens.begin());
    for (i += passo; i >= 0 && i < Quantidade(); i += passo) {
        TFisicoItem* item = FItens[size_t(i)];
        if (item->Tipo() == TFisicoItem::tpNulo) return;
        if (item->Tipo() == TFisicoItem::tpTexto) {
            Selecione(item);
            return;
        }
    }
    // Above the first row: show it; below the last: stay.
    if (i < 0 && !FItens.empty()) {
        ensureWidgetVisible(FItens.front(), 0, 0);
        setFocus();
    }
}

void TMngFisico::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Up) {
        // Up and Down stop here; the base class would scroll the view instead of moving the
        // selection.
        Mova(-1);
        return;
    }
    if (e->key() == Qt::Key_Down) {
        Mova(1);
        return;
    }
    QScrollArea::keyPressEvent(e);
}
