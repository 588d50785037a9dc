// The parent's fresh start: the gate first, then the world memory forgets.
#include "game/world_state/fresh_start_button.h"

#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "game/ads/parental_gate.h"
#include "game/world_state/world_memory.h"

namespace sprout::game {

// Hooks the object's button to AskParent while the component is enabled and unhooks it when
// disabled. AskParent opens the parental gate and hands it the work to do once passed, which then
// clears the town or the current place from the world memory.
void FreshStartButton::onEnable() {
    Button* button = gameObject().getComponent<Button>();
    if (button == nullptr) {
        log::error("FreshStartButton on " + transform().path() + " needs a Button on its object");
        return;
    }
    const ComponentRef<FreshStartButton> self = this;
    click_ = button->onClick.add([self] {
        if (FreshStartButton* fresh = self.get()) fresh->AskParent();
    });
}

void FreshStartButton::onDisable() {
    // Zero means that no handler was added, as when onEnable found no Button.
    if (Button* button = gameObject().getComponent<Button>(); button != nullptr && click_ != 0)
        button->onClick.remove(click_);
    click_ = 0;
}

void FreshStartButton::AskParent() {
    World* world = &this->world();
    // Copied now so that the callback needs nothing from this button, which may be gone by the
    // time the gate is answered.
    const bool town = wholeTown;
    ParentalGate::open(
        *world,
        [world, town] {
            WorldMemory* memory = worldMemoryOf(*world);
            if (memory == nullptr) return;
            if (town) {
                memory->forgetTown();
            } else if (!memory->currentPlace().empty()) {
                memory->forgetPlace(memory->currentPlace());
            }
        },
        [] {});
}

void FreshStartButton::describe(TypeBuilder<FreshStartButton>& type) {
    type.field("wholeTown", &FreshStartButton::wholeTown)
        .operation("AskParent", &FreshStartButton::AskParent);
}

}  // namespace sprout::game
