/*
 * Shows the scanner's proposed changes as a checkable tree and applies the checked ones.
 * OnInitDialog creates the list, fills it recursively through AddFolder, checks all rows and sorts
 * them. The rows only point at the scanner's nodes, so the scanner must outlive the dialog. OnOK
 * counts the checked rows and commits them through ApplyChildren, while StepProgress moves the bar
 * and handles waiting messages. A WM_QUIT seen there sets m_stopped, which ends the run.
 */
#include "mediadb/catalogue/CDBCleanUpDlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/shell/CShellIcon.h"
#include "app/shell/ShellIconCache.h"
#include "app/skinlists/CSkinImageListMgr.h"
#include "mediadb/handler/CDatabaseHandler.h"
#include "platform/base/CRT.h"
#include "platform/mfc/CImageList.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "skin/treelist/CRV_RVTLCView.h"
#include "ui/info/CMultiReq.h"

namespace {

using lumira::user::ResourceTable;
using File = CScanDisplacedDBFiles::CDBFile;
using Dir = CScanDisplacedDBFiles::CDBDir;

// Column 0 has no title, no width in CreateList and no text in GetColumnText. The order must match
// the column cases there.
constexpr const char* kColumnNames = "\"\",\"Database entry\",\"Action\",\"Old path\",\"New path\"";
constexpr int kReportStyle = 2;
// The progress bar moves after every tenth row applied.
constexpr int kProgressInterval = 10;

// Written with the file states but also applied to folder rows, whose state arrives through the
// same int. The two sets of state numbers must therefore agree.
bool IsDelete(int state) { return state == File::Missing || state == File::MissingWithFolder; }
bool IsChange(int state) { return state == File::Moved || state == File::MovedWithFolder; }
bool IsPale(int state) { return state == File::MissingWithFolder || state == File::MovedWithFolder; }

// The last component of a folder's path below its volume, or the whole
// path for the root.
std::string FolderText(const Dir& folder) {
  std::string path = folder.path;
  while (!path.empty() && path.back() == '\\') path.pop_back();
  if (path.size() < 2) return folder.GetFullPath();
  const size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool CDBCleanUpDlg::CBaseItem::GetColumnText(int column, char* buffer, int size) {
  if (!buffer || size <= 0) return false;
  std::string value;
  const int state = GetState();
  switch (column) {
    case 1:
      value = text;
      break;
    case 2:
      value = IsDelete(state) ? "Delete path" : IsChange(state) ? "Change path" : "";
      break;
    case 3:
      value = GetOldPath();
      break;
    case 4:
      value = GetNewPath();
      break;
    default:
      break;
  }
  // A path that does not fit stays empty rather than cut.
  if (static_cast<int>(value.size()) >= size) value.clear();
  // The size test has left room for the terminating zero copied here, so the buffer holds a valid
  // string even when the value was emptied.
  std::memcpy(buffer, value.c_str(), value.size() + 1);
  return !value.empty();
}

// Only rows with something to delete or change get a box; an unchanged folder is there just to
// hold its contents.
bool CDBCleanUpDlg::CBaseItem::HasCheckBox() { return IsDelete(GetState()) || IsChange(GetState()); }

bool CDBCleanUpDlg::CBaseItem::QueryCheckBox(int*) { return HasCheckBox(); }

std::string CDBCleanUpDlg::CFileItem::GetNewPath() const {
  if (!IsChange(m_node->GetState())) return "";
  // There may be no best match, in which case the column stays empty.
  const File* best = m_node->Best();
  return best ? best->GetFullPath() : "";
}

int CDBCleanUpDlg::CDBCleanUpList::CompareItems(CRV_RVTLCViewItem* a, CRV_RVTLCViewItem* b, int, bool descending) {
  auto* first = dynamic_cast<CBaseItem*>(a);
  auto* second = dynamic_cast<CBaseItem*>(b);
  if (!first || !second) return 0;
  if (first->IsFolder() == second->IsFolder()) {
    // Compares whole multibyte characters, which a bytewise comparison could split. The result is
    // reduced to -1, 0 or 1.
    const int order = _mbsicmp(reinterpret_cast<const unsigned char*>(first->text.c_str()),
                               reinterpret_cast<const unsigned char*>(second->text.c_str()));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  if (!first->IsFolder()) return 1;
  return descending ? 1 : -1;
}

CDBCleanUpDlg::CDBCleanUpDlg(CScanDisplacedDBFiles* scanner, CWnd* parent)
    : CRVTessoDialog(kTemplateId, parent), m_scanner(scanner) {
  SetHelpName("DB_CleanUp");
  TheDatabaseHandler().EnsureOpen();
}

CDBCleanUpDlg::~CDBCleanUpDlg() {
  // The view is missing if the dialog was never initialised, had no place for the list or failed
  // to create it.
  if (m_view) m_view->DestroyControl();
}

void CDBCleanUpDlg::RegisterControls() {
  RegisterControl("IDC_PROGRESS", kProgressId, nullptr, nullptr);
  RegisterControl("IDOK", IDOK, nullptr, nullptr);
  RegisterControl("IDCANCEL", IDCANCEL, nullptr, nullptr);
  RegisterControl("IDC_SEL_ALL", kAllId, nullptr, nullptr);
  RegisterControl("IDC_SEL_NO", kNoneId, nullptr, nullptr);
  RegisterControl("IDC_SEL_DELONLY", kDeleteOnlyId, nullptr, nullptr);
  RegisterControl("IDC_SELCHANGEONLY", kChangeOnlyId, nullptr, nullptr);
  RegisterControl("IDC_STATIC2", kExplanationId, nullptr, nullptr);
  RegisterControl("IDC_STATIC3", kInstructionId, nullptr, nullptr);
  RegisterControl("IDC_LIST", kListPlaceId, nullptr, nullptr);
}

void CDBCleanUpDlg::CreateList(const RECT& rect) {
  m_view = std::make_unique<CRV_RVTLCView>();
  if (m_view->Create(this, rect.left, rect.top, rect.right, rect.bottom, 0, 0, 0, nullptr, nullptr) != 0) {
    // An empty m_view marks the missing list: OnInitDialog then adds no rows and SelectRows
    // returns at once.
    m_view.reset();
    return;
  }
  m_view->SetViewStyle(kReportStyle);
  const int width = rect.right - rect.left;
  char widths[64];
  std::snprintf(widths, sizeof widths, "0,%i,%i,%i,%i", 150, 100, (width - 130) / 2, (width - 130) / 2);
  m_view->SetColumnLayout("0,1,2,3,4", widths, kColumnNames);
  m_list.AttachView(m_view.get(), kListId, this);
  CSkinImageListMgr* images = CSkinImageListMgr::GetInstance();
  // Without a skin there are no check-box images to ask for.
  if (images && !images->GetSkinFolder().empty())
    if (HIMAGELIST checkBoxes = images->GetImageList(CSkinImageListMgr::kCheckboxes))
      m_view->SetCheckBoxIcons(1, CImageList::FromHandle(checkBoxes), 0, 0, 0, 0);
}

BOOL CDBCleanUpDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  // The placeholder control gives the list its place; its screen rectangle must be converted to
  // the dialog's client coordinates.
  if (CWnd* place = GetDlgItem(kListPlaceId)) {
    CRect rect;
    place->GetWindowRect(&rect);
    ScreenToClient(&rect);
    CreateList(rect);
  }
  // A meter already present for this control is preferred; m_progress is set up only when there is
  // none. If both fail, m_meter stays null and the run goes on without a bar.
  m_meter = GetPeakMeterCtrl(kProgressId);
  if (!m_meter) {
    tagsRVPMInit init;
    init.options = RVPM_OPT_SUBCLASS | RVPM_OPT_INIT;
    init.flags = RVP_HORIZONTAL;
    init.fullScale = kRange;
    if (m_progress.Init(this, kProgressId, &init)) m_meter = &m_progress;
  }
  if (m_meter) m_meter->SetMaximum(kRange);
  if (CWnd* bar = GetDlgItem(kProgressId)) bar->ShowWindow(SW_HIDE);
  if (m_view && m_scanner)
    for (auto& [volume, root] : m_scanner->GetDatabaseRoots()) AddFolder(*root, nullptr);
  // Must follow the filling, since it checks only rows already in the list.
  SelectRows(0);
  m_list.SetSortColumn(1, false);
  m_list.SortItems(nullptr);
  return TRUE;
}

// Inserts the folder's row before its contents, which need it as their parent. The result tells
// the caller whether to open its own row. A row the list did not take is deleted here.
bool CDBCleanUpDlg::AddFolder(Dir& folder, CRV_RVTLCViewItem* parent) {
  auto* row = new CDirItem(&folder);
  row->SetView(m_view.get());
  row->text = FolderText(folder);
  if (!m_list.InsertItemBefore(row, parent, nullptr)) {
    delete row;
    return false;
  }
  bool holdsSomething = false;
  for (auto& [name, file] : folder.files) {
    const int state = file->GetState();
    if (state == File::Exists) continue;
    auto* fileRow = new CFileItem(file.get());
    fileRow->SetView(m_view.get());
    fileRow->text = file->name;
    if (!m_list.InsertItemBefore(fileRow, row, nullptr)) {
      delete fileRow;
      continue;
    }
    // Files that merely follow their folder are listed but do not open it, as the folder's row
    // already tells the same.
    if (!IsPale(state)) holdsSomething = true;
  }
  for (auto& [name, child] : folder.children) {
    const int state = child->GetState();
    // AddFolder has to stand first: with the operands swapped, the short circuit would skip adding
    // many subfolders.
    if (AddFolder(*child, row) || (state != Dir::MissingBelowMissing && state != Dir::MovedWithParent))
      holdsSomething = true;
  }
  // By now the subfolders have removed their own empty rows. With nothing to report in A\B\C, the
  // row of C goes first, then B, then A. A missing or moved folder keeps its row even without
  // children.
  if (m_list.HasChildren(row))
    m_view->ExpandItem(row, holdsSomething, false);
  else if (folder.GetState() == Dir::Exists)
    m_list.DeleteItem(row);
  return holdsSomething;
}

CShellIcon* CDBCleanUpDlg::CDirItem::GetRowIcon(bool selected) const {
  return GetStockShellIcon(selected ? 2 : 0, IsPale(GetState()));
}

CShellIcon* CDBCleanUpDlg::CFileItem::GetRowIcon(bool) const {
  return GetShellIconForPath(m_node->name.c_str(), false, false, IsPale(GetState()));
}

bool CDBCleanUpDlg::CBaseItem::DrawIcon(CDC* dc, int left, int top, int, int bottom, int, RECT* drawn) {
  if (!dc) return false;
  CShellIcon* icon = GetRowIcon(m_view && m_view->IsItemSelected(this));
  if (!icon) return false;
  const int height = bottom - top;
  // Never enlarged, only shrunk to the row: an icon of 16 in a row of 20 is inset by 2, and in a
  // row of 12 it is drawn at 12 with no inset.
  const int size = std::max(0, std::min(icon->GetSize(), height));
  const int inset = (height - size) / 2;
  const RECT square{left + inset, top + inset, left + inset + size, top + inset + size};
  const bool painted = size > 0 && ::DrawIconEx(dc->GetSafeHdc(), square.left, square.top, icon->GetIcon(), size, size,
                                                0, nullptr, DI_NORMAL);
  // Gives back the reference GetRowIcon handed over, whether or not the drawing succeeded.
  icon->Release();
  if (painted && drawn) *drawn = square;
  return painted;
}

bool CDBCleanUpDlg::IsRowChecked(CRV_RVTLCViewItem* row) { return m_view && m_view->IsItemChecked(row); }

void CDBCleanUpDlg::SelectRows(int which) {
  if (!m_view) return;
  for (CRV_RVTLCViewItem* row = m_list.GetItemAt(0); row; row = m_list.GetNextItem(row)) {
    const auto* item = dynamic_cast<CBaseItem*>(row);
    const int state = item ? item->GetState() : 0;
    // For 1 none of the three tests applies, so every row is unchecked.
    bool on = which == 0;
    if (which == 2) on = IsDelete(state);
    if (which == 3) on = IsChange(state);
    m_view->SetItemChecked(row, on);
    m_list.RedrawItem(row);
  }
}

LRESULT CDBCleanUpDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      case kAllId:
        SelectRows(0);
        return 0;
      case kNoneId:
        SelectRows(1);
        return 0;
      case kDeleteOnlyId:
        SelectRows(2);
        return 0;
      case kChangeOnlyId:
        SelectRows(3);
        return 0;
      default:
        break;
    }
  }
  if (message == WM_GETMINMAXINFO) {
    // The base class answers first, so that the minimum size set below is the one that stays.
    const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    if (info) {
      info->ptMinTrackSize.x = kMinWidth;
      info->ptMinTrackSize.y = kMinHeight;
    }
    return result;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}

bool CDBCleanUpDlg::StepProgress() {
  // Testing the count before the increment moves the bar after rows 1, 11, 21 and so on. With 25
  // checked rows it goes to 40, 440 and 840.
  const int before = m_applied++;
  if (before % kProgressInterval != 0) return !m_stopped;
  const int position = m_applied * kRange / m_total;
  m_progressSteps.push_back(position);
  if (m_meter) m_meter->SetLevel(static_cast<float>(position), true, 0, true);
  MSG message{};
  // The changes run on the thread that owns the window, so without this loop the dialog would
  // neither repaint nor react until the end.
  while (!m_stopped && ::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The closing program must still see it.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      m_stopped = true;
      // Ended here because OnOK returns without doing so after a stop.
      EndDialog(IDOK);
      break;
    }
    // Lets the dialog handle its keyboard messages, such as Tab, before the rest are dispatched
    // normally.
    if (!::IsDialogMessage(m_hWnd, &message)) {
      ::TranslateMessage(&message);
      ::DispatchMessage(&message);
    }
  }
  return !m_stopped;
}

bool CDBCleanUpDlg::ApplyChildren(CRV_RVTLCViewItem* parent, CMultiReq& request) {
  for (CRV_RVTLCViewItem* row = m_list.GetFirstChildItem(parent); row; row = m_list.GetNextSiblingItem(row)) {
    // Goes down before looking at the row itself, so checked children are committed even when
    // their folder is unchecked, and before it when it is checked. A null parent starts at the top
    // level.
    if (!ApplyChildren(row, request)) return false;
    if (!IsRowChecked(row)) continue;
    if (auto* item = dynamic_cast<CBaseItem*>(row)) item->Commit(&request);
    // Called for committed rows only, which matches the count OnOK made.
    if (!StepProgress()) return false;
  }
  return true;
}

void CDBCleanUpDlg::OnOK() {
  // StepProgress dispatches messages during the run, so these buttons could otherwise be clicked
  // again halfway through.
  for (int id : {IDOK, IDCANCEL})
    if (CWnd* item = GetDlgItem(id)) item->EnableWindow(FALSE);
  if (CWnd* bar = GetDlgItem(kProgressId)) bar->ShowWindow(SW_SHOW);
  int checked = 0;
  for (CRV_RVTLCViewItem* row = m_list.GetItemAt(0); row; row = m_list.GetNextItem(row))
    if (IsRowChecked(row)) ++checked;
  // StepProgress divides by this, so it is kept at 1 or more.
  m_total = checked > 0 ? checked : 1;
  m_applied = 0;
  {
    // Errors of single rows are gathered and shown once at the end.
    CMultiReq request;
    // After a stop the dialog has already been ended by StepProgress. Otherwise the request goes
    // out of scope before EndDialog is called.
    if (!ApplyChildren(nullptr, request)) return;
  }
  EndDialog(IDOK);
}
