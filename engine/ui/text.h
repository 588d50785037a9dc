// A UI label: a string laid out in its rectangle at a font size in reference pixels, through the renderer's
// text boxes (the font is the renderer's business).
//
// Defaults suit button labels: centred both ways, wrapping at word boundaries to the rectangle's width.
// Like images, text catches the pointer by default (a press on a button's label presses the button); a
// label floating over the scene should clear raycastTarget so it does not swallow taps.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace sprout {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
template <>
struct EnumNames<TextAlignment> {
    static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
};

class Text : public Graphic {
  public:
    Text() { color = {0.196F, 0.196F, 0.196F, 1.0F}; }

    // Designer values.
    std::string text;
    float fontSize = 40.0F;  // reference pixels
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;

    void appendDrawCommands(UiDrawContext& context, const Rect& screenRect, Color tint) override;

    static void describe(TypeBuilder<Text>& type);
};

}  // namespace sprout
