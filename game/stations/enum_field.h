// A station's field that holds an enumeration as a plain integer (an item's
// myType, a money pile's myParentType, a machine's or a selling station's
// myType), read and written through the enumeration, so that store files may
// write "Machine1" as well as 201:
//
//   auto [typeGet, typeSet] = AsEnum<ObjectType>(&Machine::myType);
//   Registry::Component<Machine>("Machine").Property<ObjectType>("myType", typeGet, typeSet);
#pragma once

#include <cstdint>
#include <utility>

#include "game/core/enums.h"

namespace game {

// An int32 field read and written as the enumeration E.
template <class E, class C>
auto AsEnum(int32_t C::*member) {
  return std::make_pair([member](const C& c) { return static_cast<E>(c.*member); },
                        [member](C& c, E v) { c.*member = ToInt(v); });
}

}  // namespace game
