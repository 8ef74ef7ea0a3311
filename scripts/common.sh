# Shared by scripts/play and scripts/test: packages, configure, build. Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${PELVARO_BUILD_DIR:-$ROOT/build}"
JOBS="${PELVARO_JOBS:-$(nproc)}"

PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libsdl2-image-dev libbox2d-dev libjansson-dev libpugixml-dev libpng-dev libfreetype-dev
  libfontconfig-dev fonts-dejavu-core fonts-liberation2 libgl1-mesa-dri libegl1 libegl-dev
  libgles-dev libglvnd-dev libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev
  festival festvox-us-slt-hts espeak-ng sox libsox-fmt-all optipng
  fonts-dosis fonts-comfortaa fonts-comic-neue fonts-quicksand)

step() { printf '\n== %s\n' "$*"; }

# install_packages [PACKAGE...]: the ones given, or the build's own list.
install_packages() {
  local wanted=("$@") missing=()
  [ ${#wanted[@]} -gt 0 ] || wanted=("${PACKAGES[@]}")
  for package in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    step "packages: all installed"
    return
  fi
  step "packages: installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  # Another install on the machine holds the lock for a while; wait for it instead of failing.
  local lock=(-o DPkg::Lock::Timeout=900)
  "${sudo[@]}" apt-get "${lock[@]}" update -qq
  "${sudo[@]}" apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# configure DIR [cmake options...]
configure() {
  local dir="$1"
  shift
  if [ -f "$dir/build.ninja" ]; then
    step "configure $dir: already done"
    cmake "$dir" >/dev/null
    return
  fi
  step "configure $dir"
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
}

# build DIR [targets...]
build() {
  local dir="$1"
  shift
  step "build $dir ${*:-all}"
  if [ $# -gt 0 ]; then
    cmake --build "$dir" -j "$JOBS" --target "$@"
  else
    cmake --build "$dir" -j "$JOBS"
  fi
}
