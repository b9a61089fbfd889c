#include "navigator/pages/CKDTFileInfoExifDlg.h"

#include <algorithm>

#include "browser/lists/CTessoBaseListbox.h"
#include "files/model/CFileInfo.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/exif/SortedExifFields.h"
#include "navigator/pages/CExifNameValue.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCView.h"

namespace {

constexpr UINT kKDTFileInfoExifPictureClass = 3;
constexpr int kDetailsStyle = 2;
constexpr UINT kColumnNamesText = 62855, kColumnWidthsText = 62856, kColumnDataText = 62857;

std::vector<CKDTFileInfoExifDlg*>& KDTFileInfoExifPages() {
  static std::vector<CKDTFileInfoExifDlg*> pages;
  return pages;
}

}  // namespace

CKDTFileInfoExifDlg::CKDTFileInfoExifDlg()
    : CNavigatorListPage(kDialogId, kListId, "IDC_LIST_INFO", ViewOptions{1, 0, 0}) {
  SetHelpName("FileInfo_EXIF");
  HoldList(new CTessoBaseListbox);
  KDTFileInfoExifPages().push_back(this);
}

CKDTFileInfoExifDlg::~CKDTFileInfoExifDlg() {
  std::vector<CKDTFileInfoExifDlg*>& pages = KDTFileInfoExifPages();
  pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
  KeepPending(nullptr);
}

const std::vector<CKDTFileInfoExifDlg*>& CKDTFileInfoExifDlg::Instances() { return KDTFileInfoExifPages(); }

void CKDTFileInfoExifDlg::ShowInAll(CFileInfo* record) {
  // A page may close while another one fills.
  const std::vector<CKDTFileInfoExifDlg*> pages = KDTFileInfoExifPages();
  for (CKDTFileInfoExifDlg* page : pages) page->ShowFile(record, true);
}

void CKDTFileInfoExifDlg::KeepPending(CFileInfo* record) {
  if (record) record->AddRef();
  if (m_pendingRecord) m_pendingRecord->Release();
  m_pendingRecord = record;
}

void CKDTFileInfoExifDlg::ShowFile(CFileInfo* record, bool onlyWhenVisible) {
  if (!GetSafeHwnd()) {
    if (record) m_pendingPath = record->GetPath();
    return;
  }
  if (onlyWhenVisible && !IsWindowVisible()) {
    KeepPending(record);
    return;
  }
  FillFromPath(record && record->GetMediaClass() == kKDTFileInfoExifPictureClass ? record->GetPath() : nullptr);
}

void CKDTFileInfoExifDlg::FillFromPath(const char* path) {
  CTessoBaseListbox* list = GetHeldList();
  if (!list) return;
  list->DeleteAllItems();
  if (!path || !*path) return;
  for (const ExifNameValue& field : ReadSortedExifFields(path)) {
    auto* item = new CExifNameValue(field.first.c_str(), field.second.c_str());
    if (!list->InsertItemBefore(item, nullptr, nullptr)) delete item;
  }
  list->SetSortColumn(1, false);
}

void CKDTFileInfoExifDlg::ConfigureListbox(CTessoBaseListbox& list) {
  CRV_RVTLCView* view = list.GetView();
  if (!view) return;
  view->SetColumnLayout(ProgramText(kColumnDataText, "0,1,2").GetString(),
                        ProgramText(kColumnWidthsText, "0,150,100").GetString(),
                        ProgramText(kColumnNamesText, "\"\",\"Field\",\"Value\"").GetString());
  // The list is made as a name list, which draws its first shown column
  // alone: the values need the columns drawn side by side.
  list.SetViewStyle(kDetailsStyle);
}

BOOL CKDTFileInfoExifDlg::OnInitDialog() {
  const BOOL result = CNavigatorListPage::OnInitDialog();
  if (!m_pendingPath.empty()) {
    const std::string path = m_pendingPath;
    m_pendingPath.clear();
    FillFromPath(path.c_str());
  }
  return result;
}

LRESULT CKDTFileInfoExifDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CNavigatorListPage::WindowProc(message, wParam, lParam);
  if (message == WM_SHOWWINDOW && wParam && m_pendingRecord) {
    CFileInfo* record = m_pendingRecord;
    m_pendingRecord = nullptr;
    ShowFile(record, false);
    record->Release();
  }
  if (message == WM_SIZE) {
    CTessoBaseListbox* list = GetHeldList();
    if (list && list->GetSafeHwnd()) list->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
  }
  return result;
}
