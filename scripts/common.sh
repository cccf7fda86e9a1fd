# Shared by scripts/run and scripts/test: installs what a fresh Debian 12 machine lacks, then builds.

QX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QX_JOBS="$(nproc 2>/dev/null || echo 2)"

# Debian packages the build needs; only the missing ones are installed.
QX_PACKAGES=(cmake g++ ninja-build pkg-config qt6-base-dev qt6-translations-l10n libgl-dev libxslt1-dev libxml2-dev libjpeg-dev fonts-dejavu-core fonts-droid-fallback)
# The engines the generated SQL scripts are run on, the readers of the RTF, XSLT and PDF output, and the X
# server and input tool of the window journey, by the tests (scripts/test only).
QX_TEST_PACKAGES=(postgresql sqlite3 unrtf xsltproc poppler-utils xvfb xauth xdotool)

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
