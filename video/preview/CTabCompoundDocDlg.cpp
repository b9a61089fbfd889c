/*
 * Runs the panel that holds the picture preview and the explorer's text lines. The preview window
 * is made either when the skin reports its control or, failing that, in OnInitDialog; both ways go
 * through CreatePreview, which keeps it to a single window. LayOut then combines the preview mode
 * with the list's view type to place the panel, show or hide the preview and report where the list
 * begins. Part of the message traffic goes straight to the parent, and the rest keeps the
 * preview's activity in step with the panel's visibility.
 */
#include "video/preview/CTabCompoundDocDlg.h"

#include <algorithm>

#include "browser/lists/CTessoBaseListbox.h"
#include "imaging/bitmap/CZTBitmap.h"
#include "playback/service/IPlaybackController.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/ResourceTable.h"
#include "platform/user/User.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/core/layout/CRVLayoutManager.h"
#include "video/targets/CVideoTargetManager.h"

namespace {

using lumira::user::ResourceTable;

// Used both to register the control and to recognise it in OnCreateUnknownWindow, so it must match
// the name in the skin's layout.
constexpr const char* kPreviewName = "IDC_VIDEO_ON_MAIN";

struct NamedControl {
  const char* name;
  UINT id;
};
// Registering, showing and redrawing the text lines all loop over this table, so a line added here
// takes part in all three.
constexpr NamedControl kLines[] = {
    {"IDC_EXPLORER_HEADLINE", CTabCompoundDocDlg::kHeadlineId},
    {"IDC_EXPLORER_STATUS", CTabCompoundDocDlg::kStatusId},
    {"IDC_EXPLORER_SORT_STATUS", CTabCompoundDocDlg::kSortStatusId},
};

// The preview answers double clicks (the full-screen view).
LPCSTR PreviewClass() {
  static const LPCSTR name = AfxRegisterWndClass(CS_DBLCLKS);
  return name;
}

// The working image's load messages and the tab's private messages.
bool ForwardedToParent(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_COMMAND:
    case WM_MOUSEWHEEL:
    case 1246:
    case 1247:
    case 1360:
    case 1361:
    case CZTBitmap::kLoadStartMessage:
    case CZTBitmap::kLoadEndMessage:
      return true;
    default:
      return false;
  }
}

// Only lists derived from CTessoBaseListbox are counted. For null or any other list the cast gives
// null and nothing happens, here and in TabCompoundDocDrop alike.
void TabCompoundDocHold(CRV_RVTLCBaseListbox* list) {
  if (auto* counted = dynamic_cast<CTessoBaseListbox*>(list)) counted->AddRef();
}

void TabCompoundDocDrop(CRV_RVTLCBaseListbox* list) {
  if (auto* counted = dynamic_cast<CTessoBaseListbox*>(list)) counted->Release();
}

}  // namespace

// With a preview from 0 to 430, view type 4 or a nonzero mode gives a shown preview and listTop
// 430. Mode 0 with any other view type gives a hidden preview and listTop 0. The values are in the
// panel's coordinates.
CTabCompoundDocDlg::Layout CTabCompoundDocDlg::ComputeLayout(unsigned previewMode, int listView,
                                                             const RECT& preview) {
  Layout layout;
  layout.showPreview = listView == kStripView || previewMode != 0;
  layout.listTop = layout.showPreview ? preview.bottom : preview.top;
  return layout;
}

RECT CTabCompoundDocDlg::PreviewRect(const RECT& client) {
  const int height = client.bottom - client.top;
  // An area 600 high gives max(430, 300) = 430 and leaves 170 for the strip. Below a height of 340
  // the half wins: 300 gives max(130, 150) = 150, so the strip gets less than kStripHeight. The
  // clamp below turns a negative height into an empty panel.
  const int preview = std::max(height - kStripHeight, height / 2);
  return RECT{client.left, client.top, client.right, client.top + std::max(preview, 0)};
}

CTabCompoundDocDlg::CTabCompoundDocDlg() : CRVTessoDialog(kTemplateId, nullptr) {
  CRV_BeautyDialogDesigner::RegisterListener(static_cast<CRV_BeautyDialogDesignerListener*>(this), 0);
}

// Releases the list and stops listening before the windows go, so that no layout callback reaches
// a half-destroyed panel. The preview is destroyed before the dialog that is its parent.
CTabCompoundDocDlg::~CTabCompoundDocDlg() {
  SetListBox(nullptr);
  CRV_BeautyDialogDesigner::UnregisterListener(static_cast<CRV_BeautyDialogDesignerListener*>(this));
  if (m_preview.GetSafeHwnd()) m_preview.DestroyWindow();
  if (GetSafeHwnd()) DestroyWindow();
}

// The new list is held before the old one is dropped, and setting the same list again leaves the
// count alone. Passing null releases the current list.
void CTabCompoundDocDlg::SetListBox(CRV_RVTLCBaseListbox* list) {
  if (list == m_listBox) return;
  TabCompoundDocHold(list);
  TabCompoundDocDrop(m_listBox);
  m_listBox = list;
}

BOOL CTabCompoundDocDlg::CreatePanel(CWnd* parent) {
  return CDialog::Create(kTemplateId, parent);
}

void CTabCompoundDocDlg::RegisterControls() {
  for (const NamedControl& line : kLines) RegisterControl(line.name, static_cast<int>(line.id), nullptr, this);
  RegisterControl(kPreviewName, static_cast<int>(kPreviewId), nullptr, this);
}

BOOL CTabCompoundDocDlg::OnInitDialog() {
  CRVTessoDialog::OnInitDialog();
  // Without a layout the template's control marks the preview's place.
  if (!m_preview.GetSafeHwnd()) {
    // If the template has no such control either, the preview starts as a single pixel. The place
    // is read before CreatePreview, which destroys the control.
    RECT place{0, 0, 1, 1};
    if (CWnd* item = GetDlgItem(static_cast<int>(kPreviewId))) {
      item->GetWindowRect(&place);
      ScreenToClient(&place);
    }
    CreatePreview(place);
  }
  // The panel activates its preview when it is shown.
  m_preview.Repaint();
  m_preview.Deactivate();
  return TRUE;
}

// May be called more than once: an existing preview is only moved. On failure it returns false,
// and by then the placeholder is already gone.
bool CTabCompoundDocDlg::CreatePreview(const RECT& position) {
  if (m_preview.GetSafeHwnd()) {
    m_preview.MoveWindow(&position, TRUE);
    return true;
  }
  // The placeholder has the same id as the preview, so it must go first, or GetDlgItem could
  // return it in place of the preview.
  if (CWnd* placeholder = GetDlgItem(static_cast<int>(kPreviewId))) placeholder->DestroyWindow();
  if (!m_preview.CreateEx(0, PreviewClass(), "", WS_CHILD | WS_VISIBLE, position, this, kPreviewId)) return false;
  m_preview.Attach(this, 1);
  m_preview.ShowWindow(SW_SHOW);
  return true;
}

void CTabCompoundDocDlg::OnCreateUnknownWindow(const CRV_Sender&, const std::string& name, const std::string&,
                                               const RECT& position, bool, CWnd** window, int* id,
                                               CRVControlTemplateCacheEntry*) {
  // Other names are left untouched. The outputs are filled only once the preview exists, and
  // either of them may be null.
  if (name != kPreviewName || !CreatePreview(position)) return;
  if (window) *window = &m_preview;
  if (id) *id = static_cast<int>(kPreviewId);
}

// Null text clears the line, and a missing window or control is ignored. The line is repainted
// before the call returns.
void CTabCompoundDocDlg::SetLineText(UINT id, const char* text) {
  CWnd* line = GetSafeHwnd() ? GetDlgItem(static_cast<int>(id)) : nullptr;
  if (!line) return;
  if (auto* skinned = dynamic_cast<CRV_Static*>(line))
    skinned->SetText(text ? text : "", false);
  else
    line->SetWindowText(text ? text : "");
  line->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// An empty result can mean an empty line as well as a missing panel or control.
CString CTabCompoundDocDlg::GetLineText(UINT id) const {
  CWnd* line = GetSafeHwnd() ? GetDlgItem(static_cast<int>(id)) : nullptr;
  if (!line) return CString();
  if (auto* skinned = dynamic_cast<CRV_Static*>(line)) return skinned->GetText();
  CString text;
  line->GetWindowText(text);
  return text;
}

void CTabCompoundDocDlg::ShowLines(bool show) {
  for (const NamedControl& line : kLines)
    if (CWnd* window = GetDlgItem(static_cast<int>(line.id))) window->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CTabCompoundDocDlg::RedrawLines() {
  for (const NamedControl& line : kLines)
    if (CWnd* window = GetDlgItem(static_cast<int>(line.id)))
      window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CTabCompoundDocDlg::SetPreviewActive(bool on) {
  if (on)
    m_preview.Activate();
  else
    m_preview.Deactivate();
  m_preview.UpdateVisibility();
}

// The mode is stored even before the window exists, and the first LayOut then uses it. Once there
// is a window, a changed mode lays the panel out at once over the parent's whole client area.
void CTabCompoundDocDlg::SetPreviewMode(unsigned mode) {
  if (mode == m_previewMode) return;
  m_previewMode = mode;
  if (CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr) {
    RECT client{};
    parent->GetClientRect(&client);
    LayOut(client);
  }
}

int CTabCompoundDocDlg::LayOut(const RECT& client) {
  RECT panel = PreviewRect(client);
  if (!GetSafeHwnd()) return client.top;
  ShowLines(m_previewMode == 0);
  // The skin's first set of rules is the headline view, the second the
  // preview view.
  if (CRVLayoutManager* layout = GetLayoutManager()) layout->SetActiveLayoutSet(m_previewMode != 0 ? 1 : 0);
  MoveWindow(&panel, TRUE);
  // Applied after the move, so that the rules work with the panel's new size. The preview's
  // rectangle is read only after this.
  if (CRVLayoutManager* layout = GetLayoutManager()) layout->Apply();
  RECT preview{0, 0, panel.right - panel.left, panel.bottom - panel.top};
  if (m_preview.GetSafeHwnd()) {
    m_preview.GetWindowRect(&preview);
    ScreenToClient(&preview);
  }
  auto* tesso = dynamic_cast<CTessoBaseListbox*>(m_listBox);
  // The -1 stands for no list or one of another class; it never equals kStripView, so only the
  // mode can then keep the preview.
  const Layout layout = ComputeLayout(m_previewMode, tesso ? tesso->GetViewType() : -1, preview);
  if (m_preview.GetSafeHwnd()) m_preview.ShowWindow(layout.showPreview ? SW_SHOW : SW_HIDE);
  // Without the preview the panel keeps only the lines above the list.
  if (!layout.showPreview) {
    // For example, with the panel's top at 20 and the hidden preview's top at 60 inside it, the
    // panel shrinks to 20 to 80 and the list starts at 80.
    panel.bottom = panel.top + std::max(layout.listTop, 0);
    MoveWindow(&panel, TRUE);
  }
  SetPreviewActive(layout.showPreview);
  if (m_previewMode == 0) RedrawLines();
  // listTop is relative to the panel, so the panel's top is added to get the parent's coordinates.
  return panel.top + layout.listTop;
}

// While a song setup's own video plays in the preview, its rectangle stays
// out of the erase, so that the running picture does not flicker; the
// headline draws itself.
void CTabCompoundDocDlg::EraseBackground(HDC dc) {
  IPlaybackController* controller = playback::GetController();
  const bool setupVideo = controller && controller->GetSetupMask() != 0;
  // The area is excluded only when the preview is visible and is also the primary output window;
  // otherwise the background is erased there as usual.
  if (setupVideo && m_preview.GetSafeHwnd() && m_preview.IsWindowVisible() &&
      CVideoTargetManager::GetInstance()->GetPrimaryWindow() == m_preview.GetSafeHwnd()) {
    RECT preview{};
    m_preview.GetWindowRect(&preview);
    ScreenToClient(&preview);
    ExcludeClipRect(dc, preview.left, preview.top, preview.right, preview.bottom);
  }
  if (CWnd* headline = GetDlgItem(static_cast<int>(kHeadlineId)); headline && headline->IsWindowVisible()) {
    RECT line{};
    headline->GetWindowRect(&line);
    ScreenToClient(&line);
    ExcludeClipRect(dc, line.left, line.top, line.right, line.bottom);
  }
}

LRESULT CTabCompoundDocDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The parent's result is returned and the dialog's own handling is skipped, including that of
  // WM_COMMAND from the panel's own controls. Without a parent the message is handled here.
  if (ForwardedToParent(message)) {
    CWnd* parent = GetParent();
    if (parent && parent->GetSafeHwnd()) return parent->SendMessage(message, wParam, lParam);
  }
  switch (message) {
    case WM_SHOWWINDOW: {
      const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
      // The preview's own style bit is tested because the panel is not yet visible during this
      // message, so IsWindowVisible would still say false.
      SetPreviewActive(wParam != 0 && m_preview.GetSafeHwnd() && (m_preview.GetStyle() & WS_VISIBLE));
      if (wParam) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      return result;
    }
    case WM_WINDOWPOSCHANGED: {
      // The panel's own visibility changes only after WM_SHOWWINDOW: the
      // preview takes part in rendering once the panel really shows.
      const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
      if (m_preview.GetSafeHwnd()) m_preview.UpdateVisibility();
      return result;
    }
    // This only narrows the clipping region of the device context; the base class then does the
    // erasing within it.
    case WM_ERASEBKGND:
      EraseBackground(reinterpret_cast<HDC>(wParam));
      break;
    // The preview is taken down while its parent still exists and before the base class handles
    // the message.
    case WM_DESTROY:
      if (m_preview.GetSafeHwnd()) m_preview.DestroyWindow();
      break;
    default:
      break;
  }
  return CRVTessoDialog::WindowProc(message, wParam, lParam);
}
