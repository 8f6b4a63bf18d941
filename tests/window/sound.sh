#!/usr/bin/env bash
# What the program plays, recorded through SDL's disk audio driver: the music on the
# title screen, an effect for a missile, effects over the music without clipping. Then sound files that are missing, empty,
# garbage, huge or not files at all, and no audio device: the game plays on silently.
. "$(dirname "$0")/lib.sh"
MUSICS="$BUILD_DIR/musics"
start_xvfb

# Runs the program in working directory $1 with its output recorded into $2.
start_recorded() { start_game "$1" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$2"; }
# Samples (16-bit, both channels) of the recording $1 at least 1/32 of full scale.
loud_samples() { check audio "$1" 1024; }

note "the music plays on the title screen (only Music.mid there)"
mkdir -p "$WORK/music/musics"
cp "$MUSICS/Music.mid" "$WORK/music/musics/"
start_recorded "$WORK/music" "$WORK/music.raw"
wait_until "$LIMIT" "the title picture" title_shows
music_heard() { [ "$(loud_samples "$WORK/music.raw")" -gt 20000 ]; }
wait_until "$LIMIT" "the music being heard" music_heard
key Escape
expect_exit 0
note "$(loud_samples "$WORK/music.raw") loud samples"

note "a missile is heard (only Missile.wav there): silence before, sound after"
mkdir -p "$WORK/effect/musics"
cp "$MUSICS/Missile.wav" "$WORK/effect/musics/"
start_recorded "$WORK/effect" "$WORK/effect.raw"
key Return
wait_until "$LIMIT" "a game starting" playing
# Half a second of the game recorded before the first shot (the disk driver writes as
# fast as a sound card plays: 44100 samples a second, 16-bit, both channels).
recorded_before=$(stat -c %s "$WORK/effect.raw")
half_second_more() { [ "$(stat -c %s "$WORK/effect.raw")" -ge $((recorded_before + 88200)) ]; }
wait_until "$LIMIT" "half a second of the game recorded" half_second_more
cp "$WORK/effect.raw" "$WORK/before.raw"
xdotool keydown space
wait_until "$LIMIT" "a missile" picture_found 138 1 290 0 60 400
xdotool keyup space
missile_heard() { [ "$(loud_samples "$WORK/effect.raw")" -gt 2000 ]; }
wait_until "$LIMIT" "the missile being heard" missile_heard
key Escape
expect_exit 0
[ -s "$WORK/before.raw" ] || fail "nothing was recorded before the shot"
[ "$(loud_samples "$WORK/before.raw")" -eq 0 ] || fail "sound before any missile was fired"
note "$(loud_samples "$WORK/effect.raw") loud samples"

note "the loudest effects over the music: loud, and never a sample at full scale"
start_recorded "$BUILD_DIR" "$WORK/mix.raw"
key Return
wait_until "$LIMIT" "a game starting" playing
# Every effect peaks as high as the loudest: a missile every seventh tick, the storm's
# explosions and the hits keep one sounding over the music nearly all the time.
key s
xdotool keydown space
sleep 4
xdotool keyup space
key Escape
expect_exit 0
full=$(check audio "$WORK/mix.raw" 32767)
note "$full samples at full scale, $(loud_samples "$WORK/mix.raw") loud"
[ "$full" -eq 0 ] || fail "$full samples at full scale: the mix clips"
[ "$(check audio "$WORK/mix.raw" 16384)" -gt 1000 ] || fail "the mix is not loud"

note "broken sound files: the game starts, plays and ends as usual"
bad="$WORK/bad/musics"
mkdir -p "$bad"
head -c 5000 /dev/urandom >"$bad/Music.mid"
: >"$bad/Missile.wav"
{ printf 'RIFF\377\377\377\177WAVEfmt '; head -c 3000 /dev/urandom; } >"$bad/BMissile.wav"
mkfifo "$bad/JMissile.wav"
mkdir "$bad/TMissile.wav"
truncate -s 64M "$bad/SmExplode.wav"
ln -s /dev/zero "$bad/LgExplode.wav"
start_recorded "$WORK/bad" "$WORK/bad.raw"
wait_until "$LIMIT" "the title picture" title_shows
key Return
wait_until "$LIMIT" "a game starting" playing
xdotool keydown space
wait_until "$LIMIT" "a missile" picture_found 138 1 0 0 600 400
xdotool keyup space
key s
# The storm on (its meteors burst on the aliens, broken sounds and all): the magic used up.
magic_used_up() {
    shot "$WORK/storm.ppm"
    text_shows "$WORK/storm.ppm" "Magic 0" ffffff 500 $((BAR + 5)) 100 12
}
wait_until "$LIMIT" "the HUD showing the magic used up" magic_used_up
key Escape
expect_exit 0

note "no working directory music folder, and a broken Music.mid that looks like MIDI"
mkdir -p "$WORK/half/musics"
{ printf 'MThd\000\000\000\006\000\001\000\002\001\340MTrk\177\377\377\377'; head -c 2000 /dev/urandom; } \
    >"$WORK/half/musics/Music.mid"
start_recorded "$WORK/half" "$WORK/half.raw"
key Return
wait_until "$LIMIT" "a game starting" playing
key Escape
expect_exit 0
start_recorded "$WORK" "$WORK/none.raw"
key Return
wait_until "$LIMIT" "a game starting" playing
key Escape
expect_exit 0

note "no audio device: one line on stderr, and the game runs"
start_game "$BUILD_DIR" SDL_AUDIODRIVER=no-such-driver
key Return
wait_until "$LIMIT" "a game starting" playing
key Escape
expect_exit 0
[ "$(grep -c 'without sound' "$GAME_LOG")" -eq 1 ] || fail "no single line about the missing audio device"
echo "PASS"
