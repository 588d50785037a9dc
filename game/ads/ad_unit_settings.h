// The ad unit identifiers as stored settings. A well-formed identifier stored under its key is used at
// the ad service's initialisation in place of the one the scene (or the code) gives, whose own default
// is the simulated service's test identifier; a missing key keeps that value. A stored value of the
// wrong shape is reported once per reading, naming the key, and left in the store untouched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"

namespace sprout::game {

inline constexpr const char* kBannerUnitIdKey = "ad_banner_unit_id";
inline constexpr const char* kRewardedUnitIdKey = "ad_rewarded_unit_id";
// Followed by the interstitial's place in turn, from 0: "ad_interstitial_unit_id_0".
inline constexpr const char* kInterstitialUnitIdKeyPrefix = "ad_interstitial_unit_id_";

// 1 to 128 letters, digits, '-', '_', '.' or '/', beginning and ending with a letter or digit: the shape
// of the test identifiers ("sim-test-banner") and of the real networks' ("pub-1234/5678").
bool isWellFormedAdUnitId(std::string_view id);

// The identifier stored under `key`, or `fallback` when there is none or it is not well formed.
std::string storedAdUnitId(World& world, std::string_view key, const std::string& fallback);

// The interstitials in turn: entry i is the one stored under the prefix and i, else `fallback[i]`;
// stored keys right after the last of `fallback` add interstitials to the turn.
std::vector<std::string> storedInterstitialUnitIds(World& world, const std::vector<std::string>& fallback);

}  // namespace sprout::game
