// The conversion every UI graphic needs from the input's y-up pixels to the renderer's y-down pixels.
#include "engine/ui/graphic.h"

namespace sprout {

Rect UiDrawContext::toRenderer(const Rect& screenRect) const {
    return {{screenRect.min.x, screenHeight - screenRect.max().y}, screenRect.size};
}

}  // namespace sprout
