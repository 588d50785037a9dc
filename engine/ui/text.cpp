// UI labels as the renderer's text boxes.
#include "engine/ui/text.h"

namespace sprout {
namespace {

// Turns a label into one text box for the renderer, with its rectangle flipped to y down and its
// font size scaled to screen pixels. The alignment is split by its number: the remainder by 3
// picks the column and the quotient the row. Both helpers therefore depend on TextAlignment
// listing its values row by row, left to right and top to bottom.
render::HorizontalAlign horizontalOf(TextAlignment alignment) {
    switch (static_cast<int>(alignment) % 3) {
        case 0:
            return render::HorizontalAlign::Left;
        case 1:
            return render::HorizontalAlign::Center;
        default:
            return render::HorizontalAlign::Right;
    }
}

// MiddleRight is 5, so 5 / 3 = 1 gives Middle here and 5 % 3 = 2 gives Right in horizontalOf.
render::VerticalAlign verticalOf(TextAlignment alignment) {
    switch (static_cast<int>(alignment) / 3) {
        case 0:
            return render::VerticalAlign::Top;
        case 1:
            return render::VerticalAlign::Middle;
        default:
            return render::VerticalAlign::Bottom;
    }
}

}  // namespace

void Text::appendDrawCommands(UiDrawContext& context, const Rect& screenRect, Color tint) {
    const Color drawn_color = color * tint;
    if (text.empty() || drawn_color.a <= 0.0F || fontSize <= 0.0F) return;
    // A fontSize of 40 at 1.5 screen pixels per reference pixel is drawn at 60.
    context.list.emplace_back(render::TextBox{.text = text,
                                              .box = context.toRenderer(screenRect),
                                              .size = fontSize * context.pixelsPerReference,
                                              .color = drawn_color,
                                              .align = horizontalOf(alignment),
                                              .vertical_align = verticalOf(alignment),
                                              .wrap = wrap});
}

void Text::describe(TypeBuilder<Text>& type) {
    type.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("raycastTarget", &Text::raycastTarget);
}

}  // namespace sprout
