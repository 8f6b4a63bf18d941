#include <ctime>
#include <stdexcept>

#include "connection.h"
#include "migrations.h"
#include "store.h"

namespace {

std::int64_t Number(const std::optional<std::string>& value) { return value ? std::stoll(*value) : 0; }



class SqlStore : public Store {
public:
    explicit SqlStore(std::unique_ptr<Connection> db) : m_db(std::move(db)) {}

    void Migrate() override {
        Transaction t(*m_db, true);
        // Processes starting together take turns: the first applies, the others see it.
        if (m_db->IsPostgres()) m_db->Query("SELECT pg_advisory_xact_lock(8480)");
        m_db->Script("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied BIGINT NOT NULL)");
        for (const Migration& migration : Migrations(m_db->IsPostgres())) {
            const auto done = m_db->Query("SELECT 1 FROM schema_migrations WHERE version = $1",
                                          {std::int64_t(migration.number)});
            if (!done.empty()) continue;
            m_db->Script(migration.sql);
            m_db->Query("INSERT INTO schema_migrations (version, applied) VALUES ($1, $2)",
                        {std::int64_t(migration.number), std::int64_t(std::time(nullptr))});
        }
        t.Commit();
    }

    std::optional<std::int64_t> AddPlayer(const std::string& name, const std::string& nameKey,
                                          const std::string& tokenHash, std::int64_t now) override {
        const auto rows = m_db->Query(
            "INSERT INTO players (name, name_key, token_hash, created) VALUES ($1, $2, $3, $4) "
            "ON CONFLICT (name_key) DO NOTHING RETURNING id",
            {name, nameKey, tokenHash, now});
        if (rows.empty()) return std::nullopt;
        return Number(rows[0][0]);
    }

    std::optional<PlayerRecord> PlayerByToken(const std::string& tokenHash) override {
        const auto rows = m_db->Query("SELECT id, name FROM players WHERE token_hash = $1", {tokenHash});
        if (rows.empty()) return std::nullopt;
        return PlayerRecord{Number(rows[0][0]), rows[0][1].value_or("")};
    }

    std::int64_t AddRun(std::int64_t player, const std::string& sha256, const std::string& recording,
                        std::int64_t now, bool& created) override {
        const auto rows = m_db->Query(
            "INSERT INTO runs (player_id, sha256, recording, submitted, state) VALUES ($1, $2, $3, $4, 'pending') "
            "ON CONFLICT (sha256) DO NOTHING RETURNING id",
            {player, sha256, Param::Blob(recording), now});
        created = !rows.empty();
        if (created) return Number(rows[0][0]);
        const auto existing = m_db->Query("SELECT id FROM runs WHERE sha256 = $1", {sha256});
        if (existing.empty()) throw DatabaseError("a run vanished while it was looked up");
        return Number(existing[0][0]);
    }

    std::optional<RunRecord> Run(std::int64_t id) override {
        Transaction t(*m_db, false);
        const auto rows = m_db->Query(
            "SELECT r.id, p.name, r.state, r.reason, r.submitted FROM runs r JOIN players p ON p.id = r.player_id "
            "WHERE r.id = $1",
            {id});
        if (rows.empty()) return std::nullopt;
        RunRecord run{Number(rows[0][0]), rows[0][1].value_or(""), rows[0][2].value_or(""), rows[0][3].value_or(""),
                      Number(rows[0][4]), {}};
        if (run.status == "verifying") run.status = "pending";
        for (const Row& g : m_db->Query("SELECT game, score, ticks FROM games WHERE run_id = $1 ORDER BY game", {id})) {
            run.games.push_back({int(Number(g[0])), int(Number(g[1])), long(Number(g[2]))});
        }
        t.Commit();
        return run;
    }

    std::optional<std::string> Recording(std::int64_t id) override {
        const auto rows = m_db->Query("SELECT recording FROM runs WHERE id = $1", {id}, true);
        if (rows.empty()) return std::nullopt;
        return rows[0][0].value_or("");
    }

    std::vector<BoardEntry> Board(std::int64_t week, int limit) override {
        const auto rows = m_db->Query(
            "SELECT p.name, b.score, b.ticks, b.submitted, b.run_id, b.game FROM best_games b "
            "JOIN players p ON p.id = b.player_id WHERE b.week = $1 "
            "ORDER BY b.score DESC, b.submitted, b.run_id, b.game LIMIT $2",
            {week, std::int64_t(limit)});
        std::vector<BoardEntry> board;
        for (const Row& r : rows) {
            board.push_back({r[0].value_or(""), int(Number(r[1])), long(Number(r[2])), Number(r[3]), Number(r[4]),
                             int(Number(r[5]))});
        }
        return board;
    }

    std::optional<ClaimedRun> Claim(const std::string& worker, std::int64_t now, std::int64_t staleBefore) override {
        Transaction t(*m_db, true);
        // SKIP LOCKED: workers sharing the database each take a different run without
        // waiting on one another. SQLite's write lock, taken at BEGIN, serializes them.
        const std::string lock = m_db->IsPostgres() ? " FOR UPDATE SKIP LOCKED" : "";
        const auto rows = m_db->Query(
            "UPDATE runs SET state = 'verifying', claimed_by = $1, claimed_at = $2 WHERE id = ("
            "  SELECT id FROM runs WHERE state = 'pending' OR (state = 'verifying' AND claimed_at < $3)"
            "  ORDER BY id LIMIT 1" + lock + ") RETURNING id",
            {worker, now, staleBefore});
        if (rows.empty()) return std::nullopt;
        ClaimedRun claimed{Number(rows[0][0]), {}};
        claimed.recording = m_db->Query("SELECT recording FROM runs WHERE id = $1", {claimed.id}, true)[0][0].value_or("");
        t.Commit();
        return claimed;
    }

    int Release(const std::string& worker) override {
        return int(m_db->Query("UPDATE runs SET state = 'pending', claimed_by = NULL, claimed_at = NULL "
                               "WHERE state = 'verifying' AND claimed_by = $1 RETURNING id",
                               {worker})
                       .size());
    }

    void Finish(std::int64_t run, const Verdict& verdict, std::int64_t now) override {
        Transaction t(*m_db, true);
        const auto rows = m_db->Query(
            "UPDATE runs SET state = $1, reason = $2, verified_at = $3 WHERE id = $4 RETURNING player_id, submitted",
            {verdict.accepted ? "accepted" : "rejected", verdict.reason, now, run});
        if (rows.empty()) return;
        m_db->Query("DELETE FROM games WHERE run_id = $1", {run});
        const std::int64_t player = Number(rows[0][0]);
        const std::int64_t submitted = Number(rows[0][1]);
        for (const ProvenGame& g : verdict.games) {
            m_db->Query("INSERT INTO games (run_id, game, player_id, score, ticks, submitted, week) "
                        "VALUES ($1, $2, $3, $4, $5, $6, $7)",
                        {run, std::int64_t(g.game), player, std::int64_t(g.score), std::int64_t(g.ticks), submitted,
                         WeekStart(submitted)});
            for (const std::int64_t week : {std::int64_t(0), WeekStart(submitted)}) {
                // Kept when better: a higher score, or as high and earlier.
                m_db->Query(
                    "INSERT INTO best_games (week, player_id, score, submitted, run_id, game, ticks) "
                    "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (week, player_id) DO UPDATE SET "
                    "score = excluded.score, submitted = excluded.submitted, run_id = excluded.run_id, "
                    "game = excluded.game, ticks = excluded.ticks "
                    "WHERE (-excluded.score, excluded.submitted, excluded.run_id, excluded.game) < "
                    "(-best_games.score, best_games.submitted, best_games.run_id, best_games.game)",
                    {week, player, std::int64_t(g.score), submitted, run, std::int64_t(g.game), std::int64_t(g.ticks)});
            }
        }
        t.Commit();
    }

private:
    std::unique_ptr<Connection> m_db;
};

}  // namespace

std::int64_t WeekStart(std::int64_t seconds) {
    const std::int64_t day = seconds / 86400;
    return (day - (day + 3) % 7) * 86400;  // 1 January 1970 was a Thursday
}

std::unique_ptr<Store> OpenStore(const std::string& url) {
    if (url.rfind("sqlite:", 0) == 0) return std::make_unique<SqlStore>(OpenSqlite(url.substr(7)));
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        return std::make_unique<SqlStore>(OpenPostgres(url));
    }
    throw std::invalid_argument("--db takes sqlite:PATH or postgresql://...");
}
