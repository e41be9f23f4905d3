#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) into build-web/.
#
# The libraries the game needs are built once from Debian's source packages with emscripten into a
# cache folder outside the checkout (BRINDLEMOOR_WEB_CACHE, by default ~/.cache/brindlemoor-web);
# later runs only rebuild the game. Emscripten's own ports would download from the internet, which
# a build must not depend on. Pass extra CMake options for the game as arguments.
#
#   BRINDLEMOOR_WEB_JOBS   parallel jobs (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup-web.sh --build-only

jobs=${BRINDLEMOOR_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
cache=${BRINDLEMOOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/brindlemoor-web}
prefix=$cache/prefix
mkdir -p "$cache/src" "$cache/build" "$prefix/lib" "$prefix/include" "$prefix/stamps"

# Node 20 would fetch() the .wasm file of a program emscripten made, which fails for a file path;
# configure checks run such programs. An optimising link loads node modules from Debian's folder.
export NODE_OPTIONS=--no-experimental-fetch
export NODE_PATH=/usr/share/nodejs
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig

# Changing how a library is built rebuilds it and every library after it: each stamp sums up the
# recipes and sources of all the libraries before it.
chain=start

# A private apt setup that knows only the sources of the distribution's main suite: the system's
# own lists and settings stay as they are, and no root is needed.
apt_dir=$cache/apt
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=$(id -un)"
  -o "Debug::NoLocking=1")
apt_ready=false
prepare_apt() {
  $apt_ready && return
  local codename uri
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  # The main suite's address as the system knows it (mirror and all); the security suite serves no
  # sources, so only the main suite's versions are ever built.
  uri=$(awk -v suite="$codename" '/^URIs:/{u=$2} /^Suites:/{for(i=2;i<=NF;i++) if($i==suite){print u; exit}}' \
    /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
  [ -n "$uri" ] || uri=$(awk -v suite="$codename" '$1=="deb" && $3==suite {print $2; exit}' \
    /etc/apt/sources.list 2>/dev/null || true)
  if [ -z "$uri" ]; then
    echo "build-web: cannot find the $codename suite in the apt sources, so no library sources" >&2
    exit 1
  fi
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" "$codename" >"$apt_dir/parts/main-src.sources"
  apt-get "${apt_opts[@]}" update -qq
  apt_ready=true
}

# Unpacks source package $1 under the cache; prints the folder.
fetch() {
  local pkg=$1 dir
  dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)
  if [ -z "$dir" ]; then
    prepare_apt
    (cd "$cache/src" && apt-get "${apt_opts[@]}" source -qq "$pkg" >/dev/null 2>&1) ||
      { echo "build-web: cannot fetch the sources of $pkg" >&2; exit 1; }
    dir=$(find "$cache/src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -1)
  fi
  echo "$dir"
}

cmake_dep() {
  local src=$1 name=$2
  shift 2
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$src" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -DCMAKE_POLICY_DEFAULT_CMP0074=NEW \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" "$@" >"$cache/build/$name.log" 2>&1 || { tail -30 "$cache/build/$name.log" >&2; return 1; }
  cmake --build "$cache/build/$name" --parallel "$jobs" >>"$cache/build/$name.log" 2>&1 &&
    cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1 ||
    { tail -30 "$cache/build/$name.log" >&2; return 1; }
}

# Debian's zlib CMake files do not work here; its few sources compile directly.
build_zlib() {
  local src=$1 out=$cache/build/zlib
  rm -rf "$out" && mkdir -p "$out"
  (cd "$src" && for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do emcc -O2 -DHAVE_UNISTD_H -c "$f.c" -o "$out/$f.o" & done; wait)
  emar rcs "$prefix/lib/libz.a" "$out"/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}
build_libpng1.6() {
  cmake_dep "$1" png -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_freetype() {
  cmake_dep "$1" freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_libogg() { cmake_dep "$1" ogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF; }
build_libvorbis() { cmake_dep "$1" vorbis -DBUILD_TESTING=OFF; }
build_libsdl2() {
  # No threads: the page has no shared memory, and audio runs from the browser's callback anyway.
  cmake_dep "$1" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
build_libsdl2-image() {
  cmake_dep "$1" sdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SHARED=OFF -DSDL2IMAGE_BMP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_libsdl2-ttf() {
  cmake_dep "$1" sdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_libsdl2-mixer() {
  cmake_dep "$1" sdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON
}
build_pugixml() { cmake_dep "$1" pugixml -DPUGIXML_BUILD_TESTS=OFF; }
build_googletest() { cmake_dep "$1" googletest -DBUILD_GMOCK=ON -Dgtest_disable_pthreads=ON; }
build_nlohmann-json3() { cmake_dep "$1" nlohmann-json -DJSON_BuildTests=OFF -DJSON_Install=ON; }
build_openssl() {
  # Only libcrypto, without threads or assembly; the link keeps just the ciphers and digests we call.
  local out=$cache/build/openssl
  rm -rf "$out" && cp -r "$1" "$out"
  (cd "$out" &&
    emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests \
      no-ui-console no-sock --prefix="$prefix" --libdir=lib >"$out.log" 2>&1 &&
    # emconfigure's compiler already is emcc; a cross prefix in front of it would name no program.
    sed -i 's|^CROSS_COMPILE=.*|CROSS_COMPILE=|' Makefile &&
    emmake make -j"$jobs" build_generated libcrypto.a >>"$out.log" 2>&1 &&
    cp libcrypto.a "$prefix/lib/" && mkdir -p "$prefix/include/openssl" &&
    cp include/openssl/*.h "$prefix/include/openssl/") || { tail -30 "$out.log" >&2; return 1; }
}

deps=(zlib libpng1.6 freetype libogg libvorbis libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer pugixml
  nlohmann-json3 openssl googletest)
for dep in "${deps[@]}"; do
  src=$(fetch "$dep")
  chain=$({ echo "$chain $(basename "$src")"; declare -f cmake_dep "build_$dep"; } | sha1sum | cut -c1-12)
  stamp=$prefix/stamps/$(basename "$src")-$chain
  [ -e "$stamp" ] && continue
  echo "build-web: building $(basename "$src") for the browser"
  start=$SECONDS
  "build_$dep" "$src" || { echo "build-web: building $dep failed (log in $cache/build)" >&2; exit 1; }
  rm -f "$prefix/stamps/$(basename "$src")"-*
  touch "$stamp"
  echo "build-web: $(basename "$src") built in $((SECONDS - start)) s"
done

# The game and its site (build-web/site), and the test programs that run under node (build-web/bin).
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
  -DBRINDLEMOOR_BENCH=OFF "$@" >/dev/null
cmake --build build-web --parallel "$jobs"
echo "build-web: the site is in build-web/site/ (serve it, e.g. python3 tests/web/site_server.py build-web/site)"
