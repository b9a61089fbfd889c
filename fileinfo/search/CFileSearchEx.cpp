/*
 * Drives the tabbed search dialog from opening to result. OnInitDialog adds the pages, loads the
 * input description into them and shows the page picked by ChooseFirstPage. OnOK first reads the
 * settings shared by the kinds of search, then runs the search of the current page, and closes the
 * dialog unless a step was refused. The tab control itself stores the page ids, so tab order and
 * the list of pages both come from it. Descriptions are reference-counted, and SetResult holds the
 * one the caller can fetch.
 */
#include "fileinfo/search/CFileSearchEx.h"

#include <memory>

#include "fileinfo/search/CFileSearchDescriptionDB.h"
#include "fileinfo/search/CFileSearchDescriptionExif.h"
#include "fileinfo/search/CFileSearchDescriptionHD.h"
#include "fileinfo/search/SearchProgress.h"
#include "files/model/CFileInfo.h"
#include "files/model/MediaTypes.h"
#include "foundation/text/ProgramText.h"
#include "foundation/usage/CCRMInt.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/user/CommonControls.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "ui/dialogs/TabItemParams.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;

constexpr UINT kUsageCategory = 26;
constexpr UINT kSimilarProgressTemplate = 3101;
constexpr char kAlbumFolderName[] = "Photo album";
constexpr UINT kNoCriteriaText = 62301;

}  // namespace

// The similar-photo page exists when a maker is registered and returns one; otherwise the pointer
// stays null, and the code that uses the page tests for that.
CFileSearchEx::CFileSearchEx(CFileSearchDescriptionBase* input, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_input(input), m_databasePage(nullptr), m_hardDiskPage(nullptr),
      m_exifPage(nullptr) {
  SetHelpName("Search_FileEx");
  if (m_input) m_input->AddRef();
  if (SearchPageMaker maker = GetSimilarPhotoSearchPageMaker()) m_similarPage = maker(this);
}

CFileSearchEx::~CFileSearchEx() {
  SetResult(nullptr);
  if (m_input) m_input->Release();
}

// Takes over a reference the caller already holds and adds none. Borrowed objects therefore need
// AddRef first, which also keeps the object alive when it is the one already stored, because the
// old result is released before the new one is set.
void CFileSearchEx::SetResult(CFileSearchDescription* result) {
  if (m_result) m_result->Release();
  m_result = result;
}

BOOL CFileSearchEx::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  static CCRMInt opened(kUsageCategory, "DlgOpen");
  ++opened;
  if (m_similarPage)
    AddPage(62474, "Search for similar photos", CFileSearchDescription::kKindSimilar,
            CFileSearchDescription::kKindSimilar, m_similarPage->Window());
  AddPage(62275, "Search the database", CFileSearchDescription::kKindDatabase, CDBSearchDlg::kTemplateId,
          m_databasePage);
  AddPage(62276, "Search hard drives", CFileSearchDescription::kKindHardDisk, CFileSearchExSys::kTemplateId,
          m_hardDiskPage);
  AddPage(62454, "Search for EXIF content", CFileSearchDescription::kKindExif, CEXIFSearchPage::kTemplateId,
          m_exifPage);

  // The input may be a plainer description without aim and limit, in which case the dialog keeps
  // its own values. A stored limit of -1 becomes 50, a number the field accepts.
  auto* full = dynamic_cast<CFileSearchDescription*>(m_input);
  if (full) {
    m_aim = full->m_aim;
    m_maxResults = full->m_maxResults == -1 ? 50 : full->m_maxResults;
  }
  // An EXIF search is a hard-disk search too, but it is shown on its own page.
  if (!dynamic_cast<CFileSearchDescriptionExif*>(m_input)) m_hardDiskPage.LoadDescription(m_input);
  if (m_databasePage.m_hWnd) m_databasePage.LoadDescription(m_input);
  if (m_exifPage.m_hWnd) m_exifPage.LoadDescription(m_input);
  if (m_similarPage && m_similarPage->Window().m_hWnd) m_similarPage->LoadDescription(m_input);

  // The three ids do not run in order (4918, 4629, 4632): a range from the
  // first to the last would hold none of them.
  const int aim = m_aim == 1 ? kAimAdd : m_aim == 2 ? kAimBrowse : kAimList;
  for (int id : {kAimList, kAimAdd, kAimBrowse}) CheckDlgButton(id, id == aim ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemInt(kMaxResults, static_cast<UINT>(m_maxResults), FALSE);
  CString format;
  // The button's own label serves as the format string, with the album folder name as its
  // argument.
  GetDlgItemText(kAimAdd, format);
  CString text;
  text.Format(format.GetString(), kAlbumFolderName);
  SetDlgItemText(kAimAdd, text);
  SelectPage(ChooseFirstPage());
  // ShowPage may already have set the focus; returning TRUE would let the dialog manager move it
  // to the default control.
  return FALSE;
}

// A page requested by the caller comes first, then the kind of the input description, then its
// file record: a picture suggests the similar-photo page. If that page is not registered, the
// choice has no tab and the hard-disk page is used instead.
int CFileSearchEx::ChooseFirstPage() const {
  auto* full = dynamic_cast<CFileSearchDescription*>(m_input);
  int page = m_requestedPage;
  if (page == 0 && full) page = static_cast<int>(full->GetKind());
  if (page == 0) {
    const CFileInfo* record = m_input ? m_input->GetFileRecord() : nullptr;
    page = record && record->GetMediaClass() == MediaClassPicture ? CFileSearchDescription::kKindSimilar
                                                                  : CFileSearchDescription::kKindDatabase;
  }
  // A kind without its page here shows the hard-disk page, the one every
  // file can be found with.
  for (int id : PageIds())
    if (id == page) return page;
  return static_cast<int>(CFileSearchDescription::kKindHardDisk);
}

void CFileSearchEx::AddPage(UINT titleId, const char* title, int pageId, UINT templateId, CSubPageBase& page) {
  HWND tab = ::GetDlgItem(m_hWnd, kTab);
  if (!tab) return;
  CString text = ProgramText(titleId, title);
  TCITEM item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = text.GetBuffer(0);
  // The id travels with the tab, which is how a tab index is turned back into a page.
  item.lParam = pageId;
  const int count = static_cast<int>(::SendMessage(tab, TCM_GETITEMCOUNT, 0, 0));
  ::SendMessage(tab, TCM_INSERTITEM, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&item));
  text.ReleaseBuffer();
  if (!page.Create(templateId, this)) return;
  // The page covers the tab control's display area.
  RECT area{};
  ::GetWindowRect(tab, &area);
  ::SendMessage(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  // The rectangle is in screen coordinates, while a child window is placed in the client
  // coordinates of its parent. The size needs no conversion. The page stays hidden until ShowPage
  // picks it.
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
      // TCM_SETCURSEL sends no TCN_SELCHANGE, so the page has to be switched explicitly. An id
      // without a tab changes nothing.
      SendDlgItemMessage(kTab, TCM_SETCURSEL, i, 0);
      ShowPage(pageId);
      return;
    }
}

CSubPageBase* CFileSearchEx::PageWindow(int pageId) {
  switch (pageId) {
    case static_cast<int>(CFileSearchDescription::kKindSimilar):
      return m_similarPage ? &m_similarPage->Window() : nullptr;
    case static_cast<int>(CFileSearchDescription::kKindDatabase): return &m_databasePage;
    case static_cast<int>(CFileSearchDescription::kKindHardDisk): return &m_hardDiskPage;
    case static_cast<int>(CFileSearchDescription::kKindExif): return &m_exifPage;
    default: return nullptr;
  }
}

void CFileSearchEx::ShowPage(int pageId) {
  m_currentPage = pageId;
  for (int id : PageIds()) {
    CSubPageBase* page = PageWindow(id);
    if (!page || !page->m_hWnd) continue;
    ::ShowWindow(page->m_hWnd, id == pageId ? SW_SHOW : SW_HIDE);
  }
  CSubPageBase* shown = PageWindow(pageId);
  if (!shown || !shown->m_hWnd) return;
  // Pages other than the database page are asked for the hard-disk page's text field; where no
  // control has that id, the focus stays as it is.
  const int field = pageId == static_cast<int>(CFileSearchDescription::kKindDatabase)
                        ? static_cast<int>(CDBSearchDlg::kQuickText)
                        : static_cast<int>(CFileSearchExSys::kText);
  if (HWND text = ::GetDlgItem(shown->m_hWnd, field)) ::SetFocus(text);
}

BOOL CFileSearchEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == static_cast<UINT_PTR>(kTab) && header->code == TCN_SELCHANGE) {
    // The tab reports an index, and PageIds lists the ids in the same order. With no tab selected
    // the index is -1 and the shown page stays.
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
  // Empty or non-numeric text clears ok. Numbers outside 1 to 99999 are refused as well, and the
  // focus moves to the field; the aim has already been stored by then.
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
  if (m_currentPage == static_cast<int>(CFileSearchDescription::kKindSimilar)) {
    // A search that found nothing or could not use the sample was reported
    // by the search: the dialog stays open for another try.
    if (!RunSimilarPhotoSearch()) return;
  } else if (m_currentPage == static_cast<int>(CFileSearchDescription::kKindHardDisk)) {
    // Validate must come before BuildDescription: it reports bad input and may fill in a search
    // term.
    if (!m_hardDiskPage.Validate()) return;
    CFileSearchDescriptionHD* search = m_hardDiskPage.BuildDescription();
    SetResult(search);
    static CCRMInt counted(kUsageCategory, "SearchHDD");
    ++counted;
    RunHardDiskSearch(search);
  } else if (m_currentPage == static_cast<int>(CFileSearchDescription::kKindDatabase)) {
    if (!TakeDatabaseSearch()) return;
  } else if (m_currentPage == static_cast<int>(CFileSearchDescription::kKindExif)) {
    CFileSearchDescriptionExif* search = m_exifPage.BuildExifDescription();
    SetResult(search);
    static CCRMInt counted(kUsageCategory, "SearchEXIF");
    ++counted;
    RunHardDiskSearch(search);
  }
  CTessoDlg::OnOK();
}

bool CFileSearchEx::TakeDatabaseSearch() {
  if (!m_databasePage.BuildDescriptionFromDialog() || !m_databasePage.GetDescription()) {
    ShowMessage(ProgramText(kNoCriteriaText, "Please enter search criteria."));
    return false;
  }
  CFileSearchDescriptionDB* search = m_databasePage.GetDescription();
  search->m_aim = m_aim;
  search->m_maxResults = m_maxResults;
  static CCRMInt counted(kUsageCategory, "SearchDB");
  ++counted;
  DBSearchHits hits;
  {
    // The inner scope ends the progress box before an error box can be shown.
    SearchProgress progress("", kSearchProgressTemplate, this);
    hits = search->RunSearch(progress.Box());
  }
  // A stopped or refused search lists nothing: the dialog stays open for
  // another try, and a refusal is the database's to explain.
  if (DbFailed(hits.code)) {
    ShowDatabaseError(hits.code, nullptr, search->GetText().GetString());
    return false;
  }
  if (hits.stopped) return false;
  // The page lends its description, so the dialog adds a reference for SetResult to take over.
  search->AddRef();
  SetResult(search);
  return true;
}

void CFileSearchEx::ShowMessage(const CString& text) {
  InfoMessageBox(text, 0, MB_OK | MB_ICONINFORMATION, IDOK, this, nullptr);
}

bool CFileSearchEx::RunSimilarPhotoSearch() {
  if (!m_similarPage) return false;
  static CCRMInt counted(kUsageCategory, "SearchLentix");
  ++counted;
  const int own = m_similarPage->GetResultLimit();
  // The page's own limit wins when it is at least 1. With 0 from the page and 50 in the dialog, 50
  // is used, and the description gets the same number below.
  const int limit = own >= 1 ? own : m_maxResults;
  CFileSearchDescription* found = nullptr;
  {
    SearchProgress progress(ProgramText(62474, "Search for similar photos").GetString(), kSimilarProgressTemplate,
                            this);
    found = m_similarPage->StartSearch(limit, progress.Box());
  }
  if (!found) return false;
  found->AddRef();
  SetResult(found);
  found->m_aim = m_aim;
  found->m_maxResults = limit;
  return true;
}

// Also serves EXIF searches, whose description derives from the hard-disk one. Aim and limit have
// to be copied before RunSearch starts. The outcome is not passed back, so OnOK closes the dialog
// whatever was found.
void CFileSearchEx::RunHardDiskSearch(CFileSearchDescriptionHD* search) {
  search->m_aim = m_aim;
  search->m_maxResults = m_maxResults;
  SearchProgress progress("", kSearchProgressTemplate, this);
  search->RunSearch(progress.Box());
}
