/*
 * Turns a request to open a path or an address into a run of xdg-open. Both public functions get
 * program and argument from Plan, so the command shown to the user and the one started detached
 * come from the same decisions.
 */
#include "platform/files/ShellExecute.h"

#include <cstring>
#include <string>

#include "platform/files/PathConversion.h"
#include "platform/kernel/ProcessControl.h"

namespace {

HINSTANCE Result(INT_PTR value) { return reinterpret_cast<HINSTANCE>(value); }

// "C:\..." and "\\server\share\..." are paths; "https://..." and the like
// are not.
bool IsWindowsPath(const char* target) {
  // The length test comes first so that the two characters after the first exist. "C:" alone is
  // too short and is passed on unconverted.
  const bool drive = std::strlen(target) >= 3 && target[1] == ':' && (target[2] == '\\' || target[2] == '/');
  return drive || std::strncmp(target, "\\\\", 2) == 0;
}

// 0 with the program and its arguments, else the error value.
INT_PTR Plan(LPCSTR verb, LPCSTR file, platform::ProcessControl::Start& start) {
  if (!file || !*file) return SE_ERR_FNF;
  if (verb && *verb && std::strcmp(verb, "open") != 0) return SE_ERR_NOASSOC;
  std::string target = file;
  // `target` already holds the text as given, so an address skips the conversion and stays
  // unchanged.
  if (IsWindowsPath(file) && !platform::ToLinuxPath(file, target)) return SE_ERR_FNF;
  start.program = platform::ProcessControl::FindOnPath("xdg-open");
  if (start.program.empty()) return SE_ERR_FNF;
  start.arguments = {target};
  return 0;
}

}  // namespace

HINSTANCE ShellExecute(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, int) {
  platform::ProcessControl::Start start;
  const INT_PTR planned = Plan(verb, file, start);
  if (planned != 0) return Result(planned);
  DWORD error = 0;
  if (!platform::ProcessControl::StartDetached(start, error)) return Result(SE_ERR_FNF);
  // 33 is the smallest value that passes the callers' test for success, "above 32".
  return Result(33);
}

std::string ShellExecuteCommand(LPCSTR verb, LPCSTR file) {
  platform::ProcessControl::Start start;
  if (Plan(verb, file, start) != 0) return {};
  std::string command = start.program;
  for (const std::string& argument : start.arguments) command += " \"" + argument + "\"";
  return command;
}
