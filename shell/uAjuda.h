#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QTemporaryDir;

namespace qx {
// The quick-help list a first start puts into the configuration, in the TBiLista text format.
QStringList AjudaRapidaPadrao();
// The HTML text of help page 1 (specializations) or 2 (relationships); empty for any other topic.
QString TextoDaPaginaDeAjuda(int topico);
} // namespace qx

// The help pages written for the desktop's browser: files "ajuda" + topic + ".htm" in a private temporary
// folder, each listed once, all removed when this goes (at exit).
class TPaginasDeAjuda {
public:
    TPaginasDeAjuda();
    ~TPaginasDeAjuda();
    TPaginasDeAjuda(const TPaginasDeAjuda&) = delete;
    TPaginasDeAjuda& operator=(const TPaginasDeAjuda&) = delete;

    // Writes the page of a topic (replacing the file written before); its path, or empty with `erro`.
    QString Escreva(int topico, QString* erro = nullptr);
    // The files written so far, each once.
    const QStringList& Arquivos() const { return FArquivos; }
    // Deletes the files and their folder.
    void Apague();

private:
    std::unique_ptr<QTemporaryDir> FPasta;
    QStringList FArquivos;
};
