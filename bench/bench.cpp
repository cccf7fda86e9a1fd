// quadrix-bench: times the engine's phases on generated models of growing size, each phase the median of
// several runs in this one process, and prints the growth exponent between sizes (1 is linear).
// `quadrix-bench contar FASE ARQUIVO` runs one phase once on a model file, with callgrind's instrumentation
// on around the phase alone (bench/run counts its instructions under valgrind).

#include "bench/gerador.h"
#include "conversion/uConversao.h"
#include "conversion/uFisico.h"
#include "diagram/base.h"
#include "diagram/cardinalidade.h"
#include "diagram/fontes.h"
#include "diagram/ligacao.h"
#include "diagram/linha.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "model/uBinario.h"
#include "model/uMemoria.h"
#include "model/uVisual.h"
#include "model/uXml.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/resource.h>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
// Without valgrind's headers the counted phases just run.
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

double Mediana(int vezes, const std::function<void()>& f) {
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        tempos.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[tempos.size() / 2];
}

// Each size reports its own peak: the freed heap goes back to the system and the kernel's high-water mark of
// resident memory is reset before the size runs. Where that cannot be done, the process's peak stands.
void ZerePico() {
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

long PicoMB() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray& l : f.readAll().split('\n')) {
            if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toLong() / 1024;
        }
    }
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

struct TLinhaDaTabela {
    int N;
    QMap<QString, double> Ms;
    long Memoria;
    int Objetos = 0;
    double Historico = 0; // MB the undo history keeps for 20 snapshots
};

void Gere(TModelo& m, const QString& tipo, int n) {
    if (tipo == QLatin1String("logico"))
        qxbench::GereLogico(m, n);
    else
        qxbench::GereConceitual(m, n);
    m.ProcesseAvisos();
}

TLinhaDaTabela Meca(const QString& tipo, int n, const QString& pasta) {
    ZerePico();
    TLinhaDaTabela linha{n, {}, 0, 0, 0};
    const QString arq = pasta + QStringLiteral("/%1_%2.xml").arg(tipo).arg(n);
    {
        TModelo m;
        QElapsedTimer t;
        t.start();
        Gere(m, tipo, n);
        linha.Ms["gerar"] = static_cast<double>(t.nsecsElapsed()) / 1e6;
        linha.Objetos = m.QtdObjetos();
        linha.Ms["salvar xml"] = Mediana(3, [&] { m.Salvar(arq); });
        linha.Ms["pintar"] = Mediana(3, [&] {
            QImage imagem(m.Width(), m.Height(), QImage::Format_RGB32);
            QPainter p(&imagem);
            m.Pinte(p, QRect(0, 0, m.Width(), m.Height()));
        });
        // The whole surface as the drawing area shows it at 25 %: the same painting through a scaled painter.
        linha.Ms["pintar a 25%"] = Mediana(3, [&] {
            QImage imagem(m.Width() / 4, m.Height() / 4, QImage::Format_RGB32);
            QPainter p(&imagem);
            p.scale(0.25, 0.25);
            m.Pinte(p, QRect(0, 0, m.Width(), m.Height()));
        });
        // What a drag repaints at 25 %: the part of the surface an object of 400 by 200 left and entered.
        linha.Ms["pintar a 25% (400 × 200)"] = Mediana(21, [&] {
            QImage imagem(100, 50, QImage::Format_RGB32);
            QPainter p(&imagem);
            p.scale(0.25, 0.25);
            p.translate(-1800, -900);
            m.Pinte(p, QRect(1800, 900, 400, 200));
        });
        QRandomGenerator gerador(7);
        std::vector<QPoint> pontos(10000);
        for (QPoint& p : pontos)
            p = QPoint(gerador.bounded(m.Width()), gerador.bounded(m.Height()));
        linha.Ms["10k hit-tests"] = Mediana(3, [&] {
            int achados = 0;
            for (const QPoint& p : pontos)
                achados += m.ControleEm(p) != nullptr;
            if (achados < 0) std::puts("");
        });
        // A table or an entity from the middle of the model, with its links.
        QList<TBase*> caixas;
        for (TBase* b : m.Objetos()) {
            if (b->ClassName() == QLatin1String("TTabela") || b->ClassName() == QLatin1String("TEntidade"))
                caixas << b;
        }
        TBase* alvo = caixas[caixas.size() / 2];
        int passo = 0;
        linha.Ms["mover 1 objeto"] = Mediana(21, [&] {
            passo = 1 - passo;
            alvo->SetBounds(alvo->Left() + (passo ? 3 : -3), alvo->Top(), alvo->Width(), alvo->Height());
            m.ProcesseAvisos();
        });
    }
    linha.Ms["abrir xml"] = Mediana(3, [&] {
        TXmlDocumento doc;
        doc.LeiaArquivo(arq);
        TModelo m;
        m.SetTipoDeModeloDireto(tipo == QLatin1String("logico") ? TTipoDeModelo::Logico
                                                                : TTipoDeModelo::Conceitual);
        m.LoadFromXML(doc);
    });
    {
        TVisual visual;
        TModelo* m = visual.gera(arq, false);
        const QString qxm = pasta + QStringLiteral("/%1_%2.qxm").arg(tipo).arg(n);
        linha.Ms["salvar qxm"] = Mediana(3, [&] { qx::SalveArquivoBinario(*m, qxm); });
        QFile f(qxm);
        f.open(QIODevice::ReadOnly);
        const QByteArray dados = f.readAll();
        linha.Ms["abrir qxm"] = Mediana(3, [&] {
            TModelo lido;
            qx::LeiaArquivoBinario(lido, dados);
        });
        QByteArray foto;
        // Restored as the history restores it: the shown snapshot, which the model still is, is what a
        // failed restore would go back to.
        linha.Ms["instantâneo + restauração"] = Mediana(3, [&] {
            qx::CodecBinario()->Grave(*m, foto);
            qx::CodecBinario()->RestaureComAtual(*m, foto, [&foto] { return foto; });
        });
        {
            // The undo history full: 20 snapshots, each after a move of one object, as the stack keeps them.
            // Undo recreates every object: the one to move is looked up again each time.
            TCtlMem historico(m, qx::CodecBinario());
            const auto movaUm = [m] {
                for (TBase* b : m->Objetos()) {
                    if (b->ClassName() == QLatin1String("TTabela") ||
                        b->ClassName() == QLatin1String("TEntidade")) {
                        b->SetBounds(b->Left() + 1, b->Top(), b->Width(), b->Height());
                        break;
                    }
                }
                m->ProcesseAvisos();
            };
            for (int i = 0; i < TCtlMem::Capacidade; ++i) {
                movaUm();
                historico.Add(true);
            }
            linha.Historico = static_cast<double>(historico.BytesGuardados()) / (1024.0 * 1024.0);
            linha.Ms["histórico: instantâneo + desfazer"] = Mediana(3, [&] {
                movaUm();
                historico.Add(false);
                historico.Desfazer();
            });
        }
        if (tipo == QLatin1String("logico")) {
            linha.Ms["gerar ddl"] = Mediana(3, [&] { qx::GereEsquemaFisico(*m); });
        } else {
            m->onQuestao = [](const QString&, const QString&, int, int& r, const TQuestao& q) {
                r = q.AceitarTodas();
            };
            TModelo* logico = nullptr;
            linha.Ms["converter (aceitar tudo)"] =
                Mediana(3, [&] { logico = TConversao::ExportarParaLogico(visual, m); });
            if (logico) linha.Ms["gerar ddl"] = Mediana(3, [&] { qx::GereEsquemaFisico(*logico); });
        }
        // From the file to the script in one go, as the program does it (undo history included); each
        // workspace is torn down after its timing.
        const bool logicoDireto = tipo == QLatin1String("logico");
        std::vector<double> tempos;
        for (int i = 0; i < 3; ++i) {
            auto v = std::make_unique<TVisual>();
            QElapsedTimer t;
            t.start();
            TModelo* aberto = v->gera(logicoDireto ? arq : qxm, false);
            if (aberto && !logicoDireto) {
                aberto->onQuestao = [](const QString&, const QString&, int, int& r, const TQuestao& q) {
                    r = q.AceitarTodas();
                };
                aberto = TConversao::ExportarParaLogico(*v, aberto);
            }
            if (aberto) qx::GereEsquemaFisico(*aberto);
            tempos.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        std::sort(tempos.begin(), tempos.end());
        linha.Ms[logicoDireto ? "abrir xml + ddl" : "abrir qxm + converter + ddl"] = tempos[1];
    }
    linha.Memoria = PicoMB();
    return linha;
}

// The phases callgrind counts: what comes before the phase runs uninstrumented, the phase itself once.
const QStringList FasesContadas = {QStringLiteral("abrir"), QStringLiteral("ddl"),
                                   QStringLiteral("instantaneo"), QStringLiteral("converter")};

int Conte(const QString& fase, const QString& arq) {
    TVisual visual;
    visual.Historico = false;
    TModelo* m = nullptr;
    if (fase == QLatin1String("abrir")) {
        CALLGRIND_START_INSTRUMENTATION;
        m = visual.gera(arq, false);
        CALLGRIND_STOP_INSTRUMENTATION;
        return m ? 0 : 1;
    }
    m = visual.gera(arq, false);
    if (!m) return 1;
    if (fase == QLatin1String("ddl")) {
        CALLGRIND_START_INSTRUMENTATION;
        const TResultadoFisico r = qx::GereEsquemaFisico(*m);
        CALLGRIND_STOP_INSTRUMENTATION;
        return r.Script.isEmpty() ? 1 : 0;
    }
    if (fase == QLatin1String("instantaneo")) {
        QByteArray foto;
        CALLGRIND_START_INSTRUMENTATION;
        qx::CodecBinario()->Grave(*m, foto);
        const bool ok = qx::CodecBinario()->RestaureComAtual(*m, foto, [&foto] { return foto; });
        CALLGRIND_STOP_INSTRUMENTATION;
        return ok ? 0 : 1;
    }
    m->onQuestao = [](const QString&, const QString&, int, int& r, const TQuestao& q) {
        r = q.AceitarTodas();
    };
    CALLGRIND_START_INSTRUMENTATION;
    TModelo* logico = TConversao::ExportarParaLogico(visual, m);
    CALLGRIND_STOP_INSTRUMENTATION;
    return logico ? 0 : 1;
}

} // namespace

// `quadrix-bench memoria ARQUIVO`: the size of each kind of control, then the heap the model read from the
// file holds (malloc's own count, the model kept, the reading's buffers gone) per object and per control.
int Memoria(const QString& arq) {
    std::printf("| classe | sizeof |\n|---|---|\n");
    const std::vector<std::pair<const char*, size_t>> tamanhos = {{"TControle", sizeof(TControle)},
                                                                  {"TCanvas", sizeof(TCanvas)},
                                                                  {"TOrigem", sizeof(TOrigem)},
                                                                  {"TLinha", sizeof(::TLinha)},
                                                                  {"TBase", sizeof(TBase)},
                                                                  {"TTabela", sizeof(TTabela)},
                                                                  {"TCampo", sizeof(TCampo)},
                                                                  {"TLigaTabela", sizeof(TLigaTabela)},
                                                                  {"TCardinalidade", sizeof(TCardinalidade)},
                                                                  {"TLigacao", sizeof(TLigacao)}};
    for (const auto& [nome, tamanho] : tamanhos)
        std::printf("| %s | %zu |\n", nome, tamanho);
    malloc_trim(0);
    const size_t antes = mallinfo2().uordblks + mallinfo2().hblkhd;
    TVisual visual;
    visual.Historico = false;
    TModelo* m = visual.gera(arq, false);
    if (!m) return 1;
    malloc_trim(0);
    const size_t depois = mallinfo2().uordblks + mallinfo2().hblkhd;
    const double bytes = double(depois - antes);
    const size_t controles = m->Controles().size();
    std::printf(
        "\nobjetos %d, controles %zu, heap do modelo %.1f MB: %.0f bytes/objeto, %.0f bytes/controle; "
        "pico %ld MB\n",
        m->QtdObjetos(), controles, bytes / 1048576.0, bytes / m->QtdObjetos(), bytes / double(controles),
        PicoMB());
    return 0;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString erro;
    if (!qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("memoria") && args.size() == 2) {
        const int r = Memoria(args[1]);
        std::fflush(nullptr);
        std::_Exit(r);
    }
    if (args.value(0) == QLatin1String("contar")) {
        if (args.size() != 3 || !FasesContadas.contains(args[1])) {
            std::fprintf(stderr, "uso: quadrix-bench contar %s ARQUIVO\n",
                         qPrintable(FasesContadas.join(QLatin1Char('|'))));
            return 2;
        }
        const int r = Conte(args[1], args[2]);
        std::fflush(nullptr);
        // The models are not torn down: the count is over, and teardown under valgrind takes long.
        std::_Exit(r);
    }
    QStringList tipos = {"logico", "conceitual"};
    if (!args.isEmpty() && (args[0] == QLatin1String("logico") || args[0] == QLatin1String("conceitual")))
        tipos = {args.takeFirst()};
    std::vector<int> escolhidos;
    for (const QString& a : args)
        escolhidos.push_back(a.toInt());
    QTemporaryDir pasta;
    for (const QString& tipo : tipos) {
        // The conceptual model weighs several times the logical one of the same N: its largest size stays
        // out unless asked for.
        std::vector<int> tamanhos = escolhidos;
        if (tamanhos.empty())
            tamanhos = tipo == QLatin1String("logico") ? std::vector<int>{100, 1000, 5000, 20000, 40000}
                                                       : std::vector<int>{100, 1000, 5000, 20000};
        std::vector<TLinhaDaTabela> linhas;
        for (int n : tamanhos) {
            linhas.push_back(Meca(tipo, n, pasta.path()));
            std::fprintf(stderr, "%s %d feito\n", qPrintable(tipo), n);
        }
        std::printf("\n## Modelo %s (ms, mediana)\n\n| fase |", qPrintable(tipo));
        for (const TLinhaDaTabela& l : linhas)
            std::printf(" N=%d |", l.N);
        std::printf(" expoente |\n|---|");
        for (size_t i = 0; i <= linhas.size(); ++i)
            std::printf("---|");
        std::printf("\n");
        for (const QString& fase : linhas.front().Ms.keys()) {
            std::printf("| %s |", qPrintable(fase));
            for (const TLinhaDaTabela& l : linhas)
                std::printf(" %.2f |", l.Ms[fase]);
            QStringList expoentes;
            for (size_t i = 1; i < linhas.size(); ++i) {
                const double a = std::max(linhas[i - 1].Ms[fase], 1e-3);
                const double b = std::max(linhas[i].Ms[fase], 1e-3);
                expoentes << QString::number(
                    std::log(b / a) / std::log(double(linhas[i].N) / linhas[i - 1].N), 'f', 2);
            }
            std::printf(" %s |\n", qPrintable(expoentes.join(QStringLiteral(" / "))));
        }
        std::printf("| objetos |");
        for (const TLinhaDaTabela& l : linhas)
            std::printf(" %d |", l.Objetos);
        std::printf(" |\n");
        std::printf("| pico de memória (MB) |");
        for (const TLinhaDaTabela& l : linhas)
            std::printf(" %ld |", l.Memoria);
        std::printf(" |\n");
        std::printf("| 20 instantâneos do histórico (MB) |");
        for (const TLinhaDaTabela& l : linhas)
            std::printf(" %.1f |", l.Historico);
        std::printf(" |\n");
    }
    return 0;
}
