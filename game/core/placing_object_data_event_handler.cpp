// The instrument holder: the character's playing state follows what lies on the holder's point.
#include "game/core/placing_object_data_event_handler.h"

#include <string_view>

#include "engine/animation/animator.h"

namespace sprout::game {

namespace {

// The playing state of an instrument by its object's name; nullptr for anything else.
const char* playingStateOf(std::string_view instrument) {
    if (instrument == "Guitar") return "PlayGuitar";
    if (instrument == "Baja") return "PlayBaja";
    return nullptr;
}

}  // namespace

void PlacingObjectDataEventHandler::update() {
    const Transform* holder = transform().child(0);
    if (holder == nullptr) return;  // the holder's point is its first child
    if (holder->childCount() == 0) {
        if (!check) {
            check = true;
            playOnCharacter("Ideal Position");
        }
        return;
    }
    const char* state = playingStateOf(holder->child(0)->gameObject().name());
    if (state == nullptr) return;
    playOnCharacter(state);
    check = false;
}

void PlacingObjectDataEventHandler::playOnCharacter(const char* state) const {
    const GameObject* player = character.get();
    if (player == nullptr) return;
    if (auto* animator = player->getComponent<Animator>()) animator->play(state);
}

void PlacingObjectDataEventHandler::describe(TypeBuilder<PlacingObjectDataEventHandler>& type) {
    type.field("character", &PlacingObjectDataEventHandler::character);
}

}  // namespace sprout::game
