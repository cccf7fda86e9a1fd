#pragma once

#include "diagram/base.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

class TCampo;
class TAtributoOculto;

namespace qx {
// The three key pictures of the field list (16 x 16): 44 key, 45 key and foreign key, 46 foreign key; a null
// image for any other number.
QImage ImagemDeChave(int indice);
// A type with "( )" gets the precision in place of everything from its first "(" ("NUMERIC( )" with "12,2"
// gives "NUMERIC(12,2)"); any other type stays as it is.
QString ComPrecisao(const QString& tipo, const QString& precisao);
} // namespace qx

// A table of a logical model: a title over its fields, which it places under the title as separate null
// objects. It grows to fit its fields and never shrinks by itself.
class TTabela : public TBase {
public:
    explicit TTabela(TModelo* modelo, TControle* dono = nullptr);
    ~TTabela() override;
    QString ClassName() const override { return QStringLiteral("TTabela"); }

    const QList<TCampo*>& Campos() const { return FCampos; }
    // Fields that are not separators.
    int QtdCampos() const;
    // Names of the key fields in field order, joined by ","; empty when none.
    QString Chaves() const;
    const QString& Complemento() const { return FComplemento; }
    void SetComplemento(const QString& s);
    int cOrdem() const { return FcOrdem; }
    // Renumbers the table that held the value (through the model) before taking it.
    void SetcOrdem(int v);
    void SetcOrdemDireto(int v) { FcOrdem = v; }
    // Field identifiers, each followed by "|"; writing only stores the text for Load.
    QString Get_Campos() const;
    void Set_Campos(const QString& texto) { F_Campos = texto; }
    // The y (inside the table) of the line under the title and of the line under the last field.
    int IniCampos() const { return FIniCampos; }
    int FimCampos() const { return FFimCampos; }

    // Scratch of the conversion.
    int Interferencia = 0;
    bool Excluir = false;

    TCampo* AddCampo(TCampo* oCampo);
    void CampoRemovido(TCampo* oCampo);
    // A copy of a field of another table, added to this one; null for a field of this table or on failure.
    TCampo* ImportarCampo(TCampo* oCampo);
    bool jaExisteCampo(const QString& nome) const;
    int GetTLChaves() const;
    // Every field whose origin table is aTabela loses its origin.
    void ReleaseTable(TTabela* aTabela);
    // Links of this table that belong to a table link with aTabela at either end.
    int CountLigToTabela(TTabela* aTabela) const;
    // How many table links have this table at both ends.
    int CountAutoLigacoes() const;
    void PosicioneCampos();

    bool EspalhaLigacoes() const override { return true; }
    void SetNome(const QString& texto) override;
    void DesligueTudo() override;
    void FonteChanged() override;
    bool Load() override;
    void SetBounds(int left, int top, int width, int height) override;
    void Layout() override;
    void Paint(QPainter& painter) override;
    bool Opaco() const override { return !FAtualizando && Color().alpha() == 255; }
    void MouseUp(const TEventoMouse& e) override;

private:
    friend class TCampo;
    // Where the line under the title goes for the current name and font.
    int IniCamposCalculado() const;
    // Every change of FCampos' membership goes through these (the model indexes it).
    void Liste(TCampo* campo);
    void Desliste(TCampo* campo);

    QList<TCampo*> FCampos;
    QString F_Campos;
    QString FComplemento;
    int FIniCampos = 0;
    int FFimCampos = 0;
    int FcOrdem = 0;
    bool FPosicionando = false;
};

// A field of a table: a null object its table places. A foreign key takes its type from its origin field,
// following chains of foreign keys; a field can be dragged onto another of its table to take its place.
class TCampo final : public TBase {
public:
    explicit TCampo(TModelo* modelo, TControle* dono = nullptr);
    ~TCampo() override;
    QString ClassName() const override { return QStringLiteral("TCampo"); }

    TTabela* Dono() const { return FDono; }
    TTabela* TabelaDeOrigem() const { return FTabOri; }
    TCampo* CampoDeOrigem() const { return FCampoOrigem; }

    bool IsKey() const { return FIsKey; }
    void SetIsKey(bool v);
    void SetIsKeyDireto(bool v) { FIsKey = v; }
    bool IsFKey() const { return FIsFKey; }
    void SetIsFKey(bool v);
    void SetIsFKeyDireto(bool v) { FIsFKey = v; }
    // The origin field's type for a foreign key whose origin is a key or unique field (along the whole
    // chain), the field's own type otherwise.
    QString Tipo() const;
    // The field whose type and precision Tipo follows: the end of the chain, or this field.
    const TCampo* CampoDoTipo() const;
    void SetTipo(const QString& s);
    const QString& Precisao() const { return FPrecisao; }
    void SetPrecisao(const QString& s);
    bool ApenasSeparador() const { return FApenasSeparador; }
    void SetApenasSeparador(bool v);
    void SetApenasSeparadorDireto(bool v) { FApenasSeparador = v; }
    const QString& Complemento() const { return FComplemento; }
    void SetComplemento(const QString& s);
    void SetComplementoDireto(const QString& s) { FComplemento = s; }
    int ddlOnUpdate() const { return FddlOnUpdate; }
    void SetddlOnUpdate(int v);
    void SetddlOnUpdateDireto(int v) { FddlOnUpdate = v; }
    int ddlOnDelete() const { return FddlOnDelete; }
    void SetddlOnDelete(int v);
    void SetddlOnDeleteDireto(int v) { FddlOnDelete = v; }
    // "Único": no two rows share the value (a foreign key's fields are unique together). "Obrigatório": the
    // value cannot be null. Files store each only when set.
    bool Unico() const { return FUnico; }
    void SetUnico(bool v);
    void SetUnicoDireto(bool v) { FUnico = v; }
    bool Obrigatorio() const { return FObrigatorio; }
    void SetObrigatorio(bool v);
    void SetObrigatorioDireto(bool v) { FObrigatorio = v; }
    bool OverMe() const { return FOverMe; }
    void SetOverMe(bool v);
    // The name without side effects (file reading).
    void SetNomeDireto(const QString& nome) { TroqueNome(nome); }

    // 1-based position in the owner's fields, -1 without owner; writing moves the field there.
    int oIndex() const;
    void SetoIndex(int v);
    // Identifier of the origin table (0 none); resolves a pending identifier first.
    int TabOrigem();
    void SetTabOrigem(int id);
    // Identifier of the origin field (0 none, or when it is no key or unique field any more); resolves
    // pending identifiers first. Writing refuses a reference that leads back to this field.
    int CampoOrigem();
    void SetCampoOrigem(int id);
    // Identifiers from a component stream, resolved by Load (-1 none).
    int Get_Dono() const { return FDono ? FDono->OID() : -1; }
    void Set_Dono(int oid) { _FDono = oid; }
    int Get_TabOri() const { return FTabOri ? FTabOri->OID() : -1; }
    void Set_TabOri(int oid) { F_TabOri = oid; }
    int Get_CampoOri() const { return FCampoOrigem ? FCampoOrigem->OID() : -1; }
    void Set_CampoOri(int oid) { F_CampoOri = oid; }
    // Origin identifiers read from an XML file, resolved by the first read of TabOrigem / CampoOrigem.
    int ValorInicialFKTabOrigem = 0;
    int ValorInicialFKCampoOrigem = 0;

    // Scratch of the conversion (and UnMonved, at the end of the class).
    TAtributoOculto* AOAss = nullptr;
    TCampo* Get_CampoKey() const { return FCampoKey; }
    void Set_CampoKey(TCampo* campo);
    // Origin := _CampoKey and its table.
    void AssumaCampoChave();

    void SetNome(const QString& texto) override;
    void SetSelecionado(bool v) override;
    void FonteChanged() override;
    bool Load() override;
    void Paint(QPainter& painter) override;
    bool Opaco() const override { return !FAtualizando && !FApenasSeparador; }
    void MouseDown(const TEventoMouse& e) override;
    void MouseMove(const TEventoMouse& e) override;
    void MouseUp(const TEventoMouse& e) override;

private:
    friend class TTabela;
    // The origin field when it is still a key or unique field (no pending identifier is resolved).
    TCampo* OrigemValida() const;
    void ResolvaPendentes();
    // Plain font style (separators).
    void FonteSimples();
    // Clears every reference of the model's fields and tables to one that goes away.
    static void EsquecaReferencias(TModelo* modelo, TCampo* morto);
    static void EsquecaReferencias(TModelo* modelo, TTabela* morto);
    // Every write of the pointers below goes through these: the model indexes who points where.
    void AponteDono(TTabela* tabela);
    void AponteTabOri(TTabela* tabela);
    void AponteCampoOri(TCampo* campo);
    // Highlights the first field of the table under a drawing point and clears every other highlight.
    void MarqueAlvo(const QPoint& ponto);
    TCampo* CampoEm(const QPoint& ponto) const;

    // Ordered so that little padding is left between members: fields are most of a logical model.
    TTabela* FDono = nullptr;
    TTabela* FTabOri = nullptr;
    TCampo* FCampoOrigem = nullptr;
    TCampo* FCampoKey = nullptr;
    QString FTipo = QStringLiteral("Número(4)");
    QString FComplemento;
    QString FPrecisao;
    QColor FBkpFontColor;
    Qt::CursorShape OldCr = Qt::PointingHandCursor;
    int _FDono = -1;
    int F_TabOri = -1;
    int F_CampoOri = -1;
    int FddlOnDelete = 0;
    int FddlOnUpdate = 0;
    bool FIsKey = false;
    bool FIsFKey = false;
    bool FApenasSeparador = false;
    bool FOverMe = false;
    bool FUnico = false;
    bool FObrigatorio = false;

public:
    // Beside the flags above, where it takes no room of its own.
    bool UnMonved = false;
};
