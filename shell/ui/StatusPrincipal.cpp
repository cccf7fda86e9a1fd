/*
 * Lays out the status bar's panels and gives access to their texts by index. Five are plain
 * labels, while the progress panel stores its text and paints it through PinteProgresso. SetTexto
 * only schedules that painting, so a long load follows it with RepinteProgresso to make the new
 * value visible.
 */
#include "shell/ui/StatusPrincipal.h"

#include <QFont>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

// The owner-drawn progress panel.
class TqxPainelProgresso : public QFrame {
public:
    explicit TqxPainelProgresso(QWidget* parent) : QFrame(parent) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
    QString Texto;

protected:
    void paintEvent(QPaintEvent* event) override {
        // The frame is drawn first; the bar then stays inside it, in contentsRect.
        QFrame::paintEvent(event);
        QPainter painter(this);
        qx::PinteProgresso(painter, contentsRect(), Texto);
    }
};

namespace qx {
void PinteProgresso(QPainter& painter, const QRect& painel, const QString& texto) {
    // "50%" gives "50". An empty text stays empty, because left with a negative length returns the
    // whole string.
    const QString numero = texto.left(texto.size() - 1);
    if (numero.isEmpty() || numero == QLatin1String("-1")) return;
    bool ok = false;
    const int p = numero.toInt(&ok);
    // Text that isn't a whole number draws nothing at all, not even the text.
    if (!ok) return;
    painter.save();
    QFont fonte = painter.font();
    fonte.setBold(true);
    painter.setFont(fonte);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Qt::blue));
    // Multiplied before dividing, as 50 / 100 alone would be 0: a width of 58 at 50 gives 29. The
    // clamp keeps the bar inside the panel, though the text still shows the value as given.
    const int largura = painel.width() * std::clamp(p, 0, 100) / 100;
    painter.drawRect(QRect(painel.left(), painel.top() + 3, largura, painel.height() - 6));
    painter.setPen(QColor(Qt::gray));
    painter.setBrush(Qt::NoBrush);
    painter.drawText(painel, Qt::AlignCenter, texto);
    painter.restore();
}
} // namespace qx

TqxStatusPrincipal::TqxStatusPrincipal(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("Status"));
    setSizeGripEnabled(false);
    setFixedHeight(19 + 4);
    for (int i = 0; i < QtdPaineis; ++i) {
        QWidget* painel = nullptr;
        // The progress entry of FRotulos stays null, so Texto and SetTexto must test for that
        // panel before using the array.
        if (i == Progresso) {
            FProgresso = new TqxPainelProgresso(this);
            painel = FProgresso;
        } else {
            auto* rotulo = new QLabel(this);
            rotulo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            FRotulos[size_t(i)] = rotulo;
            painel = rotulo;
        }
        painel->setObjectName(QStringLiteral("Painel%1").arg(i));
        // A panel is never narrower than the longest text it shows: "[Mod]" and a coordinate of the drawing
        // would otherwise lose their last characters in the desktop's font.
        int largura = Larguras[size_t(i)];
        if (i == Mod || i == X || i == Y) {
            const QString maior = i == Mod ? QStringLiteral("[Mod]") : QStringLiteral("00000");
            // The listed width is a minimum: if "00000" measures 38 pixels, the x panel gets 48
            // instead of 40.
            largura = std::max(largura, painel->fontMetrics().horizontalAdvance(maior) + 4 * 2 + 2);
        }
        // The last panel takes what is left of the bar.
        if (i == QtdPaineis - 1) {
            painel->setMinimumWidth(largura);
            addWidget(painel, 1);
        } else {
            painel->setFixedWidth(largura);
            addWidget(painel);
        }
    }
}

// An index outside the panels gives an empty text here and is ignored by SetTexto.
QString TqxStatusPrincipal::Texto(int painel) const {
    if (painel == Progresso) return FProgresso->Texto;
    if (painel < 0 || painel >= QtdPaineis) return QString();
    return FRotulos[size_t(painel)]->text();
}

void TqxStatusPrincipal::SetTexto(int painel, const QString& texto) {
    if (painel == Progresso) {
        FProgresso->Texto = texto;
        FProgresso->update();
        return;
    }
    if (painel < 0 || painel >= QtdPaineis) return;
    FRotulos[size_t(painel)]->setText(texto);
}

void TqxStatusPrincipal::RepinteProgresso() {
    // repaint draws before returning, where update would wait for the event loop.
    FProgresso->repaint();
}
