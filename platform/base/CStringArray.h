#pragma once
// An array of CString; Add and SetAt also take plain text.

#include "platform/base/CArray.h"
#include "platform/base/CString.h"

using CStringArray = CArray<CString, const CString&>;
