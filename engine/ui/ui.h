// The on-screen UI: canvases, rectangles, images, text, buttons, sliders, toggles and the event system
// that routes the pointer to them. Include this one header.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_call.h"
#include "engine/ui/ui_component.h"
#include "engine/ui/ui_system.h"

namespace sprout {

class Input;

void registerUiComponents(TypeRegistry& types);

// The primary pointer of the game's input this frame (mouse button 0 and the pointer position).
PointerState pointerStateOf(const Input& input);

}  // namespace sprout
