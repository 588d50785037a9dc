// Log sinks: spdlog for console and file, a vector for the capture.
#include "engine/log/log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace sprout::log {
namespace {

// Holds the process's one log state and sends each line to up to three places: the console, a file
// and a list in memory. The short calls for each level go through write, which applies the minimum
// level first, then the console's own settings. Setters change the shared state at once and affect
// later lines only.
struct LogState {
    Level minimum = Level::Information;
    Level console_minimum = Level::Warning;
    bool console_enabled = true;
    std::shared_ptr<spdlog::logger> console = spdlog::stderr_color_mt("sprout");
    std::shared_ptr<spdlog::logger> file;
    std::vector<Line> capture;
    std::function<uint64_t()> frame;
};

LogState& state() {
    // Built on first use, so a line logged while other globals are still being constructed finds a
    // ready console logger.
    static LogState instance;
    return instance;
}

spdlog::level::level_enum toSpdlog(Level level) {
    switch (level) {
        case Level::Information:
            return spdlog::level::info;
        case Level::Warning:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

}  // namespace

void write(Level level, std::string_view text) {
    LogState& log = state();
    // Compares by the order in which the levels are declared, so they must stay sorted from least
    // to most severe. A dropped line does not call the frame source.
    if (level < log.minimum) return;
    const std::string frame = log.frame ? "[frame " + std::to_string(log.frame()) + "] " : std::string();
    // The text is passed as an argument and not as the format, so braces in a message are printed
    // as they are.
    if (log.console_enabled && level >= log.console_minimum)
        log.console->log(toSpdlog(level), "{}{}", frame, text);
    if (log.file) {
        log.file->log(toSpdlog(level), "{}{}", frame, text);
        // Flushed after each line, so the file already holds the latest messages if the process
        // ends abruptly.
        log.file->flush();
    }
    log.capture.push_back({level, std::string(text)});
}

void setFrameSource(std::function<uint64_t()> frame) {
    state().frame = std::move(frame);
}

void info(std::string_view text) {
    write(Level::Information, text);
}
void warning(std::string_view text) {
    write(Level::Warning, text);
}
void error(std::string_view text) {
    write(Level::Error, text);
}

void setMinimumLevel(Level level) {
    state().minimum = level;
}
void setConsoleLevel(Level level) {
    state().console_minimum = level;
}
void setConsoleEnabled(bool enabled) {
    state().console_enabled = enabled;
}

bool openFile(const std::string& path) {
    LogState& log = state();
    log.file.reset();
    // spdlog's registry keeps its own reference and refuses a second logger of the same name, so
    // without this, opening another file would fail.
    spdlog::drop("sprout-file");
    if (path.empty()) return true;
    try {
        log.file = spdlog::basic_logger_mt("sprout-file", path);
        log.file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    } catch (const spdlog::spdlog_ex&) {
        // The previous file is already closed and log.file is empty, so write simply leaves out
        // file output.
        return false;
    }
    return true;
}

// Refers to the live list: a later write or clearCapture changes it and can invalidate iterators
// and references to its lines.
const std::vector<Line>& capturedLines() {
    return state().capture;
}
void clearCapture() {
    state().capture.clear();
}

bool captured(std::string_view text) {
    return capturedCount(text) > 0;
}

bool captured(Level level, std::string_view text) {
    const auto& lines = state().capture;
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& line) { return line.level == level && line.text == text; });
}

size_t capturedCount(std::string_view text) {
    const auto& lines = state().capture;
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const Line& line) { return line.text == text; }));
}

// Names match exactly, in lower case; for an unknown name `out` is left untouched.
bool parseLevel(std::string_view name, Level& out) {
    if (name == "info" || name == "information") return out = Level::Information, true;
    if (name == "warning" || name == "warn") return out = Level::Warning, true;
    if (name == "error") return out = Level::Error, true;
    return false;
}

const char* levelName(Level level) {
    switch (level) {
        case Level::Information:
            return "information";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "information";
}

}  // namespace sprout::log
