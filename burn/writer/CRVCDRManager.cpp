#include "burn/writer/CRVCDRManager.h"

#include <thread>
#include <utility>
#include <vector>

#include "app/core/CKestruneApp.h"
#include "burn/kinds/BurnKind.h"
#include "burn/kinds/TAryOfBurnArrays.h"
#include "burn/kinds/TitleFileName.h"
#include "burn/writer/CFileNameList.h"
#include "files/manager/CQuestionBox.h"
#include "files/model/CFileInfo.h"
#include "foundation/ini/CRVIniFileIO.h"
#include "foundation/settings/CRegCString.h"
#include "platform/files/FileApi.h"
#include "platform/files/PathConversion.h"
#include "platform/kernel/ProcessControl.h"
#include "platform/mfc/CWinApp.h"
#include "thumbs/rvc3/CRVC3Manager.h"

namespace {

CString WriterSetting() {
  CRegCString writer("Burn", "ExternalWriter", "", 0);
  writer.Load();
  return static_cast<const CString&>(writer);
}

std::string LinuxForm(const std::string& path) {
  std::string linux;
  return platform::ToLinuxPath(path, linux) ? linux : path;
}

CString ProductName() {
  auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp());
  return app ? app->GetProductName() : CString("Lumira");
}

CString ComponentMissingText() {
  return ResourceText(64227, "A program component could not be found. Please re-install the program or contact "
                             "the customer service team.");
}

// The exchange folder and what is left in it.
void RemoveExchangeFolder(const CString& folder) {
  if (folder.IsEmpty()) return;
  const std::string path(folder.GetString(), static_cast<size_t>(folder.GetLength() - 1));
  if (auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp()); app && app->PrepareEmptyFolder(path.c_str()))
    RemoveDirectory(path.c_str());
}

}  // namespace

std::string CRVCDRManager::FindCDWriterProgram() {
  const CString setting = WriterSetting();
  if (setting.IsEmpty()) return {};
  // The setting may name the program in either form.
  const std::string text = setting.GetString();
  const std::string path = text.front() == '/' ? text : LinuxForm(text);
  if (CRVIniFileIO::FileExists(platform::ToDrivePath(path).c_str())) return path;
  return {};
}

int CRVCDRManager::IsWriterAvailable() { return FindCDWriterProgram().empty() ? 0 : 1; }

const char* CRVCDRManager::GetModeSwitch(int mode) {
  switch (mode) {
    case BURN_DATA_CD:
    case BURN_DATA_DVD:
      return "/dirMode=2";
    case BURN_TV_JPEG:
      return "/forceIso";
    case BURN_WMVHD:
      return "/dirMode=4";
    case BURN_SLIDESHOW_DISC:
      return "/fotocd";
    default:
      return nullptr;
  }
}

BOOL CRVCDRManager::MakeExchangeFolder() {
  std::string base;
  if (auto* app = dynamic_cast<CKestruneApp*>(AfxGetApp())) base = app->GetTempFolder();
  if (base.empty()) {
    char temp[MAX_PATH] = "";
    if (GetTempPathA(MAX_PATH, temp)) base = temp;
  }
  if (base.empty()) return FALSE;
  if (base.back() != '\\') base += '\\';
  // A folder of its own per job: nothing of another job or of the user is
  // overwritten, and the writer may delete what it finds there.
  const std::string stem = base + "RVCDR-" + std::to_string(platform::ProcessControl::CurrentProcessId()) + "-";
  for (int n = 0; n < 1000; ++n) {
    const std::string folder = stem + std::to_string(n);
    if (CreateDirectory(folder.c_str(), nullptr)) {
      m_folder = (folder + "\\").c_str();
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CRVCDRManager::WriteM3x(const TAryOfBurnArrays& lists, const char* name, CFileNameList& files) {
  std::string text;
  for (IBurnFilesIface* list : lists) {
    if (!list) continue;
    for (int i = 0; i < list->GetCount(); ++i) {
      CFileInfo* record = list->GetFileInfo(i);
      if (!record || !record->GetPath() || !*record->GetPath() || record->GetMediaClass() == 0) continue;
      // The folder without its drive, then the name: the list is read on
      // the disc, where the drive is another.
      std::string path = record->GetPath();
      if (path.size() >= 2 && path[1] == ':') path.erase(0, 2);
      text += path + "\r\n";
    }
  }
  std::string title = TitleFileName(name).GetString();
  const size_t dot = title.find_last_of('.');
  if (dot != std::string::npos) title.erase(dot);
  const std::string path = std::string(m_folder.GetString()) + title + ".m3x";
  if (CRVIniFileIO::WriteFileAtomically(path.c_str(), text, nullptr) != ERROR_SUCCESS) return FALSE;
  files.AddUnique(path.c_str());
  return TRUE;
}

int CRVCDRManager::BurnFileLists(const TAryOfBurnArrays& lists, int mode, const char* name,
                                 FinishedHandler onFinished, CString& error) {
  error.Empty();
  const char* modeSwitch = GetModeSwitch(mode);
  if (!modeSwitch) {
    error = "The outside CD writer does not burn this kind of disc.";
    return 0;
  }
  CFileNameList files;
  for (IBurnFilesIface* list : lists) {
    if (!list) continue;
    for (int i = 0; i < list->GetCount(); ++i)
      if (CFileInfo* record = list->GetFileInfo(i)) files.AddUnique(record->GetPath());
  }
  if (files.GetCount() == 0) {
    error = "There are no files to burn.";
    return 0;
  }
  if (!MakeExchangeFolder()) {
    error = "The temporary folder for the CD writer cannot be made.";
    return 0;
  }
  int started = 0;
  if (mode == BURN_SLIDESHOW_DISC && !WriteM3x(lists, name, files))
    error = "The picture list for the CD writer cannot be written.";
  else
    started = LaunchCDWriter(files, modeSwitch, std::move(onFinished), error);
  if (!started) RemoveExchangeFolder(m_folder);
  return started;
}

int CRVCDRManager::LaunchCDWriter(CFileNameList& files, const char* modeSwitch, FinishedHandler onFinished,
                                  CString& error) {
  const std::string program = FindCDWriterProgram();
  if (program.empty()) {
    error = ComponentMissingText();
    return 0;
  }
  std::string list;
  for (const char* path = files.GetFirst(); path; path = files.GetNext()) list += LinuxForm(path) + "\r\n";
  const std::string exchange = std::string(m_folder.GetString()) + kExchangeFileName;
  if (CRVIniFileIO::WriteFileAtomically(exchange.c_str(), list, nullptr) != ERROR_SUCCESS) {
    error = "The file list for the CD writer cannot be written.";
    return 0;
  }
  // The writer's cache readers must not find the thumbnail files held open.
  CRVC3Manager::GetInstance()->ReleaseUnusedFiles();

  platform::ProcessControl::Start start;
  start.program = program;
  start.arguments = {modeSwitch,
                     std::string("/apptitle=") + ProductName().GetString(),
                     "/tempdir=" + LinuxForm(m_folder.GetString()),
                     "/loadfilesfrom=" + LinuxForm(exchange),
                     "/deletetextfile",
                     std::string("/appkey=") + ProductName().GetString()};
  DWORD code = 0;
  int processId = 0;
  if (!platform::ProcessControl::StartChild(start, code, processId)) {
    error = ComponentMissingText();
    return 0;
  }
  // The job ends now; the writer's end is what releases the hold.
  std::thread([processId, folder = m_folder, onFinished = std::move(onFinished)] {
    const int exitCode = platform::ProcessControl::WaitChild(processId);
    // What the writer left of its lists goes with it.
    RemoveExchangeFolder(folder);
    if (onFinished) onFinished(exitCode);
  }).detach();
  return 1;
}
