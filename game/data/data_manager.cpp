// Reading the data tables into records, and the named single-cell lookups.
#include "game/data/data_manager.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/preferences.h"

namespace game {

namespace {

// Turns the text tables into typed records and answers single-cell lookups. Awake fills the
// dictionaries that do not depend on the store, and Init refills the unlock and upgrade ones for
// the current store. Both go through LoadRecords, which hands each data line as a LineCells to a
// small reader and keeps the record if no cell failed. The named lookups share nothing with those
// dictionaries: they parse their table on each call, pick the line by its key columns and fall
// back to a computed row number when the table has no such columns.
constexpr char kDataManagerLog[] = "DataManager";

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(kBlank);
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(kBlank) - b + 1);
}

// The comma-separated cells of one line of a record table, read by column
// with a type. The first cell that does not fit logs one line naming the
// table, the line and the column, and the line is then dropped.
class LineCells {
 public:
  // The loop runs one step past the last character so that the final cell is stored too: "4,,7"
  // gives "4", "" and "7", and a trailing comma gives one more empty cell. Quotes have no meaning
  // here. The cells are views, so the text behind the line must outlive this object.
  LineCells(std::string_view table, int lineNumber, std::string_view line) : table_(table), line_(lineNumber) {
    size_t start = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
      if (i == line.size() || line[i] == ',') {
        cells_.push_back(Trim(line.substr(start, i - start)));
        start = i + 1;
      }
    }
  }

  bool Ok() const { return ok_; }

  // The number must fill the whole cell: "12" passes, while "12.0", "12a" and an empty cell fail.
  // On failure `out` keeps its value.
  bool Int(size_t col, std::string_view field, int32_t& out) {
    if (!Has(col, field)) return false;
    std::string_view c = Body(cells_[col]);
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(c.data(), c.data() + c.size(), v);
    if (c.empty() || ec != std::errc() || ptr != c.data() + c.size()) return Fail(col, field, "is not a whole number");
    out = v;
    return true;
  }

  bool Float(size_t col, std::string_view field, float& out) {
    if (!Has(col, field)) return false;
    std::string_view c = Body(cells_[col]);
    float v = 0;
    auto [ptr, ec] = std::from_chars(c.data(), c.data() + c.size(), v, std::chars_format::general);
    // The finite test is needed because from_chars also parses "inf" and "nan".
    if (c.empty() || ec != std::errc() || ptr != c.data() + c.size() || !std::isfinite(v))
      return Fail(col, field, "is not a number");
    out = v;
    return true;
  }

  template <class E>
  bool Enum(size_t col, std::string_view field, E& out) {
    int32_t v = 0;
    if (!Int(col, field, v)) return false;
    if (!EnumValueIsValid<E>(v)) return Fail(col, field, fmt::format("is no {}", EnumTypeName<E>()));
    out = static_cast<E>(v);
    return true;
  }

 private:
  // from_chars takes no leading plus, so "+5" is read as "5". "+-5" keeps its plus and therefore
  // fails.
  static std::string_view Body(std::string_view c) {
    if (c.size() > 1 && c.front() == '+' && c[1] != '-') c.remove_prefix(1);
    return c;
  }

  bool Has(size_t col, std::string_view field) {
    if (!ok_) return false;
    if (col < cells_.size()) return true;
    ok_ = false;
    engine::log::Error(kDataManagerLog,
                       "{}, line {} (key {}): column {} '{}' is missing (the line has {} columns); line skipped",
                       table_, line_ + 1, line_ - 1, col, field, cells_.size());
    return false;
  }

  bool Fail(size_t col, std::string_view field, std::string_view what) {
    ok_ = false;
    engine::log::Error(kDataManagerLog, "{}, line {} (key {}), column {} '{}': '{}' {}; line skipped", table_,
                       line_ + 1, line_ - 1, col, field, cells_[col], what);
    return false;
  }

  std::string_view table_;
  int line_;
  std::vector<std::string_view> cells_;
  bool ok_ = true;
};

// Reads every data line of a record table into `dict` under line number − 1
// (the header is line 0). `fill` reads one line and returns false to leave it
// out without complaint (another store's line). Blank lines are passed over.
// A missing table logs "<shownName> 파일이 없음" and leaves `dict` as it is.
template <class Rec, class Fill>
void LoadRecords(std::string_view table, std::string_view shownName, std::map<int, Rec>& dict, Fill fill) {
  std::optional<std::string> text = engine::Resources::LoadText("tables/" + std::string(table));
  if (!text) {
    engine::log::Error(kDataManagerLog, "{} 파일이 없음", shownName);
    return;
  }
  std::string_view all = *text;
  if (all.substr(0, 3) == "\xEF\xBB\xBF") all.remove_prefix(3);
  int lineNumber = 0;
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    std::string_view line = all.substr(start, end - start);
    if (lineNumber > 0 && !Trim(line).empty()) {
      LineCells cells(table, lineNumber, line);
      Rec rec{};
      if (fill(cells, lineNumber - 1, rec) && cells.Ok()) dict.insert_or_assign(lineNumber - 1, rec);
    }
    // Counted for blank and broken lines as well, so a bad line leaves a gap and does not move the
    // later keys.
    ++lineNumber;
    start = end + 1;
  }
}

// `k` walks the columns, so "level" is column 1 with an idx column and column 0 without one, where
// the key stands in for idx. The result is true in either case; a bad cell is caught by
// LoadRecords through Ok().
bool ReadCustomer(LineCells& c, int key, CustomerData& r, bool hasIdx) {
  size_t k = 0;
  if (hasIdx) {
    c.Int(k++, "idx", r.idx);
  } else {
    r.idx = key;
  }
  c.Int(k++, "level", r.level);
  c.Enum(k++, "type", r.type);
  c.Int(k++, "num", r.num);
  c.Int(k++, "gender", r.gender);
  c.Int(k++, "hair", r.hair);
  return true;
}

// The row of a named table, or nothing with a log line naming what is missing.
std::optional<CsvValue> NamedCell(std::string_view table, int row, std::string_view name) {
  std::vector<CsvRow> rows = CSVReader::Read(table);
  if (row < 0 || row >= static_cast<int>(rows.size()) || rows[static_cast<size_t>(row)].empty()) {
    engine::log::Error(kDataManagerLog, "{}: Error: Data for line {} is null.", table, row);
    return std::nullopt;
  }
  const CsvRow& r = rows[static_cast<size_t>(row)];
  auto it = r.find(name);
  if (it == r.end()) {
    engine::log::Error(kDataManagerLog, "{}: Error: Data for key {} not found.", table, name);
    return std::nullopt;
  }
  return it->second;
}

// One cell of the line whose key columns hold `keys` ("STAGE" 2, "LEVEL" 3),
// so that a broken line costs only its own key instead of shifting every
// later one. A table without those columns is read by position (`row`).
std::optional<CsvValue> KeyedCell(std::string_view table, std::initializer_list<std::pair<std::string_view, int>> keys,
                                  int row, std::string_view name) {
  std::vector<CsvRow> rows = CSVReader::Read(table);
  const bool keyed = std::any_of(rows.begin(), rows.end(), [&](const CsvRow& r) {
    return std::all_of(keys.begin(), keys.end(), [&](const auto& k) { return r.find(k.first) != r.end(); });
  });
  if (!keyed) return NamedCell(table, row, name);
  for (const CsvRow& r : rows) {
    // A key cell that is no whole number equals no key, so its line is passed over. The first
    // matching line decides, even when it lacks the wanted column.
    const bool match = std::all_of(keys.begin(), keys.end(), [&](const auto& k) {
      auto it = r.find(k.first);
      return it != r.end() && CsvInt(it->second) == k.second;
    });
    if (!match) continue;
    auto it = r.find(name);
    if (it == r.end()) {
      engine::log::Error(kDataManagerLog, "{}: Error: Data for key {} not found.", table, name);
      return std::nullopt;
    }
    return it->second;
  }
  // Builds the text for the log, such as "stage 2, level 3". A keyed table does not fall back to
  // the row number, so an absent line is reported and not answered with another line's value.
  std::string wanted;
  for (const auto& k : keys) {
    std::string key(k.first);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    wanted += (wanted.empty() ? "" : ", ") + key + " " + std::to_string(k.second);
  }
  engine::log::Error(kDataManagerLog, "{}: Error: no line for {}.", table, wanted);
  return std::nullopt;
}

engine::Ref<DataManager>& Cached() {
  static engine::Ref<DataManager> ref;
  return ref;
}

engine::Ref<engine::GameObject>& CachedContainer() {
  static engine::Ref<engine::GameObject> ref;
  return ref;
}

}  // namespace

// The cache is filled only after AddComponent returns. Nothing that runs inside that call may use
// Instance(): it would find the cache empty and make a second object.
DataManager* DataManager::Instance() {
  if (DataManager* d = Cached().Get()) return d;
  engine::GameObject* go = engine::GameObject::Create("DataManager");
  CachedContainer() = go;
  DataManager* d = go->AddComponent<DataManager>();
  Cached() = d;
  return d;
}

engine::GameObject* DataManager::Container() { return CachedContainer().Get(); }

int DataManager::StageNumber() { return engine::platform::Preferences::Get().GetInt("StageNumber", 1); }

void DataManager::Awake() { LoadRecordTables(); }

// Column positions are fixed here; the names passed along serve the log messages and are not
// compared with the header. The readers ignore the result of each cell because a failure stays
// recorded in the LineCells.
void DataManager::LoadRecordTables() {
  LoadRecords("customer_st1", "customer_st1", customerDataDict_,
              [](LineCells& c, int key, CustomerData& r) { return ReadCustomer(c, key, r, true); });
  LoadRecords("CustomerTuto", "CustomerTuto", custTutoDataDict_,
              [](LineCells& c, int key, CustomerData& r) { return ReadCustomer(c, key, r, false); });
  LoadRecords("customer_sale", "customer_sale", custSaleDataDict_,
              [](LineCells& c, int key, CustomerData& r) { return ReadCustomer(c, key, r, false); });
  LoadRecords("car_st1", "car_st1", carDataDict_, [](LineCells& c, int, CarData& r) {
    c.Int(0, "index", r.index);
    c.Enum(1, "type", r.type);
    c.Int(2, "num", r.num);
    return true;
  });
  LoadRecords("rotation", "rotation", rtDataDict_, [](LineCells& c, int, RotationData& r) {
    c.Int(0, "idx", r.idx);
    c.Enum(1, "type", r.type);
    c.Int(2, "time", r.time);
    c.Int(3, "intervalTime", r.intervalTime);
    return true;
  });
  LoadRecords("mission", "missionDB", missionDataDict_, [](LineCells& c, int, MissionData& r) {
    c.Int(0, "index", r.index);
    c.Enum(1, "type", r.type);
    c.Int(2, "lv", r.lv);
    c.Int(3, "num", r.num);
    c.Int(4, "rewardType", r.rewardType);
    c.Int(5, "rewardNum", r.rewardNum);
    return true;
  });
  LoadRecords("officePoint", "officePoint", officeDataDict_, [](LineCells& c, int, OfficePointData& r) {
    c.Int(0, "idx", r.idx);
    c.Int(1, "space", r.space);
    c.Int(2, "point", r.point);
    return true;
  });
}

void DataManager::Init() {
  // Cleared first, because LoadRecords only adds or replaces: rows of the previous store would
  // otherwise remain under keys the new one does not use. If a table is missing, its dictionary
  // stays empty.
  unlockDataDic_.clear();
  upgradeDataDic_.clear();
  LoadRecords("unlockTable", "unlockTable", unlockDataDic_, [](LineCells& c, int, s_UnlockData& r) {
    c.Enum(0, "id", r.id);
    c.Int(1, "point", r.point);
    // Store 1 is in column 2 and store 8 in column 9. A line with fewer price columns is dropped
    // whole.
    for (size_t s = 0; s < r.priceArr.size(); ++s) c.Int(2 + s, fmt::format("price{}", s + 1), r.priceArr[s]);
    return true;
  });
  const int store = StageNumber();
  LoadRecords("upTable", "upTable", upgradeDataDic_, [store](LineCells& c, int, s_GimmickData& r) {
    int32_t lineStore = 0;
    // Another store's line is left before its other cells are read, so a bad cell there is not
    // reported now.
    if (!c.Int(0, "store", lineStore) || lineStore != store) return false;
    c.Int(1, "level", r.level);
    c.Int(2, "counter_cost", r.counter_cost);
    c.Float(3, "counter_speed", r.counter_speed);
    c.Int(4, "machine1_cost", r.machine1_cost);
    c.Int(5, "machine2_cost", r.machine2_cost);
    c.Float(6, "machine_speed", r.machine1_speed);
    r.machine2_speed = r.machine1_speed;
    c.Int(7, "machine_max", r.machine1_max);
    r.machine2_max = r.machine1_max;
    c.Int(8, "pack_cost", r.pack_cost);
    c.Float(9, "pack_speed", r.pack_speed);
    c.Int(10, "pack_max", r.pack_max);
    c.Int(11, "drive_cost", r.drive_cost);
    c.Int(12, "drive_bonus", r.drive_bonus);
    return true;
  });
}

std::optional<CsvValue> DataManager::loadLevelData(int level, std::string_view name) {
  return KeyedCell("lvTable", {{"LEVEL", level}}, level - 1, name);
}

// For level 3 of store 2 the fallback row is 3 + 12 − 6 = 9, as store 2 holds rows 6 to 11.
std::optional<CsvValue> DataManager::loadHRUP_Data(int level, std::string_view name) {
  const int store = StageNumber();
  return KeyedCell("HRUPTable", {{"STAGE", store}, {"LEVEL", level}}, HRUPRow(level, store), name);
}

// For level 1 of store 2 the fallback row is 1 + 8 − 5 = 4, the first one after the four rows of
// store 1.
std::optional<CsvValue> DataManager::loadSpecialReward(int level, std::string_view name) {
  const int store = StageNumber();
  return KeyedCell("specialReward", {{"STAGE", store}, {"LEVEL", level}}, RewardRow(level, store), name);
}

std::optional<CsvValue> DataManager::loadRotationReward(int level, std::string_view name) {
  const int store = StageNumber();
  return KeyedCell("rotationReward", {{"STAGE", store}, {"LEVEL", level}}, RewardRow(level, store), name);
}

std::optional<CsvValue> DataManager::loadOfficelReward(int spaceId) {
  return KeyedCell("officeMoney", {{"SPACE", spaceId}}, spaceId, DATA_OFFICE_REWARD_MONEY);
}

}  // namespace game
