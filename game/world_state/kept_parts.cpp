// The kept parts of the game's components: a locker's side, the shared counters and the recipe step, and
// the state each animator plays (a character's pose, a prop's look).
#include "game/world_state/kept_parts.h"

#include "engine/animation/animation.h"
#include "engine/graphics/graphics.h"
#include "game/mechanisms/locker_object.h"
#include "game/props/shared_counters.h"

namespace sprout::game {
namespace {

// A counter shared by every prop of its kind: kept with the scene whose counter component holds it.
template <typename Stage>
KeptPart counterPart() {
    return {[](const Component&) {
                return nlohmann::json{{"count", Stage::i}, {"raised", Stage::chk}};
            },
            [](Component&, const nlohmann::json& kept) {
                if (kept.is_object() && kept.value("count", nlohmann::json()).is_number_integer())
                    Stage::i = kept["count"].get<int>();
                if (kept.is_object() && kept.value("raised", nlohmann::json()).is_boolean())
                    Stage::chk = kept["raised"].get<bool>();
            }};
}

}  // namespace

void addGameKeptParts(KeptParts& parts) {
    parts.add("LockerObject",
              {[](const Component& component) {
                   const auto& locker = static_cast<const LockerObject&>(component);
                   return nlohmann::json(locker.CurrentState() == lockerState::open ? "open" : "close");
               },
               [](Component& component, const nlohmann::json& kept) {
                   if (!kept.is_string()) return;
                   static_cast<LockerObject&>(component).restoreState(
                       kept.get<std::string>() == "open" ? lockerState::open : lockerState::close);
               }});
    parts.add("Animator",
              {[](const Component& component) {
                   return nlohmann::json(static_cast<const Animator&>(component).currentStateName());
               },
               [](Component& component, const nlohmann::json& kept) {
                   auto& animator = static_cast<Animator&>(component);
                   if (kept.is_string() && !kept.get<std::string>().empty() &&
                       animator.currentStateName() != kept.get<std::string>())
                       animator.play(kept.get<std::string>());
               }});
    // A fire or a tap left running runs again; one left off stays off.
    parts.add("ParticleSystem",
              {[](const Component& component) {
                   return nlohmann::json(static_cast<const ParticleSystem&>(component).isEmitting());
               },
               [](Component& component, const nlohmann::json& kept) {
                   auto& particles = static_cast<ParticleSystem&>(component);
                   if (!kept.is_boolean() || kept.get<bool>() == particles.isEmitting()) return;
                   if (kept.get<bool>()) {
                       particles.play();
                   } else {
                       particles.stop(true);
                   }
               }});
    parts.add("state", {[](const Component&) { return nlohmann::json(state::update); },
                        [](Component&, const nlohmann::json& kept) {
                            if (kept.is_number_integer()) state::update = kept.get<int>();
                        }});
    parts.add("jokercolider_state", counterPart<jokercolider_state>());
    parts.add("colider_state2", counterPart<colider_state2>());
    parts.add("c1_stage", counterPart<c1_stage>());
    parts.add("c2_stage", counterPart<c2_stage>());
}

}  // namespace sprout::game
