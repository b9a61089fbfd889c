#pragma once
// The id of the information dialog's template, which the build writes from
// its description beside the program, and the ids of its controls.

#include "platform/base/WinTypes.h"

constexpr UINT kInformationTemplateId = 955;
constexpr int IDC_DONT_SHOW_ME_AGAIN = 4786;
constexpr int IDC_INFORMATION = 4788;
constexpr int IDC_INFO_ICON = 4758;
constexpr int IDC_DLG_FRAME = 4673;
constexpr int ID_INFO_HELP = 57670;
