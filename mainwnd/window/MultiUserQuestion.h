#pragma once
// The question on the first start of a machine with several users: whether
// each of them keeps settings of their own. A start that asked for
// something (a file, a drive event, a media scan) and a choice made before
// ask nothing. A change of the mode needs the program to start again: now,
// or when the user next leaves it.

#include "platform/base/WinTypes.h"

class CConfigurationManager;
class CWnd;

enum class MultiUserAnswer {
  kNotAsked,
  kUnchanged,       // asked; the mode stayed or nothing needs a restart
  kRestartNow,      // the window closes and the program starts again
  kRestartAtExit,   // the program starts again with "/register" at its end
};

inline constexpr UINT kSeveralUsersText = 64454, kMultiUserNoteText = 64455, kRestartQuestionText = 64462;

MultiUserAnswer AskMultiUserQuestion(CConfigurationManager& configuration, DWORD commandLineFlags, CWnd* parent);
