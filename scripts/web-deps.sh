#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, Bullet, FreeType, SQLite, fmt) from
# the Debian source packages of the versions the desktop build links, with
# Debian's emscripten, once, into a cache outside the clone:
#   ${STUNTLINE_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/stuntline-web}/<source>-<version>/
# A package whose folder holds a finished build is left alone, so a second run
# does nothing. The sources come through a private apt configuration under the
# cache (its own sources.list with deb-src lines for the Debian archive the
# system already uses, its own lists and cache): the system's apt stays as it is.
# emscripten's own ports would download from the internet, so none is used.
# Last, it writes <cache>/web-deps.cmake, which `make web` hands to CMake.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/install-deps.sh" --web

cache="${STUNTLINE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stuntline-web}"
jobs="${JOBS:-$(nproc)}"
# Debian's emscripten runs its JavaScript tools with the system's node; a node
# that is not Debian's finds Debian's JavaScript modules only here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# One flag set for every library and the game: threads need shared memory in
# every object, and C++ exceptions are caught (the game catches them).
export STUNTLINE_WEB_CFLAGS="-O2 -pthread"
mkdir -p "$cache"

log() { echo "web-deps: $*"; }

# The source version of the -dev package the desktop build uses.
source_version() {
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null
}

# A private apt: deb-src lines for each Debian repository the system's apt
# reads binaries from (same address, suite and component), made once.
apt_dir="$cache/apt"
apt_conf="$apt_dir/apt.conf"
private_apt() {
  mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
  # Written each time, so a cache folder that was moved still names itself.
  cat >"$apt_conf" <<EOF
Dir::Etc::sourcelist "$apt_dir/sources.list";
Dir::Etc::sourceparts "$apt_dir/sources.list.d";
Dir::State "$apt_dir/state";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt_dir/cache";
Debug::NoLocking "true";
APT::Sandbox::User "$(id -un)";
EOF
  if [ ! -f "$apt_dir/ready" ]; then
    apt-cache policy | awk '
      / [0-9]+ (https?|file):/ { uri=$2; split($3, sc, "/"); suite=sc[1]; comp=sc[2]; next }
      /release .*o=Debian/ && uri != "" { print "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] " uri " " suite " " comp; uri="" }
    ' | sort -u >"$apt_dir/sources.list"
    if [ ! -s "$apt_dir/sources.list" ]; then
      echo "web-deps: the system's apt reads no Debian repository to take source packages from" >&2
      exit 1
    fi
    log "reading the source index of $(wc -l <"$apt_dir/sources.list") repositories"
    APT_CONFIG="$apt_conf" apt-get update -qq
    touch "$apt_dir/ready"
  fi
}

# Unpacks source package $1 at version $2 into $3/src.
fetch_source() {
  local name=$1 version=$2 dir=$3
  private_apt
  rm -rf "$dir/fetch" "$dir/src"
  mkdir -p "$dir/fetch"
  if ! (cd "$dir/fetch" && APT_CONFIG="$apt_conf" apt-get source -qq "$name=$version" >/dev/null 2>&1); then
    # The source index was read before the system moved to this version: read it again.
    log "the private source index lacks $name $version; reading it again"
    rm -f "$apt_dir/ready"
    private_apt
    (cd "$dir/fetch" && APT_CONFIG="$apt_conf" apt-get source -qq "$name=$version" >/dev/null)
  fi
  local unpacked
  unpacked=$(find "$dir/fetch" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  mv "$unpacked" "$dir/src"
  rm -rf "$dir/fetch"
}

build_sdl2() {
  local dir=$1
  emcmake cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dir/prefix" \
    -DCMAKE_C_FLAGS="$STUNTLINE_WEB_CFLAGS" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON >/dev/null
  emmake cmake --build "$dir/build" -j "$jobs" >/dev/null
  cmake --install "$dir/build" >/dev/null
}

build_bullet() {
  local dir=$1
  emcmake cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dir/prefix" \
    -DCMAKE_C_FLAGS="$STUNTLINE_WEB_CFLAGS" -DCMAKE_CXX_FLAGS="$STUNTLINE_WEB_CFLAGS" \
    -DBUILD_SHARED_LIBS=OFF -DINSTALL_LIBS=ON -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF >/dev/null
  # Only the three libraries the game links.
  emmake cmake --build "$dir/build" -j "$jobs" --target LinearMath BulletCollision BulletDynamics >/dev/null
  mkdir -p "$dir/prefix/lib" "$dir/prefix/include/bullet"
  find "$dir/build/src" -name 'lib*.a' -exec cp {} "$dir/prefix/lib/" \;
  (cd "$dir/src/src" && find . -name '*.h' -exec cp --parents {} "$dir/prefix/include/bullet/" \;)
}

build_freetype() {
  local dir=$1
  emcmake cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dir/prefix" \
    -DCMAKE_C_FLAGS="$STUNTLINE_WEB_CFLAGS" -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >/dev/null
  emmake cmake --build "$dir/build" -j "$jobs" >/dev/null
  cmake --install "$dir/build" >/dev/null
}

# fmt compiled once: header-only, it costs every file that logs a second more.
build_fmt() {
  local dir=$1
  emcmake cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dir/prefix" \
    -DCMAKE_CXX_FLAGS="$STUNTLINE_WEB_CFLAGS" -DBUILD_SHARED_LIBS=OFF -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_INSTALL=ON >/dev/null
  emmake cmake --build "$dir/build" -j "$jobs" >/dev/null
  cmake --install "$dir/build" >/dev/null
}

# SQLite's source tree makes its one-file amalgamation with host tools (a C
# parser generator and tclsh); that file is then compiled for the browser.
build_sqlite3() {
  local dir=$1
  mkdir -p "$dir/build/host"
  (cd "$dir/build/host" && "$dir/src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  mkdir -p "$dir/prefix/lib" "$dir/prefix/include"
  # shellcheck disable=SC2086
  (cd "$dir/build" && emmake emcc $STUNTLINE_WEB_CFLAGS -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION \
    -c host/sqlite3.c -o sqlite3.o && emar rcs "$dir/prefix/lib/libsqlite3.a" sqlite3.o)
  cp "$dir/build/host/sqlite3.h" "$dir/prefix/include/"
}

# source package, the -dev package whose version it matches, build function
libraries=(
  "libsdl2 libsdl2-dev build_sdl2"
  "bullet libbullet-dev build_bullet"
  "freetype libfreetype-dev build_freetype"
  "sqlite3 libsqlite3-dev build_sqlite3"
  "fmtlib libfmt-dev build_fmt"
)

declare -A prefixes
for entry in "${libraries[@]}"; do
  read -r name dev build <<<"$entry"
  version=$(source_version "$dev")
  if [ -z "$version" ]; then
    echo "web-deps: $dev is not installed, so the version of $name to build is unknown (run scripts/install-deps.sh)" >&2
    exit 1
  fi
  dir="$cache/$name-$version"
  prefixes[$name]="$dir/prefix"
  if [ -f "$dir/built" ]; then
    continue
  fi
  start=$(date +%s)
  log "building $name $version into $dir"
  rm -rf "$dir"
  mkdir -p "$dir"
  fetch_source "$name" "$version" "$dir"
  if ! "$build" "$dir" >"$dir/build.log" 2>&1; then
    echo "web-deps: $name $version did not build; its log: $dir/build.log" >&2
    tail -n 20 "$dir/build.log" >&2
    exit 1
  fi
  rm -rf "$dir/build"
  touch "$dir/built"
  log "$name $version built in $(($(date +%s) - start)) s"
done

# The header-only libraries come from the system's -dev packages, each folder
# linked on its own so that no other system header reaches the browser build.
headers="$cache/headers"
mkdir -p "$headers"
find "$headers" -maxdepth 1 -type l -delete
for folder in glm spdlog CLI toml++ stb; do
  ln -sfn "/usr/include/$folder" "$headers/$folder"
done

cat >"$cache/web-deps.cmake.new" <<EOF
# Written by scripts/web-deps.sh: where the browser build's libraries are.
set(STUNTLINE_WEB_SDL2 "${prefixes[libsdl2]}")
set(STUNTLINE_WEB_BULLET "${prefixes[bullet]}")
set(STUNTLINE_WEB_FREETYPE "${prefixes[freetype]}")
set(STUNTLINE_WEB_SQLITE3 "${prefixes[sqlite3]}")
set(STUNTLINE_WEB_FMT "${prefixes[fmtlib]}")
set(STUNTLINE_WEB_HEADERS "$headers")
EOF
mv "$cache/web-deps.cmake.new" "$cache/web-deps.cmake"
