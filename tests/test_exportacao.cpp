// The PDF, SVG and PNG exports read back by real readers (pdfinfo, pdftotext, pdfimages, an XML parser, the
// PNG decoder), and `quadrix-cli export` with its arguments and exit codes.

#include "tests/support/ferramentas.h"
#include "tests/support/qxtest.h"

#include "diagram/base.h"
#include "diagram/entidade.h"
#include "model/mer.h"
#include "model/uVisual.h"
#include "output/relatorio.h"
#include "output/uExportacao.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// The path goes both to `gera` in this process and to the command line as an argument, so the two
// ways of exporting start from the same model file.
QString Conceitual() {
    return qxtest::Dado(QStringLiteral("modelos/conceitual.xml"));
}

// The names the drawing shows as they are: those of entities and relationships.
QStringList NomesVisiveis(TModelo& m) {
    // Hidden objects and those of other classes are left out, because the PDF and SVG tests demand
    // that each name returned here appears in the exported text.
    QStringList nomes;
    for (TBase* b : m.Objetos()) {
        const QString classe = b->ClassName();
        if (b->Visible() && (classe == QLatin1String("TEntidade") || classe == QLatin1String("TRelacao")))
            nomes << b->Nome();
    }
    return nomes;
}

// Reads the count from the "Pages:" line of pdfinfo's output. Output without such a line gives -1,
// which matches no expected count, so a tool that fails shows up as a failed comparison.
int Paginas(const QString& pdfinfo, const QString& pdf) {
    QString erro;
    const QString info = QString::fromUtf8(qxtest::Execute(pdfinfo, {pdf}, &erro));
    // MultilineOption lets ^ and $ match at each line's ends; without it the pattern would have to
    // cover the whole output and would find nothing.
    static const QRegularExpression paginas(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                            QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = paginas.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Codigo holds the program's exit code, or one of two values outside the 0 and 1 the tests expect:
// -1 when it did not start or finish in time, -2 when it crashed.
struct TSaidaCli {
    int Codigo = -1;
    QString Erros;
};

TSaidaCli Cli(const QStringList& args) {
    QProcess cli;
    cli.start(QStringLiteral(QX_CLI), args);
    TSaidaCli r;
    // The wait is limited to two minutes and also returns false when the program cannot start.
    // Returning here leaves Codigo at -1, and the QProcess destructor kills a process that is
    // still running.
    if (!cli.waitForFinished(120000)) return r;
    r.Codigo = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -2;
    r.Erros = QString::fromUtf8(cli.readAllStandardError());
    return r;
}

// Entities in two of the three columns of a 3 by 2 grid over the whole surface.
void MonteEspalhado(TModelo& m) {
    auto* a = new TEntidade(&m);
    // The surface is 4000 by 2000, so a 3 by 2 grid has cells about 1333 wide and 1000 high. An
    // entity at x 100 falls in the first column and one at x 1500 in the second, both in the top
    // row. Moving either changes the page counts and names that pdfInPages expects.
    a->SetBounds(100, 100, a->Width(), a->Height());
    a->SetNome(QStringLiteral("Esquerda"));
    auto* b = new TEntidade(&m);
    b->SetBounds(1500, 100, b->Width(), b->Height());
    b->SetNome(QStringLiteral("Meio"));
    m.ProcesseAvisos();
}

} // namespace

// Qt Test runs each slot ending in `_data` before the slot of the same name, then calls that slot
// once per row. The tests build their own model each time, so no state passes from one to the
// next.
class TesteExportacao : public QObject {
    Q_OBJECT

private slots:
    // One page of the used area's own size, every name as text and no picture in it: vector.
    void onePagePdf() {
        // The macro introduces the local variable `pdfinfo` that the calls below pass as the
        // program to run; the same goes for the other two tools.
        QX_PULE_SEM(pdfinfo, "pdfinfo");
        QX_PULE_SEM(pdftotext, "pdftotext");
        QX_PULE_SEM(pdfimages, "pdfimages");
        TVisual visual;
        TModelo* m = visual.gera(Conceitual(), false);
        QVERIFY(m);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("c.pdf"));
        QString erro;
        QVERIFY2(qx::ExporteModelo(*m, pdf, TFormatoExportacao::PDF, {}, &erro), qPrintable(erro));
        QCOMPARE(Paginas(pdfinfo, pdf), 1);
        const QRect area = qx::AreaDeExportacao(*m);
        // Sizes are in pixels at 96 per inch and PDF points are 72 per inch, so 400 pixels become
        // 300 points. The expected values below use integer division: 402 pixels would look for
        // 301, not 301.5.
        const QString info = QString::fromUtf8(qxtest::Execute(pdfinfo, {pdf}));
        QVERIFY2(info.contains(QStringLiteral("Page size:       %1 x %2 pts")
                                   .arg(area.width() * 72 / 96)
                                   .arg(area.height() * 72 / 96)),
                 qPrintable(info));
        // The "-" makes pdftotext write to standard output, where Execute can collect it, instead
        // of to a file beside the PDF.
        const QString texto = QString::fromUtf8(qxtest::Execute(pdftotext, {pdf, QStringLiteral("-")}));
        const QStringList nomes = NomesVisiveis(*m);
        // Guards the loop below, which would pass without checking anything if the list came back
        // empty.
        QVERIFY(nomes.size() >= 6);
        for (const QString& nome : nomes)
            QVERIFY2(texto.contains(nome), qPrintable(nome + QStringLiteral(" em:\n") + texto));
        // pdfimages lists two heading lines and one line per picture.
        const QStringList imagens =
            QString::fromUtf8(qxtest::Execute(pdfimages, {QStringLiteral("-list"), pdf}))
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // SkipEmptyParts drops the empty piece after the last newline, so two parts are the
        // headings alone. One embedded picture would give three, and a tool that printed nothing
        // would give zero.
        QCOMPARE(imagens.size(), 2);
        // Exporting changes nothing in the model.
        QVERIFY(!m->Mudou());
    }

    // Split like the print grid: only the pages holding part of the diagram, each numbered, each with its
    // part of the drawing.
    void pdfInPages() {
        QX_PULE_SEM(pdfinfo, "pdfinfo");
        QX_PULE_SEM(pdftotext, "pdftotext");
        TModelo m;
        MonteEspalhado(m);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("p.pdf"));
        TOpcoesDeExportacao o;
        // The grid has to cover the whole surface for the positions chosen in MonteEspalhado to
        // land in different columns; the used area alone would be cut at other places.
        o.TodaArea = true;
        o.PaginasHor = 3;
        o.PaginasVer = 2;
        QString erro;
        QVERIFY2(qx::ExporteModelo(m, pdf, TFormatoExportacao::PDF, o, &erro), qPrintable(erro));
        // The grid has six cells but two hold an entity, so the four empty ones must produce no
        // page.
        QCOMPARE(Paginas(pdfinfo, pdf), 2);
        // Giving the same number as first (-f) and last (-l) page limits the text to that one
        // page.
        const auto pagina = [&](int n) {
            return QString::fromUtf8(
                qxtest::Execute(pdftotext, {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                            QString::number(n), pdf, QStringLiteral("-")}));
        };
        const QString primeira = pagina(1);
        const QString segunda = pagina(2);
        // Checking the absence of the other name matters as much as the presence of this one: it
        // shows that the drawing was divided and that the pages follow the columns from left to
        // right.
        QVERIFY2(primeira.contains(QStringLiteral("Esquerda")) && !primeira.contains(QStringLiteral("Meio")),
                 qPrintable(primeira));
        QVERIFY2(segunda.contains(QStringLiteral("Meio")) && !segunda.contains(QStringLiteral("Esquerda")),
                 qPrintable(segunda));
        // The total counts the pages written, 2, and not the 6 cells of the grid.
        QVERIFY(primeira.contains(QStringLiteral("Página 1 de 2")));
        QVERIFY(segunda.contains(QStringLiteral("Página 2 de 2")));
        // Pages of a grid have a fixed paper size, unlike the single page of onePagePdf, which
        // takes the size of the drawing. Without a page range pdfinfo reports the first page.
        QVERIFY2(QString::fromUtf8(qxtest::Execute(pdfinfo, {pdf})).contains(QStringLiteral("(A4)")), "A4");
    }

    // The SVG parses, and every name the drawing shows is one text element.
    void svg() {
        TVisual visual;
        TModelo* m = visual.gera(Conceitual(), false);
        QVERIFY(m);
        QString erro;
        // This overload returns the file's contents instead of writing them. An empty array means
        // failure, with the reason in `erro`.
        const QByteArray bytes = qx::ExporteModelo(*m, TFormatoExportacao::SVG, {}, &erro);
        QVERIFY2(!bytes.isEmpty(), qPrintable(erro));
        QXmlStreamReader leitor(bytes);
        QStringList textos;
        QString largura, caixa;
        while (!leitor.atEnd()) {
            leitor.readNext();
            if (!leitor.isStartElement()) continue;
            if (leitor.name() == QLatin1String("svg"))
                caixa = leitor.attributes().value("viewBox").toString();
            // readElementText moves the reader to the closing tag and raises an error if it meets
            // a child element, so a name split into nested elements would fail the hasError check
            // below.
            if (leitor.name() == QLatin1String("text")) textos << leitor.readElementText().trimmed();
        }
        // atEnd also becomes true on a parsing error, so the loop ends quietly on malformed XML
        // and the error has to be checked afterwards.
        QVERIFY2(!leitor.hasError(), qPrintable(leitor.errorString()));
        const QRect area = qx::AreaDeExportacao(*m);
        // The view box starts at 0 0 wherever the used area lies in the model, so just its width
        // and height count.
        QCOMPARE(caixa, QStringLiteral("0 0 %1 %2").arg(area.width()).arg(area.height()));
        const QStringList nomes = NomesVisiveis(*m);
        QVERIFY(!nomes.isEmpty());
        // Exactly one match is required, so a name drawn twice fails as well as a missing one. The
        // model's visible entities and relationships must therefore have distinct names.
        for (const QString& nome : nomes)
            QVERIFY2(textos.count(nome) == 1,
                     qPrintable(nome + QStringLiteral(": ") + textos.join(QLatin1Char('|'))));
    }

    // The PNG is the used area (or the whole surface) times the scale, the same pixels as the image export's
    // rendering at scale 1.
    void png_data() {
        QTest::addColumn<double>("escala");
        QTest::addColumn<bool>("toda");
        QTest::newRow("1×") << 1.0 << false;
        QTest::newRow("2×") << 2.0 << false;
        QTest::newRow("0,5×") << 0.5 << false;
        QTest::newRow("1,5×") << 1.5 << false;
        // A quarter of the 4000 by 2000 surface gives an image of 1000 by 500.
        QTest::newRow("toda a área, 0,25×") << 0.25 << true;
    }
    void png() {
        QFETCH(double, escala);
        QFETCH(bool, toda);
        TVisual visual;
        TModelo* m = visual.gera(Conceitual(), false);
        QVERIFY(m);
        TOpcoesDeExportacao o;
        o.Escala = escala;
        o.TodaArea = toda;
        QString erro;
        const QByteArray bytes = qx::ExporteModelo(*m, TFormatoExportacao::PNG, o, &erro);
        QVERIFY2(!bytes.isEmpty(), qPrintable(erro));
        QImage imagem;
        QVERIFY(imagem.loadFromData(bytes, "PNG"));
        const QRect area = toda ? QRect(0, 0, 4000, 2000) : qx::AreaDeExportacao(*m);
        // Fractional scales can give half pixels, which are rounded: a side of 333 at 1.5 is 499.5
        // and must come out as 500.
        QCOMPARE(imagem.size(), QSize(qRound(area.width() * escala), qRound(area.height() * escala)));
        // QImage's comparison also requires equal formats, and the PNG decoder chooses its own,
        // hence the conversion. RenderizeModelo is called without a scale, so other scales have no
        // reference image here.
        if (escala == 1.0 && !toda)
            QCOMPARE(imagem.convertToFormat(QImage::Format_RGB32), qx::RenderizeModelo(*m, area));
    }

    // No selection handles or balloon in a picture, and the model keeps its selection and state.
    void withoutHandles() {
        TModelo m;
        MonteEspalhado(m);
        TBase* a = m.Objetos().first();
        // The reference is taken before anything is selected; the same export after the selection
        // must match it pixel by pixel.
        const QImage antes = qx::ImagemExportada(m, {});
        m.SetSelecionado(a);
        m.ProcesseAvisos();
        // Cleared last, after building and selecting, so that a set flag at the end of the test
        // can come only from the exports.
        m.SetMudou(false);
        QCOMPARE(qx::ImagemExportada(m, {}), antes);
        QString erro;
        QVERIFY(!qx::ExporteModelo(m, TFormatoExportacao::PNG, {}, &erro).isEmpty());
        // Hiding the handles by dropping the selection would pass the image comparison but fail
        // here.
        QCOMPARE(m.Selecionado(), a);
        QVERIFY(!m.Mudou());
    }

    void refusedOptions_data() {
        // The format travels as an int, which Qt Test can store in a column without registering
        // the enum; refusedOptions casts it back.
        QTest::addColumn<int>("formato");
        QTest::addColumn<double>("escala");
        QTest::addColumn<int>("hor");
        QTest::addColumn<int>("ver");
        QTest::addColumn<QString>("erro");
        // A fragment of the expected message. The other columns keep scale 1 and a 1 by 1 grid
        // except for the option being refused, so the message must be about that option.
        QTest::newRow("escala zero") << int(TFormatoExportacao::PNG) << 0.0 << 1 << 1 << "A escala deve";
        QTest::newRow("escala 11") << int(TFormatoExportacao::PNG) << 11.0 << 1 << 1 << "A escala deve";
        QTest::newRow("seis páginas")
            << int(TFormatoExportacao::PDF) << 1.0 << 6 << 1 << "grade de páginas vai";
        QTest::newRow("escala num PDF")
            << int(TFormatoExportacao::PDF) << 2.0 << 1 << 1 << "só vale para imagens";
        QTest::newRow("páginas num SVG")
            << int(TFormatoExportacao::SVG) << 1.0 << 2 << 2 << "só vale para documentos";
    }
    void refusedOptions() {
        QFETCH(int, formato);
        QFETCH(double, escala);
        QFETCH(int, hor);
        QFETCH(int, ver);
        QFETCH(QString, erro);
        TModelo m;
        MonteEspalhado(m);
        TOpcoesDeExportacao o;
        o.Escala = escala;
        o.PaginasHor = hor;
        o.PaginasVer = ver;
        QString motivo;
        // A refusal is an empty result plus a reason in `motivo`; both are checked, since an empty
        // result alone would not tell which rule was applied.
        QVERIFY(qx::ExporteModelo(m, TFormatoExportacao(formato), o, &motivo).isEmpty());
        QVERIFY2(motivo.contains(erro), qPrintable(motivo));
    }

    // The command line: each format by its extension, and a clear error with exit 1 for bad arguments.
    void commandLine_data() {
        // An "@" in the arguments stands for the temporary folder, which commandLine creates for
        // each row and puts in its place. Rows expecting exit 0 must keep the output path as the
        // fourth argument, because commandLine checks the file at args[3].
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("erro");
        const QString c = Conceitual();
        QTest::newRow("pdf") << QStringList{"export", c, "-o", "@/s.pdf"} << 0 << "";
        QTest::newRow("pdf em páginas")
            << QStringList{"export", c, "-o", "@/s.pdf", "--paginas", "2x2", "--toda-area"} << 0 << "";
        QTest::newRow("svg") << QStringList{"export", c, "-o", "@/s.svg"} << 0 << "";
        QTest::newRow("png") << QStringList{"export", c, "-o", "@/s.png", "--escala", "2"} << 0 << "";
        QTest::newRow("extensão") << QStringList{"export", c, "-o", "@/s.jpg"} << 1
                                  << "deve terminar em .pdf";
        QTest::newRow("escala não numérica") << QStringList{"export", c, "-o", "@/s.png", "--escala", "dois"}
                                             << 1 << "escala inválida \"dois\"";
        QTest::newRow("escala grande")
            << QStringList{"export", c, "-o", "@/s.png", "--escala", "50"} << 1 << "escala inválida";
        QTest::newRow("grade malformada") << QStringList{"export", c, "-o", "@/s.pdf", "--paginas", "3"} << 1
                                          << "grade de páginas inválida \"3\"";
        // Well formed, unlike the "3" above, but six columns exceed the limit of five, so the
        // message must name the accepted range.
        QTest::newRow("grade 6x1") << QStringList{"export", c, "-o", "@/s.pdf", "--paginas", "6x1"} << 1
                                   << "de 1x1 a 5x5";
        QTest::newRow("escala num pdf")
            << QStringList{"export", c, "-o", "@/s.pdf", "--escala", "2"} << 1 << "--escala só vale para PNG";
        QTest::newRow("páginas num png") << QStringList{"export", c, "-o", "@/s.png", "--paginas", "2x1"} << 1
                                         << "--paginas só vale para PDF";
        QTest::newRow("sem saída") << QStringList{"export", c} << 1 << "uso:";
        QTest::newRow("opção desconhecida")
            << QStringList{"export", c, "-o", "@/s.png", "--cor"} << 1 << "uso:";
        QTest::newRow("modelo inexistente")
            << QStringList{"export", "@/nada.xml", "-o", "@/s.png"} << 1 << "Erro";
        // The output becomes the folder's own path, which has no known extension, so it is refused
        // for its ending.
        QTest::newRow("saída numa pasta") << QStringList{"export", c, "-o", "@"} << 1 << "deve terminar em";
        // Here the arguments and the model are valid and the failure comes from the missing
        // destination folder.
        QTest::newRow("pasta inexistente")
            << QStringList{"export", c, "-o", "@/nao/existe/s.png"} << 1 << "Erro:";
    }
    void commandLine() {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, erro);
        QTemporaryDir pasta;
        // Iterating by reference changes `args` itself, so both the call and the later look at
        // args[3] see the real paths.
        for (QString& a : args)
            a.replace(QLatin1Char('@'), pasta.path());
        const TSaidaCli r = Cli(args);
        // Checked before the message so that an unexpected code prints everything the program
        // wrote to standard error.
        QVERIFY2(r.Codigo == codigo, qPrintable(r.Erros));
        if (!erro.isEmpty()) QVERIFY2(r.Erros.contains(erro), qPrintable(r.Erros));
        if (codigo == 0) QVERIFY(QFileInfo(args[3]).size() > 0);
    }

    // The command line's PNG has the bytes of the export done in this process.
    void commandLineSameAsTheProcess() {
        QTemporaryDir pasta;
        const QString png = pasta.filePath(QStringLiteral("c.png"));
        const TSaidaCli r = Cli({"export", Conceitual(), "-o", png, "--escala", "1.5"});
        QVERIFY2(r.Codigo == 0, qPrintable(r.Erros));
        TVisual visual;
        TModelo* m = visual.gera(Conceitual(), false);
        QVERIFY(m);
        TOpcoesDeExportacao o;
        // 1.5 has an exact binary form, so the number read from the text "1.5" and this literal
        // are the same scale.
        o.Escala = 1.5;
        // Comparing bytes rather than pixels also covers the encoding, so a different PNG
        // compression or extra metadata on one side fails the test.
        QCOMPARE(qxtest::LeiaBytes(png), qx::ExporteModelo(*m, TFormatoExportacao::PNG, o));
    }
};

// Drawing text into images needs the fonts that QGuiApplication sets up. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QX_TEST_MAIN_FERRAMENTAS_COM(QGuiApplication, TesteExportacao)
#include "test_exportacao.moc"
