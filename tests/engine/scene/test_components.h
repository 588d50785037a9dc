// Small component types with fields of every kind, for the scene tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace sprout::test {

// Shared across the test components of one test: who woke in what order.
inline std::vector<std::string>& wakeOrder() {
    static std::vector<std::string> order;
    return order;
}

struct Holder : Component {
    bool flag = false;
    int count = 0;
    float speed = 0.0F;
    std::string label;
    Vec3 offset;
    Color tint;
    ObjectRef target;
    std::vector<ObjectRef> points;

    void awake() override { wakeOrder().push_back("Holder " + gameObject().name()); }

    static void describe(TypeBuilder<Holder>& type) {
        type.field("flag", &Holder::flag)
            .field("count", &Holder::count)
            .field("speed", &Holder::speed)
            .field("label", &Holder::label)
            .field("offset", &Holder::offset)
            .field("tint", &Holder::tint)
            .field("target", &Holder::target)
            .field("points", &Holder::points);
    }
};

struct Pointer : Component {
    ComponentRef<Holder> holder;
    void awake() override { wakeOrder().push_back("Pointer " + gameObject().name()); }
    static void describe(TypeBuilder<Pointer>& type) { type.field("holder", &Pointer::holder); }
};

inline void registerTestComponents(TypeRegistry& types) {
    types.add<Holder>("Holder");
    types.add<Pointer>("Pointer");
}

}  // namespace sprout::test
