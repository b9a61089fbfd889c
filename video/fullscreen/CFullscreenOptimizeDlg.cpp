#include "video/fullscreen/CFullscreenOptimizeDlg.h"

#include "foundation/settings/CRegInt.h"
#include "video/targets/IVideoMainWindow.h"
#include "platform/user/User.h"
#include "video/fullscreen/CFullscreenWnd.h"

namespace {

// The header's close button; its commands come up to the dialog.
constexpr UINT kHeaderCloseCommand = 5312;

// The floating dialog's place, in the program's settings.
constexpr char kPlaceSection[] = "FullScreenOptimize";
constexpr const char* kPlaceKeys[4] = {"Wnd_left", "Wnd_top", "Wnd_right", "Wnd_bottom"};
constexpr DWORD kApplicationSettings = 0;

RECT StoredPlace() {
  LONG values[4] = {};
  for (int i = 0; i < 4; ++i) {
    CRegInt setting(kPlaceSection, kPlaceKeys[i], 0, kApplicationSettings);
    setting.Load();
    values[i] = setting;
  }
  return RECT{values[0], values[1], values[2], values[3]};
}

void StorePlace(const RECT& place) {
  const LONG values[4] = {place.left, place.top, place.right, place.bottom};
  for (int i = 0; i < 4; ++i) {
    CRegInt setting(kPlaceSection, kPlaceKeys[i], 0, kApplicationSettings);
    setting = values[i];
    setting.Save();
  }
}

}  // namespace

CFullscreenOptimizeDlg::CFullscreenOptimizeDlg(CFullscreenWnd& owner, bool docked)
    : CTessoDlg(kTemplateId, &owner), m_owner(owner), m_docked(docked) {
  SetHelpName("Optimization");
}

CFullscreenOptimizeDlg::~CFullscreenOptimizeDlg() {
  if (GetSafeHwnd()) DestroyWindow();
  ReleaseStrips();
}

bool CFullscreenOptimizeDlg::CreateDialog() {
  if (GetSafeHwnd()) return true;
  if (!m_strips) m_strips = MakeFullscreenOptimizeStrips();
  if (!m_strips || !m_owner.GetSafeHwnd()) return false;
  // Docked it is a child of the view, so it moves with the view's client
  // area; floating it is a popup the view owns. The frame comes from the
  // kind's template, while the dialog keeps its own id for its shortcuts
  // and help.
  if (!CRV_BeautyDialog::Create(m_docked ? kTemplateId : kFloatingTemplateId, &m_owner)) return false;
  // Strips that could not be made leave no empty frame behind.
  if (m_strips) return true;
  if (GetSafeHwnd()) DestroyWindow();
  return false;
}

BOOL CFullscreenOptimizeDlg::OnInitDialog() {
  CTessoDlg::OnInitDialog();
  RECT rect{};
  GetWindowRect(&rect);
  if (rect.right - rect.left != kWidth || rect.bottom - rect.top < kMinHeight) {
    rect.right = rect.left + kWidth;
    if (rect.bottom - rect.top < kMinHeight) rect.bottom = rect.top + kMinHeight;
    SetWindowPos(nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!m_strips || !m_strips->Create(*this, m_docked, *this)) {
    ReleaseStrips();
    return TRUE;
  }
  Layout();
  m_strips->Show();
  // Their moves reach the view's tool-bar triggers, as this dialog's do.
  m_strips->AttachFullscreen(&m_owner);
  SetFullscreenWnd(&m_owner);
  return TRUE;
}

bool CFullscreenOptimizeDlg::OnInitSkinDialog() {
  // The skin's divider line belongs to the dialog's own controls, which
  // this frame does not have.
  if (const int line = GetControlId("IDC_GENERALCONTROLS_FRM_LINE"); line > 0)
    if (CWnd* item = GetDlgItem(line)) item->ShowWindow(SW_HIDE);
  // The view places the docked dialog; only the floating one keeps its own.
  if (!m_docked) {
    const RECT place = StoredPlace();
    if (!::IsRectEmpty(&place)) MoveWindow(&place, FALSE);
  }
  return CTessoDlg::OnInitSkinDialog();
}

bool CFullscreenOptimizeDlg::OnExitSkinDialog() {
  if (m_strips) m_strips->StoreState();
  if (!m_docked) {
    RECT place{};
    GetWindowRect(&place);
    StorePlace(place);
  }
  return CTessoDlg::OnExitSkinDialog();
}

RECT CFullscreenOptimizeDlg::StripArea(const RECT& client, bool docked) {
  RECT area{client.left + kMarginLeft, client.top + kMarginTop, client.right - kMarginRight,
            client.bottom - kMarginBottom};
  if (!docked) area.top += kCaptionHeight;
  if (area.right < area.left) area.right = area.left;
  if (area.bottom < area.top) area.bottom = area.top;
  return area;
}

void CFullscreenOptimizeDlg::ConstrainSizing(RECT& rect) {
  rect.right = rect.left + kWidth;
  if (rect.bottom - rect.top < kMinHeight) rect.bottom = rect.top + kMinHeight;
}

void CFullscreenOptimizeDlg::Layout() {
  if (!m_strips || !GetSafeHwnd()) return;
  RECT client{};
  GetClientRect(&client);
  m_strips->Layout(StripArea(client, m_docked));
}

bool CFullscreenOptimizeDlg::IsRunningModal() const {
  CRVTessoDialog* top = CRVTessoDialog::GetTopModalDlg();
  if (!top || top == this || !GetSafeHwnd()) return false;
  for (HWND window = top->GetSafeHwnd(); window;) {
    HWND above = ::GetParent(window);
    if (!above) above = ::GetWindow(window, GW_OWNER);
    if (above == m_hWnd) return true;
    window = above;
  }
  return false;
}

void CFullscreenOptimizeDlg::EndModal() {
  if (!IsRunningModal()) return;
  if (CRVTessoDialog* top = CRVTessoDialog::GetTopModalDlg()) top->EndDialog(IDCANCEL);
}

void CFullscreenOptimizeDlg::CloseOptimization() {
  if (IVideoMainWindow* main = video::MainWindow()) main->LeaveOptimizeMode();
  m_owner.CloseOptimizeDialog();
}

BOOL CFullscreenOptimizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  if (LOWORD(static_cast<DWORD>(wParam)) == kHeaderCloseCommand && (code == 0 || code == BN_CLICKED)) {
    CloseOptimization();
    return TRUE;
  }
  return CTessoDlg::OnCommand(wParam, lParam);
}

BOOL CFullscreenOptimizeDlg::PreTranslateMessage(MSG* message) {
  if (message && message->message == WM_MOUSEMOVE) ForwardMouseMessage(*message);
  return CTessoDlg::PreTranslateMessage(message);
}

void CFullscreenOptimizeDlg::ReleaseStrips() {
  if (!m_strips) return;
  m_strips->AttachFullscreen(nullptr);
  m_strips->Destroy();
  m_strips.reset();
}

LRESULT CFullscreenOptimizeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZING:
      if (lParam) ConstrainSizing(*reinterpret_cast<RECT*>(lParam));
      return TRUE;
    case WM_DESTROY:
      SetFullscreenWnd(nullptr);
      ReleaseStrips();
      break;
    default:
      break;
  }
  const LRESULT result = CTessoDlg::WindowProc(message, wParam, lParam);
  if (message == WM_SIZE) Layout();
  return result;
}
