#pragma once

// Shared helpers of the test binaries: a headless main, the fixture folder, and small builders.

#include <QGuiApplication>
#include <QString>
#include <QTest>

namespace qxtest {

// Forces the headless platform, a fixed locale and time zone and a private runtime folder. Must run before
// the application object is created.
void PrepareAmbiente();

// Registers the bundled fonts; aborts the test binary when they cannot be loaded.
void PrepareFontes();

// Path of a file under tests/data.
QString Dado(const QString& relativo);

} // namespace qxtest

#define QX_TEST_MAIN_COM(AppClass, TestClass)                                                                \
    int main(int argc, char** argv) {                                                                        \
        qxtest::PrepareAmbiente();                                                                           \
        AppClass app(argc, argv);                                                                            \
        qxtest::PrepareFontes();                                                                             \
        TestClass teste;                                                                                     \
        return QTest::qExec(&teste, argc, argv);                                                             \
    }

// Core tests: a QGuiApplication (fonts and painting, no widgets).
#define QX_TEST_MAIN(TestClass) QX_TEST_MAIN_COM(QGuiApplication, TestClass)
