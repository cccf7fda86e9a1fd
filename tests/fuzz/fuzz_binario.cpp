// Feeds arbitrary bytes to the binary model reader, as opening a file does, then lays out, writes and reads
// back whatever it accepted.

#include "model/mer.h"
#include "model/uBinario.h"
#include "tests/fuzz/aplicacao.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::InicieAplicacao();
    TModelo modelo;
    if (!qx::LeiaArquivoBinario(
            modelo, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    modelo.ProcesseAvisos();
    TModelo copia;
    qx::LeiaFluxo(copia, qx::GraveFluxo(modelo));
    return 0;
}
