// Pictures of a model: the page grid over the print manager's picture, the cut pages and their walk, the fit
// to a printer page, and the JPEG and BMP files of the used area.

#include "diagram/entidade.h"
#include "model/mer.h"
#include "output/imagem.h"
#include "output/relatorio.h"
#include "tests/support/ferramentas.h"
#include "tests/support/imagens.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

TEntidade* Entidade(TModelo& m, const QString& nome, int left, int top) {
    auto* e = new TEntidade(&m);
    e->SetNome(nome);
    e->SetBounds(left, top, 102, 66);
    return e;
}

// A model whose objects reach exactly (right, bottom).
void Ate(TModelo& m, int right, int bottom) {
    Entidade(m, QStringLiteral("A"), 20, 20);
    Entidade(m, QStringLiteral("B"), right - 102, bottom - 66);
    m.ProcesseAvisos();
}

QList<int> NaoVazias(const std::vector<qx::TCelulaDaGrade>& celulas) {
    QList<int> n;
    for (const auto& c : celulas)
        if (c.NaoVazia) n.append(c.Numero);
    return n;
}

} // namespace

class TestRelatorio : public QObject {
    Q_OBJECT

private slots:
    void pageGrid_data() {
        QTest::addColumn<int>("hor");
        QTest::addColumn<int>("ver");
        QTest::addColumn<int>("maxW");
        QTest::addColumn<int>("maxH");
        QTest::addColumn<QList<int>>("naoVazias");
        // A 500 x 250 box over a 4000 x 2000 surface: 8 surface pixels per box pixel both ways.
        QTest::newRow("quarto superior esquerdo em 2x2") << 2 << 2 << 1500 << 800 << QList<int>{1};
        QTest::newRow("canto da página 1 em 2x2") << 2 << 2 << 2000 << 1000 << QList<int>{1};
        QTest::newRow("um pixel além em 2x2") << 2 << 2 << 2001 << 1001 << QList<int>{1, 2, 3, 4};
        QTest::newRow("5x5 até (1700, 900)")
            << 5 << 5 << 1700 << 900 << QList<int>{1, 2, 3, 6, 7, 8, 11, 12, 13};
        QTest::newRow("5x3 em uma faixa") << 5 << 3 << 3999 << 100 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("1x1") << 1 << 1 << 10 << 10 << QList<int>{1};
        QTest::newRow("modelo vazio") << 3 << 3 << 0 << 0 << QList<int>{};
    }
    void pageGrid() {
        QFETCH(int, hor);
        QFETCH(int, ver);
        QFETCH(int, maxW);
        QFETCH(int, maxH);
        QFETCH(QList<int>, naoVazias);
        const auto celulas = qx::GradeDePaginas(QSize(500, 250), QSize(4000, 2000), maxW, maxH, hor, ver);
        QCOMPARE(int(celulas.size()), hor * ver);
        QCOMPARE(NaoVazias(celulas), naoVazias);
        // Numbered row by row; each cell W x H of the box, W = 500 div hor, H = 250 div ver.
        const auto& ultima = celulas.back();
        QCOMPARE(ultima.Numero, hor * ver);
        QCOMPARE(ultima.Retangulo,
                 QRect((hor - 1) * (500 / hor), (ver - 1) * (250 / ver), 500 / hor, 250 / ver));
        QVERIFY(qx::GradeDePaginas(QSize(500, 250), QSize(4000, 2000), maxW, maxH, 0, 0).empty());
    }

    // The imager on a real model: the grid follows the rendering and the chosen counts, and the pages cut
    // are the parts of the rendered bitmap.
    void imagerCutsTheNonEmptyPages() {
        TModelo m;
        Ate(m, 1200, 700); // well inside the top-left quarter of the 4000 x 2000 surface
        TImager imager;
        imager.make(&m);
        QCOMPARE(imager.Imagem().size(), QSize(m.Width(), m.Height()));
        QCOMPARE(imager.Imagem().devicePixelRatio(), 1.0);
        QCOMPARE(imager.MaxW(), 1200);
        QCOMPARE(imager.MaxH(), 700);

        int avisos = 0;
        imager.GradeMudou = [&avisos] { ++avisos; };
        imager.SetValores(2, 2);
        QCOMPARE(avisos, 1);
        QVERIFY(imager.BeforeFirstValidPage());
        QCOMPARE(imager.TotalToPrn(), 1);
        QCOMPARE(imager.AtualPage(), 0);
        QVERIFY(imager.RealPage().isNull());
        QVERIFY(imager.HasNext());
        const QImage pagina = imager.NextValidPage();
        QCOMPARE(imager.AtualPage(), 1);
        QCOMPARE(pagina.size(), QSize(2000, 1000));
        QCOMPARE(pagina.convertToFormat(QImage::Format_RGB32), imager.Imagem().copy(0, 0, 2000, 1000));
        QVERIFY(!imager.HasNext());
        QVERIFY(!imager.HasPriror());
        QVERIFY(imager.NextValidPage().isNull());
        QVERIFY(imager.PrirorValidPage().isNull());
        QCOMPARE(imager.AtualPage(), 1);

        // 5 by 5: the pages whose top-left corner lies beyond the used area are shaded.
        imager.SetValores(5, 5);
        QVERIFY(imager.BeforeFirstValidPage());
        QCOMPARE(imager.TotalToPrn(), 4); // columns 0 and 1 (800 < 1200), rows 0 and 1 (400 < 700)
        QCOMPARE(NaoVazias(imager.Celulas()), (QList<int>{1, 2, 6, 7}));
        for (int esperada : {1, 2, 6, 7}) {
            const QImage p = imager.NextValidPage();
            const int i = esperada - 1;
            QCOMPARE(p.convertToFormat(QImage::Format_RGB32),
                     imager.Imagem().copy((i % 5) * 800, (i / 5) * 400, 800, 400));
        }
        QVERIFY(imager.HasPriror());
        QVERIFY(!imager.PrirorValidPage().isNull());
        QCOMPARE(imager.AtualPage(), 3);
        QVERIFY(imager.Pagina(25).isNull());
        QVERIFY(imager.Pagina(-1).isNull());

        // 1 by 1: the page is the whole rendered bitmap.
        imager.SetValores(1, 1);
        QVERIFY(imager.BeforeFirstValidPage());
        QCOMPARE(imager.NextValidPage(), imager.Imagem());

        // A model with no objects has no page to print.
        TModelo vazio;
        imager.make(&vazio);
        QVERIFY(!imager.BeforeFirstValidPage());
        imager.Libere();
        QVERIFY(imager.Imagem().isNull());
        QVERIFY(imager.Pagina(0).isNull());
    }

    void pageFit_data() {
        QTest::addColumn<QSize>("pagina");
        QTest::addColumn<QSize>("alvo");
        QTest::addColumn<QSize>("desenhada");
        QTest::newRow("alta cabe pela altura") << QSize(800, 400) << QSize(4800, 6800) << QSize(4800, 2400);
        QTest::newRow("estreita cabe pela altura")
            << QSize(400, 800) << QSize(4800, 6800) << QSize(3400, 6800);
        QTest::newRow("mesma proporção") << QSize(100, 200) << QSize(50, 100) << QSize(50, 100);
        QTest::newRow("arredonda") << QSize(3, 7) << QSize(100, 100) << QSize(43, 100);
        QTest::newRow("página vazia") << QSize(0, 0) << QSize(100, 100) << QSize(0, 0);
    }
    void pageFit() {
        QFETCH(QSize, pagina);
        QFETCH(QSize, alvo);
        QFETCH(QSize, desenhada);
        QCOMPARE(qx::AjustePagina(pagina, alvo), desenhada);
    }

    // The exported pictures hold the used area plus 5 pixels, decode back to that size with the model's
    // drawing, and leave the model as it was: its modified state and its selection handles.
    void exportsTheUsedArea() {
        TModelo m;
        Ate(m, 400, 300);
        QCOMPARE(m.CalculeArea(), QPoint(400, 300));
        TBase* b = m.FindByName(QStringLiteral("B"));
        m.SetSelecionado(b);
        m.ProcesseAvisos();
        m.SetMudou(false);
        QVERIFY(b->Selecionado());

        QTemporaryDir pasta;
        QImage imagem;
        {
            qx::TPreparoDoModelo preparo(m);
            QVERIFY(!b->Selecionado());
            TImager imager;
            imager.SetTodaAreaDoModelo(false);
            imager.make(&m);
            imagem = imager.Imagem();
        }
        QVERIFY(b->Selecionado());
        QVERIFY(!m.Mudou());
        QCOMPARE(imagem.size(), QSize(405, 305));
        QCOMPARE(qx::AreaDeExportacao(m), QRect(0, 0, 405, 305));
        // Something of the diagram is drawn: the entities' outlines are not white.
        QVERIFY(imagem.pixel(20, 20) != qRgb(255, 255, 255) || imagem.pixel(21, 21) != qRgb(255, 255, 255));

        QString erro;
        const QString jpg = pasta.filePath(QStringLiteral("modelo.jpg"));
        QVERIFY2(qx::GraveJpeg(imagem, jpg, &erro), qPrintable(erro));
        const QImage jpeg = qxtest::LeiaJpeg(qxtest::LeiaBytes(jpg));
        QCOMPARE(jpeg.size(), QSize(405, 305));
        QVERIFY2(qxtest::Diferenca(jpeg, imagem) < 1.0, "JPEG at quality 100 is close to the rendering");

        const QString bmp = pasta.filePath(QStringLiteral("modelo.bmp"));
        QVERIFY2(qx::GraveBmp(imagem, bmp, &erro), qPrintable(erro));
        QImage lido;
        QVERIFY(lido.load(bmp, "BMP"));
        QCOMPARE(lido.size(), QSize(405, 305));
        QCOMPARE(lido.convertToFormat(QImage::Format_RGB32), imagem.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(qxtest::LeiaBytes(bmp).size(), 54 + 305 * ((405 * 3 + 3) / 4 * 4));
    }

    void writeFailures() {
        QTemporaryDir pasta;
        QImage imagem(10, 10, QImage::Format_RGB32);
        imagem.fill(Qt::red);
        QString erro;
        // A folder as target: the writers report it and leave the folder alone.
        QVERIFY(!qx::GraveJpeg(imagem, pasta.path(), &erro));
        QVERIFY(erro.contains(pasta.path()));
        QVERIFY(!qx::GraveBmp(imagem, pasta.path(), &erro));
        QVERIFY(!qx::GraveJpeg(QImage(), pasta.filePath(QStringLiteral("x.jpg")), &erro));
        QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("x.jpg"))));
        QVERIFY(!qx::GraveBmp(QImage(), pasta.filePath(QStringLiteral("x.bmp")), &erro));
        // A previous file survives a failed write.
        const QString alvo = pasta.filePath(QStringLiteral("y.jpg"));
        QVERIFY(qx::GraveJpeg(imagem, alvo, &erro));
        const QByteArray antes = qxtest::LeiaBytes(alvo);
        QVERIFY(!qx::GraveJpeg(QImage(), alvo, &erro));
        QCOMPARE(qxtest::LeiaBytes(alvo), antes);
    }

    // The conceptual fixture pictured whole: every object lies inside the exported area.
    void rendersAWholeModel() {
        TModelo m;
        qxtest::MonteConceitual(m);
        const QRect area = qx::AreaDeExportacao(m);
        const QImage imagem = qx::RenderizeModelo(m, area);
        QCOMPARE(imagem.size(), area.size());
        QCOMPARE(imagem.copy(0, 0, area.width(), area.height()),
                 qxtest::Pinte(m).copy(area).convertToFormat(QImage::Format_RGB32));
    }
};

QX_TEST_MAIN(TestRelatorio)
#include "test_relatorio.moc"
