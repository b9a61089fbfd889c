#pragma once
// The one reader and writer of the registry's and the profiles' files,
// which knows what the thread's open settings batches (SettingsBatch) hold:
// each file's document as the thread sees it, and the steps that make the
// same changes to the file as it will be when the batch ends.

#include <functional>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/registry/IniDocument.h"

namespace platform::pending_settings {

// The document of `path` as the thread sees it: as its open batch changed
// it, or else as the file holds it (an unreadable or missing file reads as
// empty).
IniDocument Read(const std::string& path);

// Runs `change` on the document of `path` and keeps what it changed when
// it returns true: in the thread's open batch (read from the file at its
// first change), or else written at once under the file's lock. False only
// when that write failed, with the Win32 code in `error`. `makeFolder`: the
// file's folder is made when missing, as the registry's writes need.
bool Update(const std::string& path, bool makeFolder, const std::function<bool(IniDocument&)>& change,
            DWORD& error);

}  // namespace platform::pending_settings
