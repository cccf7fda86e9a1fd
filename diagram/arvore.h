#pragma once

#include <QString>

// A node of a tree view that the core fills. The view owns its nodes; the core only keeps their addresses
// to find what a node shows, and never dereferences a node it did not just receive.
class ITreeNode {
public:
    virtual ~ITreeNode() = default;
};

// The tree view the hidden attributes are shown in, reduced to what the core needs: adding nodes. The widgets
// library adapts a real tree widget to it.
class ITreeView {
public:
    virtual ~ITreeView() = default;
    // Adds a node as the last child of `pai`, or at the end of the root level when `pai` is null. `imagem` is
    // the picture index, -1 for none.
    virtual ITreeNode* AddChild(ITreeNode* pai, const QString& texto, int imagem = -1) = 0;
    // The same, as the first child of `pai` (or first at the root level).
    virtual ITreeNode* AddChildFirst(ITreeNode* pai, const QString& texto, int imagem = -1) = 0;
};
