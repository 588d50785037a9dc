// Shutting and opening the gate, its lamps and sounds, and the areas behind it.
#include "game/mechanisms/cell_door_handler.h"

#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "game/core/placing_object_data.h"
#include "game/mechanisms/mechanism_input.h"

namespace sprout::game {

namespace {

constexpr float kShutX = 1.55F;
constexpr float kOpenX = -1.37F;
constexpr float kSlideSeconds = 0.5F;

void setActiveOf(const ObjectRef& reference, bool active) {
    if (GameObject* object = reference.get()) object->setActive(active);
}

void setActiveOf(const ComponentRef<Collider2D>& collider, bool active) {
    if (Collider2D* found = collider.get()) found->gameObject().setActive(active);
}

}  // namespace

// ---- Lifecycle.

void CellDoorHandler::onEnable() {
    touch_begun_.subscribe(MainScript::OnMouseDown,
                           [this](Vec3 position, FingerId) { OnTouchBegin(position); });
    touch_ended_.subscribe(MainScript::OnMouseEnded, [this](FingerId) { OnTouchEnded(); });
}

void CellDoorHandler::onDisable() {
    touch_begun_.reset();
    touch_ended_.reset();
}

void CellDoorHandler::start() {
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
    setActiveOf(CloseState, true);
    setActiveOf(OpenState, false);
    setContents(false);
    setActiveOf(GreenLight, false);
    if (isFirst) {
        playMechanismSound(CloseSound);
    } else {
        isFirst = true;
    }
    GameObject* gate = Gate.get();
    if (gate == nullptr) {
        working = false;
        setActiveOf(Redight, true);
        return;
    }
    TweenRunner& tweens = tweensOf(world());
    tweens.kill(slide_);
    const ComponentRef<CellDoorHandler> self(this);
    slide_ = tweens.moveLocalXTo(*gate, kShutX, kSlideSeconds).onComplete([self] {
        CellDoorHandler* cell = self.get();
        if (cell == nullptr) return;
        cell->working = false;
        setActiveOf(cell->Redight, true);
    });
}

void CellDoorHandler::UnlockCell() {
    working = true;
    setActiveOf(OpenState, true);
    setActiveOf(CloseState, false);
    setActiveOf(Redight, false);
    playMechanismSound(OpenSound);
    auto opened = [](CellDoorHandler& cell) {
        cell.setContents(true);
        setActiveOf(cell.GreenLight, true);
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
    slide_ = tweens.moveLocalXTo(*gate, kOpenX, kSlideSeconds).onComplete([self, opened] {
        if (CellDoorHandler* cell = self.get()) opened(*cell);
    });
}

void CellDoorHandler::setContents(bool allowed) {
    if (allowed) nested_areas_.open();
    for (const ComponentRef<Collider2D>& reference : AreaToEffect) {
        Collider2D* collider = reference.get();
        if (collider == nullptr) continue;
        if (auto* area = collider->gameObject().getComponent<PlacingObjectData>()) {
            setDragOfObjectsOnPoints(*area, allowed);
        }
        if (!allowed) nested_areas_.close(collider->gameObject());
        collider->setEnabled(allowed);
    }
}

// ---- Taps.

// A tap area counts only while its object is shown: an inactive collider has no box to tap.

void CellDoorHandler::OnTouchBegin(Vec3 position) {
    if (isSceneInputHeld(world()) || ItemMover::selectedItem) return;
    Vec2 point;
    if (!worldPointOf(world(), position, point)) return;
    if (working) return;
    if (const Collider2D* open = OpenState.get();
        open != nullptr && open->isActiveAndEnabled() && boxContains(open->bounds(), point)) {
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

void CellDoorHandler::OnTouchEnded() {
    const GameManager& flags = GameManager::Instance();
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
