// Fixed physics steps: moving dynamic bodies and finding the trigger contacts that begin, stay and end.
#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders.h"
#include "engine/physics/internal/contact_reports.h"
#include "engine/physics/internal/world_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace sprout {

using physics_internal::ColliderProxy;
using physics_internal::Contact;
using physics_internal::ContactKey;
using physics_internal::ContactPhase;
using physics_internal::ContactReport;

namespace {

bool moves(const Rigidbody2D* body) {
    return body != nullptr && body->bodyType != BodyType::Static;
}

struct FoundContact {
    ContactKey key;
    Collider2D* older = nullptr;
    Collider2D* newer = nullptr;
};

}  // namespace

void PhysicsWorld::step(const Time& time) {
    accumulated_seconds_ += static_cast<double>(time.deltaTime);
    // Frame times are rarely exact multiples of the step; a sliver under a whole step still counts.
    const double step_seconds = definition_.stepSeconds;
    const double tolerance = step_seconds * 1e-4;
    int steps = 0;
    while (accumulated_seconds_ + tolerance >= step_seconds && steps < definition_.maxStepsPerFrame) {
        accumulated_seconds_ = std::max(0.0, accumulated_seconds_ - step_seconds);
        runStep();
        ++steps;
    }
    // After a stall (a load, a debugger) the game goes on from now instead of racing to catch up.
    if (steps == definition_.maxStepsPerFrame) accumulated_seconds_ = 0.0;
}

void PhysicsWorld::runStep() {
    ++step_count_;
    moveDynamicBodies();
    physics_internal::bringAllUpToDate(*state_);
    updateContacts();
}

void PhysicsWorld::moveDynamicBodies() {
    const float seconds = definition_.stepSeconds;
    for (Rigidbody2D* body : state_->bodies) {
        if (body->bodyType != BodyType::Dynamic) continue;
        body->velocity = body->velocity + definition_.gravity * (body->gravityScale * seconds);
        if (body->velocity == Vec2{}) continue;
        body->transform().translate(toVec3(body->velocity * seconds));
    }
}

void PhysicsWorld::updateContacts() {
    physics_internal::WorldState& state = *state_;

    // Every contact has a collider with a moving body, so the search starts from those. A contact
    // between two moving colliders is taken from the older one's side only.
    std::vector<FoundContact> found;
    for (size_t i = 0; i < state.proxies.size(); ++i) {
        ColliderProxy& self = state.proxies[i];
        if (!self.has_area) continue;
        Rigidbody2D* self_body = physics_internal::rigidbodyOf(self, state);
        if (!moves(self_body)) continue;
        const uint64_t visit = ++state.visit;
        self.visit = visit;
        physics_internal::queryBox(state, self.box, [&](b2Fixture& fixture) {
            ColliderProxy& other = physics_internal::proxyOf(fixture, state);
            if (other.visit == visit) return;
            other.visit = visit;
            if (!self.collider->isTrigger && !other.collider->isTrigger) return;
            Rigidbody2D* other_body = physics_internal::rigidbodyOf(other, state);
            if (other_body == self_body) return;
            if (moves(other_body) && other.serial < self.serial) return;
            if (!physics_internal::overlapsProxy(self, other)) return;
            const bool self_older = self.serial < other.serial;
            ColliderProxy& older = self_older ? self : other;
            ColliderProxy& newer = self_older ? other : self;
            found.push_back({{older.serial, newer.serial}, older.collider, newer.collider});
        });
    }
    std::sort(found.begin(), found.end(),
              [](const FoundContact& left, const FoundContact& right) { return left.key < right.key; });

    // Compare with the contacts of the last step.
    std::vector<ContactReport> exits;
    std::vector<ContactReport> enters;
    std::vector<ContactReport> stays;
    auto previous = state.contacts.begin();
    auto current = found.begin();
    while (previous != state.contacts.end() || current != found.end()) {
        if (current == found.end() || (previous != state.contacts.end() && previous->first < current->key)) {
            exits.push_back(physics_internal::exitReportOf(previous->first, previous->second));
            previous = state.contacts.erase(previous);
        } else if (previous == state.contacts.end() || current->key < previous->first) {
            previous = std::next(
                state.contacts.insert(previous, {current->key, Contact{current->older, current->newer}}));
            enters.push_back({ContactPhase::Enter, current->key, current->older, current->newer});
            ++current;
        } else {
            stays.push_back({ContactPhase::Stay, current->key, current->older, current->newer});
            ++previous;
            ++current;
        }
    }

    physics_internal::deliverReports(exits, state);
    physics_internal::deliverReports(enters, state);
    physics_internal::deliverReports(stays, state);
}

}  // namespace sprout
