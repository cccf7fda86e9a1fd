// Feeds arbitrary bytes to the component stream reader.

#include "model/uFluxo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray dados(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TRegistroFluxo raiz;
    TLeitorFluxo leitor(dados);
    leitor.LeiaRaiz(raiz);
    return 0;
}
