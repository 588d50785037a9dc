// Reading the ad unit identifiers from the settings store, with their checks.
#include "game/ads/ad_unit_settings.h"

#include <optional>

#include "engine/app/engine.h"
#include "engine/log/log.h"

namespace sprout::game {

namespace {

// Resolves ad unit identifiers from the settings store, falling back to the caller's values. Both
// public readers go through one helper that looks up a key, checks the shape of its text and logs
// a rejected value with what takes its place, so that wording is built before the lookup. Nothing
// is cached or written back, so each call reads and reports afresh.
constexpr size_t kLongestId = 128;
constexpr size_t kLongestQuoted = 48;

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The stored value as a log line can show it: printable, short, quoted.
std::string shownValue(std::string_view value) {
    // Bytes outside printable ASCII, and inner quotes, become '?' one for one, so the value stays
    // on one log line. A 60-byte value shows its first 48 bytes, then "...".
    std::string shown = "\"";
    for (size_t i = 0; i < value.size() && i < kLongestQuoted; ++i) {
        const char c = value[i];
        shown += (c >= 0x20 && c < 0x7f && c != '"') ? c : '?';
    }
    if (value.size() > kLongestQuoted) shown += "...";
    return shown + "\"";
}

// `instead` says what is used in its place.
void reportMalformed(std::string_view key, const std::string& found, const std::string& instead) {
    log::warning(
        "Settings key \"" + std::string(key) + "\": expected an ad unit identifier (1 to " +
        std::to_string(kLongestId) +
        " letters, digits, '-', '_', '.' or '/', beginning and ending with a letter or digit), found " +
        found + "; " + instead);
}

// The stored identifier under `key`; none when the key is absent or what it holds is unusable (reported).
std::optional<std::string> readStored(World& world, std::string_view key, const std::string& instead) {
    const SettingsStore* settings = settingsOf(world);
    if (settings == nullptr) return std::nullopt;
    if (std::optional<std::string> text = settings->getText(key)) {
        if (isWellFormedAdUnitId(*text)) return text;
        reportMalformed(key, shownValue(*text), instead);
        return std::nullopt;
    }
    // The key exists but gave no text; without this check such a value would be passed over
    // silently.
    if (settings->hasKey(key)) reportMalformed(key, "a number", instead);
    return std::nullopt;
}

// Checks presence only, not shape: a malformed entry still counts, so it cannot end the
// interstitial list early.
bool isStored(World& world, std::string_view key) {
    const SettingsStore* settings = settingsOf(world);
    return settings != nullptr && (settings->getText(key).has_value() || settings->hasKey(key));
}

}  // namespace

bool isWellFormedAdUnitId(std::string_view id) {
    // The empty case must return first, since front() and back() need at least one character.
    if (id.empty() || id.size() > kLongestId) return false;
    if (!isLetterOrDigit(id.front()) || !isLetterOrDigit(id.back())) return false;
    for (const char c : id) {
        if (!isLetterOrDigit(c) && c != '-' && c != '_' && c != '.' && c != '/') return false;
    }
    return true;
}

std::string storedAdUnitId(World& world, std::string_view key, const std::string& fallback) {
    return readStored(world, key, "using " + shownValue(fallback)).value_or(fallback);
}

std::vector<std::string> storedInterstitialUnitIds(World& world, const std::vector<std::string>& fallback) {
    std::vector<std::string> ids;
    // With two fallbacks and keys 0, 2 and 4 stored, this yields stored 0, fallback 1, stored 2,
    // then stops at the missing 3; key 4 is not reached.
    for (size_t i = 0;; ++i) {
        const std::string key = kInterstitialUnitIdKeyPrefix + std::to_string(i);
        const bool designed = i < fallback.size();
        if (!designed && !isStored(world, key)) break;
        const std::string instead = designed ? "using " + shownValue(fallback[i])
                                             : std::string("this interstitial is left out of the turn");
        if (std::optional<std::string> stored = readStored(world, key, instead)) {
            ids.push_back(std::move(*stored));
        } else if (designed) {
            ids.push_back(fallback[i]);
        }
    }
    return ids;
}

}  // namespace sprout::game
