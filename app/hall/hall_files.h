// What the game keeps of the hall of fame, in the user's data folder, plain text written
// atomically: the queue of recordings still to send, the player's token (readable by the
// user alone), and what became of each run sent.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One file a run, named as its recording: the recording as it is to be sent. A run is
// put in before anything is sent and taken out only once the server has it (or refused
// it for good), so a run is never lost; a newer text of the same run replaces the older,
// so the same games are not sent twice.
class HallQueue {
public:
    explicit HallQueue(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    bool Put(const std::string& name, std::string_view recording, std::string* error);
    // The runs waiting, oldest name first. A file that is not a recording is set aside.
    std::vector<std::string> Names() const;
    std::optional<std::string> Read(const std::string& name) const;
    bool Holds(const std::string& name) const;
    void Remove(const std::string& name);
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

// The player's registration with one server.
struct HallToken {
    std::string address;  // the server it is for
    std::string player;
    std::string token;
    bool operator==(const HallToken&) const = default;
};
std::string FormatHallToken(const HallToken& token);
std::optional<HallToken> ParseHallToken(std::string_view text);
// The token file: nothing when there is none; a file that is not one is set aside.
std::optional<HallToken> ReadHallToken(const std::filesystem::path& file);
bool WriteHallToken(const std::filesystem::path& file, const HallToken& token, std::string* error);

// What became of one submission of a run.
struct HallRun {
    std::string recording;  // the recording's file name
    long long run = 0;      // the server's number; 0 when it refused the run outright
    std::string state;      // pending, accepted, rejected (by the replay) or refused
    int games = 0;          // the games that submission proves (its over lines)
    int rank = 0;           // on the board: game `rankGame` of it stands at `rank`
    int rankGame = 0;
    std::string reason;     // of a rejection or a refusal
    bool operator==(const HallRun&) const = default;
};
inline constexpr std::string_view kHallRunsVersionLine = "skyraid-hall-runs 1";
bool ParseHallRuns(std::string_view text, std::vector<HallRun>& runs, std::string& error);
std::string FormatHallRuns(const std::vector<HallRun>& runs);

// The file of HallRuns, shared by every running copy of the program.
class HallRunsFile {
public:
    explicit HallRunsFile(std::filesystem::path file) : m_file(std::move(file)) {}
    std::vector<HallRun> Load() const;
    // Under the lock: read, changed by `change`, written back (the newest kept).
    void Update(const std::function<void(std::vector<HallRun>&)>& change);

private:
    std::filesystem::path m_file;
};

// Where game `game` of a recording stands in the hall, for the table of high scores.
struct GameInHall {
    enum class State { None, Queued, Sent, Accepted, Refused };
    State state = State::None;
    int rank = 0;  // with Accepted, when it is the player's entry on the board
    std::string reason;
};
GameInHall FindGameInHall(const std::vector<HallRun>& runs, const std::string& recording, int game, bool queued);

// How many games a recording's text proves: its over lines.
int GamesProven(std::string_view recording);
