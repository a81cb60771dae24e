#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing Stuntline needs;
# with --fuzz also what the fuzz targets need, with --web what the browser build
# needs (scripts/web-deps.sh) and with --browser the browser that tests it.
# This is the one place that lists them. It installs only what is missing, so it
# is cheap to run before every build, and it works as root or through sudo.
set -euo pipefail

packages=(
  # toolchain
  build-essential cmake pkg-config
  # window, input, rendering (Mesa's software renderer serves machines without a GPU)
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl1
  # physics, audio, stored settings
  libbullet-dev libopenal-dev libsqlite3-dev
  # maths, text, logging, command line, level files, images
  libglm-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libfmt-dev libspdlog-dev libcli11-dev libtomlplusplus-dev libstb-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # windowed screenshots without a display
  xvfb xauth
  # installing and packaging: checks of the desktop files, the .deb (make package)
  desktop-file-utils appstream dpkg-dev file man-db
)

# Only for `make fuzz` (install-deps.sh --fuzz): clang with libFuzzer and the
# sanitizer runtimes.
fuzz_packages=(clang libclang-rt-14-dev)
# Only for `make web` (install-deps.sh --web): the compiler, and what fetches
# and unpacks the libraries' Debian sources and makes SQLite's one-file source.
web_packages=(emscripten dpkg-dev tcl ccache)
# Only for `make test-web` (install-deps.sh --browser).
browser_packages=(chromium)
case "${1:-}" in
  --fuzz) packages+=("${fuzz_packages[@]}") ;;
  --web) packages+=("${web_packages[@]}") ;;
  --browser) packages+=("${browser_packages[@]}") ;;
esac

missing=()
for pkg in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
