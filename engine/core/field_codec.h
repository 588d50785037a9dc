// How component fields read from and write to scene data (JSON).
//
// FieldCodec<T> exists for bool, numbers, strings, vectors, colours, object and component references,
// asset names and lists of any of these. Another area adds a type by specialising FieldCodec.
// References in scene data: null, a path from the scene's roots ("Room/Table/Point"), "#id" for an
// object that carries "id": "id", or {"ref": path, "component": "TypeName"}.
#pragma once

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/math/math.h"

namespace sprout {

// Turns component fields into JSON and back, with the codec picked at compile time from the
// field's type. A read returns true with the value in `out`, or false with a message in `error`
// saying what was wrong. Plain values need only the JSON, while references and asset names are
// looked up through a LoadContext, and references are written through a WriteContext. Lists call
// the codec of their item type, so they can nest, and each level puts the item's index in front of
// the message.
class World;

// The two look-ups answer the way a codec's read does: on false the message is in `error`, and the
// codecs pass that result on unchanged.
class LoadContext {
  public:
    virtual ~LoadContext() = default;
    // The object a reference names, or an error; a null reference resolves to none without error.
    virtual bool resolveObject(const nlohmann::json& reference, ObjectRef& out, std::string& error) = 0;
    // Checks that an asset of a kind ("sprite", "clip", "template", "animator") exists.
    virtual bool checkAsset(std::string_view kind, const std::string& name, std::string& error) = 0;
    virtual World& world() = 0;
};

class WriteContext {
  public:
    virtual ~WriteContext() = default;
    // Has to accept null: the ObjectRef codec passes whatever its handle resolves to, which is
    // nullptr once the target is gone.
    virtual nlohmann::json referenceTo(const GameObject* target) const = 0;
};

// Finds the component of a reference on a resolved object (declared here, defined with the world): the
// one named by "component", else one of exactly the wanted type, else the first that `fits` (a derived type).
Component* findReferencedComponent(GameObject& object, const nlohmann::json& reference,
                                   const std::type_info& wanted, std::string& error,
                                   bool (*fits)(const Component&) = nullptr);
// Supplies the "component" entry of a written reference, the name by which findReferencedComponent
// picks the component on the way back in.
std::string typeNameOf(const Component& component);
GameObject* objectOf(const ComponentHandle& handle);

// Declared without a body, so a field of an unsupported type fails to compile. `Enable` stays void
// in use; a specialisation puts an enable_if there to cover a whole family of types, such as the
// integers.
template <typename T, typename Enable = void>
struct FieldCodec;

namespace detail {
// Keeps messages short: a dump of 100 characters becomes its first 37 and "...", 40 in all.
inline std::string describe(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static bool read(const nlohmann::json& value, bool& out, LoadContext&, std::string& error) {
        // The comma stores the message and then yields false as the result, a form the other
        // codecs share. Numbers are refused, so 0 and 1 do not pass for false and true.
        if (!value.is_boolean())
            return error = "expected true or false, found " + detail::describe(value), false;
        out = value.get<bool>();
        return true;
    }
    static nlohmann::json write(const bool& value, const WriteContext&) { return value; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    // A number with a decimal point is accepted if it is whole: 3.0 reads as 3, but 2.5 fails
    // because its floor is 2. With T = uint8_t, 300 is above 255 and -1 is below 0, so both are
    // refused and `out` keeps its old value.
    static bool read(const nlohmann::json& value, T& out, LoadContext&, std::string& error) {
        if (!value.is_number())
            return error = "expected a whole number, found " + detail::describe(value), false;
        const double number = value.get<double>();
        if (std::floor(number) != number) {
            return error = "expected a whole number, found " + detail::describe(value), false;
        }
        // Checked as a double first, so that neither a huge nor a negative number wraps silently.
        if (number < static_cast<double>(std::numeric_limits<T>::lowest()) ||
            number > static_cast<double>(std::numeric_limits<T>::max())) {
            return error = "the number " + detail::describe(value) + " is out of range", false;
        }
        // A JSON integer is taken directly, because a double holds every whole number only up to
        // 2^53: 9007199254740993 would come back as 9007199254740992. Only a number stored as
        // floating point goes through the cast.
        out = value.is_number_integer() ? value.get<T>() : static_cast<T>(number);
        return true;
    }
    static nlohmann::json write(const T& value, const WriteContext&) { return value; }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool read(const nlohmann::json& value, T& out, LoadContext&, std::string& error) {
        if (!value.is_number()) return error = "expected a number, found " + detail::describe(value), false;
        const double number = value.get<double>();
        // Written as a negated <= so that NaN, for which <= is false, is refused too. For a float,
        // 1e39 fails because the largest value is about 3.4e38.
        if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<T>::max()))) {
            return error = "the number " + detail::describe(value) + " is out of range", false;
        }
        out = static_cast<T>(number);
        return true;
    }
    static nlohmann::json write(const T& value, const WriteContext&) { return value; }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const nlohmann::json& value, std::string& out, LoadContext&, std::string& error) {
        if (!value.is_string()) return error = "expected a string, found " + detail::describe(value), false;
        out = value.get<std::string>();
        return true;
    }
    static nlohmann::json write(const std::string& value, const WriteContext&) { return value; }
};

namespace detail {
// Fills `out` with as many floats as the array holds, so `out` needs room for `maximum`. Places
// past the end of the array are left alone, which lets a caller preset defaults for them. A bad
// number midway leaves the earlier ones written, so callers pass a local array and copy it only on
// success.
inline bool readFloats(const nlohmann::json& value, float* out, size_t minimum, size_t maximum,
                       std::string& error) {
    if (!value.is_array() || value.size() < minimum || value.size() > maximum) {
        // Bounds of 2 and 3 give "an array of 2 to 3 numbers"; with equal bounds only one count is
        // named.
        error = "expected an array of " + std::to_string(minimum) +
                (minimum == maximum ? "" : " to " + std::to_string(maximum)) + " numbers, found " +
                describe(value);
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return error = "expected numbers, found " + describe(value), false;
        const double number = value[i].get<double>();
        // Checked before the cast, since converting a double beyond the range of float is
        // undefined behaviour.
        if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max())))
            return error = "the number " + describe(value[i]) + " is out of range", false;
        out[i] = static_cast<float>(number);
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static bool read(const nlohmann::json& value, Vec2& out, LoadContext&, std::string& error) {
        float parts[2] = {0, 0};
        if (!detail::readFloats(value, parts, 2, 2, error)) return false;
        out = {parts[0], parts[1]};
        return true;
    }
    // The braces build a JSON array, because the items are plain numbers and not pairs that start
    // with a string.
    static nlohmann::json write(const Vec2& value, const WriteContext&) { return {value.x, value.y}; }
};

template <>
struct FieldCodec<Vec3> {
    // Two numbers are accepted too, with z = 0.
    static bool read(const nlohmann::json& value, Vec3& out, LoadContext&, std::string& error) {
        // The preset z survives a two-number array: [4, 5] gives (4, 5, 0).
        float parts[3] = {0, 0, 0};
        if (!detail::readFloats(value, parts, 2, 3, error)) return false;
        out = {parts[0], parts[1], parts[2]};
        return true;
    }
    static nlohmann::json write(const Vec3& value, const WriteContext&) {
        return {value.x, value.y, value.z};
    }
};

template <>
struct FieldCodec<Quat> {
    // As Euler degrees [x, y, z], or one number for a turn about z.
    static bool read(const nlohmann::json& value, Quat& out, LoadContext&, std::string& error) {
        float parts[3] = {0, 0, 0};
        // A single number is wrapped as the third of three, so 90 is read as [0, 0, 90] and both
        // forms share one path. Two numbers are refused, unlike for Vec3.
        if (!detail::readFloats(value.is_number() ? nlohmann::json{0, 0, value} : value, parts, 3, 3, error))
            return false;
        out = Quat::fromEulerDegrees({parts[0], parts[1], parts[2]});
        return true;
    }
    static nlohmann::json write(const Quat& value, const WriteContext&) {
        // One rotation can have several sets of Euler angles, so the numbers written may differ
        // from those read and still mean the same turn.
        const Vec3 degrees = value.eulerDegrees();
        return {degrees.x, degrees.y, degrees.z};
    }
};

template <>
struct FieldCodec<Color> {
    // "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1.
    static bool read(const nlohmann::json& value, Color& out, LoadContext&, std::string& error) {
        if (value.is_string()) {
            // A string is tried only as a hex colour and never reaches the array form, so its
            // error names just the string forms.
            if (Color::parseHex(value.get<std::string>().c_str(), out)) return true;
            return error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found " + detail::describe(value),
                   false;
        }
        // Alpha is preset to 1, so [1, 0, 0] is opaque red: readFloats fills three places and
        // leaves the fourth.
        float parts[4] = {1, 1, 1, 1};
        if (!detail::readFloats(value, parts, 3, 4, error)) return false;
        out = {parts[0], parts[1], parts[2], parts[3]};
        return true;
    }
    static nlohmann::json write(const Color& value, const WriteContext&) {
        // The array form is used even for a colour that was read from a string, and alpha is
        // included when it is 1.
        return {value.r, value.g, value.b, value.a};
    }
};

// Layer names are added to the world's table on first use; the mask is written as its bits.
bool readLayerMask(const nlohmann::json& value, LayerMask& out, LoadContext& context, std::string& error);

template <>
struct FieldCodec<LayerMask> {
    static bool read(const nlohmann::json& value, LayerMask& out, LoadContext& context, std::string& error) {
        return readLayerMask(value, out, context, error);
    }
    static nlohmann::json write(const LayerMask& value, const WriteContext&) { return value.bits; }
};

template <>
struct FieldCodec<ObjectRef> {
    static bool read(const nlohmann::json& value, ObjectRef& out, LoadContext& context, std::string& error) {
        return context.resolveObject(value, out, error);
    }
    // A handle whose target has been destroyed is written the same way as one that was never set.
    static nlohmann::json write(const ObjectRef& value, const WriteContext& context) {
        return context.referenceTo(value.get());
    }
};

template <typename T>
struct FieldCodec<ComponentRef<T>> {
    // Finds the object first and then the component on it; `out` is assigned only when both steps
    // succeed or the reference is null.
    static bool read(const nlohmann::json& value, ComponentRef<T>& out, LoadContext& context,
                     std::string& error) {
        ObjectRef object;
        if (!context.resolveObject(value, object, error)) return false;
        // Success without an object means a null reference, so the field is cleared and no error
        // is reported.
        if (!object) {
            out = nullptr;
            return true;
        }
        // The lambda captures nothing, so it converts to the plain function pointer the finder
        // takes. Its dynamic_cast lets a field of a base type accept a derived component.
        Component* found = findReferencedComponent(
            *object, value, typeid(T), error,
            [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; });
        if (found == nullptr) return false;
        // Needed even after a successful find, because the data can name a component of another
        // type. ComponentRef::get() later uses an unchecked static_cast, so a wrong type must be
        // stopped here.
        auto* typed = dynamic_cast<T*>(found);
        if (typed == nullptr) return error = "the referenced component is of another type", false;
        out = typed;
        return true;
    }
    static nlohmann::json write(const ComponentRef<T>& value, const WriteContext& context) {
        const T* component = value.get();
        if (component == nullptr) return nullptr;
        // Both pairs start with a string, so the braces build a JSON object and not an array. The
        // type name goes along because the object's reference alone does not say which of its
        // components is meant.
        return {{"ref", context.referenceTo(objectOf(value.handle()))},
                {"component", typeNameOf(*component)}};
    }
};

// Names of assets of a kind; `Kind::name` is the kind's word ("sprite", "clip", "template" ...).
template <typename Kind>
struct AssetName {
    // Empty stands for no asset; scene data says the same with null or "".
    std::string name;

    bool isNone() const { return name.empty(); }
    bool operator==(const AssetName&) const = default;
};

template <typename Kind>
struct FieldCodec<AssetName<Kind>> {
    static bool read(const nlohmann::json& value, AssetName<Kind>& out, LoadContext& context,
                     std::string& error) {
        if (value.is_null()) {
            out.name.clear();
            return true;
        }
        if (!value.is_string()) {
            return error = std::string("expected the name of a ") + Kind::name + ", found " +
                           detail::describe(value),
                   false;
        }
        out.name = value.get<std::string>();
        // An empty name succeeds without asking the context; any other must name an existing asset
        // of this kind.
        return out.name.empty() || context.checkAsset(Kind::name, out.name, error);
    }
    static nlohmann::json write(const AssetName<Kind>& value, const WriteContext&) {
        if (value.name.empty()) return nullptr;
        return value.name;
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static bool read(const nlohmann::json& value, std::vector<T>& out, LoadContext& context,
                     std::string& error) {
        if (!value.is_array()) return error = "expected a list, found " + detail::describe(value), false;
        // Items are read into a separate list, so `out` changes only once all of them are good.
        // This needs a T that can be default constructed.
        std::vector<T> items(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            if (!FieldCodec<T>::read(value[i], items[i], context, error)) {
                // Prefixes are added from the inside out: in a list of lists, a bad third entry of
                // the first list reads "item 0: item 2: expected ...".
                error.insert(0, "item " + std::to_string(i) + ": ");
                return false;
            }
        }
        out = std::move(items);
        return true;
    }
    static nlohmann::json write(const std::vector<T>& value, const WriteContext& context) {
        // Made an array explicitly because a default json is null: an empty list would otherwise
        // be written as null, which read refuses.
        nlohmann::json list = nlohmann::json::array();
        for (const T& item : value) list.push_back(FieldCodec<T>::write(item, context));
        return list;
    }
};

// Enums are read by name; a type opts in by specialising EnumNames with its list of names.
template <typename T>
struct EnumNames;

// Holds only once EnumNames<T> is specialised with a `names` member, so an enum that has not opted
// in does not match the codec below.
template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires {
    EnumNames<T>::names;
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<NamedEnum<T>>> {
    // The position in `names` is taken as the enumerator's value, so enumerators must count up
    // from 0 in the order of the list. With three names, the second name and the number 1 both
    // give value 1, while the number 3 is refused.
    static bool read(const nlohmann::json& value, T& out, LoadContext&, std::string& error) {
        const auto& names = EnumNames<T>::names;
        if (value.is_string()) {
            for (size_t i = 0; i < std::size(names); ++i) {
                if (value.get<std::string>() == names[i]) return out = static_cast<T>(i), true;
            }
        } else if (value.is_number_integer()) {
            // Only JSON integers get here, so 1.0 is refused although an integer field would
            // accept it.
            const auto index = value.get<long long>();
            if (index >= 0 && static_cast<size_t>(index) < std::size(names))
                return out = static_cast<T>(index), true;
        }
        std::string choices;
        // Joins the accepted names for the message; the empty test keeps a comma from leading the
        // list.
        for (const auto* name : names) choices += (choices.empty() ? "" : ", ") + std::string(name);
        error = "expected one of " + choices + ", found " + detail::describe(value);
        return false;
    }
    static nlohmann::json write(const T& value, const WriteContext&) {
        const auto index = static_cast<size_t>(value);
        // A value beyond the names is written as its number instead of indexing past the end of
        // the list.
        return index < std::size(EnumNames<T>::names) ? nlohmann::json(EnumNames<T>::names[index])
                                                      : nlohmann::json(index);
    }
};

}  // namespace sprout
