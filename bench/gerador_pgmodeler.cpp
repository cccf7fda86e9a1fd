/*
 * Writes the model as one XML string, built by appending text, without any model object. The
 * header and schema come first, then the tables, then the foreign keys and last the relationships,
 * so names are declared above the elements that refer to them. Only names tie these parts
 * together: the table name helper and the _parent_fk suffix must give the same text wherever they
 * are used.
 */
#include "bench/gerador.h"

#include <QByteArray>
#include <cmath>

namespace qxbench {

namespace {

// The columns after id and parent_id, with the peer's type element for each.
struct TColuna {
    const char* Nome;
    // A complete XML element, copied into the output as it stands, so it must already be well
    // formed.
    const char* Tipo;
};
// Array order is column order, and a new entry adds a column to every table.
constexpr TColuna Colunas[] = {
    {"name", R"(<type name="text" length="0"/>)"},
    {"amount", R"(<type name="numeric" length="12" precision="2"/>)"},
    {"created", R"(<type name="date" length="0"/>)"},
    {"active", R"(<type name="boolean" length="0"/>)"},
    {"code", R"(<type name="character varying" length="100"/>)"},
    {"updated", R"(<type name="timestamp" length="0"/>)"},
};

// Pads to five digits, so 7 becomes t00007. Longer numbers are not cut: 100000 becomes t100000,
// and names stay unique.
QByteArray NomeTabela(int i) {
    return QByteArray::number(i).rightJustified(5, '0').prepend('t');
}

// Appends one table element to s. The name goes in unescaped, which suits generated names made of
// a letter and digits.
void Tabela(QByteArray& s, const QByteArray& nome, int x, int y) {
    s += "<table name=\"" + nome + "\" layers=\"0\" collapse-mode=\"2\" max-obj-count=\"9\" z-value=\"0\">\n";
    s += "\t<schema name=\"public\"/>\n";
    s += "\t<position x=\"" + QByteArray::number(x) + "\" y=\"" + QByteArray::number(y) + "\"/>\n";
    s += "\t<column name=\"id\" not-null=\"true\">\n\t\t<type name=\"integer\" length=\"0\"/>\n\t</column>\n";
    // Stays nullable, unlike id: the first table has no predecessor to refer to.
    s += "\t<column name=\"parent_id\">\n\t\t<type name=\"integer\" length=\"0\"/>\n\t</column>\n";
    for (const TColuna& c : Colunas) {
        s += "\t<column name=\"";
        s += c.Nome;
        s += "\">\n\t\t";
        s += c.Tipo;
        s += "\n\t</column>\n";
    }
    s += "\t<constraint name=\"" + nome + "_pk\" type=\"pk-constr\" table=\"public." + nome + "\">\n";
    s += "\t\t<columns names=\"id\" ref-type=\"src-columns\"/>\n\t</constraint>\n";
    s += "</table>\n";
}

} // namespace

QByteArray ModeloPgModeler(int n) {
    QByteArray s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<dbmodel pgmodeler-ver=\"1.0.0-beta1\" use-changelog=\"false\" last-position=\"0,0\" "
         "last-zoom=\"1\" max-obj-count=\"" +
         QByteArray::number(n + 1) +
         "\"\n\t default-schema=\"public\"\n"
         "\t layers=\"Default layer\" active-layers=\"0\" layer-name-colors=\"#000000\" "
         "layer-rect-colors=\"#b4b4b4\" show-layer-names=\"false\" show-layer-rects=\"false\">\n"
         "<database name=\"bench\" is-template=\"false\" allow-conns=\"true\">\n</database>\n\n"
         "<schema name=\"public\" layers=\"0\" fill-color=\"#e1e1e1\" sql-disabled=\"true\">\n"
         "</schema>\n\n";
    // A square grid, one table's height of eight columns apart.
    const int colunas = std::max(1, static_cast<int>(std::ceil(std::sqrt(double(n)))));
    // With n = 10 there are 4 columns, so table 5 lands in column 1, row 1, at x = 40 + 320 = 360
    // and y = 40 + 600 = 640.
    for (int i = 0; i < n; ++i)
        Tabela(s, NomeTabela(i), 40 + (i % colunas) * 320, 40 + (i / colunas) * 600);
    // Starting at 1 leaves table 0 without a foreign key, so n = 1 writes none.
    for (int i = 1; i < n; ++i) {
        const QByteArray origem = NomeTabela(i), destino = NomeTabela(i - 1);
        s += "<constraint name=\"" + origem +
             "_parent_fk\" type=\"fk-constr\" comparison-type=\"MATCH SIMPLE\"\n"
             "\t upd-action=\"NO ACTION\" del-action=\"NO ACTION\" ref-table=\"public." +
             destino + "\" table=\"public." + origem +
             "\">\n"
             "\t<columns names=\"parent_id\" ref-type=\"src-columns\"/>\n"
             "\t<columns names=\"id\" ref-type=\"dst-columns\"/>\n"
             "</constraint>\n";
    }
    for (int i = 1; i < n; ++i) {
        const QByteArray origem = NomeTabela(i), destino = NomeTabela(i - 1);
        // reference-fk must repeat the constraint name written by the loop above, t00001_parent_fk
        // for table 1. The relationship's own name puts rel_ in front, which keeps the two
        // distinct.
        s += "<relationship name=\"rel_" + origem +
             "_parent_fk\" type=\"relfk\" layers=\"0\"\n\t src-table=\"public." + origem +
             "\"\n\t dst-table=\"public." + destino + "\" reference-fk=\"" + origem +
             "_parent_fk\"\n\t src-required=\"false\" dst-required=\"false\"/>\n";
    }
    s += "</dbmodel>\n";
    return s;
}

} // namespace qxbench
