// Screenshots of the output windows for docs/: the print manager with its page grid, the preview, the
// dictionary windows, the stylesheet link and the XSLT view, on a small logical model; also the model printed
// into a PDF file and the model file with the default stylesheet, for the script to turn into pictures.
// Run under a real X server (scripts/telas-saida does it under Xvfb): telas_saida PASTA_DOCS
// PASTA_TEMPORARIA.

#include "diagram/fontes.h"
#include "diagram/texto.h"
#include "model/ligatabela.h"
#include "model/mer.h"
#include "model/tabela.h"
#include "output/relatorio.h"
#include "output/uXsl.h"
#include "output/ui/dic.h"
#include "output/ui/dicFull.h"
#include "output/ui/impressao.h"
#include "output/ui/preview.h"
#include "output/ui/trocaXsl.h"
#include "output/ui/xsl.h"
#include "shell/ui/uImpressora.h"
#include "tests/support/fisico.h"
#include "tests/telas/telas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>

namespace {

// Moves a table without changing its size and returns the same pointer, so the call can wrap the
// table's creation in MonteLoja.
TTabela* Em(TTabela* t, int left, int top) {
    t->SetBounds(left, top, t->Width(), t->Height());
    return t;
}

// Joins two placed tables with a 15 by 15 link near the midpoint of their top left corners,
// shifted 80 right and 30 down. For Cliente at (120, 140) and Pedido at (900, 160) that gives
// (590, 180). Both tables need their final positions before this call, because later moves are not
// followed here.
void Ligue(TModelo& m, TTabela* a, TTabela* b, const QString& nome) {
    auto* liga = new TLigaTabela(&m);
    liga->SetNome(nome);
    liga->SetBounds((a->Left() + b->Left()) / 2 + 80, (a->Top() + b->Top()) / 2 + 30, 15, 15);
    liga->Relacione(a);
    liga->Relacione(b);
    liga->DefinaCardinalidades(TCodigoDeCardinalidade::UmUm, TCodigoDeCardinalidade::UmN);
}

// A shop's tables spread over about 2600 by 1300 pixels, with dictionary texts.
void MonteLoja(TModelo& m) {
    m.SetTipoDeModeloDireto(TTipoDeModelo::Logico);
    m.SetNome(QStringLiteral("Loja"));
    TTabela* cliente = Em(qxtest::Tabela(m, QStringLiteral("Cliente"), 1), 120, 140);
    TCampo* clienteId = qxtest::Campo(cliente, QStringLiteral("id"), QStringLiteral("INTEGER"), true);
    qxtest::Campo(cliente, QStringLiteral("nome"), QStringLiteral("VARCHAR( )"), false, QStringLiteral("80"));
    qxtest::Campo(cliente, QStringLiteral("endereço"), QStringLiteral("VARCHAR( )"), false,
                  QStringLiteral("120"));
    cliente->SetDicionario(QStringLiteral("Quem compra na loja.\rUm cliente pode fazer vários pedidos."));
    TTabela* pedido = Em(qxtest::Tabela(m, QStringLiteral("Pedido"), 2), 900, 160);
    TCampo* pedidoId = qxtest::Campo(pedido, QStringLiteral("numero"), QStringLiteral("INTEGER"), true);
    qxtest::Estrangeira(pedido, QStringLiteral("cliente"), clienteId);
    qxtest::Campo(pedido, QStringLiteral("emitido"), QStringLiteral("DATE"));
    pedido->SetDicionario(QStringLiteral("Uma compra de um cliente, com seus itens."));
    TTabela* produto = Em(qxtest::Tabela(m, QStringLiteral("Produto"), 3), 2150, 180);
    TCampo* produtoId = qxtest::Campo(produto, QStringLiteral("codigo"), QStringLiteral("INTEGER"), true);
    qxtest::Campo(produto, QStringLiteral("descrição"), QStringLiteral("VARCHAR( )"), false,
                  QStringLiteral("200"));
    qxtest::Campo(produto, QStringLiteral("preço"), QStringLiteral("NUMERIC"));
    TTabela* item = Em(qxtest::Tabela(m, QStringLiteral("Item"), 4), 1300, 850);
    // The field is kept because it receives a dictionary text of its own further down, beside the
    // texts given to whole tables.
    TCampo* itemPedido = qxtest::Estrangeira(item, QStringLiteral("pedido"), pedidoId, 0, 4, true);
    qxtest::Estrangeira(item, QStringLiteral("produto"), produtoId, 0, 0, true);
    qxtest::Campo(item, QStringLiteral("quantidade"), QStringLiteral("INTEGER"));
    itemPedido->SetDicionario(QStringLiteral("O pedido a que o item pertence."));
    // The table furthest to the right, which with its size sets how wide the printed diagram gets.
    // No link is drawn to it.
    TTabela* fornecedor = Em(qxtest::Tabela(m, QStringLiteral("Fornecedor"), 5), 2380, 1050);
    qxtest::Campo(fornecedor, QStringLiteral("cnpj"), QStringLiteral("CHAR( )"), true, QStringLiteral("14"));
    qxtest::Campo(fornecedor, QStringLiteral("razão social"), QStringLiteral("VARCHAR( )"));
    fornecedor->SetDicionario(QStringLiteral("Quem vende os produtos à loja — com CNPJ."));
    Ligue(m, cliente, pedido, QStringLiteral("Cliente_Pedido"));
    Ligue(m, pedido, item, QStringLiteral("Pedido_Item"));
    Ligue(m, produto, item, QStringLiteral("Produto_Item"));
    auto* nota = new TTexto(&m);
    nota->SetNome(QStringLiteral("Esquema de vendas, versão 2"));
    nota->SetBounds(300, 1150, 220, 40);
    nota->SetTipo(1);
    m.ProcesseAvisos();
    // Pedido stays selected after building. The single-object dictionary window in main
    // dereferences Selecionado(), so a selection is required there.
    m.SetSelecionado(pedido);
    m.ProcesseAvisos();
    m.SetMudou(false);
}

// Replaces the file's content and returns true only when it opened and write accepted every byte;
// a short write or the -1 of an error compares unequal to the size.
bool Grave(const QString& arq, const QByteArray& bytes) {
    QFile f(arq);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Takes the pictures from one model that stays alive throughout: first the print manager, preview
// and PDF, then the dictionaries, then the saved XML with its stylesheet, which the XSLT view
// needs on disk. Failures after the argument check only clear ok, so one bad step does not stop
// the later pictures.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QString erro;
    if (argc < 3 || !qx::RegistreFontes(&erro)) {
        std::fprintf(stderr, "uso: telas_saida PASTA_DOCS PASTA_TEMPORARIA %s\n", qPrintable(erro));
        return 1;
    }
    const QDir docs(QString::fromLocal8Bit(argv[1]));
    const QDir tmp(QString::fromLocal8Bit(argv[2]));
    TModelo m;
    MonteLoja(m);
    bool ok = true;
    {
        // Declared before the print manager, so it is destroyed after it and covers the manager,
        // the preview and the PDF job alike.
        qx::TPreparoDoModelo preparo(m);
        TqxFmImpress gerenciador;
        gerenciador.Prepare(&m);
        ok = qxtest::SalveTela(gerenciador, docs.filePath(QStringLiteral("saida_impressao.png"))) && ok;
        {
            // Puts the imager before its first page, so the single "next" triggered below brings
            // the preview to a page.
            gerenciador.Imager().BeforeFirstValidPage();
            TqxFmForm_view previa(gerenciador.Imager(), &gerenciador);
            previa.resize(640, 760);
            previa.AcaoProxima()->trigger();
            ok = qxtest::SalveTela(previa, docs.filePath(QStringLiteral("saida_previa.png"))) && ok;
        }
        gerenciador.hide();
        // The model printed for real into a PDF file, landscape, on a 2 by 2 grid: four pages in one job.
        TImpressoraQt pdf;
        pdf.ImprimaEmPdf(tmp.filePath(QStringLiteral("saida_impresso.pdf")));
        pdf.Printer().setPageOrientation(QPageLayout::Landscape);
        // Installs the address of a local printer, set up beforehand for PDF output in landscape.
        // It must be withdrawn before pdf goes out of scope.
        DefinaImpressora(&pdf);
        // List indexes count from zero, so index 1 is the second entry, giving 2 pages across and,
        // with the next line, 2 down.
        gerenciador.ListaHorizontal()->setCurrentIndex(1);
        gerenciador.ListaVertical()->setCurrentIndex(1);
        if (!qx::ImprimaPaginas(gerenciador.Imager(), m.Nome(), &erro)) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            ok = false;
        }
        // Reached after a failed print too, since the failure above does not return; otherwise the
        // installed pointer would outlive pdf.
        DefinaImpressora(nullptr);
    }
    {
        TqxFmDicFull dicionario(&m);
        ok = qxtest::SalveTela(dicionario, docs.filePath(QStringLiteral("saida_dicionario.png"))) && ok;
    }
    {
        TqxFmDic objeto(*m.Selecionado());
        ok = qxtest::SalveTela(objeto, docs.filePath(QStringLiteral("saida_dicionario_objeto.png"))) && ok;
    }
    const QString arquivo = tmp.filePath(QStringLiteral("Loja.xml"));
    // The instruction has to be set before Salvar to be part of the saved file. It names the
    // stylesheet without a folder, so the stylesheet is written next to Loja.xml under that same
    // name. If the model cannot be saved, the || skips the stylesheet.
    m.SetXsl(TXsl::Instrucao(QStringLiteral("Quadrix.xsl")));
    if (!m.Salvar(arquivo) ||
        !Grave(tmp.filePath(QStringLiteral("Quadrix.xsl")), qx::BytesDoXsl(qx::XslPadrao()))) {
        std::fprintf(stderr, "não foi possível gravar o modelo em %s\n", qPrintable(tmp.path()));
        ok = false;
    }
    {
        TqxFmInsXSL link(m.Xsl());
        // A sample path with its spaces written as %20, the form a link takes inside the
        // instruction.
        link.Arq()->setText(QStringLiteral("/home/ana/estilos/relatório%20de%20tabelas.xsl"));
        ok = qxtest::SalveTela(link, docs.filePath(QStringLiteral("saida_link_xsl.png"))) && ok;
    }
    {
        // Works on the temporary folder just filled with the model and its stylesheet, so this
        // block has to follow the saving.
        TqxFmVisuXSLT visao(tmp.path(), &m);
        visao.Visualizar();
        ok = qxtest::SalveTela(visao, docs.filePath(QStringLiteral("saida_xslt.png"))) && ok;
    }
    return ok ? 0 : 1;
}
