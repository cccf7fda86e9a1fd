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
#include "output/uExportacao.h"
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

// Writes one line as UTF-8 whatever the locale is. The temporary byte array lives until the end of
// the full expression, so the pointer from constData() stays valid during the call.
void Saida(const QString& texto) {
    std::fprintf(stdout, "%s\n", texto.toUtf8().constData());
}
// Counterpart of Saida for stderr: usage errors, reports and log lines go here, so a redirected
// stdout holds just the info report or the requested help.
void Erro(const QString& texto) {
    std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
}

const QString TextoDeUso =
    QStringLiteral("uso: quadrix-cli info ARQUIVO\n"
                   "     quadrix-cli resave ENTRADA SAIDA\n"
                   "     quadrix-cli ddl MODELO -o SAIDA.sql [--template TEMPLATE.xml]\n"
                   "     quadrix-cli convert CONCEITUAL -o LOGICO [--answers ARQUIVO | --accept-all] "
                   "[--transcript ARQUIVO]\n"
                   "     quadrix-cli export MODELO -o SAIDA.{pdf,svg,png} [--escala N] [--paginas NxM] "
                   "[--toda-area]\n"
                   "     quadrix-cli --help\n"
                   "Opção comum: --verbose (o registro de operações na saída de erro).");

// What is wrong with the command line, then the usage; exit 1.
int Uso(const QString& problema) {
    Erro(QStringLiteral("quadrix-cli: ") + problema);
    Erro(TextoDeUso);
    return 1;
}

// The arguments of one verb: options that take a value, flags, and the plain arguments in order. Anything
// else starting with "-" is an unknown option; "--" ends the options.
struct TArgumentos {
    // Keyed by the option as typed, dashes included, so a lookup reads Valores.value("-o"). An
    // option that was not given yields an empty string.
    QMap<QString, QString> Valores;
    QStringList Marcas;
    QStringList Posicionais;
    // Empty while all is well. The first fault fills it and ends the parsing loop, so later
    // arguments are not looked at.
    QString Problema;

    // Consumes its own copy of args from the front. For ddl, "m.xml -o s.sql" gives Posicionais
    // [m.xml] and Valores {-o: s.sql}.
    TArgumentos(const QString& verbo, QStringList args, const QStringList& comValor,
                const QStringList& marcas) {
        bool opcoes = true;
        while (!args.isEmpty() && Problema.isEmpty()) {
            const QString a = args.takeFirst();
            if (opcoes && a == QLatin1String("--")) {
                opcoes = false;
            } else if (opcoes && comValor.contains(a)) {
                // The emptiness test must come first, because takeFirst() needs a non-empty list.
                // The value is taken as it stands, so it may itself begin with "-".
                if (args.isEmpty())
                    Problema = QStringLiteral("%1: a opção \"%2\" precisa de um valor").arg(verbo, a);
                else if (Valores.contains(a))
                    Problema = QStringLiteral("%1: a opção \"%2\" foi dada duas vezes").arg(verbo, a);
                else
                    Valores.insert(a, args.takeFirst());
            } else if (opcoes && marcas.contains(a)) {
                Marcas.append(a);
            } else if (opcoes && a.startsWith(QLatin1Char('-')) && a.size() > 1) {
                // The size test lets a lone "-" through as a plain argument.
                Problema = QStringLiteral("%1: opção desconhecida \"%2\"").arg(verbo, a);
            } else {
                Posicionais.append(a);
            }
        }
    }
    // The plain arguments must be exactly these.
    bool Confira(const QString& verbo, const QStringList& nomes) {
        // A fault found while parsing is reported ahead of a wrong argument count.
        if (!Problema.isEmpty()) return false;
        // The count of arguments given is also the index of the first missing name: resave with
        // one argument has size 1 and reports nomes[1], the output file.
        if (Posicionais.size() < nomes.size())
            Problema = QStringLiteral("%1: falta %2").arg(verbo, nomes[Posicionais.size()]);
        else if (Posicionais.size() > nomes.size())
            Problema = QStringLiteral("%1: argumento a mais \"%2\"").arg(verbo, Posicionais[nomes.size()]);
        return Problema.isEmpty();
    }
};

// A workspace whose reports go to the standard error, the log only with --verbose.
struct TAmbiente {
    // Declared before Visual because members are destroyed in reverse order: Visual holds a
    // pointer to Writer and must go first.
    TWriterMsg Writer;
    TVisual Visual;
    explicit TAmbiente(bool verboso) {
        Visual.Writer = &Writer;
        Visual.Historico = false;
        Visual.OnErro = [](TBase*, const QString& texto, int tipo) {
            // A bare carriage return would send a terminal's cursor back to the line start and let
            // text overwrite itself, so each becomes a newline. replace() edits in place, hence
            // the copy of the const text.
            Erro((tipo == 0 ? QStringLiteral("Erro: ") : QStringLiteral("Aviso: ")) +
                 QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        };
        if (verboso) {
            // Every line, one for each object read too.
            Writer.SetDetalhado(true);
            Writer.OnLinha = [](const TLinhaLog& linha) { Erro(linha.Completa()); };
        }
    }
};

int Info(TAmbiente& amb, const QString& arq) {
    TModelo* m = amb.Visual.gera(arq, false);
    if (!m) return 1;
    Saida(QStringLiteral("Modelo: %1").arg(m->Nome()));
    Saida(QStringLiteral("Tipo: %1").arg(TModelo::GetStrTipoDeModelo(m->TipoDeModelo())));
    Saida(QStringLiteral("Versão: %1").arg(m->Versao()));
    if (!m->Autor().isEmpty()) Saida(QStringLiteral("Autor: %1").arg(m->Autor()));
    // QMap iterates in key order, so the class counts print sorted by name whatever order the
    // objects have in the model. A class seen for the first time starts from 0.
    QMap<QString, int> porClasse;
    for (TBase* objeto : m->Objetos())
        ++porClasse[objeto->ClassName()];
    Saida(QStringLiteral("Objetos: %1").arg(m->Objetos().size()));
    for (auto it = porClasse.cbegin(); it != porClasse.cend(); ++it)
        Saida(QStringLiteral("  %1: %2").arg(it.key()).arg(it.value()));
    Saida(QStringLiteral("Itens do template: %1").arg(m->Template()->Count()));
    return 0;
}

// The output is written from the loaded model, not copied from the input. Exit 0 needs both the
// reading and the saving to succeed; otherwise it is 1.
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
int Ddl(TAmbiente& amb, bool verboso, const QStringList& args) {
    TArgumentos a(QStringLiteral("ddl"), args, {QStringLiteral("-o"), QStringLiteral("--template")}, {});
    if (!a.Confira(QStringLiteral("ddl"), {QStringLiteral("o arquivo do modelo")})) return Uso(a.Problema);
    const QString modelo = a.Posicionais[0];
    const QString saida = a.Valores.value(QStringLiteral("-o"));
    const QString templ = a.Valores.value(QStringLiteral("--template"));
    // A missing -o and an empty value look the same here, and both are refused. This runs before
    // the model is opened, so a bad command line costs no reading.
    if (saida.isEmpty()) return Uso(QStringLiteral("ddl: falta o arquivo de saída (-o SAIDA.sql)"));
    TModelo* m = amb.Visual.gera(modelo, false);
    if (!m) return 1;
    if (m->TipoDeModelo() != TTipoDeModelo::Logico) {
        Erro(QStringLiteral("Erro: o modelo \"%1\" não é um modelo lógico.").arg(modelo));
        return 1;
    }
    if (!templ.isEmpty()) {
        // LoadFromXML returns the reason for a failure, or an empty string on success. It has to
        // run before GereEsquemaFisico, which is handed nothing but the model and so can get the
        // chosen template only through it.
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
    // The script is written even when it holds inconsistencies, so exit 4 still leaves a file to
    // inspect. A failed write returns 1 and takes precedence over 4.
    if (!Grave(saida, r.Script.toUtf8())) return 1;
    return r.Erro ? 4 : 0;
}

// A conceptual model into a logical one, the questions answered from a file. Exit 0 done, 2 cancelled (by
// "!cancel" or a refused structure), 3 stopped by the system (the partial model is written in both cases),
// 1 input or output error, an answer file that does not fit included (nothing written).
int Converta(TAmbiente& amb, const QStringList& args) {
    TArgumentos a(QStringLiteral("convert"), args,
                  {QStringLiteral("-o"), QStringLiteral("--answers"), QStringLiteral("--transcript")},
                  {QStringLiteral("--accept-all")});
    if (!a.Confira(QStringLiteral("convert"), {QStringLiteral("o modelo conceitual")}))
        return Uso(a.Problema);
    const QString entrada = a.Posicionais[0];
    const QString saida = a.Valores.value(QStringLiteral("-o"));
    const QString arqRespostas = a.Valores.value(QStringLiteral("--answers"));
    const QString arqTranscricao = a.Valores.value(QStringLiteral("--transcript"));
    const bool aceitarTodas = a.Marcas.contains(QStringLiteral("--accept-all"));
    if (saida.isEmpty()) return Uso(QStringLiteral("convert: falta o arquivo de saída (-o LOGICO)"));
    // Each option is a complete source of answers, so giving both would leave it unclear which one
    // decides.
    if (aceitarTodas && !arqRespostas.isEmpty())
        return Uso(QStringLiteral("convert: --answers e --accept-all não podem ser usados juntos"));
    TRespostas respostas = aceitarTodas ? TRespostas::AceitarTodas() : TRespostas();
    QString erro;
    // The answers are read before the model, so an unreadable answer file ends the run early. The
    // same erro string is reused by the question handler below.
    if (!arqRespostas.isEmpty() && !respostas.LeiaArquivo(arqRespostas, &erro)) {
        Erro(QStringLiteral("Erro: ") + erro);
        return 1;
    }
    TModelo* fonte = amb.Visual.gera(entrada, false);
    if (!fonte) return 1;
    fonte->AtualizaQtdItens();
    // One message covers both cases: a model of another kind, and a conceptual one whose QtdBase
    // is below 1.
    if (fonte->TipoDeModelo() != TTipoDeModelo::Conceitual || fonte->QtdBase() < 1) {
        Erro(QStringLiteral("Erro: o modelo \"%1\" não é um modelo conceitual com objetos.").arg(entrada));
        return 1;
    }
    // Non-empty means a question could not be answered. It silences the error handler, marks the
    // transcript entry and selects exit 1 after the conversion. The handlers below capture this
    // and other locals by reference, so fonte must not call them once this function has returned.
    QString falha;
    QString transcricao;
    // The answer travels back through r. When Responda fails, r becomes -1, which the conversion
    // takes as a cancel, while falha keeps the reason together with a description of the question.
    fonte->onQuestao = [&](const QString&, const QString&, int, int& r, const TQuestao& q) {
        if (!respostas.Responda(q, r, &erro)) {
            falha = QStringLiteral("Erro: ") + erro + QLatin1Char('\n') + qx::DescrevaQuestao(q);
            r = -1;
        }
    };
    // A question the answer file cannot answer stops the conversion as a cancel would; that is no
    // cancellation by the user, and the reason is reported instead.
    const TBaseErro relate = fonte->onErro;
    // Forwards to the handler saved in relate until falha is set. The saved copy is needed because
    // calling fonte->onErro from in here would call this same lambda without end.
    fonte->onErro = [&](TBase* objeto, const QString& texto, int tipo) {
        if (falha.isEmpty() && relate) relate(objeto, texto, tipo);
    };
    // The last argument is false for the question that had no usable answer, since onQuestao has
    // set falha by then.
    fonte->onQuestaoRespondida = [&](const TQuestao& q, int r) {
        transcricao += qx::TranscrevaQuestao(q, r, falha.isEmpty());
    };
    // Starts as Sistema, so a conversion that returned without setting it would end in exit 3 and
    // not pass for a completed one.
    TFimConversao fim = TFimConversao::Sistema;
    TModelo* logico = TConversao::ExportarParaLogico(amb.Visual, fonte, &fim);
    // Saved before falha is examined, so a run stopped by an unanswered question still leaves its
    // transcript, though no logical model.
    if (!arqTranscricao.isEmpty() && !Grave(arqTranscricao, transcricao.toUtf8())) return 1;
    if (!falha.isEmpty()) {
        Erro(falha.trimmed());
        return 1;
    }
    // Saving comes before the outcome is turned into an exit code: codes 2 and 3 therefore mean
    // that a partial model was written, while no model or a failed save gives 1.
    if (!logico || !logico->Salvar(saida)) return 1;
    return fim == TFimConversao::Concluida ? 0 : fim == TFimConversao::Cancelada ? 2 : 3;
}

// A picture of a model: PDF, SVG or PNG by the output's extension. Exit 1 for bad arguments, a model that
// cannot be read or a file that cannot be written, each with its reason.
int Exporte(TAmbiente& amb, const QStringList& args) {
    const QString verbo = QStringLiteral("export");
    TArgumentos a(verbo, args,
                  {QStringLiteral("-o"), QStringLiteral("--escala"), QStringLiteral("--paginas")},
                  {QStringLiteral("--toda-area")});
    if (!a.Confira(verbo, {QStringLiteral("o arquivo do modelo")})) return Uso(a.Problema);
    const QString modelo = a.Posicionais[0];
    const QString saida = a.Valores.value(QStringLiteral("-o"));
    if (saida.isEmpty())
        return Uso(QStringLiteral("export: falta o arquivo de saída (-o SAIDA.pdf, .svg ou .png)"));
    TFormatoExportacao formato;
    if (!qx::FormatoDoArquivo(saida, formato))
        return Uso(QStringLiteral("export: a saída \"%1\" deve terminar em .pdf, .svg ou .png").arg(saida));
    TOpcoesDeExportacao opcoes;
    opcoes.TodaArea = a.Marcas.contains(QStringLiteral("--toda-area"));
    // Tests for presence and not for an empty value, so an empty --escala reaches the number check
    // and is refused instead of being ignored.
    if (a.Valores.contains(QStringLiteral("--escala"))) {
        const QString valor = a.Valores.value(QStringLiteral("--escala"));
        bool ok = false;
        opcoes.Escala = valor.toDouble(&ok);
        // The range is written as a negated "inside" test on purpose: "nan" parses as a number,
        // and every comparison with NaN is false, so a plain "below or above" test would let it
        // through.
        if (!ok || !(opcoes.Escala >= qx::EscalaMinima && opcoes.Escala <= qx::EscalaMaxima))
            return Uso(QStringLiteral("export: escala inválida \"%1\": use um número de %2 a %3")
                           .arg(valor)
                           .arg(qx::EscalaMinima)
                           .arg(qx::EscalaMaxima));
        if (formato != TFormatoExportacao::PNG)
            return Uso(QStringLiteral("export: --escala só vale para PNG"));
    }
    if (a.Valores.contains(QStringLiteral("--paginas"))) {
        const QString valor = a.Valores.value(QStringLiteral("--paginas"));
        // Lower-casing accepts "2X3" as well: it splits into "2" and "3", giving 2 pages across
        // and 3 down. "2" or "2x3x4" does not make two parts, so okH and okV stay false and the
        // value is refused.
        const QStringList partes = valor.toLower().split(QLatin1Char('x'));
        bool okH = false, okV = false;
        if (partes.size() == 2) {
            opcoes.PaginasHor = partes[0].toInt(&okH);
            opcoes.PaginasVer = partes[1].toInt(&okV);
        }
        if (!okH || !okV || opcoes.PaginasHor < 1 || opcoes.PaginasHor > 5 || opcoes.PaginasVer < 1 ||
            opcoes.PaginasVer > 5)
            return Uso(
                QStringLiteral("export: grade de páginas inválida \"%1\": use NxM, de 1x1 a 5x5").arg(valor));
        if (formato != TFormatoExportacao::PDF)
            return Uso(QStringLiteral("export: --paginas só vale para PDF"));
    }
    // Opened only after every option has passed, so usage errors never wait for a large model to
    // load.
    TModelo* m = amb.Visual.gera(modelo, false);
    if (!m) return 1;
    QString erro;
    if (!qx::ExporteModelo(*m, saida, formato, opcoes, &erro)) {
        Erro(QStringLiteral("Erro: ") + erro);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Must precede the QGuiApplication constructor, which picks the platform plugin. "offscreen"
    // needs no display, and a value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // A private runtime folder keeps the font machinery from warning about a missing one.
        const QString pasta = QDir::temp().filePath(QStringLiteral("quadrix-cli-%1").arg(getuid()));
        QDir().mkpath(pasta);
        // Owner-only access is what a runtime folder is expected to have. It is set on every run
        // that uses this folder, because mkpath also succeeds on one that already exists. The user
        // id in the name keeps users of a shared temporary folder apart.
        QFile::setPermissions(pasta,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", pasta.toLocal8Bit());
    }
    QGuiApplication app(argc, argv);
    QString erro;
    // Needs the application object, as Qt's font database does. It runs before the arguments are
    // looked at, so a failure here ends even --help with 1.
    if (!qx::RegistreFontes(&erro)) {
        Erro(erro);
        return 1;
    }
    QStringList args = app.arguments().mid(1);
    // Matches anywhere on the line, even after "--" or in the place of an option's value, and wins
    // over every other argument.
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        Saida(TextoDeUso);
        return 0;
    }
    // Stripped before the verb is taken, so it may stand before or after it, and the verbs' own
    // parsers need not know it.
    const bool verboso = args.removeAll(QStringLiteral("--verbose")) > 0;
    if (args.isEmpty()) return Uso(QStringLiteral("falta o verbo"));
    const QString verbo = args.takeFirst();
    const QStringList verbos = {QStringLiteral("info"), QStringLiteral("resave"), QStringLiteral("ddl"),
                                QStringLiteral("convert"), QStringLiteral("export")};
    if (!verbos.contains(verbo))
        return Uso(verbo.startsWith(QLatin1Char('-'))
                       ? QStringLiteral("opção desconhecida \"%1\"").arg(verbo)
                       : QStringLiteral("verbo desconhecido \"%1\"").arg(verbo));
    int r = 0;
    // These two verbs take plain arguments only and are checked here; the others parse args
    // themselves. Confira guarantees the count that args[0] and args[1] rely on below.
    if (verbo == QLatin1String("info") || verbo == QLatin1String("resave")) {
        TArgumentos a(verbo, args, {}, {});
        const QStringList nomes =
            verbo == QLatin1String("info")
                ? QStringList{QStringLiteral("o arquivo do modelo")}
                : QStringList{QStringLiteral("o arquivo de entrada"), QStringLiteral("o arquivo de saída")};
        if (!a.Confira(verbo, nomes)) return Uso(a.Problema);
        // Keeps the plain arguments alone, which drops a "--": "info -- -x.xml" leaves args as
        // [-x.xml].
        args = a.Posicionais;
    }
    auto* amb = new TAmbiente(verboso);
    // The last branch stands for convert and relies on the check against verbos above. A verb
    // added to that list without its own branch here would run as a conversion.
    if (verbo == QLatin1String("info"))
        r = Info(*amb, args[0]);
    else if (verbo == QLatin1String("resave"))
        r = Resave(*amb, args[0], args[1]);
    else if (verbo == QLatin1String("ddl"))
        r = Ddl(*amb, verboso, args);
    else if (verbo == QLatin1String("export"))
        r = Exporte(*amb, args);
    else
        r = Converta(*amb, args);
#if defined(__SANITIZE_ADDRESS__)
    delete amb; // sanitizer builds tear down, so that leak checks still see everything
#else
    // Every file is written and closed by now: tearing a large model down object by object would only
    // delay the exit.
    std::fflush(stdout);
    // _Exit runs no destructors or exit handlers and need not flush stdio, so both streams are
    // flushed by hand. Without that, info's report could be lost when stdout is a pipe or a file,
    // where it is buffered in blocks.
    std::fflush(stderr);
    std::_Exit(r);
#endif
    return r;
}
