// Picking up, carrying and handing back the object under the finger.
#include "game/core/item_mover.h"

#include <algorithm>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/holds.h"
#include "game/core/interactable.h"
#include "game/core/main_script.h"
#include "game/core/placing_object_data.h"

namespace sprout::game {

// Runs one drag from touch to release, driven by the three MainScript mouse events. A touch picks
// one Interactable from the colliders under the finger, frees it from its parent and stores it in
// selectedItem; moves then place and scale that object. Lifting the finger starts a routine that
// waits briefly, empties selectedItem and calls InteractedWith. The static stop flag and
// CameraController::stop are set at pick-up and cleared at the end of that routine.
ItemMover* ItemMover::instance = nullptr;
ObjectRef ItemMover::selectedItem;
Vec3 ItemMover::previousPosition;
bool ItemMover::stop = false;

void ItemMover::awake() {
    instance = this;
}

void ItemMover::onEnable() {
    touches_.subscribe({
        .begun = [this](Vec3 position, FingerId finger) { OnTouchBegin(position, finger); },
        .moved = [this](FingerId finger) { OnTouchMoved(finger); },
        .ended = [this](FingerId finger) { OnTouchEnded(finger); },
        // A cancelled touch lets go of what it carries as a lifted finger does, or the thing would
        // hang in the air on the drag layer with every hold still set.
        .cancelled = [this](FingerId finger) { OnTouchEnded(finger); },
    });
}

void ItemMover::onDisable() {
    touches_.reset();
}

void ItemMover::start() {
    myCamera = Camera::main(world());
    screenMaxHeight = MainScript::maxHeightFromCenter;
}

void ItemMover::onDestroy() {
    // A newer mover may already have taken over instance; the shared state is then its own and
    // stays untouched.
    if (instance != this) return;
    instance = nullptr;
    // The held object belongs to the scene going away with this mover.
    selectedItem = nullptr;
}

void ItemMover::OnTouchBegin(Vec3 mosPos, FingerId finger) {
    const GameManager& flags = GameManager::Instance();
    if (flags.ForUI || flags.ForMiniGame || selectedItem) return;
    Camera* camera = myCamera.get();
    if (camera == nullptr) return;
    location = camera->screenToWorldPoint(mosPos);
    location.z = 0.0F;
    if (stop) return;

    PhysicsWorld* physics = physicsOf(world());
    if (physics == nullptr) return;
    const std::vector<Collider2D*> found =
        physics->overlapCircleAll(location.xy(), 0.1F, interactableLayer.bits);
    if (found.empty()) return;

    // The character layer beats the default layer; on one layer the highest pick-up priority wins,
    // and on equal priority the collider the query returned first.
    int best_layer = 0;
    int best_tap = -100;
    Interactable* chosen = nullptr;
    for (Collider2D* collider : found) {
        auto* candidate = collider->gameObject().getComponent<Interactable>();
        if (candidate == nullptr || !candidate->isAllowToDrag) continue;
        const int layer = candidate->returnSortingLayer();
        if (layer > best_layer) {
            best_layer = layer;
            chosen = candidate;
        } else if (layer == best_layer) {
            const int tap = candidate->GetHighestSortingOrderTapping();
            if (tap > best_tap) {
                best_tap = tap;
                chosen = candidate;
            }
        }
    }
    if (chosen == nullptr) return;
    GameObject& object = chosen->gameObject();

    // The finger takes over: whatever move the object was still making (onto a point, back to its
    // rail, home on its thread, a fall) stops here and never completes.
    tweensOf(world()).killTweensOf(object);

    Holds::hold(Hold::Both);

    selectedItem = &object;
    carry_ = {finger, ++pickUps_};
    object.transform().detach(true);
    object.transform().setLocalScale(chosen->originalScale);
    object.transform().setLocalRotation(chosen->originalRotation);
    if (GameObject* shown = chosen->ObjectToTurnOnTap.get()) shown->setActive(true);
    previousPosition = object.transform().worldPosition();
    chosen->OnTouchDown.raise();
    chosen->ChildOfPAO = false;
    chosen->lifted();

    for (SpriteRenderer* sprite : object.getComponentsInChildren<SpriteRenderer>(false)) {
        sprite->sortingLayerName = "Drag_Layer";
    }
    const Vec3 pointer = inputOf(world()).mousePosition();
    offset = object.transform().worldPosition() - camera->screenToWorldPoint({pointer.x, pointer.y, 0.0F});
    for (PlacingObjectData* area : object.getComponentsInChildren<PlacingObjectData>(true)) {
        if (Collider2D* collider = area->myCollider2D.get()) collider->setEnabled(false);
    }
    if (chosen->isAllowToChangeAnimation) {
        if (auto* animator = object.getComponent<Animator>()) {
            const std::string first = animator->firstStateName();
            if (!first.empty()) animator->play(first);
        }
    }
    chosen->StopLoopSound();
}

void ItemMover::OnTouchMoved(FingerId finger) {
    if (finger != carry_.finger) return;
    GameObject* held = selectedItem.get();
    Camera* camera = myCamera.get();
    if (held == nullptr || camera == nullptr) return;
    const Vec3 pointer = inputOf(world()).mousePosition();
    curScreenPoint = {pointer.x, pointer.y, 0.0F};
    curPosition = camera->screenToWorldPoint(curScreenPoint) + offset;
    const float camera_y = camera->transform().worldPosition().y;
    curPosition.y = std::clamp(curPosition.y, camera_y - screenMaxHeight, camera_y + screenMaxHeight);
    held->transform().setWorldPosition(curPosition);
    ChangeMyScaleAccordingToWorld(*held);
}

void ItemMover::ChangeMyScaleAccordingToWorld(GameObject& objectToScale) {
    if (!isScalingEffectUse) return;
    const float y = objectToScale.transform().worldPosition().y;
    // Only the height against BottomYLimit sets the scale: TopYLimit cancels out of it, and stays a
    // designer value so that scenes which set it still load.
    const float t = std::clamp((TopYLimit + y - TopYLimit) / BottomYLimit, 0.0F, 1.0F);
    // With the default limits, y 0 or higher gives 0.4, y -1 gives t 0.5 and scale 0.7, and y -2
    // or lower gives 1.0. BottomYLimit is the divisor and must not be zero.
    const float scale = minScaling + (maxScaling - minScaling) * t;
    objectToScale.transform().setLocalScale({scale, scale, scale});
}

void ItemMover::OnTouchEnded(FingerId finger) {
    // A touch that carries nothing still ends the holds that its press set (a tap on a switch).
    const bool carries = selectedItem && (finger == carry_.finger || carry_.finger < 0);
    startRoutine(releaseRoutine(carries ? selectedItem : ObjectRef{}, pickUps_));
    if (carries) carry_.finger = -1;
}

Routine ItemMover::releaseRoutine(ObjectRef carried, uint64_t pickUp) {
    co_await waitSeconds(0.05F);
    // Something picked up since this touch ended belongs to a later touch, holds and all.
    if (pickUp != pickUps_) co_return;
    if (GameObject* held = carried.get(); held != nullptr && held == selectedItem.get()) {
        auto* interactable = held->getComponent<Interactable>();
        selectedItem = nullptr;
        if (interactable != nullptr) {
            const ObjectRef shown = interactable->ObjectToTurnOnTap;
            interactable->OnTouchEnded.raise();
            interactable->keepWithinReach();
            keepClearOfControls(*held);
            interactable->InteractedWith();
            if (GameObject* turned = shown.get()) turned->setActive(false);
        }
    }
    Holds::letGo(Hold::Both);
}

void ItemMover::keepClearOfControls(GameObject& object) const {
    const Camera* camera = myCamera.get();
    if (camera == nullptr || keptClear.empty()) return;
    const auto pictureOf = [&object]() -> std::optional<Rect> {
        std::optional<Rect> picture;
        for (const SpriteRenderer* sprite : object.getComponentsInChildren<SpriteRenderer>(false)) {
            if (sprite->sprite.isNone()) continue;
            picture = picture ? picture->merged(sprite->bounds()) : sprite->bounds();
        }
        return picture;
    };
    // A small gap, so that what was nudged is plainly beside the control rather than touching it.
    constexpr float kClearance = 0.1F;
    const float middle = camera->transform().worldPosition().x;
    for (const ObjectRef& control : keptClear) {
        const GameObject* shown = control.get();
        if (shown == nullptr || !shown->activeInHierarchy()) continue;
        const auto* layout = shown->getComponent<RectTransform>();
        if (layout == nullptr || layout->canvas() == nullptr) continue;
        const Rect onScreen = layout->screenRect();
        const Vec3 low = camera->screenToWorldPoint({onScreen.min.x, onScreen.min.y, 0.0F});
        const Vec3 high = camera->screenToWorldPoint({onScreen.max().x, onScreen.max().y, 0.0F});
        const Rect covered = Rect::fromMinMax(low.xy(), high.xy());
        const std::optional<Rect> picture = pictureOf();
        if (!picture || !picture->overlaps(covered)) continue;
        // Towards the middle of the view: a control sits at an edge, and the room lies on the other side.
        const float covered_middle = 0.5F * (covered.min.x + covered.max().x);
        const float shift = covered_middle <= middle ? covered.max().x + kClearance - picture->min.x
                                                     : covered.min.x - kClearance - picture->max().x;
        object.transform().setWorldPosition(object.transform().worldPosition() + Vec3{shift, 0.0F, 0.0F});
    }
}

void ItemMover::describe(TypeBuilder<ItemMover>& type) {
    type.field("interactableLayer", &ItemMover::interactableLayer)
        .field("isScalingEffectUse", &ItemMover::isScalingEffectUse)
        .field("TopYLimit", &ItemMover::TopYLimit)
        .field("BottomYLimit", &ItemMover::BottomYLimit)
        .field("minScaling", &ItemMover::minScaling)
        .field("maxScaling", &ItemMover::maxScaling)
        .field("keptClear", &ItemMover::keptClear);
}

}  // namespace sprout::game
