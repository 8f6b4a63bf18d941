#!/usr/bin/env bash
# The Debian package end to end: cpack builds it with the Depends the game needs,
# apt-get installs it, and the installed game, started from a home folder without
# musics/, shows its title screen and opens its music from /usr/share/skyraid. Esc
# ends it; the package is removed again, also when a check fails.
#
# It installs a package on this machine: it needs root or password-less sudo, and it
# skips when skyraid is installed already rather than replace it.
# Set by CTest: BUILD_DIR (with CPackConfig.cmake), CPACK, SHOT_CHECK.

# Xvfb, the window helpers and the screenshot checks of the window tests. The program
# they start is a wrapper that runs the installed game under strace.
. "$(dirname "$0")/../window/lib.sh"
SKYRAID="$WORK/run-skyraid"

for tool in strace apt-get dpkg-deb flock; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is missing (packages: strace apt dpkg util-linux)"
        exit 77
    fi
done
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
else
    echo "SKIP: installing the package needs root or password-less sudo"
    exit 77
fi

installed() { [ "$(dpkg-query -W -f='${Status}' skyraid 2>/dev/null)" = "install ok installed" ]; }
apt_get() {
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -y -q -o DPkg::Lock::Timeout=300 "$@" >>"$WORK/apt.log" 2>&1 \
        || { cat "$WORK/apt.log" >&2; fail "apt-get $*"; }
}

OURS=
finish() {
    cleanup
    if [ -n "$OURS" ] && installed; then
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get remove -y -q -o DPkg::Lock::Timeout=300 skyraid >/dev/null 2>&1
    fi
}
trap finish EXIT

# Another run of this test on the same machine would install and remove under it.
exec 9>"${TMPDIR:-/tmp}/skyraid-package-test.lock"
flock -w 600 9 || fail "another package test holds the lock"
if installed; then
    echo "SKIP: skyraid is installed on this machine; remove it to run this test"
    exit 77
fi

note "cpack builds the .deb"
chmod 755 "$WORK"   # apt reads the .deb as its own user
(cd "$WORK" && "$CPACK" --config "$BUILD_DIR/CPackConfig.cmake" -G DEB -B "$WORK/pkg") \
    >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log" >&2; fail "cpack"; }
debs=("$WORK"/pkg/skyraid_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no skyraid_*.deb"
deb=${debs[0]}
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for pkg in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 fonts-unifont \
           timgm6mb-soundfont zlib1g; do
    grep -Eq "(^|, )$pkg( |,|$)" <<<"$depends" || fail "the package does not depend on $pkg"
done

note "apt-get installs it"
OURS=1
apt_get install --no-install-recommends "$deb"
installed || fail "dpkg does not list skyraid as installed"
files=$(dpkg -L skyraid)
for file in /usr/bin/skyraid /usr/libexec/skyraid/skyraid /usr/share/skyraid/musics/Music.mid \
            /usr/share/applications/io.github.skyraid.Skyraid.desktop \
            /usr/share/metainfo/io.github.skyraid.Skyraid.metainfo.xml \
            /usr/share/man/man6/skyraid.6.gz /usr/share/doc/skyraid/copyright \
            /usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,256x256}/apps/skyraid.png; do
    grep -qxF "$file" <<<"$files" || fail "the package does not install $file"
    [ -f "$file" ] || fail "$file is not there after installing"
done

note "the installed game starts from a home folder without musics/"
home="$WORK/home"
mkdir "$home"
cat >"$SKYRAID" <<EOF
#!/bin/sh
exec strace -f -y -qq -e trace=openat -o "$WORK/openat.log" /usr/bin/skyraid
EOF
chmod +x "$SKYRAID"
start_xvfb
start_game "$home" HOME="$home"
wait_until "$LIMIT" "the title picture" title_shows
shot "$WORK/title.ppm"
at_least "$(check $FIELD picture "$WORK/title.ppm" 132 0 371)" 0.9 || fail "no ground strip at the bottom"
stars=$(check $FIELD count "$WORK/title.ppm" 808080 120 0 0 600 371)
[ "$stars" -ge 15 ] || fail "too few stars ($stars)"

note "Esc ends it; it opened the music from its data folder"
key Escape
expect_exit 0
grep -Eq '= [0-9]+</usr/share/skyraid/musics/Music\.mid>' "$WORK/openat.log" \
    || { grep -i music "$WORK/openat.log" >&2; fail "the game did not open /usr/share/skyraid/musics/Music.mid"; }

note "apt-get removes it"
apt_get remove skyraid
installed && fail "skyraid is still installed"
[ -e /usr/bin/skyraid ] && fail "/usr/bin/skyraid is still there"
[ -e /usr/share/skyraid ] && fail "/usr/share/skyraid is still there"
echo "PASS"
