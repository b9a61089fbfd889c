#pragma once
// The flags word of the program's information boxes: the system box type
// bits (buttons, icon, default button, MB_HELP) in the low 20 bits, the
// program's own additions above them. The answers of the program's extra
// buttons are their control ids.

#include "platform/base/WinTypes.h"

// Button sets beyond the system's (flags & MB_TYPEMASK).
constexpr UINT INFO_OK_OKALL = 8;
constexpr UINT INFO_RETRY_IGNORE_IGNOREALL_CANCEL = 10;
constexpr UINT INFO_YES_YESALL_NO_NOALL = 12;
// Icon (flags & MB_ICONMASK): the elevation shield.
constexpr UINT INFO_ICON_SHIELD = 0x90;
// The bits that go to the system box as its type.
constexpr UINT INFO_SYSTEM_TYPE_MASK = 0xFFFFF;
// No check box; with MB_YESNO the buttons are Yes, No, Always, Never.
constexpr UINT INFO_ALWAYS_NEVER = 0x08000000;
// The first answer button is Cancel instead of the set's first one.
constexpr UINT INFO_CANCEL_FIRST = 0x10000000;
// Only in the type of a framework message box: remember its answer under
// the prompt id.
constexpr UINT INFO_REMEMBER_PROMPT = 0x20000000;
constexpr UINT INFO_SYSTEM_BOX = 0x40000000;
// The "do not show again" check box starts ticked.
constexpr UINT INFO_PRESET_DONT_SHOW = 0x80000000;

// Control ids (and answers) of the buttons the system box does not have.
constexpr int IDYESALL = 8;
constexpr int IDNOALL = 9;
constexpr int IDC_ALWAYS = 10;
constexpr int IDC_NEVER = 5091;
constexpr int IDIGNOREALL = 5171;
constexpr int IDOKALL = 5172;
