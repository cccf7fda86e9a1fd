#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TModelo;

// Writes a whole model into a snapshot buffer and reads one back in place of the model's objects.
class TCodecInstantaneo {
public:
    virtual ~TCodecInstantaneo() = default;
    virtual bool Grave(TModelo& modelo, QByteArray& destino) = 0;
    // Replaces the model's properties and objects by the snapshot's. On failure the model is left as it was.
    virtual bool Restaure(TModelo& modelo, const QByteArray& origem) = 0;
    // As Restaure, for a caller that holds a snapshot of the model as it is now (the history's shown one):
    // on failure the model is read back from `atual()`, asked for only then, instead of from a copy of the
    // model written before every restore.
    virtual bool RestaureComAtual(TModelo& modelo, const QByteArray& origem,
                                  const std::function<QByteArray()>& atual) {
        static_cast<void>(atual);
        return Restaure(modelo, origem);
    }
};

// The undo/redo history of one model: a ring of the last 20 snapshots.
class TCtlMem {
public:
    static constexpr int Capacidade = 20;

    // `aviso` (may be null) is raised after a snapshot is stored or shown.
    TCtlMem(TModelo* modelo, TCodecInstantaneo* codec, const std::function<void(TModelo*)>* aviso = nullptr);

    TModelo* Modelo() const { return FModelo; }
    int Total() const { return FTotal; }
    int Atual() const { return FAtual; }
    int Contador() const { return FContador; }
    int Inicio() const { return FInicio; }

    void Inicialize();
    void Add(bool forcar);
    bool PodeDesfazer() const;
    bool PodeRefazer() const;
    bool Desfazer();
    bool Refazer();
    // Reads the shown snapshot back in place of the model (an operation failed half-way through); the
    // history is left as it was. False when there is no snapshot or it cannot be read.
    bool RestaureAtual();
    QString StrQtdDesfazer() const { return QString::number(FAtual - FInicio); }
    QString StrQtdRefazer() const { return QString::number(FTotal - FAtual); }
    void Tique() { ++FContador; }
    // Memory the stored snapshots take (compressed, as kept).
    qsizetype BytesGuardados() const;

private:
    bool Mostre(int numero);
    static constexpr int NivelDeCompressao = 1;

    TModelo* FModelo;
    TCodecInstantaneo* FCodec;
    const std::function<void(TModelo*)>* FAviso;
    int FTotal = -1;
    int FAtual = -1;
    int FContador = 0;
    bool FNoAdd = false;
    int FInicio = 0;
    std::array<QByteArray, Capacidade> Memorias;
};

// The histories of every open model, the active one, and the one-second timer that snapshots the active
// model at most every ten ticks, and only after a change.
class TMemoria {
public:
    explicit TMemoria(TCodecInstantaneo* codec);
    ~TMemoria();

    void AddModelo(TModelo* modelo);
    void DeleteModelo(TModelo* modelo);
    TCtlMem* GetMemByModelo(TModelo* modelo) const;
    void AtivarByModelo(TModelo* modelo);
    TCtlMem* Ativo() const { return FAtivo; }

    bool Habilitar() const { return FTimer.isActive(); }
    void SetHabilitar(bool v);
    // One timer tick; the timer calls it every second while enabled, tests call it directly.
    void tick();

    bool PodeDesfazer() const { return FAtivo && FAtivo->PodeDesfazer(); }
    bool PodeRefazer() const { return FAtivo && FAtivo->PodeRefazer(); }
    bool Desfazer() { return PodeDesfazer() && FAtivo->Desfazer(); }
    bool Refazer() { return PodeRefazer() && FAtivo->Refazer(); }
    void ForcerFliquer();
    void InitializeAtual();
    QString StrQtdDesfazer() const;
    QString StrQtdRefazer() const;

    // Raised after a model's history stored a new snapshot or showed another one (undo, redo), and as a
    // model's history is dropped (the model is being closed).
    std::function<void(TModelo*)> FotoDoModelo;
    std::function<void(TModelo*)> ModeloRetirado;

private:
    TCodecInstantaneo* FCodec;
    QTimer FTimer;
    std::vector<TModelo*> FModelos;
    std::vector<std::unique_ptr<TCtlMem>> FMemorias;
    TCtlMem* FAtivo = nullptr;
};
