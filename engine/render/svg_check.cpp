// The SVG forms refused before the rasteriser: the library's parser reads past its buffers on some.
#include "engine/render/svg_check.h"

#include <vector>

namespace sprout {
namespace {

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

// A light check that the body is well formed: every element closes, in order, its attributes are
// name="value" pairs, and the text ends with the </svg> of the outer element.
bool bodyProblem(std::string_view text, size_t svg_start, std::string& error) {
    std::vector<std::string_view> open;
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
        }
        if (closing) {
            if (open.empty() || open.back() != name) {
                return error = "the body is broken: </" + std::string(name) + "> closes nothing open", true;
            }
            open.pop_back();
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
