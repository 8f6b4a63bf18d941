// Sound through the system's own players: PlaySound for the effects, the media-control
// sequencer for the music. Files are looked for under the working directory, then
// beside the program.
#pragma once

#include "platform/sound.h"

namespace platform::win32 {

class WinmmSound : public SoundBackend {
public:
    WinmmSound();
    ~WinmmSound() override;
    WinmmSound(const WinmmSound&) = delete;
    WinmmSound& operator=(const WinmmSound&) = delete;

    BOOL PlaySound(LPCSTR sound, DWORD flags) override;
    DWORD SendCommand(LPCSTR command) override;
    // Silences the program's whole sound output (effects and the sequencer's music) by
    // its volume, and plays no new effect meanwhile; the music goes on unheard.
    void SetMuted(bool muted) override;

private:
    bool m_bMuted = false;
    DWORD m_volumeBefore = 0xFFFFFFFF;
};

}  // namespace platform::win32
