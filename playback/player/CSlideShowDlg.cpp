/*
 * Shows a set of slideshow values in a dialog and edits its own copy of them. ShowValues fills the
 * controls from the copy and ReadValues brings them back, so each step that depends on the current
 * input reads first. Search puts a picked file into the copy and the path box. OnOK reads the
 * controls a last time and, for a whole folder, cuts the path down to that folder; the caller then
 * fetches the result with GetValues.
 */
#include "playback/player/CSlideShowDlg.h"

#include <algorithm>
#include <cstdlib>

#include "platform/mfc/CFileDialog.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;
using D = CSlideShowDlg;

std::string ItemText(HWND dialog, int id) {
  char text[1024] = {};
  ::GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// Text without a leading number gives the fallback, and other values are limited to 0 to 100000:
// "12abc" gives 12, "-5" gives 0 and "250000" gives 100000.
int ItemNumber(HWND dialog, int id, int fallback) {
  const std::string text = ItemText(dialog, id);
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return end == text.c_str() ? fallback : static_cast<int>(std::clamp(value, 0L, 100000L));
}

bool Checked(HWND dialog, int id) { return ::SendMessage(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
void Check(HWND dialog, int id, bool on) {
  ::SendMessage(::GetDlgItem(dialog, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace

CSlideShowDlg::CSlideShowDlg(const Values& values, bool searchAtOnce, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_values(values), m_searchAtOnce(searchAtOnce) {
  SetHelpName("SlideShow");
}

// The controls must be filled before the search, since Search reads them back into the values.
// Giving up that first search closes the whole dialog as cancelled.
BOOL CSlideShowDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  ShowValues();
  EnableFolderControls();
  if (m_searchAtOnce && !Search()) EndDialog(IDCANCEL);
  return TRUE;
}

void CSlideShowDlg::ShowValues() {
  ::SetDlgItemText(m_hWnd, kPathEdit, m_values.path.c_str());
  Check(m_hWnd, kKeepProportions, m_values.keepProportions);
  Check(m_hWnd, kWholeFolder, m_values.wholeFolder);
  ::SetDlgItemText(m_hWnd, kSecondsEdit, std::to_string(m_values.seconds).c_str());
  Check(m_hWnd, kFadeCheck, m_values.fade);
  ::SetDlgItemText(m_hWnd, kFadeTimeEdit, std::to_string(m_values.fadeMs).c_str());
}

// An edit box without a number keeps the previous value, which is passed as the fallback.
void CSlideShowDlg::ReadValues() {
  m_values.path = ItemText(m_hWnd, kPathEdit);
  m_values.keepProportions = Checked(m_hWnd, kKeepProportions);
  m_values.wholeFolder = Checked(m_hWnd, kWholeFolder);
  m_values.seconds = ItemNumber(m_hWnd, kSecondsEdit, m_values.seconds);
  m_values.fade = Checked(m_hWnd, kFadeCheck);
  m_values.fadeMs = ItemNumber(m_hWnd, kFadeTimeEdit, m_values.fadeMs);
}

// Goes by the stored flag, not the check box, so ReadValues has to run first after a click.
void CSlideShowDlg::EnableFolderControls() {
  for (int id : {kSecondsEdit, kFadeCheck, kFadeTimeEdit})
    ::EnableWindow(::GetDlgItem(m_hWnd, id), m_values.wholeFolder ? TRUE : FALSE);
}

bool CSlideShowDlg::ChooseFile(const std::string& start, std::string& chosen) {
  CString filter, title;
  if (!filter.LoadString(kFilterText)) filter = "Photos (*.jpg)#*.jpg#All files#*.*##";
  if (!title.LoadString(kTitleText)) title = "Select a photo to begin the slideshow...";
  // The text separates its parts by '#'; the class library's dialog by '|'.
  std::string filters = filter.GetString();
  std::replace(filters.begin(), filters.end(), '#', '|');
  CFileDialog dialog(TRUE, "JPG", start.c_str(), OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                     filters.c_str(), this);
  // The dialog structure holds only a pointer to the caption, so this string must live until
  // DoModal returns. Longer titles are cut to 72 characters.
  const std::string caption = std::string(title.GetString()).substr(0, 72);
  dialog.m_ofn.lpstrTitle = caption.c_str();
  if (dialog.DoModal() != IDOK) return false;
  chosen = dialog.GetPathName().GetString();
  return !chosen.empty();
}

bool CSlideShowDlg::Search() {
  ReadValues();
  std::string start = m_values.path;
  // A path ending in a backslash names a folder, as OnOK leaves it for a whole folder. The added
  // dot gives the file dialog a name part: "C:\Pics\" becomes "C:\Pics\.".
  if (!start.empty() && start.back() == '\\') start += ".";
  std::string chosen;
  if (!ChooseFile(start, chosen)) return false;
  m_values.path = chosen;
  m_fileChosen = true;
  ::SetDlgItemText(m_hWnd, kPathEdit, chosen.c_str());
  return true;
}

BOOL CSlideShowDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(static_cast<DWORD>(wParam))) {
    case kWholeFolder:
      ReadValues();
      EnableFolderControls();
      return TRUE;
    case kSearchButton:
      Search();
      return TRUE;
    default:
      return CTessoDlg::OnCommand(wParam, lParam);
  }
}

void CSlideShowDlg::OnOK() {
  ReadValues();
  // Without a path the dialog stays open.
  if (m_values.path.empty()) return;
  if (m_values.wholeFolder) {
    const size_t slash = m_values.path.find_last_of('\\');
    // Keeps the closing backslash: "C:\Pics\a.jpg" becomes "C:\Pics\". A path that already ends in
    // one, or has none, stays as it is.
    if (slash != std::string::npos && slash + 1 < m_values.path.size()) m_values.path.erase(slash + 1);
  }
  CTessoDlg::OnOK();
}
