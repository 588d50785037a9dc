// The registry of component types: how scene data creates a component by its type name, sets its
// fields by name and calls its operations by name.
//
// Each component type describes itself once, typically in a static `describe` function:
//
//     void Interactable::describe(TypeBuilder<Interactable>& type) {
//         type.field("isAllowToDrag", &Interactable::isAllowToDrag);
//         type.operation("InteractedWith", &Interactable::InteractedWith);
//     }
//     registry.add<Interactable>("Interactable");
//
// A derived type lists its base first with `inherit("Interactable")`, so it takes every field and
// operation of the base (calls go through the virtual functions).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/assert.h"
#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace sprout {

// Logs an operation called with an argument of the wrong kind (it then runs with an empty value).
void reportWrongArgument(const Component& component, const nlohmann::json& argument);

struct FieldInfo {
    std::string name;
    // Sets the field from scene data; false with `error` filled when the value does not fit.
    std::function<bool(Component&, const nlohmann::json&, LoadContext&, std::string& error)> read;
    std::function<nlohmann::json(const Component&, const WriteContext&)> write;
};

struct OperationInfo {
    std::string name;
    bool takes_argument = false;
    std::function<void(Component&, const nlohmann::json& argument)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* findField(std::string_view field) const;
    const OperationInfo* findOperation(std::string_view operation) const;
};

class TypeRegistry;

template <typename T>
class TypeBuilder {
  public:
    TypeBuilder(TypeInfo& info, const TypeRegistry& registry) : info_(info), registry_(registry) {}

    // Copies the fields and operations of an already registered base type.
    TypeBuilder& inherit(std::string_view baseName);

    template <typename Member, typename Owner>
    TypeBuilder& field(std::string name, Member Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the type or a base");
        info_.fields.push_back(
            {std::move(name),
             [member](Component& component, const nlohmann::json& value, LoadContext& context,
                      std::string& error) {
                 return FieldCodec<Member>::read(
                     value, static_cast<Owner&>(static_cast<T&>(component)).*member, context, error);
             },
             [member](const Component& component, const WriteContext& context) {
                 return FieldCodec<Member>::write(
                     static_cast<const Owner&>(static_cast<const T&>(component)).*member, context);
             }});
        return *this;
    }

    template <typename Owner>
    TypeBuilder& operation(std::string name, void (Owner::*function)()) {
        static_assert(std::is_base_of_v<Owner, T>, "the operation must belong to the type or a base");
        info_.operations.push_back(
            {std::move(name), false, [function](Component& component, const nlohmann::json&) {
                 (static_cast<Owner&>(static_cast<T&>(component)).*function)();
             }});
        return *this;
    }

    // Operations with one argument given in scene data (an int, a float, a bool or a string).
    template <typename Owner, typename Argument>
    TypeBuilder& operation(std::string name, void (Owner::*function)(Argument)) {
        static_assert(std::is_base_of_v<Owner, T>, "the operation must belong to the type or a base");
        using Plain = std::remove_cvref_t<Argument>;
        info_.operations.push_back(
            {std::move(name), true, [function](Component& component, const nlohmann::json& argument) {
                 Plain value{};
                 if (!argument.is_null()) {
                     try {
                         value = argument.get<Plain>();
                     } catch (const nlohmann::json::exception&) {
                         reportWrongArgument(component, argument);
                         value = Plain{};
                     }
                 }
                 (static_cast<Owner&>(static_cast<T&>(component)).*function)(value);
             }});
        return *this;
    }

  private:
    TypeInfo& info_;
    const TypeRegistry& registry_;
};

class TypeRegistry {
  public:
    // Registers T under `name`; T's static `describe(TypeBuilder<T>&)` is called when it has one.
    template <typename T>
    TypeInfo& add(const std::string& name);

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    std::vector<std::string> names() const;

  private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> by_name_;
    std::unordered_map<std::type_index, TypeInfo*> by_type_;
};

template <typename T>
concept Describable = requires(TypeBuilder<T>& builder) {
    T::describe(builder);
};

template <typename T>
TypeInfo& TypeRegistry::add(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) {
        info->create = [] { return std::make_unique<T>(); };
    }
    TypeInfo& stored = *info;
    if constexpr (Describable<T>) {
        TypeBuilder<T> builder(stored, *this);
        T::describe(builder);
    }
    by_name_[name] = &stored;
    by_type_[typeid(T)] = &stored;
    types_.push_back(std::move(info));
    return stored;
}

template <typename T>
TypeBuilder<T>& TypeBuilder<T>::inherit(std::string_view baseName) {
    const TypeInfo* base = registry_.find(baseName);
    // Registering a derived type before its base would silently drop every field of the base.
    SPROUT_ASSERT(base != nullptr, "inherit() names a type that is not registered yet");
    if (base != nullptr) {
        info_.fields.insert(info_.fields.end(), base->fields.begin(), base->fields.end());
        info_.operations.insert(info_.operations.end(), base->operations.begin(), base->operations.end());
    }
    return *this;
}

}  // namespace sprout
