/*
 * Runs outside programs and moves whole files, reporting failure through the returned value. A
 * lookup that fails sets a flag for the rest of the process, which FaltouFerramenta reads when
 * main picks the exit code.
 */
#include "tests/support/ferramentas.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace qxtest {

namespace {
bool Faltou = false;
}

QString Ferramenta(const QString& nome) {
    const QString caminho = QStandardPaths::findExecutable(nome);
    if (caminho.isEmpty()) Faltou = true;
    return caminho;
}

bool FaltouFerramenta() {
    return Faltou;
}

QByteArray Execute(const QString& programa, const QStringList& argumentos, QString* erro) {
    QProcess processo;
    processo.start(programa, argumentos);
    const auto falha = [&](const QString& motivo) {
        if (erro)
            *erro = QStringLiteral("%1: %2 %3")
                        .arg(programa, motivo, QString::fromLocal8Bit(processo.readAllStandardError()));
        return QByteArray();
    };
    if (!processo.waitForStarted()) return falha(QStringLiteral("não iniciou"));
    if (!processo.waitForFinished(60000)) {
        processo.kill();
        // Waits for the killed program to end, so that processo is not destroyed while it still
        // runs.
        processo.waitForFinished();
        return falha(QStringLiteral("não terminou em um minuto"));
    }
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        return falha(QStringLiteral("saiu com %1").arg(processo.exitCode()));
    QByteArray saida = processo.readAllStandardOutput();
    // Success without output must stay apart from failure: a null array means failure, an empty
    // one does not.
    if (saida.isNull()) saida = QByteArray("");
    return saida;
}

QByteArray LeiaBytes(const QString& arq) {
    QFile f(arq);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool GraveBytes(const QString& arq, const QByteArray& bytes) {
    QFile f(arq);
    // Opening truncates an existing file, so its old contents are lost even when the write then
    // fails.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace qxtest
