// quadrix: the desktop program.

#include "diagram/fontes.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString erro;
    if (!qx::RegistreFontes(&erro)) {
        QMessageBox::critical(nullptr, QStringLiteral("Quadrix"), erro);
        return 1;
    }
    QMainWindow janela;
    janela.show();
    return app.exec();
}
