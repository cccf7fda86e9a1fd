#pragma once

#include "diagram/codigos.h"

#include <QPoint>
#include <QString>
#include <QtGlobal>
#include <array>

class TModelo;
class TDonoDosObjetos;
class TBase;
class TLinha;
class TCardinalidade;
struct TEventoMouse;

// The whole state of a link as 36 integers (see TLigacao::Comando for the order).
using TResultIArray = std::array<int, 36>;

// A link between two diagram objects. It belongs to the model; `Pai` is the object that created it and
// `Ponta` the object it points to, while routing may swap `E1` and `E2`. It routes an orthogonal path of at
// most three segments between the ends' docking points, shows it with three lines it owns, and keeps an
// optional cardinality label next to its entity end.
class TLigacao {
public:
    explicit TLigacao(TDonoDosObjetos* modelo);
    // Owned by a diagram object: the link lives on that object's model.
    explicit TLigacao(TBase* dono);
    virtual ~TLigacao();
    TLigacao(const TLigacao&) = delete;
    TLigacao& operator=(const TLigacao&) = delete;

    TModelo* Modelo() const { return FModelo; }
    TDonoDosObjetos* DonoDosObjetos() const { return FDonoObjetos; }
    // Creation order among the model's links (the order the model walks them in).
    quint64 Serie() const { return FSerie; }

    TBase* E1() const { return FE1; }
    TBase* E2() const { return FE2; }
    void SetE1(TBase* v) { FE1 = v; }
    void SetE2(TBase* v) { FE2 = v; }
    // The end that is not `objeto` (null when `objeto` is neither end).
    TBase* Outra(const TBase* objeto) const;
    bool BasePertence(const TBase* objeto) const { return objeto && (objeto == FE1 || objeto == FE2); }

    TLinha* LinhaA() const { return FLinhaA; }
    TLinha* LinhaB() const { return FLinhaB; }
    TLinha* LinhaMeio() const { return FLinhaMeio; }

    // Route of the last routing: the first segment's ends, then the second's.
    QPoint PontoInicial1() const { return FPontoInicial1; }
    QPoint PontoFinal1() const { return FPontoFinal1; }
    QPoint PontoInicial2() const { return FPontoInicial2; }
    QPoint PontoFinal2() const { return FPontoFinal2; }
    // Sides (1 left, 2 top, 3 right, 4 bottom) the route uses on BaseInicial and BaseFinal.
    int PontoInicial() const { return FPontoInicial; }
    int PontoFinal() const { return FPontoFinal; }
    TBase* BaseInicial() const { return FBaseInicial; }
    TBase* BaseFinal() const { return FBaseFinal; }
    // The side on which the link docks on `objeto`.
    int MePonto(const TBase* objeto) const;

    int Orientacao() const { return FOrientacao; }
    void SetOrientacao(int v);
    bool Atualizando() const { return FAtualizando; }
    virtual void SetAtualizando(bool v);
    bool MostraCardinalidade() const { return FMostraCardinalidade; }
    void SetMostraCardinalidade(bool v);
    TCardinalidade* Card() const { return FCard; }
    void SetCard(TCardinalidade* card);
    // The label's cardinality code, Nenhuma without a label. Writing Nenhuma hides the label.
    TCodigoDeCardinalidade Cardinalidade() const;
    void SetCardinalidade(TCodigoDeCardinalidade codigo);
    bool Fraca() const;
    void SetFraca(bool v);
    // While set, routing computes the route and the sides but moves and shows no line.
    bool FSuspendLineMove = false;

    // Joins e1 (the owner, `Pai`) to e2 (`Ponta`) and routes the link.
    bool Generate(TBase* e1, TBase* e2);
    // Routes the link; false only when an end is missing.
    virtual bool Ative();
    // Places one segment from `a` to `b` on the route (orientation 0 vertical, 1 horizontal).
    void AtiveLinha(TLinha* linha, QPoint a, QPoint b, TDirecao direcao);
    // Puts the cardinality label next to the entity end.
    void PosicioneCard();
    // What a double click on a line does: the other route, then the first end spreads its links again.
    void AlterneOrientacao();

    // The link's whole state (order: orientation, E1, E2, shows label, weak, LinhaA's movable flag and
    // thickness, Ponta, the three lines' orientations, the three lines' Inicio and Fim, the four route
    // points, the two sides, the three lines' visibility).
    TResultIArray Comando() const;
    // The same as text: each number in decimal followed by "|".
    QString ComandoTexto() const;
    // Reads exactly 36 decimal integers, each followed by "|"; anything else is refused with a reason.
    static bool LeiaComando(const QString& texto, TResultIArray& valores, QString* erro = nullptr);
    // Rebuilds the link from a stored state, without routing: finds the ends, joins their lists (the
    // `Pai`'s first) and restores every value. Refuses (false, with a reason) values it cannot use.
    bool RestaureComando(const TResultIArray& valores, QString* erro = nullptr);

    TBase* Pai = nullptr;
    TBase* Ponta = nullptr;

protected:
    TDonoDosObjetos* FDonoObjetos;
    TModelo* FModelo;
    TBase* FE1 = nullptr;
    TBase* FE2 = nullptr;
    bool FAtualizando = false;

private:
    // The route of a link whose owner loops back to the object at its other end (Pai's LigacoesEmLaco):
    // out of the side of that object facing the owner, then along to the owner's near side.
    void AtiveLaco();
    friend class TLinha;
    friend class TCardinalidade;
    friend class TBase;
    void Crie();
    void EsquecaLinha(TLinha* linha);
    // An end is going away without unlinking (the model is being read): drop every reference to it.
    void EsquecaExtremo(const TBase* objeto);
    void LinhaPressionada(const TEventoMouse& e);
    void LinhaClicada();
    void MouseSobreLinha(bool sobre);

    quint64 FSerie = 0;
    TLinha* FLinhaA = nullptr;
    TLinha* FLinhaB = nullptr;
    TLinha* FLinhaMeio = nullptr;
    QPoint FPontoInicial1;
    QPoint FPontoFinal1;
    QPoint FPontoInicial2;
    QPoint FPontoFinal2;
    int FOrientacao = 0;
    int FPontoInicial = 0;
    int FPontoFinal = 0;
    TBase* FBaseInicial = nullptr;
    TBase* FBaseFinal = nullptr;
    bool FMostraCardinalidade = false;
    TCardinalidade* FCard = nullptr;
};
