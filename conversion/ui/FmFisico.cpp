/*
 * Runs the dialog in which a model's type and complement translations are checked and edited
 * before its DDL script is generated and shown. GerarEsquemaFisico drives the sequence: it
 * prepares the template, runs the window, and restores the template afterwards. Edits go straight
 * into the template's entries, so the generator picks them up and cancelling the window does not
 * undo them. The last save folder is kept in a static variable shared by all windows of the
 * running program.
 */
#include "conversion/ui/FmFisico.h"

#include "conversion/uFisico.h"
#include "conversion/uTemplate.h"
#include "conversion/ui/FisicoMng.h"
#include "conversion/ui/ShowFisico.h"
#include "conversion/ui/uEdtTemplFisico.h"
#include "model/mer.h"
#include "shell/uLocais.h"
#include "shell/ui/uPlataforma.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TqxFmFisico::TqxFmFisico(TModelo& modelo, QWidget* parent)
    : QDialog(parent), PastaFisica(qx::PastaDoModeloFisico()), FModelo(modelo) {
    setObjectName(QStringLiteral("TqxFmFisico"));
    setWindowTitle(QStringLiteral("Implementação (Modelo Físico)"));
    resize(560, 420);

    Mng = new TMngFisico(this);
    // Must be set before Inicialize, which builds no rows while MngT is null.
    Mng->MngT = modelo.Template();
    Mng->ItemDblClick = [this](TFisicoItem* item) { EditeTraducao(item); };
    Mng->Inicialize();

    auto* editar = new QPushButton(QStringLiteral("Editar Tipo Selecionado"), this);
    editar->setObjectName(QStringLiteral("EditarTipo"));
    // Without this, Enter in the dialog could press one of the buttons.
    editar->setAutoDefault(false);
    auto* converter = new QPushButton(QStringLiteral("Gerar Modelo Físico"), this);
    converter->setObjectName(QStringLiteral("Converter"));
    converter->setAutoDefault(false);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("Cancelar"));
    cancelar->setAutoDefault(false);
    connect(editar, &QPushButton::clicked, this, [this] { EditeTraducao(Mng->Selecionado()); });
    connect(converter, &QPushButton::clicked, this, &TqxFmFisico::fisi_converterExecute);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* barra = new QHBoxLayout;
    barra->addWidget(editar);
    barra->addStretch();
    barra->addWidget(converter);
    barra->addWidget(cancelar);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(Mng, 1);
    coluna->addLayout(barra);
    Mng->setFocus();
}

TqxFmFisico::~TqxFmFisico() = default;

void TqxFmFisico::EditeTraducao(TFisicoItem* item) {
    // Item is null when nothing is selected, and a title row has no MngItem; both end in the
    // warning.
    if (!item || !item->MngItem) {
        Plataforma().Caixa(this, TIconeCaixa::Aviso, QStringLiteral("Aviso"),
                           QStringLiteral("Um tipo de dados deve ser selecionado na lista !!!"), TBotao::OK,
                           TBotao::OK);
        return;
    }
    TMngTemplateItem* entrada = item->MngItem;
    TQxFmEdtTemplFisico editor(this);
    editor.setWindowTitle(QStringLiteral("Editor [") + entrada->Grupo() + QStringLiteral("]"));
    editor.MostreCampo(false);
    editor.SetNome(entrada->Campo1());
    editor.edtCampo1->setEnabled(false);
    editor.SetTraducao(entrada->Campo2());
    if (Plataforma().Execute(editor) != QDialog::Accepted || editor.Nome().isEmpty()) return;
    const QString traducao = editor.Traducao();
    // A temporary entry whose translation the user wrote becomes a permanent one.
    if (entrada->Estatus() == EITJustModelo && traducao != entrada->Campo2()) entrada->SetEstatus(EITNormal);
    // Stored only after the comparison above: once Campo2 held the new text, the two would always
    // match, the entry would stay temporary and RessetToNormal would destroy it.
    entrada->SetCampo2(traducao);
    FModelo.SetMudou(true);
    item->update();
}

void TqxFmFisico::fisi_converterExecute() {
    hide();
    TGeradorFisico gerador(FModelo, *Mng->MngT);
    const TResultadoFisico r = gerador.Gere();
    FTabelasJa = r.Palavras;
    {
        // The viewer takes this window's parent because this window is already hidden. It opens
        // even when generation reports an error, receiving the error text together with the
        // script.
        TqxFmShowFisico viewer(parentWidget());
        viewer.Pasta = PastaFisica;
        viewer.Nome = FModelo.Nome();
        viewer.Erro = r.Erro;
        viewer.SetTexto(r.Script);
        viewer.SetRW(FTabelasJa);
        Plataforma().Execute(viewer);
        // Only a folder changed in the viewer is remembered, so the default one is never recorded
        // as the last used.
        if (viewer.Pasta != PastaFisica) qx::LembrePastaDoModeloFisico(viewer.Pasta);
    }
    accept();
}

namespace {

QString& UltimaPastaDoModeloFisico() {
    static QString pasta;
    return pasta;
}

} // namespace

namespace qx {

QString PastaDoModeloFisico() {
    const QString& ultima = UltimaPastaDoModeloFisico();
    // A remembered folder that has since been deleted is ignored but not forgotten, so it counts
    // again if it reappears.
    if (!ultima.isEmpty() && QFileInfo(ultima).isDir()) return ultima;
    return LocaisDoSistema().Fisico();
}

void LembrePastaDoModeloFisico(const QString& pasta) {
    UltimaPastaDoModeloFisico() = pasta;
}

void GerarEsquemaFisico(TModelo& modelo, QWidget* pai) {
    TMngTemplate* t = modelo.Template();
    // Has to precede the window, whose constructor builds its rows from the entries present at
    // that moment, temporary ones included.
    t->ApureToConvert([&modelo](QStringList& lst, int tp) { modelo.GeraLista(lst, tp); });
    {
        // The inner block destroys the window before RessetToNormal deletes the temporary entries
        // its rows point to.
        TqxFmFisico janela(modelo, pai);
        Plataforma().Execute(janela);
    }
    t->RessetToNormal();
}

} // namespace qx
