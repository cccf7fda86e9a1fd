#pragma once

#include <QDialog>
#include <QImage>
#include <QSize>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class TImager;

// The preview "Visualizar impressão": one non-empty page at a time on a paper-shaped panel, with zoom from
// 25 to 500 %, "n de N" and Próxima/Anterior over the pages, and printing the page shown.
class TqxFmForm_view : public QDialog {
public:
    // Steps the imager to its first non-empty page.
    TqxFmForm_view(TImager& imager, QWidget* parent = nullptr);

    // The zoom factor, 1.0 at first; choosing in the zoom list sets it.
    double Fator() const { return FFator; }
    void SetFator(double fator);
    // The paper's size on screen: the printable area of the printer's page layout at a fixed 600 dpi, divided
    // by 10.4 and scaled by the zoom factor, rounded up.
    QSize TamanhoDoPapel() const;
    // The paper's rectangle in the scroll box.
    QRect Papel() const;
    QString Posicao() const;
    QAction* AcaoProxima() const { return FProxima; }
    QAction* AcaoAnterior() const { return FAnterior; }
    QComboBox* ListaDeZoom() const { return FZoom; }
    // What the paper shows.
    QImage Imagem() const { return FImagem; }

    void Proxima();
    void Anterior();
    // Prints the page shown as one job.
    void Imprimir();

    static constexpr double DpiDoPapel = 600;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PosicionePapel();
    void CarreguePagina();
    void AtualizeBotoes();

    TImager& FImager;
    double FFator = 1.0;
    QImage FImagem;
    QScrollArea* FRolagem = nullptr;
    QWidget* FFundo = nullptr;
    QLabel* FPapel = nullptr;
    QLineEdit* FPosicao = nullptr;
    QComboBox* FZoom = nullptr;
    QAction* FProxima = nullptr;
    QAction* FAnterior = nullptr;
};
