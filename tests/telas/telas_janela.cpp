// Screenshots of the main window for docs/: a conceptual model open with the status bar following the
// pointer, the configuration dialog, the save prompt and a question of the conversion. Run under a real X
// server (scripts/telas-janela does it under Xvfb): telas_janela PASTA MODELO.xml, with QUADRIX_HOME set.

#include "conversion/uConversao.h"
#include "diagram/base.h"
#include "diagram/fontes.h"
#include "model/mer.h"
#include "model/uVisual.h"
#include "shell/ui/Questao.h"
#include "shell/ui/dlgSalvar.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/uApp.h"
#include "shell/ui/uCfg.h"
#include "shell/ui/uTraducao.h"
#include "tests/telas/telas.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qx::InstaleTraducaoDoQt(app);
    QString erro;
    if (argc < 3 || !qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "uso: telas_janela PASTA MODELO.xml %s\n", qPrintable(erro));
        return 1;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    bool ok = true;

    TqxFmPrincipal janela({QString::fromLocal8Bit(argv[2])});
    janela.ExibaLog(true);
    ok = qxtest::Exponha(janela) && ok;
    TModelo* m = janela.Modelo();
    // The pointer over the first entity: its name and notes in the status bar.
    for (TBase* b : m->Objetos()) {
        if (b->ClassName() != QLatin1String("TEntidade")) continue;
        const QPoint p = b->BoundsRect().center();
        QMouseEvent e(QEvent::MouseMove, p, janela.Canvas()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(janela.Canvas(), &e);
        break;
    }
    ok = qxtest::SalveTela(janela, pasta.filePath(QStringLiteral("janela.png"))) && ok;
    ok = qxtest::SalveTela(*janela.statusBar(), pasta.filePath(QStringLiteral("janela_status.png"))) && ok;

    {
        TqxFmCfg cfg(&janela);
        cfg.Monte(janela.Conf(), janela.Locais());
        ok = qxtest::SalveTela(cfg, pasta.filePath(QStringLiteral("janela_configuracoes.png"))) && ok;
    }
    {
        TqxFmDlgSaveAll prompt(&janela);
        prompt.Monte(m->Nome(), true);
        ok = qxtest::SalveTela(prompt, pasta.filePath(QStringLiteral("janela_salvar_esquemas.png"))) && ok;
    }
    // The conversion's first question, as the question dialog shows it; then the conversion is cancelled.
    {
        TqxFmQuestao questao(&janela);
        bool mostrada = false;
        m->onQuestao = [&](const QString& a, const QString& b, int topico, int& resultado, const TQuestao&) {
            if (!mostrada) {
                questao.Monte(a, b, topico, resultado);
                questao.resize(640, questao.sizeHint().height());
                ok = qxtest::SalveTela(questao, pasta.filePath(QStringLiteral("janela_questao.png"))) && ok;
                questao.hide();
                mostrada = true;
            }
            resultado = -1;
        };
        // The cancelled conversion's warning is not part of the pictures (nobody would close its box).
        janela.ExibaErro = [](TBase*, const QString&, int) {};
        TConversao::ExportarParaLogico(*janela.Visual(), m);
        ok = mostrada && ok;
    }
    for (TModelo* modelo : janela.Visual()->Modelos())
        modelo->SetMudou(false);
    return ok ? 0 : 1;
}
