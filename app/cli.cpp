// quadrix-cli: the headless executable.

#include "diagram/fontes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace {
int Uso() {
    std::fprintf(stderr, "uso: quadrix-cli <comando> [argumentos]\n");
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString erro;
    if (!qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    const QStringList args = app.arguments();
    if (args.size() < 2) return Uso();
    return Uso();
}
