// The stats overlay: frame figures as text on a translucent panel, for tuning on a real device.
#include <cstdio>

#include "engine/render/render.h"

namespace sprout::render {

void appendStatsOverlay(DrawList& commands, const FrameStats& stats, Vec2 position, float text_size) {
    char text[160];
    std::snprintf(text, sizeof text, "frame %.1f ms\nupdate %.1f ms\ndraw %.1f ms\nsprites %d",
                  static_cast<double>(stats.frame_milliseconds),
                  static_cast<double>(stats.update_milliseconds),
                  static_cast<double>(stats.draw_milliseconds), stats.sprites_drawn);
    // Sized from the font size alone, so the panel stays put while the figures change.
    const float padding = text_size * 0.5F;
    const Vec2 text_size_estimate{text_size * 8.0F, text_size * 1.25F * 4.0F};
    commands.push_back(FilledRect{Rect{position, text_size_estimate + Vec2{padding, padding} * 2.0F},
                                  Color{0.0F, 0.0F, 0.0F, 0.6F}});
    TextBox label;
    label.text = text;
    label.box = Rect{position + Vec2{padding, padding}, text_size_estimate};
    label.size = text_size;
    label.color = Color{1.0F, 1.0F, 0.85F, 1.0F};
    commands.push_back(std::move(label));
}

}  // namespace sprout::render
