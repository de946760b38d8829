// Goods profiles: reading the assets, and the money bundle's trade.
#include "game/hub/goods_profile.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/summary.h"
#include "game/core/port.h"
#include "game/data/global_data.h"
#include "game/data/json_fields.h"
#include "game/hub/localization.h"

namespace game {

namespace {

// Turns authored goods assets into shared profile objects and carries out the jewel-for-money
// trade. Loading a profile reads its asset twice: first for the type name, which picks the class,
// then into an object of that class, where the common fields are read before the class's own. The
// skin list loads its entries the same way, so a skin reached by path and through the list is one
// object. Results are kept in a cache that belongs to the current runtime.
constexpr const char* kGoodsLog = "Goods";

// The profiles read so far, kept for the world's life (a test's fresh world
// reads its own assets).
struct GoodsCache : engine::Service {
  // Keyed by the path as given to Load. Only profiles that read completely are stored.
  std::map<std::string, std::shared_ptr<GoodsProfile>> profiles;
  std::map<std::string, std::vector<std::shared_ptr<ItemProfileSkin>>> skinLists;
};

// Null without a current runtime; loading then still works, but each call reads the assets again.
GoodsCache* GoodsCacheOf() {
  return engine::Runtime::HasCurrent() ? &engine::Runtime::Current().Get<GoodsCache>() : nullptr;
}

// The names must match exactly. An unknown one gives null, which Load reports.
std::shared_ptr<GoodsProfile> MakeGoodsOfType(const std::string& type) {
  if (type == "GoodsProfileMoney") return std::make_shared<GoodsProfileMoney>();
  if (type == "GoodsProfileJewel") return std::make_shared<GoodsProfileJewel>();
  if (type == "ItemProfileSkin") return std::make_shared<ItemProfileSkin>();
  if (type == "GoodsProfile") return std::make_shared<GoodsProfile>();
  return nullptr;
}

// Plain below four digits, else two decimals of K, M or B, cut rather
// than rounded, so 1999 reads 1.99K. The screens' own counters add the
// smaller unit size; a profile's texts stay plain.
std::string GoodsKilo(int num) {
  // The length counts a minus sign, so -123 passes this test, fits no unit below and comes out
  // plain at the end.
  const std::string plain = std::to_string(num);
  if (plain.size() < 4) return plain;
  static constexpr struct {
    int64_t div;
    const char* unit;
  } kUnits[] = {{1000000000, "B"}, {1000000, "M"}, {1000, "K"}};
  // Largest unit first, so the first one that fits is the right one: 1050000 skips B and stops at
  // M.
  for (const auto& u : kUnits) {
    if (num < u.div && num > -u.div) continue;
    // Widened before multiplying, since a large int times 100 would overflow. 1999 * 100 / 1000
    // gives 199, which prints as 1.99.
    const int64_t hundredths = static_cast<int64_t>(num) * 100 / u.div;
    // The remainder of a negative number is negative too, so abs keeps a second minus sign out:
    // -1500 gives -150 and prints -1.50.
    std::string v = fmt::format("{}.{:02}", hundredths / 100, std::abs(hundredths % 100));
    // 1.50K reads 1.5K, 2.00K reads 2K.
    while (v.back() == '0') v.pop_back();
    // The dot also stops the loop above from eating zeros of the whole part: 10000 goes from 10.00
    // to "10." to 10.
    if (v.back() == '.') v.pop_back();
    return v + u.unit;
  }
  return plain;
}

}  // namespace

bool GoodsProfile::Read(const nlohmann::json& data) {
  FieldReader r(data);
  r.Text("alias", alias);
  r.Text("descriptions", descriptions);
  r.Text("icon", icon);
  r.Text("iconColor", iconColor);
  r.Bool("IsPriceJewel", IsPriceJewel);
  r.Int("priceJewel", priceJewel);
  std::string error;
  // ReadOwn runs only when the common fields are good, and may rely on them: the skin's check
  // needs `alias`. The message takes its reason from whichever of the two failed.
  if (!r.Ok() || !ReadOwn(data, error)) {
    engine::log::Error(kGoodsLog, "Goods ] profile '{}' is broken: {}", alias, r.Ok() ? error : r.Error());
    return false;
  }
  return true;
}

std::shared_ptr<GoodsProfile> GoodsProfile::Load(const std::string& path) {
  GoodsCache* cache = GoodsCacheOf();
  if (cache)
    if (auto it = cache->profiles.find(path); it != cache->profiles.end()) return it->second;
  // The type first, then the profile of that type.
  struct TypeOnly : engine::SettingsAsset {
    std::string type;
    bool Read(const nlohmann::json& data) override {
      FieldReader r(data);
      r.Text("type", type);
      return r.Ok();
    }
  } probe;
  std::shared_ptr<GoodsProfile> p;
  if (engine::SettingsAsset::LoadInto(probe, path)) {
    p = MakeGoodsOfType(probe.type);
    if (!p) engine::log::Error(kGoodsLog, "Goods ] profile '{}' has the unknown type '{}'", path, probe.type);
  }
  // A profile that fails halfway is dropped, so callers do not see one partly filled. Failures are
  // not cached, and the next call tries the file again.
  if (p && !engine::SettingsAsset::LoadInto(*p, path)) p.reset();
  if (cache && p) cache->profiles[path] = p;
  return p;
}

void GoodsProfile::ClearCache() {
  // Both maps go together, because the lists hold pointers to the old profiles. Profiles that
  // callers still hold stay valid through their shared pointers.
  if (GoodsCache* cache = GoodsCacheOf()) {
    cache->profiles.clear();
    cache->skinLists.clear();
  }
}

// --- the money bundle ---

bool GoodsProfileMoney::ReadOwn(const nlohmann::json& data, std::string& error) {
  FieldReader r(data);
  r.Bool("IsMoney", IsMoney);
  r.Int("money", money);
  if (!r.Ok()) error = r.Error();
  return r.Ok();
}

// Shortened for display, so a price of 2500 reads 2.5K.
std::string GoodsProfileMoney::Price() const { return GoodsKilo(priceJewel); }

std::string GoodsProfileMoney::Amount() const { return GoodsKilo(money); }

bool GoodsProfileMoney::CanPurchase() const {
  const GlobalData* data = GlobalData::I();
  return data && data->Jewel() >= priceJewel;
}

std::vector<std::string> GoodsProfileMoney::Purchased() {
  GlobalData* data = GlobalData::I();
  // Checks the balance again instead of relying on an earlier CanPurchase, so the subtraction
  // cannot go below zero: 50 jewels at a price of 50 leave 0.
  if (!data || data->Jewel() < priceJewel) return {};
  data->SetJewel(data->Jewel() - priceJewel);
  if (!IsMoney || money <= 0) return {};
  data->SetMoney(data->Money() + money);
  // The run's money books count bought money with the rewards.
  engine::Summary::Add("money_rewards", money);
  // Names the exact sum, where Amount() shortens it: 2550 stays 2550 here and reads 2.55K there.
  return {fmt::format("{} {}", Port<Localization>::Get().Localize("ui", "money"), money)};
}

// --- jewels ---

bool GoodsProfileJewel::ReadOwn(const nlohmann::json& data, std::string& error) {
  FieldReader r(data);
  r.Int("jewel", jewel);
  r.Bool("IsAd", IsAd);
  r.Text("productId", productId);
  r.Text("priceText", priceText);
  if (!r.Ok()) error = r.Error();
  return r.Ok();
}

// --- skins ---

bool ItemProfileSkin::ReadOwn(const nlohmann::json& data, std::string& error) {
  FieldReader r(data);
  r.Enum("skins", skins);
  r.Text("AnalyticsStr", AnalyticsStr);
  r.Text("LocalizationStr", LocalizationStr);
  r.Int("unlockType", unlockType);
  r.Int("Price", Price);
  r.Int("AdView", AdView);
  r.Int("Jewel", Jewel);
  r.Int("stageNumber", stageNumber);
  r.Int("AblityType", AblityType);
  r.Int("StaffSpeed", StaffSpeed);
  r.Int("Speed", Speed);
  r.Int("StaffCapacity", StaffCapacity);
  r.Int("Capacity", Capacity);
  r.Int("PriceSingle", PriceSingle);
  r.Int("PriceBox", PriceBox);
  if (!r.Ok()) {
    error = r.Error();
    return false;
  }
  // Rejects the whole profile, so code that uses a loaded skin meets only the four known unlock
  // kinds.
  if (unlockType < 0 || unlockType > 3) {
    error = fmt::format("unlockType {} is none of 0 … 3", unlockType);
    return false;
  }
  // Catches an empty alias, one with other characters, and "0", as Id() gives 0 for each.
  if (Id() < 1) {
    error = fmt::format("alias '{}' is no skin id", alias);
    return false;
  }
  return true;
}

int ItemProfileSkin::Id() const {
  int id = 0;
  for (char c : alias) {
    // The limit is tested before the multiplication, which keeps a long row of digits from
    // overflowing: id is at most 1000 here, so the next value is at most 10009. It does not hold
    // the id to the range of real skins.
    if (c < '0' || c > '9' || id > 1000) return 0;
    id = id * 10 + (c - '0');
  }
  return id;
}

std::vector<int> ItemProfileSkin::Abilities() const {
  // Callers can tell the values apart only by position, so a new ability has to keep this order
  // and kAbilityCount in step.
  return {StaffSpeed, Speed, StaffCapacity, Capacity, PriceSingle, PriceBox};
}

std::vector<std::shared_ptr<ItemProfileSkin>> LoadSkinProfiles(const std::string& listPath) {
  GoodsCache* cache = GoodsCacheOf();
  if (cache)
    if (auto it = cache->skinLists.find(listPath); it != cache->skinLists.end()) return it->second;
  struct SkinList : engine::SettingsAsset {
    std::vector<std::string> skins;
    bool Read(const nlohmann::json& data) override {
      FieldReader r(data);
      r.TextList("skins", skins);
      if (!r.Ok()) engine::log::Error(kGoodsLog, "Goods ] the skin list is broken: {}", r.Error());
      return r.Ok();
    }
  } list;
  std::vector<std::shared_ptr<ItemProfileSkin>> out;
  // A list that cannot be read gives an empty result that is not cached, so a later call tries
  // again.
  if (!engine::SettingsAsset::LoadInto(list, listPath)) return out;
  for (const std::string& path : list.skins) {
    // The cast gives null both for a profile that failed to load and for one of another kind, so
    // either is skipped and the rest keep their order.
    auto skin = std::dynamic_pointer_cast<ItemProfileSkin>(GoodsProfile::Load(path));
    if (skin)
      out.push_back(std::move(skin));
    else
      engine::log::Error(kGoodsLog, "Goods ] '{}' in the skin list is no skin; it is left out", path);
  }
  // Stored even when entries were left out; those stay missing until ClearCache, although Load
  // itself would retry them.
  if (cache) cache->skinLists[listPath] = out;
  return out;
}

}  // namespace game
