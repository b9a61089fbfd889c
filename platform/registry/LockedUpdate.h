#pragma once
// Changing a small text file safely while other threads and processes may
// change it too: the writer takes an exclusive flock on a side lock file
// (".<name>.lock" beside it), reads the current text, changes it, writes a
// temporary file in the same folder and renames it over the old one. Readers
// take no lock: a rename replaces the file in one step, so they see the old
// text or the new one, never a mixture.

#include <functional>
#include <string>

#include "platform/base/WinTypes.h"

namespace platform {

class LockedUpdate {
 public:
  // Reads the whole file; false (and the Win32 code in `error`) when it
  // cannot be read. A missing file is ERROR_FILE_NOT_FOUND.
  static bool Read(const std::string& linuxPath, std::string& text, DWORD& error);
  // Runs `change` on the current text (empty for a missing file) under the
  // lock; when it returns true the new text replaces the file. False with
  // the Win32 code in `error` when the file cannot be locked or written; the
  // old file is then untouched.
  static bool Apply(const std::string& linuxPath, const std::function<bool(std::string&)>& change, DWORD& error);
};

}  // namespace platform
