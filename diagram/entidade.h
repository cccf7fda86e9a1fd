#pragma once

#include "diagram/base.h"

class TAutoRelacao;
class TChildRelacao;

// Base of entities and associative entities: a box that spreads its link ends along its sides and may have
// one self-relationship.
class TBaseEntidade : public TBase {
public:
    explicit TBaseEntidade(TDonoDosObjetos* modelo, TControle* dono = nullptr);
    ~TBaseEntidade() override;
    QString ClassName() const override { return QStringLiteral("TBaseEntidade"); }

    TAutoRelacao* AutoRelacao() const { return FAutoRelacao; }
    bool AutoRelacionado() const { return FAutoRelacao != nullptr; }
    // The self-relationship's identifier, -1 without one; writing only stores it for Load.
    int Get_AutoRelacao() const;
    void Set_AutoRelacao(int oid) { _FAutoRelacao = oid; }

    // Gives the entity its self-relationship; false when it has one already or relating failed.
    bool AutoRelacionar(const QString& nome);
    // Destroys the self-relationship; true when there was one.
    bool DestruirAutoRelacao();

    bool EspalhaLigacoes() const override { return true; }
    void ReativeLigacoes() override;
    void SetBounds(int left, int top, int width, int height) override;
    bool Load() override;
    void Paint(QPainter& painter) override;

protected:
    // The outline and its two-tone shadow.
    void PinteCaixa(TCanvas& canvas);

private:
    friend class TAutoRelacao;
    TAutoRelacao* FAutoRelacao = nullptr;
    int _FAutoRelacao = -1;
};

class TEspecializacao;

class TEntidade : public TBaseEntidade {
public:
    using TBaseEntidade::TBaseEntidade;
    QString ClassName() const override { return QStringLiteral("TEntidade"); }

    // ---- Specializations (diagram/entidade_esp.cpp): those based on this entity, which it owns, and
    // those it comes from. The origin is the first of them; further ones mean multiple inheritance.
    ~TEntidade() override;
    const QList<TEspecializacao*>& Especializacoes() const { return FEspecializacoes; }
    bool Especializada() const { return !FEspecializacoes.isEmpty(); }
    // One of its specializations is restricted.
    bool TemEspRestrita() const;
    TEspecializacao* Origem();
    void SetOrigem(TEspecializacao* v);
    // The further origins, in order.
    const QList<TEspecializacao*>& Origens() const { return FOrigens; }
    // Drops a specialization from the origins (the next one becomes the origin when it was that one).
    void EsquecaOrigem(TEspecializacao* especializacao);
    bool ehHerancaMultipla();
    // The further origins' identifiers, each followed by "|"; writing only stores the text for Load.
    QString Get_Origens() const;
    void Set_Origens(const QString& texto) { F_Origens = texto; }
    // The origin's identifier, -1 without one; writing only stores it for Load.
    int Get_Origem() const;
    void Set_Origem(int oid) { F_Origem = oid; }
    // A new optional specialization below this entity, or none when it has a restricted one.
    TEspecializacao* CriarEsp();
    // A new specialization with new sub-entities: one when `tipo` is not 0, two ("_A", "_B") when it is.
    bool Especialise(int tipo, bool parcial);
    bool ConverteEspToRestrita(TEspecializacao* solicitante);
    // The entities below this one through specializations converted with strategy 2, passing through the
    // sub-entities that share this entity's table.
    void GetEntidadesDescendentes(QList<TEntidade*>& lista);

    void SetBounds(int left, int top, int width, int height) override;
    bool Load() override;

private:
    friend class TEspecializacao;
    // Drops the origins that no longer link to this entity.
    void ConfiraOrigens();

    QList<TEspecializacao*> FEspecializacoes;
    TEspecializacao* FOrigem = nullptr;
    QList<TEspecializacao*> FOrigens;
    QString F_Origens;
    int F_Origem = -1;
    // ---- end of specializations
};

// An entity that encloses its own relationship diamond, 15 pixels in from every side.
class TEntidadeAssoss : public TBaseEntidade {
public:
    explicit TEntidadeAssoss(TDonoDosObjetos* modelo, TControle* dono = nullptr);
    ~TEntidadeAssoss() override;
    QString ClassName() const override { return QStringLiteral("TEntidadeAssoss"); }

    TChildRelacao* Relacao() const { return FRelacao; }
    int Get_ChildRelacao() const;
    void Set_ChildRelacao(int oid) { _FChildRelacao = oid; }

    // Forwarded to the inner relationship (the writers do nothing without one).
    QString RelacaoNome() const;
    void SetRelacaoNome(const QString& v);
    QString RelecaoDicionario() const;
    void SetRelecaoDicionario(const QString& v);
    QString RelecaoObservacao() const;
    void SetRelecaoObservacao(const QString& v);
    int SetaDirecao() const;
    void SetSetaDirecao(int v);

    void SetAtualizando(bool v) override;
    void OrganizeAtributos() override;
    void AviseClique() override;
    void AviseMouseMove() override;
    void SetBounds(int left, int top, int width, int height) override;
    bool Load() override;
    void Paint(QPainter& painter) override;
    void MouseDown(const TEventoMouse& e) override;
    void MouseMove(const TEventoMouse& e) override;

private:
    friend class TChildRelacao;
    // Whether the last mouse position lies in the inner diamond.
    bool MouseNoLosango() const;

    TChildRelacao* FRelacao = nullptr;
    int _FChildRelacao = -1;
    QPoint FUltimoMouse{-1, -1}; // object coordinates
};
