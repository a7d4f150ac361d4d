# Shared by scripts/run and scripts/test: install what is missing, then build incrementally.
set -euo pipefail

BRISQUEL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BRISQUEL_BUILD=${BRISQUEL_BUILD:-$BRISQUEL_ROOT/build}

# What each script needs, and nothing more; README.md says why each is there.
# Building: the compiler and build tools; Qt 6 with Multimedia (the reminder sound) and Svg
# (the desktop icons), whose CMake files ask for pkg-config and the OpenGL headers; Qt's
# translation tools (lupdate, lrelease) and their CMake files for the catalogues; the charset
# detector that reads cue sheets in legacy code pages.
BRISQUEL_BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev libgl-dev
  qt6-tools-dev qt6-l10n-tools
  libuchardet-dev
)
# Running: the converter with its AMR encoder, Qt's platform plugins, and Qt's own texts (the
# file dialog's, the message boxes' buttons) in the program's languages.
BRISQUEL_RUN_PACKAGES=(
  ffmpeg libavcodec-extra qt6-qpa-plugins qt6-translations-l10n
)
# Testing: GoogleTest; the desktop entry's and the AppStream file's checkers; the package
# step, whose dpkg-shlibdeps needs dpkg-dev and file; Xvfb for the benchmarks that need a
# real X server; dbus-daemon for the private session bus (dbus-run-session) of the desktop
# bus tests; an sshd of the test's own, ssh, GNU parallel, rsync and jq for the README's recipe
# over several machines.
BRISQUEL_TEST_PACKAGES=(
  libgtest-dev
  desktop-file-utils appstream
  dpkg-dev file
  xvfb xauth
  dbus-daemon
  openssh-server openssh-client parallel rsync jq
)
# The Windows build (scripts/test --windows): the 32-bit mingw-w64 cross compiler (its posix
# flavour has std::thread), wine with its 32-bit half to run what it builds, zip for the
# package; and npm for the Windows converter, from Debian where no npm is installed (a
# Node.js from elsewhere brings its own).
BRISQUEL_WINDOWS_PACKAGES=(
  cmake ninja-build g++-mingw-w64-i686-posix wine wine32:i386 zip
)
# A 32-bit Windows ffmpeg, shipped inside this npm package; a 2018 build.
BRISQUEL_WINDOWS_CONVERTER_PACKAGE=@ffmpeg-installer/win32-ia32@4.1.0

# Fuzzing only: clang and its libFuzzer runtime.
BRISQUEL_FUZZ_PACKAGES=(
  clang libclang-rt-14-dev
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "Installing Debian packages needs root: run this as root, or install sudo." >&2
    exit 1
  fi
}

# wine32 is an i386 package: the machine must take that architecture first.
ensure_i386() {
  dpkg --print-foreign-architectures | grep -qx i386 && return 0
  as_root dpkg --add-architecture i386
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
}

# Installs, with apt-get, the Debian packages that are not installed yet; a machine that has
# them all is not touched.
ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures once: again only when the build folder has no cache, or when an option given as
# -DNAME=VALUE differs from the cache's (scripts/test turns on the tests that scripts/run
# left out).
configure_brisquel() {
  local build=$1; shift
  local cache=$build/CMakeCache.txt option name
  if [ -f "$cache" ]; then
    for option in "$@"; do
      name=${option#-D}; name=${name%%=*}
      case $option in
        -D*=*) grep -qxF -- "$name:BOOL=${option#*=}" "$cache" || { cmake -S "$BRISQUEL_ROOT" -B "$build" "$@"; return; } ;;
      esac
    done
    return 0
  fi
  # A compiler cache, where the machine has one, makes a fresh clone's build cheap; none is
  # installed for it.
  local launcher=()
  if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$BRISQUEL_ROOT" -B "$build" -G Ninja "${launcher[@]}" "$@"
}

# Configures once, then builds what changed.
build_brisquel() {
  configure_brisquel "$@"
  cmake --build "$1" --parallel "$(nproc)"
}
