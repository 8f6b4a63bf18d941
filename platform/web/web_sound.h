// Sound in the page, through Web Audio: the effects and the music are files of the
// program's file system (musics/, preloaded with the page), decoded and played by the
// page's script. The browser lets sound start only after the player's first key or
// click; the music asked for before then starts at that moment, and earlier effects
// are not heard. The music is the MIDI file rendered when the page was built: "open
// musics\Music.mid" plays musics/Music.ogg.
// Only platform/web/ sees this header.
#pragma once

#include "platform/common/mci.h"
#include "platform/sound.h"

namespace platform {

class WebSoundBackend final : public SoundBackend {
public:
    WebSoundBackend();
    // Plays an effect from its beginning, stopping the one before it (one effect at a
    // time, as on the desktop); FALSE when there is no such file.
    BOOL PlaySound(LPCSTR sound, DWORD flags) override;
    DWORD SendCommand(LPCSTR command) override;
    void SetMuted(bool muted) override;

private:
    MciAliases m_commands;  // an alias holds the file played
};

}  // namespace platform
