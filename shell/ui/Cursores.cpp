/*
 * Draws the numbered mouse cursors in code and hands them out by number. CursorDoNumero checks the
 * number, and on its first use Desenhe paints a crosshair, lets Figura add the picture beside it
 * and turns the image into a cursor, which is then kept for later calls. Numbers without a picture
 * get the system's cross cursor.
 */
#include "shell/ui/Cursores.h"

#include "diagram/fontes.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace {

constexpr int Lado = 32;
constexpr int Quente = 7; // the hot spot, where the crosshair meets

void Losango(QPainter& p, const QRect& r) {
    p.drawPolygon(QPolygon({QPoint(r.center().x(), r.top()), QPoint(r.right(), r.center().y()),
                            QPoint(r.center().x(), r.bottom()), QPoint(r.left(), r.center().y())}));
}

void Triangulo(QPainter& p, const QRect& r) {
    p.drawPolygon(QPolygon(
        {QPoint(r.center().x(), r.top()), QPoint(r.right(), r.bottom()), QPoint(r.left(), r.bottom())}));
}

void Letra(QPainter& p, const QRect& r, const QString& letra) {
    QFont fonte = qx::FonteNegrito();
    // A size in pixels keeps the letter within its small box whatever the screen's resolution.
    fonte.setPixelSize(10);
    p.setFont(fonte);
    p.drawText(r, Qt::AlignCenter, letra);
}

// The picture of a cursor number in the 18 x 18 box at the cursor's lower right.
void Figura(QPainter& p, int numero) {
    // QRect includes its last pixel: 13 + 18 - 1 = 30, so the box ends inside the 32 pixel image
    // with one pixel to spare.
    const QRect caixa(13, 13, 18, 18);
    // The smaller box spans x from 15 to 28 and y from 17 to 26, which makes it 14 by 10.
    const QRect menor = caixa.adjusted(2, 4, -2, -4);
    switch (numero) {
    case 1:
        p.drawRect(menor);
        break;
    case 2:
        Losango(p, menor);
        break;
    case 3:
        p.drawRect(caixa.adjusted(0, 2, 0, -2));
        Losango(p, caixa.adjusted(4, 5, -4, -5));
        break;
    case 4:
        p.drawLine(caixa.left(), caixa.center().y(), caixa.left() + 5, caixa.center().y());
        p.drawEllipse(QRect(caixa.left() + 5, caixa.top() + 4, 10, 10));
        break;
    case 5:
        Triangulo(p, menor);
        break;
    case 11:
    case 12:
        Triangulo(p, caixa);
        // The letter's box starts 5 pixels lower, which moves the letter into the wide part of the
        // triangle.
        Letra(p, caixa.adjusted(0, 5, 0, 0), numero == 11 ? QStringLiteral("A") : QStringLiteral("B"));
        break;
    case 6:
        p.drawRoundedRect(caixa.adjusted(0, 2, 0, -2), 3, 3);
        Letra(p, caixa, QStringLiteral("T"));
        break;
    case 61:
        Letra(p, caixa, QStringLiteral("T"));
        break;
    case 7:
    case 10:
        // Both numbers share a box and a bent line running from (19, 16) to (27, 24) and down to
        // (27, 30). Number 7 then draws a second box over the line's end, which number 10 leaves
        // bare.
        p.drawRect(QRect(caixa.left(), caixa.top(), 6, 6));
        p.drawLine(caixa.left() + 6, caixa.top() + 3, caixa.right() - 3, caixa.bottom() - 6);
        p.drawLine(caixa.right() - 3, caixa.bottom() - 6, caixa.right() - 3, caixa.bottom());
        if (numero == 7) p.drawRect(QRect(caixa.right() - 6, caixa.bottom() - 6, 6, 6));
        break;
    case 8:
        p.drawRect(QRect(caixa.left(), caixa.top() + 4, 7, 10));
        Losango(p, QRect(caixa.left() + 10, caixa.top() + 5, 8, 8));
        p.drawLine(caixa.left() + 7, caixa.top() + 7, caixa.left() + 12, caixa.top() + 7);
        p.drawLine(caixa.left() + 7, caixa.top() + 11, caixa.left() + 12, caixa.top() + 11);
        break;
    case 9: {
        // This pen is not put back, which is harmless as the figure is the last thing painted.
        QPen pen(QColor(200, 0, 0), 3);
        p.setPen(pen);
        p.drawLine(menor.topLeft(), menor.bottomRight());
        p.drawLine(menor.topRight(), menor.bottomLeft());
        break;
    }
    case 13:
    case 19:
        p.drawRect(QRect(caixa.left(), caixa.top(), 6, 8));
        p.drawEllipse(QRect(caixa.left() + 7, caixa.top() + 6, 5, 5));
        if (numero == 13) p.drawRect(QRect(caixa.right() - 6, caixa.bottom() - 8, 6, 8));
        break;
    case 14:
        p.drawRect(caixa.adjusted(0, 5, 0, -5));
        p.drawLine(caixa.left() + 5, caixa.top() + 5, caixa.left() + 5, caixa.bottom() - 5);
        break;
    case 15:
        p.drawRect(caixa.adjusted(0, 1, 0, -1));
        p.drawLine(caixa.left(), caixa.top() + 6, caixa.right(), caixa.top() + 6);
        break;
    case 18:
        p.drawLine(caixa.left(), caixa.top() + 6, caixa.right(), caixa.top() + 6);
        p.drawLine(caixa.left(), caixa.bottom() - 6, caixa.right(), caixa.bottom() - 6);
        break;
    case 20:
        p.drawLine(caixa.center().x(), caixa.top(), caixa.center().x(), caixa.bottom());
        p.drawLine(caixa.center().x() - 4, caixa.top() + 4, caixa.center().x(), caixa.top());
        p.drawLine(caixa.center().x() + 4, caixa.top() + 4, caixa.center().x(), caixa.top());
        p.drawLine(caixa.center().x() - 4, caixa.bottom() - 4, caixa.center().x(), caixa.bottom());
        p.drawLine(caixa.center().x() + 4, caixa.bottom() - 4, caixa.center().x(), caixa.bottom());
        break;
    default:
        break;
    }
}

// The numbers accepted here match the cases of Figura, so 16 and 17 are left out. A new picture
// needs its number in both places: missing here it is never drawn, missing there it yields a bare
// crosshair.
bool Registrado(int numero) {
    return (numero >= 1 && numero <= 15) || numero == 18 || numero == 19 || numero == 20 || numero == 61;
}

QCursor Desenhe(int numero) {
    QImage imagem(Lado, Lado, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before painting.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    // The crosshair, black on a white halo so it shows on any background.
    for (const auto& [cor, largura] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        p.setPen(QPen(cor, largura));
        // Both arms run from 0 to 14 and so cross at pixel 7. White has to come first, as the
        // narrower black line then leaves a white pixel on either side.
        p.drawLine(Quente, 0, Quente, 2 * Quente);
        p.drawLine(0, Quente, 2 * Quente, Quente);
    }
    // Smoothing starts only after the crosshair, whose straight lines stay sharp without it.
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255, 220));
    p.setPen(QPen(Qt::black, 1));
    Figura(p, numero);
    // The painter must let go of the image before it is converted.
    p.end();
    return QCursor(QPixmap::fromImage(imagem), Quente, Quente);
}

} // namespace

namespace qx {

QCursor CursorDoNumero(int numero) {
    if (!Registrado(numero)) return QCursor(Qt::CrossCursor);
    // The cache is created on the first call and not at program start, because a QPixmap needs a
    // running application. It has no lock, so calls belong on the GUI thread.
    static QHash<int, QCursor> cursores;
    auto it = cursores.find(numero);
    if (it == cursores.end()) it = cursores.insert(numero, Desenhe(numero));
    return *it;
}

} // namespace qx
