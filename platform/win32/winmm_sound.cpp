#include "platform/win32/backend.h"

#include <string>

#include "platform/common/mci.h"
#include "platform/win32/winmm_sound.h"

namespace platform::win32 {
namespace {

// The full path of a sound the game names relatively ("musics\Missile.wav"): under the
// working directory if it is there, else beside the program, so that a shortcut with
// any working directory finds the files. Empty when neither has it.
std::wstring SoundFile(std::string_view name) {
    const std::optional<std::string> relative = ResolveSoundPath(name);
    if (!relative) return L"";
    std::wstring path = Widen(*relative);
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    for (const std::wstring& candidate : {path, ProgramFolder() + path}) {
        std::vector<wchar_t> full(MAX_PATH * 4);
        const DWORD length = GetFullPathNameW(candidate.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0 || length >= full.size()) continue;
        const DWORD attributes = GetFileAttributesW(full.data());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return std::wstring(full.data(), length);
        }
    }
    return L"";
}

}  // namespace

WinmmSound::WinmmSound() = default;

WinmmSound::~WinmmSound() {
    PlaySoundW(nullptr, nullptr, 0);
    mciSendStringW(L"close all", nullptr, 0, nullptr);
}

BOOL WinmmSound::PlaySound(LPCSTR sound, DWORD flags) {
    if (m_bMuted) return TRUE;
    // A missing file stays silent rather than ringing the system's alert sound each time.
    const std::wstring file = SoundFile(sound);
    if (file.empty()) return FALSE;
    return PlaySoundW(file.c_str(), nullptr, (flags & SND_ASYNC) | SND_FILENAME | SND_NODEFAULT);
}

DWORD WinmmSound::SendCommand(LPCSTR command) {
    DWORD error = 0;
    const std::optional<MciCommand> parsed = ParseMciCommand(command, &error);
    if (!parsed) return error;
    std::wstring line;
    switch (parsed->verb) {
        case MciCommand::Verb::Open: {
            // The file by its full path, quoted: the program's folder may hold blanks.
            const std::wstring file = SoundFile(parsed->device);
            if (file.empty()) return kMciFileNotFound;
            line = L"open \"" + file + L"\"";
            if (!parsed->alias.empty()) line += L" alias " + Widen(parsed->alias);
            break;
        }
        case MciCommand::Verb::Play: line = L"play " + Widen(parsed->device); break;
        case MciCommand::Verb::Close: line = L"close " + Widen(parsed->device); break;
    }
    return mciSendStringW(line.c_str(), nullptr, 0, nullptr);
}

void WinmmSound::SetMuted(bool muted) {
    if (muted == m_bMuted) return;
    m_bMuted = muted;
    if (muted) {
        if (waveOutGetVolume(nullptr, &m_volumeBefore) != MMSYSERR_NOERROR) m_volumeBefore = 0xFFFFFFFF;
        PlaySoundW(nullptr, nullptr, 0);
        waveOutSetVolume(nullptr, 0);
    } else {
        waveOutSetVolume(nullptr, m_volumeBefore);
    }
}

}  // namespace platform::win32
