// The hall's database: players, runs and the queue of runs to verify, the proven games.
// One interface, two backends (SQLite, PostgreSQL) with the same schema and behaviour.
// Every call is one transaction, committed before it returns; SQL takes only bound
// parameters. A Store is used by one thread at a time (each caller opens its own).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "verifier.h"

struct PlayerRecord {
    std::int64_t id = 0;
    std::string name;
};

struct RunRecord {
    std::int64_t id = 0;
    std::string player;
    std::string status;  // pending, accepted, rejected (a run being verified is pending)
    std::string reason;
    std::int64_t submitted = 0;  // Unix seconds
    std::vector<ProvenGame> games;
};

struct BoardEntry {
    std::string player;
    int score = 0;
    long ticks = 0;
    std::int64_t date = 0;  // Unix seconds: when its run was submitted
    std::int64_t run = 0;
    int game = 0;
};

struct ClaimedRun {
    std::int64_t id = 0;
    std::string recording;
};

class Store {
public:
    virtual ~Store() = default;

    // Applies the numbered migrations not applied yet, in one transaction.
    virtual void Migrate() = 0;
    // Nothing when the name's key is taken.
    virtual std::optional<std::int64_t> AddPlayer(const std::string& name, const std::string& nameKey,
                                                  const std::string& tokenHash, std::int64_t now) = 0;
    virtual std::optional<PlayerRecord> PlayerByToken(const std::string& tokenHash) = 0;
    // The run the recording became; `created` false when the same recording was there.
    virtual std::int64_t AddRun(std::int64_t player, const std::string& sha256, const std::string& recording,
                                std::int64_t now, bool& created) = 0;
    virtual std::optional<RunRecord> Run(std::int64_t id) = 0;
    virtual std::optional<std::string> Recording(std::int64_t id) = 0;
    // Each player's best proven game, best first, a tie going to the earlier: of all
    // time (`week` 0) or of the week that began at `week` (WeekStart).
    virtual std::vector<BoardEntry> Board(std::int64_t week, int limit) = 0;

    // The oldest run waiting, claimed for `worker`: one no one claimed, or one whose
    // claim is older than `staleBefore` (its worker went away).
    virtual std::optional<ClaimedRun> Claim(const std::string& worker, std::int64_t now,
                                            std::int64_t staleBefore) = 0;
    // Runs claimed by `worker` go back to the queue: that worker starts again, so what it
    // had claimed died with it.
    virtual int Release(const std::string& worker) = 0;
    virtual void Finish(std::int64_t run, const Verdict& verdict, std::int64_t now) = 0;
};

// Monday 00:00 UTC of the week that holds `seconds` (Unix time).
std::int64_t WeekStart(std::int64_t seconds);

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."); throws with a reason.
std::unique_ptr<Store> OpenStore(const std::string& url);
