#pragma once

// Failures a test provokes in the file system: a user without the right to write, a full disk (a file
// that may not grow, or a small file system of its own). Each helper says when it cannot be had here, so
// the test skips with that reason instead of passing without the check.

#include <QString>

#include <sys/resource.h>

namespace qxtest {

// While alive, file access is checked as the user "nobody" when running as root, so that permissions bite
// (the superuser writes anywhere). As any other user nothing changes: its own permissions already bite.
// The folders above the files tried must let others through.
class TComoNinguem {
public:
    TComoNinguem();
    ~TComoNinguem();
    TComoNinguem(const TComoNinguem&) = delete;
    TComoNinguem& operator=(const TComoNinguem&) = delete;
    // False when running as root and the switch was refused: permissions would not bite.
    bool Ativo() const;

private:
    bool FTrocou = false;
};

// While alive, no file of this process may grow past `limite` bytes: a full disk, as far as a writer can
// tell (a write past it fails with EFBIG instead of the signal).
class TDiscoCheio {
public:
    explicit TDiscoCheio(rlim_t limite);
    ~TDiscoCheio();
    TDiscoCheio(const TDiscoCheio&) = delete;
    TDiscoCheio& operator=(const TDiscoCheio&) = delete;

private:
    rlimit FAnterior{};
    void (*FSinal)(int) = nullptr;
};

// A tmpfs of `tamanho` ("256k") mounted on the folder `pasta` in a private mount namespace of this
// process, unmounted when the object goes. It needs root; Motivo() tells why there is none (empty when
// mounted), for QSKIP.
class TDiscoProprio {
public:
    TDiscoProprio(const QString& pasta, const char* tamanho);
    ~TDiscoProprio();
    TDiscoProprio(const TDiscoProprio&) = delete;
    TDiscoProprio& operator=(const TDiscoProprio&) = delete;
    const QString& Motivo() const { return FMotivo; }

private:
    QString FPasta;
    QString FMotivo;
    bool FMontado = false;
};

} // namespace qxtest
