/*
 * Runs a modal sheet of tabbed pages from a template built in memory. DoModal builds the frame;
 * OnInitDialog then adds the tabs, fits the sheet to its pages, places the buttons and opens the
 * first page. Other pages get their windows when first activated. A switch, from code or from a
 * tab click, sends PSN_KILLACTIVE to the page being left and then PSN_SETACTIVE to the next, and
 * m_active changes only once the new page accepts. The sheet holds plain page pointers, so the
 * pages must stay alive while it uses them.
 */
#include "platform/mfc/CPropertySheet.h"

#include <algorithm>

#include "platform/user/DialogTemplate.h"

namespace {

constexpr int kMargin = 6;
constexpr int kButtonStep = 80;  // a button and the gap after it
constexpr int kButtonRow = 30;   // the buttons' row below the tabs

}  // namespace

CPropertySheet::CPropertySheet(LPCSTR caption, CWnd* parent, UINT selectPage)
    : m_caption(caption ? caption : ""), m_firstPage(selectPage) {
  m_pParentWnd = parent;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page) return;
  page->m_pSheet = this;
  m_pages.push_back(page);
  // On an open sheet the tab is added at once; otherwise OnInitDialog adds it. The page is already
  // in the list, so its index is the count less one.
  if (m_hWnd && m_tabs.m_hWnd) m_tabs.InsertItem(GetPageCount() - 1, page->GetCaption());
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_active); }

INT_PTR CPropertySheet::DoModal() {
  lumira::user::DialogDescription d;
  d.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  d.title = static_cast<LPCSTR>(m_caption);
  d.cx = 260, d.cy = 200;
  // The bytes are kept in a member because InitModalIndirect is handed only a pointer, which must
  // still be valid when the dialog is created.
  m_sheetTemplate = d.Build();
  InitModalIndirect(m_sheetTemplate.data(), m_pParentWnd);
  return CDialog::DoModal();
}

// Narrows the tab control's client area to its page area, then converts it to sheet coordinates,
// because the pages are children of the sheet and not of the tab control.
RECT CPropertySheet::PageArea() {
  RECT area;
  m_tabs.GetClientRect(&area);
  m_tabs.AdjustRect(FALSE, &area);
  m_tabs.MapWindowPoints(this, &area);
  return area;
}

// The sheet grows so that its largest page and its row of tabs fit, and
// stands centred over its owner (the screen without one).
void CPropertySheet::FitPages() {
  SIZE page{0, 0};
  for (CPropertyPage* p : m_pages) {
    const void* bytes = p->TemplateBytes();
    const auto description = bytes ? lumira::user::DialogDescription::Parse(bytes, size_t{1} << 20) : std::nullopt;
    if (!description) continue;
    const SIZE size = lumira::user::DialogClientSize(*description);
    page.cx = std::max(page.cx, size.cx), page.cy = std::max(page.cy, size.cy);
  }
  RECT tabs{0, 0, page.cx, page.cy};
  // TRUE works backwards, from the page size to the tab control around it. The left and top edges
  // can move below zero, so the size is later taken as a difference of edges.
  m_tabs.AdjustRect(TRUE, &tabs);
  RECT last{};
  const int row = GetPageCount() > 0 && m_tabs.GetItemRect(GetPageCount() - 1, &last) ? last.right + 4 : 0;
  RECT client;
  GetClientRect(&client);
  // The widest need wins: the present client, the page, the row of tabs or the buttons, which take
  // at least 3 * 80 + 6 = 246.
  const int width = std::max<int>({client.right, tabs.right - tabs.left + 2 * kMargin, row + 2 * kMargin,
                                   3 * kButtonStep + kMargin});
  const int height = std::max<int>(client.bottom, tabs.bottom - tabs.top + 2 * kMargin + kButtonRow);
  RECT frame;
  GetWindowRect(&frame);
  // Adds the frame's own thickness to the client size: a window 306 wide with a 300 client adds 6.
  const int frameWidth = width + (frame.right - frame.left) - client.right;
  const int frameHeight = height + (frame.bottom - frame.top) - client.bottom;
  SetWindowPos(nullptr, 0, 0, frameWidth, frameHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CenterWindow();
}

BOOL CPropertySheet::OnInitDialog() {
  CDialog::OnInitDialog();
  // The 1 by 1 size is a placeholder. FitPages measures the tabs, so they need their font and
  // captions before the sheet, and then this control, get their real size.
  m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 1, 1), this, AFX_IDC_TAB_CONTROL);
  m_tabs.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()), FALSE);
  for (int i = 0; i < GetPageCount(); ++i) m_tabs.InsertItem(i, m_pages[static_cast<size_t>(i)]->GetCaption());
  FitPages();
  RECT client;
  GetClientRect(&client);
  const int buttonTop = client.bottom - kButtonRow;
  // With a client height of 300 the buttons start at 270 and the tabs run from 6 to 264, leaving a
  // margin of 6 between them.
  m_tabs.MoveWindow(kMargin, kMargin, client.right - 2 * kMargin, buttonTop - 2 * kMargin, FALSE);
  const struct {
    int id;
    const char* text;
    DWORD style;
  } buttons[] = {
      {IDOK, "OK", BS_DEFPUSHBUTTON}, {IDCANCEL, "Cancel", BS_PUSHBUTTON}, {ID_APPLY_NOW, "&Apply", BS_PUSHBUTTON}};
  // Aligns the buttons to the right: a client 400 wide puts them at 160, 240 and 320, and the
  // last, 74 wide, ends at 394.
  int x = client.right - 3 * kButtonStep;
  for (const auto& b : buttons) {
    HWND button = ::CreateWindowEx(0, "Button", b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | b.style, x, buttonTop,
                                   kButtonStep - kMargin, 24, m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.id)), nullptr, nullptr);
    ::SendMessage(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetFont()), FALSE);
    x += kButtonStep;
  }
  ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), FALSE);
  // Limits the request to the last page, so 7 with three pages becomes 2. The inner max keeps an
  // empty sheet from turning -1 into a huge unsigned number.
  const int first = static_cast<int>(std::min<UINT>(m_firstPage, static_cast<UINT>(std::max(0, GetPageCount() - 1))));
  if (GetPageCount() > 0) SetActivePage(first);
  return TRUE;
}

// A page without a window answers 0, which reads as consent to each of the notifications sent
// here.
LRESULT CPropertySheet::Tell(CPropertyPage* page, UINT code) {
  if (!page || !page->m_hWnd) return 0;
  PSHNOTIFY notice{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code}, 0};
  return ::SendMessage(page->m_hWnd, WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
  const auto it = std::find(m_pages.begin(), m_pages.end(), page);
  return it == m_pages.end() ? FALSE : SetActivePage(static_cast<int>(it - m_pages.begin()));
}

BOOL CPropertySheet::SetActivePage(int index) {
  CPropertyPage* next = GetPage(index);
  if (!next) return FALSE;
  if (!m_hWnd) {
    // Before the sheet runs, the page becomes the one it opens on.
    m_firstPage = static_cast<UINT>(index);
    return TRUE;
  }
  if (index == m_active) return TRUE;
  CPropertyPage* current = GetActivePage();
  // The order matters: the page shown must agree before the next one is made, and the next must
  // accept before either is hidden or shown, so a refusal leaves the visible page in place.
  if (current && Tell(current, PSN_KILLACTIVE)) return FALSE;  // the page keeps the sheet
  if (!next->m_hWnd && !next->CreatePage(this, PageArea())) return FALSE;
  if (Tell(next, PSN_SETACTIVE) == -1) return FALSE;
  if (current && current->m_hWnd) current->ShowWindow(SW_HIDE);
  next->ShowWindow(SW_SHOW);
  m_active = index;
  if (m_tabs.m_hWnd) m_tabs.SetCurSel(index);
  return TRUE;
}

// Every page made so far takes its values; an invalid one is shown and stops it.
bool CPropertySheet::ApplyAll() {
  CPropertyPage* current = GetActivePage();
  // The visible page's data is checked before any page is asked to apply.
  if (current && Tell(current, PSN_KILLACTIVE)) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = m_pages[static_cast<size_t>(i)];
    if (!page->m_hWnd) continue;
    // Pages before the failing one have already applied, and nothing is rolled back.
    if (Tell(page, PSN_APPLY) == PSNRET_INVALID) {
      SetActivePage(i);
      return false;
    }
  }
  ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), FALSE);
  return true;
}

void CPropertySheet::PageChanged() {
  // Looks at all pages, so clearing one page's flag leaves Apply enabled while another is still
  // modified.
  const bool any = std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->IsModified(); });
  if (m_hWnd) ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), any);
}

void CPropertySheet::OnOK() {
  if (ApplyAll()) EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
  for (CPropertyPage* page : m_pages) Tell(page, PSN_RESET);
  EndDialog(IDCANCEL);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == ID_APPLY_NOW && HIWORD(wParam) == BN_CLICKED) {
    ApplyAll();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->hwndFrom == m_tabs.m_hWnd) {
    if (header->code == TCN_SELCHANGING) {
      // Leaving a page that refuses keeps its tab.
      CPropertyPage* current = GetActivePage();
      if (result) *result = current && Tell(current, PSN_KILLACTIVE) ? TRUE : FALSE;
      return TRUE;
    }
    if (header->code == TCN_SELCHANGE) {
      const int index = m_tabs.GetCurSel();
      // The tab control has already moved its selection, but m_active still names the page being
      // left. That page gave its consent at TCN_SELCHANGING and is not asked again.
      CPropertyPage* current = GetActivePage();
      CPropertyPage* next = GetPage(index);
      if (next && (next->m_hWnd || next->CreatePage(this, PageArea())) && Tell(next, PSN_SETACTIVE) != -1) {
        if (current && current->m_hWnd) current->ShowWindow(SW_HIDE);
        next->ShowWindow(SW_SHOW);
        m_active = index;
      } else {
        // The next page could not be made or refused, so the tab returns to the page still shown.
        m_tabs.SetCurSel(m_active);
      }
      return TRUE;
    }
  }
  return CDialog::OnNotify(wParam, lParam, result);
}
