#pragma once

class QByteArray;
class TModelo;

// Large models for the benchmarks, built through the objects' own operations and laid out on a grid of the
// drawing area (objects may overlap: the engine must not care).
namespace qxbench {

// N tables of eight fields (integer key id, integer parent_id, text, numeric, date, boolean, varchar(100),
// timestamp), parent_id a foreign key to the previous table's id, one table link for each.
void GereLogico(TModelo& m, int n);

// N entities of six attributes (an identifier, a multivalued one, a composite one with two parts), N-1
// one-to-many relationships in a chain, N/10 many-to-many ones and N/20 specializations.
void GereConceitual(TModelo& m, int n);

// The same logical model as GereLogico, as the peer modeller pgModeler writes it (".dbm", UTF-8): N tables
// t00000... of the same eight columns, a primary key on id each, N-1 foreign keys parent_id -> the previous
// table's id with a relationship each, on a square grid.
QByteArray ModeloPgModeler(int n);

} // namespace qxbench
