// The shared data and the store records: debounced saves, their files, the
// store list, and what happens to a file that cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "saves_fixture.h"

namespace {

using game::GlobalData;
using game::SkinFlags;
using game::StageProfile;
using saves_testing::ReadText;
using saves_testing::WriteText;

// These tests run the shared data and the store records against real files in a test folder. A
// setter changes the record in memory and, for the shared data, starts a delayed save; tests
// either step time until it is written or call FlushPendingSave. Most then read the file's text,
// or call ResetRecords and Load to see what survives a restart. The later tests put damaged,
// unreadable, out of range or blocked files in the way and check the record, the file and the log
// together.
class GlobalDataTest : public saves_testing::SavesTest {
 protected:
  GlobalData& gd() { return *GlobalData::I(); }
  game::GlobalEvent& hub() { return *game::GlobalEvent::I(); }
  // The name must be one of the listed stores, since the reference returned comes from the pointer
  // that TryGetStage fills in.
  StageProfile& Profile(const std::string& name) {
    StageProfile* p = nullptr;
    EXPECT_TRUE(gd().TryGetStage(name, p)) << name;
    return *p;
  }
};

TEST_F(GlobalDataTest, TheAssetListsTheEightStoresInOrder) {
  const char* names[] = {"Stage1",        "Stage2.Cat",   "Stage3.CanadaDucks", "Stage4.Zaba", "Stage5.SammyTigers",
                         "Stage6.Sidney", "Stage7.Cussi", "Stage8.TopEpic"};
  ASSERT_EQ(gd().stageProfiles.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(gd().stageProfiles[i]) << i;
    EXPECT_EQ(gd().stageProfiles[i]->stageName, names[i]);
    // Keys follow the position in the list: index 0 has ST1 and index 7 has ST8. Code that
    // reorders the list would break this pairing with the names.
    EXPECT_EQ(gd().stageProfiles[i]->stageKey, "ST" + std::to_string(i + 1));
    EXPECT_GT(gd().stageProfiles[i]->curveRewards.Evaluate(1), 0);
    // The stack curve has to reach at least 50, the highest level a store record can hold.
    EXPECT_GE(gd().stageProfiles[i]->curveStacks.LastTime(), 50);
  }
}

// The ten changes are 0.04 s apart, so the last comes about 0.36 s after the first. At the first
// check the last change is 0.44 s old and the first 0.80 s old, and still nothing is written: each
// change starts the wait again. Another 0.1 s brings the last to 0.54 s and the single save
// happens.
TEST_F(GlobalDataTest, ABurstOfChangesIsWrittenOnceHalfASecondAfterTheLast) {
  int updates = 0;
  auto h = hub().eventGlobaldataUpdated.Subscribe([&](GlobalData&) { ++updates; });
  // With the time scale at 0, a wait counted in scaled time would never end and the test would
  // fail.
  engine::Time::SetTimeScale(0);  // the debounce runs on unscaled time
  for (int i = 1; i <= 10; ++i) {
    gd().SetMoney(i * 100);
    RunFor(0.04);
  }
  RunFor(0.4);
  EXPECT_FALSE(std::filesystem::exists(File("GlobalData.json")));
  EXPECT_EQ(updates, 0);
  RunFor(0.1);
  EXPECT_EQ(updates, 1);
  EXPECT_NE(ReadText(File("GlobalData.json")).find("\"money\": 1000"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(File("Stage8.TopEpic.json"))) << "every store record is rewritten too";
  RunFor(2);
  EXPECT_EQ(updates, 1);
  hub().eventGlobaldataUpdated.Unsubscribe(h);
}

TEST_F(GlobalDataTest, WritesItsFileInFieldOrder) {
  gd().stageProfilesCleared = {"Stage1"};
  gd().SetStagePrev("Stage2.Cat");
  gd().SetMoney(50);
  gd().SetJewel(3);
  gd().SetSkins(SkinFlags::cowboy);
  gd().SetSkins(SkinFlags::rollerskates);  // adds, never replaces
  gd().SetWorldmapSequence(false);
  // 520 is 512 + 8, so two bits are set: the second call kept the first skin.
  EXPECT_EQ(gd().Skins(), static_cast<SkinFlags>(520));
  EXPECT_TRUE(gd().HasPendingSave());
  // The flush writes at once without waiting for the delay, and leaves nothing pending that could
  // write again later.
  gd().FlushPendingSave();
  EXPECT_FALSE(gd().HasPendingSave());
  EXPECT_EQ(ReadText(File("GlobalData.json")),
            "{\n"
            "  \"stageProfilesCleared\": [\n"
            "    \"Stage1\"\n"
            "  ],\n"
            "  \"stagePrev\": \"Stage2.Cat\",\n"
            "  \"money\": 50,\n"
            "  \"jewel\": 3,\n"
            "  \"skinflags\": 520,\n"
            "  \"worldmapSequence\": false\n"
            "}");
  EXPECT_FALSE(std::filesystem::exists(File("GlobalData.json.tmp")));
  // The test never opens this store itself; being named as the previous store is what marks it
  // open. The time is taken from the record because it differs from run to run.
  EXPECT_EQ(ReadText(File("Stage2.Cat.json")),
            "{\n"
            "  \"isState\": 0,\n"
            "  \"isOpened\": true,\n"
            "  \"equipmentsPoint\": 0,\n"
            "  \"equipmentsMaxPoint\": 0,\n"
            "  \"employees\": 0,\n"
            "  \"levelcurrent\": 1,\n"
            "  \"timeLastChecked\": \"" +
                Profile("Stage2.Cat").timeLastChecked +
                "\",\n"
                "  \"lastEarning\": 0\n"
                "}");
}

TEST_F(GlobalDataTest, LoadsWhatWasSaved) {
  gd().Load();  // no file: fresh
  gd().SetStagePrev("Stage3.CanadaDucks");
  gd().SetMoney(777);
  gd().SetSkins(SkinFlags::koala);
  Profile("Stage3.CanadaDucks").SetEquipmentsPoint(42);
  Profile("Stage3.CanadaDucks").SetLevelCurrent(7);
  gd().FlushPendingSave();
  // The records in memory are reset between saving and loading, so the values checked below can
  // only come from the files. Stage1 was never opened and serves as the contrast.
  ResetRecords();

  gd().Load();
  EXPECT_EQ(gd().StagePrev(), "Stage3.CanadaDucks");
  EXPECT_EQ(gd().Money(), 777);
  EXPECT_EQ(gd().Skins(), SkinFlags::koala);
  StageProfile& p = Profile("Stage3.CanadaDucks");
  EXPECT_TRUE(p.IsOpened());
  EXPECT_EQ(p.EquipmentsPoint(), 42);
  EXPECT_EQ(p.LevelCurrent(), 7);
  EXPECT_FALSE(Profile("Stage1").IsOpened());
}

TEST_F(GlobalDataTest, FirstLoadResetsWithoutWriting) {
  int resets = 0;
  auto h = hub().eventGlobaldataReseted.Subscribe([&](GlobalData&) { ++resets; });
  engine::log::Capture logs;
  gd().Load();
  EXPECT_TRUE(logs.Contains("GlobalData - RESET"));
  EXPECT_TRUE(logs.Contains("Stage5.SammyTigers - RESET"));
  EXPECT_EQ(resets, 1);
  EXPECT_TRUE(gd().WorldmapSequence());
  // One second is twice the delay of a save, so a save started by the reset would have produced
  // the file by now.
  RunFor(1);
  EXPECT_FALSE(std::filesystem::exists(File("GlobalData.json")));
  hub().eventGlobaldataReseted.Unsubscribe(h);
}

// The old name is translated only when it is reported. The lookup of the current store gets no
// record for it, though it finds ST4 when the new name is stored.
TEST_F(GlobalDataTest, AnOldNameOfTheFourthStoreReadsAsTheNewOne) {
  struct Case {
    const char* stored;
    const char* reported;
    const char* current;  // the record TryGetStageCurrent finds, null for none
  } cases[] = {
      {"Stage4.Jaba", "Stage4.Zaba", nullptr},
      {"Stage4.Zaba", "Stage4.Zaba", "ST4"},
      {"Stage1", "Stage1", "ST1"},
      {"", "", nullptr},
  };
  for (const Case& c : cases) {
    gd().stagePrev = c.stored;
    EXPECT_EQ(gd().StagePrev(), c.reported) << c.stored;
    StageProfile* p = nullptr;
    EXPECT_EQ(gd().TryGetStageCurrent(p), c.current != nullptr) << c.stored;
    if (c.current && p) {
      EXPECT_EQ(p->stageKey, c.current);
    }
  }
}

// The steps share one state and depend on their order. After Stage3 the next store is Stage4, and
// going back to Stage1 still gives Stage4. Once Stage8 has been played nothing follows, so Stage2
// gives none as well.
TEST_F(GlobalDataTest, NextStoreFollowsTheFurthestPlayed) {
  struct Step {
    const char* prev;
    const char* next;  // null: none
  } steps[] = {
      {"", nullptr},
      {"Stage1", "Stage2.Cat"},
      {"Stage3.CanadaDucks", "Stage4.Zaba"},
      {"Stage1", "Stage4.Zaba"},  // going back keeps the furthest
      {"Stage8.TopEpic", nullptr},
      {"Stage2.Cat", nullptr},
  };
  for (const Step& s : steps) {
    gd().stagePrev = s.prev;
    StageProfile* next = gd().GetStageNext();
    EXPECT_EQ(next ? next->stageName : std::string("none"), s.next ? s.next : "none") << s.prev;
  }
}

TEST_F(GlobalDataTest, LevelCurrentStaysWithinOneAndFifty) {
  StageProfile& p = Profile("Stage1");
  // The pairs sit on both sides of each limit: 0 and -5 become 1, 49 and 50 stay, and 75 becomes
  // 50.
  for (auto [set, stored] : {std::pair{0, 1}, {1, 1}, {-5, 1}, {2, 2}, {49, 49}, {50, 50}, {75, 50}}) {
    p.SetLevelCurrent(set);
    EXPECT_EQ(p.LevelCurrent(), stored) << set;
  }
}

TEST_F(GlobalDataTest, StoreRecordSettersSaveAtOnceExceptLastEarning) {
  StageProfile& p = Profile("Stage2.Cat");
  int updates = 0;
  auto h = hub().eventStagedataUpdated.Subscribe([&](StageProfile& q) {
    EXPECT_EQ(&q, &p);
    ++updates;
  });
  // The last earning changes only in memory, with no event and no file. It reaches the disk with
  // the next setter that saves, here SetEmployees.
  p.SetLastEarning(99);
  EXPECT_EQ(updates, 0);
  EXPECT_FALSE(std::filesystem::exists(File("Stage2.Cat.json")));
  p.SetEmployees(3);
  EXPECT_EQ(updates, 1);
  std::string text = ReadText(File("Stage2.Cat.json"));
  EXPECT_NE(text.find("\"employees\": 3"), std::string::npos);
  EXPECT_NE(text.find("\"lastEarning\": 99"), std::string::npos);
  hub().eventStagedataUpdated.Unsubscribe(h);
}

TEST_F(GlobalDataTest, AStoreFileIsNeverLeftOnDiskWithoutTheGlobalData) {
  // A first start opens the first store and stops (a kill, a full disk)
  // before the global data's own save: the restart must find nothing to
  // keep aside, and the store still open.
  gd().Load();
  // This leaves the delayed save of the shared data pending. Opening the store saves at once and
  // has to write the shared data along with it, because a load that finds a store file but no
  // global data sets the store aside and starts it anew.
  gd().SetMoney(40);
  Profile("Stage1").SetIsOpened(true);
  ASSERT_TRUE(std::filesystem::exists(File("Stage1.json")));
  EXPECT_TRUE(std::filesystem::exists(File("GlobalData.json"))) << "the store's file went without the global data";
  ResetRecords();

  gd().Load();
  EXPECT_TRUE(KeptAside("Stage1").empty());
  EXPECT_TRUE(Profile("Stage1").IsOpened());
  EXPECT_EQ(gd().Money(), 40);
}

// The clock is replaced by a fixed base plus an offset the test moves, so no real time has to
// pass.
TEST_F(GlobalDataTest, EarningsClockCountsMinutes) {
  auto base = game::LocalTime::Clock::now();
  double offset = 0;
  game::LocalTime::SetClock([&] {
    return base + std::chrono::duration_cast<game::LocalTime::Clock::duration>(std::chrono::duration<double>(offset));
  });
  StageProfile& p = Profile("Stage1");
  p.TimeSetNow();
  // The stored time has whole seconds only, so the part of a second cut off from the base is added
  // to the difference. If the base lies 0.25 s past a full second, 90.5 minutes read as about
  // 90.504.
  double fraction = std::chrono::duration<double>(base - std::chrono::floor<std::chrono::seconds>(base)).count();
  offset = 90.5 * 60;
  EXPECT_NEAR(p.TimeGetDifference(), 90.5 + fraction / 60, 1e-6);

  // A text that cannot be read as a time counts as no time passed and is logged, so it brings no
  // earnings.
  p.timeLastChecked = "yesterday";
  engine::log::Capture logs;
  EXPECT_EQ(p.TimeGetDifference(), 0);
  EXPECT_TRUE(logs.Contains("is no time"));
}

// Every kind of unreadable file, for each of the three records: the copy
// is kept aside byte for byte, a warning names it, the record starts fresh,
// and neither the reset nor the next save touches the copy.
TEST_F(GlobalDataTest, AnUnreadableFileIsKeptAsideAndTheRecordStartsFresh) {
  struct Kind {
    const char* name;
    std::string text;
  } kinds[] = {
      {"cut short", "{\n  \"stageProfilesCleared\": [\n    \"Stage1\"\n  ],\n  \"money\": 12"},
      {"empty", ""},
      {"not JSON", "money = 5000"},
      {"wrong type", R"({"money": "5000", "isOpened": 1, "sound": "loud", "levelcurrent": 2.5})"},
      {"not an object", "[1, 2, 3]"},
  };
  // Each row joins a file name with the call that loads it and a test for the starting values, so
  // that all three records go through the same steps with every kind of damage.
  struct Record {
    const char* file;
    std::function<void()> load;
    std::function<bool()> isFresh;
  } records[] = {
      {"GlobalData", [&] { gd().Load(); }, [&] { return gd().Money() == 0 && gd().stageProfilesCleared.empty(); }},
      {"Stage2.Cat", [&] { Profile("Stage2.Cat").Load(); },
       [&] { return !Profile("Stage2.Cat").IsOpened() && Profile("Stage2.Cat").LevelCurrent() == 1; }},
      {"GlobalSetting", [&] { game::GlobalSetting::I()->Load(); },
       [&] { return game::GlobalSetting::I()->Sound() && game::GlobalSetting::I()->haptic; }},
  };
  for (const Record& r : records) {
    for (const Kind& k : kinds) {
      SCOPED_TRACE(std::string(r.file) + ", " + k.name);
      ResetRecords();
      // Copies kept from the kind before are deleted, or the count of exactly one below would
      // include them.
      for (const auto& f : KeptAside(r.file)) std::filesystem::remove(f);
      // The fields are set directly because the setters would start a save. Their values differ
      // from the fresh ones, so isFresh holds only if the load really reset the record.
      gd().money = 5;
      Profile("Stage2.Cat").isOpened = true;
      game::GlobalSetting::I()->sound = false;
      game::GlobalSetting::I()->haptic = false;
      WriteText(File(std::string(r.file) + ".json"), k.text);

      engine::log::Capture logs;
      r.load();
      EXPECT_TRUE(r.isFresh());
      auto kept = KeptAside(std::string(r.file) + ".json");
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(ReadText(kept[0]), k.text);
      EXPECT_TRUE(logs.Contains(kept[0].string()));
      EXPECT_TRUE(logs.Contains("FAILED ]") || logs.Contains("Load failed"));

      // Both records are changed and flushed, and the shared data is reset once more, to show that
      // none of this writes to the copy.
      gd().SetMoney(1);
      game::GlobalSetting::I()->SetSound(true);
      gd().FlushPendingSave();
      game::GlobalSetting::I()->FlushPendingSave();
      gd().Reset();
      EXPECT_EQ(ReadText(kept[0]), k.text);
    }
  }
}

// Without readable global data every store starts again, but the store
// records still on disk are kept aside first, never deleted.
TEST_F(GlobalDataTest, StoreRecordsAreKeptAsideWhenTheGlobalDataCannotBeRead) {
  // The three cases are an empty file, one cut short, and null for no file at all. The list type
  // is spelled out because it cannot be deduced from string literals mixed with nullptr.
  for (const char* purse : std::initializer_list<const char*>{"", "{\"money\": 12", nullptr}) {
    SCOPED_TRACE(purse ? purse : "no file");
    ResetRecords();
    for (const char* f : {"Stage2.Cat", "Stage3.CanadaDucks", "GlobalData"})
      for (const auto& kept : KeptAside(f)) std::filesystem::remove(kept);
    const std::string store = R"({"isState": 1, "isOpened": true, "equipmentsPoint": 40, "levelcurrent": 6})";
    WriteText(File("Stage2.Cat.json"), store);
    std::filesystem::remove(File("Stage3.CanadaDucks.json"));
    if (purse)
      WriteText(File("GlobalData.json"), purse);
    else
      std::filesystem::remove(File("GlobalData.json"));

    engine::log::Capture logs;
    gd().Load();
    EXPECT_FALSE(Profile("Stage2.Cat").IsOpened()) << "the store starts again";
    auto kept = KeptAside("Stage2.Cat.json");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(kept[0]), store);
    EXPECT_TRUE(logs.Contains(kept[0].string()));
    EXPECT_TRUE(KeptAside("Stage3.CanadaDucks.json").empty()) << "a store without a file has nothing to keep";
  }
}

// A file this run may not read is not damaged: it stays where it is and is
// not saved over, and the run goes on with a fresh record in memory. (Root
// reads every file, so a root test reads as "nobody".)
TEST_F(GlobalDataTest, AFileThatMayNotBeReadIsLeftAsItIsAndNotSavedOver) {
  const std::string purse = R"({"money": 4321, "jewel": 9})";
  WriteText(File("GlobalData.json"), purse);
  std::filesystem::permissions(File("GlobalData.json"), std::filesystem::perms::none);
  // The folder is opened to everyone so that the user switched to below can still reach it; only
  // the file itself then refuses to be read.
  std::filesystem::permissions(dir(), std::filesystem::perms::all);
  engine::log::Capture logs;
  const bool root = ::geteuid() == 0;
  if (root) {
    // Only the effective user changes. The real user stays root, which is what allows the switch
    // back to 0 after the load.
    ASSERT_EQ(::seteuid(65534), 0);
  }
  gd().Load();
  if (root) {
    ASSERT_EQ(::seteuid(0), 0);
  }
  EXPECT_EQ(gd().Money(), 0) << "the run goes on fresh";
  EXPECT_TRUE(logs.Contains("it is left as it is, and this run does not save over it"));
  EXPECT_TRUE(KeptAside("GlobalData").empty());

  gd().SetMoney(10);
  gd().FlushPendingSave();
  // A second change and flush is needed to prove that the notice about not saving is logged once
  // and not at each save.
  gd().SetMoney(20);
  gd().FlushPendingSave();
  // The permissions come back before the comparison, since the test itself could not read the file
  // otherwise.
  std::filesystem::permissions(File("GlobalData.json"), std::filesystem::perms::owner_all);
  EXPECT_EQ(ReadText(File("GlobalData.json")), purse);
  EXPECT_EQ(logs.Count("a file this run could not read is kept as it is"), 1) << "said once";
}

// Values out of range in the purse and the store records are brought into
// range as they are read.
TEST_F(GlobalDataTest, ValuesOutOfRangeAreClampedOnLoad) {
  // The jewel count is within range and must come through unchanged, which shows that one bad
  // value does not discard the rest of the file.
  WriteText(File("GlobalData.json"), R"({"money": -50, "jewel": 7})");
  WriteText(File("Stage2.Cat.json"), R"({"isOpened": true, "levelcurrent": 999, "lastEarning": -3})");
  engine::log::Capture logs;
  gd().Load();
  EXPECT_EQ(gd().Money(), 0);
  EXPECT_EQ(gd().Jewel(), 7);
  EXPECT_EQ(Profile("Stage2.Cat").LevelCurrent(), StageProfile::kLevelMax);
  EXPECT_EQ(Profile("Stage2.Cat").LastEarning(), 0);
  EXPECT_TRUE(Profile("Stage2.Cat").IsOpened());
  EXPECT_TRUE(logs.Contains("money 0 (was -50)"));
  EXPECT_TRUE(logs.Contains("levelcurrent 50 (was 999)"));
}

// Unchanged store records are not rewritten, but a file that something else
// has touched since is.
TEST_F(GlobalDataTest, ASaveRestoresAFileTouchedBehindItsBack) {
  // The first flush puts every store file on disk. One is then overwritten and another removed,
  // while their records in memory stay the same.
  gd().SetMoney(5);
  gd().FlushPendingSave();
  std::string written = ReadText(File("Stage1.json"));
  WriteText(File("Stage1.json"), "{}");
  std::filesystem::remove(File("Stage2.Cat.json"));
  // A new amount gives the flush something to save; the store records did not change, so only the
  // state of their files can cause the rewrite.
  gd().SetMoney(6);
  gd().FlushPendingSave();
  EXPECT_EQ(ReadText(File("Stage1.json")), written);
  EXPECT_TRUE(std::filesystem::exists(File("Stage2.Cat.json")));
}

TEST_F(GlobalDataTest, AFileThatCannotBeWrittenLeavesTheStateAndSaysSo) {
  // A folder under the file's own name makes the final rename fail after the temporary file is
  // written. The temporary file must be cleaned up, the folder left alone and the money kept in
  // memory.
  std::filesystem::create_directory(File("GlobalData.json"));  // in the way of the rename
  engine::log::Capture logs;
  gd().SetMoney(321);
  gd().FlushPendingSave();
  EXPECT_TRUE(logs.Contains("Serializer Save FAILED ] "));
  EXPECT_TRUE(logs.Contains(File("GlobalData.json").string()));
  EXPECT_EQ(gd().Money(), 321);
  EXPECT_TRUE(std::filesystem::is_directory(File("GlobalData.json")));
  EXPECT_FALSE(std::filesystem::exists(File("GlobalData.json.tmp")));
}

}  // namespace
