#pragma once
// Code pages: text here is UTF-8 throughout, which plays the part of the
// active ANSI code page.

#include "platform/base/WinTypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;

// The active ANSI code page: always CP_UTF8.
UINT GetACP();
