#!/usr/bin/env bash
# Brimvale's one set-up script.
#   tools/build.sh play       install what is missing, build (Release) and start the game
#   tools/build.sh test       install what is missing, build with the tests and run every test
#   tools/build.sh sanitize   the same as test, built with AddressSanitizer and UndefinedBehaviorSanitizer
# A second run only rebuilds what changed; packages are installed only when missing.
set -euo pipefail

mode=${1:-}
case "$mode" in
  play|test|sanitize) ;;
  *) echo "usage: $0 play|test|sanitize" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 4)

build_packages=(
  cmake g++ make pkg-config
  qtbase5-dev libqt5opengl5-dev
  libopenal-dev libalut-dev libvorbis-dev
  libglew-dev zlib1g-dev libxrandr-dev libx11-dev
  libgl1-mesa-dri fonts-dejavu-core fonts-dejavu-extra
)
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth xdotool faketime)

packages=("${build_packages[@]}")
[ "$mode" != play ] && packages+=("${test_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "error: these Debian packages are missing and neither root nor sudo is available to install them:" >&2
    echo "  ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! "${as_root[@]}" apt-get update || ! "${as_root[@]}" apt-get install -y "${missing[@]}"; then
    echo "error: could not install: ${missing[*]} (is apt reachable, and may this user use sudo?)" >&2
    exit 1
  fi
fi

if [ "$mode" = play ]; then
  dir="$root/build/release"
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBRIMVALE_TESTS=OFF
  cmake --build "$dir" --target brimvale -j "$jobs"
  # Replays and screenshots are written to the working directory: keep them out of the sources.
  mkdir -p "$root/build/play"
  cd "$root/build/play"
  exec "$dir/brimvale"
fi

if [ "$mode" = test ]; then
  dir="$root/build/test"
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBRIMVALE_TESTS=ON
else
  # -O1 keeps the sanitized build and its run quick; -g puts file and line into every report.
  dir="$root/build/sanitize"
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIMVALE_TESTS=ON -DBRIMVALE_SANITIZE=ON \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g"
fi
cmake --build "$dir" -j "$jobs"
# Tests that need a display get Xvfb with Mesa's software rasteriser; sound tests
# choose OpenAL Soft's null or wave-file backend themselves. Without -noreset the server starts
# over whenever its last client leaves, and a test that connects in that moment (between two
# others, more often on a busy machine) is told there is no display.
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
