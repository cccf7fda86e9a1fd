#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace qx {

// Registers the bundled DejaVu Sans faces with the font database. Returns false (and fills `erro`) when they
// cannot be loaded; callers must not go on, since every text measurement of the diagrams depends on them.
bool RegistreFontes(QString* erro = nullptr);

// Family name of the bundled face; empty before RegistreFontes succeeded.
QString FamiliaPadrao();

// Default font of diagram objects: the bundled face at 11 pixels (8 points at 96 dpi), hinting off.
QFont FontePadrao();

// Same face in bold: the model's own font and the tab strip's captions.
QFont FonteNegrito();

// Makes a font safe for layout: hinting off, so widths are the same on every machine.
QFont FonteDeLayout(QFont fonte);

// A 96-dpi device every text measurement is taken against, whatever the screen is.
QPaintDevice* DispositivoDeMedida();

} // namespace qx
