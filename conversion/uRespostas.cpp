/*
 * Reads answer files, hands their answers to a conversion one at a time and writes questions back
 * out in the same format. Leia turns lines into answers with an optional guard; Responda takes the
 * next one, checks its guard against the question and yields an option index or -1. FProxima is
 * the cursor between them: reading resets it and each answer taken moves it on, so the answers
 * must be loaded before the first question. ObjetoCitado writes the quoting that LeiaCitado reads,
 * which is what lets a transcript be replayed.
 */
#include "conversion/uRespostas.h"

#include "conversion/uConversao.h"
#include "model/uArquivo.h"

#include <QStringList>

namespace {

// Returns false in every case, so a caller can report and leave in one statement. With a null erro
// the text is dropped.
bool Falhe(QString* erro, const QString& texto) {
    if (erro) *erro = texto;
    return false;
}

// Reads the answer token of a line; false when it is none.
bool LeiaResposta(const QString& token, TResposta& r) {
    // The fixed marks are tried first, then a single letter, then a number. r is changed only once
    // the token is accepted.
    if (token == QLatin1String("*")) {
        r.Modo = TResposta::Sugestao;
        return true;
    }
    if (token == QLatin1String("!all")) {
        r.Modo = TResposta::Todas;
        return true;
    }
    if (token == QLatin1String("!cancel")) {
        r.Modo = TResposta::Cancelar;
        return true;
    }
    // The range test keeps out letters such as "É", which isLetter accepts. Case does not matter:
    // "c" becomes 'C' (67), less 65, so index 2.
    if (token.size() == 1 && token[0].isLetter() && token[0].toUpper() >= QLatin1Char('A') &&
        token[0].toUpper() <= QLatin1Char('Z')) {
        r.Modo = TResposta::Indice;
        r.Valor = token[0].toUpper().unicode() - 'A';
        return true;
    }
    bool ok = false;
    const int valor = token.toInt(&ok);
    // toInt accepts a leading plus sign, so that is refused separately. An empty token also fails
    // here, which catches a guard with no answer behind it. The upper bound depends on the
    // question and is left to Responda.
    if (!ok || valor < 0 || token.startsWith(QLatin1Char('+'))) return false;
    r.Modo = TResposta::Indice;
    r.Valor = valor;
    return true;
}

// Reads a quoted object at `pos` (on the opening quote); moves `pos` past the closing one.
bool LeiaCitado(const QString& linha, qsizetype& pos, QString& objeto) {
    objeto.clear();
    // The first step skips the opening quote.
    for (++pos; pos < linha.size(); ++pos) {
        const QChar c = linha[pos];
        // The character after a backslash is taken as it is, so an escaped quote does not end the
        // object. A backslash at the very end of the line has nothing to escape and is kept as
        // text.
        if (c == QLatin1Char('\\') && pos + 1 < linha.size()) {
            objeto += linha[++pos];
        } else if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        } else {
            objeto += c;
        }
    }
    return false;
}

// Writes the guard exactly as an answer line would carry it, for error messages and transcripts
// alike.
QString Guarda(const TQuestao& q) {
    return qx::NomeDoTipoDeQuestao(q.Tipo) + QLatin1Char(' ') + qx::ObjetoCitado(q.Referencia);
}

} // namespace

// Reading stops at the first bad line, and the answers before it stay in the list, so the result
// must be checked before use.
bool TRespostas::Leia(const QString& texto, QString* erro) {
    FRespostas.clear();
    FProxima = 0;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    // Skipped lines are counted too, so the number in a message is the one an editor shows.
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        const QString linha = linhas[n].trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#'))) continue;
        const QString onde = QStringLiteral("linha %1: ").arg(n + 1);
        TResposta r;
        r.Linha = static_cast<int>(n + 1);
        // The line is already trimmed, so a blank can only stand between a kind and what follows
        // it. Without one, the whole line is the answer.
        const qsizetype espaco = linha.indexOf(QLatin1Char(' '));
        if (espaco < 0) {
            if (!LeiaResposta(linha, r))
                return Falhe(erro, onde + QStringLiteral("resposta inválida \"%1\"").arg(linha));
            FRespostas.append(r);
            continue;
        }
        r.Tipo = linha.left(espaco);
        // Needed only for the check that the kind exists; the answer keeps the name as text, and
        // Responda compares names.
        TTipoQuestao tipo;
        if (!qx::TipoDeQuestaoPorNome(r.Tipo, tipo))
            return Falhe(erro, onde + QStringLiteral("tipo de pergunta desconhecido \"%1\"").arg(r.Tipo));
        qsizetype pos = espaco;
        while (pos < linha.size() && linha[pos] == QLatin1Char(' '))
            ++pos;
        // ComObjeto tells a guard with an empty object, written as "", from a guard with no object
        // at all.
        if (pos < linha.size() && linha[pos] == QLatin1Char('"')) {
            if (!LeiaCitado(linha, pos, r.Objeto)) return Falhe(erro, onde + QStringLiteral("aspas sem fim"));
            r.ComObjeto = true;
        }
        // After the guard of 'atributo-composto "Cliente.fone" A', pos is just past the closing
        // quote, so the rest is " A" and trims to "A".
        const QString resto = linha.mid(pos).trimmed();
        if (!LeiaResposta(resto, r))
            return Falhe(erro, onde + QStringLiteral("resposta inválida \"%1\"").arg(resto));
        FRespostas.append(r);
    }
    return true;
}

bool TRespostas::LeiaArquivo(const QString& arquivo, QString* erro) {
    QByteArray bytes;
    QString causa;
    if (!qx::LeiaArquivo(arquivo, bytes, &causa))
        return Falhe(erro, QStringLiteral("não foi possível ler \"%1\": %2").arg(arquivo, causa));
    QString texto = QString::fromUtf8(bytes);
    texto.remove(QLatin1Char('\r'));
    if (!Leia(texto, erro)) {
        // Leia fills the message on each failure, so the file name can simply be put in front.
        if (erro) *erro = arquivo + QStringLiteral(", ") + *erro;
        return false;
    }
    return true;
}

// The single entry has no guard and so fits any question. It is handed out once, and a second
// question would find the list used up; the conversion has to stop asking after it.
TRespostas TRespostas::AceitarTodas() {
    TRespostas r;
    TResposta todas;
    todas.Modo = TResposta::Todas;
    r.FRespostas.append(todas);
    return r;
}

bool TRespostas::Responda(const TQuestao& q, int& resposta, QString* erro) {
    if (FProxima >= FRespostas.size())
        return Falhe(erro,
                     QStringLiteral("faltou resposta para a pergunta %1 (%2)").arg(q.Numero).arg(Guarda(q)));
    // The cursor moves before the guard is checked, so an answer that does not fit is used up as
    // well.
    const TResposta& r = FRespostas[FProxima++];
    const QString onde = QStringLiteral("linha %1: ").arg(r.Linha);
    // An answer without a guard passes both tests. The comparisons are exact, letter case
    // included.
    if ((!r.Tipo.isEmpty() && r.Tipo != qx::NomeDoTipoDeQuestao(q.Tipo)) ||
        (r.ComObjeto && r.Objeto != q.Referencia)) {
        const QString esperada =
            r.ComObjeto ? r.Tipo + QLatin1Char(' ') + qx::ObjetoCitado(r.Objeto) : r.Tipo;
        return Falhe(erro, onde + QStringLiteral("a resposta é para %1, mas a pergunta %2 é %3")
                                      .arg(esperada)
                                      .arg(q.Numero)
                                      .arg(Guarda(q)));
    }
    switch (r.Modo) {
    case TResposta::Indice:
        // With three options the valid indexes are 0 to 2, so "D" (3) is refused. Negative values
        // need no test, as LeiaResposta never stores one.
        if (r.Valor >= q.Opcoes.size())
            return Falhe(erro, onde + QStringLiteral("a pergunta %1 (%2) não tem a opção %3")
                                          .arg(q.Numero)
                                          .arg(Guarda(q), qx::LetraDaOpcao(r.Valor)));
        resposta = r.Valor;
        return true;
    case TResposta::Sugestao:
        resposta = q.Sugestao;
        return true;
    case TResposta::Todas:
        // The question itself supplies the number that stands for accepting everything;
        // TranscrevaQuestao writes the same number.
        resposta = q.AceitarTodas();
        return true;
    case TResposta::Cancelar:
        resposta = -1;
        return true;
    }
    return false;
}

namespace qx {

// Index 2 gives character 67, "C". From 26 on the letters run out and the number is written, a
// form LeiaResposta also reads.
QString LetraDaOpcao(int indice) {
    if (indice < 0 || indice >= 26) return QString::number(indice);
    return QString(QChar(65 + indice));
}

QString ObjetoCitado(const QString& objeto) {
    QString texto = objeto;
    // Backslashes go first. In the other order, those added before quotes would be doubled, and
    // the object would end too early when read back.
    texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    texto.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

QString DescrevaQuestao(const TQuestao& q) {
    QString texto =
        QStringLiteral("Pergunta %1 (%2, tópico %3)\n").arg(q.Numero).arg(Guarda(q)).arg(q.Topico);
    // The lines of a question's text are separated by carriage returns, not line feeds.
    for (const QString& linha : q.Texto.split(QLatin1Char('\r')))
        texto += linha + QLatin1Char('\n');
    for (int i = 0; i < q.Opcoes.size(); ++i)
        texto +=
            QStringLiteral("  ") + LetraDaOpcao(i) + QStringLiteral(") - ") + q.Opcoes[i] + QLatin1Char('\n');
    texto += QStringLiteral("Sugestão: ") + LetraDaOpcao(q.Sugestao) + QLatin1Char('\n');
    return texto;
}

QString TranscrevaQuestao(const TQuestao& q, int resposta, bool respondida) {
    QString texto;
    // Splitting the finished description puts "# " before each line, so Leia skips them all. Empty
    // parts, such as the one after the last line feed, are dropped.
    for (const QString& linha : DescrevaQuestao(q).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        texto += QStringLiteral("# ") + linha + QLatin1Char('\n');
    if (!respondida) return texto + QStringLiteral("# sem resposta\n\n");
    const QString valor =
        resposta < 0 ? QStringLiteral("!cancel") : LetraDaOpcao(q.AceitouTodas ? q.AceitarTodas() : resposta);
    // Replaying the file does not raise this question again, so a live answer line here would be
    // taken by the next question and shift all that follow.
    if (q.Automatica)
        texto += QStringLiteral("# aceita sem perguntar: ") + Guarda(q) + QLatin1Char(' ') + valor +
                 QLatin1Char('\n');
    else
        texto += Guarda(q) + QLatin1Char(' ') + valor + QLatin1Char('\n');
    return texto + QLatin1Char('\n');
}

} // namespace qx
