// quadrix: the desktop program. An optional argument names a model file opened at start-up.

#include "diagram/fontes.h"
#include "shell/ui/uApp.h"
#include "shell/ui/uPlataforma.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quadrix"));
    app.setApplicationDisplayName(QStringLiteral("Quadrix 3.0"));
    // The standard dialogs and Qt's own texts in Portuguese.
    QTranslator traducao;
    if (traducao.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&traducao);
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
