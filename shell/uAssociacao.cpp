/*
 * Installs the desktop association for one user: it builds the desktop entry from text bundled in
 * the Qt resources, writes that entry with the type package and icons under a data folder, then
 * runs the tools that index them. A program path passes through ArgumentoDeExec into
 * EntradaDeDesktop, and Associe stores the result. Associe starts tools only through the executor
 * it is given, whose signature ExecuteExterno matches, so the caller can swap how they run. Steps
 * run in a fixed order and the first failure ends the work with false, leaving in place what was
 * already written.
 */
#include "shell/uAssociacao.h"

#include "model/uArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString NomeDaEntrada = QStringLiteral("quadrix.desktop");
const QStringList Tipos = {QStringLiteral("application/x-quadrix-modelo"),
                           QStringLiteral("application/x-quadrix-modelo+xml")};

// A resource that cannot be opened gives an empty array instead of an error; EntradaDeDesktop
// passes that emptiness on to its own caller.
QByteArray Recurso(const QString& nome) {
    QFile f(QStringLiteral(":/desktop/") + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A variable that is set but empty counts as unset, because both cases read as an empty string
// here.
QString Variavel(const char* nome, const QString& padrao) {
    const QString valor = qEnvironmentVariable(nome);
    return valor.isEmpty() ? padrao : valor;
}

} // namespace

namespace qx {

QString PastaDeDadosDoUsuario() {
    return Variavel("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"));
}

QStringList PastasDeDadosDoSistema() {
    // Empty parts are dropped, so "/a::/b" gives two folders. An empty folder name would make QDir
    // look in the current directory.
    return Variavel("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))
        .split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QString ArgumentoDeExec(const QString& argumento) {
    // An empty result means refusal and nothing else, since an empty argument comes out as a pair
    // of quotes.
    for (const QChar c : argumento) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return QString();
    }
    static const QString reservados = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool citar = argumento.isEmpty() || std::any_of(argumento.begin(), argumento.end(),
                                                          [](QChar c) { return reservados.contains(c); });
    QString arg;
    if (citar) {
        arg += QLatin1Char('"');
        for (const QChar c : argumento) {
            // These four characters stay special inside double quotes; the other reserved ones,
            // such as a space, need only the quotes.
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                arg += QLatin1Char('\\');
            arg += c;
        }
        arg += QLatin1Char('"');
    } else {
        arg = argumento;
    }
    // Backslash doubling has to follow the quoting so that it also doubles the backslashes added
    // there: a$b becomes "a\$b" and then "a\\$b", while a\b ends with four backslashes.
    arg.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // The string-value escapes come on top of the quoting: a backslash is written twice.
    arg.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return arg;
}

QByteArray EntradaDeDesktop(const QString& programa) {
    QString texto = QString::fromUtf8(Recurso(QStringLiteral("quadrix.desktop")));
    if (programa.isEmpty()) return texto.toUtf8();
    const QString arg = ArgumentoDeExec(programa);
    if (arg.isEmpty() || texto.isEmpty()) return QByteArray();
    QStringList linhas = texto.split(QLatin1Char('\n'));
    for (QString& linha : linhas) {
        // The whole old value is replaced. The %f field code is joined on after escaping, or its
        // percent sign would be doubled too: /opt/my app/q gives Exec="/opt/my app/q" %f.
        if (linha.startsWith(QLatin1String("Exec=")))
            linha = QStringLiteral("Exec=") + arg + QStringLiteral(" %f");
    }
    return linhas.join(QLatin1Char('\n')).toUtf8();
}

QByteArray PacoteDeTipos() {
    return Recurso(QStringLiteral("quadrix-mime.xml"));
}

// Each file is searched for across all the folders on its own, so the types in one folder and the
// entry in another also count as an association.
bool AssociacaoExiste(const QStringList& pastasDeDados) {
    const auto tem = [&](const QString& relativo) {
        return std::any_of(pastasDeDados.begin(), pastasDeDados.end(), [&](const QString& pasta) {
            return QFile::exists(QDir(pasta).filePath(relativo));
        });
    };
    return tem(QStringLiteral("mime/packages/quadrix.xml")) &&
           tem(QStringLiteral("applications/") + NomeDaEntrada);
}

bool ExecuteExterno(const QString& programa, const QStringList& argumentos, QString* erro) {
    QProcess processo;
    // Error output joins standard output, so the failure message below carries both.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa, argumentos);
    if (!processo.waitForStarted(10000)) {
        if (erro) *erro = QStringLiteral("%1: %2").arg(programa, processo.errorString());
        return false;
    }
    if (!processo.waitForFinished(60000)) {
        // After the kill, waits for the process to end before the QProcess object goes out of
        // scope.
        processo.kill();
        processo.waitForFinished();
        if (erro) *erro = QStringLiteral("%1: não terminou em 60 s").arg(programa);
        return false;
    }
    // The exit code has a meaning only after a normal exit, so a crash is tested for separately.
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        if (erro)
            *erro = QStringLiteral("%1 terminou com o código %2: %3")
                        .arg(programa)
                        .arg(processo.exitCode())
                        .arg(QString::fromLocal8Bit(processo.readAll()).trimmed());
        return false;
    }
    return true;
}

bool Associe(const QString& pastaDeDados, const QString& programa, const TExecutor& executor, QString* erro) {
    // Built before any folder or file is created, so a path that cannot be written leaves the data
    // folder untouched.
    const QByteArray entrada = EntradaDeDesktop(programa);
    if (entrada.isEmpty()) {
        if (erro)
            *erro =
                QStringLiteral("O caminho do programa \"%1\" não pode ser escrito numa entrada de desktop.")
                    .arg(programa);
        return false;
    }
    const QDir dados(pastaDeDados);
    const struct {
        QString Destino;
        QByteArray Bytes;
    } arquivos[] = {
        {QStringLiteral("mime/packages/quadrix.xml"), PacoteDeTipos()},
        {QStringLiteral("icons/hicolor/scalable/apps/quadrix.svg"), Recurso(QStringLiteral("quadrix.svg"))},
        {QStringLiteral("icons/hicolor/48x48/apps/quadrix.png"), Recurso(QStringLiteral("quadrix-48.png"))},
        {QStringLiteral("icons/hicolor/256x256/apps/quadrix.png"),
         Recurso(QStringLiteral("quadrix-256.png"))},
        // Last: its presence is what says the association exists.
        {QStringLiteral("applications/") + NomeDaEntrada, entrada},
    };
    for (const auto& a : arquivos) {
        const QString caminho = dados.filePath(a.Destino);
        if (!QDir().mkpath(QFileInfo(caminho).absolutePath())) {
            if (erro)
                *erro = QStringLiteral("Não foi possível criar a pasta \"%1\".")
                            .arg(QFileInfo(caminho).absolutePath());
            return false;
        }
        if (!GraveArquivo(caminho, a.Bytes, erro)) return false;
    }
    // The one tool that must be present: without it the type package just written would not enter
    // the user's type database.
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (mime.isEmpty()) {
        if (erro)
            *erro = QStringLiteral(
                "O programa update-mime-database (pacote shared-mime-info) não foi encontrado.");
        return false;
    }
    if (!executor(mime, {dados.filePath(QStringLiteral("mime"))}, erro)) return false;
    // The desktop entry's cache and the default application: desktops without these tools read the entry
    // itself.
    const QString desktop = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    // A missing tool is skipped, but one that is found and fails makes the whole call fail; the
    // same holds for xdg-mime below.
    if (!desktop.isEmpty() && !executor(desktop, {dados.filePath(QStringLiteral("applications"))}, erro))
        return false;
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty() &&
        !executor(xdgMime, QStringList{QStringLiteral("default"), NomeDaEntrada} + Tipos, erro))
        return false;
    return true;
}

} // namespace qx
