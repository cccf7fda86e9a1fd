// Writing and reading whole files with POSIX calls: every failure is seen where it happens and reported
// with the system's own reason, and nothing waits on a pipe or device that never ends.

#include "model/uArquivo.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx {

namespace {

QString Sistema(int codigo) {
    return qt_error_string(codigo);
}

// A descriptor closed when it goes out of scope (errors of an explicit close are the caller's).
class TDescritor {
public:
    explicit TDescritor(int fd = -1) : FFd(fd) {}
    ~TDescritor() {
        if (FFd >= 0) ::close(FFd);
    }
    TDescritor(const TDescritor&) = delete;
    TDescritor& operator=(const TDescritor&) = delete;
    int Fd() const { return FFd; }
    // Closes now; the errno of a failed close, 0 on success.
    int Feche() {
        const int fd = FFd;
        FFd = -1;
        return fd >= 0 && ::close(fd) != 0 ? errno : 0;
    }

private:
    int FFd;
};

// Writes everything from `desde` on; 0 or the errno of the failure.
int EscrevaTudo(int fd, const QByteArray& bytes, off_t desde = -1) {
    qsizetype escritos = 0;
    while (escritos < bytes.size()) {
        const size_t resto = static_cast<size_t>(bytes.size() - escritos);
        const ssize_t n = desde < 0 ? ::write(fd, bytes.constData() + escritos, resto)
                                    : ::pwrite(fd, bytes.constData() + escritos, resto, desde + escritos);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (n == 0) return ENOSPC;
        escritos += n;
    }
    return 0;
}

// fsync, where the kind of file supports it at all.
int Sincronize(int fd) {
    if (::fsync(fd) == 0) return 0;
    return errno == EINVAL || errno == EROFS || errno == ENOTSUP ? 0 : errno;
}

mode_t MascaraDeCriacao() {
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    return mascara;
}

QString Tipo(mode_t modo) {
    if (S_ISDIR(modo)) return QStringLiteral("é uma pasta, não um arquivo");
    if (S_ISFIFO(modo)) return QStringLiteral("é um pipe, não um arquivo");
    if (S_ISSOCK(modo)) return QStringLiteral("é um soquete, não um arquivo");
    if (S_ISCHR(modo) || S_ISBLK(modo)) return QStringLiteral("é um dispositivo, não um arquivo");
    return QStringLiteral("não é um arquivo comum");
}

// A device or a pipe, written where it is: never replaced by a regular file.
bool GraveNoDispositivo(const QByteArray& nativo, const QByteArray& bytes, QString& causa) {
    // Non-blocking only to open: a pipe without a reader fails at once (ENXIO) instead of waiting.
    TDescritor fd(::open(nativo.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Fd() < 0) {
        causa = errno == ENXIO ? QStringLiteral("nenhum processo está lendo o pipe") : Sistema(errno);
        return false;
    }
    const int flags = ::fcntl(fd.Fd(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.Fd(), F_SETFL, flags & ~O_NONBLOCK);
    int e = EscrevaTudo(fd.Fd(), bytes);
    if (!e) e = Sincronize(fd.Fd());
    if (!e) e = fd.Feche();
    if (e) causa = Sistema(e);
    return e == 0;
}

// A regular file in a folder that takes no new file: written in place, over the old bytes, and cut to the
// new length only at the end. The space is reserved first, so a full disk usually fails before any byte
// of the old content changes.
bool GraveNoLugar(const QByteArray& nativo, const QByteArray& bytes, QString& causa) {
    TDescritor fd(::open(nativo.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.Fd() < 0) {
        causa = Sistema(errno);
        return false;
    }
    int e = bytes.isEmpty() ? 0 : ::posix_fallocate(fd.Fd(), 0, static_cast<off_t>(bytes.size()));
    if (e == EINVAL || e == EOPNOTSUPP) e = 0; // the file system cannot reserve: write all the same
    if (!e) e = EscrevaTudo(fd.Fd(), bytes, 0);
    if (!e && ::ftruncate(fd.Fd(), static_cast<off_t>(bytes.size())) != 0) e = errno;
    if (!e) e = Sincronize(fd.Fd());
    if (!e) e = fd.Feche();
    if (e) causa = Sistema(e);
    return e == 0;
}

} // namespace

QString TGravacao::Aviso(const QString& caminho) const {
    if (!Direta) return QString();
    return QStringLiteral("A pasta de \"%1\" não permite criar arquivos: o arquivo foi gravado diretamente, "
                          "sem cópia temporária")
        .arg(caminho);
}

bool GraveArquivo(const QString& caminho, const QByteArray& bytes, TGravacao& r) {
    r = TGravacao{};
    const auto falha = [&](const QString& causa) {
        r.Causa = causa;
        r.Erro = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, causa);
        return false;
    };
    if (caminho.isEmpty()) return falha(QStringLiteral("nome de arquivo vazio"));
    QByteArray destino = QFile::encodeName(caminho);
    struct stat alvo {};
    const bool existe = ::stat(destino.constData(), &alvo) == 0;
    if (!existe && errno != ENOENT) return falha(Sistema(errno));
    if (existe && S_ISDIR(alvo.st_mode)) return falha(QStringLiteral("o caminho é uma pasta"));
    if (existe && S_ISSOCK(alvo.st_mode)) return falha(Tipo(alvo.st_mode));
    if (existe && !S_ISREG(alvo.st_mode)) {
        QString causa;
        return GraveNoDispositivo(destino, bytes, causa) || falha(causa);
    }
    // A file its owner made read-only is not replaced behind their back, though the folder would allow it.
    // AT_EACCESS checks with the file-system identity the process writes with.
    if (existe && ::faccessat(AT_FDCWD, destino.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES)
        return falha(Sistema(EACCES));
    // Through a symbolic link the file it points to is replaced, not the link.
    if (existe) {
        if (char* real = ::realpath(destino.constData(), nullptr)) {
            destino = real;
            std::free(real);
        }
    }
    const qsizetype barra = destino.lastIndexOf('/');
    const QByteArray pasta = barra < 0 ? QByteArray(".") : barra == 0 ? QByteArray("/") : destino.left(barra);
    const QByteArray nome = destino.mid(barra + 1);
    QByteArray modelo = pasta + "/." + nome + ".XXXXXX";
    TDescritor temporario(::mkostemp(modelo.data(), O_CLOEXEC));
    if (temporario.Fd() < 0) {
        const int e = errno;
        // Qt's direct-write fallback: a folder that takes no new file, a file that may be written.
        if (existe && (e == EACCES || e == EPERM) && ::access(destino.constData(), W_OK) == 0) {
            QString causa;
            if (!GraveNoLugar(destino, bytes, causa)) return falha(causa);
            r.Direta = true;
            return true;
        }
        return falha(Sistema(e));
    }
    const auto desista = [&](int e) {
        temporario.Feche();
        ::unlink(modelo.constData());
        return falha(Sistema(e));
    };
    const mode_t modo = existe ? (alvo.st_mode & 07777) : (0666 & ~MascaraDeCriacao());
    if (::fchmod(temporario.Fd(), modo) != 0) return desista(errno);
    // Only root can give the file back to its owner; for anyone else it is theirs already.
    if (existe && ::geteuid() == 0) {
        [[maybe_unused]] const int dono = ::fchown(temporario.Fd(), alvo.st_uid, alvo.st_gid);
    }
    if (const int e = EscrevaTudo(temporario.Fd(), bytes)) return desista(e);
    if (::fsync(temporario.Fd()) != 0) return desista(errno);
    if (const int e = temporario.Feche()) {
        ::unlink(modelo.constData());
        return falha(Sistema(e));
    }
    if (::rename(modelo.constData(), destino.constData()) != 0) {
        const int e = errno;
        ::unlink(modelo.constData());
        return falha(Sistema(e));
    }
    // The new name is only durable once the folder is.
    TDescritor dir(::open(pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Fd() >= 0) {
        if (const int e = Sincronize(dir.Fd())) return falha(Sistema(e));
    }
    return true;
}

bool GraveArquivo(const QString& caminho, const QByteArray& bytes, QString* erro) {
    TGravacao r;
    if (GraveArquivo(caminho, bytes, r)) return true;
    if (erro) *erro = r.Erro;
    return false;
}

bool LeiaArquivo(const QString& caminho, QByteArray& bytes, QString* causa, qint64 limite) {
    const auto falha = [&](const QString& c) {
        if (causa) *causa = c;
        return false;
    };
    if (caminho.isEmpty()) return falha(QStringLiteral("nome de arquivo vazio"));
    // Non-blocking, so that opening a pipe never waits for a writer; only regular files are read.
    TDescritor fd(
        ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.Fd() < 0) {
        if (errno == ENOENT) return falha(QStringLiteral("o arquivo não existe"));
        return falha(Sistema(errno));
    }
    struct stat st {};
    if (::fstat(fd.Fd(), &st) != 0) return falha(Sistema(errno));
    if (!S_ISREG(st.st_mode)) return falha(Tipo(st.st_mode));
    const auto grande = [&] {
        const QString tamanho = limite % (qint64(1) << 30) == 0 ? QStringLiteral("%1 GiB").arg(limite >> 30)
                                                                : QStringLiteral("%1 bytes").arg(limite);
        return falha(QStringLiteral("o arquivo é maior que o limite de leitura de %1").arg(tamanho));
    };
    if (st.st_size > limite) return grande();
    // Read straight into a buffer of the stated size; a file that grows meanwhile is held to the limit too.
    QByteArray lidos(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype total = 0;
    for (;;) {
        if (total == lidos.size()) {
            // As much as the file said it held: one byte more tells whether it grew meanwhile, before the
            // buffer is made any larger (doubling it at once would double the memory a big file takes).
            char sonda;
            const ssize_t n = ::read(fd.Fd(), &sonda, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return falha(Sistema(errno));
            if (n == 0) break;
            if (total >= limite) return grande();
            lidos.resize(std::min<qint64>(limite, std::max<qint64>(total * 2, 65536)));
            lidos[total++] = sonda;
            continue;
        }
        const ssize_t n = ::read(fd.Fd(), lidos.data() + total, static_cast<size_t>(lidos.size() - total));
        if (n < 0) {
            if (errno == EINTR) continue;
            return falha(Sistema(errno));
        }
        if (n == 0) break;
        total += n;
    }
    lidos.resize(total);
    bytes = std::move(lidos);
    return true;
}

} // namespace qx
