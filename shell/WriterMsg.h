#pragma once

#include <QString>
#include <QTime>
#include <functional>
#include <vector>

// Source of the time stamped on log lines; tests substitute a fixed one.
class IRelogio {
public:
    virtual ~IRelogio() = default;
    virtual QTime Agora() const = 0;
};

// The machine's clock. The local time is looked up once per second of the system clock: the lookup reads
// the time zone each time, and a conversion writes thousands of log lines a second.
class TRelogioSistema : public IRelogio {
public:
    QTime Agora() const override;

private:
    mutable qint64 FSegundo = -1;
    mutable qint64 FUtcMs = 0;
    mutable QTime FLocal;
};

// One line of the operation log.
struct TLinhaLog {
    QString Hora; // "hh:mm:ss"
    QString Texto;
    bool Vermelho = false;
    bool Negrito = false;

    QString Completa() const { return Hora + QStringLiteral(" - ") + Texto; }
};

// Writer of the operation log: stamps each line with the time, keeps it, and hands it to whoever shows the
// log (OnLinha).
class TWriterMsg {
public:
    // A null clock means the machine's clock; the clock is not owned.
    explicit TWriterMsg(const IRelogio* relogio = nullptr);

    void write(const QString& texto, bool emVermelho = false, bool negrito = false);

    // Detail lines (one for each object a file gives): written as any other line while Detalhado, and
    // otherwise only counted, ResumaDetalhes then writing one line for all of them. Whoever writes details
    // asks Detalhado first, so an uncounted line is not even made.
    bool Detalhado() const { return FDetalhado; }
    void SetDetalhado(bool v) { FDetalhado = v; }
    void ConteDetalhe(qint64 n = 1) { FDetalhesOmitidos += n; }
    // One plain line, `resumo` with %1 standing for the number of details counted since the last summary;
    // nothing when none was.
    void ResumaDetalhes(const QString& resumo);

    const std::vector<TLinhaLog>& Linhas() const { return FLinhas; }
    void Limpe() { FLinhas.clear(); }

    const IRelogio* Relogio() const { return FRelogio; }
    void SetRelogio(const IRelogio* relogio);

    std::function<void(const TLinhaLog&)> OnLinha;

private:
    const IRelogio* FRelogio;
    std::vector<TLinhaLog> FLinhas;
    bool FDetalhado = false;
    qint64 FDetalhesOmitidos = 0;
};

namespace qx {
// One log line as rich text: all of it black, bold for headings, and only its text red for errors.
QString LinhaLogHtml(const TLinhaLog& linha);
} // namespace qx
