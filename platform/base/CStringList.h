#pragma once
// A list of CString; the add and insert operations also take plain text.

#include "platform/base/CList.h"
#include "platform/base/CString.h"

using CStringList = CList<CString, const CString&>;
