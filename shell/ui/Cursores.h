#pragma once

#include <QCursor>

namespace qx {

// The program's own tool cursors by number (1..15, 18, 19, 20 and 61): a crosshair with a small picture of
// what the tool makes, drawn in code. Any other number gives the plain crosshair.
QCursor CursorDoNumero(int numero);

} // namespace qx
