// What a dispensing machine copies: a template file, or an object of the scene kept out of view.
// Scene data names a template by its name ("props/cup") and an object by a reference ("#hiddenCup" or
// {"ref": "Room/Goods/Cup"}).
#pragma once

#include "engine/core/core.h"
#include "engine/scene/scene_loader.h"

namespace sprout::game {

struct ObjectTemplate {
    TemplateName templateName;
    ObjectRef object;

    bool isNone() const { return templateName.isNone() && object.isNone(); }
};

// A new copy at `position`, unrotated and without parent, active whatever its source; references from
// the copy to objects outside it keep their targets. nullptr (logged) when nothing can be copied.
GameObject* makeCopy(World& world, const ObjectTemplate& source, Vec3 position);

}  // namespace sprout::game

namespace sprout {

template <>
struct FieldCodec<game::ObjectTemplate> {
    static bool read(const nlohmann::json& value, game::ObjectTemplate& out, LoadContext& context,
                     std::string& error) {
        out = {};
        if (value.is_null()) return true;
        const bool isReference =
            value.is_object() || (value.is_string() && value.get<std::string>().starts_with("#"));
        if (isReference) return context.resolveObject(value, out.object, error);
        return FieldCodec<TemplateName>::read(value, out.templateName, context, error);
    }
    static nlohmann::json write(const game::ObjectTemplate& value, const WriteContext& context) {
        if (!value.templateName.isNone()) return value.templateName.name;
        if (const GameObject* object = value.object.get()) return {{"ref", context.referenceTo(object)}};
        return nullptr;
    }
};

}  // namespace sprout
