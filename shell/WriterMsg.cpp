/*
 * Stamps each message with the time, keeps it and passes it to the OnLinha handler. Writers given
 * no clock share one system clock object, which keeps its last local time between calls. Details
 * that were only counted enter the log through the same write path, as one summary line.
 */
#include "shell/WriterMsg.h"

#include <QChar>
#include <QDateTime>
#include <utility>

namespace {
const TRelogioSistema relogioSistema;
}

QTime TRelogioSistema::Agora() const {
    const qint64 utcMs = QDateTime::currentMSecsSinceEpoch();
    if (utcMs / 1000 != FSegundo) {
        FLocal = QTime::currentTime();
        FUtcMs = QDateTime::currentMSecsSinceEpoch();
        FSegundo = FUtcMs / 1000;
        return FLocal;
    }
    // Within the same second the kept time is moved on: looked up at 10:00:05.200, a call 300 ms
    // later gives 10:00:05.500.
    return FLocal.addMSecs(int(utcMs - FUtcMs));
}

TWriterMsg::TWriterMsg(const IRelogio* relogio) : FRelogio(relogio ? relogio : &relogioSistema) {}

void TWriterMsg::SetRelogio(const IRelogio* relogio) {
    FRelogio = relogio ? relogio : &relogioSistema;
}

void TWriterMsg::write(const QString& texto, bool emVermelho, bool negrito) {
    TLinhaLog linha;
    linha.Hora = FRelogio->Agora().toString(QStringLiteral("hh:mm:ss"));
    linha.Texto = texto;
    linha.Vermelho = emVermelho;
    linha.Negrito = negrito;
    FLinhas.push_back(linha);
    if (OnLinha) OnLinha(FLinhas.back());
}

void TWriterMsg::ResumaDetalhes(const QString& resumo) {
    if (FDetalhesOmitidos == 0) return;
    // The count is zeroed before write runs, so an OnLinha handler asking for a summary again adds
    // nothing.
    write(resumo.arg(std::exchange(FDetalhesOmitidos, 0)), false, false);
}

namespace qx {

namespace {
// Escaped text with its line breaks (CR LF, CR or LF) kept as breaks inside the paragraph.
QString HtmlDeTexto(const QString& texto) {
    QString normalizado = texto;
    // CR LF goes first; otherwise it would become two breaks.
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalizado.replace(QChar(u'\r'), QChar(u'\n'));
    return normalizado.toHtmlEscaped().replace(QChar(u'\n'), QStringLiteral("<br />"));
}
} // namespace

QString LinhaLogHtml(const TLinhaLog& linha) {
    QString texto = HtmlDeTexto(linha.Texto);
    if (linha.Vermelho) texto = QStringLiteral("<span style=\"color:#ff0000;\">%1</span>").arg(texto);
    // One arg call fills all three places, so a "%1" inside the log text stays as it is.
    return QStringLiteral("<span style=\"color:#000000; font-weight:%1;\">%2 - %3</span>")
        .arg(linha.Negrito ? QStringLiteral("bold") : QStringLiteral("normal"), linha.Hora.toHtmlEscaped(),
             texto);
}

} // namespace qx
