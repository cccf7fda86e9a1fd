#pragma once

#include <QMainWindow>
#include <memory>

class QScrollArea;
class TModelo;
class TWriterMsg;
class TqxCanvas;
class TqxLogView;

// The main window: the open model's drawing area in a scroll box above the operation log.
class TqxFmPrincipal : public QMainWindow {
public:
    explicit TqxFmPrincipal(QWidget* parent = nullptr);
    ~TqxFmPrincipal() override;

    TModelo* Modelo() const { return FModelo.get(); }
    TqxCanvas* Canvas() const { return FCanvas; }
    TWriterMsg* Writer() const { return FWriter.get(); }

private:
    void AtualizeTitulo();

    std::unique_ptr<TWriterMsg> FWriter;
    std::unique_ptr<TModelo> FModelo;
    QScrollArea* FRolagem = nullptr;
    TqxCanvas* FCanvas = nullptr;
    TqxLogView* Util = nullptr;
};
