#!/usr/bin/env bash
# The Wine prefix that the Wine tests share, made once per test run and removed at its
# end:  prefix.sh create | remove
#   - no audio driver: every run is one without a sound device, as on a server;
#   - Tahoma, the font of Wine's menus and dialogs, falls back on WenQuanYi Micro Hei
#     for Chinese, as Windows' own fonts fall back on its Chinese ones (font linking);
#   - Wine's relay trace, when asked for, reports only user32.GetDC (the tick test) and
#     winmm's PlaySoundW and mciSendStringW (the sound requests, silent.sh).
# A run stopped half-way may leave Wine programs writing into the old prefix.
remove_prefix() {
    [ -n "${WINEPREFIX:-}" ] && WINEPREFIX=$WINEPREFIX wineserver -k 2>/dev/null
    rm -rf "$WINEPREFIX"
}
if [ "${1:-}" = remove ]; then
    remove_prefix
    exit 0
fi

. "$(dirname "$0")/lib.sh"
remove_prefix
ls /usr/share/fonts/truetype/wqy/wqy-microhei.ttc >/dev/null 2>&1 ||
    fail "WenQuanYi Micro Hei is missing (package fonts-wqy-microhei)"

start_wine_display
started=$SECONDS
wineboot -i >"$WORK/wineboot.log" 2>&1 || { cat "$WORK/wineboot.log"; fail "wineboot"; }
reg() { wine reg add "$@" /f >>"$WORK/reg.log" 2>&1 || { cat "$WORK/reg.log"; fail "reg add $*"; }; }
reg 'HKCU\Software\Wine\Drivers' /v Audio /d ''
reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
    /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei'
reg 'HKCU\Software\Wine\Debug' /v RelayInclude /d 'user32.GetDC;winmm.PlaySoundW;winmm.mciSendStringW'
wineserver -w
note "prefix made in $((SECONDS - started)) s"
echo "PASS"
