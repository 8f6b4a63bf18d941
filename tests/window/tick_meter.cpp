// skyraid-tick-meter: the real main window and game, idle on the title screen, with the
// frame timer's ticks timed. After the given number of seconds it closes the window and
// prints the tick rate, how far the ticks drifted from 25 a second, the spread of the
// intervals between them, and the CPU the whole process used meanwhile. With --presents
// it instead puts the first frame on the screen that many times over and prints what one
// such present costs (the window's whole picture scaled and shown). With --hall URL
// --recording FILE it sends that recording to the hall of fame at URL all the while, a
// fresh copy every fifth tick (as a game over hands one over), and says how long the
// longest tick took: the sending is the worker's, never the tick's.
//
//   skyraid-tick-meter [SECONDS] [--scale N] [--presents COUNT] [--hall URL --recording FILE]
//   (default 60 s at 1x; run from the build directory)
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/SkyraidDlg.h"
#include "app/hall/HallClient.h"
#include "game/game.h"
#include "platform/view.h"

// Every allocation of the process is counted, so that presents can be seen to make none.
// They all still go to the C library's allocator. Not under AddressSanitizer, which
// brings an allocator of its own.
namespace {
std::size_t g_allocations = 0;
}
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* old, std::size_t size);
void* malloc(std::size_t size) {
    g_allocations++;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    g_allocations++;
    return __libc_calloc(count, size);
}
void* realloc(void* old, std::size_t size) {
    g_allocations++;
    return __libc_realloc(old, size);
}
}
#endif

namespace {

using Clock = std::chrono::steady_clock;

// The processor time of the calling thread alone: what a tick itself did, whatever else
// the machine ran meanwhile.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);  // every thread: the synthesiser's and the mixer's too
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class CMeteredDlg : public CSkyraidDlg {
public:
    CMeteredDlg(double seconds, int presents, HallClient* hall, std::string recording)
        : m_seconds(seconds), m_presents(presents), m_hall(hall), m_recording(std::move(recording)) {}

    std::vector<Clock::time_point> m_ticks;
    double m_cpuAtFirstTick = 0.0;
    double m_cpuAtLastTick = 0.0;
    double m_presentMs = 0.0;  // the time of m_presents presents
    double m_presentCpuMs = 0.0;  // the process's CPU time meanwhile (the X server's not counted)
    std::size_t m_presentAllocations = 0;  // allocations meanwhile, every thread's
    double m_longestTickMs = 0.0;  // the frame timer's handler, the hall's hand-over in it
    double m_longestTickCpuMs = 0.0;  // the same on the thread's own processor time
    int m_sent = 0;

protected:
    void OnTimer(UINT_PTR id) override {
        if (id == kFrameTimerId && m_presents > 0) {
            CSkyraidDlg::OnTimer(id);  // one frame drawn, then shown over and over
            const Clock::time_point start = Clock::now();
            const double cpuAtStart = CpuSeconds();
            const std::size_t allocationsAtStart = g_allocations;
            for (int i = 0; i < m_presents; i++) ReleaseDC(GetPlatformWindow(), GetDC(GetPlatformWindow()));
            m_presentAllocations = g_allocations - allocationsAtStart;
            m_presentMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            m_presentCpuMs = (CpuSeconds() - cpuAtStart) * 1000.0;
            EndDialog(IDCANCEL);
            return;
        }
        if (id == kFrameTimerId) {
            const Clock::time_point now = Clock::now();
            if (m_ticks.empty()) m_cpuAtFirstTick = CpuSeconds();
            m_ticks.push_back(now);
            if (now - m_ticks.front() >= std::chrono::duration<double>(m_seconds)) {
                m_cpuAtLastTick = CpuSeconds();
                EndDialog(IDCANCEL);
            }
        }
        const Clock::time_point start = Clock::now();
        const double cpuStart = ThreadCpuMs();
        if (id == kFrameTimerId && m_hall && m_ticks.size() % 5 == 0) {
            // A copy of its own each time (a comment differs), so that the server takes
            // each as a new run rather than answering from what it has.
            m_hall->Submit("meter-" + std::to_string(m_sent) + ".replay",
                           m_recording + "# copy " + std::to_string(m_sent) + "\n");
            m_sent++;
        }
        CSkyraidDlg::OnTimer(id);
        if (id == kFrameTimerId) {
            m_longestTickMs =
                std::max(m_longestTickMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            m_longestTickCpuMs = std::max(m_longestTickCpuMs, ThreadCpuMs() - cpuStart);
        }
    }

private:
    double m_seconds;
    int m_presents;
    HallClient* m_hall;
    std::string m_recording;
};

class CMeterApp : public CWinApp {
public:
    double m_seconds = 60.0;
    int m_scale = 1;
    int m_presents = 0;
    std::string m_hallUrl;
    std::string m_recordingFile;

    BOOL InitInstance() override {
        if (!AfxInitDisplay()) {
            m_nExitCode = 1;
            return FALSE;
        }
        platform::SetViewOptions({m_scale, false, false});
        std::unique_ptr<HallClient> hall;
        std::string recording;
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("skyraid-tick-meter-" + std::to_string(getpid()));
        if (!m_hallUrl.empty()) {
            std::ifstream in(m_recordingFile, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            recording = text.str();
            hall = std::make_unique<HallClient>(m_hallUrl, "meter" + std::to_string(getpid()), folder);
        }
        CMeteredDlg dlg(m_seconds, m_presents, hall.get(), recording);
        dlg.DoModal();
        if (hall) {
            const Clock::time_point start = Clock::now();
            hall.reset();
            std::printf("hall: %d copies of %zu bytes handed over; the end waited %.0f ms for the last ones\n",
                        dlg.m_sent, recording.size(),
                        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            std::printf("hall: %zu runs sent, %zu left in the queue\n",
                        HallRunsFile(folder / "hall-runs").Load().size(), HallQueue(folder / "hall-queue").Names().size());
            std::filesystem::remove_all(folder);
        }
        std::printf("longest tick: %.2f ms, %.2f ms of it on the tick's own thread\n", dlg.m_longestTickMs,
                    dlg.m_longestTickCpuMs);
        if (m_presents > 0) {
            std::printf("present at %dx: %.3f ms a frame, %.3f ms of it on our CPU, %zu allocations in %d frames\n",
                        m_scale, dlg.m_presentMs / m_presents, dlg.m_presentCpuMs / m_presents,
                        dlg.m_presentAllocations, m_presents);
        } else {
            Report(dlg);
        }
        return FALSE;
    }

private:
    void Report(const CMeteredDlg& dlg) {
        const auto& ticks = dlg.m_ticks;
        if (ticks.size() < 2) {
            std::printf("too few ticks\n");
            m_nExitCode = 1;
            return;
        }
        auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
        const double span = ms(ticks.back() - ticks.front());
        const std::size_t intervals = ticks.size() - 1;
        double shortest = 1e9, longest = 0.0;
        std::size_t late = 0;
        for (std::size_t i = 1; i < ticks.size(); i++) {
            const double gap = ms(ticks[i] - ticks[i - 1]);
            shortest = std::min(shortest, gap);
            longest = std::max(longest, gap);
            late += gap > 45.0;
        }
        // Where the last tick fell against where the 40 ms grid says it should.
        const double drift = span - double(intervals) * 40.0;
        const double cpu = dlg.m_cpuAtLastTick - dlg.m_cpuAtFirstTick;
        std::printf("ticks %zu over %.3f s: %.3f ticks/s\n", ticks.size(), span / 1000.0,
                    double(intervals) * 1000.0 / span);
        std::printf("drift of the last tick from the 40 ms grid: %+.1f ms\n", drift);
        std::printf("intervals: shortest %.2f ms, longest %.2f ms, %zu longer than 45 ms\n", shortest,
                    longest, late);
        std::printf("cpu: %.2f s in %.2f s = %.2f %% of one core\n", cpu, span / 1000.0,
                    100.0 * cpu / (span / 1000.0));
    }
};

CMeterApp theMeter;

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--scale" && i + 1 < argc) {
            theMeter.m_scale = std::clamp(std::atoi(argv[++i]), 1, platform::kLargestScale);
        } else if (arg == "--hall" && i + 1 < argc) {
            theMeter.m_hallUrl = argv[++i];
        } else if (arg == "--recording" && i + 1 < argc) {
            theMeter.m_recordingFile = argv[++i];
        } else if (arg == "--presents" && i + 1 < argc) {
            theMeter.m_presents = std::max(1, std::atoi(argv[++i]));
        } else {
            theMeter.m_seconds = std::max(1.0, std::atof(argv[i]));
        }
    }
    return AfxWinMain();
}
