#pragma once

#include "model/uMemoria.h"

#include <QByteArray>
#include <QString>

class TModelo;

namespace qx {

// The six bytes before the component stream of a binary model file: the length of the version text (5)
// and "2.0.0".
QByteArray CabecalhoBinario();

// The model as a component stream: "TPF0", the model's record (its properties and template) and one record
// per diagram object, back to front. Links travel in their labels' `_Comando`.
QByteArray GraveFluxo(TModelo& modelo);

// Reads a component stream (from `inicio` on) in place of the model's objects, template and own properties,
// then runs the model's Load. The stream is checked whole first: a malformed one leaves the model as it was.
// When Load fails afterwards the model is left empty. False, with the reason in `erro`, on failure.
bool LeiaFluxo(TModelo& modelo, const QByteArray& dados, qsizetype inicio = 0, QString* erro = nullptr);

// The binary model file: header and stream. Reading gives the header's version text in `versao`; on any
// failure the model is left empty.
QByteArray GraveArquivoBinario(TModelo& modelo);
bool LeiaArquivoBinario(TModelo& modelo, const QByteArray& dados, QString* versao = nullptr,
                        QString* erro = nullptr);

// Writes the binary model file atomically, in one piece; false (and the reason) when it cannot be written.
bool SalveArquivoBinario(TModelo& modelo, const QString& arq, QString* erro = nullptr);
// Saving a model as a binary file once `Salvar` has logged its start: the file, then the saved state
// (unchanged, not new, named after the file, "Esquema salvo em" logged), or `falha` through the model's Erro
// with the reason on the next line. A file written in place is said so in the log.
bool SalveModeloBinario(TModelo& modelo, const QString& arq, const QString& falha);

// A blank model: no objects or links (destroyed with no re-layout on the way; selection, hint and every
// other reference to them cleared), no template entries, the template's standard settings, no author or
// notes.
void EsvazieModelo(TModelo& modelo);

// The snapshot codec of the undo history, shared by every history.
TCodecInstantaneo* CodecBinario();

} // namespace qx

// Undo snapshots: the component stream without the file header. A snapshot that cannot be read back
// leaves the model as it was.
class TCodecBinario : public TCodecInstantaneo {
public:
    bool Grave(TModelo& modelo, QByteArray& destino) override;
    bool Restaure(TModelo& modelo, const QByteArray& origem) override;
    bool RestaureComAtual(TModelo& modelo, const QByteArray& origem,
                          const std::function<QByteArray()>& atual) override;
};
