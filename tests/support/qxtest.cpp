#include "tests/support/qxtest.h"

#include "diagram/fontes.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace qxtest {

void PrepareAmbiente() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "UTC");
    qputenv("LANG", "C.UTF-8");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString pasta = QDir::temp().filePath(QStringLiteral("qxtest-runtime"));
        QDir().mkpath(pasta);
        QFile::setPermissions(pasta,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", pasta.toLocal8Bit());
    }
}

void PrepareFontes() {
    QString erro;
    if (!qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        std::exit(3);
    }
}

QString Dado(const QString& relativo) {
    return QStringLiteral(QX_TEST_DATA "/") + relativo;
}

} // namespace qxtest
