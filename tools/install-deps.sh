#!/usr/bin/env bash
# Installs, with apt-get, whatever Debian packages Skyraid needs that are missing.
#   tools/install-deps.sh play      what building and playing needs
#   tools/install-deps.sh windows   that, plus the Windows cross build and its installer
#   tools/install-deps.sh web       that, plus the browser build (emscripten, the music's
#                                   renderer and encoder) and a browser to try it in
#   tools/install-deps.sh test      all of that, plus what the tests need (Wine among them)
set -euo pipefail

play=(cmake make g++ pkg-config zlib1g-dev
      libcurl4-openssl-dev    # the hall of fame: runs sent over HTTP(S)
      libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev
      fonts-unifont timgm6mb-soundfont)
test=(libgtest-dev libbenchmark-dev xvfb xdotool imagemagick x11-utils
      valgrind clang libclang-rt-14-dev
      desktop-file-utils appstream groff-base dpkg-dev strace
      openbox    # a real window manager, for the fullscreen test
      wine wine64 fonts-wqy-microhei unzip
      python3 chromium chromium-driver    # the web tests: headless Chromium through WebDriver
      # skyraid-hall, the hall of fame server, and its tests: a PostgreSQL of their own
      libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libpq-dev libssl-dev postgresql)
windows=(g++-mingw-w64-x86-64-posix nsis)
web=(emscripten fluidsynth vorbis-tools chromium chromium-driver)

wanted=("${play[@]}")
case "${1:-play}" in
    windows) wanted+=("${windows[@]}") ;;
    web) wanted+=("${web[@]}") ;;
    test) wanted+=("${windows[@]}" "${web[@]}" "${test[@]}") ;;
esac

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
