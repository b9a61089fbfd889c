// The card import window's settings: the destination and its history,
// the subfolder and name, albums, backup targets and the dialog mode.

#include "acquire/import/CCameraImportDlg.h"
#include "acquire/import/CCameraImportDlgShared.h"


#include "acquire/backup/CTemporaryImportBackup.h"
#include "acquire/devices/DeviceListMeters.h"
#include "acquire/import/ImportNames.h"
#include "app/core/CKestruneApp.h"
#include "files/drives/DriveFolderHelpers.h"
#include "files/paths/PathTexts.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/NamedUsageCounter.h"
#include "platform/base/CRT.h"
#include "platform/base/NoCase.h"
#include "platform/files/FileApi.h"
#include "platform/files/ShownPath.h"
#include "platform/files/ShellPath.h"
#include "platform/files/Volumes.h"
#include "platform/kernel/Time.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "skin/core/layout/CRVLayoutManager.h"
#include "ui/dialogs/PathField.h"
#include "ui/info/InfoMessageBox.h"

using namespace camera_import;

namespace {

// The key of the path history's entry `index`.
std::string CameraImportPathKey(int index) { return "Path_" + std::to_string(index); }

}  // namespace

// Without an application object every option takes its built-in default: subfolders by date are
// on, and by-name, move, album and convert are off. The same keys are written back by
// SaveSettings, except the album's, which FillAlbums reads by itself.
void CCameraImportDlg::LoadSettings() {
  CKestruneApp* app = App();
  std::string destination;
  if (app) destination = app->GetSettingString(kSection, "LastPath", "").GetString();
  if (destination.empty() && app) destination = app->GetUserFolder("My Photos");
  // The history comes before the destination because filling it resets the combo box, which also
  // empties its edit field.
  LoadPathHistory();
  SetPathField(m_hWnd, kDestination, destination);
  const bool byDate = !app || app->GetSettingInt(kSection, "CreateSubdirsByDate", 1) != 0;
  // The two subfolder choices exclude each other and the date wins: if both are stored as 1,
  // byDate is true and byName becomes false.
  const bool byName = app && !byDate && app->GetSettingInt(kSection, "CreateSubdirsByName", 0) != 0;
  CheckDlgButton(kSubfolderByDate, byDate ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kSubfolderByName, byName ? BST_CHECKED : BST_UNCHECKED);
  std::string subfolder = app ? app->GetSettingString(kSection, "LastSubPath", "").GetString() : "";
  // With no remembered subfolder a name not yet used in the destination is asked for; if none
  // comes back, the plain default is shown.
  if (subfolder.empty()) subfolder = UniqueEntryName(WithTrailingBackslash(destination), kDefaultSubfolder);
  SetDlgItemText(kSubfolderName, subfolder.empty() ? kDefaultSubfolder : subfolder.c_str());
  const std::string lastName = app ? app->GetSettingString(kSection, "LastName", "").GetString() : "";
  // An empty stored name means the files keep their own names. It is shown as the placeholder
  // text, which FileNameMask turns back into an empty string.
  SetDlgItemText(kFileName, lastName.empty() ? ProgramText(kOriginalNameText, "Original file name").GetString()
                                             : lastName.c_str());
  // Runs after both check boxes are set, since it reads the by-name box to enable the edit field.
  UpdateSubfolderControls();
  CheckDlgButton(kMove, app && app->GetSettingInt(kSection, "RemoveSource", 0) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kUseAlbum, app && app->GetSettingInt(kSection, "UseAlbum", 0) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kConvert, app && app->GetSettingInt(kSection, "ImportConvert", 0) ? BST_CHECKED : BST_UNCHECKED);
  // The album box must be checked or cleared before this call, which ends by enabling the list
  // according to it.
  FillAlbums();
  ShowBackupOptions();
}

// Entry 0 is the new album and entry i + 1 is m_albums[i], so a remembered album found at
// m_albums[2] selects entry 3. If the remembered path matches no album, entry 0 stays selected.
void CCameraImportDlg::FillAlbums() {
  CKestruneApp* app = App();
  const std::string last = app ? app->GetSettingString(kSection, "LastAlbum", "").GetString() : "";
  SendDlgItemMessage(kAlbum, CB_RESETCONTENT);
  m_albums = KnownAlbums();
  const CString fresh = ProgramText(kNewAlbumText, "New photo album");
  SendDlgItemMessage(kAlbum, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fresh.GetString()));
  int selected = 0;
  for (size_t i = 0; i < m_albums.size(); ++i) {
    SendDlgItemMessage(kAlbum, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_albums[i].name.c_str()));
    if (_stricmp(m_albums[i].path.c_str(), last.c_str()) == 0) selected = static_cast<int>(i) + 1;
  }
  SendDlgItemMessage(kAlbum, CB_SETCURSEL, selected);
  UpdateAlbumControls();
}

// Depends on both the check box and Busy(), so it has to be called again whenever either changes.
void CCameraImportDlg::UpdateAlbumControls() {
  if (CWnd* box = GetDlgItem(kAlbum)) box->EnableWindow(IsDlgButtonChecked(kUseAlbum) == BST_CHECKED && !Busy());
}

// A name equal to a known album gives that album's own path, wherever it lies. Other text becomes
// a path below the folder: "Trip" under "D:\Photos" gives "D:\Photos\Trip". The comparison minds
// case, and the first of two albums with the same name wins.
std::string CCameraImportDlg::ChosenAlbumPath(const std::string& folder) {
  CString typed;
  GetDlgItemText(kAlbum, typed);
  typed.Trim();
  for (const AlbumChoice& album : m_albums)
    if (typed == album.name.c_str()) return album.path;
  // Blank text is treated like the list's first entry, which is not in m_albums and so is built
  // into a path here too.
  if (typed.IsEmpty()) typed = ProgramText(kNewAlbumText, "New photo album");
  char name[MAX_PATH] = "";
  // The name is cut to MAX_PATH - 1 characters, because MakeValidFileName edits it in place and
  // needs a bounded, writable buffer.
  lstrcpyn(name, typed.GetString(), sizeof name);
  MakeValidFileName(name);
  return WithTrailingBackslash(folder) + name;
}

// The controls are set from what CTemporaryImportBackup holds, not from what was typed, so a
// folder that was not taken over disappears from the field again.
void CCameraImportDlg::ShowBackupOptions() {
  const bool on = CTemporaryImportBackup::IsEnabled();
  CheckDlgButton(kBackup, on ? BST_CHECKED : BST_UNCHECKED);
  SetPathField(m_hWnd, kBackupFolder, CTemporaryImportBackup::GetFolder());
  for (int id : {kBackupFolder, kBrowseBackup})
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on && !Busy());
}

// SetFolder is called only for a folder that is not empty and differs from the present one. Case
// is ignored and a trailing backslash is added first, so "d:\backup" counts as equal to
// "D:\Backup\".
void CCameraImportDlg::ApplyBackupFolder(const CString& folder) {
  if (!folder.IsEmpty() && lstrcmpi(WithTrailingBackslash(folder.GetString()).c_str(),
                                    CTemporaryImportBackup::GetFolder().c_str()) != 0)
    CTemporaryImportBackup::SetFolder(folder.GetString(), this);
  ShowBackupOptions();
}

// An unknown mode is turned away before anything is stored or shown. Simple mode clears the hidden
// options in the controls, in m_target and in the settings alike; going back to advanced mode does
// not bring their earlier values back.
void CCameraImportDlg::SetDialogMode(int mode) {
  if (mode != kSimpleMode && mode != kAdvancedMode) return;
  CKestruneApp* app = App();
  m_dialogMode = mode;
  if (app) app->WriteSettingInt(kSection, "DialogMode", mode);
  for (int id : {kSubfolderByName, kSubfolderName, kFileNameLabel, kFileName, kUseAlbum, kAlbum, kConvert,
                 kImageProperties, kClear, kSort, kView, kBackup, kBackupFolder, kBrowseBackup})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(mode == kSimpleMode ? SW_HIDE : SW_SHOW);
  if (mode == kSimpleMode) {
    // What the simple page does not show does not act behind the user's back.
    CheckDlgButton(kUseAlbum, BST_UNCHECKED);
    CheckDlgButton(kSubfolderByName, BST_UNCHECKED);
    CheckDlgButton(kConvert, BST_UNCHECKED);
    m_target.fileDateFromExif = true;
    m_target.ignoreExifDate = false;
    if (app) {
      app->WriteSettingInt(kSection, "UseAlbum", 0);
      app->WriteSettingInt(kSection, "CreateSubdirsByName", 0);
      app->WriteSettingInt(kSection, "ImportConvert", 0);
      app->WriteSettingInt(kSection, "FiledateFromEXIF", 1);
      app->WriteSettingInt(kSection, "IgnoreEXIFDate", 0);
    }
  }
  // The button names the mode it leads to, not the one in force.
  SetDlgItemText(kMode, mode == kSimpleMode ? ProgramText(kAdvancedText, "Advanced >>")
                                            : ProgramText(kSimpleText, "<< Simple"));
  ApplyModeLayout(mode);
  // Both updates read the check boxes, so they follow the clearing done above for simple mode.
  UpdateAlbumControls();
  UpdateSubfolderControls();
  Invalidate();
}

// Each child first returns to its place in the template, so the chosen layout set starts from the
// same positions however often the mode changed before. Set 0 belongs to simple mode, set 1 to
// advanced mode.
void CCameraImportDlg::ApplyModeLayout(int mode) {
  CRVLayoutManager* layout = GetLayoutManager();
  if (!layout) return;
  for (const auto& [child, place] : m_templatePlaces)
    if (::IsWindow(child))
      ::SetWindowPos(child, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
  if (layout->SetActiveLayoutSet(mode == kSimpleMode ? 0u : 1u)) layout->Apply();
}

// Empty slots are skipped, so the list has no gaps even when the stored numbering has. Without an
// application object the list just ends up empty.
void CCameraImportDlg::LoadPathHistory() {
  SendDlgItemMessage(kDestination, CB_RESETCONTENT);
  CKestruneApp* app = App();
  if (!app) return;
  for (int i = 0; i < kPathHistorySize; ++i) {
    const CString path = app->GetSettingString(kSection, CameraImportPathKey(i).c_str(), "");
    if (!path.IsEmpty())
      SendDlgItemMessage(kDestination, CB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(platform::ShownPath(path.GetString()).c_str()));
  }
}

std::string CCameraImportDlg::DestinationText() { return PathFieldText(m_hWnd, kDestination); }

// Puts the typed folder first and the older ones after it, dropping a repeat that differs only in
// case. With D:\A, D:\B and D:\C listed, typing d:\b gives d:\b, D:\A, D:\C. The older paths come
// from the combo box, not from the settings.
void CCameraImportDlg::RememberDestination() {
  const std::string typed = DestinationText();
  if (typed.empty()) return;
  std::vector<std::string> paths{typed};
  const int count = static_cast<int>(SendDlgItemMessage(kDestination, CB_GETCOUNT));
  for (int i = 0; i < count && static_cast<int>(paths.size()) < kPathHistorySize; ++i) {
    char path[MAX_PATH] = "";
    // CB_GETLBTEXT knows no buffer size, so the length is checked first. It leaves out the
    // terminating zero: 259 characters still fit, 260 are skipped.
    if (SendDlgItemMessage(kDestination, CB_GETLBTEXTLEN, i) >= static_cast<LRESULT>(sizeof path)) continue;
    SendDlgItemMessage(kDestination, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(path));
    const std::string held = platform::TypedDrivePath(path);
    if (!utf8::EqualNoCase(held, typed)) paths.push_back(held);
  }
  SendDlgItemMessage(kDestination, CB_RESETCONTENT);
  for (const std::string& path : paths)
    SendDlgItemMessage(kDestination, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(platform::ShownPath(path).c_str()));
  // The reset above also emptied the edit field, so the typed folder is put back.
  SetPathField(m_hWnd, kDestination, typed);
  CKestruneApp* app = App();
  if (!app) return;
  // All slots are written, the unused ones as empty strings; otherwise paths from a formerly
  // longer list would return at the next load.
  for (int i = 0; i < kPathHistorySize; ++i)
    app->WriteSettingString(kSection, CameraImportPathKey(i).c_str(),
                            i < static_cast<int>(paths.size()) ? paths[i].c_str() : "");
}

void CCameraImportDlg::SaveSettings() {
  CKestruneApp* app = App();
  if (!app) return;
  app->WriteSettingString(kSection, "LastPath", DestinationText().c_str());
  app->WriteSettingInt(kSection, "CreateSubdirsByDate", IsDlgButtonChecked(kSubfolderByDate) == BST_CHECKED);
  app->WriteSettingInt(kSection, "CreateSubdirsByName", IsDlgButtonChecked(kSubfolderByName) == BST_CHECKED);
  CString subfolder;
  GetDlgItemText(kSubfolderName, subfolder);
  app->WriteSettingString(kSection, "LastSubPath", subfolder);
  // The mask is stored rather than the field's text, so the placeholder is saved as an empty
  // string.
  app->WriteSettingString(kSection, "LastName", FileNameMask().c_str());
  app->WriteSettingInt(kSection, "RemoveSource", IsDlgButtonChecked(kMove) == BST_CHECKED);
  app->WriteSettingInt(kSection, "UseAlbum", IsDlgButtonChecked(kUseAlbum) == BST_CHECKED);
  app->WriteSettingInt(kSection, "ImportConvert", IsDlgButtonChecked(kConvert) == BST_CHECKED);
  CString id;
  // With no source the identifier stays empty, and that replaces the device stored before.
  if (m_source) m_source->GetId(id);
  app->WriteSettingString(kSection, "CurrentDevice", id);
}

void CCameraImportDlg::UpdateSubfolderControls() {
  if (CWnd* edit = GetDlgItem(kSubfolderName))
    edit->EnableWindow(IsDlgButtonChecked(kSubfolderByName) == BST_CHECKED && !Busy());
}

// Works on the destination as it is typed now. If no unique name comes back, the trimmed name, or
// the default for a blank one, is shown unchanged.
void CCameraImportDlg::MakeSubfolderNameUnique() {
  CString name;
  GetDlgItemText(kSubfolderName, name);
  name.Trim();
  if (name.IsEmpty()) name = kDefaultSubfolder;
  const std::string unique = UniqueEntryName(WithTrailingBackslash(DestinationText()), name.GetString());
  SetDlgItemText(kSubfolderName, unique.empty() ? name.GetString() : unique.c_str());
}

// An empty result means the files keep their own names; the untouched placeholder and a blank
// field both lead to it.
std::string CCameraImportDlg::FileNameMask() {
  CString typed;
  GetDlgItemText(kFileName, typed);
  typed.Trim();
  // The placeholder stands for the files' own names.
  if (typed == ProgramText(kOriginalNameText, "Original file name")) return {};
  char cleaned[MAX_PATH] = "";
  lstrcpyn(cleaned, typed.GetString(), sizeof cleaned);
  MakeValidFileName(cleaned);
  return cleaned;
}
