// A world with a registered animator system reading tests/engine/animation/data, stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/core.h"
#include "engine/log/log.h"

namespace sprout::testing {

// Receives animation events: a component with named operations, as the game's components have.
class EventReceiver : public Component {
  public:
    static void describe(TypeBuilder<EventReceiver>& type) {
        type.operation("Swish", &EventReceiver::swish);
        type.operation("Note", &EventReceiver::note);
        type.operation("PlayIdle", &EventReceiver::playIdle);
    }
    void swish() { ++swishes; }
    void note(int value) { notes.push_back(value); }
    void playIdle() { gameObject().getComponent<Animator>()->play("Idle"); }

    int swishes = 0;
    std::vector<int> notes;
};

// The descendant of an animated object at a path such as "Arm/Hand".
inline GameObject& child(Animator& animator, const char* path) {
    return animator.transform().find(path)->gameObject();
}

class AnimatorFixture : public ::testing::Test {
  protected:
    AnimatorFixture() : animators(std::filesystem::path(SPROUT_TEST_DATA_DIR) / "data") {
        world.setService<AnimatorSystem>(&animators);
        registerAnimationComponents(world.types());
        world.types().add<EventReceiver>("EventReceiver");
        log::clearCapture();
    }

    void frame(float step = 1.0F / 60.0F) {
        world.time().advance(step);
        animators.advance(world.time());
        world.flushDestroyed();
    }
    void frames(int count, float step = 1.0F / 60.0F) {
        for (int i = 0; i < count; ++i) frame(step);
    }
    // Whole seconds in 0.05 s frames, so times land on round numbers.
    void seconds(float total) { frames(static_cast<int>(std::lround(total / 0.05F)), 0.05F); }

    std::shared_ptr<const AnimatorController> parse(const std::string& text) {
        std::string error;
        auto controller = animators.library().parseController(text, "test.controller.json", error);
        EXPECT_NE(controller, nullptr) << error;
        return controller;
    }

    // "Figure" with an "Arm" child holding a "Hand", an event receiver and an animator.
    Animator& makeFigure(const std::string& controllerName = "figure") {
        GameObject& figure = world.createObject("Figure");
        GameObject& arm = world.createObject("Arm", &figure.transform());
        world.createObject("Hand", &arm.transform());
        figure.addComponent<EventReceiver>();
        Animator& animator = figure.addComponent<Animator>();
        animator.controller.name = controllerName;
        return animator;
    }

    World world;
    AnimatorSystem animators;
};

}  // namespace sprout::testing
