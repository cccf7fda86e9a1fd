// Writing and reading whole files: what the writer does to every kind of target (regular files, links,
// devices, pipes, folders), a full disk and a read-only folder with the previous file intact, reading that
// never waits on a device or a pipe, and the command line's options and messages.

#include "model/mer.h"
#include "model/tabela.h"
#include "model/uArquivo.h"
#include "shell/WriterMsg.h"
#include "tests/support/disco.h"
#include "tests/support/ferramentas.h"
#include "tests/support/modelos.h"
#include "tests/support/qxtest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Looks at the name itself without following a link, so a link reports S_IFLNK whatever it points
// to. A path that cannot be examined gives 0, which equals none of the types compared here.
mode_t Tipo(const QString& arq) {
    struct stat st {};
    return ::lstat(QFile::encodeName(arq).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Follows links, unlike Tipo, and keeps only the permission bits, with the set-id and sticky bits
// included. A failure gives 0, which looks the same as a file with mode 0000.
mode_t Permissoes(const QString& arq) {
    struct stat st {};
    return ::stat(QFile::encodeName(arq).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Makes a character device with the given major and minor numbers. It returns false when the
// process lacks the privilege or the file system refuses, and the caller then skips instead of
// failing.
bool Mknod(const QString& arq, unsigned maior, unsigned menor) {
    return ::mknod(QFile::encodeName(arq).constData(), S_IFCHR | 0666, makedev(maior, menor)) == 0;
}

bool Mkfifo(const QString& arq) {
    return ::mkfifo(QFile::encodeName(arq).constData(), 0666) == 0;
}

// The outcome of one run. Codigo is the program's exit code, -1 when it did not start or did not
// end in time, and -2 when it crashed. In the -1 case Ms stays 0, so a time check means something
// only after Codigo was checked.
struct TExecucao {
    int Codigo = -1;
    QString Saida;
    QString Erros;
    qint64 Ms = 0;
};

// quadrix-cli with a guard against a hang: a run that does not end within a minute fails the test.
TExecucao Execute(const QStringList& args) {
    QProcess cli;
    // The program makes its own private runtime folder; the test's would only add a warning.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    cli.setProcessEnvironment(ambiente);
    QElapsedTimer relogio;
    relogio.start();
    cli.start(QStringLiteral(QX_CLI), args);
    TExecucao r;
    if (!cli.waitForFinished(60000)) {
        // Kills the process and waits for it to end, so that no running child is left when the
        // QProcess is destroyed. The result goes back with its initial values.
        cli.kill();
        cli.waitForFinished();
        return r;
    }
    r.Ms = relogio.elapsed();
    // An exit code means nothing after a crash, so -2 takes its place and cannot be mistaken for
    // the 0 or 1 the tests expect.
    r.Codigo = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -2;
    r.Saida = QString::fromUtf8(cli.readAllStandardOutput());
    r.Erros = QString::fromUtf8(cli.readAllStandardError());
    return r;
}

// Names left in a folder (a temporary file that stayed behind shows here).
QStringList Conteudo(const QString& pasta) {
    // Hidden and System are needed to list dot files, pipes and devices as well. Sorting by name
    // lets the callers compare with a fixed list.
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                 QDir::Name);
}

// A model big enough not to fit where a small one did.
void MonteGrande(TModelo& m, int tabelas) {
    qxtest::MonteLogico(m);
    for (int i = 0; i < tabelas; ++i) {
        auto* t = new TTabela(&m);
        t->SetNome(QStringLiteral("Tabela_%1").arg(i));
        t->SetBounds(10 + 200 * (i % 10), 200 + 120 * (i / 10), 180, 66);
        qxtest::NovoCampo(m, t, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
    }
}

} // namespace

class TestGravacao : public QObject {
    Q_OBJECT

private slots:
    void regularFilesKeepTheirModeAndLinks() {
        QTemporaryDir pasta;
        const QString novo = pasta.filePath("novo.txt");
        QVERIFY(qx::GraveArquivo(novo, "um"));
        // The mask can only be read by setting it, so it is set to 0 and put back at once. A new
        // file must get 0666 less the mask, for example 0644 under a mask of 022.
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        QCOMPARE(Permissoes(novo), mode_t(0666 & ~mascara));
        // 0600 differs from what a new file gets under a usual mask, so the check after the second
        // write shows that the old mode was carried over.
        QVERIFY(::chmod(QFile::encodeName(novo).constData(), 0600) == 0);
        QVERIFY(qx::GraveArquivo(novo, "dois"));
        QCOMPARE(qxtest::LeiaBytes(novo), QByteArray("dois"));
        QCOMPARE(Permissoes(novo), mode_t(0600));
        // Through a link the file it points to is replaced; the link stays a link.
        const QString ligacao = pasta.filePath("ligacao.txt");
        QVERIFY(QFile::link(novo, ligacao));
        QVERIFY(qx::GraveArquivo(ligacao, "tres"));
        QCOMPARE(Tipo(ligacao), mode_t(S_IFLNK));
        QCOMPARE(qxtest::LeiaBytes(novo), QByteArray("tres"));
        // Exactly the two names: neither the writes nor the replacement through the link may leave
        // a temporary file behind.
        QCOMPARE(Conteudo(pasta.path()), QStringList({"ligacao.txt", "novo.txt"}));
    }

    // Goes from the targets that any user can create to those that need root, so the checks on the
    // folder and the pipe have already run when the test is skipped further down.
    void targetsThatAreNoRegularFile() {
        QTemporaryDir pasta;
        qx::TGravacao r;
        // A folder is refused.
        QVERIFY(!qx::GraveArquivo(pasta.path(), "x", r));
        QCOMPARE(r.Causa, QStringLiteral("o caminho é uma pasta"));
        // A pipe is written while some process reads it, refused at once while none does.
        const QString pipe = pasta.filePath("pipe.xml");
        QVERIFY(Mkfifo(pipe));
        // Opening a pipe for writing normally waits until a reader appears. The writer must come
        // back with an error instead, or this line would hang.
        QVERIFY(!qx::GraveArquivo(pipe, "x", r));
        QCOMPARE(r.Causa, QStringLiteral("nenhum processo está lendo o pipe"));
        // O_NONBLOCK lets the reading end open with no writer present. The test itself becomes the
        // reader, and the few bytes wait in the pipe's buffer until they are read below.
        const int leitor = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(leitor >= 0);
        QVERIFY2(qx::GraveArquivo(pipe, "pelo pipe", r), qPrintable(r.Erro));
        // Filled with zeros so that the 9 bytes read end in a terminator and can be compared as a
        // string.
        char lido[32] = {};
        QCOMPARE(::read(leitor, lido, sizeof lido), ssize_t(9));
        QCOMPARE(QByteArray(lido), QByteArray("pelo pipe"));
        ::close(leitor);
        // The pipe must still be a pipe; replacing the name with a new file would show up here as
        // a regular one.
        QCOMPARE(Tipo(pipe), mode_t(S_IFIFO));
        if (::geteuid() != 0) QSKIP("device nodes need root (mknod)");
        // Devices are written in place: the node stays, a full one reports the system's reason.
        const QString cheio = pasta.filePath("cheio");
        const QString nulo = pasta.filePath("nulo.xml");
        if (!Mknod(cheio, 1, 7) || !Mknod(nulo, 1, 3)) // as /dev/full and /dev/null
            QSKIP("device nodes cannot be made here");
        // On a file system mounted without devices the node can be made but not opened, so making
        // it is not proof enough.
        const int teste = ::open(QFile::encodeName(nulo).constData(), O_WRONLY);
        if (teste < 0) QSKIP("device nodes cannot be opened here (a nodev file system)");
        ::close(teste);
        QVERIFY(!qx::GraveArquivo(cheio, "x", r));
        QCOMPARE(r.Causa, QStringLiteral("No space left on device"));
        QCOMPARE(
            r.Erro,
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": No space left on device").arg(cheio));
        QVERIFY(qx::GraveArquivo(nulo, "x", r));
        QCOMPARE(Tipo(cheio), mode_t(S_IFCHR));
        QCOMPARE(Tipo(nulo), mode_t(S_IFCHR));
        // The same through a save and the command line: no success line, the node untouched.
        for (const QString& alvo : {cheio, pasta.filePath("cheio.xml")}) {
            if (alvo != cheio) QVERIFY(Mknod(alvo, 1, 7));
            TWriterMsg writer;
            qxtest::ModeloGravador m;
            m.SetWriter(&writer);
            qxtest::MonteLogico(m);
            QVERIFY(!m.Salvar(alvo));
            // One failed save must give one message, with the system's reason at its end.
            QCOMPARE(m.Erros.size(), 1);
            QVERIFY2(m.Erros[0].endsWith(QStringLiteral("\": No space left on device")),
                     qPrintable(m.Erros[0]));
            for (const TLinhaLog& linha : writer.Linhas())
                QVERIFY(!linha.Texto.startsWith(QLatin1String("Esquema salvo em")));
            const TExecucao e = Execute({"--verbose", "resave", qxtest::Dado("modelos/logico.xml"), alvo});
            QCOMPARE(e.Codigo, 1);
            QVERIFY2(e.Erros.contains(
                         QStringLiteral("Erro ao salvar o arquivo. Processo finalizado!\nArquivo:\"%1\"\n")
                             .arg(alvo)),
                     qPrintable(e.Erros));
            QVERIFY(e.Erros.contains(QStringLiteral("No space left on device")));
            QVERIFY(!e.Erros.contains(QStringLiteral("Esquema salvo em")));
            QCOMPARE(Tipo(alvo), mode_t(S_IFCHR));
        }
        // The null device takes everything, so here the program must report success and still
        // leave the node a device, not a file put in its place.
        QCOMPARE(Execute({"resave", qxtest::Dado("modelos/logico.xml"), nulo}).Codigo, 0);
        QCOMPARE(Tipo(nulo), mode_t(S_IFCHR));
    }

    // A tmpfs of its own, in a private mount namespace, filled up.
    void aFullDiskLeavesThePreviousFile() {
        QTemporaryDir base;
        const QString pasta = base.filePath("cheia");
        QVERIFY(QDir().mkdir(pasta));
        // Declared after base, so it is destroyed before the temporary folder that holds its mount
        // point. A reason in Motivo means the disk could not be set up, and the test is skipped.
        const qxtest::TDiscoProprio disco(pasta, "256k");
        if (!disco.Motivo().isEmpty()) QSKIP(qPrintable(disco.Motivo()));
        TModelo pequeno;
        qxtest::MonteLogico(pequeno);
        QVERIFY(pequeno.Salvar(pasta + "/m.xml"));
        QVERIFY(pequeno.Salvar(pasta + "/m.qxm"));
        // The bytes of both formats are kept now and compared at the end, after the failed saves
        // made here and the one made by the command line.
        const QByteArray antesXml = qxtest::LeiaBytes(pasta + "/m.xml");
        const QByteArray antesQxm = qxtest::LeiaBytes(pasta + "/m.qxm");
        // What is left is filled, but for a few kilobytes.
        {
            QFile enchimento(pasta + "/enchimento");
            // Unbuffered, so each write reaches the disk and its result tells whether there was
            // room. With a buffer, writes could seem to succeed after the disk was full.
            QVERIFY(enchimento.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray bloco(4096, 'x');
            // Ends at the first block that is not written whole, whether it was cut short or
            // refused.
            while (enchimento.write(bloco) == bloco.size()) {
            }
        }
        // Gives back 8192 bytes, two of the blocks written above. That leaves a little room to
        // begin a file, but not enough for a model of 60 tables.
        QVERIFY(QFile::resize(pasta + "/enchimento", QFileInfo(pasta + "/enchimento").size() - 8192));
        TModelo grande;
        MonteGrande(grande, 60);
        for (const QString nome : {"m.xml", "m.qxm"}) {
            TWriterMsg writer;
            qxtest::ModeloGravador m;
            m.SetWriter(&writer);
            MonteGrande(m, 60);
            QVERIFY(!m.Salvar(pasta + '/' + nome));
            QCOMPARE(m.Erros.size(), 1);
            QVERIFY2(m.Erros[0].endsWith(QStringLiteral("No space left on device")), qPrintable(m.Erros[0]));
            for (const TLinhaLog& linha : writer.Linhas())
                QVERIFY(!linha.Texto.startsWith(QLatin1String("Esquema salvo em")));
        }
        // The source for the command line is saved outside the full disk, where it fits. The child
        // process inherits the mount namespace and so sees the same small disk at the target path.
        QVERIFY(grande.Salvar(base.filePath("grande.xml")));
        const TExecucao e = Execute({"resave", base.filePath("grande.xml"), pasta + "/m.xml"});
        QCOMPARE(e.Codigo, 1);
        QVERIFY2(e.Erros.contains(QStringLiteral("No space left on device")), qPrintable(e.Erros));
        QCOMPARE(qxtest::LeiaBytes(pasta + "/m.xml"), antesXml);
        QCOMPARE(qxtest::LeiaBytes(pasta + "/m.qxm"), antesQxm);
        // The filler and the two old files, and nothing more: a failed save must remove whatever
        // it had begun to write.
        QCOMPARE(Conteudo(pasta), QStringList({"enchimento", "m.qxm", "m.xml"}));
    }

    // A folder that takes no new file: a file that may not be written is refused (previous content kept);
    // one that may is written in place, and the log says so.
    void aReadOnlyFolder() {
        QTemporaryDir base;
        // A temporary folder is open to its owner alone. Without this the unprivileged part could
        // not reach the file, and the refusal would come from the wrong place.
        QVERIFY(::chmod(QFile::encodeName(base.path()).constData(), 0755) == 0);
        const QString pasta = base.filePath("leitura");
        QVERIFY(QDir().mkdir(pasta));
        const QString arq = pasta + "/m.xml";
        TModelo anterior;
        qxtest::MonteLogico(anterior);
        QVERIFY(anterior.Salvar(arq));
        const QByteArray antes = qxtest::LeiaBytes(arq);
        QVERIFY(::chmod(QFile::encodeName(arq).constData(), 0444) == 0);
        QVERIFY(::chmod(QFile::encodeName(pasta).constData(), 0555) == 0);
        // Makes the folder writable again so that its contents can be removed. It also runs when a
        // check fails and returns early, and it runs before base is destroyed.
        const auto restaure = qScopeGuard([&] { ::chmod(QFile::encodeName(pasta).constData(), 0755); });
        {
            // Root is not held back by permission bits, so the save has to run without that
            // privilege. The block ends before the next chmod, which needs the privilege back.
            qxtest::TComoNinguem ninguem;
            if (!ninguem.Ativo()) QSKIP("cannot drop file-system privileges");
            TWriterMsg writer;
            qxtest::ModeloGravador m;
            m.SetWriter(&writer);
            MonteGrande(m, 3);
            QVERIFY(!m.Salvar(arq));
            // The model separates the parts of its message with carriage returns; the command line
            // prints the same message with line feeds, as the device test expects.
            QCOMPARE(
                m.Erros,
                QStringList({QStringLiteral("Erro ao salvar o arquivo. Processo finalizado!\rArquivo:\"%1\"\r"
                                            "Não foi possível gravar o arquivo \"%1\": Permission denied")
                                 .arg(arq)}));
            for (const TLinhaLog& linha : writer.Linhas())
                QVERIFY(!linha.Texto.startsWith(QLatin1String("Esquema salvo em")));
            QCOMPARE(qxtest::LeiaBytes(arq), antes);
            QCOMPARE(Conteudo(pasta), QStringList({"m.xml"}));
        }
        // Now the file may be written by anyone while the folder still takes no new name. Writing
        // in place is then the only way left.
        QVERIFY(::chmod(QFile::encodeName(arq).constData(), 0666) == 0);
        {
            // No check of Ativo is needed: had the privileges not been droppable, the first block
            // would already have skipped the test.
            qxtest::TComoNinguem ninguem;
            TWriterMsg writer;
            TModelo m;
            m.SetWriter(&writer);
            MonteGrande(m, 3);
            QVERIFY(m.Salvar(arq));
            QStringList log;
            for (const TLinhaLog& linha : writer.Linhas())
                log.append(linha.Texto);
            // The expected warning is built by the writer's own Aviso, from a result whose last
            // member is true, so its wording is not repeated here.
            QVERIFY2(log.contains(qx::TGravacao{QString(), QString(), true}.Aviso(arq)),
                     qPrintable(log.join('\n')));
            QVERIFY(log.contains(QStringLiteral("Esquema salvo em %1").arg(arq)));
        }
        // Written whole, as a save elsewhere writes it.
        TModelo mesmo;
        MonteGrande(mesmo, 3);
        QVERIFY(mesmo.Salvar(base.filePath("m.xml")));
        QCOMPARE(qxtest::LeiaBytes(arq), qxtest::LeiaBytes(base.filePath("m.xml")));
        QCOMPARE(Conteudo(pasta), QStringList({"m.xml"}));
    }

    // A file made read-only is not replaced though its folder takes new files; its owner may still choose
    // another name. Root writes it as before.
    void aReadOnlyFileInAWritableFolder() {
        QTemporaryDir base;
        // Open to all, so the unprivileged user may create files here. Only the mode of m.xml
        // itself can then cause the refusal.
        QVERIFY(::chmod(QFile::encodeName(base.path()).constData(), 0777) == 0);
        const QString arq = base.filePath("m.xml");
        TModelo anterior;
        qxtest::MonteLogico(anterior);
        QVERIFY(anterior.Salvar(arq));
        const QByteArray antes = qxtest::LeiaBytes(arq);
        QVERIFY(::chmod(QFile::encodeName(arq).constData(), 0444) == 0);
        {
            qxtest::TComoNinguem ninguem;
            if (!ninguem.Ativo()) QSKIP("cannot drop file-system privileges");
            qxtest::ModeloGravador m;
            MonteGrande(m, 3);
            QVERIFY(!m.Salvar(arq));
            QCOMPARE(m.Erros.size(), 1);
            QVERIFY2(
                m.Erros.first().endsWith(
                    QStringLiteral("Não foi possível gravar o arquivo \"%1\": Permission denied").arg(arq)),
                qPrintable(m.Erros.first()));
            QCOMPARE(qxtest::LeiaBytes(arq), antes);
            QCOMPARE(Conteudo(base.path()), QStringList({"m.xml"}));
            // The same model goes through under another name in the same folder, which shows that
            // the refusal concerned the file and left the model able to save.
            QVERIFY(m.Salvar(base.filePath("outro.xml")));
        }
        // What follows holds for root alone, who may write the file in spite of its 0444 mode.
        if (::geteuid() != 0) return;
        TModelo raiz;
        MonteGrande(raiz, 3);
        QVERIFY(raiz.Salvar(arq));
        QVERIFY(qxtest::LeiaBytes(arq) != antes);
    }

    // Reading refuses whatever is not a regular file without waiting on it, and holds files to the limit.
    void boundedReading() {
        QTemporaryDir pasta;
        QByteArray bytes;
        QString causa;
        // This device never ends, so a reader that went by the content would go on until it
        // reached the limit.
        QVERIFY(!qx::LeiaArquivo(QStringLiteral("/dev/zero"), bytes, &causa));
        QCOMPARE(causa, QStringLiteral("é um dispositivo, não um arquivo"));
        const QString pipe = pasta.filePath("pipe.xml");
        QVERIFY(Mkfifo(pipe));
        // No process writes to this pipe, so simply opening it for reading would wait forever.
        QVERIFY(!qx::LeiaArquivo(pipe, bytes, &causa));
        QCOMPARE(causa, QStringLiteral("é um pipe, não um arquivo"));
        QVERIFY(!qx::LeiaArquivo(pasta.path(), bytes, &causa));
        QCOMPARE(causa, QStringLiteral("é uma pasta, não um arquivo"));
        QVERIFY(!qx::LeiaArquivo(pasta.filePath("nada"), bytes, &causa));
        QCOMPARE(causa, QStringLiteral("o arquivo não existe"));
        const QString pequeno = pasta.filePath("dez.txt");
        QVERIFY(qxtest::GraveBytes(pequeno, "0123456789"));
        // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with a limit
        // of 9.
        QVERIFY(qx::LeiaArquivo(pequeno, bytes, &causa, 10));
        QCOMPARE(bytes, QByteArray("0123456789"));
        QVERIFY(!qx::LeiaArquivo(pequeno, bytes, &causa, 9));
        QCOMPARE(causa, QStringLiteral("o arquivo é maior que o limite de leitura de 9 bytes"));
        // A sparse file just past the limit: refused from its size, nothing read.
        const QString enorme = pasta.filePath("enorme.qxm");
        QVERIFY(qxtest::GraveBytes(enorme, QByteArray()));
        // Extending an empty file takes almost no disk space, yet it reports a size one byte past
        // the default limit.
        QVERIFY(QFile::resize(enorme, qx::LimiteDeLeitura + 1));
        QVERIFY(!qx::LeiaArquivo(enorme, bytes, &causa));
        QCOMPARE(causa, QStringLiteral("o arquivo é maior que o limite de leitura de 2 GiB"));
    }

    // The "@" stands for the temporary folder, which exists only once the test runs. The messages
    // are complete, since the whole error output is compared. The ending of the name decides
    // between the XML and the binary wording, and a name without one counts as binary.
    void boundedReadingFromTheCommandLine_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("/dev/zero")
            << "/dev/zero"
            << "Erro: Erro ao abrir o arquivo binário!\n\"/dev/zero\": é um dispositivo, "
               "não um arquivo\n";
        QTest::newRow("pipe as XML")
            << "@/pipe.xml"
            << "Erro: Erro ao abrir o arquivo XML!\n\"@/pipe.xml\": é um pipe, não um "
               "arquivo\n";
        QTest::newRow("pipe as binary")
            << "@/pipe.qxm"
            << "Erro: Erro ao abrir o arquivo binário!\n\"@/pipe.qxm\": é um pipe, "
               "não um arquivo\n";
        QTest::newRow("past 2 GiB")
            << "@/enorme.qxm"
            << "Erro: Erro ao abrir o arquivo binário!\n\"@/enorme.qxm\": o arquivo é "
               "maior que o limite de leitura de 2 GiB\n";
    }
    void boundedReadingFromTheCommandLine() {
        QFETCH(QString, arquivo);
        QFETCH(QString, mensagem);
        QTemporaryDir pasta;
        // Both pipes and the huge file are made for every row, though a row uses one of them at
        // most.
        QVERIFY(Mkfifo(pasta.filePath("pipe.xml")) && Mkfifo(pasta.filePath("pipe.qxm")));
        QVERIFY(qxtest::GraveBytes(pasta.filePath("enorme.qxm"), QByteArray()));
        QVERIFY(QFile::resize(pasta.filePath("enorme.qxm"), qx::LimiteDeLeitura + 1));
        // Path and message get the same folder. The "/dev/zero" row has no "@" and stays as it is.
        arquivo.replace('@', pasta.path());
        mensagem.replace('@', pasta.path());
        const TExecucao e = Execute({"info", arquivo});
        QCOMPARE(e.Codigo, 1);
        QCOMPARE(e.Erros, mensagem);
        QCOMPARE(e.Saida, QString());
        qInfo("refused in %lld ms", e.Ms);
        // Less than a second, start of the program included, leaves no time for reading 2 GiB or
        // waiting on a pipe. A run that hung has already failed on its exit code above.
        QVERIFY2(e.Ms < 1000, qPrintable(QString::number(e.Ms)));
    }

    // The test creates none of the files named here: the arguments alone must settle the outcome.
    // Rows with code 0 leave the first line empty because it is not compared for them.
    void commandLineOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("primeiraLinha");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "";
        // The help option wins even though the verb lacks its file, so the result is 0 and not a
        // complaint about a missing argument.
        QTest::newRow("-h after a verb") << QStringList{"ddl", "-h"} << 0 << "";
        QTest::newRow("nothing") << QStringList{} << 1 << "quadrix-cli: falta o verbo";
        QTest::newRow("unknown verb")
            << QStringList{"abra", "m.xml"} << 1 << "quadrix-cli: verbo desconhecido \"abra\"";
        QTest::newRow("unknown option first")
            << QStringList{"--abra"} << 1 << "quadrix-cli: opção desconhecida \"--abra\"";
        QTest::newRow("unknown option of a verb")
            << QStringList{"ddl", "m.xml", "-o", "s.sql", "--engine", "pg"} << 1
            << "quadrix-cli: ddl: opção desconhecida \"--engine\"";
        QTest::newRow("option without its value")
            << QStringList{"convert", "m.xml", "-o"} << 1
            << "quadrix-cli: convert: a opção \"-o\" precisa de um valor";
        QTest::newRow("missing output")
            << QStringList{"resave", "m.xml"} << 1 << "quadrix-cli: resave: falta o arquivo de saída";
        QTest::newRow("one argument too many")
            << QStringList{"info", "a.xml", "b.xml"} << 1 << "quadrix-cli: info: argumento a mais \"b.xml\"";
        QTest::newRow("both ways of answering")
            << QStringList{"convert", "m.xml", "-o", "l.xml", "--accept-all", "--answers", "r.txt"} << 1
            << "quadrix-cli: convert: --answers e --accept-all não podem ser usados juntos";
    }
    void commandLineOptions() {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, primeiraLinha);
        const TExecucao e = Execute(args);
        QCOMPARE(e.Codigo, codigo);
        // The usage goes where it was asked for: the standard output for help, the error output otherwise.
        const QString uso = codigo == 0 ? e.Saida : e.Erros;
        QVERIFY2(uso.contains(QStringLiteral("uso: quadrix-cli info ARQUIVO\n")), qPrintable(uso));
        if (codigo == 0) {
            QCOMPARE(e.Erros, QString());
        } else {
            // Only the first line is compared, because the usage text comes in the same output.
            // The other output must stay empty, in the success case as well as here.
            QCOMPARE(e.Erros.section('\n', 0, 0), primeiraLinha);
            QCOMPARE(e.Saida, QString());
        }
    }
};

QX_TEST_MAIN(TestGravacao)
#include "test_gravacao.moc"
