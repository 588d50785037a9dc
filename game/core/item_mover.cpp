// Picking up, carrying and handing back the object under the finger.
#include "game/core/item_mover.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/characters/character_manager.h"
#include "game/characters/cloth_attacher_objects.h"
#include "game/core/attacher_objects.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/interactable.h"
#include "game/core/main_script.h"
#include "game/core/placing_object_data.h"

namespace sprout::game {

ItemMover* ItemMover::instance = nullptr;
ObjectRef ItemMover::selectedItem;
Vec3 ItemMover::previousPosition;
bool ItemMover::stop = false;

void ItemMover::awake() {
    instance = this;
}

void ItemMover::onEnable() {
    begun_handler_ = MainScript::OnMouseDown.add([this](Vec3 position) { OnTouchBegin(position); });
    moved_handler_ = MainScript::OnMouseMoved.add([this] { OnTouchMoved(); });
    ended_handler_ = MainScript::OnMouseEnded.add([this] { OnTouchEnded(); });
}

void ItemMover::onDisable() {
    MainScript::OnMouseDown.remove(begun_handler_);
    MainScript::OnMouseMoved.remove(moved_handler_);
    MainScript::OnMouseEnded.remove(ended_handler_);
}

void ItemMover::start() {
    myCamera = Camera::main(world());
    screenMaxHeight = MainScript::maxHeightFromCenter;
}

void ItemMover::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // The held object belongs to the scene going away with this mover.
    selectedItem = nullptr;
}

void ItemMover::OnTouchBegin(Vec3 mosPos) {
    const GameManager& flags = GameManager::Instance();
    if (flags.ForUI || flags.ForMiniGame || selectedItem) return;
    Camera* camera = myCamera.get();
    if (camera == nullptr) return;
    location = camera->screenToWorldPoint(mosPos);
    location.z = 0.0F;
    if (stop) return;

    PhysicsWorld* physics = world().findService<PhysicsWorld>();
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

    auto* character = object.getComponent<CharacterManager>();
    if (character != nullptr) {
        if (const auto* animator = object.getComponent<Animator>())
            character->MyClipOnDisable = animator->firstClipName();
        if (auto* attacher = object.getComponentInChildren<AttacherObjects>(false))
            attacher->ResetAttacherObject();
    }

    if (object.compareTag("Character")) {
        // A character's voices hold at least three clips; one of the first three greets the finger.
        if (character != nullptr && SoundManager::instance != nullptr &&
            !character->CharacterVoices.empty()) {
            const int voices = std::min(3, static_cast<int>(character->CharacterVoices.size()));
            SoundManager::instance->PlayEffect(
                character->CharacterVoices[static_cast<size_t>(world().random().range(0, voices))]);
        }
    } else if (!chosen->tappingSound.isNone() && SoundManager::instance != nullptr) {
        SoundManager::instance->PlayEffect(chosen->tappingSound);
    }

    CameraController::stop = true;
    stop = true;

    selectedItem = &object;
    object.transform().detach(true);
    object.transform().setLocalScale(chosen->originalScale);
    object.transform().setLocalRotation(chosen->originalRotation);
    if (GameObject* shown = chosen->ObjectToTurnOnTap.get()) shown->setActive(true);
    previousPosition = object.transform().worldPosition();
    chosen->OnTouchDown.raise();
    chosen->ChildOfPAO = false;
    // Clothing is carried unfolded; showing the new picture also refits its box collider to it.
    if (auto* cloth = object.getComponent<ClothAttacherObjects>()) cloth->showUnfoldedLook();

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

void ItemMover::OnTouchMoved() {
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
    // The designers' formula keeps TopYLimit in it, though it cancels out.
    const float t = std::clamp((TopYLimit + y - TopYLimit) / BottomYLimit, 0.0F, 1.0F);
    const float scale = minScaling + (maxScaling - minScaling) * t;
    objectToScale.transform().setLocalScale({scale, scale, scale});
}

void ItemMover::OnTouchEnded() {
    startRoutine(releaseRoutine());
}

Routine ItemMover::releaseRoutine() {
    co_await waitSeconds(0.05F);
    if (GameObject* held = selectedItem.get()) {
        auto* interactable = held->getComponent<Interactable>();
        selectedItem = nullptr;
        if (interactable != nullptr) {
            const ObjectRef shown = interactable->ObjectToTurnOnTap;
            interactable->OnTouchEnded.raise();
            interactable->InteractedWith();
            if (GameObject* turned = shown.get()) turned->setActive(false);
        }
    }
    CameraController::stop = false;
    stop = false;
}

void ItemMover::describe(TypeBuilder<ItemMover>& type) {
    type.field("interactableLayer", &ItemMover::interactableLayer)
        .field("isScalingEffectUse", &ItemMover::isScalingEffectUse)
        .field("TopYLimit", &ItemMover::TopYLimit)
        .field("BottomYLimit", &ItemMover::BottomYLimit)
        .field("minScaling", &ItemMover::minScaling)
        .field("maxScaling", &ItemMover::maxScaling);
}

}  // namespace sprout::game
