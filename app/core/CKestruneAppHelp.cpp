// The program's help: HTML pages in the "Help" folder beside the program,
// one per context ("<context>.htm") and "index.htm", opened with the
// desktop's browser.
#include <cstdio>
#include <string>

#include "app/core/CKestruneApp.h"
#include "app/core/IMainWindowFactory.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/files/ShellExecute.h"
#include "platform/files/SpecialFolders.h"
#include "platform/kernel/Errors.h"
#include "platform/user/UserTypes.h"

namespace {

constexpr UINT kDialogHelpBase = 0x20000;
constexpr UINT kContextBase = 0x10000;
constexpr UINT kNoTopic = 32619;
constexpr DWORD kMainWindowTopic = 66200;
constexpr UINT kHelpCategory = 10;

}  // namespace

// A dialog id moves down by 0x10000 to give the context, while the counted number loses its base
// entirely: 0x20000 + 664 gives context 66200 and counts 664. Smaller ids stay unchanged as
// context.
DWORD CKestruneApp::HelpContextOf(UINT id, UINT& counted) {
  DWORD context = id;
  counted = id;
  if (id > kDialogHelpBase) {
    counted = id - kDialogHelpBase;
    context = counted + kContextBase;
  } else if (id > kContextBase) {
    counted = id - kContextBase;
  }
  // Compared after the base is removed, so 32619 yields context 0 with either base or none, while
  // `counted` keeps the number.
  return counted == kNoTopic ? 0 : context;
}

void CKestruneApp::WinHelp(DWORD_PTR data, UINT) { ShowHelp(nullptr, static_cast<UINT>(data)); }

void CKestruneApp::ShowHelp(LPCSTR caller, UINT id) {
  UINT counted = 0;
  DWORD context = HelpContextOf(id, counted);
  // Context 0 reaches the index only while there is no main window; the usage counter below still
  // gets the original number.
  if (context == 0 && m_mainWindow) context = kMainWindowTopic;
  char name[300];
  std::snprintf(name, sizeof name, "%s_%u", caller && *caller ? caller : "UNKNOWN", counted);
  ++CCRMInt(kHelpCategory, name);

  const std::string folder = platform::GetProgramDataFolder() + "\\Help\\";
  std::string page = folder + "index.htm";
  if (context != 0) {
    const std::string topic = folder + std::to_string(context) + ".htm";
    // A topic without a page of its own falls back to the index.
    if (GetFileAttributes(topic.c_str()) != INVALID_FILE_ATTRIBUTES) page = topic;
  }
  std::string linuxPage;
  // ShellExecute reports success by a value above 32; a failure is only logged.
  if (!platform::ToLinuxPath(page, linuxPage) ||
      reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", linuxPage.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) <= 32)
    OutputDebugString("help: the browser did not start\n");
}
