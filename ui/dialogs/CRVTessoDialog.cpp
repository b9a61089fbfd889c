#include "ui/dialogs/CRVTessoDialog.h"


#include "platform/kernel/Time.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CEdit.h"
#include "skin/controls/combo/CRV_ComboBox.h"
#include "skin/controls/edit/CRV_Edit.h"
#include "platform/user/User.h"

namespace {

bool IsComboBox(const CWnd* window) {
  return dynamic_cast<const CComboBox*>(window) || dynamic_cast<const CRV_ComboBox*>(window);
}

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

constexpr UINT kHelpTopicBase = 0x20000;
constexpr DWORD kUserSettingsFlag = 4;

// Opened last at the front. Touched by the GUI thread only.
std::list<CRVTessoDialog*>& OpenModalDialogs() {
  static std::list<CRVTessoDialog*> dialogs;
  return dialogs;
}

}  // namespace

CRegBOOL& DialogAnimationSetting() {
  static CRegBOOL setting("RVTessoDialog", "AllowAnimation", TRUE, kUserSettingsFlag);
  return setting;
}

CRVTessoDialog::CRVTessoDialog(UINT templateId, CWnd* parent)
    : CRV_BeautyDialog(templateId, parent), m_templateId(templateId) {
  EnableHelp(false);
}

CRVTessoDialog::~CRVTessoDialog() {
  if (m_fadeTimer && m_hWnd) KillTimer(m_fadeTimer);
  // A dialog destroyed inside its own loop must not stay on the list.
  OpenModalDialogs().remove(this);
}

INT_PTR CRVTessoDialog::DoModal() {
  m_inModalLoop = true;
  OpenModalDialogs().push_front(this);
  const INT_PTR result = CRV_BeautyDialog::DoModal();
  OpenModalDialogs().remove(this);
  m_inModalLoop = false;
  return result;
}

CRVTessoDialog* CRVTessoDialog::GetTopModalDlg() {
  const auto& dialogs = OpenModalDialogs();
  return dialogs.empty() ? nullptr : dialogs.front();
}

bool CRVTessoDialog::IsInModalLoop(bool includeParents) const {
  if (m_inModalLoop || !includeParents) return m_inModalLoop;
  for (CWnd* parent = GetParent(); parent; parent = parent->GetParent()) {
    const auto* dialog = dynamic_cast<const CRVTessoDialog*>(parent);
    if (dialog && dialog->m_inModalLoop) return true;
  }
  return false;
}

bool CRVTessoDialog::CanFade() const { return m_fadingEnabled && DialogAnimationSetting() && m_hWnd; }

bool CRVTessoDialog::StartFade(UINT ms, bool fadeIn) {
  if (!CanFade()) return false;
  if (!(GetExStyle() & WS_EX_LAYERED)) ModifyStyleEx(0, WS_EX_LAYERED);
  m_fade.Start(GetTickCount(), ms, fadeIn);
  m_fadeTimer = SetTimer(CTessoFade::kTimerId, CTessoFade::kPeriodMs, nullptr);
  return true;
}

bool CRVTessoDialog::FadeOutAndEnd(UINT ms, int result) {
  m_endResult = result;
  return StartFade(ms, false);
}

void CRVTessoDialog::OnFadeTimer() {
  const CTessoFade::Step step = m_fade.Tick(GetTickCount());
  SetLayeredWindowAttributes(m_hWnd, 0, step.alpha, LWA_ALPHA);
  if (!IsWindowVisible()) ShowWindow(SW_SHOW);
  if (!step.finished) return;
  KillTimer(CTessoFade::kTimerId);
  m_fadeTimer = 0;
  OnFadeFinished(m_fade.IsFadeIn());
}

void CRVTessoDialog::OnFadeFinished(bool fadeIn) {
  if (fadeIn || !CanFade() || m_fade.Duration() == 0) return;
  switch (m_endResult) {
    case IDOK: CRV_BeautyDialog::OnOK(); break;
    case IDCANCEL: CRV_BeautyDialog::OnCancel(); break;
    case -1: ShowWindow(SW_HIDE); break;
    default: EndDialog(m_endResult); break;
  }
}

void CRVTessoDialog::OnOK() {
  // A fade-out needs a fade that ran before (normally the fade-in).
  if (m_fade.Duration() != 0 && !m_fade.IsRunning() && FadeOutAndEnd(m_fade.Duration(), IDOK)) return;
  CRV_BeautyDialog::OnOK();
}

void CRVTessoDialog::OnCancel() {
  if (m_fade.Duration() != 0 && !m_fade.IsRunning() && FadeOutAndEnd(m_fade.Duration(), IDCANCEL)) return;
  CRV_BeautyDialog::OnCancel();
}

LRESULT CRVTessoDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CRV_BeautyDialog::WindowProc(message, wParam, lParam);
  if (message == WM_TIMER && wParam == CTessoFade::kTimerId && m_fadeTimer) OnFadeTimer();
  return result;
}

void CRVTessoDialog::EnableDialogHelp(bool enable) {
  m_helpEnabled = enable;
  EnableHelp(enable);
}

UINT CRVTessoDialog::GetHelpTopic() const { return m_helpEnabled ? GetDialogId() + kHelpTopicBase : 0; }

void CRVTessoDialog::GetWindowStateKey(CString& section, CString& key) const {
  section = CWindowPosAndState::kSection;
  key = CWindowPosAndState::KeyFor(GetDialogId());
}

void CRVTessoDialog::LoadWindowState(CRVIniFile& skinSurface, CRVIniFile& userSettings) {
  CString section, key;
  GetWindowStateKey(section, key);
  m_windowState.Load(skinSurface, userSettings, key);
}

bool CRVTessoDialog::SaveWindowState(CRVIniFile& userSettings) {
  if (!m_hWnd) return false;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!::GetWindowPlacement(m_hWnd, &placement)) return false;
  m_windowState.m_rect = placement.rcNormalPosition;
  m_windowState.m_state = ::IsZoomed(m_hWnd) ? CWindowPosAndState::kMaximised
                          : ::IsIconic(m_hWnd) ? CWindowPosAndState::kMinimised
                                       : CWindowPosAndState::kNormal;
  m_windowState.m_visible = IsWindowVisible();
  CString section, key;
  GetWindowStateKey(section, key);
  return m_windowState.Save(userSettings, key);
}

void CRVTessoDialog::RestoreWindowPlacement() {
  WINDOWPLACEMENT placement{};
  if (!m_hWnd || !m_windowState.GetHiddenPlacement(placement)) return;
  const CRect& rect = m_windowState.m_rect;
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  if (const int show = m_windowState.GetRestoreShowCommand()) ShowWindow(show);
}

BOOL CRVTessoDialog::PreTranslateMessage(MSG* message) {
  if (message && IsKeyMessage(message->message) && HandleKeyMessage(*message)) return TRUE;
  return CRV_BeautyDialog::PreTranslateMessage(message);
}

LRESULT CRVTessoDialog::HandleKeyMessage(const MSG& message) {
  // The shortcut handler of the main window is asked here once it exists;
  // until then only Escape is decided.
  if (message.wParam == VK_ESCAPE && !CloseOnEscape()) return 1;
  return 0;
}

bool CRVTessoDialog::IsTextInputFocused() const {
  const CWnd* focus = CWnd::GetFocus();
  if (!focus) return false;
  if (dynamic_cast<const CEdit*>(focus) || dynamic_cast<const CRV_Edit*>(focus) || IsComboBox(focus)) return true;
  return IsComboBox(focus->GetParent());
}
