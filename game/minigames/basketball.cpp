// The net's swish, the ball's hop and the ball's own draggable copy.
#include "game/minigames/basketball.h"

#include <algorithm>
#include <memory>

#include "engine/graphics/sprite_renderer.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "game/core/main_script.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

namespace {
constexpr float kSwishSeconds = 1.0F;
constexpr float kHopHeight = 3.0F;
}  // namespace

void check_basketball_collider::start() {
    check_mouse_button_release_or_not = false;
}

void check_basketball_collider::update() {
    const Input& input = inputOf(world());
    if (input.mouseButtonDown(0)) check_mouse_button_release_or_not = false;
    if (input.mouseButtonUp(0)) check_mouse_button_release_or_not = true;
}

void check_basketball_collider::onTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().compareTag("basketnet") || !check_mouse_button_release_or_not) return;
    log::info("basketball collide");
    props::setAnimatorBool(basketball_net, "motion", true);
    invoke("restbool", kSwishSeconds);
}

void check_basketball_collider::restbool() {
    log::info("reset basket net");
    props::setAnimatorBool(basketball_net, "motion", false);
}

void check_basketball_collider::describe(TypeBuilder<check_basketball_collider>& type) {
    type.field("basketball_net", &check_basketball_collider::basketball_net)
        .field("check_mouse_button_release_or_not",
               &check_basketball_collider::check_mouse_button_release_or_not)
        .operation("restbool", &check_basketball_collider::restbool);
}

void bounce_ball::start() {
    stopbounce = false;
}

void bounce_ball::update() {
    const Input& input = inputOf(world());
    if (input.mouseButtonDown(0)) stopbounce = false;
    if (input.mouseButtonUp(0)) stopbounce = true;
}

void bounce_ball::onTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().compareTag("bounce") || stopbounce) return;
    const Vec3 position = transform().worldPosition();
    transform().setWorldPosition({position.x, position.y + kHopHeight, 0});
    stopbounce = true;
    log::info("basket ball collide with ground");
}

void intertacble2_for_basketball::awake() {
    originalScale = transform().localScale();
    originalPosition = transform().localPosition();
    const int layer = world().layers().indexOf("InteractableObject");
    if (layer >= 0) gameObject().setLayer(layer);
}

void intertacble2_for_basketball::start() {
    const Transform* parent = transform().parent();
    initParent = parent != nullptr ? &parent->gameObject() : nullptr;
    initChildOfPAO = ChildOfPAO;
    originalRotation = transform().localRotation();
    initAllowToDrag = isAllowToDrag;
    if (setMySpriteOnReset) {
        if (const auto* own = gameObject().getComponent<SpriteRenderer>()) initSprite = own->sprite;
    }
    initSortingOrder = GetLowesetSortingOrder();
    if (isLoopType) {
        auto source = std::make_unique<AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->volume = ClipVolume;
        myAudioSource = &static_cast<AudioSource&>(gameObject().addComponent(std::move(source)));
    }
    if (isAlreadyOnGround) ChangeMySortingOrderAccordingToWorld();
}

void intertacble2_for_basketball::onTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().compareTag("basketnet") || !inputOf(world()).mouseButtonUp(0)) return;
    props::setAnimatorBool(basketball_net, "motion", true);
    invoke("restbool", kSwishSeconds);
}

void intertacble2_for_basketball::restbool() {
    props::setAnimatorBool(basketball_net, "motion", false);
}

void intertacble2_for_basketball::PlayLoopSound() {
    AudioSource* source = myAudioSource.get();
    if (source == nullptr || arrayOfObjectPlacedSounds.empty()) return;
    const auto pick =
        static_cast<size_t>(world().random().range(0, static_cast<int>(arrayOfObjectPlacedSounds.size())));
    source->setClip(arrayOfObjectPlacedSounds[pick]);
    source->play();
}

void intertacble2_for_basketball::StopLoopSound() {
    AudioSource* source = myAudioSource.get();
    if (source == nullptr) return;
    source->stop();
    source->setClip({});
}

void intertacble2_for_basketball::StartAction() {
    OnTouchDown.raise();
}

void intertacble2_for_basketball::EndAction() {
    OnTouchEnded.raise();
}

std::vector<SpriteRenderer*> intertacble2_for_basketball::sortingRenderers() const {
    return gameObject().getComponentsInChildren<SpriteRenderer>(true);
}

int intertacble2_for_basketball::GetLowesetSortingOrder() const {
    const std::vector<SpriteRenderer*> renderers = sortingRenderers();
    if (renderers.empty()) return 0;
    int lowest = renderers.front()->sortingOrder;
    for (const SpriteRenderer* renderer : renderers) lowest = std::min(lowest, renderer->sortingOrder);
    return lowest;
}

int intertacble2_for_basketball::GetHighestSortingOrder() const {
    const std::vector<SpriteRenderer*> renderers = sortingRenderers();
    if (renderers.empty()) return 0;
    int highest = renderers.front()->sortingOrder;
    for (const SpriteRenderer* renderer : renderers) highest = std::max(highest, renderer->sortingOrder);
    return highest;
}

void intertacble2_for_basketball::ChangeMySortingOrderAccordingToGround(
    int l, const std::string& sortingOrderLayer) {
    const int low = GetLowesetSortingOrder();
    for (SpriteRenderer* renderer : sortingRenderers()) {
        renderer->sortingLayerName = sortingOrderLayer;
        renderer->sortingOrder = l + (renderer->sortingOrder - low);
    }
}

void intertacble2_for_basketball::ChangeMySortingOrderAccordingToPlace(int l,
                                                                       const std::string& sortingOrderLayer) {
    ChangeMySortingOrderAccordingToGround(l, sortingOrderLayer);
}

void intertacble2_for_basketball::ChangeMySortingOrderAccordingToWorld() {
    if (auto* draggable = gameObject().getComponent<Interactable>()) {
        draggable->ChangeMySortingOrderAccordingToWorld();
        return;
    }
    const int lowest =
        MainScript::instance != nullptr ? MainScript::instance->minimumSortingOrderForScene : 0;
    ChangeMySortingOrderAccordingToGround(lowest, kDefaultSortingLayer);
}

void intertacble2_for_basketball::describe(TypeBuilder<intertacble2_for_basketball>& type) {
    using T = intertacble2_for_basketball;
    type.field("basketball_net", &T::basketball_net)
        .field("arrayOfAreasToCollideWith", &T::arrayOfAreasToCollideWith)
        .field("isAllowToDrag", &T::isAllowToDrag)
        .field("isCheckDownwards", &T::isCheckDownwards)
        .field("isAlreadyOnGround", &T::isAlreadyOnGround)
        .field("screenHeightFromCenter", &T::screenHeightFromCenter)
        .field("isAllowToChangeAnimation", &T::isAllowToChangeAnimation)
        .field("animationToTrigger", &T::animationToTrigger)
        .field("isAllowToResetAnimationOnTouch", &T::isAllowToResetAnimationOnTouch)
        .field("tappingSound", &T::tappingSound)
        .field("arrayOfObjectPlacedSounds", &T::arrayOfObjectPlacedSounds)
        .field("isLoopType", &T::isLoopType)
        .field("ClipVolume", &T::ClipVolume)
        .field("ChildOfPAO", &T::ChildOfPAO)
        .field("HasTwoChilds", &T::HasTwoChilds)
        .field("setMySpriteOnReset", &T::setMySpriteOnReset)
        .field("deleteOnReset", &T::deleteOnReset)
        .field("boundsArea", &T::boundsArea)
        .field("ObjectToTurnOnTap", &T::ObjectToTurnOnTap)
        .operation("restbool", &T::restbool)
        .operation("PlayLoopSound", &T::PlayLoopSound)
        .operation("StopLoopSound", &T::StopLoopSound)
        .operation("StartAction", &T::StartAction)
        .operation("EndAction", &T::EndAction)
        .operation("ChangeMySortingOrderAccordingToWorld", &T::ChangeMySortingOrderAccordingToWorld);
}

}  // namespace sprout::game
