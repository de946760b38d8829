// ComponentCast<T>(c): dynamic_cast<T*>(c) for components, remembered per
// concrete class. Looking a component up by type is done for every object the
// UI walks and every GetComponent; a failed dynamic_cast walks the class tree
// comparing type names, which was a tenth of a busy store's frame. The result
// of the cast depends only on the component's concrete class (the same
// adjustment of the pointer, or none), so it is worked out once per class and
// T and then read from a small table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"

namespace engine {
namespace detail {

class CastTable {
 public:
  static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
  // The pointer adjustment from a Component of class `type` to T, kNotA when
  // it is no T; false when not known yet.
  bool Find(const std::type_info* type, std::ptrdiff_t& offset) const {
    if (slots_.empty()) return false;
    for (size_t i = Hash(type) & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.type == type) {
        offset = s.offset;
        return true;
      }
      if (!s.type) return false;
    }
  }
  void Add(const std::type_info* type, std::ptrdiff_t offset) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Put(type, offset);
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  static size_t Hash(const std::type_info* t) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(t) >> 3) * 0x9E3779B97F4A7C15ull >> 16);
  }
  void Put(const std::type_info* type, std::ptrdiff_t offset) {
    size_t i = Hash(type) & mask_;
    while (slots_[i].type && slots_[i].type != type) i = (i + 1) & mask_;
    if (!slots_[i].type) ++used_;
    slots_[i] = {type, offset};
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    used_ = 0;
    for (const Slot& s : old)
      if (s.type) Put(s.type, s.offset);
  }
  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t used_ = 0;
};

template <class T>
CastTable& CastTableOf() {
  static CastTable table;
  return table;
}

}  // namespace detail

template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    if (!c) return nullptr;
    detail::CastTable& table = detail::CastTableOf<T>();
    const std::type_info* type = &typeid(*c);
    std::ptrdiff_t offset = 0;
    if (!table.Find(type, offset)) {
      T* t = dynamic_cast<T*>(c);
      offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : detail::CastTable::kNotA;
      table.Add(type, offset);
      return t;
    }
    return offset == detail::CastTable::kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }
}

template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine
