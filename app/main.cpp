// quadrix: the desktop program.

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
    janela.show();
    return app.exec();
}
