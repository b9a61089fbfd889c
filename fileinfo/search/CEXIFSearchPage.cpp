/*
 * Runs the EXIF page in both directions: controls to search description and description back to
 * controls. The field list is filled once from the EXIF library, and each entry carries its tag id
 * as item data, so a tag is read or found through the list and not by its name. The page's members
 * hold the last known entries, which is why a description can be built or loaded while there is no
 * window. The mode switch decides whether the field list is enabled and whether its tag counts.
 */
#include "fileinfo/search/CEXIFSearchPage.h"

#include <vector>

#include "fileinfo/search/CFileSearchDescriptionExif.h"
#include "mediadb/exif/ExifLibrary.h"
#include "mediadb/exif/ExifSearchFields.h"
#include "platform/imaging/CExifFile.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"

namespace {

using lumira::user::ResourceTable;
using ExifPage = CEXIFSearchPage;

// CB_GETCURSEL answers -1 when nothing is selected, and that case falls back to a search of all
// tags.
int ExifPageSelectedTag(HWND combo) {
  const LRESULT index = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
  if (index < 0) return CFileSearchDescriptionExif::kAllTags;
  return static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

}  // namespace

CEXIFSearchPage::CEXIFSearchPage(CWnd* parent) : CFileSearchExSys(kTemplateId, parent) {
  SetHelpName("Search_EXIF");
}

BOOL CEXIFSearchPage::OnInitDialog() {
  CFileSearchExSys::OnInitDialog();
  HWND combo = ::GetDlgItem(m_hWnd, kFieldList);
  // The library comes with a reference that is given back once after the loop; without a library
  // the list just stays empty.
  if (CExifFile* library = GetExifInterface()) {
    for (const ExifField& field : ListExifFields(*library)) {
      // The tag is stored at the index the combo returns, since a sorted list may put the string
      // anywhere. A negative index means the string was not added.
      const LRESULT index = ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(field.name.GetString()));
      if (index >= 0) ::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(index), field.tagId);
    }
    library->Release();
  }
  if (::SendMessage(combo, CB_GETCOUNT, 0, 0) > 0) ::SendMessage(combo, CB_SETCURSEL, 0, 0);
  CheckRadioButton(kAllFields, kOneField, m_searchMode ? kOneField : kAllFields);
  ::EnableWindow(combo, m_searchMode == 1 ? TRUE : FALSE);
  return TRUE;
}

void CEXIFSearchPage::OnSearchModeChanged() {
  m_searchMode = IsDlgButtonChecked(kOneField) ? 1 : 0;
  ::EnableWindow(::GetDlgItem(m_hWnd, kFieldList), m_searchMode == 1 ? TRUE : FALSE);
}

BOOL CEXIFSearchPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(static_cast<DWORD>(wParam));
  if ((id == kAllFields || id == kOneField) && HIWORD(static_cast<DWORD>(wParam)) == BN_CLICKED) {
    OnSearchModeChanged();
    return TRUE;
  }
  return CFileSearchExSys::OnCommand(wParam, lParam);
}

// With a window the members are refreshed from the controls first; without one the values already
// held are used, and the tag is kAllTags because there is no list to ask.
CFileSearchDescriptionExif* CEXIFSearchPage::BuildExifDescription() {
  if (m_hWnd) {
    GetDlgItemText(kText, m_text);
    m_where = IsDlgButtonChecked(kFolderMode) ? 1 : 0;
    GetDlgItemText(kFolder, m_folder);
    m_searchMode = IsDlgButtonChecked(kOneField) ? 1 : 0;
  }
  auto* description = new CFileSearchDescriptionExif();
  CString root;
  if (m_where == 1) {
    root = m_folder;
    // "D:\Pics" becomes "D:\Pics\". An empty folder becomes "\" and so stays different from the
    // empty root, which CFileSearch::Search takes as all drives.
    if (root.IsEmpty() || root[root.GetLength() - 1] != '\\') root += '\\';
  }
  description->SetRoot(root);
  // The typed text goes to SetExifString, not into the name test. As a plain CFileSearch term a
  // dot is found in each name that contains one, whereas an empty string would make Search return
  // at once.
  description->SetSearchString(".");
  // Sub-folders are searched whatever "Include subfolders" shows.
  description->m_recursive = TRUE;
  description->m_caseSensitive = FALSE;
  description->m_wordsMode = FALSE;
  description->m_timeMode = 0;
  description->SetExifString(m_text);
  if (m_searchMode == 0) {
    description->m_exifTag = CFileSearchDescriptionExif::kAllTags;
    description->SetText(ExifSearchCaption(m_text, nullptr));
  } else {
    HWND combo = m_hWnd ? ::GetDlgItem(m_hWnd, kFieldList) : nullptr;
    description->m_exifTag = combo ? ExifPageSelectedTag(combo) : CFileSearchDescriptionExif::kAllTags;
    CString name;
    if (combo) GetDlgItemText(kFieldList, name);
    description->SetText(ExifSearchCaption(m_text, &name));
  }
  return description;
}

void CEXIFSearchPage::LoadDescription(CFileSearchDescriptionBase* base) {
  auto* description = dynamic_cast<CFileSearchDescriptionExif*>(base);
  if (!description) {
    // Another kind of search still gives its folder; a hard-disk search
    // is not shown here.
    if (!dynamic_cast<CFileSearchDescriptionHD*>(base)) CFileSearchExSys::LoadDescription(base);
    return;
  }
  CFileSearchExSys::LoadDescription(description);
  // Set after the base call, so that the EXIF text stands whatever the base class put in the
  // field.
  m_text = description->GetExifString();
  m_searchMode = description->m_exifTag == CFileSearchDescriptionExif::kAllTags ? 0 : 1;
  if (!m_hWnd) return;
  SetDlgItemText(kText, m_text);
  CheckRadioButton(kAllFields, kOneField, m_searchMode ? kOneField : kAllFields);
  HWND combo = ::GetDlgItem(m_hWnd, kFieldList);
  ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  // The selection was cleared before, so a tag that the list does not hold leaves nothing
  // selected.
  for (int i = 0; m_searchMode == 1 && i < count; ++i)
    if (static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == description->m_exifTag)
      ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  ::EnableWindow(combo, m_searchMode == 1 ? TRUE : FALSE);
}
