#!/usr/bin/env bash
# The uninstaller, silent: the installation folder, the Start-menu folder, the entry
# among the installed programs and every key the installer made all go.
. "$(dirname "$0")/lib.sh"
[ -f "$INSTALL_DIR/Uninstall.exe" ] || fail "no uninstaller in $INSTALL_DIR: was the game installed?"
start_wine_display

note "silent uninstall"
started=$SECONDS
wine "$INSTALL_DIR_WIN\\Uninstall.exe" /S >"$WORK/uninstall.log" 2>&1 ||
    { cat "$WORK/uninstall.log"; fail "the uninstaller failed"; }
# It copies itself away and runs from there, so it may still be at work when it returns.
# On a busy machine the folder once stayed for good: what was left in it, and which
# Windows programs ran, say which step of the uninstaller stopped.
folder_going() {
    [ -e "$INSTALL_DIR" ] || return 0
    [ $SECONDS -lt $((started + 120)) ] && return 1
    fail "the installation folder going: not within 120 s; left in it: $(ls -AR "$INSTALL_DIR" | tr '\n' ' ');" \
        "Windows programs running: $(pgrep -af '\.exe' | tr '\n' ';'); the uninstaller said: $(cat "$WORK/uninstall.log")"
}
wait_until 130 "the installation folder going" folder_going
wait_until 60 "the Start-menu folder going" eval '! [ -e "$START_MENU" ]'
note "uninstalled in $((SECONDS - started)) s"
wineserver -w
if wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Skyraid' >/dev/null 2>&1; then
    fail "the entry among the installed programs is still there"
fi
if wine reg query 'HKLM\Software\The Skyraid developers' >/dev/null 2>&1; then
    fail "the installer's key HKLM\Software\The Skyraid developers is still there"
fi
echo "PASS"
