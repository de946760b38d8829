// The shared enumerations: every value as saves and tables store it, the
// name tables, parsing from tables, and the helpers that compute with the
// numbers.
#include "game/core/enums.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace game;

namespace {

// Pins the numbers and names of the game's enumerations, since a changed number would give
// existing saves and tables another meaning. Each row pairs an enumerator with its expected name
// and number and carries a parser for its own type, so rows of many enumerations share one list
// and one loop. That loop checks both directions, value to text and text to value, then compares
// the row counts with the sizes of the name tables. The remaining tests cover text that must be
// refused, and the helpers that calculate indexes and flags from the numbers.
struct Row {
  std::string type;
  std::string name;
  int32_t expected;  // the number saves and tables hold
  int32_t actual;    // the enumerator's value
  std::string_view tableName;
  // Returns whether the text was accepted and writes the number only then, so a caller can tell a
  // refused text from a value of 0.
  std::function<bool(std::string_view, int32_t&)> parse;
};

// Hides the enumeration's type: E survives only inside the parse lambda, and everything else
// becomes text or int32_t. The name and number are typed out by the caller and not derived from
// the value, otherwise the test would compare the code with itself.
template <class E>
Row R(E value, std::string name, int32_t expected) {
  // The fields are filled by position, so the order here has to follow the struct. The table's
  // name is kept as a view and not copied; the text behind it must live as long as the row.
  return Row{std::string(EnumTypeName<E>()),
             std::move(name),
             expected,
             ToInt(value),
             EnumName(value),
             [](std::string_view text, int32_t& out) {
               E e{};
               if (!EnumParse(text, e)) return false;
               out = ToInt(e);
               return true;
             }};
}

// Only tells whether the text is accepted; the parsed value is dropped. E cannot be deduced from
// the argument and has to be named, as in Parses<CarType>("0").
template <class E>
bool Parses(std::string_view text) {
  E e{};
  return EnumParse(text, e);
}

// One entry of the size map: the type's name, which is the same key the rows use, and the number
// of entries in its name table.
template <class E>
std::pair<std::string, size_t> Size() {
  return {std::string(EnumTypeName<E>()), EnumEntries<E>().size()};
}

}  // namespace

// Adding an entry to a name table needs a row here as well, or the counts at the end differ. The
// numbers are not always a run from 0: some types start at 1, AdType and Languagemode have a NONE
// of -1, and SkinFlags uses one bit per skin. The gaps matter too. Fitting rooms take 101 to 112
// after the general 100, and the numbers between Car_Pause at 22 and Car_AfterOrder at 30 belong
// to further pause points without names of their own.
TEST(Enums, EveryValueNameAndNumber) {
  // clang-format off
  const std::vector<Row> rows = {
      R(ObjectType::None, "None", 0), R(ObjectType::Door, "Door", 1), R(ObjectType::Counter, "Counter", 2),
      R(ObjectType::Counter_employ, "Counter_employ", 3), R(ObjectType::HR, "HR", 4),
      R(ObjectType::Upgrade, "Upgrade", 5), R(ObjectType::DrivingThr, "DrivingThr", 6),
      R(ObjectType::DrivingThr_employ, "DrivingThr_employ", 7), R(ObjectType::PackingTable, "PackingTable", 8),
      R(ObjectType::ClothesStand, "ClothesStand", 9), R(ObjectType::SaleEvent, "SaleEvent", 10),
      R(ObjectType::FanSignEvent, "FanSignEvent", 11), R(ObjectType::FittingRoom, "FittingRoom", 100),
      R(ObjectType::FittingRoom1, "FittingRoom1", 101), R(ObjectType::FittingRoom2, "FittingRoom2", 102),
      R(ObjectType::FittingRoom3, "FittingRoom3", 103), R(ObjectType::FittingRoom4, "FittingRoom4", 104),
      R(ObjectType::FittingRoom5, "FittingRoom5", 105), R(ObjectType::FittingRoom6, "FittingRoom6", 106),
      R(ObjectType::FittingRoom7, "FittingRoom7", 107), R(ObjectType::FittingRoom8, "FittingRoom8", 108),
      R(ObjectType::FittingRoom9, "FittingRoom9", 109), R(ObjectType::FittingRoom10, "FittingRoom10", 110),
      R(ObjectType::FittingRoom11, "FittingRoom11", 111), R(ObjectType::FittingRoom12, "FittingRoom12", 112),
      R(ObjectType::Machine1, "Machine1", 201), R(ObjectType::Machine2, "Machine2", 202),
      R(ObjectType::Machine1_LvUp1, "Machine1_LvUp1", 301), R(ObjectType::Machine1_LvUp2, "Machine1_LvUp2", 302),
      R(ObjectType::Machine2_LvUp1, "Machine2_LvUp1", 303), R(ObjectType::Machine2_LvUp2, "Machine2_LvUp2", 304),
      R(ObjectType::OfficeObject, "OfficeObject", 400),

      R(StackObjectType::Empty, "Empty", 0), R(StackObjectType::Clothes, "Clothes", 1),
      R(StackObjectType::Pack, "Pack", 2), R(StackObjectType::Trash, "Trash", 3),
      R(StackObjectType::Money, "Money", 4), R(StackObjectType::Point, "Point", 5), R(StackObjectType::All, "All", 6),

      R(Trans::Player_Start, "Player_Start", 0), R(Trans::Player_ReStart, "Player_ReStart", 1),
      R(Trans::Employ_HR, "Employ_HR", 2), R(Trans::Employ_GoClothesStand, "Employ_GoClothesStand", 3),
      R(Trans::Employ_GoPackTable, "Employ_GoPackTable", 4), R(Trans::Employ_GoTrashCan, "Employ_GoTrashCan", 5),
      R(Trans::Customer_FirstStart, "Customer_FirstStart", 6), R(Trans::Customer_Init, "Customer_Init", 7),
      R(Trans::Customer_Door, "Customer_Door", 8), R(Trans::Customer_DoorOut, "Customer_DoorOut", 9),
      R(Trans::Customer_Inside, "Customer_Inside", 10), R(Trans::Customer_InsideOut, "Customer_InsideOut", 11),
      R(Trans::Customer_ClothesLine, "Customer_ClothesLine", 12),
      R(Trans::Customer_NewCounterLine, "Customer_NewCounterLine", 13),
      R(Trans::Customer_NewCounter, "Customer_NewCounter", 14), R(Trans::Customer_End, "Customer_End", 15),
      R(Trans::Delivery, "Delivery", 16), R(Trans::Car_Start, "Car_Start", 17),
      R(Trans::Car_TurnStart, "Car_TurnStart", 18), R(Trans::Car_TurnEnd, "Car_TurnEnd", 19),
      R(Trans::Car_Order, "Car_Order", 20), R(Trans::Car_End, "Car_End", 21), R(Trans::Car_Pause, "Car_Pause", 22),
      R(Trans::Car_AfterOrder, "Car_AfterOrder", 30),

      R(CustomerType::Normal, "Normal", 0), R(CustomerType::Vip, "Vip", 1), R(CustomerType::Utuber, "Utuber", 2),
      R(CustomerType::Delivery, "Delivery", 3), R(CustomerType::Call, "Call", 4), R(CustomerType::Doze, "Doze", 5),

      R(EmployeeType::Stop, "Stop", 0), R(EmployeeType::Move, "Move", 1),

      R(EmployeeSpawn::Counter, "Counter", 0), R(EmployeeSpawn::PackingTable, "PackingTable", 1),
      R(EmployeeSpawn::DrivingThr, "DrivingThr", 2), R(EmployeeSpawn::HR, "HR", 3),

      R(WorkKind::NoWork, "NoWork", 0), R(WorkKind::MachineToCounter, "MachineToCounter", 1),
      R(WorkKind::MachineToPack, "MachineToPack", 2), R(WorkKind::PackToDrivingThr, "PackToDrivingThr", 3),
      R(WorkKind::Cleaning, "Cleaning", 4), R(WorkKind::Celling, "Celling", 5), R(WorkKind::Packing, "Packing", 6),
      R(WorkKind::DriveThrCelling, "DriveThrCelling", 7), R(WorkKind::ToCounter, "ToCounter", 8),

      R(CarType::blue, "blue", 1), R(CarType::yellow, "yellow", 2), R(CarType::bus, "bus", 3),

      R(DoorType::Double, "Double", 0), R(DoorType::Auto, "Auto", 1), R(DoorType::MainAuto, "MainAuto", 2),

      R(FittingRoomState::Empty, "Empty", 0), R(FittingRoomState::Reservation, "Reservation", 1),
      R(FittingRoomState::Using, "Using", 2), R(FittingRoomState::Dirty, "Dirty", 3),
      R(FittingRoomState::Cleaning, "Cleaning", 4),

      R(SignType::Build, "Build", 0), R(SignType::Employ, "Employ", 1), R(SignType::Upgrade, "Upgrade", 2),
      R(SignType::UpgradeClothes, "UpgradeClothes", 3), R(SignType::Office_Build, "Office_Build", 4),
      R(SignType::Office_ChoiceBuild, "Office_ChoiceBuild", 5),

      R(ResourceType::Money, "Money", 0), R(ResourceType::Jewel, "Jewel", 1), R(ResourceType::Point, "Point", 2),

      R(RotationEventType::Speed, "Speed", 1), R(RotationEventType::Money, "Money", 2),
      R(RotationEventType::Stack, "Stack", 3), R(RotationEventType::Jewel, "Jewel", 4),

      R(GameState::Ready, "Ready", 0), R(GameState::Playing, "Playing", 1), R(GameState::Pause, "Pause", 2),

      R(StageState::None, "None", 0), R(StageState::YouAreHere, "YouAreHere", 1), R(StageState::Next, "Next", 2),
      R(StageState::Earning, "Earning", 3), R(StageState::OpenANewStore, "OpenANewStore", 4),

      R(MissionType::None, "None", 0), R(MissionType::CustomerSleeping, "CustomerSleeping", 1),
      R(MissionType::CustomerAngry, "CustomerAngry", 2), R(MissionType::CustomerYoutube, "CustomerYoutube", 3),
      R(MissionType::CustomerDelievery, "CustomerDelievery", 4), R(MissionType::EventPromotion, "EventPromotion", 5),
      R(MissionType::EventStarSession, "EventStarSession", 6), R(MissionType::RewardRoller, "RewardRoller", 7),
      R(MissionType::RewardMoneyBag, "RewardMoneyBag", 8), R(MissionType::RewardCart, "RewardCart", 9),

      R(AdType::NONE, "NONE", -1), R(AdType::APPOPEN, "APPOPEN", 0), R(AdType::INTERSTITIAL, "INTERSTITIAL", 1),
      R(AdType::REWARDED, "REWARDED", 2),

      R(SkinFlags::koala, "koala", 1), R(SkinFlags::rapper, "rapper", 2),
      R(SkinFlags::rainbowgirl, "rainbowgirl", 4), R(SkinFlags::cowboy, "cowboy", 8),
      R(SkinFlags::designer, "designer", 16), R(SkinFlags::pixelboy, "pixelboy", 32),
      R(SkinFlags::cat_uniform, "cat_uniform", 64), R(SkinFlags::canadaducks_uniform, "canadaducks_uniform", 128),
      R(SkinFlags::sammytigers_uniform, "sammytigers_uniform", 256),
      R(SkinFlags::rollerskates, "rollerskates", 512), R(SkinFlags::cart, "cart", 1024),
      R(SkinFlags::zaba_uniform, "zaba_uniform", 2048), R(SkinFlags::sidney_uniform, "sidney_uniform", 4096),
      R(SkinFlags::cussi_uniform, "cussi_uniform", 8192), R(SkinFlags::topepic_uniform, "topepic_uniform", 16384),
      R(SkinFlags::melonlulu_uniform, "melonlulu_uniform", 32768),
      R(SkinFlags::cat_uniform_fm, "cat_uniform_fm", 65536),
      R(SkinFlags::canadaducks_uniform_fm, "canadaducks_uniform_fm", 131072),
      R(SkinFlags::sammytigers_uniform_fm, "sammytigers_uniform_fm", 262144),
      R(SkinFlags::zaba_uniform_fm, "zaba_uniform_fm", 524288),
      R(SkinFlags::sidney_uniform_fm, "sidney_uniform_fm", 1048576),
      R(SkinFlags::cussi_uniform_fm, "cussi_uniform_fm", 2097152),
      R(SkinFlags::topepic_uniform_fm, "topepic_uniform_fm", 4194304),
      R(SkinFlags::melonlulu_uniform_fm, "melonlulu_uniform_fm", 8388608),

      R(FX::Fx_cool, "Fx_cool", 0), R(FX::Fx_thumbs, "Fx_thumbs", 1), R(FX::Fx_kiss, "Fx_kiss", 2),
      R(FX::Fx_sleep, "Fx_sleep", 3), R(FX::Fx_angry, "Fx_angry", 4), R(FX::Fx_utuberLike, "Fx_utuberLike", 5),
      R(FX::Fx_appear, "Fx_appear", 6),

      R(SFX::environment, "environment", 0), R(SFX::cash, "cash", 1), R(SFX::machine, "machine", 2),
      R(SFX::trash, "trash", 3), R(SFX::unlock_gauge, "unlock_gauge", 4), R(SFX::get_star, "get_star", 5),
      R(SFX::car_horn, "car_horn", 6), R(SFX::acquire_, "acquire_", 7), R(SFX::door_auto, "door_auto", 19),
      R(SFX::voice_, "voice_", 20),

      R(VibrateLevel::None, "None", 0), R(VibrateLevel::Light, "Light", 1), R(VibrateLevel::Medium, "Medium", 2),
      R(VibrateLevel::Heavy, "Heavy", 3), R(VibrateLevel::One_sec, "One_sec", 4),

      R(Languagemode::NONE, "NONE", -1), R(Languagemode::CHINESE_S, "CHINESE_S", 0),
      R(Languagemode::CHINESE_T, "CHINESE_T", 1), R(Languagemode::ENGLISH, "ENGLISH", 2),
      R(Languagemode::FRENCH, "FRENCH", 3), R(Languagemode::GERMAN, "GERMAN", 4),
      R(Languagemode::JAPANESE, "JAPANESE", 5), R(Languagemode::KOREAN, "KOREAN", 6),
      R(Languagemode::PORTUGUESE, "PORTUGUESE", 7), R(Languagemode::SPANISH, "SPANISH", 8),

      R(BuildType::dev, "dev", 0), R(BuildType::production, "production", 1),

      R(PlatformType::EDITOR, "EDITOR", 0), R(PlatformType::ANDROID, "ANDROID", 1),
      R(PlatformType::IPHONE, "IPHONE", 2),

      R(Layers::Default, "Default", 0), R(Layers::Player, "Player", 8), R(Layers::Employee, "Employee", 9),
      R(Layers::Customer, "Customer", 10), R(Layers::Clothes, "Clothes", 11), R(Layers::BgObject, "BgObject", 12),
      R(Layers::Car, "Car", 13),
  };
  // clang-format on

  std::map<std::string, size_t> rowsPerType;
  for (const Row& r : rows) {
    // Names the row in a failure message, such as "CarType.bus", since all rows fail on the same
    // lines.
    SCOPED_TRACE(r.type + "." + r.name);
    // A type's count starts at 0 on its first row. The comparison with the table sizes below fails
    // if a type is missing on either side, or if a row is left out or listed twice.
    ++rowsPerType[r.type];
    EXPECT_EQ(r.actual, r.expected);
    EXPECT_EQ(r.tableName, r.name);
    // No row expects INT32_MIN, so a parser that writes nothing is noticed. Starting from 0 would
    // hide that for the many enumerators whose number is 0.
    int32_t byName = INT32_MIN, byNumber = INT32_MIN;
    EXPECT_TRUE(r.parse(r.name, byName));
    EXPECT_EQ(byName, r.expected);
    // Tables may give a value as its number instead of its name, so "3" has to yield the same
    // CarType as "bus". The NONE entries cover negative text with "-1".
    EXPECT_TRUE(r.parse(std::to_string(r.expected), byNumber));
    EXPECT_EQ(byNumber, r.expected);
  }
  // A name table with a value the list above lacks would let a table name
  // something the game does not know.
  // clang-format off
  const std::map<std::string, size_t> tableSizes = {
      Size<ObjectType>(),   Size<StackObjectType>(),  Size<Trans>(),        Size<CustomerType>(),
      Size<EmployeeType>(), Size<EmployeeSpawn>(),    Size<WorkKind>(),     Size<CarType>(),
      Size<DoorType>(),     Size<FittingRoomState>(), Size<SignType>(),     Size<ResourceType>(),
      Size<RotationEventType>(), Size<GameState>(),   Size<StageState>(),   Size<MissionType>(),
      Size<AdType>(),       Size<SkinFlags>(),        Size<FX>(),           Size<SFX>(),
      Size<VibrateLevel>(), Size<Languagemode>(),     Size<BuildType>(),    Size<PlatformType>(),
      Size<Layers>(),
  };
  // clang-format on
  EXPECT_EQ(rowsPerType, tableSizes);
}

// Text is accepted only if the whole of it names a value or gives a number that the type knows.
// Being a valid integer is not enough, and what counts as known differs by type: -1 is refused for
// a waypoint but is a proper AdType.
TEST(Enums, ParsingRejectsWhatNamesNoValue) {
  struct Case {
    const char* what;
    bool parses;
  };
  // The calls run while the list is being built, and the loop below only reports them. Some inputs
  // would pass under a looser parser: "201x" begins with the number of Machine1, and 4294967296 is
  // 2^32, which cut down to 32 bits would be 0, a valid AdType. 16777216 is 2^24, one bit above
  // the highest skin, 8388608.
  const std::vector<Case> cases = {
      {"CarType 0 (kinds start at 1)", Parses<CarType>("0")},
      {"RotationEventType 0", Parses<RotationEventType>("0")},
      {"ObjectType in the gap 113 … 200", Parses<ObjectType>("150")},
      {"SFX in the gap 8 … 18", Parses<SFX>("8")},
      {"unknown name", Parses<ObjectType>("Machine3")},
      {"name in the wrong case", Parses<ObjectType>("door")},
      {"negative waypoint", Parses<Trans>("-1")},
      {"number with trailing text", Parses<ObjectType>("201x")},
      {"empty text", Parses<ObjectType>("  ")},
      {"number past int32", Parses<AdType>("4294967296")},
      {"skin bit nobody has", Parses<SkinFlags>("16777216")},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.parses) << c.what;

  // Starts from Door, which is 1, so that a parser resetting the value to 0 on failure would be
  // caught.
  ObjectType kept = ObjectType::Door;
  EXPECT_FALSE(EnumParse("nonsense", kept));
  EXPECT_EQ(kept, ObjectType::Door) << "a failed parse leaves the value alone";

  Trans t{};
  // Spaces and line ends around the text are ignored, as with a cell at the end of a table row. 23
  // is the second pause point, 22 + 1, hence the index 1 below.
  EXPECT_TRUE(EnumParse(" 23\r\n", t)) << "car pause points past the first have no names but are waypoints";
  EXPECT_EQ(CarPauseIndex(t), 1);
  // A value without a name gives empty text, so code that writes names out needs the number for
  // such waypoints.
  EXPECT_EQ(EnumName(t), "");
  SkinFlags owned{};
  // 520 is 512 + 8, two skins together. No single entry has that number, yet it parses because
  // each of its bits belongs to a known skin.
  EXPECT_TRUE(EnumParse("520", owned));
  EXPECT_EQ(owned, SkinFlags::cowboy | SkinFlags::rollerskates);
}

// These helpers turn numbers into indexes from 0 and back, so they rest on the values pinned
// above. Each range is tried at its first and last member and just outside, where an error of one
// would show.
TEST(Enums, FittingRoomsAndCarPausePoints) {
  struct RoomCase {
    ObjectType type;
    bool isRoom;
    int index;
  };
  // The index is the number minus 101, so FittingRoom1 gives 0 and FittingRoom12 gives 11. The
  // general FittingRoom, 100, is not itself a room. Anything outside 101 to 112 gives -1, which
  // callers must check before using it as an index.
  for (const RoomCase& c : std::vector<RoomCase>{{ObjectType::FittingRoom, false, -1},
                                                 {ObjectType::FittingRoom1, true, 0},
                                                 {ObjectType::FittingRoom12, true, 11},
                                                 {static_cast<ObjectType>(113), false, -1},
                                                 {ObjectType::Machine1, false, -1}}) {
    EXPECT_EQ(IsFittingRoom(c.type), c.isRoom) << ToInt(c.type);
    EXPECT_EQ(FittingRoomIndex(c.type), c.index) << ToInt(c.type);
  }
  EXPECT_EQ(FittingRoomType(0), ObjectType::FittingRoom1);
  EXPECT_EQ(FittingRoomType(11), ObjectType::FittingRoom12);
  // Twelve rooms have the indexes 0 to 11; the first index past them gives None and not the
  // unnamed number 113.
  EXPECT_EQ(FittingRoomType(12), ObjectType::None);

  // The index expected from each of the two helpers, with -1 where the waypoint is not of that
  // kind.
  struct CarCase {
    int32_t value;
    int before, after;
  };
  // Pause points before the order are 22 to 29 and those after it 30 to 37, eight of each, so 29
  // is index 7 of the first kind and 30 is index 0 of the second. No waypoint here belongs to
  // both. A ninth point before the order would run into the number of Car_AfterOrder.
  for (const CarCase& c : std::vector<CarCase>{
           {21, -1, -1}, {22, 0, -1}, {23, 1, -1}, {29, 7, -1}, {30, -1, 0}, {37, -1, 7}, {18, -1, -1}}) {
    // The cast is needed because most of these numbers have no enumerator.
    EXPECT_EQ(CarPauseIndex(static_cast<Trans>(c.value)), c.before) << c.value;
    EXPECT_EQ(CarAfterOrderIndex(static_cast<Trans>(c.value)), c.after) << c.value;
  }
  // The way back from index to waypoint: 22 + 7 = 29 here, and 30 + 2 = 32 on the next line.
  EXPECT_EQ(CarPausePoint(7), static_cast<Trans>(29));
  EXPECT_EQ(CarAfterOrderPoint(2), static_cast<Trans>(32));

  // 520 holds the bits 512 and 8. Cowboy is 8 and is found; koala is 1 and is not.
  EXPECT_TRUE(HasFlag(static_cast<SkinFlags>(520), SkinFlags::cowboy));
  EXPECT_FALSE(HasFlag(static_cast<SkinFlags>(520), SkinFlags::koala));
}
