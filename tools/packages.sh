# Sourced by ./run, ./test and the CI stages: installs the Debian packages the project needs when
# they are missing, and provides the steps they share (build, runtime folder, test run).
VELMOTH_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgtest-dev libbenchmark-dev
  xvfb xauth xdotool xclip x11-utils x11-apps imagemagick
  fonts-ipafont-gothic fonts-ipafont-mincho fontconfig time
  weston qt6-wayland dpkg-dev poppler-utils qt6-translations-l10n python3 libqt6sql6-sqlite
  dbus-daemon ibus ibus-mozc mozc-server mozc-data mecab-ipadic)

# velmoth_install_packages [PACKAGE ...]: the project's packages and the extra ones named, only
# those that are missing. Without root and without sudo it names what to install and fails.
velmoth_install_packages() {
  local missing=() p
  for p in "${VELMOTH_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These Debian packages are missing: ${missing[*]}" >&2
      echo "Install them as root, then run this again:" >&2
      echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq &&
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# velmoth_test_user: prints the name of an unprivileged user for the checks that mean nothing as
# root (a file that may not be written, an input method that refuses root). As root it makes the
# user "velmoth-test" when missing; otherwise it is the user running the scripts.
velmoth_test_user() {
  if [ "$(id -u)" -ne 0 ]; then
    id -un
    return 0
  fi
  id velmoth-test >/dev/null 2>&1 ||
    useradd --create-home --shell /bin/bash velmoth-test >/dev/null || return 1
  echo velmoth-test
}

# velmoth_build DIR [CMAKE_OPTION ...]: configures (RelWithDebInfo, Ninja) and builds everything.
velmoth_build() {
  local dir=$1
  shift
  velmoth_configure "$dir" "$@" && cmake --build "$dir" -j "$(nproc)"
}

# velmoth_configure DIR [CMAKE_OPTION ...]
velmoth_configure() {
  local dir=$1
  shift
  cmake -S "$VELMOTH_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# velmoth_private_runtime: a runtime folder of our own for Qt (XDG_RUNTIME_DIR, mode 0700), removed
# when the script ends.
velmoth_private_runtime() {
  VELMOTH_RUNTIME=$(mktemp -d) || return 1
  trap 'rm -rf "$VELMOTH_RUNTIME"' EXIT
  chmod 700 "$VELMOTH_RUNTIME"
  export XDG_RUNTIME_DIR=$VELMOTH_RUNTIME
}

# velmoth_run_tests DIR JOBS [CTEST_ARGUMENT ...]: the tests of the build in DIR with CTest, JOBS at
# a time, printing the output of each failure; with the unprivileged test user named for the checks
# that mean nothing to root, the locale pinned and a runtime folder of our own.
velmoth_run_tests() {
  local dir=$1 jobs=$2
  shift 2
  VELMOTH_TEST_USER=$(velmoth_test_user) || return 1
  export VELMOTH_TEST_USER LC_ALL=C.UTF-8
  velmoth_private_runtime || return 1
  (cd "$dir" && ctest --output-on-failure -j "$jobs" "$@")
}
