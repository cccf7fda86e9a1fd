/*
 * Each guard changes the conditions file access meets in its constructor and restores them in its
 * destructor. TComoNinguem and TDiscoProprio record whether the change took, so that only a real
 * one is undone.
 */
#include "tests/support/disco.h"

#include <QFile>

#include <csignal>
#include <sched.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <unistd.h>

namespace qxtest {

namespace {
constexpr uid_t kNinguem = 65534;
} // namespace

TComoNinguem::TComoNinguem() {
    if (::geteuid() != 0) return;
    ::setfsuid(kNinguem);
    // setfsuid answers the previous id: asking again tells whether the switch took.
    FTrocou = ::setfsuid(static_cast<uid_t>(-1)) == static_cast<int>(kNinguem);
}

TComoNinguem::~TComoNinguem() {
    if (FTrocou) ::setfsuid(0);
}

bool TComoNinguem::Ativo() const {
    return ::geteuid() != 0 || FTrocou;
}

TDiscoCheio::TDiscoCheio(rlim_t limite) {
    FSinal = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &FAnterior);
    rlimit novo = FAnterior;
    // Only the soft limit drops; the hard one stays, so the destructor can raise it again without
    // root.
    novo.rlim_cur = limite;
    ::setrlimit(RLIMIT_FSIZE, &novo);
}

TDiscoCheio::~TDiscoCheio() {
    ::setrlimit(RLIMIT_FSIZE, &FAnterior);
    // The limit goes back first: no write may exceed it once the signal has its old action.
    std::signal(SIGXFSZ, FSinal);
}

TDiscoProprio::TDiscoProprio(const QString& pasta, const char* tamanho) : FPasta(pasta) {
    if (::geteuid() != 0) {
        FMotivo = QStringLiteral("a tmpfs of its own needs root");
        return;
    }
    // Private propagation must come before the tmpfs, which a shared mount would also show outside
    // this namespace.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        FMotivo = QStringLiteral("no private mount namespace here");
        return;
    }
    const QByteArray opcoes = QByteArray("size=") + tamanho;
    if (::mount("tmpfs", QFile::encodeName(pasta).constData(), "tmpfs", 0, opcoes.constData()) != 0) {
        FMotivo = QStringLiteral("no tmpfs can be mounted here");
        return;
    }
    FMontado = true;
}

TDiscoProprio::~TDiscoProprio() {
    if (FMontado) ::umount2(QFile::encodeName(FPasta).constData(), MNT_DETACH);
}

} // namespace qxtest
