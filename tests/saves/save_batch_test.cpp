// Saves that land together: the purse and the store's record are written as
// one, a save interrupted half-way is finished at the next start, and a
// journal that cannot be trusted is kept aside without being applied.
#include "game/data/save_batch.h"

#include <gtest/gtest.h>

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

}  // namespace
