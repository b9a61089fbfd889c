#pragma once
// A watcher that tells a window when files were entered into the database
// from outside the program ("EVT_NAKED_NEW_FILE").

#include <cstdint>

#include "platform/base/WinTypes.h"
#include "rvdba/frame/IRVDBA.h"

namespace rvdba {

class IRVDBFileWatcher : public IRVDBA {
 public:
  // Has no function here; always RVDB_E_FAIL.
  virtual uint32_t Reserved() = 0;

 protected:
  ~IRVDBFileWatcher() = default;
};

// A watcher registered on the calling thread's connection; from then on each
// RVDBDispatchEvents of that thread that finds the event posts `message` to
// `window` with wParam 0 and lParam the watcher (a null window or message 0
// posts nothing). 0, RVDB_E_OUTOFMEMORY or the retry scope's code; the
// watcher comes with one reference.
uint32_t RVDBCreateFileWatcher(HWND window, UINT message, IRVDBFileWatcher** out);

// Tells every watcher, in this process and in others, that files were
// entered into the database from outside the program: runs
// SP_POST_FILE_CHANGED on the calling thread's connection. Only the
// background program calls it. 0 or the retry scope's code.
uint32_t RVDBPostFileChanged();

}  // namespace rvdba
