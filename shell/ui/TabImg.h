#pragma once

#include <QPoint>
#include <QPolygon>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <bitset>
#include <functional>

class QMouseEvent;
class QPaintEvent;

// The painted strip of slanted tabs shown above the inspector and in the options window.
class TTabImg : public QWidget {
public:
    explicit TTabImg(QWidget* parent = nullptr);

    const QStringList& Tabs() const { return FTabs; }
    void SetTabs(const QStringList& tabs);

    // -1 for none. A value is accepted when it is at most the last tab's index.
    int TabIndex() const { return FTabIndex; }
    void SetTabIndex(int v);

    // Tabs shown greyed that a click cannot select; only indices 0 to 31 can be disabled.
    std::bitset<32> TabDisabled() const { return FTabDisabled; }
    void SetTabDisabled(const std::bitset<32>& s);
    bool Desabilitada(int indice) const;

    // Width of one tab for the current size.
    int TabWidth() const;
    // Outline of tab `indice`: vertical left edge, slanted right edge overlapping the next tab.
    QPolygon Contorno(int indice) const;
    // Caption of tab `indice` as painted, cut to fit its tab.
    QString Rotulo(int indice) const;
    // Tab under a point in strip coordinates, testing from the last tab to the first; -1 for none.
    int TabEm(const QPoint& p) const;

    // Fits the strip to its parent: left 0, top 3, the parent's width and its height less 7.
    void Realinhe();

    // Raised after a click selected a tab.
    std::function<void()> OnTabClick;
    // The ordinary click, raised after the tab handling.
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Clique(const QPoint& p);
    int Esquerda(int indice) const;

    QStringList FTabs;
    int FTabIndex = -1;
    std::bitset<32> FTabDisabled;
    bool FPressionado = false;
};
