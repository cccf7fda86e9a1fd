// The stylesheet link dialog and the XSLT view as a person uses them: the reference box and its instruction,
// Cancelar/Limpar/Pronto, the picked path, hostile references; the default or folder stylesheet, viewing a
// model file, and the copy carrying an instruction with its stylesheet beside it, read by xsltproc.

#include "model/mer.h"
#include "model/uVisual.h"
#include "output/uXsl.h"
#include "output/ui/trocaXsl.h"
#include "output/ui/uSaida.h"
#include "output/ui/xsl.h"
#include "tests/support/ferramentas.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

// The second line of a file, without its line end.
QByteArray SegundaLinha(const QString& arq) {
    // The line is cut at the newline, so it still ends in the carriage return of a CRLF file;
    // `chopped(1)` drops that byte. The file must have a second line that isn't empty, since an
    // empty array has no byte to drop.
    return qxtest::LeiaBytes(arq).split('\n').value(1).chopped(1);
}

// A step that runs `f` on the link dialog and returns what the dialog's own buttons made of it.
std::function<int(QDialog&)> NoLink(std::function<void(TqxFmInsXSL&)> f) {
    // `f` is captured by value because the returned step runs after this function has ended. The
    // cast is unchecked, so the step may only be queued for a dialog that really is a TqxFmInsXSL.
    return [f](QDialog& d) {
        f(static_cast<TqxFmInsXSL&>(d));
        // Read after `f` has run, so the script gets the result the dialog's own Cancelar or
        // Pronto set, not one chosen here.
        return d.result();
    };
}

} // namespace

// Qt Test runs each private slot as a test of its own. The slots share no members: each builds its
// own model, dialogs and temporary folder, so they can run alone or in another order. Where a call
// opens a dialog and waits, a TRoteiro set up beforehand gives the answers.
class TestXslUi : public QObject {
    Q_OBJECT

private slots:
    void linkMostraAReferencia() {
        TModelo m;
        m.SetXsl(TXsl::Instrucao(QStringLiteral("T")));
        m.SetMudou(false);
        TqxFmInsXSL d(m.Xsl());
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Inserir/Alterar endereço do XSL"));
        QCOMPARE(d.Arq()->text(), QStringLiteral("T"));
        QCOMPARE(d.Memo()->toPlainText(), QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"T\"?>"));
        QVERIFY(d.Memo()->isReadOnly());
        // A quote in the reference would end the href attribute early, so `a"b.xsl` must appear as
        // `a&quot;b.xsl`.
        d.Arq()->setText(QStringLiteral("a\"b.xsl"));
        QCOMPARE(d.Memo()->toPlainText(),
                 QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"a&quot;b.xsl\"?>"));
        // An empty reference gives no instruction at all, not one with an empty href.
        d.Arq()->clear();
        QCOMPARE(d.Memo()->toPlainText(), QString());
    }

    // Limpar then Pronto: no instruction, and the XML file then has none; Cancelar after a change leaves the
    // instruction and the modified state alone; Pronto takes the box.
    void clearCancelDone() {
        QTemporaryDir pasta;
        QWidget janela;
        TSaida saida(&janela, pasta.path());
        TModelo m;
        qxtest::MonteLogico(m);
        const QString original = m.Xsl();
        // Building the model may mark it as changed; clearing the mark here lets the check after
        // Cancelar tell only what the dialog did.
        m.SetMudou(false);
        {
            qxtest::TRoteiro roteiro;
            // The answer is queued before AddXSLT is called, because the dialog is opened and
            // closed inside that call.
            roteiro.Dialogo(QStringLiteral("TqxFmInsXSL"), NoLink([](TqxFmInsXSL& d) {
                                d.Arq()->setText(QStringLiteral("outro.xsl"));
                                d.Cancelar();
                            }));
            saida.AddXSLT(&m);
        }
        QCOMPARE(m.Xsl(), original);
        QVERIFY(!m.Mudou());
        {
            qxtest::TRoteiro roteiro;
            roteiro.Dialogo(QStringLiteral("TqxFmInsXSL"), NoLink([](TqxFmInsXSL& d) {
                                d.Limpar();
                                // A failed check in here returns from the lambda only, before
                                // Pronto is reached; the test function itself goes on.
                                QVERIFY(d.Arq()->text().isEmpty());
                                QVERIFY(d.Xsl().Xsl().isEmpty());
                                QCOMPARE(d.result(), 0); // still open
                                d.Pronto();
                            }));
            saida.AddXSLT(&m);
        }
        QCOMPARE(m.Xsl(), QString());
        QVERIFY(m.Mudou());
        const QString arq = pasta.filePath(QStringLiteral("sem.xml"));
        QVERIFY(m.Salvar(arq));
        // With no instruction the root element comes straight after the XML declaration, so it
        // moves up to the second line.
        QVERIFY(SegundaLinha(arq).startsWith("<MER"));
        {
            qxtest::TRoteiro roteiro;
            roteiro.Dialogo(QStringLiteral("TqxFmInsXSL"), NoLink([](TqxFmInsXSL& d) {
                                // Typed text keeps its spaces and only has its markup characters
                                // escaped: `novo & bom.xsl` becomes `novo &amp; bom.xsl`. A path
                                // picked with "..." is percent-encoded instead.
                                d.Arq()->setText(QStringLiteral("novo & bom.xsl"));
                                d.Pronto();
                            }));
            saida.AddXSLT(&m);
        }
        QCOMPARE(m.Xsl(), QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"novo &amp; bom.xsl\"?>"));
        // No script is alive at this point, so a dialog opened by this call would have nothing to
        // answer it.
        saida.AddXSLT(nullptr); // nothing without a model
    }

    // "..." puts the picked path in the box percent-encoded; a hostile reference typed in is refused with a
    // warning and the dialog stays open; the model saved afterwards opens again.
    void choiceAndHostileReference() {
        QTemporaryDir pasta;
        TModelo m;
        qxtest::MonteLogico(m);
        qxtest::TRoteiro roteiro;
        // The answers are used in the order queued: Escolha takes the path, then the refused
        // Pronto takes the warning. The path is only text here and need not exist.
        roteiro.Abrir(QStringLiteral("/tmp/meus modelos/ção.xsl"))
            .Caixa(QStringLiteral("Aviso:"), QStringLiteral("\"?>\""), TBotao::OK);
        TqxFmInsXSL d(m.Xsl());
        d.show();
        d.Escolha();
        QCOMPARE(roteiro.UltimosFiltros(), QStringList{QStringLiteral("Arquivo Xsl (*.xsl)")});
        // The space becomes %20, and each accented letter becomes its two UTF-8 bytes: ç is C3 A7,
        // ã is C3 A3. The slashes stay as they are.
        QCOMPARE(d.Arq()->text(), QStringLiteral("/tmp/meus%20modelos/%C3%A7%C3%A3o.xsl"));
        const QString escolhida = d.Arq()->text();
        // `?>` closes a processing instruction, so a reference holding it would cut the
        // instruction short. The preview stays empty for it.
        d.Arq()->setText(QStringLiteral("x?>y"));
        QCOMPARE(d.Memo()->toPlainText(), QString());
        QVERIFY(!d.Pronto());
        QVERIFY(d.isVisible());
        d.Arq()->setText(escolhida);
        QVERIFY(d.Pronto());
        // The dialog is used directly here, without TSaida, so the test has to hand its
        // instruction to the model itself.
        m.SetXsl(d.Xsl().Xsl());
        const QString arq = pasta.filePath(QStringLiteral("m.xml"));
        QVERIFY(m.Salvar(arq));
        TVisual visual;
        TModelo* lido = visual.gera(arq, false);
        QVERIFY(lido);
        // The reference read back is still the encoded one, so saving and loading neither decode
        // it nor encode it a second time.
        QCOMPARE(TXsl::Referencia(lido->Xsl()), escolhida);
    }

    void viewLoadsTheXslAndTheModel() {
        QTemporaryDir pasta;
        // No stylesheet in the folder: the built-in one.
        TModelo m;
        qxtest::MonteLogico(m);
        const QString xml = pasta.filePath(QStringLiteral("modelo.xml"));
        // Saving also gives the model its file path, which is what the view offers in its file box
        // below.
        QVERIFY(m.Salvar(xml));
        {
            TqxFmVisuXSLT v(pasta.path(), &m);
            v.CarregueXslDaPasta();
            QCOMPARE(v.windowTitle(), QStringLiteral("XSLT - Visualização de modelos lógicos"));
            QCOMPARE(v.XslEdt()->toPlainText(), qx::XslPadrao());
            QCOMPARE(v.Arq()->text(), xml);
            // The model's file can be viewed at once.
            QVERIFY(v.BotaoVisualizar()->isEnabled());
            v.Visualizar();
            QVERIFY(v.Ver()->toPlainText().startsWith(QStringLiteral("<?xml")));
            // Once the file is shown the button is off; it comes back when the path in the box
            // changes.
            QVERIFY(!v.BotaoVisualizar()->isEnabled());
            QCOMPARE(v.Paginas()->currentIndex(), 0);
            QCOMPARE(v.Paginas()->tabText(0), QStringLiteral("Gerar Visualização"));
            QCOMPARE(v.Paginas()->tabText(1), QStringLiteral("XSL Carregado"));
        }
        // A binary model's file is not offered.
        const QString qxm = pasta.filePath(QStringLiteral("modelo.qxm"));
        // The same model now belongs to the .qxm file, so the view built next starts with an empty
        // box although modelo.xml still exists.
        QVERIFY(m.Salvar(qxm));
        {
            TqxFmVisuXSLT v(pasta.path(), &m);
            QCOMPARE(v.Arq()->text(), QString());
            QVERIFY(!v.BotaoVisualizar()->isEnabled());
        }
        // The folder's own stylesheet, decoded by its declaration.
        QVERIFY(qxtest::GraveBytes(pasta.filePath(QStringLiteral("Quadrix.xsl")),
                                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- pr\xF3prio -->\n"));
        {
            // No model is needed for this part: the stylesheet comes from the folder alone.
            TqxFmVisuXSLT v(pasta.path(), nullptr);
            v.CarregueXslDaPasta();
            QCOMPARE(v.XslEdt()->toPlainText(),
                     QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!-- próprio -->\n"));
        }
        // One that cannot be read: the error, and the built-in one stays.
        QTemporaryDir outra;
        // A folder with the stylesheet's name exists but can't be read as a file, which forces the
        // failure without depending on file permissions.
        QVERIFY(QDir(outra.path()).mkdir(QStringLiteral("Quadrix.xsl")));
        TqxFmVisuXSLT v(outra.path(), nullptr);
        QStringList erros;
        v.onErro = [&erros](TBase*, const QString& t, int tipo) {
            erros << QStringLiteral("%1:%2").arg(tipo).arg(t);
        };
        v.CarregueXslDaPasta();
        // Comparing the whole list also proves that the error is reported once only, with type 0.
        QCOMPARE(erros, QStringList{QStringLiteral("0:Não foi possível carregar o arquivo XSL!\r[Arquivo: ") +
                                    outra.filePath(QStringLiteral("Quadrix.xsl")) +
                                    QStringLiteral("]\rO sistema usará o XSL default.")});
        QCOMPARE(v.XslEdt()->toPlainText(), qx::XslPadrao());
    }

    void view() {
        QTemporaryDir pasta;
        TModelo m;
        qxtest::MonteConceitual(m);
        const QString xml = pasta.filePath(QStringLiteral("c.xml"));
        QVERIFY(m.Salvar(xml));
        TqxFmVisuXSLT v(pasta.path(), &m);
        v.show();
        // The checks on heights and positions below need a window that has been laid out and
        // shown.
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QVERIFY(v.Ver()->isHidden());
        // While the text is hidden the file box and its buttons stay together at the top of the page.
        const QWidget* grupo = v.Arq()->parentWidget();
        QCOMPARE(grupo->height(), grupo->sizeHint().height());
        // Both positions are mapped to the window, because the two widgets may have different
        // parents and their own `y()` would not compare.
        QVERIFY(v.BotaoVisualizar()->mapTo(&v, QPoint()).y() - v.Arq()->mapTo(&v, QPoint()).y() < 50);
        v.Arq()->setText(xml + QStringLiteral("x"));
        // The button follows the text alone; whether the file exists is checked only when
        // Visualizar runs.
        QVERIFY(v.BotaoVisualizar()->isEnabled());
        {
            qxtest::TRoteiro roteiro;
            roteiro.Caixa(QStringLiteral("Aviso: Visualização"), QStringLiteral("Arquivo não encontrado!"),
                          TBotao::OK);
            v.Visualizar();
        }
        v.Arq()->setText(xml);
        v.Visualizar();
        QVERIFY(v.Ver()->isVisible());
        // The text can be read and copied but not edited, so it stays what the file holds.
        QVERIFY(v.Ver()->isReadOnly());
        // Shown, the text takes the rest of the page.
        QTRY_VERIFY(v.Ver()->height() > 300);
        // The text widget separates lines with a bare newline, so the file's CRLF ends are reduced
        // before comparing. Encoding the text as Latin-1 must then give back the file's bytes.
        QCOMPARE(v.Ver()->toPlainText().toLatin1(), qxtest::LeiaBytes(xml).replace("\r\n", "\n"));
        // The euro sign has no place in Latin-1 and stands in the file as `&#8364;`. The view
        // shows the source as written, with the reference left unresolved.
        QVERIFY(v.Ver()->toPlainText().contains(QStringLiteral("ção &#8364;")));
        QVERIFY(!v.BotaoVisualizar()->isEnabled());
        // Even a trailing space counts as a new path: the text is hidden and emptied, so it can't
        // be taken for the contents of another file.
        v.Arq()->setText(xml + QStringLiteral(" "));
        QVERIFY(v.Ver()->isHidden());
        QVERIFY(v.Ver()->toPlainText().isEmpty());
        v.Arq()->setText(xml);
        v.Visualizar();
        // Closing the dialog drops the text too, so the view would start empty if shown again.
        v.accept();
        QVERIFY(v.Ver()->isHidden());
        QVERIFY(v.Ver()->toPlainText().isEmpty());
    }

    // Including the stylesheet: a copy M.xml with the instruction "M.xsl" replacing the old one, every other
    // byte kept, the stylesheet written to M.xsl beside it; xsltproc follows the instruction.
    void includesTheXsl() {
        QTemporaryDir pasta;
        TModelo m;
        qxtest::MonteLogico(m); // carries an instruction already
        const QString origem = pasta.filePath(QStringLiteral("origem.xml"));
        QVERIFY(m.Salvar(origem));
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("F pasta")));
        // The space and the accent in the name are there to exercise the encoding of the href.
        const QString destino = pasta.filePath(QStringLiteral("F pasta/M cópia.xml"));
        const QString folha = pasta.filePath(QStringLiteral("F pasta/M cópia.xsl"));
        TqxFmVisuXSLT v(pasta.path(), &m);
        // The title is changed so that the result can be told from the built-in stylesheet: what
        // is written must be the text in the box. The í fits in Latin-1, the € does not.
        v.XslEdt()->setPlainText(
            qx::XslPadrao().replace(QStringLiteral("Modelo convertido XSL"), QStringLiteral("Título €")));
        {
            qxtest::TRoteiro roteiro;
            // The name is given without an extension; the copy must still end up as `M cópia.xml`,
            // with `M cópia.xsl` beside it.
            roteiro.Salvar(pasta.filePath(QStringLiteral("F pasta/M cópia")))
                .Caixa(QStringLiteral("Quadrix 3.0"), QStringLiteral("Operação concluída com sucesso!"),
                       TBotao::OK);
            QVERIFY(v.IncluaXsl());
            roteiro.Confira();
            QCOMPARE(roteiro.Vistos().at(0).Texto, pasta.path() + QStringLiteral("|"));
            QCOMPARE(roteiro.UltimosFiltros(), QStringList{QStringLiteral("Arquivo XML (*.xml)")});
        }
        // The href holds the bare file name, not the folder, so the pair can be moved together. It
        // is percent-encoded as UTF-8: the space is %20 and ó is C3 B3.
        QCOMPARE(SegundaLinha(destino),
                 QByteArray("<?xml-stylesheet type=\"text/xsl\" href=\"M%20c%C3%B3pia.xsl\"?>"));
        QList<QByteArray> a = qxtest::LeiaBytes(origem).split('\n');
        QList<QByteArray> b = qxtest::LeiaBytes(destino).split('\n');
        // Index 1 is the instruction, the one line allowed to differ. The split is on the newline
        // only, so the carriage returns left in the other lines are compared as well.
        a.removeAt(1);
        b.removeAt(1);
        QCOMPARE(b, a);
        QCOMPARE(qxtest::LeiaBytes(folha), qx::BytesDoXsl(v.XslEdt()->toPlainText()));
        // In the ISO-8859-1 output í is the single byte ED, and € is written as a character
        // reference.
        QVERIFY(qxtest::LeiaBytes(folha).contains("T\xEDtulo &#8364;"));
        // Without a stylesheet argument xsltproc follows the copy's instruction.
        if (const QString xsltproc = qxtest::Ferramenta(QStringLiteral("xsltproc")); !xsltproc.isEmpty()) {
            QString erro;
            // Only the copy is passed, so the changed title in the result proves that the encoded
            // href leads to the stylesheet. The block is skipped where xsltproc isn't found.
            const QByteArray html = qxtest::Execute(xsltproc, {destino}, &erro);
            QVERIFY2(html.contains("<title>T\xEDtulo &#8364;</title>"), qPrintable(erro));
            // This text comes from the model, so it shows that the stylesheet was applied to the
            // data and not just loaded.
            QVERIFY(html.contains("Cliente ("));
        }

        // The stylesheet exists now: answering Não writes nothing, Sim overwrites both.
        const QByteArray antes = qxtest::LeiaBytes(destino);
        // The marker makes both outcomes visible: it must survive Não and be gone after Sim.
        QVERIFY(qxtest::GraveBytes(destino, "mudado"));
        {
            qxtest::TRoteiro roteiro;
            roteiro.Salvar(destino).Caixa(
                QStringLiteral("Confirmar"),
                QStringLiteral("O arquivo \"M cópia.xsl\" já existe.\rDeseja substituí-lo?"), TBotao::Nao);
            QVERIFY(!v.IncluaXsl());
            roteiro.Confira();
            // Entry 0 is the save dialog and entry 1 the question. Não is the default button, so
            // pressing Enter by habit does not overwrite.
            QCOMPARE(roteiro.Vistos().at(1).Padrao, TBotao::Nao);
        }
        QCOMPARE(qxtest::LeiaBytes(destino), QByteArray("mudado"));
        {
            qxtest::TRoteiro roteiro;
            roteiro.Salvar(destino)
                .Caixa(QStringLiteral("Confirmar"),
                       QStringLiteral("O arquivo \"M cópia.xsl\" já existe.\rDeseja substituí-lo?"),
                       TBotao::Sim)
                .Caixa(QStringLiteral("Quadrix 3.0"), QStringLiteral("Operação concluída com sucesso!"),
                       TBotao::OK);
            QVERIFY(v.IncluaXsl());
        }
        // Neither the source file nor the stylesheet text has changed, so overwriting must give
        // the same bytes as the first copy.
        QCOMPARE(qxtest::LeiaBytes(destino), antes);
    }

    void inclusionFailures() {
        QTemporaryDir pasta;
        TqxFmVisuXSLT v(pasta.path(), nullptr);
        QStringList erros;
        v.onErro = [&erros](TBase*, const QString& t, int) { erros << t; };
        // Nothing is queued yet: the first three attempts are expected to fail on the input file,
        // before a save dialog is reached.
        qxtest::TRoteiro roteiro;
        v.Arq()->setText(pasta.filePath(QStringLiteral("nada.xml")));
        QVERIFY(!v.IncluaXsl());
        const QString outro = pasta.filePath(QStringLiteral("outro.xml"));
        // This is well-formed XML, but its root is not that of a model, so it gets the same error
        // as the empty file.
        QVERIFY(qxtest::GraveBytes(outro, "<?xml version=\"1.0\"?>\n<raiz><a/></raiz>\n"));
        v.Arq()->setText(outro);
        QVERIFY(!v.IncluaXsl());
        const QString vazio = pasta.filePath(QStringLiteral("vazio.xml"));
        QVERIFY(qxtest::GraveBytes(vazio, ""));
        v.Arq()->setText(vazio);
        QVERIFY(!v.IncluaXsl());
        QCOMPARE(erros,
                 (QStringList{QStringLiteral("Você deve selecionar um arquivo de esquema válido."),
                              QStringLiteral("Erro ao manipular o arquivo. Documento XML inválido!"),
                              QStringLiteral("Erro ao manipular o arquivo. Documento XML inválido!")}));
        // Cancelled: nothing; a copy named like its stylesheet, or a folder that cannot be written: the
        // failure.
        TModelo m;
        qxtest::MonteLogico(m);
        const QString modelo = pasta.filePath(QStringLiteral("m.xml"));
        QVERIFY(m.Salvar(modelo));
        v.Arq()->setText(modelo);
        // Emptied so that the next comparison counts only the errors of the three save attempts.
        erros.clear();
        // The calls below take these in order. The empty name is a cancelled dialog, `mesmo.xsl`
        // would make the copy and its stylesheet one file, and the last folder does not exist.
        roteiro.Salvar(QString())
            .Salvar(pasta.filePath(QStringLiteral("mesmo.xsl")))
            .Salvar(pasta.filePath(QStringLiteral("naoexiste/x.xml")));
        QVERIFY(!v.IncluaXsl());
        QVERIFY(!v.IncluaXsl());
        QVERIFY(!v.IncluaXsl());
        // Three calls fail but only two report: cancelling returns false without an error.
        QCOMPARE(erros, (QStringList{QStringLiteral("Erro ao salvar os arquivos. Processo finalizado!"),
                                     QStringLiteral("Erro ao salvar os arquivos. Processo finalizado!")}));
        // The clash of names is caught before anything is written, so no half-made file is left.
        QVERIFY(!QFile::exists(pasta.filePath(QStringLiteral("mesmo.xsl"))));
    }

    void saveAndLoadDefault() {
        QTemporaryDir pasta;
        TqxFmVisuXSLT v(pasta.path(), nullptr);
        QStringList erros;
        v.onErro = [&erros](TBase*, const QString& t, int) { erros << t; };
        v.XslEdt()->setPlainText(
            QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<x>ç</x>\n"));
        QVERIFY(v.SalveAlteracoes());
        // The file is written in the encoding the text declares: ç becomes the single byte E7, not
        // the two bytes of UTF-8.
        QCOMPARE(qxtest::LeiaBytes(v.ArquivoXsl()),
                 QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<x>\xE7</x>\n"));
        {
            qxtest::TRoteiro roteiro;
            roteiro.Caixa(
                QStringLiteral("Quadrix 3.0"),
                QStringLiteral("O XSL default está preparado para transformar apenas esquemas lógicos!"),
                TBotao::OK);
            v.CarregueDefault();
        }
        // Loading the default replaces the text in the box and also the file just saved in the
        // folder, so the earlier stylesheet is gone from both.
        QCOMPARE(v.XslEdt()->toPlainText(), qx::XslPadrao());
        QCOMPARE(qxtest::LeiaBytes(v.ArquivoXsl()), qx::BytesDoXsl(qx::XslPadrao()));
        QVERIFY(erros.isEmpty());
        // Saving does not create the missing folder; it returns false and reports the path it
        // tried.
        TqxFmVisuXSLT semPasta(pasta.filePath(QStringLiteral("naoexiste")), nullptr);
        // The copied handler adds to the same list, which was just checked to be empty, so the one
        // entry found below belongs to this view.
        semPasta.onErro = v.onErro;
        QVERIFY(!semPasta.SalveAlteracoes());
        QCOMPARE(erros, QStringList{QStringLiteral("Não foi possível salvar o arquivo XSL!\rArquivo: ") +
                                    semPasta.ArquivoXsl()});
    }
};

QX_TEST_MAIN_FERRAMENTAS_COM(QApplication, TestXslUi)
#include "test_xsl_ui.moc"
