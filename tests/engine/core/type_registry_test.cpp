// The type registry and field codecs: fields set from scene data, refusals with their messages,
// inherited fields and operations, and operations called by name.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/core.h"
#include "engine/log/log.h"

namespace sprout {
namespace {

// Registers three small component types with a world and exercises them through their type
// information instead of their C++ members. The fixture looks up a field by name, passes JSON to
// its reader together with a load context that resolves objects and assets, and turns the stored
// value back into JSON with a write context. Tables of inputs check which values are accepted, how
// they are written back, and the exact message for each refusal. Further tests cover inherited
// fields, operations called by name and lookups in the registry. A base type has to be registered
// before the types that inherit from it.
enum class Glow { Soft, Bright, Blink };

// The name ends up in messages: it appears in "expected the name of a sprite" and reaches
// checkAsset() as the kind.
struct SpriteKind {
    static constexpr const char* name = "sprite";
};

}  // namespace

// The unnamed namespace is closed around this because a template may only be specialised in a
// namespace that encloses it.
template <>
struct EnumNames<Glow> {
    // The order must follow the enumerators, since a number in scene data is taken as an index: 2
    // is read as Blink, while 7 and -1 are refused.
    static constexpr const char* names[] = {"Soft", "Bright", "Blink"};
};

namespace {

using nlohmann::json;

class Lamp : public Component {
  public:
    // The strings are the names scene data uses. They are tied to members by pointer, so a field's
    // name and its member's name may differ.
    static void describe(TypeBuilder<Lamp>& type) {
        type.field("on", &Lamp::on)
            .field("count", &Lamp::count)
            .field("brightness", &Lamp::brightness)
            .field("label", &Lamp::label)
            .field("offset", &Lamp::offset)
            .field("tint", &Lamp::tint)
            .field("steps", &Lamp::steps)
            .field("glow", &Lamp::glow)
            .field("sprite", &Lamp::sprite)
            .field("target", &Lamp::target)
            .field("partner", &Lamp::partner);
        // An operation takes no argument or one. The JSON argument is converted to the parameter's
        // type before the member function is called.
        type.operation("TurnOn", &Lamp::turnOn)
            .operation("SetCount", &Lamp::setCount)
            .operation("SetBrightness", &Lamp::setBrightness)
            .operation("SetLabel", &Lamp::setLabel);
    }

    // Being virtual matters: the operation holds a pointer to Lamp::turnOn, and a call through
    // such a pointer still reaches the override in a derived object.
    virtual void turnOn() {
        calls.push_back("Lamp.turnOn");
        on = true;
    }
    void setCount(int value) { count = value; }
    void setBrightness(float value) { brightness = value; }
    void setLabel(const std::string& value) { label = value; }

    bool on = false;
    int count = 0;
    float brightness = 1.0F;
    std::string label;
    Vec3 offset;
    Color tint;
    std::vector<int> steps;
    Glow glow = Glow::Soft;
    AssetName<SpriteKind> sprite;
    ObjectRef target;
    ComponentRef<Lamp> partner;
    // Not described as a field, so scene data can't set it. It records which turnOn() body ran.
    std::vector<std::string> calls;
};

// Takes everything of Lamp, adds a field, redefines one and overrides an operation.
class FancyLamp : public Lamp {
  public:
    static void describe(TypeBuilder<FancyLamp>& type) {
        // Lamp is looked up by its registered name, so it must already be in the registry. The
        // "label" entry then points at title and takes the place of the inherited one; Lamp's own
        // member stays but is no longer reached by that name.
        type.inherit("Lamp")
            .field("sparkle", &FancyLamp::sparkle)
            .field("label", &FancyLamp::title)
            .operation("Sparkle", &FancyLamp::makeSparkle);
    }
    // Leaves the lamp's on member alone and does not call the base, so the record shows a single
    // entry per call.
    void turnOn() override { calls.push_back("FancyLamp.turnOn"); }
    void makeSparkle() { sparkle = true; }

    bool sparkle = false;
    std::string title;
};

// Has no describe(), which registration accepts. It serves as a component that is not a Lamp in
// the reference tests.
class Radio : public Component {};

// Scene data references resolve as paths from the roots; assets are a fixed set of names.
class TestLoadContext : public LoadContext {
  public:
    explicit TestLoadContext(World& world) : world_(world) {}

    // Takes null, a plain path string, or an object holding the path under "ref". A "component"
    // entry is not looked at here; choosing the component on the found object is left to the
    // caller.
    bool resolveObject(const json& reference, ObjectRef& out, std::string& error) override {
        if (reference.is_null()) {
            out = nullptr;
            return true;
        }
        const json& path = reference.is_object() ? reference["ref"] : reference;
        GameObject* found = path.is_string() ? world_.findObject(path.get<std::string>()) : nullptr;
        // The comma expression stores the message and then returns false. The dump() puts quotes
        // around a string path, which is why the expected message reads no object "Room/Attic".
        // The output reference is not touched on failure.
        if (found == nullptr) return error = "no object " + path.dump(), false;
        out = found;
        return true;
    }
    // The kind goes into the message but does not narrow the search: the names form one set for
    // all kinds.
    bool checkAsset(std::string_view kind, const std::string& name, std::string& error) override {
        if (assets.contains(name)) return true;
        error = "no " + std::string(kind) + " named " + name;
        return false;
    }
    World& world() override { return world_; }

    std::set<std::string> assets{"lamp", "moon"};

  private:
    World& world_;
};

class TestWriteContext : public WriteContext {
  public:
    // Mirrors resolveObject(): a path from the root for an object and null for none, so a written
    // reference can be read again.
    json referenceTo(const GameObject* target) const override {
        return target != nullptr ? json(target->transform().path()) : json(nullptr);
    }
};

class TypeRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The order matters twice: Lamp must come before FancyLamp, which inherits from it by
        // name, and the types are registered before a component is added, so that its type
        // information can be found.
        world.types().add<Lamp>("Lamp");
        world.types().add<FancyLamp>("FancyLamp");
        world.types().add<Radio>("Radio");
        room = &world.createObject("Room");
        shelf = &world.createObject("Shelf", &room->transform());
        lamp = &shelf->addComponent<Lamp>();
    }

    // Reads one field from scene data the way the scene loader does.
    bool read(Component& component, const char* field, const json& value, std::string& error) {
        // The lookup starts from the component's own registered type, so "label" on a FancyLamp
        // leads to title and on a Lamp to label.
        const FieldInfo* info = component.typeInfo()->findField(field);
        // An unknown field name is reported as a failure like any refused value, without reaching
        // a codec.
        if (info == nullptr) return error = std::string("no field ") + field, false;
        return info->read(component, value, context, error);
    }
    // The field must exist, since the result of the lookup is used directly.
    json write(const Component& component, const char* field) {
        return component.typeInfo()->findField(field)->write(component, writer);
    }

    // The world comes first because the context is constructed with a reference to it and keeps
    // using it.
    World world;
    TestLoadContext context{world};
    TestWriteContext writer;
    GameObject* room = nullptr;
    GameObject* shelf = nullptr;
    Lamp* lamp = nullptr;
};

TEST_F(TypeRegistryTest, FieldsAreSetFromSceneDataAndWrittenBack) {
    struct Case {
        const char* field;
        json input;
        json written;
    };
    // The rows run in order on one lamp, and some rely on the row before. After {1, 2, 3} the
    // offset {1.5, -2} must give z = 0, so a missing number is reset and not kept. Likewise {0.5,
    // 0.25, 0} must give alpha 1 although the previous colour left it at 0. The fractions are
    // exact in binary, so comparing them for equality works.
    const Case cases[] = {
        {"on", true, true},
        {"count", 7, 7},
        {"count", -3, -3},
        {"count", 2.0, 2},
        {"brightness", 0.25, 0.25},
        {"brightness", 2, 2.0},
        {"label", "Night light", "Night light"},
        {"offset", {1, 2, 3}, {1, 2, 3}},
        {"offset", {1.5, -2}, {1.5, -2, 0}},
        {"tint", "#ff0000", {1, 0, 0, 1}},
        {"tint", "#00ff0000", {0, 1, 0, 0}},
        {"tint", {0.5, 0.25, 0}, {0.5, 0.25, 0, 1}},
        {"tint", {0, 0, 1, 0.5}, {0, 0, 1, 0.5}},
        {"steps", {3, 1, 2}, {3, 1, 2}},
        {"steps", json::array(), json::array()},
        {"glow", "Bright", "Bright"},
        {"glow", 2, "Blink"},
        {"sprite", "moon", "moon"},
        {"sprite", nullptr, nullptr},
        {"sprite", "", nullptr},
        {"target", "Room/Shelf", "Room/Shelf"},
        {"target", nullptr, nullptr},
    };
    for (const Case& entry : cases) {
        std::string error;
        EXPECT_TRUE(read(*lamp, entry.field, entry.input, error))
            << entry.field << " " << entry.input << ": " << error;
        // A successful read must leave the message untouched.
        EXPECT_EQ(error, "") << entry.field;
        EXPECT_EQ(write(*lamp, entry.field), entry.written) << entry.field << " " << entry.input;
    }
}

TEST_F(TypeRegistryTest, ValuesOfTheWrongKindAreRefusedWithAMessageAndLeaveTheField) {
    struct Case {
        const char* field;
        json input;
        const char* message;
    };
    // Messages quote the value found, and long ones are cut: the list of 0 to 19 is 51 characters
    // as JSON and appears as its first 37 followed by three dots, 40 in all. Items are counted
    // from zero, so "item 1" is the second one. That row also shows that a list is stored whole or
    // not at all, because the valid first item must not reach the field.
    const Case cases[] = {
        {"on", 1, "expected true or false, found 1"},
        {"on", "yes", "expected true or false, found \"yes\""},
        {"count", 2.5, "expected a whole number, found 2.5"},
        {"count", "3", "expected a whole number, found \"3\""},
        {"count", true, "expected a whole number, found true"},
        {"brightness", "bright", "expected a number, found \"bright\""},
        {"brightness", nullptr, "expected a number, found null"},
        {"label", 5, "expected a string, found 5"},
        {"label", json::parse("[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19]"),
         "expected a string, found [0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,1..."},
        {"offset", {1}, "expected an array of 2 to 3 numbers, found [1]"},
        {"offset", {1, 2, 3, 4}, "expected an array of 2 to 3 numbers, found [1,2,3,4]"},
        {"offset", {1, "a", 3}, "expected numbers, found [1,\"a\",3]"},
        {"offset", "1,2", "expected an array of 2 to 3 numbers, found \"1,2\""},
        {"tint", "red", "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"red\""},
        {"tint", {1, 1}, "expected an array of 3 to 4 numbers, found [1,1]"},
        {"steps", 3, "expected a list, found 3"},
        {"steps", {1, "x"}, "item 1: expected a whole number, found \"x\""},
        {"glow", "Dim", "expected one of Soft, Bright, Blink, found \"Dim\""},
        {"glow", 7, "expected one of Soft, Bright, Blink, found 7"},
        {"glow", -1, "expected one of Soft, Bright, Blink, found -1"},
        {"sprite", 3, "expected the name of a sprite, found 3"},
        {"sprite", "sun", "no sprite named sun"},
        {"target", "Room/Attic", "no object \"Room/Attic\""},
    };
    for (const Case& entry : cases) {
        // Taken anew for each row, so a field changed by one refusal isn't blamed on the next row.
        const json before = write(*lamp, entry.field);
        std::string error;
        EXPECT_FALSE(read(*lamp, entry.field, entry.input, error)) << entry.field << " " << entry.input;
        EXPECT_EQ(error, entry.message) << entry.field << " " << entry.input;
        // The unchanged check skips sprite, so these cases make no promise about what that field
        // holds after a refusal. The string_view makes this a comparison of text and not of
        // pointers.
        if (std::string_view(entry.field) != "sprite") {
            EXPECT_EQ(write(*lamp, entry.field), before)
                << entry.field << " " << entry.input << " changed the field";
        }
    }
}

TEST_F(TypeRegistryTest, ComponentReferencesFindTheComponentOnTheNamedObject) {
    GameObject& desk = world.createObject("Desk", &room->transform());
    FancyLamp& fancy = desk.addComponent<FancyLamp>();
    GameObject& bare = world.createObject("Bare", &room->transform());
    bare.addComponent<Radio>();

    struct Case {
        json input;
        Lamp* expected;
    };
    // A bare path picks a component that fits the field's type, while the object form names one.
    // Both lead to the same pointer, and null clears the reference.
    const Case found[] = {
        {"Room/Shelf", lamp},
        {{{"ref", "Room/Shelf"}, {"component", "Lamp"}}, lamp},
        {{{"ref", "Room/Desk"}, {"component", "FancyLamp"}}, &fancy},
        {"Room/Desk", &fancy},  // a derived component answers for its base
        {nullptr, nullptr},
    };
    for (const Case& entry : found) {
        std::string error;
        EXPECT_TRUE(read(*lamp, "partner", entry.input, error)) << entry.input << ": " << error;
        EXPECT_EQ(lamp->partner.get(), entry.expected) << entry.input;
    }

    struct Refusal {
        json input;
        const char* message;
    };
    // The rows separate the ways to fail: no fitting component, no component of the given name, a
    // component that exists but is not a Lamp, a name that isn't a string, and an object that
    // can't be found, where the resolver's message is passed on unchanged.
    const Refusal refused[] = {
        {"Room/Bare", "Room/Bare has no component of type Lamp; name it with \"component\""},
        {{{"ref", "Room/Shelf"}, {"component", "Radio"}}, "Room/Shelf has no component Radio"},
        {{{"ref", "Room/Bare"}, {"component", "Radio"}}, "the referenced component is of another type"},
        {{{"ref", "Room/Shelf"}, {"component", 3}}, "\"component\" must be a type name"},
        {"Room/Nowhere", "no object \"Room/Nowhere\""},
    };
    for (const Refusal& entry : refused) {
        std::string error;
        EXPECT_FALSE(read(*lamp, "partner", entry.input, error)) << entry.input;
        EXPECT_EQ(error, entry.message) << entry.input;
    }

    lamp->partner = &fancy;
    // The reference is held as a Lamp, but the type written is the component's own, FancyLamp. The
    // object form is written even where a bare path would do.
    EXPECT_EQ(write(*lamp, "partner"), (json{{"ref", "Room/Desk"}, {"component", "FancyLamp"}}));
    lamp->partner = nullptr;
    EXPECT_EQ(write(*lamp, "partner"), json(nullptr));
}

TEST_F(TypeRegistryTest, DerivedTypesInheritFieldsAndOperationsAndMayRedefineThem) {
    FancyLamp& fancy = shelf->addComponent<FancyLamp>();
    ASSERT_NE(fancy.typeInfo(), nullptr);
    EXPECT_EQ(fancy.typeName(), "FancyLamp");

    std::string error;
    EXPECT_TRUE(read(fancy, "count", 4, error)) << error;
    EXPECT_TRUE(read(fancy, "glow", "Blink", error)) << error;
    EXPECT_TRUE(read(fancy, "sparkle", true, error)) << error;
    EXPECT_TRUE(read(fancy, "label", "Star", error)) << error;
    EXPECT_EQ(fancy.count, 4);
    EXPECT_EQ(fancy.glow, Glow::Blink);
    EXPECT_TRUE(fancy.sparkle);
    EXPECT_EQ(fancy.title, "Star") << "the derived type's field of that name wins";
    EXPECT_EQ(fancy.label, "");
    // Neither FancyLamp nor Lamp describes a field of this name, so the lookup has to fail after
    // the inherited fields are searched too.
    EXPECT_FALSE(read(fancy, "volume", 1, error));
    EXPECT_EQ(lamp->typeInfo()->findField("sparkle"), nullptr) << "the base does not gain the derived fields";

    // Inherited and own operations are called the same way. Sparkle and SetCount add nothing to
    // the record, so the single entry below proves that the override ran once and the base body
    // did not.
    EXPECT_TRUE(fancy.callOperation("TurnOn"));
    EXPECT_TRUE(fancy.callOperation("Sparkle"));
    EXPECT_TRUE(fancy.callOperation("SetCount", json(9)));
    EXPECT_EQ(fancy.calls, std::vector<std::string>{"FancyLamp.turnOn"}) << "calls go through the override";
    EXPECT_EQ(fancy.count, 9);
    EXPECT_FALSE(lamp->typeInfo()->findOperation("Sparkle"));
}

TEST_F(TypeRegistryTest, OperationsAreCalledByNameWithOrWithoutAnArgument) {
    EXPECT_TRUE(lamp->callOperation("TurnOn"));
    EXPECT_TRUE(lamp->on);
    EXPECT_TRUE(lamp->callOperation("SetCount", json(5)));
    EXPECT_EQ(lamp->count, 5);
    EXPECT_TRUE(lamp->callOperation("SetBrightness", json(0.5)));
    EXPECT_EQ(lamp->brightness, 0.5F);
    EXPECT_TRUE(lamp->callOperation("SetLabel", json("Reading")));
    EXPECT_EQ(lamp->label, "Reading");
    // The field holds 5 from the earlier call, so reading 0 afterwards shows the setter did run,
    // with int's default value.
    EXPECT_TRUE(lamp->callOperation("SetCount"));
    EXPECT_EQ(lamp->count, 0) << "a missing argument is the type's default";

    const TypeInfo& info = *lamp->typeInfo();
    EXPECT_FALSE(info.findOperation("TurnOn")->takes_argument);
    EXPECT_TRUE(info.findOperation("SetCount")->takes_argument);

    // Emptied first so that an earlier warning can't satisfy the check. An unknown operation
    // returns false and logs its name, the type and the object's path.
    log::clearCapture();
    EXPECT_FALSE(lamp->callOperation("Explode"));
    EXPECT_TRUE(log::captured(log::Level::Warning, "No operation \"Explode\" on Lamp of Room/Shelf"));
}

TEST_F(TypeRegistryTest, TypesAreFoundByNameAndByTypeAndCreateTheirComponents) {
    const TypeRegistry& types = world.types();
    // Names come back in the order of registration, not sorted.
    EXPECT_EQ(types.names(), (std::vector<std::string>{"Lamp", "FancyLamp", "Radio"}));
    const TypeInfo* fancy = types.find("FancyLamp");
    ASSERT_NE(fancy, nullptr);
    // Both lookups must give the very same TypeInfo, since code compares these by address, as the
    // check on the added component does below.
    EXPECT_EQ(types.find(std::type_index(typeid(FancyLamp))), fancy);
    // Names are matched with regard to case, and a name or type that isn't registered gives null.
    EXPECT_EQ(types.find("Fancylamp"), nullptr);
    EXPECT_EQ(types.find(std::type_index(typeid(int))), nullptr);

    ASSERT_TRUE(fancy->create);
    // The new component belongs to the unique_ptr and to no object yet. Adding it hands ownership
    // to the room and leaves made empty, so the returned reference is used from then on.
    std::unique_ptr<Component> made = fancy->create();
    EXPECT_NE(dynamic_cast<FancyLamp*>(made.get()), nullptr);
    Component& added = room->addComponent(std::move(made));
    EXPECT_EQ(added.typeInfo(), fancy) << "the registered type is known once attached";
    EXPECT_EQ(room->findComponentByTypeName("FancyLamp"), &added);
}

// A programmer's error stops a debug build; a release build says so and goes on without the base's fields.
TEST(TypeRegistryDeath, ADerivedTypeCannotBeRegisteredBeforeItsBase) {
    // A bare registry without a world holds no Lamp, so the first type added already names a
    // missing base.
    TypeRegistry types;
#ifdef NDEBUG
    log::clearCapture();
    types.add<FancyLamp>("FancyLamp");
    ASSERT_FALSE(log::capturedLines().empty());
    EXPECT_NE(log::capturedLines().back().text.find("inherit() names a type that is not registered yet"),
              std::string::npos);
#else
    // EXPECT_DEATH takes a regular expression, so the parentheses are escaped here but not in the
    // plain text search above.
    EXPECT_DEATH(types.add<FancyLamp>("FancyLamp"), "inherit\\(\\) names a type that is not registered yet");
#endif
}

}  // namespace
}  // namespace sprout
