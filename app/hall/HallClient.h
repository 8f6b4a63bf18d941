// The game's side of the hall of fame: runs sent to the server in the background, so that
// no frame tick and no key ever waits on the network for it. On the desktops one worker
// thread does every request and every file of the hall, and the game's thread only hands
// it texts and reads what it last learnt (hall_worker_thread.cpp); the page has no
// threads, and the same work runs on its one thread between two events, suspended while
// a request is on its way (hall_worker_page.cpp). It draws nothing from the game's random
// generator and touches nothing of the game.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/hall/hall_files.h"
#include "app/hall/hall_task.h"
#include "platform/network.h"

// Why the player is asked for a name.
struct NameWanted {
    enum class Why { First, Taken, NotAllowed, Unreachable };
    Why why = Why::First;
    std::string name;    // the one that did not do
    std::string reason;  // the server's (not allowed) or the network's (unreachable)
};

class HallClient {
public:
    // `address` as HallAddress made it; `player` the settings' name, empty for none;
    // `dataFolder` where the token, the queue and the runs file live.
    HallClient(std::string address, std::string player, std::filesystem::path dataFolder);
    // Whatever was handed over is in the queue folder before it returns; it tries to send
    // it for a few seconds at most, and leaves the rest for the next start.
    ~HallClient();
    HallClient(const HallClient&) = delete;
    HallClient& operator=(const HallClient&) = delete;

    // The recording of a run as it stands (`name`: its file name), to be sent.
    void Submit(const std::string& name, std::string recording);

    // The name dialog: whether the worker waits for a name (and why); the name chosen;
    // no name at all this run (the runs wait in the queue).
    std::optional<NameWanted> WantsName() const;
    void ChooseName(const std::string& name);
    void DeclineName();
    // Whether the name chosen is registered (true), still on its way (nothing), or not
    // (false: WantsName says why).
    std::optional<bool> NameOutcome() const;

    // What became of the runs sent, and whether a recording still waits to be sent.
    std::vector<HallRun> Runs() const;
    bool Queued(const std::string& name) const;
    std::string BoardUrl() const;

    // How often the queue is tried again when the server could not be reached.
    static constexpr std::chrono::minutes kRetry{3};

private:
    struct Job {
        std::string name;
        std::string recording;
    };
    using Clock = std::chrono::steady_clock;

    // A request and its answer: waited for on the worker's thread, or answered later on
    // the page's.
    struct Exchange {
        HallClient& client;
        platform::HttpRequest request;
        platform::HttpAnswer answer;
        bool await_ready();
        void await_suspend(hall_co::coroutine_handle<> work);
        platform::HttpAnswer await_resume() { return std::move(answer); }
    };
    // Until `until`, or sooner when the game hands something over (HasWork).
    struct Pause {
        HallClient& client;
        Clock::time_point until;
        bool await_ready();
        void await_suspend(hall_co::coroutine_handle<> work);
        void await_resume() {}
    };

    // Starts Work where the worker's work is done, and tells it there is more.
    void StartWork();
    void Wake();
    bool HasWork() const;  // under m_mutex
    HallTask<void> Work();
    void QueueJobs(std::vector<Job> jobs);
    HallTask<bool> Register(const std::string& name);
    // Sends what the queue holds; false when the server could not be reached.
    HallTask<bool> SendQueue();
    // Asks how the runs sent are doing; true while one is still being verified.
    HallTask<bool> FollowRuns();
    void Record(const HallRun& run);
    bool GiveUp() const;

    const std::string m_address;
    const std::string m_player;
    const std::filesystem::path m_tokenFile;
    HallQueue m_queue;
    HallRunsFile m_runs;

    // Shared with the game's thread, under m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Job> m_jobs;
    std::optional<std::string> m_chosenName;
    std::optional<NameWanted> m_wantsName;
    std::optional<bool> m_nameOutcome;
    bool m_declined = false;
    bool m_stopping = false;
    Clock::time_point m_stopBy{};

    // The worker's own.
    std::optional<HallToken> m_token;
    bool m_settingsNameTried = false;
    std::map<std::string, int> m_gamesQueued;  // per recording, this run
    std::vector<long long> m_following;         // runs sent and not yet verified
    Clock::time_point m_followUntil{};

    // The desktops': the worker.
    std::thread m_thread;
    // The page's: the work suspended in a Pause (and which pause it is, so that a late
    // call for an earlier one does nothing), and whether this client is still there
    // when a call comes.
    void ResumeAfter(int ms);
    hall_co::coroutine_handle<> m_paused;
    unsigned m_pauseNumber = 0;
    std::optional<HallTask<void>> m_work;
    std::shared_ptr<HallClient*> m_self;
};
