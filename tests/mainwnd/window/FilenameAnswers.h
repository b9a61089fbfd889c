#pragma once
// Answers the naming dialogs of a command in turn, whenever each shows.

#include <string>
#include <utility>
#include <vector>

#include "platform/mfc/Mfc.h"
#include "platform/user/User.h"
#include "ui/names/CFilenameDlg.h"

namespace mainwnd_test {

// Names each naming dialog as it comes: a tree's selection is collected
// with messages pumped before the first dialog shows, which a single
// posted answer would miss.
class Namer : public CWnd {
 public:
  explicit Namer(std::vector<std::string> names) : names_(std::move(names)) {
    CreateEx(0, nullptr, "namer", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
    SetTimer(1, 20, nullptr);
  }
  ~Namer() override { DestroyWindow(); }
  size_t answered = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != WM_TIMER) return CWnd::WindowProc(message, wParam, lParam);
    HWND active = ::GetActiveWindow();
    if (answered < names_.size() && active && active != last_ && ::GetDlgItem(active, CFilenameDlg::kNameId)) {
      last_ = active;
      ::SetDlgItemText(active, CFilenameDlg::kNameId, names_[answered++].c_str());
      ::SendMessage(active, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
    return 0;
  }

 private:
  std::vector<std::string> names_;
  HWND last_ = nullptr;
};

}  // namespace mainwnd_test
