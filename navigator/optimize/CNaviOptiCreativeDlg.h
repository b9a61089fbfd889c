#pragma once
// The external-editing panel: nine tasks, one always chosen, and "Start",
// which hands the chosen task to the photo-edit command hub; the hub starts
// the outside photo editor on the photo on show, preset to that task.

#include <string>

#include "engine/executor/PhotoFXListeners.h"
#include "foundation/listeners/CListenerAccu.h"
#include "navigator/optimize/COptimizationDlg.h"

class CNaviOptiCreativeDlg : public COptimizationDlg {
 public:
  static constexpr UINT kDialogId = 1123;
  static constexpr UINT kStart = 4437;
  static constexpr int kTaskCount = 9, kNoPreselection = 8;

  explicit CNaviOptiCreativeDlg(CWnd* parent = nullptr);

  const char* GetIniFileName() const override { return "Dialogs\\NaviOptiCreativeDlg.ini"; }
  void RegisterControls() override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CListenerAccu<INaviOptiCreativeDlgListener>& GetListeners() { return m_listeners; }
  int GetTask() const { return m_task; }
  // Checks the button of `task` alone; a task outside 0-7 is "No
  // preselection".
  void SelectTask(int task);
  static UINT TaskButton(int task);
  // "Start %s" with the editor's name in place of the first "%s"; the
  // caption comes from the skin, so it is never used as a format.
  static std::string StartCaption(const std::string& caption, const std::string& editor);
  // The configured outside editor's program name, "external editor" when
  // none is set.
  static std::string EditorName();

 private:
  CListenerAccu<INaviOptiCreativeDlgListener> m_listeners;
  int m_task = kNoPreselection;
};
