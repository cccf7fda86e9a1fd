#include "shell/ui/uApp.h"

#include "shell/WriterMsg.h"
#include "shell/ui/Canvas.h"
#include "shell/ui/LogView.h"

#include <QAction>
#include <QKeySequence>
#include <QMessageBox>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>

namespace {

struct TComandoFerramenta {
    int Ferramenta;
    const char* Caption; // UTF-8
    const char* Hint;    // UTF-8; empty for none
};

// The palette, in groups separated by a null entry.
constexpr TComandoFerramenta Comandos[] = {
    {0, "Cancelar", "Cancelar"},
    {-1, nullptr, nullptr},
    {1, "Entidade", "Criar entidade"},
    {2, "Relacionamento", "Criar relação"},
    {3, "Entidade Assossiativa", "Entidade Associativa"},
    {7, "Ligação", "Ligar objetos"},
    {8, "Auto-Relacionar", ""},
    {-1, nullptr, nullptr},
    {4, "Atributo", "Criação de atributo"},
    {44, "Atributo identificador", ""},
    {41, "Atributo composto", ""},
    {42, "Atributo multivalorado", ""},
    {43, "Atributo opcional", ""},
    {-1, nullptr, nullptr},
    {5, "Especialização", "Especialização"},
    {11, "Especialização (A)", "Especialização exclusiva com criação de entidades"},
    {12, "Especialização (B)", "Especialização não-exclusiva com criação de entidade"},
    {-1, nullptr, nullptr},
    {15, "Criar Tabela", "Modelo lógico: Criar Tabela"},
    {14, "Criar Campo", "Criar Campo"},
    {17, "Criar Campo Chave Pri.", "Criar Campo Chave Primária"},
    {16, "Criar Campo Chave Est.", "Criar Campo Chave Estrangeira"},
    {18, "Criar Separador", "Criar um separador de campos"},
    {13, "Criar Relacionamento", "Modelo lógico: Criar Relacionamento"},
    {-1, nullptr, nullptr},
    {6, "Texto (Com moldura)", "Texto (Observação)"},
    {61, "Texto (Sem moldura)", "Texto (Observação)"},
    {9, "Excluir", "Apagar"},
};

} // namespace

TqxFmPrincipal::TqxFmPrincipal(QWidget* parent)
    : QMainWindow(parent), FWriter(std::make_unique<TWriterMsg>()) {
    auto* divisor = new QSplitter(Qt::Vertical, this);
    FRolagem = new QScrollArea(divisor);
    FRolagem->setBackgroundRole(QPalette::Dark);
    Util = new TqxLogView(divisor);
    Util->Conecte(*FWriter);
    divisor->addWidget(FRolagem);
    divisor->addWidget(Util);
    divisor->setStretchFactor(0, 5);
    divisor->setStretchFactor(1, 1);
    setCentralWidget(divisor);

    ExibaErro = [this](TBase*, const QString& texto, int tipo) {
        if (tipo == 0)
            QMessageBox::critical(this, QStringLiteral("Erro na Operação"), texto);
        else
            QMessageBox::warning(this, QStringLiteral("Aviso:"), texto);
    };

    auto* arquivo = addToolBar(QStringLiteral("Arquivo"));
    arquivo->setObjectName(QStringLiteral("Arquivo"));
    FNovoLogico = arquivo->addAction(QStringLiteral("N&ovo (Lógico)"));
    FNovoLogico->setToolTip(QStringLiteral("Novo modelo lógico"));
    FNovoLogico->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(FNovoLogico, &QAction::triggered, this, [this] { NovoModeloLogico(); });
    CriePaleta();

    CrieModelo(0);
    resize(1100, 750);
}

TqxFmPrincipal::~TqxFmPrincipal() {
    // The canvas goes before the model it draws.
    delete takeCentralWidget();
}

void TqxFmPrincipal::CriePaleta() {
    FPaleta = new QToolBar(QStringLiteral("Ferramentas"), this);
    FPaleta->setObjectName(QStringLiteral("Ferramentas"));
    FPaleta->setOrientation(Qt::Vertical);
    FPaleta->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::LeftToolBarArea, FPaleta);
    for (const TComandoFerramenta& comando : Comandos) {
        if (!comando.Caption) {
            FPaleta->addSeparator();
            continue;
        }
        QAction* acao = FPaleta->addAction(QString::fromUtf8(comando.Caption));
        if (*comando.Hint) acao->setToolTip(QString::fromUtf8(comando.Hint));
        // "Cancelar" only rests the tool: it is never shown as chosen.
        acao->setCheckable(comando.Ferramenta != 0);
        const int ferramenta = comando.Ferramenta;
        connect(acao, &QAction::triggered, this, [this, ferramenta] { EscolhaFerramenta(ferramenta); });
        FAcoes.insert(ferramenta, acao);
    }
}

void TqxFmPrincipal::CrieModelo(int tipo) {
    // The old canvas goes before the old model.
    delete FRolagem->takeWidget();
    FCanvas = nullptr;
    FModelo.reset();

    FModelo = std::make_unique<TModelo>();
    FModelo->SetWriter(FWriter.get());
    FModelo->SetNome(QStringLiteral("CONCEITUAL_1"));
    FWriter->write(QStringLiteral("Criação de novo esquema"), false, false);
    if (tipo != 0) FModelo->TransformTo(tipo);
    FModelo->SetMudou(false);
    FModelo->ModeloMudou = [this] { AtualizeTitulo(); };
    FModelo->onErro = [this](TBase* base, const QString& texto, int tipo) {
        if (ExibaErro) ExibaErro(base, texto, tipo);
    };
    FModelo->FerramentaMudou = [this](int) {
        SincronizePaleta();
        if (FCanvas) FCanvas->AtualizeCursor();
    };

    // The drawing area sits 20 pixels inside the scroll box, as the workspace places its models.
    auto* area = new QWidget;
    area->setFixedSize(FModelo->Width() + 40, FModelo->Height() + 40);
    FCanvas = new TqxCanvas(FModelo.get(), area);
    FCanvas->move(20, 20);
    FRolagem->setWidget(area);
    FCanvas->setFocus();
    SincronizePaleta();
    AtualizeTitulo();
}

void TqxFmPrincipal::NovoModeloLogico() {
    CrieModelo(1);
}

void TqxFmPrincipal::EscolhaFerramenta(int ferramenta) {
    if (!FModelo) return;
    FModelo->SetFerramenta(ferramenta != 0 && FModelo->Ferramenta() == ferramenta ? 0 : ferramenta);
    // A checkable command toggles itself before this runs: the palette shows the model's tool again.
    SincronizePaleta();
}

void TqxFmPrincipal::SincronizePaleta() {
    const int atual = FModelo ? FModelo->Ferramenta() : 0;
    for (auto it = FAcoes.cbegin(); it != FAcoes.cend(); ++it) {
        if (it.value()->isCheckable()) it.value()->setChecked(it.key() == atual);
    }
}

void TqxFmPrincipal::AtualizeTitulo() {
    QString titulo = QStringLiteral("Quadrix - ") + FModelo->Nome();
    if (FModelo->Mudou()) titulo += QStringLiteral(" [Mod]");
    setWindowTitle(titulo);
}
