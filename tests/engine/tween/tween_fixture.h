// A world with a registered tween runner, stepped frame by frame in the frame loop's order.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/tween/tween.h"

namespace sprout::testing {

class TweenFixture : public ::testing::Test {
  protected:
    TweenFixture() { world.setService<TweenRunner>(&tweens); }

    // One frame: time moves by `step` real seconds, then the tweens advance, then destruction is flushed.
    void frame(float step = 1.0F / 60.0F) {
        world.time().advance(step);
        tweens.advance(world.time());
        world.flushDestroyed();
    }
    void frames(int count, float step = 1.0F / 60.0F) {
        for (int i = 0; i < count; ++i) frame(step);
    }

    GameObject& make(const char* name, Vec3 position = {}, Transform* parent = nullptr) {
        GameObject& object = world.createObject(name, parent);
        object.transform().setLocalPosition(position);
        return object;
    }

    World world;
    TweenRunner tweens;
};

}  // namespace sprout::testing
