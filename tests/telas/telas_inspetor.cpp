// Screenshots of the property inspector for docs/: the main window with an attribute of a conceptual model
// selected (its 20-row sheet, the "Card. Máxima" drop-down chosen) and with a table of a logical model
// selected (the colour box on "Cor"). Run under a real X server (scripts/telas-inspetor does it under
// Xvfb): telas_inspetor PASTA CONCEITUAL.xml LOGICO.xml, with QUADRIX_HOME set.

#include "diagram/atributo.h"
#include "diagram/fontes.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "shell/ui/Inspector.h"
#include "shell/ui/InspetorDaJanela.h"
#include "shell/ui/uApp.h"
#include "shell/ui/uTraducao.h"
#include "tests/telas/telas.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {

TAbs* Linha(TInspector& inspetor, const QString& caption) {
    for (int i = 0; i < inspetor.QtdItens(); ++i) {
        if (inspetor.getItem(i)->Tipo() != TKind::tpNulo && inspetor.getItem(i)->Caption() == caption)
            return inspetor.getItem(i);
    }
    return nullptr;
}

// Selects the first object of a class with the given name (any name when empty) and one of its rows.
bool Mostre(TqxFmPrincipal& janela, const char* classe, const QString& nome, const QString& linha) {
    TModelo* m = janela.Modelo();
    for (TBase* b : m->Objetos()) {
        if (b->ClassName() != QLatin1String(classe) || (!nome.isEmpty() && b->Nome() != nome)) continue;
        m->SetSelecionado(b);
        m->ProcesseAvisos();
        TInspector& inspetor = qx::InspetorDe(janela)->Inspetor();
        if (TAbs* row = Linha(inspetor, linha)) inspetor.Selecione(row);
        return true;
    }
    std::fprintf(stderr, "nenhum %s no modelo\n", classe);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    qx::InstaleTraducaoDoQt(app);
    QString erro;
    if (argc < 4 || !qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "uso: telas_inspetor PASTA CONCEITUAL.xml LOGICO.xml %s\n", qPrintable(erro));
        return 1;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    {
        TqxFmPrincipal janela({QString::fromLocal8Bit(argv[2])});
        ok = qxtest::Exponha(janela) && ok;
        ok = Mostre(janela, "TAtributo", QStringLiteral("telefone"), QStringLiteral("Card. Máxima")) && ok;
        ok = qxtest::SalveTela(janela, pasta.filePath(QStringLiteral("inspetor_atributo.png"))) && ok;
    }
    {
        TqxFmPrincipal janela({QString::fromLocal8Bit(argv[3])});
        ok = qxtest::Exponha(janela) && ok;
        ok = Mostre(janela, "TTabela", QString(), QStringLiteral("Cor")) && ok;
        ok = qxtest::SalveTela(janela, pasta.filePath(QStringLiteral("inspetor_tabela.png"))) && ok;
    }
    return ok ? 0 : 1;
}
