// The forms of SVG text the rasteriser is trusted with, checked before any drawing becomes pixels.
#pragma once

#include <string>
#include <string_view>

namespace sprout {

// Why the SVG text must not reach the rasteriser (a broken body, an attribute that is not name="value",
// an unclosed url(, a gradient with a single stop, a transform that shrinks it to nothing), or false when it
// may: the error says what is wrong.
bool svgDrawingProblem(std::string_view text, std::string& error);

}  // namespace sprout
