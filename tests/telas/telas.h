#pragma once

// Shared by the screenshot programs of tests/telas: one window shown, laid out and saved as a PNG.

#include <QString>
#include <QTest>
#include <QWidget>
#include <cstdio>

namespace qxtest {

// Shows `janela` at the size every screenshot of the main window takes; false when it never appeared.
inline bool Exponha(QWidget& janela) {
    janela.resize(1280, 800);
    janela.show();
    return QTest::qWaitForWindowExposed(&janela);
}

// Shows `w`, lets it settle and writes its picture to `arquivo`; false (said on the standard error) when
// the window never appeared or the file could not be written.
inline bool SalveTela(QWidget& w, const QString& arquivo) {
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) {
        std::fprintf(stderr, "a janela de %s não apareceu\n", qPrintable(arquivo));
        return false;
    }
    QTest::qWait(200);
    if (!w.grab().save(arquivo)) {
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivo));
        return false;
    }
    std::printf("%s\n", qPrintable(arquivo));
    return true;
}

} // namespace qxtest
