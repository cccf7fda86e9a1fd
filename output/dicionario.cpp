/*
 * Converts dictionary texts between their stored line breaks and those of an editor, and lays out
 * a model's numbered dictionary in a text document. The layout passes each stored text through the
 * editing conversion first, so it can split on LF alone.
 */
#include "output/dicionario.h"

#include "diagram/base.h"
#include "model/mer.h"
#include "shell/uAux.h"

#include <QTextCursor>
#include <QTextDocument>

namespace qx {

QString DicionarioParaEdicao(const QString& guardado) {
    QString texto = guardado;
    // The pair goes first: replacing lone CRs before it would turn "a\r\nb" into "a\n\nb", one
    // break too many.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}

QString DicionarioParaGuardar(const QString& editado) {
    QString texto = editado;
    // Again the pair goes first, or one CR LF would be stored as two CRs.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    texto.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return texto;
}

void MonteDicionario(const TModelo* m, QTextDocument& documento) {
    documento.clear();
    if (!m) return;
    TGeralList itens;
    m->GetItens(itens, true);
    QTextCharFormat cabecalho;
    cabecalho.setFontWeight(QFont::Bold);
    cabecalho.setForeground(QColor(0, 0, 255));
    QTextCharFormat normal;
    normal.setFontWeight(QFont::Normal);
    normal.setForeground(Qt::black);
    QTextCursor cursor(&documento);
    int numero = 0;
    for (const auto& item : itens.Lista()) {
        const auto* objeto = dynamic_cast<const TBase*>(item->Referencia());
        // Skipped before the counter moves, so the numbering has no gaps.
        if (!objeto) continue;
        // A cleared document already has one empty block, which the first entry uses. For later
        // entries this block follows the one opened at the end of the previous entry, which stays
        // as the empty line.
        if (numero > 0) cursor.insertBlock();
        ++numero;
        cursor.insertText(QStringLiteral("%1 - %2: ")
                              .arg(numero, 3, 10, QLatin1Char('0'))
                              .arg(NomeDeClasse(objeto->ClassName())),
                          cabecalho);
        cursor.insertText(objeto->Nome(), normal);
        if (!objeto->Dicionario().isEmpty()) {
            const QStringList linhas = DicionarioParaEdicao(objeto->Dicionario()).split(QLatin1Char('\n'));
            for (const QString& linha : linhas) {
                cursor.insertBlock();
                cursor.insertText(linha, normal);
            }
        }
        cursor.insertBlock();
        cursor.setCharFormat(normal);
    }
}

} // namespace qx
