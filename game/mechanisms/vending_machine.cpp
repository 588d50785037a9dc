// Choosing a good, arming and pressing the button, and the flap that drops the new good.
#include "game/mechanisms/vending_machine.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/audio/sound_manager.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/interactable.h"
#include "game/core/placing_object_data.h"
#include "game/core/ui_pointer.h"
#include "game/mechanisms/mechanism_input.h"

namespace sprout::game {

namespace {

// Polls the pointer each frame and turns presses into a two-step sale. A press on a good goes
// through pointerWentDown() to chooseGood(), which stores the index and arms the button by
// enabling its collider; a press on the armed button goes to pressButton(), which disarms it and
// starts GenerateMe(). That routine opens the flap, drops a copy of the chosen good and closes the
// flap again. The collider's enabled flag is the armed state, so no second flag has to be kept in
// step with it.
constexpr float kVendingFlashSeconds = 1.0F;
constexpr float kVendingBeforeDropSeconds = 0.5F;
constexpr float kVendingAfterDropSeconds = 1.0F;

void playVendingClick() {
    // Without a sound manager or its effect source the click is skipped and the machine works on
    // silently.
    if (SoundManager::instance == nullptr) return;
    if (AudioSource* effects = SoundManager::instance->effectSource.get()) {
        effects->playOneShot(SoundManager::instance->buttonClick);
    }
}

// Also returns a disabled collider, which start() and chooseGood() depend on to change its state;
// callers that care about arming check enabled() themselves.
BoxCollider2D* vendingButtonCollider(const ObjectRef& button) {
    const GameObject* object = button.get();
    return object != nullptr ? object->getComponent<BoxCollider2D>() : nullptr;
}

// The machine's tray: the first placing area at the flap or straight below it, or nullptr.
Collider2D* trayUnder(World& world, Vec2 flap) {
    PhysicsWorld* physics = physicsOf(world);
    if (physics == nullptr) return nullptr;
    // An area that contains the flap point wins; the ray straight down is tried when there is
    // none.
    for (Collider2D* collider : physics->overlapPointAll(flap)) {
        if (collider->gameObject().getComponent<PlacingObjectData>() != nullptr) return collider;
    }
    for (const RaycastHit2D& hit : physics->raycastAll(flap, {0.0F, -1.0F})) {
        if (hit.collider->gameObject().getComponent<PlacingObjectData>() != nullptr) return hit.collider;
    }
    return nullptr;
}

// A good made from a template file knows no place of this scene: it may land on the tray below the
// flap, as the goods copied from the scene's own stock do.
void allowOntoTray(World& world, Interactable& good, Vec2 flap) {
    // Called for goods made from a template file. Without a tray the list of allowed areas stays
    // as it came.
    Collider2D* tray = trayUnder(world, flap);
    if (tray == nullptr) return;
    for (const ComponentRef<Collider2D>& allowed : good.arrayOfAreasToCollideWith) {
        // Already allowed, so the tray is not listed twice.
        if (allowed.get() == tray) return;
    }
    good.arrayOfAreasToCollideWith.emplace_back(tray);
}

}  // namespace

void VendingMachine::start() {
    if (GameObject* open = Open.get()) open->setActive(false);
    if (GameObject* closed = Close.get()) closed->setActive(true);
    // selectedItem starts at 0, which is a valid index, so the disabled collider is what keeps the
    // button from dropping a good before one is chosen.
    if (BoxCollider2D* button = vendingButtonCollider(ButtonToGenerate)) button->setEnabled(false);
}

void VendingMachine::update() {
    Input& input = inputOf(world());
    if (input.mouseButtonDown(0)) {
        Vec2 point;
        // If the screen point has no world point, the press is passed over but the release check
        // below still runs. A false result ends the frame here.
        if (worldPointOf(world(), input.mousePosition(), point) && !pointerWentDown(point)) return;
    }
    if (input.mouseButtonUp(0)) {
        const GameManager& flags = GameManager::Instance();
        // Undoes the stop set in chooseGood(), on any release, unless a UI or mini-game state
        // needs the camera to stay still.
        if (!flags.ForUI && !flags.ForMiniGame) CameraController::stop = false;
    }
}

bool VendingMachine::pointerWentDown(Vec2 point) {
    // The machine reads the pointer itself: a tap on a panel over it, or through the pause panel or the
    // rate prompt, is not a tap on the machine.
    const bool held = isSceneInputHeld(world()) || IsPointerOverUIObject(world());
    // The loop goes on after a match, so where goods overlap, the one with the highest index stays
    // selected.
    for (size_t i = 0; i < ItemsInMachine.size(); ++i) {
        const Collider2D* good = ItemsInMachine[i].get();
        if (good == nullptr || !boxContains(good->bounds(), point)) continue;
        // A held press on a good ends the whole frame for update(); one that misses the goods
        // returns true below and lets the release check run.
        if (held) return false;
        chooseGood(static_cast<int>(i));
    }
    if (held) return true;
    // Needs an enabled collider, so a press on the button before a good is chosen does nothing.
    if (const BoxCollider2D* button = vendingButtonCollider(ButtonToGenerate);
        button != nullptr && button->enabled() && boxContains(button->bounds(), point)) {
        pressButton();
    }
    return true;
}

void VendingMachine::chooseGood(int index) {
    CameraController::stop = true;
    // The index is used later in ObjectsToGenerate, so both lists must keep the same order: good 2
    // drops template 2.
    selectedItem = index;
    playVendingClick();
    GameObject* button = ButtonToGenerate.get();
    if (button == nullptr) return;
    if (BoxCollider2D* collider = button->getComponent<BoxCollider2D>()) collider->setEnabled(true);
    if (SpriteRenderer* sprite = button->getComponent<SpriteRenderer>()) {
        // The callbacks hold a reference that can turn empty, not a raw pointer, so a tween step
        // after the renderer has gone does nothing.
        const ComponentRef<SpriteRenderer> flashing(sprite);
        // Fades from the current colour to red in one second, then starts over; -1 repeats it
        // until pressButton() kills the button's tweens.
        tweensOf(world())
            .tweenColor(
                button, [flashing] { return flashing ? flashing->color : Color::white(); },
                [flashing](Color color) {
                    if (SpriteRenderer* shown = flashing.get()) shown->color = color;
                },
                Color{1.0F, 0.0F, 0.0F, 1.0F}, kVendingFlashSeconds)
            .setLoops(-1, LoopType::Restart);
    }
}

void VendingMachine::pressButton() {
    GameObject* button = ButtonToGenerate.get();
    if (button == nullptr) return;
    // Disarmed before the drop starts, so another press on the button needs a good to be chosen
    // again.
    if (BoxCollider2D* collider = button->getComponent<BoxCollider2D>()) collider->setEnabled(false);
    // The flash must end before the colour is reset, or its next step would paint over the white.
    tweensOf(world()).killTweensOf(*button);
    if (SpriteRenderer* sprite = button->getComponent<SpriteRenderer>()) sprite->color = Color::white();
    playVendingClick();
    startRoutine(GenerateMe());
}

bool VendingMachine::isButtonArmed() const {
    const BoxCollider2D* button = vendingButtonCollider(ButtonToGenerate);
    return button != nullptr && button->enabled();
}

Routine VendingMachine::GenerateMe() {
    // The flap stays open for 1.5 seconds in all: 0.5 before the drop and 1.0 after it. It opens
    // and closes even if nothing drops, as with index 3 in a list of three templates.
    if (GameObject* open = Open.get()) open->setActive(true);
    if (GameObject* closed = Close.get()) closed->setActive(false);
    co_await waitSeconds(kVendingBeforeDropSeconds);
    // A good without a matching template in the list has nothing to drop.
    if (selectedItem >= 0 && static_cast<size_t>(selectedItem) < ObjectsToGenerate.size()) {
        const GameObject* flap = instantiationPosition.get();
        // Without a drop point the good appears at the machine's own position.
        const Vec3 position =
            flap != nullptr ? flap->transform().worldPosition() : transform().worldPosition();
        const ObjectTemplate& source = ObjectsToGenerate[static_cast<size_t>(selectedItem)];
        if (GameObject* good = makeCopy(world(), source, position)) {
            if (auto* interactable = good->getComponent<Interactable>()) {
                // A set templateName marks a good made from a template file, whose area list
                // cannot name this scene's tray.
                if (!source.templateName.isNone()) allowOntoTray(world(), *interactable, position.xy());
                // Stored before InteractedWith() runs, so that call already finds the copy's own
                // place. It is a local position, unlike the world position given to makeCopy().
                interactable->originalPosition = good->transform().localPosition();
                interactable->InteractedWith();
            }
        }
    }
    co_await waitSeconds(kVendingAfterDropSeconds);
    if (GameObject* open = Open.get()) open->setActive(false);
    if (GameObject* closed = Close.get()) closed->setActive(true);
}

void VendingMachine::describe(TypeBuilder<VendingMachine>& type) {
    // ItemsInMachine and ObjectsToGenerate are matched by index, so an entry added to one needs
    // its partner at the same place in the other.
    type.field("ItemsInMachine", &VendingMachine::ItemsInMachine)
        .field("ObjectsToGenerate", &VendingMachine::ObjectsToGenerate)
        .field("ButtonToGenerate", &VendingMachine::ButtonToGenerate)
        .field("instantiationPosition", &VendingMachine::instantiationPosition)
        .field("Close", &VendingMachine::Close)
        .field("Open", &VendingMachine::Open);
}

}  // namespace sprout::game
