// quadrix-cli: the headless executable. Each verb opens and writes model files the way the program does.

#include "conversion/uConversao.h"
#include "conversion/uFisico.h"
#include "conversion/uRespostas.h"
#include "conversion/uTemplate.h"
#include "diagram/base.h"
#include "diagram/fontes.h"
#include "model/mer.h"
#include "model/uArquivo.h"
#include "model/uVisual.h"
#include "shell/WriterMsg.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void Saida(const QString& texto) {
    std::fprintf(stdout, "%s\n", texto.toUtf8().constData());
}
void Erro(const QString& texto) {
    std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
}

int Uso() {
    Erro(QStringLiteral("uso: quadrix-cli info ARQUIVO\n"
                        "     quadrix-cli resave ENTRADA SAIDA\n"
                        "     quadrix-cli ddl MODELO -o SAIDA.sql [--template TEMPLATE.xml]\n"
                        "     quadrix-cli convert CONCEITUAL -o LOGICO [--answers ARQUIVO | --accept-all] "
                        "[--transcript ARQUIVO]"));
    return 1;
}

// A workspace whose reports go to the standard error, the log only with --verbose.
struct TAmbiente {
    TWriterMsg Writer;
    TVisual Visual;
    explicit TAmbiente(bool verboso) {
        Visual.Writer = &Writer;
        Visual.Historico = false;
        Visual.OnErro = [](TBase*, const QString& texto, int tipo) {
            Erro((tipo == 0 ? QStringLiteral("Erro: ") : QStringLiteral("Aviso: ")) +
                 QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        };
        if (verboso) Writer.OnLinha = [](const TLinhaLog& linha) { Erro(linha.Completa()); };
    }
};

int Info(TAmbiente& amb, const QString& arq) {
    TModelo* m = amb.Visual.gera(arq, false);
    if (!m) return 1;
    Saida(QStringLiteral("Modelo: %1").arg(m->Nome()));
    Saida(QStringLiteral("Tipo: %1").arg(TModelo::GetStrTipoDeModelo(m->TipoDeModelo())));
    Saida(QStringLiteral("Versão: %1").arg(m->Versao()));
    if (!m->Autor().isEmpty()) Saida(QStringLiteral("Autor: %1").arg(m->Autor()));
    QMap<QString, int> porClasse;
    for (TBase* objeto : m->Objetos())
        ++porClasse[objeto->ClassName()];
    Saida(QStringLiteral("Objetos: %1").arg(m->Objetos().size()));
    for (auto it = porClasse.cbegin(); it != porClasse.cend(); ++it)
        Saida(QStringLiteral("  %1: %2").arg(it.key()).arg(it.value()));
    Saida(QStringLiteral("Itens do template: %1").arg(m->Template()->Count()));
    return 0;
}

int Resave(TAmbiente& amb, const QString& entrada, const QString& saida) {
    TModelo* m = amb.Visual.gera(entrada, false);
    if (!m) return 1;
    return m->Salvar(saida) ? 0 : 1;
}

// Writes the whole file or leaves the old one in place.
bool Grave(const QString& arq, const QByteArray& bytes) {
    QString erro;
    if (qx::GraveArquivo(arq, bytes, &erro)) return true;
    Erro(erro);
    return false;
}

// The physical schema of a logical model. Exit 4 when the script holds inconsistencies.
int Ddl(TAmbiente& amb, bool verboso, QStringList args) {
    QString modelo, saida, templ;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if ((a == QLatin1String("-o") || a == QLatin1String("--template")) && !args.isEmpty())
            (a == QLatin1String("-o") ? saida : templ) = args.takeFirst();
        else if (modelo.isEmpty() && !a.startsWith(QLatin1Char('-')))
            modelo = a;
        else
            return Uso();
    }
    if (modelo.isEmpty() || saida.isEmpty()) return Uso();
    TModelo* m = amb.Visual.gera(modelo, false);
    if (!m) return 1;
    if (m->TipoDeModelo() != 1) {
        Erro(QStringLiteral("Erro: o modelo \"%1\" não é um modelo lógico.").arg(modelo));
        return 1;
    }
    if (!templ.isEmpty()) {
        const QString falha = m->Template()->LoadFromXML(templ);
        if (!falha.isEmpty()) {
            Erro(QStringLiteral("Erro: template \"%1\": %2").arg(templ, falha));
            return 1;
        }
    }
    const TResultadoFisico r = qx::GereEsquemaFisico(*m);
    // With --verbose the log already reached the standard error.
    if (!verboso)
        for (const TLinhaFisico& linha : r.Log)
            Erro(linha.Texto);
    if (!Grave(saida, r.Script.toUtf8())) return 1;
    return r.Erro ? 4 : 0;
}

// A conceptual model into a logical one, the questions answered from a file. Exit 0 done, 2 cancelled (by
// "!cancel" or a refused structure), 3 stopped by the system (the partial model is written in both cases),
// 1 input or output error, an answer file that does not fit included (nothing written).
int Converta(TAmbiente& amb, QStringList args) {
    QString entrada, saida, arqRespostas, arqTranscricao;
    bool aceitarTodas = false;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if ((a == QLatin1String("-o") || a == QLatin1String("--answers") ||
             a == QLatin1String("--transcript")) &&
            !args.isEmpty())
            (a == QLatin1String("-o")          ? saida
             : a == QLatin1String("--answers") ? arqRespostas
                                               : arqTranscricao) = args.takeFirst();
        else if (a == QLatin1String("--accept-all"))
            aceitarTodas = true;
        else if (entrada.isEmpty() && !a.startsWith(QLatin1Char('-')))
            entrada = a;
        else
            return Uso();
    }
    if (entrada.isEmpty() || saida.isEmpty() || (aceitarTodas && !arqRespostas.isEmpty())) return Uso();
    TRespostas respostas = aceitarTodas ? TRespostas::AceitarTodas() : TRespostas();
    QString erro;
    if (!arqRespostas.isEmpty() && !respostas.LeiaArquivo(arqRespostas, &erro)) {
        Erro(QStringLiteral("Erro: ") + erro);
        return 1;
    }
    TModelo* fonte = amb.Visual.gera(entrada, false);
    if (!fonte) return 1;
    fonte->AtualizaQtdItens();
    if (fonte->TipoDeModelo() != 0 || fonte->QtdBase() < 1) {
        Erro(QStringLiteral("Erro: o modelo \"%1\" não é um modelo conceitual com objetos.").arg(entrada));
        return 1;
    }
    QString falha;
    QString transcricao;
    fonte->onQuestao = [&](const QString&, const QString&, int, int& r, const TQuestao& q) {
        if (!respostas.Responda(q, r, &erro)) {
            falha = QStringLiteral("Erro: ") + erro + QLatin1Char('\n') + qx::DescrevaQuestao(q);
            r = -1;
        }
    };
    fonte->onQuestaoRespondida = [&](const TQuestao& q, int r) {
        transcricao += qx::TranscrevaQuestao(q, r, falha.isEmpty());
    };
    TFimConversao fim = TFimConversao::Sistema;
    TModelo* logico = TConversao::ExportarParaLogico(amb.Visual, fonte, &fim);
    if (!arqTranscricao.isEmpty() && !Grave(arqTranscricao, transcricao.toUtf8())) return 1;
    if (!falha.isEmpty()) {
        Erro(falha.trimmed());
        return 1;
    }
    if (!logico || !logico->Salvar(saida)) return 1;
    return fim == TFimConversao::Concluida ? 0 : fim == TFimConversao::Cancelada ? 2 : 3;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // A private runtime folder keeps the font machinery from warning about a missing one.
        const QString pasta = QDir::temp().filePath(QStringLiteral("quadrix-cli-%1").arg(getuid()));
        QDir().mkpath(pasta);
        QFile::setPermissions(pasta,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", pasta.toLocal8Bit());
    }
    QGuiApplication app(argc, argv);
    QString erro;
    if (!qx::RegistreFontes(&erro)) {
        Erro(erro);
        return 1;
    }
    QStringList args = app.arguments().mid(1);
    const bool verboso = args.removeAll(QStringLiteral("--verbose")) > 0;
    if (args.isEmpty()) return Uso();
    auto* amb = new TAmbiente(verboso);
    const QString verbo = args.takeFirst();
    int r = 0;
    if (verbo == QLatin1String("info") && args.size() == 1)
        r = Info(*amb, args[0]);
    else if (verbo == QLatin1String("resave") && args.size() == 2)
        r = Resave(*amb, args[0], args[1]);
    else if (verbo == QLatin1String("ddl"))
        r = Ddl(*amb, verboso, args);
    else if (verbo == QLatin1String("convert"))
        r = Converta(*amb, args);
    else
        r = Uso();
#if defined(__SANITIZE_ADDRESS__)
    delete amb; // sanitizer builds tear down, so that leak checks still see everything
#else
    // Every file is written and closed by now: tearing a large model down object by object would only
    // delay the exit.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(r);
#endif
    return r;
}
