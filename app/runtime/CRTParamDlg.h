#pragma once
// "Runtime Parameter Editing": lists the named tunables of the process-wide
// store and lets a developer change one while the program runs. It lives
// modeless, one window owned by the main window, which takes it along when
// it goes; Enter applies the edited value and leaves the dialog open.

#include "platform/mfc/CComboBox.h"
#include "ui/dialogs/CTessoDlg.h"

struct CRuntimeParameter;
class RuntimeParameterStore;

class CRTParamDlg : public CTessoDlg {
 public:
  static constexpr UINT kTemplateId = 709;
  static constexpr int kNameListId = 1908;
  static constexpr int kValueEditId = 1909;
  static constexpr int kRefreshButtonId = 1911;

  explicit CRTParamDlg(RuntimeParameterStore& store);

  // The program's dialog: made on first use, shown and raised; it frees
  // itself when its window is destroyed.
  static void ShowInstance(CWnd* parent);

  // Creates the window modeless from the template, then refreshes.
  BOOL CreateModeless(CWnd* parent);
  void Refresh();
  void OnSelectionChange();
  void OnOK() override;
  // The window stays for the run; closing only hides it.
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  void DoDataExchange(CDataExchange* dx) override;
  const CRuntimeParameter* GetSelectedParameter() const { return m_selected; }
  CComboBox& GetNameList() { return m_names; }

 private:
  RuntimeParameterStore& m_store;
  CComboBox m_names;
  CRuntimeParameter* m_selected = nullptr;
};
