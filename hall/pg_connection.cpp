#include <libpq-fe.h>

#include "connection.h"

namespace {

class PgConnection : public Connection {
public:
    explicit PgConnection(const std::string& url) : m_conn(PQconnectdb(url.c_str())) {
        if (PQstatus(m_conn) != CONNECTION_OK) {
            const std::string why = PQerrorMessage(m_conn);
            PQfinish(m_conn);
            throw DatabaseError("cannot connect to PostgreSQL: " + why);
        }
        Script("SET client_min_messages = warning");
    }
    ~PgConnection() override { PQfinish(m_conn); }

    // PostgreSQL locks rows as they are written; the queue's claim locks its own.
    void Begin(bool) override { Script("BEGIN"); }
    void Commit() override { Script("COMMIT"); }
    void Rollback() override { Script("ROLLBACK"); }
    bool IsPostgres() const override { return true; }

    void Script(const std::string& sql) override {
        Result result(PQexec(m_conn, sql.c_str()), PQclear);
        Check(result.get());
    }

    std::vector<Row> Query(const std::string& sql, const std::vector<Param>& params, bool bytes) override {
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (const Param& p : params) {
            values.push_back(p.value.c_str());
            lengths.push_back(int(p.value.size()));
            formats.push_back(p.blob ? 1 : 0);
        }
        Result result(PQexecParams(m_conn, sql.c_str(), int(params.size()), nullptr, values.data(), lengths.data(),
                                   formats.data(), bytes ? 1 : 0),
                      PQclear);
        Check(result.get());
        std::vector<Row> rows;
        for (int r = 0; r < PQntuples(result.get()); r++) {
            Row row;
            for (int c = 0; c < PQnfields(result.get()); c++) {
                if (PQgetisnull(result.get(), r, c)) {
                    row.emplace_back();
                } else {
                    row.emplace_back(std::string(PQgetvalue(result.get(), r, c), std::size_t(PQgetlength(result.get(), r, c))));
                }
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

private:
    using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;

    void Check(PGresult* result) {
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        throw DatabaseError(result ? PQresultErrorMessage(result) : PQerrorMessage(m_conn));
    }

    PGconn* m_conn;
};

}  // namespace

std::unique_ptr<Connection> OpenPostgres(const std::string& url) { return std::make_unique<PgConnection>(url); }
