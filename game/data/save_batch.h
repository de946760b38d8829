// Saves that land together or not at all. The purse lives in GlobalData.json,
// the store's piles, payments and tutorial number in its preference record;
// a stop between writing one and the other would bring money back twice or
// lose it. While a SaveBatch is open, the JSON files and preference texts
// written are collected; closing the outermost batch writes them all to one
// journal file first ("SaveJournal.json", replaced atomically), then to
// their places, then removes the journal. A start that finds a journal
// (the last run stopped in between) finishes writing it before anything is
// read, so a restart always finds a state that existed.
//
//   { SaveBatch batch; Serializer::SaveJson("GlobalData", data); SaveLoadData::Save(1, record); }
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace game {

class SaveBatch {
 public:
  static constexpr const char* kJournalName = "SaveJournal";

  // Opens a batch, or joins the one already open.
  SaveBatch();
  // The outermost batch writes what was collected.
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

  static bool IsOpen();

  // Called by the writers while a batch is open: the file or preference
  // entry is written when the batch closes (a later write of the same one
  // replaces the earlier). A delete drops what was collected for it.
  static void TakeFile(const std::filesystem::path& path, std::string text);
  static void TakePreference(const std::string& storedKey, std::string value);
  static void DropFile(const std::filesystem::path& path);
  // Drops what this batch collected only: a save that did not land keeps
  // its entry to write again (DropUnsavedPreference for a delete).
  static void DropPreference(const std::string& storedKey);
  static void DropUnsavedPreference(const std::string& storedKey);

  // A save that could not be written (the disk is full) is kept and written
  // again, whole, with the next save. The text kept for a file, or null:
  // reading the file reads this instead, so the run goes on from the state
  // it last saved rather than the older one on disk.
  static const std::string* UnsavedText(const std::filesystem::path& path);
  // Drops the saves kept that way (a new data folder: tests).
  static void ForgetUnsaved();

  // Called as each batch starts writing (development: the crash tests
  // trace what every save held); empty to stop.
  static void SetCommitObserver(std::function<void()> observer);

  // At start, before any save is read: finishes a journal the last run left
  // behind (an unreadable one is kept aside with a warning and not applied)
  // and removes the temporary files interrupted writes left in the data
  // folder. The number of records the journal put in place.
  static int Recover();
};

}  // namespace game
