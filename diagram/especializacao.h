#pragma once

#include "diagram/base.h"

#include <QList>
#include <QPoint>
#include <array>

class TEntidade;

// A specialization: a small triangle pointing at its base entity, joined below to one sub-entity (optional)
// or several (restricted). Its list of links owns them; the first always goes to the base.
class TEspecializacao : public TBase {
public:
    explicit TEspecializacao(TDonoDosObjetos* modelo, TControle* dono = nullptr);
    ~TEspecializacao() override;
    QString ClassName() const override { return QStringLiteral("TEspecializacao"); }

    // 1 above its base, 2 at or below it, 0 without a base.
    int MyPosi() const { return FMyPosi; }
    // Drawing coordinates: [0] left corner of the base side, [1] apex, [2] right corner, [3] base side's
    // middle.
    const std::array<QPoint, 4>& FalsasBases() const { return FFalsasBases; }
    TEntidade* EntidadeBase() const { return FEntidadeBase; }
    void SetEntidadeBase(TEntidade* v) { FEntidadeBase = v; }
    // 1 optional (one sub-entity), 0 restricted (several).
    int Tipo() const { return FTipo; }
    void SetTipo(int v);
    bool Restrito() const { return FTipo == 0; }
    bool Parcial() const { return FParcial; }
    void SetParcial(bool v);
    // The base's identifier, -1 without one; writing only stores it for Load.
    int Get_EntBase() const;
    void Set_EntBase(int oid) { F_EntBase = oid; }
    // The strategy the conversion chose for this specialization; -1 before it is chosen.
    int Usr_Conv_Opc = -1;

    // Adds the base (first call) or a sub-entity.
    bool Adicione(TEntidade* entidade);
    // Merges every other (optional) specialization of the base into this one.
    bool ConverteEspToRestrita();
    // Splits this restricted specialization into one optional specialization per sub-entity.
    bool OpcionalizeEsp();
    // Removes the link to one sub-entity, which forgets this specialization as its origin. The link to the
    // base cannot be removed this way (false): the specialization lives only with its base.
    bool RemovaLigacao(TLigacao* ligacao);
    // Tipo := 1, accepted only with at most two links.
    void Reconceitue();
    // Follows the vertical order of the triangle and its base; lays the object out again when it changed.
    void NeedPaint();
    // Collects the specializations below this one, each after the ones above it.
    void getChilds(QList<TEspecializacao*>& lista);

    bool PodeLigar(TBase* outro) override;
    TBase* AjusteEncaixes(TLigacao* ligacao) override;
    void SetBounds(int left, int top, int width, int height) override;
    bool Load() override;
    void Layout() override;
    void Paint(QPainter& painter) override;

private:
    friend class TEntidade;
    // Step 1 of every change of bounds: the type follows the links, then the triangle follows the bounds.
    void CalculeTriangulo(int left, int top, int width, int height);
    void CalculePontos(int left, int top, int width, int height);
    int PosicaoAtual(int top) const;

    int FMyPosi = 1;
    std::array<QPoint, 4> FFalsasBases{};
    TEntidade* FEntidadeBase = nullptr;
    int FTipo = 1;
    bool FParcial = false;
    int F_EntBase = -1;
};
