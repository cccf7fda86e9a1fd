#pragma once

#include <QString>

namespace qx {

// Folder of the conversion templates shipped with the program, looked up from the program's folder
// (`pastaDoPrograma`, the running program's when empty): "templates" beside the program (a build tree or a
// portable copy), then an installed program's <prefix>/share/quadrix/templates. Empty when neither holds
// a template file.
QString PastaDosTemplatesDistribuidos(const QString& pastaDoPrograma = QString());

} // namespace qx
