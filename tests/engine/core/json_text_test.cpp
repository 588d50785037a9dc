// Strict JSON reading: what is refused, with which place, and what passes untouched.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/json_text.h"

namespace sprout {
namespace {

// Gives balanced brackets, [[[]]] for 3, so the text is well formed at any depth and only the
// depth limit can refuse it.
std::string nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// The place is a path of keys and list indexes where there is one, and a line and column for depth
// and syntax errors. Numbers such as 1e400 are valid JSON but exceed what a double can hold, so
// they are refused rather than read as infinity.
TEST(JsonText, RefusesWithTheFileAndThePlace) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"{\n  \"a\": 1,\n  \"a\": 2\n}", "f.json: a: the key \"a\" appears twice in one object"},
        {R"({"list": [{"x": 1}, {"y": 1, "y": 1}]})",
         "f.json: list[1].y: the key \"y\" appears twice in one object"},
        {R"({"list": [1, 2, 1e400]})", "f.json: list[2]: number overflow parsing '1e400'"},
        {R"({"n": -1e999})", "f.json: n: number overflow parsing '-1e999'"},
        {"1e400", "f.json: the top level: number overflow parsing '1e400'"},
        {nested(129), "f.json: line 1, column 129: nested deeper than 128 levels"},
        {"{\"a\":\n ",
         "f.json: line 2, column 2: malformed JSON: syntax error while parsing value - unexpected "
         "end of input; expected '[', '{', or a literal"},
    };
    for (const auto& check : cases) {
        // Starts as a number, so finding null afterwards proves that parseJson cleared it.
        nlohmann::json out = 1;
        std::string error;
        EXPECT_FALSE(parseJson(check.text, "f.json", out, error)) << check.text;
        EXPECT_EQ(error, check.error);
        EXPECT_TRUE(out.is_null()) << "a refused text leaves no half-read value";
    }
}

// These sit right at the limits: depth 128 passes where 129 is refused, brackets inside strings do
// not count as nesting, a key may recur in separate objects, and 18446744073709551615 is the
// largest unsigned 64-bit integer.
TEST(JsonText, TakesWhatIsWithinItsBounds) {
    const std::string cases[] = {
        nested(128),
        R"({"brackets in text": "[[[[{{{{", "escaped quote": "\"[", "same key in two objects": [{"k": 1}, {"k": 2}]})",
        R"({"big": 1e300, "small": 1e-300, "whole": 18446744073709551615})",
    };
    for (const std::string& text : cases) {
        nlohmann::json out;
        std::string error;
        EXPECT_TRUE(parseJson(text, "f.json", out, error)) << error;
    }
}

// One character over the limit. Blank text is not valid JSON either, so the search for "at most"
// shows that the size was the reason given.
TEST(JsonText, RefusesATextTooLargeToBeOurs) {
    const std::string text(kLargestJsonText + 1, ' ');
    nlohmann::json out;
    std::string error;
    EXPECT_FALSE(parseJson(text, "f.json", out, error));
    EXPECT_EQ(error.rfind("f.json: ", 0), 0U);
    EXPECT_NE(error.find("at most"), std::string::npos) << error;
}

}  // namespace
}  // namespace sprout
