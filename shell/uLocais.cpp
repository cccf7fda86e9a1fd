/*
 * Decides where the configuration, data and models live, and creates those folders.
 * LocaisDoSistema collects the environment and the platform's standard folders and hands them to
 * LocaisDe, which picks the first layout that applies. Choosing creates nothing, so CrieLocais has
 * to run before anything is written there.
 */
#include "shell/uLocais.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace qx {

// Leaves exactly one slash at the end: "a//" becomes "a/", while "/" stays as it is and an empty
// path becomes "/".
QString ComSeparador(const QString& pasta) {
    QString p = QDir::fromNativeSeparators(pasta);
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    return p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}

TLocais LocaisDe(const QString& home, const QString& pastaDoPrograma, const QString& pastaConfig,
                 const QString& pastaDados, const QString& pastaDocumentos) {
    TLocais l;
    const auto portatil = [&l](const QString& pasta) {
        l.Portatil = true;
        l.appDir = ComSeparador(QDir::cleanPath(pasta));
        l.cfgFile = l.appDir + QStringLiteral("Conf.chc");
        l.Modelos = l.appDir + QStringLiteral("Modelos/");
    };
    // A home folder given explicitly wins, whether or not it exists yet.
    if (!home.isEmpty()) {
        portatil(QDir(home).absolutePath());
        return l;
    }
    const QFileInfo programa(pastaDoPrograma);
    // The program's own folder counts only if it can be written to and already holds Conf.chc.
    if (!pastaDoPrograma.isEmpty() && programa.isDir() && programa.isWritable() &&
        QFileInfo::exists(QDir(pastaDoPrograma).filePath(QStringLiteral("Conf.chc")))) {
        portatil(programa.absoluteFilePath());
        return l;
    }
    l.appDir = ComSeparador(QDir::cleanPath(pastaDados));
    l.cfgFile = ComSeparador(QDir::cleanPath(pastaConfig)) + QStringLiteral("Conf.chc");
    l.Modelos = ComSeparador(QDir::cleanPath(pastaDocumentos)) + QStringLiteral("Quadrix/Modelos/");
    return l;
}

TLocais LocaisDoSistema() {
    const auto local = [](QStandardPaths::StandardLocation onde) {
        return QStandardPaths::writableLocation(onde);
    };
    QString documentos = local(QStandardPaths::DocumentsLocation);
    if (documentos.isEmpty()) documentos = QDir::homePath();
    return LocaisDe(qEnvironmentVariable("QUADRIX_HOME"), QCoreApplication::applicationDirPath(),
                    local(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quadrix"),
                    local(QStandardPaths::GenericDataLocation) + QStringLiteral("/Quadrix"), documentos);
}

bool CrieLocais(const TLocais& locais, QString* falha) {
    const QString pastas[] = {locais.appDir,   QFileInfo(locais.cfgFile).absolutePath(),
                              locais.Modelos,  locais.Conceitual(),
                              locais.Logico(), locais.Fisico()};
    for (const QString& pasta : pastas) {
        // mkpath also succeeds for a folder that exists. The first failure stops the loop and
        // leaves the folders already made.
        if (!QDir().mkpath(pasta)) {
            if (falha) *falha = QDir::toNativeSeparators(pasta);
            return false;
        }
    }
    return true;
}

} // namespace qx
