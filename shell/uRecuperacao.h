#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QLockFile;
class TModelo;
struct TLocais;

// A model a program that is no longer running left unsaved: its binary file and what the program knew of it.
struct TEsquemaRecuperavel {
    QString Dados;   // the model as a binary model file
    QString Nome;    // the model's name in that program
    QString Arquivo; // the file it was opened from or last saved to (empty for a model never saved)
    bool Novo = true;
    QDateTime Quando; // when it was last written, local time
};

// The recovery files of one running program: each modified model is written, atomically and in the binary
// format, into a folder of this program's own under the recovery root, and taken out again once the model is
// saved or closed. The folder is held by a lock file while the program runs, so that another instance never
// takes it; a folder whose lock was left by a process that is no longer running is what a later start
// offers back (Abandonados). A clean end of the program removes its folder.
class TRecuperacao {
public:
    // Shortest time between two writes of one model, in milliseconds.
    static constexpr qint64 IntervaloPadrao = 30000;

    // Makes and locks this program's folder under `raiz`; on failure the object stays inactive (Ativa false,
    // the reason in Erro) and writes nothing.
    explicit TRecuperacao(const QString& raiz);
    ~TRecuperacao();
    TRecuperacao(const TRecuperacao&) = delete;
    TRecuperacao& operator=(const TRecuperacao&) = delete;

    bool Ativa() const { return !FPasta.isEmpty(); }
    const QString& Erro() const { return FErro; }
    const QString& Raiz() const { return FRaiz; }
    // This program's own folder (empty when inactive).
    const QString& Pasta() const { return FPasta; }

    // The clock of the interval (milliseconds, monotonic); tests set their own.
    std::function<qint64()> Relogio;
    qint64 Intervalo = IntervaloPadrao;
    // Whether a model may be written now (not in the middle of being read, pasted into or converted); a
    // model that may not waits for the next try.
    std::function<bool(const TModelo&)> PodeGravar;
    // Raised with the reason when a recovery file cannot be written.
    std::function<void(const QString&)> FalhaAoGravar;

    // A model took an undo snapshot: unchanged, its file goes; changed, it is written now when its last
    // write is at least Intervalo old, otherwise once that much time has passed.
    void Foto(TModelo& modelo);
    // Writes the model's file now; false (and FalhaAoGravar) when it cannot be written.
    bool Grave(TModelo& modelo);
    // The model was saved or closed on purpose: its file goes.
    void Retire(const TModelo& modelo);
    // Whether the model has a recovery file, and its path.
    QString ArquivoDe(const TModelo& modelo) const;
    // Writes the models whose write was put off (the timer calls it).
    void GravePendentes();
    bool TemPendentes() const { return !FPendentes.isEmpty(); }

    // The models left by programs no longer running, oldest first. Their folders stay locked by this object
    // until Descarte; folders of running programs are not looked into.
    std::vector<TEsquemaRecuperavel> Abandonados();
    // Deletes the folders Abandonados took.
    void Descarte();

    // The recovery root of the program's places: inside the portable folder, or the user's cache folder.
    static QString RaizPadrao(const TLocais& locais);

private:
    struct TRegistro {
        int Numero = 0;
        qint64 Gravado = -1; // Relogio at the last write, -1 when never written
    };
    qint64 Agora() const;
    TRegistro& RegistroDe(const TModelo& modelo);
    void Agende();

    QString FRaiz;
    QString FPasta;
    QString FErro;
    std::unique_ptr<QLockFile> FTrava;
    QHash<const TModelo*, TRegistro> FRegistros;
    QSet<TModelo*> FPendentes;
    int FProximo = 1;
    QTimer FTimer;
    // Folders of programs no longer running, held until discarded.
    std::vector<std::pair<QString, std::unique_ptr<QLockFile>>> FAbandonadas;
};
