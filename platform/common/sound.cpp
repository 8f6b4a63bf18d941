#include "platform/sound.h"

namespace {
platform::SoundBackend* g_backend = nullptr;
constexpr DWORD kNoDevice = 263;  // "the device is not open" in the media-control vocabulary
}  // namespace

BOOL PlaySoundAsync(LPCSTR sound) {
    return (g_backend && sound) ? g_backend->PlaySound(sound, SND_ASYNC) : FALSE;
}

DWORD mciSendStringA(LPCSTR command, LPSTR returnString, UINT returnLength, HWND) {
    if (returnString && returnLength > 0) returnString[0] = '\0';
    return (g_backend && command) ? g_backend->SendCommand(command) : kNoDevice;
}

namespace platform {

SoundBackend* SetSoundBackend(SoundBackend* backend) {
    SoundBackend* previous = g_backend;
    g_backend = backend;
    return previous;
}

void SetSoundMuted(bool muted) {
    if (g_backend) g_backend->SetMuted(muted);
}

}  // namespace platform
