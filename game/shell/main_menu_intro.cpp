// The intro tweens of the main menu, with the tweening facility's default easing.
#include "game/shell/main_menu_intro.h"

#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace sprout::game {

namespace {
// Slides the main menu's title, characters and buttons from where the scene places them to fixed
// end positions. Animation_controller_mm starts its motions in three waves, the later two through
// invoke, while animation_controller_mainmenu starts all of its motions at once. A missing object
// or tween service just means that motion does not happen.
void moveAnchored(World& world, const ComponentRef<RectTransform>& rect, Vec2 target, float seconds) {
    RectTransform* found = rect.get();
    TweenRunner* tweens = world.findService<TweenRunner>();
    if (found == nullptr || tweens == nullptr) return;
    tweens->tweenVec2(&found->gameObject(), anchoredPositionReader(*found), anchoredPositionWriter(*found),
                      target, seconds);
}
}  // namespace

void Animation_controller_mm::start() {
    if (GameObject* found = title.get()) {
        // Only x is tweened, so the title keeps the height the scene gave it.
        if (TweenRunner* tweens = world().findService<TweenRunner>()) tweens->moveXTo(*found, -4.21F, 1.0F);
    }
    // The waves overlap: the title moves from 0 to 1 s, the second wave from 0.5 to 1.5 s, and the
    // third from 1 s until `f` arrives at 2.2 s.
    invoke("secondWave", 0.5F);
    invoke("thirdWave", 1.0F);
}

void Animation_controller_mm::secondWave() {
    if (GameObject* found = pumkin.get()) {
        if (TweenRunner* tweens = world().findService<TweenRunner>())
            tweens->moveTo(*found, {-4.759612F, -2.35F, 0.0F}, 1.0F);
    }
    // These targets are anchored positions of UI rectangles, not object positions like the one
    // above, hence the much larger numbers.
    moveAnchored(world(), r, {461.0F, 73.0F}, 1.0F);
    moveAnchored(world(), p, {-443.0F, 68.0F}, 1.0F);
}

void Animation_controller_mm::thirdWave() {
    moveAnchored(world(), s, {563.0F, 290.4F}, 1.0F);
    moveAnchored(world(), f, {-11.0F, -119.0F}, 1.2F);
}

void Animation_controller_mm::describe(TypeBuilder<Animation_controller_mm>& type) {
    // The two operation names must match the strings start passes to invoke.
    type.field("title", &Animation_controller_mm::title)
        .field("pumkin", &Animation_controller_mm::pumkin)
        .field("f", &Animation_controller_mm::f)
        .field("s", &Animation_controller_mm::s)
        .field("r", &Animation_controller_mm::r)
        .field("p", &Animation_controller_mm::p)
        .operation("secondWave", &Animation_controller_mm::secondWave)
        .operation("thirdWave", &Animation_controller_mm::thirdWave);
}

void animation_controller_mainmenu::start() {
    TweenRunner* tweens = world().findService<TweenRunner>();
    // Without the service the three objects stay where the scene placed them.
    if (tweens == nullptr) return;
    if (GameObject* found = title.get()) tweens->moveTo(*found, {-0.07F, 1.34F, 0.0F}, 1.2F);
    if (GameObject* found = girl.get()) tweens->moveTo(*found, {-5.33F, -1.76F, 0.0F}, 1.2F);
    if (GameObject* found = boy.get()) tweens->moveTo(*found, {4.9F, -1.56F, 0.0F}, 1.2F);
}

void animation_controller_mainmenu::describe(TypeBuilder<animation_controller_mainmenu>& type) {
    type.field("boy", &animation_controller_mainmenu::boy)
        .field("girl", &animation_controller_mainmenu::girl)
        .field("title", &animation_controller_mainmenu::title);
}

}  // namespace sprout::game
