#pragma once

#include "diagram/codigos.h"
#include "diagram/relacao.h"

class TTabela;

// A link between two tables: a 15 x 15 node owning exactly two links, one to each table, each with its
// cardinality label. It shows as a circle while selected or while the mouse is over it or its lines, and
// otherwise as two strokes from the sides its links dock on.
class TLigaTabela : public TBaseRelacao {
public:
    explicit TLigaTabela(TModelo* modelo, TControle* dono = nullptr);
    ~TLigaTabela() override;
    QString ClassName() const override { return QStringLiteral("TLigaTabela"); }

    bool Visivel() const { return FVisivel; }
    void SetVisivel(bool v);
    // Sides (1..4, a <= b) the two links were last seen docking on; 0 before.
    int Pt1() const { return FPt1; }
    int Pt2() const { return FPt2; }
    // Scratch of the conversion.
    int Former = 0;

    // The table at the far end of link 0 or 1; null when there is none.
    TTabela* Tabela(int indice) const;
    // The table at the other end from `tabela`; null when `tabela` is not one of the two.
    TTabela* OutraTabela(const TTabela* tabela) const;
    // The table link a link belongs to, if any.
    static TLigaTabela* DaLigacao(const TLigacao* ligacao);

    // Sets the first link's label, then the second's, through the label's setter.
    void DefinaCardinalidades(TCodigoDeCardinalidade primeiro, TCodigoDeCardinalidade segundo);

    // The first link to a table, then the second to another: a table link never takes one table twice.
    bool Relacione(TBase* tabela) override;
    // The second link to the table of the first: a foreign key of a table to itself. Files and the
    // conversion make these; the drawing tool refuses picking one table twice.
    bool RelacioneAMesma(TTabela* tabela);
    // Both links end at one table.
    bool AutoLigacao() const;
    bool LigacoesEmLaco() const override { return AutoLigacao(); }
    bool PodeLigar(TBase* outro) override;
    void SetSelecionado(bool sn) override;
    void AjusteAosPontos() override;
    void AviseMouseMove() override;
    TBase* AjusteEncaixes(TLigacao* ligacao) override;
    void MouseSobreLigacao(bool sobre) override;
    void SetBounds(int left, int top, int width, int height) override;
    void Layout() override;
    void Paint(QPainter& painter) override;
    void MouseEnter() override;
    void MouseLeave() override;

protected:
    int RecuoDosPontos() const override { return 0; }

private:
    bool Ligue(TTabela* tabela);
    // The side link `indice` docks on here, 0 without it.
    int Lado(int indice) const;

    bool FVisivel = false;
    int FPt1 = 0;
    int FPt2 = 0;
};
