// Painting and hit testing of whole models: the paint that leaves out what opaque objects hide and the
// hit test on the stacking-ordered grid against their plain counterparts, on crowded, overlapping models.

#include "diagram/atributo.h"
#include "diagram/canvas.h"
#include "diagram/controle.h"
#include "diagram/entidade.h"
#include "diagram/grade.h"
#include "diagram/relacao.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTransform>
#include <vector>

namespace {

// Tables piled on one another, some of them see-through, with links between them, long names that get
// shortened, separators, a selected table and a selected field, and hidden tables.
std::vector<TTabela*> MonteLogicoSobreposto(TModelo& m) {
    // The shared sample goes into the same model but not into the returned vector, so index n of
    // the vector is the table made in turn n of the loop.
    qxtest::MonteLogico(m);
    std::vector<TTabela*> tabelas;
    TTabela* anterior = nullptr;
    for (int i = 0; i < 24; ++i) {
        auto* t = new TTabela(&m);
        t->SetNome(i % 5 == 0 ? QStringLiteral("uma_tabela_de_nome_muito_comprido_%1").arg(i)
                              : QStringLiteral("t%1").arg(i));
        // Steps of 47 across and 41 down are far smaller than a table, so each covers part of its
        // neighbours. Table 7 gets left 40 + 1 * 47 = 87, top 30 + 1 * 41 + 9 = 80 and width 150 +
        // 10 = 160; table 8 starts at 134, 71, well inside it.
        t->SetBounds(40 + (i % 6) * 47, 30 + (i / 6) * 41 + (i % 2) * 9, 150 + (i % 3) * 10, 120);
        // Tables 3, 10 and 17 get alpha 120, so what lies under them shows through and has to be
        // painted; tables 5, 12 and 19 below get another colour that is fully opaque.
        if (i % 7 == 3) t->SetColor(QColor(255, 230, 200, 120));
        if (i % 7 == 5) t->SetColor(QColor(200, 220, 255));
        qxtest::NovoCampo(m, t, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
        qxtest::NovoCampo(m, t, QStringLiteral("um_campo_de_nome_comprido_%1").arg(i),
                          QStringLiteral("VARCHAR( )"))
            ->SetPrecisao(QStringLiteral("120"));
        // Tables 1, 5, 9, 13, 17 and 21 have a separator between their second field and the last
        // one.
        if (i % 4 == 1) {
            auto* separador = new TCampo(&m);
            separador->SetApenasSeparador(true);
            separador->SetNome(QStringLiteral("grupo"));
            t->AddCampo(separador);
        }
        qxtest::NovoCampo(m, t, QStringLiteral("criado"), QStringLiteral("DATE"));
        // A table is linked to the one made just before it, except where i is a multiple of 3,
        // which leaves 16 links in chains of three tables.
        if (anterior && i % 3 != 0) {
            auto* liga = new TLigaTabela(&m);
            liga->SetNome(anterior->Nome() + QLatin1Char('_') + t->Nome());
            // The link sits halfway between the two left edges, moved 70 to the right to fall over
            // the boxes. Between tables 0 and 1 that is (40 + 87) / 2 + 70 = 133 across and (30 +
            // 39) / 2 = 34 down.
            liga->SetBounds((anterior->Left() + t->Left()) / 2 + 70, (anterior->Top() + t->Top()) / 2, 15,
                            15);
            liga->Relacione(anterior);
            liga->Relacione(t);
            liga->DefinaCardinalidades(TCodigoDeCardinalidade::UmUm, TCodigoDeCardinalidade::UmN);
        }
        tabelas.push_back(t);
        anterior = t;
    }
    // Texts of every direction and script, a tab, decorated and larger fonts.
    tabelas[10]->SetNome(QStringLiteral("שלום עולם"));
    tabelas[14]->SetNome(QStringLiteral("表格 ação\tñ é ﬁ"));
    tabelas[15]->SetNome(QStringLiteral("misto עברית e latim"));
    tabelas[3]->SetFontStyles(fsBold | fsUnderline);
    tabelas[18]->SetFontStyles(fsItalic | fsStrikeOut);
    // The font is copied and only its pixel size changed, so the family and the other attributes
    // stay those of the table.
    QFont grande = tabelas[19]->Font();
    grande.setPixelSize(17);
    tabelas[19]->SetFont(grande);
    m.ProcesseAvisos();
    // Callers count on table 9 being hidden here: two of the tests show it again as one of their
    // changes.
    tabelas[9]->Hide();
    tabelas[16]->Hide();
    tabelas[11]->BringToFront();
    tabelas[2]->SendToBack();
    m.SetSelecionado(tabelas[13]);
    m.ProcesseAvisos();
    return tabelas;
}

// Entities with attributes, relationships and notes piled on one another.
void MonteConceitualSobreposto(TModelo& m) {
    // As in the logical model, the shared sample comes first; entidades holds only the entities
    // made below, so its indexes match the loop's i.
    qxtest::MonteConceitual(m);
    std::vector<TEntidade*> entidades;
    for (int i = 0; i < 20; ++i) {
        auto* e = new TEntidade(&m);
        e->SetNome(i % 4 == 2 ? QStringLiteral("مرحبا Entidade %1").arg(i)
                              : QStringLiteral("Entidade com nome longo %1").arg(i));
        // The grid has five columns, stepped 55 by 37 under boxes of 102 by 66, so neighbours
        // overlap both ways. Entity 7 lands at 60 + 2 * 55 = 170, 320 + 37 = 357.
        e->SetBounds(60 + (i % 5) * 55, 320 + (i / 5) * 37, 102, 66);
        e->NovoAtributo(QStringLiteral("id"))->SetIdentificador(true);
        e->NovoAtributo(QStringLiteral("telefone"))->SetMultivalorado(true);
        // The third attribute is given parts of its own through its Barra, so the pile also holds
        // attributes nested one level deeper.
        TAtributo* composto = e->NovoAtributo(QStringLiteral("endereco"));
        composto->Barra()->NovoAtributo(QStringLiteral("rua"));
        composto->Barra()->NovoAtributo(QStringLiteral("numero"));
        entidades.push_back(e);
    }
    // Going over the odd numbers pairs the entities 0-1, 2-3 and so on: ten relationships, with
    // each entity in exactly one.
    for (int i = 1; i < 20; i += 2) {
        auto* r = new TRelacao(&m);
        r->SetNome(QStringLiteral("R%1").arg(i));
        // The offset of 30, 20 puts the relationship over the right part of its second entity and
        // out past that entity's edge.
        r->SetBounds(entidades[i]->Left() + 30, entidades[i]->Top() + 20, 102, 51);
        r->Relacione(entidades[i - 1]);
        r->Relacione(entidades[i]);
    }
    auto* nota = new TTexto(&m);
    nota->SetNome(QStringLiteral("Uma nota sobre tudo"));
    // The entities made above span about 60 to 382 across and 320 to 497 down, so this box lies
    // wholly within their pile.
    nota->SetBounds(150, 350, 160, 60);
    m.ProcesseAvisos();
    entidades[7]->Hide();
    m.SetSelecionado(entidades[12]);
    m.ProcesseAvisos();
}

// Paints one area of the surface into a new image, by PinteDireto when direto is set and by Pinte
// otherwise. No clip is set on the painter here, so a pixel that either way draws outside the area
// stays visible in the result. The image has the size of the surface whatever the transform is, so
// what a scale pushes past its edges is not compared.
QImage Imagem(TSuperficie& s, QImage::Format formato, const QRect& area, const QTransform& t, bool direto) {
    QImage imagem(s.Width(), s.Height(), formato);
    // A new QImage holds undefined pixels. One fixed background makes the untouched ones equal in
    // any two images, and a missing piece of paint stands out against it.
    imagem.fill(QColor(255, 0, 255));
    QPainter painter(&imagem);
    painter.setTransform(t);
    if (direto)
        s.PinteDireto(painter, area);
    else
        s.Pinte(painter, area);
    return imagem;
}

// Whole surface, then areas whose edges cut through boxes, lines and texts, some partly off the surface.
std::vector<QRect> Areas(const TModelo& m) {
    // Five fixed areas come first: the whole surface, one starting off its corner, a single pixel,
    // a strip two pixels wide and one three pixels high.
    std::vector<QRect> areas{QRect(0, 0, m.Width(), m.Height()), QRect(-20, -20, 300, 200),
                             QRect(87, 71, 1, 1), QRect(100, 60, 2, 300), QRect(45, 45, 190, 3)};
    // The seed is fixed because the callers ask for the list again and again, and a failing area
    // must turn up again on the next run.
    QRandomGenerator sorteio(5);
    for (int i = 0; i < 40; ++i)
        areas.emplace_back(sorteio.bounded(-30, 500), sorteio.bounded(-30, 560), sorteio.bounded(1, 260),
                           sorteio.bounded(1, 200));
    return areas;
}

// The first pixel where two images differ inside `area`, as text ("" when none does).
QString Diferenca(const QImage& a, const QImage& b, const QRect& area) {
    // Clipping to the first image keeps pixel() inside its bounds; the second image must be at
    // least as large. An area wholly outside leaves an empty rectangle, the loops do not run and
    // the result is empty, as for equal images.
    const QRect r = area & a.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return QStringLiteral("%1,%2").arg(x).arg(y);
    return QString();
}

// How the paint of `area` differs from the plain paint of it, as text ("" when they set the same pixels).
QString DiferencaDaDireta(TSuperficie& s, QImage::Format formato, const QRect& area, const QTransform& t) {
    // Both images come from the same surface with the same arguments, so only the way of painting
    // can tell them apart.
    const QImage rapida = Imagem(s, formato, area, t, false);
    const QImage direta = Imagem(s, formato, area, t, true);
    // The whole images are compared, not just the area, so a stray pixel outside it counts as a
    // difference too.
    if (rapida == direta) return QString();
    return QStringLiteral("area %1,%2 %3x%4, format %5, transform %6: first different pixel at %7")
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height())
        .arg(int(formato))
        .arg(int(t.type()))
        .arg(Diferenca(rapida, direta, rapida.rect()));
}

// Checks two things in turn: that a partial repaint agrees with a full one inside its area, and
// that both ways of painting agree over the whole image. The second part covers 2 formats, 3
// transforms and 45 areas, 270 pairs of images. A failed check returns from this function only,
// which is enough because the callers do nothing after it.
void CompareComPinturaDireta(TModelo& m) {
    // The size comes before everything else because the images and the first of the areas are
    // derived from it.
    m.SetTamanho(700, 600);
    m.ProcesseAvisos();
    // A partial repaint sets the pixels of its area as the whole paint does: what is drawn across the
    // area's edges is drawn alike.
    const QRect tudo(0, 0, m.Width(), m.Height());
    // The reference is the plain paint of the whole surface, made once. Both ways are held against
    // it below, so the plain way is also checked for partial areas.
    const QImage inteira = Imagem(m, QImage::Format_RGB32, tudo, QTransform(), true);
    for (const QRect& area : Areas(m)) {
        for (const bool direto : {false, true}) {
            // Only the area itself is compared: around it the partial image still holds the
            // background while the reference is painted.
            const QString diferenca =
                Diferenca(Imagem(m, QImage::Format_RGB32, area, QTransform(), direto), inteira, area);
            if (!diferenca.isEmpty())
                QFAIL(qPrintable(QStringLiteral("area %1,%2 %3x%4 painted alone differs at %5")
                                     .arg(area.x())
                                     .arg(area.y())
                                     .arg(area.width())
                                     .arg(area.height())
                                     .arg(diferenca)));
        }
    }
    // A shift moves the area away from its own coordinates, and a scale of 1.5 puts edges between
    // device pixels, where rounding could make the two ways part.
    const QList<QTransform> transformacoes{QTransform(), QTransform::fromTranslate(13, -7),
                                           QTransform::fromScale(1.5, 1.5)};
    // RGB32 has no alpha channel while the premultiplied format keeps one, so blending is checked
    // on both kinds of target.
    for (const QImage::Format formato : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const QTransform& t : transformacoes) {
            for (const QRect& area : Areas(m)) {
                const QString diferenca = DiferencaDaDireta(m, formato, area, t);
                QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
            }
        }
    }
}

// The topmost visible control holding the point, by a walk of the whole stack from the top.
TControle* Varredura(const TSuperficie& s, const QPoint& p) {
    // The last control of the stack is the topmost, hence the walk in reverse; the first one that
    // matches wins.
    const auto& pilha = s.Pilha();
    for (auto it = pilha.rbegin(); it != pilha.rend(); ++it) {
        TControle* c = *it;
        // ContemPonto takes the point relative to the control's own corner: for a control at 87,
        // 80 the point 90, 85 becomes 3, 5. The bounds are tested first, so it is asked only about
        // points within them.
        if (c->Visible() && c->BoundsRect().contains(p) && c->ContemPonto(p - c->BoundsRect().topLeft()))
            return c;
    }
    return nullptr;
}

// Asks for the control at every third pixel from -10 on, 204 rows of 244 points, and expects the
// same pointer that Varredura finds, null included. Negative coordinates and those past the
// surface are asked for on purpose.
void CompareComVarredura(const TSuperficie& s) {
    int achados = 0;
    for (int y = -10; y < 600; y += 3) {
        for (int x = -10; x < 720; x += 3) {
            const QPoint p(x, y);
            TControle* esperado = Varredura(s, p);
            achados += esperado != nullptr;
            if (s.ControleEm(p) != esperado)
                QFAIL(qPrintable(QStringLiteral("hit test at %1,%2 differs").arg(x).arg(y)));
        }
    }
    // Two null answers also agree, so an empty or wrongly built model would pass unnoticed;
    // requiring more than 1000 of the 49,776 points to hit something rules that out.
    QVERIFY(achados > 1000);
}

// A control drawing through its canvas what the diagrams draw little of: straight and slanted lines of
// every colour, width and mode, and texts in boxes that miss, cut or hold the clip, with and without
// clipping, empty and reversed boxes among them.
class TRabisco : public TControle {
public:
    // The seed decides the whole drawing, so controls with different seeds draw different things.
    TRabisco(TSuperficie* s, int semente) : TControle(s), FSemente(semente) {}

    // The generator is made anew from the seed in each call, so every repaint draws the same lines
    // and texts. Without that, two images of one surface would differ whatever way they were
    // painted. What is drawn depends on the seed and the size only, not on the area being painted.
    void Paint(QPainter& painter) override {
        QRandomGenerator sorteio(static_cast<quint32>(FSemente));
        const int w = Width();
        const int h = Height();
        FCanvas.Begin(&painter);
        // Besides opaque colours the list has a translucent one, a fully transparent one and an
        // invalid QColor.
        const QList<QColor> cores{Qt::black, QColor(200, 30, 30), QColor(20, 120, 240, 130),
                                  QColor(0, 0, 0, 0), QColor()};
        for (int i = 0; i < 60; ++i) {
            FCanvas.Pen.Color = cores[sorteio.bounded(int(cores.size()))];
            FCanvas.Pen.Width = sorteio.bounded(0, 4);
            FCanvas.Pen.Style = sorteio.bounded(4) == 0 ? Qt::DotLine : Qt::SolidLine;
            FCanvas.Pen.ModoXor = sorteio.bounded(6) == 0;
            // The ends may fall up to 8 pixels outside the control, so some lines cross its edges
            // or miss it.
            const QPoint a(sorteio.bounded(-8, w + 8), sorteio.bounded(-8, h + 8));
            QPoint b(sorteio.bounded(-8, w + 8), sorteio.bounded(-8, h + 8));
            // Turns with i % 3 == 2 keep both ends as drawn, which gives 20 lines of each kind.
            // Both coordinates are drawn before one is replaced, so the kind of line does not
            // shift the random sequence.
            if (i % 3 == 0) b.setY(a.y()); // horizontal
            if (i % 3 == 1) b.setX(a.x()); // vertical
            FCanvas.MoveTo(a.x(), a.y());
            FCanvas.LineTo(b.x(), b.y());
        }
        // The last random pen may be dotted or in xor mode; the texts and the lines after them
        // start from a default one instead.
        FCanvas.Pen = TPen{};
        static const unsigned flags[] = {DT_LEFT,
                                         DT_CENTER | DT_NOCLIP,
                                         DT_RIGHT | DT_WORDBREAK,
                                         DT_SINGLELINE | DT_VCENTER,
                                         DT_SINGLELINE | DT_BOTTOM | DT_NOCLIP,
                                         DT_CENTER | DT_EXPANDTABS};
        static const QString textos[] = {QStringLiteral("Wy"), QStringLiteral("um texto\tcom\r\nduas linhas"),
                                         QStringLiteral("jjj ÁÇ gq"), QString()};
        for (int i = 0; i < 24; ++i) {
            const int x = sorteio.bounded(-20, w);
            const int y = sorteio.bounded(-20, h);
            // Some boxes empty or reversed.
            QRect r(x, y, sorteio.bounded(-6, w + 10), sorteio.bounded(-6, h / 2 + 10));
            // About two texts in three have Limpo set; the brush colour is given in either case.
            FCanvas.Brush.Limpo = sorteio.bounded(3) != 0;
            FCanvas.Brush.Color = QColor(250, 240, 150);
            FCanvas.FontColor = i % 2 ? Qt::black : QColor(10, 90, 10);
            // The bounds 4 and 6 are the lengths of textos and flags and have to follow them if
            // entries are added or removed.
            FCanvas.DrawText(r, textos[sorteio.bounded(4)], flags[sorteio.bounded(6)]);
            // Whatever DrawText left in the painter, what follows draws the same.
            FCanvas.Pen.Color = QColor(90, 0, 90);
            // Each turn uses a row of its own, 0 to 23, so a later line does not draw over an
            // earlier one.
            FCanvas.MoveTo(0, i);
            FCanvas.LineTo(w / 2, i);
        }
        FCanvas.End();
    }

private:
    int FSemente;
    TCanvas FCanvas;
};

} // namespace

// The class has no fields and each test builds its own surface, so the tests can run alone or in
// any order.
class TestPintura : public QObject {
    Q_OBJECT
private slots:
    void crowdedLogicalModelPaintsAsThePlainPaint() {
        TModelo m;
        MonteLogicoSobreposto(m);
        CompareComPinturaDireta(m);
    }

    void crowdedConceptualModelPaintsAsThePlainPaint() {
        TModelo m;
        MonteConceitualSobreposto(m);
        CompareComPinturaDireta(m);
    }

    // After moves, stack changes, hiding and showing, renames and colour changes the paint still matches.
    void changedModelPaintsAsThePlainPaint() {
        TModelo m;
        std::vector<TTabela*> tabelas = MonteLogicoSobreposto(m);
        tabelas[9]->Show();
        tabelas[4]->Hide();
        tabelas[0]->BringToFront();
        tabelas[20]->SendToBack();
        // Table 5 goes from 275, 39 with 170 by 120 to 308, 27 with 190 by 90, so it uncovers some
        // pixels and covers others.
        tabelas[5]->SetBounds(tabelas[5]->Left() + 33, tabelas[5]->Top() - 12, 190, 90);
        tabelas[6]->SetNome(QStringLiteral("renomeada com um nome que não cabe na caixa"));
        // Alpha 254 is one short of opaque: the table looks solid, yet what lies under it still
        // changes the result and may not be left out.
        tabelas[7]->SetColor(QColor(10, 200, 10, 254));
        tabelas[8]->SetColor(QColor(250, 250, 210));
        // A field is selected this time, where the builder selected a table. Table 8 was given
        // three fields, so first() has one to return.
        m.SetSelecionado(tabelas[8]->Campos().first());
        m.ProcesseAvisos();
        CompareComPinturaDireta(m);
    }

    // Lines and texts of every kind, overlapping, painted by partial and whole repaints.
    void linesAndTextsPaintAsThePlainPaint() {
        TSuperficie s;
        s.SetTamanho(700, 600);
        std::vector<TRabisco*> rabiscos;
        for (int i = 0; i < 30; ++i) {
            auto* r = new TRabisco(&s, i);
            // Control 7 gets left 10 + 90 = 100, top 10 + 95 = 105 and size 80 + 75 = 155 by 60 +
            // 30 = 90. The next one starts at 190, so the two share a strip 65 wide.
            r->SetBounds(10 + (i % 6) * 90, 10 + (i / 6) * 95, 80 + (i % 4) * 25, 60 + (i % 3) * 30);
            rabiscos.push_back(r);
        }
        const QList<QTransform> transformacoes{QTransform(), QTransform::fromTranslate(-9, 4),
                                               QTransform::fromScale(1.25, 1.25)};
        for (const QImage::Format formato : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            for (const QTransform& t : transformacoes) {
                std::vector<QRect> areas{QRect(0, 0, 700, 600), QRect(35, 20, 200, 150),
                                         QRect(101, 77, 3, 90)};
                // Seeding inside the loop gives every format and transform the same 23 areas.
                QRandomGenerator sorteio(11);
                for (int i = 0; i < 20; ++i)
                    areas.emplace_back(sorteio.bounded(-20, 600), sorteio.bounded(-20, 500),
                                       sorteio.bounded(1, 220), sorteio.bounded(1, 200));
                for (const QRect& area : areas) {
                    const QString diferenca = DiferencaDaDireta(s, formato, area, t);
                    QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
                }
            }
        }
    }

    // What is left uncovered of a rectangle, against a pixel-by-pixel count, on areas that do not start at
    // the origin nor on a 64-pixel boundary, with rectangles reaching out of them.
    void coverageAgreesWithAPixelCount() {
        QRandomGenerator sorteio(23);
        for (int rodada = 0; rodada < 60; ++rodada) {
            const QRect area(sorteio.bounded(-70, 70), sorteio.bounded(-70, 70), sorteio.bounded(1, 300),
                             sorteio.bounded(1, 120));
            TCobertura cobertura;
            // Coverage starts empty for this area, matching the array of zeros made next.
            cobertura.Inicie(area);
            // One byte per pixel, row by row from the area's corner. With an area at -5, 2 and 10
            // wide, the pixel -3, 4 has the index 2 * 10 + 2 = 22.
            std::vector<char> coberto(size_t(area.width()) * size_t(area.height()), 0);
            // A rectangle may start up to 20 pixels before the area or up to 4 past its width or
            // height, so some miss it altogether.
            const auto sorteieRetangulo = [&] {
                return QRect(area.left() + sorteio.bounded(-20, area.width() + 5),
                             area.top() + sorteio.bounded(-20, area.height() + 5), sorteio.bounded(1, 200),
                             sorteio.bounded(1, 80));
            };
            for (int i = 0; i < 40; ++i) {
                const QRect r = sorteieRetangulo();
                // Grows into the bounding rectangle of the pixels still uncovered: if the left 4
                // of 10 columns are covered, the other 6 remain, but a hole in the middle changes
                // nothing.
                QRect esperado;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        if (area.contains(x, y) &&
                            !coberto[size_t(y - area.top()) * size_t(area.width()) + size_t(x - area.left())])
                            esperado |= QRect(x, y, 1, 1);
                // QRect compares its corners, so when nothing is left the answer must equal a
                // default QRect, not just any empty one.
                QCOMPARE(cobertura.Descoberto(r), esperado);
                // On every third turn nothing is covered, so the next question meets the same
                // coverage; the very first one meets an untouched area.
                if (i % 3 == 0) continue;
                const QRect c = sorteieRetangulo();
                cobertura.Cubra(c);
                for (int y = c.top(); y <= c.bottom(); ++y)
                    for (int x = c.left(); x <= c.right(); ++x)
                        if (area.contains(x, y))
                            coberto[size_t(y - area.top()) * size_t(area.width()) + size_t(x - area.left())] =
                                1;
            }
        }
    }

    void hitTestAgreesWithAWalkOfTheStack() {
        TModelo logico;
        std::vector<TTabela*> tabelas = MonteLogicoSobreposto(logico);
        logico.SetTamanho(700, 600);
        CompareComVarredura(logico);
        // These changes come after the surface has already answered thousands of hit tests, so
        // answers kept from the old order, visibility or bounds would show up in the second
        // comparison.
        tabelas[3]->BringToFront();
        tabelas[12]->SendToBack();
        tabelas[9]->Show();
        tabelas[14]->Hide();
        tabelas[15]->SetBounds(tabelas[15]->Left() - 20, tabelas[15]->Top() + 15, 120, 60);
        logico.ProcesseAvisos();
        CompareComVarredura(logico);

        TModelo conceitual;
        MonteConceitualSobreposto(conceitual);
        conceitual.SetTamanho(700, 600);
        CompareComVarredura(conceitual);
    }
};

QX_TEST_MAIN(TestPintura)
#include "test_pintura.moc"
