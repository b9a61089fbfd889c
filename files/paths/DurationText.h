#pragma once
// A duration in whole seconds as lists show it: "mm:ss", from one hour on
// "hh:mm:ss".

#include <cstdint>

#include "platform/base/CString.h"

CString FormatDurationText(int64_t seconds);
