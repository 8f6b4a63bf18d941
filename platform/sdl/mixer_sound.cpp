#include "platform/sdl/mixer_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <vector>

#include "platform/common/mci.h"

namespace platform {
namespace {

constexpr int kEffectChannel = 0;  // reserved: Mix_PlayChannel(-1) never picks it
constexpr int kChannels = 8;

using Bytes = std::vector<Uint8>;

// Music and effects are mixed at half their volume, so that the mixer's own sum of the
// two can never pass full scale; this, run on the mixer's thread once everything is
// mixed, brings the sum back up by as much as it can take without clipping (twice, when
// one of them plays alone), lowering it at once for a loud moment and raising it again
// soon after.
// Muted, what goes out is silence while the music and the effects play on unheard.
struct PostMix {
    static constexpr int kMixVolume = MIX_MAX_VOLUME / 2;
    static constexpr float kMakeUp = 2.0f;
    static constexpr float kCeiling = 32000.0f;  // a little below full scale, 32767
    // The gain climbs back from 1 to kMakeUp in a twentieth of a second (samples of both
    // channels at 44,100 Hz): soon enough to keep the music loud between effects.
    static constexpr float kRise = 1.0f / 4410;

    std::atomic<bool> muted = false;
    float gain = kMakeUp;  // touched only on the mixer's thread
};

void LimitAndMute(void* data, Uint8* stream, int length) {
    auto& mix = *static_cast<PostMix*>(data);
    if (mix.muted.load()) {
        SDL_memset(stream, 0, std::size_t(length));
        return;
    }
    auto* samples = reinterpret_cast<Sint16*>(stream);  // signed 16-bit, as opened
    const int count = length / int(sizeof(Sint16));
    int peak = 0;
    for (int i = 0; i < count; i++) peak = std::max(peak, std::abs(int(samples[i])));
    // No sample of this buffer may pass the ceiling: the gain falls at once, and rises
    // only up to what the buffer's peak allows.
    const float allowed = peak > 0 ? std::min(PostMix::kMakeUp, PostMix::kCeiling / float(peak)) : PostMix::kMakeUp;
    float gain = std::min(mix.gain, allowed);
    for (int i = 0; i < count; i++) {
        gain = std::min(gain + PostMix::kRise, allowed);
        samples[i] = Sint16(std::lround(float(samples[i]) * gain));
    }
    mix.gain = gain;
}

extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// SDL reaches ALSA through the shared library; when it finds no sound card there, the
// library itself writes a screenful of complaints to stderr. Our one line says it all.
void QuietenAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(IgnoreAlsaMessage);
    }
    // Left open: the handler must stay in place for as long as SDL uses the library.
}

// The whole of a regular file of at most kMaxFileBytes; nothing for anything else, so
// a device, a pipe or a huge file can never hold the game up.
std::optional<Bytes> ReadSoundFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || ec) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size == 0 || size > std::uintmax_t(MixerSoundBackend::kMaxFileBytes)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    Bytes data(size);
    if (!in.read(reinterpret_cast<char*>(data.data()), std::streamsize(size))) return std::nullopt;
    return data;
}

struct LoadedMusic {
    Bytes data;  // the synthesiser reads from these bytes
    Mix_Music* music = nullptr;
};

}  // namespace

struct MixerSoundBackend::Impl {
    enum class Device { Unopened, Open, Failed };

    Options options;
    Device device = Device::Unopened;
    std::map<std::string, Mix_Chunk*> effects;  // by SoundKey
    // Every music file ever opened, by SoundKey, kept loaded: the game closes and
    // reopens its music at every new game, inside a frame tick. A file that failed
    // to load is remembered as failed.
    std::map<std::string, LoadedMusic> musics;
    // The music's commands: an alias holds the key of its music in `musics`.
    MciAliases commands{{
        [this](const std::string& path, DWORD* error) -> std::optional<std::string> {
            if (!EnsureOpen()) {
                *error = kMciHardware;
                return std::nullopt;
            }
            if (!LoadMusic(path, error)) return std::nullopt;
            return SoundKey(path);
        },
        [this](const std::string& key) -> DWORD { return Mix_PlayMusic(musics[key].music, 0) != 0 ? kMciHardware : 0; },
        [] { Mix_HaltMusic(); },
    }};
    PostMix postMix;

    bool EnsureOpen() {
        if (device != Device::Unopened) return device == Device::Open;
        device = Device::Failed;
        QuietenAlsa();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "skyraid: no audio (%s); the game runs without sound.\n",
                         SDL_GetError());
            return false;
        }
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            std::fprintf(stderr, "skyraid: no audio device (%s); the game runs without sound.\n",
                         Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        device = Device::Open;
        Mix_Init(MIX_INIT_MID);
        Mix_AllocateChannels(kChannels);
        Mix_ReserveChannels(1);
        const char* fromEnvironment = std::getenv("SDL_SOUNDFONTS");
        std::error_code ec;
        if ((!fromEnvironment || !*fromEnvironment) &&
            std::filesystem::is_regular_file(options.soundFont, ec)) {
            Mix_SetSoundFonts(options.soundFont.c_str());
        }
        PreloadEffects();
        Mix_Volume(-1, PostMix::kMixVolume);
        Mix_VolumeMusic(PostMix::kMixVolume);
        Mix_SetPostMix(LimitAndMute, &postMix);
        return true;
    }

    void PreloadEffects() {
        std::error_code ec;
        std::filesystem::directory_iterator it(options.effectsFolder, ec);
        int loaded = 0;
        for (; !ec && it != std::filesystem::directory_iterator() && loaded < kMaxEffects;
             it.increment(ec)) {
            const std::filesystem::path& file = it->path();
            if (SoundKey(file.extension().string()) != ".wav") continue;
            const std::string path = file.generic_string();
            const std::optional<Bytes> data = ReadSoundFile(path);
            if (!data) continue;
            Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data->data(), int(data->size())), 1);
            if (!chunk) continue;  // not a sound the mixer can play: as if missing
            const std::string key = SoundKey(path);
            if (effects.count(key)) {
                Mix_FreeChunk(chunk);
                continue;
            }
            effects[key] = chunk;
            loaded++;
        }
    }

    Mix_Music* LoadMusic(const std::string& path, DWORD* error) {
        const std::string key = SoundKey(path);
        auto cached = musics.find(key);
        if (cached == musics.end()) {
            LoadedMusic entry;
            if (std::optional<Bytes> data = ReadSoundFile(path)) {
                entry.data = std::move(*data);
                SDL_RWops* stream = SDL_RWFromConstMem(entry.data.data(), int(entry.data.size()));
                entry.music = Mix_LoadMUSType_RW(stream, MUS_NONE, 1);
            }
            cached = musics.emplace(key, std::move(entry)).first;
        }
        if (!cached->second.music) {
            std::error_code ec;
            *error = std::filesystem::exists(path, ec) ? kMciInvalidFile : kMciFileNotFound;
        }
        return cached->second.music;
    }

    ~Impl() {
        if (device != Device::Open) return;
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [key, chunk] : effects) Mix_FreeChunk(chunk);
        for (auto& [key, entry] : musics) {
            if (entry.music) Mix_FreeMusic(entry.music);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

MixerSoundBackend::MixerSoundBackend() : MixerSoundBackend(Options{}) {}

MixerSoundBackend::MixerSoundBackend(Options options) : m_impl(std::make_unique<Impl>()) {
    m_impl->options = std::move(options);
}

MixerSoundBackend::~MixerSoundBackend() = default;

BOOL MixerSoundBackend::PlaySound(LPCSTR sound, DWORD) {
    if (!sound || !m_impl->EnsureOpen()) return FALSE;
    const std::optional<std::string> path = ResolveSoundPath(sound);
    if (!path) return FALSE;
    auto it = m_impl->effects.find(SoundKey(*path));
    if (it == m_impl->effects.end()) return FALSE;  // no alert sound on this platform
    // Playing on the one reserved channel stops what it was playing at once.
    return Mix_PlayChannel(kEffectChannel, it->second, 0) == kEffectChannel ? TRUE : FALSE;
}

void MixerSoundBackend::SetMuted(bool muted) {
    m_impl->postMix.muted = muted;
}

DWORD MixerSoundBackend::SendCommand(LPCSTR command) { return m_impl->commands.Send(command); }

}  // namespace platform
