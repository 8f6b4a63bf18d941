// The desktop program's sound: SDL2_mixer plays the music through the FluidSynth MIDI
// synthesiser and every effect on one reserved channel, so that a new effect cuts off
// the one still playing. The audio device is opened at the first request, which the
// game makes while its window is being created; the effects are read into memory
// then, so no request ever touches a file during a frame tick. Music and effects are
// mixed with headroom and brought back up after the mix as far as they can go without
// a sample reaching full scale. Without an audio device the game runs silently after
// one line on stderr.
#pragma once

#include <memory>
#include <string>

#include "platform/sound.h"

namespace platform {

class MixerSoundBackend : public SoundBackend {
public:
    struct Options {
        std::string soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
        std::string effectsFolder = "musics";  // every *.wav in it is loaded up front
    };

    // No file is larger than this is read; such a file counts as missing.
    static constexpr long kMaxFileBytes = 8 << 20;
    static constexpr int kMaxEffects = 64;

    MixerSoundBackend();
    explicit MixerSoundBackend(Options options);
    ~MixerSoundBackend() override;
    MixerSoundBackend(const MixerSoundBackend&) = delete;
    MixerSoundBackend& operator=(const MixerSoundBackend&) = delete;

    // Plays a preloaded effect from its beginning; FALSE when there is no such effect
    // or no audio device. Always asynchronous, whatever the flags say.
    BOOL PlaySound(LPCSTR sound, DWORD flags) override;
    DWORD SendCommand(LPCSTR command) override;
    // Muted, the mixer plays on but sends out silence, so music and effects come back
    // where they would be.
    void SetMuted(bool muted) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform
