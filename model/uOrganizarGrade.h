#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
#include <QSize>
#include <utility>

class TBase;

namespace qx::organizar {

// One Graphviz run over boxes of the given sizes: the top-left of each (relative to the layout's top-left,
// y downwards) and the layout's size; false when the engine failed. `horizontal` lays the ranks left to
// right, `compacto` packs them closer, `colunas` > 0 packs unlinked parts in that many columns.
bool Disponha(const QList<TBase*>& nos, const QHash<TBase*, QSize>& tamanhos,
              const QList<std::pair<TBase*, TBase*>>& arestas, bool horizontal, bool compacto, int colunas,
              const char* motor, QHash<TBase*, QPoint>& posicoes, QSize& tamanho);

// The layout of a logical diagram in which no line of a table link runs through a table: the tables of each
// linked part stand in the cells of a grid (the rows are Graphviz's ranks, the columns keep its order in
// each rank, or, for a part too long that way, rows of cells filled in that order) with free lanes between
// the rows and the columns, and each table link's node stands where both of its routes reach their tables
// through those lanes only. The parts, and whatever else is in `nos`, are packed in shelves no wider than
// `limite`. The top-left of every object of `nos` (relative to the layout's top-left) and the layout's size;
// false when it does not fit in `limite` or the engine failed.
bool DisponhaEmGrade(const QList<TBase*>& nos, QSize limite, QHash<TBase*, QPoint>& posicoes, QSize& tamanho);

} // namespace qx::organizar
