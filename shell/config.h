#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>

class TXmlNo;

// The data type names offered for attributes and fields, in file order.
class TTiposDados {
public:
    // Reads the names under the "Tipos" child of `configuracao` (Tipo01, Tipo02, ... while they exist);
    // false when there is no "Tipos" element or an entry has no value. Names read are appended.
    bool Carregar(const TXmlNo& configuracao);
    bool Carregado() const { return FCarregado; }
    int Total() const { return static_cast<int>(FListaTipos.size()); }
    QString FGetTipo(int i) const { return i >= 0 && i < FListaTipos.size() ? FListaTipos.at(i) : QString(); }
    const QStringList& Lista() const { return FListaTipos; }
    void SetLista(const QStringList& tipos);
    void Clear() { SetLista({}); }

private:
    bool FCarregado = false;
    QStringList FListaTipos;
};

// The application settings, read once at start-up from Conf.chc and written once at shutdown.
class TConfigura {
public:
    // The largest number of minutes whose milliseconds still fit the timer's interval.
    static constexpr int TempoMaximo = 35791;
    static constexpr int QtdRecentes = 5;

    int Tempo = 5;                        // minutes between automatic saves; 0 stops them
    QString Ajuda;                        // the quick-help list, lines separated by CR LF
    std::array<QString, QtdRecentes> Arq; // recent documents, full paths; empty for a free place
    TTiposDados TiposDados;
    QString dirFisico;
    QString dirLogico;
    QString dirConceitual;
    QString cfgFile;
    QString appDir;
    bool showLHint = true;
    bool ExibirLog = false;

    // The auto-save timer's interval in milliseconds; 0 when automatic saving is off.
    int Intervalo() const { return std::clamp(Tempo, 0, TempoMaximo) * 60000; }

    // Reads the settings from the document's root element: CONFIGURACAO (recent documents, settings, type
    // names) and AJUDA (the quick-help list). False when a required element or value is missing or a value
    // is not a number or flag: the recent documents are then forgotten, the two model folders fall back to
    // the application folder, Tempo to 5 and the type list stays empty. The quick help is read anyway.
    bool LoadFromXML(const TXmlNo& raiz);
    // Writes below the root's CONFIGURACAO and AJUDA elements, which are created when missing.
    void SaveToXml(TXmlNo& raiz) const;

    // Puts a file at the top of the recent documents (moving it there when it is already listed).
    void LembreArquivo(const QString& arq);
};

// How reading Conf.chc went.
enum class TLeituraConf {
    SemArquivo,             // no file: the defaults stay
    Lida,                   // read
    ArquivoInvalido,        // not an XML document: the defaults stay
    ConfiguracoesInvalidas, // XML, but settings missing or bad (LoadFromXML's fallback applied)
};

namespace qx {
// Reads conf.cfgFile into conf; `detalhe` receives the parser's message for an invalid file.
TLeituraConf LeiaConfiguracao(TConfigura& conf, QString* detalhe = nullptr);
// Writes conf to conf.cfgFile (ISO-8859-1, atomically); false with the reason in `erro`.
bool GraveConfiguracao(const TConfigura& conf, QString* erro = nullptr);
// The data type names a first start offers.
QStringList TiposDadosIniciais();
} // namespace qx
