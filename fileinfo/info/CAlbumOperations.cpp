/*
 * Opens, saves, closes and fills the album that the main controller holds, and brings the last one
 * back at the next start. The operations look the album up anew through Album() instead of keeping
 * a pointer. Loads the user asks for go through LoadAlbumPath, which first settles unsaved
 * changes, and then LoadAlbumRecord, which falls back to the explorer list while the album panel
 * is off. SaveAlbumTo and CreateNewAlbum end in AfterSave, which announces the file and refreshes
 * the albums list. The recent album's path in the user settings links one run to the next, and
 * until LoadStartupContent has run, showing the panel loads nothing.
 */
#include "fileinfo/info/CAlbumOperations.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/cmdline/CStartCommandLine.h"
#include "app/core/CKestruneApp.h"
#include "audio/convert/CBatchConverter.h"
#include "browser/explorer/CExplorerListBox.h"
#include "audio/convert/IBatchConverterList.h"
#include "files/arrays/CFileInfoArray.h"
#include "files/manager/CTavikQZ.h"
#include "files/manager/FileChangeNotification.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "fileinfo/info/CSaveMixDlg.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/paths/CTessoPath.h"
#include "foundation/config/IApplicationObject.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "mainwnd/controller/CTessoMain.h"
#include "mainwnd/window/CKestruneDlg.h"
#include "mainwnd/window/CTessoGUI_Vistorb.h"
#include "mainwnd/window/IDestinationNavigator.h"
#include "app/mode/IMainWindowHost.h"
#include "navigator/pages/CPlayListsListbox.h"
#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"
#include "platform/media/VideoCapture.h"
#include "platform/mfc/CFileDialog.h"
#include "platform/user/User.h"
#include "browser/lists/CPlaylistBox.h"
#include "playback/playlist/CSetupPlaylist.h"
#include "playback/playlist/TextListLines.h"
#include "ui/info/CMultiReq.h"
#include "ui/info/InfoMessageBox.h"

namespace {

// The recent path is kept under "Path", the two switches under "COMMON". Both switches are read
// with the default 1, so a missing key counts as switched on.
constexpr const char* kRecentSection = "Path";
constexpr const char* kRecentKey = "RecentMix";
constexpr const char* kCommonSection = "COMMON";
constexpr const char* kLoadRecentKey = "LoadRecentMix";
constexpr const char* kLoadRecentEffectsKey = "LoadRecentAudioFX";
constexpr const char* kRecentEffectsFile = "Recent.afx";
constexpr const char* kImportFilterKey = "LastPlaylistImportFilter";
constexpr DWORD kAlbumOperationsFolderType = 25;
constexpr int kAlbumsList = 2963, kExplorerList = 2950;

// A null path is taken as an empty one, since the text helper works on strings.
CString AlbumOperationsFolderOf(const char* path) { return CString(textlist::FolderOf(path ? path : "").c_str()); }

// The album as a batch run reads it; the result is saved as a new album
// at the path the user chose, its entries naming the copies.
class AlbumBatchList : public IBatchConverterList {
 public:
  // Holds the album by reference, so the album must outlive the batch run; the path is copied.
  AlbumBatchList(CSetupPlaylist& album, const char* path) : m_album(album), m_path(path) {}
  CFileInfo* GetFileInfo(int index) override { return m_album.GetFileInfo(index); }
  int GetCount() override { return m_album.GetCount(); }
  int GetName(char* buffer, int size) override { return m_album.GetName(buffer, size); }
  BOOL IsPlaylist() override { return TRUE; }
  void SetEntryText(const char* text, int index) override { m_album.SetEntryText(text, index); }
  const char* GetEntryText(int index) override { return m_album.GetEntryText(index); }
  // "C:\Albums\Trip.alb" gives "Trip.alb". Without a backslash ReverseFind answers -1, Mid starts
  // at 0 and the whole text is the name.
  CString GetListFileName() override { return m_path.Mid(m_path.ReverseFind('\\') + 1); }
  // The copies go into a separate album, so the one on show keeps its own entries and path and
  // lends only its title. The saved path is set after a successful save only, and SaveAlbumTo
  // reads it from here.
  BOOL SaveResultAlbum(const CFileInfoArray& records, const char* path, BOOL announce) override {
    CSetupPlaylist result(records, 0);
    result.SetAlbumTitle(m_album.GetOwnTitle());
    if (!result.SaveAlbum(path, announce)) return FALSE;
    m_saved = result.GetOwnFile().GetPath();
    return TRUE;
  }
  const CString& GetSavedPath() const { return m_saved; }

 private:
  CSetupPlaylist& m_album;
  CString m_path;
  CString m_saved;
};

void Count(const char* name) {
  CCRMInt counter(CAlbumOperations::kUsageCategory, name);
  ++counter;
}

CRVIniFile& UserSettings(CRVIniFile& file) { return GetConfigurationManager()->GetUserSettings(file); }

}  // namespace

// Takes the object out of the global places, which would otherwise keep pointing at it after its
// end.
CAlbumOperations::~CAlbumOperations() { Unregister(); }

void CAlbumOperations::Register() {
  SetAlbumOperations(this);
  SetPlaylistDropTarget(this);
  m_registered = true;
}

void CAlbumOperations::Unregister() {
  if (!m_registered) return;
  // Another object may have registered itself since; its entry is left alone.
  if (GetAlbumOperations() == this) SetAlbumOperations(nullptr);
  SetPlaylistDropTarget(nullptr);
  m_registered = false;
}

// Null without a controller or when the list is of another class, so callers have to test the
// result. HasInstance is asked first so that GetInstance is not called without a controller.
CSetupPlaylist* CAlbumOperations::Album() {
  CTessoMain* controller = CTessoMain::HasInstance() ? CTessoMain::GetInstance() : nullptr;
  return controller ? dynamic_cast<CSetupPlaylist*>(controller->GetSetupPlaylist(CTessoMain::kAlbumList)) : nullptr;
}

bool CAlbumOperations::IsAlbumPanelOn() { return IsAlbumModeOn(); }

// Null until the main window has a handle; dialogs then open without an owner.
CWnd* CAlbumOperations::Owner() {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  return window && window->GetSafeHwnd() ? window : nullptr;
}

// A message id other than 0 lets the box apply an answer the user chose to have remembered. With 0
// the question is put each time, as the callers do where changes could be lost.
int CAlbumOperations::Ask(UINT messageId, const CString& text, UINT flags) {
  return InfoMessageBox(text, messageId, flags, -1, Owner(), nullptr);
}

CString CAlbumOperations::ChooseSavePath(CSetupPlaylist& playlist) {
  // Must come before the dialog is built, because the dialog gets the playlist and should offer
  // the folder set here.
  PlaceUnsavedAlbum(playlist);
  CSaveMixDlg dialog(&playlist, CSaveMixDlg::kAlbumTemplate, Owner());
  return dialog.DoModal() == IDOK ? dialog.GetChosenPath() : CString();
}

// `filterIndex` counts from 1 and goes both ways: it preselects the file type and returns the
// user's choice. After Cancel it is unchanged and the path is empty.
CString CAlbumOperations::ChooseFile(bool open, const CString& title, const char* filter, const char* extension,
                                     int& filterIndex) {
  const DWORD flags = open ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  CFileDialog dialog(open ? TRUE : FALSE, extension, nullptr, flags, filter, Owner());
  dialog.m_ofn.nFilterIndex = static_cast<DWORD>(filterIndex);
  dialog.m_ofn.lpstrTitle = title.GetString();
  // The dialog structure keeps bare pointers to the title and the folder, so both must live until
  // DoModal has returned. That is why the folder gets a variable of its own instead of a
  // temporary.
  const CString folder = m_lastAlbumFolder.IsEmpty() ? CString(CSetupPlaylist::GetPlaylistsFolder().c_str())
                                                     : m_lastAlbumFolder;
  dialog.m_ofn.lpstrInitialDir = folder.GetString();
  if (dialog.DoModal() != IDOK) return CString();
  filterIndex = static_cast<int>(dialog.m_ofn.nFilterIndex);
  return dialog.GetPathName();
}

// An album never saved goes to the albums library (the pictures folder's
// "Albums" while there is none), not to the drive's root where a new
// album would otherwise be offered and could not be written.
void CAlbumOperations::PlaceUnsavedAlbum(CSetupPlaylist& playlist) {
  if (playlist.IsLoaded()) return;
  CFileInfo own(playlist.GetOwnFile());
  const std::string path = own.GetPath();
  const size_t slash = path.find_last_of('\\');
  // A slash beyond index 2 means a real folder, which is kept. "C:\Pics\New.alb" has its last
  // slash at 7 and stays; "C:\New.alb" has it at 2 and is moved.
  if (slash != std::string::npos && slash > 2) return;
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  std::string folder = app ? app->GetUserFolder("Library") : std::string();
  if (folder.empty()) folder = CSaveMixDlg::FallbackFolder().GetString();
  if (folder.empty()) return;
  if (folder.back() != '\\') folder += '\\';
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // With the library "D:\Albums", "C:\New.alb" becomes "D:\Albums\New.alb". A path without a file
  // name gets "Album.alb".
  own.SetPath((folder + (name.empty() ? std::string("Album.alb") : name)).c_str());
  playlist.SetOwnFile(own, FALSE);
}

// ---------------------------------------------------------------- settings

CString CAlbumOperations::GetRecentMixPath() {
  CRVIniFile user;
  return UserSettings(user).GetString(kRecentSection, kRecentKey, "");
}

// Null or an empty text forgets the recent album.
void CAlbumOperations::SetRecentMixPath(const char* path) {
  CRVIniFile user;
  UserSettings(user).WriteString(kRecentSection, kRecentKey, path ? path : "");
}

bool CAlbumOperations::KeepsRecentMix() {
  CRVIniFile user;
  return UserSettings(user).GetInt(kCommonSection, kLoadRecentKey, 1) != 0;
}

// ---------------------------------------------------------------- start and exit

void CAlbumOperations::LoadStartupContent() {
  if (m_startupDone) return;
  // Set before anything is loaded and also when the command line names an album, so the start
  // happens once and later showings of the panel know that it is over.
  m_startupDone = true;
  // An album named on the command line is the album of this run; the main
  // window loads it once it stands. Any other file opens beside the album,
  // which comes back as usual.
  if (CommandLineNamesAnAlbum()) return;
  // The startup list goes first. The recent album follows only if that list brought no entry and
  // the setting keeps it.
  if (LoadStartupList() <= 0 && KeepsRecentMix()) LoadRecentMix();
}

bool CAlbumOperations::CommandLineNamesAnAlbum() {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  // "x" only shows where the file lies.
  if (!app || (app->GetCommandLine().GetFlags() & kCmdExplorer)) return false;
  const std::string path = app->GetCommandLine().GetStartPath();
  // The extension must be that of a playlist, and the path must exist and not be a folder: a
  // directory called "Trip.alb" does not count as an album.
  if (path.empty() || GetMediaClassOfType(GetFileTypeOfExtension(path.c_str())) != MediaClassPlaylist) return false;
  const DWORD attributes = ::GetFileAttributes(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The startup lists lie beside the program's own module.
CString CAlbumOperations::StartupListFolder() {
  auto* app = dynamic_cast<CKestruneApp*>(GetApplicationObject());
  return app ? AlbumOperationsFolderOf(app->GetModulePath().c_str()) : CString();
}

// Asks only whether a capture driver exists at index 0; null buffers of length 0 mean that its
// name is not wanted.
bool CAlbumOperations::HasVideoInput() { return capGetDriverDescriptionA(0, nullptr, 0, nullptr, 0) != FALSE; }

int CAlbumOperations::LoadStartupList() {
  if (IMainWindowHost* host = GetMainWindowHost())
    host->SetSplashText(ProgramText(kStartupListText, "Loading \"StartUp list\"...").GetString());
  CString folder = StartupListFolder();
  CSetupPlaylist* album = Album();
  if (folder.IsEmpty() || !album) return 0;
  if (folder.Right(1) != "\\") folder += "\\";
  CString path = folder + "StartUp_VideoInput.plr";
  // The list for video input needs both a capture driver and its file. If either is absent, the
  // plain list takes its place, and it is again checked for existence.
  if (!HasVideoInput() || ::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) path = folder + "StartUp.plr";
  if (::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) return 0;
  CSetupPlaylist::RecordPtr record = CSetupPlaylist::RecordOfPath(path);
  return record ? album->LoadFile(record.get(), kLoadFlags, nullptr) : 0;
}

int CAlbumOperations::LoadRecentMix() {
  // With the panel off nothing is loaded, and the stored path stays for the time the panel is
  // shown again.
  if (!IsAlbumPanelOn()) return 1;
  CSetupPlaylist* album = Album();
  if (!album) return 0;
  const CString path = GetRecentMixPath();
  if (!path.IsEmpty() && ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) {
    CSetupPlaylist::RecordPtr record = CSetupPlaylist::RecordOfPath(path);
    const int loaded = record ? album->LoadFile(record.get(), kLoadFlags, nullptr) : 0;
    if (loaded > 0) {
      m_lastAlbumFolder = AlbumOperationsFolderOf(path);
      return loaded;
    }
  }
  // Reached when the path is empty, gone or did not load. It is forgotten so that the next start
  // does not try it again, and the album is emptied so that nothing of a failed load stays in it.
  SetRecentMixPath("");
  album->Clear();
  return 0;
}

void CAlbumOperations::SaveRecentMix() {
  CSetupPlaylist* album = Album();
  if (KeepsRecentMix() && album && album->IsLoaded()) {
    SetRecentMixPath(album->GetOwnFile().GetPath());
    return;
  }
  // Hiding the panel closed the album after keeping its path: the next
  // showing or start takes it back.
  if (KeepsRecentMix() && !IsAlbumPanelOn()) return;
  // Left for two cases: the setting is off, or the panel is on without a loaded album. The next
  // start then finds no path to load.
  SetRecentMixPath("");
}

void CAlbumOperations::OnAlbumPanelShown(bool shown) {
  if (!shown) {
    SaveRecentMix();
    return;
  }
  // Before the start has loaded its content the start takes care of it.
  CSetupPlaylist* album = Album();
  // An album that has entries or a file of its own is left alone, so that showing the panel never
  // replaces what the user has gathered.
  if (!m_startupDone || !album || album->Count() > 0 || album->IsLoaded() || !KeepsRecentMix()) return;
  LoadRecentMix();
  album->UpdateListbox();
}

void CAlbumOperations::SaveRecentAudioFx() {
  CRVIniFile user;
  // With the setting on there is nothing to do here. Only when it is off is the effects file of
  // the last run deleted, so that the next start finds none.
  if (UserSettings(user).GetInt(kCommonSection, kLoadRecentEffectsKey, 1) != 0) return;
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return;
  RvOSAL::RvPath path;
  configuration->GetDataFilePath(path, kRecentEffectsFile, CConfigurationManager::kItemNothing);
  const CString file(path.GetFullPathString());
  if (!file.IsEmpty() && ::GetFileAttributes(file) != INVALID_FILE_ATTRIBUTES) ::DeleteFile(file);
}

// ---------------------------------------------------------------- load

int CAlbumOperations::LoadAlbumPath(const char* path) {
  if (!path || !*path) return 0;
  CSetupPlaylist* album = Album();
  // The album already on show is not read again: the albums list selects
  // its row whenever the album changes.
  if (album && album->IsLoaded() && utf8::EqualNoCase(album->GetOwnFile().GetPath(), path ? path : "")) return 1;
  CSetupPlaylist::RecordPtr record = CSetupPlaylist::RecordOfPath(path);
  // The record is made before the question about unsaved changes, so a path that yields none does
  // not bother the user. The question in turn has to come before the load, which replaces the
  // album's content.
  if (!record) return 0;
  if (AskSaveAlbum(0) == kCancelled) return 0;
  return LoadAlbumRecord(record.get());
}

// Asks nothing about unsaved changes; LoadAlbumPath has done that before it calls here. The answer
// is 1 when the album was loaded or, with the panel off, its place was shown in the explorer list.
int CAlbumOperations::LoadAlbumRecord(CFileInfo* record) {
  if (record && !IsAlbumPanelOn()) {
    Count("LoadInExplorer");
    return ShowInExplorer(record->GetPath()) ? 1 : 0;
  }
  CSetupPlaylist* album = Album();
  if (!album || !record) return 0;
  if (CTavikQZ* manager = GetTavikQZ(); manager && !manager->EnsureFileAccessible(record, FALSE)) return 0;
  Count("LoadInAlbum");
  // A failed load returns before the remembered folder, the window mode and the albums list are
  // touched.
  if (album->LoadFile(record, kLoadFlags, nullptr) <= 0) return 0;
  m_lastAlbumFolder = AlbumOperationsFolderOf(record->GetPath());
  if (CTessoMain::HasInstance()) CTessoMain::GetInstance()->PrepareAlbumPlayback();
  if (CKestruneDlg* window = CKestruneDlg::GetMainDlg(); window && window->GetSafeHwnd()) {
    window->SetAlbumMode(true);
    window->UpdateStatusBar();
  }
  // Comes last because selecting the row can ask for this album again. By now it is loaded, so
  // LoadAlbumPath answers that request at once instead of reading the file a second time.
  RefreshAlbumsList(record->GetPath());
  return 1;
}

bool CAlbumOperations::ShowInExplorer(const char* path) {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  // The list's class is checked as well, so a missing window or a list of another kind simply
  // answers false.
  auto* explorer = window ? dynamic_cast<CExplorerListBox*>(window->GetListbox(kExplorerList)) : nullptr;
  return explorer && explorer->ChangeDirectory(CTessoPath(path), CExplorerListBox::kFolderListing, nullptr, nullptr);
}

int CAlbumOperations::OpenAlbum() {
  const CString title =
      ProgramTextWith(kOpenTitle, "Open %s", ProgramText(CSaveMixDlg::kAlbumName, "Photo album").GetString());
  int filter = 1;
  const CString path = ChooseFile(true, title, "Photo album (*.alb)|*.alb|Playlists (*.plr;*.m3u;*.pls)|*.plr;*.m3u;*.pls||",
                                  "alb", filter);
  // The question about unsaved changes comes inside LoadAlbumPath, hence only after a file was
  // chosen; cancelling the file dialog asks nothing more.
  return path.IsEmpty() ? 0 : LoadAlbumPath(path);
}

// ---------------------------------------------------------------- save and close

int CAlbumOperations::AskSaveAlbum(UINT messageId) {
  CSetupPlaylist* album = Album();
  // Nothing to save counts as kNotSaved, which lets callers go on. They stop on kCancelled alone.
  if (!album || !album->IsModified()) return kNotSaved;
  const CString question =
      ProgramTextWith(messageId ? messageId : kChangedQuestion,
                "The photo album \"%s\" has been changed since the last save.\n Do you want to save it now?",
                album->GetOwnTitle());
  const int answer = Ask(0, question, MB_YESNOCANCEL | MB_ICONQUESTION);
  // A Yes whose save fails or is broken off in the file dialog counts as cancelled. Otherwise the
  // caller would go on to clear or replace an album whose changes were never written.
  if (answer == IDYES) return SaveAlbum(false) ? kSaved : kCancelled;
  return answer == IDNO ? kNotSaved : kCancelled;
}

int CAlbumOperations::SaveAlbum(bool withFiles) {
  CSetupPlaylist* album = Album();
  if (!album) return 0;
  // Only an album that is loaded and has a path is saved in place; a new one goes through the
  // dialog first.
  if (album->IsLoaded() && *album->GetOwnFile().GetPath()) return SaveAlbumTo(album->GetOwnFile().GetPath(), withFiles);
  return SaveAlbumAs(withFiles);
}

int CAlbumOperations::SaveAlbumAs(bool withFiles) {
  CSetupPlaylist* album = Album();
  if (!album) return 0;
  const CString path = ChooseSavePath(*album);
  return path.IsEmpty() ? 0 : SaveAlbumTo(path, withFiles);
}

int CAlbumOperations::SaveAlbumTo(const char* path, bool withFiles) {
  CSetupPlaylist* album = Album();
  if (!album || !path || !*path) return 0;
  if (withFiles) {
    // The album and all its files: copies in the album's folder, listed by
    // the album saved there.
    AlbumBatchList list(*album, path);
    CBatchConverter converter;
    if (!converter.Convert(path, list, CBatchConverterParams(), nullptr)) return 0;
    // The path comes from the list and not from the album on show, which has not moved: the batch
    // run saved a separate album.
    AfterSave(list.GetSavedPath());
    Count(IsAlbumPanelOn() ? "SaveContentInAlbum" : "SaveContentInExplorer");
  } else {
    if (!album->SaveAlbum(path, TRUE)) return 0;
    AfterSave(album->GetOwnFile().GetPath());
    Count(IsAlbumPanelOn() ? "SaveInAlbum" : "SaveInExplorer");
  }
  if (CKestruneDlg* window = CKestruneDlg::GetMainDlg(); window && window->GetSafeHwnd()) window->UpdateStatusBar();
  return 1;
}

void CAlbumOperations::AfterSave(const char* path) {
  // The next file dialog opens in this folder.
  m_lastAlbumFolder = AlbumOperationsFolderOf(path);
  // The catalogue and the lists learn of the album file.
  PostFileChangeNotification(path, path, 0);
  RefreshAlbumsList(path);
}

void CAlbumOperations::RefreshAlbumsList(const char* path) {
  CKestruneDlg* window = CKestruneDlg::GetMainDlg();
  if (auto* albums = window ? dynamic_cast<CPlayListsListbox*>(window->GetListbox(kAlbumsList)) : nullptr) {
    albums->SelectNewAlbum(path);
    albums->SelectAlbumByPath(path);
  }
}

int CAlbumOperations::CloseAlbum() {
  CSetupPlaylist* album = Album();
  // Both a Cancel and a failed save keep the album open.
  if (!album || AskSaveAlbum(0) == kCancelled) return 0;
  album->Clear();
  album->UpdateListbox();
  if (CKestruneDlg* window = CKestruneDlg::GetMainDlg(); window && window->GetSafeHwnd()) window->UpdateStatusBar();
  return 1;
}

int CAlbumOperations::CreateNewAlbum() {
  // The new album is written from a playlist of its own, so the one on show is untouched until the
  // load at the end, which asks about its changes first. If the user cancels there, the new file
  // still stays on disk.
  CSetupPlaylist fresh(0);
  const CString path = ChooseSavePath(fresh);
  if (path.IsEmpty() || !fresh.SaveAlbum(path, FALSE)) return 0;
  const CString saved = fresh.GetOwnFile().GetPath();
  AfterSave(saved);
  return LoadAlbumPath(saved);
}

// ---------------------------------------------------------------- adding files

int CAlbumOperations::InsertFlags(const CFileInfoArray& files, bool drop) {
  int flags = drop ? kDropFlags : kAddFlags;
  CSetupPlaylist* album = Album();
  // An album without a path has no folder to copy into: the text stays empty and the plain flags
  // are returned without a question.
  const CString folder = album ? AlbumOperationsFolderOf(album->GetOwnFile().GetPath()) : CString();
  bool anyFile = false, allInFolder = true;
  for (int i = 0; i < files.GetCount(); ++i) {
    CFileInfo* record = files.GetAt(i);
    // Folders and empty places take no part in the comparison; with nothing else in the array no
    // question is asked.
    if (!record || record->GetType() == kAlbumOperationsFolderType) continue;
    anyFile = true;
    if (!utf8::EqualNoCase(AlbumOperationsFolderOf(record->GetPath()).GetString(), folder.GetString())) allInFolder = false;
  }
  if (!anyFile || folder.IsEmpty()) return flags;
  // For an album in "C:\Trip", the files "C:\trip\a.jpg" and "C:\Trip\b.jpg" get the copy flag
  // without a question, as case does not count. With "D:\c.jpg" among them the user is asked once
  // for all the files.
  if (allInFolder) return flags | kCopyFlag;
  const CString question = ProgramText(kCopyQuestion,
                                       "Would you like to copy the file into the album folder, so that all of the "
                                       "files remain together at one save location?");
  if (Ask(kCopyQuestion, question, MB_YESNO | MB_ICONQUESTION) == IDYES) flags |= kCopyFlag;
  return flags;
}

int CAlbumOperations::AddFilesToAlbum(const CFileInfoArray& files, int position, bool drop, bool append) {
  CSetupPlaylist* album = Album();
  // The answer -1 means that nothing was added; otherwise it is the position at which the files
  // were inserted.
  if (!album || files.GetCount() == 0) return -1;
  // Asked only for a loaded album with entries and no changes. That is also why the Clear below
  // needs no question about saving.
  if (album->IsLoaded() && !album->IsModified() && album->Count() > 0) {
    const CString question =
        ProgramTextWith(kUnchangedAlbumQuestion,
                  "An unedited photo album is currently loaded.\n\"%s\"\nWould you like to create an empty photo "
                  "album and insert the files there instead?",
                  album->GetOwnFile().GetPath());
    if (Ask(0, question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
      CTessoMain* controller = CTessoMain::GetInstance();
      // Noted before the album is emptied and activated again afterwards, so that the user stays
      // in the list they were working in.
      const int active = controller ? controller->GetActiveListId() : 0;
      album->Clear();
      album->UpdateListbox();
      if (CKestruneDlg* window = CKestruneDlg::GetMainDlg(); window && active) window->ActivateList(active, 0, false);
    }
  }
  // Checked after the album may have been emptied, since the count can be 0 by now. With five
  // entries, position 7 or -1 becomes the current row, say 2, or 5 when no row is current.
  if (position < 0 || position > album->Count()) {
    CPlaylistBox* box = album->GetListbox();
    const int current = box ? box->GetCurrentIndex() : -1;
    position = current >= 0 ? current : album->Count();
  }
  // Appending overrides both the position asked for and the current row.
  if (append) position = album->Count();
  // A drop's flags carry the bit that would hand the files to the
  // conversion service; dropped files join the album as they are.
  const int before = album->Count();
  album->InsertFileArray(files, position, InsertFlags(files, drop) & ~CSetupPlaylist::kConvert);
  album->UpdateListbox();
  // Whether something was added is judged by the count alone, so files that were all refused give
  // -1.
  return album->Count() > before ? position : -1;
}

BOOL CAlbumOperations::AppendToCurrentPlaylist(const CFileInfoArray& records) {
  if (!Album()) return FALSE;
  // Position -1 is only a filler, as appending sets the end itself. The answer TRUE tells that
  // there is an album, not how many files it took.
  AddFilesToAlbum(records, -1, true, true);
  return TRUE;
}

// The album being assembled takes the files itself when it is that file, so
// that its next save does not undo the append.
BOOL CAlbumOperations::AppendToPlaylistFile(CFileInfo* playlist, const CFileInfoArray& records) {
  if (!playlist || records.GetCount() == 0) return FALSE;
  CSetupPlaylist* album = Album();
  if (album && album->IsLoaded() && utf8::EqualNoCase(album->GetOwnFile().GetPath(), playlist->GetPath())) {
    album->InsertFileArray(records, album->Count(), kAppendFlags);
    album->UpdateListbox();
    // This writes the whole album, so changes the user had not saved yet go into the file together
    // with the new entries.
    return album->SaveAlbum(playlist->GetPath(), TRUE);
  }
  CSetupPlaylist other(0);
  // The file is loaded into a playlist of its own, which leaves the album on show as it is.
  // Without a successful load nothing is written, so an unreadable list is not replaced by one
  // with only the new entries.
  if (!other.LoadPlaylistFile(playlist, kAppendLoadFlags, nullptr, nullptr)) return FALSE;
  other.InsertFileArray(records, other.Count(), kAppendFlags);
  if (!other.SaveAlbum(playlist->GetPath(), TRUE)) return FALSE;
  AfterSave(other.GetOwnFile().GetPath());
  return TRUE;
}

bool CAlbumOperations::GetAlbumSummary(int& count, INT64& bytes, INT64& lengthMs, CString& title) {
  CSetupPlaylist* album = Album();
  if (!album) return false;
  count = album->Count();
  bytes = album->GetTotalFileSize();
  // The total length counts ten thousand units to the millisecond, that is 100 ns each: 30,000,000
  // becomes 3,000 ms.
  lengthMs = album->GetTotalLength() / 10000;
  title = album->GetOwnTitle();
  return true;
}

bool CAlbumOperations::UnlinkVideo(int index) {
  CSetupPlaylist* album = Album();
  // The link goes with the entry's effect blocks, and all of them are cleared. The test before it
  // keeps the effects of an entry that has no linked video.
  return album && album->HasLinkedVideo(index) && album->ClearEntryEffectBlocks(index);
}

bool CAlbumOperations::PlayAlbum() {
  CSetupPlaylist* album = Album();
  // An empty album is not started; otherwise playback begins at the first entry.
  return album && album->Count() > 0 && album->StartPlayback(0);
}

// ---------------------------------------------------------------- text lists

void CAlbumOperations::ImportPlaylist() {
  CRVIniFile user;
  int filter = UserSettings(user).GetInt(kCommonSection, kImportFilterKey, 1);
  // The dialog has five file types. A stored number outside 1 to 5 falls back to the first, so an
  // edited setting cannot select a type that does not exist.
  if (filter < 1 || filter > 5) filter = 1;
  const CString path = ChooseFile(true, ProgramText(kImportTitle, "Import playlist"),
                                  "M3U list (*.M3U)|*.M3U|AudioCD metadata (*.CUE)|*.CUE|Winamp (*.PLS)|*.PLS|"
                                  "iTunes playlist (*.TXT)|*.TXT|iTunes playlist (*.XML)|*.XML||",
                                  "M3U", filter);
  if (path.IsEmpty()) return;
  LoadAlbumPath(path);
  // Stored even if the list could not be loaded, but not after a cancelled dialog, which has
  // returned above.
  UserSettings(user).WriteInt(kCommonSection, kImportFilterKey, filter);
}

void CAlbumOperations::ExportPlaylist() {
  CSetupPlaylist* album = Album();
  if (!album) return;
  int filter = 1;
  const CString path = ChooseFile(false, ProgramText(kExportTitle, "Export playlist"), "M3U list (*.M3U)|*.M3U||",
                                  "M3U", filter);
  if (path.IsEmpty()) return;
  ExportAlbumTo(path);
}

bool CAlbumOperations::ExportAlbumTo(const char* path) {
  CSetupPlaylist* album = Album();
  if (!album || !path || !*path) return false;
  const std::string text = path;
  const size_t dot = text.find_last_of('.');
  // The comparison ignores case, so "List.M3U" passes, while "List.m3u8" and a name without a dot
  // are refused before anything is written.
  if (dot == std::string::npos || _stricmp(text.c_str() + dot, ".m3u") != 0) return false;
  CMultiReq messages;
  DWORD error = 0;
  const CSetupPlaylist::M3UResult result = album->WriteM3U(path, FALSE, &messages, &error);
  if (result == CSetupPlaylist::kM3UFailed) {
    // The export itself answers TRUE whatever became of the file: the user
    // learns here that no list was written.
    CString message;
    message.Format("The playlist could not be written to \"%s\".", path);
    message += SystemReasonSuffix(error, "\n").c_str();
    Ask(0, message, MB_OK | MB_ICONERROR);
    return false;
  }
  // Results other than a written list or a failure end here without a message, and the remembered
  // folder stays as it was.
  if (result != CSetupPlaylist::kM3UWritten) return false;
  m_lastAlbumFolder = AlbumOperationsFolderOf(path);
  return true;
}
