/*
 * Carries out packing and unpacking as dialogs with the user around CTessoZipArchive, which does
 * the archive work. The play list commands only collect records and end in PackFiles, which asks
 * for folder and parameters, adds the belonging files and writes the archive. Everything shown
 * goes through the registered IZipCommandUI, and without one the commands return FALSE. The play
 * list source is the one piece of state kept between commands, and it is guarded by a mutex.
 */
#include "files/zip/CZipManager.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "files/arrays/CFileInfoArray.h"
#include "files/arrays/IBurnFilesIface.h"
#include "files/drives/DriveFolderHelpers.h"
#include "files/manager/CQuestionBox.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "files/model/CRMFileFacts.h"
#include "files/zip/IZipCommandUI.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/threads/CUserInterfaceCallback.h"
#include "foundation/usage/CCRMDataManager.h"
#include "foundation/zip/CTessoZipArchive.h"
#include "platform/base/CRT.h"
#include "platform/user/UserTypes.h"

namespace {

constexpr UINT kSelectFolder = 33282;
constexpr UINT kFolderWriteProtected = 64387;
constexpr UINT kEnterArchiveName = 17041;
constexpr UINT kPreparing = 17043;
constexpr UINT kCreated = 17045;
constexpr UINT kCouldNotUnzip = 17046;
constexpr UINT kUnzipping = 17063;
constexpr UINT kZipManagerProgressForm = 3094;

// A missing folder is created on the spot, so the test can change the disk. The check for a CD
// path is left out when there is no manager.
bool IsUsableFolder(const CString& folder) {
  if (folder.IsEmpty()) return false;
  if (!IsExistingFolder(folder) && !CreateFolderTree(folder, nullptr)) return false;
  CTavikQZ* manager = GetTavikQZ();
  return !manager || !manager->IsPathOnCD(folder);
}

// Asks for a folder until a writable one is chosen; false on cancel.
bool PickUsableFolder(IZipCommandUI& ui, CString& folder) {
  const CString title = ResourceText(kSelectFolder, "Select a folder...");
  if (!ui.PickFolder(title, folder)) return false;
  // Repeats until a folder passes the test; Cancel in the message or in the picker ends it, and
  // the caller then gives up the whole command.
  while (!IsUsableFolder(folder)) {
    CString text;
    text.Format(ResourceText(kFolderWriteProtected,
                             "The folder \"%s\" is write-protected.\nPlease remove the write protection or select a "
                             "folder on a writeable medium."),
                folder.GetString());
    if (AskQuestion(text, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return false;
    if (!ui.PickFolder(title, folder)) return false;
  }
  return true;
}

CString JoinFolder(const CString& folder, const char* name) {
  CString path = folder;
  // Both "C:\Music" and "C:\Music\" lead to "C:\Music\name". An empty folder gets no backslash,
  // which would turn the name into a path from the root.
  if (!path.IsEmpty() && path[path.GetLength() - 1] != '\\') path += '\\';
  return path + name;
}

bool HasZipExtension(const char* path) {
  const char* dot = path ? std::strrchr(path, '.') : nullptr;
  // The last dot may belong to a folder: in "C:\a.zip\song" a backslash follows it, so this is no
  // archive. Case is ignored, so the ".ZIP" that PackFiles writes is accepted.
  return dot && !std::strchr(dot, '\\') && _stricmp(dot, ".zip") == 0;
}

void CountCreatedArchive(const CString& archive) {
  CTavikQZ* manager = GetTavikQZ();
  if (!manager) return;
  CFileInfo* record = new CFileInfo;
  // This reference holds the record while its facts are read from disk and counted; Release below
  // gives it up on both paths.
  record->AddRef();
  if (manager->ReadFileInfoFromDisk(CTessoPath(archive), record, TRUE, nullptr, nullptr))
    CCRMDataManager::GetInstance()->CountExport(GetCRMFileFacts(*record), false, false);
  record->Release();
}

// The side-file searches report on the progress message's second bar, and
// its Cancel stops them.
class ProgressCallback : public CUserInterfaceCallback {
 public:
  explicit ProgressCallback(IProgressDlg& dialog) : m_dialog(dialog) {}
  void SetPosition(int position) override {
    m_dialog.SetSubPos(position);
    // Handling the waiting messages here keeps the progress window painted and lets a click on
    // Cancel arrive during a long search.
    m_dialog.PumpMessages();
  }
  BOOL Continue() override {
    m_dialog.PumpMessages();
    return !m_dialog.IsCancelled();
  }

 private:
  IProgressDlg& m_dialog;
};

// Ties the progress window to a scope: the destructor closes it on every way out, including early
// returns. Get can return null, and callers test it before use.
class ProgressMessage {
 public:
  ProgressMessage(IZipCommandUI& ui, UINT textId) : m_ui(ui), m_dialog(ui.ShowProgressMessage(textId, kZipManagerProgressForm)) {}
  ~ProgressMessage() { m_ui.CloseProgressMessage(); }
  ProgressMessage(const ProgressMessage&) = delete;
  ProgressMessage& operator=(const ProgressMessage&) = delete;
  IProgressDlg* Get() const { return m_dialog; }

 private:
  IZipCommandUI& m_ui;
  IProgressDlg* m_dialog;
};

}  // namespace

// Returns FALSE for a cancelled dialog as well as for a failed pack. The order matters: all
// questions come before the progress window opens, and notification, message and counting follow
// only after a finished archive.
BOOL CZipManager::PackFiles(const CFileInfoArray& records, const char* baseText, const char* folder, DWORD options,
                            char* out) {
  IZipCommandUI* ui = GetZipCommandUI();
  if (!ui) return FALSE;
  CString target = folder ? folder : "";
  if ((options & kPickFolder) && !PickUsableFolder(*ui, target)) return FALSE;

  // The side files and companions are added to this copy; the caller's list stays as it was.
  CFileInfoArray copy(records);
  ZipParameters parameters;
  if (ui->AskZipParameters(ZipParameters::kPackForm, parameters) != IDOK) return FALSE;
  if (parameters.archiveName.IsEmpty()) {
    AskQuestion(ResourceText(kEnterArchiveName, "Please enter a name for the ZIP archive."), MB_OK | MB_ICONINFORMATION);
    return FALSE;
  }

  ProgressMessage progress(*ui, kPreparing);
  if (!progress.Get()) return FALSE;
  progress.Get()->EnableCancel(TRUE);
  ProgressCallback callback(*progress.Get());
  // A search that returns false ends the command here, before anything of the archive is written.
  if (!copy.AddEditSideFiles(FALSE, &callback) || !copy.AddCompanionFiles(TRUE, &callback)) return FALSE;

  char name[MAX_PATH] = {};
  // _makepath supplies the dot: "Holiday" becomes "Holiday.ZIP".
  _makepath(name, nullptr, nullptr, parameters.archiveName, "ZIP");
  const CString archive = JoinFolder(target, name);
  // The archive is written beside its path and renamed over an older one
  // only once it is complete: a failed or cancelled pack keeps the old.
  CTessoZipArchive writer;
  const BOOL result = writer.Pack(archive, copy, baseText, parameters.password, progress.Get());
  if (result) {
    if (options & kNotifyNewFile) PostFileChangeNotification(nullptr, archive, 0);
    if (options & kConfirmSuccess) {
      CString text;
      text.Format(ResourceText(kCreated, "Archive %s created successfully."), archive.GetString());
      AskQuestion(text, MB_OK | MB_ICONINFORMATION);
    }
    CountCreatedArchive(archive);
    if (out) {
      std::strncpy(out, archive, MAX_PATH - 1);
      // strncpy writes no terminator when the path fills the space, so the last of the 260
      // characters is set by hand.
      out[MAX_PATH - 1] = 0;
    }
  }
  return result;
}

BOOL CZipManager::PackPlayList(IBurnFilesIface* playlist, const char* folder, DWORD options, char* out) {
  CFileInfoArray records;
  // An empty list stops here, so the user is not asked for a folder and a name with nothing to
  // pack.
  if (!playlist || !records.FillFromPlaylist(playlist) || records.GetCount() == 0) return FALSE;
  return PackFiles(records, nullptr, folder, options, out);
}

namespace {

// Guards g_currentPlaylist, which may be replaced while another thread starts a command.
std::mutex g_currentPlaylistLock;
CZipManager::CurrentPlaylistSource g_currentPlaylist;

}  // namespace

void CZipManager::SetCurrentPlaylistSource(CurrentPlaylistSource source) {
  std::lock_guard hold(g_currentPlaylistLock);
  g_currentPlaylist = std::move(source);
}

BOOL CZipManager::PackCurrentPlayList(const char* folder, DWORD options, char* out) {
  CurrentPlaylistSource source;
  {
    // The source is copied under the lock and called after it is released. It can therefore take
    // its time, or register a new source itself, without blocking on this mutex.
    std::lock_guard hold(g_currentPlaylistLock);
    source = g_currentPlaylist;
  }
  IBurnFilesIface* playlist = source ? source() : nullptr;
  return playlist ? PackPlayList(playlist, folder, options, out) : FALSE;
}

// The parameters are asked for once, so one password serves all archives of the selection. A
// failed archive is reported and the loop goes on with the next; `result` is overwritten by each
// one, so a failure followed by a success returns TRUE.
BOOL CZipManager::UnpackFiles(const CFileInfoArray& records, const char* targetFolder) {
  IZipCommandUI* ui = GetZipCommandUI();
  if (!ui) return FALSE;
  ZipParameters parameters;
  if (ui->AskZipParameters(ZipParameters::kUnpackForm, parameters) != IDOK) return FALSE;
  BOOL result = FALSE;
  for (int i = 0; i < records.GetCount(); ++i) {
    CFileInfo* record = records.GetAt(i);
    if (!record) continue;
    const CString path = record->GetPath();
    if (HasZipExtension(path)) {
      // Each archive gets its own progress window, which stays open until the end of this block
      // and so also behind the failure message.
      ProgressMessage progress(*ui, kUnzipping);
      if (progress.Get()) {
        CTessoZipArchive reader;
        result = reader.Unpack(path, targetFolder, parameters.password, progress.Get());
        if (!result)
          AskQuestion(ResourceText(kCouldNotUnzip, "Could not unzip archive.\nThe password may be incorrect."),
                      MB_OK | MB_ICONINFORMATION);
      }
    }
    // Counts every record that is not null, whether or not it is an archive and whatever became of
    // the extraction.
    CCRMDataManager::GetInstance()->CountFile(GetCRMFileFacts(*record));
  }
  return result;
}
