// The engine log: three levels, to the console, an optional file and an in-memory capture that tests read.
//
// The log is process-wide on purpose: any component, loader or platform call may write a diagnostic line,
// and the game's log lines are part of its observable behaviour.
#pragma once

#include <cstdint>
#include <functional>

#include <string>
#include <string_view>
#include <vector>

namespace sprout::log {

enum class Level { Information, Warning, Error };

struct Line {
    Level level = Level::Information;
    std::string text;
};

void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(Level level, std::string_view text);

// Lines below this level are dropped everywhere (console, file and capture).
void setMinimumLevel(Level level);
// The console also drops lines below this level (warnings by default, so a player's terminal is not
// flooded); the file and the capture still keep them.
void setConsoleLevel(Level level);
// Also write every line to this file (appending); an empty path stops file output. Returns false if
// the file cannot be opened.
bool openFile(const std::string& path);
void setConsoleEnabled(bool enabled);
// While set, console and file lines start with "[frame N]", N from `frame` (the running game's frame);
// an empty function stops it. Captured lines stay as written.
void setFrameSource(std::function<uint64_t()> frame);

// The capture keeps every line written since the last clear; tests read it.
const std::vector<Line>& capturedLines();
void clearCapture();
// True when some captured line equals `text` exactly (at any level, or at the given one).
bool captured(std::string_view text);
bool captured(Level level, std::string_view text);
size_t capturedCount(std::string_view text);

bool parseLevel(std::string_view name, Level& out);
const char* levelName(Level level);

}  // namespace sprout::log
