// One connection to the database, as the store needs it: transactions, statements with
// bound parameters ($1, $2, ... in both dialects), and scripts for the migrations.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct Param {
    std::string value;
    bool blob = false;  // bytes, not text

    Param(std::string text) : value(std::move(text)) {}
    Param(const char* text) : value(text) {}
    Param(std::int64_t number) : value(std::to_string(number)) {}
    static Param Blob(std::string bytes) {
        Param p(std::move(bytes));
        p.blob = true;
        return p;
    }
};

using Row = std::vector<std::optional<std::string>>;

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Connection {
public:
    virtual ~Connection() = default;
    // `write`: the transaction will write, so SQLite takes the write lock at once rather
    // than failing to upgrade a read lock later.
    virtual void Begin(bool write) = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // `bytes`: the one column is returned as raw bytes (a blob).
    virtual std::vector<Row> Query(const std::string& sql, const std::vector<Param>& params = {},
                                   bool bytes = false) = 0;
    virtual void Script(const std::string& sql) = 0;
    virtual bool IsPostgres() const = 0;
};

std::unique_ptr<Connection> OpenSqlite(const std::string& path);
std::unique_ptr<Connection> OpenPostgres(const std::string& url);

// A transaction rolled back unless committed.
class Transaction {
public:
    Transaction(Connection& db, bool write) : m_db(db) { m_db.Begin(write); }
    ~Transaction() {
        if (!m_done) {
            try {
                m_db.Rollback();
            } catch (const std::exception&) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        m_db.Commit();
        m_done = true;
    }

private:
    Connection& m_db;
    bool m_done = false;
};
