#include "app/hall/HallClient.h"

#include <algorithm>
#include <cstdio>

#include "app/hall/hall_protocol.h"
#include "platform/network.h"
#include "platform/user_files.h"

namespace {

using namespace std::chrono_literals;

// How often, and how long, a run sent is asked after while the server verifies it.
constexpr auto kFollowEvery = 1s;
constexpr auto kFollowFor = 2min;

}  // namespace

HallClient::HallClient(std::string address, std::string player, std::filesystem::path dataFolder)
    : m_address(std::move(address)),
      m_player(std::move(player)),
      m_tokenFile(dataFolder / "hall-token"),
      m_queue(dataFolder / "hall-queue"),
      m_runs(dataFolder / "hall-runs") {
    StartWork();
}

void HallClient::Submit(const std::string& name, std::string recording) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({name, std::move(recording)});
    }
    Wake();
}

std::optional<NameWanted> HallClient::WantsName() const {
    std::lock_guard lock(m_mutex);
    if (m_declined || m_chosenName) return std::nullopt;
    return m_wantsName;
}

void HallClient::ChooseName(const std::string& name) {
    {
        std::lock_guard lock(m_mutex);
        m_chosenName = name;
        m_nameOutcome.reset();
    }
    Wake();
}

void HallClient::DeclineName() {
    std::lock_guard lock(m_mutex);
    m_declined = true;
}

std::optional<bool> HallClient::NameOutcome() const {
    std::lock_guard lock(m_mutex);
    return m_nameOutcome;
}

std::vector<HallRun> HallClient::Runs() const { return m_runs.Load(); }

bool HallClient::Queued(const std::string& name) const { return m_queue.Holds(name); }

std::string HallClient::BoardUrl() const { return HallBoardUrl(m_address); }

bool HallClient::HasWork() const { return m_stopping || !m_jobs.empty() || m_chosenName; }

bool HallClient::GiveUp() const {
    std::lock_guard lock(m_mutex);
    return m_stopping && Clock::now() > m_stopBy;
}

// What is awaited is always a named object: GCC 12 ends some temporaries awaited in a
// coroutine twice (a task's frame, a request's strings).
HallTask<void> HallClient::Work() {
    m_token = ReadHallToken(m_tokenFile);
    if (m_token && m_token->address != m_address) m_token.reset();  // another server's player
    Clock::time_point nextTry = Clock::now();  // the queue left by the last run, at once
    for (;;) {
        co_await Pause{*this, nextTry};
        std::vector<Job> jobs;
        std::optional<std::string> chosen;
        bool stopping = false;
        {
            std::lock_guard lock(m_mutex);
            jobs.swap(m_jobs);
            chosen.swap(m_chosenName);
            stopping = m_stopping;
        }
        QueueJobs(std::move(jobs));
        if (chosen) {
            HallTask<bool> registering = Register(*chosen);
            co_await registering;
        }
        bool reached = true;
        bool following = false;
        if (!m_token && !m_queue.Names().empty()) {
            // The first run to send: the player's name from the settings, or asked for.
            if (!m_player.empty() && !m_settingsNameTried) {
                m_settingsNameTried = true;
                HallTask<bool> registering = Register(m_player);
                reached = co_await registering;
            } else {
                std::lock_guard lock(m_mutex);
                if (!m_wantsName) m_wantsName = NameWanted{};
            }
        }
        if (m_token) {
            HallTask<bool> sending = SendQueue();
            reached = co_await sending;
        }
        if (reached && !stopping) {
            HallTask<bool> asking = FollowRuns();
            following = co_await asking;
        }
        if (stopping) break;
        nextTry = Clock::now() + (following ? std::chrono::duration_cast<Clock::duration>(kFollowEvery)
                                            : std::chrono::duration_cast<Clock::duration>(kRetry));
    }
}

void HallClient::QueueJobs(std::vector<Job> jobs) {
    if (jobs.empty()) return;
    std::string error;
    platform::MakeFolder(m_queue.Folder(), &error);
    platform::FileLock lock(m_queue.Folder() / "send");
    for (const Job& job : jobs) {
        // A text proves only the games it ends; a later text of the same run that proves
        // no more than the one sent already would only send those games again.
        const int games = GamesProven(job.recording);
        int& queued = m_gamesQueued[job.name];
        if (games == 0 || (games <= queued && !m_queue.Holds(job.name))) continue;
        if (!m_queue.Put(job.name, job.recording, &error)) {
            std::fprintf(stderr, "skyraid: the hall of fame's queue: %s\n", error.c_str());
            continue;
        }
        queued = std::max(queued, games);
    }
}

HallTask<bool> HallClient::Register(const std::string& name) {
    platform::HttpRequest request;
    request.method = "POST";
    request.url = HallUrl(m_address, "/api/players");
    request.contentType = "application/json";
    request.body = PlayerRequestBody(name);
    Exchange exchange{*this, request, {}};
    const platform::HttpAnswer answer = co_await exchange;
    const Registration registration = ReadRegistration({answer.status, answer.body, answer.error});
    const bool fromSettings = name == m_player && !m_wantsName;
    std::optional<NameWanted> wanted;
    switch (registration.outcome) {
        case Registration::Outcome::Registered: {
            m_token = HallToken{m_address, registration.player, registration.token};
            std::string error;
            if (!WriteHallToken(m_tokenFile, *m_token, &error)) {
                std::fprintf(stderr, "skyraid: the hall of fame's token is kept for this run only: %s\n",
                             error.c_str());
            }
            break;
        }
        case Registration::Outcome::Taken: wanted = NameWanted{NameWanted::Why::Taken, name, ""}; break;
        case Registration::Outcome::NotAllowed:
            wanted = NameWanted{NameWanted::Why::NotAllowed, name, registration.reason};
            break;
        case Registration::Outcome::TryLater:
            // The settings' name is tried again later without a word; a name typed in the
            // dialog is told there.
            if (fromSettings) m_settingsNameTried = false;
            else wanted = NameWanted{NameWanted::Why::Unreachable, name, registration.reason};
            break;
    }
    std::lock_guard lock(m_mutex);
    m_wantsName = wanted;
    m_nameOutcome = registration.outcome == Registration::Outcome::Registered;
    co_return registration.outcome != Registration::Outcome::TryLater;
}

HallTask<bool> HallClient::SendQueue() {
    std::string error;
    platform::MakeFolder(m_queue.Folder(), &error);
    // Another copy of the program sends the same queue: one at a time, so that no run
    // is sent by both.
    platform::FileLock lock(m_queue.Folder() / "send");
    for (const std::string& name : m_queue.Names()) {
        if (GiveUp()) co_return false;
        const std::optional<std::string> recording = m_queue.Read(name);
        if (!recording) continue;
        platform::HttpRequest request;
        request.method = "POST";
        request.url = HallUrl(m_address, "/api/runs");
        request.contentType = "text/plain";
        request.body = *recording;
        request.bearerToken = m_token->token;
        Exchange exchange{*this, request, {}};
        const platform::HttpAnswer answer = co_await exchange;
        const Submission submission = ReadSubmission({answer.status, answer.body, answer.error});
        const int games = GamesProven(*recording);
        switch (submission.outcome) {
            case Submission::Outcome::Sent:
                Record({name, submission.run, "pending", games, 0, 0, ""});
                m_queue.Remove(name);
                m_following.push_back(submission.run);
                m_followUntil = Clock::now() + kFollowFor;
                break;
            case Submission::Outcome::Refused:
                Record({name, 0, "refused", games, 0, 0, submission.reason});
                m_queue.Remove(name);
                break;
            case Submission::Outcome::NoPlayer:
                // The server does not know this player (its data begun afresh): a name is
                // asked for again, and the runs wait for it.
                platform::SetAsideBrokenFile(m_tokenFile, "the hall of fame does not know this player");
                m_token.reset();
                m_settingsNameTried = false;
                co_return true;
            case Submission::Outcome::TryLater:
                std::fprintf(stderr, "skyraid: the hall of fame cannot be reached (%s); runs wait in %s\n",
                             submission.reason.c_str(), m_queue.Folder().string().c_str());
                co_return false;
        }
    }
    co_return true;
}

HallTask<bool> HallClient::FollowRuns() {
    bool verdicts = false;
    for (auto it = m_following.begin(); it != m_following.end();) {
        platform::HttpRequest request;
        request.url = HallUrl(m_address, "/api/runs/" + std::to_string(*it));
        Exchange exchange{*this, request, {}};
        const platform::HttpAnswer answer = co_await exchange;
        const RunVerdict verdict = ReadRunVerdict({answer.status, answer.body, answer.error});
        if (verdict.state == RunVerdict::State::Accepted || verdict.state == RunVerdict::State::Rejected) {
            const long long run = *it;
            const std::string state = verdict.state == RunVerdict::State::Accepted ? "accepted" : "rejected";
            m_runs.Update([&](std::vector<HallRun>& runs) {
                for (HallRun& r : runs) {
                    if (r.run == run) {
                        r.state = state;
                        r.reason = verdict.reason;
                    }
                }
            });
            verdicts = true;
            it = m_following.erase(it);
        } else {
            ++it;
        }
    }
    if (verdicts) {
        // Where the player's accepted games stand now.
        platform::HttpRequest request;
        request.url = HallUrl(m_address, "/api/board?period=all&limit=1000");
        Exchange exchange{*this, request, {}};
        const platform::HttpAnswer answer = co_await exchange;
        if (answer.status == 200) {
            const std::vector<BoardPlace> board = ReadBoard({answer.status, answer.body, answer.error});
            m_runs.Update([&](std::vector<HallRun>& runs) {
                for (HallRun& r : runs) {
                    const auto place = std::find_if(board.begin(), board.end(),
                                                    [&](const BoardPlace& p) { return p.run == r.run && r.run > 0; });
                    r.rank = place == board.end() ? 0 : place->rank;
                    r.rankGame = place == board.end() ? 0 : place->game;
                }
            });
        }
    }
    if (Clock::now() > m_followUntil) m_following.clear();
    co_return !m_following.empty();
}

void HallClient::Record(const HallRun& run) {
    m_runs.Update([&](std::vector<HallRun>& runs) {
        const auto same = std::find_if(runs.begin(), runs.end(), [&](const HallRun& r) {
            return r.run != 0 && r.run == run.run && r.recording == run.recording;
        });
        if (same != runs.end()) *same = run;
        else runs.push_back(run);
    });
}
