/*
 * Loads the Brazilian Portuguese qtbase catalogue into a translator parented to the application,
 * then installs it.
 */
#include "shell/ui/uTraducao.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qx {
bool InstaleTraducaoDoQt(QCoreApplication& app) {
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Without this the unused translator would stay until `app` is destroyed.
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}
} // namespace qx
