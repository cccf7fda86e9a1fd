#pragma once

#include <QString>
#include <QStringList>

// A two-column list of codes and values with its own text format: "##" header lines, "#" comments,
// "[CODE]" lines starting an entry and the lines after one forming its value (joined with CR LF). The
// quick-help list of the inspector is one.
class TBiLista {
public:
    // Appends an entry; outside reading the code is wrapped in brackets. The index of the new entry.
    int Add(const QString& oCodigo, const QString& oValor);
    // Position of the first entry with this code (given without brackets), -1 for none.
    int Index(const QString& byCodigo) const;
    QString Valor(int byIndex) const;
    QString Valor(const QString& byCodigo) const;
    QString Codigo(int byIndex) const;
    // The code without its brackets; empty outside the list.
    QString CleanCodigo(int index) const;
    bool Del(int oIndex);
    bool Del(const QString& oCodigo) { return Del(Index(oCodigo)); }
    int Count() const { return static_cast<int>(FCodigo.size()); }
    void Clear();

    // Reading appends to what is there (entries and header); writing produces the header, then each code
    // line followed by its value's lines.
    void LoadFrom(const QStringList& aLista);
    void WriteTo(QStringList& aLista) const;
    // The same through a file (UTF-8); an empty name means FileName. False on any error.
    bool LoadFromFile(const QString& oFileName = QString());
    bool SaveToFile(const QString& oFileName = QString());

    const QString& FileName() const { return FFileName; }
    bool CaseSencitive() const { return FCaseSencitive; }
    void SetCaseSencitive(bool v) { FCaseSencitive = v; }
    const QString& Header() const { return FHeader; }
    void SetHeader(const QString& v) { FHeader = v; }

private:
    bool FLoading = false;
    QStringList FCodigo;
    QStringList FValor;
    QString FFileName;
    bool FCaseSencitive = false;
    QString FHeader;
};
