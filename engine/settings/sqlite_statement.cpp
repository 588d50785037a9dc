// Prepared statements and error text for the settings store.
#include "engine/settings/sqlite_statement.h"

#include <system_error>

namespace sprout::detail {

// Carries one SQLite statement from prepare to finalize, and turns SQLite failures into text. A
// failed prepare leaves the pointer null, which isPrepared() tests and sqlite3_finalize accepts.
// To run a statement again, call reset, then bind, then step; parameters count from 1, columns
// from 0.
SqliteStatement::SqliteStatement(sqlite3* database, const char* sql) {
    if (sqlite3_prepare_v2(database, sql, -1, &statement_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

void SqliteStatement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end after this call; the
    // explicit size means no terminator is needed.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindInt(int index, int value) {
    sqlite3_bind_int(statement_, index, value);
}

void SqliteStatement::bindDouble(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

int SqliteStatement::step() {
    return sqlite3_step(statement_);
}

std::string SqliteStatement::columnText(int index) const {
    const unsigned char* const text = sqlite3_column_text(statement_, index);
    // A NULL column becomes an empty string.
    return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

bool executeSql(sqlite3* database, const char* sql, std::string& error) {
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = lastError(database);
    return false;
}

std::string lastError(sqlite3* database) {
    // SQLite leaves the handle null only when it could not allocate one.
    if (database == nullptr) return "out of memory";
    std::string message = sqlite3_errmsg(database);
    // The system's errno is only fresh when the failure came from the file system.
    const int code = sqlite3_errcode(database);
    const int system_error = sqlite3_system_errno(database);
    if ((code == SQLITE_CANTOPEN || code == SQLITE_IOERR) && system_error != 0)
        message += ": " + std::generic_category().message(system_error);
    return message;
}

}  // namespace sprout::detail
