// The pause test of the counter presses and the outdoor background sound.
#include "game/props/shared_counters.h"

#include "engine/log/log.h"
#include "game/props/prop_actions.h"

namespace sprout::game {

// Gives the counter presses their pause test, which keeps a tap during a pause from changing a
// count, and swaps the background music when change_bg starts. Keeping the test here spares the
// header from including the prop helpers.
template <typename Stage, int Step>
bool CounterPress<Stage, Step>::pausedForCounters() {
    return props::isPlayPaused();
}

// The template's body is visible only in this source file, so each stage and step pair in use must
// be instantiated here. A new pair without its line would fail to link.
template class CounterPress<jokercolider_state, 1>;
template class CounterPress<jokercolider_state, -1>;
template class CounterPress<colider_state2, 1>;
template class CounterPress<colider_state2, -1>;
template class CounterPress<c1_stage, 1>;
template class CounterPress<c1_stage, -1>;
template class CounterPress<c2_stage, 1>;
template class CounterPress<c2_stage, -1>;

void change_bg::start() {
    GameObject* music = world().findObject("BgSound");
    AudioSource* source = music != nullptr ? music->getComponent<AudioSource>() : nullptr;
    // A missing object and an object without a sound source both end here, before any playback is
    // touched.
    if (source == nullptr) {
        log::warning("change_bg on " + transform().path() +
                     ": the scene has no object \"BgSound\" with a sound source; the music stays as it is");
        return;
    }
    source->stop();
    source->setClip(bgoutside);
    source->play();
}

void change_bg::describe(TypeBuilder<change_bg>& type) {
    type.field("bgoutside", &change_bg::bgoutside);
}

}  // namespace sprout::game
