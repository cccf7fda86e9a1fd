// Feeds arbitrary bytes to the XML reader and writes back whatever it accepted.

#include "model/uXml.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TXmlDocumento doc;
    if (doc.Leia(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)))) {
        QByteArray saida;
        doc.Escreva(&saida);
    }
    return 0;
}
