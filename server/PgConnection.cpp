/*
 * Opens a libpq connection and runs parameterized statements on it, turning libpq results into
 * PgResult objects that share one pg_result and free it with PQclear when the last copy goes.
 * Every query path (exec, change, script) ends in fail() when the result is not OK. fail() sorts
 * the failure into StoreUnavailable when the connection dropped or the SQLSTATE names an
 * unreachable server, and into StoreError for anything else. change() alone turns a unique
 * violation into a false return.
 */
#include "server/PgConnection.h"

#include <libpq-fe.h>

#include <cstring>
#include <vector>

namespace tv::server {

namespace {

// SQLSTATE for unique_violation; change() compares the result's state with it to report a refused
// duplicate instead of throwing.
constexpr const char* kUniqueViolation = "23505";

// Connection exceptions (class 08), and the server shutting down or not yet
// taking connections (57P01 to 57P03): worth trying again.
bool IsUnavailable(const char* state) {
    // A missing SQLSTATE also counts, which covers a null result where no error fields exist; e.g.
    // "08006" and "57P01" match, "23505" does not.
    return state == nullptr || std::strncmp(state, "08", 2) == 0 || std::strncmp(state, "57P0", 4) == 0;
}

}  // namespace

PgResult::PgResult(pg_result* result) : result_(result, PQclear) {}
int PgResult::rows() const { return PQntuples(result_.get()); }
std::string PgResult::text(int row, int column) const {
    // The length from PQgetlength is used instead of the terminating NUL, so bytes after an
    // embedded NUL are kept; a NULL field comes back empty.
    return std::string(PQgetvalue(result_.get(), row, column),
                       static_cast<std::size_t>(PQgetlength(result_.get(), row, column)));
}
std::int64_t PgResult::integer(int row, int column) const {
    // Text that is not a number, or a NULL field, yields 0 rather than an error.
    return std::strtoll(PQgetvalue(result_.get(), row, column), nullptr, 10);
}
bool PgResult::isNull(int row, int column) const { return PQgetisnull(result_.get(), row, column) != 0; }
// PQcmdTuples gives an empty string for commands that report no count, which atoi turns into 0.
int PgResult::changed() const { return std::atoi(PQcmdTuples(result_.get())); }
bool PgResult::ok() const {
    auto status = PQresultStatus(result_.get());
    // A null result reports PGRES_FATAL_ERROR, so ok() is false for it.
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}
const char* PgResult::stateText() const {
    return result_ ? PQresultErrorField(result_.get(), PG_DIAG_SQLSTATE) : nullptr;
}
std::string PgResult::state() const {
    const char* s = stateText();
    return s ? s : "";
}
std::string PgResult::message(pg_conn* conn) const {
    const char* m = result_ ? PQresultErrorMessage(result_.get()) : "";
    // Falls back to the connection's message when the result carries none, e.g. when no result was
    // produced at all.
    return m && *m ? m : PQerrorMessage(conn);
}

PgConnection::PgConnection(const std::string& conninfo) {
    // The text is expanded as a connection string or URI; the settings after it win.
    const char* keys[] = {"dbname", "client_encoding", "connect_timeout", "application_name", "options", nullptr};
    const char* values[] = {conninfo.c_str(), "LATIN1", "5", "hearthlink-server", "-c client_min_messages=warning",
                            nullptr};
    // The final 1 (expand_dbname) makes libpq parse the dbname value as a full connection string
    // or URI.
    conn_ = PQconnectdbParams(keys, values, 1);
    if (conn_ == nullptr) throw StoreUnavailable("postgresql: out of memory");
    // A throwing constructor runs no destructor, so the failed connection is finished and conn_
    // cleared here before the exception leaves.
    if (PQstatus(conn_) != CONNECTION_OK) {
        std::string why = PQerrorMessage(conn_);
        PQfinish(conn_);
        conn_ = nullptr;
        throw StoreUnavailable("postgresql: cannot connect: " + why);
    }
}

PgConnection::~PgConnection() { PQfinish(conn_); }

bool PgConnection::isOpen() const { return conn_ != nullptr && PQstatus(conn_) == CONNECTION_OK; }

bool PgConnection::reconnect() {
    // PQreset closes and reopens with the same parameters, blocking until it succeeds or fails;
    // isOpen() then reads the new status.
    PQreset(conn_);
    return isOpen();
}

PgResult PgConnection::exec(const char* sql, std::initializer_list<std::string_view> params) {
    PgResult result = run(sql, params);
    if (!result.ok()) fail(result);
    return result;
}

bool PgConnection::change(const char* sql, std::initializer_list<std::string_view> params) {
    PgResult result = run(sql, params);
    if (result.ok()) return true;
    if (result.state() == kUniqueViolation) return false;
    // fail is [[noreturn]], so control never falls off the end here.
    fail(result);
}

void PgConnection::script(const char* sql) {
    if (conn_ == nullptr) throw StoreUnavailable("postgresql: not connected");
    // PQexec is used because it accepts several semicolon-separated statements, which PQexecParams
    // does not.
    PgResult result(PQexec(conn_, sql));
    if (!result.ok()) fail(result);
}

PgResult PgConnection::run(const char* sql, std::initializer_list<std::string_view> params) {
    if (conn_ == nullptr) throw StoreUnavailable("postgresql: not connected");
    std::vector<std::string> copies(params.begin(), params.end());  // libpq wants them ended by NUL
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const auto& p : copies) {
        values.push_back(p.c_str());
        lengths.push_back(static_cast<int>(p.size()));
    }
    // No parameter types are given, so the server infers them, which is why callers write casts
    // such as $1::integer; values and results travel as text.
    return PgResult(PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(), lengths.data(),
                                 nullptr, 0));
}

void PgConnection::fail(const PgResult& result) const {
    std::string why = "postgresql: " + result.message(conn_);
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
    if (PQstatus(conn_) != CONNECTION_OK || IsUnavailable(result.stateText())) throw StoreUnavailable(why);
    throw StoreError(why);
}

}  // namespace tv::server
