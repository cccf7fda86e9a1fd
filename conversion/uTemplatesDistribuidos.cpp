/*
 * Probes two candidate folders in order and returns the first that holds an .xml file.
 */
#include "conversion/uTemplatesDistribuidos.h"

#include <QCoreApplication>
#include <QDir>

namespace qx {

QString PastaDosTemplatesDistribuidos(const QString& pastaDoPrograma) {
    const QDir programa(pastaDoPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : pastaDoPrograma);
    const QString candidatas[] = {programa.filePath(QStringLiteral("templates")),
                                  programa.filePath(QStringLiteral("../share/quadrix/templates"))};
    for (const QString& c : candidatas) {
        const QDir pasta(c);
        // An existing folder without .xml files is passed over; canonicalPath then resolves the
        // ".." of the second candidate and symbolic links.
        if (pasta.exists() && !pasta.entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty())
            return pasta.canonicalPath();
    }
    return QString();
}

} // namespace qx
