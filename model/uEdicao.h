#pragma once

// The clipboard as the model's editing operations see it (the operations themselves are TModelo's, see
// model/mer.h): the shell gives them the desktop's clipboard, headless tools and tests one in memory.

#include <QString>

class IAreaDeTransferencia {
public:
    virtual ~IAreaDeTransferencia() = default;
    // The clipboard's text (read now); empty when it holds none.
    virtual QString Texto() const = 0;
    virtual void DefinaTexto(const QString& texto) = 0;
    // Whether the clipboard holds text, as last seen: cheap enough for every command update.
    virtual bool TemTexto() const = 0;
};

// A clipboard of its own, in memory.
class TAreaDeTransferenciaMemoria : public IAreaDeTransferencia {
public:
    QString Texto() const override { return FTexto; }
    void DefinaTexto(const QString& texto) override { FTexto = texto; }
    bool TemTexto() const override { return !FTexto.isEmpty(); }

private:
    QString FTexto;
};
