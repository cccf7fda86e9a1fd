// Feeds arbitrary bytes to the XML model reader, as opening a file does.

#include "model/mer.h"
#include "model/uXml.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // These are static because QGuiApplication keeps references to them for its whole life; the
    // platform variable is read while it is constructed.
    static int argc = 1;
    static char nome[] = "fuzz_modelo_xml";
    static char* argv[] = {nome, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    Q_UNUSED(app);
    TXmlDocumento doc;
    if (!doc.Leia(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)))) return 0;
    TModelo modelo;
    // The result is ignored, so a model read only in part is written too.
    modelo.LoadFromXML(doc);
    TXmlDocumento saida;
    modelo.MonteXML(saida);
    return 0;
}
