// Feeds arbitrary bytes to the binary model reader, as opening a file does, then lays out, writes and reads
// back whatever it accepted.

#include "diagram/fontes.h"
#include "model/mer.h"
#include "model/uBinario.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char nome[] = "fuzz_binario";
    static char* argv[] = {nome, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* a = new QGuiApplication(argc, argv);
        qx::RegistreFontes();
        return a;
    }();
    Q_UNUSED(app);
    TModelo modelo;
    if (!qx::LeiaArquivoBinario(
            modelo, QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
        return 0;
    modelo.ProcesseAvisos();
    TModelo copia;
    qx::LeiaFluxo(copia, qx::GraveFluxo(modelo));
    return 0;
}
