#pragma once

#include "diagram/base.h"
#include "diagram/origem.h"

#include <QPolygon>

class TSeta;
class TBaseEntidade;
class TEntidadeAssoss;

// A relationship diamond. Its list of links owns them; `Regiao` is the diamond in object coordinates.
class TBaseRelacao : public TBase {
public:
    explicit TBaseRelacao(TDonoDosObjetos* modelo, TControle* dono = nullptr);
    QString ClassName() const override { return QStringLiteral("TBaseRelacao"); }

    bool NaoPinteNome() const { return FNaoPinteNome; }
    void SetNaoPinteNome(bool v);
    const QPolygon& Regiao() const { return FRegiao; }
    // The direction arrow; null until it was first shown.
    TSeta* Direcao() const { return FDirecao; }
    // The direction arrow's position, 0..8 (0: not shown).
    int SetaDirecao() const;
    void SetSetaDirecao(int v);
    // Whether a point in drawing coordinates lies in the diamond.
    bool NoLosango(const QPoint& ponto) const;

    // Relates an entity or an associative entity (or, in a logical model, a table).
    virtual bool Relacione(TBase* entidade);

    TBase* AjusteEncaixes(TLigacao* ligacao) override;
    void ReativeLigacoes() override;
    void SetBounds(int left, int top, int width, int height) override;
    void Paint(QPainter& painter) override;

protected:
    // Draws the diamond (and the name unless NaoPinteNome).
    void PinteLosango(TCanvas& canvas);

    QPolygon FRegiao;
    TSeta* FDirecao = nullptr;
    bool FNaoPinteNome = false;
};

// A relationship that can join any number of entities.
class TMaxRelacao : public TBaseRelacao {
public:
    using TBaseRelacao::TBaseRelacao;
    QString ClassName() const override { return QStringLiteral("TMaxRelacao"); }

    // Appends, in link order, the Ponta of each link that is an entity or an associative entity.
    void GetEntidadtes(QList<TBase*>& lista) const;
    // Links whose Ponta is a plain entity (associative entities are not counted).
    int QtdEntidadesLigadas() const;
};

class TRelacao : public TMaxRelacao {
public:
    using TMaxRelacao::TMaxRelacao;
    QString ClassName() const override { return QStringLiteral("TRelacao"); }
};

// The relationship held inside an associative entity.
class TChildRelacao : public TMaxRelacao {
public:
    using TMaxRelacao::TMaxRelacao;
    ~TChildRelacao() override;
    QString ClassName() const override { return QStringLiteral("TChildRelacao"); }

    TEntidadeAssoss* Pai() const { return FPai; }

private:
    friend class TEntidadeAssoss;
    TEntidadeAssoss* FPai = nullptr;
};

// The self-relationship of an entity: a diamond tied twice to it, whose two links run parallel.
class TAutoRelacao : public TBaseRelacao {
public:
    using TBaseRelacao::TBaseRelacao;
    ~TAutoRelacao() override;
    QString ClassName() const override { return QStringLiteral("TAutoRelacao"); }

    TBaseEntidade* Pai() const { return FPai; }
    // The side of the diamond (1..4, 0 none) where its links dock.
    int MyPosi() const { return FMyPosi; }
    // The docking side on this diamond of its first link (0 without links).
    virtual int LadoDasLigacoes() const;
    void NeedPaint();

    bool PodeLigar(TBase* outro) override;
    TBase* AjusteEncaixes(TLigacao* ligacao) override;
    void ReativeLigacoes() override;
    void SetBounds(int left, int top, int width, int height) override;

private:
    friend class TBaseEntidade;
    TBaseEntidade* FPai = nullptr;
    int FMyPosi = 0;
};

// The direction arrow of a relationship: a strip beside one side of the diamond.
class TSeta : public TOrigem {
public:
    explicit TSeta(TBaseRelacao* pai);
    QString ClassName() const override { return QStringLiteral("TSeta"); }

    TBaseRelacao* Pai() const { return FPai; }
    int Posicao() const { return FPosicao; }
    int Largura() const { return FLargura; }
    void SetLargura(int v) { FLargura = v; }
    // Places the strip for a position 0..8 (0 hides it).
    void Alinhe(int posicao);
    void Realinhe();

    void Paint(QPainter& painter) override;

private:
    TBaseRelacao* FPai;
    int FPosicao = 0;
    int FLargura = 9;
};
