// quadrix: the desktop program. An optional argument names a model file opened at start-up.

#include "diagram/fontes.h"
#include "shell/ui/uApp.h"
#include "shell/ui/uPlataforma.h"
#include "shell/ui/uTraducao.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quadrix"));
    // The standard dialogs and Qt's own texts in Portuguese.
    qx::InstaleTraducaoDoQt(app);
    QString erro;
    if (!qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        CaixaDeErro(nullptr, erro);
        return 1;
    }
    QStringList argumentos = app.arguments();
    argumentos.removeFirst();
    TqxFmPrincipal janela(argumentos);
    janela.showMaximized();
    return app.exec();
}
