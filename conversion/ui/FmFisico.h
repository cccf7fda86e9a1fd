#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QPushButton;
class TFisicoItem;
class TMngFisico;
class TModelo;

// The generator window "Implementação (Modelo Físico)": the template's translations for review above the
// buttons "Editar Tipo Selecionado", "Gerar Modelo Físico" and "Cancelar". Generating writes the script
// of the model through its template and shows it in the DDL viewer; the window closes with the viewer.
class TqxFmFisico : public QDialog {
public:
    TqxFmFisico(TModelo& modelo, QWidget* parent = nullptr);
    ~TqxFmFisico() override;

    TModelo& Modelo() const { return FModelo; }
    TMngFisico* Mng = nullptr;
    // Folder the viewer's save dialog starts in.
    QString PastaFisica;

    // "Gerar Modelo Físico".
    void fisi_converterExecute();
    // "Editar Tipo Selecionado" (and a double click on a row): edits the translation of `item`.
    void EditeTraducao(TFisicoItem* item);

    // The keyword list the last generation gave the viewer.
    const QStringList& TabelasJa() const { return FTabelasJa; }

private:
    TModelo& FModelo;
    QStringList FTabelasJa;
};

namespace qx {

// Where the DDL viewer's save dialog starts: the folder a script was last saved into while the program
// runs, when it still exists; otherwise the "3 - Fisico" folder of the models folder the main window makes
// at start (whatever folder the configuration names for physical models).
QString PastaDoModeloFisico();
// Remembers `pasta` as the folder a script was last saved into; empty forgets it.
void LembrePastaDoModeloFisico(const QString& pasta);

// The command "Gerar Esquema Físico" on a logical model: marks the template for the model
// (ApureToConvert), runs the generator window modally, then returns the template to normal
// (RessetToNormal). Translations edited in the window stay in the template.
void GerarEsquemaFisico(TModelo& modelo, QWidget* pai);

} // namespace qx
