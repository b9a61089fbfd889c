#pragma once
// A file written piece by piece that replaces its target only once it is
// whole: the pieces go to a temporary file of its own beside the target,
// which Commit flushes and renames over the target. Until then, and when
// anything fails (a full disk, a target held by another program, an end
// in mid-write), the old file stays as it was and no temporary is left.
// ReplaceFileContents does the same for contents held in memory at once.

#include <string>

#include "platform/base/WinTypes.h"

namespace platform {

class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile() { Discard(); }
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // How the temporary is named: "<target>.~<pid>.<random>.tmp", or for a
  // writer that tells the format by the name, with the target's own
  // extension in place of ".tmp" (and none after the target's stem).
  enum class Naming { kTmp, kTargetsExtension };

  // Makes the temporary file beside `target` (drive form); with
  // `openHandle` it is open for writing, else only its name is reserved
  // for a writer of its own (a copy, an encoder library).
  bool Create(LPCSTR target, bool openHandle = true, Naming naming = Naming::kTmp);
  bool IsCreated() const { return !m_temporary.empty(); }
  // Drive form, as the target.
  const std::string& GetTemporaryPath() const { return m_temporary; }
  const std::string& GetTargetPath() const { return m_target; }

  // False on a short write, whose bytes still count in GetSize.
  bool Write(const void* data, DWORD bytes);
  bool WriteAt(DWORD offset, const void* data, DWORD bytes);
  // Appends the bytes of the file `source` (drive form), and the file
  // takes its times, as a copy does. False when it cannot be read whole or
  // a write fails.
  bool CopyFrom(LPCSTR source);
  // Cuts the file to `size` bytes (no more than it holds).
  bool Truncate(DWORD size);
  DWORD GetSize() const { return m_size; }

  // Permissions for a target that does not exist yet (secrets, the
  // owner's own files); without them it gets the usual ones.
  void SetNewTargetMode(unsigned mode) { m_newMode = static_cast<int>(mode & 07777); }

  // Flushes and closes the file (a reserved name too: another writer's
  // bytes in it go to the disk) and renames it over the target, which keeps
  // its permissions; without `replaceExisting` an existing target stays and
  // the commit fails. False (and the temporary removed) when it fails, with
  // the failed step's error as the thread's last error.
  bool Commit(bool replaceExisting = true);
  // Renames the temporary onto `target` (drive form, in the same folder)
  // when no file has that name, else fails with ERROR_ALREADY_EXISTS and
  // keeps the temporary, so that the caller may try another free name;
  // any other failure removes it as Commit does.
  bool CommitAsNew(LPCSTR target);
  // For a writer of many files that flushes their volume itself before it
  // counts them as kept (an import): the commits then flush nothing.
  void LeaveFlushToCaller() { m_flush = false; }
  // Closes and removes the temporary file.
  void Discard();

 private:
  void CloseHandle();
  // Flushes (unless left to the caller) and closes the file, and gives it
  // the permissions its target is to have; once per file.
  bool Finish();
  bool MoveOnto(const std::string& target, bool replaceExisting);

  std::string m_target;
  std::string m_temporary;
  HANDLE m_file = INVALID_HANDLE_VALUE;
  DWORD m_size = 0;
  int m_newMode = -1;
  bool m_flush = true;
  bool m_finished = false;
};

// `source` copied over `target` (both drive form) by way of a ReplacingFile:
// another copy to the same target at the same time leaves one of the two
// whole, never a mix. False, with the old target as it was, on failure.
bool CopyReplacing(LPCSTR source, LPCSTR target);

}  // namespace platform
