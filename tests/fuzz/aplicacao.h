#pragma once

// The one offscreen application a fuzz target's inputs share, made on the first input with the bundled
// fonts registered (text is measured as the program measures it).

#include "diagram/fontes.h"

#include <QByteArray>
#include <QGuiApplication>

namespace qxfuzz {

inline void InicieAplicacao() {
    static int argc = 1;
    static char nome[] = "quadrix-fuzz";
    static char* argv[] = {nome, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QGuiApplication(argc, argv);
        qx::RegistreFontes();
        return a;
    }();
    Q_UNUSED(app);
}

} // namespace qxfuzz
