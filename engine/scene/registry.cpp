// The registry's tables and the field loops shared by components and structs.
#include "engine/scene/registry.h"

#include <unordered_map>

#include "engine/core/log.h"

namespace engine {

namespace {

// Holds what scene files need to know about C++ types: component and struct bindings, found by
// type and for components also by name, and the enumeration tables. Registration fills these
// through AddComponentType, AddStructType and SetEnum, and the Find functions return pointers into
// them. The bindings then run the field loops that read, write and remap one object through the
// callbacks of its fields. The state is shared by the whole process and is created on first use.
struct Tables {
  // The vectors own the bindings through pointers, so the raw pointers in the maps stay valid when
  // a vector grows.
  std::vector<std::unique_ptr<ComponentType>> components;
  std::vector<std::unique_ptr<TypeBinding>> structs;
  std::unordered_map<std::type_index, ComponentType*> componentByType;
  std::unordered_map<std::string, ComponentType*> componentByName;
  std::unordered_map<std::type_index, TypeBinding*> structByType;
  std::unordered_map<std::type_index, EnumTable> enums;
};

Tables& Tabs() {
  // Allocated once and not deleted, so registration works from static initialisers and lookups
  // still work during static destruction.
  static Tables* t = [] {
    // Copies made by Instantiate remap registered references from now on.
    Component::SetRefRemapHook(&Registry::RemapRefs);
    return new Tables();
  }();
  return *t;
}

}  // namespace

const FieldBinding* TypeBinding::FindField(std::string_view name) const {
  for (const FieldBinding& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

// Walks the keys of the file rather than the fields of the type, so a field the file leaves out
// keeps its value. Stops at the first failure; fields read before it stay changed.
bool TypeBinding::ReadFields(void* owner, const Json& object, ReadContext& ctx,
                             std::initializer_list<std::string_view> skip) const {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    bool skipped = false;
    for (std::string_view s : skip) skipped |= key == s;
    if (skipped) continue;
    const FieldBinding* f = FindField(key);
    if (!f) {
      PartScope part(ctx, key);
      return ctx.Fail("unknown field of " + name_);
    }
    PartScope part(ctx, key);
    if (!f->read(owner, it.value(), ctx)) return false;
  }
  return true;
}

bool TypeBinding::WriteFields(const void* owner, Json& out, WriteContext& ctx) const {
  for (const FieldBinding& f : fields_) {
    PartScope part(ctx, f.name);
    out[f.name] = f.write(owner, ctx);
    if (ctx.Failed()) return false;
  }
  return true;
}

void TypeBinding::RemapFields(void* owner, const RefRemap& map) const {
  for (const FieldBinding& f : fields_)
    if (f.remap) f.remap(owner, map);
}

// When two names share a value, the one listed first is returned.
const std::string* EnumTable::NameOf(int64_t v) const {
  for (auto& [n, value] : values)
    if (value == v) return &n;
  return nullptr;
}

// `out` is left untouched when the name is unknown.
bool EnumTable::ValueOf(std::string_view name, int64_t& out) const {
  for (auto& [n, value] : values) {
    if (n == name) {
      out = value;
      return true;
    }
  }
  return false;
}

// Registering a type again reuses its ComponentType object, so pointers handed out earlier stay
// valid but see the new name and an empty field list.
ComponentType& Registry::AddComponentType(std::string name, std::type_index type) {
  Tables& t = Tabs();
  auto it = t.componentByType.find(type);
  ComponentType* ct;
  if (it != t.componentByType.end()) {
    ct = it->second;
    // Drops the old name, or files could still find the type under it after a rename.
    std::erase_if(t.componentByName, [&](auto& e) { return e.second == ct; });
    ct->name_ = name;
    ct->fields_.clear();
  } else {
    t.components.push_back(std::make_unique<ComponentType>(name, type));
    ct = t.components.back().get();
    t.componentByType.emplace(type, ct);
  }
  // Entries of this type were removed above, so a hit here belongs to another type. That type
  // loses the name but can still be found by its type_index.
  if (auto clash = t.componentByName.find(name); clash != t.componentByName.end() && clash->second != ct)
    log::Warn("Scene", "component name '{}' registered again for another type; the new one wins", name);
  t.componentByName[name] = ct;
  return *ct;
}

TypeBinding& Registry::AddStructType(std::string name, std::type_index type) {
  // Structs have no table by name: they are looked up by C++ type, and the name serves messages
  // such as "unknown field of Keyframe".
  Tables& t = Tabs();
  auto it = t.structByType.find(type);
  if (it != t.structByType.end()) {
    it->second->name_ = std::move(name);
    it->second->fields_.clear();
    return *it->second;
  }
  t.structs.push_back(std::make_unique<TypeBinding>(std::move(name), type));
  TypeBinding* s = t.structs.back().get();
  t.structByType.emplace(type, s);
  return *s;
}

void Registry::SetEnum(std::type_index type, EnumTable table) { Tabs().enums[type] = std::move(table); }

const ComponentType* Registry::FindComponent(std::string_view name) {
  Tables& t = Tabs();
  auto it = t.componentByName.find(std::string(name));
  return it == t.componentByName.end() ? nullptr : it->second;
}

const ComponentType* Registry::FindComponent(std::type_index type) {
  Tables& t = Tabs();
  auto it = t.componentByType.find(type);
  return it == t.componentByType.end() ? nullptr : it->second;
}

// typeid on a reference gives the dynamic type and the lookup is exact: an unregistered class
// derived from a registered one yields null.
const ComponentType* Registry::TypeOf(const engine::Component& c) { return FindComponent(std::type_index(typeid(c))); }

const TypeBinding* Registry::FindStruct(std::type_index type) {
  Tables& t = Tabs();
  auto it = t.structByType.find(type);
  return it == t.structByType.end() ? nullptr : it->second;
}

const EnumTable* Registry::FindEnum(std::type_index type) {
  Tables& t = Tabs();
  auto it = t.enums.find(type);
  return it == t.enums.end() ? nullptr : &it->second;
}

void Registry::RemapRefs(engine::Component& c, const RefRemap& map) {
  // A component whose type is not registered is left as it is.
  if (const ComponentType* t = TypeOf(c)) t->RemapFields(&c, map);
}

}  // namespace engine
