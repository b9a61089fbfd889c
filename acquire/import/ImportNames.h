#pragma once
// The names an import gives: its dated sub folder and free names for
// folders and files that must not replace what is there.

#include <functional>
#include <string>

#include "platform/base/WinTypes.h"

// The day (at noon) by a strftime format in the user's time locale.
std::string FormatUserDate(const SYSTEMTIME& date, const char* format);
// "2007-05-01, Tuesday": the weekday as the user's time locale writes it.
std::string DateFolderName(const SYSTEMTIME& date);
// `name` when nothing of that name is in `folder` (which ends with a
// backslash), else the first free "name (2)" to "name (99)"; empty when all
// of them are taken, so that nothing is ever taken over unchecked.
std::string UniqueEntryName(const std::string& folder, const std::string& name);
// The same for a file name, the number going before the extension; a
// name for which `taken` (when given) answers true is passed over too.
std::string UniqueFileName(const std::string& folder, const std::string& fileName,
                           const std::function<bool(const std::string& name)>& taken = {});
// A new name for an imported file: `mask` followed by `counter` as four
// digits and `extension` ("Holiday" 0 ".jpg": "Holiday0000.jpg"), the
// counter raised past every name `folder` already holds; empty (the counter
// at its end) once four digits no longer suffice.
std::string NumberedFileName(const std::string& folder, const std::string& mask, int& counter,
                             const std::string& extension);
// The name a photo's sound takes beside its photo's copy: the copy's title
// and the sound's own extension ("Trip0001.jpg", "SND_0001.WAV":
// "Trip0001.WAV").
std::string SoundNameBeside(const std::string& photoName, const std::string& soundName);
// The last component of a drive path, without a trailing backslash.
std::string LastPathComponent(const std::string& path);
std::string WithTrailingBackslash(std::string folder);
