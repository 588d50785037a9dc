// A game killed in the middle of saving: the store must open cleanly with either the old or the new values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/log/log.h"
#include "engine/settings/settings.h"
#include "tests/engine/settings/temp_folder.h"
#include "tests/support/kill_rounds.h"

namespace sprout {
namespace {

// Every save writes this many keys in one transaction, all with the same number, so a half-applied save
// shows as keys that disagree. Enough keys to span several pages of the file.
constexpr int kKeysPerSave = 200;

std::string keyName(int index) {
    return "crash.sticker.number." + std::to_string(index);
}

// The child: saves 1, 2, 3... after whatever the store holds, and after each save returns tells the parent
// which number is now committed. Never returns; the parent kills it.
[[noreturn]] void writeUntilKilled(const std::string& path, int report) {
    SettingsStore store = SettingsStore::open(path);
    if (store.isDamaged()) _exit(2);
    for (int number = store.getInt(keyName(0)) + 1;; ++number) {
        SettingsBatch batch;
        for (int index = 0; index < kKeysPerSave; ++index) batch.setInt(keyName(index), number);
        batch.setFloat("crash.half", static_cast<float>(number) * 0.5f);
        if (!store.apply(batch)) _exit(3);
        if (write(report, &number, sizeof number) != sizeof number) _exit(4);
    }
}

TEST(SettingsCrashTest, KilledWriterLeavesEitherTheOldOrTheNewSave) {
    test_files::TempFolder folder;
    const std::string path = folder.file("settings.sqlite");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 20'000);

    int committed = 0;  // the last number a child reported saved
    // 16 rounds; tools/settings-kill-test sets SPROUT_KILL_ROUNDS for the long form (1,000).
    const int rounds = test_support::killRoundCount(16, 16);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Killed only once the loop is running, so the moment falls among saves rather than at start-up.
        const test_support::KilledChild run = test_support::killWhileWriting(
            [&](int report) { writeUntilKilled(path, report); }, 1,
            [&] { std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random))); });
        ASSERT_TRUE(run.error.empty()) << run.error << ": the writer stopped before its first save";
        EXPECT_TRUE(run.killedBySignal()) << "writer exited with " << run.status;
        const int reported = run.lastReported;
        EXPECT_GT(reported, committed);

        log::clearCapture();
        {
            const SettingsStore store = SettingsStore::open(path);
            EXPECT_FALSE(store.isDamaged());
            const int first = store.getInt(keyName(0));
            // The save in flight when the kill came may or may not have landed; nothing older may show.
            EXPECT_TRUE(first == reported || first == reported + 1)
                << first << " after reported " << reported;
            for (int index = 1; index < kKeysPerSave; ++index) ASSERT_EQ(store.getInt(keyName(index)), first);
            EXPECT_EQ(store.getFloat("crash.half"), static_cast<float>(first) * 0.5f);
            committed = first;
        }
        EXPECT_TRUE(log::capturedLines().empty());
    }
}

}  // namespace
}  // namespace sprout
