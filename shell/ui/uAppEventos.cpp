// The main window's event sinks: what the workspace's models raise, the pointer and the wheel over the
// drawing area, and keys typed on it.

#include "diagram/att.h"
#include "diagram/base.h"
#include "model/uVisual.h"
#include "shell/ui/PainelVisual.h"
#include "shell/ui/StatusPrincipal.h"
#include "shell/ui/TabImg.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/uApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

void TqxFmPrincipal::LigueEventos() {
    FVisual->OnSelected = [this](TBase* b) { OnSelecao(b); };
    FVisual->onBaseMouseMove = [this](TBase* b) { OnBaseMouseMove(b); };
    FVisual->OnErro = [this](TBase* b, const QString& texto, int tipo) { onErro(b, texto, tipo); };
    FVisual->ModeloMudou = [this] { OnModeloMudou(); };
    FVisual->OnLoadProgress = [this](int p) { OnLoadProgress(p); };
    FVisual->OnModeloQuestion = [this](const QString& a, const QString& b, int topico, int& resultado,
                                       const TQuestao&) { Questao(a, b, topico, resultado); };
}

void TqxFmPrincipal::OnSelecao(TBase* b) {
    if (PreenchaInspetor) PreenchaInspetor(b);
    if (RealizeChecagem) RealizeChecagem();
}

void TqxFmPrincipal::OnModeloMudou() {
    if (FSemModelo) return;
    TModelo* m = Modelo();
    FStatus->SetTexto(TqxStatusPrincipal::Mod, m && m->Mudou() ? QStringLiteral("[Mod]") : QString());
    AtualizeTitulo();
    HabiliteAbas();
}

void TqxFmPrincipal::onErro(TBase* BaseSender, const QString& Texto, int tipoErro) {
    if (!ExibaErro) return;
    AntesDeModal();
    ExibaErro(BaseSender, Texto, tipoErro);
    DepoisDeModal();
}

void TqxFmPrincipal::AntesDeModal() {
    if (FModais++ == 0) FFocoAntesDoModal = QApplication::focusWidget();
}

void TqxFmPrincipal::DepoisDeModal() {
    if (--FModais > 0) return;
    // Without a window manager (and with some) the focus does not come back by itself: the arrow keys
    // would go to the scroll box instead of the drawing.
    QPointer<QWidget> foco(FFocoAntesDoModal);
    FFocoAntesDoModal = nullptr;
    if (foco && foco->isVisible()) foco->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------------------------- the pointer

void TqxFmPrincipal::OnBaseMouseMove(TBase* base) {
    if (!base) return;
    FStatus->SetTexto(TqxStatusPrincipal::Nome, base->Nome());
    FStatus->SetTexto(TqxStatusPrincipal::Obs, base->Observacoes());
    TModelo* m = Modelo();
    if (m && FConf.showLHint && base->Handle() != FUltimoSobMouse && base->AOcultos() &&
        base->AOcultos()->Count() > 0)
        m->MostreHint(base, base->AtributosOcultosToTexto());
    FUltimoSobMouse = base->Handle();
}

void TqxFmPrincipal::VisualMouseMove(const QPoint& pos) {
    if (FSemModelo) return;
    TModelo* m = Modelo();
    if (!m) return;
    FStatus->SetTexto(TqxStatusPrincipal::Nome, QString());
    if (m->Ferramenta() != TFerramenta::Nenhuma) {
        FStatus->SetTexto(TqxStatusPrincipal::X, QString::number(pos.x()));
        FStatus->SetTexto(TqxStatusPrincipal::Y, QString::number(pos.y()));
    } else {
        FStatus->SetTexto(TqxStatusPrincipal::Obs, QString());
        FStatus->SetTexto(TqxStatusPrincipal::X, QString());
        FStatus->SetTexto(TqxStatusPrincipal::Y, QString());
    }
    m->EscondaHint();
    FUltimoSobMouse = 0;
}

void TqxFmPrincipal::OnLoadProgress(int Porcentagem) {
    FStatus->SetTexto(TqxStatusPrincipal::Progresso, QString::number(Porcentagem) + QLatin1Char('%'));
    FStatus->RepinteProgresso();
}

// ------------------------------------------------------------------------------ wheel and keyboard

bool TqxFmPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
    switch (evento->type()) {
    case QEvent::Wheel:
        if (RoleComARoda(static_cast<QWheelEvent*>(evento))) return true;
        break;
    case QEvent::KeyPress:
        if (dynamic_cast<TqxCanvas*>(objeto) && TecleNoDesenho(static_cast<QKeyEvent*>(evento))) return true;
        break;
    case QEvent::MouseMove:
        if (auto* canvas = dynamic_cast<TqxCanvas*>(objeto); canvas && canvas == Canvas()) {
            const QPoint pos = canvas->ParaSuperficie(static_cast<QMouseEvent*>(evento)->position());
            // Over an object the object reports itself (OnBaseMouseMove).
            if (!canvas->Superficie()->ControleEm(pos)) VisualMouseMove(pos);
        }
        break;
    case QEvent::Resize:
        if (FTabStrip && objeto == FTabStrip->parent()) FTabStrip->Realinhe();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(objeto, evento);
}

bool TqxFmPrincipal::RoleComARoda(QWheelEvent* evento) {
    if (!FBox) return false;
    const QPoint global = evento->globalPosition().toPoint();
    if (!frameGeometry().contains(global) && !geometry().contains(global)) return false;
    // Within the strip of the scroll-bar width along the bottom of the box, left of the vertical bar, the
    // wheel scrolls sideways; everywhere else up and down. A horizontal wheel always scrolls sideways.
    const QPoint p = FBox->mapFromGlobal(global);
    const int faixa = FBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FBox);
    const int direita = FBox->verticalScrollBar()->isVisible() ? FBox->width() - faixa : FBox->width();
    const bool naFaixa = p.y() >= FBox->height() - faixa && p.y() < FBox->height() && p.x() < direita;
    const QPoint delta = evento->angleDelta();
    const bool lateral = naFaixa || (delta.y() == 0 && delta.x() != 0);
    QScrollBar* barra = lateral ? FBox->horizontalScrollBar() : FBox->verticalScrollBar();
    // Touchpads send fractions of a notch: they add up until a whole notch is reached.
    int& acumulado = lateral ? FRodaLateral : FRodaVertical;
    acumulado += delta.y() != 0 ? delta.y() : delta.x();
    const int notchs = acumulado / QWheelEvent::DefaultDeltasPerStep;
    acumulado -= notchs * QWheelEvent::DefaultDeltasPerStep;
    // One notch moves the bar by its increment: down adds, up subtracts.
    if (notchs != 0) barra->setValue(barra->value() - notchs * barra->singleStep());
    evento->accept();
    return true;
}

bool TqxFmPrincipal::TecleNoDesenho(QKeyEvent* evento) {
    if (!ReciverKey || FSemModelo) return false;
    if (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (evento->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    const QString texto = evento->text();
    if (texto.isEmpty() || !texto.at(0).isPrint()) return false;
    ReciverKey(texto);
    return true;
}
