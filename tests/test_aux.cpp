/*
 * Checks the helper layer under Qt Test: an item list with lookup and sorting, line counting, text
 * shortening by pixel width, two mappings from class names and action codes to text, and a
 * timestamped log with its HTML rendering. A slot whose name ends in _data fills a table, and Qt
 * then runs the slot of the same name once per row. QFETCH finds a value by column name, so the
 * names and types declared in the first must match those read in the second. The slots build their
 * own lists, writers and documents, so no state passes from one to the next. Log lines take their
 * time from a replaceable clock, which lets the expected texts be exact.
 */
#include "tests/support/qxtest.h"

#include "diagram/canvas.h"
#include "shell/WriterMsg.h"
#include "shell/uAux.h"

#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTime>
#include <vector>

namespace {

// A clock that stands still until a test assigns Hora. The writer gets a pointer to it, so the
// tests declare the clock before the writer and it is destroyed after it.
class TRelogioFixo : public IRelogio {
public:
    QTime Hora{14, 5, 9};
    QTime Agora() const override { return Hora; }
};

// Format of the character at `posicao` of a document.
QTextCharFormat FormatoEm(QTextDocument& documento, int posicao) {
    QTextCursor cursor(&documento);
    // QTextCursor::charFormat describes the character before the cursor, so the cursor has to
    // stand one past the wanted character. For posicao 0 it goes to position 1.
    cursor.setPosition(posicao + 1);
    return cursor.charFormat();
}

} // namespace

class TesteAux : public QObject {
    Q_OBJECT

private slots:
    void geralListAdd() {
        TGeralList lista;
        QCOMPARE(lista.Count(), 0);
        QVERIFY(lista.getItem(0) == nullptr);
        // A made-up address: the test compares the pointer and must not dereference it. It shows
        // that the item hands back the reference it was given.
        auto* ref = reinterpret_cast<TControle*>(0x10);
        TGeralItem* a = lista.Add(QStringLiteral("Cliente"), 7, 42, ref);
        TGeralItem* b = lista.Add(QStringLiteral("Pedido"), 8, 43, nullptr);
        // Repeats index 42 on purpose, so that the search below has two candidates to choose from.
        TGeralItem* c = lista.Add(QStringLiteral("Item"), 9, 42, nullptr);
        QCOMPARE(lista.Count(), 3);
        QCOMPARE(a->Texto(), QStringLiteral("Cliente"));
        QCOMPARE(a->Tag(), 7);
        QCOMPARE(a->Index(), 42);
        QVERIFY(a->Referencia() == ref);
        QVERIFY(lista.getItem(0) == a);
        QVERIFY(lista.getItem(1) == b);
        QVERIFY(lista.getItem(2) == c);
        // Positions outside 0 to Count() - 1 give null on both sides; with three items, 3 is the
        // first one past the end.
        QVERIFY(lista.getItem(-1) == nullptr);
        QVERIFY(lista.getItem(3) == nullptr);
        // The first match wins.
        QVERIFY(lista.FindByIndex(42) == a);
        QVERIFY(lista.FindByIndex(43) == b);
        QVERIFY(lista.FindByIndex(44) == nullptr);
        lista.Clear();
        // Clearing has to empty both ways in, by position and by index value. The pointers a, b
        // and c are not read after it.
        QCOMPARE(lista.Count(), 0);
        QVERIFY(lista.getItem(0) == nullptr);
        QVERIFY(lista.FindByIndex(42) == nullptr);
    }

    void ordene_data() {
        QTest::addColumn<QStringList>("textos");
        // Original positions of the items, in sorted order.
        QTest::addColumn<QList<int>>("ordem");
        QTest::newRow("vazia") << QStringList() << QList<int>();
        QTest::newRow("um") << QStringList{"x"} << QList<int>{0};
        // Order follows character codes, not a dictionary: B is 0x42, a is 0x61 and b is 0x62, so
        // the items at 1, 2 and 0 come out in that order.
        QTest::newRow("capitais antes") << QStringList{"b", "B", "a"} << QList<int>{1, 2, 0};
        QTest::newRow("acentos depois do alfabeto")
            << QStringList{"é", "z", "e", "Z"} << QList<int>{3, 2, 1, 0};
        // When one text is the beginning of another, the shorter comes first: a, ab, abc.
        QTest::newRow("prefixo primeiro") << QStringList{"ab", "a", "abc"} << QList<int>{1, 0, 2};
        QTest::newRow("já ordenada") << QStringList{"a", "b", "c"} << QList<int>{0, 1, 2};
        QTest::newRow("inversa") << QStringList{"d", "c", "b", "a"} << QList<int>{3, 2, 1, 0};
        // Equal texts not moved by an exchange keep their order...
        QTest::newRow("iguais preservados") << QStringList{"b", "a", "b"} << QList<int>{1, 0, 2};
        // ...but an exchange may carry one past the other, and a later equal never replaces the candidate.
        QTest::newRow("iguais trocados") << QStringList{"b", "b", "a"} << QList<int>{2, 1, 0};
        // Traced as a selection sort with exchanges: the first a (1) swaps with the c at 0, giving
        // 1, 0, 2, 3. The second a (3) then swaps with item 0, giving 1, 3, 2, 0. The two c now
        // tie and stay. A stable sort would give 1, 3, 0, 2 and fail this row.
        QTest::newRow("iguais no meio") << QStringList{"c", "a", "c", "a"} << QList<int>{1, 3, 2, 0};
        // U+FF21 is a single unit above the surrogates of U+1F600: code units, not code points.
        QTest::newRow("unidades de 16 bits")
            << QStringList{QString(QChar(0xFF21)), QString::fromUcs4(U"\U0001F600")} << QList<int>{1, 0};
    }

    void ordene() {
        QFETCH(QStringList, textos);
        QFETCH(QList<int>, ordem);
        TGeralList lista;
        // Remembers the items in the order they were added, so that ordem can be read as indexes
        // into this vector.
        std::vector<TGeralItem*> itens;
        for (int i = 0; i < textos.size(); ++i)
            itens.push_back(lista.Add(textos[i], 100 + i, i, nullptr));
        lista.Ordene();
        QCOMPARE(lista.Count(), textos.size());
        for (int i = 0; i < ordem.size(); ++i) {
            TGeralItem* item = lista.getItem(i);
            // Compares pointers because equal texts could not tell one item from another. The
            // message carries the sorted position that failed.
            QVERIFY2(item == itens[static_cast<size_t>(ordem[i])], qPrintable(QString::number(i)));
            QCOMPARE(item->Texto(), textos[ordem[i]]);
            QCOMPARE(item->Tag(), 100 + ordem[i]);
        }
    }

    // The count is the number of separators plus one, so an empty text still has one line. CR LF
    // together is one separator, while a lone CR or a lone LF is one by itself.
    void countsLines_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("linhas");
        QTest::newRow("vazio") << QString() << 1;
        QTest::newRow("uma linha") << QStringLiteral("Cliente") << 1;
        QTest::newRow("CR LF e LF") << QStringLiteral("a\r\nb\nc") << 3;
        QTest::newRow("CR sozinho") << QStringLiteral("a\rb") << 2;
        QTest::newRow("LF sozinho") << QStringLiteral("a\nb") << 2;
        // The pair counts as one separator in the order CR LF; reversed, it is two separators and
        // therefore three lines.
        QTest::newRow("LF CR são dois") << QStringLiteral("a\n\rb") << 3;
        // The first CR stands alone and the second pairs with the LF: two separators, three lines.
        QTest::newRow("CR CR LF") << QStringLiteral("\r\r\n") << 3;
        QTest::newRow("só separadores") << QStringLiteral("\r\n\r\n") << 3;
        QTest::newRow("separador no fim") << QStringLiteral("a\r") << 2;
    }

    void countsLines() {
        QFETCH(QString, texto);
        QFETCH(int, linhas);
        QCOMPARE(qx::ContaLinhas(texto), linhas);
    }

    // Widths are measured on a canvas instead of written as numbers, because font metrics differ
    // between machines. The checking slot also uses a default canvas, so both sides measure alike.
    void encurteTexto_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("esperado");
        const TCanvas canvas;
        const auto w = [&canvas](const char* s) { return canvas.TextWidth(QString::fromUtf8(s)); };
        const int pontos = w("...");
        // The width that holds two letters and "..." must not hold three, or the case proves nothing.
        QVERIFY(pontos + w("Cl") < pontos + w("Cli"));
        // Makes sure the full word does not fit at the widths used for the shortened rows;
        // otherwise it would come back whole.
        QVERIFY(pontos + w("Cli") < w("Cliente"));

        // The limit is inclusive: a text exactly as wide as the space is not shortened.
        QTest::newRow("cabe exato") << QStringLiteral("Cliente") << w("Cliente") << QStringLiteral("Cliente");
        QTest::newRow("cabe com folga") << QStringLiteral("Cliente") << 500 << QStringLiteral("Cliente");
        QTest::newRow("duas letras") << QStringLiteral("Cliente") << pontos + w("Cl")
                                     << QStringLiteral("Cl...");
        // One pixel less than three letters and the dots need, so the result drops back to two
        // letters.
        QTest::newRow("quase três letras")
            << QStringLiteral("Cliente") << pontos + w("Cli") - 1 << QStringLiteral("Cl...");
        QTest::newRow("três letras") << QStringLiteral("Cliente") << pontos + w("Cli")
                                     << QStringLiteral("Cli...");
        // Four characters always go, even when more would fit.
        QTest::newRow("sempre perde quatro")
            << QStringLiteral("Cliente") << w("Cliente") - 1 << QStringLiteral("Cli...");
        QTest::newRow("só reticências") << QStringLiteral("Cliente") << pontos << QStringLiteral("...");
        // The dots are returned even where they do not fit, so a caller can get a text wider than
        // the width it asked for.
        QTest::newRow("largura zero") << QStringLiteral("Cliente") << 0 << QStringLiteral("...");
        // Dropping four characters from a three-letter text leaves no letters, just the dots.
        QTest::newRow("curto demais") << QStringLiteral("Abc") << w("Abc") - 1 << QStringLiteral("...");
        // An empty text already fits in zero pixels and comes back empty, without dots.
        QTest::newRow("vazio") << QString() << 0 << QString();
    }

    void encurteTexto() {
        QFETCH(QString, texto);
        QFETCH(int, largura);
        QFETCH(QString, esperado);
        const TCanvas canvas;
        QCOMPARE(qx::EncurteTexto(canvas, texto, largura), esperado);
    }

    // The lookup needs the exact class name. Several results, such as the one for TLigaTabela,
    // cannot be formed by cutting the leading T, so a new class needs its own entry.
    void className_data() {
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("nome");
        QTest::newRow("TAtributo") << "TAtributo"
                                   << "Atributo";
        QTest::newRow("TAutoRelacao") << "TAutoRelacao"
                                      << "Auto relacionamento";
        QTest::newRow("TEntidadeAssoss") << "TEntidadeAssoss"
                                         << "Entidade associativa";
        QTest::newRow("TEntidade") << "TEntidade"
                                   << "Entidade";
        QTest::newRow("TEspecializacao") << "TEspecializacao"
                                         << "Especialização";
        QTest::newRow("TTexto") << "TTexto"
                                << "Observação";
        QTest::newRow("TRelacao") << "TRelacao"
                                  << "Relação";
        QTest::newRow("TCardinalidade") << "TCardinalidade"
                                        << "Cardinalidade";
        QTest::newRow("TCampo") << "TCampo"
                                << "Campo";
        QTest::newRow("TTabela") << "TTabela"
                                 << "Tabela";
        QTest::newRow("TLigaTabela") << "TLigaTabela"
                                     << "Relacionamento";
        // From here on the names have no entry and give an empty text: another class name, a
        // different case, a name one letter short and an empty one.
        QTest::newRow("TChildRelacao") << "TChildRelacao"
                                       << "";
        QTest::newRow("caixa diferente") << "tentidade"
                                         << "";
        QTest::newRow("prefixo") << "TEntidad"
                                 << "";
        QTest::newRow("vazio") << ""
                               << "";
    }

    void className() {
        QFETCH(QString, classe);
        QFETCH(QString, nome);
        QCOMPARE(qx::NomeDeClasse(classe), nome);
    }

    void referentialActionText_data() {
        QTest::addColumn<int>("acao");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << 0 << "NO ACTION";
        QTest::newRow("1") << 1 << "RESTRICT";
        QTest::newRow("2") << 2 << "SET NULL";
        QTest::newRow("3") << 3 << "SET DEFAULT";
        QTest::newRow("4") << 4 << "CASCADE";
        // Codes outside 0 to 3 share the text of 4, negative ones included, so a bad code does not
        // show up as an empty text.
        QTest::newRow("-1") << -1 << "CASCADE";
        QTest::newRow("99") << 99 << "CASCADE";
    }

    void referentialActionText() {
        QFETCH(int, acao);
        QFETCH(QString, texto);
        QCOMPARE(qx::TextoAcaoReferencial(acao), texto);
    }

    void writerWithAClock() {
        TRelogioFixo relogio;
        TWriterMsg writer(&relogio);
        std::vector<TLinhaLog> recebidas;
        // Copies each line on arrival, so this record stays independent of what the writer later
        // does with its own list.
        writer.OnLinha = [&recebidas](const TLinhaLog& linha) { recebidas.push_back(linha); };

        writer.write(QStringLiteral("Criação de novo esquema"), true, false);
        // The clock is read at the moment of writing: the second line shows the new time and the
        // first keeps 14:05:09. The single digits also check the zero padding.
        relogio.Hora = QTime(9, 0, 3);
        writer.write(QStringLiteral("Validação"), false, true);

        QCOMPARE(writer.Linhas().size(), size_t(2));
        const TLinhaLog& primeira = writer.Linhas()[0];
        QCOMPARE(primeira.Hora, QStringLiteral("14:05:09"));
        QCOMPARE(primeira.Texto, QStringLiteral("Criação de novo esquema"));
        QCOMPARE(primeira.Completa(), QStringLiteral("14:05:09 - Criação de novo esquema"));
        QVERIFY(primeira.Vermelho);
        QVERIFY(!primeira.Negrito);
        const TLinhaLog& segunda = writer.Linhas()[1];
        QCOMPARE(segunda.Completa(), QStringLiteral("09:00:03 - Validação"));
        QVERIFY(!segunda.Vermelho);
        QVERIFY(segunda.Negrito);

        QCOMPARE(recebidas.size(), size_t(2));
        QCOMPARE(recebidas[0].Completa(), primeira.Completa());
        QCOMPARE(recebidas[1].Completa(), segunda.Completa());

        // Empties the stored lines but leaves OnLinha connected, which is why the next write is
        // the third one received. The references primeira and segunda must not be used past this
        // point.
        writer.Limpe();
        QVERIFY(writer.Linhas().empty());
        writer.write(QStringLiteral("depois"));
        QCOMPARE(writer.Linhas().size(), size_t(1));
        // Both flags default to false when write gets just the text.
        QVERIFY(!writer.Linhas()[0].Vermelho && !writer.Linhas()[0].Negrito);
        QCOMPARE(recebidas.size(), size_t(3));
    }

    void writerSystemClock() {
        TRelogioFixo relogio;
        TWriterMsg writer(&relogio);
        // Null does not leave the writer without a clock; it goes back to one of its own that
        // follows the system time.
        writer.SetRelogio(nullptr);
        QVERIFY(writer.Relogio() != nullptr);
        QVERIFY(writer.Relogio() != &relogio);
        // Read before the write, so the logged time cannot be earlier except across midnight.
        const QTime antes = QTime::currentTime();
        writer.write(QStringLiteral("x"));
        const QTime hora = QTime::fromString(writer.Linhas()[0].Hora, QStringLiteral("hh:mm:ss"));
        QVERIFY(hora.isValid());
        // Allow for the second turning over midnight between the two readings.
        const int diferenca = (antes.secsTo(hora) + 86400) % 86400;
        // With 23:59:59 before and 00:00:00 in the line, secsTo gives -86399 and the remainder is
        // 1, which passes.
        QVERIFY2(diferenca <= 2, qPrintable(writer.Linhas()[0].Hora));
        QVERIFY(TWriterMsg().Relogio() != nullptr);
    }

    void htmlLine_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("vermelho");
        QTest::addColumn<bool>("negrito");
        QTest::addColumn<QString>("visivel");
        QTest::newRow("normal") << "Modelo salvo" << false << false << "Modelo salvo";
        // The characters special to HTML must reach the reader as typed, so they have to be
        // escaped.
        QTest::newRow("erro") << "Falha & <erro>" << true << false << "Falha & <erro>";
        QTest::newRow("título") << "Validação" << false << true << "Validação";
        // A text containing %1 must survive untouched; filling a template with chained arg calls
        // could replace it.
        QTest::newRow("erro em título") << "100% %1 feito" << true << true << "100% %1 feito";
        QTest::newRow("quebras") << "a\r\nb\rc" << true << false << "a\nb\nc";
    }

    void htmlLine() {
        QFETCH(QString, texto);
        QFETCH(bool, vermelho);
        QFETCH(bool, negrito);
        QFETCH(QString, visivel);
        TLinhaLog linha;
        linha.Hora = QStringLiteral("14:05:09");
        linha.Texto = texto;
        linha.Vermelho = vermelho;
        linha.Negrito = negrito;

        QTextDocument documento;
        // The HTML is loaded into a document and read back, so the test checks what a reader sees
        // and leaves the markup free to change.
        documento.setHtml(qx::LinhaLogHtml(linha));
        const QString prefixo = QStringLiteral("14:05:09 - ");
        QCOMPARE(documento.toPlainText(), prefixo + visivel);
        // Breaks inside the message must be line breaks within one paragraph, not new paragraphs.
        // They still read as \n in the plain text.
        QCOMPARE(documento.blockCount(), 1);
        // characterCount includes the closing paragraph separator, which has no character of its
        // own to check. "14:05:09 - Modelo salvo" has 23 characters and a count of 24.
        const int total = documento.characterCount() - 1;
        for (int i = 0; i < total; ++i) {
            const QTextCharFormat formato = FormatoEm(documento, i);
            // Red starts after the 11 characters of time and dash, whereas bold covers the line
            // from its first character.
            const bool noTexto = i >= prefixo.size();
            const QColor cor = vermelho && noTexto ? QColor(Qt::red) : QColor(Qt::black);
            QVERIFY2(formato.foreground().color() == cor, qPrintable(QString::number(i)));
            QCOMPARE(formato.fontWeight(), negrito ? int(QFont::Bold) : int(QFont::Normal));
        }
    }
};

QX_TEST_MAIN(TesteAux)
#include "test_aux.moc"
