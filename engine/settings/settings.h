// The settings store: small named ints and floats that outlive the game (volume, last street, stickers).
//
// Values live in one SQLite file. Every write is its own transaction, committed with a full sync before the
// call returns, so a game killed mid-write leaves either the old or the new value. The file uses SQLite's
// rollback journal rather than WAL: writes are rare, so WAL's speed buys nothing, while the rollback journal
// keeps the store a single file at rest (nothing to carry along when it is copied or moved aside), needs no
// shared memory and works on every file system a port may meet.
//
// A file that cannot be read as a store (garbage, truncated, another program's database, a folder, no
// permission) is reported once in the log and then read as an empty store. It is left exactly as found
// until the first write, which moves it aside to "<file>.damaged-<n>" (never replacing an older one),
// starts a new store and writes.
//
// Ints and floats are kept apart: a key holds one or the other, and reading it as the other type gives the
// fallback, as for a missing key. Writing a key with the other type replaces it. Texts (larger values such
// as the kept state of a place) live in a table of their own, so their keys never meet the numbers'.
//
// A store is not safe to share between threads; two game processes on one file are (SQLite locks it).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/settings/settings_writer.h"

struct sqlite3;

namespace sprout {

// The environment variable naming the store file, and the file's name in the per-user data folder.
inline constexpr const char* kSettingsEnvironmentVariable = "SPROUT_SETTINGS";
inline constexpr const char* kSettingsFileName = "settings.sqlite";

// Which file the game keeps its settings in. The first non-empty of: the path given on the command line
// (--settings PATH), the value of SPROUT_SETTINGS, then settings.sqlite in the per-user data folder.
std::string resolveSettingsPath(std::string_view flag_path, std::string_view environment_path);
// The same, reading SPROUT_SETTINGS from the environment.
std::string resolveSettingsPath(std::string_view flag_path);

// Several changes that reach the file together or not at all, applied in the order they were added.
class SettingsBatch {
  public:
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void deleteKey(std::string_view key);
    void setText(std::string_view key, std::string text);
    void deleteText(std::string_view key);
    // Adds every change of `later` after this batch's own.
    void append(const SettingsBatch& later);

    bool isEmpty() const { return changes_.empty(); }

  private:
    friend class SettingsStore;
    enum class Kind { Int, Float, Delete, Text, DeleteText };
    struct Change {
        Kind kind = Kind::Delete;
        std::string key;
        double value = 0.0;  // holds every int and float exactly
        std::string text;
    };
    std::vector<Change> changes_;
};

class SettingsStore {
  public:
    // Never fails: a missing file is an empty store (created at the first write), and a damaged one is
    // logged once and read as empty.
    static SettingsStore open(const std::string& path);
    SettingsStore(SettingsStore&& other) noexcept;
    SettingsStore& operator=(SettingsStore&& other) noexcept;
    ~SettingsStore();

    // Reading. A missing key, or one holding the other type, reads the fallback.
    bool hasKey(std::string_view key) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::optional<std::string> getText(std::string_view key) const;
    // Keys of the texts that start with `prefix`, in key order.
    std::vector<std::string> textKeys(std::string_view prefix) const;

    // Writing. Each call is durable when it returns true; false means nothing changed in the file
    // (the reason is logged, once per store).
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool deleteKey(std::string_view key);
    bool setText(std::string_view key, std::string text);
    bool deleteText(std::string_view key);
    bool deleteAll();  // the texts too
    bool apply(const SettingsBatch& batch);

    const std::string& path() const { return path_; }
    // True while the file found at open is damaged and not yet moved aside.
    bool isDamaged() const { return damaged_; }

  private:
    struct DatabaseCloser {
        void operator()(sqlite3* database) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

    explicit SettingsStore(std::string path);
    // The value under `key` if it holds that kind ("int" or "float"; null for either).
    std::optional<double> readValue(std::string_view key, const char* kind) const;
    bool prepareForWrite();
    bool runWrite(const SettingsBatch* batch);  // a null batch deletes every key
    void reportWriteFailure(const std::string& reason);

    std::string path_;
    Database database_;  // null while the file is missing or damaged
    bool damaged_ = false;
    bool write_failure_reported_ = false;
    mutable bool read_failure_reported_ = false;
};

}  // namespace sprout
