#pragma once
// A dialog field that shows a path: the program hands it drive form, the
// user sees and types the Linux form (or `~/…`), and the program reads drive
// form back.

#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

class CDataExchange;
class CString;

void SetPathField(HWND dialog, int id, std::string_view drivePath);
// The field's text in drive form.
std::string PathFieldText(HWND dialog, int id);
// The data exchange of such a field: `drivePath` is shown in Linux form and
// read back in drive form.
void DDX_PathText(CDataExchange* dx, int id, CString& drivePath);
