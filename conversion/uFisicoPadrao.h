#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <initializer_list>
#include <vector>

// A pattern of the conversion template made ready once for a whole generation: the separator and line-break
// wildcards replaced, the text split where the sequence number goes, and the caller's wildcards found.
// Writing it out gives the text that replacing the separator, the line breaks and the sequence number in
// turn, then the caller's wildcards in one pass (qx::TroqueCuringas), gives, without scanning the pattern
// again. Every wildcard holds no digit, so none can span a sequence number: each text between two numbers is
// worked on alone.
class TPadraoFisico {
public:
    TPadraoFisico() = default;
    TPadraoFisico(const QString& padrao, const QString& separador);

    // Removes every occurrence of a wildcard (and what goes with it), as QString::remove on the whole text.
    void Retire(const QString& texto);
    bool Contem(const QString& texto) const;
    // Finds the wildcards, left to right, the first of the list that matches at a place winning and an empty
    // one matching nothing; Escreva takes their values in this order. Retire and Contem come before.
    void Prepare(const QStringList& curingas);

    // Appends the pattern with `seq` for every sequence number and valores[i] for the i-th wildcard.
    void Escreva(QString& saida, int seq, const QStringView* valores, qsizetype n) const;
    void Escreva(QString& saida, int seq, std::initializer_list<QStringView> valores) const {
        Escreva(saida, seq, valores.begin(), qsizetype(valores.size()));
    }
    QString Texto(int seq, const QStringView* valores, qsizetype n) const;
    QString Texto(int seq, std::initializer_list<QStringView> valores) const {
        return Texto(seq, valores.begin(), qsizetype(valores.size()));
    }

private:
    // A piece of the prepared pattern: FLiteral's characters [Inicio, Inicio + Tamanho), the sequence
    // number (kNumero) or the value of wildcard Curinga.
    static constexpr int kTexto = -1;
    static constexpr int kNumero = -2;
    struct TParte {
        int Curinga = kTexto;
        qsizetype Inicio = 0;
        qsizetype Tamanho = 0;
    };

    QStringList FTrechos; // the texts between sequence numbers, until Prepare
    QString FLiteral;
    std::vector<TParte> FPartes;
};
