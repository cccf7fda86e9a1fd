/*
 * Stands in for the program's printer: it registers itself on construction, counts the dialogs it
 * is asked to show, and records jobs in Trabalhos. Paged jobs are painted into pictures, while
 * documents are kept as plain text.
 */
#include "tests/support/impressora.h"

#include <QPageSize>
#include <QPainter>
#include <QTextDocument>

namespace qxtest {

TImpressoraFalsa::TImpressoraFalsa()
    : Pagina(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
             QPageLayout::Millimeter) {
    DefinaImpressora(this);
}

TImpressoraFalsa::~TImpressoraFalsa() {
    // Leaves no pointer to a destroyed object behind.
    DefinaImpressora(nullptr);
}

bool TImpressoraFalsa::Configure(QWidget*) {
    ++Configurada;
    return RespostaConfigure;
}

bool TImpressoraFalsa::ConfirmeImpressao(QWidget*) {
    ++Confirmada;
    return RespostaConfirme;
}

bool TImpressoraFalsa::Imprima(const QString& titulo, int paginas, const TPintorDePagina& pinte,
                               QString* erro) {
    if (Falhe) {
        if (erro) *erro = QStringLiteral("a impressora recusou o trabalho");
        return false;
    }
    TTrabalho trabalho;
    trabalho.Titulo = titulo;
    // The A4 default leaves 190 x 277 mm inside the margins, about 718 x 1047 pixels.
    const QRect area = Pagina.paintRectPixels(96);
    for (int i = 0; i < paginas; ++i) {
        QImage pagina(area.size(), QImage::Format_RGB32);
        pagina.fill(Qt::white);
        QPainter painter(&pagina);
        // The origin is the corner of the printable area, so margins are not in the picture.
        pinte(painter, QRect(QPoint(0, 0), area.size()), i);
        // Painting must end before the image is shared with the list.
        painter.end();
        trabalho.Paginas.append(pagina);
    }
    Trabalhos.append(trabalho);
    return true;
}

bool TImpressoraFalsa::ImprimaDocumento(const QTextDocument& documento, const QString& titulo, QString*) {
    TTrabalho trabalho;
    trabalho.Titulo = titulo;
    trabalho.Texto = documento.toPlainText();
    Trabalhos.append(trabalho);
    return true;
}

} // namespace qxtest
