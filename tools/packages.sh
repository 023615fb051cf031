# Sourced by ./run and ./test: installs the Debian packages the project needs when they are missing.
VELMOTH_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgtest-dev libbenchmark-dev
  xvfb xauth xdotool xclip x11-utils imagemagick
  fonts-ipafont-gothic fonts-ipafont-mincho fontconfig time)

velmoth_install_packages() {
  local missing=() p
  for p in "${VELMOTH_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq &&
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

velmoth_build() {
  local dir=$1
  cmake -S "$VELMOTH_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build "$dir" -j "$(nproc)"
}
