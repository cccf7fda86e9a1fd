// Screenshots for docs/ of the zoom, the automatic layout and the association page: a conceptual model at
// 50 %, a converted logical model before and after "Organizar diagrama", and the configuration dialog's page
// "Associação". Run under a real X server (scripts/telas-alem does it under Xvfb):
// telas_alem PASTA CONCEITUAL.xml LOGICO.xml, with QUADRIX_HOME set.

#include "diagram/fontes.h"
#include "model/mer.h"
#include "shell/ui/ComandosDaJanela.h"
#include "shell/ui/ComplementosDaJanela.h"
#include "shell/ui/PaginaAssociacao.h"
#include "shell/ui/Zoom.h"
#include "shell/ui/qxComandos.h"
#include "shell/ui/uApp.h"
#include "shell/ui/uCfg.h"
#include "shell/ui/uTraducao.h"
#include "tests/telas/telas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qx::InstaleTraducaoDoQt(app);
    QString erro;
    if (argc < 4 || !qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "uso: telas_alem PASTA CONCEITUAL.xml LOGICO.xml %s\n", qPrintable(erro));
        return 1;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    {
        TqxFmPrincipal janela({QString::fromLocal8Bit(argv[2])});
        ok = qxtest::Exponha(janela) && ok;
        qx::ComplementosDe(janela)->Zoom().Aplique(0.5);
        ok = qxtest::SalveTela(janela, pasta.filePath(QStringLiteral("alem_zoom50.png"))) && ok;
    }
    {
        TqxFmPrincipal janela({QString::fromLocal8Bit(argv[3])});
        ok = qxtest::Exponha(janela) && ok;
        qx::ComplementosDe(janela)->Zoom().Aplique(0.75);
        ok = qxtest::SalveTela(janela, pasta.filePath(QStringLiteral("alem_organizar_antes.png"))) && ok;
        TqxComandos& comandos = qx::ComandosDe(janela)->Comandos();
        comandos.Atualize();
        comandos.Acao(TComando::orgDiagrama)->trigger();
        qx::ComplementosDe(janela)->Zoom().Ajustar();
        ok = qxtest::SalveTela(janela, pasta.filePath(QStringLiteral("alem_organizar_depois.png"))) && ok;

        TqxFmCfg cfg(&janela);
        cfg.Monte(janela.Conf(), janela.Locais());
        cfg.Paginas()->setCurrentWidget(cfg.findChild<TPaginaAssociacao*>());
        ok = qxtest::SalveTela(cfg, pasta.filePath(QStringLiteral("alem_associacao.png"))) && ok;
    }
    return ok ? 0 : 1;
}
