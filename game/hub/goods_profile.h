// The goods the player can get: a goods profile is an authored settings
// asset under assets/settings/Goods/ ("Goods/Cash1"), read once per run and
// shared. It sits beside the hub because its texts are localised and its
// grants change the global data.
// Its "type" names the kind:
//
//   GoodsProfileMoney  a money bundle paid in jewels (the shop's cash packs)
//   GoodsProfileJewel  jewels, as a gift for watching an ad or for real money
//   ItemProfileSkin    one of the player's 22 skins and how it is unlocked
//
// The money bundle is an IPurchasable: it knows its price and amount texts,
// whether it can be bought now and what buying it grants.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/settings_asset.h"
#include "game/core/enums.h"

namespace game {

class IPurchasable {
 public:
  virtual ~IPurchasable() = default;
  virtual std::string Icon() const = 0;
  virtual std::string Price() const = 0;
  virtual std::string Amount() const = 0;
  virtual bool CanPurchase() const = 0;
  // Takes the price and grants the good; the texts name what was granted
  // (empty when nothing was).
  virtual std::vector<std::string> Purchased() = 0;
};

class GoodsProfile : public engine::SettingsAsset {
 public:
  std::string alias;
  std::string descriptions;
  std::string icon;       // the sprite's name
  std::string iconColor;  // its tint, "#RRGGBB"; empty: white
  bool IsPriceJewel = false;
  int priceJewel = 0;

  bool Read(const nlohmann::json& data) override;

  // The profile at "settings/<path>.json", read the first time and shared
  // after; null (with a log line) when the file is missing, broken or of an
  // unknown type.
  static std::shared_ptr<GoodsProfile> Load(const std::string& path);
  // Forgets every profile read (the tests change the files).
  static void ClearCache();

 protected:
  // Reads the fields of the derived kind after the common ones.
  virtual bool ReadOwn(const nlohmann::json& /*data*/, std::string& /*error*/) { return true; }
};

class GoodsProfileMoney : public GoodsProfile, public IPurchasable {
 public:
  bool IsMoney = true;
  int money = 0;

  std::string Icon() const override { return icon; }
  std::string Price() const override;
  std::string Amount() const override;
  bool CanPurchase() const override;
  std::vector<std::string> Purchased() override;

 protected:
  bool ReadOwn(const nlohmann::json& data, std::string& error) override;
};

// Jewels: `IsAd` ones come for one rewarded ad; the others cost real money
// through the store's purchase port (`productId`).
class GoodsProfileJewel : public GoodsProfile {
 public:
  int jewel = 0;
  bool IsAd = false;
  std::string productId;
  std::string priceText;  // the price the store shows ("$0.99")

 protected:
  bool ReadOwn(const nlohmann::json& data, std::string& error) override;
};

class ItemProfileSkin : public GoodsProfile {
 public:
  static constexpr int kAbilityCount = 6;

  SkinFlags skins = static_cast<SkinFlags>(0);
  std::string AnalyticsStr;
  std::string LocalizationStr;  // name key in table "ui"
  // 0 free, 1 the hot offer (bought through the shop), 2 money, ads or
  // jewels, 3 reaching a store.
  int unlockType = 0;
  int Price = 0;
  int AdView = 0;
  int Jewel = 0;
  int stageNumber = 0;
  int AblityType = 0;  // 1: the bonuses multiply; else they add
  int StaffSpeed = 0, Speed = 0, StaffCapacity = 0, Capacity = 0, PriceSingle = 0, PriceBox = 0;

  std::string Icon() const { return icon; }
  // The skin id (1 … 22) written in `alias`; 0 when it is not a number.
  int Id() const;
  // StaffSpeed, Speed, StaffCapacity, Capacity, PriceSingle, PriceBox.
  std::vector<int> Abilities() const;

 protected:
  bool ReadOwn(const nlohmann::json& data, std::string& error) override;
};

// The skins in the order the skin screen lists them, from the asset
// "Goods/SkinList" (its "skins": the profiles' paths), read once per run.
// Profiles that do not read are left out with a log line.
std::vector<std::shared_ptr<ItemProfileSkin>> LoadSkinProfiles(const std::string& listPath = "Goods/SkinList");

}  // namespace game
