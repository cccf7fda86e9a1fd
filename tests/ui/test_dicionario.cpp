// The data dictionary windows: editing one object's text (CR stored, one line per line shown), the schema
// dictionary's order and formats, saving it as RTF read back by unrtf, and printing it.

#include "diagram/entidade.h"
#include "diagram/relacao.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "output/dicionario.h"
#include "output/ui/dic.h"
#include "output/ui/dicFull.h"
#include "output/ui/uSaida.h"
#include "shell/uAux.h"
#include "tests/support/ferramentas.h"
#include "tests/support/impressora.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>

namespace {

// Passing the model to the constructor is what places the object in it, so nothing is deleted
// here. T needs a constructor taking TModelo*, besides SetNome and SetBounds.
template <typename T> T* Crie(TModelo& m, const QString& nome, int left, int top) {
    auto* x = new T(&m);
    x->SetNome(nome);
    x->SetBounds(left, top, 102, 66);
    return x;
}

// Gives one entry per text block. An empty line is a block too and comes out as an empty string,
// so blank lines can be checked.
QStringList Linhas(const QTextDocument& doc) {
    QStringList linhas;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        linhas << b.text();
    return linhas;
}

// The runs of a block: text, bold, colour.
struct TRun {
    QString Texto;
    bool Negrito;
    QColor Cor;
    // Compares text, weight and colour together, which lets QCOMPARE check whole lists of runs.
    bool operator==(const TRun&) const = default;
};

// A fragment is a stretch of text with one format, so a new run starts where the format changes.
// An empty block gives an empty list.
QList<TRun> Runs(const QTextBlock& bloco) {
    QList<TRun> runs;
    for (auto it = bloco.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        // Text without a foreground of its own also reads as black, because that is the default
        // colour of a brush.
        runs.append({it.fragment().text(), f.fontWeight() >= QFont::Bold, f.foreground().color()});
    }
    return runs;
}

} // namespace

class TestDicionario : public QObject {
    Q_OBJECT

private slots:
    void objectDictionary() {
        QWidget janela;
        TSaida saida(&janela, QDir::tempPath());
        TModelo m;
        auto* cliente = Crie<TEntidade>(m, QStringLiteral("Cliente"), 10, 10);
        cliente->SetDicionario(QStringLiteral("quem\rcompra"));
        m.SetSelecionado(cliente);
        // Clears the flag raised by the setup, so that Mudou() further down can only be due to the
        // edit.
        m.SetMudou(false);
        {
            qxtest::TRoteiro roteiro;
            roteiro.Dialogo(QStringLiteral("TqxFmDic"), [](QDialog& d) {
                auto& dic = static_cast<TqxFmDic&>(d);
                // QCOMPARE and QVERIFY return without a value on failure, which an int handler
                // does not allow. Inside this inner lambda a failed check skips just the remaining
                // checks, and the dialog still gets its answer.
                [&] {
                    QCOMPARE(d.windowTitle(), QStringLiteral("Dicionário de dados"));
                    QCOMPARE(dic.Cabecalho()->text(), QStringLiteral("Entidade: Cliente"));
                    QVERIFY(dic.Cabecalho()->font().bold());
                    QCOMPARE(dic.Cabecalho()->font().pointSize(), 10);
                    QCOMPARE(dic.Memo()->toPlainText(), QStringLiteral("quem\ncompra"));
                    QCOMPARE(dic.Memo()->document()->blockCount(), 2);
                }();
                // Typed with LF, but must be stored with CR, as the check after the dialog shows.
                dic.Memo()->setPlainText(QStringLiteral("linha 1\nlinha 2"));
                return int(QDialog::Accepted);
            });
            saida.EditarDic(&m);
        }
        QCOMPARE(cliente->Dicionario(), QStringLiteral("linha 1\rlinha 2"));
        QVERIFY(m.Mudou());
        {
            qxtest::TRoteiro roteiro;
            roteiro.Dialogo(QStringLiteral("TqxFmDic"), [](QDialog& d) {
                // The changed text must be dropped when the dialog is rejected, so the object
                // keeps the two lines saved before.
                static_cast<TqxFmDic&>(d).Memo()->setPlainText(QStringLiteral("outra"));
                return int(QDialog::Rejected);
            });
            saida.EditarDic(&m);
        }
        QCOMPARE(cliente->Dicionario(), QStringLiteral("linha 1\rlinha 2"));

        // Nothing for a separator field, without a selection or without a model: no dialog is shown.
        qxtest::TRoteiro nada;
        TModelo logico;
        qxtest::MonteLogico(logico);
        auto* tabela = dynamic_cast<TTabela*>(logico.FindByName(QStringLiteral("Cliente")));
        QVERIFY(tabela);
        TCampo* separador = nullptr;
        // Separators are found by type and flag because they have no name to search for.
        for (TBase* o : logico.Objetos())
            if (auto* c = dynamic_cast<TCampo*>(o); c && c->ApenasSeparador()) separador = c;
        QVERIFY(separador);
        logico.SetSelecionado(separador);
        saida.EditarDic(&logico);
        m.SetSelecionado(nullptr);
        saida.EditarDic(&m);
        saida.EditarDic(nullptr);
        // All three calls ran with no step in the script, and an empty list shows that no dialog
        // came up.
        QVERIFY(nada.Vistos().isEmpty());
    }

    // The columns are the stored text, the text shown for editing, and what is stored again. CR,
    // CR LF and LF each count as one line break and return as CR, so "a\r\nb" comes back as
    // "a\rb".
    void lineConversion_data() {
        QTest::addColumn<QString>("guardado");
        QTest::addColumn<QString>("editado");
        QTest::addColumn<QString>("deVolta");
        QTest::newRow("CR") << QStringLiteral("a\rb") << QStringLiteral("a\nb") << QStringLiteral("a\rb");
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb") << QStringLiteral("a\nb")
                               << QStringLiteral("a\rb");
        QTest::newRow("LF") << QStringLiteral("a\nb") << QStringLiteral("a\nb") << QStringLiteral("a\rb");
        // Empty lines and a final line break must survive in both directions, neither merged nor
        // trimmed.
        QTest::newRow("linha vazia") << QStringLiteral("a\r\rb\r") << QStringLiteral("a\n\nb\n")
                                     << QStringLiteral("a\r\rb\r");
    }
    // Runs once for each row of lineConversion_data.
    void lineConversion() {
        QFETCH(QString, guardado);
        QFETCH(QString, editado);
        QFETCH(QString, deVolta);
        QCOMPARE(qx::DicionarioParaEdicao(guardado), editado);
        // Starts from the expected text and not from the first conversion's output, so an error in
        // one direction cannot hide one in the other.
        QCOMPARE(qx::DicionarioParaGuardar(editado), deVolta);
    }

    // Objects sorted by name (C, I, P), numbered from 001, the header's part before the name blue bold and
    // the name black regular, each dictionary line a line, an empty line after each object.
    void orderAndFormats() {
        // The objects are created in the order Pedra, Casa, Ida, which differs from their order by
        // name, so sorting is really tested.
        TModelo m;
        auto* pedra = Crie<TEntidade>(m, QStringLiteral("Pedra"), 10, 10);
        auto* casa = Crie<TEntidade>(m, QStringLiteral("Casa"), 200, 10);
        auto* ida = Crie<TRelacao>(m, QStringLiteral("Ida"), 400, 10);
        casa->SetDicionario(QStringLiteral("onde se mora\rcom ção e 模"));
        pedra->SetDicionario(QString());
        ida->SetDicionario(QStringLiteral("uma linha"));
        // The text is built in the constructor, so the dictionaries must be set before this point.
        TqxFmDicFull dic(&m);
        QCOMPARE(dic.windowTitle(), QStringLiteral("Dicionário de dados"));
        QVERIFY(dic.Texto()->isReadOnly());
        const QTextDocument& doc = *dic.Texto()->document();
        // Casa gives a header, two lines and a blank; Ida a header, one line and a blank; Pedra,
        // with an empty dictionary, just a header and a blank. That makes 4 + 3 + 2 = 9 lines.
        QCOMPARE(Linhas(doc),
                 (QStringList{QStringLiteral("001 - Entidade: Casa"), QStringLiteral("onde se mora"),
                              QStringLiteral("com ção e 模"), QString(), QStringLiteral("002 - Relação: Ida"),
                              QStringLiteral("uma linha"), QString(), QStringLiteral("003 - Entidade: Pedra"),
                              QString()}));
        const QColor azul(0, 0, 255);
        const QColor preto(0, 0, 0);
        QCOMPARE(Runs(doc.begin()), (QList<TRun>{{QStringLiteral("001 - Entidade: "), true, azul},
                                                 {QStringLiteral("Casa"), false, preto}}));
        // The second block is Casa's first dictionary line, which must not inherit the header's
        // blue bold format.
        QCOMPARE(Runs(doc.begin().next()), (QList<TRun>{{QStringLiteral("onde se mora"), false, preto}}));
        QCOMPARE(doc.rootFrame()->frameFormat().leftMargin(), 25.0);
    }

    // The objects menu's objects: no cardinality labels, attribute bars, inner relationships or separators.
    void dictionaryObjects() {
        for (const bool logico : {false, true}) {
            TModelo m;
            logico ? qxtest::MonteLogico(m) : qxtest::MonteConceitual(m);
            QTextDocument doc;
            qx::MonteDicionario(&m, doc);
            TGeralList itens;
            // GetItens supplies the expected number, so the test does not depend on how many
            // objects the sample models hold.
            m.GetItens(itens, true);
            const QStringList linhas = Linhas(doc);
            // A header is recognised by three digits and " - " at the start of a line, so
            // dictionary text is not counted.
            QCOMPARE(int(linhas.filter(QRegularExpression(QStringLiteral("^\\d{3} - "))).size()),
                     itens.Count());
            QVERIFY(linhas.filter(QStringLiteral("Cardinalidade:")).isEmpty());
            for (const QString& l : linhas)
                QVERIFY2(!l.endsWith(QStringLiteral(": ")), qPrintable(l)); // separators have no name
        }
        // Starts with text in it to show that a null model empties the document instead of leaving
        // it as it was.
        QTextDocument vazio(QStringLiteral("antes"));
        qx::MonteDicionario(nullptr, vazio);
        QVERIFY(vazio.isEmpty());
    }

    // "Salvar" writes RTF that a real reader turns back into the document's text, "ç" and a character beyond
    // the code page included; a failure shows the error box; without a model nothing happens.
    void savesRtf() {
        QX_PULE_SEM(unrtf, "unrtf");
        QTemporaryDir pasta;
        TModelo m;
        m.SetNome(QStringLiteral("Vendas"));
        Crie<TEntidade>(m, QStringLiteral("Casa"), 200, 10)->SetDicionario(QStringLiteral("ção\r模"));
        TqxFmDicFull dic(&m);
        dic.PastaInicial = pasta.path();
        {
            qxtest::TRoteiro roteiro;
            // Given without an extension, while the file read below is dic.rtf, so Salvar has to
            // add it.
            roteiro.Salvar(pasta.filePath(QStringLiteral("dic")));
            dic.Salvar();
            roteiro.Confira();
            // The entry joins the starting folder and the suggested file name with "|". The
            // suggestion is the model's name.
            QCOMPARE(roteiro.Vistos().at(0).Texto, pasta.path() + QStringLiteral("|Vendas"));
            QCOMPARE(roteiro.UltimosFiltros(), QStringList{QStringLiteral("Arquivo rtf (*.rtf)")});
        }
        const QString arq = pasta.filePath(QStringLiteral("dic.rtf"));
        const QByteArray texto = qxtest::Execute(unrtf, {QStringLiteral("--text"), arq});
        // Skips unrtf's own heading, whose closing row of dashes and line feed take 18 characters.
        // The text output is read as Latin-1, where "ç" is a single byte.
        const QString lido = QString::fromLatin1(texto.mid(texto.indexOf("-----------------\n") + 18));
        // The text output has no room for "模" and prints "?" instead, so the expected text gets
        // the same replacement.
        QCOMPARE(lido,
                 dic.Texto()->document()->toPlainText().replace(QStringLiteral("模"), QStringLiteral("?")));
        QVERIFY(lido.contains(QStringLiteral("001 - Entidade: Casa\nção\n")));
        const QByteArray html = qxtest::Execute(unrtf, {QStringLiteral("--html"), arq});
        QVERIFY(html.contains("<b><font color=\"#0000ff\">001 - Entidade: </font></b>"));
        QVERIFY(html.contains("&ccedil;&atilde;o"));
        // 27169 is the decimal form of U+6A21, "模". It shows that the RTF holds the real character
        // and that the "?" above comes from the text output.
        QVERIFY(html.contains("&#27169;"));

        // A folder with the target's name makes opening the file for writing fail, whatever the
        // user's permissions.
        QVERIFY(QDir(pasta.path()).mkdir(QStringLiteral("x.rtf")));
        qxtest::TRoteiro roteiro;
        roteiro.Salvar(pasta.filePath(QStringLiteral("x.rtf")))
            .Caixa(QStringLiteral("Erro"),
                   QStringLiteral("Falha ao salvar o dicionário !!!\r\rDescrição:\r\""), TBotao::OK);
        dic.Salvar();
        roteiro.Confira();
        // The script gives only the beginning of the message. The description between the quotes
        // depends on the system, so just the ending is checked here.
        QVERIFY(roteiro.Vistos().at(1).Texto.endsWith(QStringLiteral("\".")));
        QCOMPARE(roteiro.Vistos().at(1).Icone, TIconeCaixa::Erro);
        TqxFmDicFull semModelo(nullptr);
        QVERIFY(semModelo.Texto()->document()->isEmpty());
        // No scripted step is left at this point, so Salvar has to return without opening a
        // dialog.
        semModelo.Salvar();
    }

    void prints() {
        // Created before the dictionary window, so that printing reaches this fake and not a real
        // printer.
        qxtest::TImpressoraFalsa impressora;
        TModelo m;
        Crie<TEntidade>(m, QStringLiteral("Casa"), 200, 10);
        TqxFmDicFull dic(&m);
        dic.Imprimir();
        QCOMPARE(impressora.Confirmada, 1);
        QCOMPARE(impressora.Trabalhos.size(), 1);
        QCOMPARE(impressora.Trabalhos.first().Titulo, QStringLiteral("[Dicionário de dados]"));
        // An object without a dictionary prints its header and the blank line after it, hence the
        // single line feed at the end.
        QCOMPARE(impressora.Trabalhos.first().Texto, QStringLiteral("001 - Entidade: Casa\n"));
        impressora.RespostaConfirme = false;
        dic.Imprimir();
        // The count stays at 1 because a declined confirmation must not start a second job.
        QCOMPARE(impressora.Trabalhos.size(), 1);
    }
};

// The tests create widgets, which need a QApplication and not just a QCoreApplication.
QX_TEST_MAIN_FERRAMENTAS_COM(QApplication, TestDicionario)
#include "test_dicionario.moc"
