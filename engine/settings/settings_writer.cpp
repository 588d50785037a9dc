// The settings store's writing thread: one connection, one transaction per turn of the queue.
#include "engine/settings/settings_writer.h"

#include <utility>

#include "engine/platform/threads.h"
#include "engine/settings/settings.h"

namespace sprout {

SettingsWriter::SettingsWriter(std::string path)
    : path_(std::move(path)), waiting_(std::make_unique<SettingsBatch>()) {
    // thread_ is declared last in the class, so the mutex, conditions and batch that run() uses
    // exist before it starts.
    if (platform::threadsAvailable()) thread_ = std::thread([this] { run(); });
}

SettingsWriter::~SettingsWriter() {
    if (!thread_.joinable()) return;
    {
        // Without the mutex, run() could test the flag, miss the notify and sleep on while join()
        // waits for ever.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SettingsWriter::post(const SettingsBatch& batch) {
    if (batch.isEmpty()) return;
    if (!thread_.joinable()) {
        writeHere(batch);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        waiting_->append(batch);
        ++posted_;
    }
    wake_.notify_all();
}

void SettingsWriter::writeHere(const SettingsBatch& batch) {
    // Opened by the first non-empty batch, then kept.
    if (!inline_store_) inline_store_ = std::make_unique<SettingsStore>(SettingsStore::open(path_));
    inline_store_->apply(batch);
}

void SettingsWriter::flush() {
    if (!thread_.joinable()) return;
    std::unique_lock lock(mutex_);
    // Fixed at entry, so batches posted during the wait don't prolong it.
    const unsigned long wanted = posted_;
    written_.wait(lock, [&] { return done_ >= wanted; });
}

void SettingsWriter::run() {
    // Opened on this thread: a connection stays with the thread that uses it.
    SettingsStore store = SettingsStore::open(path_);
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !waiting_->isEmpty(); });
        if (waiting_->isEmpty()) {
            // Checked only with nothing waiting, so queued batches are written before the thread
            // ends.
            if (stopping_) return;
            continue;
        }
        const std::unique_ptr<SettingsBatch> batch =
            std::exchange(waiting_, std::make_unique<SettingsBatch>());
        // Read under the same lock as the swap: if post 3 arrives while 1 and 2 are being written,
        // done_ becomes 2 and a flush wanting 3 waits another turn.
        const unsigned long taken = posted_;
        lock.unlock();
        store.apply(*batch);
        lock.lock();
        done_ = taken;
        written_.notify_all();
    }
}

}  // namespace sprout
