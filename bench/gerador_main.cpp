// quadrix-gerador: writes a generated benchmark model to a file, for timing other programs on it.

#include "bench/gerador.h"
#include "diagram/fontes.h"
#include "model/mer.h"
#include "model/uBinario.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

// Returns 0 once the file is written, 1 when the fonts or the writing fail and 2 for bad
// arguments, so a calling script can tell them apart.
int main(int argc, char** argv) {
    // Must precede the QGuiApplication constructor, which picks the platform plugin. Offscreen
    // lets the program run without a display, and a value the caller already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString erro;
    if (!qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    const QStringList args = app.arguments().mid(1);
    bool numero = false;
    // args[1] is read only when exactly three arguments came; otherwise n stays 0 and the check
    // below rejects the call. The value() calls next to it yield an empty string for a missing
    // index.
    const int n = args.size() == 3 ? args[1].toInt(&numero) : 0;
    const QString tipo = args.value(0);
    const QString sufixo = QFileInfo(args.value(2)).suffix().toLower();
    // The pgmodeler type and the dbm suffix are accepted only together; either one alone ends in
    // the usage text.
    const bool par = tipo == QLatin1String("pgmodeler") && sufixo == QLatin1String("dbm");
    if (!numero || n < 1 ||
        (!par && ((tipo != QLatin1String("logico") && tipo != QLatin1String("conceitual")) ||
                  (sufixo != QLatin1String("xml") && sufixo != QLatin1String("qxm"))))) {
        std::fprintf(stderr, "uso: quadrix-gerador logico|conceitual N SAIDA.xml|SAIDA.qxm\n"
                             "     quadrix-gerador pgmodeler N SAIDA.dbm\n");
        return 2;
    }
    if (par) {
        QFile f(args[2]);
        const QByteArray dados = qxbench::ModeloPgModeler(n);
        // Comparing the byte count catches a short write, and flush() brings out errors that
        // buffering would hide.
        if (f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size() && f.flush()) return 0;
        std::fprintf(stderr, "não foi possível gravar \"%s\"\n", qPrintable(args[2]));
        return 1;
    }
    TModelo m;
    if (tipo == QLatin1String("logico"))
        qxbench::GereLogico(m, n);
    else
        qxbench::GereConceitual(m, n);
    m.ProcesseAvisos();
    const QString arq = args[2];
    if (sufixo == QLatin1String("xml")) {
        if (m.Salvar(arq)) return 0;
        std::fprintf(stderr, "não foi possível gravar \"%s\"\n", qPrintable(arq));
        return 1;
    }
    if (qx::SalveArquivoBinario(m, arq, &erro)) return 0;
    std::fprintf(stderr, "%s\n", qPrintable(erro));
    return 1;
}
