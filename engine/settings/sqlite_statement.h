// Internal to the settings store: a prepared SQLite statement that finalizes itself, and error text helpers.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace sprout::detail {

class SqliteStatement {
  public:
    // Check isPrepared() before use; on failure lastError() of the database says why.
    SqliteStatement(sqlite3* database, const char* sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isPrepared() const { return statement_ != nullptr; }

    // Ready to run again with new bindings.
    void reset();
    void bindText(int index, std::string_view text);
    void bindInt(int index, int value);
    void bindDouble(int index, double value);

    // SQLITE_ROW while rows come, SQLITE_DONE at the end, else an error code.
    int step();

    int columnInt(int index) const { return sqlite3_column_int(statement_, index); }
    double columnDouble(int index) const { return sqlite3_column_double(statement_, index); }
    std::string columnText(int index) const;

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// Runs statements that return no rows we need; on failure fills `error` and returns false.
bool executeSql(sqlite3* database, const char* sql, std::string& error);

// SQLite's message for the last failure, with the system's reason when there is one
// ("unable to open database file: Permission denied").
std::string lastError(sqlite3* database);

}  // namespace sprout::detail
