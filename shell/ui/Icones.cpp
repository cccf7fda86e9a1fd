/*
 * Draws the program's own icons in code and chooses between them and the icons of the installed
 * theme. A table maps each picture name to a function that paints it in a square of 32 by 32
 * units, mostly with small shape helpers that pass pen, brush and font along in the painter. An
 * icon engine holds just the name and paints the picture afresh at the size asked for, so no image
 * files are needed. The public functions look up a name, a numeric tag or a command, and fall back
 * on the own drawing when the theme lacks the icon. The theme must be prepared before icons are
 * requested, because the choice is made at the moment of the call.
 */
#include "shell/ui/Icones.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStandardPaths>
#include <functional>

namespace {

using TDesenho = std::function<void(QPainter&)>;

// The colours carry meaning across the pictures: outlines, connecting lines and attribute balls
// use this dark grey, so a change here shows in nearly every icon.
const QColor Traco(0x33, 0x33, 0x33);
// Outline of entities, with AzulClaro as their fill; also used for letters, some arrows and the
// lens.
const QColor Azul(0x1f, 0x4e, 0x8c);
const QColor AzulClaro(0xdc, 0xe9, 0xf8);
// Fill of the relationship diamond, whose outline is Ocre.
const QColor Amarelo(0xff, 0xf3, 0xc4);
const QColor Ocre(0x8a, 0x6d, 0x00);
// Outline and header of tables, with VerdeClaro as the body; also the colour of the arrows in the
// promote and generate pictures.
const QColor Verde(0x2e, 0x7d, 0x32);
const QColor VerdeClaro(0xdf, 0xf0, 0xd8);
// Marks removal in the crosses, and serves as the accent in a few other pictures.
const QColor Vermelho(0xc6, 0x28, 0x28);
const QColor Dourado(0xd4, 0x9a, 0x00);

// Replaces the whole pen but leaves the brush as it was, so a closed shape drawn next still gets
// the previous fill. Round caps make a line reach half its width beyond its end points.
void Caneta(QPainter& p, const QColor& cor, qreal largura = 1.6, Qt::PenStyle estilo = Qt::SolidLine) {
    QPen caneta(cor, largura, estilo, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(caneta);
}

// Stays in force until the next change of brush, including after a helper returns; the order of
// calls in a drawing therefore decides what gets filled.
void Pincel(QPainter& p, const QColor& cor) {
    p.setBrush(cor);
}

// Needed before drawing a hollow shape or an open path once a helper has left a brush set.
void SemPincel(QPainter& p) {
    p.setBrush(Qt::NoBrush);
}

// Closes the outline from the last point back to the first and fills it with the current brush,
// unlike Linhas, which stays open and unfilled.
void Poligono(QPainter& p, std::initializer_list<QPointF> pontos) {
    p.drawPolygon(QPolygonF(QList<QPointF>(pontos)));
}

void Linhas(QPainter& p, std::initializer_list<QPointF> pontos) {
    p.drawPolyline(QPolygonF(QList<QPointF>(pontos)));
}

// Centres the text in r. It replaces the pen with a plain one in the text colour, so a caller that
// goes on drawing lines has to call Caneta again.
void Letra(QPainter& p, const QRectF& r, const QString& texto, const QColor& cor, qreal tamanho,
           bool negrito = true) {
    QFont fonte(QStringLiteral("DejaVu Sans"));
    // Pixel sizes are whole numbers, so fractions are rounded: 7.5 becomes 8 and 6.5 becomes 7.
    // The size is in units of the 32-unit square and grows with the painter's scale.
    fonte.setPixelSize(qRound(tamanho));
    fonte.setBold(negrito);
    p.setFont(fonte);
    p.setPen(cor);
    p.drawText(r, Qt::AlignCenter, texto);
}

// Shapes shared by several pictures.
void Entidade(QPainter& p, const QRectF& r) {
    Caneta(p, Azul, 1.8);
    Pincel(p, AzulClaro);
    p.drawRect(r);
}

// The corners lie at the middle of each side of r. For (3, 7, 26, 18) the centre is (16, 16) and
// the corners are (16, 7), (29, 16), (16, 25) and (3, 16).
void Losango(QPainter& p, const QRectF& r) {
    Caneta(p, Ocre, 1.8);
    Pincel(p, Amarelo);
    const QPointF c = r.center();
    Poligono(p, {{c.x(), r.top()}, {r.right(), c.y()}, {c.x(), r.bottom()}, {r.left(), c.y()}});
}

// The opaque fill, white or dark, hides whatever lies beneath, so a line leading to the ball can
// end a little inside it if it is drawn first. Pen and brush are left changed.
void Bola(QPainter& p, const QPointF& c, qreal raio, bool cheia = false,
          Qt::PenStyle estilo = Qt::SolidLine) {
    Caneta(p, Traco, 1.6, estilo);
    Pincel(p, cheia ? Traco : QColor(Qt::white));
    p.drawEllipse(c, raio, raio);
}

// linhas counts the rows under the header, so the height is split into linhas + 1 equal bands and
// the top one is filled as the header.
void Tabela(QPainter& p, const QRectF& r, int linhas = 3) {
    Caneta(p, Verde, 1.6);
    Pincel(p, VerdeClaro);
    p.drawRect(r);
    Pincel(p, Verde);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() / (linhas + 1)));
    const qreal passo = r.height() / (linhas + 1);
    for (int i = 2; i <= linhas; ++i)
        p.drawLine(QPointF(r.left() + 2, r.top() + i * passo), QPointF(r.right() - 2, r.top() + i * passo));
}

// Always fills the same area, x from 7 to 26 and y from 3 to 29, with the folded corner at the top
// right; callers place their contents by these numbers. It leaves no brush set.
void Pagina(QPainter& p) {
    Caneta(p, Traco, 1.4);
    Pincel(p, Qt::white);
    Poligono(p, {{7, 3}, {20, 3}, {26, 9}, {26, 29}, {7, 29}});
    SemPincel(p);
    Linhas(p, {{20, 3}, {20, 9}, {26, 9}});
}

// Every second line ends 3 units earlier, which gives the ragged edge of a paragraph. With direita
// 24, topo 11 and 4 lines, the lines lie at y 11, 15, 19 and 23 and end at x 24, 21, 24 and 21.
void LinhasDeTexto(QPainter& p, qreal esquerda, qreal direita, qreal topo, int quantas, qreal passo = 4) {
    Caneta(p, QColor(0x77, 0x77, 0x77), 1.4);
    for (int i = 0; i < quantas; ++i)
        p.drawLine(QPointF(esquerda, topo + i * passo), QPointF(direita - (i % 2) * 3, topo + i * passo));
}

// The inner parts are fractions of r, so the same drawing serves as the whole icon or as a small
// badge; just the corner radius and the 1.5 unit margins at top and bottom are fixed.
void Disquete(QPainter& p, const QRectF& r) {
    Caneta(p, Azul, 1.5);
    Pincel(p, QColor(0x5c, 0x85, 0xc2));
    p.drawRoundedRect(r, 2, 2);
    Pincel(p, Qt::white);
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + 1.5, r.width() * 0.6, r.height() * 0.35));
    Pincel(p, QColor(0xe0, 0xe0, 0xe0));
    p.drawRect(QRectF(r.left() + r.width() * 0.25, r.bottom() - r.height() * 0.35, r.width() * 0.5,
                      r.height() * 0.35 - 1.5));
}

void Seta(QPainter& p, const QPointF& de, const QPointF& para, const QColor& cor) {
    Caneta(p, cor, 2.2);
    p.drawLine(de, para);
    // Runs backwards, from the tip to the tail, because setLength and setAngle keep the first
    // point fixed; both barbs thus start at the tip.
    const QLineF linha(para, de);
    QLineF a = linha;
    a.setLength(5);
    // Each barb is 5 units long and opens 35 degrees from the shaft. For an arrow from (18, 24) to
    // (28, 24) the reversed line has angle 180, so the barbs point at 215 and 145 degrees and end
    // near (23.9, 26.9) and (23.9, 21.1).
    a.setAngle(linha.angle() + 35);
    QLineF b = linha;
    b.setLength(5);
    b.setAngle(linha.angle() - 35);
    p.drawLine(a);
    p.drawLine(b);
}

void Cruz(QPainter& p, const QRectF& r, const QColor& cor = Vermelho) {
    Caneta(p, cor, 3);
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

// Uses fixed coordinates and fills y from 10 to 22, which leaves the top of the square free for
// the arrow of the foreign key.
void Chave(QPainter& p, const QColor& cor) {
    Caneta(p, cor.darker(140), 1.6);
    Pincel(p, cor);
    p.drawEllipse(QPointF(10, 16), 6, 6);
    p.drawRect(QRectF(15, 14.5, 13, 3));
    p.drawRect(QRectF(23, 17.5, 2.5, 4));
    p.drawRect(QRectF(19, 17.5, 2.5, 3));
    // The hole comes last because it must lie over the filled head.
    Pincel(p, Qt::white);
    p.drawEllipse(QPointF(9, 16), 2, 2);
}

// The apex is at the middle of the top side and the base runs along the bottom of r.
void Triangulo(QPainter& p, const QRectF& r, bool cheio) {
    Caneta(p, Traco, 1.8);
    Pincel(p, cheio ? Traco : QColor(Qt::white));
    Poligono(p, {{r.center().x(), r.top()}, {r.right(), r.bottom()}, {r.left(), r.bottom()}});
}

// A specialization that creates its two entities: exclusive (filled) or not.
void EspecializacaoComEntidades(QPainter& p, bool exclusiva) {
    Triangulo(p, QRectF(9, 3, 14, 11), exclusiva);
    Entidade(p, QRectF(2, 20, 12, 8));
    Entidade(p, QRectF(18, 20, 12, 8));
    Caneta(p, Traco, 1.4);
    // The links join the triangle's base, at y 14, to the middle of each entity's top side: the
    // left entity spans x 2 to 14, so its middle is 8, and the right one spans 18 to 30, so its
    // middle is 24.
    p.drawLine(QPointF(12, 14), QPointF(8, 20));
    p.drawLine(QPointF(20, 14), QPointF(24, 20));
}

// One kind of specialization turned into the other.
void Conversao(QPainter& p, bool deExclusiva) {
    // The left triangle shows the state before and the right one, drawn smaller, the state after.
    // With deExclusiva false, a hollow triangle turns into a filled one.
    Triangulo(p, QRectF(3, 6, 14, 12), deExclusiva);
    Seta(p, QPointF(18, 24), QPointF(28, 24), Azul);
    Triangulo(p, QRectF(18, 6, 11, 10), !deExclusiva);
}

// The letter's rectangle is the box around the circle of radius 13 centred at (16, 16), so the
// letter sits in its middle.
void Circulo(QPainter& p, const QColor& cor, const QString& letra) {
    Caneta(p, cor.darker(130), 1.4);
    Pincel(p, cor);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    Letra(p, QRectF(3, 3, 26, 26), letra, Qt::white, 19);
}

// The two directions mirror each other about x = 16: every x in one branch is 32 minus the x in
// the other, as with 25 and 7 or 8 and 24. Change both branches together.
void SetaCurva(QPainter& p, bool paraEsquerda) {
    Caneta(p, Azul, 2.6);
    // drawPath fills even an open curve with the current brush, so the brush must be off here; it
    // is set again for the arrowhead.
    SemPincel(p);
    QPainterPath caminho;
    if (paraEsquerda) {
        caminho.moveTo(25, 25);
        caminho.cubicTo(28, 12, 16, 6, 8, 13);
    } else {
        caminho.moveTo(7, 25);
        caminho.cubicTo(4, 12, 16, 6, 24, 13);
    }
    p.drawPath(caminho);
    Pincel(p, Azul);
    if (paraEsquerda)
        Poligono(p, {{4, 9}, {12, 9}, {7, 17}});
    else
        Poligono(p, {{28, 9}, {20, 9}, {25, 17}});
}

// The hills are painted over the sky colour, and the letter goes in the upper right corner, where
// it stays clear of most of the green.
void Imagem(QPainter& p, const QColor& ceu, const QString& letra) {
    Caneta(p, Traco, 1.4);
    Pincel(p, ceu);
    p.drawRect(QRectF(3, 6, 26, 20));
    Caneta(p, Verde, 1.2);
    Pincel(p, Verde);
    Poligono(p, {{4, 25}, {12, 14}, {18, 21}, {22, 17}, {28, 25}});
    Letra(p, QRectF(16, 6, 13, 10), letra, Qt::white, 9);
}

// A magnifying glass with a sign in it ("+", "-", "1" or none).
void Lupa(QPainter& p, const QString& sinal) {
    Caneta(p, Traco, 3.2);
    // The handle is drawn before the lens and starts at (19, 19), about 8.5 units from the lens
    // centre. That is inside its radius of 9.5, so the lens covers the joint.
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    Caneta(p, Azul, 2);
    Pincel(p, QColor(0xe8, 0xf1, 0xfb));
    p.drawEllipse(QPointF(13, 13), 9.5, 9.5);
    if (!sinal.isEmpty()) Letra(p, QRectF(3.5, 3.5, 19, 19), sinal, Azul, 14);
}

// A document of a picture format: a page with the format's name on a coloured band.
void Documento(QPainter& p, const QColor& cor, const QString& formato) {
    Pagina(p);
    Caneta(p, cor.darker(130), 1.2);
    Pincel(p, cor);
    // The band is wider than the page, x 3 to 29 against 7 to 26, to leave room for a three-letter
    // name.
    p.drawRect(QRectF(3, 17, 26, 10));
    Letra(p, QRectF(3, 17, 26, 10), formato, Qt::white, 8);
}

// The table is built once, on the first call, and never changes afterwards, so references and
// iterators into it stay valid. Its keys are the names IconeProprio accepts; adding an entry is
// enough to make a new icon available. If a key were repeated, the later entry would replace the
// earlier one.
const QHash<QString, TDesenho>& Desenhos() {
    static const QHash<QString, TDesenho> desenhos = {
        {QStringLiteral("selecao"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.5);
             Pincel(p, Qt::white);
             Poligono(p, {{9, 4}, {24, 19}, {17, 19}, {21, 28}, {18, 29}, {14, 20}, {9, 25}});
         }},
        {QStringLiteral("entidade"), [](QPainter& p) { Entidade(p, QRectF(4, 9, 24, 14)); }},
        {QStringLiteral("relacao"), [](QPainter& p) { Losango(p, QRectF(3, 7, 26, 18)); }},
        {QStringLiteral("entidade_associativa"),
         [](QPainter& p) {
             Entidade(p, QRectF(3, 7, 26, 18));
             Losango(p, QRectF(6, 9, 20, 14));
         }},
        {QStringLiteral("atributo"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.6);
             // Ends at x 16, one unit inside the ball that begins at 15; the ball is drawn
             // afterwards and hides the end, leaving no gap.
             p.drawLine(QPointF(3, 16), QPointF(16, 16));
             Bola(p, QPointF(21, 16), 6);
         }},
        {QStringLiteral("atributo_identificador"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.6);
             p.drawLine(QPointF(3, 16), QPointF(16, 16));
             Bola(p, QPointF(21, 16), 6, true);
         }},
        {QStringLiteral("atributo_composto"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.6);
             p.drawLine(QPointF(2, 16), QPointF(8, 16));
             Bola(p, QPointF(12, 16), 4.5);
             Caneta(p, Traco, 2.4);
             // The thick upright with its two short arms forms a bracket that ties the small balls
             // to the main one.
             p.drawLine(QPointF(18, 7), QPointF(18, 25));
             Caneta(p, Traco, 1.4);
             p.drawLine(QPointF(18, 9), QPointF(23, 9));
             p.drawLine(QPointF(18, 23), QPointF(23, 23));
             Bola(p, QPointF(26, 9), 3);
             Bola(p, QPointF(26, 23), 3);
         }},
        {QStringLiteral("atributo_multivalorado"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.6);
             p.drawLine(QPointF(3, 16), QPointF(14, 16));
             Bola(p, QPointF(21, 16), 7);
             Bola(p, QPointF(21, 16), 3.5);
             Letra(p, QRectF(2, 2, 14, 12), QStringLiteral("n"), Azul, 11);
         }},
        {QStringLiteral("atributo_opcional"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.6, Qt::DashLine);
             p.drawLine(QPointF(3, 16), QPointF(16, 16));
             Bola(p, QPointF(21, 16), 6, false, Qt::DotLine);
         }},
        {QStringLiteral("especializacao"),
         [](QPainter& p) {
             Entidade(p, QRectF(9, 2, 14, 7));
             Triangulo(p, QRectF(10, 11, 12, 9), false);
             Caneta(p, Traco, 1.4);
             p.drawLine(QPointF(16, 9), QPointF(16, 11));
             p.drawLine(QPointF(12, 20), QPointF(7, 24));
             p.drawLine(QPointF(20, 20), QPointF(25, 24));
         }},
        {QStringLiteral("especializacao_a"), [](QPainter& p) { EspecializacaoComEntidades(p, true); }},
        {QStringLiteral("especializacao_b"), [](QPainter& p) { EspecializacaoComEntidades(p, false); }},
        {QStringLiteral("especializacao_restrita"), [](QPainter& p) { Conversao(p, false); }},
        {QStringLiteral("especializacao_opcional"), [](QPainter& p) { Conversao(p, true); }},
        {QStringLiteral("texto"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.4);
             Pincel(p, QColor(0xff, 0xfd, 0xe7));
             p.drawRect(QRectF(4, 6, 24, 20));
             LinhasDeTexto(p, 8, 24, 11, 4);
         }},
        {QStringLiteral("texto_sem_moldura"), [](QPainter& p) { LinhasDeTexto(p, 5, 27, 9, 4, 5); }},
        {QStringLiteral("ligacao"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.8);
             // The line goes first because its ends lie inside the two boxes, which are then
             // painted over them.
             Linhas(p, {{8, 9}, {16, 9}, {16, 23}, {24, 23}});
             Entidade(p, QRectF(2, 5, 8, 8));
             Entidade(p, QRectF(22, 19, 8, 8));
         }},
        {QStringLiteral("auto_relacao"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.6);
             // Leaves the entity's lower side at (10, 20), passes beneath and comes up to the
             // diamond's bottom corner at (22, 15), forming the loop.
             Linhas(p, {{10, 20}, {10, 27}, {22, 27}, {22, 15}});
             Entidade(p, QRectF(3, 10, 14, 10));
             Losango(p, QRectF(16, 4, 12, 11));
         }},
        {QStringLiteral("apagar"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.4);
             Pincel(p, Qt::white);
             Poligono(p, {{6, 4}, {17, 15}, {12, 15}, {15, 22}, {13, 23}, {10, 16}, {6, 20}});
             Cruz(p, QRectF(18, 18, 10, 10));
         }},
        {QStringLiteral("excluir"),
         [](QPainter& p) {
             Entidade(p, QRectF(3, 6, 20, 14));
             Cruz(p, QRectF(16, 15, 12, 12));
         }},
        {QStringLiteral("tabela"), [](QPainter& p) { Tabela(p, QRectF(4, 5, 24, 22)); }},
        {QStringLiteral("campo"),
         [](QPainter& p) {
             Tabela(p, QRectF(4, 5, 24, 22));
             Caneta(p, Azul, 1.2);
             Pincel(p, QColor(0x9e, 0xc5, 0xf0));
             // Covers the middle row of the table, which runs from y 16 to 21.5. These numbers
             // depend on the rectangle and the default of three rows used just above.
             p.drawRect(QRectF(6, 17, 20, 4.5));
         }},
        {QStringLiteral("chave_primaria"), [](QPainter& p) { Chave(p, Dourado); }},
        {QStringLiteral("chave_estrangeira"),
         [](QPainter& p) {
             Chave(p, QColor(0x7a, 0xa7, 0xe0));
             Seta(p, QPointF(18, 6), QPointF(28, 6), Azul);
         }},
        {QStringLiteral("separador"),
         [](QPainter& p) {
             Tabela(p, QRectF(4, 5, 24, 22), 1);
             Caneta(p, Verde, 1.6, Qt::DashLine);
             // With a single row the header ends at y 16 and Tabela draws no line below it, so
             // this dashed line is the one mark in the body.
             p.drawLine(QPointF(6, 19), QPointF(26, 19));
         }},
        {QStringLiteral("liga_tabela"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.8);
             Linhas(p, {{10, 12}, {16, 12}, {16, 21}, {22, 21}});
             Tabela(p, QRectF(2, 4, 11, 13), 2);
             Tabela(p, QRectF(19, 15, 11, 13), 2);
         }},
        {QStringLiteral("novo"),
         [](QPainter& p) {
             Pagina(p);
             Entidade(p, QRectF(10, 14, 12, 8));
         }},
        {QStringLiteral("novo_logico"),
         [](QPainter& p) {
             Pagina(p);
             Tabela(p, QRectF(10, 13, 12, 12), 2);
         }},
        {QStringLiteral("abrir"),
         [](QPainter& p) {
             Caneta(p, Ocre, 1.5);
             Pincel(p, QColor(0xf2, 0xc9, 0x4c));
             Poligono(p, {{3, 8}, {12, 8}, {14, 11}, {28, 11}, {28, 26}, {3, 26}});
             Pincel(p, QColor(0xf8, 0xdc, 0x7c));
             // The front flap is painted over the back of the folder and shares its lower edge,
             // from x 3 to 27.
             Poligono(p, {{6, 15}, {30, 15}, {27, 26}, {3, 26}});
         }},
        {QStringLiteral("salvar"), [](QPainter& p) { Disquete(p, QRectF(4, 4, 24, 24)); }},
        {QStringLiteral("salvar_como"),
         [](QPainter& p) {
             Disquete(p, QRectF(3, 3, 21, 21));
             Caneta(p, Ocre, 3.2);
             p.drawLine(QPointF(17, 28), QPointF(29, 16));
         }},
        {QStringLiteral("auto_salvar"),
         [](QPainter& p) {
             Disquete(p, QRectF(3, 3, 20, 20));
             Caneta(p, Traco, 1.4);
             Pincel(p, Qt::white);
             p.drawEllipse(QPointF(23, 23), 7, 7);
             Linhas(p, {{23, 18.5}, {23, 23}, {26, 25}});
         }},
        {QStringLiteral("fechar"),
         [](QPainter& p) {
             Pagina(p);
             Cruz(p, QRectF(11, 13, 11, 11));
         }},
        {QStringLiteral("imprimir"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.4);
             Pincel(p, Qt::white);
             p.drawRect(QRectF(9, 3, 14, 10));
             Pincel(p, QColor(0x90, 0x90, 0x90));
             p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
             Pincel(p, Qt::white);
             // The order gives the depth: the printer body hides the lower part of the back sheet,
             // and this front sheet then lies over the body.
             p.drawRect(QRectF(9, 19, 14, 10));
             LinhasDeTexto(p, 11, 21, 23, 2, 3);
         }},
        {QStringLiteral("imagem_jpeg"),
         [](QPainter& p) { Imagem(p, QColor(0x90, 0xc8, 0xf0), QStringLiteral("J")); }},
        {QStringLiteral("imagem_bmp"),
         [](QPainter& p) { Imagem(p, QColor(0xb0, 0x9c, 0xe0), QStringLiteral("B")); }},
        {QStringLiteral("dicionario"),
         [](QPainter& p) {
             Caneta(p, QColor(0x5d, 0x2e, 0x0c), 1.5);
             Pincel(p, QColor(0x9c, 0x4f, 0x1b));
             p.drawRoundedRect(QRectF(6, 3, 20, 26), 2, 2);
             Pincel(p, Qt::white);
             p.drawRect(QRectF(9, 24, 17, 3));
             Letra(p, QRectF(6, 4, 20, 18), QStringLiteral("D"), Qt::white, 14);
         }},
        {QStringLiteral("dicionario_objeto"),
         [](QPainter& p) {
             Caneta(p, QColor(0x5d, 0x2e, 0x0c), 1.5);
             Pincel(p, QColor(0x9c, 0x4f, 0x1b));
             p.drawRoundedRect(QRectF(3, 3, 18, 24), 2, 2);
             Entidade(p, QRectF(15, 17, 14, 10));
         }},
        {QStringLiteral("xslt"),
         [](QPainter& p) {
             Pagina(p);
             Letra(p, QRectF(7, 10, 19, 16), QStringLiteral("</>"), Azul, 9);
         }},
        {QStringLiteral("folha_de_estilo"),
         [](QPainter& p) {
             Pagina(p);
             Letra(p, QRectF(7, 10, 19, 16), QStringLiteral("XSL"), Verde, 7.5);
         }},
        {QStringLiteral("template"),
         [](QPainter& p) {
             Pagina(p);
             Letra(p, QRectF(7, 10, 19, 16), QStringLiteral("{ }"), Ocre, 10);
         }},
        {QStringLiteral("configuracoes"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.4);
             Pincel(p, QColor(0x9a, 0x9a, 0x9a));
             QPolygonF dentes;
             // Places 16 points 22.5 degrees apart around (16, 16), with radii alternating between
             // 13 and 10, which makes eight teeth. Point 0 is (29, 16) and point 1 is about (25.2,
             // 12.2).
             for (int i = 0; i < 16; ++i) {
                 const qreal raio = (i % 2 == 0) ? 13 : 10;
                 QLineF l(QPointF(16, 16), QPointF(16 + raio, 16));
                 l.setAngle(i * 22.5);
                 dentes << l.p2();
             }
             p.drawPolygon(dentes);
             Pincel(p, Qt::white);
             p.drawEllipse(QPointF(16, 16), 4, 4);
         }},
        {QStringLiteral("sair"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.5);
             Pincel(p, QColor(0xb5, 0x8b, 0x5a));
             p.drawRect(QRectF(4, 3, 14, 26));
             Seta(p, QPointF(13, 16), QPointF(29, 16), Vermelho);
         }},
        {QStringLiteral("desfazer"), [](QPainter& p) { SetaCurva(p, true); }},
        {QStringLiteral("refazer"), [](QPainter& p) { SetaCurva(p, false); }},
        {QStringLiteral("copiar"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.4);
             Pincel(p, Qt::white);
             p.drawRect(QRectF(4, 3, 15, 19));
             // The second sheet overlaps the first and hides its corner; the text lines then go on
             // the front sheet.
             p.drawRect(QRectF(13, 10, 15, 19));
             LinhasDeTexto(p, 16, 25, 15, 3);
         }},
        {QStringLiteral("recortar"),
         [](QPainter& p) {
             Caneta(p, Traco, 2);
             p.drawLine(QPointF(10, 3), QPointF(20, 21));
             p.drawLine(QPointF(22, 3), QPointF(12, 21));
             Caneta(p, Vermelho, 2);
             SemPincel(p);
             p.drawEllipse(QPointF(9, 25), 4, 4);
             p.drawEllipse(QPointF(23, 25), 4, 4);
         }},
        {QStringLiteral("colar"),
         [](QPainter& p) {
             Caneta(p, Ocre, 1.5);
             Pincel(p, QColor(0xd9, 0xa4, 0x65));
             p.drawRoundedRect(QRectF(4, 5, 20, 24), 2, 2);
             Pincel(p, QColor(0x90, 0x90, 0x90));
             p.drawRect(QRectF(9, 3, 10, 5));
             Caneta(p, Traco, 1.4);
             Pincel(p, Qt::white);
             p.drawRect(QRectF(14, 13, 15, 16));
             LinhasDeTexto(p, 17, 26, 18, 3);
         }},
        {QStringLiteral("fonte"),
         [](QPainter& p) {
             Letra(p, QRectF(2, 1, 28, 26), QStringLiteral("A"), Azul, 24);
             Caneta(p, Vermelho, 3);
             p.drawLine(QPointF(6, 29), QPointF(26, 29));
         }},
        {QStringLiteral("promover_associativa"),
         [](QPainter& p) {
             Entidade(p, QRectF(2, 10, 20, 16));
             Losango(p, QRectF(4, 12, 16, 12));
             Seta(p, QPointF(27, 27), QPointF(27, 5), Verde);
         }},
        {QStringLiteral("promover_entidade"),
         [](QPainter& p) {
             Bola(p, QPointF(9, 23), 5);
             Entidade(p, QRectF(3, 3, 16, 10));
             Seta(p, QPointF(26, 27), QPointF(26, 5), Verde);
         }},
        {QStringLiteral("ocultar"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.6);
             Pincel(p, Qt::white);
             QPainterPath olho;
             olho.moveTo(3, 16);
             olho.quadTo(16, 4, 29, 16);
             // Each curve reaches half way to its control point, so the eye spans y 10 to 22 and
             // the pupil of radius 4.5 fits inside.
             olho.quadTo(16, 28, 3, 16);
             p.drawPath(olho);
             Pincel(p, Azul);
             p.drawEllipse(QPointF(16, 16), 4.5, 4.5);
             Caneta(p, Vermelho, 2.6);
             p.drawLine(QPointF(5, 27), QPointF(27, 5));
         }},
        {QStringLiteral("organizar"),
         [](QPainter& p) {
             Entidade(p, QRectF(2, 11, 12, 10));
             Caneta(p, Traco, 1.2);
             for (int y : {6, 16, 26})
                 p.drawLine(QPointF(14, 16), QPointF(22, y));
             // A second loop is needed because Bola sets its own pen of width 1.6; in a single
             // loop the second and third lines would come out thicker than the first. It also puts
             // every ball over the line ends.
             for (int y : {6, 16, 26})
                 Bola(p, QPointF(25, y), 3.2);
         }},
        {QStringLiteral("selecionar_atributos"),
         [](QPainter& p) {
             for (int y : {8, 16, 24})
                 Bola(p, QPointF(16, y), 3.5, true);
             Caneta(p, Azul, 1.2, Qt::DashLine);
             // Bola leaves a solid dark brush behind; without this the frame would be filled and
             // cover the three balls.
             SemPincel(p);
             p.drawRect(QRectF(6, 2, 20, 28));
         }},
        {QStringLiteral("gerar_logico"),
         [](QPainter& p) {
             Entidade(p, QRectF(2, 3, 14, 10));
             Seta(p, QPointF(9, 15), QPointF(17, 22), Verde);
             Tabela(p, QRectF(18, 15, 12, 14), 2);
         }},
        {QStringLiteral("gerar_fisico"),
         [](QPainter& p) {
             Tabela(p, QRectF(2, 3, 13, 14), 2);
             Caneta(p, Traco, 1.3);
             Pincel(p, Qt::white);
             p.drawRect(QRectF(14, 16, 16, 14));
             Letra(p, QRectF(14, 16, 16, 14), QStringLiteral("SQL"), Azul, 6.5);
         }},
        {QStringLiteral("dica"),
         [](QPainter& p) {
             Caneta(p, Ocre, 1.4);
             Pincel(p, QColor(0xff, 0xff, 0xe1));
             Poligono(p, {{3, 4}, {29, 4}, {29, 20}, {14, 20}, {8, 27}, {9, 20}, {3, 20}});
             LinhasDeTexto(p, 7, 25, 9, 3);
         }},
        {QStringLiteral("log"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.4);
             Pincel(p, Qt::white);
             p.drawRect(QRectF(3, 4, 26, 24));
             Caneta(p, Vermelho, 1.6);
             p.drawLine(QPointF(6, 9), QPointF(22, 9));
             LinhasDeTexto(p, 6, 26, 14, 4);
         }},
        {QStringLiteral("limpar"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.4);
             Pincel(p, Qt::white);
             p.drawRect(QRectF(3, 4, 22, 24));
             LinhasDeTexto(p, 6, 22, 9, 4);
             Cruz(p, QRectF(17, 17, 11, 11));
         }},
        {QStringLiteral("salvar_log"),
         [](QPainter& p) {
             Caneta(p, Traco, 1.4);
             Pincel(p, Qt::white);
             p.drawRect(QRectF(3, 3, 20, 22));
             LinhasDeTexto(p, 6, 20, 8, 3);
             Disquete(p, QRectF(15, 15, 15, 15));
         }},
        {QStringLiteral("sobre"), [](QPainter& p) { Circulo(p, Azul, QStringLiteral("i")); }},
        {QStringLiteral("ajuda"), [](QPainter& p) { Circulo(p, Azul, QStringLiteral("?")); }},
        {QStringLiteral("site"),
         [](QPainter& p) {
             Caneta(p, Azul, 1.5);
             Pincel(p, QColor(0xc8, 0xe1, 0xfb));
             p.drawEllipse(QPointF(16, 16), 13, 13);
             SemPincel(p);
             p.drawEllipse(QPointF(16, 16), 6, 13);
             p.drawLine(QPointF(3, 16), QPointF(29, 16));
             p.drawLine(QPointF(16, 3), QPointF(16, 29));
         }},
        {QStringLiteral("menu_aplicacao"),
         [](QPainter& p) {
             Entidade(p, QRectF(2, 4, 14, 10));
             Losango(p, QRectF(12, 14, 18, 14));
             Caneta(p, Traco, 1.4);
             // The link goes from the middle of the entity's lower side, (9, 14), down and across
             // to the diamond's left corner, (12, 21).
             p.drawLine(QPointF(9, 14), QPointF(9, 21));
             p.drawLine(QPointF(9, 21), QPointF(12, 21));
         }},
        {QStringLiteral("zoom_mais"), [](QPainter& p) { Lupa(p, QStringLiteral("+")); }},
        {QStringLiteral("zoom_menos"), [](QPainter& p) { Lupa(p, QString(QChar(0x2212))); }},
        {QStringLiteral("zoom_normal"), [](QPainter& p) { Lupa(p, QStringLiteral("1")); }},
        {QStringLiteral("zoom_ajustar"),
         [](QPainter& p) {
             // The empty text leaves the lens blank, which makes room for the small frame.
             Lupa(p, QString());
             Caneta(p, Azul, 1.4);
             SemPincel(p);
             p.drawRect(QRectF(8.5, 9.5, 9, 7));
         }},
        {QStringLiteral("exportar_pdf"), [](QPainter& p) { Documento(p, Vermelho, QStringLiteral("PDF")); }},
        {QStringLiteral("exportar_svg"),
         [](QPainter& p) { Documento(p, QColor(0xe0, 0x7b, 0x00), QStringLiteral("SVG")); }},
        {QStringLiteral("exportar_png"), [](QPainter& p) { Documento(p, Verde, QStringLiteral("PNG")); }},
        {QStringLiteral("organizar_diagrama"),
         [](QPainter& p) {
             Entidade(p, QRectF(3, 3, 11, 8));
             Entidade(p, QRectF(18, 3, 11, 8));
             Entidade(p, QRectF(10, 21, 12, 8));
             Caneta(p, Traco, 1.4);
             // The bracket starts and ends at the middle of the two upper boxes' lower sides, x
             // 8.5 and 23.5; the next line drops from it to the lower box at x 16.
             Linhas(p, {{8.5, 11}, {8.5, 16}, {23.5, 16}, {23.5, 11}});
             p.drawLine(QPointF(16, 16), QPointF(16, 21));
         }},
        {QStringLiteral("operacoes"),
         [](QPainter& p) {
             for (int y : {7, 16, 25}) {
                 Bola(p, QPointF(6, y), 2.5, true);
                 // Set inside the loop because each Bola call changes the pen width to 1.6.
                 Caneta(p, Traco, 2);
                 p.drawLine(QPointF(12, y), QPointF(28, y));
             }
         }},
    };
    return desenhos;
}

// Paints one bundled picture at any size; disabled pictures are grey and faded.
class TMotorDeIcone : public QIconEngine {
public:
    // The name is stored without a check; IconeProprio tests it before creating an engine.
    explicit TMotorDeIcone(const QString& nome) : FNome(nome) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // Paints at the device's real pixel count and lets drawImage fit the result into the
        // logical rectangle, which keeps it sharp on dense screens: a 24 by 24 rectangle at ratio
        // 1.5 gets a 36 by 36 image.
        const QImage imagem = Desenhe(rect.size() * painter->device()->devicePixelRatio(), mode, state);
        painter->drawImage(rect, imagem);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The size is taken as pixels as it stands; no device ratio is applied here.
        return QPixmap::fromImage(Desenhe(size, mode, state));
    }

    // The name is the engine's whole state, so a new engine with the same name is a full copy. The
    // caller owns it.
    QIconEngine* clone() const override { return new TMotorDeIcone(FNome); }
    QString key() const override { return QStringLiteral("qxdesenho"); }
    QString iconName() override { return FNome; }

private:
    // Common to paint and pixmap, so both give the same picture. The on/off state is ignored, and
    // of the modes just Disabled changes the result. Nothing is cached: each call draws again.
    QImage Desenhe(const QSize& tamanho, QIcon::Mode mode, QIcon::State) const {
        QImage imagem(tamanho, QImage::Format_ARGB32_Premultiplied);
        imagem.fill(Qt::transparent);
        const auto it = Desenhos().constFind(FNome);
        // An unknown name gives a fully transparent image, and an empty size gives a null one; a
        // painter could not be opened on the latter.
        if (it == Desenhos().cend() || tamanho.isEmpty()) return imagem;
        {
            // The enclosing block ends the painter before the pixels are read and changed directly
            // below.
            QPainter p(&imagem);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            // The drawing stays square and is centred on the longer side. At 48 by 32 pixels lado
            // is 32, so it moves 8 pixels to the right and is drawn at scale 1.
            const qreal lado = std::min(tamanho.width(), tamanho.height());
            p.translate((tamanho.width() - lado) / 2, (tamanho.height() - lado) / 2);
            // Has to follow the translation, so that the offset is counted in pixels and not in
            // scaled units.
            p.scale(lado / 32.0, lado / 32.0);
            it.value()(p);
        }
        if (mode == QIcon::Disabled) {
            for (int y = 0; y < imagem.height(); ++y) {
                // The image format stores each pixel as one 32-bit premultiplied QRgb, which is
                // what makes this cast fit.
                auto* linha = reinterpret_cast<QRgb*>(imagem.scanLine(y));
                for (int x = 0; x < imagem.width(); ++x) {
                    const int a = qAlpha(linha[x]);
                    const int cinza = qGray(linha[x]);
                    // Goes two thirds of the way from grey to white, then the opacity drops to 45
                    // percent. An opaque pixel of Azul (31, 78, 140) has grey 71, becomes (71 +
                    // 510) / 3 = 193, and gets alpha 114. Fully transparent pixels stay
                    // transparent.
                    const int claro = (cinza + 2 * a) / 3;
                    linha[x] = qPremultiply(qRgba(claro, claro, claro, a * 45 / 100));
                }
            }
        }
        return imagem;
    }

    QString FNome;
};

} // namespace

namespace qx {

// Picks an icon theme when the platform offers none of its own. Call it before Icone: an icon
// already answered with the own drawing does not switch to the theme later.
void PrepareIcones() {
    const QString tema = QIcon::themeName();
    // hicolor is the common fallback theme, so having just that counts as having no theme; any
    // other choice is respected.
    if (!tema.isEmpty() && tema != QLatin1String("hicolor")) return;
    QStringList caminhos = QIcon::themeSearchPaths();
    for (const QString& dados : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString pasta = QDir(dados).filePath(QStringLiteral("icons"));
        // Adds just folders that exist and are not listed yet, after the existing paths, which
        // keep their priority.
        if (!caminhos.contains(pasta) && QFileInfo(pasta).isDir()) caminhos.append(pasta);
    }
    QIcon::setThemeSearchPaths(caminhos);
    // The theme order outranks the folder order: the first name is looked for in every folder
    // before the second is tried. If none has an index.theme, the theme name stays as it was and
    // the own drawings fill in for missing icons.
    for (const char* candidato : {"Adwaita", "breeze", "Tango", "gnome"}) {
        for (const QString& pasta : caminhos) {
            if (QFileInfo::exists(
                    QDir(pasta).filePath(QLatin1String(candidato) + QStringLiteral("/index.theme")))) {
                QIcon::setThemeName(QLatin1String(candidato));
                return;
            }
        }
    }
}

QIcon IconeProprio(const QString& nome) {
    // A null icon lets the caller see that the name is unknown. Without this test the engine would
    // make an icon that is not null but paints nothing.
    if (!Desenhos().contains(nome)) return QIcon();
    // QIcon takes ownership of the engine.
    return QIcon(new TMotorDeIcone(nome));
}

QStringList IconesProprios() {
    QStringList nomes = Desenhos().keys();
    // QHash keeps no order, so sorting is what makes the list the same each time.
    nomes.sort();
    return nomes;
}

QIcon IconeDaImagem(int tag) {
    static const QHash<int, QString> nomes = {
        {0, QStringLiteral("atributo")},
        {1, QStringLiteral("auto_relacao")},
        {4, QStringLiteral("entidade")},
        {5, QStringLiteral("especializacao")},
        {7, QStringLiteral("entidade_associativa")},
        {8, QStringLiteral("relacao")},
        {9, QStringLiteral("texto")},
        {20, QStringLiteral("chave_primaria")},
        {21, QStringLiteral("tabela")},
        {22, QStringLiteral("liga_tabela")},
        {23, QStringLiteral("campo")},
        {24, QStringLiteral("chave_estrangeira")},
    };
    // The default name has no entry in the drawing table, so a tag that is not listed, such as 2,
    // ends as a null icon, while 4 gives the entity.
    return IconeProprio(nomes.value(tag, QStringLiteral("cardinalidade_ausente")));
}

// The theme's icon wins when tema is given and the theme has it; otherwise the own drawing is
// returned, or a null icon if proprio is unknown too.
QIcon Icone(const QString& tema, const QString& proprio) {
    const QIcon reserva = IconeProprio(proprio);
    if (tema.isEmpty() || !QIcon::hasThemeIcon(tema)) return reserva;
    return QIcon::fromTheme(tema, reserva);
}

// Takes both names from the command's definition. A command with an empty theme name always gets
// its own drawing.
QIcon IconeDoComando(TComando c) {
    const TDefComando& d = Comando(c);
    return Icone(QString::fromLatin1(d.IconeDoTema), QString::fromLatin1(d.Icone));
}

} // namespace qx
