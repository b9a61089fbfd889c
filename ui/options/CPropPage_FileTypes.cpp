/*
 * Shows the file types of one group at a time as check boxes in two columns and registers the
 * ticked ones through IFileTypeRegistration. Choosing a group makes ShowGroup destroy the old
 * boxes, create new ones and work out the layout; PlaceBoxes then positions them from m_firstRow,
 * which ScrollToRow changes. Clicks on the boxes set m_changed, and RegisterTypes runs from the
 * button, on apply, or on leaving the page with that mark set.
 */
#include "ui/options/CPropPage_FileTypes.h"

#include <algorithm>
#include <cctype>

#include "platform/mfc/DataExchange.h"
#include "platform/user/Controls.h"
#include "platform/user/User.h"
#include "ui/options/OptionsText.h"

namespace {


// The string id also serves as the key of the group: it is kept as combo item data and looked up
// again by ShowGroup.
struct Group {
  UINT stringId;
  const char* text;
  std::vector<DWORD> types;
};

// Built once on the first call and kept, so iterators into it stay valid. The numbers are compared
// with TFileTypeChoice::type.
const std::vector<Group>& Groups() {
  static const std::vector<Group> groups = {
      {34107, "Photo file types", {13, 27}},
      {34108, "Audio file types", {2, 3, 4, 5, 19, 24, 26, 34, 38}},
      {34110, "Video file types", {6, 16, 17, 18, 20, 21, 23}},
      {34109, "Filetype Tavik", {7, 8, 9, 14, 15, 22}},
  };
  return groups;
}

}  // namespace

CPropPage_FileTypes::CPropPage_FileTypes(IFileTypeRegistration* registration)
    : CTessoPropertyPage(kTemplateId, 0), m_registration(registration) {
  SetHelpName("PropertyPage_FileTypes");
}

CPropPage_FileTypes::~CPropPage_FileTypes() { DestroyBoxes(); }

BOOL CPropPage_FileTypes::OnInitDialog() {
  CTessoPropertyPage::OnInitDialog();
  if (m_registration) {
    m_useViewer = m_registration->GetRegisterQuickView() ? 1 : 0;
    // Needed before ShowGroup, which picks its boxes from m_choices.
    m_choices = m_registration->GetChoices();
  }
  CString label;
  label.Format("Use %s Viewer", m_viewerName.GetString());
  SetDlgItemText(kUseViewerCheck, label);
  UpdateData(FALSE);
  for (const Group& group : Groups()) {
    const CString text = OptionsString(group.stringId, group.text);
    const int item =
        static_cast<int>(SendDlgItemMessage(kGroupCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString())));
    SendDlgItemMessage(kGroupCombo, CB_SETITEMDATA, item, static_cast<LPARAM>(group.stringId));
  }
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the group is shown by hand. Item 0 matches the first
  // group as long as the combo keeps the order of insertion and does not sort.
  SendDlgItemMessage(kGroupCombo, CB_SETCURSEL, 0, 0);
  ShowGroup(Groups().front().stringId);
  if (!m_registration)
    if (CWnd* button = GetDlgItem(kRegisterButton)) button->EnableWindow(FALSE);
  return TRUE;
}

void CPropPage_FileTypes::DoDataExchange(CDataExchange* dx) {
  CTessoPropertyPage::DoDataExchange(dx);
  DDX_Check(dx, kUseViewerCheck, m_useViewer);
}

void CPropPage_FileTypes::DestroyBoxes() {
  // Skips buttons whose window was not created or is already gone, which matters when the
  // destructor calls this.
  for (Box& box : m_boxes)
    if (box.button && box.button->m_hWnd) box.button->DestroyWindow();
  m_boxes.clear();
  m_firstRow = 0;
}

void CPropPage_FileTypes::ShowGroup(UINT groupId) {
  DestroyBoxes();
  const auto group =
      std::find_if(Groups().begin(), Groups().end(), [groupId](const Group& g) { return g.stringId == groupId; });
  if (group == Groups().end()) {
    if (m_rowBar) ::ShowWindow(m_rowBar, SW_HIDE);
    return;
  }
  RECT client;
  GetClientRect(&client);
  LONG top = 100;
  if (CWnd* line = GetDlgItem(kLine)) {
    RECT r;
    line->GetWindowRect(&r);
    ScreenToClient(&r);
    // The boxes begin 20 pixels below the dividing line, or at 100 if the template has no such
    // control.
    top = r.top + 20;
  }
  // Points into m_choices, which must not change until the boxes are built. The boxes keep the
  // order of that list.
  std::vector<const TFileTypeChoice*> shown;
  for (const TFileTypeChoice& choice : m_choices) {
    if (std::find(group->types.begin(), group->types.end(), choice.type) == group->types.end()) continue;
    if (static_cast<int>(shown.size()) >= kMaxBoxes) break;
    shown.push_back(&choice);
  }
  // A group taller than the page (the photos with the camera formats) gets
  // a bar and scrolls row by row: boxes below the page could not be ticked.
  const int rows = (static_cast<int>(shown.size()) + 1) / 2;
  // At least one row, even on a page too low for it, so that scrolling by pages still moves.
  m_shownRows = std::max<int>(1, static_cast<int>((client.bottom - top) / kRowStep));
  const bool scrolls = rows > m_shownRows;
  const LONG bar = scrolls ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
  m_boxesTop = top;
  // A client width of 400 with a 17 pixel bar gives (400 - 30 - 17) / 2 = 176: columns at 20 and
  // 196, boxes 171 wide and the bar at 373.
  m_columnWidth = (client.right - client.left - 30 - bar) / 2;
  m_columnLeft[0] = client.left + 20;
  m_columnLeft[1] = client.left + 20 + m_columnWidth;
  m_firstRow = 0;
  for (const TFileTypeChoice* choice : shown) {
    const int i = static_cast<int>(m_boxes.size());
    const std::string& extension = choice->extension;
    // The label drops a leading dot and keeps four characters, so ".jpeg" becomes "JPEG".
    // Registration uses the full extension stored in the box.
    std::string shortName = extension.substr(extension.empty() || extension[0] != '.' ? 0 : 1, 4);
    std::transform(shortName.begin(), shortName.end(), shortName.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    CString text;
    text.Format("*.%s (%s)", shortName.c_str(), choice->description.substr(0, 127).c_str());
    Box box;
    box.button = std::make_unique<CButton>();
    box.extension = choice->extension;
    // Created hidden at the origin; PlaceBoxes gives the position and shows it.
    const RECT place{0, 0, m_columnWidth - 5, 15};
    box.button->Create(text, WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX, place, this,
                       static_cast<UINT>(kFirstTypeBox + i));
    box.button->SetFont(GetFont());
    if (m_registration && m_registration->IsAssociated(*choice)) box.button->SetCheck(BST_CHECKED);
    m_boxes.push_back(std::move(box));
  }
  if (scrolls && !m_rowBar)
    m_rowBar = ::CreateWindow("ScrollBar", "", WS_CHILD | SBS_VERT, 0, 0, 0, 0, m_hWnd, nullptr, nullptr, nullptr);
  if (m_rowBar) {
    ::MoveWindow(m_rowBar, client.right - 10 - bar, top, bar, m_shownRows * kRowStep - 5, TRUE);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // With 10 rows and 6 shown, the range 0 to 9 and a page of 6 let the thumb go up to 4, the
    // same limit ScrollToRow keeps.
    info.nMax = rows - 1;
    info.nPage = static_cast<UINT>(m_shownRows);
    ::SetScrollInfo(m_rowBar, SB_CTL, &info, TRUE);
    ::ShowWindow(m_rowBar, scrolls ? SW_SHOW : SW_HIDE);
  }
  PlaceBoxes();
}

void CPropPage_FileTypes::PlaceBoxes() {
  for (size_t i = 0; i < m_boxes.size(); ++i) {
    CButton& box = *m_boxes[i].button;
    // Two boxes share a row: with m_firstRow 1, boxes 2 and 3 stand at the top, while 0 and 1 get
    // row -1 and are hidden.
    const int row = static_cast<int>(i / 2) - m_firstRow;
    if (row < 0 || row >= m_shownRows) {
      box.ShowWindow(SW_HIDE);
      continue;
    }
    box.SetWindowPos(nullptr, m_columnLeft[i % 2], m_boxesTop + row * kRowStep, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    box.ShowWindow(SW_SHOW);
  }
}

void CPropPage_FileTypes::ScrollToRow(int row) {
  // Callers may pass a row out of range, as SB_BOTTOM does with the row count. The inner maximum
  // keeps the upper limit from falling below 0 when everything fits.
  const int first = std::clamp(row, 0, std::max(0, RowCount() - m_shownRows));
  if (first == m_firstRow) return;
  m_firstRow = first;
  if (m_rowBar) ::SetScrollPos(m_rowBar, SB_CTL, first, TRUE);
  PlaceBoxes();
}

LRESULT CPropPage_FileTypes::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VSCROLL && m_rowBar && reinterpret_cast<HWND>(lParam) == m_rowBar) {
    switch (LOWORD(wParam)) {
      case SB_LINEUP: ScrollToRow(m_firstRow - 1); break;
      case SB_LINEDOWN: ScrollToRow(m_firstRow + 1); break;
      case SB_PAGEUP: ScrollToRow(m_firstRow - m_shownRows); break;
      case SB_PAGEDOWN: ScrollToRow(m_firstRow + m_shownRows); break;
      case SB_TOP: ScrollToRow(0); break;
      case SB_BOTTOM: ScrollToRow(RowCount()); break;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: ScrollToRow(static_cast<short>(HIWORD(wParam))); break;
      default: break;
    }
    return 0;
  }
  if (message == WM_MOUSEWHEEL && m_rowBar && ::IsWindowVisible(m_rowBar)) {
    const short delta = static_cast<short>(HIWORD(wParam));
    // A positive delta means the wheel was turned away from the user, which scrolls up. The step
    // is three rows whatever the size of the delta.
    ScrollToRow(m_firstRow + (delta > 0 ? -3 : 3));
    return 0;
  }
  return CTessoPropertyPage::WindowProc(message, wParam, lParam);
}

void CPropPage_FileTypes::RegisterTypes() {
  m_changed = 0;
  if (!m_registration) return;
  UpdateData(TRUE);
  std::vector<std::pair<std::string, bool>> boxes;
  // Passes the boxes of the group on show, cleared ones too, so that Register learns which types
  // are not wanted.
  for (const Box& box : m_boxes) boxes.emplace_back(box.extension, box.button->GetCheck() == BST_CHECKED);
  // When Register reports failure, the page stays marked as modified.
  if (!m_registration->Register(m_useViewer ? TRUE : FALSE, boxes)) return;
  SetModified(FALSE);
}

BOOL CPropPage_FileTypes::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id >= kFirstTypeBox && id <= kLastTypeBox && code == BN_CLICKED) {
    SetModified(TRUE);
    // Set by the type boxes and not by the viewer check, which marks the page as modified but does
    // not cause a registration on leaving it.
    m_changed = 1;
    return TRUE;
  }
  switch (id) {
    case kGroupCombo:
      if (code == CBN_SELCHANGE) {
        const int item = static_cast<int>(SendDlgItemMessage(kGroupCombo, CB_GETCURSEL, 0, 0));
        // Takes the group from the item data and not from the item's position. A negative index
        // means that nothing is selected.
        if (item >= 0) ShowGroup(static_cast<UINT>(SendDlgItemMessage(kGroupCombo, CB_GETITEMDATA, item, 0)));
      }
      return TRUE;
    case kUseViewerCheck:
      if (code == BN_CLICKED) SetModified(TRUE);
      return TRUE;
    case kRegisterButton:
      if (code == BN_CLICKED) RegisterTypes();
      return TRUE;
    default:
      return CTessoPropertyPage::OnCommand(wParam, lParam);
  }
}

BOOL CPropPage_FileTypes::OnApply() {
  RegisterTypes();
  return CTessoPropertyPage::OnApply();
}

BOOL CPropPage_FileTypes::OnKillActive() {
  if (m_changed) RegisterTypes();
  return CTessoPropertyPage::OnKillActive();
}
