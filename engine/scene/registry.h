// The component registry: binds the names used in scene files to C++
// component types and their fields, so that files can build, save and copy
// components without code per type.
//
//   Registry::Component<BoxCollider>("BoxCollider")
//       .Field("center", &BoxCollider::center)
//       .Field("size", &BoxCollider::size);
//   Registry::Enum<ObjectType>({{"Counter", ObjectType::Counter}, ...});
//   Registry::Struct<Keyframe>("Keyframe").Field("time", &Keyframe::time);
//
// A registered component needs no hand-written RemapRefs: copies made with
// GameObject::Instantiate get their registered Ref fields pointed into the
// copy.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/codec.h"

namespace engine {

// One bound field: how to read, write and remap it on an object of the type.
struct FieldBinding {
  std::string name;
  std::function<bool(void* owner, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* owner, WriteContext& ctx)> write;
  std::function<void(void* owner, const RefRemap& map)> remap;  // empty when the field holds no references
};

// A registered component or struct type and its fields, in registration order.
class TypeBinding {
 public:
  TypeBinding(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}
  virtual ~TypeBinding() = default;

  const std::string& Name() const { return name_; }
  std::type_index Type() const { return type_; }
  const std::vector<FieldBinding>& Fields() const { return fields_; }
  const FieldBinding* FindField(std::string_view name) const;

  // Reads the keys of `object` into the fields of `owner`; keys listed in
  // `skip` are left for the caller. Unknown keys fail.
  bool ReadFields(void* owner, const Json& object, ReadContext& ctx,
                  std::initializer_list<std::string_view> skip = {}) const;
  // Every field, in registration order, into `out`.
  bool WriteFields(const void* owner, Json& out, WriteContext& ctx) const;
  void RemapFields(void* owner, const RefRemap& map) const;

 private:
  friend class Registry;
  template <class C>
  friend class Binder;
  std::string name_;
  std::type_index type_;
  std::vector<FieldBinding> fields_;
};

class ComponentType : public TypeBinding {
 public:
  using TypeBinding::TypeBinding;
  std::unique_ptr<Component> Create() const { return create_(); }
  // The component as this type (a derived type counts), or null.
  Component* Cast(Component* c) const { return cast_(c); }

 private:
  friend class Registry;
  std::function<std::unique_ptr<Component>()> create_;
  std::function<Component*(Component*)> cast_;
};

// Names of an enumeration's values, in the order given.
struct EnumTable {
  std::string typeName;
  std::vector<std::pair<std::string, int64_t>> values;
  const std::string* NameOf(int64_t v) const;
  bool ValueOf(std::string_view name, int64_t& out) const;
};

// Adds fields to a registered type; returned by Registry::Component/Struct.
template <class C>
class Binder {
 public:
  explicit Binder(TypeBinding& type) : type_(&type) {}

  // A data member of C or of one of its bases.
  template <class T, class Owner>
  Binder& Field(std::string name, T Owner::*member) {
    static_assert(std::is_base_of_v<Owner, C>, "the member belongs to another class");
    FieldBinding f;
    f.name = std::move(name);
    f.read = [member](void* o, const Json& j, ReadContext& ctx) {
      return Codec<T>::Read(j, static_cast<C*>(o)->*member, ctx);
    };
    f.write = [member](const void* o, WriteContext& ctx) {
      return Codec<T>::Write(static_cast<const C*>(o)->*member, ctx);
    };
    if constexpr (Codec<T>::kHasRefs)
      f.remap = [member](void* o, const RefRemap& map) { Codec<T>::Remap(static_cast<C*>(o)->*member, map); };
    type_->fields_.push_back(std::move(f));
    return *this;
  }

  // A value reached through a getter and a setter (member functions or
  // callables taking C&): for state a component keeps private. References
  // need a data member (they are filled in after the whole file is built).
  template <class T, class Get, class Set>
  Binder& Property(std::string name, Get get, Set set) {
    static_assert(!Codec<T>::kHasRefs, "references must be data members");
    FieldBinding f;
    f.name = std::move(name);
    f.read = [set](void* o, const Json& j, ReadContext& ctx) {
      T v{};
      if (!Codec<T>::Read(j, v, ctx)) return false;
      std::invoke(set, *static_cast<C*>(o), std::move(v));
      return true;
    };
    f.write = [get](const void* o, WriteContext& ctx) {
      return Codec<T>::Write(std::invoke(get, *static_cast<const C*>(o)), ctx);
    };
    type_->fields_.push_back(std::move(f));
    return *this;
  }

 private:
  TypeBinding* type_;
};

class Registry {
 public:
  // Registers (or registers again, from scratch) a component type under the
  // name scene files use. C needs a default constructor.
  template <class C>
  static Binder<C> Component(std::string name) {
    static_assert(std::is_base_of_v<engine::Component, C>, "not a component");
    ComponentType& t = AddComponentType(std::move(name), std::type_index(typeid(C)));
    t.create_ = [] { return std::unique_ptr<engine::Component>(std::make_unique<C>()); };
    t.cast_ = [](engine::Component* c) -> engine::Component* { return dynamic_cast<C*>(c); };
    return Binder<C>(t);
  }

  // Registers a plain struct, for fields that hold one or a list of them.
  template <class S>
  static Binder<S> Struct(std::string name) {
    static_assert(std::is_default_constructible_v<S>, "structs in files need a default constructor");
    return Binder<S>(AddStructType(std::move(name), std::type_index(typeid(S))));
  }

  // The names of an enumeration's values; files may use a name or a value.
  template <class E>
  static void Enum(std::string typeName, std::initializer_list<std::pair<std::string_view, E>> values) {
    static_assert(std::is_enum_v<E>, "not an enumeration");
    EnumTable t;
    t.typeName = std::move(typeName);
    for (auto& [n, v] : values) t.values.emplace_back(std::string(n), static_cast<int64_t>(v));
    SetEnum(std::type_index(typeid(E)), std::move(t));
  }

  // The same from a list made at run time (name tables kept elsewhere).
  template <class E>
  static void Enum(std::string typeName, const std::vector<std::pair<std::string, E>>& values) {
    static_assert(std::is_enum_v<E>, "not an enumeration");
    EnumTable t;
    t.typeName = std::move(typeName);
    for (auto& [n, v] : values) t.values.emplace_back(n, static_cast<int64_t>(v));
    SetEnum(std::type_index(typeid(E)), std::move(t));
  }

  static const ComponentType* FindComponent(std::string_view name);
  static const ComponentType* FindComponent(std::type_index type);
  // The registered type of a component object (its dynamic type).
  static const ComponentType* TypeOf(const engine::Component& c);
  static const TypeBinding* FindStruct(std::type_index type);
  static const EnumTable* FindEnum(std::type_index type);

  // Remaps the registered reference fields of `c` (the default of
  // Component::RemapRefs).
  static void RemapRefs(engine::Component& c, const RefRemap& map);

 private:
  static ComponentType& AddComponentType(std::string name, std::type_index type);
  static TypeBinding& AddStructType(std::string name, std::type_index type);
  static void SetEnum(std::type_index type, EnumTable table);
};

}  // namespace engine
