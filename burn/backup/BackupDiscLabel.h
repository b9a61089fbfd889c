#pragma once
// The volume name of a backup disc: "%02iRV%s", a running number from 01
// and the date as "%Y-%b-%d" with English month names whatever the locale
// (01RV2007-Mar-05), so that labels read and sort the same everywhere.

#include <functional>

#include "platform/base/CString.h"
#include "platform/base/WinTypes.h"

// The first label of `day` that `taken` does not know.
void MakeBackupDiscLabel(CString& label, const SYSTEMTIME& day, const std::function<bool(const char*)>& taken);
// Today (local time), against the volume names of the media database.
void MakeBackupDiscLabel(CString& label);
