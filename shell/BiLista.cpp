/*
 * Keeps codes and values in two parallel lists, where position i of FCodigo belongs to position i
 * of FValor, so entries are added and removed in both at once. Codes are stored with their
 * brackets, which is why Index adds them before comparing and CleanCodigo takes them off. The file
 * methods only convert between bytes and lines and leave the format to LoadFrom and WriteTo.
 */
#include "shell/BiLista.h"

#include "model/uArquivo.h"

#include <QFile>

namespace {
const QString CRLF = QStringLiteral("\r\n");

// Blanks and control characters off both ends.
QString Apare(const QString& linha) {
    qsizetype i = 0;
    qsizetype f = linha.size();
    while (i < f && linha.at(i).unicode() <= ' ')
        ++i;
    while (f > i && linha.at(f - 1).unicode() <= ' ')
        --f;
    return linha.mid(i, f - i);
}
} // namespace

int TBiLista::Add(const QString& oCodigo, const QString& oValor) {
    // While LoadFrom runs the code is a whole line that already has its brackets; wrapping it
    // again would make Index miss it.
    FCodigo << (FLoading ? oCodigo : QLatin1Char('[') + oCodigo + QLatin1Char(']'));
    FValor << oValor;
    return Count() - 1;
}

// Duplicates are allowed and the first one wins. Unless FCaseSencitive is set both sides are
// upper-cased, so "abc" finds "[ABC]".
int TBiLista::Index(const QString& byCodigo) const {
    const QString procurado = QLatin1Char('[') + byCodigo + QLatin1Char(']');
    for (int i = 0; i < Count(); ++i) {
        if (FCaseSencitive ? FCodigo.at(i) == procurado : FCodigo.at(i).toUpper() == procurado.toUpper())
            return i;
    }
    return -1;
}

QString TBiLista::Valor(int byIndex) const {
    return byIndex >= 0 && byIndex < Count() ? FValor.at(byIndex) : QString();
}

QString TBiLista::Valor(const QString& byCodigo) const {
    return Valor(Index(byCodigo));
}

QString TBiLista::Codigo(int byIndex) const {
    return byIndex >= 0 && byIndex < Count() ? FCodigo.at(byIndex) : QString();
}

QString TBiLista::CleanCodigo(int index) const {
    const QString codigo = Codigo(index);
    // Covers the empty text that Codigo gives for a bad index. For "[AB]", size 4, the two
    // characters from position 1 are returned.
    if (codigo.size() < 2) return QString();
    return codigo.mid(1, codigo.size() - 2);
}

bool TBiLista::Del(int oIndex) {
    if (oIndex < 0 || oIndex >= Count()) return false;
    FCodigo.removeAt(oIndex);
    FValor.removeAt(oIndex);
    return true;
}

void TBiLista::Clear() {
    FCodigo.clear();
    FValor.clear();
}

void TBiLista::LoadFrom(const QStringList& aLista) {
    FLoading = true;
    // Entry that receives value lines; while it is -1, plain lines before the first code are
    // dropped.
    int atual = -1;
    for (const QString& bruta : aLista) {
        const QString linha = Apare(bruta);
        // Must be tested before the single "#", which would otherwise swallow header lines as
        // comments.
        if (linha.startsWith(QLatin1String("##"))) {
            FHeader += (FHeader.isEmpty() ? QString() : CRLF) + linha;
        } else if (linha.startsWith(QLatin1Char('#'))) {
            continue;
        } else if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            atual = Add(linha, QString());
        } else if (atual >= 0) {
            // Blank lines before the first text of a value are dropped and later ones kept: "",
            // "a", "", "b" become "a", a blank line and "b".
            QString& valor = FValor[atual];
            if (!valor.isEmpty())
                valor += CRLF + linha;
            else if (!linha.isEmpty())
                valor = linha;
        }
    }
    FLoading = false;
}

void TBiLista::WriteTo(QStringList& aLista) const {
    if (!FHeader.isEmpty()) aLista << FHeader.split(CRLF);
    for (int i = 0; i < Count(); ++i) {
        aLista << FCodigo.at(i);
        if (!FValor.at(i).isEmpty()) aLista << FValor.at(i).split(CRLF);
    }
}

bool TBiLista::LoadFromFile(const QString& oFileName) {
    const QString nome = oFileName.isEmpty() ? FFileName : oFileName;
    QFile arquivo(nome);
    if (nome.isEmpty() || !arquivo.open(QIODevice::ReadOnly)) return false;
    const QString texto = QString::fromUtf8(arquivo.readAll());
    if (arquivo.error() != QFileDevice::NoError) return false;
    QString normalizado = texto;
    // CR LF is replaced first; otherwise its CR would become a second line break.
    normalizado.replace(CRLF, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    LoadFrom(normalizado.split(QLatin1Char('\n')));
    // The name is remembered only after a full read, so a failed load keeps the previous one.
    FFileName = nome;
    return true;
}

bool TBiLista::SaveToFile(const QString& oFileName) {
    const QString nome = oFileName.isEmpty() ? FFileName : oFileName;
    if (nome.isEmpty()) return false;
    QStringList linhas;
    WriteTo(linhas);
    if (!qx::GraveArquivo(nome, (linhas.join(CRLF) + CRLF).toUtf8())) return false;
    FFileName = nome;
    return true;
}
