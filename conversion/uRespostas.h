#pragma once

// Answer files of the headless conversion and transcripts of its questions.
//
// An answer file holds one answer per question, in the order the conversion asks them. Blank lines and lines
// starting with "#" are skipped. Each other line is an answer, optionally guarded by the question's kind and
// object, so that a file written for another model fails instead of answering the wrong questions:
//
//     B                                       the option with that letter
//     0                                       the option with that index (0 for A)
//     *                                       the suggestion
//     !all                                    the suggestion, and every further one without asking
//     !cancel                                 cancels the conversion
//     atributo-composto "Cliente.fone" A      only for that kind of question about that object
//     especializacao *                        only for that kind of question
//
// An object is written between double quotes; inside them \" stands for a quote and \\ for a backslash.
// A transcript is itself an answer file: its comment lines show each question, and its answer lines
// replay the same answers.

#include <QList>
#include <QString>

struct TQuestao;

// One answer line.
struct TResposta {
    enum TModo { Indice, Sugestao, Todas, Cancelar };
    TModo Modo = Indice;
    int Valor = 0;  // the option's index, for Indice
    QString Tipo;   // the kind it is for; empty for any
    QString Objeto; // the object it is for, when ComObjeto
    bool ComObjeto = false;
    int Linha = 0; // 1-based line of the file
};

// The answers of one conversion, handed out in order.
class TRespostas {
public:
    // Reads the text of an answer file; false, with the line and the fault, when a line is not an answer.
    bool Leia(const QString& texto, QString* erro = nullptr);
    bool LeiaArquivo(const QString& arquivo, QString* erro = nullptr);
    // Answers that accept every suggestion ("!all").
    static TRespostas AceitarTodas();

    // The answer for the next question (an option's index, or -1 for cancel). False, with the reason, when
    // the answers ran out, the guard does not match the question or the question has no such option.
    bool Responda(const TQuestao& questao, int& resposta, QString* erro = nullptr);
    int Count() const { return static_cast<int>(FRespostas.size()); }
    int Usadas() const { return FProxima; }
    const QList<TResposta>& Respostas() const { return FRespostas; }

private:
    QList<TResposta> FRespostas;
    int FProxima = 0;
};

namespace qx {
// The letter of an option: A for 0, B for 1 ...
QString LetraDaOpcao(int indice);
// How answer files write an object: between double quotes, with \" and \\ inside.
QString ObjetoCitado(const QString& objeto);
// A question with its lettered options and its suggestion, one line each (the situation's lines too).
QString DescrevaQuestao(const TQuestao& questao);
// A question and its answer as a transcript: the description as comment lines, then the guarded answer
// line (a comment for an answer taken without asking, or for a question the answers did not cover).
QString TranscrevaQuestao(const TQuestao& questao, int resposta, bool respondida = true);
} // namespace qx
