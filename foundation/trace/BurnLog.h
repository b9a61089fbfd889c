#pragma once
// The plain text log of the disc-writing code, "velk_burn.log" in the
// common configuration folder: the first line of a run starts it afresh,
// later lines are appended, and the file is opened and closed for every
// line so that it is complete even after a crash. A log that cannot be
// opened is skipped silently.

#include "platform/base/WinTypes.h"

// One printf-formatted line.
void WriteBurnLog(LPCSTR format, ...);
// "time: " and the local time in the C library's asctime form.
void WriteBurnLogTime();
// The time of an engine error; with both names also the failed operation,
// the code and its text.
void WriteEngineError(LPCSTR functionName, LPCSTR operationName, int errorCode);
// The text of an engine error code; "INVALID ERROR CODE" for unknown codes.
LPCSTR GetEngineErrorText(int errorCode);
