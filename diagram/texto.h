#pragma once

#include "diagram/base.h"

#include <QColor>

// An object that shows free text: an optional frame and the word-wrapped text (the object's `Nome`).
// With `TamAuto` the height follows the text; the measuring runs in the layout pass, never while painting.
class TBaseTexto : public TBase {
public:
    explicit TBaseTexto(TDonoDosObjetos* modelo, TControle* dono = nullptr);
    QString ClassName() const override { return QStringLiteral("TBaseTexto"); }

    // Frame: 0 none, 1 rounded box with shadow, 2 rectangular box with shadow.
    int Tipo() const { return FTipo; }
    void SetTipo(int v);
    QColor Cor() const { return FCor; }
    void SetCor(const QColor& v);
    bool TamAuto() const { return FTamAuto; }
    void SetTamAuto(bool v);
    // 0 left, 1 centred, 2 right.
    qint16 TextAlin() const { return FTextAlin; }
    void SetTextAlin(qint16 v);

    void SetNome(const QString& texto) override;
    void FonteChanged() override;
    void SetBounds(int left, int top, int width, int height) override;
    void Paint(QPainter& painter) override;
    void PinturaDispensada() override;
    void Layout() override;

    // The text drawn: the name (labels show more).
    virtual QString TextoExibido() const { return FNome; }

protected:
    // Whether the automatic size no longer fits the text.
    virtual bool TamanhoDesatualizado();
    // Text margin of the frame: 2 for the rounded box, 0 otherwise.
    int Margem() const { return FTipo == 1 ? 2 : 0; }
    // Where the text goes, in object coordinates.
    QRect RetanguloDoTexto() const;
    unsigned FlagsDoTexto() const;
    // The height the text needs at the current width.
    int AlturaParaTexto(const QString& texto);
    // Changes the size without any side effect (no notice, no move of the selection) and re-places the
    // handles.
    void Redimensione(int largura, int altura);
    // Draws the frame and the text.
    void PinteTexto(TCanvas& canvas, const QString& texto);

    int FTipo = 0;
    QColor FCor = QColor(166, 202, 240);
    bool FTamAuto = true;
    qint16 FTextAlin = 0;
};

// A note placed anywhere on the diagram, with or without a frame.
class TTexto : public TBaseTexto {
public:
    explicit TTexto(TDonoDosObjetos* modelo, TControle* dono = nullptr);
    QString ClassName() const override { return QStringLiteral("TTexto"); }
};
