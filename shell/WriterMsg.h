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

    const std::vector<TLinhaLog>& Linhas() const { return FLinhas; }
    void Limpe() { FLinhas.clear(); }

    const IRelogio* Relogio() const { return FRelogio; }
    void SetRelogio(const IRelogio* relogio);

    std::function<void(const TLinhaLog&)> OnLinha;

private:
    const IRelogio* FRelogio;
    std::vector<TLinhaLog> FLinhas;
};

namespace qx {
// One log line as rich text: all of it black, bold for headings, and only its text red for errors.
QString LinhaLogHtml(const TLinhaLog& linha);
} // namespace qx
