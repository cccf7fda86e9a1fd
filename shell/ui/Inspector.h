#pragma once

#include "shell/BiLista.h"
#include "shell/uFolhas.h"

#include <QFrame>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <QVariant>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QValidator;
class TBase;
class TCaixaDeCor;
class TInspector;
class TModelo;

// The value table of a row: room for `Largura` items, `Tamanho` of them added so far.
class TComboMake {
public:
    int Largura() const { return static_cast<int>(FItens.size()); }
    // Empties the table and makes room for n items.
    void SetLargura(int n);
    int Tamanho() const { return FTamanho; }
    // Stores the pair at the next free place; false when the table is full.
    bool Add(const QString& texto, const QVariant& valor);
    // The item at a place; an empty one outside the filled places.
    TComboItem Item(int i) const { return i >= 0 && i < FTamanho ? FItens[i] : TComboItem{}; }
    // Replaces the table by these items.
    void Defina(const QList<TComboItem>& itens);

private:
    QList<TComboItem> FItens;
    int FTamanho = 0;
};

// One row of the inspector: a caption on the left half, a value on the right half. Painted by itself; the
// inspector's one editor covers the value half while the row is selected.
class TAbs : public QWidget {
public:
    static constexpr int AlturaPadrao = 18;

    TAbs(TInspector* pai, int indice);

    TKind Tipo() const { return FTipo; }
    // Setting the kind moves the inspector's fill position to this row; JustAlterTipo does not.
    void SetTipo(TKind tipo);
    void JustAlterTipo(TKind tipo);
    bool Selecionado() const { return FSelecionado; }
    const QString& Valor() const { return FValor; }
    void SetValor(const QString& v);
    const QString& Caption() const { return FCaption; }
    // A title's caption as the row shows it: shortened with an ellipsis when it is wider than the row, so
    // it still reads from its first letter.
    QString TituloMostrado() const;
    const QString& Proprit() const { return FProprit; }
    const QString& CodAjuda() const { return FCodAjuda; }
    int MyIndex() const { return FMyIndex; }
    TComboMake& ComboConversor() { return FComboConversor; }
    const TComboMake& ComboConversor() const { return FComboConversor; }
    // The shared editor serving this row while it is selected, or null.
    QWidget* Obj() const { return FObj; }

    void Setar(const QString& aProprit, const QString& aCaption, const QString& oValor, TKind oTipo,
               const QString& oCodAjuda);
    void SetAsTitulo(const QString& aCaption);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    friend class TInspector;
    TInspector* Pai;
    QWidget* FObj = nullptr;
    TKind FTipo = TKind::tpNulo;
    bool FSelecionado = false;
    int FComboIndex = -1;
    QString FValor = QStringLiteral("0");
    QString FCaption = QStringLiteral("Item");
    QString FProprit;
    TComboMake FComboConversor;
    int FMyIndex;
    QString FCodAjuda;
};

// The "..." button of the multi-line rows: a panel that turns blue while pressed (and while its editor is
// open).
class TMeuBotao : public QFrame {
    Q_OBJECT
public:
    explicit TMeuBotao(QWidget* pai);
    void SetAzul(bool azul);

signals:
    void Clicado();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    bool FAzul = false;
};

// The help label under the inspector: the quick-help text of a row's help code.
class TAjuda {
public:
    // Reads the quick-help list from the configuration's text (lines separated by CR LF).
    void Carregue(const QString& texto);
    bool LoadedF() const { return FLoadedF; }
    void SetLabelAjuda(QLabel* label);
    // Shows the entry's text, or hides the label for an empty code, a code without entry or an empty text.
    void ShowHelp(const QString& cod);

private:
    TBiLista FHelpFile;
    QLabel* FLabelAjuda = nullptr;
    bool FLoadedF = false;
};

// The property inspector: a scrollable panel of rows with one selected at a time and one shared editor
// over the selected row's value (a text box, a colour box, a drop-down or a "..." button opening a
// multi-line editor). A confirmed value goes to the inspected object by property name, between the owner's
// begin and end callbacks. An edit belongs to the object it was started on: changing the inspected object
// first confirms a pending edit into the old one.
class TInspector : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int TotalInicial = 20;

    explicit TInspector(QWidget* parent = nullptr);
    ~TInspector() override;

    // The inspected object: `objeto` of `modelo`, the model itself when `objeto` is null, nothing when
    // `modelo` is null. Resets the fill position, deselects, clears FirstSelecao, hides every row for
    // nothing.
    void SetBase(TModelo* modelo, TBase* objeto);
    TBase* Base() const;
    // Whether the last SetBase changed the object.
    bool BaseMudou() const { return FBaseMudou; }

    // The row at `index`, or null outside the rows made so far.
    TAbs* getItem(int index) const;
    int QtdItens() const { return static_cast<int>(Fitens.size()); }
    // The row after the fill position (row 0 first after SetBase; a new row when the rows run out).
    TAbs* NextItem();
    TAbs* FirstSelecao() const { return FFirstSelecao; }
    void SetFirstSelecao(TAbs* row) { FFirstSelecao = row; }
    TAbs* Selecionado() const { return FSelecionado; }
    // Lays the rows out: the rows up to the fill position stay, every later one becomes tpNulo (whether the
    // object changed or not: a sheet of the same object may have fewer rows than before).
    void Show();
    // A printable key typed elsewhere: the selected row, or FirstSelecao, takes the focus and the key, which
    // replaces its value (text and number rows only).
    void ReciverKey(const QString& key);

    // Row selection as a click does it; null deselects.
    void Selecione(TAbs* row);
    // Confirms the selected row's editor.
    void Confirme();

    TAjuda& Ajuda() { return FAjuda; }
    // The editors, for the owner's tests and screenshots.
    QLineEdit* Edit() const { return FEdit; }
    QComboBox* ComboBox() const { return FComboBox; }
    TCaixaDeCor* ColorBox() const { return FColorBox; }
    TMeuBotao* Botao() const { return FBotao; }
    QWidget* Pan() const { return FPan; }

    // Bracket every change applied: the model and the object (null for the model itself), and at the end
    // whether the change was refused.
    std::function<void(TModelo*, TBase*)> onBeginUpdateBase;
    std::function<void(TModelo*, TBase*, bool falhou)> onEndUpdateBase;
    // Where the focus goes when an edit is abandoned (the drawing area).
    std::function<QWidget*()> EnviadorDeFocus;
    // Whether a model is still open; an edit never reaches a closed one. Unset: always.
    std::function<bool(const TModelo*)> ModeloAberto;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    friend class TAbs;
    void FoiSetado(TAbs* row) { FUltimoSetado = row->MyIndex(); }
    TAbs* CrieItem();
    void Arrume();
    void PosicioneEditor();
    void Deselecione();
    void EscondaEditores();
    // Up (-1) or Down (+1) from the selected row.
    void Mova(int passo);
    bool TrateTecla(QObject* editor, QKeyEvent* evento);
    void AbraEditor();
    // The rule of applying a value (unchanged, no item chosen, read-only, refused).
    void Aplique(TAbs* row, const QString& texto);
    // The object an edit goes to, null when it is gone.
    bool AlvoVivo() const;

    QList<TAbs*> Fitens;
    QWidget* FPan = nullptr;
    TCaixaDeCor* FColorBox = nullptr;
    QComboBox* FComboBox = nullptr;
    QLineEdit* FEdit = nullptr;
    TMeuBotao* FBotao = nullptr;
    QValidator* FDigitos = nullptr;
    TModelo* FModelo = nullptr;
    quint64 FObjeto = 0; // handle; 0 for the model itself
    TAbs* FFirstSelecao = nullptr;
    int FUltimoSetado = -1; // -1: no row set since SetBase
    bool FBaseMudou = false;
    TAbs* FSelecionado = nullptr;
    TAjuda FAjuda;
    // Set while the inspector itself changes the editors: their signals then commit nothing.
    int FOcupado = 0;
};

// The multi-line editor of tpEditor rows: lines separated by CR in the value, one per line in the memo.
namespace qx {
// Runs the editor (through the desktop seam) on a value; true with the edited value after "Pronto".
bool EditeTextoLongo(QWidget* pai, const QString& valor, QString& editado);
// Fills the inspector with a sheet: each row set in order from the top (value tables kept while the same
// object stays inspected when the row says so), FirstSelecao, then Show.
void PreenchaInspetor(TInspector& inspetor, const TFolha& folha);
} // namespace qx
