#pragma once
// An import's record of the copies it puts into the destination, kept in
// the user's data folder until the media database has committed their
// records. The database commits its records in runs (see
// CDatabaseImportFinisher), so a program killed during an import would
// leave copies that the catalogue does not know as imported, without the
// author and the categories the user chose. Each copy is named here before
// it takes its name in the destination, and marked done once its record is
// committed; the next start records what a killed program left undone.
//
// The record begins with the import's settings and their sum, written to a
// temporary file and renamed into place; the copies are appended as they
// go. A line cut by the kill is no copy. The record is only ever followed
// to write the catalogue records of files that are there with the size the
// copy had, never to touch a file.

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/WinTypes.h"

class ImportJournal {
 public:
  struct Settings {
    std::string author;  // empty: the file's own
    bool ignoreExifDate = false;
    std::string categories;  // CCategoryList::ToText; empty for none
    bool operator==(const Settings&) const = default;
  };
  struct Copy {
    std::string target;  // drive form
    uint64_t size = 0;
    bool hasPhotoDate = false;
    SYSTEMTIME photoDate{};
  };
  struct Record {
    Settings settings;
    // The copies whose records were not committed, in the order they went.
    std::vector<Copy> undone;
  };

  ImportJournal() = default;
  ImportJournal(const ImportJournal&) = delete;
  ImportJournal& operator=(const ImportJournal&) = delete;
  // The record goes unless a copy it names was never recorded.
  ~ImportJournal();

  // A copy is about to take its name; any thread. A record of other
  // settings is left for the next start, and a new one begins.
  void Placing(const Settings& settings, const Copy& copy);
  // The copy did not take its name after all.
  void NotPlaced(const std::string& target);
  // The copy's record is written in the run to be committed next.
  void Recorded(const std::string& target);
  // The run is committed: its copies are done, and with no copy left
  // undone the record goes.
  void Committed();

  static std::string Encode(const Settings& settings);
  static std::string CopyLines(const Copy& copy);
  static std::string DoneLines(const std::string& target);
  // False for a record whose settings do not read back whole.
  static bool Decode(std::string_view text, Record& record);
  // The records of programs that are gone (at start this one's own id counts
  // as gone too) and their paths.
  static std::vector<std::pair<std::string, Record>> Abandoned(bool atStart);

 private:
  bool OpenLocked(const Settings& settings);
  void AppendLocked(const std::string& lines);
  void CloseLocked();

  std::mutex m_lock;
  Settings m_settings;
  std::string m_path;
  HANDLE m_file = nullptr;
  // Targets named, neither not placed nor committed; and those recorded in
  // the open run.
  std::multiset<std::string> m_undone;
  std::vector<std::string> m_recorded;
};
