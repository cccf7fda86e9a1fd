// The print manager and its preview as a person uses them: the grid lists, printing every non-empty page as
// one job (on a printer that keeps its pages, and once for real into a PDF read by pdfinfo), the preview's
// zoom, position box and steps, the warnings, and the JPEG and BMP export of the used area.

#include "diagram/entidade.h"
#include "model/mer.h"
#include "output/relatorio.h"
#include "output/ui/impressao.h"
#include "output/ui/preview.h"
#include "output/ui/uSaida.h"
#include "shell/ui/uImpressora.h"
#include "tests/support/ferramentas.h"
#include "tests/support/imagens.h"
#include "tests/support/impressora.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

namespace {

TEntidade* Entidade(TModelo& m, const QString& nome, int left, int top) {
    auto* e = new TEntidade(&m);
    e->SetNome(nome);
    e->SetBounds(left, top, 102, 66);
    return e;
}

// A model whose objects reach (right, bottom), the second object selected.
TBase* Monte(TModelo& m, int right, int bottom) {
    Entidade(m, QStringLiteral("A"), 20, 20);
    TBase* b = Entidade(m, QStringLiteral("B"), right - 102, bottom - 66);
    m.ProcesseAvisos();
    m.SetSelecionado(b);
    m.ProcesseAvisos();
    return b;
}

// Chooses the grid in the manager's lists, as a person would.
void Grade(TqxFmImpress& g, int hor, int ver) {
    g.ListaHorizontal()->setCurrentIndex(hor - 1);
    g.ListaVertical()->setCurrentIndex(ver - 1);
}

// Whether any pixel of the picture is not white.
bool TemDesenho(const QImage& imagem) {
    const QImage rgb = imagem.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((linha[x] & 0xFFFFFF) != 0xFFFFFF) return true;
    }
    return false;
}

} // namespace

class TestImpressao : public QObject {
    Q_OBJECT

private slots:
    // The manager renders the whole surface into its 500 x 250 box and lays the chosen grid over it; the
    // grid stays from one use to the next.
    void managerAndGrid() {
        TqxFmImpress g;
        QCOMPARE(g.windowTitle(), QStringLiteral("Gerenciador de impressão"));
        QCOMPARE(g.ListaHorizontal()->currentText(), QStringLiteral("05"));
        QCOMPARE(g.ListaVertical()->currentText(), QStringLiteral("03"));
        QCOMPARE(g.ListaHorizontal()->count(), 5);
        QCOMPARE(g.ListaHorizontal()->itemText(0), QStringLiteral("01"));
        QCOMPARE(g.Quadro()->size(), QSize(500, 250));
        TModelo m;
        Monte(m, 1700, 900);
        g.Prepare(&m);
        QCOMPARE(g.Imager().Imagem().size(), QSize(m.Width(), m.Height()));
        Grade(g, 5, 5);
        QCOMPARE(g.Imager().QtdPgHor(), 5);
        QCOMPARE(g.Imager().QtdPgVer(), 5);
        QVERIFY(g.Imager().BeforeFirstValidPage());
        QCOMPARE(g.Imager().TotalToPrn(), 9);
        // The empty pages are shaded over the picture: dark at the centre of page 25, not at page 1's.
        const QImage quadro = g.Quadro()->grab().toImage();
        QCOMPARE(quadro.pixelColor(450, 225), QColor(19, 0, 1));
        QVERIFY(quadro.pixelColor(50, 25) != QColor(19, 0, 1));
        g.Libere();
        TModelo outro;
        Monte(outro, 300, 300);
        g.Prepare(&outro);
        QCOMPARE(g.Imager().QtdPgHor(), 5);
        QCOMPARE(g.Imager().QtdPgVer(), 5);
    }

    // "Imprimir" from the main window's command: one job, one page per non-empty page, each the cut page
    // fitted to the printable area; the model keeps its modified state and its selection handles.
    void printsOneJob() {
        qxtest::TImpressoraFalsa impressora;
        qxtest::TRoteiro roteiro;
        QWidget janela;
        TSaida saida(&janela, QDir::tempPath());
        TModelo m;
        TBase* b = Monte(m, 1700, 900);
        m.SetMudou(true);
        QList<QImage> esperadas;
        roteiro
            .Dialogo(QStringLiteral("TqxFmImpress"),
                     [&](QDialog& d) {
                         auto& g = static_cast<TqxFmImpress&>(d);
                         Grade(g, 5, 5);
                         g.Imager().BeforeFirstValidPage();
                         while (g.Imager().HasNext())
                             esperadas << g.Imager().NextValidPage();
                         [&] { QVERIFY(!b->Selecionado()); }();
                         g.Imprimir();
                         return int(QDialog::Accepted);
                     })
            .Caixa(QStringLiteral("Aviso: Impressão"), QStringLiteral("Relatório impresso!"), TBotao::OK);
        saida.Imprimir(&m);
        roteiro.Confira();
        QCOMPARE(roteiro.Vistos().at(1).Icone, TIconeCaixa::Informacao);
        QCOMPARE(impressora.Trabalhos.size(), 1);
        const qxtest::TTrabalho& t = impressora.Trabalhos.first();
        QCOMPARE(t.Paginas.size(), 9);
        QCOMPARE(esperadas.size(), 9);
        const QSize area = impressora.Pagina.paintRectPixels(96).size();
        for (int i = 0; i < 9; ++i) {
            QImage esperada(area, QImage::Format_RGB32);
            esperada.fill(Qt::white);
            QPainter p(&esperada);
            qx::DesenhePaginaAjustada(p, esperada.rect(), esperadas[i]);
            p.end();
            QCOMPARE(t.Paginas[i], esperada);
        }
        QVERIFY(TemDesenho(t.Paginas[0]));
        QVERIFY(m.Mudou());
        QVERIFY(b->Selecionado());
        QVERIFY(saida.GerenciadorDeImpressao().Imager().Imagem().isNull());
    }

    // A job the printing system fails: the main window's message and the reason in the log, no success box.
    void printFailure() {
        qxtest::TImpressoraFalsa impressora;
        impressora.Falhe = true;
        qxtest::TRoteiro roteiro;
        QWidget janela;
        TSaida saida(&janela, QDir::tempPath());
        QStringList erros;
        saida.onErro = [&erros](TBase*, const QString& t, int tipo) {
            erros << QStringLiteral("%1:%2").arg(tipo).arg(t);
        };
        TModelo m;
        Monte(m, 400, 300);
        roteiro.Dialogo(QStringLiteral("TqxFmImpress"), [](QDialog& d) {
            [&] { QVERIFY(!static_cast<TqxFmImpress&>(d).Imprimir()); }();
            return int(QDialog::Accepted);
        });
        saida.Imprimir(&m);
        roteiro.Confira();
        QCOMPARE(erros, QStringList{QStringLiteral(
                            "0:O Sistema Operacional não conseguiu gerar a página de impressão!")});
        QVERIFY(impressora.Trabalhos.isEmpty());
    }

    // Objects well inside the top-left quarter on a 2 x 2 grid: one non-empty page; the preview reads
    // "1 de 1" and printing gives one job of one page.
    void topLeftQuarter() {
        qxtest::TImpressoraFalsa impressora;
        qxtest::TRoteiro roteiro;
        TqxFmImpress g;
        TModelo m;
        Monte(m, 1500, 800);
        m.SetMudou(false);
        g.Prepare(&m);
        Grade(g, 2, 2);
        roteiro
            .Dialogo(QStringLiteral("TqxFmForm_view"),
                     [](QDialog& d) {
                         auto& v = static_cast<TqxFmForm_view&>(d);
                         d.show();
                         [&] {
                             QCOMPARE(v.Posicao(), QStringLiteral("1 de 1"));
                             QVERIFY(!v.AcaoProxima()->isEnabled());
                             QVERIFY(!v.AcaoAnterior()->isEnabled());
                         }();
                         d.hide();
                         return int(QDialog::Rejected);
                     })
            .Caixa(QStringLiteral("Aviso: Impressão"), QStringLiteral("Relatório impresso!"), TBotao::OK);
        g.Visualizar();
        g.Imprimir();
        QCOMPARE(impressora.Trabalhos.size(), 1);
        QCOMPARE(impressora.Trabalhos.first().Paginas.size(), 1);
        QVERIFY(!m.Mudou());
    }

    void warnings() {
        qxtest::TImpressoraFalsa impressora;
        TqxFmImpress g;
        TModelo vazio;
        g.Prepare(&vazio);
        {
            qxtest::TRoteiro roteiro;
            roteiro
                .Caixa(QStringLiteral("Aviso: Impressão"), QStringLiteral("Não há dados para imprimir!"),
                       TBotao::OK)
                .Caixa(QStringLiteral("Aviso: Impressão"), QStringLiteral("Não há dados para imprimir!"),
                       TBotao::OK);
            g.Imprimir();
            g.Visualizar();
            roteiro.Confira();
            QCOMPARE(roteiro.Vistos().at(0).Texto, QStringLiteral("Não há dados para imprimir!"));
            QCOMPARE(roteiro.Vistos().at(0).Icone, TIconeCaixa::Aviso);
        }
        impressora.EstaPronta = false;
        TModelo m;
        Monte(m, 400, 300);
        g.Prepare(&m);
        {
            qxtest::TRoteiro roteiro;
            roteiro.Caixa(QStringLiteral("Aviso: Impressão"),
                          QStringLiteral("Não há nenhuma impressora pronta para imprimir!"), TBotao::OK);
            g.Imprimir();
            roteiro.Confira();
            QCOMPARE(roteiro.Vistos().at(0).Texto,
                     QStringLiteral("Não há nenhuma impressora pronta para imprimir!"));
        }
        QVERIFY(impressora.Trabalhos.isEmpty());
        // "Conf. Impressora" is the printer's own setup dialog.
        g.ConfImpressora();
        QCOMPARE(impressora.Configurada, 1);
    }

    // The preview: the paper follows the printer's page layout at 600 dpi divided by 10.4 and the zoom; the
    // steps go over the non-empty pages only; "Imprimir" prints the page shown.
    void preview() {
        qxtest::TImpressoraFalsa impressora;
        impressora.Pagina =
            QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0));
        TqxFmImpress g;
        TModelo m;
        Monte(m, 1700, 900);
        g.Prepare(&m);
        Grade(g, 5, 5);
        QVERIFY(g.Imager().BeforeFirstValidPage());
        TqxFmForm_view v(g.Imager(), &g);
        v.show();
        QCOMPARE(v.windowTitle(), QStringLiteral("Visualizar impressão"));
        QCOMPARE(v.Posicao(), QStringLiteral("1 de 9"));
        QCOMPARE(v.ListaDeZoom()->currentText(), QStringLiteral("100%"));
        QCOMPARE(v.ListaDeZoom()->count(), 13);
        QCOMPARE(v.ListaDeZoom()->itemText(12), QStringLiteral("500%"));
        const QRect letra = impressora.Pagina.paintRectPixels(600); // 6600 x 5100
        QCOMPARE(v.TamanhoDoPapel(),
                 QSize(int(std::ceil(letra.width() / 10.4)), int(std::ceil(letra.height() / 10.4))));
        QCOMPARE(v.Papel().size(), v.TamanhoDoPapel());
        QCOMPARE(v.Papel().top(), 15);
        v.ListaDeZoom()->setCurrentIndex(0); // 25 %
        QCOMPARE(v.Fator(), 0.25);
        QCOMPARE(v.Papel().size(), QSize(int(std::ceil(letra.width() / 10.4 * 0.25)),
                                         int(std::ceil(letra.height() / 10.4 * 0.25))));
        // Narrower than the window: centred.
        QVERIFY(v.Papel().left() > 15);
        v.ListaDeZoom()->setCurrentIndex(12); // 500 %
        QCOMPARE(v.Papel().left(), 15);
        v.ListaDeZoom()->setCurrentIndex(3);
        // The paper shows the page fitted from its top-left corner.
        QImage esperada(v.Papel().size(), QImage::Format_RGB32);
        esperada.fill(Qt::white);
        {
            QPainter p(&esperada);
            qx::DesenhePaginaAjustada(p, esperada.rect(), g.Imager().RealPage());
        }
        QCOMPARE(v.Imagem(), esperada);

        QVERIFY(!v.AcaoAnterior()->isEnabled());
        for (int i = 2; i <= 9; ++i)
            v.AcaoProxima()->trigger();
        QCOMPARE(v.Posicao(), QStringLiteral("9 de 9"));
        QVERIFY(!v.AcaoProxima()->isEnabled());
        QVERIFY(v.AcaoAnterior()->isEnabled());
        v.AcaoAnterior()->trigger();
        QCOMPARE(v.Posicao(), QStringLiteral("8 de 9"));
        QCOMPARE(g.Imager().AtualPage(), 8);

        qxtest::TRoteiro roteiro;
        roteiro.Caixa(QStringLiteral("Aviso: Impressão"), QStringLiteral("Página impressa!"), TBotao::OK)
            .Caixa(QStringLiteral("Aviso: Impressão"),
                   QStringLiteral("Não há nenhuma impressora pronta para imprimir!"), TBotao::OK);
        v.Imprimir();
        QCOMPARE(impressora.Trabalhos.size(), 1);
        QCOMPARE(impressora.Trabalhos.first().Paginas.size(), 1);
        impressora.EstaPronta = false;
        v.Imprimir();
        QCOMPARE(impressora.Trabalhos.size(), 1);
    }

    // Qt's printer setup dialog only keeps the choices: titled "Conf. Impressora", its button says OK; the
    // print dialog before a document keeps Qt's own.
    void realSetup() {
        TImpressoraQt real;
        qxtest::TRoteiro roteiro;
        QString titulo, botao;
        roteiro.Dialogo(QStringLiteral("ConfImpressora"), [&](QDialog& d) {
            titulo = d.windowTitle();
            if (auto* caixa = d.findChild<QDialogButtonBox*>())
                if (QPushButton* ok = caixa->button(QDialogButtonBox::Ok)) botao = ok->text();
            return int(QDialog::Rejected);
        });
        roteiro.Dialogo(QStringLiteral("Imprimir"), [](QDialog&) { return int(QDialog::Rejected); });
        QVERIFY(!real.Configure(nullptr));
        QVERIFY(!real.ConfirmeImpressao(nullptr));
        QCOMPARE(titulo, QStringLiteral("Conf. Impressora"));
        QCOMPARE(botao, QStringLiteral("OK"));
        // With no printer on this machine and no PDF file chosen, nothing is ready.
        if (QPrinterInfo::availablePrinterNames().isEmpty()) QVERIFY(!real.Pronta());
        real.ImprimaEmPdf(QDir::temp().filePath(QStringLiteral("x.pdf")));
        QVERIFY(real.Pronta());
    }

    // Printing for real into a PDF file: one file with one page per non-empty page.
    void printsToPdf() {
        QX_PULE_SEM(pdfinfo, "pdfinfo");
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("modelo.pdf"));
        TImpressoraQt real;
        real.ImprimaEmPdf(pdf);
        DefinaImpressora(&real);
        TqxFmImpress g;
        TModelo m;
        Monte(m, 1700, 900);
        g.Prepare(&m);
        Grade(g, 5, 5);
        {
            qxtest::TRoteiro roteiro;
            roteiro.Caixa(QStringLiteral("Aviso: Impressão"), QStringLiteral("Relatório impresso!"),
                          TBotao::OK);
            QVERIFY(g.Imprimir());
        }
        DefinaImpressora(nullptr);
        QString erro;
        const QString info = QString::fromUtf8(qxtest::Execute(pdfinfo, {pdf}, &erro));
        QVERIFY2(!info.isEmpty(), qPrintable(erro));
        static const QRegularExpression paginas(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                QRegularExpression::MultilineOption);
        QCOMPARE(paginas.match(info).captured(1), QStringLiteral("9"));
        const QString copia = qEnvironmentVariable("QX_PDF_IMPRESSO");
        if (!copia.isEmpty()) {
            QFile::remove(copia);
            QVERIFY(QFile::copy(pdf, copia));
        }
    }

    // The export commands: the used area plus 5 pixels, the extension added when missing, the model as it
    // was.
    void exports() {
        QTemporaryDir pasta;
        QWidget janela;
        TSaida saida(&janela, pasta.path());
        TModelo m;
        TBase* b = Monte(m, 400, 300);
        m.SetNome(QStringLiteral("Vendas & Ação"));
        m.SetMudou(false);
        {
            qxtest::TRoteiro roteiro;
            roteiro.Salvar(pasta.filePath(QStringLiteral("modelo")))
                .Salvar(pasta.filePath(QStringLiteral("modelo.bmp")));
            saida.ExporteJPG(&m);
            saida.ExporteBMP(&m);
            roteiro.Confira();
            QCOMPARE(roteiro.UltimosFiltros(), QStringList{QStringLiteral("Imagem BMP (*.bmp)")});
            // The dialogs start in the folder given, then in the one saved into, with the model's name.
            QCOMPARE(roteiro.Vistos().at(0).Texto, pasta.path() + QStringLiteral("|Vendas & Ação.jpg"));
            QCOMPARE(roteiro.Vistos().at(1).Texto, pasta.path() + QStringLiteral("|Vendas & Ação.bmp"));
        }
        QCOMPARE(qxtest::LeiaJpeg(qxtest::LeiaBytes(pasta.filePath(QStringLiteral("modelo.jpg")))).size(),
                 QSize(405, 305));
        QImage bmp;
        QVERIFY(bmp.load(pasta.filePath(QStringLiteral("modelo.bmp")), "BMP"));
        QCOMPARE(bmp.size(), QSize(405, 305));
        QVERIFY(TemDesenho(bmp));
        QVERIFY(!m.Mudou());
        QVERIFY(b->Selecionado());
        QVERIFY(saida.GerenciadorDeImpressao().Imager().TodaAreaDoModelo());

        // The completed name exists: asked about, and kept on Não.
        {
            const QByteArray antes = qxtest::LeiaBytes(pasta.filePath(QStringLiteral("modelo.jpg")));
            qxtest::TRoteiro roteiro;
            roteiro.Salvar(pasta.filePath(QStringLiteral("modelo")))
                .Caixa(QStringLiteral("Confirmar"), QStringLiteral("\"modelo.jpg\" já existe"), TBotao::Nao);
            Entidade(m, QStringLiteral("C"), 10, 200);
            m.SetMudou(false);
            saida.ExporteJPG(&m);
            QCOMPARE(qxtest::LeiaBytes(pasta.filePath(QStringLiteral("modelo.jpg"))), antes);
        }
        // A file that cannot be written: the error box, nothing else changed; a cancelled dialog: nothing.
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("pasta.jpg")));
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("pasta.bmp")));
        qxtest::TRoteiro roteiro;
        roteiro.Salvar(pasta.filePath(QStringLiteral("pasta.jpg")))
            .Caixa(QStringLiteral("Erro"),
                   QStringLiteral("Erro ao gravar, gerar ou converter o arquivo para jpg!Arquivo: "),
                   TBotao::OK)
            .Salvar(pasta.filePath(QStringLiteral("pasta.bmp")))
            .Caixa(QStringLiteral("Erro"), QStringLiteral("Erro ao gravar aquivo bitmap!\rArquivo: "),
                   TBotao::OK)
            .Salvar(QString());
        saida.ExporteJPG(&m);
        saida.ExporteBMP(&m);
        saida.ExporteJPG(&m);
        roteiro.Confira();
        QCOMPARE(roteiro.Vistos().at(1).Icone, TIconeCaixa::Erro);
        QCOMPARE(roteiro.Vistos().at(3).Texto, QStringLiteral("Erro ao gravar aquivo bitmap!\rArquivo: ") +
                                                   pasta.filePath(QStringLiteral("pasta.bmp")));
        QVERIFY(!m.Mudou());
        // No model: nothing at all.
        saida.ExporteJPG(nullptr);
        saida.Imprimir(nullptr);
    }
};

QX_TEST_MAIN_FERRAMENTAS_COM(QApplication, TestImpressao)
#include "test_impressao.moc"
