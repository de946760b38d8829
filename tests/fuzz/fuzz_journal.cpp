// Feeds any file to the start's replay of the save journal
// ("SaveJournal.json", which finishes a save the last run left half
// written). It must never crash, never write outside the data folder, and
// never leave a journal it applied in place.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "game/data/save_batch.h"

namespace fs = std::filesystem;

namespace {
fs::path gRoot, gData;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::SetLevel(engine::log::Level::Off);
  gRoot = fs::temp_directory_path() / ("coastique-fuzz-journal-" + std::to_string(getpid()));
  gData = gRoot / "data";
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(gRoot, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fs::remove_all(gRoot);
  fs::create_directories(gData);
  if (!engine::platform::DataFolder::Set(gData)) std::abort();
  engine::platform::Preferences::Install(engine::platform::Preferences::MakeInMemory());
  const fs::path journal = gData / (std::string(game::SaveBatch::kJournalName) + ".json");
  {
    std::ofstream out(journal, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  game::SaveBatch::ForgetUnsaved();
  const int applied = game::SaveBatch::Recover();
  // A journal that was applied is gone; one that is broken is kept aside.
  // (One whose records cannot be written stays for the next start.)
  if (applied > 0 && fs::exists(journal)) std::abort();
  for (const auto& e : fs::directory_iterator(gRoot))
    if (e.path() != gData) std::abort();  // a journal wrote outside the data folder
  engine::platform::Preferences::Install(nullptr);
  return 0;
}
