// The object tags that trigger handlers compare to recognise the other body.
// Stage objects must carry exactly these texts.
#pragma once

#include <array>
#include <string_view>

namespace game::tags {

inline constexpr char kBuildSign[] = "BuildSign";              // a money build sign
inline constexpr char kBuildSign_point[] = "BuildSign_point";  // a point build sign
inline constexpr char kClothesStand[] = "ClothesStand";
inline constexpr char kClothesBox[] = "ClothesBox";  // the outfit-change box
inline constexpr char kMachine[] = "Machine";
inline constexpr char kPackTable[] = "PackTable";
inline constexpr char kPackTableMove[] = "PackTableMove";  // the packing table's carry-out zone
inline constexpr char kDrivingThr[] = "DrivingThr";
inline constexpr char kTrashCan[] = "TrashCan";
inline constexpr char kFittingRoom[] = "FittingRoom";
inline constexpr char kHR[] = "HR";
inline constexpr char kUpgrade[] = "Upgrade";
inline constexpr char kMoneyBundle[] = "MoneyBundle";
inline constexpr char kRotationEvent[] = "RotationEvent";
inline constexpr char kSaleEvent[] = "SaleEvent";
inline constexpr char kFanSignEvent[] = "FanSignEvent";
inline constexpr char kWorkPlace[] = "WorkPlace";                  // the drive-through's cashier post
inline constexpr char kWorkPlace_counter[] = "WorkPlace_counter";  // the counter's cashier post
inline constexpr char kCustomer[] = "Customer";
inline constexpr char kDoor_in[] = "Door_in";
inline constexpr char kDoor_out[] = "Door_out";
inline constexpr char kDoor_close[] = "Door_close";
inline constexpr char kSingleDoor[] = "SingleDoor";

// Every tag above, for the scene tools that check a store's objects.
inline constexpr std::array<std::string_view, 23> kAll = {
    kBuildSign,     kBuildSign_point, kClothesStand, kClothesBox,   kMachine,    kPackTable,
    kPackTableMove, kDrivingThr,      kTrashCan,     kFittingRoom,  kHR,         kUpgrade,
    kMoneyBundle,   kRotationEvent,   kSaleEvent,    kFanSignEvent, kWorkPlace,  kWorkPlace_counter,
    kCustomer,      kDoor_in,         kDoor_out,     kDoor_close,   kSingleDoor,
};

}  // namespace game::tags
