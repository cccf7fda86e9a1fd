#pragma once

#include "diagram/arvore.h"
#include "model/mer.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class TAtributoOculto;

// A tree widget seen through the tree interface the hidden attributes fill.
class TArvoreDeAtributos : public ITreeView {
public:
    explicit TArvoreDeAtributos(QTreeWidget* arvore);
    ~TArvoreDeAtributos() override;
    ITreeNode* AddChild(ITreeNode* pai, const QString& texto, int imagem = -1) override;
    ITreeNode* AddChildFirst(ITreeNode* pai, const QString& texto, int imagem = -1) override;
    // Empties the tree and forgets every node.
    void Limpe();
    // The node an item shows, or null.
    ITreeNode* No(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* Item(const ITreeNode* no) const;

private:
    class TNo;
    ITreeNode* Adicione(ITreeNode* pai, const QString& texto, int imagem, bool primeiro);
    QTreeWidget* FArvore;
    std::vector<std::unique_ptr<TNo>> FNos;
};

// What the attribute editor edits for the page: the fields of the hidden attribute, and where a new one goes
// (0 "Composição do atributo selecionado", 1 "Atributo oculto"), fixed or open to change.
struct TAtributoEmEdicao {
    QString Nome;
    QString Tipo;
    bool Identificador = false;
    bool Multivalorado = false;
    bool Composto = false;
    int Max = 0; // 0 when not multivalued, 1..20, 21 for n
    int Min = 1;
    int Pai = 1;
    bool PaiFixo = true;
};

// The page "Atr. ocultos": the tree of the selected object's hidden attributes with the buttons "Novo",
// "Editar", "Excluir" and "Exibir no  modelo".
class TqxAtrOcultos : public QWidget {
public:
    explicit TqxAtrOcultos(QWidget* parent = nullptr);
    ~TqxAtrOcultos() override;

    // The active model (unset or null: none).
    std::function<TModelo*()> Modelo;
    // The attribute editor: true when confirmed, with the values read back.
    std::function<bool(TAtributoEmEdicao&)> Editor;
    // Shows a hidden attribute of an object as a drawn attribute again; true when done.
    std::function<bool(TModelo&, TBase*, TAtributoOculto*)> MostreNoModelo;
    // The model's error path (kind 0 errors).
    TBaseErro OnErro;

    // Clears the tree and fills it with the selection's hidden attributes, then applies the button rule.
    void Popule();
    // Refills only when the selection or its hidden attributes changed since the last fill.
    void Acompanhe();
    // Enables the buttons for the selection and the chosen node.
    void RegraDosBotoes();

    void Novo();
    void Editar();
    void Excluir();
    void ExibirNoModelo();

    QTreeWidget* TreeAtt() const { return FTree; }
    QAction* BotaoNovo() const { return FNovo; }
    QAction* BotaoEditar() const { return FEditar; }
    QAction* BotaoExcluir() const { return FExcluir; }
    QAction* BotaoExibir() const { return FExibir; }
    // The hidden attribute of the chosen node, or null.
    TAtributoOculto* Escolhido() const;

private:
    TBase* Selecao() const;
    // The selection can have hidden attributes edited here (not a text or a specialization).
    bool SelecaoAceita() const;
    void Erro(const QString& texto);
    QString Assinatura() const;

    QTreeWidget* FTree = nullptr;
    std::unique_ptr<TArvoreDeAtributos> FArvore;
    QAction* FNovo = nullptr;
    QAction* FEditar = nullptr;
    QAction* FExcluir = nullptr;
    QAction* FExibir = nullptr;
    QString FAssinatura;
};
