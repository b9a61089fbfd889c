/*
 * Keeps one search description in step with the page's controls. Values travel through the members
 * m_searchType, m_range, m_loDate and m_hiDate: ReadControls fills them from the window,
 * UpdateFromControls copies them into the description and can count the photos, and WriteControls
 * shows them again. UpdateFromControls ends by writing the members over the controls, so a user's
 * change has to be read first or it is lost. The search runs on that same description, which
 * StartSearch hands out without adding a reference.
 */
#include "faces/similarity/CLentixSearchDlg.h"

#include <set>

#include "faces/similarity/CLentixManager.h"
#include "fileinfo/search/CLentixSearchDescription.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/kernel/Time.h"
#include "platform/mfc/CWnd.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "rvdba/conditions/RVDBConditions.h"
#include "rvdba/frame/RVDBColumns.h"
#include "rvdba/frame/RVDBResult.h"
#include "rvdba/read/IRVDBDataSet.h"
#include "rvdba/read/IRVDBRead.h"

namespace {

constexpr UINT kCountText = 12227;
// Pictures, as the media type condition counts them.
constexpr int kPictureMask = 4;
// The folder list is for choosing, not for listing a whole collection.
constexpr int kMaxFolders = 2000, kMaxRowsForFolders = 200000;

// Without a configuration manager the settings come back as constructed, so callers need no check
// of their own.
CRVIniFile UserSettings() {
  CRVIniFile settings;
  if (CConfigurationManager* manager = GetConfigurationManager()) manager->GetUserSettings(settings);
  return settings;
}

}  // namespace

CLentixSearchDlg::CLentixSearchDlg(CWnd* host)
    : CSubPageBase(kTemplateId, host) {
  CRVIniFile settings = UserSettings();
  // Made with the page's one reference.
  m_description = new CLentixSearchDescription(settings, kSection);
  SetHelpName("Search_Lentix");
}

CLentixSearchDlg::~CLentixSearchDlg() {
  if (m_description) m_description->Release();
}

BOOL CLentixSearchDlg::OnInitDialog() {
  CSubPageBase::OnInitDialog();
  m_sample.SubclassDlgItem(kSample, this);
  // The list comes before the description: a stored folder is selected by its index in m_folders,
  // which would still be empty otherwise.
  FillFolders();
  LoadDescription(nullptr);
  return TRUE;
}

void CLentixSearchDlg::LoadDescription(CFileSearchDescriptionBase* input) {
  auto* last = dynamic_cast<CLentixSearchDescription*>(input);
  // A null input or a search of another kind gives null from the cast. The page's own description
  // then serves if it has a sample or an end date; with neither, last stays null and the default
  // period is set.
  if (!last && (m_description->GetSample() || m_description->m_hiDate.wYear)) last = m_description;
  LoadFromDescription(last);
  // Taken from the input whatever its kind, and after the loading, so that its picture replaces
  // the sample loaded above.
  const CFileInfo* record = input ? input->GetFileRecord() : nullptr;
  if (record && record->GetMediaClass() == MediaClassPicture) SetSample(record);
}

void CLentixSearchDlg::FillFolders() {
  m_folders.clear();
  HWND combo = ::GetDlgItem(m_hWnd, kFolders);
  if (!combo) return;
  ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
  CDatabaseHandler& database = TheDatabaseHandler();
  if (!database.EnsureOpen()) return;
  DbRef<rvdba::IRVDBCondition> condition;
  if (DbFailed(rvdba::RVDBCreateMediatypeCondition(condition.Put(), kPictureMask)) || !condition) return;
  // The visibility call works on the raw pointer and may exchange it, so ownership leaves the
  // holder here. It is put back on success and released by hand on failure.
  rvdba::IRVDBCondition* visible = condition.Detach();
  if (!database.AddVisibilityCondition(&visible, TRUE, 0)) {
    if (visible) visible->Release();
    return;
  }
  *condition.Put() = visible;
  DbRef<rvdba::IRVDBRead> read;
  if (DbFailed(rvdba::RVDBCreateRead(condition.get(), read.Put())) || !read) return;
  read->AddColumnOfInterest(rvdba::RVDBF_Path, 0);
  if (DbFailed(read->Execute(-1))) return;
  std::set<std::string> seen;
  // Two limits: rows read, which also bounds a collection with few folders, and folders found.
  // Rows skipped below count as read.
  for (int rows = 0; rows < kMaxRowsForFolders && static_cast<int>(m_folders.size()) < kMaxFolders; ++rows) {
    DbRef<rvdba::IRVDBDataSet> row;
    if (DbFailed(read->Fetch(row.Put())) || !row) break;
    CString path;
    if (DbFailed(row->GetPath(&path))) continue;
    std::string folder = path.GetString();
    // "C:\Photos\Rome\a.jpg" becomes "C:\Photos\Rome"; a path without a backslash has no folder
    // and is skipped.
    const size_t slash = folder.rfind('\\');
    if (slash == std::string::npos) continue;
    folder.resize(slash);
    // The set finds repeats, while m_folders keeps the order in which the folders were met.
    if (folder.empty() || !seen.insert(folder).second) continue;
    m_folders.push_back(folder);
  }
  // Added in the order of m_folders, because UpdateFromControls uses the selected index to look up
  // the full path. The box must not sort its entries.
  for (const std::string& folder : m_folders) {
    const size_t slash = folder.rfind('\\');
    // "C:\Photos\Rome" is listed as "Rome". Two folders may share a label; their index tells them
    // apart.
    const std::string top = slash == std::string::npos ? folder : folder.substr(slash + 1);
    ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(top.empty() ? folder.c_str() : top.c_str()));
  }
  if (!m_folders.empty()) ::SendMessage(combo, CB_SETCURSEL, 0, 0);
}

void CLentixSearchDlg::LoadFromDescription(CLentixSearchDescription* description) {
  if (description) {
    m_searchType = description->m_searchType;
    m_loDate = description->m_loDate;
    m_hiDate = description->m_hiDate;
    m_range = description->m_range;
    // A folder that is not in the list leaves the present selection alone.
    if (m_range == CLentixSearchDescription::kChosenFolder)
      for (size_t i = 0; i < m_folders.size(); ++i)
        if (m_folders[i] == description->m_folderPath.GetString())
          ::SendDlgItemMessage(m_hWnd, kFolders, CB_SETCURSEL, i, 0);
  }
  // Two zero years mean that no period was stored. The period then ends now, in UTC, and starts
  // six months earlier: 15 August gives 15 February.
  if (!description || (m_hiDate.wYear == 0 && m_loDate.wYear == 0)) {
    ::GetSystemTime(&m_hiDate);
    m_loDate = MonthsBefore(m_hiDate, 6);
  }
  WriteControls();
  // The description given may be another object than the page's own, so its values are copied into
  // m_description here. The sample follows below; with the current folder as range, SetSample
  // counts again for the new folder.
  UpdateFromControls(true);
  if (description && description->GetSample() && description->GetSample()->GetMediaClass() == MediaClassPicture)
    SetSample(description->GetSample());
}

int CLentixSearchDlg::SetSample(const CFileInfo* record) {
  if (!m_description->SetSample(record)) return 0;
  // The description keeps a copy and lets its old sample go, which may be
  // the very record given here: only the copy is read from now on.
  const CFileInfo* sample = m_description->GetSample();
  // This range means the sample's folder, so a new sample changes both the folder path and the
  // count. The other ranges do not depend on the sample.
  if (m_range == CLentixSearchDescription::kCurrentFolder) UpdateFromControls(true);
  if (m_hWnd) {
    m_sample.ShowFile(const_cast<CFileInfo*>(sample), 0, 0);
    CString folder;
    sample->GetFolder(folder);
    SetDlgItemText(kSampleFolder, folder);
    SetDlgItemText(kSampleName, sample->GetDisplayName());
  }
  return 1;
}

void CLentixSearchDlg::ReadControls() {
  if (!m_hWnd) return;
  m_searchType = IsDlgButtonChecked(kDuplicates) == BST_CHECKED ? 0 : 1;
  // The position in the array is the range number: a checked kPeriod gives 3. The control ids run
  // in another order, so the number cannot be taken from them, and WriteControls must use the same
  // array. With no button checked, m_range keeps its value.
  const int radios[] = {kAllPhotos, kCurrentFolder, kChosenFolder, kPeriod};
  for (int i = 0; i < 4; ++i)
    if (IsDlgButtonChecked(radios[i]) == BST_CHECKED) m_range = i;
  ::SendDlgItemMessage(m_hWnd, kLoDate, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&m_loDate));
  ::SendDlgItemMessage(m_hWnd, kHiDate, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&m_hiDate));
}

void CLentixSearchDlg::WriteControls() {
  if (!m_hWnd) return;
  CheckDlgButton(kDuplicates, m_searchType == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kSimilar, m_searchType == 0 ? BST_UNCHECKED : BST_CHECKED);
  const int radios[] = {kAllPhotos, kCurrentFolder, kChosenFolder, kPeriod};
  for (int i = 0; i < 4; ++i) CheckDlgButton(radios[i], m_range == i ? BST_CHECKED : BST_UNCHECKED);
  ::SendDlgItemMessage(m_hWnd, kLoDate, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&m_loDate));
  ::SendDlgItemMessage(m_hWnd, kHiDate, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&m_hiDate));
}

// Of the controls, just the folder list is read here; the other values come from the members.
void CLentixSearchDlg::UpdateFromControls(bool count) {
  m_description->m_searchType = m_searchType;
  m_description->m_range = m_range;
  m_description->m_loDate = m_loDate;
  m_description->m_hiDate = m_hiDate;
  // Without a sample the description keeps the folder path it had.
  if (m_range == CLentixSearchDescription::kCurrentFolder && m_description->GetSample()) {
    CString folder;
    m_description->GetSample()->GetFolder(folder);
    m_description->SetFolderPath(folder);
  } else if (m_range == CLentixSearchDescription::kChosenFolder && m_hWnd) {
    // With nothing selected the answer is CB_ERR, which is negative, and the folder path stays as
    // it was.
    const LRESULT chosen = ::SendDlgItemMessage(m_hWnd, kFolders, CB_GETCURSEL, 0, 0);
    if (chosen >= 0 && static_cast<size_t>(chosen) < m_folders.size())
      m_description->SetFolderPath(m_folders[static_cast<size_t>(chosen)].c_str());
  }
  if (m_hWnd) {
    for (int id : {static_cast<int>(kLoDate), static_cast<int>(kHiDate)})
      if (CWnd* picker = GetDlgItem(id)) picker->EnableWindow(m_range == CLentixSearchDescription::kPeriod);
    if (CWnd* combo = GetDlgItem(kFolders)) combo->EnableWindow(m_range == CLentixSearchDescription::kChosenFolder);
  }
  // Without a count, m_count and the label keep their last state. With one, -1 stays if a step
  // fails, which hides the label, while an empty range shows 0.
  if (count) {
    m_count = -1;
    // This manager builds its condition from m_description, so the fields above must be set before
    // it is asked.
    CLentixManager counter(m_description);
    rvdba::IRVDBCondition* made = nullptr;
    if (counter.BuildSearchCondition(&made) && made) {
      DbRef<rvdba::IRVDBCondition> condition(made);
      DbRef<rvdba::IRVDBRead> read;
      int rows = 0;
      if (!DbFailed(rvdba::RVDBCreateRead(condition.get(), read.Put())) && read && !DbFailed(read->GetCount(&rows)))
        m_count = rows;
    }
    if (CWnd* label = m_hWnd ? GetDlgItem(kCount) : nullptr) {
      if (m_count >= 0) {
        CString text;
        // The program text must hold one %d, as the fallback does: a count of 12 gives "12
        // photos".
        text.Format(ProgramText(kCountText, "%d photos").GetString(), m_count);
        label->SetWindowText(text);
      }
      label->ShowWindow(m_count >= 0 ? SW_SHOW : SW_HIDE);
    }
  }
  WriteControls();
}

CLentixSearchDescription* CLentixSearchDlg::StartSearch(int maxResults, IProgressDlg* progress) {
  ReadControls();
  // The search does not use the count, so the database is not asked for it here.
  UpdateFromControls(false);
  m_description->m_maxResults = maxResults;
  // Saved before the search, so the choices are kept even if it fails or is cancelled.
  SaveSettings();
  const bool found = CLentixManager::SearchSimilarPhotos(m_description->GetSample(), m_description, progress);
  return found ? m_description : nullptr;
}

// Stores what the description holds, not what the controls show: changes must have gone through
// UpdateFromControls before.
void CLentixSearchDlg::SaveSettings() {
  CRVIniFile settings = UserSettings();
  m_description->SaveToIni(settings, kSection, nullptr);
  settings.Flush();
}

BOOL CLentixSearchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  // Relies on consecutive ids: 5374 to 5377 takes in kPeriod, 5375, as well.
  if ((id >= kDuplicates && id <= kSimilar) || (id >= kAllPhotos && id <= kChosenFolder)) {
    ReadControls();
    UpdateFromControls(true);
    return TRUE;
  }
  // Sent when a choice is confirmed, so opening the list and cancelling it starts no count.
  if (id == kFolders && code == CBN_SELENDOK) {
    ReadControls();
    UpdateFromControls(true);
    return TRUE;
  }
  return CSubPageBase::OnCommand(wParam, lParam);
}

LRESULT CLentixSearchDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Counts once when the calendar closes, not for each day clicked in it. A date typed in
    // without the calendar is picked up by the next ReadControls, at the latest in StartSearch.
    if (header && header->code == DTN_CLOSEUP && (header->idFrom == kLoDate || header->idFrom == kHiDate)) {
      ReadControls();
      UpdateFromControls(true);
      return 0;
    }
  }
  if (message == WM_HSCROLL) {
    ReadControls();
    UpdateFromControls(false);
  }
  // Keeps the settings also when the page closes without a search.
  if (message == WM_DESTROY) SaveSettings();
  return CSubPageBase::WindowProc(message, wParam, lParam);
}
