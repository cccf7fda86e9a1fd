// The DDL viewer: the colouring of a script, the caret's place and the insert mode in the status bar,
// saving the script as an .sql file, the inconsistency warning and the close prompt.

#include "conversion/uFisico.h"
#include "conversion/uTemplate.h"
#include "conversion/ui/RealceSQL.h"
#include "conversion/ui/ShowFisico.h"
#include "model/mer.h"
#include "model/uVisual.h"
#include "tests/support/disco.h"
#include "tests/support/ferramentas.h"
#include "tests/support/fisico.h"
#include "tests/support/qxtest_ui.h"
#include "tests/support/roteiro.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <optional>

namespace {

// One letter per character of a document as the highlighter formatted it: 'n' bold in the text colour (a
// blank so formatted stays a blank),
// 'k' a keyword (bold blue), 'c' a comment (green italic, not bold), '?' anything else; line breaks stay.
QString Classes(QTextDocument& doc, const QColor& corDoTexto) {
    // Builds the string block by block, with a '\n' between blocks, so the result lines up with
    // the expected strings character for character.
    QString r;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin()) r += QLatin1Char('\n');
        // The highlighter puts its formats on the block's layout, not in the document's own
        // character formats, so they have to be read from there.
        const QList<QTextLayout::FormatRange> faixas = b.layout()->formats();
        // A block's length counts its closing separator, hence the - 1: the block "KEY" has length
        // 4 and gives three letters.
        for (int i = 0; i < b.length() - 1; ++i) {
            // A character outside the highlighter's ranges keeps this default format, neither bold
            // nor italic, and ends up as '?'. Where ranges overlap, the last one in the list wins.
            QTextCharFormat f;
            for (const QTextLayout::FormatRange& faixa : faixas)
                if (i >= faixa.start && i < faixa.start + faixa.length) f = faixa.format;
            const QColor cor = f.foreground().color();
            const bool negrito = f.fontWeight() == QFont::Bold;
            QChar c = QLatin1Char('?');
            if (cor == corDoTexto && negrito && !f.fontItalic())
                c = b.text().at(i) == QLatin1Char(' ') ? QLatin1Char(' ') : QLatin1Char('n');
            else if (cor == TRealceSQL::CorDaPalavra() && negrito && !f.fontItalic())
                c = QLatin1Char('k');
            else if (cor == TRealceSQL::CorDoComentario() && !negrito && f.fontItalic())
                c = QLatin1Char('c');
            r += c;
        }
    }
    return r;
}

// The lines hold "linha 1 com texto" (17 characters) up to "linha 12 com texto" (18). No break
// follows the last one, so the viewer shows 12 lines, not 13; statusBar() counts on both facts.
QString Texto12Linhas() {
    QStringList linhas;
    for (int i = 1; i <= 12; ++i)
        linhas << QStringLiteral("linha %1 com texto").arg(i);
    return linhas.join(QStringLiteral("\r\n"));
}

} // namespace

// Qt Test calls each private slot as a test. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once per row.
class TesteShowFisico : public QObject {
    Q_OBJECT
private slots:
    void words_data();
    void words();
    void highlighting_data();
    void highlighting();
    void highlighting_followsEdits();
    void highlighting_doesNotMarkModified();
    void statusBar();
    void insertKey();
    void save_sameBytesAsTheCommandLine();
    void save_writeFailure();
    void inconsistencyWarning();
    void close_asksAfterAnEdit();
};

// The expected lists always end with the fixed words, after the ones taken from the input and in
// that order; the comparison is exact, so order matters as well as content.
void TesteShowFisico::words_data() {
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<QStringList>("esperadas");
    const QStringList fixas = qx::PalavrasFixasDoRealce();
    QTest::newRow("vazia") << QStringList() << fixas;
    // Pieces are split at blanks, so "CREATE TABLE " gives two words. The lone brackets and the
    // piece made of blanks give nothing, while ";" stays as a word.
    QTest::newRow("padrões do template")
        << QStringList{QStringLiteral("CREATE TABLE "),
                       QStringLiteral(" ("),
                       QStringLiteral(")"),
                       QStringLiteral("  "),
                       QStringLiteral(" PRIMARY KEY"),
                       QStringLiteral(";")}
        << QStringList{QStringLiteral("CREATE"), QStringLiteral("TABLE"), QStringLiteral("PRIMARY"),
                       QStringLiteral("KEY"), QStringLiteral(";")} +
               fixas;
    // CR LF, a lone CR and a lone LF all separate words. A bracket is dropped only when it stands
    // alone: "(x)" is kept whole.
    QTest::newRow("quebras e colchetes")
        << QStringList{QStringLiteral("A\r\nB\rC\nD"), QStringLiteral("[ ] { } ( )"), QStringLiteral("(x)")}
        << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                       QStringLiteral("(x)")} +
               fixas;
}

void TesteShowFisico::words() {
    QFETCH(QStringList, lista);
    QFETCH(QStringList, esperadas);
    QCOMPARE(qx::PalavrasDoRealce(lista), esperadas);
}

void TesteShowFisico::highlighting_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("palavras");
    QTest::addColumn<QString>("classes");
    const QStringList key{QStringLiteral("KEY")};
    // A word matches only between non-word characters. Letters and the underscore count as part of
    // a word, so KEYS, XKEY and KEY_A stay plain, while in "(KEY)" the three middle letters match.
    QTest::newRow("palavra inteira") << "KEY KEYS XKEY KEY_A (KEY)" << key << "kkk nnnn nnnn nnnnn nkkkn";
    QTest::newRow("caixa conta") << "key Key KEY" << key << "nnn nnn kkk";
    // The blanks inside a comment belong to it: "-- KEY x" gives eight 'c', not words with gaps.
    // The comment ends with its line, so the KEY below is a keyword again.
    QTest::newRow("comentário de linha") << "KEY -- KEY x\nKEY" << key << "kkk cccccccc\nkkk";
    QTest::newRow("bloco em várias linhas") << "A /* KEY\nKEY */ KEY" << key << "n cccccc\ncccccc kkk";
    QTest::newRow("bloco na linha") << "KEY/*x*/KEY /**/" << key << "kkkccccckkk cccc";
    QTest::newRow("bloco fechado noutra linha") << "KEY /* x\nKEY\n*/ KEY" << key << "kkk cccc\nccc\ncc kkk";
    QTest::newRow("/*/ não fecha") << "/*/ KEY */ KEY" << key << "cccccccccc kkk";
    QTest::newRow("bloco aberto sem fim") << "KEY /* a\nKEY\nKEY" << key << "kkk cccc\nccc\nccc";
    // An entry with brackets, digits and a comma is matched as one unit: VARCHAR(50) gives eleven
    // 'k', and the comma after it is plain text.
    QTest::newRow("tradução de tipo")
        << "nome VARCHAR(50), n NUMERIC(15,2)"
        << QStringList{QStringLiteral("VARCHAR(50)"), QStringLiteral("NUMERIC(15,2)")}
        << "nnnn kkkkkkkkkkkn n kkkkkkkkkkkkk";
    // The first candidate fails because a letter stands before it, the second because "VARCHAR(50"
    // is followed by 0 and not by the closing bracket.
    QTest::newRow("tradução dentro de palavra")
        << "XVARCHAR(50) VARCHAR(500)" << QStringList{QStringLiteral("VARCHAR(50)")}
        << "nnnnnnnnnnnn nnnnnnnnnnnn";
    // A separator matches right after a bracket, with no blank needed, on the first line as on the
    // last.
    QTest::newRow("separador") << ");\n);" << QStringList{QStringLiteral(";")} << "nk\nnk";
    QTest::newRow("sem palavras") << "CREATE TABLE" << QStringList() << "nnnnnn nnnnn";
}

// No event loop runs between building the highlighter and the check, so the colours must be in
// place when the constructor returns.
void TesteShowFisico::highlighting() {
    QFETCH(QString, texto);
    QFETCH(QStringList, palavras);
    QFETCH(QString, classes);
    QTextDocument doc;
    doc.setPlainText(texto);
    // The same colour goes to the highlighter and to Classes(). An 'n' thus shows that this very
    // colour was applied, not a default black.
    const QColor corDoTexto(10, 20, 30);
    TRealceSQL realce(&doc, palavras, corDoTexto);
    QCOMPARE(Classes(doc, corDoTexto), classes);
}

// The same document is read three times with no event loop in between, so recolouring has to
// happen within the edit itself and reach the blocks below the edited one.
void TesteShowFisico::highlighting_followsEdits() {
    TqxFmShowFisico v;
    v.SetTexto(QStringLiteral("CREATE TABLE T (\r\n  id INTEGER\r\n)"));
    v.SetRW({QStringLiteral("CREATE TABLE "), QStringLiteral("INTEGER")});
    // Plain text is painted in the editor's palette colour, so the expected colour is taken from
    // there and the test holds under any theme.
    const QColor cor = v.DDL->palette().color(QPalette::Text);
    QCOMPARE(Classes(*v.DDL->document(), cor), QStringLiteral("kkkkkk kkkkk n n\n  nn kkkkkkk\nn"));
    // Opening a comment at the top greens everything after it; closing it colours the rest again.
    QTextCursor c(v.DDL->document());
    // The first line grows from 16 to 19 characters. The cursor ends up behind the inserted text,
    // still in the first block, so the EndOfBlock move below goes to the end of that line.
    c.insertText(QStringLiteral("/* "));
    QCOMPARE(Classes(*v.DDL->document(), cor), QStringLiteral("ccccccccccccccccccc\ncccccccccccc\nc"));
    c.movePosition(QTextCursor::EndOfBlock);
    c.insertText(QStringLiteral(" */"));
    QCOMPARE(Classes(*v.DDL->document(), cor), QStringLiteral("cccccccccccccccccccccc\n  nn kkkkkkk\nn"));
}

// Setting the text, colouring it and showing the window must all leave the document unmodified;
// otherwise the close prompt would appear for a script nobody touched.
void TesteShowFisico::highlighting_doesNotMarkModified() {
    TqxFmShowFisico v;
    v.SetTexto(QStringLiteral("-- Geração\r\nCREATE TABLE X (\r\n)"));
    QVERIFY(!v.DDL->document()->isModified());
    v.SetRW({QStringLiteral("CREATE TABLE ")});
    QVERIFY(!v.DDL->document()->isModified());
    v.show();
    // Waiting for the window runs the event loop, so work the highlighter postponed to it is done
    // before the flag is read again.
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QVERIFY(!v.DDL->document()->isModified());
    // A user's edit marks it; colouring again keeps the mark.
    QTest::keyClicks(v.DDL, QStringLiteral("KEY"));
    QVERIFY(v.DDL->document()->isModified());
    v.SetRW({QStringLiteral("KEY")});
    QVERIFY(v.DDL->document()->isModified());
}

void TesteShowFisico::statusBar() {
    TqxFmShowFisico v;
    v.SetTexto(Texto12Linhas());
    // Before the keyword list is set nothing follows the caret.
    QCOMPARE(v.Painel[0]->text(), QString());
    // Even an empty keyword list starts the status bar. SetTexto() comes first, so the panels have
    // a text to count from this call on.
    v.SetRW({});
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // Line, total and column start at 1, and the line and column are padded to two digits.
    QCOMPARE(v.Painel[0]->text(), QStringLiteral("01 de 12"));
    QCOMPARE(v.Painel[1]->text(), QStringLiteral("01"));
    QCOMPARE(v.Painel[2]->text(), QStringLiteral("ins"));
    // The widths are read once the window is exposed, when the layout has placed the panels.
    QCOMPARE(v.Painel[0]->width(), 65);
    QCOMPARE(v.Painel[1]->width(), 40);
    QCOMPARE(v.Painel[2]->width(), 40);
    QCOMPARE(v.Painel[3]->width(), 50);
    v.DDL->setFocus();
    QTest::keyClick(v.DDL, Qt::Key_Down);
    QTest::keyClick(v.DDL, Qt::Key_Down);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(v.DDL, Qt::Key_Right);
    QCOMPARE(v.Painel[0]->text(), QStringLiteral("03 de 12"));
    QCOMPARE(v.Painel[1]->text(), QStringLiteral("05"));
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(v.DDL, Qt::Key_Right);
    QCOMPARE(v.Painel[1]->text(), QStringLiteral("12"));
    // A new line counts at once.
    QTest::keyClick(v.DDL, Qt::Key_Return);
    QCOMPARE(v.Painel[0]->text(), QStringLiteral("04 de 13"));
    QCOMPARE(v.Painel[1]->text(), QStringLiteral("01"));
    QTest::keyClick(v.DDL, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(v.Painel[0]->text(), QStringLiteral("13 de 13"));
    // The last line is "linha 12 com texto" with 18 characters, so the place after its last one is
    // column 19.
    QCOMPARE(v.Painel[1]->text(), QStringLiteral("19"));
}

// Follows the mode in three places that must agree: the panel's text, the editor's overwrite flag
// and what typing really does to the text.
void TesteShowFisico::insertKey() {
    TqxFmShowFisico v;
    v.SetTexto(QStringLiteral("ABCD"));
    v.SetRW({});
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.DDL->setFocus();
    QTest::keyClick(v.DDL, Qt::Key_Insert);
    QCOMPARE(v.Painel[2]->text(), QStringLiteral("ovr"));
    QVERIFY(v.DDL->overwriteMode());
    // The caret starts before A, so in overwrite mode x and y replace A and B. The caret stays
    // after y, which is why the z typed later, in insert mode, lands before C.
    QTest::keyClicks(v.DDL, QStringLiteral("xy"));
    QCOMPARE(v.DDL->toPlainText(), QStringLiteral("xyCD"));
    // With a modifier held Insert is the editor's own (copy, paste), not the mode.
    QTest::keyClick(v.DDL, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(v.Painel[2]->text(), QStringLiteral("ovr"));
    QTest::keyClick(v.DDL, Qt::Key_Insert);
    QCOMPARE(v.Painel[2]->text(), QStringLiteral("ins"));
    QVERIFY(!v.DDL->overwriteMode());
    QTest::keyClicks(v.DDL, QStringLiteral("z"));
    QCOMPARE(v.DDL->toPlainText(), QStringLiteral("xyzCD"));
}

// Generates the script twice from one model file and one template, through the command line
// program and in this process, and compares the saved files byte by byte. It then goes on to
// saving after an edit, cancelling, and replacing an existing file.
void TesteShowFisico::save_sameBytesAsTheCommandLine() {
    QTemporaryDir pasta;
    const QString modelo = pasta.filePath(QStringLiteral("matriz.xml"));
    {
        TModelo m;
        qxtest::MonteMatriz(m);
        // The lone CR is what tells the two ways of saving apart: the unedited script must keep
        // it, which a text passed through the editor's lines would not show.
        m.SetObservacao(QStringLiteral("Notas\rem duas linhas"));
        QVERIFY(m.Salvar(modelo));
    }
    const QString templ = qxtest::TemplateDistribuido(QStringLiteral("postgresql.xml"));
    const QString daLinha = pasta.filePath(QStringLiteral("cli.sql"));
    QProcess cli;
    cli.start(QStringLiteral(QX_CLI), {QStringLiteral("ddl"), modelo, QStringLiteral("-o"), daLinha,
                                       QStringLiteral("--template"), templ});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);

    TVisual visual;
    // From here the model is read back from the same file the command line program used, so both
    // scripts start from equal input.
    TModelo* m = visual.gera(modelo, false);
    QVERIFY(m);
    QCOMPARE(m->Template()->LoadFromXML(templ), QString());
    const TResultadoFisico r = qx::GereEsquemaFisico(*m);
    QVERIFY(!r.Erro);

    TqxFmShowFisico v;
    v.Pasta = pasta.path();
    // The viewer gets the generated text and keywords from one result; the text must be set before
    // the keywords are.
    v.SetTexto(r.Script);
    v.SetRW(r.Palavras);
    const QString daJanela = pasta.filePath(QStringLiteral("janela"));
    qxtest::TRoteiro roteiro;
    // Answers are queued before the call that opens the dialog, since SalvarModelo() does not
    // return until the dialog has been answered.
    roteiro.Salvar(daJanela);
    QVERIFY(v.SalvarModelo());
    // The save dialog opens in Pasta: the record holds the folder, then a bar with no file name
    // after it.
    QCOMPARE(roteiro.Vistos().at(0).Texto, pasta.path() + QStringLiteral("|"));
    QCOMPARE(roteiro.UltimosFiltros(), QStringList{QStringLiteral("Script SQL (*.sql)")});
    // The default extension is added; the bytes are the command line's: UTF-8 without a byte-order mark,
    // CR LF line breaks, the lone CR of the note kept.
    const QByteArray bytes = qxtest::LeiaBytes(daJanela + QStringLiteral(".sql"));
    QCOMPARE(bytes, qxtest::LeiaBytes(daLinha));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.contains("\r\n"));
    QVERIFY(bytes.contains("Notas\rem"));
    QVERIFY(QString::fromUtf8(bytes).contains(QStringLiteral("Geração")));

    // After an edit the box's text is written, every line ending in CR LF.
    QTextCursor c(v.DDL->document());
    // The new cursor stands at the start of the document, so the line goes in before the script's
    // first one, and the edit sets the modified flag. A successful save clears it again.
    c.insertText(QStringLiteral("-- revisto\n"));
    QVERIFY(v.DDL->document()->isModified());
    roteiro.Salvar(pasta.filePath(QStringLiteral("editado.sql")));
    QVERIFY(v.SalvarModelo());
    QVERIFY(!v.DDL->document()->isModified());
    const QByteArray editado = qxtest::LeiaBytes(pasta.filePath(QStringLiteral("editado.sql")));
    QVERIFY(editado.startsWith("-- revisto\r\n-- Gera"));
    // Equal counts show that no LF stands without its CR, and the absence of CR CR that no break
    // had its CR doubled.
    QVERIFY(!editado.contains("\r\r") && editado.count('\n') == editado.count("\r\n"));

    // A cancelled dialog writes nothing.
    roteiro.Salvar(QString());
    QVERIFY(!v.SalvarModelo());

    // The dialog asked about the name as typed: an existing file under the completed name is asked about
    // here, No by default.
    roteiro.Salvar(daJanela).Caixa(
        QStringLiteral("Confirmar"),
        QStringLiteral("O arquivo \"janela.sql\" já existe.\rDeseja substituí-lo?"), TBotao::Nao);
    QVERIFY(!v.SalvarModelo());
    QCOMPARE(int(roteiro.Vistos().last().Padrao), int(TBotao::Nao));
    // After No the file still holds the first script, though the viewer's text has been edited
    // since.
    QCOMPARE(qxtest::LeiaBytes(daJanela + QStringLiteral(".sql")), qxtest::LeiaBytes(daLinha));
    roteiro.Salvar(daJanela).Caixa(QStringLiteral("Confirmar"), QString(), TBotao::Sim);
    QVERIFY(v.SalvarModelo());
    QCOMPARE(qxtest::LeiaBytes(daJanela + QStringLiteral(".sql")), editado);
}

// Tries to save to places that cannot be written and checks three things: the message, that
// nothing was created, and that the document still counts as unsaved.
void TesteShowFisico::save_writeFailure() {
    QTemporaryDir pasta;
    TqxFmShowFisico v;
    v.SetTexto(QStringLiteral("CREATE TABLE A (\r\n)"));
    v.SetRW({});
    QTest::keyClicks(v.DDL, QStringLiteral("x"));

    // Under a regular file, as no folder can be made there (whoever runs the test).
    QFile arquivo(pasta.filePath(QStringLiteral("arquivo")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    // "arquivo" is a regular file, so a path that treats it as a folder cannot be created under
    // any user.
    QStringList alvos{pasta.filePath(QStringLiteral("arquivo/s.sql"))};
    // A read-only folder (the superuser saves there as "nobody").
    const QString somenteLeitura = pasta.filePath(QStringLiteral("ro"));
    QVERIFY(QDir().mkdir(somenteLeitura));
    const QFileDevice::Permissions leitura =
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // A temporary folder is private to its owner. Others need read and search rights on it to
    // reach "ro" at all, or the save would fail at the wrong folder.
    QVERIFY(QFile::setPermissions(pasta.path(), leitura | QFileDevice::WriteOwner));
    QVERIFY(QFile::setPermissions(somenteLeitura, leitura));
    const QString naoGravavel = somenteLeitura + QStringLiteral("/s.sql");
    // Without the change of user the read-only folder would not stop a superuser, so this target
    // joins the list only when Ativo() says the change works.
    if (qxtest::TComoNinguem().Ativo()) alvos << naoGravavel;

    for (const QString& alvo : alvos) {
        qxtest::TRoteiro roteiro;
        // Only the beginning of the message is given here, up to the opening quote. The checks
        // below cover the rest: it names the target and ends with a quote and a full stop.
        roteiro.Salvar(alvo).Caixa(QStringLiteral("Erro"),
                                   QStringLiteral("Falha ao salvar o Modelo Físico !!!Descrição:\r\""),
                                   TBotao::OK);
        {
            // The optional creates the other identity for the read-only target alone and drops it
            // at the closing brace, before the checks that follow.
            std::optional<qxtest::TComoNinguem> ninguem;
            if (alvo == naoGravavel) ninguem.emplace();
            QVERIFY(!v.SalvarModelo());
        }
        QVERIFY(!QFile::exists(alvo));
        // Each target has its own script of answers, so entry 0 is the save dialog and entry 1 the
        // error box.
        const qxtest::TVisto& caixa = roteiro.Vistos().at(1);
        QVERIFY2(caixa.Texto.endsWith(QStringLiteral("\".")), qPrintable(caixa.Texto));
        QVERIFY2(caixa.Texto.contains(alvo), qPrintable(caixa.Texto));
        QCOMPARE(int(caixa.Icone), int(TIconeCaixa::Erro));
        // Still unsaved: closing asks, and a failed save keeps the window open.
        QVERIFY(v.DDL->document()->isModified());
    }
    QVERIFY(QDir(somenteLeitura).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    v.show();
    qxtest::TRoteiro roteiro;
    // Three boxes in a row: the close prompt, answered Yes, the save dialog and the error. The
    // first target is used because it fails for any user.
    roteiro.Caixa(QStringLiteral("Salvar esquema físico"), QString(), TBotao::Sim)
        .Salvar(alvos.first())
        .Caixa(QStringLiteral("Erro"), QStringLiteral("Falha ao salvar"), TBotao::OK);
    v.reject();
    QVERIFY(v.isVisible());
    // The owner gets write access back before pasta goes out of scope and removes the tree.
    QFile::setPermissions(somenteLeitura,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TesteShowFisico::inconsistencyWarning() {
    TqxFmShowFisico v;
    v.Erro = true;
    v.SetTexto(QStringLiteral("/*erro: ??*/"));
    v.SetRW({});
    {
        qxtest::TRoteiro roteiro;
        // The answer has to be queued before show(), because show() itself raises the warning; the
        // record is read right after it.
        roteiro.Caixa(
            QStringLiteral("Falha(s) no processo de conversão"),
            QStringLiteral("Verifique o log de conversão. Pelo menos uma inconsistência foi encontrada!"),
            TBotao::OK);
        v.show();
        QCOMPARE(int(roteiro.Vistos().at(0).Icone), int(TIconeCaixa::Aviso));
        QCOMPARE(
            roteiro.Vistos().at(0).Texto,
            QStringLiteral("Verifique o log de conversão. Pelo menos uma inconsistência foi encontrada!"));
    }
    // Once: showing it again says nothing.
    qxtest::TRoteiro roteiro;
    v.hide();
    v.show();
    QVERIFY(roteiro.Vistos().isEmpty());

    // Erro is left at its default here, and showing the window raises no box.
    TqxFmShowFisico semErro;
    semErro.SetTexto(QStringLiteral("CREATE TABLE A ()"));
    semErro.show();
    QVERIFY(roteiro.Vistos().isEmpty());
}

void TesteShowFisico::close_asksAfterAnEdit() {
    QTemporaryDir pasta;
    // Opens a viewer with an unmodified text. Each block below uses a fresh one, so no edit or
    // answer carries over.
    const auto aberta = [](TqxFmShowFisico& v) {
        v.SetTexto(QStringLiteral("CREATE TABLE A (\r\n)"));
        v.SetRW({});
        v.show();
    };
    {
        // Unchanged: closes without asking.
        qxtest::TRoteiro roteiro;
        TqxFmShowFisico v;
        aberta(v);
        v.findChild<QPushButton*>(QStringLiteral("Fechar"))->click();
        QVERIFY(!v.isVisible());
    }
    {
        // Cancelar keeps it open; Não closes without saving.
        qxtest::TRoteiro roteiro;
        TqxFmShowFisico v;
        aberta(v);
        QTest::keyClicks(v.DDL, QStringLiteral("x"));
        // Two answers for two ways of closing: reject() takes the first, Cancelar, and close() the
        // second, Não. The second prompt shows that cancelling left the text unsaved.
        roteiro
            .Caixa(QStringLiteral("Salvar esquema físico"),
                   QStringLiteral("Foram feitas alterações no modelo físico gerado. Deseja salvá-las?"),
                   TBotao::Cancelar)
            .Caixa(QStringLiteral("Salvar esquema físico"), QString(), TBotao::Nao);
        v.reject();
        QVERIFY(v.isVisible());
        QCOMPARE(roteiro.Vistos().at(0).Botoes, TBotao::Sim | TBotao::Nao | TBotao::Cancelar);
        v.close();
        QVERIFY(!v.isVisible());
    }
    {
        // Sim saves and closes; a cancelled save dialog keeps it open.
        qxtest::TRoteiro roteiro;
        TqxFmShowFisico v;
        v.Pasta = pasta.path();
        aberta(v);
        QTest::keyClicks(v.DDL, QStringLiteral("x"));
        // Yes leads on to the save dialog, and the window closes only if that save succeeds.
        roteiro.Caixa(QStringLiteral("Salvar esquema físico"), QString(), TBotao::Sim).Salvar(QString());
        v.reject();
        QVERIFY(v.isVisible());
        roteiro.Caixa(QStringLiteral("Salvar esquema físico"), QString(), TBotao::Sim)
            .Salvar(pasta.filePath(QStringLiteral("fim.sql")));
        v.reject();
        QVERIFY(!v.isVisible());
        // The x was typed at the start of the text, and the line break is written as CR LF.
        QCOMPARE(qxtest::LeiaBytes(pasta.filePath(QStringLiteral("fim.sql"))),
                 QByteArray("xCREATE TABLE A (\r\n)"));
    }
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output must be included after it;
// without that its meta-object would be missing at link time.
QX_TEST_MAIN_UI(TesteShowFisico)
#include "test_showfisico.moc"
