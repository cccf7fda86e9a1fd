# Shared by scripts/run and scripts/test: installs what a fresh Debian 12 machine lacks, then builds.

QX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QX_JOBS="${QX_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Debian packages the build needs; only the missing ones are installed.
QX_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev libxslt1-dev libxml2-dev libjpeg-dev fonts-dejavu-core fonts-droid-fallback libgraphviz-dev)
# The source formatter, the engines the generated SQL scripts are run on, the readers of the RTF, XSLT and
# PDF output, the X server and input tool of the window journey, and the desktop tools the file association
# is checked with, by the tests (scripts/test only).
QX_TEST_PACKAGES=(clang-format postgresql sqlite3 mariadb-server unrtf xsltproc poppler-utils xvfb xauth xdotool desktop-file-utils shared-mime-info xdg-utils libglib2.0-bin)

qx_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "== Instalando pacotes: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# qx_build DIR [cmake options...]: configures (once) and builds into DIR.
qx_build() {
    local dir="$1"
    shift
    cmake -S "$QX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j "$QX_JOBS"
}

# qx_mariadb_start DIR: a throwaway MariaDB server with its data under DIR, no network, its own socket, the
# system user as its root; exports QX_MARIADB_SOCKET for the tests. Without the server (or when it does not
# start) the MariaDB tests report themselves skipped.
qx_mariadb_start() {
    local dir="$1"
    QX_MARIADB_PID=""
    if ! command -v mariadb-install-db >/dev/null || [ ! -x /usr/sbin/mariadbd ]; then
        echo "== MariaDB não está instalado: os testes do MariaDB serão pulados"
        return 0
    fi
    rm -rf "$dir"
    mkdir -p "$dir"
    local sock="$dir/mysqld.sock"
    # A Unix socket path is limited to about a hundred bytes.
    if [ ${#sock} -gt 100 ]; then
        QX_MARIADB_SOCKDIR="$(mktemp -d /tmp/qx-mariadb.XXXXXX)"
        sock="$QX_MARIADB_SOCKDIR/mysqld.sock"
    fi
    local user
    user="$(id -un)"
    echo "== Servidor MariaDB temporário em $dir"
    if ! mariadb-install-db --no-defaults --datadir="$dir/data" --user="$user" --skip-test-db \
        --auth-root-authentication-method=socket --auth-root-socket-user="$user" >"$dir/install.log" 2>&1; then
        echo "== mariadb-install-db falhou (veja $dir/install.log): os testes do MariaDB serão pulados"
        return 0
    fi
    /usr/sbin/mariadbd --no-defaults --datadir="$dir/data" --socket="$sock" --pid-file="$dir/mysqld.pid" \
        --skip-networking --user="$user" --log-error="$dir/error.log" --innodb-buffer-pool-size=32M \
        --innodb-log-file-size=16M >/dev/null 2>&1 &
    QX_MARIADB_PID=$!
    local i
    for i in $(seq 1 120); do
        if mariadb-admin --no-defaults --socket="$sock" --user=root ping >/dev/null 2>&1; then
            export QX_MARIADB_SOCKET="$sock"
            return 0
        fi
        kill -0 "$QX_MARIADB_PID" 2>/dev/null || break
        sleep 0.5
    done
    echo "== O servidor MariaDB não respondeu (veja $dir/error.log): os testes do MariaDB serão pulados"
    qx_mariadb_stop
}

# Stops the server qx_mariadb_start started (only that one) and forgets its socket.
qx_mariadb_stop() {
    [ -n "${QX_MARIADB_PID:-}" ] || return 0
    if [ -n "${QX_MARIADB_SOCKET:-}" ]; then
        mariadb-admin --no-defaults --socket="$QX_MARIADB_SOCKET" --user=root shutdown >/dev/null 2>&1 || true
    fi
    local i
    for i in $(seq 1 60); do
        kill -0 "$QX_MARIADB_PID" 2>/dev/null || break
        sleep 0.5
    done
    kill "$QX_MARIADB_PID" 2>/dev/null || true
    wait "$QX_MARIADB_PID" 2>/dev/null || true
    QX_MARIADB_PID=""
    unset QX_MARIADB_SOCKET
    [ -n "${QX_MARIADB_SOCKDIR:-}" ] && rm -rf "$QX_MARIADB_SOCKDIR"
    QX_MARIADB_SOCKDIR=""
}
