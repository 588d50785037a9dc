// Shutting and opening the gate, its lamps and sounds, and the areas behind it.
#include "game/mechanisms/cell_door_handler.h"

#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/core/placing_object_data.h"
#include "game/mechanisms/mechanism_input.h"

namespace sprout::game {

namespace {

// Runs the gate as a two-state machine that start and taps both drive through LockCell and
// UnlockCell. Shutting locks the contents at once and lights the red lamp when the slide ends;
// opening frees the contents and lights the green lamp only when the slide ends, so nothing can be
// taken through a moving gate. The working flag spans each slide and makes taps wait. A tap on the
// gate also stops the camera and the item mover, and the end of the touch lets them go again.
constexpr float kCellShutX = 1.55F;
constexpr float kCellOpenX = -1.37F;
constexpr float kCellSlideSeconds = 0.5F;

void setCellPartActive(const ObjectRef& reference, bool active) {
    if (GameObject* object = reference.get()) object->setActive(active);
}

// Switches the collider's whole object, not just the collider, so the tap area of the state that
// does not apply is hidden and fails the isActiveAndEnabled test in OnTouchBegin.
void setCellPartActive(const ComponentRef<Collider2D>& collider, bool active) {
    if (Collider2D* found = collider.get()) found->gameObject().setActive(active);
}

}  // namespace

// ---- Lifecycle.

void CellDoorHandler::onEnable() {
    // A touch the platform takes away ends like one that lifts.
    touches_.subscribe({.begun = [this](Vec3 position, FingerId finger) { OnTouchBegin(position, finger); },
                        .ended = [this](FingerId finger) { OnTouchEnded(finger); },
                        .cancelled = [this](FingerId finger) { OnTouchEnded(finger); }});
}

void CellDoorHandler::onDisable() {
    touches_.reset();
}

void CellDoorHandler::start() {
    // Both flags are cleared before the opening call below, since LockCell reads isFirst to choose
    // whether to sound.
    isFirst = false;
    working = false;
    if (isOpen) {
        UnlockCell();
    } else {
        LockCell();
    }
}

// ---- Shutting and opening.

void CellDoorHandler::LockCell() {
    working = true;
    setCellPartActive(CloseState, true);
    setCellPartActive(OpenState, false);
    setContents(false);
    setCellPartActive(GreenLight, false);
    // For a cell that starts shut, the call from start finds isFirst false, sets it and stays
    // silent; later shuts play CloseSound.
    if (isFirst) {
        playMechanismSound(CloseSound);
    } else {
        isFirst = true;
    }
    // With no gate there is no slide whose end could clear working, so the final state is set
    // here; otherwise taps would be ignored from then on.
    GameObject* gate = Gate.get();
    if (gate == nullptr) {
        working = false;
        setCellPartActive(Redight, true);
        return;
    }
    TweenRunner& tweens = tweensOf(world());
    // Ends any earlier slide first, so two tweens never pull the same gate towards different ends.
    tweens.kill(slide_);
    // The slide may outlast this component, so the callback holds a reference it can test instead
    // of a bare this.
    const ComponentRef<CellDoorHandler> self(this);
    slide_ = tweens.moveLocalXTo(*gate, kCellShutX, kCellSlideSeconds).onComplete([self] {
        CellDoorHandler* cell = self.get();
        if (cell == nullptr) return;
        cell->working = false;
        setCellPartActive(cell->Redight, true);
    });
}

void CellDoorHandler::UnlockCell() {
    working = true;
    setCellPartActive(OpenState, true);
    setCellPartActive(CloseState, false);
    setCellPartActive(Redight, false);
    playMechanismSound(OpenSound);
    // The end state of opening, shared by the gateless path, which runs it at once, and the
    // slide's completion, so both finish alike.
    auto opened = [](CellDoorHandler& cell) {
        cell.setContents(true);
        setCellPartActive(cell.GreenLight, true);
        cell.working = false;
    };
    GameObject* gate = Gate.get();
    if (gate == nullptr) {
        opened(*this);
        return;
    }
    TweenRunner& tweens = tweensOf(world());
    tweens.kill(slide_);
    const ComponentRef<CellDoorHandler> self(this);
    // The gate moves in local x, so its parent can stand anywhere. From fully shut at 1.55 to
    // -1.37 it covers 2.92 units in half a second.
    slide_ = tweens.moveLocalXTo(*gate, kCellOpenX, kCellSlideSeconds).onComplete([self, opened] {
        if (CellDoorHandler* cell = self.get()) opened(*cell);
    });
}

void CellDoorHandler::setContents(bool allowed) {
    // Done once before the loop, because the lock holds the nested colliders of all listed areas
    // together.
    if (allowed) nested_areas_.open();
    for (const ComponentRef<Collider2D>& reference : AreaToEffect) {
        Collider2D* collider = reference.get();
        if (collider == nullptr) continue;
        if (auto* area = collider->gameObject().getComponent<PlacingObjectData>()) {
            setDragOfObjectsOnPoints(*area, allowed);
        }
        // Closing passes over the area's own collider, which the next line switches instead; the
        // lock therefore remembers only the areas beneath it.
        if (!allowed) nested_areas_.close(collider->gameObject());
        collider->setEnabled(allowed);
    }
}

// ---- Taps.

// A tap area counts only while its object is shown: an inactive collider has no box to tap.

void CellDoorHandler::OnTouchBegin(Vec3 position, FingerId /*finger*/) {
    // A touch that begins while an item is held belongs to that item, so the gate does not react
    // to it.
    if (isSceneInputHeld(world()) || ItemMover::selectedItem) return;
    Vec2 point;
    if (!worldPointOf(world(), position, point)) return;
    if (working) return;
    if (const Collider2D* open = OpenState.get();
        open != nullptr && open->isActiveAndEnabled() && boxContains(open->bounds(), point)) {
        // Raised before the slide starts, so the same finger neither pans the camera nor picks up
        // an item while it stays down.
        CameraController::stop = true;
        ItemMover::stop = true;
        LockCell();
        isOpen = false;
    }
    // The slide just started ignores the rest of this tap, so overlapping tap areas cannot undo it.
    if (working) return;
    if (const Collider2D* shut = CloseState.get();
        shut != nullptr && shut->isActiveAndEnabled() && boxContains(shut->bounds(), point)) {
        CameraController::stop = true;
        ItemMover::stop = true;
        UnlockCell();
        isOpen = true;
    }
}

void CellDoorHandler::OnTouchEnded(FingerId /*finger*/) {
    const GameManager& flags = GameManager::Instance();
    // Runs for the end of any touch, not only one that hit the gate. While the UI, a mini game or
    // a held item is active the stop flags are left as they are, since clearing them would free
    // the camera and the mover too early.
    if (flags.ForUI || flags.ForMiniGame || ItemMover::selectedItem) return;
    CameraController::stop = false;
    ItemMover::stop = false;
}

// ---- Scene data.

void CellDoorHandler::describe(TypeBuilder<CellDoorHandler>& type) {
    type.field("OpenState", &CellDoorHandler::OpenState)
        .field("CloseState", &CellDoorHandler::CloseState)
        .field("AreaToEffect", &CellDoorHandler::AreaToEffect)
        .field("Gate", &CellDoorHandler::Gate)
        .field("GreenLight", &CellDoorHandler::GreenLight)
        .field("Redight", &CellDoorHandler::Redight)
        .field("isOpen", &CellDoorHandler::isOpen)
        .field("OpenSound", &CellDoorHandler::OpenSound)
        .field("CloseSound", &CellDoorHandler::CloseSound);
}

}  // namespace sprout::game
