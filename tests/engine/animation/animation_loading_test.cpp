// Animation files: loading and sharing, malformed files refused with one clear line, the asset checks,
// the Animator's scene fields and the example in the assets folder.
#include <string>

#include "tests/engine/animation/animator_fixture.h"

namespace sprout {
namespace {

using testing::AnimatorFixture;

// Spelled the same way as the folder the fixture hands its AnimatorSystem, because the refusal
// lines below are compared as whole text and begin with this path.
const std::string kDataFolder = std::string(SPROUT_TEST_DATA_DIR) + "/data";

using AnimationLoading = AnimatorFixture;

TEST_F(AnimationLoading, ControllerFilesLoadOnceAndNameTheirClips) {
    // Loaded by bare name: the library adds the folder and the ".controller.json" ending, as the
    // paths in the refusal lines below show.
    const auto controller = animators.library().loadController("figure");
    ASSERT_NE(controller, nullptr);
    // Comparing the two shared pointers compares addresses, so this holds only if the second load
    // hands back the first object and not an equal copy.
    EXPECT_EQ(controller, animators.library().loadController("figure"));
    EXPECT_EQ(controller->name, "figure");
    // An ASSERT, because the lines below index the states up to 2 and must not run on a shorter
    // list.
    ASSERT_EQ(controller->states.size(), 3U);
    EXPECT_EQ(controller->states[0].name, "Idle");               // named in the state
    EXPECT_EQ(controller->states[0].clip->name, "figure_idle");  // a clip file is named after the file
    EXPECT_EQ(controller->states[1].name, "Wave");               // a state without a name takes its clip's
    EXPECT_TRUE(controller->states[0].clip->loop);
    EXPECT_FALSE(controller->states[2].clip->loop);
    // The controller and a direct load share one clip object. The direct load takes the path below
    // the data folder, "clips/figure_idle", while the clip's own name is just "figure_idle".
    EXPECT_EQ(controller->states[0].clip, animators.library().loadClip("clips/figure_idle"));
    EXPECT_EQ(controller->transitions[2].from, AnimatorTransition::kAnyState);
    // The answer is the name of the clip, not of the state: the first state is called "Idle" but
    // plays "figure_idle".
    EXPECT_EQ(controller->firstClipName(), "figure_idle");
}

TEST_F(AnimationLoading, BrokenFilesAreRefusedWithOneLineNamingFilePlaceAndWhatWasExpected) {
    struct Case {
        const char* controller;
        // A std::string and not a literal, since each expected line is joined at run time from the
        // data folder's path.
        std::string line;
    };
    const std::string broken = kDataFolder + "/broken/";
    // A refusal reads from the outside in: the controller file, the place in it, then the reason.
    // When the reason lies in a clip file, that file's own line follows whole, so bad_clip_file
    // names states[0].clip first, then the clip file's path, then tracks[0].path inside it.
    const Case cases[] = {
        {"broken/not_json", broken +
                                "not_json.controller.json: line 3, column 35: malformed JSON: syntax error "
                                "while parsing value - unexpected ','; expected '[', '{', or a literal"},
        {"broken/unknown_state", broken +
                                     "unknown_state.controller.json: transitions[0].to: no state \"Swish\"; "
                                     "the states are figure_idle"},
        {"broken/missing_clip_file", broken + "missing_clip_file.controller.json: states[1].clip: " +
                                         kDataFolder + "/clips/no_such_clip.clip.json: cannot be opened"},
        {"broken/bad_clip_file",
         broken + "bad_clip_file.controller.json: states[0].clip: " + kDataFolder +
             "/clips/bad_track_path.clip.json: tracks[0].path: expected a path of child "
             "names such as \"Arm/Hand\" (a string), found 3"},
        {"no_such_controller", kDataFolder + "/no_such_controller.controller.json: cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        // Emptied for each case, so the count of one below covers this controller alone.
        log::clearCapture();
        Animator& animator = makeFigure(c.controller);
        EXPECT_FALSE(animator.hasController());
        animator.play("Idle");  // harmless on an animator without a controller
        // Several frames pass with the controller refused. An animator that tried the load again
        // on each of them and logged it would push the count below past one.
        frames(3);
        // Asking the library directly is one more chance to log the same failure. It has to answer
        // null again without a second line, so a refusal is remembered just as a loaded controller
        // is.
        EXPECT_EQ(animators.library().loadController(c.controller), nullptr);
        // Exactly one line is wanted: zero would mean a silent refusal, more would mean a log that
        // fills up frame by frame.
        EXPECT_EQ(log::capturedCount(c.line), 1U)
            << "captured: "
            << (log::capturedLines().empty() ? std::string("nothing") : log::capturedLines().front().text);
        // The count above does not look at the level, so this check adds that the line was logged
        // as an error.
        EXPECT_TRUE(log::captured(log::Level::Error, c.line));
    }
}

TEST_F(AnimationLoading, MalformedControllerTextIsRefusedWithAnExactMessage) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    // Each text breaks one rule, and the message must name the innermost place that breaks it. For
    // keys at 0.5 and then 0.2, that is keys[1], the later entry, with both times quoted. For a
    // key at 1.5 in a clip of length 1, it is the clip's length, since an event could overrun it
    // just as well.
    const Case cases[] = {
        {"not an object", "[]", "t: expected a controller (a JSON object), found []"},
        {"no states", "{}", "t: missing \"states\": a controller plays at least one state"},
        {"empty states", R"({"states": []})", "t: states: expected a list of at least one state, found []"},
        {"misspelt key", R"({"states": [{"clip": {"name": "A", "lenght": 1}}]})",
         "t: states[0].clip: unknown key \"lenght\"; expected one of name, length, loop, tracks, events"},
        {"inline clip without a name", R"({"states": [{"clip": {"length": 1}}]})",
         "t: states[0].clip.name: a clip written in a controller needs a \"name\""},
        {"clip of a wrong type", R"({"states": [{"clip": 4}]})",
         "t: states[0].clip: expected the name of a clip file or a clip object, found 4"},
        {"two states of one name",
         R"({"states": [{"clip": {"name": "A"}}, {"name": "A", "clip": {"name": "B"}}]})",
         "t: states[1].name: a second state named \"A\"; state names are unique"},
        {"unknown property",
         R"({"states": [{"clip": {"name": "A", "tracks": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]}}]})",
         "t: states[0].clip.tracks[0].property: expected one of position, rotation, eulerAngles, scale, "
         "sprite, "
         "active, color, alpha, found \"colour\""},
        {"path of a wrong type",
         R"({"states": [{"clip": {"name": "A", "tracks": [{"path": ["Arm"], "property": "alpha", "keys": [{"time": 0, "value": 1}]}]}}]})",
         "t: states[0].clip.tracks[0].path: expected a path of child names such as \"Arm/Hand\" (a string), "
         "found "
         "[\"Arm\"]"},
        {"value of a wrong type",
         R"({"states": [{"clip": {"name": "A", "tracks": [{"property": "position", "keys": [{"time": 0, "value": 2}]}]}}]})",
         "t: states[0].clip.tracks[0].keys[0].value: expected a position [x, y] or [x, y, z], found 2"},
        {"keys out of order",
         R"({"states": [{"clip": {"name": "A", "tracks": [{"property": "alpha", "keys": [{"time": 0.5, "value": 1}, {"time": 0.2, "value": 0}]}]}}]})",
         "t: states[0].clip.tracks[0].keys[1].time: keys must be in time order, but 0.2 comes after 0.5"},
        {"key past the length",
         R"({"states": [{"clip": {"name": "A", "length": 1, "tracks": [{"property": "alpha", "keys": [{"time": 1.5, "value": 1}]}]}}]})",
         "t: states[0].clip.length: a key or event at 1.5 s lies past the clip's length of 1 s"},
        {"event without operation", R"({"states": [{"clip": {"name": "A", "events": [{"time": 0}]}}]})",
         "t: states[0].clip.events[0].operation: expected the name of an operation of a component on the "
         "animated "
         "object, found nothing"},
        {"unknown state in a transition",
         R"({"states": [{"clip": {"name": "Idle"}}, {"clip": {"name": "Wave"}}], "transitions": [{"from": "Idle", "to": "Sit", "exitTime": 1}]})",
         "t: transitions[0].to: no state \"Sit\"; the states are Idle, Wave"},
        {"undeclared parameter",
         R"({"states": [{"clip": {"name": "Idle"}}], "transitions": [{"from": "*", "to": "Idle", "when": {"motion": true}}]})",
         "t: transitions[0].when.motion: no parameter \"motion\"; declare it under \"parameters\""},
        {"transition without a condition",
         R"({"states": [{"clip": {"name": "Idle"}}], "transitions": [{"from": "Idle", "to": "Idle"}]})",
         "t: transitions[0]: a transition needs \"when\" conditions, an \"exitTime\", or both"},
        {"parameter that is not a bool",
         R"({"parameters": {"motion": 0}, "states": [{"clip": {"name": "Idle"}}]})",
         "t: parameters.motion: expected the starting value true or false, found 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that each case starts with an empty message, and text left
        // by the case before cannot match.
        std::string error;
        // The "t" stands where a file path would: parseController works on text alone and puts
        // this name before each message, which is why the expected errors begin with "t: ".
        EXPECT_EQ(animators.library().parseController(c.text, "t", error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(AnimationLoading, AssetChecksSeeControllersAndEveryClipName) {
    AnimationLibrary& library = animators.library();
    EXPECT_TRUE(library.hasController("figure"));
    EXPECT_FALSE(library.hasController("nobody"));
    // From the data folder this path leads back to the very file that "figure" names, so the
    // answer is false because of how the name is written, not because a file is absent.
    EXPECT_FALSE(library.hasController("../data/figure"));
    // Clips are looked up here by their own name, without the "clips/" folder that loadClip takes.
    EXPECT_TRUE(library.hasClip("figure_idle"));  // a clip file
    EXPECT_TRUE(library.hasClip("Sit"));          // a clip written inside a controller
    EXPECT_FALSE(library.hasClip("Idle"));        // a state name, not a clip
    EXPECT_FALSE(library.hasClip("no_such_clip"));
}

// Reads fields the way the scene loader does, recording the asset checks.
class RecordingContext : public LoadContext {
  public:
    explicit RecordingContext(World& world) : world_(world) {}
    // Reports success with a null object. None of the fields read in this test refers to an
    // object, so this only fills in the interface.
    bool resolveObject(const nlohmann::json&, ObjectRef& out, std::string&) override {
        out = nullptr;
        return true;
    }
    // The check is recorded before the verdict, so a refused name is listed too. Every name passes
    // except "missing".
    bool checkAsset(std::string_view kind, const std::string& name, std::string& error) override {
        checks.push_back(std::string(kind) + ":" + name);
        // The comma sets the message first and then yields false as the result.
        if (name == "missing") return error = "no animator \"missing\"", false;
        return true;
    }
    World& world() override { return world_; }

    // One "kind:name" entry for each check, in the order the fields asked for them.
    std::vector<std::string> checks;

  private:
    World& world_;
};

TEST_F(AnimationLoading, AnimatorFieldsReadFromSceneData) {
    // The fixture's constructor registered the animation components, which is what makes the type
    // findable by name here.
    const TypeInfo* type = world.types().find("Animator");
    ASSERT_NE(type, nullptr);
    GameObject& object = world.createObject("Net");
    object.setActive(false);  // as a loader holds objects back while it sets their fields
    Animator& animator = object.addComponent<Animator>();
    RecordingContext context(world);
    std::string error;
    EXPECT_TRUE(type->findField("controller")->read(animator, "figure", context, error)) << error;
    EXPECT_TRUE(type->findField("updateMode")->read(animator, "UnscaledTime", context, error)) << error;
    EXPECT_TRUE(type->findField("speed")->read(animator, 0.5, context, error)) << error;
    // Three fields have been read but only the controller asked for an asset check. This has to
    // come before the "missing" read below, which adds a second entry.
    EXPECT_EQ(context.checks, (std::vector<std::string>{"animator:figure"}));
    EXPECT_EQ(animator.controller.name, "figure");
    EXPECT_EQ(animator.updateMode, AnimatorUpdateMode::UnscaledTime);
    // 0.5 has an exact value in both double and float, so plain equality holds.
    EXPECT_EQ(animator.speed, 0.5F);
    EXPECT_FALSE(type->findField("controller")->read(animator, "missing", context, error));
    EXPECT_FALSE(type->findField("updateMode")->read(animator, "Fast", context, error));
    // Both refused reads write to the same string, so what is compared here is the message of the
    // later one, about updateMode.
    EXPECT_EQ(error, "expected one of Normal, UnscaledTime, found \"Fast\"");
    EXPECT_NE(type->findOperation("Play"), nullptr);
}

TEST(AnimationExample, TheBasketNetExamplePlaysItsSwishWhileMotionIsTrue) {
    World world;
    AnimatorSystem animators(std::string(SPROUT_ASSET_DIR) + "/animations");
    world.setService<AnimatorSystem>(&animators);
    log::clearCapture();
    GameObject& net = world.createObject("Net");
    // Kept inactive until the children and the controller's name are in place, so the animator
    // wakes with everything its clips may address already there.
    net.setActive(false);
    GameObject& strings = world.createObject("Strings", &net.transform());
    world.createObject("Rim", &net.transform());
    Animator& animator = net.addComponent<Animator>();
    animator.controller.name = "examples/basket_net";
    net.setActive(true);
    ASSERT_TRUE(animator.hasController())
        << (log::capturedLines().empty() ? "" : log::capturedLines().back().text);
    EXPECT_EQ(animator.firstStateName(), "net_idle");

    // Moves the clock and then the animators, in the order the fixture's frame() uses. Each step
    // is 0.05 s, so step(2) is 0.1 s.
    auto step = [&](int count) {
        for (int i = 0; i < count; ++i) {
            world.time().advance(0.05F);
            animators.advance(world.time());
        }
    };
    step(2);
    EXPECT_EQ(strings.transform().localScale().y, 1.0F);
    animator.setBool("motion", true);
    step(3);  // the transition, then 0.1 s into the swish
    EXPECT_TRUE(animator.isInState("net_swish"));
    EXPECT_GT(strings.transform().localScale().y, 1.1F);
    // A single 0.05 s step must both take the transition back and put the scale at exactly 1
    // again, so idle writes its pose in the frame it is entered.
    animator.setBool("motion", false);
    step(1);
    EXPECT_TRUE(animator.isInState("net_idle"));
    EXPECT_EQ(strings.transform().localScale().y, 1.0F);
    // Nothing was logged since the capture was emptied at the top, which covers the load as well
    // as every step.
    EXPECT_TRUE(log::capturedLines().empty());
}

}  // namespace
}  // namespace sprout
