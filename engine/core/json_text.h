// Reading JSON text from our data files strictly: one message naming the file and the place, never a throw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace sprout {

// Deeper nesting is no drawing or scene a designer writes, and the tree is walked recursively later.
inline constexpr int kDeepestJson = 128;
// Larger files are mistakes (or a folder, or a stray dump), and would stall loading.
inline constexpr size_t kLargestJsonText = size_t{32} << 20;

// Parses `text`; false with "<source>: <place>: <what>" when it is malformed, nests deeper than
// kDeepestJson, is larger than kLargestJsonText, holds a number beyond a double or repeats a key in one
// object.
bool parseJson(std::string_view text, std::string_view sourceName, nlohmann::json& out, std::string& error);

}  // namespace sprout
