#include "ui/dialogs/CRVTessoDialog.h"


#include "foundation/config/CConfigurationManager.h"
#include "foundation/ini/CRVIniFile.h"
#include "platform/kernel/Time.h"
#include "platform/user/User.h"
#include "skin/controls/button/CRV_UniButton.h"
#include "skin/controls/button/UniButtonFlags.h"
#include "skin/controls/combo/CRV_ComboBox.h"
#include "skin/controls/edit/CRV_Edit.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/label/CRV_Static.h"
#include "skin/controls/peakmeter/CRV_PeakMeterCtrl.h"
#include "skin/core/templates/tagsRVBTemplate.h"
#include "ui/dialogs/IDialogApplication.h"
#include "ui/tooltip/CTessoToolTip.h"

namespace {

template <typename Item>
Item* ItemAs(const CWnd& dialog, int id) {
  return dialog.m_hWnd ? dynamic_cast<Item*>(dialog.GetDlgItem(id)) : nullptr;
}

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

tagsRVBBorderStyle& DefaultButtonBorderStyle() {
  static tagsRVBBorderStyle style{17, 1, {2, 2, 2, 2}, 6, 6, RGB(64, 64, 64), 2};
  return style;
}

CRVTessoDialog::CRVTessoDialog(UINT templateId, CWnd* parent)
    : CRV_BeautyDialog(templateId, parent), m_templateId(templateId), m_buttonBorderStyle(DefaultButtonBorderStyle()) {
  EnableHelp(false);
}

void CRVTessoDialog::OnBeforeCreateButton(const CRV_Sender& sender, tagsRVTemplate* record, int* id,
                                          const std::string& name) {
  CRV_BeautyDialog::OnBeforeCreateButton(sender, record, id, name);
  auto* button = dynamic_cast<tagsRVBTemplate*>(record);
  if (!button) return;
  button->options |= RVB_OPT_BORDERSTYLESTRUCT;
  button->borderStyle = m_buttonBorderStyle;
}

CRVTessoDialog::~CRVTessoDialog() {
  if (m_fadeTimer && m_hWnd) KillTimer(m_fadeTimer);
  delete m_toolTip;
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

bool CRVTessoDialog::CanFade() const {
  return m_fadingEnabled && DialogAnimationSetting() && m_hWnd && CTransparentWnd::IsLayeredSupported();
}

bool CRVTessoDialog::StartFade(UINT ms, bool fadeIn) {
  if (!CanFade()) return false;
  if (m_transparency.GetWindow() != m_hWnd) m_transparency.SetWindow(m_hWnd);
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
  m_transparency.SetAlpha(step.alpha);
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
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (OnKeyMessage(message, wParam, lParam)) return 0;
      break;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header && header->code == TTN_NEEDTEXTA) {
        LRESULT answer = 0;
        return ShowControlTooltip(static_cast<UINT>(header->idFrom), header, &answer);
      }
      break;
    }
    case WM_COMMANDHELP: return OnHelp();
    default: break;
  }
  const LRESULT result = CRV_BeautyDialog::WindowProc(message, wParam, lParam);
  if (message == WM_TIMER && wParam == CTessoFade::kTimerId && m_fadeTimer) OnFadeTimer();
  if (message == WM_SIZE) OnSized(static_cast<UINT>(wParam));
  return result;
}

void CRVTessoDialog::OnDestroy() {
  if (m_fadeTimer && m_hWnd) KillTimer(m_fadeTimer);
  m_fadeTimer = 0;
  OnExitSkinDialog();
  if (m_rememberWindowState) SaveWindowState();
  if (m_toolTip) {
    if (m_toolTip->GetSafeHwnd()) m_toolTip->DestroyWindow();
    delete m_toolTip;
    m_toolTip = nullptr;
  }
  if (m_cursorShown) ShowCursor(FALSE);
  m_cursorShown = false;
}

BOOL CRVTessoDialog::OnHelp() {
  if (IDialogApplication* application = GetDialogApplication()) application->ShowHelp(this, GetHelpTopic());
  return TRUE;
}

void CRVTessoDialog::EnableDialogHelp(bool enable) {
  m_helpEnabled = enable;
  EnableHelp(enable);
}

UINT CRVTessoDialog::GetHelpTopic() const { return m_helpEnabled ? GetDialogId() + kDialogHelpTopicBase : 0; }

void CRVTessoDialog::GetWindowStateKey(CString& section, CString& key) const {
  section = CWindowPosAndState::kSection;
  key = CWindowPosAndState::KeyFor(GetDialogId());
}

void CRVTessoDialog::LoadWindowState() {
  CRVIniFile skinSurface;
  const CString skin = GetSkinFilePath(nullptr);
  if (!skin.IsEmpty()) skinSurface.CRVIniFileOpen(skin + "surface.ini");
  CRVIniFile userSettings;
  if (CConfigurationManager* configuration = GetConfigurationManager()) configuration->GetUserSettings(userSettings);
  LoadWindowState(skinSurface, userSettings);
}

bool CRVTessoDialog::SaveWindowState() {
  CRVIniFile userSettings;
  CConfigurationManager* configuration = GetConfigurationManager();
  if (!configuration) return false;
  configuration->GetUserSettings(userSettings);
  if (!userSettings.IsOpen() || !SaveWindowState(userSettings)) return false;
  userSettings.Flush();
  return true;
}

void CRVTessoDialog::LoadWindowState(CRVIniFile& skinSurface, CRVIniFile& userSettings) {
  CString section, key;
  GetWindowStateKey(section, key);
  m_windowState.Load(skinSurface, userSettings, key, section);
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
  return m_windowState.Save(userSettings, key, section);
}

void CRVTessoDialog::RestoreWindowPlacement() {
  WINDOWPLACEMENT placement{};
  if (!m_hWnd || !m_windowState.GetHiddenPlacement(placement)) return;
  const CRect& rect = m_windowState.m_rect;
  SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  if (const int show = m_windowState.GetRestoreShowCommand()) ShowWindow(show);
}

CRV_Static* CRVTessoDialog::GetStaticItem(int id) const { return ItemAs<CRV_Static>(*this, id); }
CRV_ComboBox* CRVTessoDialog::GetComboBoxItem(int id) const { return ItemAs<CRV_ComboBox>(*this, id); }
CRV_Edit* CRVTessoDialog::GetEditItem(int id) const { return ItemAs<CRV_Edit>(*this, id); }
CRV_UniButton* CRVTessoDialog::GetUniButtonItem(int id) const { return ItemAs<CRV_UniButton>(*this, id); }
CRV_PeakMeterCtrl* CRVTessoDialog::GetPeakMeterCtrl(int id) const { return ItemAs<CRV_PeakMeterCtrl>(*this, id); }
CRV_Fader* CRVTessoDialog::GetFaderItem(int id) const { return ItemAs<CRV_Fader>(*this, id); }

int CRVTessoDialog::CheckUniButtonItem(int id, BOOL check, BOOL redraw) {
  CRV_UniButton* button = GetUniButtonItem(id);
  if (!button) return 0;
  button->SetCheck(check, redraw);
  return button->GetCheck();
}

int CRVTessoDialog::IsUniButtonItemChecked(int id) const {
  const CRV_UniButton* button = GetUniButtonItem(id);
  return button ? button->GetCheck() : 0;
}

long CRVTessoDialog::GetFaderValue(int id) const {
  const CRV_Fader* fader = GetFaderItem(id);
  return fader ? fader->GetPos() : 0;
}

void CRVTessoDialog::SetFaderValue(int id, long value, bool notify, bool force) {
  if (CRV_Fader* fader = GetFaderItem(id)) fader->SetValue(value, notify, force);
}
