// Saves that land together: the purse and the store's record are written as
// one, a save interrupted half-way is finished at the next start, and a
// journal that cannot be trusted is kept aside without being applied.
#include "game/data/save_batch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/platform/preferences.h"
#include "game/data/player_prefs_ext.h"
#include "game/data/save_load_data.h"
#include "saves_fixture.h"

namespace {

using game::GlobalData;
using game::SaveBatch;
using game::SaveLoadData;
using game::UserData;
namespace fs = std::filesystem;

class SaveTogether : public saves_testing::SavesTest {
 protected:
  void SetUp() override {
    SavesTest::SetUp();
    if (HasFatalFailure()) return;
    record_.PayFor_machine1 = 250;
    SaveLoadData::SetCurrentStore([this] { return SaveLoadData::CurrentStore{&record_, 1}; });
  }
  fs::path Journal() const { return File(std::string(SaveBatch::kJournalName) + ".json"); }
  int PurseOnDisk() const {
    nlohmann::json doc = nlohmann::json::parse(saves_testing::ReadText(File("GlobalData.json")), nullptr, false);
    return doc.is_object() ? doc.value("money", -1) : -1;
  }

  UserData record_;
};

TEST_F(SaveTogether, ThePurseAndTheStoreRecordAreWrittenByEitherSave) {
  GlobalData& data = *GlobalData::I();
  data.money = 500;
  ASSERT_TRUE(SaveLoadData::SaveCurrent());
  EXPECT_EQ(PurseOnDisk(), 500);
  EXPECT_EQ(SaveLoadData::Load(1)->PayFor_machine1, 250);
  EXPECT_FALSE(fs::exists(Journal()));

  // The purse's own save carries the store's record with it.
  data.money = 380;
  record_.PayFor_machine1 = 370;
  data.SaveNowWithoutWaiting();
  EXPECT_EQ(PurseOnDisk(), 380);
  EXPECT_EQ(SaveLoadData::Load(1)->PayFor_machine1, 370);
  EXPECT_FALSE(fs::exists(Journal()));
}

TEST_F(SaveTogether, ASaveStoppedHalfWayIsFinishedAtTheNextStart) {
  GlobalData& data = *GlobalData::I();
  data.money = 500;
  ASSERT_TRUE(SaveLoadData::SaveCurrent());

  // The purse's file cannot be replaced this time (its temporary file is in
  // the way), the store's record can: on disk they disagree, as after a stop
  // between the two writes, and only the journal holds the whole save.
  data.money = 380;
  record_.PayFor_machine1 = 370;
  fs::create_directory(File("GlobalData.json.tmp"));
  SaveLoadData::SaveCurrent();
  EXPECT_EQ(PurseOnDisk(), 500);
  EXPECT_EQ(SaveLoadData::Load(1)->PayFor_machine1, 370);
  ASSERT_TRUE(fs::exists(Journal()));

  fs::remove(File("GlobalData.json.tmp"));
  EXPECT_GE(SaveBatch::Recover(), 2);
  EXPECT_EQ(PurseOnDisk(), 380);
  EXPECT_EQ(SaveLoadData::Load(1)->PayFor_machine1, 370);
  EXPECT_FALSE(fs::exists(Journal()));
  EXPECT_EQ(SaveBatch::Recover(), 0);
}

TEST_F(SaveTogether, AJournalThatCannotBeTrustedIsKeptAsideAndNotApplied) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"not JSON", "{\"files\":[{\"name\":\"GlobalData.json\",\"te"},
      {"a file outside the data folder", R"({"files":[{"name":"../escape.json","text":"{}"}],"preferences":[]})"},
      {"a file in a sub-folder", R"({"files":[{"name":"sub/GlobalData.json","text":"{}"}],"preferences":[]})"},
      {"no list of preferences", R"({"files":[{"name":"GlobalData.json","text":"{\"money\":999}"}]})"},
      {"a text that is a number", R"({"files":[{"name":"GlobalData.json","text":7}],"preferences":[]})"},
  };
  GlobalData::I()->money = 500;
  ASSERT_TRUE(SaveLoadData::SaveCurrent());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::path& kept : KeptAside(SaveBatch::kJournalName)) fs::remove(kept);
    saves_testing::WriteText(Journal(), c.text);
    EXPECT_EQ(SaveBatch::Recover(), 0);
    EXPECT_EQ(PurseOnDisk(), 500);
    EXPECT_FALSE(fs::exists(dir().parent_path() / "escape.json"));
    EXPECT_FALSE(fs::exists(Journal()));
    EXPECT_EQ(KeptAside(SaveBatch::kJournalName).size(), 1u);
  }
}

// The real preference store on a disk that refuses the store record's
// writes while `Refuse(true)`, as a full disk does: the database is there,
// the purse's small file still fits, the record's text does not.
class SaveOnAFullDisk : public SaveTogether {
 protected:
  void SetUp() override {
    SaveTogether::SetUp();
    if (HasFatalFailure()) return;
    db_ = File("prefs.sqlite").string();
    Reopen();
    const std::string key = game::PlayerPrefsExt::StoredKey(SaveLoadData::RecordKey(1), true);
    ASSERT_EQ(sqlite3_open(db_.c_str(), &control_), SQLITE_OK);
    const std::string sql =
        "CREATE TABLE IF NOT EXISTS refuse(on_ INTEGER); INSERT INTO refuse VALUES(0);"
        "CREATE TRIGGER full_disk BEFORE INSERT ON prefs WHEN NEW.key = '" +
        key + "' AND (SELECT on_ FROM refuse) BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;";
    ASSERT_EQ(sqlite3_exec(control_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(control_);
  }
  void TearDown() override {
    if (control_) sqlite3_close(control_);
    SaveTogether::TearDown();
  }
  void Refuse(bool on) {
    const std::string sql = std::string("UPDATE refuse SET on_ = ") + (on ? "1" : "0");
    ASSERT_EQ(sqlite3_exec(control_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // What a restart reads: the store opened anew from its file.
  void Reopen() { engine::platform::Preferences::Install(engine::platform::Preferences::OpenSqlite(db_)); }
  int RecordOnDisk() {
    Reopen();
    std::optional<UserData> r = SaveLoadData::Load(1);
    return r ? r->PayFor_machine1 : -1;
  }

  // A whole save with 500 in the purse; then 120 coins go from the piles
  // into the purse and are saved while the record cannot be written.
  void SaveThenMoveCoinsWhileTheDiskRefuses() {
    GlobalData& data = *GlobalData::I();
    data.money = 500;
    ASSERT_TRUE(SaveLoadData::SaveCurrent());
    Refuse(true);
    data.money = 620;
    record_.PayFor_machine1 = 130;
    SaveLoadData::SaveCurrent();
  }

  std::string db_;
  sqlite3* control_ = nullptr;
};

TEST_F(SaveOnAFullDisk, ASaveWhoseRecordDoesNotFitLeavesTheLastWholeSaveForARestart) {
  // A restart must find the purse and the record of one save, never the
  // new purse with the old piles (the coins twice).
  SaveThenMoveCoinsWhileTheDiskRefuses();
  Refuse(false);
  EXPECT_GE(SaveBatch::Recover(), 0);
  const int purse = PurseOnDisk(), paid = RecordOnDisk();
  EXPECT_TRUE((purse == 500 && paid == 250) || (purse == 620 && paid == 130))
      << "a restart finds the purse " << purse << " with the record's " << paid;
}

TEST_F(SaveOnAFullDisk, ASaveThatDidNotLandIsWrittenWholeOnceThereIsRoom) {
  SaveThenMoveCoinsWhileTheDiskRefuses();

  // Room again: the next save, though nothing changed since, writes the
  // record that did not fit.
  Refuse(false);
  SaveLoadData::SaveCurrent();
  EXPECT_FALSE(fs::exists(Journal()));
  EXPECT_EQ(PurseOnDisk(), 620);
  EXPECT_EQ(RecordOnDisk(), 130);
}

}  // namespace
