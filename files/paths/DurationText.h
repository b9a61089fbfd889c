#pragma once
// A duration in whole seconds as lists show it: "mm:ss", from one hour on
// "hh:mm:ss".

#include <cstdint>

#include "platform/base/CString.h"

CString FormatDurationText(int64_t seconds);

// A duration in milliseconds as the file information shows it:
// "1h:02m:03s" (whole seconds, hours unbounded). Negative durations count
// as 0.
void FormatDuration(int64_t milliseconds, CString& text);
