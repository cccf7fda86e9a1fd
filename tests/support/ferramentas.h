#pragma once

// Files and the external programs the tests read real formats with (unrtf, xsltproc, pdfinfo...). A test that
// needs one that is missing skips itself through QX_PULE_SEM; the binary then exits with 77, which CTest
// reports as skipped, but only when nothing failed.

#include "tests/support/qxtest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qxtest {

// Full path of the program on PATH; empty (and remembered as missing) when it is not installed.
QString Ferramenta(const QString& nome);
// Whether some test skipped itself for a missing program.
bool FaltouFerramenta();

// Runs a program to its end (at most a minute); its standard output, or a null array when it could not
// start, failed or timed out (the reason, with its standard error, in `erro`).
QByteArray Execute(const QString& programa, const QStringList& argumentos, QString* erro = nullptr);

// A whole file's bytes (empty when it cannot be read), and a file written with bytes, plainly.
QByteArray LeiaBytes(const QString& arq);
bool GraveBytes(const QString& arq, const QByteArray& bytes);

} // namespace qxtest

#define QX_PULE_SEM(variavel, programa)                                                                      \
    const QString variavel = qxtest::Ferramenta(QStringLiteral(programa));                                   \
    if (variavel.isEmpty()) QSKIP(programa " não está instalado")

#define QX_TEST_MAIN_FERRAMENTAS_COM(AppClass, TestClass)                                                    \
    int main(int argc, char** argv) {                                                                        \
        qxtest::PrepareAmbiente();                                                                           \
        AppClass app(argc, argv);                                                                            \
        qxtest::PrepareFontes();                                                                             \
        TestClass teste;                                                                                     \
        const int falhas = QTest::qExec(&teste, argc, argv);                                                 \
        return falhas == 0 && qxtest::FaltouFerramenta() ? 77 : falhas;                                      \
    }
