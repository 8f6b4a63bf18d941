#include "app/hall/hall_files.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "platform/user_files.h"
#include "replay/high_scores.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTokenVersionLine = "skyraid-hall-token 1";
constexpr std::string_view kRecordingStart = "skyraid-replay ";
// The runs file keeps the newest of these; a table of ten games needs far fewer.
constexpr std::size_t kRunsKept = 500;

bool IsQueueName(const std::string& name) { return IsPlainFileName(name) && name.ends_with(".replay"); }

std::optional<long long> Whole(std::string_view text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || value < 0) return std::nullopt;
    return value;
}

// "key value" lines after a version line: the value of each key.
std::vector<std::pair<std::string, std::string>> KeyLines(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> lines;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) lines.emplace_back(line, "");
        else lines.emplace_back(line.substr(0, blank), line.substr(blank + 1));
    }
    return lines;
}

}  // namespace

bool HallQueue::Put(const std::string& name, std::string_view recording, std::string* error) {
    if (!IsQueueName(name)) {
        if (error) *error = name + ": not a recording's name";
        return false;
    }
    return platform::MakeFolder(m_folder, error) && platform::WriteFileAtomically(m_folder / name, recording, error);
}

std::vector<std::string> HallQueue::Names() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsQueueName(name) || !it->is_regular_file(ec)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> HallQueue::Read(const std::string& name) const {
    std::string error;
    std::optional<std::string> text = platform::ReadWholeFile(m_folder / name, &error);
    if (!text) {
        if (!error.empty()) std::fprintf(stderr, "skyraid: %s\n", error.c_str());
        return std::nullopt;
    }
    if (!text->starts_with(kRecordingStart)) {
        platform::SetAsideBrokenFile(m_folder / name, "not a recording");
        return std::nullopt;
    }
    return text;
}

bool HallQueue::Holds(const std::string& name) const {
    std::error_code ec;
    return IsQueueName(name) && fs::is_regular_file(m_folder / name, ec);
}

void HallQueue::Remove(const std::string& name) {
    std::error_code ec;
    fs::remove(m_folder / name, ec);
}

std::string FormatHallToken(const HallToken& token) {
    return std::string(kTokenVersionLine) + "\naddress " + token.address + "\nplayer " + token.player + "\ntoken " +
           token.token + "\n";
}

std::optional<HallToken> ParseHallToken(std::string_view text) {
    const auto lines = KeyLines(text);
    if (lines.empty() || lines[0].first + " " + lines[0].second != kTokenVersionLine) return std::nullopt;
    HallToken token;
    for (std::size_t i = 1; i < lines.size(); i++) {
        const auto& [key, value] = lines[i];
        if (key == "address") token.address = value;
        else if (key == "player") token.player = value;
        else if (key == "token") token.token = value;
        else if (!key.empty()) return std::nullopt;
    }
    if (token.address.empty() || token.player.empty() || token.token.empty()) return std::nullopt;
    return token;
}

std::optional<HallToken> ReadHallToken(const fs::path& file) {
    std::string error;
    const std::optional<std::string> text = platform::ReadWholeFile(file, &error);
    if (!text) {
        if (!error.empty()) std::fprintf(stderr, "skyraid: %s\n", error.c_str());
        return std::nullopt;
    }
    std::optional<HallToken> token = ParseHallToken(*text);
    if (!token) platform::SetAsideBrokenFile(file, "not a hall of fame token");
    return token;
}

bool WriteHallToken(const fs::path& file, const HallToken& token, std::string* error) {
    return platform::MakeFolder(file.parent_path(), error) &&
           platform::WriteFileAtomically(file, FormatHallToken(token), error, platform::FileAccess::OwnerOnly);
}

bool ParseHallRuns(std::string_view text, std::vector<HallRun>& runs, std::string& error) {
    runs.clear();
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        number++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (number == 1) {
            if (line != kHallRunsVersionLine) {
                error = "line 1: not " + std::string(kHallRunsVersionLine);
                return false;
            }
            continue;
        }
        if (line.empty() || line.starts_with("#")) continue;
        // NAME RUN STATE games N [rank R game G] [REASON...]
        std::istringstream words(line);
        HallRun run;
        std::string runText, gamesWord, gamesText;
        words >> run.recording >> runText >> run.state >> gamesWord >> gamesText;
        const std::optional<long long> id = Whole(runText);
        const std::optional<long long> games = Whole(gamesText);
        const bool stateKnown = run.state == "pending" || run.state == "accepted" || run.state == "rejected" ||
                                run.state == "refused";
        if (!IsQueueName(run.recording) || !id || !stateKnown || gamesWord != "games" || !games) {
            error = "line " + std::to_string(number) + ": not a run";
            return false;
        }
        run.run = *id;
        run.games = int(*games);
        std::string rest;
        std::getline(words, rest);
        if (rest.starts_with(" rank ")) {
            std::istringstream rank(rest);
            std::string rankWord, rankText, gameWord, gameText;
            rank >> rankWord >> rankText >> gameWord >> gameText;
            const std::optional<long long> r = Whole(rankText), g = Whole(gameText);
            if (!r || !g || gameWord != "game") {
                error = "line " + std::to_string(number) + ": not a rank";
                return false;
            }
            run.rank = int(*r);
            run.rankGame = int(*g);
            rest.clear();  // what follows the rank, if anything (getline leaves it at the end)
            std::getline(rank, rest);
        }
        if (rest.starts_with(" ")) rest.erase(0, 1);
        run.reason = rest;
        runs.push_back(std::move(run));
    }
    if (number == 0) {
        error = "line 1: empty";
        return false;
    }
    return true;
}

std::string FormatHallRuns(const std::vector<HallRun>& runs) {
    std::string text = std::string(kHallRunsVersionLine) + "\n";
    for (const HallRun& run : runs) {
        text += run.recording + " " + std::to_string(run.run) + " " + run.state + " games " + std::to_string(run.games);
        if (run.rank > 0) text += " rank " + std::to_string(run.rank) + " game " + std::to_string(run.rankGame);
        std::string reason = run.reason;
        std::replace(reason.begin(), reason.end(), '\n', ' ');
        if (!reason.empty()) text += " " + reason;
        text += "\n";
    }
    return text;
}

std::vector<HallRun> HallRunsFile::Load() const {
    std::string error;
    const std::optional<std::string> text = platform::ReadWholeFile(m_file, &error);
    std::vector<HallRun> runs;
    if (!text) return runs;
    if (!ParseHallRuns(*text, runs, error)) {
        platform::SetAsideBrokenFile(m_file, error);
        runs.clear();
    }
    return runs;
}

void HallRunsFile::Update(const std::function<void(std::vector<HallRun>&)>& change) {
    platform::FileLock lock(m_file);
    std::vector<HallRun> runs = Load();
    change(runs);
    if (runs.size() > kRunsKept) runs.erase(runs.begin(), runs.end() - std::ptrdiff_t(kRunsKept));
    std::string error;
    if (!platform::MakeFolder(m_file.parent_path(), &error) ||
        !platform::WriteFileAtomically(m_file, FormatHallRuns(runs), &error)) {
        std::fprintf(stderr, "skyraid: %s\n", error.c_str());
    }
}

GameInHall FindGameInHall(const std::vector<HallRun>& runs, const std::string& recording, int game, bool queued) {
    GameInHall found;
    const HallRun* latest = nullptr;
    for (const HallRun& run : runs) {
        if (run.recording != recording) continue;
        if (run.rank > 0 && run.rankGame == game && run.state == "accepted") found.rank = run.rank;
        if (run.games >= game) latest = &run;  // the file lists them oldest first
    }
    if (!latest) {
        found.state = queued ? GameInHall::State::Queued : GameInHall::State::None;
        found.rank = 0;
        return found;
    }
    if (latest->state == "pending") found.state = GameInHall::State::Sent;
    if (latest->state == "accepted") found.state = GameInHall::State::Accepted;
    if (latest->state == "rejected" || latest->state == "refused") {
        found.state = GameInHall::State::Refused;
        found.reason = latest->reason;
    }
    if (found.state != GameInHall::State::Accepted) found.rank = 0;
    return found;
}

int GamesProven(std::string_view recording) {
    int games = 0;
    std::size_t at = 0;
    while ((at = recording.find("\nover ", at)) != std::string_view::npos) {
        games++;
        at++;
    }
    return games;
}
