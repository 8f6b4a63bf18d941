#!/usr/bin/env bash
# The installer, silent (/S) into a folder of our choosing (/D=): the game, its music,
# licence and readme land there with an uninstaller, the Start menu gets a Skyraid
# folder, and the game started from its Start-menu entry shows the title screen as the
# pictures draw it, then ends with status 0 on Esc. The game stays installed for the
# tests that follow; uninstall.sh removes it.
. "$(dirname "$0")/lib.sh"
need_file "$INSTALLER"
start_wine_display

note "silent install into $INSTALL_DIR_WIN"
started=$SECONDS
timeout 300 wine "$INSTALLER" /S "/D=$INSTALL_DIR_WIN" >"$WORK/install.log" 2>&1 ||
    { cat "$WORK/install.log"; fail "the installer failed"; }
note "installed in $((SECONDS - started)) s"
for file in skyraid.exe Uninstall.exe LICENSE.txt README.txt musics/Music.mid musics/Missile.wav \
    musics/BMissile.wav musics/JMissile.wav musics/TMissile.wav musics/SmExplode.wav musics/LgExplode.wav; do
    [ -f "$INSTALL_DIR/$file" ] || fail "no $file in the installation folder"
done
for link in Skyraid.lnk Uninstall.lnk; do
    [ -f "$START_MENU/$link" ] || fail "no $link in the Start menu's Skyraid folder"
done
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Skyraid' /v UninstallString \
    >"$WORK/reg.log" 2>&1 || fail "no entry among the installed programs"

note "started from the Start menu: the title screen"
run_wine "$WORK" wine start /wait "$START_MENU_WIN\\Skyraid.lnk"
find_game_window
wait_until "$LIMIT" "the title picture" title_shows
shot "$WORK/title.ppm"
# (Nearly all of it: an alien's missile bursting on the ground may cover a little.)
at_least "$(check $FIELD picture "$WORK/title.ppm" 132 0 371)" 0.9 || fail "no ground strip at y 371"
dark=$(check $FIELD count "$WORK/title.ppm" 000000 0 0 0 600 100)
[ "$dark" -gt 50000 ] || fail "the sky above the title is not black ($dark black pixels)"

note "Esc: status 0"
key Escape
expect_exit 0
# The other Wine tests copy this prefix: its registry written out first.
wineserver -w
echo "PASS"
