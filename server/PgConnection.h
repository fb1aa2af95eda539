#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "server/Store.h"

struct pg_conn;
struct pg_result;

namespace tv::server {

// The rows a statement gave, or what it changed.
class PgResult {
public:
    explicit PgResult(pg_result* result);
    int rows() const;
    std::string text(int row, int column) const;
    std::int64_t integer(int row, int column) const;
    bool isNull(int row, int column) const;
    int changed() const;  // rows an INSERT, UPDATE or DELETE touched
    bool ok() const;
    std::string state() const;  // the SQLSTATE of a failure
    const char* stateText() const;
    std::string message(pg_conn* conn) const;

private:
    std::shared_ptr<pg_result> result_;
};

// One libpq connection. Text travels as LATIN1, so every byte a client sends
// (its ANSI code page) is kept as it is in a UTF8 (or SQL_ASCII) database.
// Values are always sent apart from the statement's text.
class PgConnection {
public:
    // Connects, or throws StoreUnavailable.
    explicit PgConnection(const std::string& conninfo);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Throws StoreUnavailable when the server cannot be reached, StoreError
    // on any other failure.
    PgResult exec(const char* sql, std::initializer_list<std::string_view> params = {});
    // As exec, but false when a uniqueness rule refused the change.
    bool change(const char* sql, std::initializer_list<std::string_view> params);
    // Statements without values, separated by semicolons (the schema).
    void script(const char* sql);
    // Tries to connect again; false while the server cannot be reached.
    bool reconnect();
    bool isOpen() const;
    pg_conn* raw() { return conn_; }

private:
    PgResult run(const char* sql, std::initializer_list<std::string_view> params);
    [[noreturn]] void fail(const PgResult& result) const;

    pg_conn* conn_ = nullptr;
};

}  // namespace tv::server
