#pragma once
// The messages of the AVI functions: why a video file could not be opened
// or read, in the program's words, and the checks of a file before a video
// dialog accepts it.

#include "platform/base/WinTypes.h"

namespace platform {
struct VideoFileCheck;
}

namespace avi_errors {
constexpr UINT kUnknown = 12000;
constexpr UINT kLoadFailed = 12089;
constexpr UINT kBadFormat = 12093;
constexpr UINT kNoMemory = 12094;
constexpr UINT kReadError = 12095;
constexpr UINT kOpenError = 12096;
constexpr UINT kTooManyStreams = 12099;
constexpr UINT kNoStream = 12102;
}  // namespace avi_errors

// The string of the failure's message; 0 for no failure.
UINT GetAviErrorStringId(const platform::VideoFileCheck& check);
// Shows the failure's message (an unknown failure in the library's own
// words as a second box); returns the string id shown, 0 for none.
UINT ShowAviError(const platform::VideoFileCheck& check);
// Shows the message of string `id` with an OK button.
void ShowAviMessage(UINT id);

// -1 when the file cannot be opened for reading (no message); 0 when it is
// no video the program reads (the reason is shown); else 1, also when its
// streams could not be measured (that reason is shown too).
int CheckAviFile(const char* path);
