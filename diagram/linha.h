#pragma once

#include "diagram/origem.h"

#include <QPoint>

class TLigacao;

// One straight segment of a link: a thin control `Largura` pixels thick whose stroke runs 3 pixels in, so a
// segment placed 3 pixels before a coordinate draws exactly on it. Orientation 0 is vertical, 1 horizontal.
class TLinha : public TOrigem {
public:
    explicit TLinha(TDonoDosObjetos* modelo, TLigacao* ligacao = nullptr);
    ~TLinha() override;
    QString ClassName() const override { return QStringLiteral("TLinha"); }

    TLigacao* Ligacao() const { return FLigacao; }

    bool isWeak() const { return FisWeak; }
    void SetisWeak(bool v);
    bool Atualizando() const { return FAtualizando; }
    void SetAtualizando(bool v);
    bool Movimentavel() const { return FMovimentavel; }
    void SetMovimentavel(bool v) { FMovimentavel = v; }
    int Orientacao() const { return FOrientacao; }
    void SetOrientacao(int v);
    int Largura() const { return FLargura; }
    void SetLargura(int v);
    QPoint Inicio() const { return FInicio; }
    void SetInicio(const QPoint& p);
    QPoint Fim() const { return FFim; }
    void SetFim(const QPoint& p);

    void Paint(QPainter& painter) override;
    void MouseDown(const TEventoMouse& e) override;
    void MouseMove(const TEventoMouse& e) override;
    void MouseUp(const TEventoMouse& e) override;
    void Click() override;
    void DblClick() override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    friend class TLigacao;
    void AplicaBounds();

    TLigacao* FLigacao;
    bool FisWeak = false;
    bool FAtualizando = false;
    bool FMovimentavel = false;
    int FOrientacao = 0;
    int FLargura = 5;
    QPoint FInicio;
    QPoint FFim;
    QPoint down;
    bool IsMouseDown = false;
};
