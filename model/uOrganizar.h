#pragma once

#include <QString>

class TModelo;

namespace qx {

// Lays the diagram out automatically with Graphviz's layered engine: every table and table link of a
// logical model, or every entity, relationship, attribute, specialization and note of a conceptual one (an
// associative entity with its inner relationship as one node), placed apart so that no two objects and no
// link and an object it does not join meet, then routed again. With `soSelecao` only the selected objects
// move, laid out where they were. Everything stays on the drawing surface: a layout that would not fit is
// refused and nothing moves. False with the reason in `erro` (nothing to lay out, the engine failed, too
// big).
bool OrganizeDiagrama(TModelo& modelo, bool soSelecao, QString* erro = nullptr);

} // namespace qx
