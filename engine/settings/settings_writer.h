// Writes batches of the settings store on a thread of its own, so that a large write (the kept state of a
// place, synced to disk) never holds a frame.
//
// The writer keeps its own connection to the same file; SQLite's locks keep it and the game's own store
// apart. Batches posted while one is being written are joined into the next transaction, so every
// transaction holds a whole batch and a process killed at any moment leaves the file as it was before or
// after some batch, never between. The destructor writes what is still waiting, then stops. Where the
// platform has no threads (a browser page), each batch is written on the caller's thread as it is posted.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace sprout {

class SettingsBatch;
class SettingsStore;

class SettingsWriter {
  public:
    explicit SettingsWriter(std::string path);
    SettingsWriter(const SettingsWriter&) = delete;
    SettingsWriter& operator=(const SettingsWriter&) = delete;
    ~SettingsWriter();

    // Queues a batch and returns at once.
    void post(const SettingsBatch& batch);
    // Waits until every batch posted so far is in the file (or refused, as the store logs).
    void flush();

    const std::string& path() const { return path_; }

  private:
    void run();
    void writeHere(const SettingsBatch& batch);

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::unique_ptr<SettingsBatch> waiting_;
    unsigned long posted_ = 0;
    unsigned long done_ = 0;
    bool stopping_ = false;
    std::unique_ptr<SettingsStore> inline_store_;  // without threads: the caller's own connection
    std::thread thread_;
};

}  // namespace sprout
