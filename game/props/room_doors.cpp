// Room doors with a way out, the picture-swapping door and the oven door.
#include "game/props/room_doors.h"

#include <cmath>

#include "engine/tween/tween.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

namespace {
constexpr float kDoorSeconds = 1.0F;
}

void click_door2::start() {
    check_door_is_open_or_close = false;
    props::setColliderEnabled(btn, true);
    props::setColliderEnabled(nectbrn, false);
}

void click_door2::update() {
    props::setColliderEnabled(nectbrn, check_door_is_open_or_close);
}

void click_door2::onPointerDown() {
    if (props::isPlayPaused()) return;
    const bool flag = check_door_is_open_or_close;
    props::setObjectActive(doorclose, !flag);
    props::setObjectActive(dooropen, flag);
    check_door_is_open_or_close = !flag;
}

void click_door2::describe(TypeBuilder<click_door2>& type) {
    type.field("nectbrn", &click_door2::nectbrn)
        .field("btn", &click_door2::btn)
        .field("dooropen", &click_door2::dooropen)
        .field("doorclose", &click_door2::doorclose)
        .field("check_door_is_open_or_close", &click_door2::check_door_is_open_or_close);
}

void SwingingRoomDoor::start() {
    // The flag says the leaf stands open, so the next tap shuts it. Starting it set on a shut leaf made
    // the first tap swing a shut door shut, and a child had to tap twice before it opened.
    check_door_is_open_or_close = leafStandsOpen();
    props::setColliderEnabled(btn, true);
    props::setObjectActive(backbtn, false);
}

void SwingingRoomDoor::onPointerDown() {
    // The leaf itself tells which way to swing, so a leaf that a scene left ajar shuts first.
    const bool flag = doorleft.get() != nullptr ? leafStandsOpen() : check_door_is_open_or_close;
    props::setObjectActive(backbtn, false);
    props::setColliderEnabled(btn, false);
    GameObject* leaf = doorleft.get();
    if (leaf == nullptr) {
        swung(flag);
        return;
    }
    tweensOf(world())
        .rotateTo(*leaf, {0, flag ? 0.0F : open_angle_, 0}, kDoorSeconds)
        .onComplete([this, flag] { swung(flag); });
}

bool SwingingRoomDoor::leafStandsOpen() const {
    const GameObject* leaf = doorleft.get();
    if (leaf == nullptr) return false;
    const Quat now = leaf->transform().worldRotation();
    // |w| is cos(half the turn): a leaf within a couple of degrees of its frame counts as shut.
    constexpr float kShutWithin = 0.9998F;
    return std::abs(now.w) < kShutWithin;
}

void SwingingRoomDoor::swung(bool flagAtPress) {
    props::setColliderEnabled(btn, true);
    check_door_is_open_or_close = !flagAtPress;
    props::setObjectActive(backbtn, !flagAtPress);
}

void open_door::start() {
    check_door_is_open_or_close = true;
    props::setColliderEnabled(btn, true);
    props::setObjectActive(backbtn, false);
}

void open_door::onPointerDown() {
    if (props::isPlayPaused()) return;
    const bool flag = check_door_is_open_or_close;
    props::setObjectActive(backbtn, false);
    props::setColliderEnabled(btn, false);
    const float scale = flag ? 0.0F : 1.0F;
    bool anyLeaf = false;
    for (const ObjectRef& leaf : {doorleft, doorright}) {
        if (GameObject* found = leaf.get()) {
            tweensOf(world()).scaleXTo(*found, scale, kDoorSeconds).onComplete([this, flag] {
                folded(flag);
            });
            anyLeaf = true;
        }
    }
    if (!anyLeaf) folded(flag);
}

void open_door::folded(bool flagAtPress) {
    props::setColliderEnabled(btn, true);
    check_door_is_open_or_close = !flagAtPress;
    props::setObjectActive(backbtn, flagAtPress);
}

void open_door::describe(TypeBuilder<open_door>& type) {
    type.field("doorleft", &open_door::doorleft)
        .field("doorright", &open_door::doorright)
        .field("btn", &open_door::btn)
        .field("backbtn", &open_door::backbtn)
        .field("check_door_is_open_or_close", &open_door::check_door_is_open_or_close);
}

void oven_door::start() {
    check_door_is_open_or_close = false;
    props::setObjectActive(backbtn, true);
}

void oven_door::onPointerDown() {
    if (props::isPlayPaused()) return;
    const bool flag = check_door_is_open_or_close;
    props::setObjectActive(backbtn, !flag);
    check_door_is_open_or_close = !flag;
}

void oven_door::describe(TypeBuilder<oven_door>& type) {
    type.field("backbtn", &oven_door::backbtn)
        .field("check_door_is_open_or_close", &oven_door::check_door_is_open_or_close);
}

}  // namespace sprout::game
