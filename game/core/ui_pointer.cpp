// The scene's UI test, asked of the engine's UI event system.
#include "game/core/ui_pointer.h"

#include "engine/ui/ui.h"

namespace sprout::game {

bool IsPointerOverUIObject(World& world) {
    const UiSystem* ui = uiSystemOf(world);
    if (ui == nullptr) return false;
    return ui->isPointerOverUi() || ui->currentSelected() != nullptr;
}

bool isAnyUiUnderPointer(World& world) {
    const UiSystem* ui = uiSystemOf(world);
    if (ui == nullptr) return false;
    return !ui->raycastAll(ui->pointer().position).empty();
}

}  // namespace sprout::game
