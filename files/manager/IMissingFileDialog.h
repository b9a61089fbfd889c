#pragma once
// The dialog that asks the user where a missing file went, shown when a
// file of a play list or album cannot be found. The search subsystem
// registers it at start; without one a missing file is reported as not
// found.

#include "platform/base/CString.h"

class IMissingFileDialog {
 public:
  static constexpr int kSkip = 1533;
  static constexpr int kSkipAll = 5171;

  virtual ~IMissingFileDialog() = default;
  // Modal. `nameOffset` is where the file name starts in `path`; `kinds`
  // the media kinds (1 audio, 2 video, 4 other). IDOK with the new path in
  // `chosen`, IDCANCEL, kSkip or kSkipAll.
  virtual int Show(const char* path, int nameOffset, const char* baseFolder, int kinds, CString& chosen) = 0;
};

// Null until registered; not owned.
IMissingFileDialog* GetMissingFileDialog();
void SetMissingFileDialog(IMissingFileDialog* dialog);
