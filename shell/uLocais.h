#pragma once

#include <QString>

// Where the program keeps its files. Portable (QUADRIX_HOME, or beside the program when that folder is
// writable and holds Conf.chc): everything in one folder, the models folder inside it. Otherwise the
// user's places: Conf.chc in the configuration folder, the application folder (Quadrix.xsl) in the data
// folder and "Modelos" under Documents/Quadrix.
struct TLocais {
    QString appDir;  // the application folder, with one separator at its end
    QString cfgFile; // Conf.chc
    QString Modelos; // the models folder, with one separator at its end
    bool Portatil = false;

    QString Conceitual() const { return Modelos + QStringLiteral("1 - Conceitual"); }
    QString Logico() const { return Modelos + QStringLiteral("2 - Logico"); }
    QString Fisico() const { return Modelos + QStringLiteral("3 - Fisico"); }
};

namespace qx {
// The places for the given environment: `home` is QUADRIX_HOME (empty when unset), `pastaDoPrograma` the
// executable's folder, the last three the user's configuration, data and documents folders.
TLocais LocaisDe(const QString& home, const QString& pastaDoPrograma, const QString& pastaConfig,
                 const QString& pastaDados, const QString& pastaDocumentos);
// The places of the running program.
TLocais LocaisDoSistema();
// A folder path with exactly one separator at its end.
QString ComSeparador(const QString& pasta);
// Creates the application folder, the models folder and its three folders where missing, and the folder
// of Conf.chc; false with the first folder that could not be made in `falha`.
bool CrieLocais(const TLocais& locais, QString* falha = nullptr);
} // namespace qx
