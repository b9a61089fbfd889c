#pragma once
// A batch's record of the pictures whose edit files (".jpx") travel with
// them, kept in the user's data folder while the batch runs. Each picture
// moves in one step with its edit file: the edit file first, the picture
// after it. The record says which step was under way, so a program killed
// inside a step leaves enough behind for the next start (or the next batch
// of any program) to put the edit file back beside its picture: beside the
// new name when the picture got there, beside the old one when it did not.
//
// The record is written to a temporary file, flushed and renamed into
// place; the steps are appended to it as they start and end. A record that
// does not read back whole is ignored. It names pictures only and is only
// ever followed to move one picture's edit file between that picture's two
// names, never to replace a file.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/WinTypes.h"

class EditFileJournal {
 public:
  struct Entry {
    std::string source;  // the pictures' paths in drive form
    std::string target;
  };
  struct Batch {
    DWORD operation = 0;  // a CMediaFileOperation code: move, copy or rename
    std::vector<Entry> entries;
    // The step under way when the record was left: started, never ended.
    int openStep = -1;
  };

  EditFileJournal() = default;
  EditFileJournal(const EditFileJournal&) = delete;
  EditFileJournal& operator=(const EditFileJournal&) = delete;
  // Removes the record unless a step was left unsettled.
  ~EditFileJournal();

  // Writes the record before the first picture moves; false when it could
  // not be written (the steps then run unrecorded).
  bool Begin(const Batch& batch);
  void StartStep(int index);
  void EndStep(int index);
  // A step that could not be undone: the record stays for the next start.
  void KeepForRecovery() { m_keep = true; }

  // Settles the records of programs that are gone. At start this program's
  // own id counts as gone too: after a reboot a new program may get the id
  // of the one that was killed.
  static void SettleAbandoned(bool atStart);
  // Puts the edit file of the batch's open step beside its picture, and the
  // kept original of a picture that reached its new name beside it; false
  // when that has to wait (the pictures' drive is away, a move failed).
  static bool Settle(const Batch& batch);

  // The record's text and its reading (false for a damaged record).
  static std::string Encode(const Batch& batch);
  static bool Decode(std::string_view text, Batch& batch);
  // The folder of the records (drive form, made when missing).
  static std::string Folder();

 private:
  void Append(const char* word, int index);
  static bool SettleEditFile(DWORD operation, const Entry& entry);

  std::string m_path;
  HANDLE m_file = nullptr;
  bool m_keep = false;
};
