/*
 * Shows the working folders and the photo editor as rows of label, edit and button, and lets the
 * user type or browse for a path. Row numbers tie everything together: the same number indexes
 * kRows for the controls and m_values for the text. DoDataExchange moves the text both ways and,
 * when reading, stops at the first shown folder that does not exist. OnApply then works from
 * m_values alone and makes the folders, so the fields must have been read before it runs.
 */
#include "ui/options/CPropPage_Path.h"

#include <algorithm>

#include "platform/files/FileApi.h"
#include "platform/files/Volumes.h"
#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/dialogs/PathField.h"
#include "ui/folders/ChooseFolder.h"
#include "ui/info/CreateFolderPath.h"
#include "ui/info/InfoMessageBox.h"
#include "ui/options/OptionsText.h"

namespace {


constexpr UINT kPlaylistsLabel = 64594;
constexpr UINT kInvalidPath = 64533;
constexpr UINT kPathSelectFolder = 33282;
constexpr UINT kPathFreeSpace = 33310;

// Rows checked when the controls are read back, in this order.
constexpr int kCheckedRows[] = {CPropPage_Path::kPlaylists, CPropPage_Path::kAudio,          CPropPage_Path::kSynchronization, CPropPage_Path::kPhotos,      CPropPage_Path::kVideos,
                                CPropPage_Path::kTemporary, CPropPage_Path::kConvertedFiles, CPropPage_Path::kPodcasts,        CPropPage_Path::kFaceDatabase};
// Rows whose folders the options routine makes and stores.
constexpr int kMadeRows[] = {CPropPage_Path::kPlaylists, CPropPage_Path::kAudio, CPropPage_Path::kPhotos, CPropPage_Path::kVideos, CPropPage_Path::kTemporary, CPropPage_Path::kConvertedFiles};
// Edits of the rows this program hides.
constexpr int kHiddenEdits[] = {1792, 1793, 1806, 1804, 1810, 1812};

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

// Indexed by Row, so the entries must stay in the order of that enum.
const CPropPage_Path::RowIds CPropPage_Path::kRows[kRowCount] = {
    {4699, 1796, 1797}, {4746, 1800, 1801}, {4948, 1792, 1794}, {4749, 1806, 1807},
    {5135, 1798, 1799}, {4949, 1793, 1795}, {4748, 1802, 1803}, {4745, 1804, 1805},
    {4750, 1810, 1811}, {4747, 1808, 1809}, {4751, 1812, 1813},
};

CPropPage_Path::CPropPage_Path() : CTessoPropertyPage(kTemplateId, 0) {
  SetHelpName("PropertyPage_Path");
}

bool CPropPage_Path::IsExistingFolder(const CString& text) {
  const int length = text.GetLength();
  if (length == 0) return false;
  // Drive roots go to GetDriveType, as FindFirstFile cannot look up a root. "D:" and "D:\" come
  // here; "D:/" does not and fails the length test below.
  const bool driveForm = length >= 2 && length <= 3 &&
                         ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) && text[1] == ':' &&
                         (length == 2 || text[2] == '\\');
  if (driveForm) {
    CString root = text.Left(2) + "\\";
    const UINT type = GetDriveType(root);
    // 0 (unknown) and 1 (no such root) are refused; 2 to 6 are the kinds of drive from removable
    // to RAM disk.
    return type >= 2 && type <= 6;
  }
  if (length <= 3) return false;
  CString folder = text;
  // FindFirstFile fails on a name that ends in a backslash, so "C:\Music\" is looked up as
  // "C:\Music".
  while (folder.GetLength() > 0 && IsSeparator(folder[folder.GetLength() - 1]))
    folder = folder.Left(folder.GetLength() - 1);
  if (folder.IsEmpty()) return false;
  WIN32_FIND_DATA data{};
  HANDLE search = FindFirstFile(folder, &data);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Hides the row with that edit and moves the rows below up by the gap to the next one. With edits
// ending at 40, 60 and 80, hiding the one at 60 gives a distance of 20, and the one at 80 moves to
// 60.
void CPropPage_Path::HideRow(int edit) {
  const RowIds* row =
      std::find_if(std::begin(kRows), std::end(kRows), [edit](const RowIds& r) { return r.edit == edit; });
  if (row == std::end(kRows)) return;
  CWnd* hiddenEdit = GetDlgItem(row->edit);
  if (!hiddenEdit) return;
  for (int id : {row->button, row->edit, row->label})
    if (CWnd* item = GetDlgItem(id)) item->ShowWindow(SW_HIDE);
  RECT gone;
  hiddenEdit->GetWindowRect(&gone);
  LONG distance = 999999;
  for (const RowIds& other : kRows) {
    CWnd* otherEdit = GetDlgItem(other.edit);
    if (!otherEdit || other.edit == row->edit) continue;
    RECT r;
    otherEdit->GetWindowRect(&r);
    if (r.bottom > gone.bottom) distance = std::min(distance, r.bottom - gone.bottom);
  }
  if (distance == 999999) return;
  for (const RowIds& other : kRows) {
    CWnd* otherEdit = GetDlgItem(other.edit);
    if (!otherEdit || other.edit == row->edit) continue;
    RECT r;
    otherEdit->GetWindowRect(&r);
    if (r.bottom <= gone.bottom) continue;
    for (int id : {other.label, other.edit, other.button}) {
      CWnd* item = GetDlgItem(id);
      if (!item) continue;
      RECT place;
      item->GetWindowRect(&place);
      // GetWindowRect gives screen coordinates, while SetWindowPos places a child in its parent's
      // client coordinates.
      ScreenToClient(&place);
      item->SetWindowPos(nullptr, place.left, place.top - distance, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

BOOL CPropPage_Path::OnInitDialog() {
  CTessoPropertyPage::OnInitDialog();
  // A second pass would pull the lower rows up again, over the ones above.
  if (!m_rowsHidden) {
    for (int edit : kHiddenEdits) HideRow(edit);
    m_rowsHidden = true;
  }
  SetDlgItemText(kRows[kPlaylists].label, OptionsString(kPlaylistsLabel, "Playlists:"));
  return TRUE;
}

void CPropPage_Path::ShowInvalidPath(const CString& text) {
  CString message;
  message.Format(OptionsString(kInvalidPath, "Cannot verify path '%s'!\nPlease enter a valid path."), text.GetString());
  InfoMessageBox(message, 0, MB_OK, -1, this, nullptr);
}

void CPropPage_Path::DoDataExchange(CDataExchange* dx) {
  CTessoPropertyPage::DoDataExchange(dx);
  // Writing a field sends EN_CHANGE at once, inside the DDX call; the flag lets OnCommand tell
  // that from typing.
  m_filling = !dx->m_bSaveAndValidate;
  for (int row : {kPlaylists, kAudio, kSynchronization, kPhotos, kVideos, kPhotoEditor, kTemporary, kConvertedFiles,
                  kPodcasts, kFaceDatabase})
    DDX_PathText(dx, kRows[row].edit, m_values[row]);
  m_filling = false;
  if (!dx->m_bSaveAndValidate) return;
  for (int row : kCheckedRows) {
    CWnd* edit = GetDlgItem(kRows[row].edit);
    // Hidden rows are passed over: the user could not correct a field that is not seen.
    if (!edit || !edit->IsWindowVisible()) continue;
    if (IsExistingFolder(m_values[row])) continue;
    dx->PrepareEditCtrl(kRows[row].edit);
    edit->SetFocus();
    ShowInvalidPath(m_values[row]);
    // Fail throws, so the first bad row ends the exchange; m_values already holds the text read
    // from the fields.
    dx->Fail();
  }
}

void CPropPage_Path::Browse(int row) {
  // Reads the fields first, since the refill after a choice would otherwise undo what was typed
  // elsewhere.
  UpdateData(TRUE);
  CString value = m_values[row];
  bool chosen;
  if (row == kPhotoEditor) {
    chosen = ChooseFile(this, "EXE Files|*.exe||", value);
  } else {
    chosen = ChooseFolder(this, OptionsString(kPathSelectFolder, "Select a folder..."),
                          OptionsString(kPathFreeSpace, "Free hard disk space") + " %d MB", value);
  }
  if (!chosen) return;
  m_values[row] = value;
  UpdateData(FALSE);
}

BOOL CPropPage_Path::OnCommand(WPARAM wParam, LPARAM lParam) {
  // An edit's change or a button's click enables Apply; the page's own
  // filling of its fields and a field taking or losing the focus do not,
  // so that Apply stays off on a page nobody changed.
  const UINT code = HIWORD(wParam);
  if (!m_filling && (code == EN_CHANGE || code == BN_CLICKED)) SetModified(TRUE);
  const int id = LOWORD(wParam);
  for (int row = 0; row < kRowCount; ++row) {
    if (kRows[row].button != id) continue;
    if (HIWORD(wParam) == BN_CLICKED && row != kPurchasedMusic) Browse(row);
    return TRUE;
  }
  return CTessoPropertyPage::OnCommand(wParam, lParam);
}

BOOL CPropPage_Path::OnApply() {
  // The folders are made now, so that one that cannot be made is reported
  // while the user can still correct it.
  for (int row : kMadeRows) {
    // An empty row asks for no folder. The first failure below returns FALSE before the base class
    // runs; folders made until then stay.
    if (m_values[row].IsEmpty()) continue;
    if (CreateFolderPathFromString(m_values[row], false, nullptr)) continue;
    CWnd* edit = GetDlgItem(kRows[row].edit);
    // Playlists and audio are made though their rows are hidden, so the focus moves only to an
    // edit that can be seen.
    if (edit && edit->IsWindowVisible()) edit->SetFocus();
    return FALSE;
  }
  return CTessoPropertyPage::OnApply();
}
