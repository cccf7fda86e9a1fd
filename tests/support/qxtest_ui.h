#pragma once

// Main of the widget tests: a QApplication on the headless platform, with the program's files (Conf.chc,
// the models folders) in a temporary QUADRIX_HOME of the binary's own unless one is set.

#include "tests/support/qxtest.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace qxtest {
inline void PrepareCasa(QTemporaryDir& casa) {
    QStandardPaths::setTestModeEnabled(true);
    if (qEnvironmentVariableIsEmpty("QUADRIX_HOME")) qputenv("QUADRIX_HOME", casa.path().toLocal8Bit());
}
} // namespace qxtest

#define QX_TEST_MAIN_UI(TestClass)                                                                           \
    int main(int argc, char** argv) {                                                                        \
        qxtest::PrepareAmbiente();                                                                           \
        QApplication app(argc, argv);                                                                        \
        qxtest::PrepareFontes();                                                                             \
        QTemporaryDir casa;                                                                                  \
        qxtest::PrepareCasa(casa);                                                                           \
        TestClass teste;                                                                                     \
        return QTest::qExec(&teste, argc, argv);                                                             \
    }
