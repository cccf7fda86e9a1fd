// Screenshots of the physical-schema windows for docs/: the generator window with its translation list,
// the DDL viewer and the template editor, on a small logical model with the shipped PostgreSQL template.
// Run under a real X server (scripts/telas-fisico does it under Xvfb): telas_fisico PASTA.

#include "conversion/uFisico.h"
#include "conversion/uTemplate.h"
#include "conversion/ui/FisicoMng.h"
#include "conversion/ui/FmFisico.h"
#include "conversion/ui/ShowFisico.h"
#include "conversion/ui/uTemplFisico.h"
#include "diagram/fontes.h"
#include "model/mer.h"
#include "tests/support/fisico.h"
#include "tests/telas/telas.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTreeWidget>
#include <cstdio>

namespace {

// Builds the four tables in dependency order: the fields returned for Cliente's "id", Pedido's
// "numero" and Produto's "codigo" are handed to the Estrangeira calls of later tables, so a
// referenced table has to exist before the table that points to it.
void MonteLoja(TModelo& m) {
    m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
    m.SetAutor(QStringLiteral("Equipe de dados"));
    TTabela* cliente = qxtest::Tabela(m, QStringLiteral("Cliente"), 1);
    TCampo* clienteId = qxtest::Campo(cliente, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
    qxtest::Campo(cliente, QStringLiteral("nome"), QStringLiteral("VARCHAR( )"), false, QStringLiteral("80"),
                  QStringLiteral("NOT NULL"));
    // Declared with the type text "Data", the same text main looks for in the generator window to
    // choose its row.
    qxtest::Campo(cliente, QStringLiteral("nascimento"), QStringLiteral("Data"));
    qxtest::Campo(cliente, QStringLiteral("ativo"), QStringLiteral("Booleano"));
    TTabela* produto = qxtest::Tabela(m, QStringLiteral("Produto"), 2);
    TCampo* produtoId = qxtest::Campo(produto, QStringLiteral("codigo"), QStringLiteral("INTEGER"), true);
    qxtest::Campo(produto, QStringLiteral("descricao"), QStringLiteral("Texto()"), false, QString(),
                  QStringLiteral("NOT NULL UNIQUE"));
    qxtest::Campo(produto, QStringLiteral("preco"), QStringLiteral("Moeda"));
    TTabela* pedido = qxtest::Tabela(m, QStringLiteral("Pedido"), 3);
    TCampo* pedidoId = qxtest::Campo(pedido, QStringLiteral("numero"), QStringLiteral("INTEGER"), true);
    qxtest::Campo(pedido, QStringLiteral("emitido"), QStringLiteral("Data e hora"));
    qxtest::Estrangeira(pedido, QStringLiteral("cliente"), clienteId, 0, 1);
    TTabela* item = qxtest::Tabela(m, QStringLiteral("Item"), 4);
    qxtest::Estrangeira(item, QStringLiteral("pedido"), pedidoId, 4, 4, true);
    qxtest::Estrangeira(item, QStringLiteral("produto"), produtoId, 0, 0, true);
    qxtest::Campo(item, QStringLiteral("quantidade"), QStringLiteral("Número(4)"));
    m.AtualizaQtdItens();
    // Cleared last, so that building the tables does not leave the model marked as changed.
    m.SetMudou(false);
}

} // namespace

// Loads the template into the sample model, marks it for conversion, then captures the generator
// window, the script viewer and two pages of the template editor. A failed capture is remembered
// in ok and the remaining pictures are still taken; the exit code is 0 only when all of them
// succeeded.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString erro;
    // The argument count is tested first, so a short command line prints the usage with an empty
    // erro, while a font failure prints the same line with its reason at the end.
    if (argc < 3 || !qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "uso: telas_fisico PASTA TEMPLATE.xml %s\n", qPrintable(erro));
        return 1;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[1]));
    TModelo m;
    MonteLoja(m);
    // LoadFromXML returns the error text, and an empty string means success.
    if (const QString falha = m.Template()->LoadFromXML(QString::fromLocal8Bit(argv[2])); !falha.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(falha));
        return 1;
    }
    bool ok = true;

    // The generator window as the command shows it: the template marked for the model.
    m.Template()->ApureToConvert([&m](QStringList& l, int tp) { m.GeraLista(l, tp); });
    {
        TqxFmFisico janela(m);
        janela.resize(560, 440);
        // Rows without a MngItem are passed over before Campo1 is read. The loop has no break, so
        // with several "Data" rows the last one stays selected.
        for (int i = 0; i < janela.Mng->Quantidade(); ++i)
            if (janela.Mng->Item(i)->MngItem &&
                janela.Mng->Item(i)->MngItem->Campo1() == QLatin1String("Data"))
                janela.Mng->Selecione(janela.Mng->Item(i));
        // The capture stands to the left of && so that it runs even when ok is already false.
        ok = qxtest::SalveTela(janela, pasta.filePath(QStringLiteral("fisico_gerador.png"))) && ok;
    }

    // The viewer with the script of that generation.
    {
        // Generates while the marks left by ApureToConvert are still in place, which is why
        // RessetToNormal waits until after this block.
        TGeradorFisico gerador(m, *m.Template());
        const TResultadoFisico r = gerador.Gere();
        TqxFmShowFisico viewer;
        viewer.resize(760, 560);
        viewer.SetTexto(r.Script);
        viewer.SetRW(r.Palavras);
        viewer.show();
        ok = QTest::qWaitForWindowExposed(&viewer) && ok;
        // Blocks count from zero, so 8 is the ninth line of the script; four steps to the right
        // put the cursor after its fourth character.
        QTextCursor c(viewer.DDL->document()->findBlockByNumber(8));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 4);
        viewer.DDL->setTextCursor(c);
        // Setting the cursor can scroll the text to keep it in view, so the view goes back to the
        // top afterwards.
        viewer.DDL->verticalScrollBar()->setValue(0);
        viewer.DDL->setFocus();
        ok = qxtest::SalveTela(viewer, pasta.filePath(QStringLiteral("fisico_ddl.png"))) && ok;
    }
    m.Template()->RessetToNormal();

    // The template editor on its types, and its DDL page.
    {
        TqxFmTmplFisico editor(m);
        editor.resize(660, 480);
        QTreeWidget* tipos = editor.Lista(1);
        tipos->setCurrentItem(tipos->topLevelItem(2));
        ok = qxtest::SalveTela(editor, pasta.filePath(QStringLiteral("fisico_template.png"))) && ok;
        // Page indexes count from zero: this is the fifth page, with its first subpage chosen
        // below.
        editor.Paginas->setCurrentIndex(4);
        editor.SubPaginasDDL->setCurrentIndex(0);
        ok = qxtest::SalveTela(editor, pasta.filePath(QStringLiteral("fisico_template_ddl.png"))) && ok;
    }
    return ok ? 0 : 1;
}
