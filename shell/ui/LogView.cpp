/*
 * Shows the operation log as rich text. Conecte first replays the lines the writer already holds
 * and then subscribes to new ones, and both ways end in Adicione.
 */
#include "shell/ui/LogView.h"

#include "shell/WriterMsg.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

TqxLogView::TqxLogView(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
}

void TqxLogView::Conecte(TWriterMsg& writer) {
    FWriter = &writer;
    for (const TLinhaLog& linha : writer.Linhas())
        Adicione(linha);
    // The writer usually outlives the pane; a destroyed pane just stops receiving lines.
    QPointer<TqxLogView> view(this);
    // Replaces whatever handler OnLinha held, so a writer feeds one pane at a time.
    writer.OnLinha = [view](const TLinhaLog& linha) {
        if (view) view->Adicione(linha);
    };
}

void TqxLogView::Adicione(const TLinhaLog& linha) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has its first block; inserting another would leave a blank line on
    // top. The default formats keep the previous line's style from carrying over.
    if (!document()->isEmpty()) cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertHtml(qx::LinhaLogHtml(linha));
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
}

QMenu* TqxLogView::CrieMenu() {
    QMenu* menu = createStandardContextMenu();
    if (!FWriter) return menu;
    menu->addSeparator();
    QAction* detalhes = menu->addAction(QStringLiteral("Registrar cada objeto lido"));
    detalhes->setObjectName(QStringLiteral("DetalhesDoLog"));
    detalhes->setCheckable(true);
    // Set before the connection below, so that showing the current state doesn't call
    // SetDetalhado.
    detalhes->setChecked(FWriter->Detalhado());
    TWriterMsg* writer = FWriter;
    connect(detalhes, &QAction::toggled, menu, [writer](bool v) { writer->SetDetalhado(v); });
    return menu;
}

void TqxLogView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = CrieMenu();
    // popup returns at once, so nobody is left to delete the menu; it deletes itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
