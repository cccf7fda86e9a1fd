#pragma once

#include "diagram/canvas.h"
#include "diagram/controle.h"

#include <QPoint>
#include <QRect>
#include <QString>

class TModelo;
class TDonoDosObjetos;
class TBase;

// Base of the auxiliary controls that are not diagram objects (handles, rubber band, balloon, link lines).
class TOrigem : public TControle {
public:
    explicit TOrigem(TDonoDosObjetos* modelo);
    explicit TOrigem(TBase* dono);
    QString ClassName() const override { return QStringLiteral("TOrigem"); }

    TModelo* Modelo() const { return FModelo; }
    TDonoDosObjetos* DonoDosObjetos() const { return FDonoObjetos; }

protected:
    TDonoDosObjetos* FDonoObjetos;
    TModelo* FModelo;
};

// One of the four selection handles of a diagram object; dragging it resizes the owner.
class TPonto : public TOrigem {
public:
    explicit TPonto(TBase* dono);
    QString ClassName() const override { return QStringLiteral("TPonto"); }

    TBase* Dono() const { return FDono; }
    int Posicao() const { return FPosicao; }
    void SetPosicao(int v);
    int Recuo() const { return FRecuo; }
    void SetRecuo(int v) { FRecuo = v; }

    TPonto* EmLinha = nullptr;
    TPonto* EmColuna = nullptr;

    void Paint(QPainter& painter) override;
    void MouseDown(const TEventoMouse& e) override;
    void MouseMove(const TEventoMouse& e) override;
    void MouseUp(const TEventoMouse& e) override;

private:
    void SetBoundsSeMudou(int left, int top);

    QPoint Down;
    TBase* FDono;
    int FPosicao = 0;
    int FRecuo = 3;
    bool isMouseDown = false;
};

// The model's rubber band: a dotted XOR rectangle over its whole client area.
class TSelecao : public TOrigem {
public:
    explicit TSelecao(TDonoDosObjetos* modelo);
    QString ClassName() const override { return QStringLiteral("TSelecao"); }
    void Paint(QPainter& painter) override;

private:
    TCanvas FCanvas;
};

// The balloon that lists an object's hidden attributes, above or below the object it points at.
class THintBalao : public TOrigem {
public:
    explicit THintBalao(TDonoDosObjetos* modelo);
    QString ClassName() const override { return QStringLiteral("THintBalao"); }

    int PosiSeta() const { return FPosiSeta; }
    void SetPosiSeta(int v);
    const QString& Texto() const { return FTexto; }
    void SetTexto(const QString& v);
    QRect Referencia() const { return FReferencia; }
    void SetReferencia(const QRect& r);
    bool Forcado() const { return FForca; }

    // Shows the balloon for a reference rectangle (drawing coordinates) with a text.
    void Show(const QRect& referencia, const QString& texto);
    TCanvas& Canvas() { return FCanvas; }

    void Paint(QPainter& painter) override;

private:
    void Reposicione(bool segundoLado = false);

    TCanvas FCanvas;
    int FPosiSeta = 2;
    QString FTexto;
    QRect FReferencia;
    bool FForca = false;
};
