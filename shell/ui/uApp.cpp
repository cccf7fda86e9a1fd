#include "shell/ui/uApp.h"

#include "model/uVisual.h"
#include "shell/WriterMsg.h"
#include "shell/ui/qxCanvas.h"
#include "shell/ui/LogView.h"

#include <QAction>
#include <QFileDialog>
#include <QKeySequence>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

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

// The workspace's view of the window's scroll box.
class TRolagemDaJanela : public IRolagem {
public:
    explicit TRolagemDaJanela(QScrollArea* rolagem) : FRolagem(rolagem) {}
    QPoint Posicao() const override {
        return QPoint(FRolagem->horizontalScrollBar()->value(), FRolagem->verticalScrollBar()->value());
    }
    void SetPosicao(const QPoint& p) override {
        FRolagem->horizontalScrollBar()->setValue(p.x());
        FRolagem->verticalScrollBar()->setValue(p.y());
    }

private:
    QScrollArea* FRolagem;
};

TqxFmPrincipal::TqxFmPrincipal(QWidget* parent)
    : QMainWindow(parent), FWriter(std::make_unique<TWriterMsg>()) {
    auto* divisor = new QSplitter(Qt::Vertical, this);
    auto* topo = new QWidget(divisor);
    auto* coluna = new QVBoxLayout(topo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    FAbas = new QTabBar(topo);
    FAbas->setExpanding(false);
    FAbas->setDocumentMode(true);
    FRolagem = new QScrollArea(topo);
    FRolagem->setBackgroundRole(QPalette::Dark);
    coluna->addWidget(FAbas);
    coluna->addWidget(FRolagem);
    Util = new TqxLogView(divisor);
    Util->Conecte(*FWriter);
    divisor->addWidget(topo);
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

    FRolagemVisual = std::make_unique<TRolagemDaJanela>(FRolagem);
    FVisual = std::make_unique<TVisual>();
    FVisual->Writer = FWriter.get();
    FVisual->Rolagem = FRolagemVisual.get();
    FVisual->OnErro = [this](TBase* base, const QString& texto, int tipo) {
        if (ExibaErro) ExibaErro(base, texto, tipo);
    };
    FVisual->ModeloMudou = [this] { AtualizeTitulo(); };
    connect(FAbas, &QTabBar::tabBarClicked, this, [this](int indice) {
        if (FVisual->SelecioneModelo(indice)) MostreAtivo();
    });

    CrieComandosDeArquivo();
    CriePaleta();
    NovoModelo(0);
    resize(1100, 750);
}

TqxFmPrincipal::~TqxFmPrincipal() {
    // Canvases go before the models they draw; the scroll box only borrows the area it shows.
    FRolagem->takeWidget();
    for (QWidget* area : std::as_const(FAreas))
        delete area;
    FAreas.clear();
    FCanvases.clear();
    FVisual.reset();
}

TModelo* TqxFmPrincipal::Modelo() const {
    return FVisual ? FVisual->Modelo() : nullptr;
}

TqxCanvas* TqxFmPrincipal::Canvas() const {
    return FCanvases.value(Modelo());
}

void TqxFmPrincipal::CrieComandosDeArquivo() {
    auto* arquivo = addToolBar(QStringLiteral("Arquivo"));
    arquivo->setObjectName(QStringLiteral("Arquivo"));
    QAction* novo = arquivo->addAction(QStringLiteral("&Novo"));
    novo->setToolTip(QStringLiteral("Novo modelo conceitual"));
    novo->setShortcut(QKeySequence::New);
    connect(novo, &QAction::triggered, this, [this] { NovoModelo(0); });
    FNovoLogico = arquivo->addAction(QStringLiteral("N&ovo (Lógico)"));
    FNovoLogico->setToolTip(QStringLiteral("Novo modelo lógico"));
    FNovoLogico->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    connect(FNovoLogico, &QAction::triggered, this, [this] { NovoModeloLogico(); });
    QAction* abrir = arquivo->addAction(QStringLiteral("&Abrir"));
    abrir->setShortcut(QKeySequence::Open);
    connect(abrir, &QAction::triggered, this, [this] {
        const QString arq = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir"), QString(),
                                                         QStringLiteral("Modelos (*.xml *.qxm);;Todos (*)"));
        if (!arq.isEmpty()) Abra(arq);
    });
    QAction* salvar = arquivo->addAction(QStringLiteral("&Salvar como"));
    salvar->setShortcut(QKeySequence::SaveAs);
    connect(salvar, &QAction::triggered, this, [this] {
        if (!Modelo()) return;
        const QString arq =
            QFileDialog::getSaveFileName(this, QStringLiteral("Salvar"), Modelo()->Arquivo(),
                                         QStringLiteral("XML (*.xml);;Modelo binário (*.qxm)"));
        if (!arq.isEmpty()) SalveComo(arq);
    });
    QAction* fechar = arquivo->addAction(QStringLiteral("&Fechar"));
    fechar->setShortcut(QKeySequence::Close);
    connect(fechar, &QAction::triggered, this, [this] { FecheModelo(); });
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

void TqxFmPrincipal::Prepare(TModelo* m) {
    m->onErro = [this](TBase* base, const QString& texto, int tipo) {
        if (ExibaErro) ExibaErro(base, texto, tipo);
    };
    m->ModeloMudou = [this] { AtualizeTitulo(); };
    m->FerramentaMudou = [this, m](int) {
        if (m != Modelo()) return;
        SincronizePaleta();
        if (TqxCanvas* canvas = Canvas()) canvas->AtualizeCursor();
    };
    // The drawing area sits 20 pixels inside the scroll box, as the workspace places its models.
    auto* area = new QWidget;
    area->setFixedSize(m->Width() + 40, m->Height() + 40);
    auto* canvas = new TqxCanvas(m, area);
    canvas->move(20, 20);
    FAreas.insert(m, area);
    FCanvases.insert(m, canvas);
}

void TqxFmPrincipal::MostreAtivo() {
    TModelo* ativo = Modelo();
    // The scroll box only borrows an area: take the one it shows back before showing another.
    QWidget* atual = FRolagem->widget();
    if (atual && atual != FAreas.value(ativo)) FRolagem->takeWidget();
    if (ativo && FRolagem->widget() != FAreas.value(ativo)) {
        FRolagem->setWidget(FAreas.value(ativo));
        FRolagemVisual->SetPosicao(ativo->ScrollPos());
    }
    while (FAbas->count() > 0)
        FAbas->removeTab(0);
    const auto& modelos = FVisual->Modelos();
    for (size_t i = 0; i < modelos.size(); ++i) {
        FAbas->addTab(modelos[i]->Nome());
        if (modelos[i] == ativo) FAbas->setCurrentIndex(static_cast<int>(i));
    }
    if (TqxCanvas* canvas = Canvas()) canvas->setFocus();
    SincronizePaleta();
    AtualizeTitulo();
}

void TqxFmPrincipal::NovoModelo(int tipo) {
    TModelo* m = FVisual->gera();
    if (!m) return;
    if (tipo != 0) m->TransformTo(tipo);
    m->SetMudou(false);
    Prepare(m);
    MostreAtivo();
}

bool TqxFmPrincipal::Abra(const QString& arq) {
    // The model is prepared only once the file was read: a failed open leaves no model behind.
    TModelo* m = FVisual->gera(arq, false);
    if (!m) {
        MostreAtivo();
        return false;
    }
    Prepare(m);
    MostreAtivo();
    return true;
}

bool TqxFmPrincipal::SalveComo(const QString& arq) {
    TModelo* m = Modelo();
    if (!m || !m->Salvar(arq)) return false;
    MostreAtivo();
    return true;
}

void TqxFmPrincipal::FecheModelo() {
    TModelo* m = Modelo();
    if (!m) return;
    if (FRolagem->widget() == FAreas.value(m)) FRolagem->takeWidget();
    delete FAreas.take(m);
    FCanvases.remove(m);
    FVisual->Fecha();
    MostreAtivo();
}

void TqxFmPrincipal::EscolhaFerramenta(int ferramenta) {
    TModelo* m = Modelo();
    if (!m) return;
    m->SetFerramenta(ferramenta != 0 && m->Ferramenta() == ferramenta ? 0 : ferramenta);
    // A checkable command toggles itself before this runs: the palette shows the model's tool again.
    SincronizePaleta();
}

void TqxFmPrincipal::SincronizePaleta() {
    const int atual = Modelo() ? Modelo()->Ferramenta() : 0;
    for (auto it = FAcoes.cbegin(); it != FAcoes.cend(); ++it) {
        if (it.value()->isCheckable()) it.value()->setChecked(it.key() == atual);
    }
}

void TqxFmPrincipal::AtualizeTitulo() {
    TModelo* m = Modelo();
    QString titulo = QStringLiteral("Quadrix");
    if (m) {
        titulo += QStringLiteral(" - ") + m->Nome();
        if (m->Mudou()) titulo += QStringLiteral(" [Mod]");
    }
    setWindowTitle(titulo);
    const auto& modelos = FVisual->Modelos();
    for (int i = 0; i < FAbas->count() && i < static_cast<int>(modelos.size()); ++i)
        FAbas->setTabText(i, modelos[size_t(i)]->Nome() +
                                 (modelos[size_t(i)]->Mudou() ? QStringLiteral(" *") : QString()));
}
