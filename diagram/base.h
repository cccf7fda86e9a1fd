#pragma once

#include "diagram/canvas.h"
#include "diagram/controle.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class TModelo;
class TDonoDosObjetos;
class TLigacao;
class TAtributo;
class TPonto;
class TConjPAtt;

// Deltas of the last change of bounds, each old value minus new value.
struct TMovido {
    int Left = 0;   // horizontal move
    int Top = 0;    // vertical move
    int Right = 0;  // change of width
    int Bottom = 0; // change of height
    bool operator==(const TMovido&) const = default;
};

// Font styles as the model files name them.
enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

// Base of every diagram object, conceptual and logical: identity, geometry and the re-layout that follows
// every change of bounds, selection handles, dragging, docking points, links, attributes and hidden
// attributes, and the notices it posts to its model.
class TBase : public TControle {
public:
    explicit TBase(TDonoDosObjetos* modelo, TControle* dono = nullptr);
    ~TBase() override;
    QString ClassName() const override { return QStringLiteral("TBase"); }

    // The model container, for the model's own kinds of object and the layers above; diagram code goes
    // through DonoDosObjetos.
    TModelo* Modelo() const { return FModelo; }
    TDonoDosObjetos* DonoDosObjetos() const { return FDonoObjetos; }
    // How many diagram objects were destroyed so far, in any model: unchanged, no object went away.
    static quint64 Destruicoes() { return FDestruicoes; }
    TCanvas& Canvas() { return FCanvas; }
    const TCanvas& Canvas() const { return FCanvas; }

    int OID() const { return FOID; }
    void SetOID(int v);
    const QString& Nome() const { return FNome; }
    const QList<TLigacao*>& Ligacoes() const { return FLigacoes; }
    QList<TLigacao*>& LigacoesLista() { return FLigacoes; }
    bool LigacoesDono() const { return FLigacoesDono; }
    void SetLigacoesDono(bool v) { FLigacoesDono = v; }
    const QList<TBase*>& Atributos() const { return FAtributos; }
    QList<TBase*>& AtributosLista() { return FAtributos; }
    const QList<TBase*>& Anexos() const { return FRaro ? FRaro->Anexos : ListaVazia(); }
    bool Selecionado() const { return FSelecionado; }
    bool Atualizando() const { return FAtualizando; }
    bool Nula() const { return FNula; }
    void SetNula(bool v) { FNula = v; }
    bool EmDestruicao() const { return Destruindo; }
    const QString& Observacoes() const { return FRaro ? FRaro->Observacoes : TextoVazio(); }
    void SetObservacoes(const QString& v);
    const QString& Dicionario() const { return FRaro ? FRaro->Dicionario : TextoVazio(); }
    void SetDicionario(const QString& v);
    const QString& Futuro() const { return FRaro ? FRaro->Futuro : TextoVazio(); }
    void SetFuturo(const QString& v);
    // The hidden attributes, made the first time they are asked for.
    TConjPAtt* AOcultos() const;
    // The same without making them: an empty set stands for none.
    const TConjPAtt& Ocultos() const;
    TBase* associacao() const { return FRaro ? FRaro->associacao : nullptr; }
    void Setassociacao(TBase* v) {
        if (v || FRaro) Raro().associacao = v;
    }
    TMovido Movido() const { return FMovido; }
    QPoint GetEncaixe(int lado) const { return lado >= 1 && lado <= 4 ? Encaixe[lado] : QPoint(); }
    // Selection handle n (1..4). An object gets its four handles the first time it is selected or one is
    // asked for: most objects of a big model are never selected.
    TPonto* Ponto(int n);
    bool TemPontos() const { return FRaro && FRaro->Pontos[1]; }
    // While the links of one side are being spread: X the spacing, Y the side; (0, 0) otherwise.
    QPoint TamanhoOrigem() const { return LastTamanhoOrigem; }

    // The control's colour as a property of the object: a change marks the model changed.
    void SetColor(const QColor& c);

    QFont Font() const { return FCanvas.Font(); }
    void SetFont(const QFont& fonte);
    QColor FontColor() const { return FCanvas.FontColor; }
    void SetFontColor(const QColor& c);
    TFontStyles FontStyles() const;
    void SetFontStyles(TFontStyles s);

    // Runs after the re-layout of a move: the links' far ends spread their links again (OrganizeLigacoes)
    // unless a handler was set; an empty handler puts that back.
    void SetOnMoved(std::function<void(TBase*)> f);
    void AviseMovido();

    // The operations each kind of diagram object refines.
    virtual void SetNome(const QString& texto);
    virtual void SetSelecionado(bool v);
    virtual void PosicionePontos();
    virtual void SetAtualizando(bool v);
    virtual void DesligueTudo();
    virtual bool PodeLigar(TBase* outro);
    virtual void ReativeLigacoes();
    virtual void AjusteAosPontos();
    virtual void Mover(int dLeft, int dTop, int dWidth, int dHeight);
    virtual void CalculeEncaixes();
    virtual TBase* AjusteEncaixes(TLigacao* ligacao);
    virtual void AviseClique();
    virtual void AviseMouseMove();
    virtual void MouseSobreLigacao(bool sobre);
    virtual void SelecionarAtributos();
    virtual void FonteChanged();
    virtual void OrganizeAtributos();
    virtual bool Load();

    // Whether the object spreads the ends of its links along its sides and carries the cardinality labels
    // of its links: entities, associative entities and tables.
    virtual bool EspalhaLigacoes() const { return false; }
    // Routes every link of the object, spreading evenly the links that leave the same side.
    void ArranjeLigacoes();
    // After a move: every entity or table at the other end of one of the object's links spreads its links
    // again (a self-relationship's second link is left to its first), then the object itself when it
    // spreads its links. Nothing for a cardinality label.
    void OrganizeLigacoes();
    // Shift of the docking point of this object's link on the object at its other end (attributes).
    virtual int Desvio() const { return 0; }
    // Whether this object's links all end at one other object and are routed as a loop out of that
    // object's side facing this one (a table link from a table to itself).
    virtual bool LigacoesEmLaco() const { return false; }

    void SetBounds(int left, int top, int width, int height) override;
    void AdjustSize() override;
    void Repaint() { Invalidate(); }
    void Reenquadre();
    bool FoiReenquadrado() const { return Reenquadrou; }
    // Creates an attribute on this object, sized to its name, beside the object's right side.
    TAtributo* NovoAtributo(const QString& nome);
    int Anexar(TBase* objeto);
    int DesAnexar(TBase* objeto);
    TLigacao* GetLigacao(TBase* outro) const;
    QString AtributosOcultosToTexto() const;
    QString Get_AOcultos() const;
    void Set_AOcultos(const QString& texto);

    void Paint(QPainter& painter) override;
    void MouseDown(const TEventoMouse& e) override;
    void MouseMove(const TEventoMouse& e) override;
    void MouseUp(const TEventoMouse& e) override;
    void Click() override;

protected:
    // Paints the object's name centred in its box, shortened with "..." to the width (nothing while
    // updating).
    void PinteNome(TCanvas& canvas);
    // Whether the model's side effects apply now (not being read from a file or a stream).
    bool ModeloAtivo() const;
    // Inset of the selection handles from the right and bottom edges.
    virtual int RecuoDosPontos() const { return 3; }
    void MarqueMudou();
    // Every change of FNome goes through here: the model indexes the names.
    void TroqueNome(const QString& texto);

    // Ordered so that little padding is left between members: there is one of these per object.
    TMovido FMovido;
    int FOID = 0;
    QList<TLigacao*> FLigacoes;
    QList<TBase*> FAtributos;
    TDonoDosObjetos* FDonoObjetos;
    TModelo* FModelo;
    QString FNome;
    size_t FIndiceObjeto = 0; // position in the model's list of objects
    QPoint LastTamanhoOrigem;
    std::array<QPoint, 5> Encaixe{}; // indexed by side 1..4
    bool FLigacoesDono = false;
    bool This = false;
    bool Reenquadrou = false;
    bool FSelecionado = false;
    bool FAtualizando = true;
    bool Destruindo = false;
    bool FNula = false;
    bool isMouseDown = false;
    qint8 FCategoria = -1; // what the model counts this object as; -1 until it has counted it
    TCanvas FCanvas;

private:
    // What most objects of a model never set or need, out of line and made the first time one of them is.
    struct TRaro {
        TRaro();
        ~TRaro();
        QString Observacoes;
        QString Dicionario;
        QString Futuro;
        std::unique_ptr<TConjPAtt> AOcultos;
        QList<TBase*> Anexos;
        std::array<TPonto*, 5> Pontos{}; // 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left
        std::function<void(TBase*)> OnMoved;
        TBase* associacao = nullptr;
        QPoint Down; // where the press of a drag was
    };
    TRaro& Raro() const;
    static const QString& TextoVazio();
    static const QList<TBase*>& ListaVazia();
    mutable std::unique_ptr<TRaro> FRaro;
    void CriePontos();
    static inline quint64 FDestruicoes = 0;
    // Order of two links on side `lado` of this object (true when `a` comes first).
    bool LigacaoAntes(int lado, const TLigacao* a, const TLigacao* b) const;

    friend class TModelo;
    friend class TLigacao;
};
