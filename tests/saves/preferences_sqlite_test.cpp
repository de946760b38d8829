// The SQLite preference store: values and their types survive a reopen,
// every set is committed at once, and an unreadable database is kept aside.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "saves_fixture.h"
#include "support/temp_folder.h"

namespace {

using engine::platform::Preferences;
namespace fs = std::filesystem;

class SqlitePrefs : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_);
    dir_ = folder_.path();
    path_ = (dir_ / "prefs.sqlite").string();
  }
  std::unique_ptr<Preferences> Open() { return Preferences::OpenSqlite(path_); }
  std::vector<fs::path> Aside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("prefs.sqlite.unreadable-", 0) == 0) out.push_back(e.path());
    return out;
  }

  testing_support::TempFolder folder_{"prefs"};
  fs::path dir_;
  std::string path_;
};

// A replay copies a save entry by entry: every entry comes out as a typed
// text that sets the same value again, floats bit for bit, in key order.
TEST_F(SqlitePrefs, EntriesCopyIntoAnotherStoreExactly) {
  auto p = Open();
  ASSERT_TRUE(p);
  p->SetString("b text", "two words\nand a line");
  p->SetFloat("a float", 0.1f);
  p->SetFloat("c tiny", 1.0e-40f);
  p->SetInt("d int", -2147483647 - 1);
  p->SetString("e empty", "");
  const auto entries = p->Entries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].first, "a float");
  EXPECT_EQ(entries[3], (std::pair<std::string, std::string>{"d int", "i -2147483648"}));
  auto copy = Preferences::MakeInMemory();
  for (const auto& [key, typed] : entries) EXPECT_TRUE(copy->SetEntry(key, typed)) << key;
  EXPECT_EQ(copy->Entries(), entries);
  EXPECT_EQ(copy->GetFloat("a float", 0), 0.1f);
  EXPECT_EQ(copy->GetFloat("c tiny", 0), 1.0e-40f);
  EXPECT_EQ(copy->GetString("b text", "?"), "two words\nand a line");
  for (const char* bad : {"", "i", "i x", "i 12x", "f", "q 1", "s"}) EXPECT_FALSE(copy->SetEntry("bad", bad)) << bad;
  EXPECT_FALSE(copy->HasKey("bad"));
}

TEST_F(SqlitePrefs, KeepsValuesAndTypesAcrossAReopen) {
  {
    // The inner scope closes this connection before the file is opened again.
    auto p = Open();
    ASSERT_TRUE(p);
    p->SetInt("StageNumber", 3);
    p->SetFloat("SpeedPlus", 0.75f);
    p->SetString("OfficeMoneyArr", "1,2,3,0,0,0");
    p->SetString("empty", "");
    p->SetInt("retyped", 5);
    p->SetString("retyped", "five");  // the last type wins
    p->SetInt("gone", 1);
    p->DeleteKey("gone");
  }
  auto p = Open();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetInt("StageNumber", -1), 3);
  // 0.75 has an exact binary form, so plain equality is fair here.
  EXPECT_EQ(p->GetFloat("SpeedPlus", -1), 0.75f);
  EXPECT_EQ(p->GetString("OfficeMoneyArr", "?"), "1,2,3,0,0,0");
  // HasKey tells a stored empty text from a missing key.
  EXPECT_TRUE(p->HasKey("empty"));
  EXPECT_EQ(p->GetString("empty", "?"), "");
  EXPECT_EQ(p->GetString("retyped", "?"), "five");
  EXPECT_FALSE(p->HasKey("gone"));

  // A key read as another type reads as the default.
  EXPECT_EQ(p->GetFloat("StageNumber", -1), -1);
  EXPECT_EQ(p->GetString("StageNumber", "?"), "?");
  EXPECT_EQ(p->GetInt("SpeedPlus", -1), -1);
  EXPECT_EQ(p->GetInt("OfficeMoneyArr", -1), -1);
  // The integer 5 is gone: the text replaced it under the same key and does not sit beside it.
  EXPECT_EQ(p->GetInt("retyped", -1), -1);
  EXPECT_EQ(p->GetInt("missing", 42), 42);
}

TEST_F(SqlitePrefs, DeleteAllEmptiesTheStoreForGood) {
  {
    auto p = Open();
    p->SetInt("a", 1);
    p->SetString("b", "x");
    p->DeleteAll();
    EXPECT_FALSE(p->HasKey("a"));
    // The store has to stay usable after being emptied, so a value set afterwards must survive the
    // reopen.
    p->SetInt("c", 3);
    p->Save();
  }
  auto p = Open();
  EXPECT_FALSE(p->HasKey("a"));
  EXPECT_FALSE(p->HasKey("b"));
  EXPECT_EQ(p->GetInt("c", 0), 3);
}

// A set is committed before it returns: another connection sees it while
// the first is still open and has never called Save (as after a crash).
TEST_F(SqlitePrefs, EverySetIsCommittedAtOnce) {
  auto writer = Open();
  writer->SetInt("IsGetClearJewel", 1);
  writer->SetFloat("StaffSpeedPlus", 1.5f);
  auto reader = Open();
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->GetInt("IsGetClearJewel", 0), 1);
  EXPECT_EQ(reader->GetFloat("StaffSpeedPlus", 0), 1.5f);
}

// An entry the store cannot read (its type and its value disagree) is kept
// under another key before the game can write over it, and read as absent.
TEST_F(SqlitePrefs, AnEntryOfAnUnknownFormIsKeptAsideNotOverwritten) {
  Open()->SetString("Stage1", "the encrypted record");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET type = 0 WHERE key = 'Stage1'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  engine::log::Capture log;
  auto p = Open();
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->HasKey("Stage1"));
  EXPECT_TRUE(log.Contains("entry 'Stage1'"));
  EXPECT_TRUE(log.Contains("kept aside as 'Stage1.unreadable-"));
  p->SetString("Stage1", "a fresh record");
  p.reset();

  // Both are in the database: the fresh record under its key, the old one
  // aside with its text as it was; a later open leaves the aside entry be.
  engine::log::Capture again;
  p = Open();
  EXPECT_EQ(p->GetString("Stage1", ""), "a fresh record");
  EXPECT_FALSE(again.Contains("unknown form"));
  p.reset();
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT key, value FROM prefs WHERE key LIKE 'Stage1.unreadable-%'", -1, &s, nullptr),
      SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), "the encrypted record");
  EXPECT_EQ(sqlite3_step(s), SQLITE_DONE) << "kept aside once";
  sqlite3_finalize(s);
  sqlite3_close(db);
}

TEST_F(SqlitePrefs, ExtremeValuesSurvive) {
  {
    auto p = Open();
    p->SetInt("min", std::numeric_limits<int>::min());
    p->SetInt("max", std::numeric_limits<int>::max());
    p->SetFloat("inf", INFINITY);
    p->SetFloat("nan", NAN);
    // The explicit length keeps the zero byte; built from the bare literal, the string would end
    // after the a.
    p->SetString("nul", std::string("a\0b", 3));
    p->SetString("utf8", "\xed\x95\x9c\xea\xb8\x80");
  }
  auto p = Open();
  EXPECT_EQ(p->GetInt("min", 0), std::numeric_limits<int>::min());
  EXPECT_EQ(p->GetInt("max", 0), std::numeric_limits<int>::max());
  EXPECT_EQ(p->GetFloat("inf", 0), INFINITY);
  // NaN is unequal even to itself, so EXPECT_EQ would fail. SQLite also turns a NaN bound as a
  // number into NULL, which makes this value worth its own check.
  EXPECT_TRUE(std::isnan(p->GetFloat("nan", 0)));
  EXPECT_EQ(p->GetString("nul", ""), std::string("a\0b", 3));
  EXPECT_EQ(p->GetString("utf8", ""), "\xed\x95\x9c\xea\xb8\x80");
}

TEST_F(SqlitePrefs, UnreadableDatabaseIsKeptAsideAndAFreshOneMade) {
  const std::string garbage = "this was never a database, but it might be someone's only copy of their progress";
  saves_testing::WriteText(path_, garbage);
  engine::log::Capture logs;
  auto p = Open();
  ASSERT_TRUE(p);
  EXPECT_TRUE(logs.Contains("kept aside as"));
  auto aside = Aside();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(saves_testing::ReadText(aside[0]), garbage);
  EXPECT_TRUE(logs.Contains(aside[0].string()));

  p->SetInt("fresh", 1);
  // Closes the store first, so that the next Open has to read the fresh file from disk.
  p.reset();
  EXPECT_EQ(Open()->GetInt("fresh", 0), 1);
  EXPECT_EQ(Aside().size(), 1u) << "the fresh store opens without complaint";
}

TEST_F(SqlitePrefs, AFolderThatCannotHoldTheStoreGivesNoStore) {
  engine::log::Capture logs;
  // SQLite creates a missing file but not a missing folder, so opening fails and the caller gets
  // null to deal with.
  EXPECT_EQ(Preferences::OpenSqlite((dir_ / "missing-folder" / "prefs.sqlite").string()), nullptr);
  EXPECT_TRUE(logs.Contains("cannot open the preference store"));
}

}  // namespace
