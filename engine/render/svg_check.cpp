// The SVG forms refused before the rasteriser: the library's parser reads past its buffers on some.
#include "engine/render/svg_check.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace sprout {
namespace {

// Below the rasteriser's own limit for a transform it can invert (1e-6), with a margin.
constexpr double kSmallestAreaScale = 1e-5;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The rasteriser's own idea of white space, which also takes vertical tabs and form feeds.
bool isParserSpace(char c) {
    return isSpace(c) || c == '\v' || c == '\f';
}

// The attributes after an element's name: each is name="value" or name='value', apart by spaces. A
// url( inside a value must close within it.
bool attributesProblem(std::string_view attributes, std::string_view element, std::string& error) {
    size_t i = 0;
    while (true) {
        while (i < attributes.size() && isSpace(attributes[i])) ++i;
        if (i >= attributes.size()) return false;
        const size_t name_start = i;
        while (i < attributes.size() && !isSpace(attributes[i]) && attributes[i] != '=' &&
               attributes[i] != '"' && attributes[i] != '\'')
            ++i;
        if (i == name_start || i >= attributes.size() || attributes[i] != '=')
            return error = "an attribute of <" + std::string(element) + "> is not name=\"value\"", true;
        ++i;
        if (i >= attributes.size() || (attributes[i] != '"' && attributes[i] != '\''))
            return error = "an attribute of <" + std::string(element) + "> has no quoted value", true;
        const size_t close = attributes.find(attributes[i], i + 1);
        if (close == std::string_view::npos)
            return error = "an attribute value of <" + std::string(element) + "> is not closed", true;
        const std::string_view value = attributes.substr(i + 1, close - i - 1);
        for (size_t url = value.find("url("); url != std::string_view::npos;
             url = value.find("url(", url + 4)) {
            if (value.find(')', url) == std::string_view::npos)
                return error = "a url( in <" + std::string(element) + "> is not closed", true;
        }
        i = close + 1;
        if (i < attributes.size() && !isSpace(attributes[i]))
            return error = "the attributes of <" + std::string(element) + "> run together", true;
    }
}

// How much an element's own transform scales areas: the determinant of scale(...) and matrix(...)
// steps (translate, rotate and skew keep areas). Steps it cannot read count as 1.
double transformAreaScale(std::string_view attributes) {
    double area = 1.0;
    for (const std::string_view key : {std::string_view("transform="), std::string_view("Transform=")}) {
        const size_t at = attributes.find(key);
        if (at == std::string_view::npos || at + key.size() >= attributes.size()) continue;
        const char quote = attributes[at + key.size()];
        const size_t end = attributes.find(quote, at + key.size() + 1);
        if (end == std::string_view::npos) continue;
        const std::string value(attributes.substr(at + key.size() + 1, end - at - key.size() - 1));
        for (const std::string_view step : {std::string_view("scale("), std::string_view("matrix(")}) {
            for (size_t open = value.find(step); open != std::string::npos;
                 open = value.find(step, open + 1)) {
                std::vector<double> numbers;
                const char* cursor = value.c_str() + open + step.size();
                while (numbers.size() < 6) {
                    while (*cursor == ' ' || *cursor == ',' || *cursor == '\t' || *cursor == '\n') ++cursor;
                    char* next = nullptr;
                    const double number = std::strtod(cursor, &next);
                    if (next == cursor) break;
                    numbers.push_back(number);
                    cursor = next;
                }
                if (step == "scale(" && !numbers.empty())
                    area *= numbers[0] * (numbers.size() > 1 ? numbers[1] : numbers[0]);
                if (step == "matrix(" && numbers.size() == 6)
                    area *= numbers[0] * numbers[3] - numbers[1] * numbers[2];
            }
        }
    }
    return std::abs(area);
}

// A light check that the body is well formed: every element closes, in order, its attributes are
// name="value" pairs, and the text ends with the </svg> of the outer element.
bool bodyProblem(std::string_view text, size_t svg_start, std::string& error) {
    std::vector<std::string_view> open;
    // The area scale of each open element's transform, times its parents'. The rasteriser inverts
    // transforms and leaves the inverse unset for one that shrinks a drawing to (nearly) nothing, then
    // reads gradient colours through it from far outside its table.
    std::vector<double> area_scales{1.0};
    size_t at = svg_start;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        if (text.compare(at, 4, "<!--") == 0) {
            const size_t close = text.find("-->", at + 4);
            if (close == std::string_view::npos) return error = "a comment is not closed", true;
            at = close + 3;
            continue;
        }
        const size_t close = text.find('>', at);
        if (close == std::string_view::npos) return error = "an element is not closed", true;
        std::string_view tag = text.substr(at + 1, close - at - 1);
        at = close + 1;
        if (tag.empty() || tag.front() == '?' || tag.front() == '!') continue;
        const bool closing = tag.front() == '/';
        const bool empty = tag.back() == '/';
        if (closing) tag.remove_prefix(1);
        size_t name_end = 0;
        while (name_end < tag.size() && !isSpace(tag[name_end]) && tag[name_end] != '/') ++name_end;
        const std::string_view name = tag.substr(0, name_end);
        if (!closing) {
            std::string_view attributes = tag.substr(name_end);
            if (empty) attributes.remove_suffix(1);
            if (attributesProblem(attributes, name, error)) return true;
            const double area_scale = area_scales.back() * transformAreaScale(attributes);
            if (area_scale < kSmallestAreaScale)
                return error = "a transform in <" + std::string(name) + "> shrinks the drawing to nothing",
                       true;
            if (!empty) area_scales.push_back(area_scale);
        }
        if (closing) {
            if (open.empty() || open.back() != name) {
                return error = "the body is broken: </" + std::string(name) + "> closes nothing open", true;
            }
            open.pop_back();
            area_scales.pop_back();
            if (open.empty()) return false;
        } else if (!empty) {
            open.push_back(name);
        }
    }
    if (!open.empty())
        return error = "the body is broken: <" + std::string(open.back()) + "> is never closed", true;
    return false;
}

// The rasteriser reads a url( reference up to its ')' and runs past the value, and past the end of the
// file, without one. Checked over the whole text, comments and what follows </svg> too, since the
// rasteriser's parser reads those as elements as well.
bool urlProblem(std::string_view text, std::string& error) {
    for (size_t url = text.find("url("); url != std::string_view::npos; url = text.find("url(", url + 4)) {
        const size_t end = text.find_first_of(")\"'<>", url + 4);
        if (end == std::string_view::npos || text[end] != ')')
            return error = "a url( is not closed by ')' within its value", true;
    }
    return false;
}

// The rasteriser fills a gradient of a single stop by reading 256 stops from it. Its parser takes the
// text between each '<' and '>' as an element named up to the first space, and hangs each <stop> on
// the gradient begun last; the stops are counted the same way, so that no comment or trailing text
// hides one from the count.
bool gradientProblem(std::string_view text, std::string& error) {
    std::vector<int> stops;  // of each gradient, in the order they begin
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const size_t close = text.find('>', at + 1);
        if (close == std::string_view::npos) break;
        std::string_view tag = text.substr(at + 1, close - at - 1);
        at = close + 1;
        while (!tag.empty() && isParserSpace(tag.front())) tag.remove_prefix(1);
        if (tag.empty() || tag.front() == '/' || tag.front() == '?' || tag.front() == '!') continue;
        size_t name_end = 0;
        while (name_end < tag.size() && !isParserSpace(tag[name_end])) ++name_end;
        const std::string_view name = tag.substr(0, name_end);
        if (name == "linearGradient" || name == "radialGradient") {
            stops.push_back(0);
        } else if (name == "stop" && !stops.empty()) {
            ++stops.back();
        }
    }
    for (const int count : stops) {
        if (count == 1)
            return error =
                       "a gradient has a single <stop>; a gradient needs two (the same colour twice for "
                       "a flat fill)",
                   true;
    }
    return false;
}

}  // namespace

bool svgDrawingProblem(std::string_view text, std::string& error) {
    // The rasteriser reads the text as a C string and stops at a NUL, so that what it draws is not what
    // the checks below have read.
    if (text.find('\0') != std::string_view::npos) return error = "the text holds a NUL byte", true;
    const size_t start = text.find("<svg");
    if (start == std::string_view::npos) return error = "no <svg> element", true;
    return bodyProblem(text, start, error) || urlProblem(text, error) || gradientProblem(text, error);
}

}  // namespace sprout
