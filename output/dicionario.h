#pragma once

#include <QString>

class QTextDocument;
class TModelo;

namespace qx {

// Dictionary texts keep their lines apart with CR alone; an editor shows them one per line. The editor's
// text of a stored text (CR LF, CR or LF each one line break) and the stored text of an editor's.
QString DicionarioParaEdicao(const QString& guardado);
QString DicionarioParaGuardar(const QString& editado);

// The schema dictionary of a model: for each object of the objects menu (no cardinality labels, attribute
// bars, separator fields or inner relationships), sorted by name and numbered from 1, a header line
// "001 - " + class display name + ": " in blue bold followed by the name in black regular, the object's
// dictionary text when it has one, one document line per line, in black regular, and an empty line. With no
// model the document is left empty.
void MonteDicionario(const TModelo* m, QTextDocument& documento);

} // namespace qx
