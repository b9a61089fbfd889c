/*
 * Fills the cache controls from IThumbnailCacheOptions, follows the user's clicks, and writes the
 * cache settings back in ApplyCache when OnOK runs. The remaining page values just pass through
 * DoDataExchange and stay in the members. Enabling works in two layers: OnUseCache switches the
 * cache controls as a group, then OnLimit narrows the size controls. TestModified compares the
 * controls with the cache's present state to mark the page as changed. Without a cache object the
 * cache controls are disabled and the cache steps do nothing.
 */
#include "ui/options/CPropPage_Explorer.h"

#include "platform/files/FileApi.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/dialogs/PathField.h"
#include "ui/folders/ChooseFolder.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/options/IThumbnailCacheOptions.h"
#include "ui/options/OptionsText.h"

namespace {


constexpr UINT kExplorerSelectFolder = 33282;
constexpr UINT kExplorerFreeSpace = 33310;
constexpr UINT kNoWriteAccess = 10225;
constexpr UINT kMoveQuestion = 10226;

}  // namespace

CPropPage_Explorer::CPropPage_Explorer(IThumbnailCacheOptions* cache)
    : CTessoPropertyPage(kTemplateId, 0), m_cache(cache) {
  SetHelpName("PropertyPage_Explorer");
}

void CPropPage_Explorer::Enable(std::initializer_list<int> ids, bool enable) {
  for (int id : ids)
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

void CPropPage_Explorer::EnableNonExif() {
  // Reads the control and not m_thumbnails, because a click changes the box while the member keeps
  // its old value until the next exchange.
  Enable({kNonExifCheck}, IsDlgButtonChecked(kThumbnailsCheck) == BST_CHECKED);
}

BOOL CPropPage_Explorer::OnInitDialog() {
  CTessoPropertyPage::OnInitDialog();
  EnableNonExif();
  m_spin.SetRange(1, 1024);
  m_spin.SetBuddy(GetDlgItem(kMaxSizeEdit));
  if (!m_cache) {
    Enable({kUseCacheCheck, kCentralRadio, kLocalRadio, kFolderEdit, kBrowseButton, kLimitCheck, kMaxSizeEdit,
            kMaxSizeSpin, kFolderLabel, kMaxSizeLabel, kMaxSizeUnit},
           false);
    return TRUE;
  }
  CheckDlgButton(kUseCacheCheck, m_cache->IsCacheOn() ? BST_CHECKED : BST_UNCHECKED);
  // Uses the index DDX_Radio gives the group that starts at kCentralRadio: 0 is central, 1 is
  // local. The radios must keep that order in the dialog template.
  m_cacheLocation = m_cache->IsCentral() ? 0 : 1;
  SetPathField(m_hWnd, kFolderEdit, m_cache->GetCentralFolder().GetString());
  CheckDlgButton(kLimitCheck, m_cache->IsLimitOn() ? BST_CHECKED : BST_UNCHECKED);
  m_maxSize = m_cache->GetMaxSizeGB();
  UpdateData(FALSE);
  // Set after the filling, because writing the edit fields sends EN_CHANGE, which reaches
  // TestModified through OnCommand.
  m_controlsFilled = true;
  OnUseCache();
  return TRUE;
}

void CPropPage_Explorer::DoDataExchange(CDataExchange* dx) {
  CTessoPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kMaxSizeSpin, m_spin);
  DDX_Check(dx, kTagNamesCheck, m_tagNames);
  DDX_Check(dx, kThumbnailsCheck, m_thumbnails);
  DDX_Check(dx, kNonExifCheck, m_nonExifThumbnails);
  DDX_Check(dx, kCommentaryOpsCheck, m_commentaryFileOps);
  DDX_Radio(dx, kAlwaysPlayRadio, m_commentaryPlayback);
  DDX_Check(dx, kHideCommentaryCheck, m_hideCommentary);
  DDX_Check(dx, kParentFolderCheck, m_parentFolder);
  DDX_Radio(dx, kCentralRadio, m_cacheLocation);
  DDX_Text(dx, kMaxSizeEdit, m_maxSize);
  // Has to follow the DDX_Text of the same field directly, so that a value outside 1 to 1024 puts
  // the focus back on the size field.
  DDV_MinMaxInt(dx, m_maxSize, 1, 1024);
}

void CPropPage_Explorer::OnUseCache() {
  const bool on = IsDlgButtonChecked(kUseCacheCheck) == BST_CHECKED;
  Enable({kBrowseButton, kLimitCheck, kFolderEdit, kMaxSizeEdit, kMaxSizeSpin, kCentralRadio, kLocalRadio,
          kMaxSizeLabel, kMaxSizeUnit},
         on);
  // Must come after the group above, which has just enabled the size controls too; OnLimit
  // disables them again when the limit box is clear.
  if (on) OnLimit();
  TestModified();
}

void CPropPage_Explorer::OnLimit() {
  Enable({kMaxSizeEdit, kMaxSizeSpin, kMaxSizeLabel, kMaxSizeUnit}, IsDlgButtonChecked(kLimitCheck) == BST_CHECKED);
  TestModified();
}

void CPropPage_Explorer::TestModified() {
  // Filling the controls is no change of the user's.
  if (!m_cache || !m_controlsFilled) return;
  // Only the boxes and radios are read: a size being typed is checked when
  // the page is left.
  const bool use = IsDlgButtonChecked(kUseCacheCheck) == BST_CHECKED;
  const bool limit = IsDlgButtonChecked(kLimitCheck) == BST_CHECKED;
  const int location = IsDlgButtonChecked(kLocalRadio) == BST_CHECKED ? 1 : 0;
  // An empty or non-numeric size field leaves this FALSE, and the size then does not count as a
  // change.
  BOOL translated = FALSE;
  const int size = static_cast<int>(::GetDlgItemInt(m_hWnd, kMaxSizeEdit, &translated, TRUE));
  bool changed = use != m_cache->IsCacheOn();
  // The details matter just while the cache is on before and after. With the limit on and 10 GB
  // set, typing 20 marks the page; with the cache off on both sides, neither radio nor size does.
  if (!changed && use)
    changed = location != (m_cache->IsCentral() ? 0 : 1) || limit != m_cache->IsLimitOn() ||
              (limit && translated && size != m_cache->GetMaxSizeGB());
  if (changed) SetModified(TRUE);
}

bool CPropPage_Explorer::AskMoveCacheFiles(unsigned count) {
  CString text;
  text.Format(OptionsString(kMoveQuestion,
                            "You have selected a new folder for the cache folder.\nDo you wan to move %u files from "
                            "the current folder to the new one?"),
              count);
  return InfoMessageBox(text, 0, MB_YESNO | MB_ICONQUESTION, -1, this, nullptr) == IDYES;
}

void CPropPage_Explorer::ShowNoWriteAccess() {
  InfoMessageBox(
      OptionsString(kNoWriteAccess, "You do not have write-access to the given folder.\nThe folder will not be used!"),
      0, MB_ICONWARNING, -1, this, nullptr);
}

void CPropPage_Explorer::Browse() {
  const CString shown = PathFieldText(m_hWnd, kFolderEdit).c_str();
  CString chosen = shown;
  if (ChooseFolder(this, OptionsString(kExplorerSelectFolder, "Select a folder..."),
                   OptionsString(kExplorerFreeSpace, "Free hard disk space") + " %d MB", chosen) &&
      chosen.CompareNoCase(shown) != 0) {
    // Write access is tested by really opening a file in the folder. The backslash is added just
    // where it is absent: "D:\Cache" gives "D:\Cache\tmp", while "D:\" gives "D:\tmp".
    CString probe = chosen;
    if (probe.Right(1) != "\\") probe += "\\";
    probe += "tmp";
    // Must be asked before CreateFile, since OPEN_ALWAYS creates the file if it is not there. A
    // "tmp" that was already in the folder is then neither emptied nor deleted.
    const bool existed = GetFileAttributes(probe) != INVALID_FILE_ATTRIBUTES;
    HANDLE file = CreateFile(probe, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      if (!existed) DeleteFile(probe);
      // Changes the field alone; the cache gets the new folder in ApplyCache.
      SetPathField(m_hWnd, kFolderEdit, chosen.GetString());
    } else {
      ShowNoWriteAccess();
    }
  }
  TestModified();
}

void CPropPage_Explorer::ApplyCache() {
  if (!m_cache) return;
  const CString folder = PathFieldText(m_hWnd, kFolderEdit).c_str();
  UpdateData(TRUE);
  if (IsDlgButtonChecked(kUseCacheCheck) != BST_CHECKED) {
    // Turning the cache off leaves its location, folder and limit as they were, so they are there
    // again when it is turned back on.
    m_cache->SetCacheOn(false);
    return;
  }
  m_cache->SetCacheOn(true);
  m_cache->SetCentral(m_cacheLocation == 0);
  const CString present = m_cache->GetCentralFolder();
  if (folder.CompareNoCase(present) != 0) {
    // Counting and moving come before SetCentralFolder, while the old folder is still the one in
    // use. No question is asked when there is nothing to move.
    const unsigned count = m_cache->CountCacheFiles(present);
    if (count > 0 && AskMoveCacheFiles(count)) m_cache->MoveCacheFiles(present, folder);
    // The new folder is taken whether or not the files were moved; after a No they stay in the old
    // one.
    m_cache->SetCentralFolder(folder);
  }
  if (IsDlgButtonChecked(kLimitCheck) == BST_CHECKED) {
    m_cache->SetLimitOn(true);
    // The page's range of 1 to 1024 fits into 16 bits, so the mask leaves such a size unchanged.
    m_cache->SetMaxSizeGB(m_maxSize & 0xFFFF);
  } else {
    m_cache->SetLimitOn(false);
  }
}

// The ids listed here are answered with TRUE for whatever notification code they send, so the base
// class sees commands of other controls only.
BOOL CPropPage_Explorer::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case kThumbnailsCheck:
      if (code == BN_CLICKED) EnableNonExif();
      return TRUE;
    case kUseCacheCheck:
      if (code == BN_CLICKED) OnUseCache();
      return TRUE;
    case kLimitCheck:
      if (code == BN_CLICKED) OnLimit();
      return TRUE;
    case kCentralRadio:
    case kLocalRadio:
      if (code == BN_CLICKED) TestModified();
      return TRUE;
    case kMaxSizeEdit:
      if (code == EN_CHANGE) TestModified();
      return TRUE;
    case kBrowseButton:
      if (code == BN_CLICKED) Browse();
      return TRUE;
    default:
      return CTessoPropertyPage::OnCommand(wParam, lParam);
  }
}

void CPropPage_Explorer::OnOK() {
  ApplyCache();
  CTessoPropertyPage::OnOK();
}
