#pragma once
// The file watcher: the event "EVT_NAKED_NEW_FILE" of the calling thread's
// connection turned into a posted window message. Unregistered when the
// last reference goes.

#include "rvdba/dbview/CWindowEvent.h"
#include "rvdba/dbview/IRVDBFileWatcher.h"
#include "rvdba/frame/CRVDBObject.h"

namespace rvdba {

class CFileChangeWatcher : public CRVDBObject<IRVDBFileWatcher> {
 public:
  static constexpr const char* kEventName = "EVT_NAKED_NEW_FILE";

  uint32_t Reserved() override;
  // Registers the event on the calling thread's connection; throws.
  void Register(HWND window, UINT message);

 private:
  CWindowEvent event_;
};

}  // namespace rvdba
