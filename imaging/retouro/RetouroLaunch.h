#pragma once
// Handing the photo on show to the outside photo editor. The photo-repair
// program this stands for does not exist here: the editor is the program
// the settings name ("Path"/"Retouro", empty by default, which means none
// is installed) with the arguments of "Path"/"RetouroArguments". It is
// started with an argument vector, never through a shell, so no path or
// argument is ever read as a command; the photo goes last, as a Linux path.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

struct RetouroCommand {
  std::string program;
  std::vector<std::string> arguments;
};

// The extra arguments split at blanks, then the photo. False without a
// program or a photo.
bool BuildRetouroCommand(const std::string& program, const std::string& extraArguments, const std::string& photo,
                         RetouroCommand& out);
// The start code a failed start's system error stands for (2 file not
// found, 3 path not found, 5 access denied, 8 no memory, 11 not a program),
// 0 for any other failure.
int StartErrorCode(DWORD systemError);
// The message of a start code, 0 for codes without one (above 31, or not
// in the table).
UINT StartErrorTextId(int code);
void ShowWinExecError(int code);
// 1 when the editor was started for `photo` (drive form); 0 when no editor
// is set (nothing is shown) or it could not be started (the reason is).
int OpenInRetouro(const char* photo, const char* extraArguments);
