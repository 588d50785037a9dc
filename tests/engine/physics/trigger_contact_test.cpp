// Trigger contacts: who takes part, begin/stay/exit across fixed steps, report order and receivers that
// change the world from inside a report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace sprout {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::namesOf;
using testing::PhysicsTest;
using testing::ReportLog;
using testing::TriggerLog;

// Runs pairs of overlapping or separated colliders through fixed physics steps and compares every
// trigger report, in order, with an expected list. TriggerTest::make turns a Side into an object
// with a collider, a logging receiver and the chosen body; tests then move or change it and call
// stepFrame. Receivers on both objects write to one log, so the order between the two sides is
// tested as well, and tests clear it to look at one step alone. A change made between steps shows
// up in the next step, except when a collider leaves the world, which is reported inside the call.
enum class Body { None, Kinematic, Dynamic, Static, Disabled, OnParent };

// The defaults describe a plain collider without a body, which cannot cause a contact by itself.
struct Side {
    bool trigger = false;
    Body body = Body::None;
};

// The ball is created before the net, so its line is expected first when reports is true.
struct ParticipationCase {
    const char* label;
    Side ball;
    Side net;
    bool reports;
};

class TriggerTest : public PhysicsTest {
  protected:
    // An object with a box collider and a logging receiver, its body set up as asked.
    BoxCollider2D& make(const std::string& name, Vec2 position, Side side) {
        GameObject* holder = nullptr;
        // The body goes on a parent made beforehand, because place needs the parent's transform.
        // The object itself gets only the collider and the log, so a contact proves that the body
        // was found further up.
        if (side.body == Body::OnParent) {
            holder = &place(name + "Holder", position);
            addBody(*holder, BodyType::Kinematic);
        }
        // place sets the world position after parenting, so the object lands at the given position
        // with or without a holder.
        GameObject& object =
            holder != nullptr ? place(name, position, &holder->transform()) : place(name, position);
        // Each box reaches 0.5 from its centre, so two of them at the same height touch while
        // their centres are at most 1 apart. The positions in the tests rely on this.
        BoxCollider2D& collider = object.addComponent<BoxCollider2D>(Vec2{1, 1});
        collider.isTrigger = side.trigger;
        object.addComponent<TriggerLog>(log);
        switch (side.body) {
            case Body::Kinematic:
                addBody(object, BodyType::Kinematic);
                break;
            case Body::Dynamic:
                // Without gravity the body stays where the test put it, and the overlap does not
                // change from step to step.
                addBody(object, BodyType::Dynamic).gravityScale = 0.0F;
                break;
            case Body::Static:
                addBody(object, BodyType::Static);
                break;
            case Body::Disabled:
                addBody(object, BodyType::Kinematic).setEnabled(false);
                break;
            case Body::None:
            // Nothing to add here: the holder already carries the body.
            case Body::OnParent:
                break;
        }
        return collider;
    }
    static Rigidbody2D& addBody(GameObject& object, BodyType type) {
        return object.addComponent<Rigidbody2D>(type);
    }

    ReportLog log;
};

TEST_F(TriggerTest, ContactsNeedATriggerAndABodyThatTakesPart) {
    const std::vector<ParticipationCase> cases = {
        {"trigger on a kinematic body, plain collider", {true, Body::Kinematic}, {false, Body::None}, true},
        {"plain collider on a kinematic body, trigger without body",
         {false, Body::Kinematic},
         {true, Body::None},
         true},
        {"dynamic body", {false, Body::Dynamic}, {true, Body::None}, true},
        {"two triggers, one body", {true, Body::Kinematic}, {true, Body::None}, true},
        {"body on the parent object", {false, Body::OnParent}, {true, Body::None}, true},
        {"no body at all", {true, Body::None}, {false, Body::None}, false},
        {"two triggers without bodies", {true, Body::None}, {true, Body::None}, false},
        {"static body", {false, Body::Static}, {true, Body::None}, false},
        {"disabled body", {false, Body::Disabled}, {true, Body::None}, false},
        {"no trigger, both kinematic", {false, Body::Kinematic}, {false, Body::Kinematic}, false},
    };
    // Each pair far from the others, all in one world and one step.
    for (size_t i = 0; i < cases.size(); ++i) {
        // Pairs stand 10 apart and the two boxes of a pair 0.5 apart, so each ball overlaps its
        // own net by 0.5 and no neighbour.
        const float x = 10.0F * static_cast<float>(i);
        make("Ball" + std::to_string(i), {x, 0}, cases[i].ball);
        make("Net" + std::to_string(i), {x + 0.5F, 0}, cases[i].net);
    }
    stepFrame();
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string ball = "Ball" + std::to_string(i);
        const std::string net = "Net" + std::to_string(i);
        ReportLog of_case;
        for (const std::string& line : log) {
            // The dot ends the name, so Ball1 would not also collect the lines of a Ball10 if the
            // table grew past ten cases.
            if (line.starts_with(ball + ".") || line.starts_with(net + ".")) of_case.push_back(line);
        }
        if (cases[i].reports) {
            EXPECT_THAT(of_case, ElementsAre(ball + ".enter:" + net, net + ".enter:" + ball))
                << cases[i].label;
        } else {
            EXPECT_THAT(of_case, IsEmpty()) << cases[i].label;
        }
    }
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverTouchEachOther) {
    GameObject& broom = place("Broom", {0, 0});
    addBody(broom, BodyType::Kinematic);
    broom.addComponent<BoxCollider2D>(Vec2{1, 1}).isTrigger = true;
    broom.addComponent<CircleCollider2D>(1.0F);
    broom.addComponent<TriggerLog>(log);
    // The Head has no body of its own and counts as part of the Broom's, like the box and the
    // circle. All three overlap and one is a trigger, so only the shared body keeps the log empty.
    place("Head", {0, 0.5F}, &broom.transform()).addComponent<BoxCollider2D>(Vec2{1, 1});
    stepFrame();
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(TriggerTest, TwoMovingBodiesMakeOneContact) {
    make("Ball", {0, 0}, {true, Body::Kinematic});
    make("Bat", {0.5F, 0}, {false, Body::Dynamic});
    make("Glove", {-0.6F, 0}, {true, Body::Kinematic});
    stepFrame();
    // Ball overlaps Bat by 0.5 and Glove by 0.4, while Bat and Glove are 1.1 apart and do not
    // meet. Each pair appears once although both of its bodies can move; a pair found from both
    // sides would double the lines.
    EXPECT_THAT(log, ElementsAre("Ball.enter:Bat", "Bat.enter:Ball", "Ball.enter:Glove", "Glove.enter:Ball"));
    log.clear();
    stepFrame();
    EXPECT_THAT(log, ElementsAre("Ball.stay:Bat", "Bat.stay:Ball", "Ball.stay:Glove", "Glove.stay:Ball"));
}

TEST_F(TriggerTest, BeginStayAndEndAcrossSteps) {
    BoxCollider2D& ball = make("Ball", {-5, 0}, {false, Body::Kinematic});
    make("Net", {0, 0}, {true, Body::None});
    stepFrame();
    EXPECT_THAT(log, IsEmpty()) << "apart";

    // The ball's right edge comes to -0.4, which is 0.1 past the net's left edge at -0.5.
    ball.transform().setWorldPosition({-0.9F, 0, 0});  // a tween's write between steps
    stepFrame();
    EXPECT_THAT(log, ElementsAre("Ball.enter:Net", "Net.enter:Ball"));
    log.clear();
    stepFrame();
    stepFrame();
    EXPECT_THAT(log, ElementsAre("Ball.stay:Net", "Net.stay:Ball", "Ball.stay:Net", "Net.stay:Ball"));
    log.clear();
    ball.transform().setWorldPosition({-1.0F, 0, 0});  // edges touching still counts
    stepFrame();
    EXPECT_THAT(log, ElementsAre("Ball.stay:Net", "Net.stay:Ball"));
    log.clear();
    // Now the right edge is at -0.6, a gap of 0.1. The exit is told in this step only, and the
    // following one stays silent.
    ball.transform().setWorldPosition({-1.1F, 0, 0});
    stepFrame();
    EXPECT_THAT(log, ElementsAre("Ball.exit:Net", "Net.exit:Ball"));
    log.clear();
    stepFrame();
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(TriggerTest, StepsFollowScaledTimeInFixedSixtieths) {
    make("Ball", {0, 0}, {false, Body::Kinematic});
    make("Net", {0, 0}, {true, Body::None});
    struct FrameCase {
        float seconds;
        float time_scale;
        uint64_t steps_after;
    };
    // Unused time carries over: two frames of 1/120 make one step. The 2 seconds would be 120
    // steps, but eight run (5 + 8 = 13), and the last frame adds just one because the remainder is
    // gone.
    const std::vector<FrameCase> frames = {
        {1.0F / 60.0F, 1.0F, 1},   // one step
        {1.0F / 120.0F, 1.0F, 1},  // half a step: none yet
        {1.0F / 120.0F, 1.0F, 2},  // the other half completes one
        {1.0F / 30.0F, 1.0F, 4},   // two at once
        {1.0F / 60.0F, 0.0F, 4},   // paused: none
        {1.0F / 30.0F, 0.5F, 5},   // half speed: one
        {2.0F, 1.0F, 13},          // a long stall runs at most eight
        {1.0F / 60.0F, 1.0F, 14},  // and drops the rest of the backlog
    };
    for (const FrameCase& frame : frames) {
        // The scale must be set before stepFrame, which advances the time. It stays in force
        // afterwards, so every row sets its own.
        world.time().timeScale = frame.time_scale;
        stepFrame(frame.seconds);
        EXPECT_EQ(physics.stepCount(), frame.steps_after)
            << frame.seconds << " at scale " << frame.time_scale;
    }
    // The pair overlaps throughout the 14 steps: the first one enters and the other 13 stay.
    // Reports therefore come once per fixed step, not once per frame.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Net.enter:Ball"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Net.stay:Ball"), 13);
}

TEST_F(TriggerTest, ReportsGoExitsThenEntersThenStaysOlderColliderFirst) {
    BoxCollider2D& broom = make("Broom", {0, 0}, {false, Body::Kinematic});
    make("Skull", {0.5F, 0}, {true, Body::None});
    make("Bone", {1.5F, 0}, {true, Body::None});
    make("Eye", {-0.5F, 0}, {true, Body::None});
    stepFrame();
    EXPECT_THAT(log,
                ElementsAre("Broom.enter:Skull", "Skull.enter:Broom", "Broom.enter:Eye", "Eye.enter:Broom"));
    log.clear();
    // The distances from the Broom become 0.4 to Skull, 0.6 to Bone and 1.4 to Eye, against a
    // touching limit of 1.
    broom.transform().setWorldPosition({0.9F, 0, 0});  // leaves Eye, stays on Skull, reaches Bone
    stepFrame();
    // Skull is older than Bone, yet its stay comes last: the kind of report is sorted before the
    // age of the colliders.
    EXPECT_THAT(log, ElementsAre("Broom.exit:Eye", "Eye.exit:Broom", "Broom.enter:Bone", "Bone.enter:Broom",
                                 "Broom.stay:Skull", "Skull.stay:Broom"));
}

TEST_F(TriggerTest, ReceiversHearOnlyWhileEnabled) {
    make("Ball", {0, 0}, {false, Body::Kinematic});
    BoxCollider2D& net = make("Net", {0, 0}, {true, Body::None});
    // Only the receiver is off, not the collider, so the contact still begins and the Ball hears
    // of it.
    net.gameObject().getComponent<TriggerLog>()->setEnabled(false);
    stepFrame();
    EXPECT_THAT(log, ElementsAre("Ball.enter:Net"));
}

TEST_F(TriggerTest, LeavingTheWorldEndsContactsAtOnce) {
    struct LeaveCase {
        const char* label;
        std::function<void(World&, BoxCollider2D& net)> leave;
        std::vector<std::string> expected;
    };
    // The Ball hears the exit in every case. The Net hears it only when its collider alone goes,
    // since its object and receiver are then still there; a deactivated or destroyed object is
    // told nothing.
    const std::vector<LeaveCase> cases = {
        {"collider disabled",
         [](World&, BoxCollider2D& net) { net.setEnabled(false); },
         {"Ball.exit:Net", "Net.exit:Ball"}},
        {"object deactivated",
         [](World&, BoxCollider2D& net) { net.gameObject().setActive(false); },
         {"Ball.exit:Net"}},
        {"object destroyed",
         [](World& world, BoxCollider2D& net) { world.destroy(net.gameObject()); },
         {"Ball.exit:Net"}},
        {"collider destroyed",
         [](World& world, BoxCollider2D& net) { world.destroy(net); },
         {"Ball.exit:Net", "Net.exit:Ball"}},
    };
    for (const LeaveCase& test : cases) {
        // A fresh world for each row keeps one case's contacts and destroyed objects out of the
        // next.
        World scene;
        PhysicsWorld scene_physics(scene);
        ReportLog scene_log;
        GameObject& ball = scene.createObject("Ball");
        ball.addComponent<BoxCollider2D>(Vec2{1, 1});
        ball.addComponent<Rigidbody2D>();
        ball.addComponent<TriggerLog>(scene_log);
        GameObject& net_object = scene.createObject("Net");
        BoxCollider2D& net = net_object.addComponent<BoxCollider2D>(Vec2{1, 1});
        net.isTrigger = true;
        net_object.addComponent<TriggerLog>(scene_log);
        scene.time().advance(1.0F / 60.0F);
        scene_physics.step(scene.time());
        // Drops the enter lines of the first step, leaving only what the leave call itself causes.
        scene_log.clear();

        test.leave(scene, net);
        // Compared before any flush or step, so an exit put off until later would fail here.
        EXPECT_EQ(scene_log, test.expected) << test.label << ": reported inside the call";
        scene_log.clear();
        // Finishes the pending destruction, then steps once more to show that the exit is not told
        // a second time.
        scene.flushDestroyed();
        scene.time().advance(1.0F / 60.0F);
        scene_physics.step(scene.time());
        EXPECT_THAT(scene_log, IsEmpty()) << test.label << ": nothing more in the next step";
    }
}

TEST_F(TriggerTest, ABodyThatStopsTakingPartEndsItsContactsAtTheNextStep) {
    make("Ball", {0, 0}, {false, Body::Kinematic});
    make("Net", {0, 0}, {true, Body::None});
    stepFrame();
    log.clear();
    // A plain assignment tells nobody, so the physics can notice the new type only when it next
    // steps. A static body does not take part, which ends the contact with ordinary exits to both
    // sides.
    world.findObject("Ball")->getComponent<Rigidbody2D>()->bodyType = BodyType::Static;
    stepFrame();
    EXPECT_THAT(log, ElementsAre("Ball.exit:Net", "Net.exit:Ball"));
}

TEST_F(TriggerTest, AReceiverMayDestroyAnythingFromInsideAReport) {
    BoxCollider2D& ball = make("Ball", {0, 0}, {false, Body::Kinematic});
    make("Skull", {0, 0}, {true, Body::None});
    make("Bone", {0, 0}, {true, Body::None});
    // The ball, told first of the Skull contact, destroys the Skull and the Bone: neither hears anything
    // more.
    ball.gameObject().getComponent<TriggerLog>()->then = [&](const std::string& report, Collider2D& other) {
        // The check for "enter" matters: destroying the Skull sends the Ball its exit at once,
        // from inside this hook, and that report runs the hook again with the same name. Without
        // the check it would destroy the Skull and look up the Bone a second time.
        if (report == "enter" && other.gameObject().name() == "Skull") {
            world.destroy(other.gameObject());
            world.destroy(*world.findObject("Bone"));
        }
    };
    stepFrame();
    // The Bone's contact was found in the same step but not yet told. Since the Ball never heard
    // it begin, it hears no exit for it either.
    EXPECT_THAT(log, ElementsAre("Ball.enter:Skull", "Ball.exit:Skull")) << "the Bone's begin was never told";
    world.flushDestroyed();
    log.clear();
    stepFrame();
    EXPECT_THAT(log, IsEmpty());

    // A receiver that destroys its own object while being told.
    BoxCollider2D& eye = make("Eye", {0, 0}, {true, Body::None});
    eye.gameObject().getComponent<TriggerLog>()->then = [&](const std::string&, Collider2D&) {
        world.destroy(eye.gameObject());
    };
    // It writes the same text as the first receiver, so each report to the Ball shows up twice
    // below.
    ball.gameObject().addComponent<TriggerLog>(log);  // a second receiver on the ball
    log.clear();
    stepFrame();
    // Both receivers of the Ball are told before the Eye. The Eye's hook then destroys it during
    // its own enter, which sends the two exits to the Ball and none to the Eye.
    EXPECT_THAT(log, ElementsAre("Ball.enter:Eye", "Ball.enter:Eye", "Eye.enter:Ball", "Ball.exit:Eye",
                                 "Ball.exit:Eye"));
    world.flushDestroyed();
}

TEST_F(TriggerTest, DynamicBodiesFallUnderGravity) {
    GameObject& apple = place("Apple", {0, 10});
    Rigidbody2D& body = addBody(apple, BodyType::Dynamic);
    apple.addComponent<CircleCollider2D>(0.25F);
    // A control without gravity: it must stay exactly in place, so its position is compared
    // without a tolerance.
    GameObject& hover = place("Hover", {5, 10});
    addBody(hover, BodyType::Dynamic).gravityScale = 0.0F;
    for (int i = 0; i < 60; ++i) stepFrame();
    // Each step adds g dt to the speed, then moves by the speed: 60 steps fall g dt^2 (1 + ... + 60).
    const float dt = 1.0F / 60.0F;
    // The sum 1 + ... + 60 is 1830, so the fall is 9.81 * 1830 / 3600, about 4.987, and the apple
    // ends near 5.013. The continuous formula gives 4.905, far outside the tolerance, so this pins
    // speed being updated before position.
    EXPECT_NEAR(apple.transform().worldPosition().y, 10.0F - 9.81F * dt * dt * (60.0F * 61.0F / 2.0F), 1e-3F);
    EXPECT_NEAR(body.velocity.y, -9.81F, 1e-3F);
    EXPECT_EQ(hover.transform().worldPosition(), (Vec3{5, 10, 0}));
    // A query at the fallen position finds the apple, so its collider has moved along with the
    // body.
    EXPECT_THAT(namesOf(physics.overlapPointAll(apple.transform().worldPosition().xy())),
                ElementsAre("Apple"));
}

}  // namespace
}  // namespace sprout
