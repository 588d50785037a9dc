// A play scene for the decor props and activities: a camera, the sound manager and the music keeper,
// taps and drags at world points, and a picture of everything a prop can change, to tell whether a
// tap did anything at all.
#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/graphics/particle_system.h"
#include "engine/scene/scene.h"
#include "game/props/shared_counters.h"
#include "game/shell/super_market_canvas_controller.h"
#include "tests/game/audio/sound_scene.h"
#include "tests/game/game_fixture.h"

namespace sprout::test {

// One object of a test scene: `components` and `children` are JSON list bodies.
inline std::string object(const std::string& name, Vec2 position, const std::string& components,
                          const std::string& children = {}) {
    std::string text = R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(position.x) + ", " +
                       std::to_string(position.y) + R"(, 0], "components": [)" + components + "]";
    if (!children.empty()) text += R"(, "children": [)" + children.substr(children.find('{')) + "]";
    return text + "}";
}

// A tap collider of the given size, centred on the object.
inline std::string box(float width = 1.0F, float height = 1.0F, bool trigger = false) {
    return R"({"type": "BoxCollider2D", "size": [)" + std::to_string(width) + ", " + std::to_string(height) +
           "], \"isTrigger\": " + (trigger ? "true" : "false") + "}";
}

class PropFixture : public GameFixture {
  protected:
    PropFixture() {
        game::super_market_canvas_controller::check_pause_is_true = false;
        game::state::update = 0;
    }
    ~PropFixture() override { game::super_market_canvas_controller::check_pause_is_true = false; }

    void scene(const std::string& objects) {
        loadScene(soundScene(objects));
        // The music keeper plays from the start; props are heard without it.
        if (auto* music = find("BgSound")->getComponent<AudioSource>()) music->stop();
        step();
    }

    void tap(Vec2 at) {
        press(at);
        step();
        release();
        step();
    }

    static void setPaused(bool paused) { game::super_market_canvas_controller::check_pause_is_true = paused; }

    int voicesPlaying() { return audioOf(world())->mixer().playingCount(); }

    // Everything a prop can change: the scene tree with every component's fields, which effects and
    // sources play, the animators' states, and the process-wide counters.
    nlohmann::json snapshot() {
        nlohmann::json picture = dumpWorld(world());
        picture.erase("frame");
        picture.erase("time");
        for (ParticleSystem* effect : world().findObjectsOfType<ParticleSystem>(true)) {
            picture["effects"].push_back({effect->transform().path(), effect->isEmitting()});
        }
        for (AudioSource* source : world().findObjectsOfType<AudioSource>(true)) {
            picture["sources"].push_back({source->transform().path(), source->isPlaying()});
        }
        for (Animator* animator : world().findObjectsOfType<Animator>(true)) {
            picture["animators"].push_back({animator->transform().path(), animator->currentStateName()});
        }
        picture["voices"] = voicesPlaying();
        picture["update"] = game::state::update;
        picture["counters"] = {game::jokercolider_state::i, game::colider_state2::i, game::c1_stage::i,
                               game::c2_stage::i};
        return picture;
    }
};

}  // namespace sprout::test
