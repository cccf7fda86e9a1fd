#pragma once

#include <QTextEdit>

class QWidget;
class TWriterMsg;
struct TLinhaLog;

// The operation log pane: a read-only rich-text box showing every line of a TWriterMsg.
class TqxLogView : public QTextEdit {
public:
    explicit TqxLogView(QWidget* parent = nullptr);

    // Shows the writer's lines so far and every line it writes from now on.
    void Conecte(TWriterMsg& writer);
    // Appends one line and keeps the caret at the end, in view.
    void Adicione(const TLinhaLog& linha);
};
