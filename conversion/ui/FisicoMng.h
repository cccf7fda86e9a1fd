#pragma once

#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class TMngTemplate;
class TMngTemplateItem;
class TMngFisico;

// One row of the translation list, 18 pixels high and as wide as the list: a group title or an entry of
// the template with its translation.
class TFisicoItem : public QWidget {
public:
    enum TTipo { tpNulo, tpTitulo, tpTexto };
    static constexpr int Altura = 18;

    TFisicoItem(TMngFisico* mng, QWidget* parent, TTipo tipo);

    TTipo Tipo() const { return FTipo; }
    bool Selecionado() const { return FSelecionado; }
    void SetSelecionado(bool v);
    // The entry of a tpTexto row.
    TMngTemplateItem* MngItem = nullptr;
    // The title text of a tpTitulo row.
    QString TituloIfIsIt;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    TMngFisico* FMng;
    TTipo FTipo;
    bool FSelecionado = false;
};

// The translation list of the generator window: the template's types, field complements and table
// complements, each group under a title row. Up and Down move the selection over the entry rows, a click
// selects one, a double click hands it to ItemDblClick.
class TMngFisico : public QScrollArea {
public:
    explicit TMngFisico(QWidget* parent = nullptr);
    ~TMngFisico() override;

    TMngTemplate* MngT = nullptr;
    std::function<void(TFisicoItem*)> ItemDblClick;

    // Rebuilds the rows from MngT.
    void Inicialize();

    TFisicoItem* Selecionado() const { return FSelecionado; }
    void Selecione(TFisicoItem* item);
    int Quantidade() const { return int(FItens.size()); }
    TFisicoItem* Item(int i) const { return FItens[size_t(i)]; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void Mova(int passo);
    void Posicione();

    QWidget* FConteudo = nullptr;
    std::vector<TFisicoItem*> FItens;
    TFisicoItem* FSelecionado = nullptr;
};
