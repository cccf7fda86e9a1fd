#include "shell/ui/uApp.h"

#include "model/mer.h"
#include "shell/WriterMsg.h"
#include "shell/ui/Canvas.h"
#include "shell/ui/LogView.h"

#include <QMessageBox>
#include <QScrollArea>
#include <QSplitter>

TqxFmPrincipal::TqxFmPrincipal(QWidget* parent)
    : QMainWindow(parent), FWriter(std::make_unique<TWriterMsg>()), FModelo(std::make_unique<TModelo>()) {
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

    FModelo->SetWriter(FWriter.get());
    FModelo->SetNome(QStringLiteral("CONCEITUAL_1"));
    FWriter->write(QStringLiteral("Criação de novo esquema"), false, false);
    FModelo->SetMudou(false);
    FModelo->ModeloMudou = [this] { AtualizeTitulo(); };
    FModelo->onErro = [this](TBase*, const QString& texto, int tipo) {
        if (tipo == 0)
            QMessageBox::critical(this, QStringLiteral("Erro na Operação"), texto);
        else
            QMessageBox::warning(this, QStringLiteral("Aviso:"), texto);
    };

    // The drawing area sits 20 pixels inside the scroll box, as the workspace places its models.
    auto* area = new QWidget;
    area->setFixedSize(FModelo->Width() + 40, FModelo->Height() + 40);
    FCanvas = new TqxCanvas(FModelo.get(), area);
    FCanvas->move(20, 20);
    FRolagem->setWidget(area);
    resize(1100, 750);
    AtualizeTitulo();
}

TqxFmPrincipal::~TqxFmPrincipal() {
    // The canvas goes before the model it draws.
    delete takeCentralWidget();
}

void TqxFmPrincipal::AtualizeTitulo() {
    QString titulo = QStringLiteral("Quadrix - ") + FModelo->Nome();
    if (FModelo->Mudou()) titulo += QStringLiteral(" [Mod]");
    setWindowTitle(titulo);
}
