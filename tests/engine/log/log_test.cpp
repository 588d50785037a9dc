// The console stays quiet below its level while the file and the capture keep every line.
#include "engine/log/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace sprout::log {
namespace {

class LogLevels : public ::testing::Test {
  protected:
    void SetUp() override {
        // One file per test: the tests run side by side in separate processes, and a shared name let
        // one test remove the other's file mid-check.
        path_ = std::filesystem::temp_directory_path() /
                ("sprout_log_test_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".log");
        std::filesystem::remove(path_);
        clearCapture();
    }
    void TearDown() override {
        openFile("");
        setConsoleLevel(Level::Warning);
        std::filesystem::remove(path_);
        clearCapture();
    }

    // What one line of each level leaves on the console and in the file.
    std::pair<std::string, std::string> writeOneOfEach() {
        EXPECT_TRUE(openFile(path_.string()));
        ::testing::internal::CaptureStderr();
        info("an information line");
        warning("a warning line");
        error("an error line");
        const std::string console = ::testing::internal::GetCapturedStderr();
        openFile("");
        std::ifstream in(path_);
        std::stringstream file;
        file << in.rdbuf();
        return {console, file.str()};
    }

    std::filesystem::path path_;
};

TEST_F(LogLevels, ConsoleShowsWarningsAndErrorsByDefaultWhileTheFileKeepsAll) {
    const auto [console, file] = writeOneOfEach();
    EXPECT_EQ(console.find("an information line"), std::string::npos);
    EXPECT_NE(console.find("a warning line"), std::string::npos);
    EXPECT_NE(console.find("an error line"), std::string::npos);
    for (const char* text : {"an information line", "a warning line", "an error line"}) {
        EXPECT_NE(file.find(text), std::string::npos) << text;
        EXPECT_TRUE(captured(text)) << text;
    }
}

TEST_F(LogLevels, ConsoleLevelChoosesWhatTheConsoleShows) {
    struct Case {
        Level level;
        bool information, warning;
    };
    for (const Case& c : {Case{Level::Information, true, true}, Case{Level::Error, false, false}}) {
        setConsoleLevel(c.level);
        const auto [console, file] = writeOneOfEach();
        EXPECT_EQ(console.find("an information line") != std::string::npos, c.information)
            << levelName(c.level);
        EXPECT_EQ(console.find("a warning line") != std::string::npos, c.warning) << levelName(c.level);
        EXPECT_NE(console.find("an error line"), std::string::npos) << levelName(c.level);
        EXPECT_NE(file.find("an information line"), std::string::npos) << levelName(c.level);
        std::filesystem::remove(path_);
    }
}

}  // namespace
}  // namespace sprout::log
