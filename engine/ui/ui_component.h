// The base of the UI's own components: its role lets the walk over a canvas's tree tell rectangles,
// canvases, graphics and selectables apart with one cast per component, which keeps a busy screen cheap.
#pragma once

#include <cstdint>

#include "engine/core/component.h"

namespace sprout {

enum class UiRole : uint8_t { Layout, Canvas, Graphic, Selectable };

class UiComponent : public Component {
  public:
    UiRole uiRole() const { return role_; }

  protected:
    explicit UiComponent(UiRole role) : role_(role) {}

  private:
    UiRole role_;
};

}  // namespace sprout
