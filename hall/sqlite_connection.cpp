#include <sqlite3.h>

#include <filesystem>

#include "connection.h"

namespace {

class SqliteConnection : public Connection {
public:
    explicit SqliteConnection(const std::string& path) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            const std::string why = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close(m_db);
            throw DatabaseError("cannot open " + path + ": " + why);
        }
        // Another process (a second worker, the benchmark) may hold the write lock a moment.
        sqlite3_busy_timeout(m_db, 10000);
        // WAL: readers never wait on the writer. FULL: a commit is on the disk before the
        // answer that it happened.
        Script("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
    }
    ~SqliteConnection() override { sqlite3_close(m_db); }

    void Begin(bool write) override { Script(write ? "BEGIN IMMEDIATE" : "BEGIN"); }
    void Commit() override { Script("COMMIT"); }
    void Rollback() override { Script("ROLLBACK"); }
    bool IsPostgres() const override { return false; }

    void Script(const std::string& sql) override {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string why = error ? error : sqlite3_errmsg(m_db);
            sqlite3_free(error);
            throw DatabaseError(why);
        }
    }

    std::vector<Row> Query(const std::string& sql, const std::vector<Param>& params, bool) override {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) {
            throw DatabaseError(sqlite3_errmsg(m_db));
        }
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(stmt, sqlite3_finalize);
        for (std::size_t i = 0; i < params.size(); i++) {
            std::string name = "$";  // "$" + ... trips GCC 12's -Wrestrict at -O2
            name += std::to_string(i + 1);
            const int index = sqlite3_bind_parameter_index(stmt, name.c_str());
            if (index == 0) continue;
            const Param& p = params[i];
            const int rc = p.blob ? sqlite3_bind_blob(stmt, index, p.value.data(), int(p.value.size()), SQLITE_TRANSIENT)
                                  : sqlite3_bind_text(stmt, index, p.value.data(), int(p.value.size()), SQLITE_TRANSIENT);
            if (rc != SQLITE_OK) throw DatabaseError(sqlite3_errmsg(m_db));
        }
        std::vector<Row> rows;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) throw DatabaseError(sqlite3_errmsg(m_db));
            Row row;
            for (int c = 0; c < sqlite3_column_count(stmt); c++) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    row.emplace_back();
                    continue;
                }
                const void* data = sqlite3_column_blob(stmt, c);
                const int size = sqlite3_column_bytes(stmt, c);
                row.emplace_back(size > 0 ? std::string(static_cast<const char*>(data), std::size_t(size)) : std::string());
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
};

}  // namespace

std::unique_ptr<Connection> OpenSqlite(const std::string& path) { return std::make_unique<SqliteConnection>(path); }
