// The settings store on SQLite: opening and checking the file, reads, transactional writes, moving a
// damaged file aside.
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/log/log.h"
#include "engine/settings/settings.h"
#include "engine/settings/sqlite_statement.h"

namespace sprout {
namespace {

// Marks the file as ours, so a database of another program given by mistake is never written into.
constexpr int kApplicationId = 0x53707274;  // "Sprt"
// checkFile refuses any other number, older or newer. Raising it makes existing stores read as
// empty and be moved aside at their first write. A table that may be absent, like texts, needs no
// new number.
constexpr int kSchemaVersion = 1;

// Added after the first stores were made: a store without it reads as having no texts, and gets it at its
// next write.
constexpr const char* kCreateTextsSql =
    "CREATE TABLE IF NOT EXISTS texts (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";

// The value column has no declared type on purpose: SQLite then keeps each value exactly as written
// (an INTEGER for an int, a REAL for a float) instead of converting 3.0 to 3.
std::string createSchemaSql() {
    // The text ends with a semicolon, because prepareForWrite appends COMMIT directly to it. Both
    // numbers live in the database header, so they are committed or rolled back together with the
    // tables.
    return "PRAGMA application_id = " + std::to_string(kApplicationId) + ";" +
           "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";" +
           "CREATE TABLE IF NOT EXISTS settings ("
           "  key TEXT PRIMARY KEY NOT NULL,"
           "  kind TEXT NOT NULL CHECK (kind IN ('int', 'float')),"
           "  value NOT NULL);" +
           kCreateTextsSql;
}

// These two strings must match the CHECK list in createSchemaSql, or inserting into settings
// fails.
constexpr const char* kIntKind = "int";
constexpr const char* kFloatKind = "float";

// Empty is a valid SQLite database with nothing in it, such as a file of zero bytes. It is not a
// fault: prepareForWrite gives it the schema.
enum class FileState { Store, Empty, Damaged };

// `problem` is the text for the log and stays empty unless the state is Damaged.
struct FileCheck {
    FileState state = FileState::Damaged;
    std::string problem;
};

// Gives the first column of the first row. Nothing is returned when the SQL cannot be prepared or
// yields no row, which checkFile treats as damage.
std::optional<int> readInteger(sqlite3* database, const char* sql) {
    detail::SqliteStatement statement(database, sql);
    if (!statement.isPrepared() || statement.step() != SQLITE_ROW) return std::nullopt;
    return statement.columnInt(0);
}

// Reads the whole file once (a settings file is a few pages), so damage anywhere shows now rather than
// in the middle of play.
FileCheck checkFile(sqlite3* database) {
    {
        // SQLite opens a file without reading its content, so garbage shows up only here, as a
        // failure to prepare or to step. A sound file gives the single row "ok"; otherwise the
        // first row describes a problem.
        detail::SqliteStatement check(database, "PRAGMA quick_check");
        if (!check.isPrepared()) return {FileState::Damaged, detail::lastError(database)};
        const int result = check.step();
        if (result != SQLITE_ROW) return {FileState::Damaged, detail::lastError(database)};
        const std::string verdict = check.columnText(0);
        if (verdict != "ok") return {FileState::Damaged, "failed its integrity check: " + verdict};
    }
    // Counts every schema object, so indexes, views and triggers count as well as tables.
    const std::optional<int> tables = readInteger(database, "SELECT count(*) FROM sqlite_schema");
    const std::optional<int> application = readInteger(database, "PRAGMA application_id");
    const std::optional<int> version = readInteger(database, "PRAGMA user_version");
    if (!tables || !application || !version) return {FileState::Damaged, detail::lastError(database)};
    // Both conditions matter. A database with tables but id 0 belongs to someone else, and so does
    // one without tables that carries a foreign id; both go on to the refusal below.
    if (*tables == 0 && *application == 0) return {FileState::Empty, {}};
    if (*application != kApplicationId) {
        return {FileState::Damaged, "it is a database of another program, not a settings store"};
    }
    if (*version != kSchemaVersion) {
        return {FileState::Damaged, "settings format " + std::to_string(*version) + ", expected " +
                                        std::to_string(kSchemaVersion)};
    }
    // Preparing is enough to prove that the table and its three columns exist; no row is read. The
    // texts table is not checked, since a store may lack it.
    detail::SqliteStatement columns(database, "SELECT key, kind, value FROM settings LIMIT 0");
    if (!columns.isPrepared())
        return {FileState::Damaged, "wrong settings table: " + detail::lastError(database)};
    return {FileState::Store, {}};
}

// Rollback journal with a full sync at every commit: see the header for why not WAL.
bool configure(sqlite3* database, std::string& error) {
    sqlite3_busy_timeout(database, 2000);  // another game window may be writing
    // SQLite does not keep the synchronous setting in the file, so each new connection has to set
    // it again.
    return detail::executeSql(database, "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL;", error);
}

// Appended piece by piece: GCC 12 at -O3 misreads "'" + std::string as an overlapping copy.
std::string describe(const std::filesystem::path& path) {
    std::string text = "'";
    text += path.string();
    text += '\'';
    return text;
}

// "<file>.damaged-<n>" with the first n not taken, so older damaged copies are never replaced.
std::filesystem::path freeDamagedName(const std::string& path) {
    // With ".damaged-1" and ".damaged-3" present the result is ".damaged-2". The link itself is
    // tested, not its target, so a dangling link also counts as taken; a rename would replace it.
    for (int number = 1;; ++number) {
        std::filesystem::path candidate = path + ".damaged-" + std::to_string(number);
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) return candidate;
    }
}

// A journal left beside the damaged file belongs to it: left in place, SQLite would play it back into the
// new store.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

}  // namespace

// A double has 53 bits of precision, so even 2147483647 comes back unchanged when runWrite casts
// it to int.
void SettingsBatch::setInt(std::string_view key, int value) {
    changes_.push_back({Kind::Int, std::string(key), static_cast<double>(value), {}});
}

void SettingsBatch::setFloat(std::string_view key, float value) {
    changes_.push_back({Kind::Float, std::string(key), static_cast<double>(value), {}});
}

// Removes a number only; a text under the same key stays, as it is in the other table.
void SettingsBatch::deleteKey(std::string_view key) {
    changes_.push_back({Kind::Delete, std::string(key), 0.0, {}});
}

void SettingsBatch::setText(std::string_view key, std::string text) {
    changes_.push_back({Kind::Text, std::string(key), 0.0, std::move(text)});
}

void SettingsBatch::deleteText(std::string_view key) {
    changes_.push_back({Kind::DeleteText, std::string(key), 0.0, {}});
}

// Order decides the outcome: if this batch sets "volume" to 3 and `later` deletes it, the key is
// gone after apply.
void SettingsBatch::append(const SettingsBatch& later) {
    changes_.insert(changes_.end(), later.changes_.begin(), later.changes_.end());
}

// Unlike sqlite3_close, the v2 form does not refuse while a statement is still open; it puts off
// the closing until the last one is finalized.
void SettingsStore::DatabaseCloser::operator()(sqlite3* database) const {
    sqlite3_close_v2(database);
}

// Only stores the path; open() and prepareForWrite() do the work on the file.
SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {}
// The connection passes to the new store and the source is left with none, while the flags are
// copied.
SettingsStore::SettingsStore(SettingsStore&& other) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&& other) noexcept = default;
SettingsStore::~SettingsStore() = default;

SettingsStore SettingsStore::open(const std::string& path) {
    SettingsStore store(path);
    // Moves `store` out, so each call must be returned at once and `store` not used afterwards.
    // With database_ still null, later reads give fallbacks without logging again.
    const auto markDamaged = [&](const std::string& problem) {
        log::warning("Settings file " + describe(path) + " cannot be read (" + problem +
                     "); using empty settings, and the first change will move it aside");
        store.damaged_ = true;
        return std::move(store);
    };

    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before `error`, because the library may set an error code for a missing file too, and
    // a missing file is no damage.
    if (status.type() == std::filesystem::file_type::not_found) return store;
    if (error) return markDamaged(error.message());
    if (std::filesystem::is_directory(status)) return markDamaged("it is a folder, not a file");

    // Without the CREATE flag, opening a store to read it never makes a file.
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    // Takes ownership before the result is tested: SQLite usually hands back a connection even
    // when opening fails, and it must be closed.
    Database database(opened);
    if (result != SQLITE_OK) return markDamaged(detail::lastError(database.get()));

    const FileCheck check = checkFile(database.get());
    if (check.state == FileState::Damaged) return markDamaged(check.problem);
    // An empty file (SQLite's own empty database) gets its table at the first write, like a missing one.
    if (check.state == FileState::Empty) return store;

    std::string problem;
    // Comes after the check because changing the journal mode can write to the file, which must
    // not happen to one that was refused.
    if (!configure(database.get(), problem)) return markDamaged(problem);
    store.database_ = std::move(database);
    return store;
}

// Ints and floats both come back as a double, which holds either exactly; getInt and getFloat cast
// back. No connection means an empty store.
std::optional<double> SettingsStore::readValue(std::string_view key, const char* kind) const {
    if (!database_) return std::nullopt;
    detail::SqliteStatement query(database_.get(), "SELECT kind, value FROM settings WHERE key = ?1");
    if (query.isPrepared()) {
        query.bindText(1, key);
        const int result = query.step();
        if (result == SQLITE_ROW) {
            // A null kind accepts either type, which is how hasKey asks.
            if (kind != nullptr && query.columnText(0) != kind) return std::nullopt;
            return query.columnDouble(1);
        }
        // The query ran and found no such key, which is not a failure. A failed prepare or any
        // other step result falls through to the warning.
        if (result == SQLITE_DONE) return std::nullopt;
    }
    // One warning per store, however many reads fail; the flag is mutable because reads are const.
    if (!read_failure_reported_) {
        read_failure_reported_ = true;
        log::warning("Settings file " + describe(path_) +
                     " could not be read: " + detail::lastError(database_.get()));
    }
    return std::nullopt;
}

// Looks at numbers only: a key that holds just a text gives false.
bool SettingsStore::hasKey(std::string_view key) const {
    return readValue(key, nullptr).has_value();
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
    const std::optional<double> value = readValue(key, kIntKind);
    return value ? static_cast<int>(*value) : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    const std::optional<double> value = readValue(key, kFloatKind);
    return value ? static_cast<float>(*value) : fallback;
}

std::optional<std::string> SettingsStore::getText(std::string_view key) const {
    if (!database_) return std::nullopt;
    // A store made before texts existed has no table for them: that is no failure, just no texts.
    detail::SqliteStatement query(database_.get(), "SELECT value FROM texts WHERE key = ?1");
    if (!query.isPrepared()) return std::nullopt;
    query.bindText(1, key);
    // A missing key and a failed read both end here, without a warning.
    if (query.step() != SQLITE_ROW) return std::nullopt;
    return query.columnText(0);
}

std::vector<std::string> SettingsStore::textKeys(std::string_view prefix) const {
    std::vector<std::string> keys;
    if (!database_) return keys;
    // The prefix is compared in C++ rather than with LIKE, so "%" and "_" in it are plain
    // characters and case counts. An empty prefix gives all keys. The order is by bytes: "Z" comes
    // before "a".
    detail::SqliteStatement query(database_.get(), "SELECT key FROM texts ORDER BY key");
    if (!query.isPrepared()) return keys;
    while (query.step() == SQLITE_ROW) {
        std::string key = query.columnText(0);
        if (key.starts_with(prefix)) keys.push_back(std::move(key));
    }
    return keys;
}

bool SettingsStore::setInt(std::string_view key, int value) {
    SettingsBatch batch;
    batch.setInt(key, value);
    return apply(batch);
}

bool SettingsStore::setFloat(std::string_view key, float value) {
    SettingsBatch batch;
    batch.setFloat(key, value);
    return apply(batch);
}

bool SettingsStore::deleteKey(std::string_view key) {
    SettingsBatch batch;
    batch.deleteKey(key);
    return apply(batch);
}

bool SettingsStore::setText(std::string_view key, std::string text) {
    SettingsBatch batch;
    batch.setText(key, std::move(text));
    return apply(batch);
}

bool SettingsStore::deleteText(std::string_view key) {
    SettingsBatch batch;
    batch.deleteText(key);
    return apply(batch);
}

// The null batch is the signal for deleting everything. It is a write like the others, so it
// creates a missing file and moves a damaged one aside.
bool SettingsStore::deleteAll() {
    return runWrite(nullptr);
}

bool SettingsStore::apply(const SettingsBatch& batch) {
    // Checked before the file is touched, so a refused batch neither creates a store nor moves a
    // damaged one aside.
    for (const SettingsBatch::Change& change : batch.changes_) {
        // SQLite would store a NaN as NULL. The whole batch is refused, so a batch stays all or nothing.
        if (change.kind == SettingsBatch::Kind::Float && std::isnan(change.value)) {
            log::error("Setting '" + change.key + "' not saved to " + describe(path_) + ": the value is NaN");
            return false;
        }
    }
    // An empty batch succeeds without opening or creating anything.
    if (batch.isEmpty()) return true;
    return runWrite(&batch);
}

// Makes database_ usable, or reports why not and returns false. database_ is set only at the very
// end, so after a failure the next write starts again from the top.
bool SettingsStore::prepareForWrite() {
    if (database_) return true;
    if (damaged_) {
        const std::filesystem::path aside = freeDamagedName(path_);
        std::error_code error;
        std::filesystem::rename(path_, aside, error);
        // Gone already (removed by hand while the game ran) is as good as moved.
        if (error && error != std::errc::no_such_file_or_directory) {
            reportWriteFailure("the damaged file cannot be moved aside: " + error.message());
            return false;
        }
        // Each companion keeps its suffix behind the new name, as in
        // "settings.sqlite.damaged-1-journal", so SQLite still finds it as the journal of the
        // moved file.
        for (const char* suffix : kCompanionSuffixes) {
            const std::filesystem::path companion = path_ + suffix;
            if (!std::filesystem::exists(std::filesystem::symlink_status(companion, error))) continue;
            std::filesystem::rename(companion, aside.string() + suffix, error);
            if (error) {
                reportWriteFailure(describe(companion) + " cannot be moved aside: " + error.message());
                return false;
            }
        }
        // Cleared only once the companions are out of the way; after a failure above, the next
        // write tries the move again.
        damaged_ = false;
        log::info("Moved the damaged settings file " + describe(path_) + " aside to " + describe(aside));
    }

    const std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    std::error_code folder_error;
    // A bare file name has no parent to create. The error is not looked at, because a folder that
    // is still missing makes the open below fail, and that is reported.
    if (!parent.empty()) std::filesystem::create_directories(parent, folder_error);

    sqlite3* opened = nullptr;
    const int result =
        sqlite3_open_v2(path_.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database database(opened);
    if (result != SQLITE_OK) {
        reportWriteFailure(detail::lastError(database.get()));
        return false;
    }
    std::string problem;
    if (!configure(database.get(), problem)) {
        reportWriteFailure(problem);
        return false;
    }
    // The file may be new or made by another process in the meantime. A valid store is taken over
    // as it is; only an empty one gets the schema.
    const FileCheck check = checkFile(database.get());
    if (check.state == FileState::Damaged) {
        // Someone put a file there since the store was opened; leave it for the next start to deal with.
        reportWriteFailure(check.problem);
        return false;
    }
    if (check.state == FileState::Empty) {
        // One transaction, so a game killed here leaves a file that still checks as Empty, not a
        // half-made store. IMMEDIATE takes the write lock at the start, and IF NOT EXISTS lets a
        // second process run the same SQL after the first.
        const std::string create = "BEGIN IMMEDIATE;" + createSchemaSql() + "COMMIT;";
        if (!detail::executeSql(database.get(), create.c_str(), problem)) {
            std::string rollback_problem;
            detail::executeSql(database.get(), "ROLLBACK", rollback_problem);
            reportWriteFailure(problem);
            return false;
        }
    }
    database_ = std::move(database);
    return true;
}

// Every change to stored values goes through here, as one transaction that either commits whole or
// is rolled back.
bool SettingsStore::runWrite(const SettingsBatch* batch) {
    if (!prepareForWrite()) return false;
    sqlite3* const database = database_.get();
    std::string problem;
    // Takes the write lock now, so a wait for another process happens before any change is made.
    // If this fails no transaction is open, and no rollback is needed.
    if (!detail::executeSql(database, "BEGIN IMMEDIATE", problem)) {
        reportWriteFailure(problem);
        return false;
    }

    // Must precede the statements below: those on texts cannot be prepared while the table is
    // missing.
    bool written = detail::executeSql(database, kCreateTextsSql, problem);
    if (written && batch == nullptr) {
        written = detail::executeSql(database, "DELETE FROM settings; DELETE FROM texts;", problem);
    } else if (written) {
        // REPLACE removes the row with the same key first, so a key that changes from int to float
        // keeps a single row, and of two writes in a batch the later one wins.
        detail::SqliteStatement store(
            database, "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)");
        detail::SqliteStatement erase(database, "DELETE FROM settings WHERE key = ?1");
        detail::SqliteStatement storeText(database,
                                          "INSERT OR REPLACE INTO texts (key, value) VALUES (?1, ?2)");
        detail::SqliteStatement eraseText(database, "DELETE FROM texts WHERE key = ?1");
        written =
            store.isPrepared() && erase.isPrepared() && storeText.isPrepared() && eraseText.isPrepared();
        for (const SettingsBatch::Change& change : batch->changes_) {
            if (!written) break;
            using Kind = SettingsBatch::Kind;
            // Int and Float share `store`, the last case. In all four statements parameter 1 is
            // the key.
            detail::SqliteStatement& statement = change.kind == Kind::Delete       ? erase
                                                 : change.kind == Kind::Text       ? storeText
                                                 : change.kind == Kind::DeleteText ? eraseText
                                                                                   : store;
            // SQLite refuses new bindings on a statement that has been stepped and not reset, and
            // a batch may use the same one many times.
            statement.reset();
            statement.bindText(1, change.key);
            if (change.kind == Kind::Text) {
                statement.bindText(2, change.text);
            } else if (change.kind == SettingsBatch::Kind::Int) {
                statement.bindText(2, kIntKind);
                // Bound as an integer so that the untyped column holds an INTEGER, not the double
                // the batch carries.
                statement.bindInt(3, static_cast<int>(change.value));
            } else if (change.kind == SettingsBatch::Kind::Float) {
                statement.bindText(2, kFloatKind);
                statement.bindDouble(3, change.value);
            }
            // These statements return no rows, so DONE is the only success. Anything else ends the
            // loop and leads to the rollback.
            written = statement.step() == SQLITE_DONE;
        }
        // Fetched before ROLLBACK runs, since SQLite's message describes the latest call.
        if (!written) problem = detail::lastError(database);
    }

    // COMMIT can itself fail, for instance on a full disk, and then takes the same way out as a
    // failed change.
    if (written && detail::executeSql(database, "COMMIT", problem)) return true;
    // Kept apart from `problem`, so the log names the original cause. ROLLBACK may fail when
    // SQLite has already rolled back by itself, and that is ignored.
    std::string rollback_problem;
    detail::executeSql(database, "ROLLBACK", rollback_problem);
    reportWriteFailure(problem);
    return false;
}

void SettingsStore::reportWriteFailure(const std::string& reason) {
    // The flag is never cleared, so a later failure stays out of the log even after a write that
    // worked; callers learn of it from the false result.
    if (write_failure_reported_) return;
    write_failure_reported_ = true;
    log::warning("Settings not saved to " + describe(path_) + ": " + reason);
}

}  // namespace sprout
