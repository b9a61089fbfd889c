#pragma once
// The main window's progress box as the program shows it, for the burn
// tests: a real progress window whose Cancel is pressed at a chosen pump
// (never with 0), or none at all when the window cannot make it. It notes
// what it was asked to show.

#include <string>
#include <vector>

#include "files/ops/IMainWindowProgress.h"
#include "ui/progress/CProgressMessageDlg.h"
#include "ui/progress/ProgressIds.h"

namespace burn_test {

class MainWindowBox : public IMainWindowProgress {
 public:
  MainWindowBox(int cancelAtPump, bool makes) : m_box(cancelAtPump), m_makes(makes) {
    SetMainWindowProgress(this);
  }
  ~MainWindowBox() override { SetMainWindowProgress(nullptr); }
  MainWindowBox(const MainWindowBox&) = delete;
  MainWindowBox& operator=(const MainWindowBox&) = delete;

  IProgressDlg* GetProgressBox() override { return m_box.GetSafeHwnd() ? &m_box : nullptr; }
  IProgressDlg* ShowProgressMessageText(const char* text, UINT templateId, BOOL withBar) override {
    ++shown;
    shownTemplates.push_back(templateId);
    shownTexts.emplace_back(text ? text : "");
    if (!m_makes) return nullptr;
    if (!m_box.GetSafeHwnd() && m_box.Create(templateId, nullptr)) {
      m_box.SetText(text);
      m_box.EnableCancel(FALSE);
    }
    bar = withBar != FALSE;
    return GetProgressBox();
  }
  void CloseProgressMessage() override {
    if (m_box.GetSafeHwnd()) m_box.DestroyWindow();
    ++closed;
  }

  struct Box : CProgressMessageDlg {
    explicit Box(int cancelAt) : CProgressMessageDlg(progress_ids::kMessage, nullptr), cancelAt(cancelAt) {}
    void PumpMessages() override {
      if (++pumps == cancelAt) SendMessage(WM_COMMAND, MAKEWPARAM(progress_ids::kCancel, BN_CLICKED), 0);
      CProgressMessageDlg::PumpMessages();
    }
    void EnableCancel(BOOL enable) override {
      if (enable) cancelOffered = true;
      CProgressMessageDlg::EnableCancel(enable);
    }
    void SetSubPos(int percent) override {
      positions.push_back(percent);
      CProgressMessageDlg::SetSubPos(percent);
    }
    int cancelAt;
    int pumps = 0;
    // Whether Cancel was ever enabled (pressing it may disable it again).
    bool cancelOffered = false;
    std::vector<int> positions;
  };

  Box& GetBox() { return m_box; }
  int shown = 0;
  // What each box was made from, in order.
  std::vector<UINT> shownTemplates;
  std::vector<std::string> shownTexts;
  int closed = 0;
  bool bar = false;

 private:
  Box m_box;
  bool m_makes;
};

}  // namespace burn_test
