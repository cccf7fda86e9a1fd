/*
 * Keeps a small non-modal window in step with the object selected in a model. Refresque reads that
 * object's font and colour into the labels and records its OID and its model; Acompanhe compares
 * the present selection with these two records and repaints only on a difference. AltereFonte runs
 * a second dialog whose callback writes the new font to the object and then repaints. The Modelo
 * function is the only source of the selection, so it has to be set after construction for the
 * window to show an object.
 */
#include "output/ui/CfgFonte.h"

#include "diagram/base.h"
#include "diagram/entidade.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "output/ui/DlgFonte.h"
#include "shell/uAux.h"
#include "shell/ui/Icones.h"
#include "shell/ui/TabImg.h"
#include "shell/ui/uPlataforma.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QColor Prata(192, 192, 192);
// The silver of the area with 45 added to its red: the large background caption.
const QColor PrataRosada(237, 192, 192);

// Works on a copy of the widget's palette so that its other roles keep their colours. A Window
// colour shows only on a widget that fills its own background, hence setAutoFillBackground(true)
// on the area and on FPan.
void Pinte(QWidget* w, QPalette::ColorRole papel, const QColor& cor) {
    QPalette paleta = w->palette();
    paleta.setColor(papel, cor);
    w->setPalette(paleta);
}

} // namespace

TqxFmtCfgFonte::TqxFmtCfgFonte(QWidget* principal)
    : QDialog(principal, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("CfgFonte"));
    setWindowTitle(QStringLiteral("Opções gerais"));
    setModal(false);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 4);
    coluna->setSpacing(0);

    // The tab strip made from the captions of the pages, whose own tabs are hidden.
    auto* faixa = new QWidget(this);
    faixa->setFixedHeight(24);
    auto* linhaDaFaixa = new QHBoxLayout(faixa);
    linhaDaFaixa->setContentsMargins(0, 0, 0, 0);
    linhaDaFaixa->addStretch(1);
    FAbas = new TTabImg(faixa);
    FAbas->setFixedSize(110, 20);
    FAbas->SetTabs({QStringLiteral("Fonte")});
    FAbas->SetTabIndex(0);
    linhaDaFaixa->addWidget(FAbas);
    coluna->addWidget(faixa);

    FPaginas = new QStackedWidget(this);
    auto* pagina = new QWidget(FPaginas);
    pagina->setObjectName(QStringLiteral("Fonte"));
    FPaginas->addWidget(pagina);
    coluna->addWidget(FPaginas, 1);
    // A negative TabIndex gives page 0, so the page index asked for is never below zero.
    FAbas->OnTabClick = [this] { FPaginas->setCurrentIndex(std::max(0, FAbas->TabIndex())); };

    auto* colunaDaPagina = new QVBoxLayout(pagina);
    colunaDaPagina->setContentsMargins(0, 0, 0, 0);
    colunaDaPagina->setSpacing(0);
    auto* barra = new QToolBar(pagina);
    barra->setIconSize(QSize(16, 16));
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FAlterar =
        barra->addAction(qx::Icone(QStringLiteral("preferences-desktop-font"), QStringLiteral("fonte")),
                         QStringLiteral("Alterar Fonte"));
    FAlterar->setObjectName(QStringLiteral("AlterarFonte"));
    connect(FAlterar, &QAction::triggered, this, &TqxFmtCfgFonte::AltereFonte);
    FNomeObj = new QLabel(barra);
    FNomeObj->setObjectName(QStringLiteral("NomeObj"));
    QFont negrito = FNomeObj->font();
    negrito.setBold(true);
    FNomeObj->setFont(negrito);
    FNomeObj->setContentsMargins(8, 0, 4, 0);
    barra->addWidget(FNomeObj);
    colunaDaPagina->addWidget(barra);

    auto* area = new QFrame(pagina);
    area->setObjectName(QStringLiteral("AreaDaFonte"));
    area->setAutoFillBackground(true);
    Pinte(area, QPalette::Window, Prata);
    auto* grade = new QGridLayout(area);
    grade->setContentsMargins(8, 4, 8, 4);
    auto* fundo = new QLabel(QStringLiteral("\nFonte"), area);
    QFont grande = fundo->font();
    grande.setPointSize(24);
    fundo->setFont(grande);
    Pinte(fundo, QPalette::WindowText, PrataRosada);
    fundo->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    // The caption spans the same four rows and two columns as the labels created after it. Qt
    // stacks later siblings on top, so they are drawn over it; creating it last would put it over
    // them.
    grade->addWidget(fundo, 0, 0, 4, 2);
    FFontName = new QLabel(area);
    FFontName->setObjectName(QStringLiteral("Font_name"));
    FFontWidth = new QLabel(area);
    FFontWidth->setObjectName(QStringLiteral("Font_width"));
    FFontStyle = new QLabel(area);
    FFontStyle->setObjectName(QStringLiteral("Font_style"));
    grade->addWidget(FFontName, 0, 0, 1, 2);
    grade->addWidget(FFontWidth, 1, 0, 1, 2);
    grade->addWidget(FFontStyle, 2, 0, 1, 2);
    FCorDaFonte = new QLabel(QStringLiteral("Cor da fonte:"), area);
    grade->addWidget(FCorDaFonte, 3, 0);
    FPan = new QFrame(area);
    FPan->setObjectName(QStringLiteral("Pan"));
    FPan->setFixedSize(40, 14);
    FPan->setFrameShape(QFrame::Box);
    FPan->setAutoFillBackground(true);
    grade->addWidget(FPan, 3, 1, Qt::AlignLeft);
    colunaDaPagina->addWidget(area, 1);

    auto* rodape = new QHBoxLayout;
    rodape->setContentsMargins(4, 4, 4, 0);
    rodape->addStretch(1);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("Fechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    rodape->addWidget(fechar);
    coluna->addLayout(rodape);

    // Each dimension takes the larger of the two sizes: a hint of 300 x 200 gives 338 x 200. It
    // has to follow the building of the layouts, which the hint is computed from.
    setFixedSize(QSize(338, 173).expandedTo(sizeHint()));
    // Modelo is still unset here, so this first call paints the state without a selection.
    Refresque();
}

// Looked up anew on each call and never cached, so callers get the present selection; the result
// is null without a model or without a selected object, and they test for it.
TBase* TqxFmtCfgFonte::Selecao() const {
    TModelo* m = Modelo ? Modelo() : nullptr;
    return m ? m->Selecionado() : nullptr;
}

// The names come in a fixed order whatever the font: bold and underlined gives
// "[fsBold,fsUnderline]", a plain font gives "[]".
QString TqxFmtCfgFonte::TextoDoEstilo(const QFont& fonte) {
    QStringList nomes;
    if (fonte.bold()) nomes << QStringLiteral("fsBold");
    if (fonte.italic()) nomes << QStringLiteral("fsItalic");
    if (fonte.underline()) nomes << QStringLiteral("fsUnderline");
    if (fonte.strikeOut()) nomes << QStringLiteral("fsStrikeOut");
    return QLatin1Char('[') + nomes.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A visible window only goes back to its first page and stays where the user put it. A hidden one
// is centred on its parent and refreshed before show: with the parent's centre at (800, 450) and a
// size of 338 x 173, whose own centre is (168, 86), it moves to (632, 364).
void TqxFmtCfgFonte::Exiba() {
    FPaginas->setCurrentIndex(0);
    FAbas->SetTabIndex(0);
    if (isVisible()) return;
    if (QWidget* principal = parentWidget()) move(principal->geometry().center() - rect().center());
    Refresque();
    show();
}

void TqxFmtCfgFonte::Refresque() {
    // Kept for comparison in Acompanhe only; it is never dereferenced, so it may outlast the
    // model.
    FOldModelo = Modelo ? Modelo() : nullptr;
    TBase* s = Selecao();
    FNomeObj->setText(s ? QStringLiteral("Objeto: ") + qx::NomeDeClasse(s->ClassName())
                        : QStringLiteral("[Não selecionado]"));
    FAlterar->setEnabled(s != nullptr);
    if (s) {
        FOldId = s->OID();
        const QFont fonte = s->Font();
        FFontName->setText(QStringLiteral("Fonte: ") + fonte.family());
        // Pontos turns a font sized in pixels into points: 11 pixels are 8.25 points, shown as 8.
        FFontWidth->setText(QStringLiteral("Tamanho: ") + QString::number(TqxDlgFonte::Pontos(fonte)));
        FFontStyle->setText(QStringLiteral("Estilo: ") + TextoDoEstilo(fonte));
        for (QLabel* l : {FFontName, FFontWidth, FFontStyle})
            Pinte(l, QPalette::WindowText, s->FontColor());
        // The other branch fades this caption, so black has to be set again when an object is
        // selected.
        Pinte(FCorDaFonte, QPalette::WindowText, Qt::black);
        Pinte(FPan, QPalette::Window, s->FontColor());
    } else {
        // The same -1 stands for "no selection" in Acompanhe, so an empty selection that stays
        // empty causes no repaint.
        FOldId = -1;
        FFontName->setText(QStringLiteral("Fonte: "));
        FFontWidth->setText(QStringLiteral("Tamanho: "));
        FFontStyle->setText(QStringLiteral("Estilo: "));
        const QColor apagado = palette().color(QPalette::Button);
        for (QLabel* l : {FFontName, FFontWidth, FFontStyle, FCorDaFonte})
            Pinte(l, QPalette::WindowText, apagado);
        // The swatch takes the colour of the area around it, leaving only its box outline.
        Pinte(FPan, QPalette::Window, Prata);
    }
    FAbas->SetTabIndex(FPaginas->currentIndex());
}

// The action is enabled or disabled on every call, while the labels are repainted only when the
// OID or the model differs. Comparing the model too catches a switch to another model whose
// selected object has the same OID.
void TqxFmtCfgFonte::Acompanhe() {
    TBase* s = Selecao();
    FAlterar->setEnabled(s != nullptr);
    if ((s ? s->OID() : -1) != FOldId || (Modelo ? Modelo() : nullptr) != FOldModelo) Refresque();
}

void TqxFmtCfgFonte::AltereFonte() {
    TBase* s = Selecao();
    if (!s) return;
    TqxDlgFonte dialogo(this);
    dialogo.SetFonte(s->Font(), s->FontColor());
    // OK and "Aplicar" both apply to whatever is selected then (the dialog is modal: the selection stays).
    dialogo.Aplicar = [this](const QFont& fonte, const QColor& cor) {
        // The selection is looked up again at each application instead of using the pointer the
        // dialog was opened with, and nothing is applied if it is gone.
        TModelo* m = Modelo ? Modelo() : nullptr;
        TBase* alvo = m ? m->Selecionado() : nullptr;
        if (!alvo) return;
        alvo->SetFont(fonte);
        alvo->SetFontColor(cor);
        // Called after both setters, so the object already holds the new font and the new colour.
        alvo->FonteChanged();
        // An associative entity with a relation passes the same font and colour on to it, so the
        // two stay alike.
        if (auto* associativa = dynamic_cast<TEntidadeAssoss*>(alvo); associativa && associativa->Relacao()) {
            associativa->Relacao()->SetFont(fonte);
            associativa->Relacao()->SetFontColor(cor);
            associativa->Relacao()->FonteChanged();
        }
        m->ResetFontFromSelecao();
        // The OID and the model are unchanged by a new font, so Acompanhe would not repaint; the
        // labels are refreshed here directly.
        Refresque();
    };
    // The result is not needed, since changes arrive through the callback. Cancelling after
    // "Aplicar" keeps what was applied.
    Plataforma().Execute(dialogo);
}
