#pragma once
// Error codes that only the kernel functions report, with their documented
// values. They belong beside the others in platform/base/WinError.h once that
// file takes them.

#include "platform/base/WinError.h"

constexpr DWORD ERROR_TOO_MANY_POSTS = 298;
constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;
constexpr DWORD ERROR_INVALID_THREAD_ID = 1444;
