#include "fileinfo/search/CFileSearchEx.h"

#include <memory>

#include "fileinfo/search/CFileSearchDescriptionHD.h"
#include "files/ops/IMainWindowProgress.h"
#include "foundation/progress/IProgressDlg.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TabItemParams.h"
#include "ui/dialogs/TemplateItem.h"
#include "ui/progress/CProgressMessageDlg.h"

namespace {

using Dlg = CFileSearchEx;
using lumira::user::ResourceTable;

constexpr UINT kUsageCategory = 26;
constexpr UINT kProgressTemplate = 3094;
constexpr char kAlbumFolderName[] = "Photo album";

void EnsureTemplate() {
  auto& table = ResourceTable::Instance();
  if (table.Find(ResourceTable::Kind::Dialog, Dlg::kTemplateId)) return;
  auto d = ModalDialogFrame("Search for files and folders", 316, 274);
  const DWORD radio = BS_AUTORADIOBUTTON | WS_TABSTOP;
  d.items = {
      TemplateItem(WC_TABCONTROL, WS_VISIBLE | WS_TABSTOP, 7, 7, 302, 192, Dlg::kTab, ""),
      TemplateItem("Button", WS_VISIBLE | radio | WS_GROUP, 10, 206, 200, 10, Dlg::kAimList, "List search results"),
      TemplateItem("Button", WS_VISIBLE | radio, 10, 219, 200, 10, Dlg::kAimAdd, "Add search results to %s"),
      TemplateItem("Button", WS_VISIBLE | radio, 10, 232, 200, 10, Dlg::kAimBrowse,
                   "Browse to first hit in explorer (Key F3 for next)"),
      TemplateItem("Static", WS_VISIBLE | SS_LEFT, 10, 256, 90, 8, 0xFFFF, "Max. number of results:"),
      TemplateItem("Edit", WS_VISIBLE | ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_GROUP, 100, 254, 40,
                   12, Dlg::kMaxResults, ""),
      TemplateItem("Button", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 200, 252, 56, 14, IDOK, "Start search"),
      TemplateItem("Button", WS_VISIBLE | WS_TABSTOP, 260, 252, 50, 14, IDCANCEL, "Cancel"),
  };
  table.Register(ResourceTable::Kind::Dialog, Dlg::kTemplateId, d.Build());
}

}  // namespace

CFileSearchEx::CFileSearchEx(CFileSearchDescriptionBase* input, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_input(input), m_hardDiskPage(nullptr) {
  EnsureTemplate();
  SetHelpName("Search_FileEx");
  if (m_input) m_input->AddRef();
}

CFileSearchEx::~CFileSearchEx() {
  SetResult(nullptr);
  if (m_input) m_input->Release();
}

void CFileSearchEx::SetResult(CFileSearchDescription* result) {
  if (m_result) m_result->Release();
  m_result = result;
}

BOOL CFileSearchEx::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  static CCRMInt opened(kUsageCategory, "DlgOpen");
  ++opened;
  AddPage(62276, "Search hard drives", CFileSearchDescription::kKindHardDisk, m_hardDiskPage);

  auto* full = dynamic_cast<CFileSearchDescription*>(m_input);
  if (full) {
    m_aim = full->m_aim;
    m_maxResults = full->m_maxResults == -1 ? 50 : full->m_maxResults;
  }
  int page = m_requestedPage;
  if (page == 0) page = full ? static_cast<int>(full->GetKind()) : CFileSearchDescription::kKindDatabase;
  m_hardDiskPage.LoadDescription(m_input);

  CheckRadioButton(kAimList, kAimBrowse, m_aim == 1 ? kAimAdd : m_aim == 2 ? kAimBrowse : kAimList);
  SetDlgItemInt(kMaxResults, static_cast<UINT>(m_maxResults), FALSE);
  CString format;
  GetDlgItemText(kAimAdd, format);
  CString text;
  text.Format(format.GetString(), kAlbumFolderName);
  SetDlgItemText(kAimAdd, text);
  // A kind without its page here shows the first page there is.
  const std::vector<int> ids = PageIds();
  bool known = false;
  for (int id : ids) known = known || id == page;
  SelectPage(known ? page : (ids.empty() ? 0 : ids.front()));
  return FALSE;
}

void CFileSearchEx::AddPage(UINT titleId, const char* title, int pageId, CSubPageBase& page) {
  HWND tab = ::GetDlgItem(m_hWnd, kTab);
  if (!tab) return;
  CString text = ProgramText(titleId, title);
  TCITEM item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = text.GetBuffer(0);
  item.lParam = pageId;
  const int count = static_cast<int>(::SendMessage(tab, TCM_GETITEMCOUNT, 0, 0));
  ::SendMessage(tab, TCM_INSERTITEM, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&item));
  text.ReleaseBuffer();
  if (!page.Create(static_cast<UINT>(pageId), this)) return;
  // The page covers the tab control's display area.
  RECT area{};
  ::GetWindowRect(tab, &area);
  ::SendMessage(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  POINT corner{area.left, area.top};
  ::ScreenToClient(m_hWnd, &corner);
  ::SetWindowPos(page.m_hWnd, HWND_TOP, corner.x, corner.y, area.right - area.left, area.bottom - area.top,
                 SWP_HIDEWINDOW);
  page.SetHost(m_hWnd, 0);
}

std::vector<int> CFileSearchEx::PageIds() const {
  return TabItemParams(m_hWnd ? ::GetDlgItem(m_hWnd, kTab) : nullptr);
}

void CFileSearchEx::SelectPage(int pageId) {
  const std::vector<int> ids = PageIds();
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == pageId) {
      SendDlgItemMessage(kTab, TCM_SETCURSEL, i, 0);
      ShowPage(pageId);
      return;
    }
}

void CFileSearchEx::ShowPage(int pageId) {
  m_currentPage = pageId;
  const bool hardDisk = pageId == static_cast<int>(CFileSearchDescription::kKindHardDisk);
  if (m_hardDiskPage.m_hWnd) {
    ::ShowWindow(m_hardDiskPage.m_hWnd, hardDisk ? SW_SHOW : SW_HIDE);
    if (hardDisk)
      if (HWND text = ::GetDlgItem(m_hardDiskPage.m_hWnd, CFileSearchExSys::kText)) ::SetFocus(text);
  }
}

BOOL CFileSearchEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == static_cast<UINT_PTR>(kTab) && header->code == TCN_SELCHANGE) {
    const std::vector<int> ids = PageIds();
    const int selected = static_cast<int>(SendDlgItemMessage(kTab, TCM_GETCURSEL, 0, 0));
    if (selected >= 0 && selected < static_cast<int>(ids.size())) ShowPage(ids[static_cast<size_t>(selected)]);
    if (result) *result = 0;
    return TRUE;
  }
  return CTessoDlg::OnNotify(wParam, lParam, result);
}

bool CFileSearchEx::TakeData() {
  m_aim = IsDlgButtonChecked(kAimAdd) ? 1 : IsDlgButtonChecked(kAimBrowse) ? 2 : 0;
  BOOL ok = FALSE;
  const UINT value = GetDlgItemInt(kMaxResults, &ok, FALSE);
  if (!ok || value < kMinResults || value > kMaxResultsLimit) {
    if (CWnd* edit = GetDlgItem(kMaxResults)) edit->SetFocus();
    return false;
  }
  m_maxResults = static_cast<int>(value);
  return true;
}

void CFileSearchEx::OnOK() {
  if (!TakeData()) return;
  if (m_currentPage == static_cast<int>(CFileSearchDescription::kKindHardDisk)) {
    if (!m_hardDiskPage.Validate()) return;
    CFileSearchDescriptionHD* search = m_hardDiskPage.BuildDescription();
    SetResult(search);
    static CCRMInt counted(kUsageCategory, "SearchHDD");
    ++counted;
    search->m_aim = m_aim;
    search->m_maxResults = m_maxResults;
    IMainWindowProgress* window = GetMainWindowProgress();
    IProgressDlg* box = window ? window->ShowProgressMessageText("", kProgressTemplate, TRUE) : nullptr;
    // Without the main window's box the search shows its own, so that it can
    // be followed and cancelled.
    std::unique_ptr<CProgressMessageDlg> own;
    if (!box) {
      own = std::make_unique<CProgressMessageDlg>(kProgressTemplate, this);
      if (own->Create(kProgressTemplate, this)) {
        own->CenterWindow(this);
        own->ShowWindow(SW_SHOW);
        own->EnableCancel(TRUE);
        own->ShowCancel(SW_SHOW);
        box = own.get();
      }
    }
    search->RunSearch(box);
    if (own) {
      if (own->GetSafeHwnd()) own->DestroyWindow();
    } else if (box) {
      window->CloseProgressMessage();
    }
  }
  CTessoDlg::OnOK();
}
