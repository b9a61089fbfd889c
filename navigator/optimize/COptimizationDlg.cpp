#include "navigator/optimize/COptimizationDlg.h"

#include <algorithm>

#include "engine/executor/CVazazORShortcutManager.h"
#include "foundation/text/ProgramText.h"
#include "mainwnd/controller/CTessoMain.h"
#include "platform/user/User.h"
#include "skin/controls/combo/CRV_ComboBox.h"
#include "skin/controls/edit/CRV_Edit.h"
#include "skin/controls/fader/CRV_Fader.h"
#include "skin/controls/fader/CRV_FaderListener.h"
#include "skin/core/listeners/CRV_Sender.h"
#include "ui/dialogs/IDialogKeyHandler.h"
#include "ui/info/InfoMessageBox.h"

namespace {

constexpr UINT kPhotosOnlyText = 59626;

}  // namespace

COptimizationDlg::COptimizationDlg(UINT templateId, CWnd* parent, const char* helpName)
    : CRVTessoDialog(templateId, parent), m_helpName(helpName) {
  SetHelpName(helpName);
}

LRESULT COptimizationDlg::HandleKeyMessage(const MSG& message) {
  if (message.message == WM_KEYUP && message.wParam == VK_ESCAPE) {
    m_escape.ForEachLocked([](IOptimizationDlg* listener) { listener->OnEscapePressed(); });
    return 1;
  }
  const bool plainKey = message.message == WM_KEYDOWN || message.message == WM_KEYUP;
  if (IsEditFocused() && plainKey) {
    // Return stays in the text; the arrows up and down step through the
    // pictures as right and left do, the rest is the text's.
    if (message.wParam == VK_RETURN) return 1;
    if (message.wParam == VK_UP || message.wParam == VK_DOWN) {
      const bool right = message.wParam == VK_UP;
      const UINT key = right ? VK_RIGHT : VK_LEFT;
      const UINT keyData = right ? 0x14D : 0x14B;
      const UINT repeat = LOWORD(static_cast<DWORD>(message.lParam));
      if (IDialogKeyHandler* handler = GetKeyboardHandler()) {
        const bool taken = message.message == WM_KEYDOWN ? handler->OnKeyDown(key, repeat, keyData)
                                                         : handler->OnKeyUp(key, repeat, keyData);
        if (taken) return 1;
      }
    }
  } else {
    if (const LRESULT taken = CRVTessoDialog::HandleKeyMessage(message)) return taken;
    // A combo box or the designer keeps its keys.
    if (IsTextInputFocused()) return 0;
  }
  if (message.wParam == VK_ESCAPE) return CloseOnEscape() ? 0 : 1;
  // Alt keys stay the window's (menus, closing), even with a video shown.
  if (plainKey && IsVideoShown()) {
    InfoMessageBox(ProgramText(kPhotosOnlyText, "Editing is only available for photos"), 0, MB_OK | MB_ICONINFORMATION,
                   -1, this, nullptr);
    return 1;
  }
  return 0;
}

bool COptimizationDlg::IsVideoShown() {
  return CTessoMain::HasInstance() && CTessoMain::GetInstance()->IsVideoLoaded();
}

bool COptimizationDlg::IsEditFocused() const {
  const HWND focus = ::GetFocus();
  if (!focus || !GetSafeHwnd() || ::GetParent(focus) != GetSafeHwnd()) return false;
  return GetEditItem(::GetDlgCtrlID(focus)) != nullptr;
}

int COptimizationDlg::SliderValue(long position) { return static_cast<int>(std::clamp(position, kSliderMin, kSliderMax)); }

void COptimizationDlg::PrepareSlider(UINT id, CRV_FaderListener* listener) {
  CRV_Fader* slider = GetFaderItem(static_cast<int>(id));
  if (!slider) return;
  slider->CRV_FaderListenerAccu::RegisterListener(listener, 0);
  slider->SetRange(kSliderMin, kSliderMax, 0);
  slider->SetStep(kSliderStep);
  // The sliders start at 0 without a value set: the picture's values
  // come with the hub's first refresh, and a value set before the slider
  // was first drawn leaves its thumb undrawn.
}

void COptimizationDlg::SetCheckQuietly(UINT id, bool check) {
  if (GetSafeHwnd() && GetUniButtonItem(static_cast<int>(id))) CheckUniButtonItem(static_cast<int>(id), check, TRUE);
}

bool COptimizationDlg::IsSender(const CRV_Sender& sender, UINT id) const {
  if (!GetSafeHwnd()) return false;
  const int item = static_cast<int>(id);
  if (CRV_Fader* fader = GetFaderItem(item)) return sender.GetSender() == static_cast<void*>(fader);
  if (CRV_ComboBox* combo = GetComboBoxItem(item)) return sender.GetSender() == static_cast<void*>(combo);
  if (CRV_Edit* edit = GetEditItem(item)) return sender.GetSender() == static_cast<void*>(edit);
  return false;
}

void COptimizationDlg::CheckEditOnRelease(int mouseEvent) {
  constexpr int kReleased = 3;
  if (mouseEvent != kReleased) return;
  if (CVazazORShortcutManager* hub = CVazazORShortcutManager::GetInstance()) hub->CanEdit(false, true);
}
