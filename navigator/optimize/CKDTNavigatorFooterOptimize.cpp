/*
 * Decides which footer buttons show and turns clicks into listener calls. UpdateButtons does the
 * deciding from the editing mode, the application mode and the listeners' answers about a kept
 * original; it runs at dialog start, on mode and undo reports and after a revert. OnCommand passes
 * clicks to m_listeners, while Escape goes to the separate m_escape list.
 */
#include "navigator/optimize/CKDTNavigatorFooterOptimize.h"

#include "app/mode/CAppModeMgr.h"
#include "navigator/optimize/OptimizeSettings.h"
#include "platform/user/User.h"

namespace {

constexpr UINT kEditButtons[] = {CKDTNavigatorFooterOptimize::kResetAll, CKDTNavigatorFooterOptimize::kFixEffects,
                                 CKDTNavigatorFooterOptimize::kApplyAll};


}  // namespace

CKDTNavigatorFooterOptimize::CKDTNavigatorFooterOptimize(CWnd* parent) : CNavigatorFooter(kDialogId, parent) {
  if (CAppModeMgr::HasInstance()) {
    CAppModeMgr::GetInstance()->AddListener(this);
    m_listeningToModes = true;
  }
}

CKDTNavigatorFooterOptimize::~CKDTNavigatorFooterOptimize() {
  // Only a registration made in the constructor is taken back, and only if the mode manager still
  // exists.
  if (m_listeningToModes && CAppModeMgr::HasInstance()) CAppModeMgr::GetInstance()->RemoveListener(this);
}

void CKDTNavigatorFooterOptimize::RegisterControls() {
  RegisterControl("IDC_BTN_RESET_ALL", static_cast<int>(kResetAll), nullptr, this);
  RegisterControl("IDC_BTN_FIX_EFFECTS", static_cast<int>(kFixEffects), nullptr, this);
  RegisterControl("IDC_BTN_APPLY_ALL", static_cast<int>(kApplyAll), nullptr, this);
  RegisterControl("IDC_BTN_SAVE_EFFECTS", static_cast<int>(kSaveEffects), nullptr, this);
  RegisterControl("IDC_BTN_REVERT_ORIGINAL", static_cast<int>(kRevertToOriginal), nullptr, this);
}

BOOL CKDTNavigatorFooterOptimize::OnInitDialog() {
  CNavigatorFooter::OnInitDialog();
  UpdateButtons();
  return TRUE;
}

void CKDTNavigatorFooterOptimize::UpdateButtons() {
  // Mode changes can arrive from the constructor on, before there is a window.
  if (!GetSafeHwnd()) return;
  const bool destructive = optimize::IsDestructive();
  optimize::ShowControl(*this, kSaveEffects, destructive);
  bool kept = false;
  // One listener with a kept original is enough, and those after it are not asked. With no
  // listeners the revert button is hidden.
  m_listeners.ForEachLocked([&kept](IKDTNaviFooterOptiListener* l) { kept = kept || l->HasKeptOriginal(); });
  optimize::ShowControl(*this, kRevertToOriginal, kept);
  const int mode = optimize::AppMode();
  // In an application mode other than these two, the three edit buttons keep the visibility they
  // have.
  if (mode == eAppModeExpert) {
    for (UINT id : kEditButtons) optimize::ShowControl(*this, id, !destructive);
  } else if (mode == eAppModeEasy) {
    // Easy mode shows just the listed ids. A list of 5326 and 5330 shows reset and apply but not
    // fix (5328); in destructive mode all three are hidden whatever the list holds.
    const std::vector<int> listed = optimize::ModeList("OptiFooter");
    for (UINT id : kEditButtons) {
      bool show = false;
      if (!destructive)
        for (int entry : listed) show = show || entry == static_cast<int>(id);
      optimize::ShowControl(*this, id, show);
    }
  }
}

BOOL CKDTNavigatorFooterOptimize::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT code = HIWORD(static_cast<DWORD>(wParam));
  if (code != 0 && code != BN_CLICKED) return CNavigatorFooter::OnCommand(wParam, lParam);
  const UINT id = LOWORD(static_cast<DWORD>(wParam));
  // GetDlgItem finds hidden controls too. Save depends on this: it shows in destructive mode, just
  // when the fix button it asks for is hidden.
  auto exists = [this](UINT control) { return GetDlgItem(static_cast<int>(control)) != nullptr; };
  switch (id) {
    case kResetAll:
      if (exists(kResetAll)) m_listeners.ForEachLocked([](IKDTNaviFooterOptiListener* l) { l->ResetEffects(); });
      return TRUE;
    case kFixEffects:
    case kSaveEffects:
      // Save is fix under another face: without the fix button neither acts.
      if (exists(kFixEffects)) m_listeners.ForEachLocked([](IKDTNaviFooterOptiListener* l) { l->FixEffects(); });
      return TRUE;
    case kRevertToOriginal:
      if (exists(kRevertToOriginal))
        m_listeners.ForEachLocked([](IKDTNaviFooterOptiListener* l) { l->RevertToOriginal(); });
      // The revert may have changed whether an original is kept, so the listeners are asked again.
      UpdateButtons();
      return TRUE;
    case kApplyAll:
      if (exists(kApplyAll)) m_listeners.ForEachLocked([](IKDTNaviFooterOptiListener* l) { l->ApplyToAll(); });
      return TRUE;
    default:
      return CNavigatorFooter::OnCommand(wParam, lParam);
  }
}

LRESULT CKDTNavigatorFooterOptimize::HandleKeyMessage(const MSG& message) {
  if (message.message == WM_KEYUP && message.wParam == VK_ESCAPE) {
    // Escape acts on release, and returning 1 here keeps the key from the base class.
    m_escape.ForEachLocked([](IOptimizationDlg* listener) { listener->OnEscapePressed(); });
    return 1;
  }
  return CNavigatorFooter::HandleKeyMessage(message);
}

// Over the full-screen view the pointer still reaches the view's tool-bar
// edges.
BOOL CKDTNavigatorFooterOptimize::PreTranslateMessage(MSG* message) {
  if (message && message->message == WM_MOUSEMOVE) ForwardMouseMessage(*message);
  return CNavigatorFooter::PreTranslateMessage(message);
}
