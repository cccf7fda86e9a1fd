#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// The desktop's association of model files with the program, for one user: the shared-mime-info types of
// ".qxm" files (and of XML model files, known by their root element MER), the program's desktop entry
// (which offers it to open them and makes it their default) and its icon, written under the user's data
// folder, then the desktop's caches brought up to date.
namespace qx {

// The user's data folder (XDG_DATA_HOME, or ~/.local/share) and the folders searched after it
// (XDG_DATA_DIRS, or /usr/local/share and /usr/share).
QString PastaDeDadosDoUsuario();
QStringList PastasDeDadosDoSistema();

// One argument of an Exec line as the Desktop Entry rules want it: quoted when it holds a reserved
// character (with ", `, $ and \ escaped inside the quotes), "%" doubled, then escaped as a string value
// (every \ doubled). Empty when the argument cannot be written on one line (it holds a line break or a
// control character).
QString ArgumentoDeExec(const QString& argumento);

// The program's desktop entry with Exec naming `programa` (an absolute path; an empty one keeps "quadrix",
// found on the PATH, as an installation ships it). Empty when the path cannot be written.
QByteArray EntradaDeDesktop(const QString& programa);
// The shared-mime-info package of the model types.
QByteArray PacoteDeTipos();

// Whether some data folder already holds both the types and the desktop entry.
bool AssociacaoExiste(const QStringList& pastasDeDados);

// Runs a program with an argument list (no shell); false with the reason in `erro` when it could not be
// started or did not end with exit code 0.
using TExecutor = std::function<bool(const QString& programa, const QStringList& argumentos, QString* erro)>;
bool ExecuteExterno(const QString& programa, const QStringList& argumentos, QString* erro);

// Writes the association into `pastaDeDados` for `programa` and updates the desktop's caches
// (update-mime-database, then update-desktop-database and the default application, where those tools
// exist). False with the reason in `erro`.
bool Associe(const QString& pastaDeDados, const QString& programa, const TExecutor& executor, QString* erro);

} // namespace qx
