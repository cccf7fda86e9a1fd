// The export commands of the main window: the dialog "Exportar modelo", the save dialog, the file written
// with the bytes quadrix-cli writes for the same model and options, a cancel at either step, and the box of
// a file that cannot be written.

#include "model/mer.h"
#include "output/ui/exportar.h"
#include "shell/WriterMsg.h"
#include "shell/ui/ComandosDaJanela.h"
#include "shell/ui/ComplementosDaJanela.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/uApp.h"
#include "tests/support/ferramentas.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

using C = TComando;

namespace {

QString Conceitual() {
    return qxtest::Dado(QStringLiteral("modelos/conceitual.xml"));
}

struct TJanela {
    qxtest::TRoteiro roteiro;
    TqxFmPrincipal janela;
    QStringList erros;

    TJanela() {
        janela.ExibaErro = [this](TBase*, const QString& texto, int) { erros.append(texto); };
        janela.show();
        if (!QTest::qWaitForWindowExposed(&janela)) QTest::qFail("janela oculta", __FILE__, __LINE__);
        if (!janela.AbraArquivo(Conceitual())) QTest::qFail("modelo não abriu", __FILE__, __LINE__);
        QCoreApplication::processEvents();
    }
    void Execute(C c) {
        qx::ComandosDe(janela)->Comandos().Acao(c)->trigger();
        QCoreApplication::processEvents();
    }
};

} // namespace

class TesteExportacaoUi : public QObject {
    Q_OBJECT

private slots:
    // PNG at 1.5 ×: the window's file has the command line's bytes; the dialog shows the size it gives and
    // comes back with the options of the last export.
    void pngSameAsTheCommandLine() {
        TJanela j;
        QTemporaryDir pasta;
        const QString png = pasta.filePath(QStringLiteral("janela"));
        QString tamanho;
        j.roteiro
            .Dialogo(QStringLiteral("qxFmExportar"),
                     [&tamanho](QDialog& d) {
                         auto& e = static_cast<TqxFmExportar&>(d);
                         e.Escala()->setValue(1.5);
                         tamanho = e.Tamanho()->text();
                         return int(QDialog::Accepted);
                     })
            .Salvar(png);
        j.Execute(C::modExportPNG);
        j.roteiro.Confira();
        QVERIFY2(j.erros.isEmpty(), qPrintable(j.erros.join('\n')));
        // The extension the dialog's filter names was added.
        QVERIFY(QFile::exists(png + QStringLiteral(".png")));
        // Proposed: the model's name in the models folder.
        QCOMPARE(j.roteiro.Vistos().last().Texto,
                 QDir::fromNativeSeparators(j.janela.Locais().Modelos) + QStringLiteral("|conceitual.png"));
        QCOMPARE(tamanho, QStringLiteral("1661 × 1110 pixels"));

        const QString cli = pasta.filePath(QStringLiteral("cli.png"));
        QProcess p;
        p.start(QStringLiteral(QX_CLI), {"export", Conceitual(), "-o", cli, "--escala", "1.5"});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(qxtest::LeiaBytes(png + QStringLiteral(".png")), qxtest::LeiaBytes(cli));
        QVERIFY(
            j.janela.Writer()->Linhas().back().Texto.contains(QStringLiteral("Modelo exportado para PNG")));

        // The next export starts from those options.
        double escala = 0;
        j.roteiro.Dialogo(QStringLiteral("qxFmExportar"), [&escala](QDialog& d) {
            escala = static_cast<TqxFmExportar&>(d).Escala()->value();
            return int(QDialog::Rejected);
        });
        j.Execute(C::modExportPNG);
        QCOMPARE(escala, 1.5);
    }

    // PDF of the whole surface on a grid, and SVG: the dialog shows only what the format takes.
    void pdfAndSvg() {
        TJanela j;
        QTemporaryDir pasta;
        bool temEscala = true;
        j.roteiro
            .Dialogo(QStringLiteral("qxFmExportar"),
                     [&temEscala](QDialog& d) {
                         auto& e = static_cast<TqxFmExportar&>(d);
                         temEscala = e.Escala() != nullptr;
                         e.TodaArea()->setChecked(true);
                         e.PaginasHor()->setValue(2);
                         e.PaginasVer()->setValue(2);
                         return int(QDialog::Accepted);
                     })
            .Salvar(pasta.filePath(QStringLiteral("m.pdf")));
        j.Execute(C::modExportPDF);
        QVERIFY(!temEscala);
        QVERIFY(qxtest::LeiaBytes(pasta.filePath(QStringLiteral("m.pdf"))).startsWith("%PDF"));
        QCOMPARE(qx::ComplementosDe(j.janela)->OpcoesDe(TFormatoExportacao::PDF).PaginasHor, 2);

        bool temPaginas = true;
        j.roteiro
            .Dialogo(QStringLiteral("qxFmExportar"),
                     [&temPaginas](QDialog& d) {
                         temPaginas = static_cast<TqxFmExportar&>(d).PaginasHor() != nullptr;
                         return int(QDialog::Accepted);
                     })
            .Salvar(pasta.filePath(QStringLiteral("m.svg")));
        j.Execute(C::modExportSVG);
        QVERIFY(!temPaginas);
        QVERIFY(qxtest::LeiaBytes(pasta.filePath(QStringLiteral("m.svg"))).contains("<svg"));
        // The save dialog starts where the last export went.
        QCOMPARE(qx::ComplementosDe(j.janela)->PastaDeExportacao(), pasta.path());
        QVERIFY(!j.janela.Modelo()->Mudou());
    }

    // Cancelled in the dialog or in the save dialog: nothing written, nothing asked further.
    void cancel() {
        TJanela j;
        QTemporaryDir pasta;
        j.roteiro.Dialogo(QStringLiteral("qxFmExportar"), [](QDialog&) { return int(QDialog::Rejected); });
        j.Execute(C::modExportPDF);
        j.roteiro.Dialogo(QStringLiteral("qxFmExportar"), [](QDialog&) { return int(QDialog::Accepted); })
            .Salvar(QString());
        j.Execute(C::modExportSVG);
        j.roteiro.Confira();
        QVERIFY(QDir(pasta.path()).isEmpty());
    }

    // A file that cannot be written: the error box with the file's name, the reason in the log.
    void writeFailure() {
        TJanela j;
        QTemporaryDir pasta;
        const QString arq = pasta.filePath(QStringLiteral("nao/existe/m.png"));
        j.roteiro.Dialogo(QStringLiteral("qxFmExportar"), [](QDialog&) { return int(QDialog::Accepted); })
            .Salvar(arq)
            .Caixa(QStringLiteral("Erro"),
                   QStringLiteral("Erro ao exportar o modelo para PNG!\rArquivo: ") + arq, TBotao::OK);
        j.Execute(C::modExportPNG);
        j.roteiro.Confira();
        QVERIFY(j.janela.Writer()->Linhas().back().Vermelho);
    }
};

QX_TEST_MAIN_UI(TesteExportacaoUi)
#include "test_exportacao_ui.moc"
