// Every enumeration of the game by its value names, so that scene files may
// write "Machine1" instead of 201.
#include "game/core/register_enums.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/registry.h"
#include "game/core/enums.h"

namespace game {

namespace {

// Takes both the value names and the type's own name from EnumEntries and EnumTypeName, so no name
// is spelled here and E must work with both.
template <class E>
void Names() {
  std::vector<std::pair<std::string, E>> values;
  // The cast gives the entry's value the type E: 201 is stored as the E whose value is 201, paired
  // with its name.
  for (const EnumEntry& e : EnumEntries<E>()) values.emplace_back(std::string(e.name), static_cast<E>(e.value));
  engine::Registry::Enum<E>(std::string(EnumTypeName<E>()), values);
}

}  // namespace

// Nothing is discovered by itself: a new enumeration needs its own line here.
// RegisterGameComponents runs this before it registers any component.
void RegisterGameEnums() {
  Names<ObjectType>();
  Names<StackObjectType>();
  Names<Trans>();
  Names<CustomerType>();
  Names<EmployeeType>();
  Names<EmployeeSpawn>();
  Names<WorkKind>();
  Names<CarType>();
  Names<DoorType>();
  Names<FittingRoomState>();
  Names<SignType>();
  Names<ResourceType>();
  Names<RotationEventType>();
  Names<GameState>();
  Names<StageState>();
  Names<MissionType>();
  Names<AdType>();
  Names<SkinFlags>();
  Names<FX>();
  Names<SFX>();
  Names<VibrateLevel>();
  Names<Languagemode>();
  Names<BuildType>();
  Names<PlatformType>();
  Names<Layers>();
}

}  // namespace game
