# Shared by the Wine tests: the Windows release run under Wine, in the Wine prefix that
# prefix.sh makes once for the whole test run, each script with an X server of its own.
# Builds on the window tests' helpers (an X server, waits, keys, screenshots, checks) and
# on common.sh, which the behaviour suite's Wine backend shares.
#
# Set by CTest: WINDOWS_BUILD (the windows preset's build folder, with the packages made
# by cpack), VERSION, WINEPREFIX, SHOT_CHECK (skyraid-shot-check), SKYRAID_SIM (the Linux
# simulator) and SOURCE_DIR.
. "$(dirname "${BASH_SOURCE[0]}")/../window/lib.sh"
. "$(dirname "${BASH_SOURCE[0]}")/common.sh"
command -v unzip >/dev/null 2>&1 || { echo "SKIP: unzip is missing (package unzip)"; exit 77; }

INSTALLER="$WINDOWS_BUILD/skyraid-$VERSION-windows-x64.exe"
PORTABLE_ZIP="$WINDOWS_BUILD/skyraid-$VERSION-windows-x64.zip"
# Where the silent install puts the game. (Wine quotes an argument with a blank, and
# the installer takes /D= only unquoted.)
INSTALL_DIR_WIN='C:\Games\Skyraid'
INSTALL_DIR="$WINEPREFIX/drive_c/Games/Skyraid"
START_MENU="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Skyraid"
START_MENU_WIN='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Skyraid'

need_file() { [ -f "$1" ] || fail "$1 is missing: build the windows preset and run cpack in it (see the README)"; }

# After the game's window shows: WID, and FIELD/BAR for the play field's top-left on the
# screen. Screenshots are of the whole screen, so that menus and the About box, windows
# of their own, are in them too. With no window manager Wine draws no caption: the X
# window holds the menu bar and the client area. A click on the field makes the window
# the active one, which Wine hands the keys to: on a busy machine it can lose that to
# the desktop as it is shown (the field takes no clicks).
find_game_window() {
    WID=$(LIMIT=$START_LIMIT find_window '^Skyraid$') || exit 1
    read_geometry "$WID"
    BAR=$((WIN_H - 450))
    [ "$BAR" -gt 0 ] || fail "the window is $WIN_H pixels high: no menu bar above a 450-pixel field"
    ORIGIN_X=$WIN_X
    ORIGIN_Y=$WIN_Y
    FIELD="-o $WIN_X,$((WIN_Y + BAR))"
    xdotool mousemove $((WIN_X + 300)) $((WIN_Y + BAR + 300)) click 1
}
shot() { screen_shot "$1"; }

