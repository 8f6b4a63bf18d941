// Sound requests: WAV effects and the media-control strings that drive the music.
#pragma once

#include "platform/win_types.h"

#if !SKYRAID_WIN32_FROM_SYSTEM
constexpr DWORD SND_ASYNC = 0x0001;

// Ours on every system, so that a headless run can record each request: they go to the
// installed SoundBackend (SDL2_mixer, or Windows' own players).
// Plays a sound file and returns at once; a missing file is silent (no alert sound).
BOOL PlaySoundAsync(LPCSTR sound);
// Sends a media-control command string ("open … alias …", "play …", "close …").
// 0 on success, an error code otherwise.
DWORD mciSendStringA(LPCSTR command, LPSTR returnString, UINT returnLength, HWND callback);
#endif  // !SKYRAID_WIN32_FROM_SYSTEM

namespace platform {

// Where the requests go. With none installed, every request fails silently.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual BOOL PlaySound(LPCSTR sound, DWORD flags) = 0;
    virtual DWORD SendCommand(LPCSTR command) = 0;
    // Muted, nothing is heard; every request is still carried out as usual.
    virtual void SetMuted(bool) {}
};

// Installs `backend` (not owned; null for none) and returns the one it replaces.
SoundBackend* SetSoundBackend(SoundBackend* backend);

// Silences all sound, music and effects, or brings it back. The game's requests go on
// as before; only what is heard changes.
void SetSoundMuted(bool muted);

}  // namespace platform
