#include "simulator.h"

#include <cstdio>

#include "game/catalogue.h"
#include "game/game_events.h"
#include "output.h"
#include "platform/gdi.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/png.h"
#include "platform/sound.h"
#include "replay/player.h"
#include "replay/recorder.h"
#include "script.h"
#include "sim_window.h"

namespace {

// Sound requests become lines of the dump, at the moment they are made.
class TraceSound : public platform::SoundBackend {
public:
    TraceSound(Output& out, bool enabled) : m_out(out), m_enabled(enabled) {}
    BOOL PlaySound(LPCSTR sound, DWORD) override {
        if (m_enabled) m_out << "sound \"" << sound << "\"\n";
        return TRUE;
    }
    DWORD SendCommand(LPCSTR command) override {
        if (m_enabled) m_out << "mci \"" << command << "\"\n";
        return 0;
    }

private:
    Output& m_out;
    bool m_enabled;
};

struct KeyBinding {
    unsigned bit;
    int virtualKey;
};

constexpr KeyBinding kKeys[] = {
    {kKeyEnter, VK_RETURN}, {kKeyLeft, VK_LEFT}, {kKeyRight, VK_RIGHT},
    {kKeyFire, VK_SPACE},   {kKeyMagic, 'S'},
};

class Simulator {
public:
    Simulator(const SimOptions& options, std::vector<ScriptAction> script, const Recording* recording)
        : m_options(options),
          m_script(std::move(script)),
          m_recording(recording),
          m_out(stdout),
          m_sound(m_out, options.dump && !options.quiet) {}

    int Run() {
        platform::SoundBackend* previousSound = platform::SetSoundBackend(&m_sound);
        platform::ResetKeys();
        platform::SkipDrawing(m_options.unseen);
        SetFixedSeed(m_recording ? m_recording->seed : m_options.seed);
        std::optional<Recorder> recorder;
        if (!m_options.recordPath.empty()) {
            recorder.emplace(m_options.recordPath, m_options.seed, "",
                             [this] { return m_window.Now(); });
            SetGameEventListener(&*recorder);
        }

        // As the main dialog opens: created, the frame timer started, the focus taken.
        MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_CREATE);
        g_pGameEngine->SetAllPairsCollisions(m_options.allPairsCollisions);
        SetTickTimer(&m_window, kFrameTimerId, kFrameTimerMs);
        MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_SETFOCUS);
        TakeShots(0);

        if (m_recording) {
            Replay();
        } else {
            const std::uint64_t endMs = std::uint64_t(m_options.ticks) * kFrameTimerMs;
            UINT_PTR id;
            while (m_window.NextTimer(endMs, id)) {
                if (id == kFrameTimerId) {
                    m_tick++;
                    ApplyScript();
                }
                DispatchTimer(id);
                if (id == kFrameTimerId) AfterFrameTick();
                if (id == kStormTimerId) AfterStormTick(m_window.Now());
            }
        }

        Summary();
        if (recorder) {
            recorder->Finish();
            SetGameEventListener(nullptr);
            if (!recorder->Flush()) m_status = 1;
        }
        MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_DESTROY);
        platform::SetSoundBackend(previousSound);
        platform::ResetKeys();
        SetFixedSeed(std::nullopt);
        m_out.Flush();
        return m_status;
    }

private:
    bool Dumping() const { return m_options.dump && !m_options.quiet; }

    void AfterFrameTick() {
        if (Dumping()) DumpTick();
        TakeShots(m_tick);
    }

    void AfterStormTick(std::uint64_t ms) {
        if (Dumping()) m_out << "storm " << static_cast<long long>(ms) << " magic " << g_magicCount << '\n';
    }

    // The recording's events, in its order; its own clock, not the virtual one.
    void Replay() {
        Player player(*m_recording, &m_window);
        player.OnStormTick([this](std::uint64_t ms) { AfterStormTick(ms); });
        while (player.PlayFrame()) {
            m_tick = player.Tick();
            AfterFrameTick();
        }
        const std::string& path = m_options.replayPath;
        for (const Shot& shot : m_options.shots) {
            if (shot.tick > m_tick) {
                std::fprintf(stderr, "skyraid-sim: --shot %ld lies beyond the recording's last tick %ld\n",
                             shot.tick, m_tick);
                m_status = 2;
            }
        }
        for (const std::string& line : player.Report()) {
            std::fprintf(stderr, "skyraid-sim: %s: %s\n", path.c_str(), line.c_str());
        }
        if (m_options.verify) {
            if (!player.Verified() && m_status == 0) m_status = 1;
        }
    }

    // Everything the script says for this tick, just before it.
    void ApplyScript() {
        for (; m_next < m_script.size() && m_script[m_next].tick <= m_tick; m_next++) {
            const ScriptAction& action = m_script[m_next];
            switch (action.event) {
                case ScriptEvent::Keys:
                    for (const KeyBinding& key : kKeys) {
                        platform::SetKeyDown(key.virtualKey, (action.keys & key.bit) != 0);
                    }
                    break;
                case ScriptEvent::FocusLost:
                    MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_KILLFOCUS);
                    break;
                case ScriptEvent::FocusGained:
                    MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_SETFOCUS);
                    break;
                case ScriptEvent::StartCommand:
                    DispatchStartCommand();  // a greyed menu item cannot be chosen
                    break;
            }
        }
    }

    void DumpTick() {
        const auto& sprites = g_pGameEngine->GetSprites();
        m_out << "tick " << m_tick << " state " << GameStateName(g_gameState) << " score " << g_score
              << " lives " << g_numLives << " magic " << g_magicCount << " fire " << g_fireDelay
              << " sprites " << static_cast<long long>(sprites.size()) << '\n';
        for (const auto& sprite : sprites) {
            const RECT at = sprite->GetPosition();
            const POINT v = sprite->GetVelocity();
            m_out << "  " << PictureNumber(sprite->GetBitmap()) << ' ' << at.left << ' ' << at.top
                  << ' ' << v.x << ' ' << v.y << ' ' << sprite->GetCurFrame() << ' '
                  << (sprite->IsDying() ? '1' : '0') << '\n';
        }
    }

    void TakeShots(long tick) {
        for (const Shot& shot : m_options.shots) {
            if (shot.tick != tick) continue;
            if (!platform::SavePng(m_window.GetClientBitmap(), shot.path.c_str())) {
                std::fprintf(stderr, "skyraid-sim: cannot write %s\n", shot.path.c_str());
                m_status = 1;
            }
        }
    }

    void Summary() {
        const std::size_t sprites = g_pGameEngine ? g_pGameEngine->GetSprites().size() : 0;
        m_out << "ticks " << m_tick << " state " << GameStateName(g_gameState) << " score " << g_score
              << " lives " << g_numLives << " magic " << g_magicCount << " sprites "
              << static_cast<long long>(sprites) << '\n';
    }

    const SimOptions& m_options;
    std::vector<ScriptAction> m_script;
    const Recording* m_recording;  // null unless replaying
    std::size_t m_next = 0;
    long m_tick = 0;
    int m_status = 0;
    Output m_out;
    TraceSound m_sound;
    SimWindow m_window;
};

}  // namespace

int RunSimulation(const SimOptions& options) {
    std::vector<ScriptAction> script;
    std::string error;
    if (!options.inputPath.empty() && !ReadScript(options.inputPath, script, error)) {
        std::fprintf(stderr, "skyraid-sim: %s\n", error.c_str());
        return 2;
    }
    std::optional<Recording> recording;
    if (!options.replayPath.empty()) {
        recording.emplace();
        if (!ReadRecording(options.replayPath, *recording, error)) {
            std::fprintf(stderr, "skyraid-sim: %s\n", error.c_str());
            return 2;
        }
    }
    Simulator simulator(options, std::move(script), recording ? &*recording : nullptr);
    return simulator.Run();
}
