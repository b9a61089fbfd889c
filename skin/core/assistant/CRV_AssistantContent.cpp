/*
 * Holds a topic's sheet and the veil that fades it. Creating the window creates the sheet as its
 * child and, if the options ask for veils, the veil too. Layout derives the window's place from
 * the owner, aligns the sheet, then fits it to its content. The veil takes the sheet's background
 * colour, so the two must be refreshed together.
 */
#include "skin/core/assistant/CRV_AssistantContent.h"

#include "skin/core/assistant/AssistantGeometry.h"

CRV_AssistantContent::CRV_AssistantContent(CRV_AssistantOptions* options)
    : CRV_AssistantBase(options), m_sheet(options), m_veil(options) {
  SetBackgroundColor(options ? options->GetColor(1) : 0);
  m_sheet.SetOwner(this);
  m_veil.SetContent(this);
  m_veil.SetColor(m_sheet.GetBackgroundColor());
}

CRV_AssistantContent::~CRV_AssistantContent() {
  // The veil is owned by this window and the sheet is its child: both go
  // while their objects still exist.
  if (m_veil.GetSafeHwnd()) m_veil.DestroyWindow();
  if (GetSafeHwnd()) CWnd::DestroyWindow();
}

bool CRV_AssistantContent::Row() const { return GetOptions() && (GetOptions()->GetFlags() & RVASSIST_ROW); }

// Changes the sheet's size along the stacking direction and keeps the other as it is.
bool CRV_AssistantContent::SetExtent(int extent) {
  RECT r{0, 0, 0, 0};
  if (m_sheet.GetSafeHwnd()) m_sheet.GetClientRect(&r);
  if (Row()) {
    m_sheet.Resize(extent, r.bottom - r.top);
  } else {
    m_sheet.Resize(r.right - r.left, extent);
  }
  return true;
}

BYTE CRV_AssistantContent::SetLevel(BYTE level) {
  const BYTE previous = m_level;
  m_level = level;
  // The veil's opacity is the reverse of the level: level 55 gives alpha 200, and level 255 gives
  // 0. An unchanged level leaves the veil alone.
  if (level != previous && GetOptions() && (GetOptions()->GetFlags() & RVASSIST_VEILS)) {
    m_veil.SetAlpha(static_cast<BYTE>(255 - level));
  }
  return previous;
}

void CRV_AssistantContent::RefreshColors() {
  SetBackgroundColor(GetOptions() ? GetOptions()->GetColor(1) : 0);
  m_sheet.RefreshColors();
  m_veil.SetColor(m_sheet.GetBackgroundColor());
}

void CRV_AssistantContent::Layout() {
  RECT r{0, 0, 0, 0};
  if (m_owner && m_owner->GetSafeHwnd()) m_owner->GetClientRect(&r);
  if (GetOptions()) DeflateByMargins(&r, GetOptions()->GetMargins(1));
  Place(r);
  m_sheet.FitToContent();
}

// Keeps the sheet's far edge on the content's far edge, so a partly open topic shows the end of
// its sheet. A sheet 500 high in a height of 300 gets top -200. Nothing moves when the edges
// already meet.
void CRV_AssistantContent::AlignSheet(int width, int height) {
  if (!m_sheet.GetSafeHwnd()) return;
  RECT r;
  m_sheet.CWnd::GetWindowRect(&r);
  ScreenToClient(&r);
  if (Row()) {
    if (r.right == width) return;
    r = RECT{width - (r.right - r.left), 0, width, r.bottom - r.top};
  } else {
    if (r.bottom == height) return;
    r = RECT{0, height - (r.bottom - r.top), r.right - r.left, height};
  }
  m_sheet.MoveTo(POINT{r.left, r.top});
}

bool CRV_AssistantContent::Place(const RECT& rect) {
  // Uses the size about to be set, so the sheet already stands right when the window takes it.
  AlignSheet(rect.right - rect.left, rect.bottom - rect.top);
  SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               SWP_NOREDRAW | RVASSIST_SWP_QUIET);
  return true;
}

LRESULT CRV_AssistantContent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const LRESULT result = CRV_AssistantBase::WindowProc(message, wParam, lParam);
    // A nonzero result refuses the creation, so no child is made in a window about to vanish.
    if (result != 0) return result;
    RECT client;
    GetClientRect(&client);
    if (m_sheet.CreateChild(client, this, true)) m_sheet.Resize(client.right, client.bottom);
    if (GetOptions() && (GetOptions()->GetFlags() & RVASSIST_VEILS)) m_veil.CreateVeil(RECT{0, 0, 10, 10}, this);
    return 0;
  }
  return CRV_AssistantBase::WindowProc(message, wParam, lParam);
}
