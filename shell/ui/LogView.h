#pragma once

#include <QTextEdit>

class QContextMenuEvent;
class QMenu;
class QWidget;
class TWriterMsg;
struct TLinhaLog;

// The operation log pane: a read-only rich-text box showing every line of a TWriterMsg. Its context menu
// adds to the usual copy and select-all the choice of one line for each object a file gives (the writer's
// details) instead of one line for them all.
class TqxLogView : public QTextEdit {
public:
    explicit TqxLogView(QWidget* parent = nullptr);

    // Shows the writer's lines so far and every line it writes from now on.
    void Conecte(TWriterMsg& writer);
    // Appends one line and keeps the caret at the end, in view.
    void Adicione(const TLinhaLog& linha);
    // The context menu, made for one showing (the caller owns it).
    QMenu* CrieMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TWriterMsg* FWriter = nullptr;
};
