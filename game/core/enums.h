// The game's shared vocabulary: every enumeration that saves, tables and
// several components agree on, with a name table for each so that tables and
// saves can name a value or give its number.
//
// The numbers are stored in save records and written in the data tables:
// never renumber a value, and keep the gaps.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace game {

// The kind of a store object or unlockable section.
enum class ObjectType : int32_t {
  None = 0,
  Door = 1,
  Counter = 2,
  Counter_employ = 3,
  HR = 4,
  Upgrade = 5,
  DrivingThr = 6,
  DrivingThr_employ = 7,
  PackingTable = 8,
  ClothesStand = 9,
  SaleEvent = 10,
  FanSignEvent = 11,
  FittingRoom = 100,  // base of the rooms, never a room itself
  FittingRoom1 = 101,
  FittingRoom2 = 102,
  FittingRoom3 = 103,
  FittingRoom4 = 104,
  FittingRoom5 = 105,
  FittingRoom6 = 106,
  FittingRoom7 = 107,
  FittingRoom8 = 108,
  FittingRoom9 = 109,
  FittingRoom10 = 110,
  FittingRoom11 = 111,
  FittingRoom12 = 112,
  Machine1 = 201,
  Machine2 = 202,
  Machine1_LvUp1 = 301,
  Machine1_LvUp2 = 302,
  Machine2_LvUp1 = 303,
  Machine2_LvUp2 = 304,
  OfficeObject = 400,
};

// The kind of item a stack holds or accepts.
enum class StackObjectType : int32_t { Empty = 0, Clothes = 1, Pack = 2, Trash = 3, Money = 4, Point = 5, All = 6 };

// Waypoints and spawn points of a stage. The car pause points are an open
// range: 22 + i before the order window, 30 + i after it.
enum class Trans : int32_t {
  Player_Start = 0,
  Player_ReStart = 1,
  Employ_HR = 2,
  Employ_GoClothesStand = 3,
  Employ_GoPackTable = 4,
  Employ_GoTrashCan = 5,
  Customer_FirstStart = 6,
  Customer_Init = 7,
  Customer_Door = 8,
  Customer_DoorOut = 9,
  Customer_Inside = 10,
  Customer_InsideOut = 11,
  Customer_ClothesLine = 12,
  Customer_NewCounterLine = 13,
  Customer_NewCounter = 14,
  Customer_End = 15,
  Delivery = 16,
  Car_Start = 17,
  Car_TurnStart = 18,  // declared, resolves to nothing
  Car_TurnEnd = 19,    // declared, resolves to nothing
  Car_Order = 20,
  Car_End = 21,
  Car_Pause = 22,
  Car_AfterOrder = 30,
};

enum class CustomerType : int32_t { Normal = 0, Vip = 1, Utuber = 2, Delivery = 3, Call = 4, Doze = 5 };

enum class EmployeeType : int32_t { Stop = 0, Move = 1 };

enum class EmployeeSpawn : int32_t { Counter = 0, PackingTable = 1, DrivingThr = 2, HR = 3 };

enum class WorkKind : int32_t {
  NoWork = 0,
  MachineToCounter = 1,
  MachineToPack = 2,
  PackToDrivingThr = 3,
  Cleaning = 4,
  Celling = 5,
  Packing = 6,
  DriveThrCelling = 7,
  ToCounter = 8,
};

// Starts at 1: a 0 read from the car table is no kind.
enum class CarType : int32_t { blue = 1, yellow = 2, bus = 3 };

enum class DoorType : int32_t { Double = 0, Auto = 1, MainAuto = 2 };

enum class FittingRoomState : int32_t { Empty = 0, Reservation = 1, Using = 2, Dirty = 3, Cleaning = 4 };

enum class SignType : int32_t {
  Build = 0,
  Employ = 1,
  Upgrade = 2,
  UpgradeClothes = 3,
  Office_Build = 4,
  Office_ChoiceBuild = 5,
};

enum class ResourceType : int32_t { Money = 0, Jewel = 1, Point = 2 };

// Starts at 1: a 0 read from a table is no kind.
enum class RotationEventType : int32_t { Speed = 1, Money = 2, Stack = 3, Jewel = 4 };

enum class GameState : int32_t { Ready = 0, Playing = 1, Pause = 2 };

enum class StageState : int32_t { None = 0, YouAreHere = 1, Next = 2, Earning = 3, OpenANewStore = 4 };

enum class MissionType : int32_t {
  None = 0,
  CustomerSleeping = 1,
  CustomerAngry = 2,
  CustomerYoutube = 3,
  CustomerDelievery = 4,
  EventPromotion = 5,
  EventStarSession = 6,
  RewardRoller = 7,
  RewardMoneyBag = 8,
  RewardCart = 9,
};

enum class AdType : int32_t { NONE = -1, APPOPEN = 0, INTERSTITIAL = 1, REWARDED = 2 };

// The player skins as a bit set: owned skins are the OR of their flags, an
// equipped skin is one flag. The _fm values are the female uniforms.
enum class SkinFlags : int32_t {
  koala = 1,
  rapper = 2,
  rainbowgirl = 4,
  cowboy = 8,
  designer = 16,
  pixelboy = 32,
  cat_uniform = 64,
  canadaducks_uniform = 128,
  sammytigers_uniform = 256,
  rollerskates = 512,
  cart = 1024,
  zaba_uniform = 2048,
  sidney_uniform = 4096,
  cussi_uniform = 8192,
  topepic_uniform = 16384,
  melonlulu_uniform = 32768,
  cat_uniform_fm = 65536,
  canadaducks_uniform_fm = 131072,
  sammytigers_uniform_fm = 262144,
  zaba_uniform_fm = 524288,
  sidney_uniform_fm = 1048576,
  cussi_uniform_fm = 2097152,
  topepic_uniform_fm = 4194304,
  melonlulu_uniform_fm = 8388608,
};

enum class FX : int32_t {
  Fx_cool = 0,
  Fx_thumbs = 1,
  Fx_kiss = 2,
  Fx_sleep = 3,
  Fx_angry = 4,
  Fx_utuberLike = 5,
  Fx_appear = 6,
};

// Sound effect names: the sound player is called with the value's name.
enum class SFX : int32_t {
  environment = 0,
  cash = 1,
  machine = 2,
  trash = 3,
  unlock_gauge = 4,
  get_star = 5,
  car_horn = 6,
  acquire_ = 7,  // prefix; the caller appends a step number
  door_auto = 19,
  voice_ = 20,  // prefix of voice sounds
};

enum class VibrateLevel : int32_t { None = 0, Light = 1, Medium = 2, Heavy = 3, One_sec = 4 };

enum class Languagemode : int32_t {
  NONE = -1,
  CHINESE_S = 0,
  CHINESE_T = 1,
  ENGLISH = 2,
  FRENCH = 3,
  GERMAN = 4,
  JAPANESE = 5,
  KOREAN = 6,
  PORTUGUESE = 7,
  SPANISH = 8,
};

enum class BuildType : int32_t { dev = 0, production = 1 };

// Android toolchains define ANDROID as a macro; keep it away from the name.
#pragma push_macro("ANDROID")
#undef ANDROID
enum class PlatformType : int32_t { EDITOR = 0, ANDROID = 1, IPHONE = 2 };
#pragma pop_macro("ANDROID")

// Physics layer numbers of the scene objects.
enum class Layers : int32_t {
  Default = 0,
  Player = 8,
  Employee = 9,
  Customer = 10,
  Clothes = 11,
  BgObject = 12,
  Car = 13
};

template <class E>
constexpr int32_t ToInt(E e) {
  static_assert(std::is_enum_v<E>);
  return static_cast<int32_t>(e);
}

// ---- helpers the game computes with -------------------------------------

constexpr int kFittingRoomCount = 12;
constexpr int kCarPausePointCount = 8;  // 22 … 29 before the order window

// True for the twelve rooms 101 … 112; the base value 100 is no room.
constexpr bool IsFittingRoom(ObjectType t) {
  return ToInt(t) >= ToInt(ObjectType::FittingRoom1) && ToInt(t) <= ToInt(ObjectType::FittingRoom12);
}
// 0 … 11 for a room, −1 for anything else (per-room tables index by it).
constexpr int FittingRoomIndex(ObjectType t) {
  return IsFittingRoom(t) ? ToInt(t) - ToInt(ObjectType::FittingRoom1) : -1;
}
// The room with index 0 … 11; None outside that range.
constexpr ObjectType FittingRoomType(int index) {
  return index >= 0 && index < kFittingRoomCount ? static_cast<ObjectType>(ToInt(ObjectType::FittingRoom1) + index)
                                                 : ObjectType::None;
}

// The i-th car pause point before the order window (22 + i) and after it
// (30 + i).
constexpr Trans CarPausePoint(int i) { return static_cast<Trans>(ToInt(Trans::Car_Pause) + i); }
constexpr Trans CarAfterOrderPoint(int i) { return static_cast<Trans>(ToInt(Trans::Car_AfterOrder) + i); }
// The index of a before-order pause point (22 … 29), else −1.
constexpr int CarPauseIndex(Trans t) {
  int i = ToInt(t) - ToInt(Trans::Car_Pause);
  return i >= 0 && i < kCarPausePointCount ? i : -1;
}
// The index of an after-order pause point (30 and above), else −1.
constexpr int CarAfterOrderIndex(Trans t) {
  int i = ToInt(t) - ToInt(Trans::Car_AfterOrder);
  return i >= 0 ? i : -1;
}

constexpr SkinFlags operator|(SkinFlags a, SkinFlags b) { return static_cast<SkinFlags>(ToInt(a) | ToInt(b)); }
constexpr SkinFlags operator&(SkinFlags a, SkinFlags b) { return static_cast<SkinFlags>(ToInt(a) & ToInt(b)); }
constexpr SkinFlags& operator|=(SkinFlags& a, SkinFlags b) { return a = a | b; }
// True when every flag of `flag` is set in `set`.
constexpr bool HasFlag(SkinFlags set, SkinFlags flag) { return (ToInt(set) & ToInt(flag)) == ToInt(flag); }

// ---- name tables ------------------------------------------------------------

struct EnumEntry {
  std::string_view name;
  int32_t value;
};

// Filled in below for every enumeration: its type name and its entries.
template <class E>
struct EnumInfo;

#pragma push_macro("N")

#define COASTIQUE_ENUM(E, ...)                                                \
  template <>                                                                 \
  struct EnumInfo<E> {                                                        \
    static constexpr std::string_view kTypeName = #E;                         \
    static constexpr auto kEntries = std::to_array<EnumEntry>({__VA_ARGS__}); \
  };
#define COASTIQUE_NAMED(E, n) \
  EnumEntry { #n, ToInt(E::n) }

#define N(n) COASTIQUE_NAMED(ObjectType, n)
COASTIQUE_ENUM(ObjectType, N(None), N(Door), N(Counter), N(Counter_employ), N(HR), N(Upgrade), N(DrivingThr),
               N(DrivingThr_employ), N(PackingTable), N(ClothesStand), N(SaleEvent), N(FanSignEvent), N(FittingRoom),
               N(FittingRoom1), N(FittingRoom2), N(FittingRoom3), N(FittingRoom4), N(FittingRoom5), N(FittingRoom6),
               N(FittingRoom7), N(FittingRoom8), N(FittingRoom9), N(FittingRoom10), N(FittingRoom11), N(FittingRoom12),
               N(Machine1), N(Machine2), N(Machine1_LvUp1), N(Machine1_LvUp2), N(Machine2_LvUp1), N(Machine2_LvUp2),
               N(OfficeObject))
#undef N
#define N(n) COASTIQUE_NAMED(StackObjectType, n)
COASTIQUE_ENUM(StackObjectType, N(Empty), N(Clothes), N(Pack), N(Trash), N(Money), N(Point), N(All))
#undef N
#define N(n) COASTIQUE_NAMED(Trans, n)
COASTIQUE_ENUM(Trans, N(Player_Start), N(Player_ReStart), N(Employ_HR), N(Employ_GoClothesStand), N(Employ_GoPackTable),
               N(Employ_GoTrashCan), N(Customer_FirstStart), N(Customer_Init), N(Customer_Door), N(Customer_DoorOut),
               N(Customer_Inside), N(Customer_InsideOut), N(Customer_ClothesLine), N(Customer_NewCounterLine),
               N(Customer_NewCounter), N(Customer_End), N(Delivery), N(Car_Start), N(Car_TurnStart), N(Car_TurnEnd),
               N(Car_Order), N(Car_End), N(Car_Pause), N(Car_AfterOrder))
#undef N
#define N(n) COASTIQUE_NAMED(CustomerType, n)
COASTIQUE_ENUM(CustomerType, N(Normal), N(Vip), N(Utuber), N(Delivery), N(Call), N(Doze))
#undef N
#define N(n) COASTIQUE_NAMED(EmployeeType, n)
COASTIQUE_ENUM(EmployeeType, N(Stop), N(Move))
#undef N
#define N(n) COASTIQUE_NAMED(EmployeeSpawn, n)
COASTIQUE_ENUM(EmployeeSpawn, N(Counter), N(PackingTable), N(DrivingThr), N(HR))
#undef N
#define N(n) COASTIQUE_NAMED(WorkKind, n)
COASTIQUE_ENUM(WorkKind, N(NoWork), N(MachineToCounter), N(MachineToPack), N(PackToDrivingThr), N(Cleaning), N(Celling),
               N(Packing), N(DriveThrCelling), N(ToCounter))
#undef N
#define N(n) COASTIQUE_NAMED(CarType, n)
COASTIQUE_ENUM(CarType, N(blue), N(yellow), N(bus))
#undef N
#define N(n) COASTIQUE_NAMED(DoorType, n)
COASTIQUE_ENUM(DoorType, N(Double), N(Auto), N(MainAuto))
#undef N
#define N(n) COASTIQUE_NAMED(FittingRoomState, n)
COASTIQUE_ENUM(FittingRoomState, N(Empty), N(Reservation), N(Using), N(Dirty), N(Cleaning))
#undef N
#define N(n) COASTIQUE_NAMED(SignType, n)
COASTIQUE_ENUM(SignType, N(Build), N(Employ), N(Upgrade), N(UpgradeClothes), N(Office_Build), N(Office_ChoiceBuild))
#undef N
#define N(n) COASTIQUE_NAMED(ResourceType, n)
COASTIQUE_ENUM(ResourceType, N(Money), N(Jewel), N(Point))
#undef N
#define N(n) COASTIQUE_NAMED(RotationEventType, n)
COASTIQUE_ENUM(RotationEventType, N(Speed), N(Money), N(Stack), N(Jewel))
#undef N
#define N(n) COASTIQUE_NAMED(GameState, n)
COASTIQUE_ENUM(GameState, N(Ready), N(Playing), N(Pause))
#undef N
#define N(n) COASTIQUE_NAMED(StageState, n)
COASTIQUE_ENUM(StageState, N(None), N(YouAreHere), N(Next), N(Earning), N(OpenANewStore))
#undef N
#define N(n) COASTIQUE_NAMED(MissionType, n)
COASTIQUE_ENUM(MissionType, N(None), N(CustomerSleeping), N(CustomerAngry), N(CustomerYoutube), N(CustomerDelievery),
               N(EventPromotion), N(EventStarSession), N(RewardRoller), N(RewardMoneyBag), N(RewardCart))
#undef N
#define N(n) COASTIQUE_NAMED(AdType, n)
COASTIQUE_ENUM(AdType, N(NONE), N(APPOPEN), N(INTERSTITIAL), N(REWARDED))
#undef N
#define N(n) COASTIQUE_NAMED(SkinFlags, n)
COASTIQUE_ENUM(SkinFlags, N(koala), N(rapper), N(rainbowgirl), N(cowboy), N(designer), N(pixelboy), N(cat_uniform),
               N(canadaducks_uniform), N(sammytigers_uniform), N(rollerskates), N(cart), N(zaba_uniform),
               N(sidney_uniform), N(cussi_uniform), N(topepic_uniform), N(melonlulu_uniform), N(cat_uniform_fm),
               N(canadaducks_uniform_fm), N(sammytigers_uniform_fm), N(zaba_uniform_fm), N(sidney_uniform_fm),
               N(cussi_uniform_fm), N(topepic_uniform_fm), N(melonlulu_uniform_fm))
#undef N
#define N(n) COASTIQUE_NAMED(FX, n)
COASTIQUE_ENUM(FX, N(Fx_cool), N(Fx_thumbs), N(Fx_kiss), N(Fx_sleep), N(Fx_angry), N(Fx_utuberLike), N(Fx_appear))
#undef N
#define N(n) COASTIQUE_NAMED(SFX, n)
COASTIQUE_ENUM(SFX, N(environment), N(cash), N(machine), N(trash), N(unlock_gauge), N(get_star), N(car_horn),
               N(acquire_), N(door_auto), N(voice_))
#undef N
#define N(n) COASTIQUE_NAMED(VibrateLevel, n)
COASTIQUE_ENUM(VibrateLevel, N(None), N(Light), N(Medium), N(Heavy), N(One_sec))
#undef N
#define N(n) COASTIQUE_NAMED(Languagemode, n)
COASTIQUE_ENUM(Languagemode, N(NONE), N(CHINESE_S), N(CHINESE_T), N(ENGLISH), N(FRENCH), N(GERMAN), N(JAPANESE),
               N(KOREAN), N(PORTUGUESE), N(SPANISH))
#undef N
#define N(n) COASTIQUE_NAMED(BuildType, n)
COASTIQUE_ENUM(BuildType, N(dev), N(production))
#undef N
#pragma push_macro("ANDROID")
#undef ANDROID
#define N(n) COASTIQUE_NAMED(PlatformType, n)
COASTIQUE_ENUM(PlatformType, N(EDITOR), N(ANDROID), N(IPHONE))
#undef N
#pragma pop_macro("ANDROID")
#define N(n) COASTIQUE_NAMED(Layers, n)
COASTIQUE_ENUM(Layers, N(Default), N(Player), N(Employee), N(Customer), N(Clothes), N(BgObject), N(Car))
#undef N

#undef COASTIQUE_NAMED
#undef COASTIQUE_ENUM
#pragma pop_macro("N")

namespace detail {
template <class E>
constexpr bool IsNamed(int32_t v) {
  for (const EnumEntry& e : EnumInfo<E>::kEntries)
    if (e.value == v) return true;
  return false;
}
}  // namespace detail

// Which numbers a table or save may hold for E: most enumerations hold
// only their named values.
template <class E>
constexpr bool EnumValueIsValid(int32_t v) {
  return detail::IsNamed<E>(v);
}
// Every waypoint from 22 on is a car pause point.
template <>
constexpr bool EnumValueIsValid<Trans>(int32_t v) {
  return v >= 0;
}
// Any combination of known skins (0 owns none).
template <>
constexpr bool EnumValueIsValid<SkinFlags>(int32_t v) {
  int32_t all = 0;
  for (const EnumEntry& e : EnumInfo<SkinFlags>::kEntries) all |= e.value;
  return (v & ~all) == 0;
}

template <class E>
constexpr std::string_view EnumTypeName() {
  return EnumInfo<E>::kTypeName;
}
template <class E>
constexpr std::span<const EnumEntry> EnumEntries() {
  return EnumInfo<E>::kEntries;
}
// The value's name; empty for a value without one (a car pause point past
// the first, a combination of skins, a number read from a broken table).
template <class E>
constexpr std::string_view EnumName(E v) {
  for (const EnumEntry& e : EnumInfo<E>::kEntries)
    if (e.value == ToInt(v)) return e.name;
  return {};
}
template <class E>
constexpr bool EnumIsValid(E v) {
  return EnumValueIsValid<E>(ToInt(v));
}

// Reads a value by its name ("Machine1") or its number ("201"), surrounding
// blanks ignored. False, leaving `out` alone, for an unknown name or a
// number that is no value of E.
template <class E>
bool EnumParse(std::string_view text, E& out) {
  constexpr std::string_view kBlank = " \t\r\n";
  size_t b = text.find_first_not_of(kBlank);
  if (b == std::string_view::npos) return false;
  text = text.substr(b, text.find_last_not_of(kBlank) - b + 1);
  for (const EnumEntry& e : EnumInfo<E>::kEntries) {
    if (e.name == text) {
      out = static_cast<E>(e.value);
      return true;
    }
  }
  int32_t v = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [ptr, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || ptr != last || !EnumValueIsValid<E>(v)) return false;
  out = static_cast<E>(v);
  return true;
}

}  // namespace game
