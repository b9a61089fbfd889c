#pragma once
// A test dialog on the program's dialog base that runs a script from inside
// its own modal loop, so that tests can act while the dialog runs.

#include <functional>
#include <vector>

#include "platform/user/DialogTemplate.h"
#include "platform/user/User.h"
#include "ui/dialogs/CRVTessoDialog.h"

namespace ui_test {

constexpr UINT kRun = WM_APP + 1;
constexpr UINT kEnd = WM_APP + 2;  // ends the dialog with wParam

inline std::vector<BYTE> Template(DWORD style = WS_POPUP | WS_CAPTION) {
  lumira::user::DialogDescription d;
  d.style = style;
  d.cx = 100, d.cy = 50;
  d.title = "Test";
  return d.Build();
}

// A dialog that runs `onRun` from its own modal loop and `onFadeTick`
// after each tick of its fade timer.
class ScriptedDialog : public CRVTessoDialog {
 public:
  explicit ScriptedDialog(bool fading, CWnd* parent = nullptr, UINT templateId = 0)
      : CRVTessoDialog(templateId, parent), m_bytes(Template()) {
    m_fadingEnabled = fading;
    InitModalIndirect(m_bytes.data(), parent);
  }
  BOOL OnInitDialog() override {
    CRVTessoDialog::OnInitDialog();
    PostMessage(kRun, 0, 0);
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kEnd) {
      EndDialog(static_cast<int>(wParam));
      return 0;
    }
    if (message == kRun) {
      if (onRun) onRun(*this);
      return 0;
    }
    const LRESULT result = CRVTessoDialog::WindowProc(message, wParam, lParam);
    if (message == WM_TIMER && wParam == CTessoFade::kTimerId && onFadeTick) onFadeTick(*this);
    return result;
  }
  using CRVTessoDialog::EnableDialogHelp;
  using CRVTessoDialog::FadeIn;
  bool CloseOnEscape() const override { return closeOnEscape; }

  bool closeOnEscape = true;

  std::function<void(ScriptedDialog&)> onRun;
  std::function<void(ScriptedDialog&)> onFadeTick;

 private:
  std::vector<BYTE> m_bytes;
};

// Any dialog class run the same way: `onShown` runs from its own modal
// loop.
template <typename Box>
class ScriptedBox : public Box {
 public:
  using Box::Box;
  BOOL OnInitDialog() override {
    const BOOL result = Box::OnInitDialog();
    this->PostMessage(WM_APP + 3, 0, 0);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP + 3) {
      onShown(*this);
      return 0;
    }
    return Box::WindowProc(message, wParam, lParam);
  }
  std::function<void(Box&)> onShown;
};

}  // namespace ui_test
