/*
 * Carries out the output commands of the main window. Printing and the image exports share one
 * manager dialog through UseGerenciador, which renders the model, runs the given step and releases
 * the bitmap; the other commands open a dialog of their own. Failures end in Erro, which prefers
 * the onErro handler to a message box.
 */
#include "output/ui/uSaida.h"

#include "output/ui/dic.h"
#include "output/ui/dicFull.h"
#include "output/ui/impressao.h"
#include "output/ui/trocaXsl.h"
#include "output/ui/xsl.h"
#include "shell/ui/uPlataforma.h"

namespace {
const QString kFalhaDeImpressao =
    QStringLiteral("O Sistema Operacional não conseguiu gerar a página de impressão!");
const QString kFalhaDeExportacao =
    QStringLiteral("O Sistema Operacional não conseguiu gerar a página de impressão/exportação!");
} // namespace

TSaida::TSaida(QWidget* janela, const QString& pastaApp) : FJanela(janela), FPastaApp(pastaApp) {}

// Defined here because deleting the manager needs the complete type from impressao.h.
TSaida::~TSaida() = default;

void TSaida::Erro(const QString& texto, int tipo) {
    if (onErro) {
        onErro(nullptr, texto, tipo);
    } else if (tipo == 0) {
        CaixaDeErro(FJanela, texto);
    } else {
        CaixaDeAviso(FJanela, texto);
    }
}

// Built on first use. The starting folder is set only then, so later uses continue from the folder
// last chosen.
TqxFmImpress& TSaida::GerenciadorDeImpressao() {
    if (!FGerenciador) {
        FGerenciador = std::make_unique<TqxFmImpress>(FJanela);
        FGerenciador->PastaInicial = FPastaApp;
    }
    return *FGerenciador;
}

// Reports `falha` when the rendering fails or `uso` returns false. A missing bitmap is a failure
// only if the model has a positive width and height; a 0 x 300 model still reaches `uso`. The
// error box waits until the bitmap is released and `preparo` is gone.
template <typename F> void TSaida::UseGerenciador(TModelo* m, const QString& falha, F uso) {
    if (!m) return;
    TqxFmImpress& gerenciador = GerenciadorDeImpressao();
    bool ok;
    {
        qx::TPreparoDoModelo preparo(*m);
        gerenciador.Prepare(m);
        // A surface too large to allocate leaves no bitmap.
        ok = !gerenciador.Imager().Imagem().isNull() || m->Width() <= 0 || m->Height() <= 0;
        if (ok) ok = uso(gerenciador);
        gerenciador.Libere();
    }
    if (!ok) Erro(falha);
}

void TSaida::Imprimir(TModelo* m) {
    // Returns true even after a failed job, as the callback has already reported it and false
    // would bring a second box. The callback is cleared because the manager outlives this call and
    // would keep the model's pointer.
    UseGerenciador(m, kFalhaDeImpressao, [this, m](TqxFmImpress& g) {
        // A job the printing system failed is reported at once, with its reason in the log.
        g.FalhaDeImpressao = [this, m](const QString& motivo) {
            m->GeraLog(motivo, true, false);
            Erro(kFalhaDeImpressao);
        };
        Plataforma().Execute(g);
        g.FalhaDeImpressao = nullptr;
        return true;
    });
}

void TSaida::ExporteJPG(TModelo* m) {
    // A file that cannot be written has its own box; only a failed rendering is reported here.
    UseGerenciador(m, kFalhaDeExportacao, [](TqxFmImpress& g) {
        g.ExporteJpeg();
        return true;
    });
}

void TSaida::ExporteBMP(TModelo* m) {
    UseGerenciador(m, kFalhaDeExportacao, [](TqxFmImpress& g) {
        g.ExporteBmp();
        return true;
    });
}

void TSaida::EditarDic(TModelo* m) {
    if (!m) return;
    TqxFmDic::Edite(m->Selecionado(), FJanela);
}

void TSaida::DicFull(TModelo* m) {
    TqxFmDicFull dialogo(m, FJanela);
    dialogo.PastaInicial = FPastaApp;
    Plataforma().Execute(dialogo);
}

void TSaida::AddXSLT(TModelo* m) {
    TqxFmInsXSL::Edite(m, FJanela);
}

void TSaida::XslMaker(TModelo* m) {
    TqxFmVisuXSLT dialogo(FPastaApp, m, FJanela);
    // Connected before the stylesheet is loaded, so that errors raised during loading are reported
    // too.
    dialogo.onErro = [this](TBase*, const QString& texto, int tipo) { Erro(texto, tipo); };
    dialogo.CarregueXslDaPasta();
    Plataforma().Execute(dialogo);
}
