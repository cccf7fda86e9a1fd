#pragma once

#include <QString>

class TModelo;

namespace qx {

// Lays the diagram out automatically with Graphviz: every table and table link of a logical model (on a grid
// with lanes for the links, so that no line of a table link runs through a table it does not join), or every
// entity, relationship, attribute, specialization and note of a conceptual one (an associative entity with
// its inner relationship as one node), placed so that no two objects overlap, then routed again. With
// `soSelecao` only the selected objects move, laid out where they were. Everything stays on the drawing
// surface: a layout that would not fit is refused and nothing moves. False with the reason in `erro`
// (nothing to lay out, the engine failed, too big).
bool OrganizeDiagrama(TModelo& modelo, bool soSelecao, QString* erro = nullptr);

} // namespace qx
