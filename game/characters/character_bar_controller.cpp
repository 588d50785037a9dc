// The character bar: sliding it open and shut with the camera, scrolling it, making room for a carried
// character and taking characters dropped on it.
#include "game/characters/character_bar_controller.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_manager.h"
#include "game/characters/character_manager.h"
#include "game/core/attacher_objects.h"
#include "game/core/camera_controller.h"
#include "game/core/game_manager.h"
#include "game/core/holds.h"
#include "game/core/interactable.h"
#include "game/core/item_mover.h"
#include "game/core/main_script.h"
#include "game/core/placing_object_data.h"

namespace sprout::game {

namespace {

// Runs a bar of characters that slides into view, scrolls sideways under a finger and takes in
// characters dropped on it. start lays out the bar and ends in ClosePanel, so play begins with it
// shut; the button then alternates OpenPanel and ClosePanel, which share slide and end in a
// completion method. stop is true from the start of a closing until an opening has finished, and
// blocks scrolling and making room. A standing point counts as occupied when it has a child, and
// its first child is taken as its character; no separate record is kept.
constexpr float kSlideSeconds = 0.8F;      // opening and closing: the button, the bar and the camera
constexpr float kMakeRoomSeconds = 0.25F;  // a character stepping aside to the next point
constexpr float kArrowOpenDegrees = 180.0F;
constexpr const char* kArrowName = "Arrow";  // the button's child that shows which way the bar goes

// True while a popup or a mini-game owns the input; the panel button, new touches and drops on the
// bar are then ignored.
bool gameInputBlocked() {
    const GameManager& flags = GameManager::Instance();
    return flags.ForUI || flags.ForMiniGame;
}

void setFirstColliderEnabled(GameObject& object, bool enabled) {
    if (auto* collider = object.getComponent<Collider2D>()) collider->setEnabled(enabled);
}

// The held object of the item mover when it is a character; nullptr otherwise.
GameObject* heldCharacter() {
    GameObject* held = ItemMover::selectedItem.get();
    if (held == nullptr || !held->compareTag("Character")) return nullptr;
    return held;
}

}  // namespace

CharacterBarController* CharacterBarController::instance = nullptr;

// ---- Lifecycle.

void CharacterBarController::awake() {
    instance = this;
}

void CharacterBarController::onEnable() {
    // A beginning touch is checked in OnTouchBegin and a cancelled one in touchCancelled, so only
    // the other two are filtered here.
    touches_.subscribe({
        .begun = [this](Vec3 position, FingerId finger) { OnTouchBegin(position, finger); },
        .moved =
            [this](FingerId finger) {
                if (hears(finger)) OnTouchMoved();
            },
        .ended =
            [this](FingerId finger) {
                if (hears(finger)) OnTouchEnded();
            },
        .cancelled = [this](FingerId finger) { touchCancelled(finger); },
    });
}

void CharacterBarController::onDisable() {
    touches_.reset();
    // A drag cut short must not stay recorded: OnTouchBegin would turn away every finger but the
    // old one.
    onTouchMove = false;
}

void CharacterBarController::onDestroy() {
    // The click subscription lasts until destruction, unlike the touches. closingCompleted
    // deactivates the bar's object, and the button, which is a separate object, must still be able
    // to open it.
    click_.reset();
    if (instance == this) instance = nullptr;
}

void CharacterBarController::start() {
    // Despite its name the flag turns true at the first closing; ClosePanel uses it to keep the
    // automatic closing at the end of start silent.
    isFirstTime = false;
    myCamera = Camera::main(world());
    myBarRenderer = gameObject().getComponent<SpriteRenderer>();
    if (myCamera.isNone())
        log::error("CharacterBarController on " + transform().path() +
                   ": expected a main camera, found none");
    if (myBarRenderer.isNone()) {
        log::error("CharacterBarController on " + transform().path() +
                   ": expected a sprite renderer on the bar, found none; the bar takes no touches");
    }

    // Order matters: the layout moves the bar to its resting height, and CalculatePositionsData
    // then records that height as the shut position.
    SetPanelRelatedSettings();
    CalculatePositionsData();

    if (isAutoGetStandingPoints) {
        // The list set in the scene is discarded in favour of the bar's direct children, in their
        // order in the hierarchy.
        arrayOfStandingPoints.clear();
        for (Transform* child : transform().children())
            arrayOfStandingPoints.emplace_back(&child->gameObject());
    }
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        CharacterManager* character = characterOn(static_cast<int>(i));
        if (character == nullptr) continue;
        character->isInCharacterBar = true;
        if (MakeScalingUpFactor_CharacterScale) {
            // Makes the open-bar size the character's original one, in place of the scale it had
            // in the scene.
            character->originalScale = {CharacterScalingUpFactor, CharacterScalingUpFactor, 1.0F};
        }
    }
    for (SpriteRenderer* sprite : gameObject().getComponentsInChildren<SpriteRenderer>(false)) {
        sprite->sortingLayerName = kCharacterSortingLayer;
    }

    if (GameObject* buttonObject = characterPanelTransform.get()) {
        characterPanelButton = buttonObject->getComponent<Button>();
        // The button is drawn over the room at all times: nothing the child lets go may hide under it.
        if (ItemMover* mover = ItemMover::instance) {
            std::vector<ObjectRef>& kept = mover->keptClear;
            // The button is looked up first so that it is listed only once.
            if (std::find(kept.begin(), kept.end(), characterPanelTransform) == kept.end())
                kept.push_back(characterPanelTransform);
        }
    }
    if (Button* button = characterPanelButton.get()) {
        click_.subscribe(button->onClick, [this] { PanelButtonFunction(); });
    } else {
        log::error("CharacterBarController on " + transform().path() +
                   ": expected a Button on characterPanelTransform, found none; the bar cannot be opened by "
                   "a click");
    }

    // The hands of the characters in the bar take no items there.
    for (PlacingObjectData* area : gameObject().getComponentsInChildren<PlacingObjectData>(true)) {
        setFirstColliderEnabled(area->gameObject(), false);
    }
    // Has to come last, since it needs the recorded heights, the filled point list and the button.
    ClosePanel();
}

// ---- Layout.

void CharacterBarController::SetPanelRelatedSettings() {
    // Without a camera or a sprite there is nothing to measure, and the scroll limits keep their
    // earlier values.
    const Camera* camera = myCamera.get();
    SpriteRenderer* bar = myBarRenderer.get();
    if (camera == nullptr || bar == nullptr) return;

    const float halfViewWidth = camera->orthographicSize * camera->aspect();
    Rect bounds = bar->bounds();
    panelHeight = bounds.size.y;

    // The bar's top edge lies maxHeightFromCenter below the camera's centre: the background's lower edge.
    Vec3 position = transform().worldPosition();
    // With the camera at 0, maxHeightFromCenter 5 and a bar 2 high, the centre goes to -6 and the
    // top edge to -5.
    position.y = camera->transform().worldPosition().y - MainScript::maxHeightFromCenter - 0.5F * panelHeight;
    transform().setWorldPosition(position);

    bounds = bar->bounds();
    const float x = transform().localPosition().x;
    // The limits are the bar positions at which one of its ends meets the edge of the view. A bar
    // 20 wide at x 0, in a view 16 wide, gives 8 + (0 - 10) = -2 and 0 + 10 - 8 = 2.
    minimum_CameraX = halfViewWidth + (x - 0.5F * bounds.size.x);
    maximum_CameraX = x + 0.5F * bounds.size.x - halfViewWidth;

    if (isScrollingOff) {
        // Cleared before the method calls itself below, so the second pass only measures the
        // resized bar and the recursion ends.
        isScrollingOff = false;
        // Grown by the view's width less its own on both sides, in the sprite's own units, so that it is
        // drawn exactly as wide as the view and both scroll limits fall on its own x.
        const Rect drawn = bar->localRect();
        const float scaleX = transform().lossyScale().x;
        // A bar 12 wide at x 0 in a view 16 wide has a minimum of 2, so it grows by 4 to 16.
        // Dividing by the scale turns world units into the sprite's own; a scale of zero leaves
        // the width alone.
        const float grow = scaleX != 0.0F ? 2.0F * minimum_CameraX / scaleX : 0.0F;
        bar->drawMode = SpriteDrawMode::Sliced;
        bar->size = {drawn.size.x + grow, drawn.size.y};
        SetPanelRelatedSettings();
    }
}

void CharacterBarController::CalculatePositionsData() {
    myCamera = Camera::main(world());
    // The bar's height is kept in local space and the camera's in world space, matching
    // moveLocalYTo and moveYTo in slide.
    originalPositionY = transform().localPosition().y;
    if (const Camera* camera = myCamera.get()) cameraInitPositionY = camera->transform().worldPosition().y;
}

// ---- Opening and closing.

void CharacterBarController::PanelButtonFunction() {
    if (gameInputBlocked()) return;
    // A character held over the open bar goes into it before the bar moves.
    if (ItemMover::selectedItem) OnTouchEnded();
    if (stop) {
        OpenPanel();
    } else {
        ClosePanel();
    }
}

void CharacterBarController::OpenPanel() {
    playClick();
    setButtonInteractable(false);
    // This hold keeps the camera from being panned during the slide; openingCompleted lets it go.
    Holds::hold(Hold::Pan);
    // closingCompleted switched the object off, so it is activated before its characters are
    // scaled and the bar moves.
    gameObject().setActive(true);
    ScaleUpCharacter();
    // The bar rises and the camera sinks by one bar height: with a height of 2, a bar at -6 goes
    // to -4 and a camera at 0 goes to -2.
    slide(ButtonYPositionWithShowingPanel, originalPositionY + panelHeight, cameraInitPositionY - panelHeight,
          &CharacterBarController::openingCompleted);
}

void CharacterBarController::openingCompleted() {
    Holds::letGo(Hold::Pan);
    // Only now may the bar be scrolled and its characters dragged; until here they could be caught
    // in mid-slide.
    stop = false;
    setButtonInteractable(true);
    isCharacterPanelOpen = true;
    setCharactersDraggable(true);
}

void CharacterBarController::ClosePanel() {
    if (isFirstTime) {
        playClick();
    } else {
        isFirstTime = true;
    }
    setButtonInteractable(false);
    Holds::hold(Hold::Pan);
    // Set at the start of the slide, not at its end, so scrolling and dragging stop before the bar
    // moves.
    stop = true;
    setCharactersDraggable(false);
    ScaleDownCharacter();
    slide(ButtonYPositionWithHiddenPanel, originalPositionY, cameraInitPositionY,
          &CharacterBarController::closingCompleted);
}

void CharacterBarController::closingCompleted() {
    Holds::letGo(Hold::Pan);
    // The object is switched off only after the slide, as it has to stay visible on its way down.
    gameObject().setActive(false);
    setButtonInteractable(true);
    isCharacterPanelOpen = false;
}

GameObject* CharacterBarController::buttonArrow() const {
    const GameObject* button = characterPanelTransform.get();
    if (button == nullptr) return nullptr;
    for (Transform* child : button->transform().children()) {
        if (child->gameObject().name() == kArrowName) return &child->gameObject();
    }
    return nullptr;
}

void CharacterBarController::slide(float buttonY, float barY, float cameraY,
                                   void (CharacterBarController::*completed)()) {
    TweenRunner& tweens = tweensOf(world());
    if (GameObject* arrow = buttonArrow()) {
        // The arrow points the way the bar will go next: up while it is shut, down while it is open.
        const float turned = barY > originalPositionY ? kArrowOpenDegrees : 0.0F;
        tweens.rotateLocalTo(*arrow, {0.0F, 0.0F, turned}, kSlideSeconds, RotateMode::FullAngles);
    }
    if (GameObject* button = characterPanelTransform.get()) {
        // A UI button is laid out by its anchored position; a button in the world by its transform.
        if (auto* rect = button->getComponent<RectTransform>()) {
            const Vec2 anchored = rect->anchoredPosition;
            tweens.tweenVec2(button, anchoredPositionReader(*rect), anchoredPositionWriter(*rect),
                             {anchored.x, buttonY}, kSlideSeconds);
        } else {
            tweens.moveLocalYTo(*button, buttonY, kSlideSeconds);
        }
    }
    tweens.moveLocalYTo(gameObject(), barY, kSlideSeconds);

    // The tween may outlast the bar, so the callback holds a reference it can test instead of a
    // plain this.
    const ComponentRef<CharacterBarController> self(this);
    Camera* camera = myCamera.get();
    // Completion normally hangs on the camera's tween. Without a camera it runs at once, since
    // otherwise the Pan hold would stay and the button would remain disabled.
    if (camera == nullptr) {
        (this->*completed)();
        return;
    }
    tweens.moveYTo(camera->gameObject(), cameraY, kSlideSeconds).onComplete([self, completed] {
        if (CharacterBarController* bar = self.get()) (bar->*completed)();
    });
}

void CharacterBarController::ScaleUpCharacter() {
    scaleCharacters(CharacterScalingUpFactor, true);
}

void CharacterBarController::ScaleDownCharacter() {
    scaleCharacters(CharacterScalingDownFactor, false);
}

// Animates each character to one uniform scale over the same time as the slide. The hands, and the
// character's own placing area, are on only while the bar is opening or open.
void CharacterBarController::scaleCharacters(float factor, bool showHands) {
    TweenRunner& tweens = tweensOf(world());
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        CharacterManager* character = characterOn(static_cast<int>(i));
        if (character == nullptr) continue;
        tweens.scaleTo(character->gameObject(), factor, kSlideSeconds);
        if (auto* ownArea = character->gameObject().getComponent<PlacingObjectData>())
            ownArea->setEnabled(showHands);
        for (const ObjectRef& hand : character->arrayOfHands) {
            if (GameObject* handObject = hand.get()) handObject->setActive(showHands);
        }
    }
}

void CharacterBarController::setCharactersDraggable(bool draggable) {
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        CharacterManager* character = characterOn(static_cast<int>(i));
        if (character == nullptr) continue;
        // The flag and the collider change together, so a character in a shut bar can neither be
        // dragged nor touched.
        character->isAllowToDrag = draggable;
        setFirstColliderEnabled(character->gameObject(), draggable);
    }
}

void CharacterBarController::setButtonInteractable(bool interactable) const {
    if (Button* button = characterPanelButton.get()) button->interactable = interactable;
}

void CharacterBarController::playClick() const {
    if (SoundManager::instance != nullptr)
        SoundManager::instance->PlayEffect(SoundManager::instance->buttonClick);
}

// ---- Touches.

void CharacterBarController::OnTouchBegin(Vec3 mosPosition, FingerId finger) {
    // The finger that began a scroll keeps it: a second finger must not replace the starting
    // points.
    if (onTouchMove && finger != scrollingFinger_) return;
    location = worldPointOf(mosPosition);
    if (stop) return;
    if (!isOverBar(location) || gameInputBlocked()) return;
    Holds::hold(Hold::Pan);
    // Both starting points are kept because OnTouchMoved works from the total offset, not from
    // step to step.
    TouchStartingPosition = mosPosition;
    PanelStartingPostion = transform().localPosition();
    onTouchMove = true;
    scrollingFinger_ = finger;
}

void CharacterBarController::touchCancelled(FingerId finger) {
    // Only the scrolling finger may end the scroll. Unlike OnTouchEnded, this takes no held
    // character into the bar.
    if (!onTouchMove || finger != scrollingFinger_) return;
    onTouchMove = false;
    Holds::letGo(Hold::Pan);
}

void CharacterBarController::OnTouchMoved() {
    if (stop || !onTouchMove) return;
    const Vec3 pointer = inputOf(world()).mousePosition();
    location = worldPointOf(pointer);

    // With something in hand the bar does not scroll: a character held over it makes the others
    // step aside, and anything else is ignored.
    if (GameObject* held = ItemMover::selectedItem.get()) {
        if (!held->compareTag("Character") || !isOverBar(held->transform().worldPosition())) return;
        makeRoomFor(*held);
        return;
    }
    if (!isOverBar(location)) return;
    currentTouchPosition = {pointer.x, pointer.y, 0.0F};
    // Both screen points are converted with the camera as it stands now, so only the finger's
    // travel counts. With limits of -2 and 2, a start at 0 and a travel of 3 give 2.
    const Vec3 offset = worldPointOf(currentTouchPosition) - worldPointOf(TouchStartingPosition);
    Vec3 position = transform().localPosition();
    const float wanted = PanelStartingPostion.x + offset.x;
    // A bar narrower than the view has no room to scroll: it keeps the middle of its two limits, its own x.
    position.x = minimum_CameraX <= maximum_CameraX ? std::clamp(wanted, minimum_CameraX, maximum_CameraX)
                                                    : 0.5F * (minimum_CameraX + maximum_CameraX);
    transform().setLocalPosition(position);
}

// Ends a scroll and takes in a character held over the bar. PanelButtonFunction also calls it
// without any touch having ended, so it cannot rely on onTouchMove having been set.
void CharacterBarController::OnTouchEnded() {
    onTouchMove = false;
    if (gameInputBlocked()) return;
    Holds::letGo(Hold::Pan);

    GameObject* held = heldCharacter();
    if (held == nullptr || !isOverBar(held->transform().worldPosition())) return;
    auto* character = held->getComponent<CharacterManager>();
    if (character == nullptr) return;
    // Taken from the item mover, so that its delayed release finds nothing to release.
    ItemMover::selectedItem = nullptr;

    const int point = FindTheNearestChild_WithoutParent(*held);
    // No free point is left, so the character is reset instead of sharing a point.
    if (point < 0) {
        character->ResetMyCharacter();
    } else {
        takeIntoBar(*character, point);
    }
    Holds::letGo(Hold::PickUp);
}

void CharacterBarController::takeIntoBar(CharacterManager& character, int pointIndex) {
    GameObject& object = character.gameObject();
    for (SpriteRenderer* sprite : object.getComponentsInChildren<SpriteRenderer>(false)) {
        sprite->sortingLayerName = kCharacterSortingLayer;
    }
    // The index must come from FindTheNearestChild_WithoutParent, which returns only points that
    // exist and are empty; it is dereferenced here unchecked.
    GameObject& point = *arrayOfStandingPoints[static_cast<size_t>(pointIndex)];
    object.transform().detach(true);
    object.transform().setParent(&point.transform(), true);
    // Position and scale are set after the new parent, because both are relative to the standing
    // point.
    object.transform().setLocalPosition({0, 0, 0});
    object.transform().setLocalScale({CharacterScalingUpFactor, CharacterScalingUpFactor, 1.0F});
    character.isInCharacterBar = true;

    if (auto* animator = object.getComponent<Animator>()) {
        // Returns the character to its first animation state, whatever it was doing in the room;
        // an animator without states is left alone.
        const std::string first = animator->firstStateName();
        if (!first.empty()) animator->play(first);
    }
    character.StopLoopSound();

    // What the hands hold goes back to where it started; the hands take nothing in the bar.
    for (int hand = 0; hand < 2; ++hand) {
        if (GameObject* item = character.handItem(hand)) {
            if (auto* held = item->getComponent<Interactable>()) {
                held->StopLoopSound();
                held->ResetMe();
            }
        }
        if (static_cast<size_t>(hand) < character.arrayOfHands.size()) {
            if (GameObject* handObject = character.arrayOfHands[static_cast<size_t>(hand)].get()) {
                if (auto* box = handObject->getComponent<BoxCollider2D>()) box->setEnabled(false);
            }
        }
    }
    if (auto* ownArea = object.getComponent<PlacingObjectData>()) ownArea->setEnabled(false);

    // Anything else the character carries on its own areas goes back too: threads are undone first.
    for (PlacingObjectData* area : object.getComponentsInChildren<PlacingObjectData>(false)) {
        // The list is copied, so resetting a carried object cannot disturb this loop if it changes
        // the area's own points.
        const std::vector<ObjectRef> points = area->arrayOfPoints;
        for (const ObjectRef& carriedPoint : points) {
            GameObject* pointObject = carriedPoint.get();
            if (pointObject == nullptr || pointObject->transform().childCount() == 0) continue;
            GameObject& carried = pointObject->transform().child(0)->gameObject();
            if (auto* attacher = carried.getComponent<AttacherObjects>()) {
                attacher->ResetAttacherObject();
            } else if (auto* item = carried.getComponent<Interactable>()) {
                item->ResetMe();
            }
        }
    }
    // The character must stay touchable, or it could not be dragged out of the open bar again.
    setFirstColliderEnabled(object, true);
}

void CharacterBarController::makeRoomFor(const GameObject& held) {
    // The nearest point may be occupied, as this search does not skip taken ones; the free point
    // is the one with the lowest index, not the closest.
    int nearest = FindTheNearestChildPoint(held);
    int firstFree = -1;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        const GameObject* point = arrayOfStandingPoints[i].get();
        if (point != nullptr && point->transform().childCount() == 0) {
            firstFree = static_cast<int>(i);
            break;
        }
    }
    if (nearest < 0 || firstFree < 0) return;
    // Each character between the nearest point and the first free one steps one point towards the free
    // one, so the nearest point ends up free for the held character.
    while (nearest < firstFree) {
        moveCharacterToPoint(nearest, nearest + 1);
        ++nearest;
    }
    while (nearest > firstFree) {
        moveCharacterToPoint(nearest, nearest - 1);
        --nearest;
    }
}

void CharacterBarController::moveCharacterToPoint(int from, int to) {
    GameObject* source = arrayOfStandingPoints[static_cast<size_t>(from)].get();
    GameObject* target = arrayOfStandingPoints[static_cast<size_t>(to)].get();
    if (source == nullptr || target == nullptr || source->transform().childCount() == 0) return;
    GameObject& character = source->transform().child(0)->gameObject();
    // The parent changes at once, so occupancy is already right when the next touch movement is
    // handled; only the sideways glide takes time.
    character.transform().setParent(&target->transform(), true);
    tweensOf(world()).moveLocalXTo(character, 0.0F, kMakeRoomSeconds);
}

// ---- Standing points.

int CharacterBarController::FindTheNearestChildPoint(const GameObject& objectDragged) const {
    const Vec3 position = objectDragged.transform().worldPosition();
    int nearest = -1;
    float best = 0.0F;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        const GameObject* point = arrayOfStandingPoints[i].get();
        if (point == nullptr) continue;
        const float d = distance(position, point->transform().worldPosition());
        // The negative index lets the first point in whatever its distance. Equal distances keep
        // the lower index, as the comparison is strict.
        if (nearest < 0 || d < best) {
            nearest = static_cast<int>(i);
            best = d;
        }
    }
    return nearest;
}

// Differs from FindTheNearestChildPoint in skipping points that have a child. A result of -1 means
// the bar is full or has no usable points.
int CharacterBarController::FindTheNearestChild_WithoutParent(const GameObject& objectDragged) const {
    const Vec3 position = objectDragged.transform().worldPosition();
    int nearest = -1;
    float best = 0.0F;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        const GameObject* point = arrayOfStandingPoints[i].get();
        if (point == nullptr || point->transform().childCount() > 0) continue;
        const float d = distance(position, point->transform().worldPosition());
        if (nearest < 0 || d < best) {
            nearest = static_cast<int>(i);
            best = d;
        }
    }
    return nearest;
}

// Gives nullptr for an index out of range, a point that is gone or empty, and a child that is no
// character, so callers need a single check.
CharacterManager* CharacterBarController::characterOn(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= arrayOfStandingPoints.size()) return nullptr;
    const GameObject* point = arrayOfStandingPoints[static_cast<size_t>(index)].get();
    if (point == nullptr || point->transform().childCount() == 0) return nullptr;
    return point->transform().child(0)->gameObject().getComponent<CharacterManager>();
}

// ---- Helpers.

bool CharacterBarController::isOverBar(Vec3 worldPoint) const {
    const SpriteRenderer* bar = myBarRenderer.get();
    // Only x and y are compared, so depth plays no part; without a sprite the answer is false and
    // the bar takes no touches.
    return bar != nullptr && bar->bounds().contains(worldPoint.xy());
}

Vec3 CharacterBarController::worldPointOf(Vec3 screenPosition) const {
    const Camera* camera = myCamera.get();
    if (camera == nullptr) return {};
    Vec3 point = camera->screenToWorldPoint(screenPosition);
    // Flattened to the plane z = 0, so that differences between two points have no depth.
    point.z = 0.0F;
    return point;
}

// ---- Scene data.

void CharacterBarController::describe(TypeBuilder<CharacterBarController>& type) {
    type.field("isScrollingOff", &CharacterBarController::isScrollingOff)
        .field("isCharacterPanelOpen", &CharacterBarController::isCharacterPanelOpen)
        .field("isAutoGetStandingPoints", &CharacterBarController::isAutoGetStandingPoints)
        .field("arrayOfStandingPoints", &CharacterBarController::arrayOfStandingPoints)
        .field("CharacterScalingUpFactor", &CharacterBarController::CharacterScalingUpFactor)
        .field("CharacterScalingDownFactor", &CharacterBarController::CharacterScalingDownFactor)
        .field("MakeScalingUpFactor_CharacterScale",
               &CharacterBarController::MakeScalingUpFactor_CharacterScale)
        .field("characterPanelTransform", &CharacterBarController::characterPanelTransform)
        .field("ButtonYPositionWithHiddenPanel", &CharacterBarController::ButtonYPositionWithHiddenPanel)
        .field("ButtonYPositionWithShowingPanel", &CharacterBarController::ButtonYPositionWithShowingPanel)
        .field("myBarRenderer", &CharacterBarController::myBarRenderer);
    // These methods can be reached by name, so renaming one means keeping its string in step with
    // whatever calls it.
    type.operation("PanelButtonFunction", &CharacterBarController::PanelButtonFunction)
        .operation("OpenPanel", &CharacterBarController::OpenPanel)
        .operation("ClosePanel", &CharacterBarController::ClosePanel)
        .operation("ScaleUpCharacter", &CharacterBarController::ScaleUpCharacter)
        .operation("ScaleDownCharacter", &CharacterBarController::ScaleDownCharacter)
        .operation("OnTouchMoved", &CharacterBarController::OnTouchMoved)
        .operation("OnTouchEnded", &CharacterBarController::OnTouchEnded);
}

}  // namespace sprout::game
