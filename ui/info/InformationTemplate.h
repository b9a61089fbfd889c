#pragma once
// The template of the information dialog (id kInformationTemplateId) and
// the ids of its controls. The program's resources may bring their own
// template; otherwise the one made here is registered on first use.

#include "platform/base/WinTypes.h"

constexpr UINT kInformationTemplateId = 955;
constexpr int IDC_DONT_SHOW_ME_AGAIN = 4786;
constexpr int IDC_INFORMATION = 4788;
constexpr int IDC_INFO_ICON = 4758;
constexpr int IDC_DLG_FRAME = 4673;
constexpr int ID_INFO_HELP = 57670;

void EnsureInformationTemplate();
