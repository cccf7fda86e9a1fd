// The component stream: the writer's choice of value types and the bounds-checked reader.

#include "model/uFluxo.h"
#include "tests/support/qxtest.h"

#include <QRandomGenerator>

namespace {
// QByteArray::fromHex skips characters that are not hex digits, so a mistyped digit in a row
// yields a shorter array instead of an error.
QByteArray Hex(const char* texto) {
    return QByteArray::fromHex(texto);
}

// A small stream: a root with properties of several kinds and two children.
QByteArray Exemplo() {
    // The writer emits bytes strictly in call order and the caller supplies the structure:
    // signature, class and name of a component, its properties, a list end, its children, then
    // another list end.
    TEscritorFluxo w;
    w.EscrevaAssinatura();
    w.InicieComponente("TModelo");
    w.Propriedade("Left", 20);
    w.PropriedadeTexto("Autor", QStringLiteral("Ação"));
    // A property with no one-call helper takes two calls, the name and then its value. The dot is
    // part of the name, so the reader is later asked for "Font.Style" as a whole.
    w.EscrevaNomeDePropriedade("Font.Style");
    w.EscrevaConjunto({"fsBold"});
    w.EscrevaNomeDePropriedade("Template");
    w.EscrevaInteiro(1);
    w.InicieLista();
    w.EscrevaTexto("a");
    w.EscrevaTexto("b");
    w.EscrevaNull();
    w.EscrevaFimDeLista();
    for (int i = 0; i < 2; ++i) {
        w.InicieComponente("TEntidade");
        w.Propriedade("OID", i + 1);
        w.PropriedadeBool("Visible", i == 0);
        w.EscrevaNomeDePropriedade("Color");
        // This colour has a known name, so it goes out as an identifier and comes back as the text
        // clMoneyGreen, not as a number.
        w.EscrevaCor(0xC0DCC0);
        // The first end closes the properties of this child and the second closes its own list of
        // children, which is empty. Dropping either would make the reader take the bytes of the
        // next component for part of this one.
        w.EscrevaFimDeLista();
        w.EscrevaFimDeLista();
    }
    w.EscrevaFimDeLista();
    return w.Dados();
}
} // namespace

// Tests both halves of the component stream. Some tests compare the writer's output with literal
// bytes, some read written streams back into a TRegistroFluxo tree, and others feed the reader
// cut, altered or handmade input. Qt Test runs a test once per row of the function with the same
// name plus _data, and a failed check leaves the test at once, so in the loops the first failure
// ends the run.
class TestFluxo : public QObject {
    Q_OBJECT

private slots:
    // The rows sit on both sides of each change of width. The first byte is the type, 02, 03 or 04
    // for one, two or four bytes, and the value follows in little-endian two's complement: -129 no
    // longer fits one byte, is FF7F in 16 bits and so becomes 03 7f ff.
    void integersTakeTheSmallestType_data() {
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("0") << qint64(0) << Hex("0200");
        QTest::newRow("127") << qint64(127) << Hex("027f");
        QTest::newRow("-128") << qint64(-128) << Hex("0280");
        QTest::newRow("128") << qint64(128) << Hex("038000");
        QTest::newRow("-129") << qint64(-129) << Hex("037fff");
        QTest::newRow("32767") << qint64(32767) << Hex("03ff7f");
        QTest::newRow("32768") << qint64(32768) << Hex("0400800000");
        QTest::newRow("-32769") << qint64(-32769) << Hex("04ff7fffff");
        QTest::newRow("int32 max") << qint64(2147483647) << Hex("04ffffff7f");
    }
    void integersTakeTheSmallestType() {
        QFETCH(qint64, valor);
        QFETCH(QByteArray, bytes);
        TEscritorFluxo w;
        w.EscrevaInteiro(valor);
        QCOMPARE(w.Dados().toHex(), bytes.toHex());
    }

    // The type depends on content and length. ASCII takes vaString up to 255 bytes, the most a
    // one-byte length can hold, and vaLString beyond that. Accented Latin text takes vaUTF8String,
    // while Cyrillic, Chinese and empty text are expected as vaWString.
    void textTypes_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tipo");
        QTest::newRow("ascii") << QStringLiteral("abc") << int(TTipoValor::vaString);
        QTest::newRow("accent") << QStringLiteral("ação") << int(TTipoValor::vaUTF8String);
        QTest::newRow("non-latin") << QStringLiteral("модель") << int(TTipoValor::vaWString);
        QTest::newRow("cjk") << QStringLiteral("模型") << int(TTipoValor::vaWString);
        QTest::newRow("empty") << QString() << int(TTipoValor::vaWString);
        QTest::newRow("300 bytes") << QString(300, QLatin1Char('x')) << int(TTipoValor::vaLString);
        QTest::newRow("255 bytes") << QString(255, QLatin1Char('x')) << int(TTipoValor::vaString);
    }
    void textTypes() {
        QFETCH(QString, texto);
        QFETCH(int, tipo);
        TEscritorFluxo w;
        w.EscrevaAssinatura();
        w.InicieComponente("T");
        w.PropriedadeTexto("P", texto);
        w.EscrevaFimDeLista();
        w.EscrevaFimDeLista();
        const QByteArray dados = w.Dados();
        // The value's type byte is at index 9: 4 bytes of signature, 2 for the class (length and
        // "T"), 1 for the empty component name and 2 for the property name (length and "P").
        // Changing either name's length moves this offset.
        QCOMPARE(int(static_cast<quint8>(dados[4 + 2 + 1 + 2])), tipo);
        TRegistroFluxo raiz;
        TLeitorFluxo r(dados);
        QVERIFY2(r.LeiaRaiz(raiz), qPrintable(r.Erro()));
        QCOMPARE(raiz.Propriedade("P")->Valor.Texto, texto);
        // The reader must stop exactly at the end, having consumed both list ends too. Matching
        // text alone would not reveal leftover bytes.
        QCOMPARE(r.Posicao(), dados.size());
    }

    void shortStringsKeepAtMost255Bytes_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("bytes");
        // The explicit size is needed because QByteArray built from a plain C string stops at the
        // first zero byte and would be empty here.
        QTest::newRow("empty") << QString() << QByteArray("\x00", 1);
        QTest::newRow("ascii") << QStringLiteral("Left") << QByteArray("\x04Left");
        // The literal is split after the length because a hex escape takes as many hex digits as
        // follow, and the "a" would become part of it. "\x04Left" needs no split, since L is not a
        // hex digit.
        QTest::newRow("control and DEL") << QStringLiteral("a\tb\x7f")
                                         << QByteArray("\x04"
                                                       "a\tb\x7f");
        // The length counts UTF-8 bytes, not characters: four letters, two of them taking two
        // bytes, give 6.
        QTest::newRow("accent") << QStringLiteral("ação")
                                << QByteArray("\x06"
                                              "a\xc3\xa7\xc3\xa3o");
        QTest::newRow("255 ascii") << QString(255, QLatin1Char('n'))
                                   << QByteArray(1, '\xff') + QByteArray(255, 'n');
        // Expects the same bytes as the 255-character row: a longer name is cut silently, and its
        // length byte never exceeds 0xff.
        QTest::newRow("300 ascii") << QString(300, QLatin1Char('n'))
                                   << QByteArray(1, '\xff') + QByteArray(255, 'n');
        // 128 two-byte characters: the UTF-8 bytes are cut at 255, in the middle of the last one.
        QTest::newRow("300 bytes of accents")
            << QString(150, QChar(0xE7))
            << QByteArray(1, '\xff') + QByteArray("\xc3\xa7").repeated(128).left(255);
    }
    void shortStringsKeepAtMost255Bytes() {
        QFETCH(QString, nome);
        QFETCH(QByteArray, bytes);
        TEscritorFluxo w;
        w.EscrevaNomeDePropriedade(nome);
        QCOMPARE(w.Dados(), bytes);
    }

    void repeatedNamesReadBackAsWritten() {
        // The same names in many records, and names that differ in one byte or only in case.
        const QStringList nomes = {"A", "a", "AB", "Ação", "Acao", "", "X.Y", "X.Z"};
        TEscritorFluxo w;
        w.EscrevaAssinatura();
        w.InicieComponente("Raiz");
        // Ends the root's properties, of which there are none, so that the components written next
        // are its children.
        w.EscrevaFimDeLista();
        for (int i = 0; i < 40; ++i) {
            const QString classe = nomes[i % 3];
            // The three moduli make classes, names and properties repeat in shifting combinations.
            // Child 7 has class "a", name "A" and two properties, "X.Z" with value "av" and "A"
            // with value "ABv".
            w.InicieComponente(classe, nomes[(i + 1) % nomes.size()]);
            for (int k = 0; k < i % 5; ++k) {
                const QString propriedade = nomes[(i + k) % nomes.size()];
                // An empty name is written as a single zero byte, the same byte that ends a list,
                // so writing it here would close the properties early. The checking loop below
                // must skip the same entries.
                if (propriedade.isEmpty()) continue;
                w.EscrevaNomeDePropriedade(propriedade);
                // The added "v" keeps the value from being empty and makes it differ from the
                // names in the list, so a name returned in place of a value shows up.
                w.EscrevaIdent(nomes[(i * 7 + k) % nomes.size()] + QStringLiteral("v"));
            }
            w.EscrevaFimDeLista();
            w.EscrevaFimDeLista();
        }
        w.EscrevaFimDeLista();
        TRegistroFluxo raiz;
        TLeitorFluxo r(w.Dados());
        QVERIFY2(r.LeiaRaiz(raiz), qPrintable(r.Erro()));
        QCOMPARE(raiz.Filhos.size(), size_t(40));
        for (int i = 0; i < 40; ++i) {
            const TRegistroFluxo& filho = raiz.Filhos[static_cast<size_t>(i)];
            QCOMPARE(filho.Classe, nomes[i % 3]);
            QCOMPARE(filho.Nome, nomes[(i + 1) % nomes.size()]);
            QStringList esperadas;
            QStringList valores;
            for (int k = 0; k < i % 5; ++k) {
                const QString propriedade = nomes[(i + k) % nomes.size()];
                if (propriedade.isEmpty()) continue;
                esperadas << propriedade;
                valores << nomes[(i * 7 + k) % nomes.size()] + QStringLiteral("v");
            }
            QStringList lidas;
            QStringList lidos;
            for (const TPropriedadeFluxo& p : filho.Propriedades) {
                lidas << p.Nome;
                lidos << p.Valor.Texto;
            }
            // Comparing whole lists also checks the order and the number of properties, and would
            // catch "A" confused with "a" or "X.Y" with "X.Z".
            QCOMPARE(lidas, esperadas);
            QCOMPARE(lidos, valores);
        }
    }

    // Each name goes through both lookups, so a colour must not be found as a cursor, nor the
    // reverse. -1 and -1000 stand for "not found" and must stay outside the real values: crDefault
    // is 0 and crHandPoint is -21, so neither zero nor a negative sign can mean failure. "clRedd"
    // checks that a known name followed by more text does not match.
    void colourAndCursorNamesInAnyCase_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<qint64>("cor");
        QTest::addColumn<int>("cursor");
        QTest::newRow("colour as written") << "clMoneyGreen" << qint64(0xC0DCC0) << -1000;
        QTest::newRow("colour lower case") << "clmoneygreen" << qint64(0xC0DCC0) << -1000;
        QTest::newRow("system colour upper case") << "CLBTNFACE" << qint64(0xFF00000F) << -1000;
        QTest::newRow("cursor as written") << "crHandPoint" << qint64(-1) << -21;
        QTest::newRow("cursor mixed case") << "CrHaNdPoInT" << qint64(-1) << -21;
        QTest::newRow("default cursor") << "crDefault" << qint64(-1) << 0;
        QTest::newRow("neither") << "clHandPoint" << qint64(-1) << -1000;
        QTest::newRow("empty") << "" << qint64(-1) << -1000;
        QTest::newRow("longer") << "clRedd" << qint64(-1) << -1000;
    }
    void colourAndCursorNamesInAnyCase() {
        QFETCH(QString, nome);
        QFETCH(qint64, cor);
        QFETCH(int, cursor);
        QCOMPARE(qx::CorDoNome(nome).value_or(-1), cor);
        QCOMPARE(qx::CursorDoNome(nome).value_or(-1000), cursor);
    }

    void setsColoursAndCursors() {
        TEscritorFluxo w;
        w.EscrevaConjunto({"fsBold", "fsItalic"});
        // A set is its type byte, each element as a short string, and an empty string as
        // terminator. The size of 18 is 1 + 7 + 9 + 1 and keeps the final zero in the expected
        // array.
        QCOMPARE(w.Dados(), QByteArray("\x0b\x06"
                                       "fsBold\x08"
                                       "fsItalic\x00",
                                       18));
        TEscritorFluxo cores;
        cores.EscrevaCor(0xC0DCC0);
        cores.EscrevaCor(0x123456);
        cores.EscrevaCor(0xFF00000F);
        // Colours with a name are written as identifiers, type 07. 0x123456 has none and falls
        // back to a four-byte integer, low byte first: 04 56 34 12 00.
        QCOMPARE(cores.Dados().toHex(), (QByteArray("\x07\x0c"
                                                    "clMoneyGreen") +
                                         Hex("0456341200") +
                                         QByteArray("\x07\x09"
                                                    "clBtnFace"))
                                            .toHex());
        TEscritorFluxo cursor;
        cursor.EscrevaCursor(-21);
        cursor.EscrevaCursor(7);
        // The same fallback for cursors: -21 becomes the 11-letter name crHandPoint, while 7 has
        // no name and takes the one-byte integer form 02 07.
        QCOMPARE(cursor.Dados(), QByteArray("\x07\x0b"
                                            "crHandPoint"
                                            "\x02\x07"));
        QCOMPARE(qx::CorDoNome("clMoneyGreen"), std::optional<qint64>(0xC0DCC0));
        QCOMPARE(qx::CursorDoNome("crHandPoint"), std::optional<int>(-21));
        QCOMPARE(qx::NomeDeCor(0x010203), std::nullopt);
    }

    void readsBackTheWholeTree() {
        const QByteArray dados = Exemplo();
        TRegistroFluxo raiz;
        TLeitorFluxo r(dados);
        QVERIFY2(r.LeiaRaiz(raiz), qPrintable(r.Erro()));
        QCOMPARE(raiz.Classe, QStringLiteral("TModelo"));
        QCOMPARE(raiz.Propriedade("Left")->Valor.Inteiro, 20);
        QCOMPARE(raiz.Propriedade("Autor")->Valor.Texto, QStringLiteral("Ação"));
        QCOMPARE(raiz.Propriedade("Font.Style")->Valor.Conjunto, QStringList({"fsBold"}));
        const TValorFluxo& modelo = raiz.Propriedade("Template")->Valor;
        QCOMPARE(modelo.Lista.size(), size_t(2));
        QCOMPARE(modelo.Lista[0].Inteiro, 1);
        QCOMPARE(modelo.Lista[1].Lista.size(), size_t(2));
        QCOMPARE(modelo.Lista[1].Lista[1].Texto, QStringLiteral("b"));
        QCOMPARE(raiz.Filhos.size(), size_t(2));
        QCOMPARE(raiz.Filhos[1].Propriedade("OID")->Valor.Inteiro, 2);
        // A boolean is read through Inteiro, where false is zero. Only the first child was written
        // as visible.
        QVERIFY(!raiz.Filhos[1].Propriedade("Visible")->Valor.Inteiro);
        QCOMPARE(raiz.Filhos[0].Propriedade("Color")->Valor.Texto, QStringLiteral("clMoneyGreen"));
    }

    void everyPrefixFailsCleanly() {
        const QByteArray dados = Exemplo();
        // Starts with empty input and ends with a stream lacking just its last zero byte. Each
        // prefix must be refused with a message, so a missing final list end counts as an error
        // too.
        for (qsizetype n = 0; n < dados.size(); ++n) {
            const QByteArray prefixo = dados.left(n);
            TRegistroFluxo raiz;
            TLeitorFluxo r(prefixo);
            QVERIFY2(!r.LeiaRaiz(raiz), qPrintable(QString::number(n)));
            QVERIFY(!r.Erro().isEmpty());
        }
    }

    // The length rows announce far more data than follows: ffffff7f is 2147483647, with at most
    // two bytes after it. The reader has to compare the length with what remains before using it.
    // The list row opens five nested lists and closes none.
    void hugeLengthsAreNotTrusted_data() {
        QTest::addColumn<QByteArray>("valor");
        QTest::newRow("lstring") << Hex("0cffffff7f41");
        QTest::newRow("utf8") << Hex("14ffffffff41");
        QTest::newRow("wstring") << Hex("12ffffff7f4100");
        QTest::newRow("binary") << Hex("0affffff7f");
        QTest::newRow("unknown type") << Hex("16");
        QTest::newRow("endless list") << Hex("0101010101");
    }
    void hugeLengthsAreNotTrusted() {
        QFETCH(QByteArray, valor);
        // The nine bytes are a valid start up to the property name "P", so the row's bytes are
        // read as its value. The size is given because the empty component name is a zero byte
        // inside the literal.
        QByteArray dados = QByteArray("TPF0\x01T\x00\x01P", 9) + valor;
        TRegistroFluxo raiz;
        TLeitorFluxo r(dados);
        QVERIFY(!r.LeiaRaiz(raiz));
        QVERIFY(r.Erro().contains(QStringLiteral("fim inesperado")) ||
                r.Erro().contains(QStringLiteral("desconhecido")));
    }

    void mutatedStreamsNeverCrash() {
        const QByteArray dados = Exemplo();
        // The fixed seed repeats the same mutations on each run, so a failure can be reproduced.
        QRandomGenerator gerador(42);
        int aceitos = 0;
        for (int i = 0; i < 5000; ++i) {
            QByteArray mutado = dados;
            // One to four replacements. They may hit the same position twice or put back the byte
            // already there, and a changed letter in a text can still be valid, so an accepted
            // stream is no failure. A refused one must carry a message.
            const int trocas = 1 + static_cast<int>(gerador.bounded(4));
            for (int t = 0; t < trocas; ++t)
                mutado[gerador.bounded(static_cast<int>(mutado.size()))] =
                    static_cast<char>(gerador.bounded(256));
            TRegistroFluxo raiz;
            TLeitorFluxo r(mutado);
            if (r.LeiaRaiz(raiz))
                ++aceitos;
            else
                QVERIFY(!r.Erro().isEmpty());
        }
        QVERIFY(aceitos < 5000); // most mutations break the stream; none may crash it
    }

    void prefixFlagsAreAccepted() {
        // An inherited child at position 3: prefix 0xF3 (flags 1 and 2), then the position.
        const QByteArray dados = QByteArray("TPF0\x01R\x00\x00", 8) + Hex("f30203") +
                                 QByteArray("\x01"
                                            "C\x00\x00\x00\x00",
                                            6);
        TRegistroFluxo raiz;
        TLeitorFluxo r(dados);
        QVERIFY2(r.LeiaRaiz(raiz), qPrintable(r.Erro()));
        // The stated position does not pad the list: the root has one child although the stream
        // says 3.
        QCOMPARE(raiz.Filhos.size(), size_t(1));
        QCOMPARE(raiz.Filhos[0].Classe, QStringLiteral("C"));
    }
};

QX_TEST_MAIN(TestFluxo)
#include "test_fluxo.moc"
