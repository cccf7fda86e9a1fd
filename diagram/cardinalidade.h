#pragma once

#include "diagram/codigos.h"
#include "diagram/texto.h"

class TLigacao;

namespace qx {
// Text of a cardinality code: "(1,1)", "(0,1)", "(1,n)" or "(0,n)"; empty for Nenhuma.
QString TextoCardinalidade(TCodigoDeCardinalidade codigo);
} // namespace qx

// The label next to the entity end of a link: the role name and the cardinality. It also carries its link's
// whole state as text (`_Comando`) and rebuilds the link from it after a binary load.
class TCardinalidade : public TBaseTexto {
public:
    explicit TCardinalidade(TDonoDosObjetos* modelo, TControle* dono = nullptr);
    ~TCardinalidade() override;
    QString ClassName() const override { return QStringLiteral("TCardinalidade"); }

    TLigacao* Comando() const { return FComando; }
    bool Fixa() const { return FFixa; }
    void SetFixa(bool v);
    TCodigoDeCardinalidade Cardinalidade() const { return FCardinalidade; }
    void SetCardinalidade(TCodigoDeCardinalidade codigo);
    // Shows a code and sizes the label to "name code" (no notice, no change mark).
    void ToCardinalidade(TCodigoDeCardinalidade codigo);
    QColor CorSel() const { return FCorSel; }
    void SetCorSel(const QColor& c) { FCorSel = c; }
    // The link's orientation, -1 without a link; writing routes the link again.
    int OrientacaoLinha() const;
    void SetOrientacaoLinha(int v);
    bool Fraca() const;
    void SetFraca(bool v);
    // Colours the link's lines with CorSel (on) or black (off).
    void SelLine(bool on);
    // The text shown: role name and code, the code first when the link's Ponta lies left of the label.
    QString TextoExibido() const override;

    // The link's 36 numbers, each followed by "|" (the stored text while there is no link).
    QString Get_Comando() const;
    void Set_Comando(const QString& texto) { F_Comando = texto; }

    void SetSelecionado(bool v) override;
    bool Load() override;
    void Layout() override;

protected:
    bool TamanhoDesatualizado() override;

private:
    friend class TLigacao;
    TLigacao* FComando = nullptr;
    QString F_Comando;
    QColor FCorSel = QColor(0, 128, 0);
    TCodigoDeCardinalidade FCardinalidade = TCodigoDeCardinalidade::ZeroN;
    bool FFixa = false;
};
