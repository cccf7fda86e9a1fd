/*
 * Turns a template pattern into a list of pieces once, so that each later use only appends them in
 * order. Construction expands the separator and line breaks and splits at the sequence number;
 * Retire and Contem work on those texts, and Prepare consumes them to record literal ranges,
 * number slots and wildcard indexes. Escreva and Texto then only read the pieces, without
 * searching the pattern again.
 */
#include "conversion/uFisicoPadrao.h"

#include "conversion/uTemplate.h"

#include <algorithm>

TPadraoFisico::TPadraoFisico(const QString& padrao, const QString& separador) {
    QString texto = padrao;
    // The separator goes in first, so line-break and sequence wildcards inside it are expanded by
    // the steps below.
    texto.replace(qx::CURINGA_SEPARADOR, separador);
    texto.replace(qx::CURINGA_NOVA_LINHA, QStringLiteral("\r\n"));
    FTrechos = texto.split(qx::CURINGA_NUM_SEQ);
}

void TPadraoFisico::Retire(const QString& texto) {
    for (QString& t : FTrechos)
        t.remove(texto);
}

bool TPadraoFisico::Contem(const QString& texto) const {
    for (const QString& t : FTrechos)
        if (t.contains(texto)) return true;
    return false;
}

void TPadraoFisico::Prepare(const QStringList& curingas) {
    FLiteral.clear();
    FPartes.clear();
    const auto texto = [this](QStringView s) {
        if (s.isEmpty()) return;
        if (!FPartes.empty() && FPartes.back().Curinga == kTexto &&
            FPartes.back().Inicio + FPartes.back().Tamanho == FLiteral.size())
            FPartes.back().Tamanho += s.size();
        else
            FPartes.push_back({kTexto, FLiteral.size(), s.size()});
        FLiteral += s;
    };
    for (qsizetype t = 0; t < FTrechos.size(); ++t) {
        if (t > 0) FPartes.push_back({kNumero, 0, 0});
        const QStringView trecho(FTrechos[t]);
        qsizetype inicio = 0;
        qsizetype i = 0;
        while (i < trecho.size()) {
            int achado = -1;
            int n = 0;
            // List order decides between overlapping wildcards: with "ab" before "abc", "xabcd"
            // becomes text "x", wildcard 0, text "cd".
            for (const QString& c : curingas) {
                if (!c.isEmpty() && trecho.mid(i).startsWith(c)) {
                    achado = n;
                    break;
                }
                ++n;
            }
            if (achado < 0) {
                ++i;
                continue;
            }
            texto(trecho.mid(inicio, i - inicio));
            FPartes.push_back({achado, 0, 0});
            i += curingas[achado].size();
            inicio = i;
        }
        texto(trecho.mid(inicio));
    }
    // From here Contem finds nothing, and a second Prepare would leave an empty pattern.
    FTrechos.clear();
}

void TPadraoFisico::Escreva(QString& saida, int seq, const QStringView* valores, qsizetype n) const {
    // An upper bound on the final length, counting 11 characters per number, the width of
    // "-2147483648".
    qsizetype tamanho = saida.size();
    for (const TParte& p : FPartes)
        tamanho += p.Curinga == kTexto    ? p.Tamanho
                   : p.Curinga == kNumero ? 11
                   : p.Curinga < n        ? valores[p.Curinga].size()
                                          : 0;
    // Growing by half at least: a statement's text takes its columns one after the other.
    if (tamanho > saida.capacity()) saida.reserve(std::max(tamanho, saida.capacity() + saida.capacity() / 2));
    // A wildcard whose index is n or more writes nothing.
    for (const TParte& p : FPartes) {
        if (p.Curinga == kTexto)
            saida += QStringView(FLiteral).mid(p.Inicio, p.Tamanho);
        else if (p.Curinga == kNumero)
            saida += QString::number(seq);
        else if (p.Curinga < n)
            saida += valores[p.Curinga];
    }
}

QString TPadraoFisico::Texto(int seq, const QStringView* valores, qsizetype n) const {
    QString r;
    Escreva(r, seq, valores, n);
    return r;
}
