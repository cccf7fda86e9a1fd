// quadrix: the desktop program. An optional argument names a model file to open at start-up.

#include "diagram/fontes.h"
#include "shell/ui/uApp.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString erro;
    if (!qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        QMessageBox::critical(nullptr, QStringLiteral("Quadrix"), erro);
        return 1;
    }
    TqxFmPrincipal janela;
    const QStringList args = app.arguments();
    if (args.size() > 1) janela.Abra(args[1]);
    janela.show();
    return app.exec();
}
