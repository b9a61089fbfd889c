/*
 * Starts an outside editor for one photo and turns a failed start into a message. OpenInRetouro
 * gathers program and arguments from the settings, converts the paths, lets BuildRetouroCommand
 * form the argument vector and starts the program detached. When that fails, StartErrorCode
 * narrows the system error to a small start code, and the table of start codes gives the message
 * to show.
 */
#include "imaging/retouro/RetouroLaunch.h"

#include <sstream>

#include "app/core/CKestruneApp.h"
#include "app/shell/CRegistryHandler.h"
#include "foundation/usage/CCRMInt.h"
#include "foundation/text/ProgramText.h"
#include "platform/base/WinError.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/ProcessControl.h"
#include "platform/mfc/CWinApp.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// The system's code for a file that is no program.
constexpr DWORD kBadFormat = 11;

struct StartError {
  int code;
  UINT textId;
  const char* text;
};

// Codes without a row, such as 1 or 4, have no message. StartErrorCode yields only 0, 2, 3, 5, 8
// and 11, so the other rows are reached only by a code passed straight to StartErrorTextId or
// ShowWinExecError.
constexpr StartError kStartErrors[] = {
    {0, 132, "System was out of memory, executable file was corrupt\nor relocations were invalid."},
    {2, 133, "File not found."},
    {3, 134, "Path not found"},
    {5, 135, "Attempt was made to dynamically link to a task or there was a sharing or network-protection error."},
    {6, 136, "Library required separate data segments for each task."},
    {8, 137, "There was insufficient memory to start the application."},
    {10, 138, "1"},
    {11, 139,
     "Executable file was invalid. Either it was not a Windows application or there was an error in the .EXE image."},
    {12, 140, "Application was designed for a different operating system."},
    {13, 141, "This application was developed for MS-DOS 4.0."},
    {14, 142, "Type of executable file was unknown."},
    {15, 143, "Attempt was made to load a real-mode application (developed for an earlier version of Windows)."},
    {16, 144,
     "Attempt was made to load a second instance of an executable file containing multiple data segments that were "
     "not marked read-only."},
    {19, 145,
     "Attempt was made to load a compressed executable file. The file must be decompressed before it can be loaded."},
    {20, 146,
     "Dynamic-link library (DLL) file was invalid. One of the DLLs required to run this application was corrupt."},
    {21, 147, "Application requires Microsoft Windows 32-bit extensions."},
};

const StartError* FindStartError(int code) {
  for (const StartError& row : kStartErrors)
    if (row.code == code) return &row;
  return nullptr;
}

}  // namespace

bool BuildRetouroCommand(const std::string& program, const std::string& extraArguments, const std::string& photo,
                         RetouroCommand& out) {
  // Cleared first, so a refused call leaves no program or arguments from an earlier use.
  out = RetouroCommand{};
  if (program.empty() || photo.empty()) return false;
  out.program = program;
  // Runs of blanks count as one separator and quotes have no special meaning: -a "b c" becomes the
  // three words -a, "b and c". The photo is appended whole, so blanks in its path do not split it.
  std::istringstream words(extraArguments);
  for (std::string word; words >> word;) out.arguments.push_back(word);
  out.arguments.push_back(photo);
  return true;
}

int StartErrorCode(DWORD systemError) {
  switch (systemError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
    case ERROR_NOT_ENOUGH_MEMORY:
    case kBadFormat:
      return static_cast<int>(systemError);
    default:
      // 0 has a row of its own in the table, so an unlisted error still brings up a message.
      return 0;
  }
}

UINT StartErrorTextId(int code) {
  const StartError* row = code <= 31 ? FindStartError(code) : nullptr;
  return row ? row->textId : 0;
}

void ShowWinExecError(int code) {
  const StartError* row = code <= 31 ? FindStartError(code) : nullptr;
  if (!row) return;
  InfoMessageBox(ProgramText(row->textId, row->text), 0, MB_OK, -1, nullptr, nullptr);
}

int OpenInRetouro(const char* photo, const char* extraArguments) {
  CCRMInt uses(15, "Retouro", 1);
  std::string program, arguments;
  if (auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp())) {
    app->GetRegistryHandler().GetRetouroPath(program);
    arguments = app->GetSettingString("Path", "RetouroArguments", "").GetString();
  }
  // The caller's arguments follow those from the settings; the blank is added only between two
  // non-empty parts, as in -a and -b giving -a -b.
  if (extraArguments && *extraArguments) arguments += std::string(arguments.empty() ? "" : " ") + extraArguments;
  std::string linuxPhoto;
  // An empty photo path makes BuildRetouroCommand refuse, so a missing or unconvertible photo
  // starts nothing, shows nothing and returns 0.
  if (!photo || !platform::ToLinuxPath(photo, linuxPhoto)) linuxPhoto.clear();
  std::string linuxProgram = program;
  // A bare name such as editor is looked up on the search path, one with a colon as its second
  // character is converted from drive form, and any other path is used as it stands.
  if (!program.empty() && program.find('/') == std::string::npos && program.find('\\') == std::string::npos)
    linuxProgram = platform::ProcessControl::FindOnPath(program);
  else if (program.size() > 1 && program[1] == ':')
    platform::ToLinuxPath(program, linuxProgram);
  RetouroCommand command;
  int started = 0;
  // If the lookup gives nothing, the configured name itself is tried, so the failure comes from
  // the start and can be reported.
  if (!program.empty() && BuildRetouroCommand(linuxProgram.empty() ? program : linuxProgram, arguments, linuxPhoto,
                                              command)) {
    platform::ProcessControl::Start start;
    start.program = command.program;
    start.arguments = command.arguments;
    DWORD error = 0;
    if (platform::ProcessControl::StartDetached(start, error))
      started = 1;
    else
      ShowWinExecError(StartErrorCode(error));
  }
  ++uses;
  return started;
}
