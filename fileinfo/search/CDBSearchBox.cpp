/*
 * Shows the database search page in a modal box and passes the confirmed search on. OnInitDialog
 * creates the page as a child and fills it; OnOK has the page build a description, runs it under a
 * progress box and closes only when the search neither failed nor was stopped.
 * UserDatabaseSearchBox::Run then copies the results out of the box while the page still exists.
 */
#include "fileinfo/search/CDBSearchBox.h"

#include "fileinfo/search/CFileSearchDescriptionDB.h"
#include "fileinfo/search/SearchProgress.h"
#include "foundation/text/ProgramText.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "mediadb/handler/DbRef.h"
#include "platform/user/Controls.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "rvdba/conditions/IRVDBCondition.h"
#include "ui/info/InfoMessageBox.h"

namespace {

using lumira::user::ResourceTable;

constexpr UINT kSearchBoxNoCriteriaText = 62301;
// The page's size in dialog units, as it stands in the search dialog.
constexpr short kSearchBoxPageWidth = 292, kSearchBoxPageHeight = 172;

}  // namespace

CDBSearchBox::CDBSearchBox(CFileSearchDescriptionBase* current, CWnd* parent)
    : CTessoDlg(kTemplateId, parent), m_current(current), m_page(nullptr) {
  SetHelpName("DB_Search");
}

BOOL CDBSearchBox::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  if (!m_page.Create(CDBSearchDlg::kTemplateId, this)) return TRUE;
  // In dialog units until MapDialogRect turns it into pixels for this dialog's font.
  RECT area{7, 7, 7 + kSearchBoxPageWidth, 7 + kSearchBoxPageHeight};
  ::MapDialogRect(m_hWnd, &area);
  ::SetWindowPos(m_page.m_hWnd, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_SHOWWINDOW);
  m_page.SetHost(m_hWnd, 0);
  m_page.LoadDescription(m_current);
  if (HWND quick = ::GetDlgItem(m_page.m_hWnd, CDBSearchDlg::kQuickText)) ::SetFocus(quick);
  // FALSE keeps the focus just set on the quick text.
  return FALSE;
}

void CDBSearchBox::OnOK() {
  CFileSearchDescriptionDB* search = m_page.BuildDescriptionFromDialog() ? m_page.GetDescription() : nullptr;
  if (!search) {
    ShowMessage(ProgramText(kSearchBoxNoCriteriaText, "Please enter search criteria."));
    return;
  }
  DBSearchHits hits;
  {
    // The inner scope ends the progress object before an error message is shown or the box closes.
    SearchProgress progress("", kSearchProgressTemplate, this);
    hits = search->RunSearch(progress.Box());
  }
  // A refused query is not a search without matches: the database says
  // why, and the box stays open, as it does when the user stopped it.
  if (DbFailed(hits.code)) ShowDatabaseError(hits.code, nullptr, search->GetText().GetString());
  if (DbFailed(hits.code) || hits.stopped) return;
  m_matches = hits.found;
  CTessoDlg::OnOK();
}

void CDBSearchBox::ShowMessage(const CString& text) {
  InfoMessageBox(text, 0, MB_OK | MB_ICONINFORMATION, IDOK, this, nullptr);
}

bool UserDatabaseSearchBox::Run(CWnd* parent, filemodel::CBrowseFileInfo* current, UserDatabaseSearch& result) {
  // A current search of another type becomes null here, and the page then opens with its defaults.
  CDBSearchBox box(dynamic_cast<CFileSearchDescriptionDB*>(current), parent);
  if (box.DoModal() != IDOK) return false;
  CFileSearchDescriptionDB* search = box.Page().GetDescription();
  if (!search || !search->GetCondition()) return false;
  result.Clear();
  // The page releases its description when the box is destroyed at the end of this function, so
  // the result needs references of its own.
  search->AddRef();
  result.search = search;
  result.condition = search->GetCondition();
  result.condition->AddRef();
  result.text = search->GetText();
  result.matches = box.Matches();
  return true;
}
