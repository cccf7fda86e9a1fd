#pragma once

#include "diagram/att.h"
#include "diagram/base.h"

#include <QSize>
#include <QString>

class TBarraDeAtributos;

// An attribute: a small circle with its name beside it, tied by its one link to its owner (an entity, an
// associative entity, a relationship, or the bar of a composite attribute). It carries what the conversion
// reads (identifier, optional, multivalued with its cardinality, composite) and keeps its sub-attributes on
// its bar. Automatic size and the orientation that follows the link are settled in the layout pass.
class TAtributo : public TBase {
public:
    // Creates the attribute with its bar and, when `dono` is given, links it to its owner.
    explicit TAtributo(TDonoDosObjetos* modelo, TBase* dono = nullptr);
    ~TAtributo() override;
    QString ClassName() const override { return QStringLiteral("TAtributo"); }

    // The owner; null once the owner is gone.
    TBase* Dono() const;
    // Moves the attribute to another owner (or to none): its link is replaced and it leaves the old owner's
    // `Atributos` for the new one's. Refused (false) for the attribute itself and for anything that hangs
    // below it (its own bar, a bar of one of its sub-attributes).
    bool SetDono(TBase* dono);
    // The owner's identifier, -1 without one; writing only stores it for Load.
    int Get_Dono() const;
    void Set_Dono(int oid) { _FDono = oid; }
    TBarraDeAtributos* Barra() const { return FBarra; }

    // 3: circle at the left, text to the right; 2: circle at the right, text to the left. Other values are
    // refused (the circle and the docking point must be at the same end).
    int ForcaOrientacao() const { return FOrientacao; }
    void SetForcaOrientacao(int v);
    // Sets the orientation while laying out: docking points and bar follow, the links are not re-routed.
    void DefinaOrientacao(int o);
    int Altura() const { return FAltura; }
    void SetAltura(int v);
    bool Identificador() const { return FIdentificador; }
    void SetIdentificador(bool v);
    bool Multivalorado() const { return FMultivalorado; }
    void SetMultivalorado(bool v);
    bool TamAuto() const { return FTamAuto; }
    void SetTamAuto(bool v);
    const QString& TipoDoValor() const { return FTipoDoValor; }
    void SetTipoDoValor(const QString& v);
    int Desvio() const override { return FDesvio; }
    void SetDesvio(int v);
    // 1..21; 21 stands for n.
    int MaxCard() const { return FMaxCard; }
    void SetMaxCard(int v);
    int MinCard() const { return FMinCard; }
    void SetMinCard(int v);
    // Fields a multivalued attribute with maximum n becomes, 1..1000.
    int QtdeMultivalorado() const { return FQtdeMultivalorado; }
    void SetQtdeMultivalorado(int v);
    const QString& Complemento() const { return FComplemento; }
    void SetComplemento(const QString& v);
    // For the XML reader, which stores these without the writers' coupling (out-of-range values refused).
    void SetMaxCardDireto(int v);
    void SetMinCardDireto(int v);
    void SetOrientacaoDireta(int v);

    // The cardinality code of MinCard and MaxCard; writing one sets both (Nenhuma is ignored).
    TCodigoDeCardinalidade ConvCard() const { return qx::ConvCard(FMinCard, FMaxCard); }
    TCodigoDeCardinalidade Cardinalidade() const { return ConvCard(); }
    void SetCardinalidade(TCodigoDeCardinalidade codigo);
    QString CardStr() const;
    bool Composto() const;
    bool Opcional() const { return FMinCard == 0 && FMultivalorado; }
    void SetOpcional(bool v);
    // Set by the conversion: the parts are listed once whatever the cardinality.
    bool IgnoreMult = false;

    // The text drawn: the name, followed by the cardinality when multivalued.
    QString TextoExibido() const;
    // The size automatic sizing gives: the text, the circle and the margins.
    QSize TamanhoDoTexto() const;
    // Resizes to the text keeping the left edge, then lays out the sub-attributes (not while the attribute
    // belongs to a multi-selection).
    void Organize();
    // Toggles the attribute's membership of the multi-selection, then its sub-attributes'.
    void MeSelecione();
    // Appends the leaf parts the conversion turns into fields.
    void getChilds(TPartesDeAtributo& lista);

    void SetNome(const QString& texto) override;
    void ReativeLigacoes() override;
    void CalculeEncaixes() override;
    TBase* AjusteEncaixes(TLigacao* ligacao) override;
    void SelecionarAtributos() override;
    void FonteChanged() override;
    void OrganizeAtributos() override;
    bool Load() override;

    void SetBounds(int left, int top, int width, int height) override;
    void Paint(QPainter& painter) override;
    void PinturaDispensada() override;
    void DblClick() override;
    void Layout() override;

private:
    friend class TBarraDeAtributos;
    void getChilds(TPartesDeAtributo& lista, int nivel);
    // The orientation the link asks for (side 1 on the attribute: 3; side 3: 2), else the current one.
    int OrientacaoDaLigacao() const;
    // Resizes to TamanhoDoTexto without side effects; with `manterDireita` orientation 2 keeps the right
    // edge. True when the size changed.
    bool AjusteTamanho(bool manterDireita);
    // Routes the links again after a change made without side effects.
    void RefacaLigacoes();
    bool EmSelecao() const;

    int FOrientacao = 3;
    TBase* FDono = nullptr;
    quint64 FDonoHandle = 0;
    int FAltura = 16;
    bool FMultivalorado = false;
    bool FIdentificador = false;
    bool FTamAuto = false;
    QString FTipoDoValor = QStringLiteral("VARCHAR( )");
    int FDesvio = 10;
    TBarraDeAtributos* FBarra = nullptr;
    int FMaxCard = 1;
    int FMinCard = 1;
    int _FDono = -1;
    int FQtdeMultivalorado = 5;
    QString FComplemento = QStringLiteral("10");
};

// The thin vertical bar beside a composite attribute that holds its sub-attributes (its `Atributos`, in
// order). Never dragged or selected on its own: the mouse goes to the owner attribute.
class TBarraDeAtributos : public TBase {
public:
    TBarraDeAtributos(TDonoDosObjetos* modelo, TAtributo* dono);
    ~TBarraDeAtributos() override;
    QString ClassName() const override { return QStringLiteral("TBarraDeAtributos"); }

    // The attribute that owns the bar; null once it is gone.
    TAtributo* Dono() const;
    int Get_Dono() const;
    void Set_Dono(int oid) { _FDono = oid; }

    // Places the bar beside its owner, one row per sub-attribute, and routes the sub-attributes' links.
    void posicione();
    void MeSelecione();

    TBase* AjusteEncaixes(TLigacao* ligacao) override;
    void AviseClique() override;
    void OrganizeAtributos() override;
    bool Load() override;
    void Paint(QPainter& painter) override;
    void MouseDown(const TEventoMouse& e) override;

private:
    friend class TAtributo;
    TAtributo* FDono;
    quint64 FDonoHandle = 0;
    int _FDono = -1;
};
