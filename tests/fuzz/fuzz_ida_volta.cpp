// Opens arbitrary bytes as a model file, as the workspace does (a binary model file when they start with
// its version byte, XML otherwise); whatever opens is saved in both formats and opened again. A file the
// program wrote that it cannot open again, or that does not save again to the same bytes, aborts.

#include "model/mer.h"
#include "model/uBinario.h"
#include "model/uXml.h"
#include "tests/fuzz/aplicacao.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Falhe(const char* o_que, const QStringList& erros) {
    std::fprintf(stderr, "%s\n%s\n", o_que, erros.join(QLatin1Char('\n')).toUtf8().constData());
    std::abort();
}

// A model that keeps what it reports.
struct TModeloFuzz : TModelo {
    QStringList Erros;
    TModeloFuzz() {
        onErro = [this](TBase*, const QString& texto, int) { Erros.append(texto); };
    }
};

bool AbraXml(TModelo& m, const QByteArray& bytes) {
    TXmlDocumento doc;
    return doc.Leia(bytes) && m.LoadFromXML(doc);
}

QByteArray Xml(TModelo& m) {
    TXmlDocumento doc;
    QByteArray bytes;
    if (!m.MonteXML(doc) || !doc.Escreva(&bytes)) return QByteArray();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::InicieAplicacao();
    const QByteArray entrada(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TModeloFuzz m;
    const bool binario = size > 0 && data[0] <= 5;
    if (!(binario ? qx::LeiaArquivoBinario(m, entrada) : AbraXml(m, entrada))) return 0;
    m.ProcesseAvisos();

    // As XML: it opens again and saves again to the same bytes.
    const QByteArray xml = Xml(m);
    if (xml.isEmpty()) return 0; // the save itself refused (and said why): nothing was written
    TModeloFuzz deXml;
    if (!AbraXml(deXml, xml)) Falhe("an XML file the program wrote does not open", deXml.Erros);
    deXml.ProcesseAvisos();
    if (Xml(deXml) != xml) Falhe("an XML file opened and saved again changed", deXml.Erros);

    // As a binary model file: the same, and its XML keeps every object.
    const QByteArray qxm = qx::GraveArquivoBinario(m);
    TModeloFuzz deQxm;
    QString erro;
    if (!qx::LeiaArquivoBinario(deQxm, qxm, nullptr, &erro))
        Falhe("a binary file the program wrote does not open", {erro});
    deQxm.ProcesseAvisos();
    if (qx::GraveArquivoBinario(deQxm) != qxm) Falhe("a binary file opened and saved again changed", {});
    if (deQxm.Objetos().size() != m.Objetos().size()) Falhe("a binary file lost objects", {});
    return 0;
}
