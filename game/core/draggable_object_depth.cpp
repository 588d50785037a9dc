// The draggable object's depth rules (sorting orders, world sorting), its fall to the ground and its
// reset to where it started.
#include "game/core/draggable_object.h"
#include "game/core/placing_rules.h"

#include <algorithm>

#include "engine/graphics/sprite_renderer.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/core/holds.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"

namespace sprout::game {

namespace {

constexpr float kFallSeconds = 0.5F;

}  // namespace

// ---- Depth.

std::vector<SpriteRenderer*> DraggableObject::sortingRenderers() const {
    return gameObject().getComponentsInChildren<SpriteRenderer>(true);
}

int DraggableObject::GetLowesetSortingOrder() const {
    const std::vector<SpriteRenderer*> renderers = sortingRenderers();
    if (renderers.empty()) return 0;
    int lowest = renderers.front()->sortingOrder;
    for (const SpriteRenderer* renderer : renderers) lowest = std::min(lowest, renderer->sortingOrder);
    return lowest;
}

int DraggableObject::GetHighestSortingOrder() const {
    const std::vector<SpriteRenderer*> renderers = sortingRenderers();
    if (renderers.empty()) return 0;
    int highest = renderers.front()->sortingOrder;
    for (const SpriteRenderer* renderer : renderers) highest = std::max(highest, renderer->sortingOrder);
    return highest;
}

int DraggableObject::GetHighestSortingOrderTapping() const {
    const std::vector<SpriteRenderer*> renderers = sortingRenderers();
    if (renderers.empty()) return 0;
    // The object's own sprite counts as it is; decorations raise it only while they can be seen, and
    // the sprites of draggable objects nested in it belong to those.
    int highest = renderers.front()->sortingOrder;
    for (const SpriteRenderer* renderer : renderers) {
        if (renderer->gameObject().getComponent<Interactable>() != nullptr) continue;
        if (renderer->color.a > 0.0F) highest = std::max(highest, renderer->sortingOrder);
    }
    return highest;
}

int DraggableObject::returnSortingLayer() const {
    int layer = -1;
    for (const SpriteRenderer* renderer : sortingRenderers()) {
        if (renderer->sortingLayerName == kDefaultSortingLayer) {
            log::info("DefaultLayer");
            layer = 0;
        } else if (renderer->sortingLayerName == kCharacterSortingLayer) {
            log::info("CharacterLayer");
            layer = 1;
        }
    }
    return layer;
}

void DraggableObject::ChangeMySortingOrderAccordingToGround(int l, const std::string& sortingOrderLayer) {
    shiftSortingOrders(l, sortingOrderLayer);
}

void DraggableObject::ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer) {
    if (isHeld()) return;
    shiftSortingOrders(l, sortingOrderLayer);
}

int DraggableObject::shiftSortingOrders(int l, const std::string& sortingOrderLayer) {
    const std::vector<SpriteRenderer*> renderers = sortingRenderers();
    if (renderers.empty()) return 0;
    int low = renderers.front()->sortingOrder;
    int high = low;
    for (const SpriteRenderer* renderer : renderers) {
        low = std::min(low, renderer->sortingOrder);
        high = std::max(high, renderer->sortingOrder);
    }
    for (SpriteRenderer* renderer : renderers) {
        renderer->sortingLayerName = sortingOrderLayer;
        renderer->sortingOrder = l + (renderer->sortingOrder - low);
    }
    return l + (high - low);
}

GameObject* DraggableObject::nearestGroundBelow(PhysicsWorld& physics, Vec3 position) const {
    GameObject* nearest = nullptr;
    float best = kFarthestGround;
    for (const RaycastHit2D& hit : physics.raycastAll(position.xy(), kDown)) {
        GameObject& hitObject = hit.collider->gameObject();
        if (!hitObject.compareTag("Ground")) continue;
        const float d = distance(hitObject.transform().worldPosition(), position);
        if (d < best) {
            best = d;
            nearest = &hitObject;
        }
    }
    return nearest;
}

void DraggableObject::ChangeMySortingOrderAccordingToWorld() {
    struct Member {
        GameObject* object;
        DraggableObject* draggable;
        float y = 0.0F;
    };
    GameObject* const held = ItemMover::selectedItem.get();
    std::vector<Member> cluster{{&gameObject(), this}};
    // Objects already listed, by their slot in the world (an object may touch through more than one
    // collider, and the ray below meets the cluster again): a plain array, as a heap holds thousands.
    std::vector<bool> listed;
    const auto list = [&listed](const GameObject& object) {
        const size_t slot = object.id().index;
        if (slot >= listed.size()) listed.resize(std::max<size_t>(slot + 1, 2 * listed.size()));
        if (listed[slot]) return false;
        listed[slot] = true;
        return true;
    };
    list(gameObject());

    if (PhysicsWorld* physics = physicsOf(world())) {
        // Sorting moves nothing, so the colliders are brought up to date once for all the queries.
        const PhysicsWorld::QueryBatch batch(*physics);
        // Every free object connected to this one through touching boxes, each looked at once; the
        // search carries on from each one's box.
        if (const auto* box = gameObject().getComponent<BoxCollider2D>()) {
            physics->walkOverlaps(*box, [&](Collider2D& neighbour) -> const Collider2D* {
                GameObject& other = neighbour.gameObject();
                if (&other == held) return nullptr;
                const size_t slot = other.id().index;
                if (slot < listed.size() && listed[slot]) return nullptr;
                auto* draggable = other.getComponent<Interactable>();
                if (draggable == nullptr || draggable->ChildOfPAO) return nullptr;
                list(other);
                cluster.push_back({&other, draggable});
                return other.getComponent<BoxCollider2D>();  // no box, no neighbours
            });
        }
        // Whatever draggable stands straight above this one is ordered with the cluster too.
        for (const RaycastHit2D& hit : physics->raycastAll(transform().worldPosition().xy(), kUp)) {
            GameObject& other = hit.collider->gameObject();
            if (&other == held) continue;
            auto* draggable = other.getComponent<Interactable>();
            if (draggable == nullptr || !list(other)) continue;
            cluster.push_back({&other, draggable});
        }
    }

    // Highest on the screen first (drawn furthest back); equal heights keep the order they were found in.
    for (Member& member : cluster) member.y = member.object->transform().worldPosition().y;
    std::stable_sort(cluster.begin(), cluster.end(),
                     [](const Member& left, const Member& right) { return left.y > right.y; });

    int current = MainScript::instance != nullptr ? MainScript::instance->minimumSortingOrderForScene : 0;
    for (const Member& member : cluster) {
        GameObject& object = *member.object;
        if (&object == held) continue;
        DraggableObject* sorted = member.draggable;
        if (!sorted->takesPartInWorldSorting()) continue;
        current = sorted->shiftSortingOrders(current, kDefaultSortingLayer) + 1;
    }
}

bool DraggableObject::takesPartInWorldSorting() const {
    // A character is sorted by its own rules (out of the bar, standing free); one tagged so without
    // them stays out.
    return !ChildOfPAO && !gameObject().compareTag("Character");
}

// ---- The fall.

void DraggableObject::DetectNearestGround(bool onGround) {
    PhysicsWorld* physics = physicsOf(world());
    if (physics == nullptr) {
        SPROUT_ASSERT(false, "the fall needs the world's physics");
        return;
    }
    const Vec3 position = transform().worldPosition();
    if (onGround) {
        for (const Collider2D* collider : physics->overlapCircleAll(position.xy(), kGroundRadius)) {
            if (!collider->gameObject().compareTag("Ground")) continue;
            ChangeMySortingOrderAccordingToWorld();
            playLandingSound();
            clearHoldFlag();
            return;
        }
        DetectNearestGround(false);
        return;
    }

    const GameObject* nearest = nearestGroundBelow(*physics, position);
    if (nearest == nullptr) return;  // nothing to land on: it stays where it was let go
    const ComponentRef<DraggableObject> self(this);
    tweensOf(world())
        .moveYTo(gameObject(), nearest->transform().worldPosition().y, kFallSeconds)
        .onComplete([self] {
            Holds::letGo(Hold::PickUp);
            if (DraggableObject* landed = self.get()) {
                landed->ChangeMySortingOrderAccordingToWorld();
                landed->playLandingSound();
            }
        });
}

// ---- The reset.

void DraggableObject::ResetMe() {
    if (!startRecorded_) DraggableObject::start();
    if (deleteOnReset) {
        world().destroy(gameObject());
        clearHoldFlag();
        return;
    }
    if (releasingAfterTakenReset_) {
        settleAtStart();
        return;
    }

    GameObject* const parent = initParent.get();
    const bool taken = initChildOfPAO && parent != nullptr && parent->transform().childCount() > 0;
    transform().setParent(parent != nullptr ? &parent->transform() : nullptr, false);
    transform().setLocalScale(originalScale);
    transform().setLocalPosition(originalPosition);
    transform().setWorldRotation(originalRotation);
    resetNestedInteractables();
    isAllowToDrag = initAllowToDrag;
    ChildOfPAO = initChildOfPAO;
    if (setMySpriteOnReset) {
        if (auto* own = gameObject().getComponent<SpriteRenderer>()) own->sprite = initSprite;
    }
    if (auto* collider = gameObject().getComponent<Collider2D>()) collider->setEnabled(true);
    refitShape();

    if (taken) {
        // Its starting point holds something else now: from its start it looks for the nearest free
        // point, or the ground, like any object let go there.
        transform().detach();
        ChildOfPAO = false;
        isAllowToDrag = true;
        releasingAfterTakenReset_ = true;
        InteractedWith();
        releasingAfterTakenReset_ = false;
    } else if (isAlreadyOnGround) {
        ChangeMySortingOrderAccordingToWorld();
    } else {
        ChangeMySortingOrderAccordingToPlace(initSortingOrder, kDefaultSortingLayer);
    }
    clearHoldFlag();
}

void DraggableObject::startFromHere() {
    startRecorded_ = true;
    const Transform* parent = transform().parent();
    initParent = parent != nullptr ? &parent->gameObject() : nullptr;
    initChildOfPAO = ChildOfPAO;
    originalPosition = transform().localPosition();
    originalRotation = transform().localRotation();
    originalScale = transform().localScale();
    initSortingOrder = GetLowesetSortingOrder();
}

void DraggableObject::settleAtStart() {
    // Free where it started, drawn among its neighbours there.
    ChildOfPAO = false;
    ChangeMySortingOrderAccordingToWorld();
    clearHoldFlag();
}

void DraggableObject::resetNestedInteractables() {
    // Only the draggable objects nested directly in this one: each resets those nested in it, so none
    // is reset twice.
    std::vector<ComponentRef<Interactable>> nested;
    for (Interactable* other : gameObject().getComponentsInChildren<Interactable>()) {
        if (&other->gameObject() == &gameObject()) continue;
        bool direct = true;
        for (const Transform* walk = other->transform().parent(); walk != &transform();
             walk = walk->parent()) {
            if (walk->gameObject().getComponent<Interactable>() != nullptr) {
                direct = false;
                break;
            }
        }
        if (direct) nested.emplace_back(other);
    }
    for (const ComponentRef<Interactable>& other : nested) {
        if (Interactable* live = other.get()) live->ResetMe();
    }
}

}  // namespace sprout::game
