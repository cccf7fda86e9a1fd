/*
 * Turns names and free text into SQL identifiers and comment bodies. NomeSQL asks EhNomeSimplesSQL
 * whether a name may stand bare, which in turn asks EhPalavraReservadaSQL, and a name that fails
 * is quoted. The quote character handed down also picks the dialect, since the backquote adds the
 * MySQL and MariaDB words to the common list. TextoDeComentarioSQL stands apart and works on
 * comment marks alone. The two word sets are the only shared state; they are built on first use
 * and constant afterwards, so no order of calls is needed.
 */
#include "conversion/uFisicoSql.h"

#include <QByteArray>
#include <QStringList>
#include <iterator>
#include <string_view>
#include <unordered_set>

namespace {

// SQL 2003 reserved words, then the words PostgreSQL reserves on top of them, then those SQLite never
// accepts as a bare name.
const char* const kReservadas[] = {
    // SQL 2003
    "ABS", "ALL", "ALLOCATE", "ALTER", "AND", "ANY", "ARE", "ARRAY", "AS", "ASENSITIVE", "ASYMMETRIC", "AT",
    "ATOMIC", "AUTHORIZATION", "AVG", "BEGIN", "BETWEEN", "BIGINT", "BINARY", "BLOB", "BOOLEAN", "BOTH", "BY",
    "CALL", "CALLED", "CARDINALITY", "CASCADED", "CASE", "CAST", "CEIL", "CEILING", "CHAR", "CHAR_LENGTH",
    "CHARACTER", "CHARACTER_LENGTH", "CHECK", "CLOB", "CLOSE", "COALESCE", "COLLATE", "COLLECT", "COLUMN",
    "COMMIT", "CONDITION", "CONNECT", "CONSTRAINT", "CONVERT", "CORR", "CORRESPONDING", "COUNT", "COVAR_POP",
    "COVAR_SAMP", "CREATE", "CROSS", "CUBE", "CUME_DIST", "CURRENT", "CURRENT_DATE",
    "CURRENT_DEFAULT_TRANSFORM_GROUP", "CURRENT_PATH", "CURRENT_ROLE", "CURRENT_TIME", "CURRENT_TIMESTAMP",
    "CURRENT_TRANSFORM_GROUP_FOR_TYPE", "CURRENT_USER", "CURSOR", "CYCLE", "DATE", "DAY", "DEALLOCATE", "DEC",
    "DECIMAL", "DECLARE", "DEFAULT", "DELETE", "DENSE_RANK", "DEREF", "DESCRIBE", "DETERMINISTIC",
    "DISCONNECT", "DISTINCT", "DOUBLE", "DROP", "DYNAMIC", "EACH", "ELEMENT", "ELSE", "END", "ESCAPE",
    "EVERY", "EXCEPT", "EXEC", "EXECUTE", "EXISTS", "EXP", "EXTERNAL", "EXTRACT", "FALSE", "FETCH", "FILTER",
    "FLOAT", "FLOOR", "FOR", "FOREIGN", "FREE", "FROM", "FULL", "FUNCTION", "FUSION", "GET", "GLOBAL",
    "GRANT", "GROUP", "GROUPING", "HAVING", "HOLD", "HOUR", "IDENTITY", "IN", "INDICATOR", "INNER", "INOUT",
    "INSENSITIVE", "INSERT", "INT", "INTEGER", "INTERSECT", "INTERSECTION", "INTERVAL", "INTO", "IS", "JOIN",
    "LANGUAGE", "LARGE", "LATERAL", "LEADING", "LEFT", "LIKE", "LN", "LOCAL", "LOCALTIME", "LOCALTIMESTAMP",
    "LOWER", "MATCH", "MAX", "MEMBER", "MERGE", "METHOD", "MIN", "MINUTE", "MOD", "MODIFIES", "MODULE",
    "MONTH", "MULTISET", "NATIONAL", "NATURAL", "NCHAR", "NCLOB", "NEW", "NO", "NONE", "NORMALIZE", "NOT",
    "NULL", "NULLIF", "NUMERIC", "OCTET_LENGTH", "OF", "OLD", "ON", "ONLY", "OPEN", "OR", "ORDER", "OUT",
    "OUTER", "OVER", "OVERLAPS", "OVERLAY", "PARAMETER", "PARTITION", "PERCENT_RANK", "PERCENTILE_CONT",
    "PERCENTILE_DISC", "POSITION", "POWER", "PRECISION", "PREPARE", "PRIMARY", "PROCEDURE", "RANGE", "RANK",
    "READS", "REAL", "RECURSIVE", "REF", "REFERENCES", "REFERENCING", "REGR_AVGX", "REGR_AVGY", "REGR_COUNT",
    "REGR_INTERCEPT", "REGR_R2", "REGR_SLOPE", "REGR_SXX", "REGR_SXY", "REGR_SYY", "RELEASE", "RESULT",
    "RETURN", "RETURNS", "REVOKE", "RIGHT", "ROLLBACK", "ROLLUP", "ROW", "ROW_NUMBER", "ROWS", "SAVEPOINT",
    "SCOPE", "SCROLL", "SEARCH", "SECOND", "SELECT", "SENSITIVE", "SESSION_USER", "SET", "SIMILAR",
    "SMALLINT", "SOME", "SPECIFIC", "SPECIFICTYPE", "SQL", "SQLEXCEPTION", "SQLSTATE", "SQLWARNING", "SQRT",
    "START", "STATIC", "STDDEV_POP", "STDDEV_SAMP", "SUBMULTISET", "SUBSTRING", "SUM", "SYMMETRIC", "SYSTEM",
    "SYSTEM_USER", "TABLE", "TABLESAMPLE", "THEN", "TIME", "TIMESTAMP", "TIMEZONE_HOUR", "TIMEZONE_MINUTE",
    "TO", "TRAILING", "TRANSLATE", "TRANSLATION", "TREAT", "TRIGGER", "TRIM", "TRUE", "UESCAPE", "UNION",
    "UNIQUE", "UNKNOWN", "UNNEST", "UPDATE", "UPPER", "USER", "USING", "VALUE", "VALUES", "VAR_POP",
    "VAR_SAMP", "VARCHAR", "VARYING", "WHEN", "WHENEVER", "WHERE", "WIDTH_BUCKET", "WINDOW", "WITH", "WITHIN",
    "WITHOUT", "YEAR",
    // PostgreSQL
    "ANALYSE", "ANALYZE", "ASC", "COLLATION", "CONCURRENTLY", "CURRENT_CATALOG", "CURRENT_SCHEMA",
    "DEFERRABLE", "DESC", "DO", "FREEZE", "ILIKE", "INITIALLY", "ISNULL", "LIMIT", "NOTNULL", "OFFSET",
    "PLACING", "RETURNING", "VARIADIC", "VERBOSE",
    // SQLite
    "ADD", "AUTOINCREMENT", "GLOB", "INDEX", "INDEXED", "NOTHING", "REGEXP", "TRANSACTION"};

// The words MySQL and MariaDB reserve beyond the list above.
const char* const kReservadasMySQL[] = {
    // MySQL and MariaDB
    "ACCESSIBLE",
    "BEFORE",
    "CHANGE",
    "CONTINUE",
    "DATABASE",
    "DATABASES",
    "DAY_HOUR",
    "DAY_MICROSECOND",
    "DAY_MINUTE",
    "DAY_SECOND",
    "DELAYED",
    "DELETE_DOMAIN_ID",
    "DISTINCTROW",
    "DIV",
    "DO_DOMAIN_IDS",
    "DUAL",
    "ELSEIF",
    "ENCLOSED",
    "ESCAPED",
    "EXIT",
    "EXPLAIN",
    "FLOAT4",
    "FLOAT8",
    "FORCE",
    "FULLTEXT",
    "GENERAL",
    "HIGH_PRIORITY",
    "HOUR_MICROSECOND",
    "HOUR_MINUTE",
    "HOUR_SECOND",
    "IF",
    "IGNORE",
    "IGNORE_DOMAIN_IDS",
    "IGNORE_SERVER_IDS",
    "INFILE",
    "INT1",
    "INT2",
    "INT3",
    "INT4",
    "INT8",
    "ITERATE",
    "KEY",
    "KEYS",
    "KILL",
    "LEAVE",
    "LINEAR",
    "LINES",
    "LOAD",
    "LOCK",
    "LONG",
    "LONGBLOB",
    "LONGTEXT",
    "LOOP",
    "LOW_PRIORITY",
    "MASTER_HEARTBEAT_PERIOD",
    "MASTER_SSL_VERIFY_SERVER_CERT",
    "MAXVALUE",
    "MEDIUMBLOB",
    "MEDIUMINT",
    "MEDIUMTEXT",
    "MIDDLEINT",
    "MINUTE_MICROSECOND",
    "MINUTE_SECOND",
    "NO_WRITE_TO_BINLOG",
    "OPTIMIZE",
    "OPTION",
    "OPTIONALLY",
    "OUTFILE",
    "PAGE_CHECKSUM",
    "PARSE_VCOL_EXPR",
    "PURGE",
    "READ",
    "READ_WRITE",
    "REF_SYSTEM_ID",
    "RENAME",
    "REPEAT",
    "REPLACE",
    "REQUIRE",
    "RESIGNAL",
    "RESTRICT",
    "RLIKE",
    "SCHEMA",
    "SCHEMAS",
    "SECOND_MICROSECOND",
    "SEPARATOR",
    "SHOW",
    "SIGNAL",
    "SLOW",
    "SPATIAL",
    "SQL_BIG_RESULT",
    "SQL_CALC_FOUND_ROWS",
    "SQL_SMALL_RESULT",
    "SSL",
    "STARTING",
    "STATS_AUTO_RECALC",
    "STATS_PERSISTENT",
    "STATS_SAMPLE_PAGES",
    "STRAIGHT_JOIN",
    "TERMINATED",
    "TINYBLOB",
    "TINYINT",
    "TINYTEXT",
    "UNDO",
    "UNLOCK",
    "UNSIGNED",
    "USAGE",
    "USE",
    "UTC_DATE",
    "UTC_TIME",
    "UTC_TIMESTAMP",
    "VARBINARY",
    "VARCHARACTER",
    "WHILE",
    "WRITE",
    "XOR",
    "YEAR_MONTH",
    "ZEROFILL"};

// The words as views, searched without making a string.
using TPalavras = std::unordered_set<std::string_view>;

// Taking the array by reference keeps its length, which std::end needs. Each view points into a
// string literal, and literals live as long as the program, so the set owns no text.
template <size_t N> TPalavras Conjunto(const char* const (&palavras)[N]) {
    return TPalavras(std::begin(palavras), std::end(palavras));
}

// The set is built on the first call, and the language makes that first call safe between threads.
const TPalavras& Reservadas() {
    static const TPalavras conjunto = Conjunto(kReservadas);
    return conjunto;
}

// Kept apart from the common set so that a name such as KEY or READ is quoted under the backquote
// but stays bare under the double quote.
const TPalavras& ReservadasMySQL() {
    static const TPalavras conjunto = Conjunto(kReservadasMySQL);
    return conjunto;
}

// The match is exact, letter case included, and the lists hold capitals only: "select" is not
// found, "SELECT" is. Callers must capitalise first.
bool Contem(const TPalavras& conjunto, std::string_view palavra) {
    return conjunto.find(palavra) != conjunto.end();
}

// Narrower than QChar::isDigit, which also takes the digits of other scripts. A name holding one
// of those is therefore not plain and gets quoted.
bool EhDigito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

namespace qx {

// Both ways of capitalising end in the same lookup. The stack buffer spares an allocation for
// ordinary names, and its 40 characters hold the longest listed word,
// CURRENT_TRANSFORM_GROUP_FOR_TYPE, which has 32. An empty name becomes an empty view and is in
// neither list.
bool EhPalavraReservadaSQL(const QString& nome, QChar aspas) {
    // A name of ASCII letters in capitals on the stack; any other letter in capitals as Unicode says (some
    // letters outside ASCII have ASCII capitals).
    char ascii[40];
    std::string_view palavra;
    // Declared outside the branch that fills it because palavra points into its bytes, which must
    // still exist at the lookup.
    QByteArray outro;
    // A name longer than the buffer starts as false, so the loop never runs and cannot write past
    // the end.
    bool soAscii = nome.size() <= qsizetype(sizeof(ascii));
    // The first unit outside ASCII ends the loop. What the buffer holds by then is abandoned, as
    // the name is converted again from the start below.
    for (qsizetype i = 0; soAscii && i < nome.size(); ++i) {
        const char16_t c = nome[i].unicode();
        soAscii = c < 0x80;
        // The distance between the cases is 32, so 's' (115) becomes 'S' (83). Digits, "_" and
        // other signs are copied unchanged.
        ascii[i] = char(c >= u'a' && c <= u'z' ? c - (u'a' - u'A') : c);
    }
    if (soAscii) {
        palavra = std::string_view(ascii, size_t(nome.size()));
    } else {
        // A long s (U+017F) has the capital "S", so "ſelect" becomes "SELECT" here and counts as
        // reserved.
        outro = nome.toUpper().toUtf8();
        palavra = std::string_view(outro.constData(), size_t(outro.size()));
    }
    return Contem(Reservadas(), palavra) || (aspas == ASPAS_MYSQL && Contem(ReservadasMySQL(), palavra));
}

// Letters are those of Unicode, so "preço" stays bare, while a blank, a hyphen or a dot makes the
// name need quotes.
bool EhNomeSimplesSQL(const QString& nome, QChar aspas) {
    // The empty test must come first, since front() needs at least one character. NomeSQL then
    // writes an empty name as a pair of quotes.
    if (nome.isEmpty() || EhDigito(nome.front())) return false;
    for (QChar c : nome)
        if (!c.isLetter() && !EhDigito(c) && c != QLatin1Char('_')) return false;
    return !EhPalavraReservadaSQL(nome, aspas);
}

QString NomeSQL(const QString& nome, QChar aspas) {
    if (EhNomeSimplesSQL(nome, aspas)) return nome;
    // Works on a copy because replace changes the string in place. With the double quote, a"b
    // becomes "a""b"; a backquote in that name would be left alone, as only the quote in use has
    // to be doubled.
    return aspas + QString(nome).replace(aspas, QString(2, aspas)) + aspas;
}

QString TextoDeComentarioSQL(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        // back() needs a non-empty string, so the first character is copied without a test.
        if (!r.isEmpty()) {
            const QChar antes = r.back();
            if ((antes == QLatin1Char('/') && c == QLatin1Char('*')) ||
                (antes == QLatin1Char('*') && c == QLatin1Char('/')))
                r += QLatin1Char(' ');
        }
        r += c;
    }
    if (r.endsWith(QLatin1Char('/'))) r += QLatin1Char(' ');
    return r;
}

} // namespace qx
