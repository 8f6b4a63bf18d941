#!/usr/bin/env bash
# Installs, with apt-get, whatever Debian packages Skyraid needs that are missing.
#   tools/install-deps.sh play   what building and playing needs
#   tools/install-deps.sh test   that, plus what the tests need
set -euo pipefail

play=(cmake make g++ pkg-config zlib1g-dev
      libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
      fonts-unifont timgm6mb-soundfont)
test=(libgtest-dev libbenchmark-dev xvfb xdotool imagemagick x11-utils
      valgrind clang libclang-rt-14-dev
      desktop-file-utils appstream groff-base dpkg-dev strace
      openbox)   # a real window manager, for the fullscreen test

wanted=("${play[@]}")
[ "${1:-play}" = test ] && wanted+=("${test[@]}")

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
