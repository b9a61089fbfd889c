#pragma once
// What the thread's open settings batches (SettingsBatch) hold, for the
// registry's and the profiles' readers and writers: each file's document as
// the thread sees it, and the steps that make the same changes to the file
// as it will be when the batch ends.

#include <functional>
#include <string>

#include "platform/registry/IniDocument.h"

namespace platform::pending_settings {

// The document of `path` as the thread sees it: as its open batch changed
// it, or else as the file holds it (an unreadable or missing file reads as
// empty).
IniDocument Read(const std::string& path);

// With a batch open, runs `change` on the pending document of `path` (read
// from the file at the first change) and keeps what it changed when it
// returns true; true when the batch took the call. Without a batch, false:
// the caller writes. `makeFolder`: the batch's end makes the file's folder
// when it is missing, as the registry's writes do.
bool Change(const std::string& path, bool makeFolder, const std::function<bool(IniDocument&)>& change);

}  // namespace platform::pending_settings
