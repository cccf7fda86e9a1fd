#pragma once

class QCoreApplication;

namespace qx {
// Installs Qt's own Portuguese texts (standard dialogs, buttons, system messages) from Qt's translations
// folder; false when the translation is not installed.
bool InstaleTraducaoDoQt(QCoreApplication& app);
} // namespace qx
