#include "verifier.h"

#include <ctime>
#include <optional>

#include "game/game.h"
#include "platform/gdi.h"
#include "platform/keyboard.h"
#include "platform/memory_window.h"
#include "platform/messages.h"
#include "replay/player.h"
#include "replay/recording.h"

namespace {

constexpr std::string_view kKnownVersion = "skyraid-replay 1";

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A version line of another number is a version of the rules this server does not know;
// anything else that is not one is not a recording at all (the parser says so).
std::optional<std::string> UnknownVersion(std::string_view text) {
    const std::string_view prefix = "skyraid-replay ";
    const std::string_view first = text.substr(0, text.find('\n'));
    if (first.substr(0, prefix.size()) != prefix) return std::nullopt;
    std::string_view version = first.substr(prefix.size());
    if (!version.empty() && version.back() == '\r') version.remove_suffix(1);
    if (std::string(prefix) + std::string(version) == kKnownVersion) return std::nullopt;
    return "rules version " + std::string(version.substr(0, 20)) + " is not known to this server (it knows " +
           std::string(kKnownVersion.substr(prefix.size())) + ")";
}

long TotalTicks(const Recording& recording) {
    long ticks = 0;
    for (const ReplayLine& line : recording.lines) {
        if (line.kind == ReplayLineKind::FrameTicks) ticks += line.count;
        if (ticks < 0) return ticks;
    }
    return ticks;
}

// The game started up as the window starts it, in a window that is only memory, with
// nothing drawn: nobody looks, and the rules never read a pixel back.
class Session {
public:
    explicit Session(unsigned seed) : m_window(600, 450) {
        platform::ResetKeys();
        platform::SkipDrawing(true);
        SetFixedSeed(seed);
        MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_CREATE);
        SetTickTimer(&m_window, kFrameTimerId, kFrameTimerMs);
        MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_SETFOCUS);
    }
    ~Session() {
        MyGameEngine::HandleEvent(SkyraidHooks(), &m_window, WM_DESTROY);
        platform::ResetKeys();
        platform::SkipDrawing(false);
        SetFixedSeed(std::nullopt);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    PlatformWindow* Window() { return &m_window; }

private:
    platform::MemoryWindow m_window;
};

const ReplayLine* NthGameOver(const Recording& recording, int n) {
    for (const ReplayLine& line : recording.lines) {
        if (line.kind == ReplayLineKind::GameOver && --n == 0) return &line;
    }
    return nullptr;
}

bool Read(std::string_view text, const VerifyLimits& limits, Recording& recording, std::string& why) {
    if (auto unknown = UnknownVersion(text)) {
        why = *unknown;
        return false;
    }
    if (!ParseRecording(text, "recording", recording, why)) return false;
    const long ticks = TotalTicks(recording);
    if (ticks < 0 || ticks > limits.maxTicks) {
        why = "longer than " + std::to_string(limits.maxTicks) + " ticks (six hours of play)";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> Precheck(std::string_view text, const VerifyLimits& limits) {
    Recording recording;
    std::string why;
    if (Read(text, limits, recording, why)) return std::nullopt;
    return why;
}

Verdict VerifyRecording(std::string_view text, const VerifyLimits& limits) {
    Verdict verdict;
    Recording recording;
    if (!Read(text, limits, recording, verdict.reason)) return verdict;

    const double cpuStart = ThreadCpuSeconds();
    Session session(recording.seed);
    Player player(recording, session.Window());
    bool more = true;
    for (long frame = 0; more; frame++) {
        more = player.PlayFrame();
        // Each game over the replay has just checked: proven, or the first that was not.
        while (int(verdict.games.size()) < player.GamesChecked()) {
            const int n = int(verdict.games.size()) + 1;
            const ReplayLine* over = NthGameOver(recording, n);
            if (!player.Mismatches().empty()) {
                verdict.reason = "game " + std::to_string(over->game.number) + ": score " +
                                 std::to_string(over->game.score) + " recorded, " + std::to_string(g_score) +
                                 " replayed";
                if (g_score == over->game.score) verdict.reason += " (the games differ)";
                verdict.games.clear();
                return verdict;
            }
            verdict.games.push_back({over->game.number, over->game.score, over->game.ticks});
        }
        if (frame % 2048 == 0 && ThreadCpuSeconds() - cpuStart > limits.cpuSeconds) {
            verdict.reason = "took more than its CPU budget of " + std::to_string(int(limits.cpuSeconds)) + " s";
            verdict.games.clear();
            return verdict;
        }
    }
    if (!player.Mismatches().empty()) {
        verdict.reason = "end: " + player.Mismatches().back();
        verdict.games.clear();
        return verdict;
    }
    if (verdict.games.empty()) {
        verdict.reason = recording.complete ? "no game ended in this recording"
                                            : "the recording stops at line " + std::to_string(recording.lastLine) +
                                                  " before any game ended";
        return verdict;
    }
    verdict.accepted = true;
    if (!recording.complete) {
        verdict.reason = "cut short at line " + std::to_string(recording.lastLine) + ": games up to its last game over";
    }
    return verdict;
}
